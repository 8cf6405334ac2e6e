/*
 * Tests the single-copy guard over real Unix sockets in temporary directories. Where both copies
 * live in one process and thread, the second one's wait delivers events, and these let the first
 * accept, serve and acknowledge within that same call. Handlers count or record what they were
 * given, so a test can check both the result at the sender and what was really served. Other users
 * are played by forked children that report through their exit status, and a real second start by
 * running this binary again.
 */
#include "platform/qt/qt_single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

namespace pivdor {
namespace {

using namespace std::chrono_literals;

// Carries the socket path to the second process. In an ordinary run it is unset, and the child
// test then skips itself.
constexpr const char* kChildEnv = "PIVDOR_HANDOVER_CHILD";

TEST(SingleInstance, ServerPathIsPerUserAndProgramDirectory) {
  QTemporaryDir a;
  QTemporaryDir b;
  const QString pathA = SingleInstance::ServerPathFor(a.path().toStdString());
  // "/./" spells the same directory differently. The paths are equal only because the name is
  // built from the real path, not from the text passed in.
  EXPECT_EQ(pathA, SingleInstance::ServerPathFor((a.path() + "/./").toStdString()));
  EXPECT_NE(pathA, SingleInstance::ServerPathFor(b.path().toStdString()));
  EXPECT_TRUE(QFileInfo(pathA).fileName().contains(QString::number(getuid())));
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // A null `value` unsets the variable for the scope, while an empty but non-null one sets it to
  // nothing. `had_` keeps the same distinction for the old state, which `old_` alone could not
  // tell.
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the text, so the name must outlive the scope; callers pass literals.
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Uses lstat, so a link reports its own mode and not its target's. If the call fails, the zeroed
// struct gives 0, which cannot pass for 0700. The mask drops the file type bits.
mode_t ModeOf(const QString& path) {
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 07777;
}

// Without a runtime directory of the user's own (su, ssh without logind,
// containers) the socket must not go where another user can be first.
TEST(SingleInstance, TheSocketLivesInADirectoryOfTheUsersOwn) {
  QTemporaryDir home;
  QTemporaryDir program;
  const QString cache = home.filePath("cache");
  // Stays in force for the whole test, while the blocks below vary the runtime directory and, in
  // one case, the home.
  const ScopedEnv cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache));
  {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    const QString path = SingleInstance::ServerPathFor(program.path().toStdString());
    EXPECT_EQ(QFileInfo(path).path(), cache + "/pivdor");
    EXPECT_EQ(ModeOf(cache + "/pivdor"), 0700u);
  }
  {
    QTemporaryDir shared;
    ::chmod(QFile::encodeName(shared.path()).constData(), 0777);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(shared.path()));
    const QString path = SingleInstance::ServerPathFor(program.path().toStdString());
    EXPECT_EQ(QFileInfo(path).path(), cache + "/pivdor") << "a runtime directory open to others";
  }
  {
    // $XDG_CACHE_HOME's "pivdor" is not ours: ~/.cache/pivdor, checked the
    // same way, before running unguarded.
    const ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    const ScopedEnv homeDir("HOME", QFile::encodeName(home.path()));
    const QString fallback = home.filePath(".cache/pivdor");
    // The earlier blocks had a real "pivdor" directory made here; it has to go before a link can
    // take its name.
    QDir(cache).removeRecursively();
    QDir().mkpath(cache);
    QTemporaryDir elsewhere;
    // The target is a directory of this user's own, so being a link is the only thing that can
    // rule it out.
    ASSERT_TRUE(QFile::link(elsewhere.path(), cache + "/pivdor"));
    EXPECT_EQ(QFileInfo(SingleInstance::ServerPathFor(program.path().toStdString())).path(),
              fallback)
        << "a link is never followed";
    EXPECT_EQ(ModeOf(fallback), 0700u);
    // The call above made this directory. With a link in its place both candidates fail, and the
    // path comes back empty.
    QDir(fallback).removeRecursively();
    ASSERT_TRUE(QFile::link(elsewhere.path(), fallback));
    EXPECT_EQ(SingleInstance::ServerPathFor(program.path().toStdString()), QString())
        << "neither is the user's own";
    // Removes the links themselves, not the directory they point to, so both names are free for
    // the next case.
    QFile::remove(fallback);
    QFile::remove(cache + "/pivdor");

    // Giving a directory away with chown needs root; for other users the test ends here with the
    // cases above checked.
    if (::geteuid() != 0) return;
    // Another user was first in a shared cache folder.
    QDir().mkpath(cache + "/pivdor");
    ASSERT_EQ(::chown(QFile::encodeName(cache + "/pivdor").constData(), 65534, 65534), 0);
    EXPECT_EQ(QFileInfo(SingleInstance::ServerPathFor(program.path().toStdString())).path(),
              fallback);
  }
}

