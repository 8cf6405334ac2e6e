/*
 * Applies the viewer's changes to the default log on disk: whole rewrite, deletion and move. Each
 * operation refuses unsuitable input before it touches a file, and hands system errors back to the
 * caller. The list is only read here, so its remembered file position has to be renewed separately
 * through LogList::rewritten.
 */
#include "log/default_log_changes.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "log/default_log.h"
#include "log/move_file.h"
#include "log/replace_file.h"

namespace pivdor {

RewriteOutcome RewriteDefaultLog(const LogList& list) {
  if (!list.showsDefaultLog()) return {RewriteResult::NotDefaultLog, {}};
  if (!list.complete()) return {RewriteResult::ListIncomplete, {}};
  std::string bytes;
  // Two extra bytes per line for CR LF; an empty list leaves bytes empty and so empties the log.
  bytes.reserve(list.lines().bytes() + 2 * list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    bytes += list.line(i);
    bytes += "\r\n";
  }
  if (std::error_code error = ReplaceFileContents(list.defaultLogPath(), bytes)) {
    return {RewriteResult::Failed, error};
  }
  return {RewriteResult::Written, {}};
}

std::error_code DeleteDefaultLog(const std::filesystem::path& defaultLog) {
  // unlink, not remove: a directory of that name is not the log.
  if (::unlink(defaultLog.c_str()) == 0 || errno == ENOENT) return {};
  return std::error_code(errno, std::generic_category());
}

RenameOutcome RenameDefaultLog(const std::filesystem::path& defaultLog,
                               const std::filesystem::path& target) {
  // Checked before the move, which would replace an existing target. DefaultLogPath accepts any
  // case, so a log moved to another spelling in the same directory could still be found as the
  // default log.
  if (IsDefaultLog(target, defaultLog)) return {RenameResult::IsDefaultLog, {}};
  if (std::error_code error = MoveFile(defaultLog, target)) return {RenameResult::Failed, error};
  return {RenameResult::Moved, {}};
}

}  // namespace pivdor
