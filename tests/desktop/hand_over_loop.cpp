// Hands numbers over from second starts to a running dialer, COUNT times,
// and checks that each one reaches the modem as exactly one dial command.
// It plays the modem on a pseudo-terminal and, on the desktop the caller
// set up (Xvfb and openbox), puts the keypad window into a different state
// before each hand-over.
//
// The cases cycle through every combination of: the modem answering the
// initialisation at once or late; the call before still in progress or
// ended by "NO CARRIER"; the keypad window collapsed, expanded, minimised,
// covered by another program's window, or under an open message box (the
// dial then waits for the box, and must come once it is closed).
//
// Usage: hand_over_loop PIVDORPR COUNT
// Prints one line per lost or doubled dial and the figures at the end;
// exits 1 when any hand-over did not give exactly one dial command.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/pty_modem.h"

namespace {

using pivdor::bench::Clock;
using pivdor::bench::DialDirectory;
using pivdor::bench::Millis;
using pivdor::bench::PtyModem;
using pivdor::bench::Spawn;

constexpr const char* kTool = "hand_over_loop";
constexpr const char* kInit = "ATE0V1\r";

enum class Answer { Fast, Slow };
enum class Call { InProgress, Ended };
enum class Keypad { Collapsed, Expanded, Minimised, Covered, UnderMessageBox };

constexpr std::array<const char*, 5> kKeypadNames{"collapsed", "expanded", "minimised", "covered",
                                                  "under a message box"};

struct Case {
  Answer answer;
  Call call;
  Keypad keypad;
  std::string name() const {
    return std::string(answer == Answer::Fast ? "fast" : "slow") + " answer, " +
           (call == Call::InProgress ? "call in progress" : "call ended") + ", keypad " +
           kKeypadNames[static_cast<std::size_t>(keypad)];
  }
};

Case CaseFor(int i) {
  return Case{i % 2 == 0 ? Answer::Fast : Answer::Slow,
              (i / 2) % 2 == 0 ? Call::InProgress : Call::Ended, static_cast<Keypad>((i / 4) % 5)};
}

// xdotool's output, trimmed.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

bool WaitForExit(pid_t pid, int ms) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return false;
}

class Loop {
 public:
  Loop(std::string dialer, PtyModem& modem, const DialDirectory& dir)
      : dialer_(std::move(dialer)), modem_(modem), dir_(dir) {}

