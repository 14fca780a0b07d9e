/*
 * Hands out memory from blocks of 4096 bytes, or larger ones for larger requests, and takes it
 * back a whole pool at a time. The inline allocate() serves what fits the current block;
 * allocateSlow() fetches another block from the spare chain, which the pools share, or from
 * malloc, and release() feeds that chain. No destructors run here, so objects that need one must
 * be destroyed before their pool is released.
 */
#include "arena.h"

#include <cstdlib>
#include <new>

namespace fendrel {

YYMemMgr::~YYMemMgr() {
    // release() may move blocks to the spare chain, so the chain is freed only after the pools are
    // emptied.
    for (int i = 0; i < kPoolCount; ++i) release(i);
    for (Block* b = m_spare; b;) {
        Block* next = b->next;
        std::free(b);
        b = next;
    }
}

void* YYMemMgr::allocateSlow(std::size_t n, int pool) {
    if (pool < 0 || pool >= kPoolCount) return nullptr;
    // Rounded so that every record starts aligned for any type, pointers included.
    constexpr std::size_t align = alignof(std::max_align_t);
    // Keeps the rounding below from wrapping. With an alignment of 16, 20 bytes become 32; 0 bytes
    // become 16, so that result[0] exists.
    if (n > static_cast<std::size_t>(-1) / 2) return nullptr;
    std::size_t size = (n + align - 1) / align * align;
    if (size == 0) size = align;
    Pool& p = m_pools[pool];
    if (!p.current || p.current->left < size) {
        Block* next = p.current ? p.current->next : nullptr;
        if (!next || next->size < size) {
            std::size_t bytes = size > kBlockSize ? size : kBlockSize;
            void* memory;
            if (bytes == kBlockSize && m_spare) {
                memory = m_spare;
                m_spare = m_spare->next;
                m_spareBytes -= kBlockSize;
            } else {
                memory = std::malloc(offsetof(Block, data) + bytes);
            }
            if (!memory) return nullptr;
            Block* block = static_cast<Block*>(memory);
            block->next = next;
            block->size = bytes;
            block->left = bytes;
            if (!p.first) {
                p.first = block;
            } else {
                p.current->next = block;
            }
            next = block;
        }
        p.current = next;
    }
    unsigned char* result = p.current->data + (p.current->size - p.current->left);
    p.current->left -= size;
    result[0] = 0;
    return result;
}

void YYMemMgr::release(int pool) {
    if (pool < 0 || pool >= kPoolCount) return;
    Pool& p = m_pools[pool];
    for (Block* b = p.first; b;) {
        Block* next = b->next;
        // allocateSlow() reuses spare blocks without looking at their size, so a larger block,
        // made for 5000 bytes say, goes back to the heap.
        if (b->size == kBlockSize && m_spareBytes + kBlockSize <= kSpareBytes) {
            b->next = m_spare;
            m_spare = b;
            m_spareBytes += kBlockSize;
        } else {
            std::free(b);
        }
        b = next;
    }
    p.first = p.current = nullptr;
}

std::size_t YYMemMgr::blockBytes(int pool) const {
    std::size_t total = 0;
    for (Block* b = m_pools[pool].first; b; b = b->next) total += b->size;
    return total;
}

std::size_t YYMemMgr::blockCount(int pool) const {
    std::size_t count = 0;
    for (Block* b = m_pools[pool].first; b; b = b->next) ++count;
    return count;
}

}  // namespace fendrel
