/*
 * Checks the column layout from several sides: the heading against the column constants, the
 * status bar's fields, and the edit bar's fields taken apart and joined again. One example line
 * with every field filled serves most cases; cutting it at 55 characters removes just the
 * recipient. Expected texts keep their trailing spaces, because the fields are cut by position and
 * not trimmed.
 */
#include "log/log_line_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "log/call_log_entry.h"

namespace pivdor {
namespace {

// The four fixed fields fill 16 + 13 + 10 + 16 = 55 characters, so the name starts at column 56.
constexpr const char* kExampleLine =
    "Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         John Smith";

TEST(LogLineFields, HeadingColumnsMatchTheEntryColumns) {
  const std::string heading(kLogHeading.substr(1));
  for (const LogColumns c : {kDateColumns, kTimeColumns, kLengthColumns, kNumberColumns}) {
    // A heading word must start in the field's first column, and the field's last column must be
    // blank. For the date these are indexes 0 and 1 + 16 - 2 = 15.
    EXPECT_NE(heading[c.first - 1], ' ') << c.first;
    EXPECT_EQ(heading[c.first + c.width - 2], ' ') << c.first;
  }
  EXPECT_EQ(heading.substr(kRecipientFirstColumn - 1), "RECIPIENT");
}

TEST(LogLineFields, StatusBarShowsNumberAndRecipient) {
  const struct {
    const char* what;
    std::string line;
    const char* number;
    const char* recipient;
  } cases[] = {
      {"full entry", kExampleLine, "5550142        ", "JOHN SMITH"},
      {"no recipient: everything from column 40", std::string(kExampleLine).substr(0, 55),
       "5550142         ", ""},
      {"no recipient, 16 characters from column 40", std::string(39, '.') + "1234567890123456",
       "1234567890123456", ""},
      {"shorter than column 40", "Mar 04 1997 Tu  02:41:07 PM", "", ""},
      {"empty line", "", "", ""},
      {"Windows-1252 recipient in capitals", std::string(55, ' ') + "\xE9mile \x9C\xFF\xDF",
       "               ", "\xC9MILE \x8C\x9F\xDF"},
  };
  for (const auto& c : cases) {
    const StatusFields fields = StatusFieldsOf(c.line);
    EXPECT_EQ(fields.number, c.number) << c.what;
    EXPECT_EQ(fields.recipient, c.recipient) << c.what;
  }
}

TEST(LogLineFields, EditBarTakesTheColumnsAndJoinsThemTo115) {
  const EditFields fields = EditFieldsOf(kExampleLine);
  EXPECT_EQ(fields[0], "Mar 04 1997 Tu  ");
  EXPECT_EQ(fields[1], "02:41:07 PM  ");
  EXPECT_EQ(fields[2], "00:12:05  ");
  EXPECT_EQ(fields[3], "5550142         ");
  EXPECT_EQ(fields[4], "JOHN SMITH");

  const std::string joined = JoinEditFields(fields);
  EXPECT_EQ(joined.size(), kEditedLineLength);
  // 55 characters of fixed fields, 10 of name and 50 of padding make 115. The name comes back in
  // capitals because EditFieldsOf changed it.
  EXPECT_EQ(joined, std::string(kExampleLine).substr(0, 55) + "JOHN SMITH" + std::string(50, ' '));
  // Reading a joined line gives the padding back as part of the recipient.
  EXPECT_EQ(StatusFieldsOf(joined).recipient, std::string("JOHN SMITH") + std::string(50, ' '));
}

TEST(LogLineFields, EditBarOfAShortLineLeavesTheMissingFieldsEmpty) {
  // The line has 21 characters: the time starts at column 17 and gets the five that are left, and
  // the later fields start past the end.
  const EditFields fields = EditFieldsOf("Mar 04 1997 Tu  02:41");
  EXPECT_EQ(fields[0], "Mar 04 1997 Tu  ");
  EXPECT_EQ(fields[1], "02:41");
  EXPECT_EQ(fields[2], "");
  EXPECT_EQ(fields[4], "");
  // Over-long typed fields are cut, so the line stays 115 characters.
  EXPECT_EQ(JoinEditFields({std::string(30, 'd'), "", "", "", std::string(90, 'r')}),
            std::string(16, 'd') + std::string(39, ' ') + std::string(60, 'r'));
}

}  // namespace
}  // namespace pivdor
