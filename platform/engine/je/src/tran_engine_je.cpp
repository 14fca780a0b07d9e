// The Japanese-to-English engine object: settings, dictionaries and the current sentence over
// the transfer core (transfer/).

#include "wb/engine/je/tran_engine_je.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "../transfer/src/analysis.h"
#include "../transfer/src/english.h"
#include "../transfer/src/translate.h"
#include "wb/dicje/uijd.h"
#include "wb/dicstore/store.h"
#include "wb/engine/common/conj_list.h"
#include "wb/engine/common/dictionary_list.h"
#include "wb/engine/common/messages.h"
#include "wb/engine/common/result_cache.h"
#include "wb/engine/common/sjis_text.h"
#include "wb/engine/common/text_file.h"
#include "wb/engine/je/analysis_data_je.h"
#include "wb/engine/je/dic_manager_je.h"
#include "wb/engine/je/lexshift_slots.h"

#ifndef WB_MECAB_DIC
// A build may define this path itself. The constructor only stores the path it is given; the
// dictionary is opened in TS_init.
#define WB_MECAB_DIC "/var/lib/mecab/dic/ipadic-utf8"
#endif

namespace wb::engine::je {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersionText = "Workbench JE transfer engine 1.0";
// These IDs go into LexEntry to tell where an entry came from. A user dictionary's entries carry
// the ID from its list item instead.
constexpr int kDictSystem = 1;
constexpr int kDictLearning = 2;

// The names of the word classes (WordClass order), as the editor's string table gives them
// for "MEISHI", "DOUSHI", "KEIYOUSHI", "KEIYOUDOUSHI", "FUKUSHI", "KAKUJOSHI", "RENTAIJOSHI".
const char* const kClassNames[kClassCount] = {"名", "動", "形", "形動", "副", "格助", "連体助"};
// Gives the class number an analysis record stores. It is the index in kKeys, so "DOUSHI" gives 1
// and "KIGOU" gives 11, which makes the order of this list part of the data layout. kClassNames is
// a different, shorter list.
int classNumber(const std::string& key) {
    static const char* kKeys[] = {"MEISHI", "DOUSHI", "KEIYOUSHI", "KEIYOUDOUSHI", "FUKUSHI",
                                  "RENTAISHI", "SETSUZOKUSHI", "KANDOUSHI", "JOSHI",
                                  "JODOUSHI", "SETTOUJI", "KIGOU"};
    for (int i = 0; i < int(std::size(kKeys)); ++i)
        if (key == kKeys[i]) return i;
    // A key outside the list shares number 11 with "KIGOU".
    return 11;
}

// Writes a number in one to four bytes, high byte first, with the length marked in the top bits of
// the first byte. 0x1234 becomes 92 34 and 0x12345 becomes C1 23 45. A negative number becomes the
// single byte FF, so its value is lost and Reader gives back -1. The four-byte form has room for
// 29 bits, and a value from 0x1F000000 up would start with FF as well.
void putVarint(std::string& out, int64_t v) {
    if (v < 0) {
        out += char(0xFF);
    } else if (v < 0x80) {
        out += char(v);
    } else if (v < 0x4000) {
        out += char(0x80 | (v >> 8));
        out += char(v & 0xFF);
    } else if (v < 0x200000) {
        out += char(0xC0 | (v >> 16));
        out += char(v >> 8 & 0xFF);
        out += char(v & 0xFF);
    } else {
        out += char(0xE0 | (v >> 24 & 0x1F));
        out += char(v >> 16 & 0xFF);
        out += char(v >> 8 & 0xFF);
        out += char(v & 0xFF);
    }
}

// A reader of variable-length numbers within the bytes present.
struct Reader {
    // The bytes are borrowed and must outlive the reader.
    const unsigned char* p;
    std::size_t n, at = 0;
    // Once false it stays false. A failed read gives 0 or an empty string, so a caller may read
    // several values and test this once, before relying on them.
    bool ok = true;
    // Undoes putVarint. FF is tested first because it would otherwise pass for the start of a
    // four-byte number.
    int64_t varint() {
        if (at >= n) return ok = false, 0;
        const unsigned b = p[at++];
        if (b == 0xFF) return -1;
        if (b < 0x80) return b;
        // The first byte tells how many follow: 80 to BF one, C0 to DF two, from E0 up three. For
        // 92 34 one byte follows, the mask leaves 0x12, and the loop makes 0x1234.
        const int extra = b < 0xC0 ? 1 : b < 0xE0 ? 2 : 3;
        if (at + std::size_t(extra) > n) return ok = false, 0;
        int64_t v = extra == 1 ? (b & 0x3F) : (b & 0x1F);
        for (int i = 0; i < extra; ++i) v = v << 8 | p[at++];
        return v;
    }
    // Reads up to a zero byte and steps over it. Without a zero byte in what is left the read
    // fails and the position stays where it was.
    std::string string() {
        const void* nul = at < n ? std::memchr(p + at, 0, n - at) : nullptr;
        if (!nul) return ok = false, std::string();
        const std::size_t len = std::size_t(static_cast<const unsigned char*>(nul) - (p + at));
        std::string s(reinterpret_cast<const char*>(p + at), len);
        at += len + 1;
        return s;
    }
};

// One sentence with the choices made for it and what came out. Units, pattern, overrides, classes
// and options go into State::run; result, out and termStart come out of it and match each other
// only once encode has run on the present result.
struct Sentence {
    SjisText orig;
    // Bits 4 to 11 choose the subject handling in optionsFor, and the whole value is part of the
    // cache key.
    uint16_t kind = 0;
    std::vector<TRPhraseEntry> origMarks;
    std::vector<JeTranslator::Unit> units;
    std::optional<std::string> pattern;
    // Word index -> index of the chosen translation in that word's candidate list.
    std::map<int, int> overrides;
    std::map<int, int> classes;  // word -> the class the user chose (WordClass)
    // The copy optionsFor made for this sentence. A later TS_setmode changes State::options, not
    // this one.
    JeOptions options;
    JeResult result;
    std::string out;                 // Shift-JIS
    std::vector<uint32_t> termStart;  // terms + 1

    // Gives a word's place in the Shift-JIS original as start and end, the end not included. Words
    // hold UTF-8 offsets, which sjisAt turns into Shift-JIS ones, so sjisAt needs at least one
    // element.
    std::pair<uint32_t, uint32_t> wordRange(int w) const {
        const JeWord& word = result.words[std::size_t(w)];
        const auto at = [&](uint32_t u) {
            // An offset past the table counts as the end of the text.
            return orig.sjisAt[std::min<std::size_t>(u, orig.sjisAt.size() - 1)];
        };
        const uint32_t s = at(word.start);
        // The end is kept from falling before the start, as callers subtract the two as unsigned
        // numbers.
        return {s, std::max(s, at(word.end))};
    }
};

}  // namespace

// What the engine object keeps between calls, guarded by its mutex_. The translating calls set the
// current sentence, the word calls change its choices and run it again, and the getters read from
// it.
struct TRTranEngineJE::State {
    std::string mecabDir;
    std::string home;
    std::shared_ptr<Analyzer> analyzer;
    IrregularForms irregular;
    // Below 0 until TS_init has opened the system dictionary; lookup then leaves that dictionary
    // out.
    int systemSlot = -1;
    // True from the start, so the system dictionary is used even when TS_setDictName is never
    // called.
    bool systemInList = true;
    struct User {
        // The path without ".jdc", the form in which the slots are opened.
        std::string path;
        int id;
        int slot;
        // The file's write time when the slot was opened; refreshUsers compares against it.
        fs::file_time_type stamp;
    };
    std::vector<User> users;
    std::vector<std::string> unopened;
    // Learning: headword -> the translation chosen, kept in the list's learning file.
    std::string learnPath;
    // True only once TS_setDictName has accepted a learning file. The learned map may still hold
    // old pairs while this is false, so it has to be tested before the map is used.
    bool learnInList = false;
    std::map<std::string, std::string> learned;

