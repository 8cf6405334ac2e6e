/*
 * Stands in for disk, process table and windows: a test sets the public fields or calls `set`,
 * runs an operation, then reads back what was recorded. Nothing here touches the file system, so
 * paths need not exist.
 */
#pragma once
// Simulated services for the file operations' tests: free space and files
// in use set by the test, and a record of what the installer's windows were
// told.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "installer/ops/ops_services.h"

namespace pivdor::installer {

class SimFreeSpace : public FreeSpace {
 public:
  // Every directory under `dir` has `bytes` free; others have `fallback`.
  void set(const std::filesystem::path& dir, std::uint64_t bytes) { free_[dir] = bytes; }
  std::uint64_t fallback = 100'000'000;
  std::vector<std::filesystem::path> asked;

  // The longest matching root wins: with /t and /t/a both set, /t/a/b gets the value of /t/a. The
  // answer is never empty, so a failing query can't be simulated here.
  std::optional<std::uint64_t> freeBytes(const std::filesystem::path& dir) override {
    asked.push_back(dir);
    std::optional<std::uint64_t> best;
    std::size_t bestLength = 0;
    for (const auto& [root, bytes] : free_) {
      const auto relative = dir.lexically_relative(root);
      // A directory outside `root` gives a path starting with "..", or an empty one when the two
      // can't be related; `root` itself gives "." and matches.
      if (relative.empty() || *relative.begin() == "..") continue;
      if (root.native().size() >= bestLength) {
        best = bytes;
        bestLength = root.native().size();
      }
    }
    return best ? best : std::optional<std::uint64_t>(fallback);
  }

 private:
  std::map<std::filesystem::path, std::uint64_t> free_;
};

class SimFileInUse : public FileInUse {
 public:
  std::set<std::filesystem::path> files;
  // Compares paths as written, so a second spelling of the same file isn't found.
  bool inUse(const std::filesystem::path& file) override { return files.count(file) != 0; }
};

class SimOperationsUi : public OperationsUi {
 public:
  struct Message {
    std::string caption;
    std::string text;
  };
  std::vector<Message> messages;
  std::vector<std::pair<std::string, std::string>> progressFiles;
  std::vector<std::int64_t> gaugeSteps;
  bool waitPointer = false;
  int pointerChanges = 0;

  void setWaitPointer(bool wait) override {
    waitPointer = wait;
    // Counts calls, even those that repeat the current state.
    ++pointerChanges;
  }
  void showMessage(const std::string& caption, const std::string& text) override {
    messages.push_back({caption, text});
  }
  void showProgressFiles(const std::string& source, const std::string& destination) override {
    progressFiles.emplace_back(source, destination);
  }
  void updateGauge(std::int64_t bytes) override { gaugeSteps.push_back(bytes); }
};

}  // namespace pivdor::installer
