/*
 * Turns a LogFont into a QFont, decoding its Windows-1252 face name and giving Courier New, then
 * Liberation Mono, as further candidates.
 */
#include "ui/logviewer/log_font_qt.h"

#include "core/windows1252_qt.h"
#include "ui/common/font_face_qt.h"

namespace pivdor {

QFont LogFontFace(const LogFont& font) {
  QFont face = FontFace({FromWindows1252(font.face), QStringLiteral("Courier New"),
                         QStringLiteral("Liberation Mono")});
  face.setPointSizeF(font.size);
  face.setBold(font.bold);
  face.setItalic(font.italic);
  face.setStyleHint(QFont::Monospace);
  return face;
}

}  // namespace pivdor
