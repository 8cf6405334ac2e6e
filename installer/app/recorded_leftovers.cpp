/*
 * Reads the installation records in a folder and sweeps the installer's leftovers from the
 * destinations and file folders they name.
 */
#include "installer/app/recorded_leftovers.h"

#include "installer/app/remove_installation.h"
#include "installer/ops/installer_leftovers.h"

namespace pivdor::installer {

void RemoveLeftoversOfRecordedInstallations(const std::filesystem::path& recordFolder) {
  for (const auto& [file, record] : ReadInstallationRecords(recordFolder)) {
    RemoveInstallerLeftovers(record.destination);
    // Records list files, so the parent is swept: "/c/SYSTEM/PIVDOR3D.VBX" gives "/c/SYSTEM", once
    // for each file listed there.
    for (const auto* files : {&record.files, &record.settings, &record.shared}) {
      for (const std::string& path : *files)
        RemoveInstallerLeftovers(std::filesystem::path(path).parent_path());
    }
  }
}

}  // namespace pivdor::installer
