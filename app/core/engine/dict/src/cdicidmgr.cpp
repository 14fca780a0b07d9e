/*
 * Keeps dictionary names in one byte buffer and derives each name's ID from its place there. Names
 * stand one after another, each closed by a NUL; the first slot has ID firstID_, the next firstID_
 * + 1, and a lone NUL is a free slot, so "a", "", "b" hold firstID_ and firstID_ + 2. Because an
 * ID is only a position, no slot is ever taken out on its own. Loading and saving copy the same
 * bytes behind a two-byte first ID. The two functions at the end turn an ID into two base-36
 * digits and back.
 */
#include "wb/cdicidmgr.h"

#include <cstring>
#include <new>

namespace {

// Folds ASCII letters only: the bytes of a multibyte UTF-8 character pass unchanged, so such
// characters must match exactly.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(const char* a, std::size_t aLength, const char* b, std::size_t bLength) {
    if (aLength != bLength) return false;
    for (std::size_t i = 0; i < aLength; ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// The name's length, or -1 when it is empty or 1,024 bytes or more.
long nameLength(const char* name) {
    // The search stops after kDicIDNameMax + 1 bytes, so an overlong name is refused without being
    // measured to its end.
    if (!name) return -1;
    const void* nul = std::memchr(name, 0, kDicIDNameMax + 1);
    if (!nul) return -1;
    const long n = static_cast<const char*>(nul) - name;
    return n == 0 ? -1 : n;
}

}  // namespace

// The allocation does not throw: on failure buffer_ stays null, and the lookups and changes answer
// -1.
CDicIDMgr::CDicIDMgr() {
    buffer_.reset(new (std::nothrow) char[kDicIDBufferStep]);
    if (buffer_) capacity_ = kDicIDBufferStep;
}

CDicIDMgr::~CDicIDMgr() = default;

void CDicIDMgr::reset() {
    used_ = 0;
    firstID_ = kDicIDFirst;
}

// Makes room for extra bytes behind the used ones, with one step to spare, cut to kDicIDBufferMax.
// On false the old buffer and its names are untouched. On true the buffer may have moved, so a
// pointer from buffer_.get() must be fetched again.
bool CDicIDMgr::reserve(std::size_t extra) {
    const std::size_t needed = std::size_t(used_) + extra;
    if (needed <= std::size_t(capacity_)) return true;
    std::size_t grown = needed + kDicIDBufferStep;
    if (grown > std::size_t(kDicIDBufferMax)) grown = kDicIDBufferMax;
    if (needed > grown) return false;
    std::unique_ptr<char[]> bigger(new (std::nothrow) char[grown]);
    if (!bigger) return false;
    if (used_ > 0) std::memcpy(bigger.get(), buffer_.get(), std::size_t(used_));
    buffer_ = std::move(bigger);
    capacity_ = int(grown);
    return true;
}

bool CDicIDMgr::insertAt(std::size_t at, const char* name, std::size_t length,
                         bool replaceFree) {
    // A free slot is its NUL alone: the name goes in front of that NUL.
    const std::size_t extra = replaceFree ? length : length + 1;
    if (!reserve(extra)) return false;
    char* b = buffer_.get();
    // The regions overlap, hence memmove. Putting "xy" into the free slot of "a", "", "b" (5
    // bytes, offset 2) moves 3 bytes to offset 4 and gives 7 bytes; the free slot's own NUL now
    // closes "xy".
    std::memmove(b + at + extra, b + at, std::size_t(used_) - at);
    std::memcpy(b + at, name, length);
    if (!replaceFree) b[at + length] = '\0';
    used_ += int(extra);
    return true;
}

// Room for the whole addition is reserved first, so a failure leaves no free slots behind without
// their name.
bool CDicIDMgr::appendSlots(int freeSlots, const char* name, std::size_t length) {
    if (!reserve(std::size_t(freeSlots) + length + 1)) return false;
    char* b = buffer_.get();
    std::memset(b + used_, 0, std::size_t(freeSlots));
    used_ += freeSlots;
    std::memcpy(b + used_, name, length);
    b[used_ + int(length)] = '\0';
    used_ += int(length) + 1;
    return true;
}

int CDicIDMgr::load_dicid_list(const unsigned char* bytes, std::size_t length) {
    if (!buffer_) {
        const std::size_t size = std::min<std::size_t>(length + kDicIDBufferStep, kDicIDBufferMax);
        buffer_.reset(new (std::nothrow) char[size]);
        if (!buffer_) return -1;
        capacity_ = int(size);
    }
    // The old list is gone from here on: an error below leaves an empty list, not the previous
    // one. Fewer than three bytes hold no name and count as an empty list.
    reset();
    if (!bytes || length < 3) return 0;
    const int first = (int(bytes[0]) << 8) | bytes[1];
    const char* names = reinterpret_cast<const char*>(bytes + 2);
    const std::size_t namesLength = length - 2;
    const bool terminated = names[namesLength - 1] == '\0';
    if (first < kDicIDFirst || first >= kDicIDLimit) return -3;
    // Check every name before taking any.
    int id = first;
    // Each slot uses up one ID, free ones included. A last name without a NUL ends at namesLength,
    // which puts at beyond the end and stops the loop.
    for (std::size_t at = 0; at < namesLength; ++id) {
        const void* nul = std::memchr(names + at, 0, namesLength - at);
        const std::size_t end = nul ? std::size_t(static_cast<const char*>(nul) - names) : namesLength;
        if (end - at > std::size_t(kDicIDNameMax) || id >= kDicIDLimit) return -3;
        at = end + 1;
    }
    // The other methods run strlen over the slots, so a missing last NUL is added.
    const std::size_t total = namesLength + (terminated ? 0 : 1);
    if (!reserve(total)) return -4;
    std::memcpy(buffer_.get(), names, namesLength);
    if (!terminated) buffer_[namesLength] = '\0';
    used_ = int(total);
    firstID_ = int16_t(first);
    return 0;
}

// A null buffer asks for the size: 5 bytes of names answer 7. The first ID is written high byte
// first, as load_dicid_list reads it.
int CDicIDMgr::save_dicid_list(unsigned char* buffer, std::size_t size) const {
    if (!buffer_) return -1;
    const int needed = used_ + 2;
    if (!buffer) return needed;
    if (size < std::size_t(needed)) return -2;
    buffer[0] = static_cast<unsigned char>((uint16_t(firstID_) >> 8) & 0xFF);
    buffer[1] = static_cast<unsigned char>(uint16_t(firstID_) & 0xFF);
    if (used_ > 0) std::memcpy(buffer + 2, buffer_.get(), std::size_t(used_));
    return needed;
}

void CDicIDMgr::clear_dicid_list() { load_dicid_list(nullptr, 0); }

// Gives the memory back too. load_dicid_list, which clear_dicid_list also calls, allocates a new
// buffer.
int CDicIDMgr::free_dicid_list() {
    if (!buffer_) return -1;
    buffer_.reset();
    capacity_ = 0;
    reset();
    return 0;
}

// Finds the ID of a name or gives it one: the first free slot, else a new slot at the end. Answers
// -1 without a buffer, -3 for an empty or overlong name, -2 when the IDs are used up and -4 when
// there is no room.
int CDicIDMgr::get_dicid_by_name(const char* name) {
    if (!buffer_) return -1;
    const long length = nameLength(name);
    if (length < 0) return -3;
    const char* b = buffer_.get();
    long freeAt = -1;
    int freeID = 0;
    int id = firstID_;
    std::size_t at = 0;
    // Every slot is looked at: a free slot in front of the name must not give it a second ID.
    for (; at < std::size_t(used_); ++id) {
        const std::size_t slotLength = std::strlen(b + at);
        if (slotLength == 0) {
            if (freeAt < 0) {
                freeAt = long(at);
                freeID = id;
            }
        } else if (sameName(b + at, slotLength, name, std::size_t(length))) {
            return id;
        }
        at += slotLength + 1;
    }
    if (freeAt >= 0) {
        if (!insertAt(std::size_t(freeAt), name, std::size_t(length), true)) return -4;
        return freeID;
    }
    if (id >= kDicIDLimit) return -2;
    if (!appendSlots(0, name, std::size_t(length))) return -4;
    return id;
}

// A free slot answers 1 with an empty name. The name is copied only when it fits with its NUL;
// 1,024 bytes hold any name.
int CDicIDMgr::get_dicid_by_name(int dicID, char* nameOut, std::size_t size) const {
    if (!buffer_) return -1;
    if (dicID < firstID_ || dicID >= kDicIDLimit) return -2;
    const char* b = buffer_.get();
    int id = firstID_;
    for (std::size_t at = 0; at < std::size_t(used_); ++id) {
        const std::size_t slotLength = std::strlen(b + at);
        if (id == dicID) {
            if (nameOut && slotLength < size) std::memcpy(nameOut, b + at, slotLength + 1);
            return 1;
        }
        at += slotLength + 1;
    }
    return -2;
}

int CDicIDMgr::set_dicid_with_name(int dicID, const char* name) {
    if (!buffer_) return -1;
    const long length = nameLength(name);
    if (length < 0) return -3;
    // The system ID is accepted but never stored: it has no slot in the list.
    if (dicID == kDicIDSystem) return kDicIDSystem;
    if (dicID < firstID_ || dicID >= kDicIDLimit) return -2;
    const char* b = buffer_.get();
    int id = firstID_;
    long slotAt = -1;
    std::size_t slotLengthAt = 0;
    std::size_t at = 0;
    for (; at < std::size_t(used_); ++id) {
        const std::size_t slotLength = std::strlen(b + at);
        if (slotLength > 0 && sameName(b + at, slotLength, name, std::size_t(length)))
            return id;  // the name keeps the ID it has
        if (id == dicID) {
            slotAt = long(at);
            slotLengthAt = slotLength;
        }
        at += slotLength + 1;
    }
    if (slotAt >= 0) {
        if (slotLengthAt > 0) return dicID;  // taken by another name: nothing changes
        if (!insertAt(std::size_t(slotAt), name, std::size_t(length), true)) return -4;
        return dicID;
    }
    // No slot has this ID yet, and id is now the one after the last slot. With id 41 and dicID 45,
    // four free slots take 41 to 44 and the name gets 45.
    if (!appendSlots(dicID - id, name, std::size_t(length))) return -4;
    return dicID;
}

// Writes exactly two characters and no NUL: 1 gives "01", 37 gives "11", 1295 gives "ZZ". An ID
// out of range leaves two spaces.
int CDicIDMgr::GetDictIDString(char out[2], int dicID) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (!out) return -1;
    if (dicID < 0 || dicID >= 36 * 36) {
        out[0] = out[1] = ' ';
        return -1;
    }
    out[0] = kDigits[dicID / 36];
    out[1] = kDigits[dicID % 36];
    return 0;
}

// Reads two bytes in any case, so the caller checks the length first. "1Z" gives 1 * 36 + 35 = 71;
// lower-case letters are refused.
int CDicIDMgr::GetDictIDNum(const char* two) {
    if (!two) return -1;
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        const char c = two[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'Z') digit = c - 'A' + 10;
        else return -1;
        value = value * 36 + digit;
    }
    return value;
}
