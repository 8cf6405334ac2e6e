/*
 * Pins down the exact bytes of a call log line and of the date and time texts. A CallLogEntry is
 * built from a time, three counters as text, a number and a recipient, and its line() is compared
 * with a literal. The padding of counters and numbers is then tested alone, so a broken column can
 * be traced to its helper. The weekday, date and clock functions are tested without an entry,
 * against the system calendar and known dates.
 */
#include "log/call_log_entry.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/byte_escape.h"
#include "log/date_time_text.h"

namespace pivdor {
namespace {

TEST(CallLogEntry, WritesTheDocumentedExampleByteForByte) {
  // Tuesday 4 March 1997, 2:41:07 in the afternoon; 12 minutes 5 seconds.
  const CallLogEntry entry{{1997, 3, 4, 14, 41, 7}, "0", "12", "5", "5550142", "John Smith"};
  // One literal for each column, its trailing spaces included: 16 for the date, 13 for the time,
  // 10 for the length, 16 for the number, then the recipient with no padding. The size check below
  // adds up the same widths, 65 in all.
  const std::string expected =
      "Mar 04 1997 Tu  "
      "02:41:07 PM  "
      "00:12:05  "
      "5550142         "
      "John Smith";
  EXPECT_EQ(EscapeBytes(entry.line()), EscapeBytes(expected));
  EXPECT_EQ(entry.line().size(), 16u + 13 + 10 + 16 + 10);
}

// One row of the table test: the entry's inputs and the whole line expected. The text in what is
// printed when the row fails, since the loop gives no other hint of which one it was.
struct EntryCase {
  const char* what;
  LocalTime at;
  const char* hours;
  const char* minutes;
  const char* seconds;
  std::string number;
  std::string recipient;
  std::string expected;
};

TEST(CallLogEntry, FillsEveryColumnAsLaidOut) {
  // Columns are not realigned after an odd counter: an empty hour gives "0:05:00" and moves the
  // rest one place left, 100 hours moves it one place right. Each CR or LF becomes one space, so
  // "555\r\n0142" takes 9 characters and is then filled up to the 16 of its column. The counter
  // "1\r" comes out as "0 ", a zero and its last character, now a space.
  const EntryCase cases[] = {
      {"number longer than 15 is cut",
       {1997, 3, 4, 14, 41, 7},
       "0",
       "0",
       "0",
       "12345678901234567890",
       "X",
       "Mar 04 1997 Tu  02:41:07 PM  00:00:00  123456789012345 X"},
      {"exactly 15 digits",
       {1997, 3, 4, 14, 41, 7},
       "1",
       "2",
       "3",
       "123456789012345",
       "X",
       "Mar 04 1997 Tu  02:41:07 PM  01:02:03  123456789012345 X"},
      {"empty number and recipient",
       {1997, 3, 4, 14, 41, 7},
       "0",
       "0",
       "0",
       "",
       "",
       "Mar 04 1997 Tu  02:41:07 PM  00:00:00" + std::string(2 + 16, ' ')},
      {"recipient is never cut or padded",
       {1997, 3, 4, 14, 41, 7},
       "0",
       "0",
       "0",
       "1",
       std::string(70, 'n') + "  ",
       "Mar 04 1997 Tu  02:41:07 PM  00:00:00  1               " + std::string(70, 'n') + "  "},
      {"counters at their top values",
       {1997, 3, 4, 14, 41, 7},
       "23",
       "59",
       "59",
       "1",
       "X",
       "Mar 04 1997 Tu  02:41:07 PM  23:59:59  1               X"},
      {"an empty counter shortens LENGTH",
       {1997, 3, 4, 14, 41, 7},
       "",
       "5",
       "0",
       "1",
       "X",
       "Mar 04 1997 Tu  02:41:07 PM  0:05:00  1               X"},
      {"100 hours widen LENGTH",
       {1997, 3, 4, 14, 41, 7},
       "100",
       "0",
       "9",
       "1",
       "X",
       "Mar 04 1997 Tu  02:41:07 PM  100:00:09  1               X"},
      {"just after midnight",
       {2023, 1, 1, 0, 0, 0},
       "0",
       "0",
       "1",
       "1",
       "X",
       "Jan 01 2023 Su  12:00:00 AM  00:00:01  1               X"},
      {"last second of the morning",
       {2023, 1, 1, 11, 59, 59},
       "0",
       "0",
       "1",
       "1",
       "X",
       "Jan 01 2023 Su  11:59:59 AM  00:00:01  1               X"},
      {"noon",
       {2023, 1, 1, 12, 0, 0},
       "0",
       "0",
       "1",
       "1",
       "X",
       "Jan 01 2023 Su  12:00:00 PM  00:00:01  1               X"},
      {"one in the afternoon",
       {2023, 1, 1, 13, 5, 9},
       "0",
       "0",
       "1",
       "1",
       "X",
       "Jan 01 2023 Su  01:05:09 PM  00:00:01  1               X"},
      {"last second of the day",
       {1999, 12, 31, 23, 59, 59},
       "0",
       "0",
       "1",
       "1",
       "X",
       "Dec 31 1999 Fr  11:59:59 PM  00:00:01  1               X"},
      {"leap day",
       {1996, 2, 29, 9, 8, 7},
       "0",
       "0",
       "1",
       "1",
       "X",
       "Feb 29 1996 Th  09:08:07 AM  00:00:01  1               X"},
      {"Windows-1252 recipient kept byte for byte",
       {1997, 3, 4, 14, 41, 7},
       "0",
       "0",
       "0",
       "1",
       "\xC9MILIE \x80\x81\xFF",
       "Mar 04 1997 Tu  02:41:07 PM  00:00:00  1               \xC9MILIE \x80\x81\xFF"},
      {"line ends in the recipient cannot split the entry",
       {1997, 3, 4, 14, 41, 7},
       "0",
       "0",
       "0",
       "1",
       "A\r\nB\rC\nD",
       "Mar 04 1997 Tu  02:41:07 PM  00:00:00  1               A  B C D"},
      {"line ends in a counter or the number cannot split the entry either",
       {1997, 3, 4, 14, 41, 7},
       "1\r",
       "0",
       "\n",
       "555\r\n0142",
       "X",
       "Mar 04 1997 Tu  02:41:07 PM  0 :00:0   555  0142       X"},
  };
  for (const EntryCase& c : cases) {
    const CallLogEntry entry{c.at, c.hours, c.minutes, c.seconds, c.number, c.recipient};
    EXPECT_EQ(EscapeBytes(entry.line()), EscapeBytes(c.expected)) << c.what;
  }
}

// A counter below ten comes out as a zero and its last character: "7" gives "07", " 5" gives "05",
// and the empty text, having no last character, gives just "0". Longer values and "12x" pass
// through unchanged.
TEST(CallLogEntry, PadsCountersBelowTenToTwoCharacters) {
  const struct {
    const char* text;
    const char* padded;
  } cases[] = {
      {"0", "00"},  {"7", "07"},  {"9", "09"},    {"07", "07"}, {"", "0"},
      {"10", "10"}, {"59", "59"}, {"100", "100"}, {" 5", "05"}, {"12x", "12x"},
  };
  for (const auto& c : cases) EXPECT_EQ(PadCounter(c.text), c.padded) << '"' << c.text << '"';
}

// The helper gives 15 characters; the number column of the line is 16 wide, so even a number cut
// to 15 keeps one space before the recipient.
TEST(CallLogEntry, NumberIsPaddedOrCutToFifteen) {
  EXPECT_EQ(PadLogNumber(""), std::string(15, ' '));
  EXPECT_EQ(PadLogNumber("5550142"), "5550142        ");
  EXPECT_EQ(PadLogNumber("1234567890123456"), "123456789012345");
}

TEST(DateTimeText, WeekdayMatchesTheSystemCalendarOverTwoCenturies) {
  // timegm is the independent reference; every day from 1901 to 2099.
  std::tm tm{};
  tm.tm_year = 1901 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 1;
  // Starting at noon and stepping by 86400 seconds lands on noon of the next day each time. timegm
  // and gmtime_r work in UTC, so no change to summer time can skip or repeat a day.
  tm.tm_hour = 12;
  std::time_t t = ::timegm(&tm);
  // 199 * 366 is 72834 steps, 150 more than the 72684 days of those years, so the loop runs on to
  // 30 May 2100. It thus passes both 2000, which has a leap day, and February 2100, which has
  // none.
  for (int i = 0; i < 199 * 366; ++i, t += 86400) {
    std::tm day{};
    ::gmtime_r(&t, &day);
    // tm_year counts from 1900 and tm_mon from 0, while DayOfWeek takes the plain year and 1..12.
    // ASSERT stops at the first wrong day instead of reporting thousands.
    ASSERT_EQ(DayOfWeek(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday), day.tm_wday)
        << day.tm_year + 1900 << '-' << day.tm_mon + 1 << '-' << day.tm_mday;
  }
}

TEST(DateTimeText, FormatsDateAndClockTimeInEnglish) {
  EXPECT_EQ(FormatLongDate({1997, 3, 4, 14, 41, 7}), "Tue Mar 04 1997");
  EXPECT_EQ(FormatLongDate({2000, 2, 29, 0, 0, 0}), "Tue Feb 29 2000");
  EXPECT_EQ(FormatLongDate({2038, 11, 10, 0, 0, 0}), "Wed Nov 10 2038");
  // Hours 0 and 12 both print as 12 and differ only in AM or PM; 23 prints as 11.
  EXPECT_EQ(FormatClockTime({1997, 3, 4, 0, 30, 0}), "12:30:00 AM");
  EXPECT_EQ(FormatClockTime({1997, 3, 4, 12, 30, 0}), "12:30:00 PM");
  EXPECT_EQ(FormatClockTime({1997, 3, 4, 23, 0, 5}), "11:00:05 PM");
}

// tm_wday stays 0, a Sunday, yet "Tue" is expected: the weekday must come from the date and not
// from that field. Year 97 and month 2 must arrive as 1997 and March.
TEST(DateTimeText, TakesTheFieldsOfAStdTm) {
  std::tm tm{};
  tm.tm_year = 97;
  tm.tm_mon = 2;
  tm.tm_mday = 4;
  tm.tm_hour = 14;
  tm.tm_min = 41;
  tm.tm_sec = 7;
  const LocalTime t = LocalTimeFromTm(tm);
  EXPECT_EQ(FormatLongDate(t) + " " + FormatClockTime(t), "Tue Mar 04 1997 02:41:07 PM");
}

}  // namespace
}  // namespace pivdor
