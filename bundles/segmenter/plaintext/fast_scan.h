#pragma once
// Fast paths of the boundary scanners. Most of a text is plain words, single spaces and runs of
// Japanese characters, which the automaton takes one short token at a time. Where one look at
// the text proves which rule the automaton would choose, these loops take the same text in one
// go; where they cannot be sure they answer 0 and the automaton scans as before.
// A run may join several tokens of the automaton into one: it then adds to the line statistics
// what those tokens would have added, and it starts and ends with a token that is not blank, so
// the segment manager draws the same segments from it.
// p is the current position and end the end of the text known to the scanner; a decision that
// needs a byte at or past end is never taken.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "abbrev.h"
#include "fast_span.h"
#include "line_spec.h"

namespace fendrel {

namespace fast {

enum : unsigned char {
    kWordChar = 1,  // letters, digits, underscore, apostrophe: the characters of a word
    kLetter = 2,
    kDigit = 4,
    kJapaneseLead = 8,  // a lead byte whose every two-byte character is Japanese text
    kTrail = 32,        // a trail byte of a two-byte character
    kSymbol = 64,       // an English symbol that is a token of its own wherever it stands
};

constexpr std::array<unsigned char, 256> makeClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = '0'; c <= '9'; ++c) classes[c] = kWordChar | kDigit;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kWordChar | kLetter;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = kWordChar | kLetter;
    classes['_'] = classes['\''] = kWordChar;
    for (char c : {'"', '#', '%', '*', ',', '/', '=', '>', '@', '^', '`', '{', '|', '}', '~'}) {
        classes[static_cast<unsigned char>(c)] = kSymbol;
    }
    for (int c = 0x82; c <= 0x84; ++c) classes[c] |= kJapaneseLead;
    for (int c = 0x88; c <= 0x9F; ++c) classes[c] |= kJapaneseLead;
    for (int c = 0xE0; c <= 0xFC; ++c) classes[c] |= kJapaneseLead;
    for (int c = 0x40; c <= 0xFC; ++c) {
        if (c != 0x7F) classes[c] |= kTrail;
    }
    return classes;
}

inline constexpr std::array<unsigned char, 256> kClasses = makeClasses();

// Whether a two-byte character is Japanese text, by the kind of its lead byte (0 never, 1 with
// any trail byte, 2 for 0x81, whose characters are Japanese text only in part: the ideographic
// comma, the middle dot, the long vowel mark, brackets and the like) and its trail byte.
constexpr std::array<unsigned char, 256> makeLeadKinds() {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
        if (kClasses[c] & kJapaneseLead) kinds[c] = 1;
    }
    kinds[0x81] = 2;
    return kinds;
}

constexpr std::array<std::array<bool, 256>, 3> makeJapaneseTrails() {
    std::array<std::array<bool, 256>, 3> trails{};
    for (int c = 0; c < 256; ++c) trails[1][c] = kClasses[c] & kTrail;
    for (int c : {0x41, 0x43, 0x45, 0x46, 0x47, 0x4A, 0x4B}) trails[2][c] = true;
    for (int c = 0x52; c <= 0x5D; ++c) trails[2][c] = true;
    for (int c = 0x60; c <= 0x7A; ++c) trails[2][c] = true;
    return trails;
}

inline constexpr std::array<unsigned char, 256> kLeadKinds = makeLeadKinds();
inline constexpr std::array<std::array<bool, 256>, 3> kJapaneseTrails = makeJapaneseTrails();

inline unsigned char classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

inline bool isJapaneseChar(unsigned char lead, unsigned char trail) {
    return kJapaneseTrails[kLeadKinds[lead]][trail];
}

// Set bits of a 16-bit mask, by table: the baseline instruction set has no population count.
constexpr std::array<unsigned char, 256> makeBitCounts() {
    std::array<unsigned char, 256> counts{};
    for (int i = 1; i < 256; ++i) counts[i] = static_cast<unsigned char>((i & 1) + counts[i >> 1]);
    return counts;
}

inline constexpr std::array<unsigned char, 256> kBitCounts = makeBitCounts();

