#pragma once
// The light grey of the windows' faces, of the 3-D controls and of the
// installer's gauge: the face colour of the system the windows were designed
// on, as 0xRRGGBB (QColor takes it as it is).
#include <cstdint>

namespace pivdor {

inline constexpr std::uint32_t kLightGrey = 0xC0C0C0;

}  // namespace pivdor
