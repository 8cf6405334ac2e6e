#pragma once
// Whether a termination signal (SIGTERM, SIGINT, SIGHUP) has arrived. Set
// by the signal handler itself, so that what runs before the event loop
// reads the signal's notification (the rest of a callback that loads the
// settings and dials at once) already sends nothing to the modem and starts
// no dial.
namespace pivdor {

// Async-signal-safe: for the handler.
void NoteTerminationSignal();
// For a fresh set of handlers (and tests): no signal has arrived yet.
void ForgetTerminationSignal();
bool TerminationSignalArrived();

}  // namespace pivdor
