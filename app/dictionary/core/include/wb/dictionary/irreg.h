#pragma once
// Irregular English forms: "irreg.skx" (a keyed file database whose keys are a part-of-speech
// letter, A D N or V, and the word) and "irreg.skd" (one TAB-separated line of forms per key).
//
// Codes: 0 not in the list; -1 a letter other than A, D, N, V; -1002 a path over 255 bytes, a
// record or a word that does not fit the caller's room; -2000 a file does not open; -2001 a
// file does not close; -2002 no record information; -2003 the record cannot be read.

// Stores the two paths and proves that both files open: 1, or a code.
int InitGetIrregForm(const char* keyFile, const char* recordFile);
// The forms of word as consecutive NUL-terminated strings in buffer (the word first when
// withWord): their number, 0 when the word is not listed, or a code. A word of 33 bytes or
// more is not looked up: it is copied (1), or -1002 when it does not fit.
int GetIrregForm(const char* word, char pos, char* buffer, int size, bool withWord);
