// The keystroke notation: a sequence is either refused whole or read into
// keys that, written back in the notation, read the same again.
#include <string>

#include "core/key_sequence.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

namespace {

// The prefixes come before the key, so alt and ctrl with Tab give "%^{TAB}". The key names are
// written in differing case, so the round trip holds only if the parser ignores case in them.
std::string Notation(const KeyStroke& key) {
  std::string out;
  if (key.held.alt) out += '%';
  if (key.held.ctrl) out += '^';
  if (key.held.shift) out += '+';
  switch (key.named) {
    case NamedKey::Tab:
      return out + "{TAB}";
    case NamedKey::Home:
      return out + "{home}";
    case NamedKey::End:
      return out + "{End}";
    case NamedKey::Backspace:
      return out + "{bs}";
    case NamedKey::Insert:
      return out + "{insert}";
    case NamedKey::Enter:
      return out + "{enter}";
    case NamedKey::Space:
      return out + "{ }";
    case NamedKey::Plain:
      break;
  }
  const char c = key.character;
  // These five characters are notation themselves, so a literal one needs braces: a bare + would
  // be read as shift for the next key, while {+} is the plus key.
  if (c == '%' || c == '^' || c == '+' || c == '{' || c == '}') return out + '{' + c + '}';
  return out + c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string sequence(reinterpret_cast<const char*>(data), size);
  const ParsedKeys parsed = ParseKeySequence(sequence);
  if (parsed.error) {
    // Nothing of a faulty sequence may be sent.
    FUZZ_CHECK(parsed.keys.empty());
    // The position may equal the size, which lets an error point just past the last character.
    FUZZ_CHECK(parsed.error->position <= sequence.size());
    FUZZ_CHECK(!parsed.error->message.empty());
    return 0;
  }
  FUZZ_CHECK(parsed.keys.size() <= sequence.size());
  std::string written;
  for (const KeyStroke& key : parsed.keys) {
    FUZZ_CHECK(key.named == NamedKey::Plain || key.character == 0);
    written += Notation(key);
    (void)IsSwitchToPreviousApp(key);
  }
  const ParsedKeys again = ParseKeySequence(written);
  FUZZ_CHECK(!again.error);
  // Keys are compared, not text, since the input may spell the same key differently from Notation.
  FUZZ_CHECK(again.keys == parsed.keys);
  (void)DescribeKeys(parsed.keys);
  return 0;
}
