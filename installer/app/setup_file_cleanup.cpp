/*
 * Removes a distribution's leftover files from the destination directory, guided by the list found
 * there. CleanUpSetupFiles fetches and reads the list, then puts each trimmed line through
 * IsSetupFileLine. MatchesSetupLine picks directory entries by name, and IsDistributionFile looks
 * at their first bytes before a match is deleted. The helpers work on strings alone; file access
 * goes through the platform object.
 */
#include "installer/app/setup_file_cleanup.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "core/trim_spaces.h"
#include "installer/app/install_plan.h"
#include "installer/ops/szdd.h"

namespace pivdor::installer {
namespace {

std::string Upper(std::string text) {
  // The cast matters because toupper is undefined for negative values, which a plain char may give
  // for bytes above 0x7F.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool SameDrive(const std::string& a, const std::string& b) {
  return a.size() >= 2 && b.size() >= 2 && a[1] == ':' && b[1] == ':' &&
         std::toupper(static_cast<unsigned char>(a[0])) ==
             std::toupper(static_cast<unsigned char>(b[0]));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // A last line without a newline still counts.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

bool IsSetupFileLine(const std::string& line) {
  if (line.empty() || line == "." || line == "..") return false;
  // Refusing separators and the colon keeps the name inside the directory it is later appended to.
  if (line.find_first_of("\\/:*?\"<>|") != std::string::npos) return false;
  if (std::any_of(line.begin(), line.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return false;
  return line.back() == '_' || Upper(line) == Upper(kSetupList);
}

bool IsDistributionFile(const std::string& name, const std::string& start) {
  if (Upper(name) == Upper(kSetupList)) return true;
  return !name.empty() && name.back() == '_' && start.size() >= kSzddMagic.size() &&
         start.compare(0, kSzddMagic.size(), kSzddMagic) == 0;
}

bool MatchesSetupLine(const std::string& name, const std::string& line) {
  if (line.empty()) return false;
  // "FOO_" leaves the prefix "FOO", so "FOO.TXT" fails on the dot at index 3; the dot of
  // "PIVDORPR.EX_" lies inside its prefix and does not count.
  const std::string prefix = Upper(line.substr(0, line.size() - 1));
  const std::string upper = Upper(name);
  if (upper.size() < prefix.size() || upper.compare(0, prefix.size(), prefix) != 0) return false;
  // The wildcard stands for the rest of one part of an 8.3 name.
  return upper.find('.', prefix.size()) == std::string::npos;
}

void CleanUpSetupFiles(InstallerPlatform& platform, const std::string& sourceDir,
                       const std::string& destinationDir) {
  const std::string list = destinationDir + kSetupList;
  // Equal directories are left out so that the list is not renamed onto itself. The result is
  // ignored: the read below decides whether there is a list to work from.
  if (SameDrive(sourceDir, destinationDir) && Upper(sourceDir) != Upper(destinationDir))
    platform.renameFile(sourceDir + kSetupList, list);
  const auto text = platform.readFile(list);
  if (!text) return;

  std::set<std::string> installed;
  // The lookup below upper-cases the directory's name but not these, so manifest names must be in
  // capitals to be protected.
  for (const auto& entry : Manifest()) installed.insert(entry.installed);
  const std::vector<std::string> files = platform.listFiles(destinationDir);
  for (const std::string& raw : Lines(*text)) {
    const std::string line(TrimSpaces(raw));
    if (!IsSetupFileLine(line)) continue;
    for (const std::string& name : files) {
      if (installed.count(Upper(name)) != 0 || !MatchesSetupLine(name, line)) continue;
      const std::string file = destinationDir + name;
      const auto start = platform.readFileStart(file, kSzddMagic.size());
      if (start && IsDistributionFile(name, *start)) platform.removeFile(file);
    }
  }
  platform.removeFile(list);
}

}  // namespace pivdor::installer
