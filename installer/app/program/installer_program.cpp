/*
 * Joins the install sequence to the real system and offers two entry points, one that installs and
 * one that removes. Both start from a drive map that ties DOS drive letters to Unix folders. The
 * sequence keeps speaking in DOS paths, and ProgramPlatform translates them or hands them to the
 * file operations. Windows, file operations and menu share that one map, so it is created first
 * and must outlive them. Both entry points return a process exit code, 0 for complete success and
 * 1 otherwise.
 */
#include "installer/app/program/installer_program.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <cstdlib>
#include <filesystem>

#include "core/text_codec.h"
#include "core/trim_spaces.h"
#include "core/windows1252_qt.h"
#include "installer/app/desktop_menu.h"
#include "installer/app/gauge.h"
#include "installer/app/gradient.h"
#include "installer/app/install_plan.h"
#include "installer/app/installer_windows_qt.h"
#include "installer/app/main_sequence.h"
#include "installer/app/program/menu_icons.h"
#include "installer/app/program/posix_setup_files.h"
#include "installer/app/recorded_leftovers.h"
#include "installer/app/remove_installation.h"
#include "installer/app/source_argument.h"
#include "installer/app/typed_unix_path.h"
#include "installer/app/unsafe_folder.h"
#include "installer/app/version_word.h"
#include "installer/ops/dos_path.h"
#include "installer/ops/file_operations.h"
#include "installer/ops/proc_file_in_use.h"

#include "installer/app/window_routines_qt.h"
#include "installer/ops/statvfs_free_space.h"
#include "installer/ops/xdg_folders.h"
#include "platform/posix/system_facts_reader.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/x11/owned_dialog.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

// Root's own folders, never those of a user's environment (sudo -E).
fs::path HomeDir(const char* variable, const char* fallback) {
  return UserFolder(variable, fallback);
}

// The link names the running program's file wherever it was started from. If it cannot be read,
// the current directory takes its place.
fs::path OwnDirectory() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : self.parent_path();
}

// The drive map of PIVDOR_DRIVES over the defaults (A: the installer's own
// directory, C: under the data home). The run starts on A:, as a setup
// program started from its floppy does.
DriveMap Drives() {
  DriveMap drives = DriveMapOfProcess(OwnDirectory());
  std::error_code ec;
  // Creating SYSTEM creates WINDOWS along with it. An error is dropped here and does not stop the
  // start. A removal run passes through here as well and makes the same folders.
  if (auto c = drives.root('C')) fs::create_directories(*c / "WINDOWS" / "SYSTEM", ec);
  drives.setCurrentDrive('A');
  return drives;
}

// What the file operations show, in the installer's own windows.
class ProgramUi : public OperationsUi {
 public:
  explicit ProgramUi(QtInstallerWindows& windows) : windows_(windows) {}
  void setWaitPointer(bool wait) override { windows_.setWaitCursor(wait); }
  void showMessage(const std::string& caption, const std::string& text) override {
    windows_.showMessage(caption, text);
  }
  void showProgressFiles(const std::string& source, const std::string& destination) override {
    windows_.showProgressFiles(source, destination);
  }
  void updateGauge(std::int64_t bytes) override {
    // There is no gauge to draw while the status window is absent, so progress reported then is
    // dropped.
    StatusDialog* status = windows_.status();
    if (status == nullptr) return;
    // The total is set on the status window, not on this gauge, so it is fetched again before
    // every update.
    gauge_.setTotal(ToWindows1252(status->total()));
    gauge_.UpdateGauge(bytes);
    windows_.showGauge(gauge_);
  }

 private:
  QtInstallerWindows& windows_;
  Gauge gauge_;
};

// Holds references to the map, the operations and the windows, all of which must outlive it. A
// path on a drive without a folder has no Unix form, and the methods that translate paths
// themselves have to deal with that case.
class ProgramPlatform : public InstallerPlatform {
 public:
  ProgramPlatform(DriveMap& drives, FileOperations& ops, QtInstallerWindows& windows)
      : drives_(drives), ops_(ops), windows_(windows), files_(drives) {}

