#pragma once
// One call's parts, wired once as the program and its probes use them: the
// modem line (the port's one owner), the one-second timer, the dial requests
// and the call handling, which hears the line's answers and takes the user's
// presses. Windows reach the call through `dials` and `calls`; the call
// reaches the windows only through CallWindows, and the log through CallLog.
#include "core/call_context.h"
#include "core/call_handling.h"
#include "core/call_log.h"
#include "core/call_timer.h"
#include "core/dial_request.h"
#include "core/event_loop.h"
#include "core/message_box.h"
#include "core/modem_line.h"
#include "core/serial_port.h"
#include "core/settings_store.h"

namespace pivdor {

struct CallServices {
  EventLoop& loop;
  SerialPort& port;
  MessageBoxes& boxes;
};

struct CallMachine {
  CallMachine(CallContext& ctx, SettingsStore& store, CallServices services, CallLog& log,
              CallWindows& windows)
      : line(ctx, store.settings(), ModemLineServices{services.loop, services.port, services.boxes},
             windows),
        timer(services.loop),
        // A Yes to "Dialing..." logs the last call as L does.
        dials(ctx, store, line, timer,
              DialServices{services.loop, services.boxes, [this] { calls.pressLog(); }}, windows),
        calls(ctx, store, line, dials, timer, services.boxes, log, windows) {}
  CallMachine(const CallMachine&) = delete;
  CallMachine& operator=(const CallMachine&) = delete;

  ModemLine line;
  CallTimer timer;
  DialRequests dials;
  CallHandling calls;
};

}  // namespace pivdor
