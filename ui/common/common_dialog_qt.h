#pragma once
// The program's one common dialog: file open and save, font and printer
// setup. One instance, held by the settings panel, so that every window that
// asks sees the choices of the last use (the folder, the printer).
#include <QFont>
#include <QString>
#include <memory>
#include <optional>

#include "ui/common/fixed_font_dialog_qt.h"

class QPrinter;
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

class CommonDialog {
 public:
  CommonDialog();
  ~CommonDialog();
  CommonDialog(const CommonDialog&) = delete;
  CommonDialog& operator=(const CommonDialog&) = delete;

  // Where the file dialogs start until a file is chosen elsewhere.
  void setFolder(const QString& folder) { lastFolder_ = folder; }

  // nullopt when the user cancels. Each starts in the folder of the last
  // file chosen unless the request names a path.
  std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request);
  std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request);
  // A fixed-pitch face, its style and a whole size within `sizes`.
  std::optional<QFont> chooseFont(QWidget* parent, const QFont& current, FontSizeRange sizes);
  // Print Setup: chooses the printer that printer() then prints on. False
  // when cancelled.
  bool printerSetup(QWidget* parent);
  QPrinter& printer();

 private:
  QString startPath(const FileDialogRequest& request) const;
  void remember(const QString& file);

  QString lastFolder_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace pivdor
