#pragma once
// The engine's dictionary layer as the dictionary libraries call it: C functions over the
// user-dictionary store (store.h). Texts are Shift-JIS, paths UTF-8; results are 0 or more on
// success and the negative codes of store.h and source_line.h on failure.
//
// Handles are small integers shared by every thread of the process; the handle table has a
// mutex of its own, so the functions may be called from any thread.

#include <cstdint>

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

}  // extern "C"

namespace wb::dicstore {
// The path DIC_getkind answers 1 for (the installation's system dictionary); empty for none.
void setSystemDictionaryPath(const char* path);
}  // namespace wb::dicstore