inline int bitCount(unsigned mask) {
    return kBitCounts[mask & 0xFF] + kBitCounts[(mask >> 8) & 0xFF];
}

// Bit i of each mask tells the class of the byte at p + i, for the 16 bytes from p, or for the
// bytes up to end where fewer are left.
struct Masks {
    unsigned upper, lower, digit, word, space;
};

inline Masks masksAt(const char* p, const char* end) {
#if defined(__SSE2__)
    if (end - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Signed compares: bytes of 0x80 and above are negative and fall in no range.
        auto in = [v](char low, char high) {
            return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1))),
                                 _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(high + 1))));
        };
        auto bits = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); };
        Masks m{bits(in('A', 'Z')), bits(in('a', 'z')), bits(in('0', '9')), 0,
                bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))};
        m.word = m.upper | m.lower | m.digit |
                 bits(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('_')),
                                   _mm_cmpeq_epi8(v, _mm_set1_epi8('\''))));
        return m;
    }
#endif
    Masks m{0, 0, 0, 0, 0};
    int n = end - p < 16 ? static_cast<int>(end - p) : 16;
    for (int i = 0; i < n; ++i) {
        unsigned char k = classOf(p[i]);
        unsigned bit = 1u << i;
        if (k & kWordChar) m.word |= bit;
        if (k & kDigit) m.digit |= bit;
        if (p[i] >= 'A' && p[i] <= 'Z') m.upper |= bit;
        if (p[i] >= 'a' && p[i] <= 'z') m.lower |= bit;
        if (p[i] == ' ') m.space |= bit;
    }
    return m;
}

// What a run adds to the counters of the unit and of the line: what its tokens would add.
struct RunCounts {
    SpecCounts counts{};

    // A word (or, without word, a number) of n bytes after gap spaces; the bits of the masks
    // within in are its first bytes, at most 16; capital: it starts with an upper-case letter.
    void piece(int n, int gap, const Masks& m, unsigned in, bool word, bool capital) {
        if (word) {
            addWordClass(counts, n, bitCount(in), bitCount(m.upper & in), bitCount(m.lower & in),
                         capital);
        } else {
            counts.number_len += n;
            ++counts.numbers;
        }
        counts.nonblank_len += n;
        counts.long_tokens += n >= 4;
        ++counts.nonblank;
        counts.blank_len += gap;
    }

    void symbol(int gap) {
        ++counts.nonblank_len;
        ++counts.nonblank;
        ++counts.symbol_len;
        ++counts.symbols;
        counts.blank_len += gap;
    }

    // Only the counters a run can change (no Japanese text, boundaries or heads).
    void addTo(LINE_SPEC* spec) const {
        for (SpecCounts* c : {&spec->unit, &spec->line}) {
            c->nonblank_len += counts.nonblank_len;
            c->upper += counts.upper;
            c->lower += counts.lower;
            c->number_len += counts.number_len;
            c->symbol_len += counts.symbol_len;
            c->blank_len += counts.blank_len;
            c->nonblank += counts.nonblank;
            c->capitalised += counts.capitalised;
            c->short_words += counts.short_words;
            c->long_words += counts.long_words;
            c->long_tokens += counts.long_tokens;
            c->one_char_words += counts.one_char_words;
            c->numbers += counts.numbers;
            c->symbols += counts.symbols;
        }
        spec->line_len += counts.nonblank_len;
    }
};

// The length of the longest "letters(.letters)*." at p, whose first period is at q: what the
// abbreviation rule takes there; 0 when the text known ends too soon to tell.
inline int periodRunLength(const char* p, const char* q, const char* end) {
    const char* longest = q + 1;
    for (const char* r = q;;) {  // r is at a period after letters
        longest = r + 1;
        if (r + 1 >= end) return 0;
        if (!(classOf(r[1]) & kLetter)) break;
        ++r;
        while (r < end && (classOf(*r) & kLetter)) ++r;
        if (r >= end) return 0;
        if (*r != '.') break;
    }
    return static_cast<int>(longest - p);
}

