/*
 * Implements the platform, the windows and the program manager in one object, so that installer
 * code can run in memory. A test sets the public fields, runs the code and then reads the same
 * object. File calls share one map: what installFile or renameFile writes is what readFile and
 * listFiles later see. Prompts take their replies from the front of a queue, and many other calls
 * only note themselves in a vector and return a preset result.
 */
#pragma once
// A simulated machine for the installer's sequence: drives with free space,
// files in memory, scripted answers to the prompts, and a record of every
// window shown and every command sent to the program groups.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "installer/app/installer_services.h"

namespace pivdor::installer::testing {

// DOS names ignore case, so the methods pass paths through here before they touch the file map. A
// test that fills the map directly must write its keys in capitals, or lookups will miss them.
inline std::string UpperPath(std::string path) {
  for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return path;
}

class SimInstaller : public InstallerPlatform, public InstallerWindows, public ProgramManager {
 public:
  // The machine
  std::string windowsDir = "c:\\windows";
  std::string systemDir = "c:\\windows\\system";
  std::uint16_t version = 0x0A03;
  std::map<char, std::int64_t> freeSpace{{'A', 0}, {'C', 10'000'000}, {'D', 10'000'000}};
  std::map<std::string, std::string> files;  // upper-case DOS path -> bytes
  // Only the result of makeDirectories: the file map holds no directories, so nothing else changes
  // with it.
  bool directoriesMade = true;
  bool diskPresent = true;
  std::string failingInstall;  // a source name whose install fails
  bool copyPlaced = true;

  // Scripted answers: one per prompt, nothing for "Exit Setup".
  std::vector<std::optional<std::string>> answers;

  // What happened
  struct Message {
    std::string caption, text;
  };
  // One shared vector keeps the order between different kinds of call. Installs, prompts and
  // messages have their own vectors, so their order relative to these events is not recorded.
  std::vector<std::string> events;
  std::vector<PathPrompt> prompts;
  std::vector<Message> messages;
  std::vector<std::string> installs;  // "SOURCE -> DESTDIR NAME"
  std::vector<std::string> commands;
  std::string statusTotal;
  std::string currentDirectory;
  // Empty until showMain runs, which tells "never shown" from "shown without a picture".
  std::optional<bool> mainPicture;
  bool mainHidden = false;

  // `dir` must end with a backslash, as the names are appended directly. "setup.lst" is not added;
  // a test that needs it puts it in itself.
  void addDistribution(const std::string& dir) {
    for (const char* name :
         {"PIVDORPR.EX_", "PIVDOR3D.VB_", "PIVDORCM.VB_", "PIVDORDL.VB_", "PIVDORPR.IN_",
          "PIVDOR.LG_", "PIVDORPR.HL_", "FILE_ID.DI_", "README.TX_"})
      files[UpperPath(dir + name)] = Packed(name);
  }
  // A compressed file as the distribution holds it: the SZDD header first.
  // `length` is the expanded length its header gives.
  static std::string Packed(const std::string& name, std::uint32_t length = 10000) {
    // Eight signature bytes, "A" and the name's last character make ten, so the length starts at
    // offset 10. "A" is a separate literal because a hex escape would take it in as another digit.
    std::string header = std::string("SZDD\x88\xF0\x27\x33") + "A" + name.back();
    // Lowest byte first: 10000 is 0x2710 and is stored as 10 27 00 00.
    for (int i = 0; i < 4; ++i) header += static_cast<char>((length >> (8 * i)) & 0xFF);
    return header + "packed " + name;
  }

