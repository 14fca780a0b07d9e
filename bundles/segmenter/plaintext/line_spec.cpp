/*
 * Sets the starting state of a scan's counters and adds whole runs of words to them, totalling
 * each run in locals before updating unit and line once.
 */
#include "line_spec.h"

#include <cstring>
#include <initializer_list>

namespace fendrel {

void syyh_init_LINE_SPEC(LINE_SPEC* spec) {
    std::memset(spec, 0, sizeof *spec);
    spec->line_number = 1;
    // Each mean must equal total over count. Starting above zero damps early lines: a first
    // ordinary line of 81 moves the mean only to 781 / 11 = 71.
    spec->ordinary = {10, 700, 70.0f};
    spec->sentence = {5, 100, 20.0f};
}

void syyh_add_word_run(const char* text, int length, LINE_SPEC* spec) {
    int32_t words = 0, letters = 0, lower = 0, blanks = 0, oneChar = 0, shortWords = 0,
            longWords = 0, longTokens = 0;
    int start = 0;
    // The extra step at i == length closes the last word without counting a blank: "the cat" gives
    // 2 words, 6 letters, 1 blank.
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

}  // namespace fendrel
