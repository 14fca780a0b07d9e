#include "transmem/engine/word_normalizer.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <shared_mutex>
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

bool endsWith(const std::string& w, const char* tail) {
    const std::size_t n = std::char_traits<char>::length(tail);
    return w.size() >= n && w.compare(w.size() - n, n, tail) == 0;
}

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
    if (n > 3 && word[n - 1] == word[n - 2] && tallvane::Ctype::isAlpha(word[n - 1]))
        word.pop_back();
}

namespace {
// The same table for lookups by hash.
const std::unordered_map<std::string, std::string>& lookupMap() {
    static const std::unordered_map<std::string, std::string> map(g_normMap().begin(),
                                                                  g_normMap().end());
    return map;
}
}  // namespace

const std::string& WordNormalizer::normalize(const std::string& w) {
    const auto& map = lookupMap();
    const auto found = map.find(w);
    if (found != map.end()) {
        result_ = found->second;
        return result_;
    }
    const std::size_t L = w.size();
    const auto cut = [&](std::size_t n) { return w.substr(0, L - n); };
    if (L > 5 && (w[L - 5] == 'i' || w[L - 5] == 'e') && endsWith(w, "cies")) {
        result_ = cut(4) + "x";
    } else if (L > 4 && endsWith(w, "est")) {
        result_ = w[L - 4] == 'i' ? cut(4) + "y" : cut(3);
    } else if (L > 4 && endsWith(w, "ing")) {
        result_ = cut(3);
    } else if (L >= 4 && endsWith(w, "um")) {
        result_ = cut(2) + "a";
    } else if (L >= 4 && endsWith(w, "us")) {
        result_ = cut(2) + "i";
    } else if (L >= 4 && endsWith(w, "e")) {
        result_ = cut(1);
    } else if (L >= 4 && (endsWith(w, "ed") || endsWith(w, "er") || endsWith(w, "es"))) {
        result_ = w[L - 3] == 'i' ? cut(3) + "y" : cut(2);
    } else if (L >= 4 && endsWith(w, "s")) {
        result_ = cut(1);
    } else {
        result_ = w;
    }
    utyUniqTailChar(result_);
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
    std::vector<std::string> sorted = words;
    std::sort(sorted.begin(), sorted.end());
    std::unique_lock lock(g_stopWordsLock);
    stopWords() = std::move(sorted);
}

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
