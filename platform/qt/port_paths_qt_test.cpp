/*
 * Runs a table of port numbers and override strings against a fixed Ports section, to pin down
 * which source wins and when the search falls through.
 */
#include "platform/qt/port_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pivdor {
namespace {

TEST(PortPath, OverridesThenPortsSectionThenUsualDevices) {
  // The spaces around the COM2 path check the trimming; COM5 has no usual device, so only the
  // section can supply it.
  const std::map<std::string, std::string> section{{"COM2", " /dev/ttyUSB7 "}, {"COM5", "/x"}};
  const PortsSectionReader ports = [&](const std::string& key) {
    const auto found = section.find(key);
    return found == section.end() ? std::string() : found->second;
  };
  struct Case {
    int number;
    const char* overrides;
    const char* expected;
  };
  // Among the rows, "COM1=" has an empty value and falls through to /dev/ttyS0, COM11 must not be
  // taken for COM1, and override keys match in lower case too.
  for (const Case c : {
           Case{1, "", "/dev/ttyS0"},
           Case{2, "", "/dev/ttyUSB7"},
           Case{3, "", "/dev/ttyACM0"},
           Case{4, "", "/dev/ttyUSB0"},
           Case{5, "", "/x"},
           Case{6, "", ""},
           Case{0, "COM0=/tmp/none", ""},
           Case{1, "COM1=/tmp/modem", "/tmp/modem"},
           Case{2, "com1=/tmp/a; com2 = /tmp/b ;", "/tmp/b"},
           Case{2, "COM1=/tmp/a", "/dev/ttyUSB7"},
           Case{1, "COM1=", "/dev/ttyS0"},
           Case{1, "garbage;COM11=/tmp/eleven", "/dev/ttyS0"},
       }) {
    EXPECT_EQ(PortPath(c.number, c.overrides, ports), c.expected)
        << c.number << " with '" << c.overrides << "'";
  }
  // A null reader skips the section, so port 2 gets its usual device and not /dev/ttyUSB7.
  EXPECT_EQ(PortPath(2, "", nullptr), "/dev/ttyS1");
}

}  // namespace
}  // namespace pivdor
