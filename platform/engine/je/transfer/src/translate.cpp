/*
 * Translates a Japanese sentence to English by rule. Morphemes are grouped into words with
 * dictionary entries, words into chunks of content words plus the function words after them, and
 * chunks into clauses that are written out in English order. JeTranslator::translate makes one Run
 * per sentence; run calls makeWords, then makeChunks, which needs the words, then clause for each
 * clause it finds. clause and nounPhrase call each other for relative clauses. They share the term
 * list out_ and flags that are set just before a call and reset after it, so the order of calls
 * matters.
 */
#include "translate.h"

#include <algorithm>
#include <optional>
#include <set>

#include "english.h"

namespace wb::engine::je {

namespace {

using english::VerbForm;

// ---------------------------------------------------------------- words

enum class Kind {
    Noun, Pronoun, Proper, Number, Verb, Adjective, AdjNoun, Adverb, Determiner, Conj,
    Interj, Particle, Aux, AuxVerb, VerbSuffix, AuxAdj, NounDep, Suffix, Prefix, Symbol, Latin
};

// A word covers the morphemes from m0 up to but not including m1. Its index in w_ is also its
// index in r_.words, and the key by which overrides and classes name it.
struct W {
    Kind kind = Kind::Noun;
    int m0 = 0, m1 = 0;  // morphemes
    std::string surface, base, reading, conjForm, pos1;
    std::vector<LexEntry> entries;
    bool known = false;
    bool keep = false;   // a phrase kept as written
    bool unit = false;   // a phrase translated as one unit
    long long value = 0; // numbers
    std::string counter; // numbers: the counter or unit that follows
    bool time = false;   // a noun of time (昨日, 今日)
    bool potential = false;  // a noun of action with できる
};

// Checks three-byte characters from U+30A1 to U+30FC, so the long mark ー counts as katakana. The
// range has no half-width kana; translate has widened those before the text gets here. An empty
// string is not katakana.
bool isKatakana(const std::string& s) {
    if (s.empty()) return false;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b != 0xE3 || i + 2 >= s.size()) return false;
        const char32_t c = char32_t((b & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
        if (c < 0x30A1 || c > 0x30FC) return false;
        i += 3;
    }
    return true;
}

bool isLatin(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.' || c == '_';
    });
}

// A test on bytes: kana and kanji begin with 0xE3 or higher, while ASCII, continuation bytes and
// the lead bytes of accented Latin letters lie below. Full-width forms, led by 0xEF, count as
// Japanese too.
bool hasJapanese(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE3; });
}

// Maps the analyser's part of speech to a Kind. The finer noun classes are tested before the check
// for Latin letters, so a number in ASCII digits is a Number, not Latin. A part of speech not
// listed here ends as Symbol, which functional treats as a word attached to the chunk before it.
Kind kindOf(const Morpheme& m) {
    if (m.pos == "名詞") {
        if (m.pos1 == "代名詞") return Kind::Pronoun;
        if (m.pos1 == "固有名詞") return isLatin(m.surface) ? Kind::Latin : Kind::Proper;
        if (m.pos1 == "数") return Kind::Number;
        if (m.pos1 == "形容動詞語幹") return Kind::AdjNoun;
        if (m.pos1 == "非自立") return Kind::NounDep;
        if (m.pos1 == "接尾") return Kind::Suffix;
        if (isLatin(m.surface)) return Kind::Latin;
        return Kind::Noun;
    }
    if (m.pos == "動詞") {
        if (m.pos1 == "非自立") return Kind::AuxVerb;
        if (m.pos1 == "接尾") return Kind::VerbSuffix;
        return Kind::Verb;
    }
    if (m.pos == "形容詞") return m.pos1 == "非自立" ? Kind::AuxAdj : Kind::Adjective;
    if (m.pos == "副詞") return Kind::Adverb;
    if (m.pos == "連体詞") return Kind::Determiner;
    if (m.pos == "接続詞") return Kind::Conj;
    if (m.pos == "感動詞") return Kind::Interj;
    if (m.pos == "助詞") return Kind::Particle;
    if (m.pos == "助動詞") return Kind::Aux;
    if (m.pos == "接頭詞") return Kind::Prefix;
    return Kind::Symbol;
}

// The kinds that may form a compound noun or stand as its head. Suffix and NounDep are left out
// because makeChunks joins them by rules of their own.
bool nominal(Kind k) {
    return k == Kind::Noun || k == Kind::Pronoun || k == Kind::Proper || k == Kind::Number ||
           k == Kind::Latin || k == Kind::AdjNoun;
}
// Words of these kinds never start a new chunk in makeChunks; they are hung on the chunk that is
// open.
bool functional(Kind k) {
    return k == Kind::Particle || k == Kind::Aux || k == Kind::AuxVerb || k == Kind::VerbSuffix ||
           k == Kind::AuxAdj || k == Kind::Symbol;
}

// A verb whose dictionary entries give no case frame with an object (を): an omitted object
// is not filled in for it.
bool intransitive(const std::vector<LexEntry>& entries) {
    bool verb = false;
    for (const LexEntry& e : entries) {
        if (e.pos != "V") continue;
        if (e.frame.find("を") != std::string::npos) return false;
        verb = true;
    }
    // False when there is no verb entry at all, so clause may still fill in an omitted object for
    // a verb the dictionaries do not know.
    return verb;
}

// The class a user would name the word by, as analysed; -1 when it is none of them.
int ownClass(const W& w) {
    switch (w.kind) {
        case Kind::Noun: case Kind::Pronoun: case Kind::Proper: case Kind::Number:
        case Kind::Latin: case Kind::NounDep: case Kind::Suffix: return kClassNoun;
        case Kind::Verb: case Kind::AuxVerb: case Kind::VerbSuffix: return kClassVerb;
        case Kind::Adjective: case Kind::AuxAdj: return kClassAdjective;
        case Kind::AdjNoun: return kClassAdjNoun;
        case Kind::Adverb: return kClassAdverb;
        case Kind::Particle:
            if (w.pos1 == "格助詞") return kClassCaseParticle;
            if (w.pos1 == "連体化") return kClassAdnominalParticle;
            return -1;
        default: return -1;
    }
}

// The word-class key of a word (the keys the editor's part-of-speech names use).
std::string classKey(Kind k) {
    switch (k) {
        case Kind::Noun: case Kind::Pronoun: case Kind::Proper: case Kind::Number:
        case Kind::Latin: case Kind::NounDep: case Kind::Suffix: return "MEISHI";
        case Kind::Verb: case Kind::AuxVerb: case Kind::VerbSuffix: return "DOUSHI";
        case Kind::Adjective: case Kind::AuxAdj: return "KEIYOUSHI";
        case Kind::AdjNoun: return "KEIYOUDOUSHI";
        case Kind::Adverb: return "FUKUSHI";
        case Kind::Determiner: return "RENTAISHI";
        case Kind::Conj: return "SETSUZOKUSHI";
        case Kind::Interj: return "KANDOUSHI";
        case Kind::Particle: return "JOSHI";
        case Kind::Aux: return "JODOUSHI";
        case Kind::Prefix: return "SETTOUJI";
        default: return "KIGOU";
    }
}

// Reads ASCII, full-width and kanji numbers in one pass. Two readings run side by side: plain for
// a string of digits alone (二〇〇三 is 2003), and total, section and digit for one with units. In
// 3万5千 the 万 moves 3 times 10000 into total, the 千 puts 5000 into section, and the sum is 35000.
// An unknown character or an empty string sets *ok to false.
long long kanjiNumber(const std::string& s, bool* ok) {
    static const std::map<std::string, int> kDigit = {
        {"〇", 0}, {"零", 0}, {"一", 1}, {"二", 2}, {"三", 3}, {"四", 4}, {"五", 5},
        {"六", 6}, {"七", 7}, {"八", 8}, {"九", 9}};
    static const std::map<std::string, int> kSmall = {{"十", 10}, {"百", 100}, {"千", 1000}};
    static const std::map<std::string, long long> kLarge = {{"万", 10000}, {"億", 100000000}};
    // digit is -1 while no digit has been seen, which tells a bare 十 (one ten) from an explicit
    // zero.
    long long total = 0, section = 0, digit = -1, plain = 0;
    bool onlyDigits = true;
    *ok = !s.empty();
    // Longer numbers are not read as numbers: nothing here may overflow.
    constexpr long long kMax = 1'000'000'000'000'000;
    const auto tooLarge = [&] {
        *ok = false;
        return 0;
    };
    for (std::size_t i = 0; i < s.size();) {
        // Checked before each character is read. A value of at most kMax times ten plus a digit,
        // or times the largest small unit, 1000, still fits in a long long, so the steps below
        // need no test of their own.
        if (total > kMax || section > kMax || digit > kMax || plain > kMax) return tooLarge();
        if (s[i] >= '0' && s[i] <= '9') {
            digit = (digit < 0 ? 0 : digit) * 10 + (s[i] - '0');
            plain = plain * 10 + (s[i] - '0');
            ++i;
            continue;
        }
        if (s[i] == ',' || s[i] == '.') { ++i; continue; }
        // Past the ASCII cases the text is taken three bytes at a time, the length of the kanji
        // and full-width characters looked for here.
        const std::string ch = s.substr(i, 3);
        i += 3;
        if (ch == "，") continue;
        if (auto d = kDigit.find(ch); d != kDigit.end()) {
            digit = (digit < 0 ? 0 : digit) * 10 + d->second;
            plain = plain * 10 + d->second;
        } else if (ch >= "０" && ch <= "９" && ch.size() == 3) {
            // Full-width digits end in the bytes 0x90 to 0x99: ３ ends in 0x93 and gives 3.
            const int v = static_cast<unsigned char>(ch[2]) - 0x90;
            digit = (digit < 0 ? 0 : digit) * 10 + v;
            plain = plain * 10 + v;
        } else if (auto m = kSmall.find(ch); m != kSmall.end()) {
            // The digits before a small unit multiply it, and none counts as one: 三百 adds 300, a
            // bare 百 adds 100.
            section += (digit < 0 ? 1 : digit) * m->second;
            digit = -1;
            onlyDigits = false;
        } else if (auto l = kLarge.find(ch); l != kLarge.end()) {
            // Compared by division, because the product itself could overflow before it was
            // tested.
            if (section + (digit < 0 ? 0 : digit) > kMax / l->second) return tooLarge();
            total += (section + (digit < 0 ? 0 : digit)) * l->second;
            section = 0;
            digit = -1;
            onlyDigits = false;
        } else {
            *ok = false;
            return 0;
        }
    }
    // For 百二十三 the section holds 120 and the digit 3, which gives 123. With digits alone the plain
    // reading is taken.
    const long long value = onlyDigits ? plain : total + section + (digit < 0 ? 0 : digit);
    return value > kMax ? tooLarge() : value;
}

// ---------------------------------------------------------------- chunks

struct Chunk {
    // content and func hold indexes into w_. A chunk can lose its content when the chunk before it
    // takes over its meaning, but it is not removed from c_, so code that reads content has to
    // allow for an empty one.
    std::vector<int> content;  // words
    std::vector<int> func;
    std::string particle;      // the case or topic particle: が を に で へ と から まで より の は も や か
    std::string link;          // a conjunctive link to what follows (English)
    bool predicate = false;
    bool question = false, sentenceEnd = false;
    // -1 means it modifies nothing and -2 that it is an argument inside a relative clause; from 0
    // up it is an index into c_.
    int modifierOf = -1;       // the chunk whose noun this one modifies
    int relStart = -1;         // a relative clause: its first chunk (this chunk is its verb)
    bool coordinate = false;   // a noun joined to the next one (と, や, か)
};

// What the function words after a predicate say about it. featuresOf fills this in, clause adjusts
// it by what the rest of the clause shows, and verbGroup turns it into auxiliaries.
struct Features {
    bool past = false, neg = false, progressive = false, passive = false, causative = false;
    bool can = false, must = false, mustNot = false, may = false, want = false, probably = false;
    bool seem = false, please = false, lets = false, question = false, copula = false;
    bool conditional = false;
};

// ---------------------------------------------------------------- the translation

class Run {
public:
    // The arguments are kept by reference or pointer and not copied, so they must outlive the Run.
    // text is the widened text that ms was parsed from, while the units give offsets in the
    // original; origAt joins the two.
    Run(const JeTranslator::Unit* units, std::size_t unitCount, const std::vector<Morpheme>& ms,
        const std::vector<uint32_t>& origAt, const std::string& text, const LexiconLookup& lookup,
        const IrregularForms& irregular, const JeOptions& o, const std::map<int, int>& overrides,
        const std::map<int, int>& classes)
        : units_(units), unitCount_(unitCount), ms_(ms), origAt_(origAt), text_(text),
          lookup_(lookup), irregular_(irregular), o_(o), overrides_(overrides), classes_(classes) {}

    JeResult run();

private:
    void makeWords();
    std::string verbOfPoliteStem(const std::string& noun) const;
    void makeChunks();
    std::string translationOf(int w, bool verb = false);
    std::string nounPhrase(int chunk, bool subject, bool* plural, bool* pronoun);
    std::string clause(int from, int to, bool relative, const std::string& relHead = "");
    Features featuresOf(const Chunk& c) const;
    std::string verbGroup(const std::string& subject, const std::string& verb, const Features& f,
                          bool subjectPlural, bool firstPerson, bool secondPerson,
                          bool* inverted);
    void emit(const std::string& text, int word);

