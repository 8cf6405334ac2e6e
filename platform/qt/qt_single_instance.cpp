#include "platform/qt/qt_single_instance.h"

#include <fcntl.h>
#include <pwd.h>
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

#include "core/hand_over_lines.h"

// Plain local sockets rather than the toolkit's network module: loading that
// module and the libraries it pulls in was a tenth of the start-up.

namespace pivdor {
namespace {

// A local connect either succeeds at once or is refused at once; this only
// bounds a pathological case (a full backlog).
constexpr int kConnectMs = 1000;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A directory only this user can reach: owned by the effective user, closed
// to group and others, and no symbolic link.
bool IsPrivateDirectory(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

// Creates `path` 0700, or closes an existing directory of this user's to
// group and others; true when it is private afterwards.
bool MakePrivateDirectory(const QByteArray& path) {
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    return false;
  }
  if ((st.st_mode & 077) != 0) ::chmod(path.constData(), 0700);
  return IsPrivateDirectory(path);
}

QString HomeDirectory() {
  QString home = qEnvironmentVariable("HOME");
  if (!home.isEmpty()) return home;
  const passwd* entry = ::getpwuid(::geteuid());
  return entry != nullptr ? QFile::decodeName(entry->pw_dir) : QString();
}

// A directory "pivdor" of ours under `cache` (made 0700, as the cache
// directory itself when missing); empty when it is not private.
QString PrivateDirectoryUnder(const QString& cache) {
  ::mkdir(Native(cache).constData(), 0700);  // usually there already
  const QString dir = cache + "/pivdor";
  return MakePrivateDirectory(Native(dir)) ? dir : QString();
}

// Where the socket may live: the runtime directory when it is this user's
// own, else a directory of ours under the cache directory (any fixed name
// under /tmp can be taken first by another user). When $XDG_CACHE_HOME
// points at a shared folder in which another user made "pivdor" first,
// ~/.cache is tried before giving up. Empty when there is none.
QString SocketDirectory() {
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateDirectory(Native(runtime))) return runtime;
  const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (!cache.isEmpty() && QDir::isAbsolutePath(cache)) {
    if (QString dir = PrivateDirectoryUnder(cache); !dir.isEmpty()) return dir;
  }
  const QString home = HomeDirectory();
  if (home.isEmpty() || home + "/.cache" == cache) return {};
  return PrivateDirectoryUnder(home + "/.cache");
}

// A socket address for `path`. A path too long for one is reached through
// a descriptor of its directory instead (/proc/self/fd/N/name).
class SocketAddress {
 public:
  explicit SocketAddress(const QString& path) {
    std::memset(&address_, 0, sizeof address_);
    address_.sun_family = AF_UNIX;
    QByteArray bytes = Native(path);
    if (bytes.isEmpty()) return;
    if (bytes.size() >= static_cast<qsizetype>(sizeof address_.sun_path)) {
      const QFileInfo info(path);
      dir_ = ::open(Native(info.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (dir_ < 0) return;
      bytes = "/proc/self/fd/" + QByteArray::number(dir_) + "/" + Native(info.fileName());
      if (bytes.size() >= static_cast<qsizetype>(sizeof address_.sun_path)) return;
    }
    std::memcpy(address_.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    valid_ = true;
  }
  ~SocketAddress() {
    if (dir_ >= 0) ::close(dir_);
  }
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  bool valid() const { return valid_; }
  const char* path() const { return address_.sun_path; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t size() const { return sizeof address_; }

 private:
  sockaddr_un address_;
  int dir_ = -1;
  bool valid_ = false;
};

// Whether the other end of `fd` runs as this user.
bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::geteuid();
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

// Connected to a copy of this user's listening at `path`; invalid when
// nobody does, or when the listener is someone else (never trusted).
Descriptor ConnectTo(const QString& path) {
  const SocketAddress address(path);
  if (!address.valid()) return Descriptor();
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return Descriptor();
  const timeval limit{kConnectMs / 1000, (kConnectMs % 1000) * 1000};
  ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (::connect(fd.get(), address.get(), address.size()) != 0) return Descriptor();
  if (!PeerIsThisUser(fd.get())) return Descriptor();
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
    QByteArray chunk;
    const ReadEnd end = ReadAvailable(fd_, chunk);
    for (const HandOver& request :
         lines_.feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())))) {
      owner_.serveLater(request, this);
    }
    if (end == ReadEnd::Closed || lines_.broken()) drop();
  }

  void drop() {
    notifier_.setEnabled(false);
    ::shutdown(fd_, SHUT_RDWR);
    deleteLater();
  }

  int fd_;
  SingleInstance& owner_;
  QSocketNotifier notifier_;
  HandOverLines lines_;
};

SingleInstance::SingleInstance(QString serverPath)
    : path_(std::move(serverPath)), context_(std::make_unique<QObject>()) {}

SingleInstance::~SingleInstance() {
  acceptor_.reset();
  context_.reset();  // the connections
  if (listening()) {
    ::close(listener_);
    const SocketAddress address(path_);
    if (address.valid()) ::unlink(address.path());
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
      QStringLiteral("pivdorpr-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash));
  const QString dir = SocketDirectory();
  return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

bool SingleInstance::answers(const QString& serverPath) { return ConnectTo(serverPath).valid(); }

InstanceRole SingleInstance::claim() {
  if (listening()) return InstanceRole::First;
  if (ConnectTo(path_).valid()) return InstanceRole::Second;
  return listen();
}

InstanceRole SingleInstance::listen() {
  // Any failure but a lost race (no private directory, a path that cannot
  // be reached) must not stop the program: it runs without the guard.
  const SocketAddress address(path_);
  if (!address.valid()) return InstanceRole::First;
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return InstanceRole::First;
  // Nobody of ours answers: what lies at the path is left from a copy that
  // died, or is no socket of ours at all. Only a file of this user's is
  // replaced; anything else means running without the guard.
  struct stat st {};
  if (::lstat(address.path(), &st) == 0) {
    if (st.st_uid != ::geteuid() || S_ISDIR(st.st_mode) || ::unlink(address.path()) != 0) {
      return InstanceRole::First;
    }
  }
  if (::bind(fd.get(), address.get(), address.size()) != 0) {
    // Another copy won the race between our probe and bind.
    return errno == EADDRINUSE ? InstanceRole::Second : InstanceRole::First;
  }
  // Only this user may connect; nobody can before listen().
  if (::chmod(address.path(), S_IRWXU) != 0 || ::listen(fd.get(), 8) != 0) {
    ::unlink(address.path());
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
    if (!PeerIsThisUser(fd)) {
      ::close(fd);  // another user's request: never served
      continue;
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
