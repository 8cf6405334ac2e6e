/*
 * Both directions pass through UTF-8, which QString and the codec in core/text_codec.h each read
 * and write.
 */
#include "core/windows1252_qt.h"

#include "core/text_codec.h"

namespace pivdor {

QString FromWindows1252(std::string_view bytes) {
  return QString::fromStdString(Utf8FromWindows1252(bytes));
}

std::string ToWindows1252(const QString& text, char replacement) {
  return Windows1252FromUtf8(text.toStdString(), replacement);
}

}  // namespace pivdor