TEST(SingleInstance, ALongSocketPathIsReachedThroughItsDirectory) {
  QTemporaryDir dir;
  // Goes past what `sun_path` holds (108 bytes on Linux) in parts short enough for a file name.
  // Each round adds 18 characters: from a start of 20, eight rounds give 164.
  QString deep = dir.path();
  while (deep.size() < 150) deep += "/deeper-and-deeper";
  ASSERT_TRUE(QDir().mkpath(deep));
  const QString path = deep + "/pivdorpr-test";
  SingleInstance first(path);
  int served = 0;
  first.onRequest([&](const HandOver&) { ++served; });
  ASSERT_EQ(first.claim(), InstanceRole::First);
  EXPECT_TRUE(first.listening());
  EXPECT_TRUE(QFileInfo::exists(path));
  SingleInstance second(path);
  ASSERT_EQ(second.claim(), InstanceRole::Second);
  // This wait also runs the event loop for `first`, which is how it can answer from the same
  // thread.
  EXPECT_EQ(second.handOver({}, 5s), HandOverResult::Acknowledged);
  EXPECT_EQ(served, 1);
}

// Gives each test a fresh directory. As a fixture member it outlives the instances in the test
// body, so their sockets close before the directory is removed.
class SingleInstanceTest : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath("pivdorpr-test"); }
  QTemporaryDir dir_;
};

TEST_F(SingleInstanceTest, SecondStartHandsOverAndIsAcknowledged) {
  SingleInstance first(path());
  std::vector<HandOver> served;
  first.onRequest([&](const HandOver& h) { served.push_back(h); });
  ASSERT_EQ(first.claim(), InstanceRole::First);
  EXPECT_TRUE(first.listening());
  EXPECT_EQ(QFileInfo(path()).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);

  SingleInstance second(path());
  ASSERT_EQ(second.claim(), InstanceRole::Second);
  EXPECT_FALSE(second.listening());
  EXPECT_EQ(second.handOver({}, 5s), HandOverResult::Acknowledged);
  // One second copy may hand over repeatedly; the order is checked below.
  EXPECT_EQ(second.handOver({HandOver::Kind::Dial, "555-1234"}, 5s), HandOverResult::Acknowledged);
  EXPECT_EQ(served, (std::vector<HandOver>{{}, {HandOver::Kind::Dial, "555-1234"}}));
}

TEST_F(SingleInstanceTest, HandOverWaitsForTheGate) {
  SingleInstance first(path());
  std::vector<std::function<void()>> held;
  bool boxOpen = true;
  // While the box is open, tasks are only stored. Otherwise they run on a later turn of the loop,
  // which the sender's wait still reaches.
  first.setGate([&](std::function<void()> task) {
    if (boxOpen) {
      held.push_back(std::move(task));
    } else {
      QTimer::singleShot(0, task);
    }
  });
  int served = 0;
  first.onRequest([&](const HandOver&) { ++served; });
  ASSERT_EQ(first.claim(), InstanceRole::First);

  SingleInstance second(path());
  // The task sits in `held`, so no acknowledgement can come and the 200 ms run out.
  EXPECT_EQ(second.handOver({}, 200ms), HandOverResult::NoAnswer);
  EXPECT_EQ(served, 0);
  ASSERT_EQ(held.size(), 1u);
  // The box closes: the request is still served, though nobody waits now.
  boxOpen = false;
  held.front()();
  EXPECT_EQ(served, 1);

  // An earlier timeout does not spoil the sender: the same object gets its answer once the gate
  // lets tasks through.
  EXPECT_EQ(second.handOver({}, 5s), HandOverResult::Acknowledged);
  EXPECT_EQ(served, 2);
}