  // InstallerPlatform
  std::string windowsDirectory() override { return windowsDir; }
  std::string systemDirectory() override { return systemDir; }
  std::uint16_t windowsVersion() override { return version; }
  bool loadSetupPicture(const std::string& file) override {
    events.push_back("picture " + file);
    return files.count(UpperPath(file)) != 0;
  }
  std::int64_t expandedSize(const std::string& file) override {
    const auto bytes = readFile(file);
    if (!bytes) return 0;
    // 14 bytes are the whole header; anything shorter or without the signature counts at its plain
    // size.
    if (bytes->size() < 14 || bytes->compare(0, 4, "SZDD") != 0)
      return static_cast<std::int64_t>(bytes->size());
    std::int64_t length = 0;
    // Reads from the highest byte down, undoing Packed: 00 00 27 10 gives 0x2710, which is 10000.
    for (int i = 13; i >= 10; --i) length = length << 8 | static_cast<unsigned char>((*bytes)[i]);
    return length;
  }
  std::int64_t installerCopy = 30000;
  std::int64_t installerCopySize() override { return installerCopy; }
  std::int64_t driveFreeSpace(char drive) override {
    events.push_back(std::string("free ") + drive);
    // A drive the map does not list is added here with 0 bytes free.
    return freeSpace[drive];
  }
  bool makeDirectories(const std::string& directory) override {
    events.push_back("mkdir " + directory);
    return directoriesMade;
  }
  bool promptForDisk(int disk, const std::string& file) override {
    events.push_back("disk " + std::to_string(disk) + " " + file);
    return diskPresent;
  }
  bool installFile(const std::string& sourceDir, const std::string& destinationDir,
                   const std::string& sourceName, const std::string& destinationName) override {
    // Noted before the failure check, so a failed install is listed too but leaves no file behind.
    installs.push_back(sourceDir + sourceName + " -> " + destinationDir + " " + destinationName);
    if (sourceName == failingInstall) return false;
    // The source need not exist in the map. The new content does not begin with the SZDD
    // signature, so the cleanup does not take it for a compressed file.
    files[UpperPath(destinationDir + destinationName)] = "installed " + destinationName;
    return true;
  }
  bool isValidPath(std::string&, const std::string&) override { return true; }
  bool liesBelow(const std::string& path, const std::string& directory) override {
    const std::string p = UpperPath(path), d = UpperPath(directory);
    // The closing backslash makes the comparison stop at a whole level: "C:\FOOBAR" is not below
    // "C:\FOO". A directory is not below itself either, since the sizes are then equal.
    const std::string dir = d.empty() || d.back() == '\\' ? d : d + "\\";
    const std::string full = p.empty() || p.back() == '\\' ? p : p + "\\";
    return full.size() > dir.size() && full.compare(0, dir.size(), dir) == 0;
  }
  void setCurrentDirectory(const std::string& directory) override { currentDirectory = directory; }
  std::string unixPathOf(const std::string& directory) override {
    std::string path = "/dos/" + directory;
    for (char& c : path)
      if (c == '\\') c = '/';
    return path;
  }
  std::vector<InstallationRecord> records;
  bool recordInstallation(const InstallationRecord& record) override {
    records.push_back(record);
    return true;
  }
  bool placeMenuIcons() override {
    events.push_back("menu icons");
    return true;
  }
  bool placeInstallerCopy(const std::string& file) override {
    events.push_back("copy installer " + file);
    return copyPlaced;
  }
  bool renameFile(const std::string& from, const std::string& to) override {
    auto it = files.find(UpperPath(from));
    // A move between drives fails, as does one whose source is missing; the first two characters
    // are taken as the drive.
    if (it == files.end() || UpperPath(from).substr(0, 2) != UpperPath(to).substr(0, 2))
      return false;
    // Inserting into a std::map leaves its iterators valid, so `it` still points at the old entry
    // here.
    files[UpperPath(to)] = it->second;
    files.erase(UpperPath(from));
    return true;
  }
  std::optional<std::string> readFile(const std::string& file) override {
    auto it = files.find(UpperPath(file));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> readFileStart(const std::string& file, std::size_t bytes) override {
    auto whole = readFile(file);
    // A file shorter than `bytes` comes back whole, so callers must check the length.
    if (whole && whole->size() > bytes) whole->resize(bytes);
    return whole;
  }
  std::vector<std::string> listFiles(const std::string& directory) override {
    std::vector<std::string> names;
    const std::string dir = UpperPath(directory);
    for (const auto& [path, bytes] : files) {
      // `directory` must end with a backslash. What remains after it is a file of that directory
      // only if it holds no further backslash. Names come back in capitals and in the map's sorted
      // order.
      if (path.compare(0, dir.size(), dir) != 0) continue;
      const std::string rest = path.substr(dir.size());
      if (!rest.empty() && rest.find('\\') == std::string::npos) names.push_back(rest);
    }
    return names;
  }
  bool removeFile(const std::string& file) override {
    // Recorded even when there is no such file; the result tells the two apart.
    events.push_back("delete " + file);
    return files.erase(UpperPath(file)) != 0;
  }

  // InstallerWindows
  void showMain(const std::string& title, bool setupPictureLoaded) override {
    events.push_back("main " + title);
    mainPicture = setupPictureLoaded;
  }
  void hideMain() override { mainHidden = true; }
  void setWaitCursor(bool) override {}
  std::optional<std::string> askPath(const PathPrompt& prompt) override {
    prompts.push_back(prompt);
    // A refused answer uses up one entry and adds a message, but the prompt is recorded once. With
    // "BAD" refused and "C:\X" accepted, the call returns "C:\X" and leaves one message. Running
    // out of answers acts like "Exit Setup", which also keeps the loop finite.
    for (;;) {
      if (answers.empty()) return std::nullopt;
      auto answer = answers.front();
      answers.erase(answers.begin());
      if (!answer || !prompt.acceptable || prompt.acceptable(*answer)) return answer;
      messages.push_back({"", "Not a valid path."});  // and the prompt stays
    }
  }
  void showMessage(const std::string& caption, const std::string& text) override {
    messages.push_back({caption, text});
  }
  void showStatus(const std::string& title, const std::string& total) override {
    events.push_back("status " + title);
    statusTotal = total;
  }
  void closeStatus() override {}

  // ProgramManager
  bool execute(const std::vector<std::string>& sent) override {
    // Batches are joined into one list, so the borders between calls are lost.
    commands.insert(commands.end(), sent.begin(), sent.end());
    return true;
  }
};

}  // namespace pivdor::installer::testing
