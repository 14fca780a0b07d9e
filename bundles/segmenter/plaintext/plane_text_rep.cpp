#include "plane_text_rep.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "abbrev.h"
#include "fast_span.h"
#include "seg_mgr.h"
#include "wb/sjis.h"
#include "wb/trsdata.h"

namespace fendrel {

namespace {

bool isWhite(char c) { return c == '\t' || (c >= '\n' && c <= '\r') || c == ' '; }

// Removes the in-text markers \| and \} and \X{ from a stretch between segments.
std::string cleanGap(const char* text, std::size_t length) {
    std::string out;
    out.reserve(length);
    std::size_t i = 0;
    while (i < length) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (((byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0) && i + 1 < length) {
            out.append(text + i, 2);  // a trail byte may be 0x5C
            i += 2;
            continue;
        }
        if (text[i] == '\\' && i + 1 < length) {
            char next = text[i + 1];
            if (next == '|' || next == '}') {
                i += 2;
                continue;
            }
            if (((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z')) && i + 2 < length &&
                text[i + 2] == '{') {
                i += 3;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

// Eight bytes at a time: most texts are long runs of bytes that need no work.
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

uint64_t load8(const void* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of every byte of word that is zero, and of no other byte.
uint64_t zeroBytes(uint64_t word) {
    uint64_t low7 = (word & ~kHighs) + ~kHighs;
    return ~(low7 | word | ~kHighs);
}

// The high bit of every byte of word equal to c.
uint64_t bytesEqual(uint64_t word, unsigned char c) { return zeroBytes(word ^ (kOnes * c)); }

// Bytes that normalisation copies as they are, whatever surrounds them.
constexpr std::array<bool, 256> makeOrdinary() {
    std::array<bool, 256> ordinary{};
    for (int c = 1; c < 256; ++c) ordinary[c] = c != '-' && c != '\n' && c != ' ' && c != '\t';
    return ordinary;
}

constexpr std::array<bool, 256> kOrdinary = makeOrdinary();

// Copies text up to length bytes or a NUL to out (length + 1 bytes, apart from text) without
// the markers \[ and \], appends a NUL and answers the length copied. A two-byte character is
// copied whole, so that a trail byte 0x5C is never taken for a backslash.
std::size_t stripIgnoreMarkers(char* out, const char* text, std::size_t length) {
    const char* end = text + length;
    const void* nul = std::memchr(text, '\0', length);
    if (nul) end = static_cast<const char*>(nul);
    if (!std::memchr(text, '\\', static_cast<std::size_t>(end - text))) {
        // No backslash, nor a 0x5C trail byte: nothing to take out.
        std::memcpy(out, text, static_cast<std::size_t>(end - text));
        out[end - text] = '\0';
        return static_cast<std::size_t>(end - text);
    }
    char* o = out;
    for (const char* p = text; p < end;) {
#if defined(__SSE2__)
        // 64 bytes at a time from the start of a character. A byte of 0x80 and above, or a
        // backslash, takes the byte after it whatever it is, so in a stretch of such bytes after
        // any other byte (which ends a character) every second one starts a character: those
        // are found from bit masks, as are the markers among them. The bytes before the first
        // marker go as they are (whole vectors are stored: out has room, o <= p); a character
        // that starts at the last byte waits for the next look.
        while (end - p >= 64) {
            uint64_t pairs = 0, backslashes = 0, brackets = 0;
            for (int part = 0; part < 4; ++part) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + part * 16));
                auto bits = [](__m128i m) {
                    return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)));
                };
                const uint64_t backslash = bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
                pairs |= (bits(v) | backslash) << (part * 16);
                backslashes |= backslash << (part * 16);
                brackets |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('[')),
                                              _mm_cmpeq_epi8(v, _mm_set1_epi8(']'))))
                            << (part * 16);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o + part * 16), v);
            }
            constexpr uint64_t kEven = 0x5555555555555555ull;
            const uint64_t starts = pairs & ~(pairs << 1);
            const uint64_t evenStretches = pairs & ~(pairs + (starts & kEven));
            const uint64_t firsts = (evenStretches & kEven) | (pairs & ~evenStretches & ~kEven);
            const uint64_t markers = firsts & backslashes & (brackets >> 1) & ~(1ull << 63);
            if (markers != 0) {
                const int plain = std::countr_zero(markers);
                o += plain;
                p += plain + 2;
                continue;
            }
            const int taken = (firsts >> 63) ? 63 : 64;
            o += taken;
            p += taken;
        }
        // ASCII without a backslash sixteen bytes at a time; the bytes before a backslash or an
        // eight-bit byte go as they are (the whole vector is stored: out has room, o <= p).
        while (end - p >= 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i special = _mm_or_si128(v, _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
            const auto stops = static_cast<unsigned>(_mm_movemask_epi8(special));
            if (stops == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
                o += 16;
                p += 16;
                continue;
            }
            const int plain = std::countr_zero(stops);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
            o += plain;
            p += plain;
            break;
        }
        if (p >= end) break;
#endif
        auto b = static_cast<unsigned char>(*p);
        if (b >= 128) {
            *o++ = *p++;
            if (p < end) *o++ = *p++;
        } else if (*p == '\\' && p + 1 < end && (p[1] == '[' || p[1] == ']')) {
            p += 2;
        } else if (*p == '\\' && p + 1 < end) {
            *o++ = *p++;
            *o++ = *p++;
        } else {
            *o++ = *p++;
        }
    }
    *o = '\0';
    return static_cast<std::size_t>(o - out);
}

