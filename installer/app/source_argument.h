#pragma once
// The installer's command-line source as the DOS path the main sequence
// works with. A DOS path ("A:\", "A:", "\DIST") is taken as it is; a Unix
// directory, absolute or relative to the working directory ("/media/floppy",
// "build/dist", "."), becomes the DOS path of the drive it lies in, else of
// the first free letter from D: on, which is mapped to it.
#include <filesystem>
#include <string>

#include "installer/ops/drive_map.h"

namespace pivdor::installer {

std::string SourceArgument(DriveMap& drives, const std::string& argument,
                           const std::filesystem::path& workingDirectory);

}  // namespace pivdor::installer
