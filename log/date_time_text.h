#pragma once
// The date and clock-time texts of the call log and its printout. English
// names whatever the user's locale: the log's columns are fixed. The time is
// always handed in; nothing here reads a clock.
#include <ctime>
#include <string>

namespace pivdor {

// A local calendar date and time of day.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
};

LocalTime LocalTimeFromTm(const std::tm& tm);

// 0 Sunday .. 6 Saturday, from the date alone (proleptic Gregorian calendar).
int DayOfWeek(int year, int month, int day);

// "ddd mmm dd yyyy", e.g. "Tue Mar 04 1997".
std::string FormatLongDate(const LocalTime& t);

// "hh:mm:ss AM/PM" on the 12-hour clock, e.g. "02:41:07 PM"; midnight and
// noon are hour 12.
std::string FormatClockTime(const LocalTime& t);

}  // namespace pivdor
