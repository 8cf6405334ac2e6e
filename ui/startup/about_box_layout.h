#pragma once
// Where the about box's controls sit, in twips from the client area's
// top-left corner, and how big the box is.
#include <array>

#include "core/version.h"

namespace pivdor {

// The box's outer size as created, on the system it was designed on: a
// 4-pixel dialog frame all round and a 20-pixel caption at 15 twips a pixel.
// Our client area is that less the frame and caption; the window manager
// adds its own.
inline constexpr int kAboutWidth = 5970;
inline constexpr int kAboutHeight = 4275;
inline constexpr int kAboutDialogFrame = 60;
inline constexpr int kAboutCaption = 300;
inline constexpr int kAboutClientWidth = kAboutWidth - 2 * kAboutDialogFrame;
inline constexpr int kAboutClientHeight = kAboutHeight - kAboutCaption - 2 * kAboutDialogFrame;

inline constexpr int kAboutLabelHeight = 195;

struct AboutControl {
  const char* name;  // the control's designed name, element index after "_"
  int left;
  int top;
  int width;   // 0: as wide as its text
  int height;  // 0: a label's height
  const char* text;
};

inline constexpr AboutControl kAboutImage{"Image1", 300, 150, 525, 810, ""};
inline constexpr AboutControl kAboutOk{"Command1", 4710, 90, 1005, 345, "&OK"};
inline constexpr AboutControl kAboutModus{"lblModus", 1230, 2940, 4695, 0, "lblModus"};
inline constexpr AboutControl kAboutMemory{"lblKB", 3180, 3180, 0, 0, "lblKB"};
inline constexpr AboutControl kAboutResources{"lblRes", 3180, 3450, 0, 0, "lblRes"};

// The labels whose text never changes.
inline constexpr std::array<AboutControl, 5> kAboutFixedLabels{{
    {"Label2_2", 1230, 150, 2190, 0, kAboutName},
    {"Label5_0", 1230, 390, 2580, 0, kAboutVersion},
    {"Label2_1", 1230, 2370, 4050, 0, "Please see the Help File for Technical Support."},
    {"Label3", 1230, 3180, 0, 0, "Memory:"},
    {"Label4", 1230, 3450, 0, 0, "System Resources:"},
}};

struct AboutLine {
  const char* name;
  int left;
  int right;
  int top;
};

inline constexpr std::array<AboutLine, 2> kAboutLines{{
    {"Line1_0", 1230, 5670, 2130},
    {"Line1_1", 1230, 5670, 2850},
}};

}  // namespace pivdor
