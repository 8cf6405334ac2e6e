// The log viewer's keys and selection as a user meets them: arrows at the
// list's edges, Enter, activation, the edit bar's buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/logviewer/log_viewer_fixture.h"
#include "ui/logviewer/log_viewer_window.h"

namespace pivdor {
namespace {

// A viewer on `log`, shown and active, as a user first meets it.
class ShownViewer {
 public:
  explicit ShownViewer(std::string_view log) {
    f.writeLog(log);
    // Tall enough for every entry to be in sight: at its smallest the list
    // shows less than one, and keeps the current one in sight.
    f.store("LogWindowHeight", "4500");
    LogViewerModel& model = f.create();
    window = std::make_unique<LogViewerWindow>(model);
    model.open();
    window->show();
    window->activateWindow();
    active = QTest::qWaitForWindowActive(window.get());
  }

  LogListView* list() const { return window->listView(); }
  QItemSelectionModel* selection() const { return list()->selectionModel(); }
  std::vector<int> selectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < list()->model()->rowCount(); ++row) {
      if (selection()->isRowSelected(row, {})) rows.push_back(row);
    }
    return rows;
  }
  void click(int row, Qt::KeyboardModifiers mods = {}) const {
    const QRect r = list()->visualRect(list()->model()->index(row, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, mods, r.center());
  }
  // A key to whatever has the focus, as the keyboard sends it.
  void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) const {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : window.get(), key, mods);
  }
  // The window loses the keyboard to another of the program's and gets it back.
  void reactivate() {
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other)) return;
    window->activateWindow();
    active = QTest::qWaitForWindowActive(window.get());
  }

  testing::ViewerFixture f;
  std::unique_ptr<LogViewerWindow> window;
  bool active = false;
};

TEST(LogViewerKeys, ArrowsTheListCannotTakeDoNothing) {
  enum class From { List, EditField, OkButton };
  const struct {
    const char* name;
    std::string_view log;
    std::optional<std::size_t> current;
    From from;
    Qt::Key key;
    std::optional<std::size_t> after;
  } cases[] = {
      {"Down at the last entry", testing::kThreeEntries, 2, From::List, Qt::Key_Down, 2},
      {"Up at the first entry", testing::kThreeEntries, 0, From::List, Qt::Key_Up, 0},
      {"Down from a field at the last entry", testing::kThreeEntries, 2, From::EditField,
       Qt::Key_Down, 2},
      {"Up from OK at the first entry", testing::kThreeEntries, 0, From::OkButton, Qt::Key_Up, 0},
      {"Down in an empty list", "", std::nullopt, From::List, Qt::Key_Down, std::nullopt},
      {"Up in an empty list", "", std::nullopt, From::List, Qt::Key_Up, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownViewer v(c.log);
    ASSERT_TRUE(v.active);
    if (c.current) v.f.model().setCurrent(*c.current);
    if (c.from == From::List) {
      v.list()->setFocus();
    } else {
      v.window->action(ViewerItem::EditLogEntry)->trigger();
      ASSERT_TRUE(v.window->editBar()->isVisible());
      (c.from == From::OkButton ? static_cast<QWidget*>(v.window->okButton())
                                : v.window->editField(2))
          ->setFocus();
    }
    v.press(c.key);
    EXPECT_EQ(v.f.model().current(), c.after);
    EXPECT_TRUE(v.list()->hasFocus()) << "Up and Down put the focus on the list";
    v.press(c.key);  // and again, now from the list itself
    EXPECT_EQ(v.f.model().current(), c.after);
  }
}

TEST(LogViewerSelection, ActivationSelectsTheEntryItMakesCurrentAndEnterDialsIt) {
  ShownViewer v(testing::kThreeEntries);
  ASSERT_TRUE(v.active);
  EXPECT_EQ(v.selectedRows(), std::vector<int>{2}) << "the newest entry, current and selected";

  v.click(1);
  v.reactivate();  // another window of the program, then back
  ASSERT_TRUE(v.active);
  EXPECT_EQ(v.f.model().current(), 2u);
  EXPECT_EQ(v.selectedRows(), std::vector<int>{2}) << "the highlight follows the current entry";
  v.press(Qt::Key_Return);
  EXPECT_EQ(v.f.calls, std::vector<std::string>{"dial tl 5551234 for ' '"})
      << "the highlighted entry";

  v.press(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(v.selectedRows(), (std::vector<int>{1, 2})) << "Shift extends from the new current";

  // What the user selected stays when activation moves nothing.
  v.click(0, Qt::ControlModifier);
  v.click(2, Qt::ControlModifier);
  v.click(2, Qt::ControlModifier);
  EXPECT_EQ(v.selectedRows(), (std::vector<int>{0, 1, 2}));
  v.reactivate();
  EXPECT_EQ(v.selectedRows(), (std::vector<int>{0, 1, 2}));

  v.press(Qt::Key_Up);
  EXPECT_EQ(v.selectedRows(), std::vector<int>{1}) << "a plain arrow selects the entry alone";
  v.click(0);
  EXPECT_EQ(v.selectedRows(), std::vector<int>{0}) << "so does a plain click";
}

TEST(LogViewerEditBar, ItsButtonsAnswerTheKeyboard) {
  enum class Then { Saved, Cancelled };
  const struct {
    const char* name;
    bool onOk;  // the focus on OK, else in the recipient field
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Then then;
  } cases[] = {
      {"Alt+O from a field", false, Qt::Key_O, Qt::AltModifier, Then::Saved},
      {"Enter on the focused OK", true, Qt::Key_Return, {}, Then::Saved},
      {"Enter in a field", false, Qt::Key_Return, {}, Then::Saved},
      {"Alt+C from a field", false, Qt::Key_C, Qt::AltModifier, Then::Cancelled},
      {"Esc in a field", false, Qt::Key_Escape, {}, Then::Cancelled},
      {"Esc on OK", true, Qt::Key_Escape, {}, Then::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownViewer v(testing::kThreeEntries);
    ASSERT_TRUE(v.active);
    v.window->action(ViewerItem::EditLogEntry)->trigger();
    QLineEdit* recipient = v.window->editField(4);
    recipient->setFocus();
    recipient->selectAll();
    QTest::keyClicks(recipient, "Ann Lee");
    if (c.onOk) v.window->okButton()->setFocus();
    v.press(c.key, c.mods);

    EXPECT_FALSE(v.window->editBar()->isVisible());
    const std::string stored = v.f.fileLines(v.f.defaultLog())[2];
    EXPECT_EQ(stored.size() > 55 ? stored.substr(55, 7) : "",
              c.then == Then::Saved ? "Ann Lee" : "");
  }
}

}  // namespace
}  // namespace pivdor
