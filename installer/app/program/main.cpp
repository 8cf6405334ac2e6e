#include <QApplication>
#include <cstdio>
#include <string>

#include "installer/app/install_plan.h"
#include "installer/app/program/installer_program.h"
#include "platform/posix/display_platform.h"
#include "platform/qt/no_display_exit.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::printf(
        "Usage: %s [SOURCE]\n\n"
        "Installs Pivdor Pro from the distribution folder SOURCE (a DOS path such as A:\\\n"
        "or a Unix directory); without it, asks for the source. PIVDOR_DRIVES maps DOS\n"
        "drives to directories (\"A=/media/floppy;C=/home/me/pivdor-c\").\n",
        pivdor::installer::kInstallerProgramName);
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "%s: one source directory at most\n",
                 pivdor::installer::kInstallerProgramName);
    return 2;
  }
  pivdor::ChooseDisplayPlatform();
  pivdor::NoDisplayExit noDisplay(pivdor::installer::kInstallerProgramName);
  QApplication app(argc, argv);
  noDisplay.release();
  QApplication::setApplicationName(pivdor::installer::kInstallerProgramName);
  return pivdor::installer::RunInstallerProgram(first);
}
