#pragma once
// A private X server (Xvfb) and window manager (openbox) for the tests, so
// that they never touch the user's display and pass headless.
#include <sys/types.h>

#include <string>

namespace pivdor::testing {

class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Both return false (with a reason in error()) when the program is missing
  // or does not start.
  bool start();  // Xvfb; sets DISPLAY for this process and its children
  bool startWindowManager();
  void killWindowManager();  // SIGKILL: a crash, not a clean exit
  bool windowManagerStarted() const { return wm_ > 0; }
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  pid_t server_ = -1;
  pid_t wm_ = -1;
  std::string display_;
  std::string error_;
  std::string configHome_;
};

// True when `program` is on PATH.
bool HaveProgram(const char* program);

}  // namespace pivdor::testing
