/*
 * Drives the log viewer model the way a user would, through menu items, keys, edit fields and
 * logged calls, and checks the result in three places: the model's getters, what the fixture
 * recorded, and the log files on disk. A test stores settings and writes the log first, because
 * open() reads both, and then acts on the returned viewer. Dialog and message box answers are
 * queued before the command that asks for them, since choose() runs the whole command before it
 * returns. Many tests end by comparing the list with the file, because an edit, a logged call or a
 * failed write must leave the two in agreement.
 */
#include "ui/logviewer/log_viewer_model.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "log/append_line.h"
#include "log/file_size_limit_for_tests.h"
#include "log/log_messages.h"
#include "ui/logviewer/log_viewer_fixture.h"

namespace pivdor {
namespace {

using testing::ReadBytes;
using testing::ViewerFixture;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

// Drops the bold and underline flags so that a whole job can be compared with a plain list of
// strings, which also pins the number and order of its lines.
std::vector<std::string> Texts(const PrintJob& job) {
  std::vector<std::string> texts;
  for (const PrintLine& line : job.lines) texts.push_back(line.text);
  return texts;
}

// An indicator of "#" means that no entry is current: opening loads three lines but selects none
// of them, so Dial has nothing to work on until setCurrent() or activated() runs.
TEST(LogViewerOpening, WithNoSettingsTheBuiltInLayoutAndTheDefaultLog) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  // The first place, clear of the timer bar's strip.
  EXPECT_EQ(f.window.place.left, 0);
  EXPECT_EQ(f.window.place.top, 320);
  EXPECT_EQ(f.window.place.width, kLogMinWidth);
  EXPECT_EQ(f.window.place.height, kLogMinHeight);
  EXPECT_EQ(viewer.font(), LogFont{});
  EXPECT_EQ(viewer.backColor(), kLogWhite);
  EXPECT_FALSE(viewer.minimizeOnDial());
  EXPECT_EQ(viewer.title(), "PIVDORPR.LOG");
  EXPECT_EQ(viewer.list().size(), 3u);
  EXPECT_EQ(viewer.recordIndicator(), "#");
  EXPECT_TRUE(viewer.enabled(ViewerItem::LGClear));
  EXPECT_TRUE(viewer.enabled(ViewerItem::LGSaveAs));
  EXPECT_TRUE(viewer.enabled(ViewerItem::EditLogEntry));
  EXPECT_FALSE(viewer.enabled(ViewerItem::TLWinPad)) << "no memory pad to show";
}

// Round trip: values read by open() and saved again with no change in between must come back
// character for character, or repeated saves would slowly alter the user's settings.
TEST(LogViewerOpening, ReadsBackWhatSaveAttributesStored) {
  // The two strings cover both paddings of the size, which takes two columns straight after the
  // face name: " 7" follows a blank in the first, while "16" touches the name in the second. A
  // parser that splits at blanks would fail on the second.
  for (const char* attributes : {"Liberation Mono 710-1", "Courier New1601 0"}) {
    ViewerFixture f;
    f.store("LogAttributes", attributes);
    f.store("LogBackColor", "12632256");
    f.store("LogWindowWidth", "6000");
    f.store("LogWindowHeight", "4000");
    f.store("LogX", "300");
    f.store("LogY", "450");
    LogViewerModel& viewer = f.open();
    EXPECT_EQ(f.window.place.width, 6000);
    EXPECT_EQ(f.window.place.height, 4000);
    EXPECT_EQ(f.window.place.left, 300);
    EXPECT_EQ(f.window.place.top, 450);
    EXPECT_EQ(viewer.backColor(), kLightGrey);

    viewer.choose(ViewerItem::TLPSve);
    EXPECT_EQ(f.stored("LogAttributes"), attributes) << "restored exactly";
    EXPECT_EQ(f.stored("LogX"), "300");
    EXPECT_EQ(f.stored("LogWindowWidth"), "6000");
    EXPECT_EQ(f.stored("LogBackColor"), "12632256");
  }
}

// Only a place too far right or down is corrected. Here 50000 is beyond the desktop's width and
// becomes 0, while -200 is kept as stored.
TEST(LogViewerOpening, APlaceOffTheScreenComesBackToItsEdge) {
  ViewerFixture f;
  f.store("LogX", "50000");
  f.store("LogY", "-200");
  f.open();
  EXPECT_EQ(f.window.place.left, 0);
  EXPECT_EQ(f.window.place.top, -200) << "negative positions stay";
}

TEST(LogViewerEmptyList, NothingIsAskedPrintedEditedOrDialled) {
  ViewerFixture f;
  LogViewerModel& viewer = f.open();
  EXPECT_TRUE(std::filesystem::exists(f.defaultLog())) << "a missing default log is created";
  // Activation normally makes the last row current. With no rows there is no last row, so the
  // current entry must stay unset, which the "#" at the end of the test confirms.
  viewer.activated(true);
  viewer.choose(ViewerItem::LGClear);
  viewer.choose(ViewerItem::LGAll);
  viewer.choose(ViewerItem::LGSelArea);
  viewer.choose(ViewerItem::EditLogEntry);
  viewer.choose(ViewerItem::TLOpDial);
  viewer.listEnter();
  EXPECT_TRUE(f.boxes.shown().empty());
  EXPECT_TRUE(f.dialogs.jobs.empty());
  EXPECT_FALSE(viewer.editBarShown());
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(viewer.recordIndicator(), "#");
}

// The number starts at offset 39 and fills 15 characters, so "5550142" comes with eight blanks;
// the recipient starts at offset 55. A line that ends earlier gives a shorter or empty field and
// must not be read past its end.
TEST(LogViewerCurrentEntry, ShowsTheRecordNumberAndTheLinesFields) {
  ViewerFixture f;
  // This fourth line is only 21 characters long, so it stops before offset 39 and has neither a
  // number nor a recipient.
  f.writeLog(std::string(testing::kThreeEntries) + "Mar 07 1997 Fr  10:00\r\n");
  LogViewerModel& viewer = f.open();
  const struct {
    std::size_t row;
    const char* indicator;
    const char* number;
    const char* recipient;
  } cases[] = {
      {0, "Record 1 of 4", "5550142        ", "JOHN SMITH"},
      {1, "Record 2 of 4", "5550199        ", "MARY JONES"},  // in capitals
      {2, "Record 3 of 4", "5551234", ""},                    // everything from column 40
      {3, "Record 4 of 4", "", ""},                           // too short for either field
  };
  for (const auto& c : cases) {
    viewer.setCurrent(c.row);
    EXPECT_EQ(viewer.recordIndicator(), c.indicator);
    EXPECT_EQ(viewer.numberField(), c.number) << c.row;
    EXPECT_EQ(viewer.recipientField(), c.recipient) << c.row;
  }
  EXPECT_EQ(f.listLines()[1].substr(55), "mary jones") << "the list keeps the line's case";

  // Activation with the focus in the list makes the newest entry current.
  viewer.setCurrent(0);
  // With four entries the newest is row 3, the last one in the file. Activation also puts the
  // window on top.
  viewer.activated(true);
  EXPECT_EQ(viewer.current(), 3u);
  EXPECT_TRUE(f.window.topMost);
}

TEST(LogViewerDial, DialsTheNumberFieldWithTheRecipientField) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  // Dialling with entries loaded but none current must do nothing, just as on an empty list.
  viewer.choose(ViewerItem::TLOpDial);
  EXPECT_TRUE(f.calls.empty()) << "no current entry yet";

