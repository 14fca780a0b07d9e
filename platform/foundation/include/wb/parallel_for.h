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
#include <functional>

namespace wb {

// Calls body(begin, end) on ranges that together cover [0, count) once each, and returns when
// all have run. Ranges hold at least `grain` items (but the last); work too small for two
// ranges, or a process allowed only one processor, runs on the calling thread alone. When the
// body throws, no further range starts, and the first exception is thrown to the caller once
// the ranges already started have ended.
void parallelFor(qsizetype count, qsizetype grain,
                 const std::function<void(qsizetype begin, qsizetype end)>& body);

// The number of processors this process may run on (its affinity), at least 1.
int usableProcessorCount();

}  // namespace wb
