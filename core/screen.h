#pragma once
// Screen size and window placement in twips (1440 per logical inch).
namespace pivdor {

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ScreenTwips {
  int width = 9600;
  int height = 7200;
};

// A window as the shared routines see it.
class PlacedWindow {
 public:
  virtual ~PlacedWindow() = default;
  virtual TwipRect geometry() const = 0;
  virtual void moveTo(int left, int top) = 0;
  virtual bool isVisible() const = 0;
  virtual void setTopMost(bool on) = 0;  // keeps place and size, shows, does not activate
  virtual void repaintNow() = 0;
  virtual void focus() = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual ScreenTwips primary() const = 0;  // CenterForm, timer bar
  virtual ScreenTwips desktop() const = 0;  // KeepFormOnScreen
  // The desktop less the strips that docks reserve (the timer bar's among
  // them), where new windows are placed: the whole desktop where nothing is
  // reserved.
  virtual TwipRect workArea() const {
    const ScreenTwips d = desktop();
    return {0, 0, d.width, d.height};
  }
};

}  // namespace pivdor
