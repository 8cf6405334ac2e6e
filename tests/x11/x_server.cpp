#include "tests/x11/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace pivdor::testing {
namespace {

// Descriptors without close-on-exec (the display pipe) stay open in the child.
pid_t Spawn(std::vector<std::string> args, int closeInChild) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waiting after the signal leaves no zombie behind. The pid goes back to -1, so a second call does
// nothing and cannot signal a process that reuses the number.
void Stop(pid_t& pid, int signal) {
  if (pid <= 0) return;
  kill(pid, signal);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

bool HaveProgram(const char* program) {
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    // In "/usr/bin:/bin" the first colon is at 8, so the pieces run from 0 to 8 and from 9 to the
    // end.
    const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

XServer::~XServer() {
  Stop(wm_, SIGTERM);
  Stop(server_, SIGTERM);
  if (!configHome_.empty()) {
    // rmdir removes only an empty directory; startWindowManager() unlinks its fifo itself.
    rmdir(configHome_.c_str());
  }
}

bool XServer::start() {
  int fds[2];
  if (pipe(fds) != 0) return error_ = "pipe failed", false;
  // The server writes its display number to the pipe once it accepts clients.
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp"},
                  fds[0]);
  // With our write end closed, a server that exits early gives end of file, and the loop below
  // ends at once instead of waiting out the poll.
  close(fds[1]);
  if (server_ < 0) {
    close(fds[0]);
    return error_ = "Xvfb did not start", false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return error_ = "Xvfb gave no display number", false;
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

bool XServer::startWindowManager() {
  if (configHome_.empty()) {
    // Keep the user's own openbox settings out of the tests.
    char dir[] = "/tmp/pivdor-x11-XXXXXX";
    if (mkdtemp(dir) != nullptr) configHome_ = dir;
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
  }
  // Openbox runs its start-up command once it manages the screen; the
  // command writes to a pipe we hold both ends of, so no writer means no hang-up.
  const std::string fifo = configHome_ + "/ready";
  unlink(fifo.c_str());
  if (mkfifo(fifo.c_str(), 0600) != 0) return error_ = "mkfifo failed", false;
  const int ready = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  // On a loaded machine openbox now and then fails to open a display that
  // answers the next client, and ends: it is started again.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    wm_ = Spawn({"openbox", "--sm-disable", "--startup", "sh -c 'echo > " + fifo + "'"}, -1);
    if (wm_ <= 0) break;
    bool ended = false;
    for (int tenth = 0; tenth < 100 && !started && !ended; ++tenth) {
      pollfd p{ready, POLLIN, 0};
      started = poll(&p, 1, 100) > 0;
      ended = !started && waitpid(wm_, nullptr, WNOHANG) == wm_;
    }
    if (!ended) break;
    wm_ = -1;
  }
  close(ready);
  unlink(fifo.c_str());
  if (!started) return error_ = "openbox did not start", false;
  return true;
}

void XServer::killWindowManager() { Stop(wm_, SIGKILL); }

}  // namespace pivdor::testing
