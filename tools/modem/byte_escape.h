#pragma once
// Shows received bytes on one readable line: CR and LF as <CR> and <LF>, any
// other byte outside printable ASCII as \xNN, everything else as it came.
#include <string>
#include <string_view>

namespace pivdor::modem {

std::string EscapeBytes(std::string_view bytes);

}  // namespace pivdor::modem
