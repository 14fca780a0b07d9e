#pragma once
// The matching rate of a stored sentence against a query, computed on the cooked word lists
// (not on the feature vectors that picked the candidate). One object per search, made from the
// cooked query, asked once per candidate.

#include <memory>
#include <string>
#include <vector>

#include "transmem/engine/cooked_sentence.h"

namespace quintaris::engine::tm {

enum MatchingState : int {
    kNotWord = 0,        // the category has a bit of 0x580
    kCategory200 = 1,    // the category has bit 0x200
    kUnmatched = 2,
    kMatched = 3,        // the normalised form is among the common words
    kMatchedSurface = 4, // and the lower-cased surface form is among the query's words
};

struct MatchingStatus {
    std::string word;
    MatchingState state = kUnmatched;
};

class ISentenceDiff {
public:
    virtual ~ISentenceDiff();
    // The rate 0 to 100 of `candidate` (a cooked sentence of the query's language).
    virtual int diffMatch(const ICookedSentence& candidate, const ISentenceDiff* other, int method,
                          std::vector<std::string>* matchedWords,
                          std::vector<MatchingStatus>* status, bool querySize) const = 0;
    virtual void printMatrix() const {}
};

template <class Morph, class Cooked>
class SentenceDiffX : public ISentenceDiff {
public:
    SentenceDiffX(const Cooked& query, int mode);

    int diffMatch(const ICookedSentence& candidate, const ISentenceDiff* other, int method,
                  std::vector<std::string>* matchedWords, std::vector<MatchingStatus>* status,
                  bool querySize) const override;

    // Words common to both sorted lists (duplicates match once each).
    int countMatches(const std::vector<std::string>& candidateWords) const;
    void collectMatches(const std::vector<std::string>& candidateWords,
                        std::vector<std::string>& matchedWords,
                        std::vector<std::string>& commonWords) const;
    // Japanese: whether the query text occurs in `text` at an even offset.
    bool findSubstr(const std::string& text) const;

private:
    std::string querySentence_;
    std::vector<Morph> morphs_;
    std::vector<std::string> lowerWords_;
    std::vector<Morph> normalizedMorphs_;
    std::vector<std::string> sortedWords_;
    int mode_;
};

using SentenceDiffE = SentenceDiffX<PlainMorphDataE, CookedSentenceE>;
using SentenceDiffJ = SentenceDiffX<PlainMorphDataJ, CookedSentenceJ>;

// The sentence difference of the query's language; null when the query is of neither kind.
std::unique_ptr<ISentenceDiff> createSentenceDiff(const ICookedSentence& query, int mode);

}  // namespace quintaris::engine::tm
