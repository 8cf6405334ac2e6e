/*
 * Pins the title and the version text, so that neither changes unnoticed.
 */
#include "core/version.h"

#include <gtest/gtest.h>

#include <string>

TEST(Version, TitleAndVersionAsShown) {
  EXPECT_EQ(std::string(pivdor::kProductTitle), "Pivdor Pro");
  EXPECT_EQ(std::string(pivdor::kVersionText), "3.2.0.d");
}
