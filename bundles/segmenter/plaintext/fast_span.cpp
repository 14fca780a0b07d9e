#include "fast_span.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#if defined(__x86_64__)
#include <immintrin.h>
#define FENDREL_SPAN_X86 1
#endif

namespace fendrel::fast {

namespace {

#if FENDREL_SPAN_X86

// Each function carries the instruction sets it needs, so that the rest of the program runs on
// any x86-64; the bit logic is inlined into both mask builders.
#define FENDREL_SPAN_BITS __attribute__((target("popcnt,bmi,bmi2"), always_inline))
#define FENDREL_SPAN_AVX2 __attribute__((target("avx2,popcnt,bmi,bmi2")))
#define FENDREL_SPAN_COUNT __attribute__((target("avx2,popcnt,bmi,bmi2"), always_inline))
#define FENDREL_SPAN_AVX512 __attribute__((target("avx512f,avx512bw,avx2,popcnt,bmi,bmi2")))
#define FENDREL_SPAN_VBMI2 \
    __attribute__((target("avx512f,avx512bw,avx512vbmi2,avx2,popcnt,bmi,bmi2")))

// Bit i of each mask tells the class of the byte at p + i, for the 64 bytes from p.
struct Masks64 {
    uint64_t upper, lower, digit, space, wordOther, symbol, comma, quote, lineEnd;
};

// Set membership for ASCII bytes by two table look-ups: the row of a byte's low nibble holds
// one bit for each high nibble whose byte is in the set; the column of a high nibble is its bit.
// Bytes of 0x80 and above are in no set. Both tables are repeated for each 16-byte lane.
struct NibbleTables {
    alignas(64) uint8_t rows[64];
    alignas(64) uint8_t columns[64];
};

constexpr NibbleTables makeTables(const char* members) {
    NibbleTables t{};
    for (const char* c = members; *c; ++c) {
        auto byte = static_cast<unsigned char>(*c);
        for (int lane = 0; lane < 4; ++lane) {
            t.rows[16 * lane + (byte & 15)] |= static_cast<uint8_t>(1u << (byte >> 4));
        }
    }
    for (int lane = 0; lane < 4; ++lane) {
        for (int high = 0; high < 8; ++high) t.columns[16 * lane + high] = uint8_t(1u << high);
    }
    return t;
}

// The English symbols that are a token of their own wherever they stand (kSymbol of fast_scan.h).
constexpr NibbleTables kSymbols = makeTables("\"#%*,/=>@^`{|}~");

FENDREL_SPAN_BITS inline int count(uint64_t mask) { return std::popcount(mask); }

// The bits below bit n (n from 0 to 64).
FENDREL_SPAN_BITS inline uint64_t below(int n) { return _bzhi_u64(~0ull, static_cast<unsigned>(n)); }

// The start of the run of word bits that holds bit i.
FENDREL_SPAN_BITS inline int runStart(uint64_t word, int i) {
    uint64_t gaps = ~word & below(i);
    return gaps ? 64 - std::countl_zero(gaps) : 0;
}

// The counters as the vector adds below lay them out.
static_assert(offsetof(SpecCounts, nonblank_len) == 0 && offsetof(SpecCounts, upper) == 4 &&
              offsetof(SpecCounts, lower) == 8 && offsetof(SpecCounts, number_len) == 12 &&
              offsetof(SpecCounts, japanese_len) == 16 && offsetof(SpecCounts, symbol_len) == 20 &&
              offsetof(SpecCounts, blank_len) == 24 && offsetof(SpecCounts, nonblank) == 28 &&
              offsetof(SpecCounts, capitalised) == 32 && offsetof(SpecCounts, unused) == 36 &&
              offsetof(SpecCounts, short_words) == 40 && offsetof(SpecCounts, long_words) == 44 &&
              offsetof(SpecCounts, long_tokens) == 48 &&
              offsetof(SpecCounts, one_char_words) == 52 && offsetof(SpecCounts, numbers) == 56 &&
              offsetof(SpecCounts, symbols) == 60 && sizeof(SpecCounts) >= 64);

FENDREL_SPAN_COUNT inline Span countSpan(const Masks64& m, int gap, SpecCounts* c) {
    const uint64_t word = m.upper | m.lower | m.digit | m.wordOther;
    // Where the span must stop: a byte that is no word character, space or plain symbol; a
    // comma that may belong to a number or a word with a quote; four spaces (a gap that closes
    // units); and the seventeenth character of a long word, which counts its first 16 only.
    const uint64_t runs2 = word & (word >> 1);
    const uint64_t runs4 = runs2 & (runs2 >> 2);
    const uint64_t runs8 = runs4 & (runs4 >> 4);
    const uint64_t runs17 = runs8 & (runs8 >> 8) & (word >> 16);
    const uint64_t spaces2 = m.space & (m.space >> 1);
    const uint64_t spaces4 = spaces2 & (spaces2 >> 2);
    const uint64_t badComma = m.comma & ((m.digit << 1) | (m.quote >> 1) | (1ull << 63));
    const uint64_t stops = ~(word | m.space | m.symbol) | badComma | spaces4 | (runs17 << 16);
    const int stop = stops ? std::countr_zero(stops) : 64;
    // The word that touches the stop (or runs past the window) is left to the caller, which
    // judges it by what follows it; before a line end, a word is a plain word.
    const bool atLineEnd = stop < 64 && ((m.lineEnd >> stop) & 1);
    const bool touches = stop > 0 && ((word >> (stop - 1)) & 1) && !atLineEnd;
    const int next = touches ? runStart(word, stop - 1) : stop;
    const uint64_t tokens = ~m.space & below(next);
    if (tokens == 0) return {0, 0};
    const int tokensEnd = 64 - std::countl_zero(tokens);
    const uint64_t in = below(tokensEnd);

    const uint64_t starts = word & ~(word << 1) & in;
    const uint64_t symbols = m.symbol & in;
    // Numbers: pieces of digits alone. A piece holds a character that is no digit when that
    // character, moved down the piece, reaches its start (pieces are 16 bytes at most here).
    uint64_t reach = word & ~m.digit;
    reach |= (reach >> 1) & word;
    reach |= (reach >> 2) & runs2;
    reach |= (reach >> 4) & runs4;
    reach |= (reach >> 8) & runs8;
    const uint64_t numberStarts = starts & ~reach;
    // All of a piece from its start: the carry of the start bit runs through the piece.
    const uint64_t numberPieces = word & ~(word + numberStarts);
    const uint64_t capitalPieces = word & ~(word + (starts & m.upper));
    const int numberLength = count(numberPieces & in);
    // Words that start with no capital and hold a character that is no lower-case letter: their
    // lower-case letters are not their length, and they are counted one by one. Every other
    // word is a capitalised word, a single character or lower-case letters.
    uint64_t odd = numberStarts;
    int oddShort = 0, oddLong = 0;
    for (uint64_t marks = word & ~m.lower & ~capitalPieces & ~numberPieces & in; marks;) {
        int start = runStart(word, std::countr_zero(marks));
        int length = std::countr_one(word >> start);
        uint64_t piece = below(length) << start;
        marks &= ~piece;
        odd |= 1ull << start;
        if (length > 1) {
            bool longWord = count(m.lower & piece) >= 6;
            oddLong += longWord;
            oddShort += !longWord;
        }
    }
    const uint64_t plainLower = starts & ~odd & m.lower & (word >> 1);
    const uint64_t runs6 = runs4 & (runs2 >> 4);

    const int symbolCount = count(symbols);
    const int nonblankLength = count(~m.space & in);
    const int pieces = count(starts);
    const int longTokens = count(starts & runs4);
    const int blankLength = gap + count(m.space & in);
    const int symbolLength = symbolCount + count(word & ~m.upper & ~m.lower & in) - numberLength;
    const int upper = count(m.upper & in);
    const int lower = count(m.lower & in);
    const int numbers = count(numberStarts);
    // Single characters: every piece of one character but a single digit, which is a number.
    const int oneChar = count(starts & ~(word >> 1) & ~numberStarts);
    const int capitalised = count(starts & m.upper & (word >> 1));
    const int longWords = count(plainLower & runs6) + oddLong;
    const int shortWords = count(plainLower & ~runs6) + oddShort;
    // The first 16 counters, in their order, added at once. They are the run's own: the
    // unit's and the line's were last written a counter at a time, and a load of 32 of their
    // bytes would wait for those writes to reach the cache.
    const __m256i low = _mm256_setr_epi32(nonblankLength, upper, lower, numberLength, 0,
                                          symbolLength, blankLength, pieces + symbolCount);
    const __m256i high = _mm256_setr_epi32(capitalised, 0, shortWords, longWords, longTokens,
                                           oneChar, numbers, symbolCount);
    auto* lanes = reinterpret_cast<__m256i*>(c);
    _mm256_storeu_si256(lanes, _mm256_add_epi32(_mm256_loadu_si256(lanes), low));
    _mm256_storeu_si256(lanes + 1, _mm256_add_epi32(_mm256_loadu_si256(lanes + 1), high));
    return {tokensEnd, next};
}

// Unsigned range tests: x - low <= high - low.
FENDREL_SPAN_AVX512 inline uint64_t range(__m512i x, char low, char high) {
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8(low)),
                                  _mm512_set1_epi8(static_cast<char>(high - low)));
}

