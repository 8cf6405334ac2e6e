// The three libraries as the build made them.
#include <gtest/gtest.h>

#include <memory>

#include "core/serial_port.h"
#include "platform/controls/control_loader.h"

namespace pivdor {
namespace {

TEST(ControlLibraries, TheBuiltLibrariesLoadAndWork) {
  // Declared before the port, so it is destroyed after it: deleting the port runs code inside the
  // library, which must still be loaded.
  ControlLibraries libraries;
  ASSERT_TRUE(libraries.load(PIVDOR_CONTROLS_BUILD_DIR)) << libraries.error();

  const ControlLibraryInfo* comm = libraries.info(ControlKind::Comm);
  ASSERT_NE(comm, nullptr);
  // The caller owns the port. The lookup gives the same nonexistent path for any number, so no
  // real device is opened.
  std::unique_ptr<SerialPort> port(
      comm->createSerialPort([](int) { return std::string("/nonexistent"); }));
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->setPortNumber(1), PortError::None);
  EXPECT_NE(port->open(), PortError::None);  // no such device: reported, not fatal

  const ControlLibraryInfo* dialog = libraries.info(ControlKind::Dialog);
  ASSERT_NE(dialog, nullptr);
  CommonDialog* common = dialog->createCommonDialog();
  EXPECT_NE(common, nullptr);
  // The dialog goes back to the library that made it and is not deleted here.
  dialog->destroyCommonDialog(common);

  const ControlLibraryInfo* threeD = libraries.info(ControlKind::ThreeD);
  ASSERT_NE(threeD, nullptr);
  std::uint32_t light = 0;
  std::uint32_t shadow = 0;
  threeD->edgeColours(0xC0C0C0, false, &light, &shadow);
  EXPECT_EQ(light, 0xFFFFFFu);
  EXPECT_EQ(shadow, 0x606060u);
  // When sunken, the colours trade places: the light edge takes the 0x606060 that was the shadow.
  threeD->edgeColours(0xC0C0C0, true, &light, &shadow);
  EXPECT_EQ(light, 0x606060u);
}

}  // namespace
}  // namespace pivdor
