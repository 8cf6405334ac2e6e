#pragma once
// A core dump or a debugger's snapshot of the process would hold the clear
// calling-card number: from the moment the settings hold one, the process is
// made not dumpable (no core file, no ptrace attach by other processes of the
// user, /proc entries owned by root). It stays so, since freed memory may
// still hold the number.
namespace pivdor {

class SettingsStore;

// True when the process is not dumpable now.
bool MakeProcessUndumpable();

// Makes the process undumpable as soon as `store` holds a card number (now
// or on a later change).
void GuardCardFromCoreDumps(SettingsStore& store);

}  // namespace pivdor
