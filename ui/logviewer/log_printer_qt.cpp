#include "ui/logviewer/log_printer_qt.h"

#include <unistd.h>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/file_descriptor.h"
#include "core/own_file.h"
#include "core/windows1252_qt.h"
#include "ui/common/font_face_qt.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

QFont PrinterFont(const LogFont& font, const PrintLine& line) {
  QFont face = FontFace({FromWindows1252(font.face), QStringLiteral("Courier New"),
                         QStringLiteral("Liberation Mono")});
  face.setStyleHint(QFont::Monospace);
  face.setPointSizeF(font.size);
  face.setItalic(font.italic);
  face.setBold(line.bold);
  face.setUnderline(line.underline);
  return face;
}

bool HasPrinterToPrintOn(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
  return !printer.printerName().isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty();
}

}  // namespace

fs::path PdfFileForPrint(const fs::path& programDir) {
  // Made here, private and never through a link: the printer then writes
  // into a file that holds every number and name called.
  for (int n = 1; n < 10000; ++n) {
    fs::path file = programDir / (n == 1 ? std::string("pivdorpr-log.pdf")
                                         : "pivdorpr-log-" + std::to_string(n) + ".pdf");
    std::error_code error;
    FileDescriptor fd(CreateOwnFile(file, error));
    if (fd.valid()) return file;
    if (error != std::errc::file_exists) break;
  }
  return {};
}

PrintOutcome PrintLogJob(QPrinter& printer, const PrintJob& job, const fs::path& programDir) {
  PrintOutcome outcome;
  const bool intoNewFile = !HasPrinterToPrintOn(printer);
  if (intoNewFile) {
    const fs::path file = PdfFileForPrint(programDir);
    if (file.empty()) return {};
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    outcome.pdfFile = file.string();
  } else if (printer.outputFormat() == QPrinter::PdfFormat) {
    outcome.pdfFile = printer.outputFileName().toStdString();
  }
  printer.setDocName(QStringLiteral("Pivdor LOG"));

  QPainter painter;
  if (!painter.begin(&printer)) {
    if (intoNewFile) {
      ::unlink(outcome.pdfFile.c_str());
      printer.setOutputFileName({});
    }
    return {};
  }
  const int pageHeight = painter.viewport().height();
  int y = 0;
  for (const PrintLine& line : job.lines) {
    painter.setFont(PrinterFont(job.font, line));
    const QFontMetrics metrics = painter.fontMetrics();
    if (y + metrics.height() > pageHeight && y > 0) {
      printer.newPage();
      y = 0;
    }
    painter.drawText(0, y + metrics.ascent(), FromWindows1252(line.text));
    y += metrics.lineSpacing();
  }
  outcome.printed = painter.end();
  // The next print decides anew where it goes.
  if (intoNewFile) printer.setOutputFileName({});
  return outcome;
}

}  // namespace pivdor
