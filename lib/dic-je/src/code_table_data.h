#pragma once
// The code table as built from its compiled-in lists (names converted to Shift-JIS once).
// Shared by the library and by the generator of the VAL_/IDX_ header.

#include <string>
#include <vector>

#include "wb/dicje/code_types.h"

namespace wb::dicje::detail {

struct CodeTable {
    std::vector<CdValue> values;  // cdtab_valnum entries
    std::vector<CdKind> kinds;    // cdtab_kindnum entries
    std::vector<CdAlias> aliases;
    std::vector<CdIndexEntry> index;  // sorted by name bytes
    std::string rcsid;
    long nameBytes = 0;  // the "NS" figure of cd_export
    // Storage of the names the entries point into.
    std::vector<std::string> strings;
};

// Built on first use; constant afterwards.
const CodeTable& codeTable();

}  // namespace wb::dicje::detail
