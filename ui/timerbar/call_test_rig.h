#pragma once
// A call on the simulated platform: the context, the modem layer and the
// call handling wired as the program wires them, with a settings file held
// in memory and a record of what the windows were asked to do.
#include <map>
#include <string>
#include <vector>

#include "core/byte_escape.h"
#include "core/call_context.h"
#include "core/modem_commands.h"
#include "core/settings.h"
#include "platform/sim/sim_event_loop.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_serial_port.h"
#include "ui/timerbar/call_handling.h"

namespace pivdor {

struct RecordingWindows : CallWindows {
  std::vector<std::string> calls;
  void focusMainWindow() override { calls.push_back("main"); }
  void focusMemoryPad() override { calls.push_back("pad"); }
  void returnToPreviousApp() override { calls.push_back("previous"); }
  void makeTimerBarTopMost() override { calls.push_back("topmost"); }
  void reloadLogViewer() override { calls.push_back("reload"); }
};

inline std::tm TestTime() {
  std::tm t{};
  t.tm_year = 97;
  t.tm_mon = 2;
  t.tm_mday = 4;
  t.tm_wday = 2;
  t.tm_hour = 14;
  t.tm_min = 41;
  t.tm_sec = 7;
  return t;
}

struct CallRig {
  SimEventLoop loop;
  SimSerialPort port{loop};
  SimMessageBoxes boxes{loop};
  CallContext ctx;
  Settings settings;
  RecordingWindows windows;
  std::map<std::string, std::string> ini;  // "ModemCodes" keys
  std::vector<LoggedCall> logged;

  ModemCommands modem{ctx, settings,
                      ModemServices{loop, port, boxes,
                                    [this](const std::string&, const std::string& key) {
                                      auto it = ini.find(key);
                                      return it == ini.end() ? std::string() : it->second;
                                    }},
                      windows};
  CallHandling calls{
      ctx, settings, modem,
      CallHandlingServices{loop, port, boxes, [] { return TestTime(); },
                           [this](const LoggedCall& call) { logged.push_back(call); }},
      windows};

  CallRig() {
    settings.CommPort = 2;
    settings.BaudSpeed = 3;
    settings.Parity = 0;
    settings.DataBits = 3;
    settings.StopBits = 0;
    settings.InitString = "";
    settings.KeyPadName = "Keypad Name";
    settings.RedialInterval = "5";
    ctx.MDialEnabled = true;
    ini["PulseDialRegister"] = "DT";
    ini["InitString"] = "ATZ";
  }

  void dial(const std::string& text, const std::string& source = kSourceKeypad) {
    ctx.dial.DialNum = text;
    ctx.dial.NumberSource = source;
    modem.DialNumber();
  }

  // Every byte written so far, as <CR> text.
  std::string sent() const { return EscapeBytes(port.written()); }
  // The dial commands written so far.
  std::vector<std::string> dialCommands() const {
    std::vector<std::string> out;
    for (const auto& w : port.writes()) {
      if (w.rfind("ATD", 0) == 0) out.push_back(EscapeBytes(w));
    }
    return out;
  }
  void run(Millis span) { loop.advance(span); }
};

}  // namespace pivdor
