/*
 * Checks that the tag table reads and writes alike in both directions and that a tag must match
 * exactly.
 */
#include "core/number_source.h"

#include <gtest/gtest.h>

#include <string>

namespace pivdor {
namespace {

TEST(NumberSource, EachTagReadsAsItsSourceAndWritesBackTheSame) {
  const struct {
    const char* tag;
    NumberSource source;
  } cases[] = {
      {"ma", NumberSource::Keypad},    {"oa", NumberSource::Capture},
      {"st", NumberSource::Stored},    {"mp", NumberSource::MemoryPad},
      {"tl", NumberSource::LogViewer},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseNumberSource(c.tag), c.source) << c.tag;
    EXPECT_EQ(NumberSourceTag(c.source), c.tag);
  }
  EXPECT_EQ(NumberSourceTag(NumberSource::None), "");
}

TEST(NumberSource, AnyOtherTextNamesNoSource) {
  // Near misses of the tags: case, blanks, a part, a longer text.
  const std::string texts[] = {
      "", "MA", "Ma", " ma", "ma ", "m", "mpx", "tl\r", std::string(1, '\0')};
  // The last text is one zero byte, not an empty text; it is built by length because a literal
  // would end at the zero.
  for (const std::string& text : texts) {
    EXPECT_EQ(ParseNumberSource(text), NumberSource::None) << text;
  }
}

}  // namespace
}  // namespace pivdor