    const JeTranslator::Unit* units_;
    std::size_t unitCount_;
    const std::vector<Morpheme>& ms_;
    const std::vector<uint32_t>& origAt_;
    const std::string& text_;
    const LexiconLookup& lookup_;
    const IrregularForms& irregular_;
    const JeOptions& o_;
    const std::map<int, int>& overrides_;
    const std::map<int, int>& classes_;

    std::vector<W> w_;
    std::vector<Chunk> c_;
    // Base forms of the nouns already phrased in this sentence. nounPhrase gives "the" to a noun
    // it finds here, so the order in which phrases are built affects the articles.
    std::set<std::string> mentioned_;
    bool bareDestination_ = false;
    bool negativeClause_ = false;  // the clause being generated is negative
    bool requestClause_ = false;   // the clause is a request: its objects are definite
    enum class Form { Finite, Infinitive, Gerund };
    // Set by run around its call of clause: a clause of purpose is an infinitive, one with
    // "before" or "after" a gerund.
    Form form_ = Form::Finite;  // of the clause being generated
    bool genericPlural_ = false;  // the object of like/dislike: things in general
    bool bareVehicle_ = false;
    // Filled by clause while it sorts its chunks and read by nounPhrase, so the sorting has to be
    // finished before a phrase is built.
    std::map<int, long long> quantity_;  // chunk -> a number of things counted after it
    std::map<int, std::string> amount_;  // chunk -> an adverb of quantity after it (たくさん)
    std::string mainSubject_;       // of the clause being generated, for its relative clauses
    bool topicNoun_ = false;        // the noun phrase is a topic (は): definite  // the noun phrase is where a motion verb goes
    JeResult r_;
    // The words of the clause being generated, in English order: text and word.
    std::vector<JeTerm> out_;
};

// Empty text is dropped, so callers can pass a subject or object that may be missing. word is an
// index into w_, or -1 for English words that answer to no single Japanese word, such as articles
// and auxiliaries.
void Run::emit(const std::string& text, int word) {
    if (!text.empty()) out_.push_back(JeTerm{text, word});
}

// The dictionary form of a verb whose stem follows the polite お or ご (お待ち: 待つ,
// お届け: 届ける), when a dictionary knows it as a verb; "" otherwise.
std::string Run::verbOfPoliteStem(const std::string& noun) const {
    if (noun.size() <= 3 || (noun.compare(0, 3, "お") != 0 && noun.compare(0, 3, "ご") != 0)) return "";
    const std::string stem = noun.substr(3);
    std::vector<std::string> forms{stem + "る"};  // 届け: 届ける
    static const std::map<std::string, std::string> kIRowToURow = {
        {"い", "う"}, {"き", "く"}, {"ぎ", "ぐ"}, {"し", "す"}, {"ち", "つ"},
        {"に", "ぬ"}, {"び", "ぶ"}, {"み", "む"}, {"り", "る"}};
    // A stem on the i-row gets its u-row form in front: お待ち tries 待つ first and then 待ちる. A stem of
    // a single kana is left out, since nothing would remain before the ending.
    if (stem.size() > 3)
        if (auto u = kIRowToURow.find(stem.substr(stem.size() - 3)); u != kIRowToURow.end())
            forms.insert(forms.begin(), stem.substr(0, stem.size() - 3) + u->second);
    // The first form with a verb entry wins, so the order of the list matters.
    for (const std::string& f : forms) {
        const auto entries = lookup_(f);
        if (std::any_of(entries.begin(), entries.end(), [](const LexEntry& e) { return e.pos == "V"; }))
            return f;
    }
    return "";
}

// Walks the morphemes from left to right. Each branch below may move end further to take in more
// of them, and the next word starts where this one stopped. Marked phrases come first because they
// override the analysis, then numbers, Latin text and compounds; the する and ある rules follow
// because they need to know what the word before them became. A second loop turns the finished
// words into the JeWord records of the result.
void Run::makeWords() {
    const int n = int(ms_.size());
    for (int i = 0; i < n;) {
        const Morpheme& m = ms_[i];
        W w;
        w.m0 = i;
        w.kind = kindOf(m);
        w.surface = m.surface;
        w.base = m.base;
        w.reading = m.reading;
        w.conjForm = m.conjForm;
        w.pos1 = m.pos1;
        int end = i + 1;
        // An adverb in く before ある/ない that a dictionary knows as an adjective (正しく).
        if (m.pos == "副詞" && m.surface.size() > 3 && m.surface.compare(m.surface.size() - 3, 3, "く") == 0 &&
            i + 1 < n && (ms_[i + 1].base == "ある" || ms_[i + 1].base == "ない")) {
            const std::string adjective = m.surface.substr(0, m.surface.size() - 3) + "い";
            if (!lookup_(adjective).empty()) {
                // 正しく becomes 正しい in its 連用形. That form is what the rule for ある further down looks
                // for when it reads the next word as the copula.
                w.kind = Kind::Adjective;
                w.base = adjective;
                w.conjForm = "連用形";
            }
        }
        // A marked phrase is one word.
        const JeTranslator::Unit* unit = nullptr;
        // The units are given in bytes of the original text, so the morpheme's start goes through
        // origAt_ first. A morpheme belongs to the unit its start falls in; where units overlap,
        // the last one in the list wins.
        for (std::size_t u = 0; u < unitCount_; ++u)
            if (origAt_[m.start] >= units_[u].start && origAt_[m.start] < units_[u].end)
                unit = &units_[u];
        if (unit) {
            while (end < n && origAt_[ms_[end].start] < unit->end) ++end;
            w.kind = Kind::Noun;
            // Cut from the text, not put together from the surfaces, so spaces between the
            // morphemes are kept.
            w.surface = text_.substr(m.start, ms_[end - 1].end - m.start);
            w.base = w.surface;
            w.keep = unit->keep;
            w.unit = !unit->keep;
        } else if (w.kind == Kind::Number) {
            while (end < n && kindOf(ms_[end]) == Kind::Number) ++end;
            w.surface = text_.substr(m.start, ms_[end - 1].end - m.start);
            bool ok = false;
            w.value = kanjiNumber(w.surface, &ok);
            // Number morphemes that kanjiNumber cannot read, or that are too large, go on as an
            // ordinary noun.
            if (!ok) w.kind = Kind::Noun;
            static const std::set<std::string> kCounters = {
                "月", "年", "日", "時", "分", "秒", "時間", "円", "人", "個", "本", "枚", "冊",
                "台", "匹", "回", "歳", "階", "件", "つ", "杯", "通", "部", "週間", "か月", "ヶ月"};
            // The counter is taken into the word: 3冊 becomes one word with value 3 and counter 冊.
            // A noun that is neither a suffix nor in the list stays a word of its own.
            if (ok && end < n && ms_[end].pos == "名詞" &&
                (ms_[end].pos1 == "接尾" || kCounters.count(ms_[end].surface))) {
                w.counter = ms_[end].surface;
                w.surface += ms_[end].surface;
                ++end;
            }
            w.base = w.surface;
        } else if (w.kind == Kind::Latin) {
            while (end < n && kindOf(ms_[end]) == Kind::Latin && ms_[end].start == ms_[end - 1].end) ++end;
            w.surface = text_.substr(m.start, ms_[end - 1].end - m.start);
            w.base = w.surface;
        } else if (nominal(w.kind) || w.kind == Kind::Prefix) {
            // The longest run of nouns that a dictionary knows is one word (情報処理).
            int last = i;
            // A compound has at most six morphemes. Suffixes may follow, but a number ends the
            // run, since it has to keep its own value and counter.
            while (last + 1 < n && last + 1 < i + 6 &&
                   (nominal(kindOf(ms_[last + 1])) || kindOf(ms_[last + 1]) == Kind::Suffix) &&
                   kindOf(ms_[last + 1]) != Kind::Number)
                ++last;
            // Longest first, so 情報処理 is found before 情報. The first morpheme alone is not tried
            // here; the general lookup below does that.
            for (int j = last; j > i; --j) {
                const std::string joined = text_.substr(m.start, ms_[j].end - m.start);
                auto found = lookup_(joined);
                if (!found.empty()) {
                    end = j + 1;
                    w.surface = w.base = joined;
                    w.entries = std::move(found);
                    w.known = true;
                    // The last part decides the kind: a compound that ends in the stem of a
                    // な-adjective inflects like one.
                    w.kind = kindOf(ms_[j]) == Kind::AdjNoun ? Kind::AdjNoun : Kind::Noun;
                    break;
                }
            }
            // Unknown katakana runs are one loanword.
            if (!w.known && isKatakana(m.surface)) {
                while (end < n && isKatakana(ms_[end].surface) && nominal(kindOf(ms_[end]))) ++end;
                w.surface = w.base = text_.substr(m.start, ms_[end - 1].end - m.start);
                // An unknown word may come without a reading. Katakana is its own reading, so
                // romanise can still spell it.
                w.reading = w.surface;
            }
        }
        // A noun of action with する (勉強する), its humble いたす (添付いたします) or できる is
        // one verb; so is a verb's stem after the polite お/ご with する (お待ちする: 待つ).
        if (!unit && (nominal(w.kind) || w.kind == Kind::Latin) && end < n &&
            ms_[end].pos == "動詞" &&
            (ms_[end].base == "する" || ms_[end].base == "できる" || ms_[end].base == "いたす" ||
             ms_[end].base == "致す")) {
            auto verb = lookup_(w.base + "する");
            std::string humble;
            // The stem is tried only when neither the noun nor the noun with する is in a
            // dictionary, so a real entry is not replaced by a guess.
            if (verb.empty() && !w.known && lookup_(w.base).empty()) humble = verbOfPoliteStem(w.base);
            if (!verb.empty() || ms_[end - 1].pos1 == "サ変接続" || w.known) {
                if (!humble.empty()) verb = lookup_(humble);
                // The entries come from the noun with する, else from the verb behind a polite stem,
                // else from the noun itself.
                if (verb.empty()) verb = w.known ? w.entries : lookup_(w.base);
                // 勉強できる becomes the verb 勉強する with this mark, from which clause makes "can".
                w.potential = ms_[end].base == "できる";
                w.kind = Kind::Verb;
                w.entries = std::move(verb);
                w.known = !w.entries.empty();
                w.base = humble.empty() ? w.base + "する" : humble;
                // する is the part that inflects, so its form is the form of the whole verb.
                // makeChunks uses it to see whether the verb can modify a noun.
                w.conjForm = ms_[end].conjForm;
                ++end;
            }
        }
        // ある after an adjective (難しくありません) or after で(は) (先生ではありません) is
        // the copula, not existence; the particles before it belong to it.
        if (m.pos == "動詞" && m.base == "ある" && i > 0) {
            const Morpheme& p = ms_[i - 1];
            const bool afterAdjective = (p.pos == "形容詞" && p.conjForm.rfind("連用", 0) == 0) ||
                                        (!w_.empty() && w_.back().kind == Kind::Adjective &&
                                         w_.back().conjForm == "連用形");
            // Steps back over は or も to reach the で, so ではありません and でもありません are found as well as
            // であり.
            int de = i - 1;
            if (ms_[de].surface == "は" || ms_[de].surface == "も") --de;
            const bool afterDe = de >= 0 && ms_[de].surface == "で" && de + 1 <= i - 1 + 0;
            if (afterAdjective || afterDe) {
                w.kind = Kind::Aux;
                w.base = "です";
                if (afterDe)
                    for (int k = int(w_.size()) - 1; k >= 0 && w_[k].m0 >= de; --k) {
                        // Left as particles, で and は would give the chunk a particle, and
                        // makeChunks does not take a chunk with a particle as a predicate. The
                        // empty base keeps them from matching in featuresOf.
                        w_[k].kind = Kind::Aux;
                        w_[k].base = "";
                    }
            }
        }
        w.m1 = end;
        // Compounds and する verbs already have their entries, and a phrase kept as written needs
        // none. The others are looked up by base form, then by surface.
        if (!w.known && !w.keep) {
            w.entries = lookup_(w.base);
            if (w.entries.empty() && w.base != w.surface) w.entries = lookup_(w.surface);
            w.known = !w.entries.empty();
        }
        w.time = m.pos1 == "副詞可能";
        w_.push_back(std::move(w));
        i = end;
    }
    // The candidates of each word, as the dictionaries give them.
    for (std::size_t k = 0; k < w_.size(); ++k) {
        // One record for each word, in the same order, because translationOf reads r_.words by the
        // word's index.
        W& w = w_[k];
        JeWord jw;
        // Offsets in the result are in bytes of the original text, as the caller passed it, not of
        // the widened text.
        jw.start = origAt_[ms_[w.m0].start];
        jw.end = origAt_[ms_[w.m1 - 1].end];
        jw.lemma = w.base;
        jw.cls = classKey(w.kind);
        // A class the user chose keeps only that class's entries (and a learned choice,
        // which has no class of its own).
        if (auto c = classes_.find(int(k)); c != classes_.end() &&
            std::any_of(w.entries.begin(), w.entries.end(),
                        [&](const LexEntry& e) { return entryClass(e) == c->second; })) {
            // This runs only when some entry has the chosen class, so the choice cannot leave the
            // word without entries. Entries of class -1 stay.
            std::erase_if(w.entries, [&](const LexEntry& e) {
                const int cls = entryClass(e);
                return cls >= 0 && cls != c->second;
            });
            jw.classes.push_back(c->second);
        }
        // Adds a class once and ignores -1. The order of the calls is the order of the list: the
        // user's choice, then the class as analysed, then those of the entries.
        const auto offer = [&](int cls) {
            if (cls >= 0 && std::find(jw.classes.begin(), jw.classes.end(), cls) == jw.classes.end())
                jw.classes.push_back(cls);
        };
        offer(ownClass(w));
        for (const auto& e : w.entries) offer(entryClass(e));
        // The same translation can come from several entries or dictionaries. It is listed once,
        // under the first that gives it; candidates and candidateDict grow together and share
        // their indexes.
        for (const auto& e : w.entries)
            for (const auto& t : e.translations)
                if (std::find(jw.candidates.begin(), jw.candidates.end(), t) == jw.candidates.end()) {
                    jw.candidates.push_back(t);
                    jw.candidateDict.push_back(e.dictId);
                }
        // An override outside the list is ignored. That can happen when the candidates have
        // changed since the choice was made, for example through a chosen class.
        if (auto ov = overrides_.find(int(k));
            ov != overrides_.end() && ov->second >= 0 && ov->second < int(jw.candidates.size()))
            jw.chosen = ov->second;
        jw.dictId = jw.candidates.empty() ? -1 : jw.candidateDict[jw.chosen];
        r_.words.push_back(std::move(jw));
    }
}

