#pragma once
// Replacing a file so that a crash or a full disk never leaves it half
// written: the bytes go to a new private file in the same directory, which
// is synced and then renamed over the old one.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace pivdor {

enum class FileMode {
  // A new file is created 0600 (what the program writes holds numbers and
  // names called); an existing one keeps its permissions, less any the
  // umask would not have given it.
  Keep,
  OwnerOnly,  // 0600 whatever the file had: for files holding the calling-card number
  Program,    // 0755: a program others may run (the installer's copy of itself)
};

enum class WriteOutcome { Written, Failed };

// Only a regular file of this user is replaced, never through a symbolic
// link: a link at `path` (even to one of the user's files), another user's
// file, a directory or a device fails with a SaveRefusal (own_file.h), as
// does, for root, a folder another user can change. On failure the old file
// is untouched and no temporary file is left behind.
//
// The temporary file is created 0600 and unnamed (O_TMPFILE) where the file
// system allows, and given a name only once complete; elsewhere it is
// created under that name at once: ".NAME.tmpPID-N" beside the file.
std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                            FileMode mode);
WriteOutcome WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 FileMode mode);

// How many files this process has replaced so far, so that what was read
// from a file can tell that it may be out of date.
std::uint64_t FileReplacements();

// Removes the temporary files that replacements left when the process
// making them was killed (".NAME.tmpPID-N", a regular file of this user, not
// a link, whose process is gone): those of `path` beside it, or, for
// RemoveLeftoverTemporariesIn, those of any file in `dir` (the program's own
// folder). For start-up, under the single-instance guard: a leftover of an
// earlier process with this process's id counts as gone only while this
// process has replaced no file yet.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);
void RemoveLeftoverTemporariesIn(const std::filesystem::path& dir);

}  // namespace pivdor
