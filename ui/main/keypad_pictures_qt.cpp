#include "ui/main/keypad_pictures_qt.h"

#include <QPainter>
#include <QPainterPath>

namespace pivdor {
namespace {

// The 16-colour palette's colours these pictures use.
const QColor kBlack(0, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);

QPixmap Blank(int width, int height) {
  QPixmap p(width, height);
  p.fill(Qt::transparent);
  return p;
}

}  // namespace

QPixmap DialButtonPicture() {
  QPixmap p = Blank(20, 15);
  QPainter g(&p);
  // Handset: two ear cups joined by a bar.
  g.setPen(Qt::NoPen);
  g.setBrush(kBlack);
  g.drawRect(4, 1, 12, 2);
  g.drawRect(2, 1, 4, 4);
  g.drawRect(14, 1, 4, 4);
  // Cradle with its dial.
  g.setBrush(kDarkRed);
  g.drawRect(4, 6, 12, 2);
  QPainterPath body;
  body.moveTo(4, 8);
  body.lineTo(16, 8);
  body.lineTo(18, 14);
  body.lineTo(2, 14);
  body.closeSubpath();
  g.drawPath(body);
  g.setBrush(kWhite);
  g.drawEllipse(7, 8, 6, 5);
  g.setBrush(kBlack);
  g.drawRect(9, 10, 2, 1);
  return p;
}

QPixmap StandInPicture(int element) {
  const int width = element <= 1 ? 20 : 18;
  QPixmap p = Blank(width, 13);
  QPainter g(&p);
  g.setPen(kBlack);
  switch (element) {
    case 0:  // copy the highlighted text: a dark selection inside a line
      g.fillRect(1, 5, width - 2, 3, kWhite);
      g.fillRect(6, 4, 9, 5, kNavy);
      g.setPen(kWhite);
      g.drawLine(8, 6, 13, 6);
      break;
    case 1:  // select the whole line, then copy
      g.fillRect(1, 4, width - 2, 5, kNavy);
      g.setPen(kWhite);
      g.drawLine(3, 6, width - 4, 6);
      g.setPen(kRed);
      g.drawLine(0, 11, width - 1, 11);
      break;
    case 2:  // close
      g.setPen(QPen(kRed, 2));
      g.drawLine(5, 2, 13, 10);
      g.drawLine(13, 2, 5, 10);
      break;
    case 3:  // as is or long distance: the globe
      g.setBrush(kBlue);
      g.drawEllipse(3, 0, 12, 12);
      g.setPen(kGreen);
      g.drawLine(5, 4, 9, 4);
      g.drawLine(9, 8, 13, 8);
      g.setPen(kWhite);
      g.drawLine(9, 1, 9, 11);
      break;
    case 4:  // local exchange: a house
      g.setBrush(kDarkRed);
      g.drawPolygon(QPolygon({QPoint(2, 6), QPoint(9, 0), QPoint(16, 6)}));
      g.setBrush(kYellow);
      g.drawRect(4, 6, 10, 6);
      g.fillRect(8, 8, 2, 4, kGrey);
      break;
    case 5:  // calling card
      g.setBrush(kWhite);
      g.drawRoundedRect(1, 1, 16, 11, 2, 2);
      g.fillRect(2, 3, 15, 2, kBlack);
      g.fillRect(3, 8, 5, 2, kYellow);
      break;
    default:
      break;
  }
  return p;
}

}  // namespace pivdor