  std::string windowsDirectory() override { return kWindowsDirectory; }
  std::string systemDirectory() override { return kSystemDirectory; }
  // The kernel release plays the part of the Windows version: 6.1 becomes 0x0106, with the minor
  // number in the high byte, which is what the sequence tests for 3.1 or later.
  std::uint16_t windowsVersion() override { return VersionWord(ReadKernelIdentity().version); }
  bool loadSetupPicture(const std::string& file) override {
    const auto path = drives_.toUnix(file);
    return path && windows_.loadSetupPicture(*path);
  }
  std::int64_t expandedSize(const std::string& file) override { return ops_.GetExpandedSize(file); }
  // The copy placed in the Windows directory is this very program, so its own file size is what
  // the space check has to add. If the size cannot be read, the check counts 0 for it.
  std::int64_t installerCopySize() override {
    std::error_code ec;
    const auto size = fs::file_size("/proc/self/exe", ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
  }
  std::int64_t driveFreeSpace(char drive) override {
    return ops_.GetDriveFreeSpace(std::string(1, drive));
  }
  bool makeDirectories(const std::string& directory) override {
    // Before anything is copied: the destination and the Windows folders.
    if (const auto refused =
            UnsafeInstallFolder(drives_, {directory, kWindowsDirectory, kSystemDirectory})) {
      // The reason is shown here because the caller learns no more than false, which ends the
      // installation before a directory is made.
      windows_.showMessage("", *refused);
      return false;
    }
    return ops_.MakeDirectories(directory);
  }
  bool promptForDisk(int disk, const std::string& file) override {
    return ops_.PromptForDisk(disk, file);
  }
  bool installFile(const std::string& sourceDir, const std::string& destinationDir,
                   const std::string& sourceName, const std::string& destinationName) override {
    return ops_.InstallFile(sourceDir, destinationDir, sourceName, destinationName);
  }
  bool isValidPath(std::string& path, const std::string& defaultDrive) override {
    return ops_.IsValidPath(path, defaultDrive);
  }
  bool liesBelow(const std::string& path, const std::string& directory) override {
    const auto inner = drives_.toUnix(WithBackslash(path));
    const auto outer = drives_.toUnix(WithBackslash(directory));
    if (!inner || !outer) return false;
    std::error_code ec;
    const fs::path relative =
        fs::weakly_canonical(*inner, ec).lexically_relative(fs::weakly_canonical(*outer, ec));
    return !ec && !relative.empty() && *relative.begin() != ".." && relative != ".";
  }
  void setCurrentDirectory(const std::string& directory) override {
    // The first character is taken as the drive letter, so a non-empty directory passed here has
    // to begin with one.
    if (!directory.empty()) drives_.setCurrentDrive(directory.front());
    drives_.changeDirectory(directory);
  }
  std::string unixPathOf(const std::string& directory) override {
    const auto path = drives_.toUnix(directory);
    if (!path) return "";
    fs::path normal = path->lexically_normal();
    // Normalising keeps a closing slash, so "/x/PIVDORPR/" is cut to "/x/PIVDORPR". The second
    // condition spares "/", which has nothing left to cut.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal.string();
  }
  // Turns a record of DOS paths into one of Unix paths, so that a later removal can find the files
  // even under another drive map.
  bool recordInstallation(const InstallationRecord& dos) override {
    InstallationRecord record;
    record.destination = unixPathOf(dos.destination);
    const std::pair<const std::vector<std::string>*, std::vector<std::string>*> lists[] = {
        {&dos.files, &record.files},
        {&dos.settings, &record.settings},
        {&dos.shared, &record.shared}};
    // A file whose drive has no folder is left out of the record. Group names are not paths and
    // are copied as they stand further down.
    for (const auto& [from, to] : lists) {
      for (const std::string& path : *from) {
        if (const auto unix = drives_.toUnix(path)) to->push_back(unix->string());
      }
    }
    record.groups = dos.groups;
    for (const fs::path& icon : MenuIconFiles(HomeDir("XDG_DATA_HOME", ".local/share")))
      record.shared.push_back(icon.string());
    // Without a Unix path for the destination there is nothing to file the record under, so this
    // fails before anything is written.
    if (record.destination.empty()) return false;
    return WriteInstallationRecord(
        InstallationRecordFolder(HomeDir("XDG_DATA_HOME", ".local/share")), record);
  }
  bool placeInstallerCopy(const std::string& file) override { return files_.placeSelf(file); }
  bool placeMenuIcons() override {
    return PlaceMenuIcons(HomeDir("XDG_DATA_HOME", ".local/share"));
  }
  bool renameFile(const std::string& from, const std::string& to) override {
    return files_.rename(from, to);
  }
  std::optional<std::string> readFile(const std::string& file) override {
    return files_.read(file);
  }
  std::optional<std::string> readFileStart(const std::string& file, std::size_t bytes) override {
    return files_.readStart(file, bytes);
  }
  std::vector<std::string> listFiles(const std::string& directory) override {
    return files_.list(directory);
  }
  bool removeFile(const std::string& file) override { return files_.remove(file); }

 private:
  DriveMap& drives_;
  FileOperations& ops_;
  QtInstallerWindows& windows_;
  PosixSetupFiles files_;
};

// The main window's gradient as the display's depth allows.
InstallerMainWindow::Background GradientPainter(Gradient& gradient) {
  // The painter keeps a reference to the gradient, which therefore has to outlive the main window.
  // The bands are worked out anew for the height at hand, so a resized window gets a full
  // gradient. Without a screen a depth of 24 is assumed.
  return [&gradient](QPainter& p, const QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen != nullptr ? screen->depth() : 24;
    const GradientPicture picture = gradient.PaintGradient(0, size.height(), depth, 1);
    // A picture with a background colour is one flat fill, and its bands are then not looked at.
    if (picture.background) {
      const Rgb& c = *picture.background;
      p.fillRect(QRect(QPoint(0, 0), size), QColor(c.red, c.green, c.blue));
      return;
    }
    for (const GradientBand& band : picture.bands)
      p.fillRect(QRect(0, band.top, size.width(), band.height),
                 QColor(band.colour.red, band.colour.green, band.colour.blue));
  };
}

// Tells the menu what to run and which icon to show for the DOS programs named in the items. The
// path translator keeps a reference to the drive map, so the map must live as long as the menu
// made from these targets.
ItemTargets MenuTargets(DriveMap& drives) {
  ItemTargets targets;
  targets.unixPath = [&drives](const std::string& dos) -> std::optional<std::string> {
    const auto path = drives.toUnix(dos);
    if (!path) return std::nullopt;
    return path->string();
  };
  // An item such as "NOTEPAD.EXE C:\PIVDORPR\README.TXT" opens its file in whatever program the
  // desktop has set for it.
  targets.programs["NOTEPAD.EXE"] = {"xdg-open"};
  // The Setup item's copy of the installer runs on this run's drive map.
  if (const char* map = std::getenv("PIVDOR_DRIVES"); map != nullptr && *map != '\0') {
    // A program started from the desktop menu does not get the variables of the shell this run was
    // started in, so the map is written into the command through env. With the variable unset or
    // empty no entry is made.
    const std::string copy = std::string(kWindowsDirectory) + "\\" + kInstallerProgramName + ".exe";
    targets.programs[UpperCase1252(std::string(kInstallerProgramName) + ".exe")] = {
        "env", std::string("PIVDOR_DRIVES=") + map, copy};
  }
  // The help file opens in the help window of the dialer installed beside it.
  targets.documents["HLP"] = {"PIVDORPR.EXE", "--show-help"};
  // The dialer's own icon, which the installation puts into the icon theme,
  // and the theme's icons for what stands in for the other programs.
  targets.icons["PIVDORPR.EXE"] = kMenuIcon;
  targets.icons[UpperCase1252(std::string(kInstallerProgramName) + ".exe")] =
      "system-software-install";
  targets.icons["NOTEPAD.EXE"] = "accessories-text-editor";
  // The icon table has the extension with its dot, the documents table above has it without.
  targets.icons[".HLP"] = "help-browser";
  return targets;
}

DesktopMenu Menu(DriveMap& drives) {
  return DesktopMenu(HomeDir("XDG_DATA_HOME", ".local/share"),
                     HomeDir("XDG_CONFIG_HOME", ".config"), MenuTargets(drives));
}

}  // namespace

