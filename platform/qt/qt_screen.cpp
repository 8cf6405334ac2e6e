/*
 * Reports screen sizes and the work area in twips, reading Qt's pixel rectangles and scaling them
 * by the primary screen's logical dpi. Without a screen the sizes keep their default values and
 * the work area comes from the base class.
 */
#include "platform/qt/qt_screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/twips.h"

namespace pivdor {
namespace {

constexpr double kDefaultDpi = 96.0;

ScreenTwips ToTwips(const QScreen* screen, int right, int bottom) {
  return {PixelsToTwips(right, LogicalDpiX(screen)), PixelsToTwips(bottom, LogicalDpiY(screen))};
}

}  // namespace

double LogicalDpiX(const QScreen* screen) {
  return screen != nullptr ? screen->logicalDotsPerInchX() : kDefaultDpi;
}

double LogicalDpiY(const QScreen* screen) {
  return screen != nullptr ? screen->logicalDotsPerInchY() : kDefaultDpi;
}

ScreenTwips QtScreen::primary() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect g = screen->geometry();
  return ToTwips(screen, g.width(), g.height());
}

ScreenTwips QtScreen::desktop() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect g = screen->virtualGeometry();
  // The right and bottom edges, not the width and height: a second screen left of the primary,
  // with x = -1920 and a total width of 3840, gives 1920.
  return ToTwips(screen, g.x() + g.width(), g.y() + g.height());
}

TwipRect QtScreen::workArea() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return Screen::workArea();
  const QRect a = screen->availableVirtualGeometry();
  // The primary screen's dpi scales the whole area, including parts on other screens.
  const double x = LogicalDpiX(screen);
  const double y = LogicalDpiY(screen);
  return {PixelsToTwips(a.x(), x), PixelsToTwips(a.y(), y), PixelsToTwips(a.width(), x),
          PixelsToTwips(a.height(), y)};
}

}  // namespace pivdor
