#pragma once
// The modem's command texts, the initialisation built from the register
// keys, the settings text given to the port and the texts of its failures.
// Nothing here touches the port: the modem line (ModemLine) sends them, when
// the dial request (DialRequests) says so.
#include <string>

#include "core/event_loop.h"
#include "core/serial_port.h"
#include "core/settings.h"

namespace pivdor {

inline constexpr Millis kCommandPause{1000};

inline constexpr const char* kErrorTitle = "Pivdor Error...";

// The texts of the settings panel's port lists, by index.
std::string PortItemText(int commPort);
std::string StopBitsItemText(int stopBits);

// "9600,N,8,1  " from the chosen list items.
std::string PortSettingsText(const Settings& settings);
// 1..4, or 0 for "None" and no choice (which the port rejects).
int PortNumber(const Settings& settings);

// The register keys as the dial reads them from the settings file.
struct ModemRegisters {
  std::string PulseDialRegister;
  std::string InitString;
  std::string SpeakerOffRegister;
  std::string SpeedDialRegister;
  std::string VolLowRegister;
};

// "AT" + the three registers + the fixed S-registers.
std::string BuiltInitialisation(const ModemRegisters& registers);
// InitString when not empty, else the built initialisation; no CR.
std::string InitialisationCommand(const ModemRegisters& registers);
std::string ResetCommand(const Settings& settings);

// The text ReportPortError shows for a failure; empty for other failures.
std::string PortErrorText(PortError error, const Settings& settings);

}  // namespace pivdor
