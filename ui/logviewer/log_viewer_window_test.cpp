/*
 * Puts a shown viewer window through clicks, keys, menu actions and resizing, and checks what its
 * widgets, the model, the log file and the recorded calls hold afterwards. The tests start from
 * the same three-entry log, with the window active and the newest entry current. Where a test has
 * several steps they build on one another: a later check relies on the row, focus or selection an
 * earlier step left, so steps can't be reordered freely. Rows count from 0, the record numbers
 * shown from 1.
 */
#include "ui/logviewer/log_viewer_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/twips.h"
#include "log/append_line.h"
#include "ui/logviewer/log_viewer_fixture.h"
#include "ui/logviewer/log_viewer_layout.h"

namespace pivdor {
namespace {

class LogViewerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.writeLog(testing::kThreeEntries);
    // Tall enough for every entry to be in sight: at its smallest the list
    // shows less than one.
    f.store("LogWindowHeight", "4500");
    // The model comes first because the window keeps a reference to it. It is opened only once the
    // window is there to show it.
    LogViewerModel& model = f.create();
    window = std::make_unique<LogViewerWindow>(model);
    model.open();
    window->show();
    window->activateWindow();
    // Without an active window no widget has the keyboard focus and press() would miss its target.
    // A failure here is fatal, so the test body doesn't run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  LogListView* list() const { return window->listView(); }
  // visualRect() answers in the viewport's coordinates, so the click goes to the viewport and not
  // to the list itself. The row must be in sight, or the click lands outside it.
  void clickRow(int row) {
    const QRect r = list()->visualRect(list()->model()->index(row, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
  }
  // The key goes to whichever widget has the focus at that moment, so a test can follow the focus
  // from field to list without naming the widget. The window takes it when nothing has the focus.
  void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : window.get(), static_cast<Qt::Key>(key), mods);
  }
  // Uses the vertical resolution for widths as well as heights. At 96 dots per inch a pixel is 15
  // twips, so 4500 twips are 300 pixels.
  int px(int twips) const { return TwipsToPixels(twips, window->logicalDpiY()); }

  // Declared before the window so that it is destroyed after it: the window refers to the model
  // obtained from here.
  testing::ViewerFixture f;
  std::unique_ptr<LogViewerWindow> window;
};

TEST_F(LogViewerWindowTest, MenusCarryTheirCaptionsAndShortcuts) {
  const struct {
    ViewerItem item;
    const char* caption;
    QKeySequence shortcut;
  } cases[] = {
      {ViewerItem::VLGFile, "&Open", {}},
      {ViewerItem::LGSaveAs, "Save &As", {}},
      {ViewerItem::TLPSUP, "P&rint Setup", {}},
      {ViewerItem::LGSelArea, "&Selected", {}},
      {ViewerItem::LGAll, "&All", {}},
      {ViewerItem::LGClear, "&Clear Log", {}},
      {ViewerItem::LGExit, "E&xit", {}},
      {ViewerItem::EditLogEntry, "&Entry", QKeySequence(Qt::CTRL | Qt::Key_E)},
      {ViewerItem::TLOpDial, "&Pivdor !", QKeySequence(Qt::Key_F4)},
      {ViewerItem::TRSN, "&Redial Stored", QKeySequence(Qt::Key_F8)},
      {ViewerItem::TLWinMain, "&Main", QKeySequence(Qt::Key_F2)},
      {ViewerItem::TLWinPad, "Memory &Pad", QKeySequence(Qt::Key_F3)},
      {ViewerItem::TLColor, "&Toggle Color", QKeySequence(Qt::Key_F5)},
      {ViewerItem::TLWfont, "&Font", {}},
      {ViewerItem::TLMin, "Mi&nimize on Dial", {}},
      {ViewerItem::TLPSve, "&Save Attributes", {}},
      {ViewerItem::TLLHelpMenu, "&Help", {}},
  };
  for (const auto& c : cases) {
    // The comparison includes the ampersands, so moving a mnemonic to another letter fails too. An
    // empty sequence in the table asserts that the item has no shortcut.
    EXPECT_EQ(window->action(c.item)->text(), QString::fromLatin1(c.caption));
    EXPECT_EQ(window->action(c.item)->shortcut(), c.shortcut) << c.caption;
  }
  QStringList menus;
  for (QAction* a : window->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "O&ptions", "&Window", "&Help"}));
  const QRect bar = window->menuBar()->geometry();
  const QRect indicator = window->recordIndicator()->geometry();
  EXPECT_TRUE(bar.contains(indicator)) << "over the menu bar";
  EXPECT_GT(indicator.left(), bar.center().x()) << "at its right end";
  EXPECT_EQ(window->accessibleName(), "") << "named by its title";
  EXPECT_FALSE(window->action(ViewerItem::TLWinPad)->isEnabled());
  EXPECT_TRUE(window->action(ViewerItem::LGAll)->isChecked());
  EXPECT_EQ(window->windowTitle(), "PIVDORPR.LOG");
}

