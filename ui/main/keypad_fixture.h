#pragma once
// A keypad window model over a real settings store in a fresh directory and
// the window commands over a real dial request (commands_fixture.h), with
// the dials, the windows asked for and the keypad's own hooks recorded in
// order, and the simulated platform behind capture, help and the window. No
// memory pad or log viewer is offered.
#include <string>
#include <vector>

#include "core/call_context.h"
#include "core/settings_store.h"
#include "platform/sim/sim_keystrokes.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_screen.h"
#include "tests/support/commands_fixture.h"
#include "ui/main/keypad_model.h"

namespace pivdor {

struct KeypadRig : CommandsRig {
  SimClipboard clipboard;
  SimCapture capture{clipboard};
  SimWindow window{TwipRect{1200, 900, 1530, 982}};

  KeypadServices services() {
    KeypadServices s;
    s.askBeforeExit = [this] { calls.push_back("ask"); };
    s.timerBarChanged = [this] { calls.push_back("bar " + ctx.bar.StatusBar); };
    s.capture = &capture;
    s.clipboard = &clipboard;
    s.endProgram = [this] { calls.push_back("end"); };
    return s;
  }

  explicit KeypadRig(ScreenTwips screen = {}) : model(ctx, store, commands, services(), screen) {
    windows.absent = {ProgramWindow::MemoryPad, ProgramWindow::LogViewer};
    model.setWindow(&window);
  }

  KeypadModel model;
};

}  // namespace pivdor
