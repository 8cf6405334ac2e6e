/*
 * Keeps the program's top-level widgets in the order they were last active, fed by Qt's focus
 * signal, for window() to search from the back.
 */
#include "platform/qt/last_active_window.h"

#include <QApplication>
#include <QWindow>
#include <algorithm>

namespace pivdor {

LastActiveWindow::LastActiveWindow() : context_(std::make_unique<QObject>()) {
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, context_.get(),
                   [this](QWindow* window) { activated(window); });
  // A window focused before the connection was made sends no signal.
  activated(QGuiApplication::focusWindow());
}

LastActiveWindow::~LastActiveWindow() = default;

void LastActiveWindow::activated(QWindow* window) {
  if (window == nullptr) return;
  QWidget* widget = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() == window) widget = top;
  }
  // Tool windows, tooltips and splash screens contain the bits of Qt::Popup too, so they are
  // passed over like menus.
  if (widget == nullptr || (widget->windowType() & Qt::Popup) == Qt::Popup) return;
  // Removing the old entry first keeps each widget listed once; deleted ones go as well.
  std::erase_if(order_, [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
  order_.emplace_back(widget);
}

QWidget* LastActiveWindow::window() const {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    QWidget* w = it->data();
    if (w != nullptr && w->isVisible() && !w->isMinimized()) return w;
  }
  return nullptr;
}

}  // namespace pivdor
