#pragma once
// A colour as the installer's painting routines compute it.
#include <cstdint>

namespace pivdor::installer {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace pivdor::installer
