#include "ui/logviewer/log_printer_qt.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/windows1252_qt.h"
#include "ui/logviewer/log_font_qt.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

QFont PrinterFont(const LogFont& font, const PrintLine& line) {
  QFont face = LogFontFace(font);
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
  fs::path file = programDir / "pivdorpr-log.pdf";
  std::error_code error;
  for (int n = 2; fs::exists(file, error) && n < 10000; ++n) {
    file = programDir / ("pivdorpr-log-" + std::to_string(n) + ".pdf");
  }
  return file;
}

PrintOutcome PrintLogJob(QPrinter& printer, const PrintJob& job, const fs::path& programDir) {
  PrintOutcome outcome;
  const bool intoNewFile = !HasPrinterToPrintOn(printer);
  if (intoNewFile) {
    const fs::path file = PdfFileForPrint(programDir);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    outcome.pdfFile = file.string();
  } else if (printer.outputFormat() == QPrinter::PdfFormat) {
    outcome.pdfFile = printer.outputFileName().toStdString();
  }
  printer.setDocName(QStringLiteral("Pivdor LOG"));

  QPainter painter;
  if (!painter.begin(&printer)) return {};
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
