#include "platform/QuitRequest.h"

#include <atomic>

namespace mirelock {

namespace {

// Lock-free, so a signal handler may write it as safely as a volatile sig_atomic_t, and another
// thread's write is seen by the frame loop.
std::atomic<bool> asked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

bool QuitRequest::Ask() {
    return !asked.exchange(true);
}

bool QuitRequest::Asked() {
    return asked.load();
}

} // namespace mirelock
