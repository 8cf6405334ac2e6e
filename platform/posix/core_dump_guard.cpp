/*
 * Checks the stored card number at once and again on each change of that setting; the first
 * non-empty one turns dumping off, and clearing it later does not turn it back on.
 */
#include "platform/posix/core_dump_guard.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include "core/settings_store.h"

namespace pivdor {

bool MakeProcessUndumpable() {
  // The hard limit is zero too, so an unprivileged process cannot raise it again.
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

void GuardCardFromCoreDumps(SettingsStore& store) {
  auto check = [&store] {
    if (!store.settings().CardNumber.empty()) MakeProcessUndumpable();
  };
  check();
  // The callback refers to the store, so it must not run after the store is gone.
  store.subscribe([check](SettingKey key) {
    if (key == SettingKey::CardNumber) check();
  });
}

}  // namespace pivdor
