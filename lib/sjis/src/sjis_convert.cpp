#include "wb/sjis_convert.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "cp932_codec.h"
#include "wb/sjis.h"
#include "wb/sjis_tables.h"

namespace wb::text {

namespace {

constexpr uint16_t kWhiteSquare = 0x81A0;
constexpr uint16_t kSlow = 0xFFFF;  // no direct code: take the full path of encodeSlow

// Direct-index forms of the sorted tables, built once. enc holds, for each UTF-16 unit whose
// whole treatment is "write this code", that code (one byte when up to 0xFF); kSlow for every
// other unit. dec holds the code point of each two-byte Shift-JIS code, 0 where the table has
// none.
struct DirectTables {
    uint16_t enc[0x10000];
    // enc as the bytes to write, in output order, with their count in bits 16 and up; 0 for
    // the slow path. Lets the common case write two bytes and step by the count.
    uint32_t encBytes[0x10000];
    uint16_t dec[0x10000];
    uint16_t single[0x100];  // code point of each byte that is a character by itself; 0 for leads

    DirectTables() {
        std::fill(std::begin(enc), std::end(enc), kSlow);
        std::fill(std::begin(dec), std::end(dec), 0);
        for (const auto& row : sjis_to_unicode_table) dec[row.from] = row.to;
        for (unsigned c = 0; c < 0x100; ++c) {
            single[c] = IsSjis1(static_cast<unsigned char>(c))
                            ? 0
                            : vk_AscToUni(static_cast<unsigned char>(c));
        }
        for (unsigned c = 0x20; c < 0x7F; ++c) enc[c] = static_cast<uint16_t>(c);
        enc['\t'] = '\t';
        enc['\n'] = '\n';
        enc['\r'] = '\r';
        for (const auto& row : unicode_to_sjis_table) {
            if (row.to > 0xFF) enc[row.from] = row.to;
        }
        enc[0x5C] = 0x5C;  // a backslash leaves as the yen sign's byte
        enc[0xA5] = 0x5C;
        // Units replaced before the look-up, or with a text of their own.
        enc[0x2225] = 0x8161;
        enc[0xFF5E] = 0x8160;
        enc[0xFF0D] = 0x815B;
        // 0x7E comes back as the overline: let it leave as 0x7E again, as the yen sign does
        // for 0x5C, so that a tilde survives a round trip through a saved document.
        enc[0x203E] = 0x7E;
        for (unsigned c = 0x80; c <= 0x236; ++c) {
            if (c != 0xA5) enc[c] = kSlow;
        }
        enc[0x2020] = kSlow;
        enc[0x02DD] = kSlow;
        for (unsigned c = 0; c < 0x10000; ++c) {
            const uint16_t v = enc[c];
            if (v == kSlow) {
                encBytes[c] = 0;
            } else if (v > 0xFF) {
                encBytes[c] = (v >> 8) | (v & 0xFFu) << 8 | 2u << 16;
            } else {
                encBytes[c] = v | 1u << 16;
            }
        }
    }
};

const DirectTables& tables() {
    static const DirectTables t;
    return t;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Writes the Shift-JIS bytes of the slow path into a buffer whose room the caller ensures,
// and keeps what the katakana widening needs: the code of the character written last when it
// was a two-byte one.
class SjisWriter {
public:
    SjisWriter(char* out, uint16_t prev) : p_(out), prev_(prev) {}

    char* end() const { return p_; }
    uint16_t prev() const { return prev_; }

    void code(uint16_t c) {
        if (c > 0xFF) {
            *p_++ = static_cast<char>(c >> 8);
            *p_++ = static_cast<char>(c & 0xFF);
            prev_ = c;
        } else {
            *p_++ = static_cast<char>(c);
            prev_ = 0;
        }
    }
    void text(const char* s) {
        while (*s) *p_++ = *s++;
        prev_ = 0;
    }
    // Half-width katakana byte k, widened; returns false when it merged into the previous
    // character (a sound mark after a kana that takes it).
    bool kana(unsigned char k) {
        const uint16_t r = KanaConv(&prev_, k);
        if (r) {
            code(r);
            return true;
        }
        p_[-2] = static_cast<char>(prev_ >> 8);
        p_[-1] = static_cast<char>(prev_ & 0xFF);
        return false;
    }
    void nothing() { prev_ = 0; }

private:
    char* p_;
    uint16_t prev_;
};

// Most bytes the slow path writes for one character ("Section").
constexpr std::size_t kMaxSlowBytes = 8;

// The full conversion of one character: c, or the surrogate pair c + low. Returns false when
// the character merged into the one before it.
bool encodeSlow(char16_t c, bool pair, SjisWriter& w, Cp932Codec& cp932) {
    if (pair) {
        w.code(kWhiteSquare);
        return true;
    }
    if (c == 0x00A9 || c == 0x02DD) {
        w.text("(C)");
        return true;
    }
    if (c == 0x2020) {
        w.nothing();
        return true;
    }
    switch (c) {
        case 0x2225:
            c = 0x2016;
            break;
        case 0xFF5E:
            c = 0x301C;
            break;
        case 0xFF0D:
            c = 0x30FC;
            break;
        case 0x005C:
            c = 0x00A5;
            break;
        default:
            break;
    }
    if (c >= 0x80 && c <= 0xFF && c != 0xA5) {
        w.text(eight_bits_characters_conversion_table[c - 0x80]);
        return true;
    }
    if (c >= 0x100 && c <= 0x236 && latin_ascii_table[c - 0x100][0]) {
        w.text(latin_ascii_table[c - 0x100]);
        return true;
    }
    uint16_t code = vk_UniToSjis(c);
    if (code == 0) {
        const char16_t one[1] = {c};
        const auto bytes = isHighSurrogate(c) || isLowSurrogate(c)
                               ? std::nullopt
                               : cp932.encode(std::u16string_view(one, 1));
        if (bytes && bytes->size() == 1) {
            code = static_cast<unsigned char>((*bytes)[0]);
        } else if (bytes && bytes->size() == 2) {
            code = static_cast<uint16_t>(static_cast<unsigned char>((*bytes)[0]) << 8 |
                                         static_cast<unsigned char>((*bytes)[1]));
        } else if (c > 0xFF) {
            code = c == 0x2014 ? 0x815C : kWhiteSquare;
        }
    }
    if (code > 0xFF) {
        w.code(code);
    } else if ((code >= 0x20 && code <= 0x7E) || code == '\r' || code == '\n' || code == '\t') {
        w.code(code);
    } else if (code >= 0xA1 && code <= 0xDF) {
        return w.kana(static_cast<unsigned char>(code));
    } else {
        w.nothing();
    }
    return true;
}

template <bool kMap>
std::string encode(std::u16string_view text, OffsetMap* map) {
    const DirectTables& t = tables();
    const std::size_t n = text.size();
    // The direct path writes at most two bytes a unit; the slow path grows the buffer.
    std::string out(n * 2 + 1, '\0');
    char* p = out.data();
    if constexpr (kMap) {
        map->boundaries.clear();
        map->boundaries.reserve(n + 1);
        map->boundaries.push_back({0, 0});
    }
    std::unique_ptr<Cp932Codec> cp932;
    uint16_t slowPrev = 0;  // the last code the slow path wrote, for the katakana widening
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        const uint32_t direct = t.encBytes[c];
        bool boundary = true;
        if (direct) {
            // Two bytes are always written; the buffer keeps room for that at every step.
            p[0] = static_cast<char>(direct & 0xFF);
            p[1] = static_cast<char>(direct >> 8 & 0xFF);
            p += direct >> 16;
        } else {
            std::size_t pos = static_cast<std::size_t>(p - out.data());
            const std::size_t need = pos + kMaxSlowBytes + 2 * (n - i) + 1;
            if (out.size() < need) out.resize(need + n / 2);
            // The character before, when it was a two-byte code, can take a sound mark.
            uint16_t prev = slowPrev;
            if (i > 0 && t.enc[text[i - 1]] != kSlow) {
                prev = t.enc[text[i - 1]] > 0xFF ? t.enc[text[i - 1]] : 0;
            }
            const bool pair = isHighSurrogate(c) && i + 1 < n && isLowSurrogate(text[i + 1]);
            if (!cp932) cp932 = std::make_unique<Cp932Codec>();
            SjisWriter w(out.data() + pos, prev);
            boundary = encodeSlow(c, pair, w, *cp932);
            slowPrev = w.prev();
            p = w.end();
            if (pair) ++i;
        }
        if constexpr (kMap) {
            const auto b = static_cast<uint32_t>(p - out.data());
            const auto u = static_cast<uint32_t>(i + 1);
            if (boundary) {
                map->boundaries.push_back({b, u});
            } else {
                map->boundaries.back() = {b, u};  // the mark joined the kana before it
            }
        }
    }
    *p++ = '\0';
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

// Writes the units into `out` (room for bytes.size(): every byte gives at most one unit, a
// two-byte code at most two) and returns their count.
template <bool kMap>
std::size_t decode(std::string_view bytes, char16_t* const out, OffsetMap* map) {
    const DirectTables& t = tables();
    const std::size_t n = bytes.size();
    char16_t* o = out;
    if constexpr (kMap) {
        map->boundaries.clear();
        map->boundaries.reserve(n + 1);
        map->boundaries.push_back({0, 0});
    }
    std::unique_ptr<Cp932Codec> cp932;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < n && s[i]) {
        const unsigned char c = s[i];
        if (const uint16_t u = t.single[c]) {
            *o++ = u;
            ++i;
        } else {
            if (i + 1 >= n || s[i + 1] == 0) break;  // a lead byte cut off at the end
            const uint16_t code = static_cast<uint16_t>(c << 8 | s[i + 1]);
            if (const uint16_t u = t.dec[code]) {
                *o++ = u;
            } else {
                if (!cp932) cp932 = std::make_unique<Cp932Codec>();
                if (auto u16 = cp932->decode(bytes.substr(i, 2)); u16 && u16->size() <= 2) {
                    for (char16_t u2 : *u16) *o++ = u2;
                }
            }
            i += 2;
        }
        if constexpr (kMap) {
            map->boundaries.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(o - out)});
        }
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace

std::optional<uint32_t> OffsetMap::unitAt(uint32_t byteOffset) const {
    auto it = std::lower_bound(boundaries.begin(), boundaries.end(), byteOffset,
                               [](const Boundary& b, uint32_t v) { return b.byte < v; });
    if (it == boundaries.end() || it->byte != byteOffset) return std::nullopt;
    return it->unit;
}

std::optional<uint32_t> OffsetMap::byteAt(uint32_t unitOffset) const {
    auto it = std::lower_bound(boundaries.begin(), boundaries.end(), unitOffset,
                               [](const Boundary& b, uint32_t v) { return b.unit < v; });
    if (it == boundaries.end() || it->unit != unitOffset) return std::nullopt;
    return it->byte;
}

std::string unicode2sjis(std::u16string_view text, OffsetMap* map) {
    return map ? encode<true>(text, map) : encode<false>(text, nullptr);
}

std::u16string sjis2unicode(std::string_view bytes, OffsetMap* map) {
    std::u16string out(bytes.size(), u'\0');
    out.resize(sjis2unicode(bytes, out.data(), map));
    return out;
}

std::size_t sjis2unicode(std::string_view bytes, char16_t* out, OffsetMap* map) {
    return map ? decode<true>(bytes, out, map) : decode<false>(bytes, out, nullptr);
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        for (; j < n && j <= i + static_cast<std::size_t>(extra) && (s[j] & 0xC0) == 0x80; ++j) {
            cp = cp << 6 | (s[j] & 0x3F);
        }
        if (j != i + 1 + static_cast<std::size_t>(extra) || cp < min || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            i = std::max(j, i + 1);
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i = j;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | cp >> 6));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | cp >> 12));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | cp >> 18));
            out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

