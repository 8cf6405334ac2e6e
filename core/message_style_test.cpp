/*
 * Decodes style numbers and compares the parts with the expected ones. A table covers buttons,
 * default, icon and whether there is an escape; single checks after it cover the escape answer and
 * the modality, which have no column there.
 */
#include "core/message_style.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

using A = Answer;

TEST(MessageStyle, TheProgramsStyles) {
  struct Case {
    int style;
    std::vector<Answer> buttons;
    Answer defaultButton;
    bool hasEscape;
    MessageIcon icon;
  } cases[] = {
      {4160, {A::Ok}, A::Ok, true, MessageIcon::Information},
      {4147, {A::Yes, A::No, A::Cancel}, A::Yes, true, MessageIcon::Exclamation},
      {4148, {A::Yes, A::No}, A::Yes, false, MessageIcon::Exclamation},
      {4145, {A::Ok, A::Cancel}, A::Ok, true, MessageIcon::Exclamation},
      {2 + 16 + 512, {A::Abort, A::Retry, A::Ignore}, A::Ignore, false, MessageIcon::Stop},
      {4 + 32 + 256, {A::Yes, A::No}, A::No, false, MessageIcon::Question},
      {5, {A::Retry, A::Cancel}, A::Retry, true, MessageIcon::None},
      {0 + 512, {A::Ok}, A::Ok, true, MessageIcon::None},  // default past the end
      {9 + 80, {A::Ok}, A::Ok, true, MessageIcon::None},   // unknown buttons and icon
  };
  // In 2 + 16 + 512 the default index is 2, the third button, Ignore; in 0 + 512 the same index is
  // past the only button, so Ok is expected.
  for (const Case& c : cases) {
    const MessageStyle s = DecodeMessageStyle(c.style);
    EXPECT_EQ(s.buttons, c.buttons) << c.style;
    EXPECT_EQ(s.defaultButton, c.defaultButton) << c.style;
    EXPECT_EQ(s.hasEscape, c.hasEscape) << c.style;
    EXPECT_EQ(s.icon, c.icon) << c.style;
  }
  // The escape answer is compared for styles where hasEscape is true; elsewhere it just keeps its
  // initial Cancel.
  EXPECT_EQ(DecodeMessageStyle(0).escape, A::Ok);
  EXPECT_EQ(DecodeMessageStyle(3).escape, A::Cancel);
  EXPECT_EQ(DecodeMessageStyle(4160).modality, MessageModality::System);
  EXPECT_EQ(DecodeMessageStyle(8192).modality, MessageModality::Task);
  EXPECT_EQ(DecodeMessageStyle(64).modality, MessageModality::Application);
}

}  // namespace
}  // namespace pivdor
