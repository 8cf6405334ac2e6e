/*
 * Turns a PrintJob into a PrintRequest for the common dialog: one closure finds a new PDF file
 * when asked, the other paints the lines. Painting settles one size for the whole job, then goes
 * down the lines, wraps each to the page width and opens a new page when the next piece would not
 * fit.
 */
#include "ui/logviewer/log_printer_qt.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "core/file_descriptor.h"
#include "core/own_file.h"
#include "core/windows1252_qt.h"
#include "ui/logviewer/print_fit_qt.h"

namespace pivdor {
namespace fs = std::filesystem;

fs::path PdfFileForPrint(const fs::path& programDir) {
  // Made here, private and never through a link: the printer then writes
  // into a file that holds every number and name called.
  for (int n = 1; n < 10000; ++n) {
    fs::path file = programDir / (n == 1 ? std::string("pivdorpr-log.pdf")
                                         : "pivdorpr-log-" + std::to_string(n) + ".pdf");
    std::error_code error;
    FileDescriptor fd(CreateOwnFile(file, error));
    if (fd.valid()) return file;
    // Only a name already taken leads on to the next number; any other error ends the search with
    // an empty path.
    if (error != std::errc::file_exists) break;
  }
  return {};
}

PrintRequest LogPrintRequest(const PrintJob& job, const fs::path& programDir) {
  PrintRequest request;
  request.document = QStringLiteral("Pivdor LOG");
  request.newPdfFile = [programDir] { return PdfFileForPrint(programDir); };
  request.paint = [&job](QPainter& painter, QPagedPaintDevice& page) {
    const int pageHeight = painter.viewport().height();
    const double pageWidth = painter.viewport().width();
    const double size = PrintSizeFor(job, page, pageWidth);
    int y = 0;
    for (const PrintLine& line : job.lines) {
      painter.setFont(PrintFont(job.font, line, size));
      const QFontMetrics metrics = painter.fontMetrics();
      const QFontMetricsF exact = QFontMetricsF(painter.font(), &page);
      for (const QString& piece : WrapToWidth(PrintedText(line), exact, pageWidth)) {
        // At the top of a page a piece is drawn even if it is taller than the page: without y > 0
        // the page before it would be left blank.
        if (y + metrics.height() > pageHeight && y > 0) {
          page.newPage();
          y = 0;
        }
        painter.drawText(0, y + metrics.ascent(), piece);
        y += metrics.lineSpacing();
      }
    }
  };
  return request;
}

}  // namespace pivdor
