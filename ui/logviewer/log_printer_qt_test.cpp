/*
 * Prints jobs into PDF files through PrintOn and reads them back with pdftotext, either as plain
 * text, to check wording and page breaks, or as boxes in points, to check size and width. Where
 * pdftotext is not installed the tests are skipped. The fit tests add a fixture that prints on A4
 * and keeps the printable edges of its latest print, so left and right mean something only after
 * print() has run.
 */
#include "ui/logviewer/log_printer_qt.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tests/support/temp_dir_fixture.h"
#include "ui/dialogs/common_dialog_qt.h"

namespace pivdor {
namespace {

using testing::TempDir;

// The text of a PDF file, one printed line a line; runs of blanks count as
// one, as pdftotext only estimates them.
QStringList PdfText(const std::filesystem::path& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  // Generous: a loaded machine can take long to start it.
  if (!p.waitForFinished(120000) || p.exitCode() != 0) {
    // The failure is returned as if it were the text, so the comparison in the calling test shows
    // the reason.
    return {"pdftotext failed: " + QString::fromUtf8(p.readAllStandardError())};
  }
  // pdftotext ends a page with a form feed; splitting there too makes one list of all pages.
  QStringList lines =
      QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression("[\n\f]"));
  for (QString& line : lines) line = line.simplified();
  // Blank lines of the job do not count from here on: Job(200) has 204 lines, two of them blank,
  // and gives 202.
  lines.removeAll(QString());
  return lines;
}

// One printed line as pdftotext places it, in points from the page's
// top-left corner. Only for jobs of one page.
struct PrintedLine {
  QString text;  // its words, one blank between each
  double left = 0;
  double right = 0;
  double height = 0;
  double top = 0;
};

std::vector<PrintedLine> PdfLines(const std::filesystem::path& pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox-layout", QString::fromStdString(pdf.string()), "-"});
  // An empty result fails the line count that each caller asserts before it looks at a line.
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  // The words of a line stand on output lines of their own, so the dot has to match line ends as
  // well.
  static const QRegularExpression lineTag(
      R"re(<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</line>)re",
      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression wordTag(R"re(<word[^>]*>(.*?)</word>)re");
  std::vector<PrintedLine> lines;
  for (const auto& m : lineTag.globalMatch(html)) {
    PrintedLine line;
    line.left = m.captured(1).toDouble();
    line.right = m.captured(3).toDouble();
    line.height = m.captured(4).toDouble() - m.captured(2).toDouble();
    QStringList words;
    for (const auto& w : wordTag.globalMatch(m.captured(5))) {
      // The ampersand comes last: replaced first, a printed "&lt;", which arrives as "&amp;lt;",
      // would end up as "<".
      words << w.captured(1)
                   .replace("&lt;", "<")
                   .replace("&gt;", ">")
                   .replace("&quot;", "\"")
                   .replace("&apos;", "'")
                   .replace("&amp;", "&");
    }
    line.text = words.join(' ');
    line.top = m.captured(2).toDouble();
    lines.push_back(line);
  }
  // pdftotext makes blocks of the columns: the pieces at one height are
  // one printed line.
  std::stable_sort(lines.begin(), lines.end(), [](const PrintedLine& a, const PrintedLine& b) {
    return a.top + 0.5 < b.top || (std::abs(a.top - b.top) <= 0.5 && a.left < b.left);
  });
  std::vector<PrintedLine> joined;
  for (const PrintedLine& piece : lines) {
    // The sort has put the pieces of one printed line side by side. The first gives the joined
    // line its left edge and top; the others can only extend its right edge and height.
    if (!joined.empty() && std::abs(joined.back().top - piece.top) <= 0.5) {
      joined.back().text += ' ' + piece.text;
      joined.back().right = std::max(joined.back().right, piece.right);
      joined.back().height = std::max(joined.back().height, piece.height);
    } else {
      joined.push_back(piece);
    }
  }
  return joined;
}

// Reads the bytes as Latin-1, which differs from Windows-1252 only from 0x80 to 0x9F; the entries
// compared through it are plain ASCII. Runs of blanks become one, as in the text that PdfLines
// returns.
QString Simplified(const std::string& windows1252) {
  return QString::fromLatin1(windows1252.data(), static_cast<qsizetype>(windows1252.size()))
      .simplified();
}

PrintJob Job(int entries) {
  PrintJob job;
  job.lines.push_back({"Pivdor LOG ", true, true});
  job.lines.push_back({"", false, false});
  for (int i = 0; i < entries; ++i) {
    // The byte FC is a Windows-1252 letter outside ASCII, so the test also covers the conversion:
    // it has to be read back as U+00FC.
    job.lines.push_back({"Mar 04 1997 Tu  02:41:07 PM  00:12:05  555" + std::to_string(1000 + i) +
                             "         M\xFCller",
                         false, false});
  }
  job.lines.push_back({"", false, false});
  job.lines.push_back({"PRINTED: Tue Mar 04 1997        02:41:07 PM", false, false});
  return job;
}

class LogPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  }
  TempDir dir;
};

