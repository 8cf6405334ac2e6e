#include "platform/qt/port_paths.h"

#include <cstdlib>
#include <utility>

#include "core/text_codec.h"
#include "core/trim_spaces.h"

namespace pivdor {
namespace {

// The value for `key` in "KEY=value;KEY=value", empty when absent.
std::string FindOverride(std::string_view overrides, std::string_view key) {
  while (!overrides.empty()) {
    const auto end = overrides.find(';');
    const auto entry = overrides.substr(0, end);
    const auto equals = entry.find('=');
    if (equals != std::string_view::npos &&
        EqualNoCase1252(TrimSpaces(entry.substr(0, equals)), key)) {
      return std::string(TrimSpaces(entry.substr(equals + 1)));
    }
    if (end == std::string_view::npos) break;
    overrides.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace

std::string PortPath(int number, std::string_view overrides, const PortsSectionReader& ports) {
  if (number < 1) return {};
  const std::string key = "COM" + std::to_string(number);
  if (auto path = FindOverride(overrides, key); !path.empty()) return path;
  if (ports) {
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
  return [overrides = std::string(env != nullptr ? env : ""),
          ports = std::move(ports)](int number) { return PortPath(number, overrides, ports); };
}

}  // namespace pivdor
