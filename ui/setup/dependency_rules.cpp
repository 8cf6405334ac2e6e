// The panel's dependency rules: which boxes may be checked given the others,
// and the values that must not stay empty or alone. Unchecking a box runs its
// own handler, which applies these rules again from the start; the order of
// the rules makes that converge (rule 4 has the last word on boxes 0-2).
#include "core/leading_number.h"
#include "core/text_codec.h"
#include "ui/common/field_text.h"
#include "ui/setup/setup_panel_model.h"

namespace pivdor {

void SetupPanelModel::applyDependencyRules() {
  // 1. The busy redial waits at least a second.
  if (LeadingNumber(text(kRedialBox)) < 1) setText(kRedialBox, "1");

  // 2. A stored number hides behind the asterisks; an empty one has no stored form.
  cardBoxVisible_ = false;
  if (text(kCardBox).empty()) {
    store_.set(&Settings::CreditCardNumber, std::string());
    cardBoxVisible_ = true;
  }

  // 3. Vol Low means nothing with the speaker off.
  if (!checked(kSpeakerOffCheck)) {
    checkEnabled_[kVolLowCheck] = true;
  } else {
    uncheck(kVolLowCheck);
    checkEnabled_[kVolLowCheck] = false;
  }

  // 4. Pulse dialling takes none of the three tone-modem options.
  checkEnabled_[kSpeakerOffCheck] = true;
  checkEnabled_[kSpeedDialCheck] = true;
  if (checked(kPulseDialCheck)) {
    for (int box : {kSpeakerOffCheck, kSpeedDialCheck, kVolLowCheck}) {
      uncheck(box);
      checkEnabled_[box] = false;
    }
  }

  // 5-7, 9: a box that only means something with another setting.
  const auto dependsOn = [this](int box, bool condition) {
    checkEnabled_[box] = condition;
    if (!condition) uncheck(box);
  };
  dependsOn(kOtherTmCheck, checked(kTopMostCheck));
  dependsOn(kFlashBeepCheck, !text(kFlashBox).empty() && text(kFlashBox) != "0");
  dependsOn(kOutsidePauseCheck, !text(kOutsideLineBox).empty());

  // 8. No pause without a card number.
  if (text(kCardBox).empty()) setText(kPauseBox, "");

  dependsOn(kAutoTimerCheck, checked(kAutoConnectCheck));
}

}  // namespace pivdor
