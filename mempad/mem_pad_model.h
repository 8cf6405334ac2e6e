#pragma once
// The memory pad without its widgets: the 40 cells of the current page and
// their entries, the selected cell, the status line, the name and number
// fields, dial and edit mode, the page, Minimize on Dial, the focus, the
// window's height, and what every click, key and menu item does.
//
// It does not draw or place widgets (the view does), compose or send a dial
// string (the dial request does), or know the other windows: it dials and
// reaches them through WindowCommands. Texts are Windows-1252.
#include <array>
#include <functional>
#include <string>

#include "core/app_directory.h"
#include "core/key_codes.h"
#include "core/message_box.h"
#include "core/not_saved.h"
#include "core/screen.h"
#include "core/window_commands.h"
#include "core/window_routines.h"
#include "mempad/mem_pad_layout.h"
#include "mempad/page_file.h"

namespace pivdor {

inline constexpr const char* kMemPadHelpKeyword = "memory help";
inline constexpr const char* kMemPadTitle = "Memory Pad";
inline constexpr const char* kEmptyCellText = "Empty Cell";
inline constexpr const char* kPadPositionX = "MemoryPadX";
inline constexpr const char* kPadPositionY = "MemoryPadY";

enum class PadControl { None, Cell, MemName, MemPhone, Store, Close, Clear };

enum class PadItem {
  PBExitMenu,  // File > Exit
  MPMemo,      // Edit > Cell
  MPDialCell,  // Options > Pivdor !
  MRDSN,       // Options > Redial Stored
  MPWinLog,
  MPWinMain,
  MPPSve,  // Window > Save Position
  MPMin,   // Window > Minimize on Dial
  PBKPage,
  MPHelp,
};

enum class Arrow { Left, Right };

// What the pad calls besides the window commands. An empty hook does nothing.
struct MemPadServices {
  std::function<void()> minimize;  // the pad's own window
  // Where the pad opens with no saved place (FirstPlace); the screen's
  // corner when empty.
  std::function<TwipPoint()> firstPlace;
  MessageBoxes* boxes = nullptr;  // the beep and the unreadable-page notice
};

class MemPadModel {
 public:
  MemPadModel(AppDirectory dir, WindowCommands& commands, MemPadServices services,
              ScreenTwips primary, ScreenTwips desktop);
  MemPadModel(const MemPadModel&) = delete;
  MemPadModel& operator=(const MemPadModel&) = delete;

  // The window, for placing, the topmost band and Save Position.
  void setWindow(PlacedWindow* window) { window_ = window; }

  // --- The window's life
  // Page 1, dial mode, cell 0, the designed size, placed by the saved
  // position and kept on the screen; then the page is loaded.
  void open();
  // File > Exit or the window closed: the page is saved. When the save
  // fails with entries the file does not hold, that is told, and the pad
  // stays open with them (false): the user can try again.
  bool close();
  // The program ends with the pad open: the page is saved, so nothing the
  // user stored is lost (a failed save is told as `how` says).
  void programEnds(TellBy how = TellBy::MessageBox);
  bool isOpen() const { return open_; }
  void activated();

  // --- What the user does
  void focus(PadControl control, int cell = 0);
  // The mouse over a control; the cells count only in dial mode.
  void hover(PadControl control, int cell = 0);
  void clickCell(int cell);
  // The mouse button released over a cell (before its click).
  void releaseCell(int cell);
  void cellArrow(int cell, Arrow arrow);
  void nameEdited(const std::string& text);
  void phoneEdited(const std::string& text);
  void pressStore();
  void pressClear();
  void pressClose();
  void choose(PadItem item);
  // F1, F7 or F9 (core/key_codes.h), whichever control has the focus.
  void windowKey(int keyCode);

  // --- What the view shows
  const std::string& caption(int cell) const { return captions_.at(index(cell)); }
  const std::string& entry(int cell) const { return entries_.at(index(cell)); }
  const std::string& status() const { return status_; }
  const std::string& name() const { return name_; }
  const std::string& phone() const { return phone_; }
  int selectedCell() const { return selected_; }
  bool editMode() const { return editMode_; }
  bool minimizeOnDial() const { return minimizeOnDial_; }
  int page() const { return page_; }
  std::string pageCaption() const { return "&Page " + std::to_string(page_); }
  bool menuEnabled(PadItem item) const;
  // Store, Clear and Close.
  bool editButtonsEnabled() const { return editMode_; }
  // Cells are tab stops in dial mode, the two fields in edit mode.
  bool cellsInTabOrder() const { return !editMode_; }
  PadControl focused() const { return focus_; }
  int focusedCell() const { return focusCell_; }
  // Twips: the client height the view gives the window, and the whole
  // window's as designed.
  int clientHeight() const { return height_ - kPadDesignedFrameHeight; }
  int windowHeight() const { return height_; }

  // Repaint from the model.
  void onChanged(std::function<void()> f) { changed_ = std::move(f); }

 private:
  static std::size_t index(int cell) { return static_cast<std::size_t>(cell); }
  static bool validCell(int cell) { return cell >= 0 && cell < kPadCells; }
  bool tallScreen() const;
  void showCell(int cell);
  void setName(const std::string& text);
  void enterEditMode();
  void leaveEditMode();
  void switchPage();
  void loadPage();
  // False, after a message naming the file, when entries the file does not
  // hold could not be written.
  bool savePage(TellBy how = TellBy::MessageBox);
  void showHelp();
  void savePosition();
  void beep();
  void changed();
  static void run(const std::function<void()>& hook);

  AppDirectory dir_;
  WindowCommands& commands_;
  MemPadServices services_;
  ScreenTwips primary_;
  ScreenTwips desktop_;
  PlacedWindow* window_ = nullptr;

  bool open_ = false;
  int page_ = 1;
  bool editMode_ = false;
  bool minimizeOnDial_ = true;
  int selected_ = 0;
  PadEntries entries_;
  PadEntries captions_;
  std::string status_;
  std::string name_;
  std::string phone_;
  PadControl focus_ = PadControl::None;
  int focusCell_ = 0;
  int height_ = kPadDialHeight;
  // A page that could not be read is never saved over; its notice is shown
  // once until it reads again.
  std::array<bool, 2> unreadable_{};
  std::array<bool, 2> told_{};
  // The page as its file holds it, as last read or written.
  std::string held_;
  std::function<void()> changed_;
};

}  // namespace pivdor
