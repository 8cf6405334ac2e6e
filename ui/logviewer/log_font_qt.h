#pragma once
// The face the log list is drawn in for a LogFont: its face where installed,
// else Courier New's metric twin.
#include <QFont>

#include "ui/logviewer/log_attributes.h"

namespace pivdor {

QFont LogFontFace(const LogFont& font);

}  // namespace pivdor
