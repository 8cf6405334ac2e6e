// Reading version blocks: GetFileVersionInfoSize, GetFileVersionInfo and
// VerQueryValue over the block of version_block.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text_codec.h"
#include "core/version_block.h"
#include "installer/ops/szdd.h"
#include "installer/ops/version_library.h"

namespace pivdor::installer {
namespace {

// Reads the whole file and, when it is SZDD, swaps in the expanded bytes before the search. A file
// marked SZDD that does not expand gives nothing; its packed bytes are not searched instead.
std::optional<std::string> BlockOf(const std::filesystem::path& file) {
  auto bytes = ReadRegularFile(file);
  if (!bytes) return std::nullopt;
  if (IsSzdd(*bytes)) {
    SzddResult expanded = SzddExpand(*bytes);
    if (expanded.status != SzddStatus::Expanded) return std::nullopt;
    *bytes = std::move(expanded.bytes);
  }
  const auto block = FindVersionBlock(*bytes);
  if (!block) return std::nullopt;
  return std::string(*block);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = UpperCase1252(c);
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// "0409" as 0x0409; nothing when not four hex digits.
std::optional<unsigned> Hex4(std::string_view text) {
  unsigned value = 0;
  for (const char c : text) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    // "0409" runs through 0, 4, 0x40 and 0x409.
    value = value * 16 + static_cast<unsigned>(d);
  }
  return value;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would block here, before fstat can turn
  // it down.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.emplace();
    // The size only reserves room; the loop below reads until end of file, whatever the size was
    // at this moment.
    bytes->reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        // Drops what was read so far, so that a read error never passes for a shorter file. An
        // empty file, by contrast, gives an empty string.
        bytes.reset();
        break;
      }
      bytes->append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return bytes;
}

std::uint32_t GetFileVersionInfoSize(const std::filesystem::path& file) {
  const auto block = BlockOf(file);
  return block ? static_cast<std::uint32_t>(block->size()) : 0;
}

std::optional<std::string> GetFileVersionInfo(const std::filesystem::path& file) {
  return BlockOf(file);
}

std::optional<std::string> VerQueryValue(std::string_view bytes, std::string_view subBlock) {
  const auto block = ParseVersionBlock(bytes);
  if (!block) return std::nullopt;
  // The pairs are worked out from the string tables' keys, in table order: key "040904E4" gives
  // 0x0409 and 0x04E4, stored as the bytes 09 04 E4 04. A key with a character that is not hex is
  // skipped, and when no pair comes out the answer is nothing, not an empty string.
  if (EqualNoCase1252(subBlock, "\\VarFileInfo\\Translation")) {
    std::string out;
    for (const auto& table : block->tables) {
      const auto language = Hex4(std::string_view(table.key).substr(0, 4));
      const auto codePage = Hex4(std::string_view(table.key).substr(4, 4));
      if (!language || !codePage) continue;
      for (const unsigned v : {*language, *codePage}) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
      }
    }
    return out.empty() ? std::nullopt : std::optional<std::string>(out);
  }
  constexpr std::string_view kStrings = "\\StringFileInfo\\";
  if (subBlock.size() < kStrings.size() ||
      !EqualNoCase1252(subBlock.substr(0, kStrings.size()), kStrings)) {
    return std::nullopt;
  }
  const std::string_view rest = subBlock.substr(kStrings.size());
  // "040904E4\FileVersion" splits at the first backslash into table key and entry name; without
  // one there is no name to look up.
  const std::size_t slash = rest.find('\\');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view key = rest.substr(0, slash);
  const std::string_view name = rest.substr(slash + 1);
  for (const auto& table : block->tables) {
    // The search goes on past a matching table that lacks the entry, so a later table with the
    // same key can still supply it.
    if (!EqualNoCase1252(table.key, key)) continue;
    for (const auto& [entry, value] : table.entries) {
      if (EqualNoCase1252(entry, name)) return value;
    }
  }
  return std::nullopt;
}

unsigned InstalledFileMode(std::string_view name) {
  const std::string upper = UpperCase1252(name);
  auto endsWith = [&](std::string_view tail) {
    // The length test keeps the subtraction from wrapping round when the name is shorter than the
    // tail.
    return upper.size() >= tail.size() &&
           upper.compare(upper.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith(".EXE")) return 0755;
  if (endsWith(".INI")) return 0600;
  return 0644;
}

}  // namespace pivdor::installer
