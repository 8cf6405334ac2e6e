#include "ui/main/keypad_key_view.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>

namespace pivdor {

KeypadKeyView::KeypadKeyView(int digit, const QString& caption, QWidget* parent)
    : QWidget(parent), digit_(digit), caption_(caption) {
  setFocusPolicy(Qt::NoFocus);
  setObjectName(QStringLiteral("padNum%1").arg(digit));
}

void KeypadKeyView::setPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  update();
}

void KeypadKeyView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QBrush face = palette().button();
  // Two-pixel bevel: light top-left when raised, dark when pressed in.
  qDrawShadePanel(&p, rect(), palette(), pressed_, 2, &face);
  QRect text = rect().adjusted(2, 2, -2, -2);
  if (pressed_) text.translate(1, 1);
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void KeypadKeyView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (down_) down_(digit_);
}

void KeypadKeyView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (up_) up_(digit_);
}

}  // namespace pivdor
