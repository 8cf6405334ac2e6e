#include "ui/logviewer/log_printer_qt.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <filesystem>

#include "tests/support/temp_dir_fixture.h"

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
    return {"pdftotext failed: " + QString::fromUtf8(p.readAllStandardError())};
  }
  QStringList lines =
      QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression("[\n\f]"));
  for (QString& line : lines) line = line.simplified();
  lines.removeAll(QString());
  return lines;
}

PrintJob Job(int entries) {
  PrintJob job;
  job.lines.push_back({"Pivdor LOG ", true, true});
  job.lines.push_back({"", false, false});
  for (int i = 0; i < entries; ++i) {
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
  printer.setOutputFileName(QString::fromStdString((dir / "chosen.pdf").string()));
  const PrintJob job = Job(3);
  const PrintOutcome outcome = PrintLogJob(printer, job, dir.path());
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
  const PrintOutcome first = PrintLogJob(printer, Job(200), dir.path());
  const PrintOutcome second = PrintLogJob(printer, Job(1), dir.path());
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
  const PrintOutcome third = PrintLogJob(printer, Job(1), dir.path());
  EXPECT_EQ(third.pdfFile, (dir / "pivdorpr-log-4.pdf").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "planted"));
}

}  // namespace
}  // namespace pivdor