// Whether the word at p (of at most 15 bytes; 16 can be read) touches a byte that ends a span
// and is no line end: a span at p would take nothing (fast_span.h), and is not asked.
inline bool wordTouchesStop(const char* p) {
    int n = 0;
#if defined(__SSE2__)
    // One look at the 16 bytes: letters (either case), digits, underscores and apostrophes.
    // Signed compares: bytes of 0x80 and above are negative and fall in no range.
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    auto in = [](__m128i x, char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(low - 1))),
                             _mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(high + 1))));
    };
    __m128i letters = in(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'z');  // either case
    __m128i others = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('_')),
                                  _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')));
    __m128i word = _mm_or_si128(_mm_or_si128(letters, in(v, '0', '9')), others);
    n = std::countr_one(static_cast<unsigned>(_mm_movemask_epi8(word)));
#else
    while (n < 16 && (classOf(p[n]) & kWordChar)) ++n;
#endif
    if (n == 0 || n >= 16) return false;
    const char c = p[n];
    return !(classOf(c) & kSymbol) && c != ' ' && c != '\n' && c != '\r';
}

}  // namespace fast

// English, inside a line: the length of a run of words, numbers and symbols at p, perhaps
// joined by one to three spaces ("one 2 three, <four@five> -6"), or 0. A word here is one the
// automaton takes as a word of its own: letters, digits, underscores and apostrophes, not only
// digits, followed by nothing that would make it an abbreviation or a word with a quote; words
// joined by hyphens; letters and digits in brackets; an address. A number is digits, perhaps
// after a dollar sign and a sign, and perhaps decimals, followed by no period, comma or colon
// that could go on with it. A symbol is a character that no rule but the one for any character
// takes (the less-than sign too where it opens no tag, and brackets). The run's counts are added
// to spec. With spans, stretches of 64 bytes are counted at once by the span function
// (fast_span.h); without, the loop is as it was without span functions.
template <bool kSpans>
inline int englishRun(const char* text, const char* end, bool tags, const CAbbrevMgr* abbrev,
                      LINE_SPEC* spec, fast::SpanFunction spans) {
    using namespace fast;
    const char* p = text;
    const char* taken = text;  // the end of the run proven so far
    RunCounts counts;
    int32_t gap = 0;  // spaces before the piece at p
    while (p < end) {
        if (kSpans && end - p >= 64 && (classOf(*p) & (kWordChar | kSymbol)) &&
            !wordTouchesStop(p)) {
            // A stretch always becomes part of the run.
            Span span = spans(p, gap, &counts.counts);
            if (span.tokensEnd > 0) {
                taken = p + span.tokensEnd;
                gap = span.next - span.tokensEnd;
                p += span.next;
                while (p < end && *p == ' ') {
                    ++p;
                    ++gap;
                }
                if (gap > 3 || p >= end) break;
            }
        } else if (end - p >= 16 && (classOf(*p) & kWordChar)) {
            // The common case from one look at 16 bytes: words and numbers each followed by one
            // space and another word character, as long as both lie in the 16 bytes.
            Masks m = masksAt(p, end);
            int o = 0;  // where the next piece starts
            for (;;) {
                int n = std::countr_one(m.word >> o);
                int e = o + n;  // the space after the piece
                if (e >= 15 || !((m.space >> e) & 1) || !((m.word >> (e + 1)) & 1)) break;
                unsigned in = ((1u << n) - 1) << o;
                counts.piece(n, gap, m, in, (m.word & ~m.digit & in) != 0, (m.upper >> o) & 1);
                gap = 1;
                taken = p + e;
                o = e + 1;
            }
            p += o;
        }
        const char* q = p;
        bool last = false;  // the run ends after this piece
        unsigned char k = classOf(*p);
        const char* digits = p;  // after a dollar sign and a sign
        if (*digits == '$') ++digits;
        if (digits < end && (*digits == '+' || *digits == '-')) ++digits;
        bool sign = digits > p;
        if (sign && digits >= end) break;
        if (k & kSymbol || (*p == '<' && !tags) || (sign && !(classOf(*digits) & kDigit))) {
            // A sign or dollar sign with no number after it is a symbol too.
            ++q;
            counts.symbol(gap);
        } else if (*p == '(' || *p == '[') {
            // Letters and digits in brackets ("(C)", "[1]") are a word; a bracket else a symbol.
            const char* r = p + 1;
            while (r < end && (classOf(*r) & (kLetter | kDigit))) ++r;
            if (r >= end) break;
            if (r > p + 1 && (*r == ')' || *r == ']')) {
                q = r + 1;
                int n = static_cast<int>(q - p);
                counts.piece(n, gap, masksAt(p, end), n < 16 ? (1u << n) - 1 : 0xFFFF, true,
                             false);
            } else {
                ++q;
                counts.symbol(gap);
            }
        } else if (*p == ')' || *p == ']') {
            // A closing bracket is a symbol, unless punctuation that ends a sentence follows the
            // brackets: the rules for that take them together.
            const char* r = p;
            while (r < end && (*r == ')' || *r == ']')) ++r;
            if (r >= end || *r == '.' || *r == '!' || *r == '?' || *r == ':' || *r == ';') break;
            ++q;
            counts.symbol(gap);
        } else if (*p == '.') {
            // The ending of a name (".c", ".org.uk"): periods each followed by a letter, and
            // letters and digits.
            while (q + 1 < end && *q == '.' && (classOf(q[1]) & kLetter)) {
                q += 2;
                while (q < end && (classOf(*q) & (kLetter | kDigit))) ++q;
            }
            if (q == p || q >= end || (*q == '.' && q + 1 >= end)) break;
            int n = static_cast<int>(q - p);
            counts.piece(n, gap, masksAt(p, end), n < 16 ? (1u << n) - 1 : 0xFFFF, true, false);
        } else {
            if (!(k & kWordChar) && !sign) break;
            Masks m = masksAt(digits, end);
            int classed = std::countr_one(m.word);  // at most 16: the rest counts as symbols
            unsigned in = (1u << classed) - 1;
            bool word = (m.word & ~m.digit & in) != 0;  // not only digits
            q = digits + classed;
            if (classed == 16) {
                for (unsigned char c; q < end && (c = classOf(*q)) & kWordChar; ++q) {
                    word |= !(c & kDigit);
                }
            }
            if (q >= end || (word && digits != p)) break;
            char next = *q;
            if (next == '.' && word && digits == p) {
                if (q + 2 >= end) break;
                char after = q[1];
                bool letters = (m.word & ~(m.upper | m.lower) & in) == 0;
                for (const char* r = p + classed; letters && r < q; ++r) {
                    letters = classOf(*r) & kLetter;  // a word longer than the masks
                }
                bool no = q - p == 2 && p[0] == 'N' && p[1] == 'o';  // "No." has rules of its own
                if (classOf(after) & kLetter) {
                    // A period inside a name (file.c, example.org). After two or more letters
                    // the abbreviation rule takes letters and periods up to a last period, and
                    // keeps that period only for an abbreviation; any other word stops before
                    // the period, which starts the name's ending.
                    if (letters) {
                        if (q - p < 2 || no) break;
                        int rule = periodRunLength(p, q, end);
                        if (rule == 0) break;
                        if (!(abbrev && abbrev->isAbbreviation(p, rule))) --rule;
                        q = p + rule;
                        classed = rule < 16 ? rule : 16;
                        in = (1u << classed) - 1;
                    }
                } else {
                    // A period that ends a sentence or an abbreviation, with a blank or the line
                    // end after it. Two or more letters are tested against the abbreviation
                    // lists, which keep an abbreviation's period with it; other words go
                    // without it. Single letters have rules of their own.
                    if (after == ' ') {
                        if ((classOf(q[2]) & kDigit) || q[2] == '.') break;
                    } else if (after != '\n' && after != '\r') {
                        break;
                    }
                    if (letters && (q - p < 2 || no)) break;
                    if (letters && abbrev &&
                        abbrev->isListed(p, static_cast<int>(q - p) + 1)) {  // no inner period
                        ++q;  // the period is classed as a symbol
                        if (classed < 16) in |= 1u << classed;
                    } else {
                        last = true;
                    }
                }
            } else if (next == '.' || next == ',' || (next == ':' && !word)) {
                // A word followed by a comma stays a word unless a quote comes next. A number
                // stays a number when no digit follows the mark (no "1,234" or "10:30") and,
                // after a period, no letter ("2.x"); digits after a period are its decimals
                // ("3.14"), and nothing after them belongs to it.
                if (q + 1 >= end) break;
                unsigned char after = classOf(q[1]);
                if (word) {
                    if (next != ',' || q[1] == '"' || q[1] == '\'') break;
                } else if (next == '.' && (after & kDigit)) {
                    const char* r = q + 1;
                    while (r < end && (classOf(*r) & kDigit)) ++r;
                    if (r >= end) break;
                    q = r;
                    in = q - p < 16 ? (1u << (q - p)) - 1 : 0xFFFF;
                } else if ((after & kDigit) || (next == '.' && (after & kLetter))) {
                    break;
                }
            } else if (word && next == ':') {
                if (q + 2 >= end) break;
                if (q[1] == '/' && q[2] == '/') {
                    // An address ("https://example.org/a"): letters, "://" and what follows up
                    // to a blank, a line end, an angle bracket or a double quote, less the
                    // punctuation at its end. Nothing longer starts with the letters.
                    bool letters = (m.word & ~(m.upper | m.lower) & in) == 0 && classed == q - p;
                    if (!letters) break;
                    auto stops = [](char c) {
                        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '<' ||
                               c == '>' || c == '"';
                    };
                    auto trailing = [](char c) {
                        return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' ||
                               c == '?' || c == ')';
                    };
                    const char* r = q + 3;
                    while (r < end && !stops(*r)) ++r;
                    if (r >= end) break;
                    while (r > q + 3 && trailing(r[-1])) --r;
                    if (r == q + 3) break;  // no address: the colon's own rules
                    q = r;
                    in = q - p < 16 ? (1u << (q - p)) - 1 : 0xFFFF;
                } else {
                    last = true;  // the colon is punctuation of its own
                }
            } else if (word && (next == '!' || next == '?')) {
                // Not the word of a quotation ("Stop!" he): the marks are punctuation.
                const char* r = q;
                while (r < end && (*r == '.' || *r == '!' || *r == '?')) ++r;
                if (r >= end || *r == '"' || *r == '\'') break;
                last = true;
            } else if (word && next == '-') {
                // Words joined by hyphens ("well-known") are one word. A hyphen followed by
                // digits alone ends it ("x-1": the number has the sign), and one followed by a
                // line end is left to the rules, which may join the word on the next line.
                const char* joined = q;
                bool unknown = false;
                while (*joined == '-') {
                    const char* r = joined + 1;
                    if (r >= end || *r == '\n' || *r == '\r') {
                        unknown = true;
                        break;
                    }
                    bool letters = false;
                    for (unsigned char c; r < end && (c = classOf(*r)) & kWordChar; ++r) {
                        letters |= !(c & kDigit);
                    }
                    if (r >= end) {
                        unknown = true;
                        break;
                    }
                    if (!letters) break;
                    joined = r;
                }
                if (unknown) break;
                if (joined != q) {
                    q = joined;
                    in = q - p < 16 ? (1u << (q - p)) - 1 : 0xFFFF;
                }
            }
            counts.piece(static_cast<int>(q - p), gap, m, in, word, m.upper & 1);
        }
        taken = q;
        if (last) break;
        const char* r = q;
        while (r < end && *r == ' ') ++r;
        gap = static_cast<int32_t>(r - q);
        if (gap > 3) break;  // a wide gap
        p = r;
    }
    if (taken == text) return 0;
    counts.addTo(spec);
    return static_cast<int>(taken - text);
}

