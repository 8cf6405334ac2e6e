#pragma once
// The version block our executables and libraries carry, in a format of our
// own, found inside any file by its marker:
//
//   marker   8 bytes  "\x7FPVDRVER"
//   size     2 bytes  little-endian, the bytes of the tables that follow
//   tables   each: an 8-character key (language and code page in hex,
//            "040904E4"), an entry count (1 byte), then per entry a name
//            and a value, each ended by a zero byte
//
// A marker whose tables do not parse is not a block (the marker's bytes
// may turn up in any file); the search goes on after it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pivdor {

inline constexpr std::string_view kVersionBlockMarker{"\x7FPVDRVER", 8};
// The table our build writes: US English, Windows-1252.
inline constexpr std::string_view kUsEnglishTableKey{"040904E4"};

struct VersionTable {
  std::string key;  // "040904E4"
  std::vector<std::pair<std::string, std::string>> entries;
};

struct VersionBlock {
  std::vector<VersionTable> tables;
};

// Nothing when the tables exceed the block's 64 KiB, or a key is not 8
// characters, or a name or value holds a zero byte.
std::optional<std::string> EncodeVersionBlock(const VersionBlock& block);

// The block at the start of `bytes` (marker included), or nothing.
std::optional<VersionBlock> ParseVersionBlock(std::string_view bytes);

// The first well-formed block inside `file`: its bytes, marker included.
std::optional<std::string_view> FindVersionBlock(std::string_view file);

// Versions compared as numbers, part by part ("3.10" is newer than "3.2");
// missing parts count as 0 and a part's letters after its digits compare as
// text. Negative, 0 or positive as for strcmp.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace pivdor
