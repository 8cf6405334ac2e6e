#include "platform/posix/system_facts_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "core/file_descriptor.h"

namespace pivdor {
namespace {

// /proc/meminfo is some 1.5 kB; anything far beyond is not it.
constexpr std::size_t kMaxFactFile = 64 * 1024;

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
  // Non-blocking, so that a pipe put in the file's place cannot stall the
  // opening window; then only a regular file is read (procfs files are).
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (text.size() < kMaxFactFile) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

KernelIdentity ReadKernelIdentity() {
  KernelIdentity identity;
  struct utsname names {};
  if (::uname(&names) != 0) return identity;
  if (names.sysname[0] != '\0') identity.name = names.sysname;
  identity.version = ParseKernelRelease(names.release);
  return identity;
}

std::optional<std::uint64_t> ReadFreeMemory(const std::filesystem::path& meminfo) {
  const std::optional<std::string> text = ReadSmallFile(meminfo);
  if (!text) return std::nullopt;
  return ParseMemAvailable(*text);
}

std::optional<int> ReadFreeOpenFilePercent() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  DIR* dir = ::opendir("/proc/self/fd");
  // Too many open files: that is the answer, not a failure to find it.
  if (dir == nullptr && errno == EMFILE) return 0;
  if (dir == nullptr) return std::nullopt;
  // The listing holds a descriptor of its own, gone once it closes.
  const std::string listing = std::to_string(::dirfd(dir));
  std::int64_t open = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] != '.' && entry->d_name != listing) ++open;
  }
  ::closedir(dir);
  return FreePercent(open, static_cast<std::int64_t>(limit.rlim_cur));
}

PosixSystemFactsReader::PosixSystemFactsReader(SystemFactSources sources)
    : sources_(std::move(sources)) {}

bool PosixSystemFactsReader::DebugBuild() {
#ifdef PIVDOR_DEBUG_BUILD
  return true;
#else
  return false;
#endif
}

SystemFacts PosixSystemFactsReader::read() {
  SystemFacts facts;
  KernelIdentity kernel = ReadKernelIdentity();
  facts.systemName = std::move(kernel.name);
  facts.version = kernel.version;
  if (sources_.displayMode) facts.displayMode = sources_.displayMode();
  facts.debugBuild = DebugBuild();
  facts.freeMemoryBytes = ReadFreeMemory(sources_.meminfo);
  facts.freeResourcePercent = ReadFreeOpenFilePercent();
  return facts;
}

}  // namespace pivdor
