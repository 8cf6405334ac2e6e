#pragma once
// How long a dial request waits after its dial command before Auto Connect
// hands the line to the user.
#include <string>

#include "core/event_loop.h"

namespace pivdor {

inline constexpr Millis kPostDialWait{8000};

Millis PostDialWait(const std::string& dialCommand);

}  // namespace pivdor
