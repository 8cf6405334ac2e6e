#pragma once
// Where an installed dialer's control libraries are: the installer names
// their directory in the settings file, since the installed dialer runs
// without the installer's drive map.
#include <string_view>

namespace pivdor {

inline constexpr std::string_view kSetupSection = "Setup";
inline constexpr std::string_view kSystemDirectoryKey = "SystemDirectory";

}  // namespace pivdor
