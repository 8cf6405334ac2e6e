/*
 * Translates number sources to their tags and back by scanning one table, in which None has no
 * entry because it is the result for an unmatched tag.
 */
#include "core/number_source.h"

#include <array>
#include <utility>

namespace pivdor {
namespace {

// The size is written out, so a new pair needs the 5 raised too.
constexpr std::array<std::pair<NumberSource, std::string_view>, 5> kTags{{
    {NumberSource::Keypad, "ma"},
    {NumberSource::Capture, "oa"},
    {NumberSource::Stored, "st"},
    {NumberSource::MemoryPad, "mp"},
    {NumberSource::LogViewer, "tl"},
}};

}  // namespace

NumberSource ParseNumberSource(std::string_view tag) {
  for (const auto& [source, text] : kTags) {
    if (text == tag) return source;
  }
  return NumberSource::None;
}

std::string_view NumberSourceTag(NumberSource source) {
  for (const auto& [known, text] : kTags) {
    if (known == source) return text;
  }
  return {};
}

}  // namespace pivdor
