#pragma once
// The viewer's list font and its Minimize on Dial flag, and "LogAttributes",
// the one settings value that holds them: the face name, the size
// right-aligned in two characters, "1"/"0" for italic and for bold, then
// "-1" or " 0" for the flag ("Courier New 70 0 0").
#include <string>
#include <string_view>

namespace pivdor {

inline constexpr std::string_view kBuiltInLogFace = "Courier New";
inline constexpr double kBuiltInLogFontSize = 6.75;

// The font dialog offers fixed-pitch faces of these sizes only.
inline constexpr int kSmallestLogFontSize = 7;
inline constexpr int kLargestLogFontSize = 16;

struct LogFont {
  std::string face{kBuiltInLogFace};  // Windows-1252, as the settings file holds it
  double size = kBuiltInLogFontSize;  // points
  bool bold = false;
  bool italic = false;

  bool operator==(const LogFont&) const = default;
};

struct LogAttributes {
  LogFont font;
  bool minimizeOnDial = false;

  bool operator==(const LogAttributes&) const = default;
};

// What a stored value says; anything it lacks or cannot say stays as the
// built-in font has it (an empty value, a face without a size, a size of
// zero). The flag is on exactly when the last character is "1".
LogAttributes ParseLogAttributes(std::string_view text);

// The value Save Attributes stores. A fractional size is taken to the
// nearest whole point (6.75 is stored as " 7").
std::string PackLogAttributes(const LogAttributes& attributes);

// A size within what the font dialog offers.
double ClampLogFontSize(double size);

}  // namespace pivdor
