#include "ui/common/picture_file_qt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pivdor {
namespace {

// Whatever a file is named, its content decides how it is read.
TEST(PictureFile, ReadsByContent) {
  QTemporaryDir dir;
  QImage picture(5, 3, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 128));
  ASSERT_TRUE(picture.save(dir.filePath("logo.lgo"), "PNG"));
  ASSERT_TRUE(picture.save(dir.filePath("logo.png"), "BMP"));
  ASSERT_TRUE(picture.save(dir.filePath("logo.xpm"), "XPM"));
  QFile noise(dir.filePath("noise.png"));
  ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
  noise.write("\x89PNG\r\n\x1a\n not a picture after all");
  noise.close();

  const struct {
    const char* file;
    bool read;
  } kCases[] = {
      {"logo.lgo", true},    // a PNG, under another suffix
      {"logo.png", true},    // a BMP, under PNG's suffix
      {"logo.xpm", true},    // neither: recognised the usual way
      {"noise.png", false},  // a PNG's signature and nothing after it
      {"missing.png", false},
  };
  for (const auto& c : kCases) {
    const QImage read = ReadPictureFile(dir.filePath(c.file));
    EXPECT_EQ(!read.isNull(), c.read) << c.file;
    if (c.read) {
      EXPECT_EQ(read.size(), picture.size()) << c.file;
      EXPECT_EQ(read.pixelColor(2, 1), QColor(0, 128, 128)) << c.file;
    }
  }
}

}  // namespace
}  // namespace pivdor
