#pragma once
// Where the keypad window's controls sit, in twips as designed. Keypad
// controls are placed on the keypad panel, whose own place is relative to
// the window.
#include <array>
#include <string_view>

#include "core/call_mode.h"
#include "core/screen.h"

namespace pivdor {

inline constexpr int kMainClientWidth = 1500;

// Whole-window heights; the taller ones on a screen taller than this.
inline constexpr int kCollapsedHeight = 982;
inline constexpr int kExpandedHeight = 3650;
inline constexpr int kCollapsedHeightTall = 1045;
inline constexpr int kExpandedHeightTall = 3725;
inline constexpr int kTallScreenTwips = 9000;

// The heights above are outer sizes of the system the window was designed
// on: a 20-pixel caption, a 19-pixel menu bar and a 1-pixel bottom border at
// 15 twips a pixel. Our client area is the outer height less these; the
// window manager adds its own frame.
inline constexpr int kDesignedFrameHeight = 600;

inline constexpr TwipRect kDialButtonRect{0, 0, 600, 375};
inline constexpr TwipRect kHelpButtonRect{580, 0, 465, 375};
inline constexpr TwipRect kCallModeButRect{1030, 0, 465, 375};
inline constexpr TwipRect kTitlePanelRect{0, 90, 1500, 285};       // Panel3D3
inline constexpr TwipRect kKeypadPanelRect{-30, 390, 1545, 2370};  // Panel3D2
// On the keypad panel:
inline constexpr TwipRect kEntryFrameRect{60, 30, 1440, 300};  // Panel3D5
inline constexpr TwipRect kEntryRect{15, 30, 1380, 240};       // QuickEntry, in its frame
inline constexpr TwipRect kOperButRect{60, 1620, 960, 420};
inline constexpr TwipRect kBackButtonRect{60, 2040, 720, 300};
inline constexpr TwipRect kClrKeyRect{780, 2040, 720, 300};
// DialNum lies below the visible area: it is never shown.
inline constexpr TwipRect kDialNumRect{30, 4395, 1380, 210};

inline constexpr int kKeyWidth = 480;
inline constexpr int kKeyHeight = 420;

// padNum 0 to 9: place on the keypad panel and caption (its spacing included).
struct KeypadKey {
  int left;
  int top;
  std::string_view caption;
};

inline constexpr std::array<KeypadKey, 10> kKeypadKeys = {{
    {1020, 1620, "0"},
    {60, 360, "1"},
    {540, 360, "ABC 2"},
    {1020, 360, "DEF 3"},
    {60, 780, "GH I  4"},
    {540, 780, "JK L  5"},
    {1020, 780, "MNO 6"},
    {60, 1200, "PRS 7"},
    {540, 1200, "TUV 8"},
    {1020, 1200, "WXY 9"},
}};

inline constexpr std::string_view kOperatorCaption = "&Operator";
inline constexpr std::string_view kBackCaption = "&Back";
inline constexpr std::string_view kClearCaption = "C&lear";

// The whole window's height for the keypad state on a screen of this height.
int MainWindowHeight(Keypad keypad, ScreenTwips screen);

}  // namespace pivdor