enum PeriodKind { kPeriodOther, kPeriodEnds, kPeriodInside };

// English, inside a line: what the rules make of a period at p that stands alone: the end of a
// sentence before a line end or before a blank and no lower-case letter, a symbol inside the
// sentence before a blank and a lower-case letter; kPeriodOther where other rules (spaced
// ellipses, periods with more punctuation, domain-like endings) may apply.
inline PeriodKind periodAt(const char* p, const char* end) {
    if (end - p < 3 || *p != '.') return kPeriodOther;
    if (p[1] == '\n' || p[1] == '\r') return kPeriodEnds;
    if (p[1] != ' ' || p[2] == '.') return kPeriodOther;
    return p[2] >= 'a' && p[2] <= 'z' ? kPeriodInside : kPeriodEnds;
}

// English, inside a line, outside tagged mode, at a mark that is no lone period (periodAt):
// the length of the group of punctuation that ends a sentence there, or 0 where other rules may
// apply or the text known ends too soon. The group is a mark of [.!?:;], then more marks and
// closing brackets, then quotes and closing brackets. A mark before a comma, and an exclamation
// mark before a blank and a lower-case letter, are symbols of their own (left to the rules).
inline int sentenceGroupAt(const char* p, const char* end) {
    auto isMark = [](char c) { return c == '.' || c == '!' || c == '?' || c == ':' || c == ';'; };
    auto isBracket = [](char c) { return c == ')' || c == ']'; };
    if (end - p < 3 || !isMark(*p) || *p == '.' || p[1] == ',') return 0;
    if (*p == '!' && (p[1] == ' ' || p[1] == '\n' || p[1] == '\r') && p[2] >= 'a' && p[2] <= 'z') {
        return 0;
    }
    const char* q = p + 1;
    while (q < end && (isMark(*q) || isBracket(*q))) ++q;
    while (q < end && (*q == '"' || *q == '\'' || isBracket(*q))) ++q;
    return q < end ? static_cast<int>(q - p) : 0;
}

