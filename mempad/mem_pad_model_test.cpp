/*
 * Drives the memory pad model through its public calls and checks the state it shows, the recorded
 * calls, the message boxes and the bytes of the page files. Every rig has its own temporary
 * directory, so a test writes its page files before open() loads page 1, or starts from empty
 * cells. Dials, minimises and window requests land in one list, which lets a test check their
 * order as well as their number. Failing reads and writes are forced by putting a directory where
 * the file belongs.
 */
#include "mempad/mem_pad_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/settings_store.h"
#include "mempad/mem_pad_fixture.h"

namespace pivdor {
namespace {

using Strings = std::vector<std::string>;

// An entry is the name padded to 13 characters, then the number: "Dr Brown" has 8, so 5 spaces
// follow and the number starts at offset 13.
constexpr const char* kBrown = "Dr Brown     5550199";

TEST(MemPadModel, OpensOnPageOneInDialModeAtTheSavedPlace) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown}));
  // The position is read in open(), so the settings have to be on disk before it.
  ASSERT_EQ(WriteSettingsValues(AppDirectory(rig.dir.path()), {{"Pivdor", "MemoryPadX", "1500"},
                                                               {"Pivdor", "MemoryPadY", "900"}}),
            WriteOutcome::Written);
  rig.model.open();
  EXPECT_TRUE(rig.model.isOpen());
  EXPECT_EQ(rig.model.page(), 1);
  EXPECT_EQ(rig.model.pageCaption(), "&Page 1");
  EXPECT_FALSE(rig.model.editMode());
  EXPECT_EQ(rig.model.selectedCell(), 0);
  EXPECT_EQ(rig.model.focused(), PadControl::Cell);
  // Four spaces are put between the padded name and the number: with the name's own 5 that makes
  // 9.
  EXPECT_EQ(rig.model.status(), "DR BROWN         5550199");
  // The opening height of 3450 less the designed frame of 585.
  EXPECT_EQ(rig.model.clientHeight(), 2865);
  EXPECT_EQ(rig.window.geometry().left, 1500);
  EXPECT_EQ(rig.window.geometry().top, 900);
}

// With no saved place, the first place below the timer bar's strip.
TEST(MemPadModel, PlacedAtTheFirstPlaceWithoutSettingsAndKeptOnTheScreen) {
  // A null x stands for no settings at all. An empty value counts as missing and takes the first
  // place's coordinate, while "abc" is present but reads as 0: "abc" with "" gives 0, 320. A
  // window at -300, 7199 still overlaps the screen and stays where it is.
  const struct {
    const char* x;
    const char* y;
    int left, top;
  } cases[] = {
      {nullptr, nullptr, 0, 320},
      {"abc", "", 0, 320},
      {"9600", "7200", 0, 0},  // off a 9600 x 7200 screen
      {"-300", "7199", -300, 7199},
  };
  for (const auto& c : cases) {
    MemPadRig rig;
    // Starts away from the expected places, so that a result of 0 shows the model really moved the
    // window.
    rig.window.setGeometry({4000, 4000, 5100, 3450});
    if (c.x != nullptr) {
      (void)WriteSettingsValues(AppDirectory(rig.dir.path()),
                                {{"Pivdor", "MemoryPadX", c.x}, {"Pivdor", "MemoryPadY", c.y}});
    }
    rig.model.open();
    EXPECT_EQ(rig.window.geometry().left, c.left) << (c.x ? c.x : "none");
    EXPECT_EQ(rig.window.geometry().top, c.top) << (c.y ? c.y : "none");
  }
}

