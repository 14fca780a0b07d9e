/*
 * A lock its thread may take again, built from an owner and a depth under a mutex held only
 * briefly; waiters sleep until the depth is back to 0.
 */
#include "wb/engine/common/client_lock.h"

#include "wb/trtransrv.h"

namespace wb::engine {

int ClientLock::lock() {
    std::unique_lock lock(mutex_);
    const auto me = std::this_thread::get_id();
    if (depth_ > 0 && owner_ == me) {
        ++depth_;
        return 0;
    }
    free_.wait(lock, [&] { return depth_ == 0; });
    owner_ = me;
    depth_ = 1;
    return 0;
}

int ClientLock::unlock() {
    std::lock_guard lock(mutex_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) return kTSErrNotLocked;
    if (--depth_ == 0) free_.notify_one();
    return 0;
}

}  // namespace wb::engine
