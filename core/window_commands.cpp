/*
 * Passes the keyword and the held Help on to ShowHelpTopic.
 */
#include "core/window_commands.h"

#include "core/window_routines.h"

namespace pivdor {

void WindowCommands::showHelpTopic(const std::string& keyword) { ShowHelpTopic(help_, keyword); }

}  // namespace pivdor
