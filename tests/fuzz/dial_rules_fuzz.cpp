// The dial rules over any request text and any settings: the modem gets only
// dial characters when the settings hold only dial characters, the access
// code leads every accepted number, and a refused one changes nothing else.
#include <algorithm>
#include <string>

#include "core/dial_rules.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

namespace {

bool DialCharactersOnly(std::string_view text) {
  return text.find_first_not_of("0123456789%@^+,#!") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const auto mode = static_cast<CallMode>(in.byte() % 4);
  const std::uint8_t flags = in.byte();
  Settings s;
  s.PauseOption = flags & 1;
  s.UsePrefixOn800 = flags & 2;
  s.UseCardCodes = flags & 4;
  s.LocalOption = static_cast<int>(in.byte() % 5) - 1;  // -1 to 3: a damaged file too
  const std::string request = in.text();
  s.AreaCode = in.text();
  s.LongDistancePrefix = in.text();
  s.LongDistanceCarrier = in.text();
  s.CardNumber = in.text();
  s.CreditCardPause = in.text();
  s.OutsideAccessCode = in.text();

  FUZZ_CHECK(!ComposeDialString(request, mode, s, DialCommand::Disabled));
  const auto composed = ComposeDialString(request, mode, s, DialCommand::Enabled);
  FUZZ_CHECK(composed);

  const std::string cleaned = CleanDialText(request);
  FUZZ_CHECK(DialCharactersOnly(cleaned));
  FUZZ_CHECK(CleanDialText(cleaned) == cleaned);
  FUZZ_CHECK(cleaned.size() <= request.size());

  const auto commas = CardPauseCommas(s.CreditCardPause);
  FUZZ_CHECK(!commas || (*commas >= 0 && *commas <= static_cast<int>(PauseCommas.size())));

  if (request == kOperatorRequest) {
    FUZZ_CHECK(!composed->log_number);
  } else {
    FUZZ_CHECK(composed->log_number == cleaned);
  }
  if (composed->dial_num == kRejectedNumber) {
    FUZZ_CHECK(request != kOperatorRequest);
    return 0;
  }
  const std::string access =
      s.OutsideAccessCode.empty() ? "" : s.OutsideAccessCode + (s.PauseOption ? "," : "");
  FUZZ_CHECK(composed->dial_num.starts_with(access));
  // Every setting is added at most once, the card pause at most once.
  const std::size_t most = access.size() + s.LongDistancePrefix.size() + s.AreaCode.size() +
                           s.LongDistanceCarrier.size() + PauseCommas.size() + s.CardNumber.size() +
                           std::max<std::size_t>(cleaned.size(), 1);
  FUZZ_CHECK(composed->dial_num.size() <= most);
  // A number or dial string past its bound is refused, never dialled.
  FUZZ_CHECK(composed->dial_num.size() <= kLongestDialString);
  FUZZ_CHECK(request == kOperatorRequest || cleaned.size() <= kLongestCleanedNumber);
  if (DialCharactersOnly(s.AreaCode) && DialCharactersOnly(s.LongDistancePrefix) &&
      DialCharactersOnly(s.LongDistanceCarrier) && DialCharactersOnly(s.CardNumber) &&
      DialCharactersOnly(s.OutsideAccessCode)) {
    FUZZ_CHECK(DialCharactersOnly(composed->dial_num));
  }
  return 0;
}
