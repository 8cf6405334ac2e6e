#pragma once
// The services the file operations run on, each with a real Linux
// implementation and a simulated one for tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pivdor::installer {

// Free bytes for an unprivileged user on the file system holding `dir`.
class FreeSpace {
 public:
  virtual ~FreeSpace() = default;
  virtual std::optional<std::uint64_t> freeBytes(const std::filesystem::path& dir) = 0;
};

// Whether a running program has the file open or mapped.
class FileInUse {
 public:
  virtual ~FileInUse() = default;
  virtual bool inUse(const std::filesystem::path& file) = 0;
};

// What the operations show in the installer's own windows.
class OperationsUi {
 public:
  virtual ~OperationsUi() = default;
  virtual void setWaitPointer(bool wait) = 0;
  // The installer's modal message dialog; an empty caption keeps its own.
  virtual void showMessage(const std::string& caption, const std::string& text) = 0;
  // The two labels of the progress window, each repainted at once.
  virtual void showProgressFiles(const std::string& source, const std::string& destination) = 0;
  // Advances the progress bar (see Gauge) by the bytes just handled.
  virtual void updateGauge(std::int64_t bytes) = 0;
};

}  // namespace pivdor::installer
