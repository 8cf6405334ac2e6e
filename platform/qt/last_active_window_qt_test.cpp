/*
 * Activates real windows in turn, then takes the activation away to see which one is remembered.
 */
#include "platform/qt/last_active_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

namespace pivdor {
namespace {

bool Activate(QWidget& w) {
  w.show();
  w.activateWindow();
  // Activation is only a request to the window system, so its effect has to be waited for.
  return QTest::qWaitForWindowActive(&w);
}

TEST(LastActiveWindow, WhileNoneIsActiveTheLastOneActiveThatIsStillShown) {
  LastActiveWindow last;
  QWidget keypad;
  QWidget viewer;
  auto dialog = std::make_unique<QWidget>();
  ASSERT_TRUE(Activate(keypad));
  ASSERT_TRUE(Activate(viewer));
  ASSERT_TRUE(Activate(*dialog));
  EXPECT_EQ(last.window(), dialog.get());

  // The dialog closes; the keyboard has not come back yet.
  dialog->hide();
  // With no active window, the remembered order has to give the answer.
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(last.window(), &viewer) << "not the first window of the program";

  dialog.reset();
  // The order is keypad, viewer, dialog: the dialog is deleted and the viewer minimised, which
  // leaves the keypad.
  viewer.showMinimized();
  EXPECT_EQ(last.window(), &keypad) << "neither a window gone nor one minimised";
}

}  // namespace
}  // namespace pivdor
