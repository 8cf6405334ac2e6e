#include "ui/common/icon_set_view.h"

#include <QPainter>
#include <QPolygon>

#include "core/light_grey.h"
#include "ui/common/sharp_picture_qt.h"

namespace pivdor {
namespace {

// The 16 colours the pictures keep to.
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kGrey(128, 128, 128);
const QColor kSilver(kLightGrey);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

void Fill(QPainter& p, int x, int y, int w, int h, const QColor& c) { p.fillRect(x, y, w, h, c); }

void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& edge) {
  Fill(p, x, y, w, h, fill);
  p.setPen(edge);
  p.setBrush(Qt::NoBrush);
  p.drawRect(x, y, w - 1, h - 1);
}

// A page of text lines with one part highlighted (the selection).
void TextPage(QPainter& p, int highlightX, int highlightW) {
  Box(p, 0, 0, 13, 13, kWhite, kBlack);
  for (int y = 3; y <= 9; y += 3) Fill(p, 2, y, 9, 1, kGrey);
  Fill(p, highlightX, 5, highlightW, 3, kNavy);
  Fill(p, highlightX, 6, highlightW, 1, kWhite);
}

// The arrow of "copy into the dialer".
void CopyArrow(QPainter& p) {
  p.setPen(kGreen);
  p.drawLine(14, 6, 19, 6);
  p.drawLine(16, 3, 19, 6);
  p.drawLine(16, 9, 19, 6);
}

void DrawCopySelection(QPainter& p) {
  TextPage(p, 4, 5);  // a word in the middle of the line
  CopyArrow(p);
}

void DrawCopyLine(QPainter& p) {
  TextPage(p, 1, 11);  // the whole line
  CopyArrow(p);
}

void DrawClose(QPainter& p) {
  p.setPen(QPen(kMaroon, 2));
  p.drawLine(5, 2, 13, 10);
  p.drawLine(13, 2, 5, 10);
}

// A handset lying on its cradle.
void Handset(QPainter& p) {
  p.setPen(kBlack);
  Fill(p, 2, 3, 10, 2, kBlack);          // grip
  Fill(p, 1, 4, 3, 4, kBlack);           // ear piece
  Fill(p, 10, 4, 3, 4, kBlack);          // mouth piece
  Box(p, 2, 8, 10, 5, kSilver, kBlack);  // cradle
}

void DrawCallAsIs(QPainter& p) {
  Handset(p);
  // A long arrow away from home: the number goes out as it is.
  p.setPen(kBlue);
  p.drawLine(12, 1, 17, 1);
  p.drawLine(15, 0, 17, 1);
  p.drawLine(15, 2, 17, 1);
}

void DrawCallLocal(QPainter& p) {
  // A house: calls in the own exchange.
  p.setPen(kMaroon);
  p.setBrush(kRed);
  p.drawPolygon(QPolygon({QPoint(9, 0), QPoint(2, 6), QPoint(16, 6)}));
  Box(p, 4, 6, 11, 7, kYellow, kBlack);
  Fill(p, 8, 9, 3, 4, kMaroon);  // door
  Fill(p, 5, 8, 2, 2, kTeal);    // window
}

void DrawCallCard(QPainter& p) {
  Box(p, 0, 1, 18, 11, kTeal, kBlack);
  Fill(p, 1, 3, 16, 2, kBlack);                                  // magnetic stripe
  Fill(p, 2, 7, 4, 3, kYellow);                                  // chip
  for (int x = 8; x <= 15; x += 2) Fill(p, x, 8, 1, 1, kWhite);  // digits
}

void DrawLog(QPainter& p) {
  // A bound log book with lines and a pen.
  Box(p, 1, 0, 12, 13, kWhite, kBlack);
  Fill(p, 1, 0, 2, 13, kNavy);
  for (int y = 3; y <= 10; y += 2) Fill(p, 4, y, 7, 1, kGrey);
  p.setPen(QPen(kRed, 2));
  p.drawLine(16, 1, 11, 10);
}

void Clock(QPainter& p, const QColor& face, const QColor& hands) {
  p.setPen(kBlack);
  p.setBrush(face);
  p.drawEllipse(3, 0, 12, 12);
  p.setPen(hands);
  p.drawLine(9, 6, 9, 2);
  p.drawLine(9, 6, 12, 6);
}

void DrawTiming(QPainter& p) {
  Clock(p, kYellow, kRed);
  Fill(p, 0, 5, 2, 2, kGreen);  // running
  Fill(p, 16, 5, 2, 2, kGreen);
}

void DrawIdle(QPainter& p) { Clock(p, kSilver, kBlack); }

// A clipboard with its clip and a page of text lines, one part highlighted
// (what is pasted), and the arrow out of it.
void Clipboard(QPainter& p, int highlightX, int highlightW) {
  Box(p, 2, 1, 12, 12, kMaroon, kBlack);
  Fill(p, 4, 3, 8, 9, kWhite);
  Fill(p, 6, 0, 4, 3, kSilver);
  Fill(p, 5, 5, 6, 1, kGrey);
  Fill(p, highlightX, 7, highlightW, 2, kNavy);
  Fill(p, 5, 10, 6, 1, kGrey);
  Fill(p, 15, 7, 3, 1, kGreen);
}

void DrawPasteLine(QPainter& p) { Clipboard(p, 5, 6); }  // the whole line

void DrawPasteSelection(QPainter& p) { Clipboard(p, 7, 3); }  // part of the line

using Drawer = void (*)(QPainter&);
constexpr Drawer kDrawers[kIconCount] = {
    DrawCopySelection, DrawCopyLine, DrawClose, DrawCallAsIs,  DrawCallLocal,      DrawCallCard,
    DrawLog,           DrawTiming,   DrawIdle,  DrawPasteLine, DrawPasteSelection,
};

}  // namespace

QSize IconSet::pictureSize(int element) { return element <= 1 ? QSize(20, 13) : QSize(18, 13); }

IconSet::IconSet() {
  for (int i = 0; i < kIconCount; ++i) {
    QPixmap pixmap = BlankPicture(pictureSize(i));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    kDrawers[i](painter);
    painter.end();
    pictures_[i] = pixmap;
  }
}

const IconSet& IconSet::shared() {
  static const IconSet set;
  return set;
}

const QPixmap& IconSet::picture(int element) const {
  return element >= 0 && element < kIconCount ? pictures_[element] : none_;
}

}  // namespace pivdor
