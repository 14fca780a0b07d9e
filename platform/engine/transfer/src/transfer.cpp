#include "wb/engine/transfer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <unordered_map>

#include "grammar.h"
#include "text_util.h"
#include "tokenize.h"

namespace wb::engine {

namespace {

// Fills the open slots of a translation-memory pattern: each run of Latin letters in it is an
// English word of the new sentence, replaced by that word's translation in the analysis (the
// term that names it); a slot matching no word stays as written. The rest of the pattern is
// kept as it stands.
void completePattern(const std::string& pattern, TransferResult& result) {
    std::vector<Term> terms;
    std::string literal;
    auto flushLiteral = [&] {
        if (!literal.empty()) terms.push_back(Term{literal, -1});
        literal.clear();
    };
    size_t i = 0;
    while (i < pattern.size()) {
        if (!text::isAsciiAlpha(pattern[i])) {
            literal += pattern[i++];
            continue;
        }
        size_t j = i;
        while (j < pattern.size() &&
               (text::isAsciiAlpha(pattern[j]) || pattern[j] == '\'' || pattern[j] == '-'))
            ++j;
        std::string slot = text::lower(std::string_view(pattern).substr(i, j - i));
        i = j;
        int word = -1;
        for (size_t w = 0; w < result.words.size() && word < 0; ++w)
            if (text::lower(result.words[w].surface) == slot || result.words[w].lemma == slot)
                word = static_cast<int>(w);
        std::string replacement;
        for (const auto& t : result.terms)
            if (word >= 0 && t.word == word) replacement += t.text;
        if (replacement.empty()) {
            literal += pattern.substr(j - slot.size(), slot.size());
            continue;
        }
        flushLiteral();
        terms.push_back(Term{replacement, word});
    }
    flushLiteral();
    result.terms = std::move(terms);
}

// The longest run of two to eight words from tokens[i] that a lexicon knows as one headword
// ("sign in", "title bar", "thank you for"), merged into one token with its readings. The first
// word may be inflected ("turned on", "signs in"): the run is then looked up with that word's
// base and keeps the verb readings with the word's inflection. A later word may only take the
// plural the lookup itself removes ("arrow keys"). Words joined by anything but one space or a
// hyphen are not one headword.
struct MultiWordLookups {
    // Whether some headword starts with the key and a space.
    std::function<bool(const std::string& key)> knownAfter;
    // The readings of the key, and knownAfter of it.
    std::function<bool(const std::string& key, std::vector<Reading>& readings)> step;
};

// 1 for a word of three letters or more in capitals, -1 for one with a lower-case letter, 0
// for a short word in capitals ("OK", "A") that may stand either way.
int letterCase(const Token& t) {
    size_t letters = 0;
    for (char c : t.surface) {
        if (c >= 'a' && c <= 'z') return -1;
        letters += c >= 'A' && c <= 'Z';
    }
    return letters >= 3 ? 1 : 0;
}

// (firsts: room for the first words tried, kept from one call to the next)
bool mergeMultiWord(const MultiWordLookups& lookups, std::string_view text, std::vector<Token>& tokens,
                    std::vector<WordReadings>& readings, size_t i,
                    std::vector<std::pair<std::string, uint8_t>>& firsts) {
    constexpr size_t kMaxWords = 9;  // tokens, commas included ("whether expressly, by implication, ...")
    if (tokens[i].kind != TokenKind::Word) return false;
    // ("a 128-bit random number": a unit joined to its count by a hyphen belongs to the
    // count; no headword of several words starts there, "bit number" being none.)
    if (i >= 2 && tokens[i - 1].norm == "-" && tokens[i - 2].kind == TokenKind::Number &&
        tokens[i - 1].start == tokens[i - 2].end && tokens[i].start == tokens[i - 1].end)
        return false;
    // ("the same as if the option was given": the as of a likeness, the if its own; no
    // "as if".)
    if (i > 0 && tokens[i].norm == "as" && tokens[i - 1].norm == "same") return false;
    // The first word as written and its verb bases.
    firsts.clear();
    firsts.emplace_back(tokens[i].norm, kInflNone);
    auto addFirst = [&](const std::string& base, uint8_t infl) {
        if (base.size() >= 2 && std::none_of(firsts.begin(), firsts.end(),
                                             [&](const auto& f) { return f.first == base; }))
            firsts.emplace_back(base, infl);
    };
    for (const auto& rd : readings[i])
        if (rd.wordClass == WordClass::Verb && rd.infl != kInflNone) addFirst(rd.lemma, rd.infl);
    // Regular endings, for a verb known only in the headword of several words ("turned on").
    const std::string& w = tokens[i].norm;
    auto cut = [&](size_t n) { return w.size() > n + 1 ? w.substr(0, w.size() - n) : std::string(); };
    if (text::endsWith(w, "ed")) {
        addFirst(cut(2), kInflEd);
        addFirst(cut(1), kInflEd);
        std::string b = cut(2);
        if (b.size() >= 3 && b[b.size() - 1] == b[b.size() - 2]) addFirst(b.substr(0, b.size() - 1), kInflEd);
    } else if (text::endsWith(w, "ing")) {
        addFirst(cut(3), kInflIng);
        addFirst(cut(3) + "e", kInflIng);
        std::string b = cut(3);
        if (b.size() >= 3 && b[b.size() - 1] == b[b.size() - 2]) addFirst(b.substr(0, b.size() - 1), kInflIng);
    } else if (text::endsWith(w, "s") && !text::endsWith(w, "ss")) {
        addFirst(cut(1), kInflS);
        if (text::endsWith(w, "es")) addFirst(cut(2), kInflS);
    }
    for (const auto& [first, infl] : firsts) {
        if (!lookups.knownAfter(first)) continue;
        size_t last = i;
        std::string key = first;
        size_t bestEnd = 0;
        std::vector<Reading> best;
        while (last + 1 < tokens.size() && last + 1 - i < kMaxWords) {
            // ("is not the case", "are not aware of": the not after a be of a headword in be
            // is inside the run; the grammar finds it there and denies the verb.)
            if (last == i && first == "be" && infl != kInflNone && last + 2 < tokens.size() &&
                tokens[last + 1].norm == "not" && tokens[last + 1].kind == TokenKind::Word &&
                tokens[last + 1].start == tokens[last].end + 1 &&
                (tokens[i].norm == "is" || tokens[i].norm == "are" || tokens[i].norm == "was" ||
                 tokens[i].norm == "were" || tokens[i].norm == "am"))
                ++last;
            const Token& a = tokens[last];
            const Token& b = tokens[last + 1];
            // (A comma written right after a word may be a headword's own: "including, but
            // not limited to,".)
            const bool comma = b.kind == TokenKind::Punct && b.norm == "," && b.start == a.end &&
                               a.kind == TokenKind::Word;
            if (!comma && (b.kind != TokenKind::Word || b.start != a.end + 1 || text[a.end] != ' ')) break;
            // (A word in capitals among words in lower case is a name or a placeholder, not
            // part of a headword: "sparse SOURCE files", "A FILE argument".)
            if (!comma && (letterCase(tokens[i]) * letterCase(b) < 0 ||
                           letterCase(a) * letterCase(b) < 0))
                break;
            key += comma ? b.norm : " " + b.norm;
            ++last;
            std::vector<Reading> found;
            const bool more = lookups.step(key, found);
            if (infl != kInflNone) {
                std::vector<Reading> verbs;
                for (auto& rd : found)
                    if (rd.wordClass == WordClass::Verb && rd.infl == kInflNone) {
                        rd.infl = infl;
                        verbs.push_back(std::move(rd));
                    }
                found = std::move(verbs);
            } else {
                // (A first word whose past is spelled like its base is that past too: "the
                // license set forth in this Agreement".)
                const auto past = std::find_if(readings[i].begin(), readings[i].end(), [&](const Reading& rd) {
                    return rd.wordClass == WordClass::Verb && (rd.infl & kInflEd) && rd.lemma == first;
                });
                if (past != readings[i].end()) {
                    const size_t bases = found.size();
                    for (size_t k = 0; k < bases; ++k)
                        if (found[k].wordClass == WordClass::Verb && found[k].infl == kInflNone) {
                            Reading rd = found[k];
                            rd.infl = past->infl;
                            found.push_back(std::move(rd));
                        }
                }
            }
            // A courtesy formula ("thank you for") is one only where a sentence or clause
            // starts; inside one its words are words ("would like to thank you for ...").
            const bool formulaOnly =
                std::all_of(found.begin(), found.end(), [](const Reading& rd) {
                    return rd.wordClass == WordClass::Interjection;
                });
            // A capitalised word inside a sentence is a name or a label ("click Next to
            // continue"): it starts no preposition or adverb of several words.
            // (Not one in a passage set in capitals: "ARISING FROM, OUT OF OR IN CONNECTION
            // WITH THE SOFTWARE" holds the phrase in connection with.)
            const bool shouted = letterCase(tokens[i]) == 1 ||
                                 (letterCase(tokens[i]) == 0 && letterCase(tokens[i + 1]) == 1);
            const bool label = i > 0 && !shouted && tokens[i - 1].kind != TokenKind::Punct &&
                               !tokens[i].surface.empty() && tokens[i].surface[0] >= 'A' &&
                               tokens[i].surface[0] <= 'Z' &&
                               std::all_of(found.begin(), found.end(), [](const Reading& rd) {
                                   return rd.wordClass == WordClass::Preposition ||
                                          rd.wordClass == WordClass::Adverb;
                               });
            if (label) found.clear();
            // After an article the word is a noun: a headword that is only a verb starts no
            // run there ("create an account for yourself" holds the noun account).
            const std::string_view before = i > 0 ? std::string_view(tokens[i - 1].norm) : std::string_view();
            if ((before == "a" || before == "an" || before == "the") &&
                std::all_of(found.begin(), found.end(),
                            [](const Reading& rd) { return rd.wordClass == WordClass::Verb; }))
                found.clear();
            // A number closing the run that is counted on ("by one or more tasks", "by one of
            // them") is the phrase's quantity, no headword's ("increase by one": 1ずつ).
            if (b.norm == "one" && last + 1 < tokens.size() &&
                (tokens[last + 1].norm == "or" || tokens[last + 1].norm == "of" ||
                 tokens[last + 1].norm == "and"))
                found.clear();
            // ("must be signed in order to ...": the "in" opens "in order to", no particle of
            // the verb's, no サインイン.)
            if (b.norm == "in" && last + 2 < tokens.size() && tokens[last + 1].norm == "order" &&
                (tokens[last + 2].norm == "to" || tokens[last + 2].norm == "that"))
                found.clear();
            // ("or for 120 seconds if not.": "if not" is a whole condition, そうでない場合は, only
            // where its clause ends; before more words it opens one, "if not specified",
            // "if not, ...".)
            if (key == "if not" && last + 1 < tokens.size() &&
                (tokens[last + 1].kind != TokenKind::Punct || tokens[last + 1].norm == ","))
                found.clear();
            // ("the date is not in the future": a time is what a thing is only right after be,
            // 未来ではない; elsewhere it says when, "will change in the future", 将来.)
            static const std::array<std::string_view, 6> kBe = {"is",   "are", "was",
                                                                "were", "be",  "not"};
            if (key == "in the future" &&
                !(i > 0 && std::find(kBe.begin(), kBe.end(), tokens[i - 1].norm) != kBe.end()))
                std::erase_if(
                    found, [](const Reading& rd) { return rd.wordClass == WordClass::Adjective; });
            // ("The tool sets the value": a last word in -s that is a verb, before an article,
            // is the subject's verb, no plural of a term, "tool set".)
            if (last + 1 < tokens.size() && last > i && text::endsWith(b.norm, "s") &&
                (tokens[last + 1].norm == "the" || tokens[last + 1].norm == "a" ||
                 tokens[last + 1].norm == "an") &&
                std::any_of(readings[last].begin(), readings[last].end(), [](const Reading& rd) {
                    return rd.wordClass == WordClass::Verb && rd.infl == kInflS;
                }))
                found.clear();
            // ("as is explained in the policy": as and a passive whose subject goes unsaid,
            // no "as is" of a licence, 現状のまま.)
            if (key == "as is" && last + 1 < tokens.size() &&
                tokens[last + 1].kind == TokenKind::Word &&
                text::endsWith(tokens[last + 1].norm, "ed"))
                found.clear();
            // ("ignore differences in case when comparing": before anything but the start of
            // a clause, case is the letters', no "in case" of what may happen.)
            static const std::array<std::string_view, 12> kNoClause = {
                "when", "whenever", "if", "where", "while", "of", "and", "or", "sensitive",
                "insensitive", "to", "for"};
            if (key == "in case" &&
                (last + 1 >= tokens.size() || tokens[last + 1].kind != TokenKind::Word ||
                 std::find(kNoClause.begin(), kNoClause.end(), tokens[last + 1].norm) !=
                     kNoClause.end()))
                found.clear();
            if (!found.empty() && !(formulaOnly && i > 0 && tokens[i - 1].kind != TokenKind::Punct)) {
                bestEnd = last;
                best = std::move(found);
            }
            // (The headword may go on with a comma right after this word.)
            if (!more) {
                std::vector<Reading> withComma;
                const bool comma = last + 1 < tokens.size() &&
                                   tokens[last + 1].kind == TokenKind::Punct &&
                                   tokens[last + 1].norm == "," &&
                                   tokens[last + 1].start == tokens[last].end &&
                                   tokens[last].kind == TokenKind::Word;
                if (!comma || !(lookups.step(key + ",", withComma) || !withComma.empty())) break;
            }
        }
        if (bestEnd == 0) continue;
        Token merged = tokens[i];
        merged.end = tokens[bestEnd].end;
        merged.surface = std::string(text.substr(merged.start, merged.end - merged.start));
        for (size_t k = i + 1; k <= bestEnd; ++k)
            merged.norm += (tokens[k].kind == TokenKind::Punct ? "" : " ") + tokens[k].norm;
        tokens[i] = std::move(merged);
        readings[i] = std::move(best);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                     tokens.begin() + static_cast<std::ptrdiff_t>(bestEnd) + 1);
        readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       readings.begin() + static_cast<std::ptrdiff_t>(bestEnd) + 1);
        return true;
    }
    return false;
}

