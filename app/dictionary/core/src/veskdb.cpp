/*
 * Maintains a sorted key index in one file that gives the size and file offset of each key's
 * record. The first level lists blocks by their first key; the second is the one block held in
 * memory. A seek picks a block in the first level, switchBlock writes the old block back if
 * changed and reads the new one, and the search continues there. CSortList gives both levels their
 * 1-based cursor and ordered insertion. CDBFile does the file access, directly or through a memory
 * image. Changes stay in memory until switchBlock, flush or close writes them.
 */
#include "wb/dictionary/veskdb.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

uint32_t rd32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because a value of 0x80 or more would not fit an
    // int after the shift.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
void wr32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}
// Words in blocks are kept in file order (little-endian); reading them through rd32/wr32
// makes the host's order irrelevant, so "reversing" only has to touch what is read as host
// integers: the header (read field by field here too).
uint32_t pad4(uint32_t n) { return (n + 3) & ~3u; }

// An element has 16 bytes: offset, size, key offset and key length. Offset and size describe a
// block in the first level and a record in the second.
DB_ELM elm(const unsigned char* p) {
    return DB_ELM{static_cast<int32_t>(rd32(p)), rd32(p + 4), rd32(p + 8), rd32(p + 12)};
}
void putElm(unsigned char* p, const DB_ELM& e) {
    wr32(p, static_cast<uint32_t>(e.offset));
    wr32(p + 4, e.size);
    wr32(p + 8, e.keyOffset);
    wr32(p + 12, e.keyLength);
}
// A negative value is the bitwise complement of the real offset, so -101 stands for 100, and even
// offset 0 has a negative form, -1.
long position(int32_t stored) { return stored < 0 ? ~stored : stored; }

}  // namespace

// ---- CDBFile ----

CDBFile::~CDBFile() { close(); }

// The mode may end in a number, as in "r+65536", which asks for a memory image of that many bytes.
// A mode that starts with neither "w+" nor "r+" opens for reading. "r+" creates a missing file.
int CDBFile::open(const char* path, const char* mode) {
    close();
    if (!path || !mode || std::strlen(mode) > 15) return -1;
    std::strcpy(mode_, mode);
    path_ = path;
    const char* digits;
    if (std::strncmp(mode, "w+", 2) == 0) {
        file_ = std::fopen(path, "w+b");
        digits = mode + 2;
        readOnly_ = false;
    } else if (std::strncmp(mode, "r+", 2) == 0) {
        file_ = std::fopen(path, "r+b");
        if (!file_) file_ = std::fopen(path, "w+b");
        digits = mode + 2;
        readOnly_ = false;
    } else {
        file_ = std::fopen(path, "rb");
        digits = mode[0] ? mode + 1 : mode;
        readOnly_ = true;
    }
    if (!file_) return -1;
    const long capacity = std::strtol(digits, nullptr, 10);
    imageCapacity_ = 0;
    if (capacity > 0 && std::fseek(file_, 0, SEEK_END) == 0) {
        const long length = std::ftell(file_);
        // An image cannot grow later, so it must be larger than the file is now. If it is not, or
        // if the memory or the read fails, the file is used directly and open still succeeds.
        if (length >= 0 && capacity > length) {
            try {
                image_.assign(static_cast<size_t>(capacity), 0);
            } catch (...) {
                image_.clear();
            }
            std::rewind(file_);
            if (!image_.empty() &&
                (length == 0 || std::fread(image_.data(), 1, static_cast<size_t>(length), file_) == static_cast<size_t>(length))) {
                imageCapacity_ = capacity;
                imageLength_ = length;
                imagePosition_ = 0;
            } else {
                image_.clear();
            }
        }
        std::rewind(file_);
    }
    return 0;
}

// In image mode this is where the data reaches the file. The length of an image does not shrink
// while it is open, so writing from the start covers the old contents. The file is closed even if
// that write fails, and -1 reports it.
int CDBFile::close() {
    if (!file_) return 0;
    int rc = 0;
    if (imageCapacity_ > 0 && !readOnly_) {
        std::rewind(file_);
        if (std::fwrite(image_.data(), 1, static_cast<size_t>(imageLength_), file_) != static_cast<size_t>(imageLength_))
            rc = -1;
    }
    image_.clear();
    imageCapacity_ = 0;
    imageLength_ = 0;
    imagePosition_ = 0;
    if (std::fclose(file_) != 0) rc = -1;
    file_ = nullptr;
    return rc;
}

// At the end of the data an image gives 0 but a direct file gives -1, and both may return fewer
// bytes than asked. Callers therefore compare the result with the exact size they need.
long CDBFile::read(void* buffer, long n) {
    if (!file_ || n < 0) return -1;
    if (imageCapacity_ > 0) {
        const long k = std::max(0L, std::min(n, imageLength_ - imagePosition_));
        std::memcpy(buffer, image_.data() + imagePosition_, static_cast<size_t>(k));
        imagePosition_ += k;
        return k;
    }
    const size_t k = std::fread(buffer, 1, static_cast<size_t>(n), file_);
    return k == 0 && n > 0 ? -1 : static_cast<long>(k);
}

