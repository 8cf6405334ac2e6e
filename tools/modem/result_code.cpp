/*
 * Turns a result code into its word or its number, and first lowers it, where the X level calls
 * for that, to one the level reports. Both lookups answer a value outside the enumeration as an
 * error, "ERROR" and 4.
 */
#include "tools/modem/result_code.h"

namespace pivdor::modem {

std::string_view ResultText(ResultCode code) {
  switch (code) {
    case ResultCode::kOk:
      return "OK";
    case ResultCode::kConnect:
      return "CONNECT";
    case ResultCode::kRing:
      return "RING";
    case ResultCode::kNoCarrier:
      return "NO CARRIER";
    case ResultCode::kError:
      return "ERROR";
    case ResultCode::kNoDialtone:
      return "NO DIALTONE";
    case ResultCode::kBusy:
      return "BUSY";
    case ResultCode::kNoAnswer:
      return "NO ANSWER";
  }
  return "ERROR";
}

int ResultNumber(ResultCode code) {
  switch (code) {
    case ResultCode::kOk:
      return 0;
    case ResultCode::kConnect:
      return 1;
    case ResultCode::kRing:
      return 2;
    case ResultCode::kNoCarrier:
      return 3;
    case ResultCode::kError:
      return 4;
    // The numbers are not the enumerators' positions: 5 is left out, so this one, at position 5,
    // gives 6.
    case ResultCode::kNoDialtone:
      return 6;
    case ResultCode::kBusy:
      return 7;
    case ResultCode::kNoAnswer:
      return 8;
  }
  return 4;
}

ResultCode ForResultLevel(ResultCode code, int x_level) {
  // Level 3 knows busy but not dial tone, and level 2 the reverse, so neither test follows from
  // the other: kBusy at level 2 becomes kNoCarrier, as does kNoDialtone at level 3.
  const bool busy_known = x_level >= 3;
  const bool dialtone_known = x_level == 2 || x_level >= 4;
  switch (code) {
    case ResultCode::kBusy:
    case ResultCode::kNoAnswer:
      return busy_known ? code : ResultCode::kNoCarrier;
    case ResultCode::kNoDialtone:
      return dialtone_known ? code : ResultCode::kNoCarrier;
    default:
      return code;
  }
}

}  // namespace pivdor::modem
