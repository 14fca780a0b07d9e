#include "line_spec.h"

#include <cstring>
#include <initializer_list>

namespace fendrel {

void syyh_init_LINE_SPEC(LINE_SPEC* spec) {
    std::memset(spec, 0, sizeof *spec);
    spec->line_number = 1;
    spec->ordinary = {10, 700, 70.0f};
    spec->sentence = {5, 100, 20.0f};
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