// A read-only file takes 0 bytes and a full image takes what still fits, so a result below n means
// data was not stored.
long CDBFile::write(const void* buffer, long n) {
    if (!file_ || n < 0) return -1;
    if (readOnly_) return 0;
    if (imageCapacity_ > 0) {
        const long k = std::max(0L, std::min(n, imageCapacity_ - imagePosition_));
        std::memcpy(image_.data() + imagePosition_, buffer, static_cast<size_t>(k));
        imagePosition_ += k;
        imageLength_ = std::max(imageLength_, imagePosition_);
        return k;
    }
    const size_t k = std::fwrite(buffer, 1, static_cast<size_t>(n), file_);
    return k == 0 && n > 0 ? -1 : static_cast<long>(k);
}

// In an image a seek behind the end extends the length up to the target, within the capacity. The
// bytes between are the zeros the image was filled with, unless written since.
long CDBFile::seekhead(long offset) {
    if (!file_) return -1;
    if (imageCapacity_ > 0) {
        if (offset < 0 || offset > imageCapacity_) return -1;
        imagePosition_ = offset;
        imageLength_ = std::max(imageLength_, offset);
        return offset;
    }
    if (std::fseek(file_, offset, SEEK_SET) != 0) return -1;
    return std::ftell(file_);
}

long CDBFile::seekcur(long delta) {
    if (!file_) return -1;
    if (imageCapacity_ > 0) return seekhead(imagePosition_ + delta);
    if (std::fseek(file_, delta, SEEK_CUR) != 0) return -1;
    return std::ftell(file_);
}

// An image ignores offset and goes to its end; a direct file honours it.
long CDBFile::seektail(long offset) {
    if (!file_) return -1;
    if (imageCapacity_ > 0) {
        imagePosition_ = imageLength_;
        return imagePosition_;
    }
    if (std::fseek(file_, offset, SEEK_END) != 0) return -1;
    return std::ftell(file_);
}

// With an image nothing is written here, the file is brought up to date by close.
int CDBFile::flush() {
    if (!file_) return -1;
    return imageCapacity_ > 0 ? 0 : (std::fflush(file_) == 0 ? 0 : -1);
}

long CDBFile::length() {
    if (!file_) return -1;
    if (imageCapacity_ > 0) return imageLength_;
    // The position is put back afterwards, so asking for the length does not disturb a read or
    // write in progress.
    const long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long n = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return n;
}

// ---- lists ----

uint32_t CBsearch::search(const unsigned char* base, uint32_t size, uint32_t count, const void* key,
                          uint32_t* predecessor, uint32_t* successor) {
    // Returns a 1-based place, or 0 with the neighbours of the gap. For c among b, d, f the range
    // narrows from 0..3 to 0..1 to 1..1: predecessor 1, successor 2. For g it is predecessor 3 and
    // successor 0. On a hit the neighbours are not set.
    uint32_t low = 0, high = count;
    while (low < high) {
        const uint32_t mid = (low + high) / 2;
        const int c = compare(key, base + mid * size);
        if (c > 0) {
            low = mid + 1;
        } else if (c < 0) {
            high = mid;
        } else {
            // Binary search may land anywhere in a run of equal keys; stepping back makes the
            // result the first of them.
            uint32_t first = mid;
            while (first > 0 && compare(key, base + (first - 1) * size) == 0) --first;
            return first + 1;
        }
    }
    // low is the insertion point: predecessor = low (1-based), successor = low + 1.
    if (predecessor) *predecessor = low;
    if (successor) *successor = low < count ? low + 1 : 0;
    return 0;
}

int CBsearchSort::compare(const void* key, const unsigned char* element) { return list_.compare(key, element); }

CDbList::~CDbList() { free(); }

// A block starts with its capacity in bytes and its element count, 4 bytes each; the elements
// follow from byte 8.
uint32_t CDbList::capacity() const { return block_ ? rd32(block_) : 0; }
uint32_t CDbList::count() const { return block_ ? rd32(block_ + 4) : 0; }
void CDbList::setCount(uint32_t n) { wr32(block_ + 4, n); }

// Uses the caller's memory without owning it, so that memory must outlive the list. The capacity
// word is overwritten but the count is kept, which lets a block read from file appear with its
// elements.
void CDbList::load(unsigned char* block, uint32_t capacity) {
    free();
    block_ = block;
    owned_ = false;
    wr32(block_, capacity);
    modified = false;
    position_ = 0;
}

void CDbList::init() {
    if (block_) setCount(0);
    modified = false;
    position_ = 0;
}

int CDbList::alloc(uint32_t capacity) {
    free();
    if (capacity < 8) return -1000;
    block_ = static_cast<unsigned char*>(std::calloc(capacity, 1));
    if (!block_) return -1000;
    owned_ = true;
    wr32(block_, capacity);
    setCount(0);
    return 0;
}

// Refuses a block taken over by load, since it belongs to someone else, and a size too small for
// the elements present.
int CDbList::realloc(uint32_t capacity) {
    if (!owned_ || capacity < 8 + count() * elementSize_) return -1000;
    auto* grown = static_cast<unsigned char*>(std::realloc(block_, capacity));
    if (!grown) return -1000;
    block_ = grown;
    wr32(block_, capacity);
    return 0;
}

void CDbList::free() {
    // A block from load is merely let go; its owner releases it.
    if (owned_) std::free(block_);
    block_ = nullptr;
    owned_ = false;
    position_ = 0;
}

void CDbList::copy(CDbList& other) const {
    other.modified = modified;
    other.position_ = position_;
    std::memcpy(other.block_, block_, std::min(capacity(), other.capacity()));
}

