#include "tools/modem/hayes_modem.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace pivdor::modem {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kBackspace = '\b';
constexpr char kDelete = '\x7F';
// Longer lines are refused with ERROR, as a modem's command buffer would.
constexpr std::size_t kMaxLine = 255;
constexpr int kEscapeRegister = 2;
constexpr int kMaxEscapeChar = 127;  // S2 above 127 turns the escape off

// The position just after the first "AT" of the line, in either case.
std::optional<std::size_t> CommandStart(std::string_view line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[i])) == 'A' &&
        std::toupper(static_cast<unsigned char>(line[i + 1])) == 'T') {
      return i + 2;
    }
  }
  return std::nullopt;
}

std::string ThreeDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", value);
  return text;
}

}  // namespace

HayesModem::Profile::Profile() {
  // The factory values of the registers a Hayes modem documents.
  constexpr std::pair<int, int> kDefaults[] = {{2, 43},  {3, 13},  {4, 10}, {5, 8},
                                               {6, 2},   {7, 50},  {8, 2},  {9, 6},
                                               {10, 14}, {11, 95}, {12, 50}};
  for (auto [reg, value] : kDefaults) registers[reg] = value;
}

HayesModem::HayesModem(DialScript script) : script_(std::move(script)) {}

void HayesModem::receive(std::string_view bytes, Millis now) {
  for (char c : bytes) {
    // An answer due before this byte arrived goes out before the byte is seen,
    // so with no delay a dial is answered, not aborted, by what follows it.
    advance(now);
    take(c, now);
  }
  advance(now);
}

void HayesModem::advance(Millis now) {
  if (pending_ && pending_->due && *pending_->due <= now) finishDial();
}

std::optional<Millis> HayesModem::nextDeadline() const {
  if (!pending_) return std::nullopt;
  return pending_->due;
}

void HayesModem::dropDtr() {
  pending_.reset();
  hangUp();
  state_ = ModemState::kCommand;
  active_ = stored_;
  line_.clear();
  line_overflow_ = false;
  after_cr_ = false;
  escape_count_ = 0;
  output_.clear();
}

std::string HayesModem::takeOutput() { return std::exchange(output_, {}); }

void HayesModem::take(char c, Millis now) {
  const bool follows_cr = std::exchange(after_cr_, false);
  if (c == kLf && follows_cr) return;
  switch (state_) {
    case ModemState::kDialing:
      // A key pressed while dialling aborts the call; the key itself is lost.
      pending_.reset();
      state_ = ModemState::kCommand;
      answer(ResultCode::kNoCarrier);
      return;
    case ModemState::kOnline:
      watchEscape(c);
      return;
    case ModemState::kCommand:
      editLine(c, now);
      return;
  }
}

void HayesModem::editLine(char c, Millis now) {
  if (active_.echo) output_ += c;
  if (c == kCr) {
    after_cr_ = true;
    executeLine(now);
    line_.clear();
    line_overflow_ = false;
    return;
  }
  if (c == kBackspace || c == kDelete) {
    if (!line_.empty()) line_.pop_back();
    return;
  }
  if (static_cast<unsigned char>(c) < 0x20) return;  // other control characters are dropped
  if (line_.size() < kMaxLine) {
    line_ += c;
  } else {
    line_overflow_ = true;
  }
}

void HayesModem::watchEscape(char c) {
  const int escape = active_.registers[kEscapeRegister];
  if (escape > kMaxEscapeChar || static_cast<unsigned char>(c) != escape) {
    escape_count_ = 0;
    return;
  }
  if (++escape_count_ < 3) return;
  // Real modems also want a guard time around "+++"; the dialer sends
  // "+++ATH" in one write, so the three characters alone are the escape.
  escape_count_ = 0;
  state_ = ModemState::kCommand;
  line_.clear();
  answer(ResultCode::kOk);
}

void HayesModem::executeLine(Millis now) {
  // Anything before "AT" is noise on the line; a line without it gets no answer.
  const std::optional<std::size_t> start = CommandStart(line_);
  if (!start) return;
  const std::optional<std::vector<AtCommand>> commands =
      line_overflow_ ? std::nullopt : ParseAtCommands(std::string_view(line_).substr(*start));
  if (!commands) {
    answer(ResultCode::kError);
    return;
  }
  for (const AtCommand& command : *commands) {
    if (execute(command, now) == Flow::kAnswered) return;
  }
  answer(ResultCode::kOk);
}

