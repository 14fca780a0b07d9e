// The engine object: settings, lexicons and the current sentence over the transfer core.

#include "wb/engine/tran_engine_ej.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "analysis_writer.h"
#include "dictionary_messages.h"
#include "learning_dictionary.h"
#include "sjis_text.h"
#include "user_dictionary.h"
#include "wb/engine/common/dictionary_list.h"
#include "wb/engine/common/messages.h"
#include "wb/engine/common/result_cache.h"
#include "wb/sjis_convert.h"

namespace wb::engine {

namespace {

constexpr const char* kVersionText = "Workbench EJ transfer engine 1.0";

// A sentence as the engine keeps it: what it was asked, and what the transfer core made.
struct Sentence {
    // Holds the text in both encodings with offset tables between them: sjisAt is indexed by UTF-8
    // offset and utf8At by Shift-JIS offset.
    SjisText orig;
    // Byte ranges in the Shift-JIS original. Their end is inclusive, which is why the code below
    // adds 1 to it.
    std::vector<TRPhraseEntry> origMarks;
    // The marks as UTF-8 ranges with an exclusive end; run() rebuilds them from origMarks on each
    // call.
    std::vector<ProtectedUnit> units;
    std::optional<std::string> pattern;
    // Word index to candidate index, as the user chose. An entry here or in classes keeps the
    // sentence out of the cache.
    std::map<int, int> overrides;
    std::map<int, WordClass> classes;  // parts of speech the user chose, by word
    TransferOptions options;
    // What the transfer core made, shared with the cache of recent sentences rather than
    // copied into it: read only (a sentence given other terms takes a result of its own).
    std::shared_ptr<const TransferResult> result = std::make_shared<const TransferResult>();
    // The Shift-JIS form of result. Its termStart is indexed by the terms of result, so whoever
    // replaces one must replace the other.
    SjisOutput out;

    // Shift-JIS byte range of word w, end exclusive. Offsets past the table are clamped to its
    // last entry, and an end before the start gives an empty range, so end minus start never wraps
    // around.
    std::pair<uint32_t, uint32_t> wordRange(int w) const {
        const Word& word = result->words[w];
        const auto at = [&](uint32_t u) {
            return orig.sjisAt[std::min<std::size_t>(u, orig.sjisAt.size() - 1)];
        };
        const uint32_t s = at(word.srcStart);
        return {s, std::max(s, at(word.srcEnd))};
    }
};

std::string systemDictionaryPath(const std::string& home) { return home + "/sys/sys.dbs"; }

// Used on UTF-8, where the bytes of multi-byte characters lie outside A to Z and so pass through
// unchanged.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Shift-JIS names of the word classes offered for a word.
const char* className(WordClass c) {
    // Each name is one two-byte character, so with its terminator a class takes three bytes in the
    // TS_getHinshi() answer.
    switch (c) {
        case WordClass::Noun: return "\x96\xbc";
        case WordClass::ProperNoun: return "\x8c\xc5";
        case WordClass::Pronoun: return "\x91\xe3";
        case WordClass::Verb: return "\x93\xae";
        case WordClass::Auxiliary: return "\x8f\x95";
        case WordClass::Adjective: return "\x8c\x60";
        case WordClass::Adverb: return "\x95\x9b";
        case WordClass::Preposition: return "\x91\x4f";
        case WordClass::Conjunction: return "\x90\xda";
        case WordClass::Determiner: return "\x8c\xc0";
        case WordClass::Number: return "\x90\x94";
        case WordClass::Interjection: return "\x8a\xb4";
        default: return "\x91\xbc";
    }
}

// A restored sentence answers about the translation it was stored with: its words come from
// translating the original again (candidates, classes, dictionaries), its translation and
// the terms of each word from the stored analysis data. When the two do not agree on the
// words (the original was edited, the dictionaries changed), the new translation stands.
void adoptStoredLayout(Sentence& s, const AnalysisSummary& stored) {
    // The word counts must agree because the stored terms refer to words by index. Equal
    // translations also end here, as there is nothing to adopt.
    if (stored.original != s.orig.sjis || stored.wordCount != int(s.result->words.size()) ||
        stored.translation == s.out.text)
        return;
    // The new term list must cover the whole stored translation, so text between word terms
    // becomes a term with word -1. For a 10-byte translation with word terms at 2 to 5 and 7 to 9
    // (ends exclusive), the terms are 0 to 2, 2 to 5, 5 to 7, 7 to 9 and 9 to 10.
    std::vector<Term> terms;
    std::vector<uint32_t> starts;
    uint32_t at = 0;
    auto add = [&](uint32_t start, uint32_t end, int word) {
        starts.push_back(start);
        terms.push_back(Term{toUtf8(stored.translation.substr(start, end - start)), word});
    };
    for (const auto& t : stored.wordTerms) {
        if (t.start < at || t.length == 0) continue;  // overlapping or empty: no term
        if (t.start > at) add(at, t.start, -1);
        add(t.start, t.start + t.length, t.word);
        at = t.start + t.length;
    }
    if (at < stored.translation.size()) add(at, uint32_t(stored.translation.size()), -1);
    // The closing entry gives the last term its end and keeps starts one longer than terms, as
    // termStart requires.
    starts.push_back(uint32_t(stored.translation.size()));
    auto edited = std::make_shared<TransferResult>(*s.result);
    edited->terms = std::move(terms);
    s.result = std::move(edited);
    s.out.text = stored.translation;
    s.out.termStart = std::move(starts);
}

}  // namespace

struct TRTranEngineEJ::State {
    std::string home;
    TransferOptions options;
    bool useLearning = false;  // "W"
    bool remember = false;     // "P" or TS_setLearn

