#pragma once
// The log viewer's list and title: a full in-memory copy of one log file at
// a time. It does not draw, select, print or dial; the viewer does that from
// here. Lines are Windows-1252 bytes as the file holds them; the title is
// native (UTF-8) text, as file names are.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/packed_lines.h"
#include "core/read_log_lines.h"

namespace pivdor {

// The viewer's titles while it is busy.
inline constexpr std::string_view kTitleSettingUp = "Setting Up.....";
inline constexpr std::string_view kTitleSavingChanges = "SAVING CHANGES....";
inline constexpr std::string_view kTitleRenaming = "Renaming Log...";
inline constexpr std::string_view kTitlePrinting = "Printing..Please Wait..";
inline constexpr std::string_view kTitleAfterPrinting = "Log Viewer";

class LogList {
 public:
  explicit LogList(std::filesystem::path defaultLog);

  const std::filesystem::path& defaultLogPath() const { return defaultLog_; }
  const PackedLines& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  std::string_view line(std::size_t index) const { return lines_[index]; }
  const std::string& title() const { return title_; }

  // The file the list was last loaded from.
  const std::filesystem::path& shownFile() const { return shownFile_; }
  // The list holds the default log. Clear Log, Save As and Edit Entry are
  // enabled exactly while this holds: it is decided by the file, not by the
  // title, so that a saved log that happens to be called "pivdorpr.log"
  // is never written over the real one.
  bool showsDefaultLog() const { return showsDefaultLog_; }
  // Every line of the shown file is in the list (its load did not stop early).
  bool complete() const { return complete_; }
  // The file the lines were read from, for the bytes of the cut lines.
  struct Source {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
  };
  const Source& source() const { return source_; }

  // Makes the next load title the list with the default log's name.
  void setDefaultLogMarker() { defaultLogMarker_ = true; }

  void setTitle(std::string_view title);
  // An edited entry; an index past the end does nothing.
  void replaceLine(std::size_t index, const std::string& line);
  // Clear Log: the list empties; it still shows the (now deleted) default log.
  void clear();
  // The default log was just rewritten from the list (each line and CR LF,
  // the cut ones whole): a later logged call can again take only its new
  // line, and the cut lines are found where the rewrite put them.
  void rewritten();

  // Called after every change, for the view to repaint.
  void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 private:
  friend struct LogListLoader;
  void notify();

  std::filesystem::path defaultLog_;
  std::filesystem::path shownFile_;
  PackedLines lines_;
  LogReadPosition position_;  // how far the shown file was read
  Source source_;
  std::string title_;
  bool showsDefaultLog_ = false;
  bool complete_ = true;
  bool defaultLogMarker_ = false;
  std::function<void()> changed_;
};

enum class LoadResult {
  Loaded,    // every line is in the list
  Created,   // the file was missing and is now there, empty
  ListFull,  // the list took what it could: tell the user (kListFullMessage)
  Failed,    // the file could not be created or read; the lines before stay
};

struct LoadOutcome {
  LoadResult result = LoadResult::Loaded;
  std::error_code error;
};

// Replaces the list with the file's lines, creating the file when missing,
// and titles the list: with "PIVDORPR.LOG" when the default-log marker was
// set (the marker is then cleared), otherwise with the file's name (without
// its directory) in capital letters. The title is set whatever the result.
LoadOutcome LoadLogFile(LogList& list, const std::filesystem::path& file,
                        const LogReadLimits& limits = {});

// Sets the marker and loads the default log: the viewer's opening and every
// logged call do this.
LoadOutcome LoadDefaultLog(LogList& list, const LogReadLimits& limits = {});

enum class ReloadKind {
  Appended,  // the lines added to the file since were added to the list
  Reloaded,  // the file was read whole again
};

// After a logged call: the default log loaded as LoadDefaultLog does, but
// when the list already holds the whole default log and the file only grew
// since, just the new lines are read and added.
LoadOutcome ReloadDefaultLog(LogList& list, ReloadKind* kind = nullptr,
                             const LogReadLimits& limits = {});

}  // namespace pivdor
