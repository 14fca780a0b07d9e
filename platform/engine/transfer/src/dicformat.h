/*
 * Fixes the sizes and header positions of the binary dictionary and converts its integers to and
 * from bytes. The read and write helpers mirror each other and do no bounds checks, so callers
 * must ensure that 4 or 2 bytes are available at p.
 */
#pragma once
// Byte layout of the compiled system dictionary (ej.dic); see ej-dic-format.md. Shared by the
// reader and the generator. All integers are little-endian.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace wb::engine::dicformat {

// All eight bytes are compared, including the closing zero.
inline constexpr char kMagic[8] = {'W', 'B', 'E', 'J', 'D', 'I', 'C', '\0'};
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kHeaderSize = 40;
// Records have a fixed size, so record i starts at i * 12 from its table's offset.
inline constexpr uint32_t kEntrySize = 12;
inline constexpr uint32_t kFormSize = 12;

// Header fields (byte offsets).
inline constexpr uint32_t kOffVersion = 8;
inline constexpr uint32_t kOffEntryCount = 12;
inline constexpr uint32_t kOffEntries = 16;
inline constexpr uint32_t kOffFormCount = 20;
inline constexpr uint32_t kOffForms = 24;
inline constexpr uint32_t kOffStrings = 28;
inline constexpr uint32_t kOffStringsSize = 32;

// Assembling single bytes works at any alignment and on any host byte order: 28 00 00 00 in hex
// reads as 40.
inline uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint16_t readU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void writeU32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}
inline void writeU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace wb::engine::dicformat
