// The three libraries as the build made them.
#include <link.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/serial_port.h"
#include "platform/controls/control_loader.h"
#include "platform/controls/library_serial_port.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

// Takes one library of each kind from load() through info() to its factory functions, so a null
// pointer in a library's table shows up here as a failure.
TEST(ControlLibraries, TheBuiltLibrariesLoadAndWork) {
  ControlLibraries libraries;
  ASSERT_TRUE(libraries.load(PIVDOR_CONTROLS_BUILD_DIR)) << libraries.error();

  const ControlLibraryInfo* comm = libraries.info(ControlKind::Comm);
  ASSERT_NE(comm, nullptr);
  // The factory hands back a raw pointer that the caller owns. The lookup gives the same absent
  // path for any number, so the port can be set up but not opened.
  std::unique_ptr<SerialPort> port(
      comm->createSerialPort([](int) { return std::string("/nonexistent"); }));
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->setPortNumber(1), PortError::None);
  EXPECT_NE(port->open(), PortError::None);  // no such device: reported, not fatal

  const ControlLibraryInfo* dialog = libraries.info(ControlKind::Dialog);
  ASSERT_NE(dialog, nullptr);
  CommonDialog* common = dialog->createCommonDialog();
  EXPECT_NE(common, nullptr);
  // The dialog goes back to the library that made it, unlike the port above, which the test
  // deletes itself.
  dialog->destroyCommonDialog(common);

  const ControlLibraryInfo* threeD = libraries.info(ControlKind::ThreeD);
  ASSERT_NE(threeD, nullptr);
  std::uint32_t light = 0;
  std::uint32_t shadow = 0;
  // Each channel of the face is 0xC0 (192) and the expected shadow is half of it, 0x60 (96). With
  // the flag set, the light edge takes the value the shadow had.
  threeD->edgeColours(0xC0C0C0, false, &light, &shadow);
  EXPECT_EQ(light, 0xFFFFFFu);
  EXPECT_EQ(shadow, 0x606060u);
  threeD->edgeColours(0xC0C0C0, true, &light, &shadow);
  EXPECT_EQ(light, 0x606060u);
}

// Matches any part of the path, so a name without its version suffix is enough. The callback may
// not capture, since dl_iterate_phdr takes a plain function pointer; the name and the result
// travel through `data` instead.
bool Loaded(const char* file) {
  struct Search {
    const char* file;
    bool found;
  } search{file, false};
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        // The main program is listed with an empty name. The null test matters because building a
        // std::string from null is undefined.
        const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
        if (name.find(s->file) != std::string::npos) s->found = true;
        return 0;
      },
      &search);
  return search.found;
}

// The comma expression counts and then yields 0; a nonzero return would end the walk at the first
// object.
int LoadedObjects() {
  int count = 0;
  ::dl_iterate_phdr([](dl_phdr_info*, size_t, void* n) { return ++*static_cast<int*>(n), 0; },
                    &count);
  return count;
}

// The start checks all three and loads none: what they link (Qt's serial
// port, printing) waits for their first use.
TEST(ControlLibraries, CheckedAtTheStartEachLoadsAtItsFirstUse) {
  // Tests in one process share its loaded objects, so the count is compared with this starting
  // value and not with a fixed number.
  const int before = LoadedObjects();
  const bool serialPortBefore = Loaded("libQt6SerialPort");  // by an earlier test of this run
  ControlLibraries libraries;
  ASSERT_TRUE(libraries.check(PIVDOR_CONTROLS_BUILD_DIR)) << libraries.error();
  EXPECT_EQ(LoadedObjects(), before);
  for (const auto& library : kControlLibraries) EXPECT_EQ(libraries.info(library.kind), nullptr);

  int told = 0;
  LibrarySerialPort port(
      libraries, [](int) { return std::string("/nonexistent"); },
      [&told](const std::string&) { ++told; });
  port.setReceiveHandler([] {});
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(libraries.info(ControlKind::Comm), nullptr) << "a handler alone loads nothing";
  // The first call that needs a real port, so it makes LibrarySerialPort fetch the Comm library.
  EXPECT_EQ(port.setPortNumber(1), PortError::None);
  EXPECT_NE(libraries.info(ControlKind::Comm), nullptr);
  EXPECT_GT(LoadedObjects(), before);
  // Had an earlier test loaded it already, finding it now would prove nothing.
  if (!serialPortBefore) {
    EXPECT_TRUE(Loaded("libQt6SerialPort"));
  }
  EXPECT_EQ(libraries.info(ControlKind::Dialog), nullptr);
  EXPECT_NE(port.open(), PortError::None);  // no such device
  // A device that won't open is an ordinary port error; `tell` is kept for a port that could not
  // be made.
  EXPECT_EQ(told, 0);
  EXPECT_NE(libraries.use(ControlKind::Dialog), nullptr);
}

// A library's version block is read without running it: one renamed as
// another, or of another build, is refused at the check.
TEST(ControlLibraries, ALibraryUnderAnotherNameIsRefusedBeforeItIsLoaded) {
  namespace fs = std::filesystem;
  testing::TempDir temp;
  for (const auto& library : kControlLibraries) {
    fs::copy_file(fs::path(PIVDOR_CONTROLS_BUILD_DIR) / library.file, temp / library.file);
  }
  // Only this file is wrong: its name says one control and its contents another. The loop above
  // has already put a file there, and copy_file fails on an existing target without the overwrite
  // option.
  fs::copy_file(temp / "PIVDOR3D.VBX", temp / "PIVDORCM.VBX", fs::copy_options::overwrite_existing);
  const int before = LoadedObjects();
  ControlLibraries libraries;
  EXPECT_FALSE(libraries.check(temp.path()));
  EXPECT_EQ(libraries.error(), "The control library PIVDORCM.VBX (" +
                                   (temp / "PIVDORCM.VBX").string() +
                                   ") is not a Pivdor Pro control library of this version. "
                                   "Please re-run Setup.");
  EXPECT_EQ(LoadedObjects(), before);
}

// One that passed no check makes no port: the dial finds the port
// unavailable, and the user is told once.
TEST(ControlLibraries, APortWhoseLibraryDoesNotLoadIsUnavailableAndToldOnce) {
  // Neither check() nor load() is called on it, so use() has no library to give.
  ControlLibraries unchecked;
  int told = 0;
  LibrarySerialPort port(
      unchecked, [](int) { return std::string(); }, [&told](const std::string&) { ++told; });
  EXPECT_EQ(port.setPortNumber(1), PortError::DeviceUnavailable);
  EXPECT_EQ(port.open(), PortError::DeviceUnavailable);
  EXPECT_EQ(port.lastError(), PortError::DeviceUnavailable);
  EXPECT_FALSE(port.isOpen());
  // With no port behind it, writing drops the bytes and reading gives an empty string; neither
  // tries to load again.
  port.write("ATZ\r");
  EXPECT_EQ(port.readAll(), "");
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace pivdor
