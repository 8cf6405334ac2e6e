#include <QApplication>
#include <QPainter>

#include "installer/app/message_dialog_window.h"

namespace pivdor::installer {

QPixmap MessageDialog::IconElement(int element) {
  QPixmap pixmap(37, 37);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Element 0 sits on white, element 1 on light grey: the second has a
  // darker rim so that it stands out from the grey.
  p.setPen(QPen(element == 1 ? QColor(0, 0, 128) : QColor(0, 0, 255), 2));
  p.setBrush(element == 1 ? QColor(255, 255, 255) : QColor(224, 232, 255));
  p.drawEllipse(QRectF(2, 2, 33, 33));
  // A dot over a bar forms the letter i. Both are 5 wide from x = 16, so their middle is 18.5,
  // half of the 37-pixel pixmap.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 160));
  p.drawEllipse(QRectF(16, 8, 5, 5));
  p.drawRect(QRectF(16, 15, 5, 14));
  return pixmap;
}

MessageDialog::MessageDialog(Backdrop backdrop, const std::function<void(QWidget*)>& center,
                             QWidget* parent)
    : InstallerDialog(backdrop, 5400, 2550, parent),
      icon_(new QLabel(this)),
      label_(new QLabel(this)),
      ok_(new QPushButton(QStringLiteral("&OK"), this)),
      element_(backdrop == Backdrop::LightGrey ? 1 : 0) {
  setObjectName(QStringLiteral("MessageDlg"));
  icon_->setObjectName(QStringLiteral("Image1"));
  icon_->setAccessibleName(QStringLiteral("Information"));
  icon_->setGeometry(PixelRectOfTwips(this, 240, 360, 555, 555));
  icon_->setPixmap(IconElement(element_));
  label_->setObjectName(QStringLiteral("Label"));
  // No name of its own: a screen reader reads a label by its name, which is
  // then the message itself.
  label_->setGeometry(PixelRectOfTwips(this, 960, 210, 4260, 1335));
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setAccessibleName(QStringLiteral("OK"));
  ok_->setGeometry(PixelRectOfTwips(this, 2010, 1815, 1575, 375));
  ok_->setDefault(true);
  ok_->setVisible(false);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  QApplication::beep();
  if (center) center(this);
}

void MessageDialog::showMessage(const QString& caption, const QString& text) {
  label_->setText(text);
  // The space warning passes an empty caption; the window then keeps the title it has.
  if (!caption.isEmpty()) setWindowTitle(caption);
  ok_->setVisible(true);
  ok_->setFocus();
  exec();
}

}  // namespace pivdor::installer
