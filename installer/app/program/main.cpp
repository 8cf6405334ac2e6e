/*
 * Sorts the command line into help, removal and installation. Help and removal return before this
 * function creates a QApplication; the installation path prepares the environment and the display
 * choice first, then starts Qt and hands over the source, which is empty when none was given.
 */
#include <QApplication>
#include <cstdio>
#include <string>

#include "installer/app/install_plan.h"
#include "installer/app/program/installer_program.h"
#include "platform/posix/display_platform.h"
#include "platform/posix/root_environment.h"
#include "platform/qt/no_display_exit.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::printf(
        "Usage: %s [SOURCE]\n"
        "       %s --remove DEST [--purge]\n\n"
        "Installs Pivdor Pro from the distribution folder SOURCE (a DOS path such as A:\\\n"
        "or a Unix directory); without it, asks for the source. PIVDOR_DRIVES maps DOS\n"
        "drives to directories (\"A=/media/floppy;C=/home/me/pivdor-c\").\n"
        "--remove takes away the installation in DEST (a Unix or a DOS path) by its record;\n"
        "its settings, pages and call log stay unless --purge is given.\n",
        pivdor::installer::kInstallerProgramName, pivdor::installer::kInstallerProgramName);
    return 0;
  }
  if (first == "--remove") {
    const std::string purge = argc > 3 ? argv[3] : "";
    // argc counts the program name, so "--remove DEST" is 3 and "--remove DEST --purge" is 4. A
    // mistyped flag ends with the usage text and 2 instead of a removal that quietly keeps the
    // settings.
    if (argc < 3 || argc > 4 || (argc == 4 && purge != "--purge")) {
      std::fprintf(stderr, "usage: %s --remove DEST [--purge]\n",
                   pivdor::installer::kInstallerProgramName);
      return 2;
    }
    return pivdor::installer::RemoveInstallationProgram(argv[2], argc == 4);
  }
  if (argc > 2) {
    std::fprintf(stderr, "%s: one source directory at most\n",
                 pivdor::installer::kInstallerProgramName);
    return 2;
  }
  // Both calls must come before the QApplication, whose constructor chooses and loads the platform
  // plugin.
  pivdor::ClearCodeLoadingVariablesForRoot();
  pivdor::ChooseDisplayPlatform();
  // Covers the constructor alone, since Qt ends the process there when it finds no usable display.
  pivdor::NoDisplayExit noDisplay(pivdor::installer::kInstallerProgramName);
  QApplication app(argc, argv);
  noDisplay.release();
  QApplication::setApplicationName(pivdor::installer::kInstallerProgramName);
  return pivdor::installer::RunInstallerProgram(first);
}
