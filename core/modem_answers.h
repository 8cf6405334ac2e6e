#pragma once
// The modem's answers that end a dial, recognised in the bytes it sends.
// The output is kept from one receive event to the next (ResponseBuffer), so
// that an answer split across events is still found; echo, "OK", "RING",
// "CONNECT" and the like are only kept.
//
// Order of the matches: BUSY, then NO CARRIER, then NO DIALTONE, each
// looked for anywhere in what is kept; the first of the three found decides,
// wherever it stands. So output holding both a lost carrier and a busy
// signal is busy. A text is an answer once its last letter has arrived: no
// line end is waited for. Letters are compared as sent (modems answer in
// capitals).
#include <cstddef>
#include <string>
#include <string_view>

namespace pivdor {

enum class ModemAnswer { Incomplete, Busy, NoCarrier, NoDialtone };

// The longest of the three texts ("NO DIALTONE").
inline constexpr std::size_t kLongestModemAnswer = 11;

// The answer in `output`, whose first `searched` bytes were looked at before
// and held none: an answer can then only end in the bytes after them, and
// only those and the kLongestModemAnswer - 1 before them are searched.
ModemAnswer FindModemAnswer(std::string_view output, std::size_t searched = 0);

// ResponseBuffer keeps at most this much unmatched output: enough for any
// answer split across receive events, bounded over a long call.
inline constexpr std::size_t kResponseBufferLimit = 4096;

class ResponseBuffer {
 public:
  // Appends what arrived. An answer it completes empties the buffer; without
  // one, the buffer is cut back to its newest half once past its limit.
  ModemAnswer take(std::string_view bytes);
  void clear() { text_.clear(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace pivdor
