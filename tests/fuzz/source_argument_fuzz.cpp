// The installer's source argument: a DOS path is taken as it is; a Unix
// path becomes a drive of the map (never a drive already in use), whose DOS
// path the map reads back.
#include <algorithm>
#include <filesystem>
#include <string>

#include "installer/app/source_argument.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pivdor::fuzz::FuzzInput in(data, size);
  DriveMap map = DriveMap::Parse("", {{'C', "/nonexistent/c"}, {'A', "/nonexistent/a"}});
  // As a command line gives it: up to its first NUL.
  std::string argument = in.rest();
  argument.resize(std::min(argument.size(), argument.find('\0')));
  const std::string dos = SourceArgument(map, argument, "/nonexistent/work");
  if (dos == argument) return 0;
  FUZZ_CHECK(dos.size() >= 3 && dos[1] == ':' && dos[2] == '\\');
  FUZZ_CHECK(map.root(dos[0]).has_value());
  FUZZ_CHECK(map.toUnix(dos).has_value());
  return 0;
}
