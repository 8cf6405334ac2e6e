#pragma once
// The one message for a save that failed: what was not saved and the file
// it was to go to, as the program shows its files (upper case). A save that
// fails is told, never shown as done.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app_directory.h"
#include "core/message_box.h"

namespace pivdor {

// "C:/HOME/ME/PIVDOR/PIVDORPR.INI": the directory as shown, and the file's
// own name in capitals.
std::string ShownFile(const AppDirectory& dir, const std::filesystem::path& file);

// "The settings were not saved to\r<file>": `what` names the thing saved,
// with its verb ("The settings were", "Memory Pad page 1 was"). Windows-1252.
std::string NotSavedText(std::string_view what, const std::string& shownFile);

enum class TellBy {
  MessageBox,     // the program's error box (a beep, OK, exclamation)
  StandardError,  // the program is ending on a signal: no box can be answered
};

// The message above, and `more` as a line of its own.
void TellNotSaved(MessageBoxes& boxes, std::string_view what, const std::string& shownFile,
                  std::string_view more = {}, TellBy how = TellBy::MessageBox);

}  // namespace pivdor
