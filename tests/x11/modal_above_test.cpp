// A modal window of the program over the program's always-on-top windows,
// under openbox: clicking any of them (as a user does when the box seems
// gone) must leave the modal window on top and active, for every kind of
// modal window the program opens. Stacking read back from the window
// manager's own list.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app_directory.h"
#include "core/settings_store.h"
#include "core/show_message.h"
#include "core/window_routines.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_placed_window.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_system_facts.h"
#include "platform/sim/sim_window_commands.h"
#include "platform/x11/motif_hints.h"
#include "platform/x11/owned_dialog.h"
#include "tests/support/temp_dir_fixture.h"
#include "tests/x11/x11_suite_fixture.h"
#include "ui/common/modal_above_qt.h"
#include "ui/common/window_placement_qt.h"
#include "ui/dialogs/common_dialog_qt.h"
#include "ui/setup/settings_store_link.h"
#include "ui/setup/setup_panel_model.h"
#include "ui/setup/setup_window.h"
#include "ui/startup/about_box_window.h"

namespace pivdor {
namespace {

QString RootXprop(const char* property) {
  QProcess xprop;
  xprop.start("xprop", {"-root", property});
  if (!xprop.waitForFinished(5000)) return {};
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

bool Xdotool(const QStringList& args) { return QProcess::execute("xdotool", args) == 0; }

QString Hex(QWidget& w) { return "0x" + QString::number(w.windowHandle()->winId(), 16); }

// The keypad window (not always on top, as it starts) and the program's
// always-on-top windows, each over a corner of the screen's middle, where the
// modal windows open; each keeps one corner of its own uncovered to be
// clicked.
struct TopMostWindows {
  static constexpr int kWidth = 420;
  static constexpr int kHeight = 340;
  TopMostWindows() {
    const std::array<const char*, 4> titles{"Pivdor Pro", "Memory Pad", "PIVDORPR.LOG", "Timer"};
    const std::array<QPoint, 4> at{QPoint(132, 84), QPoint(472, 84), QPoint(132, 364),
                                   QPoint(472, 364)};
    for (int i = 0; i < 4; ++i) {
      windows[i] = std::make_unique<QWidget>();
      windows[i]->setWindowTitle(titles[i]);
      windows[i]->setGeometry(QRect(at[i], QSize(kWidth, kHeight)));
      places[i] = std::make_unique<WidgetPlacement>(*windows[i]);
      windows[i]->show();
      if (i > 0) places[i]->setTopMost(true);
    }
  }
  // Inside window `i`, at its uncovered corner.
  QPoint corner(int i) const {
    const QRect r = windows[i]->geometry();
    const int x = (i % 2 == 0) ? r.left() + 20 : r.right() - 20;
    const int y = (i < 2) ? r.top() + 20 : r.bottom() - 20;
    return {x, y};
  }
  std::array<std::unique_ptr<QWidget>, 4> windows;
  std::array<std::unique_ptr<WidgetPlacement>, 4> places;
};

// The modal window's place in the window manager's stacking list lies above
// every one of `others`.
bool StacksAbove(QWidget& modal, const TopMostWindows& others, QString* stacking) {
  *stacking = RootXprop("_NET_CLIENT_LIST_STACKING");
  const int modalAt = stacking->indexOf(Hex(modal));
  if (modalAt < 0) return false;
  for (const auto& w : others.windows) {
    if (stacking->indexOf(Hex(*w)) > modalAt) return false;
  }
  return true;
}

void ClickEachAndExpectTheModalOnTop(const TopMostWindows& topMost, const char* what) {
  QWidget* modal = QApplication::activeModalWidget();
  ASSERT_NE(modal, nullptr) << what;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(modal, 5000)) << what;
  for (int i = 0; i < 4; ++i) {
    const QPoint at = topMost.corner(i);
    ASSERT_TRUE(
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
    QString stacking;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return StacksAbove(*modal, topMost, &stacking) && modal->isActiveWindow(); }, 3000))
        << what << ": after a click on " << topMost.windows[i]->windowTitle().toStdString()
        << ", active " << modal->isActiveWindow() << ", stacking " << stacking.toStdString();
    // Keep clicking the next one only while the box is still reachable.
    if (::testing::Test::HasFailure()) return;
  }
}

