#pragma once
// Text typed by hand (an option, a value in the environment) with the blanks
// around it left out.
#include <string_view>

namespace pivdor {

// Without leading and trailing ASCII white space (space, tab, CR, LF, VT, FF).
std::string_view TrimSpaces(std::string_view text);

}  // namespace pivdor
