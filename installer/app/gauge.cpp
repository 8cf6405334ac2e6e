#include "installer/app/gauge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/light_grey.h"

namespace pivdor::installer {

void Gauge::setTotal(std::string_view text) {
  // As a decimal reading of the label: leading blanks, then digits.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10) break;
    value = value * 10 + (c - '0');
  }
  total_ = value == 0 ? 10'000'000 : value;
}

void Gauge::UpdateGauge(std::int64_t bytes) {
  if (bytes > 0) percent_ += 100.0 * static_cast<double>(bytes) / static_cast<double>(total_);
  percent_ = std::min(percent_, 100.0);
}

// The shares of files whose lengths make the total add up to 100 only up to
// the rounding of each division: 99.999... is the whole.
int Gauge::percent() const { return static_cast<int>(std::floor(percent_ + 1e-9)); }

GaugePicture Gauge::paint(int width, int height, int textWidth, int textHeight,
                          bool logoLoaded) const {
  GaugePicture picture;
  const int shown = percent();
  picture.fillWidth = shown * std::max(width, 0) / 100;
  picture.fill = logoLoaded ? RgbOf(kLightGrey) : Rgb{128, 0, 0};
  picture.text = std::to_string(shown) + "%";
  picture.textX = (width - textWidth) / 2;
  picture.textY = (height - textHeight) / 2;
  return picture;
}

}  // namespace pivdor::installer
