#pragma once
// Screen sizes in twips at each screen's logical dpi.
#include "core/screen.h"

class QScreen;

namespace pivdor {

class QtScreen : public Screen {
 public:
  ScreenTwips primary() const override;
  // Up to the right and bottom edges of the whole virtual desktop, so that
  // a window on a second screen is not pulled back.
  ScreenTwips desktop() const override;
  // The virtual desktop less the docks' strips (_NET_WORKAREA on X11).
  TwipRect workArea() const override;
};

// The logical dpi of `screen` (96 when there is none).
double LogicalDpiX(const QScreen* screen);
double LogicalDpiY(const QScreen* screen);

}  // namespace pivdor
