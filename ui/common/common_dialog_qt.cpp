#include "ui/common/common_dialog_qt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace pivdor {

CommonDialog::CommonDialog() = default;
CommonDialog::~CommonDialog() = default;

QString CommonDialog::startPath(const FileDialogRequest& request) const {
  if (request.fileName.contains('/') || lastFolder_.isEmpty()) return request.fileName;
  return lastFolder_ + '/' + request.fileName;
}

void CommonDialog::remember(const QString& file) { lastFolder_ = QFileInfo(file).absolutePath(); }

std::optional<QString> CommonDialog::openFile(QWidget* parent, const FileDialogRequest& request) {
  const QString file =
      QFileDialog::getOpenFileName(parent, request.title, startPath(request), request.filter);
  if (file.isEmpty()) return std::nullopt;
  remember(file);
  return file;
}

std::optional<QString> CommonDialog::saveFile(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent, request.title, startPath(request), request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString file = dialog.selectedFiles().first();
  remember(file);
  return file;
}

std::optional<QFont> CommonDialog::chooseFont(QWidget* parent, const QFont& current,
                                              FontPitch pitch) {
  bool ok = false;
  // Only the static call honours the fixed-pitch filter.
  const QFont font =
      pitch == FontPitch::FixedOnly
          ? QFontDialog::getFont(&ok, current, parent, QString(), QFontDialog::MonospacedFonts)
          : QFontDialog::getFont(&ok, current, parent);
  if (!ok) return std::nullopt;
  return font;
}

QPrinter& CommonDialog::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  return *printer_;
}

bool CommonDialog::printerSetup(QWidget* parent) {
  QPrintDialog dialog(&printer(), parent);
  dialog.setWindowTitle("Print Setup");
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace pivdor
