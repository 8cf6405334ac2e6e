#pragma once
// The installer as a program: the drive map, the file operations, the
// windows and the desktop menu wired together for one run.
#include <string>

namespace pivdor::installer {

// The exit status: 0 when the installation is complete, 1 when it aborted.
int RunInstallerProgram(const std::string& source);

// `--remove DEST [--purge]`: 0 when the recorded installation in DEST is
// gone, 1 when none is recorded there or a file of it could not be removed.
int RemoveInstallationProgram(const std::string& destination, bool purge);

}  // namespace pivdor::installer
