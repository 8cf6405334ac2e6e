#include "log/default_log_changes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/file_descriptor.h"
#include "log/default_log.h"
#include "log/move_file.h"
#include "log/replace_file.h"

namespace pivdor {

namespace {

// The file the list's cut lines were read from, when it is still that file.
std::error_code OpenSource(const LogList& list, FileDescriptor& fd) {
  fd = FileDescriptor(::open(list.defaultLogPath().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.valid()) return LastError();
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return LastError();
  if (static_cast<std::uint64_t>(st.st_dev) != list.source().device ||
      static_cast<std::uint64_t>(st.st_ino) != list.source().inode) {
    // Replaced since it was read: its bytes are not the cut lines'.
    return std::make_error_code(std::errc::io_error);
  }
  return {};
}

std::error_code AppendFileBytes(int fd, const CutLine& cut, std::string& bytes) {
  const std::size_t start = bytes.size();
  bytes.resize(start + cut.length);
  std::uint64_t done = 0;
  while (done < cut.length) {
    const ssize_t n = ::pread(fd, bytes.data() + start + done, cut.length - done,
                              static_cast<off_t>(cut.offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) return std::make_error_code(std::errc::io_error);  // shorter now
    done += static_cast<std::uint64_t>(n);
  }
  return {};
}

}  // namespace

RewriteOutcome RewriteDefaultLog(const LogList& list) {
  if (!list.showsDefaultLog()) return {RewriteResult::NotDefaultLog, {}};
  if (!list.complete()) return {RewriteResult::ListIncomplete, {}};
  const PackedLines& lines = list.lines();
  FileDescriptor source;
  if (!lines.cutLines().empty()) {
    if (std::error_code error = OpenSource(list, source)) return {RewriteResult::Failed, error};
  }
  std::string bytes;
  bytes.reserve(lines.sourceBytes() + 2 * lines.size());
  auto nextCut = lines.cutLines().begin();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line too long for the list goes back as the file holds it, not cut.
    if (nextCut != lines.cutLines().end() && nextCut->line == i) {
      if (std::error_code error = AppendFileBytes(source.get(), *nextCut++, bytes)) {
        return {RewriteResult::Failed, error};
      }
    } else {
      bytes += lines[i];
    }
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
