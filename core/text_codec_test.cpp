#include "core/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace pivdor {
namespace {

TEST(TextCodec, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Utf8FromWindows1252(all);
  EXPECT_EQ(Windows1252FromUtf8(utf8), all);
}

TEST(TextCodec, MapsTheCharactersOfWindows1252) {
  const std::pair<std::string, std::string> pairs[] = {
      {"\x80", "\u20AC"},  // euro sign
      {"\x92", "\u2019"},  // right single quote
      {"\x9F", "\u0178"},  // Y diaeresis
      {"\x81", "\u0081"},  // undefined: the C1 control of the same value
      {"\xE9", "\u00E9"},  // e acute
      {"\xA0", "\u00A0"},  // no-break space
      {"ATDT 555", "ATDT 555"},
  };
  for (const auto& [cp1252, utf8] : pairs) {
    EXPECT_EQ(Utf8FromWindows1252(cp1252), utf8);
    EXPECT_EQ(Windows1252FromUtf8(utf8), cp1252);
  }
}

TEST(TextCodec, ReplacesWhatWindows1252CannotHold) {
  EXPECT_EQ(Windows1252FromUtf8("\u03B1b"), "?b");        // Greek alpha
  EXPECT_EQ(Windows1252FromUtf8("\U0001F600"), "?");      // outside the BMP: one character
  EXPECT_EQ(Windows1252FromUtf8("\u0080"), "?");          // a C1 control 1252 uses as a letter
  EXPECT_EQ(Windows1252FromUtf8("a\xC3"), "a?");          // truncated sequence
  EXPECT_EQ(Windows1252FromUtf8("\xC0\xAF"), "??");       // overlong "/"
  EXPECT_EQ(Windows1252FromUtf8("\xED\xA0\x80"), "???");  // a surrogate
  EXPECT_EQ(Windows1252FromUtf8("\xFF", '_'), "_");
}

TEST(TextCodec, UpperCasesTheLettersOfWindows1252) {
  EXPECT_EQ(UpperCase1252("atdt9,\xE0\xE9\xFE\xFF\x9A\x9C\x9E\xDF\xF7\xB5{}"),
            "ATDT9,\xC0\xC9\xDE\x9F\x8A\x8C\x8E\xDF\xF7\xB5{}");
  EXPECT_EQ(UpperCaseUtf8("/home/jos\u00E9/\u00FF\u00FE\u00F7\u20AC/\u03B1/\xC3"),
            "/HOME/JOS\u00C9/\u0178\u00DE\u00F7\u20AC/\u03B1/\xC3");
  EXPECT_TRUE(EqualNoCase1252("redialinterval", "ReDialInterval"));
  EXPECT_TRUE(EqualNoCase1252("\xE9t\xE9", "\xC9T\xC9"));
  EXPECT_FALSE(EqualNoCase1252("Pivdor", "Pivdo"));
  EXPECT_FALSE(EqualNoCase1252("[", "{"));
}

}  // namespace
}  // namespace pivdor
