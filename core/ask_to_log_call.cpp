/*
 * Asks whether to log a finished call, after stopping its timing and having the timer bar
 * repainted.
 */
#include "core/ask_to_log_call.h"

#include "core/show_message.h"

namespace pivdor {

std::optional<Answer> AskToLogCall(const UnloggedCallQuestion& on, int style,
                                   const std::string& title) {
  if (!on.settings.Notify || !on.ctx.bar.unrecorded()) return std::nullopt;
  // Must follow the unrecorded() test, which counts the timing icon as an unlogged call.
  on.ctx.bar.ConnectIcon = kIconIdle;
  on.timer.stop();
  on.windows.timerBarChanged();
  return ShowMessage(on.boxes,
                     "Last phone call was not recorded in log.\rDo you want to make a log "
                     "entry for this call?",
                     style, title);
}

}  // namespace pivdor
