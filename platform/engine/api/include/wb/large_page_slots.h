#pragma once
// Slots of memory cut from 2 MiB blocks the system is asked to back with large pages, for what
// a large document makes and keeps by the tens of thousands (its records' texts and analysis
// data, its pairs): taken fresh 4 KiB at a time, every page of it costs a fault (most on a
// virtual machine), where a large page costs one for 2 MiB. A freed slot is kept for the next
// of its size; the blocks stay for the life of the process.
//
// Thread safety: any thread; a slot may be given back on another thread than took it.

#include <cstddef>
#include <new>

namespace wb {

// Sizes up to this come from the blocks (in multiples of 16 bytes); larger ones from malloc.
inline constexpr std::size_t kLargestLargePageSlot = 4096;

// At least `size` bytes, 16-byte aligned; null without memory.
void* takeLargePageSlot(std::size_t size);
// REQUIRES: `slot` came from takeLargePageSlot(size) with the same size (null is ignored).
void giveLargePageSlot(void* slot, std::size_t size) noexcept;

// An allocator over those slots, for std::allocate_shared and the standard containers.
template <typename T>
struct LargePageAllocator {
    static_assert(alignof(T) <= 16, "slots are 16-byte aligned");
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > kLargestLargePageSlot) throw std::bad_alloc();
        void* p = takeLargePageSlot(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept { giveLargePageSlot(p, n * sizeof(T)); }
    template <typename U>
    friend bool operator==(const LargePageAllocator&, const LargePageAllocator<U>&) {
        return true;
    }
};

}  // namespace wb
