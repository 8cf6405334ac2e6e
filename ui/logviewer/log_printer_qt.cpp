#include "ui/logviewer/log_printer_qt.h"

#include <unistd.h>

#include <QPainter>
#include <QPrinter>

#include "core/file_descriptor.h"
#include "core/own_file.h"
#include "core/windows1252_qt.h"
#include "ui/logviewer/print_fit_qt.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

bool HasPrinterToPrintOn(const QPrinter& printer, const QStringList& installedPrinters) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
  return !printer.printerName().isEmpty() && installedPrinters.contains(printer.printerName());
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

PrintOutcome PrintLogJob(QPrinter& printer, const PrintJob& job, const fs::path& programDir,
                         const QStringList& installedPrinters) {
  PrintOutcome outcome;
  const bool intoNewFile = !HasPrinterToPrintOn(printer, installedPrinters);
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
  const double pageWidth = painter.viewport().width();
  const double size = PrintSizeFor(job, printer, pageWidth);
  int y = 0;
  for (const PrintLine& line : job.lines) {
    painter.setFont(PrintFont(job.font, line, size));
    const QFontMetrics metrics = painter.fontMetrics();
    const QFontMetricsF exact = QFontMetricsF(painter.font(), &printer);
    for (const QString& piece : WrapToWidth(PrintedText(line), exact, pageWidth)) {
      if (y + metrics.height() > pageHeight && y > 0) {
        printer.newPage();
        y = 0;
      }
      painter.drawText(0, y + metrics.ascent(), piece);
      y += metrics.lineSpacing();
    }
  }
  outcome.printed = painter.end();
  // The next print decides anew where it goes.
  if (intoNewFile) printer.setOutputFileName({});
  return outcome;
}

}  // namespace pivdor
