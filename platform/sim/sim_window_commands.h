#pragma once
// Window commands over a dial request on the simulated platform that nothing
// asks to dial: for a fuzz target or a probe that builds a window model
// without a call behind it.
#include <filesystem>

#include "core/app_directory.h"
#include "core/call_context.h"
#include "core/call_timer.h"
#include "core/dial_request.h"
#include "core/modem_line.h"
#include "core/settings_store.h"
#include "core/window_commands.h"
#include "platform/sim/sim_event_loop.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_screen.h"
#include "platform/sim/sim_serial_port.h"

namespace pivdor {

struct SimWindowCommands {
  explicit SimWindowCommands(const std::filesystem::path& programDir)
      : store(AppDirectory(programDir), boxes) {}

  SimEventLoop loop;
  SimSerialPort port{loop};
  SimMessageBoxes boxes{loop};
  SettingsStore store;
  CallContext ctx;
  CallWindows windows;
  ModemLine line{ctx, store.settings(), ModemLineServices{loop, port, boxes}, windows};
  CallTimer timer{loop};
  DialRequests dials{ctx, store, line, timer, DialServices{loop, boxes, {}}, windows};
  SimHelp help;
  WindowCommands commands{dials, windows, help};
};

}  // namespace pivdor
