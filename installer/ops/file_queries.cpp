// The small queries: a file's presence and length, a drive's free space,
// and the prompt for a distribution disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <optional>

#include "installer/ops/dos_path.h"
#include "installer/ops/file_operations.h"
#include "installer/ops/szdd.h"
#include "installer/ops/szdd_length.h"

namespace pivdor::installer {
namespace {

// The length of a regular file that opens for reading. A FIFO is opened
// without waiting for a writer, and is no file.
std::optional<std::int64_t> ReadableLength(const std::optional<std::filesystem::path>& path) {
  // A path that maps to no Unix path gives no length, the same answer as a file that cannot be
  // opened.
  if (!path) return std::nullopt;
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // The type is asked of the open descriptor, not of the name, so type and length belong to the
  // file that was opened.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) return std::nullopt;
  return static_cast<std::int64_t>(info.st_size);
}

// Looks without opening, so a file this user may not read still counts, unlike in ReadableLength.
bool IsFile(const std::optional<std::filesystem::path>& path) {
  struct stat info {};
  return path && ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool FileOperations::FileExists(std::string_view path) {
  return ReadableLength(s_.drives.toUnix(path)).has_value();
}

// Accepts whatever is no directory, even a FIFO or an unreadable file. InstallOneFile asks this
// once FileExists has failed, to choose between "Cannot read file" and "Could not locate file".
bool FileOperations::FileIsPresent(std::string_view path) {
  const auto file = s_.drives.toUnix(path);
  struct stat info {};
  return file && ::stat(file->c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::int64_t FileOperations::GetFileSize(std::string_view path) {
  return ReadableLength(s_.drives.toUnix(path)).value_or(0);
}

std::int64_t FileOperations::GetExpandedSize(std::string_view path) {
  const auto file = s_.drives.toUnix(path);
  if (!file) return 0;
  const int fd = ::open(file->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat info {};
  char start[kSzddHeaderSize];
  ssize_t got = -1;
  // For a directory or a FIFO nothing is read, so got stays -1 and the result is 0.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::read(fd, start, sizeof start);
  ::close(fd);
  if (got < 0) return 0;
  const auto expanded = SzddExpandedLength(std::string_view(start, static_cast<std::size_t>(got)));
  // Without an expanded length from the header, the length on disk counts.
  return expanded ? static_cast<std::int64_t>(*expanded) : static_cast<std::int64_t>(info.st_size);
}

std::int64_t FileOperations::GetDriveFreeSpace(std::string_view drive) {
  const char letter =
      drive.size() == 1 ? DriveLetterOf(std::string{drive[0], ':'}) : DriveLetterOf(drive);
  // The drive stays current after the call. The result is not looked at: the space measured is
  // that of whichever drive is current now.
  s_.drives.setCurrentDrive(letter);
  const auto root = s_.drives.root(s_.drives.currentDrive());
  if (!root) return 0;
  const auto bytes = s_.freeSpace.freeBytes(*root);
  if (!bytes) return 0;
  constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // A count above 2^63 - 1 would turn negative in the cast, so it is capped first.
  return static_cast<std::int64_t>(std::min(*bytes, kMost));
}

bool FileOperations::PromptForDisk(int disk, std::string_view file) {
  if (IsFile(s_.drives.toUnix(file))) return true;
  for (;;) {
    s_.boxes.beep();
    const Answer answer = s_.boxes.show("Please insert disk # " + std::to_string(disk),
                                        kStyleExclamationOkCancelInApp, "SETUP");
    if (answer == Answer::Cancel) return false;
    // The path is mapped again after each box, and an answer other than Cancel leads back to the
    // question while the file is missing.
    if (IsFile(s_.drives.toUnix(file))) return true;
  }
}

}  // namespace pivdor::installer
