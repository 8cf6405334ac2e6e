#pragma once
// A panel over a real settings store in a fresh directory, with message
// boxes answered from a script: for the panel's tests.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/call_context.h"
#include "core/settings_store.h"
#include "core/show_message.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_window_commands.h"
#include "tests/support/temp_dir_fixture.h"
#include "ui/setup/settings_store_link.h"
#include "ui/setup/setup_panel_model.h"

namespace pivdor {

inline void PrintTo(const SetupField& f, std::ostream* os) {
  // The names follow the order of FieldKind, so text box 3 prints as "Text 3". GoogleTest finds
  // this function through the argument's namespace, so it has to stay in the one that holds
  // SetupField.
  static const char* const kinds[] = {"None", "List", "Text", "Check", "Option", "Button"};
  *os << kinds[static_cast<int>(f.kind)] << " " << f.index;
}

namespace testing {

// Records where loading the settings moves the main window.
struct MovingWindows : CallWindows {
  void moveMainWindow(int left, int top) override { moves.emplace_back(left, top); }
  std::vector<std::pair<int, int>> moves;
};

class PanelFixture {
 public:
  PanelFixture() {
    store.setWindows(windows);
    link.attach(panel);
    panel.onDialEnabledChanged([this](bool enabled) { dialChanges.push_back(enabled); });
  }

  std::filesystem::path ini() const { return dir / "pivdorpr.ini"; }
  std::string value(std::string_view section, std::string_view key) const {
    return store.readValue(section, key);
  }
  std::string modem(std::string_view key) const { return value("ModemCodes", key); }
  std::string pivdor(std::string_view key) const { return value("Pivdor", key); }

  // Focus the box, type `text` over what it holds, leave it for the port list.
  void type(int box, const std::string& text) {
    panel.focus(TextField(box));
    panel.editText(box, text, static_cast<int>(text.size()));
  }
  void typeAndLeave(int box, const std::string& text) {
    type(box, text);
    panel.focus(ListField(0));
  }

  TempDir dir;
  SimMessageBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  SettingsStoreLink link{store};
  // The help topics opened, through the window commands.
  SimWindowCommands commands{dir.path()};
  const std::vector<std::string>& helpTopics = commands.help.keywords();
  SetupPanelModel panel{link, commands.commands,
                        SetupServices{
                            [this](const std::string& text, int style, const std::string& title) {
                              return ShowMessage(boxes, std::string(text), style, title);
                            },
                        }};
  MovingWindows windows;
  std::vector<std::pair<int, int>>& moves = windows.moves;
  std::vector<bool> dialChanges;
};

}  // namespace testing
}  // namespace pivdor