TEST_F(LogViewerWindowTest, TheRecordIndicatorAndStatusFieldsFollowTheCurrentEntry) {
  EXPECT_EQ(window->recordIndicator()->accessibleName(), "Record 3 of 3")
      << "activation made the newest entry current";
  clickRow(1);
  EXPECT_EQ(window->recordIndicator()->accessibleName(), "Record 2 of 3");
  EXPECT_EQ(window->recordIndicator()->text(), "<u>R</u>ecord 2 of 3") << "R as its mnemonic";
  // The blanks that pad the number in the log line are kept in the field, so they count in this
  // comparison.
  EXPECT_EQ(window->numberField()->text(), "5550199        ");
  EXPECT_EQ(window->recipientField()->text(), "MARY JONES");
  EXPECT_EQ(window->recipientField()->accessibleName(), "Recipient: MARY JONES");
  EXPECT_EQ(list()->accessibleDescription(), "Record 2 of 3") << "read out with the list";
  list()->setFocus();
  press(Qt::Key_Down);
  EXPECT_EQ(window->recordIndicator()->accessibleName(), "Record 3 of 3");
  EXPECT_EQ(window->numberField()->text(), "5551234");

  press(Qt::Key_Return);
  clickRow(0);
  QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {},
                     list()->visualRect(list()->model()->index(0, 0)).center());
  // Return dials row 2 and the double-click dials row 0. The list is compared whole, which also
  // shows that the single clicks dialed nothing.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"dial tl 5551234 for ' '",
                                               "dial tl 5550142 for 'JOHN SMITH '"}));
}

