#pragma once
// The command log on disk: each line written at once, so that a test reading
// the file while the modem runs sees every line already received.
#include <optional>
#include <string>
#include <string_view>

namespace pivdor::modem {

class LogFile {
 public:
  // Created or emptied; nothing, and `error` set, when it cannot be opened.
  static std::optional<LogFile> open(const std::string& path, std::string& error);

  LogFile(LogFile&& other) noexcept;
  LogFile& operator=(LogFile&&) = delete;
  ~LogFile();

  void writeLine(std::string_view line);

 private:
  explicit LogFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace pivdor::modem
