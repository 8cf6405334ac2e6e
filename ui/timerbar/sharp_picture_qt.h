#pragma once
// Pictures drawn in code, at the resolution of the screen: on a screen of
// device pixel ratio 2 (QT_SCALE_FACTOR=2, Xft.dpi: 192) a picture of
// 20 x 13 is drawn into 40 x 26 device pixels, so that its lines stay sharp
// instead of being stretched. The drawing itself keeps to logical pixels.
#include <QGuiApplication>
#include <QPixmap>
#include <QSize>
#include <algorithm>
#include <cmath>

namespace pivdor {

// The whole-number scale the pictures are drawn at: the highest device pixel
// ratio of the screens, rounded up (a 1.5 screen gets pictures of 2, shown
// smaller, rather than of 1, shown larger).
inline qreal PictureScale() {
  const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  return std::max<qreal>(1.0, std::ceil(ratio));
}

// A transparent picture of `logical` size, to be painted in logical pixels.
inline QPixmap BlankPicture(QSize logical, qreal scale = PictureScale()) {
  QPixmap picture(logical * scale);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::transparent);
  return picture;
}

}  // namespace pivdor
