/*
 * Checks the label texts as plain strings, without a window. The tables set missing facts against
 * zero values, because the two differ: a missing fact ends the text or keeps the caption, while a
 * zero only leaves its digits out.
 */
#include "ui/startup/about_texts.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

// Memory and resources are left unset, so a test that needs them must fill them in.
SystemFacts Linux(std::optional<int> major, std::optional<int> minor,
                  std::optional<std::string> mode, bool debug = false) {
  SystemFacts f;
  f.systemName = "Linux";
  f.version = {major, minor};
  f.displayMode = std::move(mode);
  f.debugBuild = debug;
  return f;
}

TEST(AboutTexts, ModusNamesKernelVersionAndDisplayMode) {
  struct Case {
    SystemFacts facts;
    const char* shown;
  };
  // Major and minor are separate whole numbers, so 3 and 10 give "3.10". A missing display mode
  // also drops the debug mark, which is added after it.
  const Case cases[] = {
      {Linux(6, 1, "X11"), "Linux version 6.1  -  X11"},
      {Linux(3, 10, "Wayland"), "Linux version 3.10  -  Wayland"},
      {Linux(6, 0, "offscreen"), "Linux version 6.  -  offscreen"},  // a 0 is written as nothing
      {Linux(6, 1, "X11", true), "Linux version 6.1  -  X11 (DEBUG)"},
      {Linux(6, 1, "eglfs"), "Linux version 6.1  -  eglfs"},
      // What cannot be read ends the text where it stands.
      {Linux(6, 1, std::nullopt, true), "Linux version 6.1"},
      {Linux(6, std::nullopt, "X11"), "Linux version 6"},
      {Linux(std::nullopt, std::nullopt, "X11"), "Linux version "},
      {SystemFacts{}, "lblModus"},
  };
  for (const Case& c : cases) EXPECT_EQ(ModusText(c.facts), c.shown);
}

TEST(AboutTexts, MemoryInWholeKilobytesWithGroups) {
  struct Case {
    std::optional<std::uint64_t> bytes;
    const char* shown;
  };
  // Bytes are cut down to whole kilobytes before grouping: 1024 * 1000 + 1023 still gives 1,000.
  // The largest 64-bit value checks grouping over many commas.
  const Case cases[] = {
      {12345678, "12,056 KB Free"},
      {1023, " KB Free"},  // below one kilobyte: an empty number
      {0, " KB Free"},
      {1024, "1 KB Free"},
      {1024 * 999, "999 KB Free"},
      {1024 * 1000 + 1023, "1,000 KB Free"},
      {17179869184, "16,777,216 KB Free"},  // 16 GiB
      {18446744073709551615u, "18,014,398,509,481,983 KB Free"},
      {std::nullopt, "lblKB"},
  };
  for (const Case& c : cases) EXPECT_EQ(MemoryText(c.bytes), c.shown);
}

TEST(AboutTexts, ResourcesAsAPercentage) {
  EXPECT_EQ(ResourcesText(87), "87 % Free");
  EXPECT_EQ(ResourcesText(100), "100 % Free");
  EXPECT_EQ(ResourcesText(0), " % Free");
  EXPECT_EQ(ResourcesText(std::nullopt), "lblRes");
}

TEST(AboutTexts, EachLabelStandsOnItsOwnFacts) {
  SystemFacts f = Linux(6, 1, "X11");
  // Memory stays unset between two readable facts, which shows that its caption does not stop the
  // resources text.
  f.freeResourcePercent = 42;
  const AboutTexts texts = AboutTextsFor(f);
  EXPECT_EQ(texts.modus, "Linux version 6.1  -  X11");
  EXPECT_EQ(texts.memory, "lblKB");
  EXPECT_EQ(texts.resources, "42 % Free");
}

}  // namespace
}  // namespace pivdor