TEST(MemPadModel, AClickInEachModeOnEmptyAndFilledCells) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown, ""}));
  rig.model.open();

  rig.model.focus(PadControl::Cell, 1);
  EXPECT_EQ(rig.model.status(), "EMPTY CELL");
  // Release comes before click, as the mouse delivers them; this is why a filled cell below
  // records the minimise ahead of the dial.
  rig.model.releaseCell(1);
  rig.model.clickCell(1);
  EXPECT_EQ(rig.calls, Strings{});  // nothing, not even a minimise

  rig.model.focus(PadControl::Cell, 0);
  rig.model.releaseCell(0);
  rig.model.clickCell(0);
  EXPECT_EQ(rig.calls, (Strings{"minimize", "dial mp 5550199 for 'Dr Brown '"}));

  rig.calls.clear();
  rig.model.choose(PadItem::MPMemo);
  for (int cell : {0, 1}) {
    // Entering edit mode has already focused the name field, and so has the previous pass. The
    // focus is moved to the cell first, so the check after the click proves that the click brought
    // it back.
    rig.model.focus(PadControl::Cell, cell);
    rig.model.releaseCell(cell);
    rig.model.clickCell(cell);
    EXPECT_EQ(rig.model.focused(), PadControl::MemName) << cell;
  }
  EXPECT_EQ(rig.calls, Strings{});
}

// The fields follow the hovered cell; a key on the focused one dials that one.
TEST(MemPadModel, AClickDialsTheClickedCellWhateverIsHovered) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown, "Jane         5551111"}));
  rig.model.open();
  // Hovering moves the selection, and with it the status line and fields, but leaves the focus
  // alone. The two dials below therefore differ: clickCell uses the cell it is given, MPDialCell
  // the selected one.
  rig.model.hover(PadControl::Cell, 1);
  EXPECT_EQ(rig.model.status(), "JANE             5551111");
  EXPECT_EQ(rig.model.focusedCell(), 0);
  rig.model.clickCell(0);                 // Space on the focused cell
  rig.model.choose(PadItem::MPDialCell);  // F4: the selected (hovered) cell
  EXPECT_EQ(rig.calls, (Strings{"dial mp 5550199 for 'Dr Brown '", "dial mp 5551111 for 'Jane '"}));
}

TEST(MemPadModel, ShownAndDialledWithTheFirst30CharactersOfALongNumber) {
  MemPadRig rig;
  const std::string number = "1234567890123456789012345678901234";  // 34
  // "Long" and 9 spaces fill the 13 name characters, so the whole 34-digit number follows from
  // offset 13.
  rig.writePage(1, PageBytes({"Long         " + number, "Bob"}));
  rig.model.open();
  EXPECT_EQ(rig.model.phone(), number.substr(0, 30));
  EXPECT_EQ(rig.model.status(), "LONG             " + number.substr(0, 30));
  rig.model.clickCell(0);
  // The first 30 characters, of which the long-distance rule drops the 1.
  EXPECT_EQ(rig.calls, Strings{"dial mp " + number.substr(1, 29) + " for 'Long '"});
  // Stored whole: a save keeps all of it.
  rig.model.close();
  EXPECT_EQ(rig.readPage(1), PageBytes({"Long         " + number, "Bob"}));

  // An entry shorter than 14 characters is all name.
  rig.calls.clear();
  rig.model.open();
  rig.model.focus(PadControl::Cell, 1);
  EXPECT_EQ(rig.model.name(), "Bob");
  EXPECT_EQ(rig.model.phone(), "");
  // A short entry's name is not padded when it is shown: "BOB", the four separating spaces and an
  // empty number.
  EXPECT_EQ(rig.model.status(), "BOB    ");
  // What decides whether a cell can be dialled is its caption, not its number, so this click still
  // reaches the dial request.
  rig.model.clickCell(1);  // dialled with no number, which the dial rules reject
  EXPECT_EQ(rig.calls, Strings{"dial mp NV"});
}

TEST(MemPadModel, StatusLineInCapitalsCellCaptionAsStored) {
  MemPadRig rig;
  // Ten characters of name in Windows-1252 and 3 spaces make 13, so "tel 555" is the number part.
  // In capitals the byte F6 becomes D6 and E9 becomes C9.
  rig.writePage(1, PageBytes({"bj\xf6rk caf\xe9   tel 555"}));
  rig.model.open();
  EXPECT_EQ(rig.model.status(), "BJ\xd6RK CAF\xc9       TEL 555");
  EXPECT_EQ(rig.model.caption(0), "bj\xf6rk caf\xe9   ");
}