// The value of a number spelled in words ("twenty", "fifty-five", "hundred"); -1 otherwise.
long numberWord(std::string_view w) {
    static constexpr std::string_view kUnits[] = {
        "zero",    "one",     "two",       "three",    "four",    "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    static constexpr std::string_view kTens[] = {"twenty", "thirty",  "forty",  "fifty",
                                                 "sixty",  "seventy", "eighty", "ninety"};
    // (the length and the first letter rule out most words before their letters are compared;
    // a word of another first letter is none, nor the tens of one with a hyphen)
    switch (w.empty() ? '\0' : w[0]) {
        case 'z': case 'o': case 't': case 'f': case 's': case 'e': case 'n': break;
        default: return -1;
    }
    if (w.size() >= 3 && w.size() <= 9) {  // "one" to "seventeen"
        for (size_t k = 0; k < std::size(kUnits); ++k)
            if (kUnits[k].size() == w.size() && kUnits[k][0] == w[0] && kUnits[k] == w)
                return static_cast<long>(k);
        for (size_t k = 0; k < std::size(kTens); ++k)
            if (kTens[k].size() == w.size() && kTens[k][0] == w[0] && kTens[k] == w)
                return static_cast<long>(20 + 10 * k);
    }
    auto dash = w.find('-');
    if (dash != std::string_view::npos) {
        long tens = numberWord(w.substr(0, dash)), unit = numberWord(w.substr(dash + 1));
        if (tens >= 20 && tens % 10 == 0 && unit >= 1 && unit <= 9) return tens + unit;
    }
    return -1;
}

