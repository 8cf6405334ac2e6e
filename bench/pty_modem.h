#pragma once
// What the timers that play the modem share: the modem's side of a
// pseudo-terminal, a program directory whose settings file names the
// terminal as COM1, and starting the program under test quietly.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pivdor::bench {

using Clock = std::chrono::steady_clock;

[[noreturn]] inline void Fail(const char* tool, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", tool, why.c_str());
  std::exit(1);
}

inline double Millis(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Starts the program with its output thrown away.
inline pid_t Spawn(const std::vector<std::string>& args) {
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
class PtyModem {
 public:
  PtyModem() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("pty", "no pty");
    slave_ = ptsname(master_);
    // Held open here too, so that the dialer closing its side never leaves
    // the master reading end-of-file between calls.
    keep_ = open(slave_.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(keep_, &raw);
    cfmakeraw(&raw);
    tcsetattr(keep_, TCSANOW, &raw);
  }
  PtyModem(const PtyModem&) = delete;
  PtyModem& operator=(const PtyModem&) = delete;
  ~PtyModem() {
    close(keep_);
    close(master_);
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
  const std::string& text() const { return buffer_; }
  // After the first byte of a dial: takes the initialisation, answers OK as a
  // modem does, then takes the dial command of `number`. False when either
  // does not come whole in time.
  bool takeInitialisationAndDial(const std::string& number) {
    read();
    if (!readUntil("\r", 2000)) return false;
    write("OK\r\n");
    if (!readUntil(number, 5000) || !readUntil("\r", 1000)) return false;
    clear();
    return true;
  }
  void write(const std::string& text) {
    if (::write(master_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      Fail("pty", "write to pty failed");
    }
  }

 private:
  int master_ = -1;
  int keep_ = -1;
  std::string slave_;
  std::string buffer_;
};

// A fresh program directory (its own runtime directory, so that a second
// start finds this copy only) with a settings file for dials that each end
// at their "BUSY": no redial within the run, no reminder, no Auto Connect.
class DialDirectory {
 public:
  explicit DialDirectory(const std::string& slave) {
    char pattern[] = "/tmp/pty-dial-XXXXXX";
    if (mkdtemp(pattern) == nullptr) Fail("pty", "no temporary directory");
    dir_ = pattern;
    runtime_ = dir_ / "run";
    std::filesystem::create_directory(runtime_);
    std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    std::ofstream(dir_ / "pivdorpr.ini")
        << "[ModemCodes]\r\nCommPort=1\r\nBaudSpeed=3\r\nParity=0\r\nDataBits=3\r\n"
        << "StopBits=0\r\nInitString=ATE0V1\r\n[Pivdor]\r\nAutoConnect=0\r\nNotify=0\r\n"
        << "ReDialInterval=3600\r\n[Ports]\r\nCOM1=" << slave << "\r\n";
  }
  DialDirectory(const DialDirectory&) = delete;
  DialDirectory& operator=(const DialDirectory&) = delete;
  ~DialDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& path() const { return dir_; }
  const std::filesystem::path& runtime() const { return runtime_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path runtime_;
};

}  // namespace pivdor::bench
