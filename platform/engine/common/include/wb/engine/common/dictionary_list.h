#pragma once
// The dictionary list an engine receives (TS_setDictName): items separated by tabs, each a
// letter, a two-character base-36 ID and a path. "S01" is the system dictionary; "L02" or
// "M02" + path the learning dictionary; "W", "U" or "O" + an ID from 10 to 999 + path a user
// dictionary (W the writable one, O a protected option dictionary). Anything else is an item
// the engine cannot open: it is counted and listed, never fatal.

#include <string>
#include <string_view>
#include <vector>

namespace wb::engine {

struct DictionaryListItem {
    enum class Kind { System, Learning, User, Unusable };
    Kind kind = Kind::Unusable;
    char letter = 0;
    int id = -1;       // -1 when the item has no readable ID
    std::string path;  // as it stands: the list is the file-system form of the string
    std::string item;  // the whole item, for the list of those not opened
};

// The items of a list in order; empty items are skipped.
std::vector<DictionaryListItem> readDictionaryList(std::string_view list);

}  // namespace wb::engine
