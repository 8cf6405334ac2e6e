/*
 * Turns text and counters that the caller has already fetched into typed facts. The parsers work
 * with a shrinking view: TakeNumber and SkipBlanks cut what they consume off the front, so each
 * step goes on where the last one stopped. Input that cannot be read gives an empty optional.
 */
#include "core/system_facts.h"

#include <charconv>
#include <limits>

namespace pivdor {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of `text`, which then begins after it.
template <typename T>
std::optional<T> TakeNumber(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  // A sign is not a digit, so "-5" is refused here.
  if (n == 0) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + n, value);
  // Digits that do not fit T end here, with the text left uncut.
  if (error != std::errc() || end != text.data() + n) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

}  // namespace

SystemVersion ParseKernelRelease(std::string_view release) {
  SystemVersion version;
  version.major = TakeNumber<int>(release);
  // Without a dot right after the major number, as in "5-rc1", the minor stays absent.
  if (!version.major || release.empty() || release.front() != '.') return version;
  release.remove_prefix(1);
  version.minor = TakeNumber<int>(release);
  return version;
}

std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  std::size_t at = 0;
  while (at < meminfo.size()) {
    std::size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    // Set before the checks so that continue moves on; after a last line without a newline it
    // passes the size and ends the loop.
    at = end + 1;
    if (line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    SkipBlanks(line);
    const std::optional<std::uint64_t> kb = TakeNumber<std::uint64_t>(line);
    SkipBlanks(line);
    // Nothing may follow the unit, not even a blank.
    if (!kb || line != "kB") return std::nullopt;
    if (*kb > std::numeric_limits<std::uint64_t>::max() / 1024) return std::nullopt;
    return *kb * 1024;
  }
  return std::nullopt;
}

std::optional<std::string> DisplayModeOfPlatform(std::string_view platformName,
                                                 WaylandSession session, CaptureRoute route) {
  if (platformName.empty()) return std::nullopt;
  const bool wlroots = route == CaptureRoute::WlrootsProtocols;
  if (platformName == "xcb") {
    if (session == WaylandSession::No) return "X11";
    return wlroots ? "XWayland (wlroots capture)" : "XWayland";
  }
  // The hyphen is part of the prefix, so a name like "waylandx" falls through to its own name.
  if (platformName == "wayland" || platformName.substr(0, 8) == "wayland-") {
    return wlroots ? "Wayland (wlroots capture)" : "Wayland (no capture)";
  }
  return std::string(platformName);
}

std::optional<int> FreePercent(std::int64_t used, std::int64_t limit) {
  if (limit <= 0) return std::nullopt;
  // Also keeps limit - used from overflowing.
  if (used < 0) used = 0;
  if (used >= limit) return 0;
  // Wider than the operands: 100 times a limit near the maximum overflows.
  const auto share =
      static_cast<unsigned __int128>(limit - used) * 100 / static_cast<unsigned __int128>(limit);
  // With 1 of 3 used, 200 / 3 gives 66.
  return static_cast<int>(share);
}

}  // namespace pivdor
