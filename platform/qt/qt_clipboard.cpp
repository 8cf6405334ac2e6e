#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/text_codec.h"

namespace pivdor {

std::string QtClipboard::text() const {
  const QClipboard* board = QGuiApplication::clipboard();
  if (board == nullptr) return {};
  return Windows1252FromUtf8(board->text(QClipboard::Clipboard).toStdString());
}

void QtClipboard::clear() {
  if (QClipboard* board = QGuiApplication::clipboard()) board->clear(QClipboard::Clipboard);
}

}  // namespace pivdor