  viewer.setCurrent(0);
  viewer.listEnter();
  viewer.setCurrent(2);
  // The Minimize on Dial flag is switched on between the two dials, so the count of 1 below shows
  // both that the first dial left the window alone and that the second minimized it.
  viewer.choose(ViewerItem::TLMin);
  viewer.choose(ViewerItem::TLOpDial);
  // The number arrives without its padding, and the recipient is followed by one blank: "JOHN
  // SMITH" becomes 'JOHN SMITH ' and an empty recipient becomes ' '.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"dial tl 5550142 for 'JOHN SMITH '",
                                               "dial tl 5551234 for ' '"}));
  EXPECT_EQ(f.window.minimized, 1);

  viewer.choose(ViewerItem::EditLogEntry);
  viewer.listEnter();
  viewer.choose(ViewerItem::TLOpDial);
  EXPECT_EQ(f.calls.size(), 2u) << "nothing while the edit bar shows";

  // Redial Stored does not use the current entry, so it still works while the edit bar blocks the
  // other two ways to dial.
  viewer.choose(ViewerItem::TRSN);
  ASSERT_EQ(f.calls.size(), 3u);
  EXPECT_EQ(f.calls.back(), "dial st 5559999 for 'STORED'");
}

// While the edit bar is open, changing the current entry loads all five fields again. The first
// three take 16, 13 and 10 characters with their trailing blanks, which adds up to 39, the offset
// where the number begins.
TEST(LogViewerEdit, MovingThroughTheListRefillsTheFields) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  viewer.setCurrent(0);
  viewer.choose(ViewerItem::EditLogEntry);
  ASSERT_TRUE(viewer.editBarShown());
  EXPECT_TRUE(viewer.checked(ViewerItem::EditLogEntry));
  EXPECT_EQ(f.window.focusedField, 0);
  EXPECT_EQ(viewer.editFields()[4], "JOHN SMITH");

  viewer.setCurrent(2);
  EXPECT_EQ(viewer.editFields(),
            (EditFields{"Mar 06 1997 Th  ", "10:00:00 AM  ", "00:00:30  ", "5551234", ""}))
      << "no recipient: the field is empty, not the previous entry's";

  // The same menu item closes the bar again, and its check mark follows the bar.
  viewer.choose(ViewerItem::EditLogEntry);
  EXPECT_FALSE(viewer.editBarShown());
  EXPECT_FALSE(viewer.checked(ViewerItem::EditLogEntry));
}

