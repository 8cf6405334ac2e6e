#pragma once
// DOS path texts as the installer shows and checks them: "C:\PIVDORPR\".
// Texts hold Windows-1252 bytes, as everything the user types does.
#include <string>
#include <string_view>
#include <vector>

namespace pivdor::installer {

// With a "\" at the end (an empty text stays empty).
std::string WithBackslash(std::string_view path);

// The drive letter of "X:..." in upper case, or 0 when the text names none.
char DriveLetterOf(std::string_view path);

// The levels between backslashes, empty ones left out: "C:\A\\B\" gives
// "A", "B" (the drive part is not a level).
std::vector<std::string> PathLevels(std::string_view pathWithoutDrive);

}  // namespace pivdor::installer
