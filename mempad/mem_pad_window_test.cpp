/*
 * Drives a real MemPadWindow with QTest's mouse and key events over the model a MemPadRig holds,
 * then checks the widgets, the calls the rig recorded and the bytes of the page files. A test
 * starts with open(), which puts page 1 on disk before the model opens it. From there the focus is
 * state the steps share: press() sends a key to the widget that has it, so an earlier click, hover
 * or Tab decides where a later key lands. F5 turns edit mode on and off, and a click on a cell
 * does different work in each mode.
 */
#include "mempad/mem_pad_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "mempad/mem_pad_fixture.h"

namespace pivdor {
namespace {

using Strings = std::vector<std::string>;

class MemPadWindowTest : public ::testing::Test {
 protected:
  // The screen is a constructor argument because rig_ is built here, before the body of a derived
  // fixture could set it.
  explicit MemPadWindowTest(ScreenTwips screen = {}) : rig_(screen) {}

  // The page is written before the model opens, and the window is built on the model before that.
  // The wait for activation matters to every test that asks for focus: in an inactive window
  // hasFocus() is false and there is no focus widget to send keys to.
  void open(const std::string& page1 = PageBytes({"Dr Brown     5550199",
                                                  "Jane & Co    5551111"})) {
    rig().writePage(1, page1);
    window = std::make_unique<MemPadWindow>(rig().model);
    rig().model.open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  MemPadRig& rig() { return rig_; }
  // The cast is unchecked, so pass MemName or MemPhone here, and Store, Close or Clear to
  // button().
  QLineEdit* field(PadControl c) const { return static_cast<QLineEdit*>(window->control(c)); }
  QPushButton* button(PadControl c) const { return static_cast<QPushButton*>(window->control(c)); }
  // The target is looked up at each press, so a Tab or click just before changes it. With no focus
  // widget the window itself gets the key.
  void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : window.get(), static_cast<Qt::Key>(key), mods);
  }
  // Leaves out the menu bar, whose height depends on style and font, so tests can compare with
  // fixed numbers.
  int clientHeight() const { return window->centralWidget()->height(); }