    std::shared_ptr<const Lexicon> system;
    // Set by setSystemLexicon(); TS_init() then keeps that lexicon and skips its installation
    // check.
    bool systemExplicit = false;
    // Starts true, so the system lexicon is in use until TS_setDictName() sets a list that leaves
    // it out.
    bool systemInList = true;
    std::vector<std::shared_ptr<const Lexicon>> users;
    std::vector<std::string> unopened;
    UserDictionaryOpener opener;
    // The user dictionaries of the store in the list, and the contents each had when the
    // cache was last known good.
    std::vector<std::shared_ptr<UserDictionaryLexicon>> stores;
    // Parallel to stores, as is storeItems: index i must mean the same dictionary in all three, so
    // they are cleared and filled together.
    std::vector<std::pair<uint64_t, uint64_t>> storeStamps;
    std::vector<std::pair<std::string, int>> storeItems;  // path and ID of each store
    std::string writable;                                 // the W item's path, if any
    LearningDictionary learning;
    bool learningInList = true;

    Transfer transfer{{}};
    // Puts off setLexicons() until core() is next called. It starts true so that the first use of
    // the core installs the lexicons.
    bool lexiconsChanged = true;
    std::optional<Sentence> current;
    // The answers of the last TS_translate(), from which TS_setTran() picks by index.
    // TS_translateSimple() and TS_setInfo() clear them, since they no longer belong to the current
    // sentence.
    std::vector<Sentence> alternatives;
    // The sentences asked again (the current one, its alternatives, a pair re-shown) are
    // recent: a few hundred answers hold them, and a full result with its words and nodes
    // is several kilobytes, so a larger cache only adds to the engine's resident memory.
    ResultCache<std::shared_ptr<const TransferResult>> cache{256};

    // The order is a priority: user dictionaries in list order, then the learning dictionary, then
    // the system one. classesOf() and dictOfCandidate() take the first match, so reordering
    // changes their answers.
    std::vector<std::shared_ptr<const Lexicon>> lexicons() const {
        std::vector<std::shared_ptr<const Lexicon>> all = users;
        if (useLearning && learningInList && learning.lexicon()) all.push_back(learning.lexicon());
        if (systemInList && system) all.push_back(system);
        return all;
    }
    // Must follow a change to the options or the set of lexicons. The cache key holds the text,
    // the polite flag, the pattern and the units, but no other option and no dictionary, so older
    // results would otherwise still be found.
    void settingsChanged() {
        lexiconsChanged = true;
        cache.clear();
    }
    // A commit to a user dictionary of the list (through any handle, in any process) reaches
    // the next translation: the cache goes when one changed.
    void checkUserDictionaries() {
        bool changed = false;
        // The loop goes on after the first change, so that every stamp is up to date and one
        // commit does not clear the cache again on the next call.
        for (std::size_t i = 0; i < stores.size(); ++i) {
            const auto stamp = stores[i]->refresh();
            if (stamp != storeStamps[i]) {
                storeStamps[i] = stamp;
                changed = true;
            }
        }
        if (changed) cache.clear();
    }
    dictionary::ListView listView() const {
        dictionary::ListView v;
        for (std::size_t i = 0; i < stores.size(); ++i)
            v.users.push_back({storeItems[i].first, storeItems[i].second, stores[i]});
        v.writable = writable;
        if (systemInList) v.system = system;
        return v;
    }
    // The way to reach the transfer core: a pending lexicon change is applied here, so using
    // transfer directly could translate with the old list. Several setting changes in a row cost a
    // single setLexicons() call.
    Transfer& core() {
        if (lexiconsChanged) {
            transfer.setLexicons(lexicons());
            lexiconsChanged = false;
        }
        return transfer;
    }

    static std::vector<TRPhraseEntry> marksOf(const TRPhrase* phrase, const SjisText& orig) {
        return readPhraseMarks(phrase, orig.sjis.size());
    }

    // Fills units, result and out from the other fields of the sentence, so orig, origMarks,
    // options, pattern, overrides and classes must be set before the call. Callers that change a
    // choice run the sentence again through here.
    void run(Sentence& s) {
        checkUserDictionaries();
        s.units.clear();
        // The mark's inclusive end becomes an exclusive one: over ASCII text, a mark from 4 to 6
        // gives the unit 4 to 7.
        for (const auto& m : s.origMarks)
            s.units.push_back({s.orig.utf8At[m.start], s.orig.utf8At[m.end + 1]});
        std::string key;
        // The key does not hold the user's choices, so a sentence with any is neither looked up
        // nor stored; otherwise its result could be handed to the same text without them.
        const bool cacheable = s.overrides.empty() && s.classes.empty();
        if (cacheable) {
            // For the text "a b" with polite off, no pattern and one unit from 0 to 1, the key is
            // the text, a \x01 byte, "-", another \x01 byte and "0,1".
            key = s.orig.utf8;
            key += '\x01';
            key += s.options.polite ? 'D' : '-';
            if (s.pattern) key += '\x02' + *s.pattern;
            for (const auto& u : s.units) key += "\x01" + std::to_string(u.start) + "," +
                                                 std::to_string(u.end);
            if (const auto* hit = cache.find(key)) {
                s.result = *hit;
                // The cache holds only the transfer result, so the Shift-JIS form is made again on
                // a hit.
                s.out = encodeTerms(*s.result);
                return;
            }
        }
        s.result = std::make_shared<const TransferResult>(
            core().translate(s.orig.utf8, s.options, s.overrides, s.units,
                             s.pattern ? &*s.pattern : nullptr,
                             s.classes.empty() ? nullptr : &s.classes));
        s.out = encodeTerms(*s.result);
        if (cacheable) cache.put(std::move(key), s.result);
    }

