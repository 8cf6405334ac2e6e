/*
 * Runs an installation from the first prompt to the closing message, using only the platform,
 * window and program group interfaces. The paths are settled first, then space is checked, the
 * directory made and the record written before any file is copied. Menu entries and the removal of
 * setup files come after the last copy. A failure up to that point goes through abort, which tells
 * the user and leaves copied files where they are; later steps do not stop the run. The Windows
 * and system directories are kept in the Run object, and several steps depend on them being set
 * already.
 */
#include "installer/app/main_sequence.h"

#include <cctype>
#include <vector>

#include "installer/app/install_plan.h"
#include "installer/app/setup_file_cleanup.h"

namespace pivdor::installer {
namespace {

// An empty path becomes "\".
std::string WithBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A system directory as the sequence keeps it: upper case, 145 characters at
// most (the buffer it was read into), a trailing "\".
std::string SystemPath(std::string path) {
  // Cut before the backslash is added: a name of 150 characters becomes 144 and then 145 with the
  // "\".
  if (path.size() > 144) path.resize(144);
  return WithBackslash(Upper(std::move(path)));
}

char DriveOf(const std::string& path) {
  return path.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
}

struct Run {
  explicit Run(InstallerServices services) : s(services) {}
  InstallerServices s;
  std::string title = TitleOf(kApplicationName);
  std::string windowsDir;
  std::string systemDir;
  bool windows31 = false;

  Ending abort() {
    s.windows.closeStatus();
    s.windows.setWaitCursor(false);
    s.windows.showMessage(title, AbortText(title));
    std::string dir = windowsDir;
    // "C:\WINDOWS\" loses its final backslash, but "C:\" at three characters keeps it, since "C:"
    // alone would not name the root.
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    if (!dir.empty()) s.platform.setCurrentDirectory(dir);
    return Ending::Aborted;
  }

  // What the files need once installed, by drive: their expanded lengths,
  // the installer's copy on the Windows drive. Without a readable
  // distribution (a disk not inserted yet), the fixed estimates.
  struct Needs {
    std::int64_t windowsDrive = kBytesOnWindowsDrive;
    std::int64_t destinationDrive = kBytesOnDestinationDrive;
    std::int64_t copied = kBytesInAll;  // what the progress bar counts
  };
  Needs needsOf(const std::string& source) {
    // Starts from zero instead of the estimates, which are the members' defaults.
    Needs needs{0, 0, 0};
    for (const ManifestEntry& entry : Manifest()) {
      const std::int64_t length = s.platform.expandedSize(source + entry.source);
      (entry.into == Into::Destination ? needs.destinationDrive : needs.windowsDrive) += length;
      needs.copied += length;
    }
    // The estimates are used only if no file gave a length; when some are readable, the sum of
    // those stands.
    if (needs.copied == 0) return Needs{};
    // Added after the copied total is complete, so the space check includes the installer's copy
    // and the progress bar does not.
    needs.windowsDrive += s.platform.installerCopySize();
    return needs;
  }

  bool enoughSpace(const std::string& destination, const Needs& need) {
    const char windowsDrive = DriveOf(windowsDir);
    const char destinationDrive = DriveOf(destination);
    const long long windowsFree = s.platform.driveFreeSpace(windowsDrive);
    // Each query makes its drive current, so asking for the destination last leaves that drive
    // current.
    const long long destinationFree = s.platform.driveFreeSpace(destinationDrive);
    struct Need {
      char drive;
      long long free;
      long long bytes;
    };
    std::vector<Need> needs;
    // On a shared drive both parts have to fit together. With 600 bytes free, needs of 300 and 500
    // would each pass alone, but the sum of 800 is 200 short.
    if (windowsDrive == destinationDrive) {
      needs.push_back(
          {destinationDrive, destinationFree, need.windowsDrive + need.destinationDrive});
    } else {
      needs.push_back({windowsDrive, windowsFree, need.windowsDrive});
      needs.push_back({destinationDrive, destinationFree, need.destinationDrive});
    }
    for (const Need& need : needs) {
      // An exact fit is enough. The first drive that falls short is reported and ends the check,
      // so the user hears of one drive at a time.
      if (need.free >= need.bytes) continue;
      s.windows.setWaitCursor(false);
      s.windows.showMessage("", NotEnoughSpaceText(need.drive, need.bytes - need.free));
      return false;
    }
    return true;
  }

  // The settings file is the user's; the system directory's files, the
  // installer's copy and the group are what every installation shares.
  InstallationRecord recordOf(const std::string& destination) const {
    // Reads both system directories, so it may be called only after run has settled them,
    // including the fallback for the system directory.
    InstallationRecord record;
    record.destination = destination;
    for (const ManifestEntry& entry : Manifest()) {
      if (entry.into == Into::SystemDirectory) {
        record.shared.push_back(systemDir + entry.installed);
      } else if (std::string(entry.installed) == "PIVDORPR.INI") {
        record.settings.push_back(destination + entry.installed);
      } else {
        record.files.push_back(destination + entry.installed);
      }
    }
    record.shared.push_back(windowsDir + kInstallerProgramName + ".exe");
    record.groups.push_back(kApplicationName);
    return record;
  }

