// PIVDOR_DRIVES and the DOS paths mapped through it: whatever either says,
// a mapped path lies inside its drive's directory, and the two readings of
// a path (its full DOS form, its Unix path) agree.
#include <filesystem>
#include <string>

#include "installer/ops/drive_map.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;
namespace fs = std::filesystem;

namespace {

bool Inside(const fs::path& path, const fs::path& root) {
  const fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pivdor::fuzz::FuzzInput in(data, size);
  // The directories need not exist: nothing is found, every level keeps its
  // spelling.
  DriveMap map = DriveMap::Parse(in.text(), {{'C', "/nonexistent/c"}, {'A', "/nonexistent/a"}});
  for (const auto& [letter, root] : map.drives()) FUZZ_CHECK(root.is_absolute());
  while (!in.empty()) {
    const std::string dos = in.text();
    const auto full = map.fullPath(dos);
    const auto unix = map.toUnix(dos);
    FUZZ_CHECK(full.has_value() == unix.has_value());
    if (!unix) continue;
    const auto root = map.root((*full)[0]);
    FUZZ_CHECK(root.has_value());
    FUZZ_CHECK(*unix == *root || Inside(*unix, *root));
    // The full form is a path of the map's own: it reads the same again.
    FUZZ_CHECK(map.fullPath(*full) == full);
    FUZZ_CHECK(map.toUnix(*full) == unix);
  }
  return 0;
}
