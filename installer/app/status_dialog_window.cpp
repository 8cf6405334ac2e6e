#include <QPainter>

#include "installer/app/status_dialog_window.h"

namespace pivdor::installer {

GaugeView::GaugeView(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) {
  setObjectName(QStringLiteral("Picture2"));
  setAccessibleName(QStringLiteral("Progress"));
}

void GaugeView::setPercent(int percent) {
  percent_ = percent;
  setAccessibleDescription(QString::number(percent) + QLatin1Char('%'));
  repaint();
}

void GaugeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.fillRect(QRect(0, 0, percent_ * width() / 100, height()), fill_);
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.drawText(rect(), Qt::AlignCenter, QString::number(percent_) + QLatin1Char('%'));
}

StatusDialog::StatusDialog(Backdrop backdrop, QWidget* parent)
    : InstallerDialog(backdrop, 5535, 2400, parent),
      source_(new QLabel(this)),
      destination_(new QLabel(this)),
      gauge_(new GaugeView(
          backdrop == Backdrop::LightGrey ? QColor(192, 192, 192) : QColor(128, 0, 0), this)) {
  setObjectName(QStringLiteral("StatusDlg"));
  setModal(false);
  source_->setObjectName(QStringLiteral("Label1"));
  source_->setAccessibleName(QStringLiteral("Source file"));
  source_->setGeometry(TwipRect(this, 225, 105, 5085, 660));
  destination_->setObjectName(QStringLiteral("Label2"));
  destination_->setAccessibleName(QStringLiteral("Destination file"));
  destination_->setGeometry(TwipRect(this, 225, 840, 5085, 660));
  for (QLabel* label : {source_, destination_}) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  gauge_->setGeometry(TwipRect(this, 465, 1785, 4575, 255));
}

void StatusDialog::showFiles(const QString& source, const QString& destination) {
  source_->setText(source);
  destination_->setText(destination);
  source_->repaint();
  destination_->repaint();
}

}  // namespace pivdor::installer
