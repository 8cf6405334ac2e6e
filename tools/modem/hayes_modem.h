#pragma once
// A Hayes modem as the terminal on its serial line sees it, without a
// telephone line behind it: command lines with echo and result codes, dials
// answered from a script after a delay, data mode after CONNECT left by
// "+++", and the hang-up of a dropped DTR line.
//
// It does no I/O and reads no clock: bytes and the current time are passed
// in, answers are taken out, so a test drives it with a virtual clock and the
// poll loop (modem_server.h) with a real one.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/modem/at_command.h"
#include "tools/modem/result_code.h"

namespace pivdor::modem {

using Millis = std::chrono::milliseconds;

struct DialScript {
  // Answers to successive dials; once used up, every dial is silent.
  std::vector<DialResult> results;
  Millis delay{0};  // from the last digit dialled to the answer
  // How long the digits take to go out: no time at all, or as a modem on a
  // real line dials them (the dial-tone wait of S6, a tone digit sounding
  // S11 ms with as long a gap, ten pulses a second with 0.75 s between pulse
  // digits, a comma S8 seconds). Until then nothing is heard on the line, and
  // any byte from the terminal cuts the dialling short.
  enum class Dialling { kInstant, kRealistic } dialling = Dialling::kInstant;
};

enum class ModemState {
  kCommand,  // reading command lines
  kDialing,  // a dial is waiting for its answer; any byte aborts it
  kOnline,   // connected, data mode: only "+++" is looked at
};

class HayesModem {
 public:
  explicit HayesModem(DialScript script);

  // Bytes from the terminal, arriving at `now`.
  void receive(std::string_view bytes, Millis now);
  // Delivers what has fallen due by `now` (a dial's answer).
  void advance(Millis now);
  // When advance() next has something to do, if ever.
  std::optional<Millis> nextDeadline() const;
  // The terminal let go of the line (closed its port): hang up without a
  // word, forget any half-typed line and go back to the stored profile.
  void dropDtr();

  // Everything the modem has sent since the last call.
  std::string takeOutput();
  ModemState state() const { return state_; }

 private:
  struct Profile {
    Profile();
    bool echo = true;
    bool verbose = true;
    bool quiet = false;
    int x_level = 4;
    std::array<int, 256> registers{};
  };

  struct PendingDial {
    std::optional<Millis> due;  // none: a silent dial, answered never
    DialResult result;
    bool back_to_command = false;  // the dial string ended in ';'
  };

  enum class Flow { kNext, kAnswered };

  void take(char c, Millis now);
  void editLine(char c, Millis now);
  void watchEscape(char c);
  void executeLine(Millis now);
  Flow execute(const AtCommand& command, Millis now);
  Flow executeAction(const AtCommand& command);
  void startDial(const std::string& dial, Millis now);
  Millis diallingTime(std::string_view dial) const;
  void finishDial();
  void hangUp();
  void answer(ResultCode code);
  void inform(std::string_view text);

  DialScript script_;
  std::size_t next_result_ = 0;

  Profile active_;
  Profile stored_;
  ModemState state_ = ModemState::kCommand;
  std::optional<PendingDial> pending_;
  bool connected_ = false;  // a carrier is up (online, or escaped to command state)

  std::string line_;
  bool line_overflow_ = false;
  bool after_cr_ = false;
  int escape_count_ = 0;

  std::string output_;
};

}  // namespace pivdor::modem
