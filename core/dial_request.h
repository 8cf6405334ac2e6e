#pragma once
// A dial request and the one owner of its life. Every window that dials
// hands a DialRequest to DialRequests::DialNumber; from there the request
// runs as named steps, each pause a step on the event loop:
//
//   offer to log the last call -> compose the dial string -> take the port
//   -> send the initialisation -> prepare the bar -> (1 s) send the dial
//   command -> (the post-dial wait for that dial string) -> with Auto
//   Connect, hand the line to the user
//
// While it waits, the call can end (an answer, T, C: end()) or a newer
// request can take the port; a request that lost its call does nothing more.
// A busy line is redialled from here too: the same request again after the
// redial pause. The port and the hang-up are the modem line's (ModemLine),
// the command texts modem_commands.h's; what the modem's answers and T, C
// and L do is the call handling's, which calls in here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/call_context.h"
#include "core/call_timer.h"
#include "core/event_loop.h"
#include "core/message_box.h"
#include "core/modem_commands.h"
#include "core/modem_line.h"
#include "core/one_shot_timers.h"
#include "core/settings_store.h"

namespace pivdor {

// A redial from the timer bar's number field switches Auto Connect off for
// its call; T or C switches it back.
enum class AutoConnectFor { AsSet, Suspended };

struct DialRequest {
  std::string text;  // the number as the caller gave it
  NumberSource source = NumberSource::None;
  // The name field of the window the number came from (memory pad, log
  // viewer: trimmed when shown), the stored recipient for a stored redial;
  // unused for other sources.
  std::string recipient{};
  AutoConnectFor autoConnect = AutoConnectFor::AsSet;
};

struct DialServices {
  EventLoop& loop;
  MessageBoxes& boxes;
  // L on the timer bar. A Yes to "Dialing..." logs the last call instead of
  // dialling.
  std::function<void()> pressLog;
};

class DialRequests {
 public:
  DialRequests(CallContext& ctx, SettingsStore& store, ModemLine& line, CallTimer& timer,
               DialServices services, CallWindows& windows);
  DialRequests(const DialRequests&) = delete;
  DialRequests& operator=(const DialRequests&) = delete;

  // Returns once the initialisation is sent (or the request was given up);
  // the dial command and Auto Connect follow from the loop.
  void DialNumber(DialRequest request);

  // The stored number for the stored recipient; "No Number Stored" when
  // there is none.
  void RedialStoredNumber(AutoConnectFor autoConnect = AutoConnectFor::AsSet);
  // A click on the number field: a second later, the stored number with
  // Auto Connect suspended, unless T or C came first.
  void redialFromNumberField();

  // The modem said BUSY: hang up, store the number, and after the redial
  // pause dial the same request again.
  void redialBusyLine();

  // The call ended (an answer, T, C): the request's remaining dial steps
  // are dropped. A redial pause re-checks the bar itself when it ends.
  void end();
  // The dial command or the post-dial wait is still to come.
  bool pending() const { return step_ != 0; }
  // This request's initialisation is out and its dial command is still to
  // come: nothing the modem answers now is about this request's call.
  bool beforeDialCommand() const { return beforeDial_; }

  // T and C: Auto Connect back to the value the suspension saved.
  void restoreAutoConnect();

 private:
  bool offerToLogLastCall();
  std::optional<std::string> compose(const std::string& text);
  bool takePort();
  void prepareBar(const DialRequest& request);
  void setRecipient(const DialRequest& request);
  ModemRegisters readRegisters() const;
  void sendDialCommand(const std::string& dialString, const std::string& dialCommand);
  void afterPostDialWait();
  void handLineToUser();
  void afterBusyHangUp();
  void afterRedialPause();

  CallContext& ctx_;
  SettingsStore& store_;
  const Settings& settings_ = store_.settings();
  ModemLine& line_;
  CallTimer& timer_;
  DialServices services_;
  CallWindows& windows_;
  OneShotTimers timers_;
  // The request that took the port last: a busy redial dials it again.
  DialRequest current_;
  // Counts the requests that took the port: one asked about the last call
  // gives up when another took the port while the question was open.
  std::uint64_t taken_ = 0;
  bool beforeDial_ = false;
  OneShotTimers::Token step_ = 0;         // the dial command or the post-dial wait
  OneShotTimers::Token redialPause_ = 0;  // after BUSY
  OneShotTimers::Token fieldPause_ = 0;   // before a redial from the number field
};

}  // namespace pivdor
