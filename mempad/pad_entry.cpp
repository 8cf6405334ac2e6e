/*
 * Splits a cell's entry after its 13th character into name and number, and joins the two again.
 */
#include "mempad/pad_entry.h"

#include "ui/common/field_text.h"

namespace pivdor {

std::string PadEntryName(std::string_view entry) {
  return std::string(entry.substr(0, kPadNameLength));
}

std::string PadEntryNumber(std::string_view entry) {
  // For an entry shorter than 13, substr would throw.
  if (entry.size() <= kPadNameLength) return {};
  return std::string(entry.substr(kPadNameLength, kPadNumberShown));
}

std::string PaddedPadName(std::string_view name) {
  std::string padded(name.substr(0, kPadNameLength));
  padded.resize(kPadNameLength, ' ');
  return padded;
}

std::string MakePadEntry(std::string_view name, std::string_view number) {
  // Control characters go first, so that what is left is padded to the full 13.
  std::string entry = PaddedPadName(WithoutControls(name));
  entry += WithoutControls(number).substr(0, kPadNumberLength);
  return entry;
}

}  // namespace pivdor