  void startFirstCopy() {
    first_ = Spawn({dialer_, "--dir", dir_.path().string(), "5550000"});
    if (!takeDial("5550000", Answer::Fast, 15000)) pivdor::bench::Fail(kTool, "no first dial");
    for (int i = 0; i < 100 && keypad_.empty(); ++i) {
      keypad_ = windowNamed("Pivdor Pro");
      if (keypad_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (keypad_.empty()) pivdor::bench::Fail(kTool, "no keypad window");
    // Another program's window over the keypad, raised for the covered case.
    cover_ = Spawn({"/usr/bin/xterm", "-geometry", "100x30+0+0", "-title", "cover"});
    for (int i = 0; i < 100 && coverWindow_.empty(); ++i) {
      coverWindow_ =
          Run("xdotool search --pid " + std::to_string(cover_) + " 2>/dev/null | head -n1");
      if (coverWindow_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  void stop() {
    kill(first_, SIGTERM);
    WaitForExit(first_, 5000);
    if (cover_ > 0) {
      kill(cover_, SIGTERM);
      WaitForExit(cover_, 2000);
    }
  }

  // One hand-over in the given case; false when it did not give exactly one
  // dial command of its number.
  bool handOver(int i, const Case& c) {
    prepare(c.keypad);
    const std::string number = "555" + std::to_string(1000000 + i).substr(1);
    modem_.drain(0);
    const Clock::time_point sent = Clock::now();
    const pid_t second = Spawn({dialer_, "--dir", dir_.path().string(), number});
    bool ok = true;
    if (c.keypad == Keypad::UnderMessageBox) {
      // Nothing is dialled while the box is open; closing it lets the dial go.
      if (modem_.readUntil(kInit, 400)) {
        report(i, c, "dialled while the message box was open");
        ok = false;
      }
      closeMessageBox();
    }
    if (!takeDial(number, c.answer, 5000)) {
      report(i, c, "no dial command of " + number + " within 5 s; the modem got: " + shown());
      ok = false;
    }
    latencies_.push_back(Millis(sent, Clock::now()));
    if (!WaitForExit(second, 10000)) {
      report(i, c, "the second start did not end");
      ok = false;
    }
    if (c.call == Call::Ended) {
      dialPending_ = false;
      modem_.write("NO CARRIER\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    // No later dial command (of this number or an older one) may follow.
    if (modem_.readUntil("ATD", 250)) {
      report(i, c, "a second dial command followed: " + shown());
      ok = false;
    }
    return ok;
  }

  std::vector<double>& latencies() { return latencies_; }

 private:
  void prepare(Keypad keypad) {
    const std::string kp = keypad_;
    switch (keypad) {
      case Keypad::Collapsed:
      case Keypad::Expanded:
        if ((keypad == Keypad::Expanded) != expanded_) {
          Run("xdotool windowactivate --sync " + kp + " key F5 2>/dev/null");
          expanded_ = !expanded_;
        } else {
          Run("xdotool windowactivate --sync " + kp + " 2>/dev/null");
        }
        break;
      case Keypad::Minimised:
        Run("xdotool windowminimize --sync " + kp + " 2>/dev/null");
        break;
      case Keypad::Covered:
        if (!coverWindow_.empty())
          Run("xdotool windowactivate --sync " + coverWindow_ + " 2>/dev/null");
        break;
      case Keypad::UnderMessageBox: {
        // "Number Not Valid", from a second start with a malformed link.
        const pid_t bad = Spawn({dialer_, "--dir", dir_.path().string(), "tel:%zz"});
        WaitForExit(bad, 10000);
        box_.clear();
        for (int i = 0; i < 100 && box_.empty(); ++i) {
          box_ = windowNamed("Pivdor Error...");
          if (box_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        break;
      }
    }
    // What the window work sent (nothing, but the keys of an F5) is not the
    // hand-over's.
    modem_.drain(20);
  }

  // The first copy's window of that title (xdotool's own name search also
  // takes windows it cannot read the name of).
  std::string windowNamed(const std::string& title) const {
    return Run("for w in $(xdotool search --pid " + std::to_string(first_) +
               " 2>/dev/null); do [ \"$(xdotool getwindowname $w 2>/dev/null)\" = '" + title +
               "' ] && echo $w; done | tail -n1");
  }

  void closeMessageBox() {
    if (box_.empty()) return;
    Run("xdotool windowactivate --sync " + box_ + " key --clearmodifiers Return 2>/dev/null");
  }

  // The initialisation, answered OK at once or late, then the dial command.
  bool takeDial(const std::string& number, Answer answer, int ms) {
    if (!modem_.readUntil(kInit, ms)) return false;
    // A modem gives up a dial still waiting for its answer at the next
    // byte it gets, with "NO CARRIER": the call before the hand-over ends
    // as the new one begins.
    if (dialPending_) modem_.write("\r\nNO CARRIER\r\n");
    // Late: after the second the dialer waits before its dial command.
    if (answer == Answer::Slow) std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    modem_.write("OK\r\n");
    const bool dialled = modem_.readUntil("ATDT" + number + "\r", ms);
    dialPending_ = dialled;
    seen_ = modem_.text();
    modem_.clear();
    return dialled;
  }

  std::string shown() const {
    std::string out;
    for (char ch : seen_) out += ch == '\r' ? std::string("<CR>") : std::string(1, ch);
    return out.empty() ? "nothing" : out;
  }

  void report(int i, const Case& c, const std::string& what) {
    std::printf("hand-over %d (%s): %s\n", i, c.name().c_str(), what.c_str());
    std::fflush(stdout);
  }

  std::string dialer_;
  PtyModem& modem_;
  const DialDirectory& dir_;
  pid_t first_ = -1;
  pid_t cover_ = -1;
  std::string keypad_;
  std::string coverWindow_;
  std::string box_;
  bool expanded_ = false;
  bool dialPending_ = false;
  std::string seen_;
  std::vector<double> latencies_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PIVDORPR COUNT\n", kTool);
    return 2;
  }
  const int count = std::atoi(argv[2]);
  PtyModem modem;
  DialDirectory dir(modem.slave());
  Loop loop(argv[1], modem, dir);
  const Clock::time_point start = Clock::now();
  loop.startFirstCopy();

  std::map<std::string, int> lostByCase;
  int lost = 0;
  for (int i = 0; i < count; ++i) {
    const Case c = CaseFor(i);
    if (!loop.handOver(i, c)) {
      ++lost;
      ++lostByCase[c.name()];
    }
  }
  loop.stop();

  std::vector<double>& l = loop.latencies();
  std::sort(l.begin(), l.end());
  const double median = l.empty() ? 0 : l[l.size() / 2];
  std::printf(
      "%d hand-overs in %.0f s, %d cases, %d without exactly one dial command; "
      "median %.0f ms from the second start to its dial command\n",
      count, Millis(start, Clock::now()) / 1000, 20, lost, median);
  for (const auto& [name, n] : lostByCase) std::printf("  %s: %d\n", name.c_str(), n);
  return lost == 0 ? 0 : 1;
}
