#pragma once
// The message boxes of the call log and its viewer: text, style number and
// title. Line breaks are "\n".
#include <string_view>

namespace pivdor {

struct LogMessage {
  std::string_view text;
  int style;
  std::string_view title;
};

// After a load that stopped with LoadResult::ListFull; a beep goes first.
inline constexpr LogMessage kListFullMessage{
    "Out of memory Space for Log entries.\nSelect [File / Save As] and Re-Name this log.", 16,
    "Log Message"};

// Save As onto the default log itself; shown with the shared message routine.
inline constexpr LogMessage kOverwriteDefaultLogMessage{
    "Can't Overwrite Default Log.\nPlease Choose Another Name or Save As into another directory.",
    4160, "Log Message..."};

// Save As whose move failed: the default log and the list stay as they were.
inline constexpr LogMessage kSaveAsFailedMessage{
    "Can't Save Log As This Name.\nThe default log was kept unchanged.", 4144, "Log Message..."};

// Clear Log's question (Yes/No, stop icon), after a beep.
inline constexpr LogMessage kClearLogQuestion{"Clear default log entries?", 20, "Pivdor Pro"};

// A print that went into a PDF file for want of a printer; the file's full
// name follows the text.
inline constexpr LogMessage kPrintedToFileMessage{
    "No printer is set up. The log was printed to the file\n", 4160, "Log Message..."};

inline constexpr LogMessage kErrorOnOpenMessage{"Error on Open", 4144, "Pivdor Message"};

// The common file dialog of Open and Save As.
inline constexpr std::string_view kLogFilePattern = "*.log";
inline constexpr std::string_view kOpenLogDialogTitle = "Open Log...";
inline constexpr std::string_view kSaveLogDialogTitle = "Save Log As...";

}  // namespace pivdor
