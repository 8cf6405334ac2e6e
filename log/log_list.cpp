#include "log/log_list.h"

#include <fcntl.h>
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

void LogList::replaceLine(std::size_t index, std::string line) {
  if (index >= lines_.size()) return;
  lines_[index] = std::move(line);
  notify();
}

void LogList::clear() {
  lines_.clear();
  complete_ = true;
  notify();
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
        outcome.result = LoadResult::Failed;
        break;
    }

    list.lines_ = std::move(read.lines);
    list.shownFile_ = file;
    list.showsDefaultLog_ = IsSameFile(file, list.defaultLog_);
    list.complete_ = outcome.result == LoadResult::Loaded || outcome.result == LoadResult::Created;
    if (list.defaultLogMarker_) {
      list.defaultLogMarker_ = false;
      list.title_ = UpperCaseUtf8(kDefaultLogName);
    } else {
      list.title_ = UpperCaseUtf8(file.filename().string());
    }
    list.notify();
    return outcome;
  }

  static LoadOutcome create(const fs::path& file) {
    // O_EXCL: a file that appeared meanwhile is not emptied.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.valid() && errno != EEXIST) return {LoadResult::Failed, LastError()};
    if (std::error_code error = fd.close()) return {LoadResult::Failed, error};
    return {LoadResult::Created, {}};
  }
};

LoadOutcome LoadLogFile(LogList& list, const fs::path& file, const LogReadLimits& limits) {
  return LogListLoader::load(list, file, limits);
}

LoadOutcome LoadDefaultLog(LogList& list) {
  list.setDefaultLogMarker();
  return LoadLogFile(list, list.defaultLogPath());
}

}  // namespace pivdor
