#pragma once
// The few POSIX file calls the program's files need, with errors as error codes.
#include <string_view>
#include <system_error>

namespace pivdor {

// Owns an open descriptor and closes it once.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  ~FileDescriptor();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();
  // Closes now; a failing close is reported (it can mean lost writes).
  std::error_code close();

 private:
  int fd_ = -1;
};

std::error_code LastError();

// Writes every byte, retrying short writes and interruptions.
std::error_code WriteAll(int fd, std::string_view bytes);

}  // namespace pivdor
