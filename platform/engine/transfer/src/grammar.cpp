// The English sentence grammar and the Japanese generation: the entry point and the
// dictionary readings of a word form. The grammar itself is in grammar_*.cpp.
//
// A small recursive-descent analysis: a sentence is one or more clauses joined by "and",
// "or" or "but"; a clause is a statement, a question (yes/no or wh-), an imperative or an
// existential ("there is"); its verb group gathers auxiliaries, negation, tense, aspect and
// voice; noun phrases take determiners, possessors, numbers, adjectives, compound nouns,
// prepositional phrases, relative clauses and coordination. Generation writes the Japanese in
// subject-object-verb order with its particles and inflects the final predicate.

#include "grammar.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "grammar_internal.h"
#include "text_util.h"

namespace wb::engine {

namespace {
using grammar::isBe;
using grammar::isDo;
using grammar::isHave;
using grammar::isModal;
using grammar::isArticle;
using grammar::isOneOf;
using text::endsWith;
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
                // A form in -ing of a base without it ("referring", "running") is that verb's
                // -ing, never a past nor a plural noun.
                const bool ing = (infl & kInflIrregular) && (infl & kInflS) &&
                                 endsWith(norm, "ing") && !endsWith(lemma, "ing");
                if (ing && e.wordClass != WordClass::Verb) continue;
                // An irregular verb form is a past ("went", "saw"), except a third person
                // present in -s of a base without one ("has", "does") and the present "are"
                // and "am" of be. A verb of several words is judged by its verb, the first
                // word ("are involved in", "has access to").
                const std::string_view formVerb = std::string_view(norm).substr(0, norm.find(' '));
                const std::string_view baseVerb = std::string_view(lemma).substr(0, lemma.find(' '));
                const bool present = (endsWith(formVerb, "s") && !endsWith(baseVerb, "s")) ||
                                     (baseVerb == "be" && isOneOf(formVerb, {"are", "am"}));
                if (ing)
                    i = kInflIng | kInflIrregular;
                else if (e.wordClass == WordClass::Verb && (infl & kInflIrregular) &&
                         (infl & kInflS) && !present)
                    i = kInflEd | kInflIrregular;
                out.push_back(Reading{lemma, e.wordClass, std::move(e.translations), lex->dictId(),
                                      i, std::move(e.objectParticles), std::move(e.conjugations)});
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
    // Verbs whose past or past participle is spelled like their base form.
    static const grammar::WordSet kPastAsBase{
        "read", "put", "cut", "set", "unset", "let", "hit", "hurt", "cost", "shut", "quit",
        "spread", "cast", "bet", "run", "rerun", "reset", "split", "output", "come", "become"};
    if (norm.size() <= 6 && kPastAsBase.has(norm))  // (none is longer: most words skip the hash)
        addFrom(norm, kInflEd | kInflIrregular, verb);
    size_t exactEnd = out.size();
    // An irregular form of a verb ("frozen", "written", "built") is that verb's form, never a
    // plural of the noun spelled like the verb ("freeze" as a noun): only a form in -s or one of
    // the few plurals without it reads the base's nouns.
    static const grammar::WordSet kPluralsWithoutS{"men", "women", "dice", "feet"};
    auto hasVerb = [&](const std::string& base) {
        for (const auto& lex : lexicons)
            for (const auto& e : lex->lookup(base))
                if (e.wordClass == WordClass::Verb && !e.translations.empty()) return true;
        return false;
    };
    auto notNoun = [](WordClass c) {
        return c == WordClass::Verb || c == WordClass::Adjective;
    };
    for (const auto& lex : lexicons)
        for (const auto& base : lex->baseForms(norm)) {
            if (base == norm) continue;
            const bool verbForm =
                !endsWith(norm, "s") && !kPluralsWithoutS.has(norm) && hasVerb(base);
            if (verbForm)
                addFrom(base, kInflS | kInflIrregular, notNoun);
            else
                addFrom(base, kInflS | kInflIrregular, open);
        }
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
            std::vector<size_t> slots;
            slots.reserve(exactVerbs.size() + irregularVerbs.size());
            slots.insert(slots.end(), exactVerbs.begin(), exactVerbs.end());
            slots.insert(slots.end(), irregularVerbs.begin(), irregularVerbs.end());
            std::sort(slots.begin(), slots.end());
            for (size_t k = 0; k < slots.size(); ++k) out[slots[k]] = std::move(verbs[k]);
        }
    }
    if (norm.size() < 4) return out;
    // British spellings the lexicons hold in -ize ("minimise", "optimisation", "analysed"):
    // read as that spelling when nothing else explains the word.
    if (out.empty()) {
        for (std::string_view from : {"isation", "ising", "ised", "ises", "iser", "ise",
                                      "ysing", "ysed", "yses", "yse"}) {
            const size_t at = norm.size() - from.size();
            if (norm.size() <= from.size() + 2 || norm.compare(at, from.size(), from) != 0)
                continue;
            std::string us = norm;
            us[at + 1] = 'z';  // is -> iz, ys -> yz
            for (auto rd : lookupReadings(lexicons, us)) {
                rd.lemma = norm;
                out.push_back(std::move(rd));
            }
            break;
        }
        if (!out.empty()) return out;
    }
    // "service-specific", "timeout-related", "root-only", "Unix-like": a noun the lexicons
    // know and a word that says how something bears on it (サービス固有の, タイムアウト関連の,
    // root専用の, Unixライクな).
    if (out.empty()) {
        static const std::pair<std::string_view, std::string_view> kBearing[] = {
            {"-specific", "固有の"}, {"-related", "関連の"}, {"-based", "ベースの"},
            {"-only", "専用の"},     {"-compatible", "互換の"}, {"-dependent", "依存の"},
            {"-like", "ライクな"},   {"-style", "スタイルの"}, {"-wide", "全体の"},
            {"-aware", "対応の"},    {"-level", "レベルの"}, {"-separated", "区切りの"},
            {"-delimited", "区切りの"}, {"-terminated", "終端の"}, {"-enabled", "対応の"},
            {"-signed", "署名付きの"}, {"-defined", "定義の"}, {"-specified", "指定の"},
            {"-supplied", "指定の"},   {"-provided", "指定の"}, {"-owned", "所有の"},
            // ("user-visible changes": ユーザーに見える変更)
            {"-visible", "に見える"}};
        for (const auto& [suffix, ja] : kBearing) {
            if (!endsWith(norm, suffix) || norm.size() <= suffix.size() + 1) continue;
            const std::string stem = norm.substr(0, norm.size() - suffix.size());
            if (stem.find('-') != std::string::npos) break;
            for (const auto& rd : lookupReadings(lexicons, stem)) {
                if ((rd.wordClass != WordClass::Noun && rd.wordClass != WordClass::ProperNoun) ||
                    rd.infl != kInflNone)
                    continue;
                out.push_back(Reading{norm, WordClass::Adjective,
                                      {rd.translations.front() + std::string(ja)}, rd.dictId,
                                      kInflNone, {}, {}});
                break;
            }
            break;
        }
        // "per-user", "per-service": for each (ユーザーごとの, サービスごとの).
        if (out.empty() && text::startsWith(norm, "per-") && norm.size() > 5 &&
            norm.find('-', 4) == std::string::npos)
            for (const auto& rd : lookupReadings(lexicons, norm.substr(4))) {
                if (rd.wordClass != WordClass::Noun || rd.infl != kInflNone) continue;
                out.push_back(Reading{norm, WordClass::Adjective,
                                      {rd.translations.front() + "ごとの"}, rd.dictId, kInflNone,
                                      {}, {}});
                break;
            }
        if (!out.empty()) return out;
    }
    // "unsaved", "unused": not yet done, 未保存の, 未使用の (from a する verb the lexicons know).
    // (A verb of its own in un- is that verb's past too: "uncovered" is uncover's.)
    auto ownVerb = [&](const std::string& base) {
        for (const auto& lex : lexicons)
            for (const auto& e : lex->lookup(base))
                if (e.wordClass == WordClass::Verb && !e.translations.empty()) return true;
        return false;
    };
    if (out.empty() && text::startsWith(norm, "un") && endsWith(norm, "ed") && norm.size() > 6) {
        for (const auto& rd : lookupReadings(lexicons, norm.substr(2))) {
            if (rd.wordClass != WordClass::Verb || !(rd.infl & kInflEd)) continue;
            std::vector<std::string> notYet;
            for (const auto& t : rd.translations)
                if (endsWith(t, "する") && t.size() > 6) notYet.push_back("未" + t.substr(0, t.size() - 6) + "の");
            if (!notYet.empty())
                out.push_back(Reading{norm, WordClass::Adjective, std::move(notYet), rd.dictId, kInflNone, {}, {}});
        }
        if (!out.empty() && !ownVerb(norm.substr(0, norm.size() - 2)) &&
            !ownVerb(norm.substr(0, norm.size() - 1)))
            return out;
    }
    // "additionally", "easily", "basically": an adverb made from an adjective the lexicons
    // know, in its adverbial form (追加的に, 簡単に, 速く).
    if (out.empty() && endsWith(norm, "ly") && norm.size() > 5) {
        const std::string stem = norm.substr(0, norm.size() - 2);
        std::vector<std::string> bases{stem};
        if (endsWith(norm, "ily")) bases.push_back(norm.substr(0, norm.size() - 3) + "y");
        if (endsWith(norm, "ably") || endsWith(norm, "ibly"))
            bases.push_back(norm.substr(0, norm.size() - 1) + "e");
        if (endsWith(norm, "ally")) bases.push_back(norm.substr(0, norm.size() - 4));
        for (const auto& base : bases) {
            for (const auto& rd : lookupReadings(lexicons, base)) {
                if (rd.wordClass != WordClass::Adjective || rd.infl != kInflNone) continue;
                std::vector<std::string> adverbs;
                for (std::string t : rd.translations) {
                    if (ja::classify(t) == ja::PredType::IAdjective) {
                        t.resize(t.size() - 3);
                        t += "く";
                    } else if (ja::classify(t) == ja::PredType::Copula) {
                        if (endsWith(t, "な") || endsWith(t, "の") || endsWith(t, "だ"))
                            t.resize(t.size() - 3);
                        t += "に";
                    } else {
                        continue;
                    }
                    if (std::find(adverbs.begin(), adverbs.end(), t) == adverbs.end())
                        adverbs.push_back(t);
                }
                if (!adverbs.empty())
                    out.push_back(Reading{norm, WordClass::Adverb, std::move(adverbs), rd.dictId,
                                          kInflNone, {}, {}});
            }
            if (!out.empty()) return out;
        }
    }

    auto strip = [&](size_t k) { return norm.substr(0, norm.size() - k); };
    auto doubled = [&](const std::string& s) {
        return s.size() >= 3 && s[s.size() - 1] == s[s.size() - 2] &&
               std::string_view("bdgklmnprtz").find(s.back()) != std::string_view::npos;
    };
    if (endsWith(norm, "ies")) addFrom(strip(3) + "y", kInflS, nounOrVerb);
    // -es is a plural or third person only after a hissing sound or o (boxes, matches,
    // goes); elsewhere the e is the word's own (nodes is node, not nod; notes is note).
    if (endsWith(norm, "es")) {
        const std::string b = strip(2);
        if (endsWith(b, "s") || endsWith(b, "x") || endsWith(b, "z") || endsWith(b, "ch") ||
            endsWith(b, "sh") || endsWith(b, "o"))
            addFrom(b, kInflS, nounOrVerb);
    }
    if (endsWith(norm, "s") && !endsWith(norm, "ss")) addFrom(strip(1), kInflS, nounOrVerb);
    // A stem of one syllable closed by a single vowel and consonant doubles that consonant
    // before -ed and -ing ("hopped", "tapping"): without the double the stem ends in e
    // ("hoped" is hope, not hop).
    auto closedSyllable = [](const std::string& s) {
        auto vowel = [](char ch) { return std::string_view("aeiou").find(ch) != std::string_view::npos; };
        if (s.size() < 3 || vowel(s.back()) || std::string_view("wxy").find(s.back()) != std::string_view::npos ||
            !vowel(s[s.size() - 2]) || vowel(s[s.size() - 3]))
            return false;
        for (size_t k = 0; k + 2 < s.size(); ++k)
            if (vowel(s[k])) return false;
        return true;
    };
    if (endsWith(norm, "ied")) addFrom(strip(3) + "y", kInflEd, verb);
    if (endsWith(norm, "ed")) {
        std::string b = strip(2);
        if (closedSyllable(b)) addFrom(strip(1), kInflEd, verb);
        addFrom(b, kInflEd, verb);
        addFrom(strip(1), kInflEd, verb);
        if (doubled(b)) addFrom(b.substr(0, b.size() - 1), kInflEd, verb);
    }
    // Comparatives and superlatives: bigger, larger, easier, biggest. A word the lexicons hold
    // as a noun is that noun ("number" is no comparative of numb, "customer" none of custom).
    auto adjective = [](WordClass c) { return c == WordClass::Adjective; };
    const bool exactNoun = std::any_of(out.begin(), out.begin() + static_cast<long>(exactEnd),
                                       [](const Reading& rd) { return rd.wordClass == WordClass::Noun; });
    for (auto [suffix, flag] : {std::pair{std::string_view("er"), kInflEr},
                                std::pair{std::string_view("est"), kInflEst}}) {
        if (exactNoun || !endsWith(norm, suffix) || norm.size() < suffix.size() + 3) continue;
        std::string b = strip(suffix.size());
        addFrom(b, flag, adjective);
        addFrom(b + "e", flag, adjective);
        if (doubled(b)) addFrom(b.substr(0, b.size() - 1), flag, adjective);
        if (endsWith(b, "i")) addFrom(b.substr(0, b.size() - 1) + "y", flag, adjective);
    }
    if (endsWith(norm, "ing") && norm.size() > 4) {
        std::string b = strip(3);
        if (closedSyllable(b)) addFrom(b + "e", kInflIng, verb);
        addFrom(b, kInflIng, verb);
        addFrom(b + "e", kInflIng, verb);
        if (doubled(b)) addFrom(b.substr(0, b.size() - 1), kInflIng, verb);
        if (endsWith(b, "y")) addFrom(b.substr(0, b.size() - 1) + "ie", kInflIng, verb);
    }
    // "redistribute": re- and a verb written as a する verb, when no regular ending explains
    // the word ("removes" is "remove", not re- + "moves").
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
    // "back-up", "log-in", "side-effect": a hyphen the lexicons do not write, read as the word
    // written whole (バックアップ) or as the words apart (副作用).
    if (out.empty() && norm.find('-') != std::string::npos && norm.front() != '-' &&
        norm.back() != '-' && norm.find("--") == std::string::npos &&
        std::all_of(norm.begin(), norm.end(), [](char ch) {
            return (ch >= 'a' && ch <= 'z') || ch == '-';
        })) {
        std::string whole, apart = norm;
        for (char ch : norm)
            if (ch != '-') whole += ch;
        std::replace(apart.begin(), apart.end(), '-', ' ');
        for (const std::string& spelled : {whole, apart}) {
            for (auto rd : lookupReadings(lexicons, spelled)) {
                rd.lemma = norm;
                out.push_back(std::move(rd));
            }
            if (!out.empty()) return out;
        }
    }
    return out;
}

