#pragma once
// The help file "pivdorpr.hlp" is HTML. Each topic starts at a heading
// <h2 id="ID">Title</h2>; the keywords that open it are written just before
// that heading in comments:
//   <!-- keyword: keypad help; main window -->
// One comment may hold several keywords separated by ';'. Keywords match
// without regard to case or to runs of blanks. This file only finds topics;
// showing them is the help window's job.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivdor {

struct HelpTopic {
  std::string id;
  std::string title;  // the heading's text, tags removed
  std::vector<std::string> keywords;
};

// Topics in file order. Keywords after the last heading belong to none.
std::vector<HelpTopic> ParseHelpTopics(std::string_view html);

// The id of the topic a keyword opens; the first topic wins when several
// claim it.
std::optional<std::string> FindHelpTopic(const std::vector<HelpTopic>& topics,
                                         std::string_view keyword);

// Lower case, blanks trimmed and runs of blanks made one: the form keywords
// are compared in.
std::string NormalHelpKeyword(std::string_view keyword);

}  // namespace pivdor
