#pragma once
// Capital letters for the two kinds of text the log shows: entry text in
// Windows-1252 bytes, and file names, which are native (UTF-8) bytes.
#include <string>
#include <string_view>

namespace pivdor {

// As the Windows character set capitalises: a-z, the accented letters
// (à..þ but not ÷), š, œ, ž and ÿ. ß and µ have no capital and stay.
std::string UpperCp1252(std::string_view text);

// ASCII letters and the Latin-1 letters of a UTF-8 text; every other byte,
// malformed sequences included, is kept as it is.
std::string UpperUtf8Latin(std::string_view text);

}  // namespace pivdor
