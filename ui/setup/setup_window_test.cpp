/*
 * Drives the real window with Qt's synthetic keys and clicks, and checks the results in the
 * widgets, in the panel model behind them and in the modem settings. The fixture opens the panel,
 * shows the window without exec(), so that the test body keeps control, and waits until it is
 * active, since focus events depend on that. Two hooks replace the platform: one counts the calls
 * that raise the window, the other makes up device names. The icon set has a test of its own
 * without the window, and the screenshot is written only on request.
 */
#include "ui/setup/setup_window.h"
#include "ui/setup/narrow_list_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "ui/common/icon_set_view.h"
#include "ui/setup/setup_panel_fixture.h"

namespace pivdor {
namespace {

class SetupWindowTest : public ::testing::Test, protected testing::PanelFixture {
 protected:
  void SetUp() override {
    window = std::make_unique<SetupWindow>(
        panel, SetupWindowHooks{[this](QWidget*) { ++madeTopMost; },
                                [](int port) { return "/dev/ttyS" + std::to_string(port - 1); }});
    panel.open();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  QLineEdit* text(int box) const {
    return static_cast<QLineEdit*>(window->control(TextField(box)));
  }
  void typeInto(int box, const QString& keys) {
    // Tab is given as the reason so that the line edit selects its old text and the keys replace
    // it.
    text(box)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(text(box), keys);
  }

  // As a member of the derived class it dies before the base's panel, which ~SetupWindow() still
  // calls.
  std::unique_ptr<SetupWindow> window;
  int madeTopMost = 0;
};

// Help opened from the panel takes it out of the topmost band; back in the
// panel, it is on top again.
TEST_F(SetupWindowTest, EveryActivationPutsThePanelOnTop) {
  // The starting count is taken, not assumed: showing and activating can each raise the window, so
  // it may be more than one.
  const int shown = madeTopMost;
  EXPECT_GE(shown, 1);
  // A parent plus Qt::Window makes a separate window whose transient parent is the panel, the link
  // that OwnsAShownWindow() looks for.
  QWidget help(window.get(), Qt::Window);
  help.show();
  QApplication::setActiveWindow(&help);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
  QApplication::setActiveWindow(window.get());
  EXPECT_EQ(madeTopMost, shown);  // while help is open, it stays above the panel
  help.close();
  // The panel is already active, so it has to lose the activation before it can gain it again. The
  // loss is an activation change too but adds nothing, as the panel is then not the active window.
  QApplication::setActiveWindow(nullptr);  // the user was in another program
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(madeTopMost, shown + 1);
}

TEST_F(SetupWindowTest, TabVisitsTheFieldsInOrder) {
  ASSERT_EQ(QApplication::focusWidget(), window->control(ListField(0)));
  std::vector<SetupField> visited = {ListField(0)};
  for (std::size_t i = 1; i < TabOrder().size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Taken from the model, so the focus events must have got through the event filter too.
    visited.push_back(panel.focused());
  }
  // The option group is one stop: Tab enters it at the chosen button.
  // Disabled boxes are passed over.
  std::vector<SetupField> expected;
  for (const SetupField& f : TabOrder()) {
    if (f.kind == FieldKind::Option && f.index != panel.settings().LocalOption) continue;
    if (f.kind == FieldKind::Check && !panel.enabled(f.index)) continue;
    expected.push_back(f);
  }
  // Stops that are skipped leave more Tab presses than fields to visit; the surplus is cut off
  // before comparing.
  visited.resize(expected.size());
  EXPECT_EQ(visited, expected);
}

TEST_F(SetupWindowTest, EnterInTheInitBoxSavesAndCloses) {
  panel.chooseItem(0, 1);
  typeInto(kInitStringBox, "x4");  // over the text, which the focus selected
  EXPECT_EQ(text(kInitStringBox)->text(), "x4");
  QTest::keyClick(text(kInitStringBox), Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(panel.isOpen());
  // Upper case comes with saving: the box showed x4 before Enter.
  EXPECT_EQ(modem("InitString"), "X4");
}

TEST_F(SetupWindowTest, EnterAfterAShortCardSavesNoCard) {
  panel.chooseItem(0, 1);
  typeInto(kCardBox, "12a3456");
  EXPECT_EQ(text(kCardBox)->text(), "123456");
  QTest::keyClick(text(kCardBox), Qt::Key_Enter);
  EXPECT_FALSE(window->isVisible());
  // Six digits are too few to be kept, while the ten in StoredCardShowsTheAsterisks are.
  EXPECT_EQ(panel.settings().CardNumber, "");
}

TEST_F(SetupWindowTest, F1HelpsAndF6Cancels) {
  // Keys sent to a list here and to a check box below reach the model through the same event
  // filter.
  QTest::keyClick(window->control(ListField(0)), Qt::Key_F1);
  EXPECT_EQ(helpTopics, std::vector<std::string>{"setup help"});
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window->control(CheckField(0)), Qt::Key_F6);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(panel.isOpen());
}

TEST_F(SetupWindowTest, FocusTurnsItsGroupCaptionRedAndListLabelsInverse) {
  QLabel* card = window->groupCaption(SetupGroup::CardCalling);
  ASSERT_NE(card, nullptr);
  text(kPauseBox)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(card->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  window->control(ListField(3))->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(card->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(window->listLabel(3)->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(window->listLabel(3)->palette().color(QPalette::Window), QColor(Qt::black));
  window->control(ListField(0))->setFocus(Qt::TabFocusReason);
  // Black even if the layout made this label grey: refresh() drops the grey once a label has been
  // lit.
  EXPECT_EQ(window->listLabel(3)->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(SetupWindowTest, ClickedCheckBoxFollowsTheRules) {
  auto* pulse = static_cast<QCheckBox*>(window->control(CheckField(kPulseDialCheck)));
  QTest::mouseClick(pulse, Qt::LeftButton);
  EXPECT_TRUE(panel.settings().RotaryDialCheck);
  EXPECT_FALSE(window->control(CheckField(kSpeakerOffCheck))->isEnabled());
  // DP is expected at once, with no OK pressed; the full save in SetupPanelSaveTest has DT with
  // the box unchecked.
  EXPECT_EQ(modem("PulseDialRegister"), "DP");
}

TEST_F(SetupWindowTest, StoredCardShowsTheAsterisks) {
  typeInto(kCardBox, "4445556666");
  // The cover replaces the box once the focus has left it.
  window->control(ListField(0))->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(text(kCardBox)->isVisible());
  EXPECT_TRUE(window->cardCover()->isVisible());
  // Ten digits were typed, yet the cover has 31 characters: its text is set once and does not
  // follow the number's length.
  EXPECT_EQ(window->cardCover()->text(), QString(31, '*'));
  QTest::mouseDClick(window->cardCover(), Qt::LeftButton);  // OK to the question
  EXPECT_TRUE(text(kCardBox)->isVisible());
  EXPECT_TRUE(text(kCardBox)->hasFocus());
  EXPECT_EQ(panel.settings().CardNumber, "");
}

TEST_F(SetupWindowTest, PortListNamesTheDevices) {
  auto* ports = static_cast<QComboBox*>(window->control(ListField(0)));
  // None and four ports, which makes item 1 port 1 and item 4 port 4.
  EXPECT_EQ(ports->count(), 5);
  EXPECT_EQ(ports->itemText(1), "Comm 1");
  EXPECT_TRUE(ports->toolTip().contains("COM3 = /dev/ttyS2"));
  EXPECT_EQ(ports->itemData(4, Qt::ToolTipRole).toString(), "COM4 = /dev/ttyS3");
}

// A narrow list shows its chosen item's name whole beside its arrow, in the
// list's own text colour (grey made the lists look disabled).
TEST_F(SetupWindowTest, NarrowListsShowTheirChosenItemWhole) {
  // Rows follow the list numbers and columns the item numbers. An item added to a list needs its
  // name here too, as the indexing below is unchecked.
  const std::vector<std::vector<QString>> names = {
      {"None", "Comm 1", "Comm 2", "Comm 3", "Comm 4"},
      {"1200", "2400", "4800", "9600", "14400"},
      {"None", "Odd", "Even"},
      {"5", "6", "7", "8"},
      {"1", "1.5", "2"},
  };
  for (int l = 0; l < kListCount; ++l) {
    auto* list = static_cast<QComboBox*>(window->control(ListField(l)));
    EXPECT_NE(list->palette().color(QPalette::ButtonText), QColor(Qt::gray)) << l;
    for (int item = 0; item < list->count(); ++item) {
      // Set from code, this sends no activated signal, so the model's settings stay as they were.
      list->setCurrentIndex(item);
      const NarrowListLabel label = LabelOf(*list);
      EXPECT_EQ(label.text, names[l][item]);
      EXPECT_LE(QFontMetrics(label.font).horizontalAdvance(label.text), label.room.width())
          << label.text.toStdString() << " in " << label.room.width() << " px";
      // Without a floor, a label could pass the width check by shrinking until nobody can read it.
      EXPECT_GE(label.font.pointSizeF(), 5.0);
    }
  }
}

TEST_F(SetupWindowTest, WindowAsDesigned) {
  EXPECT_EQ(window->windowTitle(), "Pivdor Pro Set Up");
  EXPECT_EQ(window->width(), 462);  // 6930 twips at 96 dpi
  EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  // Counted from the parent's corner. At 96 dpi a pixel is 15 twips, so the left edge of 204
  // stands for 3060 twips.
  EXPECT_EQ(window->control(TextField(kInitStringBox))->geometry(), QRect(204, 35, 236, 24));
}

TEST(IconSetTest, ElevenPicturesOfTheirSizesAllDifferent) {
  const IconSet& icons = IconSet::shared();
  for (int i = 0; i < kIconCount; ++i) {
    ASSERT_FALSE(icons.picture(i).isNull()) << i;
    EXPECT_EQ(icons.picture(i).size(), i <= 1 ? QSize(20, 13) : QSize(18, 13)) << i;
    // Stopping below i compares each pair once and never a picture with itself.
    for (int j = 0; j < i; ++j) {
      EXPECT_NE(icons.picture(i).toImage(), icons.picture(j).toImage()) << i << " " << j;
    }
  }
  // One past the last index must give a null picture.
  EXPECT_TRUE(icons.picture(kIconCount).isNull());
}

// Writes the README's picture of the panel when asked to:
// PIVDOR_SCREENSHOT=docs/setup-panel.png
TEST_F(SetupWindowTest, Screenshot) {
  const QString path = qEnvironmentVariable("PIVDOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "PIVDOR_SCREENSHOT not set";
  panel.chooseItem(0, 2);
  panel.chooseItem(1, 3);
  panel.chooseItem(2, 0);
  panel.chooseItem(3, 3);
  panel.chooseItem(4, 0);
  typeInto(2, "555-1234");
  typeInto(4, "305");
  typeInto(6, "1");
  panel.setChecked(kSpeedDialCheck, true);
  panel.setChecked(kTopMostCheck, true);
  panel.setChecked(kAutoConnectCheck, true);
  typeInto(kFlashBox, "60");
  // Focused last, so that the card calling caption is the red one in the picture.
  text(kPauseBox)->setFocus(Qt::TabFocusReason);
  // save() takes the format from the file suffix and returns false when it cannot write, so a bad
  // path fails the test.
  EXPECT_TRUE(window->grab().save(path));
}

}  // namespace
}  // namespace pivdor
