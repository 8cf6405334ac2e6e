#include "core/trusted_path.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace pivdor {
namespace {

namespace fs = std::filesystem;

PathTrust Verdict(PathTrust::Verdict verdict, fs::path where) {
  return PathTrust{verdict, std::move(where)};
}

PathTrust CheckEntry(const fs::path& component) {
  struct stat st {};
  if (::lstat(component.c_str(), &st) != 0) return Verdict(PathTrust::Verdict::Missing, component);
  // The path was resolved a moment ago: a link now means it was swapped.
  if (S_ISLNK(st.st_mode) || (st.st_uid != 0 && st.st_uid != ::geteuid()))
    return Verdict(PathTrust::Verdict::ForeignOwner, component);
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return Verdict(PathTrust::Verdict::WritableByOthers, component);
  return Verdict(PathTrust::Verdict::Trusted, component);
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
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return Verdict(PathTrust::Verdict::Missing, path);
  const fs::path real(resolved);
  std::free(resolved);
  fs::path component;
  for (const fs::path& level : real) {
    component /= level;
    PathTrust trust = CheckEntry(component);
    if (!trust.trusted()) return trust;
  }
  return Verdict(PathTrust::Verdict::Trusted, real);
}

PathTrust CheckTrustedFolderOf(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return CheckTrustedPath(folder);
}

}  // namespace pivdor
