// Latency of the call path against a pseudo-terminal, with the terminal's own
// latency measured in the same run as the floor:
//   floor:  one byte written on the slave until the master is readable
//           (poll), and the same seen through the event loop (a notifier);
//   dial:   DialNumber() called until the first byte of the initialisation
//           is readable on the master (and, apart, until DialNumber()
//           returns: opening the port and reading the settings file); half
//           the calls find the port closed, as after a hang-up, half take it
//           over from the call before, as a new dial during a call does;
//   busy:   "BUSY<CR><LF>" written on the master until the timer bar is told
//           to show "LINE IS BUSY...".
// Usage: call_latency_probe [calls, default 200]
#include <poll.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "bench/probe_call_parts.h"

namespace pivdor::bench {
namespace {

constexpr double kGoalMicros = 5000;

// The floor without the event loop: a blocking poll on the other side.
std::vector<double> PollFloor(int from, int to, int repetitions) {
  std::vector<double> samples;
  for (int i = 0; i < repetitions; ++i) {
    PseudoTerminal::take(to);
    const Clock::time_point start = Clock::now();
    PseudoTerminal::put(from, "x");
    pollfd readable{to, POLLIN, 0};
    if (poll(&readable, 1, 1000) != 1) Fail("pseudo-terminal byte lost");
    samples.push_back(MicrosBetween(start, Clock::now()));
    PseudoTerminal::take(to);
  }
  return samples;
}

// The measurements that run inside the event loop, one step after another,
// with a short pause between repetitions so that each starts from quiet.
class LoopMeasurements {
 public:
  LoopMeasurements(PseudoTerminal& pty, CallParts& parts, int repetitions)
      : pty_(pty),
        parts_(parts),
        repetitions_(repetitions),
        master_(pty.master(), QSocketNotifier::Read) {
    QObject::connect(&master_, &QSocketNotifier::activated, [this] { masterReadable(); });
    parts_.windows.onChanged = [this] { barChanged(); };
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
      Fail("no progress in phase " + std::to_string(static_cast<int>(phase_)) + " after " +
           std::to_string(busy.size()) + " calls");
    });
  }

  std::vector<double> loopFloor, busy;
  std::vector<double> dialIdle, dialReturnedIdle, dialTakeOver, dialReturnedTakeOver;
  int wrongFirstBytes = 0;

  void start() { next(Phase::LoopFloor); }

 private:
  enum class Phase { LoopFloor, Dial, Busy, Done };

  void next(Phase phase) {
    phase_ = phase;
    if (phase_ == Phase::Done) {
      watchdog_.stop();
      QCoreApplication::quit();
      return;
    }
    watchdog_.start(3000);
    QTimer::singleShot(phase_ == Phase::LoopFloor ? 2 : 20, Qt::PreciseTimer, [this] { begin(); });
  }

  void begin() {
    // Every other call starts with the port closed, as after a hang-up; the
    // others take it over from the call before, as a new dial during a call.
    idle_ = busy.size() % 2 == 0;
    if (phase_ == Phase::Dial && idle_) parts_.port.close();
    // The previous call's "LINE IS BUSY..." must not count for this one.
    parts_.ctx.bar.label1.clear();
    PseudoTerminal::take(pty_.master());
    waiting_ = true;
    start_ = Clock::now();
    if (phase_ == Phase::LoopFloor) {
      PseudoTerminal::put(pty_.slave(), "x");
    } else {
      parts_.dial("5551234");
      (idle_ ? dialReturnedIdle : dialReturnedTakeOver)
          .push_back(MicrosBetween(start_, Clock::now()));
    }
  }

  void masterReadable() {
    const Clock::time_point now = Clock::now();
    const std::string bytes = PseudoTerminal::take(pty_.master());
    if (!waiting_ || bytes.empty()) return;
    waiting_ = false;
    if (phase_ == Phase::LoopFloor) {
      record(loopFloor, now, Phase::Dial);
      return;
    }
    if (phase_ != Phase::Dial) return;
    (idle_ ? dialIdle : dialTakeOver).push_back(MicrosBetween(start_, now));
    if (bytes[0] != 'A') ++wrongFirstBytes;
    phase_ = Phase::Busy;
    // The rest of the initialisation goes out first; then the modem answers.
    QTimer::singleShot(5, Qt::PreciseTimer, [this] {
      PseudoTerminal::take(pty_.master());
      waiting_ = true;
      start_ = Clock::now();
      PseudoTerminal::put(pty_.master(), "BUSY\r\n");
    });
  }

  void barChanged() {
    if (phase_ != Phase::Busy || !waiting_ || parts_.ctx.bar.label1 != "LINE IS BUSY...") return;
    waiting_ = false;
    record(busy, Clock::now(), Phase::Done);
  }

  void record(std::vector<double>& samples, Clock::time_point end, Phase after) {
    samples.push_back(MicrosBetween(start_, end));
    const bool last = static_cast<int>(samples.size()) == repetitions_;
    next(last ? after : phase_ == Phase::Busy ? Phase::Dial : phase_);
  }

  PseudoTerminal& pty_;
  CallParts& parts_;
  int repetitions_;
  QSocketNotifier master_;
  QTimer watchdog_;
  Phase phase_ = Phase::LoopFloor;
  bool waiting_ = false;
  bool idle_ = true;
  Clock::time_point start_;
};

void Report(const char* what, const std::vector<double>& samples, bool goal) {
  const Spread s = SpreadOf(samples);
  std::printf("%-34s median %8.1f us  p95 %8.1f us  (n=%zu)", what, s.median, s.p95,
              samples.size());
  if (goal)
    std::printf("  goal < %.0f us: %s", kGoalMicros, s.p95 < kGoalMicros ? "met" : "MISSED");
  std::printf("\n");
}

}  // namespace
}  // namespace pivdor::bench

int main(int argc, char** argv) {
  using namespace pivdor::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

  PseudoTerminal pty;
  CallParts parts(pty.slavePath());
  const std::vector<double> slaveToMaster = PollFloor(pty.slave(), pty.master(), repetitions);
  const std::vector<double> masterToSlave = PollFloor(pty.master(), pty.slave(), repetitions);

  LoopMeasurements loop(pty, parts, repetitions);
  loop.start();
  app.exec();

  Report("floor, slave -> master (poll)", slaveToMaster, false);
  Report("floor, master -> slave (poll)", masterToSlave, false);
  Report("floor, slave -> master (loop)", loop.loopFloor, false);
  Report("dial, port closed -> first byte", loop.dialIdle, true);
  Report("  of which DialNumber() itself", loop.dialReturnedIdle, false);
  Report("dial, port in use -> first byte", loop.dialTakeOver, true);
  Report("  of which DialNumber() itself", loop.dialReturnedTakeOver, false);
  Report("BUSY written -> LINE IS BUSY...", loop.busy, true);
  if (loop.wrongFirstBytes != 0) {
    std::printf("first byte not the initialisation's in %d repetitions\n", loop.wrongFirstBytes);
    return 1;
  }
  return 0;
}
