// The log viewer opened on a big default log, offscreen: from creating the
// viewer to its window shown and painted, then a scroll to the end and one
// back to the middle, and the memory the process grew by against the file's
// size. The file is read once before, so the figures are warm.
//   log_viewer_open_probe [ENTRIES]   (default 1000000)
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/resident_size.h"
#include "core/read_log_lines.h"
#include "core/settings_store.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_window_commands.h"
#include "ui/logviewer/log_viewer_model.h"
#include "ui/logviewer/log_viewer_window.h"

namespace {

using pivdor::bench::ResidentKiB;

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  std::string dir = (std::filesystem::temp_directory_path() / "pivdor-probe-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) return 1;
  const std::filesystem::path log = std::filesystem::path(dir) / "pivdorpr.log";
  {
    std::ofstream out(log, std::ios::binary);
    char line[160];
    for (long i = 0; i < entries; ++i) {
      const int n = std::snprintf(line, sizeof line,
                                  "Mar %02ld 1997 Tu  02:41:07 PM  00:12:05  555%07ld     "
                                  "RECIPIENT NUMBER %-38ld\r\n",
                                  i % 28 + 1, i, i);
      out.write(line, n);
    }
  }
  const auto fileBytes = static_cast<double>(std::filesystem::file_size(log));
  (void)pivdor::ReadLogLines(log);  // warm the page cache

  QApplication app(argc, argv);
  pivdor::SimMessageBoxes boxes;
  pivdor::SettingsStore store(pivdor::AppDirectory(dir), boxes);
  pivdor::SimWindowCommands commands(dir);
  Settle();
  const long before = ResidentKiB();
  QElapsedTimer clock;
  clock.start();
  pivdor::LogViewerModel model(store, log, commands.commands, {});
  pivdor::LogViewerWindow window(model);
  model.open();
  window.show();
  Settle();
  const double openMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

  clock.restart();
  window.listView()->scrollToBottom();
  Settle();
  window.listView()->verticalScrollBar()->setValue(
      window.listView()->verticalScrollBar()->maximum() / 2);
  Settle();
  const double scrollMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const long after = ResidentKiB();

  std::printf(
      "log viewer, %ld entries (%.0f MB): open to painted %.0f ms; two long scrolls %.1f ms; "
      "memory +%.2f x the file\n",
      static_cast<long>(model.list().size()), fileBytes / 1e6, openMs, scrollMs,
      static_cast<double>(after - before) * 1024.0 / fileBytes);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
