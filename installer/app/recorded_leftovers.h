#pragma once
// The installer's temporary files that a killed install left in the
// folders earlier installations wrote to: their destinations and the
// folders of their shared files, as their records name them.
#include <filesystem>

namespace pivdor::installer {

// RemoveInstallerLeftovers (installer/ops/installer_leftovers.h) in each
// folder the records in `recordFolder` name.
void RemoveLeftoversOfRecordedInstallations(const std::filesystem::path& recordFolder);

}  // namespace pivdor::installer
