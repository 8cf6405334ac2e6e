/*
 * Looks up the first installed family of a list and builds the program's two named faces on that
 * lookup.
 */
#include "ui/common/font_face_qt.h"

#include <QFontDatabase>

namespace pivdor {

QFont FontFace(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  QFont font;
  for (const QString& family : families) {
    // Case is ignored in the match, but the font keeps the caller's spelling.
    if (installed.contains(family, Qt::CaseInsensitive)) {
      font.setFamilies({family});
      return font;
    }
  }
  font.setFamilies(families);
  return font;
}

QFont ArialFace() { return FontFace({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}); }

QFont DesignedFace() {
  QFont face = FontFace({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                         QStringLiteral("Liberation Sans")});
  // FontFace settles the family only, so size and weight are set here.
  face.setPointSizeF(8.25);
  face.setBold(true);
  return face;
}

}  // namespace pivdor
