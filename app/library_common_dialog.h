#pragma once
// The program's one common dialog, made by the common dialog control library
// (PIVDORDL.VBX) at its first use: the toolkit's printing, which only that
// library links, loads at the first file, font or print dialog, not at the
// start. Until then it keeps the folder it was given.
#include <functional>
#include <memory>
#include <string>

#include "platform/controls/control_loader.h"
#include "ui/common/common_dialog.h"

namespace pivdor {

class LibraryCommonDialog final : public CommonDialog {
 public:
  // `tell` gets the library's message when it does not load; every dialog
  // then returns as cancelled, and only the first use tells.
  LibraryCommonDialog(ControlLibraries& libraries,
                      std::function<void(const std::string& message)> tell);
  ~LibraryCommonDialog() override;
  LibraryCommonDialog(const LibraryCommonDialog&) = delete;
  LibraryCommonDialog& operator=(const LibraryCommonDialog&) = delete;

  void setFolder(const QString& folder) override;
  std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QFont> chooseFont(QWidget* parent, const QFont& current,
                                  FontSizeRange sizes) override;
  bool printerSetup(QWidget* parent) override;
  PrintResult print(const PrintRequest& request) override;

 private:
  CommonDialog* dialog();

  ControlLibraries& libraries_;
  std::function<void(const std::string&)> tell_;
  const ControlLibraryInfo* library_ = nullptr;
  CommonDialog* dialog_ = nullptr;
  bool failed_ = false;
  QString folder_;
};

}  // namespace pivdor
