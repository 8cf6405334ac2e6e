/*
 * Feeds the ledger scripted event sequences and checks which toplevel it names as the previous one
 * and whether the selection counts as coming from there. Desk supplies four known toplevels and
 * moves the focus between them; the tests call the ledger directly where the order or content of
 * events must differ from that. No compositor takes part, so each sequence is exactly what the
 * test writes.
 */
#include "platform/wayland/toplevel_ledger.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

constexpr ToplevelLedger::Id kEditor = 1, kTerminal = 2, kOurs = 3, kOther = 4;
constexpr auto kPrimary = SelectionKind::Primary;

// A desktop of an editor, a terminal, our keypad window and another program,
// as the compositor would announce them; activate() moves the focus as a
// compositor does, the old toplevel told after the new one.
class Desk {
 public:
  Desk() {
    ledger.update(kEditor, "org.gnome.gedit", false);
    ledger.update(kTerminal, "XTerm", false);
    ledger.update(kOurs, "pivdorpr", false);
    ledger.update(kOther, "org.example.Calendar", false);
  }
  void activate(ToplevelLedger::Id id) {
    // Must be read before the update below, which overwrites the active id. On the first
    // activation it is empty and no toplevel is told it lost the focus.
    const auto before = ledger.active();
    ledger.update(id, appIds.at(id), true);
    if (before && *before != id) ledger.update(*before, appIds.at(*before), false);
  }
  void highlight(ToplevelLedger::Id id) {
    activate(id);
    ledger.selectionChanged(kPrimary, true);
  }

  // Each update() replaces the stored app id, so activate() has to pass the same names again that
  // the constructor announced. An id not in this map makes at() throw.
  std::map<ToplevelLedger::Id, std::string> appIds{{kEditor, "org.gnome.gedit"},
                                                   {kTerminal, "XTerm"},
                                                   {kOurs, "pivdorpr"},
                                                   {kOther, "org.example.Calendar"}};
  ToplevelLedger ledger{{"pivdorpr", "Pivdorpr"}};
};

// Each case states two results separately, because previous() can name a program while the
// selection still isn't its own.
TEST(ToplevelLedger, TheHighlightIsTakenOnlyFromTheWindowTheUserCameFrom) {
  struct Case {
    const char* name;
    void (*steps)(Desk&);
    std::optional<ToplevelLedger::Id> previous;
    bool fromPrevious;
  };
  const Case cases[] = {
      {"highlighted there, then came to us",
       [](Desk& d) {
         d.highlight(kEditor);
         d.activate(kOurs);
       },
       kEditor, true},
      {"highlighted in one program, came to us from another",
       [](Desk& d) {
         d.highlight(kEditor);
         d.activate(kOther);
         d.activate(kOurs);
       },
       kOther, false},
      {"went away and back to the program before coming to us",
       [](Desk& d) {
         // The activation order ends as 4, 1, 3: the editor moved behind the other program, and
         // ours is skipped, so previous() gives 1. The selection still carries source 1, as focus
         // changes don't touch it.
         d.highlight(kEditor);
         d.activate(kOther);
         d.activate(kEditor);
         d.activate(kOurs);
       },
       kEditor, true},
      {"our own highlight, made in our window",
       [](Desk& d) {
         d.activate(kEditor);
         // The source becomes 3 while previous() gives 1, so the two don't match.
         d.highlight(kOurs);
       },
       kEditor, false},
      {"the highlight cleared in the program",
       [](Desk& d) {
         d.highlight(kEditor);
         d.ledger.selectionChanged(kPrimary, false);
         d.activate(kOurs);
       },
       kEditor, false},
      {"highlighted while no window was active",
       [](Desk& d) {
         // No toplevel is active yet, so the source stays empty, and activating the editor
         // afterwards doesn't claim the selection.
         d.ledger.selectionChanged(kPrimary, true);
         d.activate(kEditor);
         d.activate(kOurs);
       },
       kEditor, false},
      {"the selection already there when we connected",
       [](Desk& d) {
         d.activate(kEditor);
         d.ledger.selectionOfUnknownOwner(kPrimary);
         d.activate(kOurs);
       },
       kEditor, false},
      {"the program closed before the dial",
       [](Desk& d) {
         d.highlight(kEditor);
         // Closing removes the editor from the activation order as well as from the selection's
         // source, which leaves only our own window in the list and nothing for previous() to
         // return.
         d.ledger.closed(kEditor);
         d.activate(kOurs);
       },
       std::nullopt, false},
      {"nothing active before us", [](Desk& d) { d.activate(kOurs); }, std::nullopt, false},
  };
  for (const Case& c : cases) {
    // A new desk for each case keeps activations and selections from leaking into the next one.
    Desk desk;
    c.steps(desk);
    EXPECT_EQ(desk.ledger.previous(), c.previous) << c.name;
    // The check on c.previous comes first because the cases that expect no previous toplevel have
    // no id to dereference.
    const bool from = c.previous && desk.ledger.selectionFrom(kPrimary, *c.previous, std::nullopt);
    EXPECT_EQ(from, c.fromPrevious) << c.name;
  }
}

TEST(ToplevelLedger, OursIsKnownByItsAppIdEvenWhenItNamedItselfLate) {
  Desk desk;
  desk.highlight(kEditor);
  // Our window is active before it carries its app id (an X window whose
  // class comes after it is mapped).
  desk.ledger.update(kOurs, "", true);
  // The editor loses the focus after ours gained it, so the active id is already 3 and must stay
  // so.
  desk.ledger.update(kEditor, "org.gnome.gedit", false);
  // Repeating the activation with the name filled in keeps one entry for ours. The order is 1, 3,
  // and since 3 is now recognized as own, previous() gives 1.
  desk.ledger.update(kOurs, "pivdorpr", true);
  EXPECT_EQ(desk.ledger.active(), kOurs);
  EXPECT_EQ(desk.ledger.previous(), kEditor);
  EXPECT_TRUE(desk.ledger.selectionFrom(kPrimary, kEditor, std::nullopt));
}

TEST(ToplevelLedger, AFreshSelectionIsToldFromTheOneBeforeTheKeys) {
  Desk desk;
  desk.highlight(kEditor);
  desk.activate(kOurs);
  desk.activate(kEditor);  // the capture brings the program back
  // The count is 1 here, from the highlight alone, since activations don't add to it. The same
  // selection is thus refused as old until the next change makes the count 2.
  const unsigned long before = desk.ledger.changes(kPrimary);
  EXPECT_FALSE(desk.ledger.selectionFrom(kPrimary, kEditor, before));
  desk.ledger.selectionChanged(kPrimary, true);  // its keys selected the line
  EXPECT_TRUE(desk.ledger.selectionFrom(kPrimary, kEditor, before));
  // The clipboard is its own selection.
  EXPECT_FALSE(desk.ledger.selectionFrom(SelectionKind::Clipboard, kEditor, std::nullopt));
}

TEST(ToplevelLedger, TerminalsAreToldByTheirAppId) {
  Desk desk;
  EXPECT_TRUE(desk.ledger.isTerminal(kTerminal));
  EXPECT_FALSE(desk.ledger.isTerminal(kEditor));
  EXPECT_FALSE(desk.ledger.isTerminal(99));  // unknown toplevel
  // A toplevel may change its app id while open; the answer follows the latest one.
  desk.ledger.update(kOther, "foot", false);
  EXPECT_TRUE(desk.ledger.isTerminal(kOther));
}

}  // namespace
}  // namespace pivdor
