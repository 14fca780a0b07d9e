#pragma once
// The JE user-dictionary interface: a headword's entries read, written and deleted as a
// UdRecord, one record of the data file per part-of-speech entry. Records store the stems of
// conjugating words (the ending the estimate gives is cut and restored from the looked-up
// word). Process-wide like the session below it (md.h).

#include "wb/dicje/ud.h"

extern "C" {

int uijd_dickind(const char* base);
int uijd_get_dicdesc(const char* base, int size, char* out);
int uijd_set_dicdesc(const char* base, const char* text);
int uijd_open(const char* base);
int uijd_close(int slot);
// 0; -2 when it exists and overwrite is 0; -1 when an existing file is not a user
// dictionary, the name is too long or creation fails.
int uijd_create(const char* base, int overwrite);
int uijd_open_batch(const char* base, const char* mode, const char* kind);
// 1 when the record holds at least one entry for the word, else 0.
int uijd_read(int slot, const char* word, UdRecord* rec);
int uijd_read_same_entry(int slot, const char* word, UdRecord* rec);
// Replaces everything registered for the word by the record: the new records are appended
// first and only then are the old ones marked deleted, so a failure keeps the old entries.
// 1, or 0 when nothing could be written (no open dictionary in the slot, an entry whose stems
// do not fit a record, a failed write).
int uijd_write(int slot, const char* word, UdRecord* rec);
int uijd_write_batch(int slot, const char* word, UdRecord* rec);
int uijd_set_overwrite(int flag);
int uijd_delete(int slot, const char* word);

}  // extern "C"
