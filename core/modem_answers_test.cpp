// The modem's answers found in its output: the order of the matches, near
// misses, answers split at every byte and chatter around them.
#include "core/modem_answers.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/byte_escape.h"

namespace pivdor {
namespace {

struct Case {
  std::string output;
  ModemAnswer expected;
};

const Case kCases[] = {
    {"BUSY", ModemAnswer::Busy},
    {"NO CARRIER", ModemAnswer::NoCarrier},
    {"NO DIALTONE", ModemAnswer::NoDialtone},
    // Near misses.
    {"BUS", ModemAnswer::Incomplete},
    {"NO CARRIE", ModemAnswer::Incomplete},
    {"NO DIAL", ModemAnswer::Incomplete},
    {"NOCARRIER", ModemAnswer::Incomplete},
    {"NO  DIALTONE", ModemAnswer::Incomplete},
    {"busy", ModemAnswer::Incomplete},
    {"B\r\nUSY", ModemAnswer::Incomplete},
    {"NO ANSWER\r\nOK\r\nCONNECT 2400\r\nERROR\r\n", ModemAnswer::Incomplete},
    // The table's order decides, not the order of arrival.
    {"\r\nNO CARRIER\r\nBUSY\r\n", ModemAnswer::Busy},
    {"NO DIALTONE\r\nNO CARRIER\r\n", ModemAnswer::NoCarrier},
    {"NO DIALTONE\r\nBUSY", ModemAnswer::Busy},
    // Echo of the dial command and RING around the answer; no line end needed.
    {"ATDT5551234\r\r\nRING\r\n\r\nRING\r\n\r\nBUSY", ModemAnswer::Busy},
    {"ATDT5551234\r\r\nOK\r\nRING\r\nNO DIALTONE\r\nRING\r\n", ModemAnswer::NoDialtone},
    {std::string("\0\xff", 2) + "NO CARRIER\r\n", ModemAnswer::NoCarrier},
};

TEST(ModemAnswers, FoundInOneEvent) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(EscapeBytes(c.output));
    EXPECT_EQ(FindModemAnswer(c.output), c.expected);
    ResponseBuffer buffer;
    EXPECT_EQ(buffer.take(c.output), c.expected);
    EXPECT_EQ(buffer.text(), c.expected == ModemAnswer::Incomplete ? c.output : "");
  }
}

// The answer is reported by the event that brings its last letter, however
// the output was cut into events before that.
TEST(ModemAnswers, SplitAtEveryByte) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(EscapeBytes(c.output));
    const std::string& out = c.output;
    for (std::size_t cut = 0; cut <= out.size(); ++cut) {
      ResponseBuffer buffer;
      const ModemAnswer first = buffer.take(out.substr(0, cut));
      const ModemAnswer second = buffer.take(out.substr(cut));
      const ModemAnswer inFirst = FindModemAnswer(out.substr(0, cut));
      if (inFirst != ModemAnswer::Incomplete) {
        EXPECT_EQ(first, inFirst) << cut;
      } else {
        EXPECT_EQ(first, ModemAnswer::Incomplete) << cut;
        EXPECT_EQ(second, c.expected) << cut;
      }
    }
    ResponseBuffer bytewise;
    ModemAnswer found = ModemAnswer::Incomplete;
    for (char byte : out) {
      const ModemAnswer now = bytewise.take(std::string(1, byte));
      if (found == ModemAnswer::Incomplete) found = now;
    }
    // One byte at a time, the first answer to be complete wins.
    const ModemAnswer earliest = [&out] {
      for (std::size_t n = 1; n <= out.size(); ++n) {
        const ModemAnswer a = FindModemAnswer(out.substr(0, n));
        if (a != ModemAnswer::Incomplete) return a;
      }
      return ModemAnswer::Incomplete;
    }();
    EXPECT_EQ(found, earliest);
  }
}

TEST(ModemAnswers, AnAnswerBeginningInTheBytesSearchedBeforeIsFound) {
  const std::string out = "ATDT5551234\r\r\nNO DIALTONE";
  for (std::size_t searched = 0; searched < out.size(); ++searched) {
    EXPECT_EQ(FindModemAnswer(out, searched), ModemAnswer::NoDialtone) << searched;
  }
}

}  // namespace
}  // namespace pivdor
