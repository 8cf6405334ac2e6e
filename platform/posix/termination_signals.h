#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a readable file descriptor, so that
// the event loop closes the program in order instead of the signal killing it
// mid-call.
namespace pivdor {

class TerminationSignals {
 public:
  // Installs the handlers; returns false when the pipe cannot be made.
  bool install();
  // Becomes readable once one of the signals arrived.
  int fd() const { return readFd_; }
  // Reads the pending notification; returns the signal number, or 0.
  int take();
  ~TerminationSignals();

 private:
  int readFd_ = -1;
};

}  // namespace pivdor
