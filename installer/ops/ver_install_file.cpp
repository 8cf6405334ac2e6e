// VerInstallFile: the new file goes to a temporary file beside the
// installed one and is renamed over it once nothing stands in the way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "core/own_file.h"
#include "core/text_codec.h"
#include "core/version_block.h"
#include "installer/ops/dos_path.h"
#include "installer/ops/installer_leftovers.h"
#include "installer/ops/szdd.h"
#include "installer/ops/version_library.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;

// The new file, read as it is written out: expanded when SZDD, else
// copied, so that a file of any size passes through a few buffers.
class Source {
 public:
  ~Source() {
    if (fd_ >= 0) ::close(fd_);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // A name ending in "_" is a compressed distribution file, so it must be
  // SZDD; the SZDD magic with another mode is a file that cannot expand.
  static std::unique_ptr<Source> Open(const std::optional<fs::path>& path, std::string_view name) {
    if (!path) return nullptr;
    std::unique_ptr<Source> source(
        new Source(::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)));
    struct stat info {};
    if (source->fd_ < 0 || ::fstat(source->fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
      return nullptr;
    }
    char header[kSzddHeaderSize];
    const ssize_t got = ::pread(source->fd_, header, sizeof header, 0);
    if (got < 0) return nullptr;
    const std::string_view start(header, static_cast<std::size_t>(got));
    source->szdd_ = IsSzdd(start);
    if (source->szdd_) {
      source->length_ = SzddLength(start);
    } else if (!name.empty() && name.back() == '_') {
      return nullptr;
    } else {
      source->length_ = static_cast<std::uint64_t>(info.st_size);
    }
    return source;
  }

  // The bytes the file will have.
  std::uint64_t length() const { return length_; }

  // Writes the file to `out`: 0, or the VIF flag of the failure. A source
  // that does not expand to its header's length is one that cannot be read.
  std::uint32_t writeTo(int out) {
    int writeError = 0;
    const auto read = [this](char* buffer, std::size_t size) -> std::optional<std::size_t> {
      for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return std::nullopt;
      }
    };
    const auto write = [out, &writeError](std::string_view bytes) {
      while (!bytes.empty()) {
        const ssize_t wrote = ::write(out, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
          writeError = wrote < 0 ? errno : ENOSPC;
          return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
      }
      return true;
    };
    const auto failure = [&writeError] {
      return writeError == ENOSPC || writeError == EDQUOT ? VIF_OUTOFSPACE : VIF_CANNOTCREATE;
    };
    if (szdd_) {
      const SzddStatus status = SzddExpandStream(read, write).status;
      if (status == SzddStatus::Expanded) return 0;
      return status == SzddStatus::Unwritten ? failure() : VIF_CANNOTREADSRC;
    }
    std::unique_ptr<char[]> buffer(new char[kCopyChunk]);
    for (;;) {
      const auto got = read(buffer.get(), kCopyChunk);
      if (!got) return VIF_CANNOTREADSRC;
      if (*got == 0) return 0;
      if (!write(std::string_view(buffer.get(), *got))) return failure();
    }
  }

 private:
  static constexpr std::size_t kCopyChunk = 64 * 1024;
  explicit Source(int fd) : fd_(fd) {}
  int fd_;
  bool szdd_ = false;
  std::uint64_t length_ = 0;
};

// Writes the source to a new file in `dir`; its name, or the VIF flag of
// the failure.
std::uint32_t WriteTemporary(const fs::path& dir, Source& source, unsigned mode,
                             std::string& name) {
  RemoveInstallerLeftovers(dir);
  std::string pattern = InstallerTemporaryTemplate(dir);
  const int fd = ::mkstemp(pattern.data());  // 0600 until the file has its final mode
  if (fd < 0) return VIF_CANNOTCREATE;
  std::uint32_t failure = source.writeTo(fd);
  if (failure == 0 && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) {
    failure = errno == ENOSPC || errno == EDQUOT ? VIF_OUTOFSPACE : VIF_CANNOTCREATE;
  }
  if (::close(fd) != 0 && failure == 0) failure = VIF_CANNOTCREATE;
  if (failure != 0) {
    ::unlink(pattern.c_str());
    return failure;
  }
  name = fs::path(pattern).filename().string();
  return 0;
}

// The language of a file's first version table, when it has one.
std::optional<std::string> LanguageOf(const fs::path& file) {
  const auto block = GetFileVersionInfo(file);
  if (!block) return std::nullopt;
  const auto translation = VerQueryValue(*block, "\\VarFileInfo\\Translation");
  if (!translation || translation->size() < 2) return std::nullopt;
  // The first two bytes are the language; what follows them is left out of the comparison.
  return translation->substr(0, 2);
}

// Only this one string table is read. A file without it has no version here, and the caller then
// skips the version test.
std::optional<std::string> FileVersionOf(const fs::path& file) {
  const auto block = GetFileVersionInfo(file);
  if (!block) return std::nullopt;
  return VerQueryValue(*block, "\\StringFileInfo\\040904E4\\FileVersion");
}

// Keeps a name from leading out of the directory it is joined to.
bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

}  // namespace

