// The modem's output kept between receive events: bounded over a long
// chatter, yet an answer split across the trim is still found.
#include <gtest/gtest.h>

#include "tests/support/call_fixture.h"

namespace pivdor {
namespace {

TEST(ResponseBuffer, StaysBoundedAndFindsAnAnswerAcrossTheTrim) {
  struct Case {
    std::string head;  // ends the long chatter
    std::string tail;  // the next receive event
    std::string label;
  };
  const Case cases[] = {
      {"NO DIAL", "TONE\r\n", "NO DIALTONE..."},
      {"B", "USY\r\n", "REDIAL ON..."},
      {"NO CARRIE", "R\r\n", "READY..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CallRig rig;
    rig.dial("5551234");
    rig.run(Millis(1000));
    // A megabyte of line noise and echo in 4000-byte events, then one event
    // big enough to be trimmed that ends in the first part of an answer.
    std::string noise;
    for (int i = 0; i < 4000; ++i) noise += static_cast<char>("\x00\xff x~OK\r\n"[i % 9]);
    for (int event = 0; event < 250; ++event) {
      rig.port.receiveAfter(Millis(1), noise);
      rig.run(Millis(1));
      ASSERT_LE(rig.line.responseBuffer().size(), kResponseBufferLimit);
    }
    rig.port.receiveAfter(Millis(1), noise + noise + c.head);
    rig.run(Millis(1));
    EXPECT_LE(rig.line.responseBuffer().size(), kResponseBufferLimit);
    EXPECT_EQ(rig.boxes.beeps(), 0);
    rig.port.receiveAfter(Millis(1), c.tail);
    rig.run(Millis(1200));
    EXPECT_EQ(rig.ctx.bar.label1, c.label);
    EXPECT_EQ(rig.boxes.beeps(), 1);
  }
}

TEST(ResponseBuffer, FindsAnAnswerArrivingOneByteAtATime) {
  const std::pair<std::string, std::string> cases[] = {
      {"NO DIALTONE\r\n", "NO DIALTONE..."},
      {"BUSY\r\n", "REDIAL ON..."},
      {"NO CARRIER\r\n", "READY..."},
  };
  for (const auto& [answer, label] : cases) {
    SCOPED_TRACE(label);
    CallRig rig;
    rig.dial("5551234");
    rig.run(Millis(1000));
    for (char byte : "ATDT\r\n" + answer) {
      rig.port.receiveAfter(Millis(1), std::string(1, byte));
      rig.run(Millis(1));
    }
    rig.run(Millis(1200));
    EXPECT_EQ(rig.ctx.bar.label1, label);
  }
}

}  // namespace
}  // namespace pivdor
