#include "ui/common/font_face_qt.h"

#include <QFontDatabase>

namespace pivdor {

QFont FontFace(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  QFont font;
  for (const QString& family : families) {
    if (installed.contains(family, Qt::CaseInsensitive)) {
      font.setFamilies({family});
      return font;
    }
  }
  font.setFamilies(families);
  return font;
}

}  // namespace pivdor
