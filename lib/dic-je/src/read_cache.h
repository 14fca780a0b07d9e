#pragma once
// Reads of an open dictionary file through chunks kept in memory. A look-up reads a few bytes
// at scattered places (index cells of the overflow areas, record frames); one system call for
// each costs far more than the look-up itself, so whole chunks are read once and kept while
// the file stays open. Every write through the owning handle drops the chunks it touches
// (appends included), so the handle reads what it wrote; like the index's in-memory table,
// what another process writes meanwhile is seen after the next open. Guarded by the library's
// tool lock, like the handle.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>

struct JdReadCache {
    // Bytes at offset into to, up to n: fewer only at the end of the file (or on an error).
    size_t read(FILE* fp, int64_t offset, void* to, size_t n);
    // Forgets what a write of n bytes at offset changes.
    void invalidate(int64_t offset, int64_t n);

    static constexpr int64_t kChunk = 8192;
    static constexpr size_t kMaxChunks = 8192;  // 64 MiB: past it every chunk is dropped

private:
    struct Chunk {
        std::unique_ptr<unsigned char[]> bytes;
        size_t len = 0;  // bytes the file held there when read; < kChunk at its end
    };
    const Chunk* chunkAt(FILE* fp, int64_t index);

    std::unordered_map<int64_t, Chunk> chunks_;
};

namespace wb::dicje::detail {

// The cache of a handle, made on first use; null when memory runs out (reads then go to the
// file directly).
JdReadCache* readCacheOf(JdReadCache*& slot);
// Reads through the cache when there is one, else straight from the file with pread.
size_t cachedRead(JdReadCache*& slot, FILE* fp, int64_t offset, void* to, size_t n);
// Drops what a write changes; no-op without a cache.
void dropCached(JdReadCache* cache, int64_t offset, int64_t n);
// Releases the cache and clears the slot.
void freeReadCache(JdReadCache*& slot);

}  // namespace wb::dicje::detail
