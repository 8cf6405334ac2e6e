/*
 * Checks twip conversion, topmost changes and activation on real widgets, along with the screen
 * and clipboard adapters. The expected numbers rest on a logical resolution of 96 dpi, where a
 * pixel is 1440 / 96 = 15 twips. Activation is up to the window system and may come late, so tests
 * wait for it where they need it.
 */
#include "platform/qt/qt_placed_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_screen.h"

namespace pivdor {
namespace {

TEST(QtScreen, TwipsAtTheLogicalDpi) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // The factor 15 below holds only at this dpi.
  ASSERT_EQ(screen->logicalDotsPerInchX(), 96.0);
  const QRect g = screen->geometry();
  const ScreenTwips primary = QtScreen().primary();
  EXPECT_EQ(primary.width, g.width() * 15);
  EXPECT_EQ(primary.height, g.height() * 15);
  const ScreenTwips desktop = QtScreen().desktop();
  EXPECT_GE(desktop.width, primary.width);
  EXPECT_GE(desktop.height, primary.height);
}

TEST(QtPlacedWindow, PlaceAndSizeInTwips) {
  QWidget w;
  ResizeInTwips(w, 3000, 2000);
  QtPlacedWindow placed(&w);
  // 3300 / 15 is exactly 220, while 2060 / 15 = 137.3 ends at pixel 137.
  placed.moveTo(3300, 2060);
  EXPECT_EQ(w.size(), QSize(200, 133));  // 2000 / 15 = 133.3
  EXPECT_EQ(w.pos(), QPoint(220, 137));
  const TwipRect g = placed.geometry();
  EXPECT_EQ(g.left, 3300);
  EXPECT_EQ(g.top, 2055);  // whole pixels
  EXPECT_EQ(g.width, 3000);
  // 133 pixels * 15, five twips less than was asked.
  EXPECT_EQ(g.height, 1995);
}

TEST(QtPlacedWindow, TopMostInPlaceShowsWithoutActivating) {
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  QWidget bar;
  bar.setGeometry(40, 50, 300, 20);
  bar.show();  // placed once by the platform (it adds its frame)
  const QRect placedAt = bar.geometry();
  bar.hide();
  // Showing the bar may have taken the activation, so it is given back before the call under test.
  QApplication::setActiveWindow(&other);
  QtPlacedWindow placed(&bar);
  placed.setTopMost(true);
  EXPECT_TRUE(bar.isVisible());
  EXPECT_TRUE(placed.topMost());
  EXPECT_EQ(bar.geometry(), placedAt);
  EXPECT_EQ(QApplication::activeWindow(), &other);

  // Kept to compare after the change: a re-created native window would have another handle.
  const WId native = bar.winId();
  QWindow* handle = bar.windowHandle();
  placed.setTopMost(false);
  EXPECT_FALSE(placed.topMost());
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.windowHandle(), handle);  // not re-created
  EXPECT_EQ(bar.winId(), native);
  EXPECT_FALSE(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(bar.geometry(), placedAt);
}

TEST(QtPlacedWindow, RestoreAndActivateBringsAMinimisedWindowBack) {
  QWidget keypad;
  keypad.showMinimized();
  RestoreAndActivate(keypad);
  EXPECT_FALSE(keypad.isMinimized());
  EXPECT_TRUE(keypad.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&keypad));
}

TEST(QtPlacedWindow, AClosedWindowIsIgnored) {
  auto* w = new QWidget;
  QtPlacedWindow placed(w);
  // Clears the QPointer inside placed, so the calls below find no widget.
  delete w;
  placed.setTopMost(true);
  placed.moveTo(1, 1);
  placed.focus();
  placed.repaintNow();
  EXPECT_FALSE(placed.isVisible());
  EXPECT_EQ(placed.geometry().width, 0);
}

TEST(QtClipboard, TextInWindows1252AndEmptied) {
  // Windows-1252 has the accented e at E9 and the euro sign at 80; the last character has no place
  // in it and becomes a question mark.
  QGuiApplication::clipboard()->setText(QStringLiteral("Caf\u00e9 555-1234 \u20ac \u4e00"));
  QtClipboard clipboard;
  EXPECT_EQ(clipboard.text(), "Caf\xe9 555-1234 \x80 ?");
  clipboard.clear();
  EXPECT_EQ(clipboard.text(), "");
}

}  // namespace
}  // namespace pivdor
