#include "platform/qt/application_icon.h"

#include <QDir>
#include <QFile>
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
      const QString file = sizes.filePath(size + "/apps/pivdorpr.png");
      if (QFile::exists(file)) icon.addFile(file);
    }
    if (!icon.isNull()) return icon;
  }
  return QIcon::fromTheme("pivdorpr");
}

}  // namespace pivdor
