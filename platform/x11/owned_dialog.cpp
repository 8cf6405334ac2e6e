#include "platform/x11/owned_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdlib>

#include <xcb/xcb.h>

namespace pivdor {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto length = static_cast<std::uint16_t>(std::char_traits<char>::length(name));
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The window manager reads the type when the window is mapped, and only
// then. The toolkit may make the native window anew right before mapping it
// (after a change of the topmost state), writing the type it finds in the
// window's "_q_xcb_wm_window_type" property: toolbar (8), to which it adds
// the dialog's own type. The window as it stands gets the same now.
void WriteWindowType(QWidget& dialog) {
  QWindow* native = dialog.windowHandle();
  if (native == nullptr) return;
  native->setProperty("_q_xcb_wm_window_type", 0x8);
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  const std::array<xcb_atom_t, 2> types{Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                        Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(native->winId()),
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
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