TEST_F(SingleInstanceTest, StaleSocketIsReplaced) {
  // A socket file with nobody listening, as a crashed copy leaves it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray native = path().toLocal8Bit();
  // Copying one byte less than the array leaves the last zero of `addr{}` in place, so the path
  // stays terminated.
  std::strncpy(addr.sun_path, native.constData(), sizeof(addr.sun_path) - 1);
  // bind creates the file and closing the descriptor does not remove it, which leaves the stale
  // socket.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(path()));

  SingleInstance next(path());
  // Asked before the claim, while the dead file is still there: a file at the path alone does not
  // count as a running copy.
  EXPECT_EQ(next.handOver({}, 1s), HandOverResult::NotRunning);
  EXPECT_EQ(next.claim(), InstanceRole::First);
  EXPECT_TRUE(next.listening());
}

TEST_F(SingleInstanceTest, AFilePlantedAtThePathIsReplaced) {
  QFile planted(path());
  ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
  planted.close();
  SingleInstance next(path());
  EXPECT_EQ(next.claim(), InstanceRole::First);
  EXPECT_TRUE(next.listening());
}

// The tests with another user need a folder that user can reach; the tests'
// own temporary folder may sit in a home of mode 0700 (a clone below /root),
// where a refused connect would pass for a refused request.
class SingleInstanceAnotherUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to be another user";
    ASSERT_TRUE(dir_.isValid());
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0777);
  }
  QString path() const { return dir_.filePath("pivdorpr-test"); }
  QTemporaryDir dir_{QStringLiteral("/tmp/pivdor-single-instance-XXXXXX")};
};

// Runs `body` in a child process as another user; its exit status.
pid_t AsAnotherUser(const std::function<int()>& body) {
  // The child leaves through _exit, so it runs neither the destructors nor the test framework's
  // ending. A normal exit could remove the temporary directory under the parent.
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(body());
  }
  return child;
}

