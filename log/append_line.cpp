#include "log/append_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/file_descriptor.h"
#include "core/own_file.h"

namespace pivdor {
namespace {

bool EndsInLineEnd(int fd, off_t size) {
  if (size == 0) return true;
  char last = 0;
  if (::pread(fd, &last, 1, size - 1) != 1) return true;  // unreadable: write no extra line end
  return last == '\n' || last == '\r';
}

}  // namespace

std::error_code AppendLine(const std::filesystem::path& file, std::string_view line) {
  // Only a regular file of this user, created private: a log holds every
  // number and name called.
  std::error_code refused;
  FileDescriptor fd(OpenOwnFileToAppend(file, O_RDWR, refused));
  if (!fd.valid()) return refused;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return LastError();

  std::string bytes;
  bytes.reserve(line.size() + 4);
  if (!EndsInLineEnd(fd.get(), st.st_size)) bytes += "\r\n";
  bytes += line;
  bytes += "\r\n";

  std::error_code error = WriteAll(fd.get(), bytes);
  if (!error && ::fdatasync(fd.get()) != 0) error = LastError();
  if (error) {
    // Disk full or similar: take the partial line back. Should that fail too,
    // the write's own error is still the one to report.
    const int restored = ::ftruncate(fd.get(), st.st_size);
    static_cast<void>(restored);
    return error;
  }
  return fd.close();
}

}  // namespace pivdor
