/*
 * Finds the default log in a directory and decides whether another path names it. Two comparisons
 * serve opposite needs: one accepts equal capitals or the same existing file, the other goes by
 * file identity whenever either path exists. Both share one identity check, which counts an error
 * as "not the same".
 */
#include "log/default_log.h"

#include <string>
#include <system_error>

#include "core/full_path.h"
#include "core/text_codec.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

bool SameExistingFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace

fs::path DefaultLogPath(const fs::path& programDir) {
  fs::path exact = programDir / kDefaultLogName;
  std::error_code error;
  // Tested before the scan, so the order of directory entries cannot let another spelling win.
  if (fs::is_regular_file(exact, error)) return exact;
  const std::string wanted = UpperCaseUtf8(kDefaultLogName);
  for (fs::directory_iterator it(programDir, error), end; !error && it != end;
       it.increment(error)) {
    // A separate error code: an entry whose type cannot be read is skipped without ending the
    // scan.
    std::error_code typeError;
    if (UpperCaseUtf8(it->path().filename().string()) == wanted && it->is_regular_file(typeError)) {
      return it->path();
    }
  }
  return exact;
}

bool IsDefaultLog(const fs::path& file, const fs::path& defaultLog) {
  return UpperCaseUtf8(FullPath(file).string()) == UpperCaseUtf8(FullPath(defaultLog).string()) ||
         SameExistingFile(file, defaultLog);
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const bool aExists = fs::exists(a, error);
  const bool bExists = fs::exists(b, error);
  // If just one of them exists they cannot be the same file, and the identity check gives false.
  if (aExists || bExists) return SameExistingFile(a, b);
  return FullPath(a) == FullPath(b);
}

}  // namespace pivdor