// Most texts hold only characters with a direct code: they are written straight from the
// UTF-8, without a UTF-16 copy between, from p on (room for two bytes a UTF-8 byte). Returns
// the end written, or null for a text with anything else (a character of the slow path, one
// outside the BMP, a malformed sequence), which goes the full way.
char* writeDirect(std::string_view utf8, char* p) {
    const DirectTables& t = tables();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        char32_t cp = c;
        if (c < 0x80) {
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            cp = char32_t(c & 0x1F) << 6 | (s[i + 1] & 0x3F);
            if (cp < 0x80) return nullptr;
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 &&
                   (s[i + 2] & 0xC0) == 0x80) {
            cp = char32_t(c & 0x0F) << 12 | char32_t(s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return nullptr;
            i += 3;
        } else {
            return nullptr;
        }
        const uint32_t direct = t.encBytes[cp];
        if (!direct) return nullptr;
        p[0] = static_cast<char>(direct & 0xFF);
        p[1] = static_cast<char>(direct >> 8 & 0xFF);
        p += direct >> 16;
    }
    return p;
}

}  // namespace

std::string utf8ToSjis(std::string_view utf8) {
    std::string out(utf8.size() * 2 + 1, '\0');  // at most two bytes a character, one a UTF-8 byte
    char* p = writeDirect(utf8, out.data());
    if (!p) return unicode2sjis(utf8ToUtf16(utf8));
    *p++ = '\0';
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

void appendUtf8ToSjis(std::string& out, std::string_view utf8) {
    const std::size_t from = out.size();
    out.resize(from + utf8.size() * 2);
    if (char* p = writeDirect(utf8, out.data() + from)) {
        out.resize(static_cast<std::size_t>(p - out.data()));
        return;
    }
    out.resize(from);
    std::string s = unicode2sjis(utf8ToUtf16(utf8));
    if (!s.empty() && s.back() == '\0') s.pop_back();
    out += s;
}

std::string sjisToUtf8(std::string_view bytes) { return utf16ToUtf8(sjis2unicode(bytes)); }

std::size_t sjisPrefixLength(std::string_view bytes, std::size_t limit) {
    if (bytes.size() <= limit) return bytes.size();
    std::size_t i = 0;
    while (i < limit) {
        const std::size_t step = sjisCharLength(static_cast<unsigned char>(bytes[i]));
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

}  // namespace wb::text

// The engine's name for the UTF-8 to Shift-JIS conversion of paths and texts.
extern "C" int wqUTF8TOSJIS(const char* utf8, char* dst, int size) {
    if (!utf8 || !dst || size <= 0) return -1;
    std::string bytes = wb::text::utf8ToSjis(utf8);
    if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    const std::size_t n = wb::text::sjisPrefixLength(bytes, static_cast<std::size_t>(size - 1));
    std::memcpy(dst, bytes.data(), n);
    dst[n] = '\0';
    return static_cast<int>(n);
}
