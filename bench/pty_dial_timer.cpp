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
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "pty_dial_timer: %s\n", why.c_str());
  std::exit(1);
}

double Millis(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

pid_t Spawn(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The modem's side: bytes from the dialer, answers to it.
class Modem {
 public:
  Modem() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("no pty");
    slave_ = ptsname(master_);
    // Held open here too, so that the dialer closing its side never leaves
    // the master reading end-of-file between calls.
    keep_ = open(slave_.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(keep_, &raw);
    cfmakeraw(&raw);
    tcsetattr(keep_, TCSANOW, &raw);
  }
  const std::string& slave() const { return slave_; }

  // Waits up to `ms` for bytes; returns the time the first arrived.
  bool waitForByte(int ms, Clock::time_point* at) {
    pollfd readable{master_, POLLIN, 0};
    if (poll(&readable, 1, ms) != 1) return false;
    *at = Clock::now();
    return true;
  }
  // Reads what is there into the buffer.
  void read() {
    char chunk[512];
    const ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n > 0) buffer_.append(chunk, static_cast<std::size_t>(n));
  }
  // Reads until the buffer holds `text` (and returns true) or `ms` passed.
  bool readUntil(const std::string& text, int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (buffer_.find(text) == std::string::npos) {
      const int left = static_cast<int>(Millis(Clock::now(), end));
      Clock::time_point at;
      if (left <= 0 || !waitForByte(left, &at)) return false;
      read();
    }
    return true;
  }
  void drain(int ms) {
    readUntil("\x01never", ms);
    buffer_.clear();
  }
  void clear() { buffer_.clear(); }
  void write(const std::string& text) {
    if (::write(master_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      Fail("write to pty failed");
    }
  }

 private:
  int master_ = -1;
  int keep_ = -1;
  std::string slave_;
  std::string buffer_;
};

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

  Modem modem;
  for (int run = 0; run < runs; ++run) {
    char pattern[] = "/tmp/pty-dial-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    const fs::path runtime = dir / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // No redial, no reminder, no Auto Connect: each dial ends at its BUSY.
    std::ofstream(dir / "pivdorpr.ini")
        << "[ModemCodes]\r\nCommPort=1\r\nBaudSpeed=3\r\nParity=0\r\nDataBits=3\r\n"
        << "StopBits=0\r\nInitString=ATE0V1\r\n[Pivdor]\r\nAutoConnect=0\r\nNotify=0\r\n"
        << "ReDialInterval=3600\r\n[Ports]\r\nCOM1=" << modem.slave() << "\r\n";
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
      modem.read();
      if (!modem.readUntil("\r", 2000)) Fail("initialisation without its CR");
      modem.write("OK\r\n");
      if (!modem.readUntil(number, 5000) || !modem.readUntil("\r", 1000)) {
        Fail("no dial command for " + number);
      }
      modem.clear();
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
    fs::remove_all(dir);
  }
  return 0;
}
