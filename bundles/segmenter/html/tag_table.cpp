/*
 * Turns the lines of a tag-name file into entries that are sorted by name and found by binary
 * search. make_elm parses a line into an entry, copy_elm hands an entry's name over to another,
 * and sort puts the entries in the order of compare, which lookup relies on; the find overloads
 * all go through lookup. CExtTagSet owns its two tables and deletes them.
 */
#include "tag_table.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace fendrel {

namespace {

// The next token of line from *pos, separated by kTagTokenSeparators; empty at the end.
std::string nextToken(const char* line, std::size_t* pos) {
    // For "<B></B>" the first call skips "<", returns "B" and leaves pos at 2; the second skips
    // "></" and returns the "B" at offset 5.
    std::size_t start = *pos + std::strspn(line + *pos, kTagTokenSeparators);
    std::size_t length = std::strcspn(line + start, kTagTokenSeparators);
    *pos = start + length;
    return std::string(line + start, length);
}

}  // namespace

CExtTag::CExtTag(const char* tagName) : name(CSpObj::upper(strdup(tagName ? tagName : ""))) {}

CExtTag::~CExtTag() {
    if (!borrowed) std::free(name);
}

CSpExtTagTbl::CSpExtTagTbl(const char* path) {
    if (path) set_data(path);
}

int CSpExtTagTbl::make_elm(CExtTag& element, const char* line) {
    std::size_t pos = 0;
    std::string first = nextToken(line, &pos);
    // A line of separators alone gives no name and is refused before the element is touched.
    if (first.empty()) return -1;
    std::string second = nextToken(line, &pos);
    std::free(element.name);
    element.name = CSpObj::upper(strdup(first.c_str()));
    element.borrowed = false;
    element.paired = !second.empty() && namecmp(first.c_str(), second.c_str(), 1) == 0;
    return 0;
}

int CSpExtTagTbl::copy_elm(CExtTag& destination, CExtTag& source) {
    if (!destination.borrowed) std::free(destination.name);
    destination.name = source.name;
    destination.paired = source.paired;
    destination.borrowed = source.borrowed;
    // The name has moved, not been copied: the source gives up ownership so that its destructor
    // does not free the destination's string.
    source.name = nullptr;
    source.borrowed = true;
    return 0;
}

int CSpExtTagTbl::compare(const void* a, const void* b) {
    return namecmp(static_cast<const CExtTag*>(a)->name, static_cast<const CExtTag*>(b)->name, 1);
}

void CSpExtTagTbl::sort() {
    // The entries own heap names and nothing points at them: moving them bytewise is safe.
    if (m_count > 1) std::qsort(static_cast<void*>(m_array), m_count, sizeof(CExtTag), compare);
}

const CExtTag* CSpExtTagTbl::lookup(const char* name) const {
    if (!name) return nullptr;
    // Both bounds are inclusive; an empty table starts with high at -1 and falls straight through
    // to null.
    long low = 0, high = m_count - 1;
    while (low <= high) {
        long middle = low + (high - low) / 2;
        int c = namecmp(name, m_array[middle].name, 1);
        if (c == 0) return &m_array[middle];
        if (c < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return nullptr;
}

int CSpExtTagTbl::find(const CExtTag& key) const { return lookup(key.name) != nullptr; }

bool CSpExtTagTbl::find(CExtTag& key) const {
    const CExtTag* hit = lookup(key.name);
    if (hit) key.paired = hit->paired;
    return hit != nullptr;
}

bool CSpExtTagTbl::find(const char* name) const { return lookup(name) != nullptr; }

CExtTagSet::CExtTagSet(const char* translatePath, const char* ignorePath)
    : translate(translatePath ? new CSpExtTagTbl(translatePath) : nullptr),
      ignore(ignorePath ? new CSpExtTagTbl(ignorePath) : nullptr) {}

CExtTagSet::~CExtTagSet() {
    delete translate;
    delete ignore;
}

}  // namespace fendrel
