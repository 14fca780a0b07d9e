#pragma once
// The client lock of TS_lock/TS_unlock: one thread at a time brackets a sequence of messages.
// Re-entrant for the thread that holds it; another thread waits.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace wb::engine {

class ClientLock {
public:
    // 0 once held.
    int lock();
    // 0, or kTSErrNotLocked when the calling thread does not hold the lock.
    int unlock();

private:
    std::mutex mutex_;
    std::condition_variable free_;
    std::thread::id owner_;  // protected by mutex_
    int depth_ = 0;          // protected by mutex_
};

}  // namespace wb::engine