bool isGrammarWord(const std::string& norm) {
    return isBe(norm) || isDo(norm) || isHave(norm) || isModal(norm) || isArticle(norm) ||
           norm == "not" || norm == "'s" || norm == "there" || norm == "to";
}

namespace {

// The order of the words with each remark in brackets that stands inside a clause ("sends the
// signal (by default SIGTERM) to each process", "The native transport (i.e. git://URL) does
// no authentication") moved to the end of that clause, before its comma, semicolon, colon or
// full stop: the clause reads on without it, and the remark is said after it in its brackets.
// order[k] is the index of the word that comes k-th; empty when there is no such remark.
// (A bracket opening the sentence, one closing its clause and an enumeration label, "(a)",
// stay where they are.)
std::vector<size_t> asidesToClauseEnd(const std::vector<Token>& tokens,
                                      std::vector<std::pair<size_t, size_t>>& asides) {
    const size_t n = tokens.size();
    auto is = [&](size_t i, std::string_view s) { return i < n && tokens[i].norm == s; };
    auto closing = [&](size_t open) -> size_t {
        int depth = 0;
        for (size_t k = open; k < n; ++k) {
            depth += is(k, "(") ? 1 : is(k, ")") ? -1 : 0;
            if (depth == 0) return k;
        }
        return n;
    };
    auto clauseEnd = [&](size_t i) {
        return tokens[i].kind == TokenKind::Punct &&
               isOneOf(tokens[i].norm, {",", ";", ":", ".", "!", "?"});
    };
    std::vector<size_t> order, pending;
    bool moved = false;
    for (size_t i = 0; i < n; ++i) {
        if (is(i, "(") && i > 0) {
            const size_t close = closing(i);
            const bool label = close == i + 2 && tokens[i + 1].surface.size() <= 4;
            if (close < n && close + 1 < n && tokens[close + 1].kind != TokenKind::Punct &&
                !label) {
                for (size_t k = i; k <= close; ++k) pending.push_back(k);
                asides.emplace_back(i, close);
                moved = true;
                i = close;
                continue;
            }
            // (a remark left in place keeps its own words together)
            for (size_t k = i; k <= std::min(close, n - 1); ++k) order.push_back(k);
            i = std::min(close, n - 1);
            continue;
        }
        if (clauseEnd(i)) {
            order.insert(order.end(), pending.begin(), pending.end());
            pending.clear();
        }
        order.push_back(i);
    }
    order.insert(order.end(), pending.begin(), pending.end());
    if (!moved) order.clear();
    return order;
}

// A clause that a remark in brackets breaks and that does not parse is parsed again with the
// remark after it (see asidesToClauseEnd); that result replaces the first when fewer of its
// words go word by word. It names the words in their own order all the same (a user's choice
// of a word's candidate names it so), and a remark on a noun goes back beside it.
void tryAsidesAfterClause(const std::vector<Token>& tokens,
                          const std::vector<WordReadings>& readings,
                          const TransferOptions& options, const std::map<int, int>& overrides,
                          TransferResult& result, const ReadingLookup& lookup,
                          const std::vector<size_t>& order,
                          const std::vector<std::pair<size_t, size_t>>& asides, size_t asIs,
                          bool beforeSubordinate, std::string& trace) {
    std::vector<size_t> at(order.size());
    for (size_t k = 0; k < order.size(); ++k) at[order[k]] = k;
    std::vector<Token> movedTokens;
    std::vector<WordReadings> movedReadings;
    for (size_t k : order) {
        movedTokens.push_back(tokens[k]);
        movedReadings.push_back(readings[k]);
    }
    std::map<int, int> movedOverrides;
    for (const auto& [word, candidate] : overrides)
        if (word >= 0 && static_cast<size_t>(word) < at.size())
            movedOverrides[static_cast<int>(at[static_cast<size_t>(word)])] = candidate;
    TransferResult moved;
    grammar::Grammar g(movedTokens, std::move(movedReadings), options, movedOverrides, moved,
                       lookup);
    g.run();
    if (g.fallbackWords() > asIs || (g.fallbackWords() == asIs && !beforeSubordinate)) return;
    trace = g.fallbackTrace();
    result.words.assign(moved.words.size(), Word{});
    for (size_t k = 0; k < moved.words.size(); ++k)
        result.words[order[k]] = std::move(moved.words[k]);
    for (auto& term : moved.terms)
        if (term.word >= 0) term.word = static_cast<int>(order[static_cast<size_t>(term.word)]);
    for (auto& node : moved.nodes) {
        size_t first = order[static_cast<size_t>(node.firstWord)];
        size_t last = first;
        for (int k = node.firstWord; k <= node.lastWord; ++k) {
            first = std::min(first, order[static_cast<size_t>(k)]);
            last = std::max(last, order[static_cast<size_t>(k)]);
        }
        node.firstWord = static_cast<int>(first);
        node.lastWord = static_cast<int>(last);
    }
    result.nodes = std::move(moved.nodes);
    result.terms = std::move(moved.terms);
    // (秘密鍵 of "the identity (private key) ... is read": ID（秘密鍵）が読み込まれる; a
    // remark on any other word stays after the clause.)
    auto& terms = result.terms;
    auto termOf = [&](size_t word) {
        return std::find_if(terms.begin(), terms.end(),
                            [&](const Term& t) { return t.word == static_cast<int>(word); });
    };
    for (const auto& [open, close] : asides) {
        if (result.words[open - 1].wordClass != WordClass::Noun) continue;
        const auto from = termOf(open);
        const auto to = termOf(close);
        const auto noun = termOf(open - 1);
        if (from == terms.end() || to == terms.end() || noun == terms.end() || to < from ||
            noun > from)
            continue;
        const auto left = to - terms.begin();  // the last term before the place it left
        std::rotate(noun + 1, from, to + 1);
        // (The commas on either side of the place it left are one: 場合は、これは.)
        const auto before = terms.begin() + left;
        if (before + 1 != terms.end() && before->text == "、" && (before + 1)->text == "、")
            terms.erase(before->word < 0 ? before : before + 1);
    }
}

// Double quotes around one or two words that the clause needs as its adjective or verb
// ('considered "confidential"', 'the amount of "allowed" memory', 'a property that "bonds" a
// process'): the pairs of marks, each opening and closing index; empty when there is none.
std::vector<std::pair<size_t, size_t>> wordQuotes(const std::vector<Token>& tokens,
                                                  const std::vector<WordReadings>& readings) {
    std::vector<std::pair<size_t, size_t>> quotes;
    const auto opens = [&](size_t i) { return isOneOf(tokens[i].norm, {"\"", "“"}); };
    const auto closes = [&](size_t i, size_t open) {
        return tokens[i].norm == (tokens[open].norm == "\"" ? "\"" : "”");
    };
    for (size_t q = 0; q + 2 < tokens.size(); ++q) {
        if (!opens(q)) continue;
        size_t e = q + 1;
        while (e < tokens.size() && e < q + 4 && tokens[e].kind == TokenKind::Word) ++e;
        if (e == q + 1 || e > q + 3 || e >= tokens.size() || !closes(e, q)) continue;
        // (Quotes opening on a capital hold a name or a term the text defines: the "License".)
        if (tokens[q + 1].surface.empty() ||
            !std::islower(static_cast<unsigned char>(tokens[q + 1].surface[0]))) {
            q = e;
            continue;
        }
        bool acts = false;
        for (size_t k = q + 1; k < e; ++k)
            for (const Reading& rd : readings[k])
                if (rd.wordClass == WordClass::Adjective || rd.wordClass == WordClass::Verb)
                    acts = true;
        if (acts) quotes.emplace_back(q, e);
        q = e;
    }
    return quotes;
}

// A clause that does not parse with such quotes in it is parsed again without their marks;
// that result replaces the first when fewer of its words go word by word, the quoted words'
// Japanese put back in 「」 where it stands together.
void tryWithoutWordQuotes(const std::vector<Token>& tokens,
                          const std::vector<WordReadings>& readings, const TransferOptions& options,
                          const std::map<int, int>& overrides, TransferResult& result,
                          const ReadingLookup& lookup,
                          const std::vector<std::pair<size_t, size_t>>& quotes, size_t asIs,
                          std::string& trace) {
    std::vector<bool> mark(tokens.size(), false);
    for (const auto& [open, close] : quotes) mark[open] = mark[close] = true;
    std::vector<size_t> kept;
    std::vector<int> at(tokens.size(), -1);
    std::vector<Token> keptTokens;
    std::vector<WordReadings> keptReadings;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (mark[k]) continue;
        at[k] = static_cast<int>(kept.size());
        kept.push_back(k);
        keptTokens.push_back(tokens[k]);
        keptReadings.push_back(readings[k]);
    }
    std::map<int, int> keptOverrides;
    for (const auto& [word, candidate] : overrides)
        if (word >= 0 && static_cast<size_t>(word) < at.size() && at[word] >= 0)
            keptOverrides[at[word]] = candidate;
    TransferResult plain;
    grammar::Grammar g(keptTokens, std::move(keptReadings), options, keptOverrides, plain, lookup);
    g.run();
    if (g.fallbackWords() >= asIs) return;
    trace = g.fallbackTrace();
    // (the marks keep their words from the first reading)
    for (size_t k = 0; k < plain.words.size(); ++k)
        result.words[kept[k]] = std::move(plain.words[k]);
    for (auto& term : plain.terms)
        if (term.word >= 0) term.word = static_cast<int>(kept[static_cast<size_t>(term.word)]);
    for (auto& node : plain.nodes) {
        node.firstWord = static_cast<int>(kept[static_cast<size_t>(node.firstWord)]);
        node.lastWord = static_cast<int>(kept[static_cast<size_t>(node.lastWord)]);
    }
    for (const auto& [open, close] : quotes) {
        auto& terms = plain.terms;
        const auto inside = [&](const Term& t) {
            return t.word > static_cast<int>(open) && t.word < static_cast<int>(close);
        };
        const auto first = std::find_if(terms.begin(), terms.end(), inside);
        if (first == terms.end()) continue;
        auto last = first;
        while (last + 1 != terms.end() && inside(*(last + 1))) ++last;
        if (std::find_if(last + 1, terms.end(), inside) != terms.end()) continue;
        // (the word's own endings inside the marks, its particles after them: 「許可されている」
        // メモリ, 「親展」と)
        while (last + 1 != terms.end() && (last + 1)->word < 0 &&
               !isOneOf((last + 1)->text, {"と", "を", "が", "は", "に", "の", "で", "も", "へ",
                                           "から", "より", "、", "。", "な", "か"}))
            ++last;
        const auto from = first - terms.begin();
        const auto to = last - terms.begin() + 1;
        terms.insert(terms.begin() + to, Term{"」", static_cast<int>(close)});
        terms.insert(terms.begin() + from, Term{"「", static_cast<int>(open)});
    }
    result.nodes = std::move(plain.nodes);
    result.terms = std::move(plain.terms);
}

