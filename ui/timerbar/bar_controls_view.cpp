/*
 * Draws the timer bar's buttons and flash indicator, and the arrow picture for docking. The
 * setters store a new value and ask for a repaint only when it differs from the old one, and the
 * paint events draw from the stored values alone. A button's caption and purpose also feed its
 * accessible name, which is rebuilt whenever either is set.
 */
#include "ui/timerbar/bar_controls_view.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include "ui/common/font_fitting_qt.h"
#include "ui/common/sharp_picture_qt.h"

namespace pivdor {

BarButton::BarButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::StrongFocus); }

void BarButton::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  updateAccessibleName();
  update();
}

void BarButton::setPurpose(const QString& purpose, Spoken spoken) {
  purpose_ = purpose;
  spoken_ = spoken;
  updateAccessibleName();
}

// Works on a copy of the caption, since remove changes the string in place and the "&" is still
// needed for drawing. An empty caption gives the purpose alone, so no colon is left hanging.
void BarButton::updateAccessibleName() {
  const QString shown = QString(caption_).remove(QLatin1Char('&')).trimmed();
  if (purpose_.isEmpty()) {
    setAccessibleName(shown);
  } else if (spoken_ == Spoken::PurposeOnly || shown.isEmpty()) {
    setAccessibleName(purpose_);
  } else {
    setAccessibleName(purpose_ + QStringLiteral(": ") + shown);
  }
}

void BarButton::setPicture(const QPixmap& picture) {
  // The bar refreshes every control at each change of the call: one that
  // shows what it showed is not repainted.
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  update();
}

QSize BarButton::sizeHint() const { return {27, 20}; }

// Paints from back to front: bevel, picture, caption, focus frame. The rectangle "inside" is what
// is left to draw in; the picture takes its share from the left before the caption is centred in
// the rest.
void BarButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

  QRect inside = rect().adjusted(2, 2, -2, -2);
  // Shifting the contents by one pixel makes the button look pressed in.
  if (isDown()) inside.translate(1, 1);
  if (!picture_.isNull()) {
    // Natural size where it fits beside the caption, smaller where not.
    const int captionWidth =
        caption_.isEmpty()
            ? 0
            : fontMetrics().horizontalAdvance(QString(caption_).remove(QLatin1Char('&'))) + 1;
    QSize size = picture_.deviceIndependentSize().toSize();
    // At least one pixel wide, so that a caption wider than the button never leaves a zero or
    // negative width to scale to. A 13 x 15 picture with 8 x 16 of room becomes 8 x 9.
    const QSize room(std::max(inside.width() - captionWidth, 1), inside.height());
    if (size.width() > room.width() || size.height() > room.height()) {
      size.scale(room, Qt::KeepAspectRatio);
    }
    // Alone the picture is centred; with a caption it leads and the caption follows.
    const int left =
        caption_.isEmpty() ? inside.left() + (inside.width() - size.width()) / 2 : inside.left();
    const QRect target(QPoint(left, inside.top() + (inside.height() - size.height()) / 2), size);
    painter.drawPixmap(target, picture_);
    // The caption's space now starts just right of the picture, which also narrows the width the
    // font is fitted to.
    inside.setLeft(target.right() + 1);
  }
  if (!caption_.isEmpty()) {
    // Fitting measures the caption at each smaller size: found once for
    // each caption and room, not at every repaint.
    if (fitted_.caption != caption_ || fitted_.width != inside.width() || fitted_.base != font()) {
      fitted_ = {caption_, inside.width(), font(),
                 FontFitting(font(), QString(caption_).remove(QLatin1Char('&')), inside.width())};
    }
    // The fitted font was measured without the "&", because the mnemonic flag below draws it as an
    // underline and not as a character.
    painter.setFont(fitted_.font);
    style()->drawItemText(&painter, inside, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), caption_, QPalette::ButtonText);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

LedView::LedView(QWidget* parent) : QWidget(parent), colour_(255, 255, 0) {
  setAccessibleName(QStringLiteral("Flash reminder"));
}

void LedView::setColour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void LedView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colour_);
  painter.setPen(Qt::black);
  // Qt's drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so it is
  // reduced by one to keep the right and bottom edges visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QPixmap DockArrowPicture() {
  QPixmap picture = BlankPicture(QSize(13, 15));
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // The upper arrow fills down to y = 6 and the lower starts at y = 8, which leaves a gap between
  // them.
  painter.drawPolygon(QPolygon({QPoint(6, 0), QPoint(12, 6), QPoint(0, 6)}));
  painter.drawPolygon(QPolygon({QPoint(0, 8), QPoint(12, 8), QPoint(6, 14)}));
  return picture;
}

}  // namespace pivdor
