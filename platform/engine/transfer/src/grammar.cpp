// The English sentence grammar and the Japanese generation.
//
// A small recursive-descent analysis: a sentence is one or more clauses joined by "and",
// "or" or "but"; a clause is a statement, a question (yes/no or wh-), an imperative or an
// existential ("there is"); its verb group gathers auxiliaries, negation, tense, aspect and
// voice; noun phrases take determiners, possessors, numbers, adjectives, compound nouns,
// prepositional phrases, relative clauses and coordination. Generation writes the Japanese in
// subject-object-verb order with its particles and inflects the final predicate.

#include "grammar.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "japanese.h"
#include "text_util.h"

namespace wb::engine {

namespace {

using text::endsWith;

// ---------------------------------------------------------------------------------------
// Closed word lists the grammar knows by form.

bool isOneOf(std::string_view w, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

bool isBe(std::string_view w) {
    return isOneOf(w, {"be", "is", "am", "are", "was", "were", "been", "being", "'s"});
}
bool isBePast(std::string_view w) { return w == "was" || w == "were"; }
bool isDo(std::string_view w) { return isOneOf(w, {"do", "does", "did"}); }
bool isHave(std::string_view w) { return isOneOf(w, {"have", "has", "had"}); }
bool isModal(std::string_view w) {
    return isOneOf(w, {"can", "could", "will", "would", "shall", "should", "may", "might", "must"});
}
bool isWh(std::string_view w) {
    return isOneOf(w, {"what", "who", "whom", "where", "when", "why", "how", "which"});
}
bool isArticle(std::string_view w) { return isOneOf(w, {"the", "a", "an"}); }
bool isPossessivePronoun(std::string_view w) {
    return isOneOf(w, {"my", "your", "his", "her", "its", "our", "their"});
}
bool isSubjectPronoun(std::string_view w) {
    return isOneOf(w, {"i", "you", "he", "she", "it", "we", "they"});
}
bool isObjectPronoun(std::string_view w) {
    return isOneOf(w, {"me", "you", "him", "her", "it", "us", "them"});
}
bool isDemonstrative(std::string_view w) { return isOneOf(w, {"this", "that", "these", "those"}); }
bool isQuantifier(std::string_view w) {
    return isOneOf(w, {"some", "any", "every", "each", "all", "many", "much", "several", "few",
                       "no", "other", "another", "both"});
}
bool isTimeWord(std::string_view w) {
    return isOneOf(
        w, {"yesterday", "today", "tomorrow", "now", "tonight", "then", "soon", "always", "often",
            "sometimes", "never", "usually", "already", "still", "again", "later"});
}
// Adverbs that grade an adjective, whatever else a dictionary lists them as ("very": 超).
bool isIntensifier(std::string_view w) {
    return isOneOf(w, {"very", "too", "quite", "rather", "really", "extremely", "pretty", "so",
                       "more", "most", "less", "least"});
}
bool isPlaceAdverb(std::string_view w) {
    return isOneOf(w, {"here", "there", "everywhere", "somewhere", "abroad", "upstairs",
                       "downstairs", "outside", "inside"});
}
bool isTimeNoun(std::string_view w) {
    return isOneOf(
        w, {"monday",  "tuesday",   "wednesday", "thursday",  "friday",  "saturday", "sunday",
            "morning", "afternoon", "evening",   "night",     "week",    "month",    "year",
            "day",     "weekend",   "january",   "february",  "march",   "april",    "may",
            "june",    "july",      "august",    "september", "october", "november", "december",
            "summer",  "winter",    "spring",    "autumn",    "time"});
}

constexpr std::array<std::string_view, 21> kNumberWords{
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

int numberWordValue(std::string_view w) {
    for (size_t i = 0; i < kNumberWords.size(); ++i)
        if (kNumberWords[i] == w) return static_cast<int>(i);
    if (w == "hundred") return 100;
    if (w == "thousand") return 1000;
    return -1;
}

// Japanese translations that behave as units after a number (no counter, no の).
bool isUnitTranslation(std::string_view t) {
    return isOneOf(
        t, {"キロ", "キログラム", "キロメートル", "メートル",   "センチ",   "グラム", "ドル",
            "円",   "時間",       "分",           "秒",         "日",       "週間",   "か月",
            "ヶ月", "年",         "歳",           "パーセント", "リットル", "マイル", "ページ",
            "回",   "倍",         "度",           "人"});
}

// Nouns that exist with いる rather than ある, and the counter they take.
bool isAnimateTranslation(std::string_view t) {
    return isOneOf(t, {"人",   "男",     "女",     "子供",     "子ども", "学生", "先生",   "友達",
                       "友人", "医者",   "猫",     "犬",       "鳥",     "魚",   "馬",     "牛",
                       "少年", "少女",   "母",     "父",       "兄",     "姉",   "弟",     "妹",
                       "家族", "男の子", "女の子", "赤ちゃん", "動物",   "人々", "警察官", "生徒",
                       "客",   "教師",   "彼",     "彼女",     "彼ら"});
}
bool isPersonTranslation(std::string_view t) {
    return isAnimateTranslation(t) && !isOneOf(t, {"猫", "犬", "鳥", "魚", "馬", "牛", "動物"});
}
std::string counterFor(std::string_view noun, long value) {
    if (isPersonTranslation(noun)) return "人";
    if (isOneOf(noun, {"猫", "犬", "魚", "動物"})) return "匹";
    if (isOneOf(noun, {"鳥"})) return "羽";
    if (isOneOf(noun, {"本", "書籍", "雑誌", "辞書", "ノート"})) return "冊";
    if (isOneOf(noun, {"車", "自動車", "コンピュータ", "コンピューター", "機械", "自転車"}))
        return "台";
    if (isOneOf(noun, {"手紙", "紙", "切符", "写真", "シャツ"})) return "枚";
    return value >= 1 && value <= 9 ? "つ" : "個";
}

// ---------------------------------------------------------------------------------------
// Prepositions: the particle after a noun that modifies a verb, and the one that joins the
// noun to another noun.

struct PrepRule {
    std::string_view prep;
    std::string_view verbParticle;   // "で"
    std::string_view nounParticle;   // "の"
    std::string_view placeParticle;  // with verbs of being and moving; empty = verbParticle
};

constexpr std::array<PrepRule, 24> kPreps{{
    {"in", "で", "の", "に"},
    {"at", "で", "の", "に"},
    {"on", "の上で", "の上の", "の上に"},
    {"to", "に", "への", ""},
    {"into", "の中に", "の中への", ""},
    {"from", "から", "からの", ""},
    {"with", "と", "との", ""},
    {"for", "のために", "のための", ""},
    {"by", "で", "による", ""},
    {"about", "について", "についての", ""},
    {"under", "の下で", "の下の", "の下に"},
    {"near", "の近くで", "の近くの", "の近くに"},
    {"after", "の後で", "の後の", ""},
    {"before", "の前に", "の前の", ""},
    {"during", "の間に", "の間の", ""},
    {"through", "を通って", "を通る", ""},
    {"without", "なしで", "のない", ""},
    {"between", "の間で", "の間の", "の間に"},
    {"behind", "の後ろで", "の後ろの", "の後ろに"},
    {"of", "の", "の", ""},
    {"until", "まで", "までの", ""},
    {"like", "のように", "のような", ""},
    {"around", "の周りで", "の周りの", "の周りに"},
    {"over", "の上で", "の上の", "の上に"},
}};

const PrepRule* prepRule(std::string_view w) {
    for (const auto& r : kPreps)
        if (r.prep == w) return &r;
    return nullptr;
}

// Default Japanese of the modal auxiliaries, appended after the verb's dictionary form.
std::string defaultModal(std::string_view modal) {
    if (modal == "can" || modal == "could") return "ことができる";
    if (modal == "should") return "べきだ";
    if (modal == "may" || modal == "might") return "かもしれない";
    if (modal == "would") return "だろう";
    return "";  // will, shall, must: handled by the grammar
}

// ---------------------------------------------------------------------------------------
// Parse structures.

struct Clause;

struct NounPhrase {
    int first = -1, last = -1;                // word span
    int head = -1;                            // head word; -1 for an empty (gap) phrase
    int det = -1;                             // article, demonstrative, quantifier
    int possessor = -1;                       // possessive pronoun
    std::unique_ptr<NounPhrase> ownerPhrase;  // "John's": the owner phrase
    int number = -1;                          // number word or digits
    int label = -1;               // digits after the noun that name it ("version 3", "Section 4")
    std::vector<int> adjectives;  // with adverbs such as "very"
    std::vector<int> nounMods;    // compound noun modifiers
    struct Pp;
    std::vector<Pp> pps;
    std::unique_ptr<Clause> relative;
    std::unique_ptr<Clause> gerund;  // "using the option": the phrase is a verb phrase + こと
    int conjWord = -1;               // "and"/"or" joining the next phrase
    std::unique_ptr<NounPhrase> next;
    bool wh = false;       // what/who
    bool pronoun = false;  // head is a pronoun
    bool proper = false;
    int node = -1;
};

struct NounPhrase::Pp {
    int prep = -1;
    NounPhrase object;
    int node = -1;
    bool fronted = false;  // at the start of the sentence, before the subject
};

using Pp = NounPhrase::Pp;

enum class ClauseKind { Statement, Question, Imperative, Existential };

struct VerbGroup {
    std::vector<int> aux;  // auxiliaries consumed (no term of their own)
    int modal = -1;
    int neg = -1;  // the word "not"/"never"
    bool past = false;
    bool progressive = false;
    bool passive = false;
    bool perfect = false;
    bool future = false;
    int verb = -1;        // main verb
    bool copula = false;  // be as the main verb
    int copulaWord = -1;
    int invertedBe = -1;    // be before the subject of a question
    std::string modalName;  // the modal as the grammar reads it ("have to" reads "must")
    bool gerund = false;    // the verb is an -ing form used as a noun
};

struct Clause {
    ClauseKind kind = ClauseKind::Statement;
    bool question = false;
    int first = -1, last = -1;
    std::optional<NounPhrase> subject;
    bool subjectGap = false;  // relative clause whose subject is the head noun
    bool objectGap = false;   // relative clause whose object is the head noun
    int relWord = -1;         // who/which/that
    VerbGroup vg;
    std::optional<NounPhrase> indirect;
    std::optional<NounPhrase> object;
    // Be-complement: a noun phrase, an adjective group, or a place (prepositional phrase).
    std::optional<NounPhrase> complementNp;
    std::vector<int> complementAdj;
    std::optional<NounPhrase> than;  // "bigger than a house": 家より
    int thanWord = -1;
    std::vector<Pp> pps;
    std::vector<int> adverbs;
    std::vector<int> timeWords;
    int wh = -1;  // wh-word of a question
    bool whAdverbial = false;
    int please = -1;
    int let = -1;  // "let's"
    // Verb coordination inside the clause ("sings and dances").
    int vpConj = -1;
    std::unique_ptr<Clause> vpNext;
    std::optional<NounPhrase> byAgent;
    int byWord = -1;
    // "to" and a verb phrase after the verb ("want to read", "went out to buy").
    int toWord = -1;
    std::unique_ptr<Clause> infinitive;
    int node = -1;
};

// ---------------------------------------------------------------------------------------

class Grammar {
public:
    Grammar(const std::vector<Token>& tokens, std::vector<std::vector<Reading>> readings,
            const TransferOptions& options, const std::map<int, int>& overrides, TransferResult& r)
        : toks_(tokens),
          readings_(std::move(readings)),
          opt_(options),
          overrides_(overrides),
          r_(r) {
        polite_ = options.polite;
        auto mode = [&](char c) {
            auto it = options.modes.find(c);
            return it != options.modes.end() && it->second;
        };
        formal_ = mode('I');
        compound_ = mode('X');
        nakaguro_ = mode('K');
        keepProper_ = mode('E');
        keepCapitals_ = !mode('C');
        separate_ = mode('O');
        possessiveAlways_ = mode('Y');
    }

    void run();

private:
    const std::vector<Token>& toks_;
    std::vector<std::vector<Reading>> readings_;
    const TransferOptions& opt_;
    const std::map<int, int>& overrides_;
    TransferResult& r_;
    bool polite_ = false, formal_ = false, compound_ = false, nakaguro_ = false;
    bool keepProper_ = false, keepCapitals_ = false, possessiveAlways_ = false;
    bool separate_ = false;
    bool wantForm_ = false;       // the predicate is たい after a verb stem ("want to read")
    size_t p_ = 0;                // parse position
    bool inSubject_ = false;      // the noun phrase being parsed comes before its verb
    bool subjectGerund_ = false;  // the gerund being parsed is (part of) a subject
    std::vector<Term> out_;

    // --- token queries -------------------------------------------------------------------
    size_t n() const { return toks_.size(); }
    bool at(size_t i) const { return i < n(); }
    const std::string& norm(size_t i) const {
        static const std::string empty;
        return at(i) ? toks_[i].norm : empty;
    }
    bool isPunct(size_t i) const { return at(i) && toks_[i].kind == TokenKind::Punct; }
    bool isNumber(size_t i) const {
        return at(i) && (toks_[i].kind == TokenKind::Number || numberWordValue(norm(i)) >= 0);
    }
    bool isCapitalised(size_t i) const {
        return at(i) && !toks_[i].surface.empty() && toks_[i].surface[0] >= 'A' &&
               toks_[i].surface[0] <= 'Z';
    }
    bool isAllCaps(size_t i) const {
        if (!at(i) || toks_[i].surface.size() < 2) return false;
        for (char c : toks_[i].surface)
            if (c >= 'a' && c <= 'z') return false;
        return toks_[i].kind == TokenKind::Word;
    }
    // The first reading of that class; with a mask, the first whose inflection is in it.
    const Reading* reading(size_t i, WordClass c, uint8_t inflMask = 0) const {
        if (!at(i)) return nullptr;
        for (const auto& rd : readings_[i])
            if (rd.wordClass == c && (inflMask == 0 || (rd.infl & inflMask))) return &rd;
        return nullptr;
    }
    // An -ing or -ed verb before the end of the clause ("Where is he going?").
    bool hasParticipleAhead(size_t i) const {
        for (size_t k = i; at(k) && k < i + 6 && !isPunct(k); ++k)
            if (k > i && (reading(k, WordClass::Verb, kInflIng) ||
                          (reading(k, WordClass::Verb, kInflEd) && !isAdjective(k))))
                return true;
        return false;
    }
    // A capitalised word inside the sentence next to another capitalised word is part of a
    // name ("GNU Free Documentation License"), never its verb.
    bool inCapitalisedName(size_t i) const {
        if (i == 0 || !isCapitalised(i) || isSubjectPronoun(norm(i))) return false;
        auto capital = [&](size_t k) { return at(k) && isCapitalised(k) && norm(k) != "i"; };
        return (i > 1 && capital(i - 1)) || capital(i + 1);
    }
    bool isCapitalisedName(size_t i) const {
        return isCapitalised(i) && (has(i, WordClass::ProperNoun) || !known(i));
    }
    bool has(size_t i, WordClass c) const { return reading(i, c) != nullptr; }
    bool known(size_t i) const { return at(i) && !readings_[i].empty(); }
    const Reading* verbReading(size_t i) const {
        if (!at(i)) return nullptr;
        if (isBe(norm(i)) || isModal(norm(i))) return nullptr;
        if (inCapitalisedName(i)) return nullptr;
        return reading(i, WordClass::Verb);
    }
    bool isPrep(size_t i) const {
        return at(i) && (prepRule(norm(i)) != nullptr || has(i, WordClass::Preposition)) &&
               norm(i) != "that";
    }
    bool isAdjective(size_t i) const {
        return at(i) && !isIntensifier(norm(i)) &&
               ((has(i, WordClass::Adjective) && !isArticle(norm(i)) &&
                 !isPossessivePronoun(norm(i))) ||
                (isParticiple(i) && isNounLike(i + 1) && !isPrep(i + 1)));
    }
    // An -ing or -ed form only ("underlying", "modified"): before a noun it modifies it.
    bool isParticiple(size_t i) const {
        if (!known(i) || isFunctionWord(i)) return false;
        for (const auto& rd : readings_[i])
            if (rd.wordClass != WordClass::Verb || !(rd.infl & (kInflIng | kInflEd))) return false;
        return true;
    }
    bool isAdverb(size_t i) const {
        return at(i) && has(i, WordClass::Adverb) && !isPrep(i) && !isNounOnly(i);
    }
    bool isNounOnly(size_t i) const {
        if (!known(i)) return false;
        for (const auto& rd : readings_[i])
            if (rd.wordClass != WordClass::Noun && rd.wordClass != WordClass::ProperNoun)
                return false;
        return true;
    }
    bool isNounLike(size_t i) const {
        if (!at(i) || toks_[i].kind == TokenKind::Punct) return false;
        if (toks_[i].kind == TokenKind::Other || toks_[i].kind == TokenKind::Symbol) return true;
        if (toks_[i].kind == TokenKind::Number) return true;
        // Grammar words are never nouns here, whatever else a dictionary lists ("are", "can").
        if ((isFunctionWord(i) && !isPrep(i)) || isIntensifier(norm(i))) return false;
        if (inCapitalisedName(i)) return true;
        if (has(i, WordClass::Noun) || has(i, WordClass::ProperNoun)) return true;
        // An unknown word is taken as a name.
        return !known(i) && !isFunctionWord(i);
    }
    bool isFunctionWord(size_t i) const {
        const auto& w = norm(i);
        return isBe(w) || isDo(w) || isHave(w) || isModal(w) || isWh(w) || isArticle(w) ||
               w == "not" || w == "and" || w == "or" || w == "but" || w == "to" || w == "there" ||
               w == "than" || prepRule(w) != nullptr;
    }
    bool isPronoun(size_t i) const {
        return at(i) && (isSubjectPronoun(norm(i)) || isObjectPronoun(norm(i)) ||
                         (has(i, WordClass::Pronoun) && !isPossessivePronoun(norm(i)) &&
                          !isWh(norm(i)) && !isDemonstrative(norm(i))));
    }
    bool isDeterminer(size_t i) const {
        const auto& w = norm(i);
        return isArticle(w) || isDemonstrative(w) || isQuantifier(w) ||
               (has(i, WordClass::Determiner) && !isPossessivePronoun(w));
    }
    // An -ing verb followed by what it governs: a gerund phrase ("using the option").
    bool isGerundStart(size_t i) const {
        return reading(i, WordClass::Verb, kInflIng) && !isFunctionWord(i) &&
               (isDeterminer(i + 1) || isPossessivePronoun(norm(i + 1)) || isPronoun(i + 1) ||
                (isParticiple(i) && isPrep(i + 1)));
    }
    bool canStartNp(size_t i) const {
        if (!at(i) || isPunct(i)) return false;
        if (isGerundStart(i)) return true;
        const auto& w = norm(i);
        if (w == "not" || w == "and" || w == "or" || w == "but" || w == "to") return false;
        if (isBe(w) || isModal(w) || isDo(w)) return false;
        if (w == "there") return false;
        if (isWh(w)) return w == "what" || w == "who" || w == "whom";
        if (isPossessivePronoun(w) || isPronoun(i) || isDeterminer(i) || isNumber(i)) return true;
        if (isPrep(i) && !has(i, WordClass::Noun)) return false;
        if (isAdjective(i)) return true;
        if (isAdverb(i) && !has(i, WordClass::Noun)) return isAdjective(i + 1);
        return isNounLike(i);
    }
    bool canStartVerbGroup(size_t i) const {
        if (!at(i)) return false;
        const auto& w = norm(i);
        return isBe(w) || isModal(w) || isDo(w) || isHave(w) || verbReading(i) != nullptr ||
               ((w == "never" || w == "always" || w == "often" || w == "usually" ||
                 w == "sometimes" || w == "also") &&
                canStartVerbGroup(i + 1));
    }
    // A verb that is finite as written: past or third-person form, or base after a subject.
    bool isFiniteVerb(size_t i) const {
        const auto& w = norm(i);
        if (isBe(w) && w != "be" && w != "been" && w != "being") return true;
        if (isModal(w) || isDo(w) || isHave(w)) return true;
        return verbReading(i) != nullptr;
    }

    // --- words and terms -------------------------------------------------------------------
    // An adverb before an adjective: "too late" is あまりにも遅い, not "also late".
    std::string gradingAdverb(int i) {
        std::string t = translation(i, WordClass::Adverb);
        return norm(static_cast<size_t>(i)) == "too" ? choose(i, "あまりにも") : t;
    }
    // Makes text the word's chosen candidate (added when its dictionary lacks it).
    std::string choose(int i, const std::string& text) {
        Word& w = r_.words[i];
        auto it = std::find(w.candidates.begin(), w.candidates.end(), text);
        if (it == w.candidates.end()) it = w.candidates.insert(w.candidates.end(), text);
        w.chosen = static_cast<int>(it - w.candidates.begin());
        return text;
    }
    // The degree word of a comparative (もっと) or superlative (最も) adjective form.
    std::string degree(int i) const {
        const Reading* plain = reading(static_cast<size_t>(i), WordClass::Adjective);
        if (!plain || !(plain->infl & (kInflEr | kInflEst | kInflIrregular))) return "";
        const std::string& w = norm(static_cast<size_t>(i));
        return endsWith(w, "st") ? "最も" : endsWith(w, "er") ? "もっと" : "";
    }
    // Chooses a reading for the word and returns its translation (applying the user's
    // override and per-word choices); records the choice on the Word.
    // With an inflection mask, a reading of that inflection is preferred ("found" after
    // "be" is the participle of "find", not the verb "found").
    std::string translation(int i, WordClass c, uint8_t inflMask = 0) {
        Word& w = r_.words[i];
        const Reading* rd = inflMask ? reading(static_cast<size_t>(i), c, inflMask) : nullptr;
        if (!rd) rd = reading(static_cast<size_t>(i), c);
        if (!rd && at(static_cast<size_t>(i)) && !readings_[i].empty()) rd = &readings_[i].front();
        if (!rd) return toks_[i].surface;
        w.lemma = rd->lemma;
        w.wordClass = rd->wordClass;
        w.dictId = rd->dictId;
        w.candidates = rd->translations;
        auto choice = opt_.choices.find(rd->lemma);
        if (choice != opt_.choices.end() && !choice->second.empty() &&
            (rd->wordClass == WordClass::Pronoun)) {
            auto pos = std::find(w.candidates.begin(), w.candidates.end(), choice->second);
            if (pos != w.candidates.end()) w.candidates.erase(pos);
            w.candidates.insert(w.candidates.begin(), choice->second);
        }
        w.chosen = 0;
        auto ov = overrides_.find(i);
        if (ov != overrides_.end() && ov->second >= 0 &&
            ov->second < static_cast<int>(w.candidates.size()))
            w.chosen = ov->second;
        return w.candidates.empty() ? toks_[i].surface : w.candidates[w.chosen];
    }
    void setClass(int i, WordClass c) {
        if (i >= 0 && r_.words[i].wordClass == WordClass::Unknown) r_.words[i].wordClass = c;
    }
    void emit(std::string text, int word) {
        if (text.empty()) return;
        // Two words kept in Latin letters stay apart ("GNU GPL").
        if (!out_.empty() && isAsciiWordChar(out_.back().text.back()) && isAsciiWordChar(text[0]))
            out_.push_back(Term{" ", -1});
        // Join two katakana runs of one name with a middle dot when asked.
        if (nakaguro_ && word >= 0 && !out_.empty() && out_.back().word >= 0 &&
            isKatakanaTerm(out_.back().text) && isKatakanaTerm(text))
            out_.push_back(Term{"・", -1});
        out_.push_back(Term{std::move(text), word});
    }
    void emitParticle(std::string_view text) {
        if (!text.empty()) out_.push_back(Term{std::string(text), -1});
    }
    static bool isAsciiWordChar(char c) { return text::isAsciiAlpha(c) || text::isAsciiDigit(c); }
    static bool isKatakanaTerm(const std::string& s) {
        std::u32string u = text::toU32(s);
        if (u.empty()) return false;
        for (char32_t c : u)
            if (!(c >= 0x30A0 && c <= 0x30FF)) return false;
        return true;
    }
    // A word kept in the original: names, unknown words, symbols.
    std::string keptText(int i) {
        std::string s = toks_[i].surface;
        auto choice = opt_.choices.find("alphabet");
        if (choice != opt_.choices.end() && isFullWidth(choice->second)) s = toFullWidth(s);
        return s;
    }
    static bool isFullWidth(const std::string& sample) {
        for (char32_t c : text::toU32(sample))
            if (c >= 0xFF01 && c <= 0xFF5E) return true;
        return false;
    }
    static std::string toFullWidth(const std::string& s) {
        std::string out;
        for (char32_t c : text::toU32(s))
            text::append(out, c > 0x20 && c < 0x7F ? c - 0x21 + 0xFF01 : c);
        return out;
    }
    std::string numberText(int i) {
        std::string digits;
        int v = numberWordValue(norm(i));
        if (v >= 0)
            digits = std::to_string(v);
        else
            digits = toks_[i].norm;
        auto choice = opt_.choices.find("number");
        if (choice != opt_.choices.end()) {
            if (isFullWidth(choice->second)) return toFullWidth(digits);
            if (choice->second.find("一") != std::string::npos ||
                choice->second.find("二") != std::string::npos)
                return kanjiDigits(digits);
        }
        return digits;
    }
    static std::string kanjiDigits(const std::string& d) {
        static const char* k[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
        std::string out;
        for (char c : d) out += (c >= '0' && c <= '9') ? k[c - '0'] : std::string(1, c);
        return out;
    }
    long numberValue(int i) const {
        int v = numberWordValue(norm(i));
        if (v >= 0) return v;
        try {
            return std::stol(toks_[i].norm);
        } catch (...) {
            return -1;
        }
    }

    int newNode(NodeCode code, int parent, int first) {
        r_.nodes.push_back(Node{static_cast<int>(code), parent, first, first});
        return static_cast<int>(r_.nodes.size()) - 1;
    }
    void closeNode(int node, int last) {
        if (node < 0) return;
        Node& nd = r_.nodes[node];
        nd.lastWord = std::max(nd.firstWord, last);
        for (int i = nd.firstWord; i <= nd.lastWord && i < static_cast<int>(r_.words.size()); ++i)
            if (r_.words[i].node < 0 || isInside(r_.words[i].node, node))
                r_.words[i].node = r_.words[i].node < 0 ? node : r_.words[i].node;
    }
    // Forgets the nodes of an analysis that was given up, and the words' links to them.
    void dropNodesFrom(size_t mark) {
        r_.nodes.resize(mark);
        for (auto& w : r_.words)
            if (w.node >= static_cast<int>(mark)) w.node = -1;
    }
    bool isInside(int inner, int outer) const {
        for (int k = inner; k >= 0; k = r_.nodes[k].parent)
            if (k == outer) return true;
        return false;
    }

    // --- parsing -----------------------------------------------------------------------
    NounPhrase parseNp(int parent, bool inSubject);
    void parseNpCore(NounPhrase& np);
    bool parseRelative(NounPhrase& np, int parent);
    Pp parsePp(int parent, bool inSubject);
    std::unique_ptr<Clause> parseVerbPhrase(int parent, bool gerund);
    void parseVerbGroup(Clause& c, bool questionInverted);
    void parseAfterVerb(Clause& c);
    std::unique_ptr<Clause> parseClause(int parent);
    bool looksLikeClauseAt(size_t i) const;
    bool isClause(const Clause& c) const;
    void genSubordinate(const Clause& sub, int word);

    // --- generation --------------------------------------------------------------------
    void genNp(const NounPhrase& np);
    void genNpCore(const NounPhrase& np);
    void genClause(const Clause& c, bool mainClause, bool connective, bool attributive);
    void genPredicate(const Clause& c, bool mainClause, bool connective, bool attributive);
    std::string headText(const NounPhrase& np);
    std::string particleFor(const Pp& pp, const Clause* c);
    std::string choiceFor(std::string_view word, std::string_view context, std::string fallback);
};

// ---------------------------------------------------------------------------------------
// Noun phrases.

NounPhrase Grammar::parseNp(int parent, bool inSubject) {
    NounPhrase np;
    np.first = static_cast<int>(p_);
    np.node = newNode(NodeCode::NounPhrase, parent, np.first);
    const bool outerSubject = inSubject_;
    inSubject_ = inSubject;
    parseNpCore(np);
    inSubject_ = outerSubject;
    // "John's book": the phrase so far owns the next one.
    while (at(p_) && norm(p_) == "'s" && np.head >= 0 && !np.pronoun &&
           (possessiveAlways_ || canStartNp(p_ + 1)) && !isBe(norm(p_ + 1))) {
        setClass(static_cast<int>(p_), WordClass::Particle);
        ++p_;
        NounPhrase owned;
        owned.first = np.first;
        owned.node = np.node;
        owned.ownerPhrase = std::make_unique<NounPhrase>(std::move(np));
        parseNpCore(owned);
        np = std::move(owned);
    }
    // Prepositional phrases that modify the noun: "of" always; others while the verb is
    // still to come (a subject) — after the verb they go to the verb.
    while (at(p_) && isPrep(p_) && np.head >= 0 && canStartNp(p_ + 1) &&
           (norm(p_) == "of" || (inSubject && !verbReading(p_)))) {
        np.pps.push_back(parsePp(np.node, inSubject));
    }
    if (at(p_) && np.head >= 0 && !np.pronoun) parseRelative(np, np.node);
    np.last = static_cast<int>(p_) - 1;
    // Coordination: "cats and dogs", "tea or coffee" — not when a clause follows.
    if (at(p_) && (norm(p_) == "and" || norm(p_) == "or") && canStartNp(p_ + 1) &&
        !looksLikeClauseAt(p_ + 1)) {
        size_t save = p_;
        const size_t mark = r_.nodes.size();
        np.conjWord = static_cast<int>(p_);
        ++p_;
        auto next = std::make_unique<NounPhrase>(parseNp(parent, inSubject));
        if (next->head < 0) {
            p_ = save;
            dropNodesFrom(mark);
            np.conjWord = -1;
        } else {
            setClass(np.conjWord, WordClass::Conjunction);
            np.next = std::move(next);
        }
    }
    if (np.head < 0 || np.last < np.first) {
        // Nothing a noun phrase could stand on: no node for it.
        dropNodesFrom(static_cast<size_t>(np.node));
        np.node = -1;
        return np;
    }
    closeNode(np.node, np.last);
    return np;
}

void Grammar::parseNpCore(NounPhrase& np) {
    if (!at(p_)) return;
    const std::string& w = norm(p_);
    // A gerund with its object or complement: "Using the option ...", "reading books".
    if (isGerundStart(p_)) {
        // The gerund's own object still stands before the sentence's verb.
        const bool outerGerund = subjectGerund_;
        subjectGerund_ = inSubject_;
        np.gerund = parseVerbPhrase(np.node, true);
        subjectGerund_ = outerGerund;
        np.head = np.gerund->vg.verb;
        return;
    }
    if (w == "what" || w == "who" || w == "whom") {
        np.head = static_cast<int>(p_++);
        np.wh = true;
        np.pronoun = true;
        return;
    }
    // "her" before a noun is the possessive ("her mother"), else the pronoun.
    bool herPossessive = w == "her" && canStartNp(p_ + 1) && !isPrep(p_ + 1) &&
                         !isPronoun(p_ + 1) && !isDeterminer(p_ + 1) && !isTimeWord(norm(p_ + 1)) &&
                         !isPlaceAdverb(norm(p_ + 1));
    if (isPronoun(p_) && !isDeterminer(p_) && !herPossessive) {
        np.head = static_cast<int>(p_++);
        np.pronoun = true;
        return;
    }
    if (isPossessivePronoun(w)) {
        // "her" alone before a verb or the end is the object pronoun.
        if (w == "her" && !(canStartNp(p_ + 1) && !isPrep(p_ + 1))) {
            np.head = static_cast<int>(p_++);
            np.pronoun = true;
            return;
        }
        np.possessor = static_cast<int>(p_++);
    } else if (isDeterminer(p_)) {
        // "that one": the demonstrative pronoun.
        if (isDemonstrative(w) && norm(p_ + 1) == "one") {
            np.head = static_cast<int>(p_);
            np.pronoun = true;
            p_ += 2;
            return;
        }
        // A demonstrative standing alone is a pronoun ("This is a pen").
        if (isDemonstrative(w) && !canStartNp(p_ + 1)) {
            np.head = static_cast<int>(p_++);
            np.pronoun = true;
            return;
        }
        if (isDemonstrative(w) && isBe(norm(p_ + 1))) {
            np.head = static_cast<int>(p_++);
            np.pronoun = true;
            return;
        }
        np.det = static_cast<int>(p_++);
    }
    if (isNumber(p_) &&
        !(toks_[p_].kind == TokenKind::Word && norm(p_) == "one" && !canStartNp(p_ + 1))) {
        np.number = static_cast<int>(p_++);
    }
    // Adjectives and the adverbs that grade them.
    for (;;) {
        if (!at(p_)) break;
        if (isAdverb(p_) && isAdjective(p_ + 1) && !isAdjective(p_)) {
            np.adjectives.push_back(static_cast<int>(p_++));
            continue;
        }
        // An adjective that could also be a noun is a noun when nothing noun-like follows.
        if (isAdjective(p_) && (canStartNp(p_ + 1) && !isPrep(p_ + 1)) && !isPronoun(p_ + 1) &&
            !isDeterminer(p_ + 1)) {
            if (isNounLike(p_) && !isNounLike(p_ + 1) && !isAdjective(p_ + 1)) break;
            // ... or when the next word reads as its verb: "the manual helps you".
            size_t after = p_ + 2;
            if (inSubject_ && isNounLike(p_) &&
                reading(p_ + 1, WordClass::Verb, kInflS | kInflEd) && !verbReading(after) &&
                (!at(after) || isPunct(after) || isPronoun(after) || isDeterminer(after) ||
                 isPossessivePronoun(norm(after)) || isPrep(after)))
                break;
            np.adjectives.push_back(static_cast<int>(p_++));
            continue;
        }
        break;
    }
    // Nouns: the last of a run is the head, the others modify it.
    while (at(p_) && isNounLike(p_)) {
        // A word that can be a verb ends the phrase when a phrase is already there and
        // what follows looks like the verb's object or the end.
        if (np.head >= 0) {
            if (verbReading(p_) && !isNounOnly(p_) &&
                (canStartNp(p_ + 1) || isPunct(p_ + 1) || !at(p_ + 1) || isPrep(p_ + 1) ||
                 isAdverb(p_ + 1) || norm(p_ + 1) == "to"))
                break;
            if (isNumber(p_)) break;
            if (norm(p_) == "'s") break;
            if (isTimeWord(norm(p_))) break;
            np.nounMods.push_back(np.head);
        }
        np.head = static_cast<int>(p_++);
        if (!known(np.head) || has(np.head, WordClass::ProperNoun)) np.proper = true;
        // "years old": the unit takes the adjective.
        if (at(p_) && norm(p_) == "old" && np.number >= 0) ++p_;
    }
    if (np.head >= 0 && np.number < 0 && at(p_) && toks_[p_].kind == TokenKind::Number &&
        !isNounLike(p_ + 1))
        np.label = static_cast<int>(p_++);
    // An adjective left without a noun ("the rich") becomes the head.
    if (np.head < 0 && !np.adjectives.empty()) {
        np.head = np.adjectives.back();
        np.adjectives.pop_back();
    }
    if (np.head < 0 && np.number >= 0) {
        np.head = np.number;
        np.number = -1;
    }
    if (np.head < 0 && np.det >= 0 &&
        (isDemonstrative(norm(np.det)) || isQuantifier(norm(np.det)))) {
        np.head = np.det;
        np.det = -1;
        np.pronoun = true;
    }
}

bool Grammar::parseRelative(NounPhrase& np, int parent) {
    const std::string& w = norm(p_);
    if (!(w == "who" || w == "which" || w == "that" || w == "whom")) return false;
    size_t save = p_;
    size_t next = p_ + 1;
    bool subjectGap = canStartVerbGroup(next) && !canStartNp(next);
    if (!subjectGap && has(next, WordClass::Verb) && (isFiniteVerb(next)) && !isPronoun(next) &&
        !isDeterminer(next))
        subjectGap = true;
    bool objectGap = !subjectGap && canStartNp(next);
    if (!subjectGap && !objectGap) return false;
    const size_t mark = r_.nodes.size();
    auto rel = std::make_unique<Clause>();
    rel->first = static_cast<int>(p_);
    rel->node = newNode(NodeCode::Clause, parent, rel->first);
    rel->relWord = static_cast<int>(p_);
    setClass(rel->relWord, WordClass::Pronoun);
    ++p_;
    if (subjectGap) {
        rel->subjectGap = true;
    } else {
        rel->objectGap = true;
        rel->subject = parseNp(rel->node, true);
        if (rel->subject->head < 0 || !canStartVerbGroup(p_)) {
            p_ = save;
            dropNodesFrom(mark);
            return false;
        }
    }
    parseVerbGroup(*rel, false);
    if (rel->vg.verb < 0 && !rel->vg.copula) {
        p_ = save;
        dropNodesFrom(mark);
        return false;
    }
    parseAfterVerb(*rel);
    rel->last = static_cast<int>(p_) - 1;
    closeNode(rel->node, rel->last);
    np.relative = std::move(rel);
    return true;
}

// A verb phrase without a subject: an infinitive after "to" or a gerund (the -ing word at
// the parse position).
std::unique_ptr<Clause> Grammar::parseVerbPhrase(int parent, bool gerund) {
    auto vp = std::make_unique<Clause>();
    vp->first = static_cast<int>(p_);
    vp->node = newNode(NodeCode::VerbPhrase, parent, vp->first);
    vp->subjectGap = true;
    if (gerund) {
        vp->vg.verb = static_cast<int>(p_++);
        vp->vg.gerund = true;
        setClass(vp->vg.verb, WordClass::Verb);
    } else {
        parseVerbGroup(*vp, false);
    }
    parseAfterVerb(*vp);
    vp->last = static_cast<int>(p_) - 1;
    closeNode(vp->node, vp->last);
    return vp;
}

Pp Grammar::parsePp(int parent, bool inSubject) {
    Pp pp;
    pp.prep = static_cast<int>(p_);
    pp.node = newNode(NodeCode::PrepPhrase, parent, pp.prep);
    setClass(pp.prep, WordClass::Preposition);
    ++p_;
    pp.object = parseNp(pp.node, inSubject);
    closeNode(pp.node, static_cast<int>(p_) - 1);
    return pp;
}

// Whether a new clause starts at i: a subject followed by a finite verb.
bool Grammar::looksLikeClauseAt(size_t i) const {
    if (!at(i)) return false;
    if (norm(i) == "there" && isBe(norm(i + 1))) return true;
    size_t k = i;
    if (isSubjectPronoun(norm(k))) return canStartVerbGroup(k + 1);
    if (isPossessivePronoun(norm(k)) || isDeterminer(k)) ++k;
    while (at(k) && isAdjective(k) && !isNounOnly(k)) ++k;
    if (!at(k) || !isNounLike(k)) return false;
    ++k;
    while (at(k) && isNounLike(k) && isNounOnly(k)) ++k;
    return at(k) &&
           (isBe(norm(k)) || isModal(norm(k)) || isDo(norm(k)) ||
            (verbReading(k) && !isNounOnly(k) && (reading(k, WordClass::Verb, kInflS | kInflEd))));
}

// ---------------------------------------------------------------------------------------
// Verb groups.

void Grammar::parseVerbGroup(Clause& c, bool questionInverted) {
    VerbGroup& vg = c.vg;
    auto takeAdverbs = [&] {
        while (at(p_)) {
            const std::string& w = norm(p_);
            if (w == "not" || w == "never") {
                vg.neg = static_cast<int>(p_);
                setClass(vg.neg, WordClass::Adverb);
                if (w == "never") c.timeWords.push_back(-1);
                ++p_;
            } else if (isTimeWord(w) && canStartVerbGroup(p_ + 1)) {
                c.timeWords.push_back(static_cast<int>(p_++));
            } else if (w == "also" || w == "really" || w == "just" || w == "only") {
                c.adverbs.push_back(static_cast<int>(p_++));
            } else {
                break;
            }
        }
    };
    takeAdverbs();
    while (at(p_)) {
        const std::string& w = norm(p_);
        int i = static_cast<int>(p_);
        if (isModal(w)) {
            setClass(i, WordClass::Auxiliary);
            if (w == "will" || w == "shall") vg.future = true;
            if (w == "could" || w == "would" || w == "might") vg.past = (w == "could");
            vg.modal = i;
            vg.modalName = w;
            ++p_;
        } else if (isDo(w) && vg.aux.empty() && vg.modal < 0 &&
                   (questionInverted || norm(p_ + 1) == "not" || norm(p_ + 1) == "never" ||
                    (verbReading(p_ + 1) && !isNounOnly(p_ + 1) && !isDeterminer(p_ + 1) &&
                     !isPossessivePronoun(norm(p_ + 1)) && !isPronoun(p_ + 1)))) {
            // Do-support; "do" as a main verb ("do my homework") is taken below.
            setClass(i, WordClass::Auxiliary);
            if (w == "did") vg.past = true;
            vg.aux.push_back(i);
            ++p_;
        } else if (isHave(w) && norm(p_ + 1) == "to" && verbReading(p_ + 2) && vg.modal < 0) {
            // "have to go" reads as "must go".
            setClass(i, WordClass::Auxiliary);
            if (w == "had") vg.past = true;
            vg.modal = i;
            vg.modalName = "must";
            p_ += 2;
        } else if (isHave(w) &&
                   (reading(p_ + 1, WordClass::Verb, kInflEd) ||
                    (norm(p_ + 1) == "not" && reading(p_ + 2, WordClass::Verb, kInflEd)) ||
                    norm(p_ + 1) == "been")) {
            setClass(i, WordClass::Auxiliary);
            if (w == "had") vg.past = true;
            vg.perfect = true;
            vg.aux.push_back(i);
            ++p_;
        } else if (isBe(w) && questionInverted) {
            // "Is she reading?", "Where is he going?": the subject comes between.
            setClass(i, WordClass::Verb);
            if (isBePast(w)) vg.past = true;
            vg.invertedBe = i;
            ++p_;
            takeAdverbs();
            return;
        } else if (isBe(w) && !(w == "'s" && !c.subject)) {
            setClass(i, WordClass::Verb);
            if (isBePast(w)) vg.past = true;
            size_t k = p_ + 1;
            while (at(k) && (norm(k) == "not" || norm(k) == "never")) ++k;
            if (reading(k, WordClass::Verb, kInflIng)) {
                vg.progressive = true;
                vg.aux.push_back(i);
                ++p_;
            } else if (reading(k, WordClass::Verb, kInflEd) && !isAdjective(k)) {
                vg.passive = true;
                vg.aux.push_back(i);
                ++p_;
            } else {
                vg.copula = true;
                vg.copulaWord = i;
                ++p_;
                takeAdverbs();
                return;
            }
        } else {
            break;
        }
        takeAdverbs();
        if (questionInverted && !c.subject && canStartNp(p_)) return;  // subject comes next
    }
    if (vg.invertedBe >= 0 && !questionInverted) {
        // The participle after the subject decides what the fronted be was.
        if (reading(p_, WordClass::Verb, kInflIng)) {
            vg.progressive = true;
        } else if (reading(p_, WordClass::Verb, kInflEd)) {
            vg.passive = true;
        } else {
            vg.copula = true;
            vg.copulaWord = vg.invertedBe;
            return;
        }
        vg.aux.push_back(vg.invertedBe);
        vg.verb = static_cast<int>(p_);
        setClass(vg.verb, WordClass::Verb);
        ++p_;
        takeAdverbs();
        return;
    }
    // An unknown word after an auxiliary is taken as a verb and kept as written.
    bool unknownVerb = at(p_) && (vg.modal >= 0 || !vg.aux.empty()) && !known(p_) &&
                       toks_[p_].kind == TokenKind::Word && !isFunctionWord(p_) &&
                       !isCapitalised(p_);
    if (at(p_) && (verbReading(p_) || unknownVerb)) {
        vg.verb = static_cast<int>(p_);
        // The tense of the form as written: past only when its first reading is a past.
        const Reading* first = reading(p_, WordClass::Verb);
        if (first && (first->infl & kInflEd) && vg.aux.empty() && vg.modal < 0) vg.past = true;
        setClass(vg.verb, WordClass::Verb);
        ++p_;
        takeAdverbs();
    } else if (at(p_) && isDo(norm(p_))) {
        vg.verb = static_cast<int>(p_);
        if (norm(p_) == "did") vg.past = true;
        ++p_;
    }
}

void Grammar::parseAfterVerb(Clause& c) {
    VerbGroup& vg = c.vg;
    if (vg.copula) {
        // Be-complement.
        if (at(p_) && isPlaceAdverb(norm(p_))) {
            c.adverbs.push_back(static_cast<int>(p_++));
        } else if (at(p_) && isPrep(p_) && canStartNp(p_ + 1)) {
            // "is on the table": a place.
        } else if (at(p_) && (isAdjective(p_) || (isAdverb(p_) && isAdjective(p_ + 1))) &&
                   // "is a nice day" is a noun phrase; "will be nice tomorrow" is not.
                   (isTimeWord(norm(p_ + 1)) ||
                    (!(isNounLike(p_) && isNounLike(p_ + 1) && canStartNp(p_ + 1)) &&
                     !(isAdjective(p_) && isNounLike(p_ + 1) && !isPrep(p_ + 1) &&
                       !isNumber(p_ + 1) && canStartNp(p_ + 1) && !isAdjective(p_ + 1))))) {
            while (at(p_) && (isAdjective(p_) || (isAdverb(p_) && isAdjective(p_ + 1)))) {
                c.complementAdj.push_back(static_cast<int>(p_++));
                if (at(p_) && (norm(p_) == "and" || norm(p_) == "or") && isAdjective(p_ + 1)) {
                    c.complementAdj.push_back(static_cast<int>(p_++));
                }
            }
            if (at(p_) && norm(p_) == "than" && canStartNp(p_ + 1)) {
                c.thanWord = static_cast<int>(p_++);
                c.than = parseNp(c.node, false);
            }
        } else if (canStartNp(p_)) {
            c.complementNp = parseNp(c.node, false);
        }
    } else if (vg.verb >= 0 && !c.objectGap) {
        if (reading(p_, WordClass::Verb, kInflIng) && !c.infinitive &&
            (canStartNp(p_ + 1) || isPunct(p_ + 1) || !at(p_ + 1))) {
            // A gerund object: "likes reading books" (読むことが好きだ).
            c.infinitive = parseVerbPhrase(c.node, true);
        } else if (canStartNp(p_) && !(isTimeWord(norm(p_)) && !isNounOnly(p_)) &&
                   !isPlaceAdverb(norm(p_))) {
            NounPhrase first = parseNp(c.node, c.vg.gerund && subjectGerund_);
            // "gave him a book": two objects.
            if (canStartNp(p_) && !isPrep(p_) && first.pronoun && !isTimeWord(norm(p_))) {
                c.indirect = std::move(first);
                c.object = parseNp(c.node, false);
            } else {
                c.object = std::move(first);
            }
        }
    }
    // Prepositional phrases, adverbs, time words to the end of the clause.
    while (at(p_)) {
        const std::string& w = norm(p_);
        if (isTimeWord(w)) {
            c.timeWords.push_back(static_cast<int>(p_++));
        } else if (w == "by" && vg.passive && canStartNp(p_ + 1)) {
            c.byWord = static_cast<int>(p_++);
            setClass(c.byWord, WordClass::Preposition);
            c.byAgent = parseNp(c.node, false);
        } else if (isPrep(p_) && canStartNp(p_ + 1) && w != "to") {
            c.pps.push_back(parsePp(c.node, false));
        } else if (w == "to" && verbReading(p_ + 1) && !isNounOnly(p_ + 1) && !c.infinitive &&
                   (vg.verb >= 0 || vg.copula)) {
            c.toWord = static_cast<int>(p_++);
            setClass(c.toWord, WordClass::Particle);
            c.infinitive = parseVerbPhrase(c.node, false);
        } else if (w == "to" && canStartNp(p_ + 1) && !verbReading(p_ + 1)) {
            c.pps.push_back(parsePp(c.node, false));
        } else if (w == "to" && canStartNp(p_ + 1) && verbReading(p_ + 1) && isNounOnly(p_ + 1)) {
            c.pps.push_back(parsePp(c.node, false));
        } else if ((w == "last" || w == "next" || w == "this" || w == "every") &&
                   isTimeNoun(norm(p_ + 1))) {
            c.timeWords.push_back(static_cast<int>(p_++));
            c.timeWords.push_back(static_cast<int>(p_++));
        } else if (isAdverb(p_) && !canStartVerbGroup(p_) &&
                   !(w == "so" && looksLikeClauseAt(p_ + 1))) {
            c.adverbs.push_back(static_cast<int>(p_++));
        } else if ((w == "and" || w == "or") && canStartVerbGroup(p_ + 1) && !canStartNp(p_ + 1) &&
                   !c.vpNext) {
            // "sings and dances": a second verb phrase with the same subject.
            c.vpConj = static_cast<int>(p_++);
            setClass(c.vpConj, WordClass::Conjunction);
            auto next = std::make_unique<Clause>();
            next->kind = c.kind;
            next->first = static_cast<int>(p_);
            next->node = newNode(NodeCode::VerbPhrase, c.node, next->first);
            next->subjectGap = true;
            parseVerbGroup(*next, false);
            if (next->vg.modal < 0 && c.vg.modal >= 0) {
                next->vg.modal = c.vg.modal;
                next->vg.modalName = c.vg.modalName;
            }
            parseAfterVerb(*next);
            next->last = static_cast<int>(p_) - 1;
            closeNode(next->node, next->last);
            c.vpNext = std::move(next);
        } else {
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Clauses.

std::unique_ptr<Clause> Grammar::parseClause(int parent) {
    auto c = std::make_unique<Clause>();
    c->first = static_cast<int>(p_);
    c->node = newNode(NodeCode::Clause, parent, c->first);
    const std::string& w = norm(p_);
    if (w == "please") {
        c->please = static_cast<int>(p_++);
        setClass(c->please, WordClass::Adverb);
    }
    const std::string& w0 = norm(p_);
    if (w0 == "let" && (norm(p_ + 1) == "us" || norm(p_ + 1) == "'s")) {
        c->let = static_cast<int>(p_);
        p_ += 2;
    }
    if (isWh(w0) && w0 != "which") {
        c->kind = ClauseKind::Question;
        c->question = true;
        c->wh = static_cast<int>(p_);
        setClass(c->wh, WordClass::Pronoun);
        ++p_;
        if ((w0 == "who" || w0 == "what") && canStartVerbGroup(p_) &&
            !(isBe(norm(p_)) || isDo(norm(p_)) || isModal(norm(p_)) || isHave(norm(p_)))) {
            // "Who wrote this book?": the wh-word is the subject.
            NounPhrase s;
            s.first = s.last = s.head = c->wh;
            s.wh = s.pronoun = true;
            c->subject = std::move(s);
            c->wh = -1;
            parseVerbGroup(*c, false);
            parseAfterVerb(*c);
        } else if (isBe(norm(p_)) && !hasParticipleAhead(p_ + 1)) {
            // "Where is the station?", "What is this?": the wh-word is the complement.
            c->vg.copula = true;
            c->vg.copulaWord = static_cast<int>(p_);
            if (isBePast(norm(p_))) c->vg.past = true;
            ++p_;
            c->subject = parseNp(c->node, true);
            c->whAdverbial = w0 != "what" && w0 != "who";
            parseAfterVerb(*c);
        } else {
            parseVerbGroup(*c, true);
            if (canStartNp(p_)) c->subject = parseNp(c->node, true);
            parseVerbGroup(*c, false);
            c->objectGap = w0 == "what" || w0 == "who" || w0 == "whom";
            c->whAdverbial = !c->objectGap;
            parseAfterVerb(*c);
        }
    } else if (w0 == "there" && isBe(norm(p_ + 1))) {
        c->kind = ClauseKind::Existential;
        setClass(static_cast<int>(p_), WordClass::Adverb);
        ++p_;
        if (isBePast(norm(p_))) c->vg.past = true;
        c->vg.copulaWord = static_cast<int>(p_++);
        while (at(p_) && (norm(p_) == "not" || norm(p_) == "no")) {
            c->vg.neg = static_cast<int>(p_);
            if (norm(p_) == "no") break;  // "there is no ..." keeps "no" for the phrase
            ++p_;
        }
        if (at(p_) && norm(p_) == "no") {
            c->vg.neg = static_cast<int>(p_++);
        }
        c->subject = parseNp(c->node, false);
        parseAfterVerb(*c);
    } else if (w0 == "do" && norm(p_ + 1) == "not" && verbReading(p_ + 2)) {
        // "Don't open the box."
        c->kind = ClauseKind::Imperative;
        parseVerbGroup(*c, false);
        parseAfterVerb(*c);
    } else if ((isBe(w0) || isModal(w0) || isDo(w0) || isHave(w0)) && w0 != "'s" &&
               (canStartNp(p_ + 1) || norm(p_ + 1) == "there" || norm(p_ + 1) == "not")) {
        // Yes/no question with the auxiliary first.
        c->kind = ClauseKind::Question;
        c->question = true;
        if (isBe(w0) && norm(p_ + 1) == "there") {
            c->kind = ClauseKind::Existential;
            c->question = true;
            if (isBePast(w0)) c->vg.past = true;
            c->vg.copulaWord = static_cast<int>(p_);
            p_ += 2;
            if (at(p_) && norm(p_) == "no") c->vg.neg = static_cast<int>(p_++);
            c->subject = parseNp(c->node, false);
            parseAfterVerb(*c);
        } else if (isBe(w0)) {
            if (isBePast(w0)) c->vg.past = true;
            size_t beWord = p_++;
            if (at(p_) && norm(p_) == "not") c->vg.neg = static_cast<int>(p_++);
            c->subject = parseNp(c->node, true);
            // "Is she reading?": progressive; otherwise a copula question.
            if (reading(p_, WordClass::Verb, kInflIng) || reading(p_, WordClass::Verb, kInflEd)) {
                if (reading(p_, WordClass::Verb, kInflIng))
                    c->vg.progressive = true;
                else
                    c->vg.passive = true;
                c->vg.aux.push_back(static_cast<int>(beWord));
                c->vg.verb = static_cast<int>(p_++);
                setClass(c->vg.verb, WordClass::Verb);
                parseAfterVerb(*c);
            } else {
                c->vg.copula = true;
                c->vg.copulaWord = static_cast<int>(beWord);
                parseAfterVerb(*c);
            }
        } else {
            parseVerbGroup(*c, true);
            c->subject = parseNp(c->node, true);
            parseVerbGroup(*c, false);
            parseAfterVerb(*c);
        }
    } else if ((verbReading(p_) && verbReading(p_)->infl == kInflNone && !isPronoun(p_) &&
                !isDeterminer(p_) && !isPossessivePronoun(w0) &&
                (!isNounLike(p_) || !canStartVerbGroup(p_ + 1)) && !isCapitalisedName(p_)) ||
               (w0 == "do" && norm(p_ + 1) == "not") || (c->please >= 0) || c->let >= 0) {
        c->kind = ClauseKind::Imperative;
        parseVerbGroup(*c, false);
        parseAfterVerb(*c);
    } else {
        // Statement: fronted adverbials, subject, verb group, the rest.
        while (at(p_) && isTimeWord(norm(p_)) && !isDeterminer(p_ + 1)) {
            c->timeWords.push_back(static_cast<int>(p_++));
            if (at(p_) && norm(p_) == ",") ++p_;
        }
        while (at(p_) && isPrep(p_) && canStartNp(p_ + 1)) {
            c->pps.push_back(parsePp(c->node, false));
            c->pps.back().fronted = true;
            if (at(p_) && norm(p_) == ",") ++p_;
        }
        if (canStartNp(p_)) c->subject = parseNp(c->node, true);
        parseVerbGroup(*c, false);
        parseAfterVerb(*c);
    }
    c->last = static_cast<int>(p_) - 1;
    closeNode(c->node, c->last);
    return c;
}

// ---------------------------------------------------------------------------------------
// Generation.

std::string Grammar::choiceFor(std::string_view word, std::string_view context,
                               std::string fallback) {
    std::string key(word);
    if (!context.empty()) {
        auto it = opt_.choices.find(key + "/" + std::string(context));
        if (it != opt_.choices.end() && !it->second.empty()) return it->second;
    }
    auto it = opt_.choices.find(key);
    if (it != opt_.choices.end() && !it->second.empty()) return it->second;
    return fallback;
}

std::string Grammar::headText(const NounPhrase& np) {
    int h = np.head;
    if (toks_[h].kind == TokenKind::Number) return numberText(h);
    if (toks_[h].kind == TokenKind::Other || toks_[h].kind == TokenKind::Symbol) return keptText(h);
    if (keepCapitals_ && isAllCaps(static_cast<size_t>(h))) return keptText(h);
    // A single letter ("option E", "x") is a symbol, not a word.
    if (toks_[h].surface.size() == 1 && norm(static_cast<size_t>(h)) != "i") return keptText(h);
    if (keepProper_ && isCapitalised(static_cast<size_t>(h)) && h != 0 && !np.pronoun)
        return keptText(h);
    if (!known(static_cast<size_t>(h))) {
        setClass(h,
                 isCapitalised(static_cast<size_t>(h)) ? WordClass::ProperNoun : WordClass::Noun);
        return keptText(h);
    }
    if (np.pronoun && isPronoun(static_cast<size_t>(h))) return translation(h, WordClass::Pronoun);
    if (has(static_cast<size_t>(h), WordClass::ProperNoun) && isCapitalised(static_cast<size_t>(h)))
        return translation(h, WordClass::ProperNoun);
    if (has(static_cast<size_t>(h), WordClass::Noun)) return translation(h, WordClass::Noun);
    if (has(static_cast<size_t>(h), WordClass::Pronoun)) return translation(h, WordClass::Pronoun);
    return translation(h, readings_[h].front().wordClass);
}

std::string Grammar::particleFor(const Pp& pp, const Clause* c) {
    const std::string& prep = norm(static_cast<size_t>(pp.prep));
    const PrepRule* rule = prepRule(prep);
    std::string context = !c ? "N" : pp.fronted ? "C" : "V";
    std::string fallback;
    if (rule) {
        if (!c) {
            fallback = rule->nounParticle;
        } else {
            bool place = false;
            if (c->vg.copula || c->kind == ClauseKind::Existential) place = true;
            if (c->vg.verb >= 0) {
                const Reading* rd = reading(static_cast<size_t>(c->vg.verb), WordClass::Verb);
                const std::string lemma = rd ? rd->lemma : norm(static_cast<size_t>(c->vg.verb));
                place = place || isOneOf(lemma, {"live", "stay", "go", "come", "put", "arrive",
                                                 "sit", "stand", "return", "get", "be", "lie",
                                                 "remain", "exist", "hang"});
            }
            if (pp.object.head >= 0 && isTimeNoun(norm(static_cast<size_t>(pp.object.head))) &&
                (prep == "on" || prep == "in" || prep == "at"))
                return choiceFor(prep, context, "に");
            if (pp.object.head >= 0 && toks_[pp.object.head].kind == TokenKind::Number &&
                (prep == "in" || prep == "at"))
                return choiceFor(prep, context, "に");
            fallback =
                place && !rule->placeParticle.empty() ? rule->placeParticle : rule->verbParticle;
        }
        return choiceFor(prep, context, fallback);
    }
    // A preposition the grammar does not know: its dictionary translation follows the noun.
    std::string t = translation(pp.prep, WordClass::Preposition);
    return c ? t : t + "の";
}

void Grammar::genNp(const NounPhrase& np) {
    genNpCore(np);
    if (np.next) {
        bool isOr = norm(static_cast<size_t>(np.conjWord)) == "or";
        std::string text = isOr ? choiceFor("or", "N", "か") : choiceFor("and", "N", "と");
        emit(text, np.conjWord);
        r_.words[np.conjWord].wordClass = WordClass::Conjunction;
        genNp(*np.next);
    }
}

void Grammar::genNpCore(const NounPhrase& np) {
    if (np.head < 0) return;
    if (np.gerund) {
        genClause(*np.gerund, false, false, false);
        emitParticle("こと");
        return;
    }
    if (np.relative) {
        genClause(*np.relative, false, false, true);
    }
    if (np.ownerPhrase) {
        genNp(*np.ownerPhrase);
        emitParticle("の");
    }
    for (const auto& pp : np.pps) {
        genNp(pp.object);
        std::string particle = particleFor(pp, nullptr);
        if (norm(static_cast<size_t>(pp.prep)) == "of") {
            emitParticle(particle);
        } else {
            emit(particle, pp.prep);
        }
    }
    if (np.possessor >= 0) emit(translation(np.possessor, WordClass::Determiner), np.possessor);
    if (np.det >= 0) {
        const std::string& d = norm(static_cast<size_t>(np.det));
        if (d == "the") {
            std::string the = choiceFor("the", "", "");
            if (!the.empty()) emit(the, np.det);
        } else if (!isArticle(d) && d != "no" && d != "any") {
            emit(translation(np.det, WordClass::Determiner), np.det);
        }
    }
    std::string head = headText(np);
    if (np.number >= 0) {
        long v = numberValue(np.number);
        emit(numberText(np.number), np.number);
        r_.words[np.number].wordClass = WordClass::Number;
        if (isUnitTranslation(head)) {
            // "5 kilograms", "20 years (old)": the unit follows the number directly.
            for (int a : np.adjectives) {
                emit(translation(a, WordClass::Adjective), a);
            }
            if (norm(static_cast<size_t>(np.head)) == "years" && at(np.head + 1) &&
                norm(static_cast<size_t>(np.head + 1)) == "old") {
                head = choose(np.head, "歳");  // an age
            }
            emit(head, np.head);
            return;
        }
        emitParticle(counterFor(head, v) + "の");
    }
    for (int a : np.adjectives) {
        if (isAdjective(static_cast<size_t>(a))) {
            std::string t = translation(a, WordClass::Adjective);
            ja::PredType type = ja::classify(t);
            emitParticle(degree(a));
            emit(t, a);
            // 赤い本, 静かな部屋, 次の章, 同じ本, 異なる意見 (a verb form as it is).
            if (type == ja::PredType::Copula && !endsWith(t, "の") && !endsWith(t, "な") &&
                t != "同じ")
                emitParticle("な");
        } else if (isParticiple(static_cast<size_t>(a))) {
            // 実行しているプロセス, 変更されたファイル
            bool ing = reading(static_cast<size_t>(a), WordClass::Verb, kInflIng) != nullptr;
            std::string v = translation(a, WordClass::Verb, ing ? kInflIng : kInflEd);
            ja::PredType type = ja::classify(v);
            if (type == ja::PredType::Copula || type == ja::PredType::IAdjective) {
                emit(v, a);
                continue;
            }
            ja::Form pastForm;
            pastForm.past = true;
            ja::Split form =
                ing ? ja::teForm(v, type, false)
                    : ja::finite(ja::passive(v, type), ja::PredType::Ichidan, pastForm);
            emit(form.stem, a);
            emitParticle(ing ? form.ending + "いる" : form.ending);
        } else {
            emit(gradingAdverb(a), a);
        }
    }
    for (int m : np.nounMods) {
        // A word of a compound that can be an adjective modifies as one ("General License").
        if (has(static_cast<size_t>(m), WordClass::Adjective) &&
            !isNounOnly(static_cast<size_t>(m))) {
            std::string t = translation(m, WordClass::Adjective);
            emit(t, m);
            if (ja::classify(t) == ja::PredType::Copula && !endsWith(t, "の") && !endsWith(t, "な"))
                emitParticle("な");
            continue;
        }
        NounPhrase mod;
        mod.head = m;
        emit(headText(mod), m);
        if (!compound_) emitParticle("の");
    }
    emit(head, np.head);
    if (np.label >= 0) {
        setClass(np.label, WordClass::Number);
        emit(numberText(np.label), np.label);
    }
}

// The Japanese predicate of a clause: the main verb (or adjective, or noun + copula), its
// voice, aspect, modal, negation, tense and style.
void Grammar::genPredicate(const Clause& c, bool mainClause, bool connective, bool attributive) {
    const VerbGroup& vg = c.vg;
    bool polite = polite_ && mainClause;
    bool question = mainClause && c.question;
    // "make no representations": the "no" of the object negates the verb.
    bool noObject =
        c.object && c.object->det >= 0 && norm(static_cast<size_t>(c.object->det)) == "no";
    bool negative = vg.neg >= 0 || noObject;
    std::string modalWord = vg.modalName;

    // The head of the predicate.
    std::string dict;
    int headWord = -1;
    ja::PredType type = ja::PredType::Copula;
    bool naAdjective = false;
    if (c.kind == ClauseKind::Existential) {
        bool animate = c.subject && c.subject->head >= 0 &&
                       isAnimateTranslation(r_.words[c.subject->head].candidates.empty()
                                                ? std::string()
                                                : r_.words[c.subject->head].candidates[std::max(
                                                      0, r_.words[c.subject->head].chosen)]);
        dict = animate ? "いる" : "ある";
        headWord = vg.copulaWord;
        type = animate ? ja::PredType::Ichidan : ja::PredType::Godan;
    } else if (vg.copula) {
        if (!c.complementAdj.empty()) {
            // Adjectives: all but the last join with their te form.
            std::vector<int> adjs;
            for (int a : c.complementAdj)
                if (norm(static_cast<size_t>(a)) != "and" && norm(static_cast<size_t>(a)) != "or")
                    adjs.push_back(a);
            for (size_t k = 0; k + 1 < adjs.size(); ++k) {
                int a = adjs[k];
                if (isAdjective(static_cast<size_t>(a))) {
                    std::string t = translation(a, WordClass::Adjective);
                    ja::Split s = ja::teForm(t, ja::classify(t), false);
                    emit(s.stem, a);
                    emitParticle(s.ending);
                    if (a + 1 < static_cast<int>(n()) &&
                        (norm(static_cast<size_t>(a + 1)) == "and"))
                        r_.words[a + 1].wordClass = WordClass::Conjunction;
                } else if (!(c.than && norm(static_cast<size_t>(a)) == "more")) {
                    emit(gradingAdverb(a), a);
                }
            }
            headWord = adjs.back();
            dict = translation(headWord, WordClass::Adjective);
            // "bigger than X" says より before it; alone, もっと.
            std::string deg = degree(headWord);
            if (!(c.than && deg == "もっと")) emitParticle(deg);
            // A dictionary form written with its な (強制的な) predicates without it.
            if (endsWith(dict, "な") && dict.size() > 3) dict.resize(dict.size() - 3);
            type = ja::classify(dict);
            // An adjective translated by a verb form (疲れている, 異なる) inflects as a verb;
            // anything else but an i-adjective takes the copula.
            if (type == ja::PredType::Copula) naAdjective = true;
        } else if (c.complementNp) {
            genNp(*c.complementNp);
            // The noun is already written; the copula follows it.
            dict = "";
            type = ja::PredType::Copula;
            headWord = -1;
        } else if (c.wh >= 0) {
            dict = "";
            type = ja::PredType::Copula;
        } else {
            // Be with a place: いる for people and animals, ある for things.
            bool animate = false;
            if (c.subject && c.subject->head >= 0) {
                const Word& sw = r_.words[c.subject->head];
                std::string t =
                    sw.candidates.empty() ? sw.surface : sw.candidates[std::max(0, sw.chosen)];
                animate =
                    isAnimateTranslation(t) || sw.wordClass == WordClass::ProperNoun ||
                    (c.subject->pronoun &&
                     !isOneOf(norm(static_cast<size_t>(c.subject->head)), {"it", "this", "that"}));
            }
            if (c.pps.empty() && c.adverbs.empty()) {
                dict = "";
                type = ja::PredType::Copula;
            } else {
                dict = animate ? "いる" : "ある";
                type = animate ? ja::PredType::Ichidan : ja::PredType::Godan;
                headWord = vg.copulaWord;
            }
        }
    } else if (vg.verb >= 0) {
        headWord = vg.verb;
        if (wantForm_)
            dict = "たい";
        else if (isDo(norm(static_cast<size_t>(vg.verb))) && !known(static_cast<size_t>(vg.verb)))
            dict = "する";
        else
            dict = translation(vg.verb, WordClass::Verb,
                               vg.progressive || vg.gerund ? kInflIng
                               : vg.passive || vg.perfect  ? kInflEd
                                                           : 0);
        type = ja::classify(dict);
        if (type == ja::PredType::Copula) {
            // A verb translated by a noun ("swim" -> 水泳) becomes a する verb.
            if (!endsWith(dict, "だ")) {
                dict += "する";
                type = ja::PredType::Suru;
            } else {
                dict = dict.substr(0, dict.size() - 3);
                naAdjective = true;
            }
        }
        if (vg.passive && (type != ja::PredType::IAdjective && type != ja::PredType::Copula)) {
            dict = ja::passive(dict, type);
            type = ja::PredType::Ichidan;
        }
    } else {
        dict = "";
        type = ja::PredType::Copula;
    }

    // Auxiliary layers after the head: progressive ている, then the modal expression; the
    // last layer (current) is inflected at the end.
    std::string current = dict;
    ja::PredType currentType = type;
    auto pushHead = [&](const ja::Split& s) {
        emit(s.stem, headWord);
        emitParticle(s.ending);
    };
    bool headWritten = false;
    if (vg.progressive && currentType != ja::PredType::Copula &&
        currentType != ja::PredType::IAdjective) {
        ja::Split te = ja::teForm(current, currentType, false);
        pushHead(te);
        headWritten = true;
        current = "いる";
        currentType = ja::PredType::Ichidan;
        headWord = -1;
    }
    bool mustNot = false;
    std::string modalExpr =
        modalWord.empty() ? std::string() : choiceFor(modalWord, "", defaultModal(modalWord));
    if (!modalWord.empty() && (modalWord == "must" || !modalExpr.empty())) {
        std::string expr = modalExpr;
        if (modalWord == "must" && expr.empty()) {
            if (negative) {
                // "must not": prohibition.
                ja::Split te = ja::teForm(current, currentType, false);
                if (!headWritten)
                    pushHead(te);
                else
                    emitParticle(te.text());
                current = "はいけない";
                headWritten = true;
                mustNot = true;
                negative = false;
            } else {
                ja::Form f;
                f.negative = true;
                ja::Split neg = ja::finite(current, currentType, f);
                // 読まない -> 読まなければならない
                std::string stem = neg.stem;
                std::string ending = neg.ending;
                if (endsWith(ending, "ない")) ending = ending.substr(0, ending.size() - 6);
                if (!headWritten) {
                    emit(stem, headWord);
                    emitParticle(ending);
                } else {
                    emitParticle(stem + ending);
                }
                current = "なければならない";
                headWritten = true;
            }
            if (c.vg.modal >= 0) r_.words[c.vg.modal].wordClass = WordClass::Auxiliary;
            currentType = ja::PredType::IAdjective;
            headWord = vg.modal;
        } else if (!expr.empty()) {
            if (currentType == ja::PredType::Copula) {
                // "may be a student": 学生かもしれない; "can be" keeps the copula であること
                if (!current.empty()) emit(current, headWord);
                if (expr == "ことができる") expr = "であることができる";
            } else {
                ja::Form plain;
                ja::Split s = ja::finite(current, currentType, plain);
                if (!headWritten)
                    pushHead(s);
                else
                    emitParticle(s.text());
            }
            headWritten = true;
            current = expr;
            currentType = ja::classify(expr);
            if (endsWith(expr, "だ")) {
                current = expr.substr(0, expr.size() - 3);
                currentType = ja::PredType::Copula;
            }
            headWord = vg.modal;
        }
    }
    // The present perfect reads as the past ("have finished": 終えた), except for a state
    // that still holds ("has lived": 住んでいる).
    bool stative = endsWith(current, "ている") || endsWith(current, "でいる");
    bool past = vg.past || (vg.perfect && !stative);

    ja::Form f;
    f.negative = negative;
    f.past = past;
    f.polite = polite;
    f.formalCopula = formal_;
    ja::Split s;
    if (connective) {
        if (vg.neg >= 0) s = ja::teForm(current, currentType, true);
        // 住んでいる joins as 住んでいて, not as the bare stem 住んでい.
        else if (endsWith(current, "ている") || endsWith(current, "でいる") ||
                 (vg.progressive && current == "いる"))
            s = ja::teForm(current, currentType, false);
        else
            s = ja::connective(current, currentType);
        if (currentType == ja::PredType::Copula && naAdjective) s.ending = "で";
    } else if (attributive) {
        s = ja::attributive(current, currentType, f, naAdjective);
    } else if (c.kind == ClauseKind::Imperative && mainClause) {
        if (c.let >= 0) {
            // "Let's go": 行こう / 行きましょう
            if (polite) {
                ja::Form pf;
                pf.polite = true;
                s = ja::finite(current, currentType, pf);
                s.ending = "ましょう";
            } else {
                s = ja::finite(current, currentType, ja::Form{});
                std::u32string u = text::toU32(s.stem);
                if (currentType == ja::PredType::Ichidan) {
                    s.stem = text::toU8(u.substr(0, u.size() - 1));
                    s.ending = "よう";
                } else if (currentType == ja::PredType::Suru) {
                    s.stem = text::toU8(u.substr(0, u.size() - 2));
                    s.ending = "しよう";
                } else {
                    ja::Split cmd = ja::command(current, currentType, false);
                    s.stem = cmd.stem.empty() ? s.stem : cmd.stem;
                    // command form (読め) -> volitional (読もう): e-row -> o-row + う
                    std::u32string cs = text::toU32(cmd.text());
                    static const std::u32string e = U"えけげせてねべめれ";
                    static const std::u32string o = U"おこごそとのぼもろ";
                    auto pos = e.find(cs.back());
                    if (pos != std::u32string::npos) cs.back() = o[pos];
                    s.stem = text::toU8(cs.substr(0, cs.size()));
                    s.ending = "う";
                }
            }
        } else if (polite || c.please >= 0) {
            s = ja::request(current, currentType, negative);
        } else {
            s = ja::command(current, currentType, negative);
        }
    } else {
        if (currentType == ja::PredType::IAdjective && polite && endsWith(current, "ならない")) {
            // なければならない -> なければなりません
            std::string base = current.substr(0, current.size() - 12);
            s.stem = base;
            s.ending = past ? "なりませんでした" : "なりません";
            if (!headWritten) s.stem = "";
        } else if (polite && (endsWith(current, "しれない") || endsWith(current, "いけない"))) {
            // かもしれない -> かもしれません, てはいけない -> てはいけません
            s = {current.substr(0, current.size() - 6), past ? "ませんでした" : "ません"};
        } else {
            s = ja::finite(current, currentType, f);
        }
        if (question && !polite && currentType == ja::PredType::Copula && !negative && !past)
            s.ending = "";
    }
    if (!headWritten || headWord >= 0) {
        if (headWord >= 0 && !(mustNot && !headWritten)) {
            emit(s.stem, headWord);
        } else {
            emitParticle(s.stem);
        }
        emitParticle(s.ending);
    } else {
        emitParticle(s.text());
    }
    if (question && !connective && !attributive) emitParticle("か");
}

void Grammar::genClause(const Clause& c, bool mainClause, bool connective, bool attributive) {
    bool existential = c.kind == ClauseKind::Existential;
    // Time words first, then the place of an existential, then the subject.
    auto genTime = [&] {
        for (int t : c.timeWords) {
            if (t < 0) continue;
            const std::string& w = norm(static_cast<size_t>(t));
            if (w == "last" || w == "next" || w == "every") {
                emit(translation(t, WordClass::Adjective), t);
                continue;
            }
            emit(translation(t, WordClass::Adverb), t);
        }
    };
    auto genPps = [&] {
        for (const auto& pp : c.pps) {
            genNp(pp.object);
            const std::string& prep = norm(static_cast<size_t>(pp.prep));
            // "for two hours": a duration needs no particle.
            if (prep == "for" && pp.object.number >= 0 &&
                isUnitTranslation(r_.words[pp.object.head].candidates.empty()
                                      ? ""
                                      : r_.words[pp.object.head].candidates[0]))
                continue;
            std::string particle = particleFor(pp, &c);
            if (prep == "to" || prep == "of") {
                emitParticle(particle);
                if (!particle.empty()) r_.words[pp.prep].wordClass = WordClass::Preposition;
            } else {
                emit(particle, pp.prep);
            }
        }
    };
    bool topic = mainClause && !existential;
    if (c.subject && c.subject->head >= 0 && !(existential)) {
        genNp(*c.subject);
        // A relative or subordinate clause, or a wh-subject, takes が.
        bool ga = !topic || c.subject->wh;
        emitParticle(ga ? "が" : "は");
    }
    genTime();
    if (existential) {
        genPps();
        if (c.subject && c.subject->head >= 0) {
            genNp(*c.subject);
            emitParticle(c.vg.neg >= 0 ? "は" : "が");
        }
    } else if (c.vg.copula && c.wh >= 0) {
        // "Where is the station?": 駅はどこですか
        emit(translation(c.wh, WordClass::Pronoun), c.wh);
        genPps();
    } else {
        genPps();
    }
    if (c.byAgent && c.byAgent->head >= 0) {
        genNp(*c.byAgent);
        emitParticle("によって");
        r_.words[c.byWord].wordClass = WordClass::Preposition;
    }
    if (c.wh >= 0 && !c.vg.copula) {
        // Wh-word in the position of what it asks for.
        emit(translation(c.wh, WordClass::Pronoun), c.wh);
        const std::string& w = norm(static_cast<size_t>(c.wh));
        if (c.objectGap)
            emitParticle("を");
        else if (w == "where") {
            bool place = c.vg.verb >= 0 &&
                         isOneOf(r_.words[c.vg.verb].lemma, {"live", "go", "come", "stay", "put"});
            emitParticle(place ? "に" : "で");
        }
    }
    if (c.indirect && c.indirect->head >= 0) {
        genNp(*c.indirect);
        emitParticle("に");
    }
    const std::string mainLemma =
        c.vg.verb >= 0 && reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)
            ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma
            : std::string();
    const bool wantTo = c.infinitive && mainLemma == "want" && !c.object;
    const bool complementTo =
        c.infinitive && !wantTo && !c.object &&
        (c.infinitive->vg.gerund ||
         isOneOf(mainLemma,
                 {"decide", "plan", "hope",   "agree",  "refuse",   "promise", "learn",
                  "like",   "love", "begin",  "start",  "continue", "forget",  "remember",
                  "fail",   "try",  "prefer", "choose", "intend",   "expect",  "attempt",
                  "need",   "wish", "permit", "allow",  "require"}));
    if (c.infinitive && !wantTo && !complementTo) {
        // Purpose: 牛乳を買うために
        genClause(*c.infinitive, false, false, false);
        emit("ために", c.toWord);
    }
    if (c.object && c.object->head >= 0) {
        genNp(*c.object);
        // Verbs translated by an adjective take their object with が (好きだ, 欲しい).
        std::string verbText;
        if (c.vg.verb >= 0 && known(static_cast<size_t>(c.vg.verb)))
            verbText = translation(c.vg.verb, WordClass::Verb);
        ja::PredType vt = ja::classify(verbText);
        bool adjectival = (vt == ja::PredType::IAdjective) || endsWith(verbText, "だ");
        // Verbs of going take their destination with に ("came home": 家に来た).
        // Verbs of going, and verbs whose Japanese takes its partner with に or と.
        bool toPartner =
            isOneOf(mainLemma, {"go", "come", "return", "arrive", "get", "meet", "answer",
                                "resemble", "obey", "ride", "attend", "reach", "enter", "join"}) ||
            (mainLemma == "call" && endsWith(verbText, "電話する"));
        bool with = isOneOf(mainLemma, {"marry", "fight"});
        emitParticle(adjectival ? "が" : toPartner ? "に" : with ? "と" : "を");
    }
    for (int a : c.adverbs) {
        if (isPlaceAdverb(norm(static_cast<size_t>(a)))) {
            // ここに住む, ここで待つ
            emit(translation(a, WordClass::Adverb), a);
            bool place = c.vg.copula || c.kind == ClauseKind::Existential ||
                         isOneOf(mainLemma, {"live", "stay", "come", "go", "put", "arrive",
                                             "return", "sit", "stand", "remain"});
            emitParticle(place ? "に" : "で");
            continue;
        }
        std::string t = translation(a, WordClass::Adverb);
        emit(t, a);
    }
    if (c.vpNext) {
        // The first verb phrase in its connective form (歌い、), then the next.
        genPredicate(c, false, true, false);
        emitParticle("、");
        bool isOr = norm(static_cast<size_t>(c.vpConj)) == "or";
        std::string link = isOr ? choiceFor("or", "AV", "または") : choiceFor("and", "AV", "");
        if (!link.empty()) emit(link, c.vpConj);
        genClause(*c.vpNext, mainClause, connective, attributive);
        return;
    }
    if (complementTo) {
        // 行くことを決めた
        genClause(*c.infinitive, false, false, false);
        // Verbs translated by an adjective take the clause with が (読むことが好きだ).
        std::string verbText = translation(c.vg.verb, WordClass::Verb);
        bool adjectival =
            ja::classify(verbText) == ja::PredType::IAdjective || endsWith(verbText, "だ");
        if (c.toWord >= 0) {
            emit(adjectival ? "ことが" : "ことを", c.toWord);
        } else {
            emitParticle(adjectival ? "ことが" : "ことを");
        }
    } else if (wantTo) {
        // 読みたい: the verb's stem, then たい in the place of "want".
        genClause(*c.infinitive, false, true, false);
        if (!out_.empty() && out_.back().text == "、") out_.pop_back();
        wantForm_ = true;
    }
    if (c.than && c.than->head >= 0) {
        genNp(*c.than);
        setClass(c.thanWord, WordClass::Conjunction);
        emit("より", c.thanWord);
    }
    genPredicate(c, mainClause, connective, attributive);
    wantForm_ = false;
}

// Conjunctions that open a subordinate clause, and the Japanese that follows that clause.
const char* subordinator(std::string_view w) {
    if (w == "if") return "なら";
    if (w == "when" || w == "once") return "とき";
    if (w == "because" || w == "since" || w == "as") return "ので";
    if (w == "although" || w == "though") return "けれども";
    if (w == "while") return "間";
    if (w == "after") return "後で";
    if (w == "before") return "前に";
    if (w == "until") return "まで";
    if (w == "unless") return "のでなければ";
    return nullptr;
}

bool Grammar::isClause(const Clause& c) const {
    return c.vg.verb >= 0 || c.vg.copula || c.kind == ClauseKind::Existential;
}

void Grammar::genSubordinate(const Clause& sub, int word) {
    genClause(sub, false, false, false);
    std::string link = subordinator(norm(static_cast<size_t>(word)));
    // The copula before ので joins as な (学生なので).
    if ((link == "ので" || link == "間") && !out_.empty() && out_.back().text == "だ")
        out_.back().text = link == "ので" ? "な" : "の";
    if (link == "なら" && !out_.empty() && out_.back().text == "だ") out_.pop_back();
    setClass(word, WordClass::Conjunction);
    emit(link, word);
    emitParticle(choiceFor("comma", "", "、"));
}

void Grammar::run() {
    r_.words.clear();
    r_.nodes.clear();
    r_.terms.clear();
    for (size_t i = 0; i < n(); ++i) {
        Word w;
        w.srcStart = toks_[i].start;
        w.srcEnd = toks_[i].end;
        w.surface = toks_[i].surface;
        w.lemma = toks_[i].norm;
        if (toks_[i].kind == TokenKind::Punct) w.wordClass = WordClass::Punctuation;
        if (toks_[i].kind == TokenKind::Symbol) w.wordClass = WordClass::Symbol;
        if (toks_[i].kind == TokenKind::Number) w.wordClass = WordClass::Number;
        r_.words.push_back(std::move(w));
    }
    int root = newNode(NodeCode::Sentence, -1, 0);
    p_ = 0;
    while (p_ < n()) {
        size_t start = p_;
        // Punctuation between clauses.
        if (isPunct(p_)) {
            const std::string& pw = norm(p_);
            std::string text =
                pw == "."   ? choiceFor("period", "", "。")
                : pw == "," ? choiceFor("comma", "", "、")
                : pw == "?"
                    ? (out_.empty() || out_.back().text != "か" ? std::string("？")
                                                                : choiceFor("period", "", "。"))
                : pw == "!"  ? std::string("！")
                : pw == ";"  ? std::string("。")
                : pw == ":"  ? std::string("：")
                : pw == "("  ? std::string("（")
                : pw == ")"  ? std::string("）")
                : pw == "\"" ? std::string(out_.empty() || out_.back().text != "「" ? "「" : "」")
                             : pw;
            if (pw == "\"") {
                int open = 0;
                for (const auto& t : out_) open += t.text == "「" ? 1 : t.text == "」" ? -1 : 0;
                text = open > 0 ? "」" : "「";
            }
            emit(text, static_cast<int>(p_));
            ++p_;
            continue;
        }
        const size_t nodeMark = r_.nodes.size();
        // A purpose first: "To do so, attach ..." (そうするために、).
        if (norm(p_) == "to" && verbReading(p_ + 1)) {
            int toWord = static_cast<int>(p_++);
            auto purpose = parseVerbPhrase(root, false);
            if (isClause(*purpose) && at(p_) && norm(p_) == ",") {
                ++p_;
                setClass(toWord, WordClass::Particle);
                genClause(*purpose, false, false, false);
                emit("ために", toWord);
                emitParticle(choiceFor("comma", "", "、"));
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // A subordinate clause first: "If the file does not exist, ..."
        int subWord = -1;
        std::unique_ptr<Clause> sub;
        if (subordinator(norm(p_)) && looksLikeClauseAt(p_ + 1)) {
            subWord = static_cast<int>(p_++);
            sub = parseClause(root);
            if (!isClause(*sub)) {
                p_ = start;
                dropNodesFrom(nodeMark);
                sub.reset();
                subWord = -1;
            } else if (at(p_) && norm(p_) == ",") {
                ++p_;
            }
        }
        size_t mainStart = p_;
        const size_t mainNodeMark = r_.nodes.size();
        std::unique_ptr<Clause> c = parseClause(root);
        bool parsed = p_ > mainStart && isClause(*c);
        if (sub && !parsed) {
            dropNodesFrom(mainNodeMark);
            genSubordinate(*sub, subWord);
            p_ = mainStart;
            continue;
        }
        // A subordinate clause after the main one goes before it in Japanese.
        size_t save = p_;
        const size_t subNodeMark = r_.nodes.size();
        if (parsed && !sub && at(p_ + 1) && isOneOf(norm(p_), {"only", "even", "just"}) &&
            subordinator(norm(p_ + 1)))
            ++p_;  // "only if": the condition alone carries the meaning here
        if (parsed && !sub && at(p_) && subordinator(norm(p_)) && looksLikeClauseAt(p_ + 1)) {
            subWord = static_cast<int>(p_++);
            sub = parseClause(root);
            if (!isClause(*sub)) {
                p_ = save;
                dropNodesFrom(subNodeMark);
                sub.reset();
                subWord = -1;
            }
        } else {
            p_ = save;
        }
        if (sub) genSubordinate(*sub, subWord);
        if (!parsed) {
            // Not a clause the grammar knows: translate the words in their order.
            p_ = start;
            dropNodesFrom(nodeMark);
            do {
                int i = static_cast<int>(p_);
                if (toks_[p_].kind == TokenKind::Number) {
                    emit(numberText(i), i);
                } else if (toks_[p_].kind != TokenKind::Word || !known(p_) ||
                           (keepCapitals_ && isAllCaps(p_)) ||
                           (toks_[p_].surface.size() == 1 && norm(p_) != "a" && norm(p_) != "i")) {
                    emit(keptText(i), i);
                } else if (!isArticle(norm(p_))) {
                    emit(translation(i, readings_[p_].front().wordClass), i);
                }
                ++p_;
            } while (p_ < n() && !isPunct(p_));
            continue;
        }
        // Another clause joined by a conjunction.
        std::string conj = at(p_) ? norm(p_) : "";
        size_t after = p_ + 1;
        if (conj == "," && at(after) && isOneOf(norm(after), {"and", "but", "or", "so"})) {
            conj = norm(after);
            ++after;
        }
        if (isOneOf(conj, {"and", "but", "or", "so"}) && looksLikeClauseAt(after)) {
            int conjWord = static_cast<int>(after - 1);
            setClass(conjWord, WordClass::Conjunction);
            if (separate_) {
                // Each clause its own sentence.
                genClause(*c, true, false, false);
                emit(choiceFor("period", "", "。"), conjWord);
            } else if (conj == "and") {
                genClause(*c, true, true, false);
                emit(choiceFor("and", "C", "、"), conjWord);
            } else if (conj == "but") {
                genClause(*c, true, false, false);
                emitParticle("が");
                emit(choiceFor("but", "", "、"), conjWord);
            } else if (conj == "so") {
                genClause(*c, true, false, false);
                emitParticle("ので");
                emit("、", conjWord);
            } else {
                genClause(*c, true, false, false);
                emitParticle("か");
                emit(choiceFor("or", "C", "、または"), conjWord);
            }
            p_ = after;
            continue;
        }
        genClause(*c, true, false, false);
    }
    if (!r_.words.empty()) closeNode(root, static_cast<int>(r_.words.size()) - 1);
    r_.terms = std::move(out_);
}

}  // namespace

std::vector<Reading> lookupReadings(const Lexicons& lexicons, const std::string& norm) {
    std::vector<Reading> out;
    auto addFrom = [&](const std::string& lemma, uint8_t infl, auto allowed) {
        for (const auto& lex : lexicons) {
            for (auto& e : lex->lookup(lemma)) {
                if (!allowed(e.wordClass) || e.translations.empty()) continue;
                bool dup = std::any_of(out.begin(), out.end(), [&](const Reading& rd) {
                    return rd.lemma == lemma && rd.wordClass == e.wordClass && rd.infl == infl;
                });
                if (dup) continue;
                uint8_t i = infl;
                if (e.wordClass != WordClass::Verb && (infl & (kInflEd | kInflIng))) continue;
                if (e.wordClass == WordClass::Verb && (infl & kInflIrregular) && (infl & kInflS))
                    i = kInflEd | kInflIrregular;
                out.push_back(
                    Reading{lemma, e.wordClass, std::move(e.translations), lex->dictId(), i});
            }
        }
    };
    auto any = [](WordClass) { return true; };
    auto open = [](WordClass c) {
        return c == WordClass::Noun || c == WordClass::Verb || c == WordClass::Adjective ||
               c == WordClass::ProperNoun;
    };
    auto nounOrVerb = [](WordClass c) {
        return c == WordClass::Noun || c == WordClass::Verb || c == WordClass::ProperNoun;
    };
    auto verb = [](WordClass c) { return c == WordClass::Verb; };
    addFrom(norm, kInflNone, any);
    // Verbs whose past is spelled like their base form.
    if (isOneOf(norm, {"read", "put", "cut", "set", "let", "hit", "hurt", "cost", "shut", "quit",
                       "spread", "cast", "bet"}))
        addFrom(norm, kInflEd | kInflIrregular, verb);
    size_t exactEnd = out.size();
    for (const auto& lex : lexicons)
        for (const auto& base : lex->baseForms(norm))
            if (base != norm) addFrom(base, kInflS | kInflIrregular, open);
    // An irregular past is read before a rarer verb spelled the same ("saw" is "see" before
    // "to saw", "found" is "find" before "to found"): those verb readings swap places.
    {
        std::vector<size_t> exactVerbs, irregularVerbs;
        for (size_t k = 0; k < out.size(); ++k)
            if (out[k].wordClass == WordClass::Verb)
                (k < exactEnd ? exactVerbs : irregularVerbs).push_back(k);
        if (!exactVerbs.empty() && !irregularVerbs.empty()) {
            std::vector<Reading> verbs;
            for (size_t k : irregularVerbs) verbs.push_back(out[k]);
            for (size_t k : exactVerbs) verbs.push_back(out[k]);
            std::vector<size_t> slots = exactVerbs;
            slots.insert(slots.end(), irregularVerbs.begin(), irregularVerbs.end());
            std::sort(slots.begin(), slots.end());
            for (size_t k = 0; k < slots.size(); ++k) out[slots[k]] = std::move(verbs[k]);
        }
    }
    if (norm.size() < 4) return out;
    // "redistribute": re- and a verb written as a する verb.
    if (out.empty() && text::startsWith(norm, "re") && norm.size() > 6) {
        for (auto rd : lookupReadings(lexicons, norm.substr(2))) {
            if (rd.wordClass != WordClass::Verb) continue;
            std::vector<std::string> again;
            for (const auto& t : rd.translations)
                if (endsWith(t, "する")) again.push_back("再" + t);
            if (again.empty()) continue;
            rd.lemma = "re" + rd.lemma;
            rd.translations = std::move(again);
            out.push_back(std::move(rd));
        }
        if (!out.empty()) return out;
    }
    auto strip = [&](size_t k) { return norm.substr(0, norm.size() - k); };
    auto doubled = [&](const std::string& s) {
        return s.size() >= 3 && s[s.size() - 1] == s[s.size() - 2] &&
               std::string_view("bdgklmnprtz").find(s.back()) != std::string_view::npos;
    };
    if (endsWith(norm, "ies")) addFrom(strip(3) + "y", kInflS, nounOrVerb);
    if (endsWith(norm, "es")) addFrom(strip(2), kInflS, nounOrVerb);
    if (endsWith(norm, "s") && !endsWith(norm, "ss")) addFrom(strip(1), kInflS, nounOrVerb);
    if (endsWith(norm, "ied")) addFrom(strip(3) + "y", kInflEd, verb);
    if (endsWith(norm, "ed")) {
        std::string b = strip(2);
        addFrom(b, kInflEd, verb);
        addFrom(strip(1), kInflEd, verb);
        if (doubled(b)) addFrom(b.substr(0, b.size() - 1), kInflEd, verb);
    }
    // Comparatives and superlatives: bigger, larger, easier, biggest.
    auto adjective = [](WordClass c) { return c == WordClass::Adjective; };
    for (auto [suffix, flag] : {std::pair{std::string_view("er"), kInflEr},
                                std::pair{std::string_view("est"), kInflEst}}) {
        if (!endsWith(norm, suffix) || norm.size() < suffix.size() + 3) continue;
        std::string b = strip(suffix.size());
        addFrom(b, flag, adjective);
        addFrom(b + "e", flag, adjective);
        if (doubled(b)) addFrom(b.substr(0, b.size() - 1), flag, adjective);
        if (endsWith(b, "i")) addFrom(b.substr(0, b.size() - 1) + "y", flag, adjective);
    }
    if (endsWith(norm, "ing") && norm.size() > 4) {
        std::string b = strip(3);
        addFrom(b, kInflIng, verb);
        addFrom(b + "e", kInflIng, verb);
        if (doubled(b)) addFrom(b.substr(0, b.size() - 1), kInflIng, verb);
        if (endsWith(b, "y")) addFrom(b.substr(0, b.size() - 1) + "ie", kInflIng, verb);
    }
    return out;
}

bool isGrammarWord(const std::string& norm) {
    return isBe(norm) || isDo(norm) || isHave(norm) || isModal(norm) || isArticle(norm) ||
           norm == "not" || norm == "'s" || norm == "there" || norm == "to";
}

void runGrammar(const std::vector<Token>& tokens, std::vector<std::vector<Reading>> readings,
                const TransferOptions& options, const std::map<int, int>& overrides,
                TransferResult& result) {
    Grammar g(tokens, std::move(readings), options, overrides, result);
    g.run();
}

}  // namespace wb::engine
