#include "ui/common/modal_above_qt.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <vector>

namespace pivdor {
namespace {

bool IsModal(const QWidget& w) {
  return w.isWindow() && w.windowModality() != Qt::NonModal && w.isVisible();
}

// Popups, tooltips and the like come and go inside the modal window itself.
bool IsFramedWindow(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return w.isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
         type != Qt::Desktop;
}

bool BelongsTo(const QWindow* window, const QWindow* modal) {
  for (; window != nullptr; window = window->transientParent()) {
    if (window == modal) return true;
  }
  return false;
}

QWidget* WidgetOf(const QWindow* window) {
  if (window == nullptr) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowHandle() == window) return w;
  }
  return nullptr;
}

// In place (_NET_WM_STATE_ABOVE under X11): re-creating the native window
// would hide and map it again.
void SetOnTop(QWidget& window, bool on) {
  Qt::WindowFlags flags = window.windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  if (QWindow* native = window.windowHandle()) {
    window.overrideWindowFlags(flags);
    native->setFlags(flags);
  }
}

class ModalWatcher : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit ModalWatcher(QObject* parent) : QObject(parent) {}

  static QWidget* above() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && IsModal(*modal) ? modal : nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !widget->isWindow()) return false;
    switch (event->type()) {
      case QEvent::Show:
        if (IsModal(*widget)) {
          lift(*widget);
        } else {
          otherCameUp(*widget);
        }
        break;
      case QEvent::Hide:
        drop(*widget);
        break;
      case QEvent::WindowActivate:
      case QEvent::ZOrderChange:
        otherCameUp(*widget);
        break;
      default:
        break;
    }
    return false;
  }

  // The toolkit drops what a window blocked by the modal one receives before
  // it makes any event of it: a click on it, or the window manager giving it
  // the focus (which the toolkit passes on to the modal window without
  // raising it), are seen only as the window system sends them.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != "xcb_generic_event_t" || above() == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    std::uint32_t window = 0;
    switch (event->response_type & 0x7f) {
      case XCB_BUTTON_PRESS:
        window = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
        break;
      case XCB_FOCUS_IN:
        window = reinterpret_cast<const xcb_focus_in_event_t*>(event)->event;
        break;
      default:
        return false;
    }
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
      if (w->handle() == nullptr || w->winId() != window) continue;
      if (QWidget* widget = WidgetOf(w)) otherCameUp(*widget);
      break;
    }
    return false;
  }

 private:
  struct Lifted {
    QPointer<QWidget> modal;
    QPointer<QWidget> owner;
  };

  // Window managers keep a dialog in the stacking layer of the window it
  // belongs to (openbox does): a box owned by a window that is not always on
  // top sinks under every one that is, however often it is raised. Its
  // owner is lifted into the top layer with it while it is open.
  void lift(QWidget& modal) {
    SetOnTop(modal, true);
    const QWindow* top = modal.windowHandle() ? modal.windowHandle()->transientParent() : nullptr;
    while (top != nullptr && top->transientParent() != nullptr) top = top->transientParent();
    QWidget* owner = WidgetOf(top);
    if (owner == nullptr || owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    SetOnTop(*owner, true);
    lifted_.push_back({&modal, owner});
  }

  // Back as it was, unless the owner has been put on top for itself since
  // (then it took the state anew and it is no longer ours to clear).
  void drop(QWidget& modal) {
    for (auto it = lifted_.begin(); it != lifted_.end();) {
      if (it->modal == &modal || it->modal.isNull()) {
        if (it->owner) SetOnTop(*it->owner, false);
        it = lifted_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A window the modal one blocks was activated, raised or shown (a click
  // on it, a second start bringing the keypad forward, a window lifting
  // itself to the top of its layer).
  void otherCameUp(QWidget& widget) {
    QWidget* modal = above();
    if (modal == nullptr || &widget == modal || !IsFramedWindow(widget)) return;
    if (BelongsTo(widget.windowHandle(), modal->windowHandle())) return;
    if (scheduled_) return;
    scheduled_ = true;
    // After the other window's own handling, which may raise it once more.
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      QWidget* now = above();
      if (now == nullptr) return;
      if (now->isMinimized()) now->showNormal();
      now->raise();
      now->activateWindow();
    });
  }

  bool scheduled_ = false;
  std::vector<Lifted> lifted_;
};

QPointer<ModalWatcher> g_watcher;

}  // namespace

void KeepModalWindowsAbove(QApplication& app) {
  if (g_watcher) return;
  g_watcher = new ModalWatcher(&app);
  app.installEventFilter(g_watcher);
  app.installNativeEventFilter(g_watcher);
}

}  // namespace pivdor
