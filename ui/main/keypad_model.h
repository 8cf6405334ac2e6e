#pragma once
// The keypad window without its widgets: collapsed or expanded, the caption
// that is the call mode, the pictures on the capture-mode and call-mode
// buttons, the entry field, which keypad key looks pressed, the focus, the
// menus' state, and what every click, key and menu item does.
//
// It does not draw, place or raise the window (the view and PlacedWindow
// do), compose or send a dial string (the dial request does), or ask about
// an unlogged call itself (the call handling does). The number to dial and
// the call mode are the call context's, read there by the dial request.
#include <array>
#include <functional>
#include <string>

#include "core/call_context.h"
#include "core/dial_request.h"
#include "core/key_codes.h"
#include "core/keystrokes.h"
#include "core/screen.h"
#include "core/settings_store.h"
#include "core/window_commands.h"
#include "ui/main/keypad_entry.h"

namespace pivdor {

inline constexpr const char* kKeypadHelpKeyword = "keypad help";
inline constexpr const char* kMainHelpKeyword = "main window";
inline constexpr const char* kHelpCaptionKeypad = "....&Keypad";
inline constexpr const char* kHelpCaptionMain = "....&Main";
inline constexpr const char* kOperatorNumber = "OPERATOR";

enum class KeypadControl {
  None,
  DialButton,
  HelpButton,
  CallModeBut,
  QuickEntry,
  OperBut,
  BackButton,
  ClrKey,
};

enum class MenuItem { MPad, MLog, MDial, MKpad, MSetp, RDSNUM, MPSve, MExit, Helpt, About };

enum class CloseReason {
  User,    // Exit, the window's close button, the session asking
  Signal,  // an orderly end on a termination signal: nothing is asked
};

// What the window calls besides the window commands. Empty hooks do nothing;
// About is disabled while its hook is empty.
struct KeypadServices {
  std::function<void()> askBeforeExit;    // the log prompt, "Exit Pivdor..."; Yes logs
  std::function<void()> timerBarChanged;  // the status text was written
  CaptureService* capture = nullptr;
  Clipboard* clipboard = nullptr;

  std::function<void()> showAbout;  // centred, modal
  // After the settings are saved at close: ends the program.
  std::function<void()> endProgram;
};

class KeypadModel {
 public:
  KeypadModel(CallContext& ctx, SettingsStore& store, WindowCommands& commands,
              KeypadServices services, ScreenTwips screen);
  KeypadModel(const KeypadModel&) = delete;
  KeypadModel& operator=(const KeypadModel&) = delete;

  // The window as shown by the start-up: collapsed, the program title, the
  // as-is picture and the capture picture the HilightMode setting selects.
  void reset();
  // The window itself, for the topmost band, capture and Save Position.
  void setWindow(PlacedWindow* window) { window_ = window; }

  // --- What the user does
  void focus(KeypadControl control);
  void pressDialButton();
  void pressHelpButton();
  void pressCallModeBut();
  void pressOperBut();
  void pressBackButton();
  void pressClrKey();
  void keyDown(int digit);  // a keypad key under the mouse
  void keyUp(int digit);
  void choose(MenuItem item);
  // F1, F7 or F9 (core/key_codes.h), whichever control has the focus.
  void windowKey(int keyCode);
  void openHelpMenu();

  // The entry field (it has the focus): key codes 13 (Enter), 48-57 and
  // 96-105 (the digit rows) as key down and up; a printable character typed;
  // what the toolkit's own editing (arrows, Backspace, paste) left.
  void entryKeyDown(int keyCode);
  void entryKeyUp(int keyCode);
  void entryCharacter(char c);
  void entryEdited(const std::string& text, int caret, int anchor);

  // --- Program-wide
  // The dial shortcut: what the collapsed window's Dial does (the other
  // program's highlight, or its line, as the capture picture says), whether
  // the window is collapsed, expanded or minimised; never the field's number.
  void dialSelection();
  void nextCallMode();                // F9 here, on the timer bar and in the other windows
  void setDialEnabled(bool enabled);  // the settings panel's port choice
  void activated();
  void resized();
  void savePosition();
  // Asks about an unlogged call (not for a signal), saves the settings and
  // ends the program; never cancelled, and done once.
  void close(CloseReason reason);

  // --- What the view shows
  bool expanded() const { return expanded_; }
  Keypad keypad() const { return expanded_ ? Keypad::Expanded : Keypad::Collapsed; }
  std::string caption() const;
  int callModeIcon() const { return callModeIcon_; }
  int helpButtonIcon() const { return helpButtonIcon_; }
  const EntryField& entry() const { return entry_; }
  bool keyPressed(int digit) const { return pressed_.at(static_cast<std::size_t>(digit)); }
  KeypadControl focused() const { return focus_; }
  const std::string& helpCaption() const { return helpCaption_; }
  bool dialEnabled() const { return ctx_.MDialEnabled; }
  bool menuEnabled(MenuItem item) const;
  // Whole-window height in twips.
  int windowHeight() const;
  const std::string& dialNum() const { return ctx_.dial.DialNum; }
  bool closed() const { return closed_; }

  // Repaint from the model.
  void onChanged(std::function<void()> f) { changed_ = std::move(f); }

 private:
  void expand();
  void collapse();
  void toggleKeypad() { expanded_ ? collapse() : expand(); }
  void dial();
  void dialCaptured(int captureIndicator);
  void refreshHelpCaption();
  void showHelp();
  void setHelpButtonIcon(int icon);
  int hilightIcon() const;
  void changed();
  static void run(const std::function<void()>& hook);

  CallContext& ctx_;
  SettingsStore& store_;
  WindowCommands& commands_;
  KeypadServices services_;
  ScreenTwips screen_;
  PlacedWindow* window_ = nullptr;

  bool expanded_ = false;
  int callModeIcon_ = kIconCallAsIs;
  int helpButtonIcon_ = kIconCopySelection;
  EntryField entry_;
  std::array<bool, 10> pressed_{};
  KeypadControl focus_ = KeypadControl::None;
  std::string helpCaption_ = kHelpCaptionMain;
  bool capturing_ = false;
  bool closing_ = false;
  bool closed_ = false;
  std::function<void()> changed_;
};

}  // namespace pivdor
