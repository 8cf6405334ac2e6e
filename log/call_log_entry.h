#pragma once
// One line of the call log: date, time of logging, call length, number and
// recipient in fixed columns, as Windows-1252 bytes without its line end.
// Writing it to a file is append_call_to_log.h's job; reading it back, log_line_fields.h.
#include <string>
#include <string_view>

#include "log/date_time_text.h"

namespace pivdor {

// The recipient written for a call whose name field was empty.
inline constexpr std::string_view kNoName = "NO NAME";

// Columns 40-55 hold the number cut or padded to this many characters and
// one space.
inline constexpr std::size_t kLogNumberWidth = 15;

// A counter of the timer bar with at least two digits: when its numeric value
// is below 10, "0" and its last character ("7" -> "07", "0" -> "00", "" -> "0");
// anything else unchanged ("12", "100").
std::string PadCounter(std::string_view text);

// The number space-padded or cut to exactly 15 characters.
std::string PadLogNumber(std::string_view number);

struct CallLogEntry {
  LocalTime loggedAt;
  std::string hours;  // the timer bar's counters as shown ("0", "7", "12")
  std::string minutes;
  std::string seconds;
  std::string number;     // the last dialled number, any length
  std::string recipient;  // written as is, not padded

  // The line: "Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         John Smith".
  // A CR or LF in any field becomes a space, so that one entry is always one
  // line of the file.
  std::string line() const;
};

}  // namespace pivdor
