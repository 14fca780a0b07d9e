#pragma once
// The Japanese-to-English transfer: morphemes grouped into words (dictionary units, numbers
// with their counters), words into chunks (bunsetsu: content words with their particles and
// auxiliaries), chunks into clauses with their roles, and clauses generated as English. Every
// decision is kept: the words with their dictionaries, candidates and parts of speech, and the
// English terms each word produced.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis.h"

namespace wb::engine::je {

// What a dictionary says of a headword.
struct LexEntry {
    std::string pos;  // N, V, A, D, ... (Lexshift's part-of-speech codes)
    std::string type; // the conjugation type (UL, K5, A1, ...), empty when the entry has none
    std::string frame; // the case frame ("1/が 2/を"), empty when the entry has none
    std::vector<std::string> translations;
    int dictId = 1;
};
// The entries of a headword in every dictionary of the list, in list order.
using LexiconLookup = std::function<std::vector<LexEntry>(const std::string& headword)>;

// The English forms of irregular verbs: base -> past, past participle.
using IrregularForms = std::map<std::string, std::pair<std::string, std::string>>;

// The classes a user can choose for a word, numbered as the editor numbers them.
enum WordClass {
    kClassNoun, kClassVerb, kClassAdjective, kClassAdjNoun, kClassAdverb, kClassCaseParticle,
    kClassAdnominalParticle, kClassCount
};
// The class of a dictionary entry by its part-of-speech code and conjugation type; -1 none.
int entryClass(const LexEntry& e);

enum class NumberStyle { Auto, Legal, Digit, Spellout };

struct JeOptions {
    bool noArticles = false;  // A1
    bool romanise = true;     // X1
    bool contractions = false;
    int subjectMode = 1;      // 0 omit as is; 1 from the list; 2 passive; 3..6 omitted (verb forms)
    int shiteiru = 1;         // 1 present, 2 present continuous, 3 perfect
    std::string subject;      // filled into an omitted subject ("" none)
    std::string object;       // filled into an omitted object ("" none)
    NumberStyle numbers = NumberStyle::Auto;
};

struct JeWord {
    uint32_t start = 0, end = 0;  // UTF-8 offsets in the original text
    std::string lemma;            // dictionary form (UTF-8)
    std::string cls;              // MEISHI, DOUSHI, ... (the word-class keys)
    // The classes the word can have (WordClass), its current one first; empty when it has
    // none of them (auxiliaries, symbols, conjunctions, ...).
    std::vector<int> classes;
    std::vector<std::string> candidates;
    std::vector<int> candidateDict;
    int chosen = 0;
    int dictId = -1;              // of the chosen candidate; -1 none
};

struct JeTerm {
    std::string text;  // UTF-8
    int word = -1;     // the word it translates, -1 for words the grammar added
};

struct JeResult {
    std::vector<JeWord> words;
    std::vector<JeTerm> terms;
    std::string text() const;
};

class JeTranslator {
public:
    JeTranslator(const Analyzer& analyzer, LexiconLookup lookup, const IrregularForms& irregular)
        : analyzer_(analyzer), lookup_(std::move(lookup)), irregular_(irregular) {}

    // overrides: word number -> candidate chosen by the user; classes: word number -> the
    // class chosen (WordClass), whose entries alone then give the word's candidates; units:
    // UTF-8 ranges translated as one word each (kept as written when keep is set for them).
    struct Unit {
        uint32_t start, end;
        bool keep;
    };
    JeResult translate(const std::string& utf8, const JeOptions& options,
                       const std::map<int, int>& overrides = {},
                       const std::vector<Unit>& units = {},
                       const std::map<int, int>& classes = {}) const;

    // The first word at or after a UTF-8 offset that no dictionary knows (offset, length).
    std::pair<uint32_t, uint32_t> findUnknown(const std::string& utf8, uint32_t from) const;

private:
    const Analyzer& analyzer_;
    LexiconLookup lookup_;
    const IrregularForms& irregular_;
};

// Hepburn romanisation of katakana or hiragana.
std::string romanise(const std::string& kana);

}  // namespace wb::engine::je