TEST_F(LogPrinterTest, EveryJobLineIsOnePrintedLine) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  // With a file name already set on the printer, the result must name this file and not a new one
  // from PdfFileForPrint.
  printer.setOutputFileName(QString::fromStdString((dir / "chosen.pdf").string()));
  const PrintJob job = Job(3);
  const PrintResult outcome = PrintOn(printer, LogPrintRequest(job, dir.path()), {});
  EXPECT_TRUE(outcome.printed);
  EXPECT_EQ(outcome.pdfFile, (dir / "chosen.pdf").string()) << "the file chosen in Print Setup";
  EXPECT_EQ(PdfText(dir / "chosen.pdf").join('\n').toStdString(),
            "Pivdor LOG\n"
            "Mar 04 1997 Tu 02:41:07 PM 00:12:05 5551000 M\u00fcller\n"
            "Mar 04 1997 Tu 02:41:07 PM 00:12:05 5551001 M\u00fcller\n"
            "Mar 04 1997 Tu 02:41:07 PM 00:12:05 5551002 M\u00fcller\n"
            "PRINTED: Tue Mar 04 1997 02:41:07 PM");
}

TEST_F(LogPrinterTest, WithoutAPrinterAFileInTheProgramDirectoryEachTime) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);  // as with no printer installed
  // Whatever printers this machine has: the job is told there are none.
  const PrintResult first = PrintOn(printer, LogPrintRequest(Job(200), dir.path()), {});
  const PrintResult second = PrintOn(printer, LogPrintRequest(Job(1), dir.path()), {});
  EXPECT_EQ(first.pdfFile, (dir / "pivdorpr-log.pdf").string());
  EXPECT_EQ(second.pdfFile, (dir / "pivdorpr-log-2.pdf").string());
  const QStringList text = PdfText(dir / "pivdorpr-log.pdf");
  ASSERT_EQ(text.size(), 202) << "a long log runs over several pages, no line lost";
  EXPECT_TRUE(text[200].endsWith("5551199 M\u00fcller"));
  EXPECT_EQ(std::filesystem::status(dir / "pivdorpr-log.pdf").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "it holds every number called";

  // A link in the way, even one to nothing, is passed over, never followed.
  std::filesystem::create_symlink("planted", dir / "pivdorpr-log-3.pdf");
  // The first two prints hold the plain name and "-2", the link holds "-3", so "-4" is the first
  // free one.
  const PrintResult third = PrintOn(printer, LogPrintRequest(Job(1), dir.path()), {});
  EXPECT_EQ(third.pdfFile, (dir / "pivdorpr-log-4.pdf").string());
  // The link's target is relative: had it been followed, the file would have appeared in this same
  // directory.
  EXPECT_FALSE(std::filesystem::exists(dir / "planted"));
}

// A job of the heading, `entries` lines and the printed-at line, in `size`.
PrintJob EntriesJob(double size, const std::vector<std::string>& entries) {
  PrintJob job;
  job.font.size = size;
  job.lines.push_back({"Pivdor LOG ", true, true});
  job.lines.push_back({"", false, false});
  for (const std::string& entry : entries) job.lines.push_back({entry, false, false});
  job.lines.push_back({"", false, false});
  job.lines.push_back({"PRINTED: Tue Mar 04 1997        02:41:07 PM", false, false});
  return job;
}

// The recipient starts at column 55: 39 characters of date, time and duration, then a seven-digit
// number and nine blanks. A recipient of 60 characters thus makes a line of 115.
std::string Entry(int i, const std::string& recipient) {
  return "Mar 04 1997 Tu  02:41:07 PM  00:12:05  555" + std::to_string(1000 + i) + "         " +
         recipient;
}

