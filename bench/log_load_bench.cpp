// Loading the call log at scale: a million entries (about 115 MB) read by
// ReadLogLines and into the viewer's list, against the floor of a plain
// line split of the same file (read it whole, find each LF with memchr,
// keep where each line ends), and a logged call taking its one new line.
// Run with --benchmark_min_time=0.2 or more; the file stays in the page
// cache after the first read, so the figures are warm.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/resident_size.h"
#include "core/read_log_lines.h"
#include "log/append_line.h"
#include "log/log_list.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 1'000'000;

// A log of `kEntries` entries of the usual kind, written once per run.
const fs::path& BigLog() {
  static const fs::path* file = [] {
    std::string dir = (fs::temp_directory_path() / "pivdor-bench-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    auto* path = new fs::path(fs::path(dir) / "pivdorpr.log");
    std::ofstream out(*path, std::ios::binary);
    char line[160];
    for (int i = 0; i < kEntries; ++i) {
      const int n =
          std::snprintf(line, sizeof line,
                        "Mar %02d 1997 Tu  %02d:%02d:%02d PM  00:%02d:%02d  555%07d     "
                        "RECIPIENT NUMBER %-38d\r\n",
                        i % 28 + 1, i % 12 + 1, i % 60, (i / 60) % 60, i % 60, (i / 7) % 60, i, i);
      out.write(line, n);
    }
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(BigLog().parent_path(), ignored);
    });
    return path;
  }();
  return *file;
}

using pivdor::bench::ResidentKiB;

// The floor: the file's bytes in memory and the end of every line. Its
// buffer is left uninitialised, as the list's own is: zeroing 115 MB first
// would cost the floor more than the read.
void BM_PlainLineSplit(benchmark::State& state) {
  const fs::path& file = BigLog();
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const auto size = static_cast<std::size_t>(fs::file_size(file));
    const std::unique_ptr<char[]> bytes(new char[size]);
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, bytes.get() + got, size - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    std::vector<std::size_t> ends;
    ends.reserve(size / 64);
    const char* p = bytes.get();
    const char* end = p + got;
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
      ends.push_back(static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.get()));
      p = static_cast<const char*>(lf) + 1;
    }
    benchmark::DoNotOptimize(ends.data());
    state.counters["lines"] = static_cast<double>(ends.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_PlainLineSplit)->Unit(benchmark::kMillisecond);

void BM_ReadLogLines(benchmark::State& state) {
  const fs::path& file = BigLog();
  for (auto _ : state) {
    LogReadResult read = ReadLogLines(file);
    benchmark::DoNotOptimize(read.lines.bytes());
    state.counters["lines"] = static_cast<double>(read.lines.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_ReadLogLines)->Unit(benchmark::kMillisecond);

// What the viewer does when it opens; the memory the list keeps, against
// the file's size.
void BM_LoadLogFileIntoList(benchmark::State& state) {
  const fs::path& file = BigLog();
  double growth = 0;
  for (auto _ : state) {
    const long before = ResidentKiB();
    LogList list(file);
    LoadDefaultLog(list);
    benchmark::DoNotOptimize(list.size());
    growth = static_cast<double>(ResidentKiB() - before) * 1024.0;
  }
  state.counters["memory_per_file_byte"] = growth / static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_LoadLogFileIntoList)->Unit(benchmark::kMillisecond);

// A logged call while the list holds the whole default log: the new line
// alone, against reading the whole file again.
void BM_LoggedCall(benchmark::State& state) {
  const fs::path copy = BigLog().parent_path() / "logged.log";
  fs::copy_file(BigLog(), copy, fs::copy_options::overwrite_existing);
  LogList list(copy);
  LoadDefaultLog(list);
  const bool whole = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    AppendLine(copy, "Dec 25 2026 Fr  06:21:33 AM  00:01:02  5550142         JOHN SMITH");
    if (whole) list.replaceLine(0, std::string(list.line(0)));  // no longer appendable
    state.ResumeTiming();
    ReloadKind kind = ReloadKind::Reloaded;
    ReloadDefaultLog(list, &kind);
    benchmark::DoNotOptimize(list.size());
    state.counters["appended"] = kind == ReloadKind::Appended ? 1 : 0;
  }
}
BENCHMARK(BM_LoggedCall)->Arg(0)->Arg(1)->ArgName("whole_reload")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pivdor
