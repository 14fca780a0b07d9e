#include "sp_obj.h"

#include <cstring>

namespace fendrel {

namespace {

unsigned char upperByte(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

}  // namespace

char* CSpObj::upper(char* text) {
    for (char* p = text; *p; ++p) *p = static_cast<char>(upperByte(static_cast<unsigned char>(*p)));
    return text;
}

int CSpObj::namecmp(const char* a, const char* b, int ignoreCase) {
    if (!ignoreCase) return std::strcmp(a, b);
    // Compared byte by byte instead of on upper-cased copies: same order, no allocation.
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    for (;; ++pa, ++pb) {
        int ca = upperByte(*pa);
        int cb = upperByte(*pb);
        if (ca != cb || ca == 0) return ca - cb;
    }
}

}  // namespace fendrel