TEST(MemPadModel, StoreAndCloseWriteTheExpectedPage) {
  MemPadRig rig;
  rig.model.open();
  // The first store() enters edit mode and the later ones stay in it, so all three entries wait in
  // memory for one save.
  rig.store(0, "Dr Brown", "5550199");
  // Exactly 13 characters: no padding is added, and the number follows the name directly.
  rig.store(11, "Thirteen-char", "1-800-555-0100");
  // Store removes control characters before it pads: the name becomes 4 characters plus 9 spaces,
  // and the number 5550123.
  rig.store(39, "Caf\xe9\n", "555\r0123");  // pasted line breaks
  EXPECT_EQ(rig.readPage(1), "");           // nothing saved before Close
  rig.model.pressClose();
  EXPECT_FALSE(rig.model.editMode());
  Strings entries(40);
  entries[0] = kBrown;
  entries[11] = "Thirteen-char1-800-555-0100";
  entries[39] = "Caf\xe9         5550123";
  EXPECT_EQ(rig.readPage(1), PageBytes(entries));
  EXPECT_EQ(rig.readPage(2), "");
}

// Alt+S stores without the name field losing the focus first.
TEST(MemPadModel, StoreReachedWithTheNameFieldFocusedPadsTheName) {
  MemPadRig rig;
  rig.model.open();
  rig.model.choose(PadItem::MPMemo);
  rig.model.phoneEdited("5550199");
  rig.model.nameEdited("Bob");
  ASSERT_EQ(rig.model.focused(), PadControl::MemName);
  // The focus has not moved since the typing, so the padding seen below (3 characters plus 10
  // spaces) comes from pressStore() itself.
  rig.model.pressStore();
  EXPECT_EQ(rig.model.entry(0), "Bob          5550199");
  EXPECT_EQ(rig.model.caption(0), "Bob          ");
}

TEST(MemPadModel, NameFieldChangesTheCaptionAtOnceButTheEntryOnlyWithStore) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown}));
  rig.model.open();
  rig.model.choose(PadItem::MPMemo);
  rig.model.nameEdited("Dr Who");
  EXPECT_EQ(rig.model.caption(0), "Dr Who");
  EXPECT_EQ(rig.model.entry(0), kBrown);
  rig.model.nameEdited("A name longer than 13");
  // Cut to the first 13 characters, the width of the name part of an entry.
  EXPECT_EQ(rig.model.name(), "A name longer");
  rig.model.focus(PadControl::MemPhone);  // leaving the field pads it
  rig.model.nameEdited("x");              // typed into the number field: never the name
  rig.model.focus(PadControl::MemName);
  // Setting the name again replaces the caption, so the padding checked below comes from this
  // text: 6 characters and 7 spaces.
  rig.model.nameEdited("Dr Who");
  rig.model.focus(PadControl::MemPhone);
  EXPECT_EQ(rig.model.caption(0), "Dr Who       ");

  // A save writes the entries, not the captions. As pressStore() was not called, the entry is
  // still the old one, and loading the page again brings its caption back.
  rig.model.pressClose();  // saved, but the entry was never stored
  rig.model.close();
  rig.model.open();
  EXPECT_EQ(rig.model.caption(0), "Dr Brown     ");
  EXPECT_EQ(rig.readPage(1), PageBytes({kBrown}));
}

TEST(MemPadModel, ChangesSinceTheLastSaveAreGoneAfterAPageSwitch) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown}));
  rig.writePage(2, PageBytes({"Page two     2"}, "0"));
  rig.model.open();
  rig.store(5, "Unsaved", "1");
  rig.model.choose(PadItem::MPMemo);  // the menu item does not save
  EXPECT_TRUE(rig.model.menuEnabled(PadItem::PBKPage));
  // Switching loads the other page over the entries in memory, which is what discards the one
  // stored in cell 5.
  rig.model.choose(PadItem::PBKPage);
  EXPECT_EQ(rig.model.pageCaption(), "&Page 2");
  EXPECT_EQ(rig.model.caption(0), "Page two     ");
  // Page 2's first line is "0", so the option follows the page just loaded.
  EXPECT_FALSE(rig.model.minimizeOnDial());
  rig.model.choose(PadItem::PBKPage);
  EXPECT_EQ(rig.model.pageCaption(), "&Page 1");
  EXPECT_EQ(rig.model.caption(5), "");
  EXPECT_EQ(rig.model.entry(5), "");
  EXPECT_EQ(rig.readPage(1), PageBytes({kBrown}));
}

