#include "tools/modem/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace pivdor::modem {

std::optional<LogFile> LogFile::open(const std::string& path, std::string& error) {
  // Owner only, an old log too: the dial commands carry the calling-card
  // number. A device or pipe (/dev/null, a terminal) is left as it is.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ::fchmod(fd, 0600) != 0)) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  return LogFile(fd);
}

LogFile::LogFile(LogFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

LogFile::~LogFile() {
  if (fd_ >= 0) close(fd_);
}

void LogFile::writeLine(std::string_view line) {
  // One write per line, unbuffered: nothing waits in the process for a flush.
  std::string text(line);
  text += '\n';
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a full disk loses log lines, not the modem
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace pivdor::modem