// An edited line has a fixed layout: 16 + 13 + 10 characters, then 16 for the number and 60 for
// the recipient, 115 in all. Short fields are padded with blanks and long ones cut, so later lines
// stay readable at the same offsets.
TEST(LogViewerEdit, OkWritesA115CharacterLineAndTheFileEqualsTheList) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  std::vector<std::string> titles{viewer.title()};
  // The model reports many changes under one title, so a title is noted only when it differs from
  // the last one. This catches the busy title, which is already gone when editOk() returns.
  viewer.onChanged([&] {
    if (titles.empty() || titles.back() != viewer.title()) titles.push_back(viewer.title());
  });
  viewer.setCurrent(1);
  viewer.choose(ViewerItem::EditLogEntry);
  // The text has 24 characters, a CR and LF, 14 more and 80 exclamation marks. The line break must
  // turn into two blanks, or it would split the entry in two in the file. That makes 40
  // characters, leaving room for 20 of the 80 marks.
  viewer.editFieldEdited(4, "Mary Jones-Smith, pasted\r\nover two lines" + std::string(80, '!'));
  viewer.editFieldEdited(3, "555");
  viewer.editOk();

  const std::string line = f.listLines()[1];
  EXPECT_EQ(line.size(), kEditedLineLength);
  EXPECT_EQ(line.substr(39, 16), "555             ");
  EXPECT_EQ(line.substr(55, 26), "Mary Jones-Smith, pasted  ");
  EXPECT_EQ(f.fileLines(f.defaultLog()), f.listLines());
  EXPECT_EQ(f.listLines()[0], f.fileLines(f.defaultLog())[0]);
  // Comparing lines alone would not show a missing or doubled line ending, so the raw bytes are
  // checked too: CR and LF follow each line, the last one included.
  std::string bytes;
  for (const std::string& l : f.listLines()) bytes += l + "\r\n";
  EXPECT_EQ(ReadBytes(f.defaultLog()), bytes);
  EXPECT_EQ(viewer.current(), 1u);
  EXPECT_EQ(viewer.recipientField(),
            "MARY JONES-SMITH, PASTED  OVER TWO LINES" + std::string(20, '!'));
  EXPECT_FALSE(viewer.editBarShown());
  EXPECT_EQ(titles, (Lines{"PIVDORPR.LOG", "SAVING CHANGES....", "PIVDORPR.LOG"}));
  EXPECT_FALSE(viewer.listHidden());

  // The observer is set only now, so it sees the reload and not the edit. Appended rather than
  // Reset means the model knew its own rewritten file again and took in just the new line.
  std::vector<LinesChange::Kind> changes;
  viewer.onLinesChanged([&](const LinesChange& change) { changes.push_back(change.kind); });
  // AppendLine reports failure with a value that tests true, so ASSERT_FALSE here means that the
  // line was written.
  ASSERT_FALSE(
      AppendLine(f.defaultLog(), "Mar 08 1997 Sa  10:00:00 AM  00:00:01  5550000         NEW"));
  viewer.callLogged();
  EXPECT_EQ(changes.back(), LinesChange::Kind::Appended) << "the rewritten file is still the list";
  EXPECT_EQ(f.listLines(), f.fileLines(f.defaultLog()));
}

TEST(LogViewerEdit, CancelAndALoggedCallLeaveTheEntryAsItWas) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  viewer.setCurrent(0);
  viewer.choose(ViewerItem::EditLogEntry);
  viewer.editFieldEdited(4, "CHANGED");
  viewer.editCancel();
  EXPECT_FALSE(viewer.editBarShown());

  viewer.choose(ViewerItem::EditLogEntry);
  viewer.editFieldEdited(4, "CHANGED");
  ASSERT_FALSE(
      AppendLine(f.defaultLog(), "Mar 08 1997 Sa  10:00:00 AM  00:00:01  5550000         NEW"));
  viewer.callLogged();
  EXPECT_FALSE(viewer.editBarShown()) << "a reload cancels the edit";
  // The bar is already closed, so OK must write nothing. Were the typed text still pending,
  // "CHANGED" would end up in the first line, or the appended fourth line would be lost.
  viewer.editOk();
  EXPECT_EQ(f.fileLines(f.defaultLog()).size(), 4u);
  EXPECT_EQ(f.fileLines(f.defaultLog())[0].substr(55), "John Smith");
  EXPECT_EQ(f.listLines(), f.fileLines(f.defaultLog()));
}

