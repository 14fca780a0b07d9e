#pragma once
// The JE code table: every grammatical property of a JE dictionary entry is a small integer
// code with a kind, a code name (ASCII keyword) and a Japanese name (Shift-JIS). Exported C
// functions of Lexshift; the tables are constant.
//
// Thread safety: the look-ups are safe on any thread. The record cd_get_info_* answers is
// per thread (overwritten by the thread's next call). The wizard flag is process-wide; the
// library's own look-ups in wizard mode never touch it.

#include <cstddef>
#include <cstdint>

#include "wb/dicje/code_types.h"
#include "wb/dicje/code_values.h"  // VAL_ and IDX_ constants, generated from the table

extern "C" {

extern const CdValue* const cdtab_valtab;
extern const CdKind* const cdtab_kindtab;
extern const CdAlias* const cdtab_aliastab;
// Sorted by the names' bytes; its size as built (names no Part gives are not in it).
extern const CdIndexEntry* const cdtab_valtab_index;
extern const int cdtab_valtab_index_num;
// "$CodeSpec: N=<index size> Sum=<checksum of every name> $", computed from the table.
extern const char JECodeRCSID[];

// Sets the wizard flag (1: hidden names are found too); returns the previous flag.
int cd_wiz(int flag);
// The shared (per-thread) record of the value found by name, or NULL.
const CdInfo* cd_get_info_byname(const char* name);
// The record of a code, or NULL for codes below 1 or not below 864.
const CdInfo* cd_get_info_bycode(int code);
// The code name (possibly empty), or NULL outside 1..863.
const char* cd_get_name_bycode(int code);
// The kind whose Japanese name or keyword equals name, or NULL.
const CdKind* cd_get_kind_byname(const char* name);
// The kind of an index, or NULL outside 1..53.
const CdKind* cd_get_kind_bycode(int index);
// VAL_E_N for VAL_N, VAL_E_V for VAL_V, VAL_E_A for VAL_A, VAL_E_D for VAL_D, else 0.
int cd_jpos_epos(int code);
// The alternate code when the entry has one, else the code itself.
int cd_get_alt_code(int code);
// The table as text lines; 0 and *used, or -1 when the buffer is too small.
int cd_export(char* buffer, int size, int* used);

}  // extern "C"

namespace wb::dicje {
// Look-up by name with an explicit wizard mode (the library's own callers: the process-wide
// flag is left alone, so a look-up on another thread never sees wizard mode by accident).
int codeByName(const char* name, bool wizard);
}  // namespace wb::dicje
