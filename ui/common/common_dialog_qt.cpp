#include "ui/common/common_dialog_qt.h"

#include <QFileDialog>
#include <QFileInfo>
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
  QFileDialog dialog(parent, request.title, startPath(request), request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.mayBeNew ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString file = dialog.selectedFiles().first();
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
                                              FontSizeRange sizes) {
  // Not the toolkit's font dialog: it offers sizes outside any range asked
  // for, and for a face that is not installed it picks a style of its own,
  // an oblique one as often as not.
  FixedFontDialog dialog(current, sizes, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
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
