#pragma once
// The SGML parser's arena: eleven pools of large blocks, carved from the front and released
// only as a whole (and kept for reuse). Each parse owns one, so parses on different threads
// share nothing.
// Allocations are aligned for any type.

#include <cstddef>

namespace fendrel {

enum ArenaPool : int {
    kPoolDtd = 0,       // DTD grammar records and string copies
    kPoolTokens = 1,    // token positions of the instance grammar
    kPoolLiterals = 2,  // expanded literals
    kPoolNames = 3,     // interned names
    kPoolEntities = 4,
    kPoolElements = 5,
    kPoolTags = 6,  // tags and text positions of the content tree
    kPoolCount = 11,
};

class YYMemMgr {
public:
    static constexpr std::size_t kBlockSize = 4096;

    YYMemMgr() = default;
    YYMemMgr(const YYMemMgr&) = delete;
    YYMemMgr& operator=(const YYMemMgr&) = delete;
    ~YYMemMgr();

    // n bytes from the pool (its first byte set to 0), or null when no memory is left.
    void* allocate(std::size_t n, int pool) {
        // Most requests fit in the pool's current block.
        constexpr std::size_t align = alignof(std::max_align_t);
        if (pool >= 0 && pool < kPoolCount && n != 0 && n <= kBlockSize) {
            std::size_t size = (n + align - 1) / align * align;
            Block* block = m_pools[pool].current;
            if (block && block->left >= size) {
                unsigned char* result = block->data + (block->size - block->left);
                block->left -= size;
                result[0] = 0;
                return result;
            }
        }
        return allocateSlow(n, pool);
    }
    // Frees every block of the pool. Blocks of the usual size are kept for the next requests of
    // any pool, up to kSpareBytes, so that a parse that fills and releases pools page after page
    // does not go to the heap for each block.
    void release(int pool);
    static constexpr std::size_t kSpareBytes = 8u << 20;
    // Bytes of blocks the pool holds (for tests and limits).
    std::size_t blockBytes(int pool) const;
    std::size_t blockCount(int pool) const;

private:
    void* allocateSlow(std::size_t n, int pool);
    struct Block {
        Block* next;
        std::size_t size;
        std::size_t left;
        alignas(alignof(std::max_align_t)) unsigned char data[1];
    };
    struct Pool {
        Block* first = nullptr;
        Block* current = nullptr;
    };
    Pool m_pools[kPoolCount];
    Block* m_spare = nullptr;  // released blocks of kBlockSize bytes, for reuse
    std::size_t m_spareBytes = 0;
};

}  // namespace fendrel
