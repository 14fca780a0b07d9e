// The hashed index file, the error reporter and the general dictionary.

#include "wb/dicje/idx.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "le_bytes.h"
#include "read_cache.h"
#include "wb/dicje/code.h"

namespace {

using wb::dicje::getLE32;
using wb::dicje::putLE32;

// Keeps an open-addressing hash index in a file, optionally mirrored in memory, that maps keys to
// positive numbers without storing the keys. The hash gives a first slot and a 7-bit tag; step
// walks the chain from there and idx_search filters by tag, so its results are candidates, not
// proven matches. idx_set writes to the cell visited last, which is how idx_store and idx_delete
// work. An error reporter and a two-level dictionary lookup follow, each with its own mutex.
constexpr int kProbesPerArea = 100;
constexpr long kDefaultBuckets = 75011;
constexpr int64_t kTablePos = 1024;
constexpr int64_t kMaxBuckets = int64_t(1) << 30;  // a header asking more is not an index
// Byte offsets in the header. The count and bucket fields are unaligned and are accessed through
// getLE32 and putLE32.
constexpr int kOffMagic = 0, kOffTable = 8, kOffCount = 85, kOffBuckets = 89;

// Entry i is the XOR of 0x48000000 >> b over the set bits b of i. For i = 5, bits 0 and 2 give
// 0x48000000 ^ 0x12000000 = 0x5A000000.
const std::array<uint32_t, 128>& crcTable() {
    static const std::array<uint32_t, 128> t = [] {
        std::array<uint32_t, 128> t{};
        for (int i = 0; i < 128; ++i)
            for (int b = 0; b < 7; ++b)
                if (i & (1 << b)) t[size_t(i)] ^= 0x48000000u >> b;
        return t;
    }();
    return t;
}

// A cell from memory or the file; a cell beyond the end of the file is empty. Cells of the
// overflow areas are read through the handle's chunk cache (every write of this library is
// flushed at once and drops what it changes there), so probing costs no system call once the
// chunk is in memory.
bool readCell(IdxHandle* h, int64_t cell, uint32_t& out) {
    // Memory holds cells of the first area only, and perhaps not all of them; the rest come from
    // the file.
    if (h->mem && cell < h->memCells) {
        out = h->mem[cell];
        return true;
    }
    const int64_t pos = h->tablePos + 4 * cell;
    unsigned char b[4];
    const size_t got = wb::dicje::detail::cachedRead(h->readCache, h->fp, pos, b, 4);
    // The cached read may have moved the file position, so the remembered one is no longer valid.
    h->lastPos = -1;
    out = got == 4 ? getLE32(b) : 0;
    return true;
}

// Copies the current count into the header image, then writes and flushes the whole image. The
// cached copy of that range is dropped first so that later reads cannot see the old header.
bool writeHeader(IdxHandle* h) {
    putLE32(h->header + kOffCount, uint32_t(h->count));
    h->lastPos = -1;
    wb::dicje::detail::dropCached(h->readCache, 0, int64_t(sizeof h->header));
    if (fseeko(h->fp, 0, SEEK_SET) != 0) return false;
    if (std::fwrite(h->header, 1, sizeof h->header, h->fp) != sizeof h->header) return false;
    return std::fflush(h->fp) == 0;
}

// Encodes a value for a cell with the current search's tag.
uint32_t cellOf(const IdxHandle* h, uint32_t value) {
    // Raw content 0 is an empty cell and 1 a deleted one, so other values are stored plus one.
    if (value == 0) return 1;  // deleted
    // Values below 2^24 leave the top byte free for a flag bit and the tag: value 5 with tag 3
    // becomes 0x83000005 and is stored as 0x83000006.
    if ((value & 0xFF000000u) == 0) {
        const uint32_t tagged = value | 0x80000000u | h->search.tag;
        // Adding one to 0xFFFFFFFF would wrap to 0 and read as empty, so this one combination is
        // stored without a tag.
        if (tagged != 0xFFFFFFFFu) return tagged + 1;
    }
    return value + 1;
}

// 100 probes per area; a table of fewer buckets is probed once around, so that a chain never
// visits (and returns) the same cell twice.
int probesPerArea(const IdxHandle* h) { return int(std::min<int64_t>(kProbesPerArea, h->buckets)); }

// Remainder and quotient of one division give slot and tag: hash 1234567 with 1009 buckets starts
// at slot 560, and the quotient 1223 leaves the tag 71 in its low seven bits.
void startSearch(IdxHandle* h, const char* key, int length) {
    const uint32_t hash = idx_hash(key, length);
    h->search = IdxSearch{};
    h->search.hash = hash;
    h->search.slot = int64_t(hash % uint64_t(h->buckets));
    h->search.tag = uint32_t((uint64_t(hash) / uint64_t(h->buckets)) & 0x7F) << 24;
    h->search.probes = probesPerArea(h);
    h->search.started = 1;
    h->endOfSearch = 0;
    // No cell has been visited yet, so idx_set refuses to write until a step has been made.
    h->lastCell = -1;
}

// Walks one cell of the chain. Returns 1 with the cell's raw content, 0 at the chain's end,
// -1 on a read failure.
int step(IdxHandle* h, uint32_t& raw) {
    IdxSearch& s = h->search;
    // A failed search stays failed until startSearch resets it.
    if (!s.started || s.failed) return -1;
    if (h->endOfSearch) return 0;
    // Areas are blocks of as many cells as there are buckets, one after another: with 1009
    // buckets, slot 560 of area 2 is cell 2578.
    const int64_t cell = s.slot + h->buckets * int64_t(s.area);
    if (!readCell(h, cell, raw)) {
        s.failed = 1;
        return -1;
    }
    // Recorded before the test for an empty cell, so that idx_store can fill the cell that ended
    // the chain.
    h->lastCell = cell;
    s.slot = (s.slot + 1) % h->buckets;
    // The slot is not reset for the next area: after 100 probes from slot 560, area 1 goes on at
    // slot 660.
    if (--s.probes == 0) {
        ++s.area;
        s.probes = probesPerArea(h);
    }
    // An empty cell ends the chain, which is why deletion writes 1 and not 0; entries further
    // along would otherwise be lost.
    if (raw == 0) {
        h->endOfSearch = 1;
        return 0;
    }
    return 1;
}

// A candidate of the key from a non-empty, non-deleted cell, or -1 when the tag differs.
long candidate(const IdxHandle* h, uint32_t raw) {
    const uint32_t v = raw - 1;
    // A set top bit means a tag is present and must match. Untagged values fit every key that
    // reaches the cell.
    if (v & 0x80000000u) {
        if ((v & 0x7F000000u) != h->search.tag) return -1;
        return long(v & 0x00FFFFFFu);
    }
    return long(v);
}

// The length must stay below the capacity to leave room for the NUL.
bool fits(const char* s, size_t cap) { return s && std::strlen(s) < cap; }

std::mutex gErrorMutex;
ErrorFunc gErrorFunc = nullptr;  // protected by gErrorMutex

// The general dictionary (process-wide, protected by gGenMutex).
struct GenIndexEntry {
    // Number of the 1024-byte block in the dictionary file.
    uint16_t block;
    // How many 8-byte records the block begins with.
    uint16_t count;
    // Up to 12 characters of a key and a NUL, since the file's field can be completely full.
    char key[13];
};
std::mutex gGenMutex;
std::vector<GenIndexEntry> gGenIndex;
FILE* gGenDic = nullptr;

}  // namespace

