/*
 * The decoder walks the data with one read position and fills the table with one write position.
 * The count is read first, then each number becomes a word, then the two strings follow directly
 * after the last word. Each step checks the input before reading and the remaining space before
 * writing, so a failing call leaves in the table whatever it had already written.
 */
#include "wb/tdecoder_je.h"

#include <cstring>

namespace {

constexpr std::size_t kSlack = 10;

// A variable-length number at p[*at] within length; false when the data ends inside it.
bool readNumber(const unsigned char* p, std::size_t length, std::size_t* at, long* value) {
    if (*at >= length) return false;
    const unsigned b = p[(*at)++];
    // Tested before the prefix bits, because 0xFF would otherwise count as a 111xxxxx byte and
    // take three more.
    if (b == 0xFF) {
        *value = -1;
        return true;
    }
    if (b < 0x80) {
        *value = long(b);
        return true;
    }
    const int extra = b < 0xC0 ? 1 : b < 0xE0 ? 2 : 3;
    // All extra bytes must be present before one is consumed; on failure *value stays as it was.
    if (*at + std::size_t(extra) > length) return false;
    // The prefix bits are masked off and the rest become the high part: 0x81 0x02 gives 1, then 1
    // << 8 | 2 = 258.
    long v = extra == 1 ? long(b & 0x3F) : long(b & 0x1F);
    for (int i = 0; i < extra; ++i) v = v << 8 | p[(*at)++];
    *value = v;
    return true;
}

}  // namespace

extern "C" int td_get_count(const unsigned char* data, std::size_t length, long* count) {
    if (!data || !count) return kTDJeErrMissing;
    std::size_t at = 2;
    return readNumber(data, length, &at, count) ? 0 : kTDJeErrDamaged;
}

extern "C" int td_get_data(const unsigned char* data, std::size_t length, unsigned char* out,
                           std::size_t size) {
    if (!data || !out) return kTDJeErrMissing;
    if (size < kSlack) return kTDJeErrMissing;
    std::size_t left = size - kSlack;
    std::size_t at = 2, put = 0;
    long count = 0;
    if (!readNumber(data, length, &at, &count)) return kTDJeErrDamaged;
    // The count is signed, so -1 runs no iteration and the strings are read next.
    for (long i = 0; i < count; ++i) {
        long value = 0;
        if (!readNumber(data, length, &at, &value)) return kTDJeErrDamaged;
        if (left < 2) return kTDJeErrMissing;
        const uint16_t word = uint16_t(value & 0xFFFF);
        std::memcpy(out + put, &word, 2);  // host byte order, as the table is read
        put += 2;
        left -= 2;
    }
    for (int s = 0; s < 2; ++s) {
        const void* nul = at < length ? std::memchr(data + at, 0, length - at) : nullptr;
        if (!nul) return kTDJeErrDamaged;
        // n includes the NUL, so an empty string still takes one byte of the table.
        const std::size_t n = std::size_t(static_cast<const unsigned char*>(nul) - (data + at)) + 1;
        if (n > left) return kTDJeErrMissing;
        std::memcpy(out + put, data + at, n);
        put += n;
        left -= n;
        at += n;
    }
    return 0;
}