void CDbList::rev_endian() {
    // Stored words are always read little-endian (rd32), so there is nothing to swap in memory.
}

CSortList::CSortList(uint32_t elementSize) : CDbList(elementSize), search_(new CBsearchSort(*this)) {}
CSortList::~CSortList() { delete search_; }

int CSortList::seekhead() {
    predecessor_ = successor_ = 0;
    position_ = count() ? 1 : 0;
    return position_ ? 1 : 0;
}

int CSortList::seektail() {
    predecessor_ = successor_ = 0;
    position_ = count();
    return position_ ? 1 : 0;
}

// Position 0 means no current element. After a seek that missed, the cursor stands in the gap, and
// the first step goes to the successor, or to the predecessor in seekprev. At the last element the
// position stays and 0 is returned.
int CSortList::seeknext() {
    if (position_ == 0) {
        if (successor_ == 0) return 0;
        position_ = successor_;
        predecessor_ = successor_ = 0;
        return 1;
    }
    if (position_ >= count()) return 0;
    ++position_;
    return 1;
}

int CSortList::seekprev() {
    if (position_ == 0) {
        if (predecessor_ == 0) return 0;
        position_ = predecessor_;
        predecessor_ = successor_ = 0;
        return 1;
    }
    if (position_ <= 1) return 0;
    --position_;
    return 1;
}

int CSortList::seekjump(uint32_t p) {
    if (p < 1 || p > count()) return 0;
    position_ = p;
    return 1;
}

// Returns the place of the first equal element. On a miss the position is 0 and the neighbours are
// remembered, which is what lets insert keep the order afterwards.
uint32_t CSortList::seek(const void* key) {
    predecessor_ = successor_ = 0;
    position_ = search_->search(block_ + 8, elementSize_, count(), key, &predecessor_, &successor_);
    if (position_) predecessor_ = successor_ = 0;
    return position_;
}

int CSortList::getobj(void* buffer) const {
    if (!position_) return 0;
    std::memcpy(buffer, element(position_), elementSize_);
    return 1;
}

// Counted from the start of the block, header included: position 3 with 16-byte elements gives 8 +
// 2 * 16 = 40.
uint32_t CSortList::getobjoffset() const { return position_ ? 8 + (position_ - 1) * elementSize_ : 0; }

// Places the element behind the current one, or behind the predecessor after a missed seek, so
// seeking the key first keeps the list sorted. With predecessor 1 in a list of 3, elements 2 and 3
// move up and the new one becomes 2. The caller has to give the right place, as no comparison is
// made here. A full block gives -1002 with nothing changed.
int CSortList::insert(const void* e) {
    const uint32_t n = count();
    if ((n + 1) * elementSize_ + 8 > capacity()) return -1002;
    const uint32_t at = position_ ? position_ : predecessor_;  // insert after this (0: front)
    unsigned char* base = block_ + 8;
    std::memmove(base + (at + 1) * elementSize_, base + at * elementSize_, (n - at) * elementSize_);
    std::memcpy(base + at * elementSize_, e, elementSize_);
    setCount(n + 1);
    position_ = at + 1;
    predecessor_ = successor_ = 0;
    modified = true;
    return 0;
}

int CSortList::overwrite(const void* e) {
    if (!position_) return -1001;
    std::memcpy(element(position_), e, elementSize_);
    modified = true;
    return 0;
}

// The cursor then stands on the element that followed. After deleting the last one there is no
// current element.
int CSortList::del() {
    if (!position_) return -1001;
    const uint32_t n = count();
    unsigned char* at = element(position_);
    std::memmove(at, at + elementSize_, (n - position_) * elementSize_);
    setCount(n - 1);
    if (n - 1 == 0) {
        position_ = predecessor_ = successor_ = 0;
    } else if (position_ > n - 1) {
        position_ = 0;
    }
    modified = true;
    return 0;
}

// First-level keys lie in a separate area and second-level keys within the block itself, which is
// the whole difference between the two compare methods. Offsets are used rather than pointers, so
// the memory may move.
int CSortList1::compare(const void* key, const unsigned char* element) {
    const DB_ELM e = elm(element);
    return db_.compare(key, db_.index1().keys.data() + e.keyOffset);
}

int CSortList2::compare(const void* key, const unsigned char* element) {
    const DB_ELM e = elm(element);
    return db_.compare(key, db_.index2().block.data() + e.keyOffset);
}

// ---- index levels ----

int CIndex1::alloc(uint32_t listBytes, uint32_t keyBytes) {
    try {
        listBlock.assign(listBytes, 0);
        keys.assign(keyBytes, 0);
    } catch (...) {
        return -1000;
    }
    // The list works directly on listBlock. Whenever that vector is replaced, load must be called
    // again.
    list.load(listBlock.data(), listBytes);
    list.init();
    keyUsed = 0;
    return 0;
}

void CIndex1::free() {
    list.free();
    listBlock.clear();
    keys.clear();
    keyUsed = 0;
}

int CIndex1::getelm(DB_ELM& out) const {
    if (!list.position()) return 0;
    out = elm(list.element(list.position()));
    return 1;
}

static int growKeys(CIndex1& ix, uint32_t need) {
    if (ix.keyUsed + need <= ix.keys.size()) return 0;
    try {
        // Grows beyond the need to avoid frequent copies: 100 bytes used and 20 wanted gives 120 *
        // 3 / 2 + 4 = 184.
        ix.keys.resize(static_cast<size_t>((ix.keyUsed + need) * 3 / 2 + 4), 0);
    } catch (...) {
        return -1002;
    }
    return 0;
}

