#pragma once
// The window commands as the program wires them, over a real dial request
// on the simulated platform (dial_fixture.h): a window test hands
// `commands` to its model and reads one record, in order, of the windows
// the commands asked to show and of each dial as the dial request took it
// on the modem line ("dial mp 5550199 for 'Dr Brown '": the source, the
// dial string, and the recipient the bar shows for it).
#include <string>
#include <vector>

#include "core/dial_rules.h"
#include "core/number_source.h"
#include "core/window_commands.h"
#include "platform/sim/sim_screen.h"
#include "tests/support/dial_fixture.h"

namespace pivdor {

// A stored redial number is there, so that a redial shows as a dial.
inline constexpr const char* kStoredNumber = "5559999";
inline constexpr const char* kStoredRecipient = "STORED";

struct CommandsRig : DialRig {
  SimHelp help;
  WindowCommands commands{dials, windows, help};
  std::vector<std::string> calls;

  CommandsRig() {
    store.set(&Settings::ReDialNumber, kStoredNumber);
    store.set(&Settings::ReCipient, kStoredRecipient);
    windows.onRequest = [this](const std::string& what) { calls.push_back(what); };
    // The dial request gives T the focus once the initialisation is on the
    // line and the bar shows the request.
    windows.onActivateTimerBar = [this] { calls.push_back(dialed()); };
    // A number the dial rules reject goes no further than this box.
    boxes.onShow([this](const ShownBox& box) {
      if (box.text == "Number Not Valid") calls.push_back(dialed());
    });
  }

  // The request on the line now, as recorded: the dial string the modem is
  // sent, or "NV" when the dial rules refused the number.
  std::string dialed() const {
    const std::string& number = ctx.dial.DialNum;
    std::string text = "dial " + std::string(NumberSourceTag(ctx.dial.source)) + " " + number;
    if (number == kRejectedNumber) return text;  // the bar was not prepared for it
    switch (ctx.dial.source) {
      case NumberSource::MemoryPad:
      case NumberSource::LogViewer:
      case NumberSource::Stored:
        text += " for '" + ctx.bar.CallName + "'";
        break;
      default:
        break;
    }
    return text;
  }
};

}  // namespace pivdor