// A disk that fills while the log is rewritten: the edited entry is not
// saved, which is told once with the file's name, and the list shows what
// the file holds.
TEST(LogViewerEdit, AFailedRewriteIsToldAndTheListShowsTheFile) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  viewer.setCurrent(0);
  viewer.choose(ViewerItem::EditLogEntry);
  viewer.editFieldEdited(4, "CHANGED");
  {
    // An edited line alone takes 115 characters, so a limit of 64 bytes makes the rewrite fail.
    // The block ends the limit before the file is checked.
    testing_support::FileSizeLimit full(64);
    viewer.editOk();
  }
  // The old log must survive whole, which rules out a rewrite that truncates the default log
  // before the new contents are complete.
  EXPECT_EQ(ReadBytes(f.defaultLog()), testing::kThreeEntries);
  EXPECT_EQ(f.listLines(), f.fileLines(f.defaultLog()));
  EXPECT_EQ(viewer.title(), "PIVDORPR.LOG");
  ASSERT_EQ(f.boxes.shown().size(), 1u);
  EXPECT_EQ(f.boxes.shown()[0].title, "Pivdor Error...");
  // rfind with position 0 can match only at the very start, so this is a prefix test. The path
  // after it differs from run to run, so only the file name is looked for.
  EXPECT_EQ(f.boxes.shown()[0].text.rfind("The edited entry was not saved to\r", 0), 0u)
      << f.boxes.shown()[0].text;
  EXPECT_NE(f.boxes.shown()[0].text.find("PIVDORPR.LOG"), std::string::npos);
}

TEST(LogViewerAttributes, AFailedSaveIsTold) {
  ViewerFixture f;
  LogViewerModel& viewer = f.open();
  // A directory under the settings file's name makes writing fail. It is created after open(), so
  // opening itself runs as usual.
  std::filesystem::create_directory(f.dir / "pivdorpr.ini");
  viewer.choose(ViewerItem::TLPSve);
  ASSERT_EQ(f.boxes.shown().size(), 1u);
  EXPECT_EQ(f.boxes.shown()[0].text.rfind("The attributes were not saved to\r", 0), 0u);
  EXPECT_NE(f.boxes.shown()[0].text.find("PIVDORPR.INI"), std::string::npos);
}

// A logged call grows the total, "of 3" to "of 4", but leaves row 1 current. Jumping to the newest
// entry is left to activation.
TEST(LogViewerLoggedCall, TakesTheNewLineAndKeepsTheCurrentEntry) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  std::vector<LinesChange::Kind> changes;
  viewer.onLinesChanged([&](const LinesChange& c) { changes.push_back(c.kind); });
  viewer.setCurrent(1);
  ASSERT_FALSE(
      AppendLine(f.defaultLog(), "Mar 08 1997 Sa  10:00:00 AM  00:00:01  5550000         NEW"));
  viewer.callLogged();
  EXPECT_EQ(changes.back(), LinesChange::Kind::Appended);
  EXPECT_EQ(viewer.current(), 1u);
  EXPECT_EQ(viewer.recordIndicator(), "Record 2 of 4");
  EXPECT_EQ(f.listLines(), f.fileLines(f.defaultLog()));
  EXPECT_EQ(viewer.title(), "PIVDORPR.LOG");
}

TEST(LogViewerPrint, SelectedPrintsOnlyTheSelectedLinesInOrder) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  // The size " 9" takes two columns, then 0 means not italic and 1 means bold.
  f.store("LogAttributes", "Courier New 901 0");  // bold
  LogViewerModel& viewer = f.open();
  std::vector<std::string> titles{viewer.title()};
  viewer.onChanged([&] {
    if (titles.empty() || titles.back() != viewer.title()) titles.push_back(viewer.title());
  });
  // The rows are given as 2, 0 on purpose. The model asks about rows by number, so the job must
  // come out in list order, 0 then 2, whatever order they were selected in.
  f.selected = {2, 0};
  viewer.setCurrent(0);
  viewer.choose(ViewerItem::LGSelArea);

  ASSERT_EQ(f.dialogs.jobs.size(), 1u);
  const PrintJob& job = f.dialogs.jobs[0];
  const Lines entries = f.listLines();
  EXPECT_EQ(Texts(job), (Lines{"Pivdor LOG ", "", entries[0], entries[2], "",
                               "PRINTED: Tue Mar 04 1997        02:41:07 PM"}));
  EXPECT_TRUE(job.lines[0].bold && job.lines[0].underline);
  EXPECT_TRUE(job.lines[2].bold && !job.lines[2].underline) << "bold from the stored attributes";
  EXPECT_EQ(job.font.face, "Courier New");
  EXPECT_EQ(viewer.current(), 2u) << "the last line is the current entry";
  EXPECT_EQ(titles, (Lines{"PIVDORPR.LOG", "Printing..Please Wait..", "Log Viewer"}));
  EXPECT_TRUE(viewer.checked(ViewerItem::LGSelArea));
  EXPECT_FALSE(viewer.checked(ViewerItem::LGAll));

  viewer.choose(ViewerItem::LGAll);
  // The frame adds four lines to the entries: heading, blank, blank and the printed time. Three
  // entries therefore give seven lines.
  EXPECT_EQ(f.dialogs.jobs[1].lines.size(), 3u + 4u);
}