// Adds an element at the list's cursor and its key at the end of the key area, padded with zeros
// to a multiple of 4. Room for the key is made first, and keyUsed advances after the list has
// accepted the element, so a failure leaves both consistent.
int CIndex1::insertkey(const void* key, uint32_t length, uint32_t blockSize, int32_t blockOffset) {
    const uint32_t a = pad4(length);
    if (int rc = growKeys(*this, a); rc) return rc;
    unsigned char e[16];
    putElm(e, DB_ELM{blockOffset, blockSize, keyUsed, length});
    int rc = list.insert(e);
    if (rc == -1002) {
        // A full list grows by half and the insertion is tried again (the block moves).
        const uint32_t position = list.position();
        const uint32_t count = list.count();
        // Half as much again plus 16 bytes leaves room for at least one more element, even from a
        // tiny list: 24 bytes become 52.
        std::vector<unsigned char> grown(static_cast<size_t>(list.capacity()) * 3 / 2 + 16, 0);
        std::memcpy(grown.data(), listBlock.data(), 8 + 16 * count);
        listBlock.swap(grown);
        list.load(listBlock.data(), static_cast<uint32_t>(listBlock.size()));
        wr32(listBlock.data() + 4, count);
        // load resets the position but not the remembered predecessor, so the retry goes to the
        // same place after a hit as after a missed seek.
        if (position) list.seekjump(position);
        rc = list.insert(e);
    }
    if (rc) return rc;
    std::memcpy(keys.data() + keyUsed, key, length);
    std::memset(keys.data() + keyUsed + length, 0, a - length);
    keyUsed += a;
    return 0;
}

// A key that fits the old padded room is written there; a longer one goes to the end of the area
// and the old room is left idle. Elements hold offsets, so the other keys are not affected.
int CIndex1::overwritekey(const void* key, uint32_t length, uint32_t blockSize, int32_t blockOffset) {
    DB_ELM old{};
    if (!getelm(old)) return -1001;
    const uint32_t a = pad4(length);
    uint32_t at = old.keyOffset;
    if (a > pad4(old.keyLength)) {
        if (int rc = growKeys(*this, a); rc) return rc;
        at = keyUsed;
        keyUsed += a;
    } else {
        std::memset(keys.data() + at, 0, pad4(old.keyLength));
    }
    std::memcpy(keys.data() + at, key, length);
    unsigned char e[16];
    putElm(e, DB_ELM{blockOffset, blockSize, at, length});
    return list.overwrite(e);
}

void CIndex1::rev_endian(bool) {}

int CIndex2::alloc(uint32_t blockBytes) {
    if (blockBytes < 16) return -1000;
    try {
        block.assign(blockBytes, 0);
    } catch (...) {
        return -1000;
    }
    init();
    return 0;
}

void CIndex2::init() {
    std::fill(block.begin(), block.end(), 0);
    // The block begins with the key top, followed by the list with its capacity and count, so
    // elements start at byte 12. Elements grow upwards while keys grow down from the end, and the
    // key top marks the lowest key byte; in an empty block it equals the block size.
    list.load(block.data() + 4, static_cast<uint32_t>(block.size()));
    list.init();
    setKeyTop(static_cast<uint32_t>(block.size()));
}

void CIndex2::free() {
    list.free();
    block.clear();
}

uint32_t CIndex2::keyTop() const { return rd32(block.data()); }
void CIndex2::setKeyTop(uint32_t top) { wr32(block.data(), top); }

int CIndex2::getelm(DB_ELM& out) const {
    if (!list.position()) return 0;
    out = elm(list.element(list.position()));
    return 1;
}

// On entry length is the room in buffer, on return the size of the key. If the room is too small
// the result is -1002 and length tells what is needed. 0 means there is no current element.
int CIndex2::getkey(uint32_t* length, void* buffer) const {
    DB_ELM e{};
    if (!getelm(e)) return 0;
    if (*length < e.keyLength) {
        *length = e.keyLength;
        return -1002;
    }
    std::memcpy(buffer, block.data() + e.keyOffset, e.keyLength);
    *length = e.keyLength;
    return 1;
}

// Points into the block, so the address holds until the block is changed or another one is read.
const unsigned char* CIndex2::getkeyaddr() const {
    DB_ELM e{};
    return getelm(e) ? block.data() + e.keyOffset : nullptr;
}

uint32_t CIndex2::getkeysize() const {
    DB_ELM e{};
    return getelm(e) ? e.keyLength : 0;
}

int CIndex2::insertkey(const void* key, uint32_t length, uint32_t recordSize, int32_t recordOffset) {
    const uint32_t a = pad4(length);
    const uint32_t top = keyTop();
    // Elements and keys must not meet: 12 header bytes, the present elements and the new one, 16
    // bytes each, and the padded key have to fit below the top. In an empty block a 5-byte key
    // pads to 8 and needs a top of at least 36. This test also covers the keys, which the list's
    // own capacity test does not know about.
    if (top < 16 * list.count() + a + 28) return -1002;
    unsigned char e[16];
    putElm(e, DB_ELM{recordOffset, recordSize, top - a, length});
    if (int rc = list.insert(e); rc) return rc;
    std::memset(block.data() + top - a, 0, a);
    std::memcpy(block.data() + top - a, key, length);
    setKeyTop(top - a);
    return 0;
}

