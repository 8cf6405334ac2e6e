/*
 * Checks the command line at two levels: NumberFromArgument alone on plain numbers and tel: links,
 * then ParseCommandLine on whole argument lists. Most tests run a table or list of inputs through
 * one loop and print the input when a check fails. Malformed links go through both levels, since
 * the parser reports them by a flag and not as an error. No test needs a file, a modem or a
 * window.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(NumberFromArgument, TelLinks) {
  struct Case {
    const char* argument;
    const char* number;
  } cases[] = {
      {"555-1234", "555-1234"},
      {"+1 555 1234", "+1 555 1234"},  // a plain argument keeps its "+"
      {"tel:5551234", "5551234"},
      {"TEL:5551234", "5551234"},
      {"tel://5551234", "5551234"},
      {"tel:+1-212-555-1234", "1-212-555-1234"},
      {"tel:555-1234;phone-context=example.com", "555-1234"},
      {"tel:%2B1%20555%201234", "1 555 1234"},
      {"tel:555%3B1234", "555;1234"},
      {"tel:", ""},
      {"+1 555%", "+1 555%"},  // only links are decoded
  };
  for (const auto& c : cases) {
    // An optional compared with a plain value is unequal when it is empty, so the "tel:" row
    // demands an empty number and would fail on nullopt.
    EXPECT_EQ(NumberFromArgument(c.argument), c.number) << c.argument;
  }
}

// A malformed link would dial nothing (off-hook only) or an odd number.
TEST(NumberFromArgument, MalformedLinksAreNotValid) {
  // The list covers escapes cut short, escapes with non-hex digits, and bytes outside printable
  // ASCII, both escaped and raw. "%00" decodes to a zero byte inside the string, which does not
  // end a std::string, so the check still reaches it.
  for (const char* link : {"tel:%", "tel:%%", "tel:%G1", "tel:55%4", "tel:55%zz", "tel:5%0a55",
                           "tel:555%001234", "tel:%7f", "tel:%e9", "tel:555\x01", "tel:\xc3\xa9"}) {
    EXPECT_EQ(NumberFromArgument(link), std::nullopt) << link;
    const CommandLine line = ParseCommandLine({link});
    // The action stays Run: a bad link is left for the running program to report through
    // numberNotValid.
    EXPECT_EQ(line.action, CommandLine::Action::Run) << link;
    EXPECT_TRUE(line.numberNotValid) << link;
  }
  EXPECT_FALSE(ParseCommandLine({"tel:555-1234"}).numberNotValid);
  // The bad link still takes the place of the one number, so the good number after it is refused
  // as a second.
  EXPECT_EQ(ParseCommandLine({"tel:%", "5551234"}).action, CommandLine::Action::Error);
}

TEST(ParseCommandLine, OptionsAndNumber) {
  auto run = ParseCommandLine({"--dir", "/tmp/p", "tel:+5551234"});
  EXPECT_EQ(run.action, CommandLine::Action::Run);
  EXPECT_EQ(run.programDir, "/tmp/p");
  // ASSERT ends the test here when there is no number, before the next line dereferences it.
  ASSERT_TRUE(run.number.has_value());
  EXPECT_EQ(*run.number, "5551234");

  EXPECT_FALSE(ParseCommandLine({}).number.has_value());
  EXPECT_EQ(ParseCommandLine({"--dir=/x"}).programDir, "/x");
  EXPECT_EQ(ParseCommandLine({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}).action, CommandLine::Action::Version);
  // Here --dir is the last word, so there is nothing left to take as its directory.
  EXPECT_EQ(ParseCommandLine({"--dir"}).action, CommandLine::Action::Error);
  EXPECT_EQ(ParseCommandLine({"--bogus"}).action, CommandLine::Action::Error);
  EXPECT_EQ(ParseCommandLine({"1", "2"}).action, CommandLine::Action::Error);
}

TEST(ParseCommandLine, DialSelectionTakesNoNumber) {
  const CommandLine shortcut = ParseCommandLine({"--dir", "/p", "--dial-selection"});
  EXPECT_EQ(shortcut.action, CommandLine::Action::Run);
  EXPECT_TRUE(shortcut.dialSelection);
  EXPECT_FALSE(shortcut.number.has_value());
  EXPECT_FALSE(ParseCommandLine({"5551234"}).dialSelection);
  // Which of the two would be dialled is anyone's guess: neither is.
  for (const std::vector<std::string>& both :
       {std::vector<std::string>{"--dial-selection", "5551234"},
        std::vector<std::string>{"tel:5551234", "--dial-selection"},
        std::vector<std::string>{"--dial-selection", "tel:%zz"}}) {
    // The parser has a check for each order. The pair with the number first fails when
    // --dial-selection is read, the other two when the number is reached. "tel:%zz" gives the same
    // error because that check comes before the link is decoded.
    const CommandLine line = ParseCommandLine(both);
    EXPECT_EQ(line.action, CommandLine::Action::Error) << both[0] << " " << both[1];
    EXPECT_EQ(line.error, "--dial-selection dials no number of its own");
  }
}

// The rows with "b" left over fail in both spellings, the separate word and the "=" form.
TEST(ParseCommandLine, ShowHelpTakesAnOptionalFileAndNothingAfterIt) {
  struct Case {
    std::vector<std::string> args;
    CommandLine::Action action;
    const char* file;
    const char* dir;
  };
  const Case cases[] = {
      {{"--show-help"}, CommandLine::Action::ShowHelp, "", ""},
      {{"--show-help", "/a b/PIVDORPR.HLP"},
       CommandLine::Action::ShowHelp,
       "/a b/PIVDORPR.HLP",
       ""},
      {{"--show-help=/x.hlp"}, CommandLine::Action::ShowHelp, "/x.hlp", ""},
      // A file that looks like a number is still the file, never dialled.
      {{"--dir", "/p", "--show-help", "5551234"}, CommandLine::Action::ShowHelp, "5551234", "/p"},
      {{"--show-help", "a", "b"}, CommandLine::Action::Error, "", ""},
      {{"--show-help=a", "b"}, CommandLine::Action::Error, "", ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << c.args.back();
    // An error row stops here because fail() keeps what was parsed: after "--show-help a b"
    // helpFile holds "a", not the "" in the table.
    if (c.action != CommandLine::Action::ShowHelp) continue;
    EXPECT_EQ(line.helpFile, c.file);
    EXPECT_EQ(line.programDir, c.dir);
    // Shows that "5551234" after --show-help went to helpFile alone and did not reach number as
    // well.
    EXPECT_FALSE(line.number.has_value());
  }
}

TEST(VersionText, NameAndVersionAsTheAboutBoxHasThem) {
  // The text is spelled out instead of built from the version constants, so a change to either
  // constant fails here.
  EXPECT_EQ(VersionText(), "Pivdor Pro Desktop Dialer\nVersion 3.2.0d - May 01, 1995\n");
}

}  // namespace
}  // namespace pivdor
