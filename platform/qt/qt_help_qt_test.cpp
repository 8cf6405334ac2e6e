/*
 * Opens the help window on a generated HTML file in a temporary directory and checks where it
 * scrolls and what its notice line says. The fixture writes the file before each test, and each
 * QtHelp gets its path through a callback. One test follows known keywords, the other an unknown
 * keyword and an absent file.
 */
#include "platform/qt/qt_help.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace pivdor {
namespace {

class QtHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QString html = "<html><body><h1>Contents</h1>";
    // Eighty paragraphs per topic make the text much taller than the window, so a later topic has
    // a scroll position of its own.
    for (int i = 0; i < 3; ++i) {
      html += QStringLiteral("<!-- keyword: topic %1 -->\n<h2 id=\"t%1\">Topic %1</h2>").arg(i);
      for (int p = 0; p < 80; ++p)
        html += QStringLiteral("<p>Line %1 of topic %2</p>").arg(p).arg(i);
    }
    html += "</body></html>";
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
  }
  QString path() const { return dir_.filePath("pivdorpr.hlp"); }
  std::filesystem::path fsPath() const { return path().toStdString(); }

  QTemporaryDir dir_;
};

TEST_F(QtHelpTest, OpensAtTheKeywordsTopic) {
  QtHelp help([this] { return fsPath(); });
  help.showTopic("topic 0");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help.window()));
  const int atStart = help.browser()->verticalScrollBar()->value();
  // The capital T differs from the file's spelling, so the lookup has to ignore case.
  help.showTopic("Topic 2");
  EXPECT_TRUE(help.notice().isEmpty());
  EXPECT_GT(help.browser()->verticalScrollBar()->value(), atStart);
  EXPECT_TRUE(help.browser()->toPlainText().contains("Line 79 of topic 2"));
}

TEST_F(QtHelpTest, ProblemsAreToldInTheHelpWindow) {
  QtHelp help([this] { return fsPath(); });
  help.showTopic("no such keyword");
  EXPECT_TRUE(help.window()->isVisible());
  EXPECT_TRUE(help.notice().contains("no such keyword")) << help.notice().toStdString();
  EXPECT_EQ(help.browser()->verticalScrollBar()->value(), 0);

  // Nothing writes gone.hlp, so opening it fails and the browser is cleared.
  QtHelp missing([this] { return fsPath().parent_path() / "gone.hlp"; });
  missing.showTopic("topic 1");
  EXPECT_TRUE(missing.window()->isVisible());
  EXPECT_TRUE(missing.notice().contains("gone.hlp")) << missing.notice().toStdString();
  EXPECT_TRUE(missing.browser()->toPlainText().isEmpty());
}

}  // namespace
}  // namespace pivdor
