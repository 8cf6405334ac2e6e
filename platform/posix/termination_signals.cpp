/*
 * Turns the three signals into bytes on a pipe: the handler writes the signal's number, and take()
 * reads it back from the event loop. A handler receives no object, so the write end is a global
 * shared by the whole process.
 */
#include "platform/posix/termination_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "core/termination_request.h"

namespace pivdor {
namespace {

int g_writeFd = -1;

void OnSignal(int number) {
  // write() may change errno, which the interrupted code may be about to read.
  int saved = errno;
  NoteTerminationSignal();
  unsigned char byte = static_cast<unsigned char>(number);
  if (g_writeFd >= 0) {
    [[maybe_unused]] ssize_t ignored = write(g_writeFd, &byte, 1);
  }
  errno = saved;
}

sigset_t TheSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, number);
  return set;
}

// Child processes inherit the mask: let the signals in however this ends.
void Unblock() {
  const sigset_t set = TheSignals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

void TerminationSignals::blockUntilInstalled() {
  const sigset_t set = TheSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool TerminationSignals::install() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    Unblock();
    return false;
  }
  readFd_ = fds[0];
  g_writeFd = fds[1];
  // Comes before the signals are let in, or it would wipe the note of one that was held back.
  ForgetTerminationSignal();
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
  Unblock();
  return true;
}

int TerminationSignals::take() {
  unsigned char byte = 0;
  // The pipe is non-blocking, so when it is empty read() fails and this gives 0 instead of
  // hanging.
  if (readFd_ < 0 || read(readFd_, &byte, 1) != 1) return 0;
  return byte;
}

TerminationSignals::~TerminationSignals() {
  if (readFd_ < 0) return;
  // The default actions return before the pipe closes, so that no later signal writes to a closed
  // descriptor.
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
  close(readFd_);
  close(g_writeFd);
  g_writeFd = -1;
}

}  // namespace pivdor