    // The translation's phrase table: each original mark mapped onto the terms of its words.
    void tranMarks(const Sentence& s, TRPhrase* out) const {
        out->count = 0;
        for (const auto& m : s.origMarks) {
            // While lo is not below hi, no term has matched. Each match then widens the range,
            // which also takes in whatever lies between the matches: terms at 0 to 4 and 8 to 10
            // give 0 to 10, written as 0 to 9 because the table's end is inclusive.
            uint32_t lo = UINT32_MAX, hi = 0;
            for (std::size_t t = 0; t < s.result->terms.size(); ++t) {
                const int w = s.result->terms[t].word;
                if (w < 0 || w >= int(s.result->words.size())) continue;
                const auto [ws, we] = s.wordRange(w);
                // Only a word lying wholly inside the mark counts; one that sticks out on either
                // side is left to the second loop.
                if (ws < uint32_t(m.start) || we > uint32_t(m.end) + 1) continue;
                lo = std::min(lo, s.out.termStart[t]);
                hi = std::max(hi, s.out.termStart[t + 1]);
            }
            // A mark inside one word that the translation keeps as written (a phrase nested in
            // a marked unit) lies at the same place within that word's term.
            for (std::size_t t = 0; lo >= hi && t < s.result->terms.size(); ++t) {
                const int w = s.result->terms[t].word;
                if (w < 0 || w >= int(s.result->words.size())) continue;
                const auto [ws, we] = s.wordRange(w);
                // The reverse of the test above: here the word must enclose the whole mark.
                if (ws > uint32_t(m.start) || we < uint32_t(m.end) + 1) continue;
                const uint32_t ts = s.out.termStart[t], te = s.out.termStart[t + 1];
                // Offsets carry over from word to term only when both are the same bytes, so a
                // word that was really translated gives no position.
                if (s.out.text.compare(ts, te - ts, s.orig.sjis, ws, we - ws) != 0) continue;
                // With the word at 10 to 20, its term at 30 to 40 and a mark from 12 to 14, lo is
                // 32 and hi is 35, and the entry written is 32 to 34. The loop then ends because
                // lo is below hi.
                lo = ts + (uint32_t(m.start) - ws);
                hi = ts + (uint32_t(m.end) + 1 - ws);
            }
            // Table offsets are int16_t, so a range reaching past 0x7FFF is left out, as is a mark
            // with no matching term. The output can therefore have fewer entries than origMarks,
            // and indexes in the two tables need not correspond.
            if (lo >= hi || hi > 0x7FFF) continue;
            out->entries[out->count++] = TRPhraseEntry{m.level, int16_t(lo), int16_t(hi - 1)};
        }
    }

    // Has to pass before a message touches current or indexes its words; callers treat a negative
    // result as the answer to return.
    int wordCheck(int wordNum) const {
        if (!current) return kTSErrNoSentence;
        if (wordNum < 0 || wordNum >= int(current->result->words.size())) return kTSErrWordRange;
        return 0;
    }

    // Word classes offered for a word: its own first, then the others its lexicons know.
    std::vector<std::pair<WordClass, std::string>> classesOf(const Word& w) {
        // TS_getHinshi() lists these and TS_setHinshi() takes an index into them, so both rely on
        // the same order. Index 0 is the class the word already has, which needs no translation
        // beside it.
        std::vector<std::pair<WordClass, std::string>> out{{w.wordClass, ""}};
        for (const auto& lex : lexicons())
            for (const auto& e : lex->lookup(w.lemma)) {
                const bool seen = std::any_of(out.begin(), out.end(),
                                              [&](const auto& c) { return c.first == e.wordClass; });
                if (!seen && !e.translations.empty())
                    out.emplace_back(e.wordClass, e.translations.front());
            }
        return out;
    }

    // The first lexicon in priority order that lists the candidate under the word's lemma, in
    // whatever class, supplies the ID. A candidate found in none gets the word's own dictionary
    // ID.
    int dictOfCandidate(const Word& w, const std::string& candidate) {
        for (const auto& lex : lexicons())
            for (const auto& e : lex->lookup(w.lemma))
                if (std::find(e.translations.begin(), e.translations.end(), candidate) !=
                    e.translations.end())
                    return lex->dictId();
        return w.dictId;
    }

