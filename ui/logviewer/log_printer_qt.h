#pragma once
// Prints a PrintJob on a QPrinter: each job line whole, in the job's face
// and italic, bold and underline as each line says, at the size that fits
// the page (print_fit_qt.h), a new page when one is full, the page ejected
// at the end.
#include <QStringList>
#include <filesystem>

#include "ui/logviewer/log_viewer_model.h"

class QPrinter;

namespace pivdor {

// The PDF file a print goes into when no printer is installed: a new file
// in the program directory each time ("pivdorpr-log.pdf", then "-2", ...),
// created 0600 (never through a link, nor over anything there); empty when
// none could be made.
std::filesystem::path PdfFileForPrint(const std::filesystem::path& programDir);

// With no printer to print on (the printer's name is none of
// `installedPrinters`, or none was chosen), the job goes into
// PdfFileForPrint and the outcome names the file; a PDF file chosen in
// Print Setup is named too.
PrintOutcome PrintLogJob(QPrinter& printer, const PrintJob& job,
                         const std::filesystem::path& programDir,
                         const QStringList& installedPrinters);

}  // namespace pivdor
