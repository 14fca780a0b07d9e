#pragma once
// The conjugation-type estimate: the part of speech, conjugation type and conjugating ending
// length a Japanese word (Shift-JIS) may have, judged from its ending. All state is in the
// caller's KtState: safe on any thread.

#include <cstdint>

extern "C" {

struct KtRow;

struct KtState {
    const KtRow* pos;  // current table position; null after the end of the table
    int16_t hinshi;    // part of speech
    int16_t it;        // conjugation type
    int16_t len;       // ending length in characters
    uint8_t posFixed;
    uint8_t itFixed;
    uint8_t lenFixed;
};

// No filter, position at the top of the table.
void kt_init(KtState* st);
void kt_set_pos(KtState* st, int pos);
// 0 stands for OO.
void kt_set_it(KtState* st, int it);
void kt_set_len(KtState* st, int len);
// Advances to the next row that matches the word (len bytes) and agrees with every fixed
// attribute: 1 with the row's values stored, or 0 at the end of the table (exhausted).
int kt_assume(const char* word, int len, KtState* st);
int kt_get_pos(const KtState* st);
int kt_get_it(const KtState* st);
int kt_get_len(const KtState* st);

// The number of the full-width symbol whose two bytes begin text, or -1.
int get_jsymbol_code(const char* text);

}  // extern "C"
