#include "ui/setup/narrow_list_view.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "ui/common/font_fitting_qt.h"

namespace pivdor {
namespace {

constexpr int kClassicArrowWidth = 12;
constexpr int kNarrowestArrowWidth = 6;
constexpr qreal kSmallestPointSize = 5.0;

int ArrowWidth(const QRect& whole) {
  // A quarter of the width, held between 6 and 12: a list 19 wide gives 4, raised to 6, and one 48
  // or wider gets 12.
  return std::clamp(whole.width() / 4, kNarrowestArrowWidth, kClassicArrowWidth);
}

// At width 19 the arrow takes 6 and the margins 2 and 1, which leaves 10 for the text.
QRect TextRoom(const QRect& whole) { return whole.adjusted(2, 2, -ArrowWidth(whole) - 1, -2); }

// The item's name: its text up to the blanks before the index column
// ("Comm 1" keeps its single blank).
QString NameOf(const QString& item) {
  static const QRegularExpression column(QStringLiteral(" {2,}"));
  return item.section(column, 0, 0);
}

}  // namespace

QRect NarrowListStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl part, const QWidget* widget) const {
  if (control != CC_ComboBox) return QProxyStyle::subControlRect(control, option, part, widget);
  const QRect whole = option->rect;
  const int arrow = ArrowWidth(whole);
  switch (part) {
    case SC_ComboBoxArrow:
      // right() is the last column inside the rectangle, hence the + 1; visualRect mirrors the
      // result for right-to-left layouts.
      return visualRect(option->direction, whole,
                        QRect(whole.right() - arrow + 1, whole.top(), arrow, whole.height()));
    case SC_ComboBoxEditField:
      return visualRect(option->direction, whole, TextRoom(whole));
    default:
      return QProxyStyle::subControlRect(control, option, part, widget);
  }
}

void NarrowListStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  const auto* list = qobject_cast<const QComboBox*>(widget);
  const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
  if (element != CE_ComboBoxLabel || list == nullptr || combo == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const NarrowListLabel label = LabelOf(*list);
  painter->save();
  painter->setFont(label.font);
  painter->setPen(list->palette().color(list->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::ButtonText));
  painter->drawText(label.room, Qt::AlignLeft | Qt::AlignVCenter, label.text);
  painter->restore();
}

NarrowListLabel LabelOf(const QComboBox& list) {
  NarrowListLabel label;
  label.text = NameOf(list.currentText());
  label.room = TextRoom(list.rect());
  label.font = FontFitting(list.font(), label.text, label.room.width(), {kSmallestPointSize, 0.5});
  return label;
}

}  // namespace pivdor
