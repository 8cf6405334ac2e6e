// The modem's answers during a call, split into pieces at any byte: the
// first answer in the stream is the one acted on (BUSY before NO CARRIER
// before NO DIALTONE when one piece completes several), nothing else beeps,
// and the unmatched output kept stays bounded. The modem may also vanish
// at any point of the stream: that is a lost carrier, and nothing after it
// is heard.
#include <string>

#include "tests/fuzz/fuzz_input.h"
#include "tests/support/call_fixture.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

namespace {

// The label the bar shows once an answer was acted on; empty for none yet.
std::string LabelFor(const std::string& stream) {
  if (stream.find("BUSY") != std::string::npos) return "LINE IS BUSY...";
  if (stream.find("NO CARRIER") != std::string::npos) return "READY...";
  if (stream.find("NO DIALTONE") != std::string::npos) return "NO DIALTONE...";
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  CallRig rig;
  rig.dial("5551234");
  rig.run(Millis(1000));  // the dial command is out
  FUZZ_CHECK(rig.port.isOpen());
  const std::string dialled = rig.ctx.bar.label1;

  // Each piece: a length byte, then that many bytes; length 0: the modem
  // is unplugged there.
  std::string stream;
  std::string expected;
  bool unplugged = false;
  while (!in.empty()) {
    const std::size_t length = in.byte();
    if (length == 0) {
      rig.port.unplugAt(rig.loop.now());
      unplugged = true;
    }
    std::string piece;
    for (std::size_t i = 0; i < length && !in.empty(); ++i) piece += static_cast<char>(in.byte());
    rig.port.receiveAfter(Millis(1), piece);
    rig.run(Millis(1));
    FUZZ_CHECK(rig.line.responseBuffer().size() <= kResponseBufferLimit);
    if (unplugged) continue;
    stream += piece;
    if (expected.empty()) {
      expected = LabelFor(stream);
      FUZZ_CHECK(rig.ctx.bar.label1 == (expected.empty() ? dialled : expected));
    }
  }
  // The hang-up, a busy redial and its pause play out with nothing more heard.
  rig.run(Millis(20000));
  FUZZ_CHECK(rig.line.responseBuffer().size() <= kResponseBufferLimit);
  if (!unplugged) FUZZ_CHECK(rig.boxes.beeps() == (expected.empty() ? 0 : 1));
  // A modem that vanishes before it answered is a lost carrier: one beep.
  if (unplugged && expected.empty()) {
    FUZZ_CHECK(rig.boxes.beeps() == 1);
    FUZZ_CHECK(rig.ctx.bar.label1 == "READY...");
  }
  return 0;
}
