#include "tools/modem/pty_link.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace pivdor::modem {
namespace {

std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

std::optional<std::string> ReadLink(const std::string& path) {
  char target[4096];
  const ssize_t length = readlink(path.c_str(), target, sizeof target);
  if (length < 0 || static_cast<std::size_t>(length) == sizeof target) return std::nullopt;
  return std::string(target, static_cast<std::size_t>(length));
}

// Raw mode is set through the master, which on Linux reaches the slave's
// settings: opening the slave ourselves would count as a close later on. The
// settings outlive each opener, so a program that opens the link without
// setting modes still gets no echo and no CR translation from the terminal.
bool MakeRaw(int master) {
  termios modes{};
  if (tcgetattr(master, &modes) != 0) return false;
  cfmakeraw(&modes);
  return tcsetattr(master, TCSANOW, &modes) == 0;
}

bool LinkAt(const std::string& target, const std::string& link, std::string& error) {
  struct stat existing {};
  if (lstat(link.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
    error = link + " exists and is not a symbolic link";
    return false;
  }
  // Made beside the final name and renamed over it, so a program opening the
  // link meanwhile finds either the old link or the new one.
  const std::string temporary = link + ".new." + std::to_string(getpid());
  unlink(temporary.c_str());
  if (symlink(target.c_str(), temporary.c_str()) != 0) {
    error = Failed("cannot create " + temporary);
    return false;
  }
  if (rename(temporary.c_str(), link.c_str()) != 0) {
    error = Failed("cannot link " + link);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::optional<PtyLink> PtyLink::create(const std::string& link_path, std::string& error) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0) {
    error = Failed("posix_openpt");
    return std::nullopt;
  }
  const char* slave = nullptr;
  int handle = -1;
  if (grantpt(master) != 0 || unlockpt(master) != 0 || (slave = ptsname(master)) == nullptr) {
    error = Failed("cannot prepare the pseudo-terminal");
  } else if (!MakeRaw(master)) {
    error = Failed("cannot set raw mode");
  } else if ((handle = open(slave, O_PATH | O_CLOEXEC)) < 0) {
    error = Failed(std::string("cannot reach ") + slave);
  } else {
    const std::string target =
        "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(handle);
    if (LinkAt(target, link_path, error)) return PtyLink(master, handle, slave, link_path, target);
  }
  if (handle >= 0) close(handle);
  close(master);
  return std::nullopt;
}

PtyLink::PtyLink(int master, int handle, std::string slave, std::string link, std::string target)
    : master_(master),
      handle_(handle),
      target_(std::move(target)),
      slave_(std::move(slave)),
      link_(std::move(link)) {}

PtyLink::PtyLink(PtyLink&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      handle_(std::exchange(other.handle_, -1)),
      target_(std::move(other.target_)),
      slave_(std::move(other.slave_)),
      link_(std::exchange(other.link_, {})) {}

PtyLink::~PtyLink() {
  if (master_ < 0) return;
  // Another modem may have taken the name over since; its link stays.
  if (ReadLink(link_) == target_) unlink(link_.c_str());
  close(handle_);
  close(master_);
}

}  // namespace pivdor::modem
