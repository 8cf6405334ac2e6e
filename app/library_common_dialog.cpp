/*
 * Forwards file, font and print requests to a CommonDialog that a control library creates on
 * demand. Every request goes through dialog(), which makes the object once and then returns the
 * same pointer. A null from it means failure, which each request turns into its own empty result.
 */
#include "app/library_common_dialog.h"

#include <utility>

namespace pivdor {

LibraryCommonDialog::LibraryCommonDialog(ControlLibraries& libraries,
                                         std::function<void(const std::string& message)> tell)
    : libraries_(libraries), tell_(std::move(tell)) {}

LibraryCommonDialog::~LibraryCommonDialog() {
  // library_ is set before dialog_, so a non-null dialog_ goes back to the library that made it.
  if (dialog_ != nullptr) library_->destroyCommonDialog(dialog_);
}

CommonDialog* LibraryCommonDialog::dialog() {
  if (dialog_ != nullptr || failed_) return dialog_;
  const ControlLibraryInfo* library = libraries_.use(ControlKind::Dialog);
  // Both functions are required up front, so no dialog is made that the destructor could not free.
  if (library != nullptr && library->createCommonDialog != nullptr &&
      library->destroyCommonDialog != nullptr) {
    library_ = library;
    dialog_ = library->createCommonDialog();
  }
  if (dialog_ == nullptr) {
    // Set before tell_ runs, so a request made from inside that call gets null instead of a second
    // attempt.
    failed_ = true;
    if (tell_) tell_(libraries_.error());
    return nullptr;
  }
  if (!folder_.isEmpty()) dialog_->setFolder(folder_);
  return dialog_;
}

void LibraryCommonDialog::setFolder(const QString& folder) {
  // Stored in either case, but read only when dialog() creates the object.
  folder_ = folder;
  if (dialog_ != nullptr) dialog_->setFolder(folder);
}

std::optional<QString> LibraryCommonDialog::openFile(QWidget* parent,
                                                     const FileDialogRequest& request) {
  CommonDialog* d = dialog();
  return d != nullptr ? d->openFile(parent, request) : std::nullopt;
}

std::optional<QString> LibraryCommonDialog::saveFile(QWidget* parent,
                                                     const FileDialogRequest& request) {
  CommonDialog* d = dialog();
  return d != nullptr ? d->saveFile(parent, request) : std::nullopt;
}

std::optional<QFont> LibraryCommonDialog::chooseFont(QWidget* parent, const QFont& current,
                                                     FontSizeRange sizes) {
  CommonDialog* d = dialog();
  return d != nullptr ? d->chooseFont(parent, current, sizes) : std::nullopt;
}

bool LibraryCommonDialog::printerSetup(QWidget* parent) {
  CommonDialog* d = dialog();
  return d != nullptr && d->printerSetup(parent);
}

PrintResult LibraryCommonDialog::print(const PrintRequest& request) {
  CommonDialog* d = dialog();
  return d != nullptr ? d->print(request) : PrintResult{};
}

}  // namespace pivdor