// Makes the records of one text.
class RecordMaker {
public:
    RecordMaker(std::vector<TRSData*>& sdatas, int language)
        : m_sdatas(sdatas), m_language(language) {}

    // Appends a record whose original is text normalised with regular(); with copies, the
    // translation and primary text are text as it stands. Empty texts stay absent.
    // Throws std::bad_alloc.
    void add(const char* text, std::size_t length, uint16_t status, uint16_t kind, bool copies) {
        std::unique_ptr<TRSData, void (*)(TRSData*)> record(newSData(), freeSData);
        if (!record) throw std::bad_alloc();
        record->_status = status;
        record->_kind = kind;
        if (length > 0) {
            // Normalisation only shortens the text: it is made as the text is copied.
            char* orig = allocTextBuffer(length);
            if (!orig) throw std::bad_alloc();
            record->_origTextBuffer = orig;
            regularCopy(orig, text, length, m_language);
            if (copies) {
                put(&record->_tranTextBuffer, text, length);
                put(&record->_primTextBuffer, text, length);
            }
        }
        m_sdatas.push_back(record.get());
        record.release();
    }

    // Appends a record kept untranslated: its translation is text without the \[ and \]
    // markers, its primary text the same, its original that normalised. Nothing is copied
    // before the markers go.
    void addKept(const char* text, std::size_t length, uint16_t kind) {
        std::unique_ptr<TRSData, void (*)(TRSData*)> record(newSData(), freeSData);
        if (!record) throw std::bad_alloc();
        record->_status = 3;
        record->_kind = kind;
        if (length > 0) {
            char* tran = allocTextBuffer(length);
            if (!tran) throw std::bad_alloc();
            record->_tranTextBuffer = tran;
            const std::size_t kept = stripIgnoreMarkers(tran, text, length);
            if (kept == 0) {
                freeTextBuffer(&record->_tranTextBuffer);  // only markers: no texts
            } else {
                put(&record->_primTextBuffer, tran, kept);
                char* orig = allocTextBuffer(kept);
                if (!orig) throw std::bad_alloc();
                record->_origTextBuffer = orig;
                regularCopy(orig, tran, kept, m_language);
            }
        }
        m_sdatas.push_back(record.get());
        record.release();
    }

private:
    // A copy of text in an empty field of a new record.
    static void put(char** field, const char* text, std::size_t length) {
        char* copy = allocTextBuffer(length);
        if (!copy) throw std::bad_alloc();
        std::memcpy(copy, text, length);
        copy[length] = '\0';
        *field = copy;
    }

