#pragma once
// MessageDlg: the installer's modal message, with its icon, its text and
// "&OK". It beeps and centres itself when created.
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "installer/app/dialog_look_window.h"

namespace pivdor::installer {

class MessageDialog : public InstallerDialog {
  Q_OBJECT
 public:
  // `center` places the dialog on the screen; element 1 of the icon is shown
  // over light grey, element 0 otherwise.
  MessageDialog(Backdrop backdrop, const std::function<void(QWidget*)>& center,
                QWidget* parent = nullptr);

  QLabel* icon() const { return icon_; }
  QLabel* label() const { return label_; }
  QPushButton* okButton() const { return ok_; }
  int iconElement() const { return element_; }

  // Sets the text (and the caption unless empty) and shows the dialog modally.
  void showMessage(const QString& caption, const QString& text);

  static QPixmap IconElement(int element);

 private:
  QLabel* icon_;
  QLabel* label_;
  QPushButton* ok_;
  int element_;
};

}  // namespace pivdor::installer
