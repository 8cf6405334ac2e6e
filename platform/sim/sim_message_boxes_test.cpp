/*
 * Checks the style arithmetic on its own, then one scripted and one unscripted box on a
 * virtual-time loop, where the scripted wait is what moves the clock.
 */
#include "platform/sim/sim_message_boxes.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

using std::chrono_literals::operator""s;

TEST(SimMessageBoxes, DefaultAnswerIsTheStylesDefaultButton) {
  struct Case {
    int style;
    Answer expected;
  };
  // 4147 is 0x1033: the low four bits give 3 (Yes, No, Cancel) and bits 8 to 11 give 0, so Yes. In
  // 0 + 512 the index 2 lies past the single Ok button and falls back to it.
  for (const Case c :
       {Case{0, Answer::Ok}, Case{4160, Answer::Ok}, Case{4145, Answer::Ok}, Case{2, Answer::Abort},
        Case{4147, Answer::Yes}, Case{4148, Answer::Yes}, Case{4 + 256, Answer::No},
        Case{3 + 512, Answer::Cancel}, Case{5, Answer::Retry}, Case{0 + 512, Answer::Ok}}) {
    EXPECT_EQ(SimMessageBoxes::DefaultAnswer(c.style), c.expected) << c.style;
  }
}

TEST(SimMessageBoxes, ScriptedAnswersRecordsAndEventsWhileOpen) {
  SimEventLoop loop;
  SimMessageBoxes boxes(loop);
  int deliveredWhileOpen = 0;
  loop.at(1s, [&] { ++deliveredWhileOpen; });
  boxes.answerNext(Answer::No, 2s);

  boxes.beep();
  EXPECT_EQ(boxes.show("Log the call?", 4147, "Dialing..."), Answer::No);
  // The script is empty now, so this box adds no virtual time.
  EXPECT_EQ(boxes.show("Number Not Valid", 4160, "Pivdor Error..."), Answer::Ok);

  EXPECT_EQ(deliveredWhileOpen, 1);
  EXPECT_EQ(loop.now(), 2s);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].title, "Dialing...");
  EXPECT_EQ(boxes.shown()[0].beepsBefore, 1);
  EXPECT_EQ(boxes.shown()[1].text, "Number Not Valid");
  EXPECT_EQ(boxes.shown()[1].style, 4160);
  EXPECT_EQ(boxes.beeps(), 1);
}

}  // namespace
}  // namespace pivdor
