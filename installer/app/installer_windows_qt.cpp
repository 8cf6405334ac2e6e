#include <QApplication>
#include <QImageReader>

#include "core/text_codec.h"
#include "installer/app/installer_windows_qt.h"
#include "installer/app/message_dialog_window.h"
#include "installer/app/path_dialog_window.h"
#include "platform/x11/owned_dialog.h"

namespace pivdor::installer {
namespace {

QString Text(const std::string& windows1252) {
  return QString::fromStdString(Utf8FromWindows1252(windows1252));
}

}  // namespace

QtInstallerWindows::QtInstallerWindows(WindowRoutines routines) : routines_(std::move(routines)) {}

QtInstallerWindows::~QtInstallerWindows() {
  closeStatus();
  setWaitCursor(false);
}

bool QtInstallerWindows::loadSetupPicture(const std::filesystem::path& file) {
  QImageReader reader(QString::fromStdString(file.string()));
  const QImage image = reader.read();
  if (image.isNull()) return false;
  picture_ = QPixmap::fromImage(image);
  return true;
}

Backdrop QtInstallerWindows::backdrop() const {
  return picture_.isNull() ? Backdrop::White : Backdrop::LightGrey;
}

void QtInstallerWindows::prepare(InstallerDialog& dialog) {
  // Motif hints alone leave openbox's minimise and maximise on a dialog;
  // announced as an owned dialog it offers neither.
  KeepAsOwnedDialog(dialog, &main_);
  dialog.onActivated = routines_.removeSystemMenu;
  if (routines_.center) routines_.center(&dialog);
}

void QtInstallerWindows::showMain(const std::string& title, bool setupPictureLoaded) {
  main_.setUp(Text(title), setupPictureLoaded ? picture_ : QPixmap(), routines_.gradient);
  main_.showMaximized();
}

void QtInstallerWindows::hideMain() { main_.hide(); }

void QtInstallerWindows::setWaitCursor(bool wait) {
  if (wait == waiting_) return;
  waiting_ = wait;
  if (wait) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

std::optional<std::string> QtInstallerWindows::askPath(const PathPrompt& prompt) {
  PathDialog dialog(
      backdrop(), routines_.checkPath,
      [this](const QString& text) { showMessage("", Windows1252FromUtf8(text.toStdString())); },
      &main_);
  dialog.setTexts(Text(prompt.title), Text(prompt.prompt), Text(prompt.fieldCaption),
                  Text(prompt.defaultPath));
  prepare(dialog);
  const bool wasWaiting = waiting_;
  setWaitCursor(false);
  dialog.exec();
  setWaitCursor(wasWaiting);
  const auto answer = dialog.answer();
  if (!answer) return std::nullopt;
  return Windows1252FromUtf8(answer->toStdString());
}

void QtInstallerWindows::showMessage(const std::string& caption, const std::string& text) {
  MessageDialog dialog(backdrop(), routines_.center, &main_);
  KeepAsOwnedDialog(dialog, &main_);
  dialog.onActivated = routines_.removeSystemMenu;
  if (caption.empty()) dialog.setWindowTitle(main_.titleText());
  const bool wasWaiting = waiting_;
  setWaitCursor(false);
  dialog.showMessage(Text(caption), Text(text));
  setWaitCursor(wasWaiting);
}

void QtInstallerWindows::showStatus(const std::string& title, const std::string& total) {
  closeStatus();
  status_ = new StatusDialog(backdrop(), &main_);
  status_->setWindowTitle(Text(title));
  status_->setTotal(Text(total));
  prepare(*status_);
  status_->show();
}

void QtInstallerWindows::closeStatus() {
  delete status_;
  status_ = nullptr;
}

void QtInstallerWindows::showProgressFiles(const std::string& source,
                                           const std::string& destination) {
  if (status_) status_->showFiles(Text(source), Text(destination));
}

void QtInstallerWindows::showGauge(const Gauge& gauge) {
  if (status_) status_->gauge()->show(gauge, !picture_.isNull());
}

}  // namespace pivdor::installer