TEST(LogViewerPrint, SelectedOnAFreshlyActivatedViewerPrintsTheNewestEntry) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  viewer.activated(true);
  // Activation must move the view's selection along with the current entry. Otherwise the viewer
  // would show a current entry while Print Selected found no selected rows.
  EXPECT_EQ(f.selected, (std::vector<std::size_t>{2}));
  viewer.choose(ViewerItem::LGSelArea);
  ASSERT_EQ(f.dialogs.jobs.size(), 1u);
  EXPECT_EQ(Texts(f.dialogs.jobs[0])[2], f.listLines()[2]);

  // Activation that moves nothing leaves the user's selection.
  f.selected = {0, 2};
  viewer.activated(true);
  EXPECT_EQ(f.selected, (std::vector<std::size_t>{0, 2}));
}

TEST(LogViewerPrint, APrintIntoAFileSaysWhere) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  f.dialogs.printOutcome = {true, "/home/me/pivdor/pivdorpr-log.pdf"};
  viewer.choose(ViewerItem::LGAll);
  ASSERT_EQ(f.boxes.shown().size(), 1u);
  EXPECT_NE(f.boxes.shown()[0].text.find("/home/me/pivdor/pivdorpr-log.pdf"), std::string::npos);
}

TEST(LogViewerClear, AsksThenDeletesTheDefaultLog) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  f.boxes.answerNext(Answer::No);
  viewer.choose(ViewerItem::LGClear);
  EXPECT_EQ(viewer.list().size(), 3u);
  ASSERT_EQ(f.boxes.shown().size(), 1u);
  EXPECT_EQ(f.boxes.shown()[0].text, "Clear default log entries?");
  EXPECT_EQ(f.boxes.shown()[0].title, "Pivdor Pro");
  // The mask keeps the bits of the style that hold the icon and ignores the buttons, so the test
  // does not depend on which buttons are shown.
  EXPECT_EQ(f.boxes.shown()[0].style & 0xF0, 16) << "a stop icon";
  EXPECT_EQ(f.boxes.shown()[0].beepsBefore, 1);

  f.boxes.answerNext(Answer::Yes);
  viewer.choose(ViewerItem::LGClear);
  EXPECT_TRUE(viewer.list().lines().empty());
  // Clearing removes the file instead of leaving an empty one behind.
  EXPECT_FALSE(std::filesystem::exists(f.defaultLog()));
}

TEST(LogViewerSaveAs, MovesTheLogAwayAndTheNextLoggedCallSwitchesBack) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  LogViewerModel& viewer = f.open();
  const Lines entries = f.listLines();
  f.dialogs.saveAnswers.push_back(f.dir / "march.log");
  // Yes answers the clear question, which comes after the entries have been saved under the new
  // name. It is this answer that removes the default log.
  f.boxes.answerNext(Answer::Yes);
  viewer.choose(ViewerItem::LGSaveAs);
  EXPECT_EQ(f.dialogs.folders.back(), f.dir.path()) << "the dialog starts in the program directory";
  EXPECT_FALSE(std::filesystem::exists(f.defaultLog()));
  EXPECT_EQ(f.fileLines(f.dir / "march.log"), entries);
  EXPECT_EQ(f.listLines(), entries);
  EXPECT_EQ(viewer.title(), "MARCH.LOG");
  EXPECT_EQ(f.boxes.shown().back().text, "Clear default log entries?");
  // The list now shows march.log, and these three commands work only on the default log, so they
  // go off until callLogged() brings that log back.
  for (ViewerItem item : {ViewerItem::LGClear, ViewerItem::LGSaveAs, ViewerItem::EditLogEntry}) {
    EXPECT_FALSE(viewer.enabled(item));
  }

  ASSERT_FALSE(
      AppendLine(f.defaultLog(), "Mar 08 1997 Sa  10:00:00 AM  00:00:01  5550000         NEW"));
  viewer.callLogged();
  EXPECT_EQ(viewer.title(), "PIVDORPR.LOG");
  // Save As left no default log, so appending created a new one. One line shows that the list was
  // loaded afresh and kept nothing of march.log.
  EXPECT_EQ(f.listLines().size(), 1u);
  for (ViewerItem item : {ViewerItem::LGClear, ViewerItem::LGSaveAs, ViewerItem::EditLogEntry}) {
    EXPECT_TRUE(viewer.enabled(item));
  }
  EXPECT_EQ(f.fileLines(f.dir / "march.log"), entries) << "a saved log is never written";
}

