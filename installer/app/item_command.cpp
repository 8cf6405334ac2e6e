#include "installer/app/item_command.h"

#include <cctype>

namespace pivdor::installer {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The backslash is required, so "C:" or "C:NAME" does not count and is passed on unmapped, as is a
// Unix path.
bool IsDosPath(const std::string& word) {
  return word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
         word[2] == '\\';
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of("\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? "" : Upper(name.substr(dot + 1));
}

std::string UnixDirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Blanks part the words; double quotes keep a word with blanks in one.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  // Kept apart from the word's length so that a pair of quotes with nothing between them still
  // yields an empty word.
  bool started = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      started = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (started) words.push_back(word);
      word.clear();
      started = false;
    } else {
      word += c;
      started = true;
    }
  }
  if (started) words.push_back(word);
  return words;
}

}  // namespace

std::optional<ItemCommand> CommandForItem(const std::string& commandLine,
                                          const ItemTargets& targets) {
  const std::vector<std::string> words = Words(commandLine);
  if (words.empty()) return std::nullopt;
  ItemCommand command;
  bool failed = false;
  auto mapped = [&](const std::string& word) {
    if (!IsDosPath(word)) return word;
    auto path = targets.unixPath ? targets.unixPath(word) : std::nullopt;
    if (!path) {
      // Only noted here, since the words are mapped inside loops; the caller looks at the flag
      // once at the end.
      failed = true;
      return std::string();
    }
    // The first mapped path wins, so the order of the append calls decides the directory.
    if (command.workingDirectory.empty()) command.workingDirectory = UnixDirectoryOf(*path);
    return *path;
  };
  auto append = [&](const std::vector<std::string>& more) {
    for (const std::string& word : more) command.argv.push_back(mapped(word));
  };

  const std::string& program = words.front();
  const std::string extension = ExtensionOf(program);
  // The file name is tried before the extension, so an icon for the program itself goes ahead of
  // one for its kind.
  for (const std::string& key : {Upper(FileNameOf(program)), "." + extension}) {
    const auto icon = targets.icons.find(key);
    if (icon != targets.icons.end() && command.icon.empty()) command.icon = icon->second;
  }
  const auto standIn = targets.programs.find(Upper(FileNameOf(program)));
  if (standIn != targets.programs.end()) {
    append(standIn->second);
    command.workingDirectory.clear();
  } else if (extension == "EXE" || extension == "COM" || extension == "BAT") {
    if (!IsDosPath(program)) return std::nullopt;
    append({program});
  } else {
    if (!IsDosPath(program)) return std::nullopt;
    const auto opener = targets.documents.find(extension);
    std::vector<std::string> open =
        opener != targets.documents.end() ? opener->second : targets.otherDocuments;
    // For "C:\PIVDORPR\PIVDORPR.HLP" an opener "PIVDORPR.EXE" becomes "C:\PIVDORPR\PIVDORPR.EXE"
    // and is then mapped like any DOS path. "xdg-open" has no such extension and stays as it is.
    const std::string ownDirectory = program.substr(0, program.size() - FileNameOf(program).size());
    if (!open.empty() && !IsDosPath(open.front()) && open.front().find('/') == std::string::npos) {
      const std::string openerExtension = ExtensionOf(open.front());
      if (openerExtension == "EXE" || openerExtension == "COM")
        open.front() = ownDirectory + open.front();
    }
    append(open);
    // Cleared between the two calls so that the document, not its opener, sets the directory.
    command.workingDirectory.clear();
    append({program});
  }
  append({words.begin() + 1, words.end()});
  if (failed) return std::nullopt;
  return command;
}

}  // namespace pivdor::installer
