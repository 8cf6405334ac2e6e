/*
 * Draws the progress bar and lays out the dialog that holds it below two labels. GaugeView::show
 * has the gauge compute a picture and stores it; paintEvent draws from that stored copy, so a
 * later repaint shows the last state again. New file names and new progress are both painted at
 * once.
 */
#include <QPainter>

#include "installer/app/status_dialog_window.h"

namespace pivdor::installer {

GaugeView::GaugeView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture2"));
  setAccessibleName(QStringLiteral("Progress"));
}

void GaugeView::show(const Gauge& gauge, bool logoLoaded) {
  const QString text = QString::number(gauge.percent()) + QLatin1Char('%');
  // Measured with the widget's own font, which the painter also uses, so the computed text
  // position fits what is drawn.
  const QFontMetrics metrics(font());
  picture_ =
      gauge.paint(width(), height(), metrics.horizontalAdvance(text), metrics.height(), logoLoaded);
  setAccessibleDescription(QString::fromStdString(picture_.text));
  // repaint() draws before it returns, whereas update() would wait for the event loop, which a
  // running copy may hold up.
  repaint();
}

void GaugeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const Rgb& c = picture_.fill;
  p.fillRect(QRect(0, 0, picture_.fillWidth, height()), QColor(c.red, c.green, c.blue));
  p.setPen(Qt::black);
  // A one-pixel outline reaches one pixel past the rectangle's size, so without the reduction the
  // right and bottom edges would be cut off.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (picture_.text.empty()) return;
  p.drawText(QRect(picture_.textX, picture_.textY, width(), height()), Qt::AlignLeft | Qt::AlignTop,
             QString::fromStdString(picture_.text));
}

StatusDialog::StatusDialog(Backdrop backdrop, QWidget* parent)
    : InstallerDialog(backdrop, 5535, 2400, parent),
      source_(new QLabel(this)),
      destination_(new QLabel(this)),
      gauge_(new GaugeView(this)) {
  setObjectName(QStringLiteral("StatusDlg"));
  setModal(false);
  source_->setObjectName(QStringLiteral("Label1"));
  source_->setGeometry(PixelRectOfTwips(this, 225, 105, 5085, 660));
  destination_->setObjectName(QStringLiteral("Label2"));
  destination_->setGeometry(PixelRectOfTwips(this, 225, 840, 5085, 660));
  // The labels are read by their texts, which name the file being copied.
  for (QLabel* label : {source_, destination_}) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  gauge_->setGeometry(PixelRectOfTwips(this, 465, 1785, 4575, 255));
}

void StatusDialog::showFiles(const QString& source, const QString& destination) {
  source_->setText(source);
  destination_->setText(destination);
  source_->repaint();
  destination_->repaint();
}

}  // namespace pivdor::installer
