#pragma once
// What a window asks of the program beyond itself, in one vocabulary for
// every window: another window shown, a help topic, a number dialled, the
// stored number redialled, the next call mode. The program makes one and
// hands it to every window model; each window's keys and menu items name
// these commands. Dialling goes straight to the dial requests; showing a
// window goes through CallWindows, which the program routes to the windows
// that exist.
#include <string>
#include <utility>

#include "core/call_context.h"
#include "core/dial_request.h"
#include "core/help.h"

namespace pivdor {

class WindowCommands {
 public:
  WindowCommands(DialRequests& dials, CallWindows& windows, Help& help)
      : dials_(dials), windows_(windows), help_(help) {}

  void showKeypad() { windows_.show(ProgramWindow::Keypad); }
  void showMemoryPad() { windows_.show(ProgramWindow::MemoryPad); }
  void showLogViewer() { windows_.show(ProgramWindow::LogViewer); }
  void showTimerBar() { windows_.show(ProgramWindow::TimerBar); }
  void showSettings() { windows_.show(ProgramWindow::Settings); }
  void showHelpTopic(const std::string& keyword);
  bool offers(ProgramWindow window) const { return windows_.offers(window); }

  void dial(DialRequest request) { dials_.DialNumber(std::move(request)); }
  void redialStored() { dials_.RedialStoredNumber(); }
  void nextCallMode() { windows_.nextCallMode(); }

 private:
  DialRequests& dials_;
  CallWindows& windows_;
  Help& help_;
};

}  // namespace pivdor
