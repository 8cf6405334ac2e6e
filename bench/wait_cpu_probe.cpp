// CPU used by one wait of the dialer's event loop: runs a wait of the given
// seconds (default 10) and prints the process CPU time it cost.
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_event_loop.h"

namespace {
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  pivdor::QtEventLoop loop;
  double before = CpuSeconds();
  loop.wait(std::chrono::seconds(seconds));
  double used = CpuSeconds() - before;
  std::printf("wait %d s: cpu %.4f s = %.3f %% of one core\n", seconds, used,
              100.0 * used / seconds);
  return 0;
}
