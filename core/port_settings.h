#pragma once
// The serial settings text ("9600,N,8,1  ") read into a framing, and checked
// for combinations a UART cannot run. Both the real and the simulated port
// use this one reader, so that a setting refused in tests is refused on the
// machine too.
#include <optional>
#include <string_view>

namespace pivdor {

enum class Parity { None, Odd, Even, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };

struct PortSettings {
  int baud = 9600;
  Parity parity = Parity::None;
  int dataBits = 8;
  StopBits stopBits = StopBits::One;

  friend bool operator==(const PortSettings&, const PortSettings&) = default;
};

// "speed,parity,data,stop": speed in decimal, parity letter N O E M S (either
// case), data bits 5 to 8, stop bits 1, 1.5 or 2; trailing blanks allowed.
// Empty when the text is malformed or the framing impossible (1.5 stop bits
// exist only with 5 data bits).
std::optional<PortSettings> ParsePortSettings(std::string_view text);

}  // namespace pivdor
