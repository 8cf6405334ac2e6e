#pragma once
// A memory pad model in a fresh program directory, with every hook recorded
// in order and the simulated platform behind the window, help and beeps.
#include <string>
#include <string_view>
#include <vector>

#include "mempad/mem_pad_model.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_screen.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {

struct MemPadRig {
  testing::TempDir dir;
  SimMessageBoxes boxes;
  SimHelp help;
  SimWindow window{TwipRect{0, 0, 5100, 3450}};
  std::vector<std::string> calls;
  // Below a timer bar docked at the top.
  TwipPoint firstPlace{0, 320};

  MemPadServices services() {
    MemPadServices s;
    s.dial = [this](const std::string& number, const std::string& recipient) {
      calls.push_back("dial " + number + " for '" + recipient + "'");
    };
    s.redialStoredNumber = [this] { calls.push_back("redial"); };
    s.showMainWindow = [this] { calls.push_back("main"); };
    s.bringTimerBarToFront = [this] { calls.push_back("bar to front"); };
    s.cycleCallMode = [this] { calls.push_back("next call mode"); };
    s.minimize = [this] { calls.push_back("minimize"); };
    s.help = &help;
    s.boxes = &boxes;
    s.firstPlace = [this] { return firstPlace; };
    return s;
  }

  explicit MemPadRig(ScreenTwips screen = {})
      : model(AppDirectory(dir.path()), services(), screen, screen) {
    model.setWindow(&window);
  }

  std::filesystem::path page(int n) const { return dir / PageFileName(n); }
  void writePage(int n, std::string_view bytes) const { testing::WriteBytes(page(n), bytes); }
  std::string readPage(int n) const { return testing::ReadBytes(page(n)); }

  // Edit mode, cell `cell` focused and given a name and a number, stored.
  void store(int cell, const std::string& name, const std::string& number) {
    if (!model.editMode()) model.choose(PadItem::MPMemo);
    model.focus(PadControl::Cell, cell);
    model.clickCell(cell);
    model.nameEdited(name);
    model.focus(PadControl::MemPhone);
    model.phoneEdited(number);
    model.pressStore();
  }

  MemPadModel model;
};

// The 41 lines of a page: "1" and the entries given, the rest empty.
inline std::string PageBytes(const std::vector<std::string>& entries, const char* first = "1") {
  std::string text = std::string(first) + "\r\n";
  for (std::size_t i = 0; i < 40; ++i) text += (i < entries.size() ? entries[i] : "") + "\r\n";
  return text;
}

}  // namespace pivdor