// Finds the recorded installation for the given destination and removes it, with the user's
// settings kept unless purge is set. Returns 1 when nothing is recorded there or when something
// could not be removed.
int RemoveInstallationProgram(const std::string& destinationArgument, bool purge) {
  DriveMap drives = Drives();
  // A Unix path (a "/" in it, or "~"), else a DOS path on this drive map.
  std::error_code ec;
  std::string destination;
  if (IsTypedUnixPath(destinationArgument) || destinationArgument.find('/') != std::string::npos) {
    // For "~/dialer" the first two characters are skipped. Keeping the slash would make the rest
    // an absolute path, and joining that to the home folder would discard the home folder. For a
    // bare "~" the start is held at 1, the string's length, since substr throws beyond it. Other
    // paths with a slash are taken from the current directory when relative.
    fs::path path = destinationArgument.front() == '~'
                        ? HomeDir("HOME", "") / destinationArgument.substr(std::min<std::size_t>(
                                                    2, destinationArgument.size()))
                        : fs::absolute(destinationArgument, ec);
    destination = path.string();
  } else if (const auto unix = drives.toUnix(WithBackslash(destinationArgument))) {
    destination = unix->string();
  }
  DesktopMenu menu = Menu(drives);
  // The menu is passed in as a callback, so RemoveInstallation can drop the recorded groups
  // without knowing how the desktop stores them.
  const Removal removal =
      RemoveInstallation(InstallationRecordFolder(HomeDir("XDG_DATA_HOME", ".local/share")),
                         destination, purge ? Purge::Everything : Purge::KeepSettings,
                         [&menu](const std::string& group) { return menu.removeGroup(group); });
  if (!removal.recorded) {
    std::fprintf(stderr, "%s: no installation is recorded in %s\n", kInstallerProgramName,
                 destinationArgument.c_str());
    return 1;
  }
  // A failure does not end the removal: the paths that stayed behind are listed one by one, and
  // the exit code reports them as a whole.
  for (const std::string& failed : removal.failed)
    std::fprintf(stderr, "%s: could not remove %s\n", kInstallerProgramName, failed.c_str());
  return removal.failed.empty() ? 0 : 1;
}