TEST(LogViewerSaveAs, TheDefaultLogItselfIsRefused) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  std::filesystem::create_symlink(f.defaultLog(), f.dir / "link.log");
  LogViewerModel& viewer = f.open();
  // Three ways to name the default log: in capitals, through a "." in the path, and through a
  // symbolic link. Comparing path strings would miss them, and saving the log onto itself could
  // destroy it.
  for (const std::filesystem::path& same :
       {f.dir / "PIVDORPR.LOG", f.dir / "." / "pivdorpr.log", f.dir / "link.log"}) {
    f.boxes.clearRecords();
    f.dialogs.saveAnswers.push_back(same);
    viewer.choose(ViewerItem::LGSaveAs);
    ASSERT_EQ(f.boxes.shown().size(), 1u) << same;
    EXPECT_EQ(f.boxes.shown()[0].text,
              "Can't Overwrite Default Log.\nPlease Choose Another Name or Save As into another "
              "directory.");
    EXPECT_EQ(f.boxes.shown()[0].title, "Log Message...");
    EXPECT_EQ(f.boxes.beeps(), 1);
    EXPECT_EQ(f.fileLines(f.defaultLog()).size(), 3u);
    EXPECT_EQ(viewer.title(), "PIVDORPR.LOG");
  }
}

TEST(LogViewerSaveAs, AFailedMoveAsksNothingAndLosesNoEntry) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  std::filesystem::create_directory(f.dir / "taken.log");
  // A file inside keeps the directory from being removed or replaced as an empty one, so this
  // target fails for certain. The second target fails because its folder does not exist.
  WriteBytes(f.dir / "taken.log" / "x", "");
  LogViewerModel& viewer = f.open();
  for (const std::filesystem::path& target : {f.dir / "taken.log", f.dir / "gone" / "a.log"}) {
    f.boxes.clearRecords();
    f.dialogs.saveAnswers.push_back(target);
    viewer.choose(ViewerItem::LGSaveAs);
    // One box means that only the failure was told. The clear question must not follow a failed
    // save, since a Yes would delete the only copy of the entries.
    ASSERT_EQ(f.boxes.shown().size(), 1u) << target;
    EXPECT_EQ(f.boxes.shown()[0].text, kSaveAsFailedMessage.text);
    EXPECT_EQ(f.fileLines(f.defaultLog()).size(), 3u);
    EXPECT_EQ(viewer.list().size(), 3u);
    EXPECT_EQ(viewer.title(), "PIVDORPR.LOG");
    EXPECT_TRUE(viewer.enabled(ViewerItem::LGClear));
  }
}

TEST(LogViewerOpen, OnlyTheDefaultLogItselfCanBeEditedOrCleared) {
  ViewerFixture f;
  f.writeLog(testing::kThreeEntries);
  std::filesystem::create_directory(f.dir / "archive");
  WriteBytes(f.dir / "archive" / "pivdorpr.log",
             "Mar 01 1997 Sa  10:00:00 AM  00:00:01  1         OLD\r\n");
  LogViewerModel& viewer = f.open();

  f.dialogs.openAnswers.push_back(f.dir / "archive" / "pivdorpr.log");
  viewer.choose(ViewerItem::VLGFile);
  EXPECT_EQ(viewer.title(), "PIVDORPR.LOG") << "the same name";
  for (ViewerItem item : {ViewerItem::LGClear, ViewerItem::LGSaveAs, ViewerItem::EditLogEntry}) {
    EXPECT_FALSE(viewer.enabled(item)) << "but not the same file";
  }
  // Goes past the disabled menu item and calls the model directly: choosing Edit and pressing OK
  // must still not write the archive's single line over the default log's three.
  viewer.setCurrent(0);
  viewer.choose(ViewerItem::EditLogEntry);
  viewer.editOk();
  EXPECT_EQ(f.fileLines(f.defaultLog()).size(), 3u) << "the default log keeps its own lines";

  f.dialogs.openAnswers.push_back(f.defaultLog());
  viewer.choose(ViewerItem::VLGFile);
  EXPECT_TRUE(viewer.enabled(ViewerItem::EditLogEntry));

  f.dialogs.openAnswers.push_back(f.dir / "new.log");
  viewer.choose(ViewerItem::VLGFile);
  EXPECT_TRUE(std::filesystem::exists(f.dir / "new.log")) << "a missing file is created empty";
  EXPECT_TRUE(viewer.list().lines().empty());
  EXPECT_EQ(viewer.title(), "NEW.LOG");
  EXPECT_TRUE(f.boxes.shown().empty());

  f.dialogs.openAnswers.push_back(std::nullopt);
  viewer.choose(ViewerItem::VLGFile);
  EXPECT_EQ(viewer.title(), "NEW.LOG") << "cancelled: nothing happens";
}

