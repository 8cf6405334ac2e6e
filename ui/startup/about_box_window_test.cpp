/*
 * Exercises the about box against simulated system facts: its fixed layout and texts, the captions
 * it falls back to, the ways it closes, and one opening after another. The tests give a reader to
 * the box and look its labels up by object name, so a renamed label fails here. The reader counts
 * its reads, which shows that a box reads the facts once and that the next box reads them again.
 * Building the widgets needs a running QApplication.
 */
#include "ui/startup/about_box_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/sim/sim_system_facts.h"

namespace pivdor {
namespace {

const std::filesystem::path kLogo = std::filesystem::path(PIVDOR_SOURCE_DATA_DIR) / "pivdor.lgo";

// The free memory is chosen so that its label can be worked out by hand: 12345678 / 1024 gives
// 12056 whole kilobytes, shown as "12,056 KB Free".
SimSystemFactsReader LinuxFacts() {
  SimSystemFactsReader reader;
  reader.facts.systemName = "Linux";
  reader.facts.version = {6, 1};
  reader.facts.displayMode = "offscreen";
  reader.facts.freeMemoryBytes = 12345678;
  reader.facts.freeResourcePercent = 97;
  return reader;
}

// A missing label yields a marker such as "<no lblKB>" instead of a null dereference, so the
// comparison fails and names the label.
QString TextOf(const QWidget& box, const char* name) {
  const auto* label = box.findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

TEST(AboutBox, ShowsItsTextsAtTheirPlaces) {
  SimSystemFactsReader facts = LinuxFacts();
  AboutBox box(kLogo, facts);
  EXPECT_EQ(box.windowTitle(), "About Pivdor Pro");
  // 5970 x 4275 twips outside, less the designed frame and caption.
  EXPECT_EQ(box.size(), QSize(390, 257));
  // Equal minimum and maximum sizes are what keep the user from resizing the box.
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(box.palette().color(QPalette::Window), QColor(192, 192, 192));

  struct Expected {
    const char* name;
    QPoint at;
    int width;  // 0: as wide as its text
    const char* text;
  };
  const Expected labels[] = {
      {"Label2_2", {82, 10}, 146, "Pivdor Pro Desktop Dialer"},
      {"Label5_0", {82, 26}, 172, "Version 3.2.0d - May 01, 1995"},
      {"Label2_1", {82, 158}, 270, "Please see the Help File for Technical Support."},
      {"lblModus", {82, 196}, 313, "Linux version 6.1  -  offscreen"},
      {"Label3", {82, 212}, 0, "Memory:"},
      {"lblKB", {212, 212}, 0, "12,056 KB Free"},
      {"Label4", {82, 230}, 0, "System Resources:"},
      {"lblRes", {212, 230}, 0, "97 % Free"},
  };
  for (const Expected& e : labels) {
    const auto* label = box.findChild<QLabel*>(e.name);
    ASSERT_NE(label, nullptr) << e.name;
    EXPECT_EQ(label->text(), e.text) << e.name;
    EXPECT_EQ(label->pos(), e.at) << e.name;
    EXPECT_EQ(label->height(), 13) << e.name;
    if (e.width > 0) {
      EXPECT_EQ(label->width(), e.width) << e.name;
    } else {
      // The width of these labels depends on the font found on the machine, so the check is only
      // that the text is not cut off.
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << e.name;
    }
  }
  for (const auto& [name, y] : {std::pair{"Line1_0", 142}, std::pair{"Line1_1", 190}}) {
    const auto* line = box.findChild<QWidget*>(name);
    ASSERT_NE(line, nullptr) << name;
    EXPECT_EQ(line->geometry(), QRect(82, y, 296, 1)) << name;
  }
  EXPECT_EQ(box.picture()->geometry(), QRect(20, 10, 35, 54));
  EXPECT_TRUE(box.picture()->hasScaledContents());
  ASSERT_FALSE(box.picture()->pixmap().isNull());
  EXPECT_EQ(box.okButton()->text(), "&OK");
  EXPECT_EQ(box.okButton()->geometry(), QRect(314, 6, 67, 23));
  EXPECT_EQ(facts.reads, 1);
}

TEST(AboutBox, FactsThatCannotBeReadKeepTheDesignedCaptions) {
  SimSystemFactsReader facts;  // nothing readable
  AboutBox box(kLogo.parent_path() / "no-such.lgo", facts);
  EXPECT_EQ(TextOf(box, "lblModus"), "lblModus");
  EXPECT_EQ(TextOf(box, "lblKB"), "lblKB");
  EXPECT_EQ(TextOf(box, "lblRes"), "lblRes");
  EXPECT_TRUE(box.picture()->pixmap().isNull());
}

TEST(AboutBox, OkEmptiesThePictureAndEscOnOkCloses) {
  SimSystemFactsReader facts = LinuxFacts();
  int topMost = 0;
  int trimmed = 0;
  AboutBoxHooks hooks;
  hooks.makeTopMost = [&](QWidget*) { ++topMost; };
  hooks.trimSystemMenu = [&](QWidget*) { ++trimmed; };
  {
    AboutBox box(kLogo, facts, hooks);
    box.show();
    // The topmost hook runs when the box becomes active, so the box has to be active before the
    // counts below mean anything.
    QApplication::setActiveWindow(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_TRUE(box.okButton()->hasFocus());
    EXPECT_GE(topMost, 1);
    EXPECT_GE(trimmed, topMost + 1);  // on showing, and after each topmost change
    QTest::keyClick(box.okButton(), Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
  }
  {
    AboutBox box(kLogo, facts, hooks);
    box.show();
    // Checked before the click, so that the empty picture afterwards can only come from pressing
    // OK.
    ASSERT_FALSE(box.picture()->pixmap().isNull());
    QTest::mouseClick(box.okButton(), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(box.picture()->pixmap().isNull());
  }
}

TEST(AboutBox, EachOpeningIsANewBoxWithFreshFacts) {
  SimSystemFactsReader facts = LinuxFacts();
  QStringList shown;
  int placed = 0;
  AboutBoxHooks hooks;
  hooks.place = [&](QWidget* box) {
    ++placed;
    box->move(100, 80);
  };
  // Closes the box once the modal loop runs, and notes what it showed.
  auto closeWhenShown = [&] {
    // RunAboutBox blocks until the box closes, so this timer is set before the call. Its zero
    // timeout fires only once an event loop runs, which here is the modal one; without it nothing
    // would close the box and the test would hang.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      // The position set by the place hook is already in force while the box is shown.
      EXPECT_EQ(box->pos(), QPoint(100, 80));
      shown << TextOf(*box, "lblKB") + " / " + TextOf(*box, "lblRes");
      QTest::keyClick(box->findChild<QPushButton*>("Command1"), Qt::Key_Escape);
    });
  };
  closeWhenShown();
  RunAboutBox(kLogo, facts, hooks, nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // 2048 / 1024 gives 2 KB, and a percentage of 0 is written as nothing, which leaves two spaces
  // before the "%" in the expected text.
  facts.facts.freeMemoryBytes = 2048;
  facts.facts.freeResourcePercent = 0;
  closeWhenShown();
  RunAboutBox(kLogo, facts, hooks, nullptr);
  EXPECT_EQ(facts.reads, 2);
  EXPECT_EQ(placed, 2);
  EXPECT_EQ(shown, QStringList({"12,056 KB Free / 97 % Free", "2 KB Free /  % Free"}));
  // A box that was merely hidden would still be listed among the top-level widgets under its
  // object name.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "AboutBox");
}

}  // namespace
}  // namespace pivdor
