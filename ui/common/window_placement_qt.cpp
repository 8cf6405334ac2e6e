/*
 * Reads and moves a widget in twips, and defers topmost changes to the event loop. setTopMost
 * records the wish and queues at most one apply, which compares the latest wish with the window's
 * flags. The widget is held by a guarded pointer, so a destroyed window answers with defaults or
 * does nothing.
 */
#include "ui/common/window_placement_qt.h"

#include <QTimer>
#include <QWindow>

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
  // The queued apply reads wanted_ when it runs, so on followed at once by off ends with off and
  // needs no second timer.
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, window_, [this] { apply(); });
}

void WidgetPlacement::apply() {
  scheduled_ = false;
  if (!window_) return;
  Qt::WindowFlags flags = window_->windowFlags();
  // Setting the flags again for an unchanged state would disturb the window for nothing.
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == wanted_) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, wanted_);
  if (QWindow* native = window_->windowHandle()) {
    // In place (_NET_WM_STATE_ABOVE under X11): re-creating the window would
    // hide, re-map and re-activate it.
    window_->overrideWindowFlags(flags);
    native->setFlags(flags);
  } else {
    // Without a native window yet, the flags wait in the widget until one is created.
    window_->setWindowFlags(flags);
  }
  if (wanted_) window_->raise();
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
