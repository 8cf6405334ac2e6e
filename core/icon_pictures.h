#pragma once
// The eleven pictures of the shared icon set, by the number a button stores
// (the keypad window's capture-mode and call-mode buttons, the timer bar's
// T, P, L and C). The set draws them (ui/common/icon_set_view); which one a
// button shows is decided by its model.

namespace pivdor {

inline constexpr int kIconCopySelection = 0;    // capture: copy the highlighted text
inline constexpr int kIconSelectLine = 1;       // capture: highlight the whole line, then copy
inline constexpr int kIconClose = 2;            // keypad open / timer bar C
inline constexpr int kIconCallAsIs = 3;         // call mode: as is or long distance
inline constexpr int kIconCallLocal = 4;        // call mode: local exchange options
inline constexpr int kIconCallCard = 5;         // call mode: calling card
inline constexpr int kIconLog = 6;              // timer bar L: log the call
inline constexpr int kIconTiming = 7;           // timer bar T: the call is being timed
inline constexpr int kIconIdle = 8;             // timer bar T: not timing
inline constexpr int kIconPasteLine = 9;        // timer bar P: paste the caret's line
inline constexpr int kIconPasteSelection = 10;  // timer bar P: paste the selection
inline constexpr int kIconCount = 11;

}  // namespace pivdor
