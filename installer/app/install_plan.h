#pragma once
// What the installer puts where: its fixed names, the files it installs and
// the desktop-menu group it creates. Texts only; no file is touched here.
#include <cstdint>
#include <string>
#include <vector>

namespace pivdor::installer {

inline constexpr const char* kApplicationName = "PIVDOR PRO";
inline constexpr const char* kDefaultDestination = "C:\\PIVDORPR";
inline constexpr const char* kGroupFile = "PIVDORPR.GRP";
// The installer's own program name, as its menu item names it.
inline constexpr const char* kInstallerProgramName = "pivsetup";
inline constexpr std::int64_t kBytesOnWindowsDrive = 588760;
inline constexpr std::int64_t kBytesOnDestinationDrive = 164671;
inline constexpr std::int64_t kBytesInAll = kBytesOnWindowsDrive + kBytesOnDestinationDrive;
inline constexpr const char* kFirstDiskFile = "PIVDORPR.EX_";
inline constexpr const char* kSetupList = "setup.lst";
inline constexpr const char* kSetupPicture = "SETUP.BMP";

// "PIVDOR PRO" -> "Pivdor pro": the caption of every dialog and message.
std::string TitleOf(const std::string& applicationName);

enum class Into { Destination, SystemDirectory };

struct ManifestEntry {
  const char* source;
  const char* installed;
  Into into;
};

// In the order they are installed.
const std::vector<ManifestEntry>& Manifest();

struct MenuItem {
  std::string commandLine;
  std::string title;
};

// The group's items in the order they are created; `destination` and
// `windowsDir` end with "\". `distribution` is the folder installed from
// (a Unix path): the Setup item starts the installer's copy on it, so that
// it installs from there again; empty, or holding a quote, it is left out.
std::vector<MenuItem> MenuItems(const std::string& destination, const std::string& windowsDir,
                                const std::string& title, const std::string& distribution = "");

}  // namespace pivdor::installer
