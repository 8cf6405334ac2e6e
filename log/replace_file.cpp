/*
 * Hands the bytes to ReplaceFile in the mode that keeps the file's permissions.
 */
#include "log/replace_file.h"

#include "core/atomic_file.h"

namespace pivdor {

std::error_code ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes) {
  return ReplaceFile(file, bytes, FileMode::Keep);
}

}  // namespace pivdor
