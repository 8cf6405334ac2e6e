#pragma once
// A designed place (twips) in pixels at a logical dpi.
#include <QRect>

#include "core/screen.h"

namespace pivdor {

// Edges convert on their own, so neighbours that meet in twips meet in
// pixels (converting the width alone could leave a pixel between them).
QRect PixelRect(const TwipRect& twips, double dpi);

}  // namespace pivdor
