/*
 * Moves, shows, raises and measures a widget for the shared window routines, converting between
 * their twips and Qt's pixels at the dpi of the widget's current screen. The widget pointer turns
 * null when the widget is destroyed, so the methods test it before use. The two free functions
 * work on a widget passed by reference and need no such test.
 */
#include "platform/qt/qt_placed_window.h"

#include <QWindow>

#include "core/twips.h"
#include "platform/qt/qt_screen.h"

namespace pivdor {

double QtPlacedWindow::dpiX() const { return LogicalDpiX(widget_ ? widget_->screen() : nullptr); }
double QtPlacedWindow::dpiY() const { return LogicalDpiY(widget_ ? widget_->screen() : nullptr); }

TwipRect QtPlacedWindow::geometry() const {
  if (!widget_) return {};
  const QPoint at = widget_->pos();
  const QSize size = widget_->size();
  return {PixelsToTwips(at.x(), dpiX()), PixelsToTwips(at.y(), dpiY()),
          PixelsToTwips(size.width(), dpiX()), PixelsToTwips(size.height(), dpiY())};
}

void QtPlacedWindow::moveTo(int left, int top) {
  if (!widget_) return;
  // Whole pixels lose the remainder: at 96 dpi a top of 2060 twips becomes pixel 137, which
  // geometry() reads back as 2055.
  widget_->move(TwipsToPixels(left, dpiX()), TwipsToPixels(top, dpiY()));
}

bool QtPlacedWindow::isVisible() const { return widget_ && widget_->isVisible(); }

bool QtPlacedWindow::topMost() const {
  return widget_ && widget_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void QtPlacedWindow::setTopMost(bool on) {
  if (!widget_) return;
  Qt::WindowFlags flags = widget_->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  if (flags != widget_->windowFlags()) {
    QWindow* native = widget_->windowHandle();
    if (native != nullptr) {
      // The platform window takes the new state in place (_NET_WM_STATE_ABOVE
      // under X11); the widget only records it.
      widget_->overrideWindowFlags(flags);
      native->setFlags(flags);
    } else {
      // With no native window yet there is nothing to re-create, so the plain setter will do.
      widget_->setWindowFlags(flags);
    }
  }
  // Also runs when on is false, so a hidden window is shown either way. The attribute is put back
  // afterwards so that later shows behave as before.
  if (!widget_->isVisible()) {
    const bool quiet = widget_->testAttribute(Qt::WA_ShowWithoutActivating);
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    widget_->show();
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
  }
  if (on) widget_->raise();
}

void QtPlacedWindow::repaintNow() {
  if (widget_) widget_->repaint();
}

void QtPlacedWindow::focus() {
  if (!widget_) return;
  widget_->activateWindow();
  widget_->setFocus(Qt::OtherFocusReason);
}

void RestoreAndActivate(QWidget& window) {
  if (window.isMinimized()) {
    // Clears just the minimised bit, so a maximised window comes back maximised.
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  }
  window.show();
  window.raise();
  window.activateWindow();
}

void ResizeInTwips(QWidget& widget, int width, int height) {
  const QScreen* screen = widget.screen();
  widget.resize(TwipsToPixels(width, LogicalDpiX(screen)),
                TwipsToPixels(height, LogicalDpiY(screen)));
}

}  // namespace pivdor
