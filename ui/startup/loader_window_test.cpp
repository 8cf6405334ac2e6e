#include "ui/startup/loader_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace pivdor {
namespace {

const std::filesystem::path kLogo = std::filesystem::path(PIVDOR_SOURCE_DATA_DIR) / "pivdor.lgo";

const QRgb kGrey = qRgb(192, 192, 192);

// Pixels of `colour` inside `area`.
int Count(const QImage& image, QRect area, QRgb colour) {
  int n = 0;
  area &= image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
  }
  return n;
}

TEST(LoaderWindow, DrawsTitleVersionLineAndLogoAtTheirCells) {
  LoaderWindow splash(kLogo);
  EXPECT_EQ(splash.size(), QSize(227, 153));  // 3400 x 2300 twips at 96 dpi
  ASSERT_TRUE(splash.hasLogo());
  const QImage& d = splash.drawing();
  // The logo at the top-left corner in its own size.
  EXPECT_NE(d.pixel(32, 50), kGrey);
  // The version in dark cyan from cell (14, 3.5) = pixel (112, 56) on.
  EXPECT_GT(Count(d, QRect(112, 56, 100, 30), qRgb(0, 128, 128)), 40);
  EXPECT_EQ(Count(d, QRect(0, 0, 110, 150), qRgb(0, 128, 128)) -
                Count(d, QRect(0, 0, 64, 80), qRgb(0, 128, 128)),
            0);  // nothing cyan left of it but the logo
  // Black title text from cell (10, 1.2) = pixel (80, 19).
  EXPECT_GT(Count(d, QRect(80, 19, 120, 25), qRgb(0, 0, 0)), 40);
  EXPECT_EQ(Count(d, QRect(66, 0, 13, 50), qRgb(0, 0, 0)), 0);
  // The two-pixel line at row 7 (pixel 112) from column 9 to 26 (72 to 208).
  EXPECT_GE(Count(d, QRect(72, 111, 136, 2), qRgb(0, 0, 0)), 136);
  EXPECT_EQ(Count(d, QRect(60, 111, 10, 2), qRgb(0, 0, 0)), 0);
  // "Please wait..." under it from cell (12, 7.5) = pixel (96, 120).
  EXPECT_GT(Count(d, QRect(96, 120, 100, 20), qRgb(0, 0, 0)), 20);

  // The window shows the drawing inside its border.
  const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int f = splash.frameWidth();
  EXPECT_GT(Count(shown, QRect(112 + f, 56 + f, 100, 30), qRgb(0, 128, 128)), 40);
  EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(LoaderWindow, MissingLogoLeavesNoPicture) {
  LoaderWindow splash(kLogo.parent_path() / "no-such.lgo");
  EXPECT_FALSE(splash.hasLogo());
  EXPECT_EQ(Count(splash.drawing(), QRect(0, 0, 64, 80), kGrey), 64 * 80);
  EXPECT_GT(Count(splash.drawing(), QRect(112, 56, 100, 30), qRgb(0, 128, 128)), 40);
}

TEST(LoaderWindow, ShrinksWhenActiveAndLeavesMaximised) {
  LoaderWindow splash(kLogo);
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  splash.move(200, 150);
  splash.show();
  QApplication::setActiveWindow(&splash);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
  EXPECT_EQ(splash.size(), QSize(174, 97));  // 2610 x 1450 twips
  const QPoint corner = splash.pos();

  splash.showMaximized();
  splash.repaint();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isMaximized(); }, 2000));
  EXPECT_EQ(splash.size(), QSize(174, 97));
  EXPECT_EQ(splash.pos(), corner);
}

}  // namespace
}  // namespace pivdor