    std::vector<TRSData*>& m_sdatas;
    int m_language;
};

}  // namespace

bool isJisEncoded(std::string_view text) {
    // One pass over the text for the escape byte, then the sequences where it stands.
    for (std::size_t at = text.find('\x1b'); at != std::string_view::npos;
         at = text.find('\x1b', at + 1)) {
        std::string_view rest = text.substr(at);
        for (const char* escape : {"\x1b$B", "\x1b$@", "\x1b(B", "\x1b(J", "\x1b(H"}) {
            if (rest.starts_with(escape)) return true;
        }
    }
    return false;
}

namespace {

// Byte classes of the filter's fast path, one table lookup a byte, and flags of the bytes
// after a lead byte: tested together without a branch on the byte's value, which in
// Japanese text is too irregular to predict.
enum : unsigned char { kOther = 0, kSingle = 1, kLead = 2, kLineFeed = 3 };
enum : unsigned char { kTrailFlag = 1, kKanaFlag = 2 };

constexpr std::array<unsigned char, 256> makeByteClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0x20; c < 0x7F; ++c) classes[c] = kSingle;
    classes['\t'] = kSingle;
    classes['\n'] = kLineFeed;
    for (int c = 0x81; c <= 0x9F; ++c) classes[c] = kLead;
    for (int c = 0xE0; c <= 0xFC; ++c) classes[c] = kLead;
    return classes;
}

constexpr std::array<unsigned char, 256> makeByteFlags() {
    std::array<unsigned char, 256> flags{};
    for (int c = 0x40; c <= 0xFC; ++c) {
        if (c != 0x7F) flags[c] |= kTrailFlag;
    }
    for (int c = 0xA0; c <= 0xDF; ++c) flags[c] |= kKanaFlag;  // a half-width kana
    return flags;
}

constexpr std::array<unsigned char, 256> kByteClasses = makeByteClasses();
constexpr std::array<unsigned char, 256> kByteFlags = makeByteFlags();

bool isLead(unsigned char c) { return kByteClasses[c] == kLead; }
bool isTrail(unsigned char c) { return kByteFlags[c] & kTrailFlag; }

#if defined(__SSE2__)
// Whether the 16 bytes are all printable ASCII, TABs or line feeds.
inline bool plainSixteen(__m128i v) {
    __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)),
                                      _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)));
    __m128i tabOrFeed = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                     _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    return _mm_movemask_epi8(_mm_or_si128(printable, tabOrFeed)) == 0xFFFF;
}
#endif

