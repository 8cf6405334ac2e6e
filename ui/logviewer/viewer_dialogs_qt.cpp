/*
 * Turns the viewer model's requests for a file, a font or a print into calls on the shared common
 * dialog, and the answers back into the model's own types. A dialog left without a choice comes
 * back as an empty optional. The parent is held weakly: once that widget is destroyed, dialogs
 * open without one.
 */
#include "ui/logviewer/viewer_dialogs_qt.h"

#include <QFont>
#include <QFontInfo>

#include "core/windows1252_qt.h"
#include "log/log_messages.h"
#include "ui/common/common_dialog.h"
#include "ui/logviewer/log_font_qt.h"
#include "ui/logviewer/log_printer_qt.h"

namespace pivdor {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The pattern fills the name box at first. The suffix completes a name typed without one: "saved2"
// becomes "saved2.log".
FileDialogRequest LogFileRequest(std::string_view title) {
  FileDialogRequest request;
  request.title = Text(title);
  request.filter = QStringLiteral("Log Files (*.log)");
  request.fileName = Text(kLogFilePattern);
  request.defaultSuffix = QStringLiteral("log");
  return request;
}

std::optional<std::filesystem::path> PathOf(const std::optional<QString>& file) {
  if (!file) return std::nullopt;
  return std::filesystem::path(file->toStdString());
}

}  // namespace

ViewerDialogsQt::ViewerDialogsQt(CommonDialog& dialog, std::filesystem::path programDir)
    : dialog_(dialog), programDir_(std::move(programDir)) {}

void ViewerDialogsQt::startIn(const std::filesystem::path& folder) {
  dialog_.setFolder(QString::fromStdString(folder.string()));
}

std::optional<std::filesystem::path> ViewerDialogsQt::openLog() {
  FileDialogRequest request = LogFileRequest(kOpenLogDialogTitle);
  // A name that does not exist yet opens as a new, empty log.
  request.mayBeNew = true;
  return PathOf(dialog_.openFile(parent_, request));
}

std::optional<std::filesystem::path> ViewerDialogsQt::saveLogAs() {
  return PathOf(dialog_.saveFile(parent_, LogFileRequest(kSaveLogDialogTitle)));
}

std::optional<LogFont> ViewerDialogsQt::chooseFont(const LogFont& preset) {
  const std::optional<QFont> chosen = dialog_.chooseFont(
      parent_, LogFontFace(preset), FontSizeRange{kSmallestLogFontSize, kLargestLogFontSize});
  if (!chosen) return std::nullopt;
  LogFont font;
  font.face = ToWindows1252(chosen->family());
  // Qt reports a point size of -1 for a font sized in pixels; QFontInfo then supplies the size in
  // points, so that no negative size reaches the model.
  font.size = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : QFontInfo(*chosen).pointSizeF();
  font.bold = chosen->bold();
  font.italic = chosen->italic();
  return font;
}

void ViewerDialogsQt::printerSetup() { dialog_.printerSetup(parent_); }

PrintOutcome ViewerDialogsQt::print(const PrintJob& job) {
  // The program's folder goes along with the job because a print made without a printer leaves its
  // PDF file there; the outcome carries that file back.
  const PrintResult result = dialog_.print(LogPrintRequest(job, programDir_));
  return PrintOutcome{result.printed, result.pdfFile};
}

}  // namespace pivdor