// Groups words into chunks, then marks what each chunk does: its particle, its link to the next
// clause, whether it is a predicate and which noun it modifies. The passes build on one another.
// Clause nouns, purpose and quotation come first because they set links and predicates, relative
// clauses are found by these, and coordination is left for chunks that modify nothing yet.
void Run::makeChunks() {
    Chunk cur;
    auto flush = [&] {
        if (!cur.content.empty() || !cur.func.empty()) c_.push_back(std::move(cur));
        cur = Chunk{};
    };
    for (int k = 0; k < int(w_.size()); ++k) {
        const W& w = w_[k];
        // Function words belong to the content word before them. At the start of a sentence they
        // open a chunk without content.
        if (functional(w.kind)) {
            cur.func.push_back(k);
            continue;
        }
        if (!cur.content.empty()) {
            const Kind last = w_[cur.content.back()].kind;
            // A word joins the open chunk only if no function word stands between. A prefix takes
            // what follows, and nouns form compounds. A noun of time is kept apart from other
            // nouns (昨日 本を), though a number may follow it, as in 午後3時. A dependent noun such as
            // こと joins even a verb, and later code relies on finding 読むこと in one chunk.
            const bool joins = cur.func.empty() &&
                               (last == Kind::Prefix ||
                                (nominal(last) && (nominal(w.kind) || w.kind == Kind::Suffix) &&
                                 !(w_[cur.content.back()].time && w.kind != Kind::Number) &&
                                 !(w.time && w.kind != Kind::Suffix)) ||
                                (w.kind == Kind::NounDep && last != Kind::Determiner));
            if (!joins) flush();
        }
        cur.content.push_back(k);
    }
    flush();
    for (Chunk& c : c_) {
        for (int f : c.func) {
            const W& w = w_[f];
            if (w.kind == Kind::Particle) {
                const std::string& s = w.surface;
                // pos1 can name several uses of か at once, so 終助詞 is searched for inside it. With
                // a 。 after it, か is not the last function word and gets the same result in the
                // last branch of this chain.
                if (s == "か" && &w == &w_[c.func.back()] && w.pos1.find("終助詞") != std::string::npos) {
                    c.question = true;
                    c.sentenceEnd = true;
                } else if (w.pos1 == "格助詞" || w.pos1 == "係助詞" || w.pos1 == "副助詞" ||
                    w.pos1 == "並立助詞" || w.pos1 == "連体化") {
                    if (s == "が" || s == "を" || s == "に" || s == "で" || s == "へ" || s == "と" ||
                        s == "から" || s == "まで" || s == "より" || s == "の" || s == "は" ||
                        s == "も" || s == "や" || s == "か") {
                        // には, では: the case stays; the topic adds nothing to the English.
                        const bool caseThenTopic =
                            (s == "は" || s == "も") &&
                            (c.particle == "に" || c.particle == "で" || c.particle == "へ" ||
                             c.particle == "から" || c.particle == "まで" || c.particle == "と");
                        // 五時までに is a limit, "by", where まで alone is "until". Other particles
                        // replace the one before, apart from a topic は or も after a case.
                        if (c.particle == "まで" && s == "に")
                            c.particle = "までに";
                        else if (!caseThenTopic)
                            c.particle = s;
                    }
                } else if (w.pos1 == "接続助詞") {
                    // The same surface can be a case particle or a conjunctive one, as が, と and から
                    // are; pos1 has already told them apart. A surface not in this table leaves
                    // the link as it is.
                    static const std::map<std::string, std::string> kLinks = {
                        {"て", "and"}, {"で", "and"}, {"ので", "because"}, {"から", "because"},
                        {"けど", "but"}, {"けれど", "but"}, {"けれども", "but"}, {"が", "but"},
                        {"ば", "if"}, {"と", "when"}, {"ながら", "while"}, {"し", "and"},
                        {"のに", "although"}, {"ても", "even if"}, {"でも", "even if"}};
                    if (auto l = kLinks.find(s); l != kLinks.end()) c.link = l->second;
                } else if (w.pos1.find("終助詞") != std::string::npos &&
                           (s == "か" || s == "ね" || s == "よ" || s == "の")) {
                    if (s == "か") c.question = true;
                    c.sentenceEnd = true;
                }
            } else if (w.kind == Kind::Aux && w.base == "た" && w.conjForm == "仮定形") {
                // This is たら: 着いたら gives "if", and clause then drops the past tense.
                c.link = "if";
            } else if (w.kind == Kind::Symbol && (w.surface == "？" || w.surface == "?")) {
                c.question = true;
            }
        }
        if (c.link == "and" && !c.func.empty() && w_[c.func.back()].surface == "て" &&
            c.func.size() > 1)
            c.link = "and";
        const Kind head = c.content.empty() ? Kind::Symbol : w_[c.content.front()].kind;
        bool copula = false;
        for (int f : c.func)
            if (w_[f].kind == Kind::Aux && (w_[f].base == "だ" || w_[f].base == "です" ||
                                            w_[f].base == "である"))
                copula = true;
        // A chunk with a case or topic particle is an argument, not a predicate. Verbs and
        // adjectives need nothing more; nouns and な-adjectives need the copula, so a bare noun
        // does not end a clause.
        c.predicate = c.particle.empty() &&
                      (head == Kind::Verb || head == Kind::Adjective ||
                       ((nominal(head) || head == Kind::NounDep) && copula) ||
                       (head == Kind::AdjNoun && copula));
    }
    // A verb before ため(に), 前(に), 後(で/に) or 場合 ends a clause of purpose, time or
    // condition; the noun itself is no word of the English.
    static const std::map<std::string, std::string> kClauseNouns = {
        {"ため", "in order to"}, {"前", "before"}, {"後", "after"}, {"あと", "after"},
        {"場合", "if"}, {"時", "when"}, {"とき", "when"}};
    for (int k = 0; k < int(c_.size()); ++k) {
        Chunk& c = c_[k];
        // The noun may have joined the verb's chunk (勉強するために).
        if (c.content.size() >= 2 && kClauseNouns.count(w_[c.content.back()].base) &&
            (w_[c.content.front()].kind == Kind::Verb || w_[c.content.front()].kind == Kind::Adjective) &&
            c.link.empty()) {
            // In 勉強するために the chunk holds 勉強する and ため. The noun becomes the link, its に goes too,
            // and the verb is left as the predicate of a clause.
            c.link = kClauseNouns.at(w_[c.content.back()].base);
            c.content.pop_back();
            c.particle.clear();
            c.predicate = true;
            continue;
        }
        if (k + 1 >= int(c_.size())) continue;
        // The other case is the noun in a chunk of its own, as in 読んだ後で, where た stands between.
        Chunk& next = c_[k + 1];
        if (c.content.empty() || next.content.size() != 1 || !c.particle.empty() || !c.link.empty())
            continue;
        const Kind head = w_[c.content.front()].kind;
        if (head != Kind::Verb && head != Kind::Adjective) continue;
        const auto noun = kClauseNouns.find(w_[next.content.front()].base);
        if (noun == kClauseNouns.end()) continue;
        c.link = noun->second;
        c.predicate = true;
        // The emptied chunk keeps its place, so indexes into c_ still hold. run takes it as a sign
        // that the clause before it has ended.
        next.content.clear();
        next.particle.clear();
    }
    // A verb's stem with に before a verb of motion is its purpose (見に行く: "go to see").
    for (int k = 0; k + 1 < int(c_.size()); ++k) {
        Chunk& c = c_[k];
        const Chunk& next = c_[k + 1];
        if (c.particle != "に" || c.content.size() != 1 || next.content.empty() || !c.link.empty())
            continue;
        const W& verb = w_[c.content.front()];
        // Matched by its beginning, because the analyser has several forms whose names start with
        // 連用.
        if (verb.kind != Kind::Verb || verb.conjForm.rfind("連用", 0) != 0) continue;
        static const std::set<std::string> kMotion = {"行く", "いく", "来る", "くる", "帰る",
                                                      "戻る", "出かける", "出掛ける"};
        if (!kMotion.count(w_[next.content.front()].base)) continue;
        // Without its に the verb is no longer a phrase of place, and with the link it becomes a
        // clause that run places after the main one.
        c.particle.clear();
        c.link = "in order to";
        c.predicate = true;
    }
    // A clause quoted with と before 思う, 言う or 考える: "… think that …".
    for (int k = 0; k + 1 < int(c_.size()); ++k) {
        Chunk& c = c_[k];
        const Chunk& next = c_[k + 1];
        if (c.particle != "と" || c.content.empty() || next.content.empty()) continue;
        const std::string& verb = w_[next.content.front()].base;
        if (verb != "思う" && verb != "言う" && verb != "考える") continue;
        const Kind head = w_[c.content.front()].kind;
        bool copula = false;
        for (int f : c.func) copula = copula || w_[f].base == "だ" || w_[f].base == "です";
        // A noun without a copula before 言う is left alone, since its と may be "with" or name a
        // thing. Only a verb, an adjective or a noun with だ or です makes a quoted clause.
        if (head != Kind::Verb && head != Kind::Adjective && !copula) continue;
        c.particle.clear();
        c.link = "that";
        c.predicate = true;
    }
    // Modifiers of the noun that follows: determiners, adjectives in their attributive form,
    // な-adjectives, の-phrases, and clauses ending in an attributive verb (relative clauses).
    for (int k = 0; k + 1 < int(c_.size()); ++k) {
        Chunk& c = c_[k];
        const Chunk& next = c_[k + 1];
        if (c.content.empty() || next.content.empty()) continue;
        const Kind nextHead = w_[next.content.front()].kind;
        if (!(nominal(nextHead) || nextHead == Kind::Determiner || nextHead == Kind::Adjective ||
              nextHead == Kind::NounDep))
            continue;
        const W& head = w_[c.content.front()];
        const W& last = w_[c.content.back()];
        bool onlyNa = c.func.size() == 1 && w_[c.func[0]].surface == "な";
        // The two forms in which a verb or adjective can stand directly before a noun.
        const bool attributive = last.conjForm == "基本形" || last.conjForm == "連体形";
        if (head.kind == Kind::Determiner && c.func.empty()) c.modifierOf = k + 1;
        else if (head.kind == Kind::Adjective && c.func.empty() && attributive) c.modifierOf = k + 1;
        else if (head.kind == Kind::AdjNoun && onlyNa) c.modifierOf = k + 1;
        else if (c.particle == "の" && c.link.empty()) c.modifierOf = k + 1;
        else if (head.kind == Kind::Verb && c.particle.empty() && c.link.empty() && !c.question) {
            // With function words after the verb the last one decides, as in 買った本, 読まない人 or
            // 読んでいる人. It must be in its basic form and be た, ない or an auxiliary verb.
            bool attributiveEnd = c.func.empty() ? attributive
                                                 : (w_[c.func.back()].conjForm == "基本形" &&
                                                    (w_[c.func.back()].base == "た" ||
                                                     w_[c.func.back()].base == "ない" ||
                                                     w_[c.func.back()].kind == Kind::AuxVerb));
            if (attributiveEnd && nominal(nextHead)) {
                c.modifierOf = k + 1;
                // Its arguments: the chunks before it back to a topic, a clause end or another
                // modifier's noun.
                int start = k;
                // Walks back over the arguments of the verb. A topic with は belongs to the main
                // clause and stops the walk, as do another clause and a chunk that modifies some
                // noun outside this one.
                while (start > 0) {
                    const Chunk& b = c_[start - 1];
                    if (b.particle == "は" || b.predicate || !b.link.empty() || b.content.empty()) break;
                    if (b.modifierOf >= 0 && b.modifierOf != start) break;
                    --start;
                }
                c.relStart = start;
                // In 私が買った本 the chunk 私が gets -2 and 買った points at 本. clause skips -2 in the main
                // clause and uses it when nounPhrase calls it for the relative one, so the
                // argument is not said twice.
                for (int j = start; j < k; ++j)
                    if (c_[j].modifierOf < 0) c_[j].modifierOf = -2;  // inside the clause
            }
        }
        // A modifier must not stay a predicate, or run could end a clause in the middle of a noun
        // phrase.
        if (c.modifierOf >= 0) c.predicate = false;
    }
    // Coordinated nouns: A と/や/か B with a case of their own (が, を, は, も, の) or none.
    for (int k = 0; k + 1 < int(c_.size()); ++k) {
        Chunk& c = c_[k];
        const Chunk& next = c_[k + 1];
        // A chunk that already modifies something, or lies inside a relative clause, keeps that
        // role.
        if (c.modifierOf != -1 || c.content.empty() || next.content.empty()) continue;
        if (c.particle != "と" && c.particle != "や" && c.particle != "か") continue;
        if (!nominal(w_[c.content.back()].kind) || !nominal(w_[next.content.back()].kind)) continue;
        // With another particle after the second noun, と is read as "with": 友達と図書館で is not "a
        // friend and the library".
        if (!(next.particle.empty() || next.particle == "が" || next.particle == "を" ||
              next.particle == "は" || next.particle == "も" || next.particle == "の"))
            continue;
        c.modifierOf = k + 1;
        c.coordinate = true;
    }
}

