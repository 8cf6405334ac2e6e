#include "platform/qt/qt_single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace pivdor {
namespace {

// A local connect either succeeds at once or is refused at once; this only
// bounds a pathological case.
constexpr int kConnectMs = 1000;

QString RuntimeDir() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
  return QDir::tempPath();
}

}  // namespace

SingleInstance::SingleInstance(QString serverPath)
    : path_(std::move(serverPath)), context_(std::make_unique<QObject>()) {}

SingleInstance::~SingleInstance() {
  if (server_ != nullptr) server_->close();  // removes the socket file
}

QString SingleInstance::ServerPathFor(const std::filesystem::path& programDir) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(programDir, error);
  if (error) real = std::filesystem::absolute(programDir, error);
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(real.string()), QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  const QString name =
      QStringLiteral("pivdorpr-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
  return QDir(RuntimeDir()).filePath(name);
}

bool SingleInstance::listening() const { return server_ != nullptr && server_->isListening(); }

InstanceRole SingleInstance::claim() {
  if (listening()) return InstanceRole::First;
  {
    QLocalSocket probe;
    probe.connectToServer(path_);
    if (probe.waitForConnected(kConnectMs)) {
      probe.abort();
      return InstanceRole::Second;
    }
  }
  // Nobody answers: whatever lies at the path is left from a copy that died.
  QLocalServer::removeServer(path_);
  server_ = new QLocalServer(context_.get());
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path_)) {
    // Another copy won the race between our probe and listen.
    if (server_->serverError() == QAbstractSocket::AddressInUseError) {
      delete server_;
      server_ = nullptr;
      return InstanceRole::Second;
    }
    // Any other failure (no writable runtime directory) must not stop the
    // program: it runs without the guard.
    return InstanceRole::First;
  }
  QObject::connect(server_, &QLocalServer::newConnection, context_.get(),
                   [this] { acceptPending(); });
  return InstanceRole::First;
}

void SingleInstance::acceptPending() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket,
                     [this, socket] { readFrom(socket); });
    if (socket->canReadLine()) readFrom(socket);
  }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
  while (socket->canReadLine()) {
    const QByteArray line = socket->readLine();
    const std::optional<HandOver> request =
        DecodeHandOver(std::string_view(line.constData(), line.size()));
    if (!request) {
      socket->disconnectFromServer();
      return;
    }
    QPointer<QLocalSocket> guarded(socket);
    auto serve = [this, guarded, request = *request] {
      if (handler_) handler_(request);
      if (guarded) {
        guarded->write(QByteArray(kHandOverAck.data(), kHandOverAck.size()) + '\n');
        guarded->flush();
      }
    };
    // From the loop, never inside readyRead: the handler may open windows.
    // Served even if the second copy has given up waiting meanwhile.
    QTimer::singleShot(0, context_.get(), [this, serve] {
      if (gate_) {
        gate_(serve);
      } else {
        serve();
      }
    });
  }
}

HandOverResult SingleInstance::handOver(const HandOver& request,
                                        std::chrono::milliseconds timeout) {
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(kConnectMs)) return HandOverResult::NotRunning;
  socket.write(QByteArray::fromStdString(EncodeHandOver(request)) + '\n');
  socket.flush();

  QEventLoop loop;
  bool acknowledged = false;
  QByteArray answer;
  QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
    answer += socket.readAll();
    if (answer.contains('\n')) {
      acknowledged = answer.startsWith(QByteArray(kHandOverAck.data(), kHandOverAck.size()));
      loop.quit();
    }
  });
  QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(timeout);
  if (socket.state() == QLocalSocket::ConnectedState) loop.exec();
  socket.abort();
  return acknowledged ? HandOverResult::Acknowledged : HandOverResult::NoAnswer;
}

InstanceRole ClaimOrHandOver(SingleInstance& instance, const HandOver& request,
                             std::chrono::milliseconds timeout) {
  if (instance.claim() == InstanceRole::First) return InstanceRole::First;
  if (instance.handOver(request, timeout) != HandOverResult::NotRunning) {
    return InstanceRole::Second;
  }
  return instance.claim();
}

}  // namespace pivdor
