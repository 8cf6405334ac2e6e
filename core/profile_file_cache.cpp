#include "core/profile_file_cache.h"

#include <sys/stat.h>

#include "core/atomic_file.h"

namespace pivdor {
namespace {

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

const ProfileRead& ProfileFileCache::read(const std::filesystem::path& path) {
  struct stat st {};
  const bool known = ::stat(path.c_str(), &st) == 0;
  Identity now;
  if (known) {
    now = {
        st.st_dev,         st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim),
        FileReplacements()};
  }
  // Identified before the read: a change while reading leaves a newer file
  // under the older identity, which the next call reads again.
  if (!(known && valid_ && path == path_ && now == identity_)) {
    read_ = ReadProfileFile(path);
    ++reads_;
    path_ = path;
    identity_ = now;
    valid_ = known;
  }
  return read_;
}

}  // namespace pivdor
