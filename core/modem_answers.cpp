/*
 * Finds the answers that end a dial in output that arrives in pieces. ResponseBuffer appends each
 * piece and has only the new bytes and a short overlap searched, then empties or trims what it
 * keeps.
 */
#include "core/modem_answers.h"

#include <algorithm>
#include <utility>

namespace pivdor {
namespace {

constexpr std::pair<std::string_view, ModemAnswer> kAnswers[] = {
    {"BUSY", ModemAnswer::Busy},
    {"NO CARRIER", ModemAnswer::NoCarrier},
    {"NO DIALTONE", ModemAnswer::NoDialtone},
};

static_assert(std::max({kAnswers[0].first.size(), kAnswers[1].first.size(),
                        kAnswers[2].first.size()}) == kLongestModemAnswer);

}  // namespace

ModemAnswer FindModemAnswer(std::string_view output, std::size_t searched) {
  searched = std::min(searched, output.size());
  // An answer of 11 letters ending in the new bytes starts at most 10 before them: with 100
  // searched, the search begins at 90.
  const std::size_t from = searched - std::min(searched, kLongestModemAnswer - 1);
  for (const auto& [text, answer] : kAnswers) {
    if (output.find(text, from) != std::string_view::npos) return answer;
  }
  return ModemAnswer::Incomplete;
}

ModemAnswer ResponseBuffer::take(std::string_view bytes) {
  // Taken before appending, as it marks where the new bytes start.
  const std::size_t searched = text_.size();
  text_ += bytes;
  const ModemAnswer answer = FindModemAnswer(text_, searched);
  if (answer != ModemAnswer::Incomplete) {
    text_.clear();
  } else if (text_.size() > kResponseBufferLimit) {
    // 5000 bytes are cut to the last 2048, still far more than a split answer needs.
    text_.erase(0, text_.size() - kResponseBufferLimit / 2);
  }
  return answer;
}

}  // namespace pivdor
