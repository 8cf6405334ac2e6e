#pragma once
// The running system's version in the shape the installer reads it: the low
// word of GetVersion, major in the low byte and minor in the high byte. It is
// made from the same fact the about box shows (the kernel's release).
#include <cstdint>

#include "core/system_facts.h"

namespace pivdor::installer {

// A part that cannot be read counts as 0; a part beyond a byte as 255.
std::uint16_t VersionWord(const SystemVersion& version);

}  // namespace pivdor::installer
