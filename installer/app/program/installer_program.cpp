#include "installer/app/program/installer_program.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <cstdlib>
#include <filesystem>

#include "core/text_codec.h"
#include "core/windows1252_qt.h"
#include "installer/app/desktop_menu.h"
#include "installer/app/install_plan.h"
#include "installer/app/installer_windows_qt.h"
#include "installer/app/main_sequence.h"
#include "installer/app/program/posix_setup_files.h"
#include "installer/app/source_argument.h"
#include "installer/app/unsafe_folder.h"
#include "installer/app/version_word.h"
#include "installer/ops/file_operations.h"
#include "installer/ops/gauge.h"
#include "installer/ops/gradient.h"
#include "installer/ops/proc_file_in_use.h"

#include "installer/ops/statvfs_free_space.h"
#include "installer/ops/window_routines_qt.h"
#include "installer/ops/xdg_folders.h"
#include "platform/posix/system_facts_reader.h"
#include "platform/qt/qt_message_boxes.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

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
    StatusDialog* status = windows_.status();
    if (status == nullptr) return;
    gauge_.setTotal(ToWindows1252(status->total()));
    gauge_.UpdateGauge(bytes);
    windows_.showGauge(gauge_);
  }

 private:
  QtInstallerWindows& windows_;
  Gauge gauge_;
};

class ProgramPlatform : public InstallerPlatform {
 public:
  ProgramPlatform(DriveMap& drives, FileOperations& ops, QtInstallerWindows& windows)
      : drives_(drives), ops_(ops), windows_(windows), files_(drives) {}

  std::string windowsDirectory() override { return kWindowsDirectory; }
  std::string systemDirectory() override { return kSystemDirectory; }
  std::uint16_t windowsVersion() override { return VersionWord(ReadKernelIdentity().version); }
  bool loadSetupPicture(const std::string& file) override {
    const auto path = drives_.toUnix(file);
    return path && windows_.loadSetupPicture(*path);
  }
  std::int64_t driveFreeSpace(char drive) override {
    return ops_.GetDriveFreeSpace(std::string(1, drive));
  }
  bool makeDirectories(const std::string& directory) override {
    // Before anything is copied: the destination and the Windows folders.
    if (const auto refused =
            UnsafeInstallFolder(drives_, {directory, kWindowsDirectory, kSystemDirectory})) {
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
  void setCurrentDirectory(const std::string& directory) override {
    if (!directory.empty()) drives_.setCurrentDrive(directory.front());
    drives_.changeDirectory(directory);
  }
  bool placeInstallerCopy(const std::string& file) override { return files_.placeSelf(file); }
  bool renameFile(const std::string& from, const std::string& to) override {
    return files_.rename(from, to);
  }
  std::optional<std::string> readFile(const std::string& file) override {
    return files_.read(file);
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
  return [&gradient](QPainter& p, const QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen != nullptr ? screen->depth() : 24;
    const GradientPicture picture = gradient.PaintGradient(0, size.height(), depth, 1);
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

}  // namespace

int RunInstallerProgram(const std::string& sourceArgument) {
  DriveMap drives = Drives();
  std::error_code ec;
  const std::string source = SourceArgument(drives, sourceArgument, fs::current_path(ec));

  Gradient gradient;
  QtMessageBoxes boxes;
  StatvfsFreeSpace freeSpace;
  ProcFileInUse fileInUse;
  FileOperations* operations = nullptr;
  WindowRoutines routines;
  routines.checkPath = [&operations](std::string& path, const std::string& drive) {
    return operations != nullptr && operations->IsValidPath(path, drive);
  };
  routines.center = [](QWidget* w) { CenterWindow(*w); };
  routines.removeSystemMenu = [](QWidget* w) { RemoveSystemMenu(*w); };
  routines.gradient = GradientPainter(gradient);
  QtInstallerWindows windows(routines);
  ProgramUi ui(windows);
  FileOperations ops({drives, boxes, ui, freeSpace, fileInUse});
  operations = &ops;
  ProgramPlatform platform(drives, ops, windows);

  ItemTargets targets;
  targets.unixPath = [&drives](const std::string& dos) -> std::optional<std::string> {
    const auto path = drives.toUnix(dos);
    if (!path) return std::nullopt;
    return path->string();
  };
  targets.programs["NOTEPAD.EXE"] = {"xdg-open"};
  // The Setup item's copy of the installer runs on this run's drive map.
  if (const char* drives = std::getenv("PIVDOR_DRIVES"); drives != nullptr && *drives != '\0') {
    const std::string copy = std::string(kWindowsDirectory) + "\\" + kInstallerProgramName + ".exe";
    targets.programs[UpperCase1252(std::string(kInstallerProgramName) + ".exe")] = {
        "env", std::string("PIVDOR_DRIVES=") + drives, copy};
  }
  // The help file opens in the help window of the dialer installed beside it.
  targets.documents["HLP"] = {"PIVDORPR.EXE", "--show-help"};
  DesktopMenu menu(UserFolder("XDG_DATA_HOME", ".local/share"),
                   UserFolder("XDG_CONFIG_HOME", ".config"), targets);
  const Ending ending = RunInstaller(source, {platform, windows, menu});
  return ending == Ending::Complete ? 0 : 1;
}

}  // namespace pivdor::installer
