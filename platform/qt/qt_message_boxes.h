#pragma once
// Message boxes by style number on QMessageBox. A box always has a transient
// parent and stays on top: otherwise it could open under the topmost timer
// bar or keypad, and the program would look frozen. It is wide enough for its
// title beside the frame's buttons. Work that must not run
// while a box is open (a hand-over from a second start) waits for the last
// box to close.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "core/message_box.h"

class QWidget;

namespace pivdor {

class QtMessageBoxes : public MessageBoxes {
 public:
  QtMessageBoxes() : context_(std::make_unique<QObject>()) {}
  QtMessageBoxes(const QtMessageBoxes&) = delete;
  QtMessageBoxes& operator=(const QtMessageBoxes&) = delete;

  Answer show(const std::string& text, int style, const std::string& title) override;
  void beep() override;

  // The window boxes belong to; by default the active window, else the
  // first visible top-level one.
  void setParentProvider(std::function<QWidget*()> provider) { parent_ = std::move(provider); }
  // Called with each box before it is shown, and the window it belongs to:
  // for what only the window system can set (what its frame offers).
  void setBoxPreparer(std::function<void(QWidget& box, QWidget* owner)> prepare) {
    prepare_ = std::move(prepare);
  }

  bool boxOpen() const { return open_ > 0; }
  // Runs `task` now when no box is open, else from the event loop once the
  // last one has closed, in the order asked.
  void whenNoBoxOpen(std::function<void()> task);

 private:
  QWidget* chooseParent() const;
  void runDeferred();

  std::unique_ptr<QObject> context_;  // queued runs die with it
  std::function<QWidget*()> parent_;
  std::function<void(QWidget&, QWidget*)> prepare_;
  int open_ = 0;
  std::vector<std::function<void()>> deferred_;
};

}  // namespace pivdor
