#pragma once
// Tables of tag names read from text files: the inline (translate) tags that stay inside a
// sentence as phrase marks ("corvel.tbl") and the tags whose content is left untranslated
// ("htmlignr.tbl"). One name per line; a line whose second token is the same name (case
// ignored), as "<B></B>", makes a paired entry. Read once, then only searched: a loaded table
// may be searched from several threads.

#include "external_table.h"
#include "sp_obj.h"

namespace fendrel {

struct CExtTag {
    char* name = nullptr;  // upper-cased
    bool paired = false;   // the file names the end tag too
    bool borrowed = false;  // the entry does not own its name

    CExtTag() = default;
    explicit CExtTag(const char* tagName);
    CExtTag(const CExtTag&) = delete;
    CExtTag& operator=(const CExtTag&) = delete;
    ~CExtTag();
};

class CSpExtTagTbl : public CExternalTable<CExtTag>, public CSpObj {
public:
    // Reads the file at path; a null path or an unreadable file leaves the table empty.
    explicit CSpExtTagTbl(const char* path = nullptr);

    int make_elm(CExtTag& element, const char* line) override;
    int copy_elm(CExtTag& destination, CExtTag& source) override;
    void sort() override;
    int find(const CExtTag& key) const override;
    // On a hit copies the entry's paired flag into key.
    bool find(CExtTag& key) const;
    bool find(const char* name) const;
    // The entry of name (case ignored), or null.
    const CExtTag* lookup(const char* name) const;

    static int compare(const void* a, const void* b);
};

// The translate (inline) table and the ignore table; either may be missing.
class CExtTagSet {
public:
    CExtTagSet(const char* translatePath, const char* ignorePath);
    CExtTagSet(const CExtTagSet&) = delete;
    CExtTagSet& operator=(const CExtTagSet&) = delete;
    ~CExtTagSet();

    CSpExtTagTbl* translate = nullptr;
    CSpExtTagTbl* ignore = nullptr;
};

// The table separators: blanks, line ends and the tag brackets.
inline constexpr const char* kTagTokenSeparators = " \t\r\n</>";

}  // namespace fendrel
