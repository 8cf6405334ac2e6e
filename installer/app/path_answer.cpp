/*
 * Hands a copy of the typed text to the check; a missing check counts as a refusal.
 */
#include "installer/app/path_answer.h"

namespace pivdor::installer {

std::optional<std::string> CheckTypedPath(const std::string& typed, const PathCheck& check) {
  std::string path = typed;
  const std::string defaultDrive = typed.substr(0, 2);
  if (!check || !check(path, defaultDrive)) return std::nullopt;
  return path;
}

}  // namespace pivdor::installer
