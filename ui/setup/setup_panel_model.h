#pragma once
// The settings panel without its widgets: which field has the focus, which
// boxes are enabled, the card box's cover, the lengths the text boxes take,
// and every rule that runs when the user (or the settings store) changes a
// field. The values themselves are the Settings record's, held by the store;
// this class keeps no copy of them.
//
// It does not draw, place windows, make them topmost, or know the keypad
// window: the view does the first three, and the keypad window follows the
// dial command through onDialEnabledChanged.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/key_codes.h"
#include "core/message_box.h"
#include "core/window_commands.h"
#include "ui/setup/panel_store.h"
#include "ui/setup/setup_fields.h"

namespace pivdor {

inline constexpr const char* kSetupCaption = "Pivdor Pro Set Up";
inline constexpr const char* kSetupHelpKeyword = "setup help";
inline constexpr const char* kNoPortText = "Please Select a Comm Port";
inline constexpr const char* kNoPortTitle = "No Comm Port...";
inline constexpr int kNoPortStyle = kStyleInfoOk;
inline constexpr const char* kEraseCardText = "This Operation Will Erase Current Card Number";
inline constexpr const char* kEraseCardTitle = "WARNING";
inline constexpr int kEraseCardStyle = kStyleExclamationOkCancel;

// The longest pause the card part takes, in seconds.
inline constexpr int kMaxCardPause = 14;
// Card numbers shorter than this are not kept.
inline constexpr std::size_t kMinCardLength = 7;

struct SetupServices {
  // The program's standard message box: a beep, then the box.
  std::function<Answer(const std::string& text, int style, const std::string& title)> showMessage;
};

enum class KeyUse { Consumed, PassedOn };

struct TextSelection {
  int start = 0;
  int length = 0;
  bool operator==(const TextSelection&) const = default;
};

class SetupPanelModel {
 public:
  // Help is a window command.
  SetupPanelModel(PanelStore& store, WindowCommands& commands, SetupServices services);
  SetupPanelModel(const SetupPanelModel&) = delete;
  SetupPanelModel& operator=(const SetupPanelModel&) = delete;

  const Settings& settings() const { return store_.settings(); }

  // --- Showing and hiding
  // Shows the panel and activates it: the port list gets the focus and the
  // dependency rules run.
  void open();
  bool isOpen() const { return open_; }

  // --- What the user does
  // Moves the focus; the previous field's focus-loss rules run first.
  void focus(SetupField field);
  SetupField focused() const { return focus_; }
  // The text a box holds after the user typed or pasted into it, with the
  // caret where the edit left it. Length limits hold, control characters are
  // dropped, then the box's change rules run.
  void editText(int box, const std::string& edited, int caret);
  void setChecked(int box, bool checked);
  void chooseLocalOption(int index);
  void chooseItem(int list, int index);
  // A click on a button, or its key: the focus moves to the button first.
  void press(PanelButton button);
  // A key (core/key_codes.h) before the focused control: Enter is OK, F6
  // Cancel, F1 Help; any other is passed on.
  KeyUse key(int keyCode);
  // A double click on the asterisks that cover a stored card number.
  void eraseCard();

  // --- Rules (run by the handlers; public so that tests drive them directly)
  void applyDependencyRules();

  // --- The store reports each real change of a field here.
  void fieldChanged(SetupField field);

  // --- What the view shows
  bool enabled(int checkBox) const { return checkEnabled_.at(checkBox); }
  // False while a stored number hides behind the asterisks.
  bool cardBoxVisible() const { return cardBoxVisible_; }
  // 0: no limit.
  int maxLength(int box) const { return maxLength_.at(box); }
  TextSelection selection(int box) const { return selection_.at(box); }
  int caret(int box) const { return caret_.at(box); }
  SetupGroup highlightedGroup() const { return GroupOf(focus_); }
  // The list whose label shows white on black; -1 for none.
  int highlightedListLabel() const { return focus_.kind == FieldKind::List ? focus_.index : -1; }

  // --- The keypad window's dial button and Dial menu item
  bool dialEnabled() const { return dialEnabled_; }
  using ObserverId = std::uint64_t;
  ObserverId onDialEnabledChanged(std::function<void(bool)> f);
  void removeObserver(ObserverId id);

  // Repaint from the model (any change); hide (OK or Cancel).
  void onChanged(std::function<void()> f) { changed_ = std::move(f); }
  void onHidden(std::function<void()> f) { hidden_ = std::move(f); }

 private:
  void focusGained(SetupField field);
  void focusLost(SetupField field);
  void pressOk();
  void pressCancel();
  void hide();
  void checkBoxChanged(int box);
  void textChanged(int box);
  void listChanged();
  void writeRegister(const RegisterString& reg);
  void uncheck(int box);
  void setText(int box, std::string value);
  const std::string& text(int box) const { return settings().*TextSetting(box); }
  bool checked(int box) const { return settings().*CheckSetting(box); }
  void setDialEnabled(bool enabled);
  void notifyChanged();

  PanelStore& store_;
  WindowCommands& commands_;
  SetupServices services_;
  bool open_ = false;
  bool reloading_ = false;  // Cancel reads the file back
  SetupField focus_;
  std::array<bool, kCheckBoxCount> checkEnabled_;
  bool cardBoxVisible_ = true;
  std::array<int, kTextBoxCount> maxLength_;
  std::array<TextSelection, kTextBoxCount> selection_{};
  std::array<int, kTextBoxCount> caret_{};
  bool dialEnabled_ = true;
  std::map<ObserverId, std::function<void(bool)>> dialObservers_;
  ObserverId nextObserver_ = 1;
  std::function<void()> changed_;
  std::function<void()> hidden_;
};

// Digits only; an empty text is not a number.
bool IsCardNumber(std::string_view text);

}  // namespace pivdor