// A number spelled in several words ("twenty thousand", "two hundred", "fifty-five") or in
// one word above twenty ("fifty") becomes one number token of its value in digits; the
// grammar writes it in figures (2万, 200, 50).
bool mergeNumberWords(std::string_view text, std::vector<Token>& tokens,
                      std::vector<WordReadings>& readings, size_t i) {
    long total = 0, current = -1;
    size_t last = i;
    size_t k = i;
    const long first = numberWord(tokens[i].norm);
    for (; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind != TokenKind::Word) break;
        if (k > i && (t.start != tokens[k - 1].end + 1 || text[tokens[k - 1].end] != ' ')) break;
        long v = k == i ? first : numberWord(t.norm);
        long scale = t.norm == "hundred" ? 100 : t.norm == "thousand" ? 1000
                     : t.norm == "million" ? 1000000 : 0;
        if (v >= 0) {
            if (current >= 0 && (current % 100 != 0 || current == 0 || v >= 100)) break;
            if (current > 0 && current % 100 == 0 && v >= 100) break;
            current = current < 0 ? v : current + v;
        } else if (scale > 0 && current > 0) {
            if (scale == 100) {
                if (current >= 100) break;
                current *= 100;
            } else {
                total += current * scale;
                current = 0;
            }
        } else {
            break;
        }
        last = k;
    }
    if (last == i && first <= 20) return false;
    if (current < 0) return false;
    long value = total + current;
    Token merged = tokens[i];
    merged.end = tokens[last].end;
    merged.kind = TokenKind::Number;
    merged.surface = std::string(text.substr(merged.start, merged.end - merged.start));
    merged.norm = std::to_string(value);
    tokens[i] = std::move(merged);
    readings[i].clear();
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 tokens.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   readings.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    return true;
}

}  // namespace

