#pragma once
// The installer from start to end: the two path prompts, the space check,
// the files, the menu group, the clean-up and the closing message. It owns
// no window and touches no file itself; everything goes through the services.
#include <string>

#include "installer/app/installer_services.h"

namespace pivdor::installer {

enum class Ending { Complete, Aborted };

struct InstallerServices {
  InstallerPlatform& platform;
  InstallerWindows& windows;
  ProgramManager& programManager;
};

// `source` is the command line's source directory, empty when none was given;
// `sourceDefault` is what the source prompt then offers.
Ending RunInstaller(const std::string& source, InstallerServices services,
                    const std::string& sourceDefault = "A:\\");

// The texts the sequence shows, for the windows and the tests.
std::string SourcePromptText(const std::string& title);
std::string DestinationPromptText(const std::string& title);
std::string NotEnoughSpaceText(char drive, long long missing);
std::string CompleteText(const std::string& title);
std::string AbortText(const std::string& title);

// The low word of GetVersion read as the system does: "3.10" is 3.1.
bool IsWindows31OrLater(unsigned short version);

// A Program Manager argument as it stands in a command: quoted when it holds
// a character that would end it early ("," "(" ")" "[" "]" or a quote).
std::string DdeArgument(const std::string& text);

}  // namespace pivdor::installer
