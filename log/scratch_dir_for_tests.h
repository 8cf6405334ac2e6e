/*
 * Gives a test a directory that lasts as long as its object, and a way to make writes fail on
 * demand. ScratchDir and FileSizeLimit both set something up in the constructor and undo it in the
 * destructor, so neither can be copied: a second copy would undo it twice. The size limit and the
 * signal handling belong to the whole process, so they also hold for the code under test.
 */
#pragma once
// Test helpers: a fresh directory per test, whole-file reads and writes, and
// bytes shown with their line ends visible.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace pivdor::testing_support {

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp writes the chosen letters over the six X's in place, so the path is taken from the
    // string after the call.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "pivdor-log-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~ScratchDir() {
    // A test may have taken rights away from the directory. The owner's come back first, because
    // its entries cannot be listed or removed without them; the error code keeps the destructor
    // from throwing.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// While it lives, writes that would make any file larger than `bytes` fail
// part-way with EFBIG: a full disk, simulated.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process; ignored, it lets the write return EFBIG instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // The hard limit stays as it was, so the destructor may raise the soft one again without
    // privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

// "a<CR><LF>\x81" for failure messages.
inline std::string Shown(std::string_view bytes) {
  std::string out;
  // Unsigned, so that 0x81 prints as \x81 and not sign-extended.
  for (unsigned char c : bytes) {
    if (c == '\r') {
      out += "<CR>";
    } else if (c == '\n') {
      out += "<LF>";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace pivdor::testing_support
