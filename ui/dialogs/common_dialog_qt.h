#pragma once
// The common dialog on the toolkit's file, font and print dialogs. Made by
// the common dialog control library; the dialer itself holds no copy.
#include <QString>
#include <QStringList>
#include <memory>

#include "ui/common/common_dialog.h"

class QPrinter;

namespace pivdor {

class CommonDialogQt final : public CommonDialog {
 public:
  CommonDialogQt();
  ~CommonDialogQt() override;
  CommonDialogQt(const CommonDialogQt&) = delete;
  CommonDialogQt& operator=(const CommonDialogQt&) = delete;

  void setFolder(const QString& folder) override { lastFolder_ = folder; }
  std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QFont> chooseFont(QWidget* parent, const QFont& current,
                                  FontSizeRange sizes) override;
  bool printerSetup(QWidget* parent) override;
  PrintResult print(const PrintRequest& request) override;

  // The printer Print Setup chose, made at its first use.
  QPrinter& printer();

 private:
  QString startPath(const FileDialogRequest& request) const;
  void remember(const QString& file);

  QString lastFolder_;
  std::unique_ptr<QPrinter> printer_;
};

// Prints `request` on `printer`; with no printer to print on (its name is
// none of `installedPrinters`, or none was chosen) into the request's new
// PDF file, which the result names.
PrintResult PrintOn(QPrinter& printer, const PrintRequest& request,
                    const QStringList& installedPrinters);

}  // namespace pivdor
