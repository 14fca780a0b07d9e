/*
 * Takes the tags listed in a table out of an HTML text. The file call reads its input and hands it
 * to the in-memory call, which loads the table with set_data and gives the text to the tflt_run
 * scanner together with this filter. Look-ups are binary searches, so they rely on the entries
 * being sorted by the same comparison. mayChange and filterLoaded work on the table last loaded,
 * so a filter call has to come before them.
 */
#include "tag_filter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tag_table.h"

namespace fendrel {

// The scanner (tag_filter.l).
int tflt_run(std::string& output, std::string_view input, const CTagFilter* filter);

CExtFilterTag::CExtFilterTag(const char* tagName, const char* replacementText)
    : name(CSpObj::upper(strdup(tagName ? tagName : ""))),
      replacement(replacementText ? strdup(replacementText) : nullptr) {}

CExtFilterTag::~CExtFilterTag() {
    if (borrowed) return;
    std::free(name);
    std::free(replacement);
}

// The first token of the line becomes the name; what follows it is ignored. A line without a token
// returns -1 and leaves the element as it was.
int CTagFilter::make_elm(CExtFilterTag& element, const char* line) {
    std::size_t start = std::strspn(line, kTagTokenSeparators);
    std::size_t length = std::strcspn(line + start, kTagTokenSeparators);
    if (length == 0) return -1;
    std::string name(line + start, length);
    if (!element.borrowed) {
        std::free(element.name);
        std::free(element.replacement);
    }
    element.name = CSpObj::upper(strdup(name.c_str()));
    element.replacement = nullptr;
    element.borrowed = false;
    return 0;
}

// Moves the texts instead of copying them: the source ends up with null pointers and marked
// borrowed, so its destructor frees nothing and each text keeps one owner. The two must be
// different entries, since the destination's texts are freed first.
int CTagFilter::copy_elm(CExtFilterTag& destination, CExtFilterTag& source) {
    if (!destination.borrowed) {
        std::free(destination.name);
        std::free(destination.replacement);
    }
    destination.reserved = source.reserved;
    destination.name = source.name;
    destination.replacement = source.replacement;
    destination.borrowed = source.borrowed;
    source.name = source.replacement = nullptr;
    source.borrowed = true;
    return 0;
}

int CTagFilter::compare(const void* a, const void* b) {
    return namecmp(static_cast<const CExtFilterTag*>(a)->name,
                   static_cast<const CExtFilterTag*>(b)->name, 1);
}

void CTagFilter::sort() {
    if (m_count > 1) {
        std::qsort(static_cast<void*>(m_array), m_count, sizeof(CExtFilterTag), compare);
    }
}

// An empty table (high = -1) or a null name skips the loop and gives false; *replacement is
// written on a match only. With five entries the search starts at index 2, and a smaller name
// continues in 0 to 1.
bool CTagFilter::find(char** replacement, const char* name) const {
    long low = 0, high = m_count - 1;
    while (name && low <= high) {
        long middle = low + (high - low) / 2;
        int c = namecmp(name, m_array[middle].name, 1);
        if (c == 0) {
            if (replacement) *replacement = m_array[middle].replacement;
            return true;
        }
        if (c < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return false;
}

int CTagFilter::find(const CExtFilterTag& key) const { return find(nullptr, key.name); }

int CTagFilter::filter(const char* outputPath, const char* tablePath, const char* inputPath) {
    if (!outputPath || !tablePath || !inputPath) return -1;
    std::FILE* input = std::fopen(inputPath, "rb");
    if (!input) return -1;
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, input)) > 0;) text.append(buffer, n);
    const bool unread = std::ferror(input) != 0;
    std::fclose(input);
    if (unread) return -1;
    // Opened only once the whole input is in memory, so an unreadable input leaves an existing
    // output file untouched.
    std::FILE* output = std::fopen(outputPath, "wb");
    if (!output) return -1;
    std::string filtered;
    int result;
    try {
        result = filter(filtered, tablePath, text);
    } catch (...) {
        std::fclose(output);
        throw;
    }
    if (result == 0 && std::fwrite(filtered.data(), 1, filtered.size(), output) != filtered.size()) result = -1;
    // Closing flushes the last buffered bytes, so a write error may show up only here.
    if (std::fclose(output) != 0) result = -1;
    return result;
}

// The input must not be a view of output, which is cleared before the input is read.
int CTagFilter::filter(std::string& output, const char* tablePath, std::string_view input) {
    output.clear();
    if (!tablePath) return -1;
    set_data(tablePath);  // an unreadable table is empty
    return filterLoaded(output, input);
}

bool CTagFilter::mayChange(const std::string& input) const {
    if (m_count == 0) return false;
    char name[4096];  // as the scanner's tag limit
    // Every '<' is looked at (the scanner acts on fewer): its name, taken as the scanner takes
    // it, is the one the scanner would look up. The page's NUL ends the last name.
    for (std::size_t i = input.find('<'); i != std::string::npos; i = input.find('<', i + 1)) {
        get_tag_name(name, input.c_str() + i, sizeof name);
        if (name[0] && find(nullptr, name)) return true;
    }
    return false;
}

int CTagFilter::filterLoaded(std::string& output, std::string_view input) const {
    output.clear();
    return tflt_run(output, input, this);
}

// "</td>" gives "td"; "<table>" with size 3 gives "ta" and the NUL. Size 0 writes nothing at all.
void get_tag_name(char* destination, const char* tag, std::size_t size) {
    if (size == 0) return;
    while (*tag == '<' || *tag == '/') ++tag;
    std::size_t n = std::strcspn(tag, " \t\r\n/>");
    if (n >= size) n = size - 1;
    std::memcpy(destination, tag, n);
    destination[n] = '\0';
}

}  // namespace fendrel
