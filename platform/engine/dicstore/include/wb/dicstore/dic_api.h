#pragma once
// The engine's dictionary layer as the dictionary libraries call it: C functions over the
// user-dictionary store (store.h). Texts are Shift-JIS, paths UTF-8; results are 0 or more on
// success and the negative codes of store.h and source_line.h on failure.
//
// Handles are small integers shared by every thread of the process; the handle table has a
// mutex of its own, so the functions may be called from any thread.

#include <cstdint>
#include <string>
#include <string_view>

extern "C" {

int DIC_init(const char* systemFolder, int flag);
int DIC_end(void);
int init_dispform(void);
int end_dispform(void);
int gendat_init(const char* folder);
int gendat_term(void);

// 0 to 5, or -2000 when there is no file.
int DIC_getkind(const char* path);
// mode 0 create, 1 read-write, 2 read-only; share 0 to 2; extension ".udc" (or null);
// userVersion "6.0", or null or "" for a bare (option) dictionary when creating.
int DIC_open1(int mode, const char* path, int share, const char* extension,
              const char* userVersion);
int DIC_setuserver(int handle, const char* userVersion);
int DIC_close(int handle);
// Lets a read-only handle see the last commit.
int DIC_reopen(int handle);
// 1 for an option dictionary (no writes once reopened), 0 otherwise.
int DIC_isprotected(int handle);
// info[0] headwords, info[1] translations (each capped at INT32_MAX).
int DIC_getinfo(int handle, int32_t* info);
int DIC_getdesc2(int handle, int size, char* buffer);
int DIC_setdesc2(int handle, const char* text);

// The headword's source lines (LF-ended, NUL-terminated). *size is the buffer's capacity in
// and the bytes written (NUL included) out; -1002 with *size the needed capacity when they
// do not fit (nothing is written); -4016 when the headword has none.
int DIC_getrec(int handle, const char* headword, int* size, char* buffer);
// Replaces the headword's lines with text in one commit; *count gets the lines stored. A bad
// line stores nothing and gives its parse code.
int DIC_putword(int handle, const char* headword, const char* text, long* count);
// Removes the headword in one commit; -4016 when it has none.
int DIC_delword(int handle, const char* headword);
// DIC_getrec with a plain capacity.
int DIC_get(int handle, const char* headword, int size, char* buffer);
int DIC_del(int handle, const char* headword);
// Adds the lines of text (one headword, named by its lines) to that headword's lines in one
// commit; a line already held gives -10016 and nothing is stored.
int DIC_put(int handle, const char* text);
// Non-zero when the headword counts as a word (holds a letter or a digit).
int DIC_check_countable(const char* headword);

// 0, or the parse code of the line.
int DIC_checksrc(const char* line);
// The headword of a source line, escapes removed, into buffer (capacity size); its length.
int EJS_getmidashi(const char* line, char* buffer, int size);

// The English regular forms: rewrites word in place with form `form` of mode (0 nouns: 1 the
// plural; 3 adjectives and 6 adverbs: 1 the comparative, 2 the superlative; 9 verbs: 1 the
// past, 2 the past participle, 3 the third person singular, 4 the -ing form). A verb phrase
// inflects its first word, a noun phrase its last; a long adjective or adverb, and a phrase
// of several words, is compared with "more " or "most " before it (more beautiful). No form
// adds more than 5 bytes: the buffer must hold the word's length + 6 bytes. 0, or -1001 for a
// bad mode or form, -1003 for an empty word. The two text pointers are accepted and not used.
int IFX_main(char* word, int mode, int form, const char** spelled, const char** reserved);

// 0 when the line is good; 1 when its conjugation letter does not fit the ending of its
// translation; or the parse code.
int EJS_srccheck(const char* line);
// The compact form of a line (as the registration dialog writes it) into out, which holds at
// least 16,400 bytes; 0, the parse code, or -1002 when it would not fit.
int EJS_reform(const char* line, char* out);
// 0 when two lines say the same, 1 when they differ, or the parse code of the first bad one.
int EJS_srccmp(const char* a, const char* b);
// The display form of a line: its translation, then the part of speech in full-width
// parentheses, then the conjugation letter in parentheses when there is one (for example
// "りんご（名詞）", "行く（動詞）(K)"). *size in: capacity; out: bytes written with the NUL.
int DIC_dispsrc(const char* line, int* size, char* buffer);

// Splits the line at *cursor (up to its LF or NUL, continuations included) into the nine
// fields (capacities 4,097, 256, 256, 256, 8,194, 256, 4,097, 256, 256 bytes) and moves the
// cursor past it. 0, or the parse code (the cursor moves on all the same).
int EJS_parseline(const char** cursor, char* f1, char* f2, char* f3, char* f4, char* f5, char* f6,
                  char* f7, char* f8, char* f9);
struct EJERROR_DATA {
    int code;
    int column;  // 0: the parser does not locate errors within a line
};
int EJS_parseline2(const char** cursor, char* f1, char* f2, char* f3, char* f4, char* f5,
                   char* f6, char* f7, char* f8, char* f9, EJERROR_DATA* error);

struct _DIC_REC;
// Starts a new record (clears it).
int EJS_encodeinit(_DIC_REC* rec);
// Adds the line last split by EJS_parseline into these field buffers (or, when the fields
// came from elsewhere, the line composed from them) to rec. 0, or -1002 when the record is
// full, or the line's parse code.
int EJS_encoderec(_DIC_REC* rec, const char* f1, const char* f2, const char* f3, const char* f4,
                  const char* f5, const char* f6, const char* f7, const char* f8, const char* f9,
                  int flag);
// Takes the lines of rec as the lines to add (for this thread).
int EJS_copyaddbuffer(const _DIC_REC* rec);
// Appends the lines taken by EJS_copyaddbuffer to the headword in one commit: *words gets 1
// when the headword is new, *translations the lines added. A line already held gives -10016
// and nothing is stored.
int EJS_encodelineflush3(int handle, const char* headword, long* words, int* translations);

}  // extern "C"

namespace wb::dicstore {
// Replaces the headword's lines with text as it stands (lines that no longer parse included)
// in one commit; an empty text removes the headword. For rewrites of held lines.
int replaceLines(int handle, const char* headword, std::string_view text);
// Changes through the handle from begin to commit go to the dictionary as one commit (a
// compile's batch); reads through the handle see them meanwhile. 0 or a code.
int beginBatch(int handle);
int commitBatch(int handle);
// The dictionary of handle takes the committed records of the dictionary of from in place of
// its own, in one commit (its description stays); on failure it keeps its own. 0 or a code.
int takeRecords(int handle, int from);
// The path DIC_getkind answers 1 for (the installation's system dictionary); empty for none.
void setSystemDictionaryPath(const char* path);
}  // namespace wb::dicstore