int RunInstallerProgram(const std::string& sourceArgument) {
  DriveMap drives = Drives();
  std::error_code ec;
  // The folder a Setup item was made with may be gone: then it is asked for,
  // with that folder offered.
  std::string source = sourceArgument;
  std::string sourceDefault = "A:\\";
  if (IsTypedUnixPath(sourceArgument) && !fs::is_directory(sourceArgument, ec)) {
    sourceDefault = sourceArgument;
    source.clear();
  }
  source = SourceArgument(drives, source, fs::current_path(ec));

  Gradient gradient;
  QtMessageBoxes boxes;
  StatvfsFreeSpace freeSpace;
  ProcFileInUse fileInUse;
  // The windows need the path check before the file operations exist, and the operations need the
  // windows through ProgramUi. This pointer breaks the circle: the check captures it by reference
  // and finds it filled in once the operations are built.
  FileOperations* operations = nullptr;
  WindowRoutines routines;
  // A Unix path typed at a prompt is checked as the DOS path it stands for.
  routines.checkPath = [&operations, &drives](std::string& path, const std::string& drive) {
    // Until then a path is refused.
    if (operations == nullptr) return false;
    const std::string typed(TrimSpaces(path));
    if (IsTypedUnixPath(typed)) {
      const auto dos = DosPathOfTypedUnixPath(drives, typed, HomeDir("HOME", ""));
      if (!dos) return false;
      path = *dos;
      // The prompt's default drive is the first two typed characters, "/h" for "/home/...", which
      // is no drive. The translated path begins with a real one, so its first two characters are
      // used instead.
      return operations->IsValidPath(path, path.substr(0, 2));
    }
    return operations->IsValidPath(path, drive);
  };
  routines.center = [](QWidget* w) { CenterWindow(*w); };
  routines.removeSystemMenu = [](QWidget* w) { RemoveSystemMenu(*w); };
  routines.gradient = GradientPainter(gradient);
  QtInstallerWindows windows(routines);
  // The SETUP boxes belong to the dialog they come from, as the dialer's
  // own boxes do: neither minimised nor maximised, nor left behind.
  boxes.setParentProvider([&windows]() -> QWidget* {
    // Asked when a box needs an owner, so a box during the copying belongs to the status window
    // and one before it to the main window.
    if (windows.status() != nullptr) return windows.status();
    return &windows.mainWindow();
  });
  boxes.setBoxPreparer([](QWidget& box, QWidget* owner) { KeepAsOwnedDialog(box, owner); });
  ProgramUi ui(windows);
  FileOperations ops({drives, boxes, ui, freeSpace, fileInUse});
  // Must come before RunInstaller, whose prompts would otherwise refuse every path.
  operations = &ops;
  ProgramPlatform platform(drives, ops, windows);

  DesktopMenu menu = Menu(drives);
  // Done before the sequence starts, so leftovers of earlier recorded installations are dealt with
  // even if the user then leaves at the first prompt.
  RemoveLeftoversOfRecordedInstallations(
      InstallationRecordFolder(HomeDir("XDG_DATA_HOME", ".local/share")));
  const Ending ending = RunInstaller(source, {platform, windows, menu}, sourceDefault);
  // An exit by the user counts as Aborted and gives 1, the same as a failed copy.
  return ending == Ending::Complete ? 0 : 1;
}

}  // namespace pivdor::installer