    // Stores the choice under the word's lemma and class, with the chosen candidate first and the
    // others after it. A word with no choice, or one whose index does not fit its candidates,
    // returns 0 without a write.
    int learnChoice(const Sentence& s, int w) {
        if (!learning.isOpen() || !learningInList) return kTSErrNoLearning;
        const Word& word = s.result->words[w];
        auto chosen = s.overrides.find(w);
        if (chosen == s.overrides.end() || chosen->second < 0 ||
            chosen->second >= int(word.candidates.size()))
            return 0;
        std::string error;
        // learn() also refuses a word the file format cannot hold, and that comes back as
        // kTSErrWrite too.
        if (!learning.learn(word.lemma, word.wordClass, word.candidates[chosen->second],
                            word.candidates, &error))
            return kTSErrWrite;
        // learn() replaced the lexicon snapshot, so the core must be given the new one and results
        // made with the old one dropped.
        settingsChanged();
        return 0;
    }
};

TRTranEngineEJ::TRTranEngineEJ() : state_(std::make_unique<State>()) {}
// Defined here, below State, because destroying state_ needs the complete type.
TRTranEngineEJ::~TRTranEngineEJ() = default;

// Dictionaries already open stay as they are; the opener is first used at the next
// TS_setDictName().
void TRTranEngineEJ::setUserDictionaryOpener(UserDictionaryOpener opener) {
    std::lock_guard lock(mutex_);
    state_->opener = std::move(opener);
}

void TRTranEngineEJ::setSystemLexicon(std::shared_ptr<const Lexicon> lexicon) {
    std::lock_guard lock(mutex_);
    state_->system = std::move(lexicon);
    state_->systemExplicit = true;
    state_->settingsChanged();
}

std::vector<std::string> TRTranEngineEJ::unopenedDictionaries() const {
    std::lock_guard lock(mutex_);
    return state_->unopened;
}

int TRTranEngineEJ::TS_init(const std::string& homePath) {
    std::lock_guard lock(mutex_);
    State& s = *state_;
    s.home = homePath;
    int rc = 0;
    // A missing rules file gives kTSErrNotInstalled, yet a system lexicon that did load stays in
    // place.
    if (!s.systemExplicit) {
        std::string error;
        // With an error_code, is_regular_file() answers false on a filesystem failure instead of
        // throwing.
        std::error_code ec;
        s.system = loadSystemLexicon(systemDictionaryPath(homePath), &error);
        if (!s.system || !std::filesystem::is_regular_file(homePath + "/sys/rules", ec))
            rc = kTSErrNotInstalled;
    }
    s.settingsChanged();
    return rc;
}

// A lock for clients to hold from one call to the next, apart from mutex_, which guards the state
// within a single call. The other messages here do not consult it.
int TRTranEngineEJ::TS_lock(int) { return clientLock_.lock(); }

int TRTranEngineEJ::TS_unlock() { return clientLock_.unlock(); }

int TRTranEngineEJ::TS_version(uint32_t* length, char* text) {
    return copyOut(kVersionText, length, text);
}

int TRTranEngineEJ::TS_translateSimple(int, uint16_t, const char* orig, const char* pattern,
                                       uint32_t* length, char* tran, TRPhrase* origPhrase,
                                       TRPhrase* tranPhrase) {
    const auto text = readText(orig);
    if (!text || !length || !tran) return kTSErrArgument;
    // A null pattern counts as an empty one, and both leave the sentence without a pattern; only
    // one that readText() refuses is an error.
    const auto pat = pattern ? readText(pattern) : std::optional<std::string>("");
    if (!pat) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    Sentence sentence;
    sentence.orig = SjisText::decode(*text);
    // orig must be decoded first, as the marks are read against its Shift-JIS length.
    sentence.origMarks = State::marksOf(origPhrase, sentence.orig);
    if (!pat->empty()) sentence.pattern = toUtf8(*pat);
    sentence.options = s.options;
    s.run(sentence);
    // The sentence becomes current whatever copyOut() returns, so TS_getTrnTxt() can fetch the
    // text afterwards without translating again.
    const int rc = copyOut(sentence.out.text, length, tran);
    if (tranPhrase) s.tranMarks(sentence, tranPhrase);
    s.current = std::move(sentence);
    s.alternatives.clear();
    return rc;
}

int TRTranEngineEJ::TS_getInfo(int, uint32_t* length, TRInfo* info, TRPhrase* first,
                               TRPhrase* second) {
    if (!length || !info) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (!s.current) return kTSErrNoSentence;
    const Sentence& c = *s.current;
    int error = 0;
    const auto data =
        writeAnalysis({c.result.get(), &c.orig, &c.out, &c.overrides, c.options.polite, &c.classes},
                      &error);
    // Empty data is how writeAnalysis() reports failure, with the reason in error.
    if (data.empty()) return error;
    if (data.size() > infoCapacity(length)) return kTSErrTooSmall;
    std::memcpy(info->data, data.data(), data.size());
    info->length = uint32_t(data.size());
    *length = uint32_t(data.size());
    if (first) {
        first->count = int16_t(c.origMarks.size());
        std::copy(c.origMarks.begin(), c.origMarks.end(), first->entries);
    }
    // Worked out from the present terms rather than stored, so the marks follow edits made by
    // TS_setWord() or TS_setHinshi().
    if (second) s.tranMarks(c, second);
    return 0;
}

// Writes up to maximum translations into info as consecutive null-terminated strings, makes the
// first one current and keeps the rest for TS_setTran(). When not even the first fits, it returns
// before touching the state, and the earlier sentence stays current.
int TRTranEngineEJ::TS_translate(int, int maximum, uint16_t, const char* orig, int* count,
                                 uint32_t* length, TRInfo* info, TRPhrase* origPhrase) {
    const auto text = readText(orig);
    if (!text || !count || !length || !info || maximum <= 0) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    Sentence base;
    base.orig = SjisText::decode(*text);
    base.origMarks = State::marksOf(origPhrase, base.orig);
    base.options = s.options;
    std::vector<Sentence> alternatives;
    if (!base.origMarks.empty()) {
        // Marked units stay whole in every alternative: the translation itself first, then
        // one other candidate of one word at a time, each different text once.
        Sentence first = base;
        s.run(first);
        alternatives.push_back(first);
        for (std::size_t w = 0; w < first.result->words.size(); ++w) {
            const int n = int(first.result->words[w].candidates.size());
            for (int k = 1; k < n && int(alternatives.size()) < maximum; ++k) {
                Sentence alt = base;
                alt.overrides[int(w)] = k;
                // These runs go past the cache because overrides is not empty, so each one costs a
                // full translation.
                s.run(alt);
                const bool seen =
                    std::any_of(alternatives.begin(), alternatives.end(),
                                [&](const Sentence& a) { return a.out.text == alt.out.text; });
                if (!seen) alternatives.push_back(std::move(alt));
            }
        }
    }
    // Without marks the core lists the alternatives itself. With marks they were made above, and
    // the loop runs over an empty vector.
    for (auto& result : base.origMarks.empty()
                            ? s.core().alternatives(base.orig.utf8, base.options, maximum)
                            : std::vector<TransferResult>{}) {
        Sentence alt = base;
        alt.result = std::make_shared<const TransferResult>(std::move(result));
        alt.out = encodeTerms(*alt.result);
        // Remember which candidates differ from the first, so the adopted alternative can be
        // restored from its analysis data and its words edited like any translation.
        for (std::size_t w = 0; w < alt.result->words.size(); ++w)
            if (alt.result->words[w].chosen > 0) alt.overrides[int(w)] = alt.result->words[w].chosen;
        alternatives.push_back(std::move(alt));
    }
    const uint32_t capacity = infoCapacity(length);
    uint32_t used = 0;
    int fitted = 0;
    for (const auto& alt : alternatives) {
        // Each text needs its length plus a terminator. With a capacity of 10, texts of 4 and 5
        // bytes stop after the first: it uses 5, and the second would bring the total to 11.
        if (used + alt.out.text.size() + 1 > capacity) break;
        std::memcpy(info->data + used, alt.out.text.c_str(), alt.out.text.size() + 1);
        used += uint32_t(alt.out.text.size() + 1);
        ++fitted;
    }
    if (fitted == 0) return kTSErrTooSmall;
    // Cut to the ones the caller received, so an index beyond them is refused by TS_setTran().
    alternatives.resize(fitted);
    *count = fitted;
    *length = used;
    info->length = used;
    // A copy, because the first alternative must also stay in the list at index 0.
    s.current = alternatives.front();
    s.alternatives = std::move(alternatives);
    return 0;
}

int TRTranEngineEJ::TS_setTran(int, int index) {
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (index < 0 || index >= int(s.alternatives.size())) return kTSErrArgument;
    // Copies the entry, so later edits touch only current, and choosing the same index again
    // brings back the unedited alternative.
    s.current = s.alternatives[index];
    return 0;
}

int TRTranEngineEJ::TS_getTrnTxt(int, uint32_t* length, char* text) {
    std::lock_guard lock(mutex_);
    if (!state_->current) return kTSErrNoSentence;
    return copyOut(state_->current->out.text, length, text);
}

int TRTranEngineEJ::TS_setmode(int, const char* modeLetters) {
    const auto letters = readText(modeLetters);
    if (!letters) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    // The letters replace the whole earlier set: leaving out 'P' turns remembering off even when
    // TS_setLearn() had turned it on.
    s.options.modes.clear();
    for (char c : *letters) s.options.modes[c] = true;
    s.options.polite = s.options.modes.count('D') > 0;
    s.useLearning = s.options.modes.count('W') > 0;
    s.remember = s.options.modes.count('P') > 0;
    s.settingsChanged();
    return 0;
}

int TRTranEngineEJ::TS_setYakuMode(const char* word, const char* partOfSpeech,
                                   const char* comment, const char* translation) {
    const auto w = readText(word), pos = readText(partOfSpeech), com = readText(comment),
               yaku = readText(translation);
    if (!w || !pos || !com || !yaku || w->empty()) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    std::string key = lowerAscii(toUtf8(*w));
    if (key == ".") key = "period";
    if (key == ",") key = "comma";
    const std::string value = toUtf8(*yaku);
    // An empty translation removes the choice instead of storing an empty one.
    auto set = [&](const std::string& k, const std::string& v) {
        if (v.empty())
            s.options.choices.erase(k);
        else
            s.options.choices[k] = v;
    };
    // Grouped words carry one translation per context, tab-separated, in a fixed order.
    static const std::map<std::string, std::vector<std::string>> kContexts = {
        {"and", {"C", "N", "AV", "D"}}, {"or", {"C", "N", "AV", "D"}},
        {"for", {"C", "V", "N"}},       {"at", {"C", "V", "N"}},
        {"by", {"C", "V", "N"}},        {"in", {"C", "V", "N"}},
        {"on", {"C", "V", "N"}}};
    if (value.find('\t') == std::string::npos) {
        set(key, value);
    } else {
        std::vector<std::string> items;
        std::size_t at = 0;
        for (;;) {
            const std::size_t tab = value.find('\t', at);
            items.push_back(value.substr(at, tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        const auto contexts = kContexts.find(key);
        // For "and" with the value "x", tab, "y", this sets "and/C" to x and "and/N" to y. A word
        // without named contexts, or an item beyond them, uses its number instead, as in "word/0"
        // and "word/1".
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool named = contexts != kContexts.end() && i < contexts->second.size();
            set(key + "/" + (named ? contexts->second[i] : std::to_string(i)), items[i]);
        }
    }
    s.settingsChanged();
    return 0;
}

int TRTranEngineEJ::TS_clearCache(int) {
    std::lock_guard lock(mutex_);
    // Only the cache lets go of its results. The current sentence and the alternatives hold their
    // own references and stay usable.
    state_->cache.clear();
    return 0;
}

// Replaces the whole list. The return value counts the items that could not be opened, so a
// positive one still means the other dictionaries are in use; unopenedDictionaries() gives the
// items themselves.
int TRTranEngineEJ::TS_setDictName(int, const char* dictionaryList) {
    const auto list = readText(dictionaryList);
    if (!list) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    s.users.clear();
    s.stores.clear();
    s.storeStamps.clear();
    s.storeItems.clear();
    s.writable.clear();
    s.unopened.clear();
    s.systemInList = false;
    s.learningInList = false;
    for (const DictionaryListItem& d : readDictionaryList(*list)) {
        const std::string& item = d.item;
        const std::string& path = d.path;
        const int id = d.id;
        const char letter = d.letter;
        if (d.kind == DictionaryListItem::Kind::System) {
            s.systemInList = true;
        } else if (d.kind == DictionaryListItem::Kind::Learning) {
            std::string error;
            // A learning file that is already open is not read again, as its entries are in
            // memory. Opening a different path drops those entries first, and if that file cannot
            // be read the learning dictionary ends up closed.
            if (s.learning.path() == path || s.learning.open(path, &error))
                s.learningInList = true;
            else
                s.unopened.push_back(item);
        } else if (d.kind == DictionaryListItem::Kind::User) {
            std::shared_ptr<const Lexicon> lexicon;
            // An opener takes the place of the store for every user item. stores then stays empty,
            // so the dictionary messages see no user dictionaries and checkUserDictionaries() has
            // nothing to watch.
            if (s.opener) {
                lexicon = s.opener(path, id);
            } else if (auto store = UserDictionaryLexicon::open(path, id, letter == 'W')) {
                // The list's writable dictionary is made when it does not exist yet.
                s.stores.push_back(store);
                // The starting stamp is taken now, so that checkUserDictionaries() reacts only to
                // later commits.
                s.storeStamps.push_back(store->refresh());
                s.storeItems.emplace_back(path, id);
                // The first W item supplies the writable path; a later one is opened the same way
                // but does not replace it.
                if (letter == 'W' && s.writable.empty()) s.writable = path;
                lexicon = std::move(store);
            }
            if (lexicon)
                s.users.push_back(std::move(lexicon));
            else
                s.unopened.push_back(item);
        } else {
            s.unopened.push_back(item);
        }
    }
    s.settingsChanged();
    return int(s.unopened.size());
}

// Restores a sentence from its stored analysis data: the original is translated again with the
// stored choices, and the stored translation is then laid over the result where the two agree on
// the words.
int TRTranEngineEJ::TS_setInfo(int, const char* orig, const char* tran, uint32_t length,
                               const unsigned char* data, const TRPhrase* origPhrase,
                               const TRPhrase*) {
    (void)tran;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    // A sentence that cannot be restored leaves none: the per-word messages that follow must
    // not answer about (and edit) the sentence before it.
    const auto refuse = [&](int rc) {
        s.current.reset();
        s.alternatives.clear();
        return rc;
    };
    if (!data || length == 0) return refuse(kTSErrBadData);
    AnalysisSummary summary;
    // The cap keeps the read within the size of a TRInfo block, whatever length the caller gives.
    if (!readAnalysis(data, std::min<std::size_t>(length, kTRInfoSize), &summary))
        return refuse(kTSErrBadData);
    std::string original = summary.original;
    // A given original takes the place of the stored one. If they differ, adoptStoredLayout()
    // leaves the new translation standing.
    if (orig) {
        const auto text = readText(orig);
        if (!text) return refuse(kTSErrArgument);
        original = *text;
    }
    Sentence sentence;
    sentence.orig = SjisText::decode(original);
    sentence.origMarks = State::marksOf(origPhrase, sentence.orig);
    sentence.options = s.options;
    // Politeness comes from the stored data rather than the present mode, so the sentence keeps
    // its style; the other options are the current ones.
    sentence.options.polite = summary.polite;
    sentence.overrides = summary.chosen;
    sentence.classes = summary.classes;
    s.run(sentence);
    // Has to follow run(), because it compares the stored data with the new words and text and
    // then replaces the terms.
    adoptStoredLayout(sentence, summary);
    s.current = std::move(sentence);
    s.alternatives.clear();
    return 0;
}

// Finds the word at a byte position, in the original when which is 0 and in the translation when
// it is 1, and returns its ranges on both sides. A position on no word is not an error: wordNum
// becomes -1, both counts are 0 and the call returns 0.
int TRTranEngineEJ::TS_getEquiv(int, int which, int position, int* wordNum, uint32_t* length,
                                TRRangeList* ranges) {
    if (!wordNum || !length || !ranges || (which != 0 && which != 1)) return kTSErrArgument;
    // Room for the whole structure is required, although the length handed back covers only the
    // used part: one original range and two translated ones give 4 + 4 * 3 = 16 bytes.
    if (*length < sizeof(TRRangeList)) return kTSErrTooSmall;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (!s.current) return kTSErrNoSentence;
    const Sentence& c = *s.current;
    int found = -1;
    if (which == 0) {
        for (std::size_t w = 0; w < c.result->words.size() && found < 0; ++w) {
            const auto [ws, we] = c.wordRange(int(w));
            if (position >= 0 && uint32_t(position) >= ws && uint32_t(position) < we)
                found = int(w);
        }
    } else {
        for (std::size_t t = 0; t < c.result->terms.size() && found < 0; ++t)
            if (c.result->terms[t].word >= 0 && position >= 0 &&
                uint32_t(position) >= c.out.termStart[t] &&
                uint32_t(position) < c.out.termStart[t + 1])
                found = c.result->terms[t].word;
    }
    *wordNum = found;
    ranges->origCount = ranges->tranCount = 0;
    if (found >= 0 && found < int(c.result->words.size())) {
        const auto [ws, we] = c.wordRange(found);
        // The original's range comes first and the translated ones follow in the same array, so a
        // reader needs origCount to find where they begin.
        ranges->ranges[0] = EG_TEXT_RANGE_T{uint16_t(ws), uint16_t(we - ws)};
        ranges->origCount = 1;
        for (std::size_t t = 0; t < c.result->terms.size(); ++t) {
            if (c.result->terms[t].word != found) continue;
            // The original's range takes one of the kTRRangeMax places; further terms of the word
            // are dropped once the array is full.
            if (ranges->origCount + ranges->tranCount >= kTRRangeMax) break;
            ranges->ranges[ranges->origCount + ranges->tranCount++] = EG_TEXT_RANGE_T{
                uint16_t(c.out.termStart[t]),
                uint16_t(c.out.termStart[t + 1] - c.out.termStart[t])};
        }
    }
    *length = uint32_t(4 + 4 * (ranges->origCount + ranges->tranCount));
    return 0;
}

int TRTranEngineEJ::TS_getHinshi(int, int wordNum, int* count, uint32_t* length,
                                 char* buffer) {
    if (!count || !length || !buffer) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (int rc = s.wordCheck(wordNum); rc < 0) return rc;
    std::string names;
    const auto classes = s.classesOf(s.current->result->words[wordNum]);
    // The terminators are part of the answer: they separate the names, and the returned length
    // counts them.
    for (const auto& c : classes) names.append(className(c.first)).push_back('\0');
    if (names.size() > *length) return kTSErrTooSmall;
    std::memcpy(buffer, names.data(), names.size());
    *count = int(classes.size());
    *length = uint32_t(names.size());
    return 0;
}

int TRTranEngineEJ::TS_setHinshi(int, int wordNum, int hinshiNum) {
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (int rc = s.wordCheck(wordNum); rc < 0) return rc;
    Sentence& c = *s.current;
    // Refers into the present result, which run() replaces below, so it must not be used after
    // that call.
    const Word& word = c.result->words[wordNum];
    const auto classes = s.classesOf(word);
    if (hinshiNum < 0 || hinshiNum >= int(classes.size())) return kTSErrArgument;
    // Index 0 is the class the word already has, so there is nothing to translate again.
    if (hinshiNum == 0) return 0;
    // The word is read in the chosen class; its candidates are that class's, so an earlier
    // choice among the old ones no longer applies.
    c.classes[wordNum] = classes[hinshiNum].first;
    c.overrides.erase(wordNum);
    s.run(c);
    return 0;
}

int TRTranEngineEJ::TS_getWord(int, int wordNum, int* count, uint32_t* length, TRInfo* info,
                               int) {
    if (!count || !length || !info) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (int rc = s.wordCheck(wordNum); rc < 0) return rc;
    const Word& word = s.current->result->words[wordNum];
    std::string list;
    // Each entry is the dictionary ID in base 36, the candidate in Shift-JIS and a terminator.
    // Entries follow the order of candidates, because TS_setWord() takes an index into that list.
    for (const auto& candidate : word.candidates)
        list.append(base36(s.dictOfCandidate(word, candidate)))
            .append(toSjis(candidate))
            .push_back('\0');
    if (list.size() > infoCapacity(length)) return kTSErrTooSmall;
    std::memcpy(info->data, list.data(), list.size());
    info->length = uint32_t(list.size());
    *length = uint32_t(list.size());
    *count = int(word.candidates.size());
    return 0;
}

int TRTranEngineEJ::TS_setWord(int, int wordNum, int yakuNum) {
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (int rc = s.wordCheck(wordNum); rc < 0) return rc;
    Sentence& c = *s.current;
    if (yakuNum < 0 || yakuNum >= int(c.result->words[wordNum].candidates.size()))
        return kTSErrArgument;
    // Choosing candidate 0 is recorded as well, so that it can be learned like any other choice.
    c.overrides[wordNum] = yakuNum;
    s.run(c);
    if (s.remember && s.useLearning) {
        const int rc = s.learnChoice(c, wordNum);
        // Only a failed write is passed on. Having no learning dictionary is not reported, since
        // the choice itself has already taken effect in the sentence.
        if (rc == kTSErrWrite) return rc;
    }
    return 0;
}

// Bit 0 of the flag says that a learning dictionary is open and in the list, bit 1 that choices
// are being remembered, so 3 means both.
int TRTranEngineEJ::TS_canLearn(int, int* flag) {
    if (!flag) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    const State& s = *state_;
    *flag = (s.learning.isOpen() && s.learningInList ? 1 : 0) | (s.remember ? 2 : 0);
    return 0;
}

// Turning this on also learns the choices already made in the current sentence. The setting is
// stored first, so it stays on even when the call goes on to return an error.
int TRTranEngineEJ::TS_setLearn(int, int on) {
    std::lock_guard lock(mutex_);
    State& s = *state_;
    s.remember = on != 0;
    if (!s.remember || !s.current) return 0;
    if (!s.learning.isOpen() || !s.learningInList) return kTSErrNoLearning;
    // Overrides restored by TS_setInfo() can name words the new translation does not have, hence
    // the range check. The first failure ends the loop, and choices learned before it remain.
    for (const auto& [w, candidate] : s.current->overrides)
        if (w < int(s.current->result->words.size()))
            if (int rc = s.learnChoice(*s.current, w); rc < 0) return rc;
    return 0;
}

int TRTranEngineEJ::TS_delLearn(int, const char* word) {
    const auto text = readText(word);
    if (!text || text->empty()) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    // An open dictionary is enough: words can be forgotten even while the current list leaves the
    // learning dictionary out.
    if (!s.learning.isOpen()) return kTSErrNoLearning;
    std::string error;
    // The given word is put in lower case before matching, so "Word" removes the entries stored
    // under "word", in every word class.
    const int rc = s.learning.forget(lowerAscii(toUtf8(*text)), &error);
    if (rc < 0) return kTSErrWrite;
    if (rc == 0) return kTSErrNotFound;
    s.settingsChanged();
    return 0;
}

// Looks for the next unknown word from *start on. It returns 1 with the word's byte offset and
// length in *start and *length, or 0 with all three outputs untouched, so a caller can step
// through a text by moving *start past each word found.
int TRTranEngineEJ::TS_searchUnreg(int, const char* text, uint16_t* start, uint16_t* length,
                                   char* word) {
    if (!start || !length || !word) return kTSErrArgument;
    const auto all = readText(text);
    if (!all) return kTSErrArgument;
    // On input *length is where the scan ends, counted from the beginning of the text: a start of
    // 10 and a length of 30 scan bytes 10 to 29.
    const std::size_t limit = std::min<std::size_t>(all->size(), *length);
    if (*start >= limit) return 0;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    // Unknown means that no dictionary in use knows the word in any form, whatever the
    // translation settings do with words (kept proper nouns are still known ones).
    const SjisText scan = SjisText::decode(std::string_view(*all).substr(0, limit));
    // This search does not go through run(), so it has to pick up changed user dictionaries itself
    // before looking words up.
    s.checkUserDictionaries();
    const auto found = s.core().findUnknownWord(scan.utf8, scan.utf8At[*start]);
    if (!found) return 0;
    // found holds a UTF-8 offset and length. The end is converted as a position of its own,
    // because a character can take a different number of bytes in each encoding.
    const uint32_t ws = scan.sjisAt[found->first];
    const uint32_t we = scan.sjisAt[found->first + found->second];
    // The word buffer holds at least 256 bytes; a longer word is cut at a character.
    const std::string bytes = scan.sjis.substr(ws, we - ws);
    // 255 leaves room for the terminator. *length still gives the full size, so a value above 255
    // tells the caller that the word was cut.
    const std::size_t n = text::sjisPrefixLength(bytes, 255);
    std::memcpy(word, bytes.data(), n);
    word[n] = '\0';
    *start = uint16_t(ws);
    *length = uint16_t(we - ws);
    return 1;
}

int TRTranEngineEJ::TS_setDictDesc(const char* path, const char* description) {
    std::lock_guard lock(mutex_);
    return dictionary::setDictDesc(path, description);
}

int TRTranEngineEJ::TS_getDictDesc(const char* path, uint32_t* length, char* description) {
    std::lock_guard lock(mutex_);
    return dictionary::getDictDesc(path, length, description);
}

int TRTranEngineEJ::TS_getDicKind(int, const char* path) {
    const auto p = readText(path);
    if (!p) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    // The system dictionary is the one file of the home folder, by that name alone; any
    // other path has the kind the user-dictionary store gives it.
    const auto normal = [](const std::string& path) {
        // Compares spelling only, without touching the disk: "/a/b/../sys/sys.dbs" equals
        // "/a/sys/sys.dbs", but a symbolic link is not followed.
        return std::filesystem::path(path).lexically_normal();
    };
    // Before TS_init() home is empty, and no path is then taken for the system dictionary.
    if (!state_->home.empty() && !p->empty() &&
        normal(*p) == normal(systemDictionaryPath(state_->home)))
        return dicstore::kKindSystem;
    return dicstore::kindOf(*p, std::string());
}

int TRTranEngineEJ::TS_referDict(const char* headword, uint32_t* size, TRInfo* result,
                                 int referSysDict) {
    std::lock_guard lock(mutex_);
    // The view is built anew under the lock for each message, so it matches the list as
    // TS_setDictName() last set it.
    return dictionary::referDict(state_->listView(), headword, size, result, referSysDict);
}
int TRTranEngineEJ::TS_getDict(const char* key, uint32_t* size, unsigned char* result) {
    std::lock_guard lock(mutex_);
    return dictionary::getDict(state_->listView(), key, size, result);
}
int TRTranEngineEJ::TS_getDictTop(const char* key, uint32_t* size, unsigned char* result) {
    std::lock_guard lock(mutex_);
    // Differs from TS_getDictNext() only in the strict argument, which is false here and true
    // there.
    return dictionary::getDictStep(state_->listView(), key, false, size, result);
}
int TRTranEngineEJ::TS_getDictNext(const char* key, uint32_t* size, unsigned char* result) {
    std::lock_guard lock(mutex_);
    return dictionary::getDictStep(state_->listView(), key, true, size, result);
}
// Takes no lock because it only passes its arguments on and reads no engine state; the same goes
// for TS_checkSrc() and TS_getConjList().
int TRTranEngineEJ::TS_dispSrc(const char* key, uint32_t* size, unsigned char* result) {
    return dictionary::dispSrc(key, size, result);
}
int TRTranEngineEJ::TS_browseDict(const char* key, uint32_t* size, unsigned char* result) {
    std::lock_guard lock(mutex_);
    return dictionary::browseDict(state_->listView(), key, size, result);
}
int TRTranEngineEJ::TS_setDict(const char* dictionaryPath, const TRInfo* data, int* lineNum) {
    std::lock_guard lock(mutex_);
    // No settingsChanged() is needed after an edit: run() compares the stamps of the listed stores
    // and clears the cache when one has changed.
    return dictionary::setDict(state_->listView(), dictionaryPath, data, lineNum);
}
int TRTranEngineEJ::TS_delDict(const char* headword) {
    std::lock_guard lock(mutex_);
    return dictionary::delDict(state_->listView(), headword);
}
int TRTranEngineEJ::TS_checkSrc(const char* source) { return dictionary::checkSrc(source); }
int TRTranEngineEJ::TS_getDicInfo(int16_t* info, int16_t* yaku) {
    std::lock_guard lock(mutex_);
    return dictionary::getDicInfo(state_->listView(), info, yaku);
}
int TRTranEngineEJ::TS_getConjList(int, const char* string, const char* word, uint32_t* size,
                                   TRInfo* result) {
    return dictionary::getConjList(string, word, size, result);
}
int TRTranEngineEJ::TS_compile(const std::string& source, const std::string& dictionaryPath) {
    return dictionary::compile(source, dictionaryPath);
}
int TRTranEngineEJ::TS_decompile(const std::string& dictionaryPath) {
    return dictionary::decompile(dictionaryPath);
}

}  // namespace wb::engine
