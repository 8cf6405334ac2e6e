/*
 * Reads and clears the ordinary clipboard, not the X11 primary selection; with no clipboard
 * object, text() is empty and clear() does nothing.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/windows1252_qt.h"

namespace pivdor {

std::string QtClipboard::text() const {
  const QClipboard* board = QGuiApplication::clipboard();
  if (board == nullptr) return {};
  return ToWindows1252(board->text(QClipboard::Clipboard));
}

void QtClipboard::clear() {
  if (QClipboard* board = QGuiApplication::clipboard()) board->clear(QClipboard::Clipboard);
}

}  // namespace pivdor
