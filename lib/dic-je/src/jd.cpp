// The JE dictionary data file: header, record framing, value stream, code-table record,
// record buffer, look-ups, scans and the index rebuild.

#include "wb/dicje/jd.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "jd_internal.h"
#include "le_bytes.h"
#include "read_cache.h"
#include "srctool_internal.h"
#include "wb/dicje/code.h"

namespace {

using wb::dicje::getLE16;
using wb::dicje::getLE32;
using wb::dicje::putLE16;
using wb::dicje::putLE32;

// Byte offsets of the fields in the file header. The code-table position at 94 is the last one and
// takes four bytes, which is why opening a file refuses a data offset below 98.
constexpr int kOffMagic = 0, kOffHalving = 6, kOffDataOffset = 8, kOffDesc = 20, kOffProtect = 84,
              kOffCount = 85, kOffKind = 89, kOffReserved = 90, kOffCodePos = 94;
// Size of a record's fixed part. Bytes 0-1 hold the stored length, 2-3 the used length, 4 the
// start of the value stream (0 marks a deleted record), 8 the offset of the headword text, and
// 10-15 the offsets of variant texts, ended by the first zero.
constexpr int kFixed = 16;
// Bytes fetched first for a look-up; only a longer record costs a second read.
constexpr int kPeek = 128;
constexpr int kWriteFailed = -2004;
constexpr int kNoMemory = -1000;

// The session's record buffer: chunks used as one stack. A record never straddles chunks,
// so addresses stay valid while the stack grows; a record larger than a chunk gets a chunk
// of its own.
struct Buffer {
    static constexpr size_t kChunk = 256000;
    struct Chunk {
        std::unique_ptr<unsigned char[]> bytes;
        size_t size = 0;
        size_t top = 0;
    };
    std::vector<Chunk> chunks;
    // Index of the chunk in use. Chunks above it may hold an old top, which take() resets when it
    // moves into them.
    size_t current = 0;

    unsigned char* top() {
        ensure();
        return chunks[current].bytes.get() + chunks[current].top;
    }
    void ensure() {
        if (chunks.empty()) add(kChunk);
    }
    void add(size_t size) {
        Chunk c;
        c.bytes.reset(new unsigned char[size]);
        c.size = size;
        chunks.push_back(std::move(c));
    }
    // Moves on when the current chunk lacks room: with 255900 of 256000 bytes used, take(200)
    // leaves the last 100 unused and starts the next chunk at 0. Later chunks are dropped only if
    // the next one is too small; nothing in use lies there, because the buffer is a stack.
    unsigned char* take(size_t n) {
        ensure();
        while (chunks[current].size - chunks[current].top < n) {
            if (current + 1 < chunks.size() && chunks[current + 1].size >= n) {
                ++current;
                chunks[current].top = 0;
                continue;
            }
            if (current + 1 < chunks.size()) chunks.resize(current + 1);
            add(std::max(kChunk, n));
            ++current;
            chunks[current].top = 0;
        }
        unsigned char* p = chunks[current].bytes.get() + chunks[current].top;
        chunks[current].top += n;
        return p;
    }
    void release(const unsigned char* address) {
        for (size_t i = 0; i < chunks.size(); ++i) {
            unsigned char* b = chunks[i].bytes.get();
            // The end address is included because top() of a full chunk returns one past its last
            // byte, and such a mark must still be found. An address in no chunk changes nothing.
            if (address >= b && address <= b + chunks[i].size) {
                chunks[i].top = size_t(address - b);
                current = i;
                return;
            }
        }
    }
    // Keeps the chunks allocated for reuse, but all addresses handed out before are now open to
    // being overwritten.
    void clear() {
        for (auto& c : chunks) c.top = 0;
        current = 0;
    }
};

struct Session {
    Buffer buffer;
    std::deque<JdRecord> descriptors;  // stable addresses
    JdRecord* pool = nullptr;
    // Raised by jd_clear. A record carrying an older number is treated as dead by live() and
    // ignored by jdr_free.
    uint32_t generation = 1;
    bool ready = false;
};

Session& session() {
    static Session s;
    return s;
}

// Takes the head of the free list, adding one descriptor to the deque when the list is empty. The
// caller must set bytes before the record counts as live.
JdRecord* takeDescriptor() {
    Session& s = session();
    if (!s.pool) {
        s.descriptors.emplace_back();
        JdRecord* r = &s.descriptors.back();
        r->link = nullptr;
        s.pool = r;
    }
    JdRecord* r = s.pool;
    // The link has to be saved before the descriptor is reset below, or the rest of the free list
    // would be lost.
    s.pool = r->link;
    *r = JdRecord{};
    r->generation = s.generation;
    return r;
}

// Two ways to die are covered: jd_clear changes the session's generation, and jdr_free sets bytes
// to null.
bool live(const JdRecord* r) { return r && r->generation == session().generation && r->bytes; }

// --- value stream -------------------------------------------------------------------------

unsigned char* encode(uint32_t v, unsigned char type, unsigned char* out) {
    // Six bits go out at a time, lowest first, with the two top bits clear; only the last byte
    // carries the type. 300 as a block length becomes 0x2C (300 & 63 = 44) and then 0x84 (0x80 |
    // 4). A 32-bit number takes at most six bytes.
    while (v >= 64) {
        *out++ = (unsigned char)(v & 63);
        v >>= 6;
    }
    *out++ = (unsigned char)(type | v);
    return out;
}

// One value: its type bits (0x40, 0x80, 0xC0) and number; 0 at the end. A value cut by the
// end of the record gives the bits gathered so far as a code.
int decodeValue(const unsigned char*& p, const unsigned char* end, uint32_t& value) {
    if (p >= end) return 0;
    value = 0;
    int shift = 0;
    while (p < end) {
        const unsigned char b = *p++;
        // Shifting a 32-bit number by 32 or more is undefined, so bits from a seventh byte on are
        // read past but not kept.
        if (shift < 32) value |= uint32_t(b & 63) << shift;
        shift += 6;
        // A set type bit ends the number. For 0x2C 0x84 the sum is 44 + (4 << 6) = 300 with type
        // 0x80.
        if (b & 0xC0) return b & 0xC0;
    }
    return 0x40;
}

}  // namespace