// Inside a line, at a backslash and the opening bracket open ('[' or '{'): the length of the
// marked stretch that the rules take as one symbol, up to the first closing bracket close after a
// backslash (']' or '}'), line ends and all. Where none follows in the text known, 2 (the
// backslash pair alone) when that text is the whole text (whole), else 0: the rules decide as
// more comes. unclosed is a point of the whole text from which no closing pair follows, so
// that one search serves every later opening (null before the first search).
inline int markedStretch(const char* p, const char* end, char open, char close, bool whole,
                         const char*& unclosed) {
    if (end - p < 2 || p[0] != '\\' || p[1] != open) return 0;
    if (whole && unclosed && p + 2 >= unclosed) return 2;
    // The closing backslash comes after the opening pair.
    for (const char* q = p + 3; q < end;) {
        q = static_cast<const char*>(std::memchr(q, close, static_cast<std::size_t>(end - q)));
        if (!q) break;
        if (q[-1] == '\\') return static_cast<int>(q + 1 - p);
        ++q;
    }
    if (!whole) return 0;
    unclosed = p + 2;
    return 2;
}

// The length of the run of one to three spaces at p, or 0.
inline int spaces(const char* p, const char* end) {
    const char* q = p;
    while (q < end && *q == ' ') ++q;
    return q < end && q - p <= 3 ? static_cast<int>(q - p) : 0;
}

