#pragma once
// The expanded length an SZDD file's header gives, read from its first
// bytes alone: the installer sizes its space check and its progress bar by
// it before anything is expanded.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pivdor::installer {

// Nothing when `start` does not begin with a whole SZDD header.
std::optional<std::uint32_t> SzddExpandedLength(std::string_view start);

}  // namespace pivdor::installer
