// What the window manager lets the user do with the about box: move it and
// close it, nothing else, and it stays above other windows. Read back from
// the server with xprop, as any other client sees it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QProcess>
#include <QTest>

#include "core/window_routines.h"
#include "platform/qt/qt_placed_window.h"
#include "platform/sim/sim_system_facts.h"
#include "platform/x11/motif_hints.h"
#include "tests/x11/x11_suite_fixture.h"
#include "ui/startup/about_box_window.h"

namespace pivdor {
namespace {

QString Xprop(WId window, const char* property) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window), property});
  if (!xprop.waitForFinished(5000)) return {};
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

AboutBoxHooks RealHooks() {
  AboutBoxHooks hooks;
  hooks.makeTopMost = [](QWidget* w) {
    QtPlacedWindow placed(w);
    SetTopMost(placed);
  };
  hooks.trimSystemMenu = [](QWidget* w) { WriteMotifHints(*w, MoveAndCloseOnly()); };
  return hooks;
}

TEST(AboutBoxUnderOpenbox, AllowsOnlyMoveAndClose) {
  ASSERT_TRUE(testing::HaveProgram("xprop"));
  ASSERT_TRUE(testing::g_server->windowManagerStarted());

  QWidget keypad;
  keypad.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&keypad));
  SimSystemFactsReader facts;
  AboutBox box({}, facts, RealHooks(), &keypad);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box, 5000));
  // Made topmost on activation, which let the toolkit write its own hints.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Xprop(box.winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"); }, 3000));

  // Functions and decorations: move (4) and close (32); border (2), title
  // (8) and window menu (16).
  EXPECT_EQ(Xprop(box.winId(), "_MOTIF_WM_HINTS"),
            "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0");

  // What openbox made of them. Shade, layers and desktops are its own, and
  // so is minimising, which it offers whatever the hints say.
  QString actions;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        actions = Xprop(box.winId(), "_NET_WM_ALLOWED_ACTIONS");
        return actions.contains("_NET_WM_ACTION_MOVE");
      },
      3000))
      << actions.toStdString();
  EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << actions.toStdString();
  for (const char* forbidden :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}) {
    EXPECT_FALSE(actions.contains(forbidden)) << forbidden << " in " << actions.toStdString();
  }

  // Minimised from the window manager's menu, the box comes back at once:
  // hidden, it would leave a program whose every window waits for it.
  QProcess xdotool;
  xdotool.start("xdotool", {"windowminimize", QString::number(box.winId())});
  ASSERT_TRUE(xdotool.waitForFinished(5000));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !Xprop(box.winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN"); }, 3000));
  EXPECT_TRUE(QTest::qWaitForWindowActive(&box, 3000));
  box.close();
}

}  // namespace
}  // namespace pivdor
