// The installer's progress window as the screen shows it while the files are
// copied: the copying runs without a return to the event loop, so what the
// window shows must be on the server by the time each step goes on. The
// pixels are read back from the server before any event is processed.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include "installer/app/gauge.h"
#include "installer/app/installer_windows_qt.h"
#include "tests/x11/x11_suite_fixture.h"

namespace pivdor::installer {
namespace {

// What the server holds in `rect` of `widget` (widget coordinates).
QImage OnServer(QWidget& widget, const QRect& rect) {
  const QPoint at = widget.mapTo(widget.window(), rect.topLeft());
  return QGuiApplication::primaryScreen()
      ->grabWindow(widget.window()->winId(), at.x(), at.y(), rect.width(), rect.height())
      .toImage();
}

int PixelsLike(const QImage& image, const std::function<bool(QColor)>& like) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += like(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

TEST(InstallerProgressWindow, ShowsEachFileAndTheBarWithoutTheEventLoop) {
  ASSERT_TRUE(pivdor::testing::g_server->windowManagerStarted());
  WindowRoutines routines;
  routines.gradient = [](QPainter& p, const QSize& size) {
    p.fillRect(QRect(QPoint(0, 0), size), QColor(0, 0, 200));
  };
  QtInstallerWindows windows(routines);
  windows.showMain("Pivdor pro", false);

  // As the main sequence and the file operations drive it, one call after
  // the other.
  windows.showStatus("Pivdor pro", " 753431");
  windows.showProgressFiles("Source file: \nA:\\PIVDORPR.EX_",
                            "Destination file: \nC:\\PIVDORPR\\PIVDORPR.EXE");
  Gauge gauge;
  gauge.setTotal(" 753431");
  gauge.UpdateGauge(376716);  // half
  windows.showGauge(gauge);

  StatusDialog* status = windows.status();
  ASSERT_NE(status, nullptr);
  ASSERT_TRUE(status->isVisible());
  const auto white = [](QColor c) { return c == QColor(255, 255, 255); };
  const auto dark = [](QColor c) { return c.lightness() < 100; };
  for (QLabel* label : {status->sourceLabel(), status->destinationLabel()}) {
    SCOPED_TRACE(label->objectName().toStdString());
    const QImage shown = OnServer(*label, label->rect());
    ASSERT_FALSE(shown.isNull());
    // The dialog's white with the file names written on it.
    EXPECT_GT(PixelsLike(shown, white), shown.width() * shown.height() / 2);
    EXPECT_GT(PixelsLike(shown, dark), 20);
  }
  const QImage bar = OnServer(*status->gauge(), status->gauge()->rect());
  ASSERT_FALSE(bar.isNull());
  const QColor fill(128, 0, 0);
  EXPECT_EQ(bar.pixelColor(2, bar.height() / 2), fill);
  EXPECT_EQ(bar.pixelColor(bar.width() - 3, bar.height() / 2), QColor(255, 255, 255));

  // The next file's names replace the first's at once.
  const QImage before = OnServer(*status->sourceLabel(), status->sourceLabel()->rect());
  windows.showProgressFiles("Source file: \nA:\\README.TX_",
                            "Destination file: \nC:\\PIVDORPR\\README.TXT");
  EXPECT_NE(OnServer(*status->sourceLabel(), status->sourceLabel()->rect()), before);
}

}  // namespace
}  // namespace pivdor::installer