namespace wb::dicje::detail {

// The next value with a block copied whole into text (when given).
int nextValue(JdRecord* r, int* value, std::string* text) {
    // Works on a copy of the cursor and stores it back only once the value is accepted. After an
    // error the record therefore stays where it was, and the next call fails the same way instead
    // of reading block bytes as values.
    if (!live(r)) return -1;
    const unsigned char* p = r->cursor;
    uint32_t v = 0;
    const int type = decodeValue(p, r->end, v);
    if (type == 0) return JD_END;
    if (type == 0x80) {
        if (v > size_t(r->end - p)) return -1;  // a block past the record's end
        if (text) text->assign(reinterpret_cast<const char*>(p), v);
        p += v;
        r->cursor = const_cast<unsigned char*>(p);
        if (value) *value = int(v);
        return JD_BLOCK;
    }
    r->cursor = const_cast<unsigned char*>(p);
    if (type == 0x40) {
        // The stream holds the file's own local number; the caller gets the global code, or 0 when
        // the number has none.
        if (value) *value = jdr_cc(r, int(v));
        return JD_CODE;
    }
    // The mask keeps the result from turning negative as an int.
    if (value) *value = int(v & 0x7FFFFFFF);
    return JD_INT;
}

}  // namespace wb::dicje::detail

