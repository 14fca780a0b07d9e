#pragma once
// Block allocation for the regular-expression engine: many small records are carved from large
// blocks and freed together; single records go back to a pool's free list instead.
// One thread at a time.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace tallvane {

template <std::size_t BlockSize, std::size_t MaxTotal = std::size_t(1) << 31>
class BlockAllocator {
public:
    BlockAllocator() = default;
    BlockAllocator(const BlockAllocator&) = delete;
    BlockAllocator& operator=(const BlockAllocator&) = delete;
    ~BlockAllocator() { release(); }

    // Memory for `size` bytes (0 counts as one unit), rounded up to the alignment of any
    // object so that records holding pointers stay aligned; null when the total would reach
    // MaxTotal or the system has no memory. A request larger than the rest of the current
    // block opens a block of max(request, BlockSize) bytes.
    void* allocate(std::size_t size) {
        constexpr std::size_t unit = alignof(std::max_align_t);
        if (size == 0) size = unit;
        if (size > MaxTotal) return nullptr;
        size = (size + unit - 1) / unit * unit;
        if (size > left_) {
            const std::size_t blockSize = size > BlockSize ? size : BlockSize;
            if (total_ + blockSize >= MaxTotal) return nullptr;
            void* block = std::malloc(blockSize);
            if (!block) return nullptr;
            blocks_.push_back(block);
            total_ += blockSize;
            next_ = static_cast<char*>(block);
            left_ = blockSize;
        }
        void* result = next_;
        next_ += size;
        left_ -= size;
        return result;
    }

    // Frees every block.
    void release() {
        for (void* b : blocks_) std::free(b);
        blocks_.clear();
        total_ = 0;
        next_ = nullptr;
        left_ = 0;
    }

    std::size_t blockCount() const { return blocks_.size(); }
    std::size_t totalSize() const { return total_; }

private:
    std::vector<void*> blocks_;
    std::size_t total_ = 0;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

// Objects of one type carved from an allocator and recycled through a free list. The pool
// destroys every object it made when it is destroyed.
template <class T, class Allocator>
class RecycledInstancePool {
public:
    RecycledInstancePool() = default;
    RecycledInstancePool(const RecycledInstancePool&) = delete;
    RecycledInstancePool& operator=(const RecycledInstancePool&) = delete;
    ~RecycledInstancePool() {
        for (T* object : made_) object->~T();
    }

    // A recycled object reset to its initial state, or a new one; null without memory.
    T* getInstance() {
        if (!free_.empty()) {
            T* object = free_.back();
            free_.pop_back();
            *object = T();
            return object;
        }
        return make(T());
    }
    // A copy of `other`.
    T* cloneInstance(const T& other) {
        if (!free_.empty()) {
            T* object = free_.back();
            free_.pop_back();
            *object = other;
            return object;
        }
        return make(other);
    }
    // Puts an object back on the free list.
    void recycle(T* object) { free_.push_back(object); }

private:
    T* make(const T& value) {
        void* memory = allocator_.allocate(sizeof(T));
        if (!memory) return nullptr;
        T* object = new (memory) T(value);
        made_.push_back(object);
        return object;
    }

    Allocator allocator_;
    std::vector<T*> free_;
    std::vector<T*> made_;
};

}  // namespace tallvane
