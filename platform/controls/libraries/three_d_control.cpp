// PIVDOR3D.VBX: the 3-D controls' edges: a raised face is lit from the top
// left, a sunken one from the bottom right.
#include "platform/controls/control_library.h"

namespace {

// Works on each 8-bit channel in integers, rounding down. Below 100 the channel shrinks in
// proportion: 192 at 50 gives 96, 255 gives 127. From 100 up it covers that share of its distance
// to 255: 192 at 150 gives 192 + 63 * 50 / 100 = 223, and at 200 it reaches 255.
std::uint32_t Scale(std::uint32_t colour, int percent) {
  std::uint32_t out = 0;
  // Shifts 0, 8 and 16 cover the low three bytes; the top byte of the result stays zero.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channel = static_cast<int>((colour >> shift) & 0xFF);
    int scaled = percent >= 100 ? channel + (255 - channel) * (percent - 100) / 100
                                : channel * percent / 100;
    scaled = scaled < 0 ? 0 : (scaled > 255 ? 255 : scaled);
    out |= static_cast<std::uint32_t>(scaled) << shift;
  }
  return out;
}

// Sunken swaps the two results. Both pointers are written unconditionally, so neither may be null.
void EdgeColours(std::uint32_t face, bool sunken, std::uint32_t* light, std::uint32_t* shadow) {
  const std::uint32_t lit = Scale(face, 200);    // towards white
  const std::uint32_t shaded = Scale(face, 50);  // half the face
  *light = sunken ? shaded : lit;
  *shadow = sunken ? lit : shaded;
}

const pivdor::ControlLibraryInfo kInfo{pivdor::kControlLibraryAbi,
                                       pivdor::ControlKind::ThreeD,
                                       "PIVDOR3D.VBX",
                                       PIVDOR_VERSION,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       &EdgeColours};

}  // namespace

extern "C" [[gnu::visibility("default")]] const pivdor::ControlLibraryInfo*
pivdor_control_library() {
  return &kInfo;
}
