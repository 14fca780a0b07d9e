/*
 * Serves file reads from 8 KB chunks held in a map by chunk number. A read is cut at chunk
 * borders, and each piece is copied from its chunk, which is loaded first if it is not held.
 * Writers must report the range they changed, because a held chunk is not compared with the file
 * again. When memory is short, reads go directly to the file.
 */
#include "read_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// pread leaves the stream's position alone, but it also bypasses the stream's buffer, so written
// data must be flushed before it can be seen here.
size_t preadAll(FILE* fp, int64_t offset, void* to, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fileno(fp), static_cast<char*>(to) + got, n - got, off_t(offset + int64_t(got)));
        if (r <= 0) break;
        got += size_t(r);
    }
    return got;
}

}  // namespace

const JdReadCache::Chunk* JdReadCache::chunkAt(FILE* fp, int64_t index) {
    auto it = chunks_.find(index);
    if (it != chunks_.end()) return &it->second;
    // This frees the chunks behind pointers returned earlier, so a caller must finish with one
    // chunk before asking for the next.
    if (chunks_.size() >= kMaxChunks) chunks_.clear();
    Chunk c;
    c.bytes.reset(new (std::nothrow) unsigned char[size_t(kChunk)]);
    if (!c.bytes) return nullptr;
    c.len = preadAll(fp, index * kChunk, c.bytes.get(), size_t(kChunk));
    return &chunks_.emplace(index, std::move(c)).first->second;
}

size_t JdReadCache::read(FILE* fp, int64_t offset, void* to, size_t n) {
    if (offset < 0) return 0;
    size_t got = 0;
    while (got < n) {
        const int64_t at = offset + int64_t(got);
        const int64_t index = at / kChunk;
        // Reading 10 bytes at 8190 takes 2 from the end of chunk 0, then 8 from the start of chunk
        // 1.
        const size_t within = size_t(at - index * kChunk);
        const size_t want = std::min(n - got, size_t(kChunk) - within);
        const Chunk* c = chunkAt(fp, index);
        if (!c) return got + preadAll(fp, at, static_cast<char*>(to) + got, n - got);
        if (c->len <= within) break;
        const size_t take = std::min(want, c->len - within);
        std::memcpy(static_cast<char*>(to) + got, c->bytes.get() + within, take);
        got += take;
        if (take < want) break;  // the end of the file
    }
    return got;
}

void JdReadCache::invalidate(int64_t offset, int64_t n) {
    if (n <= 0 || chunks_.empty()) return;
    const int64_t first = std::max<int64_t>(offset, 0) / kChunk, last = (offset + n - 1) / kChunk;
    // When the range spans at least as many chunks as are held, walking the map is shorter than
    // walking the range.
    if (last - first + 1 >= int64_t(chunks_.size())) {
        for (auto it = chunks_.begin(); it != chunks_.end();)
            it = (it->first >= first && it->first <= last) ? chunks_.erase(it) : std::next(it);
        return;
    }
    for (int64_t i = first; i <= last; ++i) chunks_.erase(i);
}

namespace wb::dicje::detail {

JdReadCache* readCacheOf(JdReadCache*& slot) {
    if (!slot) slot = new (std::nothrow) JdReadCache;
    return slot;
}

size_t cachedRead(JdReadCache*& slot, FILE* fp, int64_t offset, void* to, size_t n) {
    if (JdReadCache* c = readCacheOf(slot)) return c->read(fp, offset, to, n);
    return preadAll(fp, offset, to, n);
}

void dropCached(JdReadCache* cache, int64_t offset, int64_t n) {
    if (cache) cache->invalidate(offset, n);
}

void freeReadCache(JdReadCache*& slot) {
    delete slot;
    slot = nullptr;
}

}  // namespace wb::dicje::detail
