#pragma once
// The timer bar as a view sees it: its layout in twips, the hint each
// control writes when it gets the focus, what its clicks and keys do, its
// docking at the top or bottom edge and the paste of a recipient. The call
// itself is CallHandling's (and the redials DialRequests'); the bar's shown state lives in the call
// context. Nothing here draws or moves a window: the view does, when told;
// the other windows are the window commands'.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

#include "core/call_context.h"
#include "core/call_handling.h"
#include "core/key_codes.h"
#include "core/keystrokes.h"
#include "core/screen.h"
#include "core/settings_store.h"
#include "core/window_commands.h"

namespace pivdor {

struct TimerBarLayout {
  int height = 320;
  int width = 0;
  int callNameLeft = 0;
  int callNameWidth = 0;
  int ledLeft = 0;
  int statusBarLeft = 0;
  int topBotLeft = 0;
};

// Fixed controls (left, width), in twips.
inline constexpr int kLabel1Width = 1755;
inline constexpr int kElapsedWidth = 300;
inline constexpr int kButtonWidth = 400;
inline constexpr int kCloseButLeft = 3750;
inline constexpr int kStatusBarWidth = 2235;
inline constexpr int kTopBotWidth = 285;
inline constexpr int kLedWidth = 225;

// The most the recipient field holds, as a text box of the toolkit does. A
// paste stops there: the logged line stays one the log's reader takes whole.
inline constexpr std::size_t kCallNameLongest = 32767;

TimerBarLayout LayOutTimerBar(ScreenTwips screen);

inline constexpr const char* kTimerBarHelpKeyword = "timer";

// What the bar asks of its own window; the other windows are reached through
// WindowCommands.
class TimerBarWindows {
 public:
  virtual ~TimerBarWindows() = default;
  virtual void makeTopMost() {}
  virtual void moveBarTo(int top) { (void)top; }  // twips from the screen's top
};

enum class PasteMode { Line = 0, Selection = 1 };

class TimerBarModel {
 public:
  struct Services {
    CaptureService& capture;  // takes the recipient from the other program
    std::function<std::tm()> localTime;
  };

  TimerBarModel(CallContext& ctx, SettingsStore& store, CallHandling& calls, DialRequests& dials,
                WindowCommands& commands, TimerBarWindows& windows, Services services,
                ScreenTwips screen);

  const TimerBarLayout& layout() const { return layout_; }
  int top() const { return top_; }

  // Focus moved to `control` (hover gives focus too).
  void focus(TimerBarControl control);
  void click(TimerBarControl control);
  void rightPressPaste();
  // Every key the bar sees, before its focused control; true when used.
  bool key(int keyCode);

  void activate();
  void toggleDocking();
  void resized();

  PasteMode pasteMode() const { return pasteMode_; }
  int lastKeyCode() const { return lastKeyCode_; }

 private:
  void paste();
  void showTimeOfDay();
  void moveTo(int top);

  CallContext& ctx_;
  SettingsStore& store_;
  const Settings& settings_ = store_.settings();
  CallHandling& calls_;
  DialRequests& dials_;
  WindowCommands& commands_;
  TimerBarWindows& windows_;
  Services services_;
  ScreenTwips screen_;
  TimerBarLayout layout_;
  int top_ = 0;
  int lastKeyCode_ = 0;
  PasteMode pasteMode_ = PasteMode::Line;
};

}  // namespace pivdor
