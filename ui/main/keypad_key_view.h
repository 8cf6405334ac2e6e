#pragma once
// One key of the keypad: a 3-D panel with its caption, drawn raised or
// pressed as the model says. It never takes the focus; it reports the mouse.
// To assistive technology it is a push button named "2 ABC", whose press
// action is a click.
#include <QWidget>
#include <functional>

namespace pivdor {

class KeypadKeyView : public QWidget {
  Q_OBJECT
 public:
  KeypadKeyView(int digit, const QString& caption, QWidget* parent);

  void setPressed(bool pressed);
  bool pressed() const { return pressed_; }
  int digit() const { return digit_; }
  const QString& caption() const { return caption_; }
  // Room the caption has on either side, in pixels.
  static constexpr int kCaptionInset = 1;

  void onMouseDown(std::function<void(int)> f) { down_ = std::move(f); }
  void onMouseUp(std::function<void(int)> f) { up_ = std::move(f); }
  // A click: down, then up.
  void click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int digit_;
  QString caption_;
  bool pressed_ = false;
  std::function<void(int)> down_;
  std::function<void(int)> up_;
};

}  // namespace pivdor
