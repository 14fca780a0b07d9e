#pragma once
// Records the largest single operator-new request made by the test program, so that a test can
// show that a damaged input did not turn into a huge allocation, and can make requests above a
// size fail as when memory runs out.
#include <cstddef>

namespace alloc_probe {
void reset();
std::size_t largest();
// While one lives, a request larger than `limit` bytes throws std::bad_alloc.
class FailAbove {
public:
    explicit FailAbove(std::size_t limit);
    ~FailAbove();
    FailAbove(const FailAbove&) = delete;
    FailAbove& operator=(const FailAbove&) = delete;
};
}  // namespace alloc_probe
