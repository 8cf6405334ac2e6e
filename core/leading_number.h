#pragma once
// Numbers in settings and fields are read by their leading numeric part:
// "30 sec" is 30, "abc" and "" are 0.
#include <optional>
#include <string_view>

namespace pivdor {

// Leading blanks, an optional sign, then the digits up to the first other
// character; kept within the range of int.
int LeadingNumber(std::string_view text);

// The value when the whole text (blanks around it aside) is decimal digits
// and fits an int; nothing otherwise. For list indexes and options, where a
// value that does not fit leaves the field as it was.
std::optional<int> WholeNumber(std::string_view text);

}  // namespace pivdor
