// The command texts and the settings text given to the port.
#include "core/modem_commands.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(PortSettingsText, FromTheChosenListItems) {
  struct Case {
    int baud, parity, data, stop;
    const char* text;
  };
  // The stop-bit field keeps three characters of its list item, so "1     0" leaves two trailing
  // blanks and "1.5   1" leaves none. With no choice in any list the three commas still stand.
  const Case cases[] = {
      {3, 0, 3, 0, "9600,N,8,1  "},
      {4, 2, 0, 1, "14400,E,5,1.5"},
      {0, 1, 2, 2, "1200,O,7,2  "},
      {kNoChoice, kNoChoice, kNoChoice, kNoChoice, ",,,"},
  };
  for (const Case& c : cases) {
    Settings s;
    s.BaudSpeed = c.baud;
    s.Parity = c.parity;
    s.DataBits = c.data;
    s.StopBits = c.stop;
    EXPECT_EQ(PortSettingsText(s), c.text);
  }
}

TEST(PortNumber, LastDigitOfThePortItem) {
  Settings s;
  // "Comm 4" at index 4 gives 4; "None" at index 0 gives 0, the same number as no choice at all.
  for (const auto& [port, number] :
       {std::pair{0, 0}, std::pair{1, 1}, std::pair{4, 4}, std::pair{kNoChoice, 0}}) {
    s.CommPort = port;
    EXPECT_EQ(PortNumber(s), number);
  }
}

TEST(ModemCommandTexts, InitialisationAndReset) {
  ModemRegisters r{"DT", "", "M2", "S11=100", "L3"};
  // The "DT" of the first field takes no part here and the empty field adds nothing.
  EXPECT_EQ(InitialisationCommand(r), "ATM2S11=100L3S6=2S7=30S10=14");
  // A non-empty InitString replaces the whole command, the S registers included.
  r.InitString = "ATE0";
  EXPECT_EQ(InitialisationCommand(r), "ATE0");
  Settings s;
  s.ResetString = "";
  EXPECT_EQ(ResetCommand(s), "ATZ");
  s.ResetString = "AT&F";
  EXPECT_EQ(ResetCommand(s), "AT&F");
}

TEST(PortErrorText, OtherFailuresHaveNoText) {
  Settings s;
  EXPECT_EQ(PortErrorText(PortError::Other, s), "");
  EXPECT_EQ(PortErrorText(PortError::None, s), "");
}

}  // namespace
}  // namespace pivdor
