/*
 * Runs Qt's modal file, font and print dialogs and hands back what the user chose, or an empty or
 * false answer when they cancel. The folder of the last accepted file carries over between opening
 * and saving, and one QPrinter carries the choice from printer setup to later prints. Printing
 * settles its target first, a usable printer or else a new PDF file, and only then starts the
 * painter.
 */
#include "ui/dialogs/common_dialog_qt.h"

#include <unistd.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace pivdor {
namespace {

bool HasPrinterToPrintOn(const QPrinter& printer, const QStringList& installedPrinters) {
  // PDF output needs a file name and no installed printer.
  if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
  return !printer.printerName().isEmpty() && installedPrinters.contains(printer.printerName());
}

}  // namespace

CommonDialogQt::CommonDialogQt() = default;
CommonDialogQt::~CommonDialogQt() = default;

QString CommonDialogQt::startPath(const FileDialogRequest& request) const {
  // A name with a slash brings its own folder and is used as it is. Otherwise "/home/u" and
  // "calls.log" give "/home/u/calls.log".
  if (request.fileName.contains('/') || lastFolder_.isEmpty()) return request.fileName;
  return lastFolder_ + '/' + request.fileName;
}

// Keeps the folder only: "/a/b/calls.log" leaves "/a/b".
void CommonDialogQt::remember(const QString& file) { lastFolder_ = QFileInfo(file).absolutePath(); }

std::optional<QString> CommonDialogQt::openFile(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent, request.title, startPath(request), request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile lets the user type a name that does not exist yet; ExistingFile does not accept one.
  dialog.setFileMode(request.mayBeNew ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString file = dialog.selectedFiles().first();
  remember(file);
  return file;
}

std::optional<QString> CommonDialogQt::saveFile(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent, request.title, startPath(request), request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString file = dialog.selectedFiles().first();
  remember(file);
  return file;
}

std::optional<QFont> CommonDialogQt::chooseFont(QWidget* parent, const QFont& current,
                                                FontSizeRange sizes) {
  // Not the toolkit's font dialog: it offers sizes outside any range asked
  // for, and for a face that is not installed it picks a style of its own,
  // an oblique one as often as not.
  FixedFontDialog dialog(current, sizes, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

QPrinter& CommonDialogQt::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  return *printer_;
}

bool CommonDialogQt::printerSetup(QWidget* parent) {
  QPrintDialog dialog(&printer(), parent);
  dialog.setWindowTitle("Print Setup");
  return dialog.exec() == QDialog::Accepted;
}

PrintResult CommonDialogQt::print(const PrintRequest& request) {
  return PrintOn(printer(), request, QPrinterInfo::availablePrinterNames());
}

PrintResult PrintOn(QPrinter& printer, const PrintRequest& request,
                    const QStringList& installedPrinters) {
  PrintResult result;
  const bool intoNewFile = !HasPrinterToPrintOn(printer, installedPrinters);
  if (intoNewFile) {
    // Without a callback the path is empty, the same as a cancelled choice, and the print ends
    // before the printer is changed.
    const std::filesystem::path file = request.newPdfFile ? request.newPdfFile() : "";
    if (file.empty()) return {};
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    result.pdfFile = file.string();
  } else if (printer.outputFormat() == QPrinter::PdfFormat) {
    result.pdfFile = printer.outputFileName().toStdString();
  }
  printer.setDocName(request.document);

  QPainter painter;
  if (!painter.begin(&printer)) {
    // Only a file chosen during this call is removed; a PDF file already set on the printer stays.
    if (intoNewFile) {
      ::unlink(result.pdfFile.c_str());
      // Cleared here as well, or the next print would take the failed path for its target.
      printer.setOutputFileName({});
    }
    return {};
  }
  if (request.paint) request.paint(painter, printer);
  // The PDF name stays in the result even when end() returns false, so printed is what tells
  // success.
  result.printed = painter.end();
  // The next print decides anew where it goes.
  if (intoNewFile) printer.setOutputFileName({});
  return result;
}

}  // namespace pivdor