int CIndex2::overwritekey(const void* key, uint32_t length, uint32_t recordSize, int32_t recordOffset) {
    DB_ELM old{};
    if (!getelm(old)) return -1001;
    const uint32_t a = pad4(length);
    uint32_t at = old.keyOffset;
    if (a > pad4(old.keyLength)) {
        const uint32_t top = keyTop();
        // No element is added here, so the limit is 12 bytes plus the elements and the key, not
        // the 28 of insertkey.
        if (top < 16 * list.count() + a + 12) return -1002;
        at = top - a;
        setKeyTop(at);
    }
    // Clearing the whole padded room, old or new, leaves no remains of a longer key behind the new
    // one and keeps the zero padding.
    std::memset(block.data() + at, 0, at == old.keyOffset ? pad4(old.keyLength) : a);
    std::memcpy(block.data() + at, key, length);
    unsigned char e[16];
    putElm(e, DB_ELM{recordOffset, recordSize, at, length});
    return list.overwrite(e);
}

int CIndex2::divide(CIndex2& other) {
    // The lower half (the larger half for an odd count) stays here, the rest goes to other.
    const uint32_t n = list.count();
    // Five entries split into 3 and 2.
    const uint32_t lower = (n + 1) / 2;
    // Key offsets in the elements refer to the block as it was, so all reading is done from this
    // copy while the block is refilled. Refilling also drops idle room left by overwritten keys.
    std::vector<unsigned char> saved = block;
    std::vector<unsigned char> rebuilt(block.size(), 0);
    wr32(rebuilt.data(), static_cast<uint32_t>(block.size()));
    wr32(rebuilt.data() + 4, static_cast<uint32_t>(block.size()));
    // Rebuild this block from the saved copy: entries 1..lower with their keys compacted.
    block.swap(rebuilt);
    list.load(block.data() + 4, static_cast<uint32_t>(block.size()));
    list.init();
    setKeyTop(static_cast<uint32_t>(block.size()));
    for (uint32_t i = 1; i <= n; ++i) {
        const DB_ELM e = elm(saved.data() + 12 + 16 * (i - 1));
        CIndex2& target = i <= lower ? *this : other;
        // Moving to the tail makes insertkey append, which preserves the sorted order. Entries go
        // behind whatever other already holds, so it should be empty or hold smaller keys.
        target.list.seektail();
        const int rc = target.insertkey(saved.data() + e.keyOffset, e.keyLength, e.size, e.offset);
        if (rc) {
            // Brings this block back to its old state. Entries already passed to other stay there,
            // so on an error the caller must discard it.
            block.swap(saved);
            list.load(block.data() + 4, static_cast<uint32_t>(block.size()));
            wr32(block.data() + 8, n);
            return rc;
        }
    }
    SetModified();
    return 0;
}

void CIndex2::rev_endian(bool) {}

// ---- the database ----

CVeskDatabase::CVeskDatabase() : index1_(new CIndex1(*this)), index2_(new CIndex2(*this)) {
    std::memcpy(header_.magic, "DBII", 4);
    header_.version = 1;
    // The header takes 36 bytes, so the first level of a new file starts right behind it.
    header_.index1Offset = 36;
    const uint16_t one = 1;
    // On a big-endian host the first byte of a 16-bit 1 is 0.
    reversed_ = *reinterpret_cast<const unsigned char*>(&one) == 0;
}

CVeskDatabase::~CVeskDatabase() {
    close();
    delete index1_;
    delete index2_;
}

namespace {

// Writes the fields one by one at fixed places, so neither struct padding nor the host's byte
// order gets into the file. headerFromBytes has to match it offset for offset.
void headerToBytes(const CVeskDatabase::Header& h, unsigned char* out) {
    std::memcpy(out, h.magic, 4);
    out[4] = static_cast<unsigned char>(h.version & 0xFF);
    out[5] = static_cast<unsigned char>(h.version >> 8);
    out[6] = static_cast<unsigned char>(h.reserved & 0xFF);
    out[7] = static_cast<unsigned char>(h.reserved >> 8);
    wr32(out + 8, h.listSize);
    wr32(out + 12, h.keyAreaSize);
    wr32(out + 16, h.blockSize);
    for (int i = 0; i < 3; ++i) wr32(out + 20 + 4 * i, h.reserved2[i]);
    wr32(out + 32, h.index1Offset);
}

void headerFromBytes(const unsigned char* in, CVeskDatabase::Header& h) {
    std::memcpy(h.magic, in, 4);
    h.version = static_cast<uint16_t>(in[4] | in[5] << 8);
    h.reserved = static_cast<uint16_t>(in[6] | in[7] << 8);
    h.listSize = rd32(in + 8);
    h.keyAreaSize = rd32(in + 12);
    h.blockSize = rd32(in + 16);
    for (int i = 0; i < 3; ++i) h.reserved2[i] = rd32(in + 20 + 4 * i);
    h.index1Offset = rd32(in + 32);
}

// A stored key must end with a zero byte inside its padded space within the area.
bool keyFits(const std::vector<unsigned char>& area, uint32_t limit, uint32_t offset, uint32_t length) {
    // The length is compared with what is left after offset, because adding the two could wrap
    // around. "abc" with length 3 passes thanks to its padding byte; a key of length 4 must have a
    // zero within its own bytes.
    if (length == 0 || offset > limit || length > limit - offset) return false;
    const uint32_t end = std::min(limit, offset + pad4(length));
    for (uint32_t i = offset; i < end; ++i)
        if (area[i] == 0) return true;
    return false;
}

}  // namespace

