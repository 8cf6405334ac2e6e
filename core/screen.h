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

// A window as the shared routines see it. Three adapters, each for a kind of
// window and differing only where that kind needs it:
// - WidgetPlacement (ui/common): the framed windows that remember their place
//   (keypad, memory pad, log viewer). geometry() is the frame, since the
//   saved place and the room kept on screen include it. setTopMost follows a
//   setting that may change while the window is hidden: it is applied once
//   the loop runs and never shows the window.
// - QtPlacedWindow (platform/qt): dialogs centred before they are first shown
//   (splash, settings panel, about box), when there is no frame yet:
//   geometry() is the frame's position with the client size. setTopMost is
//   asked as they are shown: it shows a hidden one without activating it.
// - the timer bar's own: the bar has no frame, so its client rectangle is its
//   place; setTopMost shows it as QtPlacedWindow does, and then renews the
//   strip of screen it reserves.
class PlacedWindow {
 public:
  virtual ~PlacedWindow() = default;
  virtual TwipRect geometry() const = 0;
  virtual void moveTo(int left, int top) = 0;
  virtual bool isVisible() const = 0;
  // Keeps place and size and does not activate; whether a hidden window is
  // shown is the adapter's (above).
  virtual void setTopMost(bool on) = 0;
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
