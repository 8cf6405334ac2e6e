/*
 * Shows either a dark blue window with a large shadowed title or a light grey one with the setup
 * picture. The constructor prepares the blue state with the picture label hidden, and a picture
 * handed to setUp switches the palette to grey and shows the label. Both setUp and paintEvent
 * decide by pictureLoaded, so the label and the painted title do not appear together.
 */
#include <QPainter>

#include "core/light_grey.h"
#include "installer/app/dialog_look_window.h"
#include "installer/app/installer_main_window.h"

namespace pivdor::installer {

InstallerMainWindow::InstallerMainWindow(QWidget* parent)
    : QWidget(parent), logo_(new QLabel(this)) {
  setObjectName(QStringLiteral("Installer"));
  setAccessibleName(QStringLiteral("Setup"));
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0, 0, 127));  // dark blue, as created
  setPalette(p);
  setAutoFillBackground(true);
  logo_->setObjectName(QStringLiteral("SetupLogo"));
  logo_->setAccessibleName(QStringLiteral("Setup picture"));
  logo_->setGeometry(PixelRectOfTwips(this, 135, 105, 570, 600));
  logo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  logo_->hide();
}

void InstallerMainWindow::setUp(const QString& title, const QPixmap& setupPicture,
                                Background background) {
  title_ = title;
  picture_ = setupPicture;
  background_ = std::move(background);
  setWindowTitle(title);
  if (pictureLoaded()) {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(kLightGrey));
    setPalette(p);
    logo_->setPixmap(picture_);
    logo_->show();
  }
  update();
}

void InstallerMainWindow::paintEvent(QPaintEvent*) {
  // Until setUp has given a title, the palette's blue is all that shows.
  if (pictureLoaded() || title_.isEmpty()) return;
  QPainter p(this);
  // The callback covers the whole window, so it has to run before the text is drawn.
  if (background_) background_(p, size());
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(40);
  font.setBold(true);
  font.setItalic(true);
  p.setFont(font);
  const QString text = title_ + QStringLiteral(" Setup");
  // The shadow first, then the title over it 4 pixels right and down.
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignTop, text);
  p.setPen(QColor(255, 255, 255));
  p.drawText(QRect(4, 4, width(), height()), Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace pivdor::installer
