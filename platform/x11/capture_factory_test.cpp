#include "platform/x11/capture_factory.h"

#include <gtest/gtest.h>

#include <string>

namespace pivdor {
namespace {

class FixedClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void clear() override { text_.clear(); }
  std::string text_ = "555-0101";
};

TEST(DesktopServicesOffX11, CaptureGivesTheClipboardAndKeysDoNothing) {
  // These tests run offscreen: even with a DISPLAY set, the user's desktop
  // is never touched.
  FixedClipboard clipboard;
  DesktopServices services = makeDesktopServices(clipboard);
  EXPECT_FALSE(services.session);
  services.keystrokes->sendWaiting("%{tab}^{insert}{end}");
  EXPECT_EQ(
      services.capture->capture(CaptureService::Mode::CopySelection, CaptureService::CaretTo::End),
      "555-0101");
  clipboard.clear();
  EXPECT_EQ(services.capture->capture(CaptureService::Mode::SelectLineFirst,
                                      CaptureService::CaretTo::Home),
            "");
}

}  // namespace
}  // namespace pivdor
