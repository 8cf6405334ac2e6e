/*
 * Checks CommandLog through its sink alone: the tests feed it bytes, gather the lines handed on in
 * a vector and compare them with the expected ones.
 */
#include "tools/modem/command_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pivdor::modem {
namespace {

TEST(CommandLog, OneLinePerCommandLine) {
  struct Case {
    const char* what;
    // Each string is one call to feed(), so a case can split a CR from its LF.
    std::vector<std::string> writes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a line ends at CR, which is left out", {"ATZ\r"}, {"ATZ"}},
      {"an LF right after CR is part of the line end", {"ATZ\r\nATH\r\n"}, {"ATZ", "ATH"}},
      {"even when it comes in the next write", {"ATZ\r", "\nATH\r"}, {"ATZ", "ATH"}},
      {"an LF anywhere else is shown", {"\r\n\nAT\r"}, {"", "<LF>AT"}},
      {"empty lines count", {"\r\r"}, {"", ""}},
      {"the escape stays with its command", {"+++ATH\r"}, {"+++ATH"}},
      {"other bytes are escaped", {std::string("AT\x01\xFF\r")}, {"AT\\x01\\xFF"}},
      {"a backslash is doubled, so it reads as no escape", {"AT\\x41\r"}, {"AT\\\\x41"}},
      {"a line not ended yet waits", {"ATD"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // A new log for each case, so no half-read line or remembered CR carries over.
    CommandLog log([&lines](std::string_view line) { lines.emplace_back(line); });
    for (const std::string& bytes : c.writes) log.feed(bytes);
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(CommandLog, FlushHandsOnTheUnfinishedLine) {
  std::vector<std::string> lines;
  CommandLog log([&lines](std::string_view line) { lines.emplace_back(line); });
  log.feed("ATZ\rATD");
  // feed() has already handed on "ATZ" at its CR; this call adds "ATD", and the next finds the
  // line empty and adds nothing.
  log.flush();
  log.flush();
  EXPECT_EQ(lines, (std::vector<std::string>{"ATZ", "ATD"}));
}

}  // namespace
}  // namespace pivdor::modem
