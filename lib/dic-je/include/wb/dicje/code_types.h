#pragma once
// The entry types of the JE code table (see code.h).

#include <cstdint>

extern "C" {

struct CdValue {
    const char* jname;  // Japanese name (Shift-JIS), possibly empty
    const char* name;   // code name, possibly empty
    int32_t code;       // equal to the entry's index
    int32_t hasAlt;     // 1 when alt is meaningful
    int32_t alt;        // alternate code of the general dictionary and the engine
    int32_t kind;       // index into the kind table
    uint16_t jnameHidden;
    uint16_t nameHidden;
};

struct CdKind {
    const char* jname;
    const char* keyword;
    int32_t index;
    int32_t first;  // first code of the kind; its codes are consecutive
    int32_t count;
    int32_t reserved[6];
};

struct CdAlias {
    const char* name;
    int32_t code;
};

struct CdIndexEntry {
    const char* name;
    char source;  // 'E' code name, 'J' Japanese name, 'A' alias
    int32_t value;
};

struct CdInfo {
    const CdKind* kind;
    const CdValue* value;
};

enum { cdtab_valnum = 864, cdtab_kindnum = 54, cdtab_aliasnum = 12 };

}  // extern "C"