    // Settings from the mode string.
    JeOptions options;
    bool learn = true;
    // These four are kept between calls of TS_setmode, which picks the subject and object strings
    // from them. Changing them alone has no effect on a translation.
    int subjectIndex = 1, objectIndex = 0;
    std::vector<std::string> subjects{"", "I", "we", "you", "he", "she", "it", "they"};
    std::vector<std::string> objects{"", "it", "them"};

    // Holds results by text and kind only, so a call that changes settings, dictionaries or
    // learned words has to clear it.
    ResultCache<JeResult> cache;
    std::optional<Sentence> current;
    // The sentences of the last TS_translate, in the order the caller received them, so that an
    // index given to TS_setTran finds the right one.
    std::vector<Sentence> alternatives;

    // Collects the entries for one headword for the translator. The order matters: the learned
    // choice, then the user dictionaries in list order, then the system dictionary. Both
    // learnInList and learn must be true for a learned choice to appear.
    std::vector<LexEntry> lookup(const std::string& headword) {
        std::vector<LexEntry> out;
        LexshiftSlots& slots = LexshiftSlots::shared();
        // A learned choice comes first: it is what the user chose over the others.
        if (learnInList && learn)
            if (auto l = learned.find(headword); l != learned.end())
                out.push_back(LexEntry{"", "", "", {l->second}, kDictLearning});
        for (const User& u : users)
            for (auto& e : slots.read(u.slot, headword))
                out.push_back(LexEntry{e.pos, e.type, e.frame, std::move(e.translations), u.id});
        if (systemInList && systemSlot >= 0)
            for (auto& e : slots.read(systemSlot, headword))
                out.push_back(LexEntry{e.pos, e.type, e.frame, std::move(e.translations), kDictSystem});
        return out;
    }

    // A user dictionary whose file changed since it was opened is opened again.
    void refreshUsers() {
        bool changed = false;
        for (User& u : users) {
            std::error_code ec;
            const auto stamp = fs::last_write_time(u.path + ".jdc", ec);
            // A time that can't be read leaves the slot open as it is. Any different time counts
            // as a change, not just a later one, so a file put back from an older copy is opened
            // again too.
            if (!ec && stamp != u.stamp) {
                LexshiftSlots::shared().close(u.slot);
                u.slot = LexshiftSlots::shared().open(u.path);
                u.stamp = stamp;
                changed = true;
            }
        }
        // Results in the cache may rest on entries the file no longer has.
        if (changed) cache.clear();
    }

    // Makes the options for one sentence from the settings and its kind, leaving the settings
    // untouched. The shift comes before the mask, so kind 0x30 gives option 3 and the subject
    // "you". Option 0, option 10 and those above 15 keep the subject settings as they are.
    JeOptions optionsFor(uint16_t kind) const {
        JeOptions o = options;
        const int option = kind >> 4 & 0xFF;
        static const char* kSubjects[] = {"", "I", "you", "it", "he", "she", "we", "they"};
        if (option == 1 || option == 9) {
            o.subjectMode = 1;
            // Options 1 and 9 use the subject from the settings; when that is empty, "[S]" marks
            // the place.
            o.subject = o.subject.empty() ? "[S]" : o.subject;
        } else if (option >= 2 && option <= 8) {
            o.subjectMode = 1;
            o.subject = kSubjects[option - 1];
        } else if (option == 11) {
            o.subjectMode = 2;
        } else if (option >= 12 && option <= 15) {
            // Options 12 to 15 become subject modes 3 to 6.
            o.subjectMode = option - 9;
        }
        return o;
    }

    // Translates a sentence with its present choices and refreshes result, out and termStart. The
    // calls that translate or change a word all come through here. The caller must hold mutex_.
    void run(Sentence& s) {
        // Comes before the cache is asked, since a changed dictionary file empties the cache.
        refreshUsers();
        std::string key;
        // Chosen candidates, chosen classes, units and patterns aren't part of the key, so a
        // sentence with one of them neither reads nor fills the cache.
        const bool cacheable = s.overrides.empty() && s.classes.empty() && s.units.empty() && !s.pattern;
        if (cacheable) {
            key = s.orig.utf8 + '\x01' + std::to_string(s.kind);
            if (const JeResult* hit = cache.find(key)) {
                s.result = *hit;
                // The cache keeps only the result, so the text and its offsets are made again on a
                // hit.
                encode(s);
                return;
            }
        }
        if (!analyzer) {
            // Without an analyzer the result has no words or terms, and encode then gives an empty
            // text.
            s.result = JeResult{};
        } else {
            JeTranslator t(*analyzer, [this](const std::string& h) { return lookup(h); },
                           irregular);
            s.result = t.translate(s.orig.utf8, s.options, s.overrides, s.units, s.classes);
        }
        // Comes after the translation because the slots are filled from its terms, and before
        // encode because it replaces those terms.
        if (s.pattern) completePattern(s);
        encode(s);
        if (cacheable) cache.put(std::move(key), s.result);
    }

    // A pattern from the memory: each run of Japanese characters is a slot holding words of
    // the original and becomes their translation; the rest stays as written.
    void completePattern(Sentence& s) {
        const std::string& p = *s.pattern;
        std::vector<JeTerm> terms;
        std::size_t at = 0;
        // Tells by the first byte of a UTF-8 character: E3 and up covers the characters from
        // U+3000 on, kana and kanji among them. It must be asked at the start of a character only,
        // as later bytes lie below E3.
        const auto japanese = [&](std::size_t i) { return static_cast<unsigned char>(p[i]) >= 0xE3; };
        while (at < p.size()) {
            std::size_t end = at;
            const bool jp = japanese(at);
            while (end < p.size() && japanese(end) == jp) {
                const unsigned char b = static_cast<unsigned char>(p[end]);
                // Moves on by whole characters, so the next test falls on a first byte again.
                end += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            }
            // A character cut off at the end of the pattern would carry the position past it.
            end = std::min(end, p.size());
            const std::string run = p.substr(at, end - at);
            if (!jp) {
                terms.push_back(JeTerm{run, -1});
            } else {
                // The words of the original inside the slot text.
                bool any = false;
                // Takes the terms in the order of the translation, not in the order the words
                // stand in the slot.
                for (std::size_t t = 0; t < s.result.terms.size(); ++t) {
                    const int w = s.result.terms[t].word;
                    if (w < 0) continue;
                    const JeWord& word = s.result.words[std::size_t(w)];
                    const std::string src = s.orig.utf8.substr(word.start, word.end - word.start);
                    // A word belongs to the slot when its original text occurs anywhere in the
                    // run, so one word can fill more than one slot.
                    if (run.find(src) != std::string::npos) {
                        // The separating blank has word -1, so it belongs to no word when
                        // positions or marks are looked up.
                        if (any) terms.push_back(JeTerm{" ", -1});
                        terms.push_back(s.result.terms[t]);
                        any = true;
                    }
                }
                // A slot that holds none of the original's words stays as written.
                if (!any) terms.push_back(JeTerm{run, -1});
            }
            at = end;
        }
        s.result.terms = std::move(terms);
    }

