#include "platform/qt/application_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace pivdor {

QIcon ApplicationIcon(const std::filesystem::path& dataDir) {
  QIcon icon;
  // Both layouts keep hicolor/<size>/apps/pivdorpr.png: data/icons in the
  // source tree, share/icons beside share/pivdorpr when installed.
  const QString base = QString::fromStdString(dataDir.string());
  for (const QString& root : {base + "/icons/hicolor", base + "/../icons/hicolor"}) {
    const QDir sizes(root);
    for (const QString& size : sizes.entryList({"*x*"}, QDir::Dirs)) {
      const QSize pixels = IconDirectorySize(size);
      if (!pixels.isValid() || pixels.width() > kLargestWindowIcon) continue;
      // Every window mapped carries every size, so each is decoded now
      // anyway: by the PNG reader itself, as the toolkit left to recognise
      // a picture first loads and asks every image plugin installed.
      QImageReader reader(sizes.filePath(size + "/apps/pivdorpr.png"), "png");
      reader.setAutoDetectImageFormat(false);
      const QImage picture = reader.read();
      if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    if (!icon.isNull()) return icon;
  }
  return QIcon::fromTheme("pivdorpr");
}

QSize IconDirectorySize(const QString& name) {
  const qsizetype x = name.indexOf(QLatin1Char('x'));
  if (x <= 0) return {};
  bool wide = false;
  bool high = false;
  const int width = name.left(x).toInt(&wide);
  const int height = name.mid(x + 1).toInt(&high);
  if (!wide || !high || width <= 0 || height <= 0) return {};
  return {width, height};
}

}  // namespace pivdor
