#pragma once
// What "Continue" in the path prompt does with the typed text: its first two
// characters are the default drive for the check, which may rewrite the
// path. Kept apart from the dialog so that the rule runs without a display.
#include <functional>
#include <optional>
#include <string>

namespace pivdor::installer {

using PathCheck = std::function<bool(std::string& path, const std::string& defaultDrive)>;

// The rewritten path, or nothing when the check refused it.
std::optional<std::string> CheckTypedPath(const std::string& typed, const PathCheck& check);

inline constexpr const char* kNotAValidPath = "Not a valid path.";

}  // namespace pivdor::installer