TEST(MemPadModel, PagesNeverSwitchInEditModeSoStoreHitsTheShownPage) {
  MemPadRig rig;
  rig.model.open();
  rig.model.choose(PadItem::MPMemo);
  EXPECT_FALSE(rig.model.menuEnabled(PadItem::PBKPage));
  // choose() checks menuEnabled() before it acts, so the request ends there and the page number
  // and entries stay as they are.
  rig.model.choose(PadItem::PBKPage);
  EXPECT_EQ(rig.model.page(), 1);
  rig.store(3, "Here", "1");
  rig.model.pressClose();
  EXPECT_EQ(rig.model.entry(3), "Here         1");
  EXPECT_EQ(rig.readPage(2), "");
}

// A page without a file, or one that ends early, shows those cells empty:
// page 1's entries never reach page 2's file.
TEST(MemPadModel, CellsAPageFileHasNoLineForAreEmpty) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown, "Jane         5551111"}, "0"));
  // Two lines only: the option and one entry. The other 39 cells have no line.
  rig.writePage(2, "1\r\nOnly one     1\r\n");
  rig.model.open();
  rig.model.choose(PadItem::PBKPage);
  EXPECT_EQ(rig.model.caption(0), "Only one     ");
  EXPECT_EQ(rig.model.caption(1), "");
  // Page 1 had turned the option off; page 2's own first line turns it on again.
  EXPECT_TRUE(rig.model.minimizeOnDial());
  rig.model.close();
  // A save writes all 41 lines, so the short file comes back at full length.
  EXPECT_EQ(rig.readPage(2), PageBytes({"Only one     1"}));

  std::filesystem::remove(rig.page(2));
  rig.model.open();
  ASSERT_FALSE(rig.model.minimizeOnDial());
  rig.model.choose(PadItem::PBKPage);
  for (int cell = 0; cell < kPadCells; ++cell) EXPECT_EQ(rig.model.caption(cell), "") << cell;
  EXPECT_FALSE(rig.model.minimizeOnDial());  // no first line: kept
  rig.model.close();
  // The file made for page 2 takes its first line from the option in force, here the "0" carried
  // over from page 1.
  EXPECT_EQ(rig.readPage(2), PageBytes({}, "0"));
}

TEST(MemPadModel, MinimizeOnDialFromTheFirstLine) {
  // Only a first line of exactly "0" turns the option off. Other text, "00" and a blank line turn
  // it on, while a file with no line at all leaves it as page 1 set it.
  const struct {
    std::string file;
    bool before;
    bool after;
  } cases[] = {
      {"0\r\n", true, false}, {"1\r\n", false, true},  {"x\r\n", false, true},
      {"\r\n", false, true},  {"00\r\n", false, true}, {"", false, false},
      {"", true, true},
  };
  for (const auto& c : cases) {
    MemPadRig rig;
    // Page 1 is loaded by open() and so sets the state that page 2 starts from.
    rig.writePage(1, c.before ? "1" : "0");
    rig.writePage(2, c.file);
    rig.model.open();
    ASSERT_EQ(rig.model.minimizeOnDial(), c.before);
    rig.model.choose(PadItem::PBKPage);
    EXPECT_EQ(rig.model.minimizeOnDial(), c.after) << "'" << c.file << "' after " << c.before;
  }
  // On when the pad opens, whatever it was when it closed.
  MemPadRig rig;
  rig.model.open();
  rig.model.choose(PadItem::MPMin);
  EXPECT_FALSE(rig.model.minimizeOnDial());
  rig.model.close();
  // Closing has just saved the option as "0". With that file still there, open() would read it
  // back and the value set on opening would not be seen.
  std::filesystem::remove(rig.page(1));
  rig.model.open();
  EXPECT_TRUE(rig.model.minimizeOnDial());
}

TEST(MemPadModel, MinimizeOnDialOnlyWhenOnAndTheCellIsFilled) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown}, "0"));
  rig.model.open();
  // The option is still off here, so of the two releases just the second, after the toggle, may
  // add a "minimize".
  rig.model.releaseCell(0);
  rig.model.choose(PadItem::MPMin);
  rig.model.releaseCell(0);
  rig.model.choose(PadItem::MPDialCell);  // F4 dials but does not minimise
  EXPECT_EQ(rig.calls, (Strings{"minimize", "dial mp 5550199 for 'Dr Brown '"}));
}

