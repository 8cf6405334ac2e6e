#include "core/version_block.h"

#include <algorithm>

namespace pivdor {
namespace {

constexpr std::size_t kHeaderSize = kVersionBlockMarker.size() + 2;
constexpr std::size_t kKeySize = 8;
constexpr std::size_t kLargestTables = 0xFFFF;

// Reads one zero-ended text from `rest`.
std::optional<std::string> Text(std::string_view& rest) {
  const std::size_t end = rest.find('\0');
  if (end == std::string_view::npos) return std::nullopt;
  std::string text(rest.substr(0, end));
  rest.remove_prefix(end + 1);
  return text;
}

bool HasZero(std::string_view text) { return text.find('\0') != std::string_view::npos; }

}  // namespace

std::optional<std::string> EncodeVersionBlock(const VersionBlock& block) {
  std::string tables;
  for (const auto& table : block.tables) {
    if (table.key.size() != kKeySize || HasZero(table.key) || table.entries.size() > 255) {
      return std::nullopt;
    }
    tables += table.key;
    tables += static_cast<char>(table.entries.size());
    for (const auto& [name, value] : table.entries) {
      if (HasZero(name) || HasZero(value)) return std::nullopt;
      tables += name;
      tables += '\0';
      tables += value;
      tables += '\0';
    }
  }
  if (tables.size() > kLargestTables) return std::nullopt;
  std::string out(kVersionBlockMarker);
  out += static_cast<char>(tables.size() & 0xFF);
  out += static_cast<char>(tables.size() >> 8);
  return out + tables;
}

std::optional<VersionBlock> ParseVersionBlock(std::string_view bytes) {
  if (bytes.size() < kHeaderSize ||
      bytes.substr(0, kVersionBlockMarker.size()) != kVersionBlockMarker) {
    return std::nullopt;
  }
  const std::size_t size = static_cast<unsigned char>(bytes[8]) |
                           static_cast<std::size_t>(static_cast<unsigned char>(bytes[9])) << 8;
  if (bytes.size() - kHeaderSize < size) return std::nullopt;
  std::string_view rest = bytes.substr(kHeaderSize, size);
  VersionBlock block;
  while (!rest.empty()) {
    if (rest.size() < kKeySize + 1) return std::nullopt;
    VersionTable table;
    table.key = std::string(rest.substr(0, kKeySize));
    if (HasZero(table.key)) return std::nullopt;
    const auto count = static_cast<unsigned char>(rest[kKeySize]);
    rest.remove_prefix(kKeySize + 1);
    for (unsigned i = 0; i < count; ++i) {
      auto name = Text(rest);
      if (!name) return std::nullopt;
      auto value = Text(rest);
      if (!value) return std::nullopt;
      table.entries.emplace_back(std::move(*name), std::move(*value));
    }
    block.tables.push_back(std::move(table));
  }
  if (block.tables.empty()) return std::nullopt;
  return block;
}

std::optional<std::string_view> FindVersionBlock(std::string_view file) {
  for (std::size_t at = file.find(kVersionBlockMarker); at != std::string_view::npos;
       at = file.find(kVersionBlockMarker, at + 1)) {
    if (ParseVersionBlock(file.substr(at))) {
      const std::size_t size = static_cast<unsigned char>(file[at + 8]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(file[at + 9]))
                                   << 8;
      return file.substr(at, kHeaderSize + size);
    }
  }
  return std::nullopt;
}

int CompareVersions(std::string_view a, std::string_view b) {
  auto part = [](std::string_view& text) {
    const std::size_t end = std::min(text.find('.'), text.size());
    std::string_view p = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return p;
  };
  while (!a.empty() || !b.empty()) {
    std::string_view pa = part(a);
    std::string_view pb = part(b);
    auto digits = [](std::string_view& p) {
      std::size_t n = 0;
      while (n < p.size() && p[n] >= '0' && p[n] <= '9') ++n;
      std::string_view d = p.substr(0, n);
      p.remove_prefix(n);
      while (d.size() > 1 && d.front() == '0') d.remove_prefix(1);
      return d.empty() ? std::string_view("0") : d;
    };
    const std::string_view da = digits(pa);
    const std::string_view db = digits(pb);
    // Without leading zeros, a longer number is the larger one.
    if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
    if (const int c = da.compare(db); c != 0) return c < 0 ? -1 : 1;
    if (const int c = pa.compare(pb); c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}

}  // namespace pivdor
