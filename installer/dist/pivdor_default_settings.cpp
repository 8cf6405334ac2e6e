// pivdor-default-settings OUT: the settings file the distribution installs,
// holding what a fresh configuration saves.
#include <cstdio>

#include "core/profile_file.h"
#include "core/settings_store.h"
#include "installer/dist/build_output_mode.h"

using namespace pivdor;
using pivdor::installer::GiveBuildOutputMode;

// Fills an empty profile with the entries a default Settings saves, writes it to OUT, and only
// after a successful write sets the file's mode. The exit status is 2 for a wrong argument count
// and 1 when either step fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: pivdor-default-settings OUT\n", stderr);
    return 2;
  }
  ProfileFile file = ProfileFile::Parse("");
  for (const auto& entry : SavedEntries(Settings{}))
    file.set(entry.section, entry.key, entry.value);
  if (WriteProfileFile(argv[1], file, FileMode::Keep) != WriteOutcome::Written ||
      !GiveBuildOutputMode(argv[1])) {
    std::fprintf(stderr, "pivdor-default-settings: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
