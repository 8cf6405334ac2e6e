/*
 * Runs the modem and the dialer as real child processes and watches them from outside, through
 * their output, the modem's log and /proc. The waits poll a condition in WaitUntil, which keeps
 * the Qt event loop turning so that QProcess can notice output and exits. A test writes the
 * settings first, then starts the modem, whose link the settings name as COM1, and then a dialer.
 * The destructors end any child that is still running.
 */
#include "tests/dialer_e2e/e2e_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTest>
#include <algorithm>

namespace pivdor::e2e {

bool WaitUntil(const std::function<bool()>& done, Deadline limit) {
  QDeadlineTimer deadline(limit.count());
  while (!done()) {
    // One last check, so a condition that came true during the final 20 ms sleep still counts. It
    // also means `done` is called at least once, even with a limit of zero.
    if (deadline.hasExpired()) return done();
    QTest::qWait(20);
  }
  return true;
}

// A file that can't be opened reads as empty, so a log can be polled before it exists.
std::string ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

std::string IniLine(const std::string& keyValue) { return keyValue + "\r\n"; }

// pivdor-modem ----------------------------------------------------------------

ModemProcess::~ModemProcess() {
  // Asks politely first and kills only after five seconds without an exit. The last wait lets
  // QProcess collect the child before it is destroyed.
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(5000);
}

bool ModemProcess::start(const QString& link, const QString& log, const QStringList& scenario) {
  link_ = link;
  log_ = log;
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(PIVDOR_MODEM_EXE, QStringList{"--link", link, "--log", log} + scenario);
  if (!process_.waitForStarted(5000)) return false;
  QByteArray said;
  return WaitUntil(
      [&] {
        // Output can arrive in pieces, so it is gathered until the whole phrase is there.
        said += process_.readAllStandardOutput();
        return said.contains(" linked at ");
      },
      10s);
}

bool ModemProcess::kill() {
  process_.kill();
  return process_.waitForFinished(5000);
}

// Only lines ended by a newline count: a log holding "AT\nATD" gives just "AT", so a line still
// being written is never compared half done.
std::vector<std::string> ModemProcess::lines() const {
  std::vector<std::string> out;
  const std::string text = ReadFile(log_);
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    out.push_back(text.substr(at, end - at));
  }
  return out;
}

bool ModemProcess::waitForLines(std::size_t count, Deadline limit) const {
  return WaitUntil([&] { return lines().size() >= count; }, limit);
}

bool ModemProcess::waitForLine(const std::string& line, int times, Deadline limit) const {
  return WaitUntil(
      [&] {
        const std::vector<std::string> logged = lines();
        return std::count(logged.begin(), logged.end(), line) >= times;
      },
      limit);
}

bool ModemProcess::sendEndMarker(Deadline limit) const {
  const int fd = ::open(link_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  const std::string line = std::string(kEndMarker) + "\r";
  // The descriptor is non-blocking, so a write can come up short; that counts as a failure.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  // Held open until it is logged: a close may come to light before the bytes.
  const bool logged = written && waitForLine(kEndMarker, 1, limit);
  ::close(fd);
  return logged;
}

// The program directory -------------------------------------------------------

ProgramDir::ProgramDir() { dir_.setAutoRemove(true); }

void ProgramDir::writeSettings(const QStringList& modemCodes, const QStringList& pivdor) const {
  QStringList lines{"[ModemCodes]", "CommPort=1", "BaudSpeed=3",
                    "Parity=0",     "DataBits=3", "StopBits=0"};
  lines += modemCodes;
  lines += "[Pivdor]";
  lines += pivdor;
  lines += QStringList{"[Ports]", "COM1=" + link()};
  QFile out(file("pivdorpr.ini"));
  if (!out.open(QIODevice::WriteOnly)) return;
  // Latin-1 agrees with Windows-1252 on every letter the tests use.
  out.write((lines.join("\r\n") + "\r\n").toLatin1());
}

// pivdorpr --------------------------------------------------------------------

DialerProcess::~DialerProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(5000);
}

bool DialerProcess::start(const QStringList& arguments) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (platform_.isEmpty()) {
    // With these left in, Qt could still find a display through the tester's own session.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  } else {
    env.insert("QT_QPA_PLATFORM", platform_);
  }
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  env.remove("PIVDOR_PORTS");
  env.remove("PIVDOR_HOME");
  process_.setProcessEnvironment(env);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  // RunningCopyIn looks for "--dir" directly followed by the path, so the two must stay adjacent.
  process_.start(PIVDORPR_EXE, QStringList{"--dir", dir_.path()} + arguments);
  return process_.waitForStarted(5000);
}

bool DialerProcess::terminate(Deadline limit) { return signal(SIGTERM, limit); }

bool DialerProcess::signal(int signal, Deadline limit) {
  // The process id is 0 when nothing runs, and kill() with 0 would signal the test's own process
  // group.
  if (process_.processId() > 0) ::kill(static_cast<pid_t>(process_.processId()), signal);
  return waitForExit(limit);
}

bool DialerProcess::waitForExit(Deadline limit) {
  return WaitUntil([&] { return process_.state() == QProcess::NotRunning; }, limit);
}

bool DialerProcess::exitedNormally() const {
  return process_.state() == QProcess::NotRunning &&
         process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString DialerProcess::output() {
  // readAll empties the channel, so earlier output has to be kept here for later calls.
  output_ += QString::fromLocal8Bit(process_.readAll());
  return output_;
}

}  // namespace pivdor::e2e

namespace pivdor::e2e {

bool DialerProcess::catchesSigterm() const { return CatchesSigterm(process_.processId()); }

bool CatchesSigterm(qint64 pid) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    bool ok = false;
    // The field is a hexadecimal mask in which signal n has bit n - 1. SIGTERM is 15, so the bit
    // tested is 14, or 0x4000.
    const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
    return ok && (caught & (1ULL << (SIGTERM - 1))) != 0;
  }
  return false;
}

qint64 RunningCopyIn(const QString& dir) {
  // Arguments in /proc cmdline each end in a NUL. Matching the closing one too keeps "/tmp/a" from
  // matching a copy started in "/tmp/ab".
  const QByteArray wanted = QByteArray("--dir") + '\0' + dir.toLocal8Bit() + '\0';
  const QString exe = QFileInfo(PIVDORPR_EXE).canonicalFilePath();
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numeric = false;
    const qint64 pid = entry.toLongLong(&numeric);
    if (!numeric || pid == ::getpid()) continue;
    if (QFileInfo(QString("/proc/%1/exe").arg(pid)).canonicalFilePath() != exe) continue;
    QFile cmdline(QString("/proc/%1/cmdline").arg(pid));
    if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(wanted)) return pid;
  }
  return 0;
}

bool DialerProcess::holdsOpen(const QString& device) const {
  const QDir fds(QString("/proc/%1/fd").arg(process_.processId()));
  for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
    // Not QFileInfo: a terminal whose other end has gone reads "... (deleted)".
    char link[4096];
    const ssize_t length =
        ::readlink(fds.filePath(fd).toLocal8Bit().constData(), link, sizeof link);
    // A descriptor may be closed between the listing and this call; it is then skipped. readlink
    // adds no NUL, hence the explicit length below.
    if (length <= 0) continue;
    QString opened = QString::fromLocal8Bit(link, static_cast<int>(length));
    // The suffix is ten characters long: "/dev/pts/5 (deleted)" becomes "/dev/pts/5".
    if (opened.endsWith(" (deleted)")) opened.chop(10);
    if (opened == device) return true;
  }
  return false;
}

}  // namespace pivdor::e2e