TEST_F(LogViewerWindowTest, TheEditBarLiesOverTheStatusBar) {
  const QRect statusBar = window->statusBarPanel()->geometry();
  // QRect's bottom is top + height - 1, so a bar that touches the client's lower edge ends at
  // height - 1.
  EXPECT_EQ(statusBar.bottom(), window->client()->height() - 1);
  EXPECT_EQ(statusBar.height(), px(kStatusBarHeight));
  clickRow(0);
  press(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(window->editBar()->isVisible());
  EXPECT_FALSE(window->statusBarPanel()->isVisible());
  EXPECT_EQ(window->editBar()->geometry(), statusBar);
  EXPECT_TRUE(window->action(ViewerItem::EditLogEntry)->isChecked());

  QLineEdit* date = window->editField(0);
  EXPECT_TRUE(date->hasFocus());
  QApplication::processEvents();
  EXPECT_EQ(date->selectedText(), date->text()) << "selected over its length";
  // The fields' limits are the column widths of a log line: 16 + 13 + 10 + 16 puts the recipient
  // at column 55, and its 60 characters end the line at 115.
  const int lengths[] = {16, 13, 10, 16, 60};
  for (std::size_t i = 0; i < kEditFieldCount; ++i) {
    EXPECT_EQ(window->editField(i)->maxLength(), lengths[i]);
  }
  EXPECT_EQ(window->editField(4)->text(), "JOHN SMITH");
  press(Qt::Key_Tab);
  EXPECT_TRUE(window->editField(1)->hasFocus()) << "tab order 0 to 4";

  // Up or Down from a field goes to the list and moves it; the fields follow.
  press(Qt::Key_Down);
  EXPECT_EQ(f.model().current(), 1u);
  EXPECT_EQ(window->editField(4)->text(), "MARY JONES");

  window->editField(4)->setFocus();
  // Down moved the focus to the list, so the field is focused again, and its text selected so that
  // the typed name replaces MARY JONES instead of joining it.
  window->editField(4)->selectAll();
  QTest::keyClicks(window->editField(4), "Mary Smith");
  QTest::mouseClick(window->okButton(), Qt::LeftButton);
  EXPECT_FALSE(window->editBar()->isVisible());
  EXPECT_TRUE(window->statusBarPanel()->isVisible());
  // The saved line has its full 115 characters although the name has only 10: the recipient column
  // is padded out to its 60.
  EXPECT_EQ(f.fileLines(f.defaultLog())[1].size(), 115u);
  EXPECT_EQ(f.fileLines(f.defaultLog())[1].substr(55, 10), "Mary Smith");
  EXPECT_EQ(window->windowTitle(), "PIVDORPR.LOG");
}

TEST_F(LogViewerWindowTest, PrintSelectedKeepsTheSelectionAndALoggedCallKeepsItToo) {
  const auto ctrlClick = [this](int row) {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list()->visualRect(list()->model()->index(row, 0)).center());
  };
  clickRow(0);
  ctrlClick(1);
  ctrlClick(2);
  ctrlClick(1);  // off again: rows 0 and 2 stay selected, 1 is current
  window->action(ViewerItem::LGSelArea)->trigger();

  ASSERT_EQ(f.dialogs.jobs.size(), 1u);
  const std::vector<PrintLine>& printed = f.dialogs.jobs[0].lines;
  // The two selected rows are at indexes 2 and 3, with two lines before them and two after. Being
  // fatal, the check also guards the indexing below.
  ASSERT_EQ(printed.size(), 6u);
  EXPECT_EQ(printed[2].text, f.listLines()[0]);
  EXPECT_EQ(printed[3].text, f.listLines()[2]);
  // Used again after callLogged(), so the list must keep this same selection model while its rows
  // are brought up to date.
  QItemSelectionModel* selection = list()->selectionModel();
  EXPECT_TRUE(selection->isRowSelected(0, {}));
  EXPECT_FALSE(selection->isRowSelected(1, {}));
  EXPECT_TRUE(selection->isRowSelected(2, {}));
  EXPECT_EQ(selection->currentIndex().row(), 2) << "the last line is current";
  EXPECT_EQ(window->windowTitle(), "Log Viewer");

  ASSERT_FALSE(
      AppendLine(f.defaultLog(), "Mar 08 1997 Sa  10:00:00 AM  00:00:01  5550000         NEW"));
  // The line was appended straight to the file; this call tells the model of it. The list then
  // grows from 3 rows to 4 without losing rows 0 and 2 from the selection.
  f.model().callLogged();
  EXPECT_EQ(list()->model()->rowCount(), 4);
  EXPECT_TRUE(selection->isRowSelected(0, {}) && selection->isRowSelected(2, {}));
  EXPECT_EQ(window->windowTitle(), "PIVDORPR.LOG");
  EXPECT_EQ(list()->model()->index(3, 0).data().toString().right(3), "NEW");
}

TEST_F(LogViewerWindowTest, ResizingBelowTheMinimumKeepsTheMinimum) {
  window->resize(40, 30);
  QApplication::processEvents();
  // The client is the window less its frame, hence the subtraction. The model must hold the exact
  // minimum, while the widgets may be larger.
  EXPECT_GE(window->client()->width(), px(kLogMinWidth - kLogFrameWidth));
  EXPECT_GE(window->client()->height(), px(kLogMinHeight - kLogFrameHeight));
  EXPECT_EQ(f.model().width(), kLogMinWidth);
  EXPECT_EQ(f.model().height(), kLogMinHeight);
  const QRect recipient = window->recipientField()->geometry();
  EXPECT_EQ(recipient.left(), px(kNumberFieldLeft + kNumberFieldWidth + kRecipientFieldGap));

  window->resize(px(9000), px(5000));
  QApplication::processEvents();
  // resize() sets the size inside the frame and the model's width includes it. The tolerance of 15
  // twips is one pixel at 96 dots per inch, for the rounding to pixels and back.
  EXPECT_NEAR(f.model().width(), 9000 + kLogFrameWidth, 15);
  EXPECT_EQ(window->listView()->width(), px(f.model().width() - 100));
}

}  // namespace
}  // namespace pivdor
