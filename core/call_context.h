#pragma once
// The state that several windows show and several subsystems read and write,
// held once, in named fields. Windows render from it and report the user's
// actions to the operations that work on it (the dial request, the call
// handling, the log writer); nothing here reaches a window. Where an
// operation needs a window to act (focus, raise, reload a list) it asks
// through CallWindows.
//
// Inherited names, kept as the vocabulary the windows share:
//   DialNum       the keypad window's hidden number holder: what is being
//                 dialled, the caller's text until it is composed
//   cur           DialShown::source, the window a number came from
//                 (NumberSource, core/number_source.h)
//   LogNumber     the cleaned number of the last request, before any rule
//   label1        the timer bar's number field: the number or the call status
//   CallName      the timer bar's recipient field
//   StatusBar     the timer bar's status field: hints, messages, time of day
//   StartCall     the time of day the last call was logged
//   CurWinPos     the edge the timer bar's next docking toggle applies
//   MDial         the keypad window's Dial command, off while no port is chosen
//   RDSNUM        the keypad window's "&Redial Stored" command (F8)
//   Helpt         the keypad window's help command ("....&Main" or
//                 "....&Keypad", F1)
//   MPSve         the keypad window's "&Save Position" command
//
// Not held here: the preferences and remembered values of the settings file,
// the stored redial number and recipient among them (Settings::ReDialNumber
// and Settings::ReCipient are the one copy, saved at exit).
#include <cstddef>
#include <string>

#include "core/call_mode.h"
#include "core/icon_pictures.h"
#include "core/number_source.h"
#include "core/serial_port.h"

namespace pivdor {

// The T caption while no redial from the number field has suspended Auto Connect.
inline constexpr const char* kConnectCaption = "&T";

enum class LedColour { Yellow, Red };

enum class CaptureMode {
  CopySelection,  // icon 0
  SelectLine,     // icon 1: select the caret's line first
};

// The timer bar's controls that can hold the focus.
enum class TimerBarControl {
  None,
  Label1,
  HourBox,
  MinBox,
  SecBox,
  ConnectBut,
  PasteBut,
  LogBut,
  CloseBut,
  CallName,
  StatusBar,
  TopBot,
};

// What the windows show of the dial request being made. The request itself
// (the caller's text, its source and recipient) is a DialRequest value,
// handed to DialRequests::DialNumber, which writes these.
struct DialShown {
  std::string DialNum;  // the caller's text, then the composed dial string, or "NV"
  NumberSource source = NumberSource::None;  // "cur"
};

struct TimerBarState {
  bool Visible = false;
  TimerBarControl Focus = TimerBarControl::None;

  std::string label1;  // the number field: the number or the call status
  std::string HourBox = "0";
  std::string MinBox = "0";
  std::string SecBox = "0";

  int ConnectIcon = kIconIdle;
  std::string ConnectCaption = kConnectCaption;  // "&T", or "&T0"/"&T1" (SavedAutoConnect)
  int PasteIcon = kIconPasteLine;
  int CloseIcon = kIconClose;
  int LogIcon = kIconLog;

  std::string CallName;  // the recipient
  LedColour LED = LedColour::Yellow;
  std::string StatusBar;
  std::string StartCall;  // time of day of the last logged call, "hh:mm:ss AM/PM"

  bool timing() const { return ConnectIcon == kIconTiming; }
  // Timed but not logged: T shows timing, or an elapsed field holds a text
  // greater than "0".
  bool unrecorded() const;
  void resetElapsed();
};

struct CallContext {
  DialShown dial;
  // The cleaned number of the last composed request, before any calling rule.
  std::string LogNumber;

  // The keypad window shows it as its caption.
  CallMode callMode = CallMode::ProductTitle;
  CaptureMode captureMode = CaptureMode::CopySelection;

  TimerBarState bar;
  std::string CurWinPos = "1";  // the edge the next docking toggle applies: "1" top, "2" bottom

  // The keypad window's Dial command; off while the port choice is "None".
  bool MDialEnabled = false;
  // The failure of the last port operation of a dial request.
  PortError lastPortError = PortError::None;
};

// The hint a control writes into StatusBar when it gets the focus.
std::string FocusHint(TimerBarControl control, int timerPosition);

// Gives a timer bar control the focus with the effects of receiving it: its
// hint in StatusBar and, for label1, the last dialled number shown.
void FocusTimerBar(CallContext& ctx, TimerBarControl control, int timerPosition);

// The first `n` characters.
std::string Leading(const std::string& text, std::size_t n);

// The pointer shown while the settings file loads.
enum class MousePointer { Default, Hourglass };

// The windows another window can ask for (WindowCommands).
enum class ProgramWindow { Keypad, MemoryPad, LogViewer, TimerBar, Settings };

// What the operations on the context and the window commands need the
// windows to do. Each window implements its part; the defaults do nothing,
// so tests and a program without that window need not.
class CallWindows {
 public:
  virtual ~CallWindows() = default;
  // Brought forward, restored when minimised; built first where need be.
  // The timer bar is only brought to the front when it exists, the settings
  // panel shown modal.
  virtual void show(ProgramWindow window) { (void)window; }
  // A window the program does not have is not offered (its menu item is off).
  virtual bool offers(ProgramWindow window) const {
    (void)window;
    return true;
  }
  // F9 in any window: the keypad window owns the call mode, as its picture
  // follows the keypad's expansion.
  virtual void nextCallMode() {}
  virtual void timerBarChanged() {}      // repaint from the context now
  virtual void focusMainWindow() {}      // after logging a keypad call
  virtual void focusMemoryPad() {}       // after logging a memory-pad call
  virtual void returnToPreviousApp() {}  // after logging a captured call
  virtual void makeTimerBarTopMost() {}  // flash reminder; after logging a log-viewer call
  virtual void reloadLogViewer() {}      // the default log grew by one line
  // The dial request gave T the focus: the bar becomes the active window,
  // as the keyboard focus on one of its controls makes it.
  virtual void activateTimerBar() {}
  // Loading the settings places the keypad window where it was saved, and
  // shows the hourglass while it reads.
  virtual void moveMainWindow(int left, int top) {
    (void)left;
    (void)top;
  }
  virtual void setMousePointer(MousePointer pointer) { (void)pointer; }
};

}  // namespace pivdor
