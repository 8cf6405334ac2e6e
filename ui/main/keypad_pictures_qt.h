#pragma once
// The dial button's picture, the one this window draws itself; the others
// come from the shared set.
#include <QPixmap>
#include <functional>

namespace pivdor {

// A picture of the shared set by its element number.
using ButtonPictures = std::function<QPixmap(int element)>;

// 20 x 15 pixels: a telephone handset over its cradle.
QPixmap DialButtonPicture();

}  // namespace pivdor
