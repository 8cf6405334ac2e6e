#pragma once
// Where the memory pad's controls sit, in twips of its client area as
// designed, and the window's heights.
#include "core/screen.h"

namespace pivdor {

inline constexpr int kPadClientWidth = 5070;
// The client height the pad opens with: the cells, without the edit row.
inline constexpr int kPadBuiltInClientHeight = 2865;

// Whole-window heights of the two modes; the taller ones on a screen taller
// than 9000 twips.
inline constexpr int kPadEditHeight = 4200;
inline constexpr int kPadEditHeightTall = 4250;
inline constexpr int kPadDialHeight = 3450;
inline constexpr int kPadDialHeightTall = 3550;
inline constexpr int kPadTallScreenTwips = 9000;
// The heights above are outer sizes of the system the pad was designed on
// (caption, menu bar and borders): its designed client area is this much less.
inline constexpr int kPadDesignedFrameHeight = kPadDialHeight - kPadBuiltInClientHeight;

// Cell i: column i / 10, row i % 10.
inline constexpr int kCellWidth = 1215;
inline constexpr int kCellHeight = 225;
inline constexpr int kCellLeft = 90;
inline constexpr int kCellColumnStep = 1230;
inline constexpr int kCellTop = 390;
inline constexpr int kCellRowStep = 240;
inline constexpr int kCellsPerColumn = 10;

constexpr TwipRect CellRect(int cell) {
  return TwipRect{kCellLeft + kCellColumnStep * (cell / kCellsPerColumn),
                  kCellTop + kCellRowStep * (cell % kCellsPerColumn), kCellWidth, kCellHeight};
}

inline constexpr TwipRect kStatusLineRect{90, 90, 4905, 255};      // Label4
inline constexpr TwipRect kNamePanelRect{90, 2910, 2385, 255};     // Panel3D1
inline constexpr TwipRect kNameFieldRect{570, 30, 1755, 195};      // MemName, in its panel
inline constexpr TwipRect kPhonePanelRect{2520, 2910, 2475, 255};  // Panel3D2
inline constexpr TwipRect kPhoneFieldRect{360, 30, 2025, 195};     // MemPhone, in its panel
inline constexpr TwipRect kStoreRect{108, 3216, 1125, 285};        // Command3D1
inline constexpr TwipRect kCloseRect{1950, 3210, 1125, 285};       // CanBut
inline constexpr TwipRect kClearRect{3870, 3210, 1125, 285};       // ClearBut

}  // namespace pivdor
