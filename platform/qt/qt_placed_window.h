#pragma once
// A dialog placed before it is first shown (splash, settings panel, about
// box) as the shared window routines see it: position of its frame and size
// of its client area in twips (core/screen.h says why the adapters differ). Topmost changes keep
// place and size, show a hidden window without activating it, and are applied to the native window
// directly: QWidget::setWindowFlags would hide and re-map it.
#include <QPointer>
#include <QWidget>

#include "core/screen.h"

namespace pivdor {

class QtPlacedWindow : public PlacedWindow {
 public:
  explicit QtPlacedWindow(QWidget* widget) : widget_(widget) {}

  TwipRect geometry() const override;
  void moveTo(int left, int top) override;
  bool isVisible() const override;
  void setTopMost(bool on) override;
  void repaintNow() override;
  void focus() override;

  bool topMost() const;
  QWidget* widget() const { return widget_; }

 private:
  double dpiX() const;
  double dpiY() const;
  QPointer<QWidget> widget_;  // a closed window turns every call into nothing
};

// Restores a minimised window, shows it, brings it to the front and gives it
// the focus: what a second start asks of the running copy's keypad window.
void RestoreAndActivate(QWidget& window);

// Client size in twips for a widget, at its screen's dpi.
void ResizeInTwips(QWidget& widget, int width, int height);

}  // namespace pivdor
