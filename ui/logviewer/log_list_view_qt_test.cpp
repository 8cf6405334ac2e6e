/*
 * Checks the log list inside a shown viewer window, using a log file of numbered entries. The
 * fixture's open() writes the log, creates the model and builds the window on it before opening
 * the model, so a test calls it first. One test compares where rows are drawn with where they are
 * hit, the other counts the row objects left after a client has walked the list.
 */
#include "ui/logviewer/log_list_view_qt.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "log/append_line.h"
#include "ui/logviewer/log_list_accessible_qt.h"
#include "ui/logviewer/log_viewer_fixture.h"
#include "ui/logviewer/log_viewer_window.h"

namespace pivdor {
namespace {

// The number starts from 1000000 so that its width stays the same: entry 17 has 5551000017 and
// ends in "ROW 17". Each entry differs, so a row mixed up with another shows.
std::string Entry(int i) {
  return "Mar 04 1997 Tu  02:41:07 PM  00:12:05  555" + std::to_string(1000000 + i) +
         "        ROW " + std::to_string(i);
}

class LogListViewTest : public ::testing::Test {
 protected:
  void open(int entries) {
    std::string log;
    for (int i = 0; i < entries; ++i) log += Entry(i) + "\r\n";
    f.writeLog(log);
    f.store("LogWindowHeight", "4500");
    LogViewerModel& model = f.create();
    window = std::make_unique<LogViewerWindow>(model);
    model.open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  LogListView* list() const { return window->listView(); }
  QModelIndex index(int row) const { return list()->model()->index(row, 0); }

  testing::ViewerFixture f;
  // Declared after the fixture and so destroyed before it, since the window is built on the
  // fixture's model.
  std::unique_ptr<LogViewerWindow> window;
};

TEST_F(LogListViewTest, RowsAreFoundWhereTheyAreDrawnAfterScrollsAndLoggedCalls) {
  open(500);
  ASSERT_GT(list()->visibleRows(), 2);
  const auto checkInSight = [this](int row) {
    const QRect r = list()->visualRect(index(row));
    EXPECT_TRUE(list()->viewport()->rect().contains(r.center())) << row;
    EXPECT_EQ(list()->indexAt(r.center()), index(row)) << row;
  };
  // Goes down twice, then back up from the last row, so scrollTo() has to move the top both ways.
  for (int row : {0, 250, 499, 3}) {
    list()->scrollTo(index(row));
    checkInSight(row);
  }
  list()->scrollToBottom();
  checkInSight(499);

  ASSERT_FALSE(AppendLine(f.defaultLog(), Entry(500)));
  // Appending writes to the file alone; this call is what has the model take up the new line.
  f.model().callLogged();
  ASSERT_EQ(list()->model()->rowCount(), 501);
  list()->scrollToBottom();
  checkInSight(500);
  EXPECT_EQ(index(500).data().toString().toStdString(), Entry(500));
  EXPECT_EQ(list()->verticalScrollBar()->maximum(), 501 - list()->visibleRows());
}

TEST_F(LogListViewTest, AScreenReaderWalkingTheListKeepsFewRowObjects) {
  open(3000);
  QAccessibleInterface* listAccess = QAccessible::queryAccessibleInterface(list());
  ASSERT_NE(listAccess, nullptr);
  EXPECT_EQ(listAccess->role(), QAccessible::List);
  ASSERT_EQ(listAccess->childCount(), 3000);

  std::vector<QAccessible::Id> walked;
  // After the first walk rows 2744 to 2999 are the ones kept, so the second walk has to make row 0
  // and those after it again.
  for (int walk = 0; walk < 2; ++walk) {
    for (int i = 0; i < 3000; ++i) {
      QAccessibleInterface* row = listAccess->child(i);
      ASSERT_NE(row, nullptr) << i;
      ASSERT_EQ(row->text(QAccessible::Name).toStdString(), Entry(i));
      EXPECT_EQ(row->role(), QAccessible::ListItem);
      EXPECT_EQ(listAccess->indexOfChild(row), i);
      // Ids are collected because a pointer to a dropped row would dangle, while a dropped id just
      // looks up as null.
      walked.push_back(QAccessible::uniqueId(row));
    }
  }
  std::size_t alive = 0;
  for (QAccessible::Id id : walked) alive += QAccessible::accessibleInterface(id) != nullptr;
  EXPECT_LE(alive, LogListAccessible::kKeptRows) << "rows walked past are let go";
  // Row 17 was dropped long before the second walk ended, so this makes it once more.
  EXPECT_EQ(listAccess->child(17)->text(QAccessible::Name).toStdString(), Entry(17))
      << "a row asked for again is there again";
}

}  // namespace
}  // namespace pivdor
