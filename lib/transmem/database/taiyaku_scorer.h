#pragma once
// NTaiyakuScorer: the search mode's comparators and similarity calculators of one database, and
// the grouping of loose-search candidates into scored groups. One thread at a time.
//
// Points: English 0-100; Japanese the calculator's combined value (percentage x 100 plus a
// length below 100). Thresholds are always compared with the percentage, so a Japanese
// candidate passes the cut-off only when its percentage does.

#include <functional>
#include <string>
#include <vector>

#include "transmem/database/similarity_calculator.h"
#include "transmem/database/taiyaku_types.h"

class NTaiyakuScorer {
public:
    using Compare = int (*)(const char*, const char*);

    NTaiyakuScorer() { SetSearchMode(ntaiyaku::Mode{}); }
    void SetSearchMode(const ntaiyaku::Mode& mode);
    const ntaiyaku::Mode& GetSearchMode() const { return mode_; }
    // The comparator of the language (1 English, anything else Japanese).
    Compare GetComparator(int lang) const { return lang == ntaiyaku::kEnglish ? english_ : japanese_; }

    // Words of an English text (empty for any other language). -1000 without memory.
    int GetWords(const std::string& text, int lang, std::vector<std::string>* words);
    // The point of a stored original against the query (whose words are given), with 100
    // lowered to 99 for texts that are not byte-equal. -1001 for a language other than 1 or 2.
    int GetSimilarityPoint(const ntaiyaku::SentenceAndWords& query, const std::string& original);
    // The percentage of a point of the given language.
    static int Percentage(int point, int lang) { return lang == ntaiyaku::kEnglish ? point : point / 100; }

    // Groups a chain of candidates (in the order they came) by byte-equal original, newest
    // first, scores each group and adds those whose percentage reaches `threshold` (or whose
    // head is a pattern) to `list`; their records move out of the chain. `stop` is asked
    // before every group; a stop keeps the groups made so far. Returns 0, 1 when stopped, or a
    // negative code.
    int GroupAndScore(std::vector<ntaiyaku::OneTaiyaku>& chain,
                      const ntaiyaku::SentenceAndWords& query, int threshold,
                      const std::function<bool()>& stop, ntaiyaku::TaiyakuList* list);

private:
    ntaiyaku::Mode mode_;
    Compare english_ = nullptr;
    Compare japanese_ = nullptr;
    NEnglishWordSplitter splitter_;
    NEnglishSimilarityCalculator englishCalculator_;
    NJapaneseSimilarityCalculator japaneseCalculator_;
};
