/*
 * Tells Japanese texts in Shift-JIS, EUC, escape-switched JIS and UTF-8 apart by the patterns of
 * their bytes, and converts the first three to Shift-JIS or EUC. The converters walk a
 * NUL-terminated source, trying escapes first, then characters, then line ends, and write no more
 * bytes than they take; the detectors are bounded by a length. kcDetectPageCode ties the detectors
 * together, going from the strictest evidence to the weakest. No state outlives a call except the
 * shift mode that kcStrConvert hands back to its caller.
 */
#include "kc_code.h"

#include <cstdint>
#include <cstring>

namespace {

using Byte = unsigned char;

constexpr Byte kEsc = 0x1B;

bool isTrail(Byte b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
bool isEucByte(Byte b) { return b >= 0xA1 && b <= 0xFE; }
bool isJisByte(Byte b) { return b >= 0x21 && b <= 0x7F; }
// Shift-JIS keeps its one-byte half-width katakana, 0xA1 to 0xDF, in the gap between these ranges,
// so such a byte never starts a pair.
bool isLead(Byte b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Whether the eight bytes at s are all one-byte characters.
bool ascii8(const Byte* s) {
    // The copy allows s any alignment; the caller must have checked that eight bytes are left.
    uint64_t v;
    std::memcpy(&v, s, 8);
    return (v & 0x8080808080808080ull) == 0;
}

// Whether the eight bytes at s are one-byte characters that are neither NUL nor ESC.
bool plainAscii8(const Byte* s) {
    uint64_t v;
    std::memcpy(&v, s, 8);
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    uint64_t esc = v ^ (ones * kEsc);
    // Subtracting 1 from a zero byte sets its high bit, and the ~ mask drops bytes that had it
    // already. An ESC is zero after the XOR, so it shows the same way: 0x1B becomes 0x00, then
    // 0xFF. A borrow can mark a neighbouring byte wrongly, but only when a real zero is present,
    // so the answer for the whole word is exact.
    uint64_t zeroOrEsc = ((v - ones) & ~v) | ((esc - ones) & ~esc);
    return ((v | zeroOrEsc) & highs) == 0;
}

// The escape sequence at s: its length, and whether it enters (1) or leaves (0) double-byte
// mode; 0 when s starts none. Reads no further than a NUL.
int escapeAt(const Byte* s, int* doubleByte) {
    if (s[0] != kEsc) return 0;
    if (s[1] == '$') {
        if (s[2] == 'B' || s[2] == '@') {
            *doubleByte = 1;
            return 3;
        }
        if (s[2] == '(' && s[3] == 'B') {
            *doubleByte = 1;
            return 4;
        }
    } else if (s[1] == '(' && (s[2] == 'B' || s[2] == 'J')) {
        *doubleByte = 0;
        return 3;
    }
    // With no match *doubleByte keeps its value, so callers can pass their running mode at every
    // byte.
    return 0;
}

// The same bounded by end as well as by a NUL: no byte at or past end is read.
int escapeAt(const Byte* s, const Byte* end, int* doubleByte) {
    long left = end - s;
    // Three bytes make the shortest sequence; only the four-byte form below has to check the
    // length again.
    if (left < 3 || s[0] != kEsc) return 0;
    if (s[1] == '$') {
        if (s[2] == 'B' || s[2] == '@') {
            *doubleByte = 1;
            return 3;
        }
        if (left >= 4 && s[2] == '(' && s[3] == 'B') {
            *doubleByte = 1;
            return 4;
        }
    } else if (s[1] == '(' && (s[2] == 'B' || s[2] == 'J')) {
        *doubleByte = 0;
        return 3;
    }
    return 0;
}

// Two JIS rows share one Shift-JIS lead byte: odd rows take the lower trail bytes, even rows those
// from 0x9F. The lead skips 0xA0 to 0xDF and the trail skips 0x7F. For A4 A2, j1 is 0x24 and j2 is
// 0x22, which gives 82 A0. The bytes come in by value, so out may be the pair they were read from.
void euc2sjis(Byte e1, Byte e2, Byte* out) {
    int j1 = e1 & 0x7F;
    int j2 = e2 & 0x7F;
    int s1 = (j1 - 0x21) / 2 + 0x81;
    if (s1 >= 0xA0) s1 += 0x40;
    int s2 = (j1 & 1) ? j2 + 0x1F : j2 + 0x7D;
    if (s2 >= 0x7F) ++s2;
    out[0] = static_cast<Byte>(s1);
    out[1] = static_cast<Byte>(s2);
}

// The inverse of euc2sjis: a trail byte from 0x9F up means the even row of the two. For 82 A0, j1
// starts as 0x23 and is raised to 0x24, j2 is 0x22, and the result is A4 A2.
void sjis2euc(Byte s1, Byte s2, Byte* out) {
    int a = s1 >= 0xE0 ? s1 - 0x40 : s1;
    int j1 = (a - 0x81) * 2 + 0x21;
    int j2;
    if (s2 >= 0x9F) {
        ++j1;
        j2 = s2 - 0x7E;
    } else {
        j2 = s2 - (s2 >= 0x80 ? 0x20 : 0x1F);
    }
    out[0] = static_cast<Byte>(j1 | 0x80);
    out[1] = static_cast<Byte>(j2 | 0x80);
}

// The geta mark, written for characters Shift-JIS cannot hold.
constexpr Byte kGeta[2] = {0x81, 0xAC};

// One EUC character at s (its first byte an EUC byte or a single shift) written to o as
// Shift-JIS; answers the source bytes taken, 0 when s starts no EUC character.
int eucCharacter(const Byte* s, Byte*& o) {
    // The single shift is dropped and the katakana byte stands alone, as Shift-JIS writes it: 8E
    // B1 becomes B1.
    if (s[0] == 0x8E && s[1] >= 0xA1 && s[1] <= 0xDF) {  // half-width katakana
        *o++ = s[1];
        return 2;
    }
    if (s[0] == 0x8F && isEucByte(s[1]) && isEucByte(s[2])) {  // JIS X 0212
        *o++ = kGeta[0];
        *o++ = kGeta[1];
        return 3;
    }
    if (isEucByte(s[0]) && isEucByte(s[1])) {
        euc2sjis(s[0], s[1], o);
        o += 2;
        return 2;
    }
    return 0;
}

// A line end at s written as one LF; answers the source bytes taken, 0 for none.
int lineEnd(const Byte* s, Byte*& o) {
    if (s[0] == '\r') {
        *o++ = '\n';
        // The partner byte is taken too, so CR LF and LF CR each give one LF, while LF LF still
        // gives two.
        return s[1] == '\n' ? 2 : 1;
    }
    if (s[0] == '\n') {
        *o++ = '\n';
        return s[1] == '\r' ? 2 : 1;
    }
    return 0;
}

}  // namespace

extern "C" {

// These tests take byte values from 0 to 255. A signed char must be cast to unsigned first, or
// 0x81 arrives as -127 and fails.
int kcIsSjis(int byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
int kcIsEuc(int byte) { return byte >= 0xA1 && byte <= 0xFE; }
int kcIsJis(int byte) { return byte >= 0x21 && byte <= 0x7F; }
int kcIsJis2(int byte) { return byte >= 0x21 && byte <= 0x7F; }

void kcEuc2Sjis(unsigned char* pair) { euc2sjis(pair[0], pair[1], pair); }

// Counts the double-byte characters that fit each code and names the code with a clear lead. It
// stops at length or at a NUL, whichever comes first.
int kcCheckEucJisSjisCode(const char* text, long length, int* manyDoubleByte) {
    long jis = 0, sjis = 0, euc = 0;
    if (text && length > 0) {
        const Byte* s = reinterpret_cast<const Byte*>(text);
        const Byte* end = s + length;
        int doubleByte = 0;
        while (s < end && *s) {
            if (int n = escapeAt(s, end, &doubleByte)) {
                s += n;
                continue;
            }
            Byte b1 = s[0];
            if (!doubleByte && b1 < 0x80) {
                // A one-byte character: the pairs that follow keep their own step, however
                // many ASCII bytes came before them. Runs of them are passed eight at a time.
                ++s;
                while (end - s >= 8 && plainAscii8(s)) s += 8;
                continue;
            }
            // At the end, or before a NUL, b2 is 0 and only one byte is taken, so the loop still
            // meets its stop.
            Byte b2 = (s + 1 < end) ? s[1] : 0;
            s += b2 ? 2 : 1;
            if (doubleByte) {
                if (isJisByte(b1) && isJisByte(b2)) {
                    ++jis;
                } else if (isEucByte(b1) && isEucByte(b2)) {
                    ++euc;
                }
            } else if (isLead(b1) && isTrail(b2)) {
                // Many pairs fit both codes, and the order decides: E0 A1 counts as Shift-JIS,
                // while B1 B2, whose first byte is no lead, counts as EUC.
                ++sjis;
            } else if (isEucByte(b1) && isEucByte(b2)) {
                ++euc;
            } else if (b1 == 0x8E && b2 >= 0xA0) {
                ++euc;
            } else if (b1 == 0x8F && b2 >= 0xA0 && s < end && *s >= 0xA0) {
                ++s;
                ++euc;
            }
        }
    }
    // Set when there is more than one double-byte character per 52 bytes of the given length: in
    // 520 bytes, 10 are too few and 11 are enough.
    if (manyDoubleByte) *manyDoubleByte = length > 0 && 52 * (jis + sjis + euc) > length ? 1 : 0;
    // The winner must beat both others and reach six characters; a tie at the top, or a shorter
    // text, gives kKcUnknown.
    if (jis < sjis) {
        if (sjis > euc && sjis >= 6) return kKcSjis;
    } else if (jis > sjis) {
        if (jis > euc && jis >= 6) return kKcJis;
    }
    if (euc > sjis && euc > jis && euc >= 6) return kKcEuc;
    return kKcUnknown;
}

// Takes a source that may mix JIS, EUC and Shift-JIS. Each step writes at most as many bytes as it
// reads, so out needs the source length plus one for the NUL. The returned length leaves that NUL
// out.
int kcStr2Sjis(const char* source, char* out) {
    const Byte* s = reinterpret_cast<const Byte*>(source);
    Byte* o = reinterpret_cast<Byte*>(out);
    int doubleByte = 0;
    while (*s) {
        if (int n = escapeAt(s, &doubleByte)) {
            s += n;
            continue;
        }
        // Setting the high bits turns a JIS pair into its EUC form. Control bytes and spaces fail
        // the test and are handled below, with the mode left on.
        if (doubleByte && isJisByte(s[0]) && isJisByte(s[1])) {
            euc2sjis(s[0] | 0x80, s[1] | 0x80, o);
            o += 2;
            s += 2;
            continue;
        }
        // EUC is tried before Shift-JIS, so a pair that fits both, such as E0 A1, is rewritten and
        // not copied.
        if (int n = eucCharacter(s, o)) {
            s += n;
        } else if (isLead(s[0]) && s[1]) {
            *o++ = *s++;
            *o++ = *s++;
        } else if (int m = lineEnd(s, o)) {
            s += m;
        } else {
            *o++ = *s++;  // a lone lead byte before the NUL, too, is copied alone
        }
    }
    *o = 0;
    return static_cast<int>(o - reinterpret_cast<Byte*>(out));
}

// Converts a text that may come in pieces: *state brings in the shift mode and takes away the one
// at the end. It holds nothing else, so a piece must not be cut inside a character or an escape. A
// null state starts in one-byte mode.
int kcStrConvert(char* state, const char* source, int sourceCode, char* out, int targetCode) {
    const Byte* s = reinterpret_cast<const Byte*>(source);
    Byte* o = reinterpret_cast<Byte*>(out);
    int doubleByte = state && *state ? 1 : 0;
    while (*s) {
        if (int n = escapeAt(s, &doubleByte)) {
            s += n;
            continue;
        }
        if (doubleByte && isJisByte(s[0]) && isJisByte(s[1])) {
            Byte pair[2] = {static_cast<Byte>(s[0] | 0x80), static_cast<Byte>(s[1] | 0x80)};
            if (targetCode == kKcLetterSjis) {
                euc2sjis(pair[0], pair[1], o);
            } else {
                o[0] = pair[0];
                o[1] = pair[1];
            }
            o += 2;
            s += 2;
            continue;
        }
        if (sourceCode == kKcLetterEuc) {
            if (targetCode == kKcLetterSjis) {
                if (int n = eucCharacter(s, o)) {
                    s += n;
                    continue;
                }
            } else if (isEucByte(s[0]) && isEucByte(s[1])) {
                *o++ = *s++;
                *o++ = *s++;
                continue;
            }
        } else if (isLead(s[0]) && s[1]) {
            // A pair whose second byte is no valid trail is copied as it is, since the arithmetic
            // holds only for real trail bytes.
            if (targetCode == kKcLetterEuc && isTrail(s[1])) {
                sjis2euc(s[0], s[1], o);
            } else {
                o[0] = s[0];
                o[1] = s[1];
            }
            o += 2;
            s += 2;
            continue;
        }
        if (int m = lineEnd(s, o)) {
            s += m;
        } else {
            *o++ = *s++;
        }
    }
    *o = 0;
    if (state) *state = static_cast<char>(doubleByte);
    return static_cast<int>(o - reinterpret_cast<Byte*>(out));
}

// Strict test: one malformed sequence gives 0, and so does pure ASCII, which has nothing to show
// that it is UTF-8.
int kcIsUtf8Text(const char* text, long length) {
    if (!text || length <= 0) return 0;
    const auto* s = reinterpret_cast<const Byte*>(text);
    std::size_t n = static_cast<std::size_t>(length);
    bool nonAscii = false;
    for (std::size_t i = 0; i < n;) {
        Byte c = s[i];
        if (c < 0x80) {
            ++i;
            while (n - i >= 8 && ascii8(s + i)) i += 8;
            continue;
        }
        std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        // Stray continuation bytes and leads that UTF-8 never uses have len 0; a character cut off
        // by the end fails here too, before its missing bytes are read.
        if (len == 0 || i + len > n) return 0;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return 0;
        }
        if ((c == 0xE0 && s[i + 1] < 0xA0) || (c == 0xED && s[i + 1] >= 0xA0) ||
            (c == 0xF0 && s[i + 1] < 0x90) || (c == 0xF4 && s[i + 1] >= 0x90)) {
            return 0;  // overlong forms, surrogates, beyond U+10FFFF
        }
        nonAscii = true;
        i += len;
    }
    return nonAscii ? 1 : 0;
}

// Weighs the two codes in bytes rather than pairs, with no minimum, and reads past NULs. Its
// answers are the letter codes that kcStrConvert takes, not those of kcCheckEucJisSjisCode.
int kcCheckKnjCode(const char* buffer, long length) {
    if (!buffer || length <= 0) return kKcNone;
    const Byte* b = reinterpret_cast<const Byte*>(buffer);
    long sjis = 0, euc = 0;
    long i = 0;
    while (i < length) {
        Byte c = b[i];
        Byte next = i + 1 < length ? b[i + 1] : 0;
        if (c < 0x80) {
            ++i;
        } else if (c <= 0x9F) {
            if (isTrail(next)) {
                sjis += 2;
                i += 2;
            } else {
                ++i;
            }
        } else if (c <= 0xDF) {
            if (isEucByte(next)) {
                euc += 2;
                // The pair may also be two half-width katakana, worth 2 to Shift-JIS; when the
                // second byte is above 0xDF only the first can be one, worth 1.
                sjis += (next >= 0xA0 && next <= 0xDF) ? 2 : 1;
                i += 2;
            } else {
                sjis += 1;
                ++i;
            }
        } else if (c <= 0xEF) {
            bool e = isEucByte(next), t = isTrail(next);
            if (e) euc += 2;
            if (t) sjis += 2;
            i += (e || t) ? 2 : 1;
        } else if (c <= 0xFE && isEucByte(next)) {
            euc += 2;
            i += 2;
        } else {
            ++i;
        }
    }
    // A tie goes to EUC: B1 B2 alone scores 2 for each.
    if (sjis > euc) return kKcLetterSjis;
    if (euc >= 1) return kKcLetterEuc;
    return kKcNone;
}
}

namespace {

// Valid multi-byte UTF-8 characters, and the runs of bytes that start none.
void countUtf8(const Byte* s, std::size_t n, long& valid, long& invalid) {
    valid = invalid = 0;
    bool bad = false;
    for (std::size_t i = 0; i < n;) {
        Byte c = s[i];
        if (c < 0x80) {
            ++i;
            bad = false;
            continue;
        }
        std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        bool ok = len != 0 && i + len <= n;
        // The ok in the condition keeps the loop from reading continuation bytes that lie past the
        // end.
        for (std::size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        if (ok && ((c == 0xE0 && s[i + 1] < 0xA0) || (c == 0xED && s[i + 1] >= 0xA0) ||
                   (c == 0xF0 && s[i + 1] < 0x90) || (c == 0xF4 && s[i + 1] >= 0x90))) {
            ok = false;
        }
        if (ok) {
            ++valid;
            i += len;
            bad = false;
        } else {
            if (!bad) ++invalid;  // a run of stray bytes is one damaged place
            bad = true;
            // Only one byte is skipped, so a good character starting right after a damaged lead is
            // still found.
            ++i;
        }
    }
}

// How a text reads as Shift-JIS: false when it cannot; its double-byte characters and its
// half-width katakana otherwise.
bool readsAsSjis(const Byte* s, std::size_t n, long& doubleBytes, long& halfWidth) {
    doubleBytes = halfWidth = 0;
    for (std::size_t i = 0; i < n;) {
        Byte c = s[i];
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xA1 && c <= 0xDF) {
            ++halfWidth;
            ++i;
        } else if (isLead(c) && i + 1 < n && isTrail(s[i + 1])) {
            ++doubleBytes;
            i += 2;
        } else {
            // The counts are partial here, so the caller may use them only after a true answer.
            return false;
        }
    }
    return true;
}

bool readsAsEuc(const Byte* s, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
        Byte c = s[i];
        if (c < 0x80) {
            ++i;
        } else if (c == 0x8E && i + 1 < n && s[i + 1] >= 0xA1 && s[i + 1] <= 0xDF) {
            i += 2;
        } else if (c == 0x8F && i + 2 < n && isEucByte(s[i + 1]) && isEucByte(s[i + 2])) {
            i += 3;
        } else if (isEucByte(c) && i + 1 < n && isEucByte(s[i + 1])) {
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// Tries UTF-8 first, because its bytes also pair up as Shift-JIS or EUC, then the pair counts,
// then JIS escapes, and last whether the whole text reads as either code.
KcPageDetection kcDetectPageCode(const char* text, long length) {
    KcPageDetection d;
    if (!text || length <= 0) return d;
    const auto* s = reinterpret_cast<const Byte*>(text);
    auto n = static_cast<std::size_t>(length);
    long valid = 0, invalid = 0;
    countUtf8(s, n, valid, invalid);
    // Tolerates one damaged place for every eight good characters: 16 allow two, but not three. A
    // single good character is enough when nothing is damaged.
    if (valid > 0 && invalid * 8 <= valid) {
        d.code = KcPageCode::Utf8;
        d.invalidUtf8 = invalid;
        return d;
    }
    switch (kcCheckEucJisSjisCode(text, length, nullptr)) {
        case kKcSjis: d.code = KcPageCode::Sjis; return d;
        case kKcEuc: d.code = KcPageCode::Euc; return d;
        case kKcJis: d.code = KcPageCode::Jis; return d;
        default: break;
    }
    if (std::memchr(text, 0x1B, n)) {
        // A short JIS text: its escapes are what tells it.
        for (std::size_t i = 0; i + 2 < n; ++i) {
            if (s[i] == 0x1B && s[i + 1] == '$' && (s[i + 2] == 'B' || s[i + 2] == '@' || s[i + 2] == '(')) {
                d.code = KcPageCode::Jis;
                return d;
            }
        }
    }
    long doubleBytes = 0, halfWidth = 0;
    bool sjis = readsAsSjis(s, n, doubleBytes, halfWidth);
    bool euc = readsAsEuc(s, n);
    // EUC text often reads as a run of half-width katakana: A4 A2 gives two of them and no pair,
    // so EUC wins. Shift-JIS is kept when its pairs are at least as many.
    if (sjis && (!euc || halfWidth <= doubleBytes)) {
        // Plain ASCII reads as both codes with zero counts, so it comes this way and not to the
        // EUC branch.
        d.code = doubleBytes + halfWidth > 0 ? KcPageCode::Sjis : KcPageCode::Ascii;
    } else if (euc) {
        d.code = KcPageCode::Euc;
    } else {
        // Neither reads cleanly: the Shift-JIS the rest of the front assumes.
        d.code = KcPageCode::Sjis;
    }
    return d;
}

