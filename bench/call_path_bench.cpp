// The pure work on the call path: composing the dial string from the
// request text, and the modem line's scan of the modem's output as it
// arrives in pieces.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/call_context.h"
#include "core/dial_rules.h"
#include "core/modem_line.h"
#include "core/settings_store.h"
#include "platform/sim/sim_event_loop.h"
#include "platform/sim/sim_message_boxes.h"

namespace pivdor {
namespace {

Settings Home() {
  Settings s;
  s.AreaCode = "305";
  s.LongDistancePrefix = "1";
  s.LongDistanceCarrier = "10123";
  s.OutsideAccessCode = "9";
  s.CardNumber = "4445556666";
  s.CreditCardPause = "6";
  return s;
}

void BM_ComposeDialString(benchmark::State& state, const char* text, CallMode mode) {
  const Settings settings = Home();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComposeDialString(text, mode, settings, DialCommand::Enabled));
  }
}
BENCHMARK_CAPTURE(BM_ComposeDialString, local, "555-1234", CallMode::ProductTitle);
BENCHMARK_CAPTURE(BM_ComposeDialString, long_distance, "1 (212) 555-1234", CallMode::KeyPad);
BENCHMARK_CAPTURE(BM_ComposeDialString, local_options, "555-1234", CallMode::Local);
BENCHMARK_CAPTURE(BM_ComposeDialString, calling_card, "212 555 1234", CallMode::CCard);
BENCHMARK_CAPTURE(BM_ComposeDialString, captured_line,
                  "Call John Smith at (212) 555-1234 ext. 55 before noon", CallMode::KeyPad);

// An open line whose received bytes the benchmark hands over itself.
class FeedPort : public SerialPort {
 public:
  PortError setPortNumber(int) override { return PortError::None; }
  PortError setSettings(const std::string&) override { return PortError::None; }
  PortError open() override { return PortError::None; }
  void close() override {}
  bool isOpen() const override { return true; }
  PortError lastError() const override { return PortError::None; }
  void write(const std::string&) override {}
  std::string readAll() override { return std::move(received_); }
  void clearReceiveBuffer() override { received_.clear(); }
  void clearTransmitBuffer() override {}
  void setReceiveHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  // The bytes arrive and their receive event is raised.
  void feed(std::string_view bytes) {
    received_.append(bytes);
    if (handler_) handler_();
  }

 private:
  std::string received_;
  std::function<void()> handler_;
};

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pivdor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A modem that talks without ever giving a final answer the scan looks for
// (echo, OK, rings, a connect line): every piece is scanned, and the buffer
// grows to its bound and is cut back, as over a long call.
void BM_AnswerScan(benchmark::State& state) {
  const auto piece = static_cast<std::size_t>(state.range(0));
  std::string transcript;
  while (transcript.size() < 16384) transcript += "AT\r\r\nOK\r\nRING\r\n\r\nCONNECT 9600\r\n";

  ScratchDir dir;
  SimEventLoop loop;
  FeedPort port;
  SimMessageBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  CallContext ctx;
  CallWindows windows;
  ModemLine line{ctx, store.settings(), ModemLineServices{loop, port, boxes}, windows};

  for (auto _ : state) {
    for (std::size_t at = 0; at < transcript.size(); at += piece) {
      port.feed(std::string_view(transcript).substr(at, piece));
    }
    benchmark::DoNotOptimize(line.responseBuffer().size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * transcript.size()));
}
BENCHMARK(BM_AnswerScan)->Arg(1)->Arg(8)->Arg(64)->Arg(1024);

}  // namespace
}  // namespace pivdor
