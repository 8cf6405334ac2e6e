/*
 * Links a control to the Settings member behind it, to its caption group and to its place in the
 * tab order. The three member lookups go through SettingShownBy and so follow the rows of
 * kPanelControls, while GroupOf and TabOrder spell out indices by hand and must be changed along
 * with those rows.
 */
#include "ui/setup/setup_fields.h"

namespace pivdor {

int Settings::*ListSetting(int list) {
  // value() throws std::bad_optional_access for an index that has no row, such as list 5.
  return MemberOf<int>(SettingShownBy(ListField(list)).value());
}
std::string Settings::*TextSetting(int box) {
  return MemberOf<std::string>(SettingShownBy(TextField(box)).value());
}
bool Settings::*CheckSetting(int box) {
  return MemberOf<bool>(SettingShownBy(CheckField(box)).value());
}

SetupGroup GroupOf(SetupField field) {
  const int i = field.index;
  switch (field.kind) {
    case FieldKind::Check:
      if (i <= 6) return SetupGroup::DialerPreferences;
      if (i == 7 || i >= 11) return SetupGroup::TimerPreferences;
      if (i == 8 || i == 9) return SetupGroup::AccessCodes;
      return SetupGroup::CardCalling;  // 10
    case FieldKind::Text:
      if (i == 0 || i == 1) return SetupGroup::TimerPreferences;
      if (i >= 4 && i <= 6) return SetupGroup::AccessCodes;
      if (i >= 7 && i <= 9) return SetupGroup::CardCalling;
      // Boxes 2, 3, 10 and 11 end here.
      return SetupGroup::None;
    case FieldKind::Option:
      return SetupGroup::LocalExchange;
    default:
      return SetupGroup::None;
  }
}

const std::vector<SetupField>& TabOrder() {
  // The same sequence as the rows of SetupControls, not index order: check box 2 comes before 1,
  // and 6 before 5, because they stand in that order from top to bottom.
  static const std::vector<SetupField> order = {
      ListField(0),
      ListField(1),
      ListField(2),
      ListField(3),
      ListField(4),
      TextField(3),
      TextField(11),
      CheckField(0),
      CheckField(2),
      CheckField(1),
      CheckField(3),
      CheckField(4),
      CheckField(6),
      CheckField(5),
      TextField(2),
      TextField(10),
      OptionField(0),
      OptionField(1),
      OptionField(2),
      CheckField(11),
      TextField(0),
      CheckField(12),
      CheckField(13),
      TextField(1),
      CheckField(7),
      TextField(4),
      TextField(6),
      CheckField(8),
      TextField(5),
      CheckField(9),
      CheckField(10),
      TextField(7),
      TextField(8),
      TextField(9),
      ButtonField(PanelButton::Ok),
      ButtonField(PanelButton::Cancel),
      ButtonField(PanelButton::Help),
  };
  return order;
}

}  // namespace pivdor
