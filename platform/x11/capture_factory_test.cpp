#include "platform/x11/capture_factory.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <string>

namespace pivdor {
namespace {

TEST(DesktopServicesOffX11, CaptureGivesNothingNotTheClipboardAndKeysDoNothing) {
  // These tests run offscreen: even with a DISPLAY set, the user's desktop
  // is never touched.
  QGuiApplication::clipboard()->setText("555-0101");  // older text, from anyone
  DesktopServices services = makeDesktopServices();
  EXPECT_FALSE(services.session);
  services.keystrokes->sendWaiting("%{tab}^{insert}{end}");
  for (const auto mode :
       {CaptureService::Mode::CopySelection, CaptureService::Mode::SelectLineFirst}) {
    EXPECT_EQ(services.capture->capture(mode, CaptureService::CaretTo::End), "");
  }
}

// Opened late, the services are the same from their first use on, whether
// connect() came first or not.
TEST(DesktopServicesOffX11, OpenedLateTheyOpenAtTheirFirstUse) {
  for (const bool connectFirst : {false, true}) {
    LateDesktopServices services;
    if (connectFirst) services.connect();
    services.keystrokes().sendWaiting("%{tab}");
    EXPECT_EQ(services.capture().capture(CaptureService::Mode::CopySelection,
                                         CaptureService::CaretTo::End),
              "")
        << connectFirst;
  }
}

}  // namespace
}  // namespace pivdor
