#pragma once
// Replacing a file so that a crash or a full disk never leaves it half
// written: the bytes go to a new file in the same directory, which is synced
// and then renamed over the old one.
#include <filesystem>
#include <string_view>

namespace pivdor {

enum class FileMode {
  Keep,       // an existing file keeps its permissions; a new one gets 0666 less the umask
  OwnerOnly,  // 0600 whatever the file had: for files holding the calling-card number
};

enum class WriteOutcome { Written, Failed };

// Through a symbolic link the file it points to is replaced, not the link.
// On failure the old file is untouched and no temporary file is left behind.
WriteOutcome WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 FileMode mode);

}  // namespace pivdor
