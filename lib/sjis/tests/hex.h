/*
 * Prints bytes and UTF-16 units as spaced upper-case hex, so that failures show NULs and
 * unprintable characters.
 */
#pragma once
// Readable forms of bytes and UTF-16 units for failure messages.

#include <cstdio>
#include <string>
#include <string_view>

inline std::string hex(std::string_view bytes) {
    std::string out;
    char buf[4];
    // Read as unsigned, 0x82 prints as 82; a negative char would widen and print as FFFFFF82.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

inline std::string hex16(std::u16string_view text) {
    std::string out;
    char buf[8];
    for (char16_t c : text) {
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    if (!out.empty()) out.pop_back();
    return out;
}
