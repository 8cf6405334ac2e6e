/*
 * Supplies the texts an installation works from: the caption, the table of source and installed
 * names, and the command lines of the menu group.
 */
#include "installer/app/install_plan.h"

#include <cctype>

namespace pivdor::installer {

std::string TitleOf(const std::string& applicationName) {
  std::string title = applicationName;
  for (std::size_t i = 0; i < title.size(); ++i) {
    // toupper and tolower are undefined for negative values, which a plain char may hold, so the
    // byte is made unsigned first.
    const auto c = static_cast<unsigned char>(title[i]);
    title[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return title;
}

const std::vector<ManifestEntry>& Manifest() {
  static const std::vector<ManifestEntry> manifest = {
      {"PIVDORPR.EX_", "PIVDORPR.EXE", Into::Destination},
      {"PIVDOR3D.VB_", "PIVDOR3D.VBX", Into::SystemDirectory},
      {"PIVDORCM.VB_", "PIVDORCM.VBX", Into::SystemDirectory},
      {"PIVDORDL.VB_", "PIVDORDL.VBX", Into::SystemDirectory},
      {"PIVDORPR.IN_", "PIVDORPR.INI", Into::Destination},
      {"PIVDOR.LG_", "PIVDOR.LGO", Into::Destination},
      {"PIVDORPR.HL_", "PIVDORPR.HLP", Into::Destination},
      {"FILE_ID.DI_", "FILE_ID.DIZ", Into::Destination},
      {"README.TX_", "README.TXT", Into::Destination},
  };
  return manifest;
}

std::vector<MenuItem> MenuItems(const std::string& destination, const std::string& windowsDir,
                                const std::string& title, const std::string& distribution) {
  std::string setup = windowsDir + kInstallerProgramName + ".exe";
  if (!distribution.empty() && distribution.find('"') == std::string::npos)
    setup += " \"" + distribution + "\"";
  return {
      {destination + "PIVDORPR.EXE", kApplicationName},
      {destination + "PIVDORPR.HLP", "Help File: PIVDORPR.HLP"},
      {setup, title + " Setup"},
      {"NOTEPAD.EXE " + destination + "README.TXT", "Readme File"},
      {"NOTEPAD.EXE " + destination + "file_id.diz", "File_Id.Diz"},
  };
}

}  // namespace pivdor::installer
