/*
 * Centres a window on its screen, and asks the window manager through Motif hints for a window
 * with a border and title that can only be moved.
 */
#include "installer/app/window_routines_qt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/x11/motif_hints.h"

namespace pivdor::installer {

Placement CentredPlacement(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 2};
}

void CenterWindow(QWidget& window) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->geometry();
    // The frame's size is used because move() places the frame's corner, not the client area's.
    const QSize size = window.frameGeometry().size();
    const Placement at = CentredPlacement(area.width(), area.height(), size.width(), size.height());
    // The placement is relative to the screen, so the screen's own origin is added: on one
    // starting at x = 1920, left 150 becomes 2070.
    window.move(area.left() + at.left, area.top() + at.top);
  }
  QGuiApplication::restoreOverrideCursor();
}

bool RemoveSystemMenu(QWidget& window) {
  MotifHints hints;
  hints.flags = MotifHints::kFunctions | MotifHints::kDecorations;
  hints.functions = MotifHints::kFuncMove;
  hints.decorations = MotifHints::kDecorBorder | MotifHints::kDecorTitle;
  return WriteMotifHints(window, hints);
}

}  // namespace pivdor::installer
