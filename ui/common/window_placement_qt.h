#pragma once
// A framed top-level widget that remembers its place (keypad window, memory
// pad, log viewer) as the shared window routines see it, in twips: its frame
// geometry (core/screen.h says why the adapters differ). The
// topmost state is applied from the event loop, once, with the last state
// asked for: an activation that sets and clears it at once (TopMost off)
// changes nothing, and a change never re-activates the window in a loop.
// The state changes in place; a hidden window is not shown by it.
#include <QPointer>
#include <QWidget>

#include "core/screen.h"

namespace pivdor {

class WidgetPlacement : public PlacedWindow {
 public:
  explicit WidgetPlacement(QWidget& window) : window_(&window) {}

  TwipRect geometry() const override;
  void moveTo(int left, int top) override;
  bool isVisible() const override;
  void setTopMost(bool on) override;
  void repaintNow() override;
  void focus() override;

  // The state asked for last; the window follows once the loop runs.
  bool topMostWanted() const { return wanted_; }

 private:
  void apply();
  double dpi() const;

  QPointer<QWidget> window_;
  bool wanted_ = false;
  bool scheduled_ = false;
};

}  // namespace pivdor
