#pragma once
// Byte classes of the two Japanese double-byte codes (Shift-JIS and EUC-JP) and of ASCII.
// The table is constant and safe to read from any thread.

#include <array>
#include <cstdint>

namespace tallvane {

enum CharClassBit : uint16_t {
    kCcControl = 0x0001,        // 0x00-0x1F, 0x7F, 0xFF
    kCcSpace = 0x0002,          // 0x09-0x0D, 0x20
    kCcBlank = 0x0004,          // 0x09, 0x20
    kCcPrint = 0x0008,          // 0x20-0x7E
    kCcGraph = 0x0010,          // 0x21-0x7E
    kCcPunct = 0x0020,          // ASCII punctuation
    kCcDigit = 0x0040,          // 0-9
    kCcUpper = 0x0080,          // A-Z
    kCcLower = 0x0100,          // a-z
    kCcHankaku = 0x0200,        // half-width katakana range 0xA0-0xDF
    kCcSjisLead = 0x0400,       // 0x81-0x9F, 0xE0-0xFC
    kCcSjisTrail = 0x0800,      // 0x40-0x7E, 0x80-0xFC
    kCcSjisNotSingle = 0x1000,  // 0x80-0x9F, 0xE0-0xFC
    kCcEucByte = 0x2000,        // 0xA1-0xFE
};

namespace detail {
constexpr uint16_t charClassOf(unsigned c) {
    uint16_t bits = 0;
    if (c <= 0x1F || c == 0x7F || c == 0xFF) bits |= kCcControl;
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20) bits |= kCcSpace;
    if (c == 0x09 || c == 0x20) bits |= kCcBlank;
    if (c >= 0x20 && c <= 0x7E) bits |= kCcPrint;
    if (c >= 0x21 && c <= 0x7E) bits |= kCcGraph;
    if ((c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
        (c >= 0x7B && c <= 0x7E))
        bits |= kCcPunct;
    if (c >= '0' && c <= '9') bits |= kCcDigit;
    if (c >= 'A' && c <= 'Z') bits |= kCcUpper;
    if (c >= 'a' && c <= 'z') bits |= kCcLower;
    if (c >= 0xA0 && c <= 0xDF) bits |= kCcHankaku;
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) bits |= kCcSjisLead;
    if ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC)) bits |= kCcSjisTrail;
    if ((c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) bits |= kCcSjisNotSingle;
    if (c >= 0xA1 && c <= 0xFE) bits |= kCcEucByte;
    return bits;
}
constexpr std::array<uint16_t, 256> makeCharClassTable() {
    std::array<uint16_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) t[c] = charClassOf(c);
    return t;
}
}  // namespace detail

template <int N>
struct Ctype_Utilities {
    static constexpr std::array<uint16_t, 256> CharClassTable = detail::makeCharClassTable();

    static constexpr bool has(int c, uint16_t bits) {
        return (CharClassTable[static_cast<unsigned char>(c)] & bits) != 0;
    }
    static constexpr bool isEUC1(int c) { return has(c, kCcEucByte); }
    static constexpr bool isSJIS1(int c) { return has(c, kCcSjisLead); }
    static constexpr bool isSJIS2(int c) { return has(c, kCcSjisTrail); }
    static constexpr bool isHankaku(int c) { return has(c, kCcHankaku); }
    static constexpr bool isDigit(int c) { return has(c, kCcDigit); }
    static constexpr bool isAlpha(int c) { return has(c, kCcUpper | kCcLower); }
    static constexpr bool isAlnum(int c) { return has(c, kCcUpper | kCcLower | kCcDigit); }
    static constexpr bool isSpace(int c) { return has(c, kCcSpace); }
    static constexpr bool isUpper(int c) { return has(c, kCcUpper); }
    static constexpr bool isLower(int c) { return has(c, kCcLower); }
    // ASCII letters only; every other byte is returned unchanged.
    static constexpr int toLower(int c) { return isUpper(c) ? c + 0x20 : c; }
    static constexpr int toUpper(int c) { return isLower(c) ? c - 0x20 : c; }
};

using Ctype = Ctype_Utilities<0>;

// The Shift-JIS lead-byte test of the library (0x81-0x9F, 0xE0-0xFC).
constexpr bool isSjisLead(unsigned char c) { return Ctype::isSJIS1(c); }

}  // namespace tallvane
