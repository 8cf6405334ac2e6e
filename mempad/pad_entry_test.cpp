/*
 * Checks the split of an entry at character 13 and the way Store puts one together. Strings are
 * compared byte by byte, so padding and cuts show exactly.
 */
#include "mempad/pad_entry.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(PadEntry, NameIsTheFirst13AndTheNumberTheNext30) {
  const std::string longNumber = "1234567890123456789012345678901234567890";  // 40
  const struct {
    std::string entry;
    const char* name;
    std::string number;
  } cases[] = {
      {"", "", ""},
      {"Bob", "Bob", ""},  // written by hand: all name
      {"Dr Brown     ", "Dr Brown     ", ""},
      {"Dr Brown     5550199", "Dr Brown     ", "5550199"},
      {"Thirteen-char5550199", "Thirteen-char", "5550199"},
      {"Dr Brown     " + longNumber, "Dr Brown     ", longNumber.substr(0, 30)},
  };
  // An entry shorter than 13 characters comes back unpadded; of the 40 digits only the first 30
  // are returned.
  for (const auto& c : cases) {
    EXPECT_EQ(PadEntryName(c.entry), c.name) << c.entry;
    EXPECT_EQ(PadEntryNumber(c.entry), c.number) << c.entry;
  }
}

TEST(PadEntry, StorePadsTheNameAndDropsControlCharacters) {
  const struct {
    const char* name;
    const char* number;
    std::string entry;
  } cases[] = {
      {"Bob", "5550199", "Bob          5550199"},
      {"Thirteen-char", "1", "Thirteen-char1"},
      {"Fourteen-chars", "1", "Fourteen-char1"},
      {"", "", "             "},
      {"Bob\r\nX", "555\t0199\x7f", "BobX         5550199"},
      // Letters above 127 are one character each in Windows-1252.
      {"Bj\xf6rk Caf\xe9", "5", "Bj\xf6rk Caf\xe9   5"},
  };
  // Control characters go before the padding: "Bob\r\nX" becomes "BobX" and then gets nine spaces.
  // Two empty fields still give 13 spaces, not an empty entry.
  for (const auto& c : cases) EXPECT_EQ(MakePadEntry(c.name, c.number), c.entry) << c.name;
  // The number field holds 60 characters; Store keeps no more.
  EXPECT_EQ(MakePadEntry("A", std::string(70, '9')).size(), 13u + 60u);
}

}  // namespace
}  // namespace pivdor
