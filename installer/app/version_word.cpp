/*
 * Packs major and minor into one word, each clamped first so neither spills into the other: 3.10
 * gives 0x0A03.
 */
#include "installer/app/version_word.h"

#include <algorithm>

namespace pivdor::installer {

std::uint16_t VersionWord(const SystemVersion& version) {
  const auto byte = [](const std::optional<int>& part) {
    return static_cast<std::uint16_t>(std::clamp(part.value_or(0), 0, 255));
  };
  return static_cast<std::uint16_t>(byte(version.major) | (byte(version.minor) << 8));
}

}  // namespace pivdor::installer
