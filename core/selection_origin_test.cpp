#include "core/selection_origin.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace pivdor {
namespace {

constexpr SelectionOrigin::Window kWayland = 0;  // what the X server says for a Wayland program
constexpr SelectionOrigin::Window kXterm = 0x400001;
constexpr SelectionOrigin::Window kEditor = 0x600001;

// Events as the server sends them, each a letter and the time it carries:
// W a Wayland program, X an xterm, E an editor (both X programs), U a window
// whose name was overwritten before it was read, O and D windows of ours (a
// keypad and a dialog), S the selection changing hands.
SelectionOrigin Play(const std::string& events) {
  SelectionOrigin origin;
  std::istringstream in(events);
  std::string event;
  while (in >> event) {
    const auto time = static_cast<SelectionOrigin::Time>(std::stoul(event.substr(1), nullptr, 0));
    using Whose = SelectionOrigin::Whose;
    switch (event[0]) {
      case 'W':
        origin.activated(kWayland, Whose::Other, time);
        break;
      case 'X':
        origin.activated(kXterm, Whose::Other, time);
        break;
      case 'E':
        origin.activated(kEditor, Whose::Other, time);
        break;
      case 'U':
        origin.activated(std::nullopt, Whose::Other, time);
        break;
      case 'O':
      case 'D':
        origin.activated(0x800001, Whose::Own, time);
        break;
      case 'S':
        origin.selectionChanged(time);
        break;
      default:
        ADD_FAILURE() << "unknown event " << event;
    }
  }
  return origin;
}

struct OriginCase {
  const char* events;
  std::optional<SelectionOrigin::Window> previous;
  bool accepted;
  const char* why;
};

TEST(SelectionOrigin, TakesOnlyTheTextThePreviousWindowSetDuringItsLatestTurn) {
  const OriginCase cases[] = {
      {"W10 S20 O30", kWayland, true, "highlighted there, then came to us"},
      {"W10 S20", kWayland, true, "still there (a shortcut while in it)"},
      {"S5 W10 O30", kWayland, false, "older than the previous window's turn"},
      {"W10 O30 S40", kWayland, false, "set after our window took over"},
      {"X5 S7 W10 O30", kWayland, false, "the xterm's, not the previous window's"},
      {"W5 S7 X10 O30", kXterm, false, "the Wayland program's, but the xterm came last"},
      {"W5 S7 X10 W20 O30", kWayland, false, "an older turn of the same program"},
      {"W10 S20 O30 W40 O50", kWayland, false, "taken before, and nothing new since"},
      {"W10 S20 O30 W40 S45 O50", kWayland, true, "highlighted again"},
      {"W10 S20 O30 D35 O40", kWayland, true, "our own windows in between"},
      {"W10 S20 W25 O30", kWayland, true, "the same window told again"},
      {"X10 E12 S20 O30", kEditor, true, "an X program's change counts as well"},
      {"U10 S20 O30", std::nullopt, false, "a turn of nobody's"},
      {"O10 S20", std::nullopt, false, "no other window yet"},
      {"S20", std::nullopt, false, "nothing active seen"},
      {"W10 O30", kWayland, false, "nothing highlighted"},
      // The times the events carry decide, the order they came in only
      // within one millisecond.
      {"W5 S5 O5", kWayland, true, "all in one millisecond, in order"},
      {"S5 W5 O5", kWayland, false, "one millisecond, the change first"},
      {"W10 O30 S20", kWayland, true, "read late, but stamped during the turn"},
      {"W0xfffffff0 S0x10 O0x20", kWayland, true, "across the wrap of the server's clock"},
      {"S0xfffffff0 W0x10 O0x20", kWayland, false, "older, across the wrap"},
  };
  for (const OriginCase& c : cases) {
    const SelectionOrigin origin = Play(c.events);
    EXPECT_EQ(origin.previous(), c.previous) << c.events << ": " << c.why;
    EXPECT_EQ(origin.changedDuringPrevious(), c.accepted) << c.events << ": " << c.why;
  }
}

}  // namespace
}  // namespace pivdor
