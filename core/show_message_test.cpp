/*
 * Runs the message box against a fake that writes beeps and boxes into one list, so a single
 * comparison checks both their order and the arguments passed on.
 */
#include "core/show_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pivdor {
namespace {

class ScriptedBoxes : public MessageBoxes {
 public:
  Answer show(const std::string& text, int style, const std::string& title) override {
    // The joined string is a copy, so it keeps the text after the caller's message has been
    // emptied.
    events.push_back(title + "|" + text + "|" + std::to_string(style));
    return Answer::No;
  }
  void beep() override { events.push_back("beep"); }
  std::vector<std::string> events;
};

TEST(ShowMessage, BeepsFirstAndEmptiesTheCallersMessage) {
  ScriptedBoxes boxes;
  std::string message = "Number Not Valid";
  EXPECT_EQ(ShowMessage(boxes, message, 4148, "Pivdor Error..."), Answer::No);
  EXPECT_EQ(message, "");
  EXPECT_EQ(boxes.events,
            (std::vector<std::string>{"beep", "Pivdor Error...|Number Not Valid|4148"}));
}

}  // namespace
}  // namespace pivdor
