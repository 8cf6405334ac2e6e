#include "core/trusted_path.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <vector>

namespace pivdor {
namespace {

namespace fs = std::filesystem;

PathTrust Verdict(PathTrust::Verdict verdict, fs::path where) {
  return PathTrust{verdict, std::move(where)};
}

PathTrust CheckEntry(const fs::path& component) {
  struct stat st {};
  if (::lstat(component.c_str(), &st) != 0) return Verdict(PathTrust::Verdict::Missing, component);
  if (st.st_uid != 0 && st.st_uid != ::geteuid())
    return Verdict(PathTrust::Verdict::ForeignOwner, component);
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return Verdict(PathTrust::Verdict::WritableByOthers, component);
  return Verdict(PathTrust::Verdict::Trusted, component);
}

// `folder` (lstat `st`) fails CheckEntry only for being open to others: it
// may be passed when it is sticky, root's or ours, and the next name in it
// is a real folder (not a link) of root or this user.
bool PassableStickyFolder(const struct stat& st, const std::string* nextName,
                          const fs::path& folder) {
  if (nextName == nullptr || nextName->empty() || *nextName == "." || *nextName == "..") {
    return false;
  }
  if (!S_ISDIR(st.st_mode) || (st.st_mode & S_ISVTX) == 0) return false;
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return false;
  struct stat inner {};
  if (::lstat((folder / *nextName).c_str(), &inner) != 0) return false;
  return S_ISDIR(inner.st_mode) && (inner.st_uid == 0 || inner.st_uid == ::geteuid());
}

}  // namespace

std::string PathTrust::reason() const {
  switch (verdict) {
    case Verdict::Trusted:
      return where.string() + " is safe";
    case Verdict::Missing:
      return where.string() + " does not exist";
    case Verdict::ForeignOwner:
      return where.string() + " belongs to another user";
    case Verdict::WritableByOthers:
      return where.string() + " can be written by other users";
  }
  return where.string();
}

bool IsTrustedEntry(const struct stat& st) {
  return (st.st_uid == 0 || st.st_uid == ::geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

PathTrust CheckTrustedPath(const fs::path& path) {
  // Walked one name at a time from "/", each link followed where it lies:
  // a link counts only in a folder already found safe, so that what it
  // leads to was chosen by root or this user.
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return Verdict(PathTrust::Verdict::Missing, path);
  std::vector<std::string> pending;
  for (const fs::path& level : absolute.relative_path()) pending.push_back(level.string());
  std::reverse(pending.begin(), pending.end());
  fs::path current = "/";
  if (PathTrust root = CheckEntry(current); !root.trusted()) return root;
  for (int links = 0; !pending.empty();) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      current = current.parent_path();
      continue;
    }
    const fs::path next = current / name;
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) return Verdict(PathTrust::Verdict::Missing, next);
    if (S_ISLNK(st.st_mode)) {
      std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
      const ssize_t length = ::readlink(next.c_str(), target.data(), target.size() - 1);
      if (length < 0 || ++links > 40) return Verdict(PathTrust::Verdict::Missing, next);
      const fs::path to(std::string(target.data(), static_cast<std::size_t>(length)));
      std::vector<std::string> levels;
      for (const fs::path& level : to.relative_path()) levels.push_back(level.string());
      pending.insert(pending.end(), levels.rbegin(), levels.rend());
      if (to.is_absolute()) current = "/";
      continue;
    }
    if (PathTrust trust = CheckEntry(next); !trust.trusted()) {
      // A sticky folder open to all, as /tmp, may be passed through to a
      // folder root or this user owns (the sticky bit keeps everyone else
      // from renaming or replacing it), so that a build or a program
      // directory below /tmp/mine works; it never holds a trusted file or
      // link itself, nor is it the folder a file is saved in.
      if (!PassableStickyFolder(st, pending.empty() ? nullptr : &pending.back(), next)) {
        return trust;
      }
    }
    current = next;
  }
  return Verdict(PathTrust::Verdict::Trusted, current);
}

PathTrust CheckTrustedFolderFor(const fs::path& folder) {
  std::error_code ec;
  fs::path existing = fs::absolute(folder, ec);
  struct stat st {};
  while (existing.has_relative_path() && ::lstat(existing.c_str(), &st) != 0)
    existing = existing.parent_path();
  return CheckTrustedPath(existing);
}

PathTrust CheckTrustedFolderOf(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return CheckTrustedPath(folder);
}

}  // namespace pivdor