TEST(LogViewerOpen, WhatCannotBeReadIsAnErrorOnOpen) {
  ViewerFixture f;
  std::filesystem::create_directory(f.dir / "folder.log");
  // The link's target lies in a folder that does not exist, so the rule that a missing file is
  // created empty cannot help here.
  std::filesystem::create_symlink(f.dir / "nowhere" / "x.log", f.dir / "dangling.log");
  // Opening a pipe for reading normally waits until someone writes to it. The model has to turn it
  // down without waiting, or this test would hang.
  ASSERT_EQ(::mkfifo((f.dir / "pipe.log").c_str(), 0600), 0);
  LogViewerModel& viewer = f.open();
  for (const std::filesystem::path& bad :
       {f.dir / "folder.log", f.dir / "dangling.log", f.dir / "pipe.log"}) {
    f.boxes.clearRecords();
    f.dialogs.openAnswers.push_back(bad);
    viewer.choose(ViewerItem::VLGFile);
    ASSERT_EQ(f.boxes.shown().size(), 1u) << bad;
    EXPECT_EQ(f.boxes.shown()[0].text, "Error on Open");
    EXPECT_EQ(f.boxes.shown()[0].title, "Pivdor Message");
  }
}

TEST(LogViewerLoad, AListThatStoppedEarlyCannotBeEditedOrCleared) {
  ViewerFixture f;
  // The limit has to be set before open(), which loads the log. Of the five lines three are kept,
  // so the list no longer stands for the whole file.
  f.limits.maxLines = 3;
  f.writeLog(std::string(testing::kThreeEntries) + "fourth\r\nlast\r\n");
  LogViewerModel& viewer = f.open();
  ASSERT_EQ(f.boxes.shown().size(), 1u);
  EXPECT_EQ(f.boxes.shown()[0].text,
            "Out of memory Space for Log entries.\nSelect [File / Save As] and Re-Name this log.");
  EXPECT_EQ(viewer.list().size(), 3u);
  EXPECT_FALSE(viewer.enabled(ViewerItem::EditLogEntry));
  EXPECT_FALSE(viewer.enabled(ViewerItem::LGClear));
  EXPECT_TRUE(viewer.enabled(ViewerItem::LGSaveAs)) << "the message asks for it";
}

