#pragma once
// A dial request on the simulated platform: the context, the modem line and
// the dial requests wired as the program wires them, with a settings file
// held in memory and a record of what the windows were asked to do. The
// call handling is not here (tests/support/call_fixture.h adds it): nothing
// answers the modem, and L is only counted.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/byte_escape.h"
#include "core/call_context.h"
#include "core/call_timer.h"
#include "core/dial_request.h"
#include "core/help.h"
#include "core/modem_line.h"
#include "core/post_dial_wait.h"
#include "core/settings_store.h"
#include "platform/sim/sim_event_loop.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_serial_port.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {

struct RecordingWindows : CallWindows {
  std::vector<std::string> calls;
  std::function<void()> onTimerBarChanged;
  void timerBarChanged() override {
    if (onTimerBarChanged) onTimerBarChanged();
  }
  int barActivations = 0;
  std::function<void()> onActivateTimerBar;
  void activateTimerBar() override {
    ++barActivations;
    if (onActivateTimerBar) onActivateTimerBar();
  }
  void focusMainWindow() override { calls.push_back("main"); }
  void focusMemoryPad() override { calls.push_back("pad"); }
  void returnToPreviousApp() override { calls.push_back("previous"); }
  void makeTimerBarTopMost() override { calls.push_back("topmost"); }
  void reloadLogViewer() override { calls.push_back("reload"); }

  // What the window commands asked of the windows ("next call mode", the
  // window shown), handed on as they come; windows in `absent` are not
  // offered.
  std::function<void(const std::string&)> onRequest;
  std::set<ProgramWindow> absent;
  void show(ProgramWindow window) override { request(ShownName(window)); }
  bool offers(ProgramWindow window) const override { return !absent.contains(window); }
  void nextCallMode() override { request("next call mode"); }

  // The names the window tests record for the windows shown.
  static std::string ShownName(ProgramWindow window) {
    switch (window) {
      case ProgramWindow::Keypad:
        return "main";
      case ProgramWindow::MemoryPad:
        return "pad";
      case ProgramWindow::LogViewer:
        return "log";
      case ProgramWindow::TimerBar:
        return "bar to front";
      case ProgramWindow::Settings:
        return "set up";
    }
    return "?";
  }

 private:
  void request(const std::string& what) {
    if (onRequest) onRequest(what);
  }
};

// Help topics opened, recorded with the windows asked for ("help timer").
struct RecordingHelp : Help {
  explicit RecordingHelp(RecordingWindows& windows) : windows_(windows) {}
  void showTopic(const std::string& keyword) override {
    if (windows_.onRequest) windows_.onRequest("help " + keyword);
  }

 private:
  RecordingWindows& windows_;
};

struct DialRig {
  SimEventLoop loop;
  SimSerialPort port{loop};
  SimMessageBoxes boxes{loop};
  testing::TempDir dir;
  CallContext ctx;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  RecordingWindows windows;
  // The "ModemCodes" keys of the settings file, written at each dial().
  std::map<std::string, std::string> ini;
  // L as the dial presses it; counted unless a call handling takes it.
  int logPresses = 0;
  std::function<void()> pressLog;

  ModemLine line{ctx, store.settings(), ModemLineServices{loop, port, boxes}, windows};
  CallTimer timer{loop};
  DialRequests dials{ctx,
                     store,
                     line,
                     timer,
                     DialServices{loop, boxes,
                                  [this] {
                                    ++logPresses;
                                    if (pressLog) pressLog();
                                  }},
                     windows};

  DialRig() {
    store.set(&Settings::CommPort, 2);
    store.set(&Settings::BaudSpeed, 3);
    store.set(&Settings::Parity, 0);
    store.set(&Settings::DataBits, 3);
    store.set(&Settings::StopBits, 0);
    store.set(&Settings::InitString, "");
    store.set(&Settings::KeyPadName, "Keypad Name");
    store.set(&Settings::RedialInterval, "5");
    ctx.MDialEnabled = true;
    ini["PulseDialRegister"] = "DT";
    ini["InitString"] = "ATZ";
  }

  void writeIni() const {
    std::string text = "[ModemCodes]\r\n";
    for (const auto& [key, value] : ini) text += key + "=" + value + "\r\n";
    testing::WriteBytes(store.path(), text);
  }

  // The recipient a window with a name field hands over.
  std::string recipient;
  void dial(const std::string& text, NumberSource source = NumberSource::Keypad) {
    writeIni();
    dials.DialNumber(DialRequest{text, source, recipient});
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
