#pragma once
// The about box's three value labels, written from the system's facts. A
// label is built piece by piece; at the first fact that cannot be read it
// keeps the text built so far, and one with nothing built keeps its designed
// caption (its own name). No toolkit, no reading: the facts come in whole.
#include <cstdint>
#include <optional>
#include <string>

#include "core/system_facts.h"

namespace pivdor {

inline constexpr const char* kModusCaption = "lblModus";
inline constexpr const char* kMemoryCaption = "lblKB";
inline constexpr const char* kResourcesCaption = "lblRes";

struct AboutTexts {
  std::string modus = kModusCaption;
  std::string memory = kMemoryCaption;
  std::string resources = kResourcesCaption;
};

AboutTexts AboutTextsFor(const SystemFacts& facts);

// "Linux version 6.1  -  X11", " (DEBUG)" at the end for a debug build.
std::string ModusText(const SystemFacts& facts);
// Whole kilobytes with thousands separators: "12,056 KB Free".
std::string MemoryText(std::optional<std::uint64_t> freeBytes);
// "87 % Free".
std::string ResourcesText(std::optional<int> freePercent);

// The number formats the labels use: "#" writes 0 as nothing; "#,#" also
// groups the digits by three with commas.
std::string FormatWhole(std::int64_t n);
std::string FormatGrouped(std::uint64_t n);

}  // namespace pivdor
