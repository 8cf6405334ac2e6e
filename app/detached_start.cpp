#include "app/detached_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace pivdor {
namespace {

// The pipe's write end in the child; -1 when no parent waits.
int g_toCaller = -1;

constexpr char kTaken = 'T';

[[noreturn]] void WaitForChild(int fromChild) {
  // The parent is only a messenger now: Ctrl+C or a closed terminal ends it
  // at once (default actions), and the child, in its own session, runs on.
  sigset_t terminating;
  sigemptyset(&terminating);
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&terminating, s);
  sigprocmask(SIG_UNBLOCK, &terminating, nullptr);
  char answer = 0;
  ssize_t got = 0;
  do {
    got = ::read(fromChild, &answer, 1);
  } while (got < 0 && errno == EINTR);
  if (got == 1 && answer == kTaken) std::_Exit(0);
  std::fputs("pivdorpr: the dialer did not start\n", stderr);
  std::_Exit(1);
}

}  // namespace

bool StartedByLink(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg.size() >= 4 && ::strncasecmp(arg.c_str(), "tel:", 4) == 0) return true;
  }
  return false;
}

void DetachFromCaller() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    // The dialer still runs, only in the foreground.
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  if (pid > 0) {
    ::close(fds[1]);
    WaitForChild(fds[0]);
  }
  ::close(fds[0]);
  g_toCaller = fds[1];
  ::setsid();
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(null, fd);
    if (null > STDERR_FILENO) ::close(null);
  }
}

void ReportToCaller(DetachedOutcome outcome) {
  if (g_toCaller < 0) return;
  if (outcome == DetachedOutcome::NumberTaken) {
    ssize_t put = 0;
    do {
      put = ::write(g_toCaller, &kTaken, 1);
    } while (put < 0 && errno == EINTR);
  }
  ::close(g_toCaller);
  g_toCaller = -1;
}

}  // namespace pivdor
