/*
 * Gives the installer's dialogs their size, their background and their refusal to close. Twips
 * become pixels through the vertical dpi, for widths as well as heights, so proportions hold.
 * Showing and activation both end in the onActivated callback, which may be unset.
 */
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

#include "core/light_grey.h"
#include "core/twips.h"
#include "installer/app/dialog_look_window.h"

namespace pivdor::installer {

QColor BackdropColour(Backdrop backdrop) {
  return backdrop == Backdrop::LightGrey ? QColor(kLightGrey) : QColor(255, 255, 255);
}

int PixelsOfTwips(const QWidget* widget, int twips) {
  const double dpi = widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96.0;
  return TwipsToPixels(twips, dpi);
}

QRect PixelRectOfTwips(const QWidget* widget, int left, int top, int width, int height) {
  return {PixelsOfTwips(widget, left), PixelsOfTwips(widget, top), PixelsOfTwips(widget, width),
          PixelsOfTwips(widget, height)};
}

InstallerDialog::InstallerDialog(Backdrop backdrop, int width, int height, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setModal(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, BackdropColour(backdrop));
  setPalette(p);
  setAutoFillBackground(true);
  setFixedSize(PixelsOfTwips(this, width), PixelsOfTwips(this, height));
}

// Ignoring the event keeps the window open; Escape goes to reject(), which does nothing here.
void InstallerDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

void InstallerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The toolkit writes its own window-manager hints as it maps the window,
  // after this event: ours go once that is done.
  QTimer::singleShot(0, this, [this] {
    // The dialog may be hidden again before the timer fires. Being the timer's context object, it
    // cancels the call if it is destroyed first.
    if (onActivated && isVisible()) onActivated(this);
  });
}

void InstallerDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && onActivated)
    onActivated(this);
}

}  // namespace pivdor::installer
