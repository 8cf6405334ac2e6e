/*
 * Scans help HTML once from front to back and builds a list of topics that can be searched by
 * keyword. Keywords from comments collect in a pending list until a level-two heading with an id
 * takes them all. Keywords are normalised both when stored and when looked up, so a plain string
 * comparison is enough to match them.
 */
#include "core/help_file.h"

#include <cctype>

#include "core/trim_spaces.h"

namespace pivdor {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

// The cast matters because std::tolower is undefined for negative values, which bytes above 0x7F
// have where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Position of `what` in `text` from `from`, ignoring case; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from) {
  if (what.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < what.size() && Lower(text[i + k]) == Lower(what[k])) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

// Only the tags go; character references such as &amp; stay as written.
std::string StripTags(std::string_view html) {
  std::string out;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      out += c;
    }
  }
  return out;
}

std::string Trim(std::string_view s) { return std::string(TrimAny(s, kBlanks)); }

// The value of the id attribute inside a start tag's text, if any.
std::optional<std::string> IdAttribute(std::string_view tag) {
  std::size_t at = 0;
  while ((at = FindNoCase(tag, "id", at)) != std::string_view::npos) {
    // A blank must come before the name, so the "id" in "data-id=" or "grid=" is not taken for the
    // attribute.
    const bool wordStart = at > 0 && IsBlank(tag[at - 1]);
    std::size_t p = at + 2;
    while (p < tag.size() && IsBlank(tag[p])) ++p;
    if (!wordStart || p >= tag.size() || tag[p] != '=') {
      at += 2;
      continue;
    }
    ++p;
    while (p < tag.size() && IsBlank(tag[p])) ++p;
    if (p >= tag.size()) return std::nullopt;
    const char quote = tag[p];
    if (quote == '"' || quote == '\'') {
      const std::size_t end = tag.find(quote, p + 1);
      if (end == std::string_view::npos) return std::nullopt;
      return std::string(tag.substr(p + 1, end - p - 1));
    }
    // An unquoted value runs to the next blank or the end of the tag.
    std::size_t end = p;
    while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != '>') ++end;
    return std::string(tag.substr(p, end - p));
  }
  return std::nullopt;
}

void AddKeywords(std::string_view list, std::vector<std::string>& into) {
  std::size_t start = 0;
  // The last word sets start to size + 1, which ends the loop. After a trailing ';' start equals
  // size, giving one empty word that is dropped.
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    std::string word = NormalHelpKeyword(list.substr(start, end - start));
    if (!word.empty()) into.push_back(std::move(word));
    start = end + 1;
  }
}

}  // namespace

std::string NormalHelpKeyword(std::string_view keyword) {
  std::string out;
  bool blank = false;
  for (char c : keyword) {
    if (IsBlank(c)) {
      // A blank is only noted here and written before the next visible character, so leading and
      // trailing ones never appear: "  Keypad \t Help " becomes "keypad help".
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += Lower(c);
  }
  return out;
}

std::vector<HelpTopic> ParseHelpTopics(std::string_view html) {
  std::vector<HelpTopic> topics;
  std::vector<std::string> pending;
  std::size_t pos = 0;
  while (pos < html.size()) {
    const std::size_t lt = html.find('<', pos);
    if (lt == std::string_view::npos) break;
    if (html.compare(lt, 4, "<!--") == 0) {
      const std::size_t end = html.find("-->", lt + 4);
      // An unclosed comment ends the scan, keeping the topics found so far.
      if (end == std::string_view::npos) break;
      const std::string body = Trim(html.substr(lt + 4, end - lt - 4));
      // The word must open the trimmed comment; the 8 skipped below is the length of "keyword:".
      if (FindNoCase(body, "keyword:", 0) == 0)
        AddKeywords(std::string_view(body).substr(8), pending);
      pos = end + 3;
      continue;
    }
    const std::size_t gt = html.find('>', lt);
    if (gt == std::string_view::npos) break;
    const std::string_view tag = html.substr(lt + 1, gt - lt - 1);
    // The name must end after "h2", so neither "h20" nor the closing "/h2" starts a topic.
    const bool isH2 = tag.size() >= 2 && Lower(tag[0]) == 'h' && tag[1] == '2' &&
                      (tag.size() == 2 || IsBlank(tag[2]));
    pos = gt + 1;
    if (!isH2) continue;
    const std::optional<std::string> id = IdAttribute(tag);
    // A heading without a usable id leaves the pending keywords in place for the next one that has
    // it.
    if (!id || id->empty()) continue;
    std::size_t close = FindNoCase(html, "</h2", pos);
    // A heading that is never closed takes the rest of the text as its title.
    if (close == std::string_view::npos) close = html.size();
    topics.push_back({*id, Trim(StripTags(html.substr(pos, close - pos))), std::move(pending)});
    // A moved-from vector has no guaranteed content, so it is emptied before the next topic
    // collects its own.
    pending.clear();
    pos = close;
  }
  return topics;
}

std::optional<std::string> FindHelpTopic(const std::vector<HelpTopic>& topics,
                                         std::string_view keyword) {
  const std::string wanted = NormalHelpKeyword(keyword);
  // Empty or blank keywords match nothing.
  if (wanted.empty()) return std::nullopt;
  for (const HelpTopic& topic : topics) {
    for (const std::string& k : topic.keywords) {
      if (k == wanted) return topic.id;
    }
  }
  return std::nullopt;
}

}  // namespace pivdor
