#pragma once
// The English-to-Japanese transfer core: turns one English sentence into Japanese and
// records every decision (words, their dictionary, candidates, phrase structure) so the
// engine object can write its analysis data, phrase tables and word candidates.
//
// Text is UTF-8 on both sides here; the engine object converts to and from Shift-JIS and
// computes byte offsets term by term. Deterministic: the same input, options, lexicons and
// choices give the same result. A Transfer object is not thread-safe; the lexicons it holds
// are immutable and may be shared between Transfer objects on several threads.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb::engine {

// Dictionary IDs as the application numbers them: 1 system, 2 learning, 10..999 others.
inline constexpr int kDictSystem = 1;
inline constexpr int kDictLearning = 2;

// Word classes the engine reports (the engine object maps them to its part-of-speech IDs).
enum class WordClass : uint8_t {
    Unknown,
    Noun,
    ProperNoun,
    Pronoun,
    Verb,
    Auxiliary,
    Adjective,
    Adverb,
    Preposition,
    Conjunction,
    Determiner,
    Number,
    Punctuation,
    Symbol,
    Interjection,
    Particle
};

// One entry of a lexicon: a headword's translations for one word class, best first.
struct LexEntry {
    WordClass wordClass = WordClass::Unknown;
    std::vector<std::string> translations;
    // Verbs: the particle the object takes with a translation ("meet" 会う: に), where the
    // dictionary says; a translation not named here takes the transfer's own choice.
    std::map<std::string, std::string> objectParticles;
    // Verbs: the conjugation letter of a translation, where the dictionary gives one ("I"
    // ichidan, "R" godan in る, ..., as a user dictionary's source line writes it); the
    // translation's ending decides for the others.
    std::map<std::string, char> conjugations;
};

// A read-only dictionary consulted by headword (lower-cased lemma or exact form).
class Lexicon {
public:
    virtual ~Lexicon() = default;
    virtual int dictId() const = 0;
    // Entries for the headword; empty when unknown.
    virtual std::vector<LexEntry> lookup(std::string_view headword) const = 0;
    // Base forms of an irregular inflected form ("went" -> "go", "mice" -> "mouse"); empty
    // when the lexicon knows none. Regular endings are handled by the transfer itself.
    virtual std::vector<std::string> baseForms(std::string_view form) const {
        (void)form;
        return {};
    }
    // Whether some headword starts with prefix: the transfer asks it with a word and a space
    // before it looks for headwords of several words ("sign in", "title bar"). A lexicon that
    // cannot tell answers true.
    virtual bool hasPrefix(std::string_view prefix) const {
        (void)prefix;
        return true;
    }
    // A number that changes whenever the contents change (fixed for contents that never do),
    // in stamp; false when the lexicon cannot tell. While every lexicon of a Transfer keeps
    // its stamp, the Transfer keeps the readings it looked up.
    virtual bool contentStamp(uint64_t& stamp) const {
        (void)stamp;
        return false;
    }
};

// A lexicon held in memory, filled by its owner (fixtures, the learning dictionary).
class MemoryLexicon : public Lexicon {
public:
    explicit MemoryLexicon(int dictId) : dictId_(dictId) {}
    int dictId() const override { return dictId_; }
    std::vector<LexEntry> lookup(std::string_view headword) const override;
    std::vector<std::string> baseForms(std::string_view form) const override;
    bool hasPrefix(std::string_view prefix) const override;
    bool contentStamp(uint64_t& stamp) const override {
        stamp = version_;
        return true;
    }
    // Adds translations to the headword's entry of that class (appended, duplicates dropped).
    void add(std::string_view headword, WordClass wordClass,
             const std::vector<std::string>& translations);
    // Puts translation first in the headword's entry of that class (a learned choice).
    void prefer(std::string_view headword, WordClass wordClass, std::string_view translation);
    // Removes every entry of the headword; false when there was none.
    bool remove(std::string_view headword);
    void addForm(std::string_view form, std::string_view base);
    size_t size() const { return entries_.size(); }

private:
    int dictId_;
    std::map<std::string, std::vector<LexEntry>, std::less<>> entries_;
    std::map<std::string, std::vector<std::string>, std::less<>> forms_;
    uint64_t version_ = 0;  // counts the changes
};

