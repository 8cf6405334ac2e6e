#include "platform/x11/owned_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>

#include "platform/x11/qt_xcb.h"

namespace pivdor {
namespace {

// The window manager reads the type when the window is mapped, and only
// then. The toolkit may make the native window anew right before mapping it
// (after a change of the topmost state), writing the type it finds in the
// window's "_q_xcb_wm_window_type" property: toolbar (8), to which it adds
// the dialog's own type. The window as it stands gets the same now.
void WriteWindowType(QWidget& dialog) {
  QWindow* native = dialog.windowHandle();
  if (native == nullptr) return;
  native->setProperty("_q_xcb_wm_window_type", 0x8);
  xcb_connection_t* connection = QtXcbConnection();
  if (connection == nullptr) return;
  const std::array<xcb_atom_t, 2> types{InternAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                        InternAtom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(native->winId()),
                      InternAtom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(types.size()), types.data());
  xcb_flush(connection);
}

bool BelongsTo(const QWindow* window, const QWindow* dialog) {
  for (; window != nullptr; window = window->transientParent()) {
    if (window == dialog) return true;
  }
  return false;
}

class OwnedDialog : public QObject {
 public:
  OwnedDialog(QWidget& dialog, QWidget* owner) : QObject(&dialog), dialog_(&dialog), owner_(owner) {
    dialog.installEventFilter(this);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_) {
      onOwnEvent(event->type());
    } else if (event->type() == QEvent::WindowActivate) {
      onOtherActivated(watched);
    }
    return false;
  }

 private:
  void onOwnEvent(QEvent::Type type) {
    switch (type) {
      case QEvent::Show:
        // Before it is mapped: the window manager reads both then.
        if (owner_ && owner_->windowHandle() && dialog_->windowHandle()) {
          dialog_->windowHandle()->setTransientParent(owner_->windowHandle());
        }
        WriteWindowType(*dialog_);
        break;
      case QEvent::WindowStateChange:
        later([](QWidget& dialog) {
          if (dialog.isMinimized()) BringBack(dialog);
        });
        break;
      default:
        break;
    }
  }

  // Another window of ours became active while this one blocks it.
  void onOtherActivated(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !widget->isWindow() || widget == dialog_) return;
    if (QApplication::activeModalWidget() != dialog_ || !dialog_->isVisible()) return;
    if (BelongsTo(widget->windowHandle(), dialog_->windowHandle())) return;  // its help
    later([](QWidget& dialog) { BringBack(dialog); });
  }

  static void BringBack(QWidget& dialog) {
    if (dialog.isMinimized()) dialog.showNormal();
    dialog.raise();
    dialog.activateWindow();
  }

  template <typename F>
  void later(F step) {
    QTimer::singleShot(0, this, [this, step] {
      if (dialog_) step(*dialog_);
    });
  }

  QPointer<QWidget> dialog_;
  QPointer<QWidget> owner_;
};

}  // namespace

void KeepAsOwnedDialog(QWidget& dialog, QWidget* owner) { new OwnedDialog(dialog, owner); }

}  // namespace pivdor