struct Transfer::Impl {
    Lexicons lexicons;
    // The readings looked up for a form, and whether some headword starts with a prefix, kept
    // while every lexicon keeps its content stamp (stamps: those they had).
    struct Kept {
        bool looked = false;
        std::vector<Reading> readings;
        int8_t knownAfter = -1;  // some headword starts with the form and a space; -1 not asked
    };
    std::unordered_map<std::string, Kept> kept;
    std::vector<uint64_t> stamps;
    bool keep = false;

    // Forgets what was kept when a lexicon changed; keeps nothing when one cannot tell.
    void checkStamps() {
        std::vector<uint64_t> now;
        now.reserve(lexicons.size());
        keep = true;
        for (const auto& lex : lexicons) {
            uint64_t stamp = 0;
            if (!lex->contentStamp(stamp)) {
                keep = false;
                break;
            }
            now.push_back(stamp);
        }
        constexpr size_t kLimit = 200000;
        if (!keep || now != stamps || kept.size() > kLimit) {
            kept.clear();
            stamps = keep ? std::move(now) : std::vector<uint64_t>{};
        }
    }
    bool askAfter(const std::string& form) const {
        const std::string prefix = form + " ";
        return std::any_of(lexicons.begin(), lexicons.end(),
                           [&](const auto& lex) { return lex->hasPrefix(prefix); });
    }
    std::vector<Reading> lookup(const std::string& norm) {
        if (!keep) return lookupReadings(lexicons, norm);
        Kept& k = kept[norm];
        if (!k.looked) {
            k.readings = lookupReadings(lexicons, norm);
            k.looked = true;
        }
        return k.readings;
    }
    // The readings of a word of the sentence being translated, read where they are kept.
    WordReadings wordReadings(const std::string& norm) {
        if (!keep) return WordReadings(lookupReadings(lexicons, norm));
        Kept& k = kept[norm];
        if (!k.looked) {
            k.readings = lookupReadings(lexicons, norm);
            k.looked = true;
        }
        return WordReadings(&k.readings);
    }
    bool knownAfter(const std::string& form) {
        if (!keep) return askAfter(form);
        Kept& k = kept[form];
        if (k.knownAfter < 0) k.knownAfter = askAfter(form) ? 1 : 0;
        return k.knownAfter == 1;
    }
    bool step(const std::string& key, std::vector<Reading>& out) {
        if (!keep) {
            out = lookupReadings(lexicons, key);
            return askAfter(key);
        }
        Kept& k = kept[key];
        if (!k.looked) {
            k.readings = lookupReadings(lexicons, key);
            k.looked = true;
        }
        if (k.knownAfter < 0) k.knownAfter = askAfter(key) ? 1 : 0;
        out = k.readings;
        return k.knownAfter == 1;
    }
};

