#include "ui/main/keypad_pictures_qt.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/timerbar/sharp_picture_qt.h"

namespace pivdor {
namespace {

// The 16-colour palette's colours these pictures use.
const QColor kBlack(0, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kWhite(255, 255, 255);

}  // namespace

QPixmap DialButtonPicture() {
  QPixmap p = BlankPicture(QSize(20, 15));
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

}  // namespace pivdor