namespace {

using wb::dicje::detail::nextValue;

// The text buffer needs cap + 1 bytes for the closing zero. A longer block is cut and value
// reports the copied length, yet the cursor has passed the whole block: 300 bytes read with cap
// 255 give 255, and the other 45 are not returned by the next call.
int getValCapped(JdRecord* r, int* value, char* text, size_t cap) {
    std::string block;
    const int type = nextValue(r, value, &block);
    if (type == JD_BLOCK) {
        const size_t n = std::min(block.size(), cap);
        if (text) {
            std::memcpy(text, block.data(), n);
            text[n] = '\0';
        }
        if (value) *value = int(n);
    }
    return type;
}

// --- header -------------------------------------------------------------------------------

bool magicIs(const unsigned char* h, const char* magic) { return std::memcmp(h, magic, 6) == 0; }

// The seek is needed even when the position is already right, since C requires one between reading
// and writing the same stream. Nothing is flushed here; that is up to the caller.
bool writeAll(FILE* fp, int64_t pos, const void* bytes, size_t n) {
    return fseeko(fp, off_t(pos), SEEK_SET) == 0 && std::fwrite(bytes, 1, n, fp) == n;
}

// Copies the two fields that change after creation into the header image. The other bytes stay as
// they were read or created.
void headerFromFile(JdFile* f) {
    putLE32(f->header + kOffCount, uint32_t(f->count));
    putLE32(f->header + kOffCodePos, uint32_t(f->codePos));
}

bool flushHeader(JdFile* f) {
    headerFromFile(f);
    // The cached header bytes must go before the write, or later reads through the cache could
    // still give the old ones.
    wb::dicje::detail::dropCached(f->readCache, 0, JD_HEADER_SIZE);
    if (jdm_write_header(f->fp, f->header) != 0) return false;
    f->headerDirty = 0;
    return true;
}

// --- code table ---------------------------------------------------------------------------

int localOf(JdFile* f, int code) {
    // A code outside the table gives 0, the number that means none; local numbers start at 1. A
    // full table gives -1.
    if (code <= 0 || code >= cdtab_valnum) return 0;
    if (f->g2l[code]) return f->g2l[code];
    if (f->nLocal >= JD_MAX_LOCAL) return -1;
    // Numbers are handed out in order of first use. The name reaches the file later, through
    // writeCodeTable, so a record using a new number depends on that call.
    const int local = f->nLocal++;
    f->l2g[local] = uint16_t(code);
    f->g2l[code] = uint16_t(local);
    return local;
}

// Writes the names of the local numbers not yet in the code-table record; the record is
// appended at the end of the file when the file has none.
bool writeCodeTable(JdFile* f) {
    if (f->nWritten >= f->nLocal) return true;
    // The record is built again from local number 1, not just extended. A name's place in the list
    // is its number, so the order must match l2g exactly.
    std::vector<unsigned char> rec(JD_CODE_RECORD_SIZE, 0);
    // The stored length is always the full fixed size, with the used length at byte 2. That lets
    // the record be rewritten in place when codes are added, although other records follow it.
    putLE16(&rec[0], JD_CODE_RECORD_SIZE);
    rec[4] = kFixed;
    size_t used = kFixed;
    for (int local = 1; local < f->nLocal; ++local) {
        const CdValue& v = cdtab_valtab[f->l2g[local]];
        const char* name = *v.name ? v.name : v.jname;
        const size_t n = std::strlen(name);
        // A number is recovered by looking up its name when the file is read, so a code without a
        // name cannot be stored.
        if (n == 0) {
            error("No val name for %d: what to do.\n", int(v.code));
            return false;
        }
        unsigned char head[8];
        const size_t h = size_t(encode(uint32_t(n), 0x80, head) - head);
        if (used + h + n > JD_CODE_RECORD_SIZE) return false;  // the record's fixed size
        std::memcpy(&rec[used], head, h);
        std::memcpy(&rec[used + h], name, n);
        used += h + n;
    }
    putLE16(&rec[2], uint16_t(used));
    int64_t pos = f->codePos;
    if (pos == 0) {
        if (fseeko(f->fp, 0, SEEK_END) != 0) return false;
        pos = int64_t(ftello(f->fp)) - f->dataOffset;
        // The first four bytes of the record area belong to no record, so a smaller position means
        // the area was never set up.
        if (pos < 4) return false;
    }
    wb::dicje::detail::dropCached(f->readCache, f->dataOffset + pos, int64_t(rec.size()));
    if (!writeAll(f->fp, f->dataOffset + pos, rec.data(), rec.size()) || std::fflush(f->fp) != 0) return false;
    // The record has been flushed by now; only then does the header get to point at it. The header
    // itself is written by a later flushHeader.
    if (f->codePos != pos) {
        f->codePos = pos;
        f->headerDirty = 1;
    }
    f->nWritten = f->nLocal;
    return true;
}

// Fills l2g and g2l but does not clear them, so both must be all zero on entry. A file without a
// code-table record is valid and has no local numbers.
bool readCodeTable(JdFile* f) {
    f->nLocal = 1;
    f->nWritten = 1;
    if (f->codePos == 0) return true;
    std::vector<unsigned char> rec(JD_CODE_RECORD_SIZE);
    if (fseeko(f->fp, off_t(f->dataOffset + f->codePos), SEEK_SET) != 0) return false;
    const size_t n = std::fread(rec.data(), 1, rec.size(), f->fp);
    if (n < kFixed) return false;
    const size_t len = getLE16(&rec[2]);
    // A read shorter than the fixed record size is accepted as long as the used part arrived
    // whole.
    if (getLE16(&rec[0]) != JD_CODE_RECORD_SIZE || rec[4] != kFixed || len > n || len < kFixed) return false;
    const unsigned char* p = &rec[kFixed];
    const unsigned char* end = &rec[len];
    while (p < end) {
        uint32_t count = 0;
        if (decodeValue(p, end, count) != 0x80 || count > size_t(end - p)) return false;
        if (f->nLocal >= JD_MAX_LOCAL) return false;
        const std::string name(reinterpret_cast<const char*>(p), count);
        p += count;
        const int code = wb::dicje::codeByName(name.c_str(), true);
        const int local = f->nLocal++;
        // A name this program does not know still uses up its number, with code 0; skipping it
        // would shift the numbers of all names after it. If two names give the same code, the
        // first number stays the one used for writing.
        f->l2g[local] = uint16_t(code > 0 ? code : 0);
        if (code > 0 && !f->g2l[code]) f->g2l[code] = uint16_t(local);
    }
    f->nWritten = f->nLocal;
    return true;
}

// --- records ------------------------------------------------------------------------------

// The texts of a record's fixed part that the index holds: the headword and the leading
// non-empty variant slots. Empty when the fixed part is malformed.
std::vector<std::string> indexKeys(const unsigned char* rec, size_t len) {
    std::vector<std::string> keys;
    if (len < kFixed) return keys;
    // An offset below 16 would point into the fixed part, and a text needs its closing zero within
    // the given length. Without that check the assign below would read past the record.
    auto text = [&](unsigned off, std::string& out) {
        if (off < kFixed || off >= len) return false;
        const void* nul = std::memchr(rec + off, '\0', len - off);
        if (!nul) return false;
        out.assign(reinterpret_cast<const char*>(rec + off));
        return true;
    };
    std::string s;
    if (!text(rec[8], s)) return keys;
    keys.push_back(s);
    // The first zero slot ends the list, but a slot with a bad offset is only skipped. Each offset
    // is one byte, so a text starts within the first 256 bytes of its record.
    for (int i = 10; i < 16 && rec[i]; ++i)
        if (text(rec[i], s)) keys.push_back(s);
    return keys;
}

// Halving lets index values reach twice as far into the file: position 1044 is stored as 522 and
// doubled again in readByKey. It relies on even positions, which is why jd_write pads odd records.
long indexValue(const JdFile* f, int64_t pos) { return long(f->halving ? pos / 2 : pos); }

// The start of a record as read, with n bytes present. storedLen is the distance to the next
// record, and len the part of it in use.
struct Peek {
    unsigned char bytes[kPeek];
    size_t n = 0;
    uint16_t storedLen = 0, len = 0;
};

// Bytes of the data file at an offset, through the handle's chunk cache: look-ups need no
// seek, no refill of the stream's buffer and mostly no system call (every write of this library
// is flushed at once and drops the chunks it changes).
size_t readAt(JdFile* f, int64_t offset, void* to, size_t n) {
    return wb::dicje::detail::cachedRead(f->readCache, f->fp, offset, to, n);
}

// The first bytes of the record at pos; false when the file holds no record frame there.
bool peek(JdFile* f, int64_t pos, Peek& pk, size_t want = kPeek) {
    // Positions below 4 lie in the four bytes ahead of the first record. On success pk holds up to
    // want bytes, fewer near the end of the file.
    if (pos < 4) return false;
    pk.n = readAt(f, f->dataOffset + pos, pk.bytes, want);
    if (pk.n < 4) return false;
    pk.storedLen = getLE16(pk.bytes);
    pk.len = getLE16(pk.bytes + 2);
    return pk.storedLen >= 4 && pk.len <= pk.storedLen;
}

// Reads the whole record at pos into the buffer (null when the file is short).
JdRecord* load(JdFile* f, int64_t pos, const Peek& pk) {
    Session& s = session();
    const size_t len = std::max<size_t>(pk.len, std::min<size_t>(pk.n, pk.len));
    // At least one byte is taken, so an empty record still has an address of its own.
    unsigned char* at = s.buffer.take(std::max<size_t>(len, 1));
    const size_t have = std::min(pk.n, len);
    std::memcpy(at, pk.bytes, have);
    // Only the part not yet peeked is read: for 300 bytes, 128 are copied and 172 fetched. On a
    // short read the buffer space is returned, and no descriptor has been taken yet.
    if (len > have && readAt(f, f->dataOffset + pos + int64_t(have), at + have, len - have) != len - have) {
        s.buffer.release(at);
        return nullptr;
    }
    JdRecord* r = takeDescriptor();
    r->pos = pos;
    r->storedLen = pk.storedLen;
    r->len = uint16_t(len);
    r->bytes = at;
    r->end = at + len;
    const size_t hl = len >= kFixed ? at[4] : 0;
    // Byte 4 says where the values start. Limiting it to len makes a start beyond the record an
    // empty stream rather than a cursor past the end.
    r->cursor = at + std::min(hl, len);
    r->file = f;
    return r;
}

// Compares whole texts: the byte after the key must be zero, so "ab" does not match "abc". The
// caller must supply at least the 16 fixed bytes, because the slots are read without a check.
bool matchesKey(const unsigned char* b, size_t n, const char* key, int keyLength) {
    auto eq = [&](unsigned off) {
        if (off < kFixed || off + size_t(keyLength) >= n) return false;
        return std::memcmp(b + off, key, size_t(keyLength)) == 0 && b[off + size_t(keyLength)] == '\0';
    };
    if (eq(b[8])) return true;
    for (int i = 10; i < 16 && b[i]; ++i)
        if (eq(b[i])) return true;
    return false;
}

// Gives the next record that holds the key. State 0 starts a search and 1 continues it, but the
// place reached is kept in f->idx, so another search on the same handle displaces this one.
JdRecord* readByKey(JdFile* f, const char* key, int keyLength, int* state) {
    if (!f || !f->fp || !key || keyLength < 0 || !state) return nullptr;
    if (*state == 0) {
        if (idx_search_start(&f->idx, key, keyLength) < 0) return nullptr;
        *state = 1;
    }
    for (;;) {
        const long v = idx_search(&f->idx);
        // Zero or less ends the search. The four bytes ahead of the first record ensure that no
        // record has position 0.
        if (v <= 0) return nullptr;
        const int64_t pos = f->halving ? int64_t(v) * 2 : v;
        Peek pk;
        // An entry that leads to no usable record is passed over, not taken as the end, since
        // later entries may still match.
        if (!peek(f, pos, pk)) continue;
        if (pk.n < kFixed || pk.bytes[4] == 0 || pk.len < kFixed) continue;  // deleted or no record
        // The texts must lie in the bytes peeked or the record: compare within what is read.
        std::vector<unsigned char> whole;
        const unsigned char* b = pk.bytes;
        size_t n = std::min<size_t>(pk.n, pk.len);
        if (pk.len > pk.n) {
            // A text may reach past the first bytes: read the fixed part's texts whole.
            whole.resize(pk.len);
            if (readAt(f, f->dataOffset + pos, whole.data(), whole.size()) != whole.size()) continue;
            b = whole.data();
            n = whole.size();
        }
        // An index entry counts only if the record's own headword or a variant equals the key.
        if (!matchesKey(b, n, key, keyLength)) continue;
        return load(f, pos, pk);
    }
}

// Characters measured by their first byte.
size_t charLength(unsigned char c) { return ((c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF)) ? 2 : 1; }

// Progress of a walk over the prefixes of one key: prefix is the length in bytes being tried, and
// readState the state handed to readByKey for it.
struct PrefixScan {
    const JdFile* file = nullptr;
    std::string key;
    int prefix = 0;
    int readState = 0;
};
// One walk per direction, shared by all handles. Starting one with another file or key drops the
// place the previous one had reached.
PrefixScan gScan, gScanRev;

}  // namespace

