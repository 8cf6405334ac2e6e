#include "core/post_dial_wait.h"

namespace pivdor {

Millis PostDialWait(const std::string&) { return kPostDialWait; }

}  // namespace pivdor