  MemPadRig rig_;
  // Declared after rig_ and so destroyed before it, while the model the window refers to still
  // exists.
  std::unique_ptr<MemPadWindow> window;
};

TEST_F(MemPadWindowTest, ControlsSitAtTheirDesignedPlaces) {
  open();
  EXPECT_EQ(window->windowTitle(), "Memory Pad");
  EXPECT_EQ(window->minimumSize(), window->maximumSize());  // fixed border
  EXPECT_EQ(window->centralWidget()->size(), QSize(338, 191));
  for (int i = 0; i < kPadCells; ++i) {
    // Indexes run down the columns, ten cells to each. Cell 12 is column 1, row 2: x = 6 + 82 =
    // 88, y = 26 + 32 = 58. The steps of 82 and 16 leave one pixel between cells of 81 by 15.
    EXPECT_EQ(window->cell(i)->geometry(), QRect(6 + 82 * (i / 10), 26 + 16 * (i % 10), 81, 15))
        << i;
  }
  EXPECT_EQ(window->statusLine()->geometry(), QRect(6, 6, 327, 17));
  // The status line shows the 13-character name in capitals, four more spaces and then the number,
  // so the number starts at the 18th character.
  EXPECT_EQ(window->statusLine()->text(), "DR BROWN         5550199");
  EXPECT_EQ(window->statusLine()->accessibleName(), "DR BROWN         5550199");
  // Positions of the two fields are relative to their panels: this one stands at (6 + 38, 194 + 2)
  // = (44, 196) in the client area. That is below the 191 pixels shown outside edit mode.
  EXPECT_EQ(field(PadControl::MemName)->geometry(), QRect(38, 2, 117, 13));
  EXPECT_EQ(field(PadControl::MemName)->parentWidget()->geometry(), QRect(6, 194, 159, 17));
  EXPECT_EQ(field(PadControl::MemPhone)->geometry(), QRect(24, 2, 135, 13));
  EXPECT_EQ(field(PadControl::MemPhone)->parentWidget()->geometry(), QRect(168, 194, 165, 17));
  // These are kPadNameLength and kPadNumberLength, so what fits in the fields is not cut again by
  // MakePadEntry.
  EXPECT_EQ(field(PadControl::MemName)->maxLength(), 13);
  EXPECT_EQ(field(PadControl::MemPhone)->maxLength(), 60);
  EXPECT_EQ(button(PadControl::Store)->geometry(), QRect(7, 214, 75, 19));
  EXPECT_EQ(button(PadControl::Close)->geometry(), QRect(130, 214, 75, 19));
  EXPECT_EQ(button(PadControl::Clear)->geometry(), QRect(258, 214, 75, 19));
  EXPECT_EQ(button(PadControl::Store)->text(), "&Store");
  EXPECT_EQ(button(PadControl::Close)->text(), "&Close");
  EXPECT_EQ(button(PadControl::Clear)->text(), "C&lear");
  EXPECT_EQ(field(PadControl::MemName)->palette().color(QPalette::Text), QColor(255, 0, 0));
  // A caption's "&" is shown, not taken for a mnemonic.
  EXPECT_EQ(window->cell(1)->text(), "Jane && Co    ");
  // Spoken names count cells from 1 and drop the padding, while the code's indexes count from 0.
  EXPECT_EQ(window->cell(0)->accessibleName(), "Cell 1: Dr Brown, 5550199");
  EXPECT_EQ(window->cell(1)->accessibleName(), "Cell 2: Jane & Co, 5551111");
  EXPECT_EQ(window->cell(2)->accessibleName(), "Cell 3, empty");
}

TEST_F(MemPadWindowTest, MenusCarryTheirCaptionsAndShortcuts) {
  open();
  const struct {
    PadItem item;
    const char* caption;
    QKeySequence key;
    bool enabled;
  } items[] = {
      {PadItem::PBExitMenu, "E&xit", {}, true},
      {PadItem::MPMemo, "&Cell", QKeySequence(Qt::Key_F5), true},
      {PadItem::MPDialCell, "&Pivdor !", QKeySequence(Qt::Key_F4), true},
      {PadItem::MRDSN, "&Redial Stored", QKeySequence(Qt::Key_F8), true},
      {PadItem::MPWinLog, "&Log", QKeySequence(Qt::Key_F2), false},  // no log viewer yet
      {PadItem::MPWinMain, "&Main", QKeySequence(Qt::Key_F3), true},
      {PadItem::MPPSve, "&Save Position", {}, true},
      {PadItem::MPMin, "Mi&nimize on Dial", {}, true},
      {PadItem::PBKPage, "&Page 1", {}, true},
      {PadItem::MPHelp, "&Help", {}, true},
  };
  for (const auto& i : items) {
    EXPECT_EQ(window->action(i.item)->text(), i.caption);
    EXPECT_EQ(window->action(i.item)->shortcut(), i.key) << i.caption;
    EXPECT_EQ(window->action(i.item)->isEnabled(), i.enabled) << i.caption;
  }
  QStringList menus;
  for (QAction* a : window->menuBar()->actions()) menus << a->text();
  // Help is missing from this list because it lives in a menu bar of its own, helpBar(). The page
  // item is a top-level entry and changes its caption with the page.
  EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Options", "&Window", "&Page 1"}));
  // Help sits at the right end of the menu bar.
  const QRect bar = window->menuBar()->geometry();
  EXPECT_EQ(window->helpBar()->geometry().topRight(), bar.topRight());
  EXPECT_EQ(window->helpBar()->height(), bar.height());
  EXPECT_TRUE(window->helpBar()->isVisible());
  EXPECT_TRUE(window->action(PadItem::MPMin)->isChecked());

  // Alt+H and F1 open the help; Alt+P switches the page.
  press(Qt::Key_H, Qt::AltModifier);
  press(Qt::Key_F1);
  EXPECT_EQ(rig().help.keywords(), (Strings{"memory help", "memory help"}));
  rig().commands.windows.absent.clear();  // a log viewer now, offered from the next repaint
  press(Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(window->action(PadItem::PBKPage)->text(), "&Page 2");
  // open() wrote page 1 only, so page 2 comes up with empty cells.
  EXPECT_EQ(window->cell(0)->text(), "");

  // F2 reaches the log only because the page switch above repainted the window and enabled its
  // action. F7 and F9 work although the table above has no item with those keys.
  press(Qt::Key_F2);
  press(Qt::Key_F3);
  press(Qt::Key_F7);
  press(Qt::Key_F8);
  press(Qt::Key_F9);
  EXPECT_EQ(rig().calls, (Strings{"log", "main", "bar to front", "dial st 5559999 for 'STORED'",
                                  "next call mode"}));
}

TEST_F(MemPadWindowTest, TabOrderInBothModes) {
  open();
  ASSERT_TRUE(window->cell(0)->hasFocus());
  // Tab follows the cell indexes, so it goes down a column before it moves to the next.
  for (int i = 1; i < kPadCells; ++i) {
    press(Qt::Key_Tab);
    ASSERT_TRUE(window->cell(i)->hasFocus()) << i;
  }
  press(Qt::Key_Tab);
  EXPECT_TRUE(window->cell(0)->hasFocus());  // the edit row is no tab stop

  press(Qt::Key_F5);
  ASSERT_TRUE(field(PadControl::MemName)->hasFocus());
  // MemName comes last to show that the fifth Tab wraps round inside the edit row and does not go
  // on to the cells.
  for (PadControl c : {PadControl::MemPhone, PadControl::Store, PadControl::Close,
                       PadControl::Clear, PadControl::MemName}) {
    press(Qt::Key_Tab);
    EXPECT_TRUE(window->control(c)->hasFocus()) << static_cast<int>(c);
  }
  EXPECT_FALSE(window->action(PadItem::PBKPage)->isEnabled());
  // The second F5 leaves edit mode and gives the focus back to the selected cell. The Tab after it
  // shows that the cells are tab stops again.
  press(Qt::Key_F5);
  EXPECT_TRUE(window->cell(0)->hasFocus());
  press(Qt::Key_Tab);
  EXPECT_TRUE(window->cell(1)->hasFocus());
}

TEST_F(MemPadWindowTest, HeightsOfBothModes) {
  open();
  EXPECT_FALSE(button(PadControl::Store)->isEnabled());
  press(Qt::Key_F5);
  // Edit mode adds 50 pixels to the 191, enough for the buttons, which end at 214 + 19 = 233.
  EXPECT_EQ(clientHeight(), 241);
  EXPECT_TRUE(window->action(PadItem::MPMemo)->isChecked());
  EXPECT_TRUE(button(PadControl::Store)->isEnabled());
  // The window is exactly the menu bar and the client area, so a change of mode has to resize the
  // window itself.
  EXPECT_EQ(window->height(), clientHeight() + window->menuBar()->height());
  QTest::mouseClick(button(PadControl::Close), Qt::LeftButton);
  EXPECT_EQ(clientHeight(), 191);
  EXPECT_FALSE(button(PadControl::Close)->isEnabled());
}

class MemPadTallScreenTest : public MemPadWindowTest {
 protected:
  // At 15 twips to the pixel (96 dots per inch) this screen is 1024 by 768.
  MemPadTallScreenTest() : MemPadWindowTest(ScreenTwips{15360, 11520}) {}
};

TEST_F(MemPadTallScreenTest, HeightsOfBothModes) {
  open();
  EXPECT_EQ(clientHeight(), 191);  // opens at its designed size
  press(Qt::Key_F5);
  EXPECT_EQ(clientHeight(), 244);
  EXPECT_TRUE(button(PadControl::Store)->isVisible());
  // In edit mode a click selects the cell, and F5 then returns the focus to it.
  QTest::mouseClick(window->cell(12), Qt::LeftButton);
  press(Qt::Key_F5);
  // Leaving edit mode goes to 198 here and not back to the 191 it opened with. With the panels at
  // y = 194, as in the first test, their top four pixels would show, so the edit row has to be
  // hidden and not just left outside the window.
  EXPECT_EQ(clientHeight(), 198);
  // The strip below the cells stays empty, and the focus is on the cell
  // that was selected.
  EXPECT_FALSE(button(PadControl::Store)->isVisible());
  EXPECT_FALSE(field(PadControl::MemName)->isVisible());
  EXPECT_TRUE(window->cell(12)->hasFocus());
  EXPECT_EQ(rig().model.selectedCell(), 12);
}

TEST_F(MemPadWindowTest, AClickDialsAndMinimizesHoverShowsTheCell) {
  open();
  QTest::mouseMove(window->cell(1));
  EXPECT_EQ(window->statusLine()->text(), "JANE & CO        5551111");
  QTest::mouseClick(window->cell(1), Qt::LeftButton);
  // The window minimizes before it dials. The name passed on keeps one space of its padding to 13.
  EXPECT_EQ(rig().calls, (Strings{"minimize", "dial mp 5551111 for 'Jane & Co '"}));
  QTest::mouseMove(window->cell(5));
  EXPECT_EQ(window->statusLine()->text(), "EMPTY CELL");
  QTest::mouseClick(window->cell(5), Qt::LeftButton);
  // Still the two calls from before: clicking an empty cell neither minimizes nor dials.
  EXPECT_EQ(rig().calls.size(), 2u);
}

// Space on the focused cell dials that cell, not the one under the mouse.
TEST_F(MemPadWindowTest, HoverThenKeyboardDialsTheFocusedCell) {
  open();
  // Focus goes to cell 0 and the mouse to cell 1, so that the two keys below have different cells
  // to act on.
  window->cell(0)->setFocus(Qt::TabFocusReason);
  QTest::mouseMove(window->cell(1));
  ASSERT_EQ(window->statusLine()->text(), "JANE & CO        5551111");
  press(Qt::Key_Space);
  press(Qt::Key_F4);  // the selected cell: the hovered one
  // No "minimize" comes before either call, unlike the mouse click in the test above.
  EXPECT_EQ(rig().calls,
            (Strings{"dial mp 5550199 for 'Dr Brown '", "dial mp 5551111 for 'Jane & Co '"}));
}

TEST_F(MemPadWindowTest, ArrowsMoveOneColumnAndBeepAtTheEdge) {
  open();
  // One column is ten indexes, so Right goes from cell 0 to cell 10.
  press(Qt::Key_Right);
  EXPECT_TRUE(window->cell(10)->hasFocus());
  press(Qt::Key_Left);
  // The first Left returns to cell 0; this one has no column to go to, so it leaves the focus
  // there and gives the one beep.
  press(Qt::Key_Left);
  EXPECT_TRUE(window->cell(0)->hasFocus());
  EXPECT_EQ(rig().boxes.beeps(), 1);
}

TEST_F(MemPadWindowTest, TypedNameChangesTheCaptionAndStoreByItsLetterPadsIt) {
  open();
  press(Qt::Key_F5);
  // In edit mode the click also moves the focus to the name field, ready for typing.
  QTest::mouseClick(window->cell(3), Qt::LeftButton);
  ASSERT_TRUE(field(PadControl::MemName)->hasFocus());
  for (QChar c : QString::fromUtf8("\u0141\u00f3d\u017a Bob")) {
    QTest::sendKeyEvent(QTest::Click, field(PadControl::MemName), Qt::Key_unknown, QString(c),
                        Qt::NoModifier);
  }
  // The letters Windows-1252 lacks are left out, and nothing else.
  EXPECT_EQ(field(PadControl::MemName)->text(), QString::fromUtf8("\u00f3d Bob"));
  // The caption follows the typing unpadded, while the model's entry stays empty until Store.
  EXPECT_EQ(window->cell(3)->text(), QString::fromUtf8("\u00f3d Bob"));
  EXPECT_EQ(rig().model.entry(3), "");
  QTest::mouseMove(field(PadControl::MemPhone));  // hover gives the focus
  ASSERT_TRUE(field(PadControl::MemPhone)->hasFocus());
  QTest::keyClicks(field(PadControl::MemPhone), "5550199");
  field(PadControl::MemName)->setFocus(Qt::TabFocusReason);
  press(Qt::Key_S, Qt::AltModifier);
  // The literal is split because a hex escape takes every hex digit that follows, and "d" is one.
  // The name has 6 characters, so 7 spaces come before the number.
  EXPECT_EQ(rig().model.entry(3),
            "\xf3"
            "d Bob       5550199");
  EXPECT_EQ(window->cell(3)->text(), QString::fromUtf8("\u00f3d Bob       "));
  press(Qt::Key_C, Qt::AltModifier);  // Close saves
  EXPECT_EQ(rig().readPage(1), PageBytes({"Dr Brown     5550199", "Jane & Co    5551111", "",
                                          "\xf3"
                                          "d Bob       5550199"}));
}

// Edits by keys and clicks in quick succession, across both pages: each
// entry lands in its own cell of its own page.
TEST_F(MemPadWindowTest, QuickEditsOnBothPagesLandInTheirOwnCells) {
  open();
  // Needs edit mode, where the click selects the cell and focuses the name field. Outside it the
  // same click would dial.
  auto storeIn = [this](int cell, const char* name, const char* number) {
    QTest::mouseClick(window->cell(cell), Qt::LeftButton);
    QTest::keyClicks(field(PadControl::MemName), name);
    press(Qt::Key_Tab);
    QTest::keyClicks(field(PadControl::MemPhone), number);
    press(Qt::Key_S, Qt::AltModifier);
  };
  press(Qt::Key_F5);
  storeIn(5, "Five", "5");
  // Close saves page 1 and leaves edit mode, which has to happen before Alt+P can switch the page.
  press(Qt::Key_C, Qt::AltModifier);
  press(Qt::Key_P, Qt::AltModifier);
  press(Qt::Key_F5);
  press(Qt::Key_P, Qt::AltModifier);  // no page switch in edit mode
  storeIn(5, "P2", "25");
  storeIn(6, "Six", "26");
  QTest::mouseClick(window->cell(7), Qt::LeftButton);
  QTest::keyClicks(field(PadControl::MemName), "Unstored");
  // Closing without Store drops the typed name, so page 2 below ends at cell 6.
  press(Qt::Key_C, Qt::AltModifier);
  press(Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(window->cell(5)->text(), "Five         ");
  EXPECT_EQ(rig().readPage(1), PageBytes({"Dr Brown     5550199", "Jane & Co    5551111", "", "",
                                          "", "Five         5"}));
  EXPECT_EQ(rig().readPage(2),
            PageBytes({"", "", "", "", "", "P2           25", "Six          26"}, "1"));
}

TEST_F(MemPadWindowTest, ClosingTheWindowSavesThePage) {
  open(PageBytes({}, "0"));
  press(Qt::Key_F5);
  QTest::keyClicks(field(PadControl::MemName), "Kept");
  press(Qt::Key_S, Qt::AltModifier);
  window->close();
  EXPECT_FALSE(rig().model.isOpen());
  // Store put the entry in the model and closing the window wrote it. Without a number the entry
  // is still the name padded to 13, and the flag line keeps its "0".
  EXPECT_EQ(rig().readPage(1), PageBytes({"Kept         "}, "0"));
}

// A page that cannot be saved (a directory stands where its file was)
// keeps the window open with what was stored.
TEST_F(MemPadWindowTest, AWindowWhosePageCannotBeSavedStaysOpen) {
  open(PageBytes({}, "0"));
  press(Qt::Key_F5);
  QTest::keyClicks(field(PadControl::MemName), "Kept");
  press(Qt::Key_S, Qt::AltModifier);
  // A file cannot be renamed over a directory, whoever runs the test. Taking away write permission
  // would not stop root.
  std::filesystem::remove(rig().page(1));
  std::filesystem::create_directory(rig().page(1));
  // close() returns false when the close event is refused.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->cell(0)->text(), "Kept         ");
  EXPECT_EQ(rig().boxes.shown().size(), 1u);
}

}  // namespace
}  // namespace pivdor
