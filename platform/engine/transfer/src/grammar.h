#pragma once
// The sentence grammar: analyses the tokens of one English sentence into clauses and phrases
// and writes the Japanese terms in Japanese order.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tokenize.h"
#include "wb/engine/transfer.h"

namespace wb::engine {

// Inflection of a word as written, relative to its lemma.
enum Infl : uint8_t {
    kInflNone = 0,
    kInflS = 1,         // -s: plural noun or third person verb
    kInflEd = 2,        // -ed or an irregular past / participle
    kInflIng = 4,       // -ing
    kInflIrregular = 8,  // the form came from an irregular-forms list
    kInflEr = 16,        // -er: comparative adjective
    kInflEst = 32        // -est: superlative adjective
};

// One dictionary reading of a word.
struct Reading {
    std::string lemma;
    WordClass wordClass = WordClass::Unknown;
    std::vector<std::string> translations;
    int dictId = 0;
    uint8_t infl = kInflNone;
    std::map<std::string, std::string> objectParticles;  // as LexEntry's
    std::map<std::string, char> conjugations;            // as LexEntry's
};

// The readings of one word of a sentence: the list the Transfer keeps for its form, read
// where it is kept (a sentence's words are not copied out of it), or a list of its own (a
// headword of several words, a word whose classes were narrowed). A kept list lives as long
// as the translation of the sentence.
class WordReadings {
public:
    WordReadings() = default;
    explicit WordReadings(const std::vector<Reading>* kept) : kept_(kept) {}
    WordReadings(std::vector<Reading> own) : own_(std::move(own)) {}
    const std::vector<Reading>& list() const { return kept_ ? *kept_ : own_; }
    operator const std::vector<Reading>&() const { return list(); }
    auto begin() const { return list().begin(); }
    auto end() const { return list().end(); }
    bool empty() const { return list().empty(); }
    size_t size() const { return list().size(); }
    const Reading& front() const { return list().front(); }
    const Reading& back() const { return list().back(); }
    const Reading& operator[](size_t k) const { return list()[k]; }
    const Reading* data() const { return list().data(); }
    void clear() {
        kept_ = nullptr;
        own_.clear();
    }

private:
    const std::vector<Reading>* kept_ = nullptr;
    std::vector<Reading> own_;
};

using Lexicons = std::vector<std::shared_ptr<const Lexicon>>;

// Every reading the lexicons give for a lower-cased form, the first lexicon winning per
// lemma and word class, exact forms before inflected ones.
std::vector<Reading> lookupReadings(const Lexicons& lexicons, const std::string& norm);
// lookupReadings over the lexicons of a Transfer, as the Transfer answers it.
using ReadingLookup = std::function<std::vector<Reading>(const std::string&)>;

// Words the grammar handles itself whatever the lexicons hold (be, do, have, modals, not).
bool isGrammarWord(const std::string& norm);

// Runs the grammar over tokens and their readings and fills result (words, nodes, terms).
// lookup answers the dictionary keys of verb-object preferences ("start+program").
void runGrammar(const std::vector<Token>& tokens, std::vector<WordReadings> readings,
                const TransferOptions& options, const std::map<int, int>& overrides,
                TransferResult& result, const ReadingLookup& lookup);

}  // namespace wb::engine