extern "C" {

// Only the low seven bits of a byte count, so bytes that differ in the top bit alone hash alike. A
// null key gives 0.
uint32_t idx_hash(const char* key, int length) {
    const auto& t = crcTable();
    uint32_t hash = 0;
    for (int i = 0; key && i < length; ++i) {
        const unsigned char c = (unsigned char)key[i];
        hash = (hash >> 7) ^ t[(c & 0x7F) ^ (hash & 0x7F)];
    }
    return hash;
}

// Returns a prime near one and a half times the hint. A hint of 1000 starts at 1501; 1501 to 1509
// have small factors, so the result is 1511.
long idx_bucket_count(long hint) {
    if (hint <= 0) return kDefaultBuckets;
    static constexpr long kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    // The added 1 makes an even product odd, which the loop needs because it advances by two.
    long c = (hint / 2) * 3 + (((hint >> 1) & 1) == 0 ? 1 : 0);
    if (c > kMaxBuckets) c = kMaxBuckets - 1;
    for (;; c += 2) {
        bool ok = true;
        for (long p : kPrimes)
            if (c % p == 0) ok = false;
        if (!ok) continue;
        // Halving stops at or below the square root, so testing odd divisors below 2 * s covers
        // the root. For 1511, s ends at 23 and the divisors run from 37 to 45.
        long s = c;
        while (s > c / s) s /= 2;
        for (long d = 37; ok && d < 2 * s; d += 2)
            if (c % d == 0) ok = false;
        if (ok) return c;
    }
}

// Returns 0, or -1 with no file open. The handle is zeroed first, so one that is still open must
// be closed before it is reused.
int idx_open(IdxHandle* h, const char* base, const char* mode, long sizeHint, int inMemory,
             int writeThrough) {
    if (!h) return -1;
    std::memset(h, 0, sizeof *h);
    h->lastPos = -1;
    h->lastCell = -1;
    if (!base || !fits(base, sizeof h->name)) return -1;
    try {
        std::strcpy(h->name, base);
        const std::string path = std::string(base) + ".idx";
        h->buckets = idx_bucket_count(sizeHint);
        std::memcpy(h->header + kOffMagic, "TRIDX", 6);
        putLE32(h->header + kOffTable, uint32_t(kTablePos));
        putLE32(h->header + kOffBuckets, uint32_t(h->buckets));
        h->tablePos = kTablePos;
        if (!mode || !*mode) mode = "r";
        bool created = false;
        // The letters are tried in order until one opens the file: "uw" updates an existing index
        // and creates one only if that fails.
        for (const char* m = mode; *m && !h->fp; ++m) {
            if (*m == 'u') {
                h->fp = std::fopen(path.c_str(), "r+b");
            } else if (*m == 'w') {
                h->fp = std::fopen(path.c_str(), "w+b");
                created = h->fp != nullptr;
            } else if (*m == 'r') {
                h->fp = std::fopen(path.c_str(), "rb");
                h->readOnly = h->fp != nullptr;
            }
        }
        if (!h->fp) return -1;
        auto fail = [h] {
            std::fclose(h->fp);
            h->fp = nullptr;
            delete[] h->mem;
            h->mem = nullptr;
            return -1;
        };
        int64_t fileSize = 0;
        if (created) {
            if (!writeHeader(h)) return fail();
            // Only the header exists so far; cells past the end of the file read as empty, so the
            // table need not be written.
            fileSize = kTablePos;
        } else {
            unsigned char head[1024] = {};
            const size_t n = std::fread(head, 1, sizeof head, h->fp);
            if (n < 84 || std::memcmp(head, "TRIDX", 6) != 0) return fail();
            const int64_t table = getLE32(head + kOffTable);
            const int64_t buckets = getLE32(head + kOffBuckets);
            // Checked before use: the bucket count is the divisor in startSearch and sizes the
            // memory table.
            if (table < kTablePos || table > 0x7FFFFFFF || buckets < 1 || buckets > kMaxBuckets)
                return fail();
            // The header is kept whole so that writeHeader preserves the bytes not interpreted
            // here.
            std::memcpy(h->header, head, sizeof head);
            h->tablePos = table;
            h->count = getLE32(head + kOffCount);
            h->buckets = buckets;
            if (fseeko(h->fp, 0, SEEK_END) != 0) return fail();
            fileSize = ftello(h->fp);
            h->lastPos = -1;
        }
        h->inMemory = inMemory != 0;
        h->writeThrough = writeThrough != 0;
        if (h->inMemory) {
            // A created table is held whole; an existing one as far as the file holds it (the
            // cells past its end are empty and are written to the file when set).
            const int64_t present = std::max<int64_t>(0, (fileSize - h->tablePos) / 4);
            h->memCells = created ? h->buckets : std::min(h->buckets, present);
            // The parentheses zero the cells, which makes them empty. At least one is allocated,
            // as an array exists even for a table without cells in the file.
            h->mem = new (std::nothrow) uint32_t[size_t(std::max<int64_t>(h->memCells, 1))]();
            if (!h->mem) return fail();
            if (!created && h->memCells > 0) {
                std::vector<unsigned char> bytes(size_t(h->memCells) * 4);
                if (fseeko(h->fp, off_t(h->tablePos), SEEK_SET) != 0 ||
                    std::fread(bytes.data(), 1, bytes.size(), h->fp) != bytes.size())
                    return fail();
                for (int64_t i = 0; i < h->memCells; ++i) h->mem[i] = getLE32(&bytes[size_t(i) * 4]);
                h->lastPos = -1;
            }
        }
        return 0;
    } catch (const std::bad_alloc&) {
        if (h->fp) std::fclose(h->fp);
        h->fp = nullptr;
        return -1;
    }
}

// Releases the handle even when writing fails; -1 then tells that the file may not hold the latest
// changes.
int idx_close(IdxHandle* h) {
    if (!h || !h->fp) return -1;
    int rc = 0;
    // Only changes held back in memory are written here; idx_set has flushed the others already.
    if (!h->readOnly && h->memChanged && h->mem && h->memCells > 0) {
        // The table first, then the header with the count that describes it.
        std::vector<unsigned char> bytes(size_t(h->memCells) * 4);
        for (int64_t i = 0; i < h->memCells; ++i) putLE32(&bytes[size_t(i) * 4], h->mem[i]);
        if (fseeko(h->fp, off_t(h->tablePos), SEEK_SET) != 0 ||
            std::fwrite(bytes.data(), 1, bytes.size(), h->fp) != bytes.size() || std::fflush(h->fp) != 0)
            rc = -1;
        if (rc == 0 && !writeHeader(h)) rc = -1;
    }
    if (std::fclose(h->fp) != 0) rc = -1;
    h->fp = nullptr;
    wb::dicje::detail::freeReadCache(h->readCache);
    delete[] h->mem;
    h->mem = nullptr;
    return rc;
}

// Only positions the search; no cell is read until idx_search. The key is measured by length and
// needs no NUL.
int idx_search_start(IdxHandle* h, const char* key, int length) {
    if (!h || !h->fp || length < 0) return -1;
    startSearch(h, key, length);
    return 0;
}

// Each call continues after the previous result. It returns a candidate, 0 at the end of the chain
// or -1 on failure, which works because 0 is not a storable value.
long idx_search(IdxHandle* h) {
    if (!h || !h->fp) return -1;
    for (;;) {
        uint32_t raw = 0;
        const int r = step(h, raw);
        if (r <= 0) return r;
        if (raw == 1) continue;  // deleted
        const long v = candidate(h, raw);
        if (v >= 0) return v;
    }
}

// Writes to the cell of the latest step, using the current search's tag, so the search for the
// same key must come right before it. Value 0 deletes.
int idx_set(IdxHandle* h, long value) {
    if (!h || !h->fp || h->readOnly || h->lastCell < 0 || value < 0 || value > 0x7FFFFFFF) return -1;
    const uint32_t cell = cellOf(h, uint32_t(value));
    // The count changes without a look at the old content, so a nonzero value belongs in an empty
    // or deleted cell and 0 in a live one.
    const int64_t delta = value == 0 ? -1 : 1;
    // Without write-through a memory cell is changed only there and saved by idx_close. Cells
    // outside memory go to the file at once.
    if (h->mem && h->lastCell < h->memCells && !h->writeThrough) {
        h->mem[h->lastCell] = cell;
        h->memChanged = 1;
        h->count += delta;
        return 0;
    }
    unsigned char b[4];
    putLE32(b, cell);
    const int64_t pos = h->tablePos + 4 * h->lastCell;
    // Dropped before the write so that a later probe cannot get the old cell from the cache.
    wb::dicje::detail::dropCached(h->readCache, pos, 4);
    if (fseeko(h->fp, off_t(pos), SEEK_SET) != 0 || std::fwrite(b, 1, 4, h->fp) != 4 ||
        std::fflush(h->fp) != 0) {
        h->lastPos = -1;
        h->search.failed = 1;
        return -1;
    }
    h->lastPos = pos + 4;
    // Memory follows only after the file write succeeded, so a failed write leaves it unchanged.
    if (h->mem && h->lastCell < h->memCells) h->mem[h->lastCell] = cell;
    h->count += delta;
    if (!writeHeader(h)) {
        h->search.failed = 1;
        return -1;
    }
    return 0;
}

// Takes the first empty or deleted cell of the chain and does not look for duplicates: storing the
// same pair twice occupies two cells.
int idx_store(IdxHandle* h, const char* key, long value) {
    if (!h || !h->fp || !key || h->readOnly) return -1;
    const size_t len = std::strlen(key);
    if (len > 254 || value <= 0 || value > 0x7FFFFFFF) return -1;
    startSearch(h, key, int(len));
    for (;;) {
        uint32_t raw = 0;
        const int r = step(h, raw);
        if (r < 0) return -1;
        if (r == 0 || raw == 1) return idx_set(h, value);  // the chain's end or a deleted cell
    }
}

// Walks the candidates until the value matches; that cell is then the last one visited, so
// idx_set(h, 0) marks it. A pair that is not found gives -1, the same as a failure.
int idx_delete(IdxHandle* h, const char* key, long value) {
    if (!h || !h->fp || !key || h->readOnly || value <= 0) return -1;
    startSearch(h, key, int(std::strlen(key)));
    for (;;) {
        const long v = idx_search(h);
        if (v <= 0) return -1;
        if (v == value) return idx_set(h, 0);
    }
}

// A null function brings back the output to stderr.
void set_error_func(ErrorFunc func) {
    std::lock_guard lock(gErrorMutex);
    gErrorFunc = func;
}

void error(const char* format, ...) {
    ErrorFunc f;
    {
        // The pointer is copied and the lock released before the call, so a handler may itself
        // call set_error_func.
        std::lock_guard lock(gErrorMutex);
        f = gErrorFunc;
    }
    // The handler gets no arguments, so the message is lost when one is set.
    if (f) {
        f();
        return;
    }
    va_list ap;
    va_start(ap, format);
    std::vfprintf(stderr, format, ap);
    va_end(ap);
    std::fputc('\n', stderr);
}

// Replaces any dictionary already open; a null base just closes it. The returned file stays in use
// by gen_read and is closed by gen_close, so callers must not close it.
FILE* gen_open(const char* base) {
    try {
        std::lock_guard lock(gGenMutex);
        if (gGenDic) {
            std::fclose(gGenDic);
            gGenDic = nullptr;
        }
        gGenIndex.clear();
        if (!base) return nullptr;
        const std::string idxPath = std::string(base) + ".idx";
        FILE* fi = std::fopen(idxPath.c_str(), "rb");
        if (!fi) {
            error("%s", idxPath.c_str());
            return nullptr;
        }
        // Reads at most 1024 entries of 16 bytes; a longer index is cut off there.
        std::vector<unsigned char> raw(1024 * 16);
        const size_t n = std::fread(raw.data(), 1, raw.size(), fi);
        std::fclose(fi);
        if (n < 16) {
            error("cannot read gendic.idx");
            return nullptr;
        }
        // An entry is block, count and 12 key bytes. An incomplete one at the end is ignored.
        for (size_t i = 0; i + 16 <= n; i += 16) {
            GenIndexEntry e{};
            std::memcpy(&e.block, &raw[i], 2);
            std::memcpy(&e.count, &raw[i + 2], 2);
            std::memcpy(e.key, &raw[i + 4], 12);
            e.key[12] = '\0';
            gGenIndex.push_back(e);
        }
        const std::string dicPath = std::string(base) + ".dic";
        gGenDic = std::fopen(dicPath.c_str(), "rb");
        if (!gGenDic) {
            // Emptied again so that no index remains without its dictionary file.
            gGenIndex.clear();
            error("%s", dicPath.c_str());
            return nullptr;
        }
        return gGenDic;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void gen_close(void) {
    std::lock_guard lock(gGenMutex);
    if (gGenDic) std::fclose(gGenDic);
    gGenDic = nullptr;
    gGenIndex.clear();
}

// Returns 1 with the five values, or 0 with all of them zero, since they are cleared before
// anything can fail.
int gen_read(const char* word, int code, int16_t values[5]) {
    if (values) std::fill(values, values + 5, int16_t(0));
    if (!word || !values) return 0;
    std::lock_guard lock(gGenMutex);
    const int n = int(gGenIndex.size());
    if (!gGenDic || n < 2) return 0;
    // Finds the last entry whose key is not above the word, comparing 12 characters. A word before
    // every key ends at entry 0, whose block then simply lacks it.
    int low = 0, high = n;
    for (int mid = (low + high) / 2; mid != low; mid = (low + high) / 2) {
        if (std::strncmp(gGenIndex[size_t(mid)].key, word, 12) <= 0)
            low = mid;
        else
            high = mid;
    }
    if (low >= n - 1) return 0;  // the last entry ends the table
    const GenIndexEntry& e = gGenIndex[size_t(low)];
    unsigned char block[1024];
    if (fseeko(gGenDic, off_t(e.block) * 1024, SEEK_SET) != 0 ||
        std::fread(block, 1, sizeof block, gGenDic) != sizeof block) {
        std::clearerr(gGenDic);
        error("cannot read dic file");
        return 0;
    }
    const size_t records = e.count;
    // The records must fit the block, so more than 128 of them cannot be right.
    if (records * 8 > sizeof block) return 0;  // not a block of this dictionary
    auto keyOf = [&](size_t r) -> const char* {
        uint16_t off;
        std::memcpy(&off, &block[r * 8], 2);
        // Offsets count from the end of the records: with 10 records, offset 20 is byte 100 of the
        // block.
        const size_t at = records * 8 + off;
        if (at >= sizeof block) return nullptr;
        // Requires a NUL inside the block, so the strcmp below cannot run past its end.
        if (!std::memchr(&block[at], '\0', sizeof block - at)) return nullptr;
        return reinterpret_cast<const char*>(&block[at]);
    };
    size_t lo = 0, hi = records;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const char* k = keyOf(mid);
        if (!k) return 0;
        int c = std::strcmp(k, word);
        // Records with the same word are ordered by a signed code byte, so it decides when the
        // words are equal.
        if (c == 0) c = int(int8_t(block[mid * 8 + 2])) - code;
        if (c == 0) {
            // The five bytes after the code are signed and are widened with their sign.
            for (int i = 0; i < 5; ++i) values[i] = int16_t(int8_t(block[mid * 8 + 3 + size_t(i)]));
            return 1;
        }
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return 0;
}

// Tells only whether the word exists under the code's alternative from cd_get_alt_code; the values
// are discarded.
int gen_check(const char* word, int code) {
    int16_t v[5];
    return gen_read(word, cd_get_alt_code(code), v);
}

}  // extern "C"
