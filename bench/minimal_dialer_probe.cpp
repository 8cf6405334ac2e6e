// The floor the dialer's dial latency is measured against: the least a Qt
// dialer does for the same job. It shows a small window, takes numbers from
// a second start of itself through a local socket, reads the same settings
// file ([Ports] COM1, [ModemCodes] InitString), and writes the same
// initialisation and, a second later, the dial command through QSerialPort;
// "BUSY" from the modem gets the escape of a hang-up and then shows on its
// label. A number typed into its field dials on Return.
// A second start hands its number over through a plain Unix socket before
// any Qt object exists, the least a program can do for it; with
// MINIMAL_DIALER_QT_HAND_OVER=1 it builds its QApplication first and hands
// over through QLocalSocket, as a plain Qt program would.
// Usage: minimal_dialer_probe --dir DIR [NUMBER]
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string SocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return std::string(runtime != nullptr ? runtime : "") + "/minimal-dialer";
}
QString SocketName() { return QString::fromStdString(SocketPath()); }

// The number written to a running copy and its acknowledgement awaited;
// false when no copy listens.
bool HandedOverPlainly(const std::string& number) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = SocketPath();
  if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return false;
  }
  const std::string line = number + "\n";
  const bool sent = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  pollfd ready{fd, POLLIN, 0};
  char ack[8];
  if (sent && ::poll(&ready, 1, 5000) == 1) (void)!::read(fd, ack, sizeof ack);
  ::close(fd);
  return true;
}

// The number after --dir DIR, if any.
std::string NumberArgument(int argc, char** argv) {
  for (int i = 1; i + 2 < argc; ++i) {
    if (std::strcmp(argv[i], "--dir") == 0) return argv[i + 2];
  }
  return {};
}

class Dialer {
 public:
  Dialer(QString dir, QLabel& status) : dir_(std::move(dir)), status_(status) {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] {
      answer_ += port_.readAll();
      if (answer_.contains("BUSY")) {
        answer_.clear();
        port_.write("+++");
        port_.flush();
        status_.setText("LINE IS BUSY...");
      }
    });
  }
  void dial(const QString& number) {
    status_.setText(number);
    QSettings ini(dir_ + "/pivdorpr.ini", QSettings::IniFormat);
    if (port_.isOpen()) port_.close();
    port_.setPortName(ini.value("Ports/COM1").toString());
    if (!port_.open(QIODevice::ReadWrite)) return;
    port_.setBaudRate(9600);
    port_.write(ini.value("ModemCodes/InitString", "AT").toString().toLatin1() + "\r");
    port_.flush();
    QTimer::singleShot(1000, [this, number] {
      port_.write("ATDT" + number.toLatin1() + "\r");
      port_.flush();
    });
  }

 private:
  QString dir_;
  QLabel& status_;
  QSerialPort port_;
  QByteArray answer_;
};

}  // namespace

int main(int argc, char** argv) {
  const char* handOver = std::getenv("MINIMAL_DIALER_QT_HAND_OVER");
  const bool qtHandOver = handOver != nullptr && std::strcmp(handOver, "1") == 0;
  if (!qtHandOver && HandedOverPlainly(NumberArgument(argc, argv))) return 0;
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int at = args.indexOf("--dir");
  if (at < 0 || at + 1 >= args.size()) return 2;
  const QString dir = args[at + 1];
  const QString number = args.size() > at + 2 ? args[at + 2] : QString();

  QLocalSocket client;
  if (qtHandOver) client.connectToServer(SocketName());
  if (qtHandOver && client.waitForConnected(1000)) {
    client.write(number.toLatin1() + "\n");
    client.waitForBytesWritten(1000);
    client.waitForReadyRead(5000);  // the acknowledgement
    return 0;
  }

  QMainWindow window;
  window.setWindowTitle("Minimal dialer");
  for (int i = 0; i < 3; ++i) (new QPushButton(QString::number(i), &window))->move(30 * i, 0);
  auto* entry = new QLineEdit(&window);
  entry->setGeometry(0, 40, 120, 24);
  auto* status = new QLabel(&window);
  status->setGeometry(0, 70, 160, 24);
  window.show();
  entry->setFocus();
  Dialer dialer(dir, *status);
  QObject::connect(entry, &QLineEdit::returnPressed,
                   [entry, &dialer] { dialer.dial(entry->text()); });
  QLocalServer::removeServer(SocketName());
  QLocalServer server;
  server.listen(SocketName());
  QObject::connect(&server, &QLocalServer::newConnection, [&] {
    QLocalSocket* peer = server.nextPendingConnection();
    QObject::connect(peer, &QLocalSocket::readyRead, [peer, &dialer] {
      if (!peer->canReadLine()) return;
      const QString request = QString::fromLatin1(peer->readLine()).trimmed();
      peer->write("ok\n");
      peer->flush();
      dialer.dial(request);
    });
  });
  if (!number.isEmpty()) dialer.dial(number);
  return app.exec();
}