Transfer::Transfer(std::vector<std::shared_ptr<const Lexicon>> lexicons)
    : impl_(std::make_unique<Impl>()) {
    setLexicons(std::move(lexicons));
}

Transfer::~Transfer() = default;

void Transfer::setLexicons(std::vector<std::shared_ptr<const Lexicon>> lexicons) {
    impl_->lexicons.clear();
    impl_->kept.clear();
    impl_->stamps.clear();
    for (auto& l : lexicons)
        if (l) impl_->lexicons.push_back(std::move(l));
}

namespace {

// The name of a licence, a project or an organisation is kept as written, one word: a run of
// capitalised words that starts with an acronym ("GNU General Public License") or ends with
// the word of an organisation ("Free Software Foundation").
void mergeNames(std::string_view text, std::vector<Token>& tokens,
                std::vector<WordReadings>& readings) {
    auto capitalised = [&](size_t k) {
        return tokens[k].kind == TokenKind::Word && !tokens[k].surface.empty() &&
               tokens[k].surface[0] >= 'A' && tokens[k].surface[0] <= 'Z' &&
               tokens[k].norm.find(' ') == std::string::npos;
    };
    // (Before ", Inc." a headword of several words written in capitals is part of the name:
    // "RSA Data Security, Inc.".)
    auto titled = [&](size_t k) {
        const std::string& w = tokens[k].surface;
        if (tokens[k].kind != TokenKind::Word || w.empty()) return false;
        for (size_t p = 0; p < w.size(); ++p)
            if ((p == 0 || w[p - 1] == ' ') && !(w[p] >= 'A' && w[p] <= 'Z')) return false;
        return true;
    };
    auto acronym = [&](size_t k) {
        const std::string& w = tokens[k].surface;
        if (w.size() < 2 || w == "I") return false;
        for (char c : w)
            if (!(c >= 'A' && c <= 'Z')) return false;
        return true;
    };
    // (and of a licence: "Mozilla Public License")
    static const std::array<std::string_view, 14> kOrganisation{
        "foundation", "university", "inc", "corporation", "project", "organization",
        "organisation", "institute", "consortium", "society", "association", "company",
        "license", "licence"};
    for (size_t i = 0; i < tokens.size(); ++i) {
        static const std::array<std::string_view, 7> kDeterminers{"the", "a", "an", "this",
                                                                   "that", "these", "those"};
        if (!(capitalised(i) || titled(i)) ||
            std::find(kDeterminers.begin(), kDeterminers.end(), tokens[i].norm) !=
                kDeterminers.end())
            continue;
        size_t j = i;
        while (j + 1 < tokens.size() && capitalised(j + 1)) ++j;
        // ("Eclipse Public License": a licence's term of several words closing the name.)
        if (j + 1 < tokens.size() && titled(j + 1) &&
            (tokens[j + 1].norm == "public license" || tokens[j + 1].norm == "public licence"))
            ++j;
        // ("Unicode, Inc.", "RSA Data Security, Inc.": a company's name with its ", Inc.".)
        bool company = false;
        {
            size_t k = j;
            while (k + 1 < tokens.size() && titled(k + 1)) ++k;
            if (k + 2 < tokens.size() && tokens[k + 1].norm == "," &&
                (tokens[k + 2].surface == "Inc" || tokens[k + 2].surface == "Inc."))
                j = k;
        }
        if (j + 2 < tokens.size() && tokens[j + 1].norm == "," &&
            tokens[j + 1].start == tokens[j].end && tokens[j + 2].kind == TokenKind::Word &&
            (tokens[j + 2].surface == "Inc" || tokens[j + 2].surface == "Inc." ||
             tokens[j + 2].surface == "Ltd" || tokens[j + 2].surface == "Ltd.")) {
            j += 2;
            if (j + 2 < tokens.size() && tokens[j + 1].norm == "." &&
                tokens[j + 1].start == tokens[j].end)
                ++j;
            company = true;
        }
        // (A term of several words closing the run counts by its last.)
        const std::string_view last = std::string_view(tokens[j].norm).substr(
            tokens[j].norm.rfind(' ') == std::string::npos ? 0 : tokens[j].norm.rfind(' ') + 1);
        bool organisation = company || std::find(kOrganisation.begin(), kOrganisation.end(),
                                                 last) != kOrganisation.end();
        // ("this Public License": a licence naming itself is its own term, translated.)
        if (!company && (last == "license" || last == "licence") && i > 0 &&
            (tokens[i - 1].norm == "this" || tokens[i - 1].norm == "such"))
            organisation = false;
        // A run of capitals only is text in capitals, not a name ("WITHOUT ANY WARRANTY").
        bool allCaps = true;
        // ("FITNESS FOR A PARTICULAR PURPOSE": its one-letter "A" too.)
        for (size_t k = i; k <= j; ++k)
            allCaps = allCaps && (acronym(k) || tokens[k].surface == "A");
        if (!company && (!capitalised(i) || j == i || allCaps ||
                         !(acronym(i) || (organisation && i > 0)))) {
            i = j;
            continue;
        }
        Token merged = tokens[i];
        merged.end = tokens[j].end;
        merged.surface = std::string(text.substr(merged.start, merged.end - merged.start));
        merged.norm = merged.surface;
        merged.kind = TokenKind::Other;
        tokens[i] = std::move(merged);
        tokens.erase(tokens.begin() + static_cast<long>(i) + 1,
                     tokens.begin() + static_cast<long>(j) + 1);
        readings[i].clear();
        readings.erase(readings.begin() + static_cast<long>(i) + 1,
                       readings.begin() + static_cast<long>(j) + 1);
    }
}

// "Note that A and B will be removed": a capital letter listed with another by "and" or "or"
// names a thing, as that one does; no article.
void nameLetters(std::vector<Token>& tokens, std::vector<WordReadings>& readings) {
    auto letter = [&](size_t k) {
        return k < tokens.size() && tokens[k].surface.size() == 1 && tokens[k].surface[0] >= 'A' &&
               tokens[k].surface[0] <= 'Z';
    };
    auto joins = [&](size_t k) {
        return k < tokens.size() && (tokens[k].norm == "and" || tokens[k].norm == "or");
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].surface != "A" || tokens[i].kind != TokenKind::Word) continue;
        if (!(joins(i + 1) && letter(i + 2) && tokens[i + 2].surface != "A") &&
            !(i >= 2 && joins(i - 1) && letter(i - 2)))
            continue;
        tokens[i].norm = tokens[i].surface;
        tokens[i].kind = TokenKind::Other;
        readings[i].clear();
    }
}

}  // namespace

