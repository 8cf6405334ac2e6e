/*
 * Turns list indexes from the settings and the modem's register keys into text: the port's framing
 * string, AT command lines and failure messages. Port and framing texts go through Item, so an
 * index outside its list reads as empty text instead of past the array. Nothing is kept between
 * calls: ModemLine::open() takes the port number and framing from here, and ReportPortError() the
 * failure text.
 */
#include "core/modem_commands.h"

#include <array>

#include "core/call_context.h"
#include "core/port_lists.h"

namespace pivdor {
namespace {

template <std::size_t N>
std::string Item(const std::array<const char*, N>& items, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
  return items[static_cast<std::size_t>(index)];
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string PortItemText(int commPort) { return Item(kPortItems, commPort); }
std::string StopBitsItemText(int stopBits) { return Item(kStopBitsItems, stopBits); }

std::string PortSettingsText(const Settings& s) {
  // Only the baud rate is trimmed, because its six-character field would put blanks before the
  // first comma. The stop bits keep theirs, so "1" ends the text as three characters.
  return TrimRight(Leading(Item(kBaudItems, s.BaudSpeed), 6)) + "," +
         Leading(Item(kParityItems, s.Parity), 1) + "," +
         Leading(Item(kDataBitsItems, s.DataBits), 1) + "," +
         Leading(Item(kStopBitsItems, s.StopBits), 3);
}

int PortNumber(const Settings& settings) {
  const std::string item = PortItemText(settings.CommPort);
  if (item.empty()) return 0;
  const char last = item.back();
  // The last character alone decides: "Comm 2" gives 2, "None" gives 0, and an item ending in "10"
  // would also give 0.
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

std::string BuiltInitialisation(const ModemRegisters& r) {
  return "AT" + r.SpeakerOffRegister + r.SpeedDialRegister + r.VolLowRegister + "S6=2S7=30S10=14";
}

std::string InitialisationCommand(const ModemRegisters& r) {
  return r.InitString.empty() ? BuiltInitialisation(r) : r.InitString;
}

std::string ResetCommand(const Settings& settings) {
  return settings.ResetString.empty() ? "ATZ" : settings.ResetString;
}

std::string PortErrorText(PortError error, const Settings& settings) {
  switch (error) {
    case PortError::InvalidSetting:
      return "Stopbits (SB " + Leading(StopBitsItemText(settings.StopBits), 3) +
             ") Setting generated an error.\r\rPlease change SB or select 5 Databits (DB).";
    case PortError::DeviceUnavailable:
      if (PortItemText(settings.CommPort).empty()) {
        return "No Comm Port is selected.\r\rSelect a port in Set Up (File menu).";
      }
      return PortItemText(settings.CommPort) +
             " is either not supported or is\rbeing used by another device.\r\rSelect another "
             "port.";
    case PortError::None:
    case PortError::Other:
      break;
  }
  return {};
}

}  // namespace pivdor
