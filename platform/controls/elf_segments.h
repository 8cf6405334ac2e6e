#pragma once
// Whether a shared library file holds every byte its ELF header names. The
// dynamic loader maps a file's segments without looking at its length, so a
// library cut short loads and then dies of SIGBUS when a page past the end
// is touched; this check reads only the headers.
#include <optional>
#include <string>

namespace pivdor {

// What is wrong with the library open at `fd` ("it is cut short: ..."), or
// nothing when its headers and segments all lie within the file.
std::optional<std::string> ElfSegmentsProblem(int fd);

}  // namespace pivdor
