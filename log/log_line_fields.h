#pragma once
// Reading a log line back into its fields, by character position only, and
// joining edited fields into a line again.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pivdor {

// A field's columns, counted from 1, and its width.
struct LogColumns {
  std::size_t first;
  std::size_t width;
};

inline constexpr LogColumns kDateColumns{1, 16};
inline constexpr LogColumns kTimeColumns{17, 13};
inline constexpr LogColumns kLengthColumns{30, 10};
inline constexpr LogColumns kNumberColumns{40, 16};
inline constexpr std::size_t kRecipientFirstColumn = 56;

// The heading above the list (its leading space is not part of the columns).
inline constexpr std::string_view kLogHeading =
    " DATE            TIME         LENGTH    NUMBER          RECIPIENT";

// The edit bar's fields, DATE to RECIPIENT, and their maximum lengths.
inline constexpr std::size_t kEditFieldCount = 5;
inline constexpr std::array<std::size_t, kEditFieldCount> kEditFieldLengths = {16, 13, 10, 16, 60};
inline constexpr std::size_t kEditedLineLength = 115;

// The status bar under the list for one line.
struct StatusFields {
  std::string number;     // columns 40-54, or from 40 on when there is no recipient
  std::string recipient;  // after column 55, in capital letters
};
StatusFields StatusFieldsOf(std::string_view line);

// The edit bar's fields for one line; RECIPIENT in capital letters. A field
// whose columns lie past the end of the line is empty, never the previous
// entry's text, which OK would otherwise write into this entry.
using EditFields = std::array<std::string, kEditFieldCount>;
EditFields EditFieldsOf(std::string_view line);

// Each field padded with spaces (or cut) to its maximum length and joined:
// always kEditedLineLength characters.
std::string JoinEditFields(const EditFields& fields);

}  // namespace pivdor
