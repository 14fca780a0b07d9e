#pragma once
// Up to twelve JE dictionaries open at once in numbered slots (0-9 user, 10-11 system) and
// looked up together: exactly, by prefixes, or conjugation-aware (a form of a verb or
// adjective finds the record stored under its stem). Process-wide; the functions take the
// library's tool lock; one thread at a time uses a session.

#include "wb/dicje/jd.h"

extern "C" {

enum { MD_SLOTS = 12, MD_USER_SLOTS = 10 };

extern int JD_Start;

int md_open(const char* names);
int md_open1(const char* base);
int md_create(const char* base, const char* mode, int kind, int writeThrough);
int md_close1(int slot);
int md_close(void);
int md_next_id(void);
JdFile* md_jdfile(int slot);
void md_new_session(void);
int md_set_start_dic(int flag);
JdRecord* md_look1(int slot, const char* key, int keyLength, int* state);
JdRecord* md_look(const char* key, int keyLength, int* state);
JdRecord* md_look_rev(const char* key, int keyLength, int* state);
JdRecord* md_uread(int slot, const char* word, int wordLength, int* state);
int md_write(int slot, const char* word, unsigned char* bytes, int size);
int md_delete(int slot, const char* headword);
void md_delete1(int slot, JdRecord* record);
int md_udelete(int slot, const char* word);
int md_udelete1(int slot, const char* word, int pos, int it);

}  // extern "C"

namespace wb::dicje {
// The ending length (in two-byte characters) with which the record matches the word, or -1.
int matchLength(const JdRecord* r, const char* word, int wordLength);
}  // namespace wb::dicje
