#pragma once
// The log viewer without its widgets: the list of one log file and its
// current entry, the status and edit bars, the titles it shows while busy,
// the font, colour and Minimize on Dial flag, which commands are enabled,
// and what every menu item, key, click and logged call does.
//
// It does not draw or place widgets (the view does), show dialogs or print
// (ViewerDialogs does), or dial (the dial request does, reached through
// WindowCommands).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "core/light_grey.h"
#include "core/message_box.h"
#include "core/screen.h"
#include "core/settings_store.h"
#include "core/window_commands.h"
#include "core/window_routines.h"
#include "log/date_time_text.h"
#include "log/log_line_fields.h"
#include "log/log_list.h"
#include "ui/logviewer/log_attributes.h"
#include "ui/logviewer/log_viewer_layout.h"

namespace pivdor {

inline constexpr const char* kLogHelpKeyword = "log help";
inline constexpr std::uint32_t kLogWhite = 16777215;
inline constexpr std::string_view kPrintHeading = "Pivdor LOG ";

// The menu items, named as the window's menu controls are.
enum class ViewerItem {
  VLGFile,       // File, Open
  LGSaveAs,      // File, Save As
  TLPSUP,        // File, Print Setup
  LGSelArea,     // File, Print, Selected
  LGAll,         // File, Print, All
  LGClear,       // File, Clear Log
  LGExit,        // File, Exit
  EditLogEntry,  // Edit, Entry
  TLOpDial,      // Options, Pivdor !
  TRSN,          // Options, Redial Stored
  TLWinMain,     // Window, Main
  TLWinPad,      // Window, Memory Pad
  TLColor,       // Window, Toggle Color
  TLWfont,       // Window, Font
  TLMin,         // Window, Minimize on Dial
  TLPSve,        // Window, Save Attributes
  TLLHelpMenu,   // Help
};

enum class PrintMode { Selected, All };

struct PrintLine {
  std::string text;  // Windows-1252
  bool bold = false;
  bool underline = false;
};

struct PrintJob {
  LogFont font;  // face, size and italic; each line says whether it is bold
  std::vector<PrintLine> lines;
};

struct PrintOutcome {
  bool printed = false;
  // Set when no printer exists and the job went into this PDF file instead.
  std::string pdfFile;
};

// The common dialogs and the printer. Every dialog returns nothing when
// cancelled.
class ViewerDialogs {
 public:
  virtual ~ViewerDialogs() = default;
  // The file dialogs start here until the user picks a file elsewhere.
  virtual void startIn(const std::filesystem::path& folder) = 0;
  virtual std::optional<std::filesystem::path> openLog() = 0;
  virtual std::optional<std::filesystem::path> saveLogAs() = 0;
  virtual std::optional<LogFont> chooseFont(const LogFont& preset) = 0;
  virtual void printerSetup() = 0;
  virtual PrintOutcome print(const PrintJob& job) = 0;
};

// The viewer's window, in whole-window twips.
class ViewerWindow : public PlacedWindow {
 public:
  virtual void resizeTo(int width, int height) = 0;
  virtual void minimize() = 0;
  virtual void toggleMaximized() = 0;
  virtual void closeWindow() = 0;
  virtual void focusList() = 0;
  virtual void focusEditField(std::size_t index) = 0;
  // The list's selection becomes this row alone, as a plain click or
  // arrow key leaves it.
  virtual void selectOnly(std::size_t row) = 0;
};

// What the viewer calls besides the window commands. An empty hook does
// nothing.
struct LogViewerServices {
  std::function<LocalTime()> now;
  MessageBoxes* boxes = nullptr;
  ScreenTwips desktop;   // for keeping the window on the screen
  LogReadLimits limits;  // how much the list may hold
  // Where the viewer opens with no saved place (FirstPlace); the screen's
  // corner when empty.
  std::function<TwipPoint()> firstPlace;
};

// How the list's rows changed, for a view that keeps rows of its own.
struct LinesChange {
  enum class Kind { Reset, Replaced, Appended } kind = Kind::Reset;
  std::size_t first = 0;
  std::size_t count = 0;
};

class LogViewerModel {
 public:
  LogViewerModel(SettingsStore& store, std::filesystem::path defaultLog, WindowCommands& commands,
                 LogViewerServices services);
  LogViewerModel(const LogViewerModel&) = delete;
  LogViewerModel& operator=(const LogViewerModel&) = delete;

