#pragma once
// Which device a port number means. The settings file's Ports section names
// a device per port ("COM2=/dev/ttyUSB1"); PIVDOR_PORTS
// ("COM1=/tmp/modem;COM2=/dev/ttyS1") overrides it for one run, as the demo
// script does for the simulated modem; a pseudo-terminal path works too.
#include <functional>
#include <string>
#include <string_view>

namespace pivdor {

// The value of a key ("COM1") in the Ports section, empty when absent.
using PortsSectionReader = std::function<std::string(const std::string& key)>;
// The device path of a port number, empty when there is none.
using PortPathLookup = std::function<std::string(int number)>;

// Overrides first, then the Ports section, then the usual devices of COM1 to
// COM4 (/dev/ttyS0, /dev/ttyS1, /dev/ttyACM0, /dev/ttyUSB0).
std::string PortPath(int number, std::string_view overrides, const PortsSectionReader& ports);

// A lookup that reads PIVDOR_PORTS once, now, and the Ports section at each call.
PortPathLookup MakePortPathLookup(PortsSectionReader ports);

}  // namespace pivdor
