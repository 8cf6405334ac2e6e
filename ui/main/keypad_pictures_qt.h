#pragma once
// The dial button's picture, and stand-ins for the shared button pictures
// for a program (or a test) that is not given the settings panel's set.
#include <QPixmap>
#include <functional>

namespace pivdor {

// A picture of the shared set by its element number.
using ButtonPictures = std::function<QPixmap(int element)>;

// 20 x 15 pixels: a telephone handset over its cradle.
QPixmap DialButtonPicture();

// Simple drawings for elements 0 to 5, the ones this window shows.
QPixmap StandInPicture(int element);

}  // namespace pivdor
