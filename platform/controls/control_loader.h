#pragma once
// Loads the three control libraries from one directory: the Windows system
// directory the installer recorded in the settings file, or the build tree
// when the dialer runs uninstalled. A library that is missing, lies where
// another user could have put or changed it, is cut short, does not load or
// is not what its name says gives a message naming it. The dialer checks
// them all at its start and loads each at its first use: what they link
// (printing, the serial port) is then nothing a start waits for.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_descriptor.h"
#include "platform/controls/control_library.h"

namespace pivdor {

struct KnownControlLibrary {
  const char* file;  // "PIVDORCM.VBX"
  ControlKind kind;
};
inline constexpr KnownControlLibrary kControlLibraries[] = {
    {"PIVDOR3D.VBX", ControlKind::ThreeD},
    {"PIVDORCM.VBX", ControlKind::Comm},
    {"PIVDORDL.VBX", ControlKind::Dialog},
};

// The directory the libraries are loaded from: the settings file's
// [Setup] SystemDirectory when the installer set it; otherwise the first of
// `candidates` (a package's library directory, the build tree) that holds
// them, or the last one, to be named in the message.
std::filesystem::path ControlLibraryDirectory(const std::filesystem::path& settingsFile,
                                              const std::vector<std::filesystem::path>& candidates);

// One library file opened and checked without loading it: every folder of
// its real path and the file itself belong to root or this user and no other
// user can write them, it is opened without following a link, it holds
// every segment its ELF header names, and its version block names it and
// this version. Loading then goes through the open descriptor
// (/proc/self/fd/N), so that nothing can be swapped in between.
struct CheckedControlLibrary {
  FileDescriptor fd;  // valid when the file may be loaded
  std::string error;  // else the message naming it, as ControlLibraries::error()
};
CheckedControlLibrary OpenControlLibrary(const std::filesystem::path& dir,
                                         const KnownControlLibrary& library);

class ControlLibraries {
 public:
  ControlLibraries() = default;
  ~ControlLibraries();
  ControlLibraries(const ControlLibraries&) = delete;
  ControlLibraries& operator=(const ControlLibraries&) = delete;

  // Checks all three (once), loading none; false with error() set at the first
  // that fails. The files stay open: what use() loads is what was checked,
  // and the installer sees them in use.
  bool check(const std::filesystem::path& dir);
  // The library of `kind`, loaded at its first use once check() passed;
  // null, with error() set, when it does not load.
  const ControlLibraryInfo* use(ControlKind kind);
  // Checks and loads all three.
  bool load(const std::filesystem::path& dir);
  // "The control library PIVDORCM.VBX (/path) could not be loaded: ..."
  const std::string& error() const { return error_; }
  // A library loaded already, or null.
  const ControlLibraryInfo* info(ControlKind kind) const;

 private:
  struct Library {
    const KnownControlLibrary* known = nullptr;
    std::filesystem::path file;
    // Open while the library is: the loader knows a library by its
    // /proc/self/fd name, which a reused number would repeat.
    FileDescriptor fd;
    void* handle = nullptr;
    const ControlLibraryInfo* info = nullptr;
    std::string error;  // why it did not load, kept for later uses
  };
  Library* find(ControlKind kind);

  std::vector<Library> libraries_;
  std::string error_;
};

}  // namespace pivdor
