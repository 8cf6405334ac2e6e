#pragma once
// Replacing a file so that a crash or a full disk never leaves it half
// written: the bytes go to a new file in the same directory, which is synced
// and then renamed over the old one.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace pivdor {

enum class FileMode {
  // A new file is created 0600 (what the program writes holds numbers and
  // names called); an existing one keeps its permissions, less any the
  // umask would not have given it.
  Keep,
  OwnerOnly,  // 0600 whatever the file had: for files holding the calling-card number
};

enum class WriteOutcome { Written, Failed };

// Through a symbolic link the file it points to is replaced, not the link.
// Only a regular file of this user is replaced: another user's file, a link
// to nothing, a directory or a device fails. On failure the old file is
// untouched and no temporary file is left behind.
WriteOutcome WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 FileMode mode);

// How many files this process has replaced so far, so that what was read
// from a file can tell that it may be out of date.
std::uint64_t FileReplacements();

// Removes the temporary files that replacements of `path` left when the
// process making them was killed (".NAME.tmpPID-N" beside the file, a
// regular file of this user whose process is gone). For start-up: a
// leftover of an earlier process with this process's id counts as gone only
// while this process has replaced no file yet.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

}  // namespace pivdor
