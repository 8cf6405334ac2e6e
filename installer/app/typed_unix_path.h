#pragma once
// A Unix path typed at a path prompt ("/media/usb/dist", "~/pivdor"), as
// the DOS path the prompt's rules then check. The nearest folder of it that
// exists becomes a drive of its own (or stays the DOS path of the drive it
// lies in), and the levels below it, which the installer may create, follow
// the DOS path rules: "~/Pivdor" is "D:\Pivdor" with D: the home folder.
#include <filesystem>
#include <optional>
#include <string>

#include "installer/ops/drive_map.h"

namespace pivdor::installer {

// An absolute path, "~" or "~/...": no DOS path starts so ("~1" does not
// count, nor "\DIST").
bool IsTypedUnixPath(const std::string& typed);

// The DOS path (Windows-1252) of a typed Unix path; nothing when it is none
// or no drive letter is left for it.
std::optional<std::string> DosPathOfTypedUnixPath(DriveMap& drives, const std::string& typed,
                                                  const std::filesystem::path& home);

// The DOS root ("D:\", or the folder's path inside a drive it lies in) of an
// existing Unix folder, mapping the first free letter from D: on to it.
std::optional<std::string> DriveOfFolder(DriveMap& drives, const std::filesystem::path& folder);

}  // namespace pivdor::installer
