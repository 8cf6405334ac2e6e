#pragma once
// Removing the distribution's own files once the dialer is installed, by the
// list "setup.lst" that the distribution carries. Only a plain file name that
// ends in "_" (or the list itself) is taken, only inside the destination
// directory, and never a file the installation put there: a list line such as
// "PIVDORPR.EXE", "*" or ".." would otherwise delete the dialer or more.
// Of the files a line matches, only what a distribution holds goes: the
// list itself, and compressed files (a name ending in "_" and the SZDD
// header at the start). A line "_" or "NOTES._" matches the user's
// "Makefile" or "NOTES.TXT", which stay.
#include <string>

#include "installer/app/installer_services.h"

namespace pivdor::installer {

// A line of the list that may name files to delete.
bool IsSetupFileLine(const std::string& line);

// A file a distribution holds: "setup.lst", or a compressed file named
// with "_" at the end. `start` is the file's first bytes.
bool IsDistributionFile(const std::string& name, const std::string& start);

// `name` matches `line` with its last character a wildcard ("PIVDORPR.EX_"
// matches "pivdorpr.ex_" and "PIVDORPR.EXE", not "PIVDORPR.EXE.BAK").
bool MatchesSetupLine(const std::string& name, const std::string& line);

// Directories end with "\". The list moves from the source only when both are
// on the same drive; a list that cannot be read does nothing.
void CleanUpSetupFiles(InstallerPlatform& platform, const std::string& sourceDir,
                       const std::string& destinationDir);

}  // namespace pivdor::installer
