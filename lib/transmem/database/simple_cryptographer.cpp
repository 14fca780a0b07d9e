/*
 * Scrambles a block of bytes in place and restores it, through a pair of functions that the
 * constructor picks by method number. The key bytes depend on the position counted from the start
 * of each call, so both directions must begin at the same byte of the data.
 */
#include "transmem/database/simple_cryptographer.h"

#include <stdexcept>

namespace {

void DoNothing(unsigned char*, std::size_t) {}

// Method 1: each byte XORed with a position-dependent key byte (its own inverse).
unsigned char keyByte1(std::size_t i) {
    // The sum wraps to one byte: position 1 gives 0xE4, position 2 gives 0x21.
    return static_cast<unsigned char>(0xA7 + 0x3D * (i % 256));
}

void Scramble1(unsigned char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) data[i] ^= keyByte1(i);
}

// Method 2: a position-dependent value added, then the bits rotated left by three.
unsigned char keyByte2(std::size_t i) {
    return static_cast<unsigned char>(0x5B + 0x11 * (i % 256));
}

void Scramble2(unsigned char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // At position 0 the byte 0x41 becomes 0x9C by the addition and 0xE4 by the rotation;
        // Unscramble2 must therefore rotate back before it subtracts.
        const unsigned char v = static_cast<unsigned char>(data[i] + keyByte2(i));
        data[i] = static_cast<unsigned char>(v << 3 | v >> 5);
    }
}

void Unscramble2(unsigned char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char v = static_cast<unsigned char>(data[i] >> 3 | data[i] << 5);
        data[i] = static_cast<unsigned char>(v - keyByte2(i));
    }
}

}  // namespace

NSimpleCryptographer::NSimpleCryptographer(int method) {
    switch (method) {
        case 0:
            scramble_ = unscramble_ = DoNothing;
            break;
        case 1:
            scramble_ = unscramble_ = Scramble1;
            break;
        case 2:
            scramble_ = Scramble2;
            unscramble_ = Unscramble2;
            break;
        default:
            throw std::invalid_argument("NSimpleCryptographer: unknown method");
    }
}
