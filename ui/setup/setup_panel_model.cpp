#include "ui/setup/setup_panel_model.h"

#include <algorithm>

#include "core/card_code.h"
#include "core/key_codes.h"
#include "core/leading_number.h"
#include "core/text_codec.h"
#include "ui/common/field_text.h"
#include "ui/setup/setup_lists.h"

namespace pivdor {
namespace {

// The carrier box selects at most this much of its text on the focus.
constexpr int kCarrierSelection = 20;

}  // namespace

bool IsCardNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

SetupPanelModel::SetupPanelModel(PanelStore& store, WindowCommands& commands,
                                 SetupServices services)
    : store_(store), commands_(commands), services_(std::move(services)) {
  checkEnabled_.fill(true);
  // Only these are designed; the others are set when a box gets the focus.
  maxLength_ = {0, 0, 36, 36, 0, 0, 0, 0, 0, 0, 36, 36};
  for (int box = 0; box < kTextBoxCount; ++box) {
    caret_[box] = static_cast<int>(text(box).size());
  }
  dialEnabled_ = settings().CommPort != 0;
}

void SetupPanelModel::open() {
  open_ = true;
  focus(ListField(0));
  applyDependencyRules();
  notifyChanged();
}

void SetupPanelModel::hide() {
  open_ = false;
  notifyChanged();
  if (hidden_) hidden_();
}

void SetupPanelModel::focus(SetupField field) {
  if (field == focus_) return;
  const SetupField previous = focus_;
  focus_ = field;
  focusLost(previous);
  focusGained(field);
  notifyChanged();
}

void SetupPanelModel::focusGained(SetupField field) {
  if (field.kind != FieldKind::Text) return;
  const int box = field.index;
  if (box == kRedialBox || box == kFlashBox) maxLength_[box] = 3;
  maxLength_[kPauseBox] = 2;
  maxLength_[kCardBox] = 20;
  const int length = static_cast<int>(text(box).size());
  selection_[box] = {0, box == kCarrierBox ? std::min(length, kCarrierSelection) : length};
  caret_[box] = selection_[box].length;
}

void SetupPanelModel::focusLost(SetupField field) {
  if (field.kind != FieldKind::Text) return;
  const int box = field.index;
  selection_[box] = {};
  setText(box, UpperCase1252(text(box)));
  if (box == kCardBox) {
    if (LeadingNumber(text(kCardBox)) == 0) setText(kPauseBox, "");
    if (text(kCardBox).size() < kMinCardLength) setText(kCardBox, "");
  }
  if (box == kPauseBox && LeadingNumber(text(kPauseBox)) > kMaxCardPause) {
    setText(kPauseBox, std::to_string(kMaxCardPause));
  }
  if (box == kRedialBox || box == kFlashBox || box == kOutsideLineBox || box == kCardBox) {
    applyDependencyRules();
  }
}

void SetupPanelModel::editText(int box, const std::string& edited, int caret) {
  int newCaret = caret;
  std::string limited = LimitEdit(text(box), edited, maxLength_.at(box), newCaret);
  // A plain deletion or an edit that passed unchanged keeps the view's caret.
  caret_[box] =
      limited == edited ? std::clamp(caret, 0, static_cast<int>(limited.size())) : newCaret;
  selection_[box] = {};
  setText(box, std::move(limited));
  notifyChanged();
}

void SetupPanelModel::setChecked(int box, bool checked) {
  if (!checkEnabled_.at(box)) return;
  store_.set(CheckSetting(box), checked);
  notifyChanged();
}

void SetupPanelModel::chooseLocalOption(int index) {
  if (index < 0 || index >= kLocalOptionCount) return;
  store_.set(&Settings::LocalOption, index);
  notifyChanged();
}

void SetupPanelModel::chooseItem(int list, int index) {
  if (list < 0 || list >= kListCount) return;
  if (index < 0 || index >= static_cast<int>(ListItems(list).size())) return;
  store_.set(ListSetting(list), index);
  notifyChanged();
}

void SetupPanelModel::press(PanelButton button) {
  focus(ButtonField(button));
  switch (button) {
    case PanelButton::Ok:
      pressOk();
      break;
    case PanelButton::Cancel:
      pressCancel();
      break;
    case PanelButton::Help:
      commands_.showHelpTopic(kSetupHelpKeyword);
      break;
  }
}

KeyUse SetupPanelModel::key(int keyCode) {
  switch (keyCode) {
    case kKeyEnter:
      press(PanelButton::Ok);
      return KeyUse::Consumed;
    case kKeyF6:
      press(PanelButton::Cancel);
      return KeyUse::Consumed;
    case kKeyF1:
      press(PanelButton::Help);
      return KeyUse::Consumed;
    default:
      break;
  }
  return KeyUse::PassedOn;
}

// A pending port error is not checked here: the dial request reports its port
// failure when it happens, and opening the panel would clear it anyway.
void SetupPanelModel::pressOk() {
  if (settings().CommPort == kNoChoice) {
    if (services_.showMessage) services_.showMessage(kNoPortText, kNoPortStyle, kNoPortTitle);
    return;
  }
  if (!settings().CardNumber.empty()) store_.edit([](Settings& s) { EncodeCardNumber(s); });
  // Not saved: the panel stays open, so that the user can try again or
  // cancel.
  if (!store_.SaveSettings()) return;
  hide();
}

void SetupPanelModel::pressCancel() {
  hide();
  // The file keeps the tone options before Pulse Dial: read one by one under
  // the rules, they would meet the Pulse Dial just clicked and be unchecked
  // for good. The rules follow once every field is back.
  reloading_ = true;
  store_.LoadSettings();
  // With no card stored there is nothing to decode, and the decode leaves
  // the plain number as it was: a number typed since would stay in force
  // behind the asterisks, be dialled, and be saved by the next OK.
  if (settings().CreditCardNumber.empty()) setText(kCardBox, "");
  reloading_ = false;
  applyDependencyRules();
  notifyChanged();
}

void SetupPanelModel::eraseCard() {
  if (!settings().CardNumber.empty() && services_.showMessage &&
      services_.showMessage(kEraseCardText, kEraseCardStyle, kEraseCardTitle) == Answer::Cancel) {
    return;
  }
  store_.edit([](Settings& s) {
    s.CardNumber.clear();
    s.CreditCardNumber.clear();
  });
  cardBoxVisible_ = true;
  focus(TextField(kCardBox));
  notifyChanged();
}

void SetupPanelModel::fieldChanged(SetupField field) {
  switch (field.kind) {
    case FieldKind::Check:
      checkBoxChanged(field.index);
      break;
    case FieldKind::Text:
      textChanged(field.index);
      break;
    case FieldKind::List:
      listChanged();
      break;
    case FieldKind::Option:
      store_.writeValue(kPivdorSection, SettingName(SettingKey::LocalOption),
                        " " + std::to_string(settings().LocalOption));
      break;
    default:
      break;
  }
}

void SetupPanelModel::checkBoxChanged(int box) {
  if (box <= kVolLowCheck) {
    writeRegister(kSpeakerOffRegister);
    writeRegister(kSpeedDialRegister);
    writeRegister(kVolLowRegister);
  }
  writeRegister(kPulseDialRegister);
  if (!reloading_) applyDependencyRules();
}

void SetupPanelModel::writeRegister(const RegisterString& reg) {
  store_.writeValue(kModemSection, reg.key, RegisterCommand(reg, settings()));
}

void SetupPanelModel::textChanged(int box) {
  int& caret = caret_[box];
  caret = std::clamp(caret, 0, static_cast<int>(text(box).size()));
  if (box == kInitStringBox && text(box) == " ") {
    setText(box, "");
  } else if (box == kCardBox) {
    // Backspace, then End, while the text is no number; an empty text, or a
    // caret at the start, leaves nothing to take away.
    std::string card = text(box);
    while (!card.empty() && !IsCardNumber(card) && caret > 0) {
      card.erase(static_cast<std::size_t>(caret - 1), 1);
      caret = static_cast<int>(card.size());
    }
    setText(box, std::move(card));
  }
}

void SetupPanelModel::listChanged() { setDialEnabled(settings().CommPort != 0); }

void SetupPanelModel::setDialEnabled(bool enabled) {
  if (enabled == dialEnabled_) return;
  dialEnabled_ = enabled;
  // Copied: an observer may remove itself.
  const auto observers = dialObservers_;
  for (const auto& [id, observer] : observers) observer(enabled);
}

SetupPanelModel::ObserverId SetupPanelModel::onDialEnabledChanged(std::function<void(bool)> f) {
  const ObserverId id = nextObserver_++;
  dialObservers_[id] = std::move(f);
  return id;
}

void SetupPanelModel::removeObserver(ObserverId id) { dialObservers_.erase(id); }

void SetupPanelModel::uncheck(int box) { store_.set(CheckSetting(box), false); }

void SetupPanelModel::setText(int box, std::string value) {
  if (caret_[box] > static_cast<int>(value.size())) caret_[box] = static_cast<int>(value.size());
  store_.set(TextSetting(box), std::move(value));
}

void SetupPanelModel::notifyChanged() {
  if (changed_) changed_();
}

}  // namespace pivdor