// Picks the English for one word. A phrase kept as written comes first, then the dictionary
// candidates, then the number or Latin text itself, then the reading in Latin letters, and at last
// the Japanese as it stands. With verb set, a verb entry is preferred to the first candidate,
// unless the user has chosen a translation.
std::string Run::translationOf(int k, bool verb) {
    W& w = w_[k];
    const JeWord& jw = r_.words[k];
    if (w.keep) return w.surface;
    if (!jw.candidates.empty()) {
        // A verb is read from a verb entry when the word has one.
        if (verb && overrides_.find(k) == overrides_.end())
            for (const auto& e : w.entries)
                if (e.pos == "V" && !e.translations.empty()) return e.translations.front();
        return jw.candidates[jw.chosen];
    }
    if (w.kind == Kind::Number) return english::number(w.value, o_.numbers);
    if (w.kind == Kind::Latin || !hasJapanese(w.surface)) return w.surface;
    if (!o_.romanise) return w.surface;
    // The reading is used when there is one, since romanise knows kana but no kanji. It returns an
    // empty string for anything else, and the surface is then kept.
    std::string roman = romanise(w.reading.empty() ? w.surface : w.reading);
    if (roman.empty() || hasJapanese(roman)) return w.surface;
    if (w.kind == Kind::Proper && !roman.empty()) roman[0] = char(std::toupper(roman[0]));
    return roman;
}

// Reads the function words of a predicate from left to right. Some patterns span several words, so
// a few tests look at the next base form, and an obligation or a prohibition ends the loop before
// its own ない can be taken as a negation.
Features Run::featuresOf(const Chunk& c) const {
    Features f;
    const auto& fs = c.func;
    for (std::size_t i = 0; i < fs.size(); ++i) {
        const W& w = w_[fs[i]];
        const std::string& b = w.base;
        const std::string next = i + 1 < fs.size() ? w_[fs[i + 1]].base : "";
        if (w.kind == Kind::Aux) {
            if (b == "た") f.past = true;
            else if (b == "ない" || b == "ぬ" || b == "ん") {
                // なければならない / なくてはいけない: obligation, not negation.
                if (w.conjForm == "仮定形" || next == "て") {
                    // なければ is ない in its 仮定形 and なくて is ない before て. Stopping here keeps the second
                    // ない of なければならない from setting neg.
                    f.must = true;
                    break;
                }
                // Switched and not set, so two negatives cancel.
                f.neg = !f.neg;
            } else if (b == "たい") f.want = true;
            else if (b == "だ" || b == "です" || b == "である") {
                // でしょう and だろう are the copula in its 未然形 with う, a guess. The same う after ます, in
                // ましょう, is a proposal and sets lets.
                if (w.conjForm == "未然形" && i + 1 < fs.size() && w_[fs[i + 1]].base == "う")
                    f.probably = true;
                else
                    f.copula = true;
            } else if (b == "ます" && w.conjForm == "未然形" && next == "う") f.lets = true;
            else if (b == "らしい" || b == "ようだ") f.seem = true;
            else if (b == "う" && !f.lets && !f.probably) f.lets = true;
        } else if (w.kind == Kind::VerbSuffix) {
            if (b == "れる" || b == "られる") f.passive = true;
            else if (b == "せる" || b == "させる") f.causative = true;
        } else if (w.kind == Kind::AuxVerb) {
            if (b == "いる" || b == "おる") f.progressive = true;
            else if (b == "くださる" || b == "下さる") f.please = true;
            else if (b == "いける" || b == "なる") {
                if (f.neg || next == "ない") { /* handled by the particle before */ }
            }
        } else if (w.kind == Kind::AuxAdj) {
            if (b == "いい" || b == "よい") f.may = true;
        } else if (w.kind == Kind::Particle) {
            if (b == "は" && i + 1 < fs.size() &&
                (w_[fs[i + 1]].base == "いける" || w_[fs[i + 1]].base == "なる")) {
                // In 入ってはいけない the は is followed by いける. The loop ends here, so the ない that follows
                // does not also set neg.
                f.mustNot = true;
                break;
            }
            if (b == "も" && next == "いい") f.may = true;
            if (b == "かも") f.may = true;
        }
    }
    if (c.question) f.question = true;
    return f;
}

// Builds the verb with its auxiliaries as a list of layers, the outermost first, where each layer
// sets the form of what follows. "want" over "read" in the negative third person gives "does not
// want to read"; "be" over "find" in the past gives "was found". The subject is not part of the
// result. Whether the first word goes before it is reported in *inverted, and clause does the
// moving.
std::string Run::verbGroup(const std::string& subject, const std::string& verb, const Features& f,
                           bool plural, bool first, bool second, bool* inverted) {
    (void)subject;
    // Layers outside the main verb, outermost first; each sets the form of what follows it.
    enum class L { Modal, BePP, BeIng, HavePP, To, Bare };
    struct Layer {
        L kind;
        std::string word;
    };
    std::vector<Layer> layers;
    if (f.probably) layers.push_back({L::Modal, "will"});
    if (f.can) layers.push_back({L::Modal, "can"});
    if (f.may) layers.push_back({L::Modal, "may"});
    if (f.must || f.mustNot) {
        // "must" has no past, so a past obligation uses "have" with "to", which verbForm turns
        // into "had to".
        if (f.past) layers.push_back({L::To, "have"});
        else layers.push_back({L::Modal, "must"});
    }
    if (f.seem) layers.push_back({L::To, "seem"});
    if (f.want) layers.push_back({L::To, "want"});
    if (f.causative) layers.push_back({L::Bare, "make"});
    if (f.progressive) {
        // ている as the options ask: 3 gives "has eaten", 2 gives "is eating", and any other value
        // adds no layer.
        if (o_.shiteiru == 3) layers.push_back({L::HavePP, "have"});
        else if (o_.shiteiru == 2) layers.push_back({L::BeIng, "be"});
    }
    if (f.passive) layers.push_back({L::BePP, "be"});
    // The chain of verbs: finite first.
    std::vector<std::string> chain;
    std::vector<VerbForm> forms;
    auto formAfter = [](L k) {
        switch (k) {
            case L::BePP: case L::HavePP: return VerbForm::PastParticiple;
            case L::BeIng: return VerbForm::Ing;
            default: return VerbForm::Base;
        }
    };
    for (const auto& l : layers) chain.push_back(l.word);
    chain.push_back(verb);
    forms.assign(chain.size(), VerbForm::Base);
    // The form of a verb depends on the layer before it, so the first verb is left for the finite
    // form chosen below.
    for (std::size_t i = 1; i < chain.size(); ++i) forms[i] = formAfter(layers[i - 1].kind);
    std::vector<bool> to(chain.size(), false);
    for (std::size_t i = 1; i < chain.size(); ++i) to[i] = layers[i - 1].kind == L::To;
    // shiteiru 1 (present) reads ている as the simple form, so a progressive layer only
    // stands when it was asked for.
    const bool third = !plural && !first && !second;
    // The first of the chain carries tense and person. Whether it is a modal, a "be" or an
    // auxiliary "have" decides if "do" is needed for a question or a negative.
    const std::string finite = chain.front();
    const bool isModal = !layers.empty() && layers.front().kind == L::Modal;
    const bool isBe = finite == "be" || finite.rfind("be ", 0) == 0;
    const bool isAuxHave = !layers.empty() && layers.front().kind == L::HavePP;
    auto finiteForm = [&](const std::string& v) -> std::string {
        // A modal never takes an s or a regular past. "can", "will" and "may" change to "could",
        // "would" and "might" in the past; any other stays.
        if (isModal) {
            if (!f.past) return v;
            return v == "can" ? "could" : v == "will" ? "would" : v == "may" ? "might" : v;
        }
        // Handled here because verbForm knows no person and could not give "am" or "are". The test
        // also takes a translation that begins with "be", such as "be found", and puts its other
        // words back after the form.
        if (v == "be" || v.rfind("be ", 0) == 0) {
            const std::string rest = v.size() > 2 ? v.substr(2) : "";
            if (f.past) return (first && !plural) || third ? "was" + rest : "were" + rest;
            return (first && !plural ? "am" : third ? "is" : "are") + rest;
        }
        return english::verbForm(v, f.past ? VerbForm::Past : third ? VerbForm::Third : VerbForm::Base,
                                 irregular_);
    };
    std::vector<std::string> words;
    bool doSupport = false;
    if (f.neg || f.mustNot || (f.question && !isModal && !isBe && !isAuxHave)) {
        if (!isModal && !isBe && !isAuxHave) doSupport = true;
    }
    if (doSupport) {
        const std::string d = f.past ? "did" : third ? "does" : "do";
        words.push_back(d);
        // "do" has taken the tense, so the first verb goes back to its base form: "does not read",
        // "did not go".
        forms[0] = VerbForm::Base;
    } else {
        // A verb of several words ("be found") inflects its first; the rest follows "not".
        const std::string inflected = finiteForm(finite);
        const std::size_t space = inflected.find(' ');
        words.push_back(inflected.substr(0, space));
        // The words after the first wait in chain.front() behind a marker byte. "is found" is
        // split into "is" and "found", which lets "not" go between them. The marker shows further
        // down that this is a remainder to copy and not a verb to inflect.
        if (space != std::string::npos) chain.front() = "\x01" + inflected.substr(space + 1);
    }
    const bool negate = f.neg || f.mustNot;
    std::string head = words.front();
    if (negate) {
        if (o_.contractions) {
            static const std::map<std::string, std::string> kShort = {
                {"is", "isn't"}, {"are", "aren't"}, {"was", "wasn't"}, {"were", "weren't"},
                {"do", "don't"}, {"does", "doesn't"}, {"did", "didn't"}, {"can", "can't"},
                {"could", "couldn't"}, {"will", "won't"}, {"would", "wouldn't"},
                {"must", "mustn't"}, {"have", "haven't"}, {"has", "hasn't"}, {"had", "hadn't"}};
            // Words with no short form in the table, such as "am" and "may", take a separate "not"
            // here too.
            if (auto s = kShort.find(head); s != kShort.end()) words.front() = s->second;
            else words.push_back("not");
        } else if (head == "can") {
            words.front() = "cannot";
        } else {
            words.push_back("not");
        }
    }
    std::string rest;
    // With "do" the main chain is still to be written from its first verb. Without it the first
    // verb is already in words.
    const std::size_t startRest = doSupport ? 0 : 1;
    if (!doSupport && !chain.front().empty() && chain.front()[0] == '\x01')
        rest = chain.front().substr(1);
    for (std::size_t i = startRest; i < chain.size(); ++i) {
        // Index 0 is reached only after "do", so it takes the base form.
        std::string v = english::verbForm(chain[i], i == 0 ? VerbForm::Base : forms[i], irregular_);
        if (i > 0 && to[i]) v = "to " + v;
        if (!rest.empty()) rest += ' ';
        rest += v;
    }
    // Placed straight after "will", and so before a "not": "will probably not go".
    if (f.probably && !words.empty() && words.front() == "will") words.insert(words.begin() + 1, "probably");
    *inverted = f.question;
    std::string group;
    for (const auto& x : words) group += (group.empty() ? "" : " ") + x;
    if (!rest.empty()) group += " " + rest;
    return group;
}

// The adverb of an adjective: early, well, quickly, easily.
std::string adverbOf(const std::string& adjective) {
    static const std::map<std::string, std::string> kIrregular = {
        {"good", "well"}, {"early", "early"}, {"fast", "fast"}, {"late", "late"},
        {"hard", "hard"}, {"long", "long"}, {"near", "near"}, {"far", "far"}};
    // Irregular adverbs come before the spelling rules: good gives well and fast stays fast.
    if (auto it = kIrregular.find(adjective); it != kIrregular.end()) return it->second;
    // A phrase of several words is returned as it is, because an ending on its last word would not
    // make an adverb of it.
    if (adjective.empty() || adjective.find(' ') != std::string::npos) return adjective;
    // easy loses its y and gives easily; below, simple loses its e and gives simply; quick takes
    // the plain ending.
    if (adjective.back() == 'y') return adjective.substr(0, adjective.size() - 1) + "ily";
    if (adjective.size() > 2 && adjective.compare(adjective.size() - 2, 2, "le") == 0)
        return adjective.substr(0, adjective.size() - 1) + "y";
    return adjective + "ly";
}

