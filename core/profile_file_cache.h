#pragma once
// A profile file read once and kept while it stays the same file with the
// same contents: the settings are looked up on every dial (the port's
// device), and the file changes only when someone saves it.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>

#include "core/profile_file.h"

namespace pivdor {

class ProfileFileCache {
 public:
  // The file as it is now. It is read again when its device, inode, size,
  // modification or change time differ from the last read, and after any
  // file replacement by this process (a replaced file may reuse the inode
  // within one tick of the file times).
  const ProfileRead& read(const std::filesystem::path& path);

  // How often the file was really read; for tests.
  int reads() const { return reads_; }

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;
    std::uint64_t replacements = 0;
    bool operator==(const Identity&) const = default;
  };

  std::filesystem::path path_;
  bool valid_ = false;
  Identity identity_;
  ProfileRead read_;
  int reads_ = 0;
};

}  // namespace pivdor
