#include "platform/qt/first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace pivdor {
namespace {

class PaintWatch : public QObject {
 public:
  // Not the window's child: `then` may delete the window.
  PaintWatch(QWidget& window, std::chrono::milliseconds limit, std::function<void()> then)
      : window_(&window), then_(std::move(then)) {
    window.installEventFilter(this);
    QTimer::singleShot(limit, this, [this] { finish(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The next pass of the loop, so that the painted frame is flushed first.
    if (event->type() == QEvent::Paint) {
      QTimer::singleShot(0, this, [this] { finish(); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void finish() {
    if (!then_) return;
    std::function<void()> then = std::move(then_);
    then_ = nullptr;
    if (window_) window_->removeEventFilter(this);
    deleteLater();
    then();
  }

  QPointer<QWidget> window_;
  std::function<void()> then_;
};

}  // namespace

void WhenFirstPainted(QWidget& window, std::chrono::milliseconds limit,
                      std::function<void()> then) {
  new PaintWatch(window, limit, std::move(then));
}

}  // namespace pivdor
