#include "platform/serial/qt_serial_port.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <utility>

namespace pivdor {
namespace {

QSerialPort::Parity ToQt(Parity parity) {
  switch (parity) {
    case Parity::Odd:
      return QSerialPort::OddParity;
    case Parity::Even:
      return QSerialPort::EvenParity;
    case Parity::Mark:
      return QSerialPort::MarkParity;
    case Parity::Space:
      return QSerialPort::SpaceParity;
    case Parity::None:
      break;
  }
  return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(StopBits stopBits) {
  switch (stopBits) {
    case StopBits::OneAndHalf:
      return QSerialPort::OneAndHalfStop;
    case StopBits::Two:
      return QSerialPort::TwoStop;
    case StopBits::One:
      break;
  }
  return QSerialPort::OneStop;
}

// A pseudo-terminal carries bytes, not a line: it keeps 8 bits without
// parity whatever it is asked for, and the device layer then reports the
// framing as refused. The simulated modem sits on one, so there the framing
// is moot rather than an error; an impossible one is still refused earlier.
bool IsPseudoTerminal(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  const unsigned int kind = major(st.st_rdev);
  // Unix 98 slaves (/dev/pts/N) use majors 136 to 143; the old BSD ones 3.
  return (kind >= 136 && kind <= 143) || kind == 3;
}

}  // namespace

QtSerialPort::QtSerialPort(PortPathLookup lookup)
    : lookup_(std::move(lookup)),
      context_(std::make_unique<QObject>()),
      port_(std::make_unique<QSerialPort>()) {
  QObject::connect(port_.get(), &QSerialPort::readyRead, context_.get(), [this] { drain(); });
  QObject::connect(port_.get(), &QSerialPort::errorOccurred, context_.get(),
                   [this](QSerialPort::SerialPortError error) { onError(error); });
}

QtSerialPort::~QtSerialPort() {
  // Queued notifications must not reach a port half destroyed.
  context_.reset();
  close();
}

PortError QtSerialPort::remember(PortError error) {
  lastError_ = error;
  return error;
}

PortError QtSerialPort::setPortNumber(int number) {
  if (port_->isOpen()) return remember(PortError::Other);
  number_ = number;
  path_ = number >= 1 && lookup_ ? lookup_(number) : std::string();
  return remember(path_.empty() ? PortError::DeviceUnavailable : PortError::None);
}

PortError QtSerialPort::setSettings(const std::string& text) {
  const auto parsed = ParsePortSettings(text);
  if (!parsed) {
    // An open port keeps its framing; the next open refuses.
    settingsValid_ = false;
    return remember(PortError::InvalidSetting);
  }
  settings_ = *parsed;
  settingsValid_ = true;
  if (port_->isOpen() && !applySettings() && !IsPseudoTerminal(port_->handle())) {
    return remember(PortError::InvalidSetting);
  }
  return remember(PortError::None);
}

bool QtSerialPort::applySettings() {
  const bool applied = port_->setBaudRate(settings_.baud) &&
                       port_->setDataBits(static_cast<QSerialPort::DataBits>(settings_.dataBits)) &&
                       port_->setParity(ToQt(settings_.parity)) &&
                       port_->setStopBits(ToQt(settings_.stopBits)) &&
                       port_->setFlowControl(QSerialPort::NoFlowControl);
  port_->clearError();
  return applied;
}

PortError QtSerialPort::open() {
  if (port_->isOpen()) return remember(PortError::Other);
  if (!settingsValid_) return remember(PortError::InvalidSetting);
  if (path_.empty()) return remember(PortError::DeviceUnavailable);

  port_->setPortName(QString::fromStdString(path_));
  if (!port_->open(QIODevice::ReadWrite)) {
    port_->clearError();
    // Missing, held by another program, not a serial device at all, or a
    // device node with no UART behind it (an I/O error, as /dev/ttyS0 gives
    // on most machines without a serial port): the user's remedy is the
    // same, another port.
    return remember(PortError::DeviceUnavailable);
  }
  if (!applySettings() && !IsPseudoTerminal(port_->handle())) {
    port_->close();
    return remember(PortError::InvalidSetting);
  }
  // Raised while open, as the modem expects; a pseudo-terminal has no RTS line.
  port_->setRequestToSend(true);
  port_->clearError();
  received_.clear();
  return remember(PortError::None);
}

void QtSerialPort::close() {
  if (!port_->isOpen()) return;
  port_->flush();  // whatever the device takes now without blocking
  port_->close();
  received_.clear();
}

bool QtSerialPort::isOpen() const { return port_->isOpen(); }

void QtSerialPort::write(const std::string& bytes) {
  if (!port_->isOpen() || bytes.empty()) return;
  port_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  // Out now, not on a later pass of the event loop behind the painting of
  // windows; what the device does not take at once waits for it, unblocked.
  port_->flush();
}

std::string QtSerialPort::readAll() {
  if (port_->isOpen()) {
    const QByteArray waiting = port_->readAll();
    received_.append(waiting.constData(), static_cast<std::size_t>(waiting.size()));
  }
  return std::exchange(received_, {});
}

void QtSerialPort::clearReceiveBuffer() {
  received_.clear();
  if (port_->isOpen()) {
    port_->readAll();
    port_->clear(QSerialPort::Input);
    port_->clearError();
  }
}

void QtSerialPort::clearTransmitBuffer() {
  if (port_->isOpen()) {
    port_->clear(QSerialPort::Output);
    port_->clearError();
  }
}

void QtSerialPort::setReceiveHandler(std::function<void()> handler) {
  handler_ = std::move(handler);
}

void QtSerialPort::setDeviceLostHandler(std::function<void()> handler) {
  lostHandler_ = std::move(handler);
}

void QtSerialPort::drain() {
  const QByteArray waiting = port_->readAll();
  if (waiting.isEmpty()) return;
  received_.append(waiting.constData(), static_cast<std::size_t>(waiting.size()));
  if (notifyQueued_) return;
  notifyQueued_ = true;
  QMetaObject::invokeMethod(
      context_.get(),
      [this] {
        notifyQueued_ = false;
        if (port_->isOpen() && !received_.empty() && handler_) {
          auto handler = handler_;  // a copy: the handler may replace itself
          handler();
          // What the answer changed on the screen (the bar's "LINE IS
          // BUSY...") is painted now: the repaints would otherwise wait for
          // one more turn of the loop, behind this hand-on.
          QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
      },
      Qt::QueuedConnection);
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
  if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
  ++deviceErrors_;
  lastError_ = PortError::DeviceUnavailable;
  const bool wasOpen = port_->isOpen();
  if (wasOpen) {
    port_->close();
    received_.clear();
  }
  port_->clearError();
  if (!wasOpen) return;
  QMetaObject::invokeMethod(
      context_.get(),
      [this] {
        if (!lostHandler_) return;
        auto handler = lostHandler_;  // a copy: the handler may replace itself
        handler();
      },
      Qt::QueuedConnection);
}

}  // namespace pivdor