// Such nouns get neither "a" nor a plural from nounPhrase, and たくさん before them is "a lot of"
// instead of "many".
bool uncountableNoun(const std::string& noun) {
    static const std::set<std::string> kUncountable = {
        "water", "tea", "coffee", "rice", "bread", "money", "music", "information", "data",
        "software", "work", "time", "weather", "rain", "snow", "English", "Japanese", "help",
        "advice", "news", "mail", "furniture", "equipment", "memory", "output", "input",
        "paper", "food", "milk", "juice", "beer", "wine", "homework", "shipping", "stock",
        "information processing", "payment", "permission", "confirmation", "preparation"};
    return kUncountable.count(noun) > 0;
}

// Empty parts are skipped, so a phrase without an article or count gets no double space.
std::string joinWords(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts)
        if (!p.empty()) s += (s.empty() ? "" : " ") + p;
    return s;
}

// The particle's preposition, by the verb and the noun.
std::string preposition(const std::string& particle, const W& noun, bool motion) {
    if (particle == "に") {
        // For に with a time: 3時に is "at", 1日に is "on", and a year, a month or a plain noun of time
        // is "in". A place takes "to" after a verb of motion and "in" otherwise.
        if (noun.time || noun.kind == Kind::Number)
            return noun.counter == "時" || noun.counter == "分" ? "at" : noun.counter == "日" ? "on" : "in";
        return motion ? "to" : "in";
    }
    if (particle == "で") return "in";
    if (particle == "へ") return "to";
    if (particle == "から") return "from";
    if (particle == "まで") return "until";
    if (particle == "までに") return "by";
    if (particle == "と") return "with";
    if (particle == "より") return "than";
    // Other particles have no preposition, and the empty string makes clause write none.
    return "";
}

}  // namespace

std::string JeResult::text() const {
    std::string s;
    // The spaces are terms of their own or part of a term, so the texts are joined without adding
    // any.
    for (const auto& t : terms) s += t.text;
    return s;
}

// Hepburn, from katakana or hiragana.
std::string romanise(const std::string& kana) {
    static const std::map<std::string, std::string> kTable = {
        {"ア", "a"}, {"イ", "i"}, {"ウ", "u"}, {"エ", "e"}, {"オ", "o"}, {"カ", "ka"}, {"キ", "ki"},
        {"ク", "ku"}, {"ケ", "ke"}, {"コ", "ko"}, {"サ", "sa"}, {"シ", "shi"}, {"ス", "su"},
        {"セ", "se"}, {"ソ", "so"}, {"タ", "ta"}, {"チ", "chi"}, {"ツ", "tsu"}, {"テ", "te"},
        {"ト", "to"}, {"ナ", "na"}, {"ニ", "ni"}, {"ヌ", "nu"}, {"ネ", "ne"}, {"ノ", "no"},
        {"ハ", "ha"}, {"ヒ", "hi"}, {"フ", "fu"}, {"ヘ", "he"}, {"ホ", "ho"}, {"マ", "ma"},
        {"ミ", "mi"}, {"ム", "mu"}, {"メ", "me"}, {"モ", "mo"}, {"ヤ", "ya"}, {"ユ", "yu"},
        {"ヨ", "yo"}, {"ラ", "ra"}, {"リ", "ri"}, {"ル", "ru"}, {"レ", "re"}, {"ロ", "ro"},
        {"ワ", "wa"}, {"ヲ", "o"}, {"ン", "n"}, {"ガ", "ga"}, {"ギ", "gi"}, {"グ", "gu"},
        {"ゲ", "ge"}, {"ゴ", "go"}, {"ザ", "za"}, {"ジ", "ji"}, {"ズ", "zu"}, {"ゼ", "ze"},
        {"ゾ", "zo"}, {"ダ", "da"}, {"ヂ", "ji"}, {"ヅ", "zu"}, {"デ", "de"}, {"ド", "do"},
        {"バ", "ba"}, {"ビ", "bi"}, {"ブ", "bu"}, {"ベ", "be"}, {"ボ", "bo"}, {"パ", "pa"},
        {"ピ", "pi"}, {"プ", "pu"}, {"ペ", "pe"}, {"ポ", "po"}, {"ヴ", "vu"}, {"ァ", "a"},
        {"ィ", "i"}, {"ゥ", "u"}, {"ェ", "e"}, {"ォ", "o"}, {"ャ", "ya"}, {"ュ", "yu"}, {"ョ", "yo"}};
    std::string out;
    bool doubleNext = false;
    // Kana take three bytes each in UTF-8, so the text is read in steps of three.
    for (std::size_t i = 0; i + 3 <= kana.size();) {
        std::string ch = kana.substr(i, 3);
        i += 3;
        // Hiragana read as katakana.
        if (ch.size() == 3 && static_cast<unsigned char>(ch[0]) == 0xE3) {
            const char32_t c = char32_t((0xE3 & 0x0F) << 12 | (ch[1] & 0x3F) << 6 | (ch[2] & 0x3F));
            if (c >= 0x3041 && c <= 0x3096) {
                // Hiragana lie 0x60 below their katakana: か U+304B becomes カ U+30AB. The table
                // then needs only the katakana.
                const char32_t k = c + 0x60;
                ch = {char(0xE3), char(0x80 | (k >> 6 & 0x3F)), char(0x80 | (k & 0x3F))};
            }
        }
        if (ch == "ッ") {
            // The small ッ has no sound of its own. It waits for the next syllable, whose first
            // letter is then written twice.
            doubleNext = true;
            continue;
        }
        if (ch == "ー") {
            // The long mark repeats the last vowel: コーヒー gives koohii.
            if (!out.empty()) out += out.back();
            continue;
        }
        auto it = kTable.find(ch);
        // One character that is not in the table, such as a kanji, makes the whole result empty,
        // so a caller never gets half a word.
        if (it == kTable.end()) return {};
        std::string syl = it->second;
        // Small ya/yu/yo and small vowels join the syllable before.
        const bool small = ch == "ャ" || ch == "ュ" || ch == "ョ" || ch == "ァ" || ch == "ィ" ||
                           ch == "ゥ" || ch == "ェ" || ch == "ォ";
        if (small && !out.empty() && out.back() == 'i') {
            out.pop_back();
            const bool palatal = out.size() >= 2 && (out.compare(out.size() - 2, 2, "sh") == 0 ||
                                                     out.compare(out.size() - 2, 2, "ch") == 0);
            // キャ is "ki" without its i plus "ya", kya. After sh, ch and j the y goes as well: シャ
            // gives sha and ジャ gives ja.
            if (palatal || (!out.empty() && out.back() == 'j')) syl = syl.substr(1);
        } else if (small && !out.empty() && (out.back() == 'u' || out.back() == 'e' || out.back() == 'o')) {
            // The vowel before a small one gives way: フィ goes from "fu" to "f" and then "fi", ティ
            // from "te" to "ti".
            out.pop_back();
            if (!out.empty() && out.back() == 'f' && false) {}
        }
        if (doubleNext) {
            // ガッコウ doubles the k and gives gakkou; before "ch" a t is written, so マッチ gives
            // matchi.
            out += syl.rfind("ch", 0) == 0 ? 't' : syl[0];
            doubleNext = false;
        }
        out += syl;
    }
    return out;
}

// Translates the whole sentence. Each clause is generated into out_, taken from there, and either
// added to the result or held back: purpose and time clauses wait in after, quoted ones in quoted,
// until the clause they belong to has been made. The result is moved out at the end, so a Run
// serves for one call.
JeResult Run::run() {
    makeWords();
    makeChunks();
    // Clauses: each ends at a predicate chunk; the last one is the main clause.
    std::vector<std::string> parts;
    int from = 0;
    std::string pendingLink;
    std::vector<JeTerm> quoted;  // a clause quoted before its verb of saying or thinking
    std::vector<JeTerm> after;   // a clause of purpose or time, placed after the next one
    for (int k = 0; k < int(c_.size()); ++k) {
        const bool last = k + 1 == int(c_.size());
        // A predicate ends its clause when it has a link, when it is the last chunk, or when the
        // next chunk was emptied by makeChunks.
        const bool ends = c_[k].predicate && (!c_[k].link.empty() || last ||
                                             (k + 1 < int(c_.size()) && c_[k + 1].content.empty()));
        // The last chunk closes a clause even if it is no predicate, so a heading or a bare noun
        // is translated too.
        if (!ends && !last) continue;
        out_.clear();
        const std::string& link = c_[k].link;
        const bool deferred = !last && (link == "in order to" || link == "before" || link == "after");
        // These clauses carry no subject or tense of their own in English: "to read", "before
        // reading". form_ tells clause so and is reset right after the call.
        form_ = !deferred ? Form::Finite : link == "in order to" ? Form::Infinitive : Form::Gerund;
        clause(from, k + 1, false);
        form_ = Form::Finite;
        std::vector<JeTerm> clauseTerms = std::move(out_);
        out_.clear();
        if (deferred) {
            // 本を読むために図書館に行く is held here as "to read a book" and joins the end of the main clause
            // that follows.
            after.push_back(JeTerm{link == "in order to" ? "to" : link, -1});
            for (auto& t : clauseTerms) after.push_back(std::move(t));
            from = k + 1;
            continue;
        }
        // Comes before the test for a quoted clause, so a purpose that precedes a quotation stays
        // inside it.
        if (!after.empty()) {
            for (auto& t : after) clauseTerms.push_back(std::move(t));
            after.clear();
        }
        if (c_[k].link == "that" && !last) {
            quoted = std::move(clauseTerms);
            from = k + 1;
            continue;
        }
        // The verb of saying comes last in Japanese. The quoted clause is put behind it here,
        // after "that".
        if (!quoted.empty()) {
            clauseTerms.push_back(JeTerm{"that", -1});
            for (auto& t : quoted) clauseTerms.push_back(std::move(t));
            quoted.clear();
        }
        if (!pendingLink.empty()) {
            const bool front = pendingLink == "because" || pendingLink == "if" ||
                               pendingLink == "when" || pendingLink == "although" ||
                               pendingLink == "while" || pendingLink == "even if";
            (void)front;
        }
        // This clause's own link (if, because, while, ...) stands before it; and/but stand
        // between it and the next.
        const std::string& own = c_[k].link;
        // "and" and "but" stand between two clauses and are written with the next one, from
        // pendingLink. The other links open their own clause.
        const bool subordinate = !own.empty() && own != "and" && own != "but";
        // The comma needs something on both sides, so neither an empty clause nor the first one
        // gets it.
        if (!r_.terms.empty() && !clauseTerms.empty()) {
            r_.terms.push_back(JeTerm{", ", -1});
            if (pendingLink == "and" || pendingLink == "but")
                r_.terms.push_back(JeTerm{pendingLink + " ", -1});
        }
        // 雨が降ったので gives "because" in front of its clause. At the very end of a sentence the link
        // is left out, because no main clause follows it.
        if (subordinate && !last) r_.terms.push_back(JeTerm{own + " ", -1});
        // Spaces become terms of their own with -1, so the terms that come from a Japanese word
        // hold just that word's English.
        for (std::size_t t = 0; t < clauseTerms.size(); ++t) {
            if (t > 0) r_.terms.push_back(JeTerm{" ", -1});
            r_.terms.push_back(clauseTerms[t]);
        }
        pendingLink = c_[k].link;
        from = k + 1;
    }
    // A subordinate clause that came first in Japanese ("if", "because") reads well in that
    // order in English too; the first letter is a capital and the sentence ends with its mark.
    bool question = false;
    // A question in any chunk makes the whole sentence end in a question mark.
    for (const auto& c : c_) question = question || c.question;
    for (auto& t : r_.terms) {
        if (t.text.empty()) continue;
        // Only an ASCII small letter is changed, and only in the first term that has text. A name
        // or Japanese text at the start stays as it is.
        if (t.text[0] >= 'a' && t.text[0] <= 'z') t.text[0] = char(t.text[0] - 'a' + 'A');
        break;
    }
    if (!r_.terms.empty()) {
        bool mark = false;
        for (int k = 0; k < int(w_.size()); ++k)
            if (w_[k].surface == "。" || w_[k].surface == "．" || w_[k].surface == "？" ||
                w_[k].surface == "！" || w_[k].surface == "?" || w_[k].surface == "!")
                mark = true;
        const std::string& lastText = r_.terms.back().text;
        // A sentence that already ends in a full stop, as after "p.m.", does not get a second one.
        if ((mark || question) && !lastText.empty() && lastText.back() == '.' && !question) mark = false;
        // A sentence without a final mark in Japanese, such as a title, gets none in English
        // unless it is a question.
        if ((mark || question) && (question || mark))
            r_.terms.push_back(JeTerm{question ? "?" : (w_.back().surface == "！" ? "!" : "."), -1});
    }
    return std::move(r_);
}

