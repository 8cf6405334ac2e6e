#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a readable file descriptor, so that
// the event loop closes the program in order instead of the signal killing it
// mid-call.
namespace pivdor {

class TerminationSignals {
 public:
  // For the very start of main: the signals wait, blocked, until install()
  // (a signal in the first milliseconds would otherwise kill the program
  // outright). Threads started meanwhile keep them blocked.
  static void blockUntilInstalled();

  // Installs the handlers, then lets the signals in; one that came while
  // they were blocked becomes readable at once. False when the pipe cannot
  // be made (the signals are let in all the same).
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
