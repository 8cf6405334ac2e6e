/*
 * Builds the failed-save message in Windows-1252 and shows it in a box or prints it as one UTF-8
 * line on standard error.
 */
#include "core/not_saved.h"

#include <cstdio>

#include "core/modem_commands.h"
#include "core/show_message.h"
#include "core/text_codec.h"

namespace pivdor {

std::string ShownFile(const AppDirectory& dir, const std::filesystem::path& file) {
  return Windows1252FromUtf8(dir.shown() + UpperCaseUtf8(file.filename().string()));
}

std::string NotSavedText(std::string_view what, const std::string& shownFile) {
  return std::string(what) + " not saved to\r" + shownFile;
}

void TellNotSaved(MessageBoxes& boxes, std::string_view what, const std::string& shownFile,
                  std::string_view more, TellBy how) {
  std::string text = NotSavedText(what, shownFile);
  if (!more.empty()) text += "\r" + std::string(more);
  if (how == TellBy::MessageBox) {
    ShowMessage(boxes, std::move(text), kStyleExclamationOk, kErrorTitle);
    return;
  }
  std::string line = Utf8FromWindows1252(text);
  // A CR left in would make a terminal print the second part over the first. The byte 0x0D never
  // occurs inside a multi-byte UTF-8 character, so going byte by byte is enough.
  for (char& c : line) {
    if (c == '\r') c = ' ';
  }
  std::fprintf(stderr, "pivdorpr: %s\n", line.c_str());
}

}  // namespace pivdor