// Builds the English for a noun chunk with everything that modifies it: joined nouns, determiner
// or article, count, adjectives, the noun, then what follows it, such as "of ..." and "that ...".
// Fixed phrases, dates and numbers with a counter return early. *plural and *pronoun are set for
// the caller, which needs them for the verb's form and for "me" or "him".
std::string Run::nounPhrase(int ci, bool subject, bool* plural, bool* pronoun) {
    (void)subject;
    const Chunk& c = c_[ci];
    *plural = false;
    *pronoun = false;
    std::vector<std::string> words;
    int head = -1;
    std::string det;
    bool definite = false;
    long long count = -1;
    // clause has noted the number that stands after this noun; -1 means there is none.
    if (auto q = quantity_.find(ci); q != quantity_.end()) count = q->second;
    std::vector<int> nouns;
    for (int k : c.content) {
        const W& w = w_[k];
        if (w.kind == Kind::Determiner) {
            const std::string t = translationOf(k);
            if (w.surface == "この" || w.surface == "その" || w.surface == "あの") definite = true;
            det = t;
            continue;
        }
        if (w.kind == Kind::Suffix && (w.surface == "たち" || w.surface == "達" || w.surface == "ら")) {
            *plural = true;
            continue;
        }
        if (w.kind == Kind::Prefix) continue;
        nouns.push_back(k);
    }
    // Japanese compounds put the head last, and so does English; the nouns before it go in front
    // unchanged.
    if (!nouns.empty()) head = nouns.back();
    // 何も, 誰も, どこも: any- with a negative, every- without.
    if (c.particle == "も" && nouns.size() == 1) {
        static const std::map<std::string, std::string> kAny = {
            {"何", "thing"}, {"誰", "one"}, {"どこ", "where"}};
        if (auto a = kAny.find(w_[head].base); a != kAny.end())
            return (negativeClause_ ? "any" : "every") + a->second;
    }
    // Dates in English order: 2003年4月1日 -> April 1, 2003.
    {
        static const char* kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                                        "August", "September", "October", "November", "December"};
        // -1 stands for a part that is not there, so hour 0 and minute 0 are still read as given.
        long long y = -1, mo = -1, d = -1, h = -1, mi = -1;
        // Stays true only if every noun is part of a date or time. One other noun sends the phrase
        // to the general rules below.
        bool allTime = !nouns.empty();
        std::string half;
        for (int k : nouns) {
            const W& w = w_[k];
            if (w.kind == Kind::Number && w.counter == "年") y = w.value;
            else if (w.kind == Kind::Number && w.counter == "月") mo = w.value;
            else if (w.kind == Kind::Number && w.counter == "日" && mo > 0) d = w.value;
            else if (w.kind == Kind::Number && w.counter == "時") h = w.value;
            else if (w.kind == Kind::Number && w.counter == "分" && h >= 0) mi = w.value;
            else if (w.surface == "午後" || w.surface == "午前") half = w.surface == "午後" ? "p.m." : "a.m.";
            else allTime = false;
        }
        // For 2003年4月1日 the parts are 2003, 4 and 1, which gives "April 1, 2003"; without the day
        // it is "April 2003". The range check guards the index into kMonths.
        if (allTime && (mo >= 1 && mo <= 12)) {
            std::string date = kMonths[mo - 1];
            if (d > 0) date += " " + std::to_string(d);
            if (y > 0) date += (d > 0 ? ", " : " ") + std::to_string(y);
            return date;
        }
        // 午後3時30分 gives "3:30 p.m." and 3時 gives "3 o'clock". Minutes below ten get a zero in
        // front, as in "3:05".
        if (allTime && h >= 0) {
            std::string t = std::to_string(h);
            if (mi >= 0) t += ":" + std::string(mi < 10 ? "0" : "") + std::to_string(mi);
            if (!half.empty()) return t + " " + half;
            return mi >= 0 ? t : t + " o'clock";
        }
        if (allTime && y > 0 && nouns.size() == 1) return std::to_string(y);
    }
    std::vector<std::string> compound;
    for (std::size_t i = 0; i + 1 < nouns.size(); ++i) compound.push_back(translationOf(nouns[i]));
    // Modifiers of this noun, in the order they stand.
    std::vector<std::string> before, after, coordinated;
    // Modifiers stand before their noun in Japanese, so the search stops at this chunk.
    for (int j = 0; j < ci; ++j) {
        const Chunk& m = c_[j];
        if (m.modifierOf != ci || m.content.empty()) continue;
        const W& mw = w_[m.content.front()];
        if (m.coordinate) {
            // The joined noun is phrased on its own, with its own article, and is followed by
            // "and" or "or". It comes first in the result.
            bool pl = false, pr = false;
            coordinated.push_back(nounPhrase(j, false, &pl, &pr));
            coordinated.push_back(m.particle == "か" ? "or" : "and");
            continue;
        }
        if (mw.kind == Kind::Determiner) {
            if (mw.surface == "この" || mw.surface == "その" || mw.surface == "あの") definite = true;
            det = translationOf(m.content.front());
        } else if (mw.kind == Kind::Adjective || mw.kind == Kind::AdjNoun) {
            before.push_back(translationOf(m.content.front()));
        } else if (m.relStart >= 0) {
            // clause writes to out_, which may already hold part of the outer clause. It is set
            // aside and put back, or the words of the two clauses would mix. The relative clause
            // itself becomes plain text within this phrase.
            std::vector<JeTerm> saved = std::move(out_);
            out_.clear();
            clause(m.relStart, j + 1, true);
            std::string rel;
            for (const auto& t : out_) rel += (rel.empty() ? "" : " ") + t.text;
            out_ = std::move(saved);
            after.push_back("that " + rel);
            definite = true;
        } else if (m.particle == "の") {
            bool pl = false, pr = false;
            const std::string owner = nounPhrase(j, false, &pl, &pr);
            static const std::map<std::string, std::string> kPossessive = {
                {"I", "my"}, {"you", "your"}, {"he", "his"}, {"she", "her"}, {"we", "our"},
                {"they", "their"}, {"it", "its"}, {"this", "this"}, {"that", "that"}};
            // A pronoun as owner turns into a possessive and takes the place of the determiner, so
            // no article is added: 私の本 is "my book".
            if (auto p = kPossessive.find(owner); p != kPossessive.end()) {
                det = p->second;
            } else if (!owner.empty() && ((owner[0] >= 'A' && owner[0] <= 'Z') || mw.kind == Kind::Proper)) {
                // A name, known by its kind or its capital letter, takes 's. Other owners follow
                // the noun with "of", which makes the noun definite.
                det = owner + "'s";
            } else if (w_[m.content.back()].time) {
                det = owner + "'s";  // 明日の会議: tomorrow's meeting
            } else {
                after.push_back("of " + owner);
                definite = true;
            }
        }
    }
    // Without a noun only a determiner can be left, or nothing.
    if (head < 0) return det;
    const W& hw = w_[head];
    std::string noun = joinWords({joinWords(before), joinWords(compound), translationOf(head)});
    static const std::set<std::string> kPronouns = {"I", "you", "he", "she", "we", "they", "it",
                                                    "this", "that", "these", "those", "here",
                                                    "there", "what", "who", "where", "when"};
    *pronoun = hw.kind == Kind::Pronoun || (before.empty() && compound.empty() && kPronouns.count(noun));
    if (*pronoun && (noun == "we" || noun == "they")) *plural = false;
    // A translation with a capital letter counts as a name, so it gets no article and no plural
    // ending.
    const bool proper = hw.kind == Kind::Proper || hw.kind == Kind::Latin ||
                        (!noun.empty() && noun[0] >= 'A' && noun[0] <= 'Z');
    if (hw.kind == Kind::Number) {
        // A number with its counter: "3 books" needs the noun; alone it is the number.
        std::string n = english::number(hw.value, o_.numbers);
        static const std::map<std::string, std::string> kUnits = {
            {"円", "yen"}, {"時", "o'clock"}, {"分", "minute"}, {"人", "person"},
            {"年", "year"}, {"月", ""}, {"日", "day"}, {"回", "time"}, {"個", ""}, {"本", ""},
            {"枚", ""}, {"冊", ""}, {"台", ""}, {"匹", ""}, {"つ", ""}, {"%", "percent"},
            {"パーセント", "percent"}, {"歳", "years old"}, {"時間", "hour"}, {"秒", "second"},
            {"階", "floor"}, {"メートル", "meter"}, {"キロ", "kilogram"}, {"ページ", "page"},
            {"行", "line"}, {"件", "case"}, {"バイト", "byte"}};
        auto u = kUnits.find(hw.counter);
        std::string unit = u == kUnits.end() ? "" : u->second;
        // "person" has its own plural here; the units that do not change, such as yen and percent,
        // are kept out of plural below. 3人 gives "three people" if numbers are spelled out, and 1人
        // "one person".
        if (hw.counter == "人" && hw.value != 1) unit = "people";
        else if (!unit.empty() && hw.value != 1 && unit != "yen" && unit != "o'clock" &&
                 unit != "percent" && unit != "years old")
            unit = english::plural(unit);
        if (hw.counter == "時") return n + " o'clock";
        return joinWords({n, unit});
    }
    std::string countWords;
    if (quantity_.count(ci)) countWords = english::number(count, o_.numbers);
    // りんごを3個 puts 3 in quantity_ for りんご, which makes the noun plural and sets the number before
    // it.
    if (count > 1) *plural = true;
    // An amount: "many old temples", "a lot of water", "a few books".
    if (auto a = amount_.find(ci); a != amount_.end() && !*pronoun && !proper) {
        static const std::map<std::string, std::pair<const char*, const char*>> kAmounts = {
            {"たくさん", {"many", "a lot of"}}, {"沢山", {"many", "a lot of"}},
            {"いっぱい", {"many", "a lot of"}}, {"大勢", {"many", "many"}},
            {"少し", {"a few", "a little"}},    {"いくつか", {"some", "some"}}};
        // at throws for a word that is not in the table. clause stores only the words of its
        // kAmountWords, so the two lists have to be kept in step.
        const auto words = kAmounts.at(a->second);
        const bool mass = uncountableNoun(translationOf(head));
        countWords = mass ? words.second : words.first;
        *plural = !mass;
    }
    if (genericPlural_ && !uncountableNoun(translationOf(head)) && det.empty() && !proper && !*pronoun)
        *plural = true;
    // The ending goes on the last word of the phrase, which is the head.
    if (*plural && !*pronoun && !proper) noun = english::plural(noun);
    std::string article;
    static const std::set<std::string> kBare = {"school", "work", "home", "bed", "church"};
    const std::string plainNoun = translationOf(head);
    static const std::set<std::string> kKin = {"father", "mother", "brother", "sister", "family",
                                               "son", "daughter", "husband", "wife"};
    // Words for one's family take "my" when no owner is named: 母 is "my mother".
    if (det.empty() && kKin.count(plainNoun) && !*plural) det = "my";
    const bool uncountable = uncountableNoun(plainNoun);
    // No article goes with a pronoun, a name, a determiner, a noun of time, a bare place as in "go
    // to school", or a vehicle as in "by train".
    if (!o_.noArticles && !*pronoun && !proper && det.empty() && hw.kind != Kind::NounDep &&
        !hw.time && !(bareDestination_ && kBare.count(plainNoun)) && !bareVehicle_) {
        if (definite || topicNoun_ || requestClause_ || mentioned_.count(hw.base)) article = "the";
        else if (!*plural && !uncountable) article = english::indefinite(noun);
    }
    // Noted after the article is chosen, so a noun gets "a" the first time and "the" from then on.
    mentioned_.insert(hw.base);
    if (!article.empty() && !before.empty()) article = article == "the" ? "the" : english::indefinite(noun);
    // A count or an amount takes the place of the article: "three apples", "many temples".
    if (!countWords.empty()) article.clear();
    // Two joined nouns take a plural verb. This comes after the noun was inflected, so the noun
    // itself stays as it was.
    if (!coordinated.empty()) *plural = true;
    return joinWords({joinWords(coordinated), det, article, countWords, noun, joinWords(after)});
}

