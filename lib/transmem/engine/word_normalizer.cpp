/*
 * Reduces an English word to a base form by one hash lookup among irregular forms and, when that
 * finds nothing, by the first suffix rule that fits, followed by a trim of a doubled last letter.
 * The hash table is built on first use from the ordered map and keeps views into it, so both live
 * as function statics and never change afterwards. The stop-word list is the one piece of state
 * that can change; a shared mutex lets lookups run together and makes a replacement wait for them.
 */
#include "transmem/engine/word_normalizer.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "transmem/regexp/char_class.h"

namespace quintaris::engine::tm {

namespace {

struct IrregularForm {
    const char* word;
    const char* base;
};

const IrregularForm g_irregWordPairs[] = {
#include "transmem/engine/irregular_forms.inc"
};

std::shared_mutex g_stopWordsLock;
std::vector<std::string>& stopWords() {
    static std::vector<std::string> words;
    return words;
}

}  // namespace

const std::map<std::string, std::string>& g_normMap() {
    static const std::map<std::string, std::string> map = [] {
        std::map<std::string, std::string> m;
        for (const IrregularForm& f : g_irregWordPairs) m[f.word] = f.base;
        return m;
    }();
    return map;
}

void utyUniqTailChar(std::string& word) {
    const std::size_t n = word.size();
    // The length test keeps "add" whole and the index n - 2 in range. One letter goes at most:
    // "stopp" becomes "stop".
    if (n > 3 && word[n - 1] == word[n - 2] && tallvane::Ctype::isAlpha(word[n - 1]))
        word.pop_back();
}

namespace {
// The same table for lookups by hash, over views of the map's strings: a lookup makes no
// string (every English word of every record is normalised when an index is rebuilt). Its
// places are 32-bit (16 bits of the hash, then the form's number), so that the whole table
// stays in a processor's nearer caches: most words are no irregular form, and are told so by
// one place read.
class IrregularTable {
public:
    IrregularTable() {
        const auto& map = g_normMap();
        // A form's number, counted from 1, must fit the low 16 bits of a slot.
        if (map.size() >= 0xFFFF) throw std::logic_error("irregular-form table too large");
        // A power of two lets a mask stand in for the modulo. At most half the slots fill, so a
        // probe always meets a free one and ends.
        std::size_t size = 16;
        while (size < map.size() * 2) size *= 2;
        slots_.assign(size, 0);
        forms_.reserve(map.size());
        for (const auto& [word, base] : map) {
            forms_.push_back({word, base});
            const uint64_t h = hash(word);
            std::size_t i = h & (size - 1);
            while (slots_[i] != 0) i = (i + 1) & (size - 1);
            // The number is taken after the push, so it is at least 1 and a used slot is never 0,
            // even when the hash print is.
            slots_[i] = print(h) << 16 | static_cast<uint32_t>(forms_.size());
        }
    }
    const std::string_view* find(std::string_view word) const {
        const uint64_t h = hash(word);
        const uint32_t p = print(h);
        for (std::size_t i = h & (slots_.size() - 1); slots_[i] != 0; i = (i + 1) & (slots_.size() - 1)) {
            // Equal prints can still belong to different words, so the full comparison below
            // decides.
            if (slots_[i] >> 16 != p) continue;
            const Form& f = forms_[(slots_[i] & 0xFFFF) - 1];
            if (f.word == word) return &f.base;
        }
        return nullptr;
    }

private:
    static uint64_t hash(std::string_view w) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : w) h = (h ^ c) * 1099511628211ull;
        // The shift binds tighter than the xor: high bits are folded into the low ones that pick
        // the slot, while the top 16, used as the print, stay as they were.
        return h ^ h >> 29;
    }
    static uint32_t print(uint64_t h) { return static_cast<uint32_t>(h >> 48); }
    struct Form {
        std::string_view word;
        std::string_view base;
    };
    std::vector<uint32_t> slots_;  // 0: free
    std::vector<Form> forms_;
};

const IrregularTable& lookupTable() {
    static const IrregularTable table;
    return table;
}

bool endsWith(std::string_view w, std::string_view tail) {
    return w.size() >= tail.size() && w.substr(w.size() - tail.size()) == tail;
}
}  // namespace

void normalizeInto(std::string_view w, std::string& out) {
    // A table hit returns before the suffix rules and the final trim, so a listed base is kept
    // exactly as written.
    if (const std::string_view* base = lookupTable().find(w)) {
        out.assign(base->data(), base->size());
        return;
    }
    const std::size_t L = w.size();
    // The word less its last n bytes, then `tail`.
    const auto cut = [&](std::size_t n, std::string_view tail = {}) {
        out.assign(w.data(), L - n);
        out.append(tail.data(), tail.size());
    };
    // The first matching rule wins, so this must precede the "es" rule. "agencies" has 'n' before
    // the ending, falls through to that rule and gives "agency".
    if (L > 5 && (w[L - 5] == 'i' || w[L - 5] == 'e') && endsWith(w, "cies")) {
        cut(4, "x");
    } else if (L > 4 && endsWith(w, "est")) {
        // "happiest" gives "happy"; "biggest" gives "bigg", which the final trim makes "big".
        if (w[L - 4] == 'i')
            cut(4, "y");
        else
            cut(3);
    } else if (L > 4 && endsWith(w, "ing")) {
        cut(3);
    } else if (L >= 4 && endsWith(w, "um")) {
        cut(2, "a");
    } else if (L >= 4 && endsWith(w, "us")) {
        cut(2, "i");
    } else if (L >= 4 && endsWith(w, "e")) {
        // The result need not be a word, only agree between forms: "make" and "making" both give
        // "mak".
        cut(1);
    } else if (L >= 4 && (endsWith(w, "ed") || endsWith(w, "er") || endsWith(w, "es"))) {
        if (w[L - 3] == 'i')
            cut(3, "y");
        else
            cut(2);
    } else if (L >= 4 && endsWith(w, "s")) {
        cut(1);
    } else {
        out.assign(w.data(), L);
    }
    // Words no rule touched are trimmed too, so that "fall" and "falling" both end as "fal".
    utyUniqTailChar(out);
}

// The reference is to the object's own buffer, which the next call overwrites.
const std::string& WordNormalizer::normalize(const std::string& w) {
    normalizeInto(w, result_);
    return result_;
}

std::string WordNormalizer::getLower(const std::string& word) {
    std::string out = word;
    toLower(out);
    return out;
}

void WordNormalizer::toLower(std::string& word) {
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void set_stop_words(const std::vector<std::string>& words) {
    // Copying and sorting happen before the lock is taken, so readers wait only for the move. The
    // binary searches rely on this order.
    std::vector<std::string> sorted = words;
    std::sort(sorted.begin(), sorted.end());
    std::unique_lock lock(g_stopWordsLock);
    stopWords() = std::move(sorted);
}

// Either form may match, byte for byte, so letter case counts. The shared lock is held through
// both searches because they read the list in place.
bool is_stop_word(const std::string& word, const std::string& normalized) {
    std::shared_lock lock(g_stopWordsLock);
    const auto& list = stopWords();
    if (list.empty()) return false;
    return std::binary_search(list.begin(), list.end(), word) ||
           std::binary_search(list.begin(), list.end(), normalized);
}

bool has_stop_words() {
    std::shared_lock lock(g_stopWordsLock);
    return !stopWords().empty();
}

bool is_be_verb(const std::string& word) {
    static const std::set<std::string> forms = {"be",  "am",  "is",    "are",
                                                "was", "were", "being", "been"};
    return forms.count(word) != 0;
}

}  // namespace quintaris::engine::tm
