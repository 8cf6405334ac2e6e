// The wait for a shortcut's modifier keys to be let go, against a real
// server's key state: keys held and released as xdotool does it, through
// XTest, as a user's keyboard would.
#include <gtest/gtest.h>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

#include "platform/x11/held_modifiers.h"
#include "platform/x11/x11_session.h"
#include "tests/x11/x11_suite_fixture.h"

namespace pivdor {
namespace {

bool Xdotool(const QStringList& arguments) { return QProcess::execute("xdotool", arguments) == 0; }

class HeldModifiers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HaveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
    session_ = X11Session::openForQt();
    ASSERT_TRUE(session_);
  }
  // A key left held by a failed case would hold up every later one.
  void TearDown() override {
    if (session_) Xdotool({"keyup", "ctrl", "shift", "alt"});
  }

  std::shared_ptr<X11Session> session_;
};

TEST_F(HeldModifiers, TheWaitEndsWhenTheLastModifierIsLetGo) {
  ModifierRelease release(session_);
  std::vector<bool> calls;
  release.whenReleased([&](bool released) { calls.push_back(released); });
  EXPECT_EQ(calls, std::vector<bool>{true}) << "nothing held: at once";

  ASSERT_TRUE(Xdotool({"keydown", "ctrl"}));
  ASSERT_TRUE(Xdotool({"keydown", "shift"}));
  ASSERT_TRUE(ModifierKeyHeld(*session_));
  calls.clear();
  release.whenReleased([&](bool released) { calls.push_back(released); });
  release.whenReleased([&](bool released) { calls.push_back(released); });  // joins it
  QTest::qWait(300);
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(Xdotool({"keyup", "ctrl"}));
  QTest::qWait(300);
  EXPECT_TRUE(calls.empty()) << "Shift is still held";
  // A key that is no modifier does not hold the wait up.
  ASSERT_TRUE(Xdotool({"keydown", "d"}));
  ASSERT_TRUE(Xdotool({"keyup", "shift"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !calls.empty(); }, 5000));
  ASSERT_TRUE(Xdotool({"keyup", "d"}));
  EXPECT_EQ(calls, (std::vector<bool>{true, true}));
}

TEST_F(HeldModifiers, AKeyHeldPastTheBoundGivesTheWaitUp) {
  ModifierRelease release(session_, std::chrono::milliseconds(200));
  ASSERT_TRUE(Xdotool({"keydown", "alt"}));
  std::vector<bool> calls;
  release.whenReleased([&](bool released) { calls.push_back(released); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return !calls.empty(); }, 5000));
  EXPECT_EQ(calls, std::vector<bool>{false});
  ASSERT_TRUE(Xdotool({"keyup", "alt"}));
  EXPECT_FALSE(ModifierKeyHeld(*session_));
}

}  // namespace
}  // namespace pivdor
