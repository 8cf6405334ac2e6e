#pragma once
// The shared button pictures (CurModeImage): eleven small 16-colour images
// that the keypad window and the timer bar copy onto their buttons. Drawn
// here, once, in code; which picture a button shows is decided where it is
// shown.
#include <QPixmap>
#include <QSize>

namespace pivdor {

enum class IconRole {
  CopySelection = 0,   // capture: copy the highlighted text
  CopyLine = 1,        // capture: highlight the whole line, then copy
  Close = 2,           // keypad open / timer bar close
  CallAsIs = 3,        // call mode: as is or long distance
  CallLocal = 4,       // call mode: local exchange options
  CallCard = 5,        // call mode: calling card
  Log = 6,             // timer bar: log the call
  Timing = 7,          // timer bar T: the call is being timed
  Idle = 8,            // timer bar T: not timing
  PasteLine = 9,       // timer bar P: paste the caret's line
  PasteSelection = 10  // timer bar P: paste the selection
};

inline constexpr int kIconCount = 11;

class IconSet {
 public:
  // The one set of the program; built on first use (needs a QGuiApplication).
  static const IconSet& shared();

  // Element 0 to 10; a null pixmap for any other number.
  const QPixmap& picture(int element) const;
  const QPixmap& picture(IconRole role) const { return picture(static_cast<int>(role)); }

  // 20 x 13 for elements 0 and 1, 18 x 13 for the others.
  static QSize pictureSize(int element);

 private:
  IconSet();
  QPixmap pictures_[kIconCount];
  QPixmap none_;
};

}  // namespace pivdor
