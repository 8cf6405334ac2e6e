#include "ui/timerbar/timer_bar_model.h"

#include "core/window_routines.h"

#include <utility>

#include "core/leading_number.h"
#include "core/text_codec.h"
#include "log/log_call_from_bar.h"

namespace pivdor {

TimerBarLayout LayOutTimerBar(ScreenTwips screen) {
  TimerBarLayout l;
  l.height = TimerBarStripHeight(screen);
  l.width = screen.width;
  l.topBotLeft = screen.width - kTopBotWidth;
  l.statusBarLeft = screen.width - kTopBotWidth - kStatusBarWidth;
  l.callNameLeft = kCloseButLeft + kButtonWidth;
  l.callNameWidth = screen.width - kLabel1Width - 3 * kElapsedWidth - 4 * kButtonWidth -
                    kStatusBarWidth - kTopBotWidth - kLedWidth + 70;
  l.ledLeft = l.callNameLeft + l.callNameWidth + 20;
  return l;
}

TimerBarModel::TimerBarModel(CallContext& ctx, SettingsStore& store, CallHandling& calls,
                             DialRequests& dials, WindowCommands& commands,
                             TimerBarWindows& windows, Services services, ScreenTwips screen)
    : ctx_(ctx),
      store_(store),
      calls_(calls),
      dials_(dials),
      commands_(commands),
      windows_(windows),
      services_(std::move(services)),
      screen_(screen),
      layout_(LayOutTimerBar(screen)) {
  ctx_.bar.resetElapsed();
}

void TimerBarModel::focus(TimerBarControl control) {
  // Checked before FocusTimerBar is given the new control, while Focus still names the one being
  // left. Focusing the name field again leaves its text as typed.
  if (ctx_.bar.Focus == TimerBarControl::CallName && control != TimerBarControl::CallName) {
    ctx_.bar.CallName = UpperCase1252(ctx_.bar.CallName);
  }
  FocusTimerBar(ctx_, control, settings_.TimerPosition);
}

void TimerBarModel::showTimeOfDay() {
  // Without a clock function the status text stays as it was.
  if (services_.localTime) ctx_.bar.StatusBar = TimeOfDayText(services_.localTime());
}

void TimerBarModel::click(TimerBarControl control) {
  switch (control) {
    case TimerBarControl::Label1:
      dials_.redialFromNumberField();
      break;
    case TimerBarControl::HourBox:
      commands_.showSettings();
      break;
    case TimerBarControl::MinBox:
      commands_.showMemoryPad();
      break;
    case TimerBarControl::SecBox:
      commands_.showLogViewer();
      break;
    case TimerBarControl::ConnectBut:
      calls_.pressConnect();
      break;
    case TimerBarControl::PasteBut:
      paste();
      break;
    case TimerBarControl::LogBut:
      calls_.pressLog();
      break;
    case TimerBarControl::CloseBut:
      calls_.pressClose();
      break;
    case TimerBarControl::CallName:
      showTimeOfDay();
      break;
    case TimerBarControl::StatusBar:
      commands_.showHelpTopic(kTimerBarHelpKeyword);
      break;
    case TimerBarControl::TopBot:
      toggleDocking();
      break;
    case TimerBarControl::None:
      break;
  }
}

bool TimerBarModel::key(int keyCode) {
  lastKeyCode_ = keyCode;
  switch (keyCode) {
    case kKeyEnter:
      calls_.pressLog();
      return true;
    case kKeyF1:
      commands_.showHelpTopic(kTimerBarHelpKeyword);
      return true;
    case kKeyF2:
      commands_.showMemoryPad();
      return true;
    case kKeyF3:
      commands_.showLogViewer();
      return true;
    case kKeyF4:
      calls_.logAndCloseKey();
      return true;
    case kKeyF5:
      toggleDocking();
      return true;
    case kKeyF7:
      commands_.showKeypad();
      return true;
    case kKeyF8:
      commands_.redialStored();
      return true;
    case kKeyF9:
      commands_.nextCallMode();
      return true;
    default:
      return false;
  }
}

void TimerBarModel::paste() {
  // Enter on the bar also reaches P as a click; that is not a paste.
  if (lastKeyCode_ == kKeyEnter) return;
  // The same capture as the dial button's, the caret left at the line start.
  using Mode = CaptureService::Mode;
  const Mode mode = pasteMode_ == PasteMode::Line ? Mode::SelectLineFirst : Mode::CopySelection;
  // Selection mode serves one paste; the next takes the whole line again unless the button is
  // right-pressed first.
  pasteMode_ = PasteMode::Line;
  const std::string text = services_.capture.capture(mode, CaptureService::CaretTo::Home);
  std::string& name = ctx_.bar.CallName;
  name += UpperCase1252(text) + " ";
  // Cut after the separating blank is added, so a full field may end without one.
  if (name.size() > kCallNameLongest) name.resize(kCallNameLongest);
  ctx_.bar.PasteIcon = kIconPasteLine;
}

void TimerBarModel::rightPressPaste() {
  // The icon in the shared state decides the direction, so icon and pasteMode_ have to change
  // together here and in paste().
  if (ctx_.bar.PasteIcon == kIconPasteSelection) {
    ctx_.bar.PasteIcon = kIconPasteLine;
    pasteMode_ = PasteMode::Line;
  } else {
    pasteMode_ = PasteMode::Selection;
    ctx_.bar.PasteIcon = kIconPasteSelection;
  }
}

void TimerBarModel::moveTo(int top) {
  top_ = top;
  windows_.moveBarTo(top_);
}

void TimerBarModel::toggleDocking() {
  // "1" means the bar is at the bottom, so this branch sends it to the top. Any value other than
  // "1" or "2" moves and stores nothing.
  if (ctx_.CurWinPos == "1") {
    store_.set(&Settings::TimerPosition, 1);
    ctx_.CurWinPos = "2";
    moveTo(0);
  } else if (ctx_.CurWinPos == "2") {
    store_.set(&Settings::TimerPosition, 2);
    ctx_.CurWinPos = "1";
    moveTo(screen_.height - layout_.height);
  }
}

void TimerBarModel::activate() {
  ctx_.bar.CallName = UpperCase1252(ctx_.bar.CallName);
  // Loads the saved code as the next one to apply: a saved 2 makes the toggle store 2 again, set
  // CurWinPos to "1" and dock at the bottom.
  ctx_.CurWinPos = std::to_string(settings_.TimerPosition);
  toggleDocking();
  windows_.makeTopMost();
}

void TimerBarModel::resized() {
  // Repeats the move for the current edge without toggling, so the saved position is untouched.
  if (ctx_.CurWinPos == "1") {
    moveTo(screen_.height - layout_.height);
  } else if (ctx_.CurWinPos == "2") {
    moveTo(0);
  }
}

}  // namespace pivdor
