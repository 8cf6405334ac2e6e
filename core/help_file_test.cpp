/*
 * Checks the topic parser and the keyword lookup, first on a small page held in the test, then on
 * broken markup, and last on the help file itself. The lookups work on the topics the parser
 * returns, so a parsing fault can show up in the lookup tests as well.
 */
#include "core/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pivdor {
namespace {

// Varies tag case, attribute order, quoting and blanks on purpose, and claims "keypad help" twice.
// The topic count and indexes checked below depend on the order of these headings.
constexpr const char* kFile = R"(<html><body>
<h1>Pivdor Pro</h1>
<!-- keyword: keypad help; Main   Window -->
<h2 id="keypad">The <b>keypad</b></h2>
<p>Text with <!-- a plain comment --> inside.</p>
<!-- keyword: timer -->
<H2 class="x" id='timer-bar'>Timer bar</H2>
<h2>No id, not a topic</h2>
<!-- keyword: log help -->
<h2 id=log>Call log</h2>
<!-- KEYWORD: keypad help -->
<h2 id="dup">Second claim</h2>
<!-- keyword: orphan -->
</body></html>)";

TEST(HelpFile, TopicsWithTheirKeywordsInFileOrder) {
  const auto topics = ParseHelpTopics(kFile);
  // Five h2 headings, but the one without an id is no topic. Stopping here on a wrong count keeps
  // the indexing below in range.
  ASSERT_EQ(topics.size(), 4u);
  EXPECT_EQ(topics[0].id, "keypad");
  EXPECT_EQ(topics[0].title, "The keypad");
  // Keywords are stored already normalised: "Main   Window" has become "main window".
  EXPECT_EQ(topics[0].keywords, (std::vector<std::string>{"keypad help", "main window"}));
  EXPECT_EQ(topics[1].id, "timer-bar");  // upper-case tag, other attribute first, single quotes
  EXPECT_EQ(topics[2].id, "log");        // unquoted value
  // The parser keeps a repeated keyword on both topics; choosing between them is left to
  // FindHelpTopic.
  EXPECT_EQ(topics[3].keywords, (std::vector<std::string>{"keypad help"}));
}

TEST(HelpFile, KeywordLookup) {
  const auto topics = ParseHelpTopics(kFile);
  struct Case {
    const char* keyword;
    std::optional<std::string> id;
  } cases[] = {
      {"keypad help", "keypad"},  // the first claim wins
      {"  MAIN\twindow ", "keypad"},
      {"timer", "timer-bar"},
      {"log help", "log"},
      {"orphan", std::nullopt},  // after the last heading
      {"a plain comment", std::nullopt},
      {"", std::nullopt},
      {"keypad", std::nullopt},  // no prefix matching
  };
  for (const Case& c : cases) EXPECT_EQ(FindHelpTopic(topics, c.keyword), c.id) << c.keyword;
}

TEST(HelpFile, BrokenMarkupEndsTheScanWithoutFailing) {
  // Neither an unclosed comment nor an unclosed tag yields a topic.
  EXPECT_TRUE(ParseHelpTopics("<!-- keyword: x").empty());
  EXPECT_TRUE(ParseHelpTopics("<h2 id=\"a").empty());
  const auto topics = ParseHelpTopics("<!--keyword:a--><h2 id=\"a\">A");  // heading never closed
  ASSERT_EQ(topics.size(), 1u);
  EXPECT_EQ(topics[0].title, "A");
  EXPECT_EQ(topics[0].keywords, (std::vector<std::string>{"a"}));
}

// The help file we ship answers every keyword the windows ask for, each with
// a topic of its own name.
TEST(HelpFile, ShippedFileHasEveryWindowsTopic) {
  const auto file = std::filesystem::path(PIVDOR_SOURCE_DATA_DIR) / "pivdorpr.hlp";
  std::ifstream in(file, std::ios::binary);
  // Stops with the path when the file cannot be opened, instead of reporting every keyword as
  // missing.
  ASSERT_TRUE(in) << file;
  std::stringstream text;
  text << in.rdbuf();
  const auto topics = ParseHelpTopics(text.str());
  struct Case {
    const char* keyword;
    const char* id;
  } cases[] = {
      {"keypad help", "keypad"}, {"main window", "main"},   {"timer", "timer"},
      {"log help", "log"},       {"memory help", "mempad"}, {"setup help", "setup"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindHelpTopic(topics, c.keyword), c.id) << c.keyword;
  for (const HelpTopic& t : topics) EXPECT_FALSE(t.title.empty()) << t.id;
}

}  // namespace
}  // namespace pivdor
