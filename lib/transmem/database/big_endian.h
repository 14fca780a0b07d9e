// The stored numbers of the translation memory's files: 16- and 32-bit, big-endian.
#pragma once

#include <cstdint>

namespace ntaiyaku {

inline void put16(unsigned char* p, unsigned v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}
inline void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
inline unsigned get16(const unsigned char* p) { return (unsigned{p[0]} << 8) | p[1]; }
inline std::uint32_t get32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

}  // namespace ntaiyaku