// Generates the clause made of the chunks from up to but not including to, the last of which is
// its predicate. It sorts the other chunks into subject, object, topic and the rest, fills in an
// omitted subject, chooses the verb and its auxiliaries, and then emits the parts in English
// order. The result is in out_; the returned string is empty. With relative set, the arguments
// marked -2 are used and the main subject is left alone.
std::string Run::clause(int from, int to, bool relative, const std::string& relHead) {
    (void)relHead;
    if (from >= to) return {};
    const int pi = to - 1;
    const Chunk& pc = c_[pi];
    Features f = featuresOf(pc);
    // The た in たら or in 着いた時 marks what is completed first, not the past, so the English verb is
    // put in the present.
    if (pc.link == "if" || pc.link == "when") f.past = false;
    negativeClause_ = f.neg;
    requestClause_ = f.please;
    // Potential: ことができる.
    int subj = -1, obj = -1, topic = -1;
    std::vector<int> others;
    const std::string predBase = pc.content.empty() ? "" : w_[pc.content.front()].base;
    int verbFrom = -1;  // ことができる: the verb before こと is the main verb
    std::vector<std::pair<int, int>> modifiers;  // (modifier chunk, head chunk)
    for (int k = from; k < pi; ++k) {
        const Chunk& c = c_[k];
        // Modifiers are not said here: nounPhrase picks them up with their noun.
        if (c.modifierOf >= 0 || (!relative && c.modifierOf == -2)) continue;
        if (!c.content.empty() && w_[c.content.front()].kind == Kind::NounDep &&
            w_[c.content.front()].base == "こと" && c.particle == "が") {
            f.can = true;
            continue;
        }
        // A counted number after its noun (りんごを3個): the noun's quantity.
        if (k > from && c.particle.empty() && c.content.size() == 1 &&
            w_[c.content.front()].kind == Kind::Number && !w_[c.content.front()].counter.empty() &&
            (c_[k - 1].particle == "を" || c_[k - 1].particle == "が")) {
            static const std::set<std::string> kCounters = {"個", "本", "枚", "冊", "台", "匹",
                                                            "つ", "人", "杯", "件", "通", "部"};
            if (kCounters.count(w_[c.content.front()].counter)) {
                // The noun is the chunk just before, the one with を or が. The note has to be made
                // in this loop, since the phrases are built after it.
                quantity_[k - 1] = w_[c.content.front()].value;
                continue;
            }
        }
        // An adverb of quantity after its noun (寺がたくさんある): the noun's amount.
        if (k > from && c.particle.empty() && c.content.size() == 1 && c.func.empty() &&
            (c_[k - 1].particle == "を" || c_[k - 1].particle == "が")) {
            static const std::set<std::string> kAmountWords = {"たくさん", "沢山", "いっぱい",
                                                               "大勢", "少し", "いくつか"};
            if (kAmountWords.count(w_[c.content.front()].base)) {
                amount_[k - 1] = w_[c.content.front()].base;
                continue;
            }
        }
        if ((predBase == "できる" || predBase == "出来る") && c.particle == "が" &&
            c.content.size() >= 2 && w_[c.content.back()].base == "こと" &&
            w_[c.content.front()].kind == Kind::Verb) {
            // For 読むことができる the main verb is 読む and できる only adds "can", which gives "can read".
            verbFrom = c.content.front();
            continue;
        }
        // The first chunk of each sort takes the role. A second が, は or を is treated like any
        // other phrase.
        if (c.particle == "が" && subj < 0) subj = k;
        else if ((c.particle == "は" || c.particle == "も") && topic < 0) topic = k;
        else if (c.particle == "を" && obj < 0) obj = k;
        else others.push_back(k);
    }
    // は is the subject when が does not fill it; with が there, は is the object of a stative
    // predicate or a topic.
    static const std::set<std::string> kStative = {"好き", "嫌い", "わかる", "分かる", "できる",
                                                   "出来る", "ほしい", "欲しい", "上手", "下手"};
    const bool stative = kStative.count(predBase) > 0 && verbFrom < 0;
    if (stative && subj >= 0) {
        if (topic >= 0) {
            obj = subj;
            subj = topic;
            topic = -1;
        } else {
            // Without a topic nobody is named who likes it, so the subject counts as omitted and
            // is filled in further down.
            obj = subj;
            subj = -1;
        }
    }
    // A topic of time (今日は) stays an adverbial: the subject is "it" for an adjective.
    const bool timeTopic = topic >= 0 && !c_[topic].content.empty() && w_[c_[topic].content.back()].time;
    // 私は行く has no が, so its topic is the subject. A noun of time such as 今日は is not, and is said
    // at the end of the clause.
    if (subj < 0 && topic >= 0 && !timeTopic) {
        subj = topic;
        topic = -1;
    }
    if (predBase == "できる" || predBase == "出来る") f.can = true;
    // In 水が飲みたい the が marks what is wanted, so 水 becomes the object of "want to drink".
    if (f.want && subj >= 0 && obj < 0 && c_[subj].particle == "が") {
        obj = subj;
        subj = topic >= 0 && !timeTopic ? topic : -1;
        if (subj == topic) topic = -1;
    }
    if (!pc.content.empty() && w_[pc.content.front()].potential) f.can = true;
    // Existence: ある/いる.
    bool exist = predBase == "ある" || predBase == "いる" || predBase == "有る" || predBase == "居る";
    // ある/いる: "there is" with a place; "have" without one (時間がある); a person's topic with
    // a place is where that person is (私は家にいます).
    bool possess = false;
    if (exist && verbFrom < 0) {
        // A chunk with に or で is taken as the place of ある or いる.
        const bool place = std::any_of(others.begin(), others.end(), [&](int o) {
            return c_[o].particle == "に" || c_[o].particle == "で";
        });
        const bool topicHere = topic >= 0 && !timeTopic;
        // 時間がある has no place and means having something: the thing becomes the object, and the
        // topic, if there is one, its owner.
        if (!place && subj >= 0 && (predBase == "ある" || predBase == "有る") && obj < 0) {
            obj = subj;
            subj = topicHere ? topic : -1;
            if (topicHere) topic = -1;
            possess = true;
            exist = false;
        } else if (place && subj >= 0 && (c_[subj].particle == "は" || c_[subj].particle == "も")) {
            exist = false;
        } else if (place && subj < 0 && predBase != "ある" && predBase != "有る") {
            exist = false;  // someone (the subject the settings give) is somewhere
        }
    }
    // The pieces.
    const Kind pk0 = pc.content.empty() ? Kind::Symbol : w_[pc.content.front()].kind;
    bool subjPlural = false, subjPronoun = false;
    std::string subject;
    int subjectWord = -1;
    if (subj >= 0) {
        // A subject marked by は is known to the listener and gets "the"; one marked by が follows
        // the usual rules. The flag covers this one call only.
        topicNoun_ = c_[subj].particle == "は";
        subject = nounPhrase(subj, true, &subjPlural, &subjPronoun);
        topicNoun_ = false;
        subjectWord = c_[subj].content.empty() ? -1 : c_[subj].content.back();
    }
    // Requests, proposals, relative clauses and those in the infinitive or gerund need no subject
    // in English, so a missing one is not filled in for them.
    bool omitted = subject.empty() && !f.please && !f.lets && !relative && form_ == Form::Finite;
    // Passive for an omitted subject: the object becomes the subject.
    bool promoted = false;
    // In this mode 本を読む without a subject becomes "the book is read". Without an object to
    // promote, the subject stays omitted.
    if (omitted && o_.subjectMode == 2) {
        f.passive = true;
        if (obj >= 0) {
            topicNoun_ = true;
            subject = nounPhrase(obj, true, &subjPlural, &subjPronoun);
            topicNoun_ = false;
            subjectWord = c_[obj].content.empty() ? -1 : c_[obj].content.back();
            obj = -1;
            promoted = true;
            omitted = false;
        }
    }
    (void)promoted;
    // 今日は寒い gives "it is cold today".
    if (omitted && timeTopic && (pk0 == Kind::Adjective || pk0 == Kind::AdjNoun)) {
        subject = "it";
        omitted = false;
    }
    static const std::set<std::string> kPersonal = {"I", "you", "he", "she", "we", "they"};
    // A later clause takes over the subject of the one before it when that is a personal pronoun.
    // This goes ahead of the subject set in the options.
    if (omitted && kPersonal.count(mainSubject_) && from > 0 && o_.subjectMode == 1) {
        subject = mainSubject_;
        omitted = false;
    }
    // A prohibition or a question is addressed to the listener. Asking for permission is left out,
    // since there the speaker is meant.
    if (omitted && (f.mustNot || (f.question && !f.may)) && o_.subjectMode == 1) {
        subject = "you";
        omitted = false;
    }
    if (omitted && o_.subjectMode == 1 && !o_.subject.empty()) subject = o_.subject;
    if (relative && subject.empty() && obj < 0 && !mainSubject_.empty()) subject = mainSubject_;
    // Weather: 雨が降る "it rains".
    std::string weather;
    if (subj >= 0 && (predBase == "降る" || predBase == "ふる") && !c_[subj].content.empty()) {
        static const std::map<std::string, std::string> kWeather = {
            {"雨", "rain"}, {"雪", "snow"}, {"雹", "hail"}};
        if (auto wv = kWeather.find(w_[c_[subj].content.back()].base); wv != kWeather.end()) {
            weather = wv->second;
            subject = "it";
            subjPlural = false;
        }
    }
    // A relative clause must not change this, because it is generated while the main clause is
    // still being built.
    if (!relative) mainSubject_ = subject == "I" ? "I" : subject;
    const std::string lower = [&] {
        std::string s = subject;
        for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }();
    const bool first = lower == "i" || lower == "we";
    const bool second = lower == "you";
    // "you" is counted as plural whoever is meant, because its verb forms are the plural ones.
    if (lower == "we" || lower == "they" || lower == "you") subjPlural = true;
    if (lower == "i") subject = "I";
    // Predicate.
    std::string verb;
    std::string complement;
    int verbWord = verbFrom >= 0 ? verbFrom : pc.content.empty() ? -1 : pc.content.front();
    const Kind pk = verbWord >= 0 ? w_[verbWord].kind : Kind::Symbol;
    if (verbFrom >= 0) exist = false;
    // The order matters: possession and weather come before the general verb case, since ある and 降る
    // are verbs too.
    if (possess) {
        verb = "have";
    } else if (pk == Kind::Verb && !weather.empty()) {
        verb = weather;
    } else if (pk == Kind::Verb && !exist) {
        // Dictionary translations may begin with "to", which verbGroup adds itself where it is
        // needed.
        verb = translationOf(verbWord, true);
        if (verb.rfind("to ", 0) == 0) verb = verb.substr(3);
    } else if (pk == Kind::Verb && exist) {
        verb = "be";
    } else if (pk == Kind::Adjective || pk == Kind::AdjNoun) {
        verb = "be";
        complement = translationOf(verbWord);
        // The translation of 好き is a verb in English, so it moves from the complement to the verb.
        if (stative) {
            verb = complement;  // 好き: like
            complement.clear();
        }
    } else {
        verb = "be";
        bool pl = false, pr = false;
        // A noun as predicate: 先生です gives "be" with the phrase "a teacher" as its complement.
        complement = nounPhrase(pi, false, &pl, &pr);
        f.copula = true;
    }
    // ありがとう(ございます): "Thank you for ..." with what the thanks are for.
    if (predBase == "ありがとう" || predBase == "有難う") {
        // A fixed phrase that ends the clause early. The first plain noun before it says what the
        // thanks are for: "thank you for your" and that noun.
        emit("thank you", verbWord);
        for (int k = from; k < pi; ++k) {
            const Chunk& c = c_[k];
            if (c.content.empty() || c.modifierOf != -1 || !nominal(w_[c.content.back()].kind)) continue;
            emit("for your", -1);
            emit(translationOf(c.content.back()), c.content.back());
            break;
        }
        return {};
    }
    // A question word as the predicate noun: "Where is the station?"
    std::string wh;
    static const std::set<std::string> kWh = {"what", "where", "who", "when", "how", "why", "which"};
    // 駅はどこですか has "where" as its complement. It is taken out here so that it can be emitted first:
    // "where is the station".
    if (verb == "be" && kWh.count(complement) && !subject.empty()) {
        wh = complement;
        complement.clear();
    }
    // Omitted subject under the modes that leave it out: the verb form tells.
    bool inverted = false;
    std::string group = verbGroup(subject, verb, f, subjPlural, first, second, &inverted);
    if (omitted && subject.empty() && o_.subjectMode >= 3 && o_.subjectMode <= 6 && !f.please) {
        // "Be/Take", "Am/Take", "Are/Take", "Is/Takes".
        Features g = f;
        const bool am = o_.subjectMode == 4, are = o_.subjectMode == 5, is = o_.subjectMode == 6;
        // Built again with the person the mode stands for: the first for 4, the plural for 5, and
        // the third for 6.
        group = verbGroup("", verb, g, are, am, false, &inverted);
        if (o_.subjectMode == 3 && verb == "be" && !f.past) group = "be";
        else if (o_.subjectMode == 3 && !f.past && !f.neg) group = english::verbForm(verb, VerbForm::Base, irregular_);
        (void)is;
    }
    // Objects and prepositional phrases.
    std::string object;
    int objectWord = -1;
    if (obj >= 0) {
        bool pl = false, pr = false;
        // "like" and its kin speak of things in general, so the object goes into the plural: "like
        // dogs".
        genericPlural_ = verb == "like" || verb == "dislike" || verb == "love" || verb == "hate";
        object = nounPhrase(obj, false, &pl, &pr);
        genericPlural_ = false;
        if (pr) {
            static const std::map<std::string, std::string> kObj = {
                {"I", "me"}, {"he", "him"}, {"she", "her"}, {"we", "us"}, {"they", "them"}};
            if (auto o = kObj.find(object); o != kObj.end()) object = o->second;
        }
        objectWord = c_[obj].content.empty() ? -1 : c_[obj].content.back();
    } else if (pk == Kind::Verb && !exist && !o_.object.empty() && !stative &&
               !intransitive(w_[verbWord].entries)) {
        // The object set in the options is used when the verb can take one and none was said.
        object = o_.object;
    }
    // After these verbs に is a goal and gives "to", and places such as school lose their article.
    const bool motion = verb == "go" || verb == "come" || verb == "return" || verb == "send" ||
                        verb == "arrive" || verb == "move" || verb == "walk" || verb == "run" ||
                        verb == "drive" || verb == "fly" || verb == "travel" || verb == "hurry";
    // A clause of purpose or time after its main clause: "to read", "reading", no subject.
    if (form_ != Form::Finite) {
        // run has put "to", "before" or "after" in front, so the clause begins with the verb
        // itself. The group from verbGroup, made for a finite verb, is replaced.
        subject.clear();
        std::string v = english::verbForm(verb == "be" && !complement.empty() ? "be" : verb,
                                          form_ == Form::Gerund ? VerbForm::Ing : VerbForm::Base,
                                          irregular_);
        if (f.passive) v = (form_ == Form::Gerund ? "being " : "be ") +
                           english::verbForm(verb, VerbForm::PastParticiple, irregular_);
        group = (f.neg ? "not " : "") + v;
        f.question = false;
    }
    // Emit in English order.
    if (f.please) {
        emit("please", -1);
    } else if (f.lets) {
        emit("let's", -1);
    }
    // The causee of a causative: its に-phrase.
    std::string causee;
    int causeeWord = -1;
    if (f.causative)
        for (auto it = others.begin(); it != others.end(); ++it)
            if (c_[*it].particle == "に" && !c_[*it].content.empty()) {
                bool pl = false, pr = false;
                topicNoun_ = true;
                causee = nounPhrase(*it, false, &pl, &pr);
                topicNoun_ = false;
                static const std::map<std::string, std::string> kObj = {
                    {"I", "me"}, {"he", "him"}, {"she", "her"}, {"we", "us"}, {"they", "them"}};
                if (auto o = kObj.find(causee); o != kObj.end()) causee = o->second;
                causeeWord = c_[*it].content.back();
                // Taken out of the other phrases, so the one made to act is not said again with a
                // preposition. The loop has to stop here, as the iterator is no longer valid.
                others.erase(it);
                break;
            }
    // The group is split so that each word becomes a term, which lets the subject or the causee be
    // put between two of them.
    std::vector<std::string> groupWords;
    {
        std::size_t at = 0;
        while (at < group.size()) {
            std::size_t sp = group.find(' ', at);
            if (sp == std::string::npos) sp = group.size();
            groupWords.push_back(group.substr(at, sp - at));
            at = sp + 1;
        }
    }
    if (f.please || f.lets) {
        // A request or a proposal uses the base form without auxiliaries: "please read", and with
        // a negative "please do not read".
        groupWords = {english::verbForm(verb, VerbForm::Base, irregular_)};
        if (f.neg) groupWords.insert(groupWords.begin(), {"do", "not"});
    }
    // Emits the words of the group from fromWord on; a question emits the first one itself, before
    // the subject. The last word carries the index of the Japanese verb, the auxiliaries before it
    // carry -1.
    auto emitGroup = [&](std::size_t fromWord) {
        for (std::size_t i = fromWord; i < groupWords.size(); ++i) {
            const bool main = i + 1 == groupWords.size() || (verb.find(' ') != std::string::npos &&
                                                              i + 1 >= groupWords.size());
            emit(groupWords[i], main ? verbWord : -1);
            // The one made to act follows "make": "made the student read".
            const std::string& g = groupWords[i];
            if (!causee.empty() && (g == "make" || g == "makes" || g == "made" || g == "making")) {
                emit(causee, causeeWord);
                // Emptied so that it is said once.
                causee.clear();
            }
        }
    };
    if (!wh.empty()) {
        emit(wh, verbWord);
        emit(groupWords.empty() ? "" : groupWords[0], -1);
        emit(subject, subjectWord);
        emitGroup(1);
    } else if (exist && !f.please) {
        // "There is/are X in Y" when the thing is the subject; "have" with a person's topic.
        if (topic >= 0 || (subjPronoun && subj >= 0)) {
            f.copula = false;
        }
        // The verb agrees with the thing that is there, not with the topic: "there are books".
        std::string there = verbGroup("", "be", f, subjPlural, false, false, &inverted);
        if (inverted) {
            // In a question the first word goes before "there", and what is left of the group,
            // such as "not", comes after it.
            emit(there.substr(0, there.find(' ')), verbWord);
            emit("there", -1);
            if (there.find(' ') != std::string::npos) emit(there.substr(there.find(' ') + 1), -1);
        } else {
            emit("there", -1);
            emit(there, verbWord);
        }
        if (!subject.empty()) emit(subject, subjectWord);
    } else if (inverted && !groupWords.empty() && !subject.empty()) {
        // The first word goes before the subject: "does", "he", "read". When it is the only one it
        // stands for the verb itself and carries its index.
        emit(groupWords[0], groupWords.size() == 1 ? verbWord : -1);
        emit(subject, subjectWord);
        emitGroup(1);
    } else {
        // The plain order: subject, then verb. After "please" and "let's" no subject is said.
        if (!f.please && !f.lets) emit(subject, subjectWord);
        if (!f.please && !f.lets) emitGroup(0);
        else for (std::size_t i = 0; i < groupWords.size(); ++i) emit(groupWords[i], i + 1 == groupWords.size() ? verbWord : -1);
    }
    if (!complement.empty()) {
        // Degree adverbs stand before the adjective they grade.
        static const std::set<std::string> kDegree = {"very", "a little", "too", "so", "quite",
                                                      "more", "rather", "really"};
        for (auto it = others.begin(); it != others.end();) {
            const Chunk& c = c_[*it];
            if (c.content.size() == 1 && w_[c.content.front()].kind == Kind::Adverb &&
                kDegree.count(translationOf(c.content.front()))) {
                // Emitted here and taken out of others, or it would come a second time after the
                // complement.
                emit(translationOf(c.content.front()), c.content.front());
                it = others.erase(it);
            } else {
                ++it;
            }
        }
        emit(complement, verbWord);
    }
    emit(object, objectWord);
    // Expressions of time go last ("... in the library yesterday").
    std::stable_partition(others.begin(), others.end(), [&](int k) {
        return c_[k].content.empty() || !w_[c_[k].content.back()].time;
    });
    // A goal (に, へ) comes before the other phrases: "go to the company by train".
    std::stable_partition(others.begin(), others.end(), [&](int k) {
        // 3時に also has に, but a time or a number is no goal and keeps its place. Both partitions
        // are stable, so phrases of the same sort stay in their Japanese order.
        return (c_[k].particle == "に" || c_[k].particle == "へ") && !c_[k].content.empty() &&
               !w_[c_[k].content.back()].time && w_[c_[k].content.back()].kind != Kind::Number;
    });
    for (int k : others) {
        const Chunk& c = c_[k];
        if (c.content.empty()) continue;
        const W& w = w_[c.content.front()];
        if (w.kind == Kind::Adjective && c.func.empty() && w.conjForm.rfind("連用", 0) == 0) {
            // 早く before a verb is an adjective used as an adverb; the dictionary translates the
            // adjective, so the English form is made from it.
            emit(adverbOf(translationOf(c.content.front())), c.content.front());
            continue;
        }
        const bool adverbialNoun = std::any_of(w.entries.begin(), w.entries.end(),
                                               [](const LexEntry& e) { return e.pos == "D"; }) &&
                                   (c.particle.empty() || c.particle == "に") &&
                                   std::none_of(c_.begin(), c_.end(), [&](const Chunk& m) {
                                       return m.modifierOf == k;  // a noun with modifiers
                                   });
        // Such words are emitted bare, with neither an article nor a preposition. A noun counts as
        // one when it has an adverb entry, no particle but に, and no modifier of its own.
        if (w.kind == Kind::Adverb || w.kind == Kind::Conj || w.kind == Kind::Interj || adverbialNoun) {
            emit(translationOf(c.content.front()), c.content.front());
            continue;
        }
        bool pl = false, pr = false;
        // A relational noun with its の-phrase: 机の上に -> on the desk.
        static const std::map<std::string, std::string> kRelational = {
            {"上", "on"}, {"下", "under"}, {"中", "in"}, {"前", "in front of"}, {"後ろ", "behind"},
            {"横", "beside"}, {"隣", "next to"}, {"外", "outside"}, {"近く", "near"}, {"間", "between"},
            {"後", "after"}, {"あと", "after"}};
        const W& last = w_[c.content.back()];
        if (auto rel = kRelational.find(last.base);
            rel != kRelational.end() && c.content.size() == 1 && (c.particle == "に" || c.particle == "で")) {
            int owner = -1;
            // Looks for the の-phrase that modifies this noun. In 机の上に it is 机, and 上 gives just
            // the preposition. Without an owner 上 is treated as an ordinary noun below.
            for (int j = from; j < k; ++j)
                if (c_[j].modifierOf == k && c_[j].particle == "の") owner = j;
            if (owner >= 0) {
                topicNoun_ = true;  // a place named by its owner is a definite one
                const std::string np = nounPhrase(owner, false, &pl, &pr);
                topicNoun_ = false;
                emit(rel->second, -1);
                emit(np, c_[owner].content.back());
                continue;
            }
        }
        static const std::set<std::string> kVehicles = {"train", "bus", "car", "bicycle", "airplane",
                                                        "taxi", "subway", "ship", "plane", "mail"};
        const bool vehicle = c.particle == "で" && kVehicles.count(translationOf(c.content.back()));
        // These two flags tell nounPhrase to leave out the article, as in "to school" and "by
        // train". They are cleared after the call so that later phrases get theirs.
        bareDestination_ = motion && (c.particle == "に" || c.particle == "へ");
        bareVehicle_ = vehicle;
        std::string np = nounPhrase(k, false, &pl, &pr);
        bareDestination_ = false;
        bareVehicle_ = false;
        std::string prep = preposition(c.particle, last, motion);
        static const std::set<std::string> kPeople = {
            "friend", "teacher", "student", "mother", "father", "brother", "sister", "customer",
            "person", "man", "woman", "child", "president", "manager", "person in charge",
            "family", "user", "owner", "I", "you", "he", "she", "we", "they", "him", "her"};
        static const std::set<std::string> kDirect = {"contact", "call", "meet", "ask", "answer",
                                                      "visit", "help", "phone", "enter", "marry"};
        // The order settles conflicts. に after a passive names the one who acts, "by". Verbs such
        // as "meet" take the person directly, and otherwise に with a person is "to". まで beside a
        // から is the end of a range, "from ... to ...", not "until".
        if (c.particle == "に" && f.passive) prep = "by";
        else if (c.particle == "に" && kDirect.count(verb)) prep.clear();
        else if (c.particle == "に" && kPeople.count(translationOf(c.content.back()))) prep = "to";
        else if (vehicle) prep = "by";
        else if (c.particle == "まで" && std::any_of(others.begin(), others.end(),
                                                     [&](int o) { return c_[o].particle == "から"; }))
            prep = "to";
        if (pr) {
            static const std::map<std::string, std::string> kObj = {
                {"I", "me"}, {"he", "him"}, {"she", "her"}, {"we", "us"}, {"they", "them"}};
            if (auto o = kObj.find(np); o != kObj.end()) np = o->second;
        }
        // "here" and "there" already contain the place, so "in" or "to" before them is left out.
        const bool place = np == "here" || np == "there" || np == "where";
        // A noun of time without a particle, as 昨日, stands alone too: "yesterday".
        if (!prep.empty() && !(w.time && c.particle.empty()) && !place) emit(prep, -1);
        emit(np, c.content.back());
    }
    // A topic that became neither subject nor object is said last, as the time in "it is cold
    // today".
    if (topic >= 0) {
        bool pl = false, pr = false;
        emit(nounPhrase(topic, false, &pl, &pr), c_[topic].content.empty() ? -1 : c_[topic].content.back());
    }
    return {};
}

