/*
 * Cuts a byte stream into lines and passes them escaped to the sink; line_ and after_cr_ carry an
 * unfinished line and a just-seen CR from one feed() to the next.
 */
#include "tools/modem/command_log.h"

#include <utility>

#include "core/byte_escape.h"

namespace pivdor::modem {

CommandLog::CommandLog(Sink sink) : sink_(std::move(sink)) {}

void CommandLog::feed(std::string_view bytes) {
  for (char c : bytes) {
    const bool follows_cr = std::exchange(after_cr_, false);
    if (c == '\n' && follows_cr) continue;
    if (c == '\r') {
      sink_(EscapeBytes(line_));
      line_.clear();
      after_cr_ = true;
      continue;
    }
    line_ += c;
    if (line_.size() >= kMaxLine) flush();
  }
}

void CommandLog::flush() {
  if (line_.empty()) return;
  sink_(EscapeBytes(line_));
  line_.clear();
}

}  // namespace pivdor::modem
