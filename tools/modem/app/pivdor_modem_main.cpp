// pivdor-modem: a Hayes modem on a pseudo-terminal, for demos and tests.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/modem/command_log.h"
#include "tools/modem/hayes_modem.h"
#include "tools/modem/log_file.h"
#include "tools/modem/modem_options.h"
#include "tools/modem/modem_server.h"
#include "tools/modem/pty_link.h"

namespace {

// Write end of the stop pipe, global because a signal handler is passed no context of its own.
int g_stop_write = -1;

void OnStopSignal(int) {
  // write may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  [[maybe_unused]] const ssize_t ignored = write(g_stop_write, "s", 1);
  errno = saved;
}

// A signal becomes a readable pipe, which the poll loop watches.
int StopOnSignals() {
  int ends[2];
  // Non-blocking, so a full pipe makes the handler's write fail instead of hanging; the bytes
  // already in it are enough to report a stop.
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
  // Set before the handlers are installed, so none of them runs with -1.
  g_stop_write = ends[1];
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  return ends[0];
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "pivdor-modem: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pivdor::modem;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseModemOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "pivdor-modem: %s\n\n%s", parsed.error.c_str(), kModemUsage);
    return 2;
  }
  const ModemOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(kModemUsage, stdout);
    return 0;
  }

  std::string error;
  std::optional<LogFile> log_file =
      options.log.empty() ? std::nullopt : LogFile::open(options.log, error);
  if (!options.log.empty() && !log_file) return Fail(error);
  // From here SIGTERM, SIGINT and SIGHUP leave a byte in the pipe, so one that arrives during the
  // set-up below is still there when run() gets the descriptor.
  const int stop_fd = StopOnSignals();
  if (stop_fd < 0) return Fail("cannot set up signal handling");
  std::optional<PtyLink> pty = PtyLink::create(options.link, error);
  if (!pty) return Fail(error);

  HayesModem modem(options.script);
  // The reference to log_file stays valid because log_file is declared before log and so destroyed
  // after it.
  CommandLog log([&log_file](std::string_view line) {
    if (log_file) log_file->writeLine(line);
  });
  ModemServer server(pty->master(), pty->slaveName(), modem, log);
  if (!server.watchesOpens()) {
    std::fputs("pivdor-modem: no inotify: a port closed and reopened at once may not hang up\n",
               stderr);
  }
  // Said once the server watches the terminal: a program may open it from now on.
  std::printf("pivdor-modem: %s linked at %s\n", pty->slaveName().c_str(), options.link.c_str());
  // Output to a pipe or file is fully buffered, so without the flush a program waiting for this
  // line might not see it while run() is busy.
  std::fflush(stdout);
  server.run(stop_fd);
  log.flush();
  return 0;
}
