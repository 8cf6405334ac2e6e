#pragma once
// The shared button pictures (CurModeImage): eleven small 16-colour images
// that the keypad window and the timer bar copy onto their buttons. Drawn
// here, once, in code; which picture a button shows is decided where it is
// shown.
#include <QPixmap>
#include <QSize>

#include "core/icon_pictures.h"

namespace pivdor {

class IconSet {
 public:
  // The one set of the program; built on first use (needs a QGuiApplication).
  static const IconSet& shared();

  // Element 0 to 10 (core/icon_pictures.h); a null pixmap for any other number.
  const QPixmap& picture(int element) const;

  // 20 x 13 for elements 0 and 1, 18 x 13 for the others.
  static QSize pictureSize(int element);

 private:
  IconSet();
  QPixmap pictures_[kIconCount];
  QPixmap none_;
};

}  // namespace pivdor
