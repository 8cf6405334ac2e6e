#pragma once
// Text taken from other programs, turned into the 8-bit code page our
// files and rules use.
#include <QString>

#include <string>

namespace pivdor {

// Characters the code page lacks become "?".
std::string ToWindows1252(const QString& text);

}  // namespace pivdor