#if defined(__SSE2__)
// Whether the 64 bytes at b start with a run of unchanged characters, b being the start of a
// character, and how far: the place of the first character the run cannot take, or of the
// last character of the 64 when it has two bytes (it may end in the next bytes, or a sound
// mark may follow it), else 64. The scalar walk decides at that place. ascii tells whether the
// 64 bytes are all printable ASCII, TABs and line feeds.
inline std::size_t plainSixtyFour(const unsigned char* b, bool& ascii) {
    uint64_t single = 0, lead = 0, trail = 0, kana = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + part * 16));
        auto in = [v](int low, int high) {  // unsigned: low <= byte <= high
            __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
            __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(low)));
            return _mm_cmpeq_epi8(_mm_max_epu8(offset, span), span);
        };
        auto bits = [](__m128i m) {
            return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)));
        };
        const int shift = part * 16;
        single |= bits(_mm_or_si128(in(0x20, 0x7E),
                                    _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                                 _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))))
                  << shift;
        lead |= bits(_mm_or_si128(in(0x81, 0x9F), in(0xE0, 0xFC))) << shift;
        trail |= bits(_mm_or_si128(in(0x40, 0x7E), in(0x80, 0xFC))) << shift;
        kana |= bits(in(0xA0, 0xDF)) << shift;
    }
    // Every byte after one that cannot lead starts a character, so a stretch of bytes that can
    // lead starts with a lead byte and alternates lead and trail: its lead bytes are those at an
    // even distance from its start. Adding the stretches' starts at even places clears exactly
    // the stretches that start there.
    constexpr uint64_t kEven = 0x5555555555555555ull;
    const uint64_t starts = lead & ~(lead << 1);
    const uint64_t evenStretches = lead & ~(lead + (starts & kEven));
    const uint64_t leads = (evenStretches & kEven) | (lead & ~evenStretches & ~kEven);
    const uint64_t trails = leads << 1;
    const uint64_t singles = ~leads & ~trails;
    ascii = single == ~0ull;
    uint64_t stops = (singles & ~single) | ((trails & ~trail) >> 1) | (leads & (3ull << 62));
    if (stops == 0) return 64;
    std::size_t first = static_cast<std::size_t>(std::countr_zero(stops));
    // A two-byte character followed by a half-width sound mark is joined to it by the filter.
    if (first >= 2 && ((kana >> first) & 1) && ((leads >> (first - 2)) & 1)) first -= 2;
    return first;
}
#endif

// The end of the run of unchanged characters from i. Printable ASCII, TAB, a line feed not
// after a CR, and in Shift-JIS text a valid two-byte character that no half-width sound mark
// follows come out of the filter as they are, and the filter then forgets the character
// before, so a run can be copied and the filter started afresh after it.
// A run ends early before 64 bytes of plain ASCII, which the caller copies faster.
std::size_t plainRunEnd(const unsigned char* b, std::size_t i, std::size_t length, bool eightBit) {
    const std::size_t start = i;
    while (i < length) {
#if defined(__SSE2__)
        // Mixed one- and two-byte text 64 bytes at a time, where no line feed after a carriage
        // return starts it.
        if (!eightBit && i + 64 <= length && !(b[i] == '\n' && i > 0 && b[i - 1] == '\r')) {
            bool ascii;
            std::size_t taken = plainSixtyFour(b + i, ascii);
            if (ascii && i > start) return i;
            i += taken;
            if (taken == 64 || (taken >= 62 && isLead(b[i]))) continue;
        }
#endif
        switch (kByteClasses[b[i]]) {
            case kSingle:
                ++i;
#if defined(__SSE2__)
                // Printable ASCII, TABs and line feeds sixteen bytes at a time (a carriage
                // return before a line feed stops the run, and it is neither).
                while (i + 16 <= length && plainSixteen(_mm_loadu_si128(
                                               reinterpret_cast<const __m128i*>(b + i)))) {
                    i += 16;
                }
#endif
                // Printable ASCII eight bytes at a time: no byte below 0x20 or above 0x7E.
                while (i + 8 <= length) {
                    uint64_t word = load8(b + i);
                    uint64_t below = (word - kOnes * 0x20) & ~word;
                    uint64_t above = word + kOnes * (0x80 - 0x7F);
                    if (((below | above | word) & kHighs) != 0) break;
                    i += 8;
                }
                continue;
            case kLineFeed:
                if (i > 0 && b[i - 1] == '\r') return i;  // CR LF becomes one line feed
                ++i;
                continue;
            case kLead:
                if (eightBit) return i;
#if defined(__SSE2__)
                // Eight two-byte characters at a time: lead bytes in the even places, trail
                // bytes in the odd ones, and no half-width kana after the last.
                while (i + 17 <= length) {
                    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
                    auto in = [v](int low, int high) {  // unsigned: low <= byte <= high
                        __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
                        __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(low)));
                        return static_cast<unsigned>(_mm_movemask_epi8(
                            _mm_cmpeq_epi8(_mm_max_epu8(offset, span), span)));
                    };
                    unsigned leads = in(0x81, 0x9F) | in(0xE0, 0xFC);
                    unsigned trails = in(0x40, 0x7E) | in(0x80, 0xFC);
                    if ((leads & 0x5555) != 0x5555 || (trails & 0xAAAA) != 0xAAAA ||
                        (kByteFlags[b[i + 16]] & kKanaFlag)) {
                        break;
                    }
                    i += 16;
                }
                if (kByteClasses[b[i]] != kLead) continue;  // i < length: 17 bytes were left
#endif
                // Two-byte characters in a loop of their own: Japanese text is mostly them.
                do {
                    if (i + 1 >= length) return i;
                    // A trail byte, and after it no half-width kana (a sound mark joins the
                    // character before it).
                    unsigned next = kByteFlags[b[i + 2 < length ? i + 2 : i]];
                    if ((kByteFlags[b[i + 1]] & kTrailFlag & ~(next >> 1)) == 0) return i;
                    i += 2;
                } while (i < length && kByteClasses[b[i]] == kLead);
                continue;
            default:
                return i;
        }
    }
    return i;
}

}  // namespace

