/*
 * Copies the icon pictures built into the program as Qt resources into the icon theme under a data
 * folder. One helper pairs each resource with its target path, and both the list of files and the
 * copying use it, so the paths reported are the paths written.
 */
#include "installer/app/program/menu_icons.h"

#include <QDirIterator>
#include <QFile>
#include <string>
#include <utility>

#include "core/atomic_file.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPictures = ":/menu-icons/hicolor";

// Each picture and the file it becomes.
std::vector<std::pair<QString, fs::path>> Pictures(const fs::path& dataHome) {
  std::vector<std::pair<QString, fs::path>> pictures;
  QDirIterator it(kPictures, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString picture = it.next();
    // The extra 1 drops the slash after the prefix, as a path starting with "/" would replace
    // dataHome when joined to it.
    const QString relative = picture.mid(QString(kPictures).size() + 1);  // "48x48/apps/..."
    pictures.emplace_back(picture, dataHome / "icons" / "hicolor" / relative.toStdString());
  }
  // QDirIterator promises no order; sorting by target path gives callers the same list each time.
  std::sort(pictures.begin(), pictures.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  return pictures;
}

}  // namespace

std::vector<fs::path> MenuIconFiles(const fs::path& dataHome) {
  std::vector<fs::path> files;
  for (const auto& picture : Pictures(dataHome)) files.push_back(picture.second);
  return files;
}

bool PlaceMenuIcons(const fs::path& dataHome) {
  // One failure turns the result false for good, but the loop goes on, so the other sizes are
  // still placed.
  bool placed = true;
  for (const auto& [picture, file] : Pictures(dataHome)) {
    QFile in(picture);
    if (!in.open(QIODevice::ReadOnly)) {
      placed = false;
      continue;
    }
    const QByteArray bytes = in.readAll();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Read by the desktop's menu as any other theme picture.
    placed = WriteFileAtomically(file, std::string_view(bytes.constData(), bytes.size()),
                                 FileMode::Keep) == WriteOutcome::Written &&
             (fs::permissions(file, fs::perms(0644), ec), !ec) && placed;
  }
  return placed;
}

}  // namespace pivdor::installer