HayesModem::Flow HayesModem::execute(const AtCommand& command, Millis now) {
  switch (command.kind) {
    case AtCommand::Kind::kSetRegister:
      active_.registers[command.reg] = command.value;
      break;
    case AtCommand::Kind::kQueryRegister:
      inform(ThreeDigits(active_.registers[command.reg]));
      break;
    case AtCommand::Kind::kDial:
      startDial(command.dial, now);
      return Flow::kAnswered;
    case AtCommand::Kind::kAction:
      return executeAction(command);
  }
  return Flow::kNext;
}

HayesModem::Flow HayesModem::executeAction(const AtCommand& command) {
  const std::string& name = command.name;
  const bool on = command.value == 1;
  if (name == "E") {
    active_.echo = on;
  } else if (name == "V") {
    active_.verbose = on;
  } else if (name == "Q") {
    active_.quiet = on;
  } else if (name == "X") {
    active_.x_level = command.value;
  } else if (name == "H") {
    if (!on) hangUp();
  } else if (name == "Z") {
    // A reset ends the line: what follows Z is not read.
    hangUp();
    active_ = stored_;
    answer(ResultCode::kOk);
    return Flow::kAnswered;
  } else if (name == "&F") {
    active_ = Profile{};
  } else if (name == "&W") {
    stored_ = active_;
  } else if (name == "A") {
    answer(ResultCode::kNoCarrier);  // nobody is calling in
    return Flow::kAnswered;
  } else if (name == "O") {
    if (connected_) state_ = ModemState::kOnline;
    answer(connected_ ? ResultCode::kConnect : ResultCode::kNoCarrier);
    return Flow::kAnswered;
  } else if (name == "I") {
    inform("pivdor-modem");
  } else if (name == "&V") {
    inform(std::string("E") + (active_.echo ? '1' : '0') + " Q" + (active_.quiet ? '1' : '0') +
           " V" + (active_.verbose ? '1' : '0') + " X" + char('0' + active_.x_level));
  }
  // The rest (speaker, volume, line options) changes nothing a terminal can see.
  return Flow::kNext;
}

void HayesModem::startDial(const std::string& dial, Millis now) {
  hangUp();
  PendingDial dialing;
  dialing.back_to_command = dial.find(';') != std::string::npos;
  // A dial that returns to command state takes no scripted answer: it never
  // listens for one.
  if (!dialing.back_to_command) {
    if (next_result_ < script_.results.size()) dialing.result = script_.results[next_result_];
    ++next_result_;
  }
  const Millis dialled =
      script_.dialling == DialScript::Dialling::kRealistic ? now + diallingTime(dial) : now;
  if (dialing.back_to_command || dialing.result) dialing.due = dialled + script_.delay;
  pending_ = dialing;
  state_ = ModemState::kDialing;
}

Millis HayesModem::diallingTime(std::string_view dial) const {
  const auto& s = active_.registers;
  Millis time = Millis(s[6] * 1000);  // waiting for dial tone
  bool pulse = false;
  for (const char raw : dial) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    const bool digit = c >= '0' && c <= '9';
    if (c == 'T' || c == 'P') {
      pulse = c == 'P';
    } else if (c == ',') {
      time += Millis(s[8] * 1000);
    } else if (c == 'W') {
      time += Millis(s[6] * 1000);
    } else if (pulse && digit) {
      time += Millis(100 * (c == '0' ? 10 : c - '0') + 750);
    } else if (!pulse && (digit || c == '*' || c == '#' || (c >= 'A' && c <= 'D'))) {
      time += Millis(2 * s[11]);
    }
  }
  return time;
}

void HayesModem::finishDial() {
  const PendingDial done = *std::exchange(pending_, std::nullopt);
  if (done.back_to_command || !done.result) {
    state_ = ModemState::kCommand;
    answer(ResultCode::kOk);
    return;
  }
  const ResultCode result = *done.result;
  if (result == ResultCode::kConnect) {
    state_ = ModemState::kOnline;
    connected_ = true;
    escape_count_ = 0;
  } else {
    state_ = ModemState::kCommand;
  }
  answer(result);
}

void HayesModem::hangUp() { connected_ = false; }

void HayesModem::answer(ResultCode code) {
  if (active_.quiet) return;
  code = ForResultLevel(code, active_.x_level);
  if (active_.verbose) {
    output_ += "\r\n";
    output_ += ResultText(code);
    output_ += "\r\n";
  } else {
    output_ += std::to_string(ResultNumber(code));
    output_ += '\r';
  }
}

void HayesModem::inform(std::string_view text) {
  if (active_.verbose) output_ += "\r\n";
  output_ += text;
  output_ += "\r\n";
}

}  // namespace pivdor::modem
