#pragma once
// Where the log viewer's parts sit, in twips as designed, and how they
// follow the window's size. Sizes of the whole window are outer sizes of the
// system it was designed on; the view takes that system's frame off.
#include <array>

#include "core/screen.h"

namespace pivdor {

// The designed client area, and the smallest whole window.
inline constexpr int kLogClientWidth = 9600;
inline constexpr int kLogClientHeight = 3135;
inline constexpr int kLogMinWidth = 3255;
inline constexpr int kLogMinHeight = 1800;

// A sizable window there: a 4-pixel border on each side, a 20-pixel caption
// and a 19-pixel menu bar, at 15 twips a pixel.
inline constexpr int kLogFrameWidth = 120;
inline constexpr int kLogFrameHeight = 705;

inline constexpr int kHeadingHeight = 345;    // Panel3D1, docked to the top
inline constexpr int kStatusBarHeight = 390;  // Panel3D3 and EditPanel, docked to the bottom
inline constexpr int kStatusFieldTop = 60;
inline constexpr int kStatusFieldHeight = 285;
inline constexpr int kNumberFieldLeft = 90;
inline constexpr int kNumberFieldWidth = 1455;
inline constexpr int kRecipientFieldGap = 40;

struct EditFieldPlace {
  int left;
  int width;
};
inline constexpr std::array<EditFieldPlace, 5> kEditFieldPlaces = {
    {{90, 1515}, {1590, 1185}, {2760, 855}, {3600, 1515}, {5070, 3435}}};
inline constexpr TwipRect kEditOkRect{8490, kStatusFieldTop, 435, kStatusFieldHeight};
inline constexpr TwipRect kEditCancelRect{8916, kStatusFieldTop, 615, kStatusFieldHeight};

// The parts that follow the whole window's size; list and status bar in the
// client area, the two fields in the status bar.
struct LogViewerGeometry {
  TwipRect list;
  TwipRect statusBar;
  TwipRect numberField;
  TwipRect recipientField;
};

LogViewerGeometry LogViewerLayout(int width, int height);

}  // namespace pivdor
