#include "log/log_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_descriptor.h"
#include "core/text_codec.h"
#include "log/default_log.h"

namespace pivdor {

namespace fs = std::filesystem;

LogList::LogList(fs::path defaultLog) : defaultLog_(std::move(defaultLog)) {}

void LogList::setTitle(std::string_view title) {
  title_ = title;
  notify();
}

void LogList::replaceLine(std::size_t index, const std::string& line) {
  if (index >= lines_.size()) return;
  lines_.replace(index, line);
  position_ = {};  // the file is about to be rewritten: read it whole next time
  notify();
}

void LogList::clear() {
  lines_.clear();
  complete_ = true;
  position_ = {};  // the file is gone: the next logged call reads it whole
  source_ = {};
  notify();
}

void LogList::rewritten() {
  struct stat st {};
  position_ = {};
  source_ = {};
  lines_.cutLinesRewritten(2);
  if (!showsDefaultLog_ || !complete_ || ::stat(defaultLog_.c_str(), &st) != 0) return;
  if (static_cast<std::uint64_t>(st.st_size) != lines_.sourceBytes() + 2 * lines_.size()) return;
  source_ = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  position_.device = st.st_dev;
  position_.inode = st.st_ino;
  position_.offset = static_cast<std::uint64_t>(st.st_size);
}

void LogList::notify() {
  if (changed_) changed_();
}

struct LogListLoader {
  static LoadOutcome load(LogList& list, const fs::path& file, const LogReadLimits& limits) {
    list.title_ = kTitleSettingUp;
    list.lines_.clear();
    list.notify();

    LogReadResult read = ReadLogLines(file, limits);
    LoadOutcome outcome{LoadResult::Loaded, read.error};
    switch (read.end) {
      case LogReadEnd::Complete:
        break;
      case LogReadEnd::NotFound:
        outcome = create(file);
        break;
      case LogReadEnd::ListFull:
        outcome.result = LoadResult::ListFull;
        break;
      case LogReadEnd::Failed:
      case LogReadEnd::Replaced:
        outcome.result = LoadResult::Failed;
        break;
    }

    list.lines_ = std::move(read.lines);
    list.position_ = read.position;
    if (outcome.result == LoadResult::Created) list.position_ = CreatedPosition(file);
    list.source_ = {list.position_.device, list.position_.inode};
    list.shownFile_ = file;
    list.showsDefaultLog_ = IsSameFile(file, list.defaultLog_);
    list.complete_ = outcome.result == LoadResult::Loaded || outcome.result == LoadResult::Created;
    setLoadedTitle(list, file);
    list.notify();
    return outcome;
  }

  static void setLoadedTitle(LogList& list, const fs::path& file) {
    // The marker counts for one load: it is cleared here, so the next file opened shows its own
    // name.
    if (list.defaultLogMarker_) {
      list.defaultLogMarker_ = false;
      list.title_ = UpperCaseUtf8(kDefaultLogName);
    } else {
      list.title_ = UpperCaseUtf8(file.filename().string());
    }
  }

  // A file just created empty: a later append reads it from its start.
  static LogReadPosition CreatedPosition(const fs::path& file) {
    LogReadPosition position;
    struct stat st {};
    // If something was written since the creation, the position stays unset and the next reload
    // reads the whole file.
    if (::stat(file.c_str(), &st) == 0 && st.st_size == 0) {
      position.device = st.st_dev;
      position.inode = st.st_ino;
    }
    return position;
  }

  // Returns false when the caller must load the whole file. Otherwise the new lines are in the
  // list and outcome says whether all of them could be taken.
  static bool appendNewLines(LogList& list, const LogReadLimits& limits, LoadOutcome& outcome) {
    if (!list.showsDefaultLog_ || !list.complete_ || list.position_.inode == 0) return false;
    // Checked again because the paths may lead to different files since the load, through a
    // changed link, say.
    if (!IsSameFile(list.shownFile_, list.defaultLog_)) return false;
    // Worked on as a copy, so the list's own position changes only once the result is accepted.
    LogReadPosition position = list.position_;
    const LogReadEnd end = ReadAppendedLogLines(list.defaultLog_, list.lines_, position, limits);
    // Another file or a shorter one: nothing was added, it is read whole.
    if (end == LogReadEnd::Replaced) return false;
    list.position_ = position;
    outcome = {LoadResult::Loaded, {}};
    if (end != LogReadEnd::Complete) {
      // An incomplete list also fails the first check above, so the next reload starts from the
      // whole file.
      list.complete_ = false;
      outcome.result = end == LogReadEnd::ListFull ? LoadResult::ListFull : LoadResult::Failed;
    }
    // Tells listeners twice with the same titles as a whole load. The marker is set only to be
    // used up at once by setLoadedTitle.
    list.title_ = kTitleSettingUp;
    list.notify();
    list.defaultLogMarker_ = true;
    setLoadedTitle(list, list.defaultLog_);
    list.notify();
    return true;
  }

  static LoadOutcome create(const fs::path& file) {
    // O_EXCL: a file that appeared meanwhile is not emptied.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    // EEXIST is not yet a failure; whether something is really there is tested next.
    if (!fd.valid() && errno != EEXIST) return {LoadResult::Failed, LastError()};
    // EEXIST for a dangling link too: nothing was created, and nothing is there.
    struct stat st {};
    if (!fd.valid() && ::stat(file.c_str(), &st) != 0) return {LoadResult::Failed, LastError()};
    // Some write errors are reported only at close, so its result counts towards success.
    if (std::error_code error = fd.close()) return {LoadResult::Failed, error};
    return {LoadResult::Created, {}};
  }
};

LoadOutcome LoadLogFile(LogList& list, const fs::path& file, const LogReadLimits& limits) {
  return LogListLoader::load(list, file, limits);
}

LoadOutcome LoadDefaultLog(LogList& list, const LogReadLimits& limits) {
  list.setDefaultLogMarker();
  return LoadLogFile(list, list.defaultLogPath(), limits);
}

LoadOutcome ReloadDefaultLog(LogList& list, ReloadKind* kind, const LogReadLimits& limits) {
  LoadOutcome outcome;
  // A full list or a failed read while appending is returned as it is; only a refusal to append
  // leads to the whole load below.
  if (LogListLoader::appendNewLines(list, limits, outcome)) {
    if (kind != nullptr) *kind = ReloadKind::Appended;
    return outcome;
  }
  if (kind != nullptr) *kind = ReloadKind::Reloaded;
  list.setDefaultLogMarker();
  return LoadLogFile(list, list.defaultLogPath(), limits);
}

}  // namespace pivdor
