/*
 * Joins arriving bytes into lines and decodes each one, keeping an unfinished line for the next
 * call.
 */
#include "core/hand_over_lines.h"

#include <optional>

namespace pivdor {

std::vector<HandOver> HandOverLines::feed(std::string_view bytes) {
  std::vector<HandOver> requests;
  while (!broken_ && !bytes.empty()) {
    const auto end = bytes.find('\n');
    const std::string_view part = bytes.substr(0, end);
    // Checked before appending, so pending_ stays within the limit; a '\r' counts, the '\n' does
    // not.
    if (pending_.size() + part.size() > kMaxHandOverLine) {
      broken_ = true;
      break;
    }
    pending_ += part;
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
    const std::optional<HandOver> request = DecodeHandOver(pending_);
    pending_.clear();
    if (!request) {
      broken_ = true;
      break;
    }
    requests.push_back(*request);
  }
  if (broken_) pending_.clear();
  return requests;
}

}  // namespace pivdor