// For an open that failed part way: frees both levels and the file without writing back index
// changes.
void CVeskDatabase::closeSub() {
    index1_->free();
    index2_->free();
    file_.close();
    open_ = false;
}

int CVeskDatabase::open(const char* path, const char* mode, uint32_t count, uint32_t keysPerBlock,
                        uint32_t keyLength) {
    // An earlier database is written back and closed first. count, keysPerBlock and keyLength are
    // size hints, with 0 choosing the defaults, and larger sizes in the file's header win over
    // them.
    close();
    if (!path || !mode) return -1001;
    if (std::strncmp(mode, "w+", 2) == 0 || std::strncmp(mode, "r+", 2) == 0) {
        readOnly_ = false;
    } else if (mode[0] == 'r') {
        readOnly_ = true;
    } else {
        return -1001;
    }
    path_ = path;
    if (file_.open(path, mode) != 0) return -2000;
    unsigned char head[36];
    const long got = file_.read(head, 36);
    new_ = false;
    // A full header must carry a known magic and a version up to 1. No bytes at all in a writable
    // file means a new database; a partial header, or an empty file opened for reading, is an
    // error.
    if (got == 36) {
        Header h{};
        headerFromBytes(head, h);
        if ((std::memcmp(h.magic, "DBII", 4) != 0 && std::memcmp(h.magic, "DBMM", 4) != 0) || h.version > 1) {
            file_.close();
            return -9998;
        }
        header_ = h;
    } else if (readOnly_ || got > 0) {
        file_.close();
        return -2002;
    } else {
        new_ = true;
        header_ = Header{};
        std::memcpy(header_.magic, "DBII", 4);
        header_.version = 1;
        header_.index1Offset = 36;
    }
    if (keyLength == 0) keyLength = 16;
    // With count 10000 and no keysPerBlock this gives 10000 / 512 = 19 blocks, hence a list of 16
    // * 19 + 8 = 312 bytes. With the default key length of 16 a block takes 512 * 32 + 12 = 16396
    // bytes.
    uint32_t blocks = 512, perBlock = 512;
    if (keysPerBlock) {
        perBlock = keysPerBlock;
        blocks = count ? std::max<uint32_t>(1, count / keysPerBlock) : 512;
    } else if (count) {
        blocks = std::max<uint32_t>(1, count / 512);
    }
    const uint32_t listBytes = std::max(16 * blocks + 8, header_.listSize);
    const uint32_t keyBytes = std::max(keyLength * blocks, header_.keyAreaSize);
    const uint32_t blockBytes = std::max(perBlock * (keyLength + 16) + 12, header_.blockSize);
    // Numbers read from the file must fit the file itself. Every look-up allocates and clears a
    // block of the header's size, so that size is bounded by the file (a block lies in it;
    // the sizes asked for here are always granted) and by the format's limit.
    constexpr uint32_t kMaxBlockBytes = 64u << 20;
    const long fileLength = file_.length();
    const long blockRoom = std::max<long>(fileLength, perBlock * (keyLength + 16) + 12);
    if (!new_ && (static_cast<long>(header_.index1Offset) + static_cast<long>(header_.listSize) +
                      static_cast<long>(header_.keyAreaSize) > fileLength ||
                  header_.listSize < 8 || (header_.listSize - 8) % 16 != 0 ||
                  header_.blockSize < 12 || header_.blockSize > kMaxBlockBytes ||
                  static_cast<long>(header_.blockSize) > blockRoom)) {
        file_.close();
        return -2002;
    }
    // Applies to the block buffer and to blocks written from now on; those already in the file
    // keep the size given in their first-level element.
    header_.blockSize = blockBytes;
    if (index1_->alloc(listBytes, keyBytes) != 0 || index2_->alloc(blockBytes) != 0) {
        closeSub();
        return -1000;
    }
    if (new_) {
        unsigned char out[36];
        headerToBytes(header_, out);
        if (file_.seekhead(0) != 0 || file_.write(out, 36) != 36 || file_.flush() != 0) {
            closeSub();
            return -2004;
        }
    } else {
        // alloc has pointed the list at this memory, so the elements are visible to it as soon as
        // the bytes are read.
        if (file_.seekhead(header_.index1Offset) < 0 ||
            file_.read(index1_->listBlock.data(), header_.listSize) != static_cast<long>(header_.listSize)) {
            closeSub();
            return -2002;
        }
        // The file stores the used size as capacity. Left like that, the list would count as full
        // at the first insertion.
        wr32(index1_->listBlock.data(), listBytes);  // the reader's own capacity
        if (header_.keyAreaSize > index1_->keys.size()) {
            closeSub();
            return -1002;
        }
        if (header_.keyAreaSize &&
            file_.read(index1_->keys.data(), header_.keyAreaSize) != static_cast<long>(header_.keyAreaSize)) {
            closeSub();
            return -2002;
        }
        index1_->keyUsed = header_.keyAreaSize;
        const uint32_t n = rd32(index1_->listBlock.data() + 4);
        // The count has to account for the stored size exactly, 3 elements for 56 bytes. The
        // 64-bit product keeps a huge count from wrapping to a matching number.
        if (8 + 16ull * n != header_.listSize) {
            closeSub();
            return -2002;
        }
        for (uint32_t i = 0; i < n; ++i) {
            const DB_ELM e = elm(index1_->listBlock.data() + 8 + 16 * i);
            // Each block must have a terminated key, fit the block buffer, be large enough for its
            // 12 header bytes and lie within the file. readBlock relies on these entries later.
            if (!keyFits(index1_->keys, index1_->keyUsed, e.keyOffset, e.keyLength) ||
                e.size > blockBytes || e.size < 12 || position(e.offset) + static_cast<long>(e.size) > fileLength) {
                closeSub();
                return -2002;
            }
        }
    }
    // No block is loaded yet; a cachedSize_ of 0 says so, and the first seek reads one.
    index2_->init();
    cachedOffset_ = 0;
    cachedSize_ = 0;
    index1Modified_ = false;
    open_ = true;
    return 0;
}

