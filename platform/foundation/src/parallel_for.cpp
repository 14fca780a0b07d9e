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

void parallelFor(qsizetype count, qsizetype grain,
                 const std::function<void(qsizetype, qsizetype)>& body) {
    if (count <= 0) return;
    grain = std::max<qsizetype>(grain, 1);
    const qsizetype ranges = (count + grain - 1) / grain;
    // More threads than this gain little on a shared machine and cost their start-up.
    constexpr int kMaxThreads = 8;
    const int threads = int(std::min<qsizetype>({ranges, usableProcessorCount(), kMaxThreads}));
    if (threads <= 1) {
        body(0, count);
        return;
    }
    // Ranges are taken in turn from a shared counter, so that a thread slowed by other work
    // on the machine holds up no one. After an exception no range is started.
    std::atomic<qsizetype> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;  // protected by failureMutex
    auto work = [&] {
        for (;;) {
            const qsizetype begin = next.fetch_add(grain, std::memory_order_relaxed);
            if (begin >= count) return;
            try {
                body(begin, std::min(count, begin + grain));
            } catch (...) {
                next.store(count, std::memory_order_relaxed);
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
                return;
            }
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads - 1));
    try {
        for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one do the work.
    }
    work();
    for (std::thread& t : workers) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace wb
