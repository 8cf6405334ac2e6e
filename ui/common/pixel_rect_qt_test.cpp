#include "ui/common/pixel_rect_qt.h"

#include <gtest/gtest.h>

#include "core/twips.h"

namespace pivdor {
namespace {

TEST(PixelRect, NeighboursThatMeetInTwipsMeetInPixelsAtEveryDpi) {
  // Widths that are not whole pixels at these dpis: converting a width alone
  // would round each the same way and open or overlap a pixel between them.
  const int widths[] = {10, 25, 7, 10, 10, 22};
  for (const double dpi : {72.0, 96.0, 120.0, 144.0, 192.0}) {
    SCOPED_TRACE(dpi);
    int left = 0;
    int previousRight = 0;  // where the row starts, for the first
    for (const int width : widths) {
      const QRect r = PixelRect(TwipRect{left, left / 2, width, width}, dpi);
      EXPECT_EQ(r.left(), previousRight);
      previousRight = r.left() + r.width();
      left += width;
    }
    EXPECT_EQ(previousRight, TwipsToPixels(left, dpi));
  }
}

TEST(PixelRect, ConvertsAtTheGivenDpi) {
  EXPECT_EQ(PixelRect(TwipRect{150, 300, 1500, 45}, 96.0), QRect(10, 20, 100, 3));
  EXPECT_EQ(PixelRect(TwipRect{150, 300, 1500, 45}, 192.0), QRect(20, 40, 200, 6));
}

}  // namespace
}  // namespace pivdor
