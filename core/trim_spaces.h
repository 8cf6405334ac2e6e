#pragma once
// Text with the blanks around it left out: an option typed by hand, a
// value in the environment, a name or value in a settings file.
#include <string_view>

namespace pivdor {

// Without leading and trailing ASCII white space (space, tab, CR, LF, VT, FF).
std::string_view TrimSpaces(std::string_view text);

// Without leading and trailing characters from `blanks`.
std::string_view TrimAny(std::string_view text, std::string_view blanks);

}  // namespace pivdor
