/*
 * Converts between Shift-JIS and UTF-8 and, when decoding, records where each byte of one text
 * lies in the other. sjisAt is indexed by UTF-8 byte and utf8At by Shift-JIS byte; both point to
 * the start of the character and have one more entry for the end. Plain ASCII takes a short path
 * in both directions, and the rest goes through the converter.
 */
#include "wb/engine/common/sjis_text.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "wb/sjis_convert.h"

namespace wb::engine {

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

SjisText SjisText::decode(std::string_view sjis) {
    SjisText t;
    t.sjis.assign(sjis);
    // English text is nearly always plain ASCII, where each byte is its own character in both
    // encodings (but for the yen sign and the overline Shift-JIS puts at 0x5C and 0x7E, and a
    // NUL, which ends the text): the maps are then the identity.
    if (std::all_of(sjis.begin(), sjis.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return c != 0 && c < 0x80 && c != 0x5C && c != 0x7E;
        })) {
        t.utf8.assign(sjis);
        t.sjisAt.resize(sjis.size() + 1);
        std::iota(t.sjisAt.begin(), t.sjisAt.end(), 0u);
        t.utf8At = t.sjisAt;
        return t;
    }
    text::OffsetMap map;
    const std::u16string units = text::sjis2unicode(sjis, &map);
    t.utf8.reserve(sjis.size() + 8);
    t.sjisAt.reserve(sjis.size() + 8);
    t.utf8At.assign(sjis.size() + 1, 0);
    const auto& b = map.boundaries;
    // Each step covers one character, from its boundary to the next. The bytes 82 A0 78 give
    // sjisAt 0, 0, 0, 2, 3 and utf8At 0, 0, 3, 4.
    for (std::size_t k = 0; k + 1 < b.size(); ++k) {
        const uint32_t utf8Start = uint32_t(t.utf8.size());
        for (uint32_t u = b[k].unit; u < b[k + 1].unit; ++u) {
            char32_t c = units[u];
            if (c >= 0xD800 && c < 0xDC00 && u + 1 < b[k + 1].unit) {
                // Joins a surrogate pair, as UTF-8 needs the whole code point: D83D DE00 gives
                // 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (units[u + 1] - 0xDC00);
                ++u;
            }
            appendUtf8(t.utf8, c);
        }
        // The resize fills only the UTF-8 bytes just appended, all with this character's first
        // Shift-JIS byte.
        t.sjisAt.resize(t.utf8.size(), b[k].byte);
        for (uint32_t x = b[k].byte; x < b[k + 1].byte && x < t.utf8At.size(); ++x)
            t.utf8At[x] = utf8Start;
    }
    const uint32_t end = b.empty() ? 0 : b.back().byte;
    t.sjisAt.push_back(end);
    // Bytes from the end of the decoded text on, such as those after a NUL, map to the end of the
    // UTF-8 text.
    for (std::size_t x = end; x < t.utf8At.size(); ++x) t.utf8At[x] = uint32_t(t.utf8.size());
    return t;
}

std::string toSjis(std::string_view utf8) {
    std::string s;
    appendSjis(s, utf8);
    return s;
}

void appendSjis(std::string& out, std::string_view utf8) {
    bool ascii = true;
    // Backslash and tilde are ASCII but leave the short path, since Shift-JIS has other characters
    // at those two codes.
    for (unsigned char c : utf8) ascii = ascii && c < 0x80 && c != '\\' && c != '~';
    if (ascii)
        out += utf8;
    else
        text::appendUtf8ToSjis(out, utf8);
}

std::string toUtf8(std::string_view sjis) { return text::sjisToUtf8(sjis); }

long boundedLength(const char* text, std::size_t capacity) {
    if (!text) return -1;
    const std::size_t n = strnlen(text, capacity);
    // A text with no NUL within capacity gives -1, as a null pointer does; "abc" needs a capacity
    // of 4 to give 3.
    return n < capacity ? long(n) : -1;
}

}  // namespace wb::engine