TransferResult Transfer::translate(std::string_view english, const TransferOptions& options,
                                   const std::map<int, int>& overrides,
                                   const std::vector<ProtectedUnit>& units,
                                   const std::string* pattern,
                                   const std::map<int, WordClass>* wordClasses) {
    TransferResult result;
    impl_->checkStamps();
    std::vector<Token> tokens = tokenize(english, units);
    std::vector<WordReadings> readings(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Word)
            readings[i] = impl_->wordReadings(tokens[i].norm);
        else if (tokens[i].kind == TokenKind::Other)
            readings[i] = impl_->wordReadings(text::lower(tokens[i].norm));
    }
    // Word classes forced by index refer to the words as merged, so merging comes first.
    const MultiWordLookups multi{
        [&](const std::string& form) { return impl_->knownAfter(form); },
        [&](const std::string& key, std::vector<Reading>& found) { return impl_->step(key, found); }};
    std::vector<std::pair<std::string, uint8_t>> firsts;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!mergeNumberWords(english, tokens, readings, i))
            mergeMultiWord(multi, english, tokens, readings, i, firsts);
    mergeNames(english, tokens, readings);
    nameLetters(tokens, readings);
    if (wordClasses) {
        for (const auto& [index, wordClass] : *wordClasses) {
            if (index < 0 || static_cast<size_t>(index) >= readings.size()) continue;
            auto& list = readings[static_cast<size_t>(index)];
            std::vector<Reading> kept;
            for (const auto& rd : list)
                if (rd.wordClass == wordClass) kept.push_back(rd);
            if (!kept.empty()) list = std::move(kept);
        }
    }
    const ReadingLookup kept = [&](const std::string& key) { return impl_->lookup(key); };
    runGrammar(tokens, std::move(readings), options, overrides, result, kept);
    if (pattern && !pattern->empty()) completePattern(*pattern, result);
    return result;
}

