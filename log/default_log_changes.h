#pragma once
// The three ways the viewer changes the default log file: rewriting it from
// the list after an edit, deleting it (Clear Log), moving it to a saved log's
// name (Save As). Each returns its failure; none shows a message.
#include <filesystem>
#include <system_error>

#include "log/log_list.h"

namespace pivdor {

enum class RewriteResult {
  Written,
  NotDefaultLog,   // the list shows another log: writing it would replace the default log
  ListIncomplete,  // the list lost lines at its load: writing it would drop them
  Failed,          // the file is as it was
};

struct RewriteOutcome {
  RewriteResult result = RewriteResult::Written;
  std::error_code error;
};

// Writes every list line, in list order, each with CR LF, as the default
// log's whole contents; through a temporary file, so the old log stays
// whole until the new one is complete. A line the list holds cut is copied
// whole from the file it was read from (Failed when that file was replaced
// or shortened since).
RewriteOutcome RewriteDefaultLog(const LogList& list);

// Removes the default log; a missing file is not an error.
std::error_code DeleteDefaultLog(const std::filesystem::path& defaultLog);

enum class RenameResult {
  Moved,
  IsDefaultLog,  // the chosen name is the default log itself: nothing changed
  Failed,        // the default log is where it was, with all its entries
};

struct RenameOutcome {
  RenameResult result = RenameResult::Moved;
  std::error_code error;
};

// Moves the default log to `target` (replacing a file there); no copy stays
// behind. On anything but Moved the caller must stop before Clear Log's
// question, which would otherwise delete the entries that were not moved.
RenameOutcome RenameDefaultLog(const std::filesystem::path& defaultLog,
                               const std::filesystem::path& target);

}  // namespace pivdor
