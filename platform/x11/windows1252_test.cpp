#include "platform/x11/windows1252.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(Windows1252, MapsWhatTheCodePageHasAndMarksTheRest) {
  const struct {
    const char* utf8;
    std::string bytes;
  } cases[] = {
      {"Call 555-1234 today", "Call 555-1234 today"},
      {"Caf\xc3\xa9 \xc3\xbf\xc2\xa0", "Caf\xe9 \xff\xa0"},  // Latin-1 range as is
      {"\xe2\x82\xac \xe2\x80\x9c\xe2\x80\x9d \xc5\xb8", "\x80 \x93\x94 \x9f"},  // 0x80..0x9F
      {"\xd0\x96 \xe2\x98\x8e \xf0\x9f\x93\x9e", "? ? ?"},  // not in the code page
      {"\xc2\x81", "\x81"},  // an undefined byte keeps its C1 control
      {"\xc2\x80", "?"},     // a C1 control whose byte means something else
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToWindows1252(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
  }
}

}  // namespace
}  // namespace pivdor
