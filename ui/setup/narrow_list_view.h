#pragma once
// The look of the settings panel's narrow lists (the data-bits list is 19
// pixels wide): a classic-width arrow, narrower still on the narrowest lists,
// and the chosen item's name (the text before its index column, "None" of
// "None    0") in the list's own colour, in a smaller face where the name
// would not fit beside the arrow. The toolkit's wide arrow left "Nor" of
// "None" and a sliver of "8".
#include <QFont>
#include <QProxyStyle>
#include <QRect>
#include <QString>

class QComboBox;

namespace pivdor {

class NarrowListStyle : public QProxyStyle {
 public:
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

// What a narrow list shows of its chosen item, in which face and where.
struct NarrowListLabel {
  QString text;
  QFont font;
  QRect room;
};
NarrowListLabel LabelOf(const QComboBox& list);

}  // namespace pivdor
