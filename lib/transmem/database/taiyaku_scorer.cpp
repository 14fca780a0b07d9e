/*
 * Scores stored originals against a query and gathers records with the same original into groups
 * for the result list. SetSearchMode configures the two language calculators and picks the
 * matching text comparison functions. GroupAndScore calls GetSimilarityPoint once per distinct
 * original, and that in turn splits English text with GetWords. Negative values are errors
 * throughout, so points are tested for them before use.
 */
#include "transmem/database/taiyaku_scorer.h"

#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

#include "transmem/manager/string_utility.h"

namespace {

int byteCompare(const char* a, const char* b) { return std::strcmp(a, b); }
int englishIgnorePunctuation(const char* a, const char* b) {
    return NEnglishSimilarityCalculator::IgnorePunctuationCompare(a, b, false);
}
int englishIgnorePunctuationAndCase(const char* a, const char* b) {
    return NEnglishSimilarityCalculator::IgnorePunctuationCompare(a, b, true);
}

}  // namespace

void NTaiyakuScorer::SetSearchMode(const ntaiyaku::Mode& mode) {
    mode_ = mode;
    englishCalculator_.SetCompareMode(mode.doIgnoreCase != 0, mode.doIgnoreSomeDifference != 0,
                                      mode.nDifference);
    japaneseCalculator_.SetCompareMode(mode.doIgnoreCase != 0, mode.doIgnoreSpace != 0);
    // Packs two flags into a number from 0 to 3: ignoring case adds 1 and ignoring space adds 2,
    // so both together give 3 and reach the default branch.
    switch ((mode.doIgnoreCase ? 1 : 0) + 2 * (mode.doIgnoreSpace ? 1 : 0)) {
    case 0:
        english_ = japanese_ = byteCompare;
        break;
    case 1:
        english_ = japanese_ = NStringUtility::SjisIgnoreCaseCompare;
        break;
    case 2:
        english_ = englishIgnorePunctuation;
        japanese_ = NJapaneseSimilarityCalculator::IgnorePunctuationCompare;
        break;
    default:
        english_ = englishIgnorePunctuationAndCase;
        japanese_ = NJapaneseSimilarityCalculator::IgnorePunctuationAndCaseCompare;
        break;
    }
}

// Text in any language but English succeeds with an empty word list, as only English is compared
// word by word.
int NTaiyakuScorer::GetWords(const std::string& text, int lang, std::vector<std::string>* words) {
    words->clear();
    if (lang != ntaiyaku::kEnglish) return 0;
    int count = 0;
    char** list = nullptr;
    int result = splitter_.Split(text.c_str(), &count, &list);
    if (result < 0) return result;
    try {
        words->assign(list, list + count);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    return 0;
}

int NTaiyakuScorer::GetSimilarityPoint(const ntaiyaku::SentenceAndWords& query,
                                       const std::string& original) {
    int point;
    if (query.lang == ntaiyaku::kEnglish) {
        std::vector<std::string> words;
        int result = GetWords(original, query.lang, &words);
        if (result < 0) return result;
        std::vector<const char*> a, b;
        for (const auto& w : query.words) a.push_back(w.c_str());
        for (const auto& w : words) b.push_back(w.c_str());
        point = englishCalculator_.Calculate(a.data(), static_cast<int>(a.size()), b.data(),
                                             static_cast<int>(b.size()));
        // The word comparison can give 100 for texts that differ in bytes, so full marks are kept
        // for identical text.
        if (point == 100 && query.text != original) point = 99;
    } else if (query.lang == ntaiyaku::kJapanese) {
        point = japaneseCalculator_.Calculate(query.text.c_str(), original.c_str());
        // The Japanese scale is finer, and its last two digits survive the lowering: 10000 becomes
        // 9900 and 10050 becomes 9950.
        if (point >= 10000 && query.text != original) point = 9900 + point % 100;
    } else {
        return -1001;
    }
    return point;
}

// Returns 0 when done, 1 when stopped, or a negative error; groups finished before a stop or error
// are still passed to the list. Records that enter a group are moved out of the chain, so the
// caller must not rely on its contents afterwards.
int NTaiyakuScorer::GroupAndScore(std::vector<ntaiyaku::OneTaiyaku>& chain,
                                  const ntaiyaku::SentenceAndWords& query, int threshold,
                                  const std::function<bool()>& stop,
                                  ntaiyaku::TaiyakuList* list) {
    // The chain runs in reverse candidate order; a group's head is the latest candidate, and
    // the group holds every candidate with its original, latest first. Candidates are found
    // by their text in one pass, so a search with many hits costs in proportion to them.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byText;
    try {
        byText.reserve(chain.size());
        for (std::size_t i = 0; i < chain.size(); ++i) byText[chain[i].original.text].push_back(i);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    std::vector<bool> used(chain.size(), false);
    // The groups go to the list in one sort when the grouping ends, however it ends.
    std::vector<ntaiyaku::Taiyaku*> made;
    // An earlier error outranks a failed Add; a result of 0 or 1 becomes -1000 when the list
    // cannot take the groups.
    const auto finish = [&](int result) {
        const bool added = list->Add(std::move(made));
        return result < 0 || added ? result : -1000;
    };
    // For originals A, B, A the head at 2 takes records 2 and 0, the head at 1 takes B, and index
    // 0 is skipped as used.
    for (std::size_t head = chain.size(); head-- > 0;) {
        if (used[head]) continue;
        if (stop && stop()) return finish(1);
        const auto members = byText.find(chain[head].original.text);
        // Marking comes before scoring, so an original below the threshold is not scored again for
        // its other records. It also keeps the loop from reading records that were moved away.
        for (std::size_t i : members->second) used[i] = true;
        // Read now because the head record may be moved into the group below. Pattern hits skip
        // the threshold test but keep their computed point.
        const int isPattern = chain[head].isPattern;
        const int point = GetSimilarityPoint(query, chain[head].original.text);
        if (point < 0) return finish(point);
        if (!isPattern && Percentage(point, query.lang) < threshold) continue;
        // The records move into the group: their key goes first, as it views one of them.
        const std::vector<std::size_t> indexes = std::move(members->second);
        byText.erase(members);
        ntaiyaku::OneTaiyakuList group;
        try {
            for (std::size_t k = indexes.size(); k-- > 0;)
                group.SortingAdd(std::move(chain[indexes[k]]));
            // Room is reserved before the group is made, so push_back cannot throw and lose the
            // only pointer to it.
            made.reserve(made.size() + 1);
        } catch (const std::bad_alloc&) {
            return finish(-1000);
        }
        auto& records = group.GetList();
        ntaiyaku::Taiyaku* one =
            ntaiyaku::Taiyaku::Make(records.data(), group.GetNData(), point, isPattern);
        if (one == nullptr) return finish(-1000);
        made.push_back(one);
    }
    return finish(0);
}
