#include "mempad/mem_pad_model.h"

#include "core/key_codes.h"
#include "core/leading_number.h"
#include "core/modem_commands.h"
#include "core/not_saved.h"
#include "core/settings_store.h"
#include "core/show_message.h"
#include "core/text_codec.h"
#include "core/window_routines.h"
#include "mempad/pad_entry.h"
#include "ui/common/field_text.h"

namespace pivdor {
namespace {

std::string UnreadablePageText(const AppDirectory& dir, const std::filesystem::path& file,
                               int page) {
  return "Memory Pad page " + std::to_string(page) + " cannot be read:\r" + ShownFile(dir, file) +
         "\rIts cells are shown empty, and the file is left as it is.";
}

}  // namespace

MemPadModel::MemPadModel(AppDirectory dir, WindowCommands& commands, MemPadServices services,
                         ScreenTwips primary, ScreenTwips desktop)
    : dir_(std::move(dir)),
      commands_(commands),
      services_(std::move(services)),
      primary_(primary),
      desktop_(desktop) {}

bool MemPadModel::tallScreen() const { return primary_.height > kPadTallScreenTwips; }

bool MemPadModel::menuEnabled(PadItem item) const {
  switch (item) {
    case PadItem::MPWinLog:
      return commands_.offers(ProgramWindow::LogViewer);
    case PadItem::MPWinMain:
      return commands_.offers(ProgramWindow::Keypad);
    case PadItem::PBKPage:
      return !editMode_;
    case PadItem::PBExitMenu:
    case PadItem::MRDSN:
    case PadItem::MPMemo:
    case PadItem::MPDialCell:
    case PadItem::MPPSve:
    case PadItem::MPMin:
    case PadItem::MPHelp:
      return true;
  }
  return false;
}

// The window's life ----------------------------------------------------------

void MemPadModel::open() {
  open_ = true;
  page_ = 1;
  editMode_ = false;
  minimizeOnDial_ = true;
  selected_ = 0;
  height_ = kPadDialHeight;  // the designed client size, on any screen
  status_.clear();
  name_.clear();
  phone_.clear();
  focus_ = PadControl::None;
  if (window_ != nullptr) {
    // A missing value takes the first place, clear of the timer bar; an
    // unreadable one counts as 0.
    const TwipPoint first = services_.firstPlace ? services_.firstPlace() : TwipPoint{};
    const std::string x = ReadSettingsValue(dir_, kPivdorSection, kPadPositionX);
    const std::string y = ReadSettingsValue(dir_, kPivdorSection, kPadPositionY);
    window_->moveTo(x.empty() ? first.left : LeadingNumber(x),
                    y.empty() ? first.top : LeadingNumber(y));
    KeepFormOnScreen(*window_, desktop_);
  }
  loadPage();
  focus(PadControl::Cell, 0);  // the first tab stop
  changed();
}

bool MemPadModel::close() {
  if (!open_) return true;
  if (!savePage()) return false;
  open_ = false;
  focus_ = PadControl::None;
  changed();
  return true;
}

void MemPadModel::programEnds(TellBy how) {
  if (open_) savePage(how);
}

void MemPadModel::activated() {
  if (window_ != nullptr) SetTopMost(*window_);
}

// Focus and hover ------------------------------------------------------------

void MemPadModel::focus(PadControl control, int cell) {
  if (control == PadControl::Cell && !validCell(cell)) return;
  if (control != PadControl::Cell) cell = 0;
  if (control == focus_ && cell == focusCell_) return;
  // Controls of the edit row are reachable only while it is shown.
  const bool editRow = control != PadControl::Cell && control != PadControl::None;
  if (editRow && !editMode_) return;

  if (focus_ == PadControl::MemName) setName(PaddedPadName(name_));
  focus_ = control;
  focusCell_ = cell;
  if (control == PadControl::Cell) showCell(cell);
  changed();
}

void MemPadModel::hover(PadControl control, int cell) {
  if (control == PadControl::Cell) {
    if (editMode_ || !validCell(cell)) return;
    showCell(cell);
    changed();
    return;
  }
  focus(control);
}

void MemPadModel::showCell(int cell) {
  selected_ = cell;
  const std::string& entry = entries_[index(cell)];
  if (captions_[index(cell)].empty()) {
    status_ = UpperCase1252(kEmptyCellText);
  } else {
    status_ = UpperCase1252(PadEntryName(entry) + "    " + PadEntryNumber(entry));
  }
  setName(PadEntryName(entry));
  phone_ = PadEntryNumber(entry);
}

// The name field's text is the selected cell's caption as it is typed.
void MemPadModel::setName(const std::string& text) {
  name_ = text.substr(0, kPadNameLength);
  captions_[index(selected_)] = name_;
}

// Cells ----------------------------------------------------------------------

void MemPadModel::clickCell(int cell) {
  if (!validCell(cell)) return;
  if (editMode_) {
    focus(PadControl::MemName);
    return;
  }
  if (captions_[index(cell)].empty()) return;
  // The clicked cell's own entry: the fields follow the hovered cell, which
  // need not be the one clicked (Space on a focused cell).
  const std::string& entry = entries_[index(cell)];
  commands_.dial(DialRequest{PadEntryNumber(entry), NumberSource::MemoryPad, PadEntryName(entry)});
}

void MemPadModel::releaseCell(int cell) {
  if (!validCell(cell) || editMode_ || !minimizeOnDial_) return;
  if (captions_[index(cell)].empty()) return;
  run(services_.minimize);
}

void MemPadModel::cellArrow(int cell, Arrow arrow) {
  if (!validCell(cell)) return;
  const int target = arrow == Arrow::Left ? cell - kCellsPerColumn : cell + kCellsPerColumn;
  if (!validCell(target)) {
    beep();
    return;
  }
  focus(PadControl::Cell, target);
}

// The edit row ---------------------------------------------------------------

void MemPadModel::nameEdited(const std::string& text) {
  setName(text);
  changed();
}

void MemPadModel::phoneEdited(const std::string& text) {
  phone_ = text.substr(0, kPadNumberLength);
  changed();
}

void MemPadModel::pressStore() {
  if (!editMode_) return;
  // Padded here too: Store reached by its Alt letter leaves the name field
  // without the field ever losing the focus.
  setName(PaddedPadName(WithoutControls(name_)));
  phone_ = WithoutControls(phone_);
  entries_[index(selected_)] = MakePadEntry(name_, phone_);
  changed();
}

void MemPadModel::pressClear() {
  if (!editMode_) return;
  setName({});
  phone_.clear();
  entries_[index(selected_)].clear();
  changed();
}

void MemPadModel::pressClose() {
  if (!editMode_) return;
  if (!savePage()) return;
  leaveEditMode();
}

void MemPadModel::enterEditMode() {
  editMode_ = true;
  height_ = tallScreen() ? kPadEditHeightTall : kPadEditHeight;
  focus(PadControl::MemName);
  changed();
}

void MemPadModel::leaveEditMode() {
  editMode_ = false;
  height_ = tallScreen() ? kPadDialHeightTall : kPadDialHeight;
  // The edit row's controls are hidden now: the focus leaves them.
  if (focus_ == PadControl::MemName) setName(PaddedPadName(name_));
  focus_ = PadControl::None;
  focus(PadControl::Cell, selected_);
  changed();
}

// Pages ----------------------------------------------------------------------

void MemPadModel::switchPage() {
  if (editMode_) return;
  // The page left behind is not saved.
  page_ = page_ == 1 ? 2 : 1;
  loadPage();
  showCell(selected_);
  changed();
}

void MemPadModel::loadPage() {
  const std::filesystem::path file = PageFilePath(dir_.path(), page_);
  PageRead read = ReadPageFile(file);
  const std::size_t p = index(page_ - 1);
  unreadable_[p] = read.status == PageRead::Status::Unreadable;
  // Cells the file has no line for are empty, so one page's entries never
  // spread into the other's file.
  entries_ = std::move(read.entries);
  for (std::size_t i = 0; i < entries_.size(); ++i) captions_[i] = PadEntryName(entries_[i]);
  if (read.minimizeOnDial) minimizeOnDial_ = *read.minimizeOnDial;
  held_ = PageFileText(minimizeOnDial_, entries_);
  if (!unreadable_[p]) {
    told_[p] = false;
  } else if (!told_[p] && services_.boxes != nullptr) {
    told_[p] = true;
    ShowMessage(*services_.boxes, UnreadablePageText(dir_, file, page_), kStyleExclamationOk,
                kErrorTitle);
  }
}

bool MemPadModel::savePage(TellBy how) {
  const std::filesystem::path file = PageFilePath(dir_.path(), page_);
  // What could not be read is not overwritten by the empty cells shown.
  const bool unreadable = unreadable_[index(page_ - 1)];
  if (!unreadable && WritePageFile(file, minimizeOnDial_, entries_) == WriteOutcome::Written) {
    held_ = PageFileText(minimizeOnDial_, entries_);
    return true;
  }
  // Nothing the user stored is lost when the page shown is what the file
  // already holds: no reason to keep the pad open, nor to say so.
  if (PageFileText(minimizeOnDial_, entries_) == held_) return true;
  if (services_.boxes != nullptr) {
    const std::string what = "Memory Pad page " + std::to_string(page_) + " was";
    TellNotSaved(*services_.boxes, what, ShownFile(dir_, file),
                 unreadable
                     ? "It cannot be read, and is left as it is. The entries are still shown."
                     : "The entries are still shown: the pad stays open to try again.",
                 how);
  }
  return false;
}

// Menus and keys -------------------------------------------------------------

void MemPadModel::choose(PadItem item) {
  if (!menuEnabled(item)) return;
  switch (item) {
    case PadItem::PBExitMenu:
      close();
      break;
    case PadItem::MPMemo:
      editMode_ ? leaveEditMode() : enterEditMode();
      break;
    case PadItem::MPDialCell:
      clickCell(selected_);
      break;
    case PadItem::MRDSN:
      commands_.redialStored();
      break;
    case PadItem::MPWinLog:
      if (menuEnabled(item)) commands_.showLogViewer();
      break;
    case PadItem::MPWinMain:
      if (menuEnabled(item)) commands_.showKeypad();
      break;
    case PadItem::MPPSve:
      savePosition();
      break;
    case PadItem::MPMin:
      minimizeOnDial_ = !minimizeOnDial_;
      changed();
      break;
    case PadItem::PBKPage:
      switchPage();
      break;
    case PadItem::MPHelp:
      showHelp();
      break;
  }
}

void MemPadModel::windowKey(int keyCode) {
  switch (keyCode) {
    case kKeyF1:
      showHelp();
      break;
    case kKeyF7:
      commands_.showTimerBar();
      break;
    case kKeyF9:
      commands_.nextCallMode();
      break;
    default:
      break;
  }
}

void MemPadModel::showHelp() {
  // Off the topmost band first, or the help window would open beneath it.
  if (window_ != nullptr) ClearTopMost(*window_);
  commands_.showHelpTopic(kMemPadHelpKeyword);
}

void MemPadModel::savePosition() {
  if (window_ == nullptr) return;
  const TwipRect place = window_->geometry();
  const std::string section(kPivdorSection);
  if (WriteSettingsValues(dir_, {{section, kPadPositionX, std::to_string(place.left)},
                                 {section, kPadPositionY, std::to_string(place.top)}}) ==
          WriteOutcome::Failed &&
      services_.boxes != nullptr) {
    TellNotSaved(*services_.boxes, "The position was", ShownFile(dir_, SettingsFilePath(dir_)));
  }
}

void MemPadModel::beep() {
  if (services_.boxes != nullptr) services_.boxes->beep();
}

void MemPadModel::changed() {
  if (changed_) changed_();
}

void MemPadModel::run(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace pivdor