// Writes the block back to where it came from and in the size it was read with, so its neighbours
// in the file are not touched. Nothing happens for an unchanged block, a read-only file or an
// empty cache.
int CVeskDatabase::writeCachedBlock() {
    if (!index2_->IsModified() || readOnly_ || cachedSize_ == 0) return 0;
    if (file_.seekhead(position(cachedOffset_)) < 0 ||
        file_.write(index2_->block.data(), cachedSize_) != static_cast<long>(cachedSize_))
        return -2004;
    index2_->ClModified();
    return 0;
}

int CVeskDatabase::readBlock(const DB_ELM& e) {
    // Forgotten before anything can fail, so after an error the half-read buffer is not taken for
    // a cached block or written back.
    cachedOffset_ = 0;
    cachedSize_ = 0;
    if (e.size > index2_->block.size() || e.size < 12) return -2002;
    std::fill(index2_->block.begin(), index2_->block.end(), 0);
    if (file_.seekhead(position(e.offset)) < 0 ||
        file_.read(index2_->block.data(), e.size) != static_cast<long>(e.size))
        return -2002;
    // Check what the block says of itself against its size.
    const uint32_t top = rd32(index2_->block.data());
    const uint32_t n = rd32(index2_->block.data() + 8);
    // The element table must end at or below the key top, which itself lies within the block: 2
    // elements need a top of at least 12 + 32 = 44. The multiplication is done in 64 bits so that
    // a large count cannot wrap.
    if (top > e.size || 12 + 16ull * n > top) return -2002;
    for (uint32_t i = 0; i < n; ++i) {
        const DB_ELM k = elm(index2_->block.data() + 12 + 16 * i);
        if (k.keyOffset < top || !keyFits(index2_->block, e.size, k.keyOffset, k.keyLength)) return -2002;
    }
    index2_->list.load(index2_->block.data() + 4, static_cast<uint32_t>(index2_->block.size()));
    // load has just put the buffer's size here. The stored size replaces it, since
    // writeCachedBlock writes back that many bytes.
    wr32(index2_->block.data() + 4, e.size);
    index2_->ClModified();
    cachedOffset_ = e.offset;
    cachedSize_ = e.size;
    return 0;
}

// Brings the block of the current first-level element into memory. If it is already there it
// stays, cursor and changes included; otherwise a changed block is written back first, as reading
// would overwrite it.
int CVeskDatabase::switchBlock() {
    DB_ELM e{};
    if (!index1_->getelm(e)) return 0;
    if (cachedSize_ != 0 && e.offset == cachedOffset_) return 0;
    if (int rc = writeCachedBlock(); rc) return rc;
    return readBlock(e);
}

// Returns 1 for a hit, 0 for a miss and a negative code for an error. After a miss the second
// level remembers the gap, so stepping on or inserting can go on from there.
int CVeskDatabase::seek(const void* key) {
    if (!open_) return -2002;
    CSortList1& l1 = index1_->list;
    if (l1.count() == 0) return 0;
    if (l1.seek(key)) {
        if (int rc = switchBlock(); rc) return rc;
        const uint32_t p = index2_->list.seek(key);
        // The key equals the first key of this block, so equal keys may have begun at the end of
        // the block before. That one is tried first, so that the seek ends on the first duplicate;
        // if it has none, the cursor returns to the head of this block.
        if (p == 1 && l1.position() > 1) {
            l1.seekprev();
            if (int rc = switchBlock(); rc) return rc;
            if (index2_->list.seek(key)) return 1;
            l1.seeknext();
            if (int rc = switchBlock(); rc) return rc;
            index2_->list.seekhead();
            return 1;
        }
        return p ? 1 : 0;
    }
    // The key starts no block, so it can only be in the block before the gap. With blocks starting
    // at a, m and t, a seek for p reads the block of m. A key below all of them falls back to the
    // first block.
    if (!l1.seekprev()) l1.seekhead();
    if (int rc = switchBlock(); rc) return rc;
    return index2_->list.seek(key) ? 1 : 0;
}

int CVeskDatabase::seekhead() {
    if (!open_ || !index1_->list.seekhead()) return 0;
    if (int rc = switchBlock(); rc) return rc;
    return index2_->list.seekhead();
}

int CVeskDatabase::seektail() {
    if (!open_ || !index1_->list.seektail()) return 0;
    if (int rc = switchBlock(); rc) return rc;
    return index2_->list.seektail();
}