TEST(MemPadModel, ArrowsMoveOneColumnAndBeepAtTheEdges) {
  // A column has 10 cells, so an arrow adds or subtracts 10 and the target has to lie in 0 to 39.
  // From 39, Left gives 29; from 30, Right gives 40, which is outside and beeps.
  const struct {
    int cell;
    Arrow arrow;
    int focused;  // -1: a beep and no move
  } cases[] = {
      {0, Arrow::Left, -1},   {9, Arrow::Left, -1},   {10, Arrow::Left, 0},   {39, Arrow::Left, 29},
      {30, Arrow::Right, -1}, {39, Arrow::Right, -1}, {29, Arrow::Right, 39}, {0, Arrow::Right, 10},
  };
  for (const auto& c : cases) {
    MemPadRig rig;
    rig.model.open();
    rig.model.focus(PadControl::Cell, c.cell);
    rig.model.cellArrow(c.cell, c.arrow);
    EXPECT_EQ(rig.model.focusedCell(), c.focused < 0 ? c.cell : c.focused) << c.cell;
    EXPECT_EQ(rig.model.selectedCell(), c.focused < 0 ? c.cell : c.focused) << c.cell;
    EXPECT_EQ(rig.boxes.beeps(), c.focused < 0 ? 1 : 0) << c.cell;
  }
}

TEST(MemPadModel, HeightsOfBothModesByScreenHeight) {
  // The taller heights start above 9000 twips, not at it, which is why 9000 and 9001 are both
  // tried.
  const struct {
    int screenHeight;
    int edit;
    int dial;
  } cases[] = {{7200, 4200, 3450}, {9000, 4200, 3450}, {9001, 4250, 3550}, {11520, 4250, 3550}};
  for (const auto& c : cases) {
    MemPadRig rig(ScreenTwips{15360, c.screenHeight});
    rig.model.open();
    // open() uses 3450 on every screen. The 3550 of a tall screen appears once edit mode has been
    // left, so the pad does not return to its opening height there.
    EXPECT_EQ(rig.model.clientHeight(), 2865) << c.screenHeight;
    rig.model.choose(PadItem::MPMemo);
    EXPECT_EQ(rig.model.windowHeight(), c.edit) << c.screenHeight;
    // 585 is the designed frame height, 3450 - 2865; an edit height of 4200 leaves 3615 for the
    // client area.
    EXPECT_EQ(rig.model.clientHeight(), c.edit - 585) << c.screenHeight;
    EXPECT_TRUE(rig.model.editButtonsEnabled());
    EXPECT_FALSE(rig.model.cellsInTabOrder());
    EXPECT_EQ(rig.model.focused(), PadControl::MemName);
    rig.model.choose(PadItem::MPMemo);
    EXPECT_EQ(rig.model.windowHeight(), c.dial) << c.screenHeight;
    EXPECT_FALSE(rig.model.editButtonsEnabled());
    EXPECT_TRUE(rig.model.cellsInTabOrder());
    EXPECT_EQ(rig.model.focused(), PadControl::Cell);
  }
}

TEST(MemPadModel, HoverShowsACellOnlyInDialModeAndFocusesTheEditRow) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown, "Jane         5551111"}));
  rig.model.open();
  rig.model.hover(PadControl::Store);  // hidden in dial mode
  EXPECT_EQ(rig.model.focused(), PadControl::Cell);
  rig.model.choose(PadItem::MPMemo);
  // Ignored in edit mode, or moving the mouse across the cells would change which one is being
  // edited.
  rig.model.hover(PadControl::Cell, 1);
  EXPECT_EQ(rig.model.selectedCell(), 0);
  EXPECT_EQ(rig.model.name(), "Dr Brown     ");
  // Edit mode starts with the focus on MemName. Coming last, it has lost the focus by then, so its
  // check needs a real move too.
  for (PadControl c : {PadControl::MemPhone, PadControl::Store, PadControl::Clear,
                       PadControl::Close, PadControl::MemName}) {
    rig.model.hover(c);
    EXPECT_EQ(rig.model.focused(), c);
  }
}

