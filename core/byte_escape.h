#pragma once
// Bytes shown so that a log line or a test failure reads unambiguously:
// "ATZ<CR>", "OK<CR><LF>", "\x1B".
#include <string>
#include <string_view>

namespace pivdor {

// CR as <CR>, LF as <LF>, a backslash as "\\", other printable ASCII as is,
// every other byte as \xNN (upper-case hex).
std::string EscapeBytes(std::string_view bytes);

}  // namespace pivdor
