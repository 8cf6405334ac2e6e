#pragma once
// The installer's temporary files: a new installed file is written beside
// its destination as "~PVD<pid>-XXXXXX" (a name only the installer makes,
// with the id of the process making it), 0600 until it has its final mode,
// then renamed. A killed install leaves them behind; the next install
// removes those of processes no longer running from every folder it writes
// to, so that two installers at once never lose each other's files.
#include <filesystem>
#include <string>

namespace pivdor::installer {

// The mkstemp template of this process's temporary files in `dir`.
std::string InstallerTemporaryTemplate(const std::filesystem::path& dir);

// Removes from `dir` the installer's temporary files, and those of the
// program's whole-file saves (".NAME.tmpPID-N"), whose process is gone:
// regular files of this user only, never a link. Once per folder and
// process; later calls for the same folder do nothing.
void RemoveInstallerLeftovers(const std::filesystem::path& dir);

}  // namespace pivdor::installer