class LogPrinterFitTest : public LogPrinterTest {
 protected:
  // Printed into a file on A4, whatever the machine's locale would choose.
  std::vector<PrintedLine> print(const PrintJob& job) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Each print gets a file of its own, as one test may print several jobs into the same
    // directory.
    const std::filesystem::path file = dir / ("job" + std::to_string(++jobs_) + ".pdf");
    printer.setOutputFileName(QString::fromStdString(file.string()));
    // Taken after the page size is set, since the rectangle depends on it, and in points, the unit
    // of the boxes pdftotext reports.
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
    left = paint.left();
    right = paint.right();
    EXPECT_TRUE(PrintOn(printer, LogPrintRequest(job, dir.path()), {}).printed);
    return PdfLines(file);
  }

  double left = 0;
  double right = 0;

 private:
  int jobs_ = 0;
};

TEST_F(LogPrinterFitTest, ATooWideJobPrintsEveryLineWholeAtTheLargestSizeThatFits) {
  const struct {
    const char* what;
    double size;
    std::string recipient;  // of every entry
  } cases[] = {
      {"logged entries at 16 pt", 16, "DR BROWN"},
      {"edited entries at 10 pt, the recipient's 60 characters full", 10,
       "DR BROWN OF THE VERY LONG NAME AND THE EVEN LONGER ADDRESS X"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> entries;
    for (int i = 0; i < 3; ++i) entries.push_back(Entry(i, c.recipient));
    const PrintJob job = EntriesJob(c.size, entries);
    const std::vector<PrintedLine> printed = print(job);
    ASSERT_EQ(printed.size(), entries.size() + 2) << c.what << ": one printed line each";
    double widest = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const PrintedLine& line = printed[i + 1];
      EXPECT_EQ(line.text.toStdString(), Simplified(entries[i]).toStdString()) << c.what;
      EXPECT_LE(line.right, right + 0.5) << c.what << ": within the page's printable width";
      EXPECT_NEAR(line.height, printed[1].height, 0.2) << c.what << ": one size for the job";
      widest = std::max(widest, line.right - left);
    }
    EXPECT_NEAR(printed.back().height, printed[1].height, 0.2) << c.what;
    // The width check alone would also pass for a tiny print; this lower bound demands that the
    // widest entry nearly fills the page.
    EXPECT_GT(widest, 0.95 * (right - left)) << c.what << ": the largest size that fits";
  }
}

TEST_F(LogPrinterFitTest, AJobThatFitsKeepsItsSize) {
  const std::vector<PrintedLine> at9 = print(EntriesJob(9, {Entry(0, "DR BROWN")}));
  // Edited entries end in blanks up to 115 characters: they print as nothing.
  const std::string padded = Entry(0, "DR BROWN" + std::string(52, ' '));
  const std::vector<PrintedLine> at12 = print(EntriesJob(12, {padded}));
  ASSERT_EQ(at9.size(), 3u);
  ASSERT_EQ(at12.size(), 3u);
  EXPECT_EQ(at12[1].text.toStdString(), Simplified(padded).toStdString());
  // Comparing two prints avoids any assumption about the font's line height: from 9 to 12 points
  // it has to grow by a third.
  EXPECT_NEAR(at12[1].height / at9[1].height, 12.0 / 9.0, 0.03);
}

TEST_F(LogPrinterFitTest, ALineTooWideEvenAtTheSmallestSizeWrapsAndLosesNothing) {
  std::string recipient;
  // Numbered words make each piece distinct, so a lost, repeated or misplaced one shows in the
  // comparison.
  for (int i = 0; recipient.size() < 250; ++i) recipient += "WORD" + std::to_string(i) + " ";
  const std::string entry = Entry(0, recipient);
  const std::vector<PrintedLine> printed = print(EntriesJob(10, {entry, Entry(1, "DR BROWN")}));
  // At 6 pt the entry takes two printed lines; at any larger size it would take more.
  ASSERT_EQ(printed.size(), 5u);
  // The five lines are the heading, two pieces of the long entry, the short entry and the
  // printed-at line. The break falls at a blank, so joining the pieces with one gives the entry
  // back.
  EXPECT_EQ((printed[1].text + " " + printed[2].text).toStdString(),
            Simplified(entry).toStdString());
  EXPECT_EQ(printed[3].text.toStdString(), Simplified(Entry(1, "DR BROWN")).toStdString());
  for (const PrintedLine& line : printed) {
    EXPECT_LE(line.right, right + 0.5) << line.text.toStdString();
    // The heading and the short entry would fit at a larger size, but one size holds for the whole
    // job.
    EXPECT_NEAR(line.height, printed[1].height, 0.2) << line.text.toStdString();
  }
}

}  // namespace
}  // namespace pivdor
