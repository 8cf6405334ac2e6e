/*
 * Picks the image reader by a file's first bytes, whatever its name.
 */
#include "ui/common/picture_file_qt.h"

#include <QFile>
#include <QImageReader>

namespace pivdor {

QImage ReadPictureFile(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return {};
  // Peeking leaves the read position at the start, so the reader still gets the signature it needs
  // to decode.
  const QByteArray start = in.peek(8);
  const char* format = start.startsWith("\x89PNG\r\n\x1a\n") ? "png"
                       : start.startsWith("BM")              ? "bmp"
                                                             : nullptr;
  QImageReader reader(&in, format);
  reader.setAutoDetectImageFormat(format == nullptr);
  return reader.read();
}

}  // namespace pivdor
