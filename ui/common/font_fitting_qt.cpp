/*
 * Steps a font's point size down until the text's advance fits the width or another step would
 * pass the floor.
 */
#include "ui/common/font_fitting_qt.h"

#include <QFontMetrics>

namespace pivdor {

QFont FontFitting(const QFont& font, const QString& text, int width, FontShrink shrink) {
  QFont fitted = font;
  if (fitted.pointSizeF() <= 0) return fitted;
  // With the defaults, 5.2 pt stays as it is, since 4.95 is below 5.0, even if the text is still
  // too wide.
  while (QFontMetrics(fitted).horizontalAdvance(text) > width &&
         fitted.pointSizeF() - shrink.step >= shrink.smallest) {
    fitted.setPointSizeF(fitted.pointSizeF() - shrink.step);
  }
  return fitted;
}

}  // namespace pivdor