    // Joins the terms into the Shift-JIS text and notes where each begins. No blanks are added, so
    // spacing has to be in the terms themselves. Terms of 3 and 5 bytes give the starts 0, 3 and
    // 8; the last one is the end of the text, so termStart[t + 1] works for the last term too.
    static void encode(Sentence& s) {
        s.out.clear();
        s.termStart.clear();
        for (const JeTerm& t : s.result.terms) {
            s.termStart.push_back(uint32_t(s.out.size()));
            s.out += toSjis(t.text);
        }
        s.termStart.push_back(uint32_t(s.out.size()));
    }

    static std::vector<TRPhraseEntry> marksOf(const TRPhrase* phrase, const SjisText& orig) {
        return readPhraseMarks(phrase, orig.sjis.size());
    }

    // Turns marks of levels 8 to 12 into units for the translator and passes over the others. A
    // mark's end is its last byte, a unit's end is one past it, hence the + 1. Level 12 is handed
    // on as a flag.
    static std::vector<JeTranslator::Unit> unitsOf(const std::vector<TRPhraseEntry>& marks,
                                                   const SjisText& orig) {
        std::vector<JeTranslator::Unit> units;
        for (const auto& m : marks)
            if (m.level == 12 || (m.level >= 8 && m.level <= 11))
                units.push_back({orig.utf8At[std::size_t(m.start)],
                                 orig.utf8At[std::size_t(m.end) + 1], m.level == 12});
        return units;
    }

    // Carries the marks of the original over to the translation. For each mark it takes the
    // smallest span that covers the terms of the words inside it, so text standing between two
    // such terms is marked as well.
    void tranMarks(const Sentence& s, TRPhrase* out) const {
        out->count = 0;
        for (const auto& m : s.origMarks) {
            // These starting values leave lo above hi when no term is found, and the mark is then
            // dropped.
            uint32_t lo = UINT32_MAX, hi = 0;
            for (std::size_t t = 0; t < s.result.terms.size(); ++t) {
                const int w = s.result.terms[t].word;
                if (w < 0 || w >= int(s.result.words.size())) continue;
                const auto [ws, we] = s.wordRange(w);
                // Only a word lying wholly within the mark counts. The mark's end is its last
                // byte, the word's end is one past it.
                if (ws < uint32_t(m.start) || we > uint32_t(m.end) + 1) continue;
                lo = std::min(lo, s.termStart[t]);
                hi = std::max(hi, s.termStart[t + 1]);
            }
            // Positions are stored as signed 16-bit numbers, so a span ending beyond 0x7FFF is
            // dropped. Marks beyond the room in the list are dropped too.
            if (lo >= hi || hi > 0x7FFF || out->count >= kTRPhraseMax) continue;
            out->entries[out->count++] = TRPhraseEntry{m.level, int16_t(lo), int16_t(hi - 1)};
        }
    }

    // Guards the calls that take a word number. Callers treat only a result below 0 as an error,
    // so both codes must stay negative.
    int wordCheck(int w) const {
        if (!current) return kTSErrNoSentence;
        if (w < 0 || w >= int(current->result.words.size())) return kTSErrWordRange;
        return 0;
    }

    // Writes the whole learned map to learnPath. The header must come first: TS_setDictName
    // refuses a file with content that doesn't begin with it. Callers put the map back when this
    // returns false, so memory and file stay alike.
    bool saveLearning() const {
        std::string text = std::string(kLearnHeader) + ": headword <TAB> translation (UTF-8).\n";
        for (const auto& [h, t] : learned) text += h + "\t" + t + "\n";
        std::string error;
        return writeFileAtomically(learnPath, text, &error);
    }

    // The analysis data of a sentence (docs/analysis-data-je.md).
    std::string analysisData(const Sentence& s) const;
};

// Packs the sentence into the bytes TS_getInfo hands out and TS_setInfo reads: two leading bytes,
// a table of 16-bit words written as varints, the two texts, and the choices needed to translate
// again. The order is a contract with TS_setInfo and must change in both.
std::string TRTranEngineJE::State::analysisData(const Sentence& s) const {
    // The decoded table, as 16-bit words.
    std::vector<uint16_t> words(kJeHeaderWords, 0);
    // A word and the start and length of each of its terms in the translation.
    struct Rec {
        int word;
        std::vector<std::pair<uint32_t, uint32_t>> tran;
    };
    std::vector<Rec> recs;
    // Words beyond kJeMaxRecords get no record, and a word keeps at most eight ranges in the
    // translation.
    for (int w = 0; w < int(s.result.words.size()) && int(recs.size()) < kJeMaxRecords; ++w) {
        Rec r{w, {}};
        for (std::size_t t = 0; t < s.result.terms.size(); ++t)
            if (s.result.terms[t].word == w && r.tran.size() < 8)
                r.tran.emplace_back(s.termStart[t], s.termStart[t + 1] - s.termStart[t]);
        recs.push_back(std::move(r));
    }
    // What fits the application's table with both texts: records are dropped from the end
    // until the words fit, and the texts are written empty when they do not.
    const std::size_t budget = (kJeTableSize - kJeTableSlack) / 2;
    // Counts in 16-bit words: the header, the fixed part of each record, and two words for each
    // range. Two records with one and two translation ranges need 2 * 2 + 2 * 3 = 10 words for
    // ranges.
    const auto wordsNeeded = [&] {
        std::size_t n = kJeHeaderWords + recs.size() * kJeRecordWords;
        for (const auto& r : recs) n += 2 * (1 + r.tran.size());
        return n;
    };
    while (!recs.empty() && wordsNeeded() + 1 > budget) recs.pop_back();
    const std::size_t recordsAt = kJeHeaderWords;
    std::size_t rangesAt = recordsAt + recs.size() * kJeRecordWords;
    // Counts ranges, not words. When the first record has one translation range, it uses ranges 0
    // and 1, and the second record starts at 2.
    int range = 0;
    std::vector<uint16_t> ranges;
    for (const auto& r : recs) {
        const auto [ws, we] = s.wordRange(r.word);
        const JeWord& jw = s.result.words[std::size_t(r.word)];
        // The fields pushed here must come to kJeRecordWords words, or rangesAt, worked out
        // beforehand, would point to the wrong place.
        words.push_back(uint16_t(range));
        words.push_back(1);
        words.push_back(uint16_t(r.tran.size()));
        words.push_back(0);
        words.push_back(0);
        words.push_back(uint16_t(int16_t(jw.dictId)));
        words.push_back(uint16_t(classNumber(jw.cls)));
        // The word's place in the original comes first, followed by its places in the translation;
        // the record's counts rely on this order.
        ranges.push_back(uint16_t(ws));
        ranges.push_back(uint16_t(we - ws));
        for (const auto& [start, length] : r.tran) {
            ranges.push_back(uint16_t(start));
            ranges.push_back(uint16_t(length));
        }
        range += int(1 + r.tran.size());
    }
    words.insert(words.end(), ranges.begin(), ranges.end());
    const std::size_t textAt = words.size() * 2;
    const std::size_t room = (kJeTableSize - kJeTableSlack) - textAt;
    std::string first = s.orig.sjis, second = s.out;
    if (first.size() + 1 + second.size() + 1 > room) first.clear(), second.clear();
    // The header was left as zeros at the start and is filled now that the offsets are known.
    // Offsets are in bytes of the decoded table, hence the doubling of word positions.
    words[0] = uint16_t(recs.size());
    words[1] = 0;
    words[2] = uint16_t(recordsAt * 2);
    words[3] = uint16_t(rangesAt * 2);
    words[4] = uint16_t(words.size() * 2);  // no child list
    words[5] = uint16_t(textAt);
    // The second text begins after the first and its zero byte.
    words[6] = uint16_t(textAt + first.size() + 1);
    std::string data;
    // The version sits in the upper four bits, where TS_setInfo looks for it.
    data += char(kJeDataVersion << 4);
    data += char(s.options.contractions ? 0x02 : 0);
    // The words are written as varints, so they take one to three bytes here, while the offsets in
    // the header count two bytes for each. A reader has to decode the table before using them.
    putVarint(data, int64_t(words.size()));
    for (uint16_t w : words) putVarint(data, w);
    data += first;
    data += '\0';
    data += second;
    data += '\0';
    // What a restore needs: the kind, the word count, each word's chosen candidate and each
    // word's chosen class.
    putVarint(data, s.kind);
    // TS_setInfo uses this count as the limit for the word numbers that follow.
    putVarint(data, int64_t(s.result.words.size()));
    putVarint(data, int64_t(s.overrides.size()));
    for (const auto& [w, c] : s.overrides) {
        putVarint(data, w);
        putVarint(data, c);
    }
    putVarint(data, int64_t(s.classes.size()));
    for (const auto& [w, c] : s.classes) {
        putVarint(data, w);
        putVarint(data, c);
    }
    return data;
}

