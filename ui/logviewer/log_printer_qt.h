#pragma once
// Prints a PrintJob through the common dialog: each job line whole, in the
// job's face and italic, bold and underline as each line says, at the size
// that fits the page (print_fit_qt.h), a new page when one is full, the page
// ejected at the end.
#include <filesystem>

#include "ui/common/common_dialog.h"
#include "ui/logviewer/log_viewer_model.h"

namespace pivdor {

// The PDF file a print goes into when no printer is installed: a new file
// in the program directory each time ("pivdorpr-log.pdf", then "-2", ...),
// created 0600 (never through a link, nor over anything there); empty when
// none could be made.
std::filesystem::path PdfFileForPrint(const std::filesystem::path& programDir);

// The job as the common dialog prints it: with no printer to print on, into
// PdfFileForPrint. It refers to `job`, which must outlive it.
PrintRequest LogPrintRequest(const PrintJob& job, const std::filesystem::path& programDir);

}  // namespace pivdor