// Unchanged runs are copied; only the stretches between them go through the filter.
// Characters are walked as the filter walks them. The text ends at its first NUL.
std::size_t filterText(char* out, const char* in, std::size_t length, bool eightBit) {
    const auto* b = reinterpret_cast<const unsigned char*>(in);
    // The length of the character at i as the filter takes it.
    auto step = [&](std::size_t i) -> std::size_t {
        return !eightBit && isLead(b[i]) && i + 1 < length && isTrail(b[i + 1]) ? 2 : 1;
    };
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < length) {
        // Printable ASCII, TABs and line feeds (none after a CR) are copied as they are found,
        // without a second pass over them: whole vectors where the CPU has them, then 16 bytes
        // at a time.
        if (i == 0 || b[i] != '\n' || b[i - 1] != '\r') {
            std::size_t copied = fast::copyPlainText(out + o, in + i, length - i);
            o += copied;
            i += copied;
        }
#if defined(__SSE2__)
        while (i + 16 <= length) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            if (!plainSixteen(v)) break;
            if (b[i] == '\n' && i > 0 && b[i - 1] == '\r') break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), v);
            o += 16;
            i += 16;
        }
        if (i >= length) break;
#endif
        std::size_t run = plainRunEnd(b, i, length, eightBit);
        if (run > i) {
            std::memcpy(out + o, in + i, run - i);
            o += run - i;
            i = run;
            continue;
        }
        // A lead byte without its trail stays with the byte after it: the filter copies a lead
        // byte that ends its input.
        std::size_t end = i;
        bool loneLead;
        do {
            loneLead = !eightBit && isLead(b[end]) && step(end) == 1;
            end += step(end);
        } while (end < length && (loneLead || plainRunEnd(b, end, length, eightBit) == end));
        // The text ends at its first NUL. No run holds one, so the first is in a stretch, which
        // the filter reads up to the NUL (a lead byte before it has no trail and is dropped).
        bool last = std::memchr(in + i, '\0', end - i) != nullptr;
        o += static_cast<std::size_t>(
            InFilter(out + o, in + i, static_cast<int>(end - i), 0, eightBit ? 1 : 0));
        if (last) break;
        i = end;
    }
    return o;
}

