// The log viewer's shortcuts on an X11 desktop, where a text field claims
// keys of its own before the menus see them: Ctrl+E moves its caret to the
// end of the line there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "ui/logviewer/log_viewer_fixture.h"
#include "ui/logviewer/log_viewer_window.h"

namespace pivdor {
namespace {

TEST(LogViewerKeysX11, CtrlEClosesTheEditBarFromItsField) {
  testing::ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& model = f.create();
  LogViewerWindow window(model);
  model.open();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  model.setCurrent(0);

  QTest::keyClick(window.listView(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(window.editBar()->isVisible());
  QLineEdit* date = window.editField(0);
  ASSERT_TRUE(date->hasFocus());
  date->setCursorPosition(0);

  QTest::keyClick(date, Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(window.editBar()->isVisible()) << "the item toggles whatever has the focus";
  EXPECT_FALSE(window.action(ViewerItem::EditLogEntry)->isChecked());
  EXPECT_EQ(date->cursorPosition(), 0) << "the field did not take the key";
}

}  // namespace
}  // namespace pivdor