namespace wb::dicje::detail {

// Steps from record to record by stored length and visits those that are neither deleted nor the
// code table. It returns 0 only when the last step lands exactly on the end of the file; records
// before a damaged spot have been visited by then.
int scanRecords(JdFile* f, const std::function<void(JdRecord*)>& visit) {
    // The size comes from the system, not the stream, so it counts only what has been flushed.
    struct stat st{};
    if (::fstat(::fileno(f->fp), &st) != 0) return kJdDamaged;
    const int64_t end = int64_t(st.st_size) - f->dataOffset;  // the record area's size
    int64_t pos = 4;
    for (;;) {
        if (pos == end) return 0;
        // Bytes left that are no record, or a length that leapt past the end: every record
        // after the damage would be lost from sight without a word.
        if (pos > end) return kJdDamaged;
        Peek pk;
        if (!peek(f, pos, pk, kFixed)) return kJdDamaged;
        // Every record has a full fixed part; a smaller length is damage, and stepping on by it
        // would lead into the middle of something.
        if (pk.storedLen < kFixed) return kJdDamaged;
        if (pos != f->codePos && pk.n >= kFixed && pk.bytes[4] != 0) {
            // The mark is taken before loading so that jbr_free can return the record's bytes and
            // whatever the visitor took after them. The buffer thus does not grow with the file,
            // and a visitor must not keep the record or its bytes.
            unsigned char* mark = session().buffer.top();
            Peek full;
            if (!peek(f, pos, full)) return kJdDamaged;
            JdRecord* r = load(f, pos, full);
            if (!r) return kJdDamaged;
            visit(r);
            jdr_free(r);
            jbr_free(mark);
        }
        pos += pk.storedLen;
    }
}

// Opens the data file without touching the index, so that an index can be built from it. The
// handle is overwritten, so it must not hold an open file.
bool openDataOnly(JdFile* f, const char* base) {
    std::memset(f, 0, sizeof *f);
    if (jd_init() != 0) return false;
    const char* p = jdm_makename(base, ".jdc");
    if (!p) return false;
    f->fp = std::fopen(p, "rb");
    if (!f->fp) return false;
    f->protect = 1;
    // jd_write and jd_delete test this flag, so both refuse such a handle.
    f->idx.readOnly = 1;
    if (jdm_read_header(f->fp, f->header) != 0 || !magicIs(f->header, "TRVAL") || f->header[kOffHalving] > 1) {
        std::fclose(f->fp);
        f->fp = nullptr;
        wb::dicje::detail::freeReadCache(f->readCache);
        return false;
    }
    f->halving = f->header[kOffHalving];
    f->dataOffset = getLE32(f->header + kOffDataOffset);
    f->codePos = getLE32(f->header + kOffCodePos);
    f->kind = f->header[kOffKind];
    if (f->dataOffset < kOffCodePos + 4 || f->dataOffset > 0x7FFFFFFF || !readCodeTable(f)) {
        std::fclose(f->fp);
        f->fp = nullptr;
        wb::dicje::detail::freeReadCache(f->readCache);
        return false;
    }
    return true;
}

// The tables are cleared first because readCodeTable only adds to them. Local numbers handed out
// but not yet written to the file are forgotten.
bool reloadCodeTable(JdFile* f) {
    std::memset(f->l2g, 0, sizeof f->l2g);
    std::memset(f->g2l, 0, sizeof f->g2l);
    return readCodeTable(f);
}

}  // namespace wb::dicje::detail

namespace {

using wb::dicje::detail::scanRecords;

// Keeps at most 63 bytes and never half of a two-byte character: after 62 single bytes, a two-byte
// one would make 64, so the text ends at 62. The rest of out is filled with zeros.
bool cutDescription(const char* text, char out[64]) {
    size_t i = 0;
    const size_t len = std::strlen(text);
    while (i < len) {
        const size_t step = (charLength((unsigned char)text[i]) == 2 && i + 1 < len) ? 2 : 1;
        if (i + step > 63) break;
        i += step;
    }
    std::memset(out, 0, 64);
    std::memcpy(out, text, i);
    return true;
}

// The mutex is recursive because locked functions call each other, as jd_open does with jd_init
// and jd_clear, and visitors may call back into the library while a scan holds it.
std::lock_guard<std::recursive_mutex> lockTools() { return std::lock_guard(wb::dicje::toolMutex()); }

}  // namespace