int StatusOf(pid_t child) {
  int status = 0;
  // Polls without blocking, so events are still delivered and a first copy in this process can
  // deal with the child's connection meanwhile.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000));
  // A child ended by a signal gives 100, a value none of the bodies return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(SingleInstanceAnotherUserTest, AListenerOfAnotherUserIsNeverHandedAnything) {
  // The child writes one byte here once it listens, so the parent does not connect too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const QByteArray native = QFile::encodeName(path());
  const pid_t other = AsAnotherUser([&] {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, native.constData(), sizeof(addr.sun_path) - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 1;
    ::chmod(native.constData(), 0777);
    // For a listening socket SO_PEERCRED reports the user at the time of listen, so the user must
    // change first. The file was bound before that and still belongs to the test's own user.
    if (::setresuid(65534, 65534, 65534) != 0 || ::listen(fd, 8) != 0) return 2;
    if (::write(ready[1], "r", 1) != 1) return 3;
    const int client = ::accept(fd, nullptr, nullptr);
    char byte = 0;
    // The dialer's request would arrive here; a connection may come and go.
    return client >= 0 && ::read(client, &byte, 1) == 1 ? 4 : 0;
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  SingleInstance next(path());
  EXPECT_EQ(next.handOver({HandOver::Kind::Dial, "5551234"}, 1s), HandOverResult::NotRunning);
  EXPECT_EQ(next.claim(), InstanceRole::First);
  EXPECT_TRUE(next.listening());
  ::kill(other, SIGTERM);
  // The child may have ended by itself or by the signal; only 4, a byte read from the connection,
  // is a failure.
  EXPECT_NE(StatusOf(other), 4) << "the number went to the other user";
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(SingleInstanceAnotherUserTest, ARequestOfAnotherUserIsNeverServed) {
  SingleInstance first(path());
  int served = 0;
  first.onRequest([&](const HandOver&) { ++served; });
  ASSERT_EQ(first.claim(), InstanceRole::First);
  const QByteArray native = QFile::encodeName(path());
  ::chmod(native.constData(), 0777);
  const pid_t other = AsAnotherUser([&] {
    // Changes user before connecting, since the credentials the first copy sees are taken at
    // connect. The socket's mode was opened above, so file permissions do not refuse the
    // connection first.
    if (::setresuid(65534, 65534, 65534) != 0) return 1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, native.constData(), sizeof(addr.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 2;
    const char request[] = "dial 5551234\n";
    // Leaves out the string's closing zero: 13 of the array's 14 bytes are sent.
    if (::write(fd, request, sizeof request - 1) != sizeof request - 1) return 3;
    char answer[8];
    // A closed connection gives 0 and a reset one -1; both mean that no acknowledgement came.
    return ::read(fd, answer, sizeof answer) > 0 ? 4 : 0;  // no acknowledgement
  });
  EXPECT_EQ(StatusOf(other), 0);
  // Gives a request handled late the chance to show up in `served`.
  QTest::qWait(50);
  EXPECT_EQ(served, 0);
}

TEST_F(SingleInstanceTest, GarbageIsDroppedAndTheServerGoesOn) {
  SingleInstance first(path());
  int served = 0;
  first.onRequest([&](const HandOver&) { ++served; });
  ASSERT_EQ(first.claim(), InstanceRole::First);
  // A line that is no request, and bytes that never end a line.
  for (const QByteArray& garbage : {QByteArray("format c:\n"), QByteArray(8192, 'x')}) {
    QLocalSocket raw;
    raw.connectToServer(path());
    ASSERT_TRUE(raw.waitForConnected(1000));
    raw.write(garbage);
    raw.flush();
    // The state changes when the first copy drops the connection; the wait also delivers the
    // events it needs to do so.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raw.state() != QLocalSocket::ConnectedState; }, 2000))
        << garbage.left(10).constData();
  }
  SingleInstance second(path());
  EXPECT_EQ(second.handOver({}, 5s), HandOverResult::Acknowledged);
  EXPECT_EQ(served, 1);
}

TEST_F(SingleInstanceTest, ClaimOrHandOverByWhatIsRunning) {
  SingleInstance first(path());
  int served = 0;
  first.onRequest([&](const HandOver&) { ++served; });
  EXPECT_EQ(ClaimOrHandOver(first, {}), InstanceRole::First);
  SingleInstance second(path());
  EXPECT_EQ(ClaimOrHandOver(second, {}), InstanceRole::Second);
  EXPECT_EQ(served, 1);
  EXPECT_FALSE(second.listening());
}

// The second copy in its own process: this test binary run again on the
// test below, with the socket path in the environment.
TEST_F(SingleInstanceTest, SecondProcessHandsOverAndEnds) {
  SingleInstance first(path());
  std::vector<HandOver> served;
  first.onRequest([&](const HandOver& h) { served.push_back(h); });
  ASSERT_EQ(first.claim(), InstanceRole::First);

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChildEnv, path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The filter limits the new process to the child test, so it does not run this test again.
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=SingleInstanceChild.HandsOverTel"});
  ASSERT_TRUE(child.waitForStarted(10000));
  QEventLoop loop;
  QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  // If the child has already ended, its finished signal is past, and the loop would sit until the
  // 30 second timer. While the loop runs, `first` serves the child.
  if (child.state() != QProcess::NotRunning) loop.exec();
  ASSERT_EQ(child.state(), QProcess::NotRunning);
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
  // A skipped child test also exits with 0, so this is what proves that the hand-over took place.
  EXPECT_EQ(served, (std::vector<HandOver>{{HandOver::Kind::Dial, "555-1234"}}));
}

TEST(SingleInstanceChild, HandsOverTel) {
  const QString path = qEnvironmentVariable(kChildEnv);
  if (path.isEmpty()) GTEST_SKIP() << "runs only as the second process";
  SingleInstance second(path);
  ASSERT_EQ(second.claim(), InstanceRole::Second);
  // Goes through the argument reader as a real start would: "tel:555-1234" must reach the parent
  // as a Dial of "555-1234".
  ASSERT_EQ(second.handOver(HandOverFromArguments({"tel:555-1234"}), 5s),
            HandOverResult::Acknowledged);
}

}  // namespace
}  // namespace pivdor
