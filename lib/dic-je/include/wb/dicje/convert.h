#pragma once
// The dictionary-source converters of Lexshift. Paths are UTF-8; sources, destinations and
// logs are Shift-JIS text. A conversion holds the library's tool lock for its whole run, so
// one runs at a time in a process (a second one waits).

#include "wb/dicsource/dic_proc_info.h"

extern "C" {

// Converts an EJ user-dictionary source into a JE source. stop is called after every line
// with the progress (non-zero stops); entries, errors and warnings receive the counts once
// the line loop was entered. 0 done; -2000 a file could not be opened; -2017 the source holds
// an illegal control code; -2004 a write to the destination failed; -3001 stopped;
// -1000 memory ran out.
int convert_dictionary_source_ej_to_je(const char* src, const char* dst, const char* log,
                                       DicProcCallback stop, int* entries, int* errors,
                                       int* warnings);

// Converts a JE user-dictionary source into an EJ source: one EJ line per translation of
// every pattern. The same arguments and results as above; entries receives the number of
// part-of-speech entries converted.
int convert_dictionary_source_je_to_ej(const char* src, const char* dst, const char* log,
                                       DicProcCallback stop, int* entries, int* errors,
                                       int* warnings);

// Estimates the part of speech and conjugation type of a Japanese word; a non-zero *pos or
// *type is given to the estimate as fixed. 0 when the estimate fails (outputs untouched);
// else 1 with the outputs that were 0 filled.
int ifx_check(const char* word, int* pos, int* type);

// Upper-cases the ASCII letters of text in place (two-byte characters untouched); returns
// text.
char* ANSI_strupper(char* text);

}  // extern "C"
