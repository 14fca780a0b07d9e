#include "wb/parallel_for.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

// Every item is visited exactly once, in ranges no smaller than the grain (but the last).
TEST(ParallelFor, CoversEveryItemOnce) {
    struct Case {
        qsizetype count;
        qsizetype grain;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{5, 4}, Case{1000, 7},
                         Case{100000, 256}, Case{10, 0}}) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", grain " << c.grain);
        std::vector<std::atomic<int>> visits(size_t(c.count));
        std::atomic<int> shortRanges{0};
        wb::parallelFor(c.count, c.grain, [&](qsizetype begin, qsizetype end) {
            ASSERT_LT(begin, end);
            if (end - begin < c.grain && end != c.count) ++shortRanges;
            for (qsizetype i = begin; i < end; ++i) ++visits[size_t(i)];
        });
        for (qsizetype i = 0; i < c.count; ++i) ASSERT_EQ(visits[size_t(i)], 1) << "item " << i;
        EXPECT_EQ(shortRanges, 0);
    }
}

// Large work is shared with other threads when the process may use several processors; a
// single range stays on the calling thread.
TEST(ParallelFor, SharesLargeWorkAndKeepsSmallWorkOnTheCaller) {
    const auto caller = std::this_thread::get_id();
    std::set<std::thread::id> small;
    wb::parallelFor(10, 100,
                    [&](qsizetype, qsizetype) { small.insert(std::this_thread::get_id()); });
    EXPECT_EQ(small, std::set<std::thread::id>{caller});

    if (wb::usableProcessorCount() < 2) GTEST_SKIP() << "one processor";
    std::mutex mutex;
    std::set<std::thread::id> large;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    wb::parallelFor(64, 1, [&](qsizetype, qsizetype) {
        // Each range waits (a bounded while) for another to run beside it.
        if (++running > 1) overlapped = true;
        for (int spin = 0; spin < 200000 && !overlapped; ++spin) std::this_thread::yield();
        --running;
        std::lock_guard lock(mutex);
        large.insert(std::this_thread::get_id());
    });
    EXPECT_TRUE(overlapped);
    EXPECT_GT(large.size(), 1u);
}

// An exception in a range stops the ranges not yet started and reaches the caller: with every
// range failing, each thread runs one at most.
TEST(ParallelFor, PassesTheFirstExceptionToTheCaller) {
    std::atomic<int> ran{0};
    EXPECT_THROW(wb::parallelFor(100000, 10,
                                 [&](qsizetype, qsizetype) {
                                     ++ran;
                                     throw std::runtime_error("range failed");
                                 }),
                 std::runtime_error);
    EXPECT_GE(ran, 1);
    EXPECT_LE(ran, wb::parallelThreadCount());
}