// The length of the run of line ends at p, or 0.
inline int lineEnds(const char* p, const char* end) {
    const char* q = p;
    while (q < end && (*q == '\n' || *q == '\r')) ++q;
    return q < end ? static_cast<int>(q - p) : 0;
}

// In tag mode, inside a line: the length of the start tag ("<" and a letter) or end tag ("</")
// at p, up to its '>', or 0 when there is none or it may go on past end.
inline int tagAt(const char* p, const char* end) {
    if (end - p < 3 || p[0] != '<') return 0;
    bool letter = (p[1] >= 'A' && p[1] <= 'Z') || (p[1] >= 'a' && p[1] <= 'z');
    if (!letter && p[1] != '/') return 0;
    for (const char* q = p + 2; q < end; ++q) {
        if (*q == '>') return static_cast<int>(q + 1 - p);
        if (*q == '<') return 0;
    }
    return 0;
}

// In tag mode, inside a line: the length of the run of line ends at p with the blanks (spaces,
// TABs, ideographic spaces) among and after them, or 0 when there is none or it may go on past
// end.
inline int tagModeBlanks(const char* p, const char* end) {
    if (p >= end || (*p != '\n' && *p != '\r')) return 0;
    const char* q = p;
    for (;;) {
        if (q >= end) return 0;
        if (*q == ' ' || *q == '\t' || *q == '\n' || *q == '\r') {
            ++q;
        } else if (*q == '\x81') {
            if (q + 1 >= end) return 0;
            if (q[1] != '\x40') break;
            q += 2;
        } else {
            break;
        }
    }
    return static_cast<int>(q - p);
}

