// Dial latency of a whole dialer program, timed from outside on the modem's
// side of a pseudo-terminal: this program plays the modem. For each run it
// starts PROGRAM --dir DIR (the settings file names the terminal as COM1),
// waits until it is up, then hands it DIALS numbers the way a user's second
// start does (PROGRAM --dir DIR NUMBER) and measures, for each:
//   dial:  the second start begun until the first byte of the
//          initialisation reaches the terminal;
//   busy:  "BUSY<CR><LF>" written after the dial command until the first
//          byte of the hang-up arrives.
// Prints "first <ms>" for a run's first dial, "later <ms>" for the others
// and "busy <ms>" for each hang-up, one a line.
// Usage: pty_dial_timer RUNS DIALS PROGRAM
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/pty_modem.h"

namespace {

namespace fs = std::filesystem;
using pivdor::bench::Clock;
using pivdor::bench::Millis;
using pivdor::bench::Spawn;

[[noreturn]] void Fail(const std::string& why) { pivdor::bench::Fail("pty_dial_timer", why); }

bool HasSocket(const fs::path& dir) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_socket(ec)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: pty_dial_timer RUNS DIALS PROGRAM");
  const int runs = std::atoi(argv[1]);
  const int dials = std::atoi(argv[2]);
  const std::string program = argv[3];
  signal(SIGPIPE, SIG_IGN);

  pivdor::bench::PtyModem modem;
  for (int run = 0; run < runs; ++run) {
    const pivdor::bench::DialDirectory directory(modem.slave());
    const fs::path& dir = directory.path();
    const fs::path& runtime = directory.runtime();
    const pid_t first = Spawn({program, "--dir", dir.string()});
    for (int i = 0; i < 200 && !HasSocket(runtime); ++i) usleep(50000);
    if (!HasSocket(runtime)) Fail("the program never came up");
    usleep(300000);  // its window shown and the loop idle
    modem.drain(50);

    for (int d = 0; d < dials; ++d) {
      const std::string number = "55512" + std::to_string(10 + d);
      const Clock::time_point start = Clock::now();
      const pid_t second = Spawn({program, "--dir", dir.string(), number});
      Clock::time_point byte;
      if (!modem.waitForByte(10000, &byte)) Fail("no initialisation within 10 s");
      std::printf("%s %.3f\n", d == 0 ? "first" : "later", Millis(start, byte));
      if (!modem.takeInitialisationAndDial(number)) Fail("no whole dial of " + number);
      usleep(20000);
      const Clock::time_point busy = Clock::now();
      modem.write("BUSY\r\n");
      if (!modem.waitForByte(5000, &byte)) Fail("no hang-up after BUSY");
      std::printf("busy %.3f\n", Millis(busy, byte));
      std::fflush(stdout);
      modem.drain(1500);  // the rest of the hang-up
      waitpid(second, nullptr, 0);
    }
    kill(first, SIGTERM);
    waitpid(first, nullptr, 0);
    modem.drain(100);
  }
  return 0;
}
