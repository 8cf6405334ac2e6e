#pragma once
// How the panel reads and cleans the texts of its boxes.
#include <string>
#include <string_view>

namespace pivdor {

// The text without control characters, which no box holds and no line of
// the settings file may carry.
std::string WithoutControls(std::string_view text);

// `before` edited into `after`: the inserted part cleaned and cut so that the
// result holds at most `maxLength` characters (0: no limit), as a box that
// refuses typing when full and cuts a paste to fit. `caret` is set to the end
// of what was inserted.
std::string LimitEdit(std::string_view before, std::string_view after, int maxLength, int& caret);

}  // namespace pivdor
