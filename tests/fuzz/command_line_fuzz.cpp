// The command line and the hand-over to a running copy: a number given on
// the command line arrives as one line, and a "tel:" address with every
// byte escaped gives that number back.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/hand_over.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

namespace {

std::string Escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789aBcDeF";
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

bool OneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::vector<std::string> args;
  while (!in.empty()) args.push_back(in.text());

  const CommandLine line = ParseCommandLine(args);
  FUZZ_CHECK(line.action != CommandLine::Action::Error || !line.error.empty());

  const HandOver request = HandOverFromArguments(args);
  if (request.kind == HandOver::Kind::Dial) {
    FUZZ_CHECK(request.number.find_first_not_of(' ') != std::string::npos);
    FUZZ_CHECK(OneLine(request.number));
  } else {
    FUZZ_CHECK(request.number.empty());
  }
  const std::string wire = EncodeHandOver(request);
  FUZZ_CHECK(OneLine(wire));
  FUZZ_CHECK(DecodeHandOver(wire) == request);
  FUZZ_CHECK(DecodeHandOver(wire + "\r\n") == request);

  for (const std::string& arg : args) {
    const std::optional<std::string> number = NumberFromArgument(arg);
    FUZZ_CHECK(!number || number->size() <= arg.size());
    const std::string plain = arg.starts_with('+') ? arg.substr(1) : arg;
    const bool printable =
        std::all_of(arg.begin(), arg.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    const std::optional<std::string> expected = printable ? std::optional(plain) : std::nullopt;
    FUZZ_CHECK(NumberFromArgument("tel:" + Escaped(arg)) == expected);
    FUZZ_CHECK(NumberFromArgument("TEL://" + Escaped(arg) + ";phone-context=x") == expected);
    if (auto link = NumberFromArgument("tel:" + arg)) {
      FUZZ_CHECK(
          std::all_of(link->begin(), link->end(), [](char c) { return c >= 0x20 && c < 0x7f; }));
    }
    // Whatever arrives on the socket: a request read from it reads the same
    // once written again.
    if (const auto decoded = DecodeHandOver(arg)) {
      FUZZ_CHECK(DecodeHandOver(EncodeHandOver(*decoded)) == decoded);
    }
  }
  return 0;
}
