/*
 * Turns clicks, keys and menu choices into changes of the window's state and into requests to the
 * window commands and services, with a notification after a change so that a view can repaint. Two
 * gates shape most paths: focus() refuses controls of a collapsed panel, and dialling stops while
 * the port choice is "None", a capture is running or the window is closed. dial() sends the entry
 * field's text when expanded and otherwise goes through dialCaptured(). The call mode, the capture
 * mode and the dial-enabled flag live in the shared call context, so changes made here are seen by
 * its other users.
 */
#include "ui/main/keypad_model.h"

#include <optional>
#include <vector>

#include "core/key_codes.h"
#include "core/window_routines.h"
#include "ui/main/keypad_layout.h"

namespace pivdor {
namespace {

// The controls that disappear when the keypad collapses. focus(), reset() and collapse() consult
// this so that the focus does not rest on a hidden control.
bool OnKeypadPanel(KeypadControl control) {
  switch (control) {
    case KeypadControl::QuickEntry:
    case KeypadControl::OperBut:
    case KeypadControl::BackButton:
    case KeypadControl::ClrKey:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The context, store and commands are held by reference and must outlive the model. reset()
// already reads the HilightMode setting and overwrites the context's call and capture modes; its
// repaint call does nothing yet, as no listener can be set before construction ends.
KeypadModel::KeypadModel(CallContext& ctx, SettingsStore& store, WindowCommands& commands,
                         KeypadServices services, ScreenTwips screen)
    : ctx_(ctx),
      store_(store),
      commands_(commands),
      services_(std::move(services)),
      screen_(screen) {
  reset();
}

// Leaves the entry text, the help caption and the window pointer as they are. A focus outside the
// panel is kept too.
void KeypadModel::reset() {
  expanded_ = false;
  ctx_.callMode = CallMode::ProductTitle;
  callModeIcon_ = kIconCallAsIs;
  setHelpButtonIcon(hilightIcon());
  pressed_.fill(false);
  if (OnKeypadPanel(focus_)) focus_ = KeypadControl::None;
  changed();
}

std::string KeypadModel::caption() const { return std::string(CallModeCaption(ctx_.callMode)); }

int KeypadModel::windowHeight() const { return MainWindowHeight(keypad(), screen_); }

bool KeypadModel::menuEnabled(MenuItem item) const {
  switch (item) {
    case MenuItem::MPad:
      return commands_.offers(ProgramWindow::MemoryPad);
    case MenuItem::MLog:
      return commands_.offers(ProgramWindow::LogViewer);
    case MenuItem::MDial:
      return ctx_.MDialEnabled;
    case MenuItem::MSetp:
      return commands_.offers(ProgramWindow::Settings);
    case MenuItem::About:
      return static_cast<bool>(services_.showAbout);
    case MenuItem::RDSNUM:
    case MenuItem::MKpad:
    case MenuItem::MPSve:
    case MenuItem::MExit:
    case MenuItem::Helpt:
      return true;
  }
  // Reached only by a value outside the enumeration; such an item counts as disabled.
  return false;
}

// Focus ----------------------------------------------------------------------

void KeypadModel::focus(KeypadControl control) {
  // More than a shortcut: focusing the field again must neither reselect its text nor put the call
  // mode back to KeyPad. A mode chosen with F9 while typing survives the next keypad digit for
  // this reason.
  if (control == focus_) return;
  if (!expanded_ && OnKeypadPanel(control)) return;  // hidden with the panel
  const KeypadControl previous = focus_;
  focus_ = control;
  // A digit key released after the field lost the focus would never reach
  // it: its key would stay drawn pressed.
  if (previous == KeypadControl::QuickEntry) pressed_.fill(false);
  // Entering the field from elsewhere selects its text and makes KeyPad the call mode, but leaves
  // callModeIcon_ showing the mode chosen before.
  if (control == KeypadControl::QuickEntry) {
    SelectAll(entry_);
    ctx_.callMode = CallMode::KeyPad;
  }
  changed();
}

// Expanding and collapsing ---------------------------------------------------

void KeypadModel::expand() {
  // Must come before focus() below, which refuses the entry field while the keypad is collapsed.
  expanded_ = true;
  setHelpButtonIcon(kIconClose);
  focus(KeypadControl::QuickEntry);
  const EntryField number = Sanitized(store_.settings().KeyPadNumber, 0, 0);
  // Set after the focus change, so the stored number replaces both the old text and the selection
  // focus() made: "1-800-555" ends with caret and anchor at 9.
  SetText(entry_, number.text);
  changed();
}

void KeypadModel::collapse() {
  expanded_ = false;
  ctx_.callMode = CallMode::ProductTitle;
  callModeIcon_ = kIconCallAsIs;
  setHelpButtonIcon(hilightIcon());
  pressed_.fill(false);
  // Assigned directly, since focus() has nothing to add here: the pressed keys are already
  // cleared.
  if (OnKeypadPanel(focus_)) focus_ = KeypadControl::DialButton;
  changed();
}

// Buttons --------------------------------------------------------------------

void KeypadModel::pressDialButton() {
  focus(KeypadControl::DialButton);
  dial();
}

void KeypadModel::pressHelpButton() {
  focus(KeypadControl::HelpButton);
  // The close picture is set by expand() alone, so it tells that the button now closes the keypad
  // instead of switching the capture mode.
  if (helpButtonIcon_ == kIconClose) {
    setHelpButtonIcon(hilightIcon());
    collapse();
    return;
  }
  setHelpButtonIcon(helpButtonIcon_ == kIconCopySelection ? kIconSelectLine : kIconCopySelection);
  changed();
}

void KeypadModel::pressCallModeBut() {
  // Taking the focus off the field matters when expanded: the next return to the field puts the
  // mode back to KeyPad, which F9 does not cause.
  focus(KeypadControl::CallModeBut);
  nextCallMode();
}

void KeypadModel::pressOperBut() {
  if (!expanded_) return;
  focus(KeypadControl::OperBut);
  if (ctx_.MDialEnabled) {
    // The operator is dialled for whichever window the number came from last.
    commands_.dial(DialRequest{kOperatorNumber, ctx_.dial.source});
    if (closed_) return;
  }
  focus(KeypadControl::QuickEntry);
}

void KeypadModel::pressBackButton() {
  if (!expanded_) return;
  // The detour through the button makes the next focus() a real change even if the field had the
  // focus, so the call mode returns to KeyPad. DeleteLast comes after it and drops the selection:
  // "12307" becomes "1230" with the caret at 4.
  focus(KeypadControl::BackButton);
  focus(KeypadControl::QuickEntry);
  DeleteLast(entry_);
  changed();
}

void KeypadModel::pressClrKey() {
  if (!expanded_) return;
  focus(KeypadControl::ClrKey);
  SetText(entry_, "");
  focus(KeypadControl::QuickEntry);
  changed();
}

void KeypadModel::keyDown(int digit) {
  // The range check guards the index into the ten pressed flags. The focus stays put until the key
  // is released.
  if (!expanded_ || digit < 0 || digit > 9) return;
  pressed_[static_cast<std::size_t>(digit)] = true;
  changed();
}

void KeypadModel::keyUp(int digit) {
  if (!expanded_ || digit < 0 || digit > 9) return;
  pressed_[static_cast<std::size_t>(digit)] = false;
  // The digit is entered on release, and at the end whatever the caret or selection: "123" with
  // the caret at 1 and key 0 gives "1230".
  focus(KeypadControl::QuickEntry);
  AppendAtEnd(entry_, static_cast<char>('0' + digit));
  changed();
}

// The entry field ------------------------------------------------------------

void KeypadModel::entryKeyDown(int keyCode) {
  if (keyCode == kKeyEnter) {
    dial();
    return;
  }
  // Codes 51 and 104 give digits 3 and 8; a negative result means no keypad key. This only draws
  // the key pressed, the text arriving through entryCharacter().
  const int digit = DigitOfKey(keyCode);
  if (digit < 0) return;
  pressed_[static_cast<std::size_t>(digit)] = true;
  changed();
}

void KeypadModel::entryKeyUp(int keyCode) {
  const int digit = DigitOfKey(keyCode);
  if (digit < 0) return;
  pressed_[static_cast<std::size_t>(digit)] = false;
  changed();
}

void KeypadModel::entryCharacter(char c) {
  TypeCharacter(entry_, c);
  changed();
}

void KeypadModel::entryEdited(const std::string& text, int caret, int anchor) {
  // Text left by the toolkit's editing, a paste included, passes the same filter as the stored
  // number in expand().
  entry_ = Sanitized(text, caret, anchor);
  changed();
}

// Dialling -------------------------------------------------------------------

void KeypadModel::dial() {
  // While the port choice is "None" nothing is touched: the number and the
  // source of a call on the bar stay as they are. A capture waits for the
  // other program; a second press meanwhile is not a second request.
  if (!ctx_.MDialEnabled || capturing_ || closed_) return;
  if (expanded_) {
    commands_.dial(DialRequest{entry_.text, NumberSource::Keypad});
    return;
  }
  dialCaptured(helpButtonIcon_);
}

void KeypadModel::dialSelection() {
  if (!ctx_.MDialEnabled || capturing_ || closed_) return;
  // The expanded keypad's button shows help, not the capture mode it keeps.
  dialCaptured(ctx_.captureMode == CaptureMode::SelectLine ? kIconSelectLine : kIconCopySelection);
}

void KeypadModel::dialCaptured(int captureIndicator) {
  // Nothing captured leaves DialNum as it was, and that is dialled.
  std::string text = ctx_.dial.DialNum;
  if (services_.capture != nullptr && services_.clipboard != nullptr) {
    CaptureContext context;
    context.dialMenu = ctx_.MDialEnabled ? DialMenu::Enabled : DialMenu::Disabled;
    context.otherTopApps = store_.settings().OtherTopApps ? OtherTopApps::On : OtherTopApps::Off;
    context.captureIndicator = captureIndicator;
    context.mainWindow = window_;
    capturing_ = true;
    const std::optional<std::string> captured =
        CaptureNumber(context, *services_.capture, *services_.clipboard);
    capturing_ = false;
    if (captured) text = *captured;
  }
  // Checked again because the window may have been closed, or the port set to "None", while the
  // capture was waiting.
  if (closed_ || !ctx_.MDialEnabled) return;
  commands_.dial(DialRequest{std::move(text), NumberSource::Capture});
}

void KeypadModel::setDialEnabled(bool enabled) {
  if (ctx_.MDialEnabled == enabled) return;
  ctx_.MDialEnabled = enabled;
  changed();
}

// Call and capture modes -----------------------------------------------------

void KeypadModel::nextCallMode() {
  // The keypad state decides where the cycle wraps: after CCard comes KeyPad when expanded and the
  // program title when collapsed.
  const CallModeStep step = CycleCallMode(ctx_.callMode, keypad());
  ctx_.callMode = step.mode;
  callModeIcon_ = step.picture;
  ctx_.bar.StatusBar = std::string(step.status);
  // Runs after the status text is written, so the hook finds the new text in the context.
  run(services_.timerBarChanged);
  changed();
}

int KeypadModel::hilightIcon() const {
  return store_.settings().HilightMode ? kIconSelectLine : kIconCopySelection;
}

void KeypadModel::setHelpButtonIcon(int icon) {
  helpButtonIcon_ = icon;
  // Any other picture, such as the close one, leaves the capture mode alone. dialSelection()
  // depends on that while the keypad is expanded.
  if (icon == kIconCopySelection) ctx_.captureMode = CaptureMode::CopySelection;
  if (icon == kIconSelectLine) ctx_.captureMode = CaptureMode::SelectLine;
}

// Menus and keys -------------------------------------------------------------

void KeypadModel::choose(MenuItem item) {
  // Checked here as well as in the menu, since shortcuts such as F1 arrive without passing a
  // greyed item.
  if (!menuEnabled(item) || closed_) return;
  switch (item) {
    case MenuItem::MPad:
      commands_.showMemoryPad();
      break;
    case MenuItem::MLog:
      commands_.showLogViewer();
      break;
    case MenuItem::MDial:
      dial();
      break;
    case MenuItem::MKpad:
      toggleKeypad();
      break;
    case MenuItem::MSetp:
      commands_.showSettings();
      break;
    case MenuItem::RDSNUM:
      commands_.redialStored();
      break;
    case MenuItem::MPSve:
      savePosition();
      break;
    case MenuItem::MExit:
      close(CloseReason::User);
      break;
    case MenuItem::Helpt:
      showHelp();
      break;
    case MenuItem::About:
      run(services_.showAbout);
      break;
  }
}

void KeypadModel::windowKey(int keyCode) {
  switch (keyCode) {
    case kKeyF1:
      // The window sees F1 first, then the menu's shortcut opens the help.
      refreshHelpCaption();
      choose(MenuItem::Helpt);
      break;
    case kKeyF7:
      commands_.showTimerBar();
      break;
    case kKeyF9:
      nextCallMode();
      break;
    default:
      break;
  }
}

void KeypadModel::openHelpMenu() { refreshHelpCaption(); }

void KeypadModel::refreshHelpCaption() {
  // Stored, not computed on demand, so after expanding or collapsing it keeps the old wording
  // until F1 or the opening of the help menu.
  helpCaption_ = expanded_ ? kHelpCaptionKeypad : kHelpCaptionMain;
  changed();
}

void KeypadModel::showHelp() {
  commands_.showHelpTopic(expanded_ ? kKeypadHelpKeyword : kMainHelpKeyword);
}

// The window -----------------------------------------------------------------

void KeypadModel::activated() {
  if (window_ == nullptr) return;
  SetTopMost(*window_);
  // The window is put in the topmost band first and taken out again if the setting is off.
  // resized() only ever puts it in.
  if (!store_.settings().TopMost) ClearTopMost(*window_);
}

void KeypadModel::resized() {
  if (window_ != nullptr && store_.settings().TopMost) SetTopMost(*window_);
}

void KeypadModel::savePosition() {
  if (window_ == nullptr) return;
  const TwipRect place = window_->geometry();
  const std::string section(kPivdorSection);
  if (WriteSettingsValues(
          store_.directory(),
          {{section, std::string(SettingName(SettingKey::MainWindowX)), std::to_string(place.left)},
           {section, std::string(SettingName(SettingKey::MainWindowY)),
            std::to_string(place.top)}}) == WriteOutcome::Failed) {
    store_.tellNotSaved("The position was");
  }
  // The settings in memory take the new place whether or not the write succeeded.
  store_.set(&Settings::MainWindowX, place.left);
  store_.set(&Settings::MainWindowY, place.top);
}

void KeypadModel::close(CloseReason reason) {
  if (closed_) return;
  if (reason == CloseReason::User) {
    // closing_ stops a second user request while the question is open; a signal passes this test
    // and can finish the close meanwhile.
    if (closing_) return;  // the question is open already
    closing_ = true;
    run(services_.askBeforeExit);
    if (closed_) return;  // a signal ended the program while it was open
  }
  // Set before saving, so a close arriving while a failure message is shown returns at once and
  // the program is ended once.
  closed_ = true;
  if (store_.SaveSettings() == WriteOutcome::Failed) {
    // The program still ends: its close is never cancelled.
    store_.tellNotSaved("The settings were",
                        reason == CloseReason::User ? TellBy::MessageBox : TellBy::StandardError);
  }
  run(services_.endProgram);
}

void KeypadModel::changed() {
  if (changed_) changed_();
}

void KeypadModel::run(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace pivdor
