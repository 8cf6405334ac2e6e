// The simulator's command lines: any body parses or is refused without
// harm, what parses is in range, and the modem answers the same bytes the
// same way whether they come at once or in pieces.
#include <string>

#include "tests/fuzz/fuzz_input.h"
#include "tools/modem/at_command.h"
#include "tools/modem/hayes_modem.h"

using namespace pivdor::modem;
using pivdor::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::uint8_t piece = in.byte();
  const std::string body = in.text();
  const std::string stream = in.rest();

  if (const auto commands = ParseAtCommands(body)) {
    for (std::size_t i = 0; i < commands->size(); ++i) {
      const AtCommand& c = (*commands)[i];
      FUZZ_CHECK(!c.name.empty());
      FUZZ_CHECK(c.value >= 0 && c.value <= 255);
      FUZZ_CHECK(c.reg >= 0 && c.reg <= 255);
      FUZZ_CHECK(c.kind == AtCommand::Kind::kDial || c.dial.empty());
      // D takes the rest of the line.
      if (c.kind == AtCommand::Kind::kDial) FUZZ_CHECK(i + 1 == commands->size());
    }
  }

  const DialScript script{{ResultCode::kBusy, std::nullopt, ResultCode::kConnect}, Millis(0)};
  HayesModem whole(script);
  whole.receive(stream, Millis(0));
  whole.advance(Millis(0));
  HayesModem pieces(script);
  const std::size_t step = 1 + piece % 13;
  for (std::size_t at = 0; at < stream.size(); at += step) {
    pieces.receive(std::string_view(stream).substr(at, step), Millis(0));
  }
  pieces.advance(Millis(0));
  FUZZ_CHECK(whole.takeOutput() == pieces.takeOutput());
  FUZZ_CHECK(whole.state() == pieces.state());
  return 0;
}
