#pragma once
// Screen sizes, help and a placed window that only record, for tests.
#include <optional>
#include <string>
#include <vector>

#include "core/help.h"
#include "core/screen.h"

namespace pivdor {

class SimScreen : public Screen {
 public:
  SimScreen() = default;
  SimScreen(ScreenTwips primary, ScreenTwips desktop) : primary_(primary), desktop_(desktop) {}
  ScreenTwips primary() const override { return primary_; }
  ScreenTwips desktop() const override { return desktop_; }
  // Until a test sets an area, the base class decides, so its own rule stays in use.
  TwipRect workArea() const override { return workArea_ ? *workArea_ : Screen::workArea(); }
  void setWorkArea(TwipRect area) { workArea_ = area; }
  void setPrimary(ScreenTwips size) { primary_ = size; }
  void setDesktop(ScreenTwips size) { desktop_ = size; }

 private:
  ScreenTwips primary_;
  ScreenTwips desktop_;
  std::optional<TwipRect> workArea_;
};

class SimHelp : public Help {
 public:
  void showTopic(const std::string& keyword) override { keywords_.push_back(keyword); }
  const std::vector<std::string>& keywords() const { return keywords_; }

 private:
  std::vector<std::string> keywords_;
};

class SimWindow : public PlacedWindow {
 public:
  explicit SimWindow(TwipRect geometry = {}) : geometry_(geometry) {}
  TwipRect geometry() const override { return geometry_; }
  // Counts each call, even one to the position the window already has, and changes only the left
  // and top of the geometry.
  void moveTo(int left, int top) override {
    geometry_.left = left;
    geometry_.top = top;
    ++moves_;
  }
  bool isVisible() const override { return visible_; }
  // Shows the window as well, whether topmost is switched on or off; setVisible(false) hides it
  // again.
  void setTopMost(bool on) override {
    topMost_ = on;
    visible_ = true;
  }
  void repaintNow() override { ++repaints_; }
  void focus() override { ++focuses_; }

  // Places the window without counting a move, so moves() tells only of moveTo calls.
  void setGeometry(TwipRect geometry) { geometry_ = geometry; }
  void setVisible(bool visible) { visible_ = visible; }
  bool topMost() const { return topMost_; }
  int moves() const { return moves_; }
  int repaints() const { return repaints_; }
  int focuses() const { return focuses_; }

 private:
  TwipRect geometry_;
  bool visible_ = false;
  bool topMost_ = false;
  int moves_ = 0;
  int repaints_ = 0;
  int focuses_ = 0;
};

}  // namespace pivdor