// Steps within the block and moves on to the head of the next one when it is exhausted. At the end
// of the last block it returns 0 and both cursors stay.
int CVeskDatabase::seeknext() {
    if (!open_) return 0;
    if (index2_->list.seeknext()) return 1;
    if (!index1_->list.seeknext()) return 0;
    if (int rc = switchBlock(); rc) return rc;
    return index2_->list.seekhead();
}

int CVeskDatabase::seekprev() {
    if (!open_) return 0;
    if (index2_->list.seekprev()) return 1;
    if (!index1_->list.seekprev()) return 0;
    if (int rc = switchBlock(); rc) return rc;
    return index2_->list.seektail();
}

int CVeskDatabase::ishead() const { return index1_->list.ishead() && index2_->list.ishead(); }
int CVeskDatabase::istail() const { return index1_->list.istail() && index2_->list.istail(); }

int CVeskDatabase::getkey(uint32_t* length, void* buffer) const {
    if (!length) return 0;
    return index2_->getkey(length, buffer);
}

int CVeskDatabase::getrecordinfo(uint32_t* size, uint32_t* offset) const {
    DB_ELM e{};
    if (!index2_->getelm(e)) return 0;
    if (size) *size = e.size;
    // Handed out as stored: a complemented offset comes through as a large unsigned number and is
    // not decoded here.
    if (offset) *offset = static_cast<uint32_t>(e.offset);
    return 1;
}

// Changes where flush will put the first level. The marks make it write list and keys there even
// if no key has changed.
void CVeskDatabase::setindex1offset(uint32_t offset) {
    header_.index1Offset = offset;
    index1Modified_ = true;
    index1_->SetModified();
}

// Writes the whole block at offset and appends it to the first level under its first key. Because
// it is appended, blocks must be passed in ascending key order, or the search in the first level
// fails. A block without keys is skipped.
int CVeskDatabase::writeBlock(int32_t offset) {
    CIndex2& b = *index2_;
    if (b.getnkey() == 0) return 0;
    const uint32_t size = static_cast<uint32_t>(b.block.size());
    wr32(b.block.data() + 4, size);
    if (file_.seekhead(position(offset)) < 0 || file_.write(b.block.data(), size) != static_cast<long>(size))
        return -2004;
    const DB_ELM first = elm(b.block.data() + 12);
    index1_->list.seektail();
    return index1_->insertkey(b.block.data() + first.keyOffset, first.keyLength, size, offset);
}

// The cached block goes first, then the first level, and the header last, because it carries the
// sizes settled in the step before.
int CVeskDatabase::flush() {
    if (!open_ || readOnly_) return 0;
    if (int rc = writeCachedBlock(); rc) return rc;
    if (index1_->IsModified() || index1Modified_) {
        header_.listSize = index1_->getusedelmbuffersize();
        header_.keyAreaSize = index1_->keyUsed;
        if (file_.seekhead(header_.index1Offset) < 0) return -2003;
        std::vector<unsigned char> listBytes(index1_->listBlock.begin(), index1_->listBlock.begin() + header_.listSize);
        // The copy gets the used size as its capacity word, while the list in memory keeps its
        // real capacity. The keys follow directly behind the list, where open reads them.
        wr32(listBytes.data(), header_.listSize);
        if (file_.write(listBytes.data(), header_.listSize) != static_cast<long>(header_.listSize) ||
            (header_.keyAreaSize &&
             file_.write(index1_->keys.data(), header_.keyAreaSize) != static_cast<long>(header_.keyAreaSize)))
            return -2004;
        index1_->ClModified();
        index1Modified_ = false;
    }
    unsigned char out[36];
    headerToBytes(header_, out);
    if (file_.seekhead(0) != 0 || file_.write(out, 36) != 36 || file_.flush() != 0) return -2004;
    return 0;
}

int CVeskDatabase::close() {
    if (!open_) return 0;
    // A failed write-back is reported, not hidden.
    const int flushed = flush();
    index1_->free();
    index2_->free();
    const int closed = file_.close();
    open_ = false;
    if (flushed) return flushed;
    return closed ? -2001 : 0;
}

// Renews just the file handle; both index levels and the cached block stay in memory. The mode has
// no number this time, so a former memory image is written out and not set up again.
int CVeskDatabase::reopen() {
    if (file_.close() != 0) return -2000;
    return file_.open(path_.c_str(), readOnly_ ? "r" : "r+") == 0 ? 0 : -2000;
}

// Compares bytes as unsigned with ASCII letters folded to lower case, so Run equals run and
// Shift_JIS lead bytes sort behind ASCII. Both keys must end in a NUL.
int CIrregKeyData::compare(const void* sought, const void* stored) {
    const auto* a = static_cast<const unsigned char*>(sought);
    const auto* b = static_cast<const unsigned char*>(stored);
    for (;; ++a, ++b) {
        const int ca = (*a >= 'A' && *a <= 'Z') ? *a + 32 : *a;
        const int cb = (*b >= 'A' && *b <= 'Z') ? *b + 32 : *b;
        // When the stored key ends, the rest of the sought one decides: 0 if it ends too, positive
        // if it is longer, as with runs against run. If the sought key ends first, the difference
        // below is negative.
        if (*b == 0) return *a;
        if (ca != cb) return ca - cb;
    }
}
