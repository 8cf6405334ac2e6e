#pragma once
// The 12-hour clock text the timer bar and the log show: "02:41:07 PM".
#include <ctime>
#include <string>

namespace pivdor {

std::string FormatTimeOfDay(const std::tm& time);

// The numeric value of a text as the fields hold it: leading blanks, an
// optional sign, then digits; anything else ends it ("" and "x" are 0).
long NumericValue(const std::string& text);

}  // namespace pivdor
