/*
 * Keeps the state behind the log viewer and decides what its menu items, keys and edit bar do,
 * while a window, dialogs and message boxes, each of which may be absent, carry it out. A change
 * to the log goes into list_ first; then linesChanged tells which rows differ, status_ is
 * refreshed from the current entry and changed asks the view to update. The window has to be set
 * before open(), which sizes and places it and then loads the default log. current_ is a row
 * index, so it is reset whenever the rows are replaced as a whole.
 */
#include "ui/logviewer/log_viewer_model.h"

#include <cmath>

#include "core/key_codes.h"
#include "core/leading_number.h"
#include "core/not_saved.h"
#include "core/show_message.h"
#include "core/text_codec.h"
#include "core/window_routines.h"
#include "log/default_log.h"
#include "log/default_log_changes.h"
#include "log/log_messages.h"

namespace pivdor {
namespace {

// open() reads these keys and saveAttributes() writes them, so both have to use the same names;
// print() and chooseFont() read the attributes again.
constexpr std::string_view kLogX = "LogX";
constexpr std::string_view kLogY = "LogY";
constexpr std::string_view kLogWindowWidth = "LogWindowWidth";
constexpr std::string_view kLogWindowHeight = "LogWindowHeight";
constexpr std::string_view kLogBackColor = "LogBackColor";
constexpr std::string_view kLogAttributes = "LogAttributes";

// A settings value as a colour: decimal, within 24 bits; anything else
// leaves the built-in white.
std::uint32_t ColourFrom(std::string_view text) {
  const std::optional<int> value = WholeNumber(text);
  // "16777215" is the largest value accepted; "16777216", "-1" and text that is no number all give
  // white.
  if (!value || *value < 0 || *value > 0xFFFFFF) return kLogWhite;
  return static_cast<std::uint32_t>(*value);
}

}  // namespace

// programDir_ has to be declared before list_: members are initialised in order of declaration,
// and list_ moves the path away.
LogViewerModel::LogViewerModel(SettingsStore& store, std::filesystem::path defaultLog,
                               WindowCommands& commands, LogViewerServices services)
    : store_(store),
      programDir_(defaultLog.parent_path()),
      commands_(commands),
      services_(std::move(services)),
      list_(std::move(defaultLog)) {
  // The handler holds this, so the model must stay at one address for as long as the list can call
  // it.
  list_.setChangedHandler([this] { changed(); });
}

std::string LogViewerModel::stored(std::string_view key) const {
  return store_.readValue(kPivdorSection, key);
}

Answer LogViewerModel::message(std::string_view text, int style, std::string_view title) {
  // Ok is not Yes: without message boxes askToClear() gets a refusal, and nothing is deleted
  // unasked.
  if (services_.boxes == nullptr) return Answer::Ok;
  return ShowMessage(*services_.boxes, std::string(text), style, std::string(title));
}

// Opening ---------------------------------------------------------------------

void LogViewerModel::open() {
  const int width = LeadingNumber(stored(kLogWindowWidth));
  const int height = LeadingNumber(stored(kLogWindowHeight));
  width_ = std::max(width, kLogMinWidth);
  height_ = std::max(height, kLogMinHeight);
  // width_ and height_ are set before the window is told, so a window that reports its new size
  // back through resized() finds it unchanged and causes no further update.
  if (window_ != nullptr) window_->resizeTo(width_, height_);
  backColor_ = ColourFrom(stored(kLogBackColor));

  const LogAttributes attributes = ParseLogAttributes(stored(kLogAttributes));
  // From here font_ and minimizeOnDial_ are working copies: the menu changes them, and only
  // saveAttributes() writes them back.
  font_ = attributes.font;
  minimizeOnDial_ = attributes.minimizeOnDial;

  if (window_ != nullptr) {
    // A missing value takes the first place, clear of the timer bar.
    const TwipPoint first = services_.firstPlace ? services_.firstPlace() : TwipPoint{};
    const std::string x = stored(kLogX);
    const std::string y = stored(kLogY);
    window_->moveTo(x.empty() ? first.left : LeadingNumber(x),
                    y.empty() ? first.top : LeadingNumber(y));
    // Comes after the move, because a stored position may lie outside the present desktop.
    KeepFormOnScreen(*window_, services_.desktop);
  }
  if (dialogs_ != nullptr) dialogs_->startIn(programDir_);
  load([this] { return LoadDefaultLog(list_, services_.limits); });
}

// Loading ---------------------------------------------------------------------

void LogViewerModel::load(const std::function<LoadOutcome()>& loader, bool fromOpen) {
  // A load under an open edit bar would leave OK replacing another entry.
  if (editBarShown_) closeEditBar();
  // The index would point at some other entry once the loader has replaced the rows.
  current_.reset();
  const LoadOutcome outcome = loader();
  linesChanged({LinesChange::Kind::Reset, 0, list_.size()});
  refreshStatus();
  changed();
  // Comes last, so that the view has been told of the new rows before a message box appears over
  // it.
  reportLoad(outcome, fromOpen);
}

// A full list is reported after any load, a failed load only for a file chosen with Open; at the
// start, or after a logged call, a failure passes without a message.
void LogViewerModel::reportLoad(const LoadOutcome& outcome, bool fromOpen) {
  if (outcome.result == LoadResult::ListFull) {
    message(kListFullMessage.text, kListFullMessage.style, kListFullMessage.title);
  } else if (outcome.result == LoadResult::Failed && fromOpen) {
    message(kErrorOnOpenMessage.text, kErrorOnOpenMessage.style, kErrorOnOpenMessage.title);
  }
}

void LogViewerModel::callLogged() {
  if (editBarShown_) closeEditBar();
  const std::size_t before = list_.size();
  ReloadKind kind = ReloadKind::Reloaded;
  const LoadOutcome outcome = ReloadDefaultLog(list_, &kind, services_.limits);
  // With 3 entries before and 4 after, row 2 is announced as replaced and row 3 as appended. The
  // size test sends a list that came out shorter to the full reset, and keeps the subtraction
  // below from wrapping around.
  if (kind == ReloadKind::Appended && list_.size() >= before) {
    // The current entry and the selection stay. A last line that had no
    // line end may have grown.
    if (before > 0) linesChanged({LinesChange::Kind::Replaced, before - 1, 1});
    if (list_.size() > before) {
      linesChanged({LinesChange::Kind::Appended, before, list_.size() - before});
    }
  } else {
    current_.reset();
    linesChanged({LinesChange::Kind::Reset, 0, list_.size()});
  }
  refreshStatus();
  changed();
  reportLoad(outcome, false);
}

// Current entry ---------------------------------------------------------------

void LogViewerModel::setCurrent(std::size_t row) {
  // An empty list refuses every row, so current_ never points into nothing from here.
  if (row >= list_.size()) return;
  current_ = row;
  refreshStatus();
  // With the edit bar open, moving to another entry overwrites its fields with that entry's text;
  // edits not confirmed with OK are dropped.
  if (editBarShown_) fillEditBar();
  changed();
}

void LogViewerModel::refreshStatus() {
  // A list that has become shorter may no longer have the current row, and line() must not be
  // asked for it.
  if (current_ && *current_ >= list_.size()) current_.reset();
  status_ = current_ ? StatusFieldsOf(list_.line(*current_)) : StatusFields{};
}

std::string LogViewerModel::recordIndicator() const {
  if (!current_) return "#";
  // Rows count from 0 but are shown from 1: row 0 of three reads "Record 1 of 3".
  return "Record " + std::to_string(*current_ + 1) + " of " + std::to_string(list_.size());
}

// Menus and keys --------------------------------------------------------------

bool LogViewerModel::enabled(ViewerItem item) const {
  switch (item) {
    case ViewerItem::LGSaveAs:
      // Save As moves the default log's own file, so it makes no sense while another log is shown.
      return list_.showsDefaultLog();
    case ViewerItem::LGClear:
    case ViewerItem::EditLogEntry:
      // A rewrite or clear from a list that lost lines at its load would
      // drop the rest of the log.
      return list_.showsDefaultLog() && list_.complete();
    case ViewerItem::TLWinPad:
      return commands_.offers(ProgramWindow::MemoryPad);
    default:
      return true;
  }
}

bool LogViewerModel::checked(ViewerItem item) const {
  switch (item) {
    case ViewerItem::LGSelArea:
      return printMode_ == PrintMode::Selected;
    case ViewerItem::LGAll:
      return printMode_ == PrintMode::All;
    case ViewerItem::EditLogEntry:
      return editBarShown_;
    case ViewerItem::TLMin:
      return minimizeOnDial_;
    default:
      return false;
  }
}

void LogViewerModel::choose(ViewerItem item) {
  // Asked again here, so an item that is disabled does nothing however the call came about.
  if (!enabled(item)) return;
  switch (item) {
    case ViewerItem::VLGFile:
      openLog();
      break;
    case ViewerItem::LGSaveAs:
      saveAs();
      break;
    case ViewerItem::TLPSUP:
      if (dialogs_ != nullptr) dialogs_->printerSetup();
      break;
    case ViewerItem::LGSelArea:
      print(PrintMode::Selected);
      break;
    case ViewerItem::LGAll:
      print(PrintMode::All);
      break;
    case ViewerItem::LGClear:
      clearLog();
      break;
    case ViewerItem::LGExit:
      if (window_ != nullptr) window_->closeWindow();
      break;
    case ViewerItem::EditLogEntry:
      toggleEditBar();
      break;
    case ViewerItem::TLOpDial:
      dialCurrent();
      break;
    case ViewerItem::TRSN:
      commands_.redialStored();
      break;
    case ViewerItem::TLWinMain:
      commands_.showKeypad();
      break;
    case ViewerItem::TLWinPad:
      commands_.showMemoryPad();
      break;
    case ViewerItem::TLColor:
      // Any colour other than white, a stored custom one included, goes to white first and to grey
      // only at the next choice.
      backColor_ = backColor_ == kLogWhite ? kLightGrey : kLogWhite;
      changed();
      break;
    case ViewerItem::TLWfont:
      chooseFont();
      break;
    case ViewerItem::TLMin:
      minimizeOnDial_ = !minimizeOnDial_;
      changed();
      break;
    case ViewerItem::TLPSve:
      saveAttributes();
      break;
    case ViewerItem::TLLHelpMenu:
      showHelp();
      break;
  }
}

void LogViewerModel::windowKey(int keyCode) {
  switch (keyCode) {
    case kKeyF1:
      showHelp();
      break;
    case kKeyF6:
      if (window_ != nullptr) window_->toggleMaximized();
      break;
    case kKeyUp:
    case kKeyDown:
      // This only brings the focus to the list; the current entry does not move here.
      if (window_ != nullptr) window_->focusList();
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

void LogViewerModel::showHelp() {
  // A viewer kept on top would cover the help window. activated() puts it on top again when the
  // user returns.
  if (window_ != nullptr) ClearTopMost(*window_);
  commands_.showHelpTopic(kLogHelpKeyword);
}

// The window ------------------------------------------------------------------

void LogViewerModel::activated(bool listHasFocus) {
  if (window_ != nullptr) SetTopMost(*window_);
  // The End key the window sends itself: in the list, the newest entry,
  // which the key leaves the only selected one wherever it moves to. Where
  // it moves nothing the selection stays as the user made it.
  if (!listHasFocus || list_.lines().empty()) return;
  const std::size_t newest = list_.size() - 1;
  // With three entries and row 1 current, row 2 becomes current and the only one selected; with
  // row 2 already current, a selection of several rows survives.
  if (current_ == newest) return;
  setCurrent(newest);
  if (window_ != nullptr) window_->selectOnly(newest);
}

// A size below the minimum is not stored but answered with a corrected request, one dimension at a
// time. If the window reports back each time, 3000 by 1000 becomes 3255 by 1000, then 3255 by
// 1800, and only that is kept. Storing nothing before that keeps width_ and height_ at or above
// the minimum set in open().
void LogViewerModel::resized(int width, int height) {
  if (width < kLogMinWidth) {
    if (window_ != nullptr) window_->resizeTo(kLogMinWidth, height);
    return;
  }
  if (height < kLogMinHeight) {
    if (window_ != nullptr) window_->resizeTo(width, kLogMinHeight);
    return;
  }
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  changed();
}

// Dialling --------------------------------------------------------------------

void LogViewerModel::listEnter() { dialCurrent(); }

void LogViewerModel::dialCurrent() {
  // Without a current entry the number field is empty: nothing to dial.
  if (list_.lines().empty() || editBarShown_ || !current_) return;
  // Copied before the window is minimized, so the call goes to the entry shown now even if
  // minimizing leads back into the model and changes status_.
  const std::string number = status_.number;
  const std::string recipient = status_.recipient;
  if (minimizeOnDial_ && window_ != nullptr) window_->minimize();
  commands_.dial(DialRequest{number, NumberSource::LogViewer, recipient});
}

// Editing ---------------------------------------------------------------------

void LogViewerModel::toggleEditBar() {
  if (list_.lines().empty()) return;
  // Choosing the item a second time closes the bar as Cancel does, without saving.
  if (editBarShown_) {
    closeEditBar();
    changed();
    return;
  }
  // Without a current entry there is no text to fill the fields with and no row for OK to replace.
  if (!current_) return;
  editBarShown_ = true;
  fillEditBar();
  changed();
}

void LogViewerModel::fillEditBar() {
  if (current_) editFields_ = EditFieldsOf(list_.line(*current_));
  if (window_ != nullptr) window_->focusEditField(0);
}

void LogViewerModel::closeEditBar() { editBarShown_ = false; }

void LogViewerModel::editFieldEdited(std::size_t index, const std::string& text) {
  if (index >= kEditFieldCount) return;
  // The limit counts bytes. Text beyond the field's length is dropped, so that it cannot push the
  // fields after it out of their columns when the line is joined.
  std::string field = text.substr(0, kEditFieldLengths[index]);
  // One entry is one line of the file, whatever was pasted.
  for (char& c : field) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  editFields_[index] = std::move(field);
}

void LogViewerModel::editOk() {
  if (!editBarShown_) return;
  const std::string line = JoinEditFields(editFields_);
  // Closed before setCurrent() below, which would otherwise refill the fields and move the focus
  // back into the bar.
  closeEditBar();
  if (!current_) {
    changed();
    return;
  }
  const std::size_t row = *current_;
  // The list changes before the file, because the rewrite takes its lines from the list. If the
  // write fails, the reload below brings the old entry back.
  list_.replaceLine(row, line);
  linesChanged({LinesChange::Kind::Replaced, row, 1});
  setCurrent(row);

  listHidden_ = true;
  list_.setTitle(kTitleSavingChanges);
  const RewriteOutcome outcome = RewriteDefaultLog(list_);
  // Lowered before the outcome is examined, so that neither the failure path nor its message box
  // leaves the list hidden.
  listHidden_ = false;
  if (outcome.result != RewriteResult::Written) {
    // The file keeps the entry as it was: say so, and show what it holds.
    if (services_.boxes != nullptr) {
      TellNotSaved(*services_.boxes, "The edited entry was",
                   ShownFile(store_.directory(), list_.defaultLogPath()));
    }
    load([this] { return LoadDefaultLog(list_, services_.limits); });
    return;
  }
  list_.rewritten();
  list_.setTitle(UpperCaseUtf8(kDefaultLogName));
}

void LogViewerModel::editCancel() {
  if (!editBarShown_) return;
  closeEditBar();
  changed();
}

// Clear, Save As, Open --------------------------------------------------------

bool LogViewerModel::askToClear() {
  // Only a clear Yes counts; any other answer leaves the log alone.
  return message(kClearLogQuestion.text, kClearLogQuestion.style, kClearLogQuestion.title) ==
         Answer::Yes;
}

void LogViewerModel::clearLog() {
  if (list_.lines().empty()) return;
  if (!askToClear()) return;
  (void)DeleteDefaultLog(list_.defaultLogPath());
  if (editBarShown_) closeEditBar();
  current_.reset();
  list_.clear();
  linesChanged({LinesChange::Kind::Reset, 0, 0});
  refreshStatus();
  changed();
}

void LogViewerModel::saveAs() {
  if (dialogs_ == nullptr) return;
  const std::optional<std::filesystem::path> target = dialogs_->saveLogAs();
  if (!target) return;
  // Refused before the title or any file is touched: the default log cannot be moved onto itself.
  if (IsDefaultLog(*target, list_.defaultLogPath())) {
    message(kOverwriteDefaultLogMessage.text, kOverwriteDefaultLogMessage.style,
            kOverwriteDefaultLogMessage.title);
    return;
  }
  // Kept for the failure path, which has to take back the title shown during the move.
  const std::string shownTitle = list_.title();
  list_.setTitle(kTitleRenaming);
  const RenameOutcome moved = RenameDefaultLog(list_.defaultLogPath(), *target);
  if (moved.result != RenameResult::Moved) {
    // Nothing was moved: asking to clear now would delete the only copy.
    list_.setTitle(shownTitle);
    message(kSaveAsFailedMessage.text, kSaveAsFailedMessage.style, kSaveAsFailedMessage.title);
    return;
  }
  if (!list_.lines().empty() && askToClear()) {
    (void)DeleteDefaultLog(list_.defaultLogPath());
    list_.clear();
  }
  // Whatever was answered to the clear question, the viewer goes on with the saved file. The
  // closure may refer to target because load() runs it before returning.
  load([this, &target] { return LoadLogFile(list_, *target, services_.limits); });
}

void LogViewerModel::openLog() {
  if (dialogs_ == nullptr) return;
  const std::optional<std::filesystem::path> file = dialogs_->openLog();
  if (!file) return;
  // The final true lets reportLoad() tell the user that the chosen file could not be read.
  load([this, &file] { return LoadLogFile(list_, *file, services_.limits); }, true);
}

// Printing --------------------------------------------------------------------

void LogViewerModel::print(PrintMode mode) {
  // Set before the early return, so the menu's check mark follows the choice even when there is
  // nothing to print.
  printMode_ = mode;
  changed();
  if (list_.lines().empty() || dialogs_ == nullptr) return;
  listHidden_ = true;
  list_.setTitle(kTitlePrinting);

  const LocalTime now = services_.now ? services_.now() : LocalTime{};
  // Bold for the entries comes from the saved attributes, whereas job.font is the font in use: a
  // bold chosen in the dialog reaches these line flags only after the attributes are saved.
  const bool bold = ParseLogAttributes(stored(kLogAttributes)).font.bold;
  PrintJob job;
  job.font = font_;
  // The 4 stands for the heading, two blank lines and the printed-at line. Selected rows are not
  // counted beforehand, so in that mode the vector grows as needed.
  job.lines.reserve(mode == PrintMode::All ? list_.size() + 4 : 4);
  job.lines.push_back({std::string(kPrintHeading), true, true});
  job.lines.push_back({"", bold, false});
  for (std::size_t row = 0; row < list_.size(); ++row) {
    // Without a selection hook no row counts as selected, and the job consists of those four lines
    // alone.
    if (mode == PrintMode::All || (isSelected_ && isSelected_(row))) {
      job.lines.push_back({std::string(list_.line(row)), bold, false});
    }
  }
  job.lines.push_back({"", bold, false});
  job.lines.push_back(
      {"PRINTED: " + FormatLongDate(now) + "        " + FormatClockTime(now), bold, false});
  // Each item was made current in turn: the last one stays current.
  setCurrent(list_.size() - 1);

  // The job is a local variable, so the dialogs have to be done with it when print() returns.
  const PrintOutcome outcome = dialogs_->print(job);
  listHidden_ = false;
  list_.setTitle(kTitleAfterPrinting);
  // A path here means the print went into a file, and the message is how the user learns which
  // one.
  if (!outcome.pdfFile.empty()) {
    message(std::string(kPrintedToFileMessage.text) + outcome.pdfFile, kPrintedToFileMessage.style,
            kPrintedToFileMessage.title);
  }
}

// Font and attributes ---------------------------------------------------------

void LogViewerModel::chooseFont() {
  if (dialogs_ == nullptr) return;
  // The built-in 6.75 points, or a size stored by hand, is one the dialog
  // does not offer.
  LogFont preset = ParseLogAttributes(stored(kLogAttributes)).font;
  // The preset is the saved font, not the one in use. A size of 6.75 is rounded to 7 before the
  // limits are applied.
  preset.size = ClampLogFontSize(std::round(preset.size));
  std::optional<LogFont> chosen = dialogs_->chooseFont(preset);
  if (!chosen) return;
  // The dialog's answer passes the same limits as the preset, so no size outside them gets into
  // font_ from here.
  chosen->size = ClampLogFontSize(chosen->size);
  font_ = *chosen;
  changed();
}

void LogViewerModel::saveAttributes() {
  TwipRect place{0, 0, width_, height_};
  // The window knows its position, which the model does not track; without a window the position
  // is saved as 0, 0 with the last known size.
  if (window_ != nullptr) place = window_->geometry();
  const std::string section(kPivdorSection);
  // All six values go in one call, so there is one outcome to check and at most one message.
  const WriteOutcome written = WriteSettingsValues(
      store_.directory(),
      {{section, std::string(kLogX), std::to_string(place.left)},
       {section, std::string(kLogY), std::to_string(place.top)},
       {section, std::string(kLogWindowWidth), std::to_string(place.width)},
       {section, std::string(kLogWindowHeight), std::to_string(place.height)},
       {section, std::string(kLogBackColor), std::to_string(backColor_)},
       {section, std::string(kLogAttributes), PackLogAttributes({font_, minimizeOnDial_})}});
  if (written == WriteOutcome::Failed) store_.tellNotSaved("The attributes were");
}

// -----------------------------------------------------------------------------

void LogViewerModel::changed() {
  if (changed_) changed_();
}

void LogViewerModel::linesChanged(LinesChange change) {
  if (linesChanged_) linesChanged_(change);
}

void LogViewerModel::run(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace pivdor