FENDREL_SPAN_AVX512 inline uint64_t is(__m512i x, char c) {
    return _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(c));
}

FENDREL_SPAN_AVX512 Span spanAvx512(const char* p, int gap, SpecCounts* counts) {
    const __m512i x = _mm512_loadu_si512(p);
    const __m512i nibble = _mm512_set1_epi8(15);
    const __m512i rows = _mm512_shuffle_epi8(_mm512_load_si512(kSymbols.rows),
                                             _mm512_and_si512(x, nibble));
    // A byte of 0x80 and above has a high nibble of 8 or more, whose column is empty.
    const __m512i columns =
        _mm512_shuffle_epi8(_mm512_load_si512(kSymbols.columns),
                            _mm512_and_si512(_mm512_srli_epi16(x, 4), nibble));
    const uint64_t apostrophe = is(x, '\'');
    Masks64 m{range(x, 'A', 'Z'),
              range(x, 'a', 'z'),
              range(x, '0', '9'),
              is(x, ' '),
              is(x, '_') | apostrophe,
              _mm512_test_epi8_mask(rows, columns),
              is(x, ','),
              is(x, '"') | apostrophe,
              is(x, '\n') | is(x, '\r')};
    return countSpan(m, gap, counts);
}

FENDREL_SPAN_AVX2 inline uint32_t bits(__m256i mask) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(mask));
}

