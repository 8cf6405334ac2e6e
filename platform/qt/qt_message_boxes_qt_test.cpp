/*
 * Drives real message boxes and checks their buttons, text, parent and the answers that come back.
 * Because show() blocks until its box closes, a test first queues an action with WithOpenBox and
 * then calls show(), whose nested event loop runs that action. The action must also close the box,
 * or show() does not return. The last test covers work put off until no box is open.
 */
#include "platform/qt/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

QMessageBox::StandardButtons ButtonsOf(QMessageBox& box) {
  QMessageBox::StandardButtons all;
  // Joined into one flag set, so the comparison does not depend on the order of the buttons.
  for (QAbstractButton* b : box.buttons()) all |= box.standardButton(b);
  return all;
}

TEST(QtMessageBoxes, StyleGivesButtonsIconDefaultAndTheAnswerComesBack) {
  struct Case {
    // Adding 256 moves the default to the second button: 4148 + 256 gives No, while 4 + 32 keeps
    // Yes.
    int style;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton press;
    Answer answer;
  } cases[] = {
      {4160, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
       Answer::Ok},
      {4147, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning,
       QMessageBox::Yes, QMessageBox::Cancel, Answer::Cancel},
      {4148 + 256, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::No,
       QMessageBox::No, Answer::No},
      {4145, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning, QMessageBox::Ok,
       QMessageBox::Ok, Answer::Ok},
      {2 + 16, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Critical,
       QMessageBox::Abort, QMessageBox::Retry, Answer::Retry},
      {4 + 32, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes,
       QMessageBox::Yes, Answer::Yes},
  };
  QtMessageBoxes boxes;
  for (const Case& c : cases) {
    // Proves that the action ran; without it the expectations inside could be skipped unnoticed.
    bool checked = false;
    WithOpenBox([&](QMessageBox& box) {
      EXPECT_EQ(ButtonsOf(box), c.buttons) << c.style;
      EXPECT_EQ(box.icon(), c.icon) << c.style;
      EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton) << c.style;
      EXPECT_EQ(box.windowTitle(), QStringLiteral("Pivdor Error..."));
      EXPECT_EQ(box.text(), QStringLiteral("Port \u00e9t\u00e9"));  // from Windows-1252
      EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
      checked = true;
      // Clicking ends the box, so it comes after the checks.
      box.button(c.press)->click();
    });
    EXPECT_EQ(boxes.show("Port \xe9t\xe9", c.style, "Pivdor Error..."), c.answer) << c.style;
    EXPECT_TRUE(checked);
  }
}

TEST(QtMessageBoxes, EnterTakesTheDefaultAndEscapeTheWayOut) {
  QtMessageBoxes boxes;
  WithOpenBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  // 256 makes No the default, so Return gives No and not the first button.
  EXPECT_EQ(boxes.show("x", 4 + 256, "t"), Answer::No);
  WithOpenBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  // Style 3 has a Cancel button, which Esc takes ahead of No.
  EXPECT_EQ(boxes.show("x", 3, "t"), Answer::Cancel);
  // Yes/No has no Cancel: Esc is No, never the default Yes.
  WithOpenBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(boxes.show("x", 4148, "Exit Pivdor..."), Answer::No);
  // Closed from outside, without a button.
  WithOpenBox([](QMessageBox& box) { box.reject(); });
  EXPECT_EQ(boxes.show("x", 0, "t"), Answer::Ok);
  // done(0) leaves no clicked button, so show() has to choose the answer itself and gives No, not
  // the default Yes.
  WithOpenBox([](QMessageBox& box) { box.done(0); });
  EXPECT_EQ(boxes.show("x", 4148, "t"), Answer::No);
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
  // No box is open and nothing is queued, so this task runs inside the call.
  boxes.whenNoBoxOpen([&] { order.push_back("now"); });
  WithOpenBox([&](QMessageBox& outer) {
    boxes.whenNoBoxOpen([&] { order.push_back("first"); });
    boxes.whenNoBoxOpen([&] { order.push_back("second"); });
    EXPECT_TRUE(boxes.boxOpen());
    outer.button(QMessageBox::Ok)->click();
  });
  boxes.show("x", 0, "t");
  // Closing only schedules the deferred tasks on a zero timer, so this entry comes before theirs.
  order.push_back("closed");
  // Waiting runs the event loop, which lets that timer fire.
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 4; }, 2000));
  EXPECT_EQ(order, (std::vector<std::string>{"now", "closed", "first", "second"}));
}

}  // namespace
}  // namespace pivdor
