// CPU of a timed call: a number dialled on a pseudo-terminal, T pressed, and
// the call timer left ticking for the given seconds (default 60) with the
// timer bar shown and repainted at each tick. Prints the process CPU time of
// the timed span as a share of one core.
// Usage: timed_call_cpu_probe [seconds]
#include <QApplication>
#include <QPixmap>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "bench/probe_call_parts.h"
#include "core/leading_number.h"
#include "platform/qt/qt_screen.h"
#include "platform/sim/sim_keystrokes.h"
#include "platform/sim/sim_screen.h"
#include "ui/timerbar/timer_bar_window.h"

namespace {

QPixmap Picture(int index) {
  QPixmap picture(16, 16);
  picture.fill(QColor::fromHsv(index * 30, 255, 200));
  return picture;
}

long ShownSeconds(const pivdor::TimerBarState& bar) {
  return pivdor::LeadingNumber(bar.HourBox) * 3600 + pivdor::LeadingNumber(bar.MinBox) * 60 +
         pivdor::LeadingNumber(bar.SecBox);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pivdor;
  using namespace pivdor::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

  PseudoTerminal pty;
  CallParts parts(pty.slavePath());
  SimClipboard clipboard;
  SimCapture capture(clipboard);
  QtScreen screen;
  SimHelp help;
  WindowCommands commands(parts.dials, parts.windows, help);
  TimerBarWindow bar(parts.ctx, parts.store, parts.calls, parts.dials, commands,
                     TimerBarModel::Services{capture, [] { return std::tm{}; }}, screen.primary(),
                     Picture, TimerBarHooks{});
  // The modem side reads what it is sent, as a modem would.
  QSocketNotifier modem(pty.master(), QSocketNotifier::Read);
  QObject::connect(&modem, &QSocketNotifier::activated,
                   [&pty] { PseudoTerminal::take(pty.master()); });

  int repaints = 0;
  parts.windows.onChanged = [&bar, &repaints] {
    bar.refresh();
    ++repaints;
  };

  parts.dial("5551234");
  if (!parts.ctx.bar.Visible) Fail("the dial did not show the timer bar");
  double cpuAtT = 0;
  QTimer::singleShot(500, Qt::PreciseTimer, [&] {
    cpuAtT = CpuSeconds();
    repaints = 0;
    parts.calls.pressConnect();
    if (!parts.calls.callTimerRunning()) Fail("T did not start the call timer");
  });
  // Just past the last tick of the span.
  const int spanMillis = seconds * 1000 + 200;
  QTimer::singleShot(500 + spanMillis, Qt::PreciseTimer, [&] {
    const double used = CpuSeconds() - cpuAtT;
    const double share = 100.0 * used / (spanMillis / 1000.0);
    std::printf(
        "timed call %d s: %ld s shown, %d repaints, cpu %.4f s = %.3f %% of one core "
        "(goal < 1 %%: %s)\n",
        seconds, ShownSeconds(parts.ctx.bar), repaints, used, share,
        share < 1.0 ? "met" : "MISSED");
    QCoreApplication::quit();
  });
  return app.exec();
}
