#include "platform/qt/application_icon.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(ApplicationIcon, ComesFromTheSourceTreesPictures) {
  const QIcon icon = ApplicationIcon(PIVDOR_SOURCE_DATA_DIR);
  ASSERT_FALSE(icon.isNull());
  EXPECT_GE(icon.availableSizes().size(), 4) << "one picture a common size, sharp at each";
  EXPECT_FALSE(icon.pixmap(48, 48).isNull());
}

}  // namespace
}  // namespace pivdor
