#include "ui/main/keypad_key_view.h"

#include <qdrawutil.h>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include "ui/common/font_fitting_qt.h"
#include "ui/main/spoken_names.h"

namespace pivdor {
namespace {

// A push button to assistive technology, pressed through its action.
class KeypadKeyAccessible : public QAccessibleWidget {
 public:
  explicit KeypadKeyAccessible(KeypadKeyView* key) : QAccessibleWidget(key, QAccessible::Button) {}

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      static_cast<KeypadKeyView*>(widget())->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = static_cast<const KeypadKeyView*>(widget())->pressed();
    return s;
  }
};

QAccessibleInterface* KeypadKeyAccessibility(const QString& className, QObject* object) {
  if (className == QLatin1String("pivdor::KeypadKeyView") && object != nullptr &&
      object->isWidgetType()) {
    return new KeypadKeyAccessible(static_cast<KeypadKeyView*>(object));
  }
  return nullptr;
}

}  // namespace

KeypadKeyView::KeypadKeyView(int digit, const QString& caption, QWidget* parent)
    : QWidget(parent), digit_(digit), caption_(caption) {
  setFocusPolicy(Qt::NoFocus);
  setObjectName(QStringLiteral("padNum%1").arg(digit));
  // Before the name: naming makes the toolkit build the key's accessible
  // object, which must then come from the factory.
  static const bool kAccessibilityInstalled = [] {
    QAccessible::installFactory(KeypadKeyAccessibility);
    return true;
  }();
  (void)kAccessibilityInstalled;
  setAccessibleName(QString::fromStdString(KeypadKeyName(caption.toStdString())));
}

void KeypadKeyView::click() {
  if (down_) down_(digit_);
  if (up_) up_(digit_);
}

void KeypadKeyView::setPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  update();
}

void KeypadKeyView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QBrush face = palette().button();
  // Two-pixel bevel: light top-left when raised, dark when pressed in.
  qDrawShadePanel(&p, rect(), palette(), pressed_, 2, &face);
  // The caption may run over the inner line of the bevel, not the outer:
  // a dense screen measures "JK L  5" a pixel wider than the key's inside.
  // Wider still, a smaller face keeps it whole.
  QRect text = rect().adjusted(kCaptionInset, 2, -kCaptionInset, -2);
  if (pressed_) text.translate(1, 1);
  p.setPen(palette().color(QPalette::ButtonText));
  p.setFont(FontFitting(font(), caption_, text.width()));
  p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void KeypadKeyView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (down_) down_(digit_);
}

void KeypadKeyView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (up_) up_(digit_);
}

}  // namespace pivdor