std::optional<std::pair<uint32_t, uint32_t>> Transfer::findUnknownWord(std::string_view text,
                                                                       uint32_t from) const {
    for (const auto& tok : tokenize(text, {})) {
        if (tok.start < from || tok.kind != TokenKind::Word || tok.surface.size() < 2) continue;
        if (isGrammarWord(tok.norm)) continue;
        if (lookupReadings(impl_->lexicons, tok.norm).empty())
            return std::make_pair(tok.start, tok.end - tok.start);
    }
    return std::nullopt;
}

std::vector<TransferResult> Transfer::alternatives(std::string_view english,
                                                   const TransferOptions& options, int max) {
    std::vector<TransferResult> out;
    if (max <= 0) return out;
    out.push_back(translate(english, options));
    const auto words = out.front().words;
    // Each further alternative changes one word to its next candidate, in sentence order.
    for (size_t c = 1; static_cast<int>(out.size()) < max; ++c) {
        bool any = false;
        for (size_t i = 0; i < words.size() && static_cast<int>(out.size()) < max; ++i) {
            if (words[i].chosen < 0 || c >= words[i].candidates.size()) continue;
            any = true;
            auto alt = translate(english, options, {{static_cast<int>(i), static_cast<int>(c)}});
            bool seen = false;
            for (const auto& o : out) seen = seen || o.output() == alt.output();
            if (!seen) out.push_back(std::move(alt));
        }
        if (!any) break;
    }
    return out;
}

}  // namespace wb::engine
