#pragma once
// Serves a HayesModem on the master of a pseudo-terminal: one poll loop on one
// thread, asleep in poll() whenever nothing is due.
//
// A program closing the slave is a dropped DTR line. Linux shows it on the
// master as POLLHUP and, once the last bytes are read, EIO, and keeps showing
// POLLHUP for as long as nobody holds the slave; so while nobody does, the
// master stays out of the poll set. But a program that closes and at once
// reopens the port (a new dial request does) may be back before the loop
// looks, and the hang-up would go unseen. Where inotify is there, the loop
// therefore counts the opens and closes of the slave, and a count falling to
// zero is the hang-up. Without inotify it goes by EIO and looks for a new
// opener every 50 ms.
#include <chrono>
#include <string>

#include "tools/modem/command_log.h"
#include "tools/modem/hayes_modem.h"

namespace pivdor::modem {

class ModemServer {
 public:
  // Starts watching the slave at once, so that no open after this is missed.
  ModemServer(int master, std::string slave_name, HayesModem& modem, CommandLog& log);
  ~ModemServer();
  ModemServer(const ModemServer&) = delete;
  ModemServer& operator=(const ModemServer&) = delete;

  // Returns once `stop_fd` becomes readable, or when poll fails.
  void run(int stop_fd);

  // False when opens and closes cannot be watched: then a port closed and
  // reopened faster than the loop wakes goes unseen as a hang-up.
  bool watchesOpens() const { return watch_ >= 0; }

 private:
  // What the opens and closes seen since the last look say about the line.
  enum class LineChange {
    kNone,
    kDropped,            // everybody has closed the slave
    kDroppedAndReopened  // ... and somebody has opened it again since
  };

  Millis now() const;
  int pollTimeout() const;
  void service();
  bool readAvailable(std::string& bytes);
  LineChange readWatch();
  void deliver(std::string_view bytes);
  void hangUp();
  void collectOutput();
  void writeTerminal();
  bool slaveClosed() const;

  const int master_;
  const std::string slave_;
  HayesModem& modem_;
  CommandLog& log_;
  const std::chrono::steady_clock::time_point start_;
  int watch_ = -1;
  int openers_ = 0;  // opens minus closes of the slave seen by the watch
  // The master is in the poll set. A terminal nobody has opened yet reads as
  // idle, not as closed, so it starts out attached.
  bool attached_ = true;
  std::string unsent_;
};

}  // namespace pivdor::modem
