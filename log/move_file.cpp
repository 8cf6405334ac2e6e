#include "log/move_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/file_descriptor.h"
#include "core/own_file.h"
#include "log/replace_file.h"

namespace pivdor {
namespace {

std::error_code ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the S_ISREG check then
  // refuses it.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return LastError();
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return LastError();
  if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::invalid_argument);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // A signal came before any byte was read, so nothing is lost by reading again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) return {};
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::error_code MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The same rule as for any save: no link at `to`, no other user's file.
  struct stat st {};
  std::error_code refused;
  ExistingOwnFile(to, st, refused);
  if (refused) return refused;
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  if (errno != EXDEV) return LastError();

  std::string bytes;
  if (std::error_code error = ReadWholeFile(from, bytes)) return error;
  if (std::error_code error = ReplaceFileContents(to, bytes)) return error;
  if (::unlink(from.c_str()) != 0) return LastError();
  return {};
}

}  // namespace pivdor
