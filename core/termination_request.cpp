#include "core/termination_request.h"

#include <atomic>

namespace pivdor {
namespace {

std::atomic<bool> g_arrived{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

}  // namespace

void NoteTerminationSignal() { g_arrived.store(true, std::memory_order_relaxed); }
void ForgetTerminationSignal() { g_arrived.store(false, std::memory_order_relaxed); }
bool TerminationSignalArrived() { return g_arrived.load(std::memory_order_relaxed); }

}  // namespace pivdor
