#pragma once
// The program directory: where the settings file, the call log and the
// memory-pad pages live. Set once by main; everything else asks here.
//
// The real path keeps its case and is what files are opened by; the shown
// form (upper case, trailing separator) is only for showing and comparing
// names, never for opening files.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pivdor {

class AppDirectory {
 public:
  // The current directory, until main sets another.
  AppDirectory();
  // `data` is the installed read-only data directory (logo, help, pictures);
  // empty when there is none.
  explicit AppDirectory(const std::filesystem::path& program,
                        const std::filesystem::path& data = {});

  const std::filesystem::path& path() const { return program_; }
  const std::filesystem::path& dataPath() const { return data_; }

  // Upper case, ending in "/".
  std::string shown() const;

  // A file of the program directory, found without regard to case.
  std::filesystem::path file(std::string_view name) const;

  // Read-only data: the program directory's copy when it has one, else the
  // installed data directory's, else the program directory's name for it.
  std::filesystem::path dataFile(std::string_view name) const;

 private:
  std::filesystem::path program_;
  std::filesystem::path data_;
};

// What decides the program directory, gathered by main.
struct AppDirectoryInputs {
  std::filesystem::path executableDir;
  std::optional<std::filesystem::path> dirOption;  // --dir DIR
  std::string pivdorHome;                          // $PIVDOR_HOME
  std::string xdgDataHome;                         // $XDG_DATA_HOME
  std::string home;                                // $HOME
  std::filesystem::path dataDir;
  // The executable lies in an installed tree (bin/ beside share/pivdorpr/):
  // its directory is never the program directory then, even where it is
  // writable (root), as a system directory must not collect user files.
  bool installed = false;
};

using WritableTest = std::function<bool(const std::filesystem::path&)>;

// --dir, else $PIVDOR_HOME, else the executable's directory when it is
// writable and not installed, else $XDG_DATA_HOME/pivdor (by default ~/.local/share/pivdor).
// Relative names are taken from the current directory.
AppDirectory ResolveAppDirectory(const AppDirectoryInputs& inputs, const WritableTest& writable);

// The real inputs: the running executable and the environment, with the
// --dir of the command line (CommandLine::programDir; empty when not given).
// The data directory is the installed tree's when the executable lies in one,
// else `buildDataDir` (the source tree's, for a copy run where it was built).
AppDirectoryInputs AppDirectoryInputsFromProcess(const std::string& dirOption,
                                                 std::filesystem::path buildDataDir);

// <prefix>/share/pivdorpr for an executable in <prefix>/bin, when it exists.
std::optional<std::filesystem::path> InstalledDataDir(const std::filesystem::path& executableDir);

bool IsWritableDirectory(const std::filesystem::path& dir);

// Creates the program directory (mode 0700) when it does not exist yet;
// root creates it only below folders no other user can change.
void CreateAppDirectory(const AppDirectory& dir);

// Running as root, a program directory another user could change (see
// trusted_path.h) is used read-only: every save there is refused. The one
// line main prints at start to say so; nothing otherwise.
std::optional<std::string> ReadOnlyDirectoryNotice(const std::filesystem::path& dir);

// The program-wide value; main sets it once before anything reads it.
void SetAppDirectory(AppDirectory dir);
const AppDirectory& GetAppDirectory();

}  // namespace pivdor
