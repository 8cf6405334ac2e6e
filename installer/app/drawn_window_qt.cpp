#include "installer/app/drawn_window_qt.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace pivdor::installer {
namespace {

// Ends the loop at the window's first paint: it is painted only once the
// window system has exposed it.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QEventLoop& loop) : loop_(loop) {}
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      loop_.quit();
    }
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

bool ShowDrawn(QWidget& window, int limitMs) {
  QEventLoop loop;
  FirstPaint watch(loop);
  window.installEventFilter(&watch);
  window.show();
  if (!watch.painted) {
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  window.removeEventFilter(&watch);
  return watch.painted;
}

}  // namespace pivdor::installer
