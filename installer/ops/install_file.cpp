// InstallFile: one file of the distribution put in place, with its version
// check, its progress texts and the questions asked when it cannot be.
#include <exception>

#include "core/profile_file.h"
#include "core/settings_store.h"
#include "core/system_directory.h"
#include "core/text_codec.h"
#include "core/version_block.h"
#include "installer/ops/dos_path.h"
#include "installer/ops/file_operations.h"
#include "installer/ops/version_library.h"

namespace pivdor::installer {
namespace {

constexpr int kAbortRetryIgnoreQuestion = kMbIconQuestion + kMbAbortRetryIgnore;

// The user's settings are worth more than the distribution's defaults.
bool IsUserSettingsFile(std::string_view destinationName) {
  return EqualNoCase1252(destinationName, kSettingsFileName);
}

// Goes by the last four letters, whatever their case. A name that is nothing but the extension
// does not count.
bool IsControlLibrary(std::string_view destinationName) {
  const std::string upper = UpperCase1252(destinationName);
  return upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".VBX") == 0;
}

// Keeps the wait pointer on for a scope and takes it off on every way out, exceptions included.
// The questions and messages inside that scope switch it off themselves, so the calls are not
// balanced: it has to be a plain on/off state, not a count.
class WaitPointer {
 public:
  explicit WaitPointer(OperationsUi& ui) : ui_(ui) { ui_.setWaitPointer(true); }
  ~WaitPointer() { ui_.setWaitPointer(false); }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;

