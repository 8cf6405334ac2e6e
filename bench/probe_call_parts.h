#pragma once
// What the call-path probes share: a pseudo-terminal pair standing in for
// the modem, a program directory with a settings file, and the call's parts
// (event loop, serial port, settings, and the call's parts) wired as the
// dialer wires them, on the real platform.
#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/app_directory.h"
#include "core/call_context.h"
#include "core/call_machine.h"
#include "core/settings_store.h"
#include "log/log_call_from_bar.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/serial/qt_serial_port.h"

namespace pivdor::bench {

[[noreturn]] inline void Fail(const std::string& why) {
  std::fprintf(stderr, "probe failed: %s\n", why.c_str());
  std::exit(1);
}

inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

using Clock = std::chrono::steady_clock;

inline double MicrosBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// Median and 95th percentile (nearest rank) of microsecond samples.
struct Spread {
  double median = 0;
  double p95 = 0;
};

inline Spread SpreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  auto rank = [&](double q) {
    const auto at = static_cast<std::size_t>(q * static_cast<double>(samples.size()) + 0.999999);
    return samples[std::clamp<std::size_t>(at, 1, samples.size()) - 1];
  };
  return {rank(0.5), rank(0.95)};
}

// A pseudo-terminal whose slave the serial port opens by path. The probe
// keeps a slave descriptor of its own open throughout: without one the
// master reports a hang-up each time the port closes, and a notifier on it
// would fire without end. The probe never reads that descriptor while the
// port is open, so every byte the modem side writes reaches the port.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("posix_openpt");
    const char* name = ptsname(master_);
    if (!name) Fail("ptsname");
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0) Fail("open " + slavePath_);
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
  }
  ~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  const std::string& slavePath() const { return slavePath_; }

  static void put(int fd, const std::string& bytes) {
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      Fail("write to the pseudo-terminal");
    }
  }
  // Everything waiting on `fd`, without blocking.
  static std::string take(int fd) {
    std::string bytes;
    char chunk[256];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

// A program directory holding a settings file for port 1 at 9600,N,8,1 with
// the initialisation "AT", no question about unlogged calls and no Auto
// Connect.
class ProgramDir {
 public:
  ProgramDir() {
    if (!dir_.isValid()) Fail("temporary directory");
    const std::string text =
        "[ModemCodes]\r\nCommPort=1\r\nBaudSpeed=3\r\nParity=0\r\nDataBits=3\r\nStopBits=0\r\n"
        "InitString=AT\r\nResetString=ATZ\r\nPulseDialRegister=DT\r\n"
        "[Pivdor]\r\nNotify=0\r\nAutoConnect=0\r\nAutoTimer=0\r\nRedialInterval=60\r\n"
        "KeyPadName=Bench\r\nTimerPosition=1\r\nTimerReminder=0\r\n";
    std::FILE* file = std::fopen((path() / "pivdorpr.ini").c_str(), "wb");
    if (!file) Fail("settings file");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  std::filesystem::path path() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
};

// The real beep; a message box would stop the run, so it ends the probe.
class NoBoxes : public MessageBoxes {
 public:
  Answer show(const std::string& text, int, const std::string& title) override {
    Fail("message box \"" + title + "\": " + text);
  }
  void beep() override { boxes_.beep(); }

 private:
  QtMessageBoxes boxes_;
};

struct NotifyingWindows : CallWindows {
  std::function<void()> onChanged;
  void timerBarChanged() override {
    if (onChanged) onChanged();
  }
};

struct CallParts {
  explicit CallParts(const std::string& devicePath)
      : port([devicePath](int number) { return number == 1 ? devicePath : std::string(); }) {
    store.LoadSettings();
    ctx.MDialEnabled = true;
  }

  // A number typed on the keypad and dialled.
  void dial(const std::string& number) {
    dials.DialNumber(DialRequest{number, NumberSource::Keypad});
  }

  ProgramDir dir;
  QtEventLoop loop;
  QtSerialPort port;
  NoBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  CallContext ctx;
  NotifyingWindows windows;
  BarCallLog log{ctx, windows, [] { return std::tm{}; }, dir.path() / "pivdorpr.log"};
  CallMachine call{ctx, store, CallServices{loop, port, boxes}, log, windows};
  ModemLine& line = call.line;
  CallTimer& timer = call.timer;
  DialRequests& dials = call.dials;
  CallHandling& calls = call.calls;
};

}  // namespace pivdor::bench
