/*
 * Parses, sorts and searches abbreviation entries, and loads each of the two lists once under a
 * lock. Sorting also builds the first-byte and length filter that find checks before it calls
 * search, so entries must be sorted before lookups.
 */
#include "abbrev.h"

#include <algorithm>
#include <cstring>

namespace fendrel {

int CAbbrevTbl::make_elm(CAbbrev& entry, const char* line) {
    std::size_t n = std::strcspn(line, "\r\n");
    if (n == 0) return -1;
    entry.text.assign(line, n);
    return 0;
}

int CAbbrevTbl::copy_elm(CAbbrev& destination, CAbbrev& source) {
    destination.text = std::move(source.text);
    source.text.clear();
    return 0;
}

void CAbbrevTbl::sort() {
    std::sort(m_array, m_array + m_count,
              [](const CAbbrev& a, const CAbbrev& b) { return a.text < b.text; });
    m_lengths.fill(0);
    for (long i = 0; i < m_count; ++i) {
        const std::string& text = m_array[i].text;
        if (!text.empty()) {
            // "Prof." has 5 bytes, so it sets bit 4 in the word of 'P'.
            m_lengths[static_cast<unsigned char>(text[0])] |= 1u << lengthBit(text.size());
        }
    }
    // Marks the filter as current; find goes straight to search while the counts differ.
    m_noted = m_count;
}

int CAbbrevTbl::search(std::string_view key) const {
    long low = 0;
    long high = m_count;
    while (low < high) {
        long middle = (low + high) / 2;
        int c = std::string_view(m_array[middle].text).compare(key);
        if (c == 0) return 1;
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return 0;
}

void CAbbrevLists::prepare_data(const char* nonEndPath, const char* generalPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const char* paths[2] = {nonEndPath, generalPath};
    for (int i = 0; i < 2; ++i) {
        if (m_ready[i].load(std::memory_order_relaxed) || !paths[i]) continue;
        abr_tbl[i].set_data(paths[i]);
        // Stored only after loading, so a reader that sees the flag also sees the finished list.
        m_ready[i].store(true, std::memory_order_release);
    }
}

CAbbrevLists& CAbbrevLists::shared() {
    static CAbbrevLists lists;
    return lists;
}

}  // namespace fendrel
