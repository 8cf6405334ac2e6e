/*
 * Checks the installer's windows on their own and then a whole installation through them. The
 * single dialog tests build a dialog directly and read its fields, labels and colours. The full
 * run blocks inside modal dialogs, so ModalAnswers works from a timer within their event loops and
 * plays one prepared step for each dialog that becomes active. The simulated machine stands in for
 * the disk and the program groups, while the windows are the real ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>

#include "installer/app/installer_windows_qt.h"
#include "installer/app/main_sequence.h"
#include "installer/app/message_dialog_window.h"
#include "installer/app/path_dialog_window.h"
#include "installer/app/sim_installer.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

using ::testing::ElementsAre;

// Answers each modal dialog as it opens, in order; one step per dialog.
class ModalAnswers {
 public:
  using Step = std::function<void(QWidget*)>;
  // Polls for the active modal widget every 5 ms. A dialog already answered is skipped while it
  // stays on top, and once the steps run out further dialogs are left open, so a test needs a step
  // for each dialog it expects.
  explicit ModalAnswers(std::deque<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == last_ || steps_.empty()) return;
      last_ = modal;
      // Object name and title together, so that a test can check both the kind and the order of
      // the dialogs.
      seen.push_back(modal->objectName() + QLatin1Char(':') + modal->windowTitle());
      Step step = steps_.front();
      steps_.pop_front();
      // Outside this timer's slot: a step that opens a dialog waits in it.
      QTimer::singleShot(0, modal, [step, modal] { step(modal); });
    });
    timer_.start();
  }
  QStringList seen;

 private:
  // Runs only while an event loop does, which is the case inside a modal dialog's exec.
  QTimer timer_;
  std::deque<Step> steps_;
  QPointer<QWidget> last_;  // a new dialog may take a closed one's address
};

void Click(QWidget* dialog, const char* name) {
  auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
  // A fatal assertion leaves only this helper; the calling test goes on.
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

void Type(QWidget* dialog, const QString& text) {
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
  ASSERT_NE(field, nullptr);
  // Has to be read before setText, which drops the selection.
  EXPECT_EQ(field->selectedText(), field->text());  // the default path all selected
  field->setText(text);
}

TEST(PathDialog, ARefusedPathKeepsThePromptOpenWithItsTextSelected) {
  std::vector<std::string> drives;
  std::vector<QString> told;
  PathDialog dialog(
      Backdrop::White,
      [&](std::string& path, const std::string& drive) {
        // Records refused attempts too, so the list at the end shows that each try passes the
        // drive of the text just typed: "D:" for "D:\MY DIR", then "E:".
        drives.push_back(drive);
        if (path.find(' ') != std::string::npos) return false;
        // The check changes the path in place; the expected answer "E:\DIALER\" shows that the
        // dialog keeps the rewritten text and not the typed one.
        path += "\\";
        return true;
      },
      [&](const QString& text) { told.push_back(text); });
  dialog.setTexts("Pivdor pro", "Where?", "Install To:", "C:\\PIVDORPR");
  dialog.show();
  EXPECT_EQ(dialog.field()->selectedText(), "C:\\PIVDORPR");
  EXPECT_EQ(dialog.field()->accessibleName(), "Install To");

  dialog.field()->setText("D:\\MY DIR");
  QTest::mouseClick(dialog.continueButton(), Qt::LeftButton);
  EXPECT_THAT(told, ElementsAre("Not a valid path."));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.field()->selectedText(), "D:\\MY DIR");

  dialog.field()->setText("E:\\DIALER");
  QTest::mouseClick(dialog.continueButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.answer(), QString("E:\\DIALER\\"));
  EXPECT_THAT(drives, ElementsAre("D:", "E:"));

  // The dialog still holds the accepted answer at this point, so the last expectation also proves
  // that the exit button clears it.
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);  // no key but its buttons ends it
  EXPECT_TRUE(dialog.isVisible());
  QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.answer(), std::nullopt);
}

TEST(MessageDialog, IconElementAndPlacesFollowTheBackdrop) {
  int centred = 0;
  for (Backdrop backdrop : {Backdrop::White, Backdrop::LightGrey}) {
    // The dialogs are not shown here, yet each has to call the centring routine exactly once,
    // which gives 2 after both backdrops.
    MessageDialog dialog(backdrop, [&](QWidget*) { ++centred; });
    EXPECT_EQ(dialog.iconElement(), backdrop == Backdrop::LightGrey ? 1 : 0);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), BackdropColour(backdrop));
    EXPECT_EQ(dialog.label()->geometry(), QRect(64, 14, 284, 89));
    EXPECT_EQ(dialog.okButton()->geometry(), QRect(134, 121, 105, 25));
    EXPECT_FALSE(dialog.okButton()->isVisible());
    EXPECT_EQ(dialog.okButton()->text(), "&OK");
  }
  EXPECT_EQ(centred, 2);
}

// A screen reader reads a label by its accessible name: a name of its own
// ("Message") would hide the text it shows.
TEST(InstallerDialogs, EveryShownTextIsTheNameItIsReadBy) {
  MessageDialog message(Backdrop::White, {});
  message.label()->setText("\n\n\nPivdor pro Installation is Complete!");
  PathDialog path(Backdrop::White, {}, {});
  path.setTexts("Pivdor pro", "Please enter the drive or path.", "Install From:", "A:\\");
  StatusDialog status(Backdrop::White);
  status.showFiles("Source file: \nA:\\PIVDORPR.EX_", "Destination file: \nC:\\PIVDORPR.EXE");
  for (QLabel* label :
       {message.label(), path.prompt(), status.sourceLabel(), status.destinationLabel()}) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), label->text()) << label->objectName().toStdString();
  }
}

TEST(StatusDialog, TheBarShowsTheGaugeInTheColourOfTheBackdrop) {
  for (bool logo : {false, true}) {
    StatusDialog dialog(logo ? Backdrop::LightGrey : Backdrop::White);
    dialog.show();
    Gauge gauge;
    // The total is text with a leading blank, the same form in which the main sequence hands it to
    // the progress window.
    gauge.setTotal(" 1000");
    // 500 of 1000 fills half the bar, so a pixel 3 from the left edge lies in the filled part and
    // one 3 from the right edge in the empty part.
    gauge.UpdateGauge(500);
    dialog.gauge()->show(gauge, logo);
    const QImage bar = dialog.gauge()->grab().toImage();
    EXPECT_EQ(bar.pixelColor(3, 3), logo ? QColor(192, 192, 192) : QColor(128, 0, 0));
    EXPECT_EQ(bar.pixelColor(bar.width() - 3, 3), QColor(Qt::white));
    EXPECT_EQ(dialog.gauge()->picture().text, "50%");
    EXPECT_EQ(dialog.gauge()->geometry(), QRect(31, 119, 305, 17));
  }
}

// The whole sequence through the real windows, on the simulated machine.
TEST(InstallerWindows, ARunAnswersThePromptsAndEndsWithTheMessage) {
  for (bool picture : {false, true}) {
    SCOPED_TRACE(picture);
    pivdor::testing::TempDir temp;
    testing::SimInstaller sim;
    int activations = 0;
    WindowRoutines routines;
    routines.checkPath = [](std::string& path, const std::string&) {
      // "C:" has no backslash and is refused, while "C:\DIALER" passes and becomes "C:\DIALER\".
      // The verdict is taken before the backslash is added, or nothing would be refused.
      const bool ok = path.find('\\') != std::string::npos;
      if (path.back() != '\\') path += '\\';
      return ok;
    };
    routines.removeSystemMenu = [&](QWidget*) { ++activations; };
    routines.gradient = [](QPainter& p, const QSize& size) {
      p.fillRect(QRect(QPoint(0, 0), size), QColor(0, 0, 200));
    };
    QtInstallerWindows windows(routines);
    if (picture) {
      QImage image(20, 20, QImage::Format_RGB32);
      image.fill(Qt::green);
      ASSERT_TRUE(image.save(QString::fromStdString((temp / "SETUP.BMP").string()), "BMP"));
      // Two things are needed for the picture to appear: the windows must hold the pixmap, and the
      // simulated platform must report the file as found, since showMain ignores the pixmap
      // otherwise.
      ASSERT_TRUE(windows.loadSetupPicture(temp / "SETUP.BMP"));
      sim.files["SETUP.BMP"] = "picture";  // in the current directory: no source yet
    }
    QImage painted;
    ModalAnswers answers({
        [&](QWidget* d) { Click(d, "Command1"); },  // source: the default A:\ .
        [&](QWidget* d) {
          Type(d, "C:");  // refused: no backslash
          Click(d, "Command1");
        },
        [&](QWidget* d) { Click(d, "Command1"); },  // "Not a valid path."
        [&](QWidget* d) {
          Type(d, "C:\\DIALER");
          // Taken while the prompt is open, because the sequence hides the main window before it
          // returns.
          painted = windows.mainWindow().grab().toImage();
          Click(d, "Command1");
        },
        [&](QWidget* d) { Click(d, "Command1"); },  // complete
    });

    EXPECT_EQ(RunInstaller("", {sim, windows, sim}), Ending::Complete);

    // The destination prompt is listed twice though it is one dialog: the message came between, so
    // it counts as new when it becomes active again and gets its own step.
    EXPECT_THAT(answers.seen,
                ElementsAre("PathDlg:Pivdor pro", "PathDlg:Pivdor pro", "MessageDlg:Pivdor pro",
                            "PathDlg:Pivdor pro", "MessageDlg:Pivdor pro"));
    EXPECT_EQ(sim.installs.front(), "A:\\PIVDORPR.EX_ -> C:\\DIALER\\ PIVDORPR.EXE");
    EXPECT_FALSE(windows.mainWindow().isVisible());
    EXPECT_EQ(windows.mainWindow().pictureLoaded(), picture);
    ASSERT_FALSE(painted.isNull());
    // Near the bottom and in the middle, away from the title and the picture, which both sit at
    // the top left, so that only the background is sampled.
    const QColor bottom = painted.pixelColor(painted.width() / 2, painted.height() - 2);
    EXPECT_EQ(bottom, picture ? QColor(192, 192, 192) : QColor(0, 0, 200));
    // Each wait cursor set during the run has to be restored by its end.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

}  // namespace
}  // namespace pivdor::installer
