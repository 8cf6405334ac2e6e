#pragma once
// One cell's entry as the page file holds it: the name padded with spaces to
// 13 characters, then the number, all in Windows-1252. An empty entry is an
// empty cell. Reading takes the name from the first 13 characters and the
// number from the next 30, however long the entry is; the whole entry is
// kept, so a longer number written by hand survives a save.
#include <string>
#include <string_view>

namespace pivdor {

inline constexpr std::size_t kPadNameLength = 13;
inline constexpr std::size_t kPadNumberShown = 30;   // what is shown and dialled
inline constexpr std::size_t kPadNumberLength = 60;  // what the number field holds

// The first 13 characters (fewer when the entry is shorter).
std::string PadEntryName(std::string_view entry);
// Characters 14 to 43; empty for an entry of 13 characters or fewer.
std::string PadEntryNumber(std::string_view entry);

// The name padded with spaces to 13 characters, a longer one cut there.
std::string PaddedPadName(std::string_view name);

// The entry Store writes: both fields without control characters (a line
// break typed or pasted into a field would split the entry's line and move
// every later cell on reload), the name
// padded, the number after it; the number is cut at the field's 60.
std::string MakePadEntry(std::string_view name, std::string_view number);

}  // namespace pivdor
