#pragma once
// NSimpleCryptographer: the in-place byte scrambler that the database formats apply to parts of
// their header and, when a database asks for it, to its records. It only keeps text from being
// read at a glance in a hex viewer; it protects nothing and must never be presented to the user
// as encryption or security.
//
// Every method keeps the length and works byte for byte; Decrypt after Encrypt with the same
// method gives back the original bytes. The methods' constants are part of the file formats
// (persistent format: do not change). Instances are immutable and thread-safe.

#include <cstddef>

class NSimpleCryptographer {
public:
    // 0: bytes unchanged; 1 and 2: the two scrambling methods. Any other number throws
    // std::invalid_argument.
    explicit NSimpleCryptographer(int method);

    void Encrypt(void* data, std::size_t n) const {
        scramble_(static_cast<unsigned char*>(data), n);
    }
    void Decrypt(void* data, std::size_t n) const {
        unscramble_(static_cast<unsigned char*>(data), n);
    }

private:
    using Method = void (*)(unsigned char*, std::size_t);
    Method scramble_;
    Method unscramble_;
};
