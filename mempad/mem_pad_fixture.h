#pragma once
// A memory pad model in a fresh program directory, over the window commands
// of the simulated platform: the dials the pad makes and the windows it asks
// for are recorded in order (commands_fixture.h), with the pad's own hooks.
// No log viewer is offered until a test says so.
#include <string>
#include <string_view>
#include <vector>

#include "mempad/mem_pad_model.h"
#include "platform/sim/sim_screen.h"
#include "tests/support/commands_fixture.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {

struct MemPadRig {
  testing::TempDir dir;
  CommandsRig commands;
  SimMessageBoxes& boxes = commands.boxes;
  SimHelp& help = commands.help;
  std::vector<std::string>& calls = commands.calls;
  SimWindow window{TwipRect{0, 0, 5100, 3450}};
  // Below a timer bar docked at the top.
  TwipPoint firstPlace{0, 320};

  MemPadServices services() {
    MemPadServices s;
    s.minimize = [this] { calls.push_back("minimize"); };
    s.boxes = &boxes;
    s.firstPlace = [this] { return firstPlace; };
    return s;
  }

  explicit MemPadRig(ScreenTwips screen = {})
      : model(AppDirectory(dir.path()), commands.commands, services(), screen, screen) {
    commands.windows.absent = {ProgramWindow::LogViewer};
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
