/*
 * Exercises both ways the callback can be reached, by a paint and by the time limit, and checks
 * that it runs once in either case.
 */
#include "platform/qt/first_paint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace pivdor {
namespace {

using std::chrono_literals::operator""ms;

TEST(FirstPaint, RunsOnceAfterTheWindowIsDrawn) {
  QWidget window;
  int runs = 0;
  bool paintedFirst = false;
  WhenFirstPainted(window, 5000ms, [&] {
    ++runs;
    paintedFirst = window.isVisible();
  });
  EXPECT_EQ(runs, 0) << "never from inside the call";
  window.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
  EXPECT_TRUE(paintedFirst);
  // Asks for another paint, which must not run the callback again.
  window.update();
  QTest::qWait(50);
  EXPECT_EQ(runs, 1);
}

TEST(FirstPaint, GoesOnAfterTheLimitWhenNothingDraws) {
  QWidget window;  // never shown
  int runs = 0;
  WhenFirstPainted(window, 20ms, [&] { ++runs; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
  // Leaves time for a second, unwanted run to show up.
  QTest::qWait(50);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace pivdor