  void setWindow(ViewerWindow* window) { window_ = window; }
  void setDialogs(ViewerDialogs* dialogs) { dialogs_ = dialogs; }
  // Which rows are selected, asked when Print > Selected runs.
  void setSelection(std::function<bool(std::size_t row)> isSelected) {
    isSelected_ = std::move(isSelected);
  }

  // The window was created: its size, colour, font and place from the
  // settings, then the default log.
  void open();

  // --- What the user does
  void choose(ViewerItem item);
  // F1, F6, F7, F9, Up or Down (core/key_codes.h), whichever control has
  // the focus.
  void windowKey(int keyCode);
  void setCurrent(std::size_t row);  // by mouse or keyboard
  void listEnter();                  // Enter or a double-click in the list
  void activated(bool listHasFocus);
  void resized(int width, int height);  // whole window, twips
  void editFieldEdited(std::size_t index, const std::string& text);
  void editOk();
  void editCancel();

  // --- Program-wide
  // A call was logged: the default log is shown again with its new line.
  void callLogged();

  // --- What the view shows
  const std::string& title() const { return list_.title(); }
  const LogList& list() const { return list_; }
  std::optional<std::size_t> current() const { return current_; }
  std::string recordIndicator() const;
  const std::string& numberField() const { return status_.number; }
  const std::string& recipientField() const { return status_.recipient; }
  bool editBarShown() const { return editBarShown_; }
  const EditFields& editFields() const { return editFields_; }
  // The list and both status fields are hidden while a change is written
  // or the log printed.
  bool listHidden() const { return listHidden_; }
  const LogFont& font() const { return font_; }
  std::uint32_t backColor() const { return backColor_; }
  bool minimizeOnDial() const { return minimizeOnDial_; }
  PrintMode printMode() const { return printMode_; }
  bool enabled(ViewerItem item) const;
  bool checked(ViewerItem item) const;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::filesystem::path& programDirectory() const { return programDir_; }

  void onChanged(std::function<void()> f) { changed_ = std::move(f); }
  void onLinesChanged(std::function<void(const LinesChange&)> f) { linesChanged_ = std::move(f); }

 private:
  void dialCurrent();
  void toggleEditBar();
  void fillEditBar();
  void closeEditBar();
  void clearLog();
  void saveAs();
  void openLog();
  void print(PrintMode mode);
  void chooseFont();
  void saveAttributes();
  void showHelp();
  void load(const std::function<LoadOutcome()>& loader, bool fromOpen = false);
  void reportLoad(const LoadOutcome& outcome, bool fromOpen);
  bool askToClear();
  void refreshStatus();
  std::string stored(std::string_view key) const;
  Answer message(std::string_view text, int style, std::string_view title);
  void changed();
  void linesChanged(LinesChange change);
  static void run(const std::function<void()>& hook);

  SettingsStore& store_;
  std::filesystem::path programDir_;
  WindowCommands& commands_;
  LogViewerServices services_;
  ViewerWindow* window_ = nullptr;
  ViewerDialogs* dialogs_ = nullptr;
  std::function<bool(std::size_t)> isSelected_;

  LogList list_;
  std::optional<std::size_t> current_;
  StatusFields status_;
  bool editBarShown_ = false;
  EditFields editFields_;
  bool listHidden_ = false;
  LogFont font_;
  std::uint32_t backColor_ = kLogWhite;
  bool minimizeOnDial_ = false;
  PrintMode printMode_ = PrintMode::All;
  int width_ = kLogMinWidth;
  int height_ = kLogMinHeight;

  std::function<void()> changed_;
  std::function<void(const LinesChange&)> linesChanged_;
};

}  // namespace pivdor
