#pragma once
// What the data-file sources share beyond the C interface.

#include <functional>
#include <string>

#include "wb/dicje/jd.h"

namespace wb::dicje::detail {

// Opens base + ".jdc" read-only without its index: header checked, code table read. false
// (nothing left open) when the file is missing or not a JE dictionary.
bool openDataOnly(JdFile* f, const char* base);
// Reads the file's code-table record again into its maps.
bool reloadCodeTable(JdFile* f);
// The next value with a block's bytes whole.
int nextValue(JdRecord* r, int* value, std::string* text);

// Visits every live record except the code-table record, in file order, each released after
// its visit. 0 when the records fill the file to its end; kJdDamaged when the scan stopped at
// bytes that are no record, or a record's length runs past the end (the records before were
// visited).
inline constexpr int kJdDamaged = -2;
int scanRecords(JdFile* f, const std::function<void(JdRecord*)>& visit);

}  // namespace wb::dicje::detail
