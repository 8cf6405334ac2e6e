// A settings file with any bytes in it: the record loads with every list
// choice in range, and saving it and loading again gives back what was
// saved (as the profile functions read values: blanks and one pair of outer
// quotes around a value dropped, the rest of a line after a lone CR cut).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/profile_file.h"
#include "core/settings_store.h"
#include "platform/sim/sim_message_boxes.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

namespace {

// One scratch directory for the whole run, removed at exit.
const std::filesystem::path& Directory() {
  static const std::filesystem::path* dir = [] {
    std::string name = (std::filesystem::temp_directory_path() / "pivdor-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    auto* path = new std::filesystem::path(name);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Directory(), ignored);
    });
    return path;
  }();
  return *dir;
}

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string ReadBack(std::string_view written) {
  std::string_view v = Trim(written.substr(0, written.find_first_of("\r\n")));
  if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'')) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v.substr(0, kProfileBufferSize - 1));
}

bool InRange(int choice, int count) {
  return choice == kNoChoice || (choice >= 0 && choice < count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Directory() / kSettingsFileName;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  SimMessageBoxes boxes;
  SettingsStore loaded(AppDirectory(Directory()), boxes);
  loaded.LoadSettings();
  const Settings& s = loaded.settings();
  FUZZ_CHECK(InRange(s.CommPort, 5) && InRange(s.BaudSpeed, 5) && InRange(s.Parity, 3) &&
             InRange(s.DataBits, 4) && InRange(s.StopBits, 3) && InRange(s.LocalOption, 3));
  FUZZ_CHECK(s.TimerPosition != 0);

  FUZZ_CHECK(loaded.SaveSettings() == WriteOutcome::Written);
  SettingsStore again(AppDirectory(Directory()), boxes);
  again.LoadSettings();
  const auto saved = SavedEntries(s);
  const auto read = SavedEntries(again.settings());
  FUZZ_CHECK(saved.size() == read.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (read[i].value != ReadBack(saved[i].value)) {
      std::fprintf(stderr, "%s: saved \"%s\", read \"%s\"\n", saved[i].key.c_str(),
                   saved[i].value.c_str(), read[i].value.c_str());
    }
    FUZZ_CHECK(read[i].value == ReadBack(saved[i].value));
  }
  return 0;
}
