/*
 * Checks the icon built from the source tree's picture files, then the parsing of directory names
 * on its own.
 */
#include "platform/qt/application_icon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>

namespace pivdor {
namespace {

TEST(ApplicationIcon, ComesFromTheSourceTreesPictures) {
  const QIcon icon = ApplicationIcon(PIVDOR_SOURCE_DATA_DIR);
  ASSERT_FALSE(icon.isNull());
  EXPECT_GE(icon.availableSizes().size(), 4) << "one picture a common size, sharp at each";
  EXPECT_FALSE(icon.pixmap(48, 48).isNull());
  for (const QSize& size : icon.availableSizes()) {
    EXPECT_LE(size.width(), kLargestWindowIcon) << "carried by every window mapped";
  }
}

// The icon keeps the pictures of the sizes their directories name.
TEST(ApplicationIcon, EachPictureIsTheSizeItsDirectoryNames) {
  const QDir sizes(QString::fromStdString(PIVDOR_SOURCE_DATA_DIR) + "/icons/hicolor");
  int pictures = 0;
  for (const QString& size : sizes.entryList({"*x*"}, QDir::Dirs)) {
    // A missing or unreadable file gives an invalid size, which differs from the one parsed from a
    // name like "48x48", so it fails here too.
    QImageReader picture(sizes.filePath(size + "/apps/pivdorpr.png"));
    EXPECT_EQ(picture.size(), IconDirectorySize(size)) << size.toStdString();
    ++pictures;
  }
  // Without this the test would pass when the loop finds no directory at all.
  EXPECT_GE(pictures, 4);
}

TEST(ApplicationIcon, DirectoryNamesThatNameNoSize) {
  const struct {
    const char* name;
    QSize size;
  } kCases[] = {
      {"48x48", {48, 48}}, {"256x128", {256, 128}},
      {"scalable", {}},    {"x48", {}},
      {"48x", {}},         {"0x0", {}},
      {"axb", {}},         {"48x48@2", {}},
  };
  // An empty QSize equals the invalid one returned for a rejected name. "48x48@2" is cut at the
  // first x, and "48@2" is no number; "0x0" parses but is not positive.
  for (const auto& c : kCases) EXPECT_EQ(IconDirectorySize(c.name), c.size) << c.name;
}

}  // namespace
}  // namespace pivdor
