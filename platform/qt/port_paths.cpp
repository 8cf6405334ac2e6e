/*
 * Turns a port number into a device path by trying sources in order, where an empty answer passes
 * on to the next one.
 */
#include "platform/qt/port_paths.h"

#include <cstdlib>
#include <utility>

#include "core/port_overrides.h"
#include "core/trim_spaces.h"

namespace pivdor {

std::string PortPath(int number, std::string_view overrides, const PortsSectionReader& ports) {
  // Comes before the overrides, so even an explicit COM0 entry is ignored.
  if (number < 1) return {};
  const std::string key = "COM" + std::to_string(number);
  if (auto path = FindPortOverride(overrides, key); !path.empty()) return path;
  if (ports) {
    // Trimmed first, so a value of spaces counts as absent.
    if (auto path = std::string(TrimSpaces(ports(key))); !path.empty()) return path;
  }
  switch (number) {
    case 1:
      return "/dev/ttyS0";
    case 2:
      return "/dev/ttyS1";
    case 3:
      return "/dev/ttyACM0";
    case 4:
      return "/dev/ttyUSB0";
    default:
      return {};
  }
}

PortPathLookup MakePortPathLookup(PortsSectionReader ports) {
  const char* env = std::getenv("PIVDOR_PORTS");
  // Copies the variable's text, as the pointer from getenv may not outlive a later change of the
  // environment.
  return [overrides = std::string(env != nullptr ? env : ""),
          ports = std::move(ports)](int number) { return PortPath(number, overrides, ports); };
}

}  // namespace pivdor
