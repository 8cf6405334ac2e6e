// The distribution's list of setup files: whatever it says, the clean-up
// deletes nothing outside the destination directory and nothing installed.
#include <string>

#include "installer/app/install_plan.h"
#include "installer/app/setup_file_cleanup.h"
#include "installer/app/sim_installer.h"
#include "installer/ops/szdd.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;

// Plants a simulated destination with the installed files, a user's file, a packed setup file and
// the fuzzer's bytes as SETUP.LST, then runs the clean-up and compares which paths remain.
// Contents are not compared, only presence.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::SimInstaller sim;
  const std::string destination = "C:\\PIVDORPR\\";
  for (const auto& entry : Manifest()) sim.files[destination + entry.installed] = "installed";
  sim.files[destination + "NOTES.TXT"] = "the user's";
  // The packed file's name one level up and, next, one level down: a list entry that strays from
  // the destination shows as a missing path.
  sim.files["C:\\PIVDORPR.EX_"] = "outside";
  sim.files[destination + "SUB\\PIVDORPR.EX_"] = "below";
  sim.files[destination + "PIVDORPR.EX_"] = std::string(kSzddMagic) + "AE\0\0\0\0";
  sim.files[destination + "SETUP.LST"] = std::string(reinterpret_cast<const char*>(data), size);
  const auto before = sim.files;

  CleanUpSetupFiles(sim, destination, destination);

  FUZZ_CHECK(sim.files.count(destination + "SETUP.LST") == 0);
  for (const auto& [path, bytes] : before) {
    // PIVDORPR.EX_ may go or stay, as the list decides.
    const bool setupFile =
        path == destination + "PIVDORPR.EX_" || path == destination + "SETUP.LST";
    if (!setupFile) FUZZ_CHECK(sim.files.count(path) == 1);
  }
  return 0;
}
