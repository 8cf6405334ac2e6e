#pragma once
// The dialer put together: the services, the call context and its
// operations, and the windows over them, built in the order they need each
// other and taken down in reverse. main() makes one and runs the loop.
#include <memory>

#include "core/app_directory.h"
#include "core/command_line.h"
#include "core/hand_over.h"
#include "platform/controls/control_loader.h"
#include "platform/qt/qt_single_instance.h"

namespace pivdor {

// What a start asks of a copy already running: the number of its command
// line, or only to be brought forward.
HandOver HandOverOf(const CommandLine& commandLine);

class Dialer {
 public:
  // `instance` has claimed this program directory (see ClaimOrHandOver):
  // this is the running copy. `controls` have been checked; each is loaded
  // at its first use (the modem port at the first dial).
  Dialer(const AppDirectory& dir, const CommandLine& commandLine, ControlLibraries& controls,
         std::unique_ptr<SingleInstance> instance);
  ~Dialer();
  Dialer(const Dialer&) = delete;
  Dialer& operator=(const Dialer&) = delete;

  // Shows the splash; once it is seen, the settings, the keypad window and
  // the number of the command line follow from the event loop.
  void start();
  // Closing began already, inside start() (a signal while a message box was
  // open): the main loop must not run then, as nothing would end it.
  bool closing() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace pivdor
