#include "wb/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace wb {

int usableProcessorCount() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void RangeShare::work() {
    for (;;) {
        const qsizetype begin = next_.fetch_add(grain_, std::memory_order_relaxed);
        if (begin >= count_) return;
        try {
            body_(begin, std::min(count_, begin + grain_));
        } catch (...) {
            next_.store(count_, std::memory_order_relaxed);
            std::lock_guard lock(failureMutex_);
            if (!failure_) failure_ = std::current_exception();
            return;
        }
    }
}

void RangeShare::rethrowFirst() {
    std::lock_guard lock(failureMutex_);
    if (failure_) std::rethrow_exception(failure_);
}

int parallelThreadCount() { return std::min(usableProcessorCount(), 8); }

void parallelFor(qsizetype count, qsizetype grain,
                 const std::function<void(qsizetype, qsizetype)>& body) {
    if (count <= 0) return;
    // One range: no threads, and no asking the system how many there may be (a caller may
    // hand over one item at a time).
    if (count <= grain) {
        body(0, count);
        return;
    }
    RangeShare share(count, grain, body);
    const int threads = int(std::min<qsizetype>(share.ranges(), parallelThreadCount()));
    if (threads <= 1) {
        body(0, count);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads - 1));
    try {
        for (int i = 1; i < threads; ++i) workers.emplace_back([&share] { share.work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one do the work.
    }
    share.work();
    for (std::thread& t : workers) t.join();
    share.rethrowFirst();
}

}  // namespace wb
