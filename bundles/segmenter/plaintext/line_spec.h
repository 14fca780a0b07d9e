#pragma once
// Counters about the current unit (the tokens since the last sentence boundary) and the current
// line, and the judgements the boundary scanners make from them. One record per scan.

#include <cstdint>

namespace fendrel {

// Token kind bits returned by the boundary scanners.
enum TokenKind : uint32_t {
    kTokEnd = 1,      // end of sentence
    kTokLineEnd = 2,  // blank: line end
    kTokBlank = 4,    // blank: white space
    kTokSymbol = 8,
    kTokWord = 16,
    kTokNumber = 32,
    kTokEdge = 64,  // edge mark with a position attribute
    kTokJapanese = 128,
    kTokLine = 256,
    kTokHead = 512,  // with kTokLine: a line of its own
    kTokTitle = 1024,
    kTokClose = 2048,    // boundary: the pending unit closes here
    kTokNoText = 4096,   // with kTokClose: close without a token of its own
    kTokIgnore = 32768,  // the closed unit is kept untranslated
};

// Last-event word values.
enum LastEvent : int32_t {
    kEventNone = 0,
    kEventGap = 4,
    kEventLine = 256,
    kEventIndent = 260,
    kEventEnumerator = 768,
    kEventSentence = 2048,
};

struct SpecCounts {
    int32_t nonblank_len;  // length of non-blank tokens
    int32_t upper;         // upper-case letters in words
    int32_t lower;         // lower-case letters in words
    int32_t number_len;
    int32_t japanese_len;
    int32_t symbol_len;   // symbols, other characters in words, one per boundary
    int32_t blank_len;    // blank and line-head tokens
    int32_t nonblank;     // count of non-blank tokens
    int32_t capitalised;  // words whose first character is upper-case
    int32_t unused;
    int32_t short_words;  // other words of 2+ characters with fewer than 6 lower-case letters
    int32_t long_words;   // such words with 6 or more
    int32_t long_tokens;  // tokens of 4 or more bytes
    int32_t one_char_words;
    int32_t numbers;
    int32_t symbols;
    int32_t japanese;
    int32_t boundaries;  // unit only; the English scanner also counts short sentence ends
    int32_t heads;       // unit only: list heads
};

// What a word token adds to a set of counters: the letter classes of its first 16 bytes
// (classed of them, upper and lower of which are letters) and whether it is a one-character,
// capitalised (capital: it starts with an upper-case letter), short or long word. Without
// branches: the kind of word is as unpredictable as the text.
inline void addWordClass(SpecCounts& counts, int length, int classed, int upper, int lower,
                         bool capital) {
    counts.upper += upper;
    counts.lower += lower;
    counts.symbol_len += classed - upper - lower;
    int single = length == 1;
    int capitalWord = (!single) & static_cast<int>(capital);
    int plain = (!single) & (!capitalWord);
    counts.one_char_words += single;
    counts.capitalised += capitalWord;
    counts.short_words += plain & (lower < 6);
    counts.long_words += plain & (lower >= 6);
}

struct LineAverage {
    int32_t count;
    int32_t total;
    float mean;
};

struct LINE_SPEC {
    int32_t line_number;
    int32_t line_len;  // text length of the current line
    int32_t indent;
    int32_t prev_indent;
    SpecCounts unit;
    SpecCounts line;
    LineAverage ordinary;  // average of ordinary lines
    LineAverage sentence;  // average of sentence-ending lines
    int32_t first_char;    // 3 line starts lower-case, 4 otherwise, 0 after a unit reset
    int32_t last_event;    // LastEvent
};

void syyh_init_LINE_SPEC(LINE_SPEC* spec);

namespace detail {

// Adds to one counter of the unit and the same counter of the line.
struct BothCounts {
    SpecCounts& unit;
    SpecCounts& line;
    void add(int32_t SpecCounts::*counter, int32_t value) {
        unit.*counter += value;
        line.*counter += value;
    }
};

inline void addWordToBoth(BothCounts& both, const unsigned char* text, int length) {
    int upper = 0, lower = 0;
    int classed = length < 16 ? length : 16;
    for (int i = 0; i < classed; ++i) {
        upper += text[i] >= 'A' && text[i] <= 'Z';
        lower += text[i] >= 'a' && text[i] <= 'z';
    }
    bool capital = text[0] >= 'A' && text[0] <= 'Z';
    addWordClass(both.unit, length, classed, upper, lower, capital);
    addWordClass(both.line, length, classed, upper, lower, capital);
}

}  // namespace detail

// Adds one token; kind 0 resets the unit. Inline: the kind is mostly known where it is called.
inline void syyh_add_spec_num(uint32_t kind, const char* text, int length, LINE_SPEC* spec) {
    if (kind == 0) {
        spec->unit = SpecCounts{};
        spec->first_char = 0;
        return;
    }
    if (kind == kTokBlank) {  // the most common token: a space between words
        spec->unit.blank_len += length;
        spec->line.blank_len += length;
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    bool blank = kind & (kTokBlank | kTokLineEnd);
    if (!blank && !(kind & (kTokLine | kTokEdge))) spec->line_len += length;
    detail::BothCounts both{spec->unit, spec->line};
    if (!blank && !(kind & kTokEdge)) {
        both.add(&SpecCounts::nonblank_len, length);
        both.add(&SpecCounts::nonblank, 1);
    }
    if (kind & kTokWord) {
        detail::addWordToBoth(both, bytes, length);
    } else if (kind & kTokNumber) {
        both.add(&SpecCounts::number_len, length);
        both.add(&SpecCounts::numbers, 1);
    } else if (kind & kTokJapanese) {
        both.add(&SpecCounts::japanese_len, length);
        both.add(&SpecCounts::japanese, 1);
    } else if (kind & kTokSymbol) {
        both.add(&SpecCounts::symbol_len, length);
        both.add(&SpecCounts::symbols, 1);
    }
    if ((kind & (kTokWord | kTokNumber | kTokJapanese | kTokSymbol)) && length >= 4) {
        both.add(&SpecCounts::long_tokens, 1);
    }
    if (blank || (kind & kTokLine)) both.add(&SpecCounts::blank_len, length);
    // Only list heads count as heads; an indentation blank carries the line bit too. The line's
    // token count leaves a list head out, so a numbered heading ("1. Introduction") is judged as
    // the bare one is, and counts a group of sentence-final punctuation once more.
    if (kind & kTokHead) {
        ++spec->unit.heads;
        --spec->line.nonblank;
    }
    if (kind & kTokClose) {
        ++spec->unit.symbol_len;
        ++spec->unit.boundaries;
        constexpr uint32_t notPunctuation =
            kTokBlank | kTokLineEnd | kTokLine | kTokEdge | kTokWord | kTokNumber | kTokJapanese |
            kTokSymbol | kTokNoText;
        if (!(kind & notPunctuation)) ++spec->line.nonblank;
    }
}

// Adds a run of lower-case words separated by single spaces, as syyh_add_spec_num would add
// each word and each space.
void syyh_add_word_run(const char* text, int length, LINE_SPEC* spec);

// The judgements below are inline: the scanners make them at every line.

// With a non-zero count: advances the line number and clears the line counters.
inline void syyh_add_line_number(LINE_SPEC* spec, int count) {
    if (count == 0) return;
    spec->line_number += count;
    spec->line_len = 0;
    spec->line = SpecCounts{};
}

// Measures the leading blanks of text (TAB 8 columns, space 1); the old width becomes previous.
inline void syyh_set_indent(const char* text, int length, LINE_SPEC* spec) {
    spec->prev_indent = spec->indent;
    int width = 0;
    for (int i = 0; text && i < length; ++i) {
        if (text[i] == '\t') {
            width += 8;
        } else if (text[i] == ' ') {
            width += 1;
        } else {
            break;
        }
    }
    spec->indent = width;
}

inline bool syyh_is_alter_indent(const LINE_SPEC* spec) { return spec->indent > spec->prev_indent; }

inline void syyh_calc_average(LineAverage* average, int count, int length) {
    average->count += count;
    average->total += length;
    if (average->count != 0) {
        average->mean = static_cast<float>(average->total) / static_cast<float>(average->count);
    }
}

inline bool syyh_is_sent_line(const LINE_SPEC* spec) {
    float length = static_cast<float>(spec->line_len);
    if (length < spec->ordinary.mean / 2.0f || length < spec->sentence.mean + 6.0f) return true;
    if (spec->line.blank_len < 8) return false;
    return spec->ordinary.mean > length + 2.0f * static_cast<float>(spec->line.blank_len);
}

// English judgements.
inline bool is_ignore_line(const LINE_SPEC* spec) {
    const SpecCounts& u = spec->unit;
    int symbols = u.symbols + u.japanese;
    int words = u.capitalised + u.short_words + u.long_words + u.one_char_words + u.unused;
    if (symbols == 0) return false;
    if (words == 0) return true;
    if (symbols <= words) return false;  // at most one symbol a word
    double divisor = u.number_len + u.japanese_len / 2.0 + u.symbol_len;
    if (divisor == 0.0) return false;
    return (u.upper + u.lower + u.number_len) / divisor < 0.3;
}

inline bool is_title_line(const LINE_SPEC* spec) {
    const SpecCounts& l = spec->line;
    if (spec->unit.boundaries != 0 || spec->first_char == 3) return false;
    // More than 95 in 100 of the line's bytes are capitals (in integers: the same answers).
    if (l.nonblank_len > 0 && 20LL * l.upper > 19LL * l.nonblank_len) return true;
    if (l.capitalised == 1 && l.nonblank == 1) return true;
    if (l.capitalised < 2) return false;
    return l.capitalised > l.numbers && l.long_words <= 1 &&
           3 * (l.capitalised + l.numbers) >= 2 * l.long_tokens && 2 * l.capitalised >= l.nonblank;
}

// kTokIgnore when ignore line, kTokTitle when title line, kTokHead when the unit holds a head.
inline uint32_t get_tok_flag(const LINE_SPEC* spec) {
    uint32_t flags = 0;
    if (is_ignore_line(spec)) flags |= kTokIgnore;
    if (is_title_line(spec)) flags |= kTokTitle;
    if (spec->unit.heads > 0) flags |= kTokHead;
    return flags;
}

}  // namespace fendrel
