#pragma once
// Windows-1252, the encoding of every file the program reads and writes, and
// UTF-8, the encoding handed to the toolkit and the file system. The model's
// strings hold Windows-1252 bytes; convert only where text crosses to Qt.
#include <string>
#include <string_view>

namespace pivdor {

// Every byte maps to one code point, so this never loses anything: the five
// bytes Windows-1252 leaves undefined map to the C1 controls of the same value.
std::string Utf8FromWindows1252(std::string_view text);

// Characters Windows-1252 cannot hold, and malformed UTF-8 (one per byte),
// become `replacement`.
std::string Windows1252FromUtf8(std::string_view text, char replacement = '?');

// Upper case as the Windows-1252 letters have it (a-z, the accented letters,
// s/z/oe with caron or ligature, y with diaeresis); the German sharp s stays.
char UpperCase1252(char c);
std::string UpperCase1252(std::string_view text);

// The same letters upper-cased in UTF-8 text; anything else, malformed
// bytes included, is copied unchanged. For showing and comparing file names.
std::string UpperCaseUtf8(std::string_view text);

// Equal without regard to case (Windows-1252 letters).
bool EqualNoCase1252(std::string_view a, std::string_view b);

}  // namespace pivdor
