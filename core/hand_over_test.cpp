/*
 * Checks how arguments become a request and how requests travel as wire lines. The first test
 * compares whole HandOver values, so kind and number must both match. The second encodes and
 * decodes each kind, then tries lines that must be refused.
 */
#include "core/hand_over.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

using K = HandOver::Kind;

// A line break is treated by where it comes from: the escape %0d makes a link malformed, while a
// raw one in a plain argument becomes a blank.
TEST(HandOver, FromTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    HandOver want;
  } cases[] = {
      {{}, {K::Activate, ""}},
      {{"555-1234"}, {K::Dial, "555-1234"}},
      {{"tel:+1-555-1234"}, {K::Dial, "1-555-1234"}},
      {{"TEL://5551234"}, {K::Dial, "5551234"}},
      {{"tel:555%201234;ext=99"}, {K::Dial, "555 1234"}},
      {{"tel:%zz1"}, {K::NumberNotValid, ""}},
      {{"tel:%0d5551234"}, {K::NumberNotValid, ""}},
      {{"tel:", "  ", "5551234"}, {K::Dial, "5551234"}},
      {{"tel:;x=1"}, {K::Activate, ""}},
      {{"555\n1234"}, {K::Dial, "555 1234"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HandOverFromArguments(c.args), c.want) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST(HandOver, WireRoundTripAndRejects) {
  for (const HandOver& h :
       {HandOver{}, HandOver{K::Dial, "(555) 123-4567"}, HandOver{K::Dial, "\xe9t\xe9"},
        HandOver{K::NumberNotValid, ""}, HandOver{K::DialSelection, ""}}) {
    // The added line end must be stripped by decoding, or no request would compare equal.
    EXPECT_EQ(DecodeHandOver(EncodeHandOver(h) + "\n"), h);
  }
  // Each byte is replaced singly, so "\r\n" leaves two blanks.
  EXPECT_EQ(EncodeHandOver({K::Dial, "1\r\n2"}), "dial 1  2");
  // A capture carries no number: the running copy reads it from the window.
  for (const char* bad : {"", "dial", "Activate", "hello", "dial5551234", "capture 5551234",
                          "Capture", "capture now"}) {
    EXPECT_FALSE(DecodeHandOver(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace pivdor
