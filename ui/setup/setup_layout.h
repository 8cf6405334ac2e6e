#pragma once
// Where each control of the settings panel sits, in twips: groups relative
// to the window, controls relative to their group. A width or height of 0
// is as wide or as high as the control wants.
#include <string>
#include <vector>

#include "core/screen.h"
#include "ui/setup/setup_fields.h"

namespace pivdor {

// The window's outer width as created, less the two dialog frames of the
// system it was designed on, is the client width. The designed outer height
// would cut off the last group and the Help button, so the client area is
// that high instead.
inline constexpr int kSetupWidth = 7050;
inline constexpr int kDesignedDialogFrame = 60;  // 4 pixels
inline constexpr int kSetupClientWidth = kSetupWidth - 2 * kDesignedDialogFrame;
inline constexpr int kSetupClientHeight = 5670;

struct GroupLayout {
  SetupGroup group;  // None for "Modem settings", whose caption never turns red
  const char* caption;
  TwipRect box;
};

struct TextFont {
  const char* family = nullptr;  // nullptr: the platform's default
  double points = 0;
  bool red = false;
};

struct ControlLayout {
  SetupField field;
  int group;  // index into SetupGroups()
  TwipRect box;
  const char* caption = "";  // check boxes, option buttons, buttons
  TextFont font;
  // What a screen reader says for a list or text box (its label stands
  // apart from it); a captioned control says its caption.
  const char* spoken = nullptr;
};

struct LabelLayout {
  const char* name;  // Label8 n / Label10 n
  const char* text;
  int group;
  int left;
  int top;
  bool grey = false;
  int list = -1;  // the list whose label this is
};

const std::vector<GroupLayout>& SetupGroups();
const std::vector<ControlLayout>& SetupControls();
const std::vector<LabelLayout>& SetupLabels();

// The asterisk cover over the card box (Label3).
inline constexpr const char* kCardCover = "*******************************";
inline constexpr int kCardGroup = 5;
inline constexpr TwipRect kCardCoverBox{2160, 540, 3495, 285};

}  // namespace pivdor
