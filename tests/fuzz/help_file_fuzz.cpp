// The help file's topics: any bytes parse, and every keyword a topic lists
// opens the first topic that lists it, however the caller writes its case
// and blanks.
#include <algorithm>
#include <string>

#include "core/help_file.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The keyword as a caller might write it: capitals, blanks around and doubled.
std::string Untidy(const std::string& keyword) {
  std::string out = " \t";
  for (char c : keyword) {
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (c == ' ') out += "  ";
  }
  return out + "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string html(reinterpret_cast<const char*>(data), size);
  const std::vector<HelpTopic> topics = ParseHelpTopics(html);
  FUZZ_CHECK(!FindHelpTopic(topics, ""));
  FUZZ_CHECK(!FindHelpTopic(topics, " \t\r\n"));
  for (std::size_t t = 0; t < topics.size(); ++t) {
    const HelpTopic& topic = topics[t];
    FUZZ_CHECK(!topic.id.empty());
    FUZZ_CHECK(topic.title.empty() ||
               (!IsBlank(topic.title.front()) && !IsBlank(topic.title.back())));
    FUZZ_CHECK(topic.title.find('<') == std::string::npos);
    for (const std::string& keyword : topic.keywords) {
      FUZZ_CHECK(!keyword.empty());
      FUZZ_CHECK(NormalHelpKeyword(keyword) == keyword);
      std::size_t first = 0;
      while (first < t && std::find(topics[first].keywords.begin(), topics[first].keywords.end(),
                                    keyword) == topics[first].keywords.end()) {
        ++first;
      }
      FUZZ_CHECK(FindHelpTopic(topics, keyword) == topics[first].id);
      FUZZ_CHECK(FindHelpTopic(topics, Untidy(keyword)) == topics[first].id);
    }
  }
  return 0;
}
