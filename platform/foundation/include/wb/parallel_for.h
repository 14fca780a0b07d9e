#pragma once
// Work on many independent items split over the processors this process may run on.
//
//   wb::parallelFor(pairs.size(), 256, [&](qsizetype begin, qsizetype end) {
//       for (qsizetype i = begin; i < end; ++i) decode(pairs[i]);
//   });
//
// Thread safety: the body runs on several threads at once (the calling thread among them), each
// with its own range of items; it must only touch what belongs to its items, or state that is
// itself safe to share.

#include <QtGlobal>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>

namespace wb {

// Calls body(begin, end) on ranges that together cover [0, count) once each, and returns when
// all have run. Ranges hold at least `grain` items (but the last); work too small for two
// ranges, or a process allowed only one processor, runs on the calling thread alone. When the
// body throws, no further range starts, and the first exception is thrown to the caller once
// the ranges already started have ended.
void parallelFor(qsizetype count, qsizetype grain,
                 const std::function<void(qsizetype begin, qsizetype end)>& body);

// The ranges of grain items covering [0, count), handed out in turn to every thread that calls
// work(), so that a thread slowed by other work on the machine holds up no one. When the body
// throws, no further range is handed out; rethrowFirst() throws the first exception, once every
// thread's work() has returned. For pools of threads kept by their owner (parallelFor starts
// its own).
class RangeShare {
public:
    using Body = std::function<void(qsizetype begin, qsizetype end)>;
    RangeShare(qsizetype count, qsizetype grain, Body body)
        : count_(count), grain_(grain < 1 ? 1 : grain), body_(std::move(body)) {}
    qsizetype ranges() const { return (count_ + grain_ - 1) / grain_; }
    void work();
    void rethrowFirst();

private:
    const qsizetype count_;
    const qsizetype grain_;
    const Body body_;
    std::atomic<qsizetype> next_{0};
    std::mutex failureMutex_;
    std::exception_ptr failure_;  // protected by failureMutex_
};

// The number of processors this process may run on (its affinity), at least 1.
int usableProcessorCount();

// The threads worth running side by side here: the usable processors, at most 8 (more gain
// little on a shared machine and cost their start-up). parallelFor runs at most this many.
int parallelThreadCount();

}  // namespace wb
