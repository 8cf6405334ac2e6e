#include "platform/qt/qt_single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>

namespace pivdor {
namespace {

using namespace std::chrono_literals;

constexpr const char* kChildEnv = "PIVDOR_HANDOVER_CHILD";

TEST(SingleInstance, ServerPathIsPerUserAndProgramDirectory) {
  QTemporaryDir a;
  QTemporaryDir b;
  const QString pathA = SingleInstance::ServerPathFor(a.path().toStdString());
  EXPECT_EQ(pathA, SingleInstance::ServerPathFor((a.path() + "/./").toStdString()));
  EXPECT_NE(pathA, SingleInstance::ServerPathFor(b.path().toStdString()));
  EXPECT_TRUE(QFileInfo(pathA).fileName().contains(QString::number(getuid())));
}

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
  EXPECT_EQ(second.handOver({HandOver::Kind::Dial, "555-1234"}, 5s), HandOverResult::Acknowledged);
  EXPECT_EQ(served, (std::vector<HandOver>{{}, {HandOver::Kind::Dial, "555-1234"}}));
}

TEST_F(SingleInstanceTest, HandOverWaitsForTheGate) {
  SingleInstance first(path());
  std::vector<std::function<void()>> held;
  bool boxOpen = true;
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
  EXPECT_EQ(second.handOver({}, 200ms), HandOverResult::NoAnswer);
  EXPECT_EQ(served, 0);
  ASSERT_EQ(held.size(), 1u);
  // The box closes: the request is still served, though nobody waits now.
  boxOpen = false;
  held.front()();
  EXPECT_EQ(served, 1);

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
  std::strncpy(addr.sun_path, native.constData(), sizeof(addr.sun_path) - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(path()));

  SingleInstance next(path());
  EXPECT_EQ(next.handOver({}, 1s), HandOverResult::NotRunning);
  EXPECT_EQ(next.claim(), InstanceRole::First);
  EXPECT_TRUE(next.listening());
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
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=SingleInstanceChild.HandsOverTel"});
  ASSERT_TRUE(child.waitForStarted(10000));
  QEventLoop loop;
  QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  if (child.state() != QProcess::NotRunning) loop.exec();
  ASSERT_EQ(child.state(), QProcess::NotRunning);
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(served, (std::vector<HandOver>{{HandOver::Kind::Dial, "555-1234"}}));
}

TEST(SingleInstanceChild, HandsOverTel) {
  const QString path = qEnvironmentVariable(kChildEnv);
  if (path.isEmpty()) GTEST_SKIP() << "runs only as the second process";
  SingleInstance second(path);
  ASSERT_EQ(second.claim(), InstanceRole::Second);
  ASSERT_EQ(second.handOver(HandOverFromArguments({"tel:555-1234"}), 5s),
            HandOverResult::Acknowledged);
}

}  // namespace
}  // namespace pivdor
