/*
 * Runs ParseModemOptions on literal argument lists and checks the three outcomes: every option
 * read, defaults where options are left out, and refusal with a message. The list and delay
 * parsers are exercised only through it, so their limits appear here as whole command lines.
 */
#include "tools/modem/modem_options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace pivdor::modem {
namespace {

using std::chrono_literals::operator""ms;
using Args = std::vector<std::string_view>;

TEST(ModemOptions, ReadsEveryOptionInBothForms) {
  // Mixes "--name value" with "--name=value". The list also has a space after a comma and a name
  // in small letters, both of which must be accepted.
  const ParsedOptions parsed =
      ParseModemOptions({"--link", "/tmp/ttyModem", "--log=/tmp/modem.log", "--dial-results",
                         "BUSY, no carrier,silent,NO DIALTONE,NO ANSWER,CONNECT", "--delay", "1.5",
                         "--dialling=realistic"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const ModemOptions& options = *parsed.options;
  EXPECT_EQ(options.link, "/tmp/ttyModem");
  EXPECT_EQ(options.log, "/tmp/modem.log");
  // The order must be kept, since dials use the answers in turn; silent appears as an empty entry.
  EXPECT_EQ(options.script.results,
            (std::vector<DialResult>{ResultCode::kBusy, ResultCode::kNoCarrier, std::nullopt,
                                     ResultCode::kNoDialtone, ResultCode::kNoAnswer,
                                     ResultCode::kConnect}));
  EXPECT_EQ(options.script.delay, 1500ms);
  EXPECT_EQ(options.script.dialling, DialScript::Dialling::kRealistic);
  EXPECT_FALSE(options.help);
}

TEST(ModemOptions, DefaultsAreSilentAndImmediate) {
  const ParsedOptions parsed = ParseModemOptions({"--link", "x"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->script.results.empty());
  EXPECT_EQ(parsed.options->script.delay, 0ms);
  EXPECT_EQ(parsed.options->script.dialling, DialScript::Dialling::kInstant);
  EXPECT_EQ(parsed.options->log, "");
  EXPECT_TRUE(ParseModemOptions({"--help"}).options->help) << "needs no link";
}

TEST(ModemOptions, RefusesWhatItCannotUse) {
  // Each list has one fault. "nan" and "1e9" do parse as numbers, but the first is not finite and
  // the second is more than a day. "RING" is no answer a dial can be given.
  const Args cases[] = {
      {},
      {"--log", "f"},
      {"--link"},
      {"--link", "x", "--bogus"},
      {"--link", "x", "--dial-results", "BUSY,,CONNECT"},
      {"--link", "x", "--dial-results", "RING"},
      {"--link", "x", "--dial-results", "NOCARRIER"},
      {"--link", "x", "--delay", "-1"},
      {"--link", "x", "--delay", "abc"},
      {"--link", "x", "--delay", "2s"},
      {"--link", "x", "--delay", "nan"},
      {"--link", "x", "--delay", "1e9"},
      {"--link", "x", "--dialling", "slow"},
  };
  for (const Args& args : cases) {
    const ParsedOptions parsed = ParseModemOptions(args);
    // The failure message names the last argument; back() on the empty list would be undefined,
    // hence the test.
    EXPECT_FALSE(parsed.options) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
}  // namespace pivdor::modem
