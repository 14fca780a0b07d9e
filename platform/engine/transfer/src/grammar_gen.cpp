// Generation: Japanese noun phrases, predicates and clauses in Japanese order.

#include "grammar_internal.h"

namespace wb::engine::grammar {

using text::endsWith;

// ---------------------------------------------------------------------------------------
// Generation.

std::string Grammar::choiceFor(std::string_view word, std::string_view context,
                               std::string fallback) const {
    std::string key(word);
    if (!context.empty()) {
        auto it = opt_.choices.find(key + "/" + std::string(context));
        if (it != opt_.choices.end() && !it->second.empty()) return it->second;
    }
    auto it = opt_.choices.find(key);
    if (it != opt_.choices.end() && !it->second.empty()) return it->second;
    return fallback;
}

// A word said as made here, its spelling as written the other candidate (chosen when the
// user picked it).
const std::string& Grammar::orAsWritten(int h, std::string made) {
    Word& w = r_.words[h];
    w.candidates = {std::move(made), keptText(h)};
    auto ov = overrides_.find(h);
    w.chosen = ov != overrides_.end() && ov->second == 1 ? 1 : 0;
    return w.candidates[w.chosen];
}

std::string Grammar::headText(const NounPhrase& np) {
    int h = np.head;
    // ("the install or remove script": the first of two acts a thing is for, heading its
    // own item of the pair, is said as the act's noun too: インストールまたは削除スクリプト.)
    if (verbNounMods_.count(h) && !overrides_.count(h)) {
        setClass(h, WordClass::Verb);
        std::string v = translation(h, WordClass::Verb);
        if (predType(v) == ja::PredType::Suru && v.size() > 6) {
            v.resize(v.size() - 6);
            return choose(h, v);
        }
    }
    // (an item of a list said as the compound the list's first item makes with it: 標準出力)
    if (const auto shared = sharedMods_.find(h);
        shared != sharedMods_.end() && !overrides_.count(h))
        for (const auto& rd : lookupKey(shared->second))
            if (rd.wordClass == WordClass::Noun && !rd.translations.empty() &&
                rd.translations.front() != "-") {
                translation(h, WordClass::Noun);
                return choose(h, rd.translations.front());
            }
    // ("makes no representations about the suitability of this software for any purpose": no
    // purpose at all, いかなる目的; granted for any purpose it is every one, あらゆる目的.)
    if (h > 0 && norm(static_cast<size_t>(h)) == "any purpose" && !overrides_.count(h) &&
        (noBefore(static_cast<size_t>(h)) || (legal_ && deniedBefore(static_cast<size_t>(h))))) {
        translation(h, WordClass::Noun);
        return choose(h, "いかなる目的");
    }
    // ("only one or two are used": a count standing for the things, 1つか2つ.)
    if (np.det < 0 && np.adjectives.empty() && np.pps.empty() && !np.relative &&
        !overrides_.count(h) && countAlone(static_cast<size_t>(h))) {
        setClass(h, WordClass::Number);
        return numberText(h) + "つ";
    }
    // ("only one or two filters": the first of two counts, 1つか2つのフィルター.)
    // (... and the second standing alone for the things: 1つか2つだけ.)
    if (onlyPairCount(np) ||
        (h >= 3 && np.first == h && np.det < 0 && np.adjectives.empty() && np.pps.empty() &&
         !np.relative && isNumber(static_cast<size_t>(h)) && isNumber(static_cast<size_t>(h) - 2) &&
         isOneOf(norm(static_cast<size_t>(h) - 1), {"or", "and"}) &&
         isOneOf(norm(static_cast<size_t>(h) - 3), {"only", "just"}) && !overrides_.count(h))) {
        setClass(h, WordClass::Number);
        return numberText(h) + "つ";
    }
    if (np.pronoun && !np.adjectives.empty() && norm(static_cast<size_t>(h)) == "one") {
        translation(h, WordClass::Pronoun);
        return choose(h, "もの");  // 新しいもの
    }
    // ("from one application to another": another alone is another of the thing one named
    // before, 別のアプリケーション; with nothing named, 別のもの.)
    if (h >= 0 && norm(static_cast<size_t>(h)) == "another" && np.det < 0 &&
        np.adjectives.empty() && np.pps.empty() && !np.relative && !overrides_.count(h) &&
        (!at(static_cast<size_t>(h) + 1) || isPunct(static_cast<size_t>(h) + 1) ||
         isPrep(static_cast<size_t>(h) + 1) ||
         isOneOf(norm(static_cast<size_t>(h) + 1), {"and", "or", "while", "when", "if"}))) {
        translation(h, WordClass::Determiner);
        std::string thing = "もの";
        for (size_t k = static_cast<size_t>(h); k-- > 1;) {
            if (norm(k - 1) != "one") continue;
            const Reading* noun = reading(k, WordClass::Noun);
            if (noun && !noun->translations.empty()) thing = noun->translations.front();
            break;
        }
        return choose(h, "別の" + thing);
    }
    // ("two weeks", "a month", "several months": weeks and months counted are a length of
    // time, 2週間, 1か月, 数か月; "this week", "the month" name one, 今週, 月.)
    if (h >= 0 && !overrides_.count(h) && np.adjectives.empty() &&
        (np.number >= 0 ||
         (np.det >= 0 && (isOneOf(norm(static_cast<size_t>(np.det)), {"a", "an"}) ||
                          unitCount(norm(static_cast<size_t>(np.det))))))) {
        const std::string& unit = norm(static_cast<size_t>(h));
        if (isOneOf(unit, {"week", "weeks"})) {
            translation(h, WordClass::Noun);
            return choose(h, "週間");
        }
        if (isOneOf(unit, {"month", "months"})) {
            translation(h, WordClass::Noun);
            return choose(h, "か月");
        }
    }
    // ("all but the last component": every one but those, 以外のすべて.)
    if (h >= 0 && h == np.allBut) {
        translation(h, WordClass::Pronoun);
        return choose(h, "すべて");
    }
    // "the one you want": "one" after the article stands for a thing said before; a person is
    // only meant with "who" after it.
    if (norm(static_cast<size_t>(h)) == "one" && np.det >= 0 &&
        isOneOf(norm(static_cast<size_t>(np.det)), {"the", "another"}) &&
        norm(static_cast<size_t>(h) + 1) != "who" &&
        toks_[h].kind == TokenKind::Word) {
        translation(h, WordClass::Pronoun);
        return choose(h, "もの");
    }
    // ("there's one that produces all the elements": a thing of the kind said before that
    // the clause describes, 生成するもの.)
    if (np.pronoun && norm(static_cast<size_t>(h)) == "one" && np.det < 0 && np.relative &&
        np.relative->relWord >= 0 &&
        isOneOf(norm(static_cast<size_t>(np.relative->relWord)), {"that", "which"}) &&
        !overrides_.count(h) && !opt_.choices.count("one")) {
        translation(h, WordClass::Pronoun);
        return choose(h, "もの");
    }
    // ("there is nothing that forces you to ...": the denial is said by the verb, the noun
    // the clause describes is a thing, 強制するもの.)
    if (isOneOf(norm(static_cast<size_t>(h)), {"nothing", "something"}) && np.relative &&
        !overrides_.count(h) && h > 1 && isBe(norm(static_cast<size_t>(h) - 1)) &&
        norm(static_cast<size_t>(h) - 2) == "there") {
        translation(h, WordClass::Pronoun);
        // ("there is nothing to do", "there is something to do": an act, することはない,
        // することがある.)
        return choose(h, np.relative->relWord < 0 && np.relative->objectGap ? "こと" : "もの");
    }
    // ("create one", "if you need one": "one" alone, no one meant by "who", counts a thing
    // of the kind said before: 1つ.)
    if (np.pronoun && norm(static_cast<size_t>(h)) == "one" && np.det < 0 &&
        np.adjectives.empty() && np.pps.empty() && !np.relative && !overrides_.count(h) &&
        !opt_.choices.count("one") && toks_[h].kind == TokenKind::Word &&
        !isOneOf(norm(static_cast<size_t>(h) + 1), {"who", "to"}) && h > 0 &&
        (verbReading(static_cast<size_t>(h) - 1) ||
         // ("held in one", "but at least one must", "if there is one": so after a
         // preposition, after "at least", and as what there is; after to or of it may be
         // a value, below.)
         (isPrep(static_cast<size_t>(h) - 1) &&
          !isOneOf(norm(static_cast<size_t>(h) - 1), {"to", "of"})) ||
         norm(static_cast<size_t>(h) - 1) == "least" ||
         (h > 1 && isBe(norm(static_cast<size_t>(h) - 1)) &&
          norm(static_cast<size_t>(h) - 2) == "there"))) {
        translation(h, WordClass::Pronoun);
        return choose(h, "1つ");
    }
    // "some written in C", "Some are kept": "some" standing for things is a part of them (一部).
    if (np.pronoun && norm(static_cast<size_t>(h)) == "some" && !overrides_.count(h)) {
        translation(h, WordClass::Determiner);
        return choose(h, "一部");
    }
    if (toks_[h].kind == TokenKind::Number) return numberText(h);
    if (spaceLeftOn(np)) {
        translation(h, WordClass::Noun);
        return choose(h, "空き容量");
    }
    // ("the status of the loop device", "the current status of the service": the state a
    // thing is in, デバイスの状態; a status of a figure is a code a program returns,
    // "a status of two", ステータス.)
    if (norm(static_cast<size_t>(h)) == "status" && np.nounMods.empty() &&
        !overrides_.count(h) && !opt_.choices.count("status") && at(static_cast<size_t>(h) + 2) &&
        norm(static_cast<size_t>(h) + 1) == "of" && !isNumber(static_cast<size_t>(h) + 2)) {
        translation(h, WordClass::Noun);
        return choose(h, "状態");
    }
    if (np.actHead) {
        // The act as a noun: a verb of する without it (一致), another by its stem (読み).
        std::string v = translation(h, WordClass::Verb, kInflIng);
        setClass(h, WordClass::Noun);
        // (A verb of taking something as a thing names that thing: デフォルトとする, デフォルト.)
        if (endsWith(v, "とする") && v.size() > 9) return choose(h, v.substr(0, v.size() - 9));
        const ja::PredType type = predType(v);
        if (type == ja::PredType::Suru && v.size() > 6) return choose(h, v.substr(0, v.size() - 6));
        if (type == ja::PredType::Godan || type == ja::PredType::Ichidan)
            return choose(h, ja::connective(v, type).stem);
        return v;
    }
    // "Nothing in this License shall ...": no provision of it (このライセンスのいかなる規定も).
    if (legal_ && norm(static_cast<size_t>(h)) == "nothing" &&
        ((!np.pps.empty() && norm(static_cast<size_t>(np.pps.front().prep)) == "in") ||
         (np.placed >= 0 && norm(static_cast<size_t>(np.placed)) == "herein")) &&
        !overrides_.count(h)) {
        translation(h, readings_[h].front().wordClass);
        return choose(h, "いかなる規定も");
    }
    if (commandNames_.count(h)) {
        setClass(h, WordClass::ProperNoun);
        return keptText(h);
    }
    // A number word standing alone is a figure ("set it to zero": 0に); so is "one" as a
    // value after to or of ("a status of one": ステータス1).
    if (numberWordValue(norm(static_cast<size_t>(h))) >= 0 &&
        (norm(static_cast<size_t>(h)) != "one" ||
         (h > 0 && isOneOf(norm(static_cast<size_t>(h) - 1), {"to", "of"}) && np.det < 0 &&
          np.pps.empty() && !np.relative && !overrides_.count(h) &&
          (!at(static_cast<size_t>(h) + 1) || isPunct(static_cast<size_t>(h) + 1) ||
           isBe(norm(static_cast<size_t>(h) + 1)) || isModal(norm(static_cast<size_t>(h) + 1))))) &&
        np.adjectives.empty() && np.nounMods.empty()) {
        setClass(h, WordClass::Number);
        return numberText(h);
    }
    if (toks_[h].kind == TokenKind::Other || toks_[h].kind == TokenKind::Symbol) return keptText(h);
    if (keepsCapitals(static_cast<size_t>(h))) return keptText(h);
    if (nameInProse(static_cast<size_t>(h)) && !overrides_.count(h)) {
        setClass(h, WordClass::ProperNoun);
        return keptText(h);
    }
    // "Bats is a testing framework": a capitalised plural opening a sentence of software before
    // a verb of one thing is the name of a program, not the plural (蝙蝠).
    if (h == 0 && software_ && isCapitalised(0) && reading(0, WordClass::Noun, kInflS) &&
        isOneOf(norm(1), {"is", "was", "has", "does"}) &&
        !isOneOf(norm(0), {"news", "series", "means", "statistics", "graphics", "diagnostics",
                           "analytics", "physics", "mathematics", "economics", "electronics",
                           "ethics", "species", "politics"}) &&
        !overrides_.count(h)) {
        setClass(h, WordClass::ProperNoun);
        return keptText(h);
    }
    // (A word written in mixed case is a name whatever a dictionary makes of its letters:
    // "LaTeX", not ラテックス.)
    if ((inCodeName(static_cast<size_t>(h)) || isMixedCase(static_cast<size_t>(h))) &&
        !overrides_.count(h)) {
        setClass(h, WordClass::ProperNoun);
        return keptText(h);
    }
    if ((np.company >= 0 || isSurname(static_cast<size_t>(h)) ||
         nameAfterDeterminer(static_cast<size_t>(h))) &&
        !overrides_.count(h)) {
        setClass(h, WordClass::ProperNoun);
        return keptText(h);
    }
    // "set it to true", "changed from false to true": the values as written.
    if (isOneOf(norm(static_cast<size_t>(h)), {"true", "false"}) && np.det < 0 &&
        np.adjectives.empty() && np.nounMods.empty() && !overrides_.count(h)) {
        setClass(h, WordClass::Noun);
        return keptText(h);
    }
    if (isLabel(static_cast<size_t>(h))) {
        setClass(h, WordClass::Noun);
        return keptText(h);
    }
    // A single letter ("option E", "x") is a symbol, not a word.
    if (toks_[h].surface.size() == 1 && norm(static_cast<size_t>(h)) != "i") return keptText(h);
    if (keepProper_ && isCapitalised(static_cast<size_t>(h)) && h != 0 && !np.pronoun)
        return keptText(h);
    // ("the names of Sam Leffler and Silicon Graphics": in a licence a person named in
    // capitalised words, one of them no dictionary knows, is written as the licence writes it.)
    if (legal_ && !np.pronoun && personNameAt(static_cast<size_t>(h)) && !overrides_.count(h)) {
        setClass(h, WordClass::ProperNoun);
        return keptText(h);
    }
    if (!known(static_cast<size_t>(h))) {
        // "memory-based", "cache-specific", "non-standard": a compound of a known word joined by
        // a hyphen to a word of kind (メモリベース, キャッシュ固有, 非標準); the Latin spelling is
        // the other candidate.
        const std::string joined = hyphenCompound(static_cast<size_t>(h));
        if (!joined.empty()) {
            setClass(h, WordClass::Noun);
            return orAsWritten(h, joined);
        }
        setClass(h,
                 isCapitalised(static_cast<size_t>(h)) ? WordClass::ProperNoun : WordClass::Noun);
        // A name no dictionary knows ("Peter", "Mitchell") in katakana, its Latin spelling the
        // other candidate; the "E" mode keeps names as written.
        const std::string& surface = toks_[h].surface;
        bool nameShape = surface.size() >= 2 && isCapitalised(static_cast<size_t>(h));
        for (size_t k = 1; k < surface.size() && nameShape; ++k)
            nameShape = surface[k] >= 'a' && surface[k] <= 'z';
        // (A capitalised first word before a noun modifies it: "Neither option" is no name.)
        const bool firstBeforeNoun = (h == 0 || isPunct(static_cast<size_t>(h - 1))) &&
                                     isNounLike(static_cast<size_t>(h + 1)) &&
                                     !isCapitalised(static_cast<size_t>(h + 1)) &&
                                     !verbReading(static_cast<size_t>(h + 1));
        // (A name beside a word in capitals kept as written is written so too: "XZ Utils";
        // so is one in a sentence of software or of a licence, a program's or a maker's name.)
        const bool besideCapitals = (h > 0 && keepsCapitals(static_cast<size_t>(h - 1))) ||
                                    keepsCapitals(static_cast<size_t>(h + 1));
        // (A name coined from a word of software, "Antiword", "Freeoffice", names a program.)
        bool coined = false;
        for (std::string_view end : {"word", "office", "ware", "soft", "script", "mail", "view",
                                     "edit", "draw", "calc", "desk"})
            coined = coined || (norm(static_cast<size_t>(h)).size() >= end.size() + 3 &&
                                endsWith(norm(static_cast<size_t>(h)), end));
        if (nameShape && !keepProper_ && !isLabel(static_cast<size_t>(h)) && !firstBeforeNoun &&
            !besideCapitals && !software_ && !computing_ && !legal_ && !coined) {
            std::string kana = ja::katakanaName(surface);
            if (!kana.empty()) return orAsWritten(h, kana);
        }
        return keptText(h);
    }
    // ("zero or one", "one or two": one joined to a number is the number, 0または1.)
    if (norm(static_cast<size_t>(h)) == "one" && np.pronoun && !overrides_.count(h) &&
        ((h >= 2 && isOneOf(norm(static_cast<size_t>(h) - 1), {"or", "and"}) &&
          isNumber(static_cast<size_t>(h) - 2)) ||
         (isOneOf(norm(static_cast<size_t>(h) + 1), {"or", "and"}) &&
          isNumber(static_cast<size_t>(h) + 2)))) {
        setClass(h, WordClass::Number);
        return "1";
    }
    // "precede each with a header", "Each has its own file": each one of them, それぞれ.
    if (norm(static_cast<size_t>(h)) == "each" && np.det < 0 && np.partOf < 0 &&
        !overrides_.count(h)) {
        translation(h, has(static_cast<size_t>(h), WordClass::Pronoun) ? WordClass::Pronoun
                                                                       : WordClass::Determiner);
        return choose(h, "それぞれ");
    }
    // "feed the same input to both", "Both are installed": a determiner standing for the
    // things is said as their noun, without the の it takes before one (両方に, すべてを).
    if (np.pronoun && np.det < 0 && np.partOf < 0 && !overrides_.count(h) &&
        isOneOf(norm(static_cast<size_t>(h)), {"both", "all", "either"}) &&
        !has(static_cast<size_t>(h), WordClass::Pronoun)) {
        const std::string t = translation(h, WordClass::Determiner);
        if (t.size() > 3 && endsWith(t, "の")) return choose(h, t.substr(0, t.size() - 3));
    }
    if (np.pronoun && np.relative && norm(static_cast<size_t>(h)) == "those") {
        translation(h, WordClass::Pronoun);
        // "those who ...": …人; "those that couldn't be silenced": things, …もの.
        // (So are those a participle says was done to them: "those listed in the field",
        // フィールドに記載されたもの; and those a clause of its own subject acts on, "those you
        // want to change", 変更したいもの.)
        return choose(h, (np.relative->relWord >= 0 &&
                          isOneOf(norm(static_cast<size_t>(np.relative->relWord)),
                                  {"that", "which"})) ||
                                 (np.relative->relWord < 0 &&
                                  (np.relative->vg.passive || !np.relative->subjectGap))
                             ? "もの"
                             : "人");
    }
    // ("except for those based on net income", "those in the list": things a phrase after
    // them describes, …に基づくもの.)
    if (np.pronoun && !np.relative && !np.pps.empty() && norm(static_cast<size_t>(h)) == "those" &&
        !overrides_.count(h) && !opt_.choices.count("those")) {
        translation(h, WordClass::Pronoun);
        return choose(h, "もの");
    }
    // "whoever provided the release": the one who did it (…した人).
    if (np.pronoun && np.relative && norm(static_cast<size_t>(h)) == "whoever") {
        translation(h, WordClass::Pronoun);
        return choose(h, "人");
    }
    // "whatever is left": the thing the clause holds of (残っているもの).
    // (So is "what" after a verb that asks nothing: "implement what you need", 必要なもの.)
    if (np.pronoun && np.relative && isOneOf(norm(static_cast<size_t>(h)), {"whatever", "what"}))
        return choose(h, "もの");
    // "that of the child command", "those of gzip": the thing of another, 子コマンドのもの.
    if (np.pronoun && isOneOf(norm(static_cast<size_t>(h)), {"that", "those"}) &&
        np.pps.size() == 1 && norm(static_cast<size_t>(np.pps[0].prep)) == "of" &&
        !overrides_.count(h)) {
        translation(h, WordClass::Pronoun);
        return choose(h, "もの");
    }
    if (h == anyoneSubject_) {
        translation(h, WordClass::Pronoun);
        // ("Anyone familiar with Yacc": whoever is so, Yaccに慣れている人なら誰でも.)
        return choose(h, np.postObject || np.relative || !np.pps.empty() ? "人なら誰でも"
                                                                           : "誰でも");
    }
    if (np.pronoun && isPronoun(static_cast<size_t>(h))) {
        std::string t = translation(h, WordClass::Pronoun);
        // ("the process never kills itself", "terminates itself": what a program does to
        // itself as a verb's object, 自分自身を終了する; a party of a licence, 自らを明示する.)
        if (norm(static_cast<size_t>(h)) == "itself" && h > 0 && np.first == h &&
            !overrides_.count(h) && !opt_.choices.count(r_.words[h].lemma) &&
            r_.words[static_cast<size_t>(h) - 1].wordClass == WordClass::Verb &&
            !isOneOf(r_.words[static_cast<size_t>(h) - 1].lemma, {"be", "is", "was"}))
            return choose(h, legal_ ? "自ら" : "自分自身");
        // ("experts who really know what they are doing": the people the clause describes,
        // themselves, 自分が何をしているか.)
        if (norm(static_cast<size_t>(h)) == "they" && gapSubject_ >= 0 && gapSubject_ < h &&
            !overrides_.count(h) && !opt_.choices.count(r_.words[h].lemma) && [&] {
                const Reading* who = reading(static_cast<size_t>(gapSubject_), WordClass::Noun);
                return who && !who->translations.empty() &&
                       (isPeopleTranslation(who->translations.front()) ||
                        who->translations.front() == "専門家");
            }())
            return choose(h, "自分");
        if (isOneOf(norm(static_cast<size_t>(h)), {"they", "them", "themselves"}) &&
            !overrides_.count(h) && !opt_.choices.count(r_.words[h].lemma) &&
            pronounOfThings(static_cast<size_t>(h)))
            // "since they are common": the programs; "expressions that match themselves"
            return choose(h, norm(static_cast<size_t>(h)) == "themselves" ? "それ自身" : "それら");
        return t;
    }
    // (A name is not inflected: "Names" at the start of a sentence is the plural of name, not
    // a name spelled like its stem.)
    if (has(static_cast<size_t>(h), WordClass::ProperNoun) && isCapitalised(static_cast<size_t>(h)) &&
        reading(static_cast<size_t>(h), WordClass::ProperNoun)->infl == kInflNone &&
        !nounBeforeProper(static_cast<size_t>(h)))
        return translation(h, WordClass::ProperNoun);
    if (has(static_cast<size_t>(h), WordClass::Noun)) {
        std::string t = translation(h, WordClass::Noun);
        // A noun's sense with an "of" phrase from the dictionary ("order+of": 順序).
        // ("portions thereof": of it, その一部.)
        const bool of = np.thereof >= 0 ||
                        std::any_of(np.pps.begin(), np.pps.end(), [&](const Pp& pp) {
                            return norm(static_cast<size_t>(pp.prep)) == "of";
                        });
        // (An item of a list, "copying, distribution and modification", is the act too.)
        if ((of || (coordinated_ && r_.words[h].lemma == "distribution")) && !overrides_.count(h))
            for (const auto& rd : lookupKey(r_.words[h].lemma + "+of"))
                if (rd.wordClass == WordClass::Noun && !rd.translations.empty())
                    return choose(h, rd.translations.front());
        // ("the order that they are put together", "the order they appeared in": an order
        // things come in, 順序.)
        // (Not one placed or shipped: "the order you placed" stays 注文.)
        const Clause* rel = np.relative.get();
        if (rel && r_.words[h].lemma == "order" && !overrides_.count(h) &&
            (rel->vg.passive || rel->strandedPrep >= 0 ||
             (rel->vg.verb >= 0 &&
              isOneOf(r_.words[rel->vg.verb].lemma, {"appear", "occur", "happen", "arrive"}))))
            for (const auto& rd : lookupKey("in+order"))
                if (rd.wordClass == WordClass::Noun && !rd.translations.empty())
                    return choose(h, rd.translations.front());
        // A noun's sense after a preposition, written preposition+noun ("in+order": 順序, as in
        // "in the order given", where "order" alone is 注文).
        // ("executed in order": bare and closing the phrase, one after another, 順番に.)
        if (np.first > 0 && np.first == h && norm(static_cast<size_t>(h)) == "order" &&
            norm(static_cast<size_t>(np.first - 1)) == "in" &&
            (!at(static_cast<size_t>(h) + 1) || isPunct(static_cast<size_t>(h) + 1)) &&
            !overrides_.count(h))
            return choose(h, "順番");
        if (np.first > 0 && prepRule(norm(static_cast<size_t>(np.first - 1))) &&
            !overrides_.count(h))
            for (const auto& rd :
                 lookupKey(norm(static_cast<size_t>(np.first - 1)) + "+" + r_.words[h].lemma))
                if (rd.wordClass == WordClass::Noun && !rd.translations.empty())
                    return choose(h, rd.translations.front());
        return t;
    }
    if (has(static_cast<size_t>(h), WordClass::Pronoun)) return translation(h, WordClass::Pronoun);
    return translation(h, readings_[h].front().wordClass);
}

bool Grammar::hyphenNouns(size_t i) const {
    const std::string& w = norm(i);
    const size_t dash = w.find('-');
    if (toks_[i].kind != TokenKind::Word || dash == std::string::npos || dash == 0 ||
        w.rfind('-') != dash || dash + 1 >= w.size())
        return false;
    const auto nounOnly = [&](const std::string& word) {
        const auto readings = lookupKey(word);
        return !readings.empty() &&
               std::all_of(readings.begin(), readings.end(), [](const Reading& rd) {
                   return rd.wordClass == WordClass::Noun;
               });
    };
    return nounOnly(w.substr(0, dash)) && nounOnly(w.substr(dash + 1));
}

std::string Grammar::hyphenCompound(size_t i) const {
    if (toks_[i].kind != TokenKind::Word) return "";
    const std::string& w = norm(i);
    const size_t dash = w.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= w.size() ||
        w.find('-') != dash)
        return "";
    const std::string first = w.substr(0, dash);
    const std::string second = w.substr(dash + 1);
    // The first word's own sense as a noun or an adjective, without its な or の.
    const auto sense = [&](const std::string& word) -> std::string {
        for (WordClass c : {WordClass::Noun, WordClass::Adjective})
            for (const auto& rd : lookupKey(word))
                if (rd.wordClass == c && !rd.translations.empty() &&
                    rd.translations.front() != "-") {
                    std::string t = rd.translations.front();
                    if (endsWith(t, "な") || endsWith(t, "の")) t.resize(t.size() - 3);
                    return t;
                }
        return "";
    };
    // "a partially-downloaded file", "newly-created files": an adverb and a participle say
    // what was done to the thing (部分的にダウンロードされた).
    if (endsWith(first, "ly")) {
        std::string adverb, verb;
        for (const auto& rd : lookupKey(first))
            if (rd.wordClass == WordClass::Adverb && !rd.translations.empty() && adverb.empty())
                adverb = rd.translations.front();
        for (const auto& rd : lookupKey(second))
            if (rd.wordClass == WordClass::Verb && (rd.infl & kInflEd) &&
                !rd.translations.empty() && verb.empty())
                verb = rd.translations.front();
        if (!adverb.empty() && !verb.empty() && adverb != "-" && verb != "-") {
            const ja::PredType type = ja::classify(verb);
            if (type == ja::PredType::Godan || type == ja::PredType::Ichidan ||
                type == ja::PredType::Suru) {
                const std::string done = ja::passive(verb, type);
                return adverb + ja::finite(done, ja::PredType::Ichidan, ja::Form{false, true})
                                    .text();
            }
        }
        return "";
    }
    if (first == "non") {
        std::string t = sense(second);
        // ("non-privileged": what the dictionaries say of un- and the word, 非特権; or the
        // thing it lacks, 特権のない.)
        if (t.empty() || isKanaEnding(t)) {
            const std::string un = sense("un" + second);
            if (!un.empty() && ((text::startsWith(un, "非") && !isKanaEnding(un)) ||
                                (un.size() > 9 && endsWith(un, "のない"))))
                return un;
        }
        // ("non-posix mode": a standard named as written, 非posix.)
        if (t.empty() && isOneOf(second, {"posix", "ascii", "unicode", "ansi", "iso"}))
            return "非" + toks_[i].surface.substr(dash + 1);
        // ("(non-reversibly)": the manner denied, 非可逆的に.)
        if (t.empty() && endsWith(second, "ly")) {
            for (const auto& rd : lookupKey(second))
                if (rd.wordClass == WordClass::Adverb && !rd.translations.empty() &&
                    endsWith(rd.translations.front(), "的に"))
                    return "非" + rd.translations.front();
        }
        // ("non-glibc systems", "non-GNU systems": any but the one named, glibc以外; a
        // standard keeps 非, 非POSIX.)
        const std::string& surface = toks_[i].surface;
        const std::string named = surface.substr(surface.find('-') + 1);
        bool latin = !named.empty() && !isOneOf(second, {"posix", "ascii", "unicode", "ansi",
                                                         "iso", "utf-8", "standard"});
        for (char ch : named) latin = latin && static_cast<unsigned char>(ch) < 0x80;
        if (latin && (t.empty() || !isKanaEnding(t)) &&
            (t.empty() || static_cast<unsigned char>(t[0]) < 0x80))
            return named + "以外";
        // ("non-pipe outputs", "non-blank characters": any but a thing of that kind, パイプ
        // 以外; a quality keeps 非, 非対話的.)
        const auto readings = lookupKey(second);
        const bool thing =
            second != "standard" &&
            std::any_of(readings.begin(), readings.end(),
                        [](const Reading& rd) { return rd.wordClass == WordClass::Noun; }) &&
            std::none_of(readings.begin(), readings.end(), [](const Reading& rd) {
                return rd.wordClass == WordClass::Adjective && !rd.translations.empty() &&
                       !endsWith(rd.translations.front(), "の");
            });
        if (!t.empty() && !isKanaEnding(t) && thing) return t + "以外";
        // (only a word of kanji or katakana takes 非: 非標準, 非ブロッキング)
        if (t.empty() || isKanaEnding(t)) return "";
        return "非" + t;
    }
    // ("the 16-digit keyids": a count of digits, 16桁.)
    if (second == "digit" && std::all_of(first.begin(), first.end(),
                                         [](char ch) { return ch >= '0' && ch <= '9'; }))
        return first + "桁";
    static const std::pair<const char*, const char*> kinds[] = {
        {"based", "ベース"},      {"level", "レベル"},      {"specific", "固有"},
        {"wide", "全体"},         {"related", "関連"},      {"dependent", "依存"},
        {"independent", "非依存"}, {"compatible", "互換"},   {"defined", "定義"},
        {"specified", "指定"},     {"oriented", "指向"},     {"aware", "対応"},
        // ("user-visible changes": ユーザーに見える変更; "user-definable": ユーザー定義可能)
        {"visible", "に見える"},   {"definable", "定義可能"}, {"configurable", "設定可能"},
        {"style", "形式"},         {"managed", "管理"}};
    for (const auto& [en, ja] : kinds) {
        if (second != en) continue;
        std::string t = sense(first);
        // ("a Qt-based tool", "GTK-specific options": a name the dictionaries lack, in
        // capitals or with a digit, as written: Qtベースの; so is a program's name no
        // dictionary holds at all, "libdw-based", "su-compatible": libdwベース, su互換.)
        const std::string written = toks_[i].surface.substr(0, dash);
        if (t.empty() && (std::any_of(written.begin(), written.end(),
                                      [](char ch) {
                                          return (ch >= 'A' && ch <= 'Z') ||
                                                 (ch >= '0' && ch <= '9');
                                      }) ||
                          (written.size() >= 2 && lookupKey(first).empty())))
            t = written;
        if (t.empty()) return "";
        return t + ja;
    }
    // "data-compression": two words the dictionaries hold only as nouns are one compound
    // noun (データ圧縮).
    if (hyphenNouns(i)) {
        const std::string a = sense(first), b = sense(second);
        if (!a.empty() && !b.empty() && !isKanaEnding(a)) return a + b;
    }
    return "";
}

std::string Grammar::particleFor(const Pp& pp, const Clause* c) {
    // ("is independent of the name": apart from it, 名前から独立しています.)
    if (c && c->vg.copula && c->complementAdj.size() == 1 &&
        norm(static_cast<size_t>(c->complementAdj[0])) == "independent" &&
        norm(static_cast<size_t>(pp.prep)) == "of" && !overrides_.count(pp.prep)) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "から");
    }
    // ("is suitable for use with dpkg": what a quality holds for is the use, dpkgで使用する
    // のに適しています.)
    if (c && c->vg.copula && !c->vg.passive && !c->complementAdj.empty() && !pp.fronted &&
        isOneOf(norm(static_cast<size_t>(pp.prep)), {"for use with", "for use in"}) &&
        endsWith(translation(pp.prep, WordClass::Preposition), "ために") &&
        !overrides_.count(pp.prep)) {
        std::string t = translation(pp.prep, WordClass::Preposition);
        t.resize(t.size() - std::string("ために").size());
        return choose(pp.prep, t + "のに");
    }
    // ("at program startup", "on emacs startup", "at boot": the moment a program or the
    // system starts or stops is a time, プログラムの起動時に.)
    if (isOneOf(norm(static_cast<size_t>(pp.prep)), {"at", "on", "during"}) &&
        pp.object.head >= 0 && !pp.object.next && !pp.object.relative &&
        pp.object.adjectives.empty() &&
        isOneOf(norm(static_cast<size_t>(pp.object.head)),
                {"startup", "start-up", "boot", "shutdown"}) &&
        !overrides_.count(pp.prep)) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "時に");
    }
    // (the purpose a thing is for, as the predicate: テストを目的としている)
    if (c && purposePredicatePp(*c) == &pp) {
        setClass(pp.prep, WordClass::Preposition);
        return "を";
    }
    // "in cases where the file is missing": the cases it holds in, ファイルがない場合に.
    if (norm(static_cast<size_t>(pp.prep)) == "in" && pp.object.head >= 0 && pp.object.relative &&
        !pp.object.next && isOneOf(norm(static_cast<size_t>(pp.object.head)), {"case", "cases"}) &&
        !overrides_.count(pp.prep)) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "に");
    }
    // ("was not announced at the time": back then, 当時, with no particle of its own.)
    if (c && norm(static_cast<size_t>(pp.prep)) == "at" && pp.object.head >= 0 &&
        norm(static_cast<size_t>(pp.object.head)) == "time" && pp.object.det >= 0 &&
        norm(static_cast<size_t>(pp.object.det)) == "the" && pp.object.adjectives.empty() &&
        !pp.object.next && !pp.object.relative &&
        (!at(static_cast<size_t>(pp.object.head) + 1) ||
         isPunct(static_cast<size_t>(pp.object.head) + 1)) &&
        !overrides_.count(pp.prep)) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "");
    }
    // "are executed in order", "one by one, in order": one after another, 順番に.
    if (c && norm(static_cast<size_t>(pp.prep)) == "in" && pp.object.head >= 0 &&
        norm(static_cast<size_t>(pp.object.head)) == "order" && pp.object.det < 0 &&
        pp.object.adjectives.empty() && pp.object.nounMods.empty() && !pp.object.next &&
        !pp.object.relative && static_cast<size_t>(pp.object.head) == static_cast<size_t>(pp.prep) + 1 &&
        (!at(static_cast<size_t>(pp.object.head) + 1) ||
         isPunct(static_cast<size_t>(pp.object.head) + 1)) &&
        !overrides_.count(pp.prep) && !overrides_.count(pp.object.head)) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "に");
    }
    // ("should not be confused with the Origin": what it is mistaken for, Originと混同する.)
    if (c && c->vg.verb >= 0 && norm(static_cast<size_t>(pp.prep)) == "with" &&
        pp.object.head >= 0 && !pp.fronted && !overrides_.count(pp.prep) &&
        reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
        reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma == "confuse") {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "と");
    }
    // ("matched against the name": what it is collated with, 名前と照合される.)
    if (c && c->vg.verb >= 0 && norm(static_cast<size_t>(pp.prep)) == "against" &&
        pp.object.head >= 0 && !pp.fronted && !overrides_.count(pp.prep) &&
        reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
        isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                {"match", "check", "verify"})) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "と");
    }
    // "differs from the globbing syntax", "conflicts with --all": what it is set beside
    // (グロブ構文と異なる, --allと競合する), not where it comes from or what it is done with.
    if (c && c->vg.verb >= 0 && !pp.fronted && pp.object.head >= 0 && !overrides_.count(pp.prep) &&
        reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) && [&] {
            const std::string& prep = norm(static_cast<size_t>(pp.prep));
            const std::string& lemma =
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma;
            return (prep == "from" && lemma == "differ") ||
                   (prep == "with" && isOneOf(lemma, {"conflict", "clash", "coincide"}));
        }()) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "と");
    }
    // "varies widely between tools": what it varies with, ツールによって異なる.
    if (c && c->vg.verb >= 0 && norm(static_cast<size_t>(pp.prep)) == "between" &&
        pp.object.head >= 0 && !pp.object.next && !overrides_.count(pp.prep) &&
        reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
        isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                {"vary", "differ"})) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "によって");
    }
    // "shared between processes", "choose between the two": an act done among the things
    // takes で (プロセスの間で共有する); anything else is placed or timed between them
    // (記号の間に表示される, スキャンの間に置き換えられる).
    if (c && c->vg.verb >= 0 && norm(static_cast<size_t>(pp.prep)) == "between" &&
        pp.object.head >= 0 && !overrides_.count(pp.prep) &&
        reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
        isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                {"share", "distinguish", "choose", "select", "switch", "communicate",
                 "exchange", "transfer", "synchronize", "synchronise", "sync", "compare",
                 "negotiate", "alternate", "toggle", "split", "divide", "distribute",
                 "migrate", "convert", "translate", "decide", "coordinate", "agree", "copy",
                 "move", "send", "pass", "route", "forward"})) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "の間で");
    }
    // "the relationships between the packages", "redundancy between files": what holds
    // among a set of things is written onto them as one word (パッケージ間の関係); a clause's
    // phrase right after its object names the same (ファイル間の冗長性を活用する).
    if (norm(static_cast<size_t>(pp.prep)) == "between" && betweenPlural(pp.object) &&
        !overrides_.count(pp.prep) &&
        (!c || (c->object && c->object->head >= 0 && pp.prep == c->object->last + 1 &&
                !c->object->next && !isCapitalised(static_cast<size_t>(c->object->head)) &&
                !keepsCapitals(static_cast<size_t>(c->object->head)) &&
                reading(static_cast<size_t>(c->object->head), WordClass::Noun)))) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "間の");
    }
    // "shows the averages since the last reboot": since after the object, as the clause's
    // last phrase, says which of them (再起動以降の平均); 以降 alone cannot stand before it.
    if (c && c->object && c->object->head >= 0 && !c->pps.empty() && &pp == &c->pps.back() &&
        norm(static_cast<size_t>(pp.prep)) == "since" && pp.prep > c->object->last &&
        !overrides_.count(pp.prep)) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "以降の");
    }
    // "link with the library by using the option": the tool used is the means of the act,
    // said with the act (オプションを使ってリンクする, not オプションを使うことで); a use
    // with a purpose of its own keeps ことで (…を使って…を削除することで).
    if (c && norm(static_cast<size_t>(pp.prep)) == "by" && pp.object.gerund && !pp.object.next &&
        !overrides_.count(pp.prep) && out_.size() >= 2 && out_.back().word < 0 &&
        out_.back().text == "こと") {
        const Clause& g = *pp.object.gerund;
        const Reading* rd =
            g.vg.verb >= 0 ? reading(static_cast<size_t>(g.vg.verb), WordClass::Verb) : nullptr;
        Term& verb = out_[out_.size() - 2];
        if (rd && rd->lemma == "use" && g.object && g.object->head >= 0 && !g.infinitive &&
            !g.vpNext && g.vg.neg < 0 && !g.vg.passive && verb.word == g.vg.verb &&
            !overrides_.count(g.vg.verb) && isOneOf(verb.text, {"使う", "使用する"})) {
            out_.pop_back();
            verb.text = ja::teForm(verb.text, ja::classify(verb.text), false).text();
            translation(pp.prep, WordClass::Preposition);
            return choose(pp.prep, "");
        }
    }
    // "during parsing": while the act goes on (解析する間に, not 解析することの間に).
    if (norm(static_cast<size_t>(pp.prep)) == "during" && pp.object.gerund &&
        pp.object.whClause < 0 && !out_.empty() && out_.back().word < 0 &&
        out_.back().text == "こと" && !overrides_.count(pp.prep)) {
        out_.pop_back();
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, c ? "間に" : "間の");
    }
    // "during installation", "during the upgrade": while the act goes on, said of the act
    // itself (インストール中に, コンパイル中の), not as a span between two things (の間に).
    // ("during installation or first boot", "during early boot": so are acts joined or
    // described, インストールまたは最初のブート中に.)
    const auto actDuring = [&](const NounPhrase& np) {
        if (np.gerund || np.head < 0 || np.pronoun || !np.pps.empty() || np.relative ||
            np.number >= 0 || np.possessor >= 0 ||
            (np.det >= 0 && !isOneOf(norm(static_cast<size_t>(np.det)), {"the", "a", "an"})))
            return false;
        const std::string& h = norm(static_cast<size_t>(np.head));
        const std::string last = h.substr(h.rfind(' ') + 1);
        for (std::string_view suffix : {"tion", "sion", "ment", "ing"})
            if (endsWith(last, suffix) && last != "string") return true;
        return isOneOf(last, {"boot", "startup", "shutdown", "reboot", "build", "upgrade",
                              "update", "download", "upload", "install", "transfer", "login",
                              "runtime", "import", "export", "backup", "restore", "test", "scan",
                              "sync", "checkout", "merge", "rebase", "fetch", "resize",
                              "conversion", "analysis", "use"});
    };
    const NounPhrase* lastAct = &pp.object;
    while (lastAct->next) lastAct = lastAct->next.get();
    if (norm(static_cast<size_t>(pp.prep)) == "during" && !overrides_.count(pp.prep) &&
        !out_.empty() && out_.back().word == lastAct->head && lastAct->head >= 0 &&
        choiceFor("during", c ? "V" : "N", "").empty() && [&] {
            for (const NounPhrase* n = &pp.object; n; n = n->next.get())
                if (!actDuring(*n)) return false;
            return true;
        }()) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, c ? "中に" : "中の");
    }
    // ("provided as is, without warranty of any kind": in a licence what there is none of at
    // all is without it, いかなる種類の保証もなしに, not もなしで.)
    if (legal_ && norm(static_cast<size_t>(pp.prep)) == "without" && c && alsoWord_ >= 0 &&
        !overrides_.count(pp.prep) &&
        choiceFor("without", pp.fronted ? "C" : "V", "").empty()) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, pp.prep > 0 && norm(static_cast<size_t>(pp.prep) - 1) == ","
                                   ? "なしに、"
                                   : "なしに");
    }
    // "without prior written permission", "fixed without human intervention", "overwritten
    // without warning": a leave, a check or a notice not had is how the act goes, 許可なしに,
    // 介入なしに (a thing not given keeps なしで: 引数なしで).
    if (c && norm(static_cast<size_t>(pp.prep)) == "without" && pp.object.head >= 0 &&
        !pp.object.gerund && !pp.object.next && !pp.object.pronoun &&
        !overrides_.count(pp.prep) && choiceFor("without", pp.fronted ? "C" : "V", "").empty() &&
        isOneOf(std::string_view(r_.words[pp.object.head].lemma)
                    .substr(r_.words[pp.object.head].lemma.rfind(' ') + 1),
                {"permission", "consent", "authorization", "authorisation", "restriction",
                 "limitation", "intervention", "interaction", "warning", "notice", "delay",
                 "interruption", "prompting", "confirmation", "notification", "care"})) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "なしに");
    }
    // "for any purpose, without fee": what is granted free is granted 無償で, not 料金なしに.
    if (norm(static_cast<size_t>(pp.prep)) == "without" && pp.object.head >= 0 &&
        pp.object.det < 0 && pp.object.adjectives.empty() && pp.object.nounMods.empty() &&
        !pp.object.next && pp.object.pps.empty() &&
        isOneOf(norm(static_cast<size_t>(pp.object.head)), {"fee", "charge"}) &&
        !overrides_.count(pp.prep) && !overrides_.count(pp.object.head) && !out_.empty() &&
        out_.back().word == pp.object.head) {
        out_.back().text = "無償";
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, c ? "で" : "の");
    }
    // (The act not done has said its without: 編集せずに; a licence's: 影響することなく.)
    if (norm(static_cast<size_t>(pp.prep)) == "without" && pp.object.gerund &&
        !overrides_.count(pp.prep) && !out_.empty() && out_.back().word < 0) {
        if (out_.back().text == "ずに" || out_.back().text == "なく") {
            const std::string said = out_.back().text;
            out_.pop_back();
            translation(pp.prep, WordClass::Preposition);
            return choose(pp.prep, said);
        }
        if (legal_ && c && out_.back().text == "こと") {
            translation(pp.prep, WordClass::Preposition);
            return choose(pp.prep, "なく");
        }
    }
    // ("Upon receiving a signal, su terminates", "exits upon receiving it": the act is what
    // sets off the clause's, 受け取ると, no time of an act, 受け取ることの際に; "on" so only
    // opening the sentence, "depends on using it" being no such act.)
    if (c && pp.object.gerund && !overrides_.count(pp.prep) &&
        (norm(static_cast<size_t>(pp.prep)) == "upon" ||
         (norm(static_cast<size_t>(pp.prep)) == "on" && pp.fronted && pp.prep == 0)) &&
        !out_.empty() && out_.back().word < 0 && out_.back().text == "こと") {
        out_.pop_back();
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "と");
    }
    // "Without this option, names are expected in UTF-8": a sentence opening on what it lacks
    // says the case where that is so (このオプションがない場合、), not the manner of the act.
    if (norm(static_cast<size_t>(pp.prep)) == "without" && pp.prep == 0 && pp.fronted && c &&
        !legal_ && pp.object.head >= 0 && !pp.object.gerund && pp.object.whClause < 0 &&
        !overrides_.count(pp.prep) && choiceFor("without", "C", "").empty()) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "がない場合");
    }
    // "loops forever for certain invalid file systems", "features for Windows and Linux
    // platforms": the systems, platforms or builds a thing holds on are where it happens
    // (特定のファイルシステムで) or what it is made for (プラットフォーム向けの), no purpose.
    if (norm(static_cast<size_t>(pp.prep)) == "for" && !pp.fronted && !legal_ &&
        pp.object.head >= 0 && !pp.object.gerund && !pp.object.pronoun &&
        !overrides_.count(pp.prep) && choiceFor("for", c ? "V" : "N", "").empty() &&
        // (what is needed or used for a build keeps its own particle: ビルドには)
        !(c && c->vg.verb >= 0 && reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
          isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                  {"need", "require", "use"}))) {
        const NounPhrase* last = &pp.object;
        while (last->next) last = last->next.get();
        std::string kind = last->head >= 0 ? norm(static_cast<size_t>(last->head)) : "";
        kind = kind.substr(kind.rfind(' ') + 1);
        if (endsWith(kind, "s") && !endsWith(kind, "ss")) kind.pop_back();
        if (isOneOf(kind, {"system", "platform", "architecture", "processor", "machine",
                           "build", "kernel", "host"})) {
            translation(pp.prep, WordClass::Preposition);
            return choose(pp.prep, c ? "で" : "向けの");
        }
    }
    // ("heavily optimised for reading", "tuned for speed": what a thing is fitted to, no
    // purpose, 読み込みに最適化された.)
    if (norm(static_cast<size_t>(pp.prep)) == "for" && c && !pp.fronted && c->vg.verb >= 0 &&
        pp.object.head >= 0 && !overrides_.count(pp.prep) &&
        choiceFor("for", "V", "").empty() &&
        reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
        [&] {
            // (a British spelling keeps its own form as the lemma: "optimised")
            const std::string& v = reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma;
            return text::startsWith(v, "optimi") || isOneOf(v, {"tune", "tailor"});
        }()) {
        translation(pp.prep, WordClass::Preposition);
        return choose(pp.prep, "に");
    }
    std::string particle = particleOf(pp, c);
    // "create an account for yourself": a thing got or made for one's own use (自分用の
    // アカウント).
    if (norm(static_cast<size_t>(pp.prep)) == "for" && c && c->object && !pp.fronted &&
        c->object->head >= 0 && !c->object->pronoun && particle == "のために" &&
        pp.object.pronoun && !pp.object.next && pp.object.pps.empty() &&
        !overrides_.count(pp.prep) && !out_.empty() && out_.back().word == pp.object.head &&
        isOneOf(norm(static_cast<size_t>(pp.object.head)), {"yourself", "yourselves"})) {
        out_.back().text = choose(pp.object.head, "自分用");
        return "の";
    }
    // "like this", "like that": このように, そのような (not これのように).
    if (norm(static_cast<size_t>(pp.prep)) == "like" && pp.object.pronoun && !pp.object.next &&
        pp.object.pps.empty() && !out_.empty() && out_.back().word == pp.object.head &&
        isOneOf(out_.back().text, {"これ", "それ"}) && particle.rfind("のよう", 0) == 0) {
        out_.back().text = out_.back().text == "これ" ? "この" : "その";
        particle.erase(0, std::string("の").size());
    }
    return particle;
}

std::string Grammar::particleOf(const Pp& pp, const Clause* c) {
    const std::string& prep = norm(static_cast<size_t>(pp.prep));
    const PrepRule* rule = prepRule(prep);
    std::string context = !c ? "N" : pp.fronted ? "C" : "V";
    std::string fallback;
    // "with no arguments": without them (引数なしで).
    // ("With no FILE, read standard input": set before the clause, what is not given is a
    // condition, FILEがない場合.)
    if (prep == "with" && withNo(pp) && c && pp.fronted && choiceFor(prep, context, "").empty())
        return "がない場合";
    if (withNeither(pp) && c && choiceFor(prep, context, "").empty())
        return pp.fronted ? "もない場合" : "もなしで";
    // ("versions after 4.0.0": those later than that one, 4.0.0より後のバージョン.)
    if (!c && isOneOf(prep, {"after", "before"}) && pp.object.head >= 0 && !pp.object.next &&
        toks_[static_cast<size_t>(pp.object.head)].kind == TokenKind::Number)
        return choiceFor(prep, context, prep == "after" ? "より後の" : "より前の");
    // ("due to the disk being full", "in case of the limit being reached": the act itself is
    // the reason or the case, いっぱいであるため, 達した場合は.)
    // ("if it is due to the system being out of memory": what it is due to, ことが原因.)
    if (actOfCauseOrCase(pp.object) && choiceFor(prep, context, "").empty())
        return prep == "in case of"       ? (c ? "場合は" : "場合の")
               : c && &pp == modeOfBe(*c) ? "ことが原因"
               : c                        ? "ため"
                                          : "ことによる";
    // "the exceptions due to the rounding": what brings them about (丸めによる例外).
    if (!c && isOneOf(prep, {"due to", "owing to"}) && pp.object.head >= 0)
        return choiceFor(prep, context, "による");
    if (prep == "with" && withNo(pp)) return c ? "なしで" : "のない";
    // "best used with the --generate option", "only useful with -o", "makes sense only with
    // --find": what the thing is used together with, an option (--generateオプションと一緒に).
    if (isOneOf(prep, {"with", "together with"}) && c && !pp.fronted && pp.object.head >= 0 &&
        !pp.object.pronoun && !legal_ &&
        (isOneOf(r_.words[static_cast<size_t>(pp.object.head)].lemma, {"option", "flag", "switch"}) ||
         text::startsWith(toks_[static_cast<size_t>(pp.object.head)].surface, "-")) &&
        [&] {
            if (prep == "together with") return true;
            const Reading* v = c->vg.verb >= 0
                                   ? reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)
                                   : nullptr;
            if (v && isOneOf(v->lemma, {"use", "combine", "make sense"})) return true;
            if (v && v->lemma == "make" && c->object && c->object->head >= 0 &&
                norm(static_cast<size_t>(c->object->head)) == "sense")
                return true;
            return std::any_of(c->complementAdj.begin(), c->complementAdj.end(), [&](int a) {
                return isOneOf(norm(static_cast<size_t>(a)), {"useful", "meaningful"});
            });
        }())
        return choiceFor(prep, context, "と一緒に");
    // "redistributions in binary form": the form an act is done in (バイナリ形式での).
    if (!c && prep == "in" && pp.object.head >= 0 && !pp.object.pronoun && pp.object.det < 0 &&
        (endsWith(r_.words[pp.object.head].lemma, "form") ||
         endsWith(r_.words[pp.object.head].lemma, "forms")) &&
        pp.prep > 0 &&
        isOneOf(r_.words[static_cast<size_t>(pp.prep) - 1].lemma,
                {"redistribution", "distribution", "use", "copy", "modification",
                 "reproduction", "redistributions", "distributions"}))
        return choiceFor(prep, context, "での");
    // "a FILE argument string of -", "a file name of foo.txt": the value it is, as written
    // (-というFILE引数の文字列).
    if (!c && prep == "of" && pp.prep > 0 && pp.object.head >= 0 && !pp.object.next &&
        pp.object.det < 0 && pp.object.first == pp.object.head &&
        (toks_[static_cast<size_t>(pp.object.head)].kind == TokenKind::Other ||
         pp.object.quoteOpen >= 0 ||
         // ("a value of erasedups": a word no dictionary knows, in lower case)
         (toks_[static_cast<size_t>(pp.object.head)].kind == TokenKind::Word &&
          !known(static_cast<size_t>(pp.object.head)) &&
          !isCapitalised(static_cast<size_t>(pp.object.head)))) &&
        isOneOf(norm(static_cast<size_t>(pp.prep) - 1),
                {"string", "argument", "value", "name", "file name", "filename", "operand",
                 "suffix", "prefix", "separator", "delimiter", "path"}) &&
        // (with a or an: "the name of liblzma" is the library's name)
        [&] {
            size_t k = static_cast<size_t>(pp.prep) - 1;
            while (k > 0 && isNounLike(k - 1) && !isDeterminer(k - 1)) --k;
            return k > 0 && isOneOf(norm(k - 1), {"a", "an"});
        }())
        return choiceFor(prep, context, "という");
    // "According to the manual, ...": set before the clause, the source of what is said
    // (マニュアルによると); after the verb, the rule followed (規約に従って).
    if (prep == "according to" && c && pp.fronted) return choiceFor(prep, context, "によると");
    // "This is not a change to the documented behavior": what the change said after be is
    // made to (動作への変更).
    if (prep == "to" && c && c->vg.copula && c->complementNp && !pp.fronted &&
        c->complementNp->head >= 0 && pp.object.head >= 0 &&
        isOneOf(norm(static_cast<size_t>(c->complementNp->head)),
                {"change", "changes", "modification", "modifications", "addition", "additions",
                 "update", "updates", "improvement", "improvements", "extension", "extensions"}))
        return choiceFor(prep, context, "への");
    // "with permission of the authors": what the act was done having got (作者の許可を得て);
    // "with root permissions" stays the means (root権限で).
    if (prep == "with" && c && pp.object.head >= 0 && !withNo(pp) &&
        pp.object.nounMods.empty() && choiceFor(prep, context, "").empty() &&
        isOneOf(norm(static_cast<size_t>(pp.object.head)),
                {"permission", "consent", "approval", "authorization", "authorisation",
                 "written permission", "prior written permission"})) {
        for (auto& o : out_)
            if (o.word == pp.object.head && o.text == "権限" && !overrides_.count(o.word))
                o.text = choose(o.word, "許可");
        return "を得て";
    }
    // A licence says what an act goes without as なしに (許可なしに, 保証なしに).
    if (prep == "without" && c && legal_) return choiceFor(prep, context, "なしに");
    // "the cost per user": the unit a noun is counted by (ユーザーあたりの費用).
    if (prep == "per" && !c) return choiceFor(prep, context, "あたりの");
    // "all but the last component": every one except it (最後の要素以外のすべて).
    if (prep == "but" && !c) return choiceFor(prep, context, "以外の");
    // "on how to build it": the subject spoken of (ビルドする方法について).
    if ((prep == "on" || prep == "about") && pp.object.howWord >= 0)
        return choiceFor(prep, context, c ? "について" : "についての");
    // "on" of a thing one can put something on (the table, the shelf) is の上; in the texts
    // of software it says where or what about: on the command line (で), information on X
    // (Xに関する).
    bool surface = true;
    if (prep == "on" && pp.object.head >= 0) {
        const Reading* noun = reading(static_cast<size_t>(pp.object.head), WordClass::Noun);
        surface = noun && isOneOf(noun->lemma, {"table", "desk", "floor", "wall", "shelf", "roof",
                                                "bed", "chair", "ground", "counter", "sofa",
                                                "top", "road", "street", "train", "bus", "plane",
                                                "ship", "island", "beach", "grass", "stage"});
    }
    // "through" a place one passes (a door, a tunnel, the park) is を通って; through a means of
    // software (an environment variable, a mount point, a pipe) is を通じて.
    if (prep == "through" && pp.object.head >= 0) {
        const Reading* noun = reading(static_cast<size_t>(pp.object.head), WordClass::Noun);
        if (!(noun && isOneOf(noun->lemma, {"door", "gate", "tunnel", "window", "park", "city",
                                            "town", "forest", "street", "hall", "room", "wall",
                                            "field", "country", "area", "crowd", "building"})))
            return choiceFor(prep, context, c ? "を通じて" : "を通じた");
    }
    // "shown in bytes", "a timeout in seconds": the unit counted in (バイト単位で, 秒単位の).
    if (prep == "in" && pp.object.head >= 0 && pp.object.det < 0 && pp.object.number < 0 &&
        pp.object.possessor < 0 && pp.object.adjectives.empty() && pp.object.nounMods.empty() &&
        reading(static_cast<size_t>(pp.object.head), WordClass::Noun, kInflS) &&
        isOneOf(headTranslation(pp.object), {"バイト", "キロバイト", "メガバイト", "ギガバイト",
                                             "ビット", "ピクセル", "行", "ブロック", "文字"}))
        return choiceFor(prep, context, c ? "単位で" : "単位の");
    // "reported on the standard error stream", "printed on the terminal": where the output
    // goes (標準エラーストリームに).
    if (prep == "on" && c && !pp.fronted && pp.object.head >= 0 && !pp.object.next &&
        isOneOf(r_.words[pp.object.head].lemma,
                {"standard error", "standard output", "standard error stream",
                 "standard output stream", "stderr", "stdout", "terminal", "console", "screen"}))
        return choiceFor(prep, context, "に");
    // "available for a nominal fee", "for no more than the cost of distribution": the price
    // it comes at (わずかな手数料で).
    if (prep == "for" && c && !pp.fronted && pp.object.head >= 0 &&
        isOneOf(r_.words[pp.object.head].lemma,
                {"cost", "fee", "price", "charge", "nominal fee", "handling fee"}))
        return choiceFor(prep, context, "で");
    // "are not truncated on systems which ...", "do not happen on practical platforms": the
    // systems a denial holds on are set apart from the rest (システムでは).
    if (isOneOf(prep, {"on", "in"}) && c && !pp.fronted && c->vg.neg >= 0 && !c->question &&
        pp.object.head >= 0 && !pp.object.next && pp.object.det < 0 && pp.object.possessor < 0 &&
        pp.notWord < 0 && pp.conj < 0 &&
        isOneOf(norm(static_cast<size_t>(pp.object.head)),
                {"systems", "platforms", "machines", "architectures", "hosts"}) &&
        !(pp.prep > 0 && norm(static_cast<size_t>(pp.prep) - 1) == "only"))
        return choiceFor(prep, context, "では");
    // ("is in automatic mode": what it is, 自動モードです.)
    // ("is due to a bad manual page": what it comes from is its cause, …が原因です; not in a
    // condition whose subject is said with が, which would take two, エラーがバグのための場合.)
    if (c && &pp == modeOfBe(*c)) {
        const bool subjectSaid =
            (stateSubordinate_ || timeOrCondition_ == c) && c->subject &&
            c->subject->head >= 0 &&
            !(c->subject->pronoun && norm(static_cast<size_t>(c->subject->head)) == "it");
        return choiceFor(prep, context,
                         midwayPrep(pp)                     ? "の途中"
                         : prep == "due to" && !subjectSaid ? "が原因"
                         : causePrep(pp)                    ? "のため"
                                                            : "");
    }
    // "precede each with a header": what is put before it (ヘッダーを付ける).
    if (prep == "with" && c && !pp.fronted && precedesWith(*c)) return choiceFor(prep, context, "を");
    // "The entire risk is with the user": where it lies (ユーザーにある).
    if (prep == "with" && c && c->vg.copula && !c->complementNp && c->complementAdj.empty() &&
        !pp.fronted && c->kind == ClauseKind::Statement && c->subject && c->subject->head >= 0 &&
        !c->subject->pronoun)
        return choiceFor(prep, context, "に");
    // "is a trademark of X in the United States": where the noun said after be holds
    // (米国におけるXの商標).
    if (prep == "in" && c && c->vg.copula && c->complementNp && c->complementNp->head >= 0 &&
        !pp.fronted && pp.object.head >= 0 && isCapitalised(static_cast<size_t>(pp.object.head)))
        return choiceFor(prep, context, "における");
    // "the files in the archive": what a container of software holds (アーカイブ内のファイル).
    // "no files on a system", "a different location on the file system": what a system or a
    // disk holds (システム上のファイル).
    if (prep == "on" && !c && pp.object.head >= 0 &&
        [&] {
            const std::string& l = r_.words[pp.object.head].lemma;
            return isOneOf(std::string_view(l).substr(l.rfind(' ') + 1),
                           {"system", "filesystem", "disk", "server", "machine", "host",
                            "computer"});
        }())
        return choiceFor(prep, context, "上の");
    // ("all unused blocks in the file system", "every package in the cache": ファイル
    // システム内の, キャッシュ内の.)
    if (prep == "in" && !c && pp.object.head >= 0 &&
        [&] {
            const std::string& l = r_.words[pp.object.head].lemma;
            return isOneOf(std::string_view(l).substr(l.rfind(' ') + 1),
                           {"archive", "source", "stream", "code", "repository", "buffer",
                            "tarball", "cache", "filesystem", "subdirectory", "memory"}) ||
                   isOneOf(l, {"file system", "package cache"});
        }())
        return choiceFor(prep, context, "内の");
    if (rule) {
        if (!c) {
            // (What a text or a piece of information is on is its subject, Xに関する情報;
            // any other thing on X is where it is or what it applies to, X上の, Xの: "the
            // attributes on the parent directory", 親ディレクトリの属性.)
            const bool topic =
                prep != "on" || pp.prep < 1 ||
                !isNounLike(static_cast<size_t>(pp.prep) - 1) ||
                isOneOf(norm(static_cast<size_t>(pp.prep) - 1),
                        {"information", "info", "documentation", "details", "detail", "notes",
                         "note", "reference", "references", "book", "books", "tutorial",
                         "tutorials", "article", "articles", "paper", "papers", "discussion",
                         "discussions", "comments", "comment", "advice", "tips", "guide",
                         "guides", "chapter", "section", "report", "reports", "feedback",
                         "question", "questions", "help", "data", "statistics", "thoughts",
                         "views", "opinion", "opinions", "lecture", "talk", "research",
                         "study", "studies", "faq", "text", "document", "documents", "manual",
                         "page", "pages", "more", "instructions", "hints", "remarks",
                         "restrictions", "limits", "limitations", "emphasis", "focus",
                         "impact", "effect", "effects", "influence", "dependency",
                         "dependencies", "agreement", "decision"});
            fallback = surface  ? std::string(rule->nounParticle)
                       : topic ? std::string("に関する")
                               : std::string("の");
        } else {
            bool place = false;
            if (c->vg.copula || c->kind == ClauseKind::Existential) place = true;
            if (c->vg.verb >= 0) {
                const Reading* rd = reading(static_cast<size_t>(c->vg.verb), WordClass::Verb);
                const std::string lemma = rd ? rd->lemma : norm(static_cast<size_t>(c->vg.verb));
                place = place || isOneOf(lemma, {"live", "stay", "go", "come", "put", "arrive",
                                                 "sit", "stand", "return", "get", "be", "lie",
                                                 "remain", "exist", "hang", "keep", "store",
                                                 "save", "place", "insert", "move", "copy",
                                                 "install", "paste", "drop", "drag", "load",
                                                 "include", "preserve", "retain", "record",
                                                 "log", "note", "locate", "embed", "create", "extract",
                                                 "append", "appear", "leave", "contain",
                                                 "type", "enter", "hardcode", "hard-code",
                                                 "fit"}) ||
                        // ("listed in those files": written there, ファイルに記載された.)
                        (lemma == "list" && pp.prep == c->vg.verb + 1 &&
                         (listedWhereWritten(static_cast<size_t>(c->vg.verb)) ||
                          listedInField(static_cast<size_t>(c->vg.verb))));
                // "can be found in the manual": where it is (マニュアルにある).
                place = place || foundThere(*c);
                // ("is set on a directory", "is shown on screen", "in various places": where
                // the setting or the text ends up, ディレクトリに設定される, 場所に表示される.)
                const std::string onWhat =
                    pp.object.head >= 0 ? r_.words[pp.object.head].lemma : std::string();
                // (Set on the command line is how it is given, コマンドラインで.)
                place = place ||
                        (prep == "on" && lemma == "set" && onWhat != "command line") ||
                        (prep == "on" && isOneOf(lemma, {"display", "show", "print"}) &&
                         isOneOf(onWhat, {"screen", "display", "terminal", "console"})) ||
                        (prep == "in" && isOneOf(lemma, {"display", "show", "print"}) &&
                         isOneOf(onWhat, {"place", "places", "location", "locations"}));
                // ("document the changes in the changelog": where they are written down,
                // 変更履歴に記録する; "is documented in the manual" is where it is described, で.)
                place = place || (lemma == "document" && !c->vg.passive);
            }
            // ("created in threaded mode", "kept in text form": the way it is done, no place,
            // スレッドモードで.)
            if (prep == "in" && pp.object.head >= 0) {
                const std::string& l = r_.words[pp.object.head].lemma;
                const std::string last = l.substr(l.rfind(' ') == std::string::npos ? 0 : l.rfind(' ') + 1);
                // (What a form holds is kept in it: "retain, in the Source form, all notices".)
                const Reading* v = c->vg.verb >= 0
                                       ? reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)
                                       : nullptr;
                const bool holds = v && isOneOf(v->lemma, {"retain", "preserve", "include",
                                                           "contain", "record", "embed"});
                if (isOneOf(last, {"mode", "manner", "fashion", "style"}) ||
                    (isOneOf(last, {"format", "form"}) && !holds))
                    place = false;
            }
            if (pp.object.head >= 0 &&
                (isTimeNoun(norm(static_cast<size_t>(pp.object.head))) ||
                 norm(static_cast<size_t>(pp.object.head)) == "o'clock") &&
                (prep == "on" || prep == "in" || prep == "at"))
                return choiceFor(prep, context, "に");
            if (pp.object.head >= 0 && toks_[pp.object.head].kind == TokenKind::Number &&
                (prep == "in" || prep == "at"))
                return choiceFor(prep, context, "に");
            // "on the login page", "on the desktop": a place of the screen, で (に for being).
            if (prep == "on" && pp.object.head >= 0 &&
                isOneOf(r_.words[pp.object.head].lemma,
                        {"page", "screen", "desktop", "website", "site", "web site", "server",
                         "disk", "computer", "device", "network", "internet", "tab", "toolbar",
                         "menu", "login page", "home page", "web page", "display", "monitor",
                         "command line", "copy", "medium", "basis", "file system",
                         "system", "phone", "mobile device", "platform"}))
                return choiceFor(prep, context, place ? "に" : "で");
            // "is available at other locations", "in other packages": where it can be had,
            // で (他の場所でも利用できます), not where it is.
            if (c->vg.copula && !pp.fronted && c->complementAdj.size() == 1 &&
                isOneOf(norm(static_cast<size_t>(c->complementAdj[0])),
                        {"available", "unavailable"}) &&
                isOneOf(prep, {"in", "at", "on"}))
                return choiceFor(prep, context, "で");
            // "at the end of the output", "at the beginning of the line": a point, に.
            if (prep == "at" && pp.object.head >= 0 &&
                isOneOf(r_.words[pp.object.head].lemma,
                        {"end", "beginning", "start", "top", "bottom", "time", "moment"}))
                return choiceFor(prep, context, "に");
            // "over many years": through that time (にわたって).
            if (prep == "over" && pp.object.head >= 0 &&
                isDurationTranslation(headTranslation(pp.object)))
                return choiceFor(prep, context, "にわたって");
            // "liable to any party": whom the liability is owed to (いかなる当事者に対しても).
            if (prep == "to" && c->vg.copula && !pp.fronted && !c->complementAdj.empty() &&
                isOneOf(norm(static_cast<size_t>(c->complementAdj.back())),
                        {"liable", "responsible", "held liable"}))
                return choiceFor(prep, context, "に対して");
            // "is the same as X" (Xと同じ), "is the same for all levels" (すべてのレベルで同じ).
            if (c->vg.copula && !pp.fronted && c->complementNp && c->complementNp->head >= 0 &&
                norm(static_cast<size_t>(c->complementNp->head)) == "same" &&
                (prep == "as" || prep == "for"))
                return choiceFor(prep, context, prep == "as" ? "と" : "で");
            // "is different from X", "is compatible with X": what it is set beside (Xと異なる,
            // Xと互換性がある).
            // ("is separate from X": set apart from it, Xとは別です.)
            if (c->vg.copula && !pp.fronted && !c->complementAdj.empty() && prep == "from" &&
                isOneOf(norm(static_cast<size_t>(c->complementAdj.back())),
                        {"different", "distinct", "separate"}))
                return choiceFor(prep, context, anyOtherCompared(pp.object) ? "とも" : "とは");
            if (c->vg.copula && !pp.fronted && !c->complementAdj.empty() &&
                ((prep == "from" &&
                  isOneOf(norm(static_cast<size_t>(c->complementAdj.back())),
                          {"different", "distinct", "separate"})) ||
                 (prep == "with" &&
                  isOneOf(norm(static_cast<size_t>(c->complementAdj.back())),
                          {"compatible", "incompatible", "consistent", "identical"})) ||
                 // ("Same as -v": -vと同じです.)
                 (prep == "as" && norm(static_cast<size_t>(c->complementAdj.back())) == "same") ||
                 // ("is equivalent to the -I option": -Iオプションと同等です.)
                 (prep == "to" &&
                  isOneOf(norm(static_cast<size_t>(c->complementAdj.back())),
                          {"equivalent", "identical", "equal"}))))
                return choiceFor(prep, context, "と");
            // "the notice file distributed with this work", "materials provided with the
            // distribution": what it comes along with (この作品と共に配布される).
            if (prep == "with" && !pp.fronted && c->vg.verb >= 0 && c->vg.passive &&
                pp.object.head >= 0 && !pp.object.pronoun &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                        {"distribute", "provide", "supply", "ship", "bundle"}) &&
                isOneOf(r_.words[pp.object.head].lemma,
                        {"distribution", "work", "software", "program", "package", "library",
                         "product", "source", "sources", "source code"}))
                return choiceFor(prep, context, "と共に");
            // "the file associated with the device": what it is tied to (デバイスに関連付け
            // られた).
            if (prep == "with" && !pp.fronted && c->vg.verb >= 0 &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma == "associate")
                return choiceFor(prep, context, "に");
            // ("compared with each other", "interfere with one another": 互いに.)
            if (prep == "with" && pp.object.head >= 0 && headTranslation(pp.object) == "互い")
                return choiceFor(prep, context, "に");
            // "with your account", "with two arguments": a thing used, で; "with a friend": と.
            // ("recover it with git reset": so is a command run, git resetで.)
            if (prep == "with" && pp.object.head >= 0 && !pp.object.pronoun &&
                (r_.words[pp.object.head].wordClass != WordClass::ProperNoun ||
                 commandNames_.count(pp.object.head)) &&
                !isAnimateTranslation(headTranslation(pp.object)))
                return choiceFor(prep, context, "で");
            // "in ten days", "in a few seconds": after that time (10日後に).
            if (prep == "in" && pp.object.head >= 0 &&
                (pp.object.number >= 0 || pp.object.det >= 0) &&
                isDurationTranslation(headTranslation(pp.object)))
                return choiceFor(prep, context, "後に");
            // "speaks of several options", "reports on the results": what is spoken of
            // (いくつかのオプションについて話す).
            if ((prep == "of" || prep == "on") && !pp.fronted && !c->object && c->vg.verb >= 0) {
                const Reading* v = reading(static_cast<size_t>(c->vg.verb), WordClass::Verb);
                if (v && (isOneOf(v->lemma, {"speak", "talk", "report", "comment", "lecture"}) ||
                          (prep == "of" && isOneOf(v->lemma, {"hear", "warn", "write"}))))
                    return choiceFor(prep, context, "について");
                // ("become aware of the problem": what one comes to notice, 問題に気付く.)
                if (v && prep == "of" && v->lemma == "become aware")
                    return choiceFor(prep, context, "に");
            }
            // "You need the package for most functions", "values can be used for addresses":
            // what a thing is needed or used for (ほとんどの機能にはパッケージが必要です,
            // アドレスに使えます).
            if (prep == "for" && !pp.fronted && !legal_ && c->vg.verb >= 0 &&
                pp.object.head >= 0 && !pp.object.gerund && pp.object.number < 0 &&
                norm(static_cast<size_t>(pp.object.head)).find("purpose") == std::string::npos &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)) {
                const std::string& lemma =
                    reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma;
                if (isOneOf(lemma, {"need", "require"})) return choiceFor(prep, context, "には");
                if (lemma == "use") return choiceFor(prep, context, "に");
            }
            // ("a file opened for reading": what it is opened to be used for, 読み込み用に.)
            if (prep == "for" && !pp.fronted && c->vg.verb >= 0 && pp.object.head >= 0 &&
                pp.object.first == pp.object.last && !pp.object.next &&
                isOneOf(norm(static_cast<size_t>(pp.object.head)), {"reading", "writing"}) &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma == "open")
                return choiceFor(prep, context, "用に");
            // ("is supported for compression", "issues reported for Nettle-3.8", "ignored for
            // non-root users": the use, version or users it holds in, 圧縮で, root以外のユーザーで.)
            if (prep == "for" && !pp.fronted && c->vg.verb >= 0 && c->vg.passive &&
                pp.object.head >= 0 && !pp.object.gerund && !pp.object.pronoun &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                        {"support", "report", "ignore"}))
                return choiceFor(prep, context, "で");
            // "Ask the user for confirmation": what is asked for is what is sought
            // (ユーザーに確認を求める).
            if (prep == "for" && askFor(*c)) return choiceFor(prep, context, "を");
            // "check the log file for error messages": what is looked for in the thing checked
            // (エラーメッセージがないかログファイルを確認する).
            // ("Each directory is scanned for font files": the same, the thing checked its
            // subject, フォントファイルがないか.)
            if (prep == "for" && !pp.fronted &&
                ((c->object && c->object->head >= 0 && pp.prep > c->object->last &&
                  !c->vg.passive) ||
                 (c->vg.passive && c->subject && c->subject->head >= 0)) &&
                c->vg.verb >= 0 &&
                pp.object.head >= 0 && !pp.object.gerund && !pp.object.pronoun &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                        {"check", "inspect", "examine", "scan", "analyze", "analyse", "probe",
                         "search"}))
                return choiceFor(prep, context, "がないか");
            // "is not recommended for most makefiles", "is not permitted for an ordinary
            // user": those a leave or an advice holds for (一般ユーザーには許可されていません).
            if (prep == "for" && !pp.fronted && !legal_ && c->vg.passive && !c->object &&
                c->vg.verb >= 0 && pp.object.head >= 0 && !pp.object.gerund &&
                pp.object.whClause < 0 &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                        {"recommend", "suggest", "permit", "allow", "forbid", "prohibit"}))
                return choiceFor(prep, context, "には");
            // "recommend this License for works of reference": whom or what it is
            // recommended to (参照の作品に勧める).
            if (prep == "for" && !pp.fronted && c->object && c->vg.verb >= 0 &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                        {"recommend", "suggest"}))
                return choiceFor(prep, context, "に");
            // "See the manual for details": what the reader looks it up for (詳細については).
            if (prep == "for" && c->kind == ClauseKind::Imperative &&
                c->vg.verb >= 0 && reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                        {"see", "refer to", "consult", "read"}))
                return choiceFor(prep, context, "については");
            // "liable for any claim", "responsible for determining ...": what one answers
            // for (請求について責任を負う).
            if (prep == "for" && c->vg.copula && !pp.fronted && !c->complementAdj.empty() &&
                isOneOf(norm(static_cast<size_t>(c->complementAdj.back())),
                        {"liable", "responsible", "accountable", "held liable"}))
                return choiceFor(prep, context, "について");
            // "for historical reasons", "for security reasons": the ground, 歴史的な理由で.
            if (prep == "for" && !pp.fronted && pp.object.head >= 0 && !pp.object.gerund &&
                (r_.words[pp.object.head].lemma == "reason" ||
                 endsWith(r_.words[pp.object.head].lemma, " reason")) &&
                pp.object.relative == nullptr &&
                pp.object.pps.empty())
                return choiceFor(prep, context, "で");
            // "it is easiest for me", "translate to certain responsibilities for you": whom it
            // holds for, 私にとって (what is done for someone keeps のために).
            if (prep == "for" && !pp.fronted && pp.object.pronoun && pp.object.head >= 0 &&
                !pp.object.next &&
                isOneOf(norm(static_cast<size_t>(pp.object.head)), {"you", "me", "us"}) &&
                c->kind == ClauseKind::Statement &&
                (c->vg.copula ||
                 (c->vg.verb >= 0 && reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                  isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                          {"translate to", "translate into", "become", "mean", "matter",
                           "remain", "seem", "work"}))))
                return choiceFor(prep, context, "にとって");
            // "accept responsibility for the consequences", "disclaims any liability for
            // claims", "charge a fee for the distribution": what one answers or pays for
            // (結果について責任を受け入れる).
            // ("charge a copying fee for any distribution": what a fee is asked for is what
            // it is set against, 配布に対して; each thing of several, one by one, 各コピーに
            // ついて; royalties for the exercise of rights, 行使について.)
            if (prep == "for" && !pp.fronted && c->object && c->object->head >= 0 &&
                pp.prep > c->object->head && pp.object.head >= 0 && !pp.object.gerund &&
                !pp.object.pronoun) {
                std::string paid = r_.words[c->object->head].lemma;
                paid = paid.substr(paid.rfind(' ') == std::string::npos ? 0 : paid.rfind(' ') + 1);
                const bool each = pp.object.det >= 0 &&
                                  isOneOf(norm(static_cast<size_t>(pp.object.det)), {"each", "every"});
                if (isOneOf(paid, {"fee", "fees"}) && !each)
                    return choiceFor(prep, context, "に対して");
                if (isOneOf(paid, {"responsibility", "liability", "compensation", "fee",
                                   "royalty", "royalties", "charge", "payment"}))
                    return choiceFor(prep, context, "について");
            }
            // "mandatory for short options", "necessary for the build": what the quality
            // holds for (短いオプションに必須).
            if (prep == "for" && c->vg.copula && !pp.fronted && !c->complementAdj.empty()) {
                // ("useful for determining the type": what it serves to do, 判定するのに.)
                if (pp.object.gerund && pp.object.whClause < 0 && !out_.empty() &&
                    isOneOf(norm(static_cast<size_t>(c->complementAdj.back())),
                            {"useful", "helpful", "suitable", "handy", "convenient"}) &&
                    out_.back().word < 0 && out_.back().text == "こと" &&
                    choiceFor(prep, context, "").empty()) {
                    out_.pop_back();
                    return choiceFor(prep, context, "のに");
                }
                return choiceFor(prep, context, "に");
            }
            // "charge a fee for each copy": each thing it is done for (各コピーについて).
            if (prep == "for" &&
                ((pp.object.det >= 0 &&
                  isOneOf(norm(static_cast<size_t>(pp.object.det)), {"each", "every"})) ||
                 (pp.object.partOf >= 0 && norm(static_cast<size_t>(pp.object.partOf)) == "each")))
                return choiceFor(prep, context, "について");
            // "to the extent permitted by law": within that range (法律で許される範囲で).
            if (prep == "to" && pp.object.head >= 0 && r_.words[pp.object.head].lemma == "extent")
                return choiceFor(prep, context, "で");
            // "There is no warranty for the program": what there is, or is not, for it
            // (プログラムには保証はない).
            if (prep == "for" && c->kind == ClauseKind::Existential && !pp.fronted)
                return choiceFor(prep, context, "には");
            // "performed only for the specified types", "works for executables", "is not
            // permitted for files of that kind": a thing, not an end, is what the act is done
            // to or holds for (指定された種類に対してのみ); an act or an end keeps のために.
            // "marked for translation", "selected for installation": what the thing is
            // picked out to undergo (翻訳の対象としてマークされる).
            if (prep == "for" && !pp.fronted && c->vg.verb >= 0 && pp.object.head >= 0 &&
                !pp.object.next && pp.object.det < 0 && !pp.object.gerund &&
                isActOrEndNoun(r_.words[pp.object.head].lemma) &&
                !isPurposeNoun(r_.words[pp.object.head].lemma) &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                        {"mark", "select", "flag", "schedule", "queue", "tag", "choose", "pick"}))
                return choiceFor(prep, context, "の対象として");
            // "has been out for a day", "pause for the amount of time given", "for the
            // duration of the copyright": how long it lasts (1日の間, 時間の量だけ, 著作権の
            // 期間中).
            if (prep == "for" && !pp.fronted && pp.object.head >= 0 && !pp.object.next &&
                pp.object.number < 0 && !pp.object.gerund &&
                (isDurationTranslation(headTranslation(pp.object)) ||
                 isOneOf(r_.words[pp.object.head].lemma,
                         {"period", "duration", "decade", "lifetime", "amount"}))) {
                const bool amount = r_.words[pp.object.head].lemma == "amount";
                if (!amount || (!pp.object.pps.empty() && pp.object.pps[0].object.head >= 0 &&
                                r_.words[pp.object.pps[0].object.head].lemma == "time"))
                    return choiceFor(prep, context,
                                     amount ? "だけ"
                                     : isOneOf(r_.words[pp.object.head].lemma,
                                               {"period", "duration", "lifetime"})
                                         ? "中"
                                         : "の間");
            }
            // "aiming for the highest ratio": what is aimed at (最高の比率を目指す); so is
            // what one is prompted for (コメントを促される).
            if (prep == "for" && !pp.fronted && !c->object && c->vg.verb >= 0 &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                        {"aim", "strive", "shoot", "prompt"}))
                return choiceFor(prep, context, "を");
            // "a group is created for the new user", "echo messages for the user": what is
            // made for people is theirs to use (新規ユーザー用に), what is said or written for
            // them is aimed at them (ユーザー向けに).
            if (prep == "for" && !pp.fronted && !legal_ && pp.object.head >= 0 &&
                !pp.object.pronoun && !pp.object.gerund && !pp.object.next &&
                pp.object.relative == nullptr && pp.object.pps.empty() && c->vg.verb >= 0 &&
                reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                isAudienceTranslation(headTranslation(pp.object))) {
                const std::string& v =
                    reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma;
                if (isOneOf(v, {"create", "add", "allocate", "reserve", "set up", "generate",
                                "assign"}))
                    return choiceFor(prep, context, "用に");
                if (isOneOf(v, {"echo", "print", "display", "show", "output", "write",
                                "develop", "design", "provide", "publish", "document",
                                "describe", "explain", "prepare"}))
                    return choiceFor(prep, context, "向けに");
            }
            // ("refer to the page for further details": what one looks for there, 詳細については.)
            if (prep == "for" && !pp.fronted && pp.object.head >= 0 && !pp.object.next &&
                isOneOf(r_.words[pp.object.head].lemma, {"detail", "details", "information"}))
                return choiceFor(prep, context, "については");
            // (What is made, developed, designed or set up for a thing is made for its sake:
            // "developed for the GNOME Project", "configure the server for a small network",
            // ネットワークのために.)
            if (prep == "for" && !pp.fronted && !legal_ && pp.object.head >= 0 &&
                !pp.object.gerund && pp.object.whClause < 0 && pp.object.number < 0 &&
                !(c->vg.verb >= 0 && reading(static_cast<size_t>(c->vg.verb), WordClass::Verb) &&
                  isOneOf(reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)->lemma,
                          {"develop", "design", "write", "make", "build", "create", "produce",
                           "implement", "prepare", "configure", "set up", "optimize",
                           "optimise", "tune", "adjust", "customize", "adapt", "tailor",
                           "localize", "continue", "last", "wait", "pause", "sleep",
                           "run"})) &&
                !isActOrEndNoun(r_.words[pp.object.head].lemma.empty()
                                    ? norm(static_cast<size_t>(pp.object.head))
                                    : r_.words[pp.object.head].lemma,
                                pp.object.det < 0 && pp.object.possessor < 0 &&
                                    !reading(static_cast<size_t>(pp.object.head),
                                             WordClass::Noun, kInflS)) &&
                !isPeopleTranslation(headTranslation(pp.object)) &&
                !(pp.object.pronoun &&
                  isOneOf(norm(static_cast<size_t>(pp.object.head)),
                          {"you", "me", "us", "him", "her", "them", "yourself", "others"})))
                return choiceFor(prep, context, "に対して");
            // "by Friday", "by the end of the month": a deadline.
            if (prep == "by" && pp.object.head >= 0 &&
                (isTimeNoun(norm(static_cast<size_t>(pp.object.head))) ||
                 isTimeWord(norm(static_cast<size_t>(pp.object.head))) ||
                 norm(static_cast<size_t>(pp.object.head)) == "o'clock"))
                return choiceFor(prep, context, "までに");
            fallback =
                !surface ? (place ? "に" : "で")
                : place && !rule->placeParticle.empty() ? rule->placeParticle : rule->verbParticle;
        }
        return choiceFor(prep, context, fallback);
    }
    // "within the file": inside it (ファイル内で); "within 30 days" keeps 以内に.
    if (prep == "within" && pp.object.head >= 0 && pp.object.number < 0 &&
        !isDurationTranslation(headTranslation(pp.object))) {
        // (Where a thing is contained or kept: ファイル内に含まれる.)
        const Reading* v = c && c->vg.verb >= 0
                               ? reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)
                               : nullptr;
        const bool place = v && isOneOf(v->lemma, {"contain", "include", "store", "save", "keep",
                                                   "put", "place", "locate", "embed", "insert"});
        return choiceFor(prep, context, !c ? "内の" : place ? "内に" : "内で");
    }
    // A preposition the grammar does not know: its dictionary translation follows the noun.
    std::string t = translation(pp.prep, WordClass::Preposition);
    // "is in charge of the release": the verb of the preposition is the predicate; only its
    // particle follows the noun (リリースを担当している).
    if (c && verbalPredicatePp(*c) == &pp)
        return subjectToAfterBe(pp) ? choose(pp.prep, "の対象に") : verbalPrep(t).first;
    // One that is a verb ("in charge of": を担当する, "based on": に基づく) modifies the
    // noun as it stands.
    const bool verbal = std::any_of(std::begin(kVerbEndings), std::end(kVerbEndings),
                                    [&](const char* e) { return endsWith(t, e); });
    // ("any warranties, including but not limited to X, are disclaimed": in a clause the
    // phrase still describes what it names, set off by a comma, Xを含むがこれに限定されない、.)
    // (Its own comma after the phrase says that one.)
    if (c && endsWith(t, "限定されない") && !overrides_.count(pp.prep))
        return pp.fronted || (pp.object.last >= 0 &&
                              norm(static_cast<size_t>(pp.object.last) + 1) == ",")
                   ? t
                   : t + "、";
    // ("all packs except the largest": what is left out of the things named, 最大のパックを
    // 除くすべてのパック.)
    if (!c && t == "を除いて" && !overrides_.count(pp.prep)) return choose(pp.prep, "を除く");
    // (A habit is a state before its noun: Yaccに慣れている人.)
    if (!c && endsWith(t, "慣れる") && !overrides_.count(pp.prep))
        return choose(pp.prep, t.substr(0, t.size() - 3) + "ている");
    // ("items in need of feedback": one that ends as an adjective before a noun describes it
    // as it stands, フィードバックが必要な項目.)
    return c || verbal || endsWith(t, "な") ? t : t + "の";
}

// A phrase starting at first that stands after a denial or "without" in its clause.
bool Grammar::deniedBefore(int first) const {
    for (size_t k = static_cast<size_t>(std::max(first, 0)); k-- > 0;) {
        const std::string& w = norm(k);
        if (isOneOf(w, {"not", "n't", "never", "without"})) return true;
        if (isPunct(k) || w == "of" || subordinator(w) || isOneOf(w, {"and", "or", "that"}))
            return false;
    }
    return false;
}

// "any" denied by the clause it stands in ("does not grant any rights") or by "without":
// no such thing at all. Inside an "of" phrase it stays unsaid ("of any kind").
// A not, never or without before the word in its clause.
bool Grammar::deniedBefore(size_t first) const {
    for (size_t k = first; k-- > 0;) {
        const std::string& w = norm(k);
        if (isOneOf(w, {"not", "n't", "never", "without", "cannot"})) return true;
        if (isPunct(k) || w == "of" || subordinator(w) || isOneOf(w, {"and", "or", "that"}))
            return false;
    }
    return false;
}

// A licence's "no" earlier in the clause ("makes no representations about the suitability
// of this software for any purpose", "takes on no responsibility or liability for any use"):
// what it denies reaches every "any" after it, across of-phrases and an "or" of nouns, up to
// the clause's end.
bool Grammar::noBefore(size_t first) const {
    if (!legal_) return false;
    for (size_t k = first; k-- > 0;) {
        const std::string& w = norm(k);
        if (w == "no" && at(k + 1) && !isPunct(k + 1) &&
            !isOneOf(norm(k + 1), {"longer", "more", "one", "matter", "later", "less"}))
            return true;
        if (isPunct(k) || subordinator(w) ||
            isOneOf(w, {"and", "but", "that", "which", "who", "if", "unless", "whether"}))
            return false;
    }
    return false;
}

bool Grammar::deniedAny(const NounPhrase& np) const {
    // (Not before an adjective: "without any intervening whitespace" stays plain.)
    // (A manual's "do not create any files" is plain too: ファイルを作成しない; the
    // emphatic いかなる…も is a licence's, and a notice's prohibition: "may not be removed
    // from any source distribution".)
    // (A participle closing a licence's sentence goes before it: ソフトウェアの使用から生じる
    // いかなる損害についても.)
    // ("or any damages whatsoever resulting from ...": whatsoever makes it emphatic, after
    // the list's or and before its participle too.)
    // (So does a licence's damage "arising from" or "resulting from" what it names: not
    // liable for any damages arising from its use, その使用から生じるいかなる損害についても.)
    // (A list's participle stands on its last item: "any claim, damages or other liability
    // arising from ...".)
    const NounPhrase* described = &np;
    // (Not past an item with its own determiner: "any damages of any kind, or any damages
    // whatsoever resulting from ...".)
    while (!described->relative && described->next &&
           (described->next->det < 0 ||
            norm(static_cast<size_t>(described->next->det)) == "other"))
        described = described->next.get();
    const Clause* arising = described->relative.get();
    const bool stressed =
        np.whatsoever >= 0 ||
        (legal_ && arising && (described != &np || !np.listRelative) && arising->relWord < 0 &&
         arising->vg.verb >= 0 && arising->vg.verb > described->head &&
         (text::startsWith(norm(static_cast<size_t>(arising->vg.verb)), "arising") ||
          text::startsWith(norm(static_cast<size_t>(arising->vg.verb)), "resulting")));
    // (A licence's "without any express or implied warranty" is emphatic with its adjectives
    // too: いかなる明示的または黙示的な保証も.)
    if (np.first <= 0 || (np.pps.size() > 0 && !legal_) ||
        (np.relative && !np.listRelative && !stressed) ||
        (!np.adjectives.empty() && !legal_))
        return false;
    if (noBefore(static_cast<size_t>(np.first))) return true;
    for (size_t k = static_cast<size_t>(np.first); k-- > 0;) {
        const std::string& w = norm(k);
        // (A licence's verbs of giving up deny what they take: "disclaims any liability",
        // "waives any right to ...": いかなる責任も否認します.)
        if (legal_ && k + 1 == static_cast<size_t>(np.first) &&
            isOneOf(w, {"disclaim", "disclaims", "waive", "waives"}))
            return true;
        if (isOneOf(w, {"not", "n't", "never", "without"}) || (stressed && w == "in no event"))
            return legal_ || (w == "not" && k > 0 && isOneOf(norm(k - 1), {"may", "must", "shall"}));
        if (stressed && !isOneOf(w, {";", ":", "."}) && !subordinator(w)) continue;
        // ("may not be removed or altered from any ...": the denial holds for both verbs.)
        if (isOneOf(w, {"and", "or"}) && k > 0 && reading(k - 1, WordClass::Verb, kInflEd) &&
            reading(k + 1, WordClass::Verb, kInflEd) && !isNounLike(k + 1))
            continue;
        if (isPunct(k) || w == "of" || subordinator(w) || isOneOf(w, {"and", "or", "that"}))
            return false;
    }
    return false;
}

// "you can use make with any programming language", "may choose any version": any one the
// reader likes, 任意の (not "any other", "any such", "any later version").
bool Grammar::freeChoiceAny(const NounPhrase& np) const {
    // (A noun with its own phrase or clause is said as it stands: "for any distribution of
    // this Package", このパッケージの配布に対して.)
    if (np.det < 0 || np.det + 1 >= static_cast<int>(n()) || overrides_.count(np.det) ||
        np.pronoun || np.head <= np.det || !np.pps.empty() || np.relative ||
        isOneOf(norm(static_cast<size_t>(np.det) + 1),
                {"other", "such", "later", "subsequent", "additional", "further", "one", "more",
                 "kind", "way", "purpose", "time"}))
        return false;
    for (size_t k = static_cast<size_t>(np.det); k-- > 0;) {
        const std::string& w = norm(k);
        if (isOneOf(w, {"can", "may"}))
            return !isOneOf(norm(k + 1), {"not", "n't", "never", "only"}) && !deniedBefore(static_cast<int>(k));
        if (isPunct(k) || subordinator(w) ||
            isOneOf(w, {"not", "n't", "never", "without", "no", "if", "that", "which", "who",
                        "and", "or", "but"}))
            return false;
    }
    return false;
}

const char* const Grammar::kVerbEndings[] = {"う", "く", "ぐ", "す", "つ", "ぬ", "ぶ", "む", "る"};

void Grammar::genNp(const NounPhrase& np) {
    if (&np == namedObject_) {
        // (said before the condition after all: the condition keeps its pronoun)
        namedObject_ = nullptr;
        pronounNames_ = nullptr;
    } else if (&np == pronounNames_) {
        const NounPhrase* named = namedObject_;
        pronounNames_ = namedObject_ = nullptr;
        setClass(np.head, WordClass::Pronoun);
        genNp(*named);
        objectAsPronoun_ = named;
        return;
    } else if (&np == objectAsPronoun_) {
        objectAsPronoun_ = nullptr;
        emit(npNumber(np) == 2 ? "それら" : "それ", np.head);
        return;
    }
    if (np.notAlt) {
        genNp(*np.notAlt);
        emit("ではなく", np.notAltWord);
        emitParticle(choiceFor("comma", "", "、"));
    }
    // ("neither option": of the two, not one, どちらのオプションも.)
    if (np.neither >= 0 && !np.next && np.head >= 0 && np.head != np.neither)
        emit("どちらの", np.neither);
    // ("the libraries all have ...": the things, then all of them, ライブラリすべて.)
    if (np.floatQuant >= 0 && quantSaid_ != &np) {
        const NounPhrase* outer = quantSaid_;
        quantSaid_ = &np;
        genNp(np);
        quantSaid_ = outer;
        const std::string& q = norm(static_cast<size_t>(np.floatQuant));
        setClass(np.floatQuant, WordClass::Determiner);
        emit(choose(np.floatQuant, q == "all"    ? "すべて"
                                   : q == "both" ? "両方"
                                                 : "それぞれ"),
             np.floatQuant);
        return;
    }
    // ("no more than the cost": the amount, then 以下.)
    if (np.noMoreThan >= 0 && boundSaid_ != &np) {
        const NounPhrase* outer = boundSaid_;
        boundSaid_ = &np;
        genNp(np);
        boundSaid_ = outer;
        emit("以下", np.noMoreThan);
        return;
    }
    // ("count how many files exist": the things the clause holds of, then their number,
    // 存在するファイルの数.)
    if (np.howMany >= 0 && countSaid_ != &np) {
        const NounPhrase* outer = countSaid_;
        countSaid_ = &np;
        genNp(np);
        countSaid_ = outer;
        emit(norm(static_cast<size_t>(np.howMany)) == "much" ? "の量" : "の数", np.howMany);
        return;
    }
    // ("the first three of which": そのうち最初の3つ.)
    if (np.ofWhich >= 0) {
        emit(choose(np.ofWhich + 1, "そのうち"), np.ofWhich + 1);
        if (np.pronoun && np.head + 1 == np.ofWhich) {
            const std::string& q = norm(static_cast<size_t>(np.head));
            const int count = numberWordValue(q);
            setClass(np.head, count >= 0 || isNumber(static_cast<size_t>(np.head))
                                  ? WordClass::Number
                                  : WordClass::Determiner);
            emit(count > 0 && count <= 20 ? std::to_string(count) + "つ"
                 : isNumber(static_cast<size_t>(np.head)) ? r_.words[np.head].surface + "つ"
                 : choose(np.head, q == "most"       ? "ほとんど"
                                   : q == "some"     ? "一部"
                                   : q == "all"      ? "すべて"
                                   : q == "many"     ? "多く"
                                   : q == "several"  ? "いくつか"
                                   : q == "each"     ? "それぞれ"
                                   : q == "both"     ? "両方"
                                   : q == "a few" || q == "few" ? "いくつか"
                                                     : "いずれか"),
                 np.head);
            return;
        }
    }
    // "derived from or based on the Project": the object the prepositions share is said at
    // the first (プロジェクトから), the later ones take it as それ (またはそれに基づく).
    if (np.shared) {
        if (np.sharedAgain) emitParticle("それ");
        else genNp(*np.shared);
        return;
    }
    const bool inList = commaList_;
    commaList_ = false;
    const bool outerCoordinated = coordinated_;
    coordinated_ = inList || (np.next && norm(static_cast<size_t>(np.conjWord)) == ",");
    // "the State of California": the name and 州 (カリフォルニア州).
    if (!np.next && np.head >= 0 && np.pps.size() == 1 && !np.relative && np.adjectives.empty() &&
        np.nounMods.empty() && r_.words[np.head].surface == "State" &&
        norm(static_cast<size_t>(np.pps[0].prep)) == "of" && np.pps[0].object.head >= 0 &&
        !np.pps[0].object.next && np.pps[0].object.pps.empty() && np.pps[0].object.det < 0 &&
        isCapitalised(static_cast<size_t>(np.pps[0].object.head)) && !overrides_.count(np.head)) {
        genNp(np.pps[0].object);
        setClass(np.pps[0].prep, WordClass::Preposition);
        // (A name that already says it: カリフォルニア州.)
        if (!out_.empty() && endsWith(out_.back().text, "州")) {
            setClass(np.head, WordClass::Noun);
        } else {
            translation(np.head, WordClass::Noun);
            emit(choose(np.head, "州"), np.head);
        }
        coordinated_ = outerCoordinated;
        return;
    }
    // "without warranties or conditions of any kind": none of either, of any kind
    // (いかなる種類の保証または条件もなしで).
    if (!inList && np.next && !sharedOf_ && !np.next->next && np.head >= 0 && np.first > 0 &&
        norm(static_cast<size_t>(np.first - 1)) == "without" && np.pps.empty() && np.det < 0 &&
        !np.relative && np.next->head >= 0 && np.next->det < 0 && np.next->pps.size() == 1 &&
        norm(static_cast<size_t>(np.next->pps[0].prep)) == "of" &&
        np.next->pps[0].object.head >= 0 &&
        norm(static_cast<size_t>(np.next->pps[0].object.head)) == "any kind" &&
        !overrides_.count(np.next->pps[0].object.head)) {
        const Pp& kind = np.next->pps[0];
        translation(kind.object.head, WordClass::Noun);
        emit(choose(kind.object.head, "いかなる種類"), kind.object.head);
        emitParticle("の");
        sharedOf_ = &kind;
        genNp(np);
        sharedOf_ = nullptr;
        alsoWord_ = kind.object.head;
        coordinated_ = outerCoordinated;
        return;
    }
    // "the trademarks, service marks, or logos of any Contributor": an "of" phrase on the last
    // of three or more bare nouns is said of them all, first (コントリビューターの商標、...).
    // (Two nouns too, the first after "the": "the distribution or licensing of Covered
    // Software": 対象ソフトウェアの配布またはライセンス供与.)
    // ("without warranties or conditions of any kind": いかなる種類の保証や条件もなしで.)
    const auto kindOf = [&](const NounPhrase& q) {
        return q.pps.size() == 1 && norm(static_cast<size_t>(q.pps[0].prep)) == "of" &&
               q.pps[0].object.head >= 0 && !q.pps[0].object.next &&
               norm(static_cast<size_t>(q.pps[0].object.head)) == "any kind";
    };
    const NounPhrase* lastItem = &np;
    while (lastItem->next) lastItem = lastItem->next.get();
    const bool deniedKind = np.next && !inList && !sharedOf_ && kindOf(*lastItem) &&
                            deniedBefore(np.first) &&
                            !overrides_.count(lastItem->pps[0].object.head);
    // ("any claims or losses relating to infringement", "advertising or publicity pertaining
    // to the software": what the last of the items is about, they all are, said first;
    // 侵害に関する請求または損失.)
    if (!inList && np.next && !sharedOf_) {
        const NounPhrase* last = &np;
        bool bare = true;
        for (; last->next; last = last->next.get())
            bare = bare && last->pps.empty() && !last->relative && !last->ownerPhrase &&
                   !last->pronoun && (last == &np || (last->det < 0 && last->possessor < 0));
        if (bare && last->pps.size() == 1 && !last->relative && !last->pronoun &&
            last->det < 0 && last->possessor < 0 && last->pps[0].object.head >= 0 &&
            isOneOf(norm(static_cast<size_t>(last->pps[0].prep)), {"relating to", "pertaining to"})) {
            sharedOf_ = &last->pps[0];
            genNp(sharedOf_->object);
            emit(translation(sharedOf_->prep, WordClass::Preposition), sharedOf_->prep);
            genNp(np);
            sharedOf_ = nullptr;
            coordinated_ = outerCoordinated;
            return;
        }
    }
    if (!inList && np.next && !sharedOf_ &&
        (np.next->next || deniedKind ||
         // ("all copies or substantial portions of the Software": of both, ソフトウェアの
         // すべてのコピーまたは重要な部分.)
         (np.det >= 0 && norm(static_cast<size_t>(np.det)) == "all" && np.head >= 0 &&
          np.adjectives.empty() && np.nounMods.empty() && np.possessor < 0 &&
          np.next->head >= 0 && np.next->det < 0 && np.next->possessor < 0 && !np.next->next &&
          isOneOf(norm(static_cast<size_t>(np.conjWord)), {"and", "or"}) &&
          reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
          reading(static_cast<size_t>(np.next->head), WordClass::Noun, kInflS)) ||
         // ("for layout and rendering of text": two bare nouns, テキストのレイアウトと描画.)
         ((np.det >= 0 ? norm(static_cast<size_t>(np.det)) == "the"
                       : np.possessor < 0 && np.adjectives.empty() && np.nounMods.empty() &&
                             np.next->det < 0 && np.next->adjectives.empty() &&
                             !np.pronoun && !np.next->pronoun) &&
          np.head >= 0 &&
          np.next->head >= 0 && isOneOf(norm(static_cast<size_t>(np.conjWord)), {"and", "or"}) &&
          // (both singular or both plural: "the file and copies of the license" are two;
          // a noun before a compound in the plural shares its head: "the access and
          // modification times of each file")
          (!reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) ==
               !reading(static_cast<size_t>(np.next->head), WordClass::Noun, kInflS) ||
           (np.det >= 0 && np.next->det < 0 && np.next->adjectives.empty() &&
            np.next->nounMods.empty() && np.adjectives.empty() && np.nounMods.empty() &&
            norm(static_cast<size_t>(np.next->head)).find(' ') != std::string::npos &&
            reading(static_cast<size_t>(np.next->head), WordClass::Noun, kInflS)))))) {
        const NounPhrase* last = &np;
        bool bare = true;
        // (Each item but the first without a determiner of its own: "the notice, the
        // license and the copy of the file" keeps the phrase on the copy.)
        for (; last->next; last = last->next.get())
            bare = bare && last->pps.empty() && !last->relative && !last->ownerPhrase &&
                   last->adjectives.empty() && last->number < 0 &&
                   (last == &np || (last->det < 0 && last->possessor < 0));
        // ("redistribution and use in source and binary forms": so is the form acts are in.)
        const auto formOf = [&](const Pp& pp) {
            return norm(static_cast<size_t>(pp.prep)) == "in" && pp.object.head >= 0 &&
                   (endsWith(r_.words[pp.object.head].lemma, "form") ||
                    endsWith(r_.words[pp.object.head].lemma, "forms"));
        };
        if (bare && last->pps.size() == 1 && !last->relative && last->det < 0 &&
            last->possessor < 0 &&
            (norm(static_cast<size_t>(last->pps[0].prep)) == "of" || formOf(last->pps[0])) &&
            !last->pps[0].object.gerund) {
            sharedOf_ = &last->pps[0];
            if (deniedKind) {
                setClass(sharedOf_->prep, WordClass::Preposition);
                translation(sharedOf_->object.head, WordClass::Noun);
                emit(choose(sharedOf_->object.head, "いかなる種類"), sharedOf_->object.head);
                emitParticle("の");
            } else {
                genNp(sharedOf_->object);
                emitParticle(particleFor(*sharedOf_, nullptr));
            }
            genNp(np);
            if (deniedKind) alsoWord_ = sharedOf_->object.head;
            sharedOf_ = nullptr;
            coordinated_ = outerCoordinated;
            return;
        }
    }
    // "the users and groups listed in those files": a participle or relative clause on the
    // last of bare nouns joined by and/or describes them all, said first (それらのファイルに
    // 記載されたユーザーとグループ).
    if (!inList && np.next && !sharedRelative_) {
        // ("the documentation and/or other materials provided with the distribution": other
        // keeps the item bare.)
        const auto plain = [&](const NounPhrase& x) {
            return (x.adjectives.empty() ||
                    (x.adjectives.size() == 1 && x.adjectives[0] >= 0 &&
                     norm(static_cast<size_t>(x.adjectives[0])) == "other")) &&
                   (x.det < 0 || norm(static_cast<size_t>(x.det)) == "other");
        };
        const NounPhrase* last = &np;
        bool bare = true;
        for (; last->next; last = last->next.get())
            bare = bare && last->pps.empty() && !last->relative && !last->ownerPhrase &&
                   !last->examples && last->number < 0 && !last->pronoun &&
                   (last == &np || (last->possessor < 0 && plain(*last)));
        // (Not one said after the statement instead.)
        if (last->relative.get() != relativeAfter_ &&
            ((np.listRelative && last->relative) ||
             (bare && last->relative && last->pps.empty() && last->possessor < 0 &&
              plain(*last) && !last->pronoun && !last->relative->thinker &&
              last->relative->forWord < 0))) {
            sharedRelative_ = last->relative.get();
            const int outerHead = relHead_;
            relHead_ = last->head;  // (the noun it is said of, for the verb's sense)
            genClause(*last->relative, false, false, true);
            relHead_ = outerHead;
            genNp(np);
            sharedRelative_ = nullptr;
            coordinated_ = outerCoordinated;
            return;
        }
    }
    if (np.whatsoever >= 0) emit("", np.whatsoever);
    // ("the \"main worktree\" prepared by git-init(1)": what describes a term in quotes from
    // after them is said before them, 「…」 holding the term alone.)
    const Clause* outerAfter = relativeAfter_;
    if (np.quoteOpen >= 0 && quotedTerms_.count(np.quoteOpen) && np.relative &&
        np.relative->vg.verb > np.quoteClose && np.relative.get() != sharedRelative_ &&
        np.relative.get() != relativeAfter_) {
        const int outerHead = relHead_;
        relHead_ = np.head;
        genClause(*np.relative, false, false, true);
        relHead_ = outerHead;
        relativeAfter_ = np.relative.get();
    }
    if (np.quoteOpen >= 0) emit("「", np.quoteOpen);
    // ("more than one of -i, -f, -n": the part is of the whole list, -i、-f、-nのうち複数.)
    const NounPhrase* outerPartList = partOfList_;
    if (np.next && np.partOf >= 0 && !overrides_.count(np.partOf) &&
        isOneOf(norm(static_cast<size_t>(np.partOf)), {"more than", "more", "one", "any"}))
        partOfList_ = &np;
    // (Things listed after the preposition like are examples too: "tools like Make and
    // Ninja"; liked, they are not.)
    const NounPhrase* outerExamples = examplesList_;
    if (np.next && np.first > 0 && norm(static_cast<size_t>(np.first) - 1) == "like" &&
        np.node >= 0 && r_.nodes[np.node].parent >= 0 &&
        r_.nodes[r_.nodes[np.node].parent].code == static_cast<int>(NodeCode::PrepPhrase))
        examplesList_ = &np;
    // ("with one argument or no arguments", "with no arguments or one argument": an item
    // denied by its own no among items that are not, 引数なしで; not said so as the object a
    // verb acts on, 価格なしを.)
    const bool sayNone = &np == saysNone_ || (noneAmongOthers(np) && &np != clauseObject_);
    const auto deniedByNo = [&](const NounPhrase& x) {
        return x.det >= 0 && norm(static_cast<size_t>(x.det)) == "no" && !overrides_.count(x.det);
    };
    const size_t coreFrom = out_.size();
    genNpCore(np);
    // ("only 10 bytes", "only a few seconds": a count in units said whole keeps its limit,
    // 10バイトだけ.)
    if (np.only >= 0 && !np.next && !overrides_.count(np.only) &&
        std::none_of(out_.begin() + static_cast<std::ptrdiff_t>(std::min(coreFrom, out_.size())),
                     out_.end(), [&](const Term& t) { return t.word == np.only; })) {
        setClass(np.only, WordClass::Adverb);
        translation(np.only, WordClass::Adverb);
        emit(choose(np.only, "だけ"), np.only);
    }
    if (sayNone && deniedByNo(np)) {
        translation(np.det, WordClass::Determiner);
        emit(choose(np.det, "なし"), np.det);
    }
    if (np.quoteClose >= 0) {
        // (an "only" before the quotes limits the quoted term from outside them: 「nice値」だけ)
        if (np.only >= 0 && np.only < np.quoteOpen && !out_.empty() && out_.back().word == np.only)
            out_.insert(out_.end() - 1, Term{"」", np.quoteClose});
        else
            emit("」", np.quoteClose);
        // (after the quotes when it follows them: 「切り離されたHEAD」（ない場合）)
        if (np.ifAny > np.quoteClose) sayIfAny(np);
    }
    relativeAfter_ = outerAfter;
    if (np.andSoOn >= 0) emit(translation(np.andSoOn, WordClass::Noun), np.andSoOn);
    // ("both old and new archives": the two kinds its adjectives name, 古いアーカイブと新しい
    // アーカイブの両方.)
    if (!np.next && np.both >= 0) emit(choose(np.both, "の両方"), np.both);
    if (np.next) {
        const std::string& conj = norm(static_cast<size_t>(np.conjWord));
        const bool isOr = conj == "or";
        // (An item of a list joined by a comma: "、"; a comma before the closing "and" goes.)
        // ("X, Y, or Z" and "X, Y and Z": the word closing a list, 、または / 、および.)
        // (", as well as" joining two is no list's close: 字句解析器とスペル辞書)
        const bool listEnd = conj != "," && conj != ";" && np.conjWord > 0 &&
                             (inList || (isOneOf(norm(static_cast<size_t>(np.conjWord - 1)),
                                                 {",", ";"}) &&
                                         conj != "as well as"));
        // A question offers a choice (お茶かコーヒー); elsewhere "or" is または.
        // (So do two counts standing for things: 1つか2つ.)
        const bool asks = (!r_.words.empty() && r_.words.back().surface == "?") ||
                          (np.head >= 0 && countAlone(static_cast<size_t>(np.head)) &&
                           np.next->head >= 0 && countAlone(static_cast<size_t>(np.next->head))) ||
                          onlyPairCount(np);
        // ("cannot read from standard input or other sources", "tools such as gdb or
        // valgrind": two things denied together or given as examples are joined by や outside
        // a licence, 標準入力やその他のソース, gdbやvalgrindのような.)
        // (So are two things a clause denies after them: "dpkg or any other tool will not
        // allow ...", dpkgやその他のツールは….)
        const auto deniedAfter = [&](int last) {
            for (size_t k = static_cast<size_t>(std::max(last, 0)) + 1; at(k); ++k) {
                const std::string& w = norm(k);
                if (isOneOf(w, {"not", "n't", "never", "cannot"})) return true;
                if (isPunct(k) || subordinator(w) ||
                    isOneOf(w, {"and", "or", "but", "that", "which", "who", "of"}))
                    return false;
            }
            return false;
        };
        const size_t before = static_cast<size_t>(std::max(np.first, 0));
        const bool eitherAlike =
            isOr && !listEnd && !asks && !legal_ && np.either < 0 && !np.next->next &&
            ((np.first > 0 &&
              (deniedBefore(before) || norm(before - 1) == "like" ||
               (norm(before - 1) == "as" && before > 1 && norm(before - 2) == "such"))) ||
             deniedAfter(np.next->last) ||
             (np.det >= 0 && norm(static_cast<size_t>(np.det)) == "no"));
        // ("standard input, output and error": bare nouns listed after a compound whose first
        // word is an adjective each make that compound of their own when it is a word,
        // 標準入力、標準出力、標準エラー.)
        if (!inList && np.head >= 0 && np.adjectives.empty() && np.nounMods.empty()) {
            const std::string& whole = norm(static_cast<size_t>(np.head));
            const size_t space = whole.find(' ');
            const auto readings = space == std::string::npos ? std::vector<Reading>{}
                                                             : lookupKey(whole.substr(0, space));
            const auto isNoun = [](const Reading& rd) {
                return rd.wordClass == WordClass::Noun && !rd.translations.empty() &&
                       rd.translations.front() != "-";
            };
            if (std::any_of(readings.begin(), readings.end(),
                            [](const Reading& rd) { return rd.wordClass == WordClass::Adjective; }))
                for (const NounPhrase* k = np.next.get(); k; k = k->next.get()) {
                    if (k->head < 0 || k->det >= 0 || k->possessor >= 0 || k->pronoun ||
                        !k->adjectives.empty() || !k->nounMods.empty() || k->relative ||
                        (k->next && !k->pps.empty()))
                        break;
                    const std::string& lemma = r_.words[k->head].lemma.empty()
                                                   ? norm(static_cast<size_t>(k->head))
                                                   : r_.words[k->head].lemma;
                    const std::string key = whole.substr(0, space) + " " + lemma;
                    const auto own = lookupKey(key);
                    if (lemma.find(' ') != std::string::npos ||
                        std::none_of(own.begin(), own.end(), isNoun))
                        break;
                    sharedMods_[k->head] = key;
                }
        }
        std::string text = conj == "nor" ? std::string("も")  // AもBも
                           : conj == "," || conj == ";" ? choiceFor("comma", "", "、")
                           : isOr      ? choiceFor("or", "N", listEnd    ? "、または"
                                                              : asks ? "か"
                                                              : eitherAlike ? "や" : "または")
                                       : choiceFor("and", "N", listEnd ? "、および" : "と");
        // ("messages and other outputs": the rest of the kind after the one thing named,
        // joined by や, メッセージやその他の出力.)
        if (conj == "and" && !listEnd && np.conjWord + 1 < static_cast<int>(n()) &&
            norm(static_cast<size_t>(np.conjWord) + 1) == "other" &&
            choiceFor("and", "N", "").empty())
            text = "や";
        // ("the calls which are made by a process and the signals which it receives": two
        // things each with a clause of its own are parted by a comma after the と.)
        if (conj == "and" && text == "と" && np.relative && np.relative->vg.verb >= 0 &&
            np.next->relative && np.next->relative->vg.verb >= 0 && !np.next->next)
            text = "と、";
        // ("the cost of distribution plus a nominal fee": an amount added to another,
        // 配布の費用にわずかな手数料を加えた額.)
        const auto amount = [&](const NounPhrase& x) {
            return x.head >= 0 && isOneOf(r_.words[x.head].lemma,
                                          {"cost", "fee", "price", "charge", "amount", "sum",
                                           "nominal fee", "handling fee", "shipping cost"});
        };
        const bool added = conj == "plus" && !np.next->next && amount(np) && amount(*np.next);
        // ("tools such as gdb and valgrind", "such as gdb, bfd, and readline": examples are
        // some of many, joined by や and listed by commas alone before the など closing them,
        // gdbやvalgrindなどの, gdb、bfd、readlineなどの.)
        const bool example = [&] {
            for (const NounPhrase* x = examplesList_; x; x = x->next.get())
                if (x == &np) return true;
            return false;
        }();
        if (example && (conj == "and" || conj == "or") && choiceFor(conj, "N", "").empty())
            text = listEnd ? "、" : "や";
        if (added) text = "に";
        // ("the type of mount, plus any additional options": one more thing after its comma,
        // マウントの種類と、追加のオプション.)
        if (conj == "plus" && listEnd && !np.next->next && choiceFor("and", "N", "").empty())
            text = "と、";
        // ("documentation and/or other materials": および/または.)
        if (conj == "and" && norm(static_cast<size_t>(np.conjWord) + 1) == "/" &&
            norm(static_cast<size_t>(np.conjWord) + 2) == "or")
            text = listEnd ? "、および/または" : "および/または";
        // "X, Y, etc.": など follows the last item without a comma (X、Yなど).
        // (So does "X, Y and the like": X、Yなど.)
        if ((conj == "," || conj == "and") && !np.next->next && np.next->head >= 0 &&
            isOneOf(norm(static_cast<size_t>(np.next->head)),
                    {"etc.", "etc", "the like", "and so on", "and so forth"}))
            text = "";
        if (sayNone && deniedByNo(np) && deniedByNo(*np.next) && conj == "and" &&
            choiceFor("and", "N", "").empty())
            text = "、";
        const size_t firstEnd = out_.size();
        emit(text, np.conjWord);
        if (conj != ",") r_.words[np.conjWord].wordClass = WordClass::Conjunction;
        if (np.optionAdverb >= 0) {
            emit("（", np.optionAdverb - 1);
            emit(translation(np.optionAdverb, WordClass::Adverb), np.optionAdverb);
            emit("）", np.optionAdverb + 1);
        }
        commaList_ = conj == ",";
        // ("claims, damages or other liability", "Memcheck and the other tools": other closing
        // a list is the rest of its kind, その他の.)
        int otherWord = -1;
        if ((conj == "and" || conj == "or") && np.next->head >= 0 && !np.next->next) {
            const NounPhrase& last = *np.next;
            if (last.det >= 0 && norm(static_cast<size_t>(last.det)) == "other")
                otherWord = last.det;
            else if (!last.adjectives.empty() &&
                     norm(static_cast<size_t>(last.adjectives.front())) == "other")
                otherWord = last.adjectives.front();
            if (otherWord >= 0 && overrides_.count(otherWord)) otherWord = -1;
        }
        // ("(no untracked files and no changes)": each thing of a list in brackets denied by
        // its own no says it, …なし、…なし.)
        const NounPhrase* outerNone = saysNone_;
        if (&np == saysNone_ ||
            (isOr && deniedByNo(*np.next) && !deniedByNo(np) && &np != clauseObject_))
            saysNone_ = np.next.get();
        const size_t nextFrom = out_.size();
        const NounPhrase* outerItem = listItemAfterConj_;
        listItemAfterConj_ = conj == "and" || conj == "or" ? np.next.get() : nullptr;
        genNp(*np.next);
        listItemAfterConj_ = outerItem;
        saysNone_ = outerNone;
        if (added) emitParticle("を加えた額");
        for (size_t k = nextFrom; otherWord >= 0 && k < out_.size(); ++k)
            if (out_[k].word == otherWord && out_[k].text == "他の")
                out_[k].text = choose(otherWord, "その他の");
        // ("the password and group files": two nouns said in Japanese share the noun after
        // the second, said after each, パスワードファイルとグループファイル; names keep it once,
        // adduserとdeluserコマンド.)
        // (A singular noun after "the" or "a" is a thing of its own unless the parse found the
        // two sharing the noun: "the file and check marks", ファイルとチェック記号.)
        if (np.head >= 0 && np.head + 1 == np.conjWord && np.next->head == np.conjWord + 2 &&
            (np.sharedHead == np.next->head || np.det < 0 ||
             isOneOf(norm(static_cast<size_t>(np.det)),
                     {"most", "many", "several", "all", "both", "few", "various", "multiple",
                      "what", "which", "some", "any", "other"})) &&
            (conj == "and" || conj == "or") && !np.next->next && np.next->det < 0 &&
            np.next->possessor < 0 && np.next->nounMods.size() == 1 &&
            np.next->nounMods[0] == np.conjWord + 1 && np.next->adjectives.empty() &&
            // ("certain kernel or mount parameters": what describes the pair comes before it,
            // 特定のカーネルパラメーターまたはマウントパラメーター.)
            (np.adjectives.empty() || np.sharedHead == np.next->head) &&
            // (a name before the first, "emacsen-common install and remove scripts", is both
            // scripts' owner: emacsen-commonインストールスクリプトと削除スクリプト)
            (np.nounMods.empty() ||
             (np.sharedHead == np.next->head && verbNounMods_.count(np.head))) &&
            !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
            reading(static_cast<size_t>(np.next->head), WordClass::Noun, kInflS) &&
            norm(static_cast<size_t>(np.next->head)).find(' ') == std::string::npos) {
            const auto saidAt = [&](size_t from, size_t to, int word) -> const Term* {
                const Term* found = nullptr;
                for (size_t k = from; k < to; ++k)
                    if (out_[k].word == word) {
                        if (found) return nullptr;
                        found = &out_[k];
                    }
                return found;
            };
            const auto japanese = [](const Term* t) {
                return t && !t->text.empty() &&
                       std::none_of(t->text.begin(), t->text.end(), [](char ch) {
                           return static_cast<unsigned char>(ch) < 0x80;
                       });
            };
            const Term* first = saidAt(0, firstEnd, np.head);
            const Term* second = saidAt(nextFrom, out_.size(), np.next->nounMods[0]);
            const Term* shared = saidAt(nextFrom, out_.size(), np.next->head);
            // (Not where the second takes の before it, 配布の条項: the pair shares it so,
            // ライセンスと配布の条項.)
            if (japanese(first) && japanese(second) && japanese(shared) &&
                out_[firstEnd - 1].word == np.head && second + 1 == shared)
                out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(firstEnd),
                            Term{shared->text, -1});
        }
        // ("the access and modification times": a bare noun before a compound of two words
        // the dictionary holds whole makes that compound of its own where it is a word,
        // アクセス時刻と更新時刻.)
        if (np.head >= 0 && np.head + 1 == np.conjWord && np.next->head == np.conjWord + 1 &&
            (conj == "and" || conj == "or") && !np.next->next && np.next->det < 0 &&
            np.next->possessor < 0 && np.next->nounMods.empty() && np.next->adjectives.empty() &&
            np.adjectives.empty() && np.nounMods.empty() && np.possessor < 0 && !np.pronoun &&
            np.pps.empty() && !overrides_.count(np.head) && firstEnd > 0 &&
            out_[firstEnd - 1].word == np.head &&
            has(static_cast<size_t>(np.head), WordClass::Noun)) {
            const std::string& compound = r_.words[np.next->head].lemma.empty()
                                              ? norm(static_cast<size_t>(np.next->head))
                                              : r_.words[np.next->head].lemma;
            const std::string& own = r_.words[np.head].lemma.empty()
                                         ? norm(static_cast<size_t>(np.head))
                                         : r_.words[np.head].lemma;
            const size_t space = compound.find(' ');
            if (space != std::string::npos && compound.find(' ', space + 1) == std::string::npos &&
                own.find(' ') == std::string::npos)
                for (const auto& rd : lookupKey(own + compound.substr(space)))
                    if (rd.wordClass == WordClass::Noun && !rd.translations.empty() &&
                        rd.translations.front() != "-") {
                        out_[firstEnd - 1].text = choose(np.head, rd.translations.front());
                        break;
                    }
        }
        // ("not liable for any claim, damages or other liability": the whole list denied takes
        // も after its particle, いかなる請求、損害、または他の責任についても.)
        if (np.det >= 0 && norm(static_cast<size_t>(np.det)) == "any" && alsoWord_ < 0 &&
            deniedAny(np))
            alsoWord_ = np.det;
        // ("either the file or the directory": ファイルまたはディレクトリのどちらか.)
        // (of three or more, one of them: ファイル、ディレクトリ、またはリンクのいずれか)
        if (np.either >= 0)
            emit(choose(np.either, np.next && np.next->next ? "のいずれか" : "のどちらか"),
                 np.either);
        if (np.both >= 0) emit(choose(np.both, "の両方"), np.both);
        if (np.only >= 0) {
            setClass(np.only, WordClass::Adverb);
            translation(np.only, WordClass::Adverb);
            emit(choose(np.only, "だけ"), np.only);
        }
    }
    if (partOfList_ == &np) {
        const bool several = isOneOf(norm(static_cast<size_t>(np.partOf)), {"more than", "more"});
        translation(np.partOf, has(static_cast<size_t>(np.partOf), WordClass::Determiner)
                                   ? WordClass::Determiner
                                   : WordClass::Number);
        setClass(np.partOf, WordClass::Determiner);
        emitParticle(several ? "のうち" : "の");
        emit(choose(np.partOf, several ? "複数" : "いずれか"), np.partOf);
    }
    partOfList_ = outerPartList;
    examplesList_ = outerExamples;
    coordinated_ = outerCoordinated;
}

// "its Contribution, if any", "the head if none": the thing holds only where there is one
// (（ある場合）), or where there is none of the other (（ない場合）).
void Grammar::sayIfAny(const NounPhrase& np) {
    setClass(np.ifAny, WordClass::Conjunction);
    setClass(np.ifAny + 1, WordClass::Pronoun);
    emit(norm(static_cast<size_t>(np.ifAny) + 1) == "none" ? "（ない場合）" : "（ある場合）",
         np.ifAny);
}

void Grammar::genNpCore(const NounPhrase& np) {
    if (np.head < 0) return;
    // (A date goes from the year down: 2000年5月.)
    if (np.year >= 0) {
        setClass(np.year, WordClass::Number);
        emit(numberText(np.year), np.year);
        emitParticle("年");
    }
    if (np.superWhole) {
        // これらのツールの中で最も人気のあるもの
        genNp(*np.superWhole);
        emit(choose(np.superOf, "の中で"), np.superOf);
        for (int a : np.adjectives) {
            translation(a, WordClass::Adverb);
            emit(choose(a, norm(static_cast<size_t>(a)) == "least" ? "最も少なく" : "最も"), a);
        }
        std::string t = translation(np.head, WordClass::Adjective);
        if (np.adjectives.empty() && !overrides_.count(np.head)) {
            // ("the largest": 最も大きい, the adjective's own form.)
            const Reading* rd = reading(static_cast<size_t>(np.head), WordClass::Adjective, kInflEst);
            if (rd && !rd->translations.empty()) t = rd->translations.front();
            emitParticle("最も");
        }
        emit(t, np.head);
        if (predType(t) == ja::PredType::Copula && !endsWith(t, "の") && !endsWith(t, "な") &&
            !endsWith(t, "た") && !endsWith(t, "る"))
            emitParticle("な");
        emitParticle("もの");
        return;
    }
    if (np.atLeast >= 0) emit(translation(np.atLeast, WordClass::Adverb), np.atLeast);
    // "files larger than 10 MB": 10 MBより大きいファイル; "a path relative to the
    // directory": ディレクトリからの相対パス.
    if (np.postObject) {
        const std::string& prep = norm(static_cast<size_t>(np.postPrep));
        setClass(np.postAdj, WordClass::Adjective);
        setClass(np.postPrep, prep == "than" ? WordClass::Conjunction : WordClass::Preposition);
        genNp(*np.postObject);
        // ("options specific to GNU": GNU固有のオプション.)
        const bool ownTo = prep == "to" && !overrides_.count(np.postAdj) &&
                           isOneOf(norm(static_cast<size_t>(np.postAdj)), {"specific", "unique"});
        if (ownTo) {
            emit(choose(np.postAdj, "固有の"), np.postAdj);
        } else if (spaceLeftOn(np)) {
            // ("the space available on the file system": what is free there, ファイルシステム
            // の空き容量; the head says it.)
            translation(np.postAdj, WordClass::Adjective);
            emit(choose(np.postAdj, "の"), np.postAdj);
        } else if (prep == "to" && norm(static_cast<size_t>(np.postAdj)) == "relative" &&
                   !overrides_.count(np.postAdj) && choiceFor(prep, "N", "").empty()) {
            // ("a path relative to the current directory": measured from it, 現在のディレクトリ
            // からの相対パス.)
            emit("からの", np.postPrep);
            translation(np.postAdj, WordClass::Adjective);
            emit(choose(np.postAdj, "相対"), np.postAdj);
        } else if (prep == "to" && norm(static_cast<size_t>(np.postAdj)) == "common" &&
                   !overrides_.count(np.postAdj) && choiceFor(prep, "N", "").empty()) {
            // ("lines common to both files": 両方のファイルに共通する行.)
            emit("に", np.postPrep);
            translation(np.postAdj, WordClass::Adjective);
            emit(choose(np.postAdj, "共通する"), np.postAdj);
        } else if (isOneOf(norm(static_cast<size_t>(np.postAdj)), {"known", "unknown"}) &&
                   prep == "to" && !overrides_.count(np.postAdj)) {
            // "files unknown to Git": who does not know them (Gitが知らないファイル).
            emit("が", np.postPrep);
            translation(np.postAdj, WordClass::Adjective);
            emit(choose(np.postAdj, norm(static_cast<size_t>(np.postAdj)) == "known"
                                        ? "知っている"
                                        : "知らない"),
                 np.postAdj);
        } else if (prep == "than" && norm(static_cast<size_t>(np.postAdj)) == "other" &&
                   !overrides_.count(np.postAdj)) {
            emit(choose(np.postPrep, "以外"), np.postPrep);
            translation(np.postAdj, WordClass::Adjective);
            emit(choose(np.postAdj, "の"), np.postAdj);
        } else {
            emit(choiceFor(prep, "N",
                           prep == "than"   ? "より"
                           : prep == "to"   ? "に"
                           : prep == "from" && norm(static_cast<size_t>(np.postAdj)) == "available"
                               ? "から"
                           : isOneOf(prep, {"in", "on", "at"}) &&
                                   norm(static_cast<size_t>(np.postAdj)) == "available"
                               ? "で"
                           : isOneOf(prep, {"in", "on", "at", "within"}) &&
                                   norm(static_cast<size_t>(np.postAdj)) == "present"
                               ? "に"
                           : isOneOf(prep, {"via", "through"}) &&
                                   norm(static_cast<size_t>(np.postAdj)) == "available"
                               ? "を通じて"
                           : prep == "for"  ? "に"
                           : prep == "by" || prep == "in" ? "で"
                           // ("a compiler compliant with the standard": what the quality
                           // answers to, 標準に準拠した; a likeness is with と.)
                           : prep == "with" &&
                                   !isOneOf(norm(static_cast<size_t>(np.postAdj)),
                                            {"compatible", "incompatible", "consistent",
                                             "inconsistent", "identical", "similar", "equal",
                                             "equivalent", "different", "close", "relative",
                                             "adjacent", "proportional"})
                               ? "に"
                           : prep == "from" && isOneOf(norm(static_cast<size_t>(np.postAdj)),
                                                       {"reachable", "accessible", "visible"})
                               ? "から"
                           // ("a different disk from the original": set apart, とは異なる)
                           : prep == "from" ? "とは"
                                            : "と"),
                 np.postPrep);
            std::string t = translation(np.postAdj, WordClass::Adjective);
            // (A likeness or a habit is a state: gzipに似ている, Yaccに慣れている.)
            if ((t == "似る" || t == "慣れる") && !overrides_.count(np.postAdj))
                t = choose(np.postAdj, t.substr(0, t.size() - 3) + "ている");
            else if (t == "似た" && !overrides_.count(np.postAdj))
                t = choose(np.postAdj, "似ている");
            emit(t, np.postAdj);
            if (predType(t) == ja::PredType::Copula && !endsWith(t, "の") && !endsWith(t, "な") &&
                !endsWith(t, "た") && !isKatakanaTerm(t) && !endsWith(t, "同じ"))
                emitParticle("な");
        }
    }
    // "a file named out.txt": out.txtという名前のファイル; "called": という.
    // ("a section entitled \"History\"": 「History」という題名のセクション.)
    if (np.named >= 0) {
        const size_t name = static_cast<size_t>(np.named) + 1;
        setClass(np.named, WordClass::Verb);
        if (np.namedClose >= 0) {
            setClass(static_cast<int>(name), WordClass::Punctuation);
            emit("「", static_cast<int>(name));
            for (int k = static_cast<int>(name) + 1; k < np.namedClose; ++k) {
                setClass(k, WordClass::ProperNoun);
                emit(keptText(k), k);
            }
            setClass(np.namedClose, WordClass::Punctuation);
            emit("」", np.namedClose);
        } else {
            setClass(static_cast<int>(name), WordClass::ProperNoun);
            emit(keptText(static_cast<int>(name)), static_cast<int>(name));
        }
        const std::string& how = norm(static_cast<size_t>(np.named));
        translation(np.named, WordClass::Verb);
        emit(choose(np.named, how == "named"    ? "という名前の"
                              : how == "called" ? "という"
                                                : "という題名の"),
             np.named);
    }
    // "a text editor such as vi or emacs": the examples first (viまたはemacsなどのテキスト
    // エディター).
    if (np.examples) {
        setClass(np.suchAs, WordClass::Adverb);
        setClass(np.suchAs + 1, WordClass::Preposition);
        const NounPhrase* outerExamples = examplesList_;
        examplesList_ = np.examples.get();
        genNp(*np.examples);
        examplesList_ = outerExamples;
        // ("such as HEAD, index, etc.": the list already ends in など, said once.)
        if (out_.empty() || out_.back().text != "など")
            emit(choose(np.suchAs, "など"), np.suchAs);
        emitParticle("の");
    }
    if (np.placed >= 0 && isOneOf(norm(static_cast<size_t>(np.placed)), {"earlier", "later"})) {
        // (where on the command line, before or after the others: コマンドラインで後にある)
        const int on = np.placed + 1, line = np.placed + 3;
        setClass(np.placed, WordClass::Adverb);
        setClass(on, WordClass::Preposition);
        setClass(on + 1, WordClass::Determiner);
        setClass(line, WordClass::Noun);
        emit(translation(line, WordClass::Noun), line);
        emit("で", on);
        translation(np.placed, WordClass::Adverb);
        emit(choose(np.placed, norm(static_cast<size_t>(np.placed)) == "earlier" ? "前にある"
                                                                                : "後にある"),
             np.placed);
    } else if (np.placed >= 0) {
        setClass(np.placed, WordClass::Adverb);
        std::string t = translation(np.placed, WordClass::Adverb);
        if (norm(static_cast<size_t>(np.placed)) == "there" && !overrides_.count(np.placed))
            t = choose(np.placed, "そこ");
        // (where the text has it, before its noun: 本書の, not 本書での)
        if (endsWith(t, "で") && t.size() > 3 && !overrides_.count(np.placed))
            t = choose(np.placed, t.substr(0, t.size() - 3));
        emit(t, np.placed);
        emitParticle("の");
    }
    if (np.noMore >= 0)
        emit(choose(np.noMore,
                    norm(static_cast<size_t>(np.noMore)) == "else" ? "他に" : "これ以上"),
             np.noMore);
    if (np.gerund && np.whClause >= 0) {
        const std::string& w = norm(static_cast<size_t>(np.whClause));
        if (w != "what") translation(np.whClause, WordClass::Adverb);
        // (how far a quality holds is said with the quality: それがどれほど大きいか)
        if (w == "how" && std::find(np.gerund->adverbs.begin(), np.gerund->adverbs.end(),
                                    np.whClause) == np.gerund->adverbs.end())
            emit(choose(np.whClause, "どのように"), np.whClause);
        if (w == "why") emit(choose(np.whClause, "なぜ"), np.whClause);
        if (w == "when") emit(choose(np.whClause, "いつ"), np.whClause);
        genClause(*np.gerund, false, false, false);
        if (!out_.empty() && copulaLast()) out_.pop_back();
        if (w == "where") emit(choose(np.whClause, "ところ"), np.whClause);
        else emitParticle(w == "whether" ? "かどうか" : "か");
        if (w == "whether") setClass(np.whClause, WordClass::Conjunction);
        if (w == "whether" && np.howWord >= 0) {
            setClass(np.howWord, WordClass::Adverb);
            emitParticle("と");
            emit(choose(np.howWord, "その方法"), np.howWord);
        }
        return;
    }
    if (np.gerund) {
        if (np.whichNoun >= 0) {
            translation(np.whatWord, WordClass::Determiner);
            emit(choose(np.whatWord, "どの"), np.whatWord);
            emit(translation(np.whichNoun, WordClass::Noun), np.whichNoun);
            emitParticle("を");
        } else if (np.whatWord >= 0) {
            setClass(np.whatWord, WordClass::Pronoun);
            translation(np.whatWord, WordClass::Pronoun);
            emit(choose(np.whatWord, "何"), np.whatWord);
            emitParticle("を");
        }
        // ("without editing it": the act not done is said by the verb itself, 編集せずに;
        // a licence says it in full, 影響することなく.)
        const bool without = !legal_ && np.whatWord < 0 && np.howWord < 0 && np.first > 0 &&
                             norm(static_cast<size_t>(np.first - 1)) == "without";
        const Clause* outerWithout = withoutAct_;
        if (without) withoutAct_ = np.gerund.get();
        genClause(*np.gerund, false, false, false);
        withoutAct_ = outerWithout;
        if (without && !out_.empty() && out_.back().word < 0 &&
            (out_.back().text == "ずに" || out_.back().text == "なく"))
            return;
        if (np.whichNoun >= 0) {
            emitParticle("か");
        } else if (np.whatWord >= 0) {
            // 何をするべきか is written 何をすべきか
            if (!out_.empty() && out_.back().text == "する") out_.back().text = "す";
            else if (!out_.empty() && out_.back().text == "る" && out_.size() > 1 &&
                     endsWith(out_[out_.size() - 2].text, "す"))
                out_.pop_back();
            emitParticle("べきか");
        } else if (np.howWord >= 0) {
            setClass(np.howWord, WordClass::Adverb);
            emit(choose(np.howWord, "方法"), np.howWord);
        } else {
            // ("moved to being a conffile": what the thing is, said before こと, である.)
            if (!out_.empty() && out_.back().word < 0 && out_.back().text == "だ")
                out_.back().text = "である";
            // (The act of a cause or a case takes ため or 場合 itself: いっぱいであるため.)
            if (actOfCauseOrCase(np)) return;
            emitParticle("こと");
        }
        return;
    }
    // A quantity or a kind said first, then what it is of (100メガバイトのメモリ).
    auto partFirst = [&](const NounPhrase& part) {
        genNpCore(part);
        // "more than 100 megabytes of memory": 100メガバイトを超えるメモリ.
        if (!out_.empty() && out_.back().text == "超" && part.moreThan >= 0)
            out_.back().text = "を超える";
        else
            emitParticle("の");
        genNp(np.pps[0].object);
    };
    // "100 megabytes of memory": the quantity first, 100メガバイトのメモリ.
    // ("the first 10 lines of each file" are part of each file: 各ファイルの最初の10行.)
    // ("several gigabytes of memory": 数ギガバイトのメモリ.)
    const bool fewOfUnit = np.number < 0 && np.det >= 0 &&
                           unitCount(norm(static_cast<size_t>(np.det)));
    if ((np.number >= 0 || fewOfUnit) && np.pps.size() == 1 && !np.pps[0].object.gerund &&
        norm(static_cast<size_t>(np.pps[0].prep)) == "of" && !np.relative && !np.ownerPhrase &&
        !(np.det >= 0 && norm(static_cast<size_t>(np.det)) == "the")) {
        NounPhrase quantity;
        quantity.first = np.first;
        quantity.head = np.head;
        quantity.number = np.number;
        quantity.moreThan = np.moreThan;
        quantity.approx = np.approx;
        quantity.det = np.det;
        std::string unit = headText(quantity);
        if (isUnitTranslation(unit)) {
            partFirst(quantity);
            return;
        }
    }
    // "an exit status of zero", "a value of 10": the number names the value, said after its
    // noun (終了ステータス0, 値10).
    if (np.det >= 0 && isOneOf(norm(static_cast<size_t>(np.det)), {"a", "an"}) &&
        np.pps.size() == 1 && norm(static_cast<size_t>(np.pps[0].prep)) == "of" &&
        !np.relative && !np.ownerPhrase && np.number < 0 && !np.pps[0].object.next &&
        np.pps[0].object.head >= 0 && np.pps[0].object.det < 0 &&
        np.pps[0].object.pps.empty() && np.pps[0].object.adjectives.empty() &&
        np.pps[0].object.nounMods.empty() && !np.pps[0].object.relative &&
        isNumber(static_cast<size_t>(np.pps[0].object.head)) &&
        np.head >= 0 && reading(static_cast<size_t>(np.head), WordClass::Noun) &&
        !isUnitTranslation(headText(np))) {
        NounPhrase named;
        named.first = np.first;
        named.head = np.head;
        named.det = np.det;
        named.adjectives = np.adjectives;
        named.nounMods = np.nounMods;
        setClass(np.pps[0].prep, WordClass::Preposition);
        genNpCore(named);
        genNp(np.pps[0].object);
        return;
    }
    // "a large number of holds", "a number of files": the quantity before its noun (多数の
    // 保留, 多数のファイル), not the number of them; "a small number of" is 少数の.
    // (So is the plural without an article: "large numbers of blocks", 多数のブロック.)
    if (((np.det >= 0 && isOneOf(norm(static_cast<size_t>(np.det)), {"a", "an"})) ||
         (np.det < 0 && np.possessor < 0 && np.partOf < 0 && np.head >= 0 &&
          isOneOf(norm(static_cast<size_t>(np.head)), {"large numbers", "great numbers"}))) &&
        np.pps.size() == 1 && norm(static_cast<size_t>(np.pps[0].prep)) == "of" &&
        !np.pps[0].object.gerund && !np.relative && !np.ownerPhrase && np.number < 0 &&
        np.nounMods.empty() && !overrides_.count(np.head)) {
        const std::string& h = norm(static_cast<size_t>(np.head));
        const std::string size =
            np.adjectives.size() == 1 ? norm(static_cast<size_t>(np.adjectives[0])) : "";
        // "a minimum of 10 minutes", "a maximum of 5 files": 最低10分, 最大5つのファイル.
        const NounPhrase& of = np.pps[0].object;
        // ("a total of 5 files": 合計5つのファイル.)
        const bool bound = np.adjectives.empty() && isOneOf(h, {"minimum", "maximum", "total"}) &&
                           (of.number >= 0 || (of.head >= 0 && isNumber(of.head)));
        // "a kind of digital search tree": one of its kinds, デジタル探索木の一種.
        if (isOneOf(h, {"kind", "sort"}) && np.adjectives.empty() && of.head >= 0 && !of.next &&
            of.det < 0 && !overrides_.count(np.head)) {
            setClass(np.pps[0].prep, WordClass::Preposition);
            translation(np.head, WordClass::Noun);
            genNp(of);
            emit(choose(np.head, "の一種"), np.head);
            return;
        }
        const char* quantity = bound ? (h == "minimum" ? "最低" : h == "total" ? "合計" : "最大")
                               : h.starts_with("large number") || h.starts_with("great number")
                                   ? "多数の"
                               // ("a series of words": 一連の単語.)
                               : h == "series" && np.adjectives.empty()       ? "一連の"
                               : h != "number" || np.adjectives.size() > 1 ? nullptr
                               : isOneOf(size, {"large", "great", "huge"}) ? "多数の"
                               : size == "small"                          ? "少数の"
                               : size.empty()                             ? "多数の"
                                                                          : nullptr;
        if (quantity) {
            for (int a : np.adjectives) setClass(a, WordClass::Adjective);
            setClass(np.pps[0].prep, WordClass::Preposition);
            translation(np.head, WordClass::Noun);
            // ("a number of these programs": the part after the whole, これらのプログラムの
            // いくつか.)
            const bool named = !bound && !of.next &&
                               ((of.det >= 0 && isDemonstrative(norm(static_cast<size_t>(of.det)))) ||
                                of.possessor >= 0);
            if (named) {
                genNp(of);
                emitParticle("の");
                std::string part = quantity;
                if (endsWith(part, "の")) part.resize(part.size() - 3);
                if (part == "多数") part = "多く";
                emit(choose(np.head, part), np.head);
                return;
            }
            // ("an overly large number of blocks": 過度に多数のブロック.)
            if (h.starts_with("large number") || h.starts_with("great number"))
                for (int a : np.adjectives) emit(gradingAdverb(a), a);
            emit(choose(np.head, quantity), np.head);
            genNp(np.pps[0].object);
            return;
        }
    }
    // "other kinds of works", "this type of file": the kind before what it is a kind of
    // (他の種類の作品), not the kind of the works.
    if (np.pps.size() == 1 && norm(static_cast<size_t>(np.pps[0].prep)) == "of" &&
        !np.pps[0].object.gerund && np.pps[0].object.det < 0 &&
        np.pps[0].object.possessor < 0 && !np.relative && !np.ownerPhrase && np.number < 0 &&
        np.nounMods.empty() && np.head >= 0 &&
        reading(static_cast<size_t>(np.head), WordClass::Noun) &&
        isOneOf(reading(static_cast<size_t>(np.head), WordClass::Noun)->lemma,
                {"kind", "type", "sort"})) {
        NounPhrase kind;
        kind.first = np.first;
        kind.head = np.head;
        kind.det = np.det;
        kind.possessor = np.possessor;
        kind.partOf = np.partOf;
        kind.adjectives = np.adjectives;
        setClass(np.pps[0].prep, WordClass::Preposition);
        partFirst(kind);
        return;
    }
    if (np.appositive) {
        genNp(*np.appositive);
        setClass(np.appositiveComma, WordClass::Punctuation);
        // (things named one by one: XとYという2つのモジュール)
        emit(np.appositive->next ? "という" : "である", np.appositiveComma);
    }
    if (np.alsoRelative) {
        const int outerHead = relHead_;
        relHead_ = np.head;
        genClause(*np.alsoRelative, false, false, true);
        relHead_ = outerHead;
        emitParticle(choiceFor("comma", "", "、"));
    }
    if (np.relative && np.relative.get() != sharedRelative_ && np.relative.get() != relativeAfter_ &&
        np.relativeBracket < 0) {
        // (The noun a passive participle describes is the verb's object: "the option given in
        // this document", 指定されたオプション.)
        const int outerHead = relHead_;
        relHead_ = np.head;
        // ("in the order they appeared in the configuration", "the options it supports":
        // the it or they of a clause on a noun after the subject is the thing the sentence
        // speaks of, said already, 設定に現れた順序, サポートするオプション; not in the subject,
        // whose pronoun is another's: "the order that they are put together may be
        // incorrect", "Bison and the parsers it generates".)
        const Clause* outerManner = mannerRelative_;
        mannerRelative_ = np.head >= 0 && &np != clauseSubject_ &&
                                  (isOneOf(r_.words[np.head].lemma,
                                           {"order", "way", "manner", "sequence"}) ||
                                   !clauseSubject_ || clauseSubject_->head < 0 ||
                                   np.first > phraseEnd(*clauseSubject_))
                              ? np.relative.get()
                              : nullptr;
        genClause(*np.relative, false, false, true);
        mannerRelative_ = outerManner;
        relHead_ = outerHead;
        // ("the same order that it is read": what it is the same as, 読まれるのと同じ順序.)
        if (np.relative->relWord >= 0 && norm(static_cast<size_t>(np.relative->relWord)) == "that" &&
            !np.relative->content &&
            std::any_of(np.adjectives.begin(), np.adjectives.end(),
                        [&](int a) { return norm(static_cast<size_t>(a)) == "same"; })) {
            if (!out_.empty() && isOneOf(out_.back().text, {"な", "の"})) out_.back().text = "な";
            emitParticle("のと");
        }
        if (np.relative->content) {
            if (!out_.empty() && isOneOf(out_.back().text, {"な", "の"})) out_.back().text = "だ";
            emit("という", np.relative->relWord);
        }
        // (the case the noun holds in: 指定されていない場合のデフォルトの動作)
        if (np.relative->relWord >= 0 && norm(static_cast<size_t>(np.relative->relWord)) == "when") {
            if (!out_.empty() && isOneOf(out_.back().text, {"な", "の"})) out_.back().text = "である";
            emit("場合の", np.relative->relWord);
        }
        if (np.relative->thinker) {
            if (!out_.empty() && out_.back().text == "な") out_.back().text = "だ";
            emitParticle("と");
            genClause(*np.relative->thinker, false, false, true);
        }
        // ("the need for the data to be stored": what is needed is the act itself, データが
        // 保存される必要, with no ための.)
        const Reading* forNoun = np.relative->forWord >= 0 && np.head >= 0
                                     ? reading(static_cast<size_t>(np.head), WordClass::Noun)
                                     : nullptr;
        if (forNoun && forNoun->lemma == "need" && !overrides_.count(np.relative->forWord)) {
            if (!out_.empty() && isOneOf(out_.back().text, {"だ", "な"})) out_.back().text = "である";
        } else if (np.relative->forWord >= 0) {
            if (!out_.empty() && isOneOf(out_.back().text, {"だ", "な", "の"}))
                out_.back().text = "である";
            emit("ための", np.relative->forWord);
        }
        if (np.neededTo >= 0) emit(choose(np.neededTo, "ために"), np.neededTo);
    }
    // "the user's preferred web browser": what the owner prefers (ユーザーが好むブラウザー).
    int ownersChoice = -1;
    if (np.ownerPhrase) {
        genNp(*np.ownerPhrase);
        if (!np.adjectives.empty() && np.ownerPhrase->head >= 0 &&
            np.adjectives.front() == np.ownerPhrase->head + 2 &&
            norm(static_cast<size_t>(np.adjectives.front())) == "preferred" &&
            !overrides_.count(np.adjectives.front())) {
            ownersChoice = np.adjectives.front();
            translation(ownersChoice, WordClass::Adjective);
            setClass(ownersChoice, WordClass::Adjective);
            emitParticle("が");
            emit(choose(ownersChoice, "好む"), ownersChoice);
        } else if (np.ownerPhrase->quoteOpen < 0 ||
                   !quotedTerms_.count(np.ownerPhrase->quoteOpen)) {
            // (A term in quotes before its noun names the kind with no particle: 「…」問題.)
            emitParticle("の");
        }
    }
    // "this list of conditions": the demonstrative opens the phrase when what the noun is of
    // has no determiner of its own (この条件の一覧; "this version of the program" keeps
    // プログラムのこのバージョン).
    const bool demonstrativeFirst =
        np.det >= 0 && isDemonstrative(norm(static_cast<size_t>(np.det))) && np.pps.size() == 1 &&
        norm(static_cast<size_t>(np.pps[0].prep)) == "of" && &np.pps[0] != sharedOf_ &&
        np.pps[0].object.det < 0 && np.pps[0].object.possessor < 0 && !np.pps[0].object.gerund &&
        !np.pps[0].object.pronoun && !np.pps[0].object.proper && np.pps[0].object.number < 0 &&
        !np.relative && !np.ownerPhrase;
    if (demonstrativeFirst) emit(translation(np.det, WordClass::Determiner), np.det);
    int kindDenied = -1;  // "without warranty of any kind": いかなる種類の保証も
    bool countsActs = false;  // "the number of retries": 再試行の回数
    const Pp* rangeTo = nullptr;  // the "to" of a range already said with its "from"
    for (const auto& pp : np.pps) {
        if (&pp == sharedOf_) continue;  // said before the list (see genNp)
        if (&pp == rangeTo || &pp == rangeEnd_) continue;
        // "the columns from the first column to the last column": the range before the noun,
        // AからBまでの (the "to" phrase after the first's noun or after the first phrase).
        if (norm(static_cast<size_t>(pp.prep)) == "from" && !overrides_.count(pp.prep) &&
            pp.object.head >= 0 && !pp.object.next) {
            const Pp* to = nullptr;
            if (!pp.object.pps.empty() &&
                norm(static_cast<size_t>(pp.object.pps.back().prep)) == "to")
                to = &pp.object.pps.back();
            else if (&pp != &np.pps.back() && norm(static_cast<size_t>((&pp + 1)->prep)) == "to")
                to = &pp + 1;
            if (to && to->object.head >= 0 && !overrides_.count(to->prep)) {
                setClass(pp.prep, WordClass::Preposition);
                setClass(to->prep, WordClass::Preposition);
                const Pp* outerEnd = rangeEnd_;
                rangeEnd_ = to;
                genNp(pp.object);
                rangeEnd_ = outerEnd;
                emit("から", pp.prep);
                genNp(to->object);
                emit("までの", to->prep);
                rangeTo = to;
                continue;
            }
        }
        // "the number of retries": a count of acts is 回数 (再試行の回数).
        if (norm(static_cast<size_t>(pp.prep)) == "of" && np.pps.size() == 1 &&
            r_.words[np.head].lemma == "number" && np.adjectives.empty() &&
            np.nounMods.empty() && !overrides_.count(np.head) && pp.object.head >= 0 &&
            pp.object.det < 0 && pp.object.possessor < 0 && pp.object.adjectives.empty() &&
            pp.object.nounMods.empty() && pp.object.pps.empty() && !pp.object.next &&
            !pp.object.relative &&
            reading(static_cast<size_t>(pp.object.head), WordClass::Noun, kInflS) &&
            isOneOf(reading(static_cast<size_t>(pp.object.head), WordClass::Noun, kInflS)->lemma,
                    {"retry", "attempt", "try", "call", "invocation", "iteration", "repetition",
                     "restart", "time"})) {
            setClass(pp.prep, WordClass::Preposition);
            if (norm(static_cast<size_t>(pp.object.head)) == "times") {
                setClass(pp.object.head, WordClass::Noun);  // "the number of times": 回数
            } else {
                genNp(pp.object);
                emitParticle("の");
            }
            countsActs = true;
            continue;
        }
        if (norm(static_cast<size_t>(pp.prep)) == "of" && pp.object.head >= 0 &&
            norm(static_cast<size_t>(pp.object.head)) == "any kind" && !pp.object.next &&
            np.pps.size() == 1 && !overrides_.count(pp.object.head) &&
            // ("makes no warranty of any kind": the no denies it too, いかなる種類の保証も)
            (deniedBefore(np.first) || (np.first > 0 && noBefore(static_cast<size_t>(np.first))) ||
             // ("In no event shall X be liable for any ... damages of any kind": いかなる種類の)
             (legal_ && np.first > 0 && [&] {
                 for (size_t k = static_cast<size_t>(np.first); k-- > 0;) {
                     if (isOneOf(norm(k), {"in no event", "under no circumstances"})) return true;
                     if (isOneOf(norm(k), {";", ":", "."})) return false;
                 }
                 return false;
             }()) ||
             (np.det >= 0 && norm(static_cast<size_t>(np.det)) == "no") ||
             // ("there is no warranty of any kind": the clause took the no.)
             (np.first > 0 && norm(static_cast<size_t>(np.first - 1)) == "no"))) {
            setClass(pp.prep, WordClass::Preposition);
            translation(pp.object.head, WordClass::Noun);
            emit(choose(pp.object.head, "いかなる種類"), pp.object.head);
            emitParticle("の");
            // (Denied by a "no" before the noun it belongs to, "accept no liability for damages
            // of any kind", its も would come before that noun's の: the phrase stays plain.)
            if (deniedBefore(np.first) || (np.det >= 0 && norm(static_cast<size_t>(np.det)) == "no") ||
                (np.first > 0 && norm(static_cast<size_t>(np.first - 1)) == "no"))
                kindDenied = pp.object.head;
            continue;
        }
        // "the way of doing this", "the cost of copying the file": the act itself modifies
        // the noun (これをする方法).
        if (pp.object.gerund && pp.object.howWord < 0 && pp.object.whatWord < 0 &&
            norm(static_cast<size_t>(pp.prep)) == "of" && !pp.object.next &&
            reading(static_cast<size_t>(np.head), WordClass::Noun) &&
            isOneOf(reading(static_cast<size_t>(np.head), WordClass::Noun)->lemma,
                    {"way", "method", "means", "cost", "risk", "possibility", "process",
                     "ability", "purpose", "task", "effect", "result"})) {
            genClause(*pp.object.gerund, false, false, false);
            continue;
        }
        genNp(pp.object);
        // ("a file with the attribute set": 属性が設定されたファイル.)
        if (pp.state >= 0) {
            genWithState(pp);
            continue;
        }
        if (pp.asRole) {
            setClass(pp.prep, WordClass::Preposition);
            emitParticle("を");
            genNp(*pp.asRole);
            emit(choose(pp.asWord, "としての"), pp.asWord);
            continue;
        }
        std::string particle = pp.has && !overrides_.count(pp.prep) &&
                                       !opt_.choices.count("with")
                                   ? std::string("を持つ")
                                   : particleFor(pp, nullptr);
        // ("support for IPv6": IPv6のサポート, what it is support of.)
        const std::string& prep = norm(static_cast<size_t>(pp.prep));
        // "bindings for Python and Perl", "a port for Windows": what is made for a named
        // system or language is its own (PythonとPerlのバインディング).
        if (prep == "for" && particle == "のための" && !overrides_.count(pp.prep) &&
            pp.object.head >= 0 && pp.object.head > 0 && !pp.object.gerund &&
            pp.object.quoteOpen < 0 &&
            (isCapitalised(static_cast<size_t>(pp.object.head)) ||
             keepsCapitals(static_cast<size_t>(pp.object.head))))
            particle = "の";
        // ("the manual page for each command", "the location for this package", "a new
        // option for the list command": a part or a property of a thing is that thing's, の.)
        if (prep == "for" && particle == "のための" && !overrides_.count(pp.prep) &&
            pp.object.head >= 0 && !pp.object.gerund && !pp.object.pronoun &&
            pp.object.whClause < 0 && np.head >= 0 && !np.pronoun &&
            !isAnimateTranslation(headTranslation(pp.object)) &&
            !isPurposeNoun(norm(static_cast<size_t>(pp.object.head))) &&
            [&] {
                std::string h = r_.words[np.head].lemma.empty() ? norm(static_cast<size_t>(np.head))
                                                                : r_.words[np.head].lemma;
                h = h.substr(h.rfind(' ') == std::string::npos ? 0 : h.rfind(' ') + 1);
                if (isPartOfItsFor(h)) return true;
                // ("the keys for the default identities", "expiry dates for user IDs", "a
                // tool for the time clocks": things picked out by a determiner or named in
                // the plural are whose the noun is; people, and an act or an end, keep
                // のための.)
                const size_t y = static_cast<size_t>(pp.object.head);
                const std::string& lemma =
                    r_.words[y].lemma.empty() ? norm(y) : r_.words[y].lemma;
                // (Not a convenience or a help for a thing, nor files made for the programs
                // that use them: アプリケーションのためのファイル.)
                return !legal_ && !pp.object.next && pp.object.relative == nullptr &&
                       !isPurposeNoun(h) && !isOneOf(h, {"convenience", "help", "aid"}) &&
                       !isOneOf(lemma, {"application", "program", "client", "tool", "service",
                                        "consumer", "caller", "frontend", "front-end", "expert",
                                        "beginner", "novice", "developer", "programmer",
                                        "administrator", "user", "maintainer", "translator"}) &&
                       !isAnimateTranslation(headTranslation(pp.object)) &&
                       std::none_of(np.adjectives.begin(), np.adjectives.end(),
                                    [&](int a) { return norm(static_cast<size_t>(a)) == "same"; }) &&
                       // (an option named, "the behavior for -j", is the thing's too)
                       (pp.object.det >= 0 || pp.object.possessor >= 0 ||
                        pp.object.partOf >= 0 || reading(y, WordClass::Noun, kInflS) ||
                        text::startsWith(toks_[y].surface, "-")) &&
                       !(pp.object.det >= 0 &&
                         isOneOf(norm(static_cast<size_t>(pp.object.det)), {"any", "all", "no"})) &&
                       !isActOrEndNoun(lemma, false) &&
                       !isPeopleTranslation(headTranslation(pp.object));
            }())
            particle = "の";
        // "a file with the 'm' attribute", "users with administrator rights": what the noun
        // has (属性を持つファイル); a relation with a thing stays with it (Xとの互換性), a
        // trouble with it is its own (ファイルの問題).
        if (prep == "with" && particle == "との" && np.head >= 0 && !np.pronoun &&
            // (a name on either side is set beside the other: LZMA2とのもの, プログラムとの集約)
            r_.words[np.head].wordClass != WordClass::ProperNoun &&
            !keepsCapitals(static_cast<size_t>(np.head)) && pp.object.head >= 0 &&
            !(isCapitalised(static_cast<size_t>(pp.object.head)) &&
              static_cast<size_t>(pp.object.head) > 0) &&
            !overrides_.count(pp.prep) && !opt_.choices.count("with") && !pp.object.gerund) {
            const std::string& owner = r_.words[np.head].lemma.empty()
                                           ? norm(static_cast<size_t>(np.head))
                                           : r_.words[np.head].lemma;
            // ("files with the same name": 同じ名前のファイル.)
            const bool same = std::any_of(pp.object.adjectives.begin(), pp.object.adjectives.end(),
                                          [&](int a) { return norm(static_cast<size_t>(a)) == "same"; });
            if (same || isOneOf(owner, {"problem", "issue", "bug", "trouble", "error", "difficulty",
                                        "help", "experience"}))
                particle = "の";
            else if (!isOneOf(owner, {"compatibility", "incompatibility", "conflict",
                                      "connection", "integration", "interaction",
                                      "communication", "contact", "agreement", "contract",
                                      "relationship", "relation", "collaboration",
                                      "cooperation", "comparison", "interface", "association",
                                      "difference", "partnership", "meeting", "conversation",
                                      "discussion", "negotiation", "link", "combination",
                                      "interoperability", "consistency", "consultation",
                                      "deal", "collision", "call", "session", "dialog",
                                      "dialogue", "interview", "talk", "war", "trade"}))
                particle = "を持つ";
        }
        if (const char* owned = ownedPhrase(np, prep); *owned)
            particle = choiceFor(prep, "N", owned);
        // ("documentation for developers", "a tool for system administrators": a thing made
        // for people is aimed at them, 開発者向けのドキュメント, not theirs.)
        if (prep == "for" && isOneOf(particle, {"のための", "の"}) && !overrides_.count(pp.prep) &&
            !legal_ && pp.object.head >= 0 && !pp.object.gerund && !pp.object.pronoun &&
            !pp.object.next && pp.object.relative == nullptr && np.head >= 0 && !np.pronoun &&
            isAudienceTranslation(headTranslation(pp.object)))
            particle = "向けの";
        // ("everyone in the group", "anyone on the team": who of it, グループの皆.)
        if (np.pronoun && isOneOf(prep, {"in", "on", "at", "from"}) &&
            choiceFor(prep, "N", "").empty())
            particle = "の";
        purposeOfAct(pp.object, particle, pp.prep);
        // ("the reason for not allowing other entries": the act a reason, a purpose or a way
        // is of describes the noun as a clause does, 他の項目を許可しない理由.)
        if (particle == "の" && pp.object.gerund && pp.object.howWord < 0 &&
            pp.object.whatWord < 0 && pp.object.whClause < 0 && !out_.empty() &&
            out_.back().text == "こと" && out_.back().word < 0 && !overrides_.count(pp.prep) &&
            isOneOf(r_.words[np.head].lemma,
                    {"reason", "purpose", "way", "method", "cost", "risk", "need", "goal",
                     "advantage", "benefit"})) {
            out_.pop_back();
            particle.clear();
            setClass(pp.prep, WordClass::Preposition);
        }
        // "the number of lines": a count of a plain noun of one or two kanji is one word (行数,
        // 文字数); longer ones keep の (ファイルの数).
        if (prep == "of" && !overrides_.count(np.head) && r_.words[np.head].lemma == "number" &&
            np.adjectives.empty() && np.nounMods.empty() && pp.object.head >= 0 &&
            pp.object.det < 0 && pp.object.possessor < 0 && pp.object.adjectives.empty() &&
            pp.object.nounMods.empty() && pp.object.number < 0 && !pp.object.relative &&
            !pp.object.next && reading(static_cast<size_t>(pp.object.head), WordClass::Noun, kInflS) &&
            isShortKanji(headTranslation(pp.object)))
            particle.clear();
        if (norm(static_cast<size_t>(pp.prep)) == "of") {
            emitParticle(particle);
        } else if (pp.close >= 0 && isOneOf(particle, {"の後の", "の前の"}) &&
                   !overrides_.count(pp.close)) {
            // "directly after a line": 行の直後の.
            emitParticle("の");
            translation(pp.close, WordClass::Adverb);
            emit(choose(pp.close, "直"), pp.close);
            emit(particle.substr(3), pp.prep);
        } else if (!particle.empty()) {
            if (pp.close >= 0) emit(translation(pp.close, WordClass::Adverb), pp.close);
            emit(particle, pp.prep);
        }
    }
    // ("each of those files": それらの各ファイル, 各 right before the noun.)
    const bool eachLater = np.partOf >= 0 && norm(static_cast<size_t>(np.partOf)) == "each" &&
                           (np.possessor >= 0 || np.det >= 0);
    // "most of the documentation", "most of these programs": the part after the whole
    // (説明書のほとんど, これらのプログラムのほとんど).
    // So is "one of the files" (ファイルの1つ) and "any of its terms" (その条項のいずれか).
    const std::string partWord = np.partOf >= 0 ? norm(static_cast<size_t>(np.partOf)) : "";
    // ("does not match any of the entries": not one of them, どの項目にも…ない.)
    const bool anyOfDenied = partWord == "any" && !np.pronoun && np.possessor < 0 &&
                             np.det >= 0 && !np.next && !overrides_.count(np.partOf) &&
                             norm(static_cast<size_t>(np.det)) == "the" &&
                             deniedBefore(static_cast<size_t>(np.partOf));
    const bool partAfter =
        np.partOf >= 0 && !overrides_.count(np.partOf) && !anyOfDenied &&
        (np.pronoun || (partWord == "most" && (np.det >= 0 || np.possessor >= 0)) ||
         partWord == "one" ||
         (isOneOf(partWord, {"any", "either"}) &&
          (np.possessor >= 0 || (np.det >= 0 && !np.next))) ||
         // ("some of the following tools": 次のツールの一部)
         (partWord == "some" && (np.possessor >= 0 || np.det >= 0) && !np.next) ||
         // ("more than one of these options": これらのオプションのうち複数)
         partWord == "more than" || partWord == "more" ||
         // ("which of those commits": それらのコミットのどれ; of the files: どのファイル)
         // ("none of these options": これらのオプションのいずれも; neither of two: どちらも)
         (isOneOf(partWord, {"which", "none", "neither"}) &&
          (np.possessor >= 0 || (np.det >= 0 && norm(static_cast<size_t>(np.det)) != "the"))));
    // ("all its subdirectories": its, then all of them, そのすべてのサブディレクトリ.)
    const bool ownerFirst = np.partOf >= 0 && !eachLater && !partAfter && np.possessor >= 0 &&
                            partWord == "all" && !overrides_.count(np.partOf) &&
                            isOneOf(norm(static_cast<size_t>(np.possessor)), {"its", "their"});
    // ("almost all the settings", "basically all the files": the grade before its all,
    // ほとんどすべての, 基本的にすべての)
    const bool approxPart = np.approx >= 0 && np.partOf == np.approx + 1;
    if (approxPart) {
        setClass(np.approx, WordClass::Adverb);
        const std::string own = translation(np.approx, WordClass::Adverb);
        emit(degreeBeforeQuantityAt(static_cast<size_t>(np.approx)) && !own.empty()
                 ? own
                 : choose(np.approx, "ほとんど"),
             np.approx);
    }
    int otherFirst = -1;
    // ("both memory-based and disk-based storage": the two kinds, then 両方, then the noun,
    // メモリベースとディスクベースの両方のストレージ.)
    const int bothWord = partWord == "both" && np.det < 0 ? np.partOf
                         : np.partOf < 0 && np.det >= 0 &&
                                 norm(static_cast<size_t>(np.det)) == "both"
                             ? np.det
                             : -1;
    const bool bothAfterPair =
        bothWord >= 0 && !overrides_.count(bothWord) && np.possessor < 0 && !np.pronoun &&
        np.head >= 0 &&
        std::any_of(np.adjectives.begin(), np.adjectives.end(),
                    [&](int a) { return norm(static_cast<size_t>(a)) == "and"; });
    size_t bothAt = out_.size();  // (where 両方の goes if the pair cannot take it after)
    if (np.partOf >= 0 && !eachLater && !partAfter && !ownerFirst && !bothAfterPair &&
        partOfList_ != &np) {
        const std::string& q = norm(static_cast<size_t>(np.partOf));
        // ("all the other commands": as all other commands, 他のすべてのコマンド.)
        if (q == "all" && np.det >= 0 && norm(static_cast<size_t>(np.det)) == "the" &&
            !np.adjectives.empty() && norm(static_cast<size_t>(np.adjectives.front())) == "other" &&
            !overrides_.count(np.adjectives.front())) {
            otherFirst = np.adjectives.front();
            emit(translation(otherFirst, WordClass::Adjective), otherFirst);
        }
        if (np.notAll >= 0) {
            emit("すべて", np.notAll + 1);
            emit(polite_ ? "ではありません" : "ではない", np.notAll);
            emit("が", np.notAll - 1);
            emitParticle("、");
        }
        translation(np.partOf, WordClass::Determiner);
        emit(choose(np.partOf, q == "most"     ? "ほとんどの"
                               : q == "some"   ? "一部の"
                               : q == "all"    ? "すべての"
                               : q == "many"   ? "多くの"
                               : q == "several" ? "いくつかの"
                               : q == "each"   ? "各"
                               : q == "both"   ? "両方の"
                               : q == "neither" ? "どちらの"
                               : q == "none" || q == "which" || anyOfDenied ? "どの"
                                               : "いずれかの"),
             np.partOf);
    }
    if (np.thereof >= 0) {
        translation(np.thereof, norm(static_cast<size_t>(np.thereof)) == "it" ? WordClass::Pronoun
                                                                             : WordClass::Adverb);
        emit(choose(np.thereof, "その"), np.thereof);
    }
    // "its own port", "their own names", "your own key": said once, by own (独自のポート,
    // 自分の名前), not as その自分の.
    const int ownAdj = np.possessor >= 0 && !np.adjectives.empty() &&
                               np.adjectives.front() == np.possessor + 1 &&
                               norm(static_cast<size_t>(np.possessor + 1)) == "own" &&
                               !overrides_.count(np.possessor) && !overrides_.count(np.possessor + 1)
                           ? np.possessor + 1
                           : -1;
    if (ownAdj >= 0) {
        const std::string& who = norm(static_cast<size_t>(np.possessor));
        const bool people =
            who != "its" &&
            (who != "their" || !pronounOfThings(static_cast<size_t>(np.possessor)) ||
             (clauseSubject_ && clauseSubject_->head >= 0 &&
              (norm(static_cast<size_t>(clauseSubject_->head)) == "they" ||
               isPersonTranslation(headTranslation(*clauseSubject_)))));
        setClass(np.possessor, WordClass::Determiner);
        translation(np.possessor, WordClass::Determiner);
        translation(ownAdj, WordClass::Adjective);
        emit(choose(ownAdj, people ? "自分の" : "独自の"), ownAdj);
    } else if (np.possessor >= 0) {
        // Japanese leaves "your" unsaid (パスワードを入力してください) except where the phrase
        // says whose something is (これはあなたの車です); a choice for "your" writes it.
        if (norm(static_cast<size_t>(np.possessor)) == "your" && !complementNp_) {
            setClass(np.possessor, WordClass::Determiner);
            std::string your = choiceFor("your", "", "");
            if (!your.empty()) emit(your, np.possessor);
        } else if (norm(static_cast<size_t>(np.possessor)) == "its" && clauseSubject_ &&
                   clauseSubject_->head >= 0 && !clauseSubject_->pronoun &&
                   np.first > phraseEnd(*clauseSubject_) && !overrides_.count(np.possessor) &&
                   np.head >= 0 && norm(static_cast<size_t>(np.head)).rfind("right", 0) == 0 &&
                   isPeopleTranslation(headTranslation(*clauseSubject_))) {
            // "Each party waives its rights", "the Licensor reserves its right": the rights a
            // party holds, which Japanese leaves unsaid as it does "your" (権利を放棄します).
            setClass(np.possessor, WordClass::Determiner);
        } else if (norm(static_cast<size_t>(np.possessor)) == "its" && !legal_ && clauseSubject_ &&
                   clauseSubject_->head >= 0 && !clauseSubject_->pronoun &&
                   !clauseSubject_->gerund && !clauseSubject_->next &&
                   clauseSubject_->pps.empty() && !clauseSubject_->relative &&
                   !isPersonTranslation(headTranslation(*clauseSubject_)) &&
                   !isPeopleTranslation(headTranslation(*clauseSubject_)) &&
                   npNumber(*clauseSubject_) == 1 && np.first > phraseEnd(*clauseSubject_) &&
                   np.possessor == np.first && &np != listItemAfterConj_ &&
                   !overrides_.count(np.possessor) && !opt_.choices.count("its")) {
            // "curl sends its credentials", "the column utility formats its input": what the
            // subject acts on of its own goes without その, as Japanese leaves the owner it
            // has just named unsaid (資格情報を送ります, 入力を整形します); not where the
            // subject names another thing it may be ("the owner of the file ... its"), nor
            // is a person ("so that the user knows its name").
            setClass(np.possessor, WordClass::Determiner);
        } else if (norm(static_cast<size_t>(np.possessor)) == "their" &&
                   gapSubject_ >= 0 && gapSubject_ < np.possessor &&
                   !overrides_.count(np.possessor) && !opt_.choices.count("their") &&
                   [&] {
                       const Reading* who = reading(static_cast<size_t>(gapSubject_), WordClass::Noun);
                       return who && !who->translations.empty() &&
                              (isPeopleTranslation(who->translations.front()) ||
                        who->translations.front() == "専門家");
                   }()) {
            // ("builders who use it as part of their process": the people the clause describes,
            // their own, 自分の.)
            setClass(np.possessor, WordClass::Determiner);
            translation(np.possessor, WordClass::Determiner);
            emit(choose(np.possessor, "自分の"), np.possessor);
        } else if (norm(static_cast<size_t>(np.possessor)) == "their" && clauseSubject_ &&
                   clauseSubject_->head >= 0 && np.first > phraseEnd(*clauseSubject_) &&
                   !overrides_.count(np.possessor) &&
                   (norm(static_cast<size_t>(clauseSubject_->head)) == "they" ||
                    !clauseSubject_->pronoun)) {
            // "Users should back up their data", "they know their rights": their own
            // (自分のデータ), not 彼らの; of things, その ("the files keep their names").
            setClass(np.possessor, WordClass::Determiner);
            translation(np.possessor, WordClass::Determiner);
            const bool people = norm(static_cast<size_t>(clauseSubject_->head)) == "they" ||
                                isPersonTranslation(headTranslation(*clauseSubject_));
            emit(choose(np.possessor, people ? "自分の" : "その"), np.possessor);
        } else {
            std::string t = translation(np.possessor, WordClass::Determiner);
            // ("directories and their contents", "the fonts or their derivatives": right after
            // and/or, the things just named, その.)
            // (Not after a pronoun: "only them, or their file systems", それらの.)
            const size_t before = np.possessor > 2 && norm(static_cast<size_t>(np.possessor) - 2) == ","
                                      ? static_cast<size_t>(np.possessor) - 3
                                      : static_cast<size_t>(std::max(np.possessor, 2)) - 2;
            const bool joined = &np == listItemAfterConj_ && np.possessor > 1 &&
                                np.possessor == np.first &&
                                isOneOf(norm(static_cast<size_t>(np.possessor) - 1), {"and", "or"}) &&
                                !isPronoun(before);
            // ("wait for the processes before testing their output", "so that their attributes
            // can be saved": outside a licence, an owner named before and said again with their
            // goes unsaid, as Japanese names it no more than once (出力をテストする前に); not
            // with nothing named before it, "Their data is lost", 彼らのデータ.)
            const bool unsaid = norm(static_cast<size_t>(np.possessor)) == "their" && !joined &&
                                !legal_ && !overrides_.count(np.possessor) &&
                                !opt_.choices.count("their") && [&] {
                                    for (size_t k = static_cast<size_t>(np.possessor); k-- > 0;)
                                        if (!isFunctionWord(k) && !isPunct(k) &&
                                            reading(k, WordClass::Noun))
                                            return true;
                                    return false;
                                }();
            if (norm(static_cast<size_t>(np.possessor)) == "their" &&
                !overrides_.count(np.possessor) && !opt_.choices.count("their") &&
                pronounOfThings(static_cast<size_t>(np.possessor)))
                t = choose(np.possessor, joined ? "その" : "それらの");
            if (!unsaid) emit(t, np.possessor);
        }
    }
    if (ownerFirst) {
        translation(np.partOf, WordClass::Determiner);
        emit(choose(np.partOf, "すべての"), np.partOf);
    }
    bool anyDenied = false;
    // "a few seconds": 数秒 (the unit right after 数).
    // ("hundreds of megabytes": 数百メガバイト.)
    const char* some = np.det < 0 ? nullptr : unitCount(norm(static_cast<size_t>(np.det)));
    const bool fewUnits = some && np.number < 0 && np.adjectives.empty() && np.nounMods.empty() &&
                          !np.pronoun && isUnitTranslation(headText(np));
    if (fewUnits) {
        translation(np.det, WordClass::Determiner);
        emit(choose(np.det, some), np.det);
    }
    // "each existing file": what describes the noun before 各 (既存の各ファイル).
    // ("all contributed changes": so does a participle before すべての, 貢献したすべての変更.)
    const bool allDone = np.det >= 0 && norm(static_cast<size_t>(np.det)) == "all" &&
                         !overrides_.count(np.det) &&
                         std::all_of(np.adjectives.begin(), np.adjectives.end(), [&](int a) {
                             // ("all available fonts", "all remaining items": so does what
                             // sets them apart from the rest, 利用できるすべてのフォント.)
                             if (isOneOf(norm(static_cast<size_t>(a)),
                                         {"available", "known", "remaining", "previous",
                                          "existing", "installed", "supported"}))
                                 return true;
                             // (not one said as a quality, 黙示的な, 既定の)
                             const Reading* q = reading(static_cast<size_t>(a), WordClass::Adjective);
                             return isParticiple(static_cast<size_t>(a)) &&
                                    (!q || q->translations.empty() ||
                                     !(endsWith(q->translations.front(), "な") ||
                                       endsWith(q->translations.front(), "の")));
                         });
    const bool eachAfter = np.det >= 0 && !fewUnits && np.number < 0 && !np.adjectives.empty() &&
                           (isOneOf(norm(static_cast<size_t>(np.det)), {"each", "every"}) || allDone) &&
                           std::none_of(np.adjectives.begin(), np.adjectives.end(), [&](int a) {
                               return norm(static_cast<size_t>(a)) == "other";
                           });
    // "almost all properties": ほとんどすべてのプロパティ, the degree before the quantity.
    const bool approxAll = np.approx >= 0 && np.det == np.approx + 1;
    if (approxAll && !approxPart) {
        setClass(np.approx, WordClass::Adverb);
        translation(np.approx, WordClass::Adverb);
        // ("essentially any", "basically all": the adverb's own word, 基本的に)
        const std::string own = degreeBeforeQuantityAt(static_cast<size_t>(np.approx)) ||
                                        quantityDegreeAt(static_cast<size_t>(np.approx))
                                    ? translation(np.approx, WordClass::Adverb)
                                    : std::string();
        // ("very few resources", "very little memory": a small amount, ごくわずかな)
        const bool small = quantityDegreeAt(static_cast<size_t>(np.approx)) &&
                           isOneOf(norm(static_cast<size_t>(np.det)), {"few", "little"});
        emit(small        ? choose(np.approx, "ごくわずかな")
             : !own.empty() ? own
             : choose(np.approx, norm(static_cast<size_t>(np.approx)) == "even" ? "さらに"
                                                                                 : "ほとんど"),
             np.approx);
    }
    if (np.ofOwn >= 0) {
        // 独自のディレクトリ
        translation(np.ofOwn + 2, WordClass::Adjective);
        emit(choose(np.ofOwn + 2, "独自の"), np.ofOwn + 2);
    }
    if (np.rangeFrom >= 0) {
        // 0から255の範囲
        emit(numberText(np.rangeFrom), np.rangeFrom);
        emit(choose(np.rangeFrom + 1, "から"), np.rangeFrom + 1);
        emit(numberText(np.rangeFrom + 2), np.rangeFrom + 2);
        emitParticle("の");
    }
    if (np.multiple >= 0) {
        // 2倍のメモリ, 3倍のファイル: the as and the much or many said by 倍.
        if (np.multipleOf && np.multipleOf->head >= 0) {
            genNp(*np.multipleOf);
            emitParticle("の");
        }
        emitTimes(np.multiple);
        emitParticle("の");
    } else if (np.asPossible >= 0) {
        // できるだけ多くの (as needed: 必要なだけ多くの)
        const size_t close = asManyAsPossibleAt(static_cast<size_t>(np.asPossible));
        const bool possible =
            close == 0 || (norm(close) == "as" && norm(close + 1) == "possible");
        translation(np.asPossible, WordClass::Adverb);
        emit(choose(np.asPossible, possible ? "できるだけ" : "必要なだけ"), np.asPossible);
        translation(np.det, WordClass::Determiner);
        emit(choose(np.det, "多くの"), np.det);
    } else if (approxAll && quantityDegreeAt(static_cast<size_t>(np.approx)) &&
               isOneOf(norm(static_cast<size_t>(np.det)), {"few", "little"})) {
        // (said with its degree: ごくわずかな)
        setClass(np.det, WordClass::Determiner);
        translation(np.det, WordClass::Determiner);
    } else if (!fewUnits && !eachAfter && np.det >= 0 && !demonstrativeFirst) {
        const std::string& d = norm(static_cast<size_t>(np.det));
        // "all other arguments": 他のすべての引数; so "some other tools": 他のいくつかのツール.
        if (isOneOf(d, {"all", "some"}) && !np.adjectives.empty() &&
            norm(static_cast<size_t>(np.adjectives.front())) == "other") {
            otherFirst = np.adjectives.front();
            emit(translation(otherFirst, WordClass::Adjective), otherFirst);
        }
        if (bothAfterPair) {
            translation(np.det, WordClass::Determiner);  // (said after the pair)
            bothAt = out_.size();
        } else if (d == "the") {
            std::string the = choiceFor("the", "", "");
            if (!the.empty()) emit(the, np.det);
            else if (introducedBefore(np)) emit("その", np.det);
        } else if (d == "more" || d == "less") {
            // ("less power than X": Xより少ない電力)
            const std::string much = d == "more" ? "多くの" : "少ない";
            translation(np.det, WordClass::Adjective);
            if (np.thanAdverb >= 0) {
                // 予想より多くのメモリ
                emit(translation(np.thanAdverb, WordClass::Adverb), np.thanAdverb);
                emit(choose(np.det, much), np.det);
            } else if (np.thanClause) {
                genThanClause(*np.thanClause, np.thanWord);
                emit(choose(np.det, much), np.det);
            } else if (np.thanObject) {
                // 安定版よりも多くのバグ
                genNp(*np.thanObject);
                setClass(np.thanWord, WordClass::Conjunction);
                emit("よりも", np.thanWord);
                emit(choose(np.det, much), np.det);
            } else {
                // (after さらに the comparison is said: さらに多くの)
                const bool further = np.det > 0 && evenBeforeComparative(static_cast<size_t>(np.det) - 1);
                emit(choose(np.det, further ? much : "より" + much), np.det);
            }
        } else if (d == "whatever" && np.relative) {
            // ("whatever interpreter you are using": the clause alone says which one,
            // 使っているインタープリター.)
        } else if (d == "what") {
            // "what system you are using": どのシステム
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "どの"), np.det);
        } else if (d == "any" && anyOtherCompared(np)) {
            otherFirst = np.adjectives.front();
            emit(translation(otherFirst, WordClass::Adjective), otherFirst);
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "どの"), np.det);
        } else if (d == "any" && anyOneAllowed(np)) {
            // "can build GDB in any empty directory", "read them with any editor": whichever
            // one is chosen, 任意の.
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "任意の"), np.det);
        } else if (d == "any" && anyMedium(np)) {
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "いかなる"), np.det);
            anyDenied = !anyMediumOfNoun(np);  // (its particle takes も: 媒体でも)
        } else if (d == "any" && deniedAny(np)) {
            // "does not grant any rights", "without any warranty": いかなる権利も.
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "いかなる"), np.det);
            anyDenied = true;
        } else if (d == "any" && legal_ && np.relative && !np.next && !overrides_.count(np.det) &&
                   reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                   isOneOf(reading(static_cast<size_t>(np.head), WordClass::Noun)->lemma,
                           {"person", "party", "entity", "individual", "organization",
                            "organisation"})) {
            // ("to any person obtaining a copy", "any person that distributes its
            // contribution": a licence's grant to whoever does so, 入手するすべての人.)
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "すべての"), np.det);
        } else if (np.det == floatedQuantity_) {
            // (said after the noun's particle: サブシステムがいくつかあります)
            translation(np.det, WordClass::Determiner);
        } else if (isOneOf(d, {"few", "hardly any"}) && &np == clauseSubject_ && fewSubject(np)) {
            // "Few programs use it": hardly any of them do, ほとんどのプログラムは…ない.
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "ほとんどの"), np.det);
        } else if (isOneOf(d, {"few", "hardly any"}) && &np == clauseObject_ && fewSubject(np)) {
            // (said before the denied verb: see genPredicate)
            translation(np.det, WordClass::Determiner);
            choose(np.det, "ほとんど");
        } else if (d == "a few" && !overrides_.count(np.det)) {
            // "a few files": いくつかのファイル (数 stays with units: 数秒).
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "いくつかの"), np.det);
        } else if (d == "some" && !overrides_.count(np.det) &&
                   norm(static_cast<size_t>(np.det) + 1) != "other" &&
                   (deniedSubject_ == np.node || (np.first > 0 && isPrep(static_cast<size_t>(np.first) - 1))) &&
                   reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                   reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS)->lemma !=
                       norm(static_cast<size_t>(np.head))) {
            // "on some inputs", "some compilers won't ...": a part of them set apart from the
            // rest (一部の入力で, 一部のコンパイラは…ない).
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "一部の"), np.det);
        } else if (isOneOf(d, {"some", "several"}) && !overrides_.count(np.det) &&
                   &np == clauseSubject_ && quantifiedSubject(np) &&
                   (d == "several" || np.adjectives.empty())) {
            // "Some programs create these resources", "Several versions may be available":
            // the things the statement holds of, a part set apart from the rest (一部の
            // プログラムは) or more than one (複数のバージョンが); what there is or what is
            // done stays a count (バグがいくつかあります, いくつかのバグを修正します), and so
            // do some things of a kind ("Some additional messages": いくつかの追加のメッセージ).
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, d == "some" ? "一部の" : "複数の"), np.det);
        } else if (d == "some" && !overrides_.count(np.det) && np.head > np.det && !np.next &&
                   !isOneOf(norm(static_cast<size_t>(np.det) + 1), {"other", "more"}) &&
                   has(static_cast<size_t>(np.head), WordClass::Noun) &&
                   !(reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                     reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS)->lemma !=
                         norm(static_cast<size_t>(np.head))) &&
                   !isOneOf(norm(static_cast<size_t>(np.head)),
                            {"care", "time", "extent", "degree", "control", "help", "work",
                             "point", "way", "sort", "kind", "people"}) &&
                   // (not an amount of a mass: "free some disk space")
                   !isOneOf(std::string_view(r_.words[np.head].lemma)
                                .substr(r_.words[np.head].lemma.rfind(' ') + 1),
                            {"space", "memory", "data", "information", "output", "input",
                             "storage", "bandwidth", "overhead", "effort", "progress",
                             "money", "capacity"})) {
            // "if there is some failure", "in some boot script": one thing, whichever it is
            // (何らかの失敗), not a count of several (いくつかの).
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "何らかの"), np.det);
        } else if (d == "no" && deniedSubject_ == np.node && legal_ && !overrides_.count(np.det)) {
            // (set by noneUnderModal: いかなる当事者も)
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "いかなる"), np.det);
        } else if (d == "any" && legal_ && !overrides_.count(np.det) && np.first > 0 &&
                   np.head > np.det && !np.next && [&] {
                       // (the condition's own words, back to its if)
                       for (size_t k = static_cast<size_t>(np.first); k-- > 0;) {
                           const std::string& w = norm(k);
                           if (isOneOf(w, {"if", "unless"})) return true;
                           if (isPunct(k) || subordinator(w) ||
                               isOneOf(w, {"not", "n't", "no", "never", "without", "of",
                                           "that", "which", "who", "and", "or"}))
                               return false;
                       }
                       return false;
                   }() &&
                   !endsWith(norm(static_cast<size_t>(np.head)), "s") &&
                   !isOneOf(norm(static_cast<size_t>(np.head)), {"part", "portion", "one"})) {
            // "If any provision of this License is held unenforceable", "if you bring a claim
            // against any contributor": whichever one (いずれかの規定).
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "いずれかの"), np.det);
        } else if (d == "any" && freeChoiceAny(np)) {
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "任意の"), np.det);
        } else if (d == "any" && anyWhichever_ == &np && !np.next && np.head > np.det &&
                   !overrides_.count(np.det) && !deniedBefore(np.det) &&
                   !isOneOf(norm(static_cast<size_t>(np.det) + 1), {"other", "such"})) {
            // "in any medium", "in any order": whichever one it is, どの媒体でも.
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "どの"), np.det);
            anyWhicheverSaid_ = true;
        } else if (d == "such" && suchNamedBefore(np)) {
            // "If any provision is held invalid, such provision shall be reformed": the one
            // the sentence named before, その規定 (not そのような).
            translation(np.det, WordClass::Determiner);
            emit(choose(np.det, "その"), np.det);
        } else if (!isArticle(d) && d != "no" && d != "any") {
            emit(translation(np.det, WordClass::Determiner), np.det);
        }
    }
    if (eachLater) {
        translation(np.partOf, WordClass::Determiner);
        emit(choose(np.partOf, "各"), np.partOf);
    }
    std::string head = headText(np);
    if (countsActs) head = choose(np.head, "回数");

    if (np.approx >= 0 && !approxAll && !approxPart) {
        setClass(np.approx, WordClass::Adverb);
        const std::string own = translation(np.approx, WordClass::Adverb);
        emit(degreeBeforeQuantityAt(static_cast<size_t>(np.approx)) && !own.empty()
                 ? own
                 : choose(np.approx, norm(static_cast<size_t>(np.approx)) == "almost" ||
                                             norm(static_cast<size_t>(np.approx)) == "nearly"
                                         ? "ほぼ"
                                         : "約"),
             np.approx);
    }
    if (np.moreThan >= 0 && np.number < 0 && toks_[np.head].kind == TokenKind::Number) {
        emit(head, np.head);
        emitMoreThan(np.moreThan, true);
        return;
    }
    if (fewUnits) {
        emit(head, np.head);
        return;
    }
    // "a minute", "an hour": one of the unit.
    // ("a long time" is no count of one: 長い時間; nor is "a duration of 0", 0の時間.)
    if (np.det >= 0 && np.number < 0 && isArticle(norm(static_cast<size_t>(np.det))) &&
        norm(static_cast<size_t>(np.det)) != "the" && np.adjectives.empty() &&
        isDurationTranslation(head) &&
        !isOneOf(r_.words[np.head].lemma, {"duration", "time", "period", "interval", "timeout",
                                           "delay", "while", "moment"}))
        emit("1", np.det);
    int unitMod = -1;  // "a 32 bit CRC": the unit said with the number
    if (np.number >= 0 && np.moreThan >= 0 && norm(static_cast<size_t>(np.moreThan)) == "more" &&
        norm(static_cast<size_t>(np.moreThan) + 1) == "than" && numberValue(np.number) == 1 &&
        (!isUnitTranslation(head) || head == "人")) {
        // "more than one archive": two or more, 複数のアーカイブ (1つ以上 would count one).
        // ("more than one person": 複数の人, not 1人超.)
        r_.words[np.number].wordClass = WordClass::Number;
        setClass(np.moreThan, WordClass::Adverb);
        setClass(np.moreThan + 1, WordClass::Conjunction);
        emit(choose(np.moreThan, "複数"), np.moreThan);
        emitParticle("の");
    } else if (np.number >= 0 && np.moreThan < 0 && np.adjectives.empty() && !np.next &&
               norm(static_cast<size_t>(np.number)) == "one" && !overrides_.count(np.number) &&
               !isUnitTranslation(head) && [&] {
                   for (size_t k = static_cast<size_t>(np.head) + 1; at(k); ++k)
                       if (norm(k) == "another") return true;
                   return false;
               }()) {
        // "from one application to another", "in one encoding ... in another": one of them,
        // set against the other, ある.
        r_.words[np.number].wordClass = WordClass::Determiner;
        emit(choose(np.number, "ある"), np.number);
    } else if (np.number >= 0) {
        // "the first 10 lines", "the last two entries": what places them comes first.
        for (int a : np.adjectives) {
            if (a > np.number || a == ownAdj) continue;
            std::string t = translation(a, WordClass::Adjective);
            emit(t, a);
            if (!endsWith(t, "の")) emitParticle("の");
        }
        long v = numberValue(np.number);
        // "twenty thousand people": 2万人, the counter alone.
        if (head == "人々" || head == "人たち") head = choose(np.head, "人");
        // ("three times", "10 times": how often, a count of acts, 3回; not hours.)
        if (norm(static_cast<size_t>(np.head)) == "times" && !overrides_.count(np.head))
            head = choose(np.head, "回");
        // ("up to four filters", "a latency of up to 100ms": the most there may be, 最大4つの
        // フィルター.)
        // ("at least one process": the fewest there may be, 少なくとも1つのプロセス.)
        const bool atMost = np.moreThan >= 0 &&
                            isOneOf(norm(static_cast<size_t>(np.moreThan)), {"up to", "at least"}) &&
                            !overrides_.count(np.moreThan);
        if (atMost) {
            setClass(np.moreThan, WordClass::Adverb);
            emit(choose(np.moreThan, norm(static_cast<size_t>(np.moreThan)) == "up to" ? "最大"
                                                                                     : "少なくとも"),
                 np.moreThan);
        }
        emit(numberText(np.number), np.number);
        r_.words[np.number].wordClass = WordClass::Number;
        if (isUnitTranslation(head)) {
            // "5 kilograms", "20 years (old)": the unit follows the number directly.
            for (int a : np.adjectives) {
                if (a > np.number) emit(translation(a, WordClass::Adjective), a);
            }
            if (norm(static_cast<size_t>(np.head)) == "years" && at(np.head + 1) &&
                norm(static_cast<size_t>(np.head + 1)) == "old") {
                head = choose(np.head, "歳");  // an age
            }
            emit(head, np.head);
            if (np.moreThan >= 0 && !atMost) emitMoreThan(np.moreThan, true);
            emitDimension(np);
            return;
        }
        // "a 32 bit CRC": the unit right after the number counts, and the count describes the
        // noun (32ビットのCRC).
        // ("64-bit hosts": after the hyphen.)
        const int unitAt = np.number + (norm(static_cast<size_t>(np.number + 1)) == "-" ? 2 : 1);
        if (np.moreThan < 0 && !np.nounMods.empty() && np.nounMods.front() == unitAt &&
            reading(static_cast<size_t>(unitAt), WordClass::Noun) &&
            !endsWith(norm(static_cast<size_t>(unitAt)), "s") &&
            // ("a 128-bit random number": adjectives after the unit follow its の.)
            std::none_of(np.adjectives.begin(), np.adjectives.end(),
                         [&](int a) { return a > np.number && a < unitAt; })) {
            NounPhrase unit;
            unit.head = unitAt;
            // (A count of digits is in 桁: "a 4-digit number".)
            const std::string& unitWord = norm(static_cast<size_t>(unitAt));
            const std::string u = overrides_.count(unitAt) || unitWord != "digit"
                                      ? headText(unit)
                                      : (translation(unitAt, WordClass::Noun), choose(unitAt, "桁"));
            if (isUnitTranslation(u)) {
                emit(u, unit.head);
                // ("16-digit or 8-digit": the second count in the same unit, 16桁または8桁.)
                if (np.unitOr >= 0) {
                    translation(np.unitOr, WordClass::Conjunction);
                    emit(choose(np.unitOr, norm(static_cast<size_t>(np.unitOr)) == "or" ? "または"
                                                                                         : "と"),
                         np.unitOr);
                    emit(numberText(np.unitOr + 1), np.unitOr + 1);
                    translation(np.unitOr + 3, WordClass::Noun);
                    emit(choose(np.unitOr + 3, u), np.unitOr + 3);
                }
                emitParticle("の");
                unitMod = unit.head;
            }
        }
        // ("Copyright (C) 2007 Free Software Foundation": a year before a name counts nothing.)
        const std::string& digits = toks_[static_cast<size_t>(np.number)].norm;
        const bool yearBeforeName = toks_[static_cast<size_t>(np.number)].kind == TokenKind::Number &&
                                    digits.size() == 4 && v >= 1900 && v <= 2099 &&
                                    np.adjectives.empty() && np.number > 0 &&
                                    isCapitalised(static_cast<size_t>(np.number + 1)) &&
                                    isOneOf(norm(static_cast<size_t>(np.number - 1)),
                                            {"copyright", ")", "©", ","});
        // ("returns a zero exit code", "exits with a 0 status": after a or an the number is
        // the value the thing has, no count, 0の終了コード; "the 1997 version" is of a year,
        // 1997年のバージョン.)
        const std::string& before =
            np.number > 0 ? norm(static_cast<size_t>(np.number - 1)) : std::string();
        const bool valueOf = np.moreThan < 0 && isOneOf(before, {"a", "an"});
        // ("since the 1990s": the decade, 1990年代.)
        const bool decade = np.moreThan < 0 && np.head == np.number + 1 &&
                            toks_[static_cast<size_t>(np.number)].kind == TokenKind::Number &&
                            digits.size() == 4 && v % 10 == 0 &&
                            toks_[static_cast<size_t>(np.head)].surface == "s" &&
                            toks_[static_cast<size_t>(np.head)].start ==
                                toks_[static_cast<size_t>(np.number)].end;
        if (decade) head = choose(np.head, "年代");
        const bool yearOf = np.moreThan < 0 && before == "the" &&
                            toks_[static_cast<size_t>(np.number)].kind == TokenKind::Number &&
                            digits.size() == 4 && v >= 1900 && v <= 2099 &&
                            !endsWith(norm(static_cast<size_t>(np.head)), "s");
        if (unitMod >= 0) {
        } else if (yearBeforeName) {
            emitParticle(" ");
        } else if (decade) {
        } else if (valueOf || yearOf) {
            emitParticle(yearOf ? "年の" : "の");
        } else if (np.moreThan >= 0 && !atMost) {
            emitParticle(counterFor(head, v));
            emitMoreThan(np.moreThan);
            if (!endsWith(out_.back().text, "超える")) emitParticle("の");
        } else {
            emitParticle(counterFor(head, v) + "の");
        }
    }
    int whole = -1;  // "the entire line": 行全体, said after its noun
    // "the only accepted value": what describes the noun before 唯一の (受け付けられる唯一の値).
    std::vector<int> adjectiveOrder = np.adjectives;
    if (auto only = std::find_if(adjectiveOrder.begin(), adjectiveOrder.end(),
                                 [&](int a) { return norm(static_cast<size_t>(a)) == "only"; });
        only != adjectiveOrder.end() &&
        // ("the only other mechanism": 唯一の他の仕組み.)
        !(only + 1 != adjectiveOrder.end() && norm(static_cast<size_t>(*(only + 1))) == "other"))
        std::rotate(only, only + 1, adjectiveOrder.end());
    for (int a : adjectiveOrder) {
        if (a == otherFirst || a == ownAdj || a == ownersChoice || (np.number >= 0 && a < np.number))
            continue;
        // "a (relative or absolute) pathname": the brackets around adjectives before the noun,
        // the last one closing without its な (（相対的または絶対的）パス名).
        if (norm(static_cast<size_t>(a)) == "(") {
            adjectiveBrackets_.insert(a);
            emit("（", a);
            continue;
        }
        if (norm(static_cast<size_t>(a)) == ")") {
            if (!out_.empty() && out_.back().word < 0 && out_.back().text == "な")
                out_.pop_back();
            else if (!out_.empty() && out_.back().word >= 0 && out_.back().text.size() > 3 &&
                     endsWith(out_.back().text, "な"))
                out_.back().text.resize(out_.back().text.size() - 3);
            emit("）", a);
            continue;
        }
        // "a worldwide, royalty-free, non-exclusive license": in a licence, adjectives joined
        // by commas each take their joining form and a comma (世界的で、使用料無料の、非独占的な).
        if (legal_ && a >= 2 && norm(static_cast<size_t>(a) - 1) == "," && !out_.empty() &&
            out_.back().word == a - 2 &&
            std::find(np.adjectives.begin(), np.adjectives.end(), a - 2) != np.adjectives.end()) {
            Term& last = out_.back();
            if (endsWith(last.text, "な") && last.text.size() > 3 &&
                predType(last.text.substr(0, last.text.size() - 3)) == ja::PredType::Copula) {
                last.text = last.text.substr(0, last.text.size() - 3) + "で";
                emit("、", a - 1);
            } else if (endsWith(last.text, "の")) {
                emit("、", a - 1);
            }
        }
        if (isOneOf(norm(static_cast<size_t>(a)), {"entire", "whole"}) && !overrides_.count(a) &&
            np.number < 0 && whole < 0) {
            whole = a;
            continue;
        }
        // "a Qt5 based tool", "root owned files": the noun, then how the thing bears on it.
        if (isOneOf(norm(static_cast<size_t>(a) + 1), {"based", "owned", "enabled"}) &&
            std::find(np.adjectives.begin(), np.adjectives.end(), a + 1) != np.adjectives.end()) {
            NounPhrase on;
            on.head = a;
            if (toks_[static_cast<size_t>(a)].kind == TokenKind::Other ||
                keepsCapitals(static_cast<size_t>(a)) || !known(static_cast<size_t>(a))) {
                setClass(a, WordClass::ProperNoun);
                emit(keptText(a), a);
            } else {
                setClass(a, WordClass::Noun);
                emit(headText(on), a);
            }
            continue;
        }
        if (isOneOf(norm(static_cast<size_t>(a)), {"based", "owned", "enabled"}) && a > 0 &&
            std::find(np.adjectives.begin(), np.adjectives.end(), a - 1) != np.adjectives.end()) {
            setClass(a, WordClass::Adjective);
            translation(a, WordClass::Verb, kInflEd);
            const std::string& how = norm(static_cast<size_t>(a));
            emit(choose(a, how == "based"   ? "ベースの"
                           : how == "owned" ? "所有の"
                                            : "に対応した"),
                 a);
            continue;
        }
        // "direct or indirect": 直接的または間接的な, the first without its な.
        if (isOneOf(norm(static_cast<size_t>(a)), {"and", "or"})) {
            setClass(a, WordClass::Conjunction);
            // ("absolute or relative paths": where the first adjective makes a compound with
            // the noun of the head's own, the compound is said whole, 絶対パスまたは相対パス.)
            if (a > 0 && a + 1 == np.head && np.nounMods.empty() && !overrides_.count(a - 1)) {
                const std::string& whole = r_.words[np.head].lemma.empty()
                                               ? norm(static_cast<size_t>(np.head))
                                               : r_.words[np.head].lemma;
                const size_t space = whole.find(' ');
                size_t k = out_.size();
                while (k > 0 && out_[k - 1].word < 0) --k;
                std::string compound;
                if (space != std::string::npos && k > 0 && out_[k - 1].word == a - 1)
                    for (const auto& rd :
                         lookupKey(norm(static_cast<size_t>(a - 1)) + whole.substr(space)))
                        if (rd.wordClass == WordClass::Noun && !rd.translations.empty() &&
                            rd.translations.front() != "-") {
                            compound = rd.translations.front();
                            break;
                        }
                if (!compound.empty()) {
                    out_.resize(k - 1);
                    setClass(a - 1, WordClass::Noun);
                    emit(compound, a - 1);
                    emit(norm(static_cast<size_t>(a)) == "or" ? choiceFor("or", "AJ", "または")
                                                              : choiceFor("and", "AJ", "と"),
                         a);
                    continue;
                }
            }
            // ("missing or empty files", "ignored and untracked files": after a verb's form
            // outside a licence each says its own noun, 存在しないファイルまたは空のファイル.)
            // (So after any adjective that a "both" has announced: 古いアーカイブと新しい
            // アーカイブの両方.)
            const bool ending = out_.size() >= 2 && out_.back().word < 0;
            if (!legal_ && np.nounMods.empty() && a + 2 == np.head && !out_.empty() &&
                out_[out_.size() - (ending ? 2 : 1)].word == a - 1 &&
                !isKatakanaTerm(out_.back().text) &&
                (endsWith(out_.back().text, "た") || endsWith(out_.back().text, "ない") ||
                 endsWith(out_.back().text, "る") || np.both >= 0)) {
                emit(head, -1);
                emit(norm(static_cast<size_t>(a)) == "or" ? choiceFor("or", "AJ", "または")
                                                          : choiceFor("and", "AJ", "と"),
                     a);
                continue;
            }
            // ("a soft and a hard value": an article of its own before the second adjective
            // makes two things, each saying the noun, 柔らかい値と難しい値.)
            if (np.nounMods.empty() && a + 3 == np.head && !out_.empty() &&
                isOneOf(norm(static_cast<size_t>(a) + 1), {"a", "an"}) &&
                out_[out_.size() - (ending ? 2 : 1)].word == a - 1) {
                emit(head, -1);
                emit(norm(static_cast<size_t>(a)) == "or" ? choiceFor("or", "AJ", "または")
                                                          : choiceFor("and", "AJ", "と"),
                     a);
                continue;
            }
            // ("better and faster compression", "a lightweight and flexible processor": the
            // first adjective in its joining form, より良く、より速い; 軽量で柔軟な.)
            if (norm(static_cast<size_t>(a)) == "and" && choiceFor("and", "AJ", "").empty() &&
                !out_.empty() && a > 0 && !legal_) {
                Term& last = out_.back();
                if (last.text == "な" && last.word < 0) {
                    last.text = "で";
                    last.word = a;
                    continue;
                }
                // ("minimum and maximum call duration": 最小と最大の.)
                if (last.word == a - 1 && endsWith(last.text, "の") && last.text.size() > 3 &&
                    isCompoundPart(last.text.substr(0, last.text.size() - 3))) {
                    last.text.resize(last.text.size() - 3);
                    emit("と", a);
                    continue;
                }
                // (大きな and 小さな are said before a noun only; joined, 大きく、.)
                if (last.word == a - 1 && isOneOf(last.text, {"大きな", "小さな"})) {
                    last.text = last.text.substr(0, last.text.size() - 3) + "く";
                    emit("、", a);
                    continue;
                }
                if (last.word == a - 1 && endsWith(last.text, "な") && last.text.size() > 3 &&
                    predType(last.text.substr(0, last.text.size() - 3)) == ja::PredType::Copula) {
                    last.text.resize(last.text.size() - 3);
                    emit("で", a);
                    continue;
                }
                if (last.word == a - 1 && endsWith(last.text, "い") && last.text.size() > 3 &&
                    predType(last.text) == ja::PredType::IAdjective) {
                    last.text = last.text.substr(0, last.text.size() - 3) + "く";
                    emit("、", a);
                    continue;
                }
            }
            // (大きな and 小さな keep their な: no stem of theirs stands alone.)
            if (!out_.empty() && out_.back().text.size() > 3 && out_.back().word >= 0 &&
                (endsWith(out_.back().text, "な") || endsWith(out_.back().text, "の")) &&
                !isOneOf(out_.back().text, {"大きな", "小さな"}))
                out_.back().text.resize(out_.back().text.size() - 3);
            // (after a participle "and" is a comma: 無視した、未追跡のファイル)
            const bool afterDone = !out_.empty() && endsWith(out_.back().text, "た") &&
                                   choiceFor("and", "AJ", "").empty();
            emit(norm(static_cast<size_t>(a)) == "or" ? choiceFor("or", "AJ", "または")
                 : afterDone                          ? std::string("、")
                                                      : choiceFor("and", "AJ", "かつ"),
                 a);
            continue;
        }
        // "the quiet option", "the verbose flag": an option named by an adjective goes by that
        // name, kept as written (quietオプション).
        if (a == np.adjectives.back() && a + 1 == np.head && np.nounMods.empty() &&
            !overrides_.count(a) &&
            isOneOf(norm(static_cast<size_t>(a)),
                    {"quiet", "verbose", "silent", "recursive", "interactive"}) &&
            isOneOf(norm(static_cast<size_t>(np.head)), {"option", "options", "flag", "flags"})) {
            translation(a, WordClass::Adjective);
            emit(choose(a, keptText(a)), a);
            continue;
        }
        // A loanword noun whose adjective sense is no i-adjective joins the compound as the noun
        // ("security settings": セキュリティ設定, not 安泰な設定).
        {
            const Reading* asNoun = reading(static_cast<size_t>(a), WordClass::Noun);
            const Reading* asAdj = reading(static_cast<size_t>(a), WordClass::Adjective);
            if (asNoun && asAdj && !asNoun->translations.empty() && !asAdj->translations.empty() &&
                isKatakanaTerm(asNoun->translations.front()) &&
                predType(asAdj->translations.front()) == ja::PredType::Copula &&
                !endsWith(asAdj->translations.front(), "の") &&
                a == np.adjectives.back()) {
                emit(translation(a, WordClass::Noun), a);
                continue;
            }
        }
        // ("no tokens left": what remains, 残りの.)
        if (a > np.head && norm(static_cast<size_t>(a)) == "left" && !overrides_.count(a)) {
            translation(a, WordClass::Adjective);
            emit(choose(a, "残りの"), a);
            continue;
        }
        // A word that is only a verb form ("selected", "running") modifies as a participle.
        if (isAdjective(static_cast<size_t>(a)) && !isParticiple(static_cast<size_t>(a))) {
            std::string t = translation(a, WordClass::Adjective);
            // "the full path": complete (完全な); "the disk is full" stays いっぱい.
            // (So is "the complete manual": 完全なマニュアル, where "is complete" is 完了.)
            if (isOneOf(norm(static_cast<size_t>(a)), {"full", "complete"}) && !overrides_.count(a))
                t = choose(a, "完全な");
            // Before a noun 大きい and 小さい are written 大きな, 小さな (大きなファイル).
            if ((t == "大きい" || t == "小さい") && !overrides_.count(a))
                t = choose(a, t == "大きい" ? "大きな" : "小さな");
            ja::PredType type = predType(t);
            // (Before a noun a comparative is written with より: より古いバージョン.)
            const std::string deg = degree(a);
            const bool moreDet = np.det >= 0 && norm(static_cast<size_t>(np.det)) == "more";
            const bool compared = deg == "もっと" || (deg.empty() && a == comparedAdjective(np));
            if (!moreDet && compared && np.thanAdverb >= 0) {
                // 予想より高い圧縮率
                emit(translation(np.thanAdverb, WordClass::Adverb), np.thanAdverb);
            } else if (!moreDet && compared && (np.thanObject || np.thanClause)) {
                // デフォルトより大きな辞書
                if (np.thanClause) {
                    genThanClause(*np.thanClause, np.thanWord);
                } else {
                    genNp(*np.thanObject);
                    setClass(np.thanWord, WordClass::Conjunction);
                    emit("より", np.thanWord);
                }
                // ("better compression than X": the comparative's own より is that one,
                // Xより良い圧縮.)
                if (text::startsWith(t, "より") && t.size() > 6 && !overrides_.count(a))
                    t.erase(0, 6);
            } else if (!(deg == "もっと" && np.measureUnit >= 0) &&
                       !(deg == "もっと" && a > 0 && evenBeforeComparative(static_cast<size_t>(a) - 1))) {
                emitParticle(deg == "もっと" ? "より" : deg);
            }
            if (deg == "もっと" && np.measureUnit >= 0) {
                // 約30%小さい
                if (np.measureApprox >= 0) {
                    setClass(np.measureApprox, WordClass::Adverb);
                    translation(np.measureApprox, WordClass::Adverb);
                    emit(choose(np.measureApprox, "約"), np.measureApprox);
                }
                setClass(np.measureNumber, WordClass::Number);
                emit(numberText(np.measureNumber), np.measureNumber);
                const std::string& unit = norm(static_cast<size_t>(np.measureUnit));
                setClass(np.measureUnit, WordClass::Noun);
                emit(unit == "%" ? std::string("%") : translation(np.measureUnit, WordClass::Noun),
                     np.measureUnit);
                if (t == "大きな" || t == "小さな") t = t == "大きな" ? "大きい" : "小さい";
                type = predType(t);
            }
            // ("direct, indirect, special, incidental, or consequential damages": adjectives
            // listed with commas before the last, each said without its な or の, 直接、
            // 間接的、特別、付随的、または結果的な損害.)
            const bool listed = a != np.adjectives.back() && norm(static_cast<size_t>(a) + 1) == "," &&
                                type == ja::PredType::Copula && !overrides_.count(a) &&
                                np.adjectives.size() >= 3 &&
                                std::any_of(np.adjectives.begin(), np.adjectives.end(), [&](int x) {
                                    return isOneOf(norm(static_cast<size_t>(x)), {"and", "or"});
                                });
            if (listed && t.size() > 3 && (endsWith(t, "な") || endsWith(t, "の")))
                t.resize(t.size() - 3);
            // ("the branch currently checked out": what was done and holds now is the state
            // it left, 現在チェックアウトされているブランチ.)
            if (a > 0 && endsWith(t, "された") && !overrides_.count(a) &&
                norm(static_cast<size_t>(a) - 1) == "currently" &&
                std::find(np.adjectives.begin(), np.adjectives.end(), a - 1) !=
                    np.adjectives.end())
                t = t.substr(0, t.size() - std::string("た").size()) + "ている";
            emit(t, a);
            if (listed) {
                emitParticle("、");
                continue;
            }
            // ("new, modified or removed files": before two participles that each say the
            // noun, the first adjective says it too, 新しいファイル、変更されたファイルまたは
            // 削除されたファイル.)
            // (Before a compound the list is said with its commas alone: 新しい、変更された
            // または削除された.networkファイル.)
            const int nounFirst = np.nounMods.empty() ? np.head : np.nounMods.front();
            if (!legal_ && a + 5 == nounFirst && norm(static_cast<size_t>(a) + 1) == "," &&
                isOneOf(norm(static_cast<size_t>(a) + 3), {"and", "or"}) &&
                std::count_if(np.adjectives.begin(), np.adjectives.end(),
                              [&](int x) { return x > a && x < nounFirst; }) == 3 &&
                (endsWith(t, "い") || endsWith(t, "な") || endsWith(t, "の"))) {
                if (np.nounMods.empty()) emit(head, -1);
                emitParticle("、");
                continue;
            }
            // 赤い本, 静かな部屋, 次の章, 同じ本, 異なる意見 (a verb form as it is); an
            // ordinal takes の (二番目の文字).
            if (type == ja::PredType::Copula && endsWith(t, "番目"))
                emitParticle("の");
            else if (type == ja::PredType::Copula && !endsWith(t, "の") && !endsWith(t, "な") &&
                !endsWith(t, "た") && !endsWith(t, "だ") && !endsWith(t, "ている") &&
                !isKatakanaTerm(t) && !endsWith(t, "同じ"))
                emitParticle("な");
        } else if (isParticiple(static_cast<size_t>(a))) {
            // 実行しているプロセス, 変更されたファイル
            bool ing = reading(static_cast<size_t>(a), WordClass::Verb, kInflIng) != nullptr;
            std::string v = translation(a, WordClass::Verb, ing ? kInflIng : kInflEd);
            // "the given number", "the supplied value", "the accepted value": the verb's
            // sense for that object, said as what was done to it (指定された数, 受け付けられた値).
            bool given = false;
            if (!ing && np.head >= 0 && !overrides_.count(a)) {
                const std::string& noun = r_.words[np.head].lemma.empty()
                                              ? norm(static_cast<size_t>(np.head))
                                              : r_.words[np.head].lemma;
                for (const auto& rd : lookupKey(r_.words[a].lemma + "+" + noun))
                    if (rd.wordClass == WordClass::Verb && !rd.translations.empty()) {
                        v = choose(a, rd.translations.front());
                        given = true;
                        break;
                    }
            }
            // ("a given set of CPUs", "a given Package": some one, 特定の.)
            if (!ing && !given && !overrides_.count(a) && r_.words[a].lemma == "give" &&
                np.det >= 0 && isOneOf(norm(static_cast<size_t>(np.det)), {"a", "an"}) &&
                a == np.det + 1) {
                emit(choose(a, "特定の"), a);
                continue;
            }
            ja::PredType type = predType(v);
            if (type == ja::PredType::Copula || type == ja::PredType::IAdjective) {
                emit(v, a);
                continue;
            }
            // "debugging information", "editing mode": a する verb's noun joins the compound
            // (デバッグ情報, 編集モード).
            if (ing && type == ja::PredType::Suru && a == np.adjectives.back() &&
                np.nounMods.empty()) {
                emit(v.substr(0, v.size() - 6), a);
                continue;
            }
            // "the supported formats", "the allowed values": what a program lets be, a state
            // (サポートされている形式, 許可されている値); "the accepted value", "recognized
            // options": what it takes whenever given (受け付けられる値, 認識されるオプション).
            const std::string& done = r_.words[a].lemma;
            if (!ing && !overrides_.count(a) &&
                (type == ja::PredType::Suru || type == ja::PredType::Godan ||
                 type == ja::PredType::Ichidan)) {
                const bool state = isOneOf(done, {"support", "allow", "permit", "reserve",
                                                  "register", "document"});
                // (so is what is recommended as the usual choice: 推奨される設定)
                const bool whenever = isOneOf(done, {"accept", "recognize", "recognise", "expect",
                                                     "recommend"});
                if (state || whenever) {
                    const std::string pass = ja::passive(v, type);
                    if (state) {
                        const ja::Split te = ja::teForm(pass, ja::PredType::Ichidan, false);
                        emit(te.stem, a);
                        emitParticle(te.ending + "いる");
                    } else {
                        emit(pass, a);
                    }
                    continue;
                }
            }
            ja::Form pastForm;
            pastForm.past = true;
            // "the selected item", "the updated archive", the "modified files" of a licence or
            // of one told to you: what the user did to it, 選択した項目, 変更したファイル; other
            // verbs say what was done to it (書かれた報告書, 指定されたファイル, 削除された
            // ユーザー). A する verb that happens of itself says what the thing came to
            // (終了したプロセス, 破損したファイル, 一致した行); so does one with its own object
            // (名前を変更したファイル).
            const auto toYou = [&] {
                for (size_t k = 0; k < n(); ++k)
                    if (isOneOf(norm(k), {"you", "your"})) return true;
                return false;
            };
            const bool doneByUser =
                isOneOf(done, {"select", "choose", "update"}) ||
                (isOneOf(done, {"modify", "alter", "change"}) && (legal_ || toYou())) ||
                v.find("を") != std::string::npos;
            const bool ofItself =
                type == ja::PredType::Suru &&
                isOneOf(v.substr(0, v.size() - std::string("する").size()),
                        {"終了", "失敗", "成功", "完了", "破損", "重複", "一致", "発生", "派生",
                         "競合", "連続", "混乱", "一貫", "独立", "安定", "存在", "変化", "増加",
                         "減少", "経過", "満了", "故障", "衝突", "関連", "対応", "依存", "消失",
                         "出現", "到着", "進行", "移行", "矛盾", "劣化", "遅延", "孤立", "準拠",
                         "停止", "反応", "応答", "合致", "分岐", "ログイン", "複雑に",
                         "クラッシュ", "リーク", "オーバーフロー", "フリーズ", "タイムアウト"});
            ja::Split form = ing ? ja::teForm(v, type, false)
                             : type == ja::PredType::Suru && !given &&
                                       (doneByUser || ofItself || overrides_.count(a))
                                 ? ja::finite(v, type, pastForm)
                                 : ja::finite(ja::passive(v, type), ja::PredType::Ichidan, pastForm);
            emit(form.stem, a);
            emitParticle(ing ? form.ending + "いる" : form.ending);
        } else {
            emit(gradingAdverb(a), a);
        }
    }
    if (eachAfter) emit(translation(np.det, WordClass::Determiner), np.det);
    if (bothAfterPair) {
        // (Nouns and words in の take it after them; an adjective in な or い would not, and
        // 両方の stays first: 両方の単純で高速な方法.)
        setClass(bothWord, WordClass::Determiner);
        const std::string last = out_.size() > bothAt ? out_.back().text : "";
        if (endsWith(last, "の")) {
            emit(choose(bothWord, "両方の"), bothWord);
        } else if (!last.empty() && !endsWith(last, "な") && !endsWith(last, "い") &&
                   !endsWith(last, "た") && !endsWith(last, "る") && out_.back().word >= 0) {
            emit(choose(bothWord, "の両方の"), bothWord);
        } else {
            out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(bothAt),
                        Term{choose(bothWord, "両方の"), bothWord});
        }
    }
    // A name in quotes, kept as written in quotes of its own.
    // (A name of several words keeps its spaces: 「Bitstream Vera」.)
    auto quotedName = [&](int open) {
        const auto name = quotedNames_.find(open);
        const int close = name == quotedNames_.end() ? open + 2 : name->second;
        setClass(open, WordClass::Punctuation);
        setClass(close, WordClass::Punctuation);
        emit("「", open);
        for (int k = open + 1; k < close; ++k) {
            setClass(k, WordClass::ProperNoun);
            emit(k > open + 1 ? " " + keptText(k) : keptText(k), k);
        }
        emit("」", close);
    };
    auto quotedConj = [&] {
        setClass(np.quotedConj, WordClass::Conjunction);
        emit(norm(static_cast<size_t>(np.quotedConj)) == "or" ? "または" : "と", np.quotedConj);
    };
    if (np.quotedMod >= 0) {
        quotedName(np.quotedMod);
        // ("'a' and 'i' attributes": each name says the noun, 「a」属性と「i」属性.)
        // (Three names or more are listed by commas before the noun said once:
        // 「dev」、「pidfd」、「socket」引数.)
        if (!np.quotedMore.empty()) {
            for (const int more : np.quotedMore) {
                emit("、", -1);
                quotedName(more);
            }
            setClass(np.quotedConj, WordClass::Conjunction);
            if (np.quotedConj > 0 && norm(static_cast<size_t>(np.quotedConj) - 1) == ",")
                setClass(np.quotedConj - 1, WordClass::Punctuation);
            emit(norm(static_cast<size_t>(np.quotedConj)) == "or" ? "、または" : "、",
                 np.quotedConj);
            quotedName(np.quotedMod2);
        } else if (np.quotedMod2 >= 0) {
            emit(head, -1);
            quotedConj();
            quotedName(np.quotedMod2);
        }
    }
    // "the kernel version", "the Debian maintainer", "the file system size": a head that is
    // something a thing has (its version, size, contents, maintainer) takes the loanword or
    // name before it with の (カーネルのバージョン, Debianのメンテナー); a head naming a kind
    // of thing stays one compound with it (カーネルモジュール, Debianパッケージ).
    // (Not where "of" names the owner: "the GNU version of df", GNUバージョン.)
    const bool ownedHead =
        !compound_ && !np.nounMods.empty() && np.nounMods.back() == np.head - 1 &&
        (np.pps.empty() || norm(static_cast<size_t>(np.pps.front().prep)) != "of") &&
        !overrides_.count(np.head) &&
        isOneOf(r_.words[np.head].lemma.empty() ? norm(static_cast<size_t>(np.head))
                                                : r_.words[np.head].lemma,
                {"version", "size", "content", "contents", "behaviour", "behavior", "maintainer",
                 "author", "implementation", "owner", "attribute", "state", "status",
                 "problem", "instruction", "result", "kind", "type", "output", "setting",
                 "list", "procedure", "part", "source code", "support", "default", "bug",
                 "source", "timestamp", "layout", "constraint", "date", "testsuite", "member",
                 "trademark", "documentation", "dependency", "title", "requirement",
                 "property", "description", "snapshot", "convention", "handling", "metadata",
                 "selection", "matching", "startup", "ring buffer", "creation", "execution",
                 "deletion", "removal", "completion"});
    // (Output after a format's name is output of that kind: PDF出力, テキスト出力.)
    const bool outputHead = norm(static_cast<size_t>(np.head)) == "output";
    const auto ownedBy = [&](int m, const std::string& said) {
        if (outputHead && (!isKatakanaTerm(said) || norm(static_cast<size_t>(m)) == "text"))
            return false;
        return ownedHead && m == np.nounMods.back() && !said.empty() &&
               (isKatakanaTerm(said) ||
                std::all_of(said.begin(), said.end(), [](char c) {
                    return isAsciiWordChar(c) || c == '-' || c == '.' || c == '_';
                }));
    };
    for (int m : np.nounMods) {
        if (m == unitMod) continue;
        // ("the value/string", "small/legacy inode sizes": two words with a slash are either
        // of them, 値/文字列, with no の on either side of the slash.)
        const auto slashAt = [&](int k) {
            return toks_[static_cast<size_t>(k)].kind != TokenKind::Word &&
                   norm(static_cast<size_t>(k)) == "/";
        };
        if (slashAt(m)) {
            if (!out_.empty() && out_.back().word < 0 && isOneOf(out_.back().text, {"の", "な"}))
                out_.pop_back();
            emit("/", m);
            continue;
        }
        // (the brackets of an acronym inside the compound: プロセス間通信（IPC）オブジェクト)
        if (toks_[m].kind != TokenKind::Word && isOneOf(norm(static_cast<size_t>(m)), {"(", ")"})) {
            emit(norm(static_cast<size_t>(m)) == "(" ? "（" : "）", m);
            continue;
        }
        // "the exclude pattern": the act's noun (除外パターン).
        if (verbNounMods_.count(m)) {
            setClass(m, WordClass::Verb);
            std::string v = translation(m, WordClass::Verb);
            if (predType(v) == ja::PredType::Suru && v.size() > 6 && !overrides_.count(m)) {
                v = v.substr(0, v.size() - 6);
                // (無効にする names its act 無効: "the disable option", 無効オプション.)
                if (v.size() > 3 && endsWith(v, "に")) v.resize(v.size() - 3);
                v = choose(m, v);
            }
            emit(v, m);
            continue;
        }
        // A person's given name, as written before the surname (Eric Young); so are the
        // words of a company's name (Sun Microsystems, Inc.), and a command's or a value's
        // name ("the -e quiet qualifier").
        if (((m == np.head - 1 && isGivenName(static_cast<size_t>(m))) || commandNames_.count(m) ||
             (np.company >= 0 && isCapitalised(static_cast<size_t>(m)))) &&
            !overrides_.count(m) && !overrides_.count(np.head)) {
            setClass(m, WordClass::ProperNoun);
            emit(keptText(m), m);
            if (ownedBy(m, keptText(m))) emitParticle("の");
            continue;
        }
        // "the update command", "the upgrade option": a verb naming a command or an option is
        // its name, kept as written (updateコマンド); so is any word naming a utility that is
        // no word of software ("the column utility", "the GNU column utility").
        const std::string& headLemma = r_.words[np.head].lemma.empty()
                                           ? norm(static_cast<size_t>(np.head))
                                           : r_.words[np.head].lemma;
        // ("the make program": so is a verb before "program"; "the time command", "the cat
        // command": so is the name of a standard utility that is a common noun, where a noun
        // of another kind is translated, ネットワークコマンド.)
        const bool theCommand =
            isOneOf(norm(static_cast<size_t>(np.head)), {"command", "program"}) &&
            isOneOf(norm(static_cast<size_t>(m)),
                    {"time", "logger", "cat", "less", "more", "file", "date", "head", "tail",
                     "top", "free", "yes", "watch", "nice", "tee", "which", "who", "script"});
        if (m == np.head - 1 && np.det >= 0 && !isCapitalised(static_cast<size_t>(m)) &&
            isOneOf(headLemma, {"command", "option", "subcommand", "utility", "program"}) &&
            // (A verb is an option's name only as its one word: "the update option"; "the
            // warning control option" names what the option does, 警告制御オプション. A
            // command's last word names it after its program: "the git worktree lock command".)
            ((reading(static_cast<size_t>(m), WordClass::Verb) &&
              reading(static_cast<size_t>(m), WordClass::Verb)->infl == kInflNone &&
              (headLemma != "option" || np.nounMods.size() == 1)) ||
             ((norm(static_cast<size_t>(np.head)) == "utility" || theCommand) &&
              (np.nounMods.size() == 1 ||
               (np.nounMods.size() == 2 && isCapitalised(static_cast<size_t>(np.nounMods[0])))) &&
              !isSoftwareWord(norm(static_cast<size_t>(m))) && toks_[m].kind == TokenKind::Word &&
              norm(static_cast<size_t>(m)).find(' ') == std::string::npos)) &&
            !overrides_.count(m)) {
            setClass(m, WordClass::ProperNoun);
            emit(keptText(m), m);
            continue;
        }
        // A word of a compound that can be an adjective modifies as one ("General License").
        // (A noun that is a loanword stays a noun: "security problem" セキュリティ問題.)
        const Reading* asNoun = reading(static_cast<size_t>(m), WordClass::Noun);
        const bool loanNoun = asNoun && !asNoun->translations.empty() &&
                              isKatakanaTerm(asNoun->translations.front());
        // ("the variable FOO": a kind of thing before a name is that noun, 変数FOO.)
        const size_t named = static_cast<size_t>(np.head);
        const bool kindOfName = m + 1 == np.head && isKindOfThing(norm(static_cast<size_t>(m))) &&
                                (toks_[named].kind == TokenKind::Other || keepsCapitals(named) ||
                                 (!known(named) && !isCapitalised(named)));
        if (has(static_cast<size_t>(m), WordClass::Adjective) && !loanNoun && !kindOfName &&
            !isNounOnly(static_cast<size_t>(m))) {
            std::string t = translation(m, WordClass::Adjective);
            emit(t, m);
            if (predType(t) == ja::PredType::Copula && !endsWith(t, "の") &&
                !endsWith(t, "な") && !endsWith(t, "た") && !isKatakanaTerm(t))
                emitParticle("な");
            continue;
        }
        NounPhrase mod;
        mod.head = m;
        std::string t = headText(mod);
        emit(t, m);
        // A hyphenated compound describes its noun with の (キャッシュ固有の設定ファイル), but
        // for what is defined or given by someone (ユーザー定義関数).
        if (!known(static_cast<size_t>(m)) && r_.words[m].chosen == 0 &&
            !hyphenCompound(static_cast<size_t>(m)).empty()) {
            // (One that ends in a verb describes as it is: ユーザーに見える変更; so does one
            // of what it lacks, 特権のないユーザー.)
            // (... and one of what can be done with な: ユーザー定義可能な形式.)
            // (... and 非 with a loanword makes one compound: 非posixモード.)
            if (endsWith(t, "可能"))
                emitParticle("な");
            else if (!endsWith(t, "定義") && !endsWith(t, "指定") && !endsWith(t, "見える") &&
                     !endsWith(t, "た") && !endsWith(t, "のない") &&
                     !hyphenNouns(static_cast<size_t>(m)) &&
                     !(text::startsWith(t, "非") && isCompoundPart(head) &&
                       hasLoanwordPart(head)))
                emitParticle("の");
            continue;
        }
        // A run of nouns with a loanword is one compound, head last: 印刷ボタン, ディスク容量,
        // OKボタン. Native words keep の between them (学校の新聞) unless the "X" mode joins
        // every compound.
        // (So does code kept as written: "[ ] marks", [ ]記号.)
        if (ownedBy(m, t) ||
            (!compound_ && toks_[static_cast<size_t>(m)].kind != TokenKind::Other &&
             !(isCompoundPart(t) && isCompoundPart(head) &&
               (hasLoanwordPart(t) || hasLoanwordPart(head)))))
            emitParticle("の");
    }
    // ("the terms 'good' and 'bad'": two names are what the noun is called, 「good」と「bad」
    // という用語.)
    if (np.nameQuote >= 0 && np.quotedMod2 >= 0) {
        quotedName(np.nameQuote);
        quotedConj();
        quotedName(np.quotedMod2);
        emitParticle("という");
        // (what such names are called are words: 用語)
        if (r_.words[np.head].lemma == "term" && !overrides_.count(np.head))
            head = choose(np.head, "用語");
    }
    // ("the group name", "an option name": a name right after the noun of its compound is
    // 名, グループ名; not after の, 環境変数の名前.)
    if (head == "名前" && !np.nounMods.empty() && np.nounMods.back() == np.head - 1 &&
        !overrides_.count(np.head) && !np.proper && !out_.empty() &&
        out_.back().word == np.nounMods.back() && !endsWith(out_.back().text, "の"))
        head = choose(np.head, "名");
    emit(head, np.head);
    // ("no more than N characters": N文字以下, the bound after the counted noun.)
    if (np.moreThan >= 0 && np.number < 0 && !np.nounMods.empty() &&
        placeholderAt(static_cast<size_t>(np.nounMods.front())))
        emitMoreThan(np.moreThan, true);
    if (np.self >= 0) {
        setClass(np.self, WordClass::Pronoun);
        translation(np.self, WordClass::Pronoun);
        emit(choose(np.self, isPeopleTranslation(head) ? "自身" : "自体"), np.self);
    }
    if (np.nameQuote >= 0 && np.quotedMod2 < 0) {
        const int name = np.nameQuote + 1;
        setClass(np.nameQuote, WordClass::Punctuation);
        setClass(name, WordClass::ProperNoun);
        setClass(name + 1, WordClass::Punctuation);
        emit("「", np.nameQuote);
        emit(keptText(name), name);
        emit("」", name + 1);
    }
    if (np.company >= 0) {
        emit(",", np.company - 1);
        emit(" " + keptText(np.company), np.company);
    }
    if (whole >= 0) {
        setClass(whole, WordClass::Adjective);
        translation(whole, WordClass::Adjective);
        emit(choose(whole, "全体"), whole);
    }
    if (partAfter && partOfList_ != &np) {
        translation(np.partOf, has(static_cast<size_t>(np.partOf), WordClass::Determiner)
                                   ? WordClass::Determiner
                                   : WordClass::Number);
        setClass(np.partOf, WordClass::Determiner);
        emitParticle(partWord == "more than" || partWord == "more" ? "のうち" : "の");
        emit(choose(np.partOf, partWord == "more than" || partWord == "more" ? std::string("複数")
                               : partWord == "most"      ? std::string("ほとんど")
                               : partWord == "any"     ? std::string("いずれか")
                               : partWord == "either"  ? std::string("どちらか")
                               : partWord == "some"    ? std::string("一部")
                               : partWord == "all"     ? std::string("すべて")
                               : partWord == "many"    ? std::string("多く")
                               : partWord == "several" ? std::string("いくつか")
                               : partWord == "both"    ? std::string("両方")
                               : partWord == "each"    ? std::string("それぞれ")
                               : partWord == "none"    ? std::string("いずれ")
                               : partWord == "neither" ? std::string("どちら")
                               : partWord == "which"   ? std::string("どれ")
                               // ("use one of these commands", "one of them must be
                               // given": any one of them, a choice of an instruction or a
                               // modal, いずれか; one that did or is something stays 1つ)
                               // (so is one a thing is matched or joined with: "combined
                               // with one of the three options", "links matching one of
                               // them", そのいずれかに一致する)
                               : partWord == "one" && np.orMore < 0 && !complementNp_ &&
                                         np.only < 0 &&
                                         (choiceSentence() ||
                                          (np.partOf > 0 &&
                                           isOneOf(norm(static_cast<size_t>(np.partOf) - 1),
                                                   {"with", "matching", "against"})))
                                   ? std::string("いずれか")
                                   : "1" + counterFor(head, 1)),
             np.partOf);
        if (np.orMore >= 0) emit("以上", np.orMore + 1);
    }
    // "in 2003", "since 1995": a year.
    if (toks_[np.head].kind == TokenKind::Number && np.first > 0 && np.number < 0 &&
        np.adjectives.empty() && np.nounMods.empty() &&
        isOneOf(norm(static_cast<size_t>(np.first - 1)),
                {"in", "since", "until", "by", "from", "before", "after", "during", "of"})) {
        const std::string& d = toks_[np.head].norm;
        long year = numberValue(np.head);
        if (d.size() == 4 && year >= 1000 && year <= 2199) emitParticle("年");
    }
    if (np.even >= 0) {
        translation(np.even, WordClass::Adverb);
        emit(choose(np.even, "でも"), np.even);
    }
    // ("only one or two": だけ after the last count, 1つか2つだけ.)
    if (np.only >= 0 && !np.next) {
        setClass(np.only, WordClass::Adverb);
        translation(np.only, WordClass::Adverb);
        emit(choose(np.only, "だけ"), np.only);
    }
    if (np.label >= 0 && norm(static_cast<size_t>(np.head)) == "year" && !out_.empty() &&
        out_.back().word == np.head && !overrides_.count(np.head)) {
        // "the year 2038": the year by its number, 2038年.
        setClass(np.label, WordClass::Number);
        out_.pop_back();
        emit(numberText(np.label), np.label);
        emit(choose(np.head, "年"), np.head);
    } else if (np.label >= 0) {
        setClass(np.label, WordClass::Number);
        emit(numberText(np.label), np.label);
        // "March 1": 3月1日
        if (monthAt(static_cast<size_t>(np.head))) emitParticle("日");
    }
    if (np.orLater >= 0) {
        const int later = np.orLater + 1;
        setClass(later, WordClass::Adverb);
        translation(later, WordClass::Adverb);
        const std::string& w = norm(static_cast<size_t>(later));
        // (A release is up to one named by its number: "psmisc 19 or below", 19以前.)
        const bool release = np.label >= 0 && w == "below";
        emit(choose(later, isOneOf(w, {"later", "newer"})                ? "以降"
                           : isOneOf(w, {"earlier", "older"}) || release ? "以前"
                           : isOneOf(w, {"below", "lower", "less", "smaller"}) ? "以下"
                                                                               : "以上"),
             later);
    }
    if (np.onwards >= 0) {
        setClass(np.onwards, WordClass::Adverb);
        translation(np.onwards, WordClass::Adverb);
        emit(choose(np.onwards, "以降"), np.onwards);
    }
    emitDimension(np);
    if (np.example) {
        setClass(np.exampleWord - 1, WordClass::Punctuation);
        emit("、", np.exampleWord - 1);
        setClass(np.exampleWord, WordClass::Adverb);
        const std::string& e = norm(static_cast<size_t>(np.exampleWord));
        if (e == "most" && norm(static_cast<size_t>(np.exampleWord) + 1) == "notably") {
            // ("most notably": 特に, said by notably)
            setClass(np.exampleWord + 1, WordClass::Adverb);
            emit(choose(np.exampleWord + 1, "特に"), np.exampleWord + 1);
        } else if (isOneOf(e, {"notably", "especially", "in particular"})) {
            emit(choose(np.exampleWord, "特に"), np.exampleWord);
        } else {
            emit(translation(np.exampleWord, WordClass::Adverb), np.exampleWord);
        }
        genNp(*np.example);
    }
    if (np.relative && np.relativeBracket >= 0) {
        emit("（", np.relativeBracket);
        // ("(i.e., not listed in ...)": what says it again, つまり、.)
        if (const int ie = np.relativeBracket + 1; norm(static_cast<size_t>(ie)) == "i.e.") {
            emit(translation(ie, WordClass::Adverb), ie);
            if (norm(static_cast<size_t>(ie) + 1) == ",") emit("、", ie + 1);
        }
        const int outerHead = relHead_;
        relHead_ = np.head;
        genClause(*np.relative, false, false, true);
        relHead_ = outerHead;
        size_t close = static_cast<size_t>(np.relativeBracket) + 1;
        while (at(close + 1) && norm(close) != ")") ++close;
        emit("）", static_cast<int>(close));
    }
    if (np.aside && np.asideBare) {
        setClass(np.asideOpen, WordClass::Punctuation);
        emit("、", np.asideOpen);
        const NounPhrase* outerNone = saysNone_;
        saysNone_ = np.aside.get();
        genNp(*np.aside);
        saysNone_ = outerNone;
    } else if (np.aside) {
        setClass(np.asideOpen, WordClass::Punctuation);
        emit("（", np.asideOpen);
        if (np.definedName) emitParticle("以下");
        const bool asideExample =
            np.asideAdverb >= 0 &&
            isOneOf(norm(static_cast<size_t>(np.asideAdverb)),
                    {"e.g.", "for example", "for instance", "such", "like"});
        if (np.asideAdverb >= 0 && !asideExample) {
            // (what it is now or was before is said of the noun: 現在の, 以前の; what it
            // usually is, of the aside: 通常は)
            const std::string& a = norm(static_cast<size_t>(np.asideAdverb));
            emit(isOneOf(a, {"now", "currently"})       ? choose(np.asideAdverb, "現在の")
                 : isOneOf(a, {"formerly", "previously"}) ? choose(np.asideAdverb, "以前の")
                 : isOneOf(a, {"or", "and"})
                     ? (translation(np.asideAdverb, WordClass::Conjunction),
                        choose(np.asideAdverb, a == "or" ? "または" : "および"))
                 : a == "i.e." ? (translation(np.asideAdverb, WordClass::Adverb),
                                  choose(np.asideAdverb, "つまり"))
                                                          : translation(np.asideAdverb,
                                                                        WordClass::Adverb) +
                                                                "は",
                 np.asideAdverb);
        }
        const NounPhrase* outerNone = saysNone_;
        saysNone_ = np.aside.get();
        genNp(*np.aside);
        saysNone_ = outerNone;
        // (where it is told of: fnmatch(3)を参照してください)
        if (np.asideSee >= 0) {
            emitParticle("を");
            emit(choose(np.asideSee, polite_ ? "参照してください" : "参照"), np.asideSee);
        }
        // (another name it is given: 天井とも呼ばれる)
        if (np.asideCalled >= 0) {
            if (np.asideAlso >= 0)
                emit(choose(np.asideAlso, "とも"), np.asideAlso);
            else
                emitParticle("と");
            emit(choose(np.asideCalled, "呼ばれる"), np.asideCalled);
        }
        // (an example, said after it: パスワードなど)
        if (asideExample) {
            translation(np.asideAdverb, WordClass::Adverb);
            emit(choose(np.asideAdverb, "など"), np.asideAdverb);
        }
        int close = np.aside->last + 1;
        // (a name in quotes closes before the bracket: (the "Software"))
        if (norm(static_cast<size_t>(close)) != ")" && norm(static_cast<size_t>(close) + 1) == ")")
            ++close;
        if (norm(static_cast<size_t>(np.asideOpen)) != "(") {
            emit("）", -1);  // (after a comma: its end is the sentence's)
        } else {
            setClass(close, WordClass::Punctuation);
            emit("）", close);
        }
    }
    if (np.includes) {
        emit("（", np.includesOpen);
        genNp(*np.includes);
        // ("new versions (including revisions)": in brackets after the noun it describes
        // that noun, 新しいバージョン（改訂を含む）.)
        const int including = np.includesOpen + 1;
        std::string says = translation(including, WordClass::Preposition);
        if (says == "を含めて" && !overrides_.count(including)) says = choose(including, "を含む");
        emit(says, including);
        emit("）", np.includes->last + 1);
    }
    if (np.ifAny >= 0 && !(np.quoteClose >= 0 && np.ifAny > np.quoteClose)) sayIfAny(np);
    if (np.ownWord >= 0) emit("のもの", np.ownWord);
    if (np.too >= 0) {
        setClass(np.too, WordClass::Adverb);
        alsoWord_ = np.too;
    } else if (anyOfDenied) {
        alsoWord_ = np.partOf;  // (どの項目にも)
    } else if (anyDenied && !np.next) {
        alsoWord_ = np.det;  // its particle gives way to も (いかなる保証もなしで)
    } else if (kindDenied >= 0 && !np.next) {
        alsoWord_ = kindDenied;
    } else if (np.pronoun && np.head >= 0 && !np.next && np.pps.empty() && !np.relative &&
               np.first >= 0 && !overrides_.count(np.head) && !out_.empty() &&
               out_.back().word == np.head &&
               ((norm(static_cast<size_t>(np.head)) == "anything" && out_.back().text == "何か") ||
                (isOneOf(norm(static_cast<size_t>(np.head)), {"anyone", "anybody"}) &&
                 out_.back().text == "誰か")) &&
               (deniedBefore(static_cast<size_t>(np.first)) ||
                // ("no other people did anything": denied by the subject's no, 何も.)
                (&np == clauseObject_ && clauseSubject_ &&
                 ((clauseSubject_->det >= 0 &&
                   norm(static_cast<size_t>(clauseSubject_->det)) == "no") ||
                  deniedSubject(*clauseSubject_))))) {
        // ("does not print anything", "without doing anything": nothing at all, its particle
        // giving way to も, 何も出力しません.)
        out_.back().text.resize(out_.back().text.size() - std::string("か").size());
        alsoWord_ = np.head;
    }
}

// "should be aware that ...": what one must keep in mind takes に (…ことに注意する).
bool Grammar::awareOfThat(const Clause& c) const {
    const char* held = sureOfThat(c);
    return held && std::string_view(held) == "注意する";
}

// "be sure that ...", "be aware that ...": the clause is what one is sure of (確信している,
// with a modal 確信する: 確信することができます) or must keep in mind (注意する: …ことに注意する必要が
// あります; known, 認識している); nullptr for any other complement.
const char* Grammar::sureOfThat(const Clause& c) const {
    if (!c.vg.copula || !c.thatClause || c.thatWord < 0 || c.complementAdj.size() != 1 ||
        norm(static_cast<size_t>(c.thatWord)) != "that" || overrides_.count(c.complementAdj[0]))
        return nullptr;
    const std::string& adj = norm(static_cast<size_t>(c.complementAdj[0]));
    const bool modal = c.vg.modal >= 0;
    if (adj == "aware") return modal ? "注意する" : "認識している";
    if (isOneOf(adj, {"sure", "certain", "confident"})) return modal ? "確信する" : "確信している";
    return nullptr;
}

// The Japanese predicate of a clause: the main verb (or adjective, or noun + copula), its
// voice, aspect, modal, negation, tense and style.
void Grammar::genPredicate(const Clause& c, bool mainClause, bool connective, bool attributive) {
    if (c.vg.orModal >= 0) {
        // "cannot or will not follow": the verb under each modal in turn, the first plain
        // (従えない、または従わない); the group is put back as parsed afterwards.
        Clause& m = const_cast<Clause&>(c);
        const VerbGroup whole = m.vg;
        m.vg.orModal = -1;
        genPredicate(c, false, false, true);
        translation(whole.orModal, WordClass::Conjunction);
        emit(choose(whole.orModal, "、または"), whole.orModal);
        const std::string second = norm(static_cast<size_t>(whole.orModal) + 1);
        m.vg.modal = whole.orModal + 1;
        m.vg.modalName = second == "cannot" ? "can" : second;
        m.vg.neg = second == "cannot" ? m.vg.modal : whole.orNeg;
        m.vg.future = second == "will" || second == "shall";
        m.vg.past = second == "could";
        genPredicate(c, mainClause, connective, attributive);
        m.vg = whole;
        return;
    }
    const VerbGroup& vg = c.vg;
    bool polite = polite_ && mainClause && !plainReason_;
    bool question = mainClause && c.question;
    // "make no representations": the "no" of the object negates the verb.
    bool noObject =
        c.object && ((c.object->det >= 0 && norm(static_cast<size_t>(c.object->det)) == "no" &&
                      !noneAmongOthers(*c.object)) ||
                     c.object->neither >= 0 || nothingObject(*c.object) ||
                     fewSubject(*c.object));
    // "If no file is specified": ファイルが指定されない.
    bool noSubject = c.kind != ClauseKind::Existential && c.subject &&
                     ((c.subject->det >= 0 && norm(static_cast<size_t>(c.subject->det)) == "no") ||
                      (c.subject->partOf >= 0 &&
                       isOneOf(norm(static_cast<size_t>(c.subject->partOf)), {"none", "neither"})) ||
                      deniedSubject(*c.subject) || fewSubject(*c.subject));
    bool negative = (vg.neg >= 0 && &c != notAlways_) || noObject || noSubject;
    // "uses few resources", "has hardly any effect": the act denied of almost all of them,
    // said right before the verb (リソースをほとんど使いません), never a little of them used.
    // (The object's few already denies the verb: noObject.)
    if (c.object && &*c.object == clauseObject_ && fewSubject(*c.object))
        emit("ほとんど", c.object->det);
    // ("unless required by law or agreed to in writing": the last verb of those joined by
    // "or" is the one denied, 必要とされ、または書面で同意されない限り.)
    const Clause* deniedLast = negated_;
    while (deniedLast && deniedLast->vpNext && deniedLast->vpConj >= 0 &&
           norm(static_cast<size_t>(deniedLast->vpConj)) == "or")
        deniedLast = deniedLast->vpNext.get();
    if (&c == deniedLast) negative = !negative;
    std::string modalWord = &c == ableAct_ ? std::string("can") : vg.modalName;
    const bool request = mainClause && isRequest(c);
    if (request || bareVerb_) modalWord.clear();
    // "Previously sed would set ...", "Before, it would ignore ...": what a program used to
    // do, as release notes tell it (設定していました).
    const bool usedTo = (modalWord == "would" && !negative && !c.question &&
                         choiceFor("would", "", "").empty() && formerTime()) ||
                        modalWord == "used to";
    if (usedTo) modalWord.clear();
    // "should not need to set this": what is needed, the should already in it (設定する必要は
    // ありません).
    if (modalWord == "should" && c.vg.verb >= 0 && needTo(c)) modalWord.clear();
    // ("which class of object is to be deleted", "keys which are to be used through the
    // agent": inside another clause, be to says what is meant to be done, no duty, 削除
    // されるか, 使われる鍵; denied it still forbids, 削除してはならない通知.)
    if (modalWord == "must" && vg.modal >= 0 && isBe(norm(static_cast<size_t>(vg.modal))) &&
        !negative && (!mainClause || attributive) && choiceFor("must", "", "").empty())
        modalWord.clear();
    // ("could be inaccurate", "could be a bug": what may be so, 不正確かもしれない.)
    if (modalWord == "could" && vg.copula && !negative && !c.question &&
        choiceFor(modalWord, "", "").empty())
        modalWord = "might";
    // ("The value may not be changed": what cannot be done to it, said as can (変更できない).)
    if (modalWord == "may" && negative && choiceFor(modalWord, "", "").empty() &&
        modalReading(c, negative) == ModalReading::Inability)
        modalWord = "can";
    // ("The space may be omitted": what the reader can do to it, said actively, 省略する
    // ことができる.)
    // A first verb that shares the modal with the next says it actively too ("may be copied
    // and distributed", "can be copied and distributed": コピーし、配布することができる).
    const bool mayDo = (modalWord == "may" || (bareVerb_ && vg.modalName == "may")) &&
                       choiceFor("may", "", "").empty() && mayBeDone(c, negative);
    const bool sharedCan = bareVerb_ && vg.passive && (vg.modalName == "can" || vg.modalName == "could") &&
                           choiceFor(vg.modalName, "", "").empty();

    // "The directory is writable, but the file is not": a be denied with nothing after
    // it denies what was just said of another thing, そうではありません.
    if (vg.copula && vg.neg >= 0 && vg.modal < 0 && vg.verb < 0 && !c.complementNp &&
        c.complementAdj.empty() && c.pps.empty() && !c.infinitive && !c.thatClause &&
        !c.question && c.kind == ClauseKind::Statement && c.subject && c.subject->head >= 0 &&
        // (a person denied so is not there: いません)
        !isAnimateTranslation(headTranslation(*c.subject)) &&
        !(c.subject->pronoun && !isOneOf(norm(static_cast<size_t>(c.subject->head)),
                                         {"it", "this", "that", "these", "those"})) &&
        (!at(static_cast<size_t>(vg.neg) + 1) || isPunct(static_cast<size_t>(vg.neg) + 1)))
        emitParticle("そう");

    // The head of the predicate.
    std::string dict;
    int headWord = -1;
    ja::PredType type = ja::PredType::Copula;
    bool naAdjective = false;
    bool noAdjective = false;  // one written with its の (未使用の): 未使用のようだ
    bool couldGuess = false;   // "could be inaccurate": a guess, not a past ability
    bool seemedDone = false;   // "seems to have failed": the act past, the seeming now
    // ("A range of commits could also be removed": what can be done to a thing, said of now;
    // denied, "could not be opened" stays what failed.)
    if (modalWord == "could" && vg.passive && !negative && !c.question && !vg.perfect &&
        c.kind == ClauseKind::Statement && choiceFor(modalWord, "", "").empty())
        couldGuess = true;
    bool foundItself = false;  // a passive said by an intransitive verb (見つかる)
    bool ableSaid = false;     // "may be able to": the potential of the verb said the ability
    bool completed = false;    // "is complete": 完了する
    int tooMuch = -1;
    if (c.kind == ClauseKind::Existential) {
        bool animate = c.subject && c.subject->head >= 0 &&
                       isAnimateTranslation(r_.words[c.subject->head].candidates.empty()
                                                ? std::string()
                                                : r_.words[c.subject->head].candidates[std::max(
                                                      0, r_.words[c.subject->head].chosen)]);
        dict = animate ? "いる" : "ある";
        headWord = vg.copulaWord;
        type = animate ? ja::PredType::Ichidan : ja::PredType::Godan;
        // ("There cannot be two files with the same name": what is not possible there,
        // 存在できません.)
        if (!animate && negative && modalWord == "can" && vg.modal >= 0 &&
            isOneOf(norm(static_cast<size_t>(vg.modal)), {"can", "cannot"})) {
            dict = "存在する";
            type = ja::PredType::Suru;
        }
    } else if (vg.copula) {
        if (!c.complementAdj.empty()) {
            // Adjectives: all but the last join with their te form.
            std::vector<int> adjs;
            for (int a : c.complementAdj)
                if (norm(static_cast<size_t>(a)) != "and" && norm(static_cast<size_t>(a)) != "or")
                    adjs.push_back(a);
            for (size_t k = 0; k + 1 < adjs.size(); ++k) {
                int a = adjs[k];
                const std::string& w = norm(static_cast<size_t>(a));
                const bool beforeMore = k + 2 < adjs.size() &&
                                        norm(static_cast<size_t>(adjs[k + 1])) == "more";
                if (a == c.asTimes && c.asWord < 0) {
                    // ("three times faster": 3倍速い, "twice faster": 2倍速い.)
                    emitTimes(a);
                } else if (w == "more" && k > 0 &&
                           isDegreeAdverb(norm(static_cast<size_t>(adjs[k - 1])))) {
                    // ("a little more robust": the adverb before it grades the comparison,
                    // 少し堅牢, as it does a comparative's, 少し速い.)
                    setClass(a, WordClass::Adverb);
                } else if (w == "much more" || (isOneOf(w, {"much", "far"}) && beforeMore)) {
                    // ("much more robust", "far more robust": はるかに堅牢.)
                    setClass(a, WordClass::Adverb);
                    translation(a, WordClass::Adverb);
                    emit(choose(a, "はるかに"), a);
                } else if (isAdjective(static_cast<size_t>(a))) {
                    std::string t = translation(a, WordClass::Adjective);
                    // (One written with の joins without it: 空で, 未テストで.)
                    // (So does one written with its な: 有効で, not 有効なで.)
                    if (predType(t) == ja::PredType::Copula &&
                        (endsWith(t, "の") || endsWith(t, "な")) && t.size() > 3 &&
                        !overrides_.count(a))
                        t = choose(a, t.substr(0, t.size() - 3));
                    ja::Split s = ja::teForm(t, predType(t), false);
                    // ("is invalid or unenforceable": either quality, 無効または執行不能.)
                    const bool orNext = a + 1 < static_cast<int>(n()) &&
                                        norm(static_cast<size_t>(a + 1)) == "or";
                    if (orNext && predType(t) == ja::PredType::Copula) {
                        emit(t, a);
                        r_.words[a + 1].wordClass = WordClass::Conjunction;
                        emit(choiceFor("or", "", "または"), a + 1);
                        continue;
                    }
                    // ("is missing or outdated": either state, the first plain before か,
                    // 存在しないか古い.)
                    if (orNext && predType(t) == ja::PredType::IAdjective &&
                        choiceFor("or", "", "").empty()) {
                        emit(t, a);
                        r_.words[a + 1].wordClass = WordClass::Conjunction;
                        emitParticle("か");
                        continue;
                    }
                    emit(s.stem, a);
                    emitParticle(s.ending);
                    if (a + 1 < static_cast<int>(n()) &&
                        (norm(static_cast<size_t>(a + 1)) == "and"))
                        r_.words[a + 1].wordClass = WordClass::Conjunction;
                } else if (norm(static_cast<size_t>(a)) == "too" && k + 2 == adjs.size() &&
                           choiceFor("too", "", "").empty() && negative && vg.modal < 0) {
                    // "is not too bad": not much so (それほど悪くない).
                    setClass(a, WordClass::Adverb);
                    translation(a, WordClass::Adverb);
                    emit(choose(a, "それほど"), a);
                } else if (norm(static_cast<size_t>(a)) == "too" && k + 2 == adjs.size() &&
                           choiceFor("too", "", "").empty()) {
                    tooMuch = a;  // said by すぎる after the adjective
                    setClass(a, WordClass::Adverb);
                } else if (c.easyTo && norm(static_cast<size_t>(a)) == "more") {
                    setClass(a, WordClass::Adverb);  // (the verb's やすい holds the comparison)
                } else if (!(c.than && norm(static_cast<size_t>(a)) == "more")) {
                    emit(gradingAdverb(a), a);
                }
            }
            headWord = adjs.back();
            // "is more/less than the limit": greater or smaller than it (制限より大きい).
            const bool comparedAlone = c.than && adjs.size() == 1 &&
                                       isOneOf(norm(static_cast<size_t>(headWord)), {"more", "less"});
            if (comparedAlone) {
                setClass(headWord, WordClass::Adjective);
                translation(headWord, WordClass::Adjective);
                dict = choose(headWord, norm(static_cast<size_t>(headWord)) == "more" ? "大きい"
                                                                                     : "小さい");
            } else if (switchStates_.count(headWord)) {
                setClass(headWord, WordClass::Adjective);
                dict = choose(headWord, norm(static_cast<size_t>(headWord)) == "on" ? "オンの" : "オフの");
            } else {
                dict = translation(headWord, WordClass::Adjective);
                // Some adjectives say a state of their own after "is" ("is suitable":
                // 適している, "is interactive": 対話型だ) where their sense before a noun
                // (適切な, 対話的な) reads wrong; the lexicon writes that one as be+adjective.
                if (!overrides_.count(headWord) && !c.easyTo)
                    for (const auto& rd : lookupKey("be+" + (r_.words[headWord].lemma.empty()
                                                                  ? norm(static_cast<size_t>(headWord))
                                                                  : r_.words[headWord].lemma)))
                        if (rd.wordClass == WordClass::Adjective && !rd.translations.empty()) {
                            dict = choose(headWord, rd.translations.front());
                            break;
                        }
                // ("This is useful when the file is large", "useful in conjunction with -v":
                // of use in a case the user meets, handy, 便利; "useful for finding it" and
                // "useful when debugging", a purpose served, stay 役に立つ.)
                const size_t after = static_cast<size_t>(headWord) + 1;
                if (!overrides_.count(headWord) && !c.easyTo &&
                    norm(static_cast<size_t>(headWord)) == "useful" && at(after + 1) &&
                    ((isOneOf(norm(after), {"when", "if"}) &&
                      !reading(after + 1, WordClass::Verb, kInflIng)) ||
                     (norm(after) == "in" && norm(after + 1) == "conjunction"))) {
                    const auto& cands = r_.words[headWord].candidates;
                    if (std::find(cands.begin(), cands.end(), "便利な") != cands.end())
                        dict = choose(headWord, "便利な");
                }
                if (c.easyTo)
                    dict = choose(headWord, isOneOf(norm(static_cast<size_t>(headWord)),
                                                    {"hard", "harder", "difficult"})
                                                ? "にくい"
                                                : "やすい");
            }
            // "bigger than X" says より before it; alone, もっと.
            std::string deg = comparedAlone || c.easyTo ? std::string() : degree(headWord);
            // ("slightly faster", "a lot faster": the adverb before it grades the comparative,
            // 少し速い, ずっと速い, with no もっと of its own.)
            const bool graded = adjs.size() > 1 &&
                                (!isAdjective(static_cast<size_t>(adjs[adjs.size() - 2])) ||
                                 isDegreeAdverb(norm(static_cast<size_t>(adjs[adjs.size() - 2]))));
            // (A comparative alone is graded by より, as written prose says it: より安全です.)
            if (!((c.than || graded || comparedByAdverb(c)) && deg == "もっと"))
                emitParticle(deg == "もっと" ? "より" : deg);
            // ("is better than grep": the comparative's own より is the than's, grepより良い.)
            if (c.than && text::startsWith(dict, "より") && dict.size() > 6 &&
                !overrides_.count(headWord))
                dict.erase(0, 6);
            // "is complete", "is finished": what has come to an end, 完了する (完了するまで,
            // 完了した後, 完了しています).
            if (itNecessary_ && adjs.size() == 1)
                dict = choose(headWord, negative ? "必要はある" : "必要がある");
            // "No fee is required", "They are not required": no need of it (料金は必要
            // ありません), not 必須ではない.
            else if (negative && adjs.size() == 1 &&
                     norm(static_cast<size_t>(headWord)) == "required" &&
                     !overrides_.count(headWord) && !c.than)
                dict = choose(headWord, "必要ある");
            if (adjs.size() == 1 && dict == "完了" && !overrides_.count(headWord) &&
                isOneOf(r_.words[headWord].lemma, {"complete", "finished"})) {
                dict = choose(headWord, "完了する");
                completed = true;
            }
            // ("remains valid": the state it is left in, 有効なまま, 空のまま, 未変更のまま.)
            if (c.stays >= 0 && adjs.size() == 1 && !negative && !attributive && !c.than &&
                tooMuch < 0 && !completed && !overrides_.count(headWord) && !dict.empty()) {
                const ja::PredType t = predType(dict);
                if (!(endsWith(dict, "な") || endsWith(dict, "の") || endsWith(dict, "た") ||
                      t == ja::PredType::IAdjective || t == ja::PredType::Godan ||
                      t == ja::PredType::Ichidan || t == ja::PredType::Suru))
                    dict += "の";
                dict += "まま";
            }
            // A dictionary form written with its な (強制的な) predicates without it.
            if (endsWith(dict, "な") && dict.size() > 3) dict.resize(dict.size() - 3);
            // "is not recoverable", "is not readable": what cannot be done to it (回復
            // できない, 読み取りできない), not 回復可能ではない.
            if (negative && adjs.size() == 1 && vg.modal < 0 && !c.than &&
                !overrides_.count(headWord) && endsWith(dict, "可能") && dict.size() > 6)
                dict = choose(headWord, dict.substr(0, dict.size() - 6) + "できる");
            // ... and so does one written with its の (非推奨の: 非推奨です, 非推奨で).
            if (endsWith(dict, "の") && dict.size() > 3) {
                dict.resize(dict.size() - 3);
                noAdjective = true;
            }
            // A quality written as a noun that is had (互換性のある) has it as a predicate
            // (互換性がある); one written as a verb's past (独立した, 壊れた) or a likeness
            // (似る) is the state it is in (独立している, 似ている).
            if (!overrides_.count(headWord)) {
                if (endsWith(dict, "のある") && dict.size() > 9)
                    dict = dict.substr(0, dict.size() - 9) + "がある";
                else if (endsWith(dict, "のない") && dict.size() > 9)
                    dict = dict.substr(0, dict.size() - 9) + "がない";
                // (コストのかかる, 満足のいく: コストがかかる, 満足がいく.)
                else if (endsWith(dict, "のかかる") && dict.size() > 12)
                    dict = dict.substr(0, dict.size() - 12) + "がかかる";
                else if (endsWith(dict, "のいく") && dict.size() > 9)
                    dict = dict.substr(0, dict.size() - 9) + "がいく";
                else if (dict == "似る" || dict == "慣れる")
                    dict = dict.substr(0, dict.size() - 3) + "ている";
                else if (dict == "似た")
                    dict = "似ている";
                else if (endsWith(dict, "た") && dict.size() > 6 &&
                         ((endsWith(dict, "った") && !endsWith(dict, "かった")) ||
                          endsWith(dict, "した") || endsWith(dict, "れた") || endsWith(dict, "けた") ||
                          endsWith(dict, "いた") || endsWith(dict, "きた")))
                    // (誤った, 対になった, 準備ができた: 誤っている, 対になっている, 準備が
                    // できている, never 誤ったです.)
                    dict = dict.substr(0, dict.size() - 3) + "ている";
            }
            if (const char* held = sureOfThat(c)) dict = choose(headWord, held);
            // ("if none are left", "only two files are left": what remains, 残っている, never
            // the side, 左.)
            if (adjs.size() == 1 && norm(static_cast<size_t>(headWord)) == "left" &&
                !overrides_.count(headWord) && !c.than)
                dict = choose(headWord, "残っている");
            type = predType(dict);
            // "too high": 高すぎる, 静かすぎる.
            if (tooMuch >= 0 && (type == ja::PredType::IAdjective || type == ja::PredType::Copula)) {
                if (type == ja::PredType::IAdjective) dict.resize(dict.size() - 3);
                dict += "すぎる";
                type = ja::PredType::Ichidan;
            }
            // An adjective translated by a verb form (疲れている, 異なる) inflects as a verb;
            // anything else but an i-adjective takes the copula.
            if (type == ja::PredType::Copula && !completed) naAdjective = true;
        } else if (c.complementNp && c.outOfWord >= 0) {
            genNp(*c.complementNp);
            emitParticle("が");
            translation(c.outOfWord, WordClass::Adverb);
            dict = choose(c.outOfWord, "切れている");
            headWord = c.outOfWord;
            type = ja::PredType::Ichidan;
        } else if (c.complementNp && c.byCase.empty() && c.complementNp->adjectives.size() == 1 &&
                   c.complementNp->adjectives[0] == c.complementNp->first &&
                   isOneOf(norm(static_cast<size_t>(c.complementNp->first)), {"called", "named"}) &&
                   c.complementNp->head > c.complementNp->first && !c.complementNp->next &&
                   c.complementNp->pps.empty() && !c.complementNp->relative &&
                   !overrides_.count(c.complementNp->first)) {
            // "The tool is called Memcheck": the name it goes by, Memcheckと呼ばれます.
            NounPhrase name;
            name.first = c.complementNp->first + 1;
            name.head = c.complementNp->head;
            name.nounMods = c.complementNp->nounMods;
            name.proper = c.complementNp->proper;
            genNpCore(name);
            emitParticle("と");
            headWord = c.complementNp->first;
            setClass(headWord, WordClass::Verb);
            translation(headWord, WordClass::Verb, kInflEd);
            dict = choose(headWord, "呼ばれる");
            type = ja::PredType::Ichidan;
            // (what it may not be called is forbidden to the reader: OpenSSLと呼んではならない)
            if (c.vg.neg >= 0 && modalReading(c, true) == ModalReading::Prohibition) {
                dict = choose(headWord, "呼ぶ");
                type = ja::PredType::Godan;
            }
        } else if (c.complementNp) {
            // Each case first, then its value: Windowsシステムではセミコロン、….
            if (c.sameAsSub) {
                // (the case compared with, its 場合 or とき then と: 指定された場合と同じ)
                const size_t mark = out_.size();
                genSubordinate(*c.sameAsSub, c.sameAsSubWord);
                while (out_.size() > mark &&
                       (out_.back().text == "、" || out_.back().text == "は" ||
                        out_.back().text == "に"))
                    out_.pop_back();
                if (out_.size() > mark) {
                    for (const char* tail : {"は", "に"})
                        if (endsWith(out_.back().text, tail) && out_.back().text.size() > 3)
                            out_.back().text.resize(out_.back().text.size() - 3);
                    // (a when said as a condition's と is a time here: コピーされるとき)
                    std::string& last = out_.back().text;
                    if (endsWith(last, "と") && !endsWith(last, "とき")) {
                        last.resize(last.size() - 3);
                        if (last.empty()) out_.pop_back();
                        emitParticle("とき");
                    }
                }
                emit("と", c.sameAsWord);
            }
            if (c.byCase.empty()) {
                complementNp_ = true;
                genNp(*c.complementNp);
                complementNp_ = false;
            }
            for (size_t i = 0; i < c.byCase.size(); ++i) {
                const auto& bc = c.byCase[i];
                if (bc.conj >= 0) {
                    setClass(bc.conj, WordClass::Conjunction);
                    emit("、", bc.conj);
                }
                if (bc.adverb >= 0) {
                    // (成功時に: the case said with は, 成功時は.)
                    std::string said = translation(bc.adverb, WordClass::Adverb);
                    if (endsWith(said, "に") && !overrides_.count(bc.adverb))
                        said.resize(said.size() - 3);
                    emit(said, bc.adverb);
                    emitParticle("は");
                } else {
                    setClass(bc.when.prep, WordClass::Preposition);
                    genNp(bc.when.object);
                    // (A time keeps its 時: 起動時は; any other case is where it holds: では.)
                    std::string particle = particleFor(bc.when, &c);
                    particle = endsWith(particle, "時に") ? particle.substr(0, particle.size() - 3)
                                                          : std::string("で");
                    emit(particle + "は", bc.when.prep);
                }
                complementNp_ = true;
                genNp(i == 0 ? *c.complementNp : *bc.value);
                complementNp_ = false;
            }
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
            if (purposePredicatePp(c)) {
                // (is for testing purposes: テストを目的としている)
                dict = "目的としている";
                type = ja::PredType::Ichidan;
                headWord = vg.copulaWord;
            } else if (const Pp* verbal = verbalPredicatePp(c); verbal && subjectToAfterBe(*verbal)) {
                // ("are not subject to the terms of this license": what a rule covers comes
                // under it, 条項の対象になりません.)
                dict = "なる";
                type = ja::PredType::Godan;
                headWord = vg.copulaWord;
            } else if (const Pp* verbal = verbalPredicatePp(c)) {
                // "is in charge of": a state, 担当している.
                dict = verbalPrep(r_.words[verbal->prep].candidates.empty()
                                      ? std::string()
                                      : r_.words[verbal->prep].candidates[std::max(
                                            0, r_.words[verbal->prep].chosen)])
                           .second;
                type = predType(dict);
                headWord = vg.copulaWord;
                if (type == ja::PredType::Suru) {
                    dict.resize(dict.size() - 6);
                    dict += "している";
                    type = ja::PredType::Ichidan;
                } else if ((type == ja::PredType::Godan || type == ja::PredType::Ichidan) &&
                           dict != "異なる") {
                    // ("is familiar with": 慣れている, "is based on": 基づいている; "is unlike"
                    // stays 異なる.)
                    dict = ja::teForm(dict, type, false).text() + "いる";
                    type = ja::PredType::Ichidan;
                }
            } else if ((c.pps.empty() &&
                        (c.adverbs.empty() ||
                         (c.adverbs.size() == 1 &&
                          norm(static_cast<size_t>(c.adverbs.front())) == "what") ||
                         // ("is on an as is basis": the state it is in, 現状のままです)
                         std::all_of(c.adverbs.begin(), c.adverbs.end(), [&](int a) {
                             const Reading* rd = reading(static_cast<size_t>(a), WordClass::Adverb);
                             return rd && !rd->translations.empty() && !overrides_.count(a) &&
                                    endsWith(rd->translations.front(), "まま");
                         }))) ||
                       modeOfBe(c)) {
                // ("what it is": the complement asked for, 何か.)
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
        if (wantForm_) {
            // "The customer wants to cancel": another's wish, したいと考えている.
            // (So is the writers' wish stated to the reader: "we want to make it very clear
            // that ...", はっきりさせたいと考えています.)
            const bool another = c.subject && c.subject->head >= 0 && !c.question &&
                                 !(c.subject->pronoun &&
                                   isOneOf(norm(static_cast<size_t>(c.subject->head)),
                                           {"i", "you"})) &&
                                 (!(c.subject->pronoun &&
                                    norm(static_cast<size_t>(c.subject->head)) == "we") ||
                                  (polite_ && c.kind == ClauseKind::Statement && !negative &&
                                   !vg.past));
            // (A licence's we says what it means to do the same way: 明確にしたいと考えて
            // います.)
            const bool weOfALicence = legal_ && c.subject && c.subject->pronoun &&
                                      c.subject->head >= 0 && !c.question &&
                                      norm(static_cast<size_t>(c.subject->head)) == "we";
            dict = (another || weOfALicence) && mainClause ? "たいと考えている" : "たい";
        } else if (continueForm_) {
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, beginForm_ ? "始める" : "続ける");
        } else if (!judgedAs(c).empty()) {
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, judgedAs(c));
        } else if (mustBringAbout(c)) {
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "する");
        } else if (needTo(c)) {
            translation(vg.verb, WordClass::Verb);
            // (Denied, the need takes は: 設定する必要はありません.)
            const Reading* need = reading(static_cast<size_t>(vg.verb), WordClass::Verb);
            if (need && need->lemma == "obligate")
                dict = choose(vg.verb, negative ? "義務はある" : "義務がある");
            else
                dict = choose(vg.verb, negative ? "必要はある" : "必要がある");
        } else if (madeAvailable(c)) {
            // "is made available by the consortium", "PSF is making Python available to
            // Licensee": what is made available is provided (提供されている).
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "提供する");
        } else if (c.prevents) {
            // (stop, block or preclude it from happening: 防ぐ, as prevent)
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "防ぐ");
        } else if (c.causes) {
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, c.wants                 ? "たい"
                                   : causeOfWhatMayHappen(c) ? "なる"
                                                             : "する");
        } else if (makesClear(c)) {
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "させる");
        } else if (c.makeIt >= 0 &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "find") {
            // (…ことが有用だと感じる)
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "感じる");
        } else if (c.infinitive && !c.object && c.toWord >= 0 && reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                           {"try", "attempt"})) {
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "する");
        } else if (c.infinitive && c.infinitive->vg.gerund && !c.object && c.toWord < 0 &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "try" &&
                   !overrides_.count(vg.verb)) {
            // "try building the package": doing it to see, ビルドしてみる.
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "みる");
        } else if (intendsTo(c)) {
            // "If you intend to build packages": what one means to do, ビルドするつもりがある
            // (denied, つもりがない).
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "つもりがある");
        } else if (legal_ && c.infinitive && !c.object && c.toWord >= 0 &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "fail") {
            // "if You fail to comply with its terms": a duty not done (従うことを怠る).
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "怠る");
        } else if (c.haveDone >= 0) {
            // "does not have patches applied": what is done to what it has, a state
            // (パッチが適用されていない).
            setClass(vg.verb, WordClass::Verb);
            headWord = c.haveDone;
            dict = translation(c.haveDone, WordClass::Verb, kInflEd);
        } else if (possessionAsExistence(c) ||
                   ((!mainClause || omitSubject(c, mainClause)) && youHave(c))) {
            // "Every window has a title bar": ウィンドウにはタイトルバーがある.
            const Reading* rd = reading(static_cast<size_t>(vg.verb), WordClass::Verb);
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, rd->lemma == "miss"        ? "欠ける"
                                   : rd->lemma == "come with" ? "付属している"
                                   : rd->lemma != "have"      ? "含まれている"
                                   : isAnimateTranslation(headTranslation(*c.object)) ? "いる"
                                                                                      : "ある");
        } else if (isDo(norm(static_cast<size_t>(vg.verb))) &&
                   !known(static_cast<size_t>(vg.verb))) {
            dict = "する";
        } else if (vg.passive && norm(static_cast<size_t>(vg.verb)) == "done" &&
                   !overrides_.count(vg.verb)) {
            // What is done to a thing is carried out: 行われる, not される.
            translation(vg.verb, WordClass::Verb, kInflEd);
            dict = choose(vg.verb, "行う");
        } else {
            dict = verbTranslation(c, vg.progressive || vg.gerund ? kInflIng
                                      : vg.passive || vg.perfect  ? kInflEd
                                                                  : 0);
            // ("the rights you have", "each dependency a package has": what one has, said
            // before the noun, is held plainly, あなたが持つ権利.)
            // ("every group can have administrators": so is what one can have, 持つことが
            // できる, no state ていることができる.)
            if (dict == "持っている" && !vg.past && !vg.perfect && !vg.progressive &&
                !overrides_.count(vg.verb) &&
                ((attributive && vg.neg < 0 && vg.modal < 0) ||
                 (vg.modal >= 0 && isOneOf(vg.modalName, {"can", "could"}))))
                dict = choose(vg.verb, "持つ");
        }
        // ("the targets are included by automake": what a doer puts in is 含める, 含められる;
        // what a thing holds stays 含む, 含まれる.)
        if (vg.passive && dict == "含む" && c.byAgent && c.byAgent->head >= 0 &&
            !overrides_.count(vg.verb))
            dict = choose(vg.verb, "含める");
        type = predType(dict);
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
        // "can be found", "can change" said by the potential itself (見つけられる, 変更できる)
        // where ことができる would be heavy: with a passive or a する verb.
        const bool verbType = type != ja::PredType::IAdjective && type != ja::PredType::Copula;
        if ((&c == becomes_ ||
             // ("The window stays open": the state it is left in, 開いたままになる.)
             (c.objectAdj >= 0 && !c.object && vg.verb >= 0 &&
              r_.words[vg.verb].lemma == "stay")) &&
            verbType) {
            // (what it brings about comes to be: …しやすくなる)
            dict = choose(vg.verb, "なる");
            type = ja::PredType::Godan;
        } else if (&c == broughtAbout_ && !vg.passive && endsWith(dict, "させる")) {
            // (what is raised rises: 向上させる, 向上する)
            dict = choose(vg.verb, dict.substr(0, dict.size() - std::string("させる").size()) + "する");
            type = ja::PredType::Suru;
        } else if (governedByLaw(c) && verbType && !overrides_.count(vg.verb)) {
            dict = choose(vg.verb, "準拠する");
            type = ja::PredType::Suru;
        } else if (supposedTo(c) && verbType && !overrides_.count(vg.verb)) {
            dict = choose(vg.verb, "なっている");
            type = ja::PredType::Ichidan;
        } else if (intendedTo(c) && verbType && !overrides_.count(vg.verb)) {
            // "is not intended to limit ...": what it is meant to do, said actively
            // (制限することを意図していません).
            dict = choose(vg.verb, "意図している");
            type = ja::PredType::Ichidan;
        } else if (vg.passive && dict == "見つける" && !overrides_.count(vg.verb)) {
            // What is found is 見つかる ("was not found": 見つからなかった), no passive of
            // 見つける; "can be found" too (見つかる); what can be found in a place is there
            // (にある).
            dict = choose(vg.verb, foundThere(c) ? "ある" : "見つかる");
            type = ja::PredType::Godan;
            foundItself = true;
            if (modalWord == "can" || modalWord == "could") modalWord.clear();
        } else if (vg.passive && dict == "遭遇する" && !overrides_.count(vg.verb)) {
            // What is encountered on the way is come upon, found (見つかったFIFO), no passive
            // of 遭遇する.
            dict = choose(vg.verb, "見つかる");
            type = ja::PredType::Godan;
            foundItself = true;
            if (modalWord == "can" || modalWord == "could") modalWord.clear();
        } else if (vg.passive && dict == "一致する" && !c.byAgent && !overrides_.count(vg.verb)) {
            // What is matched matches, 一致する, no passive of it ("if the predicate is never
            // matched": 述語が一致しなくても).
            foundItself = true;
        } else if (vg.passive && dict == "派生する" && !overrides_.count(vg.verb)) {
            // What is derived from a thing derives from it, a state (Xから派生している), no
            // passive of 派生する.
            if (!vg.past && !vg.perfect && !vg.progressive && vg.neg < 0) {
                dict = "派生している";
                type = ja::PredType::Ichidan;
            }
        } else if (verbType && (modalWord == "can" || modalWord == "could") &&
            choiceFor(modalWord, "", "").empty() && !vg.progressive && !vg.perfect &&
            !c.question && (vg.passive || type == ja::PredType::Suru) &&
            alsoAbility(c) < 0 && pairAlso_ < 0 &&
            !(modalWord == "can" && canBefall(c, negative)) &&
            // (the second of two acts listed with たり takes the できる after it: 移動したり
            // できる, never 移動できたり)
            !(tariAct_ == &c && !vg.passive)) {
            dict = ja::potential(dict, type);
            type = ja::PredType::Ichidan;
            modalWord.clear();
        } else if (verbType && vg.able && !modalWord.empty() && !vg.progressive &&
                   !vg.perfect && (vg.passive || type == ja::PredType::Suru || negative)) {
            // ("may be able to install it", "may not be able to open it": the ability said
            // by the potential, the modal after it, インストールできるかもしれない,
            // 開けないかもしれない.)
            dict = ja::potential(dict, type);
            type = ja::PredType::Ichidan;
            ableSaid = true;
        } else if (vg.passive && verbType && accompaniedByMust(c)) {
            translation(vg.verb, WordClass::Verb);
            dict = choose(vg.verb, "添付する");
            type = ja::PredType::Suru;
        } else if (vg.passive && verbType && dutyOfAThing(c, mainClause, attributive)) {
            // "The backup should be stored on another disk": what is to be done to a thing is
            // said actively, the thing as the topic (バックアップは…保存するべきです).
            // ("must be included in all copies": what is to be put in is 含める.)
            if (dict == "含む" && !overrides_.count(vg.verb)) {
                dict = choose(vg.verb, "含める");
                type = ja::PredType::Ichidan;
            }
        } else if (vg.passive && verbType && (mayDo || sharedCan || &c == actDone_)) {
        } else if (vg.passive && verbType && alsoAbility(c) >= 0 && !c.vpNext) {
            // ("can also be used": what one can do with it, 使うこともできる.)
        } else if (verbType && [&] {
                       // "the script has to be generated", "which pieces need to be
                       // recompiled": what a thing needs done to it is said actively, the
                       // thing its topic (スクリプトは生成する必要があります), or inside
                       // another clause its object (どの部分を再コンパイルする必要があるか).
                       const int thing = thingNeedingDone(c);
                       if (thing < 0) return false;
                       if (&c == needDone_) return true;
                       // (as the topic only of the sentence's own clause: one closed by a comma
                       // before it is over, "If it supports only Python 2, the application
                       // may need to be removed", is the sentence's own)
                       for (size_t j = static_cast<size_t>(thing); j-- > 0 && norm(j) != ",";)
                           if (startsSubordinate(j) || isWh(norm(j)) ||
                               isOneOf(norm(j), {"that", "which", "who", "because", "since",
                                                 "as", "if", "when", "so", "whether"}))
                               return false;
                       return true;
                   }()) {
        } else if (vg.passive && verbType && dict == "影響する" && affectedBy(c)) {
            // ("is not affected by this option": このオプションの影響を受けません.)
            dict = "影響を受ける";
            type = ja::PredType::Ichidan;
        } else if ((vg.passive || c.haveDone >= 0) && verbType && modalWord.empty() &&
                   !c.byAgent && headWord >= 0 && !overrides_.count(headWord) &&
                   endsWith(dict, "にする") && [&] {
                       // (what "this" brings about is said in the passive of its verb
                       // as written, "this enables ..."; "have the bit enabled": the
                       // participle after the object, ビットが有効になっている)
                       const Reading* rd =
                           reading(static_cast<size_t>(headWord), WordClass::Verb,
                                   &c == broughtAbout_ ? uint8_t{0} : uint8_t{kInflEd});
                       return rd && isOneOf(rd->lemma,
                                            {"enable", "disable", "turn on", "turn off"});
                   }()) {
            // ("the short option is disabled", "if the pseudo-terminal is enabled", "this
            // turns on debugging": a switch that is set comes to be so, 無効になる,
            // 有効になっている, 有効になります; not 無効にされる.)
            dict = dict.substr(0, dict.size() - std::string("する").size()) + "なる";
            type = ja::PredType::Godan;
            // ("a limiter, which is disabled by default": a thing described by the state its
            // switch is in, デフォルトでは無効になっているリミッター.)
            if (attributive && vg.passive && !vg.past && !vg.perfect && !vg.progressive &&
                vg.neg < 0) {
                dict = dict.substr(0, dict.size() - std::string("る").size()) + "っている";
                type = ja::PredType::Ichidan;
            }
        } else if (vg.passive && verbType && !overrides_.count(vg.verb) && endsWith(dict, "させる") &&
                   dict.size() >= 15 &&
                   isCompoundPart(dict.substr(0, dict.size() - std::string("させる").size())) &&
                   (!c.byAgent || c.byAgent->head < 0 ||
                    !isAnimateTranslation(headTranslation(*c.byAgent)))) {
            // ("performance is improved", "the speed is halved": what is made to rise or fall
            // rises or falls, 向上する, 半減する; never 向上させられる.)
            dict = dict.substr(0, dict.size() - std::string("させる").size()) + "する";
            type = ja::PredType::Suru;
        } else if (vg.passive && verbType && attributive && c.subjectGap && !c.subject &&
                   !c.byAgent && modalWord.empty() && vg.neg < 0 && !overrides_.count(vg.verb) &&
                   [&] {
                       const Reading* rd =
                           reading(static_cast<size_t>(vg.verb), WordClass::Verb, kInflEd);
                       return rd &&
                              isOneOf(rd->lemma, {"describe", "outline", "explain", "mention",
                                                  "discuss"}) &&
                              std::any_of(c.adverbs.begin(), c.adverbs.end(), [&](int a) {
                                  return isOneOf(norm(static_cast<size_t>(a)),
                                                 {"above", "below", "here", "earlier", "later"});
                              });
                   }()) {
            // ("the chain of trust described above", "the version described here": what the
            // text itself says elsewhere is said as its own act, 上で説明した信頼の連鎖,
            // ここで説明するバージョン.)
        } else if (vg.passive && verbType && agentActs(c, attributive)) {
            // (its doer said with が: fallocateが返す値)
        } else if ((vg.passive || (c.haveDone >= 0 && !endsWith(dict, "れる"))) && verbType &&
                   !needTo(c)) {
            // (A verb whose Japanese opens with its object's particle, にシグナルを送る, drops it
            // in the passive, whose subject that object is: プロセスはシグナルを送られる.)
            if (vg.passive && dict.starts_with("に") && dict.find("を") != std::string::npos)
                dict = dict.substr(std::string_view("に").size());
            dict = ja::passive(dict, type);
            type = ja::PredType::Ichidan;
        }
    } else if (vg.elided >= 0) {
        // ("the others don't": the verb left unsaid is done so, そうしません.)
        dict = "そうする";
        type = ja::PredType::Suru;
    } else {
        dict = "";
        type = ja::PredType::Copula;
    }

    // "runs quickly while providing ...": the verb's joining stem and ながら (提供しながら).
    if (&c == alongsideClause_ && headWord >= 0 && type != ja::PredType::IAdjective &&
        type != ja::PredType::Copula) {
        const ja::Split s = ja::connective(dict, type);
        emit(s.stem, headWord);
        emitParticle(s.ending);
        emitParticle("ながら");
        return;
    }
    // "when the file is missing": in a condition or a time, a thing missing is not there
    // (ファイルがない場合); what a main clause reports missing stays lacking (欠けています).
    if (vg.progressive && &c == timeOrCondition_ && !c.object && !negative &&
        vg.modal < 0 && !vg.past && vg.verb >= 0 && dict == "欠ける" &&
        !overrides_.count(vg.verb)) {
        dict = choose(vg.verb, "ない");
        type = ja::PredType::IAdjective;
    }
    // "while saving the document": the noun of a する verb and 中 (文書を保存中に).
    if (&c == duringClause_ && type == ja::PredType::Suru && dict.size() > 6 && headWord >= 0) {
        emit(dict.substr(0, dict.size() - 6), headWord);
        emitParticle("中");
        return;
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
    // What is checked or found out is a state: "that the cable is connected" (接続されて
    // いる), "which version is installed" (インストールされている).
    // So is a present passive denied: "is not installed" (インストールされていません); in a
    // statement only of a verb whose result stays, what is not done at all being an event
    // ("is not removed", "are not passed": 削除されません, 渡されません).
    const Reading* doneVerb =
        vg.verb >= 0 ? reading(static_cast<size_t>(vg.verb), WordClass::Verb, kInflEd) : nullptr;
    const bool deniedState =
        negative && (!mainClause || stateClause_ ||
                     (doneVerb &&
                      isOneOf(doneVerb->lemma,
                              {"install", "set", "define", "know", "include", "license", "specify",
                               "give", "integrate", "use", "support", "enable", "disable",
                               "configure", "mount", "connect", "maintain", "document", "describe",
                               "explain", "store", "contain", "locate", "implement", "create",
                               "load", "initialize", "update", "sign", "test", "build",
                               "compile", "register", "grant", "require", "cover"})) ||
                     // (not yet, still not: まだコピーされていません)
                     std::any_of(c.adverbs.begin(), c.adverbs.end(),
                                 [&](int a) {
                                     return a >= 0 && isOneOf(norm(static_cast<size_t>(a)),
                                                              {"yet", "still", "currently"});
                                 }) ||
                     std::any_of(c.timeWords.begin(), c.timeWords.end(), [&](int a) {
                         return a >= 0 && isOneOf(norm(static_cast<size_t>(a)), {"yet", "still"});
                     }));
    const bool state = (stateClause_ || deniedState || c.question) && vg.passive && !foundItself &&
                       &c != actDone_ &&
                       !needTo(c) && !intendedTo(c) && !supposedTo(c) && !governedByLaw(c) &&
                       !vg.past &&
                       !vg.future &&
                       vg.modal < 0 && !c.byAgent && !vg.perfect && c.kind != ClauseKind::Imperative;
    // A present passive of a verb whose result lasts says the state it left: "is maintained
    // as a Texinfo manual" (保守されています), "if it is installed in a directory"
    // (インストールされている場合) — not a relative clause, nor a clause of when it happens.
    // ("..., and are maintained as separate projects": a verb joined to the one before with
    // its own be says the same state as a clause would; "are unblocked and allowed to
    // complete" shares the first one's event.)
    const auto ownBe = [&](const Clause& k) {
        if (k.relWord >= 0 || k.first < 0 || vg.verb < 0) return false;
        for (int w = k.first; w < vg.verb; ++w)
            if (isOneOf(norm(static_cast<size_t>(w)), {"is", "are"})) return true;
        return false;
    };
    const bool resultState = vg.passive && !foundItself && !needTo(c) && !intendedTo(c) &&
                             &c != actDone_ &&
                             !supposedTo(c) &&
                             !governedByLaw(c) &&
                             !vg.past && !vg.future &&
                             !vg.perfect && !vg.progressive && vg.modal < 0 && !attributive &&
                             c.kind != ClauseKind::Imperative && (!c.subjectGap || ownBe(c)) &&
                             (mainClause || stateSubordinate_) && lastingResult(c);
    const bool completedState = (completed && !vg.past && !vg.future && vg.modal < 0 &&
                                 !attributive && (mainClause || stateSubordinate_)) ||
                                c.haveDone >= 0;
    // ("has been reported to happen", "has been noticed to ...": what is held of it now,
    // 起こることが報告されています.)
    const bool knownState = knownTo(c) && vg.perfect && !vg.past && vg.modal < 0 && !attributive;
    // A present perfect denied says what is not so yet, not a past that did not happen: "has
    // not been installed" (インストールされていない), "have not signed" (署名していない);
    // "has never" keeps what it says of experience.
    // (So with no subject or no object: "nothing has changed", 何も変わっていない.)
    const bool deniedPerfect =
        vg.perfect && !vg.past && vg.modal < 0 && !vg.progressive && !bareVerb_ &&
        ((vg.neg >= 0 && norm(static_cast<size_t>(vg.neg)) != "never") ||
         (vg.neg < 0 && (noSubject || noObject)));
    // What a program or a format supports is a lasting state, said of it with ている ("XZ
    // Utils supports multithreaded compression": サポートしています, "if the server does not
    // support it": サポートしていない場合); before a noun it stays plain (サポートする言語).
    const bool supportsNow =
        vg.verb >= 0 && !vg.passive && !vg.past && !vg.perfect && !vg.progressive &&
        !vg.future && vg.modal < 0 && !attributive && !bareVerb_ && !c.question &&
        c.kind == ClauseKind::Statement && c.relWord < 0 && !c.subjectGap && c.subject &&
        currentType == ja::PredType::Suru &&
        nowCameToBe(c, mainClause, attributive) < 0 && [&] {
            const Reading* rd = reading(static_cast<size_t>(vg.verb), WordClass::Verb);
            return rd && rd->lemma == "support" && !overrides_.count(vg.verb);
        }();
    // ("unless --keep was specified": 限り never takes a past; what was done before is a
    // state now, 指定されていない限り.)
    // (A state that was so is one that is: "unless the file was empty", 空でない限り.)
    const bool unlessPast = &c == deniedLast && negated_ && vg.past && !vg.perfect &&
                            vg.modal < 0 && !couldGuess && !bareVerb_;
    const bool unlessDone = unlessPast && !vg.progressive && !vg.copula && vg.verb >= 0;
    // ("the changes that are currently staged", "the branch currently checked out": what is
    // so now is the state the act left, ステージされている, チェックアウトされている.)
    const bool currentState =
        vg.passive && !vg.past && !vg.future && !vg.perfect && vg.modal < 0 && !bareVerb_ &&
        c.kind != ClauseKind::Imperative &&
        std::any_of(c.adverbs.begin(), c.adverbs.end(), [&](int a) {
            return a >= 0 && norm(static_cast<size_t>(a)) == "currently" && !overrides_.count(a);
        });
    // ("if the option --exclude has been given", "if a target has been selected": a setting
    // made before the condition is a state now, 指定されている場合.)
    const bool settingMade =
        vg.perfect && vg.passive && !vg.past && !vg.progressive && vg.modal < 0 && !negative &&
        !mainClause && !attributive && !connective && stateSubordinate_ && vg.verb >= 0 &&
        c.first > 0 && norm(static_cast<size_t>(c.first) - 1) == "if" && [&] {
            const Reading* rd = reading(static_cast<size_t>(vg.verb), WordClass::Verb, kInflEd);
            return rd && isOneOf(rd->lemma, {"specify", "give", "select", "request", "set",
                                             "enable", "disable", "define", "configure"});
        }();
    if ((vg.progressive || state || resultState || completedState || usedTo || knownState ||
         settingMade ||
         deniedPerfect || supportsNow || unlessDone || currentState ||
         (c.asIs && vg.passive)) &&
        currentType != ja::PredType::Copula &&
        currentType != ja::PredType::IAdjective) {
        ja::Split te = ja::teForm(current, currentType, false);
        pushHead(te);
        headWritten = true;
        current = "いる";
        currentType = ja::PredType::Ichidan;
        headWord = -1;
    }
    bool mustNot = false;
    bool negationSpent = false;  // the negation is said inside the modal expression
    if (bareVerb_) {
        modalWord.clear();
        negative = false;
        negationSpent = true;
    }
    // What "may" and "shall" say depends on the clause (see modalReading); a translation the
    // user chose for the modal wins.
    ModalReading modalSense = ModalReading::Plain;
    if ((modalWord == "may" || modalWord == "shall") && choiceFor(modalWord, "", "").empty())
        modalSense = mayDo                   ? ModalReading::Permission
                     : mayBefall(c, negative) ? ModalReading::Occasion
                                              : modalReading(c, negative);
    // ("the program might crash", "some values might be reported as zero": what a thing might
    // do or undergo is what happens now and then, as with may (クラッシュすることがある); a
    // person's might, one denied, and one of what is still so now stay a guess.)
    if (modalWord == "might" && !negative && choiceFor(modalWord, "", "").empty() &&
        vg.modal >= 0 && norm(static_cast<size_t>(vg.modal)) == "might" &&
        std::none_of(c.adverbs.begin(), c.adverbs.end(),
                     [&](int a) { return a >= 0 && norm(static_cast<size_t>(a)) == "still"; }) &&
        std::none_of(c.timeWords.begin(), c.timeWords.end(),
                     [&](int a) { return a >= 0 && norm(static_cast<size_t>(a)) == "still"; }) &&
        modalReading(c, negative, true) == ModalReading::Occasion)
        modalSense = ModalReading::Occasion;
    std::string modalExpr =
        modalWord.empty()                                 ? std::string()
        : modalSense == ModalReading::Permission          ? std::string("ことができる")
        : modalSense == ModalReading::Occasion ||
                modalSense == ModalReading::NegatedOccasion ? std::string("ことがある")
        : modalSense == ModalReading::Provision           ? std::string("ものとする")
        : modalSense == ModalReading::NegatedPossibility  ? std::string("かもしれない")
                                                          : choiceFor(modalWord, "", defaultModal(modalWord));
    if (modalSense == ModalReading::NegatedProvision) modalExpr = "ものとする";
    // ("may have changed", "might not have been flushed": a guess about what is done, the act
    // past and the guess now, 変更したかもしれない, フラッシュされなかったかもしれない.)
    const bool guessedDone = vg.perfect && !vg.past && !vg.progressive && vg.modal >= 0 &&
                             isOneOf(norm(static_cast<size_t>(vg.modal)), {"may", "might"}) &&
                             isOneOf(modalWord, {"may", "might"}) && !c.question &&
                             choiceFor(modalWord, "", "").empty();
    if (guessedDone) {
        modalSense = negative ? ModalReading::NegatedPossibility : ModalReading::Plain;
        modalExpr = "かもしれない";
    }
    // ("the directory may or may not change": either happens in some cases, 変わる場合と
    // 変わらない場合がある.)
    // ("pivot_root may or may not have changed it": what is done is a state now, 変更して
    // いる場合としていない場合がある.)
    if (isOneOf(modalWord, {"may or may not", "might or might not"})) {
        ja::Form denied;
        denied.negative = true;
        if (vg.perfect && !vg.progressive &&
            (currentType == ja::PredType::Godan || currentType == ja::PredType::Ichidan ||
             currentType == ja::PredType::Suru)) {
            current = ja::teForm(current, currentType, false).text() + "いる";
            currentType = ja::PredType::Ichidan;
            seemedDone = true;
        }
        modalExpr = currentType == ja::PredType::Copula || currentType == ja::PredType::IAdjective
                        ? std::string("かもしれない")
                        : "場合と" + ja::finite(current, currentType, denied).text() + "場合がある";
    }
    // ("the test you would perform", "when the sum would become greater", "as this would be
    // pointless": inside another clause the would of what is supposed is said plainly,
    // 行うテスト, 大きくなるとき.)
    // (So in a statement of what typically happens, "this would typically be triggered by
    // ...", and of what the reader does, "this is where you would specify ...": not in a
    // guess, "writing it would take time", 時間がかかるでしょう.)
    const bool typical =
        std::any_of(c.adverbs.begin(), c.adverbs.end(), [&](int a) {
            return isOneOf(norm(static_cast<size_t>(a)),
                           {"typically", "usually", "normally", "generally", "often"});
        }) ||
        (c.subject && c.subject->pronoun && c.subject->head >= 0 &&
         norm(static_cast<size_t>(c.subject->head)) == "you");
    if (modalWord == "would" && choiceFor(modalWord, "", "").empty() &&
        (attributive || !mainClause ||
         (typical && c.kind == ClauseKind::Statement && !c.question)))
        modalExpr.clear();
    if (modalExpr == "ことができる" && (alsoAbility(c) >= 0 || pairAlso_ >= 0) && !bareVerb_)
        modalExpr = "こともできる";
    if (modalExpr == "ことがある" && alsoAbility(c) >= 0 && !bareVerb_) modalExpr = "こともある";
    // ("The command should give you access": what is expected of a thing, 与えるはずだ.)
    if (modalWord == "should" && choiceFor(modalWord, "", "").empty() &&
        (expectedOfAThing(c) || &c == broughtAbout_))
        modalExpr = "はずだ";
    // ("can get quite large", "can become slow": a state a thing may come to, なることがある.)
    if (modalWord == "can" && choiceFor(modalWord, "", "").empty() && c.objectAdj >= 0 &&
        !c.object && vg.verb >= 0 && !negative &&
        isOneOf(r_.words[vg.verb].lemma, {"get", "grow", "become"}))
        modalExpr = "ことがある";
    // ("applying the state can fail", "errors that can lead to crashes", "later errors can be
    // caused by earlier ones": what befalls a thing is what may happen, 失敗することがある,
    // not what it is able to do.)
    if (modalWord == "can" && choiceFor(modalWord, "", "").empty() && canBefall(c, negative))
        modalExpr = "ことがある";
    // ("No party will bring an action", "No additional rights will be implied": what a
    // licence says will never happen, 提起することはありません.)
    if (modalWord == "will" && choiceFor(modalWord, "", "").empty() && legal_ && noSubject &&
        mainClause && !c.question)
        modalExpr = "ことはある";
    // (Denied, the need takes は: 従う必要はありません.)
    // ("TZ should be set ... in order for this option to work", "For this option to work, the
    // archive should be updated from ...": what a thing's working calls for is needed,
    // 設定する必要がある, no duty of the reader's.)
    if (modalWord == "should" && modalExpr == "べきだ" && choiceFor(modalWord, "", "").empty() &&
        !negative && !c.question && [&] {
            for (size_t k = 0; at(k + 2); ++k)
                if ((norm(k) == "in order" && norm(k + 1) == "for") ||
                    (norm(k) == "in" && norm(k + 1) == "order" && norm(k + 2) == "for") ||
                    (norm(k) == "to" && isOneOf(norm(k + 1), {"work", "function"}) &&
                     [&] {
                         for (size_t j = k; j-- > 0 && j + 5 > k;)
                             if (norm(j) == "for") return true;
                         return false;
                     }()))
                    return true;
            return false;
        }())
        modalExpr = "必要がある";
    if (modalWord == "need" && choiceFor(modalWord, "", "").empty())
        modalExpr = negative ? "必要はある" : "必要がある";
    // ("should rarely be necessary", "should hardly matter": how seldom a thing is expected
    // to happen, no duty, めったに必要ではないはずだ.)
    const bool seldomExpected =
        modalWord == "should" && negative && vg.neg >= 0 && choiceFor(modalWord, "", "").empty() &&
        isOneOf(norm(static_cast<size_t>(vg.neg)), {"rarely", "seldom", "hardly", "scarcely"});
    if (seldomExpected) modalExpr = "はずだ";
    // ("should be able to install it": what one is expected to be able to do, インストール
    // できるはずだ; "may be able to use it", 使うことができるかもしれない.)
    if (vg.able && !modalExpr.empty()) {
        if (modalWord == "should" && choiceFor(modalWord, "", "").empty()) modalExpr = "はずだ";
        if (!ableSaid && !negative) modalExpr = "ことができる" + modalExpr;
    }
    // The head (or the layer already after it) in the form given.
    auto writeHead = [&](const ja::Split& s) {
        if (!headWritten)
            pushHead(s);
        else
            emitParticle(s.text());
        headWritten = true;
    };
    // "must not", "may not" of the reader: a prohibition (てはいけない, てはならない).
    auto prohibit = [&](const char* ending) {
        ja::Split te = ja::teForm(current, currentType, false);
        // (what a thing must not be is said with the copula's であって: 絶対名であっては
        // ならない, never 絶対名ではならない)
        if (currentType == ja::PredType::Copula && te.ending == "で") te.ending = "であって";
        writeHead(te);
        current = ending;
        currentType = ja::PredType::IAdjective;
        mustNot = true;
        negative = false;
        negationSpent = true;
    };
    if (modalSense == ModalReading::NegatedPossibility ||
        modalSense == ModalReading::NegatedOccasion ||
        modalSense == ModalReading::NegatedProvision ||
        // ("might not be flushed": what may fail to happen, フラッシュされないかもしれない;
        // "there may not be a file": what may not be there, ないかもしれない.)
        (negative && modalExpr == "かもしれない" &&
         (modalWord == "might" || (modalWord == "may" && c.kind == ClauseKind::Existential &&
                                   modalSense == ModalReading::Plain))) ||
        // ("should not be affected": what is expected not to happen, 影響されないはずだ.)
        (negative && modalWord == "should" && modalExpr == "はずだ" &&
         (currentType != ja::PredType::Copula || seldomExpected)) ||
        (negative && isOneOf(modalWord, {"seem", "tend"}) && currentType != ja::PredType::Copula)) {
        // "may not be available": the verb itself is denied (利用できないかもしれない); so is
        // "does not seem to work" (動作しないようだ).
        ja::Form neg;
        neg.negative = true;
        neg.past = guessedDone;
        seemedDone = seemedDone || guessedDone;
        writeHead(ja::finite(current, currentType, neg));
        current = modalExpr;
        currentType = predType(modalExpr);
        // (said as the copula: ようです, はずです)
        if (endsWith(modalExpr, "ようだ") || modalExpr == "はずだ") {
            current = modalExpr.substr(0, modalExpr.size() - 3);
            currentType = ja::PredType::Copula;
        }
        headWord = vg.modal;
        negative = false;
        negationSpent = true;
        modalWord.clear();
    }
    // "should have received": what is expected to be so by now, 受け取っているはずだ.
    bool expectation = false;
    // (The modal is said by はず: it heads the predicate and is spent.)
    auto expectedBy = [&](int modal) {
        if (modal >= 0) r_.words[modal].wordClass = WordClass::Auxiliary;
        headWord = vg.modal;
        modalWord.clear();
        expectation = true;
    };
    if (modalWord == "should" && vg.perfect && !negative && choiceFor(modalWord, "", "").empty() &&
        currentType != ja::PredType::Copula && currentType != ja::PredType::IAdjective) {
        writeHead(ja::teForm(current, currentType, false));
        current = "いるはず";
        currentType = ja::PredType::Copula;
        expectedBy(c.vg.modal);
    }
    // "There should be a file named ...": what is expected to be there (あるはずだ).
    // ("there should be little reason": hardly any is expected, ほとんどないはずだ.)
    if (modalWord == "should" && c.kind == ClauseKind::Existential &&
        (!negative || c.hardly >= 0) && !vg.perfect && choiceFor(modalWord, "", "").empty() &&
        !(c.first > 0 && isOneOf(norm(static_cast<size_t>(c.first) - 1), {"if", "unless"}))) {
        ja::Form f;
        f.negative = negative;
        writeHead(ja::finite(current, currentType, f));
        negative = false;
        negationSpent = true;
        current = "はず";
        currentType = ja::PredType::Copula;
        expectedBy(c.vg.modal);
    }
    // "It will be supported in the future": what is planned (サポートされる予定だ), not a
    // plain prediction.
    if (modalWord == "will" && vg.passive && !negative && !c.question && !vg.perfect &&
        !vg.progressive && c.kind == ClauseKind::Statement && mainClause && !connective &&
        !attributive && choiceFor(modalWord, "", "").empty() && plannedFuture(c)) {
        writeHead(ja::finite(current, currentType, ja::Form{}));
        current = "予定";
        currentType = ja::PredType::Copula;
        expectedBy(c.vg.modal);
    }
    if (const int hope = mainClause && !connective && !attributive &&
                             choiceFor(modalWord, "", "").empty() && modalWord == "will"
                             ? hopedFuture(c)
                             : -1;
        hope >= 0) {
        writeHead(ja::finite(current, currentType, ja::Form{}));
        current = "見込み";
        currentType = ja::PredType::Copula;
        expectedBy(c.vg.modal);
        translation(hope, WordClass::Adverb);
        choose(hope, "見込み");
        headWord = hope;
    }
    // (the second of two acts denied by a modal other than can, listed with たり and する:
    // 配布したりする必要はない, 変更したりしてはならない)
    // (and so, with no modal, is the second of two acts either of which is done:
    // 制御したりする)
    if (tariAct_ == &c &&
        ((!modalWord.empty() && modalWord != "can" && negative) ||
         (modalWord.empty() && !negative)) &&
        (currentType == ja::PredType::Godan || currentType == ja::PredType::Ichidan ||
         currentType == ja::PredType::Suru)) {
        ja::Form past;
        past.past = true;
        current = ja::finite(current, currentType, past).text() + "りする";
        currentType = ja::PredType::Suru;
    }
    if (modalSense == ModalReading::Prohibition) {
        prohibit("はならない");  // "You may not use this file": 使用してはならない
        if (c.vg.modal >= 0) r_.words[c.vg.modal].wordClass = WordClass::Auxiliary;
        headWord = vg.modal;
        modalWord.clear();
    }
    if (!modalWord.empty() && (modalWord == "must" || !modalExpr.empty())) {
        std::string expr = modalExpr;
        if (modalWord == "must" && expr.empty()) {
            if (negative) {
                // (A licence forbids in its own words, and so does a policy or a manual's
                // rule: してはならない; everyday speech, してはいけない.)
                prohibit(legal_ || software_ || technical_ || computing_ ? "はならない"
                                                                         : "はいけない");
            } else {
                ja::Form f;
                f.negative = true;
                ja::Split neg = ja::finite(current, currentType, f);
                // 読まない -> 読まなければならない
                std::string stem = neg.stem;
                std::string ending = neg.ending;
                if (endsWith(ending, "ない")) ending = ending.substr(0, ending.size() - 6);
                // (The copula's is でなければ: 整数でなければならない, never ではなければ.)
                if (endsWith(ending, "では")) ending = ending.substr(0, ending.size() - 3);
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
            // "The output can be very long", "It can be confusing to ...": a quality a thing
            // has at times (長いことがある); a value that can be empty or a path is what it is
            // allowed to be, and a person who can be so is able to.
            bool graded = false;
            for (int a : c.complementAdj) {
                const Reading* adj = reading(static_cast<size_t>(a), WordClass::Adjective);
                graded = graded || isIntensifier(norm(static_cast<size_t>(a))) ||
                         (adj && !adj->translations.empty() &&
                          (predType(adj->translations.front()) == ja::PredType::IAdjective ||
                           isOneOf(adj->lemma,
                                   {"useful", "confusing", "misleading", "dangerous",
                                    "inconvenient", "convenient", "helpful", "annoying",
                                    "problematic", "necessary", "slow", "expensive"})));
            }
            const bool thingIsSo =
                vg.copula && !negative && c.subject && c.subject->head >= 0 &&
                !(c.subject->pronoun &&
                  isOneOf(norm(static_cast<size_t>(c.subject->head)),
                          {"i", "you", "we", "they", "he", "she"})) &&
                !isPeopleTranslation(headTranslation(*c.subject));
            if (expr == "ことができる" && modalWord == "can" && graded && thingIsSo)
                expr = currentType == ja::PredType::Copula ? "であることがある" : "ことがある";
            // ("This may be useful when ...": so is the quality a thing may have, 有用である
            // ことがある.)
            // (So is any state a thing may be in, "several versions may be available", "the
            // order may be incorrect" (利用できることがある); what may be possible, likely or
            // true is a guess, 可能かもしれない.)
            const bool someState =
                !c.complementAdj.empty() &&
                std::none_of(c.complementAdj.begin(), c.complementAdj.end(), [&](int a) {
                    return isOneOf(norm(static_cast<size_t>(a)),
                                   {"possible", "impossible", "able", "unable", "likely",
                                    "unlikely", "true", "right", "wrong", "sure", "certain"});
                });
            if (expr == "かもしれない" && isOneOf(modalWord, {"may", "might"}) && !couldGuess &&
                vg.modal >= 0 && norm(static_cast<size_t>(vg.modal)) != "could" &&
                modalSense == ModalReading::Plain && (graded || someState) && thingIsSo &&
                !c.vg.progressive && !c.vg.perfect && !c.question && !c.complementNp)
                expr = "ことがある";
            // ("the conversion could be inaccurate": a guess of how it may be, 不正確かも
            // しれない.)
            if (expr == "ことができる" && modalWord == "could" && vg.copula && !negative &&
                (!c.complementAdj.empty() || c.complementNp) && !vg.perfect) {
                expr = "かもしれない";
                couldGuess = true;
            }
            // ("The path may be a file or a symbolic link", "the value may be any number":
            // what a thing may be, one of several or any, is what it is allowed to be,
            // ファイルまたはシンボリックリンクでもかまわない; "this guess may be a poor one"
            // stays a guess.)
            if (expr == "かもしれない" && modalWord == "may" && !negative && thingIsSo &&
                modalSense == ModalReading::Plain && c.complementNp && c.complementAdj.empty() &&
                !vg.perfect && !vg.progressive && !c.question && !c.subjectGap &&
                currentType == ja::PredType::Copula &&
                ((c.complementNp->next && c.complementNp->conjWord >= 0 &&
                  norm(static_cast<size_t>(c.complementNp->conjWord)) == "or") ||
                 (c.complementNp->det >= 0 &&
                  norm(static_cast<size_t>(c.complementNp->det)) == "any")))
                expr = "でもかまわない";
            if (currentType == ja::PredType::Copula) {
                // "may be a student": 学生かもしれない; "can be" keeps the copula であること
                if (!current.empty()) emit(current, headWord);
                // ("may have been a bug": バグだったかもしれない)
                if (expr == "かもしれない" && guessedDone) {
                    emitParticle("だった");
                    seemedDone = true;
                }
                // "cannot be empty", a rule on a value: 空にできない; otherwise であることができる
                // ("It can be an absolute path": what a thing may be made, 絶対パスにすることが
                // できる.)
                const NounPhrase* thing = c.subject ? &*c.subject : sharedSubject_;
                if ((expr == "ことができる" || expr == "こともできる") && c.complementNp &&
                    c.complementAdj.empty() && !negative && !c.question && thing &&
                    thing->head >= 0 &&
                    !(thing->pronoun && isOneOf(norm(static_cast<size_t>(thing->head)),
                                                {"i", "you", "we", "they", "he", "she"})) &&
                    !isPeopleTranslation(headTranslation(*thing)))
                    expr = "にする" + expr;
                else if (expr == "ことができる")
                    expr = !c.complementAdj.empty() && naAdjective && negative ? "にできる"
                                                                               : "であることができる";
                // "seems to be a bug": バグのようだ; "seems to be stable": 安定しているようだ.
                if (expr == "ようだ")
                    expr = (!c.complementAdj.empty() && naAdjective && !noAdjective ? "な" : "の") +
                           expr;
                // "should be empty": べき follows a verb, so the copula is said である (空で
                // あるべきだ), never 空べきだ.
                if (expr == "べきだ") expr = "であるべきだ";
                // ("should be unique": 一意なはずだ, 問題ないはずだ.)
                if (expr == "はずだ")
                    expr = (!c.complementAdj.empty() && naAdjective && !noAdjective) ? "なはずだ"
                           : c.complementAdj.empty() && !c.complementNp ? expr
                                                                        : "のはずだ";
                // (So does こと: "may need these tools", 必要であることがある.)
                // (An adjective written with な takes it: 有用なことがある.)
                if (expr == "ことがある" || expr == "こともある")
                    expr = (naAdjective && !noAdjective && !c.complementNp ? "な" : "である") +
                           expr;
                // ("need not be empty": 空である必要はない.)
                if (text::startsWith(expr, "必要")) expr = "である" + expr;
            } else if (expr == "べきだ" && currentType == ja::PredType::IAdjective) {
                // "should be small": an i-adjective before べき takes ある (小さくあるべきだ).
                ja::Split s = ja::connective(current, currentType);
                if (!headWritten)
                    pushHead(s);
                else
                    emitParticle(s.text());
                expr = "あるべきだ";
            } else {
                ja::Form plain;
                // ("seems to have failed": what seems done is past, the seeming present,
                // 失敗したようだ.)
                if ((expr == "ようだ" && modalWord == "seem" && vg.perfect && !vg.past &&
                     !negative) ||
                    (expr == "かもしれない" && guessedDone)) {
                    plain.past = true;
                    seemedDone = true;
                }
                // (the second of two acts one can do, listed with たり: 読んだりできる)
                const bool tari = expr == "ことができる" && tariAct_ == &c &&
                                  (currentType == ja::PredType::Godan ||
                                   currentType == ja::PredType::Ichidan ||
                                   currentType == ja::PredType::Suru);
                if (tari) {
                    plain.past = true;
                    expr = "できる";
                }
                // ("can have access to it": a sense that is itself an ability, アクセスできる,
                // says the act under can, アクセスすることができる, not できることができる.)
                if ((expr == "ことができる" || expr == "こともできる") &&
                    endsWith(current, "できる") && current.size() > std::string("できる").size()) {
                    current = current.substr(0, current.size() - std::string("できる").size()) + "する";
                    currentType = ja::PredType::Suru;
                }
                ja::Split s = ja::finite(current, currentType, plain);
                if (tari) s.ending += "り";
                if (!headWritten)
                    pushHead(s);
                else
                    emitParticle(s.text());
            }
            headWritten = true;
            current = expr;
            currentType = predType(expr);
            if (endsWith(expr, "だ")) {
                current = expr.substr(0, expr.size() - 3);
                currentType = ja::PredType::Copula;
            }
            headWord = vg.modal;
        }
    }
    // The present perfect reads as the past ("have finished": 終えた), except for a state
    // that still holds ("has lived": 住んでいる).
    // (What is found in a place is there now: 見つかった problems aside, テンプレートにある
    // メッセージ.)
    bool stative = endsWith(current, "ている") || endsWith(current, "でいる") ||
                   (foundItself && current == "ある");
    // (A clause of before or until says what comes later, never in the past: 起動する前に,
    // 削除されるまで; so is what has then happened, 起こるまで.)
    const bool beforePast = &c == beforeClause_ && vg.past && !vg.perfect && vg.modal < 0;
    const bool beforePerfect = &c == beforeClause_ && vg.perfect && !vg.past && vg.modal < 0;
    bool past = (vg.past && !couldGuess && !unlessPast && !beforePast) ||
                (vg.perfect && !beforePerfect && !stative && !expectation && !knownState &&
                 !deniedPerfect &&
                 !settingMade && !seemedDone && &c != perfectDone_) ||
                usedTo;
    // (A condition met by something done: 指定された場合; one denied stays a state,
    // 指定されていない場合.)
    if (&c == doneCondition_ && !connective && !attributive && vg.neg < 0 && !noObject &&
        !noSubject && !settingMade)
        past = true;
    // (What is to be done once a thing is so: 完了したら.)
    if (&c == onceThen_ && !connective && !attributive) past = true;
    // A participle after its noun says what was done to it (指定されたファイル, 追加された
    // 変更); a licence keeps the present of what it provides (ここに提供されるソフトウェア).
    // (What is done by someone named, what a thing is used for, needs or writes, and what is
    // yet to come, goes on: WARCライターによって作成される一時ファイル, 使われるスクリプト,
    // 以下で説明される条件.)
    if (attributive && c.subjectGap && c.relWord < 0 && vg.passive && !vg.future &&
        !vg.progressive && !vg.perfect && vg.modal < 0 && !negative && !legal_ && !stative &&
        // (nor one already said as the state it is in: 記載されているユーザー)
        !(headWritten && current == "いる") &&
        // (a thing that does it is no one named: 空白で区切られた文字)
        (!c.byAgent || c.byAgent->head < 0 || !agentPhrase(*c.byAgent)) &&
        vg.verb >= 2 &&
        // (nor what is done now and then, or whenever something happens: 通常出力される
        // エラーメッセージ; nor what is so now, 現在ステージされているファイル)
        !c.innerSub &&
        std::none_of(c.adverbs.begin(), c.adverbs.end(),
                     [&](int a) {
                         return a >= 0 && isOneOf(norm(static_cast<size_t>(a)),
                                                  {"below", "here", "later", "next", "normally",
                                                   "usually", "typically", "generally",
                                                   "always", "often", "currently"});
                     }) &&
        !(norm(static_cast<size_t>(vg.verb) - 1) == "be" &&
          norm(static_cast<size_t>(vg.verb) - 2) == "to")) {
        const Reading* rd = reading(static_cast<size_t>(vg.verb), WordClass::Verb, kInflEd);
        if (rd && !isOneOf(rd->lemma, {"use", "need", "require", "write", "support", "include",
                                       "know", "expect", "want", "locate"}))
            past = true;
    }
    // ("any version ever published by the Foundation", "the files previously stored": what
    // was done before now, by whomever and in a licence too, これまでに公開された.)
    if (attributive && c.subjectGap && c.relWord < 0 && vg.passive && !vg.future &&
        !vg.progressive && vg.modal < 0 && !negative &&
        std::any_of(c.adverbs.begin(), c.adverbs.end(), [&](int a) {
            return a >= 0 && isOneOf(norm(static_cast<size_t>(a)),
                                     {"ever", "previously", "already", "originally", "formerly"});
        }))
        past = true;
    // (The could read as might is no past: 不正確かもしれません.)
    if (modalWord == "might" && vg.modal >= 0 && norm(static_cast<size_t>(vg.modal)) == "could")
        past = vg.perfect && !stative && !expectation;

    // What the clause says is what came to be now: なる in the past, its head the "now".
    const auto cameToBe = [&](int now) {
        setClass(now, WordClass::Adverb);
        current = "なる";
        currentType = ja::PredType::Godan;
        headWord = now;
        headWritten = false;
        past = true;
    };
    // ("are now subject to the setting": 設定の対象になりました, what it has come under.)
    const bool nowUnder = current == "なる" && vg.copula && !negative && !past &&
                          modalWord.empty() && verbalPredicatePp(c) &&
                          subjectToAfterBe(*verbalPredicatePp(c));
    if (const int now = nowUnder ? nowCameToBe(c, mainClause, attributive) : -1;
        now >= 0) {
        setClass(now, WordClass::Adverb);
        past = true;
    } else if (const int now = vg.passive && endsWith(current, "になる")
                                   ? nowCameToBe(c, mainClause, attributive)
                                   : -1;
               now >= 0 && !negative && !past && modalWord.empty()) {
        // ("is now disabled": a switch already said as the state it comes to, 無効に
        // なりました, not 無効になるようになりました.)
        setClass(now, WordClass::Adverb);
        past = true;
    } else if (const int now = nowCameToBe(c, mainClause, attributive);
        now >= 0 && !negative && !past && (modalWord.empty() || modalWord == "can") &&
        (currentType == ja::PredType::Godan || currentType == ja::PredType::Ichidan ||
         currentType == ja::PredType::Suru)) {
        writeHead(ja::finite(current, currentType, ja::Form{}));
        emitParticle("ように");
        cameToBe(now);
    } else if (now >= 0 && !negative && !past && modalWord.empty() && !c.than &&
               // ("now requires Autoconf 2.64": what is needed now, 必要になりました.)
               ((currentType == ja::PredType::Copula && current == "必要" && !vg.passive) ||
                (vg.copula && !vg.passive) ||
                // ("is now enabled by default": a passive said as the state it leaves,
                // デフォルトで有効になりました.)
                (vg.passive && currentType == ja::PredType::Copula && !current.empty() &&
                 current != "だ" && current != "です")) &&
               ((currentType == ja::PredType::IAdjective && endsWith(current, "い") &&
                 current.size() > 3) ||
                (currentType == ja::PredType::Copula &&
                 (!current.empty() || (c.complementNp && c.complementAdj.empty()))))) {
        // ("is now optional", "are now smaller": a state it has come to, 任意になりました,
        // 小さくなりました.)
        // ("is now 2.56": the thing it has become, 2.56になりました.)
        const bool plainCopula = currentType == ja::PredType::Copula &&
                                 (current.empty() || current == "だ" || current == "です") &&
                                 c.complementNp &&
                                 c.complementAdj.empty();
        writeHead(currentType == ja::PredType::IAdjective
                      ? ja::Split{current.substr(0, current.size() - 3), "く"}
                  : plainCopula ? ja::Split{"", "に"}
                                : ja::Split{current, "に"});
        cameToBe(now);
    }
    // ("The result will be a set of nodes": what a thing will come to be, 集合になります.)
    else if (mainClause && !connective && !attributive && !c.question &&
             c.kind == ClauseKind::Statement && vg.copula && vg.verb < 0 && vg.future &&
             vg.modal >= 0 && norm(static_cast<size_t>(vg.modal)) == "will" && !negative &&
             !past && modalWord == "will" && choiceFor("will", "", "").empty() &&
             !overrides_.count(vg.modal) && !c.than && !c.infinitive && !c.thatClause &&
             // (what it usually will be is what it is: 通常…です)
             std::none_of(c.adverbs.begin(), c.adverbs.end(),
                          [&](int a) {
                              return a >= 0 && isOneOf(norm(static_cast<size_t>(a)),
                                                       {"usually", "typically", "normally",
                                                        "generally", "often", "always",
                                                        "probably", "likely"});
                          }) &&
             c.timeWords.empty() &&
             c.complementNp && c.complementNp->head >= 0 && c.complementAdj.empty() &&
             c.subject && c.subject->head >= 0 && !c.subject->pronoun &&
             currentType == ja::PredType::Copula &&
             (current.empty() || current == "だ" || current == "です")) {
        writeHead(ja::Split{"", "に"});
        current = "なる";
        currentType = ja::PredType::Godan;
        headWord = vg.modal;
        headWritten = false;
        modalWord.clear();
    }
    // ("no longer depends on it": 依存しなくなりました.)
    if (const int noLonger = noLongerCameToBe(c, mainClause, connective, attributive);
        noLonger >= 0 && negative && !negationSpent && !headWritten && !past &&
        // (a state keeps もう: もう含まれていません)
        !endsWith(current, "ている") && !endsWith(current, "でいる") &&
        (modalWord.empty() || modalWord == "will") &&
        (currentType == ja::PredType::Godan || currentType == ja::PredType::Ichidan ||
         currentType == ja::PredType::Suru)) {
        ja::Form denied;
        denied.negative = true;
        ja::Split s = ja::finite(current, currentType, denied);
        if (endsWith(s.ending, "ない")) {
            s.ending = s.ending.substr(0, s.ending.size() - std::string("い").size()) + "く";
            writeHead(s);
            setClass(noLonger, WordClass::Adverb);
            current = "なる";
            currentType = ja::PredType::Godan;
            headWord = noLonger;
            headWritten = false;
            past = true;
            negative = false;
            negationSpent = true;
            modalWord.clear();
        }
    }
    // "is not incompatible", "is not unavailable": the denial of a quality that is itself a
    // denial is said of the claim (互換性がないわけではない), never stacked (互換性がなくない).
    if (negative && !negationSpent && !headWritten && vg.neg >= 0 && vg.copula &&
        currentType == ja::PredType::IAdjective && deniedQuality(current)) {
        current += "わけ";
        currentType = ja::PredType::Copula;
    }
    // "never" in a statement of what a thing does or will do says it does not happen at all:
    // the act and ことはない ("never kills itself": 強制終了することはありません, "will never
    // show up": 表示されることはありません).
    if (vg.neg >= 0 && norm(static_cast<size_t>(vg.neg)) == "never" && negative &&
        !negationSpent && mainClause && !connective && !attributive && !c.question &&
        c.kind == ClauseKind::Statement && !past && !vg.perfect && !vg.progressive &&
        !headWritten && (modalWord.empty() || modalWord == "will") && !bareVerb_ &&
        !overrides_.count(vg.neg) && !c.programAct &&
        (currentType == ja::PredType::Godan || currentType == ja::PredType::Ichidan ||
         currentType == ja::PredType::Suru) &&
        // (Under a condition it is only what does not happen then: "is never removed if
        // ...", 削除されません.)
        [&] {
            for (size_t k = 0; at(k); ++k)
                if (isOneOf(norm(k), {"if", "unless", "when", "whenever", "once"})) return false;
            return true;
        }()) {
        writeHead(ja::finite(current, currentType, ja::Form{}));
        emitParticle("ことは");
        current = "ある";
        currentType = ja::PredType::Godan;
        headWord = vg.neg;
        headWritten = false;
    }
    // The act one forces another to do is said causative, conjugated as the clause's own
    // (読み直させてください).
    if (forcedAct_ == &c && headWord >= 0 && !headWritten &&
        (currentType == ja::PredType::Godan || currentType == ja::PredType::Ichidan ||
         currentType == ja::PredType::Suru)) {
        current = ja::causative(current, currentType);
        currentType = ja::PredType::Ichidan;
    }
    // The act one wants done by another is said causative, its stem before たい (使わせ).
    if (wantedAct_ == &c && headWord >= 0) {
        const std::string made = ja::causative(current, currentType);
        emit(made.substr(0, made.size() - 3), headWord);
        return;
    }
    // 知っている has no negative of its own: "do not know" is 知らない; what a purpose aims at
    // is coming to know, "so they know their rights" (権利を知るように).
    if ((negative || &c == purposeSub_) && current.size() >= 15 && endsWith(current, "知っている") &&
        !vg.progressive) {
        current = current.substr(0, current.size() - 15) + "知る";
        currentType = ja::PredType::Godan;
    }
    ja::Form f;
    f.negative = negative;
    f.past = past;
    f.polite = polite;
    f.formalCopula = formal_;
    ja::Split s;
    const bool verbLike = currentType == ja::PredType::Godan ||
                          currentType == ja::PredType::Ichidan ||
                          currentType == ja::PredType::Suru;
    if (&c == withoutAct_ && verbLike && !negative && endsWith(current, "必要がある")) {
        // ("without having to open it": with no need of it, 開く必要なく.)
        s.stem = current.substr(0, current.size() - std::string("がある").size());
        s.ending = "なく";
    } else if (&c == withoutAct_ && verbLike && !negative) {
        // "without editing the message": the act not done, 編集せずに.
        s = ja::teForm(current, currentType, true);
        if (currentType == ja::PredType::Suru && endsWith(s.stem, "し"))
            s.stem = s.stem.substr(0, s.stem.size() - std::string("し").size()) + "せ";
        s.ending = "ずに";
    } else if (&c == evenClause_ && !connective && !attributive) {
        // "even if it fails": what holds whatever the clause says, 失敗しても (the も after).
        s = ja::teForm(current, currentType, negative);
    } else if (connective) {
        // ("makes no warranty ... and disclaims ...": the "no" of the object too, 行わず.)
        // ("no commands were listed and one process matched": so the subject's, 一覧表示されず.)
        const bool deniedTe = (vg.neg >= 0 || noObject || noSubject) && !negationSpent;
        if (deniedTe) {
            s = ja::teForm(current, currentType, true);
            if (vg.neg < 0 && s.ending == "なくて" &&
                (currentType == ja::PredType::Godan || currentType == ja::PredType::Ichidan ||
                 currentType == ja::PredType::Suru)) {
                s.ending = "ず";
                if (currentType == ja::PredType::Suru && endsWith(s.stem, "し"))
                    s.stem = s.stem.substr(0, s.stem.size() - std::string("し").size()) + "せ";
                // (a state's いる after its verb: 指定されておらず)
                if (current == "いる" && headWritten) s = {"おら", "ず"};
            }
            // (A statement's denied predicate joins the next in its written form: 大きくなく、
            // 必要はなく、; a verb's is ず, 存在せず、, and a state's おらず, 使われておらず、;
            // a step of an instruction keeps て.)
            // (So does one whose denial holds for the next verb too, in an instruction as
            // well: "never read or write it", 読まず、書き込まないでください.)
            else if ((c.kind != ClauseKind::Imperative || sharesDenial(c)) &&
                     endsWith(s.ending, "なくて")) {
                const bool verb = (currentType == ja::PredType::Godan &&
                                   !endsWith(current, "ある")) ||
                                  currentType == ja::PredType::Ichidan ||
                                  currentType == ja::PredType::Suru;
                if (verb && current == "いる" && headWritten) {
                    s = {"おら", "ず"};
                } else if (verb) {
                    s.ending = "ず";
                    if (currentType == ja::PredType::Suru && endsWith(s.stem, "し"))
                        s.stem = s.stem.substr(0, s.stem.size() - std::string("し").size()) + "せ";
                } else {
                    s.ending.resize(s.ending.size() - 3);
                }
            }
        }
        // (A step the next is done after joins it in its te form, 展開してから.)
        else if (thenStep_ == &c && verbLike)
            s = ja::teForm(current, currentType, false);
        // (The guess of "would" joins the next predicate as だろうし: 時間がかかるだろうし、)
        else if (current == "だろう")
            s = {"", "だろうし"};
        else if (current == "かもしれない")
            s = {"", "かもしれず"};
        // (A duty joins the next as ならず: 含まれなければならず、…でなければなりません.)
        else if (current == "なければならない")
            s = {"", "なければならず"};
        // Steps of an instruction join with the te form: 入力して、OKをクリックしてください.
        // (So do the steps of what a program does: 表示して終了します.)
        // (A step after a comma and "and" keeps the written form: 解釈し、…表示します.)
        else if ((c.kind == ClauseKind::Imperative ||
                  (c.programAct && c.vpConj > 0 &&
                   norm(static_cast<size_t>(c.vpConj - 1)) != ",")) &&
                 currentType != ja::PredType::Copula)
            s = ja::teForm(current, currentType, false);
        // 住んでいる joins as 住んでいて, not as the bare stem 住んでい; a statement writes it
        // ており (保護されており、…).
        else if (endsWith(current, "ている") || endsWith(current, "でいる") ||
                 (current == "いる" && (vg.progressive || headWritten))) {
            s = ja::teForm(current, currentType, false);
            const std::string full = s.text();
            if (polite_ && c.kind != ClauseKind::Imperative && !negative && endsWith(full, "いて") &&
                endsWith(s.stem, "い") && s.ending == "て") {
                s.stem = s.stem.substr(0, s.stem.size() - std::string("い").size()) + "お";
                s.ending = "り";
            }
        } else if (currentType == ja::PredType::IAdjective && endsWith(current, "ならない")) {
            // (A duty joins the next as ならず: 構成されなければならず、)
            s = {current.substr(0, current.size() - std::string("ない").size()), "ず"};
        } else
            s = ja::connective(current, currentType);
        // (A denied one keeps its denial: 自由ではなく, not 自由で.)
        if (currentType == ja::PredType::Copula && naAdjective && !deniedTe) s.ending = "で";
    } else if (mainClause && howDo(c)) {
        // "How do I change my password?": パスワードを変更するにはどうすればよいですか
        s = ja::finite(current, currentType, ja::Form{});
        s.ending += "には";
    } else if (attributive) {
        // (The likeness of "seem" describes a noun as ような: 大きいようなファイル.)
        // (One written with its の keeps it before the noun: 使用中のファイル, not 使用中な.)
        s = ja::attributive(current, currentType, f,
                            (naAdjective && !noAdjective) || endsWith(current, "よう"));
        // (べき describes a noun as it is: インストールされるべき言語.)
        if (currentType == ja::PredType::Copula && endsWith(current, "べき") && !f.negative &&
            !f.past)
            s.ending.clear();
        // ("works whose purpose is instruction or reference": a noun said of the clause's own
        // subject describes the head as である, 目的が教育である作品.)
        else if (currentType == ja::PredType::Copula && c.vg.copula && c.complementNp &&
                 c.relWord >= 0 && c.subject && c.subject->head >= 0 && !c.subjectGap &&
                 !naAdjective &&
                 !f.negative && !f.past && s.ending == "の")
            s.ending = "である";
    } else if (request) {
        s = ja::teForm(current, currentType, false);
        s.ending += polite ? "いただけますか" : "くれるか";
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
                } else if (currentType == ja::PredType::Zuru) {
                    s = ja::volitional(current, currentType);  // 信じよう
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
            // A humble verb (お知らせする) asks as お知らせください.
            if (!negative && currentType == ja::PredType::Suru && text::startsWith(current, "お") &&
                current.size() > 9)
                s = {current.substr(0, current.size() - 6), "ください"};
            // "Be patient", "Be quiet": asked to make oneself so (辛抱強くしてください,
            // 静かにしてください).
            if (!negative && vg.copula && !c.complementAdj.empty() && !headWritten) {
                // ("Be careful": take care, 注意してください.)
                if (c.complementAdj.size() == 1 &&
                    norm(static_cast<size_t>(c.complementAdj[0])) == "careful" &&
                    !overrides_.count(c.complementAdj[0]))
                    s = {"注意", polite ? "してください" : "しろ"};
                else if (currentType == ja::PredType::IAdjective && endsWith(current, "い"))
                    s = {current.substr(0, current.size() - 3) + "く",
                         polite ? "してください" : "しろ"};
                else if (currentType == ja::PredType::Copula && !current.empty())
                    s = {current + "に", polite ? "してください" : "しろ"};
            }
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
        } else if (polite && !negative && currentType == ja::PredType::IAdjective &&
                   endsWith(current, "くない")) {
            // A negative adjective (正しくない) says its politeness as 正しくありません.
            s = {current.substr(0, current.size() - 6), past ? "ありませんでした" : "ありません"};
        } else if (polite && (endsWith(current, "しれない") || endsWith(current, "いけない"))) {
            // かもしれない -> かもしれません, てはいけない -> てはいけません
            s = {current.substr(0, current.size() - 6), past ? "ませんでした" : "ません"};
        } else if (volitional_ && !mainClause && !negative && !past &&
                   [&] {
                       for (const Clause* k = volitional_; k; k = k->vpNext.get())
                           if (k == &c) return true;
                       return false;
                   }() &&
                   currentType != ja::PredType::Copula && currentType != ja::PredType::IAdjective) {
            s = ja::volitional(current, currentType);  // 接続しよう(とする)
        } else {
            s = ja::finite(current, currentType, f);
            // だろう, the guess of "would", is でしょう in the polite style.
            if (current == "だろう" && !negative && !past) s = {"", polite ? "でしょう" : "だろう"};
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
    if (mainClause && howDo(c) && !connective && !attributive) {
        translation(c.wh, WordClass::Adverb);
        emit(choose(c.wh, polite ? "どうすればよいですか" : "どうすればよいか"), c.wh);
        return;
    }
    if (question && !connective && !attributive && !request) emitParticle("か");
    if (c.butNot >= 0 && !connective && !attributive) {
        // "..., but do not require, that ...": 勧めますが、必要とはしません.
        emitParticle("が、");
        const std::string t = translation(c.butNot, WordClass::Verb);
        ja::Form neg;
        neg.negative = true;
        neg.polite = polite;
        // (What is suggested but not required is no must: 必須ではありません.)
        if (r_.words[c.butNot].lemma == "require" && !overrides_.count(c.butNot)) {
            emit(choose(c.butNot, "必須"), c.butNot);
            emitParticle(polite ? "ではありません" : "ではない");
        } else if (endsWith(t, "とする") && t.size() > 9) {
            emit(t.substr(0, t.size() - 9) + "とは", c.butNot);
            emitParticle(ja::finite("する", ja::PredType::Suru, neg).text());
        } else {
            const ja::Split s = ja::finite(t, predType(t), neg);
            emit(s.stem, c.butNot);
            emitParticle(s.ending);
        }
    }
}

// The link between a cause said first and what it brings about: the cause's verb as
// its link (と, により), then the thing it acts on as the subject of the act that follows
// (ファイルを削除すると、プログラムが…).
void Grammar::sayCauseLink(const Clause& c, const char* link) {
    translation(c.vg.verb, WordClass::Verb);
    setClass(c.vg.verb, WordClass::Verb);
    emit(choose(c.vg.verb, link), c.vg.verb);
    emitParticle(choiceFor("comma", "", "、"));
    for (int a : c.adverbs)
        if (a >= 0) emit(translation(a, WordClass::Adverb), a);
    // ("Sending a signal to the process makes it print ...": after an act, the it made to act
    // is the thing just named, left unsaid.)
    if (c.subject && c.subject->gerund && c.object->pronoun && c.object->head >= 0 &&
        !c.object->next && norm(static_cast<size_t>(c.object->head)) == "it" &&
        opt_.choices.find("it") == opt_.choices.end()) {
        setClass(c.object->head, WordClass::Pronoun);
    } else {
        genNp(*c.object);
        emitParticle("が");
    }
    setClass(c.toWord, WordClass::Particle);
}

// "This avoids having to copy the file", "This prevents the user from having to copy it":
// what a thing spares is a need that goes away by way of it (これにより、ファイルをコピーする
// 必要がなくなります), not a having it keeps from happening.
bool Grammar::sayNeedRemoved(const Clause& c, bool mainClause, bool connective,
                             bool attributive) {
    if (!mainClause || connective || attributive || c.question || c.vg.neg >= 0 ||
        c.vg.modal >= 0 || c.vg.passive || c.vg.verb < 0 || c.wants || !c.pps.empty() ||
        c.vpNext || !c.subject || c.subject->head < 0 || c.subject->next ||
        omitSubject(c, mainClause) || !c.object || c.object->head < 0 ||
        overrides_.count(c.vg.verb))
        return false;
    const Reading* verb = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
    if (!verb) return false;
    const bool avoids = verb->lemma == "avoid" && c.object->gerund && !c.object->next &&
                        !c.object->relative && c.object->pps.empty() && !c.infinitive;
    const bool prevents = c.prevents && c.infinitive && verb->lemma == "prevent";
    if (!avoids && !prevents) return false;
    Clause& act = avoids ? *c.object->gerund : *c.infinitive;
    if (act.vg.modal < 0 || act.vg.modalName != "need" || act.vg.neg >= 0 || act.vg.passive ||
        act.vg.verb < 0)
        return false;
    if (c.subject->pronoun && !c.subject->gerund &&
        isOneOf(norm(static_cast<size_t>(c.subject->head)), {"this", "that", "it"})) {
        setClass(c.subject->head, WordClass::Pronoun);
        translation(c.subject->head, WordClass::Pronoun);
        emit(choose(c.subject->head, "これ"), c.subject->head);
    } else if (c.subject->pronoun) {
        return false;
    } else {
        genNp(*c.subject);
        if (!out_.empty() && out_.back().word < 0 && out_.back().text == "こと") out_.pop_back();
    }
    translation(c.vg.verb, WordClass::Verb);
    setClass(c.vg.verb, WordClass::Verb);
    emit(choose(c.vg.verb, "により"), c.vg.verb);
    emitParticle(choiceFor("comma", "", "、"));
    for (int a : c.adverbs)
        if (a >= 0) emit(translation(a, WordClass::Adverb), a);
    if (prevents) {
        genNp(*c.object);
        emitParticle("が");
        setClass(c.toWord, WordClass::Particle);
    }
    const int need = act.vg.modal;
    act.vg.modal = -1;
    act.vg.modalName.clear();
    act.vg.gerund = false;
    genClause(act, false, false, true);
    setClass(need, WordClass::Auxiliary);
    emit("必要", need);
    emitParticle("が");
    emitParticle(polite_ ? (c.vg.past ? "なくなりました" : "なくなります")
                         : (c.vg.past ? "なくなった" : "なくなる"));
    return true;
}

// "Flags may be in any order", "The file can be in any directory": a thing that may be in
// any of them is free to be in whichever (フラグはどの順序でもかまいません, ファイルはどの
// ディレクトリにあってもかまいません), no guess that it is (任意の順序であるかもしれません).
bool Grammar::sayAnyWillDo(const Clause& c, bool mainClause, bool connective, bool attributive) {
    if (!mainClause || connective || attributive || c.question ||
        c.kind != ClauseKind::Statement || !c.vg.copula || c.vg.neg >= 0 || c.vg.modal < 0 ||
        !isOneOf(c.vg.modalName, {"may", "can"}) || c.vg.past || c.complementNp ||
        !c.complementAdj.empty() || c.vpNext || !c.subject || c.subject->head < 0 ||
        c.subject->pronoun)
        return false;
    // ("in any order", a phrase the dictionaries hold whole as 任意の順序で)
    if (c.pps.empty() && c.adverbs.size() == 1 && c.adverbs[0] >= 0 &&
        norm(static_cast<size_t>(c.adverbs[0])) == "in any order" &&
        !overrides_.count(c.adverbs[0])) {
        const int adverb = c.adverbs[0];
        const std::string t = translation(adverb, WordClass::Adverb);
        const std::string_view kAny = "任意の", kIn = "で";
        if (!text::startsWith(t, kAny) || !endsWith(t, kIn) || t.size() <= kAny.size() + kIn.size())
            return false;
        genNp(*c.subject);
        emitParticle("は");
        setClass(c.vg.modal, WordClass::Auxiliary);
        if (c.vg.copulaWord >= 0) setClass(c.vg.copulaWord, WordClass::Verb);
        emit("どの" + t.substr(kAny.size(), t.size() - kAny.size() - kIn.size()) + "でも",
             adverb);
        emitParticle(polite_ ? "かまいません" : "かまわない");
        return true;
    }
    if (c.pps.size() != 1 || !c.adverbs.empty()) return false;
    const Pp& pp = c.pps[0];
    const NounPhrase& any = pp.object;
    if (pp.fronted || norm(static_cast<size_t>(pp.prep)) != "in" || any.head < 0 ||
        any.det < 0 || norm(static_cast<size_t>(any.det)) != "any" || any.pronoun ||
        !any.adjectives.empty() || !any.nounMods.empty() || !any.pps.empty() || any.relative ||
        any.next || overrides_.count(any.det) || overrides_.count(pp.prep))
        return false;
    // (an order or a form it takes, でも; a place it is found in, にあっても)
    const bool manner = isOneOf(norm(static_cast<size_t>(any.head)),
                                {"order", "sequence", "format", "form", "case", "style",
                                 "encoding", "language", "unit", "units"});
    genNp(*c.subject);
    emitParticle("は");
    setClass(any.det, WordClass::Determiner);
    emit("どの", any.det);
    emit(translation(any.head, WordClass::Noun), any.head);
    setClass(pp.prep, WordClass::Preposition);
    setClass(c.vg.modal, WordClass::Auxiliary);
    if (c.vg.copulaWord >= 0) setClass(c.vg.copulaWord, WordClass::Verb);
    emit(manner ? "でも" : "にあっても", pp.prep);
    emitParticle(polite_ ? "かまいません" : "かまわない");
    return true;
}

// Clauses whose infinitive says what they mean: "This option allows you to change the
// colors" (このオプションで色を変更できます), "Make sure to save your work" (必ず仕事を保存して
// ください), "It is important to back up your data" (データをバックアップすることは重要です).
// A sentence adverb between commas after the subject is said first: ただし、.
void Grammar::sayAdverbsAfterSubject(const Clause& c) {
    for (int a : c.adverbs)
        if (a != saidAdverb_ && adverbAfterSubject(c, a) && !adverbAfterFrontedPhrase(c, a)) {
            std::string t = translation(a, WordClass::Adverb);
            // ("as such" before a clause says why: そのため; "marked as such", そのように.)
            if (norm(static_cast<size_t>(a)) == "as such" && !overrides_.count(a))
                t = choose(a, "そのため");
            if (formerAdverb(a) && !overrides_.count(a)) t = choose(a, "以前は");
            if (howeverOfAFact(a)) t = choose(a, "しかし");
            if (evenOfASecondAct(c, a)) {
                emit(choose(a, "さらには"), a);
                continue;
            }
            if (otherwiseOfAReason(a) && !overrides_.count(a)) {
                emit(choose(a, "そうしないと"), a);
                continue;
            }
            emit(t, a);
            emitParticle(choiceFor("comma", "", "、"));
        }
}

bool Grammar::genLinkedInfinitive(const Clause& c, bool mainClause, bool connective,
                                  bool attributive) {
    const bool subjectTo = c.subject && c.subject->relative && c.subject->relative->first > 0 &&
                           norm(static_cast<size_t>(c.subject->relative->first - 1)) == "to";
    if (!c.infinitive && !subjectTo) return false;
    if (c.infinitive && c.enables && c.vg.verb >= 0 && c.infinitive->vg.modal == c.vg.verb) {
        // "Let the program finish", "Allow users to change it": asked to make it so that
        // they can (プログラムが終了できるようにしてください); the request stays a request.
        // ("Do not let the program run as root": so that they cannot, 実行できないように.)
        if (c.kind == ClauseKind::Imperative && mainClause && !c.subject && c.enablesAgent &&
            c.object && c.object->head >= 0 && !c.vg.passive) {
            genNp(*c.object);
            emitParticle("が");
            translation(c.vg.verb, WordClass::Verb);
            const Clause* outer = ableAct_;
            ableAct_ = c.infinitive.get();
            genClause(*c.infinitive, false, false, false);
            ableAct_ = outer;
            // (the potential is an ichidan verb, 実行できない; ある is denied as ない)
            if (c.vg.neg >= 0 && !out_.empty() && endsWith(out_.back().text, "る")) {
                std::string& last = out_.back().text;
                last.resize(last.size() - (endsWith(last, "ある") ? 6 : 3));
                last += "ない";
            }
            emit(choose(c.vg.verb, polite_ ? "ようにしてください" : "ようにしろ"), c.vg.verb);
            return true;
        }
        if (c.subject && c.subject->head >= 0 && c.vg.passive) {
            // "Everyone is permitted to copy it": who may do it (誰でもコピーできます).
            const int outerAnyone = anyoneSubject_;
            anyoneSubject_ = mainClause ? anyoneAt(c) : -1;
            genNp(*c.subject);
            if (anyoneSubject_ < 0) emitParticle(mainClause ? "は" : "が");
            anyoneSubject_ = outerAnyone;
        } else if (c.subject && c.subject->head >= 0) {
            genNp(*c.subject);
            // ("This allows you to ...": what the thing just said brings about, これにより、.)
            const bool thisAlone = c.subject->pronoun && !c.subject->next &&
                                   norm(static_cast<size_t>(c.subject->head)) == "this";
            emitParticle(thisAlone ? "により" : "で");
            if (thisAlone) emitParticle(choiceFor("comma", "", "、"));
        }
        if (c.enablesAgent) {
            genNp(*c.object);
            emitParticle("が");
        } else if (c.object && c.object->head >= 0) {
            setClass(c.object->head, WordClass::Pronoun);
        }
        translation(c.vg.verb, WordClass::Verb);
        if (c.vpNext) {
            // ("allows you to track its progress, and displays a list": what it enables, in
            // the joining form, then its next verb, 追跡でき、一覧を表示します.)
            genClause(*c.infinitive, false, true, false);
            if (c.vpConj >= 0) setClass(c.vpConj, WordClass::Conjunction);
            emit("、", c.vpConj);
            const NounPhrase* outerShared = sharedSubject_;
            if (c.subject && !c.vpNext->subject) sharedSubject_ = &*c.subject;
            genClause(*c.vpNext, mainClause, connective, attributive);
            sharedSubject_ = outerShared;
            return true;
        }
        if (mainClause && !connective && !attributive && polite_ && c.enablesAgent &&
            c.kind == ClauseKind::Statement && !c.question && c.infinitive->vg.copula &&
            !c.infinitive->complementNp && !c.infinitive->complementAdj.empty() &&
            !c.infinitive->vpNext && c.infinitive->vg.neg < 0 &&
            c.infinitive->vg.modal == c.vg.verb && !overrides_.count(c.vg.verb)) {
            // ("The tool allows the value to be empty": the state the thing can be brought
            // to, 値が空であるようにできます, not 空であることができます.)
            Clause& inf = const_cast<Clause&>(*c.infinitive);
            const int modal = inf.vg.modal;
            const std::string modalName = inf.vg.modalName;
            inf.vg.modal = -1;
            inf.vg.modalName.clear();
            genClause(inf, false, false, false);
            if (!out_.empty() && copulaLast()) out_.back().text = "である";
            inf.vg.modal = modal;
            inf.vg.modalName = modalName;
            ja::Form can;
            can.polite = true;
            can.past = c.vg.past;
            can.negative = c.vg.neg >= 0;
            const std::string able = ja::finite("できる", ja::PredType::Ichidan, can).text();
            emit(choose(c.vg.verb, "ように" + able), c.vg.verb);
            return true;
        }
        genClause(*c.infinitive, mainClause, connective, attributive);
        // ("a feature that enables a program to detect overflows": what the thing is for is
        // making it so that another can, プログラムが検出できるようにする機能, not a thing
        // that can be detected with; a way that allows it is one by which they can, 特定
        // できる方法.)
        if (attributive && c.enablesAgent && c.subjectGap && !c.vg.past && !c.vg.perfect &&
            !(relHead_ >= 0 && isOneOf(r_.words[static_cast<size_t>(relHead_)].lemma,
                                       {"way", "manner", "method", "means", "fashion"})) &&
            !c.vg.passive && (c.vg.modal < 0 || c.vg.modalName == "will") &&
            c.infinitive->vg.modal == c.vg.verb && !overrides_.count(c.vg.verb))
            emit(choose(c.vg.verb, "ようにする"), c.vg.verb);
        return true;
    }
    // "Permission is granted to copy this manual": the act is what is permitted
    // (このマニュアルをコピーすることが許可されています).
    // ("Permission to copy this manual is granted": the act in the subject, the same.)
    const Clause* permitted = c.toWord >= 0 ? c.infinitive.get() : nullptr;
    int permittedTo = c.toWord;
    if (!permitted && subjectTo) {
        permitted = c.subject->relative.get();
        permittedTo = c.subject->relative->first - 1;
    }
    if (c.vg.passive && c.vg.verb >= 0 && permitted && c.subject && c.subject->head >= 0 &&
        !c.subject->next && c.subject->pps.empty() && !c.object &&
        isOneOf(r_.words[c.subject->head].lemma, {"permission", "license"}) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                {"grant", "give"}) &&
        choiceFor(r_.words[c.subject->head].lemma, "", "").empty()) {
        // ("License is hereby granted to use it": a license to do it is granted, …使用する
        // ライセンスがここに付与されます.)
        const bool license = r_.words[c.subject->head].lemma == "license";
        // ("Permission to use this software is granted": with the act in the subject, the
        // permission to do it is what is granted, …使用する許可が付与されます.)
        const bool permissionTo = !license && !c.infinitive && c.vg.neg < 0;
        // (Whom it is granted to, described by a clause, first: "to any person obtaining a
        // copy": コピーを入手する人に対して、.)
        std::vector<const Pp*> saidFirst;
        // (What the grant is subject to opens it: "..., subject to the following
        // conditions": 次の条件に従うことを条件として、.)
        for (const Pp& pp : c.pps)
            if (norm(static_cast<size_t>(pp.prep)) == "subject to" && pp.object.head >= 0 &&
                !overrides_.count(pp.prep)) {
                genNp(pp.object);
                translation(pp.prep, WordClass::Preposition);
                emit(choose(pp.prep, "に従うことを条件として"), pp.prep);
                emitParticle(choiceFor("comma", "", "、"));
                saidFirst.push_back(&pp);
            }
        for (const Pp& pp : c.pps)
            if (norm(static_cast<size_t>(pp.prep)) == "to" && pp.object.head >= 0 &&
                pp.object.relative) {
                genNp(pp.object);
                translation(pp.prep, WordClass::Preposition);
                emit(choose(pp.prep, "に対して"), pp.prep);
                emitParticle(choiceFor("comma", "", "、"));
                saidFirst.push_back(&pp);
            }
        // (And what the permission includes: "including without limitation the rights to
        // ...": …権利を含めて、.)
        for (const Pp& pp : c.pps)
            if (text::startsWith(norm(static_cast<size_t>(pp.prep)), "including") &&
                pp.object.head >= 0) {
                genNp(pp.object);
                emit(particleFor(pp, &c), pp.prep);
                emitParticle(choiceFor("comma", "", "、"));
                saidFirst.push_back(&pp);
            }
        genClause(*permitted, false, false, false);
        if (license || permissionTo) {
            setClass(permittedTo, WordClass::Particle);
            translation(c.subject->head, WordClass::Noun);
            emit(choose(c.subject->head, license ? "ライセンス" : "許可"), c.subject->head);
            emitParticle("が");
        } else {
            emit("ことが", permittedTo);
        }
        // Whom it is granted to ("to anyone": 誰にでも), and "hereby": granted by these words
        // themselves (ここに許可されます).
        bool hereby = false;
        for (int a : c.adverbs) {
            if (norm(static_cast<size_t>(a)) != "hereby") continue;
            emit(translation(a, WordClass::Adverb), a);
            hereby = true;
        }
        for (const Pp& pp : c.pps) {
            if (std::find(saidFirst.begin(), saidFirst.end(), &pp) != saidFirst.end()) continue;
            const bool to = norm(static_cast<size_t>(pp.prep)) == "to";
            const int who = pp.object.head;
            if (to && who >= 0 && pp.object.first == who &&
                isOneOf(norm(static_cast<size_t>(who)), {"anyone", "anybody", "everyone"})) {
                translation(who, WordClass::Pronoun);
                emit(choose(who, "誰にでも"), who);
                continue;
            }
            genNp(pp.object);
            emit(to ? "に" : particleFor(pp, &c), pp.prep);
        }
        // (How it is granted: "free of charge", 無償で.)
        for (int a : c.adverbs)
            if (norm(static_cast<size_t>(a)) != "hereby") emit(translation(a, WordClass::Adverb), a);
        if (!license && !permissionTo) {
            translation(c.subject->head, WordClass::Noun);
            emit(choose(c.subject->head, "許可"), c.subject->head);
        }
        translation(c.vg.verb, WordClass::Verb);
        const bool neg = c.vg.neg >= 0;
        const bool now = hereby && !neg && !c.vg.past;
        std::string said = c.vg.past ? (neg ? "されませんでした" : "されました")
                           : now     ? "されます"
                                     : (neg ? "されていません" : "されています");
        if (!polite_)
            said = c.vg.past ? (neg ? "されなかった" : "された")
                   : now     ? "される"
                             : (neg ? "されていない" : "されている");
        if (permissionTo && !c.vg.past) said = polite_ ? "されます" : "される";
        // (granted by these words, ここに付与されます; granted as a rule, 与えられます)
        if (permissionTo && !c.vg.past && !hereby) said = polite_ ? "与えられます" : "与えられる";
        else if (license || permissionTo) said = "付与" + said;
        emit(choose(c.vg.verb, said), c.vg.verb);
        return true;
    }
    if (c.easyTo) {
        if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
        }
        const int v = c.infinitive->vg.verb;
        setClass(c.toWord, WordClass::Particle);
        const std::string dict = translation(v, WordClass::Verb);
        // (a state's verb by the verb it comes from: 覚えている, 覚えやすい)
        if (endsWith(dict, "ている") && dict.size() > 9)
            emit(dict.substr(0, dict.size() - 9), v);
        else
            emit(ja::connective(dict, predType(dict)).stem, v);
        // ("are easier to remember, but take time to type": the second predicate follows
        // the first said in full, が、.)
        if (c.vpNext && c.vpConj >= 0 && norm(static_cast<size_t>(c.vpConj)) == "but") {
            genPredicate(c, mainClause, false, attributive);
            emit("が、", c.vpConj);
            const NounPhrase* outerShared = sharedSubject_;
            if (c.subject && !c.vpNext->subject) sharedSubject_ = &*c.subject;
            genClause(*c.vpNext, mainClause, connective, attributive);
            sharedSubject_ = outerShared;
            return true;
        }
        genPredicate(c, mainClause, connective, attributive);
        return true;
    }
    if (!c.infinitive) return false;
    if (c.comparedTo) {
        if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
        }
        if (c.than && c.than->head >= 0) {
            genNp(*c.than);
            setClass(c.thanWord, WordClass::Conjunction);
            emit("より", c.thanWord);
        }
        setClass(c.toWord, WordClass::Particle);
        // (a comparative the dictionaries hold with its degree says it: はるかに簡単に)
        if (!c.than && c.complementAdj.size() == 1 &&
            degree(c.complementAdj.front()) == "もっと")
            emitParticle("より");
        for (int a : c.complementAdj) {
            setClass(a, WordClass::Adjective);
            emitState(a);
        }
        if (c.vg.copulaWord >= 0) setClass(c.vg.copulaWord, WordClass::Auxiliary);
        genClause(*c.infinitive, mainClause, connective, attributive);
        return true;
    }
    if (c.tooTo) {
        if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
        }
        genPredicate(c, false, true, false);
        if (!out_.empty() && endsWith(out_.back().text, "すぎ")) emitParticle("て");
        genClause(*c.infinitive, mainClause, connective, attributive);
        return true;
    }
    if (c.allowsDone) {
        if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
            if (mainClause && n() >= 12) emitParticle("、");
        }
        genNp(*c.object);
        emitParticle("が");
        genClause(*c.infinitive, false, false, false);
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        emit(c.deems ? "と" : "ことを", c.toWord);
        const size_t koto = out_.size() - 1;
        genPredicate(c, mainClause, connective, attributive);
        // (what a thing requires is what it needs, with が: 利用できることが必要です)
        if (!c.deems && koto + 1 < out_.size() && text::startsWith(out_[koto + 1].text, "必要") &&
            !text::startsWith(out_[koto + 1].text, "必要と"))
            out_[koto].text = "ことが";
        // ("requires the package to be installed": what must hold for it is needed, the
        // act said before 必要がある, パッケージがインストールされている必要があります.)
        if (!c.deems && out_[koto].text == "ことが" && koto + 3 == out_.size() &&
            out_[koto + 1].text == "必要" && !overrides_.count(out_[koto + 1].word)) {
            static const std::pair<const char*, const char*> kNeeds[] = {
                {"です", "があります"}, {"だ", "がある"}, {"でした", "がありました"},
                {"だった", "があった"}, {"な", "がある"}};
            for (const auto& [copula, needs] : kNeeds)
                if (out_[koto + 2].text == copula) {
                    out_[koto + 2].text = needs;
                    out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(koto));
                    break;
                }
        }
        return true;
    }
    // "Removing the file might cause the program to stop": an act that brings about what
    // follows is its condition, and what it brings about is said with the modal (ファイルを
    // 削除すると、プログラムが停止することがあります).
    // (So does "Sending a signal makes it print the statistics", make and its bare verb.)
    const bool madeTo = c.vg.verb >= 0 && reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "make";
    if (c.causes && !c.wants && !c.prevents && mainClause && !connective && !attributive &&
        (c.toWord >= 0 || madeTo) && c.subject && c.subject->gerund && c.subject->whatWord < 0 &&
        c.subject->howWord < 0 && c.subject->whClause < 0 && !c.subject->next &&
        c.vg.neg < 0 && !c.question && c.vg.verb >= 0 && c.object && c.object->head >= 0 &&
        c.infinitive->vg.modal < 0 && !c.infinitive->vg.gerund &&
        choiceFor(norm(static_cast<size_t>(c.vg.verb)), "", "").empty()) {
        genNp(*c.subject);
        if (!out_.empty() && out_.back().word < 0 && out_.back().text == "こと") out_.pop_back();
        sayCauseLink(c, "と");
        Clause& act = *c.infinitive;
        if (c.vg.modal >= 0) {
            act.vg.modal = c.vg.modal;
            act.vg.modalName = c.vg.modalName == "might" || c.vg.modalName == "could"
                                   ? std::string("may")
                                   : c.vg.modalName;
            act.vg.future = c.vg.future;
        }
        act.vg.past = c.vg.past;
        genClause(act, true, false, false);
        return true;
    }
    // "You must cause any modified files to carry prominent notices": what the reader must
    // have a thing carry is put on it, said of the thing (変更したファイルには、目立つ通知を
    // 付けなければなりません).
    if (c.causes && !c.wants && !c.prevents && mainClause && !connective && !attributive &&
        c.toWord >= 0 && c.subject && c.subject->pronoun && c.subject->head >= 0 &&
        norm(static_cast<size_t>(c.subject->head)) == "you" && c.vg.modal >= 0 &&
        c.vg.neg < 0 && !c.question && c.object && c.object->head >= 0 && !c.object->pronoun &&
        c.infinitive && !c.infinitive->vg.passive && c.infinitive->vg.modal < 0 &&
        c.infinitive->vg.neg < 0 && !c.infinitive->vpNext && c.infinitive->object &&
        c.infinitive->vg.verb >= 0 &&
        reading(static_cast<size_t>(c.infinitive->vg.verb), WordClass::Verb) &&
        isOneOf(reading(static_cast<size_t>(c.infinitive->vg.verb), WordClass::Verb)->lemma,
                {"carry", "bear", "include", "contain", "display"}) &&
        choiceFor(norm(static_cast<size_t>(c.vg.verb)), "", "").empty()) {
        setClass(c.subject->head, WordClass::Pronoun);
        genNp(*c.object);
        emitParticle("には");
        emitParticle(choiceFor("comma", "", "、"));
        setClass(c.vg.verb, WordClass::Verb);
        setClass(c.toWord, WordClass::Particle);
        Clause& act = *c.infinitive;
        act.vg.modal = c.vg.modal;
        act.vg.modalName = c.vg.modalName;
        genClause(act, true, false, false);
        act.vg.modal = -1;
        act.vg.modalName.clear();
        return true;
    }
    // ("Because of these differences, the checks cause ...": a phrase that opens the sentence
    // sets the scene first, with its comma, これらの違いのため、.)
    const auto sayFrontedPhrases = [&] {
        for (const Pp& pp : c.pps) {
            if (!pp.fronted || pp.object.head < 0 || &pp == ppSaid_) continue;
            genNp(pp.object);
            const Clause adverbial;
            std::string particle = particleFor(pp, &adverbial);
            // (where it holds, not where it goes: Linuxでは)
            if (isOneOf(particle, {"に", "で"}) &&
                isOneOf(norm(static_cast<size_t>(pp.prep)), {"on", "in", "at"}))
                particle = "では";
            emit(particle, pp.prep);
            emitParticle(choiceFor("comma", "", "、"));
        }
    };
    // "Each match causes the operations to be applied": what a thing brings about being done
    // is done by way of it (各一致により、操作が適用されます).
    // ("You can force the file to be removed": the reader does it by force, ファイルを強制的に
    // 削除できます.)
    const bool youForce = c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                          norm(static_cast<size_t>(c.subject->head)) == "you" && c.vg.verb >= 0 &&
                          reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                          reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "force";
    // ("This causes tail to track the file": what this or that brings about, done or doing,
    // comes about by way of it, これにより、tailがファイルを追跡します; a modal of chance
    // keeps the cause as its subject, …原因になることがあります.)
    const bool thisCauses = c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                            !c.subject->next &&
                            isOneOf(norm(static_cast<size_t>(c.subject->head)), {"this", "that"}) &&
                            c.infinitive && !c.infinitive->vg.passive &&
                            (c.vg.modal < 0 || c.vg.modalName == "will") && c.vg.verb >= 0 &&
                            reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                            reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma ==
                                "cause";
    // ("forces mandb to delete the databases": the one forced is made to do the act by force,
    // mandbに強制的に…削除させます.)
    if (c.asksTo && !c.indirect && c.toWord >= 0 && c.infinitive && c.object &&
        c.object->head >= 0 && c.vg.verb >= 0 && c.vg.neg < 0 && !c.question &&
        !c.vg.passive && !c.vg.perfect && !connective && !attributive &&
        (c.vg.modal < 0 || c.vg.modalName == "will") &&
        !c.infinitive->subject && !c.infinitive->vg.passive && !c.infinitive->vg.copula &&
        c.infinitive->vg.modal < 0 && c.infinitive->vg.neg < 0 && !c.infinitive->vg.gerund &&
        c.infinitive->vg.verb >= 0 && !c.infinitive->vpNext &&
        c.infinitive->kind == ClauseKind::Statement &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "force" &&
        choiceFor(norm(static_cast<size_t>(c.vg.verb)), "", "").empty() &&
        // (an act said in the passive has no causative of its own: 適用される)
        !endsWith(verbTranslation(*c.infinitive), "れる") &&
        // (a clause set off by commas after the subject is said where it stands elsewhere)
        [&] {
            if (!c.subject || c.subject->head < 0) return true;
            for (int k = c.subject->head + 1; k < c.vg.verb; ++k)
                if (norm(static_cast<size_t>(k)) == ",") return false;
            return true;
        }()) {
        sayFrontedPhrases();
        if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
            if (mainClause) emitParticle(choiceFor("comma", "", "、"));
        }
        for (int a : c.adverbs)
            if (a >= 0) emit(translation(a, WordClass::Adverb), a);
        genNp(*c.object);
        emitParticle("に");
        translation(c.vg.verb, WordClass::Verb);
        setClass(c.vg.verb, WordClass::Verb);
        emit(choose(c.vg.verb, "強制的に"), c.vg.verb);
        setClass(c.toWord, WordClass::Particle);
        Clause& act = *c.infinitive;
        act.kind = c.kind;
        act.vg.modal = c.vg.modal;
        act.vg.modalName = c.vg.modalName;
        act.vg.past = c.vg.past;
        forcedAct_ = &act;
        genClause(act, mainClause, connective, attributive);
        forcedAct_ = nullptr;
        return true;
    }
    if (c.causes && !c.wants && !c.prevents && mainClause && !connective && !attributive &&
        c.toWord >= 0 && c.subject && c.subject->head >= 0 && !c.subject->gerund &&
        !c.subject->wh && c.subject->whatWord < 0 && c.subject->whClause < 0 &&
        !(c.subject->pronoun && !isOneOf(norm(static_cast<size_t>(c.subject->head)),
                                         {"this", "that", "it"}) && !youForce) &&
        (!omitSubject(c, mainClause) || youForce) && c.vg.neg < 0 && !c.question && c.vg.verb >= 0 &&
        !c.vg.passive && !c.vg.perfect && c.object && c.object->head >= 0 &&
        (c.infinitive->vg.passive || thisCauses) && c.infinitive->vg.modal < 0 &&
        !c.infinitive->vg.gerund && (!c.infinitive->vpNext || thisCauses) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                {"cause", "force"}) &&
        (c.vg.modal < 0 || isOneOf(c.vg.modalName, {"will", "may", "might", "can", "could"})) &&
        choiceFor(norm(static_cast<size_t>(c.vg.verb)), "", "").empty()) {
        sayFrontedPhrases();
        if (youForce) {
            // (the reader, left unsaid)
            setClass(c.subject->head, WordClass::Pronoun);
        } else if (c.subject->pronoun) {
            setClass(c.subject->head, WordClass::Pronoun);
            translation(c.subject->head, WordClass::Pronoun);
            emit(choose(c.subject->head, "これ"), c.subject->head);
        } else {
            genNp(*c.subject);
        }
        Clause& act = *c.infinitive;
        // (the act keeps the thing's tense and any modal but will, which is said by the act's
        // own present; what the reader can do stays so)
        const auto sayAct = [&] {
            if (c.vg.modal >= 0 && c.vg.modalName != "will") {
                act.vg.modal = c.vg.modal;
                act.vg.modalName = isOneOf(c.vg.modalName, {"might", "could", "can"}) && !youForce
                                       ? std::string("may")
                                       : c.vg.modalName;
            }
            act.vg.past = c.vg.past;
            genClause(act, true, false, false);
        };
        if (reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "force") {
            // ("The option forces all directories to be optimized": the thing does the act
            // by force, オプションは、…ディレクトリを強制的に最適化します.)
            if (!youForce) {
                emitParticle("は");
                emitParticle(choiceFor("comma", "", "、"));
            }
            for (int a : c.adverbs)
                if (a >= 0) emit(translation(a, WordClass::Adverb), a);
            genNp(*c.object);
            emitParticle("を");
            translation(c.vg.verb, WordClass::Verb);
            setClass(c.vg.verb, WordClass::Verb);
            emit(choose(c.vg.verb, "強制的に"), c.vg.verb);
            setClass(c.toWord, WordClass::Particle);
            for (int a : act.vg.aux) setClass(a, WordClass::Auxiliary);
            act.vg.passive = false;
            act.vg.aux.clear();
            sayAct();
            return true;
        }
        sayCauseLink(c, "により");
        sayAct();
        return true;
    }
    if (c.causes) {
        sayFrontedPhrases();
        if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
        }
        // (its adverbs, which this way of saying it would otherwise leave out)
        for (int a : c.adverbs)
            if (a >= 0) emit(translation(a, WordClass::Adverb), a);
        genNp(*c.object);
        if (c.wants) {
            emitParticle("に");
            wantedAct_ = c.infinitive.get();
            genClause(*c.infinitive, false, false, false);
            wantedAct_ = nullptr;
            setClass(c.toWord, WordClass::Particle);
            genPredicate(c, mainClause, connective, attributive);
            return true;
        }
        emitParticle("が");
        genClause(*c.infinitive, false, false, false);
        // (What it keeps a thing from being is a state it would come to: 自動的になるのを防ぐ.)
        if (!out_.empty() && copulaLast()) {
            out_.back().text = c.prevents ? "になる" : "である";
        } else if (c.prevents && c.infinitive->vg.copula && !out_.empty() &&
                   out_.back().word >= 0 &&
                   r_.words[static_cast<size_t>(out_.back().word)].wordClass ==
                       WordClass::Adjective &&
                   endsWith(out_.back().text, "い")) {
            std::string& adj = out_.back().text;
            adj = adj.substr(0, adj.size() - std::string("い").size()) + "くなる";
        }
        if (c.prevents) emit("のを", c.toWord);
        else if (c.toWord >= 0 && causeOfWhatMayHappen(c)) emit("原因に", c.toWord);
        else if (c.toWord >= 0) emit("ように", c.toWord);
        else emitParticle("ように");  // "make it output ...": no "to"
        genPredicate(c, mainClause, connective, attributive);
        return true;
    }
    if (c.enables && c.vg.copula && !c.complementAdj.empty()) {  // free to
        if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle("は");
        }
        const int adj = c.complementAdj[0];
        translation(adj, WordClass::Adjective);
        // ("be sure to save": 必ず保存する.)
        emit(choose(adj, norm(static_cast<size_t>(adj)) == "sure" ? "必ず" : "自由に"), adj);
        if (c.vg.copulaWord >= 0) setClass(c.vg.copulaWord, WordClass::Verb);
        if (c.toWord >= 0) setClass(c.toWord, WordClass::Particle);
        genClause(*c.infinitive, mainClause, connective, attributive);
        return true;
    }
    if (c.enables) {  // make sure to
        translation(c.vg.verb, WordClass::Verb);
        emit(choose(c.vg.verb, "必ず"), c.vg.verb);
        genClause(*c.infinitive, mainClause, connective, attributive);
        return true;
    }
    // ("It is the responsibility of the user to obtain it": the act is what the noun is,
    // 入手することはユーザーの責任です.)
    const bool itIsNounTo = c.complementNp && c.complementNp->head >= 0 && mainClause &&
                            !c.complementNp->pronoun && c.infinitive && !c.infinitive->subject &&
                            (c.complementNp->det >= 0 || c.complementNp->possessor >= 0 ||
                             c.complementNp->ownerPhrase);
    // ("It is the responsibility of any person to obtain a license": whose duty it is, then
    // the act, 人は…入手する責任があります.)
    const NounPhrase* dutyOwner =
        itIsNounTo && c.complementNp->pps.size() == 1 && c.complementNp->det >= 0 &&
                !c.complementNp->relative && c.complementNp->adjectives.empty() &&
                norm(static_cast<size_t>(c.complementNp->pps[0].prep)) == "of" &&
                c.complementNp->pps[0].object.head >= 0 && c.vg.neg < 0 && c.vg.modal < 0 &&
                !c.vg.past && !attributive && !connective && !c.question &&
                isOneOf(r_.words[c.complementNp->head].lemma.empty()
                            ? norm(static_cast<size_t>(c.complementNp->head))
                            : r_.words[c.complementNp->head].lemma,
                        {"responsibility", "duty", "obligation"})
            ? &c.complementNp->pps[0].object
            : nullptr;
    if (dutyOwner && c.vg.copula && c.subject && c.subject->pronoun && c.subject->head >= 0 &&
        norm(static_cast<size_t>(c.subject->head)) == "it" && c.toWord >= 0) {
        setClass(c.subject->head, WordClass::Pronoun);
        setClass(c.complementNp->pps[0].prep, WordClass::Preposition);
        genNp(*dutyOwner);
        emitParticle("は");
        genClause(*c.infinitive, false, false, false);
        setClass(c.toWord, WordClass::Particle);
        if (c.complementNp->det >= 0) setClass(c.complementNp->det, WordClass::Determiner);
        translation(c.complementNp->head, WordClass::Noun);
        emit(overrides_.count(c.complementNp->head)
                 ? headTranslation(*c.complementNp)
                 : choose(c.complementNp->head,
                          r_.words[c.complementNp->head].lemma == "responsibility" ? "責任" : "義務"),
             c.complementNp->head);
        emitParticle("が");
        setClass(c.vg.copulaWord, WordClass::Verb);
        emit(polite_ ? "あります" : "ある", c.vg.copulaWord);
        return true;
    }
    if (c.vg.copula && (!c.complementAdj.empty() || itIsNounTo) && c.subject &&
        c.subject->pronoun && c.subject->head >= 0 &&
        norm(static_cast<size_t>(c.subject->head)) == "it" && c.toWord >= 0) {
        setClass(c.subject->head, WordClass::Pronoun);
        // ("On most systems, it is possible to ...": the phrase before it sets the scene,
        // said first, ほとんどのシステムでは、.)
        for (const Pp& pp : c.pps)
            if (pp.fronted && pp.object.head >= 0 && &pp != ppSaid_) sayScene(pp, c);
        if (c.thanAct) {
            // (the act compared with first: …省くよりも、…含めるほうが良いです)
            genClause(*c.thanAct, false, false, false);
            emit("よりも", c.thanWord);
            emitParticle(choiceFor("comma", "", "、"));
            genClause(*c.infinitive, false, false, false);
            setClass(c.toWord, WordClass::Particle);
            emit("ほうが", c.toWord);
            const size_t adjAt = out_.size();
            genPredicate(c, mainClause, connective, attributive);
            // (the comparison already said by よりも and ほうが: 良い, not より良い)
            if (adjAt < out_.size() && out_[adjAt].word == c.complementAdj[0] &&
                text::startsWith(out_[adjAt].text, "より") && out_[adjAt].text.size() > 6)
                out_[adjAt].text = out_[adjAt].text.substr(6);
            return true;
        }
        // ("It is therefore possible to ...": what follows from what was said, said first,
        // したがって、.)
        if (mainClause) sayAdverbsAfterSubject(c);
        // "It is possible to set the limits separately": what can be done (設定することが
        // できます); "impossible" or denied, what cannot.
        const int adj = c.complementAdj.size() == 1 ? c.complementAdj[0] : -1;
        // ("It might be possible to recover it": what perhaps can be done, 回復することが
        // できるかもしれません.)
        const bool perhaps = c.vg.modal >= 0 && c.vg.neg < 0 && !c.vg.perfect &&
                             isOneOf(c.vg.modalName, {"may", "might", "could"}) &&
                             choiceFor(c.vg.modalName, "", "").empty();
        // (So before a comma, できず, and in a clause of reason or condition, できないので.)
        const bool whole = mainClause && !connective;
        const bool canDo = adj >= 0 &&
                           isOneOf(norm(static_cast<size_t>(adj)), {"possible", "impossible"}) &&
                           (c.vg.modal < 0 || (perhaps && whole)) && !attributive &&
                           choiceFor(norm(static_cast<size_t>(adj)), "", "").empty();
        // ("It is usually not too bad to keep them", "it is often convenient to create one":
        // how often the quality holds, said before the act, 通常、…のはそれほど悪くありません.)
        if (!canDo) {
            for (int a : c.adverbs) {
                if (isOneOf(norm(static_cast<size_t>(a)),
                            {"usually", "normally", "generally", "typically", "often", "frequently",
                             "sometimes", "occasionally", "always", "rarely", "seldom"})) {
                    emit(translation(a, WordClass::Adverb), a);
                    emitParticle(choiceFor("comma", "", "、"));
                } else if (isOneOf(norm(static_cast<size_t>(a)), {"no longer", "still"})) {
                    // (so how long it holds, もうテストを実行する必要はありません)
                    emit(translation(a, WordClass::Adverb), a);
                }
            }
        }
        genClause(*c.infinitive, false, false, false);
        if (canDo) {
            const bool cannot = (c.vg.neg >= 0) != (norm(static_cast<size_t>(adj)) == "impossible");
            emit(cannot ? "ことは" : alsoOf(c) >= 0 ? "ことも" : "ことが", c.toWord);
            // ("It is no longer possible to ...", "is hardly possible", "is usually possible":
            // how far or how often it can be done, もうできません, ほとんどできません.)
            for (int a : c.adverbs)
                if (isOneOf(norm(static_cast<size_t>(a)),
                            {"no longer", "hardly", "scarcely", "still", "usually", "normally",
                             "generally", "often", "sometimes", "always", "rarely"}))
                    emit(translation(a, WordClass::Adverb), a);
            translation(adj, WordClass::Adjective);
            setClass(c.vg.copulaWord, WordClass::Verb);
            if (connective) {
                emit(choose(adj, cannot ? "できず" : "でき"), adj);
                return true;
            }
            if (!mainClause) {
                emit(choose(adj, cannot ? (c.vg.past ? "できなかった" : "できない")
                                        : (c.vg.past ? "できた" : "できる")),
                     adj);
                return true;
            }
            if (perhaps) {
                emit(choose(adj, cannot ? "できない" : "できる"), adj);
                setClass(c.vg.modal, WordClass::Auxiliary);
                emit(polite_ ? "かもしれません" : "かもしれない", c.vg.modal);
                return true;
            }
            emit(choose(adj, polite_ ? (cannot ? (c.vg.past ? "できませんでした" : "できません")
                                               : (c.vg.past ? "できました" : "できます"))
                                     : (cannot ? (c.vg.past ? "できなかった" : "できない")
                                               : (c.vg.past ? "できた" : "できる"))),
                 adj);
            return true;
        }
        // "It is necessary to restart the service": the need of the act (再起動する必要が
        // あります; denied, 必要はありません).
        const bool need = c.complementAdj.size() == 1 &&
                          norm(static_cast<size_t>(c.complementAdj[0])) == "necessary" &&
                          !overrides_.count(c.complementAdj[0]);
        if (need) {
            if (!out_.empty() && out_.back().text == "だ") out_.back().text = "である";
            setClass(c.toWord, WordClass::Particle);
        } else {
            // ("It is also important to ...": the act too, ことも.)
            // (How hard or how good a thing is to do is said of doing it, のは: 特定するのは
            // 難しい.)
            const bool doing =
                (c.complementAdj.size() == 1 &&
                 isOneOf(norm(static_cast<size_t>(c.complementAdj[0])),
                         {"difficult", "hard", "easy", "easier", "harder", "trivial", "simple",
                          "better", "best", "safer", "safe", "good", "bad", "fine", "tricky",
                          "tedious", "faster", "slower", "wise", "advisable"}));
            // ("It might be advisable to change the permissions": advice, the act that is
            // better done, 変更したほうが望ましい.)
            const int advisable =
                c.complementAdj.size() == 1 && alsoOf(c) < 0 && c.vg.neg < 0 &&
                        norm(static_cast<size_t>(c.complementAdj[0])) == "advisable" &&
                        !overrides_.count(c.complementAdj[0])
                    ? c.complementAdj[0]
                    : -1;
            if (advisable >= 0) {
                // (what is better done is said done: 変更したほうが, 削除しないほうが)
                if (c.infinitive->vg.neg < 0 && !out_.empty() &&
                    endsWith(out_.back().text, "る") && out_.back().word >= 0 &&
                    out_.back().word == c.infinitive->vg.verb) {
                    ja::Form past;
                    past.past = true;
                    const std::string& said = out_.back().text;
                    out_.back().text = ja::finite(said, predType(said), past).text();
                }
            }
            emit(advisable >= 0 ? "ほうが"
                 : doing        ? (alsoOf(c) >= 0 ? "のも" : "のは")
                                : (alsoOf(c) >= 0 ? "ことも" : "ことは"),
                 c.toWord);
        }
        itNecessary_ = need;
        genPredicate(c, mainClause, connective, attributive);
        itNecessary_ = false;
        return true;
    }
    return false;
}

// "with the attribute set": the thing, then the participle of the state it is in
// (属性が設定された).
void Grammar::genWithState(const Pp& pp) {
    const std::string& st = norm(static_cast<size_t>(pp.state));
    setClass(pp.prep, WordClass::Preposition);
    emitParticle("が");
    if (pp.stateAdverb >= 0) {
        const std::string& adv = norm(static_cast<size_t>(pp.stateAdverb));
        translation(pp.stateAdverb, WordClass::Adverb);
        emit(adv == "first"  ? choose(pp.stateAdverb, "最初に")
             : adv == "last" ? choose(pp.stateAdverb, "最後に")
                             : translation(pp.stateAdverb, WordClass::Adverb),
             pp.stateAdverb);
    }
    // (The states of settings by their own words; any other participle as what was done
    // to the thing, 記載された. A switch is in the state it has come to, 有効になっている.)
    std::string done = st == "set"         ? "設定された"
                       : st == "unset"     ? "設定されていない"
                       : st == "enabled"   ? "有効になっている"
                       : st == "disabled"  ? "無効になっている"
                       : st == "selected"  ? "選択された"
                       : st == "checked"   ? "チェックされた"
                       : st == "specified" ? "指定された"
                       : st == "cleared"   ? "クリアされた"
                       : unchangedState(static_cast<size_t>(pp.state)) ? "変更されていない"
                                                                       : doneState(pp.state);
    // ("with no user specified": the thing not given, ユーザーが指定されていない状態で.)
    if (withNo(pp) && st != "unset" && (endsWith(done, "た") || endsWith(done, "だ"))) {
        const bool voiced = endsWith(done, "だ");
        done.resize(done.size() - 3);
        done += voiced ? "でいない" : "ていない";
    } else if (withNo(pp) && endsWith(done, "ている")) {
        done.resize(done.size() - std::string("いる").size());
        done += "いない";
    }
    emit(done, pp.state);
}

// "to make sure (that) users are aware", "to ensure that the status is non-zero": an
// infinitive that only makes sure of a state, whose state is then the aim itself.
bool Grammar::ensuredState(const Clause& inf) const {
    if (inf.vg.verb < 0 || !inf.thatClause || inf.object || inf.vg.neg >= 0 || inf.vpNext ||
        inf.subject || !inf.pps.empty() || !inf.adverbs.empty() || overrides_.count(inf.vg.verb))
        return false;
    const Reading* rd = reading(static_cast<size_t>(inf.vg.verb), WordClass::Verb);
    return rd && isOneOf(rd->lemma, {"make sure", "ensure"}) && isClause(*inf.thatClause);
}

// "faster", "better", "more useful": the word at k compares.
bool Grammar::comparativeAt(int k) {
    return reading(static_cast<size_t>(k), WordClass::Adjective, kInflEr) ||
           isOneOf(norm(static_cast<size_t>(k)), {"better", "worse", "much better"}) ||
           (k > 0 && norm(static_cast<size_t>(k) - 1) == "more");
}

// "Decompressing the file will fail", "Upgrading to the new version is recommended": an act
// whose verb is a noun and する, as the subject of what is said of it (a quality, a passive,
// failing), is named as a thing, its object with の and a phrase with its particle and の
// (ファイルの展開は失敗します, 新しいバージョンへのアップグレードは…); said, it returns true.
bool Grammar::actNamedAsThing(const Clause& c, const std::string& mainLemma) {
    if (!c.subject || c.subjectQuoteOpen >= 0 || c.question ||
        !(c.vg.copula || c.vg.passive || isOneOf(mainLemma, {"fail", "succeed", "constitute"})))
        return false;
    // ("Copying the file is faster": an act compared with others stays an act, said with
    // ほうが where the subject is generated.)
    if (c.vg.copula &&
        std::any_of(c.complementAdj.begin(), c.complementAdj.end(),
                    [&](int k) { return comparativeAt(k); }))
        return false;
    return actAsThing(*c.subject);
}

// (The act named as a thing, if its verb is a noun and する and it takes no more than its
// object or one phrase: true when said.)
bool Grammar::actAsThing(const NounPhrase& np) {
    if (!np.gerund || np.whatWord >= 0 || np.howWord >= 0 || np.whClause >= 0 || np.next)
        return false;
    return actAsThing(*np.gerund);
}

bool Grammar::actAsThing(const Clause& g) {
    if (g.vg.verb < 0 || g.vg.passive || g.vg.copula || g.vg.modal >= 0 || g.vg.neg >= 0 ||
        g.subject || g.indirect || g.infinitive || g.thatClause || g.vpNext || g.byAgent ||
        !g.adverbs.empty() || !g.timeWords.empty() || g.pps.size() > 1 ||
        overrides_.count(g.vg.verb))
        return false;
    if (g.object && (g.object->head < 0 || g.object->pronoun || g.object->gerund || !g.pps.empty()))
        return false;
    static const std::pair<std::string_view, const char*> kPhrase[] = {
        {"of", "の"}, {"to", "への"}, {"with", "での"}, {"from", "からの"}, {"in", "での"}};
    const char* particle = nullptr;
    if (!g.pps.empty()) {
        const Pp& pp = g.pps[0];
        if (pp.fronted || pp.conj >= 0 || pp.object.head < 0 || pp.object.gerund) return false;
        for (const auto& [prep, ja] : kPhrase)
            if (norm(static_cast<size_t>(pp.prep)) == prep) particle = ja;
        if (!particle) return false;
    }
    translation(g.vg.verb, WordClass::Verb);
    const std::string stem = sahenStem(g.vg.verb);
    if (stem.empty()) return false;
    if (g.object) {
        genNp(*g.object);
        emitParticle("の");
    } else if (particle) {
        genNp(g.pps[0].object);
        emit(particle, g.pps[0].prep);
    }
    emit(choose(g.vg.verb, stem), g.vg.verb);
    return true;
}

// "the system's limit will be used instead", "we recommend that an empty directory be used
// instead": a passive clause (not one on a noun) closing on instead, its subject a thing
// named (not a pronoun the clause may leave unsaid).
int Grammar::insteadOfThePassive(const Clause& c, bool attributive) const {
    if (attributive || !c.vg.passive || c.vg.neg >= 0 || c.question ||
        c.kind != ClauseKind::Statement || !c.subject || c.subject->head < 0 ||
        c.subject->pronoun || c.subject->next || c.vg.verb < 0)
        return -1;
    for (int a : c.adverbs)
        if (a > c.vg.verb && norm(static_cast<size_t>(a)) == "instead" && !overrides_.count(a) &&
            (!at(static_cast<size_t>(a) + 1) || isPunct(static_cast<size_t>(a) + 1)))
            return a;
    return -1;
}

int Grammar::thingNeedingDone(const Clause& c) const {
    const VerbGroup& vg = c.vg;
    // (has to reads as a modal of its own: "the script has to be generated")
    if (!vg.passive || vg.progressive || vg.perfect || c.byAgent || vg.verb < 0 ||
        (vg.modal >= 0 && !isOneOf(norm(static_cast<size_t>(vg.modal)), {"has", "have", "had"})) ||
        overrides_.count(vg.verb) || vg.aux.empty())
        return -1;
    const size_t be = static_cast<size_t>(vg.aux.front());
    if (be < 3 || norm(be) != "be" || norm(be - 1) != "to" ||
        !isOneOf(norm(be - 2), {"need", "needs", "needed", "have", "has", "had"}))
        return -1;
    // (the word before the need, past a modal or an adverb, is the thing itself: a noun that
    // is no person, or it, this, that)
    size_t k = be - 3;
    while (k > 0 && (isModal(norm(k)) || norm(k) == "not" || (isAdverb(k) && !isNounLike(k)))) --k;
    // ("The keys, which are used through the agent, need to be added": past an aside between
    // commas right after the thing.)
    if (norm(k) == "," && k > 2) {
        size_t open = k - 1;
        while (open > 0 && open + 20 > k && norm(open) != "," && norm(open) != ";") --open;
        if (norm(open) != "," || open == 0 || open + 2 >= k ||
            !(isOneOf(norm(open + 1), {"which", "who", "such as", "including", "like", "e.g.",
                                       "for example", "especially", "typically"}) ||
              (norm(open + 1) == "such" && norm(open + 2) == "as")))
            return -1;
        k = open - 1;
    }
    if (isOneOf(norm(k), {"it", "this", "these", "those"})) return static_cast<int>(k);
    const Reading* noun = reading(k, WordClass::Noun);
    return noun && !isPronoun(k) && !noun->translations.empty() &&
                   !isAnimateTranslation(noun->translations.front()) &&
                   !isPeopleTranslation(noun->translations.front())
               ? static_cast<int>(k)
               : -1;
}

// A duty of the reader's said as the request it is (…と混同しないでください, 決して実行しない
// でください): the clause, active, without its subject and modal, said as an imperative, then
// put back as it was.
void Grammar::genAsRequest(const Clause& c, bool mainClause) {
    Clause& act = const_cast<Clause&>(c);
    std::optional<NounPhrase> subject = std::move(act.subject);
    const VerbGroup vg = act.vg;
    act.subject.reset();
    act.vg.passive = false;
    act.vg.modal = -1;
    act.vg.modalName.clear();
    act.kind = ClauseKind::Imperative;
    genClause(act, mainClause, false, false);
    act.subject = std::move(subject);
    act.vg = vg;
    act.kind = ClauseKind::Statement;
    setClass(c.vg.modal, WordClass::Auxiliary);
    for (int a : c.vg.aux) setClass(a, WordClass::Auxiliary);
}

void Grammar::genInnerSub(const Clause& c, bool attributive) {
    // (Of "while", the clause it is inside is its main clause: "running on one machine
    // while debugging a program", デバッグしながら; so of a clause said or shown,
    // "requires that names be entered ... if they were zipped", 圧縮されていた場合は; so of
    // a clause describing a noun, whose time says when it holds, not what follows from it:
    // 終了されたときに通常出力されるメッセージ.)
    const Clause* outerMain = mainOfSub_;
    if (norm(static_cast<size_t>(c.innerSubWord)) == "while" || c.innerSubMain ||
        attributive)
        mainOfSub_ = &c;
    const Clause* outerOwner = subordinateOwner_;
    subordinateOwner_ = attributive ? &c : nullptr;
    genSubordinate(*c.innerSub, c.innerSubWord);
    subordinateOwner_ = outerOwner;
    mainOfSub_ = outerMain;
    // (Inside a clause that describes a noun and has no subject of its own the condition
    // takes no comma: 存在しない場合は作成されるファイル.)
    if (attributive && c.subjectGap && !out_.empty() && out_.back().word < 0 &&
        out_.back().text == choiceFor("comma", "", "、")) {
        out_.pop_back();
        // (圧縮するときに使われる設定: the time then takes に, and so does 後: 処理
        // された後に残る語.)
        if (!out_.empty() && out_.back().text == "とき") emitParticle("に");
        else if (!out_.empty() && out_.back().text == "後で") out_.back().text = "後に";
    } else if (c.subjectGap && !c.subject && out_.size() > 1 && out_.back().word < 0 &&
               out_.back().text == choiceFor("comma", "", "、") &&
               endsWith(out_[out_.size() - 2].text, "にのみ")) {
        // (Nor does the one case a second act of the subject is limited to: …確認し、何も
        // 残っていない場合にのみ戻ります.)
        out_.pop_back();
    }
}

void Grammar::genClause(const Clause& c, bool mainClause, bool connective, bool attributive) {
    const size_t start = out_.size();
    // ("a device which is not always mounted": only the always is denied, said affirmed
    // before とは限らない, 常にマウントされているとは限らない.)
    // ("Note that a package is not necessarily installable or installed": so is a clause
    // noted whose not denies that the one or the other must hold, 必ずしもインストール可能
    // またはインストールされているとは限らないことに.)
    const bool notedList = &c == notedClauseSaid_ && c.vg.copula && c.vg.neg >= 0 &&
                           c.complementAdj.size() > 1 &&
                           isOneOf(norm(static_cast<size_t>(c.vg.neg) + 1),
                                   {"always", "necessarily"});
    if ((attributive || notedList) && !mainClause && !connective && c.vg.neg >= 0 &&
        !c.vpNext && norm(static_cast<size_t>(c.vg.neg)) == "not" && c.vg.modal < 0 &&
        (notedList || norm(static_cast<size_t>(c.vg.neg) + 1) == "always") &&
        !overrides_.count(c.vg.neg + 1) && c.kind == ClauseKind::Statement && !c.question) {
        const Clause* outer = std::exchange(notAlways_, &c);
        const bool outerState = std::exchange(stateSubordinate_, true);
        setClass(c.vg.neg, WordClass::Adverb);
        genClauseBody(c, mainClause, connective, attributive);
        stateSubordinate_ = outerState;
        notAlways_ = outer;
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        emit("とは限らない", c.vg.neg);
        sayUnsaidScene(c, start);
        return;
    }
    genClauseBody(c, mainClause, connective, attributive);
    sayUnsaidScene(c, start);
}

// A phrase set off before the clause, said first with its particle and a comma: a for-phrase
// is what the clause is about (については), on, in or at a place where it holds (では).
void Grammar::sayScene(const Pp& pp, const Clause& c) {
    genNp(pp.object);
    const std::string& prep = norm(static_cast<size_t>(pp.prep));
    std::string particle = particleFor(pp, &c);
    if (choiceFor(prep, "C", "").empty()) {
        if (withScene(pp))
            particle = withNo(pp)        ? "がない場合は"
                       : withNeither(pp) ? "もない場合は"
                       : withSeveral(pp) ? "がある場合は"
                                         : "を指定すると";
        else if (prep == "for")
            particle = "については";
        else if ((particle == "に" || particle == "で") && isOneOf(prep, {"on", "in", "at"}))
            particle = "では";
    }
    emit(particle, pp.prep);
    emitParticle(choiceFor("comma", "", "、"));
}

// "Because of differences in the shells, these checks may cause files to be rejected": a
// phrase set off before the subject sets the scene of whatever way the clause was said; one
// that way left out is said first all the same (シェルの違いのため、これらのチェックにより、…).
void Grammar::sayUnsaidScene(const Clause& c, size_t start) {
    // (the subject of a statement, or the verb of a request, "On Linux, make it flush ...")
    const int opening =
        c.kind == ClauseKind::Statement && c.subject && c.subject->head >= 0 ? c.subject->first
        : c.kind == ClauseKind::Imperative && !c.subject ? (c.please >= 0 ? c.please : c.vg.verb)
                                                         : -1;
    if (opening < 0) return;
    for (const Pp& pp : c.pps) {
        if (!pp.fronted || pp.prep < 0 || pp.prep >= opening || pp.object.head < 0 || pp.node < 0 ||
            pp.conj >= 0 || pp.notWord >= 0 || &pp == ppSaid_)
            continue;
        const int last = r_.nodes[static_cast<size_t>(pp.node)].lastWord;
        if (norm(static_cast<size_t>(last) + 1) != ",") continue;
        if (std::any_of(out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(),
                        [&](const Term& t) { return t.word >= pp.prep && t.word <= last; }))
            continue;
        std::vector<Term> said;
        said.swap(out_);
        sayScene(pp, c);
        said.swap(out_);
        out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(start), said.begin(), said.end());
        start += said.size();
    }
}

void Grammar::genClauseBody(const Clause& c, bool mainClause, bool connective, bool attributive) {
    if (c.frontPurpose) {
        // "For this option to work, ...": what must hold for it, said before all the rest,
        // このオプションが動作するには、.
        genClause(*c.frontPurpose, false, false, false);
        emit(choose(c.frontTo, "には"), c.frontTo);
        emitParticle(choiceFor("comma", "", "、"));
    }
    // Whose "their" is: the subject of the clause being said.
    struct SubjectGuard {
        const NounPhrase*& at;
        const NounPhrase* was;
        ~SubjectGuard() { at = was; }
    } guard{clauseSubject_, clauseSubject_};
    struct InfinitiveGuard {
        const Clause*& at;
        const Clause* was;
        ~InfinitiveGuard() { at = was; }
    } infinitiveGuard{ownersInfinitive_, ownersInfinitive_};
    // (Only this clause's own subject says the thing needing something done as its object.)
    struct NeedGuard {
        const Clause*& at;
        const Clause* was;
        ~NeedGuard() { at = was; }
    } needGuard{needDone_, needDone_};
    if (needDone_ != &c) needDone_ = nullptr;
    clauseSubject_ = c.subject ? &*c.subject : sharedSubject_;
    // (kept for the clause's own object past the clauses said inside it: "has few options
    // that users need")
    struct ObjectGuard {
        const NounPhrase*& at;
        const NounPhrase* was;
        ~ObjectGuard() { at = was; }
    } objectGuard{clauseObject_, clauseObject_};
    clauseObject_ = c.object ? &*c.object : nullptr;
    struct GapGuard {
        int& at;
        int was;
        ~GapGuard() { at = was; }
    } gapGuard{gapSubject_, gapSubject_};
    // (A clause inside whose subject is they of those people keeps them: "experts who know
    // what they are doing".)
    const bool theyAgain = c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                           norm(static_cast<size_t>(c.subject->head)) == "they";
    gapSubject_ = !c.subject && c.subjectGap ? relHead_
                  : c.subject && !theyAgain  ? -1
                                             : gapSubject_;
    // An infinitive without a subject of its own is done by this clause's subject.
    if (c.infinitive && !c.infinitive->subject && clauseSubject_) {
        ownersInfinitive_ = c.infinitive.get();
        infinitiveDoer_ = clauseSubject_;
    }
    if (c.label >= 0) emitLabel(c.label);
    if (c.condParticiple) {
        const Clause& part = *c.condParticiple;
        const Reading* v = reading(static_cast<size_t>(part.vg.verb), WordClass::Verb);
        if (v && v->lemma == "follow" && part.adverbs.size() == 1 &&
            norm(static_cast<size_t>(part.adverbs[0])) == "by itself" && !part.object &&
            part.pps.empty()) {
            // ("followed by itself": the thing itself comes after, 後にそれ自身が続く.)
            const int by = part.adverbs[0];
            translation(by, WordClass::Adverb);
            emit(choose(by, "後にそれ自身が"), by);
            translation(part.vg.verb, WordClass::Verb);
            emit(choose(part.vg.verb, "続く"), part.vg.verb);
        } else {
            genClause(part, false, false, false);
        }
        emitParticle("と");
        emitParticle(choiceFor("comma", "", "、"));
    }
    if (c.though >= 0) {
        emit(choose(c.though, "しかし"), c.though);
        emitParticle(choiceFor("comma", "", "、"));
    }
    // "In no event shall the authors be liable": the denial that covers every case opens the
    // sentence (いかなる場合も、著作者は…責任を負わないものとします).
    const int neverFirst = mainClause && !attributive && !connective ? neverWord(c) : -1;
    if (neverFirst >= 0 && neverFirst != saidAdverb_) {
        emit(translation(neverFirst, WordClass::Adverb), neverFirst);
        emitParticle(choiceFor("comma", "", "、"));
    }
    // "It is recommended that you back up your data", "It is recommended to ...": the act
    // is what is recommended (データをバックアップすることをお勧めします); "It is hoped that
    // ..." is what is looked forward to (…ことが期待されています).
    // ("It is strongly recommended to use ...": 強くお勧めします; "It is not recommended to
    // ...": …ことはお勧めしません.)
    // ("You are encouraged to re-enable it", "you are advised to ...": the writers' advice to
    // the reader, said the same way, 再び有効にすることをお勧めします.)
    const bool passiveOfIt = c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                             norm(static_cast<size_t>(c.subject->head)) == "it";
    const bool passiveOfYou = c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                              norm(static_cast<size_t>(c.subject->head)) == "you" &&
                              c.vg.verb >= 0 && c.vg.neg < 0 && c.infinitive && c.toWord >= 0 &&
                              reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                              isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                                      {"encourage", "advise", "urge"});
    const Reading* itPassive =
        c.vg.passive && c.vg.verb >= 0 && c.vg.modal < 0 && (passiveOfIt || passiveOfYou) &&
                !c.object && mainClause && !attributive && !connective &&
                // (a second verb after it is said in its own place, never dropped)
                !c.vpNext
            ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)
            : nullptr;
    // ("It is also requested that these requests be included": what is asked for, …ことも
    // 求められています.)
    const auto degreeOf = [&](int a) { return isOneOf(norm(static_cast<size_t>(a)), {"strongly", "highly"}); };
    if (itPassive && (c.thatClause || (c.infinitive && c.toWord >= 0)) &&
        (passiveOfYou || (isOneOf(itPassive->lemma, {"recommend", "hope", "request"}) &&
                          (itPassive->lemma == "recommend" || c.thatClause))) &&
        (c.vg.neg < 0 || itPassive->lemma == "recommend") &&
        std::all_of(c.pps.begin(), c.pps.end(), [](const Pp& pp) { return pp.fronted; }) &&
        std::all_of(c.adverbs.begin(), c.adverbs.end(), [&](int a) {
            return norm(static_cast<size_t>(a)) == "also" ||
                   ((itPassive->lemma == "recommend" || passiveOfYou) && degreeOf(a) &&
                    c.vg.neg < 0);
        })) {
        // ("For this reason, it is recommended that ...": the phrase set before it first.)
        for (const Pp& pp : c.pps) {
            genNp(pp.object);
            emit(particleFor(pp, &c), pp.prep);
            emitParticle(choiceFor("comma", "", "、"));
        }
        const bool hope = itPassive->lemma == "hope";
        const bool request = itPassive->lemma == "request";
        int degree = -1;
        for (int a : c.adverbs)
            if (degreeOf(a)) degree = a;
        setClass(c.subject->head, WordClass::Pronoun);
        const Clause& act = c.thatClause ? *c.thatClause : *c.infinitive;
        const Clause* outerAct = actDone_;
        if (!hope && subjunctivePassive(act)) actDone_ = &act;
        genClause(act, false, false, false);
        actDone_ = outerAct;
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        int also = -1;
        for (int a : c.adverbs)
            if (norm(static_cast<size_t>(a)) == "also") also = a;
        const bool denied = c.vg.neg >= 0;
        emit(also >= 0 ? "こと" : denied ? "ことは" : hope || request ? "ことが" : "ことを",
             c.thatClause ? c.thatWord : c.toWord);
        if (also >= 0) {
            setClass(also, WordClass::Adverb);
            translation(also, WordClass::Adverb);
            emit(choose(also, "も"), also);
        }
        if (degree >= 0) {
            setClass(degree, WordClass::Adverb);
            translation(degree, WordClass::Adverb);
            emit(choose(degree, "強く"), degree);
        }
        if (denied) setClass(c.vg.neg, WordClass::Adverb);
        translation(c.vg.verb, WordClass::Verb);
        emit(choose(c.vg.verb, hope      ? (polite_ ? "期待されています" : "期待されている")
                               : request ? (polite_ ? "求められています" : "求められている")
                               : denied  ? (polite_ ? "お勧めしません" : "勧めない")
                                         : (polite_ ? "お勧めします" : "勧める")),
             c.vg.verb);
        return;
    }
    // "Let N be the number of lines": the name set to stand for the thing, Nを行数とします.
    if (c.letBe >= 0 && c.object && c.complementNp && c.complementNp->head >= 0 &&
        !attributive) {
        genNp(*c.object);
        emitParticle("を");
        genNp(*c.complementNp);
        emit("と", c.letBe);
        translation(c.vg.verb, WordClass::Verb);
        emit(choose(c.vg.verb, connective ? "し" : polite_ ? "します" : "する"), c.vg.verb);
        return;
    }
    if (sayBroughtAbout(c, mainClause, connective, attributive)) return;
    // "This software is copyrighted by the Regents": who holds its copyright
    // (このソフトウェアの著作権は理事会が保有しています).
    if (c.vg.copula && c.complementAdj.size() == 1 && c.subject && c.subject->head >= 0 &&
        norm(static_cast<size_t>(c.complementAdj[0])) == "copyrighted" && c.pps.size() == 1 &&
        norm(static_cast<size_t>(c.pps[0].prep)) == "by" && c.vg.modal < 0 && c.vg.neg < 0 &&
        !c.vpNext && !attributive && !connective) {
        const int adj = c.complementAdj[0];
        genNp(*c.subject);
        emitParticle("の");
        translation(adj, WordClass::Adjective);
        emit(choose(adj, "著作権は"), adj);
        genNp(c.pps[0].object);
        setClass(c.pps[0].prep, WordClass::Preposition);
        emit("が", c.pps[0].prep);
        setClass(c.vg.copulaWord, WordClass::Verb);
        emit(polite_ ? (c.vg.past ? "保有していました" : "保有しています")
                     : (c.vg.past ? "保有していた" : "保有している"),
             c.vg.copulaWord);
        return;
    }
    // "An acknowledgment would be appreciated": what one would be glad to have
    // (謝辞があればありがたいです).
    if (c.vg.passive && c.vg.verb >= 0 && c.vg.neg < 0 && c.vg.modal >= 0 &&
        c.vg.modalName == "would" && c.subject && c.subject->head >= 0 && !c.subject->pronoun &&
        !c.object && c.pps.empty() && reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "appreciate" &&
        !attributive && !connective && (!c.vpNext || c.vpConj >= 0)) {
        genNp(*c.subject);
        emitParticle("があれば");
        setClass(c.vg.modal, WordClass::Auxiliary);
        translation(c.vg.verb, WordClass::Verb);
        const bool but = c.vpNext && norm(static_cast<size_t>(c.vpConj)) == "but";
        emit(choose(c.vg.verb, polite_ ? "ありがたいです" : "ありがたい"), c.vg.verb);
        if (c.vpNext) {
            setClass(c.vpConj, WordClass::Conjunction);
            emit(but ? "が、" : "、", c.vpConj);
            // ("..., but is not required": the second predicate's subject is the same thing.)
            const NounPhrase* outerShared = sharedSubject_;
            sharedSubject_ = &*c.subject;
            genClause(*c.vpNext, mainClause, false, false);
            sharedSubject_ = outerShared;
        }
        return;
    }
    // "This should not be confused with the Origin", "The option should not be confused
    // with ...": a warning to the reader not to take the thing for the other (これを、
    // Originと混同しないでください).
    if (c.vg.passive && c.vg.verb >= 0 && c.vg.neg >= 0 && c.vg.modalName == "should" &&
        !c.vg.perfect && !c.vg.past && c.subject && c.subject->head >= 0 &&
        (!c.subject->pronoun || (c.subject->first == c.subject->last &&
                                 isOneOf(norm(static_cast<size_t>(c.subject->head)),
                                         {"this", "it", "these", "they"}))) &&
        !c.vpNext &&
        !c.object && !c.byAgent && !c.infinitive && !c.question && mainClause && !attributive &&
        !connective && polite_ && c.kind == ClauseKind::Statement && !c.pps.empty() &&
        norm(static_cast<size_t>(c.pps.front().prep)) == "with" &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "confuse" &&
        !overrides_.count(c.vg.verb)) {
        genNp(*c.subject);
        emitParticle("を");
        emitParticle(choiceFor("comma", "", "、"));
        genAsRequest(c, mainClause);
        return;
    }
    // "You should never run it as root": a warning to the reader, asked as one (rootとして
    // 決して実行しないでください), not a duty stated of them.
    if (c.vg.verb >= 0 && c.vg.neg >= 0 && norm(static_cast<size_t>(c.vg.neg)) == "never" &&
        c.vg.modalName == "should" && c.vg.modal >= 0 && !c.vg.passive && !c.vg.perfect &&
        !c.vg.past && !c.vg.progressive && c.subject && c.subject->pronoun &&
        c.subject->first == c.subject->last && !c.subject->next &&
        norm(static_cast<size_t>(c.subject->head)) == "you" && !c.vpNext && !c.question &&
        mainClause && !attributive && !connective && polite_ &&
        c.kind == ClauseKind::Statement && choiceFor("should", "", "").empty() &&
        !overrides_.count(c.vg.neg)) {
        genAsRequest(c, mainClause);
        setClass(c.subject->head, WordClass::Pronoun);
        return;
    }
    // "This command is best used with X": the act done to the thing, then that it is the best
    // way (このコマンドはXで使うのが最適です).
    if (c.bestDone >= 0 && c.subject && c.vg.passive && c.vg.verb >= 0 && !c.vpNext &&
        c.vg.neg < 0 && c.vg.modal < 0 && mainClause && !attributive && !connective &&
        c.kind == ClauseKind::Statement && !c.question) {
        genNp(*c.subject);
        emitParticle("は");
        Clause& act = const_cast<Clause&>(c);
        std::optional<NounPhrase> subject = std::move(act.subject);
        const VerbGroup vg = act.vg;
        const int best = act.bestDone;
        act.subject.reset();
        act.vg.passive = false;
        act.vg.past = false;
        act.bestDone = -1;
        genClause(act, false, false, true);
        act.subject = std::move(subject);
        act.vg = vg;
        act.bestDone = best;
        for (int a : c.vg.aux) setClass(a, WordClass::Verb);
        emit("のが", best);
        emit("最適", best);
        emit(polite_ ? (c.vg.past ? "でした" : "です") : (c.vg.past ? "だった" : "だ"), best);
        return;
    }
    // "The problem is that the file is too large": 問題は、ファイルが大きすぎることです.
    if (c.vg.copula && c.thatClause && c.subject && c.complementAdj.empty() && !c.complementNp &&
        c.vg.modal < 0 && c.vg.neg < 0 && mainClause && !attributive && !connective &&
        c.kind == ClauseKind::Statement) {
        genNp(*c.subject);
        emitParticle("は");
        emitParticle(choiceFor("comma", "", "、"));
        genClause(*c.thatClause, false, false, false);
        // ("The reason for this is that ...": the reason given, …からです.)
        const bool reason = c.subject->head >= 0 && !c.subject->pronoun &&
                            r_.words[c.subject->head].lemma == "reason";
        if (!reason && !out_.empty() && copulaLast()) out_.back().text = "である";
        emit(reason ? "から" : "こと", c.thatWord);
        setClass(c.vg.copulaWord, WordClass::Verb);
        emit(polite_ ? (c.vg.past ? "でした" : "です") : (c.vg.past ? "だった" : "だ"),
             c.vg.copulaWord);
        return;
    }
    if (c.hereIs >= 0 && c.subject && !attributive) {
        translation(c.hereIs, WordClass::Adverb);
        emit(choose(c.hereIs, "以下に"), c.hereIs);
        for (const Pp& pp : c.pps) {
            genNp(pp.object);
            emit(particleFor(pp, &c), pp.prep);
        }
        genNp(*c.subject);
        emitParticle("を");
        setClass(c.vg.copulaWord, WordClass::Verb);
        emit(connective ? "示し" : polite_ ? "示します" : "示す", c.vg.copulaWord);
        return;
    }
    // "It is worth fixing the errors": the act, then 価値がある (the it goes unsaid; another
    // subject is what the act is done to: マニュアルは読む価値があります).
    if (c.worth >= 0 && c.infinitive && !attributive) {
        const bool it = c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                        norm(static_cast<size_t>(c.subject->head)) == "it";
        if (it) {
            setClass(c.subject->head, WordClass::Pronoun);
        } else if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
        }
        for (int a : c.adverbs)
            if (a >= 0) emit(translation(a, WordClass::Adverb), a);
        genClause(*c.infinitive, false, false, false);
        emit(choose(c.worth, "価値"), c.worth);
        emitParticle(c.vg.neg >= 0 ? "は" : "が");
        ja::Form f;
        f.negative = c.vg.neg >= 0;
        f.past = c.vg.past;
        f.polite = polite_ && mainClause;
        const ja::Split s = connective ? ja::connective("ある", ja::PredType::Godan)
                                       : ja::finite("ある", ja::PredType::Godan, f);
        setClass(c.vg.copulaWord, WordClass::Verb);
        emit(s.stem, c.vg.copulaWord);
        emitParticle(s.ending);
        return;
    }
    if (c.enoughThat >= 0 && c.thatClause && !attributive) {
        if (c.subject && c.subject->head >= 0 && !omitSubject(c, mainClause)) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
        }
        setClass(c.enoughThat, WordClass::Adverb);
        emit(choose(c.enoughThat,
                    norm(static_cast<size_t>(c.enoughThat)) == "so" ? "とても" : "十分に"),
             c.enoughThat);
        // ("so closely related": the adverbs of the degree)
        for (int a : c.adverbs)
            if (a > c.enoughThat) emit(translation(a, WordClass::Adverb), a);
        genPredicate(c, false, false, false);
        if (!out_.empty() && copulaLast()) out_.back().text = "な";
        emit("ので", c.thatWord);
        emitParticle(choiceFor("comma", "", "、"));
        genClause(*c.thatClause, mainClause, connective, attributive);
        return;
    }
    // "It is possible that the file is missing": the it holds the clause's place and goes
    // unsaid; a possibility is 可能性がある (ファイルがない可能性があります), any other quality is
    // the clause's (…ことは重要です).
    if (c.vg.copula && c.thatClause && c.thatWord >= 0 &&
        isOneOf(norm(static_cast<size_t>(c.thatWord)), {"that", "whether"}) && c.subject &&
        c.subject->pronoun &&
        c.subject->head >= 0 && norm(static_cast<size_t>(c.subject->head)) == "it" &&
        c.complementAdj.size() == 1 && !c.complementNp && c.vg.modal < 0 && !attributive &&
        c.kind == ClauseKind::Statement && !c.vpNext) {
        setClass(c.subject->head, WordClass::Pronoun);
        const int adj = c.complementAdj[0];
        genClause(*c.thatClause, false, false, false);
        // ("It is undecided whether this will change": これが変わるかどうかは未定です.)
        if (norm(static_cast<size_t>(c.thatWord)) == "whether") {
            if (!out_.empty() && copulaLast()) out_.pop_back();
            emit("かどうかは", c.thatWord);
            genPredicate(c, mainClause, connective, attributive);
            return;
        }
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        if (norm(static_cast<size_t>(adj)) == "possible" && !overrides_.count(adj) &&
            choiceFor("possible", "", "").empty()) {
            emit(alsoOf(c) >= 0 ? "可能性も" : "可能性が", c.thatWord);
            translation(adj, WordClass::Adjective);
            setClass(c.vg.copulaWord, WordClass::Verb);
            const bool no = c.vg.neg >= 0;
            emit(choose(adj, connective ? (no ? "なく" : "あり")
                             : polite_ ? (no ? (c.vg.past ? "ありませんでした" : "ありません")
                                             : (c.vg.past ? "ありました" : "あります"))
                                       : (no ? (c.vg.past ? "なかった" : "ない")
                                             : (c.vg.past ? "あった" : "ある"))),
                 adj);
            return;
        }
        // ("it is likely that the system contains ...": a high chance, 含んでいる可能性が高い;
        // unlikely, a low one.)
        if (isOneOf(norm(static_cast<size_t>(adj)), {"likely", "unlikely"}) &&
            !overrides_.count(adj) && c.adverbs.empty() &&
            choiceFor(norm(static_cast<size_t>(adj)), "", "").empty()) {
            emit(c.vg.neg >= 0 ? "可能性は" : "可能性が", c.thatWord);
            translation(adj, WordClass::Adjective);
            setClass(c.vg.copulaWord, WordClass::Verb);
            if (c.vg.neg >= 0) setClass(c.vg.neg, WordClass::Adverb);
            const bool high = (norm(static_cast<size_t>(adj)) == "likely") == (c.vg.neg < 0);
            ja::Form f;
            f.past = c.vg.past;
            f.polite = polite_ && mainClause;
            const ja::Split s = connective
                                    ? ja::connective(high ? "高い" : "低い", ja::PredType::IAdjective)
                                    : ja::finite(high ? "高い" : "低い", ja::PredType::IAdjective, f);
            emit(choose(adj, s.stem), adj);
            emitParticle(s.ending);
            return;
        }
        emit(alsoOf(c) >= 0 ? "ことも" : "ことは", c.thatWord);
        genPredicate(c, mainClause, connective, attributive);
        return;
    }
    // "You are solely responsible for determining ...": the duty, then whose alone it is
    // (…を判断する責任は、あなただけにあります).
    if (mainClause && !connective && !attributive && c.kind == ClauseKind::Statement &&
        !c.question && c.vg.copula && c.vg.modal < 0 && c.vg.neg < 0 && !c.vg.past &&
        !c.vpNext && c.complementAdj.size() == 1 && !c.complementNp && c.subject &&
        c.subject->head >= 0 && !c.subject->next && c.adverbs.size() == 1 &&
        isOneOf(norm(static_cast<size_t>(c.adverbs[0])), {"solely", "alone"}) &&
        norm(static_cast<size_t>(c.complementAdj[0])) == "responsible" && c.pps.size() == 1 &&
        !c.pps[0].fronted && norm(static_cast<size_t>(c.pps[0].prep)) == "for" &&
        c.pps[0].object.gerund && !overrides_.count(c.complementAdj[0]) &&
        !overrides_.count(c.adverbs[0])) {
        const Pp& pp = c.pps[0];
        genNp(pp.object);
        if (!out_.empty() && out_.back().text == "こと" && out_.back().word < 0) out_.pop_back();
        setClass(pp.prep, WordClass::Preposition);
        translation(c.complementAdj[0], WordClass::Adjective);
        emit(choose(c.complementAdj[0], "責任"), c.complementAdj[0]);
        emitParticle("は");
        emitParticle(choiceFor("comma", "", "、"));
        genNp(*c.subject);
        translation(c.adverbs[0], WordClass::Adverb);
        emit(choose(c.adverbs[0], "だけに"), c.adverbs[0]);
        setClass(c.vg.copulaWord, WordClass::Verb);
        emit(polite_ ? "あります" : "ある", c.vg.copulaWord);
        return;
    }
    if (sayNeedRemoved(c, mainClause, connective, attributive)) return;
    if (sayAnyWillDo(c, mainClause, connective, attributive)) return;
    // (A clause inside this one is said before it, also when what follows is said in one
    // of the ways of a verb and its infinitive: "because this causes the system to crash
    // when it is mounted", マウントされているとき、….)
    bool innerSaid = false;
    if (c.innerSub && c.infinitive) {
        genInnerSub(c, attributive);
        innerSaid = true;
    }
    if (genLinkedInfinitive(c, mainClause, connective, attributive)) return;
    // "The variable can be used to set the name": what the reader can do with the thing, the
    // thing as the means (変数を使って、名前を設定できます; was 設定するために使えます).
    if (mainClause && !attributive && !connective && !legal_ && c.kind == ClauseKind::Statement &&
        !c.question && c.vg.passive && c.vg.verb >= 0 && c.vg.modal >= 0 && c.vg.neg < 0 &&
        isOneOf(c.vg.modalName, {"can", "may"}) && !c.vg.perfect && !c.vg.progressive &&
        c.subject && c.subject->head >= 0 && !c.object && !c.byAgent &&
        // ("can be used locally to give ...", "in pairs": how it is used goes with the act,
        // ローカルで…与えることができます)
        std::all_of(c.pps.begin(), c.pps.end(),
                    [&](const Pp& pp) {
                        return !pp.fronted && pp.object.head >= 0 &&
                               isOneOf(norm(static_cast<size_t>(pp.prep)), {"in", "on", "inside"});
                    }) &&
        std::all_of(c.adverbs.begin(), c.adverbs.end(),
                    [&](int a) {
                        return endsWith(norm(static_cast<size_t>(a)), "ly") &&
                               norm(static_cast<size_t>(a)) != "only";
                    }) &&
        c.timeWords.empty() && !c.vpNext && !c.innerSub &&
        c.infinitive && c.toWord >= 0 && c.infinitive->vg.verb >= 0 && !c.infinitive->subject &&
        !c.infinitive->vg.passive && !c.infinitive->vg.copula && !c.infinitive->vpNext &&
        choiceFor(c.vg.modalName, "", "").empty() && !overrides_.count(c.vg.verb) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "use") {
        genNp(*c.subject);
        emitParticle("を");
        translation(c.vg.verb, WordClass::Verb);
        emit(choose(c.vg.verb, "使って"), c.vg.verb);
        emitParticle(choiceFor("comma", "", "、"));
        for (int a : c.adverbs) emit(translation(a, WordClass::Adverb), a);
        for (const Pp& pp : c.pps) {
            genNp(pp.object);
            emit(particleFor(pp, &c), pp.prep);
        }
        setClass(c.vg.modal, WordClass::Auxiliary);
        setClass(c.toWord, WordClass::Particle);
        const Clause* outer = ableAct_;
        ableAct_ = c.infinitive.get();
        genClause(*c.infinitive, mainClause, false, false);
        ableAct_ = outer;
        return;
    }
    // "This ensures that cached files are accessible": what the thing just spoken of brings
    // about, said of the result (これにより、…ことが保証されます).
    if (mainClause && !connective && !attributive && polite_ && !legal_ &&
        c.kind == ClauseKind::Statement && !c.question && c.vg.verb >= 0 && !c.vg.passive &&
        !c.vg.perfect && !c.vg.progressive && !c.vg.past && c.vg.neg < 0 && c.vg.modal < 0 &&
        !c.object && !c.innerSub && c.pps.empty() && c.adverbs.empty() &&
        c.thatClause && isClause(*c.thatClause) && c.subject && c.subject->pronoun &&
        c.subject->head >= 0 && !c.subject->next &&
        isOneOf(norm(static_cast<size_t>(c.subject->head)), {"this", "that"}) &&
        choiceFor(norm(static_cast<size_t>(c.subject->head)), "", "").empty() &&
        ensures(c) &&
        // ("This ensures that ..., but does not ensure that ...", "and requires ...": a second
        // predicate of the same thing, after the first said in full.)
        (!c.vpNext || (c.vpConj >= 0 && !c.vpNext->subject && !c.vpNext->vpNext &&
                       isOneOf(norm(static_cast<size_t>(c.vpConj)), {"and", "but"})))) {
        setClass(c.subject->head, WordClass::Pronoun);
        translation(c.subject->head, WordClass::Pronoun);
        emit(choose(c.subject->head, "これにより"), c.subject->head);
        emitParticle(choiceFor("comma", "", "、"));
        const bool but = c.vpNext && norm(static_cast<size_t>(c.vpConj)) == "but";
        // ("..., but does not ensure that it matches": what it does not guarantee, set against
        // what it does, each with は: …ことは保証されますが、…ことは保証されません.)
        const bool notEnsured = but && c.vpNext->vg.neg >= 0 && ensures(*c.vpNext) &&
                                !c.vpNext->object && c.vpNext->pps.empty() &&
                                c.vpNext->adverbs.empty() && !c.vpNext->innerSub &&
                                c.vpNext->vg.modal < 0 && !c.vpNext->vg.passive;
        const auto said = [&](const Clause& e, bool contrast, const char* ending) {
            genClause(*e.thatClause, false, false, false);
            if (!out_.empty() && copulaLast()) out_.back().text = "である";
            if (e.thatWord >= 0) setClass(e.thatWord, WordClass::Conjunction);
            emitParticle(contrast ? "ことは" : "ことが");
            translation(e.vg.verb, WordClass::Verb);
            emit(choose(e.vg.verb, ending), e.vg.verb);
        };
        said(c, notEnsured, !c.vpNext ? "保証されます" : but ? "保証されますが" : "保証され");
        if (!c.vpNext) return;
        setClass(c.vpConj, WordClass::Conjunction);
        emitParticle(choiceFor("comma", "", "、"));
        if (notEnsured) {
            setClass(c.vpNext->vg.neg, WordClass::Auxiliary);
            said(*c.vpNext, true, "保証されません");
            return;
        }
        const NounPhrase* outerShared = sharedSubject_;
        sharedSubject_ = &*c.subject;
        genClause(*c.vpNext, mainClause, false, false);
        sharedSubject_ = outerShared;
        return;
    }
    // "This option allows the creation of swap areas": outside a licence, the act a thing
    // allows, named by its noun, is what can then be done (スワップ領域の作成ができます), as
    // "allows you to create"; a person's permission stays 許可する.
    if (mainClause && !connective && !attributive && polite_ && !legal_ &&
        c.kind == ClauseKind::Statement && !c.question && c.vg.verb >= 0 && !c.vg.passive &&
        !c.vg.perfect && !c.vg.progressive && !c.vg.past && !c.vg.future && c.vg.neg < 0 &&
        c.vg.modal < 0 && !c.innerSub && !c.infinitive && !c.thatClause &&
        std::none_of(c.pps.begin(), c.pps.end(), [](const Pp& pp) { return pp.fronted; }) &&
        // ("..., but keeps the header hidden", "and catches errors": a second predicate of
        // the same thing, after the first.)
        (!c.vpNext || (c.vpConj >= 0 && !c.vpNext->subject &&
                       isOneOf(norm(static_cast<size_t>(c.vpConj)), {"and", "but"}))) &&
        c.adverbs.empty() && c.timeWords.empty() && c.subject &&
        c.subject->head >= 0 && !c.subject->next && c.object && c.object->head >= 0 &&
        !c.object->next && !c.object->pronoun && !c.object->gerund && !c.indirect &&
        !personAllows(c) &&
        !overrides_.count(c.vg.verb) && reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                {"allow", "permit"}) &&
        [&] {
            // (a noun of an act: "creation", "use", "extraction", "checking")
            const std::string head = norm(static_cast<size_t>(c.object->head));
            static constexpr std::string_view kActEndings[] = {"tion", "sion", "ment", "ing"};
            return isOneOf(head, {"use", "access"}) ||
                   std::any_of(std::begin(kActEndings), std::end(kActEndings),
                               [&](std::string_view e) { return endsWith(head, e); });
        }()) {
        genNp(*c.subject);
        const bool thisAlone = c.subject->pronoun &&
                               norm(static_cast<size_t>(c.subject->head)) == "this";
        emitParticle(thisAlone ? "により" : "で");
        if (thisAlone) emitParticle(choiceFor("comma", "", "、"));
        for (const Pp& pp : c.pps) {
            genNp(pp.object);
            emit(particleFor(pp, &c), pp.prep);
        }
        genNp(*c.object);
        emitParticle("が");
        translation(c.vg.verb, WordClass::Verb);
        const bool but = c.vpNext && norm(static_cast<size_t>(c.vpConj)) == "but";
        emit(choose(c.vg.verb, !c.vpNext ? "できます" : but ? "できますが" : "でき"), c.vg.verb);
        if (!c.vpNext) return;
        setClass(c.vpConj, WordClass::Conjunction);
        emitParticle(choiceFor("comma", "", "、"));
        const NounPhrase* outerShared = sharedSubject_;
        sharedSubject_ = &*c.subject;
        genClause(*c.vpNext, mainClause, false, false);
        sharedSubject_ = outerShared;
        return;
    }
    // (The readers a thing is meant for: "intended for those who ...", "for users".)
    const auto readersFor = [&](const NounPhrase& np) {
        if (np.head < 0) return false;
        std::string w = norm(static_cast<size_t>(np.head));
        if (w.size() > 3 && w.back() == 's' && w != "those") w.pop_back();
        return isOneOf(w, {"those", "people", "user", "developer", "administrator",
                           "programmer", "beginner", "reader", "maintainer", "expert",
                           "packager", "translator", "contributor", "author", "anyone",
                           "everyone"});
    };
    // ("This option is intended for preparing a target": what it is meant for, 準備するため
    // のものです; the readers it is meant for are whom it addresses, below.)
    // ("is intended for use in scripts": the use and where it is made, スクリプトで使用する
    // ためのもの.)
    const bool useIn = c.pps.size() == 1 &&
                       text::startsWith(norm(static_cast<size_t>(c.pps[0].prep)), "for use ") &&
                       endsWith(translation(c.pps[0].prep, WordClass::Preposition), "ために");
    const bool intendedFor =
        polite_ && !legal_ && c.vg.passive && c.vg.verb >= 0 && !c.object && !c.byAgent &&
        !overrides_.count(c.vg.verb) && c.pps.size() == 1 && !readersFor(c.pps[0].object) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb, kInflEd) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb, kInflEd)->lemma == "intend";
    // "The first line is for the primary key": what the thing is there for (主キーのための
    // ものです), not where it is.
    if (!connective && !attributive && c.kind == ClauseKind::Statement && !c.question &&
        (c.vg.copula || intendedFor) && c.vg.modal < 0 && !c.vg.perfect && !c.complementNp &&
        c.complementAdj.empty() && !c.infinitive && !c.thatClause && !c.vpNext && !c.innerSub &&
        // ("It is primarily for debugging", "is only for testing": how much it is for that,
        // 主にデバッグのためのもの, テストのためだけのもの)
        std::all_of(c.adverbs.begin(), c.adverbs.end(),
                    [&](int a) {
                        return isOneOf(norm(static_cast<size_t>(a)),
                                       {"primarily", "mainly", "mostly", "only", "solely",
                                        "exclusively", "chiefly"});
                    }) &&
        c.timeWords.empty() && c.pps.size() == 1 && !c.pps[0].fronted &&
        c.pps[0].object.head >= 0 && !purposePredicatePp(c) &&
        (norm(static_cast<size_t>(c.pps[0].prep)) == "for" || (intendedFor && useIn)) &&
        // (the second verb of its subject, "does not chroot and is intended for ...": the
        // subject said with the first)
        ((!c.subject && intendedFor && sharedSubject_) ||
         (c.subject && c.subject->head >= 0 &&
          (!c.subject->pronoun ||
           (c.subject->first == c.subject->last &&
            isOneOf(norm(static_cast<size_t>(c.subject->head)), {"it", "this"}))))) &&
        choiceFor("for", "", "").empty()) {
        if (c.subject) {
            genNp(*c.subject);
            emitParticle(mainClause ? "は" : "が");
        }
        const Pp& pp = c.pps[0];
        bool only = false;
        for (int a : c.adverbs) {
            if (isOneOf(norm(static_cast<size_t>(a)), {"only", "solely", "exclusively"})) {
                only = true;
                translation(a, WordClass::Adverb);
                setClass(a, WordClass::Adverb);
                continue;
            }
            emit(translation(a, WordClass::Adverb), a);
        }
        std::string particle = "のための";
        genNp(pp.object);
        if (useIn) {
            particle = translation(pp.prep, WordClass::Preposition);
            particle.resize(particle.size() - std::string("に").size());
            particle = choose(pp.prep, particle + "の");
        }
        // (an act: 準備するためのもの)
        purposeOfAct(pp.object, particle, pp.prep);
        if (only) particle.insert(particle.size() - std::string("の").size(), "だけ");
        emit(particle + "もの", pp.prep);
        for (int a : c.vg.aux) setClass(a, WordClass::Auxiliary);
        if (intendedFor) {
            translation(c.vg.verb, WordClass::Verb);
            setClass(c.vg.verb, WordClass::Verb);
        }
        if (c.vg.copulaWord >= 0) setClass(c.vg.copulaWord, WordClass::Verb);
        if (c.vg.neg >= 0) setClass(c.vg.neg, WordClass::Adverb);
        const bool no = c.vg.neg >= 0;
        const char* copula =
            !mainClause ? (no ? (c.vg.past ? "ではなかった" : "ではない") : (c.vg.past ? "だった" : "である"))
            : polite_   ? (no ? (c.vg.past ? "ではありませんでした" : "ではありません")
                              : (c.vg.past ? "でした" : "です"))
                        : (no ? (c.vg.past ? "ではなかった" : "ではない")
                              : (c.vg.past ? "だった" : "だ"));
        emit(copula, c.vg.copulaWord >= 0 ? c.vg.copulaWord : pp.prep);
        return;
    }
    // "This document is intended for those who wish to read the code": whom it is meant
    // for, the readers it addresses (…読みたい人を対象としています).
    if (mainClause && !connective && !attributive && polite_ && !legal_ &&
        c.kind == ClauseKind::Statement && !c.question && c.vg.passive && c.vg.verb >= 0 &&
        c.vg.modal < 0 && !c.vg.perfect && !c.vg.progressive && !c.infinitive && !c.object &&
        !c.byAgent && !c.vpNext && !c.innerSub && c.adverbs.empty() && c.timeWords.empty() &&
        c.pps.size() == 1 && !c.pps[0].fronted && c.pps[0].object.head >= 0 &&
        norm(static_cast<size_t>(c.pps[0].prep)) == "for" && c.subject &&
        c.subject->head >= 0 && !overrides_.count(c.vg.verb) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb, kInflEd) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb, kInflEd)->lemma == "intend" &&
        readersFor(c.pps[0].object)) {
        genNp(*c.subject);
        emitParticle("は");
        if (n() >= 12) emitParticle("、");
        const Pp& pp = c.pps[0];
        genNp(pp.object);
        emit("を", pp.prep);
        for (int a : c.vg.aux) setClass(a, WordClass::Auxiliary);
        translation(c.vg.verb, WordClass::Verb);
        emit(choose(c.vg.verb, c.vg.neg >= 0 ? (c.vg.past ? "対象としていませんでした"
                                                          : "対象としていません")
                                             : (c.vg.past ? "対象としていました"
                                                          : "対象としています")),
             c.vg.verb);
        if (c.vg.neg >= 0) setClass(c.vg.neg, WordClass::Adverb);
        return;
    }
    // "You can use the --prefix argument to control the prefix", "if you use rm to remove a
    // file", "a system that uses one source file to produce both", "APT uses the following
    // algorithm to set ...", "allowed to use newgrp to join the group", "by using umount to
    // remove it": what is used is the means of the act (--prefix引数を使って、…を制御できます,
    // rmを使ってファイルを削除する場合は, APTは次のアルゴリズムを使って…を設定します); a
    // short hint to the reader says the end first (警告を抑制するには…を使うことができます).
    // ("..., then to use that flex to build it again": a next step's then, said first, その後.)
    const bool thenStep = c.timeWords.size() == 1 && c.subjectGap && !c.subject &&
                          norm(static_cast<size_t>(c.timeWords.front())) == "then";
    const bool thirdPersonUser =
        mainClause && !attributive && c.subject && c.subject->head >= 0 && !c.subject->next &&
        (!c.subject->pronoun ||
         (isOneOf(norm(static_cast<size_t>(c.subject->head)), {"it", "this"}) &&
          choiceFor(norm(static_cast<size_t>(c.subject->head)), "", "").empty()));
    if (!legal_ && c.kind == ClauseKind::Statement && !c.question && c.vg.verb >= 0 &&
        !c.vg.passive && !c.vg.past && !c.vg.perfect && !c.vg.progressive && c.vg.neg < 0 &&
        (c.vg.modal < 0 || c.vg.modalName == "can") && !connective &&
        ((c.subject && c.subject->pronoun && c.subject->head >= 0 && !c.subject->next &&
          isOneOf(norm(static_cast<size_t>(c.subject->head)), {"you", "one"}) &&
          choiceFor(norm(static_cast<size_t>(c.subject->head)), "", "").empty() &&
          ((mainClause && n() >= 12) || (!mainClause && !attributive))) ||
         (attributive && c.subjectGap && !c.subject) ||
         (!attributive && !c.subject) ||
         (thirdPersonUser && c.vg.modal < 0)) &&
        c.object && c.object->head >= 0 && !c.object->pronoun && !c.object->gerund &&
        !c.object->shared && !c.indirect && !c.byAgent && c.pps.empty() && c.adverbs.empty() &&
        (c.timeWords.empty() || thenStep) && !c.vpNext && !c.innerSub && !c.thatClause &&
        c.infinitive &&
        c.toWord == phraseEnd(*c.object) + 1 && c.infinitive->vg.verb >= 0 &&
        !c.infinitive->subject && !c.infinitive->vg.passive && !c.infinitive->vg.copula &&
        c.infinitive->vg.modal < 0 && !overrides_.count(c.vg.verb) &&
        choiceFor("use", "", "").empty() &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "use") {
        if (thirdPersonUser) {
            genNp(*c.subject);
            emitParticle("は");
        } else if (c.subject && c.subject->head >= 0) {
            setClass(c.subject->head, WordClass::Pronoun);
        }
        if (thenStep) {
            const int then = c.timeWords.front();
            setClass(then, WordClass::Adverb);
            if (then != saidAdverb_) {
                translation(then, WordClass::Adverb);
                emit(choose(then, "その後"), then);
            }
        }
        genNp(*c.object);
        emitParticle("を");
        translation(c.vg.verb, WordClass::Verb);
        emit(choose(c.vg.verb, "使って"), c.vg.verb);
        if (mainClause) emitParticle(choiceFor("comma", "", "、"));
        if (c.vg.modal >= 0) setClass(c.vg.modal, WordClass::Auxiliary);
        setClass(c.toWord, WordClass::Particle);
        const Clause* outer = ableAct_;
        if (c.vg.modal >= 0) ableAct_ = c.infinitive.get();
        genClause(*c.infinitive, mainClause, false, attributive);
        ableAct_ = outer;
        return;
    }
    if (c.innerSub && !innerSaid) genInnerSub(c, attributive);
    bool existential = c.kind == ClauseKind::Existential;
    // Time words first, then the place of an existential, then the subject.
    auto genTime = [&] {
        const int nowWord = nowCameToBe(c, mainClause, attributive);
        int everyUnit = -1;  // the unit after "every" and its number, said already
        for (int t : c.timeWords) {
            if (t < 0 || t == nowWord || t <= everyUnit) continue;
            const std::string& w = norm(static_cast<size_t>(t));
            if (w == "every" && isNumber(static_cast<size_t>(t) + 1) &&
                std::find(c.timeWords.begin(), c.timeWords.end(), t + 2) != c.timeWords.end()) {
                // (2秒ごとに)
                setClass(t + 1, WordClass::Number);
                emit(numberText(t + 1), t + 1);
                setClass(t + 2, WordClass::Noun);
                emit(translation(t + 2, WordClass::Noun), t + 2);
                translation(t, WordClass::Adjective);
                setClass(t, WordClass::Adjective);
                emit(choose(t, "ごとに"), t);
                everyUnit = t + 2;
                continue;
            }
            // "... and then click": an instruction's te form already says "and then"; a
            // statement's step after another is said (作成され、その後削除されます), the second
            // of steps counted from a "first" as 次に.
            if (w == "then" && t > 0 && norm(static_cast<size_t>(t - 1)) == "and") {
                setClass(t, WordClass::Adverb);
                if (t == saidAdverb_) continue;  // said by the から before it
                // (not before a step's own "after that", said with it)
                bool afterSaid = false;
                for (size_t k = static_cast<size_t>(t) + 1; at(k) && !isPunct(k) && !afterSaid; ++k)
                    afterSaid = isOneOf(norm(k), {"after", "afterwards", "later"});
                if (c.kind != ClauseKind::Imperative && !afterSaid) {
                    bool counted = false;
                    for (int k = t - 2; k >= 0 && !counted; --k)
                        counted = norm(static_cast<size_t>(k)) == "first";
                    translation(t, WordClass::Adverb);
                    emit(choose(t, counted ? "次に" : "その後"), t);
                }
                continue;
            }
            if (c.kind == ClauseKind::Imperative &&
                isOneOf(w, {"then", "now", "first", "finally", "next"})) {
                translation(t, WordClass::Adverb);
                emit(choose(t, w == "then" || w == "next" ? "次に"
                               : w == "first"            ? "まず"
                               : w == "finally"          ? "最後に"
                                                         : "今"),
                     t);
                if (t + 1 < static_cast<int>(n()) && norm(static_cast<size_t>(t + 1)) == ",")
                    emitParticle("、");
                continue;
            }
            if (w == "last" || w == "next" || w == "every") {
                emit(translation(t, WordClass::Adjective), t);
                continue;
            }
            // ("which is not always mounted", "does not always return": the not denies the
            // always, not the act; said as 必ずしも, never 常に…ない.)
            if (w == "always" && c.vg.neg >= 0 && c.vg.neg + 1 == t && &c != notAlways_ &&
                norm(static_cast<size_t>(c.vg.neg)) == "not" && !overrides_.count(t)) {
                translation(t, WordClass::Adverb);
                emit(choose(t, "必ずしも"), t);
                continue;
            }
            // "The changes are then rolled back": then is the next step (その後, the word's own
            // sense); closing the clause it is that time ("I was busy then": その時).
            if (w == "then" && (!at(static_cast<size_t>(t) + 1) || isPunct(static_cast<size_t>(t) + 1)) &&
                !overrides_.count(t)) {
                translation(t, WordClass::Adverb);
                emit(choose(t, "その時"), t);
                continue;
            }
            emit(translation(t, WordClass::Adverb), t);
        }
    };
    std::string mainLemma =
        c.vg.verb >= 0 && reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)
            ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma
            : std::string();
    // ("depends heavily on it": the phrasal verb whose particle stands apart, depend on.)
    if (c.splitParticle >= 0 && !mainLemma.empty()) {
        const std::string phrasal =
            mainLemma + " " + norm(static_cast<size_t>(c.splitParticle));
        for (const auto& rd : lookupKey(phrasal))
            if (rd.wordClass == WordClass::Verb && !rd.translations.empty()) {
                mainLemma = phrasal;
                break;
            }
    }
    // "makes the output easier to parse": the act made easy is said by its verb before the
    // making, 出力を解析しやすくする (harder: しにくくする).
    const bool easyMade =
        c.objectAdj >= 0 && c.objectAdjMore < 0 && c.infinitive && c.toWord == c.objectAdj + 1 &&
        mainLemma == "make" && c.object && c.infinitive->vg.verb >= 0 &&
        !c.infinitive->object && !c.infinitive->subject && !c.infinitive->vg.passive &&
        !c.infinitive->vg.copula && !c.infinitive->vpNext && !c.infinitive->infinitive &&
        !overrides_.count(c.objectAdj) &&
        isOneOf(norm(static_cast<size_t>(c.objectAdj)),
                {"easy", "easier", "simpler", "harder", "difficult"});
    // "This makes it possible to find the block", "It makes the output easier to parse": what
    // the thing just spoken of brings about, said of its result (これにより、…見つけられるように
    // なります, …解析しやすくなります).
    const bool thisMakes =
        mainClause && polite_ && !legal_ && c.kind == ClauseKind::Statement && !c.question &&
        mainLemma == "make" && !c.vg.passive && !c.vg.perfect && !c.vg.progressive &&
        c.vg.neg < 0 && (c.vg.modal < 0 || isOneOf(c.vg.modalName, {"will", "should"})) &&
        !c.vpNext && c.subject && c.subject->pronoun && c.subject->head >= 0 &&
        !c.subject->next &&
        isOneOf(norm(static_cast<size_t>(c.subject->head)), {"this", "that", "it", "which"}) &&
        choiceFor(norm(static_cast<size_t>(c.subject->head)), "", "").empty() &&
        !overrides_.count(c.vg.verb) &&
        (easyMade ||
         // ("This makes the file sparse": the state the thing comes to be in, これにより、
         // ファイルがスパースになります.)
         (c.objectAdj >= 0 && !c.objectAdjResult && c.object && c.object->head >= 0 &&
          !c.infinitive && !c.indirect && !overrides_.count(c.objectAdj)) ||
         (c.infinitive && c.makeIt >= 0 && c.complementAdj.size() == 1 &&
          c.infinitive->vg.verb >= 0 && !c.infinitive->vg.copula && !c.infinitive->vg.passive &&
          !c.infinitive->vpNext && !overrides_.count(c.complementAdj[0]) &&
          isOneOf(norm(static_cast<size_t>(c.complementAdj[0])),
                  {"easier", "easy", "possible", "harder", "difficult"})));
    const Clause* outerBecomes = becomes_;
    becomes_ = thisMakes ? &c : nullptr;
    struct RestoreBecomes {
        const Clause*& slot;
        const Clause* old;
        ~RestoreBecomes() { slot = old; }
    } restoreBecomes{becomes_, outerBecomes};
    // Where a thing is put ("Copy the text to the clipboard") follows the thing itself:
    // テキストをクリップボードにコピー. (So in what a command does: "Print the first 10 lines
    // to standard output", 最初の10行を標準出力に出力します.)
    auto destination = [&](const Pp& pp) {
        // ("identify you as the publisher", "interpret patterns as regular expressions": what
        // a verb of naming or judging takes the object as follows it, あなたを発行者として;
        // "takes a number as an argument" keeps the role first.)
        if (c.object && c.object->head >= 0 && !pp.fronted && !pp.object.shared &&
            isOneOf(mainLemma, {"identify", "interpret", "treat", "regard", "consider",
                                "designate", "mark", "define", "construe", "recognize",
                                "recognise", "classify", "label", "flag", "count", "list"}) &&
            pp.prep > c.object->last &&
            (norm(static_cast<size_t>(pp.prep)) == "as" ||
             norm(static_cast<size_t>(pp.prep)) == "as subject to") &&
            pp.object.head >= 0 && !c.vg.copula)
            return true;
        // ("sets the number of retries to the given number", "convert a number to a string",
        // "writes the statistics to the standard error": the value or form a thing is made to
        // take, or where it is written, follows it, 再試行の回数を指定された数に設定する; not
        // the end of a range from one place.)
        if (c.object && c.object->head >= 0 && !c.object->pronoun && !pp.fronted &&
            !pp.object.shared && pp.prep > c.object->last && pp.object.head >= 0 &&
            isOneOf(norm(static_cast<size_t>(pp.prep)), {"to", "into"}) &&
            isOneOf(mainLemma, {"set", "change", "convert", "reset", "rename", "switch",
                                "translate", "round", "truncate", "shorten", "extend",
                                "limit", "restrict", "increase", "decrease", "reduce",
                                "raise", "lower", "adjust", "turn", "transform", "expand",
                                "tighten", "format", "incorporate", "copy", "write", "print",
                                "output", "save", "flush", "feed", "direct", "redirect",
                                "transfer"}) &&
            std::none_of(c.pps.begin(), c.pps.end(), [&](const Pp& other) {
                return other.prep >= 0 && norm(static_cast<size_t>(other.prep)) == "from";
            }))
            return true;
        // ("displays the versions in a tabular format", "prints the sizes in bytes": the form
        // the thing takes follows it, バージョンを表形式で表示します; not whichever form, "in
        // any mode", nor one of several, "in various formats".)
        const auto anyOrSeveral = [&](int w) {
            return w >= 0 && isOneOf(norm(static_cast<size_t>(w)),
                                     {"any", "every", "each", "either", "all", "various",
                                      "different", "several", "multiple", "many", "some"});
        };
        if (c.object && c.object->head >= 0 && !c.object->pronoun && !c.object->next &&
            !pp.fronted && !pp.object.shared && pp.prep > c.object->last &&
            pp.object.head >= 0 && !pp.object.next && norm(static_cast<size_t>(pp.prep)) == "in" &&
            !c.vg.copula && mainLemma != "mean" && !anyOrSeveral(pp.object.det) &&
            !anyOrSeveral(pp.object.partOf) &&
            std::none_of(pp.object.adjectives.begin(), pp.object.adjectives.end(), anyOrSeveral)) {
            std::string form = norm(static_cast<size_t>(pp.object.head));
            form = form.substr(form.rfind(' ') + 1);
            if (endsWith(form, "s") && !endsWith(form, "ss")) form.pop_back();
            if (isOneOf(form, {"format", "form", "order", "mode", "encoding", "byte", "unit",
                               "view", "style", "layout", "sequence"}))
                return true;
        }
        // ("Keep this manual in a safe place": so where a thing is kept, マニュアルを安全な
        // 場所に保管してください.)
        const bool keptIn = norm(static_cast<size_t>(pp.prep)) == "in" &&
                            isOneOf(mainLemma, {"keep", "store", "put", "place", "record",
                                                "document", "log"});
        return c.object && c.object->head >= 0 && !c.object->pronoun && !pp.fronted &&
               (c.kind == ClauseKind::Imperative || c.programAct) && !pp.object.shared &&
               (keptIn || isOneOf(norm(static_cast<size_t>(pp.prep)), {"to", "into", "onto"}));
    };
    // "On most systems, the file is ...": a phrase before the subject and its comma sets the
    // scene and is said first (ほとんどのシステムでは、).
    auto leading = [&](const Pp& pp) {
        // ("For instructions on how to build it, see INSTALL": the for-phrase and the
        // about-phrase after it set the scene together, …方法についての説明は、.)
        const auto aboutClosed = [&](const Pp* about) {
            return about && about->node >= 0 &&
                   norm(static_cast<size_t>(r_.nodes[about->node].lastWord + 1)) == ",";
        };
        if (pp.fronted && c.kind == ClauseKind::Imperative &&
            ((pp.prep == 0 && norm(static_cast<size_t>(pp.prep)) == "for" &&
              pp.object.head >= 0 && aboutClosed(aboutAfter(c, phraseEnd(pp.object)))) ||
             (aboutOfFronted(c, pp) && aboutClosed(&pp))))
            return true;
        if (mainClause && versionScene(c, pp)) return true;
        return pp.fronted &&
               (c.kind == ClauseKind::Statement ||
                (c.kind == ClauseKind::Imperative &&
                 norm(static_cast<size_t>(pp.prep)) == "with" &&
                 (withNo(pp) || withSeveral(pp) || withNeither(pp))) ||
                // ("For bug reports, please include ...": what the instruction is about.)
                // (A purpose keeps its ために: "For greater safety, consider ...".)
                (c.kind == ClauseKind::Imperative && pp.prep == 0 &&
                 norm(static_cast<size_t>(pp.prep)) == "for" && pp.object.head >= 0 &&
                 !pp.object.gerund && !isPurposeNoun(norm(static_cast<size_t>(pp.object.head)))) ||
                // ("Except for the first file, see below": what the instruction leaves out,
                // said first with its comma, 最初のファイルを除いて、.)
                (c.kind == ClauseKind::Imperative &&
                 norm(static_cast<size_t>(pp.prep)).rfind("except", 0) == 0 &&
                 (pp.prep == 0 || isPunct(static_cast<size_t>(pp.prep) - 1)))) &&
               pp.node >= 0 &&
               (norm(static_cast<size_t>(r_.nodes[pp.node].lastWord + 1)) == "," ||
                // ("In that mode the operation completes": a place or case before the
                // subject sets the scene without its comma too.)
                (c.kind == ClauseKind::Statement && c.subject && c.subject->head >= 0 &&
                 pp.prep < c.subject->first &&
                 (isOneOf(norm(static_cast<size_t>(pp.prep)), {"in", "on", "under", "within"}) ||
                  // ("For most systems a weekly run is enough": what it holds for, said first
                  // as the sentence has it; so after a clause and its comma, "Since ..., for
                  // V3 keys this should be ...".)
                  ((pp.prep == 0 || norm(static_cast<size_t>(pp.prep) - 1) == ",") &&
                   norm(static_cast<size_t>(pp.prep)) == "for" &&
                   pp.object.head >= 0 && !pp.object.gerund))) ||
                // (what a subject includes, its closing comma left out)
                (c.subject && pp.prep > c.subject->last &&
                 (norm(static_cast<size_t>(pp.prep)).rfind("including", 0) == 0 ||
                  norm(static_cast<size_t>(pp.prep)).rfind("excluding", 0) == 0)));
    };
    bool leadingPass = false;
    // "contains the changelog for debconf", "specify the location for temporary files": a
    // for-phrase right after a plain object says whose it is (debconfの変更履歴), not a
    // purpose of the act (のために); a purpose or use keeps it ("reserve the range for future
    // use"), and so do verbs that look for or ask for a thing.
    const Pp* forOfObject = nullptr;
    // (of things listed, it says whose all of them are: ディストリビューションのコードネームと
    // リリース履歴)
    if (c.object && c.object->head >= 0 && !c.object->pronoun && !c.object->gerund &&
        c.object->howWord < 0 && c.object->whatWord < 0 &&
        !c.object->shared && choiceFor("for", "", "").empty() &&
        !(c.object->det >= 0 &&
          isOneOf(norm(static_cast<size_t>(c.object->det)), {"this", "that", "these", "those"})) &&
        !isOneOf(mainLemma, {"check", "search", "look", "scan", "ask", "wait", "use", "pay",
                             "charge", "thank", "test", "recommend", "apply", "vote", "grep",
                             "trade", "exchange", "substitute", "blame", "prepare", "reserve",
                             "mark", "request", "see", "refer to", "consult", "read",
                             "configure", "set up", "optimize", "tune", "build", "compile",
                             "adjust", "customize", "adapt", "depend on", "localize", "need",
                             "require"}))
        for (const auto& pp : c.pps)
            if (pp.prep == phraseEnd(*c.object) + 1 && !pp.fronted && pp.conj < 0 &&
                pp.object.head >= 0 && !pp.object.pronoun && !pp.object.gerund &&
                pp.object.howWord < 0 && pp.object.whatWord < 0 && pp.object.number < 0 &&
                norm(static_cast<size_t>(pp.prep)) == "for" &&
                !(pp.object.det >= 0 && isOneOf(norm(static_cast<size_t>(pp.object.det)),
                                                {"each", "every", "all", "any"})) &&
                !isAnimateTranslation(headTranslation(pp.object)) &&
                // ("keep the log for a day": how long, the act's, 1日間)
                !(pp.object.det >= 0 && pp.object.adjectives.empty() &&
                  (isOneOf(norm(static_cast<size_t>(pp.object.det)), {"a", "an"}) ||
                   unitCount(norm(static_cast<size_t>(pp.object.det)))) &&
                  isOneOf(norm(static_cast<size_t>(pp.object.head)),
                          {"second", "seconds", "minute", "minutes", "hour", "hours", "day",
                           "days", "week", "weeks", "month", "months", "year", "years"})) &&
                // (an act or an end said alone; "the supported distributions" are things)
                !(pp.object.det < 0 && pp.object.possessor < 0 &&
                  !reading(static_cast<size_t>(pp.object.head), WordClass::Noun, kInflS) &&
                  isOneOf(reading(static_cast<size_t>(pp.object.head), WordClass::Noun)
                             ? reading(static_cast<size_t>(pp.object.head), WordClass::Noun)->lemma
                             : norm(static_cast<size_t>(pp.object.head)),
                         {"use", "reference", "purpose", "review", "compatibility",
                          "convenience", "safety", "security", "testing", "debugging",
                          "clarity", "simplicity", "information", "example", "performance",
                          "efficiency", "reason", "while", "time", "moment", "fun", "free",
                          "sale", "distribution", "evaluation", "inclusion", "consideration",
                          "translation", "approval", "discussion", "comment", "comments"})) &&
                !isOneOf(reading(static_cast<size_t>(pp.object.head), WordClass::Noun)
                             ? reading(static_cast<size_t>(pp.object.head), WordClass::Noun)->lemma
                             : norm(static_cast<size_t>(pp.object.head)),
                         {"user", "customer", "developer", "reader", "people", "person",
                          "administrator", "recipient", "licensee", "everyone", "beginner",
                          "system user", "new user"})) {
                forOfObject = &pp;
                break;
            }
    // One phrase of the verb with its particle.
    auto genPp = [&](const Pp& pp) {
        if ((leadingPass || !pp.fronted) && aboutOfFronted(c, pp)) return;  // (said with its "for")
        const Pp* about = leadingPass && norm(static_cast<size_t>(pp.prep)) == "for" &&
                                  pp.object.head >= 0
                              ? aboutAfter(c, phraseEnd(pp.object))
                              : nullptr;
        if (about) sayAbout(*about);
        // (Prepositions sharing an object are joined by および: サーバーに、およびそれから.)
        if (pp.conj >= 0)
            emit(norm(static_cast<size_t>(pp.conj)) == "or"
                     ? choiceFor("or", "C", "、または")
                     : choiceFor("and", "C",
                                 pp.object.shared && norm(static_cast<size_t>(pp.conj)) == "and"
                                     ? "、および"
                                     : "、"),
                 pp.conj);
        // (only said of the phrase: 直接リポジトリではなく)
        const bool notOnly = pp.notAdverb >= 0 && notOnlyAdverb(static_cast<size_t>(pp.notAdverb));
        if (pp.notAdverb >= 0 && !notOnly)
            emit(translation(pp.notAdverb, WordClass::Adverb), pp.notAdverb);
        if (&pp.object == saidAsIt_) {
            saidAsIt_ = nullptr;
            emitParticle("それ");
        } else {
            // "one file per line": each one of the unit (1行につき).
            if (norm(static_cast<size_t>(pp.prep)) == "per" && pp.object.head >= 0 &&
                pp.object.det < 0 && pp.object.number < 0 && pp.object.possessor < 0 &&
                pp.object.adjectives.empty() && !pp.object.next &&
                !reading(static_cast<size_t>(pp.object.head), WordClass::Noun, kInflS))
                emitParticle("1");
            const NounPhrase* outerWhichever = anyWhichever_;
            anyWhichever_ = isOneOf(norm(static_cast<size_t>(pp.prep)), {"in", "with", "on", "at"})
                                ? &pp.object
                                : nullptr;
            anyWhicheverSaid_ = false;
            genNp(pp.object);
            anyWhichever_ = outerWhichever;
        }
        const bool whichever = anyWhicheverSaid_;
        anyWhicheverSaid_ = false;
        // (The purpose as the predicate says its kind alone, テストのみを目的としている: its
        // head and the の before it go, and an only after it is のみ.)
        if (purposePredicatePp(c) == &pp) {
            for (size_t k = out_.size(); k-- > 0;) {
                if (out_[k].word != pp.object.head) continue;
                const bool no = k > 0 && out_[k - 1].text == "の" && out_[k - 1].word < 0;
                out_.erase(out_.begin() + static_cast<long>(k));
                if (no) out_.erase(out_.begin() + static_cast<long>(--k));
                // (an adjective written with its の: 商用の → 商用を目的としている)
                if (k > 0 && out_[k - 1].word >= 0 && out_[k - 1].text.size() > 3 &&
                    endsWith(out_[k - 1].text, "の") && !overrides_.count(out_[k - 1].word))
                    out_[k - 1].text.resize(out_[k - 1].text.size() - 3);
                break;
            }
            if (!out_.empty() && out_.back().text == "だけ" && out_.back().word >= 0 &&
                norm(static_cast<size_t>(out_.back().word)) == "only" &&
                !overrides_.count(out_.back().word))
                out_.back().text = "のみ";
        }
        if (pp.orOtherwise >= 0) emit("その他", pp.orOtherwise + 1);
        if (pp.state >= 0) {
            genWithState(pp);
            emitParticle("状態で");
            return;
        }
        if (pp.asRole) {
            setClass(pp.prep, WordClass::Preposition);
            emitParticle("を");
            genNp(*pp.asRole);
            emit(choose(pp.asWord, "として"), pp.asWord);
            return;
        }
        if (pp.adjective >= 0) {
            setClass(pp.prep, WordClass::Preposition);
            setClass(pp.adjective, WordClass::Adjective);
            translation(pp.adjective, WordClass::Adjective);
            const bool relative = norm(static_cast<size_t>(pp.adjective)) == "relative";
            emit(relative ? "からの" : "に", pp.prep);
            emit(choose(pp.adjective, relative ? "相対で" : "関係なく"), pp.adjective);
            return;
        }
        const std::string& prep = norm(static_cast<size_t>(pp.prep));
        // "for two hours": a duration needs no particle; days, months and years counted
        // say it is a length, 7日間 (7日 may be a date).
        // ("for a day", "for a few weeks": 1日間, 数週間.)
        if (prep == "for" && pp.object.head >= 0 && !pp.object.next &&
            (pp.object.number >= 0 ||
             (pp.object.det >= 0 && pp.object.adjectives.empty() &&
              (isOneOf(norm(static_cast<size_t>(pp.object.det)), {"a", "an"}) ||
               unitCount(norm(static_cast<size_t>(pp.object.det)))) &&
              isDurationTranslation(headTranslation(pp.object)))) &&
            isUnitTranslation(headTranslation(pp.object))) {
            if (isOneOf(headTranslation(pp.object), {"日", "か月", "年"}) && !out_.empty() &&
                out_.back().word == pp.object.head)
                emitParticle("間");
            return;
        }
        // "increased by fifty percent": the amount of a change needs none either.
        if (prep == "by" && pp.object.number >= 0 &&
            isOneOf(mainLemma, {"increase", "decrease", "grow", "rise", "fall", "drop",
                                "reduce", "raise", "cut"})) {
            setClass(pp.prep, WordClass::Preposition);
            return;
        }
        std::string particle = particleFor(pp, &c);
        // ("There are tools for searching packages": what the things there are serve,
        // said before them, パッケージを検索するためのツールがあります.)
        if (c.kind == ClauseKind::Existential && prep == "for" && pp.object.gerund &&
            pp.object.howWord < 0 && pp.object.whatWord < 0 && pp.object.whClause < 0 &&
            c.subject && pp.prep == phraseEnd(*c.subject) + 1 && choiceFor(prep, "C", "").empty())
            particle = "のための";
        // ("includes the commands for creating users": so does what a thing has, holds or
        // provides, ユーザーを作成するためのコマンドが含まれています.)
        if (prep == "for" && pp.object.gerund && pp.object.howWord < 0 && pp.object.whatWord < 0 &&
            pp.object.whClause < 0 && !pp.fronted && !c.vg.passive && c.pps.size() == 1 &&
            c.object && c.object->head >= 0 && !c.object->pronoun &&
            pp.prep == phraseEnd(*c.object) + 1 && choiceFor(prep, "C", "").empty() &&
            isOneOf(mainLemma, {"have", "contain", "provide", "offer", "include"}))
            particle = "のための";
        purposeOfAct(pp.object, particle, pp.prep);
        if (leadingPass && choiceFor(prep, "C", "").empty()) {
            // (where it holds, not where it goes: システムでは; what it is said of, the
            // topic too: ディレクトリについては; each or all of them, one by one: 各ファイル
            // について; a reason, the ground: 同じ理由で)
            if (prep == "for") {
                const bool each =
                    (pp.object.det >= 0 && isOneOf(norm(static_cast<size_t>(pp.object.det)),
                                                    {"each", "every", "all"})) ||
                    (pp.object.partOf >= 0 &&
                     isOneOf(norm(static_cast<size_t>(pp.object.partOf)), {"each", "all"}));
                const Reading* noun =
                    pp.object.head >= 0
                        ? reading(static_cast<size_t>(pp.object.head), WordClass::Noun)
                        : nullptr;
                // (the systems, builds or uses it holds in: ほとんどのシステムでは)
                const NounPhrase* lastOne = &pp.object;
                while (lastOne->next) lastOne = lastOne->next.get();
                std::string kind = lastOne->head >= 0 ? norm(static_cast<size_t>(lastOne->head)) : "";
                kind = kind.substr(kind.rfind(' ') + 1);
                if (endsWith(kind, "s") && !endsWith(kind, "ss")) kind.pop_back();
                const bool setting =
                    pp.object.head >= 0 && !each &&
                    isOneOf(kind, {"system", "build", "purpose", "machine", "processor",
                                   "architecture", "use", "installation", "setup",
                                   "environment", "host", "kernel", "target"});
                particle = noun && kind == "reason" ? "で"
                           : each                          ? "について"
                           : setting                       ? "では"
                           : about                         ? "は"
                                                           : "については";
            }
            // ("In 1995, Guido continued ...": the year a thing happened opens the sentence
            // bare, 1995年、.)
            // (So does a month or a date: "In May 2000, ...", 2000年5月、; "On 3 March, ...".)
            else if ((prep == "in" && isOneOf(particle, {"に", "で"}) && !out_.empty() &&
                      out_.back().word < 0 && out_.back().text == "年" && pp.object.head >= 0 &&
                      pp.object.det < 0 && !pp.object.next &&
                      toks_[static_cast<size_t>(pp.object.head)].kind == TokenKind::Number) ||
                     (isOneOf(prep, {"in", "on"}) && isOneOf(particle, {"に", "で"}) &&
                      pp.object.head >= 0 && pp.object.det < 0 && !pp.object.next &&
                      monthAt(static_cast<size_t>(pp.object.head))))
                particle.clear();
            else if ((particle == "に" || particle == "で") && isOneOf(prep, {"on", "in", "at"}))
                particle = "では";
            // ("With no arguments, ...": when there are none, 引数がない場合は、.)
            else if (prep == "with" && withNo(pp))
                particle = "がない場合は";
            else if (withNeither(pp))
                particle = "もない場合は";
            // ("With more than one file, ...": when there are several, 複数のファイルが
            // ある場合は、.)
            else if (prep == "with" && withSeveral(pp))
                particle = "がある場合は";
            // ("With -p, the file is created ...": given that option, …を指定すると; "With
            // typical files, ...": where it holds, 一般的なファイルでは.)
            else if (prep == "with" && particle == "で" && pp.object.head >= 0 &&
                     !pp.object.pronoun && !pp.object.next && !pp.object.gerund &&
                     (optionLike(pp.object) ||
                      // (things of a kind, plural: an instrument stays で, "With the key")
                      (pp.object.pps.empty() &&
                       reading(static_cast<size_t>(pp.object.head), WordClass::Noun, kInflS) &&
                       reading(static_cast<size_t>(pp.object.head), WordClass::Noun, kInflS)->lemma !=
                           norm(static_cast<size_t>(pp.object.head)))))
                particle = optionLike(pp.object) ? "を指定すると" : "では";
            else if (isOneOf(prep, {"inside", "outside"}))
                particle = prep == "inside" ? "の中では" : "の外では";
        }
        // (A phrase denied drops the particles of place and of the object: キー全体ではなく.)
        if (pp.notWord >= 0 && isOneOf(particle, {"に", "で", "を", "へ", "では", "には"}))
            particle.clear();
        // (", which on most systems is empty": a place before the verb of a clause on a
        // noun sets its scene, ほとんどのシステムでは)
        if (pp.fronted && !leadingPass && c.relWord >= 0 && pp.prep == c.relWord + 1 &&
            isOneOf(prep, {"on", "in"}) && isOneOf(particle, {"に", "で"}))
            particle = "では";
        // (whichever one: どの媒体でも, どの順序でも; a particle that cannot take も, as
        // について, leaves the any unsaid)
        if (whichever && isOneOf(particle, {"で", "に", "では", "には"})) {
            particle = particle.substr(0, 3) + "も";
        } else if (whichever) {
            for (size_t k = out_.size(); k-- > 0;)
                if (out_[k].word == pp.object.det && out_[k].text == "どの") {
                    out_.erase(out_.begin() + static_cast<long>(k));
                    break;
                }
        }
        // ("works both on Linux and on Windows": the two things of one phrase, Linuxと
        // Windowsの両方で.)
        const bool bothOfList = pp.bothWord >= 0 && pp.conj < 0 && pp.object.next &&
                                norm(static_cast<size_t>(phraseEnd(pp.object)) + 1) != "and";
        if (bothOfList) emitParticle("の両方");
        if (prep == "to" || prep == "of" || particle.empty()) {
            emitParticle(particle);
            if (!particle.empty()) r_.words[pp.prep].wordClass = WordClass::Preposition;
            else setClass(pp.prep, WordClass::Preposition);
        } else {
            emit(particle, pp.prep);
        }
        if (pp.notWord >= 0) {
            // (not only that one: 構文だけでなく)
            if (notOnly) emit("だけ", pp.notAdverb);
            emit(notOnly ? "でなく" : choose(pp.notWord, "ではなく"), pp.notWord);
            emitParticle(choiceFor("comma", "", "、"));
        }
        if (pp.bothWord >= 0 && !bothOfList) emitParticle("も");
        // ("Append the data to the file instead of overwriting it": the act given up is set
        // off by its comma before what the sentence does, 上書きする代わりに、…を追加します.)
        // (So is an act done without, set off by its comma in the sentence: "Removes a byte
        // range from a file, without leaving a hole", 穴を残さずに、….)
        const bool actGivenUp = !leadingPass && mainClause &&
                                (prep == "instead of" || prep == "rather than" ||
                                 (prep == "without" && pp.prep > 0 &&
                                  norm(static_cast<size_t>(pp.prep) - 1) == ",")) &&
                                pp.object.gerund && pp.notWord < 0 &&
                                (c.object || &pp != &c.pps.back());
        // (So is what the act takes in, set off by its comma: "contains the information to
        // locate the font, including the file name", ファイル名を含めて、….)
        const bool includedSetOff = !leadingPass && mainClause &&
                                    text::startsWith(prep, "including") && pp.prep > 0 &&
                                    norm(static_cast<size_t>(pp.prep) - 1) == "," &&
                                    pp.notWord < 0 && (c.object || &pp != &c.pps.back());
        if (leadingPass || actGivenUp || includedSetOff) emitParticle(choiceFor("comma", "", "、"));
    };
    auto genPps = [&](bool destinations) {
        // "arising from, out of or in connection with the software": the object the verb's
        // preposition shares with those after it comes first, with that preposition's particle
        // (ソフトウェアから、…またはそれに関連して生じる).
        if (!destinations && !leadingPass && c.object && c.object->shared &&
            !c.object->sharedAgain && c.vg.verb >= 0) {
            genNp(*c.object);
            const std::string& v = norm(static_cast<size_t>(c.vg.verb));
            if (const PrepRule* rule = prepRule(std::string_view(v).substr(v.rfind(' ') + 1)))
                emitParticle(rule->verbParticle);
        }
        // (A phrase denied is said before the one it gives way to: 複数のパラメーターとして
        // ではなく、1つのパラメーターで; one joined to an adverb is said after it. The phrase
        // that makes the predicate with be comes last, next to it: 1キーにつき数行で構成されている.)
        const Pp* predicatePp = c.vg.copula && c.pps.size() > 1 ? verbalPredicatePp(c) : nullptr;
        if (predicatePp && predicatePp == &c.pps.back()) predicatePp = nullptr;
        for (bool denied : {true, false})
            for (size_t i = 0, e = c.pps.size() + (predicatePp ? 1 : 0); i < e; ++i) {
                const Pp& pp = i < c.pps.size() ? c.pps[i] : *predicatePp;
                if (i < c.pps.size() && &pp == predicatePp) continue;
                if (destination(pp) != destinations || leading(pp) != leadingPass) continue;
                if (&pp == ppSaid_) continue;
                if (&pp == forOfObject || (pp.notWord >= 0) != denied || pp.afterAdverb >= 0)
                    continue;
                genPp(pp);
            }
    };
    for (int a : c.adverbs)
        if (adverbAfterFrontedPhrase(c, a)) {
            const std::string t = translation(a, WordClass::Adverb);
            emit(howeverOfAFact(a) ? choose(a, "しかし") : t, a);
            emitParticle(choiceFor("comma", "", "、"));
        }
    leadingPass = true;
    genPps(false);
    leadingPass = false;
    sayAdverbsAfterSubject(c);
    // "If it is not set, git log is used instead": what takes another's place is news, said
    // after the instead it stands in for (代わりにgit logが使われます).
    const int insteadFirst = insteadOfThePassive(c, attributive);
    if (insteadFirst >= 0) {
        translation(insteadFirst, WordClass::Adverb);
        emit(choose(insteadFirst, "代わりに"), insteadFirst);
    }
    bool topic = mainClause && !existential;
    size_t subjectTopicAt = static_cast<size_t>(-1);  // where the subject took its particle
    const bool possession =
        possessionAsExistence(c) || ((!mainClause || omitSubject(c, mainClause)) && youHave(c)) ||
        c.haveDone >= 0;
    // "The escape character followed by a dot closes the connection": what a thing does when
    // another comes after it is said under that condition (エスケープ文字の後にドットが続くと、
    // 接続を閉じ…).
    const Clause* followedSubject =
        topic && c.subject && c.subject->head >= 0 && c.subject->relative &&
                !c.subject->next && !c.subject->pronoun && c.subjectQuoteOpen < 0 &&
                c.subject->relative->followedBy && !c.subject->relative->precededBy &&
                c.subject->relative->relWord < 0 && c.subject->relative->byAgent &&
                c.subject->relative->vg.neg < 0 && c.kind == ClauseKind::Statement &&
                !c.question && !c.vg.copula && !c.vg.passive && c.vg.verb >= 0 &&
                c.vg.neg < 0 && !omitSubject(c, mainClause)
            ? c.subject->relative.get()
            : nullptr;
    if (thisMakes) {
        setClass(c.subject->head, WordClass::Pronoun);
        translation(c.subject->head, WordClass::Pronoun);
        emit(choose(c.subject->head, "これにより"), c.subject->head);
        emitParticle(choiceFor("comma", "", "、"));
    } else if (followedSubject) {
        const Clause* outerShared = sharedRelative_;
        sharedRelative_ = followedSubject;
        genNp(*c.subject);
        sharedRelative_ = outerShared;
        emitParticle("の");
        genClause(*followedSubject, false, false, false);
        emitParticle("と");
        emitParticle(choiceFor("comma", "", "、"));
    } else if (c.subject && c.subject->head >= 0 && !(existential) && !omitSubject(c, mainClause)) {
        if (c.subjectQuoteOpen >= 0) emit("「", c.subjectQuoteOpen);
        // "Everyone is permitted to copy", "Anyone can use it": whoever it is, 誰でも, with no
        // particle after it (a denial or a question keeps its own reading).
        const int outerAnyone = anyoneSubject_;
        anyoneSubject_ = topic ? anyoneAt(c) : -1;
        const int outerDenied = deniedSubject_;
        deniedSubject_ = c.vg.neg >= 0 || noneUnderModal(c) ? c.subject->node : -1;
        const size_t subjectStart = out_.size();
        if (!actNamedAsThing(c, mainLemma)) genNp(*c.subject);
        deniedSubject_ = outerDenied;
        const bool anyone = anyoneSubject_ >= 0;
        anyoneSubject_ = outerAnyone;
        if (c.subjectQuoteClose >= 0) emit("」", c.subjectQuoteClose);
        // A relative or subordinate clause, or a wh-subject, takes が; an owner に(は).
        // A subject first met here ("An error occurred", "a dialog box appears") takes が.
        bool indefinite = c.subject->det >= 0 && !c.subject->next &&
                          isOneOf(norm(static_cast<size_t>(c.subject->det)), {"a", "an"});
        // ("A user can change the affinity", "A gitignore file specifies ...": what any one
        // of a kind does or is in a general statement is the topic, ユーザーは; what happens
        // or is done to one, or what one would be, is news, が.)
        if (indefinite && topic && c.kind == ClauseKind::Statement && !c.question &&
            !c.vg.passive && !c.vg.past && !c.vg.perfect && !c.vg.progressive && c.vg.neg < 0 &&
            !isOneOf(c.vg.modalName, {"would", "could", "might"}) && !c.subject->relative &&
            // (a thing that appears or happens, or is there, is news: ダイアログボックスが表示
            // されます, 詳しい説明が利用できます; so is a number of things: 多数のユーザーが;
            // what one of a kind is, the thing named with "the", is said of it: "A file is the
            // container", ファイルはコンテナです; "is a preferred way" picks it out, が)
            (((c.vg.modal >= 0 || c.object || c.thatClause) && !c.vg.copula) ||
             (c.vg.copula && c.complementNp && c.complementNp->head >= 0 &&
              !c.complementNp->pronoun && c.complementAdj.empty() && c.complementNp->det >= 0 &&
              norm(static_cast<size_t>(c.complementNp->det)) == "the")) &&
            c.subject->partOf < 0 && c.subject->head >= 0 &&
            !isOneOf(norm(static_cast<size_t>(c.subject->head)),
                     {"number", "lot", "couple", "few", "handful", "variety"}) &&
            choiceFor(norm(static_cast<size_t>(c.subject->det)), "", "").empty())
            indefinite = false;
        // What a release note reports done to things not named before ("Several bugs have been
        // fixed", "Copyright headers were updated") is news, が; "the" names a known topic.
        // (So is what is found missing: "Several features are missing": 機能が欠けています.)
        const bool missing = (c.vg.copula && c.complementAdj.size() == 1 &&
                              norm(static_cast<size_t>(c.complementAdj[0])) == "missing") ||
                             (c.vg.progressive && c.vg.verb >= 0 &&
                              norm(static_cast<size_t>(c.vg.verb)) == "missing");
        const bool newsSubject =
            (missing || (c.vg.perfect && c.vg.passive)) && c.vg.neg < 0 && c.vg.modal < 0 &&
            !c.subject->pronoun && !c.subject->proper && c.subject->possessor < 0 &&
            c.subject->partOf < 0 && !c.subject->next &&
            (c.subject->det < 0
                 ? reading(static_cast<size_t>(c.subject->head), WordClass::Noun, kInflS) != nullptr
                 : isOneOf(norm(static_cast<size_t>(c.subject->det)),
                           {"some", "several", "a few", "many", "a number of"}));
        // (After the version it holds in, what was done in it is news: サポートが削除されました.)
        const bool afterVersion =
            mainClause && c.vg.passive &&
            std::any_of(c.pps.begin(), c.pps.end(), [&](const Pp& pp) { return versionScene(c, pp); });
        // (What is noted of a thing is said of it as the topic too, …は…ことに注意してください.)
        const bool notedTopic = &c == notedClauseSaid_ && !existential &&
                                c.kind == ClauseKind::Statement && !c.question;
        bool ga = !(topic || notedTopic) || &c == broughtAbout_ || c.subject->wh || indefinite ||
                  c.subject->only >= 0 || newsSubject || message_ || afterVersion ||
                  insteadFirst >= 0;
        const bool none = (c.subject->partOf >= 0 &&
                           isOneOf(norm(static_cast<size_t>(c.subject->partOf)), {"none", "neither"})) ||
                          deniedSubject(*c.subject) || noneUnderModal(c);
        // (何も already holds its も.)
        const bool ownMo = !out_.empty() && endsWith(out_.back().text, "も");
        // "Contributor means each individual ...": a definition, the term said with とは.
        // (A term defined stands alone, capitalised or in a licence: not "The red light".)
        // ("A word is a sequence of printable characters", "An independent module is a module
        // which ...": a kind of thing said to be another, more closely named, is defined
        // (単語とは、…並びです).)
        const bool definedAs =
            topic && c.vg.copula && c.complementNp && c.complementAdj.empty() &&
            c.complementNp->head >= 0 && !c.complementNp->pronoun && !c.complementNp->next &&
            c.complementNp->det >= 0 &&
            isOneOf(norm(static_cast<size_t>(c.complementNp->det)), {"a", "an"}) &&
            (!c.complementNp->pps.empty() || c.complementNp->relative ||
             !c.complementNp->adjectives.empty() || !c.complementNp->nounMods.empty()) &&
            c.subject->det >= 0 && isOneOf(norm(static_cast<size_t>(c.subject->det)), {"a", "an"}) &&
            !c.subject->next && !c.subject->pronoun && !c.subject->relative &&
            c.subject->pps.empty() && !c.vg.past && c.vg.neg < 0 && c.vg.modal < 0 &&
            !c.question && c.kind == ClauseKind::Statement && !c.vpNext && c.pps.empty() &&
            choiceFor(norm(static_cast<size_t>(c.subject->det)), "", "").empty();
        // ("A \"contribution\" is the original software": a term in quotes said to be a
        // thing is defined too, 「コントリビューション」とは、元のソフトウェアです.)
        const bool defines = topic &&
                             (((mainLemma == "mean" || mainLemma == "refer to") && c.object) ||
                              (c.vg.copula && c.complementNp && c.subjectQuoteOpen >= 0 &&
                               c.vg.modal < 0)) &&
                             (!c.subject->pronoun || c.subjectQuoteOpen >= 0) &&
                             c.subject->det < 0 && c.subject->possessor < 0 &&
                             (legal_ || c.subjectQuoteOpen >= 0 ||
                              isCapitalised(static_cast<size_t>(c.subject->first))) &&
                             !c.thatClause && c.vg.neg < 0 && !c.question;
        // "Using -s ignores -L": an act as the subject of what it brings about is the
        // condition it follows from (使用すると、); of a need, what the need is for
        // (ビルドするには、); denied, what does not follow even so (設定しても、…影響しません).
        // Being, being done to and meaning keep the act as the topic (…ことは).
        const bool actSubject =
            (topic || (!attributive && !mainClause)) && c.subject->gerund && c.subject->whatWord < 0 && c.subject->howWord < 0 &&
            c.subject->whClause < 0 && !c.subject->next && c.subjectQuoteOpen < 0 &&
            !c.vg.copula && !c.vg.passive && !c.question && !c.followedBy && !none &&
            c.outOfWord < 0 && !possession && !defines && !anyone && c.vg.verb >= 0 &&
            !isOneOf(mainLemma, {"mean", "involve", "include", "imply", "refer to", "be",
                                 "constitute", "represent", "fail", "succeed"}) &&
            // ("Downloading of this software": the act named as a thing.)
            !(c.subject->gerund->vg.verb >= 0 &&
              norm(static_cast<size_t>(c.subject->gerund->vg.verb) + 1) == "of") &&
            !out_.empty() && out_.back().word < 0 && out_.back().text == "こと";
        // "Looking at the file is a much better way": an act compared with others is the
        // one of them said with ほうが (ファイルを見るほうが、ずっと良い方法です).
        const auto comparative = [&](int k) { return comparativeAt(k); };
        const bool comparedAct =
            topic && c.subject->gerund && !c.subject->next && c.vg.copula && !c.question &&
            c.vg.neg < 0 && !out_.empty() && out_.back().word < 0 && out_.back().text == "こと" &&
            (std::any_of(c.complementAdj.begin(), c.complementAdj.end(), comparative) ||
             (c.complementNp && c.complementNp->head >= 0 && [&] {
                 for (int k = c.complementNp->first; k < c.complementNp->head; ++k)
                     if (comparative(k)) return true;
                 return false;
             }()));
        if (comparedAct) {
            out_.back().text = "ほう";
            emitParticle("が");
        } else if (actSubject) {
            out_.pop_back();
            if (isOneOf(mainLemma, {"require", "need", "take", "cost"})) {
                emitParticle("には");
            } else if (c.vg.neg >= 0 && !out_.empty() && out_.back().word >= 0) {
                const std::string done = out_.back().text;
                const ja::Split te = ja::teForm(done, predType(done), false);
                out_.back().text = te.text();
                emitParticle("も");
            } else {
                emitParticle("と");
            }
            emitParticle(choiceFor("comma", "", "、"));
        } else if (defines || definedAs) {
            emitParticle("とは");
            emitParticle(choiceFor("comma", "", "、"));
        } else if (anyone) {
        } else if (topic && accompaniedByMust(c)) {
            // ("Redistributions in any form must be accompanied by ...": each of them, いかなる
            // 形式の再配布にも.)
            const bool every = std::any_of(c.subject->pps.begin(), c.subject->pps.end(),
                                           [&](const NounPhrase::Pp& pp) {
                                               return anyMediumOfNoun(pp.object);
                                           });
            emitParticle(every ? "にも" : "には");
            emitParticle(choiceFor("comma", "", "、"));
        } else if (topic && legal_ && !c.vg.copula && !c.vg.passive && c.vg.neg < 0 &&
                   !c.question && c.vg.modalName == "must" && c.object && !c.subject->next &&
                   !c.subject->pronoun &&
                   isOneOf(norm(static_cast<size_t>(c.subject->head)),
                           {"redistribution", "redistributions"}) &&
                   isOneOf(mainLemma, {"retain", "contain", "include", "reproduce", "carry"})) {
            // "Redistributions of source code must retain the notice": what each of them must
            // keep (ソースコードの再配布では、…を保持しなければなりません).
            emitParticle("では");
            emitParticle(choiceFor("comma", "", "、"));
        } else {
            subjectTopicAt = out_.size();
            // ("Patches are welcome": what is welcome is what the writers welcome, パッチを
            // 歓迎します.)
            const bool welcomed = topic && c.vg.copula && c.vg.neg < 0 && c.vg.modal < 0 &&
                                  c.complementAdj.size() == 1 &&
                                  norm(static_cast<size_t>(c.complementAdj[0])) == "welcome" &&
                                  !c.subject->pronoun && !overrides_.count(c.complementAdj[0]);
            if (const int too = subjectToo(c); too >= 0) alsoWord_ = too;  // (-kも存在しない)
            // ("A copy of this Agreement must be included with ...": a thing first met that is
            // to be done to, said actively, is the verb's object, コピーを…含めなければならない.)
            const bool dutyObject = ga && !none && !c.subject->wh && c.subject->only < 0 &&
                                    dutyOfAThing(c, mainClause, attributive);
            // ("decide which files need to be updated": inside another clause, the thing that
            // needs something done to it is the object of the act, どのファイルを更新する必要が
            // あるか.)
            if (ga && !none && c.subject->only < 0 && !c.subject->next) {
                if (needTo(c) && thingNeedingDone(*c.infinitive) >= 0)
                    needDone_ = c.infinitive.get();
                else if (thingNeedingDone(c) >= 0)
                    needDone_ = &c;  // (has to, read as a modal)
            }
            emitParticle(c.subject->even >= 0 ? ""
                         : &c == actDone_ || &c == needDone_ ||
                                 (needDone_ && needDone_ == c.infinitive.get()) || welcomed ||
                                 dutyObject
                             ? "を"
                         : c.releaseNote && topic ? "では"
                         : none               ? (ownMo ? "" : "も")
                         : c.followedBy     ? (c.precededBy ? (topic ? "の前には" : "の前に")
                                                            : (topic ? "の後には" : "の後に"))
                         : c.outOfWord >= 0 ? "の"
                         : possession     ? (topic ? "には" : "に")
                         // (what the owner of a clause's own owns: ファイルをrootが所有する場合)
                         : ga && c.ownedBy ? "を"
                         : mainClause && documentScene(c) ? "では"
                         : ga             ? "が"
                                          : "は");
        }
        // The topic of a long sentence (a dozen words and marks) is set off by a comma when
        // a good part of its clause follows (このライセンスは、…), not before a verb alone
        // (an owner's には from nine words on, このファイルには、…が含まれています);
        // after a phrase with its own comma, a short topic only before a long rest (いかなる
        // 場合も、作者は、…損害について責任を負いません), and not after a sentence adverb
        // alone outside a licence (さらに、プログラマーは…).
        if (topic && !ga && !none && !defines && !anyone && !actSubject && !c.followedBy &&
            c.outOfWord < 0 && !(!out_.empty() && out_.back().text == "、") &&
            (((n() >= 12 || (n() >= 9 && possession)) && c.last - c.subject->last >= 5) || (c.releaseNote && topic)) &&
            !(shortTopicAfterComma(subjectStart) &&
              (c.last - c.subject->last < 13 ||
               (!legal_ && adverbOpensSentence(c.subject->first)))))
            emitParticle("、");
    }
    genTime();
    // ("jq reads input from those instead", "use the --set option instead": what is done in
    // place of another opens the predicate, 代わりにそれらから入力を読み込みます, and so does
    // what is really done, 実際にファイルを変更せずに; the time of the act goes right before
    // the object, "reads the file at startup", 起動時にファイルを読み込みます.)
    const auto actTime = [&](int a) {
        const std::string& w = norm(static_cast<size_t>(a));
        return w.rfind("at ", 0) == 0 &&
               (endsWith(w, "time") || endsWith(w, "times") || endsWith(w, "startup") ||
                endsWith(w, "runtime")) &&
               w != "at the same time";
    };
    std::vector<int> saidBeforeObject;
    if (!existential && insteadFirst < 0 && !c.vg.passive && !c.vg.copula && c.object &&
        c.object->head >= 0)
        for (int a : c.adverbs)
            if (a >= 0 && !overrides_.count(a) && a != thenBeforeObject(c) && !topicAdverb(a) &&
                !adverbAfterSubject(c, a) && a != saidAdverb_ &&
                (isOneOf(norm(static_cast<size_t>(a)), {"instead", "actually"}) ||
                 (actTime(a) && a > c.object->last))) {
                saidBeforeObject.push_back(a);
                const std::string t = translation(a, WordClass::Adverb);
                if (norm(static_cast<size_t>(a)) == "instead") emit(choose(a, "代わりに"), a);
                if (norm(static_cast<size_t>(a)) == "actually") emit(t, a);
            }
    // (With no object, as in a passive, the time opens the predicate: "is read at boot time by
    // the scripts", 起動時にスクリプトによって読み込まれます.)
    std::vector<int> timeFirst;
    if (!existential && !attributive && !c.vg.copula && (!c.object || c.object->head < 0))
        for (int a : c.adverbs)
            if (a >= 0 && !overrides_.count(a) && actTime(a) && !topicAdverb(a) &&
                !adverbAfterSubject(c, a) && a != saidAdverb_ && a > c.vg.verb) {
                saidBeforeObject.push_back(a);
                timeFirst.push_back(a);
                emit(translation(a, WordClass::Adverb), a);
            }
    if (existential) {
        const size_t ppsAt = out_.size();
        genPps(false);
        // ("There is no warranty, to the extent permitted by law": a phrase set off by its
        // comma after the clause, said before what there is, keeps the comma, 範囲で、保証は.)
        if (out_.size() > ppsAt && out_.back().text != "、" && c.subject &&
            c.subject->head >= 0 &&
            !c.pps.empty() && std::all_of(c.pps.begin(), c.pps.end(), [&](const Pp& pp) {
                return pp.prep > c.subject->last && norm(static_cast<size_t>(pp.prep) - 1) == ",";
            }))
            emitParticle(choiceFor("comma", "", "、"));
        if (c.subject && c.subject->head >= 0) {
            // "There are some subsystems that ...": how many, said after the noun and its
            // particle (…サブシステムがいくつかあります).
            const int det = c.subject->det;
            const int outerFloated = floatedQuantity_;
            floatedQuantity_ =
                det >= 0 && c.vg.neg < 0 && !overrides_.count(det) && !c.subject->next &&
                        isOneOf(norm(static_cast<size_t>(det)), {"some", "several", "a few"}) &&
                        reading(static_cast<size_t>(c.subject->head), WordClass::Noun, kInflS)
                    ? det
                    : -1;
            const int floated = floatedQuantity_;
            genNp(*c.subject);
            floatedQuantity_ = outerFloated;
            // (Before the noun it describes, what there is not takes が: フラグがないオプション.)
            // ("there is nothing in the file": 何も says the denial, with no particle.)
            const bool nothingAlone = c.subject->pronoun && !c.subject->relative &&
                                      c.vg.neg == c.subject->head &&
                                      norm(static_cast<size_t>(c.subject->head)) == "nothing" &&
                                      !overrides_.count(c.subject->head);
            if (!nothingAlone) emitParticle(c.vg.neg >= 0 && !attributive ? "は" : "が");
            if (floated >= 0) emit(choose(floated, "いくつか"), floated);
        }
        // "there is little reason to ...": hardly any (理由はほとんどない).
        if (c.hardly >= 0) emit(choose(c.hardly, "ほとんど"), c.hardly);
    } else if (c.vg.copula && c.wh >= 0) {
        // "Where is the station?": 駅はどこですか
        emit(translation(c.wh, WordClass::Pronoun), c.wh);
        genPps(false);
    } else {
        genPps(false);
    }
    // ("allows the number to be surrounded by brackets", said as what one can do: the means
    // follows the thing acted on, 数を山括弧で囲めます.)
    const bool meansAfterObject = c.byAgent && c.byAgent->head >= 0 && !c.vg.passive &&
                                  !c.followedBy && !c.ownedBy && c.object &&
                                  c.object->head >= 0 && !agentPhrase(*c.byAgent);
    if (c.followedBy) {
        // The phrase's own noun, or the subject just said, is what the agent comes after.
        if (!c.subject || omitSubject(c, mainClause)) emitParticle(c.precededBy ? "前に" : "後に");
        genNp(*c.byAgent);
        emitParticle("が");
        r_.words[c.byWord].wordClass = WordClass::Preposition;
    } else if (c.ownedBy) {
        genNp(*c.byAgent);
        emitParticle("が");
        r_.words[c.byWord].wordClass = WordClass::Preposition;
    } else if (c.byAgent && c.byAgent->head >= 0 && !meansAfterObject) {
        genNp(*c.byAgent);
        // "written by Peter": によって; "sorted by name": a means, で.
        const bool agent = agentPhrase(*c.byAgent);
        // What a cause or a maker does is said with によって whatever the agent ("damage
        // caused by misuse", "threatened by patents", "defined by law").
        const Reading* done =
            c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
        const bool caused = done && isOneOf(done->lemma,
                                            {"cause", "threaten", "define", "affect", "replace",
                                             "generate", "create", "produce", "publish",
                                             "develop", "determine", "govern", "control",
                                             "own", "invent", "design", "influence", "provide",
                                             "maintain", "distribute", "grant", "release",
                                             "issue", "do", "include"});
        // (A gerund says the means: 再起動することで; the law a thing is governed by, に;
        // what a thing is affected by, its 影響を受ける.)
        emitParticle(accompaniedByMust(c)                    ? "を"
                     : agentActs(c, attributive)             ? "が"
                     : affectedBy(c)                         ? "の"
                     : governedByLaw(c)                      ? "に"
                     : (agent || caused) && !c.byAgent->gerund ? "によって"
                                                               : "で");
        r_.words[c.byWord].wordClass = WordClass::Preposition;
    }
    if (c.wh >= 0 && !c.vg.copula && !(mainClause && howDo(c))) {
        // Wh-word in the position of what it asks for.
        emit(translation(c.wh, WordClass::Pronoun), c.wh);
        const std::string& w = norm(static_cast<size_t>(c.wh));
        if (c.objectGap)
            emitParticle("を");
        else if (w == "where") {
            bool place = c.vg.verb >= 0 &&
                         isOneOf(mainLemma, {"live", "go", "come", "stay", "put", "store", "save",
                                             "keep", "install", "copy", "move"});
            emitParticle(place ? "に" : "で");
        }
    }
    // "send me the report", "we will send you an invoice": the reader and the writer of
    // an instruction or a letter go unsaid (報告書を送ってください). The reader a licence or
    // a right is granted to is said as its holder (あなたに…ライセンスを付与します); a right
    // denied is denied to the reader, next to the denial (…権利をあなたに付与しません).
    const bool readerGranted = c.indirect && c.indirect->head >= 0 && c.indirect->pronoun &&
                               mainLemma == "grant" && c.object && c.object->head >= 0 &&
                               norm(static_cast<size_t>(c.indirect->head)) == "you" &&
                               opt_.choices.find("you") == opt_.choices.end();
    const bool deniedToReader = readerGranted && c.vg.neg >= 0;
    if (c.indirect && c.indirect->head >= 0 && !deniedToReader &&
        !(c.indirect->pronoun && !readerGranted &&
          isOneOf(norm(static_cast<size_t>(c.indirect->head)), {"me", "you", "us"}) &&
          opt_.choices.find(norm(static_cast<size_t>(c.indirect->head))) == opt_.choices.end())) {
        genNp(*c.indirect);
        emitParticle("に");
    }
    if (c.thatClause) {
        const bool outerState = stateClause_;
        const bool how = c.thatWord >= 0 && isOneOf(norm(static_cast<size_t>(c.thatWord)),
                                                    {"how", "where", "what", "when"});
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        const std::string lemma = rd ? rd->lemma : std::string();
        const Clause* outerAct = actDone_;
        if (isOneOf(lemma, {"recommend", "suggest"}) && subjunctivePassive(*c.thatClause))
            actDone_ = c.thatClause.get();
        // ("ensure that the scripts are called at the right time": what a thing ensures is
        // an outcome to come, 呼び出されること; a thing left closed, connected or installed
        // is still a state, 閉じられていること.)
        const Reading* ensured =
            lemma == "ensure" && c.thatClause->vg.verb >= 0
                ? reading(static_cast<size_t>(c.thatClause->vg.verb), WordClass::Verb, kInflEd)
                : nullptr;
        const bool outcome = ensured && c.thatClause->vg.passive &&
                             !isOneOf(ensured->lemma, {"close", "open", "connect", "install",
                                                       "mount", "lock", "enable", "disable"});
        stateClause_ = !how && actDone_ != c.thatClause.get() && !outcome;
        genClause(*c.thatClause, false, false, false);
        stateClause_ = outerState;
        actDone_ = outerAct;
        // 高すぎると思う; 電源が入っていることを確認する
        const bool quoted =
            isOneOf(lemma, {"think", "say", "believe", "hope", "feel", "guess", "suppose",
                            "expect", "assume", "explain", "state", "insist", "report",
                            "claim", "declare"});
        // "pretend that you wrote it": the act pretended takes ふり directly (書いたふりをする).
        const bool pretend = lemma == "pretend";
        const bool whether = c.thatWord >= 0 &&
                             isOneOf(norm(static_cast<size_t>(c.thatWord)),
                                     {"whether", "if", "whether or not"});
        const bool embeddedQuestion = c.thatWord >= 0 && norm(static_cast<size_t>(c.thatWord)) == "which";
        if (how) {
            // The question the verb bears on: に for what it affects, を for what it shows.
            if (!out_.empty() && copulaLast()) out_.pop_back();
            // (What one is sure of stands bare: どのように動作するか確かではない.)
            emitParticle(isOneOf(lemma, {"affect", "influence", "depend on"}) ? "かに"
                         : c.vg.copula && !c.complementAdj.empty()           ? "か"
                                                                              : "かを");
        } else if (embeddedQuestion) {
            if (!out_.empty() && copulaLast()) out_.pop_back();
            // (The question is the verb's object like any other: どのコミットが…かを報告する,
            // どのバージョンが…かを決める; what is checked or found out stands bare:
            // どのバージョンか調べる.)
            emitParticle(c.vg.copula || isOneOf(lemma, {"find out", "check", "see"}) ? "か"
                                                                                     : "かを");
        } else if (whether) {
            if (!out_.empty() && copulaLast()) out_.pop_back();
            // (A likeness asked about is how it looks: テキストファイルのように見えるかどうか,
            // not のようかどうか.)
            if (!out_.empty() && endsWith(out_.back().text, "よう")) out_.back().text += "に見える";
            emit("かどうか", c.thatWord);
            // The question is the verb's object like any other (かどうかを確認する); what one
            // is sure of stands bare (かどうか確かではない).
            if (!c.vg.copula) emitParticle("を");
        } else if (pretend) {
        } else {
            if (!quoted && !out_.empty() && copulaLast())
                out_.back().text = "である";
            // ("agree that you have read them": what one agrees to takes に, 読んだことに
            // 同意する.)
            const char* koto = isOneOf(lemma, {"agree", "become aware"}) || awareOfThat(c)
                                   ? "ことに"
                               : mustBringAbout(c)     ? "ように"
                                                       : "ことを";
            if (c.thatWord >= 0)
                emit(quoted ? "と" : koto, c.thatWord);
            else
                emitParticle(quoted ? "と" : koto);
        }
        if (c.makeIt >= 0) emitMadeState(c);
    }
    const bool wantTo = c.infinitive && !c.object &&
                        (isOneOf(mainLemma, {"want", "would like"}) ||
                         (mainLemma == "wish" && !legal_ && c.toWord >= 0) ||
                         (mainLemma == "like" && c.vg.modalName == "would"));
    // ("A reboot is required to inform the kernel", "This is required to allow ...": what a
    // thing is needed for, カーネルに知らせるために必要です; whom it is required of keeps the
    // need, see needTo.)
    const bool requiredFor = c.infinitive && !c.object && c.vg.passive && !needTo(c) &&
                             mainLemma == "require" && c.toWord >= 0 &&
                             !c.infinitive->subject && !c.infinitive->vg.passive &&
                             !c.infinitive->vg.copula && c.infinitive->vg.verb >= 0;
    const bool complementTo =
        c.infinitive && !wantTo && !c.object && !requiredFor &&
        (c.infinitive->vg.gerund ||
         isOneOf(mainLemma,
                 {"decide", "plan", "hope",   "agree",  "refuse",   "promise", "learn",
                  "like",   "love", "begin",  "start",  "continue", "forget",  "remember",
                  "fail",   "try",  "prefer", "choose", "intend",   "expect",  "attempt",
                  "need",   "wish", "permit", "allow",  "require", "obligate", "decline",
                  "neglect", "opt", "aim"}) ||
         helpsTo(c) ||
         supposedTo(c) || c.haveTo);
    const bool beTo = c.infinitive && c.vg.copula && !c.complementNp &&
                      c.complementAdj.empty() && c.subject && c.subject->head >= 0 &&
                      c.toWord >= 0 && c.kind == ClauseKind::Statement &&
                      (c.vg.modal < 0 || !c.subject->pronoun);
    if (beTo) {
        // "The default is to copy the file": what it is, an act (コピーすることです); "This is
        // to ensure ...": why (確実にするためです).
        // (Of the default in a sentence of its own, what is done by default: see
        // defaultDone.)
        if (mainClause && !attributive && !connective && !c.question && c.vg.neg < 0 &&
            !c.subject->pronoun && !c.subject->next && c.subject->pps.empty() &&
            !c.subject->relative && c.infinitive->vg.verb >= 0 && !c.infinitive->vg.passive &&
            // ("The default is not to use any lock": what is not done by default.)
            (c.infinitive->vg.neg < 0 || c.infinitive->vg.neg == c.toWord - 1) &&
            !c.infinitive->vg.copula &&
            c.subject->first == c.subject->head - 1 &&
            norm(static_cast<size_t>(c.subject->head)) == "default")
            defaultActs_.emplace_back(c.subject->head, c.toWord);
        genClause(*c.infinitive, false, false, false);
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        emit(c.subject->pronoun ? "ため" : "こと", c.toWord);
    } else if (c.makeIt >= 0 && mainLemma == "find") {
        // "may find it useful to read the docs": the act, then what it is found to be
        // (ドキュメントを読むことが有用だと感じる); "may find it useful": それが役に立つと感じる.
        if (c.infinitive) {
            genClause(*c.infinitive, false, false, false);
            if (!out_.empty() && copulaLast()) out_.back().text = "である";
            emit("ことが", c.toWord);
        } else {
            translation(c.makeIt, WordClass::Pronoun);
            emit(choose(c.makeIt, "それ"), c.makeIt);
            emitParticle("が");
        }
        for (int a : c.complementAdj) {
            if (isIntensifier(norm(static_cast<size_t>(a)))) {
                emit(gradingAdverb(a), a);
                continue;
            }
            std::string t = translation(a, WordClass::Adjective);
            if (endsWith(t, "な") || endsWith(t, "の")) t.resize(t.size() - std::string("な").size());
            // (a verb said as the quality keeps its own ending: 役に立つと)
            const ja::PredType type = predType(t);
            if (type != ja::PredType::IAdjective && type != ja::PredType::Godan &&
                type != ja::PredType::Ichidan && type != ja::PredType::Suru)
                t += "だ";
            emit(choose(a, t + "と"), a);
        }
    } else if (c.infinitive && c.makeIt >= 0 && c.complementAdj.size() == 1 &&
               c.infinitive->vg.verb >= 0 && !c.infinitive->vg.copula &&
               !c.infinitive->vg.passive && !c.infinitive->vpNext &&
               !overrides_.count(c.complementAdj[0]) &&
               isOneOf(norm(static_cast<size_t>(c.complementAdj[0])),
                       {"easier", "easy", "possible", "harder", "difficult"})) {
        // "makes it easier to debug": the act made easy is said by the verb itself,
        // デバッグしやすくする (harder: しにくくする); "makes it possible to find": what one
        // can then do, 見つけられるようにする.
        const int adj = c.complementAdj[0];
        const std::string& a = norm(static_cast<size_t>(adj));
        translation(adj, WordClass::Adjective);
        setClass(adj, WordClass::Adjective);
        if (a == "possible") {
            const Clause* outer = ableAct_;
            ableAct_ = c.infinitive.get();
            genClause(*c.infinitive, false, false, false);
            ableAct_ = outer;
            emit(choose(adj, "ように"), adj);
        } else {
            genClause(*c.infinitive, false, true, false);
            if (!out_.empty() && out_.back().text == "、") out_.pop_back();
            emit(choose(adj, isOneOf(a, {"harder", "difficult"}) ? "にくく" : "やすく"), adj);
        }
        setClass(c.toWord, WordClass::Particle);
    } else if (c.infinitive && c.makeIt >= 0) {
        // "makes it possible to copy the file": ファイルをコピーすることを可能にする.
        genClause(*c.infinitive, false, false, false);
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        emit("ことを", c.toWord);
        emitMadeState(c);
    } else if (c.infinitive && c.waitFor) {
        // ダウンロードが終了するのを待つ
        genClause(*c.infinitive, false, false, false);
        emit("のを", c.toWord);
    } else if (c.infinitive && knownTo(c)) {
        // 正しいことが保証されています, 動作することが知られています; what is thought or said
        // of it is quoted (フェアユースであると考えられています).
        genClause(*c.infinitive, false, false, false);
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        emit(isOneOf(mainLemma, {"believe", "think", "say"}) ? "と" : "ことが", c.toWord);
    } else if (easyMade) {
        // (said with the state the object is made in, below)
    } else if (c.infinitive && !wantTo && !complementTo && keptFromBeingDone(*c.infinitive)) {
        // "added to the list to prevent them from being used", "lock it to prevent its files
        // from being pruned": what is kept from being done is the state aimed at, それらが
        // 使用されないように, no act of preventing.
        const Clause& inf = *c.infinitive;
        for (int a : inf.adverbs)
            if (a >= 0) emit(translation(a, WordClass::Adverb), a);
        genNp(*inf.object);
        emitParticle("が");
        genClause(*inf.infinitive, false, false, false);
        ja::Form neg;
        neg.negative = true;
        if (!out_.empty())
            out_.back().text = ja::finite(out_.back().text, predType(out_.back().text), neg).text();
        setClass(c.toWord, WordClass::Particle);
        setClass(inf.toWord, WordClass::Particle);
        translation(inf.vg.verb, WordClass::Verb);
        setClass(inf.vg.verb, WordClass::Verb);
        emit(choose(inf.vg.verb, "ように"), inf.vg.verb);
    } else if (const bool checked = !c.object && isOneOf(mainLemma, {"check", "verify"});
               c.infinitive && !wantTo && !complementTo && ensuredState(*c.infinitive) &&
               (checked || !isOneOf(mainLemma, {"check", "verify", "test", "look"}))) {
        // "trigger a warning to make sure users are aware of it": the state aimed at itself,
        // ユーザーが…に気付くように; "checks to make sure entries do not ...": what is checked
        // is the state itself (…しないことを確認する), no purpose besides the checking.
        const Clause& inf = *c.infinitive;
        genClause(*inf.thatClause, false, false, false);
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        setClass(c.toWord, WordClass::Particle);
        if (inf.thatWord >= 0) setClass(inf.thatWord, WordClass::Conjunction);
        translation(inf.vg.verb, WordClass::Verb);
        setClass(inf.vg.verb, WordClass::Verb);
        emit(choose(inf.vg.verb, checked ? "ことを" : "ように"), inf.vg.verb);
        if (!checked && c.kind == ClauseKind::Imperative && mainClause && !c.asksTo)
            emitParticle(choiceFor("comma", "", "、"));
    } else if (c.infinitive && !wantTo && !complementTo) {
        // Purpose: 牛乳を買うために
        genClause(*c.infinitive, false, false, false);
        // ("Fix the parser to handle long lines": what the thing mended will do, 処理する
        // ように; what a thing is changed or updated to do may be the reader's aim.)
        const bool mendedTo = c.object && !c.infinitive->subject &&
                              isOneOf(mainLemma, {"fix", "patch", "teach"});
        // ("is configured to use libdw", "configure the server to listen on ...": what a
        // thing is set up to do, 使うように設定されている.)
        const bool notTo = !c.infinitive->subject && c.infinitive->vg.neg >= 0 &&
                           c.infinitive->vg.neg < c.infinitive->vg.verb;
        // (So is what a thing is changed or made simpler to do, 呼び出すように変更する, and
        // what one strives to do or not to do, 検出するよう努める, 削除しないように.)
        const bool configuredTo = ((c.object || c.vg.passive) && !c.infinitive->subject &&
                                   isOneOf(mainLemma, {"configure", "set up", "program",
                                                       "adjust", "tune", "customize",
                                                       "customise", "reconfigure", "modify",
                                                       "change", "alter", "simplify",
                                                       "rewrite", "tweak"})) ||
                                  (!c.infinitive->subject && isOneOf(mainLemma, {"try hard", "strive", "endeavor", "endeavour"})) ||
                                  notTo;
        // ("reverts the directory to match the commit", "updated to follow RFC 8439": a
        // purpose of being in line with a thing is the state aimed at, 一致するように.)
        const Reading* aimRd =
            c.infinitive->vg.verb >= 0 && !c.infinitive->vpNext
                ? reading(static_cast<size_t>(c.infinitive->vg.verb), WordClass::Verb)
                : nullptr;
        const bool inLine = aimRd && c.infinitive->vg.neg < 0 &&
                            isOneOf(aimRd->lemma, {"match", "follow", "conform", "comply with",
                                                   "conform to", "comply", "correspond",
                                                   "correspond to", "fit", "reflect"});
        // ("has sufficient rights to grant the license", "is sufficient to switch":
        // what it is enough for, 付与するのに十分な.)
        const auto enoughWord = [&](int w) {
            return w >= 0 && isOneOf(norm(static_cast<size_t>(w)), {"sufficient", "enough"});
        };
        const bool enoughFor =
            (c.object && c.object->head >= 0 &&
             (enoughWord(c.object->det) ||
              std::any_of(c.object->adjectives.begin(), c.object->adjectives.end(),
                          enoughWord))) ||
            (c.vg.copula && !c.complementAdj.empty() && enoughWord(c.complementAdj.back()));
        // ("set the variable to be the same as the name": what the thing is set to, 名前と
        // 同じに設定する.)
        // (an adjective, its adverb form: 大きく設定する)
        const bool setTo = !c.vg.passive && c.object && !c.infinitive->subject &&
                           c.infinitive->vg.copula && !c.infinitive->vg.passive &&
                           c.infinitive->vg.neg < 0 && isOneOf(mainLemma, {"set", "configure"}) &&
                           !out_.empty();
        const bool setToAdjective =
            setTo && !c.infinitive->complementAdj.empty() &&
            out_.back().word == c.infinitive->complementAdj.back() &&
            predType(out_.back().text) == ja::PredType::IAdjective;
        // An instruction's purpose reads "to do this, ...": 続行するには、Enterを押してください.
        if (setToAdjective) {
            out_.back().text =
                ja::connective(out_.back().text, ja::PredType::IAdjective).text();
            setClass(c.toWord, WordClass::Particle);
        } else if (setTo && copulaLast()) {
            out_.pop_back();
            emit("に", c.toWord);
        } else if (c.kind == ClauseKind::Imperative && mainClause && !c.asksTo && enoughFor) {
            emit("のに", c.toWord);
        } else if (c.kind == ClauseKind::Imperative && mainClause && !c.asksTo) {
            // ("set the PATH variable to include the directory": what a thing is set or
            // changed to do, 含むように.)
            emit(c.infinitive->enables || mendedTo || notTo || configuredTo ? "ように" : "には",
                 c.toWord);
            emitParticle(choiceFor("comma", "", "、"));
        } else {
            // "to allow applications to check ...": so that they can (確認できるように); "are
            // configured to be trusted": the state aimed at (信頼されるように).
            // ("is designed to work with large files": what it was made for, 動作するように.)
            const bool designed =
                c.vg.passive && c.vg.verb >= 0 &&
                reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "design";
            const bool state = c.vg.passive && c.infinitive->vg.verb < 0 ? c.infinitive->vg.copula
                               : (c.vg.passive && norm(static_cast<size_t>(c.toWord + 1)) == "be") ||
                                     designed;
            if (state && !judgedAs(c).empty()) {
                // "is held to be unenforceable": what it is judged to be (執行不能と判断される).
                if (!out_.empty() && copulaLast()) out_.pop_back();
                emit("と", c.toWord);
            } else {
                if (state && !out_.empty() && copulaLast()) out_.back().text = "である";
                // ("takes ten minutes to complete", "takes time to type": the time the act
                // takes, 完了するのに10分かかる.)
                // (what is said after it is not yet translated: the unit by its word)
                const auto duration = [&](const NounPhrase& np) {
                    return np.head >= 0 &&
                           isOneOf(norm(static_cast<size_t>(np.head)),
                                   {"time", "while", "second", "seconds", "minute", "minutes",
                                    "hour", "hours", "day", "days", "week", "weeks"});
                };
                const bool timeTaken =
                    mainLemma == "take" && c.object && !state &&
                    (duration(*c.object) ||
                     (c.object->head >= 0 &&
                      isOneOf(norm(static_cast<size_t>(c.object->head)), {"minimum", "maximum"}) &&
                      c.object->pps.size() == 1 && duration(c.object->pps[0].object)));
                // ("you may need some of the tools to build groff", "requires a C99
                // compiler to build": what it takes to do it, ビルドするには…が必要です.)
                // (What the writers need keeps their purpose, and so does a licence's: 守る
                // ために.)
                const bool writers = c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                                     isOneOf(norm(static_cast<size_t>(c.subject->head)), {"we", "i"});
                const bool neededFor = c.object && !c.vg.passive && !state && !c.asksTo &&
                                       !c.infinitive->subject && !legal_ && !writers &&
                                       isOneOf(mainLemma, {"need", "require"});
                // ("These keys are no longer used to sign files": what a thing is not used
                // for is set apart, 署名するには使われていません.)
                const bool notUsedFor =
                    c.vg.passive && mainLemma == "use" && !c.infinitive->subject && !legal_ &&
                    c.vg.modal < 0 &&
                    (c.vg.neg >= 0 ||
                     std::any_of(c.adverbs.begin(), c.adverbs.end(), [&](int a) {
                         return norm(static_cast<size_t>(a)) == "no longer";
                     }));
                // ("shall not be construed to grant permission", "shall be deemed to create a
                // relationship": what a licence is read as doing, 付与するものと解釈される.)
                const bool readAs = c.vg.passive && !c.infinitive->subject &&
                                    isOneOf(mainLemma, {"construe", "deem"});
                if (readAs && !out_.empty() && copulaLast()) out_.back().text = "である";
                // ("has many options to enable features", "contains functionality to
                // convert names": what the thing had or held is there for the act, 有効にする
                // ための多くのオプションがあります.)
                const bool heldFor =
                    !state && !c.vg.passive && c.object && c.object->head >= 0 &&
                    !c.object->pronoun && !c.indirect && !c.infinitive->subject &&
                    c.toWord == phraseEnd(*c.object) + 1 && !legal_ &&
                    isOneOf(mainLemma, {"have", "contain", "provide", "offer", "include"});
                // ("You can use the quiet option to suppress the warning": what the reader
                // uses for an end is said by the end, 警告を抑制するには…を使うことができます;
                // of a thing just spoken of, テストするのに使うことができます.)
                const bool readerUses =
                    mainLemma == "use" && !c.vg.passive && !state && !legal_ && c.object &&
                    !c.infinitive->subject && c.subject && c.subject->pronoun &&
                    c.subject->head >= 0 && !c.subject->next &&
                    isOneOf(norm(static_cast<size_t>(c.subject->head)), {"you", "one"}) &&
                    choiceFor(norm(static_cast<size_t>(c.subject->head)), "", "").empty();
                // ("ssh uses them to establish a connection", "this manpage uses APT to refer
                // to them": what a thing uses is what it does the act with, 確立するのに使う.)
                const bool thingUses = mainLemma == "use" && !c.vg.passive && !state &&
                                       !legal_ && c.object && c.object->head >= 0 &&
                                       !c.infinitive->subject && !readerUses &&
                                       !c.infinitive->vpNext && c.infinitive->vg.neg < 0 &&
                                       c.kind == ClauseKind::Statement;
                // ("is fast to decompress", "is a good function to use", "the preferred
                // backend to use": what a quality holds for is the act, not an end aimed
                // at, 展開するのに速い, 使うのに良い関数.)
                // (Not a need, 保存するために必要です, nor a thing made for an end, 修正する
                // ために更新したバージョン.)
                const auto quality = [&](int a) {
                    return isOneOf(norm(static_cast<size_t>(a)),
                                   {"fast", "faster", "fastest", "quick", "quicker", "slow",
                                    "slower", "easy", "easier", "hard", "difficult", "good",
                                    "better", "best", "safe", "safer",
                                    "unsafe", "preferred", "preferable", "ideal", "suitable",
                                    "unsuitable", "appropriate", "convenient", "useful",
                                    "handy", "simple", "simpler", "efficient", "cheap",
                                    "cheaper", "expensive", "costly", "practical"});
                };
                const bool qualityFor =
                    c.vg.copula && !c.vg.passive && !state && !c.infinitive->subject &&
                    !c.infinitive->vg.copula && c.infinitive->vg.verb >= 0 &&
                    ((!c.complementAdj.empty() && quality(c.complementAdj.back())) ||
                     (c.complementAdj.empty() && c.complementNp && c.complementNp->head >= 0 &&
                      !c.complementNp->next &&
                      std::any_of(c.complementNp->adjectives.begin(),
                                  c.complementNp->adjectives.end(), quality)));
                emit(readAs                                  ? "ものと"
                     : requiredFor && c.infinitive->enables ? "ようにするために"
                     : readerUses && c.object->pronoun       ? "のに"
                     : notUsedFor || readerUses              ? "には"
                     : c.infinitive->enables || state || c.asksTo || mendedTo || inLine ||
                             configuredTo
                         ? "ように"
                     : timeTaken || enoughFor || qualityFor || thingUses                ? "のに"
                     : neededFor                                                        ? "には"
                     : heldFor                                                          ? "ための"
                                                                                        : "ために",
                     c.toWord);
                if (neededFor && mainClause) emitParticle(choiceFor("comma", "", "、"));
            }
        }
    }
    // "Do you want to reload it?": the thing just spoken of goes unsaid as an object (再読み込み
    // しますか), unless a choice for "it" writes it.
    // An adverb that sets the scene ("for more information": 詳細については) comes first.
    for (int a : c.adverbs)
        if (topicAdverb(a) && a != saidAdverb_ && !adverbAfterSubject(c, a)) {
            std::string t = translation(a, WordClass::Adverb);
            const Pp* about = aboutAfter(c, a);
            if (about && endsWith(t, "については")) {
                // (what the details are about owns them: オプションの詳細については)
                genNp(about->object);
                std::string particle = "について";
                purposeOfAct(about->object, particle, about->prep);
                emit(particle == "について" ? std::string("の") : particle + "の", about->prep);
            }
            const bool opens = out_.empty() || out_.back().text == choiceFor("comma", "", "、");
            emit(t, a);
            if (about || (opens && endsWith(t, "のために")))
                emitParticle(choiceFor("comma", "", "、"));
        }
    // So do the things just listed ("review these limits and tune them": 調整する).
    const std::string objectWord = c.object && c.object->head >= 0 ? norm(static_cast<size_t>(c.object->head)) : "";
    const bool itObject = c.object && c.object->pronoun && c.object->head >= 0 && !c.object->next &&
                          c.object->partOf < 0 &&
                          ((objectWord == "it" && choiceFor("it", "", "").empty() && !itSaidAsIt(c)) ||
                           // (the reader asked to do a thing: 言語を選択するように求めます)
                           (objectWord == "you" && c.asksTo && !legal_ &&
                            choiceFor("you", "", "").empty()) ||
                           (objectWord == "them" && !c.indirect && choiceFor("them", "", "").empty() &&
                            pluralBefore(static_cast<size_t>(c.object->head))));
    if (itObject) setClass(c.object->head, WordClass::Pronoun);
    // The object and its particle, for this clause's verb or for the second of two verbs
    // that share it.
    auto genObject = [&](const Clause& oc, const std::string& lemma, bool owns) {
        // ("supports copying other metadata", "stop tracking a file": what is begun, ended
        // or supported is the act named as a thing, メタデータのコピーをサポートする.)
        if (!(isOneOf(lemma, {"support", "stop", "resume", "start", "begin", "continue",
                              "finish", "complete", "turn off", "turn on", "disable",
                              "enable", "speed up", "slow down", "simplify"}) &&
              actAsThing(*oc.object)))
            genNp(*oc.object);

        // Verbs translated by an adjective take their object with が (好きだ, 欲しい).
        std::string verbText;
        if (oc.vg.verb >= 0 && known(static_cast<size_t>(oc.vg.verb)))
            verbText = verbTranslation(oc);
        ja::PredType vt = predType(verbText);
        bool adjectival = (vt == ja::PredType::IAdjective) || endsWith(verbText, "だ");
        // Verbs of going take their destination with に ("came home": 家に来た).
        // Verbs of going, and verbs whose Japanese takes its partner with に or と.
        bool toPartner =
            isOneOf(lemma, {"go", "come", "arrive", "answer", "resemble", "obey", "ride",
                            "attend", "reach", "depend on", "rely on", "belong to",
                            "conform to", "respond to", "comply with", "be bound by"}) ||
            // (what one heeds takes に, 問題に注意する; what one knows of takes を)
            (lemma == "be aware of" && verbText != "認識している") ||
            // (One joins a group, グループに参加する; lines joined together take を, 行を結合する.)
            (lemma == "join" && verbText != "結合する") ||
            (lemma == "enter" && verbText == "入る") ||
            // ("ask the administrator": the person asked takes に, 管理者に尋ねる.)
            (lemma == "ask" && isAnimateTranslation(headTranslation(*oc.object))) ||
            // (So does one told or signalled: ユーザーに通知する, 親プロセスに知らせる.)
            (isOneOf(verbText, {"通知する", "知らせる"}) &&
             (isAnimateTranslation(headTranslation(*oc.object)) ||
              endsWith(headTranslation(*oc.object), "プロセス"))) ||
            // (What one gets takes を, 警告を受け取る; only a place reached takes に.)
            (lemma == "get" && (verbText == "着く" || verbText == "到着する")) ||
            (lemma == "return" && (verbText == "戻る" || verbText == "帰る")) ||
            verbText == "従う" || verbText == "会う" ||
            // ("becomes the new default": what it turns into, 新しいデフォルトになる.)
            verbText == "なる" ||
            // (Japanese verbs that take what they bear on with に: パターンに一致する.)
            isOneOf(verbText, {"一致する", "影響する", "違反する", "対応する", "アクセスする",
                               "参加する", "反する", "準拠する", "つながる", "対処する",
                               "署名する", "言及する", "注意する", "失敗する", "遭遇する",
                               "匹敵する", "続く", "感謝する", "帰属する", "該当する",
                               "当てはまる", "気付く", "属する", "移行する"}) ||
            // ("log into the system": where one logs in, システムにログインする.)
            isOneOf(verbText, {"ログインする", "ログオンする"}) ||
            // ("switch to the new interface": what one switches to, 新しいインターフェースに.)
            (lemma == "switch to" && verbText == "切り替える") ||
            endsWith(verbText, "連絡する") || endsWith(verbText, "電話する") ||
            // "applies to all users": a verb said in the passive takes them with に
            endsWith(verbText, "される") || (lemma == "call" && endsWith(verbText, "電話する")) ||
            oc.asksTo;
        bool with = isOneOf(lemma, {"marry", "fight"});
        // "takes precedence over the file": what a thing comes before is what it is set
        // against, ファイルより優先される.
        const bool over = endsWith(lemma, " over") && endsWith(verbText, "優先される");
        // "damages arising from the use": what a thing comes out of takes から (使用から生じる).
        bool from = isOneOf(lemma, {"arise from", "arise out of", "arise in any way out of",
                                    "result from", "stem from"});
        // What a thing consists of says what makes it up, で (コマンドで構成される).
        bool parts = isOneOf(lemma, {"consist of", "be composed of", "be made up of"});
        // A verb whose Japanese holds its own object (名前を変更する, 電源を入れる) takes the
        // English object as that object's owner: ファイルの名前を変更する.
        // (Shared with a verb before it that takes it plainly, it is that one's object too:
        // "remove or rename the file", ファイルを削除または名前を変更する.)
        bool ownObject = !adjectival && !owns && !toPartner &&
                         verbText.find("を") != std::string::npos &&
                         (&oc == &c || c.vg.verb < 0 ||
                          !known(static_cast<size_t>(c.vg.verb)) ||
                          verbTranslation(c).find("を") != std::string::npos);
        // "wait a minute", "takes ten minutes": a duration needs no particle.
        bool duration = (oc.object->number >= 0 ||
                         (oc.object->det >= 0 &&
                          isOneOf(norm(static_cast<size_t>(oc.object->det)),
                                  {"a", "an", "a few", "few", "several"}))) &&
                        isDurationTranslation(headTranslation(*oc.object));
        // ("takes a minimum of 10 minutes": 最低10分かかる.)
        if (oc.object->pps.size() == 1 && oc.object->head >= 0 &&
            isOneOf(norm(static_cast<size_t>(oc.object->head)), {"minimum", "maximum"}) &&
            oc.object->pps[0].object.number >= 0 &&
            isDurationTranslation(headTranslation(oc.object->pps[0].object)))
            duration = true;
        // A dictionary that gives the particle of the verb's object decides it.
        std::string registered;
        const Reading* vr =
            oc.vg.verb >= 0 ? reading(static_cast<size_t>(oc.vg.verb), WordClass::Verb) : nullptr;
        if (vr && !owns) {
            if (auto it = vr->objectParticles.find(verbText); it != vr->objectParticles.end())
                registered = it->second;
        }
        // ("remains with the author": a verb whose Japanese opens with its particle, に帰属
        // する, takes the object with that one.)
        // (So does "do without": なしで済ませる, what is done without.)
        const bool ownParticle =
            !owns && verbText.size() > 6 &&
            (verbText.compare(0, 3, "に") == 0 || verbText.compare(0, 3, "と") == 0 ||
             verbText.compare(0, 9, "なしで") == 0);
        // ("are called \"filters\"": the name a thing is called by, 「フィルター」と呼ばれる.)
        const bool calledName = oc.vg.passive && isOneOf(lemma, {"call", "name"}) &&
                                oc.object->head >= 0 && !oc.object->pronoun;
        if (calledName)
            emitParticle("と");
        else if (happensToObject(oc) && !owns)
            emitParticle(oc.vg.neg >= 0 ? "は" : "が");  // ケーパビリティは変わりません
        else if (oc.object->neither >= 0 ||
                 (oc.object->next && oc.object->conjWord >= 0 &&
                  norm(static_cast<size_t>(oc.object->conjWord)) == "nor"))
            emitParticle("も");  // ファイルもキーもコピーしない
        else if (nothingObject(*oc.object))
            ;  // "prints nothing": 何も出力しない, its も said already
        else if (ownParticle)
            ;
        else if (!duration && !registered.empty())
            emitParticle(registered);
        else if (precedesWith(oc))
            emitParticle("の前に");
        // ("The argument must follow the option letter": what comes after a thing, その後に
        // 続く.)
        else if (verbText == "続く" && !oc.vg.passive && !duration)
            emitParticle("の後に");
        else if (!duration)
            // ("takes time": what it costs is かかる's subject, 時間がかかる.)
            // (What is made so comes to be so: ファイルがスパースになる.)
            emitParticle(adjectival || owns || verbText == "かかる" ||
                                 (&oc == becomes_ && oc.objectAdj >= 0 && !oc.infinitive)
                             ? "が"
                         : parts            ? "で"
                         : over             ? "より"
                         : toPartner        ? "に"
                         : with             ? "と"
                         : from             ? "から"
                         : ownObject        ? "の"
                                            : "を");
        if (from && oc.inConnection >= 0) {
            emitParticle(choiceFor("comma", "", "、"));
            translation(oc.connectionOr, WordClass::Conjunction);
            emit(choose(oc.connectionOr, "または"), oc.connectionOr);
            translation(oc.inConnection, WordClass::Preposition);
            emit(choose(oc.inConnection, "それに関連して"), oc.inConnection);
        }
    };
    // "may not copy or distribute the file": the two verbs share the object, said first
    // (ファイルをコピーし、または配布してはならない).
    // ("copy, distribute or modify the file": the last of several verbs holds the object.)
    const Clause* holder = c.vpNext.get();
    while (holder && !holder->object && holder->vpNext && holder->vg.verb >= 0 &&
           !holder->vg.copula && holder->pps.empty() && !holder->infinitive &&
           !holder->thatClause && !holder->indirect && holder->adverbs.empty())
        holder = holder->vpNext.get();
    const bool objectFirst =
        !objectSaid_ && !c.object && holder && holder->object && holder->object->head >= 0 &&
        !holder->object->pronoun && !holder->subject && !holder->indirect &&
        c.vg.verb >= 0 && !c.vg.copula && holder->vg.verb >= 0 && !holder->vg.copula &&
        (c.pps.empty() || c.ppsShared) && !c.infinitive && !c.thatClause && !c.indirect &&
        // ("We specifically permit and encourage the use": an adverb in -ly before the
        // first verb stays with the verbs, このソフトウェアの使用を特に許可し、奨励します.)
        // (One after the object that the list shares, "with or without fee", is said after it.)
        std::all_of(c.adverbs.begin(), c.adverbs.end(),
                    [&](int a) {
                        return a >= 0 && ((a < c.vg.verb &&
                                           (endsWith(norm(static_cast<size_t>(a)), "ly") ||
                                            a == sharedAlso(c))) ||
                                          (c.ppsShared && a > phraseEnd(*holder->object)));
                    }) &&
        c.vg.passive == holder->vg.passive &&
        // ("fail or lose data", "boot or lose functionality": a verb that takes no object
        // shares none.)
        !isOneOf(mainLemma, {"fail", "boot", "exit", "succeed", "crash", "hang", "die",
                             "quit", "abort", "happen", "occur", "exist", "proceed",
                             "work", "wait", "arise", "panic"});
    if (c.means) {
        const Clause* outerMeans = meansAct_;
        meansAct_ = c.means.get();
        genClause(*c.means, false, true, false);
        meansAct_ = outerMeans;
    }
    // ("back up the data first": まずデータをバックアップする.)
    // ("and then this file": a then right before the object goes before it, その後この
    // ファイルを.)
    if (const int then = thenBeforeObject(c); then >= 0)
        emit(translation(then, WordClass::Adverb), then);
    for (int a : saidBeforeObject)
        if (!isOneOf(norm(static_cast<size_t>(a)), {"instead", "actually"}) &&
            std::find(timeFirst.begin(), timeFirst.end(), a) == timeFirst.end())
            emit(translation(a, WordClass::Adverb), a);
    if (const int first = doneFirst(c); first >= 0 && c.object && c.object->head >= 0) {
        translation(first, WordClass::Adverb);
        emit(choose(first, "まず"), first);
    }
    if (objectFirst) {
        // ("configure and build the libraries as well as GDB": what comes in addition to the
        // object shared goes before it, GDBに加えてライブラリを設定し、ビルドします.)
        for (const auto& pp : holder->pps)
            if (pp.prep == phraseEnd(*holder->object) + 1 && pp.conj < 0 && pp.notWord < 0 &&
                pp.object.head >= 0 && !pp.fronted &&
                isOneOf(norm(static_cast<size_t>(pp.prep)), {"as well as", "in addition to"}) &&
                choiceFor(norm(static_cast<size_t>(pp.prep)), "C", "").empty()) {
                genNp(pp.object);
                emit(translation(pp.prep, WordClass::Preposition), pp.prep);
                ppSaid_ = &pp;
            }
        // (The first verb's way of taking it: "receive or get the code" is コードを.)
        genObject(*holder, mainLemma, false);
        objectSaid_ = holder;
    } else if (objectSaid_ == &c) {
        objectSaid_ = nullptr;
    } else if (c.object && c.object->head >= 0 && !itObject) {
        if (forOfObject) {
            genNp(forOfObject->object);
            emit("の", forOfObject->prep);
        }
        genObject(c, mainLemma, possession);
        if (deniedToReader) {
            genNp(*c.indirect);
            emitParticle("に");
        }
    }
    if (meansAfterObject) {
        genNp(*c.byAgent);
        emitParticle("で");
        r_.words[c.byWord].wordClass = WordClass::Preposition;
    }
    genPps(true);
    if (c.sharedPrep >= 0 && ((c.vpNext && !c.vpNext->pps.empty()) || !c.alsoPps.empty())) {
        // "derived from or based on X": the object with the first, それ with the second
        // (Xから派生した、またはそれに基づく).
        const Pp& shared = c.alsoPps.empty() ? c.vpNext->pps.front() : c.alsoPps.front();
        genNp(shared.object);
        translation(c.sharedPrep, WordClass::Preposition);
        const PrepRule* rule = prepRule(norm(static_cast<size_t>(c.sharedPrep)));
        emit(choose(c.sharedPrep, rule ? std::string(rule->verbParticle) : std::string("に")),
             c.sharedPrep);
        saidAsIt_ = &shared.object;
    }
    // ("This option used to be the default": the time before, 以前は, unless the sentence
    // names it.)
    if (c.vg.modal >= 0 && c.vg.modalName == "used to" && !formerTime())
        emit(choose(c.vg.modal, "以前は"), c.vg.modal);
    for (int a : c.adverbs) {
        // ("run it three times": how often, 3回.)
        if (countOfTimesAt(static_cast<size_t>(a))) {
            setClass(a, WordClass::Number);
            emit(numberText(a), a);
            setClass(a + 1, WordClass::Noun);
            translation(a + 1, WordClass::Noun);
            emit(choose(a + 1, "回"), a + 1);
            continue;
        }
        // ("mounted read-only": in that state, 読み取り専用で; "changed to read-only": made
        // to be in it, 読み取り専用に.)
        if (usedInState(static_cast<size_t>(a))) {
            std::string t = translation(a, WordClass::Adjective);
            const bool to = norm(static_cast<size_t>(a) - 1) == "to";
            if (!overrides_.count(a) && t.size() > 3 && (endsWith(t, "の") || endsWith(t, "な")))
                t = choose(a, t.substr(0, t.size() - 3) + (to ? "に" : "で"));
            emit(t, a);
            continue;
        }
        // ("marked as shared", "mark it as good or bad": what it is taken as, 共有として,
        // 良いまたは悪いものとして.)
        if (isOneOf(norm(static_cast<size_t>(a)), {"as", "as being"})) {
            const size_t end = statesAfterAs(static_cast<size_t>(a) + 1);
            bool thing = false;
            for (size_t k = static_cast<size_t>(a) + 1; k < end; ++k) {
                const int s = static_cast<int>(k);
                if (isOneOf(norm(k), {"or", "and"})) {
                    setClass(s, WordClass::Conjunction);
                    emit(norm(k) == "or" ? choiceFor("or", "AJ", "または")
                                         : choiceFor("and", "AJ", "と"),
                         s);
                    continue;
                }
                const bool adjective = has(k, WordClass::Adjective);
                setClass(s, adjective ? WordClass::Adjective : WordClass::Verb);
                std::string t = adjective ? translation(s, WordClass::Adjective)
                                          : translation(s, WordClass::Verb, kInflEd);
                const ja::PredType type = predType(t);
                if (t.size() > 3 && (endsWith(t, "な") || endsWith(t, "の"))) {
                    t.resize(t.size() - 3);
                } else if (type == ja::PredType::Suru && t.size() > 6) {
                    t.resize(t.size() - 6);
                } else if (!adjective) {
                    t = doneState(s);
                    thing = true;
                } else {
                    thing = true;
                }
                emit(choose(s, t), s);
            }
            emit(choose(a, thing ? "ものとして" : "として"), a);
            continue;
        }
        // (An embedded "where" asks the place: どこで使用されるか, どこにあるか.)
        // ("described below": where the text does it, 以下で.)
        if (isPlaceAdverb(norm(static_cast<size_t>(a))) || norm(static_cast<size_t>(a)) == "where" ||
            (isOneOf(norm(static_cast<size_t>(a)), {"below", "above"}) && describedWhere(c))) {
            // ここに住む, ここで待つ
            emit(placeInText(a, mainLemma), a);
            bool place = c.vg.copula || c.kind == ClauseKind::Existential ||
                         isOneOf(mainLemma, {"live", "stay", "come", "go", "put", "arrive",
                                             "return", "sit", "stand", "remain", "list"});
            emitParticle(place ? "に" : "で");
            continue;
        }
        if (topicAdverb(a) || adverbAfterSubject(c, a)) continue;  // written before
        if (a == subjectToo(c)) continue;  // (said with the subject: -kも)
        // ("will hopefully be fixed": said by the 見込み that closes the predicate.)
        if (mainClause && !connective && !attributive && a == hopedFuture(c) &&
            choiceFor("will", "", "").empty())
            continue;
        if (a == neverWord(c) && mainClause && !attributive && !connective) continue;
        if (a == nowCameToBe(c, mainClause, attributive)) continue;  // said at the end
        if (a == noLongerCameToBe(c, mainClause, connective, attributive)) continue;
        // "APT is also available at other locations": also right after a phrase says that
        // phrase too (他の場所でも);
        // は/が/を give way to も, other case particles take it after them.
        // "as well" after the phrase it adds says the same (一覧も表示する).
        // ("can also generate": the も goes with the ability, 生成することもできる.)
        if (a == alsoAbility(c) && (!c.vpNext || a == sharedAlso(c))) {
            translation(a, WordClass::Adverb);
            choose(a, "も");
            continue;
        }
        // ("The libraries are also maintained as part of it": what is done to the subject
        // too, the subject's も, ライブラリもこのプロジェクトの一部として保守されています;
        // done by someone too keeps it with the doer, …によっても.)
        // (So does a "too" closing the clause right after the verb: "the file is removed
        // too", ファイルも; after a phrase it is that phrase's, ファイルにも.)
        const bool tooClosing = norm(static_cast<size_t>(a)) == "too" && a == c.vg.verb + 1 &&
                                (!at(static_cast<size_t>(a) + 1) ||
                                 isPunct(static_cast<size_t>(a) + 1));
        if ((isOneOf(norm(static_cast<size_t>(a)), {"also", "as well"}) || tooClosing) &&
            !overrides_.count(a) &&
            !opt_.choices.count(norm(static_cast<size_t>(a))) && c.vg.passive &&
            (c.vg.modal < 0 || c.vg.modalName == "will") && c.subject && !c.byAgent &&
            subjectTopicAt < out_.size() && out_[subjectTopicAt].word < 0 &&
            (out_[subjectTopicAt].text == "は" || out_[subjectTopicAt].text == "が")) {
            translation(a, WordClass::Adverb);
            out_[subjectTopicAt] = Term{choose(a, "も"), a};
            continue;
        }
        if (a == saidAdverb_) continue;  // said before a condition written after the clause
        if (a == insteadFirst) continue;  // said before the subject
        if (std::find(saidBeforeObject.begin(), saidBeforeObject.end(), a) !=
            saidBeforeObject.end())
            continue;
        if (a == alsoSaid_) {
            translation(a, WordClass::Adverb);
            choose(a, "も");
            continue;
        }
        // ("You are also told whether ...": the question too, かどうかも.)
        if (isOneOf(norm(static_cast<size_t>(a)), {"also", "as well"}) && !overrides_.count(a) &&
            !opt_.choices.count(norm(static_cast<size_t>(a))) && !out_.empty() &&
            out_.back().text == "かどうか" && c.thatWord == out_.back().word) {
            translation(a, WordClass::Adverb);
            out_.push_back(Term{choose(a, "も"), a});
            continue;
        }
        if (isOneOf(norm(static_cast<size_t>(a)), {"also", "as well"}) && !overrides_.count(a) &&
            !opt_.choices.count(norm(static_cast<size_t>(a))) && !out_.empty() &&
            (out_.back().word < 0 ||
             r_.words[out_.back().word].wordClass == WordClass::Preposition)) {
            const std::string& before = out_.back().text;
            if (out_.back().word < 0 && isOneOf(before, {"は", "が", "を"})) {
                translation(a, WordClass::Adverb);
                out_.back() = Term{choose(a, "も"), a};
                continue;
            }
            if (isOneOf(before, {"に", "で", "から", "へ", "には", "では"}) ||
                (before.size() > 3 && endsWith(before, "て"))) {
                translation(a, WordClass::Adverb);
                out_.push_back(Term{choose(a, "も"), a});
                continue;
            }
        }
        if (isOneOf(norm(static_cast<size_t>(a)), {"below", "above"}) && c.subjectGap &&
            c.vg.passive) {
            // "the terms described below": where the text says it (以下で説明される);
            // what is listed there is written there (以下に記載された).
            emit(placeInText(a, mainLemma), a);
            emitParticle(mainLemma == "list" ? "に" : "で");
            continue;
        }
        if (norm(static_cast<size_t>(a)) == "what") {
            // The object asked for: 何を; after be the complement (何か).
            emit(translation(a, WordClass::Pronoun), a);
            if (!c.vg.copula) emitParticle("を");
            continue;
        }
        // ("restores the permissions too early", "is removed too quickly": "too" before an
        // adverb is its excess, あまりに早く, no also.)
        if (norm(static_cast<size_t>(a)) == "too" && !overrides_.count(a) &&
            !opt_.choices.count("too") &&
            std::find(c.adverbs.begin(), c.adverbs.end(), a + 1) != c.adverbs.end() &&
            has(static_cast<size_t>(a) + 1, WordClass::Adverb)) {
            translation(a, WordClass::Adverb);
            emit(choose(a, "あまりに"), a);
            continue;
        }
        std::string t = translation(a, WordClass::Adverb);
        // "not ... yet", "there is no ... yet": まだ.
        if (norm(static_cast<size_t>(a)) == "yet" && c.vg.neg >= 0) t = choose(a, "まだ");
        // "may even fail": 場合によっては失敗することがある; "does not even start": the
        // denial alone says it (開始しません).
        if (norm(static_cast<size_t>(a)) == "even")
            t = c.vg.neg >= 0 && c.vg.neg + 1 == a ? std::string() : choose(a, "場合によっては");
        // ("is not always possible": the not denies the always, 必ずしも可能ではない.)
        if (norm(static_cast<size_t>(a)) == "always" && c.vg.neg >= 0 && c.vg.neg + 1 == a &&
            norm(static_cast<size_t>(c.vg.neg)) == "not" && &c != notAlways_ &&
            !overrides_.count(a))
            t = choose(a, "必ずしも");
        // "is not precisely defined", "are not fully integrated": the not denies the degree,
        // not the act (正確には定められていません, 完全には統合されていない).
        if (c.vg.neg >= 0 && c.vg.neg < a && !overrides_.count(a) && endsWith(t, "に") &&
            isOneOf(norm(static_cast<size_t>(a)), {"precisely", "exactly", "fully", "completely",
                                                   "entirely", "totally", "strictly"}))
            t += "は";
        // "This is typically used with ...", "Ccache normally reads ...": how things usually
        // stand is said right after the topic (これは通常、…で使われます).
        if (mainClause && !attributive && subjectTopicAt != static_cast<size_t>(-1) &&
            subjectTopicAt + 1 < out_.size() &&
            out_[subjectTopicAt].word < 0 && out_[subjectTopicAt].text == "は" && c.subject &&
            a > c.subject->last && (c.vg.verb < 0 || a < c.vg.verb) && !overrides_.count(a) &&
            isOneOf(norm(static_cast<size_t>(a)), {"usually", "normally", "typically", "generally"})) {
            const auto at = out_.begin() + static_cast<std::ptrdiff_t>(subjectTopicAt) + 1;
            const bool comma = at->text == choiceFor("comma", "", "、");
            out_.insert(at, Term{t, a});
            if (!comma)
                out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(subjectTopicAt) + 2,
                            Term{choiceFor("comma", "", "、"), -1});
            else if (norm(static_cast<size_t>(a)) == "generally")
                // (after a topic set off by its comma, 一般に follows it: …は、一般に)
                std::swap(out_[subjectTopicAt + 1], out_[subjectTopicAt + 2]);
            continue;
        }
        if (a == thenBeforeObject(c)) continue;  // said before the object
        if (a == doneFirst(c)) {
            if (c.object && c.object->head >= 0) continue;  // said before the object
            t = choose(a, "まず");
        }
        // "copying or otherwise using it": in some other way (その他の方法で使用する).
        if (norm(static_cast<size_t>(a)) == "otherwise" && a == c.first && a > 0 &&
            isOneOf(norm(static_cast<size_t>(a - 1)), {"or", "and"}))
            // ("configured and otherwise ready": in other respects, その他の点では)
            t = choose(a, c.vg.copula ? "その他の点では" : "その他の方法で");
        // ("is not too much damaged": not so very, それほど; "too much changed": あまりにも.)
        if (norm(static_cast<size_t>(a)) == "too much" && !overrides_.count(a))
            t = choose(a, c.vg.neg >= 0 ? "それほど" : "あまりにも");
        // ("does not copy it, but rather moves it": in its place, 代わりに.)
        if (norm(static_cast<size_t>(a)) == "rather" && a > 0 &&
            norm(static_cast<size_t>(a - 1)) == "but" && !overrides_.count(a))
            t = choose(a, "代わりに");
        // ("if not otherwise configured", "unless otherwise noted": set in no other way,
        // 特に設定されていない場合.)
        if (norm(static_cast<size_t>(a)) == "otherwise" && c.vg.passive && c.subjectGap &&
            a > 0 && isOneOf(norm(static_cast<size_t>(a - 1)), {"if", "unless", "not"}) &&
            !overrides_.count(a))
            t = choose(a, "特に");
        // "many platforms operate otherwise": right after its verb, closing the clause, in
        // another way (異なる方法で).
        if (norm(static_cast<size_t>(a)) == "otherwise" && c.vg.verb >= 0 && !c.vg.passive && a == c.vg.verb + 1 &&
            !c.object && (!at(static_cast<size_t>(a) + 1) || isPunct(static_cast<size_t>(a) + 1)) &&
            !overrides_.count(a))
            t = choose(a, "異なる方法で");
        const bool quoted =
            std::find(quotedAdverbs_.begin(), quotedAdverbs_.end(), a) != quotedAdverbs_.end();
        if (quoted) emit("「", a - 1);
        emit(t, a);
        if (quoted) emit("」", a + 1);
        for (const auto& pp : c.pps)
            if (pp.afterAdverb == a) {
                if (pp.bothWord >= 0) {
                    emit("も", pp.bothWord);
                    emitParticle(choiceFor("comma", "", "、"));
                }
                genPp(pp);
            }
    }
    // "continues reading the file", "keeps running": the act's stem and 続ける; "start to
    // use it", "begins reading": the stem and 始める.
    const bool startsOn = isOneOf(mainLemma, {"start", "begin"});
    const bool keepsOn =
        c.infinitive && !c.object && !c.infinitive->vg.copula && c.infinitive->vg.verb >= 0 &&
        isOneOf(mainLemma, {"continue", "keep", "start", "begin"}) &&
        (c.infinitive->vg.gerund || (mainLemma != "keep" && c.toWord >= 0));
    if (keepsOn) {
        genClause(*c.infinitive, false, true, false);
        if (!out_.empty() && out_.back().text == "、") out_.pop_back();
        if (c.toWord >= 0) setClass(c.toWord, WordClass::Particle);
        continueForm_ = true;
        beginForm_ = startsOn;
    } else if (intendsTo(c)) {
        genClause(*c.infinitive, false, false, false);
        setClass(c.toWord, WordClass::Particle);
    } else if (complementTo && c.infinitive->vg.gerund && c.toWord < 0 &&
               ((mainLemma == "try" && !overrides_.count(c.vg.verb)) || (!c.object &&
                // ("will block waiting for the lock", "exits printing an error": a verb that
                // takes no object; the -ing act is done as it happens, in its te form,
                // ロックを待ってブロックする, never what is blocked or ended.)
                isOneOf(mainLemma, {"block", "hang", "exit", "sleep", "terminate", "loop"})))) {
        // (the act in its te form before みる: ビルドしてみてください)
        const Clause* outerEven = evenClause_;
        evenClause_ = c.infinitive.get();
        genClause(*c.infinitive, false, false, false);
        evenClause_ = outerEven;
    } else if (complementTo && isOneOf(mainLemma, {"try", "attempt"}) && c.toWord >= 0) {
        // 接続しようとする; tried not to be done is kept from happening, 削除しないようにする.
        const bool notTo = c.infinitive->vg.neg >= 0 && c.infinitive->vg.neg < c.infinitive->vg.verb;
        volitional_ = notTo ? nullptr : c.infinitive.get();
        genClause(*c.infinitive, false, false, false);
        volitional_ = nullptr;
        emit(notTo ? "ように" : "と", c.toWord);
    } else if (complementTo && helpsTo(c)) {
        // (the act it is of use for: 説明するのに役立つ)
        genClause(*c.infinitive, false, false, false);
        emit("のに", c.toWord);
    } else if (complementTo && needTo(c)) {
        // 再起動する必要がある; the copula before 必要 is である (管理者である必要はない).
        // (What is needed is an act, never the state it leaves, inside a question or a
        // condition too: どのファイルが更新される必要があるか.)
        const bool outerState = stateClause_;
        const bool outerSubordinate = stateSubordinate_;
        stateClause_ = stateSubordinate_ = false;
        genClause(*c.infinitive, false, false, false);
        stateClause_ = outerState;
        stateSubordinate_ = outerSubordinate;
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        setClass(c.toWord, WordClass::Particle);
    } else if (complementTo && c.infinitive->vg.gerund && c.toWord < 0 &&
               isOneOf(mainLemma, {"support", "stop", "resume", "finish", "complete"}) &&
               actAsThing(*c.infinitive)) {
        // ("stop tracking the file": what is ended or supported is the act named as a
        // thing, ファイルの追跡を停止する.)
        emitParticle("を");
    } else if (complementTo) {
        // 行くことを決めた
        genClause(*c.infinitive, false, false, false);
        // Verbs translated by an adjective take the clause with が (読むことが好きだ).
        std::string verbText = translation(c.vg.verb, WordClass::Verb);
        bool adjectival =
            predType(verbText) == ja::PredType::IAdjective || endsWith(verbText, "だ");
        // (What one agrees to takes に, and so does what one fails at: 支払うことに同意する,
        // 保持することに失敗する.)
        // ("is permitted to copy": what is permitted, コピーすることが許可されている.)
        const Reading* main = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        const bool permitted = c.vg.passive && main && isOneOf(main->lemma, {"permit", "allow"});
        // ("to avoid reparsing the files": in a purpose, the act kept from happening, 解析し
        // 直すのを避けるために; what one should avoid doing keeps ことを.)
        const char* koto = adjectival || permitted ? "ことが"
                           : verbText == "同意する" ||
                                   (verbText == "失敗する" && !legal_) || supposedTo(c)
                               ? "ことに"
                           : mainLemma == "avoid" && !mainClause && c.infinitive->vg.gerund
                               ? "のを"
                                                                     : "ことを";
        // ("is intended to be convenient": a state before こと is である, 便利であることを.)
        if ((supposedTo(c) || std::string_view(koto).starts_with("こと")) && !out_.empty() &&
            copulaLast())
            out_.back().text = "である";
        if (c.toWord >= 0) {
            emit(koto, c.toWord);
        } else {
            emitParticle(koto);
        }
    } else if (wantTo && mainClause && !connective && !attributive && !c.question &&
               !c.vpNext && c.vg.neg < 0 && isOneOf(c.vg.modalName, {"may", "might"}) &&
               mainLemma == "want" && c.subject && c.subject->pronoun && c.subject->head >= 0 &&
               norm(static_cast<size_t>(c.subject->head)) == "you" &&
               choiceFor("want", "", "").empty()) {
        // "You may want to read the manual": advice, what would be good to do (マニュアルを
        // 読むとよいでしょう).
        genClause(*c.infinitive, false, false, false);
        setClass(c.vg.modal, WordClass::Auxiliary);
        translation(c.vg.verb, WordClass::Verb);
        emit(choose(c.vg.verb, polite_ ? "とよいでしょう" : "とよいだろう"), c.vg.verb);
        return;
    } else if (wantTo) {
        // 読みたい: the verb's stem, then たい in the place of "want".
        genClause(*c.infinitive, false, true, false);
        if (!out_.empty() && out_.back().text == "、") out_.pop_back();
        if (mainClause && isOffer(c)) {
            translation(c.vg.verb, WordClass::Verb);
            emit(choose(c.vg.verb, "ます"), c.vg.verb);
            emitParticle("か");
            return;
        }
        wantForm_ = true;
    }
    if (c.than && c.than->head >= 0 && c.asWord >= 0) {
        genNp(*c.than);
        if (c.asTimes >= 0) {
            emitParticle("の");
            emit(timesText(c.asTimes), c.asTimes);
        } else {
            emit("と同じくらい", c.thanWord);
        }
    } else if (c.than && c.than->head >= 0) {
        genNp(*c.than);
        setClass(c.thanWord, WordClass::Conjunction);
        emit(anyOtherCompared(*c.than) ? "よりも" : "より", c.thanWord);
        // (A count that grades the complement's comparative is said there, before it.)
        if (c.asTimes >= 0 && std::find(c.complementAdj.begin(), c.complementAdj.end(),
                                        c.asTimes) == c.complementAdj.end())
            emit(timesText(c.asTimes), c.asTimes);
    } else if (c.thanClause) {
        genThanClause(*c.thanClause, c.thanWord);
    }
    // The state the object is kept or made in, right before the verb (利用可能にする).
    // ("is created empty": the state it is created in, 空の状態で作成される.)
    if (c.madeInto) {
        genNp(*c.madeInto);
        emitParticle("に");
    }
    if (c.objectAdj >= 0 && c.objectPartOf) {
        // ("make the unit part of the slice": スライスの一部にする)
        genNp(*c.objectPartOf);
        emitParticle("の");
        translation(c.objectAdj, WordClass::Noun);
        emit(choose(c.objectAdj, "一部に"), c.objectAdj);
    } else if (c.objectAdj >= 0 && mainLemma == "create" && !opt_.choices.count("create")) {
        std::string t = translation(c.objectAdj, WordClass::Adjective);
        if (!endsWith(t, "な") && !endsWith(t, "の") && predType(t) != ja::PredType::IAdjective)
            t += "の";
        emit(choose(c.objectAdj, t + "状態で"), c.objectAdj);
    } else if (easyMade) {
        genClause(*c.infinitive, false, true, false);
        if (!out_.empty() && out_.back().text == "、") out_.pop_back();
        translation(c.objectAdj, WordClass::Adjective);
        setClass(c.objectAdj, WordClass::Adjective);
        emit(choose(c.objectAdj,
                    isOneOf(norm(static_cast<size_t>(c.objectAdj)), {"harder", "difficult"})
                        ? "にくく"
                        : "やすく"),
             c.objectAdj);
        setClass(c.toWord, WordClass::Particle);
    } else if (madeAvailable(c)) {
        // (said by the verb: 提供する)
        translation(c.objectAdj, WordClass::Adjective);
        setClass(c.objectAdj, WordClass::Adjective);
    } else if (c.objectAdj >= 0) {
        if (c.objectAdjResult) {
            genClause(*c.objectAdjResult, false, false, false);
            if (!out_.empty() && copulaLast()) out_.back().text = "な";
            translation(c.objectAdjSo, WordClass::Adverb);
            emit(choose(c.objectAdjSo, "ほど"), c.objectAdjSo);
        }
        if (c.objectAdjMore >= 0 &&
            !isOneOf(norm(static_cast<size_t>(c.objectAdjMore)), {"more", "less"}))
            emit(gradingAdverb(c.objectAdjMore), c.objectAdjMore);  // (とても遅くする)
        else if (c.objectAdjMore >= 0)
            emit(norm(static_cast<size_t>(c.objectAdjMore)) == "less" ? "より少なく" : "より",
                 c.objectAdjMore);
        if (!judgedAs(c).empty()) {
            // ("is held invalid": what it is judged to be, 無効と判断される)
            // ("is considered modified": a participle judged is what was done, 変更された.)
            const size_t judged = static_cast<size_t>(c.objectAdj);
            const std::string v =
                reading(judged, WordClass::Verb, kInflEd) && !has(judged, WordClass::Adjective) &&
                        !overrides_.count(c.objectAdj)
                    ? translation(c.objectAdj, WordClass::Verb, kInflEd)
                    : std::string();
            const ja::PredType type = predType(v);
            if (!v.empty() && (type == ja::PredType::Suru || type == ja::PredType::Godan ||
                               type == ja::PredType::Ichidan)) {
                setClass(c.objectAdj, WordClass::Verb);
                ja::Form past;
                past.past = true;
                const ja::Split done = ja::finite(ja::passive(v, type), ja::PredType::Ichidan, past);
                emit(done.stem, c.objectAdj);
                emitParticle(done.ending + "と");
            } else {
                std::string t = translation(c.objectAdj, WordClass::Adjective);
                if (predType(t) == ja::PredType::Copula &&
                    (endsWith(t, "な") || endsWith(t, "の")) && t.size() > 3)
                    t.resize(t.size() - 3);
                emit(choose(c.objectAdj, t), c.objectAdj);
                emitParticle("と");
            }
        } else if (leftAsItIs(c) && !overrides_.count(c.objectAdj)) {
            translation(c.objectAdj, WordClass::Adjective);
            emit(choose(c.objectAdj, "そのままに"), c.objectAdj);
        } else if (const std::string done = translation(c.objectAdj, WordClass::Adjective);
                   !c.object && c.vg.verb >= 0 &&
                   reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                   reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "become" &&
                   endsWith(done, "た") && !overrides_.count(c.objectAdj) &&
                   !isIntensifier(norm(static_cast<size_t>(c.objectAdj)))) {
            // ("will become corrupt": the state a thing comes to be in, 破損した状態になる;
            // it was in no other before, so not a state kept, 破損したままになる.)
            // (and a second state: the first is come to before it, 破損した状態になり、遅くなる)
            const bool andNext = c.objectAdj2 >= 0 &&
                                 norm(static_cast<size_t>(c.objectAdjConj)) == "and";
            emit(choose(c.objectAdj, done + (andNext ? "状態になり" : "状態に")), c.objectAdj);
            if (c.objectAdj2 >= 0) {
                // (破損した状態に、または古くなる)
                emit("、", c.objectAdjConj);
                if (norm(static_cast<size_t>(c.objectAdjConj)) == "or")
                    emit(choiceFor("or", "C", "または"), c.objectAdjConj);
                const std::string second = translation(c.objectAdj2, WordClass::Adjective);
                if (endsWith(second, "た") && !overrides_.count(c.objectAdj2))
                    emit(choose(c.objectAdj2, second + "状態に"), c.objectAdj2);
                else
                    emitState(c.objectAdj2);
            }
        } else {
            emitState(c.objectAdj);
            if (c.objectAdj2 >= 0) {
                // (速く、より正しくする; or: 速く、または正しくする)
                emit("、", c.objectAdjConj);
                if (norm(static_cast<size_t>(c.objectAdjConj)) == "or")
                    emit(choiceFor("or", "C", "または"), c.objectAdjConj);
                if (c.objectAdj2More >= 0 &&
                    !isOneOf(norm(static_cast<size_t>(c.objectAdj2More)), {"more", "less"}))
                    emit(gradingAdverb(c.objectAdj2More), c.objectAdj2More);
                else if (c.objectAdj2More >= 0)
                    emit(norm(static_cast<size_t>(c.objectAdj2More)) == "less" ? "より少なく"
                                                                              : "より",
                         c.objectAdj2More);
                emitState(c.objectAdj2);
            }
        }
    }
    if (c.haveDoneTo && c.haveDoneTo->head >= 0) {
        genNp(*c.haveDoneTo);
        emitParticle("に");
    }
    if (c.mannerAdj >= 0) {
        if (c.mannerDegree >= 0) {
            const std::string t = translation(c.mannerDegree, WordClass::Adverb);
            emit(isOneOf(norm(static_cast<size_t>(c.mannerDegree)), {"much", "far"})
                     ? choose(c.mannerDegree, "はるかに")
                     : t,
                 c.mannerDegree);
        } else if (!c.than && !comparedByAdverb(c) &&
                   !gradedComparative(static_cast<size_t>(c.mannerAdj))) {
            emitParticle("より");
        }
        emitState(c.mannerAdj);
    }
    if (c.vpNext) {
        // (What the first verb takes, its infinitive and what it is compared with, were said
        // above.)
        std::vector<Term> joined;  // the first verb as said, when it shares the second's ending
        size_t joinedAt = 0;
        bool joinedNi = false;
        size_t tariFirst = static_cast<size_t>(-1);  // the first of two acts said with たり
        std::string tariPlain;                        // and that verb as it was
        // The first verb phrase in its connective form (歌い、), then the next. A modal the
        // two share is said once, after the second ("may not copy or distribute":
        // コピーし、または配布してはならない), and the subject they share rules it.
        // ("does not copy it, but rather moves it": the act not done, then the one done in
        // its place, コピーせず、代わりに移動します.)
        const bool ratherNext =
            norm(static_cast<size_t>(c.vpConj)) == "but" && c.vg.neg >= 0 &&
            !c.vpNext->adverbs.empty() && c.vpNext->adverbs.front() == c.vpConj + 1 &&
            isOneOf(norm(static_cast<size_t>(c.vpConj) + 1), {"rather", "instead"});
        // (the second act after a word that links it, said already: したがって, から; the
        // subject the two share is the second's too)
        const auto sayNextStep = [&](int linkWord) {
            const int outerSaid = saidAdverb_;
            saidAdverb_ = linkWord;
            const NounPhrase* outerShared = sharedSubject_;
            if (c.subject && !c.vpNext->subject) sharedSubject_ = &*c.subject;
            genClause(*c.vpNext, mainClause, connective, attributive);
            sharedSubject_ = outerShared;
            saidAdverb_ = outerSaid;
            objectSaid_ = nullptr;
        };
        if (ratherNext) {
            genPredicate(c, false, true, false);
            emit("、", c.vpConj);
        } else if (norm(static_cast<size_t>(c.vpConj)) == "but") {
            // "..., but differs in ...": the first said in full, then が、 (似ていますが、).
            genPredicate(c, mainClause, false, attributive);
            wantForm_ = continueForm_ = false;
            // ("Print the actions, but take no action": after a request, the limit on it is a
            // sentence of its own, …してください。ただし、…; くださいが、 is no Japanese.)
            if (c.kind == ClauseKind::Imperative && c.vpNext->kind == ClauseKind::Imperative &&
                mainClause && !attributive && !connective && !out_.empty() &&
                endsWith(out_.back().text, "ください")) {
                emit(choiceFor("period", "", "。"), c.vpConj);
                emitParticle("ただし、");
            } else {
                emit("が、", c.vpConj);
            }
        } else if (const int thus = reasonOfNextVerb(c); thus >= 0) {
            // "are comment lines and thus ignored": what the first says is why the second
            // holds, コメント行なので無視されます (no したがって after the joining form).
            plainReason_ = true;
            genPredicate(c, false, false, false);
            plainReason_ = false;
            wantForm_ = continueForm_ = false;
            if (!out_.empty() && copulaLast()) out_.back().text = "な";
            emit("ので", c.vpConj);
            emitParticle(choiceFor("comma", "", "、"));
            translation(thus, WordClass::Adverb);
            sayNextStep(thus);
            return;
        } else if (const int then = thenOfNextStep(c); then >= 0) {
            // "decompresses the files and then recompresses them": the second done once the
            // first is, 展開してから再圧縮します (no その後 after it).
            bareVerb_ = c.vg.modal >= 0 && c.vpNext->vg.modal == c.vg.modal;
            thenStep_ = &c;
            genPredicate(c, false, true, false);
            thenStep_ = nullptr;
            wantForm_ = continueForm_ = false;
            bareVerb_ = false;
            emit("から", c.vpConj);
            setClass(then, WordClass::Adverb);
            sayNextStep(then);
            return;
        } else {
            // ("does not copy or move the file": a denial the two share is said once, after
            // the second, as a modal is: コピーまたは移動しません.)
            const bool sharedDenial = sharesDenial(c);
            bareVerb_ = (c.vg.modal >= 0 && c.vpNext->vg.modal == c.vg.modal) || sharedDenial;
            const size_t mark = out_.size();
            // ("Make a copy of the file or use the --keep option": one act with what it acts on
            // or the other, コピーを作成するか、…を使ってください.)
            const bool eitherAct =
                norm(static_cast<size_t>(c.vpConj)) == "or" &&
                choiceFor("or", "AV", "").empty() && !c.vpNext->vpNext && c.vg.verb >= 0 &&
                !c.vg.copula && !c.vg.passive && c.vg.neg < 0 && c.vg.modal < 0 &&
                ((c.object && c.object->head >= 0 && c.object->last < c.vpConj &&
                  !c.object->shared) ||
                 (!c.object && !c.pps.empty() && !c.ppsShared)) &&
                c.vpNext->vg.verb >= 0 &&
                !c.vpNext->vg.passive && c.vpNext->vg.neg < 0 && !c.vpNext->subject &&
                (c.vpNext->object || !c.vpNext->pps.empty()) && c.sharedPrep < 0 &&
                c.vpConj > 0 && norm(static_cast<size_t>(c.vpConj - 1)) != "/";
            // ("must either be included in it or be available for a fee": the either after
            // the modal the two acts share offers one or the other, 含まれるか、…利用できな
            // ければならない.)
            const size_t either = static_cast<size_t>(c.vg.modal) + 1;
            const bool eitherAfterModal =
                norm(static_cast<size_t>(c.vpConj)) == "or" &&
                choiceFor("or", "AV", "").empty() &&
                // (a third act joined by and after the two is said after them)
                (!c.vpNext->vpNext || (c.vpNext->vpConj >= 0 &&
                                       norm(static_cast<size_t>(c.vpNext->vpConj)) == "and")) &&
                (c.vg.verb >= 0 || c.vg.copula) && c.vg.modal >= 0 &&
                c.vpNext->vg.modal == c.vg.modal && norm(either) == "either" &&
                r_.words[either].wordClass == WordClass::Conjunction && c.vg.neg < 0 &&
                (c.vpNext->vg.verb >= 0 || c.vpNext->vg.copula) && c.vpNext->vg.neg < 0 &&
                !c.vpNext->subject;
            if (eitherAct || eitherAfterModal) {
                genPredicate(c, false, false, true);
                wantForm_ = continueForm_ = false;
                // (what it is, said plain before か: 空であるか, 数であるか)
                if (eitherAfterModal && c.vg.copula && !out_.empty() &&
                    isOneOf(out_.back().text, {"の", "な", "だ"}))
                    out_.back().text = "である";
                bareVerb_ = false;
                setClass(c.vpConj, WordClass::Conjunction);
                translation(c.vpConj, WordClass::Conjunction);
                emit(choose(c.vpConj, "か"), c.vpConj);
                emitParticle("、");
                const NounPhrase* outerShared = sharedSubject_;
                if (c.subject && !c.vpNext->subject) sharedSubject_ = &*c.subject;
                genClause(*c.vpNext, mainClause, connective, attributive);
                sharedSubject_ = outerShared;
                objectSaid_ = nullptr;
                return;
            }
            genPredicate(c, false, true, false);
            wantForm_ = continueForm_ = false;
            bareVerb_ = false;
            bool isOr = norm(static_cast<size_t>(c.vpConj)) == "or";
            // ("copy and/or distribute it": the and and the slash were passed over.)
            const bool andOr = isOr && c.vpConj >= 2 &&
                               norm(static_cast<size_t>(c.vpConj - 1)) == "/" &&
                               norm(static_cast<size_t>(c.vpConj - 2)) == "and";
            std::string link = andOr  ? std::string("および/または")
                               : isOr ? choiceFor("or", "AV", "または")
                                      : choiceFor("and", "AV", "");
            // "remove or alter the notice", "be removed or altered": two verbs said as a noun
            // and する share the second's ending (削除または変更する, 削除または変更される);
            // not inside a longer list, whose items keep their own.
            const std::string stem = sahenStem(c.vg.verb);
            // ("enable or disable the feature": two states made share the にする, 有効または
            // 無効にする.)
            const bool orNi = stem.empty() && !niStem(c.vg.verb).empty();
            const std::string orStem = orNi ? niStem(c.vg.verb) : stem;
            std::string said;
            for (size_t k = mark; k < out_.size(); ++k) said += out_[k].text;
            const bool bothPassive = c.vg.passive && c.vpNext->vg.passive;
            // ("cannot read or write the file": neither can be done, 読んだり書き込んだり
            // できません; "need not include or distribute it", "may not copy the file or
            // modify it": neither needs to be or may be, 含めたり配布したりする必要はありません.)
            const bool deniedCan = c.vg.neg >= 0 && c.vpNext->vg.neg == c.vg.neg &&
                                   c.vg.modal >= 0 && c.vpNext->vg.modal == c.vg.modal &&
                                   isOneOf(c.vg.modalName, {"can", "may", "must", "need", "should"}) &&
                                   choiceFor(c.vg.modalName, "", "").empty();
            // ("redistribute it and/or modify it": each takes an it left unsaid, 再配布および/
            // または変更する.)
            const auto unsaidIt = [&](const Clause& x) {
                return x.object && x.object->pronoun && x.object->head >= 0 && !x.object->next &&
                       x.object->partOf < 0 && x.object->pps.empty() &&
                       norm(static_cast<size_t>(x.object->head)) == "it" &&
                       choiceFor("it", "", "").empty();
            };
            const bool itPair = !c.vg.passive && !c.vpNext->vg.passive && unsaidIt(c) &&
                                unsaidIt(*c.vpNext);
            const bool bothActive =
                !c.vg.passive && !c.vpNext->vg.passive &&
                ((!c.object && objectSaid_ == c.vpNext.get()) ||
                 ((!c.object || unsaidIt(c)) && unsaidIt(*c.vpNext)));
            // ("redistribute it and modify it": so with and, 再配布および変更する.)
            // (In a licence, where the two are rights; steps keep their own, 開いて編集する.)
            if (itPair && legal_ && !isOr && link.empty() && !stem.empty() && said == stem + "し" &&
                c.vg.verb > 0 && c.sharedPrep < 0 && !c.vpNext->vpNext &&
                c.vpNext->adverbs.empty() && c.vpNext->vg.verb >= 0 &&
                norm(static_cast<size_t>(c.vg.verb - 1)) != "," && out_[mark].word == c.vg.verb &&
                norm(static_cast<size_t>(c.vpConj)) == "and") {
                isOr = true;
                link = choiceFor("and", "AN", "および");
            }
            // ("a library for parsing and generating CBOR", "commands for creating and
            // removing users": two acts named by -ing words, sharing their object, are one
            // pair of nouns and する, 解析および生成する.)
            if (c.vg.gerund && c.vpNext->vg.gerund && bothActive && !isOr && link.empty() &&
                !stem.empty() && said == stem + "し" && !sahenStem(c.vpNext->vg.verb).empty() &&
                c.vg.neg < 0 && c.vpNext->vg.neg < 0 && c.adverbs.empty() && c.vg.verb > 0 &&
                c.sharedPrep < 0 && !c.vpNext->vpNext && c.vpNext->adverbs.empty() &&
                norm(static_cast<size_t>(c.vg.verb - 1)) != "," && out_[mark].word == c.vg.verb &&
                norm(static_cast<size_t>(c.vpConj)) == "and") {
                isOr = true;
                link = choiceFor("and", "AN", "および");
            }
            // Three or more verbs listed with commas sharing what they act on are said as
            // nouns, the last with its ending, and/or before it (使用、コピー、変更、および
            // 配布する).
            const auto sahenReading = [&](int v) {
                const Reading* rd =
                    v >= 0 ? reading(static_cast<size_t>(v), WordClass::Verb) : nullptr;
                if (!rd || rd->translations.empty()) return false;
                const std::string& t = rd->translations.front();
                return endsWith(t, "する") && t.size() >= 12 &&
                       isCompoundPart(t.substr(0, t.size() - 6));
            };
            const std::string conj = norm(static_cast<size_t>(c.vpConj));
            const bool listed =
                (c.vpNext->vpNext ||
                 (c.vg.verb > 0 && norm(static_cast<size_t>(c.vg.verb - 1)) == ",")) &&
                (conj == "," || ((conj == "and" || conj == "or") &&
                                 !c.vpNext->vpNext)) &&
                c.sharedPrep < 0 && !c.object && (c.pps.empty() || c.ppsShared) &&
                // ("are installed, removed, or updated": so are participles of a passive,
                // インストール、削除、または更新される.)
                // ("can be freely used, modified and distributed under the terms": an adverb
                // in -ly before the first verb grades them all, 自由に使用、変更、配布する.)
                std::all_of(c.adverbs.begin(), c.adverbs.end(),
                            [&](int a) {
                                return c.ppsShared &&
                                       (a > c.vg.verb ||
                                        (c.vg.passive && a >= 0 && a < c.vg.verb &&
                                         endsWith(norm(static_cast<size_t>(a)), "ly")));
                            }) &&
                c.vg.passive == c.vpNext->vg.passive &&
                (!c.vg.passive || (c.vg.neg < 0 && c.vpNext->vg.neg < 0)) &&
                // ("copy, install or otherwise use it": the last act any other way is one
                // more of the list, コピー、インストール、またはその他の方法で使用する.)
                (c.vpNext->adverbs.empty() ||
                 (conj == "or" && c.vpNext->adverbs.size() == 1 && !c.vpNext->vpNext &&
                  c.vpNext->adverbs.front() == c.vpConj + 1 &&
                  norm(static_cast<size_t>(c.vpNext->adverbs.front())) == "otherwise")) &&
                (c.vpNext->vg.modal < 0 || c.vpNext->vg.modal == c.vg.modal) &&
                !c.vpNext->subject && (c.vpNext->vpNext || c.vpNext->pps.empty()) &&
                [&] {
                    // (every verb after it, or the list keeps each its own ending)
                    for (const Clause* k = c.vpNext.get(); k; k = k->vpNext.get())
                        if (!sahenReading(k->vg.verb)) return false;
                    return true;
                }();
            // (A passive allowed by may is said as the act that can be done, 変更し: so is
            // each of its list.)
            if (listed && !stem.empty() &&
                (said == stem + (c.vg.passive ? "され" : "し") ||
                 (c.vg.passive && c.vg.modal >= 0 && said == stem + "し")) &&
                out_[mark].word == c.vg.verb &&
                out_[mark].text.compare(0, stem.size(), stem) == 0) {
                joined.assign(out_.begin() + static_cast<std::ptrdiff_t>(mark), out_.end());
                joinedAt = mark;
                out_.resize(mark + 1);
                out_[mark].text = stem;
                emitParticle("、");
                if (conj == "and" && link.empty()) link = choiceFor("and", "AN", "および");
            } else if (isOr && !link.empty() && !orStem.empty() && c.vg.verb >= 0 &&
                       c.sharedPrep < 0 &&
                (c.vg.verb == 0 || norm(static_cast<size_t>(c.vg.verb - 1)) != ",") &&
                !c.vpNext->vpNext &&
                c.vpNext->adverbs.empty() && c.vpNext->vg.verb >= 0 &&
                // (denied, "are not dropped or modified": neither, 削除または変更されません)
                ((bothPassive && (said == orStem + "され" || said == orStem + "し" ||
                                  (c.vg.neg >= 0 && c.vpNext->vg.neg >= 0 &&
                                   (said == orStem + "されておらず" || said == orStem + "されず")))) ||
                 // (and two steps of an instruction, "copy or move the file": コピーまたは
                 // 移動してください)
                 (bothActive && (said == orStem + "し" || (c.kind == ClauseKind::Imperative &&
                                                         said == orStem + "して")))) &&
                // (a denial shared with a second verb that cannot take the ending is said by
                // each, below, and so is each of two steps)
                ((!sharedDenial && c.kind != ClauseKind::Imperative) ||
                 !(orNi ? niStem(c.vpNext->vg.verb) : sahenStem(c.vpNext->vg.verb)).empty()) &&
                out_[mark].word == c.vg.verb &&
                out_[mark].text.compare(0, orStem.size(), orStem) == 0) {
                joined.assign(out_.begin() + static_cast<std::ptrdiff_t>(mark), out_.end());
                joinedAt = mark;
                out_.resize(mark + 1);
                // (a state said with に drops it before または: 有効または無効にする)
                out_[mark].text = orNi ? orStem.substr(0, orStem.size() - 3) : stem;
                joinedNi = orNi;
            } else if (isOr && !andOr && choiceFor("or", "AV", "").empty() && mainClause &&
                       !attributive && c.kind == ClauseKind::Statement && !c.question &&
                       !c.vg.passive && !c.vpNext->vg.passive &&
                       ((c.vg.neg < 0 && c.vpNext->vg.neg < 0) || deniedCan) &&
                       c.vpNext->vg.verb >= 0 && !c.vpNext->vpNext &&
                       !c.vpNext->subject && !c.infinitive &&
                       (c.vpNext->object || !c.vpNext->pps.empty())) {
                // "you can print out these files, or read them with any editor": one act or
                // the other, the first said whole before か (出力するか、…読むことができます).
                out_.resize(mark);
                bareVerb_ = c.vg.modal >= 0 && c.vpNext->vg.modal == c.vg.modal;
                genPredicate(c, false, false, false);
                bareVerb_ = false;
                // (Two acts one can do, each with its own object, are listed with たり:
                // 印刷したり、…読んだりできます.)
                const bool canEither =
                    c.vg.modal >= 0 && c.vpNext->vg.modal == c.vg.modal &&
                    (c.vg.modalName == "can" || deniedCan) && choiceFor("can", "", "").empty() &&
                    !out_.empty() && out_.back().word == c.vg.verb &&
                    (predType(out_.back().text) == ja::PredType::Godan ||
                     predType(out_.back().text) == ja::PredType::Ichidan ||
                     predType(out_.back().text) == ja::PredType::Suru);
                if (deniedCan && !canEither) {
                    // (denied, neither is done: each keeps its own ending, the denial said
                    // once after the second, 読み、または書き込むことができません)
                    out_.resize(mark);
                    genPredicate(c, false, true, false);
                    wantForm_ = continueForm_ = false;
                    emitParticle("、");
                    link = choiceFor("or", "AV", "または");
                } else if (canEither) {
                    ja::Form past;
                    past.past = true;
                    tariFirst = out_.size() - 1;
                    tariPlain = out_.back().text;
                    out_.back().text = ja::finite(out_.back().text, predType(out_.back().text), past).text();
                    emit("り", c.vpConj);
                    tariAct_ = c.vpNext.get();
                } else {
                    emit("か", c.vpConj);
                }
                if (!deniedCan || canEither) {
                    emitParticle("、");
                    link.clear();
                }
            } else if (isOr && !andOr && choiceFor("or", "AV", "").empty() && mainClause &&
                       !attributive && !connective && c.kind == ClauseKind::Imperative &&
                       c.vpNext->kind == ClauseKind::Imperative && !c.vg.passive &&
                       c.vg.neg < 0 && c.vpNext->vg.neg < 0 && c.vpNext->vg.verb >= 0 &&
                       !c.vpNext->vpNext && c.vpNext->adverbs.empty()) {
                // ("Remove or rename the file": one step or the other, each with its own
                // ending, the first said whole before か: 削除するか、名前を変更してください.)
                out_.resize(mark);
                genPredicate(c, false, false, false);
                emit("か", c.vpConj);
                emitParticle("、");
                link.clear();
            } else if (isOr && !andOr && choiceFor("or", "AV", "").empty() && [&] {
                           for (const Clause* k = orCondition_; k; k = k->vpNext.get())
                               if (k == &c) return true;
                           return false;
                       }() &&
                       !attributive && c.vpNext->subject && c.vpNext->subject->head >= 0 &&
                       !c.vpNext->vpNext && !c.question) {
                // ("if the packages differ or the option is given": one case or the other,
                // the first said plain before か, 異なるか、…指定されている場合は.)
                out_.resize(mark);
                genPredicate(c, false, false, false);
                if (!out_.empty() && copulaLast()) out_.back().text = "である";
                emit("か", c.vpConj);
                emitParticle("、");
                link.clear();
            } else if (isOr && !andOr && choiceFor("or", "AV", "").empty() && !mainClause &&
                       c.kind != ClauseKind::Imperative && !c.question && c.vg.verb >= 0 &&
                       c.vpNext->vg.verb >= 0 && !c.vpNext->vpNext && !c.vpNext->subject &&
                       c.vpNext->adverbs.empty() && [&] {
                           const Clause* both[] = {&c, c.vpNext.get()};
                           for (const Clause* k : both)
                               if (k->vg.modal >= 0 || k->vg.neg >= 0 || k->vg.passive ||
                                   k->vg.copula || k->vg.progressive || k->vg.perfect ||
                                   k->vg.past)
                                   return false;
                           return true;
                       }()) {
                // ("used to examine or control the buffer", "an option to allow or forbid it":
                // two acts either of which may be done, inside a clause of its own, are listed
                // with たり and する, 調べたり制御したりする.)
                out_.resize(mark);
                genPredicate(c, false, false, false);
                const ja::PredType type = out_.empty() ? ja::PredType::Copula
                                                       : predType(out_.back().text);
                if (out_.empty() || out_.back().word != c.vg.verb ||
                    !(type == ja::PredType::Godan || type == ja::PredType::Ichidan ||
                      type == ja::PredType::Suru)) {
                    out_.resize(mark);
                    genPredicate(c, false, true, false);
                    wantForm_ = continueForm_ = false;
                    emitParticle("、");
                } else {
                    ja::Form past;
                    past.past = true;
                    tariFirst = out_.size() - 1;
                    tariPlain = out_.back().text;
                    out_.back().text = ja::finite(out_.back().text, type, past).text();
                    emit("り", c.vpConj);
                    tariAct_ = c.vpNext.get();
                    link.clear();
                }
            } else if (sharedDenial) {
                // ("does not read or write the file": verbs that cannot share one ending each
                // keep the denial, and neither is done: 読まず、書き込みません.)
                out_.resize(mark);
                genPredicate(c, false, true, false);
                wantForm_ = continueForm_ = false;
                emitParticle("、");
                link.clear();
            } else if (!(c.programAct && !isOr && !c.vpNext->object && c.vpNext->pps.empty() &&
                         !c.vpNext->vpNext && norm(static_cast<size_t>(c.vpConj - 1)) != ",")) {
                // (A last step with nothing after it follows with no comma: 表示して終了します.)
                emitParticle("、");
            }
            // ("is not signed, compressed, or encrypted": each said denied, none holds; no
            // または after 署名されておらず.)
            if (isOr && c.vg.neg >= 0 && c.vpNext->vg.neg == c.vg.neg && !out_.empty() &&
                endsWith(out_.back().text, "、") && out_.size() >= 2 &&
                endsWith(out_[out_.size() - 2].text, "ず") && link == choiceFor("or", "AV", "または")) {
                setClass(c.vpConj, WordClass::Conjunction);
                link.clear();
            }
            if (!link.empty()) emit(link, c.vpConj);
        }
        const NounPhrase* outerShared = sharedSubject_;
        if (c.subject && !c.vpNext->subject) sharedSubject_ = &*c.subject;
        const int outerAlso = pairAlso_;
        if (const int also = sharedAlso(c); also >= 0) pairAlso_ = also;
        genClause(*c.vpNext, mainClause, connective, attributive);
        pairAlso_ = outerAlso;
        sharedSubject_ = outerShared;
        objectSaid_ = nullptr;
        tariAct_ = nullptr;
        // (Where the second act kept its own ending, ことができる or こともできる, the first
        // keeps か: 圧縮するか、…展開することもできます.)
        bool tariSecond = false;
        for (size_t k = tariFirst + 2; tariFirst < out_.size() && k < out_.size(); ++k)
            tariSecond = tariSecond ||
                         ((endsWith(out_[k].text, "り") || out_[k].text.find("たりす") != std::string::npos ||
                           out_[k].text.find("だりす") != std::string::npos ||
                           out_[k].text.find("たりし") != std::string::npos ||
                           out_[k].text.find("だりし") != std::string::npos) &&
                          (out_[k].word == c.vpNext->vg.verb ||
                           (out_[k].word < 0 && out_[k - 1].word == c.vpNext->vg.verb)));
        if (tariFirst < out_.size() && !tariSecond) {
            out_[tariFirst].text = tariPlain;
            out_[tariFirst + 1].text = "か";
        }
        if (!joined.empty()) {
            // (The second verb must be one of a noun and する too: else each keeps its own
            // ending, コピーされ、または取り外された.)
            const std::string second =
                joinedNi ? niStem(c.vpNext->vg.verb) : sahenStem(c.vpNext->vg.verb);
            const auto at = std::find_if(out_.begin() + static_cast<std::ptrdiff_t>(joinedAt) + 1,
                                         out_.end(),
                                         [&](const Term& t) { return t.word == c.vpNext->vg.verb; });
            if (second.empty() || at == out_.end() || at->text.compare(0, second.size(), second) != 0) {
                joined.push_back(Term{"、", -1});
                out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(joinedAt));
                out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(joinedAt), joined.begin(),
                            joined.end());
            }
        }
        return;
    }
    genPredicate(c, mainClause, connective, attributive);
    wantForm_ = false;
    continueForm_ = false;
    beginForm_ = false;
    if (!c.alsoPps.empty()) {
        const Pp& also = c.alsoPps.front();
        if (!attributive) emitParticle(choiceFor("comma", "", "、"));
        translation(c.alsoConj, WordClass::Conjunction);
        emit(choose(c.alsoConj, norm(static_cast<size_t>(c.alsoConj)) == "or" ? "、または" : "、"),
             c.alsoConj);
        saidAsIt_ = nullptr;
        emitParticle("それ");
        std::string based = translation(also.prep, WordClass::Preposition);
        // ("a module which is not derived from or based on this library": the denial holds
        // for the second too, それに基づかない.)
        if (attributive && c.vg.neg >= 0 && !overrides_.count(also.prep) &&
            endsWithDictionaryForm(based) && predType(based) == ja::PredType::Godan) {
            ja::Form no;
            no.negative = true;
            based = ja::finite(based, ja::PredType::Godan, no).text();
        }
        emit(based, also.prep);
    }
}

}  // namespace wb::engine::grammar

namespace wb::engine::grammar {

// "This avoids a certain amount of disk I/O", "This should improve performance": a sentence
// opening with "this" and a verb of what it does to a thing says what the thing just spoken of
// brings about, of the thing it is done to (これにより、…ディスクI/Oが避けられます); a verb
// that raises a thing says it rises (これにより、性能が向上するはずです). Verbs of what a
// thing is, shows or keeps from happening keep "this" as their subject (これは問題を防ぎます).
bool Grammar::sayBroughtAbout(const Clause& c, bool mainClause, bool connective,
                              bool attributive) {
    if (!mainClause || connective || attributive || !polite_ || legal_ ||
        c.kind != ClauseKind::Statement || c.question || c.vg.verb < 0 || c.vg.passive ||
        c.vg.perfect || c.vg.progressive || c.vg.past || c.vg.neg >= 0 || c.vg.copula ||
        (c.vg.modal >= 0 && !isOneOf(c.vg.modalName, {"will", "should", "may", "might"})) ||
        !c.object ||
        c.object->head < 0 || c.object->gerund || c.object->pronoun || c.thatClause ||
        c.vpNext || c.innerSub || !c.subject || c.subject->head < 0 || c.subject->next ||
        c.subject->first != c.first ||
        (c.first > 0 && !isPunct(static_cast<size_t>(c.first) - 1)) || &c == broughtAbout_ ||
        overrides_.count(c.vg.verb) || overrides_.count(c.subject->head))
        return false;
    // ("Passing -1 as the date will remove the expiration date": so does an act as the
    // subject, said as the condition, 日付として-1を渡すと、有効期限が削除されます; an act
    // may bring it about too, 速度が向上することがあります, where "this" keeps its own.)
    const bool act = c.subject->gerund && c.subject->whatWord < 0 && c.subject->howWord < 0 &&
                     c.subject->whClause < 0 && c.subjectQuoteOpen < 0 && !c.subject->pronoun &&
                     c.subject->gerund->vg.verb >= 0 && !c.subject->gerund->vpNext;
    if (!act && (!c.subject->pronoun || norm(static_cast<size_t>(c.subject->head)) != "this" ||
                 !choiceFor("this", "", "").empty() || isOneOf(c.vg.modalName, {"may", "might"})))
        return false;
    const Reading* verb = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
    // What brings it about opens the sentence: an act as when it is done (…を指定すると), this
    // as what it is done by (これにより); false, with nothing said, when the act is no act.
    const auto sayCause = [&] {
        if (act) {
            const size_t mark = out_.size();
            genNp(*c.subject);
            if (out_.empty() || out_.back().word >= 0 || out_.back().text != "こと") {
                out_.resize(mark);
                return false;
            }
            out_.pop_back();
            emitParticle("と");
        } else {
            const int head = c.subject->head;
            setClass(head, WordClass::Pronoun);
            translation(head, WordClass::Pronoun);
            emit(choose(head, "これにより"), head);
        }
        emitParticle(choiceFor("comma", "", "、"));
        return true;
    };
    // ("This tells Valgrind to print out a suppression": the program told does it, これにより、
    // Valgrindは…を出力します; after an act, when it is done, "Specifying --format=x will tell
    // the program to only display ...", …を指定すると、プログラムは…だけを表示します.)
    if (verb && c.asksTo && isOneOf(verb->lemma, {"tell", "instruct"}) && c.toWord >= 0 &&
        c.infinitive && !c.infinitive->subject && c.infinitive->vg.modal < 0 &&
        c.infinitive->kind == ClauseKind::Statement && !c.indirect &&
        (c.vg.modal < 0 || (act && c.vg.modalName == "will")) &&
        c.object && c.object->head >= 0 && !c.object->pronoun && !c.object->next &&
        !isPeopleTranslation(headTranslation(*c.object))) {
        if (!sayCause()) return false;
        if (act && c.vg.modal >= 0) setClass(c.vg.modal, WordClass::Auxiliary);
        genNp(*c.object);
        emitParticle("は");
        translation(c.vg.verb, WordClass::Verb);
        setClass(c.toWord, WordClass::Particle);
        genClause(*c.infinitive, mainClause, connective, attributive);
        return true;
    }
    if (!verb || c.indirect || c.infinitive ||
        !isOneOf(verb->lemma, {"avoid", "recalculate", "remove", "delete", "add", "create",
                               "build", "rebuild", "reduce", "increase", "improve", "disable",
                               "enable", "simplify", "update", "speed up", "recompute",
                               "regenerate", "reset", "set", "turn on", "turn off", "do",
                               "generate", "configure", "install", "load", "restore", "clear",
                               "override", "upgrade"}))
        return false;
    Clause& m = const_cast<Clause&>(c);
    if (!sayCause()) return false;
    // The clause is said with the thing done to as its subject, then put back as parsed.
    std::optional<NounPhrase> self = std::move(m.subject);
    m.subject = std::move(m.object);
    m.object.reset();
    // (A quantity that grows or shrinks does so itself: 詳細度が増加します, not 増加されます.)
    const std::string done = translation(c.vg.verb, WordClass::Verb);
    const bool raises = endsWith(done, "させる") ||
                        (isOneOf(verb->lemma, {"increase", "decrease"}) &&
                         (endsWith(done, "増加する") || endsWith(done, "減少する") ||
                          endsWith(done, "増やす") || endsWith(done, "減らす")));
    m.vg.passive = !raises;
    const Clause* outer = broughtAbout_;
    broughtAbout_ = &c;
    genClause(m, mainClause, connective, attributive);
    broughtAbout_ = outer;
    m.vg.passive = false;
    m.object = std::move(m.subject);
    m.subject = std::move(self);
    return true;
}

// The clause after than and its よりも: its it or they is the thing already spoken of, and
// the reader goes unsaid (処理できるよりも, 予想するよりも).
void Grammar::genThanClause(const Clause& c, int thanWord) {
    const Clause* outerIt = subordinateIt_;
    subordinateIt_ = &c;
    genClause(c, false, false, true);
    subordinateIt_ = outerIt;
    // (a verb said as an adjective of state: 必要であるよりも, not 必要なよりも)
    if (!out_.empty() && text::endsWith(out_.back().text, "な"))
        out_.back().text = out_.back().text.substr(0, out_.back().text.size() - 3) + "である";
    setClass(thanWord, WordClass::Conjunction);
    emit("よりも", thanWord);
}

}  // namespace wb::engine::grammar
