/*
 * Checks each kind of byte the escaping treats differently, and empty input.
 */
#include "core/byte_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace pivdor {
namespace {

TEST(EscapeBytes, ShowsLineEndsControlAndHighBytes) {
  EXPECT_EQ(EscapeBytes("ATZ\r"), "ATZ<CR>");
  EXPECT_EQ(EscapeBytes("\r\nBUSY\r\n"), "<CR><LF>BUSY<CR><LF>");
  // The explicit length keeps the leading NUL, which would otherwise end the string at once.
  EXPECT_EQ(EscapeBytes(std::string("\0\x1b\x7f\xe9", 4)), "\\x00\\x1B\\x7F\\xE9");
  EXPECT_EQ(EscapeBytes("a\\x41"), "a\\\\x41");  // a literal backslash is not an escape
  EXPECT_EQ(EscapeBytes("+++ATH 9,"), "+++ATH 9,");
  EXPECT_EQ(EscapeBytes(""), "");
}

}  // namespace
}  // namespace pivdor
