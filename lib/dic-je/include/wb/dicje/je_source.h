#pragma once
// The JE dictionary-source reader: a Shift-JIS source of entries ("*" headword, "+" Japanese
// case patterns, "=" English translations) read entry by entry into a UdRecord, checked and
// handed to a callback. Problems go to the log through the source-tool error environment; an
// entry with an error is abandoned and reading resumes at the next "*" line.

#include <cstdio>

#include "wb/dicje/ud.h"
#include "wb/dicsource/dic_proc_info.h"

extern "C" {

// Called after every entry: failed 0 with the complete record, 1 after an abandoned entry.
// A non-zero result stops the reading.
typedef int (*JeSourceCallback)(UdRecord* rec, int dic, DicProcInfo_t* info, int failed);

// Reads the source stream (path, UTF-8, names it in the log; log may be NULL). dic is an open
// dictionary slot whose entries of the same headword are merged into each record, or -1.
// mode 1 reads for conversion into EJ entries (parts of speech N, D, V and A only; length
// warnings for EJ), 0 otherwise. 0 at the end of the source, -3001 when the callback stopped
// it, -1000 when memory ran out; result (may be NULL) receives the final progress.
int je_parse_dictionary_source(const char* path, FILE* src, FILE* log, int dic, UdRecord* rec,
                               JeSourceCallback callback, int mode, DicProcInfo_t* result);

// Builds in rec an entry for headword with one default pattern and one translation of the
// single word, with the reader's checks (part-of-speech estimate, merge of the dictionary's
// entries of the headword when dic is not -1, translation check). 1 when the pair is already
// in the merged record, 0 otherwise; -1 after a check failed (reported through the error
// environment the caller installed), -1000 when memory ran out.
int make_uijd_record_from_entry_and_equiv(int dic, UdRecord* rec, const char* headword, const char* word);

// Rebuilds every entry of the stored record into rec through the reader's actions and checks
// (merging the dictionary's entries of the headword when dic is not -1): the number of
// translations copied, -1 after a check failed (reported through the caller's error
// environment), -1000 when memory ran out.
int merge_uijd_record_from_dictionary(int dic, UdRecord* rec, const UdRecord* stored);

// The JE-to-EJ converter's callback: writes the EJ lines of an accepted entry to the tool
// output stream and answers the converter's stop callback for the progress.
int je_to_ej_call_back(UdRecord* rec, int dic, DicProcInfo_t* info, int failed);

}  // extern "C"
