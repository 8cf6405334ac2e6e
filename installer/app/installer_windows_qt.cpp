/*
 * Puts the installer's steps on screen with Qt: a main window that owns the dialogs, modal prompts
 * that block until answered, and a progress window that stays up during copying. Texts come in as
 * Windows-1252 and are converted on the way in and out. The loaded picture decides the backdrop of
 * each dialog, so it has to be loaded before the first one is made. The wait cursor is one shared
 * flag that the modal calls lower and then put back.
 */
#include <QApplication>
#include <QImageReader>

#include "core/windows1252_qt.h"
#include "installer/app/drawn_window_qt.h"
#include "installer/app/installer_windows_qt.h"
#include "installer/app/message_dialog_window.h"
#include "installer/app/path_dialog_window.h"
#include "platform/x11/owned_dialog.h"

namespace pivdor::installer {

QtInstallerWindows::QtInstallerWindows(WindowRoutines routines) : routines_(std::move(routines)) {}

QtInstallerWindows::~QtInstallerWindows() {
  closeStatus();
  // The override cursor belongs to the application, so it would outlast this object if left set.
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
  main_.setUp(FromWindows1252(title), setupPictureLoaded ? picture_ : QPixmap(),
              routines_.gradient);
  main_.showMaximized();
}

void QtInstallerWindows::hideMain() { main_.hide(); }

void QtInstallerWindows::setWaitCursor(bool wait) {
  // Qt keeps override cursors on a stack; dropping repeated requests keeps one entry at most from
  // here, so a single restore undoes it.
  if (wait == waiting_) return;
  waiting_ = wait;
  if (wait) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

std::optional<std::string> QtInstallerWindows::askPath(const PathPrompt& prompt) {
  PathCheck check = routines_.checkPath;
  if (prompt.acceptable) {
    // The check runs first because it may rewrite the path, and the further rule has to see the
    // rewritten one. Without a check routine every path is refused.
    check = [check, acceptable = prompt.acceptable](std::string& path, const std::string& drive) {
      return check && check(path, drive) && acceptable(path);
    };
  }
  PathDialog dialog(
      backdrop(), check, [this](const QString& text) { showMessage("", ToWindows1252(text)); },
      &main_);
  dialog.setTexts(FromWindows1252(prompt.title), FromWindows1252(prompt.prompt),
                  FromWindows1252(prompt.fieldCaption), FromWindows1252(prompt.defaultPath));
  prepare(dialog);
  // The message for a refused path opens inside exec; it finds the flag already lowered and leaves
  // it so, and the outer value returns only after the prompt closes.
  const bool wasWaiting = waiting_;
  setWaitCursor(false);
  dialog.exec();
  setWaitCursor(wasWaiting);
  const auto answer = dialog.answer();
  if (!answer) return std::nullopt;
  return ToWindows1252(*answer);
}

void QtInstallerWindows::showMessage(const std::string& caption, const std::string& text) {
  MessageDialog dialog(backdrop(), routines_.center, &main_);
  // The dialog was given the centring routine itself, so prepare, which would centre it again, is
  // not used.
  KeepAsOwnedDialog(dialog, &main_);
  dialog.onActivated = routines_.removeSystemMenu;
  if (caption.empty()) dialog.setWindowTitle(main_.titleText());
  const bool wasWaiting = waiting_;
  setWaitCursor(false);
  dialog.showMessage(FromWindows1252(caption), FromWindows1252(text));
  setWaitCursor(wasWaiting);
}

void QtInstallerWindows::showStatus(const std::string& title, const std::string& total) {
  closeStatus();
  status_ = new StatusDialog(backdrop(), &main_);
  status_->setWindowTitle(FromWindows1252(title));
  status_->setTotal(FromWindows1252(total));
  prepare(*status_);
  // The files are copied without a return to the event loop: the window is
  // drawn now, and each file's texts and the bar are drawn as they change.
  ShowDrawn(*status_);
}

void QtInstallerWindows::closeStatus() {
  delete status_;
  // Cleared so that a second close does nothing and the progress calls find no window.
  status_ = nullptr;
}

void QtInstallerWindows::showProgressFiles(const std::string& source,
                                           const std::string& destination) {
  if (status_) status_->showFiles(FromWindows1252(source), FromWindows1252(destination));
}

void QtInstallerWindows::showGauge(const Gauge& gauge) {
  if (status_) status_->gauge()->show(gauge, !picture_.isNull());
}

}  // namespace pivdor::installer
