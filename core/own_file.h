#pragma once
// The files this program writes hold what the user dialled (settings with
// the scrambled card, call logs, memory-pad pages). They are written only as
// regular files of this user, so that a planted link (to another user's
// file, or to a device) is never written through even when run as root, and
// they are created private.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <system_error>

namespace pivdor {

// A regular file owned by the effective user.
bool IsOwnRegularFile(const struct stat& st);

// What may be written at `path` (after following its links): nothing yet
// (false, no error), a regular file of this user (true, `st` filled), or
// anything else (an error: not permitted for another user's file, invalid
// argument for a directory, pipe, device or a dangling link).
bool ExistingOwnFile(const std::filesystem::path& path, struct stat& st, std::error_code& error);

// The process's umask, and `mode` less the bits it takes away: what the
// user lets files have.
mode_t CurrentUmask();
mode_t WithinUmask(mode_t mode);

// Opens `path` for appending (O_APPEND, close-on-exec, non-blocking) as a
// regular file of this user, creating it 0600 when missing (never through a
// link). An existing file keeps its mode unless it is wider than the umask
// allows; then the extra bits are taken away. -1 and `error` on failure.
int OpenOwnFileToAppend(const std::filesystem::path& path, int access, std::error_code& error);

}  // namespace pivdor