// Unsigned range tests: min(x - low, high - low) == x - low.
FENDREL_SPAN_AVX2 inline __m256i range(__m256i x, char low, char high) {
    __m256i d = _mm256_sub_epi8(x, _mm256_set1_epi8(low));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(d, _mm256_set1_epi8(static_cast<char>(high - low))),
                             d);
}

FENDREL_SPAN_AVX2 inline __m256i is(__m256i x, char c) {
    return _mm256_cmpeq_epi8(x, _mm256_set1_epi8(c));
}

FENDREL_SPAN_AVX2 Span spanAvx2(const char* p, int gap, SpecCounts* counts) {
    uint32_t half[9][2];
    const __m256i rowTable = _mm256_load_si256(reinterpret_cast<const __m256i*>(kSymbols.rows));
    const __m256i columnTable =
        _mm256_load_si256(reinterpret_cast<const __m256i*>(kSymbols.columns));
    const __m256i nibble = _mm256_set1_epi8(15);
    for (int h = 0; h < 2; ++h) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * h));
        const __m256i apostrophe = is(x, '\'');
        const __m256i rows = _mm256_shuffle_epi8(rowTable, _mm256_and_si256(x, nibble));
        const __m256i columns = _mm256_shuffle_epi8(
            columnTable, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble));
        half[0][h] = bits(range(x, 'A', 'Z'));
        half[1][h] = bits(range(x, 'a', 'z'));
        half[2][h] = bits(range(x, '0', '9'));
        half[3][h] = bits(is(x, ' '));
        half[4][h] = bits(_mm256_or_si256(is(x, '_'), apostrophe));
        half[5][h] = ~bits(_mm256_cmpeq_epi8(_mm256_and_si256(rows, columns),
                                             _mm256_setzero_si256()));
        half[6][h] = bits(is(x, ','));
        half[7][h] = bits(_mm256_or_si256(is(x, '"'), apostrophe));
        half[8][h] = bits(_mm256_or_si256(is(x, '\n'), is(x, '\r')));
    }
    auto join = [&half](int k) { return half[k][0] | (uint64_t{half[k][1]} << 32); };
    Masks64 m{join(0), join(1), join(2), join(3), join(4), join(5), join(6), join(7), join(8)};
    return countSpan(m, gap, counts);
}

// Plain text for the input filter: printable ASCII, TABs and line feeds.
FENDREL_SPAN_AVX512 std::size_t copyPlainAvx512(char* out, const char* in, std::size_t n) {
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i x = _mm512_loadu_si512(in + i);
        const uint64_t plain = range(x, 0x20, 0x7E) | is(x, '\t') | is(x, '\n');
        if (plain != ~0ull) break;
        _mm512_storeu_si512(out + i, x);
    }
    return i;
}

FENDREL_SPAN_AVX2 std::size_t copyPlainAvx2(char* out, const char* in, std::size_t n) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i plain =
            _mm256_or_si256(range(x, 0x20, 0x7E), _mm256_or_si256(is(x, '\t'), is(x, '\n')));
        if (bits(plain) != ~0u) break;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), x);
    }
    return i;
}

