// The settings panel, help opened from it and the message boxes, as the
// window manager (openbox) handles them: what it offers, whose dialogs they
// are, and what is left for the user to click when one is minimised anyway.
// Read back from the server with xprop, as any other client sees it.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "core/settings_store.h"
#include "core/show_message.h"
#include "core/window_routines.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_placed_window.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_window_commands.h"
#include "platform/x11/owned_dialog.h"
#include "tests/support/temp_dir_fixture.h"
#include "tests/x11/x11_suite_fixture.h"
#include "ui/setup/settings_store_link.h"
#include "ui/setup/setup_panel_model.h"
#include "ui/setup/setup_window.h"

namespace pivdor {
namespace {

QString Xprop(WId window, const char* property) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window), property});
  if (!xprop.waitForFinished(5000)) return {};
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

QString RootXprop(const char* property) {
  QProcess xprop;
  xprop.start("xprop", {"-root", property});
  if (!xprop.waitForFinished(5000)) return {};
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

bool Xdotool(const QStringList& args) { return QProcess::execute("xdotool", args) == 0; }

QString Hex(WId window) { return "0x" + QString::number(window, 16); }

// The window the server knows: a widget's own id can be left behind when the
// toolkit makes its native window anew.
WId Native(QWidget& widget) { return widget.windowHandle()->winId(); }

// Minimise and maximise are not offered, and the window is its owner's.
void ExpectOwnedDialog(QWidget& dialog, QWidget& owner) {
  QString actions;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        actions = Xprop(Native(dialog), "_NET_WM_ALLOWED_ACTIONS");
        return actions.contains("_NET_WM_ACTION_MOVE") &&
               !actions.contains("_NET_WM_ACTION_MINIMIZE");
      },
      3000))
      << actions.toStdString();
  for (const char* forbidden : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
    EXPECT_FALSE(actions.contains(forbidden)) << forbidden << " in " << actions.toStdString();
  }
  EXPECT_TRUE(Xprop(Native(dialog), "WM_TRANSIENT_FOR").endsWith(Hex(Native(owner))))
      << Xprop(Native(dialog), "WM_TRANSIENT_FOR").toStdString();
}

// Runs `checks` once the modal loop that the next call starts is running,
// then `close`s the modal window, whether the checks passed or not.
void Inside(std::function<void()> checks, std::function<void()> close) {
  QTimer::singleShot(0, [checks = std::move(checks), close = std::move(close)] {
    checks();
    close();
  });
}

class OwnedDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HaveProgram("xprop") || !testing::HaveProgram("xdotool")) {
      GTEST_SKIP() << "xprop or xdotool missing";
    }
    if (!testing::g_server->windowManagerStarted()) {
      ASSERT_TRUE(testing::g_server->startWindowManager());
    }
    keypad.setWindowTitle("Pivdor Pro");
    keypad.resize(120, 80);
    keypad.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&keypad, 5000));
  }

  QWidget keypad;
};

// The settings panel over a real settings store, its help in our help window.
struct Panel {
  explicit Panel(QWidget& keypad) {
    SetupWindowHooks hooks;
    hooks.makeTopMost = [](QWidget* w) {
      QtPlacedWindow placed(w);
      SetTopMost(placed);
    };
    window = std::make_unique<SetupWindow>(model, hooks);
    KeepAsOwnedDialog(*window, &keypad);
  }
  testing::TempDir dir;
  SimMessageBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  SettingsStoreLink link{store};
  QtHelp help{[] { return std::filesystem::path(PIVDOR_SOURCE_DATA_DIR) / "pivdorpr.hlp"; }};
  // The panel's help through the window commands, onto the real help window.
  SimWindowCommands call{dir.path()};
  WindowCommands commands{call.dials, call.windows, help};
  SetupPanelModel model{link, commands,
                        SetupServices{
                            [this](const std::string& text, int style, const std::string& title) {
                              return ShowMessage(boxes, std::string(text), style, title);
                            },
                        }};
  std::unique_ptr<SetupWindow> window;
};

TEST_F(OwnedDialogs, ThePanelCannotBeMinimisedOrLostBehindTheKeypad) {
  Panel panel(keypad);
  panel.link.attach(panel.model);
  bool ran = false;
  Inside(
      [&] {
        ran = true;
        SetupWindow& window = *panel.window;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
        ExpectOwnedDialog(window, keypad);

        // Minimised anyway (through the window manager's own request), it is back
        // at once, and the keypad with it.
        ASSERT_TRUE(Xdotool({"windowminimize", QString::number(Native(window))}));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              return !Xprop(Native(window), "_NET_WM_STATE").contains("HIDDEN") &&
                     window.isActiveWindow();
            },
            3000));
        // A click on the keypad, or a second start activating it: the panel that
        // blocks it comes forward.
        ASSERT_TRUE(Xdotool({"windowactivate", QString::number(Native(keypad))}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 3000));
      },
      [&] { panel.model.press(PanelButton::Cancel); });
  panel.window->showModal();
  EXPECT_TRUE(ran);
}

TEST_F(OwnedDialogs, HelpFromThePanelOpensAboveItAndCanBeUsed) {
  Panel panel(keypad);
  panel.link.attach(panel.model);
  bool ran = false;
  Inside(
      [&] {
        ran = true;
        SetupWindow& window = *panel.window;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
        QTest::keyClick(&window, Qt::Key_F1);
        QWidget* help = panel.help.window();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(help, 5000));
        // Above the panel in the window manager's stacking order.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              const QString stacking = RootXprop("_NET_CLIENT_LIST_STACKING");
              const int panelAt = stacking.indexOf(Hex(Native(window)));
              const int helpAt = stacking.indexOf(Hex(Native(*help)));
              return panelAt >= 0 && helpAt > panelAt;
            },
            3000))
            << RootXprop("_NET_CLIENT_LIST_STACKING").toStdString();
        // Keys typed into it reach it, though the panel is modal.
        QScrollBar* bar = panel.help.browser()->verticalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 3000));
        bar->setValue(0);
        ASSERT_TRUE(Xdotool({"key", "--clearmodifiers", "Next"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }, 3000))
            << "focus in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "none");
      },
      [&] {
        if (panel.help.window()) panel.help.window()->close();
        panel.model.press(PanelButton::Cancel);
      });
  panel.window->showModal();
  EXPECT_TRUE(ran);
}

TEST_F(OwnedDialogs, AMessageBoxIsItsOwnersDialogAndShowsItsTitleWhole) {
  QtMessageBoxes boxes;
  boxes.setParentProvider([this] { return &keypad; });
  boxes.setBoxPreparer([](QWidget& box, QWidget* owner) { KeepAsOwnedDialog(box, owner); });
  bool ran = false;
  Inside(
      [&] {
        ran = true;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(box, 5000));
        ExpectOwnedDialog(*box, keypad);
        // Room for the title in the frame's bold face, beside the window's icon
        // and close button (some 80 pixels with their margins).
        QFont bold = box->font();
        bold.setBold(true);
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance("Redial Stored...") + 80)
            << box->width();
      },
      [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          box->buttons().front()->click();
        }
      });
  EXPECT_EQ(boxes.show("No Number Stored", 4160, "Redial Stored..."), Answer::Ok);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace pivdor