// Made as the text is copied, so that callers need not copy the text first nor measure the
// result again.
std::size_t regularCopy(char* out, const char* text, std::size_t length, int language) {
    const char* const textEnd = text + length;
    auto copyAsItIs = [&](std::size_t n) {
        if (out != text) std::memcpy(out, text, n);
        out[n] = '\0';
        return n;
    };
    if (length == 0) return copyAsItIs(0);
    if (text[0] == ' ' || text[0] == '\t' || text[0] == '\n') {
        const void* nul = std::memchr(text, '\0', length);
        return copyAsItIs(nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text)
                              : length);
    }
    if (out != text) {
        static const fast::RegularFunction vector = fast::regularFunction();
        if (vector) return vector(out, text, length, language == 0);
    }
    // Both passes only drop or replace bytes, so they run together: the first joins lines, the
    // second keeps only the first blank of every run in what the first produced.
    // The byte after p, a NUL past the end.
    auto next = [textEnd](const char* p) { return p + 1 < textEnd ? p[1] : '\0'; };
    const char* first = text;
    if (out == text) {
        // In place, most texts hold no line end, TAB or double blank: nothing to write. One
        // walk finds the first of them (or a NUL); words overlap by a byte so that no pair of
        // blanks falls between. A copy is made in the one walk below.
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= length; i += 15) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            auto bits = [v](char c) {
                return static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
            };
            unsigned blanks = bits(' ');
            if (bits('\n') | bits('\t') | bits('\0') | (blanks & (blanks >> 1))) break;
        }
#endif
        for (; i + 8 <= length; i += 7) {
            uint64_t word = load8(text + i);
            uint64_t blanks = bytesEqual(word, ' ');
            if (bytesEqual(word, '\n') | bytesEqual(word, '\t') | zeroBytes(word) |
                (blanks & (blanks >> 8))) {
                break;
            }
        }
        first = text + i;
        for (; first < textEnd && *first; ++first) {
            char c = *first;
            if (c == '\n' || c == '\t' || (c == ' ' && next(first) == ' ')) break;
        }
        if (first == textEnd || !*first) return copyAsItIs(static_cast<std::size_t>(first - text));
        // A word broken at a line end.
        if (*first == '\n' && first > text && first[-1] == '-') --first;
    }
    char* o = out + (first - text);
    // The last byte written, kept rather than read back: the text's new room is cold, and a
    // read of it would wait for memory where writes need not.
    char last = first > text ? first[-1] : '\0';
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    auto emit = [&](char c) {
        if (isBlank(c) && isBlank(last)) return;
        *o++ = c;
        last = c;
    };
    const bool apart = out != text;
    for (const char* p = first; p < textEnd && *p; ++p) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they hold no line end, TAB, hyphen before a line end or
        // NUL and no blank that follows another: they come out as they are. The block is read
        // before any of it is written, and o never passes p's place. Where a block holds such a
        // byte, the bytes before it come out as they are too, and the byte is left to the steps
        // below.
        while (p + 16 <= textEnd) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            auto bits = [v](char c) {
                return static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
            };
            unsigned blanks = bits(' ');
            unsigned lineEnds = bits('\n');
            // A hyphen matters only before a line end (one in the last place may be).
            unsigned hyphens = bits('-') & ((lineEnds >> 1) | 0x8000u);
            unsigned stops = lineEnds | bits('\t') | hyphens | bits('\0') |
                             (blanks & (blanks >> 1)) | (isBlank(last) ? blanks & 1u : 0u);
            if (stops != 0) {
                int plain = std::countr_zero(stops);
                if (apart) {
                    // Another buffer: the whole block may be written (o + 16 <= out + length).
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
                } else if (o != p) {
                    std::memmove(o, p, static_cast<std::size_t>(plain));
                }
                if (plain > 0) last = p[plain - 1];
                o += plain;
                p += plain;
                break;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
            o += 16;
            p += 16;
            last = p[-1];
        }
        if (p >= textEnd || !*p) break;
#endif
        if (kOrdinary[static_cast<unsigned char>(*p)]) {  // the common byte: one test
            last = *p;
            *o++ = *p;
            continue;
        }
        if (*p == '-' && next(p) == '\n') {
            emit('-');
            ++p;
        } else if (*p == '\n') {
            if (next(p) != '\n' && language == 0) emit(' ');
        } else {
            emit(*p);
        }
        // After a blank every blank goes: the indentation of a joined line at once.
        if (isBlank(last)) {
            while (p + 1 < textEnd && isBlank(p[1])) ++p;
        }
    }
    *o = '\0';
    return static_cast<std::size_t>(o - out);
}

