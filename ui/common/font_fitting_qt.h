#pragma once
// A text wider than its field would lose its first and last letters; a
// slightly smaller face keeps it whole. The timer bar's fields, the keypad's
// keys and the settings panel's narrow lists all shrink their face so.
#include <QFont>
#include <QString>

namespace pivdor {

// How a face shrinks: `step` points at a time, never below `smallest`.
struct FontShrink {
  qreal smallest = 5.0;
  qreal step = 0.25;
};

// The font, made smaller where needed, in which text fits into width pixels.
// A face sized in pixels is left as it is.
QFont FontFitting(const QFont& font, const QString& text, int width, FontShrink shrink = {});

}  // namespace pivdor
