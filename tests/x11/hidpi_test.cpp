// The windows on a screen of twice the usual density: the pictures drawn
// for it (sharp, not stretched) and every caption whole. The same tests run
// with QT_SCALE_FACTOR=2 and with Xft.dpi: 192 in the server's resources.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "tests/support/call_fixture.h"
#include "ui/common/font_fitting_qt.h"
#include "ui/common/icon_set_view.h"
#include "ui/main/keypad_fixture.h"
#include "ui/main/keypad_key_view.h"
#include "ui/main/keypad_pictures_qt.h"
#include "ui/main/main_window.h"
#include "ui/setup/setup_panel_fixture.h"
#include "ui/setup/setup_window.h"
#include "ui/timerbar/bar_controls_view.h"
#include "ui/timerbar/timer_bar_window.h"

namespace pivdor {
namespace {

// Turns a button's caption into the text on screen. The doubled ampersand must be set aside first,
// or removing the single mnemonic marks would take it too: "Save && E&xit" becomes "Save \x01
// E&xit", then "Save \x01 Exit", then "Save & Exit".
QString Shown(const QString& caption) {
  QString shown = caption;
  return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
      .remove('&')
      .replace('\x01', '&');
}

// One line of the failure message, e.g. QLabel "Name": needs 120, has 96. A widget without an
// object name is listed by its class.
QString Describe(const QWidget* w, const QString& text, int need, int room) {
  return QStringLiteral("%1 \"%2\": needs %3, has %4")
      .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName(),
           text)
      .arg(need)
      .arg(room);
}

// Every caption of `window` that does not fit the room its control gives it.
QStringList ClippedCaptions(const QWidget& window) {
  QStringList clipped;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    // Hidden controls are passed over, so a test must open whatever part of the window it wants
    // measured before it calls this.
    if (!w->isVisibleTo(&window)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      const QFontMetrics fm = label->fontMetrics();
      const QRect room = label->contentsRect();
      // A label's text is measured as it stands, without Shown(), against the room left inside its
      // frame and margins.
      const int need = fm.horizontalAdvance(label->text());
      if (need > room.width()) clipped << Describe(w, label->text(), need, room.width());
      // Two pixels of excess height are let pass; a font 17 high still fits a label 15 high.
      if (fm.height() > room.height() + 2) {
        clipped << Describe(w, label->text() + " (height)", fm.height(), room.height());
      }
    } else if (const auto* bar = dynamic_cast<const BarButton*>(w)) {
      // The bar's buttons make their face smaller to fit, down to a floor.
      const QString text = Shown(bar->caption());
      if (text.isEmpty()) continue;
      // Four pixels go to the edges and 13 more to a picture: a button 60 wide has 43 left for
      // text with one, 56 without.
      const int room = bar->width() - 4 - (bar->picture().isNull() ? 0 : 13);
      const QFont fitted = FontFitting(bar->font(), text, room);
      const int need = QFontMetrics(fitted).horizontalAdvance(text);
      // The fitted font can still be too wide once the floor is reached, so the text is measured
      // again in it.
      if (need > room) clipped << Describe(w, text, need, room);
    } else if (const auto* key = dynamic_cast<const KeypadKeyView*>(w)) {
      // So do the keys.
      const int room = key->width() - 2 * KeypadKeyView::kCaptionInset;
      const QFont fitted = FontFitting(key->font(), key->caption(), room);
      const int need = QFontMetrics(fitted).horizontalAdvance(key->caption());
      if (need > room) clipped << Describe(w, key->caption(), need, room);
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
      // The size hint covers the indicator and its gap as well as the text, so it is compared with
      // the whole width.
      const int need = w->sizeHint().width();
      if (need > w->width()) {
        clipped << Describe(w, static_cast<const QAbstractButton*>(w)->text(), need, w->width());
      }
    } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
      const QString text = Shown(button->text());
      if (text.isEmpty()) continue;
      // Text 50 wide beside an icon 16 wide needs 50 + 4 + 16 + 4 = 74.
      const int need = button->fontMetrics().horizontalAdvance(text) + 4 +
                       (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
      if (need > button->width()) clipped << Describe(w, text, need, button->width());
    }
  }
  return clipped;
}

// A picture drawn at the higher density has detail finer than a logical
// pixel; one drawn at 1 and stretched is made of uniform 2 x 2 blocks.
bool HasDetailBelowALogicalPixel(const QPixmap& picture) {
  // The image is in device pixels. One uneven block is enough for true, but false does not prove
  // stretching: a sharp picture whose edges all fall on whole logical pixels has uniform blocks
  // too.
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  // Steps of two keep to the blocks a stretched picture would have, which start at even
  // coordinates. An odd last row or column is left out, as it has no full block.
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb c = image.pixel(x, y);
      if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
          image.pixel(x + 1, y + 1) != c) {
        return true;
      }
    }
  }
  return false;
}

// A failed assertion in SetUp keeps the test body from running, so at any other density these
// tests fail instead of passing without having checked anything.
class HiDpi : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(qApp->devicePixelRatio(), 2.0); }
};

TEST_F(HiDpi, PicturesAreDrawnAtTwiceTheirSize) {
  for (int i = 0; i < kIconCount; ++i) {
    const QPixmap& picture = IconSet::shared().picture(i);
    // Ratio, logical size and pixel count must agree: a 16 x 16 picture holds 32 x 32 pixels at
    // ratio 2.
    EXPECT_EQ(picture.devicePixelRatio(), 2.0) << i;
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), IconSet::pictureSize(i)) << i;
    EXPECT_EQ(picture.size(), IconSet::pictureSize(i) * 2) << i;
  }
  // Those with slanted edges show it.
  EXPECT_TRUE(HasDetailBelowALogicalPixel(IconSet::shared().picture(kIconClose)));
  for (const QPixmap& picture : {DialButtonPicture(), DockArrowPicture()}) {
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_TRUE(HasDetailBelowALogicalPixel(picture));
  }
}

TEST_F(HiDpi, KeypadWindowCaptionsAreWhole) {
  KeypadRig rig;
  MainWindow window(rig.model);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  rig.model.choose(MenuItem::MKpad);  // the keys too
  // Were the keypad still folded, its hidden keys would be skipped and the check would pass
  // without them.
  ASSERT_TRUE(rig.model.expanded());
  const QStringList clipped = ClippedCaptions(window);
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

TEST_F(HiDpi, SettingsPanelCaptionsAreWhole) {
  testing::PanelFixture fixture;
  SetupWindow window(fixture.panel);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QStringList clipped = ClippedCaptions(window);
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

TEST_F(HiDpi, TimerBarCaptionsAreWhole) {
  CallRig rig;
  SimClipboard clipboard;
  SimCapture capture{clipboard};
  rig.ctx.bar.label1 = "555-1234";
  rig.ctx.bar.StatusBar = "HANGUP / START TIMER...";
  rig.ctx.bar.Visible = true;
  SimHelp help;
  WindowCommands commands(rig.dials, rig.windows, help);
  TimerBarWindow bar(rig.ctx, rig.store, rig.calls, rig.dials, commands,
                     TimerBarModel::Services{capture, [] { return TestTime(); }},
                     ScreenTwips{15360, 11520}, [](int i) { return IconSet::shared().picture(i); },
                     {});
  // There is no show() here, unlike in the other window tests: the bar must come up from its
  // state, with Visible set above, or the wait below fails.
  bar.refresh();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  const QStringList clipped = ClippedCaptions(bar);
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

}  // namespace
}  // namespace pivdor
