#pragma once
// Common base of the segmentation bundle's parser classes: name comparison shared by every
// name-keyed tree. Stateless; safe on any thread.

#include <cstring>

namespace fendrel {

class CSpObj {
public:
    // Upper-cases the ASCII letters of the NUL-terminated text in place and answers it; every
    // other byte (Shift-JIS and Latin-1 included) stays as it is.
    static char* upper(char* text);
    // strcmp when ignoreCase is 0; otherwise compares as if both were upper-cased with upper().
    // Answers a negative number, 0 or a positive number.
    static int namecmp(const char* a, const char* b, int ignoreCase);
    // The byte upper() makes of c.
    static unsigned char upperByte(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }
};

// Inline: the name-keyed trees and the parser's look-ups call it for every step.
inline int CSpObj::namecmp(const char* a, const char* b, int ignoreCase) {
    if (!ignoreCase) return std::strcmp(a, b);
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    // Compared byte by byte instead of on upper-cased copies: same order, no allocation.
    for (;; ++pa, ++pb) {
        int ca = upperByte(*pa);
        int cb = upperByte(*pb);
        if (ca != cb || ca == 0) return ca - cb;
    }
}

}  // namespace fendrel