TEST(MemPadModel, ClearEmptiesTheSelectedCell) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown, "Jane         5551111"}));
  rig.model.open();
  rig.model.choose(PadItem::MPMemo);
  // Focusing the cell selects it, and the click then moves the focus to the name field without
  // changing the selection. Clear works on the selected cell.
  rig.model.focus(PadControl::Cell, 1);
  rig.model.clickCell(1);
  rig.model.pressClear();
  EXPECT_EQ(rig.model.caption(1), "");
  EXPECT_EQ(rig.model.name(), "");
  EXPECT_EQ(rig.model.phone(), "");
  rig.model.pressClose();
  EXPECT_EQ(rig.readPage(1), PageBytes({kBrown}));
}

// A page that exists but cannot be read shows empty cells, says so once,
// and is never overwritten: the entries in it are not lost. What is stored
// on it cannot be saved: that is told, and the pad stays open with it.
TEST(MemPadModel, AnUnreadablePageIsToldOnceAndNeverSavedOver) {
  MemPadRig rig;
  // A directory under the page's name exists but cannot be read as a file.
  std::filesystem::create_directory(rig.page(2));
  rig.writePage(1, PageBytes({kBrown}));
  rig.model.open();
  rig.model.choose(PadItem::PBKPage);
  for (int cell = 0; cell < kPadCells; ++cell) ASSERT_EQ(rig.model.caption(cell), "");
  ASSERT_EQ(rig.boxes.shown().size(), 1u);
  EXPECT_EQ(rig.boxes.shown()[0].title, "Pivdor Error...");
  EXPECT_EQ(rig.boxes.shown()[0].style, 4144);
  EXPECT_NE(rig.boxes.shown()[0].text.find("PIVDORP2.PBK"), std::string::npos);
  EXPECT_EQ(rig.boxes.beeps(), 1);
  // Closed untouched, it closes without a word: nothing is lost.
  rig.model.close();
  EXPECT_FALSE(rig.model.isOpen());
  EXPECT_EQ(rig.boxes.shown().size(), 1u);

  rig.model.open();
  rig.model.choose(PadItem::PBKPage);
  // The record of having told the user outlives close() and open(); a successful read of that page
  // is what resets it.
  EXPECT_EQ(rig.boxes.shown().size(), 1u);  // once
  rig.store(0, "Lost", "1");
  // This save and the close() below each fail and show a box. With the notice from the first load
  // that makes the 3 counted further down.
  rig.model.pressClose();
  EXPECT_TRUE(rig.model.editMode());
  EXPECT_FALSE(rig.model.close());
  EXPECT_TRUE(rig.model.isOpen());
  EXPECT_EQ(rig.model.caption(0), "Lost         ");
  ASSERT_EQ(rig.boxes.shown().size(), 3u);
  EXPECT_NE(rig.boxes.shown()[2].text.find("was not saved to"), std::string::npos);
  EXPECT_NE(rig.boxes.shown()[2].text.find("PIVDORP2.PBK"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(rig.page(2)));
  rig.model.programEnds();
  // Page 2 was the current page throughout the failed saves, so page 1 keeps the content it had.
  EXPECT_EQ(rig.readPage(1), PageBytes({kBrown}));
}

// A page file that cannot be replaced (here a directory stands where the
// file was, as a full disk or a read-only folder would refuse it): each way
// of saving tells it once, naming the file, and keeps the pad open with the
// entries shown; once the file can be written, the same way saves them.
TEST(MemPadModel, AFailedSaveIsToldAndThePadStaysOpenToTryAgain) {
  // One way the user can trigger a save, paired with a check of whether the model moved on
  // afterwards.
  struct Way {
    const char* name;
    std::function<bool(MemPadModel&)> save;  // true when the pad went on as after a save
  };
  const std::vector<Way> ways{
      {"Close button",
       [](MemPadModel& m) {
         m.pressClose();
         return !m.editMode();
       }},
      {"closing the pad", [](MemPadModel& m) { return m.close() && !m.isOpen(); }},
      {"File > Exit",
       [](MemPadModel& m) {
         m.choose(PadItem::PBExitMenu);
         return !m.isOpen();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    MemPadRig rig;
    rig.writePage(1, PageBytes({kBrown}));
    rig.model.open();
    rig.store(1, "Kept", "2");
    // Swapped after the page was loaded, so the page counts as readable and it is the write that
    // fails.
    std::filesystem::remove(rig.page(1));
    std::filesystem::create_directory(rig.page(1));

    EXPECT_FALSE(way.save(rig.model));
    EXPECT_TRUE(rig.model.isOpen());
    // Holds for all three ways: the Close button leaves edit mode after a successful save, and
    // closing the pad does not change the mode.
    EXPECT_TRUE(rig.model.editMode());
    EXPECT_EQ(rig.model.caption(1), "Kept         ");
    EXPECT_EQ(rig.model.entry(1), "Kept         2");
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].title, "Pivdor Error...");
    EXPECT_EQ(rig.boxes.shown()[0].style, 4144);
    // rfind with position 0 matches at the start alone, so this checks how the message begins.
    EXPECT_EQ(rig.boxes.shown()[0].text.rfind("Memory Pad page 1 was not saved to\r", 0), 0u)
        << rig.boxes.shown()[0].text;
    EXPECT_NE(rig.boxes.shown()[0].text.find("PIVDORP1.PBK"), std::string::npos);

    // With the directory gone the same call can create the file. The entries are still in memory,
    // so nothing has to be typed again.
    std::filesystem::remove(rig.page(1));
    EXPECT_TRUE(way.save(rig.model));
    EXPECT_EQ(rig.readPage(1), PageBytes({kBrown, "Kept         2"}));
    // Still the one box from the failure: a save that works adds no message.
    EXPECT_EQ(rig.boxes.shown().size(), 1u);
  }
}

// Nothing stored since the page was read: a save that fails loses nothing,
// so the pad closes as usual and says nothing.
TEST(MemPadModel, AFailedSaveOfAnUnchangedPageClosesQuietly) {
  MemPadRig rig;
  rig.writePage(1, PageBytes({kBrown}));
  rig.model.open();
  std::filesystem::remove(rig.page(1));
  std::filesystem::create_directory(rig.page(1));
  // close() compares the page with the text remembered when it was loaded, not with what is on
  // disk now. The two are equal, so the failed write does not hold the pad open.
  EXPECT_TRUE(rig.model.close());
  EXPECT_FALSE(rig.model.isOpen());
  EXPECT_TRUE(rig.boxes.shown().empty());
}

// At the program's end the pad cannot stay open: the failure is told, in a
// box or, when the program ends on a signal, on standard error.
TEST(MemPadModel, AFailedSaveAtTheProgramsEndIsTold) {
  for (TellBy how : {TellBy::MessageBox, TellBy::StandardError}) {
    MemPadRig rig;
    rig.model.open();
    rig.store(0, "Kept", "2");
    // Made after open(): had it been there before, the page would have loaded as unreadable, and
    // its notice would add a second box.
    std::filesystem::create_directory(rig.page(1));
    ::testing::internal::CaptureStderr();
    rig.model.programEnds(how);
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (how == TellBy::MessageBox) {
      ASSERT_EQ(rig.boxes.shown().size(), 1u);
      EXPECT_NE(rig.boxes.shown()[0].text.find("PIVDORP1.PBK"), std::string::npos);
      EXPECT_EQ(err, "");
    } else {
      EXPECT_TRUE(rig.boxes.shown().empty());
      EXPECT_NE(err.find("Memory Pad page 1 was not saved to"), std::string::npos) << err;
      EXPECT_NE(err.find("PIVDORP1.PBK"), std::string::npos) << err;
    }
  }
}

TEST(MemPadModel, ASaveReplacesThePageFileFoundWhateverItsCase) {
  MemPadRig rig;
  // Written in capitals, which differs from the spelling rig.page() gives. Where case matters in
  // file names these are two files, so the checks at the end show which one the save replaced.
  testing::WriteBytes(rig.dir / "PIVDORP1.PBK", PageBytes({kBrown}));
  rig.model.open();
  EXPECT_EQ(rig.model.caption(0), "Dr Brown     ");
  rig.store(1, "New", "2");
  rig.model.pressClose();
  EXPECT_FALSE(std::filesystem::exists(rig.page(1)));
  EXPECT_EQ(testing::ReadBytes(rig.dir / "PIVDORP1.PBK"), PageBytes({kBrown, "New          2"}));
}

TEST(MemPadModel, TheProgramEndingWithThePadOpenSavesThePage) {
  MemPadRig rig;
  rig.model.open();
  rig.store(2, "Kept", "3");
  // Saves without closing the pad, which is why close() below still has a page to write.
  rig.model.programEnds();
  EXPECT_EQ(rig.readPage(1), PageBytes({"", "", "Kept         3"}));
  // A closed pad has nothing to save.
  std::filesystem::remove(rig.page(1));
  rig.model.close();
  // close() has just written the file again. It is removed once more so that a save by
  // programEnds() would show.
  std::filesystem::remove(rig.page(1));
  rig.model.programEnds();
  EXPECT_FALSE(std::filesystem::exists(rig.page(1)));
}

TEST(MemPadModel, SavePositionWritesTheTwoKeysAndNothingElseDoes) {
  MemPadRig rig;
  const AppDirectory dir(rig.dir.path());
  rig.model.open();
  rig.window.setGeometry({1234, 567, 5100, 3450});
  rig.model.close();
  EXPECT_EQ(ReadSettingsValue(dir, "Pivdor", "MemoryPadX"), "");
  rig.model.open();
  // open() has placed the window anew, as no position was saved. Without this the first place
  // would be written instead.
  rig.window.setGeometry({1234, 567, 5100, 3450});
  rig.model.choose(PadItem::MPPSve);
  EXPECT_EQ(testing::ReadBytes(SettingsFilePath(dir)),
            "[Pivdor]\r\nMemoryPadX=1234\r\nMemoryPadY=567\r\n");
}

TEST(MemPadModel, AFailedSavePositionIsTold) {
  MemPadRig rig;
  rig.model.open();
  // Made after open(), which reads the position from the same path.
  std::filesystem::create_directory(SettingsFilePath(AppDirectory(rig.dir.path())));
  rig.model.choose(PadItem::MPPSve);
  ASSERT_EQ(rig.boxes.shown().size(), 1u);
  EXPECT_EQ(rig.boxes.shown()[0].text.rfind("The position was not saved to\r", 0), 0u);
  EXPECT_NE(rig.boxes.shown()[0].text.find("PIVDORPR.INI"), std::string::npos);
}

TEST(MemPadModel, WindowKeysAndMenuItemsReachTheirServices) {
  MemPadRig rig;
  rig.model.open();
  // open() does not raise the window into the topmost band, so the test does it to give F1
  // something to drop.
  rig.window.setTopMost(true);
  rig.model.windowKey(kKeyF1);
  EXPECT_FALSE(rig.window.topMost());  // dropped before the help shows
  EXPECT_EQ(rig.help.keywords(), Strings{"memory help"});
  rig.model.choose(PadItem::MPHelp);
  EXPECT_EQ(rig.help.keywords(), (Strings{"memory help", "memory help"}));
  rig.model.windowKey(kKeyF7);
  rig.model.windowKey(kKeyF9);
  rig.model.choose(PadItem::MRDSN);
  rig.model.choose(PadItem::MPWinMain);
  EXPECT_FALSE(rig.model.menuEnabled(PadItem::MPWinLog));
  // The viewer is not offered yet, so this choice records nothing; the single "log" in the list
  // below comes from the later one.
  rig.model.choose(PadItem::MPWinLog);
  rig.commands.windows.absent.clear();  // a log viewer now
  // The offer is asked for on every call, so a window that becomes available enables its item
  // without reopening the pad.
  EXPECT_TRUE(rig.model.menuEnabled(PadItem::MPWinLog));
  rig.model.choose(PadItem::MPWinLog);
  EXPECT_EQ(rig.calls, (Strings{"bar to front", "next call mode", "dial st 5559999 for 'STORED'",
                                "main", "log"}));
  rig.model.activated();
  EXPECT_TRUE(rig.window.topMost());
}

}  // namespace
}  // namespace pivdor
