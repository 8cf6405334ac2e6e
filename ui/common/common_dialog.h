#pragma once
// The program's one common dialog as the windows ask it: file open and save,
// font and printer setup, and printing on the printer chosen. The dialer's
// comes from the common dialog control library (PIVDORDL.VBX), the one part
// of it that links the toolkit's printing; there is one, so that every
// window that asks sees the choices of the last use (the folder, the
// printer).
#include <QFont>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ui/common/fixed_font_dialog_qt.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace pivdor {

struct FileDialogRequest {
  QString title;
  QString filter;  // "Log Files (*.log)"
  QString fileName;
  QString defaultSuffix;  // "log"
  // Open only: whether a name that does not exist yet may be chosen.
  bool mayBeNew = false;
};

struct PrintRequest {
  QString document;  // the job's name in the printer's queue
  // A new file to print into when there is no printer to print on; empty
  // when none could be made.
  std::function<std::filesystem::path()> newPdfFile;
  // Draws every page, a newPage() between them.
  std::function<void(QPainter&, QPagedPaintDevice&)> paint;
};

struct PrintResult {
  bool printed = false;
  // Set when the job went into this PDF file: a new one for want of a
  // printer, or the file chosen in Print Setup.
  std::string pdfFile;
};

class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  // Where the file dialogs start until a file is chosen elsewhere.
  virtual void setFolder(const QString& folder) = 0;
  // nullopt when the user cancels. Each starts in the folder of the last
  // file chosen unless the request names a path.
  virtual std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) = 0;
  virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
  // A fixed-pitch face, its style and a whole size within `sizes`.
  virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& current,
                                          FontSizeRange sizes) = 0;
  // Print Setup: chooses the printer that print() then prints on. False
  // when cancelled.
  virtual bool printerSetup(QWidget* parent) = 0;
  virtual PrintResult print(const PrintRequest& request) = 0;
};

}  // namespace pivdor
