/*
 * Replaces the global allocation functions with ones over malloc and free, so that scalar, array
 * and nothrow requests pass through allocate. There the size is entered in an atomic maximum and
 * compared with an atomic limit, both shared by the whole program. Tests reset and read the
 * maximum, and lower the limit for the life of a FailAbove.
 */
#include "alloc_probe.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_largest{0};
std::atomic<std::size_t> g_limit{SIZE_MAX};

void* allocate(std::size_t size) {
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
    // Tested after recording, so a refused size still shows in largest().
    if (size > g_limit.load(std::memory_order_relaxed)) throw std::bad_alloc();
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace alloc_probe {
void reset() { g_largest = 0; }
std::size_t largest() { return g_largest; }
FailAbove::FailAbove(std::size_t limit) { g_limit = limit; }
FailAbove::~FailAbove() { g_limit = SIZE_MAX; }
}  // namespace alloc_probe

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
