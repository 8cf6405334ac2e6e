/*
 * Opens a log file, turns away whatever is not a regular file, and passes it in 64 KiB chunks to a
 * splitter that appends finished lines straight to the result. As the splitter refers to
 * result.lines itself, an early return still hands back the lines completed so far. Its state
 * lives across chunks, so a line or a CR LF pair may straddle two of them. finish() has to follow
 * the last chunk, or a last line without a line end is lost.
 */
#include "log/read_log_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_descriptor.h"

namespace pivdor {
namespace {

// Collects lines from successive chunks, checking the limits as it goes.
class LineSplitter {
 public:
  LineSplitter(const LogReadLimits& limits, std::vector<std::string>& lines)
      : limits_(limits), lines_(lines) {}

  // False once a limit is reached.
  bool feed(std::string_view chunk) {
    for (char c : chunk) {
      // The LF of a CR LF is skipped: "a\r\nb" gives "a" and "b" with no empty line between, even
      // when a chunk ends after the CR.
      if (afterCr_ && c == '\n') {
        afterCr_ = false;
        continue;
      }
      afterCr_ = c == '\r';
      if (c == '\r' || c == '\n') {
        if (!finishLine()) return false;
        continue;
      }
      // Tested before the byte is added: a line of exactly maxLineBytes passes, one byte more
      // stops the reading and that partial line is dropped.
      if (current_.size() >= limits_.maxLineBytes || bytes_ >= limits_.maxBytes) return false;
      current_ += c;
      ++bytes_;
      open_ = true;
    }
    return true;
  }

  bool finish() { return !open_ || finishLine(); }

 private:
  bool finishLine() {
    if (lines_.size() >= limits_.maxLines) return false;
    lines_.push_back(std::move(current_));
    // A moved-from string has no specified content.
    current_.clear();
    open_ = false;
    return true;
  }

  const LogReadLimits& limits_;
  std::vector<std::string>& lines_;
  std::string current_;
  std::size_t bytes_ = 0;
  bool afterCr_ = false;
  bool open_ = false;  // a line has begun and has no line end yet
};

}  // namespace

LogReadResult ReadLogLines(const std::filesystem::path& file, const LogReadLimits& limits) {
  LogReadResult result;
  // Without O_NONBLOCK, opening a pipe that has no writer would block before the type check below.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    result.error = LastError();
    result.end = errno == ENOENT ? LogReadEnd::NotFound : LogReadEnd::Failed;
    return result;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    result.error = LastError();
    result.end = LogReadEnd::Failed;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    // A directory, or a device or pipe that could deliver bytes without end.
    result.error = S_ISDIR(st.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                       : std::make_error_code(std::errc::invalid_argument);
    result.end = LogReadEnd::Failed;
    return result;
  }

  LineSplitter splitter(limits, result.lines);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = LastError();
      result.end = LogReadEnd::Failed;
      return result;
    }
    if (n == 0) break;
    if (!splitter.feed(std::string_view(buffer, static_cast<std::size_t>(n)))) {
      result.end = LogReadEnd::ListFull;
      return result;
    }
  }
  if (!splitter.finish()) result.end = LogReadEnd::ListFull;
  return result;
}

}  // namespace pivdor
