#pragma once
// Records the largest single operator-new request made by the test program, so that a test can
// show that a damaged input did not turn into a huge allocation.
#include <cstddef>

namespace alloc_probe {
void reset();
std::size_t largest();
}  // namespace alloc_probe
