#pragma once
// Where the number being dialled came from: it chooses the recipient shown
// at dial time and where the focus returns once the call is logged. Inside
// the program it is this enum; the two-letter tag ("cur") exists only where
// a text is read or written, through the two functions below.
#include <string_view>

namespace pivdor {

enum class NumberSource {
  None,       // no dial yet, or a tag that names no window
  Keypad,     // "ma"
  Capture,    // "oa": captured from another program
  Stored,     // "st": the stored redial number
  MemoryPad,  // "mp"
  LogViewer,  // "tl"
};

// Any text that is not one of the five tags, exactly, is None.
NumberSource ParseNumberSource(std::string_view tag);
// None writes as the empty text.
std::string_view NumberSourceTag(NumberSource source);

}  // namespace pivdor
