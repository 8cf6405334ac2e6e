#pragma once
// The one record of every preference and remembered state, one field per key
// of "pivdorpr.ini". The settings panel edits these fields in place; every
// other subsystem reads them at the moment it needs them.
#include <string>

namespace pivdor {

// A list choice: the index of the chosen item, or kNoChoice when none is
// chosen (a fresh panel has nothing chosen).
inline constexpr int kNoChoice = -1;

struct Settings {
  // [ModemCodes]
  // No port is chosen until the user chooses one, so that the first-run
  // notice keeps its point; the line settings start at the usual 9600,N,8,1,
  // else choosing only the port would leave a port that cannot be opened.
  int CommPort = kNoChoice;  // 0 "None", 1..4 COM1..COM4
  int BaudSpeed = 3;         // 1200, 2400, 4800, 9600, 14400
  int Parity = 0;            // none, odd, even
  int DataBits = 3;          // 5..8
  int StopBits = 0;          // 1, 1.5, 2
  std::string InitString = "AT";
  std::string ResetString = "ATZ";
  bool SpeakerOffCheck = false;
  bool SpeedDialCheck = false;
  bool VolumeLowCheck = false;
  bool RotaryDialCheck = false;

  // [Pivdor]
  bool HilightMode = false;
  bool TopMost = false;
  bool OtherTopApps = false;
  bool UsePrefixOn800 = false;
  bool UseCardCodes = false;
  std::string AreaCode;
  std::string LongDistancePrefix;
  std::string LongDistanceCarrier;
  std::string CreditCardNumber;  // scrambled form only
  std::string CardNumber;        // plain form: memory only, never written
  std::string CreditCardPause;
  std::string OutsideAccessCode;
  bool PauseOption = false;
  std::string KeyPadNumber;
  std::string KeyPadName;
  bool AutoConnect = false;
  bool Notify = false;
  int TimerPosition = 1;  // 1 top, 2 bottom
  std::string TimerReminder;
  std::string RedialInterval;  // written as "ReDialInterval"
  bool ReminderBeep = false;
  bool AutoTimer = false;
  int MainWindowX = 0;
  int MainWindowY = 0;
  std::string ReDialNumber;
  std::string ReCipient;
  int LocalOption = 2;  // 0 prefix only, 1 area code only, 2 both ("B&oth" is chosen at first)
};

}  // namespace pivdor
