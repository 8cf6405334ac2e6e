// The Wayland capture against a compositor of the test's own: which
// toplevel's highlight is dialled, the keys that select a line, the bounds
// on reading a selection, a missing protocol and a compositor that goes away.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/wayland_capture_qt.h"
#include "tests/wayland/fake_compositor.h"

namespace pivdor {
namespace {

using testing::FakeCompositor;
using Mode = CaptureService::Mode;
using CaretTo = CaptureService::CaretTo;

constexpr std::uint32_t kHome = 102, kEnd = 107;  // evdev codes

// A desktop of an editor, a terminal, another program and our own window;
// the user highlights in one of them and comes to us.
struct Desk {
  explicit Desk(FakeCompositor::Offers offers = {}) : compositor(offers) {
    editor = compositor.addToplevel("org.gnome.gedit");
    terminal = compositor.addToplevel("foot");
    other = compositor.addToplevel("org.example.Calendar");
    ours = compositor.addToplevel("pivdorpr");
  }
  std::unique_ptr<WaylandCapture> open() { return WaylandCapture::open({"pivdorpr"}); }
  void highlightThenComeToUs(int program, const std::string& text) {
    compositor.activate(program);
    compositor.setPrimary(text);
    compositor.activate(ours);
  }

  FakeCompositor compositor;
  int editor, terminal, other, ours;
};

TEST(WaylandCapture, TakesOnlyThePreviousProgramsHighlight) {
  Desk desk;
  ASSERT_TRUE(desk.compositor.listening());
  auto capture = desk.open();
  ASSERT_TRUE(capture);

  desk.highlightThenComeToUs(desk.editor, "555-1234");
  EXPECT_EQ(capture->capture(Mode::CopySelection, CaretTo::End), "555-1234");
  EXPECT_EQ(desk.compositor.activationRequests, std::vector<int>{desk.editor});
  EXPECT_EQ(desk.compositor.active(), desk.editor);  // left where the user was
  ASSERT_EQ(desk.compositor.keys.size(), 1u);
  EXPECT_EQ(desk.compositor.keys[0].code, kEnd);

  // Highlighted in the editor, then through another program to us: the
  // other program is where the user was, and it highlighted nothing.
  desk.highlightThenComeToUs(desk.editor, "555-9876");
  desk.compositor.activate(desk.other);
  desk.compositor.activate(desk.ours);
  EXPECT_EQ(capture->capture(Mode::CopySelection, CaretTo::End), "");

  // Our own highlight is never captured.
  desk.compositor.activate(desk.editor);
  desk.compositor.activate(desk.ours);
  desk.compositor.setPrimary("555-0000");
  EXPECT_EQ(capture->capture(Mode::CopySelection, CaretTo::End), "");
}

TEST(WaylandCapture, TheSwitchBackGoesToTheProgramTheUserCameFrom) {
  Desk desk;
  auto capture = desk.open();
  ASSERT_TRUE(capture);
  EXPECT_FALSE(capture->activatePrevious()) << "no program before us";
  desk.compositor.activate(desk.other);
  desk.compositor.activate(desk.editor);
  desk.compositor.activate(desk.ours);
  EXPECT_TRUE(capture->activatePrevious());
  EXPECT_EQ(desk.compositor.activationRequests, std::vector<int>{desk.editor});
  EXPECT_EQ(desk.compositor.active(), desk.editor);
}

TEST(WaylandCapture, TheSelectionSetBeforeWeCameIsNotTaken) {
  Desk desk;
  desk.highlightThenComeToUs(desk.editor, "555-1234");
  auto capture = desk.open();
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->capture(Mode::CopySelection, CaretTo::End), "");
}

TEST(WaylandCapture, AutoHilightSelectsTheLineByKeysExceptInATerminal) {
  Desk desk;
  auto capture = desk.open();
  ASSERT_TRUE(capture);
  ASSERT_TRUE(capture->selectsByKeys());
  // The editor selects its caret's line on Shift+End, after Home.
  desk.compositor.onKey = [&](const FakeCompositor::Key& key) {
    if (key.code == kEnd && key.shift && desk.compositor.active() == desk.editor) {
      desk.compositor.setPrimary("Call 555-1234 ext 99");
    }
  };
  desk.compositor.activate(desk.editor);
  desk.compositor.activate(desk.ours);
  EXPECT_EQ(capture->capture(Mode::SelectLineFirst, CaretTo::Home), "Call 555-1234 ext 99");
  std::vector<std::pair<std::uint32_t, bool>> pressed;
  for (const auto& k : desk.compositor.keys) pressed.emplace_back(k.code, k.shift);
  EXPECT_EQ(pressed, (std::vector<std::pair<std::uint32_t, bool>>{
                         {kHome, false}, {kEnd, true}, {kHome, false}}));

  // A terminal's highlighted line as it stands, with no keys (they would go
  // to its shell), and without its line break.
  desk.compositor.keys.clear();
  desk.highlightThenComeToUs(desk.terminal, "Fax 555-9876\n");
  EXPECT_EQ(capture->capture(Mode::SelectLineFirst, CaretTo::End), "Fax 555-9876");
  EXPECT_TRUE(desk.compositor.keys.empty());

  // Keys that select nothing new: the user's own highlight is the line.
  desk.compositor.onKey = nullptr;
  desk.highlightThenComeToUs(desk.editor, "555-4321");
  EXPECT_EQ(capture->capture(Mode::SelectLineFirst, CaretTo::End), "555-4321");
}

TEST(WaylandCapture, ASelectionThatIsNeverSentOrTooLargeGivesNothing) {
  for (const auto answer : {FakeCompositor::Answer::Never, FakeCompositor::Answer::TooLarge}) {
    Desk desk;
    auto capture = desk.open();
    ASSERT_TRUE(capture);
    desk.compositor.answer = answer;
    desk.highlightThenComeToUs(desk.editor, "555-1234");
    EXPECT_EQ(capture->capture(Mode::CopySelection, CaretTo::End), "");
    EXPECT_TRUE(capture->connected());
  }
}

TEST(WaylandCapture, AMissingProtocolChoosesAnotherPathOrFewerKeys) {
  {
    Desk desk({.toplevels = true, .dataControl = false, .virtualKeyboard = true});
    EXPECT_FALSE(desk.open()) << "no data control: capture goes another way";
  }
  {
    Desk desk({.toplevels = false, .dataControl = true, .virtualKeyboard = true});
    EXPECT_FALSE(desk.open()) << "no toplevel list: capture goes another way";
  }
  Desk desk({.toplevels = true, .dataControl = true, .virtualKeyboard = false});
  auto capture = desk.open();
  ASSERT_TRUE(capture);
  EXPECT_FALSE(capture->selectsByKeys());
  desk.highlightThenComeToUs(desk.editor, "555-1234");
  EXPECT_EQ(capture->capture(Mode::SelectLineFirst, CaretTo::End), "555-1234");
}

TEST(WaylandCapture, ACompositorThatGoesAwayEndsTheServiceNotTheProgram) {
  Desk desk;
  auto capture = desk.open();
  ASSERT_TRUE(capture);
  desk.compositor.activate(desk.editor);
  desk.compositor.activate(desk.ours);
  desk.compositor.crash();
  EXPECT_EQ(capture->capture(Mode::SelectLineFirst, CaretTo::End), "");
  EXPECT_FALSE(capture->connected());
  EXPECT_EQ(capture->capture(Mode::CopySelection, CaretTo::End), "");
}

TEST(WaylandCapture, NoCompositorNoWaylandCapture) {
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(WaylandCapture::open({"pivdorpr"}));
}

}  // namespace
}  // namespace pivdor
