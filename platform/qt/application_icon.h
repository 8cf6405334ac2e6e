#pragma once
// The application's icon, which every window carries (_NET_WM_ICON on X11):
// the icon theme's "pivdorpr" when the package installed it, else the
// pictures of the tree the program runs from.
#include <QIcon>
#include <QSize>
#include <QString>
#include <filesystem>

namespace pivdor {

// _NET_WM_ICON holds every size the icon has as raw pixels, on every window
// the program maps: the 256-pixel picture alone is 256 KiB sent to the X
// server and read by the window manager before the window shows, which the
// start-up felt. Desktops take a larger picture from the icon theme through
// the desktop entry.
inline constexpr int kLargestWindowIcon = 64;

// `dataDir` is the program's data directory: the installed one
// (<prefix>/share/pivdorpr, beside <prefix>/share/icons) or the source
// tree's data/ (with icons/hicolor below it).
QIcon ApplicationIcon(const std::filesystem::path& dataDir);

// The size an icon theme directory is named for ("48x48"); invalid for
// any other name ("scalable").
QSize IconDirectorySize(const QString& name);

}  // namespace pivdor
