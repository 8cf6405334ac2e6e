// The /proc scans of the in-use check: a process's maps file, whatever it
// holds, is read to its end, and a file counts as mapped exactly when one of
// its lines names the file's device and inode.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "installer/ops/proc_file_in_use.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;
namespace fs = std::filesystem;

namespace {

// A proc tree of one process of this user's, and the file asked about.
struct FakeProc {
  fs::path root;
  fs::path file;
  struct stat st {};
  FakeProc() {
    std::string pattern = (fs::temp_directory_path() / "pivdor-proc-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "proc" / "4242" / "fd");
    file = root / "PIVDORPR.EXE";
    std::ofstream(file) << "x";
    ::stat(file.c_str(), &st);
  }
  ~FakeProc() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FakeProc fake;
  const std::string maps(reinterpret_cast<const char*>(data), size);
  std::ofstream(fake.root / "proc" / "4242" / "maps", std::ios::binary | std::ios::trunc) << maps;
  ProcFileInUse inUse((fake.root / "proc").string());
  bool named = false;
  std::istringstream lines(maps);
  std::string line;
  while (std::getline(lines, line)) {
    const auto mapped = ParseMapsLine(line);
    if (!mapped) continue;
    FUZZ_CHECK(mapped->inode != 0);
    named = named || (mapped->device == fake.st.st_dev && mapped->inode == fake.st.st_ino);
    // A line as the kernel writes it for that file reads back as that file.
    char kernel[128];
    std::snprintf(kernel, sizeof kernel, "00400000-00452000 r-xp 00000000 %02x:%02x %llu /x",
                  major(mapped->device), minor(mapped->device),
                  static_cast<unsigned long long>(mapped->inode));
    const auto again = ParseMapsLine(kernel);
    FUZZ_CHECK(again && again->device == mapped->device && again->inode == mapped->inode);
  }
  FUZZ_CHECK(inUse.inUse(fake.file) == named);
  return 0;
}
