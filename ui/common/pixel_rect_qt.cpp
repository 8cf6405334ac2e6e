/*
 * Takes sizes as differences of converted edges: at 96 dpi, left 150 and width 1500 give 110 - 10
 * = 100.
 */
#include "ui/common/pixel_rect_qt.h"

#include "core/twips.h"

namespace pivdor {

QRect PixelRect(const TwipRect& twips, double dpi) {
  const int left = TwipsToPixels(twips.left, dpi);
  const int top = TwipsToPixels(twips.top, dpi);
  return QRect(left, top, TwipsToPixels(twips.left + twips.width, dpi) - left,
               TwipsToPixels(twips.top + twips.height, dpi) - top);
}

}  // namespace pivdor
