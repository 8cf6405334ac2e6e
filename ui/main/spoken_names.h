#pragma once
// What a screen reader says for the keypad window's controls whose face is a
// picture or a caption laid out for the eye: the keys ("ABC 2" is "2 ABC"),
// the capture-mode button and the call-mode button, named for the state
// their pictures show.
#include <string>
#include <string_view>

namespace pivdor {

// The digit first, then its letters without the caption's spacing.
std::string KeypadKeyName(std::string_view caption);

// The capture-mode button by its picture (copy the selection, select the
// line, close the keypad); a general name for any other picture.
std::string_view CaptureButtonName(int picture);

// The call-mode button by its picture (as is, local, calling card).
std::string_view CallModeButtonName(int picture);

}  // namespace pivdor