// "the standard dynamic linker (see ld.so(8)) with ...": a pointer to another text in
// brackets inside a sentence is a note, said as one (動的リンカー（ld.so(8)を参照）), not a
// request standing in the middle of the sentence. Closing the sentence, with at most other
// remarks in brackets after it, it stays a request to the reader after all that was said
// (…（詳細についてはsshd(8)を参照してください）。).
void pointersInBracketsAsNotes(const std::vector<Token>& tokens,
                               const std::map<int, int>& overrides, std::vector<Term>& terms) {
    const size_t n = tokens.size();
    auto closing = [&](size_t open) {
        int depth = 0;
        for (size_t k = open; k < n; ++k) {
            depth += tokens[k].norm == "(" ? 1 : tokens[k].norm == ")" ? -1 : 0;
            if (depth == 0) return k;
        }
        return n;
    };
    const std::string request = "してください";
    for (size_t open = 1; open + 1 < n; ++open) {
        const std::string& see = tokens[open + 1].norm;
        if (tokens[open].norm != "(" || !(see == "see" || see.rfind("see ", 0) == 0) ||
            overrides.count(static_cast<int>(open + 1)))
            continue;
        const size_t close = closing(open);
        size_t after = close + 1;
        while (after < n && tokens[after].norm == "(") after = closing(after) + 1;
        if (after >= n || isOneOf(tokens[after].norm, {".", "!", "?", ";"})) continue;
        const auto shut = std::find_if(terms.begin(), terms.end(), [&](const Term& t) {
            return t.word == static_cast<int>(close) && t.text == "）";
        });
        if (shut == terms.end() || shut - terms.begin() < 2) continue;
        // (the request may be one term or the verb's stem and its ending: 参照し, てください)
        std::string& last = (shut - 1)->text;
        std::string& verb = (shut - 2)->text;
        if (endsWith(last, "参照" + request)) {
            last.resize(last.size() - request.size());
        } else if ((shut - 1)->word < 0 && last.size() < request.size() &&
                   endsWith(request, last) && endsWith(verb + last, "参照" + request)) {
            verb.resize(verb.size() - (request.size() - last.size()));
            terms.erase(shut - 1);
        }
    }
}

}  // namespace

