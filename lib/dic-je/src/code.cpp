// The cd_ functions over the code table.

#include "wb/dicje/code.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "code_table_data.h"

using wb::dicje::detail::codeTable;

namespace {

// Shared by all threads. Nonzero lets lookups by name find the hidden names too.
std::atomic<int> gWizard{0};
// Holds the result of both cd_get_info_ functions, so a returned pointer shows the wanted value
// only until the same thread's next successful call.
thread_local CdInfo tInfo;

// Does not check the code: the callers pass one taken from the table or one whose range they have
// tested.
const CdInfo* infoOf(int code) {
    const auto& t = codeTable();
    tInfo.value = &t.values[code];
    tInfo.kind = &t.kinds[t.values[code].kind];
    return &tInfo;
}

}  // namespace

extern "C" {

// Initializing these pointers at program start already builds the table. Static initializers in
// other files may run earlier, so the functions below go through codeTable(), which works at any
// time.
const CdValue* const cdtab_valtab = codeTable().values.data();
const CdKind* const cdtab_kindtab = codeTable().kinds.data();
const CdAlias* const cdtab_aliastab = codeTable().aliases.data();
const CdIndexEntry* const cdtab_valtab_index = codeTable().index.data();
const int cdtab_valtab_index_num = int(codeTable().index.size());

// Returns the former flag, so a caller can put it back afterwards.
int cd_wiz(int flag) { return gWizard.exchange(flag); }

const CdInfo* cd_get_info_byname(const char* name) {
    const int code = wb::dicje::codeByName(name, gWizard.load() != 0);
    return code < 0 ? nullptr : infoOf(code);
}

const CdInfo* cd_get_info_bycode(int code) {
    // Code 0, the table's placeholder, is refused here, although a lookup by name can reach it in
    // wizard mode.
    if (code < 1 || code >= cdtab_valnum) return nullptr;
    return infoOf(code);
}

const char* cd_get_name_bycode(int code) {
    if (code < 1 || code >= cdtab_valnum) return nullptr;
    return codeTable().values[code].name;
}

const CdKind* cd_get_kind_byname(const char* name) {
    if (!name) return nullptr;
    // An empty name matches kind 0, whose two names are empty.
    for (const CdKind& k : codeTable().kinds)
        if (std::strcmp(k.jname, name) == 0 || std::strcmp(k.keyword, name) == 0) return &k;
    return nullptr;
}

const CdKind* cd_get_kind_bycode(int index) {
    if (index < 1 || index >= cdtab_kindnum) return nullptr;
    return &codeTable().kinds[index];
}

int cd_jpos_epos(int code) {
    switch (code) {
    case VAL_N: return VAL_E_N;
    case VAL_V: return VAL_E_V;
    case VAL_A: return VAL_E_A;
    case VAL_D: return VAL_E_D;
    default: return 0;
    }
}

int cd_get_alt_code(int code) {
    if (code < 0 || code >= cdtab_valnum) return code;
    const CdValue& v = codeTable().values[code];
    // hasAlt is needed because 0 is a real alternate code: 27 gives 0, while 25 has none and comes
    // back as 25.
    return v.hasAlt ? v.alt : code;
}

// Writes the table as text lines without a closing NUL. Returns 0 with the length in *used, or -1
// when the text does not fit; the buffer may then hold a part of it and *used is left alone.
int cd_export(char* buffer, int size, int* used) {
    if (!buffer || size < 0) return -1;
    const auto& t = codeTable();
    int at = 0;
    char line[512];
    // Each line goes in whole (with its line feed) or ends the export.
    auto put = [&](int n) {
        // snprintf returns the length the whole line needs, so a value of 512 or more means it was
        // cut.
        if (n < 0 || n >= int(sizeof line) || at + n > size) return false;
        std::memcpy(buffer + at, line, size_t(n));
        at += n;
        return true;
    };
    bool ok = put(std::snprintf(line, sizeof line, "NS%ld\n", t.nameBytes)) &&
              put(std::snprintf(line, sizeof line, "NV%d\n", int(cdtab_valnum)));
    for (const CdValue& v : t.values) {
        if (!ok) break;
        ok = put(std::snprintf(line, sizeof line, "V%s %s %d %d %d %d %d %d\n", v.jname, v.name,
                               v.code, v.hasAlt, v.alt, v.kind, v.jnameHidden, v.nameHidden));
    }
    ok = ok && put(std::snprintf(line, sizeof line, "NK%d\n", int(cdtab_kindnum)));
    for (const CdKind& k : t.kinds) {
        if (!ok) break;
        ok = put(std::snprintf(line, sizeof line, "K%s %s %d %d %d\n", k.jname, k.keyword, k.index,
                               k.first, k.count));
    }
    ok = ok && put(std::snprintf(line, sizeof line, "NA%d\n", int(cdtab_aliasnum)));
    for (const CdAlias& a : t.aliases) {
        if (!ok) break;
        ok = put(std::snprintf(line, sizeof line, "A%s %d\n", a.name, a.code));
    }
    ok = ok && put(std::snprintf(line, sizeof line, "\n"));
    if (!ok) return -1;
    if (used) *used = at;
    return 0;
}

}  // extern "C"

namespace wb::dicje {

// Scans the values in code order and then the aliases, so a visible name of a value wins over an
// equal alias. Returns -1 when nothing matches.
int codeByName(const char* name, bool wizard) {
    if (!name) return -1;
    const auto& t = codeTable();
    for (const CdValue& v : t.values) {
        if ((wizard || !v.jnameHidden) && std::strcmp(v.jname, name) == 0) return v.code;
        if ((wizard || !v.nameHidden) && std::strcmp(v.name, name) == 0) return v.code;
    }
    for (const CdAlias& a : t.aliases) {
        if (std::strcmp(a.name, name) != 0) continue;
        // A value whose Japanese name the table does not know (empty) counts by its code name,
        // so the aliases of such values (UKEMI, 譲歩呼応) still work outside wizard mode.
        const CdValue& v = t.values[a.code];
        if (wizard || !v.jnameHidden || (!*v.jname && !v.nameHidden)) return a.code;
    }
    return -1;
}

}  // namespace wb::dicje
