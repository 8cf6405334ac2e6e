// Streamed SZDD expansion between two open files.
#include <unistd.h>

#include <cerrno>

#include "installer/ops/szdd.h"

namespace pivdor::installer {

// Both descriptors stay open and remain the caller's to close.
SzddStreamResult SzddExpandFile(int in, int out) {
  const auto read = [in](char* buffer, std::size_t size) -> std::optional<std::size_t> {
    for (;;) {
      const ssize_t got = ::read(in, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      // A read broken off by a signal is tried again; another error ends the expansion as
      // Unreadable.
      if (errno != EINTR) return std::nullopt;
    }
  };
  const auto write = [out](std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t wrote = ::write(out, bytes.data(), bytes.size());
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return false;
      // One call may take only part of the piece, so the loop goes on with the rest.
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
  };
  return SzddExpandStream(read, write);
}

}  // namespace pivdor::installer
