#include "core/read_log_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "core/file_descriptor.h"

namespace pivdor {
namespace {

constexpr std::size_t kChunkBytes = 1u << 20;
constexpr std::string_view kCutMarker = "...";
constexpr std::size_t kRoomForNewEntries = 1u << 20;  // some 9,000 entries

// Cuts successive chunks into lines, checking the limits as it goes. Runs of
// bytes between line ends go into the list whole: the line ends are found
// with memchr, each byte looked at once per kind of line end.
class LineSplitter {
 public:
  LineSplitter(const LogReadLimits& limits, PackedLines& lines, LogReadPosition& position)
      : limits_(limits), lines_(lines), position_(position) {}

  // False once a limit is reached; the line that crossed it is dropped.
  // `at` is where `data` lies in the file.
  bool feed(const char* data, std::size_t size, std::uint64_t at) {
    const char* const end = data + size;
    const char* p = data;
    const char* nextCr = nullptr;
    const char* nextLf = nullptr;
    while (p < end) {
      if (position_.afterCr) {
        position_.afterCr = false;
        if (*p == '\n') {
          ++p;
          continue;
        }
      }
      if (nextCr == nullptr || nextCr < p) nextCr = find(p, end, '\r');
      if (nextLf == nullptr || nextLf < p) nextLf = find(p, end, '\n');
      const char* lineEnd = std::min(nextCr, nextLf);
      if (lineEnd > p && !addBytes(p, static_cast<std::size_t>(lineEnd - p),
                                   at + static_cast<std::uint64_t>(p - data))) {
        return false;
      }
      if (lineEnd == end) break;
      if (!position_.open && !startLine()) return false;
      position_.open = false;
      position_.afterCr = *lineEnd == '\r';
      p = lineEnd + 1;
    }
    return true;
  }

  // Takes back the line that was being read when a limit stopped the read.
  void dropOpenLine() {
    if (position_.open && !lines_.empty()) lines_.pop_back();
    position_.open = false;
  }

 private:
  static const char* find(const char* from, const char* end, char c) {
    const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
  }

  bool startLine() {
    if (lines_.size() >= limits_.maxLines) return false;
    lines_.push_back({});
    position_.open = true;
    return true;
  }

  // `at`: where the bytes lie in the file.
  bool addBytes(const char* p, std::size_t n, std::uint64_t at) {
    if (!position_.open && !startLine()) return false;
    if (lines_.backIsCut()) {
      lines_.growBackCut(n);
      return true;
    }
    const std::size_t held = lines_.back().size();
    if (held + n <= limits_.maxLineBytes) {
      if (lines_.bytes() + n > limits_.maxBytes) return false;
      lines_.extendBack(std::string_view(p, n));
      return true;
    }
    // Too long to hold: its start is shown, and its bytes stay in the file.
    const std::size_t room = limits_.maxLineBytes;
    const std::size_t mark = std::min(kCutMarker.size(), room);
    const std::size_t keep = room - mark;
    if (lines_.bytes() - held + room > limits_.maxBytes) return false;
    if (held < keep) lines_.extendBack(std::string_view(p, keep - held));
    lines_.cutBack(keep, kCutMarker.substr(0, mark), at - held, held + n);
    return true;
  }

  const LogReadLimits& limits_;
  PackedLines& lines_;
  LogReadPosition& position_;
};

struct OpenedLog {
  FileDescriptor fd;
  struct stat st {};
  LogReadEnd end = LogReadEnd::Complete;
  std::error_code error;
};

OpenedLog OpenLog(const std::filesystem::path& file) {
  OpenedLog log;
  log.fd = FileDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!log.fd.valid()) {
    log.error = LastError();
    log.end = errno == ENOENT ? LogReadEnd::NotFound : LogReadEnd::Failed;
    return log;
  }
  if (::fstat(log.fd.get(), &log.st) != 0) {
    log.error = LastError();
    log.end = LogReadEnd::Failed;
    return log;
  }
  if (!S_ISREG(log.st.st_mode)) {
    // A directory, or a device or pipe that could deliver bytes without end.
    log.error = S_ISDIR(log.st.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                        : std::make_error_code(std::errc::invalid_argument);
    log.end = LogReadEnd::Failed;
  }
  return log;
}

// Reads from the descriptor's position to the end of the file.
LogReadEnd ReadRest(int fd, const LogReadLimits& limits, PackedLines& lines,
                    LogReadPosition& position, std::error_code& error) {
  LineSplitter splitter(limits, lines, position);
  std::unique_ptr<char[]> buffer(new char[kChunkBytes]);
  try {
    for (;;) {
      const ssize_t n = ::read(fd, buffer.get(), kChunkBytes);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = LastError();
        splitter.dropOpenLine();
        return LogReadEnd::Failed;
      }
      if (n == 0) return LogReadEnd::Complete;
      const std::uint64_t at = position.offset;
      position.offset += static_cast<std::uint64_t>(n);
      if (!splitter.feed(buffer.get(), static_cast<std::size_t>(n), at)) {
        splitter.dropOpenLine();
        return LogReadEnd::ListFull;
      }
    }
  } catch (const std::bad_alloc&) {
    error = std::make_error_code(std::errc::not_enough_memory);
    splitter.dropOpenLine();
    return LogReadEnd::ListFull;
  }
}

}  // namespace

LogReadResult ReadLogLines(const std::filesystem::path& file, const LogReadLimits& limits) {
  LogReadResult result;
  OpenedLog log = OpenLog(file);
  if (log.end != LogReadEnd::Complete) {
    result.end = log.end;
    result.error = log.error;
    return result;
  }
  result.position.device = log.st.st_dev;
  result.position.inode = log.st.st_ino;
  // One allocation for the bytes of a file of the usual kind, with room for
  // the entries logged while it is shown: the first of them would otherwise
  // copy every byte into a larger buffer. A file that grows meanwhile still
  // reads to its end.
  const auto size = static_cast<std::size_t>(std::max<off_t>(log.st.st_size, 0));
  try {
    result.lines.reserve(std::min(size + kRoomForNewEntries, limits.maxBytes),
                         std::min(size / 64 + 16, limits.maxLines));
  } catch (const std::bad_alloc&) {
    result.end = LogReadEnd::ListFull;
    result.error = std::make_error_code(std::errc::not_enough_memory);
    return result;
  }
  result.end = ReadRest(log.fd.get(), limits, result.lines, result.position, result.error);
  return result;
}

LogReadEnd ReadAppendedLogLines(const std::filesystem::path& file, PackedLines& lines,
                                LogReadPosition& position, const LogReadLimits& limits) {
  OpenedLog log = OpenLog(file);
  if (log.end != LogReadEnd::Complete) return LogReadEnd::Replaced;
  if (static_cast<std::uint64_t>(log.st.st_dev) != position.device ||
      static_cast<std::uint64_t>(log.st.st_ino) != position.inode ||
      static_cast<std::uint64_t>(log.st.st_size) < position.offset) {
    return LogReadEnd::Replaced;
  }
  if (::lseek(log.fd.get(), static_cast<off_t>(position.offset), SEEK_SET) < 0) {
    return LogReadEnd::Replaced;
  }
  std::error_code error;
  return ReadRest(log.fd.get(), limits, lines, position, error);
}

}  // namespace pivdor