void runGrammar(const std::vector<Token>& tokens, std::vector<WordReadings> readings,
                const TransferOptions& options, const std::map<int, int>& overrides,
                TransferResult& result, const ReadingLookup& lookup) {
    std::vector<std::pair<size_t, size_t>> asides;
    const std::vector<size_t> order = asidesToClauseEnd(tokens, asides);
    const std::vector<std::pair<size_t, size_t>> quotes =
        order.empty() ? wordQuotes(tokens, readings) : std::vector<std::pair<size_t, size_t>>{};
    std::string trace;
    size_t asIs = 0;
    {
        grammar::Grammar g(tokens, order.empty() && quotes.empty() ? std::move(readings) : readings,
                           options, overrides, result, lookup);
        g.run();
        asIs = g.fallbackWords();
        trace = g.fallbackTrace();
    }
    // (A remark right before a condition or a reason, "requires dynamic linking (linking at
    // run time) unless ...", parts the clause from it when left in place: the clause is read
    // again whole, and that reading wins unless more of its words go word by word.)
    const bool beforeSubordinate =
        std::any_of(asides.begin(), asides.end(), [&](const std::pair<size_t, size_t>& aside) {
            return aside.second + 1 < tokens.size() &&
                   isOneOf(tokens[aside.second + 1].norm,
                           {"unless", "if", "when", "whenever", "because", "since", "until",
                            "as long as", "so long as", "provided that"});
        });
    if ((asIs > 0 || beforeSubordinate) && !order.empty())
        tryAsidesAfterClause(tokens, readings, options, overrides, result, lookup, order, asides,
                             asIs, beforeSubordinate, trace);
    if (asIs > 0 && !quotes.empty())
        tryWithoutWordQuotes(tokens, readings, options, overrides, result, lookup, quotes, asIs,
                             trace);
    if (!trace.empty()) std::fputs(trace.c_str(), stderr);
    pointersInBracketsAsNotes(tokens, overrides, result.terms);
}

}  // namespace wb::engine
