/*
 * Closes, moves and writes POSIX descriptors, turning the errno of a failed call into an
 * error_code.
 */
#include "core/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace pivdor {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

FileDescriptor::~FileDescriptor() { close(); }

int FileDescriptor::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::error_code FileDescriptor::close() {
  if (fd_ < 0) return {};
  // release() sets fd_ to -1 before ::close runs, so a failed close is not repeated by the
  // destructor.
  const int result = ::close(release());
  return result == 0 ? std::error_code{} : LastError();
}

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

std::error_code WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // Interrupted before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return LastError();
    }
    // No progress on a non-empty buffer would loop forever.
    if (n == 0) return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace pivdor
