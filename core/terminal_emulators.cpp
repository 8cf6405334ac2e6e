/*
 * Decides whether a window is a terminal by looking up both halves of its class in a fixed table.
 * Each half goes through Known, which compares it with the entries one by one through SameLetters,
 * and one match is enough. Nothing is cached or changed between calls. Supporting a further
 * terminal takes only a new table entry, in any place and any case.
 */
#include "core/terminal_emulators.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace pivdor {
namespace {

// Compared without regard to case; both the instance and the class name are
// looked up, since terminals set one or the other to their own name.
constexpr std::string_view kTerminals[] = {"xterm",
                                           "uxterm",
                                           "lxterm",
                                           "urxvt",
                                           "rxvt",
                                           "gnome-terminal",
                                           "gnome-terminal-server",
                                           "konsole",
                                           "xfce4-terminal",
                                           "alacritty",
                                           "kitty",
                                           "st",
                                           "st-256color",
                                           "foot",
                                           "footclient",
                                           "tilix",
                                           "terminator",
                                           "mate-terminal",
                                           "lxterminal",
                                           "qterminal",
                                           "terminology",
                                           "sakura",
                                           "guake",
                                           "tilda",
                                           "eterm",
                                           "aterm",
                                           "wezterm",
                                           "org.wezfurlong.wezterm",
                                           "com.gexperts.tilix",
                                           "io.elementary.terminal"};

// Whole names are compared, not prefixes, because entries as short as "st" would otherwise claim
// names like "stx". The size test must come first: std::equal reads as many characters from the
// second text as the first one has, and would run past a shorter one. The casts matter too, since
// std::tolower is undefined for negative values, which a plain char above 0x7F can be.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool Known(std::string_view name) {
  // No entry is empty, so an empty half could not match anyway; this skips the search.
  if (name.empty()) return false;
  return std::any_of(std::begin(kTerminals), std::end(kTerminals),
                     [&](std::string_view known) { return SameLetters(known, name); });
}

}  // namespace

// For an empty instance with the class "XTerm", the first lookup fails and the second matches
// "xterm", so the answer is true.
bool IsTerminalWindowClass(std::string_view instance, std::string_view windowClass) {
  return Known(instance) || Known(windowClass);
}

}  // namespace pivdor