// A record's original, normalised 64 bytes at a time: which bytes stay is worked out from bit
// masks of the block, and they are packed together with one compression.
FENDREL_SPAN_VBMI2 std::size_t regularAvx512(char* out, const char* text, std::size_t length,
                                              bool english) {
    char* o = out;
    bool lastBlank = false;    // the last byte written is a blank
    bool afterHyphen = false;  // the byte before the block is a hyphen
    for (std::size_t i = 0; i < length; i += 64) {
        const bool whole = length - i >= 64;
        const uint64_t inside = whole ? ~0ull : below(static_cast<int>(length - i));
        const __m512i x = _mm512_maskz_loadu_epi8(inside, text + i);
        const uint64_t nul = _mm512_testn_epi8_mask(x, x) & inside;
        const uint64_t valid = nul ? below(std::countr_zero(nul)) : inside;
        const uint64_t lineEnds = is(x, '\n') & valid;
        const uint64_t hyphens = is(x, '-') & valid;
        // A line end goes after a hyphen, and in English before another line end (the byte
        // after the block is looked at; past the text there is none); the others are blanks.
        uint64_t nextLineEnd = lineEnds >> 1;
        if (whole && i + 64 < length && text[i + 64] == '\n') nextLineEnd |= 1ull << 63;
        const uint64_t dropped =
            lineEnds & ((hyphens << 1) | uint64_t{afterHyphen} | (english ? nextLineEnd : ~0ull));
        const uint64_t blanks = ((is(x, ' ') | is(x, '\t')) & valid) | (lineEnds & ~dropped);
        // Whether the last byte kept before each place is a blank: the blank before it, or
        // what holds before a run of dropped line ends, carried through the run (the carry of
        // an addition runs through it; a run never starts right after a blank's place).
        const uint64_t seeds = (blanks << 1) | uint64_t{lastBlank};
        const uint64_t through = dropped << 1;
        const uint64_t carried = through & ~(through + (seeds << 1 & through));
        const uint64_t keep = valid & ~dropped & ~(blanks & (seeds | carried));
        const __m512i joined = _mm512_mask_mov_epi8(x, lineEnds, _mm512_set1_epi8(' '));
        const int n = count(keep);
        _mm512_mask_storeu_epi8(o, below(n), _mm512_maskz_compress_epi8(keep, joined));
        o += n;
        if (keep) lastBlank = (blanks >> (63 - std::countl_zero(keep))) & 1;
        afterHyphen = hyphens >> 63;
        if (nul) break;
    }
    *o = '\0';
    return static_cast<std::size_t>(o - out);
}

enum class Level { kNone, kAvx2, kAvx512 };

Level level() {
    static const Level found = [] {
        __builtin_cpu_init();
        bool base = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
                    __builtin_cpu_supports("bmi2");
        if (!base || !__builtin_cpu_supports("avx2")) return Level::kNone;
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
            return Level::kAvx512;
        }
        return Level::kAvx2;
    }();
    return found;
}

bool hasVbmi2() {
    static const bool found = level() == Level::kAvx512 && __builtin_cpu_supports("avx512vbmi2");
    return found;
}

#endif

// The functions of each level: none, AVX2, AVX-512.
struct LevelFunctions {
    SpanFunction span;
    CopyFunction copy;
};

#if FENDREL_SPAN_X86
constexpr LevelFunctions kLevels[] = {
    {nullptr, nullptr}, {spanAvx2, copyPlainAvx2}, {spanAvx512, copyPlainAvx512}};
#else
constexpr LevelFunctions kLevels[] = {{nullptr, nullptr}};
#endif

// The functions of the level wanted, or of the highest below it that the CPU offers.
const LevelFunctions& functions(int levelWanted) {
    int usable = levelWanted < spanLevels() ? levelWanted : spanLevels();
    return kLevels[usable > 0 ? usable : 0];
}

}  // namespace

int spanLevels() {
#if FENDREL_SPAN_X86
    return static_cast<int>(level());
#else
    return 0;
#endif
}

SpanFunction spanFunction(int level) { return functions(level).span; }

CopyFunction copyFunction(int level) { return functions(level).copy; }

std::size_t copyPlainText(char* out, const char* in, std::size_t n) {
    static const CopyFunction copy = copyFunction(2);
    return copy ? copy(out, in, n) : 0;
}

RegularFunction regularFunction() {
#if FENDREL_SPAN_X86
    return hasVbmi2() ? regularAvx512 : nullptr;
#else
    return nullptr;
#endif
}

}  // namespace fendrel::fast
