/*
 * Turns broken-down local times into the log's fixed English texts. A std::tm is first converted
 * to LocalTime, whose year and month count as people write them, and both formatters work from
 * that alone. The long date gets its weekday by calendar arithmetic. No state is kept, so calls
 * may come in any order.
 */
#include "log/date_time_text.h"

#include <array>
#include <cstdio>

namespace pivdor {
namespace {

constexpr std::array<const char*, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Out-of-range fields give "???" rather than reading past the tables.
const char* MonthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "???";
}

}  // namespace

LocalTime LocalTimeFromTm(const std::tm& tm) {
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int DayOfWeek(int year, int month, int day) {
  // Days from 1970-01-01 (a Thursday) by the civil-calendar arithmetic that
  // holds for every year, negative ones included.
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  // Division truncates towards zero, so a negative y is lowered by 399 to round down: y = -1 gives
  // era -1 and yoe 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long m = month;
  // The year starts in March here, which puts the leap day last: 4 March gives (0 + 2) / 5 + 4 - 1
  // = 3.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days = era * 146097 + doe - 719468;
  // Adding 7 keeps dates before 1970 non-negative; adding 4 makes day 0 a Thursday. 4 March 1997
  // is day 9924: 9924 % 7 = 5, and (5 + 7 + 4) % 7 = 2, Tuesday.
  const long long wd = (days % 7 + 7 + 4) % 7;
  return static_cast<int>(wd);
}

std::string FormatLongDate(const LocalTime& t) {
  const bool validMonth = t.month >= 1 && t.month <= 12;
  const char* dayName = validMonth ? kDayNames[DayOfWeek(t.year, t.month, t.day)] : "???";
  char text[48];
  std::snprintf(text, sizeof text, "%s %s %02d %04d", dayName, MonthName(t.month), t.day, t.year);
  return text;
}

std::string FormatClockTime(const LocalTime& t) {
  // An hour outside 0..23 wraps round: -1 becomes 23 and 24 becomes 0, shown as 12 AM.
  const int hour = (t.hour % 24 + 24) % 24;
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", hour12, t.minute, t.second,
                hour >= 12 ? "PM" : "AM");
  return text;
}

}  // namespace pivdor
