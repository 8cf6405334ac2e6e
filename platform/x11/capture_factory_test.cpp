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

}  // namespace
}  // namespace pivdor
