// The built pivdor-modem on a real pseudo-terminal, opened through its link
// the way a dialer opens a serial port.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/byte_escape.h"

namespace pivdor::modem {
namespace {

using Clock = std::chrono::steady_clock;
// Generous: the bound only keeps a broken modem from hanging the test.
constexpr auto kPatience = std::chrono::seconds(5);

int MillisLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads from `fd` until `ending` has arrived or patience runs out; returns all
// that came, escaped for readable failures.
std::string ReadUntil(int fd, std::string_view ending) {
  const Clock::time_point deadline = Clock::now() + kPatience;
  std::string received;
  while (!received.ends_with(ending)) {
    pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, MillisLeft(deadline)) <= 0) break;
    char buffer[256];
    const ssize_t length = read(fd, buffer, sizeof buffer);
    if (length == 0 || (length < 0 && errno != EAGAIN)) break;
    if (length > 0) received.append(buffer, static_cast<std::size_t>(length));
  }
  return EscapeBytes(received);
}

std::string Exchange(int fd, std::string_view command, std::string_view ending) {
  EXPECT_EQ(write(fd, command.data(), command.size()), static_cast<ssize_t>(command.size()));
  return ReadUntil(fd, ending);
}

class ModemProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pivdor-modem-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    link_ = dir_ / "ttyModem";
    log_ = dir_ / "modem.log";
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    std::filesystem::remove_all(dir_);
  }

  // Starts the modem and waits for it to say that its link is ready.
  void Start(std::vector<std::string> args) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    args.insert(args.begin(), {PIVDOR_MODEM_BINARY, "--link", link_, "--log", log_});
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      dup2(pipe_ends[1], STDOUT_FILENO);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(pipe_ends[1]);
    out_ = pipe_ends[0];
    ASSERT_NE(ReadUntil(out_, "\n"), "") << "no ready line from the modem";
  }

  int OpenPort() {
    const int fd = open(link_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0) << link_ << ": " << std::strerror(errno);
    termios modes{};
    tcgetattr(fd, &modes);
    cfmakeraw(&modes);
    tcsetattr(fd, TCSANOW, &modes);
    return fd;
  }

  // The exit status, or -1 when the process does not end in time.
  int WaitForExit() {
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    EXPECT_GE(exited, 0);
    pollfd ready = {exited, POLLIN, 0};
    const bool ended = poll(&ready, 1, MillisLeft(Clock::now() + kPatience)) == 1;
    close(exited);
    if (!ended) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> LogLines() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir_;
  std::string link_;
  std::string log_;
  pid_t pid_ = -1;
  int out_ = -1;
};

TEST_F(ModemProcessTest, AnswersThroughItsLinkAndHangsUpWhenThePortCloses) {
  Start({"--dial-results", "BUSY"});
  int port = OpenPort();
  EXPECT_EQ(Exchange(port, "ATZ\r", "OK\r\n"), "ATZ<CR><CR><LF>OK<CR><LF>");
  EXPECT_EQ(Exchange(port, "ATDT5551234\r", "BUSY\r\n"), "ATDT5551234<CR><CR><LF>BUSY<CR><LF>");
  EXPECT_EQ(Exchange(port, "ATE0\r", "OK\r\n"), "ATE0<CR><CR><LF>OK<CR><LF>");
  close(port);

  // Reopened, it answers again, with echo back on: the close was a hang-up.
  port = OpenPort();
  EXPECT_EQ(Exchange(port, "AT\r", "OK\r\n"), "AT<CR><CR><LF>OK<CR><LF>");

  // A silent dial, the port closed and at once reopened, as a new dial request
  // does: the dial is gone, so the next byte does not abort it.
  EXPECT_EQ(Exchange(port, "ATDT5551234\r", "\r"), "ATDT5551234<CR>");
  close(port);
  port = OpenPort();
  EXPECT_EQ(Exchange(port, "AT\r", "OK\r\n"), "AT<CR><CR><LF>OK<CR><LF>");
  close(port);

  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"ATZ", "ATDT5551234", "ATE0", "AT", "ATDT5551234", "AT"}));
}

TEST_F(ModemProcessTest, SigtermEndsItCleanly) {
  Start({});
  const int port = OpenPort();
  // A line not ended yet still reaches the log at exit.
  EXPECT_EQ(Exchange(port, "ATD", "ATD"), "ATD");
  ASSERT_EQ(kill(pid_, SIGTERM), 0);
  EXPECT_EQ(WaitForExit(), 0);
  close(port);

  struct stat link_stat {};
  EXPECT_NE(lstat(link_.c_str(), &link_stat), 0) << "the link is still there";
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"ATD"}));
}

// Killed outright, the modem cannot remove its link; the pseudo-terminal it
// led to is soon another program's. The link must then lead nowhere.
TEST_F(ModemProcessTest, AfterAKillTheLinkLeadsToNoTerminal) {
  Start({});
  int port = OpenPort();
  EXPECT_EQ(Exchange(port, "AT\r", "OK\r\n"), "AT<CR><CR><LF>OK<CR><LF>");
  close(port);
  char slave[64] = {};
  const std::string link_target = std::filesystem::read_symlink(link_).string();
  ASSERT_EQ(kill(pid_, SIGKILL), 0);
  WaitForExit();

  // Another program takes a pseudo-terminal, likely the very same one.
  const int other = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(grantpt(other), 0);
  ASSERT_EQ(unlockpt(other), 0);
  ASSERT_EQ(ptsname_r(other, slave, sizeof slave), 0);
  port = open(link_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  EXPECT_LT(port, 0) << "the link " << link_target << " leads to a terminal again";
  if (port >= 0) close(port);
  close(other);
}

TEST_F(ModemProcessTest, ReplacesAnOldLinkButNoOtherFile) {
  ASSERT_EQ(symlink("/dev/pts/nonexistent", link_.c_str()), 0);
  Start({});
  const int port = OpenPort();
  EXPECT_EQ(Exchange(port, "AT\r", "OK\r\n"), "AT<CR><CR><LF>OK<CR><LF>");
  close(port);
  ASSERT_EQ(kill(pid_, SIGTERM), 0);
  EXPECT_EQ(WaitForExit(), 0);

  std::ofstream(link_) << "not a link\n";
  const pid_t refused = fork();
  ASSERT_GE(refused, 0);
  if (refused == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execl(PIVDOR_MODEM_BINARY, PIVDOR_MODEM_BINARY, "--link", link_.c_str(), nullptr);
    _exit(127);
  }
  pid_ = refused;
  EXPECT_EQ(WaitForExit(), 1);
  std::ifstream kept(link_);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "not a link");
}

}  // namespace
}  // namespace pivdor::modem
