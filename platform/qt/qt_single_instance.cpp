#include "platform/qt/qt_single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <utility>

// Plain local sockets rather than the toolkit's network module: loading that
// module and the libraries it pulls in was a tenth of the start-up.

namespace pivdor {
namespace {

// A local connect either succeeds at once or is refused at once; this only
// bounds a pathological case (a full backlog).
constexpr int kConnectMs = 1000;
// A request is one short line; more without a line end is not one.
constexpr qsizetype kMaxRequest = 4096;

QString RuntimeDir() {
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
  return QDir::tempPath();
}

// False when the path does not fit a socket address.
bool AddressOf(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (bytes.isEmpty() || bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
    return false;
  }
  std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Connected to whoever listens at `path`; invalid when nobody does.
Descriptor ConnectTo(const QString& path) {
  sockaddr_un address;
  if (!AddressOf(path, address)) return Descriptor();
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return Descriptor();
  const timeval limit{kConnectMs / 1000, (kConnectMs % 1000) * 1000};
  ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return Descriptor();
  }
  return fd;
}

bool SendAll(int fd, const QByteArray& bytes) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + sent,
                             static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

enum class ReadEnd { Open, Closed };

// Appends what `fd` (non-blocking) holds now.
ReadEnd ReadAvailable(int fd, QByteArray& into) {
  char chunk[512];
  for (;;) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      into.append(chunk, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadEnd::Open;
    return ReadEnd::Closed;
  }
}

QByteArray AckLine() { return QByteArray(kHandOverAck.data(), kHandOverAck.size()) + '\n'; }

}  // namespace

// One second copy's connection: its request lines, and the answer to each.
class SingleInstance::Connection : public QObject {
 public:
  Connection(int fd, SingleInstance& owner)
      : QObject(owner.context_.get()),
        fd_(fd),
        owner_(owner),
        notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { readable(); });
  }
  ~Connection() override {
    notifier_.setEnabled(false);
    ::close(fd_);
  }

  void acknowledge() { SendAll(fd_, AckLine()); }

 private:
  void readable() {
    const ReadEnd end = ReadAvailable(fd_, buffer_);
    for (qsizetype at = buffer_.indexOf('\n'); at >= 0; at = buffer_.indexOf('\n')) {
      const QByteArray line = buffer_.left(at + 1);
      buffer_.remove(0, at + 1);
      const std::optional<HandOver> request =
          DecodeHandOver(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
      if (!request) return drop();
      owner_.serveLater(*request, this);
    }
    if (end == ReadEnd::Closed || buffer_.size() > kMaxRequest) drop();
  }

  void drop() {
    notifier_.setEnabled(false);
    ::shutdown(fd_, SHUT_RDWR);
    deleteLater();
  }

  int fd_;
  SingleInstance& owner_;
  QSocketNotifier notifier_;
  QByteArray buffer_;
};

SingleInstance::SingleInstance(QString serverPath)
    : path_(std::move(serverPath)), context_(std::make_unique<QObject>()) {}

SingleInstance::~SingleInstance() {
  acceptor_.reset();
  context_.reset();  // the connections
  if (listening()) {
    ::close(listener_);
    ::unlink(QFile::encodeName(path_).constData());
  }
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

InstanceRole SingleInstance::claim() {
  if (listening()) return InstanceRole::First;
  if (ConnectTo(path_).valid()) return InstanceRole::Second;
  return listen();
}

InstanceRole SingleInstance::listen() {
  // Any failure but a lost race (no writable runtime directory, a path too
  // long) must not stop the program: it runs without the guard.
  sockaddr_un address;
  if (!AddressOf(path_, address)) return InstanceRole::First;
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return InstanceRole::First;
  // Nobody answers: whatever lies at the path is left from a copy that died.
  ::unlink(address.sun_path);
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // Another copy won the race between our probe and bind.
    return errno == EADDRINUSE ? InstanceRole::Second : InstanceRole::First;
  }
  // Only this user may connect; nobody can before listen().
  if (::chmod(address.sun_path, S_IRWXU) != 0 || ::listen(fd.get(), 8) != 0) {
    ::unlink(address.sun_path);
    return InstanceRole::First;
  }
  listener_ = fd.release();
  acceptor_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
  QObject::connect(acceptor_.get(), &QSocketNotifier::activated, context_.get(),
                   [this] { acceptPending(); });
  return InstanceRole::First;
}

void SingleInstance::acceptPending() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    new Connection(fd, *this);  // owned by context_; deletes itself when dropped
  }
}

void SingleInstance::serveLater(const HandOver& request, const QPointer<Connection>& from) {
  auto serve = [this, from, request] {
    if (handler_) handler_(request);
    if (from) from->acknowledge();
  };
  // From the loop, never inside the read: the handler may open windows.
  // Served even if the second copy has given up waiting meanwhile.
  QTimer::singleShot(0, context_.get(), [this, serve] {
    if (gate_) {
      gate_(serve);
    } else {
      serve();
    }
  });
}

HandOverResult SingleInstance::handOver(const HandOver& request,
                                        std::chrono::milliseconds timeout) {
  const Descriptor fd = ConnectTo(path_);
  if (!fd.valid()) return HandOverResult::NotRunning;
  if (!SendAll(fd.get(), QByteArray::fromStdString(EncodeHandOver(request)) + '\n')) {
    return HandOverResult::NoAnswer;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) | O_NONBLOCK);

  QEventLoop loop;
  bool acknowledged = false;
  QByteArray answer;
  QSocketNotifier readable(fd.get(), QSocketNotifier::Read);
  QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
    const ReadEnd end = ReadAvailable(fd.get(), answer);
    if (answer.contains('\n')) {
      acknowledged = answer.startsWith(AckLine());
      loop.quit();
    } else if (end == ReadEnd::Closed) {
      loop.quit();
    }
  });
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(timeout);
  loop.exec();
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
