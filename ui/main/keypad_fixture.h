#pragma once
// A keypad window model over a real settings store in a fresh directory,
// with every hook recorded in order and the simulated platform behind
// capture, help and the window.
#include <string>
#include <vector>

#include "core/call_context.h"
#include "core/settings_store.h"
#include "platform/sim/sim_keystrokes.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_screen.h"
#include "tests/support/temp_dir_fixture.h"
#include "ui/main/keypad_model.h"

namespace pivdor {

struct KeypadRig {
  testing::TempDir dir;
  SimMessageBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  CallContext ctx;
  SimHelp help;
  SimClipboard clipboard;
  SimCapture capture{clipboard};
  SimWindow window{TwipRect{1200, 900, 1530, 982}};
  std::vector<std::string> calls;

  KeypadServices services() {
    KeypadServices s;
    s.dialNumber = [this](const DialRequest& request) {
      calls.push_back("dial " + std::string(NumberSourceTag(request.source)) + " " + request.text);
    };
    s.askBeforeExit = [this] { calls.push_back("ask"); };
    s.redialStoredNumber = [this] { calls.push_back("redial"); };
    s.timerBarChanged = [this] { calls.push_back("bar " + ctx.bar.StatusBar); };
    s.bringTimerBarToFront = [this] { calls.push_back("bar to front"); };
    s.help = &help;
    s.capture = &capture;
    s.clipboard = &clipboard;
    s.showSetUp = [this] { calls.push_back("set up"); };
    s.endProgram = [this] { calls.push_back("end"); };
    return s;
  }

  explicit KeypadRig(ScreenTwips screen = {}) : model(ctx, store, services(), screen) {
    ctx.MDialEnabled = true;
    model.setWindow(&window);
  }

  KeypadModel model;
};

}  // namespace pivdor
