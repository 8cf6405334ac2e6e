#pragma once
// Whether a path is in the hands of this user alone: code is loaded, and
// root's files are written, only where no other user could have put or
// swapped anything. As ssh checks its keys: every folder from the root down
// to the file, along its real path, belongs to root or to the running user
// and no other user can write it. A sticky world-writable folder such as
// /tmp counts as writable: anyone may create names in it; it is only passed
// on the way to a folder of root or this user in it, which the sticky bit
// keeps everyone else from renaming or replacing. A link on the way
// counts only where it lies in such a folder (else another user chose
// where it leads), and its target is walked the same way.
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace pivdor {

struct PathTrust {
  enum class Verdict {
    Trusted,
    Missing,           // the path, or a folder on it, does not exist
    ForeignOwner,      // `where` belongs to another user
    WritableByOthers,  // its group or everyone may write `where`
  };
  Verdict verdict = Verdict::Missing;
  std::filesystem::path where;  // the real path of the component that failed

  bool trusted() const { return verdict == Verdict::Trusted; }
  // "/home/other/evil belongs to another user", "/tmp can be written by other users"
  std::string reason() const;
};

// A file or folder that only root or the effective user may change.
bool IsTrustedEntry(const struct stat& st);

// Every component of the real path of `path`, `path` itself included;
// `where` is that real path when it is trusted.
PathTrust CheckTrustedPath(const std::filesystem::path& path);

// For saves: the folder that receives `file` (which need not exist).
PathTrust CheckTrustedFolderOf(const std::filesystem::path& file);

// For a folder to be made: the nearest of it and its parents that exists.
PathTrust CheckTrustedFolderFor(const std::filesystem::path& folder);

}  // namespace pivdor