struct Panel {
  testing::TempDir dir;
  SimMessageBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  SettingsStoreLink link{store};
  SimWindowCommands commands{dir.path()};
  SetupPanelModel model{
      link, commands.commands,
      SetupServices{[this](const std::string& text, int style, const std::string& title) {
        return ShowMessage(boxes, std::string(text), style, title);
      }}};
};

class ModalAbove : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HaveProgram("xprop") || !testing::HaveProgram("xdotool")) {
      GTEST_SKIP() << "xprop or xdotool missing";
    }
    if (!testing::g_server->windowManagerStarted()) {
      ASSERT_TRUE(testing::g_server->startWindowManager());
    }
    KeepModalWindowsAbove(*qApp);
    topMost = std::make_unique<TopMostWindows>();
    for (auto& w : topMost->windows) ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), 5000));
  }

  // Opens a modal window with `open` (which returns when it closes), clicks
  // each topmost window while it is open, then closes it (by `close`, or as
  // Esc would).
  void check(const char* what, const std::function<void()>& open,
             const std::function<void()>& close = {}) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      ran = true;
      ClickEachAndExpectTheModalOnTop(*topMost, what);
      if (close) {
        close();
      } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
      }
    });
    open();
    EXPECT_TRUE(ran) << what;
    // Lifted with the box, the keypad window is back as it was.
    EXPECT_FALSE(keypad().windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << what;
  }

  QWidget& keypad() { return *topMost->windows[0]; }
  QWidget& viewer() { return *topMost->windows[2]; }
  std::unique_ptr<TopMostWindows> topMost;
};

TEST_F(ModalAbove, TheAboutBoxAndTheSettingsPanel) {
  SimSystemFactsReader facts;
  AboutBoxHooks hooks;
  hooks.makeTopMost = [](QWidget* w) {
    QtPlacedWindow placed(w);
    SetTopMost(placed);
  };
  hooks.trimSystemMenu = [](QWidget* w) { WriteMotifHints(*w, MoveAndCloseOnly()); };
  check("about box", [&] { RunAboutBox({}, facts, hooks, &keypad()); });

  Panel panel;
  panel.link.attach(panel.model);
  SetupWindow setup(panel.model, SetupWindowHooks{});
  KeepAsOwnedDialog(setup, &keypad());
  check(
      "settings panel", [&] { setup.showModal(); },
      [&] { panel.model.press(PanelButton::Cancel); });
}

TEST_F(ModalAbove, MessageBoxesAndTheFirstRunNotice) {
  QtMessageBoxes boxes;
  boxes.setParentProvider([this] { return &keypad(); });
  boxes.setBoxPreparer([](QWidget& box, QWidget* owner) { KeepAsOwnedDialog(box, owner); });
  check("message box", [&] { ShowMessage(boxes, "No Number Stored", 4160, "Redial Stored..."); });

  testing::TempDir empty;
  SettingsStore store{AppDirectory(empty.path()), boxes};
  check("first-run notice", [&] { store.LoadSettings(); });
}

TEST_F(ModalAbove, TheLogViewersDialogs) {
  CommonDialogQt dialogs;
  testing::TempDir dir;
  dialogs.setFolder(QString::fromStdString(dir.path().string()));
  const FileDialogRequest request{"Open", "Log Files (*.log)", "pivdorpr.log", "log"};
  check("Open", [&] { dialogs.openFile(&viewer(), request); });
  check("Save As", [&] { dialogs.saveFile(&viewer(), request); });
  check("Font", [&] { dialogs.chooseFont(&viewer(), QFont("Courier New"), FontSizeRange{}); });
  check("Print Setup", [&] { dialogs.printerSetup(&viewer()); });
}

}  // namespace
}  // namespace pivdor
