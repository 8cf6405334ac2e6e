// pivdor-szdd: compresses a file into the distribution's SZDD form, or
// expands one (refusing a truncated or padded file).
//   pivdor-szdd compress IN OUT    (OUT's missing last character is IN's)
//   pivdor-szdd expand IN OUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/atomic_file.h"
#include "installer/dist/build_output_mode.h"
#include "installer/ops/szdd.h"
#include "installer/ops/version_library.h"

using namespace pivdor;
using namespace pivdor::installer;

namespace {

const char* Why(SzddStatus status) {
  switch (status) {
    case SzddStatus::NotSzdd:
      return "not SZDD";
    case SzddStatus::Truncated:
      return "truncated";
    case SzddStatus::Padded:
      return "padded";
    case SzddStatus::Unreadable:
      return "unreadable";
    case SzddStatus::Unwritten:
      return "cannot write";
    case SzddStatus::Expanded:
      break;
  }
  return "";
}

// Streamed into a new file beside OUT, which replaces OUT only once the
// data has expanded to its header's length: a file of any size in a few
// hundred KiB, and nothing left behind by a file that does not expand.
int Expand(const std::filesystem::path& in, const std::filesystem::path& out) {
  const int from = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) {
    std::fprintf(stderr, "pivdor-szdd: cannot read %s\n", in.c_str());
    return 1;
  }
  std::filesystem::path temp = out;
  temp.replace_filename("." + out.filename().string() + ".tmp" + std::to_string(::getpid()));
  const int to = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (to < 0) {
    ::close(from);
    std::fprintf(stderr, "pivdor-szdd: cannot write %s\n", out.c_str());
    return 1;
  }
  const SzddStatus status = SzddExpandFile(from, to).status;
  ::close(from);
  const bool closed = ::close(to) == 0;
  if (status != SzddStatus::Expanded || !closed || ::rename(temp.c_str(), out.c_str()) != 0) {
    ::unlink(temp.c_str());
    if (status == SzddStatus::Expanded || status == SzddStatus::Unwritten) {
      std::fprintf(stderr, "pivdor-szdd: cannot write %s\n", out.c_str());
    } else {
      std::fprintf(stderr, "pivdor-szdd: %s does not expand (%s)\n", in.c_str(), Why(status));
    }
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: pivdor-szdd compress|expand IN OUT\n", stderr);
    return 2;
  }
  const std::string_view mode = argv[1];
  const std::filesystem::path in = argv[2];
  const std::filesystem::path out = argv[3];
  if (mode == "expand") return Expand(in, out);
  const auto bytes = ReadRegularFile(in);
  if (!bytes) {
    std::fprintf(stderr, "pivdor-szdd: cannot read %s\n", in.c_str());
    return 1;
  }
  std::string result;
  if (mode == "compress") {
    const std::string name = in.filename().string();
    result = SzddCompress(*bytes, name.empty() ? '\0' : name.back());
  } else {
    std::fputs("usage: pivdor-szdd compress|expand IN OUT\n", stderr);
    return 2;
  }
  if (WriteFileAtomically(out, result, FileMode::Keep) != WriteOutcome::Written ||
      !GiveBuildOutputMode(out)) {
    std::fprintf(stderr, "pivdor-szdd: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
