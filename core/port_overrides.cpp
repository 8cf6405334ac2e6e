/*
 * Walks the text one ";" entry at a time and returns at the first key that matches, so an earlier
 * entry wins over a later duplicate even when its value is empty.
 */
#include "core/port_overrides.h"

#include "core/text_codec.h"
#include "core/trim_spaces.h"

namespace pivdor {

std::string FindPortOverride(std::string_view overrides, std::string_view key) {
  while (!overrides.empty()) {
    const auto end = overrides.find(';');
    const auto entry = overrides.substr(0, end);
    const auto equals = entry.find('=');
    // An entry without "=" is passed over; a second "=" stays part of the value.
    if (equals != std::string_view::npos &&
        EqualNoCase1252(TrimSpaces(entry.substr(0, equals)), key)) {
      return std::string(TrimSpaces(entry.substr(equals + 1)));
    }
    if (end == std::string_view::npos) break;
    overrides.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace pivdor
