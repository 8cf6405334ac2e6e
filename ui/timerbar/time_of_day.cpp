/*
 * Formats a broken-down time as 12-hour text and reads a leading integer out of text, neither
 * keeping any state between calls.
 */
#include "ui/timerbar/time_of_day.h"

#include <cstdio>

namespace pivdor {

std::string FormatTimeOfDay(const std::tm& time) {
  // Hours 0 and 12 both leave remainder 0 and show as 12; hour 14 shows as 02 PM.
  int hour = time.tm_hour % 12;
  if (hour == 0) hour = 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", hour, time.tm_min % 60, time.tm_sec % 62,
                time.tm_hour < 12 ? "AM" : "PM");
  return text;
}

long NumericValue(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Stops growing at nine significant digits, so a 32-bit long cannot overflow: "1234567890"
    // gives 123456789.
    if (value < 100000000) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace pivdor
