#include "line_spec.h"

#include <cstring>
#include <initializer_list>

namespace fendrel {

namespace {

// Adds to one counter of the unit and the same counter of the line.
struct Both {
    SpecCounts& unit;
    SpecCounts& line;
    void add(int32_t SpecCounts::*counter, int32_t value) {
        unit.*counter += value;
        line.*counter += value;
    }
};

void addWord(Both& both, const unsigned char* text, int length) {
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

}  // namespace

void syyh_init_LINE_SPEC(LINE_SPEC* spec) {
    std::memset(spec, 0, sizeof *spec);
    spec->line_number = 1;
    spec->ordinary = {10, 700, 70.0f};
    spec->sentence = {5, 100, 20.0f};
}

void syyh_add_spec_num(uint32_t kind, const char* text, int length, LINE_SPEC* spec) {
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
    Both both{spec->unit, spec->line};
    if (!blank && !(kind & kTokEdge)) {
        both.add(&SpecCounts::nonblank_len, length);
        both.add(&SpecCounts::nonblank, 1);
    }
    if (kind & kTokWord) {
        addWord(both, bytes, length);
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
    // Only list heads count as heads; an indentation blank carries the line bit too.
    if (kind & kTokHead) ++spec->unit.heads;
    if (kind & kTokClose) {
        ++spec->unit.symbol_len;
        ++spec->unit.boundaries;
    }
}

void syyh_add_word_run(const char* text, int length, LINE_SPEC* spec) {
    int32_t words = 0, letters = 0, lower = 0, blanks = 0, oneChar = 0, shortWords = 0,
            longWords = 0, longTokens = 0;
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && text[i] != ' ') continue;
        int n = i - start;
        if (n > 0) {
            ++words;
            letters += n;
            int classed = n < 16 ? n : 16;
            lower += classed;
            oneChar += n == 1;
            shortWords += n > 1 && classed < 6;
            longWords += n > 1 && classed >= 6;
            longTokens += n >= 4;
        }
        if (i < length) ++blanks;
        start = i + 1;
    }
    spec->line_len += letters;
    for (SpecCounts* c : {&spec->unit, &spec->line}) {
        c->nonblank_len += letters;
        c->nonblank += words;
        c->lower += lower;
        c->one_char_words += oneChar;
        c->short_words += shortWords;
        c->long_words += longWords;
        c->long_tokens += longTokens;
        c->blank_len += blanks;
    }
}

void syyh_add_line_number(LINE_SPEC* spec, int count) {
    if (count == 0) return;
    spec->line_number += count;
    spec->line_len = 0;
    spec->line = SpecCounts{};
}

void syyh_set_indent(const char* text, int length, LINE_SPEC* spec) {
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

bool syyh_is_alter_indent(const LINE_SPEC* spec) { return spec->indent > spec->prev_indent; }

void syyh_calc_average(LineAverage* average, int count, int length) {
    average->count += count;
    average->total += length;
    if (average->count != 0) {
        average->mean = static_cast<float>(average->total) / static_cast<float>(average->count);
    }
}

bool syyh_is_sent_line(const LINE_SPEC* spec) {
    float length = static_cast<float>(spec->line_len);
    if (length < spec->ordinary.mean / 2.0f || length < spec->sentence.mean + 6.0f) return true;
    if (spec->line.blank_len < 8) return false;
    return spec->ordinary.mean > length + 2.0f * static_cast<float>(spec->line.blank_len);
}

bool is_ignore_line(const LINE_SPEC* spec) {
    const SpecCounts& u = spec->unit;
    int symbols = u.symbols + u.japanese;
    int words = u.capitalised + u.short_words + u.long_words + u.one_char_words + u.unused;
    if (symbols == 0) return false;
    if (words == 0) return true;
    if (static_cast<double>(symbols) / words <= 1.0) return false;
    double divisor = u.number_len + u.japanese_len / 2.0 + u.symbol_len;
    if (divisor == 0.0) return false;
    return (u.upper + u.lower + u.number_len) / divisor < 0.3;
}

bool is_title_line(const LINE_SPEC* spec) {
    const SpecCounts& l = spec->line;
    if (spec->unit.boundaries != 0 || spec->first_char == 3) return false;
    if (l.nonblank_len > 0 && l.upper > 0.95 * l.nonblank_len) return true;
    if (l.capitalised == 1 && l.nonblank == 1) return true;
    if (l.capitalised < 2) return false;
    return l.capitalised > l.numbers && l.long_words <= 1 &&
           3 * (l.capitalised + l.numbers) >= 2 * l.long_tokens && 2 * l.capitalised >= l.nonblank;
}

uint32_t get_tok_flag(const LINE_SPEC* spec) {
    uint32_t flags = 0;
    if (is_ignore_line(spec)) flags |= kTokIgnore;
    if (is_title_line(spec)) flags |= kTokTitle;
    if (spec->unit.heads > 0) flags |= kTokHead;
    return flags;
}

}  // namespace fendrel
