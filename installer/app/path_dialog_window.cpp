/*
 * Asks for one path and keeps the answer until the caller reads it. The constructor lays out the
 * controls, setTexts fills them for a particular prompt, and onContinue either stores the checked
 * path and closes the dialog or reports the refusal and leaves it open. The check may rewrite the
 * path, so the answer can differ from what was typed.
 */
#include "installer/app/path_dialog_window.h"
#include "core/windows1252_qt.h"

namespace pivdor::installer {

PathDialog::PathDialog(Backdrop backdrop, PathCheck check,
                       std::function<void(const QString&)> tellInvalid, QWidget* parent)
    : InstallerDialog(backdrop, 5580, 2505, parent),
      check_(std::move(check)),
      tellInvalid_(std::move(tellInvalid)),
      prompt_(new QLabel(this)),
      caption_(new QLabel(this)),
      field_(new QLineEdit(this)),
      continue_(new QPushButton(QStringLiteral("&Continue"), this)),
      exit_(new QPushButton(QStringLiteral("&Exit Setup"), this)) {
  setObjectName(QStringLiteral("PathDlg"));
  prompt_->setObjectName(QStringLiteral("Label1"));
  prompt_->setGeometry(PixelRectOfTwips(this, 270, 45, 5040, 1095));
  prompt_->setWordWrap(true);
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  caption_->setObjectName(QStringLiteral("Label2"));
  caption_->setGeometry(PixelRectOfTwips(this, 270, 1155, 5040, 285));
  field_->setObjectName(QStringLiteral("Text1"));
  field_->setGeometry(PixelRectOfTwips(this, 270, 1440, 5040, 285));
  caption_->setBuddy(field_);
  continue_->setObjectName(QStringLiteral("Command1"));
  continue_->setAccessibleName(QStringLiteral("Continue"));
  continue_->setGeometry(PixelRectOfTwips(this, 885, 1830, 1575, 375));
  continue_->setDefault(true);
  exit_->setObjectName(QStringLiteral("Command2"));
  exit_->setAccessibleName(QStringLiteral("Exit Setup"));
  exit_->setGeometry(PixelRectOfTwips(this, 3045, 1830, 1575, 375));
  setTabOrder(field_, continue_);
  setTabOrder(continue_, exit_);
  connect(continue_, &QPushButton::clicked, this, &PathDialog::onContinue);
  // This button accepts the dialog just as Continue does, so the dialog's result code does not
  // tell the two apart. The empty answer does.
  connect(exit_, &QPushButton::clicked, this, [this] {
    answer_.reset();
    accept();
  });
}

void PathDialog::setTexts(const QString& title, const QString& prompt, const QString& caption,
                          const QString& defaultPath) {
  setWindowTitle(title);
  prompt_->setText(prompt);
  caption_->setText(caption);
  // A screen reader gets the caption without its colon: "Install To:" becomes "Install To".
  field_->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
  field_->setText(defaultPath);
  field_->selectAll();
  field_->setFocus();
}

void PathDialog::onContinue() {
  // The check works on Windows-1252 bytes, so the text is converted on the way in and the
  // rewritten path is converted back for the answer.
  const std::string typed = ToWindows1252(field_->text());
  if (const auto path = CheckTypedPath(typed, check_)) {
    answer_ = FromWindows1252(*path);
    accept();
    return;
  }
  if (tellInvalid_) tellInvalid_(QString::fromLatin1(kNotAValidPath));
  field_->setFocus();
  // With the refused text selected, typing replaces it at once.
  field_->selectAll();
}

}  // namespace pivdor::installer