// A byte that the line-start rules take as an ordinary first character: no blank, line end,
// lead byte of the ideographic space, escape or NUL.
inline bool ordinaryLineStart(char c) {
    return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\x81' && c != '\x1b' &&
           c != '\0';
}

// The length of the indentation at p: blanks (spaces and TABs) followed by an ordinary first
// character; 0 when there is none.
inline int indentation(const char* p, const char* end) {
    const char* q = p;
    while (q < end && (*q == ' ' || *q == '\t')) ++q;
    return q > p && q < end && ordinaryLineStart(*q) ? static_cast<int>(q - p) : 0;
}

// English, at the start of a line without an inline TAB: whether the line-start rules pass the
// line on to the in-line rules without a token of their own. So it is for a line that starts
// with a word of letters followed by neither a period (an enumerator or an abbreviation), nor,
// for a single letter, the line end, nor a colon or closing bracket after its letters and digits
// (a list head).
inline bool englishPlainLineStart(const char* p, const char* end) {
    using namespace fast;
    const char* q = p;
    bool firstWord = false;  // the letters of the first word are judged
#if defined(__SSE2__)
    if (end - p >= 16) {  // most first words end within 16 bytes: one look finds the end
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Signed compares: bytes of 0x80 and above are negative and fall in no range.
        __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));  // upper-case letters to lower
        __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                       _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)));
        __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                      _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
        auto letters = static_cast<unsigned>(_mm_movemask_epi8(letter));
        int n = std::countr_one(letters);
        if (n < 16) {
            if (n == 0 || p[n] == '.') return false;
            if (n == 1 && (p[1] == '\n' || p[1] == '\r')) return false;
            int k = std::countr_one(letters | static_cast<unsigned>(_mm_movemask_epi8(digit)));
            if (k < 16) return p[k] != ':' && p[k] != ')' && p[k] != ']' && p[k] != '}';
            q = p + 16;
            firstWord = true;
        }
    }
#endif
    if (!firstWord) {
        while (q < end && (classOf(*q) & kLetter)) ++q;
        if (q == p || q >= end || *q == '.') return false;
        if (q - p == 1 && (*q == '\n' || *q == '\r')) return false;
    }
    while (q < end && (classOf(*q) & (kLetter | kDigit))) ++q;
    if (q >= end) return false;
    return *q != ':' && *q != ')' && *q != ']' && *q != '}';
}

// English, at the first character of a line: the length of the text that the list-head test
// takes (up to 32 bytes that are not blank, and one blank after them), where the line-start
// rules come to that test; 0 otherwise.
inline int englishHeadCandidate(const char* p, const char* end) {
    using namespace fast;
    auto stops = [](char c) {
        return c == '\n' || c == '\r' || c == '\x1b' || c == ' ' || c == '\t' || c == '\0';
    };
    if (p >= end || stops(*p)) return 0;
    const char* q = p;
    // The first-word rules take letters followed by a period, and a single letter alone on
    // its line.
    while (q < end && (classOf(*q) & kLetter)) ++q;
    if (q > p && (q >= end || *q == '.' || (q - p == 1 && (*q == '\n' || *q == '\r')))) return 0;
    q = p;
    while (q < end && (classOf(*q) & kDigit)) ++q;
    if (q > p && (q >= end || *q == '\n' || *q == '\r')) return 0;  // a number alone on its line
    q = p;
#if defined(__SSE2__)
    if (end - p > 32) {  // the first stop within 32 bytes, from one look at them
        unsigned found = 0;
        for (int h = 0; h < 2; ++h) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * h));
            auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
            __m128i stop = _mm_or_si128(_mm_or_si128(_mm_or_si128(is('\n'), is('\r')), is('\x1b')),
                                        _mm_or_si128(_mm_or_si128(is(' '), is('\t')), is('\0')));
            found |= static_cast<unsigned>(_mm_movemask_epi8(stop)) << (16 * h);
        }
        q = p + (found ? std::countr_zero(found) : 32);
        if (*q == ' ' || *q == '\t') ++q;
        return static_cast<int>(q - p);
    }
