#pragma once
// The clean-up's file access and the installer's own copy, on the Unix
// directories the drive map gives the DOS paths.
#include <optional>
#include <string>
#include <vector>

#include "installer/ops/drive_map.h"

namespace pivdor::installer {

class PosixSetupFiles {
 public:
  explicit PosixSetupFiles(DriveMap& drives) : drives_(drives) {}

  bool rename(const std::string& from, const std::string& to);
  std::optional<std::string> read(const std::string& file);
  std::optional<std::string> readStart(const std::string& file, std::size_t bytes);
  // Plain files only: a directory or a link to one is never a name here.
  std::vector<std::string> list(const std::string& directory);
  bool remove(const std::string& file);
  // This program's own executable under `file`, mode 0755.
  bool placeSelf(const std::string& file);

 private:
  DriveMap& drives_;
};

}  // namespace pivdor::installer