extern "C" {

const char* jdm_makename(const char* base, const char* ext) {
    // One buffer per thread: the next call on the same thread overwrites the result, so a caller
    // that needs the name longer must copy it.
    thread_local char buf[256];
    if (!base || !ext) return nullptr;
    const size_t a = std::strlen(base), b = std::strlen(ext);
    if (a + b > 255) return nullptr;  // a cut name would name another file
    std::memcpy(buf, base, a);
    std::memcpy(buf + a, ext, b + 1);
    // Dictionaries listed with their extension in another letter case ("Alpha.JDC") are the
    // same dictionaries: where the exact name is missing, such a file is the one named.
    if (b > 0 && access(buf, F_OK) != 0) {
        const char* slash = std::strrchr(buf, '/');
        char folder[256] = "./";
        if (slash) {
            std::memcpy(folder, buf, size_t(slash - buf) + 1);
            folder[slash - buf + 1] = '\0';
        }
        const char* name = slash ? slash + 1 : buf;
        const size_t stem = std::strlen(name) - b;
        if (DIR* d = opendir(folder)) {
            while (const dirent* e = readdir(d)) {
                if (std::strlen(e->d_name) == stem + b && std::strncmp(e->d_name, name, stem) == 0 &&
                    strcasecmp(e->d_name + stem, ext) == 0) {
                    // Only the extension is replaced, by one of the same length, so the closing
                    // zero stays in place. With "Alpha.JDC" in the folder, a request for "Alpha"
                    // and ".jdc" yields the name ending in ".JDC".
                    std::memcpy(buf + (name - buf) + stem, e->d_name + stem, b);
                    break;
                }
            }
            closedir(d);
        }
    }
    return buf;
}

uintptr_t jdm_get_val(const unsigned char* field, int size, int type) {
    if (!field) return 0;
    // For text the result is the address of the field itself, not a copy, so it is valid only as
    // long as the field.
    if (type == 's') return reinterpret_cast<uintptr_t>(field);
    uintptr_t v = 0;
    // Lowest byte first: 0x34 0x12 gives 0x1234. Fields wider than the result have their upper
    // bytes left out.
    for (int i = std::min(size, int(sizeof v)) - 1; i >= 0; --i) v = (v << 8) | field[i];
    return v;
}

void jdm_set_val(unsigned char* field, int size, int type, uintptr_t value) {
    if (!field || size <= 0) return;
    if (type == 's') {
        const char* text = reinterpret_cast<const char*>(value);
        const size_t n = text ? strnlen(text, size_t(size)) : 0;
        std::memcpy(field, text, n);
        // A text that fills the field gets no closing zero; "abcd" in a field of 4 is stored as
        // just those bytes.
        if (n < size_t(size)) field[n] = '\0';
        return;
    }
    for (int i = 0; i < size; ++i, value >>= 8) field[i] = (unsigned char)(value & 0xFF);
}

int jdm_read_header(FILE* fp, unsigned char* buffer) {
    if (!fp || !buffer) return -1;
    std::memset(buffer, 0, JD_HEADER_SIZE);
    if (fseeko(fp, 0, SEEK_SET) != 0) return -1;
    const size_t n = std::fread(buffer, 1, JD_HEADER_SIZE, fp);
    // The first 84 bytes, up to the end of the description, are enough. Fields missing after them
    // read as 0 from the memset, so a short header has count 0 and no code table.
    if (n < 84) return -1;
    // Index files pass as well, so callers that want a dictionary check for "TRVAL" again.
    if (!magicIs(buffer, "TRVAL") && !magicIs(buffer, "TRIDX")) return -1;
    return 0;
}

int jdm_write_header(FILE* fp, const unsigned char* buffer) {
    if (!fp || !buffer) return -1;
    if (!writeAll(fp, 0, buffer, JD_HEADER_SIZE) || std::fflush(fp) != 0) return -1;
    return 0;
}

int jdm_get_file_info(const char* path, unsigned char* buffer) {
    if (!path) return -1;
    FILE* fp = std::fopen(path, "rb");
    if (!fp) return -1;
    const int rc = jdm_read_header(fp, buffer);
    std::fclose(fp);
    return rc;
}

int jdm_set_file_info(const char* path, const unsigned char* buffer) {
    if (!path) return -1;
    // This mode neither creates nor empties a file, so a wrong path fails and the data behind the
    // header is kept.
    FILE* fp = std::fopen(path, "r+b");
    if (!fp) return -1;
    int rc = jdm_write_header(fp, buffer);
    if (std::fclose(fp) != 0) rc = -1;
    return rc;
}

int jdm_dickind(const char* base) {
    const char* path = jdm_makename(base, ".jdc");
    unsigned char h[JD_HEADER_SIZE];
    if (!path || jdm_get_file_info(path, h) != 0 || !magicIs(h, "TRVAL")) return -1;
    return h[kOffKind];
}

int jdm_get_dicdesc(const char* base, int size, char* out) {
    const char* path = jdm_makename(base, ".jdc");
    unsigned char h[JD_HEADER_SIZE];
    if (!path || !out || size <= 0 || jdm_get_file_info(path, h) != 0 || !magicIs(h, "TRVAL")) return -1;
    // At most size - 1 bytes are copied, which leaves room for the closing zero. The cut goes by
    // bytes, not characters.
    const size_t n = std::min(strnlen(reinterpret_cast<const char*>(h + kOffDesc), 63), size_t(size - 1));
    std::memcpy(out, h + kOffDesc, n);
    out[n] = '\0';
    return 0;
}

int jdm_set_dicdesc(const char* base, const char* text) {
    std::string path;
    if (const char* p = jdm_makename(base, ".jdc")) path = p;
    unsigned char h[JD_HEADER_SIZE];
    if (path.empty() || !text || jdm_get_file_info(path.c_str(), h) != 0 || !magicIs(h, "TRVAL")) return -1;
    char desc[64];
    cutDescription(text, desc);
    // The header is read, changed in this one field and written back whole, which keeps the
    // others. An open handle has its own copy of the header and writes the old description back at
    // its next flush, so call this while the dictionary is closed.
    std::memcpy(h + kOffDesc, desc, 64);
    return jdm_set_file_info(path.c_str(), h);
}

int jdm_setbuf(FILE* fp, char* buffer, int size) {
    if (!fp || size < 0) return -1;
    // C requires this before any other operation on the stream, and a given buffer must outlive
    // the stream.
    return std::setvbuf(fp, buffer, _IOFBF, size_t(size)) == 0 ? 0 : -1;
}

int jd_init(void) {
    auto lock = lockTools();
    try {
        Session& s = session();
        // Only the first successful call does the work, so repeated calls from each open cost
        // little.
        if (!s.ready) {
            s.buffer.ensure();
            for (int i = 0; i < 300; ++i) {
                s.descriptors.emplace_back();
                s.descriptors.back().link = s.pool;
                s.pool = &s.descriptors.back();
            }
            s.ready = true;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        error("error");
        return kNoMemory;
    }
}

// Ends all records of all handles at once by putting every descriptor back on a newly built free
// list. jd_open calls it, so opening one dictionary also ends records read from another.
void jd_clear(void) {
    auto lock = lockTools();
    Session& s = session();
    s.buffer.clear();
    s.pool = nullptr;
    for (auto& d : s.descriptors) {
        d.bytes = nullptr;
        d.link = s.pool;
        s.pool = &d;
    }
    // Without the new generation, a late jdr_free of an old record would link its descriptor into
    // the free list a second time.
    ++s.generation;
}

// Reserves nothing: the address is a mark. Passing it to jbr_free later gives back everything
// taken since.
unsigned char* jbr_alloc(void) {
    auto lock = lockTools();
    try {
        return session().buffer.top();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void jbr_free(unsigned char* address) {
    auto lock = lockTools();
    if (address) session().buffer.release(address);
}

// Returns the descriptor only; the record's bytes stay taken until jbr_free or jd_clear. Call it
// once for each record.
void jdr_free(JdRecord* record) {
    auto lock = lockTools();
    if (!record || record->generation != session().generation) return;
    record->bytes = nullptr;
    record->link = session().pool;
    session().pool = record;
}

int jdr_get_val(JdRecord* record, int* value, char* text) {
    auto lock = lockTools();
    // The caller's text needs 256 bytes.
    return getValCapped(record, value, text, 255);
}

int jdr_get_val_2k(JdRecord* record, int* value, char* text) {
    auto lock = lockTools();
    // The caller's text needs 2048 bytes.
    return getValCapped(record, value, text, 2047);
}

int jdr_cc(const JdRecord* record, int local) {
    if (!record || !record->file || local <= 0 || local >= record->file->nLocal) return 0;
    return record->file->l2g[local];
}

unsigned char* jdr_encode_int(long value, unsigned char* out) {
    if (!out) return out;
    // A negative value is stored as 0. Up to six bytes are written, and the result points behind
    // them.
    return encode(uint32_t(value < 0 ? 0 : value), 0xC0, out);
}

unsigned char* jdr_encode_block(const void* bytes, int count, unsigned char* out) {
    if (!out || count < 0) return out;
    // The length comes first: 5 bytes are announced by the single byte 0x85. The output needs room
    // for count plus up to six bytes.
    out = encode(uint32_t(count), 0x80, out);
    if (count) std::memcpy(out, bytes, size_t(count));
    return out + count;
}

int jdr_encode_enum0(JdFile* file, int code) {
    if (!file) return -1;
    return localOf(file, code);
}

unsigned char* jdr_encode_enum(JdFile* file, int code, unsigned char* out) {
    if (!out) return out;
    const int local = jdr_encode_enum0(file, code);
    // Null means the file's code table is full, so the caller must check before encoding further.
    // A code outside the known range is written as local number 0 instead.
    if (local < 0) return nullptr;
    return encode(uint32_t(local), 0x40, out);
}

JdFile* jd_open(JdFile* f, const char* base, const char* mode, int slot, int kind, int writeThrough) {
    auto lock = lockTools();
    if (!f || !base) return nullptr;
    try {
        std::memset(f, 0, sizeof *f);
        if (jd_init() != 0) return nullptr;
        jd_clear();
        if (!mode || !*mode) mode = "r";
        const size_t blen = std::strlen(base);
        // Only the last 127 bytes of a long path are kept, which preserves the file name that
        // jd_getname returns.
        std::strcpy(f->name, base + (blen > 127 ? blen - 127 : 0));
        const char* p = jdm_makename(base, ".jdc");
        if (!p || std::strlen(base) + 4 > 255) return nullptr;  // the index name must fit too
        const std::string path = p;
        char idxMode[2] = {0, 0};
        bool create = false;
        // The letters are tried in turn until one opens the file: "ur" tries to update and falls
        // back to reading. The letter that worked also decides how the index is opened.
        for (const char* m = mode; *m && !f->fp; ++m) {
            if (*m == 'u') f->fp = std::fopen(path.c_str(), "r+b");
            else if (*m == 'w') f->fp = std::fopen(path.c_str(), "w+b"), create = true;
            else if (*m == 'r') f->fp = std::fopen(path.c_str(), "rb"), f->protect = 1;
            else continue;
            if (!f->fp) {
                create = false;
                // Undoes the mark set by a failed 'r', so that a later letter does not inherit it.
                f->protect = 0;
            } else {
                idxMode[0] = *m;
            }
        }
        if (!f->fp) return nullptr;
        auto fail = [f]() -> JdFile* {
            std::fclose(f->fp);
            f->fp = nullptr;
            wb::dicje::detail::freeReadCache(f->readCache);
            return nullptr;
        };
        f->writeThrough = writeThrough != 0;
        // This has to come before the first read or write. The stream now uses memory inside the
        // handle, so the handle must not move while the file is open.
        if (f->writeThrough) std::setvbuf(f->fp, reinterpret_cast<char*>(f->streamBuffer), _IOFBF, sizeof f->streamBuffer);
        if (create) {
            f->kind = kind;
            f->protect = kind != 1;
            f->halving = kind == 0;
            f->dataOffset = JD_HEADER_SIZE;
            // Six bytes include the literal's closing zero, which magicIs compares too.
            std::memcpy(f->header + kOffMagic, "TRVAL", 6);
            f->header[kOffHalving] = f->halving ? 1 : 0;
            putLE32(f->header + kOffDataOffset, JD_HEADER_SIZE);
            f->header[kOffProtect] = (unsigned char)f->protect;
            f->header[kOffKind] = (unsigned char)kind;
            // The header goes first because the code table is appended at the end of the file,
            // which must already lie behind it. It is written again below, once the code table's
            // position is known.
            if (!flushHeader(f)) return fail();
            // These bytes keep any record from position 0, which means no code table in the header
            // and no more entries in a search.
            const unsigned char zeros[4] = {};
            if (!writeAll(f->fp, f->dataOffset, zeros, 4)) return fail();
            f->nLocal = 1;
            f->nWritten = 1;
            // Every new file gives its lowest local numbers to the codes of these two kinds, in
            // table order, and stores their names at once.
            for (int k : {int(IDX_POS), int(IDX_IT)}) {
                const CdKind* kd = cd_get_kind_bycode(k);
                for (int c = kd->first; c < kd->first + kd->count; ++c) localOf(f, c);
            }
            if (!writeCodeTable(f) || !flushHeader(f)) return fail();
        } else {
            if (jdm_read_header(f->fp, f->header) != 0 || !magicIs(f->header, "TRVAL") ||
                f->header[kOffHalving] > 1)
                return fail();
            f->halving = f->header[kOffHalving];
            f->dataOffset = getLE32(f->header + kOffDataOffset);
            f->protect = f->header[kOffProtect] != 0;
            // Opening for reading protects the handle, whatever the file's own flag says.
            if (idxMode[0] == 'r') f->protect = 1;
            f->count = getLE32(f->header + kOffCount);
            f->kind = f->header[kOffKind];
            f->reserved = getLE32(f->header + kOffReserved);
            f->codePos = getLE32(f->header + kOffCodePos);
            if (f->dataOffset < kOffCodePos + 4 || f->dataOffset > 0x7FFFFFFF) return fail();
            if (!readCodeTable(f)) return fail();
        }
        if (idx_open(&f->idx, base, idxMode, 0, 1, f->writeThrough) != 0) return fail();
        f->slot = slot;
        return f;
    } catch (const std::bad_alloc&) {
        if (f->fp) std::fclose(f->fp);
        f->fp = nullptr;
        wb::dicje::detail::freeReadCache(f->readCache);
        return nullptr;
    }
}

int jd_close(JdFile* f) {
    auto lock = lockTools();
    if (!f || !f->fp) return -1;
    // A failure during an earlier write or delete is remembered in the handle and reported here,
    // even if closing itself succeeds.
    int rc = f->failed ? kWriteFailed : 0;
    try {
        if (!f->idx.readOnly) {
            // The code table precedes the header, since writing it for the first time sets codePos
            // and marks the header as changed.
            if (f->nWritten < f->nLocal && !writeCodeTable(f)) rc = kWriteFailed;
            if (f->headerDirty && !flushHeader(f)) rc = kWriteFailed;
        }
    } catch (const std::bad_alloc&) {
        rc = kWriteFailed;
    }
    // Closing goes on after a failure, so the index, the stream and the cache are released in any
    // case.
    if (idx_close(&f->idx) != 0) rc = kWriteFailed;
    if (std::fclose(f->fp) != 0) rc = kWriteFailed;
    f->fp = nullptr;
    wb::dicje::detail::freeReadCache(f->readCache);
    return rc;
}

int jd_write(JdFile* f, unsigned char* bytes, int size) {
    auto lock = lockTools();
    // The limit 0xFFFE leaves room for padding: the largest odd size, 0xFFFD, grows to 0xFFFE and
    // still fits the 16-bit length.
    if (!f || !f->fp || !bytes || size < kFixed || size > 0xFFFE || f->idx.readOnly) return -1;
    try {
        const auto keys = indexKeys(bytes, size_t(size));
        if (keys.empty() || bytes[4] < kFixed || bytes[4] > size) return -1;
        // With halving, 21 bytes are stored as 22, with a used length of 21 and one zero behind.
        // Both lengths are written into the caller's own bytes.
        const int stored = (f->halving && (size & 1)) ? size + 1 : size;
        putLE16(bytes, uint16_t(stored));
        putLE16(bytes + 2, uint16_t(size));
        if (fseeko(f->fp, 0, SEEK_END) != 0) return kWriteFailed;
        const int64_t pos = int64_t(ftello(f->fp)) - f->dataOffset;
        // An index value must fit in 31 bits; a record beyond that reach could not be found again.
        if (pos < 4 || indexValue(f, pos) > 0x7FFFFFFF) return kWriteFailed;
        const unsigned char pad = 0;
        wb::dicje::detail::dropCached(f->readCache, f->dataOffset + pos, stored);
        if (std::fwrite(bytes, 1, size_t(size), f->fp) != size_t(size) ||
            (stored != size && std::fwrite(&pad, 1, 1, f->fp) != 1) || std::fflush(f->fp) != 0) {
            f->failed = 1;
            return kWriteFailed;
        }
        // The record is on disk before its index entries and the header count.
        for (const auto& k : keys) {
            // If this fails, the record is already in the file but cannot be found by this key.
            // jd_make_idxfile builds the entries again from the data.
            if (idx_store(&f->idx, k.c_str(), indexValue(f, pos)) != 0) {
                f->failed = 1;
                return kWriteFailed;
            }
        }
        ++f->count;
        if (f->writeThrough) {
            if (!writeCodeTable(f) || !flushHeader(f)) {
                f->failed = 1;
                return kWriteFailed;
            }
        } else {
            // Without write-through, the count and the names of new codes wait for jd_close.
            f->headerDirty = 1;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

JdRecord* jd_read(JdFile* f, const char* key, int keyLength, int* state) {
    auto lock = lockTools();
    try {
        return readByKey(f, key, keyLength, state);
    } catch (const std::bad_alloc&) {
        if (f) f->failed = f->failed ? f->failed : 0;
        return nullptr;
    }
}

// Finds the records of every prefix of the key, shortest first and one per call: for "abc" it
// tries "a", "ab" and "abc". state receives the length that matched, and setting it to 0 starts
// over.
JdRecord* jd_reads(JdFile* f, const char* key, int keyLength, int* state) {
    auto lock = lockTools();
    if (!f || !key || keyLength <= 0 || !state) return nullptr;
    try {
        PrefixScan& s = gScan;
        if (*state == 0 || s.file != f || s.key != std::string(key, size_t(keyLength))) {
            s = PrefixScan{f, std::string(key, size_t(keyLength)), int(charLength((unsigned char)key[0])), 0};
        }
        while (s.prefix <= keyLength) {
            if (JdRecord* r = readByKey(f, s.key.data(), s.prefix, &s.readState)) {
                *state = s.prefix;
                return r;
            }
            // When the prefix is the whole key, this reads the string's closing zero, which counts
            // as one byte and ends the loop.
            s.prefix += int(charLength((unsigned char)s.key[size_t(s.prefix)]));
            s.readState = 0;
            if (s.prefix > keyLength) break;
        }
        // A finished walk stays past the end, so more calls with the same key give null until
        // state is 0 again.
        s.prefix = keyLength + 1;
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The counterpart of jd_reads, longest prefix first, which suits a search for the longest match.
JdRecord* jd_reads_rev(JdFile* f, const char* key, int keyLength, int* state) {
    auto lock = lockTools();
    if (!f || !key || keyLength <= 0 || !state) return nullptr;
    try {
        PrefixScan& s = gScanRev;
        if (*state == 0 || s.file != f || s.key != std::string(key, size_t(keyLength)))
            s = PrefixScan{f, std::string(key, size_t(keyLength)), keyLength, 0};
        while (s.prefix > 0) {
            if (JdRecord* r = readByKey(f, s.key.data(), s.prefix, &s.readState)) {
                *state = s.prefix;
                return r;
            }
            // Shorten to the start of the prefix's last character.
            int at = 0, last = 0;
            // The walk starts at the front because the second byte of a character can look like a
            // first one. For 0x82 0xA0 0x61 it stops at 0, 2 and 3, so the prefix shrinks from 3
            // to 2 and then to 0.
            while (at < s.prefix) {
                last = at;
                at += int(charLength((unsigned char)s.key[size_t(at)]));
            }
            s.prefix = last;
            s.readState = 0;
        }
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The record must have been read from f, as only its position and texts are used to find what to
// delete.
int jd_delete(JdFile* f, JdRecord* r) {
    auto lock = lockTools();
    if (!f || !f->fp || f->idx.readOnly || !live(r) || r->len < kFixed) return -1;
    try {
        unsigned char fixed[kFixed];
        const int64_t at = f->dataOffset + r->pos;
        // The fixed part is read from the file again because r is a copy and may describe a record
        // deleted since it was read.
        if (fseeko(f->fp, off_t(at), SEEK_SET) != 0 || std::fread(fixed, 1, kFixed, f->fp) != kFixed) {
            std::clearerr(f->fp);
            return -1;
        }
        if (fixed[4] == 0) return -1;  // already deleted
        // Only this byte changes. The lengths stay, so scans can still step over the space.
        fixed[4] = 0;
        // The mark first: a record marked deleted is skipped even while index entries remain.
        wb::dicje::detail::dropCached(f->readCache, at, kFixed);
        if (!writeAll(f->fp, at, fixed, kFixed) || std::fflush(f->fp) != 0) {
            f->failed = 1;
            return -1;
        }
        for (const auto& k : indexKeys(r->bytes, r->len)) idx_delete(&f->idx, k.c_str(), indexValue(f, r->pos));
        if (f->count > 0) --f->count;
        if (f->writeThrough) {
            if (!flushHeader(f)) return -1;
        } else {
            f->headerDirty = 1;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

int jd_ex_data(JdFile* f, JdVisitor visitor, void* context) {
    // The lock is held for the whole scan. Without a visitor the call just checks that the records
    // follow each other up to the end.
    auto lock = lockTools();
    if (!f || !f->fp) return -1;
    try {
        return scanRecords(f, [&](JdRecord* r) {
            if (visitor) visitor(r, context);
        });
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

int jd_count(JdFile* f, long* headwords, long* translations) {
    auto lock = lockTools();
    if (!f || !f->fp) return -1;
    long h = 0, t = 0;
    int rc = 0;
    try {
        rc = scanRecords(f, [&](JdRecord* r) {
            h += 1;
            // Each filled variant slot counts as a headword of its own.
            for (int i = 10; i < 16 && r->len >= kFixed && r->bytes[i]; ++i) ++h;
            long y = 0;
            int v = 0;
            for (int type; (type = nextValue(r, &v, nullptr)) != JD_END && type > 0;)
                if (type == JD_CODE && v == VAL_yaku_begin) ++y;
            // A record without the marking code counts as one translation. With two variants and
            // no mark, it adds 3 headwords and 1 translation.
            t += std::max(1L, y);
        });
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    // The counts are handed over even when the scan met damage; they then cover the records before
    // it.
    if (headwords) *headwords = h;
    if (translations) *translations = t;
    return rc;
}

// Rebuilds the index from the data file alone. f serves as a working handle and is closed again on
// every return after a successful open.
int jd_make_idxfile(JdFile* f, const char* base, long sizeHint) {
    auto lock = lockTools();
    if (!f || !base) return -1;
    try {
        if (!wb::dicje::detail::openDataOnly(f, base)) return -1;
        struct Closer {
            JdFile* f;
            ~Closer() {
                if (f->fp) std::fclose(f->fp);
                f->fp = nullptr;
                // The scan read through the handle's chunk cache; it goes with the file.
                wb::dicje::detail::freeReadCache(f->readCache);
            }
        } closer{f};
        int attempts = 1;
        long hint = sizeHint;
        if (sizeHint == 0) {
            IdxHandle old;
            if (idx_open(&old, base, "r", 0, 0, 0) == 0) {
                // The old index's count is a first estimate of the size; without an old index the
                // hint stays 0. A hint given by the caller is used as it is, for a single pass.
                hint = long(old.count);
                idx_close(&old);
            }
            attempts = 100;
        }
        for (;;) {
            IdxHandle idx;
            if (idx_open(&idx, base, "w", hint, 1, 0) != 0) return -1;
            bool ok = true;
            const int scanned = scanRecords(f, [&](JdRecord* r) {
                for (const auto& k : indexKeys(r->bytes, r->len))
                    if (idx_store(&idx, k.c_str(), indexValue(f, r->pos)) != 0) ok = false;
            });
            if (idx_close(&idx) != 0 || !ok) return -1;
            // The records before the damage are indexed; the caller learns of the rest.
            if (scanned != 0) return scanned;
            if (--attempts <= 0) return 0;
            IdxHandle check;
            if (idx_open(&check, base, "r", 0, 0, 0) != 0) return -1;
            // An index file that ends with its table has nothing stored behind it, so the hint was
            // large enough. With tablePos 100 and 1000 buckets the end is 4100; a longer file
            // leads to another pass with the hint raised by 1000, up to 100 passes.
            const int64_t tableEnd = check.tablePos + 4 * check.buckets;
            idx_close(&check);
            const char* ip = jdm_makename(base, ".idx");
            FILE* fi = ip ? std::fopen(ip, "rb") : nullptr;
            int64_t size = 0;
            if (fi) {
                fseeko(fi, 0, SEEK_END);
                size = ftello(fi);
                std::fclose(fi);
            }
            if (size <= tableEnd) return 0;
            hint += 1000;
            std::fputs("Doing ...\n", stderr);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

// Returns the part after the last '/', '\' or ':', so "d:dic/alpha" gives "alpha". The pointer
// leads into the handle and is valid only as long as it is.
const char* jd_getname(const JdFile* f) {
    if (!f || !f->name[0]) return nullptr;
    const char* name = f->name;
    for (const char* p = f->name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
    return name;
}

// Works on the text alone and does not look up links. From "/home/u", "../a//b/./c" becomes
// "/home/a/b/c". It returns 1 on success and 0 on failure, and out needs 1024 bytes.
int normalize_pathname(const char* path, char* out) {
    if (!path || !out) return 0;
    std::string rest(path);
    while (rest.size() >= 2 && rest[0] == '.' && rest[1] == '/') rest.erase(0, 2);
    if (rest == ".") rest.clear();
    std::string result;
    if (!rest.empty() && rest[0] == '/') {
        result = "";
    } else {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return 0;
        result = cwd;
        // Each component brings its own leading slash, so the root is held as an empty string;
        // otherwise the result would begin with two.
        if (result == "/") result.clear();
    }
    size_t at = 0;
    while (at <= rest.size()) {
        size_t slash = rest.find('/', at);
        if (slash == std::string::npos) slash = rest.size();
        const std::string comp = rest.substr(at, slash - at);
        at = slash + 1;
        if (comp.empty() || comp == ".") continue;
        if (comp == "..") {
            const size_t last = result.rfind('/');
            // At the root there is nothing left to remove, so a further ".." stays there.
            result.erase(last == std::string::npos ? 0 : last);
            continue;
        }
        if (result.size() + 1 + comp.size() > 1023) return 0;  // never a shorter, other path
        result += "/" + comp;
    }
    if (result.empty()) result = "/";
    if (result.size() > 1023) return 0;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return 1;
}

}  // extern "C"
