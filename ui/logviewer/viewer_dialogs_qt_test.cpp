// The viewer's file dialogs on the program's common dialog, answered as a
// user answers them.
#include "ui/logviewer/viewer_dialogs_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "core/windows1252_qt.h"
#include "tests/support/temp_dir_fixture.h"
#include "ui/dialogs/common_dialog_qt.h"
#include "ui/logviewer/log_font_qt.h"

namespace pivdor {
namespace {

// Answers the modal dialog that `open` shows with `answer`; a message box the
// dialog shows in turn (its "not found", say) is recorded, closed, and the
// dialog cancelled.
struct ModalAnswer {
  template <typename Dialog, typename Result>
  Result run(const std::function<Result()>& open, const std::function<void(Dialog&)>& answer) {
    bool answered = false;
    QTimer poll;
    const QDeadlineTimer deadline(10000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        told = box->text();
        box->reject();
      } else if (auto* dialog = qobject_cast<Dialog*>(modal)) {
        if (!answered || deadline.hasExpired()) {
          answered = true;
          answer(*dialog);
        } else {
          dialog->reject();  // still open after the answer
        }
      }
    });
    poll.start(20);
    return open();
  }

  QString told;
};

TEST(ViewerDialogsQt, OpenTakesANameThatDoesNotExistYet) {
  testing::TempDir dir;
  CommonDialogQt common;
  ViewerDialogsQt dialogs(common, dir.path());
  dialogs.startIn(dir.path());
  const struct {
    const char* typed;
    const char* chosen;
  } cases[] = {{"saved1.log", "saved1.log"}, {"saved2", "saved2.log"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ModalAnswer modal;
    const std::optional<std::filesystem::path> chosen =
        modal.run<QFileDialog, std::optional<std::filesystem::path>>(
            [&] { return dialogs.openLog(); },
            [&](QFileDialog& d) {
              EXPECT_EQ(d.windowTitle(), "Open Log...");
              // Typed into the name box, which shows the pattern.
              auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
              ASSERT_NE(name, nullptr);
              EXPECT_EQ(name->text(), "*.log");
              name->setText(QString::fromLatin1(c.typed));
              QMetaObject::invokeMethod(&d, "accept", Qt::QueuedConnection);
            });
    EXPECT_TRUE(modal.told.isEmpty()) << modal.told.toStdString();
    EXPECT_EQ(chosen, dir.path() / c.chosen);
  }
}

TEST(ViewerDialogsQt, FontWithNothingStoredOpensOnTheListsOwnFaceUpright) {
  testing::TempDir dir;
  CommonDialogQt common;
  ViewerDialogsQt dialogs(common, dir.path());
  LogFont preset;  // what the viewer asks with nothing stored
  preset.size = 7;
  const std::string listFace = ToWindows1252(QFontInfo(LogFontFace(LogFont{})).family());

  ModalAnswer modal;
  const std::optional<LogFont> chosen = modal.run<QDialog, std::optional<LogFont>>(
      [&] { return dialogs.chooseFont(preset); },
      [](QDialog& d) { QMetaObject::invokeMethod(&d, "accept", Qt::QueuedConnection); });
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->face, listFace) << "the face the list is drawn in";
  EXPECT_EQ(chosen->size, 7);
  EXPECT_FALSE(chosen->italic);
  EXPECT_FALSE(chosen->bold);
}

}  // namespace
}  // namespace pivdor
