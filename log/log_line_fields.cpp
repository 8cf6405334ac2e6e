/*
 * Cuts a log line into fields by column and joins edited fields into a fixed-width line. Reading
 * goes through one helper that turns columns counted from 1 into offsets and accepts short lines.
 * Joining pads each field to its column width, so a joined line can be read back by the same
 * columns. Recipients are put in capitals on reading, not on joining.
 */
#include "log/log_line_fields.h"

#include "core/text_codec.h"

namespace pivdor {
namespace {

// Columns `first` (from 1) onwards, at most `width` of them; empty past the end.
std::string_view Take(std::string_view line, std::size_t first, std::size_t width) {
  // substr throws when its start lies past the end, so short lines are caught here. first must be
  // at least 1, or first - 1 would wrap round.
  if (first > line.size()) return {};
  return line.substr(first - 1, width);
}

constexpr std::size_t kToEnd = std::string_view::npos;

}  // namespace

StatusFields StatusFieldsOf(std::string_view line) {
  StatusFields fields;
  fields.recipient = UpperCase1252(Take(line, kRecipientFirstColumn, kToEnd));
  // The recipient is read first because it decides the number's width: with one, column 55 is left
  // out and 15 characters remain; without one, everything from column 40 is taken.
  fields.number = fields.recipient.empty()
                      ? std::string(Take(line, kNumberColumns.first, kToEnd))
                      : std::string(Take(line, kNumberColumns.first, kNumberColumns.width - 1));
  return fields;
}

EditFields EditFieldsOf(std::string_view line) {
  return {std::string(Take(line, kDateColumns.first, kDateColumns.width)),
          std::string(Take(line, kTimeColumns.first, kTimeColumns.width)),
          std::string(Take(line, kLengthColumns.first, kLengthColumns.width)),
          std::string(Take(line, kNumberColumns.first, kNumberColumns.width)),
          UpperCase1252(Take(line, kRecipientFirstColumn, kToEnd))};
}

std::string JoinEditFields(const EditFields& fields) {
  std::string line;
  line.reserve(kEditedLineLength);
  for (std::size_t i = 0; i < kEditFieldCount; ++i) {
    // Cut first, then padded, so each field fills its width exactly: 16 + 13 + 10 + 16 + 60 = 115.
    // The first four make 55, which puts the recipient at column 56.
    std::string field = fields[i].substr(0, kEditFieldLengths[i]);
    field.resize(kEditFieldLengths[i], ' ');
    line += field;
  }
  return line;
}

}  // namespace pivdor
