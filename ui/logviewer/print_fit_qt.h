#pragma once
// How a print job meets the width of the page: every job line is printed
// whole. The whole job prints in its own size while its widest line fits;
// otherwise in the largest size at which it does, but not below
// kSmallestPrintSize, where a line still too wide goes on over as many
// printed lines as it needs.
#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include "ui/logviewer/log_viewer_model.h"

class QPaintDevice;

namespace pivdor {

inline constexpr double kSmallestPrintSize = 6.0;  // points

// A job line's face at `size` points: the job's face and italic, the
// line's bold and underline.
QFont PrintFont(const LogFont& font, const PrintLine& line, double size);

// What a line prints: its text without the blanks at its end.
QString PrintedText(const PrintLine& line);

// The size the whole job prints in on `device`, `width` its pixels across.
double PrintSizeFor(const PrintJob& job, const QPaintDevice& device, double width);

// `text` in pieces that each fit in `width`: the text itself when it fits,
// else broken after the last blank that fits (mid-word where none does).
QStringList WrapToWidth(const QString& text, const QFontMetricsF& metrics, double width);

}  // namespace pivdor
