#pragma once
// A face named by its families in order of preference. Where a family is
// missing, the toolkit asks fontconfig for substitutes of it, once per
// family and style, which costs more than building a window; naming the
// first installed family of the list spares that and gives the same face.
// Where none is installed the list goes as it is, for fontconfig to match.
#include <QFont>
#include <QStringList>

namespace pivdor {

QFont FontFace(const QStringList& families);

// Arial, or Liberation Sans, its metric twin (fontconfig's choice where
// Arial is missing): the splash's and the about box's face.
QFont ArialFace();

// The face the program's framed windows are designed in: "MS Sans Serif"
// 8.25 pt bold, its metric twins where it is missing.
QFont DesignedFace();

}  // namespace pivdor
