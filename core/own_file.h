#pragma once
// The files this program writes hold what the user dialled (settings with
// the scrambled card, call logs, memory-pad pages). They are written only as
// regular files of this user and never through a symbolic link, not even a
// link to one of the user's own files: a link at the name written is
// refused, the link and what it points to left alone. Running as root, a
// file is written only in a folder no other user can change (see
// trusted_path.h), so that a link planted higher up leads nowhere either.
// New files are created private.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <system_error>
#include <type_traits>

namespace pivdor {

// Why a save was refused before anything was written; what the user is
// told (error.message()) as for any failed save.
enum class SaveRefusal {
  TargetIsLink = 1,  // the name is a symbolic link
  NotOwnFile,        // a regular file of another user
  NotRegularFile,    // a folder, pipe or device
  UnsafeFolder,      // root, in a folder another user can change
};
const std::error_category& SaveRefusalCategory();
std::error_code make_error_code(SaveRefusal refusal);

// A regular file owned by the effective user.
bool IsOwnRegularFile(const struct stat& st);

// Running as root, SaveRefusal::UnsafeFolder when the folder receiving
// `file` fails the trust check; nothing otherwise, and never for other users.
std::error_code CheckFolderForSave(const std::filesystem::path& file);

// What may be written at `path`, never following a link: nothing yet (false,
// no error), a regular file of this user (true, `st` filled), or anything
// else (false, a SaveRefusal or the error of looking). Includes
// CheckFolderForSave.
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

// Creates `path` 0600 for writing, failing when any name is there (a file,
// or a link even to nothing: O_EXCL never follows one). -1 and `error`
// (std::errc::file_exists for a name taken) on failure.
int CreateOwnFile(const std::filesystem::path& path, std::error_code& error);

}  // namespace pivdor

template <>
struct std::is_error_code_enum<pivdor::SaveRefusal> : std::true_type {};