// Word-class codes of the lexicon text format: N PN PRON V AUX ADJ ADV P CONJ DET NUM PUNCT
// SYM INTJ PART. Unknown codes give nullopt.
std::optional<WordClass> wordClassFromCode(std::string_view code);
std::string_view wordClassCode(WordClass wordClass);

// Reads a lexicon in the text format: one entry a line, fields separated by tabs:
//   headword <TAB> class code <TAB> translation|translation|...   (best first)
//   form     <TAB> =          <TAB> base form                      (an irregular form)
// Empty lines and lines starting with '#' are ignored. Headwords are matched lower-cased.
// A malformed line fails the whole text with a message naming its line number.
std::shared_ptr<MemoryLexicon> lexiconFromTsv(std::string_view text, int dictId,
                                              std::string* error);
std::shared_ptr<MemoryLexicon> lexiconFromTsvFile(const std::string& path, int dictId,
                                                  std::string* error);

// Opens the compiled system dictionary (ej.dic) by memory mapping it. The file is checked
// before use and every offset read from it is bounds-checked. nullptr with a message when it
// cannot be opened or is malformed.
std::shared_ptr<const Lexicon> loadSystemLexicon(const std::string& path, std::string* error);

// Options that change the output (mode letters and per-word choices of the engine settings).
//
// Mode letters (modes[letter] == true switches it on):
//   'D'  polite style (desu/masu) for the main clause; the engine also sets `polite` from it
//   'I'  plain written style: the copula is である instead of だ (no effect in polite style)
//   'C'  words written in capitals ("GNU", "HTML") are translated like other words; without
//        it they are kept as written
//   'E'  capitalised words inside the sentence are proper names and kept as written, even
//        when the dictionaries know them as common words
//   'K'  adjacent katakana words are separated with a middle dot (ジョン・スミス)
//   'X'  compound nouns are joined directly (コンピュータプログラム) instead of with の
//   'Y'  "'s" after a noun is always the possessive; without it, "'s" before something that
//        cannot start a noun phrase reads as "is" or "has"
//   'O'  clauses joined by "and", "but", "or" or "so" become separate Japanese sentences
//   'W', 'P'  learning; used by the engine object (which lexicons it passes), not here
//
// Per-word choices (choices[key] = Japanese; an empty value keeps the default):
//   "can" "could" "will" "would" "shall" "should" "may" "might" "must": the expression
//        put after the verb's dictionary form in place of the default (ことができる, べきだ,
//        かもしれない, だろう; none for will/shall; なければならない for must). It is
//        inflected for negation, tense and style as a verb or adjective.
//   "and/N" "or/N"    between nouns (default と, か)
//   "and/C" "or/C"    between clauses (default 、 and 、または)
//   "and/AV" "or/AV"  between verbs or adjectives ("or" default または; "and" joins by form)
//   "for/V" "for/N" "for/C" (also at, by, in, on, and any preposition): the particle after a
//        noun governed by the verb (V), by another noun (N), or at the start of the sentence
//        (C), in place of the built-in one
//   "the"   put before a noun with "the" (default: nothing)
//   "we" "you" "they" "one": the pronoun's translation
//   "number"    a sample of how numbers are written: full-width digits (１２３) or kanji
//               (一二三) give that form; anything else keeps ASCII digits
//   "alphabet"  a full-width sample (ＡＢＣ) writes the Latin words kept in the output full
//               width
//   "period" "comma"  the sentence end and comma marks (default 。 and 、)
//   "but"  the mark after the が that joins clauses with "but" (default 、)
// Keys are lower case. Other keys the settings may send ("longvowel", "connchar", "mark",
// "acronym") are accepted and do not change the transfer.
struct TransferOptions {
    bool polite = false;                         // "D": desu/masu forms
    std::map<std::string, std::string> choices;  // per-word choices, as listed above
    std::map<char, bool> modes;                  // other mode letters, as listed above
};

