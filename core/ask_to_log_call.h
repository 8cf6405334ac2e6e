#pragma once
// The question about a call that was timed but not logged. A dial request
// asks it ("Dialing..."), so do C ("Close Timer...") and the program closing
// ("Exit Pivdor..."); what an answer leads to is each caller's.
#include <optional>
#include <string>

#include "core/call_context.h"
#include "core/call_timer.h"
#include "core/message_box.h"
#include "core/settings.h"

namespace pivdor {

struct UnloggedCallQuestion {
  CallContext& ctx;
  const Settings& settings;
  CallTimer& timer;
  MessageBoxes& boxes;
  CallWindows& windows;
};

// Not asked (nullopt) with Notify off or nothing unrecorded on the bar.
// Asking stops the timing first: the question is about a call that ended.
std::optional<Answer> AskToLogCall(const UnloggedCallQuestion& on, int style,
                                   const std::string& title);

}  // namespace pivdor
