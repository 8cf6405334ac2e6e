/*
 * Reads and changes one window's place, visibility and stacking, converting between Qt's pixels
 * and twips at the window's vertical DPI. Moves happen at once, but setTopMost() only stores the
 * wish and lets a zero timer run apply() from the event loop.
 */
#include "ui/main/window_placement_qt.h"

#include <QTimer>

#include "core/twips.h"

namespace pivdor {

double WidgetPlacement::dpi() const { return window_ ? window_->logicalDpiY() : 96.0; }

TwipRect WidgetPlacement::geometry() const {
  if (!window_) return {};
  const QRect frame = window_->frameGeometry();
  const double d = dpi();
  return TwipRect{PixelsToTwips(frame.x(), d), PixelsToTwips(frame.y(), d),
                  PixelsToTwips(frame.width(), d), PixelsToTwips(frame.height(), d)};
}

void WidgetPlacement::moveTo(int left, int top) {
  if (!window_) return;
  const double d = dpi();
  window_->move(TwipsToPixels(left, d), TwipsToPixels(top, d));
}

bool WidgetPlacement::isVisible() const { return window_ && window_->isVisible(); }

void WidgetPlacement::setTopMost(bool on) {
  wanted_ = on;
  // Calls made before the timer fires share one apply(), and the last wish wins: on followed by
  // off leaves an unset flag untouched.
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, window_, [this] { apply(); });
}

void WidgetPlacement::apply() {
  scheduled_ = false;
  if (!window_) return;
  const bool now = window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (now == wanted_) return;
  // Changing the flag hides the window; a hidden one stays hidden.
  const bool shown = window_->isVisible();
  // The position is read before the flag changes, because that change can move the window, and is
  // put back before it is shown again.
  const QPoint place = window_->pos();
  window_->setWindowFlag(Qt::WindowStaysOnTopHint, wanted_);
  window_->move(place);
  if (shown) window_->show();
}

void WidgetPlacement::repaintNow() {
  if (window_) window_->repaint();
}

void WidgetPlacement::focus() {
  if (!window_) return;
  window_->raise();
  window_->activateWindow();
}

}  // namespace pivdor