// A unit of the original that must be translated as one piece (an original phrase mark),
// in UTF-8 byte offsets of the input.
struct ProtectedUnit {
    uint32_t start = 0;
    uint32_t end = 0;
};

struct Word {
    uint32_t srcStart = 0;  // UTF-8 byte range of the word in the input
    uint32_t srcEnd = 0;
    std::string surface;
    std::string lemma;
    WordClass wordClass = WordClass::Unknown;
    int dictId = 0;                       // dictionary whose entry translated it; 0 none
    std::vector<std::string> candidates;  // translations offered for this word, best first
    int chosen = -1;                      // index into candidates, -1 kept as is
    int node = -1;                        // index of the phrase node that holds it
};

// Phrase kinds of the parse nodes (Node::code).
enum class NodeCode : int {
    Sentence = 1,
    Clause = 2,  // a clause, relative clauses included
    NounPhrase = 3,
    // A verb phrase without a subject of its own: a second one sharing the subject ("sings
    // and dances"), an infinitive ("to buy milk") or a gerund ("reading books").
    VerbPhrase = 4,
    PrepPhrase = 6,
};

// A node of the parse: a phrase (noun, verb, adjective, prepositional, clause, sentence).
struct Node {
    int code = 0;     // phrase kind: a NodeCode value
    int parent = -1;  // -1 at the top
    int firstWord = 0;
    int lastWord = 0;
};

// The output is the concatenation of its terms. A term made from one word names it;
// particles, inflection endings and punctuation the grammar adds name no word (-1).
struct Term {
    std::string text;
    int word = -1;
};

struct TransferResult {
    std::vector<Word> words;
    std::vector<Node> nodes;
    std::vector<Term> terms;
    std::string output() const {
        std::string s;
        for (const auto& t : terms) s += t.text;
        return s;
    }
};

class Transfer {
public:
    // Lexicons are consulted in the order given (user dictionaries, learning, system).
    explicit Transfer(std::vector<std::shared_ptr<const Lexicon>> lexicons);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void setLexicons(std::vector<std::shared_ptr<const Lexicon>> lexicons);

    // Translates one sentence. overrides maps a word index to a candidate index chosen by
    // the user; units are kept whole (looked up as one headword, else kept as written). When
    // pattern is given and not empty (a translation-memory pattern with open slots) the
    // engine completes it instead of translating from scratch: each run of Latin letters in
    // the pattern is a slot naming an English word of the sentence and is replaced by that
    // word's translation; the rest of the pattern is kept as it stands.
    // wordClasses forces the word class of a word (by word index) when a lexicon knows the
    // word in that class, as a user's choice of part of speech; otherwise it is ignored.
    TransferResult translate(std::string_view english, const TransferOptions& options,
                             const std::map<int, int>& overrides = {},
                             const std::vector<ProtectedUnit>& units = {},
                             const std::string* pattern = nullptr,
                             const std::map<int, WordClass>* wordClasses = nullptr);

    // The first word at or after byte offset from that no lexicon knows in any form (and that
    // is no grammar word such as "is" or "n't"): its UTF-8 byte offset and length. Numbers,
    // punctuation, symbols and single letters are never unknown words. nullopt when there is
    // none.
    std::optional<std::pair<uint32_t, uint32_t>> findUnknownWord(std::string_view text,
                                                                 uint32_t from) const;

    // Up to max different translations, best first (the first equals translate()).
    std::vector<TransferResult> alternatives(std::string_view english,
                                             const TransferOptions& options, int max);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wb::engine
