#pragma once
// What the running system says about itself: the operating system's name and
// version, the display the program runs on, whether this program is a debug
// build, the memory free for new programs and the free share of a resource the
// program can run out of. Every fact is optional: one that cannot be read is
// absent, never a guess. The about box shows them; the installer compares the
// version. Reading them is the reader's job (platform/posix for the real
// system, a plain struct for tests); this file only holds and parses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pivdor {

struct SystemVersion {
  std::optional<int> major;
  std::optional<int> minor;
};

struct SystemFacts {
  std::optional<std::string> systemName;   // "Linux", as uname names the kernel
  SystemVersion version;                   // the kernel's release: 6.1 for "6.1.0-13-amd64"
  std::optional<std::string> displayMode;  // "X11", "Wayland", "offscreen", or the toolkit's name
  bool debugBuild = false;                 // this program was built for debugging
  std::optional<std::uint64_t> freeMemoryBytes;  // available for new programs
  std::optional<int> freeResourcePercent;        // 0 to 100
};

class SystemFactsReader {
 public:
  virtual ~SystemFactsReader() = default;
  // Reads everything anew; cheap enough for each opening of a window.
  virtual SystemFacts read() = 0;
};

// "6.1.0-13-amd64" gives 6 and 1; "5" gives 5 and no minor; text that does
// not start with a number gives neither. Numbers beyond int are unreadable.
SystemVersion ParseKernelRelease(std::string_view release);

// The "MemAvailable:" line of /proc/meminfo in bytes (the file counts kB of
// 1024 bytes). Absent when the line is missing or malformed, or on overflow.
std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo);

// Whether the desktop is a Wayland session (XWayland serving X programs in it).
enum class WaylandSession { No, Yes };

// Which way capture reads the other programs: through the display server
// the windows run on, or through a Wayland compositor's own protocols
// (wlroots' data control and toplevel list), whatever Qt runs on.
enum class CaptureRoute { Display, WlrootsProtocols };

// The display mode a toolkit platform plug-in stands for, and so which way
// capture takes: "xcb" is X11, or "XWayland" inside a Wayland session (the
// highlighted text of X programs); "wayland" and "wayland-egl" are Wayland,
// where nothing can be captured; "offscreen" is itself. Either Wayland mode
// captures by the compositor's protocols when `route` says so: "XWayland
// (wlroots capture)", "Wayland (wlroots capture)". Any other plug-in is
// shown by its own name; an empty name is unknown.
std::optional<std::string> DisplayModeOfPlatform(std::string_view platformName,
                                                 WaylandSession session = WaylandSession::No,
                                                 CaptureRoute route = CaptureRoute::Display);

// The whole-number percentage of `limit` not yet used by `used`, rounded
// down so that it never claims more room than there is. Absent for a limit
// of 0 or less; 0 when `used` reaches the limit.
std::optional<int> FreePercent(std::int64_t used, std::int64_t limit);

}  // namespace pivdor
