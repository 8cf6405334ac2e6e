// The log viewer open on a big default log, offscreen, as the program runs
// it: the CPU time of a logged call (its line appended to the file, the
// viewer told) until the viewer is idle again, against the same call with
// the viewer open on 10 entries, the two viewers open side by side and
// their calls alternating; then the resident size once both viewers are
// closed, against the size before they opened (after a first viewer on 10
// entries was opened and closed, as the program has shown windows before).
//   log_append_probe [ENTRIES] [CALLS]   (defaults 1000000 and 40)
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/resident_size.h"
#include "core/settings_store.h"
#include "log/append_line.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_window_commands.h"
#include "ui/logviewer/log_viewer_model.h"
#include "ui/logviewer/log_viewer_window.h"

namespace {

namespace fs = std::filesystem;

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

using pivdor::bench::ResidentKiB;

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

fs::path WriteLog(const fs::path& dir, long entries) {
  fs::create_directories(dir);
  const fs::path log = dir / "pivdorpr.log";
  std::ofstream out(log, std::ios::binary);
  char line[160];
  for (long i = 0; i < entries; ++i) {
    const int n = std::snprintf(line, sizeof line,
                                "Mar %02ld 1997 Tu  02:41:07 PM  00:12:05  555%07ld     "
                                "RECIPIENT NUMBER %-38ld\r\n",
                                i % 28 + 1, i, i);
    out.write(line, n);
  }
  out.close();
  // On disk before the calls: the first entry's fdatasync would write the
  // whole file out else.
  const int fd = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return log;
}

// One viewer as the program builds it, shown.
struct Viewer {
  explicit Viewer(const fs::path& log)
      : log(log),
        store(pivdor::AppDirectory(log.parent_path()), boxes),
        commands(log.parent_path()) {
    model = std::make_unique<pivdor::LogViewerModel>(store, log, commands.commands,
                                                     pivdor::LogViewerServices{});
    window = std::make_unique<pivdor::LogViewerWindow>(*model);
    model->open();
    window->show();
  }
  ~Viewer() {
    window.reset();
    model.reset();
  }
  double loggedCallMs() {
    const double start = CpuMs();
    (void)pivdor::AppendLine(log, "Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         NEW");
    model->callLogged();
    Settle();
    return CpuMs() - start;
  }

  fs::path log;
  pivdor::SimMessageBoxes boxes;
  pivdor::SettingsStore store;
  pivdor::SimWindowCommands commands;
  std::unique_ptr<pivdor::LogViewerModel> model;
  std::unique_ptr<pivdor::LogViewerWindow> window;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const int calls = argc > 2 ? std::atoi(argv[2]) : 40;
  std::string dir = (fs::temp_directory_path() / "pivdor-probe-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) return 1;
  const fs::path small = WriteLog(fs::path(dir) / "small", 10);
  const fs::path big = WriteLog(fs::path(dir) / "big", entries);
  QApplication app(argc, argv);
  {
    // The program has shown windows before: what any first window costs
    // (the style, the fonts) is not the viewer's.
    Viewer warm(small);
    Settle();
  }
  Settle();
  const long before = ResidentKiB();
  std::vector<double> smallMs;
  std::vector<double> bigMs;
  {
    Viewer a(small);
    Viewer b(big);
    Settle();
    for (int i = 0; i < calls; ++i) {
      smallMs.push_back(a.loggedCallMs());
      bigMs.push_back(b.loggedCallMs());
    }
  }
  Settle();
  const long after = ResidentKiB();
  const double s = Median(smallMs);
  const double l = Median(bigMs);
  std::printf(
      "logged call with the viewer shown, CPU (median of %d): %ld entries %.2f ms, 10 entries "
      "%.2f ms: %.2fx\n"
      "viewers closed: resident %+.1f MiB of before they opened\n",
      calls, entries, l, s, s > 0 ? l / s : 0.0, static_cast<double>(after - before) / 1024.0);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}
