#include "tools/modem/modem_server.h"

#include <poll.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/inotify.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

namespace pivdor::modem {
namespace {

constexpr int kProbeWithWatch = 1000;   // ms; only a safety net behind the watch
constexpr int kProbeWithoutWatch = 50;  // ms

int WatchOpensAndCloses(const std::string& slave) {
#ifdef __linux__
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch >= 0 && inotify_add_watch(watch, slave.c_str(), IN_OPEN | IN_CLOSE) >= 0) return watch;
  if (watch >= 0) close(watch);
#endif
  (void)slave;
  return -1;
}

}  // namespace

ModemServer::ModemServer(int master, std::string slave_name, HayesModem& modem, CommandLog& log)
    : master_(master),
      slave_(std::move(slave_name)),
      modem_(modem),
      log_(log),
      start_(std::chrono::steady_clock::now()),
      watch_(WatchOpensAndCloses(slave_)) {}

ModemServer::~ModemServer() {
  if (watch_ >= 0) close(watch_);
}

Millis ModemServer::now() const {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start_);
}

void ModemServer::run(int stop_fd) {
  while (true) {
    modem_.advance(now());
    collectOutput();
    pollfd fds[3] = {{stop_fd, POLLIN, 0}, {watch_, POLLIN, 0}, {-1, 0, 0}};
    if (attached_) {
      fds[2] = {master_, static_cast<short>(POLLIN | (unsent_.empty() ? 0 : POLLOUT)), 0};
    }
    if (poll(fds, 3, pollTimeout()) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents != 0) return;
    service();
    if (attached_ && (fds[2].revents & POLLOUT)) writeTerminal();
  }
}

int ModemServer::pollTimeout() const {
  int timeout = -1;
  if (const std::optional<Millis> due = modem_.nextDeadline()) {
    timeout = static_cast<int>(std::clamp<Millis::rep>((*due - now()).count(), 0, INT_MAX));
  }
  if (!attached_) {
    const int probe = watch_ >= 0 ? kProbeWithWatch : kProbeWithoutWatch;
    timeout = timeout < 0 ? probe : std::min(timeout, probe);
  }
  return timeout;
}

// Bytes come in before the opens and closes are looked at, and are handed on
// only once they have been: a slave's bytes reach the master a moment after
// they were written, so a close may come to light before or after the last
// bytes of its session, but a new opener's bytes always after its open.
void ModemServer::service() {
  while (true) {
    std::string bytes;
    const bool dropped_now = readAvailable(bytes);
    LineChange change = LineChange::kNone;
    if (watch_ >= 0) {
      change = readWatch();
    } else if (dropped_now && (attached_ || !bytes.empty())) {
      // EIO goes on for as long as the line is down: only its start counts,
      // or a session opened and closed again between two looks.
      change = LineChange::kDropped;
      attached_ = false;
    }
    // Bytes beside a drop with nobody there since are the last of the old
    // session; beside a drop and a new open they are taken as the new
    // opener's, which is when they matter.
    if (change == LineChange::kDroppedAndReopened) hangUp();
    deliver(bytes);
    if (change == LineChange::kDropped) hangUp();
    if (bytes.empty() && change == LineChange::kNone) break;
  }
  attached_ = !slaveClosed();
  collectOutput();
}

// Everything readable now; true when the terminal says nobody holds the slave.
bool ModemServer::readAvailable(std::string& bytes) {
  char buffer[4096];
  while (true) {
    const ssize_t length = read(master_, buffer, sizeof buffer);
    if (length > 0) {
      bytes.append(buffer, static_cast<std::size_t>(length));
    } else if (length < 0 && errno == EINTR) {
      continue;
    } else {
      return !(length < 0 && errno == EAGAIN);
    }
  }
}

ModemServer::LineChange ModemServer::readWatch() {
  LineChange change = LineChange::kNone;
#ifdef __linux__
  alignas(inotify_event) char events[4096];
  while (true) {
    const ssize_t length = read(watch_, events, sizeof events);
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Events were lost: count again from what the terminal shows.
        openers_ = slaveClosed() ? 0 : 1;
        if (openers_ == 0) change = LineChange::kDropped;
      } else if (event->mask & IN_OPEN) {
        ++openers_;
        if (change == LineChange::kDropped) change = LineChange::kDroppedAndReopened;
      } else if (event->mask & IN_CLOSE) {
        // An open made before the watch began was not counted; its close still ends.
        if (openers_ > 0) --openers_;
        if (openers_ == 0) change = LineChange::kDropped;
      }
    }
  }
#endif
  return change;
}

void ModemServer::deliver(std::string_view bytes) {
  if (bytes.empty()) return;
  log_.feed(bytes);
  modem_.receive(bytes, now());
}

void ModemServer::hangUp() {
  modem_.dropDtr();
  unsent_.clear();
}

void ModemServer::collectOutput() {
  std::string output = modem_.takeOutput();
  if (output.empty()) return;
  // Written with nobody there, it would wait in the terminal for the next opener.
  if (!attached_ || slaveClosed()) return;
  unsent_ += output;
  writeTerminal();
}

void ModemServer::writeTerminal() {
  while (!unsent_.empty()) {
    const ssize_t written = write(master_, unsent_.data(), unsent_.size());
    if (written > 0) {
      unsent_.erase(0, static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // full: POLLOUT says when to go on; closed: the next read says so
    }
  }
}

bool ModemServer::slaveClosed() const {
  pollfd probe = {master_, POLLIN, 0};
  return poll(&probe, 1, 0) == 1 && (probe.revents & POLLHUP);
}

}  // namespace pivdor::modem
