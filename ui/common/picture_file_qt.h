#pragma once
// Pictures read from files by their content. A PNG or BMP file goes
// straight to the toolkit's own reader of that format: left to recognise a
// file itself, the toolkit first loads every image plugin installed and
// asks each whether it can read it, which cost the start-up more than
// decoding its pictures. Any other format is recognised the usual way.
#include <QImage>
#include <QString>

namespace pivdor {

// Null when the file cannot be read or holds no picture.
QImage ReadPictureFile(const QString& file);

}  // namespace pivdor
