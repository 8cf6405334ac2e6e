#pragma once
// One running copy per user and program directory. The first copy listens
// on a local socket; a second start connects, hands over its request
// ("activate", or a number to dial), waits for the acknowledgement and ends.
// Requests are served from the event loop through a gate, so that one that
// arrives while a message box is open waits until the box has closed.
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/hand_over.h"

class QSocketNotifier;

namespace pivdor {

enum class InstanceRole { First, Second };

enum class HandOverResult {
  Acknowledged,
  NoAnswer,    // connected, but no acknowledgement within the time allowed
  NotRunning,  // nobody listens (any more)
};

class SingleInstance {
 public:
  using Gate = std::function<void(std::function<void()>)>;

  // `serverPath`: a full socket path, see ServerPathFor.
  explicit SingleInstance(QString serverPath);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // In $XDG_RUNTIME_DIR when it is this user's own (checked with lstat:
  // owner, no access for others, no link), else in $XDG_CACHE_HOME/pivdor
  // (~/.cache/pivdor), made so; named for the user and a hash of the program
  // directory's real path. Empty when no such directory can be had: the
  // program then runs without the guard.
  static QString ServerPathFor(const std::filesystem::path& programDir);

  // Listens when no copy of this user's answers; a socket left by a copy
  // that died (or any other file of this user's at the path) is replaced.
  // Second when another copy is running. Both sides check the other's user
  // (SO_PEERCRED): a listener or a request of someone else is never trusted.
  InstanceRole claim();

  // Whether a copy of this user's listens at `serverPath` now. Needs no
  // application object: a second start asks before it builds one.
  static bool answers(const QString& serverPath);

  // For the second copy: sends `request` and waits (delivering events) for
  // the acknowledgement, at most `timeout`.
  HandOverResult handOver(const HandOver& request, std::chrono::milliseconds timeout);

  // For the first copy: what a request does (restore and activate the
  // keypad window, and dial). The acknowledgement goes back once it returns.
  void onRequest(std::function<void(const HandOver&)> handler) { handler_ = std::move(handler); }
  // Defers each request's handling; by default it runs at once.
  void setGate(Gate gate) { gate_ = std::move(gate); }

  bool listening() const { return listener_ >= 0; }
  const QString& serverPath() const { return path_; }

 private:
  class Connection;

  InstanceRole listen();
  void acceptPending();
  void serveLater(const HandOver& request, const QPointer<Connection>& from);

  QString path_;
  std::unique_ptr<QObject> context_;
  int listener_ = -1;
  std::unique_ptr<QSocketNotifier> acceptor_;
  std::function<void(const HandOver&)> handler_;
  Gate gate_;
};

// For main: the first copy gets First and keeps `instance` listening; a
// second copy hands `request` over and gets Second, and should then end
// with status 0 whether or not the running copy answered in time. When the
// running copy vanishes between the check and the hand-over, this copy
// becomes the first.
inline constexpr std::chrono::seconds kHandOverTimeout{5};
InstanceRole ClaimOrHandOver(SingleInstance& instance, const HandOver& request,
                             std::chrono::milliseconds timeout = kHandOverTimeout);

}  // namespace pivdor
