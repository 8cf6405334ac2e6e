#pragma once
// The program keeps its texts as Windows-1252 bytes (the files' encoding);
// the toolkit shows and edits QStrings. The two ways between them, on the Qt
// side of the codec so that every Qt layer (the windows, the Qt and X11
// services, the installer) converts through the same two functions.
#include <QString>
#include <string>
#include <string_view>

namespace pivdor {

QString FromWindows1252(std::string_view bytes);

// Characters Windows-1252 cannot hold become `replacement`.
std::string ToWindows1252(const QString& text, char replacement = '?');

}  // namespace pivdor
