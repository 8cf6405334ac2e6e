#pragma once
// The modem's result codes, their words and numbers, and which of them each
// X level reports.
#include <optional>
#include <string_view>

namespace pivdor::modem {

enum class ResultCode { kOk, kConnect, kRing, kNoCarrier, kError, kNoDialtone, kBusy, kNoAnswer };

std::string_view ResultText(ResultCode code);  // "NO CARRIER"
int ResultNumber(ResultCode code);             // 3

// What is reported at result level `x_level` (ATX0..ATX4): the lower levels
// know neither busy nor dial-tone detection and say NO CARRIER instead.
ResultCode ForResultLevel(ResultCode code, int x_level);

// One scripted answer to a dial: a result code, or nothing at all (a voice
// call, where the modem never hears a carrier).
using DialResult = std::optional<ResultCode>;

}  // namespace pivdor::modem