// Adjective entries are split by type: A1 is the adjective in い, any other the one with な. -1
// means the entry has no class here; makeWords keeps such entries whatever class the user chose.
int entryClass(const LexEntry& e) {
    if (e.pos == "N") return kClassNoun;
    if (e.pos == "V") return kClassVerb;
    if (e.pos == "A") return e.type == "A1" ? kClassAdjective : kClassAdjNoun;
    if (e.pos == "D") return kClassAdverb;
    if (e.pos == "JSKAK") return kClassCaseParticle;
    if (e.pos == "JSTAI") return kClassAdnominalParticle;
    return -1;
}

// The offsets in units and in the returned words are bytes of utf8 as passed in. overrides and
// classes are keyed by the word's index in the result; an override names a candidate by its
// position, a class by its number. The indexes hold only for the same text and units, since these
// decide how the words are divided.
JeResult JeTranslator::translate(const std::string& utf8, const JeOptions& options,
                                 const std::map<int, int>& overrides,
                                 const std::vector<Unit>& units,
                                 const std::map<int, int>& classes) const {
    std::vector<uint32_t> origAt;
    const std::string wide = widenKatakana(utf8, &origAt);
    const std::vector<Morpheme> ms = analyzer_.parse(wide);
    // Run refers to wide, ms and origAt without copying them; as locals here they live until it
    // has finished.
    Run run(units.data(), units.size(), ms, origAt, wide, lookup_, irregular_, options, overrides,
            classes);
    JeResult r = run.run();
    return r;
}

// Finds the first morpheme at or after from that no dictionary knows by base form or surface, and
// returns its start and length in bytes of utf8. {0, 0} means there is none, so the length is what
// tells. It looks at single morphemes, not at the compounds makeWords would join.
std::pair<uint32_t, uint32_t> JeTranslator::findUnknown(const std::string& utf8, uint32_t from) const {
    std::vector<uint32_t> origAt;
    const std::string wide = widenKatakana(utf8, &origAt);
    for (const Morpheme& m : analyzer_.parse(wide)) {
        if (origAt[m.start] < from) continue;
        const Kind k = kindOf(m);
        // Numbers, symbols, particles and auxiliaries are handled by rule and Latin text is
        // copied, so none of these counts as unknown.
        if (k == Kind::Number || k == Kind::Symbol || k == Kind::Particle || k == Kind::Aux ||
            !hasJapanese(m.surface))
            continue;
        if (lookup_(m.base).empty() && lookup_(m.surface).empty())
            return {origAt[m.start], origAt[m.end] - origAt[m.start]};
    }
    return {0, 0};
}

}  // namespace wb::engine::je