namespace {

// Whether a segment not forced to be kept is kept untranslated all the same: one without
// letters and eight-bit bytes (digits, punctuation and blanks). Reads up to a NUL.
bool onlyDigitsAndMarks(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length && text[i] != '\0'; ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 128 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return false;
    }
    return true;
}

}  // namespace

void regular(char* text, int language) { regularCopy(text, text, std::strlen(text), language); }

void getSDatas(std::vector<TRSData*>& sdatas, const CSegMgrBase& manager, const char* text,
               std::size_t length, int language) {
    RecordMaker records(sdatas, language);
    std::size_t position = 0;
    bool endedSentence = false;
    for (int i = 0; i < manager.count(); ++i) {
        const CSegPos& segment = manager[i];
        if (segment.start < position) break;
        if (segment.start > position) {
            // Most gaps are blanks and line ends, with no marker to take out.
            const char* raw = text + position;
            const std::size_t rawLength = segment.start - position;
            std::string cleaned;
            std::string_view gap(raw, rawLength);
            if (std::memchr(raw, '\\', rawLength)) {
                cleaned = cleanGap(raw, rawLength);
                gap = cleaned;
            }
            bool fewSpaces = gap.size() <= 3 && gap.find_first_not_of(' ') == std::string::npos;
            // A gap that held only markers leaves nothing worth a record.
            if (!gap.empty() && !(language == 0 && endedSentence && fewSpaces)) {
                records.add(gap.data(), gap.size(), kTRStatusIgnored, 0, true);
            }
        }
        const char* piece = text + segment.start;
        std::size_t pieceLength = segment.length;
        position = segment.start + segment.length;
        uint16_t kind = (segment.flags & kSegLine) ? 2 : (segment.flags & kSegTitle) ? 1 : 0;
        bool forced = segment.flags & kSegIgnore;
        // Most segments hold letters: they are not copied only to be turned down.
        if (forced || onlyDigitsAndMarks(piece, pieceLength)) {
            records.addKept(piece, pieceLength, kind);
        } else {
            bool white = std::all_of(piece, piece + pieceLength, isWhite);
            records.add(piece, pieceLength, white ? kTRStatusIgnored : 0, kind, false);
        }
        char last = pieceLength > 0 ? piece[pieceLength - 1] : '\0';
        endedSentence = last == '.' || last == '?' || last == '!' || last == ':' || last == ';';
    }
    if (position < length) records.add(text + position, length - position, 9, 0, true);
}

}  // namespace fendrel

struct TRPlaneTextRep::Lists {
    fendrel::CSegVector<fendrel::CSegPos> segments;
    fendrel::CSegVector<fendrel::CTokenPos> tokens;
};

TRPlaneTextRep::TRPlaneTextRep(fendrel::CAbbrevLists* lists)
    : m_work(std::make_unique<Lists>()), m_lists(lists) {}

TRPlaneTextRep::~TRPlaneTextRep() = default;

void TRPlaneTextRep::setLanguage(int language) {
    std::lock_guard<std::mutex> lock(m_mutex);
    _language = language;
}

int TRPlaneTextRep::language() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return _language;
}

void TRPlaneTextRep::setNeedEightBitConversion(char flag) {
    std::lock_guard<std::mutex> lock(m_mutex);
    _need_eight_bits_conversion = flag == 1 ? 1 : 0;
}

void TRPlaneTextRep::setAbbLibPaths(const std::string& folder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    _abbLib1 = base + "non_end_abbrev.tbl";
    _abbLib2 = base + "gen_abbrev.tbl";
}

