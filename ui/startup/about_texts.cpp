/*
 * Turns system facts into the about box's label texts. AboutTextsFor calls one builder for each
 * label, so a fact missing from one leaves the others untouched, and the builders share number
 * formats that write zero as an empty string.
 */
#include "ui/startup/about_texts.h"

namespace pivdor {

std::string FormatWhole(std::int64_t n) { return n == 0 ? std::string() : std::to_string(n); }

std::string FormatGrouped(std::uint64_t n) {
  if (n == 0) return {};
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: "12056" gets it at i = 2,
    // with three left. The i > 0 test keeps "999" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string ModusText(const SystemFacts& facts) {
  if (!facts.systemName) return kModusCaption;
  std::string text = *facts.systemName + " version ";
  if (!facts.version.major) return text;
  text += FormatWhole(*facts.version.major);
  if (!facts.version.minor) return text;
  text += "." + FormatWhole(*facts.version.minor);
  if (!facts.displayMode) return text;
  text += "  -  " + *facts.displayMode;
  if (facts.debugBuild) text += " (DEBUG)";
  return text;
}

std::string MemoryText(std::optional<std::uint64_t> freeBytes) {
  if (!freeBytes) return kMemoryCaption;
  return FormatGrouped(*freeBytes / 1024) + " KB Free";
}

std::string ResourcesText(std::optional<int> freePercent) {
  if (!freePercent) return kResourcesCaption;
  return FormatWhole(*freePercent) + " % Free";
}

AboutTexts AboutTextsFor(const SystemFacts& facts) {
  return {ModusText(facts), MemoryText(facts.freeMemoryBytes),
          ResourcesText(facts.freeResourcePercent)};
}

}  // namespace pivdor
