#pragma once
// The application's icon, which every window carries (_NET_WM_ICON on X11):
// the icon theme's "pivdorpr" when the package installed it, else the
// pictures of the tree the program runs from.
#include <QIcon>
#include <filesystem>

namespace pivdor {

// `dataDir` is the program's data directory: the installed one
// (<prefix>/share/pivdorpr, beside <prefix>/share/icons) or the source
// tree's data/ (with icons/hicolor below it).
QIcon ApplicationIcon(const std::filesystem::path& dataDir);

}  // namespace pivdor