  void createGroup(const std::string& destination, const std::string& source) {
    s.windows.setWaitCursor(true);
    const std::string group = kApplicationName;
    // The results of the program group commands are not used: a menu that cannot be made does not
    // undo an installation whose files are in place.
    s.programManager.execute(
        {"[CreateGroup(" + DdeArgument(group) + "," + DdeArgument(kGroupFile) + ")]"});
    const std::string distribution = s.platform.unixPathOf(source);
    for (const MenuItem& item : MenuItems(destination, windowsDir, title, distribution)) {
      std::vector<std::string> commands;
      // Goes ahead of AddItem in the same conversation, so that installing again replaces an entry
      // of the same title instead of adding a second one.
      if (windows31) commands.push_back("[ReplaceItem(" + DdeArgument(item.title) + ")]");
      commands.push_back("[AddItem(" + DdeArgument(item.commandLine) + "," +
                         DdeArgument(item.title) + ",,)]");
      commands.push_back("[ShowGroup(" + DdeArgument(group) + ", 1)]");
      s.programManager.execute(commands);
    }
  }

  Ending run(std::string source, const std::string& sourceDefault) {
    // Tried as given and then with a backslash between: a source of "A:\" fits the first form,
    // "A:\DISK" the second. An empty source makes the first a bare file name in the current
    // directory.
    const bool picture = s.platform.loadSetupPicture(source + kSetupPicture) ||
                         s.platform.loadSetupPicture(source + "\\" + kSetupPicture);
    s.windows.setWaitCursor(true);
    s.windows.showMain(title, picture);
    windowsDir = SystemPath(s.platform.windowsDirectory());
    systemDir = SystemPath(s.platform.systemDirectory());
    windows31 = IsWindows31OrLater(s.platform.windowsVersion());

    if (source.empty()) {
      auto asked =
          s.windows.askPath({title, SourcePromptText(title), "Install From:", sourceDefault});
      if (!asked) return abort();
      source = *asked;
    }
    // File names are appended directly to the source from here on, and the destination rule below
    // compares against it, so the backslash has to be there first.
    source = WithBackslash(source);
    // Not into the distribution: its setup list would move out of it and
    // go. The distribution folder itself is allowed (its setup files go).
    auto asked = s.windows.askPath(
        {title, DestinationPromptText(title), "Install To:", kDefaultDestination,
         [this, &source](const std::string& path) { return !s.platform.liesBelow(path, source); }});
    if (!asked) return abort();
    const std::string destination = WithBackslash(*asked);
    s.windows.setWaitCursor(true);

    // "C:\WINDOWS\SYSTEM\" contains "C:\WINDOWS\" and is kept; a system directory elsewhere is
    // replaced by the Windows directory. Both are upper case by now, so the comparison does not
    // depend on case.
    if (systemDir.find(windowsDir) == std::string::npos) systemDir = windowsDir;
    const Needs needs = needsOf(source);
    if (!enoughSpace(destination, needs)) return abort();
    if (!s.platform.makeDirectories(destination)) return abort();
    s.platform.recordInstallation(recordOf(destination));
    // The total is what needsOf summed for copying, so it matches the files installed in the loop
    // below.
    s.windows.showStatus(title, " " + std::to_string(needs.copied));
    if (!s.platform.promptForDisk(1, source + kFirstDiskFile)) return abort();
    for (const ManifestEntry& entry : Manifest()) {
      const std::string& into = entry.into == Into::Destination ? destination : systemDir;
      // Files copied before a failure stay on the disk; the record written above already names
      // them for a later removal.
      if (!s.platform.installFile(source, into, entry.source, entry.installed)) return abort();
    }
    s.windows.closeStatus();

    s.platform.placeInstallerCopy(windowsDir + kInstallerProgramName + ".exe");
    s.platform.placeMenuIcons();
    createGroup(destination, source);
    // Has to follow the copying, since it may take setup files out of the source.
    CleanUpSetupFiles(s.platform, source, destination);
    s.windows.setWaitCursor(false);
    s.windows.showMessage(title, CompleteText(title));
    s.windows.hideMain();
    return Ending::Complete;
  }
};

}  // namespace

Ending RunInstaller(const std::string& source, InstallerServices services,
                    const std::string& sourceDefault) {
  // An empty source makes run ask for one, with the default filled in.
  Run run(services);
  return run.run(source, sourceDefault);
}

std::string SourcePromptText(const std::string& title) {
  return "Please enter the drive or path containing the " + title + " source files.";
}

std::string DestinationPromptText(const std::string& title) {
  return "Setup will install " + title +
         " in the following directory.\n"
         "If you want to install to a different directory and/or drive,\n"
         "type the name of the directory.";
}

std::string NotEnoughSpaceText(char drive, long long missing) {
  return std::string("There is not enough disk space on drive ") + drive + "\nAn estimated " +
         std::to_string(missing) + " additional bytes are needed.";
}

std::string CompleteText(const std::string& title) {
  return "\n\n\n" + title + " Installation is Complete!";
}

std::string AbortText(const std::string& title) {
  return "\n\n" + title +
         " is not properly installed.\n"
         "Please re-run setup at a later time to install\n" +
         title + " properly.";
}

bool IsWindows31OrLater(unsigned short version) {
  // "major.minor" read as a decimal number is at least 3.1 when the major is
  // above 3, or is 3 with any minor but 0 (the minor has no leading zero, so
  // "3.1", "3.10" and "3.95" all qualify). No locale is involved.
  const int major = version & 0xFF;
  // 3.10 arrives as 0x0A03: the low byte gives major 3 and the high byte minor 10, which
  // qualifies. 3.0 is 0x0003 and does not.
  const int minor = (version >> 8) & 0xFF;
  return major > 3 || (major == 3 && minor >= 1);
}

std::string DdeArgument(const std::string& text) {
  // Only characters with a meaning in the command syntax call for quotes; blanks alone do not.
  if (text.find_first_of(",()[]\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    // A quote inside the text is doubled, so that it does not end the argument: A"B becomes
    // "A""B".
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace pivdor::installer
