#pragma once
// A whole call on the simulated platform: the dial request's rig with the
// call handling wired in as the program wires it (the modem's answers, T, C,
// L and the elapsed time), logging into the directory's default log.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/call_handling.h"
#include "log/log_call_from_bar.h"
#include "tests/support/dial_fixture.h"

namespace pivdor {

inline std::tm TestTime() {
  std::tm t{};
  t.tm_year = 97;
  t.tm_mon = 2;
  t.tm_mday = 4;
  t.tm_wday = 2;
  t.tm_hour = 14;
  t.tm_min = 41;
  t.tm_sec = 7;
  return t;
}

struct CallRig : DialRig {
  std::filesystem::path logFile = dir / "pivdorpr.log";

  // The lines of the default log.
  std::vector<std::string> logged() const {
    std::vector<std::string> lines;
    const std::string bytes = testing::ReadBytes(logFile);
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
      lines.push_back(bytes.substr(at, end - at));
    }
    return lines;
  }

  BarCallLog callLog{ctx, windows, [] { return TestTime(); }, logFile};
  CallHandling calls{ctx, store, line, dials, timer, boxes, callLog, windows};

  CallRig() {
    pressLog = [this] { calls.pressLog(); };
  }
};

}  // namespace pivdor
