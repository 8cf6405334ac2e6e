// What the window manager offers on an installer dialog once its system
// menu is emptied: moving it, nothing else. Read back from the server with
// xprop, as any other client sees it.
#include <gtest/gtest.h>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "installer/app/window_routines_qt.h"
#include "platform/x11/owned_dialog.h"
#include "tests/x11/x11_suite_fixture.h"

namespace pivdor::installer {
namespace {

QString Xprop(WId window, const char* property) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window), property});
  if (!xprop.waitForFinished(5000)) return {};
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

TEST(InstallerDialogUnderOpenbox, OffersOnlyMoving) {
  ASSERT_TRUE(pivdor::testing::HaveProgram("xprop"));
  ASSERT_TRUE(pivdor::testing::g_server->windowManagerStarted());

  QDialog dialog;
  dialog.resize(350, 150);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 5000));
  ASSERT_TRUE(RemoveSystemMenu(dialog));
  // Functions: move (4); decorations: border (2) and title (8), no menu.
  EXPECT_EQ(Xprop(dialog.winId(), "_MOTIF_WM_HINTS"),
            "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x4, 0xa, 0x0, 0x0");
  QString actions;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        actions = Xprop(dialog.winId(), "_NET_WM_ALLOWED_ACTIONS");
        return actions.contains("_NET_WM_ACTION_MOVE") &&
               !actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ");
      },
      3000))
      << actions.toStdString();
  // Openbox offers closing, minimising and shading whatever the hints say.
  for (const char* forbidden :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}) {
    EXPECT_FALSE(actions.contains(forbidden)) << forbidden << " in " << actions.toStdString();
  }

  // Centred with its frame, as the window manager placed it.
  CenterWindow(dialog);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return std::abs(dialog.frameGeometry().center().x() - screen.center().x()) <= 1; },
      3000));
  EXPECT_LE(std::abs(dialog.frameGeometry().center().y() - screen.center().y()), 1);
}

// The installer's dialogs are also kept as dialogs of the main window: then
// openbox offers neither minimising nor maximising them.
TEST(InstallerDialogUnderOpenbox, AsAnOwnedDialogNoMinimiseEither) {
  ASSERT_TRUE(pivdor::testing::g_server->windowManagerStarted());
  QWidget owner;
  owner.resize(400, 300);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, 5000));
  QDialog dialog(&owner);
  dialog.resize(350, 150);
  KeepAsOwnedDialog(dialog, &owner);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
  RemoveSystemMenu(dialog);
  const WId native = dialog.windowHandle()->winId();
  QString actions;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        actions = Xprop(native, "_NET_WM_ALLOWED_ACTIONS");
        return actions.contains("_NET_WM_ACTION_MOVE");
      },
      3000))
      << actions.toStdString();
  for (const char* forbidden : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
    EXPECT_FALSE(actions.contains(forbidden)) << forbidden << " in " << actions.toStdString();
  }
}

}  // namespace
}  // namespace pivdor::installer
