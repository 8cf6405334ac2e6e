#pragma once
// The dialer put together: the services, the call context and its
// operations, and the windows over them, built in the order they need each
// other and taken down in reverse. main() makes one and runs the loop.
#include <memory>

#include "core/app_directory.h"
#include "core/command_line.h"
#include "platform/controls/control_library.h"

namespace pivdor {

class Dialer {
 public:
  // The modem port comes from the serial communications control library.
  Dialer(const AppDirectory& dir, const CommandLine& commandLine, const ControlLibraryInfo& comm);
  ~Dialer();
  Dialer(const Dialer&) = delete;
  Dialer& operator=(const Dialer&) = delete;

  // False when another copy runs: it took the request and this one ends.
  bool first() const;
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
