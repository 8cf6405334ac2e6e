#pragma once
// The file operations over two drives in a temporary directory (C: and A:),
// with simulated message boxes, free space, files in use and windows.
#include <filesystem>

#include "installer/ops/drive_map.h"
#include "installer/ops/file_operations.h"
#include "installer/ops/sim_ops_services.h"
#include "installer/ops/statvfs_free_space.h"
#include "platform/sim/sim_message_boxes.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer::testing {

struct OpsRig {
  pivdor::testing::TempDir temp;
  std::filesystem::path c = temp / "c";
  std::filesystem::path a = temp / "a";
  DriveMap drives = MakeDrives();
  SimMessageBoxes boxes;
  SimOperationsUi ui;
  SimFreeSpace freeSpace;
  SimFileInUse inUse;
  FileOperations ops{{drives, boxes, ui, freeSpace, inUse}};

  DriveMap MakeDrives() {
    std::filesystem::create_directories(c / "WINDOWS" / "SYSTEM");
    std::filesystem::create_directories(a);
    return DriveMap::Parse("", {{'C', c}, {'A', a}});
  }
};

}  // namespace pivdor::installer::testing
