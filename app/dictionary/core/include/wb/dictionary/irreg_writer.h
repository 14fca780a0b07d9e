#pragma once
// Writes an irregular-form list: the keyed file (keys in CIrregKeyData's order, blocks of the
// default size split with CIndex2::divide, an index-1 entry for each block's first key,
// "DBII" version 1) and the record file (one line per key).

#include <string>
#include <utility>
#include <vector>

// entries: key (letter and word) and its forms. 0, or a code of the keyed file database.
int writeIrregFiles(const std::string& keyFile, const std::string& recordFile,
                    std::vector<std::pair<std::string, std::vector<std::string>>> entries);