std::uint32_t VersionLibrary::VerInstallFile(std::uint32_t flags, std::string_view sourceName,
                                             std::string_view destinationName,
                                             std::string_view sourceDir,
                                             std::string_view destinationDir,
                                             std::string& currentDir, std::string& tempFile) {
  const bool force = (flags & VIFF_FORCEINSTALL) != 0;
  const auto dir = drives_.toUnix(WithBackslash(destinationDir));
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec) || !PlainName(destinationName)) return VIF_CANNOTCREATE;
  const fs::path destination =
      *drives_.toUnix(WithBackslash(destinationDir) + std::string(destinationName));
  // Root, in a folder another user can change: nothing goes there.
  if (CheckFolderForSave(destination)) return VIF_CANNOTCREATE;

  // The temporary file of an earlier call, or a new one.
  std::string temp;
  if (force && PlainName(tempFile) &&
      fs::is_regular_file(fs::symlink_status(*dir / Utf8FromWindows1252(tempFile), ec))) {
    temp = Utf8FromWindows1252(tempFile);
  } else {
    const auto source = Source::Open(
        drives_.toUnix(WithBackslash(sourceDir) + std::string(sourceName)), sourceName);
    if (!source) return VIF_CANNOTREADSRC;
    const auto free = freeSpace_.freeBytes(*dir);
    if (free && *free < source->length()) return VIF_OUTOFSPACE;
    if (const auto failed =
            WriteTemporary(*dir, *source, InstalledFileMode(destinationName), temp)) {
      return failed;
    }
  }
  const fs::path tempPath = *dir / temp;
  auto keepTemporary = [&](std::uint32_t result) {
    tempFile = Windows1252FromUtf8(temp);
    return result | VIF_TEMPFILE;
  };

  struct stat installed {};
  if (::lstat(destination.c_str(), &installed) == 0) {
    currentDir = WithBackslash(destinationDir);
    if (!S_ISREG(installed.st_mode)) {
      ::unlink(tempPath.c_str());
      return VIF_CANNOTDELETE;
    }
    std::uint32_t found = 0;
    if (!force) {
      const auto newVersion = FileVersionOf(tempPath);
      const auto oldVersion = FileVersionOf(destination);
      if (newVersion && oldVersion && CompareVersions(*newVersion, *oldVersion) < 0) {
        found |= VIF_SRCOLD | VIF_MISMATCH;
      }
      const auto newLanguage = LanguageOf(tempPath);
      const auto oldLanguage = LanguageOf(destination);
      if (newLanguage && oldLanguage && *newLanguage != *oldLanguage) {
        found |= VIF_DIFFLANG | VIF_MISMATCH;
      }
      // A rename replaces a read-only file, so its mode is looked at here.
      if ((installed.st_mode & S_IWUSR) == 0) found |= VIF_WRITEPROT;
    }
    if (fileInUse_.inUse(destination)) found |= VIF_FILEINUSE;
    if (found != 0) return keepTemporary(found);
  }

  if (::rename(tempPath.c_str(), destination.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return VIF_CANNOTRENAME;
  }
  tempFile.clear();
  return 0;
}

}  // namespace pivdor::installer
