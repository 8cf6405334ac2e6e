#include "platform/qt/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace pivdor {
namespace {

// Runs `act` on the box once it is open.
void WithOpenBox(std::function<void(QMessageBox&)> act) {
  // The timer fires only once an event loop runs, which here is the one inside show(), so this
  // must be called before show(). act is copied, but what it captures by reference has to live
  // until show() returns.
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    act(*box);
  });
}

// The buttons' texts from left to right, as the box lays them out.
QStringList ButtonsOf(QMessageBox& box) {
  QList<QAbstractButton*> buttons = box.buttons();
  std::sort(buttons.begin(), buttons.end(),
            [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
  QStringList texts;
  for (QAbstractButton* b : buttons) texts << b->text();
  return texts;
}

QAbstractButton* ButtonOf(QMessageBox& box, const QString& text) {
  for (QAbstractButton* b : box.buttons())
    if (b->text() == text) return b;
  return nullptr;
}

// The system's order and Alt letters, whatever order the desktop's button
// roles would give (Qt's own lays Abort, Retry, Ignore out as Retry, Ignore,
// Abort, with no letters).
TEST(QtMessageBoxes, StyleGivesButtonsIconDefaultAndTheAnswerComesBack) {
  struct Case {
    int style;
    QStringList buttons;
    QMessageBox::Icon icon;
    QString defaultButton;
    QString press;
    Answer answer;
  } cases[] = {
      {4160, {"OK"}, QMessageBox::Information, "OK", "OK", Answer::Ok},
      {4147, {"&Yes", "&No", "Cancel"}, QMessageBox::Warning, "&Yes", "Cancel", Answer::Cancel},
      {4148 + 256, {"&Yes", "&No"}, QMessageBox::Warning, "&No", "&No", Answer::No},
      {4145, {"OK", "Cancel"}, QMessageBox::Warning, "OK", "OK", Answer::Ok},
      {2 + 16,
       {"&Abort", "&Retry", "&Ignore"},
       QMessageBox::Critical,
       "&Abort",
       "&Retry",
       Answer::Retry},
      {34,
       {"&Abort", "&Retry", "&Ignore"},
       QMessageBox::Question,
       "&Abort",
       "&Ignore",
       Answer::Ignore},
      {4 + 32, {"&Yes", "&No"}, QMessageBox::Question, "&Yes", "&Yes", Answer::Yes},
  };
  QtMessageBoxes boxes;
  for (const Case& c : cases) {
    bool checked = false;
    WithOpenBox([&](QMessageBox& box) {
      box.layout()->activate();
      EXPECT_EQ(ButtonsOf(box), c.buttons) << c.style;
      EXPECT_EQ(box.icon(), c.icon) << c.style;
      EXPECT_EQ(box.defaultButton()->text(), c.defaultButton) << c.style;
      EXPECT_EQ(box.windowTitle(), QStringLiteral("Pivdor Error..."));
      EXPECT_EQ(box.text(), QStringLiteral("Port \u00e9t\u00e9"));  // from Windows-1252
      EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
      checked = true;
      ButtonOf(box, c.press)->click();
    });
    EXPECT_EQ(boxes.show("Port \xe9t\xe9", c.style, "Pivdor Error..."), c.answer) << c.style;
    EXPECT_TRUE(checked);
  }
}

TEST(QtMessageBoxes, EnterTakesTheDefaultAndEscapeTheWayOut) {
  QtMessageBoxes boxes;
  WithOpenBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  EXPECT_EQ(boxes.show("x", 4 + 256, "t"), Answer::No);
  WithOpenBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(boxes.show("x", 3, "t"), Answer::Cancel);
  // Yes/No has no Cancel: Esc is No, never the default Yes.
  WithOpenBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(boxes.show("x", 4148, "Exit Pivdor..."), Answer::No);
  // Closed from outside, without a button.
  WithOpenBox([](QMessageBox& box) { box.reject(); });
  EXPECT_EQ(boxes.show("x", 0, "t"), Answer::Ok);
  WithOpenBox([](QMessageBox& box) { box.done(0); });
  EXPECT_EQ(boxes.show("x", 4148, "t"), Answer::No);
  // An Alt letter presses its button; Esc on Abort, Retry, Ignore is Abort.
  for (const auto& [key, answer] :
       {std::pair{Qt::Key_R, Answer::Retry}, std::pair{Qt::Key_I, Answer::Ignore}}) {
    WithOpenBox([key = key](QMessageBox& box) {
      // Alt letters are shortcuts of the active window.
      box.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
      QTest::keyClick(&box, key, Qt::AltModifier);
    });
    EXPECT_EQ(boxes.show("x", 34, "SETUP"), answer);
  }
  WithOpenBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(boxes.show("x", 34, "SETUP"), Answer::Abort);
}

// The program's messages break their lines with CR, as the Windows box does;
// a label breaks them at LF only, and would show the whole text on one line.
TEST(QtMessageBoxes, CarriageReturnsBreakTheLinesAndTextStaysPlain) {
  struct Case {
    const char* text;
    QString shown;
    // Least number of text rows the label must have room for; the blank row between two CRs
    // counts, so that case has 3.
    int lines;
  } cases[] = {
      {"Last phone call was not recorded in log.\rDo you want to make a log entry for this call?",
       QStringLiteral("Last phone call was not recorded in log.\nDo you want to make a log entry "
                      "for this call?"),
       2},
      {"Stopbits (SB 1.5) Setting generated an error.\r\rPlease change SB or select 5 Databits "
       "(DB).",
       QStringLiteral("Stopbits (SB 1.5) Setting generated an error.\n\nPlease change SB or select "
                      "5 Databits (DB)."),
       3},
      {"one\r\ntwo", QStringLiteral("one\ntwo"), 2},
      // A file name in a message is shown as written, never read as markup.
      {"<b>/home/me/pivdorp1.PBK</b>", QStringLiteral("<b>/home/me/pivdorp1.PBK</b>"), 1},
  };
  QtMessageBoxes boxes;
  for (const Case& c : cases) {
    bool checked = false;
    WithOpenBox([&](QMessageBox& box) {
      // QMessageBox offers no accessor for its text label, so it is found by the object name Qt
      // gives it.
      auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text().toStdString(), c.shown.toStdString());
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.text;
      const int lineHeight = label->fontMetrics().lineSpacing();
      EXPECT_GE(label->sizeHint().height(), c.lines * lineHeight) << c.text;  // not run together
      checked = true;
      box.accept();
    });
    boxes.show(c.text, 4160, "Pivdor Error...");
    EXPECT_TRUE(checked) << c.text;
  }
}

TEST(QtMessageBoxes, BoxHasTheActiveWindowAsParent) {
  QWidget keypad;
  keypad.show();
  // No parent provider is set, so show() falls back to the active window.
  QApplication::setActiveWindow(&keypad);
  QtMessageBoxes boxes;
  WithOpenBox([&](QMessageBox& box) {
    EXPECT_EQ(box.parentWidget(), &keypad);
    box.accept();
  });
  boxes.show("x", 0, "t");
}

TEST(QtMessageBoxes, DeferredWorkWaitsForTheLastBoxToClose) {
  QtMessageBoxes boxes;
  std::vector<std::string> order;
  boxes.whenNoBoxOpen([&] { order.push_back("now"); });
  WithOpenBox([&](QMessageBox& outer) {
    boxes.whenNoBoxOpen([&] { order.push_back("first"); });
    boxes.whenNoBoxOpen([&] { order.push_back("second"); });
    EXPECT_TRUE(boxes.boxOpen());
    outer.buttons().front()->click();
  });
  boxes.show("x", 0, "t");
  order.push_back("closed");
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 4; }, 2000));
  EXPECT_EQ(order, (std::vector<std::string>{"now", "closed", "first", "second"}));
}

}  // namespace
}  // namespace pivdor
