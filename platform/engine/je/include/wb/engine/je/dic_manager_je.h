#pragma once
// The dictionary manager of the dictionary tool: JE user dictionaries (".jdc") handed out as
// IEGDic objects by path and mode, through LexshiftSlots (a slot is held only during a call).
// Texts are Shift-JIS. A record line of getrecord is headword TAB part-of-speech code TAB
// translation TAB row number, the row being the entry's place among the headword's one-line
// sources; delrecord takes such lines back.

#include <string>

#include "wb/dicej/egdic.h"

struct EGDicManagerJEHandle;

extern "C" {

EGDicManagerJEHandle* EGDicManagerJE_new(void);
// The engine home (its "sys/jesys.jdc" is the system dictionary) and a temporary folder.
int EGDicManagerJE_init(EGDicManagerJEHandle* handle, const char* home, const char* temporary);
// A user dictionary (path with or without ".jdc") in an EGDicConst::DIC_MODE; null when it
// cannot be had. Creating makes a dictionary only where nothing exists and opens an existing
// user dictionary as it is.
IEGDic* EGDicManagerJE_open(EGDicManagerJEHandle* handle, const char* path, int mode);
// The kind of the file at path, numbered as the engine's TS_getDicKind answers.
int EGDicManagerJE_get_kind(EGDicManagerJEHandle* handle, const char* path, int lookUp);
// 0, also for null; -10 for an object this handle does not hold (already closed).
int EGDicManagerJE_close(EGDicManagerJEHandle* handle, IEGDic* dic);
int EGDicManagerJE_close_all(EGDicManagerJEHandle* handle);
void EGDicManagerJE_delete(EGDicManagerJEHandle* handle);
// dic's records replaced by those of from in one step, its description kept; on failure dic
// keeps its records. 0 or a code; -1001 when either is not a dictionary of this manager.
int EGDicManagerJE_takerecords(IEGDic* dic, IEGDic* from);

}  // extern "C"

namespace wb::engine::je {
// -2000 no file; 0 not a dictionary; 1 exactly <home>/sys/jesys.jdc; 2 a user ".jdc"; 3 a
// protected or system ".jdc" elsewhere; 4 a learning file.
int dictionaryKind(const std::string& home, const std::string& path);
// The first line of a learning file.
inline constexpr const char* kLearnHeader = "# Learned translations";
}  // namespace wb::engine::je
