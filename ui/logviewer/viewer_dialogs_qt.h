#pragma once
// The viewer's dialogs and printer on the program's one common dialog.
#include <QPointer>
#include <QWidget>
#include <filesystem>

#include "ui/logviewer/log_viewer_model.h"

namespace pivdor {

class CommonDialog;

class ViewerDialogsQt : public ViewerDialogs {
 public:
  // `programDir` receives the PDF file of a print made without a printer.
  ViewerDialogsQt(CommonDialog& dialog, std::filesystem::path programDir);
  void setParent(QWidget* parent) { parent_ = parent; }

  void startIn(const std::filesystem::path& folder) override;
  std::optional<std::filesystem::path> openLog() override;
  std::optional<std::filesystem::path> saveLogAs() override;
  std::optional<LogFont> chooseFont(const LogFont& preset) override;
  void printerSetup() override;
  PrintOutcome print(const PrintJob& job) override;

 private:
  CommonDialog& dialog_;
  std::filesystem::path programDir_;
  QPointer<QWidget> parent_;
};

}  // namespace pivdor