int TRPlaneTextRep::getSDatas(std::vector<TRSData*>& sdatas, std::string_view text, int language) {
    std::lock_guard<std::mutex> lock(m_mutex);
    bool eightBit = _need_eight_bits_conversion == 1;
    _need_eight_bits_conversion = 0;
    std::size_t kept = sdatas.size();
    int result;
    try {
        result = segmentText(sdatas, text, language, eightBit);
    } catch (const std::bad_alloc&) {
        std::printf("Error!! : enough memory\n");
        result = kFendrelNoMemory;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Fendrel : %s\n", e.what());
        result = kFendrelScanError;
    }
    if (result != kFendrelOK) {
        // Partial records would pass for the whole text: drop them.
        for (std::size_t i = kept; i < sdatas.size(); ++i) freeSData(sdatas[i]);
        sdatas.resize(kept);
    }
    return result;
}

int TRPlaneTextRep::segmentText(std::vector<TRSData*>& sdatas, std::string_view text, int language,
                                bool eightBit) {
    if (text.empty()) return kFendrelOK;
    if (fendrel::isJisEncoded(text)) return kFendrelJISEncoded;
    if (text.size() > static_cast<std::size_t>(INT_MAX / 8)) throw std::bad_alloc();

    // The manager works in the kept lists and gives them back when it is done. A very large
    // text's buffer and lists are not held on to: the manager then takes the lists with it.
    std::unique_ptr<fendrel::CSegMgrBase> manager = makeManager(language);
    m_work->segments.clear();
    m_work->tokens.clear();
    manager->swapLists(m_work->segments, m_work->tokens);
    struct GiveBack {
        TRPlaneTextRep* rep;
        fendrel::CSegMgrBase* manager;
        ~GiveBack() {
            if (rep->m_bufferSize <= kKeptBuffer) {
                manager->swapLists(rep->m_work->segments, rep->m_work->tokens);
            } else {
                rep->m_buffer.reset();
                rep->m_bufferSize = 0;
            }
        }
    } giveBack{this, manager.get()};

    // Transliteration makes at most 7 bytes of one; Shift-JIS filtering at most 2 (a widened
    // half-width kana). Two NUL bytes follow the text for the scanner.
    std::size_t size = text.size() * (eightBit ? 8 : 2) + 2;
    if (size > m_bufferSize) {
        m_buffer.reset();
        m_bufferSize = 0;
        m_buffer.reset(new char[size]);
        m_bufferSize = size;
    }
    char* filtered = m_buffer.get();
    std::size_t length = fendrel::filterText(filtered, text.data(), text.size(), eightBit);
    filtered[length] = filtered[length + 1] = '\0';

    manager->m_mode = fendrel::kModePlain;
    manager->segmentInPlace(filtered, length, 1);
    if (manager->stoppedAtJis()) return kFendrelJISEncoded;
    fendrel::getSDatas(sdatas, *manager, filtered, length, language);
    return kFendrelOK;
}

std::unique_ptr<fendrel::CSegMgrBase> TRPlaneTextRep::makeManager(int language) {
    if (language != 0) return std::make_unique<fendrel::CSegmentMgr_J>();
    return std::make_unique<fendrel::CSegmentMgr_E>(_abbLib1.empty() ? nullptr : _abbLib1.c_str(),
                                                    _abbLib2.empty() ? nullptr : _abbLib2.c_str(),
                                                    m_lists);
}

int TRPlaneTextRepEx::makeSDatas(std::string_view text, int language) {
    flushSDatas();
    return getSDatas(__sdatas, text, language);
}

TRSData* TRPlaneTextRepEx::sdataAtIndex(int index) const {
    if (index < 0 || index >= numOfSData()) return nullptr;
    return __sdatas[static_cast<std::size_t>(index)];
}

void TRPlaneTextRepEx::flushSDatas() {
    for (TRSData* record : __sdatas) freeSData(record);
    __sdatas.clear();
}
