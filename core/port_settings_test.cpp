/*
 * Runs one check over a table of texts, each paired with the framing it must give, or with an
 * empty optional when it must be refused. A new case needs only a new row.
 */
#include "core/port_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pivdor {
namespace {

struct Case {
  const char* text;
  std::optional<PortSettings> expected;
};

class PortSettingsText : public ::testing::TestWithParam<Case> {};

TEST_P(PortSettingsText, ReadsOrRefuses) {
  const Case& c = GetParam();
  // The text is printed in quotes on failure so that leading and trailing blanks show.
  EXPECT_EQ(ParsePortSettings(c.text), c.expected) << '"' << c.text << '"';
}

// Expected for both the padded and the unpadded text, since trailing blanks must not change the
// framing.
const PortSettings k9600N81{9600, Parity::None, 8, StopBits::One};

// Some refusals are easy to misread. "96OO" holds two letters O, not zeros. In "9600,N,8,1 ," the
// last comma ends the trimming of blanks and makes a fifth, empty field. The tab is not a blank to
// the parser, so it stays in the stop-bit field, which then matches none of the accepted texts.
INSTANTIATE_TEST_SUITE_P(
    Table, PortSettingsText,
    ::testing::Values(
        // What the dial request builds from the panel's list items.
        Case{"9600,N,8,1  ", k9600N81}, Case{"9600,N,8,1", k9600N81},
        Case{"14400,E,7,2", PortSettings{14400, Parity::Even, 7, StopBits::Two}},
        Case{"1200,O,5,1.5", PortSettings{1200, Parity::Odd, 5, StopBits::OneAndHalf}},
        Case{"2400,n,8,1", PortSettings{2400, Parity::None, 8, StopBits::One}},
        Case{"2400,M,7,1", PortSettings{2400, Parity::Mark, 7, StopBits::One}},
        Case{"2400,S,6,2", PortSettings{2400, Parity::Space, 6, StopBits::Two}},
        // 1.5 stop bits exist only with 5 data bits.
        Case{"9600,N,8,1.5", std::nullopt}, Case{"9600,N,6,1.5", std::nullopt},
        // Malformed fields and counts.
        Case{"", std::nullopt}, Case{"   ", std::nullopt}, Case{"9600,N,8", std::nullopt},
        Case{"9600,N,8,1,1", std::nullopt}, Case{"9600,,8,1", std::nullopt},
        Case{",N,8,1", std::nullopt}, Case{"0,N,8,1", std::nullopt},
        Case{"-9600,N,8,1", std::nullopt}, Case{"+9600,N,8,1", std::nullopt},
        Case{"96OO,N,8,1", std::nullopt}, Case{"99999999999,N,8,1", std::nullopt},
        Case{"9600,X,8,1", std::nullopt}, Case{"9600,NO,8,1", std::nullopt},
        Case{"9600,N,4,1", std::nullopt}, Case{"9600,N,9,1", std::nullopt},
        Case{"9600,N,8,3", std::nullopt}, Case{"9600,N,8,1.", std::nullopt},
        Case{"9600,N,8,1 ,", std::nullopt}, Case{" 9600,N,8,1", std::nullopt},
        Case{"9600, N,8,1", std::nullopt}, Case{"9600,N,8,1\t", std::nullopt}));

}  // namespace
}  // namespace pivdor
