// pivdor-szdd: compresses a file into the distribution's SZDD form, or
// expands one (refusing a truncated or padded file).
//   pivdor-szdd compress IN OUT    (OUT's missing last character is IN's)
//   pivdor-szdd expand IN OUT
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

// Reads all of IN, compresses or expands it in memory, and writes OUT only when the result is
// complete, so an unknown mode or a failed expansion leaves an existing OUT as it was. The exit
// status is 2 for wrong usage and 1 for a failed read, expansion or write.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: pivdor-szdd compress|expand IN OUT\n", stderr);
    return 2;
  }
  const std::string_view mode = argv[1];
  const std::filesystem::path in = argv[2];
  const std::filesystem::path out = argv[3];
  const auto bytes = ReadRegularFile(in);
  if (!bytes) {
    std::fprintf(stderr, "pivdor-szdd: cannot read %s\n", in.c_str());
    return 1;
  }
  std::string result;
  if (mode == "compress") {
    const std::string name = in.filename().string();
    // For README.TXT this passes 'T', the character that README.TX_ lacks. An empty name passes
    // NUL, because back() on an empty string is undefined.
    result = SzddCompress(*bytes, name.empty() ? '\0' : name.back());
  } else if (mode == "expand") {
    SzddResult expanded = SzddExpand(*bytes);
    if (expanded.status != SzddStatus::Expanded) {
      std::fprintf(stderr, "pivdor-szdd: %s does not expand (%s)\n", in.c_str(),
                   expanded.status == SzddStatus::NotSzdd     ? "not SZDD"
                   : expanded.status == SzddStatus::Truncated ? "truncated"
                                                              : "padded");
      return 1;
    }
    result = std::move(expanded.bytes);
  } else {
    std::fputs("usage: pivdor-szdd compress|expand IN OUT\n", stderr);
    return 2;
  }
  // The mode is set after the write, on the finished file. Status 1 therefore also covers a failed
  // mode change, when OUT already holds the new bytes.
  if (WriteFileAtomically(out, result, FileMode::Keep) != WriteOutcome::Written ||
      !GiveBuildOutputMode(out)) {
    std::fprintf(stderr, "pivdor-szdd: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
