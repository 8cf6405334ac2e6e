#pragma once
// How long a dial request waits after its dial command before Auto Connect
// hands the line to the user and hangs the modem up: as long as the modem
// takes to dial what it was sent, plus a margin in which a busy signal can
// still be heard. Hanging up earlier cuts the dialling short (a calling-card
// call would never reach its card digits), later keeps the user waiting.
#include <string>

#include "core/event_loop.h"

namespace pivdor {

// The modem's times, as the initialisation sets them up: it waits up to
// 2 s for dial tone (S6=2); a tone digit sounds 0.1 s with a 0.1 s gap
// (S11=100; SpeedDial's S11=55 is quicker); a pulse digit is one 0.1 s
// pulse per unit (ten for 0) at ten a second, then 0.75 s between digits;
// each comma pauses 2 s (S8's factory value).
inline constexpr Millis kDialToneWait{2000};
inline constexpr Millis kToneDigit{200};
inline constexpr Millis kPulse{100};
inline constexpr Millis kBetweenPulseDigits{750};
inline constexpr Millis kCommaPause{2000};
// After the last digit: time for a busy signal to be heard.
inline constexpr Millis kPostDialMargin{3000};
// Never shorter than the fixed wait the short numbers were always given.
inline constexpr Millis kPostDialWait{8000};

// `dialCommand` is the command line as sent, without its CR: "AT", "D", the
// dial letters ("T" tone, "P" pulse, which may change within the string)
// and the dial string.
Millis PostDialWait(const std::string& dialCommand);

}  // namespace pivdor