std::string TRTranEngineJE::defaultMecabDictionary() { return WB_MECAB_DIC; }

// Only stores the path. Until TS_init has opened the analyzer, the translating calls return
// kTSErrNotInit.
TRTranEngineJE::TRTranEngineJE(std::string mecabDictionary) : state_(std::make_unique<State>()) {
    state_->mecabDir = std::move(mecabDictionary);
}

TRTranEngineJE::~TRTranEngineJE() {
    LexshiftSlots& slots = LexshiftSlots::shared();
    // Held across the loop, although close takes a lock of its own; the slots' mutex must
    // therefore let the same thread lock it again.
    std::lock_guard lock(slots.mutex());
    for (const auto& u : state_->users) slots.close(u.slot);
}

// Opens what a translation needs: the analyzer, the system dictionary and the table of irregular
// forms. It may be called again: an analyzer already open is kept, and open gives back the slot it
// already has for the same path.
int TRTranEngineJE::TS_init(const std::string& homePath) {
    std::lock_guard lock(mutex_);
    State& s = *state_;
    s.home = homePath;
    std::error_code ec;
    const std::string sys = homePath + "/sys/";
    if (!fs::is_regular_file(sys + "jesys.jdc", ec) || !fs::is_regular_file(sys + "jesys.idx", ec) ||
        !fs::is_regular_file(sys + "jesysx", ec))
        return kTSErrNotInstalled;
    std::string error;
    if (!s.analyzer) s.analyzer = Analyzer::open(s.mecabDir, &error);
    if (!s.analyzer) return kTSErrNotInstalled;
    s.systemSlot = LexshiftSlots::shared().open(sys + "jesys");
    if (s.systemSlot < 0) return kTSErrNotInstalled;
    // The English irregular forms: base <TAB> past <TAB> past participle.
    std::vector<std::string> lines;
    if (!readTextLines(sys + "jesysx", &lines, &error)) return kTSErrNotInstalled;
    s.irregular.clear();
    for (const auto& line : lines) {
        if (line.empty() || line[0] == '#') continue;
        // For "go", "went" and "gone" with tabs between them, a is 2 and b is 7. Without a tab a
        // is npos, a + 1 wraps to 0 and the second search finds nothing either; both are tested
        // before use.
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        s.irregular[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }
    // Results made with the earlier tables must not be served again.
    s.cache.clear();
    return 0;
}

// The client's own lock is separate from mutex_, which calls take for themselves while they use
// the state.
int TRTranEngineJE::TS_lock(int) { return clientLock_.lock(); }
int TRTranEngineJE::TS_unlock() { return clientLock_.unlock(); }

int TRTranEngineJE::TS_version(uint32_t* length, char* text) {
    return copyOut(kVersionText, length, text);
}

// Translates one sentence and makes it the current one, with no alternatives. Positions in the
// marks count bytes of the Shift-JIS text.
int TRTranEngineJE::TS_translateSimple(int, uint16_t kind, const char* orig, const char* pattern,
                                       uint32_t* length, char* tran, TRPhrase* origPhrase,
                                       TRPhrase* tranPhrase) {
    const auto text = readText(orig);
    if (!text || !length || !tran) return kTSErrArgument;
    // A null pattern means none, just as an empty one does; a pattern that can't be read is an
    // error.
    const auto pat = pattern ? readText(pattern) : std::optional<std::string>("");
    if (!pat) return kTSErrArgument;
    // Where both locks are needed, mutex_ is taken first and the slots' mutex second. Keep this
    // order in new calls, or two threads could wait for each other. Holding the second for the
    // whole run keeps other users of the slots from closing a dictionary between two look-ups.
    std::lock_guard lock(mutex_);
    std::lock_guard slots(LexshiftSlots::shared().mutex());
    State& s = *state_;
    if (!s.analyzer) return kTSErrNotInit;
    Sentence sentence;
    sentence.orig = SjisText::decode(*text);
    sentence.kind = kind;
    sentence.origMarks = State::marksOf(origPhrase, sentence.orig);
    sentence.units = State::unitsOf(sentence.origMarks, sentence.orig);
    if (!pat->empty()) sentence.pattern = toUtf8(*pat);
    sentence.options = s.optionsFor(kind);
    s.run(sentence);
    // An error from copyOut doesn't stop the call: the sentence still becomes the current one, and
    // TS_getTrnTxt can fetch its text.
    const int rc = copyOut(sentence.out, length, tran);
    // Must come before the sentence is moved into current.
    if (tranPhrase) s.tranMarks(sentence, tranPhrase);
    s.current = std::move(sentence);
    s.alternatives.clear();
    return rc;
}

// Hands out the current sentence as analysis data, with its marks in the original and in the
// translation if asked for. Nothing is written when the data doesn't fit.
int TRTranEngineJE::TS_getInfo(int, uint32_t* length, TRInfo* info, TRPhrase* first,
                               TRPhrase* second) {
    if (!length || !info) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (!s.current) return kTSErrNoSentence;
    const std::string data = s.analysisData(*s.current);
    if (data.size() > infoCapacity(length)) return kTSErrTooSmall;
    std::memcpy(info->data, data.data(), data.size());
    info->length = uint32_t(data.size());
    *length = uint32_t(data.size());
    if (first) {
        first->count = int16_t(s.current->origMarks.size());
        std::copy(s.current->origMarks.begin(), s.current->origMarks.end(), first->entries);
    }
    if (second) s.tranMarks(*s.current, second);
    return 0;
}

// Gives the translation and its variants as texts ending in a zero byte, one after another. The
// maximum counts the first translation too.
int TRTranEngineJE::TS_translate(int, int maximum, uint16_t kind, const char* orig, int* count,
                                 uint32_t* length, TRInfo* info, TRPhrase* origPhrase) {
    const auto text = readText(orig);
    if (!text || !count || !length || !info || maximum <= 0) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    std::lock_guard slots(LexshiftSlots::shared().mutex());
    State& s = *state_;
    if (!s.analyzer) return kTSErrNotInit;
    Sentence base;
    base.orig = SjisText::decode(*text);
    base.kind = kind;
    base.origMarks = State::marksOf(origPhrase, base.orig);
    base.units = State::unitsOf(base.origMarks, base.orig);
    base.options = s.optionsFor(kind);
    // The translation first, then one other candidate of one word at a time, each text once.
    std::vector<Sentence> alternatives;
    // base stays without a result or choices, so each variant starts from the plain sentence and
    // differs in one word.
    Sentence first = base;
    s.run(first);
    alternatives.push_back(first);
    for (std::size_t w = 0; w < first.result.words.size(); ++w) {
        const int n = int(first.result.words[w].candidates.size());
        // Candidate 0 is passed over; the plain run stands for it. With a maximum of 3 and words
        // with two and three candidates, the runs are word 0 with candidate 1, then word 1 with
        // candidate 1, and the loops stop if both texts are new.
        for (int k = 1; k < n && int(alternatives.size()) < maximum; ++k) {
            Sentence alt = base;
            alt.overrides[int(w)] = k;
            s.run(alt);
            const bool seen = std::any_of(alternatives.begin(), alternatives.end(),
                                          [&](const Sentence& a) { return a.out == alt.out; });
            if (!seen) alternatives.push_back(std::move(alt));
        }
    }
    const uint32_t capacity = infoCapacity(length);
    uint32_t used = 0;
    int fitted = 0;
    for (const auto& alt : alternatives) {
        // Stops at the first text that doesn't fit, even if a later one would, so the texts stay
        // numbered as in alternatives.
        if (used + alt.out.size() + 1 > capacity) break;
        std::memcpy(info->data + used, alt.out.c_str(), alt.out.size() + 1);
        used += uint32_t(alt.out.size() + 1);
        ++fitted;
    }
    // Not even the first fits: the earlier current sentence and its alternatives stay in place.
    if (fitted == 0) return kTSErrTooSmall;
    // Only what the caller has received can be chosen with TS_setTran.
    alternatives.resize(std::size_t(fitted));
    *count = fitted;
    *length = used;
    info->length = used;
    // Copied before the list is moved away on the next line.
    s.current = alternatives.front();
    s.alternatives = std::move(alternatives);
    return 0;
}

int TRTranEngineJE::TS_setTran(int, int index) {
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (index < 0 || index >= int(s.alternatives.size())) return kTSErrArgument;
    // A copy, so later changes to the current sentence leave the alternative as it was and the
    // caller can come back to it.
    s.current = s.alternatives[std::size_t(index)];
    return 0;
}

int TRTranEngineJE::TS_getTrnTxt(int, uint32_t* length, char* text) {
    std::lock_guard lock(mutex_);
    if (!state_->current) return kTSErrNoSentence;
    return copyOut(state_->current->out, length, text);
}

// Reads the mode string field by field. A good field takes effect even when another is bad; the
// call then still returns kTSErrArgument. A bad field keeps its earlier setting.
int TRTranEngineJE::TS_setmode(int, const char* mode) {
    const auto text = readText(mode);
    if (!text) return kTSErrArgument;
    const std::string m = toUtf8(*text);
    std::lock_guard lock(mutex_);
    State& s = *state_;
    // A#:X#:{learn}{not}{subject mode}{shiteiru}{index}:{subjects}:{object index}:{objects}
    std::vector<std::string> f;
    std::size_t at = 0;
    // Splits at the first five colons only. With fewer colons the list comes out short, and the
    // size tests below count that as bad.
    for (int i = 0; i < 5; ++i) {  // the last field (the objects) may hold anything
        const std::size_t colon = m.find(':', at);
        if (colon == std::string::npos) break;
        f.push_back(m.substr(at, colon - at));
        at = colon + 1;
    }
    f.push_back(m.substr(std::min(at, m.size())));
    // Empty items are kept, because the index counts them; an empty list gives one empty item.
    const auto split = [](const std::string& list) {
        std::vector<std::string> items;
        std::size_t a = 0;
        for (;;) {
            const std::size_t comma = list.find(',', a);
            items.push_back(list.substr(a, comma - a));
            if (comma == std::string::npos) return items;
            a = comma + 1;
        }
    };
    const auto digits = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    bool bad = f.size() < 6;
    if (f.size() > 0 && (f[0] == "A0" || f[0] == "A1")) s.options.noArticles = f[0] == "A1";
    else bad = true;
    if (f.size() > 1 && (f[1] == "X0" || f[1] == "X1")) s.options.romanise = f[1] == "X1";
    else bad = true;
    // "10111" switches learning on and contractions off, sets subject mode 1 and shiteiru 1, and
    // takes the rest, "1", as the subject index. The limit of nine digits keeps the index within
    // what stoi can hold.
    if (f.size() > 2 && f[2].size() >= 5 && digits(f[2]) && f[2].size() <= 9) {
        s.learn = f[2][0] == '1';
        s.options.contractions = f[2][1] == '1';
        const int mode = f[2][2] - '0';
        const int te = f[2][3] - '0';
        if (mode <= 6) s.options.subjectMode = mode; else bad = true;
        if (te >= 1 && te <= 3) s.options.shiteiru = te; else bad = true;
        s.subjectIndex = std::stoi(f[2].substr(4));
    } else {
        bad = true;
    }
    if (f.size() > 3) s.subjects = split(f[3]);
    if (f.size() > 4 && digits(f[4]) && f[4].size() <= 6) s.objectIndex = std::stoi(f[4]);
    else if (f.size() > 4) bad = true;
    if (f.size() > 5) s.objects = split(f[5]);
    // The subject the list names: the user's own string is item 0.
    s.options.subject = s.subjectIndex >= 0 && s.subjectIndex < int(s.subjects.size())
                            ? s.subjects[std::size_t(s.subjectIndex)]
                            : std::string();
    s.options.object = s.objectIndex >= 0 && s.objectIndex < int(s.objects.size())
                           ? s.objects[std::size_t(s.objectIndex)]
                           : std::string();
    // The options aren't in the cache key, so results made under the old ones have to go.
    s.cache.clear();
    return bad ? kTSErrArgument : 0;
}

// Acts only on the word "NUM" with the part of speech "OTHER", which sets how numbers are written.
// Other words are accepted with 0 and change nothing, and an unknown style keeps the one in force.
int TRTranEngineJE::TS_setYakuMode(const char* word, const char* partOfSpeech, const char*,
                                   const char* translation) {
    const auto w = readText(word), pos = readText(partOfSpeech), yaku = readText(translation);
    if (!w || !pos || !yaku) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (*w == "NUM" && *pos == "OTHER") {
        if (*yaku == "auto") s.options.numbers = NumberStyle::Auto;
        else if (*yaku == "legal") s.options.numbers = NumberStyle::Legal;
        else if (*yaku == "digit") s.options.numbers = NumberStyle::Digit;
        else if (*yaku == "spellout") s.options.numbers = NumberStyle::Spellout;
        s.cache.clear();
    }
    return 0;
}

int TRTranEngineJE::TS_clearCache(int) {
    std::lock_guard lock(mutex_);
    state_->cache.clear();
    return 0;
}

// Replaces the dictionary list. The old user slots are closed first, then the items are taken in
// order, which is also the order lookup uses. Returns how many items could not be used, so 0 means
// all went well.
int TRTranEngineJE::TS_setDictName(int, const char* dictionaryList) {
    const auto list = readText(dictionaryList);
    if (!list) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    LexshiftSlots& slots = LexshiftSlots::shared();
    std::lock_guard slotLock(slots.mutex());
    State& s = *state_;
    for (const auto& u : s.users) slots.close(u.slot);
    s.users.clear();
    s.unopened.clear();
    // The system slot itself stays open; this only decides whether lookup reads it.
    s.systemInList = false;
    s.learnInList = false;
    for (const DictionaryListItem& d : readDictionaryList(*list)) {
        using Kind = DictionaryListItem::Kind;
        if (d.kind == Kind::System) {
            s.systemInList = true;
        } else if (d.kind == Kind::Learning) {
            std::error_code ec;
            std::vector<std::string> lines;
            std::string error;
            if (fs::exists(d.path, ec) && !fs::is_regular_file(d.path, ec)) {
                s.unopened.push_back(d.item);
                continue;
            }
            // A file that cannot be read, or is not a learning dictionary, is left alone:
            // learning never overwrites it.
            if (!readTextLines(d.path, &lines, &error) ||
                (!lines.empty() && lines.front().rfind(kLearnHeader, 0) != 0)) {
                s.unopened.push_back(d.item);
                continue;
            }
            // The old map is dropped only here, once the new file has been accepted.
            s.learned.clear();
            for (const auto& line : lines) {
                const std::size_t tab = line.find('\t');
                // The header has no use as a pair; lines beginning with "#" and lines without a
                // tab are passed over.
                if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
                s.learned[line.substr(0, tab)] = line.substr(tab + 1);
            }
            s.learnPath = d.path;
            s.learnInList = true;
            // A learning file that doesn't exist yet is written at once. saveLearning uses
            // learnPath and learned, so both must be set before this.
            if (!fs::exists(d.path, ec) && !s.saveLearning()) {
                s.learnInList = false;
                s.unopened.push_back(d.item);
            }
        } else if (d.kind == Kind::User) {
            std::string base = d.path;
            // The slots take a path without the extension: "/d/my.jdc" becomes "/d/my". A path
            // without it is used as it stands.
            if (base.size() > 4 && base.compare(base.size() - 4, 4, ".jdc") == 0)
                base.resize(base.size() - 4);
            std::error_code ec;
            const fs::path file(base + ".jdc");
            // The test for a symbolic link catches one whose target is gone, which exists()
            // reports as not there.
            if (d.letter == 'W' && !fs::exists(file, ec) && !fs::is_symlink(file, ec)) {
                // Only where nothing exists: a folder or another file is never replaced.
                if (uijd_create(base.c_str(), 0) != 0) {
                    s.unopened.push_back(d.item);
                    continue;
                }
            }
            if (!fs::is_regular_file(file, ec)) {
                s.unopened.push_back(d.item);
                continue;
            }
            const int slot = slots.open(base);
            // Only slots below 10 are kept for user dictionaries. One opened beyond that is closed
            // again and its item reported.
            if (slot < 0 || slot >= 10) {
                if (slot >= 10) slots.close(slot);
                s.unopened.push_back(d.item);
                continue;
            }
            // The write time goes in with the slot, so refreshUsers can notice a later change.
            s.users.push_back({base, d.id, slot, fs::last_write_time(file, ec)});
        } else {
            s.unopened.push_back(d.item);
        }
    }
    s.cache.clear();
    return int(s.unopened.size());
}

// Restores a sentence from the data of analysisData by translating it again with the saved
// choices. The saved table and translation are stepped over, so the outcome follows the present
// dictionaries and settings.
int TRTranEngineJE::TS_setInfo(int, const char* orig, const char*, uint32_t length,
                               const unsigned char* data, const TRPhrase* origPhrase,
                               const TRPhrase*) {
    std::lock_guard lock(mutex_);
    std::lock_guard slots(LexshiftSlots::shared().mutex());
    State& s = *state_;
    // A refused restore leaves no current sentence, so later word calls can't act on the one
    // before.
    const auto refuse = [&](int rc) {
        s.current.reset();
        s.alternatives.clear();
        return rc;
    };
    if (!data || length < 3 || !s.analyzer) return refuse(kTSErrBadData);
    // Never reads beyond what a TRInfo can hold, whatever length says.
    Reader r{data, std::min<std::size_t>(length, kTRInfoSize)};
    if ((data[0] >> 4) != kJeDataVersion) return refuse(kTSErrBadData);
    // Skips the version byte and the flag byte; the options come from the present settings and the
    // kind.
    r.at = 2;
    const int64_t count = r.varint();
    if (!r.ok || count > int64_t(kJeTableSize)) return refuse(kTSErrBadData);
    // The table has to be decoded to get past it, as its numbers vary in length.
    for (int64_t i = 0; i < count && r.ok; ++i) r.varint();
    std::string first = r.string();
    r.string();
    const int64_t kind = r.varint();
    const int64_t words = r.varint();
    const int64_t chosen = r.varint();
    if (!r.ok || kind < 0 || kind > 0xFFFF || words < 0 || chosen < 0 || chosen > words)
        return refuse(kTSErrBadData);
    std::map<int, int> overrides;
    for (int64_t i = 0; i < chosen && r.ok; ++i) {
        const int64_t w = r.varint(), c = r.varint();
        // The word must lie within the saved count. How many candidates it has isn't known before
        // the run, so the candidate number only gets a wide limit.
        if (w < 0 || w >= words || c < 0 || c > 0xFFFF) return refuse(kTSErrBadData);
        overrides[int(w)] = int(c);
    }
    // A read past the end gives 0, which passes the range test above, so this test is what catches
    // data cut short.
    if (!r.ok) return refuse(kTSErrBadData);
    // Data written before classes could be chosen ends here.
    std::map<int, int> classes;
    if (r.at < r.n) {
        const int64_t chosenClasses = r.varint();
        if (!r.ok || chosenClasses < 0 || chosenClasses > words) return refuse(kTSErrBadData);
        for (int64_t i = 0; i < chosenClasses && r.ok; ++i) {
            const int64_t w = r.varint(), c = r.varint();
            if (w < 0 || w >= words || c < 0 || c >= kClassCount) return refuse(kTSErrBadData);
            classes[int(w)] = int(c);
        }
        if (!r.ok) return refuse(kTSErrBadData);
    }
    if (orig) {
        const auto text = readText(orig);
        if (!text) return refuse(kTSErrArgument);
        // The caller's text goes before the saved one, which is empty when the texts didn't fit
        // the table.
        first = *text;
    }
    Sentence sentence;
    sentence.orig = SjisText::decode(first);
    sentence.kind = uint16_t(kind);
    sentence.origMarks = State::marksOf(origPhrase, sentence.orig);
    sentence.units = State::unitsOf(sentence.origMarks, sentence.orig);
    sentence.options = s.optionsFor(sentence.kind);
    sentence.overrides = std::move(overrides);
    sentence.classes = std::move(classes);
    s.run(sentence);
    s.current = std::move(sentence);
    s.alternatives.clear();
    return 0;
}

// Finds the word at a byte position, in the original for which 0 and in the translation for 1, and
// gives its ranges in both. A position on no word is not an error: wordNum becomes -1 and the list
// is empty.
int TRTranEngineJE::TS_getEquiv(int, int which, int position, int* wordNum, uint32_t* length,
                                TRRangeList* ranges) {
    if (!wordNum || !length || !ranges || (which != 0 && which != 1)) return kTSErrArgument;
    // The full list is asked for up front, however few ranges come back.
    if (*length < sizeof(TRRangeList)) return kTSErrTooSmall;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (!s.current) return kTSErrNoSentence;
    const Sentence& c = *s.current;
    const std::size_t limit = which == 0 ? c.orig.sjis.size() : c.out.size();
    if (position < 0 || std::size_t(position) >= limit) return kTSErrWordRange;
    int found = -1;
    if (which == 0) {
        for (std::size_t w = 0; w < c.result.words.size() && found < 0; ++w) {
            const auto [ws, we] = c.wordRange(int(w));
            if (uint32_t(position) >= ws && uint32_t(position) < we) found = int(w);
        }
    } else {
        for (std::size_t t = 0; t < c.result.terms.size() && found < 0; ++t)
            if (c.result.terms[t].word >= 0 && uint32_t(position) >= c.termStart[t] &&
                uint32_t(position) < c.termStart[t + 1])
                found = c.result.terms[t].word;
    }
    *wordNum = found;
    ranges->origCount = ranges->tranCount = 0;
    if (found >= 0) {
        const auto [ws, we] = c.wordRange(found);
        // The original's range takes the first place and the translation's follow, so origCount is
        // also the index of the first of those.
        ranges->ranges[0] = EG_TEXT_RANGE_T{uint16_t(ws), uint16_t(we - ws)};
        ranges->origCount = 1;
        for (std::size_t t = 0; t < c.result.terms.size(); ++t) {
            if (c.result.terms[t].word != found) continue;
            if (ranges->origCount + ranges->tranCount >= kTRRangeMax) break;
            ranges->ranges[ranges->origCount + ranges->tranCount++] = EG_TEXT_RANGE_T{
                uint16_t(c.termStart[t]), uint16_t(c.termStart[t + 1] - c.termStart[t])};
        }
    }
    *length = uint32_t(4 + 4 * (ranges->origCount + ranges->tranCount));
    return 0;
}

// Lists the classes a word can be read in, each name ending in a zero byte. The position in this
// list is the number TS_setHinshi takes.
int TRTranEngineJE::TS_getHinshi(int, int wordNum, int* count, uint32_t* length, char* buffer) {
    if (!count || !length || !buffer) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (int rc = s.wordCheck(wordNum); rc < 0) return rc;
    const JeWord& word = s.current->result.words[std::size_t(wordNum)];
    std::string names;
    for (int c : word.classes) names.append(toSjis(kClassNames[c])).push_back('\0');
    if (names.size() > *length) return kTSErrTooSmall;
    std::memcpy(buffer, names.data(), names.size());
    *count = int(word.classes.size());
    *length = uint32_t(names.size());
    return 0;
}

// Reads a word in another of its classes and translates again. Number 0 leaves the sentence as it
// is.
int TRTranEngineJE::TS_setHinshi(int, int wordNum, int hinshiNum) {
    std::lock_guard lock(mutex_);
    std::lock_guard slots(LexshiftSlots::shared().mutex());
    State& s = *state_;
    if (int rc = s.wordCheck(wordNum); rc < 0) return rc;
    Sentence& c = *s.current;
    const std::vector<int> classes = c.result.words[std::size_t(wordNum)].classes;
    if (hinshiNum < 0 || hinshiNum >= int(classes.size())) return kTSErrArgument;
    if (hinshiNum == 0) return 0;
    // The word is read in the chosen class; its candidates are that class's, so an earlier
    // choice among the old ones no longer applies.
    c.classes[wordNum] = classes[std::size_t(hinshiNum)];
    c.overrides.erase(wordNum);
    s.run(c);
    return 0;
}

// Lists a word's candidates, each as its dictionary ID in base 36, the text and a zero byte. The
// position in this list is the number TS_setWord takes.
int TRTranEngineJE::TS_getWord(int, int wordNum, int* count, uint32_t* length, TRInfo* info, int) {
    if (!count || !length || !info) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (int rc = s.wordCheck(wordNum); rc < 0) return rc;
    const JeWord& word = s.current->result.words[std::size_t(wordNum)];
    std::string list;
    for (std::size_t k = 0; k < word.candidates.size(); ++k)
        list.append(base36(word.candidateDict[k])).append(toSjis(word.candidates[k])).push_back('\0');
    if (list.size() > infoCapacity(length)) return kTSErrTooSmall;
    std::memcpy(info->data, list.data(), list.size());
    info->length = uint32_t(list.size());
    *length = uint32_t(list.size());
    *count = int(word.candidates.size());
    return 0;
}

// Chooses a candidate for a word and translates again; -1 takes the choice back. With learning on
// and a learning file in the list, the choice is also written there.
int TRTranEngineJE::TS_setWord(int, int wordNum, int yakuNum) {
    std::lock_guard lock(mutex_);
    std::lock_guard slots(LexshiftSlots::shared().mutex());
    State& s = *state_;
    if (int rc = s.wordCheck(wordNum); rc < 0) return rc;
    Sentence& c = *s.current;
    if (yakuNum == -1) {
        c.overrides.erase(wordNum);
        s.run(c);
        return 0;
    }
    // A reference into the result that the run below replaces, so lemma and candidates must be
    // used before it.
    const JeWord& w = c.result.words[std::size_t(wordNum)];
    if (yakuNum < 0 || yakuNum >= int(w.candidates.size())) return kTSErrArgument;
    int rc = 0;
    c.overrides[wordNum] = yakuNum;
    if (s.learn && s.learnInList) {
        // What is learned stays what the file holds: a failed write takes the choice back
        // (the sentence still shows it).
        const auto before = s.learned;
        s.learned[w.lemma] = w.candidates[std::size_t(yakuNum)];
        if (s.saveLearning()) {
            // Sentences in the cache were made without the learned word.
            s.cache.clear();
            // The learned translation now leads the word's candidates.
            c.overrides[wordNum] = 0;
        } else {
            s.learned = before;
            rc = kTSErrWrite;
        }
    }
    s.run(c);
    return rc;
}

// Bit 0 says a learning file is in use, bit 1 that learning is switched on. TS_setWord learns only
// when the flag is 3.
int TRTranEngineJE::TS_canLearn(int, int* flag) {
    if (!flag) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    *flag = (state_->learnInList ? 1 : 0) | (state_->learn ? 2 : 0);
    return 0;
}

int TRTranEngineJE::TS_setLearn(int, int on) {
    std::lock_guard lock(mutex_);
    state_->learn = on != 0;
    // lookup asks this switch, so cached results may no longer hold.
    state_->cache.clear();
    return 0;
}

// Removes learned words, by headword or, for an empty word, those words of the current sentence
// that have a chosen candidate. The current sentence isn't translated again.
int TRTranEngineJE::TS_delLearn(int, const char* word) {
    const auto text = readText(word);
    if (!text) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    State& s = *state_;
    if (!s.learnInList) return kTSErrNoLearning;
    // "" names the current word only: never every word.
    std::vector<std::string> heads;
    if (text->empty()) {
        if (!s.current) return kTSErrNoSentence;
        for (const auto& [w, c] : s.current->overrides)
            if (w < int(s.current->result.words.size()))
                heads.push_back(s.current->result.words[std::size_t(w)].lemma);
        if (heads.empty()) return kTSErrNotFound;
    } else {
        heads.push_back(toUtf8(*text));
    }
    const auto before = s.learned;
    std::size_t removed = 0;
    // Two words with the same headword do no harm: the second erase removes nothing and adds 0.
    for (const auto& h : heads) removed += s.learned.erase(h);
    if (removed == 0) return kTSErrNotFound;
    if (!s.saveLearning()) {
        s.learned = before;
        return kTSErrWrite;
    }
    s.cache.clear();
    return 0;
}

// Searches for the next unknown word and returns 1 when there is one, otherwise 0. start and
// length work both ways: at first the position to search from and the number of bytes of the text
// to look at, afterwards the place of the word found.
int TRTranEngineJE::TS_searchUnreg(int, const char* text, uint16_t* start, uint16_t* length,
                                   char* word) {
    if (!start || !length || !word) return kTSErrArgument;
    const auto all = readText(text);
    if (!all) return kTSErrArgument;
    // Counted from the beginning of the text, not from start: with start 4 and length 10, bytes 4
    // to 9 are searched.
    const std::size_t limit = std::min<std::size_t>(all->size(), *length);
    if (*start >= limit) return 0;
    std::lock_guard lock(mutex_);
    std::lock_guard slots(LexshiftSlots::shared().mutex());
    State& s = *state_;
    if (!s.analyzer) return kTSErrNotInit;
    const SjisText scan = SjisText::decode(std::string_view(*all).substr(0, limit));
    JeTranslator t(*s.analyzer, [&s](const std::string& h) { return s.lookup(h); }, s.irregular);
    const auto [at, len] = t.findUnknown(scan.utf8, scan.utf8At[*start]);
    if (len == 0) return 0;
    const uint32_t ws = scan.sjisAt[at], we = scan.sjisAt[at + len];
    const std::string bytes = scan.sjis.substr(ws, we - ws);
    // The caller's word buffer needs 255 bytes. A longer word is cut there, while length still
    // gives its full size.
    const std::size_t n = std::min<std::size_t>(bytes.size(), 254);
    std::memcpy(word, bytes.data(), n);
    word[n] = '\0';
    *start = uint16_t(ws);
    *length = uint16_t(we - ws);
    return 1;
}

namespace {
// Turns a file path into the form the dictionary calls take. A name that is just ".jdc" stays
// whole, so the result is never emptied.
std::string withoutExtension(std::string p) {
    if (p.size() > 4 && p.compare(p.size() - 4, 4, ".jdc") == 0) p.resize(p.size() - 4);
    return p;
}
}  // namespace

int TRTranEngineJE::TS_setDictDesc(const char* path, const char* description) {
    const auto p = readText(path), d = readText(description);
    if (!p || !d) return kTSErrArgument;
    // Takes the slots' mutex alone, as the object's own state isn't used.
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    return uijd_set_dicdesc(withoutExtension(*p).c_str(), d->c_str()) == 0 ? 0 : kTSErrWrite;
}

int TRTranEngineJE::TS_getDictDesc(const char* path, uint32_t* length, char* description) {
    const auto p = readText(path);
    if (!p || !length || !description) return kTSErrArgument;
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    char buffer[128] = {};
    if (uijd_get_dicdesc(withoutExtension(*p).c_str(), int(sizeof buffer), buffer) < 0)
        return kTSErrNotFound;
    return copyOut(buffer, length, description);
}

int TRTranEngineJE::TS_getDicKind(int, const char* path) {
    const auto p = readText(path);
    if (!p) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    return dictionaryKind(state_->home, *p);
}

// These five calls only report that they are unsupported and leave their arguments untouched.
int TRTranEngineJE::TS_referDict(const char*, uint32_t*, TRInfo*, int) { return kTSErrUnsupported; }
int TRTranEngineJE::TS_getDict(const char*, uint32_t*, unsigned char*) { return kTSErrUnsupported; }
int TRTranEngineJE::TS_getDictTop(const char*, uint32_t*, unsigned char*) { return kTSErrUnsupported; }
int TRTranEngineJE::TS_getDictNext(const char*, uint32_t*, unsigned char*) { return kTSErrUnsupported; }
int TRTranEngineJE::TS_dispSrc(const char*, uint32_t*, unsigned char*) { return kTSErrUnsupported; }

// Lists dictionary entries for a key and returns the number of lines. A Japanese key goes through
// lookup, so a learned translation shows up too; an English word is searched in the user and
// system dictionaries only.
int TRTranEngineJE::TS_browseDict(const char* key, uint32_t* size, unsigned char* result) {
    const auto k = readText(key);
    if (!k || k->empty() || !size || !result) return kTSErrArgument;
    std::lock_guard lock(mutex_);
    std::lock_guard slots(LexshiftSlots::shared().mutex());
    State& s = *state_;
    // One line per entry: dictionary ID (two base-36 digits) TAB headword TAB part of speech
    // TAB translations separated by "; ".
    std::string out;
    int lines = 0;
    auto line = [&](int dictId, const std::string& head, const std::string& pos,
                    const std::vector<std::string>& translations) {
        std::string t;
        for (const auto& x : translations) t += (t.empty() ? "" : "; ") + x;
        out += toSjis(base36(dictId) + "\t" + head + "\t" + pos + "\t" + t) + "\n";
        ++lines;
    };
    // Letters only: a key with a blank, a digit or a hyphen is looked up as a headword.
    const bool latin = std::all_of(k->begin(), k->end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    if (latin) {
        // A key of Latin letters is an English word: the entries that translate to it, user
        // dictionaries in list order, then the system dictionary.
        LexshiftSlots& slots = LexshiftSlots::shared();
        std::vector<std::pair<int, int>> dicts;  // slot, ID
        for (const auto& u : s.users) dicts.emplace_back(u.slot, u.id);
        if (s.systemInList && s.systemSlot >= 0) dicts.emplace_back(s.systemSlot, kDictSystem);
        for (const auto& [slot, id] : dicts)
            for (const auto& head : slots.headwordsTranslatedAs(slot, *k))
                for (const auto& e : slots.read(slot, head)) line(id, head, e.pos, e.translations);
    } else {
        const std::string head = toUtf8(*k);
        for (const auto& e : s.lookup(head)) line(e.dictId, head, e.pos, e.translations);
    }
    if (lines == 0) return -4016;
    const uint32_t capacity = std::min<uint32_t>(*size, kTRInfoSize);
    // The closing zero byte must fit as well, though the size given back leaves it out.
    if (out.size() + 1 > capacity) return kTSErrTooSmall;
    std::memcpy(result, out.c_str(), out.size() + 1);
    *size = uint32_t(out.size());
    return lines;
}

int TRTranEngineJE::TS_setDict(const char*, const TRInfo*, int*) { return kTSErrUnsupported; }
int TRTranEngineJE::TS_delDict(const char*) { return kTSErrUnsupported; }
int TRTranEngineJE::TS_checkSrc(const char*) { return kTSErrUnsupported; }
int TRTranEngineJE::TS_getDicInfo(int16_t*, int16_t*) { return kTSErrUnsupported; }

// Gives the forms of an English word for the registration, each ending in a zero byte, and returns
// their number. "N" gives two: child and children take 6 + 9 = 15 bytes. "V" gives five.
int TRTranEngineJE::TS_getConjList(int, const char* string, const char* word, uint32_t* size,
                                   TRInfo* result) {
    // Comparatives have no irregular table here: the shared spelling rules give them.
    const auto kind = readText(string), w = readText(word);
    if (!kind || !w || (*kind != "N" && *kind != "V")) return dictionary::getConjList(string, word, size, result);
    if (w->empty() || w->size() > 1000) return -1001;
    // Plurals and verb forms as the generator writes them, so the defaults the registration
    // offers are the forms a translation would use (went, gone; children).
    std::vector<std::string> forms{*w};
    if (*kind == "N") {
        forms.push_back(english::plural(*w));
    } else {
        // Only the verb forms need the lock, because they read the irregular table that TS_init
        // refills.
        std::lock_guard lock(mutex_);
        for (const auto f : {english::VerbForm::Past, english::VerbForm::PastParticiple, english::VerbForm::Third,
                             english::VerbForm::Ing})
            forms.push_back(english::verbForm(*w, f, state_->irregular));
    }
    std::string out;
    for (const auto& f : forms) out += f + '\0';
    if (!size || !result) return wb::dicstore::kErrTooSmall;
    // When the room is too small, size tells the caller how much is needed.
    if (out.size() > std::min<uint32_t>(*size, kTRInfoSize)) {
        *size = uint32_t(out.size());
        return wb::dicstore::kErrTooSmall;
    }
    std::memcpy(result->data, out.data(), out.size());
    *size = uint32_t(out.size());
    result->length = *size;
    return int(forms.size());
}

int TRTranEngineJE::TS_compile(const std::string&, const std::string&) { return kTSErrUnsupported; }
int TRTranEngineJE::TS_decompile(const std::string&) { return kTSErrUnsupported; }

}  // namespace wb::engine::je
