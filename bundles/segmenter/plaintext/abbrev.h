#pragma once
// Abbreviation lists of the English scanner: "non_end_abbrev.tbl" (abbreviations never followed
// by a sentence end, such as titles before names) and "gen_abbrev.tbl" (the general list).
// One entry per line, taken whole and matched exactly (case and inner spaces included).

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "external_table.h"

namespace fendrel {

struct CAbbrev {
    std::string text;

    // Replaces the text with a copy (null gives an empty entry).
    void set(const char* t) { text = t ? t : ""; }
};

class CAbbrevTbl : public CExternalTable<CAbbrev> {
public:
    // Cuts the line at its first CR or LF; an empty result is refused (-1).
    int make_elm(CAbbrev& entry, const char* line) override;
    int copy_elm(CAbbrev& destination, CAbbrev& source) override;
    // Byte-wise order, as strcmp.
    void sort() override;
    // 1 when an entry equals the key, else 0 (binary search).
    int find(const CAbbrev& key) const override { return find(std::string_view(key.text)); }
    // Inline: most keys are turned down by their first byte and length alone.
    int find(std::string_view key) const {
        if (m_noted == m_count && !key.empty() &&
            !((m_lengths[static_cast<unsigned char>(key[0])] >> lengthBit(key.size())) & 1)) {
            return 0;
        }
        return search(key);
    }

private:
    static int lengthBit(std::size_t length) {
        return length >= 16 ? 15 : static_cast<int>(length) - 1;
    }
    int search(std::string_view key) const;

    // Most keys are ordinary words: the first byte and the length of every entry, noted when
    // the table is sorted, turn most of them down without a search. Bit n - 1 of a first
    // byte's word stands for entries of n bytes, bit 15 for 16 bytes or more.
    std::array<uint16_t, 256> m_lengths{};
    long m_noted = -1;  // the count of entries m_lengths was made from
};

// The two lists. The process keeps one set, loaded by the first English segment manager that
// is given paths and never reloaded; tests may build sets of their own.
// Thread safety: every member may be called from any thread.
class CAbbrevLists {
public:
    static constexpr int kNonEnd = 0;
    static constexpr int kGeneral = 1;

    // Loads each list not yet marked loaded whose path is non-null, and marks it loaded
    // whether or not the file could be read.
    void prepare_data(const char* nonEndPath, const char* generalPath);
    bool find_non_end_abbrv(std::string_view text) const { return find(kNonEnd, text); }
    bool find_gen_abbrv(std::string_view text) const { return find(kGeneral, text); }

    static CAbbrevLists& shared();

private:
    bool find(int list, std::string_view text) const {
        // A list is never changed once loaded, so lookups need no lock; before that it is empty.
        if (!m_ready[list].load(std::memory_order_acquire)) return false;
        return abr_tbl[list].find(text) != 0;
    }

    mutable std::mutex m_mutex;  // taken by loading
    CAbbrevTbl abr_tbl[2];       // written once, before m_ready is set; only read after that
    // Whether a list is loaded (or was tried: a missing file leaves it empty); set under m_mutex.
    std::atomic<bool> m_ready[2] = {false, false};
};

// Owner of the lists for a segment manager: the process-wide set unless given another.
class CAbbrevMgr {
public:
    explicit CAbbrevMgr(CAbbrevLists* lists = nullptr)
        : m_lists(lists ? lists : &CAbbrevLists::shared()) {}
    virtual ~CAbbrevMgr() = default;

    virtual void prepare_data(const char* nonEndPath, const char* generalPath) {
        m_lists->prepare_data(nonEndPath, generalPath);
    }
    bool find_non_end_abbrv(std::string_view text) const {
        return m_lists->find_non_end_abbrv(text);
    }
    bool find_gen_abbrv(std::string_view text) const { return m_lists->find_gen_abbrv(text); }

    // Whether a word ending in a period (text, len) is an abbreviation: the text from one of its
    // inner periods, or the whole word, is listed.
    bool isAbbreviation(const char* text, int len) const {
        for (int i = len - 2; i >= 0; --i) {
            if (text[i] == '.' && isListed(text + i + 1, len - i - 1)) return true;
        }
        return isListed(text, len);
    }
    // Whether the text (len bytes) is listed: isAbbreviation for a word with no inner period.
    bool isListed(const char* text, int len) const {
        std::string_view key(text, static_cast<std::size_t>(len));
        return find_non_end_abbrv(key) || find_gen_abbrv(key);
    }

private:
    CAbbrevLists* m_lists;
};

}  // namespace fendrel
