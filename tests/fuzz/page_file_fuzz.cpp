// A memory-pad page with any bytes in it: the pad reads it without hanging
// or crashing, keeps every entry it read, and what it saves afterwards is a
// page of 41 lines that reads back as it was written.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "mempad/mem_pad_model.h"
#include "mempad/page_file.h"
#include "platform/sim/sim_window_commands.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

namespace {

// One scratch directory for the whole run, removed at exit.
const std::filesystem::path& Dir() {
  static const std::filesystem::path* dir = [] {
    std::string name = (std::filesystem::temp_directory_path() / "pivdor-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    auto* path = new std::filesystem::path(name);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Dir(), ignored);
    });
    return path;
  }();
  return *dir;
}

std::size_t CountOf(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const int cell = in.byte() % kPadCells;
  const std::string name = in.text();
  const std::string number = in.text();
  const std::string bytes = in.rest();
  const std::filesystem::path file = Dir() / "pivdorp1.PBK";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  const PageRead read = ReadPageFile(file);
  FUZZ_CHECK(read.status == PageRead::Status::Read || read.status == PageRead::Status::Unreadable);
  FUZZ_CHECK(read.minimizeOnDial.has_value() ==
             (read.status == PageRead::Status::Read && !bytes.empty()));
  for (const std::string& entry : read.entries) {
    FUZZ_CHECK(entry.find('\r') == std::string::npos && entry.find('\n') == std::string::npos);
  }

  // Stored through the pad, whatever the fields hold, and saved at the end.
  SimWindowCommands commands(Dir());
  MemPadModel pad(AppDirectory(Dir()), commands.commands, MemPadServices{}, {}, {});
  pad.open();
  pad.choose(PadItem::MPMemo);
  pad.focus(PadControl::Cell, cell);
  pad.nameEdited(name);
  pad.phoneEdited(number);
  pad.pressStore();
  pad.programEnds();

  if (read.status == PageRead::Status::Unreadable) {
    std::ifstream back(file, std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(back), {}};
    FUZZ_CHECK(kept == bytes);  // never saved over
    return 0;
  }
  const PageRead saved = ReadPageFile(file);
  FUZZ_CHECK(saved.status == PageRead::Status::Read);
  std::ifstream back(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(back), {}};
  FUZZ_CHECK(CountOf(text, "\r\n") == static_cast<std::size_t>(kPageFileLines));
  FUZZ_CHECK(CountOf(text, "\n") == static_cast<std::size_t>(kPageFileLines));
  FUZZ_CHECK(CountOf(text, "\r") == static_cast<std::size_t>(kPageFileLines));
  for (int i = 0; i < kPadCells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (i == cell) {
      FUZZ_CHECK(saved.entries[at].size() >= 13 && saved.entries[at].size() <= 13 + 60);
    } else {
      FUZZ_CHECK(saved.entries[at] == read.entries[at]);
    }
  }
  FUZZ_CHECK(saved.minimizeOnDial == read.minimizeOnDial.value_or(true));
  return 0;
}
