/*
 * Reads and writes the log's font and minimize flag as one string: the face, then six fixed
 * characters. Parsing counts from the end, because the face has no fixed length and may hold
 * spaces or digits. Packing writes the same positions, with the size rounded to a whole number.
 */
#include "ui/logviewer/log_attributes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pivdor {
namespace {

// The packed tail after the face: size (2), italic, bold, flag (2).
constexpr std::size_t kTailLength = 6;

// A whole number as Basic's Val reads two characters: blanks skipped, digits
// up to the first other character; none is 0.
int LeadingWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

LogAttributes ParseLogAttributes(std::string_view text) {
  LogAttributes attributes;
  if (text.empty()) return attributes;
  attributes.minimizeOnDial = text.back() == '1';
  // Too short for a full tail, the text still sets the flag from its last character; the font
  // keeps its defaults.
  if (text.size() < kTailLength) return attributes;
  const std::size_t n = text.size();
  const std::string_view face = text.substr(0, n - kTailLength);
  if (!face.empty()) attributes.font.face = std::string(face);
  const int size = LeadingWholeNumber(text.substr(n - kTailLength, 2));
  // A blank or zero size leaves the default in place.
  if (size > 0) attributes.font.size = size;
  attributes.font.italic = text[n - 4] == '1';
  attributes.font.bold = text[n - 3] == '1';
  return attributes;
}

std::string PackLogAttributes(const LogAttributes& attributes) {
  const double rounded = std::round(attributes.font.size);
  // Two digits at most, or the tail would outgrow its six characters and shift what the parser
  // reads.
  const int size = std::clamp(static_cast<int>(std::isfinite(rounded) ? rounded : 0), 0, 99);
  char tail[kTailLength + 1];
  // Arial at 8.25, italic, not bold, minimizing, packs as "Arial 810-1".
  std::snprintf(tail, sizeof tail, "%2d%c%c%s", size, attributes.font.italic ? '1' : '0',
                attributes.font.bold ? '1' : '0', attributes.minimizeOnDial ? "-1" : " 0");
  return attributes.font.face + tail;
}

double ClampLogFontSize(double size) {
  // Infinity also goes to the smallest size, not the largest.
  if (!std::isfinite(size)) return kSmallestLogFontSize;
  return std::clamp(size, static_cast<double>(kSmallestLogFontSize),
                    static_cast<double>(kLargestLogFontSize));
}

}  // namespace pivdor
