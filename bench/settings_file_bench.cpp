// The settings file's cost: SaveSettings against the floor of writing the
// same bytes, on a usual file and on one with 10,000 lines of other keys; and
// the read and parse that every load and dial does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/atomic_file.h"
#include "core/profile_file.h"
#include "core/settings_store.h"
#include "platform/sim/sim_message_boxes.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "pivdor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ExtraLines(int count) {
  std::string text = "[Other]\r\n";
  for (int i = 0; i < count; ++i) text += "Key" + std::to_string(i) + "=value\r\n";
  return text;
}

Settings Usual() {
  Settings s;
  s.CommPort = 1;
  s.AreaCode = "305";
  s.LongDistancePrefix = "1";
  s.RedialInterval = "30";
  s.ReDialNumber = "555-1234";
  return s;
}

void BM_SaveSettings(benchmark::State& state) {
  BenchDir dir;
  SimMessageBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  store.edit([](Settings& s) { s = Usual(); });
  WriteFileAtomically(dir.path() / "pivdorpr.ini", ExtraLines(static_cast<int>(state.range(0))),
                      FileMode::OwnerOnly);
  store.SaveSettings();
  for (auto _ : state) benchmark::DoNotOptimize(store.SaveSettings());
}
BENCHMARK(BM_SaveSettings)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes written the same safe way, with nothing to find.
void BM_SaveSettingsFloor(benchmark::State& state) {
  BenchDir dir;
  SimMessageBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  store.edit([](Settings& s) { s = Usual(); });
  WriteFileAtomically(dir.path() / "pivdorpr.ini", ExtraLines(static_cast<int>(state.range(0))),
                      FileMode::OwnerOnly);
  store.SaveSettings();
  const std::string bytes = ReadProfileFile(store.path()).file.text();
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteFileAtomically(store.path(), bytes, FileMode::OwnerOnly));
  }
}
BENCHMARK(BM_SaveSettingsFloor)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ReadSettingsFile(benchmark::State& state) {
  BenchDir dir;
  const fs::path file = dir.path() / "pivdorpr.ini";
  WriteFileAtomically(file, ExtraLines(static_cast<int>(state.range(0))), FileMode::OwnerOnly);
  for (auto _ : state) benchmark::DoNotOptimize(ReadProfileFile(file));
}
BENCHMARK(BM_ReadSettingsFile)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pivdor
