#pragma once
// What the dialer's end-to-end tests share: a program directory of their own
// with a settings file, pivdor-modem linked into it, and bounded waits.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace pivdor::e2e {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;
using Deadline = std::chrono::milliseconds;

// Lets events run until `done` holds or `limit` has passed; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, Deadline limit);

std::string ReadFile(const QString& path);

// A line the test sends itself once the dialer has gone: the terminal keeps
// the order of its bytes, so a log that ends with it holds everything the
// dialer ever wrote.
inline constexpr const char* kEndMarker = "ATI";

class ModemProcess {
 public:
  ~ModemProcess();
  // `scenario`: the options after --link and --log. Returns once the modem
  // says it is linked.
  bool start(const QString& link, const QString& log, const QStringList& scenario);
  // The command lines logged so far.
  std::vector<std::string> lines() const;
  bool waitForLines(std::size_t count, Deadline limit) const;
  // Waits until `line` has been logged `times` times.
  bool waitForLine(const std::string& line, int times, Deadline limit) const;
  // Sends kEndMarker from a terminal of our own and waits until it is logged.
  bool sendEndMarker(Deadline limit) const;
  // SIGKILL: the modem vanishes as when it is unplugged.
  bool kill();

 private:
  QProcess process_;
  QString link_;
  QString log_;
};

// A program directory in a temporary directory, which also serves as the
// runtime directory (so the single-instance socket is the test's own).
class ProgramDir {
 public:
  ProgramDir();
  bool valid() const { return dir_.isValid(); }
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  QString link() const { return file("modem"); }

  // pivdorpr.ini: COM1 at 9600,N,8,1 on the modem's link, with `modemCodes`
  // and `pivdor` lines ("Key=Value") added to their sections.
  void writeSettings(const QStringList& modemCodes, const QStringList& pivdor) const;
  std::string settingsText() const { return ReadFile(file("pivdorpr.ini")); }

 private:
  QTemporaryDir dir_;
};

// pivdorpr on the offscreen platform with --dir of `dir`.
class DialerProcess {
 public:
  explicit DialerProcess(const ProgramDir& dir) : dir_(dir) {}
  ~DialerProcess();
  // Another window system than the offscreen one ("xcb"), before start();
  // "" for none at all (no display named either).
  void setPlatform(const QString& platform) { platform_ = platform; }
  qint64 pid() const { return process_.processId(); }
  bool start(const QStringList& arguments);
  // SIGTERM (or `signal`), then the exit within `limit`; false when it did
  // not end.
  bool terminate(Deadline limit);
  bool signal(int signal, Deadline limit);
  bool waitForExit(Deadline limit);
  bool exitedNormally() const;  // ended by itself with status 0
  QString output();             // what it printed so far
  // Whether it has its own SIGTERM handler yet (read from /proc).
  bool catchesSigterm() const;
  // Whether it has `device` (a real path: /dev/pts/N) open now, read from /proc.
  bool holdsOpen(const QString& device) const;

 private:
  const ProgramDir& dir_;
  QString platform_ = "offscreen";
  QProcess process_;
  QString output_;
};

// Each line of the settings file as the tests write and expect it.
std::string IniLine(const std::string& keyValue);

// Whether process `pid` has its own SIGTERM handler yet (read from /proc).
bool CatchesSigterm(qint64 pid);
// The dialer running in program directory `dir` that is no child of ours
// (a start from a link leaves one, detached); 0 when none runs.
qint64 RunningCopyIn(const QString& dir);

}  // namespace pivdor::e2e
