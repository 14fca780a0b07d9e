#pragma once
// The tag filter: copies an HTML file with every start and end tag whose name is listed in the
// remove table ("htmlrmv.tbl") taken out; every other byte is copied as it is. Each filter call
// has its own scanner state, so filters on different threads share nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "external_table.h"
#include "sp_obj.h"

namespace fendrel {

struct CExtFilterTag {
    int32_t reserved = 0;
    char* name = nullptr;         // upper-cased
    char* replacement = nullptr;  // written in place of the tag; null: the tag is dropped
    bool borrowed = false;        // the entry does not own its texts

    CExtFilterTag() = default;
    CExtFilterTag(const char* tagName, const char* replacementText);
    CExtFilterTag(const CExtFilterTag&) = delete;
    CExtFilterTag& operator=(const CExtFilterTag&) = delete;
    ~CExtFilterTag();
};

class CTagFilter : public CExternalTable<CExtFilterTag>, public CSpObj {
public:
    CTagFilter() = default;

    // Writes the input file filtered by the table at tablePath to the output file (created or
    // truncated). 0 on success; -1 when a path is null, the input cannot be read or the output
    // cannot be created (no output is left then). A missing table removes nothing.
    int filter(const char* outputPath, const char* tablePath, const char* inputPath);
    // The same over bytes in memory: output receives the filtered input. 0 on success; -1 when
    // tablePath is null.
    int filter(std::string& output, const char* tablePath, std::string_view input);
    // The same with the table last read (by either filter call): nothing is read from a file.
    int filterLoaded(std::string& output, std::string_view input) const;
    // false when filtering input with the table last read leaves it as it is: no tag of it
    // is listed (a true answer may still leave it unchanged).
    bool mayChange(const std::string& input) const;

    // Whether name is listed (case ignored); *replacement receives its replacement text.
    bool find(char** replacement, const char* name) const;

    int make_elm(CExtFilterTag& element, const char* line) override;
    int copy_elm(CExtFilterTag& destination, CExtFilterTag& source) override;
    void sort() override;
    int find(const CExtFilterTag& key) const override;

    static int compare(const void* a, const void* b);
};

// Copies the name of the tag text (after its leading '<' and '/') up to a blank, a line end,
// '/' or '>' into destination (size bytes, NUL-terminated, cut to fit).
void get_tag_name(char* destination, const char* tag, std::size_t size);

}  // namespace fendrel
