/*
 * Checks the centring arithmetic on plain numbers first, then on a real dialog, and checks that
 * the hints report failure without X11.
 */
#include "installer/app/window_routines_qt.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace pivdor::installer {
namespace {

TEST(CenterWindow, PutsTheWindowInTheMiddleOfItsScreen) {
  EXPECT_EQ(CentredPlacement(640, 480, 340, 160).left, 150);
  EXPECT_EQ(CentredPlacement(640, 480, 340, 160).top, 160);
  EXPECT_EQ(CentredPlacement(640, 480, 800, 600).left, -80);  // larger than the screen

  QDialog dialog;
  dialog.resize(350, 150);
  CenterWindow(dialog);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Integer halving drops the lowest bit, so centres 398 and 399 compare equal.
  EXPECT_EQ(dialog.frameGeometry().center().x() / 2, screen.center().x() / 2);
  // overrideCursor() is null only once every override has been restored.
  EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST(RemoveSystemMenu, DoesNothingWithoutX11) {
  QDialog dialog;
  dialog.show();
  EXPECT_FALSE(RemoveSystemMenu(dialog));  // the tests run offscreen
}

}  // namespace
}  // namespace pivdor::installer
