// A call-log line from any counters, number and recipient: always one line,
// and whenever the counters show two digits the viewer finds the number and
// the recipient in their columns.
#include <string>

#include "core/text_codec.h"
#include "log/call_log_entry.h"
#include "log/log_line_fields.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  CallLogEntry entry;
  // Bit 0 leaves the date and time fields unbounded; such inputs get only the single-line and
  // padding checks.
  const std::uint8_t wild = in.byte();
  auto field = [&](int low, int high) {
    const std::int32_t n = in.number();
    if (wild & 1) return static_cast<int>(n);
    // The unsigned cast keeps the remainder from going negative: for a month, -1 becomes
    // 4294967295, whose remainder by 12 is 3, giving 4.
    return low + static_cast<int>(static_cast<std::uint32_t>(n) % (high - low + 1));
  };
  entry.loggedAt.year = field(1980, 9999);
  entry.loggedAt.month = field(1, 12);
  entry.loggedAt.day = field(1, 31);
  entry.loggedAt.hour = field(0, 23);
  entry.loggedAt.minute = field(0, 59);
  entry.loggedAt.second = field(0, 59);
  entry.hours = in.text();
  entry.minutes = in.text();
  entry.seconds = in.text();
  entry.number = in.text();
  // Takes whatever input is left, so it has to be read last.
  entry.recipient = in.rest();

  const std::string line = entry.line();
  FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  for (const std::string* counter : {&entry.hours, &entry.minutes, &entry.seconds}) {
    const std::string padded = PadCounter(*counter);
    // Padding yields one or two characters, or leaves a longer counter as it was.
    FUZZ_CHECK(padded.size() >= 1 && (padded.size() <= 2 || padded == *counter));
  }
  const bool twoDigits = PadCounter(entry.hours).size() == 2 &&
                         PadCounter(entry.minutes).size() == 2 &&
                         PadCounter(entry.seconds).size() == 2;
  // The columns checked below hold only for date fields in range and two-character counters;
  // anything else may shift them.
  if ((wild & 1) || !twoDigits) return 0;

  // Line breaks are written as blanks.
  auto oneLine = [](std::string text) {
    for (char& c : text) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
  };
  const std::string recipient = oneLine(entry.recipient);
  const std::string number = oneLine(PadLogNumber(entry.number));
  // Columns count from 1, so the recipient starts at index kRecipientFirstColumn - 1 and runs to
  // the end of the line.
  FUZZ_CHECK(line.size() == kRecipientFirstColumn - 1 + recipient.size());
  FUZZ_CHECK(line.substr(kRecipientFirstColumn - 1) == recipient);
  const EditFields fields = EditFieldsOf(line);
  FUZZ_CHECK(fields[3] == number + " ");
  FUZZ_CHECK(fields[4] == UpperCase1252(recipient));
  const StatusFields status = StatusFieldsOf(line);
  FUZZ_CHECK(status.recipient == UpperCase1252(recipient));
  // With no recipient, the blank after the number stays part of the number field.
  FUZZ_CHECK(status.number == (recipient.empty() ? number + " " : number));
  return 0;
}