#endif
    while (q < end && q - p < 32 && !stops(*q)) ++q;
    if (q >= end) return 0;
    if (*q == ' ' || *q == '\t') ++q;
    return static_cast<int>(q - p);
}

// Japanese, at the start of a line without an inline TAB: whether the line-start rules pass the
// line on to the in-line rules without a token of their own. So it is for a line that starts
// with kana or kanji (no full-width digit, letter or bullet that could open a list head) and
// holds more than that one character.
inline bool japanesePlainLineStart(const char* text, const char* end) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    if (end - text < 3 || !(fast::kClasses[p[1]] & fast::kTrail)) return false;
    if (p[2] == '\n' || p[2] == '\r') return false;
    return (p[0] >= 0x83 && p[0] <= 0x84) || (p[0] >= 0x88 && p[0] <= 0x9F) ||
           (p[0] >= 0xE0 && p[0] <= 0xFC) || (p[0] == 0x82 && p[1] >= 0x9F);
}

// Japanese, inside a line: the length of the run of Japanese text at p, or 0. A lone opening
// parenthesis or middle dot is left to the automaton, which has longer rules for them.
inline int japaneseRun(const char* text, const char* end) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    const unsigned char* q = p;
    while (q + 1 < e && fast::isJapaneseChar(q[0], q[1])) q += 2;
    if (q == p || q + 1 >= e) return 0;  // the run may go on past what is known
    if (q - p == 2 && p[0] == 0x81 && (p[1] == 0x69 || p[1] == 0x45)) return 0;
    return static_cast<int>(q - p);
}

// Japanese, inside a line: the length of the English word at p that the rules take as a word of
// its own (letters, digits, underscores and apostrophes, not only digits), or 0. The other rules
// that could start there take more only with a hyphen or period after the word, or an
// apostrophe first; those, numbers and a word that may go on past end are left to the automaton.
inline int japaneseEnglishWord(const char* p, const char* end) {
    using fast::classOf;
    if (*p == '\'') return 0;
    const char* q = p;
    bool letters = false;
    for (unsigned char c; q < end && (c = classOf(*q)) & fast::kWordChar; ++q) {
        letters |= !(c & fast::kDigit);
    }
    if (q == p || q >= end || !letters || *q == '-' || *q == '.') return 0;
    return static_cast<int>(q - p);
}

// Japanese, inside a line: the length of the run of spaces at p, or 0 where a full-width space
// may go on with it or the run may go on past end.
inline int japaneseSpaces(const char* p, const char* end) {
    const char* q = p;
    while (q < end && *q == ' ') ++q;
    if (q == p || q >= end || *q == '\x81') return 0;
    return static_cast<int>(q - p);
}

// Japanese, inside a line: 1 where p holds an ASCII mark that only the rule for any character
// takes (a symbol), else 0. A sign is one unless a digit follows it.
inline int japaneseSymbol(const char* p, const char* end) {
    switch (*p) {
        case ',': case '/': case ')': case ']': case '[': case '{': case '}': case '|':
        case '=': case '%': case '@': case '^': case '`': case '~': case '>':
            return 1;
        case '-': case '+':
            return p + 1 < end && !(fast::classOf(p[1]) & fast::kDigit) ? 1 : 0;
        default:
            return 0;
    }
}

// Japanese, inside a line: the length of the ideographic full stop or full-width question or
// exclamation mark at p that ends a sentence by itself, or 0 (also when a full-width closing
// parenthesis follows it).
inline int japaneseStop(const char* text, const char* end) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    if (end - text < 4 || p[0] != 0x81) return 0;
    if (p[1] != 0x42 && p[1] != 0x48 && p[1] != 0x49) return 0;
    if (p[2] == 0x81 && p[3] == 0x6A) return 0;
    return 2;
}

}  // namespace fendrel