TEST(LogViewerLoad, ALineTooLongIsShownCutAndTheRestOfTheLogStaysUsable) {
  ViewerFixture f;
  std::vector<std::string> lines;
  // Each line follows the real layout: 39 characters, a number of 7 digits and 9 blanks, so
  // "ENTRY" starts at offset 55. For i = 2 the line begins "Mar 12" and has the number 5551002.
  for (int i = 1; i <= 11; ++i) {
    lines.push_back("Mar " + std::to_string(10 + i) + " 1997 Tu  02:41:07 PM  00:12:05  555" +
                    std::to_string(1000 + i) + "         ENTRY " + std::to_string(i));
  }
  lines[5] += std::string(100'000, '#');
  std::string log;
  for (const std::string& line : lines) log += line + "\r\n";
  f.writeLog(log);
  LogViewerModel& viewer = f.open();

  EXPECT_TRUE(f.boxes.shown().empty()) << "memory was never short";
  ASSERT_EQ(viewer.list().size(), 11u);
  const std::size_t limit = LogReadLimits{}.maxLineBytes;
  EXPECT_EQ(f.listLines()[5].size(), limit);
  // The cut line is exactly as long as the limit, with the three dots counted in: the first limit
  // - 3 bytes of the original, then "...".
  EXPECT_EQ(f.listLines()[5], lines[5].substr(0, limit - 3) + "...");
  EXPECT_EQ(f.listLines()[10], lines[10]);

  const std::string logged = "Mar 31 1997 Mo  10:00:00 AM  00:00:01  5550000         LOGGED";
  ASSERT_FALSE(AppendLine(f.defaultLog(), logged));
  viewer.callLogged();
  EXPECT_TRUE(f.boxes.shown().empty());
  ASSERT_EQ(viewer.list().size(), 12u);
  EXPECT_EQ(f.listLines()[11], logged);
  lines.push_back(logged);

  // An edit elsewhere keeps the long line as the file held it.
  viewer.setCurrent(1);
  viewer.choose(ViewerItem::EditLogEntry);
  ASSERT_TRUE(viewer.editBarShown());
  viewer.editFieldEdited(4, "EDITED");
  viewer.editOk();
  // Builds the expected line with the same split and join the edit uses: the first 55 characters
  // stay, the recipient is replaced and blanks fill it up to 115.
  lines[1] = JoinEditFields(EditFieldsOf(lines[1].substr(0, 55) + "EDITED"));
  log.clear();
  for (const std::string& line : lines) log += line + "\r\n";
  EXPECT_EQ(ReadBytes(f.defaultLog()), log);

  // OK on the long line itself gives it the edited 115 characters.
  viewer.setCurrent(5);
  viewer.choose(ViewerItem::EditLogEntry);
  viewer.editOk();
  // The text comes from the start of the original line, so none of the dots that mark the cut are
  // saved.
  EXPECT_EQ(f.listLines()[5], lines[5].substr(0, kEditedLineLength));
  EXPECT_EQ(f.fileLines(f.defaultLog()), f.listLines());
  EXPECT_TRUE(f.boxes.shown().empty());
}

// The dialog's preset is read from the store each time, not from the font on show, and sizes are
// kept between 7 and 16 both ways. In "Courier New1210 0" the 12 is the size, 1 is italic and 0 is
// not bold. A chosen size of 20 becomes 16.
TEST(LogViewerFont, PresetFromTheStoredValueAndKeptWithinItsSizes) {
  ViewerFixture f;
  f.store("LogAttributes", "Courier New1210 0");
  LogViewerModel& viewer = f.open();
  f.dialogs.fontAnswers.push_back(LogFont{"Liberation Mono", 20, true, false});
  viewer.choose(ViewerItem::TLWfont);
  f.dialogs.fontAnswers.push_back(std::nullopt);
  viewer.choose(ViewerItem::TLWfont);
  ASSERT_EQ(f.dialogs.fontPresets.size(), 2u);
  EXPECT_EQ(f.dialogs.fontPresets[0], (LogFont{"Courier New", 12, false, true}));
  EXPECT_EQ(f.dialogs.fontPresets[1], f.dialogs.fontPresets[0]) << "not the list's font";
  EXPECT_EQ(viewer.font(), (LogFont{"Liberation Mono", 16, true, false}));
  EXPECT_EQ(f.stored("LogAttributes"), "Courier New1210 0") << "stored only by Save Attributes";

  const struct {
    const char* stored;
    LogFont preset;
  } cases[] = {
      {"", {"Courier New", 7, false, false}},  // the built-in 6.75 points, upright
      {"Courier New 500-1", {"Courier New", 7, false, false}},
      {"Lucida Console9901 0", {"Lucida Console", 16, true, false}},
  };
  for (const auto& c : cases) {
    // Stored while the viewer is open, so the next Font command must read the new value. Size 5 is
    // raised to 7, 99 is lowered to 16, and an empty value gives the built-in font.
    f.store("LogAttributes", c.stored);
    f.dialogs.fontAnswers.push_back(std::nullopt);
    viewer.choose(ViewerItem::TLWfont);
    EXPECT_EQ(f.dialogs.fontPresets.back(), c.preset) << c.stored;
  }

  viewer.choose(ViewerItem::TLColor);
  EXPECT_EQ(viewer.backColor(), kLightGrey);
  viewer.choose(ViewerItem::TLColor);
  EXPECT_EQ(viewer.backColor(), kLogWhite);
}

TEST(LogViewerWindow, ResizeKeepsTheMinimumAndKeysReachTheirServices) {
  ViewerFixture f;
  LogViewerModel& viewer = f.open();
  // Width and height are limited separately: 1000 is raised to the minimum width while 5000 stays.
  // The window is resized as well, so it and the model agree.
  viewer.resized(1000, 5000);
  EXPECT_EQ(f.window.place.width, kLogMinWidth);
  EXPECT_EQ(viewer.width(), kLogMinWidth);
  EXPECT_EQ(viewer.height(), 5000);
  viewer.resized(9000, 100);
  EXPECT_EQ(viewer.height(), kLogMinHeight);
  EXPECT_EQ(viewer.width(), 9000);

  f.window.topMost = true;
  viewer.windowKey(kKeyF1);
  EXPECT_FALSE(f.window.topMost) << "help drops topmost first";
  EXPECT_EQ(f.help.keywords(), std::vector<std::string>{"log help"});
  viewer.windowKey(kKeyF6);
  EXPECT_TRUE(f.window.maximized);
  // Puts the focus in an edit field first, so the -1 below shows that the Down key took it out of
  // there and back to the list.
  f.window.focusedField = 2;
  viewer.windowKey(kKeyDown);
  EXPECT_EQ(f.window.focusedField, -1);
  viewer.choose(ViewerItem::TLWinMain);
  // Comparing the whole record also shows that none of the keys pressed before had dialled or
  // opened another window.
  EXPECT_EQ(f.calls, std::vector<std::string>{"main"});
  viewer.choose(ViewerItem::LGExit);
  EXPECT_TRUE(f.window.closed);
}

}  // namespace
}  // namespace pivdor
