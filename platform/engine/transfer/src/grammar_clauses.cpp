// Clauses (statements, questions, imperatives, existentials) and the sentence: clauses
// joined by conjunctions, subordinate clauses, purposes in front.

#include <cstdio>
#include <cstdlib>

#include "grammar_internal.h"

namespace wb::engine::grammar {

using text::endsWith;
using text::startsWith;

namespace {

// With WB_EJ_TRACE_FALLBACK set, each run of words that made no clause and went word by word
// is noted ("fallback: ..."), for the standard error, to measure how much of a table does.
void traceFallback(const std::vector<Token>& toks, size_t from, size_t to, std::string& trace) {
    static const bool on = std::getenv("WB_EJ_TRACE_FALLBACK") != nullptr;
    if (!on) return;
    std::string words;
    for (size_t i = from; i < to && i < toks.size(); ++i) {
        if (!words.empty()) words += ' ';
        words += toks[i].surface;
    }
    trace += "fallback: " + words + "\n";
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Clauses.

std::unique_ptr<Clause> Grammar::parseClause(int parent) {
    auto c = std::make_unique<Clause>();
    c->first = static_cast<int>(p_);
    c->node = newNode(NodeCode::Clause, parent, c->first);
    // "provided that (a) you give ... and (b) you keep ...": the label opens the clause.
    if (labelAt(p_)) {
        c->label = static_cast<int>(p_);
        p_ += 3;
    }
    const std::string& w = norm(p_);
    if (w == "please") {
        c->please = static_cast<int>(p_++);
        setClass(c->please, WordClass::Adverb);
        // ("Please, be careful": the comma after it parts nothing; the request follows.)
        if (norm(p_) == "," && at(p_ + 1) && !isCapitalised(p_ + 1) &&
            (isBe(norm(p_ + 1)) || isDo(norm(p_ + 1)) ||
             (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
              !isFunctionWord(p_ + 1))))
            setClass(static_cast<int>(p_++), WordClass::Punctuation);
    }
    // "The files are moved (i.e., not copied)": a denied participle alone in brackets says
    // what is not done to the thing the clause spoke of, a passive (コピーされない), not an
    // act of its own in the past.
    if (w == "not" && p_ > 0 && norm(p_ + 2) == ")" && reading(p_ + 1, WordClass::Verb, kInflEd) &&
        endsWith(norm(p_ + 1), "ed") && !isFunctionWord(p_ + 1) &&
        (norm(p_ - 1) == "(" ||
         (p_ > 2 && norm(p_ - 1) == "," && norm(p_ - 2) == "i.e." && norm(p_ - 3) == "("))) {
        c->subjectGap = true;
        parseVerbGroup(*c, false);
        c->vg.passive = true;
        c->vg.past = false;
        parseAfterVerb(*c);
        c->last = static_cast<int>(p_) - 1;
        closeNode(c->node, c->last);
        return c;
    }
    // "Eventually there will be no more revisions", "some day there will be a filter": an
    // adverb before what there is.
    auto existentialAt = [&](size_t i) {
        return norm(i) == "there" && (isBe(norm(i + 1)) || beAfterModalAt(i + 1) > 0);
    };
    if (at(p_) && (isTimeWord(norm(p_)) || isAdverb(p_)) && !isPunct(p_) &&
        !subordinator(norm(p_)) &&
        (existentialAt(p_ + 1) || (norm(p_ + 1) == "," && existentialAt(p_ + 2)))) {
        c->timeWords.push_back(static_cast<int>(p_++));
        setClass(c->timeWords.back(), WordClass::Adverb);
        if (norm(p_) == ",") ++p_;
    }
    const std::string& w0 = norm(p_);
    // (The description of an option says what it does: 新しいアーカイブを作成します.)
    if (optionDescription_ &&
        (verbReading(p_) || isDo(w0) ||
         (isOneOf(w0, {"never", "always", "only", "also", "just"}) && verbReading(p_ + 1)))) {
        optionDescription_ = false;
        // (Its verbs are steps as an instruction's are: "display this help and exit":
        // このヘルプを表示して終了します.)
        const bool outer = inImperative_;
        inImperative_ = true;
        // ("only print unique lines": what only is said of is the object, 一意の行だけ.)
        const int only = w0 == "only" ? static_cast<int>(p_++) : -1;
        parseVerbGroup(*c, false);
        parseAfterVerb(*c);
        if (only >= 0) {
            setClass(only, WordClass::Adverb);
            if (c->object && c->object->head >= 0 && c->object->only < 0)
                c->object->only = only;
            else
                c->adverbs.push_back(only);
        }
        inImperative_ = outer;
        for (Clause* k = c.get(); k; k = k->vpNext.get()) k->programAct = true;
        // ("-a, --append  append to the given FILEs, do not overwrite": a second step after
        // the comma says what the program does too, 上書きしません.)
        const size_t step = isOneOf(norm(p_ + 1), {"never", "always", "also"}) ? p_ + 2 : p_ + 1;
        if (norm(p_) == "," && at(step) &&
            ((isDo(norm(step)) && norm(step + 1) == "not") ||
             (verbReading(step) && verbReading(step)->infl == kInflNone && !isNounOnly(step) &&
              !isCapitalised(step))))
            optionDescription_ = true;
        c->last = static_cast<int>(p_) - 1;
        closeNode(c->node, c->last);
        return c;
    }
    optionDescription_ = false;
    if (w0 == "let" && (norm(p_ + 1) == "us" || norm(p_ + 1) == "'s")) {
        c->let = static_cast<int>(p_);
        p_ += 2;
    }
    if (isWh(w0) && w0 != "which") {
        c->kind = ClauseKind::Question;
        c->question = hasQuestionMark();
        c->wh = static_cast<int>(p_);
        setClass(c->wh, WordClass::Pronoun);
        ++p_;
        // ("Who is in charge of ...?": before a preposition said by a verb, the wh-word is
        // the subject of be.)
        const Reading* prep = isBe(norm(p_)) ? reading(p_ + 1, WordClass::Preposition) : nullptr;
        const bool beWithoutPhrase = prep && !prep->translations.empty() &&
                                     !prepRule(norm(p_ + 1)) &&
                                     !verbalPrep(prep->translations.front()).second.empty();
        // ("what is shown", "what can be done": so before be and a participle, or a modal
        // and its verb.)
        const bool subjectOfPassive =
            (isBe(norm(p_)) && reading(p_ + 1, WordClass::Verb, kInflEd) &&
             !has(p_ + 1, WordClass::Noun) && !isFunctionWord(p_ + 1)) ||
            (isModal(norm(p_)) && canStartVerbGroup(p_ + 1) && !canStartNp(p_ + 1));
        // ("what is happening": so before be and an -ing verb with nothing after it, and
        // "what is being done" before be, being and a participle.)
        const bool subjectOfProgressive =
            isBe(norm(p_)) &&
            ((reading(p_ + 1, WordClass::Verb, kInflIng) && endsWith(norm(p_ + 1), "ing") &&
              !isFunctionWord(p_ + 1) &&
              (!at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) || startsSubordinate(p_ + 2))) ||
             (norm(p_ + 1) == "being" && reading(p_ + 2, WordClass::Verb, kInflEd) &&
              !isFunctionWord(p_ + 2)));
        if ((w0 == "who" || w0 == "what") && canStartVerbGroup(p_) &&
            (beWithoutPhrase || subjectOfPassive || subjectOfProgressive ||
             !(isBe(norm(p_)) || isDo(norm(p_)) || isModal(norm(p_)) || isHave(norm(p_))))) {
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
    } else if (w0 == "here" && isOneOf(norm(p_ + 1), {"is", "are", "'s"}) &&
               canStartNp(p_ + 2) && !isPronoun(p_ + 2) && !hasQuestionMark()) {
        // "Here are a few things to do": what the text goes on to show (以下に…を示します).
        c->kind = ClauseKind::Existential;
        c->hereIs = static_cast<int>(p_++);
        setClass(c->hereIs, WordClass::Adverb);
        c->vg.copulaWord = static_cast<int>(p_++);
        c->subject = parseNp(c->node, false);
        thingsToDo(*c->subject);
        parseAfterVerb(*c);
    } else if (existentialAt(p_)) {
        // (With a modal: what there is, with the modal of its be, 空白があってはなりません.)
        c->kind = ClauseKind::Existential;
        setClass(static_cast<int>(p_), WordClass::Adverb);
        ++p_;
        if (isModal(norm(p_))) {
            const std::string& m = norm(p_);
            setClass(static_cast<int>(p_), WordClass::Auxiliary);
            c->vg.modal = static_cast<int>(p_);
            // (What can be there may be there: "There can be several files".)
            c->vg.modalName = m == "can" || m == "could" ? std::string("may") : m;
            c->vg.future = m == "will" || m == "shall";
            // (What cannot be there is not possible: "There cannot be two files", as with
            // "can not" below.)
            if (m == "cannot") {
                c->vg.modalName = "can";
                c->vg.neg = static_cast<int>(p_);
            }
            ++p_;
            if (norm(p_) == "not") {
                c->vg.neg = static_cast<int>(p_);
                setClass(c->vg.neg, WordClass::Adverb);
                ++p_;
                if (m == "can") c->vg.modalName = "can";
            }
            if (!isBe(norm(p_))) {  // "might still be"
                c->adverbs.push_back(static_cast<int>(p_));
                setClass(c->adverbs.back(), WordClass::Adverb);
                ++p_;
            }
        }
        if (isBePast(norm(p_))) c->vg.past = true;
        c->vg.copulaWord = static_cast<int>(p_++);
        // ("There are also zip applications ...", "there is still no way to ...": an adverb
        // between be and what there is is said of the clause, また…があります.)
        while (at(p_ + 1) &&
               isOneOf(norm(p_), {"also", "still", "now", "currently", "usually", "often",
                                  "sometimes", "always", "typically", "generally", "already"}) &&
               (canStartNp(p_ + 1) || norm(p_ + 1) == "no") && !isPunct(p_ + 1)) {
            c->adverbs.push_back(static_cast<int>(p_));
            setClass(static_cast<int>(p_++), WordClass::Adverb);
        }
        while (at(p_) && (norm(p_) == "not" || norm(p_) == "no")) {
            c->vg.neg = static_cast<int>(p_);
            if (norm(p_) == "no") break;  // "there is no ..." keeps "no" for the phrase
            ++p_;
        }
        bool nothingThere = false;
        if (at(p_) && norm(p_) == "no") {
            c->vg.neg = static_cast<int>(p_++);
        } else if (c->vg.neg < 0 && isOneOf(norm(p_), {"none", "nothing"}) &&
                   (!at(p_ + 1) || isPunct(p_ + 1) || startsSubordinate(p_ + 1))) {
            // "when there is none": there being nothing, said by the denial alone (ない).
            c->vg.neg = static_cast<int>(p_++);
            setClass(c->vg.neg, WordClass::Pronoun);
            nothingThere = true;
        } else if (c->vg.neg < 0 && norm(p_) == "nothing" &&
                   (isOneOf(norm(p_ + 1), {"that", "which"}) || isPrep(p_ + 1) ||
                    infinitiveAt(p_ + 1) ||
                    // ("there is nothing more to do", "nothing else to configure")
                    (isOneOf(norm(p_ + 1), {"more", "else"}) && norm(p_ + 2) == "to" &&
                     verbReading(p_ + 3) && verbReading(p_ + 3)->infl == kInflNone) ||
                    (norm(p_ + 1) == "to" && verbReading(p_ + 2) &&
                     verbReading(p_ + 2)->infl == kInflNone && !isNounOnly(p_ + 2)))) {
            // "there is nothing that forces you to ...": no thing the clause describes, a
            // denial of what there is (強制するものはありません).
            c->vg.neg = static_cast<int>(p_);
        } else if (c->vg.neg < 0 && isOneOf(norm(p_), {"little", "few"}) &&
                   isNounLike(p_ + 1) && !isPunct(p_ + 1)) {
            // "there is little reason to ...": hardly any, said as a denial (ほとんどない).
            c->vg.neg = c->hardly = static_cast<int>(p_++);
            setClass(c->hardly, WordClass::Adverb);
        }
        c->subject = nothingThere ? NounPhrase{} : parseNp(c->node, false);
        // "there is no update available": an adjective after the noun describes it
        // (利用可能な更新はない).
        if (c->subject->head >= 0 && !c->subject->next && at(p_) && isAdjective(p_) &&
            !isNounLike(p_) && !isPrep(p_) && (!at(p_ + 1) || isPunct(p_ + 1) ||
                                               isTimeWord(norm(p_ + 1)) || isAdverb(p_ + 1) ||
                                               isPrep(p_ + 1) || startsSubordinate(p_ + 1)))
            c->subject->adjectives.push_back(static_cast<int>(p_++));
        if (c->subject) thingsToDo(*c->subject);
        parseAfterVerb(*c);
    } else if (w0 == "do" && norm(p_ + 1) == "not" && verbReading(p_ + 2)) {
        // "Don't open the box."
        parseInstruction(*c);
    } else if (isOneOf(w0, {"in no event", "under no circumstances"}) && isModal(norm(p_ + 1)) &&
               canStartNp(p_ + 2)) {
        // "In no event shall the authors be liable": a denied statement with the modal
        // before its subject (いかなる場合も、著作者は責任を負わないものとする).
        const int never = static_cast<int>(p_++);
        setClass(never, WordClass::Adverb);
        c->adverbs.push_back(never);
        parseVerbGroup(*c, true);
        c->subject = parseNp(c->node, true);
        parseVerbGroup(*c, false);
        c->vg.neg = never;
        parseAfterVerb(*c);
    } else if ((isBe(w0) || isModal(w0) || isDo(w0) || isHave(w0)) && w0 != "'s" &&
               (canStartNp(p_ + 1) || norm(p_ + 1) == "there" || norm(p_ + 1) == "not") &&
               hasQuestionMark()) {
        // (Without a question mark the auxiliary is the verb of a statement whose subject the
        // grammar did not find: a statement never becomes a question.)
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
    } else if (w0 == "feel free to" && verbReading(p_ + 1) &&
               verbReading(p_ + 1)->infl == kInflNone && !isCapitalisedName(p_ + 1)) {
        // "Feel free to ask": an instruction the reader may follow as they like (自由に).
        c->adverbs.push_back(static_cast<int>(p_++));
        parseInstruction(*c);
    } else if (isOneOf(w0, {"never", "always", "simply", "just"}) &&
               // ("If you want to disable it, simply export the variable": so after the
               // comma of a condition or the semicolon of a step.)
               // ("(never kill)": or one opening a remark in brackets.)
               (p_ == 0 || (isOneOf(norm(p_ - 1), {",", ";"}) && !isPrep(p_ + 1)) ||
                (norm(p_ - 1) == "(" && w0 == "never")) &&
               [&] {
                   // ("Always explicitly define the columns": an adverb in -ly between.)
                   size_t v = p_ + 1;
                   if (endsWith(norm(v), "ly") && isAdverb(v) && !has(v, WordClass::Adjective) &&
                       !isNounLike(v))
                       ++v;
                   return verbReading(v) && verbReading(v)->infl == kInflNone && !isNounOnly(v) &&
                          !isCapitalisedName(v);
               }()) {
        // "Never follow symbolic links", "Always check the result": an instruction.
        parseInstruction(*c);
    } else if (w0 == "only" && p_ == 0 && verbReading(1) && verbReading(1)->infl == kInflNone &&
               !isNounOnly(1) && !isCapitalisedName(1) && !isAdjective(1) && canStartNp(2) &&
               !isPrep(2) && [&] {
                   // (No verb of its own follows in the sentence: "Only group members will be
                   // allowed ..." names who, its subject.)
                   for (size_t k = 2; at(k) && !isOneOf(norm(k), {".", ";", ":"}); ++k)
                       if (isModal(norm(k)) || isBe(norm(k)) || isDo(norm(k)) || isHave(norm(k)) ||
                           (reading(k, WordClass::Verb, kInflS) && !isNounLike(k)))
                           return false;
                   return true;
               }()) {
        // "Only display processes owned by the user": an instruction whose only is said of
        // its object (ユーザーが所有するプロセスだけを表示してください).
        const int only = static_cast<int>(p_++);
        setClass(only, WordClass::Adverb);
        parseInstruction(*c);
        if (c->object && c->object->head >= 0 && c->object->only < 0)
            c->object->only = only;
        else
            c->adverbs.push_back(only);
    } else if (isOneOf(w0, {"then", "now", "first", "finally", "next"}) &&
               startsInstructionAfter(p_ + 1)) {
        // "Then click OK.", "First, open the file.": a step of an instruction.
        c->timeWords.push_back(static_cast<int>(p_++));
        if (norm(p_) == ",") ++p_;
        parseInstruction(*c);
    } else if (p_ == 0 && isCapitalised(0) && isOneOf(w0, {"fix", "teach"}) &&
               choiceFor(w0, "", "").empty() && at(1) &&
               (isDeterminer(1) || isPossessivePronoun(norm(1)) ||
                (canStartNp(1) && !isPrep(1) && !isPronoun(1)))) {
        // ("Fix a crash in badblocks", "Teach libss to use libreadline": a release note's
        // entry in the base form says what was done, as one in the past does (修正しました);
        // no reader is asked to fix the program.)
        parseInstruction(*c);
        if (c->kind == ClauseKind::Imperative && c->vg.verb == 0 && c->vg.modal < 0 &&
            c->vg.neg < 0 && !c->vpNext) {
            c->kind = ClauseKind::Statement;
            c->vg.past = true;
        }
    } else if ((verbReading(p_) && verbReading(p_)->infl == kInflNone && !isPronoun(p_) &&
                !isDeterminer(p_) && !isPossessivePronoun(w0) &&
                // ("Note: ...": a word alone before a colon is a label, not an instruction.)
                !(norm(p_ + 1) == ":" && has(p_, WordClass::Noun)) &&
                (!isNounLike(p_) || !canStartVerbGroup(p_ + 1) || onlyParticiple(p_ + 1) ||
                 runsCommand(p_) || verbBeforePluralObject(p_)) &&
                // (A name spelled like a verb is an instruction before its object: "Set the
                // value".)
                // (So is one before a name in capitals or a setting: "Set TERM", "Set
                // LC_ALL=C".)
                (!isCapitalisedName(p_) ||
                 (known(p_) && (isDeterminer(p_ + 1) || isPossessivePronoun(norm(p_ + 1)) ||
                                isOneOf(norm(p_ + 1), {"it", "them"}) ||
                                (p_ == 0 && at(p_ + 1) && toks_[p_ + 1].kind == TokenKind::Other) ||
                                (p_ == 0 && isAllCaps(p_ + 1))))) &&
                !nounWithPhraseBeforeVerb(p_) && !commandBeforeItsVerb(p_) &&
                !compoundBeforeItsVerb(p_) &&
                !nounRunBeforeBe(p_) &&
                // ("Empty fields are allowed": an adjective before a plural noun and its be or
                // modal is the subject's.)
                !(has(p_, WordClass::Adjective) && isNounLike(p_ + 1) && !isPrep(p_ + 1) &&
                  reading(p_ + 1, WordClass::Noun, kInflS) &&
                  reading(p_ + 1, WordClass::Noun, kInflS)->lemma != norm(p_ + 1) &&
                  (isBe(norm(p_ + 2)) || isModal(norm(p_ + 2)))) &&
                // ("License to copy and use this software is granted": the noun granted.)
                !(isOneOf(w0, {"license", "licence"}) && norm(p_ + 1) == "to" &&
                  verbReading(p_ + 2))) ||
               (w0 == "do" && norm(p_ + 1) == "not") || (c->please >= 0) || c->let >= 0 ||
               // ("Be careful when ...": be and an adjective open an instruction.)
               (w0 == "be" && (isAdjective(p_ + 1) ||
                               (isIntensifier(norm(p_ + 1)) && isAdjective(p_ + 2))) &&
                !isOneOf(norm(p_ + 1), {"able", "unable"}) &&
                !(norm(p_ + 1) == "sure" && norm(p_ + 2) != "to"))) {
        parseInstruction(*c);
    } else if (adjectiveFragmentAt(p_)) {
        // "Same as -v.", "Useful for debugging.": an option's description that leaves "It is"
        // unsaid (-vと同じです).
        c->vg.copula = true;
        parseAfterVerb(*c);
    } else if (describesWithoutSubject(p_)) {
        // A manual's description of what a command does: "Adds a binding to the policy",
        // "Displays all metadata" (ポリシーにバインディングを追加します).
        parseVerbGroup(*c, false);
        parseAfterVerb(*c);
    } else {
        // Statement: fronted adverbials, subject, verb group, the rest.
        // ("For this option to work, the archive should be updated ...": a purpose with its
        // own subject first, then its comma.)
        if (p_ == static_cast<size_t>(c->first) && forInfinitiveAt(p_)) {
            const size_t saveFor = p_;
            const size_t markFor = r_.nodes.size();
            const int forWord = static_cast<int>(p_++);
            // (the subject ends at its "to": "the option to work" is no noun's infinitive)
            size_t to = p_;
            while (at(to) && norm(to) != "to") ++to;
            const size_t outerLimit = limit_;
            limit_ = std::min(outerLimit, to);
            NounPhrase subject = parseNp(c->node, false);
            limit_ = outerLimit;
            const int toWord = norm(p_) == "to" ? static_cast<int>(p_++) : -1;
            auto purpose = toWord >= 0 ? parseVerbPhrase(c->node, false) : nullptr;
            if (purpose && isClause(*purpose) && subject.head >= 0 &&
                ((norm(p_) == "," && looksLikeClauseAt(p_ + 1)) ||
                 (isSubjectPronoun(norm(p_)) && looksLikeClauseAt(p_)))) {
                setClass(forWord, WordClass::Particle);
                setClass(toWord, WordClass::Particle);
                purpose->subject = std::move(subject);
                purpose->subjectGap = false;
                c->frontPurpose = std::move(purpose);
                c->frontFor = forWord;
                c->frontTo = toWord;
                if (norm(p_) == ",") ++p_;
            } else {
                p_ = saveFor;
                dropNodesFrom(markFor);
            }
        }
        while (at(p_) && isTimeWord(norm(p_)) && !isDeterminer(p_ + 1)) {
            c->timeWords.push_back(static_cast<int>(p_++));
            if (at(p_) && norm(p_) == ",") ++p_;
        }
        // ("Before, sed would ignore it": the time before the change, no preposition.)
        if (p_ == 0 && norm(p_) == "before" && norm(p_ + 1) == "," && canStartNp(p_ + 2)) {
            setClass(static_cast<int>(p_), WordClass::Adverb);
            c->adverbs.push_back(static_cast<int>(p_));
            p_ += 2;
        }
        // A sentence adverb in -ly before the subject: "Typically patterns should be quoted".
        // (So is an adverb of several words: "This way you are able to ...".)
        while (at(p_) &&
               (endsWith(norm(p_), "ly") || norm(p_).find(' ') != std::string::npos ||
                isSentenceAdverb(p_)) &&
               isAdverb(p_) && !has(p_, WordClass::Adjective) &&
               !has(p_, WordClass::Verb) && !adverbOpensParticipleNp(p_) &&
               // ("Recursively change attributes of directories": before an instruction that
               // opens the sentence, the adverb is the way its act is done, said with the verb.)
               !(p_ == 0 && endsWith(norm(p_), "ly") && startsInstruction(p_ + 1) &&
                 !looksLikeClauseAt(p_ + 1)) &&
               (canStartNp(p_ + 1) ||
                // ("For details about the format, see below": what the details are about
                // follows the adverb.)
                (norm(p_).rfind("for ", 0) == 0 &&
                 isOneOf(norm(p_ + 1), {"on", "about", "regarding"}) && canStartNp(p_ + 2) &&
                 [&] {
                     size_t k = p_ + 2;
                     while (at(k) && norm(k) != ",") ++k;
                     return at(k) && (norm(k + 1) == "please" || startsInstructionAfter(k + 1));
                 }())) &&
               !subordinator(norm(p_)) &&
               // ("Approximately 100 files": the subject's count.)
               // ("At least one file must be given": so is the bound of it.)
               !(isOneOf(norm(p_), {"approximately", "nearly", "almost", "at least", "at most",
                                    "up to"}) &&
                 isNumber(p_ + 1))) {
            c->adverbs.push_back(static_cast<int>(p_++));
            if (at(p_) && norm(p_) == ",") ++p_;
        }
        while (at(p_) && isPrep(p_) && canStartNp(p_ + 1) && !infinitiveAt(p_)) {
            // "With the book you can learn": the pronoun after a fronted phrase is the
            // subject, not the start of a relative clause.
            const bool outer = noReducedRelative_;
            noReducedRelative_ = true;
            const size_t ppStart = p_;
            const size_t ppMark = r_.nodes.size();
            c->pps.push_back(parsePp(c->node, false));
            // ("In that mode allocation operation always completes": without a comma, a
            // compound that leaves the clause no subject before its verb ends at its first
            // noun after the determiner, the rest the subject.)
            // (The phrase read again to end at split; kept where it then ends there with a
            // noun and the rest can start a clause, else the phrase as first read.)
            const auto endPhraseAt = [&](size_t split) {
                c->pps.pop_back();
                dropNodesFrom(ppMark);
                p_ = ppStart;
                const size_t outerLimit = limit_;
                limit_ = std::min(outerLimit, split);
                Pp shorter = parsePp(c->node, false);
                limit_ = outerLimit;
                if (p_ == split && shorter.object.head >= 0 && looksLikeClauseAt(split)) {
                    c->pps.push_back(std::move(shorter));
                } else {
                    dropNodesFrom(ppMark);
                    p_ = ppStart;
                    c->pps.push_back(parsePp(c->node, false));
                }
            };
            const NounPhrase& obj = c->pps.back().object;
            // ("With this option ps reads the info": so before a verb in -s that could be a
            // noun, when an article follows it.)
            if (at(p_) && norm(p_) != "," && canStartVerbGroup(p_) &&
                (!canStartNp(p_) ||
                 (reading(p_, WordClass::Verb, kInflS) && isDeterminer(p_ + 1))) &&
                obj.det >= 0 && !obj.nounMods.empty() && obj.pps.empty() && !obj.next &&
                !obj.relative && obj.nounMods.front() == obj.det + 1 &&
                isNounOnly(static_cast<size_t>(obj.nounMods.front()))) {
                endPhraseAt(static_cast<size_t>(obj.nounMods.front()) + 1);
            }
            // ("In most old cases that corruption has been related to ...": without a comma,
            // a "that" read as the pronoun of a clause on the phrase's noun, after which no
            // clause follows, is rather the determiner of the subject, その破損.)
            if (const NounPhrase& o = c->pps.back().object;
                at(p_) && norm(p_) != "," && !looksLikeClauseAt(p_) && o.relative &&
                !o.next && o.relative->relWord > static_cast<int>(ppStart) &&
                norm(static_cast<size_t>(o.relative->relWord)) == "that" &&
                looksLikeClauseAt(static_cast<size_t>(o.relative->relWord))) {
                endPhraseAt(static_cast<size_t>(o.relative->relWord));
            }
            noReducedRelative_ = outer;
            c->pps.back().fronted = true;
            if (at(p_) && norm(p_) == ",") ++p_;
            // ("For most purposes, however, it is ...": the sentence adverb between commas
            // after the phrase is said first, しかし、ほとんどの目的では.)
            if (norm(p_ - 1) == "," && isSentenceAdverb(p_) && norm(p_ + 1) == "," &&
                canStartNp(p_ + 2)) {
                c->adverbs.push_back(static_cast<int>(p_));
                p_ += 2;
            }
        }
        // "For instructions on how to build it, see the file INSTALL": an instruction after
        // the phrase that sets its scene.
        // ("For details please see the manual": please opens it without the comma too.)
        if (p_ == 0 && isAdverb(0) && !has(0, WordClass::Verb) && norm(1) == "please" &&
            startsInstructionAfter(2) && !commandBeforeItsVerb(2))
            c->adverbs.push_back(static_cast<int>(p_++));
        if (((!c->pps.empty() && c->pps.back().fronted) || (p_ == 1 && !c->adverbs.empty())) &&
            norm(p_) == "please" &&
            startsInstructionAfter(p_ + 1) && !commandBeforeItsVerb(p_ + 1)) {
            c->please = static_cast<int>(p_++);
            setClass(c->please, WordClass::Adverb);
            parseInstruction(*c);
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
            return c;
        }
        // ("Without arguments, prints the current settings": a manual's description of what
        // the command does in that case, 現在の設定を出力します.)
        if (!c->pps.empty() && c->pps.back().fronted && norm(p_ - 1) == "," &&
            describesWithoutSubject(p_)) {
            parseVerbGroup(*c, false);
            parseAfterVerb(*c);
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
            return c;
        }
        // ("For greater assurance, consider using shred": a verb that is no noun before its
        // gerund.)
        if (!c->pps.empty() && c->pps.back().fronted && norm(p_ - 1) == "," &&
            startsInstructionAfter(p_) && !commandBeforeItsVerb(p_) &&
            (!canStartVerbGroup(p_ + 1) ||
             (!has(p_, WordClass::Noun) && endsWith(norm(p_ + 1), "ing") &&
              reading(p_ + 1, WordClass::Verb, kInflIng))) &&
            !isPronoun(p_) && !isDeterminer(p_)) {
            // ("With no FILE, read standard input", "With more than one file, precede each
            // with a header": a help text's case of its input, then what the command does,
            // 標準入力を読み込みます.)
            const Pp& front = c->pps.front();
            const bool inputCase =
                c->pps.size() == 1 && front.prep == 0 && norm(0) == "with" &&
                (isOneOf(norm(1), {"no", "neither", "more than", "one", "a single"}) ||
                 (norm(1) == "more" && norm(2) == "than"));
            // ("In the first three forms, copy SOURCE to DEST": so is an instruction on
            // the names of the arguments after the phrase of its case.)
            const bool argumentAct = argumentNameAfter(p_) && programActAt(p_);
            parseInstruction(*c);
            if ((inputCase || argumentAct) && c->please < 0) {
                c->kind = ClauseKind::Statement;
                for (Clause* k = c.get(); k; k = k->vpNext.get()) k->programAct = true;
            }
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
            return c;
        }
        // ("Used mostly for testing.", "Used as a fallback.": so does one with what it is
        // for, said in the present, 主にテストに使われます; a release note's "Fixed for ..."
        // stays what was done.)
        const size_t forAt = p_ == 0 && isAdverb(1) && !isPrep(1) ? 2 : 1;
        const bool usedFor =
            p_ == 0 && isOneOf(norm(forAt), {"for", "as"}) && canStartNp(forAt + 1) &&
            reading(0, WordClass::Verb, kInflEd) &&
            !isOneOf(reading(0, WordClass::Verb, kInflEd)->lemma,
                     {"fix", "add", "remove", "improve", "implement", "update", "change",
                      "extend", "enable", "disable", "drop", "rename", "move", "replace"});
        if (p_ == 0 && isCapitalised(0) && reading(0, WordClass::Verb, kInflEd) &&
            reading(0, WordClass::Verb, kInflEd)->infl != kInflNone &&
            reading(0, WordClass::Verb, kInflEd)->lemma != norm(0) &&
            ((isOneOf(norm(1), {"by", "under"}) && canStartNp(2)) || usedFor) && [&] {
                for (size_t k = 2; at(k) && norm(k) != ";"; ++k) {
                    // (what it is used for, and when: "Used as a fallback when ...")
                    if (usedFor && k > forAt + 1 && isOneOf(norm(k), {"when", "if"}) &&
                        norm(k - 1) != ",")
                        return true;
                    if (isBe(norm(k)) || isModal(norm(k)) || isHave(norm(k)) || isDo(norm(k)) ||
                        isOneOf(norm(k), {":", "?"}) || subordinator(norm(k)) ||
                        isOneOf(norm(k), {"that", "which", "who"}))
                        return false;
                }
                return true;
            }()) {
            // "Licensed under the MIT License.", "Released under the GPL.": a participle
            // alone says what the thing the text goes with is (…の下でライセンスされています).
            parseVerbGroup(*c, false);
            c->vg.passive = true;
            c->vg.past = false;
            c->vg.progressive = !usedFor;
            parseAfterVerb(*c);
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
            return c;
        }
        if (releaseHeadline(p_)) {
            // "Fixed a crash in the parser", "Added support for large files": a release
            // note's verb in the past with no subject says what was done (修正しました).
            parseVerbGroup(*c, false);
            parseAfterVerb(*c);
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
            return c;
        }
        if (quotedSubjectAt(p_) ||
            (isOneOf(norm(p_), {"a", "an", "the"}) && quotedSubjectAt(p_ + 1))) {
            // (The article before a term in quotes goes unsaid.)
            if (closingQuote(norm(p_)).empty()) setClass(static_cast<int>(p_++), WordClass::Determiner);
            c->subjectQuoteOpen = static_cast<int>(p_++);
            setClass(c->subjectQuoteOpen, WordClass::Punctuation);
            c->subject = parseNp(c->node, true);
            if (norm(p_) == closingQuote(norm(static_cast<size_t>(c->subjectQuoteOpen)))) {
                c->subjectQuoteClose = static_cast<int>(p_++);
                setClass(c->subjectQuoteClose, WordClass::Punctuation);
            }
        } else if (p_ == 0 && endsWith(norm(p_), "s") && reading(p_, WordClass::Verb, kInflS) &&
                   !isFunctionWord(p_) && isOneOf(norm(p_ + 1), {"how", "whether"}) &&
                   (looksLikeClauseAt(p_ + 2) ||
                    (norm(p_ + 1) == "how" && isOneOf(norm(p_ + 2), {"many", "much"})))) {
            // ("Controls how many requests may be in progress": a description opening with its
            // verb in -s, the question it bears on after it; a noun in -s takes no question.)
        } else if (canStartNp(p_)) {
            // "When it is used, curl sends ...": a command's name as written.
            if (commandBeforeItsVerb(p_)) commandNames_.insert(static_cast<int>(p_));
            const size_t subjectStart = p_;
            const size_t subjectMark = r_.nodes.size();
            c->subject = parseNp(c->node, true);
            // ("The first test that succeeds causes the type to be printed": when no verb
            // follows a subject whose relative clause took an object, the clause is its verb
            // alone and the word taken as its object is the sentence's verb.)
            if (c->subject->relative && c->subject->relative->subjectGap &&
                c->subject->relative->object && !c->subject->next && at(p_) &&
                !canStartVerbGroup(p_)) {
                p_ = subjectStart;
                dropNodesFrom(subjectMark);
                bareRelative_ = true;
                NounPhrase retry = parseNp(c->node, true);
                bareRelative_ = false;
                if (retry.relative && !retry.relative->object && canStartVerbGroup(p_)) {
                    c->subject = std::move(retry);
                } else {
                    p_ = subjectStart;
                    dropNodesFrom(subjectMark);
                    c->subject = parseNp(c->node, true);
                }
            }
            // ("The libraries all have directories", "they both accept a name": all, both or
            // each between the subject and its verb is said after it, ライブラリすべて.)
            if (c->subject && c->subject->head >= 0 && isOneOf(norm(p_), {"all", "both", "each"}) &&
                at(p_ + 1) &&
                (isModal(norm(p_ + 1)) || isOneOf(norm(p_ + 1), {"have", "are", "were", "do"}) ||
                 (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                  !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1) &&
                  (canStartNp(p_ + 2) || isPrep(p_ + 2) || isPunct(p_ + 2))))) {
                c->subject->floatQuant = static_cast<int>(p_++);
            }
            // "The fonts, however, cannot be sold": a sentence adverb between commas after the
            // subject is said first, as before it (ただし、…).
            if (norm(p_) == "," && (isSentenceAdverb(p_ + 1) || asideAdverb(p_ + 1)) &&
                norm(p_ + 2) == "," && canStartVerbGroup(p_ + 3)) {
                c->adverbs.push_back(static_cast<int>(p_ + 1));
                p_ += 3;
            }
            // "The hook, when enabled, catches ...", "The variable, when used with TZ, forces
            // ...": a condition or time between commas after the subject is the clause's own,
            // said first (有効にされている場合、フックは…).
            if (norm(p_) == "," && isOneOf(norm(p_ + 1), {"when", "if", "unless", "once"}) &&
                startsSubordinate(p_ + 1) && !c->subject->pronoun) {
                const size_t saveSub = p_;
                const size_t markSub = r_.nodes.size();
                const int comma = static_cast<int>(p_++);
                const int subWord = static_cast<int>(p_++);
                auto sub = parseSubordinate(c->node);
                const size_t v = p_ + 1;
                if (isClause(*sub) && norm(p_) == "," && canStartVerbGroup(v) &&
                    (!canStartNp(v) ||
                     (reading(v, WordClass::Verb, kInflS) && !isNounOnly(v) &&
                      (!at(v + 1) || isPunct(v + 1) || isDeterminer(v + 1) || isPrep(v + 1) ||
                       isPossessivePronoun(norm(v + 1)))))) {
                    setClass(comma, WordClass::Punctuation);
                    setClass(static_cast<int>(p_++), WordClass::Punctuation);
                    c->innerSub = std::move(sub);
                    c->innerSubWord = subWord;
                } else {
                    p_ = saveSub;
                    dropNodesFrom(markSub);
                }
            }
            // "Most characters, including all letters and digits, are ...": a phrase of what
            // the subject includes between commas, said first (…を含め、ほとんどの文字は…).
            // ("Any warranties, including, but not limited to, the implied warranties ... are
            // disclaimed": the phrase's closing comma may be left out.)
            if (norm(p_) == "," &&
                (isOneOf(norm(p_ + 1), {"including", "except", "excluding"}) ||
                 norm(p_ + 1).rfind("including", 0) == 0) &&
                isPrep(p_ + 1) && canStartNp(p_ + 2)) {
                const size_t saveAside = p_;
                const size_t markAside = r_.nodes.size();
                ++p_;
                subjectAside_ = true;
                Pp aside = parsePp(c->node, false);
                subjectAside_ = false;
                const bool closed = norm(p_) == ",";
                if (aside.object.head >= 0 && canStartVerbGroup(p_ + (closed ? 1 : 0)) &&
                    !canStartNp(p_ + (closed ? 1 : 0))) {
                    aside.fronted = true;
                    c->pps.push_back(std::move(aside));
                    if (closed) ++p_;
                } else {
                    p_ = saveAside;
                    dropNodesFrom(markAside);
                }
            }
            // "Redistribution and use in source and binary forms, with or without
            // modification, are permitted": a phrase of the verb between commas after the
            // subject, said first (変更の有無にかかわらず、…).
            if (norm(p_) == "," && isPrep(p_ + 1) && !isOneOf(norm(p_ + 1), {"to", "of"}) &&
                canStartNp(p_ + 2) && !startsSubordinate(p_ + 1)) {
                const size_t saveAside = p_;
                const size_t markAside = r_.nodes.size();
                ++p_;
                Pp aside = parsePp(c->node, false);
                if (aside.object.head >= 0 && norm(p_) == "," && canStartVerbGroup(p_ + 1) &&
                    !canStartNp(p_ + 1)) {
                    aside.fronted = true;
                    c->pps.push_back(std::move(aside));
                    ++p_;
                } else {
                    p_ = saveAside;
                    dropNodesFrom(markAside);
                }
            }
            // "The file, which has been changed, is copied": the comma that closes the
            // subject's clause.
            // (A verb in -s that is also a plural noun, before its object or phrase: "...,
            // runs on most systems".)
            const size_t v = p_ + 1;
            if (c->subject->relative && norm(p_) == "," && norm(p_ - 1) != "," &&
                canStartVerbGroup(v) &&
                (!canStartNp(v) ||
                 (reading(v, WordClass::Verb, kInflS) && !isNounOnly(v) &&
                  (!at(v + 1) || isPunct(v + 1) || isDeterminer(v + 1) || isPrep(v + 1) ||
                   isPossessivePronoun(norm(v + 1)))) ||
                 // ("The keys, which are used by the agent, need to be added": a verb that is
                 // a noun too, before its infinitive.)
                 (isOneOf(norm(v), {"need", "needs", "want", "wants", "have", "has", "seem",
                                    "seems"}) &&
                  norm(v + 1) == "to")))
                ++p_;
        }
        // "Which version is installed?": the question asks for the subject.
        if (c->subject && ((c->subject->det >= 0 && norm(static_cast<size_t>(c->subject->det)) == "which") ||
                           (c->subject->partOf >= 0 &&
                            norm(static_cast<size_t>(c->subject->partOf)) == "which"))) {
            c->subject->wh = true;
            c->question = at(c->subject->last + 1) && parent == 0 && hasQuestionMark();
            // "Which book did you read?": the phrase is the object the question asks for.
            if ((isDo(norm(p_)) || isModal(norm(p_))) && canStartNp(p_ + 1)) {
                c->kind = ClauseKind::Question;
                c->question = true;
                NounPhrase asked = std::move(*c->subject);
                c->subject.reset();
                parseVerbGroup(*c, true);
                c->subject = parseNp(c->node, true);
                parseVerbGroup(*c, false);
                parseAfterVerb(*c);
                if (!c->object) c->object = std::move(asked);
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
                return c;
            }
        }
        parseVerbGroup(*c, false);
        parseAfterVerb(*c);
        defaultAsValue(*c);
    }
    // ("until the key is downloaded and signatures checked", "The file is opened and the
    // header read": after "and", a subject and a participle with no be of its own share the
    // be of the passive before them, 署名が確認されるまで, not an act of the signatures.)
    if (c->kind == ClauseKind::Statement && c->subject && c->subject->first > 1 &&
        !c->subject->pronoun && c->vg.verb >= 0 && !c->vg.passive &&
        // ("the header read": a base form after a single thing can only be the participle.)
        (c->vg.past || (c->subject->head >= 0 && !c->subject->next &&
                        !reading(static_cast<size_t>(c->subject->head), WordClass::Noun, kInflS) &&
                        !endsWith(norm(static_cast<size_t>(c->vg.verb)), "s"))) &&
        c->vg.aux.empty() && c->vg.modal < 0 && c->vg.neg < 0 && !c->object &&
        c->vg.verb == c->subject->last + 1 &&
        reading(static_cast<size_t>(c->vg.verb), WordClass::Verb, kInflEd) &&
        norm(static_cast<size_t>(c->subject->first) - 1) == "and") {
        for (size_t k = static_cast<size_t>(c->subject->first) - 1; k-- > 0;) {
            if (isOneOf(norm(k), {".", ";", ":", "(", ")"}) || subordinator(norm(k))) break;
            if (isOneOf(norm(k), {"is", "are", "was", "were"}) &&
                reading(k + 1, WordClass::Verb, kInflEd)) {
                c->vg.passive = true;
                c->vg.past = isOneOf(norm(k), {"was", "were"});
                break;
            }
        }
    }
    // ("works as a proxy (sync stdin and stdout)", "from 0 (never kill)", "(i.e., choose a
    // lower priority)": a verb in its base form alone in brackets after other words names
    // what is done, said as a statement (同期します); a pointer, "(see below)", stays a
    // request to the reader.)
    // (One word alone, "(list)", is a name rather than an act; after an instruction, "Use
    // SIGTERM (never kill)", the remark asks too.)
    if (c->kind == ClauseKind::Imperative && c->please < 0 && c->let < 0 && c->first > 0 &&
        !(verbReading(0) && verbReading(0)->infl == kInflNone && !isNounOnly(0)) &&
        norm(p_) == ")" && c->vg.verb >= 0 && p_ > static_cast<size_t>(c->first) + 1 &&
        !isOneOf(std::string_view(norm(static_cast<size_t>(c->vg.verb)))
                     .substr(0, norm(static_cast<size_t>(c->vg.verb)).find(' ')),
                 {"see", "refer", "consult", "compare", "cf.", "note", "read", "check", "use"})) {
        size_t open = static_cast<size_t>(c->first) - 1;
        if (open >= 2 && norm(open) == "," && isOneOf(norm(open - 1), {"i.e.", "e.g."})) open -= 2;
        if (open > 0 && norm(open) == "(" && !isPunct(open - 1))
            for (Clause* k = c.get(); k; k = k->vpNext.get()) {
                k->kind = ClauseKind::Statement;
                k->programAct = true;
            }
    }
    c->last = static_cast<int>(p_) - 1;
    closeNode(c->node, c->last);
    return c;
}



// "there are a few things to check", "here are a few things to do": what is to be done to the
// thing describes it (確認するべきこと).
void Grammar::thingsToDo(NounPhrase& np) {
    if (np.head < 0 || np.relative || np.next || np.pronoun ||
        isOneOf(norm(static_cast<size_t>(np.head)),
                {"nothing", "something", "anything", "everything"}) ||
        norm(p_) != "to" || !verbReading(p_ + 1) || isNounOnly(p_ + 1) ||
        verbReading(p_ + 1)->infl != kInflNone ||
        !(!at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) || startsSubordinate(p_ + 2)))
        return;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    const int to = static_cast<int>(p_++);
    auto rel = parseVerbPhrase(np.node, false);
    if (rel && rel->vg.verb >= 0 && !rel->object && !rel->vg.copula) {
        setClass(to, WordClass::Auxiliary);
        rel->vg.modal = to;
        rel->vg.modalName = "should";
        rel->objectGap = true;
        np.relative = std::move(rel);
        np.last = static_cast<int>(p_) - 1;
        closeNode(np.node, np.last);
    } else {
        p_ = save;
        dropNodesFrom(mark);
    }
}


// A courtesy formula of several words ("thank you for", "if you have any questions") is said
// as the dictionary gives it; a 〜 in its translation stands for the noun phrase that follows
// ("thank you for your order": 注文をありがとうございます). The word's candidates are shown
// without the 〜, as the terms that name it read.
bool Grammar::isFormula(size_t i) const {
    return at(i) && toks_[i].kind == TokenKind::Word &&
           toks_[i].norm.find(' ') != std::string::npos &&
           has(i, WordClass::Interjection) && !verbReading(i);
}

void Grammar::genFormula(int parent) {
    const int f = static_cast<int>(p_++);
    const std::string raw = translation(f, WordClass::Interjection);
    Word& w = r_.words[f];
    for (auto& t : w.candidates) {
        for (size_t k; (k = t.find("〜")) != std::string::npos;) t.erase(k, std::string("〜").size());
    }
    const size_t slot = raw.find("〜");
    if (slot == std::string::npos) {
        // "Please contact us at any time": an adverb closing the sentence after the formula
        // is said before it (いつでもお問い合わせください).
        if (at(p_) && isAdverb(p_) && !verbReading(p_) && (!at(p_ + 1) || isPunct(p_ + 1))) {
            const int a = static_cast<int>(p_++);
            setClass(a, WordClass::Adverb);
            emit(translation(a, WordClass::Adverb), a);
        }
        emit(raw, f);
        return;
    }
    const size_t mark = r_.nodes.size();
    const size_t save = p_;
    // The phrase takes its own prepositional phrases ("the invoice for March").
    NounPhrase np = canStartNp(p_) ? parseNp(parent, true) : NounPhrase{};
    const std::string before = raw.substr(0, slot);
    const std::string after = raw.substr(slot + std::string("〜").size());
    if (np.head < 0) {
        p_ = save;
        dropNodesFrom(mark);
        emit(before + after, f);
        return;
    }
    emit(before, f);
    genNp(np);
    emit(after, f);
}

// A subordinate clause at i: a subordinator and a clause, or "while", "before", "after",
// "when" and a verb in -ing ("while saving the document").
// "The port defaults to 22": what the thing is unless set, its default (ポートのデフォルトは
// 22です), said as be with the verb as the subject's noun.
void Grammar::defaultAsValue(Clause& c) {
    const int verb = c.vg.verb;
    // ("su defaults to not change the directory": the act after to is what is done by default,
    // as after "defaults to" and an -ing form.)
    if (verb >= 0 && c.infinitive && c.toWord >= 0 && c.infinitive->vg.verb >= 0 &&
        !c.object && !c.enables && !c.asksTo && !c.waitFor) {
        const Reading* rd = reading(static_cast<size_t>(verb), WordClass::Verb);
        if (rd && rd->lemma == "default" && !overrides_.count(verb)) {
            Pp pp;
            pp.prep = c.toWord;
            pp.object.first = c.toWord + 1;
            pp.object.last = c.infinitive->last;
            pp.object.node = c.infinitive->node;
            pp.object.head = c.infinitive->vg.verb;
            pp.object.gerund = std::move(c.infinitive);
            c.pps.push_back(std::move(pp));
            c.toWord = -1;
        }
    }
    if (verb < 0 || !c.subject || c.subject->head < 0 || c.object || c.pps.empty() ||
        c.vg.modal >= 0 || c.vg.neg >= 0 || c.vg.passive || c.vg.past || c.indirect ||
        c.thatClause || c.infinitive || c.vpNext)
        return;
    // ("With -f, tail defaults to following the descriptor": an act the thing does unless
    // told otherwise may share its clause with a phrase of when; see defaultDone.)
    size_t to = c.pps.size();
    for (size_t k = 0; k < c.pps.size(); ++k)
        if (norm(static_cast<size_t>(c.pps[k].prep)) == "to") to = k;
    if (to == c.pps.size() || c.pps[to].object.head < 0) return;
    const NounPhrase& what = c.pps[to].object;
    const bool act = what.gerund && what.whatWord < 0 && what.howWord < 0 &&
                     what.whClause < 0 && what.whichNoun < 0 && !what.next && !what.relative;
    // ("The port defaults to syslog for udp and to syslog-conn for tcp": a value for each
    // case, as "the default is syslog for udp and syslog-conn for tcp" says it, udpでは
    // syslog、tcpではsyslog-conn.)
    const auto caseAt = [&](size_t k) {
        const Pp& value = c.pps[k];
        const Pp& when = c.pps[k + 1];
        return norm(static_cast<size_t>(value.prep)) == "to" && value.object.head >= 0 &&
               !value.object.gerund && !value.object.next && !value.fronted &&
               when.object.head >= 0 && !when.fronted && when.conj < 0 &&
               norm(static_cast<size_t>(when.prep)) == norm(static_cast<size_t>(c.pps[1].prep)) &&
               isOneOf(norm(static_cast<size_t>(when.prep)), {"for", "on", "in", "with"}) &&
               (k == 0 || value.conj >= 0);
    };
    const bool byCases = !act && c.adverbs.empty() &&
                         (c.pps.size() == 2 || c.pps.size() == 4) && caseAt(0) &&
                         (c.pps.size() == 2 || caseAt(2));
    if (!act && !byCases && (c.pps.size() != 1 || !c.adverbs.empty())) return;
    const Reading* rd = reading(static_cast<size_t>(verb), WordClass::Verb);
    if (!rd || rd->lemma != "default" || overrides_.count(verb)) return;
    if (byCases) {
        Clause::ByCase first;
        first.when = std::move(c.pps[1]);
        c.byCase.push_back(std::move(first));
        if (c.pps.size() == 4) {
            setClass(c.pps[2].prep, WordClass::Preposition);
            Clause::ByCase second;
            second.conj = c.pps[2].conj;
            second.value = std::move(c.pps[2].object);
            second.when = std::move(c.pps[3]);
            c.byCase.push_back(std::move(second));
        }
        c.pps.resize(1);
        to = 0;
    }
    std::rotate(c.pps.begin(), c.pps.begin() + static_cast<std::ptrdiff_t>(to),
                c.pps.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    if (act) defaultActs_.emplace_back(verb, -1);
    setClass(c.pps[0].prep, WordClass::Preposition);
    NounPhrase value;
    value.first = c.subject->first;
    value.last = verb;
    value.node = c.subject->node;
    value.head = verb;
    value.actHead = true;
    // ("If the argument is omitted, it defaults to auto": the default of the thing just
    // spoken of, without それの, デフォルトはautoです.)
    if (c.subject->pronoun && c.subject->first == c.subject->head &&
        c.subject->last == c.subject->head &&
        norm(static_cast<size_t>(c.subject->head)) == "it" && !overrides_.count(c.subject->head)) {
        setClass(c.subject->head, WordClass::Pronoun);
        translation(c.subject->head, WordClass::Pronoun);
    } else {
        value.ownerPhrase = std::make_unique<NounPhrase>(std::move(*c.subject));
    }
    c.subject = std::move(value);
    c.complementNp = std::move(c.pps[0].object);
    c.pps.erase(c.pps.begin());
    c.vg.verb = -1;
    c.vg.copula = true;
    c.vg.copulaWord = verb;
}

bool Grammar::startsSubordinate(size_t i) const {
    if (!at(i) || !subordinator(norm(i))) return false;
    // ("programs such as grep": examples, not a reason.)
    if (norm(i) == "as" && i > 0 && norm(i - 1) == "such") return false;
    // ("specified as that option's argument": a noun owned by a thing, closing the phrase,
    // is the role, not the subject of a clause.)
    if (norm(i) == "as" && at(i + 1) && !isPronoun(i + 1) &&
        (isDeterminer(i + 1) || isNounLike(i + 1)) && [&] {
            size_t k = i + 1;
            while (at(k) && k < i + 5 && norm(k) != "'s" && !isPunct(k) &&
                   (isDeterminer(k) || isNounLike(k) || isAdjective(k)) && !isPrep(k))
                ++k;
            if (k == i + 1 || !at(k) || norm(k) != "'s" || !at(k + 1) || !isNounLike(k + 1))
                return false;
            size_t e = k + 1;
            while (at(e) && e < k + 4 && isNounLike(e) && !isPrep(e) && !isPunct(e) &&
                   !isFunctionWord(e))
                ++e;
            return !at(e) || isPunct(e) || isPrep(e) || isOneOf(norm(e), {"and", "or"});
        }())
        return false;
    // ("putting a filter before LZMA2 in the chain can improve ...": inside an act that is the
    // subject, before/after a noun phrase is its place; the verb after is the sentence's.)
    if (subjectGerund_ && isOneOf(norm(i), {"before", "after"}) && canStartNp(i + 1) &&
        !isPronoun(i + 1))
        return false;
    // ("Passing the number -1 as the EXPIRE_DATE will remove ...": so is "as" before a noun
    // phrase the role the act gives its object.)
    if (subjectGerund_ && norm(i) == "as" && canStartNp(i + 1) && !isPronoun(i + 1))
        return false;
    // ("Semicolons that should be interpreted as a command separator should be escaped",
    // "files that are used as input"): after the participle of a verb that gives a thing
    // its role, "as" and a noun phrase are that role, whatever verb follows.
    if (norm(i) == "as" && i > 0 && canStartNp(i + 1) && !isPronoun(i + 1) &&
        !isSubjectPronoun(norm(i + 1)) && endsWith(norm(i - 1), "ed") &&
        reading(i - 1, WordClass::Verb, kInflEd) &&
        isOneOf(reading(i - 1, WordClass::Verb, kInflEd)->lemma,
                {"use", "treat", "interpret", "regard", "consider", "define", "specify", "mark",
                 "list", "describe", "designate", "label", "pass", "know", "install", "run",
                 "save", "store", "implement", "format", "mount", "identify", "recognize",
                 "recognise", "classify", "flag", "tag", "register", "accept", "reject"}))
        return false;
    // ("implemented as C++ classes in a library called midatrie", "passed as that option's
    // argument": a noun phrase whose only verb-like word names it or owns it is the role, as
    // for "as" before a noun phrase alone.)
    if (norm(i) == "as" && i > 0 && canStartNp(i + 1) && !isPronoun(i + 1)) {
        bool owner = false;
        size_t k = i + 1;
        while (at(k) && k < i + 14 && !isPunct(k) &&
               (norm(k) == "'s" || norm(k) == "'" || isDeterminer(k) || isPrep(k) ||
                isNumber(k) || isPossessivePronoun(norm(k)) ||
                ((isNounLike(k) || isAdjective(k)) && !isOneOf(norm(k), {"called", "named"})))) {
            if (norm(k) == "'s" || norm(k) == "'") owner = true;
            ++k;
        }
        const bool named = at(k) && isOneOf(norm(k), {"called", "named"}) && k > i + 1 &&
                           at(k + 1) && !isPunct(k + 1) &&
                           (!at(k + 2) || isPunct(k + 2));
        if (named || (owner && (!at(k) || isPunct(k)))) return false;
    }
    // ("Blank lines after a long line do not display": a thing counted one, a or this, before
    // a verb of many is no subject of a clause of time; the verb is the sentence's.)
    if (isOneOf(norm(i), {"after", "before", "until", "since"}) &&
        isOneOf(norm(i + 1), {"a", "an", "this", "that", "one"}) && [&] {
            size_t k = i + 2;
            while (at(k) && k < i + 7 && (isAdjective(k) || isNounLike(k)) && !isPrep(k) &&
                   !isFunctionWord(k))
                ++k;
            return k > i + 2 && isOneOf(norm(k), {"do", "are", "were", "have"});
        }())
        return false;
    // ("flags after command don't get interpreted": so is a singular noun, with "the" or
    // none, before such a verb.)
    if (isOneOf(norm(i), {"after", "before", "until", "since"}) &&
        (norm(i + 1) == "the" || (isNounLike(i + 1) && !isPronoun(i + 1))) && [&] {
            size_t k = norm(i + 1) == "the" ? i + 2 : i + 1;
            const size_t first = k;
            while (at(k) && k < first + 4 && (isAdjective(k) || isNounLike(k)) && !isPrep(k) &&
                   !isFunctionWord(k))
                ++k;
            return k > first && !reading(k - 1, WordClass::Noun, kInflS) &&
                   !endsWith(norm(k - 1), "s") &&
                   isOneOf(norm(k), {"do", "are", "were", "have", "don't", "aren't", "weren't",
                                     "haven't"});
        }())
        return false;
    // ("Anything on the command line after command is passed ...": after a pronoun of any or
    // every thing opening the sentence, and its phrases, before/after says where; the verb
    // is the sentence's.)
    if (isOneOf(norm(i), {"after", "before"}) && i > 0 &&
        isOneOf(norm(0), {"anything", "everything", "something", "nothing"}) &&
        canStartNp(i + 1) && !isPronoun(i + 1) && [&] {
            for (size_t k = 1; k < i; ++k)
                if (!(isPrep(k) || isDeterminer(k) || isNounLike(k) || isAdjective(k)) ||
                    isPunct(k))
                    return false;
            return true;
        }())
        return false;
    // ("Versions of free after 4.0.0 will show ...": a version number after the noun is the
    // phrase's, not the subject of a clause of time.)
    if (isOneOf(norm(i), {"after", "before", "until", "since"}) && i > 0 && !isPunct(i - 1) &&
        at(i + 1) && toks_[i + 1].kind == TokenKind::Number &&
        (isModal(norm(i + 2)) || isBe(norm(i + 2)) || isHave(norm(i + 2)) || isDo(norm(i + 2)) ||
         (reading(i + 2, WordClass::Verb, kInflS | kInflEd) && !isNounOnly(i + 2))))
        return false;
    // "provided the notice is preserved": "provided" alone opens only a clause with a subject.
    if (norm(i) == "provided") return i > 0 && looksLikeClauseAt(i + 1);
    // ("provided that the notice appear in all copies": its verb may be the base form.)
    if (norm(i) == "provided that" && subjunctiveAt(i + 1)) return true;
    // "so" states a purpose only right after its clause ("..., so" and "So, ..." are results).
    if (norm(i) == "so") {
        // (", so that the version is shown": after a comma "so that" brings the result, as
        // "so" does: …更新されるので、…表示されます; without one it is the purpose.)
        if (norm(i + 1) == "that" && looksLikeClauseAt(i + 2) && i > 0)
            return norm(i - 1) != ",";
        if (i == 0 || isPunct(i - 1)) return false;
    }
    // ("since otherwise not all output might be flushed": what would come of the other case
    // is the reason.)
    if (isOneOf(norm(i), {"since", "because"}) && norm(i + 1) == "otherwise" &&
        (looksLikeClauseAt(i + 2) ||
         (norm(i + 2) == "not" && isOneOf(norm(i + 3), {"all", "every"}) &&
          looksLikeClauseAt(i + 3))))
        return true;
    // ("when, for whatever reason, you ...": an adverb between commas first.)
    if (norm(i + 1) == "," && isAdverb(i + 2) && !has(i + 2, WordClass::Verb) &&
        !has(i + 2, WordClass::Noun) && norm(i + 3) == "," && looksLikeClauseAt(i + 4))
        return true;
    // ("while in general packages are required to try", "if according to the above rules a
    // first boot is detected", "if in the future the file is removed": an adverb of several
    // words or a short phrase before the subject, no comma after it, is the clause's own.)
    if (norm(i + 1).find(' ') != std::string::npos && isAdverb(i + 1) &&
        !has(i + 1, WordClass::Verb) && !has(i + 1, WordClass::Noun) && !isPrep(i + 1) &&
        !subordinator(norm(i + 1)) && looksLikeClauseAt(i + 2))
        return true;
    if (stateInPhraseAt(i)) return true;
    if (isPrep(i + 1) && !subordinator(norm(i + 1)) && norm(i + 1) != "to" &&
        canStartNp(i + 2) && !isPronoun(i + 2)) {
        for (size_t k = i + 2; at(k) && k < i + 9; ++k) {
            if (k > i + 2 && looksLikeClauseAt(k) && isNounLike(k - 1)) return true;
            if (isPunct(k) || !(isDeterminer(k) || isAdjective(k) || isNounLike(k) ||
                                isNumber(k) || isPossessivePronoun(norm(k)) ||
                                (isPrep(k) && k > i + 2)))
                break;
        }
    }
    // ("if copying the group fails": an act as the subject; its trial parse is undone.)
    if (isGerundStart(i + 1) && !isOneOf(norm(i), {"while", "before", "after", "when"}) &&
        const_cast<Grammar*>(this)->gerundSubjectAt(i + 1))
        return true;
    // ("if not set", "unless not given": the participle denied.)
    return looksLikeClauseAt(i + 1) || reducedPassiveAt(i + 1) || eitherClausesAt(i + 1) ||
           // ("while being written", "while not being written": a passive going on then)
           (norm(i) == "while" && norm(i + 1) == "being" && reducedPassiveAt(i + 2)) ||
           (norm(i) == "while" && norm(i + 1) == "not" && norm(i + 2) == "being" &&
            reducedPassiveAt(i + 3)) ||
           // ("as is explained in the policy": the be of a passive whose subject goes unsaid)
           (norm(i) == "as" && isOneOf(norm(i + 1), {"is", "was"}) && reducedPassiveAt(i + 2)) ||
           (norm(i + 1) == "not" && reducedPassiveAt(i + 2) && !looksLikeClauseAt(i + 2)) ||
           (isOneOf(norm(i), {"while", "before", "after", "when"}) &&
            reading(i + 1, WordClass::Verb, kInflIng) && !isFunctionWord(i + 1)) ||
           // ("before being able to use the system": what one can then do, 使えるようになる前に)
           (isOneOf(norm(i), {"before", "after", "until"}) && norm(i + 1) == "being" &&
            norm(i + 2) == "able" && norm(i + 3) == "to" && verbReading(i + 4)) ||
           // ("if still running after DURATION": still before the act)
           (isOneOf(norm(i), {"if", "while", "when"}) && norm(i + 1) == "still" &&
            reading(i + 2, WordClass::Verb, kInflIng) && endsWith(norm(i + 2), "ing") &&
            !isFunctionWord(i + 2) && !looksLikeClauseAt(i + 2)) ||
           // ("if writing to a terminal": an act after if or unless, with its phrase or object)
           (isOneOf(norm(i), {"if", "unless"}) && reading(i + 1, WordClass::Verb, kInflIng) &&
            endsWith(norm(i + 1), "ing") && !isFunctionWord(i + 1) &&
            (isPrep(i + 2) || isDeterminer(i + 2) ||
             (!has(i + 1, WordClass::Noun) && canStartNp(i + 2)))) ||
           // ("if missing", "if empty": an adjective alone)
           // (opening the sentence too, before the comma of its clause: "If empty, the file
           // is removed")
           (isOneOf(norm(i), {"if", "when", "unless", "while"}) &&
            (i > 0 || (norm(i + 2) == "," && canStartNp(i + 3))) &&
            has(i + 1, WordClass::Adjective) && !isNounOnly(i + 1) && !isFunctionWord(i + 1) &&
            (!at(i + 2) || isPunct(i + 2) || isOneOf(norm(i + 2), {"and", "or", "then"}))) ||
           // ("when not sure about the setting", "if unsure about it": denied, or with what
           // the quality is about; opening the sentence, denied before its comma)
           (isOneOf(norm(i), {"if", "when", "unless", "while"}) && [&] {
               const size_t a = norm(i + 1) == "not" ? i + 2 : i + 1;
               if (i == 0 && (a == i + 1 || norm(a + 1) != ",")) return false;
               return has(a, WordClass::Adjective) && !isNounOnly(a) && !isFunctionWord(a) &&
                      !reducedPassiveAt(a) && !looksLikeClauseAt(a) &&
                      ((a > i + 1 && (!at(a + 1) || isPunct(a + 1) ||
                                      isOneOf(norm(a + 1), {"and", "or", "then"}))) ||
                       (isPrep(a + 1) && !subordinator(norm(a + 1)) && canStartNp(a + 2)));
           }());
}

// A program's message with no verb of its own: "No such file or directory" (そのような
// ファイルまたはディレクトリはありません), "missing file operand" (ファイルオペランドが
// ありません), "Directory not empty", "command not found" (コマンドが見つかりません).
bool Grammar::parseMessage(int root) {
    const size_t start = p_;
    const size_t nodeMark = r_.nodes.size();
    const std::string& w = norm(p_);
    if (((w == "no" && norm(p_ + 1) == "such") || w == "missing") &&
        canStartNp(p_ + (w == "no" ? 2 : 1))) {
        const int first = static_cast<int>(p_);
        const bool none = w == "no";
        p_ += none ? 2 : 1;
        NounPhrase np = parseNp(root, false);
        if (np.head >= 0 && messageEnd(p_)) {
            if (none) {
                setClass(first, WordClass::Determiner);
                setClass(first + 1, WordClass::Adjective);
                translation(first + 1, WordClass::Adjective);
                emit(choose(first + 1, "そのような"), first + 1);
            }
            genNp(np);
            emitParticle(none ? "は" : "が");
            setClass(first, none ? WordClass::Determiner : WordClass::Adjective);
            emit(polite_ ? "ありません" : "ない", first);
            return true;
        }
    } else if (canStartNp(p_) && !isDeterminer(p_) && !isPronoun(p_)) {
        NounPhrase np = parseNp(root, true);
        const size_t x = p_ + 1;
        const Reading* done = reading(x, WordClass::Verb, kInflEd);
        if (np.head >= 0 && norm(p_) == "not" && at(x) && messageEnd(x + 1) &&
            (done || has(x, WordClass::Adjective))) {
            Clause c;
            c.first = static_cast<int>(start);
            c.last = static_cast<int>(x);
            c.node = newNode(NodeCode::Clause, root, c.first);
            c.subject = std::move(np);
            c.vg.neg = static_cast<int>(p_);
            if (done && done->infl != kInflNone) {
                c.vg.passive = true;
                c.vg.verb = static_cast<int>(x);
            } else {
                c.vg.copula = true;
                c.complementAdj.push_back(static_cast<int>(x));
            }
            setClass(c.vg.neg, WordClass::Adverb);
            p_ = x + 1;
            closeNode(c.node, c.last);
            message_ = true;
            genClause(c, true, false, false);
            message_ = false;
            return true;
        }
        // "Permission denied", "Connection refused", "Changes saved": a bare noun and a
        // participle report what was done to the thing (接続が拒否されました), unless the
        // verb says what the thing did itself ("Build failed").
        const Reading* v = reading(p_, WordClass::Verb, kInflEd);
        if (np.head >= 0 && np.det < 0 && !np.next && !np.relative && v &&
            v->infl != kInflNone && endsWith(norm(p_), "ed") && messageEnd(p_ + 1) &&
            v->lemma.find(' ') == std::string::npos &&
            !isOneOf(v->lemma, {"fail", "expire", "finish", "succeed", "occur", "exist",
                                "exit", "crash", "hang", "stop", "end", "start", "begin",
                                "complete", "terminate", "close", "happen", "arrive",
                                "change", "increase", "decrease", "die", "return", "appear",
                                "disappear", "work", "continue", "remain", "stay", "pass"})) {
            // (A permission denied is one the user does not have: 権限がありません.)
            if (v->lemma == "deny" && norm(static_cast<size_t>(np.head)) == "permission" &&
                np.first == np.head) {
                const int verb = static_cast<int>(p_++);
                genNp(np);
                emitParticle("が");
                setClass(verb, WordClass::Verb);
                emit(polite_ ? "ありません" : "ない", verb);
                return true;
            }
            Clause c;
            c.first = static_cast<int>(start);
            c.last = static_cast<int>(p_);
            c.node = newNode(NodeCode::Clause, root, c.first);
            c.subject = std::move(np);
            c.vg.passive = true;
            c.vg.past = true;
            c.vg.verb = static_cast<int>(p_);
            ++p_;
            closeNode(c.node, c.last);
            message_ = true;
            genClause(c, true, false, false);
            message_ = false;
            return true;
        }
    }
    p_ = start;
    dropNodesFrom(nodeMark);
    // ("mkdir: cannot create directory 'a': File exists": a bare noun and its verb after
    // the program's colon report what is so, が.)
    if (start > 0 && toks_[start].kind == TokenKind::Word && isCapitalised(start) &&
        !isDeterminer(start) && !isPronoun(start) && reading(start + 1, WordClass::Verb, kInflS) &&
        !isNounOnly(start + 1) && messageEnd(start + 2)) {
        auto c = parseClause(root);
        if (isClause(*c) && c->subject && !c->object && c->pps.empty() && messageEnd(p_)) {
            message_ = true;
            genClause(*c, true, false, false);
            message_ = false;
            return true;
        }
        p_ = start;
        dropNodesFrom(nodeMark);
    }
    return false;
}

// "use $TMPDIR if set, else /tmp", "append output to 'nohup.out' if possible,
// '$HOME/nohup.out' otherwise", "waits ... if connected to a tty, or for 120 seconds if not":
// a clause under a condition, then the phrase that stands in for one of its own when the
// condition fails. Japanese says the verb again for it ($TMPDIRを使い、そうでなければ/tmpを
// 使います). At a comma after the clause, or false.
bool Grammar::sayOtherChoice(int root, const Clause& c) {
    if (norm(p_) != "," || c.vg.verb < 0 || c.vg.copula || c.vpNext) return false;
    bool condition = false;
    for (size_t k = static_cast<size_t>(std::max(c.first, 0)); k < p_; ++k)
        condition = condition || norm(k) == "if" || text::startsWith(norm(k), "if ");
    if (!condition) return false;
    const size_t start = p_;
    const size_t mark = r_.nodes.size();
    const auto fail = [&] {
        p_ = start;
        dropNodesFrom(mark);
        return false;
    };
    ++p_;
    int before = -1, orWord = -1;
    if (isOneOf(norm(p_), {"else", "otherwise"})) {
        before = static_cast<int>(p_++);
    } else if (norm(p_) == "or") {
        orWord = static_cast<int>(p_++);
    }
    std::optional<Pp> pp;
    std::optional<NounPhrase> np;
    if (isPrep(p_) && canStartNp(p_ + 1)) {
        pp = parsePp(root, false);
        if (pp->object.head < 0) return fail();
    } else if (canStartNp(p_) && !looksLikeClauseAt(p_)) {
        np = parseNp(root, false);
        if (np->head < 0) return fail();
    } else {
        return fail();
    }
    int after = -1;
    if (before < 0 && isOneOf(norm(p_), {"otherwise", "if not"}) &&
        (norm(p_) == "if not") == (orWord >= 0))
        after = static_cast<int>(p_++);
    if ((before < 0) == (after < 0) || !(!at(p_) || isOneOf(norm(p_), {".", ";"})))
        return fail();
    const int word = before >= 0 ? before : after;
    // (The phrase stands in for the one said last before the condition: the object, or the
    // phrase of a preposition after it.)
    std::string particle = "を";
    if (np && !c.pps.empty()) {
        const Pp& last = c.pps.back();
        if (!c.object || last.prep > c.object->head) particle = particleFor(last, &c);
    } else if (np && !c.object) {
        return fail();
    }
    const int comma = static_cast<int>(start);
    setClass(comma, WordClass::Punctuation);
    if (orWord >= 0) setClass(orWord, WordClass::Conjunction);
    setClass(word, WordClass::Adverb);
    genClause(c, true, true, false);
    emit("、", comma);
    emit(translation(word, WordClass::Adverb), word);
    if (pp) {
        genNp(pp->object);
        // ("for 120 seconds": a length of time takes no particle, 120秒待ちます.)
        if (norm(static_cast<size_t>(pp->prep)) == "for" && pp->object.number >= 0 &&
            isUnitTranslation(headTranslation(pp->object)))
            setClass(pp->prep, WordClass::Preposition);
        else
            emit(particleFor(*pp, &c), pp->prep);
    } else {
        genNp(*np);
        emitParticle(particle);
    }
    genPredicate(c, true, false, false);
    return true;
}

// "Exit status is 0 if inputs are the same, 1 if different, 2 if trouble.", "Exit status:
// 0 if OK, 1 if minor problems, 2 if serious trouble.": the values a thing takes, each under
// its condition (終了ステータスは、入力が同じ場合は0、異なる場合は1、問題の場合は2です). A
// condition is a clause, an adjective or a noun phrase; "otherwise" is every other case.
bool Grammar::parseValuesByCondition(int root) {
    const size_t start = p_;
    const size_t mark = r_.nodes.size();
    auto fail = [&] {
        p_ = start;
        dropNodesFrom(mark);
        return false;
    };
    // (A quick look first: a value, "if" and two more of them further on.)
    size_t ifs = 0;
    for (size_t k = start; at(k); ++k)
        if (norm(k) == "if" && k > 0 && (isNumber(k - 1) || norm(k - 1) == "nonzero")) ++ifs;
    if (ifs < 2) return false;
    if (!canStartNp(p_)) return false;
    NounPhrase subject = parseNp(root, true);
    if (subject.head < 0) return fail();
    const int link = static_cast<int>(p_);
    const bool colon = norm(p_) == ":";
    if (!colon && !isOneOf(norm(p_), {"is", "are"})) return fail();
    ++p_;
    struct Case {
        NounPhrase value;
        int ifWord = -1;  // or "otherwise"
        std::unique_ptr<Clause> clause;
        int firstWord = -1, lastWord = -1;  // an adjective or a noun phrase of a condition
        std::unique_ptr<NounPhrase> noun;
        int comma = -1, conj = -1;
    };
    std::vector<Case> cases;
    while (at(p_) && !(norm(p_) == "." && !at(p_ + 1))) {
        Case k;
        if (!cases.empty()) {
            if (norm(p_) != ",") return fail();
            k.comma = static_cast<int>(p_++);
            if (isOneOf(norm(p_), {"and", "or"})) k.conj = static_cast<int>(p_++);
        }
        if (!(isNumber(p_) || norm(p_) == "nonzero") ) return fail();
        k.value = parseNp(root, false);
        if (k.value.head < 0 && k.value.number < 0) return fail();
        if (norm(p_) == "otherwise") {
            k.ifWord = static_cast<int>(p_++);
        } else if (norm(p_) == "if") {
            k.ifWord = static_cast<int>(p_++);
            if (looksLikeClauseAt(p_)) {
                const bool outer = inCondition_;
                inCondition_ = true;
                k.clause = parseClause(root);
                inCondition_ = outer;
                if (!isClause(*k.clause)) return fail();
            } else if (isAdjective(p_) && !has(p_, WordClass::Noun) &&
                       (norm(p_ + 1) == "," || norm(p_ + 1) == "." || !at(p_ + 1))) {
                k.firstWord = k.lastWord = static_cast<int>(p_++);
            } else if (canStartNp(p_)) {
                k.noun = std::make_unique<NounPhrase>(parseNp(root, false));
                if (k.noun->head < 0) return fail();
            } else {
                return fail();
            }
        } else {
            return fail();
        }
        cases.push_back(std::move(k));
    }
    if (cases.size() < 2) return fail();
    genNp(subject);
    if (colon) {
        setClass(link, WordClass::Punctuation);
        emit("：", link);
    } else {
        setClass(link, WordClass::Verb);
        emitParticle("は");
        emitParticle(choiceFor("comma", "", "、"));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        Case& k = cases[i];
        if (k.comma >= 0) {
            setClass(k.comma, WordClass::Punctuation);
            emit(choiceFor("comma", "", "、"), k.comma);
        }
        if (k.conj >= 0) setClass(k.conj, WordClass::Conjunction);
        setClass(k.ifWord, WordClass::Conjunction);
        if (norm(static_cast<size_t>(k.ifWord)) == "otherwise") {
            translation(k.ifWord, WordClass::Adverb);
            emit(choose(k.ifWord, "それ以外の場合は"), k.ifWord);
        } else if (k.clause) {
            genClause(*k.clause, false, false, true);
            // (同じ takes 場合 as it is: 同じ場合.)
            if (!out_.empty() && out_.back().word < 0 && isOneOf(out_.back().text, {"の", "な"}) &&
                out_.size() >= 2 && out_[out_.size() - 2].text == "同じ")
                out_.pop_back();
            else if (!out_.empty() && copulaLast())
                out_.back().text = k.clause->complementNp ? "の" : "な";
            emit("場合は", k.ifWord);
        } else if (k.noun) {
            genNp(*k.noun);
            emit("の場合は", k.ifWord);
        } else {
            setClass(k.firstWord, WordClass::Adjective);
            std::string t = translation(k.firstWord, WordClass::Adjective);
            if (endsWith(t, "な") || endsWith(t, "の")) {
                emit(t, k.firstWord);
            } else {
                emit(t, k.firstWord);
                if (predType(t) == ja::PredType::Copula) emitParticle("な");
            }
            emit("場合は", k.ifWord);
        }
        genNp(k.value);
    }
    if (!colon) emitParticle(polite_ ? "です" : "だ");
    if (at(p_)) {
        setClass(static_cast<int>(p_), WordClass::Punctuation);
        emit(choiceFor("period", "", "。"), static_cast<int>(p_++));
    }
    return true;
}

// A sentence that opens with a verb in the past and its object, with no verb of its own
// after them: a release note's headline ("Fixed a crash when ...", "Added support for ...").
bool Grammar::releaseHeadline(size_t i) const {
    if (i != 0 || !isCapitalised(i)) return false;
    const Reading* v = reading(i, WordClass::Verb, kInflEd);
    if (!v || v->infl == kInflNone || !endsWith(norm(i), "ed")) return false;
    if (!(isDeterminer(i + 1) || isPossessivePronoun(norm(i + 1)) ||
          (canStartNp(i + 1) && !isPrep(i + 1) && !isPronoun(i + 1))))
        return false;
    for (size_t k = i + 1; at(k) && !isPunct(k); ++k) {
        if (startsSubordinate(k) || isOneOf(norm(k), {"that", "which", "who"})) break;
        if (isBe(norm(k)) || isModal(norm(k)) || isHave(norm(k)) || isDo(norm(k)) ||
            isOneOf(norm(k), {"not", "never", "no longer"}))
            return false;
        // ("Compressed output contains the time": the subject's verb before its object.)
        if (reading(k, WordClass::Verb, kInflS) && !isNounOnly(k) &&
            (isDeterminer(k + 1) || isPossessivePronoun(norm(k + 1)) || isPronoun(k + 1)))
            return false;
    }
    return true;
}

// A sentence that can only be a noun phrase: no be, modal, pronoun or clause word, every
// word that can be a verb also a noun or an adjective (or a participle after its noun), and
// a first word that is no instruction's verb ("Minor documentation updates.").
bool Grammar::headlineNp() const {
    size_t end = n();
    if (end > 0 && isOneOf(norm(end - 1), {".", "!"})) --end;
    if (end < 2) return false;
    bool verbal = false;
    for (size_t k = 0; k < end; ++k) {
        const std::string& w = norm(k);
        if (isBe(w) || isModal(w) || isHave(w) || isDo(w) || isPronoun(k) || isWh(w) ||
            subordinator(w) || isOneOf(w, {"that", "not", ";", ":", "?"}) ||
            (w == "to" && verbReading(k + 1)) ||
            // ("This copies files": a singular demonstrative before a word in -s is its subject.)
            (isOneOf(w, {"this", "that"}) && reading(k + 1, WordClass::Verb, kInflS)))
            return false;
        const Reading* v = verbReading(k);
        if (!v) continue;
        verbal = true;
        // (a word in -ed after a noun may be its verb: "Sales increased by ...")
        if (v->infl & kInflEd) return false;
        if (k > 0 && (v->infl & kInflIng) && isNounLike(k - 1)) continue;
        if (!has(k, WordClass::Noun) && !has(k, WordClass::Adjective)) return false;
        // (Only plural nouns and nouns before another noun: a base form before its object,
        // a determiner or a preposition could be an instruction's or a subject's verb.)
        const bool plural = (v->infl & kInflS) && reading(k, WordClass::Noun, kInflS);
        // ("The program works.": after a determiner and a singular noun, a last word in -s
        // is the verb of a sentence, not the head of a title.)
        if (plural && k + 1 == end && k >= 2 && isDeterminer(0) && !isCapitalised(k) &&
            reading(k - 1, WordClass::Noun) && !reading(k - 1, WordClass::Noun, kInflS))
            return false;
        // ("The program reads and writes files.": nor are two words in -s joined by and
        // after it, its two verbs.)
        if (plural && k >= 2 && isDeterminer(0) && !isCapitalised(k) &&
            reading(k - 1, WordClass::Noun) && !reading(k - 1, WordClass::Noun, kInflS) &&
            isOneOf(norm(k + 1), {"and", "or"}) && reading(k + 2, WordClass::Verb, kInflS) &&
            endsWith(norm(k + 2), "s") && !isCapitalised(k + 2))
            return false;
        if (!plural && !(isNounLike(k + 1) && !isDeterminer(k + 1) && !isPrep(k + 1) &&
                         k + 1 < end))
            return false;
    }
    // ("Fixes for several crashes": a first word in -s that is a plural noun is no
    // instruction.)
    const Reading* first = verbReading(0);
    const bool pluralBeforePrep = reading(0, WordClass::Noun, kInflS) && isPrep(1) &&
                                  !verbReading(1) && endsWith(norm(0), "s");
    return (verbal || pluralBeforePrep) &&
           (!first || ((first->infl & kInflS) && pluralBeforePrep));
}

// "Stack smashing protection is a feature": a first word that is also a noun, a run of nouns
// and -ing words, then be or a modal: the subject of a statement, not an instruction.
bool Grammar::nounRunBeforeBe(size_t i) const {
    if (!has(i, WordClass::Noun) && !verbNounMods_.count(static_cast<int>(i))) return false;
    size_t k = i + 1;
    for (; at(k) && k < i + 5; ++k) {
        if (isBe(norm(k)) || isModal(norm(k))) return k > i + 1;
        // ("log entries do not contain ...": a denied do after the run is its verb too.)
        if (isDo(norm(k)) && isOneOf(norm(k + 1), {"not", "n't"})) return k > i + 1;
        if (isFunctionWord(k) || isDeterminer(k) || isPunct(k) || isPronoun(k) ||
            !(isNounLike(k) || reading(k, WordClass::Verb, kInflIng)))
            return false;
    }
    return false;
}

bool Grammar::nounWithPhraseBeforeVerb(size_t i) const {
    // ("Access to the drive is restricted": to before a determiner is the noun's phrase.)
    if (!isNounLike(i) || !isPrep(i + 1) || subordinator(norm(i + 1)) ||
        (norm(i + 1) == "to" && !isDeterminer(i + 2) && !isPossessivePronoun(norm(i + 2))))
        return false;
    for (size_t k = i + 2; at(k) && !isPunct(k); ++k) {
        const std::string& w = norm(k);
        if (isOneOf(w, {"that", "which", "who", "whose", "where", "whether", "and", "or"}) ||
            subordinator(w))
            return false;
        if (isBe(w) || isModal(w) || (isHave(w) && reading(k + 1, WordClass::Verb, kInflEd)))
            return true;
        // ("the assembly code in this release doesn't work": a denied do.)
        if (isOneOf(w, {"does", "do"}) && isOneOf(norm(k + 1), {"not", "n't"})) return true;
    }
    return false;
}

// "Function syntax in the non-posix mode allows newlines ...": opening the sentence, a noun
// that is also a verb, a singular noun after it and their phrases before a verb in -s, be or a
// modal are the subject, not an instruction and its object.
bool Grammar::compoundBeforeItsVerb(size_t i) const {
    if (i != 0 || !has(i, WordClass::Noun) || !has(i + 1, WordClass::Noun) ||
        reading(i + 1, WordClass::Noun, kInflS) || isDeterminer(i + 1) || isPronoun(i + 1) ||
        isFunctionWord(i + 1) || isPrep(i + 1) || reading(i + 1, WordClass::Verb, kInflS))
        return false;
    bool phrase = false;
    for (size_t k = i + 2; at(k) && !isPunct(k) && k < i + 12; ++k) {
        const std::string& w = norm(k);
        if (isOneOf(w, {"that", "which", "who", "whose", "where", "whether", "and", "or"}) ||
            subordinator(w))
            return false;
        if (isPrep(k)) {
            phrase = true;
            continue;
        }
        if (isBe(w) || isModal(w)) return true;
        if (reading(k, WordClass::Verb, kInflS) && !has(k, WordClass::Noun) && !isFunctionWord(k) &&
            isNounLike(k - 1) && (phrase || k == i + 2))
            return true;
    }
    return false;
}

// The clause after the subordinator (at the parse position, the subordinator just read).
std::unique_ptr<Clause> Grammar::parseSubordinate(int parent) {
    // "so that": the "that" belongs to the subordinator.
    if (norm(p_ - 1) == "so" && norm(p_) == "that" && looksLikeClauseAt(p_ + 1)) {
        setClass(static_cast<int>(p_), WordClass::Conjunction);
        ++p_;
    }
    // ("as is explained in the policy": the be goes with the "as"; what follows is the
    // passive of "as explained", 説明されているように.)
    int asBe = -1;
    if (norm(p_ - 1) == "as" && isOneOf(norm(p_), {"is", "was"}) && reducedPassiveAt(p_ + 1) &&
        !looksLikeClauseAt(p_ + 1)) {
        asBe = static_cast<int>(p_++);
        setClass(asBe, WordClass::Auxiliary);
    }
    // ("while not being written to the log": the passive going on then, denied,
    // 書き込まれていない間.)
    int being = -1;
    int beingNot = -1;
    if (norm(p_ - 1) == "while" && norm(p_) == "being" && reducedPassiveAt(p_ + 1)) {
        being = static_cast<int>(p_);
    } else if (norm(p_ - 1) == "while" && norm(p_) == "not" && norm(p_ + 1) == "being" &&
               reducedPassiveAt(p_ + 2)) {
        beingNot = static_cast<int>(p_);
        being = static_cast<int>(p_ + 1);
    }
    if (being >= 0 || (reducedPassiveAt(p_) && !looksLikeClauseAt(p_)) ||
        (norm(p_) == "not" && reducedPassiveAt(p_ + 1) && !looksLikeClauseAt(p_ + 1))) {
        // "unless required by law", "when used with -n": the clause's subject is what the
        // main clause speaks of, its verb a passive (法律で要求されない限り); "if not set"
        // denies it (設定されていない場合は).
        const bool as = norm(p_ - 1) == "as";
        // ("if used with -n then ...": "then" closes it, as after a full condition.)
        const bool outerCondition = inCondition_;
        inCondition_ = true;
        // (The participle is a passive before what follows it is read: "when followed by a
        // dot" says what comes after, 後にドットが続くとき.)
        auto vp = std::make_unique<Clause>();
        vp->first = static_cast<int>(p_);
        vp->node = newNode(NodeCode::VerbPhrase, parent, vp->first);
        vp->subjectGap = true;
        // (the participle alone when the main clause's pronoun follows it with no comma)
        const size_t outerLimit = limit_;
        if (being >= 0) {
            if (beingNot >= 0) {
                vp->vg.neg = beingNot;
                setClass(beingNot, WordClass::Adverb);
            }
            vp->vg.aux.push_back(being);
            setClass(being, WordClass::Auxiliary);
            p_ = static_cast<size_t>(being) + 1;
        }
        if (participleBeforeSubject(p_)) limit_ = std::min<size_t>(limit_, p_ + 1);
        parseVerbGroup(*vp, false);
        vp->vg.passive = true;
        parseAfterVerb(*vp);
        limit_ = outerLimit;
        vp->last = static_cast<int>(p_) - 1;
        closeNode(vp->node, vp->last);
        inCondition_ = outerCondition;
        if (!vp->followedBy && !vp->ownedBy) vp->vg.passive = true;
        vp->vg.past = as;  // "as described above": done before (説明されたように)
        // ("unless required by law or agreed to in writing": so is a second participle.)
        for (Clause* v = vp->vpNext.get(); v; v = v->vpNext.get())
            if (v->vg.passive && !v->subject) v->vg.past = as;
        // ("as is explained": what stands written, 説明されているように; "as was": done before.)
        if (asBe >= 0) {
            vp->vg.past = norm(static_cast<size_t>(asBe)) == "was";
            vp->vg.aux.push_back(asBe);
            vp->first = asBe;
            vp->asIs = !vp->vg.past;
        }
        return vp;
    }
    // "when, for whatever reason, you ...": an adverb between commas after the subordinator
    // is said at the head of its clause.
    int aside = -1;
    if (norm(p_) == "," && isAdverb(p_ + 1) && !has(p_ + 1, WordClass::Verb) &&
        !has(p_ + 1, WordClass::Noun) && norm(p_ + 2) == "," && looksLikeClauseAt(p_ + 3)) {
        aside = static_cast<int>(p_ + 1);
        setClass(aside, WordClass::Adverb);
        p_ += 3;
    }
    if (aside < 0 && norm(p_) == "otherwise" && isOneOf(norm(p_ - 1), {"since", "because"})) {
        aside = static_cast<int>(p_++);
        setClass(aside, WordClass::Adverb);
    }
    // "Once in interactive mode, sftp understands ...", "when in insert mode": a phrase of
    // where alone after the subordinator is where the main clause's subject is (対話モードに
    // あるとき).
    if (stateInPhraseAt(p_ - 1)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        auto in = std::make_unique<Clause>();
        in->first = static_cast<int>(p_);
        in->node = newNode(NodeCode::VerbPhrase, parent, in->first);
        in->subjectGap = true;
        in->vg.copula = true;
        in->pps.push_back(parsePp(in->node, false));
        if (in->pps.back().object.head >= 0 && norm(p_) == ",") {
            in->last = static_cast<int>(p_) - 1;
            closeNode(in->node, in->last);
            return in;
        }
        p_ = save;
        dropNodesFrom(mark);
    }
    // "Group is unchanged if missing", "removed if empty": an adjective alone after the
    // subordinator is what the main clause's subject is (空の場合は); so denied, and with what
    // the quality is about ("use it when not sure about the setting", "if unsure about it":
    // 設定について確かでない場合は).
    {
        const size_t a = norm(p_) == "not" ? p_ + 1 : p_;
        const auto closes = [&](size_t k) {
            return !at(k) || isPunct(k) || isOneOf(norm(k), {"and", "or", "then"});
        };
        if (isOneOf(norm(p_ - 1), {"if", "when", "unless", "while"}) &&
            has(a, WordClass::Adjective) && !isNounOnly(a) && !isFunctionWord(a) &&
            !reducedPassiveAt(a) && !looksLikeClauseAt(a) &&
            (closes(a + 1) || (isPrep(a + 1) && canStartNp(a + 2)))) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            auto adj = std::make_unique<Clause>();
            adj->first = static_cast<int>(p_);
            adj->node = newNode(NodeCode::VerbPhrase, parent, adj->first);
            adj->subjectGap = true;
            adj->vg.copula = true;
            if (a > p_) {
                adj->vg.neg = static_cast<int>(p_);
                setClass(adj->vg.neg, WordClass::Adverb);
            }
            adj->complementAdj.push_back(static_cast<int>(a));
            p_ = a + 1;
            while (isPrep(p_) && canStartNp(p_ + 1) && !startsSubordinate(p_)) {
                adj->pps.push_back(parsePp(adj->node, false));
                if (adj->pps.back().object.head < 0) break;
            }
            if (closes(p_) && (adj->pps.empty() || adj->pps.back().object.head >= 0)) {
                setClass(static_cast<int>(a), WordClass::Adjective);
                adj->last = static_cast<int>(p_) - 1;
                closeNode(adj->node, adj->last);
                return adj;
            }
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // After while, before, after or when an -ing word is the verb of the phrase ("while
    // copying files"), not a subject; so after if or unless, but for an act with a verb of its
    // own ("if writing to a terminal"; "if copying the group fails").
    // (", while using a plus disables the option": after the clause's comma, an act with a
    // verb of its own set against it is the subject, プラスを使うと無効になります.)
    // ("if still running after DURATION", "while still keeping it available": still before
    // the -ing word is the act's own, まだ.)
    int stillWord = -1;
    if (norm(p_) == "still" && isOneOf(norm(p_ - 1), {"if", "while", "when"}) &&
        reading(p_ + 1, WordClass::Verb, kInflIng) && endsWith(norm(p_ + 1), "ing") &&
        !isFunctionWord(p_ + 1) && !looksLikeClauseAt(p_ + 1)) {
        stillWord = static_cast<int>(p_++);
        setClass(stillWord, WordClass::Adverb);
    }
    const bool actSetAgainst = norm(p_ - 1) == "while" && norm(p_ - 2) == "," && gerundSubjectAt(p_);
    const bool gerund = reading(p_, WordClass::Verb, kInflIng) && endsWith(norm(p_), "ing") &&
                        (stillWord >= 0 ||
                         (isOneOf(norm(p_ - 1), {"while", "before", "after", "when"}) &&
                          !actSetAgainst) ||
                         (isOneOf(norm(p_ - 1), {"if", "unless"}) && !isFunctionWord(p_) &&
                          (isPrep(p_ + 1) || isDeterminer(p_ + 1) || !has(p_, WordClass::Noun)) &&
                          !looksLikeClauseAt(p_) && !gerundSubjectAt(p_)));
    if (!gerund && (!reading(p_, WordClass::Verb, kInflIng) || looksLikeClauseAt(p_) ||
                    gerundSubjectAt(p_))) {
        const bool outerCondition = inCondition_;
        const bool outerFronted = frontedCondition_;
        inCondition_ = true;
        // (A condition opening the sentence may take a second clause after its comma: "If a
        // process is still writing to it, and savelog moves it, data could be lost".)
        frontedCondition_ = aside < 0 && p_ >= 1 &&
                            isOneOf(norm(p_ - 1), {"if", "when", "unless", "whenever"}) &&
                            (p_ == 1 || isPunct(p_ - 2));
        if (eitherClausesAt(p_)) setClass(static_cast<int>(p_++), WordClass::Conjunction);
        // ("since otherwise not all output might be flushed": what does not hold of every one
        // of them, すべての出力がフラッシュされるわけではない.)
        const int notAll = norm(p_) == "not" && isOneOf(norm(p_ + 1), {"all", "every"}) &&
                                   canStartNp(p_ + 1)
                               ? static_cast<int>(p_++)
                               : -1;
        auto clause = parseClause(parent);
        if (notAll >= 0 && isClause(*clause) && clause->vg.neg < 0) {
            clause->notAll = notAll;
            clause->first = notAll;
            setClass(notAll, WordClass::Adverb);
        }
        inCondition_ = outerCondition;
        frontedCondition_ = outerFronted;
        if (aside >= 0) clause->adverbs.insert(clause->adverbs.begin(), aside);
        // "after you restart the program": done first, 再起動した後で.
        if (norm(p_ - 1) != "after" && clause->first > 0 &&
            norm(static_cast<size_t>(clause->first - 1)) == "after" && !clause->vg.future)
            clause->vg.past = true;
        return clause;
    }
    const std::string& link = norm(static_cast<size_t>(stillWord >= 0 ? stillWord - 1 : static_cast<int>(p_) - 1));
    // (Read as a gerund, so that "when using or distributing such scripts" joins both;
    // "before being able to use it" is the can of its verb group.)
    auto vp = parseVerbPhrase(parent, !(norm(p_) == "being" && norm(p_ + 1) == "able"));
    if (stillWord >= 0) {
        vp->adverbs.insert(vp->adverbs.begin(), stillWord);
        vp->first = stillWord;
    }
    // 保存している間, 保存する前に, 保存した後で
    // (Of two acts joined, the last is the one going on: 警告を表示し、…停止している間.)
    for (Clause* v = vp.get(); v; v = v->vpNext.get()) {
        v->vg.gerund = false;
        v->vg.progressive = (link == "while" || stillWord >= 0) && !v->vpNext;
        v->vg.past = link == "after";
    }
    return vp;
}

// "the above copyright notice appear in all copies": a subject, then a verb in its base form
// whatever the subject's number, as a condition of a licence states it.
bool Grammar::subjunctiveAt(size_t i) const {
    size_t k = i;
    bool noun = false;
    for (; at(k) && k < i + 10; ++k) {
        const std::string& w = norm(k);
        if (isDeterminer(k) || isPossessivePronoun(w) ||
            isOneOf(w, {"above", "both", "and", "this", "that", "these", "those"})) {
            noun = false;
            continue;
        }
        // ("that users not run badblocks directly", "that the file not be changed": the
        // base form denied.)
        if (noun && w == "not" && k > i &&
            (norm(k + 1) == "be" ||
             (verbReading(k + 1) && verbReading(k + 1)->infl == kInflNone &&
              !isNounOnly(k + 1) && !isFunctionWord(k + 1))))
            return true;
        if (noun && verbReading(k) && verbReading(k)->infl == kInflNone && !isNounOnly(k) &&
            !isFunctionWord(k) &&
            (!at(k + 1) || isPunct(k + 1) || isPrep(k + 1) || isDeterminer(k + 1) ||
             isOneOf(norm(k + 1), {"and", "or"})))
            return true;
        if (isAdjective(k) || isNounLike(k)) {
            noun = isNounLike(k);
            continue;
        }
        return false;
    }
    return false;
}

// "if copying the group fails": an -ing word, its object and phrases, then a finite verb of
// their own: the act is the clause's subject.
bool Grammar::gerundSubjectAt(size_t i) {
    if (!isGerundStart(i)) return false;
    ++trialParses_;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    p_ = i;
    NounPhrase np = parseNp(0, true);
    bool finite = false;
    if (np.head >= 0 && np.gerund && p_ > i + 1 && at(p_)) {
        size_t v = p_;
        while (isOneOf(norm(v), {"not", "also", "only", "now"})) ++v;
        finite = isModal(norm(v)) || isOneOf(norm(v), {"is", "was", "does", "did", "has"}) ||
                 (reading(v, WordClass::Verb, kInflS) && !isNounOnly(v) &&
                  !reading(v, WordClass::Noun, kInflS)) ||
                 (reading(v, WordClass::Verb, kInflEd) && !reading(v, WordClass::Verb, kInflNone) &&
                  endsWith(norm(v), "ed"));
    }
    p_ = save;
    dropNodesFrom(mark);
    return finite;
}

// "... and all options to force apt to continue supporting them will eventually be removed",
// "... but no copy of one or more of the typefaces may be sold by itself": a determiner, a
// noun phrase with its phrases (longer than a quick look reads) and a finite verb group of
// its own: the subject of a clause; its trial parse is undone.
bool Grammar::longSubjectAt(size_t i) {
    if (!(isDeterminer(i) || isOneOf(norm(i), {"no", "any", "all", "some"})) || isPronoun(i) ||
        isOneOf(norm(i), {"that", "this", "these", "those"}))
        return false;
    ++trialParses_;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    p_ = i;
    NounPhrase np = parseNp(0, true);
    bool finite = false;
    if (np.head >= 0 && !np.gerund && p_ > i + 3 && at(p_)) {
        size_t v = p_;
        while (isOneOf(norm(v), {"not", "also", "only", "still", "never"})) ++v;
        finite = isModal(norm(v)) || isOneOf(norm(v), {"is", "are", "was", "were", "has", "have"});
    }
    p_ = save;
    dropNodesFrom(mark);
    return finite;
}

// Verbs that take a clause of what is said, thought or checked, and whether they take it
// without "that" ("I think the price is high").
bool Grammar::takesThatClause(const Clause& c, bool withoutThat) const {
    if (c.vg.verb < 0) return false;
    const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
    const std::string lemma = rd ? rd->lemma : norm(static_cast<size_t>(c.vg.verb));
    if (isOneOf(lemma, {"think", "say", "know", "believe", "hope", "feel", "guess", "suppose",
                        "expect", "make sure", "ensure", "check", "confirm", "verify",
                        "notice", "see", "find", "understand", "remember", "forget", "learn",
                        "show", "mean", "assume", "agree", "decide", "explain", "note",
                        "realize", "realise", "report", "state", "insist", "doubt",
                        "recommend",
                        // (what a licence has its parties claim, promise or acknowledge)
                        "claim", "pretend", "indicate", "promise", "acknowledge", "represent",
                        "warrant", "certify", "declare", "suggest", "require", "specify",
                        "imply", "request",
                        // (what one comes to see or makes known)
                        "appreciate", "guarantee", "discover", "prove", "demonstrate",
                        "conclude", "admit", "argue", "emphasize", "emphasise", "announce",
                        "recognize", "recognise", "observe", "predict",
                        // (what a manual or a release note writes down)
                        "document", "mention", "clarify",
                        // (what a program makes known: "until the service signals that ...")
                        "signal", "notify",
                        // (what one comes to know: "become aware that ...", 気付く)
                        "become aware"}))
        // (In a licence "means" defines: what follows is a noun phrase, "the rights granted";
        // and what one assumes is a liability or a risk taken on, "assume no liability
        // related to the software".)
        return !withoutThat ||
               (isOneOf(lemma, {"think", "say", "know", "believe", "hope", "feel", "guess",
                                "suppose", "expect", "make sure", "ensure", "verify", "check",
                                "confirm", "note", "mean", "assume"}) &&
                !(isOneOf(lemma, {"mean", "assume"}) && legal_));
    return false;
}

bool Grammar::isClause(const Clause& c) const {
    return c.vg.verb >= 0 || c.vg.copula || c.vg.elided >= 0 || c.kind == ClauseKind::Existential;
}

// "..., as you receive it, ...": "as" and a clause whose object is the thing spoken of say
// the state it is in, not a reason.
bool Grammar::mannerOfAs(const Clause& sub, int word) const {
    return word >= 0 && norm(static_cast<size_t>(word)) == "as" && sub.subject &&
           sub.subject->head >= 0 && sub.vg.verb >= 0 && sub.vg.modal < 0 && sub.vg.neg < 0 &&
           sub.object && sub.object->pronoun && sub.object->head >= 0 && !sub.object->next &&
           isOneOf(norm(static_cast<size_t>(sub.object->head)), {"it", "them"}) &&
           sub.pps.empty() && !sub.vpNext;
}

// "If N is specified, ...", "if the installation fails, ...": a condition met by something
// that happens is said as done before what follows (指定された場合, 失敗した場合); one that
// holds for a while keeps its present (使用する場合, 存在する場合, 配布される場合).
// (A passive whose result stays, "if the variable is set", is said as the state it left:
// 設定されている場合; *held tells so.)
bool Grammar::conditionDone(const Clause& sub, int word, bool* held) const {
    if (held) *held = false;
    const VerbGroup& vg = sub.vg;
    if (word < 0 || !isOneOf(norm(static_cast<size_t>(word)), {"if", "when"}) || vg.verb < 0 ||
        vg.past || vg.future || vg.perfect || vg.progressive || vg.modal >= 0 || vg.neg >= 0 ||
        vg.gerund || sub.question || sub.kind != ClauseKind::Statement ||
        // ("is held to be unenforceable": judged so, 判断された場合)
        (sub.infinitive && judgedAs(sub).empty()) ||
        (!sub.subject && !(sub.subjectGap && vg.passive)))
        return false;
    const Reading* rd =
        reading(static_cast<size_t>(vg.verb), WordClass::Verb, vg.passive ? kInflEd : 0);
    if (!rd) return false;
    if (vg.passive && held)
        *held = isOneOf(rd->lemma, {"set", "exclude", "enable", "disable", "mount", "connect",
                                    "install", "store", "configure", "define", "compile",
                                    "prefix", "contain", "locate"});
    if (vg.passive)
        return !lastingResult(sub) &&
               !isOneOf(rd->lemma, {"use", "run", "write", "distribute", "need", "require",
                                    "know", "want", "expect", "base", "make", "leave", "set",
                                    "compile", "exclude", "enable", "disable", "mount",
                                    "connect", "install", "store", "contain", "configure",
                                    "define", "locate", "support", "permit", "allow",
                                    "imply", "prefix", "make available"});
    return isOneOf(rd->lemma, {"specify", "find", "fail", "succeed", "exit", "terminate",
                               "notice", "stop", "exceed", "occur", "encounter", "happen",
                               "press", "select", "choose", "finish", "complete", "detect",
                               "reach", "lose", "crash", "omit", "discover"});
}

void Grammar::genSubordinate(const Clause& sub, int word) {
    if (especiallyWord_ >= 0 && especiallyWord_ + 1 == word) {
        translation(especiallyWord_, WordClass::Adverb);
        emit(choose(especiallyWord_, "特に"), especiallyWord_);
        especiallyWord_ = -1;
    }
    // "unless you specify a path": パスを指定しない限り
    negated_ = norm(static_cast<size_t>(word)) == "unless" ? &sub : nullptr;
    const bool during = norm(static_cast<size_t>(word)) == "while" && sub.subjectGap &&
                        !sub.subject && sub.vg.progressive;
    // ("runs quickly while providing good performance": what its own subject does alongside
    // an act, 提供しながら; an event that befalls it, "occurred while saving", keeps 保存中に.)
    const Clause* mainAct = mainOfSub_;
    const Reading* mainVerb =
        mainAct && mainAct->vg.verb >= 0
            ? reading(static_cast<size_t>(mainAct->vg.verb), WordClass::Verb)
            : nullptr;
    const bool alongside = during && mainVerb && !mainAct->vg.passive && !mainAct->vg.copula &&
                           !mainAct->vg.progressive && mainAct->kind != ClauseKind::Existential &&
                           !isOneOf(mainVerb->lemma, {"occur", "happen", "fail", "crash", "appear",
                                                      "arise", "require", "need", "be"}) &&
                           // (nor one written after a relative clause, whose verb it may be
                           // of: "the blocks which e2fsck will require while checking")
                           [&] {
                               for (int k = mainAct->vg.verb + 1; k < word; ++k)
                                   if (isOneOf(norm(static_cast<size_t>(k)),
                                               {"which", "that", "who", "whom", "whose"}))
                                       return false;
                               return true;
                           }();
    duringClause_ = during ? &sub : nullptr;
    alongsideClause_ = alongside ? &sub : nullptr;
    // (前に and まで take no past: "before the program started", 起動する前に.)
    const Clause* outerBefore = beforeClause_;
    beforeClause_ = isOneOf(norm(static_cast<size_t>(word)), {"before", "until", "till"})
                        ? &sub
                        : nullptr;
    const size_t before = out_.size();
    const bool outerState = stateSubordinate_;
    stateSubordinate_ = isOneOf(norm(static_cast<size_t>(word)),
                                {"if", "unless", "because", "since", "while", "as long as",
                                 "so long as", "provided", "provided that"});
    // "if set", "if given": what has been done to it, a state (設定されている場合).
    const bool outerStateClause = stateClause_;
    if (norm(static_cast<size_t>(word)) == "if" && !sub.subject && sub.subjectGap &&
        sub.vg.passive)
        stateClause_ = true;
    // "The first time the program runs, ...": 初めて…とき.
    if (norm(static_cast<size_t>(word)) == "the first time") emitParticle("初めて");
    // A concession ("although ...", "while this module started in GNOME, ...") is said as a
    // statement in its own right, then が (…始まりましたが、).
    const std::string& sw = norm(static_cast<size_t>(word));
    const bool concession =
        polite_ && (isOneOf(sw, {"although", "though", "even though"}) ||
                    (sw == "while" && sub.subject && !sub.vg.progressive &&
                     // ("While font patterns may contain any properties, ...": what may or
                     // can hold is granted, not a time, …含めることができますが、)
                     (sub.vg.past || isOneOf(sub.vg.modalName, {"may", "can"}) ||
                      // ("While in general packages are required to try, ...": what holds as
                      // a rule is granted too, 一般に…求められますが、)
                      [&] {
                          const auto asRule = [&](int a) {
                              return a >= 0 && isOneOf(norm(static_cast<size_t>(a)),
                                                       {"in general", "generally", "usually",
                                                        "typically", "normally", "in principle",
                                                        "in theory"});
                          };
                          return std::any_of(sub.adverbs.begin(), sub.adverbs.end(), asRule) ||
                                 std::any_of(sub.timeWords.begin(), sub.timeWords.end(), asRule);
                      }())));
    // "When you click the button, ..." of what happens each time: ボタンをクリックすると.
    // (Two such clauses joined by or/and keep とき: 新しいとき、または…ないとき.)
    // (A time, not a consequence, keeps とき: before an instruction, a modal, a state or what
    // is going on (…を試すとき、Batsは最も有用です), and for a clause without its own subject,
    // "when testing", "when used by ...".)
    const Clause* m = mainOfSub_;
    const bool time = (!sub.subject && sub.vg.verb >= 0) ||
                      (m && (m->kind == ClauseKind::Imperative || m->please >= 0 ||
                             m->programAct ||
                             (m->vg.modal >= 0 && m->vg.modalName != "will") ||
                             m->vg.progressive || m->vg.copula ||
                             m->question));
    // (Nor does a clause written after its main clause, which says when it holds, nor a
    // denied one: 入力が通常ファイルでないとき.)
    const bool after = m && m->vg.verb >= 0 && m->vg.verb < word;
    // ("Once the file has been closed, ...", "Once you achieve this state, it is easier":
    // once is what follows as soon as it is done, 閉じられると, whatever the main clause.)
    // (Before an instruction と cannot stand: that keeps its time.)
    const bool onceTo = sw == "once" && !sub.vg.past && !sub.question && !sub.nextSub &&
                        sub.vg.neg < 0 && sub.vg.modal < 0 && (sub.subject || sub.vg.verb >= 0) &&
                        !(m && (m->kind == ClauseKind::Imperative || m->please >= 0 ||
                                m->programAct));
    // "When pathspec is given, ...", "When used without options, ...", "When the input is not
    // a regular file, ...": what the reader gives or leaves out, or a state denied, is the
    // case the rest holds for (指定された場合は, 通常ファイルでない場合は).
    const Reading* subVerb =
        sub.vg.verb >= 0 ? reading(static_cast<size_t>(sub.vg.verb), WordClass::Verb,
                                   sub.vg.passive ? kInflEd : 0)
                         : nullptr;
    // (Not where it is a consequence, と: -nオプションが使われると、.)
    const bool whenCase =
        sw == "when" && !after && (word == 0 || norm(static_cast<size_t>(word - 1)) == ",") &&
        !sub.nextSub && !sub.question && !sub.vg.past &&
        !sub.vg.perfect && !sub.vg.progressive && sub.vg.modal < 0 &&
        !(word > 0 && isOneOf(norm(static_cast<size_t>(word - 1)), {"or", "and"})) &&
        choiceFor("when", "", "").empty() &&
        ((sub.vg.passive && sub.vg.neg < 0 && subVerb &&
          // ("When invoked without the -D option, ...": so is how the program is run, 呼び
          // 出された場合.)
          isOneOf(subVerb->lemma, {"give", "specify", "omit", "use", "invoke", "call", "run",
                                   "execute", "start", "combine"})) ||
         (sub.vg.neg >= 0 && sub.subject && sub.subject->head >= 0 && !sub.subject->pronoun) ||
         // ("When the optional argument is present, ...", "When file is '-', ...": a state
         // of a thing named is a case too, 存在する場合, 「-」の場合.)
         (sub.vg.copula && sub.kind == ClauseKind::Statement && sub.subject &&
          sub.subject->head >= 0 && !sub.subject->pronoun));
    // (What is given, specified or left out, and a state, are a case whatever follows; a
    // use keeps what follows from it, と.)
    const bool caseWhatever =
        whenCase && (sub.vg.copula ||
                     (sub.vg.passive && subVerb &&
                      isOneOf(subVerb->lemma, {"give", "specify", "omit"})));
    const bool whenAsTo =
        onceTo ||
        (isOneOf(sw, {"when", "once"}) && !sub.vg.past && !sub.vg.perfect && !sub.question &&
         !sub.nextSub && !time && !after && sub.vg.neg < 0 && !caseWhatever &&
         !(word > 0 && isOneOf(norm(static_cast<size_t>(word - 1)), {"or", "and"})));
    const Clause* outerPerfectDone = perfectDone_;
    if (onceTo && sub.vg.perfect) perfectDone_ = &sub;
    const Clause* outerDone = doneCondition_;
    bool held = false;
    const bool done = !whenAsTo && !(evenWord_ >= 0 && evenWord_ + 1 == word) &&
                      conditionDone(sub, word, &held);
    doneCondition_ = done ? &sub : nullptr;
    if (done) stateClause_ = outerStateClause;
    if (held && !whenAsTo && !(evenWord_ >= 0 && evenWord_ + 1 == word)) stateClause_ = true;
    // "even if it fails": outside a licence the clause itself says it, 失敗しても.
    const bool evenTe = !legal_ && evenWord_ >= 0 && evenWord_ + 1 == word &&
                        isOneOf(sw, {"if", "when"}) && !sub.nextSub;
    const Clause* outerEven = evenClause_;
    evenClause_ = evenTe ? &sub : nullptr;
    const bool outerHope = hopeSubordinate_;
    hopeSubordinate_ = sw == "in the hope that";
    // ("Fix e2image so it won't loop forever": the it of a purpose is the thing the main
    // clause acts on, said there already, 無限にループしないように.)
    const Clause* outerPurposeIt = purposeIt_;
    purposeIt_ = isOneOf(sw, {"so", "so that"}) && mainOfSub_ && mainOfSub_->object ? &sub
                                                                                     : nullptr;
    const Clause* outerPurposeSub = purposeSub_;
    purposeSub_ = isOneOf(sw, {"so", "so that", "in order that"}) ? &sub : nullptr;
    // ("Once the build is complete, run make install": before an instruction, what is to be
    // done then, 完了したら.)
    const bool onceThen = sw == "once" && m && (m->kind == ClauseKind::Imperative || m->please >= 0) &&
                          !sub.question && !sub.nextSub && sub.vg.modal < 0 && sub.vg.neg < 0 &&
                          choiceFor(sw, "", "").empty();
    const Clause* outerOnceThen = onceThen_;
    onceThen_ = onceThen ? &sub : nullptr;
    const Clause* outerTimeOrCondition = timeOrCondition_;
    timeOrCondition_ = isOneOf(norm(static_cast<size_t>(word)),
                               {"if", "when", "whenever", "unless", "once", "until", "while"})
                           ? &sub
                           : nullptr;
    // (Not they of people, 彼らが, nor where the pronoun may as well be what the clause it
    // belongs to acts on: "strace runs the command until it exits", "if they support it".)
    const Clause* outerSubordinateIt = subordinateIt_;
    subordinateIt_ = nullptr;
    if (plainItOrThey(sub) && !pronounObject(sub.object ? &*sub.object : nullptr)) {
        const std::string& pron = norm(static_cast<size_t>(sub.subject->head));
        const int number = pron == "it" ? 1 : 2;
        const Clause* owner = subordinateOwner_ ? subordinateOwner_ : mainOfSub_;
        const bool things = pron == "it" || pronounOfThings(static_cast<size_t>(sub.subject->head));
        bool drop = false;
        if (owner && subordinateOwner_) {
            // (inside a clause on a noun, what the noun is: "emulators which produce garbage
            // when they receive ...")
            drop = owner->subjectGap && !owner->subject;
        } else if (owner) {
            const NounPhrase* ownerObject = owner->object ? &*owner->object : nullptr;
            const bool objectToo = ownerObject && (pronounObject(ownerObject) ||
                                                   npNumber(*ownerObject) == number);
            drop = !objectToo && (!owner->subject || npNumber(*owner->subject) == number);
            // (The object is what it stands for when it is the last noun of that number
            // before the condition: "considers file names to be equal only if they are ...";
            // not "reads commands from the files if they exist".)
            // (Of a condition or a reason only: of a time the pronoun may as well be the
            // subject's, "copies the files until they stop". Nor of it, which is as often
            // the thing the text speaks of: "Install a package even if it fails ...".)
            if (objectToo && things && number == 2 && !pronounObject(ownerObject) &&
                ownerObject->head >= 0 &&
                isOneOf(sw, {"if", "unless", "because", "since", "as long as", "so long as",
                             "provided", "provided that"}) &&
                !ownerObject->relative && word > ownerObject->last) {
                const NounPhrase* lastOf = ownerObject;
                while (lastOf->next) lastOf = &*lastOf->next;
                int nearest = -1;
                for (int k = word - 1; k > ownerObject->first && nearest < 0; --k) {
                    const size_t u = static_cast<size_t>(k);
                    if (isFunctionWord(u) || isPunct(u) || isNumber(u)) continue;
                    if (!reading(u, WordClass::Noun)) continue;
                    const Reading* plural = reading(u, WordClass::Noun, kInflS);
                    if (lastOf != ownerObject
                            ? k == lastOf->head
                            : (plural && norm(u) != plural->lemma ? 2 : 1) == number)
                        nearest = k;
                }
                if (nearest >= 0 && nearest == lastOf->head) {
                    pronounNames_ = &*sub.subject;
                    namedObject_ = ownerObject;
                }
            }
        }
        if (drop && things) subordinateIt_ = &sub;
    }
    const Clause* ownerOfSub = subordinateOwner_;
    subordinateOwner_ = nullptr;
    const Clause* outerOrCondition = orCondition_;
    orCondition_ = isOneOf(norm(static_cast<size_t>(word)), {"if", "when", "whenever"}) ? &sub
                                                                                       : nullptr;
    // ("since otherwise not all output might be flushed": the other case leads the reason,
    // そうしないと…ので.)
    int otherwise = -1;
    if (!sub.adverbs.empty() && sub.adverbs.front() == word + 1 &&
        norm(static_cast<size_t>(word + 1)) == "otherwise") {
        otherwise = sub.adverbs.front();
        translation(otherwise, WordClass::Adverb);
        emit(choose(otherwise, "そうしないと"), otherwise);
        const_cast<Clause&>(sub).adverbs.erase(sub.adverbs.begin());
    }
    genClause(sub, concession, false, false);
    if (otherwise >= 0) {
        auto& adverbs = const_cast<Clause&>(sub).adverbs;
        adverbs.insert(adverbs.begin(), otherwise);
    }
    if (sub.notAll >= 0) {
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        emit("わけではない", sub.notAll);
    }
    orCondition_ = outerOrCondition;
    subordinateOwner_ = ownerOfSub;
    subordinateIt_ = outerSubordinateIt;
    pronounNames_ = nullptr;
    timeOrCondition_ = outerTimeOrCondition;
    purposeSub_ = outerPurposeSub;
    onceThen_ = outerOnceThen;
    purposeIt_ = outerPurposeIt;
    evenClause_ = outerEven;
    doneCondition_ = outerDone;
    hopeSubordinate_ = outerHope;
    stateClause_ = outerStateClause;
    stateSubordinate_ = outerState;
    negated_ = nullptr;
    duringClause_ = nullptr;
    alongsideClause_ = nullptr;
    beforeClause_ = outerBefore;
    perfectDone_ = outerPerfectDone;
    std::string link = subordinator(norm(static_cast<size_t>(word)));
    if (alongside && out_.size() > before && out_.back().text == "ながら") {
        out_.pop_back();
        link = "ながら";
    }
    // "even if ...", "even when ...": the condition that does not change the outcome.
    const bool even = evenWord_ >= 0 && evenWord_ + 1 == word &&
                      isOneOf(norm(static_cast<size_t>(word)), {"if", "when"});
    // "as described above", "as published by ...": the way it was done, ように.
    if (norm(static_cast<size_t>(word)) == "as" && sub.subjectGap && !sub.subject && sub.vg.passive)
        link = "ように";
    // "as you receive it": the state it is in as the subject has it (受け取ったとおりに).
    if (mannerOfAs(sub, word)) link = "とおりに";
    if (during && out_.size() > before && out_.back().text == "中") link = "に";
    if (whenAsTo) link = "と";
    // ("has not changed since it was created": since of a past event before a perfect is the
    // time from then on, 作成されて以来, no reason.)
    // ("has caused issues since we did not find ...": what did not happen is no point in time
    // to count from, but the reason, 見つからなかったので.)
    if (norm(static_cast<size_t>(word)) == "since" && sub.vg.past && !sub.vg.perfect &&
        sub.vg.modal < 0 && sub.vg.neg < 0 && mainOfSub_ && mainOfSub_->vg.perfect &&
        !mainOfSub_->vg.past &&
        out_.size() > before && choiceFor("since", "", "").empty() &&
        (endsWith(out_.back().text, "た") || endsWith(out_.back().text, "だ"))) {
        std::string& t = out_.back().text;
        t = t.substr(0, t.size() - 3) + (endsWith(t, "た") ? "て" : "で");
        link = "以来";
    }
    if (onceThen && !out_.empty() &&
        (endsWith(out_.back().text, "た") || endsWith(out_.back().text, "だ")))
        link = "ら";
    // ("whenever output is required": a state, not an event, is had each time it holds,
    // 必要なときは常に; the copula never stands before たびに.)
    // (So is what a thing holds or how it stands against another: "whenever the file
    // contains ...", "whenever its UID differs from ...", 含まれるときは常に.)
    if (link == "たびに" && !out_.empty() &&
        (copulaLast() || (sub.vg.copula && sub.vg.verb < 0) ||
         (sub.vg.verb >= 0 && !sub.vg.passive && !sub.vg.progressive && !sub.vg.past &&
          reading(static_cast<size_t>(sub.vg.verb), WordClass::Verb) &&
          isOneOf(reading(static_cast<size_t>(sub.vg.verb), WordClass::Verb)->lemma,
                  {"contain", "differ", "include", "exist", "hold", "match", "equal"}))))
        link = "ときは常に";
    // The copula before とき joins as な, の after a noun or an adjective written with の;
    // a verb's past (開いた) stands as it is.
    if ((link == "とき" || link == "ときは常に") && !out_.empty() && copulaLast()) {
        const Word* a = sub.complementAdj.empty() ? nullptr : &r_.words[sub.complementAdj.back()];
        const std::string t = a && !a->candidates.empty() ? a->candidates[std::max(0, a->chosen)]
                                                          : std::string();
        if (!sub.complementNp && endsWith(t, "た"))
            out_.pop_back();
        else
            out_.back().text = sub.complementNp || endsWith(t, "の") || copulaAfterNoun() ? "の" : "な";
    }
    // "..., when compiling preprocessed source code": the time an act written after the
    // clause it belongs to takes place, ときに.
    const bool afterMain =
        after || (m && m->vg.copulaWord >= 0 && m->vg.copulaWord < word);
    if (afterMain && link == "とき" && !sub.nextSub && !sub.subject && sub.vg.verb >= 0 &&
        !sub.vg.passive)
        link = "ときに";
    // ("When writing scripts, make sure ...": opening a request, the occasion it is made
    // for, ときは; before a statement of what happens then, the time alone, "When starting
    // up, the shell reads the file", 起動するとき、シェルは….)
    else if (word == 0 && link == "とき" && !sub.nextSub && !sub.subject && sub.vg.verb >= 0 &&
             !sub.vg.passive && !sub.vg.past && !sub.vg.perfect &&
             !(m && m->kind == ClauseKind::Statement && !m->question &&
               // (what it is recommended to do then is a request too)
               !(m->subject && m->subject->pronoun && m->subject->head >= 0 &&
                 norm(static_cast<size_t>(m->subject->head)) == "it" && m->infinitive)))
        link = "ときは";
    // (So is a time before what can, must or should be done then, or what it is necessary to
    // do: リリースされたときは、…必要があります.)
    else if (word == 0 && link == "とき" && !sub.nextSub && m && m->kind == ClauseKind::Statement &&
             !m->question && m->vg.neg < 0 &&
             (isOneOf(m->vg.modalName, {"can", "must", "should"}) ||
              (m->vg.copula && m->subject && m->subject->pronoun && m->subject->head >= 0 &&
               norm(static_cast<size_t>(m->subject->head)) == "it" && m->infinitive)) &&
             choiceFor("when", "", "").empty())
        link = "ときは";
    // A reason given with because is written with ため when it is what happens or holds
    // (必要とするため, 互換性がないため); a state said with the copula keeps ので
    // (いっぱいなので).
    if (link == "ので" && norm(static_cast<size_t>(word)) == "because" && !out_.empty() &&
        !copulaLast() && choiceFor("because", "", "").empty())
        link = "ため";
    // The copula before ので joins as な (学生なので).
    if ((link == "ので" || link == "間") && !out_.empty() && copulaLast())
        out_.back().text = link == "ので" ? "な" : "の";
    // The copula before 場合 joins as な, after a noun or an adjective written with の as の
    // (学生の場合, 空の場合).
    const Word* adj = sub.complementAdj.empty() ? nullptr : &r_.words[sub.complementAdj.back()];
    const bool withNo = adj && !adj->candidates.empty() &&
                        endsWith(adj->candidates[std::max(0, adj->chosen)], "の");
    // (An adjective that is a verb's past, 開いた, stands before 場合 as it is.)
    const bool withTa = adj && !adj->candidates.empty() &&
                        endsWith(adj->candidates[std::max(0, adj->chosen)], "た");
    auto beforeCase = [&] {
        if (!out_.empty() && copulaLast() && withTa && !sub.complementNp)
            out_.pop_back();
        else if (!out_.empty() && copulaLast())
            out_.back().text = sub.complementNp || withNo || copulaAfterNoun() ? "の" : "な";
    };
    // A condition on a thing or on the reader, as manuals and letters state them:
    // ファイルが存在しない場合は, (情報が)必要な場合は.
    const bool reader = sub.subject && sub.subject->pronoun && sub.subject->head >= 0 &&
                        norm(static_cast<size_t>(sub.subject->head)) == "you";
    // (So is "if it ..." of a thing, and "if set", "if given": a condition on what the
    // sentence speaks of.)
    // (And "if they ..." of things: 存在する場合は; "if one exists", a thing of the kind
    // named before.)
    const bool thing = sub.subject && sub.subject->pronoun && sub.subject->head >= 0 &&
                       (isOneOf(norm(static_cast<size_t>(sub.subject->head)), {"it", "one"}) ||
                        (norm(static_cast<size_t>(sub.subject->head)) == "they" &&
                         pronounOfThings(static_cast<size_t>(sub.subject->head))));
    // ("if missing", "if writing to a terminal": a reduced clause of the subject, 場合は.)
    const bool reduced = !sub.subject && sub.subjectGap &&
                         (sub.vg.passive || sub.vg.copula || norm(static_cast<size_t>(word)) == "if");
    // (In the text of software or of a licence a condition on a person, a name, this or
    // everything is stated so too: ユーザーがエディターを終了した場合, これが失敗した場合.)
    const bool documentation = technical_ || software_ || computing_ || legal_;
    if (link == "なら" &&
        ((sub.subject && sub.subject->head >= 0 &&
          (reader || thing || documentation ||
           (!sub.subject->pronoun &&
            r_.words[sub.subject->head].wordClass != WordClass::ProperNoun &&
            !isAnimateTranslation(headTranslation(*sub.subject))))) ||
         reduced ||
         // ("if there are none": ない場合は.)
         (sub.kind == ClauseKind::Existential && sub.subject && sub.subject->head < 0)) &&
        // (A thing's past is a case too: "if one was set previously", 設定された場合は.)
        (!sub.vg.past || !sub.subject || !sub.subject->pronoun || documentation || thing) &&
        choiceFor("if", "", "").empty()) {
        link = "場合は";
        beforeCase();
    }
    // ("When true, ...": an adjective alone after when is a case of the value too, 真の場合は.)
    if ((sw == "when" && reduced && sub.vg.copula && !sub.complementAdj.empty() &&
         !sub.complementNp && !sub.nextSub && choiceFor("when", "", "").empty()) ||
        (whenCase && !whenAsTo && link == "とき")) {
        link = "場合は";
        beforeCase();
    }
    if (link == "なら" && !out_.empty() && copulaLast()) out_.pop_back();
    // ("except when it is empty": 空の場合を除き.)
    if (link == "場合を除き") beforeCase();
    // "in the hope that it will be useful": 有用であることを願って.
    if (link == "ことを願って" && !out_.empty() && copulaLast())
        out_.back().text = "である";
    // "as long as the output is a file": a state that holds, ファイルである限り.
    if (link == "限り" && !out_.empty() && copulaLast() && out_.back().text == "だ")
        out_.back().text = "である";
    // "until the download is complete": a state reached, 完了になるまで / 大きくなるまで.
    if (link == "まで" && !out_.empty() && copulaLast()) out_.back().text = "になる";
    const bool saidTe = evenTe && !out_.empty() &&
                        (endsWith(out_.back().text, "て") || endsWith(out_.back().text, "で"));
    if (even && saidTe) {
        link = "も";
        translation(evenWord_, WordClass::Adverb);
        setClass(evenWord_, WordClass::Adverb);
        evenWord_ = -1;
    } else if (even) {
        if (!out_.empty() && copulaLast())
            out_.back().text = sub.complementNp ? "の" : "な";
        link = "場合でも";
        translation(evenWord_, WordClass::Adverb);
        setClass(evenWord_, WordClass::Adverb);
        evenWord_ = -1;
    }
    // ("even after the program exits": after it too, 終了した後でも.)
    if (evenWord_ >= 0 && evenWord_ + 1 == word &&
        isOneOf(norm(static_cast<size_t>(word)), {"after", "before"}) &&
        (endsWith(link, "で") || endsWith(link, "に"))) {
        link = link.substr(0, link.size() - std::string("で").size()) + "でも";
        translation(evenWord_, WordClass::Adverb);
        setClass(evenWord_, WordClass::Adverb);
        evenWord_ = -1;
    }
    // "only if ...", "only when ...": the one condition under which it holds, 場合にのみ.
    if (onlyWord_ >= 0 && (onlyWord_ + 1 == word || onlyOfCondition_ == word) &&
        isOneOf(norm(static_cast<size_t>(word)), {"if", "when"})) {
        onlyOfCondition_ = -1;
        beforeCase();
        link = sub.nextSub ? "場合" : "場合にのみ";
        translation(onlyWord_, WordClass::Adverb);
        setClass(onlyWord_, WordClass::Adverb);
        onlyWord_ = -1;
        if (sub.nextSub) onlyOnLast_ = true;
    } else if (onlyOnLast_ && !sub.nextSub && isOneOf(norm(static_cast<size_t>(word)), {"if", "when"})) {
        beforeCase();
        link = "場合にのみ";
        onlyOnLast_ = false;
    }
    if (concession && choiceFor(sw, "", "").empty()) link = "が";
    // "just before each file is opened", "immediately after that": close before or after,
    // 開かれる直前に, その直後に.
    if (closeWord_ >= 0 && closeWord_ + 1 == word && isOneOf(link, {"前に", "後に", "後で"}) &&
        choiceFor(sw, "", "").empty()) {
        translation(closeWord_, WordClass::Adverb);
        setClass(closeWord_, WordClass::Adverb);
        link = link == "前に" ? "直前に" : "直後に";
        closeWord_ = -1;
    }
    // "provided that the notice appears in all copies": a licence's condition of its grant
    // (…記載されることを条件として).
    // (What the reader may do while doing so keeps 限り: "You may convey copies, provided
    // that you publish a notice".)
    const bool readerMay = mainOfSub_ && mainOfSub_->subject && mainOfSub_->subject->pronoun &&
                           mainOfSub_->subject->head >= 0 &&
                           norm(static_cast<size_t>(mainOfSub_->subject->head)) == "you";
    // (So is the condition of any grant of permission: "Permission to copy is granted,
    // provided this notice is included in all copies".)
    const bool granted = mainOfSub_ && mainOfSub_->vg.passive && mainOfSub_->vg.verb >= 0 &&
                         reading(static_cast<size_t>(mainOfSub_->vg.verb), WordClass::Verb) &&
                         isOneOf(reading(static_cast<size_t>(mainOfSub_->vg.verb), WordClass::Verb)->lemma,
                                 {"grant", "permit"});
    if (link == "限り" && (legal_ || granted) && !readerMay &&
        isOneOf(sw, {"provided that", "provided"}) &&
        choiceFor(sw, "", "").empty()) {
        if (!out_.empty() && copulaLast()) out_.back().text = "である";
        link = "ことを条件として";
    }
    // "provided that A and that B": one 限り closes both, the first verb said in its
    // connective form (記載され、かつ…記載される限り).
    bool sharedLink = false;
    if (link == "限り" && sub.nextSub && sub.nextSubWord == word && !sub.vg.past &&
        !out_.empty() && out_.back().word >= 0 &&
        r_.words[static_cast<size_t>(out_.back().word)].wordClass == WordClass::Verb) {
        const std::string t = out_.back().text;
        const ja::PredType type = predType(t);
        if (type == ja::PredType::Godan || type == ja::PredType::Ichidan ||
            type == ja::PredType::Suru) {
            out_.back().text = ja::connective(t, type).text();
            sharedLink = true;
        }
    }
    // ("After making changes, ...": opening the sentence, the time after it and its comma,
    // 変更を加えた後、.)
    if (link == "後で" && word == 0 && !sub.nextSub && choiceFor(sw, "", "").empty())
        link = "後";
    setClass(word, WordClass::Conjunction);
    // "two days after it was created": 作成された2日後に; "more than one year after the
    // cause of action arose": 訴訟原因が生じた後1年を超えて.
    if (sub.duration && !sharedLink) {
        const bool after = norm(static_cast<size_t>(word)) == "after";
        translation(word, WordClass::Conjunction);
        if (sub.durationBound >= 0) {
            const bool more = norm(static_cast<size_t>(sub.durationBound)) == "more";
            emit(choose(word, after ? "後" : "前"), word);
            genNp(*sub.duration);
            translation(sub.durationBound, WordClass::Adverb);
            emit(choose(sub.durationBound, more ? "を超えて" : "以内に"), sub.durationBound);
        } else {
            genNp(*sub.duration);
            emit(choose(word, after ? "後に" : "前に"), word);
        }
        sharedLink = true;
    }
    if (!sharedLink) emit(link, word);
    const std::string comma = choiceFor("comma", "", "、");
    emitParticle(comma);
    if (sub.nextSub) {
        // 配布する場合、またはそれを変更する場合は: the first says the condition alone.
        if (!comma.empty() && !out_.empty() && out_.back().text == comma) out_.pop_back();
        if (!out_.empty() && out_.back().word == word && endsWith(out_.back().text, "場合は"))
            out_.back().text.resize(out_.back().text.size() - std::string("は").size());
        emitParticle(comma);
        const bool isOr = norm(static_cast<size_t>(sub.nextSubConj)) == "or";
        // (a middle case of a list follows its comma alone)
        if (norm(static_cast<size_t>(sub.nextSubConj)) != ",") {
            setClass(sub.nextSubConj, WordClass::Conjunction);
            emit(isOr ? choiceFor("or", "AV", "または") : choiceFor("and", "AV", "かつ"),
                 sub.nextSubConj);
        }
        genSubordinate(*sub.nextSub, sub.nextSubWord);
        onlyOnLast_ = false;
    }
}

// "if you distribute copies of the library or if you modify it": a second subordinate clause
// joined to the first, both said before the main clause.
// ("provided that the notice appear in all copies and that both notices appear in the
// documentation": "and that" repeats the subordinator of the first.)
void Grammar::joinSecondSubordinate(Clause& first, int parent) {
    const int opener = first.first > 0 ? first.first - 1 : -1;
    const bool thatAgain = opener >= 0 && norm(p_ + 1) == "that" &&
                           norm(static_cast<size_t>(opener)) == "provided that" &&
                           (looksLikeClauseAt(p_ + 2) || subjunctiveAt(p_ + 2));
    // ("... when a key is used, or when it is forwarded.": after a comma, the same word again
    // closing the sentence is a second case too, …とき、または…とき.)
    const bool afterComma = opener >= 0 && norm(p_) == "," &&
                            isOneOf(norm(p_ + 1), {"or", "and"}) &&
                            norm(p_ + 2) == norm(static_cast<size_t>(opener)) &&
                            isOneOf(norm(p_ + 2), {"when", "if", "unless", "after", "before"}) &&
                            startsSubordinate(p_ + 2) && [&] {
                                // (not the cases an only before them limits, said one by one)
                                for (int k = opener; k-- > 0 && !isPunct(static_cast<size_t>(k));)
                                    if (norm(static_cast<size_t>(k)) == "only") return false;
                                return true;
                            }();
    const size_t save = p_;
    // ("if none is set, if the catalog is missing, or if ...": a list of cases, the middle ones
    // after a comma alone, the last after or/and.)
    if (opener >= 0 && norm(p_) == "," && norm(p_ + 1) == norm(static_cast<size_t>(opener)) &&
        isOneOf(norm(p_ + 1), {"when", "if", "unless"}) && startsSubordinate(p_ + 1)) {
        const size_t mark = r_.nodes.size();
        const int word = static_cast<int>(p_ + 1);
        p_ += 2;
        auto middle = parseSubordinate(parent);
        if (isClause(*middle) && norm(p_) == ",") joinSecondSubordinate(*middle, parent);
        if (isClause(*middle) && middle->nextSub) {
            setClass(static_cast<int>(save), WordClass::Punctuation);
            first.nextSub = std::move(middle);
            first.nextSubWord = word;
            first.nextSubConj = static_cast<int>(save);
            return;
        }
        p_ = save;
        dropNodesFrom(mark);
        return;
    }
    if (afterComma) ++p_;
    if (!isOneOf(norm(p_), {"or", "and"}) || !(thatAgain || startsSubordinate(p_ + 1))) return;
    const size_t mark = r_.nodes.size();
    const int conj = static_cast<int>(p_++);
    int word = static_cast<int>(p_++);
    if (thatAgain) {
        setClass(word, WordClass::Conjunction);
        word = opener;
    }
    auto second = parseSubordinate(parent);
    if (!isClause(*second) ||
        (afterComma && at(p_) && !isOneOf(norm(p_), {".", "!"}))) {
        p_ = save;
        dropNodesFrom(mark);
        return;
    }
    if (afterComma) setClass(static_cast<int>(save), WordClass::Punctuation);
    first.nextSub = std::move(second);
    first.nextSubWord = word;
    first.nextSubConj = conj;
}

// ", but" after a whole clause: が、 sets the next against it; after a request, what limits it
// is a sentence of its own ("Print the actions, but take no action": …してください。ただし、…),
// くださいが being no Japanese.
void Grammar::butAfterClause(const Clause& c, int conjWord) {
    if (c.kind == ClauseKind::Imperative && !out_.empty() &&
        (endsWith(out_.back().text, "ください") || endsWith(out_.back().text, "どうぞ"))) {
        emit(choiceFor("period", "", "。"), conjWord);
        emitParticle("ただし、");
        return;
    }
    emitParticle("が");
    emit(choiceFor("but", "", "、"), conjWord);
}

// A which that joins nothing before it, said as a statement of its own about what was just
// said (これは…).
void Grammar::genWhichAsThis(int which, Clause& more) {
    translation(which, WordClass::Pronoun);
    setClass(which, WordClass::Pronoun);
    emit(choose(which, "これ"), which);
    emitParticle("は");
    more.subjectGap = false;
    genClause(more, true, false, false);
}

// An -ing phrase closing the sentence after a comma, said after the clause as what its
// subject does besides. ("..., avoiding the need to type it again", "..., eliminating the
// need for the data to be stored": what the act does away with is no longer needed, …を入力
// する必要がなくなります.)
void Grammar::genClosingAct(const Clause& act, bool past) {
    const Reading* doneAway =
        act.vg.verb >= 0 ? reading(static_cast<size_t>(act.vg.verb), WordClass::Verb) : nullptr;
    const NounPhrase* need = act.object && act.object->head >= 0 ? &*act.object : nullptr;
    const Reading* needNoun =
        need ? reading(static_cast<size_t>(need->head), WordClass::Noun) : nullptr;
    if (doneAway && isOneOf(doneAway->lemma, {"avoid", "eliminate", "remove", "obviate"}) &&
        needNoun && needNoun->lemma == "need" && need->relative && !need->next &&
        need->pps.empty() && act.pps.empty() && !act.vpNext && act.vg.neg < 0 &&
        act.adverbs.empty() && !overrides_.count(act.vg.verb)) {
        genNp(*need);
        emitParticle("が");
        setClass(act.vg.verb, WordClass::Verb);
        emit(past ? (polite_ ? "なくなりました" : "なくなった")
                  : (polite_ ? "なくなります" : "なくなる"),
             act.vg.verb);
        return;
    }
    // (what comes after what the statement names: その後に…が続きます)
    if (act.followedBy && !act.subject && act.byAgent && act.byWord >= 0) {
        emitParticle(act.precededBy ? "その前に" : "その後に");
        for (const Pp& pp : act.pps) {
            genNp(pp.object);
            emit(particleFor(pp, &act), pp.prep);
        }
        genNp(*act.byAgent);
        emitParticle("が");
        setClass(act.byWord, WordClass::Preposition);
        setClass(act.vg.verb, WordClass::Verb);
        const bool before = act.precededBy;
        emit(past ? (polite_ ? (before ? "付きました" : "続きました") : (before ? "付いた" : "続いた"))
                  : (polite_ ? (before ? "付きます" : "続きます") : (before ? "付く" : "続く")),
             act.vg.verb);
        return;
    }
    genClause(act, true, false, false);
}

// The conjunction opening a remark in brackets, at the parse position: says it (ただし、
// また、 または) and, unless a clause of its own follows, the predicate after it of the subject
// said before ("(but will nonetheless show up ...)", "(but not booted)"). False, nothing said,
// when that predicate does not fill the brackets.
bool Grammar::parseRemarkAfterConjunction(int root) {
    size_t close = p_;
    for (int depth = 0; at(close); ++close) {
        depth += norm(close) == "(" ? 1 : norm(close) == ")" ? -1 : 0;
        if (depth < 0) break;
    }
    // (A remark inside a clause is said after the clause, where it is tried again.)
    if (!at(close) || (at(close + 1) && !isPunct(close + 1))) return false;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    const int conj = static_cast<int>(p_++);
    const std::string& c = norm(static_cast<size_t>(conj));
    auto sayConjunction = [&] {
        setClass(conj, WordClass::Conjunction);
        translation(conj, WordClass::Conjunction);
        emit(choose(conj, c == "but" ? "ただし" : c == "and" ? "また" : "または"), conj);
        if (c != "or") emitParticle(choiceFor("comma", "", "、"));
    };
    if (looksLikeClauseAt(p_) || startsInstruction(p_)) {
        sayConjunction();
        return true;
    }
    auto vp = std::make_unique<Clause>();
    vp->first = static_cast<int>(p_);
    vp->node = newNode(NodeCode::VerbPhrase, root, vp->first);
    vp->subjectGap = true;
    const size_t outerLimit = limit_;
    limit_ = close;
    // ("(and very likely mixed up)": adverbs before the participle.)
    while (at(p_ + 1) && (isAdverb(p_) || (endsWith(norm(p_), "ly") && has(p_, WordClass::Adjective))) &&
           !isFunctionWord(p_) && !verbReading(p_) &&
           (isAdverb(p_ + 1) || reading(p_ + 1, WordClass::Verb, kInflEd))) {
        setClass(static_cast<int>(p_), WordClass::Adverb);
        vp->adverbs.push_back(static_cast<int>(p_++));
    }
    const bool participle = reducedPassiveAt(p_) ||
                            (norm(p_) == "not" && reducedPassiveAt(p_ + 1));
    parseVerbGroup(*vp, false);
    if (participle) {
        // (a participle alone says the state the thing is in: 起動されていない)
        vp->vg.passive = true;
        vp->vg.past = false;
        vp->vg.progressive = true;
    }
    parseAfterVerb(*vp);
    // ("... (but will show up in the output when it has been staged)": its own condition.)
    if (isClause(*vp) && startsSubordinate(p_)) innerSubordinate(*vp, root, false);
    limit_ = outerLimit;
    vp->last = static_cast<int>(p_) - 1;
    closeNode(vp->node, vp->last);
    if (!isClause(*vp) || p_ != close) {
        p_ = save;
        dropNodesFrom(mark);
        return false;
    }
    sayConjunction();
    genClause(*vp, true, false, false);
    return true;
}

void Grammar::run() {
    especiallyWord_ = -1;
    inputCase_ = false;
    lastProgramAct_ = false;
    ppSaid_ = nullptr;
    alsoSaid_ = -1;
    saidAdverb_ = -1;
    defaultActs_.clear();
    tariAct_ = nullptr;
    r_.words.clear();
    r_.nodes.clear();
    r_.terms.clear();
    fallbackWords_ = 0;
    fallbackTrace_.clear();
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
    // ("OPTS is one or more options": a word in capitals opening the sentence before be, no
    // noun of the dictionaries, is a name, kept as written, whatever verb it can also be.)
    if (!shouted_ && n() > 2 && isAllCaps(0) && toks_[0].surface.size() > 2 && isBe(norm(1)) &&
        !has(0, WordClass::Noun))
        commandNames_.insert(0);
    // "git stash push", "call git reset": a program run by its subcommands and the lower-case
    // words after it that it takes as a subcommand (a verb in its base form or a word no
    // dictionary knows) are the command's name, kept as written; "git repository" is not.
    for (size_t k = 0; k + 1 < n(); ++k) {
        if (isCapitalised(k) || !isOneOf(norm(k), {"git", "svn", "hg", "apt", "apt-get", "apt-cache", "docker",
                               "systemctl", "cargo", "npm", "pip", "flatpak", "snap"}))
            continue;
        // ("git worktree add", "git submodule add": a subcommand with subcommands of its own
        // is one whatever noun it is too.)
        const auto parent = [&](size_t s) {
            return isOneOf(norm(s), {"stash", "bisect", "remote", "submodule", "worktree", "notes"});
        };
        for (size_t s = k + 1, words = 0; at(s) && words < 2; ++s, ++words) {
            bool base = !known(s) || (words == 0 && parent(s) && at(s + 1) &&
                                      toks_[s + 1].kind == TokenKind::Word &&
                                      !isCapitalised(s + 1) && verbReading(s + 1) &&
                                      verbReading(s + 1)->infl == kInflNone);
            for (const auto& rd : readings_[s])
                base = base || (rd.wordClass == WordClass::Verb && rd.infl == kInflNone);
            if (toks_[s].kind != TokenKind::Word || isCapitalised(s) || isFunctionWord(s) || !base)
                break;
            commandNames_.insert(static_cast<int>(s));
            // (only a subcommand with subcommands of its own takes a second word)
            if (!parent(s)) break;
        }
    }
    // ("performed as user nobody", "the nobody user": the account of that name, kept as
    // written, no pronoun of no one.)
    for (size_t k = 0; k + 1 < n(); ++k)
        if ((norm(k) == "user" && norm(k + 1) == "nobody") ||
            (norm(k) == "nobody" && isOneOf(norm(k + 1), {"user", "account"}) && k > 0 &&
             isOneOf(norm(k - 1), {"the", "a"})))
            commandNames_.insert(static_cast<int>(norm(k) == "nobody" ? k : k + 1));
    // "the testing and unstable distributions": the names of a distribution's suites before
    // the word distribution are kept as written (testingとunstableのディストリビューション).
    for (size_t k = 0; k + 1 < n(); ++k) {
        const auto suite = [&](size_t i) {
            return isOneOf(norm(i), {"testing", "unstable", "experimental", "oldstable"});
        };
        if (!suite(k)) continue;
        size_t e = k + 1;
        while (at(e + 1) && isOneOf(norm(e), {"and", "or", ","}) && suite(e + 1)) e += 2;
        if (!at(e) || !isOneOf(norm(e), {"distribution", "distributions", "suite", "suites"}))
            continue;
        for (size_t i = k; i < e; ++i)
            if (suite(i)) commandNames_.insert(static_cast<int>(i));
        k = e;
    }
    // "Use cat -v as part of the pipeline": a lower-case word right before an option, not
    // after an article and not a word of what takes options ("the option -v", "use flag -f"),
    // is the command run with it, kept as written.
    for (size_t k = 0; k + 1 < n(); ++k) {
        const std::string& opt = toks_[k + 1].surface;
        if (toks_[k + 1].kind != TokenKind::Other || opt.size() < 2 || opt[0] != '-' ||
            toks_[k].kind != TokenKind::Word || isCapitalised(k) || !known(k) ||
            isFunctionWord(k) || isPronoun(k) || isDeterminer(k) || isTechnicalWord(norm(k)) ||
            isKindOfThing(norm(k)) || isPrep(k) ||
            isOneOf(norm(k), {"flag", "flags", "switch", "switches", "and", "or", "with", "use",
                              "run", "type", "add", "pass", "give", "specify", "set", "if",
                              "unless", "whether", "when", "while", "until", "then", "also"}) ||
            has(k, WordClass::Conjunction) || has(k, WordClass::Adverb) ||
            reading(k, WordClass::Verb, kInflIng | kInflS | kInflEd) ||
            // ("In many ar implementations -T has ...": a plural noun is none.)
            (reading(k, WordClass::Noun, kInflS) &&
             reading(k, WordClass::Noun, kInflS)->lemma != norm(k)) ||
            // ("if multiple -C options are given": nor an adjective of the noun after it.)
            (has(k, WordClass::Adjective) && at(k + 2) && toks_[k + 2].kind == TokenKind::Word &&
             isNounLike(k + 2) && !isNumber(k + 2)) ||
            (k > 0 && isDeterminer(k - 1)))
            continue;
        commandNames_.insert(static_cast<int>(k));
    }
    // "If you use locate, ...", "run find with the option": a verb in its base form right
    // after use or run, closing the phrase, is the program of that name, kept as written.
    for (size_t k = 1; k < n(); ++k) {
        if (toks_[k].kind != TokenKind::Word || isCapitalised(k) || isFunctionWord(k) ||
            !isOneOf(norm(k - 1), {"use", "uses", "using", "run", "runs", "running", "invoke"}) ||
            !reading(k, WordClass::Verb) || reading(k, WordClass::Verb, kInflS | kInflEd | kInflIng) ||
            isPrep(k) || isDeterminer(k) || isPronoun(k))
            continue;
        // ("kills the already running process", "in a running state": running after a
        // determiner says what is running, and the noun after it is no program.)
        if (norm(k - 1) == "running" && k >= 2 &&
            (isDeterminer(k - 2) || isOneOf(norm(k - 2), {"already", "currently", "still"})))
            continue;
        if (at(k + 1) && !isPunct(k + 1) && !isPrep(k + 1) && !isOneOf(norm(k + 1), {"and", "or"}))
            continue;
        commandNames_.insert(static_cast<int>(k));
    }
    // "interpreted by watch itself": a verb's base form after "by" and before "itself" is
    // the program of that name. "the -e quiet qualifier": a word between an option and the
    // noun of what it is to the option is the value written with it.
    for (size_t k = 1; k + 1 < n(); ++k) {
        if (toks_[k].kind != TokenKind::Word || isCapitalised(k) || isFunctionWord(k) ||
            isPrep(k) || isDeterminer(k) || isPronoun(k))
            continue;
        const std::string& before = toks_[k - 1].surface;
        const bool byItself = norm(k - 1) == "by" && norm(k + 1) == "itself" &&
                              reading(k, WordClass::Verb) && !has(k, WordClass::Noun) &&
                              !reading(k, WordClass::Verb, kInflS | kInflEd | kInflIng);
        const bool optionValue =
            toks_[k - 1].kind == TokenKind::Other && before.size() >= 2 && before[0] == '-' &&
            isOneOf(norm(k + 1), {"qualifier", "qualifiers", "keyword", "value", "argument",
                                  "mode", "setting"});
        // ("causes touch to change the times": a bare word that is a verb too, between a
        // verb of causing and its infinitive, is the program.)
        const bool caused =
            isOneOf(norm(k - 1), {"causes", "cause", "caused", "lets", "tells", "forces"}) &&
            norm(k + 1) == "to" && verbReading(k + 2) && !isNounOnly(k + 2) &&
            ((reading(k, WordClass::Verb) && !reading(k, WordClass::Verb, kInflS | kInflEd | kInflIng) &&
              !reading(k, WordClass::Noun, kInflS)) ||
             // (so is a program named by a noun alone: "causes tail to track the file")
             isOneOf(norm(k), {"tail", "head"}));
        if (byItself || optionValue || caused) commandNames_.insert(static_cast<int>(k));
    }
    // "watch runs command repeatedly", "touch changes the times": a manual's sentence opening
    // in lower case with a word that can be a verb, before a verb in -s or a modal, opens
    // with the command of that name (a request would be capitalised).
    if (n() > 2 && toks_[0].kind == TokenKind::Word && !isCapitalised(0) &&
        toks_[0].surface[0] >= 'a' && toks_[0].surface[0] <= 'z' && !isFunctionWord(0) &&
        !isPronoun(0) && !isDeterminer(0) && !isMassNoun(norm(0)) &&
        (isOneOf(norm(1), {"will", "can", "may", "should", "must", "cannot", "does"}) ||
         reading(1, WordClass::Verb, kInflS))) {
        bool verb = !known(0);
        for (const auto& rd : readings_[0]) verb = verb || rd.wordClass == WordClass::Verb;
        if (verb) commandNames_.insert(0);
    }
    // ("... and watch will run until interrupted", "then watch will show ...": so does a
    // clause joined to another, a word that is only a verb in lower case before its modal.)
    for (size_t k = 1; k + 1 < n(); ++k)
        if (isOneOf(norm(k - 1), {"and", "then", "but", ","}) &&
            toks_[k].kind == TokenKind::Word && toks_[k].surface[0] >= 'a' &&
            toks_[k].surface[0] <= 'z' && !isFunctionWord(k) && !isPronoun(k) &&
            !isDeterminer(k) && !isPrep(k) && verbReading(k) &&
            verbReading(k)->infl == kInflNone && !has(k, WordClass::Noun) &&
            !has(k, WordClass::Adjective) && !has(k, WordClass::Adverb) &&
            isOneOf(norm(k + 1), {"will", "can", "may", "should", "must", "cannot"}))
            commandNames_.insert(static_cast<int>(k));
    // ("hardlink takes one or more directories", "unmet displays a summary": so does a
    // singular noun with no article, an adverb between, whose verb in -s is no plural noun
    // of a compound before its own verb, "file names are ...".)
    if (n() > 3 && toks_[0].kind == TokenKind::Word && !isCapitalised(0) &&
        toks_[0].surface[0] >= 'a' && toks_[0].surface[0] <= 'z' && !isFunctionWord(0) &&
        !isPronoun(0) && !isDeterminer(0) && !isMassNoun(norm(0)) && has(0, WordClass::Noun) &&
        !reading(0, WordClass::Noun, kInflS) && !has(0, WordClass::Adjective) &&
        !has(0, WordClass::Adverb)) {
        size_t v = 1;
        while (at(v + 1) && isOneOf(norm(v), {"first", "always", "also", "never", "only", "then",
                                              "now", "normally", "usually", "still"}))
            ++v;
        const std::string& next = norm(v + 1);
        if (isOneOf(norm(v), {"will", "can", "may", "should", "must", "cannot", "does"}) ||
            (reading(v, WordClass::Verb, kInflS) && !isBe(norm(v)) && norm(v) != "has" &&
             (!has(v, WordClass::Noun) ||
              !(isBe(next) || isModal(next) || reading(v + 1, WordClass::Verb, kInflS)))))
            commandNames_.insert(0);
    }
    // ("unmet displays a summary": so does a word that is only a quality, before a verb in
    // -s and the article of its object.)
    if (n() > 3 && toks_[0].kind == TokenKind::Word && !isCapitalised(0) &&
        toks_[0].surface[0] >= 'a' && toks_[0].surface[0] <= 'z' && !isFunctionWord(0) &&
        !isDeterminer(0) && has(0, WordClass::Adjective) && !has(0, WordClass::Noun) &&
        !has(0, WordClass::Verb) && reading(1, WordClass::Verb, kInflS) && !isBe(norm(1)) &&
        norm(1) != "has" && isOneOf(norm(2), {"a", "an", "the"}))
        commandNames_.insert(0);
    // "less does not have to read ...", "time always prints a newline": the programs whose
    // names are words of another kind (less, more, time, top, free, tail, head), opening a
    // sentence or a clause after a comma or a semicolon before an auxiliary or a verb in -s
    // (an adverb between), are the program, kept as written. Capitalised at the start only before an
    // auxiliary or a verb in -s: "Less memory is used" is no program.
    // ("while less is running": so after a subordinator, going on then.)
    for (size_t k = 0; k + 2 < n(); ++k) {
        // (The word first: this runs over every word of every sentence.)
        if (isOneOf(norm(k), {"less", "more", "top"}) && !isCapitalised(k) && k > 0 &&
            subordinator(norm(k - 1)) && isOneOf(norm(k + 1), {"is", "was"}) &&
            reading(k + 2, WordClass::Verb, kInflIng) && endsWith(norm(k + 2), "ing")) {
            commandNames_.insert(static_cast<int>(k));
            continue;
        }
        // (So after a comma or a semicolon are the utilities named by a noun or a verb of
        // software: ", script saves the dialogue"; at a sentence's start the rule above has
        // them.)
        if ((k > 0 && norm(k - 1) != "," && norm(k - 1) != ";") ||
            !(isOneOf(norm(k), {"less", "more", "time", "top", "free", "tail", "head"}) ||
              (k > 0 && !isCapitalised(k) &&
               isOneOf(norm(k), {"script", "file", "make", "watch", "find", "kill", "touch",
                                 "shred", "locate", "sort"}))) ||
            (isCapitalised(k) &&
             (k > 0 || isOneOf(norm(k), {"time", "top", "free", "tail", "head"}))))
            continue;
        size_t v = k + 1;
        while (at(v + 1) && isOneOf(norm(v), {"always", "also", "never", "only", "then", "now",
                                              "normally", "usually", "first", "still", "just"}))
            ++v;
        if (isOneOf(norm(v), {"does", "doesn't", "can", "cannot", "will", "may", "must",
                              "should", "would", "could"}) ||
            (reading(v, WordClass::Verb, kInflS) && !isBe(norm(v + 1)) && !isModal(norm(v + 1)) &&
             !has(v, WordClass::Preposition) &&
             // (the word's own sense says what it is or has: "time is short")
             !isBe(norm(v)) && norm(v) != "has"))
            commandNames_.insert(static_cast<int>(k));
    }
    // "the information displayed by time is ...", "the resources that time can report on",
    // "the time output": the time program, where a length of time could not stand (by it
    // before a verb, between that and a modal, before its output), kept as written.
    for (size_t k = 1; k + 1 < n(); ++k) {
        if (norm(k) != "time" || isCapitalised(k) || toks_[k].kind != TokenKind::Word) continue;
        const std::string& before = norm(k - 1);
        const std::string& after = norm(k + 1);
        const bool byIt = before == "by" && (isBe(after) || isModal(after));
        const bool relative = before == "that" && k >= 2 && !isPrep(k - 2) && isModal(after);
        const bool itsOutput = before == "the" && after == "output";
        if (byIt || relative || itsOutput)
            commandNames_.insert(static_cast<int>(k));
    }
    // "When command finishes", "If file is not specified", "resources used by command", "the
    // lines in file": a manual's placeholder for what the user gives, the singular noun of a
    // thing named with no article, opening a clause after its subordinator before the verb or
    // closing a phrase after by, after or in, is that name, kept as written
    // (commandが指定された場合, commandが使うリソース).
    for (size_t k = 1; k < n(); ++k) {
        if (toks_[k].kind != TokenKind::Word || isCapitalised(k) ||
            !isOneOf(norm(k), {"command", "file", "path", "script", "list", "string", "pattern",
                               "program", "expression"}))
            continue;
        const std::string& before = norm(k - 1);
        const std::string& after = at(k + 1) ? norm(k + 1) : std::string();
        // (a verb in -s that can be a plural noun is the verb only before no verb of its own:
        // "If file names are given" is of names)
        const auto verbAfter = [&] {
            if (isBe(after) || isModal(after) || isOneOf(after, {"has", "does", "doesn't"}))
                return true;
            if (!reading(k + 1, WordClass::Verb, kInflS)) return false;
            const std::string& next = at(k + 2) ? norm(k + 2) : std::string();
            return !has(k + 1, WordClass::Noun) ||
                   !(isBe(next) || isModal(next) || reading(k + 2, WordClass::Verb, kInflS));
        };
        const bool opensClause = subordinator(before) && at(k + 1) && verbAfter();
        // ("write the output to file", "sent to program": where a thing goes is a file or a
        // program, the noun.)
        const bool closesPhrase =
            isOneOf(before, {"by", "after", "in"}) &&
            (!at(k + 1) || isOneOf(after, {".", ",", ";", ":", ")", "and", "or", "but"}) ||
             isModal(after) || isBe(after));
        if (opensClause || closesPhrase) commandNames_.insert(static_cast<int>(k));
    }
    // "the testing and unstable distributions", "the stable suite": the names of a
    // distribution's branches before the noun of one are names, kept as written.
    for (size_t k = 0; k + 1 < n(); ++k) {
        if (toks_[k].kind != TokenKind::Word || isCapitalised(k) ||
            !isOneOf(norm(k), {"stable", "testing", "unstable", "oldstable", "experimental"}))
            continue;
        size_t e = k + 1;
        while (at(e + 1) && e < k + 6 &&
               (isOneOf(norm(e), {"and", "or", ","}) ||
                isOneOf(norm(e), {"stable", "testing", "unstable", "oldstable", "experimental"})))
            ++e;
        if (isOneOf(norm(e), {"distribution", "distributions", "suite", "suites"}))
            commandNames_.insert(static_cast<int>(k));
    }
    // "platforms lacking the less program", "the which command": the programs whose names
    // are common words, between an article and the noun of a program, are named, kept as
    // written.
    for (size_t k = 1; k + 1 < n(); ++k)
        if (toks_[k].kind == TokenKind::Word && !isCapitalised(k) &&
            norm(k - 1) == "the" &&
            isOneOf(norm(k + 1), {"program", "command", "utility", "binary", "executable"}) &&
            isOneOf(norm(k), {"less", "more", "which", "top", "time", "yes", "true",
                              "false", "nice", "watch", "touch", "split", "join", "cut", "head",
                              "tail", "tee", "expand", "fold", "sort", "find", "locate", "kill",
                              "file", "make", "test", "link", "install", "shred", "env"}))
            commandNames_.insert(static_cast<int>(k));
    // "it defaults to on", "set it to off": on or off closing the sentence after what a
    // setting is set or defaults to is its value, kept as written (デフォルトはonです).
    for (size_t k = 2; k < n(); ++k) {
        if (!isOneOf(norm(k), {"on", "off"}) || norm(k - 1) != "to" || (at(k + 1) && !isPunct(k + 1)))
            continue;
        for (size_t b = k - 2; b + 5 > k && !isPunct(b); --b) {
            if (isOneOf(norm(b), {"defaults", "default", "set", "sets", "change", "changes",
                                  "switch", "switches"})) {
                commandNames_.insert(static_cast<int>(k));
                break;
            }
            if (b == 0) break;
        }
    }
    // "the GNU find, xargs, and locate programs": names listed before their kind after a
    // determiner are names, kept as written, whatever verbs they can also be.
    for (size_t k = 1; k < n(); ++k) {
        const bool afterDet = isDeterminer(k - 1) ||
                              (k >= 2 && isDeterminer(k - 2) && isCapitalised(k - 1));
        if (!afterDet || isPunct(k)) continue;
        if (const int kind = namesSharingKind(k); kind >= 0)
            for (int i = static_cast<int>(k); i < kind; ++i)
                if (toks_[static_cast<size_t>(i)].kind == TokenKind::Word &&
                    !isOneOf(norm(static_cast<size_t>(i)), {"and", "or"}))
                    commandNames_.insert(i);
    }
    // ("Install scripts are run at the end": opening the sentence, a verb that is no noun
    // before a plural noun and its be or modal names the act the things are for.)
    if (n() > 3 && toks_[0].kind == TokenKind::Word && verbReading(0) &&
        verbReading(0)->infl == kInflNone && !has(0, WordClass::Noun) &&
        !has(0, WordClass::Adjective) && !isFunctionWord(0) && !isPrep(0) &&
        reading(1, WordClass::Noun, kInflS) && reading(1, WordClass::Noun, kInflS)->lemma != norm(1) &&
        !isFunctionWord(1) && (isBe(norm(2)) || isModal(norm(2))))
        verbNounMods_.insert(0);
    // ("the given exclude pattern", "the standard ignore rules": after a determiner, or an
    // adjective or a participle after one, a verb in its base form that is no noun, before a
    // noun closing the phrase, names the act the thing is for: 除外パターン.)
    for (size_t i = 1; i + 1 < n(); ++i) {
        const Reading* v = verbReading(i);
        if (!v || v->infl != kInflNone || has(i, WordClass::Noun) || has(i, WordClass::Adjective) ||
            isFunctionWord(i) || isPrep(i) || toks_[i].kind != TokenKind::Word || isCapitalised(i))
            continue;
        const bool after = isDeterminer(i - 1) || isPossessivePronoun(norm(i - 1)) ||
                           (i >= 2 && isDeterminer(i - 2) &&
                            (has(i - 1, WordClass::Adjective) ||
                             (reading(i - 1, WordClass::Verb, kInflEd) &&
                              !isFunctionWord(i - 1)))) ||
                           // ("no corresponding new decrypt functions": two adjectives.)
                           (i >= 3 && isDeterminer(i - 3) && !isPronoun(i - 3) &&
                            has(i - 2, WordClass::Adjective) && has(i - 1, WordClass::Adjective) &&
                            !isFunctionWord(i - 2) && !isFunctionWord(i - 1));
        // ("the add-on install scripts may be delayed", "the install scripts are called":
        // so is one before the subject's noun and its be or modal, after a noun too.)
        const bool beforeVerb =
            at(i + 2) && (isModal(norm(i + 2)) || isBe(norm(i + 2))) &&
            (after || (i >= 2 && isDeterminer(i - 2) && isNounOnly(i - 1)));
        // ("the disable option allows ...", "the adjust score value is added": after a
        // determiner, a run of nouns ending in a noun only, then the subject's verb.)
        const auto nounRunBeforeItsVerb = [&] {
            size_t k = i + 2;
            while (k < i + 4 && isNounOnly(k) && toks_[k].kind == TokenKind::Word) ++k;
            if (!isNounOnly(k - 1) || !at(k)) return false;
            if (isOneOf(norm(k), {"still", "also", "only", "now", "always", "never", "usually",
                                  "often"}))
                ++k;
            const std::string& w = norm(k);
            return isModal(w) || isBe(w) ||
                   (reading(k, WordClass::Verb, kInflS) && !has(k, WordClass::Noun) &&
                    !isFunctionWord(k) && !isPrep(k));
        };
        if ((after || beforeVerb) && has(i + 1, WordClass::Noun) && !isDeterminer(i + 1) &&
            !isPronoun(i + 1) &&
            !isFunctionWord(i + 1) && !isPrep(i + 1) && toks_[i + 1].kind == TokenKind::Word &&
            (!at(i + 2) || isPunct(i + 2) || isPrep(i + 2) || isOneOf(norm(i + 2), {"and", "or"}) ||
             beforeVerb || (after && nounRunBeforeItsVerb())))
            verbNounMods_.insert(static_cast<int>(i));
        // ("the install or remove script is called": two such acts joined before the noun.)
        // ("run the install and remove scripts", "the package's emacsen-common install and
        // remove scripts are called": so closing an object, and after a name the owner's 's
        // or a determiner opens.)
        const Reading* second = verbReading(i + 2);
        const bool afterOwnName = i >= 2 && (isDeterminer(i - 2) || norm(i - 2) == "'s") &&
                                  isNounLike(i - 1) && !verbReading(i - 1) &&
                                  toks_[i - 1].kind == TokenKind::Word;
        if ((after || afterOwnName) && isOneOf(norm(i + 1), {"or", "and"}) && second &&
            second->infl == kInflNone && !has(i + 2, WordClass::Noun) &&
            !has(i + 2, WordClass::Adjective) && !isFunctionWord(i + 2) &&
            toks_[i + 2].kind == TokenKind::Word && isNounOnly(i + 3) &&
            (!at(i + 4) || isBe(norm(i + 4)) || isModal(norm(i + 4)) ||
             (after && (isOneOf(norm(i + 4), {".", ",", ";", ":"}) || isPrep(i + 4))))) {
            verbNounMods_.insert(static_cast<int>(i));
            verbNounMods_.insert(static_cast<int>(i + 2));
        }
        // ("the install/remove script invocations", "the enable/disable option": so with a
        // slash between the two acts, before one noun or two.)
        const size_t kind = isNounOnly(i + 3) && isNounOnly(i + 4) ? i + 4 : i + 3;
        if (after && norm(i + 1) == "/" && toks_[i + 1].kind != TokenKind::Word && second &&
            second->infl == kInflNone && !has(i + 2, WordClass::Noun) &&
            !has(i + 2, WordClass::Adjective) && !isFunctionWord(i + 2) &&
            toks_[i + 2].kind == TokenKind::Word && isNounOnly(i + 3) &&
            toks_[i + 3].kind == TokenKind::Word &&
            (!at(kind + 1) || isBe(norm(kind + 1)) || isModal(norm(kind + 1)) ||
             isOneOf(norm(kind + 1), {".", ",", ";", ":"}) || isPrep(kind + 1))) {
            verbNounMods_.insert(static_cast<int>(i));
            verbNounMods_.insert(static_cast<int>(i + 2));
        }
    }
    // "a replacement for 'compress'", "use \"make check\"": a command written in quotes
    // inside a sentence (a base form or a word no dictionary knows first, in lower case) is
    // its name, kept as written; a term in quotes ("called \"filters\"") is translated.
    // (A licence defines its terms in quotes: "control" means ....)
    // (Whether the quote at q follows a name in quotes and the or/and, the comma, or both
    // that join another to it: "'good' or 'bad'", "\"dev\", \"pidfd\", and \"socket\"".)
    const auto closesNameBefore = [&](size_t q) {
        size_t k = q - 1;
        if (q >= 3 && isOneOf(norm(k), {"or", "and"}) && norm(k - 1) == ",") --k;
        if (q < 2 || !isOneOf(norm(q - 1), {"or", "and", ","}) || k < 1) return false;
        const int close = static_cast<int>(k) - 1;
        const auto open = quoteMarks_.find(close);
        if (open == quoteMarks_.end()) return false;
        const auto name = quotedNames_.find(open->second);
        return name != quotedNames_.end() && name->second == close;
    };
    for (size_t q = 0; q + 2 < n(); ++q) {
        if (!isOneOf(norm(q), {"'", "\"", "`"}) || isOneOf(norm(q - 1), {"called", "named"}))
            continue;
        size_t e = q + 1;
        // ("lines that begin with \"#\"": a mark alone in quotes is the name of that mark.)
        // (So is a mark of punctuation written tight inside them: "implies ':'".)
        const bool tight = toks_[q].end == toks_[q + 1].start &&
                           toks_[q + 1].end == toks_[q + 2].start;
        if (toks_[q + 1].kind != TokenKind::Word && norm(q + 2) == norm(q) &&
            (tight || toks_[q + 1].kind == TokenKind::Other ||
             !isOneOf(norm(q + 1), {",", ".", ";", ":", "'", "\"", "`", "(", ")", "?", "!"}))) {
            quotedNames_[static_cast<int>(q)] = static_cast<int>(q + 2);
            quoteMarks_[static_cast<int>(q)] = static_cast<int>(q);
            quoteMarks_[static_cast<int>(q + 2)] = static_cast<int>(q);
            q += 2;
            continue;
        }
        while (e < n() && e < q + 4 && !isPunct(e)) ++e;
        // (A backquote closes with a quote or, in Markdown, with another backquote.)
        if (e == q + 1 || !at(e) ||
            (norm(e) != (norm(q) == "`" ? "'" : norm(q)) && !(norm(q) == "`" && norm(e) == "`")) ||
            isOneOf(norm(e + 1), {"means", "refers"}))
            continue;
        // ('the "Classpath" exception': a capitalised name in quotes between a determiner
        // and its noun names which one, kept as written, in a licence too.)
        // (So is any one word in quotes there outside a licence: the "quiet" option, the
        // "intro" buffer.)
        // (So after the determiner's adjective: a suitable "nice" limit, 適切な「nice」制限.)
        // (So are two or three capitalised words of one name: the "Bitstream Vera" names.)
        const bool capitalisedName = e > q + 2 && [&] {
            for (size_t k = q + 1; k < e; ++k)
                if (toks_[k].kind != TokenKind::Word || !isCapitalised(k)) return false;
            return true;
        }();
        const bool nameBeforeNoun = (e == q + 2 || capitalisedName) &&
                                    toks_[q + 1].kind == TokenKind::Word &&
                                    (isCapitalised(q + 1) || !legal_) && q > 0 &&
                                    (isDeterminer(q - 1) ||
                                     (q > 1 && isDeterminer(q - 2) && isAdjective(q - 1) &&
                                      !isNounLike(q - 1) && !isFunctionWord(q - 1))) &&
                                    at(e + 1) && isNounLike(e + 1) &&
                                    // (a noun that is also a verb closing the phrase: the
                                    // "HELP" tag.)
                                    (!verbReading(e + 1) || !at(e + 2) || isPunct(e + 2) ||
                                     (isPrep(e + 2) && norm(e + 2) != "to") ||
                                     isBe(norm(e + 2)) || isModal(norm(e + 2)));
        if (legal_ && !nameBeforeNoun) continue;
        // ("the 'a' attribute": one letter in quotes is a name, never the article.)
        const bool letter = e == q + 2 && toks_[q + 1].kind == TokenKind::Word &&
                            toks_[q + 1].surface.size() == 1 &&
                            toks_[q].end == toks_[q + 1].start &&
                            toks_[q + 1].end == toks_[e].start;
        bool command = true;
        for (size_t k = q + 1; k < e && command && !letter; ++k)
            command = toks_[k].kind == TokenKind::Other ||
                      (toks_[k].kind == TokenKind::Word && !isCapitalised(k) && !isFunctionWord(k));
        const size_t f = q + 1;
        // ("Try 'grep --help'": a word and an option after it are a command line.)
        const bool withOption = e > f + 1 && toks_[f + 1].kind == TokenKind::Other &&
                                toks_[f + 1].surface.size() > 1 && toks_[f + 1].surface[0] == '-';
        command = letter || (command && (toks_[f].kind == TokenKind::Other || !known(f) ||
                              withOption ||
                              // (a command the lexicon holds whole: "make check"; a
                              // term it translates is none: "working tree")
                              (norm(f).find(' ') != std::string::npos && e == f + 1 &&
                               isNounOnly(f) && keptAsWritten(f)) ||
                              (reading(f, WordClass::Verb) && !reading(f, WordClass::Verb, kInflS | kInflEd | kInflIng) &&
                               !reading(f, WordClass::Noun, kInflS))));
        // ('whether the commit is "good" or "bad"': one word in quotes after be is the value
        // it is said to have, kept as written; so is one joined to such a value by or/and.)
        // (So is one after the noun of what it names: "directory 'logs'": ディレクトリ「logs」.)
        const bool named = e == q + 2 && toks_[q + 1].kind == TokenKind::Word &&
                           (isBe(norm(q - 1)) ||
                            // ("set it to 'always'", "from 'false' to 'true'": a value.)
                            isOneOf(norm(q - 1), {"to", "from"}) ||
                            // ("'always' will use the cache, while 'never' will ...": one
                            // opening a clause before its verb is the value spoken of.)
                            ((q == 0 || isOneOf(norm(q - 1), {",", "while", "whereas"})) &&
                             (isModal(norm(e + 1)) || isBe(norm(e + 1)) || norm(e + 1) == "will" ||
                              reading(e + 1, WordClass::Verb, kInflS))) ||
                            // ("used in place of 'good'", "marked as 'bad'": a term set
                            // against another, or the value a thing is marked as.)
                            isOneOf(norm(q - 1), {"in place of", "instead of", "rather than",
                                                  "as"}) ||
                            // ("a signal name like 'PIPE'": the example of a kind.)
                            (isOneOf(norm(q - 1), {"like", "such as"}) && isNounLike(q - 2)) ||
                            isOneOf(norm(q - 1), {"file", "directory", "folder", "link",
                                                  "command", "program", "package", "branch",
                                                  "variable", "user", "group", "host", "term",
                                                  "terms", "word", "words", "keyword",
                                                  "keywords", "value", "values"}) ||
                            closesNameBefore(q));
        if (!command && !named && !nameBeforeNoun) continue;
        for (size_t k = q + 1; k < e; ++k)
            if (toks_[k].kind == TokenKind::Word) commandNames_.insert(static_cast<int>(k));
        quotedNames_[static_cast<int>(q)] = static_cast<int>(e);
        quoteMarks_[static_cast<int>(q)] = static_cast<int>(q);
        quoteMarks_[static_cast<int>(e)] = static_cast<int>(q);
        q = e;
    }
    // ("is called a \"linked worktree\"", "to produce \"uncompressed GIFs\"": several words
    // in double quotes that hold no name are a term of the text, translated as one noun
    // phrase in 「」. Double quotes pair in order; a licence's quoted terms are its
    // definitions, read elsewhere.)
    if (!legal_) {
        int open = -1;
        for (size_t q = 0; q < n(); ++q) {
            if (norm(q) != "\"") continue;
            if (open < 0) {
                open = static_cast<int>(q);
                continue;
            }
            const size_t first = static_cast<size_t>(open) + 1;
            // (one word is a term only when the lexicon holds it whole: "working tree")
            bool words = (q >= first + 2 || (q == first + 1 && norm(first).find(' ') != std::string::npos)) &&
                         q <= first + 8 && !quoteMarks_.count(open) && canStartNp(first) &&
                         !(open > 0 && isNamingWord(static_cast<size_t>(open) - 1));
            for (size_t k = first; k < q && words; ++k)
                words = toks_[k].kind == TokenKind::Word && !commandNames_.count(static_cast<int>(k));
            if (words) quotedTerms_[open] = static_cast<int>(q);
            open = -1;
        }
    }
    int root = newNode(NodeCode::Sentence, -1, 0);
    // ("must be satisfied, but reverse dependencies need not be": the passive of a clause
    // just joined by but/and, which the next one's bare be leaves unsaid.)
    int joinedPassive = -1;
    p_ = 0;
    while (p_ < n()) {
        size_t start = p_;
        // (a phrase said ahead of its clause belongs to that clause alone)
        ppSaid_ = nullptr;
        // An enumeration label in parentheses, "(a)", "(ii)", "(3)": kept as written.
        if (emitEnumerationLabel()) continue;
        if (emitOptionNames()) continue;
        // "If not, see the license": the condition of what was just said denied.
        if (norm(p_) == "if" && norm(p_ + 1) == "not" && norm(p_ + 2) == "," &&
            (p_ == 0 || isPunct(p_ - 1))) {
            setClass(static_cast<int>(p_), WordClass::Conjunction);
            setClass(static_cast<int>(p_ + 1), WordClass::Adverb);
            emit(choiceFor("if not", "", "そうでない場合は"), static_cast<int>(p_));
            p_ += 2;
            continue;
        }
        // "When in doubt whether something is needed or not, include it": not knowing
        // whether it holds, the case said first (何かが必要かどうかわからない場合は、).
        if (isOneOf(norm(p_), {"when in doubt", "if in doubt"}) &&
            isOneOf(norm(p_ + 1), {"whether", "whether or not"}) && looksLikeClauseAt(p_ + 2) &&
            (p_ == 0 || isPunct(p_ - 1)) && choiceFor(norm(p_), "", "").empty()) {
            const size_t saveDoubt = p_;
            const size_t markDoubt = r_.nodes.size();
            const int doubt = static_cast<int>(p_);
            const int whether = static_cast<int>(p_ + 1);
            p_ += 2;
            auto asked = parseClause(root);
            int orNot = -1;
            if (norm(p_) == "or" && norm(p_ + 1) == "not") {
                orNot = static_cast<int>(p_);
                p_ += 2;
            }
            if (isClause(*asked) && norm(p_) == ",") {
                genClause(*asked, false, false, false);
                if (!out_.empty() && copulaLast()) out_.pop_back();
                setClass(whether, WordClass::Conjunction);
                if (orNot >= 0) {
                    setClass(orNot, WordClass::Conjunction);
                    setClass(orNot + 1, WordClass::Adverb);
                }
                emit("かどうか", whether);
                translation(doubt, WordClass::Adverb);
                emit(choose(doubt, "わからない場合は"), doubt);
                continue;
            }
            p_ = saveDoubt;
            dropNodesFrom(markDoubt);
        }
        // "...; however it is not a build requirement": the finished statement is set against
        // the next one (必要ですが、それは…).
        if (norm(p_) == ";" && norm(p_ + 1) == "however" && !out_.empty() &&
            (endsWith(out_.back().text, "です") || endsWith(out_.back().text, "ます") ||
             endsWith(out_.back().text, "ません") || endsWith(out_.back().text, "ました")) &&
            looksLikeClauseAt(p_ + (norm(p_ + 2) == "," ? 3 : 2)) &&
            choiceFor("however", "", "").empty()) {
            const int however = static_cast<int>(p_ + 1);
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            setClass(however, WordClass::Conjunction);
            emit("が", however);
            emitParticle(choiceFor("comma", "", "、"));
            p_ += 2;
            if (norm(p_) == ",") setClass(static_cast<int>(p_++), WordClass::Punctuation);
            continue;
        }
        // Punctuation between clauses ("\"License\" means": a quoted term opens a clause).
        if (isPunct(p_) && !quotedSubjectAt(p_)) {
            const std::string& pw = norm(p_);
            // ("(including ... services; loss of use, data, or profits; or business
            // interruption)": inside brackets a semicolon parts the items of a list, 、.)
            int depth = 0;
            if (pw == ";")
                for (size_t k = 0; k < p_; ++k)
                    depth += norm(k) == "(" ? 1 : norm(k) == ")" ? -1 : 0;
            std::string text =
                pw == ";" && depth > 0
                    ? (!out_.empty() && endsWith(out_.back().text, "、") ? std::string()
                                                                         : choiceFor("comma", "", "、")) :
                pw == "."   ? choiceFor("period", "", "。")
                : pw == "," ? choiceFor("comma", "", "、")
                : pw == "?"
                    ? (out_.empty() || !endsWith(out_.back().text, "か") ? std::string("？")
                                                                : choiceFor("period", "", "。"))
                : pw == "!"  ? std::string("！")
                : pw == ";"  ? std::string("。")
                : pw == ":"  ? std::string("：")
                : pw == "("  ? std::string("（")
                : pw == ")"  ? std::string("）")
                : pw == "\"" ? std::string(out_.empty() || out_.back().text != "「" ? "「" : "」")
                             : pw;
            // A colon after a finished statement, before another, ends the first (です。…);
            // so does a comma before a clause or a request of its own ("Unable to connect to
            // the server, please check ...": 接続できません。…).
            // (In a program's message, "mkdir: cannot create directory 'a': File exists", its
            // colons stay: …作成できません：ファイルが存在します.)
            const bool programMessage = n() > 3 && norm(1) == ":" &&
                                        toks_[0].kind == TokenKind::Word && !isCapitalised(0);
            const bool nextStands =
                pw == ":" ? looksLikeClauseAt(p_ + 1) && !programMessage
                : pw == "," ? optionDescription_ ||
                                  (norm(p_ + 1) == "please" && startsInstruction(p_ + 2)) ||
                                  (isSubjectPronoun(norm(p_ + 1)) && looksLikeClauseAt(p_ + 1)) ||
                                  // ("..., a full pathname won't work", "..., the
                                  // descriptions indicate ...": a statement of its own after a
                                  // finished one; "..., see the file for details": a request.)
                                  (isOneOf(norm(p_ + 1), {"a", "an", "the"}) &&
                                   looksLikeClauseAt(p_ + 1) && !startsSubordinate(p_ + 1)) ||
                                  (norm(p_ + 1) == "see" && !isCapitalised(p_ + 1) &&
                                   canStartNp(p_ + 2)) ||
                                  // ("..., e.g. virtual packages are also listed": an
                                  // example of its own, 。例えば、…)
                                  (isOneOf(norm(p_ + 1), {"e.g.", "for example", "for instance"}) &&
                                   (looksLikeClauseAt(p_ + 2) ||
                                    (norm(p_ + 2) == "," && looksLikeClauseAt(p_ + 3))))
                            : false;
            if (nextStands && !out_.empty() &&
                (endsWith(out_.back().text, "です") || endsWith(out_.back().text, "ます") ||
                 endsWith(out_.back().text, "ません") || endsWith(out_.back().text, "ました")))
                text = choiceFor("period", "", "。");
            if (pw == "\"") {
                int open = 0;
                for (const auto& t : out_) open += t.text == "「" ? 1 : t.text == "」" ? -1 : 0;
                text = open > 0 ? "」" : "「";
            }
            // A clause link's comma left before the end of the sentence goes (…限り、。), and
            // so does one before the closing bracket of a remark (窓が大きい場合は）.
            if ((pw == "." || pw == "?" || pw == "!" || pw == ")") && !out_.empty() &&
                out_.back().word < 0 &&
                out_.back().text == choiceFor("comma", "", "、"))
                out_.pop_back();
            // A formula that ends with its own comma takes no second one.
            if (!(pw == "," && !out_.empty() && endsWith(out_.back().text, text)))
                emit(text, static_cast<int>(p_));
            ++p_;
            continue;
        }
        // A participle alone in brackets or quotes, as a program marks a thing ("(deleted)"),
        // names the state the thing is in (（削除済み）, （閉じられた）), no act of the past.
        if (p_ > 0 && isOneOf(norm(p_ - 1), {"(", "\"", "'"}) &&
            isOneOf(norm(p_ + 1), {")", "\"", "'"}) && toks_[p_].kind == TokenKind::Word &&
            !keepsCapitals(p_) && reading(p_, WordClass::Verb, kInflEd) &&
            endsWith(norm(p_), "ed") && !reading(p_, WordClass::Noun) &&
            !reading(p_, WordClass::Adjective)) {
            const int done = static_cast<int>(p_++);
            const std::string state = doneState(done);
            setClass(done, WordClass::Verb);
            const std::string& dict = r_.words[done].candidates.empty()
                                          ? state
                                          : r_.words[done].candidates[std::max(0, r_.words[done].chosen)];
            emit(predType(dict) == ja::PredType::Suru ? dict.substr(0, dict.size() - 6) + "済み"
                                                      : state,
                 done);
            continue;
        }
        const size_t nodeMark = r_.nodes.size();
        if (messageStart(p_) && parseMessage(root)) continue;
        // ("Note: uniq does not detect ...": the label of a notice before its colon, 注意：.)
        if (p_ == 0 && norm(p_) == "note" && norm(p_ + 1) == ":" &&
            choiceFor("note", "", "").empty()) {
            const int note = static_cast<int>(p_++);
            translation(note, WordClass::Noun);
            setClass(note, WordClass::Noun);
            emit(choose(note, "注意"), note);
            continue;
        }
        if (p_ == 0 && parseValuesByCondition(root)) continue;
        // ("Note that removing a package leaves ...": a clause, its subject a gerund or not.)
        // ("Notice that ...": the same, the verb and its "that" two words.)
        // ("Also note that ...": after the opening また, note and that are two words too.)
        const bool afterAlso = p_ == 1 && norm(0) == "also";
        const bool noticeThat = (norm(p_) == "notice" || (afterAlso && norm(p_) == "note")) &&
                                norm(p_ + 1) == "that" &&
                                (p_ == 0 || isPunct(p_ - 1) || afterAlso) &&
                                (looksLikeClauseAt(p_ + 2) ||
                                 (isPrep(p_ + 2) && canStartNp(p_ + 3)));
        // (the note's word: a verb beside its that, "notice that"; else a word alone, なお)
        const WordClass noteClass = noticeThat ? WordClass::Verb : WordClass::Interjection;
        // ("Note that for pkill the count is ...", "Note that by default wipefs does not
        // ...": a phrase or an adverb may open the noted clause.)
        // ("Note that, depending on the implementation, ...": a comma may follow it.)
        const size_t noted = norm(p_ + 1) == "," && !isPunct(p_ + 2) ? p_ + 2 : p_ + 1;
        const bool noteThat =
            (isOneOf(norm(p_), {"note that", "please note that"}) &&
             choiceFor(norm(p_), "", "").empty() &&
             (looksLikeClauseAt(noted) || reading(noted, WordClass::Verb, kInflIng) ||
              (isPrep(noted) && canStartNp(noted + 1)) || startsSubordinate(noted) ||
              (norm(noted) == "even" && startsSubordinate(noted + 1)) ||
              (isAdverb(noted) && looksLikeClauseAt(noted + 1)) ||
              // ("Note that in this case, the file is kept": an adverb of several words and
              // its comma.)
              (isAdverb(noted) && !verbReading(noted) && norm(noted + 1) == "," &&
               looksLikeClauseAt(noted + 2)))) ||
            noticeThat;
        // "With no FILE, or when FILE is -, read standard input": what is not given is a
        // condition, the first of two (FILEがない場合、または…).
        if (p_ == 0 && norm(p_) == "with" && norm(p_ + 1) == "no" && canStartNp(p_ + 2)) {
            const size_t save = p_;
            const int with = static_cast<int>(p_++);
            NounPhrase none = parseNp(root, false);
            if (none.head >= 0 && norm(p_) == "," && norm(p_ + 1) == "or" &&
                startsSubordinate(p_ + 2)) {
                genNp(none);
                setClass(with, WordClass::Preposition);
                translation(with, WordClass::Preposition);
                emit(choose(with, "がない場合"), with);
                emit(choiceFor("comma", "", "、"), static_cast<int>(p_++));
                const int orWord = static_cast<int>(p_++);
                setClass(orWord, WordClass::Conjunction);
                emit(choiceFor("or", "C", "または"), orWord);
                inputCase_ = true;
                continue;
            }
            p_ = save;
            dropNodesFrom(nodeMark);
        }
        // ("Note that the file is removed and the directory is kept": a second clause after
        // and is noted too, the first said in its joining form, ファイルが削除され、ディレクトリ
        // が保持されることに注意してください.)
        const auto sayNoticedPair = [&](const Clause& clause, int note, WordClass noteClass) {
            if (!isClause(clause) || clause.innerSub || clause.question) return false;
            const size_t conj = norm(p_) == "," && norm(p_ + 1) == "and" ? p_ + 1 : p_;
            if (norm(conj) != "and" || !looksLikeClauseAt(conj + 1)) return false;
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            p_ = conj + 1;
            auto second = parseNotedClause(root, true);
            if (isClause(*second) && !second->question &&
                (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                if (conj != save) setClass(static_cast<int>(save), WordClass::Punctuation);
                setClass(static_cast<int>(conj), WordClass::Conjunction);
                const Clause* outerNoted = std::exchange(notedClauseSaid_, &clause);
                genClause(clause, false, true, false);
                notedClauseSaid_ = outerNoted;
                emit(choiceFor("comma", "", "、"), static_cast<int>(conj));
                sayNoticed(*second, note, noteClass);
                return true;
            }
            p_ = save;
            dropNodesFrom(mark);
            return false;
        };
        if (isFormula(p_) && !noteThat) {
            // ("Note that this autodetection only covers ...": a clause the quick look did not
            // recognise is tried too, when it runs to the end of the sentence; else the note
            // stays a formula, なお、.)
            if (p_ == 0 && isOneOf(norm(p_), {"note that", "please note that"}) &&
                choiceFor(norm(p_), "", "").empty() &&
                at(p_ + 1) && !isPunct(p_ + 1) && !startsSubordinate(p_ + 1)) {
                const int note = static_cast<int>(p_++);
                auto clause = parseClause(root);
                if (isClause(*clause) && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                    sayNoticed(*clause, note, WordClass::Interjection);
                    continue;
                }
                if (sayNoticedWithReason(*clause, note, root, WordClass::Interjection)) continue;
                // (and a second clause after and, as when the quick look knew the first)
                if (sayNoticedPair(*clause, note, WordClass::Interjection)) continue;
                p_ = start;
                dropNodesFrom(nodeMark);
            }
            genFormula(root);
            continue;
        }
        // "And ...", "But ..." opening a sentence join it to the one before: また、, しかし、.
        // ("Also note that ...", "Also, ...": the same また, before an instruction or a comma.)
        const bool alsoFirst =
            p_ == 0 && norm(p_) == "also" &&
            (norm(p_ + 1) == "," || norm(p_ + 1) == "note that" ||
             (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
              !isNounOnly(p_ + 1) && !has(p_ + 1, WordClass::Adjective)));
        // ("So Antiword must copy stdin first": what follows from what was said before,
        // そのため、.)
        const bool soFirst = p_ == 0 && norm(p_) == "so" &&
                             (looksLikeClauseAt(p_ + 1) ||
                              (norm(p_ + 1) == "," && at(p_ + 2) && !isPunct(p_ + 2)) ||
                              (at(p_ + 1) && has(p_ + 1, WordClass::Adverb) &&
                               !has(p_ + 1, WordClass::Adjective) && !isDeterminer(p_ + 1) &&
                               !isOneOf(norm(p_ + 1), {"far", "long", "much", "many", "that"})));
        // ("Here, the first invocation has no limit", "First, ...", "Second, ...": where the
        // text stands or which step it is, opening the sentence, ここでは、, まず、, 次に、.)
        if (p_ == 0 && norm(p_ + 1) == "," && looksLikeClauseAt(p_ + 2) &&
            isOneOf(norm(p_), {"here", "first", "second", "third", "today"})) {
            const int a = static_cast<int>(p_);
            const std::string& w = norm(p_);
            setClass(a, WordClass::Adverb);
            translation(a, WordClass::Adverb);
            emit(choose(a, w == "here"     ? "ここでは"
                           : w == "first"  ? "まず"
                           : w == "second" ? "次に"
                           : w == "third"  ? "さらに"
                                           : "現在"),
                 a);
            emitParticle(choiceFor("comma", "", "、"));
            p_ += 2;
            continue;
        }
        // ("Below you can see the status", "Above, we listed ...": where in the text the
        // reader finds it, opening the sentence, 以下で, 上記で.)
        if (p_ == 0 && isOneOf(norm(p_), {"below", "above"}) &&
            ((norm(p_ + 1) == "," && looksLikeClauseAt(p_ + 2)) ||
             (isOneOf(norm(p_ + 1), {"you", "we"}) && looksLikeClauseAt(p_ + 1)))) {
            const int a = static_cast<int>(p_);
            setClass(a, WordClass::Adverb);
            translation(a, WordClass::Adverb);
            emit(choose(a, norm(p_) == "below" ? "以下で" : "上記で"), a);
            if (norm(p_ + 1) == ",") {
                emitParticle(choiceFor("comma", "", "、"));
                setClass(static_cast<int>(++p_), WordClass::Punctuation);
            }
            ++p_;
            continue;
        }
        // (so after a semicolon, which ends the sentence before: "...; and if that fails, ...")
        if (((p_ == 0 || (norm(p_ - 1) == ";" && (looksLikeClauseAt(p_ + 1) ||
                                                   startsSubordinate(p_ + 1)))) &&
             isOneOf(norm(p_), {"and", "but"}) && at(p_ + 1) && !isPunct(p_ + 1) &&
             norm(p_ + 1) != "then") ||
            alsoFirst || soFirst) {
            const int a = static_cast<int>(p_++);
            translation(a, alsoFirst ? WordClass::Adverb : WordClass::Conjunction);
            emit(choose(a, norm(static_cast<size_t>(a)) == "but" ? "しかし"
                           : soFirst                             ? "そのため"
                                                                 : "また"),
                 a);
            emitParticle(choiceFor("comma", "", "、"));
            if (norm(p_) == ",") ++p_;
            continue;
        }
        // "(but will nonetheless show up ...)", "(and very likely mixed up)", "(but see the
        // caveats)": a remark in brackets opened by a conjunction adds to what was just said
        // (（ただし、…）, （また、…）, （または…）); what follows is a clause of its own or a
        // predicate of the subject before it.
        if (p_ > 0 && norm(p_ - 1) == "(" && isOneOf(norm(p_), {"and", "but", "or"}) &&
            at(p_ + 1) && !isPunct(p_ + 1) && parseRemarkAfterConjunction(root))
            continue;
        // ("File operations (adding, updating) are done first, and the user is then
        // prompted": the clause before the remark already went on in its connective form, and
        // the comma after the remark said its and.)
        if (p_ > 1 && norm(p_) == "and" && norm(p_ - 1) == "," && norm(p_ - 2) == ")" &&
            !out_.empty() && out_.back().text == choiceFor("comma", "", "、") &&
            looksLikeClauseAt(p_ + 1)) {
            setClass(static_cast<int>(p_++), WordClass::Conjunction);
            continue;
        }
        // "feel free, but be warned that ...": a notice set against what came before
        // (ただし、…ことに注意してください).
        if (p_ > 0 && norm(p_ - 1) == "," && norm(p_) == "but" && norm(p_ + 1) == "be" &&
            isOneOf(norm(p_ + 2), {"aware", "warned", "advised"}) && norm(p_ + 3) == "that") {
            const int a = static_cast<int>(p_++);
            translation(a, WordClass::Conjunction);
            // (after a request or an offer, the notice is a sentence of its own: どうぞ。ただし、)
            if (out_.size() >= 2 && out_.back().text == "、" &&
                (endsWith(out_[out_.size() - 2].text, "どうぞ") ||
                 endsWith(out_[out_.size() - 2].text, "ください")))
                out_.back().text = choiceFor("period", "", "。");
            emit(choose(a, "ただし"), a);
            emitParticle(choiceFor("comma", "", "、"));
            continue;
        }
        // "...; without even the implied warranty of ...": after a semicolon, what there is
        // not, even (黙示の保証さえありません).
        if (p_ > 0 && norm(p_ - 1) == ";" && norm(p_) == "without") {
            const size_t save = p_;
            const int without = static_cast<int>(p_++);
            const int even = norm(p_) == "even" ? static_cast<int>(p_++) : -1;
            NounPhrase np = canStartNp(p_) ? parseNp(root, false) : NounPhrase{};
            if (np.head >= 0 && (!at(p_) || norm(p_) == ".")) {
                genNp(np);
                if (even >= 0) {
                    translation(even, WordClass::Adverb);
                    setClass(even, WordClass::Adverb);
                    emit(choose(even, "さえ"), even);
                } else {
                    emitParticle("は");
                }
                translation(without, WordClass::Preposition);
                emit(choose(without, polite_ ? "ありません" : "ない"), without);
                continue;
            }
            p_ = save;
            dropNodesFrom(nodeMark);
        }
        // "Be aware that the branch has no patches": what to keep in mind (…ことに注意して
        // ください).
        // ("Note that removing a package leaves ...": the same, 残ることに注意してください.)
        if ((p_ == 0 || isPunct(p_ - 1) || afterAlso) && noteThat) {
            const int note = static_cast<int>(p_++);
            if (noticeThat) setClass(static_cast<int>(p_++), WordClass::Conjunction);
            else if (p_ == noted - 1) setClass(static_cast<int>(p_++), WordClass::Punctuation);
            // ("Note that in this case, the file is kept": the adverb and its comma open the
            // noted clause, この場合、ファイルは保持されることに注意してください.)
            if (isAdverb(p_) && !verbReading(p_) && norm(p_ + 1) == "," &&
                looksLikeClauseAt(p_ + 2)) {
                const size_t adverb = p_;
                p_ += 2;
                auto clause = parseNotedClause(root, true);
                if (isClause(*clause) && !clause->question &&
                    (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                    const int a = static_cast<int>(adverb);
                    setClass(a, WordClass::Adverb);
                    setClass(a + 1, WordClass::Punctuation);
                    emit(translation(a, WordClass::Adverb), a);
                    emitParticle(choiceFor("comma", "", "、"));
                    sayNoticed(*clause, note, noteClass);
                    continue;
                }
                p_ = adverb;
                dropNodesFrom(nodeMark);
            }
            // ("Note that if you remove a file, its contents may ...": the condition opening the
            // noted clause is its own, said first within it.)
            // ("Note that even if the file is modified, ...": the even is the condition's own,
            // 変更されても.)
            const bool evenFirst = norm(p_) == "even" && startsSubordinate(p_ + 1) &&
                                   norm(p_ + 1) != "so" && evenWord_ < 0;
            if ((startsSubordinate(p_) && norm(p_) != "so") || evenFirst) {
                const size_t afterNote = p_;
                if (evenFirst) evenWord_ = static_cast<int>(p_++);
                const int subWord = static_cast<int>(p_++);
                auto sub = parseSubordinate(root);
                if (isClause(*sub) && norm(p_) == "," && looksLikeClauseAt(p_ + 1)) {
                    const int comma = static_cast<int>(p_++);
                    auto clause = parseClause(root);
                    // (not "it is possible to ...", whose own order has no room for it)
                    // ("..., it is overwritten": the thing itself may be the subject.)
                    const bool itSubject =
                        clause->subject && clause->subject->head >= 0 &&
                        norm(static_cast<size_t>(clause->subject->head)) == "it" &&
                        (clause->infinitive || clause->thatClause || clause->vg.copula);
                    // ("Note that if you remove a file, it might be possible to recover it":
                    // the condition is said first, before the noted clause of it.)
                    if (isClause(*clause) && !clause->innerSub && itSubject &&
                        !clause->question && clause->infinitive && !clause->thatClause &&
                        clause->vg.copula && !clause->vg.passive &&
                        !evenFirst && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                        setClass(comma, WordClass::Punctuation);
                        genSubordinate(*sub, subWord);
                        if (out_.empty() || out_.back().text != choiceFor("comma", "", "、"))
                            emitParticle(choiceFor("comma", "", "、"));
                        sayNoticed(*clause, note, noteClass);
                        continue;
                    }
                    if (isClause(*clause) && !clause->innerSub && !itSubject &&
                        (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                        setClass(comma, WordClass::Punctuation);
                        clause->innerSub = std::move(sub);
                        clause->innerSubWord = subWord;
                        if (evenFirst) setClass(evenWord_, WordClass::Adverb);
                        sayNoticed(*clause, note, noteClass);
                        continue;
                    }
                    // ("Note that even if X, errors will still be printed and the tool will
                    // exit": a second clause after and is noted too, the first, with the
                    // condition, said in its joining form, …出力され、…終了することに.)
                    if (isClause(*clause) && !clause->innerSub && !itSubject && !clause->question &&
                        norm(p_) == "and" && looksLikeClauseAt(p_ + 1)) {
                        const size_t conj = p_++;
                        auto second = parseNotedClause(root, false);
                        if (isClause(*second) && !second->question && !second->innerSub &&
                            (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                            setClass(comma, WordClass::Punctuation);
                            setClass(static_cast<int>(conj), WordClass::Conjunction);
                            clause->innerSub = std::move(sub);
                            clause->innerSubWord = subWord;
                            if (evenFirst) setClass(evenWord_, WordClass::Adverb);
                            genClause(*clause, false, true, false);
                            emit(choiceFor("comma", "", "、"), static_cast<int>(conj));
                            sayNoticed(*second, note, noteClass);
                            continue;
                        }
                    }
                }
                p_ = afterNote;
                dropNodesFrom(nodeMark);
                // (else the note stays a formula, なお、, its even said by the condition)
                if (evenFirst) {
                    evenWord_ = -1;
                    p_ = start;
                    genFormula(root);
                    continue;
                }
            }
            // ("Note that not all information is accessible": what does not hold of every
            // one, わけではないことに注意してください.)
            int notAll = -1;
            if (norm(p_) == "not" &&
                isOneOf(norm(p_ + 1), {"all", "every", "everything", "everyone", "everybody"}) &&
                at(p_ + 2))
                notAll = static_cast<int>(p_++);
            auto clause = parseNotedClause(root, false);
            // ("Note that X is not guaranteed if this option is used": the condition is the
            // noted clause's, said first within it.)
            stressedInnerSubordinate(*clause, root);
            if (isClause(*clause) && !clause->innerSub && startsSubordinate(p_) &&
                norm(p_) != "so") {
                innerSubordinate(*clause, root, false);
                // ("Note that the tokens have to be quoted when set from a shell, to prevent
                // their expansion": the condition up to the comma before a purpose.)
                if (!clause->innerSub && !clause->vpNext && [&] {
                        for (size_t k = p_; at(k) && !isOneOf(norm(k), {".", ";", "("}); ++k)
                            if (norm(k) == "," && toVerbAt(k + 1)) return true;
                        return false;
                    }()) {
                    const size_t saveSub = p_;
                    const size_t markSub = r_.nodes.size();
                    innerSubordinate(*clause, root, true);
                    if (clause->innerSub && !toVerbAt(p_ + 1)) {
                        clause->innerSub.reset();
                        clause->innerSubWord = -1;
                        p_ = saveSub;
                        dropNodesFrom(markSub);
                    }
                }
            }
            // ("Note that there is no such function, since the old one works", "..., as the
            // process will not become a controller": so is a reason after its comma, …ので、…
            // ことに注意してください.)
            else if (isClause(*clause) && !clause->innerSub && norm(p_) == "," &&
                     isOneOf(norm(p_ + 1), {"since", "because", "as"}) &&
                     startsSubordinate(p_ + 1)) {
                const size_t comma = p_++;
                innerSubordinate(*clause, root, false);
                if (clause->innerSub)
                    setClass(static_cast<int>(comma), WordClass::Punctuation);
                else
                    p_ = comma;
            }
            // ("Note that the file is updated so that the version is shown": a purpose closing
            // the noted clause with no comma is its own, said first within it, …表示される
            // ように、…ことに注意してください.)
            if (isClause(*clause) && !clause->innerSub && norm(p_) == "so" &&
                norm(p_ + 1) == "that" && startsSubordinate(p_))
                innerSubordinate(*clause, root, false);
            // ("..., to prevent their expansion.": a purpose closing the sentence after the
            // comma is said first, before the noted clause, …展開を防ぐために、…ことに注意して
            // ください.)
            if (isClause(*clause) && notAll < 0 && !clause->question && norm(p_) == "," &&
                toVerbAt(p_ + 1)) {
                const size_t comma = p_;
                const size_t mark = r_.nodes.size();
                p_ += 2;
                auto purpose = parseVerbPhrase(root, false);
                if (isClause(*purpose) && (purpose->vg.verb >= 0 || purpose->vg.copula) &&
                    (purpose->vg.modal < 0 || purpose->vg.modalName == "can") &&
                    (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                    const int to = static_cast<int>(comma + 1);
                    setClass(static_cast<int>(comma), WordClass::Punctuation);
                    setClass(to, WordClass::Particle);
                    genClause(*purpose, false, false, false);
                    emit(purposeWord(*purpose), to);
                    emitParticle(choiceFor("comma", "", "、"));
                    sayNoticed(*clause, note, noteClass);
                    continue;
                }
                p_ = comma;
                dropNodesFrom(mark);
            }
            if (notAll < 0 && sayNoticedWithReason(*clause, note, root, noteClass)) continue;
            if (notAll < 0 && sayNoticedPair(*clause, note, noteClass)) continue;
            if (isClause(*clause) && (notAll < 0 || clause->vg.neg < 0)) {
                sayNoticed(*clause, note, noteClass, notAll);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "Note also that ...", "Notice also that ...": one more thing to keep in mind
        // (また、…ことに注意してください).
        if ((p_ == 0 || isPunct(p_ - 1)) && isOneOf(norm(p_), {"note", "notice"}) &&
            norm(p_ + 1) == "also" && norm(p_ + 2) == "that" && at(p_ + 3)) {
            const int note = static_cast<int>(p_);
            p_ += 3;
            auto clause = parseClause(root);
            if (isClause(*clause)) {
                setClass(note, WordClass::Verb);
                setClass(note + 1, WordClass::Adverb);
                setClass(note + 2, WordClass::Conjunction);
                translation(note + 1, WordClass::Adverb);
                emit(choose(note + 1, "また"), note + 1);
                emitParticle(choiceFor("comma", "", "、"));
                sayNoticed(*clause, note);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "It is up to the user to decide ...": whose choice the act is (…を決めるのは
        // ユーザー次第です).
        if ((p_ == 0 || isPunct(p_ - 1)) && norm(p_) == "it" && norm(p_ + 1) == "is" &&
            norm(p_ + 2) == "up to" && canStartNp(p_ + 3) && !separate_) {
            const int it = static_cast<int>(p_);
            const int upTo = static_cast<int>(p_ + 2);
            p_ += 3;
            NounPhrase whose = parseNp(root, false);
            const int to = static_cast<int>(p_);
            std::unique_ptr<Clause> act;
            if (whose.head >= 0 && norm(p_) == "to" && verbReading(p_ + 1) &&
                !isNounOnly(p_ + 1)) {
                ++p_;
                act = parseVerbPhrase(root, false);
                if (act && isClause(*act) && startsSubordinate(p_) && norm(p_) != "so")
                    innerSubordinate(*act, root, false);
            }
            if (act && isClause(*act) && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                setClass(it, WordClass::Pronoun);
                setClass(it + 1, WordClass::Verb);
                setClass(upTo, WordClass::Preposition);
                setClass(to, WordClass::Particle);
                genClause(*act, false, false, false);
                if (!out_.empty() && copulaLast()) out_.back().text = "である";
                emitParticle("のは");
                genNp(whose);
                translation(upTo, WordClass::Preposition);
                emit(choose(upTo, polite_ ? "次第です" : "次第だ"), upTo);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "That is, an omitted INCREMENT defaults to 1": what was said, put another way
        // (つまり、…).
        if (p_ == 0 && norm(p_) == "that" && norm(p_ + 1) == "is" && norm(p_ + 2) == "," &&
            looksLikeClauseAt(p_ + 3)) {
            setClass(static_cast<int>(p_), WordClass::Adverb);
            setClass(static_cast<int>(p_ + 1), WordClass::Adverb);
            setClass(static_cast<int>(p_ + 2), WordClass::Punctuation);
            emit(choose(static_cast<int>(p_), "つまり"), static_cast<int>(p_));
            emit("、", static_cast<int>(p_ + 2));
            p_ += 3;
            continue;
        }
        // "Note, however, that ...": the adverb between commas is said first (ただし、…ことに
        // 注意してください).
        if ((p_ == 0 || isPunct(p_ - 1)) && isOneOf(norm(p_), {"note", "notice"}) &&
            norm(p_ + 1) == "," && isSentenceAdverb(p_ + 2) && norm(p_ + 3) == "," &&
            norm(p_ + 4) == "that" &&
            // ("this alternative shows ...": a clause the quick look did not recognise is
            // tried too; it must still run to the end of the sentence.)
            (looksLikeClauseAt(p_ + 5) ||
             (isDemonstrative(norm(p_ + 5)) && canStartNp(p_ + 5)))) {
            const int note = static_cast<int>(p_);
            const int adverb = note + 2;
            p_ += 5;
            auto clause = parseClause(root);
            // (A condition closing the noted clause is its own, said first within it: "...
            // are not dropped even if the action is modified".)
            if (isClause(*clause) && !clause->innerSub) {
                const size_t evenAt = p_;
                if (norm(p_) == "even" && startsSubordinate(p_ + 1))
                    evenWord_ = static_cast<int>(p_++);
                if (startsSubordinate(p_) && norm(p_) != "so")
                    innerSubordinate(*clause, root, false);
                if (!clause->innerSub) {
                    if (evenWord_ == static_cast<int>(evenAt)) evenWord_ = -1;
                    p_ = evenAt;
                }
            }
            // ("..., while ldd shows the entire tree": a clause of its own subject set against
            // the noted one after its comma, said first within it, …表示するのに対し、.)
            std::unique_ptr<Clause> against;
            int againstWord = -1;
            if (isClause(*clause) && !clause->innerSub && norm(p_) == "," &&
                isOneOf(norm(p_ + 1), {"while", "whereas"}) &&
                choiceFor(norm(p_ + 1), "", "").empty() && looksLikeClauseAt(p_ + 2)) {
                const size_t save = p_;
                const size_t mark = r_.nodes.size();
                againstWord = static_cast<int>(p_ + 1);
                p_ += 2;
                against = parseClause(root);
                if (!isClause(*against) || !against->subject || against->subject->head < 0 ||
                    against->vg.progressive || against->question ||
                    !(!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                    against.reset();
                    againstWord = -1;
                    p_ = save;
                    dropNodesFrom(mark);
                }
            }
            if (isClause(*clause) && (!at(p_) || isOneOf(norm(p_), {".", "!", ";"}))) {
                setClass(note, WordClass::Verb);
                setClass(note + 1, WordClass::Punctuation);
                setClass(adverb, WordClass::Adverb);
                setClass(note + 3, WordClass::Punctuation);
                setClass(note + 4, WordClass::Conjunction);
                emit(translation(adverb, WordClass::Adverb), adverb);
                emitParticle(choiceFor("comma", "", "、"));
                if (against) {
                    setClass(againstWord - 1, WordClass::Punctuation);
                    setClass(againstWord, WordClass::Conjunction);
                    genClause(*against, false, false, true);
                    emit("のに対し", againstWord);
                    emitParticle(choiceFor("comma", "", "、"));
                }
                sayNoticed(*clause, note);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "Note this is the number of keys", "..., but note it can be expensive": note and a
        // clause without its "that" is the same notice (…ことに注意してください).
        if ((p_ == 0 || isPunct(p_ - 1) || isOneOf(norm(p_ - 1), {"but", "and"})) &&
            norm(p_) == "note" && looksLikeClauseAt(p_ + 1) && !isPrep(p_ + 1)) {
            const int note = static_cast<int>(p_++);
            auto clause = parseNotedClause(root, false);
            if (isClause(*clause) && (!at(p_) || isOneOf(norm(p_), {".", "!", ";"}))) {
                setClass(note, WordClass::Verb);
                sayNoticed(*clause, note);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "Not all flags are supported by all file systems": what does not hold of every
        // one of them (すべてのフラグが…サポートされているわけではありません).
        if ((p_ == 0 || isPunct(p_ - 1)) && norm(p_) == "not" &&
            isOneOf(norm(p_ + 1), {"all", "every", "everything", "everyone", "everybody"}) &&
            at(p_ + 2)) {
            const int notWord = static_cast<int>(p_++);
            auto clause = parseClause(root);
            // ("Not all resources are measured, so some values might be zero": what follows
            // from it, わけではないので、…; ", but": わけではありませんが、….)
            const bool joined = at(p_) && norm(p_) == "," &&
                                isOneOf(norm(p_ + 1), {"so", "but"}) && looksLikeClauseAt(p_ + 2);
            if (isClause(*clause) && clause->vg.neg < 0 && at(p_) && isPunct(p_)) {
                setClass(notWord, WordClass::Adverb);
                genClause(*clause, false, false, false);
                if (!out_.empty() && copulaLast()) out_.back().text = "である";
                if (joined) {
                    const bool so = norm(p_ + 1) == "so";
                    emit(so ? "わけではないので" : polite_ ? "わけではありませんが" : "わけではないが",
                         notWord);
                    setClass(static_cast<int>(p_), WordClass::Punctuation);
                    setClass(static_cast<int>(p_ + 1), WordClass::Conjunction);
                    emit("、", static_cast<int>(p_ + 1));
                    p_ += 2;
                    continue;
                }
                emit(polite_ ? "わけではありません" : "わけではない", notWord);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // ("Be warned that ...", "Be advised that ...": the same notice.)
        if ((p_ == 0 || isPunct(p_ - 1) || isOneOf(norm(p_ - 1), {"but", "and"})) &&
            norm(p_) == "be" && isOneOf(norm(p_ + 1), {"aware", "warned", "advised"}) &&
            norm(p_ + 2) == "that" && at(p_ + 3)) {
            // (The clause is tried whatever its subject looks like; a failed parse is undone.)
            const int aware = static_cast<int>(p_ + 1);
            const int that = static_cast<int>(p_ + 2);
            p_ += 3;
            // ("Be aware that if the file exists, it is overwritten": the condition opening the
            // clause is its own, said first within it.)
            std::unique_ptr<Clause> cond;
            int condWord = -1;
            if (startsSubordinate(p_) && norm(p_) != "so") {
                const size_t afterThat = p_;
                const size_t condMark = r_.nodes.size();
                condWord = static_cast<int>(p_++);
                cond = parseSubordinate(root);
                if (isClause(*cond) && norm(p_) == "," && looksLikeClauseAt(p_ + 1)) {
                    setClass(static_cast<int>(p_), WordClass::Punctuation);
                    ++p_;
                } else {
                    cond.reset();
                    condWord = -1;
                    p_ = afterThat;
                    dropNodesFrom(condMark);
                }
            }
            auto clause = parseClause(root);
            if (isClause(*clause) && cond && !clause->innerSub) {
                clause->innerSub = std::move(cond);
                clause->innerSubWord = condWord;
            }
            if (!cond) stressedInnerSubordinate(*clause, root);
            if (isClause(*clause) && (!clause->innerSub || condWord < 0 ||
                                      clause->innerSubWord == condWord)) {
                setClass(aware - 1, WordClass::Verb);
                const WordClass awareClass = norm(static_cast<size_t>(aware)) == "aware"
                                                 ? WordClass::Adjective
                                                 : WordClass::Verb;
                setClass(aware, awareClass);
                setClass(that, WordClass::Conjunction);
                const Clause* outerNoted = std::exchange(notedClauseSaid_, clause.get());
                genClause(*clause, false, false, false);
                notedClauseSaid_ = outerNoted;
                if (!out_.empty() && copulaLast()) out_.back().text = "である";
                emit("ことに", that);
                translation(aware, awareClass);
                emit(choose(aware, "注意"), aware);
                emitParticle(polite_ ? "してください" : "しろ");
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "This is where you specify ...": the place spoken of is said first and the clause
        // after "where" is the sentence (ここでは、…を指定します).
        if ((p_ == 0 || isPunct(p_ - 1)) && isOneOf(norm(p_), {"this", "that", "here"}) &&
            isOneOf(norm(p_ + 1), {"is", "'s"}) && norm(p_ + 2) == "where" &&
            looksLikeClauseAt(p_ + 3)) {
            const int where = static_cast<int>(p_ + 2);
            setClass(static_cast<int>(p_), WordClass::Pronoun);
            setClass(static_cast<int>(p_ + 1), WordClass::Verb);
            translation(where, WordClass::Adverb);
            setClass(where, WordClass::Adverb);
            emit(choose(where, "ここ"), where);
            emitParticle("では");
            emitParticle(choiceFor("comma", "", "、"));
            p_ += 3;
            continue;
        }
        // "There you can file bugs ...", "Here you find ...": the place pointed to, said
        // first (そこでは、).
        if ((p_ == 0 || isPunct(p_ - 1)) && isOneOf(norm(p_), {"there", "here"}) &&
            isSubjectPronoun(norm(p_ + 1)) && canStartVerbGroup(p_ + 2)) {
            const int place = static_cast<int>(p_++);
            translation(place, WordClass::Adverb);
            setClass(place, WordClass::Adverb);
            emit(choose(place, norm(static_cast<size_t>(place)) == "there" ? "そこ" : "ここ"),
                 place);
            emitParticle("では");
            emitParticle(choiceFor("comma", "", "、"));
            continue;
        }
        // ("Usually swap areas are listed ... so that ...", "Finally the script should exit
        // ...", "Also some filters ...": an adverb of how things stand, of order or of
        // adding opening the sentence without its comma is said first too, before any clause
        // the sentence puts first: 通常、…, また、…)
        const bool openingAdverb =
            (p_ == 0 || isPunct(p_ - 1)) && norm(p_ + 1) != "," &&
            isOneOf(norm(p_), {"normally", "usually", "typically", "generally", "finally",
                               "consequently", "also", "sometimes", "occasionally", "often",
                               "thus", "therefore", "hence"}) &&
            (looksLikeClauseAt(p_ + 1) ||
             // ("Thus if no tool has been run, ...": or before a clause of condition.)
             (isOneOf(norm(p_), {"thus", "therefore", "hence", "consequently"}) &&
              startsSubordinate(p_ + 1)));
        // A sentence adverb before a comma: "For example, ...", "However, ..." (例えば、).
        // (Not the part of "Most, but not all, releases": a subject.)
        if ((norm(p_ + 1) == "," || openingAdverb) && has(p_, WordClass::Adverb) &&
            !has(p_, WordClass::Noun) && !has(p_, WordClass::Verb) && !subordinator(norm(p_)) &&
            !notAllAt(p_)) {
            const int a = static_cast<int>(p_++);
            const std::string t = translation(a, WordClass::Adverb);
            // "Still," opening a sentence concedes (それでも), it does not mean "yet" (まだ);
            // "Rather," sets what follows against it (むしろ), it grades nothing.
            const bool opens = a == 0 || isPunct(static_cast<size_t>(a) - 1);
            const bool concedes = norm(static_cast<size_t>(a)) == "still" && opens;
            const bool instead = norm(static_cast<size_t>(a)) == "rather" && opens;
            const bool why = norm(static_cast<size_t>(a)) == "as such" && opens;  // そのため、
            // ("In most cases, however, ...": the second adverb, which sets the sentence
            // against the one before, is said first, ただし、ほとんどの場合、.)
            if (opens && isSentenceAdverb(p_ + 1) && norm(p_ + 2) == ",") {
                const int second = static_cast<int>(p_ + 1);
                setClass(second, WordClass::Adverb);
                const std::string t2 = translation(second, WordClass::Adverb);
                emit(howeverOfAFact(second) ? choose(second, "しかし") : t2, second);
                emit(choiceFor("comma", "", "、"), static_cast<int>(p_));
                setClass(static_cast<int>(p_), WordClass::Punctuation);
                p_ += 2;
            }
            emit(concedes  ? choose(a, "それでも")
                 : formerAdverb(a) ? choose(a, "以前は")
                 : instead ? choose(a, "むしろ")
                 : why     ? choose(a, "そのため")
                 : opens && howeverOfAFact(a) ? choose(a, "しかし")
                 // (what follows from what was said: したがって)
                 : openingAdverb && norm(static_cast<size_t>(a)) == "consequently"
                     ? choose(a, "したがって")
                     : t,
                 a);
            if (openingAdverb) emitParticle(choiceFor("comma", "", "、"));
            continue;
        }
        // The confirmation of a program: "Are you sure you want to delete this file?"
        // (このファイルを削除してもよろしいですか).
        if (norm(p_) == "are" && norm(p_ + 1) == "you" && norm(p_ + 2) == "sure") {
            size_t k = p_ + 3;
            if (norm(k) == "that") ++k;
            if (norm(k) == "you" && norm(k + 1) == "want" && norm(k + 2) == "to" &&
                verbReading(k + 3)) {
                const int sure = static_cast<int>(p_ + 2);
                for (size_t w = p_; w < k + 3; ++w)
                    setClass(static_cast<int>(w), w == p_     ? WordClass::Verb
                                                  : w == p_ + 2 ? WordClass::Adjective
                                                  : w == k + 2  ? WordClass::Particle
                                                  : isPronoun(w) ? WordClass::Pronoun
                                                                 : WordClass::Verb);
                p_ = k + 3;
                auto vp = parseVerbPhrase(root, false);
                if (isClause(*vp)) {
                    vp->kind = ClauseKind::Imperative;  // joins with its te form: 削除して
                    genClause(*vp, false, true, false);
                    translation(sure, WordClass::Adjective);
                    emit(choose(sure, polite_ ? "もよろしいですか" : "もいいか"), sure);
                    continue;
                }
                p_ = start;
                dropNodesFrom(nodeMark);
            }
        }
        // "Thanks to X for reporting the problem": thanks for what the person did (問題を
        // 報告してくれたXに感謝します), or for a thing (パッチについてXに感謝します);
        // "Thanks to X, ..." before a clause: what made it so (Xのおかげで、).
        if ((p_ == 0 || isPunct(p_ - 1)) && norm(p_) == "thanks" && norm(p_ + 1) == "to" &&
            canStartNp(p_ + 2)) {
            const int thanks = static_cast<int>(p_);
            p_ += 2;
            NounPhrase who = parseNp(root, false);
            // (the people thanked, ボランティアに感謝します)
            const auto thankThem = [&] {
                genNp(who);
                setClass(thanks, WordClass::Noun);
                setClass(thanks + 1, WordClass::Preposition);
                emit("に", thanks + 1);
                translation(thanks, WordClass::Noun);
                emit(choose(thanks, polite_ ? "感謝します" : "感謝する"), thanks);
            };
            bool done = false;
            if (who.head >= 0 && norm(p_) == "for" && at(p_ + 1)) {
                const int forWord = static_cast<int>(p_++);
                // ("for setting up the tests": a verb of several words in -ing too)
                const std::string& first = norm(p_).substr(0, norm(p_).find(' '));
                if ((reading(p_, WordClass::Verb, kInflIng) ||
                     (verbReading(p_) && endsWith(first, "ing"))) &&
                    !isFunctionWord(p_)) {
                    auto act = parseVerbPhrase(root, true);
                    if (isClause(*act) && act->vg.verb >= 0 &&
                        (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                        act->vg.gerund = false;
                        act->kind = ClauseKind::Imperative;  // its te form: 報告して
                        genClause(*act, false, true, false);
                        setClass(forWord, WordClass::Preposition);
                        emit("くれた", forWord);
                        done = true;
                    }
                } else if (canStartNp(p_)) {
                    NounPhrase what = parseNp(root, false);
                    if (what.head >= 0 && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                        genNp(what);
                        setClass(forWord, WordClass::Preposition);
                        emit("について", forWord);
                        done = true;
                    }
                }
                if (done) {
                    thankThem();
                    continue;
                }
            } else if (who.head >= 0 && norm(p_) == "," && looksLikeClauseAt(p_ + 1)) {
                genNp(who);
                setClass(thanks, WordClass::Preposition);
                setClass(thanks + 1, WordClass::Preposition);
                emit("のおかげで", thanks);
                continue;
            } else if (who.head >= 0 && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                // ("Thanks to the volunteers who worked on it.": the thanks alone.)
                thankThem();
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // Error messages without a subject: "Unable to connect to the server." (サーバーに接続
        // できません), "Failed to save the file." (ファイルを保存できませんでした).
        if (isOneOf(norm(p_), {"unable", "failed"}) && norm(p_ + 1) == "to" &&
            verbReading(p_ + 2) && (p_ == 0 || isPunct(p_ - 1))) {
            const int word = static_cast<int>(p_);
            setClass(word, norm(p_) == "failed" ? WordClass::Verb : WordClass::Adjective);
            setClass(word + 1, WordClass::Particle);
            p_ += 2;
            auto vp = parseVerbPhrase(root, false);
            if (isClause(*vp)) {
                vp->vg.modal = word;
                vp->vg.modalName = "can";
                vp->vg.neg = word;
                vp->vg.past = norm(static_cast<size_t>(word)) == "failed";
                genClause(*vp, true, false, false);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // A release note's headline that is a noun phrase alone ("Minor documentation
        // updates.", "Preparatory API changes for parallel checkout."): said as the phrase.
        if (p_ == 0 && headlineNp()) {
            headline_ = true;
            NounPhrase np = parseNp(root, false);
            headline_ = false;
            // (its phrases, which outside a subject the noun phrase leaves to a verb)
            while (np.head >= 0 && !np.next && isPrep(p_) && canStartNp(p_ + 1)) {
                np.pps.push_back(parsePp(np.node, false));
                np.last = static_cast<int>(p_) - 1;
                closeNode(np.node, np.last);
            }
            if (np.head >= 0 && (!at(p_) || (isPunct(p_) && !at(p_ + 1)))) {
                genNp(np);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // A purpose first: "To do so, attach ..." (そうするために、).
        // ("In order to use it, ...": the same purpose.)
        if (norm(p_) == "in" && norm(p_ + 1) == "order" && norm(p_ + 2) == "to" &&
            verbReading(p_ + 3)) {
            setClass(static_cast<int>(p_), WordClass::Particle);
            setClass(static_cast<int>(p_ + 1), WordClass::Particle);
            p_ += 2;
        }
        if (norm(p_) == "to" && verbReading(p_ + 1)) {
            int toWord = static_cast<int>(p_++);
            auto purpose = parseVerbPhrase(root, false);
            // ("in order to avoid inconsistency the Agreement is copyrighted": the comma may
            // be left out before a subject with its article.)
            const bool bare = at(p_) && norm(p_) != "," &&
                              (isArticle(norm(p_)) || isSubjectPronoun(norm(p_))) &&
                              looksLikeClauseAt(p_);
            if (isClause(*purpose) && at(p_) && (norm(p_) == "," || bare)) {
                if (!bare) ++p_;
                setClass(toWord, WordClass::Particle);
                genClause(*purpose, false, false, false);
                // Before an instruction: "To open a file, choose Open": 開くには、
                const Reading* next = verbReading(p_);
                const bool instruction = next && next->infl == kInflNone && !isPronoun(p_) &&
                                         !isDeterminer(p_) && !isCapitalisedName(p_);
                // ("To verify the signature, you will need the key", "To use it, the
                // programmer must call ...": what it takes, said of the purpose, 検証するには.)
                // (What the writers need or must do keeps their purpose: "To protect your
                // rights, we need to ...": 守るために.)
                bool needed = false;
                for (size_t k = p_; !legal_ && norm(p_) != "we" && at(k) && k < p_ + 12 &&
                                    !isOneOf(norm(k), {".", ";", ":"});
                     ++k)
                    if (isOneOf(norm(k), {"need", "needs", "must", "require", "requires"})) {
                        needed = true;
                        break;
                    }
                emit(instruction || needed ? "には" : "ために", toWord);
                emitParticle(choiceFor("comma", "", "、"));
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "Given a file name, the program prints ...": what is given, a condition (ファイル名が
        // 与えられた場合、).
        // ("Given that the file exists, ...": a reason, ので.)
        if ((p_ == 0 || isPunct(p_ - 1)) && norm(p_) == "given" && norm(p_ + 1) == "that" &&
            looksLikeClauseAt(p_ + 2)) {
            const int given = static_cast<int>(p_);
            p_ += 2;
            auto reason = parseClause(root);
            if (isClause(*reason) && norm(p_) == ",") {
                setClass(given, WordClass::Conjunction);
                setClass(given + 1, WordClass::Conjunction);
                plainReason_ = true;
                genClause(*reason, false, false, false);
                plainReason_ = false;
                if (!out_.empty() && copulaLast()) out_.back().text = "な";
                emit("ので", given);
                emit(choiceFor("comma", "", "、"), static_cast<int>(p_++));
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        if ((p_ == 0 || isPunct(p_ - 1)) && norm(p_) == "given" && canStartNp(p_ + 1) &&
            norm(p_ + 1) != "that") {
            const int given = static_cast<int>(p_++);
            NounPhrase np = parseNp(root, false);
            if (np.head >= 0 && norm(p_) == "," &&
                (looksLikeClauseAt(p_ + 1) || startsInstructionAfter(p_ + 1))) {
                genNp(np);
                emitParticle("が");
                translation(given, WordClass::Verb);
                setClass(given, WordClass::Verb);
                emit(choose(given, "与えられた場合"), given);
                emit(choiceFor("comma", "", "、"), static_cast<int>(p_++));
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "Written by Richard Stallman.", "Maintained by the Debian project.": a credit, who
        // did it (リチャード・ストールマンによって書かれました).
        if (p_ == 0 && reading(p_, WordClass::Verb, kInflEd) &&
            (reading(p_, WordClass::Verb, kInflEd)->infl & (kInflEd | kInflIrregular)) &&
            !has(p_, WordClass::Noun) && norm(p_ + 1) == "by" && canStartNp(p_ + 2)) {
            const int done = static_cast<int>(p_);
            p_ += 2;
            NounPhrase agent = parseNp(root, false);
            if (agent.head >= 0 && (!at(p_) || (isPunct(p_) && !at(p_ + 1)))) {
                setClass(done, WordClass::Verb);
                setClass(done + 1, WordClass::Preposition);
                genNp(agent);
                emit("によって", done + 1);
                const std::string dict = translation(done, WordClass::Verb, kInflEd);
                const std::string passive = ja::passive(dict, predType(dict));
                const Reading* rd = reading(static_cast<size_t>(done), WordClass::Verb, kInflEd);
                if (rd && isOneOf(rd->lemma, {"maintain", "support", "host", "sponsor"})) {
                    // (still so: 保守されています)
                    const ja::Split te = ja::teForm(passive, ja::PredType::Ichidan, false);
                    emit(te.stem, done);
                    emitParticle(te.ending + (polite_ ? "います" : "いる"));
                    continue;
                }
                ja::Form f;
                f.past = true;
                f.polite = polite_;
                const ja::Split said = ja::finite(passive, ja::PredType::Ichidan, f);
                emit(said.stem, done);
                emitParticle(said.ending);
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "Starting with version 4.2, ...", "Beginning with this release, ...": from that
        // point on (バージョン4.2以降、); from a thing that is no release or version, where
        // it starts (最も古い項目から、).
        if ((p_ == 0 || isPunct(p_ - 1)) && isOneOf(norm(p_), {"starting", "beginning"}) &&
            isOneOf(norm(p_ + 1), {"with", "from"}) && canStartNp(p_ + 2)) {
            const int starting = static_cast<int>(p_);
            p_ += 2;
            NounPhrase np = parseNp(root, false);
            if (np.head >= 0 && norm(p_) == "," && at(p_ + 1) && !isPunct(p_ + 1)) {
                bool release = np.number >= 0 || np.label >= 0;
                for (int w = np.first; w <= np.last && !release; ++w)
                    release = isOneOf(norm(static_cast<size_t>(w)),
                                      {"version", "versions", "release", "releases"}) ||
                              toks_[static_cast<size_t>(w)].kind == TokenKind::Number ||
                              // (a name with its version: "readline-4.2a")
                              (toks_[static_cast<size_t>(w)].kind == TokenKind::Other &&
                               std::any_of(toks_[static_cast<size_t>(w)].surface.begin(),
                                           toks_[static_cast<size_t>(w)].surface.end(),
                                           [](char ch) { return ch >= '0' && ch <= '9'; }));
                setClass(starting, WordClass::Verb);
                setClass(starting + 1, WordClass::Preposition);
                genNp(np);
                emit(release ? "以降" : "から", starting);
                emit(choiceFor("comma", "", "、"), static_cast<int>(p_++));
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
            // ("Starting with version 2 GnuPG provides ...": a version by its number, no
            // comma before the clause.)
            if (isOneOf(norm(p_ + 2), {"version", "release"}) && at(p_ + 3) &&
                toks_[p_ + 3].kind == TokenKind::Number && looksLikeClauseAt(p_ + 4) &&
                !isPunct(p_ + 4)) {
                NounPhrase version;
                version.first = version.head = static_cast<int>(p_ + 2);
                version.label = version.last = static_cast<int>(p_ + 3);
                version.node = newNode(NodeCode::NounPhrase, root, version.first);
                closeNode(version.node, version.last);
                setClass(starting, WordClass::Verb);
                setClass(starting + 1, WordClass::Preposition);
                setClass(version.head, WordClass::Noun);
                setClass(version.label, WordClass::Number);
                genNp(version);
                emit("以降", starting);
                emitParticle(choiceFor("comma", "", "、"));
                p_ += 4;
                continue;
            }
        }
        // A participle phrase before the clause's subject: "Using cscope, you can ...",
        // "Licensed under the license, the file ..." (cscopeを使用して、…).
        if ((p_ == 0 || isPunct(p_ - 1)) && !isFunctionWord(p_) && !isCapitalisedName(p_ + 1) &&
            (reading(p_, WordClass::Verb, kInflIng) ||
             (reading(p_, WordClass::Verb, kInflEd) && endsWith(norm(p_), "ed") &&
              isPrep(p_ + 1))) &&
            (canStartNp(p_ + 1) || isPrep(p_ + 1))) {
            const bool ing = reading(p_, WordClass::Verb, kInflIng) != nullptr;
            auto vp = parseVerbPhrase(root, true);
            // ("Licensed under the Apache License, Version 2.0, you ...": a phrase between
            // commas names the last noun again, 、 between them.)
            if (isClause(*vp) && norm(p_) == "," && !vp->pps.empty() && canStartNp(p_ + 1) &&
                !looksLikeClauseAt(p_ + 1)) {
                const size_t comma = p_++;
                const size_t appositionMark = r_.nodes.size();
                NounPhrase apposition = parseNp(root, false);
                if (apposition.head >= 0 && norm(p_) == "," &&
                    (looksLikeClauseAt(p_ + 1) || startsInstructionAfter(p_ + 1))) {
                    NounPhrase* last = &vp->pps.back().object;
                    while (last->next) last = last->next.get();
                    last->conjWord = static_cast<int>(comma);
                    last->next = std::make_unique<NounPhrase>(std::move(apposition));
                } else {
                    p_ = comma;
                    dropNodesFrom(appositionMark);
                }
            }
            if (isClause(*vp) && norm(p_) == "," &&
                (looksLikeClauseAt(p_ + 1) || startsInstructionAfter(p_ + 1))) {
                vp->vg.gerund = false;
                vp->vg.passive = !ing;
                vp->kind = ClauseKind::Imperative;  // its te form: 使って
                const Clause* outerMeans = meansAct_;
                if (ing) meansAct_ = vp.get();
                genClause(*vp, false, true, false);
                meansAct_ = outerMeans;
                // ("Licensed under the Apache License, ...": the state the file is in, said
                // as lasting, ライセンスされており、.)
                const Reading* done = !ing && vp->vg.verb >= 0
                                          ? reading(static_cast<size_t>(vp->vg.verb), WordClass::Verb)
                                          : nullptr;
                if (done && isOneOf(done->lemma, {"license", "licence"}) && !out_.empty() &&
                    endsWith(out_.back().text, "て"))
                    emitParticle("おり");
                emit(choiceFor("comma", "", "、"), static_cast<int>(p_++));
                continue;
            }
            p_ = start;
            dropNodesFrom(nodeMark);
        }
        // "As a special exception to the GPL, if you distribute ...", "In Debian, when ...":
        // a phrase that sets the scene before a clause of condition or time is said first,
        // as it stands (…の特別な例外として、…場合は、).
        if (p_ == 0 && isPrep(p_) && canStartNp(p_ + 1) && !toVerbAt(p_) && !infinitiveAt(p_)) {
            const size_t markScene = r_.nodes.size();
            const bool outer = noReducedRelative_;
            noReducedRelative_ = true;
            Pp scene = parsePp(root, false);
            noReducedRelative_ = outer;
            if (scene.object.head >= 0 && norm(p_) == "," && startsSubordinate(p_ + 1) &&
                norm(p_ + 1) != "so") {
                genNp(scene.object);
                const Clause setting;
                std::string particle = particleFor(scene, &setting);
                // (where it holds, not where it goes: Debianでは)
                if ((particle == "に" || particle == "で") &&
                    isOneOf(norm(static_cast<size_t>(scene.prep)), {"on", "in", "at"}))
                    particle = "では";
                emit(particle, scene.prep);
                continue;
            }
            p_ = start;
            dropNodesFrom(markScene);
        }
        // A subordinate clause first: "If the file does not exist, ..."
        int subWord = -1;
        std::unique_ptr<Clause> sub;
        std::unique_ptr<Clause> butFirst;
        int butWord = -1;
        // (The first of two conditions set against each other, said plain with が.)
        const auto sayButFirst = [&] {
            if (!butFirst) return;
            genClause(*butFirst, false, false, false);
            if (!out_.empty() && copulaLast()) out_.back().text = "だ";
            emitParticle("が");
            emit(choiceFor("comma", "", "、"), butWord);
        };
        if (norm(p_) == "even" && startsSubordinate(p_ + 1)) evenWord_ = static_cast<int>(p_++);
        if (closeBefore(p_) && startsSubordinate(p_ + 1)) closeWord_ = static_cast<int>(p_++);
        if (norm(p_) == "only" && isOneOf(norm(p_ + 1), {"if", "when"}))
            onlyWord_ = static_cast<int>(p_++);
        if (startsSubordinate(p_)) {
            subWord = static_cast<int>(p_++);
            sub = parseSubordinate(root);
            // ("When X is missing, or when X is -, ...": a comma may come before the second.)
            if (isClause(*sub) && norm(p_) == "," && isOneOf(norm(p_ + 1), {"or", "and"}) &&
                startsSubordinate(p_ + 2)) {
                ++p_;
                joinSecondSubordinate(*sub, root);
                if (!sub->nextSub) --p_;
            } else if (isClause(*sub)) {
                joinSecondSubordinate(*sub, root);
            }
            // "If the limit is exceeded when decompressing, ...": a clause of time inside
            // the condition is said first within it (展開するときに制限を超えた場合は).
            if (isClause(*sub) && !sub->innerSub && at(p_) && norm(p_) != "," &&
                isOneOf(norm(p_), {"when", "while", "after", "before", "unless"}) &&
                startsSubordinate(p_)) {
                innerSubordinate(*sub, root, true);
            }
            // ("If no format is given, but the variable is set, ...": a second condition set
            // against the first, said after it with が: 指定されていないが、…設定されている場合は.)
            if (isClause(*sub) && !sub->nextSub && !sub->innerSub && norm(p_) == "," &&
                norm(p_ + 1) == "but" && looksLikeClauseAt(p_ + 2) &&
                isOneOf(norm(static_cast<size_t>(subWord)), {"if", "when"})) {
                const size_t saveBut = p_;
                const size_t markBut = r_.nodes.size();
                p_ += 2;
                auto second = parseClause(root);
                if (isClause(*second) && norm(p_) == "," && second->kind == ClauseKind::Statement) {
                    butWord = static_cast<int>(saveBut + 1);
                    setClass(butWord, WordClass::Conjunction);
                    setClass(static_cast<int>(saveBut), WordClass::Punctuation);
                    butFirst = std::move(sub);
                    sub = std::move(second);
                } else {
                    p_ = saveBut;
                    dropNodesFrom(markBut);
                }
            }
            if (!isClause(*sub)) {
                p_ = start;
                dropNodesFrom(nodeMark);
                sub.reset();
                subWord = -1;
            } else if (at(p_) && (norm(p_) == "," || norm(p_) == "then")) {
                setClass(static_cast<int>(p_), WordClass::Adverb);
                ++p_;
                // ("If the file exists, then the program stops": the condition already says
                // when.)
                // ("If write access is allowed, then programs such as write(1) may ...": so
                // after a condition, whatever subject follows, even one the parse cannot yet
                // see as a clause's, or an instruction.)
                if (norm(p_ - 1) == "," && norm(p_) == "then" && at(p_ + 1) && !isPunct(p_ + 1) &&
                    (looksLikeClauseAt(p_ + 1) || canStartNp(p_ + 1) || startsInstruction(p_ + 1) ||
                     (subWord >= 0 &&
                      isOneOf(norm(static_cast<size_t>(subWord)),
                              {"if", "when", "whenever", "once", "unless"})))) {
                    setClass(static_cast<int>(p_), WordClass::Adverb);
                    ++p_;
                }
            }
        }
        size_t mainStart = p_;
        const size_t mainNodeMark = r_.nodes.size();
        // (An opener of its own after the condition: "If ..., be aware that ...".)
        if (sub && isPunct(p_ - 1) && norm(p_) == "be" &&
            isOneOf(norm(p_ + 1), {"aware", "warned", "advised"}) && norm(p_ + 2) == "that") {
            sayButFirst();
            genSubordinate(*sub, subWord);
            continue;
        }
        // (An instruction opening with what a program does to its input, "Print the first
        // 10 lines of each file", describes the command, as an option's description does:
        // 表示します, not 表示してください.)
        // (So after a help text's case of its input: "With no FILE, or when FILE is -, read
        // standard input", 標準入力を読み込みます.)
        if (!optionDescription_ &&
            (programActAt(p_) ||
             ((inputCase_ || (sub && isClause(*sub) && givenCondition(*sub))) && sub && p_ > 0 &&
              norm(p_ - 1) == "," && startsInstruction(p_) && !isCapitalised(p_)) ||
             // ("Print the actions ..., but take no action": a step joined to one that says
             // what the command does says so too, 行いません.)
             (lastProgramAct_ && !sub && p_ > 0 &&
              isOneOf(norm(p_ - 1), {"and", "but", "or"}) && startsInstruction(p_) &&
              !isCapitalised(p_))))
            optionDescription_ = true;
        std::unique_ptr<Clause> c = parseClause(root);
        bool parsed = p_ > mainStart && isClause(*c);
        lastProgramAct_ = parsed && c->programAct;
        // ("Some tools, notably X and Y, clear the signal", "The tests touch /etc/fstab,
        // initialize loop devices": a verb with no subject after a comma, in a sentence that
        // opened on its subject, goes on stating what that subject does: 初期化します, not a
        // request.)
        // (A pointer to the reader stays one: "..., see tests/COPYING for details".)
        if (parsed && !sub && c->kind == ClauseKind::Imperative && !c->subject &&
            c->please < 0 && c->vg.verb >= 0 &&
            !isOneOf(norm(static_cast<size_t>(c->vg.verb)),
                     {"see", "refer", "consult", "note", "read", "check", "visit", "contact"}) &&
            openedOnSubject(mainStart))
            for (Clause* k = c.get(); k; k = k->vpNext.get())
                if (k->kind == ClauseKind::Imperative) k->kind = ClauseKind::Statement;
        // ("shows the link's type, state, driver", "(list)": one word that can be a noun, alone
        // between marks inside a sentence, is that noun, not a request, 状態.)
        if (parsed && !sub && c->kind == ClauseKind::Imperative && c->please < 0 &&
            c->vg.verb == static_cast<int>(mainStart) && p_ == mainStart + 1 && mainStart > 0 &&
            isPunct(mainStart - 1) && !isOneOf(norm(mainStart - 1), {".", "!", "?"}) &&
            (!at(p_) || isPunct(p_)) && has(mainStart, WordClass::Noun)) {
            dropNodesFrom(mainNodeMark);
            emit(translation(static_cast<int>(mainStart), WordClass::Noun),
                 static_cast<int>(mainStart));
            continue;
        }
        // "This release fixes several bugs": what the release brings is reported as done in
        // it, このリリースでは、…を修正しています.
        if (parsed && !sub && releaseMakesChange(*c)) {
            c->releaseNote = true;
            // (Only the last verb: the steps before it join in their plain form, 修正し、)
            Clause* last = c.get();
            while (last->vpNext) last = last->vpNext.get();
            last->vg.progressive = true;
        }
        // (… but Y need not be: 満たされる必要はありません)
        if (parsed && joinedPassive >= 0 && c->vg.copula && c->vg.verb < 0 &&
            (c->vg.modal >= 0 || c->vg.neg >= 0) && !c->complementNp && c->complementAdj.empty() &&
            c->pps.empty() && !c->infinitive && !c->thatClause && !c->vpNext && c->subject &&
            (!at(p_) || isOneOf(norm(p_), {".", "!", ";"}))) {
            c->vg.copula = false;
            c->vg.passive = true;
            c->vg.verb = joinedPassive;
        }
        joinedPassive = -1;
        if (sub && !parsed) {
            dropNodesFrom(mainNodeMark);
            const size_t subOut = out_.size();
            sayButFirst();
            genSubordinate(*sub, subWord);
            // ("Check the constraints before accepting it if constraints are enforced": a
            // condition left after what it is the condition of, closing the sentence, is said
            // before it.)
            // (Only after words of one piece, no comma among them: a condition after
            // commas may be one of several, or belong to a clause inside.)
            const auto onePiece = [&] {
                for (size_t k = static_cast<size_t>(subWord); k-- > 0;) {
                    if (isOneOf(norm(k), {".", ";", ":", "!", "?"})) return true;
                    if (norm(k) == "," || norm(k) == "(") return false;
                }
                return true;
            };
            if (subOut > 0 && !butFirst && subWord > 0 && !isPunct(static_cast<size_t>(subWord) - 1) &&
                !isOneOf(norm(static_cast<size_t>(subWord) - 1), {"and", "or", "but"}) &&
                (!at(mainStart) || isOneOf(norm(mainStart), {".", "!"})) &&
                isOneOf(norm(static_cast<size_t>(subWord)), {"if", "unless", "when", "whenever"}) &&
                onePiece())
                closingSub_ = {subOut, out_.size() - (out_.back().word < 0 &&
                                                              out_.back().text == "、")};
            p_ = mainStart;
            continue;
        }
        // Phrases after the clause and its comma ("..., depending on the speed of your
        // connection", "..., without warranty of any kind") say how the clause holds: in
        // Japanese they go before its verb.
        // (The verb closing the sentence, whose phrase such a one is.)
        const auto closingVerb = [&] {
            Clause* host = c.get();
            for (int depth = 0; depth < 4; ++depth)
                if (host->vpNext) host = host->vpNext.get();
                else if (host->infinitive && !host->thatClause) host = host->infinitive.get();
                else break;
            return host;
        };
        // The phrase after the comma at k and its adverb, closing the sentence, hung on the
        // verb that closes it with the adverb before it; kept only when nothing follows it
        // but the sentence's end. (After "both", the words between are the adverb's too.)
        const auto closingPhraseAfterAdverb = [&](size_t k, size_t adverb, size_t phrase,
                                                  bool closeHost) {
            Clause* host = closingVerb();
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            p_ = phrase;
            Pp pp = parsePp(host->node, false);
            if (pp.object.head < 0 || (at(p_) && (!isPunct(p_) || norm(p_) == ","))) {
                p_ = save;
                dropNodesFrom(mark);
                return false;
            }
            setClass(static_cast<int>(k), WordClass::Punctuation);
            for (size_t w = k + 1; w <= adverb; ++w) setClass(static_cast<int>(w), WordClass::Adverb);
            if (adverb + 1 < phrase) setClass(static_cast<int>(adverb + 1), WordClass::Conjunction);
            host->adverbs.push_back(static_cast<int>(adverb));
            pp.afterAdverb = static_cast<int>(adverb);
            if (adverb > k + 1) pp.bothWord = static_cast<int>(k + 1);
            host->pps.push_back(std::move(pp));
            if (closeHost && host != c.get()) {
                host->last = static_cast<int>(p_) - 1;
                closeNode(host->node, host->last);
            }
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
            return true;
        };
        while (parsed) {
            size_t k = p_;
            // (", both interactively and via shell scripts": an adverb of how and a phrase,
            // each said with も.)
            if (norm(k) == "," && norm(k + 1) == "both" && isAdverb(k + 2) &&
                mannerAdverb(k + 2) && !has(k + 2, WordClass::Verb) &&
                !has(k + 2, WordClass::Adjective) && norm(k + 3) == "and" &&
                secondPhraseAt(k + 4)) {
                if (closingPhraseAfterAdverb(k, k + 2, k + 4, false)) break;
            }
            // (", one by one, in order", ", always in the following order": an adverb before
            // the phrase says how too.)
            if (norm(k) == "," && isAdverb(k + 1) && !has(k + 1, WordClass::Verb) &&
                !has(k + 1, WordClass::Noun) && !has(k + 1, WordClass::Adjective) &&
                !isSentenceAdverb(k + 1) && !startsSubordinate(k + 1) &&
                ((mannerAdverb(k + 1) &&
                  !isOneOf(norm(k + 1), {"particularly", "mainly", "primarily", "partly",
                                         "largely", "specifically", "notably"})) ||
                 isOneOf(norm(k + 1), {"always", "one by one", "again", "together"}))) {
                const size_t phrase = norm(k + 2) == "," ? k + 3 : k + 2;
                if (isPrep(phrase) && prepRule(norm(phrase)) && canStartNp(phrase + 1) &&
                    !startsSubordinate(phrase) && norm(phrase) != "of" &&
                    (norm(phrase) != "to" || isDeterminer(phrase + 1))) {
                    // (of the verb closing the sentence: "used to select the counts, always
                    // in this order" orders the selecting)
                    Clause* host = closingVerb();
                    setClass(static_cast<int>(k + 1), WordClass::Adverb);
                    host->adverbs.push_back(static_cast<int>(k + 1));
                    if (phrase == k + 3) setClass(static_cast<int>(k + 2), WordClass::Punctuation);
                    p_ = phrase;
                    host->pps.push_back(parsePp(host->node, false));
                    if (host != c.get()) {
                        host->last = static_cast<int>(p_) - 1;
                        closeNode(host->node, host->last);
                    }
                    c->last = static_cast<int>(p_) - 1;
                    closeNode(c->node, c->last);
                    continue;
                }
            }
            // (", especially for small sizes", ", at least for the login shell": the phrase
            // closing the sentence singled out, said with its adverb before the verb,
            // 特に小さなサイズでは.)
            if (norm(k) == "," &&
                isOneOf(norm(k + 1), {"especially", "particularly", "mainly", "primarily",
                                      "notably", "at least"}) &&
                isAdverb(k + 1) && choiceFor(norm(k + 1), "", "").empty() && isPrep(k + 2) &&
                prepRule(norm(k + 2)) && canStartNp(k + 3) && !startsSubordinate(k + 2) &&
                !isOneOf(norm(k + 2), {"of", "to"})) {
                if (closingPhraseAfterAdverb(k, k + 1, k + 2, true)) break;
            }
            if (norm(k) == "," && isPrep(k + 1)) ++k;
            // (", either by explicit claim or by omission": the choice of two such phrases)
            int either = -1;
            if (norm(k) == "," && norm(k + 1) == "either" && isPrep(k + 2) &&
                norm(k + 2) != "to") {
                for (size_t j = k + 3; j < k + 11 && at(j + 1); ++j)
                    if (norm(j) == "or") {
                        if (norm(j + 1) == norm(k + 2)) either = static_cast<int>(k + 1);
                        break;
                    }
                if (either >= 0) k += 2;
            }
            if (k == p_ || !isPrep(k) || !canStartNp(k + 1) || startsSubordinate(k) ||
                norm(k) == "of")
                break;
            // (", to fix bugs", ", in order to fix bugs": an infinitive of purpose, not a
            // phrase.)
            if (norm(k) == "in" && norm(k + 1) == "order" && norm(k + 2) == "to") break;
            if (norm(k) == "to" && verbReading(k + 1) && verbReading(k + 1)->infl == kInflNone &&
                !isNounOnly(k + 1) && !isCapitalised(k + 1) && !isDeterminer(k + 1) &&
                !isPossessivePronoun(norm(k + 1)))
                break;
            if (either >= 0) setClass(either, WordClass::Conjunction);
            p_ = k;
            c->pps.push_back(parsePp(c->node, false));
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
        }
        // ("..., either express or implied.": an adverb of several words closing the sentence
        // after a comma says how the clause holds; it is said first.)
        int closingAdverb = -1;
        if (parsed && norm(p_) == "," && norm(p_ + 1).find(' ') != std::string::npos &&
            isAdverb(p_ + 1) && !has(p_ + 1, WordClass::Verb) && (!at(p_ + 2) || isPunct(p_ + 2)) &&
            // ("..., for example, but read the warnings": so does one before the next clause
            // of the sentence.)
            (norm(p_ + 2) != "," ||
             (isOneOf(norm(p_ + 3), {"but", "and"}) &&
              (looksLikeClauseAt(p_ + 4) || startsInstruction(p_ + 4))))) {
            closingAdverb = static_cast<int>(p_ + 1);
            setClass(closingAdverb, WordClass::Adverb);
            p_ += 2;
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
        }
        // "..., one file per line", "..., one for each group", "..., one in each column": how
        // many go to each unit, said first (1行に1ファイルずつ、, グループごとに1つずつ、).
        int eachOne = -1, eachThing = -1, eachPrep = -1, eachWord = -1, eachUnit = -1;
        if (parsed && closingAdverb < 0 && norm(p_) == "," && norm(p_ + 1) == "one" &&
            !c->question) {
            size_t k = p_ + 2;
            int thing = -1;
            if (has(k, WordClass::Noun) && !isPrep(k) && !isFunctionWord(k) &&
                toks_[k].kind == TokenKind::Word)
                thing = static_cast<int>(k++);
            int prep = -1, each = -1, unit = -1;
            if (norm(k) == "per" && has(k + 1, WordClass::Noun) && !isFunctionWord(k + 1)) {
                prep = static_cast<int>(k);
                unit = static_cast<int>(k + 1);
            } else if (isOneOf(norm(k), {"for", "in"}) && norm(k + 1) == "each" &&
                       has(k + 2, WordClass::Noun) && !isFunctionWord(k + 2)) {
                prep = static_cast<int>(k);
                each = static_cast<int>(k + 1);
                unit = static_cast<int>(k + 2);
            }
            const size_t end = unit >= 0 ? static_cast<size_t>(unit) + 1 : 0;
            if (unit >= 0 && (!at(end) || (isPunct(end) && norm(end) != ","))) {
                setClass(static_cast<int>(p_), WordClass::Punctuation);
                eachOne = static_cast<int>(p_ + 1);
                setClass(eachOne, WordClass::Number);
                eachThing = thing;
                if (thing >= 0) setClass(thing, WordClass::Noun);
                eachPrep = prep;
                setClass(prep, WordClass::Preposition);
                eachWord = each;
                if (each >= 0) setClass(each, WordClass::Determiner);
                eachUnit = unit;
                setClass(unit, WordClass::Noun);
                p_ = end;
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            }
        }
        // ("..., either express or implied, with respect to this software.": an adverb of
        // several words between commas before the clause's last phrase says how the clause
        // holds too, the phrase said with the clause's phrases. "..., without warranty of any kind, express or implied, including but not limited
        // to X.": the adverb says how the clause holds and the phrase after it what the
        // warranty denied includes; that phrase goes before the one it describes, X…を含むが
        // これに限定されない、いかなる種類の保証もなしに.)
        if (const bool including = isOneOf(norm(p_ + 3), {"including but not limited to",
                                                          "including, but not limited to,",
                                                          "including without limitation",
                                                          "including without limitation,"});
            parsed && closingAdverb < 0 && norm(p_) == "," &&
            norm(p_ + 1).find(' ') != std::string::npos && isAdverb(p_ + 1) &&
            !has(p_ + 1, WordClass::Verb) && norm(p_ + 2) == "," && isPrep(p_ + 3) &&
            canStartNp(p_ + 4) &&
            (including || (legal_ && !startsWith(norm(p_ + 3), "including") &&
                           norm(p_ + 3) != "of" && !startsSubordinate(p_ + 3)))) {
            const size_t saveClosing = p_;
            const size_t markClosing = r_.nodes.size();
            p_ += 3;
            Pp pp = parsePp(c->node, false);
            if (pp.object.head >= 0 && (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                closingAdverb = static_cast<int>(saveClosing + 1);
                setClass(closingAdverb, WordClass::Adverb);
                setClass(static_cast<int>(saveClosing + 2), WordClass::Punctuation);
                auto at = c->pps.end();
                if (including && !c->pps.empty() &&
                    norm(static_cast<size_t>(c->pps.back().prep)) == "without")
                    --at;
                c->pps.insert(at, std::move(pp));
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = saveClosing;
                dropNodesFrom(markClosing);
            }
        }
        // "..., whether in contract, tort or otherwise": the clause holds whichever of these
        // grounds it is on; said first (契約、不法行為、またはその他のいずれによるかを問わず、).
        struct Ground {
            std::optional<NounPhrase> np;
            int word = -1;            // "otherwise", or a comma or "or" between the grounds
            const char* text = "";    // what that word says
        };
        std::vector<Ground> grounds;
        // ("..., or tort (including negligence or otherwise)": what the last ground includes.)
        std::optional<NounPhrase> groundIncludes;
        int includesWord = -1, includesOr = -1;
        int whetherWord = -1;
        bool groundsByPrep = false;
        bool groundsOfAction = false;
        if (parsed && closingAdverb < 0 && norm(p_) == "," && norm(p_ + 1) == "whether" &&
            !looksLikeClauseAt(p_ + 2)) {
            const size_t saveWhether = p_;
            const size_t markWhether = r_.nodes.size();
            p_ += 2;
            if (isOneOf(norm(p_), {"in", "by", "under", "through"})) {
                setClass(static_cast<int>(p_), WordClass::Preposition);
                groundsByPrep = true;
                ++p_;
            }
            bool sawOr = false, ok = true;
            while (ok) {
                Ground g;
                if (norm(p_) == "otherwise") {
                    g.word = static_cast<int>(p_++);
                    g.text = "その他";
                } else if (canStartNp(p_) && !looksLikeClauseAt(p_)) {
                    NounPhrase np = parseNp(root, false);
                    ok = np.head >= 0;
                    g.np = std::move(np);
                } else {
                    ok = false;
                }
                if (!ok) break;
                // (The phrase may hold the rest itself: "contract or tort", "strict liability,
                // or tort".)
                for (const NounPhrase* item = g.np ? &*g.np : nullptr; item && item->next;
                     item = item->next.get())
                    if (norm(static_cast<size_t>(item->conjWord)) == "or") sawOr = true;
                // ("whether in an action of contract, negligence or other tortious action":
                // or in the phrase's own "of" object.)
                if (g.np && g.np->pps.size() == 1 &&
                    norm(static_cast<size_t>(g.np->pps[0].prep)) == "of")
                    for (const NounPhrase* item = &g.np->pps[0].object; item && item->next;
                         item = item->next.get())
                        if (norm(static_cast<size_t>(item->conjWord)) == "or") sawOr = true;
                grounds.push_back(std::move(g));
                if (sawOr) break;
                if (norm(p_) == "," && norm(p_ + 1) == "or") ++p_;
                if (norm(p_) == "or") {
                    sawOr = true;
                    grounds.push_back(Ground{std::nullopt, static_cast<int>(p_++), "、または"});
                } else if (norm(p_) == ",") {
                    grounds.push_back(Ground{std::nullopt, static_cast<int>(p_++), "、"});
                } else {
                    ok = false;
                }
            }
            if (ok && sawOr && norm(p_) == "(" && norm(p_ + 1) == "including" &&
                canStartNp(p_ + 2)) {
                const size_t open = p_;
                p_ += 2;
                NounPhrase np = parseNp(root, false);
                int orWord = -1;
                if (norm(p_) == "or" && norm(p_ + 1) == "otherwise") {
                    orWord = static_cast<int>(p_);
                    p_ += 2;
                }
                if (np.head >= 0 && norm(p_) == ")") {
                    setClass(static_cast<int>(open), WordClass::Punctuation);
                    includesWord = static_cast<int>(open + 1);
                    setClass(includesWord, WordClass::Preposition);
                    includesOr = orWord;
                    groundIncludes = std::move(np);
                    setClass(static_cast<int>(p_++), WordClass::Punctuation);
                } else {
                    ok = false;
                }
            }
            // ("..., or tort (including negligence or otherwise) arising in any way out of the
            // use": the participle of the list may follow with no comma.)
            if (ok && sawOr &&
                (!at(p_) || isPunct(p_) || startsWith(norm(p_), "arising ") ||
                 startsWith(norm(p_), "resulting "))) {
                whetherWord = static_cast<int>(saveWhether + 1);
                setClass(whetherWord, WordClass::Conjunction);
                // ("whether in an action of contract, tort or otherwise": the action is the
                // claim brought on each ground, said by the grounds alone, 契約、不法行為、
                // またはその他の行為のいずれであるかを問わず; so in "an action of contract,
                // negligence or other tortious action".)
                if (!grounds.empty() && grounds[0].np && grounds[0].np->det >= 0 &&
                    grounds[0].np->head >= 0 &&
                    norm(static_cast<size_t>(grounds[0].np->head)) == "action" &&
                    grounds[0].np->pps.size() == 1 &&
                    norm(static_cast<size_t>(grounds[0].np->pps[0].prep)) == "of" &&
                    grounds[0].np->pps[0].object.head >= 0 &&
                    (grounds[0].np->pps[0].object.next ||
                     std::any_of(grounds.begin(), grounds.end(), [&](const Ground& g) {
                         return !g.np && norm(static_cast<size_t>(g.word)) == "otherwise";
                     }))) {
                    const NounPhrase& wrap = *grounds[0].np;
                    setClass(wrap.det, WordClass::Determiner);
                    setClass(wrap.head, WordClass::Noun);
                    setClass(wrap.pps[0].prep, WordClass::Preposition);
                    NounPhrase inner = std::move(grounds[0].np->pps[0].object);
                    grounds[0].np = std::move(inner);
                    groundsOfAction = true;
                }
                for (const Ground& g : grounds)
                    if (!g.np)
                        setClass(g.word, norm(static_cast<size_t>(g.word)) == "otherwise"
                                             ? WordClass::Adverb
                                             : WordClass::Conjunction);
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = saveWhether;
                dropNodesFrom(markWhether);
                grounds.clear();
                groundIncludes.reset();
                includesWord = includesOr = -1;
            }
        }
        // "..., not price.": what the clause is not about, said first (価格ではなく、).
        // ("..., not just the unmodified files": what it holds for besides, said first
        // with だけでなく.)
        std::optional<NounPhrase> notPhrase;
        int notWord = -1;
        int notJust = -1;
        // ("..., and not to the key as a whole", "..., but not to X", "..., yet not the only
        // one": the same, its and/but/yet said by ではなく.)
        const size_t nc =
            isOneOf(norm(p_ + 1), {"and", "but", "yet"}) && norm(p_ + 2) == "not" ? 1 : 0;
        const bool justAfterNot = isOneOf(norm(p_ + 2 + nc), {"just", "only"});
        // Parses what follows ", not [just]" with parse (an empty result when it is no phrase)
        // and keeps it in into when the sentence ends there; else nothing is taken.
        const auto closingNot = [&](auto& into, auto parse) {
            const size_t saveNot = p_;
            const size_t markNot = r_.nodes.size();
            notWord = static_cast<int>(p_ + 1 + nc);
            if (justAfterNot) notJust = static_cast<int>(p_ + 2 + nc);
            p_ += (justAfterNot ? 3 : 2) + nc;
            auto phrase = parse();
            if (phrase && (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                setClass(notWord, WordClass::Adverb);
                if (notJust >= 0) setClass(notJust, WordClass::Adverb);
                if (nc > 0) setClass(static_cast<int>(saveNot + 1), WordClass::Conjunction);
                into = std::move(phrase);
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = saveNot;
                dropNodesFrom(markNot);
                notWord = notJust = -1;
            }
        };
        const size_t afterNot = p_ + (justAfterNot ? 3 : 2) + nc;
        // (", and not the number of lines returned": a phrase whose last word, a participle,
        // only looks like the verb of a clause.)
        const auto participleClosing = [&] {
            size_t e = afterNot;
            while (at(e) && !isPunct(e)) ++e;
            return e > afterNot + 2 && (!at(e) || norm(e) != ",") &&
                   reading(e - 1, WordClass::Verb, kInflEd) && endsWith(norm(e - 1), "ed") &&
                   isNounLike(e - 2);
        };
        if (parsed && closingAdverb < 0 && norm(p_) == "," && norm(p_ + 1 + nc) == "not" &&
            canStartNp(afterNot) && (!looksLikeClauseAt(afterNot) || participleClosing())) {
            closingNot(notPhrase, [&]() -> std::optional<NounPhrase> {
                NounPhrase np = parseNp(root, false);
                if (np.head < 0) return std::nullopt;
                // ("..., and not the number of lines returned": a participle closing it.)
                if (!np.relative && !np.pronoun && reading(p_, WordClass::Verb, kInflEd)) {
                    const size_t saveParticiple = p_;
                    if (!parseParticiplePhrase(np, root, false)) p_ = saveParticiple;
                }
                return np;
            });
        }
        // ("..., not of a compiler bug", "..., not just to the unmodified library": a phrase of
        // a preposition, its particle kept but for of and just: コンパイラバグではなく、
        // ライブラリだけでなく、.)
        std::optional<Pp> notPp;
        if (parsed && closingAdverb < 0 && !notPhrase && norm(p_) == "," &&
            norm(p_ + 1 + nc) == "not" && isPrep(afterNot) &&
            (norm(afterNot) != "to" || isDeterminer(afterNot + 1)) && canStartNp(afterNot + 1)) {
            closingNot(notPp, [&]() -> std::optional<Pp> {
                Pp pp = parsePp(root, false);
                if (pp.object.head < 0) return std::nullopt;
                return pp;
            });
        }
        // "All versions are shown, as well as all records that ...": what the clause holds for
        // besides, said first (…レコードに加えて、).
        std::optional<NounPhrase> besides;
        int besidesWord = -1;
        const size_t besidesWords = norm(p_ + 1) == "as well as"                           ? 1
                                    : norm(p_ + 1) == "as well" && norm(p_ + 2) == "as" ? 2
                                                                                         : 0;
        if (parsed && closingAdverb < 0 && !notPhrase && !notPp && besidesWords > 0 &&
            norm(p_) == "," && canStartNp(p_ + 1 + besidesWords) &&
            !looksLikeClauseAt(p_ + 1 + besidesWords)) {
            const size_t saveBesides = p_;
            const size_t markBesides = r_.nodes.size();
            besidesWord = static_cast<int>(p_ + 1);
            p_ += 1 + besidesWords;
            NounPhrase np = parseNp(root, false);
            if (np.head >= 0 && (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                setClass(static_cast<int>(saveBesides), WordClass::Punctuation);
                for (size_t k = 0; k < besidesWords; ++k)
                    setClass(besidesWord + static_cast<int>(k), WordClass::Preposition);
                besides = std::move(np);
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = saveBesides;
                dropNodesFrom(markBesides);
                besidesWord = -1;
            }
        }
        // "..., given sufficient expertise and/or time.": what it takes for the clause to hold,
        // said first (十分な専門知識または時間があれば、).
        std::optional<NounPhrase> givenPhrase;
        int givenWord = -1;
        if (parsed && closingAdverb < 0 && !notPhrase && norm(p_) == "," &&
            norm(p_ + 1) == "given" && canStartNp(p_ + 2) && norm(p_ + 2) != "that" &&
            !looksLikeClauseAt(p_ + 2)) {
            const size_t saveGiven = p_;
            const size_t markGiven = r_.nodes.size();
            givenWord = static_cast<int>(p_ + 1);
            p_ += 2;
            NounPhrase np = parseNp(root, false);
            if (np.head >= 0 && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                setClass(static_cast<int>(saveGiven), WordClass::Punctuation);
                setClass(givenWord, WordClass::Preposition);
                givenPhrase = std::move(np);
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = saveGiven;
                dropNodesFrom(markGiven);
                givenWord = -1;
            }
        }
        // "..., rather than by processing remote data.": what the clause holds instead of,
        // said after the topic like the phrase it is set against (これは、…によってではなく、).
        bool ratherPhrase = false;
        int ratherWord = -1;
        if (parsed && closingAdverb < 0 && !notPhrase && norm(p_) == "," &&
            norm(p_ + 1) == "rather than" &&
            [&] {
                // (an adverb may stand between: "rather than directly in ...")
                const size_t q = p_ + 2 + (notPhraseAdverb(p_ + 2) ? 1 : 0);
                return isPrep(q) && norm(q) != "to" && canStartNp(q + 1);
            }()) {
            const size_t saveRather = p_;
            const size_t markRather = r_.nodes.size();
            ratherWord = static_cast<int>(p_ + 1);
            p_ += 2;
            const int notAdverb = notPhraseAdverb(p_) ? static_cast<int>(p_++) : -1;
            Pp pp = parsePp(root, false);
            if (pp.object.head >= 0 && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                setClass(ratherWord, WordClass::Conjunction);
                pp.notWord = ratherWord;
                pp.notAdverb = notAdverb;
                if (notAdverb >= 0) setClass(notAdverb, WordClass::Adverb);
                c->pps.push_back(std::move(pp));
                ratherPhrase = true;
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = saveRather;
                dropNodesFrom(markRather);
                ratherWord = -1;
            }
        }
        // "..., to be consistent with other commands.": a purpose closing the sentence after a
        // comma, said first (…と一貫性を持たせるために、).
        std::unique_ptr<Clause> closingPurpose;
        int closingTo = -1;
        // (", in order to ensure ...": the same purpose.)
        // (", either to deallocate or preallocate it": one purpose or the other.)
        const size_t inOrder = norm(p_ + 1) == "in" && norm(p_ + 2) == "order" ? 2
                               : norm(p_ + 1) == "either" && norm(p_ + 2) == "to" ? 1
                                                                                    : 0;
        if (parsed && closingAdverb < 0 && !notPhrase && !ratherPhrase && whetherWord < 0 &&
            norm(p_) == "," && norm(p_ + 1 + inOrder) == "to" &&
            (isBe(norm(p_ + 2 + inOrder)) ||
             (verbReading(p_ + 2 + inOrder) && verbReading(p_ + 2 + inOrder)->infl == kInflNone &&
              !isNounOnly(p_ + 2 + inOrder) && !isCapitalised(p_ + 2 + inOrder)))) {
            const size_t savePurpose = p_;
            const size_t markPurpose = r_.nodes.size();
            for (size_t k = p_ + 1; k < p_ + 1 + inOrder; ++k)
                setClass(static_cast<int>(k), WordClass::Particle);
            closingTo = static_cast<int>(p_ + 1 + inOrder);
            p_ += 2 + inOrder;
            auto vp = parseVerbPhrase(root, false);
            if (isClause(*vp) && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                setClass(static_cast<int>(savePurpose), WordClass::Punctuation);
                setClass(closingTo, WordClass::Particle);
                closingPurpose = std::move(vp);
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = savePurpose;
                dropNodesFrom(markPurpose);
                closingTo = -1;
            }
        }
        // "... be liable for any claim, damages or other liability, arising from the use of
        // the software.": in a licence an -ing participle closing the sentence after a comma
        // describes the list the clause ends with, said before it (ソフトウェアの使用から生じる
        // 請求、損害、または他の責任について); so after the grounds of a whether.
        const bool commaBefore = norm(p_) == ",";
        if (parsed && legal_ && closingAdverb < 0 && !notPhrase &&
            (commaBefore || whetherWord >= 0) &&
            (startsWith(norm(p_ + (commaBefore ? 1 : 0)), "arising ") ||
             startsWith(norm(p_ + (commaBefore ? 1 : 0)), "resulting "))) {
            const int end = whetherWord >= 0 ? whetherWord - 2 : static_cast<int>(p_) - 1;
            const auto tailOf = [](NounPhrase& np) {
                NounPhrase* t = &np;
                while (t->next) t = t->next.get();
                return t;
            };
            // ("damages however caused and on any theory of liability, whether ...": adverbs
            // of the clause may stand between the list and the grounds.)
            const auto reaches = [&](int last) {
                if (last == end) return true;
                if (whetherWord < 0 || last > end) return false;
                for (int k = last + 1; k <= end; ++k)
                    if (!(isAdverb(static_cast<size_t>(k)) || norm(static_cast<size_t>(k)) == "and"))
                        return false;
                return true;
            };
            NounPhrase* target = nullptr;
            for (Pp& pp : c->pps)
                if (pp.object.head >= 0 && reaches(tailOf(pp.object)->last)) target = &pp.object;
            if (!target && c->object && c->object->head >= 0 && tailOf(*c->object)->last == end)
                target = &*c->object;
            // ("consequential damages, including lost profits, arising out of ...": the list
            // the inclusion is said of.)
            for (size_t k = 1; target && k < c->pps.size(); ++k)
                if (target == &c->pps[k].object && c->pps[k].prep >= 0 &&
                    startsWith(norm(static_cast<size_t>(c->pps[k].prep)), "including") &&
                    c->pps[k - 1].object.head >= 0)
                    target = &c->pps[k - 1].object;
            NounPhrase* tail = target ? tailOf(*target) : nullptr;
            // ("any damages whatsoever resulting from loss of use, ..., arising out of ...": a
            // participle already there stays, the second said before it.)
            if (tail && tail->relative && !tail->alsoRelative && !tail->pronoun &&
                whetherWord >= 0 && startsWith(norm(tail->relative->vg.verb >= 0
                                                        ? static_cast<size_t>(tail->relative->vg.verb)
                                                        : 0),
                                               "resulting")) {
                std::unique_ptr<Clause> first = std::move(tail->relative);
                const size_t saveList = p_;
                const size_t markList = r_.nodes.size();
                if (commaBefore) ++p_;
                if (parseParticiplePhrase(*tail, c->node, false) && tail->relative &&
                    (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                    if (commaBefore) setClass(static_cast<int>(saveList), WordClass::Punctuation);
                    tail->alsoRelative = std::move(tail->relative);
                    c->last = static_cast<int>(p_) - 1;
                    closeNode(c->node, c->last);
                } else {
                    p_ = saveList;
                    dropNodesFrom(markList);
                }
                tail->relative = std::move(first);
                tail = nullptr;
            }
            if (tail && !tail->relative && !tail->pronoun) {
                const size_t saveList = p_;
                const size_t markList = r_.nodes.size();
                if (commaBefore) ++p_;
                if (parseParticiplePhrase(*tail, c->node, false) &&
                    (!at(p_) || (isPunct(p_) && norm(p_) != ",") ||
                     // (", even if advised of the possibility of such damage" after it)
                     (norm(p_) == "," && startsWith(norm(p_ + 1), "even")))) {
                    if (commaBefore) setClass(static_cast<int>(saveList), WordClass::Punctuation);
                    target->listRelative = true;
                    c->last = static_cast<int>(p_) - 1;
                    closeNode(c->node, c->last);
                } else {
                    tail->relative.reset();
                    p_ = saveList;
                    dropNodesFrom(markList);
                }
            }
        }
        // "..., separated by commas.", "..., starting with the oldest entry.": a participle
        // phrase closing the sentence after a comma says how the clause holds; it is said
        // before the clause in its te form (コンマで区切られて、, 最も古い項目から始めて、).
        // ("..., both for small operands and huge operands.", "..., both for small files and
        // for large files.": the two cases the clause holds for, 小さなオペランドと巨大な
        // オペランドの両方に対して, said with the clause's phrases.)
        if (parsed && closingAdverb < 0 && !notPhrase && whetherWord < 0 && norm(p_) == "," &&
            norm(p_ + 1) == "both" && isPrep(p_ + 2) && canStartNp(p_ + 3) &&
            !isOneOf(norm(p_ + 2), {"of", "to"}) && (c->vg.verb >= 0 || c->vg.copula)) {
            const size_t saveBoth = p_;
            const size_t markBoth = r_.nodes.size();
            const int both = static_cast<int>(p_ + 1);
            p_ += 2;
            Pp pp = parsePp(c->node, false);
            if (pp.object.head >= 0 && !pp.object.next && norm(p_) == "and" &&
                norm(p_ + 1) == norm(static_cast<size_t>(pp.prep)) && canStartNp(p_ + 2)) {
                const int conj = static_cast<int>(p_++);
                Pp second = parsePp(c->node, false);
                if (second.object.head >= 0) {
                    pp.object.conjWord = conj;
                    setClass(conj, WordClass::Conjunction);
                    pp.object.next = std::make_unique<NounPhrase>(std::move(second.object));
                }
            }
            if (pp.object.head >= 0 && pp.object.next && !pp.object.next->next &&
                pp.object.both < 0 && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                setClass(static_cast<int>(saveBoth), WordClass::Punctuation);
                setClass(both, WordClass::Conjunction);
                pp.object.both = both;
                c->pps.push_back(std::move(pp));
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = saveBoth;
                dropNodesFrom(markBoth);
            }
        }
        std::unique_ptr<Clause> closingParticiple;
        std::unique_ptr<Clause> closingFollowed;
        int closingFollowedComma = -1;
        // ("..., originally developed for the GNOME Project": an adverb in -ly may open it.)
        const size_t closingEd =
            p_ + 1 + (endsWith(norm(p_ + 1), "ly") && isAdverb(p_ + 1) &&
                      !has(p_ + 1, WordClass::Adjective) && !has(p_ + 1, WordClass::Noun) &&
                      !verbReading(p_ + 1));
        if (parsed && closingAdverb < 0 && !notPhrase && whetherWord < 0 && norm(p_) == "," &&
            !isFunctionWord(closingEd) && !isCapitalised(closingEd) &&
            ((reading(closingEd, WordClass::Verb, kInflEd) && participleForm(norm(closingEd)) &&
              !has(closingEd, WordClass::Noun) && isPrep(closingEd + 1)) ||
             (isOneOf(norm(p_ + 1), {"starting", "beginning"}) &&
              isOneOf(norm(p_ + 2), {"with", "from"})) ||
             // ("..., using range notation": the means, 範囲表記を使用して、; "..., following the
             // uniform distribution", "..., ignoring locale": the way, 一様分布に従って、)
             (isOneOf(norm(p_ + 1), {"using", "following", "ignoring"}) && canStartNp(p_ + 2) &&
              !(norm(p_ + 1) == "following" && norm(p_ + 2) == ":")))) {
            const size_t saveParticiple = p_;
            const size_t markParticiple = r_.nodes.size();
            ++p_;
            const bool starting =
                isOneOf(norm(p_), {"starting", "beginning", "using", "following", "ignoring"});
            auto vp = parseVerbPhrase(root, starting);
            // ("..., collected by the system while the program was running": a clause of
            // time closing the participle is its own.)
            if (isClause(*vp) && !starting && !vp->innerSub && norm(p_) == "while" &&
                norm(static_cast<size_t>(vp->vg.verb) + 1) == "by") {
                const size_t saveSub = p_;
                const size_t markSub = r_.nodes.size();
                const int word = static_cast<int>(p_++);
                auto sub = parseSubordinate(vp->node);
                if (sub && isClause(*sub) && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                    vp->innerSub = std::move(sub);
                    vp->innerSubWord = word;
                    vp->last = static_cast<int>(p_) - 1;
                    closeNode(vp->node, vp->last);
                } else {
                    p_ = saveSub;
                    dropNodesFrom(markSub);
                }
            }
            if (isClause(*vp) && (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                vp->vg.gerund = false;
                vp->vg.passive = !starting;
                vp->kind = ClauseKind::Imperative;  // its te form
                // ("Several modes can be given, separated by commas.": after the verb that
                // ends the clause it says how that verb's act is done, said right before the
                // verb as a means is, コンマで区切って指定できます; "separated" and "delimited"
                // say what is done to the items, actively.)
                const Reading* how = reading(static_cast<size_t>(vp->vg.verb), WordClass::Verb);
                if (how && isOneOf(how->lemma, {"separate", "delimit"}) && !vp->byAgent &&
                    !vp->object)
                    vp->vg.passive = false;
                // ("..., followed by one or more identifiers.": what comes after what the
                // statement names, said after it, その後に…が続きます.)
                const bool followed = how && isOneOf(how->lemma, {"follow", "precede"}) &&
                                      !vp->byAgent && !vp->object && !vp->pps.empty() &&
                                      norm(static_cast<size_t>(vp->pps.front().prep)) == "by" &&
                                      vp->pps.front().prep == vp->vg.verb + 1 &&
                                      vp->pps.front().object.head >= 0 && !vp->vpNext &&
                                      vp->adverbs.empty() && c->kind == ClauseKind::Statement &&
                                      c->vg.verb >= 0 && !c->vg.copula && !c->question &&
                                      !overrides_.count(vp->vg.verb);
                // ("libxml2 is an XML toolkit ..., originally developed for the GNOME
                // Project.": after be and its noun, where the thing came from, said after it
                // as a statement of its own, …ツールキットで、もともと…開発されました.)
                const bool origin =
                    !starting && !followed && c->kind == ClauseKind::Statement && c->vg.copula &&
                    c->vg.neg < 0 && !c->question && c->complementNp &&
                    c->complementNp->head >= 0 && !c->vpNext && vp->adverbs.size() == 1 &&
                    isOneOf(norm(static_cast<size_t>(vp->adverbs.front())),
                            {"originally", "initially"});
                // ("..., originally written by the authors": its by-phrase names who made the
                // thing, 作者によって, not a means.)
                if (origin && !vp->byAgent) {
                    const auto by = std::find_if(vp->pps.begin(), vp->pps.end(), [&](const Pp& pp) {
                        return pp.prep >= 0 && norm(static_cast<size_t>(pp.prep)) == "by" &&
                               pp.object.head >= 0;
                    });
                    if (by != vp->pps.end()) {
                        vp->byWord = by->prep;
                        vp->byAgent = std::move(by->object);
                        vp->pps.erase(by);
                    }
                }
                // ("displays information about the resources, collected by the system": a
                // passive with its doer after the object closing the clause describes that
                // object, システムが収集したリソースについての情報を表示します, not how the
                // clause holds.)
                // (after verbs joined by and or then, the last verb's object)
                Clause* lastVerb = c.get();
                while (lastVerb->vpNext) lastVerb = lastVerb->vpNext.get();
                const bool describesObject =
                    !starting && !followed && !origin && how && vp->vg.passive &&
                    !isOneOf(how->lemma, {"separate", "delimit", "follow", "precede"}) &&
                    !vp->byAgent && !vp->object && !vp->pps.empty() &&
                    norm(static_cast<size_t>(vp->pps.front().prep)) == "by" &&
                    vp->pps.front().prep == vp->vg.verb + 1 &&
                    vp->pps.front().object.head >= 0 && !vp->pps.front().object.gerund &&
                    !vp->vpNext && lastVerb->vg.verb >= 0 && !lastVerb->vg.copula &&
                    lastVerb->object && lastVerb->object->head >= 0 &&
                    !lastVerb->object->pronoun &&
                    lastVerb->object->last == static_cast<int>(saveParticiple) - 1 &&
                    !lastVerb->object->relative && !lastVerb->object->next &&
                    !overrides_.count(vp->vg.verb);
                if (describesObject) {
                    vp->byWord = vp->pps.front().prep;
                    vp->byAgent = std::move(vp->pps.front().object);
                    vp->pps.erase(vp->pps.begin());
                    vp->kind = ClauseKind::Statement;
                    setClass(static_cast<int>(saveParticiple), WordClass::Punctuation);
                    lastVerb->object->relative = std::move(vp);
                } else if (origin) {
                    vp->kind = ClauseKind::Statement;
                    vp->vg.past = true;
                    closingFollowed = std::move(vp);
                    closingFollowedComma = static_cast<int>(saveParticiple);
                    setClass(closingFollowedComma, WordClass::Punctuation);
                } else if (followed) {
                    vp->byWord = vp->pps.front().prep;
                    vp->byAgent = std::move(vp->pps.front().object);
                    vp->pps.erase(vp->pps.begin());
                    vp->followedBy = true;
                    vp->precededBy = how->lemma == "precede";
                    vp->vg.passive = false;
                    vp->kind = ClauseKind::Statement;
                    vp->vg.past = c->vg.past;
                    closingFollowed = std::move(vp);
                    closingFollowedComma = static_cast<int>(saveParticiple);
                    setClass(closingFollowedComma, WordClass::Punctuation);
                } else if (!starting && !c->means && c->vg.verb >= 0 && !c->vg.copula &&
                    !(how && isOneOf(how->lemma, {"follow", "precede"})) &&
                    c->vg.verb == static_cast<int>(saveParticiple) - 1 && !c->vpNext &&
                    c->kind == ClauseKind::Statement) {
                    setClass(static_cast<int>(saveParticiple), WordClass::Punctuation);
                    c->means = std::move(vp);
                } else {
                    closingParticiple = std::move(vp);
                }
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = saveParticiple;
                dropNodesFrom(markParticiple);
            }
        }
        // "This is a bugfix release, fixing a few issues": an -ing phrase closing the sentence
        // after a comma says what the subject does besides, after the clause (…で、…を修正
        // します).
        std::unique_ptr<Clause> closingAct;
        int closingActComma = -1;
        // ("..., thus giving the user control", "..., thereby freeing space": what the act
        // brings about, それにより、….)
        const int thusWord = parsed && norm(p_) == "," &&
                                     isOneOf(norm(p_ + 1), {"thus", "thereby"}) &&
                                     choiceFor(norm(p_ + 1), "", "").empty()
                                 ? static_cast<int>(p_ + 1)
                                 : -1;
        const size_t actAt = thusWord >= 0 ? p_ + 2 : p_ + 1;
        int closingThus = -1;
        if (closingFollowed) {
            closingAct = std::move(closingFollowed);
            closingActComma = closingFollowedComma;
        }
        if (parsed && !closingParticiple && !closingAct && closingAdverb < 0 && !notPhrase &&
            whetherWord < 0 && norm(p_) == "," &&
            // ("Filter the lines from INPUT, writing to OUTPUT": an instruction's second step
            // too, 取り除き、…書き込んでください.)
            ((c->kind == ClauseKind::Statement && c->subject) ||
             (c->kind == ClauseKind::Imperative && c->object && thusWord < 0)) &&
            reading(actAt, WordClass::Verb, kInflIng) && endsWith(norm(actAt), "ing") &&
            !isFunctionWord(actAt) && !isPrep(actAt) && !isCapitalised(actAt) &&
            !isNounOnly(actAt) && (canStartNp(actAt + 1) || isPrep(actAt + 1))) {
            const size_t saveAct = p_;
            const size_t markAct = r_.nodes.size();
            if (thusWord >= 0) {
                closingThus = thusWord;
                ++p_;
            }
            ++p_;
            auto vp = parseVerbPhrase(root, true);
            // ("..., running on one machine while debugging a program on another": a clause of
            // its own time or condition, said first within it.)
            if (isClause(*vp) && vp->vg.verb >= 0 && !vp->innerSub && startsSubordinate(p_)) {
                innerSubordinate(*vp, root, false);
            }
            // ("This is a bugfix release, fixing a few issues", "X is a library for ...,
            // operating on integers": after be and a noun, what that thing does, said before
            // it, …を修正するバグ修正リリースです.)
            NounPhrase* described =
                c->kind == ClauseKind::Statement && c->vg.copula && c->vg.neg < 0 &&
                        c->complementNp && c->complementNp->head >= 0 &&
                        !c->complementNp->pronoun && !c->complementNp->relative &&
                        !c->complementNp->next && !c->vpNext
                    ? &*c->complementNp
                    : nullptr;
            if (described && closingThus < 0 && isClause(*vp) && vp->vg.verb >= 0 &&
                !vp->innerSub && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                setClass(static_cast<int>(saveAct), WordClass::Punctuation);
                vp->vg.gerund = false;
                vp->kind = ClauseKind::Statement;
                vp->subjectGap = true;
                described->relative = std::move(vp);
                described->relativeComma = static_cast<int>(saveAct);
            } else if (isClause(*vp) && vp->vg.verb >= 0 &&
                       (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                closingActComma = static_cast<int>(saveAct);
                setClass(closingActComma, WordClass::Punctuation);
                vp->vg.gerund = false;
                vp->subjectGap = false;
                vp->kind = c->kind;
                vp->vg.past = c->vg.past;
                closingAct = std::move(vp);
            } else {
                p_ = saveAct;
                dropNodesFrom(markAct);
                closingThus = -1;
            }
        }
        // A subordinate clause after the main one goes before it in Japanese.
        size_t save = p_;
        const size_t subNodeMark = r_.nodes.size();
        // ("..., even when preceded by ...": the comma goes with it.)
        if (parsed && norm(p_) == "," && norm(p_ + 1) == "even" && startsSubordinate(p_ + 2) &&
            !sub)
            ++p_;
        // ("..., especially if the releases are far apart": the condition stressed, 特に…場合は.)
        if (parsed && norm(p_) == "," && isOneOf(norm(p_ + 1), {"especially", "particularly"}) &&
            startsSubordinate(p_ + 2) && choiceFor(norm(p_ + 1), "", "").empty()) {
            setClass(static_cast<int>(p_++), WordClass::Punctuation);
            especiallyWord_ = static_cast<int>(p_++);
            setClass(especiallyWord_, WordClass::Adverb);
        }
        // ("Repair the files, if possible, if they are corrupted", "I would appreciate it, as
        // a courtesy, if ...": an adverb between commas before a condition or a reason closing
        // the clause is the clause's own; the condition is said first all the same, not left
        // after the clause.)
        int commaAdverb = -1;
        if (parsed && norm(p_) == "," && at(p_ + 2) && norm(p_ + 2) == "," &&
            isAdverb(p_ + 1) && !has(p_ + 1, WordClass::Verb) && !has(p_ + 1, WordClass::Noun) &&
            !isPrep(p_ + 1) && !subordinator(norm(p_ + 1)) &&
            !overrides_.count(static_cast<int>(p_ + 1)) && startsSubordinate(p_ + 3)) {
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            commaAdverb = static_cast<int>(p_ + 1);
            setClass(commaAdverb, WordClass::Adverb);
            setClass(static_cast<int>(p_ + 2), WordClass::Punctuation);
            c->adverbs.push_back(commaAdverb);
            p_ += 3;
        }
        // ("... from the standard directories and only if they have ...": the and adds the
        // condition to what the clause already limits, 場合にのみ.)
        if (parsed && norm(p_) == "and" && isOneOf(norm(p_ + 1), {"only", "even"}) &&
            subordinator(norm(p_ + 2)) && startsSubordinate(p_ + 2))
            setClass(static_cast<int>(p_++), WordClass::Conjunction);
        if (parsed && at(p_ + 1) &&
            (isOneOf(norm(p_), {"only", "even", "just"}) || closeBefore(p_)) &&
            subordinator(norm(p_ + 1))) {
            // "only if": 場合にのみ; "even if": 場合でも; "just before": 直前に.
            if (norm(p_) == "even") evenWord_ = static_cast<int>(p_);
            if (norm(p_) == "only") onlyWord_ = static_cast<int>(p_);
            if (closeBefore(p_)) closeWord_ = static_cast<int>(p_);
            ++p_;
        }
        // (A clause may have one before it and one after it: both go before it.)
        std::unique_ptr<Clause> trailing;
        int trailingWord = -1;
        // "..., provided that you ...", "..., unless ...": the comma before it goes too.
        if (parsed && norm(p_) == "," && startsSubordinate(p_ + 1)) ++p_;
        // ("... more than one year after the cause of action arose": how long after.)
        std::unique_ptr<NounPhrase> duration;
        int durationBound = -1;
        if (const size_t link = parsed ? durationBeforeSubordinate(p_) : 0; link > 0) {
            if (norm(p_ + 1) == "than") {
                durationBound = static_cast<int>(p_);
                setClass(durationBound, WordClass::Adverb);
                setClass(durationBound + 1, WordClass::Conjunction);
                p_ += 2;
            }
            duration = std::make_unique<NounPhrase>(parseNp(root, false));
            if (duration->head < 0 || p_ != link) {
                p_ = save;
                dropNodesFrom(subNodeMark);
                duration.reset();
                durationBound = -1;
            }
        }
        if (parsed && startsSubordinate(p_)) {
            trailingWord = static_cast<int>(p_++);
            trailing = parseSubordinate(root);
            if (trailing && duration) {
                trailing->duration = std::move(duration);
                trailing->durationBound = durationBound;
            }
            if (isClause(*trailing)) joinSecondSubordinate(*trailing, root);
            // ("The tool waits until the socket is created and then connects to it": the act
            // after "and then" is the next one of the sentence's subject, not of the time or
            // condition, ソケットが作成されるまで待ち、その後それに接続します.)
            if (isClause(*trailing) && trailing->subject && trailing->subject->head >= 0 &&
                trailing->vpNext && trailing->vpConj >= 0 &&
                norm(static_cast<size_t>(trailing->vpConj)) == "and" &&
                norm(static_cast<size_t>(trailing->vpConj) + 1) == "then" && !c->vpNext &&
                c->kind == ClauseKind::Statement && !c->question && c->vg.verb >= 0) {
                c->vpConj = trailing->vpConj;
                c->vpNext = std::move(trailing->vpNext);
                trailing->vpConj = -1;
            }
            // ("..., because the process does not become a controller when it is invoked": a
            // time or condition closing a reason is the reason's own, said first within it,
            // 呼び出されたとき、プロセスがコントローラーにならないので.)
            // (So is one that holds even then, "... since it can damage the file system even
            // if it is mounted read-only": マウントされていても、…損なうことがあるので.)
            // (And a since of a past event closing a reason in the perfect is the time that
            // reason counts from: "because it has been modified since the target was built",
            // ビルドされて以来変更されたため.)
            const bool sinceOfPerfect = at(p_) && norm(p_) == "since" && trailing->vg.perfect &&
                                        !trailing->vg.past && startsSubordinate(p_);
            const bool evenNext = at(p_ + 1) && norm(p_) == "even" && evenWord_ < 0 &&
                                  isOneOf(norm(p_ + 1), {"if", "when"}) &&
                                  startsSubordinate(p_ + 1);
            if (isClause(*trailing) && !trailing->nextSub && !trailing->innerSub &&
                isOneOf(norm(static_cast<size_t>(trailingWord)), {"because", "since", "as"}) &&
                at(p_) &&
                ((isOneOf(norm(p_), {"when", "after", "before", "if"}) &&
                  startsSubordinate(p_)) ||
                 sinceOfPerfect || evenNext)) {
                const size_t saveEven = p_;
                const bool even = evenNext;
                if (even) evenWord_ = static_cast<int>(p_++);
                innerSubordinate(*trailing, root, false);
                if (even && p_ == saveEven + 1) {
                    p_ = saveEven;
                    evenWord_ = -1;
                }
                if (sinceOfPerfect && trailing->innerSub &&
                    trailing->innerSubWord == static_cast<int>(saveEven))
                    trailing->innerSubMain = true;
            }
            // "UTF-8 will only work if ...", "This only has an effect if ...": an only before
            // the verb limits the condition after the clause, 場合にのみ動作します.
            // (Not "is only sent once, even if ...": the even is the condition's own, 場合でも.)
            if (isClause(*trailing) && !trailing->nextSub && onlyWord_ < 0 &&
                isOneOf(norm(static_cast<size_t>(trailingWord)), {"if", "when"}) &&
                !(trailingWord > 0 && norm(static_cast<size_t>(trailingWord - 1)) == "even")) {
                // (Not one that limits a count: "is only performed once, when ...", 一度だけ.)
                auto only = std::find_if(c->adverbs.begin(), c->adverbs.end(), [&](int a) {
                    return norm(static_cast<size_t>(a)) == "only" && a < trailingWord &&
                           !isOneOf(norm(static_cast<size_t>(a) + 1), {"once", "twice"}) &&
                           !(static_cast<size_t>(a) + 2 < static_cast<size_t>(trailingWord) &&
                             isOneOf(norm(static_cast<size_t>(a) + 2), {"once", "twice"}));
                });
                if (only != c->adverbs.end()) {
                    onlyWord_ = *only;
                    onlyOfCondition_ = trailingWord;
                    c->adverbs.erase(only);
                } else if (c->object && c->object->only >= 0 &&
                           c->object->only < c->object->first && c->vg.verb >= 0 &&
                           c->object->only < c->vg.verb) {
                    onlyWord_ = std::exchange(c->object->only, -1);
                    onlyOfCondition_ = trailingWord;
                }
            }
            if (!isClause(*trailing)) {
                p_ = save;
                dropNodesFrom(subNodeMark);
                trailing.reset();
                trailingWord = -1;
                especiallyWord_ = -1;
                if (commaAdverb >= 0) std::erase(c->adverbs, commaAdverb);
            } else if (mannerOfAs(*trailing, trailingWord)) {
                trailing->vg.past = true;  // (受け取ったとおりに)
            }
            // "Fix it to avoid a crash if the replay fails and to make sure ...", "The default
            // is to use system mode when called by root and to use user mode ...": a second
            // infinitive after the condition shows the condition was the first infinitive's
            // own (失敗した場合にクラッシュを避け、…確認する).
            if (trailing && !sub && c->infinitive && !c->infinitive->vpNext &&
                !c->infinitive->innerSub && !c->infinitive->subject && !trailing->nextSub &&
                isOneOf(norm(static_cast<size_t>(trailingWord)), {"if", "when", "unless"}) &&
                norm(p_) == "and" && norm(p_ + 1) == "to" && verbReading(p_ + 2) &&
                verbReading(p_ + 2)->infl == kInflNone && !isNounOnly(p_ + 2)) {
                const size_t saveSecond = p_;
                const size_t markSecond = r_.nodes.size();
                Clause& act = *c->infinitive;
                auto next = startSecondVerb(act);
                setClass(static_cast<int>(p_), WordClass::Particle);
                ++p_;
                next->first = static_cast<int>(p_);
                parseSecondVerb(*next);
                if (isClause(*next) && startsSubordinate(p_)) innerSubordinate(*next, root, false);
                if (isClause(*next) && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                    act.innerSub = std::move(trailing);
                    act.innerSubWord = trailingWord;
                    act.vpNext = std::move(next);
                    act.last = act.vpNext->last;
                    closeNode(act.node, act.last);
                    c->last = act.last;
                    closeNode(c->node, c->last);
                    trailingWord = -1;
                    especiallyWord_ = -1;
                } else {
                    p_ = saveSecond;
                    dropNodesFrom(markSecond);
                    act.vpConj = -1;
                }
            }
            // ("This shows that you can do without a script if you write the test on one
            // line": a condition or time closing a clause that a verb of saying or showing
            // takes, with no comma before it, is that clause's own, said first within it,
            // テストを1行で書く場合、…済ませることができることを示します.)
            if (trailing && !sub && c->thatClause && isClause(*c->thatClause) && c->thatWord >= 0 &&
                norm(static_cast<size_t>(c->thatWord)) == "that" && !c->thatClause->innerSub &&
                !c->thatClause->question && !trailing->nextSub &&
                c->kind == ClauseKind::Statement && c->vg.verb >= 0 && c->vg.neg < 0 &&
                trailingWord > 0 && norm(static_cast<size_t>(trailingWord - 1)) != "," &&
                isOneOf(norm(static_cast<size_t>(trailingWord)), {"if", "when", "unless"}) &&
                (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                const Reading* says = reading(static_cast<size_t>(c->vg.verb), WordClass::Verb);
                if (says && isOneOf(says->lemma, {"show", "mean", "require", "specify", "indicate",
                                                  "imply", "say", "state"})) {
                    c->thatClause->innerSub = std::move(trailing);
                    c->thatClause->innerSubWord = trailingWord;
                    c->thatClause->innerSubMain = true;
                    trailingWord = -1;
                    especiallyWord_ = -1;
                }
            }
            // "..., as you receive it, in any medium, provided that ...": a phrase between
            // commas goes with the clause, and a second subordinate clause after it is said
            // first too.
            if (trailing && !sub && norm(p_) == "," && isPrep(p_ + 1) && canStartNp(p_ + 2) &&
                !startsSubordinate(p_ + 1) && norm(p_ + 1) != "of") {
                const size_t savePhrase = p_;
                const size_t markPhrase = r_.nodes.size();
                ++p_;
                Pp pp = parsePp(c->node, false);
                size_t k = p_;
                if (pp.object.head >= 0 && norm(k) == "," && startsSubordinate(k + 1)) {
                    c->last = static_cast<int>(k) - 1;
                    closeNode(c->node, c->last);
                    p_ = k + 2;
                    const int secondWord = static_cast<int>(k + 1);
                    auto second = parseSubordinate(root);
                    if (isClause(*second)) joinSecondSubordinate(*second, root);
                    if (isClause(*second)) {
                        c->pps.push_back(std::move(pp));
                        sub = std::move(second);
                        subWord = secondWord;
                    } else {
                        p_ = savePhrase;
                        dropNodesFrom(markPhrase);
                    }
                } else {
                    p_ = savePhrase;
                    dropNodesFrom(markPhrase);
                }
            }
            // "it's not too bad if the compression takes time, since that needs to be done
            // only once": a second subordinate clause after the first's comma, said first too
            // (…ので、…場合は、).
            // ("calls fork before calling exec so that any children ...": so is a purpose
            // after it with no comma, …ように、…前に、….)
            const bool purposeNext = norm(p_) == "so" && norm(p_ + 1) == "that" &&
                                     startsSubordinate(p_);
            // ("It works when writing to a file as long as the file is regular": so is a
            // condition that bounds the rest, …限り、…ときに動作します.)
            const bool boundNext =
                isOneOf(norm(p_), {"as long as", "so long as", "unless", "provided that"}) &&
                startsSubordinate(p_);
            // ("When entering a namespace, nsenter calls fork before calling exec so that
            // ...": with a clause said first already, the purpose is said first within the
            // time, …ように、…前に….)
            if (trailing && sub && purposeNext && isClause(*trailing) && !trailing->innerSub &&
                !trailing->nextSub)
                innerSubordinate(*trailing, root, false);
            if (trailing && !sub &&
                (purposeNext || boundNext ||
                 (norm(p_) == "," && startsSubordinate(p_ + 1) && norm(p_ + 1) != "so"))) {
                const size_t saveSecond = p_;
                const size_t markSecond = r_.nodes.size();
                const int secondWord = static_cast<int>(purposeNext || boundNext ? p_ : p_ + 1);
                p_ = static_cast<size_t>(secondWord) + 1;
                auto second = parseSubordinate(root);
                if (isClause(*second) && (!at(p_) || isOneOf(norm(p_), {".", "!", ";"}))) {
                    if (!purposeNext && !boundNext)
                        setClass(static_cast<int>(saveSecond), WordClass::Punctuation);
                    sub = std::move(second);
                    subWord = secondWord;
                } else {
                    p_ = saveSecond;
                    dropNodesFrom(markSecond);
                }
            }
        } else {
            p_ = save;
            if (commaAdverb >= 0) std::erase(c->adverbs, commaAdverb);
        }
        // ("The messages are suppressed if ..., and enabled otherwise": the second predicate
        // of the main clause's be comes after the condition.)
        if (trailing && !c->vpNext && !c->question && (c->vg.copula || c->vg.passive) &&
            c->kind == ClauseKind::Statement && sharedBePredicateAt(p_)) {
            parseSharedBePredicate(*c);
            // ("Group is unchanged if missing, but changed to login group if implied by
            // ...": the second predicate keeps a condition of its own, said first within it.)
            if (c->vpNext && startsSubordinate(p_) && norm(p_) != "so")
                innerSubordinate(*c->vpNext, root, false);
            c->last = static_cast<int>(p_) - 1;
            closeNode(c->node, c->last);
        }
        // ("The tool will watch the file system until the socket is created and then connect
        // to it": after the time or condition, "and" and a verb in the main clause's own form,
        // which the subordinate clause did not take, is the main clause's next act, 作成される
        // までファイルシステムを見て、その後それに接続します; a condition after it is its own.)
        if (trailing && isClause(*trailing) && !c->vpNext && !c->question && c->subject &&
            c->kind == ClauseKind::Statement && c->vg.verb >= 0 && !c->vg.copula &&
            norm(p_) == "and") {
            const size_t k = p_ + (isOneOf(norm(p_ + 1), {"then", "only", "also"}) ? 2 : 1);
            const Reading* v = verbReading(k);
            const Reading* first = reading(static_cast<size_t>(c->vg.verb), WordClass::Verb);
            const bool sameForm =
                v && first && !isNounOnly(k) && !isCapitalised(k) && !isFunctionWord(k) &&
                !isBe(norm(k)) && !isHave(norm(k)) &&
                (c->vg.modal >= 0 ? v->infl == kInflNone && !endsWith(norm(k), "s")
                 : c->vg.past    ? reading(k, WordClass::Verb, kInflEd) != nullptr
                 : c->vg.aux.empty() && endsWith(norm(static_cast<size_t>(c->vg.verb)), "s")
                     ? reading(k, WordClass::Verb, kInflS) != nullptr && endsWith(norm(k), "s")
                     : false);
            if (sameForm) {
                const size_t saveNext = p_;
                const size_t markNext = r_.nodes.size();
                auto next = startSecondVerb(*c);
                if (p_ < k && norm(p_) != "then") {
                    next->adverbs.push_back(static_cast<int>(p_));
                    setClass(static_cast<int>(p_), WordClass::Adverb);
                    next->first = static_cast<int>(p_++);
                }
                parseSecondVerb(*next);
                if (next->vg.modal < 0 && c->vg.modal >= 0) {
                    next->vg.modal = c->vg.modal;
                    next->vg.modalName = c->vg.modalName;
                    next->vg.able = c->vg.able;
                    next->vg.future = c->vg.future;
                }
                if (isClause(*next) && startsSubordinate(p_) && norm(p_) != "so") {
                    innerSubordinate(*next, root, false);
                    // (an only before that verb limits the condition, 場合にのみ戻ります)
                    auto only = std::find_if(next->adverbs.begin(), next->adverbs.end(),
                                             [](int a) { return a >= 0; });
                    if (next->innerSub && onlyWord_ < 0 && !next->innerSub->nextSub &&
                        isOneOf(norm(static_cast<size_t>(next->innerSubWord)), {"if", "when"}) &&
                        only != next->adverbs.end() && norm(static_cast<size_t>(*only)) == "only") {
                        onlyWord_ = *only;
                        onlyOfCondition_ = next->innerSubWord;
                        next->adverbs.erase(only);
                    }
                }
                if (isClause(*next) && next->vg.verb >= 0 &&
                    (!at(p_) || isOneOf(norm(p_), {".", "!", ";"}))) {
                    c->vpNext = std::move(next);
                    c->last = static_cast<int>(p_) - 1;
                    closeNode(c->node, c->last);
                } else {
                    p_ = saveNext;
                    dropNodesFrom(markNext);
                    c->vpConj = -1;
                }
            }
        }
        // "..., although usually only one or two are used": a concession after the clause is
        // said after it, as the clause's が (…含めることができますが、通常は…使われます).
        if (trailing && !sub && polite_ && !separate_ && closingAdverb < 0 &&
            whetherWord < 0 && !notPhrase && !closingParticiple && evenWord_ < 0 &&
            (isOneOf(norm(static_cast<size_t>(trailingWord)), {"although", "though", "even though"}) ||
             // ("X landed in v5.17, while the support for Y landed in v6.0": after the comma, a
             // clause with its own subject that is not going on is set against the first.)
             (isOneOf(norm(static_cast<size_t>(trailingWord)), {"while", "whereas"}) &&
              trailing->subject && trailing->subject->head >= 0 && !trailing->vg.progressive &&
              !trailing->subjectGap)) &&
            choiceFor(norm(static_cast<size_t>(trailingWord)), "", "").empty() &&
            trailingWord > 0 &&
            (norm(static_cast<size_t>(trailingWord - 1)) == "," ||
             // ("the external modes read files while the internal modes operate on entries":
             // with no comma, the same kind of thing set against the first.)
             (c->subject && c->subject->head >= 0 && trailing->subject &&
              !c->vg.progressive && c->subject->head != trailing->subject->head &&
              norm(static_cast<size_t>(c->subject->head)) ==
                  norm(static_cast<size_t>(trailing->subject->head)) &&
              [&] {
                  // (told apart by a word before the noun: "the first option ... while the
                  // second option"; not "the program stops while the program loads")
                  const auto kind = [&](const NounPhrase& np) {
                      std::string k;
                      for (int w = np.first; w >= 0 && w < np.head; ++w)
                          if (!isArticle(norm(static_cast<size_t>(w))))
                              k += norm(static_cast<size_t>(w)) + " ";
                      return k;
                  };
                  const std::string a = kind(*c->subject), b = kind(*trailing->subject);
                  return !a.empty() && !b.empty() && a != b;
              }())) &&
            (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
            genClause(*c, true, false, false);
            setClass(trailingWord, WordClass::Conjunction);
            emit("が", trailingWord);
            emitParticle(choiceFor("comma", "", "、"));
            genClause(*trailing, true, false, false);
            continue;
        }
        // ("The tokens must be quoted when set from a shell, to prevent their expansion.": a
        // purpose closing the sentence after the condition or time written after the clause is
        // said before the clause too, …を防ぐために、.)
        // ("... displays the files, or standard input if no files are specified, in a
        // user-specified format.": so does a phrase closing the sentence after it, said with
        // the clause's verb as the phrases after its comma are.)
        if (trailing && !closingPurpose && norm(p_) == "," && isPrep(p_ + 1) &&
            canStartNp(p_ + 2) && !startsSubordinate(p_ + 1) && !toVerbAt(p_ + 1) &&
            !isOneOf(norm(p_ + 1), {"of", "to"})) {
            const size_t savePhrase = p_;
            const size_t markPhrase = r_.nodes.size();
            ++p_;
            Clause* host = closingVerb();
            Pp pp = parsePp(host->node, false);
            if (pp.object.head >= 0 && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                setClass(static_cast<int>(savePhrase), WordClass::Punctuation);
                host->pps.push_back(std::move(pp));
                if (host != c.get()) {
                    host->last = static_cast<int>(p_) - 1;
                    closeNode(host->node, host->last);
                }
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = savePhrase;
                dropNodesFrom(markPhrase);
            }
        }
        if (trailing && !closingPurpose && norm(p_) == "," && toVerbAt(p_ + 1)) {
            const size_t savePurpose = p_;
            const size_t markPurpose = r_.nodes.size();
            p_ += 2;
            auto vp = parseVerbPhrase(root, false);
            if (isClause(*vp) && (vp->vg.verb >= 0 || vp->vg.copula) &&
                (vp->vg.modal < 0 || vp->vg.modalName == "can") &&
                (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                setClass(static_cast<int>(savePurpose), WordClass::Punctuation);
                closingTo = static_cast<int>(savePurpose + 1);
                setClass(closingTo, WordClass::Particle);
                closingPurpose = std::move(vp);
                c->last = static_cast<int>(p_) - 1;
                closeNode(c->node, c->last);
            } else {
                p_ = savePurpose;
                dropNodesFrom(markPurpose);
            }
        }
        mainOfSub_ = c.get();
        if (sub) {
            sayButFirst();
            genSubordinate(*sub, subWord);
        }
        // (An adverb opening the clause that links it to what came before, or denies it in
        // every case, is said before what the clause says first though written after it.)
        const auto sayLinkingAdverb = [&] {
            for (int a : c->adverbs)
                if (a == c->first && a != saidAdverb_ &&
                    (a == 0 || isPunct(static_cast<size_t>(a) - 1)) &&
                    isOneOf(norm(static_cast<size_t>(a)),
                            {"otherwise", "however", "therefore", "thus", "instead", "finally",
                             "additionally", "furthermore", "moreover", "for example",
                             "for instance", "in no event", "under no circumstances"}) &&
                    choiceFor(norm(static_cast<size_t>(a)), "", "").empty()) {
                    emit(translation(a, WordClass::Adverb), a);
                    emitParticle(choiceFor("comma", "", "、"));
                    saidAdverb_ = a;
                }
        };
        if (trailing) {
            // ("Otherwise it waits for it to end before proceeding": an adverb opening the
            // clause that links it to what came before is said before the condition or time
            // written after it, そうでない場合、…前に、….)
            if (!sub) sayLinkingAdverb();
            // ("As a special case, cp makes a backup when ...": so is a phrase set off by its
            // comma that opens the sentence, 特別な場合として、…場合、cpは…; not one whose way of
            // setting the scene depends on what it holds, "For each file", "With -p", "In
            // 1995", nor before a reason, which the reason's own order places.)
            if (!sub && !ppSaid_ && c->kind == ClauseKind::Statement && !c->question &&
                !isOneOf(norm(static_cast<size_t>(trailingWord)), {"because", "since", "as"}))
                for (const Pp& pp : c->pps)
                    if (pp.fronted && pp.prep == c->first && pp.prep >= 0 &&
                        (!isOneOf(norm(static_cast<size_t>(pp.prep)),
                                  {"for", "with", "without", "inside", "outside"}) ||
                         // ("With --color=auto, ls emits ... only when ...": an option given
                         // or a thing there is or is not, --color=autoを指定すると、…)
                         withScene(pp)) &&
                        !(pp.object.head >= 0 &&
                          (toks_[static_cast<size_t>(pp.object.head)].kind == TokenKind::Number ||
                           monthAt(static_cast<size_t>(pp.object.head)))) &&
                        (pp.prep == 0 || isPunct(static_cast<size_t>(pp.prep) - 1)) &&
                        pp.object.head >= 0 && pp.conj < 0 && pp.notWord < 0 && pp.node >= 0 &&
                        r_.nodes[static_cast<size_t>(pp.node)].lastWord < trailingWord &&
                        norm(static_cast<size_t>(r_.nodes[static_cast<size_t>(pp.node)].lastWord) +
                             1) == ",") {
                        sayScene(pp, *c);
                        ppSaid_ = &pp;
                        break;
                    }
            const size_t subStart = out_.size();
            const bool movedOnly = onlyOfCondition_ >= 0 && onlyOfCondition_ == trailingWord;
            genSubordinate(*trailing, trailingWord);
            // (So is a clause of before, until, unless or after: これは、インストールする前に…)
            const std::string& subWordText = norm(static_cast<size_t>(trailingWord));
            // (Not after a comma, nor with a pronoun on either side: "..., unless set with
            // the option", "It continues until ...", "fails unless it is empty".)
            const auto pronounSubject = [](const Clause& k) {
                return k.subject && k.subject->pronoun;
            };
            // ("The empty test is true only when ...", "is supported only if ...": what holds
            // only in that case is said of its topic first, …は、…場合にのみ….)
            const bool onlyCase = isOneOf(subWordText, {"if", "when"}) &&
                                  (norm(static_cast<size_t>(trailingWord - 1)) == "only" ||
                                   movedOnly);
            // ("This program is distributed in the hope that it will be useful": the hope the
            // act is done in, said after its topic, このプログラムは有用であることを願って….)
            // ("This is useful if the branch has changed ...": so is the case a quality of
            // use or need holds in, …は、…場合に便利です.)
            const bool useCase = subWordText == "if" && c->vg.modal < 0 && useOrNeedWhen(*c);
            // ("The name is not read as an option even if the name starts with a hyphen": what
            // holds all the same is said of the topic, 名前は、…始まっても…; not after a comma,
            // ", even if ...", said first.)
            const bool evenCase =
                isOneOf(subWordText, {"if", "when"}) &&
                norm(static_cast<size_t>(trailingWord - 1)) == "even" && trailingWord > 1 &&
                !isPunct(static_cast<size_t>(trailingWord - 2)) &&
                !isOneOf(norm(static_cast<size_t>(trailingWord - 2)), {"and", "or"}) &&
                !pronounSubject(*c) && trailing->subject && trailing->subject->head >= 0 &&
                !pronounSubject(*trailing);
            const bool plainLink =
                subWordText == "when" || onlyCase || useCase || evenCase ||
                subWordText == "in the hope that" ||
                (isOneOf(subWordText, {"before", "until", "unless", "after"}) &&
                 norm(static_cast<size_t>(trailingWord - 1)) != "," && !pronounSubject(*c) &&
                 (!pronounSubject(*trailing) || subWordText == "until"));
            // ("This option is ignored when the -n option is also used", "Sed prints an error
            // when commands are missing a filename": a when-clause with a subject of its own,
            // after a main clause about a thing named (not this or it) and not of use or need,
            // is the case the statement holds in, said first: …場合、このオプションは….)
            const bool caseFirst =
                subWordText == "when" && !onlyCase && trailing->subject &&
                trailing->subject->head >= 0 && !trailing->subject->pronoun &&
                !pronounSubject(*c) && c->subject && c->subject->head >= 0 &&
                !(c->subject->first == c->subject->head &&
                  isOneOf(norm(static_cast<size_t>(c->subject->head)), {"this", "that", "it"})) &&
                !useOrNeedWhen(*c) && stateWhen(*trailing) &&
                norm(static_cast<size_t>(trailingWord - 1)) != "cases" &&
                !(c->object && (c->object->relative || c->object->whClause >= 0 ||
                                c->object->howWord >= 0)) &&
                !(c->complementNp && c->complementNp->relative) && !c->thatClause &&
                out_.size() >= subStart + 2 &&
                out_[out_.size() - 2].text == "とき" && out_[out_.size() - 2].word == trailingWord;
            // (with a condition or reason of its own too, "If the lock cannot be acquired,
            // flock waits until it is free": 場合、flockは、…まで待ちます; not with a purpose
            // after it, "... before X so that Y", said first as it is)
            if ((!sub || subWord < trailingWord || norm(static_cast<size_t>(subWord)) != "so") &&
                plainLink && !trailing->nextSub &&
                c->kind == ClauseKind::Statement && !c->question && c->subject &&
                c->subject->head >= 0 && choiceFor(subWordText, "", "").empty() &&
                // (A thing that happens when another does is said in the order of time:
                // システムが起動するとき、サービスは開始します; what goes on until then is
                // said of its topic, flockは…利用できるまで待ちます.)
                !(c->vg.verb >= 0 && !c->vg.passive && !c->vg.copula && c->vg.modal < 0 &&
                  !c->object && !c->thatClause && !c->infinitive && subWordText != "until")) {
                if (caseFirst)
                    // (what should or must be done then: …ときは、)
                    out_[out_.size() - 2].text =
                        c->vg.modal >= 0 && isOneOf(norm(static_cast<size_t>(c->vg.modal)),
                                                    {"should", "must"})
                            ? "ときは"
                            : "場合";
                else
                    whenAfter_.push_back(WhenAfter{subStart, out_.size(), c->subject->first,
                                                   c->subject->last,
                                                   (trailing->subject && useOrNeedWhen(*c)) ||
                                                       useCase});
            }
            // ("The hook catches such lines and aborts the commit when one is found": a
            // when-clause right after the second of two verbs joined by and is the time of that
            // act alone, said before it, …を捕捉し、…見つかったときにコミットを中止します.)
            // (So is a condition or a bound in time: …を開き、…場合は閉じます, …前に閉じます;
            // and so are two acts joined inside what is done, "It can be used to inspect the
            // tree and refuse the commit if ...", …を調べ、…場合はコミットを拒否する….)
            const Clause* pair = c.get();
            while (!pair->vpNext && pair->infinitive && !pair->infinitive->innerSub)
                pair = pair->infinitive.get();
            if (isOneOf(subWordText, {"when", "if", "unless", "before", "after", "until"}) &&
                !trailing->nextSub && pair->vpNext &&
                pair->vpConj >= 0 && norm(static_cast<size_t>(pair->vpConj)) == "and" &&
                trailingWord > pair->vpConj && !pair->vpNext->vpNext &&
                pair->vpNext->vg.verb >= 0 &&
                // (not two verbs of one object, "Deallocate and remove file after ...")
                !(pair->vg.verb >= 0 && pair->vg.verb + 1 == pair->vpConj &&
                  pair->vpNext->object) &&
                norm(static_cast<size_t>(trailingWord - 1)) != "," &&
                choiceFor(subWordText, "", "").empty() && out_.size() >= subStart + 2 &&
                out_[out_.size() - 2].word == trailingWord &&
                isOneOf(out_[out_.size() - 2].text,
                        {"とき", "ときに", "場合", "場合は", "場合にのみ", "限り", "前に", "後で",
                         "後に", "まで", "までは"})) {
                if (!whenAfter_.empty() && whenAfter_.back().subEnd == out_.size())
                    whenAfter_.pop_back();
                whenAfter_.push_back(WhenAfter{subStart, out_.size(), -1, -1, false,
                                               pair->vpConj});
            }
            // ("BCJ2 is not included, because it requires ...": a reason whose it or they is
            // the main clause's subject, left unsaid, is said after that subject as the topic,
            // BCJ2は、…必要とするので、含まれていません.)
            if (!sub && isOneOf(subWordText, {"because", "since", "as"}) && !trailing->nextSub &&
                c->kind == ClauseKind::Statement && !c->question && c->subject &&
                c->subject->head >= 0 && !c->subject->pronoun && !c->subject->next &&
                trailing->subject && trailing->subject->pronoun &&
                trailing->subject->head >= 0 &&
                isOneOf(norm(static_cast<size_t>(trailing->subject->head)), {"it", "they"}) &&
                // (not the it of "it is common to ...", which stands for the act)
                !trailing->infinitive && !trailing->thatClause &&
                choiceFor(subWordText, "", "").empty() && out_.size() >= subStart + 2 &&
                isOneOf(out_[out_.size() - 2].text, {"ので", "ため"}) &&
                out_[out_.size() - 2].word == trailingWord &&
                // (nor one said as the thing it stands for: Cプログラムが…)
                std::all_of(out_.begin() + static_cast<std::ptrdiff_t>(subStart), out_.end(),
                            [&](const Term& t) {
                                return t.word < 0 || (t.word >= trailingWord &&
                                                      t.word != trailing->subject->head &&
                                                      (trailing->last < 0 || t.word <= trailing->last));
                            }))
                whenAfter_.push_back(
                    WhenAfter{subStart, out_.size(), c->subject->first, c->subject->last, false});
            // ("This is because the file is large": a bare "this is" whose reason follows says
            // what the reason is, これは、ファイルが大きいためです.)
            if (!sub && subWordText == "because" && !trailing->nextSub &&
                c->kind == ClauseKind::Statement && !c->question && c->subject &&
                c->subject->pronoun && c->subject->head >= 0 && !c->subject->next &&
                isOneOf(norm(static_cast<size_t>(c->subject->head)), {"this", "that"}) &&
                c->vg.copula && c->vg.verb < 0 && c->vg.neg < 0 && c->vg.modal < 0 &&
                !c->complementNp && c->complementAdj.empty() && c->pps.empty() &&
                c->adverbs.empty() && c->timeWords.empty() && !c->infinitive &&
                !c->thatClause && choiceFor(subWordText, "", "").empty() &&
                out_.size() >= subStart + 2 && out_[out_.size() - 2].text == "ため" &&
                out_[out_.size() - 2].word == trailingWord) {
                whenAfter_.push_back(
                    WhenAfter{subStart, out_.size(), c->subject->first, c->subject->last, false});
            }
            // ("git gc runs quickly while providing good performance": what the subject does
            // alongside, said after the topic as the rest of its act is, git gcは、…を提供しな
            // がら、…; not what may come about while one does it, "wrong settings can lead to
            // wrong decisions while upgrading".)
            if (!sub && subWordText == "while" && !trailing->nextSub && !trailing->subject &&
                c->vg.modal < 0 && !c->vg.passive && c->kind == ClauseKind::Statement &&
                !c->question && c->subject && c->subject->head >= 0 &&
                choiceFor(subWordText, "", "").empty() && out_.size() >= subStart + 2 &&
                out_[out_.size() - 2].text == "ながら" &&
                out_[out_.size() - 2].word == trailingWord &&
                (whenAfter_.empty() || whenAfter_.back().subEnd != out_.size()))
                whenAfter_.push_back(
                    WhenAfter{subStart, out_.size(), c->subject->first, c->subject->last, false});
            // ("The file is copied rather than moved": what it is not, said after the topic as
            // a phrase set against it is, ファイルは、移動されるのではなく、コピーされます.)
            if (!sub && subWordText == "rather than" && !trailing->nextSub &&
                c->kind == ClauseKind::Statement && !c->question && c->subject &&
                c->subject->head >= 0 && choiceFor(subWordText, "", "").empty() &&
                (whenAfter_.empty() || whenAfter_.back().subEnd != out_.size()))
                whenAfter_.push_back(
                    WhenAfter{subStart, out_.size(), c->subject->first, c->subject->last, false});
            // ("This allows you to remove the entries if you stop working with the project":
            // the this whose act brings the rest about is said before a condition or time
            // written after it, これにより、…場合は、…できます; see whenAfter_.)
            if (!sub && !trailing->nextSub && c->subject && c->subject->pronoun &&
                c->subject->head >= 0 && !c->subject->next &&
                isOneOf(norm(static_cast<size_t>(c->subject->head)), {"this", "that"}) &&
                (whenAfter_.empty() || whenAfter_.back().subEnd != out_.size()))
                whenAfter_.push_back(WhenAfter{subStart, out_.size(), -1, -1, false});
            // ("This option allows ..., but keeps the header hidden when printing the table":
            // a when-clause written after a clause with no subject of its own, said inside a
            // sentence already under way, is the time of the act that follows it at once,
            // ときに with no comma.)
            const std::string comma = choiceFor("comma", "", "、");
            // ("Fixed a crash when the user specified ...": what was mended is the fault
            // that showed then, …指定したときの、クラッシュを修正しました, not a fix made then;
            // a short time keeps no comma, 空のときのクラッシュ.)
            const Reading* mended = c->vg.verb >= 0
                                        ? reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)
                                        : nullptr;
            if (subWordText == "when" && !comma.empty() && !trailing->nextSub && !sub &&
                !(c->subject && c->subject->head >= 0) && c->object && c->object->head >= 0 &&
                !c->vg.passive && c->vg.neg < 0 && mended &&
                isOneOf(mended->lemma, {"fix", "correct", "resolve"}) &&
                norm(static_cast<size_t>(trailingWord - 1)) != "," &&
                choiceFor("when", "", "").empty() && out_.size() >= subStart + 2 &&
                out_.back().text == comma && out_.back().word < 0 &&
                out_[out_.size() - 2].word == trailingWord &&
                out_[out_.size() - 2].text == "とき") {
                out_[out_.size() - 2].text = "ときの";
                size_t chars = 0;
                for (size_t k = subStart; k + 1 < out_.size(); ++k)
                    for (unsigned char ch : out_[k].text) chars += (ch & 0xC0) != 0x80;
                if (chars < 20) out_.pop_back();
            }
            if (subWordText == "when" && !comma.empty() && !trailing->nextSub &&
                !(c->subject && c->subject->head >= 0) &&
                norm(static_cast<size_t>(trailingWord - 1)) != "," &&
                choiceFor("when", "", "").empty() && out_.size() >= subStart + 2 &&
                out_.back().text == comma && out_.back().word < 0 &&
                out_[out_.size() - 2].word == trailingWord &&
                isOneOf(out_[out_.size() - 2].text, {"とき", "ときに"}) &&
                (whenAfter_.empty() || whenAfter_.back().subEnd != out_.size())) {
                bool underWay = false;
                for (size_t k = subStart; k-- > 0 && out_[k].text != "。";)
                    underWay = underWay || out_[k].text == comma;
                if (underWay) {
                    out_[out_.size() - 2].text = "ときに";
                    out_.pop_back();
                }
            }
        }
        mainOfSub_ = nullptr;
        if (closingAdverb >= 0) {
            const size_t adverbStart = out_.size();
            emit(translation(closingAdverb, WordClass::Adverb), closingAdverb);
            emitParticle(choiceFor("comma", "", "、"));
            // ("The authors make no warranty, either express or implied, ...": whichever way
            // it is made, said after the topic, 作者は、明示的か黙示的かを問わず、….)
            if (c->kind == ClauseKind::Statement && !c->question && c->subject &&
                c->subject->head >= 0 && endsWith(out_[adverbStart].text, "問わず"))
                whenAfter_.push_back(WhenAfter{adverbStart, out_.size(), c->subject->first,
                                               c->subject->last, false});
        }
        if (eachOne >= 0) {
            const std::string unit = translation(eachUnit, WordClass::Noun);
            if (eachWord < 0) {
                emit("1", eachPrep);  // (1行に)
                emit(unit, eachUnit);
                emitParticle("に");
            } else if (norm(static_cast<size_t>(eachPrep)) == "for") {
                emit(unit, eachUnit);  // (グループごとに)
                emit("ごとに", eachPrep);
            } else {
                emit(translation(eachWord, WordClass::Determiner), eachWord);  // (各列に)
                emit(unit, eachUnit);
                emit("に", eachPrep);
            }
            emit("1", eachOne);
            if (eachThing >= 0)
                emit(translation(eachThing, WordClass::Noun), eachThing);
            else
                emitParticle("つ");
            emitParticle("ずつ");
            emitParticle(choiceFor("comma", "", "、"));
        }
        if (whetherWord >= 0) {
            for (const Ground& g : grounds) {
                if (g.np)
                    genNp(*g.np);
                else
                    emit(groundsOfAction && norm(static_cast<size_t>(g.word)) == "otherwise"
                             ? "その他の行為"
                             : g.text,
                         g.word);
            }
            if (groundIncludes) {
                // 不法行為（過失その他を含む）
                emit("（", includesWord - 1);
                genNp(*groundIncludes);
                if (includesOr >= 0) {
                    setClass(includesOr, WordClass::Conjunction);
                    setClass(includesOr + 1, WordClass::Adverb);
                    emit("その他", includesOr + 1);
                }
                emit("を含む", includesWord);
                emit("）", groundIncludes->last + (includesOr >= 0 ? 3 : 1));
            }
            emit(groundsByPrep && !groundsOfAction ? "のいずれによるかを問わず"
                                                   : "のいずれであるかを問わず",
                 whetherWord);
            emitParticle(choiceFor("comma", "", "、"));
        }
        if (besides) {
            genNp(*besides);
            translation(besidesWord, WordClass::Preposition);
            emit(choose(besidesWord, "に加えて"), besidesWord);
            emitParticle(choiceFor("comma", "", "、"));
        }
        if (givenPhrase) {
            genNp(*givenPhrase);
            translation(givenWord, WordClass::Preposition);
            emit(choose(givenWord, "があれば"), givenWord);
            emitParticle(choiceFor("comma", "", "、"));
        }
        // (What the clause is not about is said after its topic, as the phrase it gives way
        // to is: 設定は、キーではなく、ユーザーに適用されます.)
        const size_t notStart = out_.size();
        const auto notAfterTopic = [&] {
            if (c->subject && c->subject->head >= 0 && c->kind == ClauseKind::Statement &&
                !c->question && !sub && !trailing)
                whenAfter_.push_back(WhenAfter{notStart, out_.size(), c->subject->first,
                                               c->subject->last, false});
        };
        if (notPp) {
            genNp(notPp->object);
            setClass(notPp->prep, WordClass::Preposition);
            const std::string particle = norm(static_cast<size_t>(notPp->prep)) == "of" ||
                                                 notJust >= 0
                                             ? std::string()
                                             : particleFor(*notPp, c.get());
            if (!particle.empty() && particle != "で") emit(particle, notPp->prep);
            if (notJust >= 0) emit("だけ", notJust);
            emit(notJust >= 0 ? "でなく" : "ではなく", notWord);
            emitParticle(choiceFor("comma", "", "、"));
            notAfterTopic();
        }
        if (notPhrase) {
            genNp(*notPhrase);
            if (notJust >= 0) emit("だけ", notJust);
            emit(notJust >= 0 ? "でなく" : "ではなく", notWord);
            emitParticle(choiceFor("comma", "", "、"));
            notAfterTopic();
        }
        if (closingPurpose) {
            genClause(*closingPurpose, false, false, false);
            emit(purposeWord(*closingPurpose), closingTo);
            emitParticle(choiceFor("comma", "", "、"));
        }
        if (closingParticiple) {
            const size_t participleStart = out_.size();
            const int starting = closingParticiple->vg.verb;
            if (isOneOf(norm(static_cast<size_t>(starting)), {"starting", "beginning"}) &&
                closingParticiple->pps.size() == 1 && !closingParticiple->object) {
                // (where it starts: 最も古い項目から始めて)
                const Pp& from = closingParticiple->pps.front();
                genNp(from.object);
                setClass(from.prep, WordClass::Preposition);
                emit("から", from.prep);
                translation(starting, WordClass::Verb);
                setClass(starting, WordClass::Verb);
                emit(choose(starting, "始めて"), starting);
            } else {
                genClause(*closingParticiple, false, true, false);
            }
            emitParticle(choiceFor("comma", "", "、"));
            // ("All files are now read as UTF-8, ignoring locale": the act alongside is said
            // after the topic, すべてのファイルは、ロケールを無視して、….)
            if (!sub && !trailing && c->kind == ClauseKind::Statement && !c->question &&
                c->subject && c->subject->head >= 0 && !c->vpNext)
                whenAfter_.push_back(WhenAfter{participleStart, out_.size(), c->subject->first,
                                               c->subject->last, false, -1, true});
        }
        if (!sub) {
            sub = std::move(trailing);
            subWord = trailingWord;
        }
        // "If the file does not exist, it is created": the "it" is the thing just named.
        itAfterCondition_ = sub && sub->subject && !sub->subject->pronoun;
        itAfterJoin_ = itAfterJoinNext_;
        itAfterJoinNext_ = false;
        if (!parsed) {
            // Not a clause the grammar knows: translate the words in their order.
            p_ = start;
            dropNodesFrom(nodeMark);
            const size_t fallbackStart = p_;
            // ("... (but see the caveats), avoiding the need for ...", "..., keeping it busy",
            // "..., fully recreating the structure": an -ing phrase after a comma, closing the
            // sentence, says what the clause before does besides, said after it as its own
            // statement.)
            const size_t actVerb =
                p_ + (endsWith(norm(p_), "ly") && isAdverb(p_) && !has(p_, WordClass::Adjective) &&
                      !has(p_, WordClass::Noun) && !verbReading(p_));
            if (p_ > 0 && norm(p_ - 1) == "," && reading(actVerb, WordClass::Verb, kInflIng) &&
                endsWith(norm(actVerb), "ing") && !isFunctionWord(actVerb) && !isPrep(actVerb) &&
                !isCapitalised(actVerb) && !isNounOnly(actVerb) &&
                (canStartNp(actVerb + 1) || isPrep(actVerb + 1))) {
                const size_t markAct = r_.nodes.size();
                p_ = actVerb;
                auto act = parseVerbPhrase(root, true);
                if (isClause(*act) && act->vg.verb >= 0 &&
                    (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                    if (actVerb > fallbackStart) {
                        setClass(static_cast<int>(fallbackStart), WordClass::Adverb);
                        act->adverbs.insert(act->adverbs.begin(), static_cast<int>(fallbackStart));
                        act->first = static_cast<int>(fallbackStart);
                    }
                    act->vg.gerund = false;
                    act->kind = ClauseKind::Statement;
                    genClosingAct(*act, false);
                    continue;
                }
                p_ = fallbackStart;
                dropNodesFrom(markAct);
            }
            // "if" (or "even if") opening a condition among the words not understood, before
            // a comma and a clause: the condition is closed by 場合 (場合でも) where its words
            // end, not opened with もし.
            int pendingIf = -1;
            size_t ifOut = 0;
            size_t ifOutWords = 0;
            do {
                if (emitEnumerationLabel()) continue;
                // A clause or a subordinate clause starting after the words not understood
                // ("In most old cases that corruption has been related to ...") is parsed as
                // one again, in Japanese order.
                // (So is a request after ", but": "..., but be sure to understand it".)
                if (p_ > fallbackStart &&
                    (looksLikeClauseAt(p_) || startsSubordinate(p_) ||
                     (p_ >= 2 && norm(p_ - 1) == "but" && norm(p_ - 2) == "," &&
                      (startsInstruction(p_) ||
                       (norm(p_) == "be" && has(p_ + 1, WordClass::Adjective))))))
                    break;
                if (pendingIf < 0 && at(p_ + 1) && !isPunct(p_ + 1) &&
                    (norm(p_) == "if" || (norm(p_) == "even" && norm(p_ + 1) == "if")) &&
                    (p_ == fallbackStart || isOneOf(norm(p_ - 1), {",", "but", "and", "thus"}))) {
                    ifOut = out_.size();
                    const size_t words = norm(p_) == "even" ? 2 : 1;
                    for (size_t k = 0; k < words; ++k, ++p_)
                        emit(translation(static_cast<int>(p_), k + 1 == words
                                                                   ? WordClass::Conjunction
                                                                   : WordClass::Adverb),
                             static_cast<int>(p_));
                    pendingIf = static_cast<int>(p_) - 1;
                    ifOutWords = out_.size() - ifOut;
                    continue;
                }
                // ", which is applied to ...", "(which is not typical)": a which after a comma
                // or a bracket, its clause joined to nothing, speaks of what was just said, a
                // statement of its own about it (これは…).
                if (p_ == fallbackStart && norm(p_) == "which" && p_ > 0 &&
                    isOneOf(norm(p_ - 1), {",", "("}) && canStartVerbGroup(p_ + 1) &&
                    !isDeterminer(p_ + 1) && !isPronoun(p_ + 1)) {
                    const size_t markWhich = r_.nodes.size();
                    const int which = static_cast<int>(p_++);
                    auto more = parseVerbPhrase(root, false);
                    if (isClause(*more) && (!at(p_) || isPunct(p_))) {
                        genWhichAsThis(which, *more);
                        continue;
                    }
                    p_ = static_cast<size_t>(which);
                    dropNodesFrom(markWhich);
                }
                int i = static_cast<int>(p_);
                // Phrase by phrase where the words make one: a noun phrase with what modifies
                // it, a preposition after its noun (Japanese order inside each phrase).
                // (A word with a finite verb's ending inside a compound is rather the verb
                // of a clause not understood; "to" before a verb is an infinitive.)
                auto finiteInside = [&](const NounPhrase& np) {
                    for (int m : np.nounMods)
                        if (reading(static_cast<size_t>(m), WordClass::Verb, kInflS | kInflEd))
                            return true;
                    return false;
                };
                const size_t phraseMark = r_.nodes.size();
                // ("..., to prevent their expansion as shell variables", "a trend to remove
                // write access": an infinitive among the words not understood, with its object
                // and phrases up to their end, says what it is for, …を防ぐために.)
                // (Not one joined to an infinitive before it, "then to use that flex", "and
                // indeed to run it": a second act of the same kind.)
                const auto joinedInfinitive = [&] {
                    size_t k = p_;
                    while (k > 0 && isAdverb(k - 1) && !isPunct(k - 1) &&
                           !isOneOf(norm(k - 1), {"then", "so"}))
                        --k;
                    return k > 0 && isOneOf(norm(k - 1), {"and", "or", "but", "then", "nor"});
                };
                // ("..., in order to modify the existing values": so with in order.)
                const bool inOrder =
                    norm(p_) == "in" && norm(p_ + 1) == "order" && toVerbAt(p_ + 2);
                if ((toVerbAt(p_) || inOrder) && !joinedInfinitive()) {
                    const int to = inOrder ? i + 2 : i;
                    p_ = static_cast<size_t>(to) + 1;
                    auto vp = parseVerbPhrase(root, false);
                    if (isClause(*vp) && (vp->vg.verb >= 0 || vp->vg.copula) &&
                        (vp->vg.modal < 0 || vp->vg.modalName == "can") &&
                        (!at(p_) || isPunct(p_))) {
                        for (int k = i; k <= to; ++k) setClass(k, WordClass::Particle);
                        const size_t purposeOut = out_.size();
                        genClause(*vp, false, false, false);
                        if (!out_.empty() && out_.back().word < 0 && out_.back().text == "だ")
                            out_.back().text = "である";
                        emit(purposeWord(*vp), to);
                        purposeBeforeStatement(purposeOut, static_cast<size_t>(i));
                        continue;
                    }
                    p_ = static_cast<size_t>(i);
                    dropNodesFrom(phraseMark);
                }
                // ("... a filter that is much faster than LZMA2": what a comparison is made
                // with, said before より, LZMA2より.)
                if (norm(p_) == "than" && canStartNp(p_ + 1) && !isFormula(p_ + 1)) {
                    ++p_;
                    NounPhrase np = parseNp(root, false);
                    if (np.head >= 0 && !finiteInside(np)) {
                        setClass(i, WordClass::Particle);
                        genNp(np);
                        emit(choose(i, "より"), i);
                        continue;
                    }
                    p_ = static_cast<size_t>(i);
                    dropNodesFrom(phraseMark);
                }
                // A word before a prepositional phrase standing alone up to a comma or the end
                // ("not without X", "only in X", ", not in Y"): the phrase's object is said,
                // then `close` says the phrase's particle and the word; false, with the words
                // given back, when the phrase goes on.
                const auto lonePhraseAfterWord = [&](const auto& close) {
                    ++p_;
                    Pp pp = parsePp(root, false);
                    if (pp.object.head >= 0 && !finiteInside(pp.object) &&
                        (!at(p_) || isPunct(p_))) {
                        setClass(i, WordClass::Adverb);
                        genNp(pp.object);
                        const Clause adverbial;
                        close(pp, particleFor(pp, &adverbial));
                        return true;
                    }
                    p_ = static_cast<size_t>(i);
                    dropNodesFrom(phraseMark);
                    return false;
                };
                // ("(at least not without using the force options)": denied without, the
                // act is what it takes, 強制オプションを使わない限りは; a thing, what it is not
                // done without, 強制オプションなしでは.)
                if (norm(p_) == "not" && at(p_ + 1) && norm(p_ + 1) == "without" &&
                    canStartNp(p_ + 2) && !isFormula(p_ + 1) &&
                    lonePhraseAfterWord([&](const Pp& pp, const std::string& particle) {
                        if (particle == "ずに")
                            emit(choose(pp.prep, "ない限りは"), pp.prep);
                        else if (particle == "なしで" || particle == "なしに")
                            emit(choose(pp.prep, "なしでは"), pp.prep);
                        else
                            emit(particle, pp.prep);
                    }))
                    continue;
                // ("(not just identifier)", "..., not the only one": a thing denied after a
                // bracket or a comma, 識別子だけでなく, 唯一のものではありません.)
                if (norm(p_) == "not" && p_ > 0 && isPunct(p_ - 1)) {
                    const bool just = isOneOf(norm(p_ + 1), {"just", "only", "merely"});
                    const size_t np0 = p_ + (just ? 2 : 1);
                    if (canStartNp(np0) && !isPrep(np0) && !isFormula(np0) && !verbReading(np0)) {
                        p_ = np0;
                        NounPhrase np = parseNp(root, false);
                        if (np.head >= 0 && !finiteInside(np) && (!at(p_) || isPunct(p_))) {
                            setClass(i, WordClass::Adverb);
                            genNp(np);
                            if (just) {
                                setClass(i + 1, WordClass::Adverb);
                                emit("だけ", i + 1);
                            }
                            const bool closes = !at(p_) || isOneOf(norm(p_), {".", "!", ";"});
                            emit(closes ? (polite_ ? "ではありません" : "ではない")
                                        : just ? "でなく" : "ではなく",
                                 i);
                            continue;
                        }
                        p_ = static_cast<size_t>(i);
                        dropNodesFrom(phraseMark);
                    }
                }
                // ("Comparably as efficient as hashing, trie ...": a likeness in a quality,
                // with what it is measured against, ハッシュと同じくらい効率的で、.)
                if (norm(p_) == "as" && at(p_ + 3) && has(p_ + 1, WordClass::Adjective) &&
                    !has(p_ + 1, WordClass::Noun) && !verbReading(p_ + 1) &&
                    norm(p_ + 2) == "as" && canStartNp(p_ + 3) && !isFormula(p_ + 3) &&
                    !(p_ > 0 && norm(p_ - 1) == "not")) {
                    p_ += 3;
                    NounPhrase np = parseNp(root, false);
                    if (np.head >= 0 && !finiteInside(np) && (!at(p_) || isPunct(p_))) {
                        setClass(i, WordClass::Adverb);
                        setClass(i + 1, WordClass::Adjective);
                        setClass(i + 2, WordClass::Particle);
                        genNp(np);
                        emit("と同じくらい", i + 2);
                        const std::string quality = translation(i + 1, WordClass::Adjective);
                        emit(quality, i + 1);
                        if (at(p_) && norm(p_) == "," &&
                            predType(quality) == ja::PredType::Copula && !endsWith(quality, "の"))
                            emitParticle("で");
                        continue;
                    }
                    p_ = static_cast<size_t>(i);
                    dropNodesFrom(phraseMark);
                }
                // ("(as well as from an existing archive)": a phrase alone up to its end, said
                // to hold alike, 既存のアーカイブからと同様に.)
                if (norm(p_) == "as well as" && at(p_ + 2) && isPrep(p_ + 1) &&
                    norm(p_ + 1) != "to" && canStartNp(p_ + 2) && !isFormula(p_ + 1) &&
                    lonePhraseAfterWord([&](const Pp& pp, const std::string& particle) {
                        emit(particle, pp.prep);
                        emit(choose(i, "と同様に"), i);
                    }))
                    continue;
                // ("..., such as by removing the copyright notice": an example of how, alone up
                // to its end, 著作権表示を削除するなど.)
                if (norm(p_) == "such" && at(p_ + 3) && norm(p_ + 1) == "as" &&
                    norm(p_ + 2) == "by" && reading(p_ + 3, WordClass::Verb, kInflIng)) {
                    const size_t exampleOut = out_.size();
                    p_ += 1;
                    if (lonePhraseAfterWord([&](const Pp& pp, const std::string& particle) {
                            std::string& last = out_.back().text;
                            if (particle == "で" && out_.back().word < 0 && last == "こと")
                                out_.pop_back();
                            else if (particle == "で" && endsWith(last, "こと"))
                                last.resize(last.size() - std::string("こと").size());
                            else
                                emit(particle, pp.prep);
                            setClass(i + 1, WordClass::Adverb);
                            emit(choose(i, "など"), i);
                        }))
                        continue;
                    out_.resize(exampleOut);
                    p_ = static_cast<size_t>(i);
                }
                // ("... based on control flow rather than just syntax": the thing set aside,
                // alone up to its end, 構文だけではなく.)
                if (norm(p_) == "rather than" && p_ > 0) {
                    const bool just = isOneOf(norm(p_ + 1), {"just", "only", "merely"});
                    const size_t np0 = p_ + (just ? 2 : 1);
                    if (canStartNp(np0) && !isPrep(np0) && !isFormula(np0) && !verbReading(np0)) {
                        p_ = np0;
                        NounPhrase np = parseNp(root, false);
                        if (np.head >= 0 && !finiteInside(np) && (!at(p_) || isPunct(p_))) {
                            setClass(i, WordClass::Preposition);
                            // (after a statement said in full, set apart from it by a comma)
                            if (!out_.empty() && (endsWith(out_.back().text, "ます") ||
                                                  endsWith(out_.back().text, "ました") ||
                                                  endsWith(out_.back().text, "です")))
                                emitParticle(choiceFor("comma", "", "、"));
                            genNp(np);
                            if (just) {
                                setClass(i + 1, WordClass::Adverb);
                                emit("だけ", i + 1);
                            }
                            emit(choose(i, "ではなく"), i);
                            continue;
                        }
                        p_ = static_cast<size_t>(i);
                        dropNodesFrom(phraseMark);
                    }
                }
                // ("..., but only in the text output": where alone it holds, テキスト出力での
                // み.)
                if (norm(p_) == "only" && at(p_ + 1) && isPrep(p_ + 1) && norm(p_ + 1) != "to" &&
                    canStartNp(p_ + 2) && !isFormula(p_ + 1) &&
                    lonePhraseAfterWord([&](const Pp& pp, const std::string& particle) {
                        emit(particle, pp.prep);
                        emit(choose(i, "のみ"), i);
                    }))
                    continue;
                // ("..., but only in the text output, not in the PostScript output": a phrase
                // denied is where it does not hold, PostScript出力ではありません; before more
                // words, ではなく.)
                if (norm(p_) == "not" && at(p_ + 1) && isPrep(p_ + 1) &&
                    norm(p_ + 1) != "without" && norm(p_ + 1) != "to" && canStartNp(p_ + 2) &&
                    !isFormula(p_ + 1) && p_ > 0 && norm(p_ - 1) == "," &&
                    lonePhraseAfterWord([&](const Pp& pp, const std::string& particle) {
                        if (!particle.empty() && particle != "で") emit(particle, pp.prep);
                        const bool closes = !at(p_) || isOneOf(norm(p_), {".", "!", ";"});
                        emit(closes ? (polite_ ? "ではありません" : "ではない") : "ではなく", i);
                    }))
                    continue;
                // ("(available in the debian-keyring package)", "some unique to GNU": an
                // adjective with the phrase of what its quality holds for, alone up to a comma
                // or a bracket, is said after the phrase, debian-keyringパッケージで利用できる.)
                if (has(p_, WordClass::Adjective) && !has(p_, WordClass::Noun) &&
                    !verbReading(p_) && !isFunctionWord(p_) && !isCapitalised(p_) &&
                    at(p_ + 2) && isOneOf(norm(p_ + 1), {"to", "in", "for", "from", "with"}) &&
                    canStartNp(p_ + 2) && !isFormula(p_ + 1) && !verbReading(p_ + 2)) {
                    ++p_;
                    Pp pp = parsePp(root, false);
                    if (pp.object.head >= 0 && !finiteInside(pp.object) &&
                        (!at(p_) || isPunct(p_))) {
                        const std::string& prep = norm(static_cast<size_t>(pp.prep));
                        const std::string& a = norm(static_cast<size_t>(i));
                        setClass(pp.prep, WordClass::Preposition);
                        setClass(i, WordClass::Adjective);
                        genNp(pp.object);
                        if (prep == "to" && isOneOf(a, {"specific", "unique"}) &&
                            !overrides_.count(i)) {
                            emit(choose(i, "固有の"), i);
                            // (closing the sentence, it names the thing: GNU固有のもの)
                            if (!at(p_) || isOneOf(norm(p_), {".", "!"})) emitParticle("もの");
                            continue;
                        }
                        emit(choiceFor(prep, "N",
                                       prep == "from"                    ? "から"
                                       : prep == "in"                    ? "で"
                                       : prep == "with" &&
                                               isOneOf(a, {"identical", "similar", "equal",
                                                           "equivalent", "different"})
                                           ? "と"
                                           : "に"),
                             pp.prep);
                        emit(translation(i, WordClass::Adjective), i);
                        continue;
                    }
                    p_ = static_cast<size_t>(i);
                    dropNodesFrom(phraseMark);
                }
                if (isPrep(p_) && canStartNp(p_ + 1) && !isFormula(p_) &&
                    !(norm(p_) == "to" && verbReading(p_ + 1))) {
                    Pp pp = parsePp(root, false);
                    if (pp.object.head >= 0 && !finiteInside(pp.object)) {
                        genNp(pp.object);
                        // Before a comma or the end the phrase modifies what follows as an
                        // adverbial (上記にかかわらず、); otherwise it joins the next noun.
                        const Clause adverbial;
                        const bool closes = !at(p_) || isPunct(p_);
                        emit(particleFor(pp, closes ? &adverbial : nullptr), pp.prep);
                        continue;
                    }
                    p_ = static_cast<size_t>(i);
                    dropNodesFrom(phraseMark);
                } else if (canStartNp(p_) && !isFormula(p_) &&
                           (!verbReading(p_) || participleBeforeNoun(p_))) {
                    NounPhrase np = parseNp(root, false);
                    if (np.head >= 0 && p_ > static_cast<size_t>(i) && !finiteInside(np)) {
                        // ("(zero by default)": a value and by default closing the words in
                        // brackets is the default, デフォルトは0.)
                        const bool byDefault = norm(p_) == "by default" && norm(p_ + 1) == ")" &&
                                               !overrides_.count(static_cast<int>(p_));
                        if (byDefault) {
                            setClass(static_cast<int>(p_), WordClass::Adverb);
                            emit(choose(static_cast<int>(p_), "デフォルトは"),
                                 static_cast<int>(p_));
                        }
                        genNp(np);
                        if (byDefault) ++p_;
                        continue;
                    }
                    p_ = static_cast<size_t>(i);
                    dropNodesFrom(phraseMark);
                } else if (p_ > fallbackStart &&
                           ((verbReading(p_) && !isNounOnly(p_) && !isFunctionWord(p_) &&
                             !isCapitalised(p_) && (canStartNp(p_ + 1) || isPrep(p_ + 1))) ||
                            // ("... may be sold by itself": a modal with its verb, said with
                            // the verb, 販売されることがあります, not word by word.)
                            (isModal(norm(p_)) && norm(p_) != "will" && canStartVerbGroup(p_)))) {
                    // A verb with its object and phrases up to the end of the words not
                    // understood: said in Japanese order, the verb last (…を読み込みます).
                    auto vp = parseVerbPhrase(root, false);
                    if (isClause(*vp) && vp->vg.verb >= 0 && p_ > static_cast<size_t>(i) + 1 &&
                        (!at(p_) || isPunct(p_))) {
                        genClause(*vp, true, false, false);
                        continue;
                    }
                    p_ = static_cast<size_t>(i);
                    dropNodesFrom(phraseMark);
                }
                if (norm(p_) == "and" && p_ > 0 && norm(p_ - 1) == ",") {
                    // (", and" between words not understood joins what the comma already
                    // parts: no と after it.)
                    setClass(i, WordClass::Conjunction);
                } else if (toks_[p_].kind == TokenKind::Number) {
                    emit(numberText(i), i);
                } else if (toks_[p_].kind != TokenKind::Word || !known(p_) ||
                           keepsCapitals(p_) ||
                           (toks_[p_].surface.size() == 1 && norm(p_) != "a" && norm(p_) != "i")) {
                    emit(keptText(i), i);
                } else if (isFormula(p_)) {
                    genFormula(root);
                    continue;
                } else if (thenOfCondition(p_)) {
                    // ("If a new ... file is found, then all interfaces ...": the then that
                    // opens what follows from a condition has no word of its own; the
                    // condition's ば/場合 already says it.)
                    setClass(i, WordClass::Adverb);
                } else if (!isArticle(norm(p_)) && !(norm(p_) == "will" && !isCapitalised(p_))) {
                    // (A name's sense is the capitalised word's: "may" is never the month. The
                    // "will" of what is to come has no word of its own: not 意志 nor a William.)
                    WordClass cls = readings_[p_].front().wordClass;
                    if (cls == WordClass::ProperNoun && !isCapitalised(p_))
                        for (const auto& rd : readings_[p_])
                            if (rd.wordClass != WordClass::ProperNoun) {
                                cls = rd.wordClass;
                                break;
                            }
                    emit(translation(i, cls), i);
                }
                ++p_;
            } while (p_ < n() && !isPunct(p_));
            if (pendingIf >= 0 && out_.size() > ifOut + ifOutWords && at(p_) && norm(p_) == "," &&
                looksLikeClauseAt(p_ + 1) && !endsWith(out_.back().text, "す") &&
                !endsWith(out_.back().text, "ん")) {
                out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(ifOut),
                           out_.begin() + static_cast<std::ptrdiff_t>(ifOut + ifOutWords));
                // (a noun, or a name or code kept as written, last: its case, の場合)
                const int last = out_.back().word;
                const WordClass cls =
                    last >= 0 ? r_.words[static_cast<size_t>(last)].wordClass : WordClass::Noun;
                if (cls == WordClass::Noun || cls == WordClass::ProperNoun ||
                    cls == WordClass::Pronoun || isAsciiWordChar(out_.back().text.back()))
                    emitParticle("の");
                emit(choose(pendingIf, ifOutWords == 2 ? "場合でも" : "場合"), pendingIf);
            }
            traceFallback(toks_, fallbackStart, p_, fallbackTrace_);
            fallbackWords_ += p_ - fallbackStart;
            continue;
        }
        // "..., which may cause an extra round trip": the consequence of the whole clause,
        // said after it (…行われ、そのため、…ことがあります).
        if (norm(p_) == "," && whichOfTheClause(p_ + 1) &&
            ((c->kind == ClauseKind::Statement && !c->vg.copula) || !whichBringsAbout(p_ + 1))) {
            const size_t saveWhich = p_;
            const size_t markWhich = r_.nodes.size();
            const int which = static_cast<int>(p_ + 1);
            p_ += 2;
            auto consequence = parseVerbPhrase(root, false);
            // ("..., which means that devices are read as if they were files": a clause of
            // its own condition or manner after it, said first within what it amounts to.)
            std::unique_ptr<Clause> consequenceSub;
            int consequenceSubWord = -1;
            if (isClause(*consequence) && at(p_) && startsSubordinate(p_)) {
                const size_t beforeSub = p_;
                const size_t markSub = r_.nodes.size();
                consequenceSubWord = static_cast<int>(p_++);
                consequenceSub = parseSubordinate(root);
                if (!isClause(*consequenceSub) || (at(p_) && !isPunct(p_))) {
                    p_ = beforeSub;
                    dropNodesFrom(markSub);
                    consequenceSub.reset();
                    consequenceSubWord = -1;
                } else {
                    setClass(consequenceSubWord, WordClass::Conjunction);
                }
            }
            if (isClause(*consequence) && (!at(p_) || isPunct(p_))) {
                // ("..., which means that ...": what it amounts to, つまり、….)
                const Reading* v = consequence->vg.verb >= 0
                                       ? reading(static_cast<size_t>(consequence->vg.verb),
                                                 WordClass::Verb)
                                       : nullptr;
                const bool means = v && v->lemma == "mean" && consequence->thatClause &&
                                   isClause(*consequence->thatClause) &&
                                   consequence->vg.modal < 0 && consequence->vg.neg < 0;
                // ("..., which makes it possible to find ...": said as "this makes", これにより、
                // …できるようになります.)
                const bool makes = v && v->lemma == "make";
                const bool brings = whichBringsAbout(static_cast<size_t>(which));
                // (What it amounts to is a sentence of its own: …読み込みます。つまり、….)
                genClause(*c, true, !means, false);
                emitParticle(means ? std::string("。") : choiceFor("comma", "", "、"));
                if (makes) {
                    NounPhrase it;
                    it.first = it.last = it.head = which;
                    it.pronoun = true;
                    consequence->subject = std::move(it);
                } else {
                    translation(which, WordClass::Pronoun);
                    setClass(which, WordClass::Pronoun);
                    emit(choose(which, means ? "つまり" : brings ? "これにより" : "そのため"), which);
                    emitParticle(choiceFor("comma", "", "、"));
                }
                if (consequenceSub) {
                    genSubordinate(*consequenceSub, consequenceSubWord);
                    emitParticle(choiceFor("comma", "", "、"));
                }
                if (means) {
                    setClass(consequence->vg.verb, WordClass::Verb);
                    if (consequence->thatWord >= 0)
                        setClass(consequence->thatWord, WordClass::Conjunction);
                    genClause(*consequence->thatClause, true, false, false);
                } else {
                    consequence->subjectGap = false;
                    genClause(*consequence, true, false, false);
                }
                continue;
            }
            p_ = saveWhich;
            dropNodesFrom(markWhich);
        }
        // ", which ..." that could not describe the noun before it: said as a statement of
        // its own about what was just said (…得られます。これは…).
        if (norm(p_) == "," && norm(p_ + 1) == "which" && canStartVerbGroup(p_ + 2) &&
            !isDeterminer(p_ + 2) && !isPronoun(p_ + 2)) {
            const size_t saveWhich = p_;
            const size_t markWhich = r_.nodes.size();
            const int which = static_cast<int>(p_ + 1);
            p_ += 2;
            auto more = parseVerbPhrase(root, false);
            if (isClause(*more) && (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                genClause(*c, true, false, false);
                emit(choiceFor("period", "", "。"), static_cast<int>(saveWhich));
                genWhichAsThis(which, *more);
                continue;
            }
            p_ = saveWhich;
            dropNodesFrom(markWhich);
        }
        // "..., which we explain in detail below": what the text goes on to say of what was
        // just said, a statement of its own after it (…ことです。これについては、以下で詳しく
        // 説明します).
        if (norm(p_) == "," && norm(p_ + 1) == "which" && isOneOf(norm(p_ + 2), {"you", "we"}) &&
            canStartVerbGroup(p_ + 3) && !isPrep(p_ + 3)) {
            const size_t saveWhich = p_;
            const size_t markWhich = r_.nodes.size();
            const int which = static_cast<int>(p_ + 1);
            p_ += 2;
            auto more = parseClause(root);
            const Reading* said =
                isClause(*more) && more->vg.verb >= 0
                    ? reading(static_cast<size_t>(more->vg.verb), WordClass::Verb)
                    : nullptr;
            if (said && more->subject && !more->object && !more->thatClause &&
                !more->infinitive && !more->vg.copula && !more->vg.passive &&
                isOneOf(said->lemma, {"explain", "describe", "discuss", "cover", "document",
                                      "mention", "detail", "address"}) &&
                (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                genClause(*c, true, false, false);
                emit(choiceFor("period", "", "。"), static_cast<int>(saveWhich));
                setClass(which, WordClass::Pronoun);
                emit(choose(which, "これについては"), which);
                emitParticle(choiceFor("comma", "", "、"));
                genClause(*more, true, false, false);
                continue;
            }
            p_ = saveWhich;
            dropNodesFrom(markWhich);
        }
        // "..., which you can then copy into a file": what the reader can do with the thing
        // just named, said after the clause with それを (…出力し、それを…コピーできます).
        if (norm(p_) == "," && norm(p_ + 1) == "which" && isOneOf(norm(p_ + 2), {"you", "we"}) &&
            canStartVerbGroup(p_ + 3) && !isPrep(p_ + 3) && !c->vg.copula) {
            const size_t saveWhich = p_;
            const size_t markWhich = r_.nodes.size();
            const int which = static_cast<int>(p_ + 1);
            p_ += 2;
            auto more = parseClause(root);
            if (isClause(*more) && more->subject && !more->object && !more->thatClause &&
                !more->infinitive && !more->vg.copula && !more->vg.passive &&
                more->vg.verb >= 0 && (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                genClause(*c, true, true, false);
                emitParticle(choiceFor("comma", "", "、"));
                setClass(which, WordClass::Pronoun);
                emit(choose(which, "それを"), which);
                genClause(*more, true, false, false);
                continue;
            }
            p_ = saveWhich;
            dropNodesFrom(markWhich);
        }
        // "A backslash introduces an escape, which is translated into ...": a long clause of
        // which after a comma on the last noun of a statement, closing the sentence, says more
        // of that thing after the statement (…エスケープを導入し、それは…翻訳されます).
        if ((!at(p_) || isOneOf(norm(p_), {".", "!"})) && polite_ && !separate_ &&
            (c->kind == ClauseKind::Statement || c->kind == ClauseKind::Existential) &&
            !c->question && !c->vpNext && !c->thatClause && !c->innerSub) {
            NounPhrase* last = !c->pps.empty() ? &c->pps.back().object
                               : c->object     ? &*c->object
                               : c->complementNp ? &*c->complementNp
                                                 : nullptr;
            Clause* rel = last && last->relativeComma >= 0 && last->relative
                              ? last->relative.get()
                              : nullptr;
            // ("..., where VERSION is the version of GDB", "..., where even-numbered versions
            // are stable": a clause of where saying what something is, said after the
            // statement as one of its own; a name it defines with ここで.)
            if (rel && c->kind == ClauseKind::Statement && rel->relWord >= 0 &&
                norm(static_cast<size_t>(rel->relWord)) == "where" &&
                rel->subject && rel->subject->head >= 0 && rel->vg.copula && !rel->innerSub &&
                rel->last == static_cast<int>(p_) - 1 && choiceFor("where", "", "").empty()) {
                const int where = rel->relWord;
                const NounPhrase& named = *rel->subject;
                const std::string& surface = toks_[static_cast<size_t>(named.head)].surface;
                const bool defined = named.first == named.last && !named.pronoun &&
                                     (surface.size() == 1 || isAllCaps(static_cast<size_t>(named.head)));
                relativeAfter_ = rel;
                genClause(*c, true, true, false);
                relativeAfter_ = nullptr;
                emitParticle(choiceFor("comma", "", "、"));
                setClass(where, WordClass::Adverb);
                if (defined) {
                    emit(choose(where, "ここで"), where);
                    emitParticle(choiceFor("comma", "", "、"));
                }
                genClause(*rel, true, false, false);
                continue;
            }
            // (The noun it is said of may close the phrase of another, "its own version of
            // printf, which ...", or be the doer of a passive or what there is.)
            // (Or the last of nouns joined by and/or, "a file or directory, which ...": one
            // thing of them, as they are said; those joined by and, それら.)
            bool joinedByAnd = false;
            const auto closingRelative = [&](NounPhrase* np) -> NounPhrase* {
                for (int depth = 0; np && depth < 3; ++depth) {
                    if (np->relativeComma >= 0 && np->relative) return np;
                    if (np->next && !np->relative && np->pps.empty()) {
                        NounPhrase* end = np;
                        for (; end->next; end = end->next.get())
                            joinedByAnd = joinedByAnd ||
                                          (end->conjWord >= 0 &&
                                           norm(static_cast<size_t>(end->conjWord)) == "and");
                        return end->relativeComma >= 0 && end->relative ? end : nullptr;
                    }
                    if (np->next || np->pps.empty() || np->relative) return nullptr;
                    np = &np->pps.back().object;
                }
                return nullptr;
            };
            // (So may the last noun of the infinitive closing the statement, "makes it
            // possible to provide multiple file names, which ...".)
            std::vector<NounPhrase*> candidates = {
                last, c->byAgent ? &*c->byAgent : nullptr,
                c->kind == ClauseKind::Existential && c->subject && c->pps.empty() ? &*c->subject
                                                                                   : nullptr};
            for (Clause* inf = c->infinitive.get(); inf && !inf->vpNext && !inf->thatClause;
                 inf = inf->infinitive.get())
                candidates.push_back(!inf->pps.empty() ? &inf->pps.back().object
                                     : inf->object     ? &*inf->object
                                     : inf->complementNp ? &*inf->complementNp
                                                         : nullptr);
            if (!rel)
                for (NounPhrase* candidate : candidates)
                    if (NounPhrase* found = closingRelative(candidate);
                        found && found->relative->last == static_cast<int>(p_) - 1) {
                        last = found;
                        rel = found->relative.get();
                        break;
                    }
            // (A short one stays before its noun, 自由な窓; so does one holding a condition.)
            if (rel && rel->subjectGap && !rel->subject && rel->relWord >= 0 && !rel->innerSub &&
                rel->last - rel->relWord >= 6 &&
                norm(static_cast<size_t>(rel->relWord)) == "which" &&
                rel->last == static_cast<int>(p_) - 1 && !last->next &&
                choiceFor("which", "", "").empty()) {
                const int which = rel->relWord;
                relativeAfter_ = rel;
                genClause(*c, true, true, false);
                relativeAfter_ = nullptr;
                emitParticle(choiceFor("comma", "", "、"));
                translation(which, WordClass::Pronoun);
                setClass(which, WordClass::Pronoun);
                emit(choose(which, npNumber(*last) == 2 || joinedByAnd ? "それら" : "それ"),
                     which);
                emitParticle("は");
                rel->subjectGap = false;
                genClause(*rel, true, false, false);
                continue;
            }
        }
        // ("..., where even-numbered versions are stable and odd-numbered versions are
        // snapshots": clauses of where that say no more of one noun follow the statement as
        // statements of their own.)
        if (norm(p_) == "," && norm(p_ + 1) == "where" && looksLikeClauseAt(p_ + 2) && polite_ &&
            !separate_ && c->kind == ClauseKind::Statement && !c->question &&
            choiceFor("where", "", "").empty()) {
            genClause(*c, true, true, false);
            emitParticle(choiceFor("comma", "", "、"));
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            const int where = static_cast<int>(p_ + 1);
            setClass(where, WordClass::Adverb);
            // (A name it defines, "where m is the length", with ここで.)
            const std::string& named = toks_[p_ + 2].surface;
            if (isBe(norm(p_ + 3)) && (named.size() == 1 || isAllCaps(p_ + 2))) {
                emit(choose(where, "ここで"), where);
                emitParticle(choiceFor("comma", "", "、"));
            }
            p_ += 2;
            continue;
        }
        // "A cache is created which contains ...": a relative clause written after the
        // passive verb, closing the sentence, describes the subject (…を含むキャッシュが作成
        // されます).
        if (isOneOf(norm(p_), {"which", "that"}) && c->subject && c->subject->head >= 0 &&
            !c->subject->relative && !c->subject->pronoun && !c->subject->next &&
            c->vg.passive && !c->object && c->pps.empty() && !c->thatClause &&
            canStartVerbGroup(p_ + 1) &&
            (!canStartNp(p_ + 1) ||
             (reading(p_ + 1, WordClass::Verb, kInflS) && !isNounOnly(p_ + 1) &&
              canStartNp(p_ + 2)))) {
            const size_t saveRel = p_;
            const size_t markRel = r_.nodes.size();
            if (parseRelative(*c->subject, root) && c->subject->relative &&
                c->subject->relative->subjectGap && (!at(p_) || (isPunct(p_) && norm(p_) != ","))) {
                genClause(*c, true, false, false);
                continue;
            }
            c->subject->relative.reset();
            p_ = saveRel;
            dropNodesFrom(markRel);
        }
        // Another clause joined by a conjunction.
        std::string conj = at(p_) ? norm(p_) : "";
        if (c->vg.passive && c->vg.verb >= 0 && !c->vpNext &&
            (isOneOf(conj, {"but", "and", ","}) || conj == ";"))
            joinedPassive = c->vg.verb;
        size_t after = p_ + 1;
        bool soThat = false;
        if (conj == "," && at(after) && isOneOf(norm(after), {"and", "but", "or", "so"})) {
            conj = norm(after);
            ++after;
            if (conj == "so" && norm(after) == "that" && looksLikeClauseAt(after + 1)) {
                setClass(static_cast<int>(after - 1), WordClass::Conjunction);
                setClass(static_cast<int>(after), WordClass::Conjunction);
                ++after;
                soThat = true;
            }
        }
        // ("..., therefore the output may contain duplicates", "..., and thus it is lost": what
        // follows from the clause, as after ", so" (…あるので、…).)
        if (c->kind == ClauseKind::Statement && !c->question &&
            ((conj == "," && isOneOf(norm(after), {"therefore", "thus", "hence"})) ||
             (conj == "and" && norm(p_) == "," && isOneOf(norm(after), {"therefore", "thus"}))) &&
            looksLikeClauseAt(after + 1) && choiceFor(norm(after), "", "").empty()) {
            if (conj == "and") setClass(static_cast<int>(after - 1), WordClass::Conjunction);
            setClass(static_cast<int>(after), WordClass::Conjunction);
            translation(static_cast<int>(after), WordClass::Conjunction);
            conj = "so";
            ++after;
        }
        // ("Run the update command first, so that the package lists are current": after an
        // instruction ", so that" is what it is done for, said first, …最新になるように、….)
        // (So is ", so" alone before a clause of its own: "Back up your files, so you can
        // restore them", 復元できるように.)
        if ((soThat || (conj == "so" && norm(p_) == "," && looksLikeClauseAt(after))) &&
            c->kind == ClauseKind::Imperative) {
            const size_t saveSo = p_;
            const size_t markSo = r_.nodes.size();
            const int soWord = static_cast<int>(soThat ? after - 2 : after - 1);
            setClass(soWord, WordClass::Conjunction);
            p_ = after;
            auto purpose = parseClause(root);
            if (isClause(*purpose) && purpose->kind == ClauseKind::Statement &&
                (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                const Clause* outerPurpose = purposeSub_;
                purposeSub_ = purpose.get();
                genClause(*purpose, false, false, false);
                purposeSub_ = outerPurpose;
                if (!out_.empty() && copulaLast()) out_.back().text = "である";
                emit(choose(soWord, "ように"), soWord);
                emitParticle(choiceFor("comma", "", "、"));
                genClause(*c, true, false, false);
                continue;
            }
            p_ = saveSo;
            dropNodesFrom(markSo);
        }
        // (After an instruction and a comma, "and" may bring the next instruction: "...,
        // and print only the names".)
        // ("..., and if it does not exist, a default is used", "..., and then it prints
        // ...": the next clause may open with its own condition or with then.)
        // ("..., but changing it is not allowed": a gerund and its pronoun as the subject.)
        const bool gerundSubject =
            reading(after, WordClass::Verb, kInflIng) && endsWith(norm(after), "ing") &&
            !isFunctionWord(after) &&
            ((isOneOf(norm(after + 1), {"it", "them"}) &&
              (isBe(norm(after + 2)) || isModal(norm(after + 2)))) ||
             // ("..., and decompressing the file will fail": an act with its object.)
             gerundSubjectAt(after));
        // (", so normally the strings do not end ...", ", so with large files it starts
        // ...": an adverb or a phrase before the next clause's subject.)
        const bool openerBeforeClause =
            norm(p_) == "," && isOneOf(conj, {"and", "but", "so"}) &&
            ((isAdverb(after) && endsWith(norm(after), "ly") && !has(after, WordClass::Verb) &&
              !has(after, WordClass::Adjective) && looksLikeClauseAt(after + 1)) ||
             (isPrep(after) && prepRule(norm(after)) && canStartNp(after + 1) && [&] {
                 for (size_t k = after + 2; at(k) && k < after + 8 && !isPunct(k); ++k)
                     if (isSubjectPronoun(norm(k))) return looksLikeClauseAt(k);
                 return false;
             }()));
        if (isOneOf(conj, {"and", "but", "or", "so"}) &&
            (looksLikeClauseAt(after) || gerundSubject || openerBeforeClause ||
             (isOneOf(conj, {"and", "but"}) && c->kind == ClauseKind::Statement &&
              !c->question && longSubjectAt(after)) ||
             (norm(p_) == "," && startsSubordinate(after) && norm(after) != "so") ||
             // ("... flushes the cache and if the program was started with a file, the file
             // is read again": with no comma before it, a condition or time opening the next
             // clause is one that its comma closes, a clause of its own after it.)
             (conj == "and" && c->kind == ClauseKind::Statement &&
              isOneOf(norm(after), {"if", "when", "unless", "once"}) &&
              startsSubordinate(after) && [&] {
                  for (size_t k = after + 2; at(k) && k < after + 25; ++k)
                      if (isPunct(k))
                          return norm(k) == "," && looksLikeClauseAt(k + 1);
                  return false;
              }()) ||
             (norm(after) == "then" && looksLikeClauseAt(after + 1)) ||
             // ("..., but be warned that ...": a notice of its own after the clause.)
             (norm(after) == "be" &&
              isOneOf(norm(after + 1), {"aware", "warned", "advised"}) &&
              norm(after + 2) == "that") ||
             (c->kind == ClauseKind::Imperative && conj == "and" && norm(p_) == "," &&
              startsInstruction(after)) ||
             // ("check the list and, if possible, try a snapshot": the next instruction under
             // its own condition, 確認し、可能であれば、…試してください.)
             (c->kind == ClauseKind::Imperative && conj == "and" && [&] {
                 const size_t k = norm(after) == "," ? after + 1 : after;
                 return isOneOf(norm(k), {"if possible", "if necessary", "if needed",
                                          "where possible", "if desired"}) &&
                        norm(k + 1) == "," && startsInstruction(k + 2);
             }()) ||
             // ("..., so use it with caution": a statement and the instruction it leads to.)
             (conj == "so" && norm(p_) == "," && c->kind != ClauseKind::Imperative &&
              startsInstruction(after) && !isCapitalised(after) &&
              !commandBeforeItsVerb(after)))) {
            int conjWord = static_cast<int>(after - 1);
            setClass(conjWord, WordClass::Conjunction);
            // (the comma after "and, if possible," goes with the and)
            if (c->kind == ClauseKind::Imperative && conj == "and" && norm(after) == "," &&
                norm(after - 1) == "and") {
                setClass(static_cast<int>(after), WordClass::Punctuation);
                ++after;
            }

            // ("The tests are less reliable, so they are performed last": the thing the first
            // clause spoke of goes unsaid as the next one's it or they.)
            // ("The IDs are not unique and they might not be sorted": so is a they after an
            // and or but with no comma.)
            itAfterJoinNext_ = isOneOf(conj, {"so", "but", "and"}) &&
                               (norm(p_) == "," || (conj != "so" && norm(after) == "they")) &&
                               c->kind == ClauseKind::Statement && c->subject &&
                               c->subject->head >= 0 && !c->subject->pronoun;
            if (separate_) {
                // Each clause its own sentence.
                genClause(*c, true, false, false);
                emit(choiceFor("period", "", "。"), conjWord);
            } else if (conj == "and" && isOneOf(norm(after), {"thus", "therefore", "hence"}) &&
                       choiceFor(norm(after), "", "").empty() &&
                       c->kind == ClauseKind::Statement &&
                       looksLikeClauseAt(after + (norm(after + 1) == "," ? 2 : 1))) {
                // ("Links are not followed, and thus they are not considered ...": the first
                // clause is why the next holds, たどられないので、…; no したがって after it.)
                plainReason_ = true;
                genClause(*c, true, false, false);
                plainReason_ = false;
                if (!out_.empty() && copulaLast()) out_.back().text = "な";
                emit("ので", conjWord);
                emitParticle(choiceFor("comma", "", "、"));
                setClass(static_cast<int>(after), WordClass::Adverb);
                translation(static_cast<int>(after), WordClass::Adverb);
                ++after;
                if (norm(after) == ",") setClass(static_cast<int>(after++), WordClass::Punctuation);
            } else if (conj == "and" && c->kind == ClauseKind::Imperative &&
                       looksLikeClauseAt(after) && !startsInstruction(after) &&
                       (c->first == 0 || (c->first > 0 && norm(static_cast<size_t>(c->first - 1)) == "," &&
                                          startsSubordinate(0)))) {
                // ("Let us know and we will see what we can do": the request stays a request,
                // and what follows it is said on its own, お知らせください。….)
                // (Only a request that opens the sentence or follows its condition: after a
                // statement's comma, "You can look around, make changes and ...", a bare verb
                // is the statement's next one.)
                genClause(*c, true, false, false);
                emit(choiceFor("period", "", "。"), conjWord);
            } else if (conj == "and") {
                genClause(*c, true, true, false);
                copulaBeforeClause(norm(p_) == ",");
                emit(choiceFor("and", "C", "、"), conjWord);
            } else if (conj == "but") {
                genClause(*c, true, false, false);
                butAfterClause(*c, conjWord);
            } else if (conj == "so") {
                // (Before ので the clause is plain even in the polite style: 書かれるので.)
                plainReason_ = true;
                genClause(*c, true, false, false);
                plainReason_ = false;
                // (The copula before ので joins as な: 不明なので.)
                if (!out_.empty() && copulaLast()) out_.back().text = "な";
                emitParticle("ので");
                emit("、", conjWord);
            } else if (norm(p_) == "," &&
                       (c->kind == ClauseKind::Imperative ||
                        isOneOf(c->vg.modalName, {"must", "should"}))) {
                // "Use a full path, or the program will not find it", "should not be owned by
                // this user, or a compromised server could rewrite it": after what must be
                // done, ", or" says what happens otherwise (…ください。そうしないと、…).
                genClause(*c, true, false, false);
                emit(choiceFor("period", "", "。"), conjWord - 1);
                const bool state = c->kind != ClauseKind::Imperative &&
                                   (c->vg.copula || c->vg.passive);
                emit(choose(conjWord, state ? "そうでないと" : "そうしないと"), conjWord);
                emitParticle(choiceFor("comma", "", "、"));
            } else {
                // (Before か the first clause is plain even in the polite style: コピーできるか、
                // または….)
                plainReason_ = true;
                genClause(*c, true, false, false);
                plainReason_ = false;
                if (!out_.empty() && copulaLast()) out_.back().text = "である";
                emitParticle("か");
                emit(choiceFor("or", "C", "、または"), conjWord);
            }
            p_ = after;
            continue;
        }
        // "..., resulting in a higher ratio": the clause, then what comes of it
        // (…、その結果、より高い比率になります).
        // (The two words may come as the one verb "result in".)
        const bool resultingIn = norm(p_ + 1) == "resulting in";
        if (norm(p_) == "," &&
            (resultingIn || (norm(p_ + 1) == "resulting" && norm(p_ + 2) == "in")) &&
            canStartNp(p_ + (resultingIn ? 2 : 3)) && !separate_) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            p_ += resultingIn ? 2 : 3;
            NounPhrase result = parseNp(root, false);
            // ("resulting in problems under certain file systems, especially for small
            // sizes": where it comes of it, said before what comes.)
            std::vector<Pp> where;
            int especially = -1, especiallyComma = -1;
            while (result.head >= 0 && at(p_)) {
                if (isPrep(p_) && norm(p_) != "to" && norm(p_) != "of" && canStartNp(p_ + 1)) {
                    where.push_back(parsePp(root, false));
                } else if (especially < 0 && norm(p_) == "," &&
                           isOneOf(norm(p_ + 1), {"especially", "particularly"}) &&
                           isPrep(p_ + 2) && canStartNp(p_ + 3)) {
                    especiallyComma = static_cast<int>(p_);
                    especially = static_cast<int>(p_ + 1);
                    p_ += 2;
                } else {
                    break;
                }
            }
            if (result.head >= 0 && (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
                const int comma = static_cast<int>(save);
                const int resulting = static_cast<int>(save + 1);
                const int in = resultingIn ? -1 : static_cast<int>(save + 2);
                setClass(comma, WordClass::Punctuation);
                genClause(*c, true, true, false);
                emit("、", comma);
                translation(resulting, WordClass::Adjective);
                setClass(resulting, WordClass::Adverb);
                emit(choose(resulting, "その結果"), resulting);
                emitParticle("、");
                bool especiallySaid = false;
                for (const Pp& pp : where) {
                    if (especially >= 0 && pp.prep > especially && !especiallySaid) {
                        setClass(especiallyComma, WordClass::Punctuation);
                        setClass(especially, WordClass::Adverb);
                        emit(translation(especially, WordClass::Adverb), especially);
                        especiallySaid = true;
                    }
                    genNp(pp.object);
                    // ("especially for small sizes": the case it holds in most, 小さなサイズでは)
                    if (especially >= 0 && pp.prep > especially &&
                        norm(static_cast<size_t>(pp.prep)) == "for" && !overrides_.count(pp.prep)) {
                        translation(pp.prep, WordClass::Preposition);
                        emit(choose(pp.prep, "では"), pp.prep);
                    } else {
                        emit(particleFor(pp, c.get()), pp.prep);
                    }
                }
                if (!where.empty()) emitParticle("、");
                genNp(result);
                if (in >= 0) {
                    setClass(in, WordClass::Preposition);
                    emit("に", in);
                } else {
                    emitParticle("に");
                }
                // (What came of a past act came then: 問題になりました.)
                const bool then = c->vg.past || (c->vg.modalName == "would" && formerTime());
                emitParticle(then ? (polite_ ? "なりました" : "なった")
                                        : (polite_ ? "なります" : "なる"));
                continue;
            }
            p_ = save;
            dropNodesFrom(mark);
        }
        // "This is the same as -o, only it appends to the file": the clause, then what is
        // different after all, set against it (…同じですが、…).
        // (Not "..., only alphanumeric characters are compared": only before an adjective
        // or a plural noun limits the subject, 英数字の文字だけが.)
        if (norm(p_) == "," && norm(p_ + 1) == "only" && looksLikeClauseAt(p_ + 2) &&
            !isNumber(p_ + 2) && !isDeterminer(p_ + 2) && !separate_ &&
            (isPronoun(p_ + 2) ||
             (!isAdjective(p_ + 2) && !reading(p_ + 2, WordClass::Noun, kInflS)))) {
            const int comma = static_cast<int>(p_);
            const int only = static_cast<int>(p_ + 1);
            setClass(comma, WordClass::Punctuation);
            setClass(only, WordClass::Conjunction);
            genClause(*c, true, false, false);
            emit(choose(only, "が"), only);
            emit("、", comma);
            p_ += 2;
            continue;
        }
        if (!separate_ && sayOtherChoice(root, *c)) continue;
        // "..., otherwise the output will be monochrome": the clause, then what holds when it
        // does not (…色を使い、そうでない場合は、…).
        if (norm(p_) == "," && norm(p_ + 1) == "otherwise" && looksLikeClauseAt(p_ + 2) &&
            !separate_) {
            const int comma = static_cast<int>(p_);
            const int otherwise = static_cast<int>(p_ + 1);
            setClass(comma, WordClass::Punctuation);
            setClass(otherwise, WordClass::Adverb);
            translation(otherwise, WordClass::Adverb);
            if (c->kind == ClauseKind::Imperative || isOneOf(c->vg.modalName, {"must", "should"})) {
                // (after what must be done, as after its ", or": …ください。そうしないと、…)
                genClause(*c, true, false, false);
                emit(choiceFor("period", "", "。"), comma);
                const bool state = c->kind != ClauseKind::Imperative &&
                                   (c->vg.copula || c->vg.passive);
                emit(choose(otherwise, state ? "そうでないと" : "そうしないと"), otherwise);
            } else {
                genClause(*c, true, true, false);
                emit("、", comma);
                emit(translation(otherwise, WordClass::Adverb), otherwise);
            }
            emitParticle("、");
            p_ += 2;
            continue;
        }
        // "..., in which case jq will read ...": the clause, then what happens in that case
        // (…指定でき、その場合は、jqは…).
        if (norm(p_) == "," && norm(p_ + 1) == "in which case" && looksLikeClauseAt(p_ + 2) &&
            !separate_) {
            const int comma = static_cast<int>(p_);
            const int which = static_cast<int>(p_ + 1);
            setClass(comma, WordClass::Punctuation);
            genClause(*c, true, true, false);
            emit("、", comma);
            // ("in which case you should also be careful": in that case too, その場合も.)
            int also = -1;
            for (size_t k = p_ + 3; at(k) && k < p_ + 7 && !isPunct(k); ++k)
                if (norm(k) == "also" && (isModal(norm(k - 1)) || isBe(norm(k - 1)) ||
                                          isSubjectPronoun(norm(k - 1)))) {
                    also = static_cast<int>(k);
                    break;
                }
            std::string inThatCase = translation(which, WordClass::Adverb);
            if (also >= 0 && endsWith(inThatCase, "場合は") && choiceFor("also", "", "").empty()) {
                inThatCase = choose(which, inThatCase.substr(0, inThatCase.size() - 3) + "も");
                alsoSaid_ = also;
            }
            emit(inThatCase, which);
            emitParticle("、");
            // ("Files are run in order, in which case they are run ...": the things the
            // clause spoke of go unsaid as the they of the next.)
            itAfterJoinNext_ = norm(p_ + 2) == "they" && c->kind == ClauseKind::Statement &&
                               c->subject && c->subject->head >= 0 && !c->subject->pronoun;
            p_ += 2;
            continue;
        }
        // "..., but without any warranty": a phrase set against the clause (…が、保証なしで).
        if (conj == "but" && isPrep(after) && canStartNp(after + 1) && !startsSubordinate(after)) {
            const int conjWord = static_cast<int>(after - 1);
            setClass(conjWord, WordClass::Conjunction);
            genClause(*c, true, false, false);
            emitParticle("が");
            emit(choiceFor("but", "", "、"), conjWord);
            p_ = after;
            // ("..., but without any warranty." closing the sentence: what there is not,
            // いかなる保証もありません.)
            if (norm(after) == "without") {
                const size_t mark = r_.nodes.size();
                Pp pp = parsePp(root, false);
                if (pp.object.head >= 0 && (!at(p_) || isOneOf(norm(p_), {".", ";"}))) {
                    genNp(pp.object);
                    emitParticle("は");
                    translation(pp.prep, WordClass::Preposition);
                    emit(choose(pp.prep, polite_ ? "ありません" : "ない"), pp.prep);
                    continue;
                }
                p_ = after;
                dropNodesFrom(mark);
            }
            continue;
        }
        // "..., and so you should only add trusted users": what follows from the clause
        // (…同等なので、…).
        if (conj == "and" && norm(p_) == "," && norm(after) == "so" &&
            looksLikeClauseAt(after + 1) && c->kind != ClauseKind::Imperative && !separate_ &&
            !closingAct) {
            const int andWord = static_cast<int>(after - 1);
            const int soWord = static_cast<int>(after);
            setClass(andWord, WordClass::Conjunction);
            setClass(soWord, WordClass::Conjunction);
            plainReason_ = true;
            genClause(*c, true, false, false);
            plainReason_ = false;
            if (!out_.empty() && copulaLast()) out_.back().text = "な";
            emit("ので", soWord);
            emit("、", andWord);
            p_ = after + 1;
            continue;
        }
        // "..., and the entire risk ... is with the user": whatever follows ", and" that the
        // grammar could not join, the clause before it goes on in its connective form
        // (提供され、…), not closed as a statement of its own.
        if (conj == "and" && norm(p_) == "," && at(after) && !isPunct(after) && !separate_ &&
            !closingAct && c->kind != ClauseKind::Imperative) {
            const int conjWord = static_cast<int>(after - 1);
            setClass(conjWord, WordClass::Conjunction);
            genClause(*c, true, true, false);
            copulaBeforeClause(true);
            emit(choiceFor("and", "C", "、"), conjWord);
            p_ = after;
            continue;
        }
        // "..., but typically a filter chain has ...": whatever follows ", but", the clause
        // before it is set against it (…ですが、…), not closed as a statement of its own.
        if (conj == "but" && norm(p_) == "," && at(after) && !isPunct(after) && !separate_ &&
            !closingAct) {
            const int conjWord = static_cast<int>(after - 1);
            setClass(conjWord, WordClass::Conjunction);
            genClause(*c, true, false, false);
            butAfterClause(*c, conjWord);
            p_ = after;
            continue;
        }
        if (closingAct) {
            genClause(*c, true, true, false);
            emit("、", closingActComma);
            if (closingThus >= 0) {
                setClass(closingThus, WordClass::Adverb);
                translation(closingThus, WordClass::Adverb);
                emit(choose(closingThus, "それにより"), closingThus);
                emitParticle(choiceFor("comma", "", "、"));
            }
            genClosingAct(*closingAct, c->vg.past);
            continue;
        }
        // "The package is not necessarily available, installable or installed": what is denied
        // is only that it must hold, the predicate said whole, affirmed, before とは限りません
        // (必ずしもダウンロードできる、…またはインストールされているとは限りません); so is
        // "does not always return" (常に戻るとは限りません).
        if (c->kind == ClauseKind::Statement && !c->question && c->vg.neg >= 0 &&
            norm(static_cast<size_t>(c->vg.neg)) == "not" &&
            isOneOf(norm(static_cast<size_t>(c->vg.neg) + 1), {"necessarily", "always"}) &&
            c->vg.modal < 0 &&
            // (a quality alone keeps its denial: 必ずしも一意ではありません; two or more
            // do not, 必ずしも一意または安定しているとは限りません)
            (!c->vg.copula || c->vpNext || c->complementAdj.size() > 1) && !c->innerSub &&
            c->subject && c->subject->head >= 0 &&
            choiceFor("necessarily", "", "").empty() &&
            (!at(p_) || isOneOf(norm(p_), {".", ";"}))) {
            const int neg = c->vg.neg;
            // (every predicate of the list is affirmed: 利用できる、…インストールされている)
            for (Clause* v = c.get(); v; v = v->vpNext.get())
                if (v->vg.neg == neg) v->vg.neg = -1;
            setClass(neg, WordClass::Adverb);
            const size_t from = out_.size();
            // (a passive says the state it is in: インストールされている)
            const bool outerState = std::exchange(stateSubordinate_, true);
            genClause(*c, false, false, false);
            stateSubordinate_ = outerState;
            // (its subject stays the topic: パッケージは)
            for (size_t k = from + 1; k < out_.size(); ++k)
                if (out_[k].word < 0 && out_[k].text == "が" &&
                    out_[k - 1].word >= c->subject->first && out_[k - 1].word <= c->subject->last) {
                    out_[k].text = "は";
                    break;
                }
            if (!out_.empty() && copulaLast()) out_.back().text = "である";
            emit(polite_ ? "とは限りません" : "とは限らない", neg);
            continue;
        }
        // "Memcheck cannot detect every memory error": what is denied is that it holds of every
        // one (すべての…を検出できるわけではありません).
        if (c->kind == ClauseKind::Statement && !c->question && c->vg.neg >= 0 &&
            !c->vg.passive && !c->vg.copula && c->vg.verb >= 0 && !c->vg.past &&
            (c->vg.modal < 0 || c->vg.modalName == "can") && c->object &&
            c->object->first >= 0 && !c->vpNext && !c->innerSub && c->subject &&
            isOneOf(norm(static_cast<size_t>(c->object->first)), {"every", "all"}) &&
            isOneOf(norm(static_cast<size_t>(c->vg.neg)), {"not", "cannot", "n't"}) &&
            (!at(p_) || isOneOf(norm(p_), {".", ";"}))) {
            const int neg = c->vg.neg;
            c->vg.neg = -1;
            if (norm(static_cast<size_t>(neg)) != "cannot") setClass(neg, WordClass::Adverb);
            const size_t from = out_.size();
            genClause(*c, false, false, false);
            // (its subject stays the topic: Memcheckは)
            for (size_t k = from + 1; k < out_.size(); ++k)
                if (out_[k].word < 0 && out_[k].text == "が" && out_[k - 1].word >= c->subject->first &&
                    out_[k - 1].word <= c->subject->last) {
                    out_[k].text = "は";
                    break;
                }
            if (!out_.empty() && copulaLast()) out_.back().text = "である";
            emit(polite_ ? "わけではありません" : "わけではない", neg);
            continue;
        }
        genClause(*c, true, false, false);
    }
    // A "too" at the very end with nothing after it still says も.
    if (alsoWord_ >= 0) out_.push_back(Term{"も", std::exchange(alsoWord_, -1)});
    // (A closing condition said before the words it is the condition of, from where the
    // Japanese sentence starts: …場合は、…ます。)
    if (const auto [first, last] = std::exchange(closingSub_, {0, 0});
        last > first && last < out_.size() && out_[last - 1].word >= 0 &&
        out_[last].text == "。") {
        size_t from = first;
        while (from > 0 && out_[from - 1].text != "。") --from;
        size_t keep = first;  // (the comma the words before it closed on goes)
        while (keep > from && out_[keep - 1].word < 0 && out_[keep - 1].text == "、") --keep;
        // (not over a clause of when another step will still move: its places hold)
        const bool moving = std::any_of(whenAfter_.begin(), whenAfter_.end(),
                                        [&](const WhenAfter& w) { return w.subEnd > from; });
        if (keep > from && !moving) {
            std::vector<Term> rebuilt(out_.begin(), out_.begin() + static_cast<long>(from));
            rebuilt.insert(rebuilt.end(), out_.begin() + static_cast<long>(first),
                           out_.begin() + static_cast<long>(last));
            rebuilt.push_back(Term{choiceFor("comma", "", "、"), -1});
            rebuilt.insert(rebuilt.end(), out_.begin() + static_cast<long>(from),
                           out_.begin() + static_cast<long>(keep));
            rebuilt.insert(rebuilt.end(), out_.begin() + static_cast<long>(last), out_.end());
            out_ = std::move(rebuilt);
        }
    }
    if (!r_.words.empty()) closeNode(root, static_cast<int>(r_.words.size()) - 1);
    // "Names are not truncated on systems which ...", "These bugs do not happen on practical
    // platforms": the place or case a denial holds in is set against the others with は
    // (システムでは切り詰められません, 含まれていません → パッケージには).
    // (In a licence only what a denied grant or condition applies to: "shall not apply to
    // any other combinations", その他の組み合わせには適用されないものとします.)
    if (polite_ && out_.size() > 3 && out_.back().text == "。") {
        // (the denied ending: ません, or a verb or an adjective said with it, 利用できません)
        size_t e = 0;
        for (size_t j = out_.size() - 1; j-- > 0 && j + 4 >= out_.size();)
            if (endsWith(out_[j].text, "ません") ||
                (out_[j].text == "ない" && j + 1 < out_.size() &&
                 out_[j + 1].text == "ものとし")) {
                // (not a duty, なりません, a guess, かもしれません, nor a partial denial)
                std::string t = out_[j].text;
                for (size_t b = j; b-- > 0 && b + 3 > j;) t = out_[b].text + t;
                if (!endsWith(t, "なりません") && !endsWith(t, "かもしれません") &&
                    !endsWith(t, "いけません") && t.find("わけでは") == std::string::npos)
                    e = j + 1;
                break;
            }
        if (e > 0) {
            size_t s = e - 1;
            while (s > 0 && out_[s - 1].text != "、" && out_[s - 1].text != "。") --s;
            bool contrasted = false;
            for (size_t k = s; k + 1 < e; ++k)
                contrasted = contrasted || out_[k].text == "では" || out_[k].text == "には";
            for (size_t k = e - 1; !contrasted && k-- > s;) {
                const int w = out_[k].word;
                // ("are not passed to the environment", "does not apply to the files": the
                // particle of what the verb reaches, right before it, 環境には渡されません.)
                if (w < 0 && out_[k].text == "に" && k + 1 < e && out_[k + 1].word >= 0 &&
                    r_.words[static_cast<size_t>(out_[k + 1].word)].wordClass ==
                        WordClass::Verb) {
                    const std::string& v = norm(static_cast<size_t>(out_[k + 1].word));
                    const Reading* rd = reading(static_cast<size_t>(out_[k + 1].word),
                                                WordClass::Verb);
                    const std::string lemma = rd ? rd->lemma : v;
                    if (isOneOf(lemma.substr(0, lemma.find(' ')),
                                {"apply", "pass", "know", "permit", "allow", "send", "expose",
                                 "propagate"}))
                        out_[k].text += "は";
                    break;
                }
                if (legal_) continue;
                if (w < 0 || !isPrep(static_cast<size_t>(w)) || overrides_.count(w)) continue;
                // (only a phrase of the denied verb itself: nothing but the verb, its adverbs
                // and endings between them, not a clause describing a noun)
                bool ofVerb = true;
                for (size_t j = k + 1; j + 1 < e && ofVerb; ++j)
                    ofVerb = out_[j].word < 0 || [&] {
                        const WordClass wc = r_.words[static_cast<size_t>(out_[j].word)].wordClass;
                        return wc == WordClass::Verb || wc == WordClass::Adverb ||
                               wc == WordClass::Auxiliary || wc == WordClass::Adjective;
                    }();
                // (the verb denied: "are not passed to the environment", 環境には渡されません)
                const Reading* denied = nullptr;
                for (size_t j = e - 1; j-- > k && !denied;)
                    if (out_[j].word >= 0 &&
                        r_.words[static_cast<size_t>(out_[j].word)].wordClass == WordClass::Verb)
                        denied = reading(static_cast<size_t>(out_[j].word), WordClass::Verb);
                // (not where also or only says it: でも, でのみ)
                if (k + 1 < out_.size() && isOneOf(out_[k + 1].text, {"も", "だけ", "のみ"}))
                    break;
                if (ofVerb && out_[k].text == "で" &&
                    isOneOf(norm(static_cast<size_t>(w)), {"on", "in"}))
                    out_[k].text += "は";
                else if (ofVerb && out_[k].text == "に" && denied &&
                         isOneOf(norm(static_cast<size_t>(w)), {"to", "for"}) &&
                         isOneOf(denied->lemma, {"apply", "pass", "know", "permit", "allow",
                                                 "send", "expose", "propagate", "show"}))
                    out_[k].text += "は";
                break;
            }
        }
    }
    // "They are not required for building the program": what is needed for an act is needed
    // to do it, プログラムをビルドするには必要ありません (not ビルドすることに).
    for (size_t k = 1; k + 2 < out_.size(); ++k)
        if (out_[k].text == "こと" && out_[k].word < 0 && out_[k + 1].text == "に" &&
            out_[k + 1].word >= 0 && norm(static_cast<size_t>(out_[k + 1].word)) == "for" &&
            !overrides_.count(out_[k + 1].word) && startsWith(out_[k + 2].text, "必要") &&
            out_[k - 1].word >= 0 &&
            r_.words[static_cast<size_t>(out_[k - 1].word)].wordClass == WordClass::Verb) {
            out_[k + 1].text = "には";
            out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k));
        }
    // "If any provision ... is held unenforceable, such provision shall be reformed", "Covered
    // Software ... such Covered Software": such before a noun the sentence has named already
    // points back to it, その規定 (not そのような).
    for (Term& t : out_) {
        if (t.text != "そのような" || t.word < 0 || norm(static_cast<size_t>(t.word)) != "such" ||
            overrides_.count(t.word))
            continue;
        const size_t k = static_cast<size_t>(t.word) + 1;
        if (!at(k) || isPunct(k)) continue;
        const auto lemmaOf = [&](size_t i) {
            const Reading* rd = reading(i, WordClass::Noun);
            return rd ? rd->lemma : norm(i);
        };
        const std::string head = lemmaOf(k);
        // (plural, "such characters" are of that kind, そのような文字)
        if (head != norm(k)) continue;
        for (size_t j = 0; j + 1 < static_cast<size_t>(t.word); ++j)
            if (lemmaOf(j) == head && isNounLike(j)) {
                t.text = "その";
                break;
            }
    }
    // "without any intervening whitespace": nothing put between, 間に空白を入れずに.
    for (size_t k = 0; k + 2 < out_.size(); ++k)
        if (out_[k].text == "間にある" && out_[k].word >= 0 &&
            norm(static_cast<size_t>(out_[k].word)) == "intervening" &&
            !overrides_.count(out_[k].word) && out_[k + 2].text == "なしで" &&
            out_[k + 2].word >= 0 && norm(static_cast<size_t>(out_[k + 2].word)) == "without") {
            out_[k].text = "間に";
            out_[k + 2].text = "を入れずに";
        }
    // ("a similar utility": the likeness a thing has, 似たユーティリティ, not the act 似る.)
    for (Term& t : out_)
        if (t.text == "似る" && t.word >= 0 && norm(static_cast<size_t>(t.word)) == "similar" &&
            !overrides_.count(t.word))
            t.text = "似た";
    // "The warranty does not cover damage", "This copyright does not cover user programs":
    // what a grant or a warranty does not cover it does not apply to (損傷には適用されません).
    for (size_t k = 1; k + 1 < out_.size(); ++k)
        if (out_[k].text == "対象とし" && out_[k].word >= 0 && out_[k - 1].word < 0 &&
            out_[k - 1].text == "を" && !overrides_.count(out_[k].word) &&
            isOneOf(out_[k + 1].text, {"ません", "ない", "ませんでした", "なかった"}) &&
            norm(static_cast<size_t>(out_[k].word)) == "cover") {
            out_[k - 1].text = "には";
            out_[k].text = "適用され";
        }
    // ("The software is provided "as is", and ...": the topic runs straight into how it is
    // provided, ソフトウェアは「現状のまま」提供され, with no comma between.)
    for (size_t k = 1; legal_ && k + 1 < out_.size(); ++k)
        if (out_[k].text == "、" && out_[k].word < 0 && out_[k - 1].text == "は" &&
            out_[k - 1].word < 0 &&
            (out_[k + 1].text.starts_with("「現状のまま") || out_[k + 1].text.starts_with("現状のまま") ||
             (out_[k + 1].text == "「" && k + 2 < out_.size() &&
              out_[k + 2].text.starts_with("現状のまま")))) {
            out_.erase(out_.begin() + static_cast<long>(k));
            break;
        }
    // "is covered by this License", "are not covered by the warranty": what a licence's grant
    // or terms cover is its object (このライセンスの対象です, 保証の対象ではありません).
    for (size_t k = 1; legal_ && k + 1 < out_.size(); ++k) {
        if (out_[k].word < 0 || out_[k - 1].word >= 0 ||
            !isOneOf(out_[k - 1].text, {"で", "によって"}) || overrides_.count(out_[k].word) ||
            norm(static_cast<size_t>(out_[k].word)) != "covered")
            continue;
        std::string& t = out_[k].text;
        std::string& next = out_[k + 1].text;
        if (t == "対象とされる") {
            t = "対象である";
        } else if (t == "対象とされ" && out_[k + 1].word < 0 && next == "ます") {
            t = "対象で";
            next = "す";
        } else if (t == "対象とされ" && out_[k + 1].word < 0 &&
                   isOneOf(next, {"ません", "ませんでした"})) {
            t = "対象では";
            next = next == "ません" ? "ありません" : "ありませんでした";
        } else if (t == "対象とされ" && out_[k + 1].word < 0 && next == "ない") {
            t = "対象では";
        } else {
            continue;
        }
        out_[k - 1].text = "の";
        // ("is NOT covered by the above copyright, but instead by the terms of the FSF": the
        // second agent left standing alone is what covers it instead, …の条項の対象です.)
        const size_t last = out_.size() - 1;
        if (t == "対象では" && k + 4 < last && out_[k + 2].text == "が" &&
            out_[k + 3].text == "、" && out_[last].text == "。" && out_[last - 1].text == "で" &&
            out_[last - 1].word >= 0 && norm(static_cast<size_t>(out_[last - 1].word)) == "by" &&
            std::any_of(out_.begin() + static_cast<long>(k) + 4, out_.begin() + static_cast<long>(last),
                        [&](const Term& x) { return x.text == "代わりに"; })) {
            out_[last - 1].text = "の対象です";
            out_[k + 1].text = "なく";
            out_.erase(out_.begin() + static_cast<long>(k) + 2);  // (its が)
        }
    }
    // "brought only in the courts", "required only for HTML output": only after a phrase's
    // particle is written のみ (裁判所でのみ, HTML出力にのみ); after a noun it stays だけ.
    if (opt_.choices.find("only") == opt_.choices.end())
        for (size_t k = 1; k < out_.size(); ++k) {
            // ("cleaned with a dry cloth only", "only applies to the name": the only limits
            // the whole phrase, so it follows the phrase's particle, 布でのみ, 名前にのみ.)
            if (k + 1 < out_.size() && out_[k].text == "だけ" && out_[k].word >= 0 &&
                isOneOf(norm(static_cast<size_t>(out_[k].word)), {"only", "just", "solely"}) &&
                !overrides_.count(out_[k].word) &&
                ((out_[k + 1].word >= 0 && out_[k + 1].word != out_[k].word &&
                  isPrep(static_cast<size_t>(out_[k + 1].word)) &&
                  // ("provided with only the code": inside the phrase it limits the noun,
                  // コードだけで)
                  out_[k].word != out_[k + 1].word + 1 &&
                  // ("are for Alpha machines only": the copula's で, Alphaマシンだけであり)
                  !(out_[k + 1].text == "で" &&
                    norm(static_cast<size_t>(out_[k + 1].word)) == "for")) ||
                 // (the particle a verb with its preposition takes: "applies to", 適用され)
                 (out_[k + 1].word < 0 && k + 2 < out_.size() && out_[k + 2].word >= 0 &&
                  r_.words[static_cast<size_t>(out_[k + 2].word)].wordClass == WordClass::Verb &&
                  norm(static_cast<size_t>(out_[k + 2].word)).find(' ') != std::string::npos) ||
                 (out_[k + 1].word < 0 &&
                  std::find(onlyOfPhrase_.begin(), onlyOfPhrase_.end(), out_[k].word) !=
                      onlyOfPhrase_.end())) &&
                isOneOf(out_[k + 1].text, {"で", "に", "において", "から", "によって", "として",
                                           "に対して", "を通じて", "と一緒に", "と共に"}))
                std::swap(out_[k], out_[k + 1]);
            // ("use this option only where necessary": an adverb of the case after the only,
            // 必要な場合にのみ.)
            else if (k + 1 < out_.size() && out_[k].text == "だけ" && out_[k].word >= 0 &&
                     isOneOf(norm(static_cast<size_t>(out_[k].word)), {"only", "just", "solely"}) &&
                     !overrides_.count(out_[k].word) && out_[k + 1].word == out_[k].word + 1 &&
                     r_.words[static_cast<size_t>(out_[k + 1].word)].wordClass ==
                         WordClass::Adverb &&
                     endsWith(out_[k + 1].text, "場合に"))
                std::swap(out_[k], out_[k + 1]);
            if (out_[k].text == "だけ" && out_[k].word >= 0 &&
                isOneOf(norm(static_cast<size_t>(out_[k].word)), {"only", "just", "solely"}) &&
                !overrides_.count(out_[k].word) &&
                (isOneOf(out_[k - 1].text, {"で", "に", "において", "から", "によって", "として",
                                            "について", "に対して", "の場合に", "ときに",
                                            "を通じて", "と一緒に", "と共に"}) ||
                 // (after a phrase's own particle: 書き込み用に, 有効にされた状態で, 必要な場合に)
                 ((endsWith(out_[k - 1].text, "に") || endsWith(out_[k - 1].text, "で")) &&
                  out_[k - 1].word >= 0 &&
                  (isPrep(static_cast<size_t>(out_[k - 1].word)) ||
                   endsWith(out_[k - 1].text, "場合に") ||
                   endsWith(out_[k - 1].text, "状態で")))))
                out_[k].text = "のみ";
            // ("to only set the variables": the only of the object comes before its を,
            // 変数だけを設定する, never after it.)
            else if (out_[k].text == "だけ" && out_[k].word >= 0 && out_[k - 1].text == "を" &&
                     isOneOf(norm(static_cast<size_t>(out_[k].word)), {"only", "just", "solely"}) &&
                     !overrides_.count(out_[k].word)) {
                // ("to only display names and nothing else": the only of the verb and that
                // of the phrase are one だけ.)
                if (k >= 2 && out_[k - 2].text == "だけ")
                    out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k--));
                else
                    std::swap(out_[k - 1], out_[k]);
            }
        }
    // (The when-clauses written after their main clause, said after its topic: see
    // whenAfter_; the later first, so the places of the earlier ones hold.)
    for (auto w = whenAfter_.rbegin(); w != whenAfter_.rend(); ++w) {
        const std::string comma = choiceFor("comma", "", "、");
        if (w->subEnd < w->subStart + 2 || w->subEnd >= out_.size() ||
            out_[w->subEnd - 1].text != comma)
            continue;
        // (これにより、 of the clause's this goes before the clause written after it)
        // (said as one word or as これ and its により)
        if (w->afterConj < 0 && w->subEnd + 2 < out_.size() && out_[w->subEnd].word >= 0) {
            const size_t by = isOneOf(out_[w->subEnd].text, {"これにより", "それにより"}) ? 1
                              : isOneOf(out_[w->subEnd].text, {"これ", "それ"}) &&
                                      out_[w->subEnd + 1].text == "により"
                                  ? 2
                                  : 0;
            if (by > 0 && out_[w->subEnd + by].text == comma) {
                std::rotate(out_.begin() + static_cast<std::ptrdiff_t>(w->subStart),
                            out_.begin() + static_cast<std::ptrdiff_t>(w->subEnd),
                            out_.begin() + static_cast<std::ptrdiff_t>(w->subEnd + by + 1));
                continue;
            }
        }
        if (w->afterConj >= 0) {
            size_t j = w->subEnd;
            while (j < out_.size() && (out_[j].word < 0 || out_[j].word <= w->afterConj)) ++j;
            if (j >= out_.size()) continue;
            std::vector<Term> clause(out_.begin() + static_cast<std::ptrdiff_t>(w->subStart),
                                     out_.begin() + static_cast<std::ptrdiff_t>(w->subEnd - 1));
            std::string& link = clause.back().text;
            link = link == "とき" ? "ときに" : link == "場合" ? "場合は" : link;
            std::vector<Term> rebuilt(out_.begin(),
                                      out_.begin() + static_cast<std::ptrdiff_t>(w->subStart));
            rebuilt.insert(rebuilt.end(), out_.begin() + static_cast<std::ptrdiff_t>(w->subEnd),
                           out_.begin() + static_cast<std::ptrdiff_t>(j));
            rebuilt.insert(rebuilt.end(), clause.begin(), clause.end());
            rebuilt.insert(rebuilt.end(), out_.begin() + static_cast<std::ptrdiff_t>(j), out_.end());
            out_ = std::move(rebuilt);
            continue;
        }
        // (The clause closes on its link: とき, 前に, まで, 限り, 後で; "only when": 場合にのみ.)
        const Term& link = out_[w->subEnd - 2];
        const bool when = link.text == "とき";
        // (場合にのみ, ときにだけ: the case with its only)
        const bool onlyCase = link.word >= 0 && link.text == "場合にのみ" &&
                              isOneOf(norm(static_cast<size_t>(link.word)), {"if", "when"});
        // (an if-clause of the case a quality of use holds in: 場合に)
        const bool useCase = w->caseOf && link.word >= 0 &&
                             (link.text == "場合" || link.text == "場合は") &&
                             !overrides_.count(link.word) &&
                             norm(static_cast<size_t>(link.word)) == "if";
        // (what holds all the same: 始まっても, 小さい場合でも)
        const bool evenCase = link.word >= 0 && isOneOf(link.text, {"も", "場合でも"}) &&
                              isOneOf(norm(static_cast<size_t>(link.word)), {"if", "when"});
        // (whichever way it holds: 明示的か黙示的かを問わず)
        const bool whichever = w->asIs || (link.word >= 0 && w->subEnd == w->subStart + 2 &&
                                           endsWith(link.text, "問わず"));
        if (!when && !onlyCase && !useCase && !evenCase && !whichever &&
            !(link.word >= 0 && !overrides_.count(link.word) &&
                       (isOneOf(link.text, {"前に", "までは", "まで", "限り", "後で", "後に",
                                            "ではなく", "でなく", "のではなく", "ことを願って",
                                            "ので", "ため", "ながら"}) ||
                        (link.text == "ときに" && norm(static_cast<size_t>(link.word)) == "when" &&
                         !(w->subjectFirst == w->subjectLast &&
                           isPronoun(static_cast<size_t>(w->subjectFirst))))) &&
                       norm(static_cast<size_t>(link.word)) != "only"))
            continue;
        size_t j = w->subEnd;
        bool own = false;
        // (or what brings the rest about, said with により: 値により、…前に、…削除されます)
        const auto topicMark = [&](const Term& t) {
            return (t.word < 0 && isOneOf(t.text, {"は", "には"})) || t.text == "により";
        };
        for (; j < out_.size(); ++j) {
            const Term& t = out_[j];
            if (topicMark(t)) break;
            if (t.word >= 0 && (t.word < w->subjectFirst || t.word > w->subjectLast)) break;
            if (t.word < 0 && (t.text == comma || t.text == "。")) break;
            own = own || t.word >= 0;
        }
        if (!own || j >= out_.size() || !topicMark(out_[j])) continue;
        size_t end = j + 1;
        if (end < out_.size() && out_[end].text == comma) ++end;
        std::vector<Term> moved(out_.begin() + static_cast<std::ptrdiff_t>(w->subEnd),
                                out_.begin() + static_cast<std::ptrdiff_t>(j + 1));
        moved.push_back(Term{comma, -1});
        // (a phrase denied keeps its comma: キーではなく、ユーザーに)
        // (so does a reason: …必要とするので、含まれていません)
        // (and what is done alongside: …を提供しながら、速く実行します)
        // (and so does the time before what a cause brings about: 値により、…前に、…)
        const bool denied =
            isOneOf(link.text, {"ではなく", "でなく", "のではなく", "ので", "ながら"}) ||
            out_[j].text == "により" || whichever ||
            // (but not the reason "this is" says it is: これは、…ためです)
            (link.text == "ため" && end < out_.size() && !startsWith(out_[end].text, "で") &&
             !startsWith(out_[end].text, "だ"));
        std::vector<Term> clause(out_.begin() + static_cast<std::ptrdiff_t>(w->subStart),
                                 out_.begin() + static_cast<std::ptrdiff_t>(w->subEnd - (denied ? 0 : 1)));
        if ((when || useCase) && !denied) clause.back().text = w->caseOf ? "場合に" : "ときに";
        // (after the topic, "until" bounds the act alone: まで)
        if (clause.back().text == "までは") clause.back().text = "まで";
        std::vector<Term> rebuilt(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(w->subStart));
        rebuilt.insert(rebuilt.end(), moved.begin(), moved.end());
        rebuilt.insert(rebuilt.end(), clause.begin(), clause.end());
        rebuilt.insert(rebuilt.end(), out_.begin() + static_cast<std::ptrdiff_t>(end), out_.end());
        out_ = std::move(rebuilt);
    }
    // "Compile the files separately if possible": a condition of a few words closing the
    // sentence is said before the clause it is the condition of (可能であれば、…コンパイル
    // してください), not inside it before the verb.
    if (const std::string comma = choiceFor("comma", "", "、"); !comma.empty())
        for (size_t k = 1; k + 1 < out_.size(); ++k) {
            const int w = out_[k].word;
            if (w <= 0 || out_[k - 1].text == comma || overrides_.count(w) ||
                !isOneOf(norm(static_cast<size_t>(w)),
                         {"if possible", "if necessary", "if needed", "if required",
                          "where possible", "when possible", "if desired"}) ||
                isPunct(static_cast<size_t>(w) - 1) ||
                // (said as a condition, 可能であれば, 可能な場合は; not as a manner of the act,
                // 必要に応じて更新する)
                !(endsWith(out_[k].text, "ば") || endsWith(out_[k].text, "場合は")) ||
                (at(static_cast<size_t>(w) + 1) &&
                 !isOneOf(norm(static_cast<size_t>(w) + 1), {".", "!"})) ||
                out_[k + 1].text == comma)
                continue;
            size_t start = k;
            while (start > 0 && out_[start - 1].text != "。") --start;
            // (after a condition or time said first, the clause starts after its comma; any
            // other comma may part a list, where it stays)
            bool clear = true;
            for (size_t j = start; j < k && clear; ++j) {
                if (out_[j].text != comma) continue;
                const std::string& before = j > 0 ? out_[j - 1].text : std::string();
                clear = j > start &&
                        (endsWith(before, "場合は") || endsWith(before, "場合") ||
                         endsWith(before, "とき") || endsWith(before, "ときは") ||
                         endsWith(before, "前に") || endsWith(before, "後"));
                if (clear) start = j + 1;
            }
            if (!clear || start == k) continue;
            Term moved = out_[k];
            out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k));
            out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(start),
                        {moved, Term{comma, -1}});
            ++k;
        }
    // "After creating the swap area, you need ...": an act or a time after which the rest
    // holds, opening the sentence, is 後、 (スワップ領域を作成した後、); one written after
    // the main clause keeps 後で or 後に.
    if (opt_.choices.find("after") == opt_.choices.end())
        for (size_t k = 0; k + 1 < out_.size(); ++k)
            if (isOneOf(out_[k].text, {"後で", "後に"}) && out_[k].word == 0 &&
                norm(0) == "after" && !overrides_.count(0) && out_[k + 1].word < 0 &&
                out_[k + 1].text == choiceFor("comma", "", "、"))
                out_[k].text = "後";
    whenAfter_.clear();
    defaultDone();
    caseBeforeTopic();
    outcomeAfterCase();
    commaAfterMeans();
    sentenceAfterThatIs();
    statementsGoOn();
    deniedInsideCase();
    commaAfterRemark();
    // (Two phrases that each close on a comma leave one: 限定されない、制限なしに, never 、、.)
    for (size_t k = 1; k < out_.size(); ++k) {
        if (out_[k].text != "、" || !endsWith(out_[k - 1].text, "、")) continue;
        if (out_[k].word < 0) {
            out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k--));
        } else if (out_[k - 1].text == "、") {
            out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k - 1));
            --k;
        } else {
            out_[k - 1].text.resize(out_[k - 1].text.size() - std::string("、").size());
        }
    }
    r_.terms = std::move(out_);
}

// The clause a note draws attention to, then the note itself (…であることに注意してください).
// "Note that X is equivalent to root access, and so you should only add trusted users",
// "..., therefore the output may contain duplicates": what follows from the noted clause is
// what is noted, the clause its reason (…ので、…ことに注意してください). At the comma after
// the clause; false, the parse position kept, when no such clause runs to the sentence's end.
bool Grammar::sayNoticedWithReason(const Clause& clause, int note, int root, WordClass noteClass) {
    if (!isClause(clause) || clause.innerSub || clause.question || norm(p_) != ",") return false;
    const size_t comma = p_;
    const size_t mark = r_.nodes.size();
    size_t k = p_ + 1;
    const int andWord = norm(k) == "and" ? static_cast<int>(k++) : -1;
    if (!isOneOf(norm(k), {"so", "therefore", "thus"})) return false;
    // ("..., so that zip can see the asterisks": what follows from it; "..., so fiddling
    // with apt-key is only needed if ...": an act as the next clause's subject.)
    const int thatWord = norm(k) == "so" && norm(k + 1) == "that" ? static_cast<int>(k + 1) : -1;
    const size_t next = thatWord >= 0 ? k + 2 : k + 1;
    if (!looksLikeClauseAt(next) &&
        !(reading(next, WordClass::Verb, kInflIng) && endsWith(norm(next), "ing") &&
          !isFunctionWord(next) && gerundSubjectAt(next)))
        return false;
    const int soWord = static_cast<int>(k);
    p_ = next;
    auto result = parseClause(root);
    // (a condition closing the result is its own, and an only before the verb limits it:
    // …場合にのみ必要です)
    if (isClause(*result) && !result->innerSub && startsSubordinate(p_) && norm(p_) != "so") {
        innerSubordinate(*result, root, false);
        if (result->innerSub && onlyWord_ < 0 && !result->innerSub->nextSub &&
            isOneOf(norm(static_cast<size_t>(result->innerSubWord)), {"if", "when"})) {
            auto only = std::find_if(result->adverbs.begin(), result->adverbs.end(), [&](int a) {
                return norm(static_cast<size_t>(a)) == "only" && a < result->innerSubWord;
            });
            if (only != result->adverbs.end()) {
                onlyWord_ = *only;
                onlyOfCondition_ = result->innerSubWord;
                result->adverbs.erase(only);
            }
        }
    }
    if (!isClause(*result) || result->question || (at(p_) && !isOneOf(norm(p_), {".", "!"}))) {
        p_ = comma;
        dropNodesFrom(mark);
        return false;
    }
    setClass(static_cast<int>(comma), WordClass::Punctuation);
    if (andWord >= 0) setClass(andWord, WordClass::Conjunction);
    setClass(soWord, WordClass::Conjunction);
    if (thatWord >= 0) setClass(thatWord, WordClass::Conjunction);
    genClause(clause, false, false, false);
    if (!out_.empty() && copulaLast()) out_.back().text = "な";
    emit("ので", soWord);
    emitParticle(choiceFor("comma", "", "、"));
    sayNoticed(*result, note, noteClass);
    return true;
}

void Grammar::sayNoticed(const Clause& clause, int note, WordClass noteClass, int notAll) {
    // (not of a denial of every one, すべてのファイルがコピーされるわけではない)
    const Clause* outerNoted = std::exchange(notedClauseSaid_, notAll < 0 ? &clause : nullptr);
    genClause(clause, false, false, false);
    notedClauseSaid_ = outerNoted;
    if (!out_.empty() && copulaLast()) out_.back().text = "である";
    if (notAll >= 0) {
        setClass(notAll, WordClass::Adverb);
        emit("わけではない", notAll);
    }
    translation(note, noteClass);
    setClass(note, noteClass);
    emit(choose(note, polite_ ? "ことに注意してください" : "ことに注意しろ"), note);
}

// A subordinate clause at p_ that belongs inside c ("…, running on one machine while debugging
// a program"): taken as c's own when it runs to the end of the sentence (or, with beforeComma,
// to the next comma); else nothing is taken.
void Grammar::innerSubordinate(Clause& c, int root, bool beforeComma) {
    const size_t saveInner = p_;
    const size_t markInner = r_.nodes.size();
    const int innerWord = static_cast<int>(p_++);
    auto inner = parseSubordinate(root);
    // ("..., as the process will not become a controller when invoked on a terminal": a time
    // or condition closing that clause is its own in turn.)
    if (!beforeComma && isClause(*inner) && !inner->innerSub && !inner->nextSub && at(p_) &&
        isOneOf(norm(p_), {"when", "if", "after", "before"}) && startsSubordinate(p_))
        innerSubordinate(*inner, root, false);
    // (a remark in brackets closing the sentence after it is said after the clause as it is
    // written: "... if it is mounted (see mount(8)).")
    const auto closingRemark = [&] {
        if (norm(p_) != "(") return false;
        int depth = 0;
        for (size_t k = p_; at(k); ++k) {
            depth += norm(k) == "(" ? 1 : norm(k) == ")" ? -1 : 0;
            if (depth == 0) return !at(k + 1) || isOneOf(norm(k + 1), {".", "!"});
        }
        return false;
    };
    if (isClause(*inner) &&
        (beforeComma ? norm(p_) == ","
                     : (!at(p_) || isOneOf(norm(p_), {".", "!"}) || closingRemark()))) {
        // ("..., as names are a coincidence of the order, and can change when disks are
        // added": closing the second of two acts joined by and, it is that act's alone,
        // said before it, …一致で、ディスクが追加されるとき、変わることがある.)
        Clause* owner = &c;
        if (c.vpNext && c.vpConj >= 0 && c.vpConj < innerWord &&
            norm(static_cast<size_t>(c.vpConj)) == "and" && !c.vpNext->vpNext &&
            !c.vpNext->innerSub && c.vpNext->vg.verb >= 0 &&
            !(c.vg.verb >= 0 && c.vg.verb + 1 == c.vpConj && c.vpNext->object))
            owner = c.vpNext.get();
        owner->innerSub = std::move(inner);
        owner->innerSubWord = innerWord;
    } else {
        p_ = saveInner;
        dropNodesFrom(markInner);
    }
}

// "..., especially when done by a privileged user" closing a noted clause: the condition
// stressed is that clause's own, said first within it (特に…行われたとき、); else nothing is
// taken.
void Grammar::stressedInnerSubordinate(Clause& c, int root) {
    if (!isClause(c) || c.innerSub || norm(p_) != "," ||
        !isOneOf(norm(p_ + 1), {"especially", "particularly"}) || !startsSubordinate(p_ + 2) ||
        norm(p_ + 2) == "so" || !choiceFor(norm(p_ + 1), "", "").empty() || especiallyWord_ >= 0)
        return;
    const size_t comma = p_;
    p_ += 2;
    especiallyWord_ = static_cast<int>(comma + 1);
    innerSubordinate(c, root, false);
    if (c.innerSub && c.innerSubWord == static_cast<int>(comma + 2)) {
        setClass(static_cast<int>(comma), WordClass::Punctuation);
        setClass(especiallyWord_, WordClass::Adverb);
        return;
    }
    especiallyWord_ = -1;
    p_ = comma;
}

// "The default is to output the text in reading order": what is done by default, said as the
// act itself under デフォルトでは (デフォルトでは、テキストを読む順序で出力します), not as
// what the default is (デフォルトは、…出力することです).
void Grammar::defaultDone() {
    for (const auto& [head, to] : defaultActs_) {
        if (to < 0) {
            defaultDoneAct(head);
            continue;
        }
        size_t k = 0;
        while (k < out_.size() && out_[k].word != to) ++k;
        // ("The default is not to use any lock, but ...": so before the but that goes on.)
        if (k == 0 || k + 1 >= out_.size() || out_[k].text != "こと" ||
            out_[k + 1].text != "です" ||
            (k + 2 < out_.size() && !isOneOf(out_[k + 2].text, {"。", "が"})))
            continue;
        std::string& verb = out_[k - 1].text;
        const ja::PredType type = predType(verb);
        const bool denied = k >= 2 && out_[k - 1].word < 0 && out_[k - 1].text == "ない" &&
                            out_[k - 2].word >= 0;
        if (!denied && (out_[k - 1].word < 0 ||
                        (type != ja::PredType::Godan && type != ja::PredType::Ichidan &&
                         type != ja::PredType::Suru)))
            continue;
        size_t t = 0;
        while (t < k && out_[t].word != head) ++t;
        if (t + 1 >= k || out_[t + 1].word >= 0 || out_[t + 1].text != "は") continue;
        if (denied) {
            if (!deniedActPolite(k)) continue;
        } else {
            ja::Form polite;
            polite.polite = true;
            verb = ja::finite(verb, type, polite).text();
        }
        out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k),
                   out_.begin() + static_cast<std::ptrdiff_t>(k + 2));
        out_[t + 1].text = "では";
        if (out_[t + 2].text != "、") out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(t + 2), Term{"、", -1});
    }
    defaultActs_.clear();
}

// ("defaults to not writing the file", "the default is not to use a lock": what is not done
// by default, its verb's plain denial before the term at k said politely, 書き込みません; the
// a-row before ない of a godan verb turns to its i-row before ません.)
bool Grammar::deniedActPolite(size_t k) {
    if (k < 2 || out_[k - 1].word >= 0 || out_[k - 1].text != "ない" || out_[k - 2].word < 0 ||
        r_.words[static_cast<size_t>(out_[k - 2].word)].wordClass != WordClass::Verb)
        return false;
    static const std::pair<std::string_view, std::string_view> kIRow[] = {
        {"わ", "い"}, {"か", "き"}, {"が", "ぎ"}, {"さ", "し"}, {"た", "ち"},
        {"な", "に"}, {"ば", "び"}, {"ま", "み"}, {"ら", "り"}};
    std::string& stem = out_[k - 2].text;
    for (const auto& [a, i] : kIRow)
        if (endsWith(stem, a)) {
            stem = stem.substr(0, stem.size() - a.size()) + std::string(i);
            break;
        }
    out_[k - 1].text = "ません";
    return true;
}

// "su defaults to running a shell": what the thing does unless told otherwise, said as its
// act done by default (suはデフォルトでシェルを実行します), not as what its default is
// (suのデフォルトはシェルを実行することです).
void Grammar::defaultDoneAct(int verb) {
    size_t t = 0;
    while (t < out_.size() && (out_[t].word != verb || out_[t].text != "デフォルト")) ++t;
    if (t + 1 >= out_.size() || out_[t + 1].word >= 0 || out_[t + 1].text != "は") return;
    size_t k = t + 2;
    while (k + 1 < out_.size() && !(out_[k].word < 0 && out_[k].text == "こと" &&
                                    out_[k + 1].word < 0 && out_[k + 1].text == "です"))
        ++k;
    if (k + 1 >= out_.size() || k < t + 3 ||
        (k + 2 < out_.size() && !isOneOf(out_[k + 2].text, {"。", "、", "（"})))
        return;
    std::string& act = out_[k - 1].text;
    const ja::PredType type = predType(act);
    if (deniedActPolite(k)) {
    } else {
        if (out_[k - 1].word < 0 ||
            (type != ja::PredType::Godan && type != ja::PredType::Ichidan &&
             type != ja::PredType::Suru))
            return;
        ja::Form polite;
        polite.polite = true;
        act = ja::finite(act, type, polite).text();
    }
    out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k),
               out_.begin() + static_cast<std::ptrdiff_t>(k + 2));
    out_[t + 1].text = "で";
    if (t + 2 < out_.size() && out_[t + 2].word < 0 && out_[t + 2].text == "、")
        out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(t + 2));
    // (the thing whose default it was is the topic: suのデフォルトは → suはデフォルトで)
    if (t > 0 && out_[t - 1].word < 0 && out_[t - 1].text == "の") out_[t - 1].text = "は";
}

// "Specify a termination character, i.e., only the characters up to it are compared": a
// clause closed politely and then restated after i.e. is two sentences, the second opening on
// つまり (…指定します。つまり、…).
void Grammar::sentenceAfterThatIs() {
    const std::string comma = choiceFor("comma", "", "、");
    if (comma.empty()) return;
    for (size_t k = 2; k + 1 < out_.size(); ++k) {
        if (out_[k].word < 0 || norm(static_cast<size_t>(out_[k].word)) != "i.e." ||
            overrides_.count(out_[k].word) || out_[k].text != "つまり" ||
            out_[k - 1].text != comma || out_[k + 1].text != comma)
            continue;
        const std::string& before = out_[k - 2].text;
        bool polite = false;
        for (const char* end : {"ます", "ません", "ました", "です", "でした"})
            polite = polite || endsWith(before, end);
        if (polite) out_[k - 1].text = "。";
    }
}

// "Wget can follow links in pages, to create local versions of sites, fully recreating the
// structure": a statement closed politely before a comma of the sentence, with more of the
// sentence up to a statement of its own after it, goes on in its connective form
// (たどることができ、…, サポートしており、…, 方法であり、…), not closed mid-sentence; before a
// request it ends (停止します。…してください); an example closing the sentence after it is
// set in brackets (…出力します（例えばeval `ssh-agent -s`）).
void Grammar::statementsGoOn() {
    const std::string comma = choiceFor("comma", "", "、");
    if (!polite_ || comma.empty()) return;
    auto closesStatement = [](const std::string& t) {
        return endsWith(t, "ください") || endsWith(t, "ます") || endsWith(t, "です") ||
               endsWith(t, "ません") || endsWith(t, "ました") || endsWith(t, "でした");
    };
    for (size_t k = 1; k + 2 < out_.size(); ++k) {
        // (a remark in brackets may stand between the statement and its comma: 準備します
        // （…を参照してください）、…)
        size_t at = k + 1;
        if (out_[at].text == "（") {
            int depth = 0;
            for (; at < out_.size() && out_[at].text != "。"; ++at) {
                depth += out_[at].text == "（" ? 1 : out_[at].text == "）" ? -1 : 0;
                if (depth == 0) break;
            }
            if (at + 2 >= out_.size() || out_[at].text != "）") continue;
            ++at;
        }
        Term& link = out_[at];
        const std::string& last = out_[k].text;
        Term& before = out_[k - 1];
        if (link.text != comma || link.word < 0 || norm(static_cast<size_t>(link.word)) != ",")
            continue;
        // (a request before a statement of its own ends too: …含めてください。そのうち…)
        if (endsWith(last, "ください") && at == k + 1) {
            size_t end = at + 1;
            while (end < out_.size() && out_[end].text != "。") ++end;
            if (end < out_.size() && end > at + 1 && closesStatement(out_[end - 1].text) &&
                !endsWith(out_[end - 1].text, "ください") &&
                !isOneOf(out_[at + 1].text, {"しかし", "つまり", "なぜなら", "例えば", "たとえば", "ただし"}))
                link.text = choiceFor("period", "", "。");
            continue;
        }
        if (out_[k].word >= 0 || !isOneOf(last, {"ます", "ました", "います", "です"}) ||
            before.text.empty() || endsWith(before.text, comma) || endsWith(before.text, "。"))
            continue;
        // (what follows, up to the sentence's end)
        size_t end = at + 1;
        while (end < out_.size() && out_[end].text != "。") ++end;
        if (end == out_.size()) continue;
        const std::string& closing = out_[end - 1].text;
        const std::string& next = out_[at + 1].text;
        if (at == k + 1 && isOneOf(next, {"例えば", "たとえば"}) && end > k + 3 &&
            !closesStatement(closing) &&
            std::none_of(out_.begin() + static_cast<std::ptrdiff_t>(k + 3),
                         out_.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](const Term& t) { return t.text == comma; })) {
            link.text = "（";
            out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(end), Term{"）", -1});
            continue;
        }
        // (not before a word that links the two itself: …安全です、しかし…, …動作します、つまり…)
        // (Words after it that make no statement of their own, "..., section Bugs", "...,
        // especially near the end of the file", go on from it too: 説明があり、….)
        if (isOneOf(next, {"しかし", "つまり", "なぜなら", "例えば", "たとえば", "ただし"}))
            continue;
        if (endsWith(closing, "ください")) {
            link.text = choiceFor("period", "", "。");
        } else if (last == "います" && (before.text == "て" || before.text == "で")) {
            out_[k].text = "おり";
        } else if (last != "います" && last != "です" && before.word >= 0) {
            // (いる after a te form: 含まれてい → 含まれており)
            if (before.text == "い" || endsWith(before.text, "てい") || endsWith(before.text, "でい"))
                before.text = before.text.substr(0, before.text.size() - 3) + "おり";
            out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (last == "です" && !endsWith(before.text, "い")) {
            out_[k].text = "であり";
        }
    }
}

// "If more than one distribution is accessed (for instance, ...), this value ...": a remark in
// brackets after a clause of a case or a time stays with it, the comma that closes the clause
// after the brackets (…場合（例えば…）、…), never 、（.
void Grammar::commaAfterRemark() {
    const std::string comma = choiceFor("comma", "", "、");
    if (comma.empty()) return;
    for (size_t k = 1; k + 2 < out_.size(); ++k) {
        if (out_[k].text != comma || out_[k].word >= 0 || out_[k + 1].text != "（" ||
            adjectiveBrackets_.count(out_[k + 1].word))
            continue;
        size_t close = k + 1;
        for (int depth = 0; close < out_.size() && out_[close].text != "。"; ++close) {
            depth += out_[close].text == "（" ? 1 : out_[close].text == "）" ? -1 : 0;
            if (depth == 0) break;
        }
        if (close >= out_.size() || out_[close].text != "）") continue;
        // (not before the label of an item of an enumeration: 、（b）…)
        if (close == k + 3 && out_[k + 2].text.size() <= 4 &&
            std::all_of(out_[k + 2].text.begin(), out_[k + 2].text.end(),
                        [](char ch) { return isAsciiWordChar(ch); }))
            continue;
        const bool closed = close + 1 == out_.size() ||
                            isOneOf(out_[close + 1].text, {"、", "。", "：", "？", "！"}) ||
                            out_[close + 1].text == comma;
        Term moved = out_[k];
        out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(k));
        if (!closed) out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(close), std::move(moved));
    }
}

// "If the shell is not interactive", "If there is no match", "since there is no way to ...": a
// denial inside a clause of a case, a time or a reason is said as written prose says it there,
// 対話型でない場合, 一致がない場合, 方法がないので (not ではない, nor は).
void Grammar::deniedInsideCase() {
    const auto caseOrTime = [](const std::string& t) {
        return startsWith(t, "場合") || startsWith(t, "限り") || startsWith(t, "とき");
    };
    for (size_t k = 1; k + 1 < out_.size(); ++k) {
        std::string& t = out_[k].text;
        const std::string& next = out_[k + 1].text;
        if (out_[k].word >= 0) continue;
        if ((t == "ではない" || t == "ではなかった") && caseOrTime(next)) {
            t.erase(std::string("で").size(), std::string("は").size());
        } else if ((t == "ない" || t == "なかった") && out_[k - 1].word < 0 &&
                   out_[k - 1].text == "は" &&
                   (caseOrTime(next) || startsWith(next, "ので") || startsWith(next, "ため"))) {
            out_[k - 1].text = "が";
        }
    }
}

// "It speeds up recompilation by caching previous compilations": the means said by an act
// (キャッシュすることで) is set off by a comma when a good part of the clause follows it
// (…ことで、再コンパイルを高速化します), not before a verb alone (…ことで行われます).
void Grammar::commaAfterMeans() {
    const std::string comma = choiceFor("comma", "", "、");
    if (comma.empty()) return;
    for (size_t k = 1; k + 1 < out_.size(); ++k) {
        const Term& by = out_[k];
        if (by.word < 0 || by.text != "で" || norm(static_cast<size_t>(by.word)) != "by" ||
            overrides_.count(by.word) || !endsWith(out_[k - 1].text, "こと"))
            continue;
        size_t chars = 0;
        for (size_t j = k + 1; j < out_.size(); ++j) {
            const std::string& t = out_[j].text;
            if (t == "。" || t == comma) break;
            for (unsigned char ch : t) chars += (ch & 0xC0) != 0x80;
        }
        if (chars >= 13) out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(k + 1), Term{comma, -1});
    }
}

// A case said first keeps は when it is the topic the rest speaks under (指定された場合は、
// 最後の1画面分だけが表示されます, and so where what the main clause speaks of undergoes the act:
// 出力が標準出力の場合は、このコマンドは無視されます); when the main clause has an actor of its
// own as its topic, the case is only its setting and takes the comma alone (一致がない場合、
// ccacheはプリプロセッサーの実行に戻ります).
void Grammar::caseBeforeTopic() {
    const std::string comma = choiceFor("comma", "", "、");
    if (comma.empty()) return;
    for (size_t k = 0; k + 1 < out_.size(); ++k) {
        Term& c = out_[k];
        if (c.word < 0 || overrides_.count(c.word) || !endsWith(c.text, "場合は") ||
            out_[k + 1].text != comma)
            continue;
        bool topic = false;
        std::string rest;
        for (size_t j = k + 2; j < out_.size(); ++j) {
            const Term& t = out_[j];
            if (t.text == "。" || (t.word >= 0 && endsWith(t.text, "場合は"))) break;
            topic = topic || (t.word < 0 && t.text == "は");
            rest += t.text;
        }
        if (!topic) continue;
        // (The passive ends in される/られる or a godan verb's a-row before れる.)
        bool passive = false;
        for (const char* end : {"ていません", "ています", "ません", "ました", "ます", "ている", "ていない", "る", "ない"}) {
            if (!endsWith(rest, end)) continue;
            const std::string stem = rest.substr(0, rest.size() - std::string(end).size());
            for (const char* mark : {"され", "られ", "かれ", "がれ", "たれ", "ばれ", "まれ", "われ"})
                passive = passive || endsWith(stem, mark);
            break;
        }
        if (!passive) c.text.resize(c.text.size() - std::string("は").size());
    }
}

// "If no option is given, all loop devices are shown", "If the initscript cannot be executed,
// error status 102 is returned": what a case brings about, shown, returned, selected or
// removed, or what may befall a thing then, is new to the reader and takes が (…場合は、
// すべてのループデバイスが表示されます); a thing the case leaves as it is, ignored or set,
// stays the topic.
void Grammar::outcomeAfterCase() {
    const std::string comma = choiceFor("comma", "", "、");
    if (comma.empty() || !polite_) return;
    for (size_t k = 0; k + 1 < out_.size(); ++k) {
        if (out_[k].word < 0 || out_[k + 1].text != comma ||
            !(endsWith(out_[k].text, "場合は") || endsWith(out_[k].text, "場合")))
            continue;
        size_t end = k + 2;
        while (end < out_.size() && out_[end].text != "。") ++end;
        size_t topic = k + 2;
        while (topic < end && !(out_[topic].word < 0 && out_[topic].text == "は")) ++topic;
        if (end == out_.size() || topic + 3 > end || out_[topic - 1].word < 0 ||
            r_.words[static_cast<size_t>(out_[topic - 1].word)].wordClass == WordClass::Pronoun ||
            out_[end - 1].word >= 0 || out_[end - 1].text != "ます" || out_[end - 2].word < 0 ||
            std::any_of(out_.begin() + static_cast<std::ptrdiff_t>(k + 2),
                        out_.begin() + static_cast<std::ptrdiff_t>(end),
                        [&](const Term& t) { return t.word >= 0 && norm(static_cast<size_t>(t.word)) == ","; }))
            continue;
        // (A case with no subject of its own, "If empty, the file is removed", is one of
        // the thing the main clause speaks of, which stays its topic.)
        size_t from = k;
        while (from > 0 && out_[from - 1].text != "。") --from;
        if (std::none_of(out_.begin() + static_cast<std::ptrdiff_t>(from),
                         out_.begin() + static_cast<std::ptrdiff_t>(k),
                         [](const Term& t) { return t.word < 0 && t.text == "が"; }))
            continue;
        // (one statement after the case, its verb closing the sentence)
        if (std::any_of(out_.begin() + static_cast<std::ptrdiff_t>(topic + 1),
                        out_.begin() + static_cast<std::ptrdiff_t>(end - 1),
                        [](const Term& t) { return endsWith(t.text, "ます"); }))
            continue;
        // ("If ..., data could be lost": what may befall a thing then is news too,
        // データが失われることがあります.)
        const bool mayBefall = endsWith(out_[end - 2].text, "ことがあり") && end - 3 > topic &&
                               out_[end - 3].word >= 0 && endsWith(out_[end - 3].text, "れる");
        const Reading* v = reading(static_cast<size_t>(out_[end - 2].word), WordClass::Verb);
        if (!mayBefall &&
            (!endsWith(out_[end - 2].text, "れ") || !v ||
             !isOneOf(v->lemma, {"show", "display", "print", "return", "select", "use", "write",
                                 "report", "log", "remove", "delete", "output", "generate",
                                 "create", "produce", "list", "add"})))
            continue;
        out_[topic].text = "が";
        // (a topic's comma goes with it: ディレクトリが…使われます; not before a clause with
        // a が of its own, スクリプトが、postinstが実行するまで…)
        if (out_[topic + 1].word < 0 && out_[topic + 1].text == comma &&
            std::none_of(out_.begin() + static_cast<std::ptrdiff_t>(topic + 2),
                         out_.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Term& t) { return t.word < 0 && t.text == "が"; }))
            out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(topic + 1));
    }
}

// "when the -n option is also used", "when the variable has a value", "when the input is not a
// file": a when-clause of a state or of an option given, a condition rather than a moment
// (not "when the program starts").
bool Grammar::stateWhen(const Clause& w) const {
    if (w.vg.copula || w.vg.neg >= 0 || w.vg.progressive || w.kind == ClauseKind::Existential)
        return true;
    const Reading* v = w.vg.verb >= 0 ? reading(static_cast<size_t>(w.vg.verb), WordClass::Verb) : nullptr;
    if (!v) return false;
    if (w.vg.passive)
        return isOneOf(v->lemma, {"use", "specify", "give", "set", "enable", "disable", "omit",
                                  "pass", "select", "define", "supply", "provide", "request",
                                  "configure"});
    return isOneOf(v->lemma, {"have", "contain", "include", "exist", "lack", "match", "differ",
                              "exceed", "miss"});
}

// "This is useful when ...", "This is required when ...", "Code 125 should be used when ...":
// a quality of use or need, or a use, holds in the case the when-clause names (…場合に便利です,
// …場合に使うべきです), not at a time; "when debugging", with no subject, stays a time.
bool Grammar::useOrNeedWhen(const Clause& c) const {
    if (c.vg.neg >= 0 || c.question) return false;
    if (c.vg.copula && !c.complementAdj.empty())
        return isOneOf(norm(static_cast<size_t>(c.complementAdj.back())),
                       {"useful", "required", "necessary", "needed", "helpful", "handy",
                        "recommended", "mandatory", "convenient", "desirable", "appropriate"});
    if (c.vg.copula && c.complementNp && c.complementNp->head >= 0)
        return norm(static_cast<size_t>(c.complementNp->head)) == "case";
    const Reading* v = c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
    return v && c.vg.passive && isOneOf(v->lemma, {"require", "need", "use", "recommend"});
}

// "Any item may be prefixed by a mark (!) to exclude that table": a purpose closing the
// sentence after a remark in brackets that closed a finished statement is said first, as the
// statement's own purpose is (そのテーブルを除外するために、項目は…付けることができます
// （！）。); the purpose's words are out_ from `from`, its first English word `word`.
void Grammar::purposeBeforeStatement(size_t from, size_t word) {
    if (at(p_) && !isOneOf(norm(p_), {".", "!"})) return;
    if (word == 0 || norm(word - 1) != ")") return;
    size_t start = from;
    while (start > 0 && out_[start - 1].text != "。") --start;
    size_t open = from;
    while (open > start && out_[open - 1].text != "（") --open;
    if (open <= start + 1) return;
    const std::string& said = out_[open - 2].text;
    if (!endsWith(said, "ます") && !endsWith(said, "です") && !endsWith(said, "ません") &&
        !endsWith(said, "ました"))
        return;
    const size_t end = from;
    std::vector<Term> rebuilt(out_.begin(), out_.begin() + static_cast<long>(start));
    rebuilt.insert(rebuilt.end(), out_.begin() + static_cast<long>(from), out_.end());
    rebuilt.push_back(Term{choiceFor("comma", "", "、"), -1});
    rebuilt.insert(rebuilt.end(), out_.begin() + static_cast<long>(start),
                   out_.begin() + static_cast<long>(end));
    out_ = std::move(rebuilt);
}

}  // namespace wb::engine::grammar
