#include "ui/logviewer/print_fit_qt.h"

#include <QFontInfo>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/windows1252_qt.h"
#include "ui/logviewer/log_font_qt.h"

namespace pivdor {
namespace {

// Sizes are tried in steps of a quarter point.
constexpr double kSizeStep = 0.25;

// Blanks at a line's end print as nothing: they never make it too wide.
std::string_view Visible(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string_view(text).substr(0, end == std::string::npos ? 0 : end + 1);
}

// The job's lines to measure: in a fixed-pitch face the longest of each
// style; in any other face every one. A million entries then cost a few
// measurements.
std::vector<std::size_t> LinesToMeasure(const PrintJob& job) {
  std::vector<std::size_t> measured;
  if (job.lines.empty()) return measured;
  PrintLine probe;
  const bool fixedPitch =
      QFontInfo(PrintFont(job.font, probe, job.font.size > 0 ? job.font.size : 10)).fixedPitch();
  if (!fixedPitch) {
    measured.resize(job.lines.size());
    for (std::size_t i = 0; i < measured.size(); ++i) measured[i] = i;
    return measured;
  }
  std::optional<std::size_t> longest[4];  // by bold and underline
  for (std::size_t i = 0; i < job.lines.size(); ++i) {
    const PrintLine& line = job.lines[i];
    std::optional<std::size_t>& slot = longest[(line.bold ? 1 : 0) + (line.underline ? 2 : 0)];
    if (!slot || Visible(line.text).size() > Visible(job.lines[*slot].text).size()) slot = i;
  }
  for (const auto& slot : longest) {
    if (slot) measured.push_back(*slot);
  }
  return measured;
}

double WidestAt(const PrintJob& job, const std::vector<std::size_t>& lines,
                const QPaintDevice& device, double size) {
  double widest = 0;
  for (std::size_t i : lines) {
    const QFontMetricsF metrics(PrintFont(job.font, job.lines[i], size), &device);
    widest = std::max(widest, metrics.horizontalAdvance(PrintedText(job.lines[i])));
  }
  return widest;
}

}  // namespace

QString PrintedText(const PrintLine& line) { return FromWindows1252(Visible(line.text)); }

QFont PrintFont(const LogFont& font, const PrintLine& line, double size) {
  QFont face = LogFontFace(font);
  face.setPointSizeF(size);
  face.setBold(line.bold);
  face.setUnderline(line.underline);
  return face;
}

double PrintSizeFor(const PrintJob& job, const QPaintDevice& device, double width) {
  const double own = job.font.size > 0 ? job.font.size : kSmallestPrintSize;
  const std::vector<std::size_t> lines = LinesToMeasure(job);
  const double widest = WidestAt(job, lines, device, own);
  if (widest <= width || own <= kSmallestPrintSize) return own;
  // The width grows with the size: start where it would just fit and step
  // down past any rounding of the face's metrics.
  double size = std::floor(own * width / widest / kSizeStep) * kSizeStep;
  size = std::clamp(size, kSmallestPrintSize, own);
  while (size > kSmallestPrintSize && WidestAt(job, lines, device, size) > width) {
    size -= kSizeStep;
  }
  return std::max(size, kSmallestPrintSize);
}

QStringList WrapToWidth(const QString& text, const QFontMetricsF& metrics, double width) {
  QStringList pieces;
  QString rest = text;
  while (metrics.horizontalAdvance(rest) > width) {
    // The longest start of the rest that fits, at least one character.
    qsizetype low = 1;
    qsizetype high = rest.size() - 1;
    while (low < high) {
      const qsizetype mid = (low + high + 1) / 2;
      if (metrics.horizontalAdvance(rest.left(mid)) <= width) {
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    qsizetype cut = low;
    const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), low - 1);
    if (blank > 0 && blank + 1 < rest.size()) cut = blank + 1;
    pieces.push_back(rest.left(cut));
    rest = rest.mid(cut);
  }
  pieces.push_back(rest);
  return pieces;
}

}  // namespace pivdor
