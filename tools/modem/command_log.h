#pragma once
// Cuts the byte stream from the terminal into the lines it sent, the way the
// modem reads them (a line ends at CR; an LF right after the CR belongs to
// that line end), and hands each one on without its CR, escaped as
// EscapeBytes does (a backslash doubled, so "\x41" in a log was one byte and
// "\\x41" four). It records every byte whatever state the modem is in, so a
// log shows exactly what was sent, "+++" and data included.
#include <functional>
#include <string>
#include <string_view>

namespace pivdor::modem {

class CommandLog {
 public:
  using Sink = std::function<void(std::string_view escaped_line)>;

  explicit CommandLog(Sink sink);

  void feed(std::string_view bytes);
  // Hands on a line that has not ended yet (at exit), so no byte goes unlogged.
  void flush();

 private:
  // A terminal that never sends CR must not grow the buffer without bound.
  static constexpr std::size_t kMaxLine = 4096;

  Sink sink_;
  std::string line_;
  bool after_cr_ = false;
};

}  // namespace pivdor::modem
