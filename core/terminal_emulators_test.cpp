#include "core/terminal_emulators.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(TerminalEmulators, KnownByInstanceOrClassInAnyCase) {
  // Mixed case such as "URxvt" must meet the lower-case table entry, and an empty half must
  // neither match nor spoil the other half.
  const struct {
    const char* instance;
    const char* windowClass;
    bool terminal;
  } cases[] = {
      {"xterm", "XTerm", true},
      {"uxterm", "UXTerm", true},
      {"urxvt", "URxvt", true},
      {"gnome-terminal-server", "Gnome-terminal", true},
      {"konsole", "konsole", true},
      {"xfce4-terminal", "Xfce4-terminal", true},
      {"Alacritty", "Alacritty", true},
      {"kitty", "kitty", true},
      {"st-256color", "st-256color", true},
      {"foot", "foot", true},
      {"tilix", "Tilix", true},
      {"terminator", "Terminator", true},
      {"", "XTerm", true},
      // Programs whose fields select by keys, and names that only look alike.
      {"capture client", "pivdor_line_edit_client", false},
      {"gedit", "Gedit", false},
      {"xtermx", "Xtermx", false},
      {"stx", "", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    // The message prints both halves, since either can cause the result.
    EXPECT_EQ(IsTerminalWindowClass(c.instance, c.windowClass), c.terminal)
        << c.instance << " / " << c.windowClass;
  }
}

TEST(TerminalEmulators, KnownByAppIdPlainOrReverseDomain) {
  const struct {
    const char* appId;
    bool terminal;
  } cases[] = {
      {"foot", true},
      {"XTerm", true},  // an X program on XWayland carries its class
      {"Alacritty", true},
      {"org.kde.konsole", true},
      {"org.gnome.Terminal", true},
      {"org.gnome.Console", true},
      {"io.elementary.terminal", true},
      {"org.wezfurlong.wezterm", true},
      {"com.gexperts.Tilix", true},
      // Editors and the like, and names that only end alike.
      {"org.gnome.gedit", false},
      {"org.gnome.TextEditor", false},
      {"pivdorpr", false},
      {"org.example.xtermx", false},
      {".foot", false},
      {"foot.", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTerminalAppId(c.appId), c.terminal) << c.appId;
}

}  // namespace
}  // namespace pivdor
