#pragma once
// The dialer's icon in the user's icon theme, so that the menu entries the
// installer writes show it: $XDG_DATA_HOME/icons/hicolor/SIZE/apps/, every
// size the build has (the pictures are part of the installer program).
#include <filesystem>
#include <vector>

namespace pivdor::installer {

inline constexpr const char* kMenuIcon = "pivdorpr";

// Where the icon's files go under `dataHome`.
std::vector<std::filesystem::path> MenuIconFiles(const std::filesystem::path& dataHome);

// Writes them; false when one could not be written.
bool PlaceMenuIcons(const std::filesystem::path& dataHome);

}  // namespace pivdor::installer
