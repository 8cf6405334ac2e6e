#pragma once
// The timer bar: a frameless, full-width, always-on-top strip docked at the
// top or bottom edge of the screen. It builds its controls at their twip
// positions, forwards clicks, keys, hover and focus to its TimerBarModel and
// repaints from the call context. What a click or key means is the model's;
// the call, the port and the one-second timer are CallHandling's; the other
// windows it opens are reached through hooks.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/call_context.h"
#include "core/call_handling.h"
#include "core/screen.h"
#include "core/settings_store.h"
#include "ui/timerbar/timer_bar_model.h"

class QLineEdit;

namespace pivdor {

class BarButton;
class LedView;

// The desktop's part in the bar's place. An empty hook does nothing.
struct TimerBarHooks {
  // The bar has moved to an edge: where the desktop allows, reserve its strip
  // so that maximised windows leave it uncovered.
  std::function<void(QWidget& bar)> docked;
  // The bar is shown or has changed its flags: its strip is reserved anew.
  std::function<void(QWidget& bar)> reserveStrip;
  // The bar is hidden: its strip is given back.
  std::function<void(QWidget& bar)> releaseStrip;
};

// Picture `index` of the shared icon set; a null pixmap where there is none.
using IconPictures = std::function<QPixmap(int index)>;

class TimerBarWindow : public QWidget {
 public:
  TimerBarWindow(CallContext& ctx, SettingsStore& store, CallHandling& calls, DialRequests& dials,
                 WindowCommands& commands, TimerBarModel::Services services, ScreenTwips screen,
                 IconPictures icons, TimerBarHooks hooks, QWidget* parent = nullptr);
  ~TimerBarWindow() override;
  TimerBarWindow(const TimerBarWindow&) = delete;
  TimerBarWindow& operator=(const TimerBarWindow&) = delete;

  TimerBarModel& model() { return *model_; }
  // The bar as the shared window routines place it (BringTimerBarToFront).
  PlacedWindow& placed();

  // Shows the context's state: texts, pictures, LED, visibility, focus.
  // The call handling's timerBarChanged() lands here.
  void refresh();
  // Raised above other windows without being activated.
  void makeTopMost();

  QWidget* control(TimerBarControl which) const;
  const LedView& led() const { return *led_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  class Bridge;
  class Placement;

  void buildControls();
  BarButton* addButton(TimerBarControl which, int left, int width, int height);
  void moveBarTo(int top);
  bool handleKey(QKeyEvent& event);
  void callNameEdited(const QString& text);
  void focusFromModel();
  TimerBarControl controlOf(const QObject* object) const;
  QPixmap icon(int index) const;

  CallContext& ctx_;
  IconPictures icons_;
  TimerBarHooks hooks_;
  ScreenTwips screen_;
  double dpi_;
  QPoint origin_;  // the primary screen's top left on the desktop
  std::unique_ptr<Bridge> bridge_;
  std::unique_ptr<TimerBarModel> model_;
  std::unique_ptr<Placement> placement_;

  std::array<QWidget*, 12> controls_{};
  QLineEdit* callName_ = nullptr;
  LedView* led_ = nullptr;
  bool syncingFocus_ = false;
  bool shownOnce_ = false;
  int redocks_ = 0;  // moves back to the edge since the bar last stood there
};

}  // namespace pivdor
