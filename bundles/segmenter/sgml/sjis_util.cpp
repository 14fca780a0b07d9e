/*
 * Walks Shift-JIS text a character at a time: width() decides whether one or two bytes belong
 * together, and the case, white space and trimming functions advance by it, so that a trail byte
 * is not taken for a letter or a space. The forward walks need a pointer to the first byte of a
 * character. prev() finds such a boundary backwards, and skipWhitespaceRev() steps with it.
 */
#include "sjis_util.h"

#include <cctype>
#include <cstring>

namespace sjis {

namespace {

bool isLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A lead byte right before the NUL counts as one byte, so a walk by width() cannot jump over the
// terminator.
int width(const char* p) { return isLead(static_cast<unsigned char>(p[0])) && p[1] != 0 ? 2 : 1; }

bool canBeTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

}  // namespace

bool isWhitespace(const char* p) {
    if (!p || !*p) return false;
    if (width(p) == 2) return static_cast<unsigned char>(p[0]) == 0x81 && static_cast<unsigned char>(p[1]) == 0x40;
    return std::isspace(static_cast<unsigned char>(*p)) != 0;
}

char* toLower(char* text) {
    for (char* p = text; p && *p; p += width(p)) {
        if (width(p) == 1) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    return text;
}

char* toUpper(char* text) {
    for (char* p = text; p && *p; p += width(p)) {
        if (width(p) == 1) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
    return text;
}

const char* prev(const char* position, const char* start) {
    if (!position || !start || position <= start) return nullptr;
    // Back to a byte that cannot be a trail byte (or the start), then forward by characters.
    const char* p = position - 1;
    while (p > start && canBeTrail(static_cast<unsigned char>(p[-1]))) --p;
    // With "a\x81\x40" and position at its end, both earlier bytes could be trail bytes, so the
    // scan backs up to start; the forward walk then passes 'a' and answers the 0x81.
    if (p > start) --p;  // the byte that cannot be a trail byte starts a character boundary
    for (const char* c = p; c < position;) {
        const char* next = c + width(c);
        if (next == position) return c;
        c = next;
    }
    // Reached when position lies inside a two-byte character, as the forward walk steps past it.
    return nullptr;
}

const char* skipWhitespace(const char* position) {
    if (!position) return nullptr;
    while (*position && isWhitespace(position)) position += width(position);
    return position;
}

const char* skipWhitespaceRev(const char* position, const char* start) {
    if (!position || !start) return nullptr;
    for (const char* p = position; p;) {
        // On the NUL this answers position itself, as the NUL is no white space.
        if (!isWhitespace(p)) return p;
        p = prev(p, start);
    }
    return nullptr;
}

const char* trimRight(const char* text) {
    if (!text || !*text) return nullptr;
    const char* afterLast = nullptr;  // just after the last character that is not white space
    const char* p = text;
    for (; *p; p += width(p)) {
        if (!isWhitespace(p)) afterLast = p + width(p);
    }
    if (!afterLast) return text;
    // p is on the NUL here, so equality means the last character is not white space; "ab  " gives
    // text + 2.
    return afterLast == p ? nullptr : afterLast;
}

}  // namespace sjis
