#pragma once
// PIVDOR_PORTS: "COM1=/tmp/modem;COM2=/dev/ttyS1", which device each port
// means for one run, above the settings file's Ports section.
#include <string>
#include <string_view>

namespace pivdor {

// The value of the first entry for `key` (no regard to case, blanks trimmed
// around key and value), empty when there is none.
std::string FindPortOverride(std::string_view overrides, std::string_view key);

}  // namespace pivdor
