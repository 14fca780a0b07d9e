/*
 * Rates how well a candidate's words agree with the query's, as a percentage. The constructor
 * copies the query's word lists once, and diffMatch then walks the query's and the candidate's
 * sorted lists together for each candidate. Without a word list to fill it only counts common
 * words; with one it gathers them and can also mark each word of the candidate. The template
 * serves both languages, and compile-time branches hold what is special to Japanese.
 */
#include "transmem/engine/sentence_diff.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include "transmem/engine/word_normalizer.h"

namespace quintaris::engine::tm {

ISentenceDiff::~ISentenceDiff() = default;

namespace {
// The two languages keep their category bits in different fields; these overloads let the template
// test both with the same masks.
int categoryOf(const PlainMorphDataE& m) { return m.category; }
int categoryOf(const PlainMorphDataJ& m) { return m.flag; }

template <class Cooked>
constexpr bool kJapanese = std::is_same_v<Cooked, CookedSentenceJ>;

// The common words of two sorted lists, walking both from the start.
template <class F>
void walkCommon(const std::vector<std::string>& a, const std::vector<std::string>& b, F onCommon) {
    // Both lists must be in ascending order, or common words are missed. Each copy pairs once:
    // {cat, cat, dog} against {cat, dog, dog} reports cat and dog, so 2.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int c = a[i].compare(b[j]);
        if (c == 0) {
            onCommon(a[i]);
            ++i;
            ++j;
        } else if (c < 0) {
            ++i;
        } else {
            ++j;
        }
    }
}
}  // namespace

template <class Morph, class Cooked>
SentenceDiffX<Morph, Cooked>::SentenceDiffX(const Cooked& query, int mode)
    : morphs_(query.getMorphs()),
      normalizedMorphs_(query.getNormalizedMorphs()),
      sortedWords_(query.getSortedMorphs()),
      mode_(mode) {
    // The text is kept only for a query without morphs, the one case where findSubstr has
    // something to look for.
    if (morphs_.empty()) querySentence_ = query.getSentence();
    for (const Morph& m : morphs_) lowerWords_.push_back(WordNormalizer::getLower(m.word));
    // diffMatch looks words up here by binary search, which needs the order.
    std::sort(lowerWords_.begin(), lowerWords_.end());
}

template <class Morph, class Cooked>
int SentenceDiffX<Morph, Cooked>::countMatches(const std::vector<std::string>& words) const {
    int n = 0;
    walkCommon(sortedWords_, words, [&](const std::string&) { ++n; });
    return n;
}

template <class Morph, class Cooked>
void SentenceDiffX<Morph, Cooked>::collectMatches(const std::vector<std::string>& words,
                                                  std::vector<std::string>& matched,
                                                  std::vector<std::string>& common) const {
    walkCommon(sortedWords_, words, [&](const std::string& w) { common.push_back(w); });
    std::set<std::string> recorded;
    // The normalised and surface lists are paired by position. The normalised form decides the
    // match, while the caller is given the surface form.
    for (std::size_t i = 0; i < normalizedMorphs_.size() && i < morphs_.size(); ++i) {
        const Morph& n = normalizedMorphs_[i];
        if (categoryOf(n) & kCategoryNotWord) continue;
        if (std::find(common.begin(), common.end(), n.word) == common.end()) continue;
        if (recorded.count(morphs_[i].word)) continue;
        matched.push_back(morphs_[i].word);
        recorded.insert(n.word);
    }
}

template <class Morph, class Cooked>
bool SentenceDiffX<Morph, Cooked>::findSubstr(const std::string& text) const {
    if constexpr (!kJapanese<Cooked>) {
        (void)text;
        return false;
    } else {
        // A text shorter than the query fails the first loop test. With 4 query bytes and 8 text
        // bytes, offsets 0, 2 and 4 are tried.
        const std::size_t L = querySentence_.size();
        if (L == 0) return false;
        for (std::size_t i = 0; i + L <= text.size(); i += 2)
            if (text.compare(i, L, querySentence_) == 0) return true;
        return false;
    }
}