 private:
  OperationsUi& ui_;
};

// Deletes the temporary file a call of VerInstallFile left, on every way out.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::optional<std::filesystem::path>& dir) : dir_(dir) {}
  ~TemporaryFile() { remove(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  std::string& name() { return name_; }
  void remove() {
    if (dir_ && !name_.empty()) {
      // The destructor comes through here, so a failed delete is taken as an error code and
      // ignored instead of thrown.
      std::error_code ec;
      std::filesystem::remove(*dir_ / Utf8FromWindows1252(name_), ec);
    }
    // An empty name means there is nothing to delete, which makes a second call harmless.
    name_.clear();
  }

 private:
  std::optional<std::filesystem::path> dir_;
  std::string name_;
};

}  // namespace

// Gives an empty string unless the file has a 040904E4 string table with a CompanyName in it.
// InstallOneFile then skips its version comparison, so a file without such a table is not held
// back as older or newer.
std::string FileOperations::GetFileVersion(std::string_view path) {
  const auto file = s_.drives.toUnix(path);
  if (!file || GetFileVersionInfoSize(*file) == 0) return "";
  const auto block = GetFileVersionInfo(*file);
  if (!block || !VerQueryValue(*block, "\\StringFileInfo\\040904E4\\CompanyName")) return "";
  return VerQueryValue(*block, "\\StringFileInfo\\040904E4\\FileVersion").value_or("");
}

bool FileOperations::InstallFile(std::string_view sourceDir, std::string_view destinationDir,
                                 std::string_view sourceName, std::string_view destinationName) {
  // An unexpected error (memory for a huge file) is a file not installed.
  try {
    return InstallOneFile(sourceDir, destinationDir, sourceName, destinationName);
  } catch (const std::exception&) {
    s_.ui.setWaitPointer(false);
    s_.ui.showMessage("Setup Error...", std::string(destinationName) + " could not be installed.");
    return false;
  }
}

bool FileOperations::InstallOneFile(std::string_view sourceDirIn, std::string_view destinationDirIn,
                                    std::string_view sourceName, std::string_view destinationName) {
  WaitPointer pointer(s_.ui);
  const std::string sourceDir = WithBackslash(sourceDirIn);
  const std::string destinationDir = WithBackslash(destinationDirIn);
  const std::string source = sourceDir + std::string(sourceName);
  const std::string destination = destinationDir + std::string(destinationName);
  s_.ui.showProgressFiles("Source file: \n" + UpperCase1252(source),
                          "Destination file: \n" + UpperCase1252(destination));

  while (!FileExists(source)) {
    s_.ui.setWaitPointer(false);
    // A file that is there but cannot be read is no missing disk: inserting
    // one would not help, its permissions would.
    const char* fault = FileIsPresent(source) ? "Cannot read file" : "Could not locate file";
    const Answer answer = s_.boxes.show("Error occurred while attempting to copy file.  " +
                                            std::string(fault) + ": \"" + source + "\"",
                                        kAbortRetryIgnoreQuestion, "SETUP");
    if (answer != Answer::Retry) return false;
    s_.ui.setWaitPointer(true);
  }

  const auto couldNotInstall = [&] {
    s_.ui.setWaitPointer(false);
    s_.ui.showMessage("Setup Error...", std::string(destinationName) + " could not be installed.");
    return false;
  };
  const auto installed = [&] {
    if (IsControlLibrary(destinationName)) libraryDir_ = destinationDir;
    if (IsUserSettingsFile(destinationName)) RecordSystemDirectory(destination);
    return true;
  };

  if (IsUserSettingsFile(destinationName) && FileExists(destination)) {
    s_.ui.updateGauge(GetExpandedSize(source));
    return installed();
  }

  VersionLibrary library(s_.drives, s_.freeSpace, s_.fileInUse);
  bool retry = false;
  for (;;) {
    // Versions are compared as numbers: as text, 3.10 would sort before 3.2.
    const std::string newVersion = GetFileVersion(source);
    const std::string oldVersion = GetFileVersion(destination);
    if (!newVersion.empty() && !oldVersion.empty() && CompareVersions(newVersion, oldVersion) < 0) {
      s_.ui.updateGauge(GetExpandedSize(source));
      return true;
    }

    TemporaryFile temp(s_.drives.toUnix(destinationDir));
    std::string currentDir;
    std::uint32_t flags = library.VerInstallFile(0, sourceName, destinationName, sourceDir,
                                                 destinationDir, currentDir, temp.name());
    if ((flags & VIF_TEMPFILE) == 0) temp.name().clear();
    // Each file adds the length it has once installed, copied or kept, so
    // the bar's total (those lengths) is reached with the last file.
    if (!retry) s_.ui.updateGauge(GetExpandedSize(source));

    if (flags == 0 || (flags & VIF_SRCOLD) != 0) return installed();
    if ((flags & (VIF_DIFFLANG | VIF_WRITEPROT)) != 0 && (flags & VIF_FILEINUSE) == 0) {
      // The temporary file goes in: the other language's copy, or the
      // read-only old one, is ours to replace.
      flags = library.VerInstallFile(VIFF_FORCEINSTALL, sourceName, destinationName, sourceDir,
                                     destinationDir, currentDir, temp.name());
      if ((flags & VIF_TEMPFILE) == 0) temp.name().clear();
      if (flags == 0) return installed();
    }
    // A source that cannot be read or expanded is no installed file.
    if ((flags & VIF_FILEINUSE) == 0) return couldNotInstall();

    s_.ui.setWaitPointer(false);
    const Answer answer =
        s_.boxes.show(std::string(destinationName) +
                          " is in use. Please close all applications and re-attempt Setup.",
                      kAbortRetryIgnoreQuestion, "SETUP");
    if (answer == Answer::Abort) return false;
    if (answer == Answer::Ignore) return true;
    s_.ui.setWaitPointer(true);
    retry = true;
  }
}

// Stores the Unix path of the control library's directory in the settings file, or that of
// kSystemDirectory when no library has been recorded. It reports nothing: if a path cannot be
// mapped or the file cannot be read, the settings stay as they are and the installation still
// counts as done.
void FileOperations::RecordSystemDirectory(const std::string& settingsFile) {
  const auto file = s_.drives.toUnix(settingsFile);
  const auto system =
      s_.drives.toUnix(libraryDir_.empty() ? std::string(kSystemDirectory) : libraryDir_);
  if (!file || !system) return;
  ProfileRead read = ReadProfileFile(*file);
  if (read.status != ProfileRead::Status::Read) return;
  // The right value is already there, so the user's file is not rewritten for nothing.
  if (read.file.find(kSetupSection, kSystemDirectoryKey) == system->string()) return;
  if (read.file.set(kSetupSection, kSystemDirectoryKey, system->string())) {
    WriteProfileFile(*file, read.file, FileMode::OwnerOnly);
  }
}

}  // namespace pivdor::installer
