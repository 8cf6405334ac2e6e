// Starts a private X server and window manager (none with
// PIVDOR_TEST_NO_WINDOW_MANAGER set), then the tests in a Qt application on
// that server. Exit code 77 (skipped) when either is missing.
#include <gtest/gtest.h>
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/x11/x11_suite_fixture.h"

namespace pivdor::testing {
XServer* g_server = nullptr;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!pivdor::testing::HaveProgram("Xvfb") || !pivdor::testing::HaveProgram("openbox")) {
    std::printf("Xvfb or openbox missing: X11 tests skipped\n");
    return 77;
  }
  unsetenv("WAYLAND_DISPLAY");
  pivdor::testing::XServer server;
  // A suite that plays the window manager itself asks for none.
  const bool withManager = std::getenv("PIVDOR_TEST_NO_WINDOW_MANAGER") == nullptr;
  if (!server.start() || (withManager && !server.startWindowManager())) {
    std::fprintf(stderr, "%s\n", server.error().c_str());
    return 1;
  }
  // A denser screen through the server's resources, as a desktop sets it.
  if (const char* dpi = std::getenv("PIVDOR_TEST_XFT_DPI")) {
    if (!pivdor::testing::HaveProgram("xrdb")) {
      std::printf("xrdb missing: X11 tests skipped\n");
      return 77;
    }
    const std::string command = std::string("echo 'Xft.dpi: ") + dpi + "' | xrdb -merge";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "xrdb failed\n");
      return 1;
    }
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  pivdor::testing::g_server = &server;
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