template <class Morph, class Cooked>
int SentenceDiffX<Morph, Cooked>::diffMatch(const ICookedSentence& candidate,
                                            const ISentenceDiff* other, int method,
                                            std::vector<std::string>* matched,
                                            std::vector<MatchingStatus>* status,
                                            bool querySize) const {
    const auto* cand = dynamic_cast<const Cooked*>(&candidate);
    // A candidate of the other language has no comparable words and rates 0.
    if (!cand) return 0;
    const std::vector<std::string>& words = cand->getSortedMorphs();
    const auto c = static_cast<long>(words.size());
    const auto q = static_cast<long>(sortedWords_.size());
    // Comes before the method test, so an empty candidate rates 0 even for method 1. It also keeps
    // the divisions by c below from dividing by zero.
    if (c == 0) return 0;
    if (method == 1) return 100;
    if (q == 0) {
        if constexpr (!kJapanese<Cooked>) {
            return 0;
        } else {
            // A Japanese query without words is looked up as plain text. The general rate treats
            // it as one word: found among c = 3 candidate words it gives 200 / 4 = 50.
            const bool found = findSubstr(cand->getSentence());
            if (method == 2) return found ? 100 : 0;
            return found ? static_cast<int>(200 / (c + 1)) : 0;
        }
    }
    if (!matched) {
        // With q = 4, c = 6 and n = 3, method 2 gives 75 (share of the query), method 3 gives 50
        // (share of the candidate) and the others 600 / 10 = 60.
        const long n = countMatches(words);
        if (method == 2) return static_cast<int>(n * 100 / q);
        if (method == 3) return static_cast<int>(n * 100 / c);
        return static_cast<int>(n * 200 / (q + c));
    }
    std::vector<std::string> common;
    collectMatches(words, *matched, common);
    const auto* second = dynamic_cast<const SentenceDiffX*>(other);
    if (querySize && second && static_cast<long>(matched->size()) == q) {
        matched->clear();
        common.clear();
        second->collectMatches(words, *matched, common);
    }
    if (status) {
        status->clear();
        const auto& cm = cand->getMorphs();
        const auto& cn = cand->getNormalizedMorphs();
        for (std::size_t i = 0; i < cm.size(); ++i) {
            MatchingStatus s;
            s.word = cm[i].word;
            const int category = categoryOf(cm[i]);
            // Tested first, so a word that also has bit 0x200 is still marked as not a word.
            if (category & 0x580) {
                s.state = kNotWord;
            } else if (category & 0x200) {
                s.state = kCategory200;
            } else {
                s.state = kUnmatched;
                // The normalised list may be shorter than the surface list; the surface form then
                // stands in.
                const std::string& nw = i < cn.size() ? cn[i].word : cm[i].word;
                if (std::find(common.begin(), common.end(), nw) != common.end()) {
                    s.state = kMatched;
                    if (std::binary_search(lowerWords_.begin(), lowerWords_.end(),
                                           WordNormalizer::getLower(cm[i].word)))
                        s.state = kMatchedSurface;
                }
            }
            status->push_back(std::move(s));
        }
    }
    // The method plays no part here: 3 common words rate 75 against 4 query words, or 50 against 6
    // candidate words. Both divisors are above zero, as the empty cases returned earlier.
    return static_cast<int>(static_cast<long>(common.size()) * 100 / (querySize ? q : c));
}

// The member bodies live in this source file, so other files can link only to the instantiations
// named here.
template class SentenceDiffX<PlainMorphDataE, CookedSentenceE>;
template class SentenceDiffX<PlainMorphDataJ, CookedSentenceJ>;

std::unique_ptr<ISentenceDiff> createSentenceDiff(const ICookedSentence& query, int mode) {
    if (const auto* e = dynamic_cast<const CookedSentenceE*>(&query))
        return std::make_unique<SentenceDiffE>(*e, mode);
    if (const auto* j = dynamic_cast<const CookedSentenceJ*>(&query))
        return std::make_unique<SentenceDiffJ>(*j, mode);
    return nullptr;
}

}  // namespace quintaris::engine::tm
