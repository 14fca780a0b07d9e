/*
 * Sorts single bytes into Shift-JIS classes and builds the text functions on them: filtering,
 * checking, widening katakana and looking up code points. The text walks go from left to right and
 * take a lead byte together with the byte after it, because a trail byte can have the value of an
 * ASCII character or a half-width katakana. Sound marks are merged in two ways: KanaConv changes
 * the code before the mark, while vk_StrTransHanKana looks ahead to the mark. Nothing is kept
 * between calls; the conversion tables are only read.
 */
#include "wb/sjis.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "wb/sjis_tables.h"

namespace {

bool inRange(unsigned c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

// The list ends at its first 0, so code 0 is never found.
bool inZeroTerminated(const uint16_t* list, uint16_t code) {
    for (; *list; ++list) {
        if (*list == code) return true;
    }
    return false;
}

}  // namespace

extern "C" {

int IsKana(unsigned char c) { return inRange(c, 0xA0, 0xDF); }
int vk_IsKana(unsigned char c) { return IsKana(c); }
int IsKaigyo(unsigned char c) { return c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
int IsSpace(unsigned char c) { return c == '\t' || c == ' ' || IsKaigyo(c); }
int IsSjis1(unsigned char c) { return inRange(c, 0x81, 0x9F) || inRange(c, 0xE0, 0xFC); }
int vk_IsSjis1(unsigned char c) { return IsSjis1(c); }
// The range overlaps ASCII letters, lead bytes and katakana, so a byte can be judged a trail only
// by knowing that a lead byte stands before it: in 0x83 0x5C the second byte is no backslash.
int IsSjis2(unsigned char c) { return inRange(c, 0x40, 0x7E) || inRange(c, 0x80, 0xFC); }

int IsGraph(unsigned char c) {
    return c == '\r' || c == '\n' || c == '\t' || inRange(c, 0x20, 0x7E) || IsKana(c);
}

int IsBreak(unsigned char c, int16_t mode) {
    if (IsSpace(c)) return 1;
    // strchr also finds the terminating NUL of its list, so c must be tested against 0 or a NUL
    // byte would count as a break.
    if (std::strchr("!&()*+,-./:;<=>?\\", c) && c != 0) return 1;
    if (mode != 1 && c != 0 && std::strchr("[]{}", c)) return 1;
    return 0;
}

// The order matters: lead and katakana bytes go first, then white space is taken out before the
// last return, which gives every control byte still left its class. TAB is therefore space, while
// 0x01 falls through to control.
uint16_t GetType(unsigned char c) {
    if (IsSjis1(c)) return kSjisClassLead;
    if (IsKana(c)) return kSjisClassKana;
    if (c == 0x7F || c == 0x80 || c >= 0xFD) return kSjisClassControl;
    if (IsSpace(c)) return kSjisClassSpace;
    if (c == 0x1A || c == 0x1B) return kSjisClassEscape;
    if (inRange(c, 0x21, 0x7E)) return kSjisClassPrintable;
    return kSjisClassControl;
}

uint16_t GetTHint(uint16_t type, uint16_t table) {
    // Only the low four bits choose the entry. Values beyond the table give 0.
    const unsigned t = type & 0xF;
    if (table) {
        static constexpr uint16_t kEJ[9] = {5, 4, 6, 11, 9, 7, 8, 10, 12};
        return t < 9 ? kEJ[t] : 0;
    }
    // With the low bits 0, any bit of 0xF0 gives 15: type 0x20 gives 15 and type 0 gives 0.
    // GetEHint does not turn 15 back.
    if (t == 0) return (type & 0xF0) ? 15 : 0;
    static constexpr uint16_t kJE[6] = {0, 12, 8, 9, 11, 10};
    return t < 6 ? kJE[t] : 0;
}

// Undoes GetTHint for types 1 to 8 of the first table and 1 to 5 of the second, so a change in one
// must be made in the other. Type 3 with table 1 becomes 11, and 11 comes back as 3. Other codes
// give 0.
uint16_t GetEHint(uint16_t code, uint16_t table) {
    if (table) {
        switch (code) {
            case 4:
                return 1;
            case 6:
                return 2;
            case 7:
                return 5;
            case 8:
                return 6;
            case 9:
                return 4;
            case 10:
                return 7;
            case 11:
                return 3;
            case 12:
                return 8;
            default:
                return 0;
        }
    }
    switch (code) {
        case 8:
            return 2;
        case 9:
            return 3;
        case 10:
            return 5;
        case 11:
            return 4;
        case 12:
            return 1;
        default:
            return 0;
    }
}

int TagCheck(const char* text) {
    if (!text) return 0;
    int opens = 0;
    int closes = 0;
    bool dollar = false;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < 32768 && s[i]; ++i) {
        if (IsSjis1(s[i])) {
            // Stops before the step over the trail byte, which would otherwise jump past the
            // terminating NUL.
            if (!s[i + 1]) break;
            ++i;
            continue;
        }
        if (s[i] == '<') {
            ++opens;
            if (i + 1 < 32768 && s[i + 1] == '$') dollar = true;
        } else if (s[i] == '>' && opens > 0) {
            // A ">" counts only after some "<", so "a>b<c" holds no tag and gives 0.
            ++closes;
        }
    }
    if (opens < 1 || closes < 1) return 0;
    return dollar ? 2 : 1;
}

// The table starts at byte 0xA0, so the class check also keeps the index within 0..63.
uint16_t HanKana2Zen(unsigned char c) { return IsKana(c) ? conv_table_kana[c - 0xA0] : 0; }

uint16_t vk_SjisHanToZen(unsigned char c) { return IsKana(c) ? conv_table_kana[c - 0xA0] : c; }

uint16_t KanaConv(uint16_t* prev, unsigned char c) {
    if (!IsKana(c)) return c;
    const uint16_t w = conv_table_kana[c - 0xA0];
    const uint16_t p = *prev;
    // Only a sound mark (0xDE voiced, 0xDF semi-voiced) after a full-width katakana can merge;
    // anything else is simply widened and *prev stays as it was.
    if (!inRange(p, 0x8341, 0x8396) || (c != 0xDE && c != 0xDF)) return w;
    if (c == 0xDF) {
        // Shift-JIS places the plain, voiced and semi-voiced forms of such a kana next to each
        // other: 0x836E (ha), 0x836F (ba), 0x8370 (pa). Hence + 2 here and + 1 for the voiced mark
        // below.
        if (inZeroTerminated(maru_k, p)) {
            *prev = static_cast<uint16_t>(p + 2);
            return 0;
        }
        return w;
    }
    // Vu does not follow u in the code table; 0x8345 + 1 would be the small e.
    if (p == 0x8345) {  // u + voiced mark is vu
        *prev = 0x8394;
        return 0;
    }
    // Kana that take the semi-voiced mark take the voiced one too, so both lists are searched.
    if (inZeroTerminated(maru_k, p) || inZeroTerminated(ten_k, p)) {
        *prev = static_cast<uint16_t>(p + 1);
        return 0;
    }
    return w;
}

int InFilter(char* out, const char* in, int length, int16_t /*direction*/, int eightBit) {
    const auto* s = reinterpret_cast<const unsigned char*>(in);
    int o = 0;
    // The two-byte code written last, or 0 when the last output cannot take a sound mark. When it
    // is not 0, its bytes are the last two in out.
    uint16_t prev = 0;
    for (int i = 0; i < length && s[i]; ++i) {
        const unsigned char c = s[i];
        // The CR is skipped and the LF of the next turn writes the single line end. A CR without
        // an LF is turned into one below.
        if (c == '\r' && i + 1 < length && s[i + 1] == '\n') continue;
        if (IsKaigyo(c)) {
            out[o++] = '\n';
            prev = 0;
            continue;
        }
        if (eightBit) {
            if (c < 0x80) {
                out[o++] = static_cast<char>(c);
            } else {
                const char* t = eight_bits_characters_conversion_table[c - 0x80];
                const std::size_t n = std::strlen(t);
                std::memcpy(out + o, t, n);
                o += static_cast<int>(n);
            }
            continue;
        }
        switch (GetType(c)) {
            case kSjisClassLead:
                if (i + 1 < length && IsSjis2(s[i + 1])) {
                    out[o++] = static_cast<char>(c);
                    out[o++] = static_cast<char>(s[i + 1]);
                    // Remembering the pair lets a half-width mark join a full-width kana of the
                    // input as well, not just a widened one.
                    prev = static_cast<uint16_t>(c << 8 | s[i + 1]);
                    ++i;
                } else if (i + 1 >= length) {
                    out[o++] = static_cast<char>(c);  // cut at the end of the input
                    prev = 0;
                } else {
                    // i is not moved on, so the byte after the dropped lead is handled as a
                    // character of its own in the next turn.
                    prev = 0;  // no valid trail: the lead byte is dropped
                }
                break;
            case kSjisClassKana: {
                // A result of 0 means the mark was merged into prev, so the two bytes already
                // written are replaced: after 0x83 0x4A (ka) a merged 0xDE turns them into 0x83
                // 0x4B (ga) and the output does not grow.
                const uint16_t r = KanaConv(&prev, c);
                if (r) {
                    out[o++] = static_cast<char>(r >> 8);
                    if (r & 0xFF) out[o++] = static_cast<char>(r & 0xFF);
                    prev = r;
                } else if (o >= 2) {
                    out[o - 2] = static_cast<char>(prev >> 8);
                    out[o - 1] = static_cast<char>(prev & 0xFF);
                }
                break;
            }
            case kSjisClassSpace:
            case kSjisClassPrintable:
                out[o++] = static_cast<char>(c);
                prev = 0;
                break;
            // Control and escape bytes are dropped, and a mark after one no longer merges with the
            // kana before it.
            default:
                prev = 0;
                break;
        }
    }
    return o;
}

int IsText(const unsigned char* bytes, int length, int* midFlag) {
    bool afterLead = false;
    int result = 1;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (afterLead) {
            afterLead = false;
            if (!IsSjis2(c)) {
                result = 0;
                break;
            }
        } else if (IsSjis1(c)) {
            // Only noted here and judged on the next turn. Text that ends at this point still
            // returns 1, with midFlag 1: bytes 0x41 0x83 are valid but cut.
            afterLead = true;
        } else if (GetType(c) == kSjisClassControl) {
            result = 0;
            break;
        }
    }
    // The length check keeps the last-byte test from reading before the buffer. Empty input
    // returns 1 with midFlag 0.
    if (midFlag) *midFlag = (afterLead || (length >= 1 && bytes[length - 1] == '\r')) ? 1 : 0;
    return result;
}

uint16_t vk_AscToUni(unsigned char c) {
    if (c == 0x5C) return 0x00A5;
    if (c == 0x7E) return 0x203E;
    // The katakana block keeps its order in Unicode, so an offset is enough: 0xB1 gives 0xFF61 +
    // 0x10 = 0xFF71.
    if (inRange(c, 0xA1, 0xDF)) return static_cast<uint16_t>(0xFF61 + (c - 0xA1));
    return c;
}

// Compares the from column alone, so the 0 that the search keys carry in the other column has no
// effect.
int sjis_to_unicode_cmp(const void* a, const void* b) {
    const uint16_t x = static_cast<const SjisUnicodePair*>(a)->from;
    const uint16_t y = static_cast<const SjisUnicodePair*>(b)->from;
    return x < y ? -1 : (x > y ? 1 : 0);
}

int unicode_to_sjis_cmp(const void* a, const void* b) {
    // Rows of both tables have the same layout: the key first.
    return sjis_to_unicode_cmp(a, b);
}

uint16_t vk_SjisToUni(uint16_t code) {
    if (code <= 0xFF) return vk_AscToUni(static_cast<unsigned char>(code));
    const SjisUnicodePair key{code, 0};
    // bsearch needs the table in ascending order of from; a row out of place could make other
    // codes unfindable.
    const auto* row = static_cast<const SjisUnicodePair*>(
        std::bsearch(&key, sjis_to_unicode_table, std::size(sjis_to_unicode_table),
                     sizeof(SjisUnicodePair), sjis_to_unicode_cmp));
    return row ? row->to : 0;
}

uint16_t vk_UniToSjis(uint16_t codePoint) {
    // Must come before the ASCII test, which would return 0x5C, the byte that vk_SjisToUni reads
    // as the yen sign.
    if (codePoint == 0x5C) return 0x815F;
    if (codePoint < 0x80) return codePoint;
    const SjisUnicodePair key{codePoint, 0};
    const auto* row = static_cast<const SjisUnicodePair*>(
        std::bsearch(&key, unicode_to_sjis_table, std::size(unicode_to_sjis_table),
                     sizeof(SjisUnicodePair), unicode_to_sjis_cmp));
    return row ? row->to : 0;
}

int vk_StrDelHanKana(char* dst, const char* src, uint16_t length) {
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    int removed = 0;
    int o = 0;
    for (int i = 0; i < length && s[i]; ++i) {
        // Lead and trail are copied together, so a trail byte in 0xA0..0xDF is not removed as
        // katakana: 0x83 0xB6 stays whole. A lead byte at the end is copied alone.
        if (vk_IsSjis1(s[i])) {
            if (dst) dst[o++] = static_cast<char>(s[i]);
            if (i + 1 < length && s[i + 1]) {
                ++i;
                if (dst) dst[o++] = static_cast<char>(s[i]);
            }
        } else if (vk_IsKana(s[i])) {
            // Counts bytes, so a kana and its separate sound mark make 2.
            ++removed;
        } else if (dst) {
            dst[o++] = static_cast<char>(s[i]);
        }
    }
    if (dst) dst[o] = '\0';
    return removed;
}

int vk_StrTransHanKana(char* dst, const char* src, uint16_t length) {
    if (!dst) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    int o = 0;
    for (int i = 0; i < length && s[i]; ++i) {
        const unsigned char c = s[i];
        if (vk_IsSjis1(c)) {
            dst[o++] = static_cast<char>(c);
            if (i + 1 < length && s[i + 1]) dst[o++] = static_cast<char>(s[++i]);
        } else if (!inRange(c, 0xA0, 0xDF)) {
            dst[o++] = static_cast<char>(c);
        } else {
            const int k = c - 0xA0;
            // Tells which lead byte the widened form has: 0x83 for the kana 0xA6..0xDD, 0x81 for
            // punctuation, the long-vowel mark 0xB0 and a sound mark standing alone.
            const bool big = inRange(c, 0xA6, 0xDD) && c != 0xB0;
            unsigned char trail = hantozen_table[k];
            if (i + 1 < length) {
                const unsigned char mark = s[i + 1];
                // The table has three parts of 64 trail bytes: plain, voiced and semi-voiced, with
                // 0 where the kana does not take the mark. For 0xCA, k is 42, so the entries are
                // 42, 106 and 170. A merged mark is skipped by ++i; otherwise the next turn widens
                // it by itself.
                if (mark == 0xDE && hantozen_table[64 + k]) {
                    trail = hantozen_table[64 + k];
                    ++i;
                } else if (mark == 0xDF && hantozen_table[128 + k]) {
                    trail = hantozen_table[128 + k];
                    ++i;
                }
            }
            dst[o++] = static_cast<char>(big ? 0x83 : 0x81);
            dst[o++] = static_cast<char>(trail);
        }
    }
    dst[o] = '\0';
    return o;
}

}  // extern "C"
