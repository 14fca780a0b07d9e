// Verb groups (auxiliaries, negation, tense, aspect, voice) and what follows the verb.

#include "grammar_internal.h"

namespace wb::engine::grammar {

using text::endsWith;

// ---------------------------------------------------------------------------------------
// Verb groups.

void Grammar::parseVerbGroup(Clause& c, bool questionInverted) {
    VerbGroup& vg = c.vg;
    auto takeAdverbs = [&] {
        while (at(p_)) {
            const std::string& w = norm(p_);
            if (w == "no longer" ||
                (isOneOf(w, {"hardly", "scarcely"}) && vg.neg < 0 && at(p_ + 1) &&
                 !isOneOf(norm(p_ + 1), {"any", "anything", "ever"})) ||
                (rareDenial(p_) && vg.neg < 0)) {
                // "are no longer used": もう使われていない.
                // ("the file hardly changes": almost not, ほとんど変わらない; "should rarely
                // be necessary": not often, めったに必要にならない.)
                vg.neg = static_cast<int>(p_);
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "too much" && vg.verb < 0 && (!vg.aux.empty() || vg.copula) &&
                       reading(p_ + 1, WordClass::Verb, kInflEd) && !isFunctionWord(p_ + 1) &&
                       endsWith(norm(p_ + 1), "ed")) {
                // "if the archive is not too much damaged": the degree of what was done,
                // それほど (denied) or あまりにも.
                setClass(static_cast<int>(p_), WordClass::Adverb);
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (isOneOf(w, {"almost", "nearly"}) && norm(p_ + 1) == "never") {
                // "should almost never be used": hardly ever, ほとんど…ない.
                setClass(static_cast<int>(p_), WordClass::Adverb);
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "not" || w == "never" || (vg.neg < 0 && neitherVerbAt(p_))) {
                vg.neg = static_cast<int>(p_);
                setClass(vg.neg, WordClass::Adverb);
                if (w == "never") c.timeWords.push_back(-1);
                // "should never be used": a duty denied outright, 決して使うべきではない.
                if (w == "never" && vg.modal >= 0 &&
                    isOneOf(norm(static_cast<size_t>(vg.modal)), {"should", "must"}) &&
                    (p_ == 0 || !isOneOf(norm(p_ - 1), {"almost", "nearly"})))
                    c.adverbs.push_back(static_cast<int>(p_));
                ++p_;
            } else if (isTimeWord(w) && canStartVerbGroup(p_ + 1)) {
                c.timeWords.push_back(static_cast<int>(p_++));
            } else if (isOneOf(w, {"only", "just", "at least", "better"}) && vg.verb < 0 &&
                       p_ > 0 && norm(p_ - 1) == "to" && splitInfinitiveAt(p_ - 1)) {
                // "to only print the names", "to at least try", "to better optimize": the
                // adverb of the infinitive (名前だけを出力する, 少なくとも試す, よりよく最適化する).
                c.adverbs.push_back(static_cast<int>(p_++));
                setClass(c.adverbs.back(), WordClass::Adverb);
            } else if (w == "please" && c.please < 0) {
                // "Could you please confirm ...?"
                c.please = static_cast<int>(p_++);
                setClass(c.please, WordClass::Adverb);
            } else if (isOneOf(w, {"first", "normally", "usually", "simply", "probably", "actually",
                                   "currently", "immediately", "always", "still", "already", "thus",
                                   "afterwards", "afterward", "finally", "yet", "hence",
                                   "therefore", "indeed", "nonetheless", "nevertheless",
                                   "perhaps", "maybe", "possibly"}) &&
                       (canStartVerbGroup(p_ + 1) ||
                        // ("is normally only matched against ...": before only and the verb,
                        // said where a time is, the only kept for the phrase after the verb)
                        (norm(p_ + 1) == "only" && canStartVerbGroup(p_ + 2)))) {
                if (norm(p_ + 1) == "only")
                    c.timeWords.push_back(static_cast<int>(p_++));
                else
                    c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "last" && vg.passive && !vg.aux.empty() &&
                       static_cast<int>(p_) == vg.aux.back() + 1 &&
                       reading(p_ + 1, WordClass::Verb, kInflEd) && !isNounLike(p_ + 1)) {
                // "since the target was last modified": when it was done the last time, said
                // of the act (最後に変更された), not a state of being last.
                setClass(static_cast<int>(p_), WordClass::Adverb);
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "together" && vg.verb < 0 && vg.modal < 0 && vg.aux.empty() &&
                       c.subject && c.subject->head >= 0 && canStartVerbGroup(p_ + 1)) {
                // "The system and the administrator together determine ...": what the
                // subject's things do jointly (…は一緒に…を決定します).
                setClass(static_cast<int>(p_), WordClass::Adverb);
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "more" && at(p_ + 1) && endsWith(norm(p_ + 1), "ly") &&
                       isAdverb(p_ + 1) && !has(p_ + 1, WordClass::Adjective) &&
                       !has(p_ + 1, WordClass::Noun) && canStartVerbGroup(p_ + 2)) {
                // "to more aggressively optimize": the degree with the adverb before the verb
                // (より積極的に最適化する).
                setClass(static_cast<int>(p_), WordClass::Adverb);
                c.adverbs.push_back(static_cast<int>(p_++));
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (endsWith(w, "ly") && w != "only" && isAdverb(p_) &&
                       !has(p_, WordClass::Adjective) && !has(p_, WordClass::Noun) &&
                       // ("lists newly created files": after the verb, an adverb before a
                       // participle and its noun opens the object, 新しく作成されたファイル)
                       !(vg.verb >= 0 && adverbOpensParticipleNp(p_)) &&
                       (canStartVerbGroup(p_ + 1) ||
                        // ("can safely re-enable it": before a verb no dictionary knows)
                        (vg.modal >= 0 && vg.verb < 0 && at(p_ + 1) && !known(p_ + 1) &&
                         toks_[p_ + 1].kind == TokenKind::Word && !isCapitalised(p_ + 1)))) {
                // "the recipient automatically receives ...": any adverb of manner in -ly
                // before the verb group.
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (endsWith(w, "ly") && isAdverb(p_) && !has(p_, WordClass::Adjective) &&
                       isOneOf(norm(p_ + 1), {"and", "or"}) && endsWith(norm(p_ + 2), "ly") &&
                       isAdverb(p_ + 2) && !has(p_ + 2, WordClass::Adjective) &&
                       canStartVerbGroup(p_ + 3)) {
                // "must clearly and legibly identify": both adverbs before the verb.
                c.adverbs.push_back(static_cast<int>(p_));
                setClass(static_cast<int>(p_ + 1), WordClass::Conjunction);
                c.adverbs.push_back(static_cast<int>(p_ + 2));
                p_ += 3;
            } else if (w == "otherwise" && vg.modal < 0 && vg.verb < 0 && p_ > 0 &&
                       isOneOf(norm(p_ - 1), {"if", "unless", "not"}) &&
                       reading(p_ + 1, WordClass::Verb, kInflEd) && reducedPassiveAt(p_)) {
                // "unless otherwise noted", "if not otherwise configured": done in no other
                // way than the text says (特に設定されていない場合).
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "otherwise" && vg.modal >= 0 && vg.verb < 0 && vg.aux.empty() &&
                       (norm(p_ + 1) == "be" ||
                        (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                         !isFunctionWord(p_ + 1)))) {
                // "files which would otherwise be excluded": what would happen if not for this.
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if ((w == "even" || w == "instead" || w == "better") && vg.modal >= 0 &&
                       vg.verb < 0 &&
                       (norm(p_ + 1) == "be" ||
                        (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                         !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1)))) {
                // "some of them may even fail", "it might even be advisable": what may happen
                // in some cases; "you should instead use ...": what to do in place of it; "you
                // can better investigate ...": how well it is done (よりよく調べる).
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "even" && vg.neg >= 0 && vg.verb < 0 && p_ > 0 &&
                       norm(p_ - 1) == "not" && verbReading(p_ + 1) && !isNounOnly(p_ + 1) &&
                       !isFunctionWord(p_ + 1)) {
                // "is not even opened", "does not even start": the denial reaching so far,
                // the act still the verb's (開かれません).
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (!vg.aux.empty() && vg.verb < 0 && severalWordAdverbBeforeParticiple(p_)) {
                // "is by default listed as ...": the adverb between be and its participle.
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (vg.modal >= 0 && vg.verb < 0 && w.find(' ') != std::string::npos &&
                       isAdverb(p_) && !has(p_, WordClass::Verb) && verbReading(p_ + 1) &&
                       verbReading(p_ + 1)->infl == kInflNone) {
                // "shall at all times remain", "can at any time stop": an adverb of several
                // words between the modal and its verb.
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (isOneOf(w, {"may or may not", "might or might not"}) && vg.modal < 0 &&
                       vg.verb < 0 && vg.aux.empty() && c.subject && c.subject->head >= 0 &&
                       (isOneOf(norm(p_ + 1), {"have", "be"}) ||
                        (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                         !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1)))) {
                // ("the directory may or may not change": both happen, each in some cases,
                // 変わる場合と変わらない場合がある; a modal of its own before the verb.)
                setClass(static_cast<int>(p_), WordClass::Auxiliary);
                vg.modal = static_cast<int>(p_);
                vg.modalName = w;
                ++p_;
            } else if (vg.modal < 0 && vg.verb < 0 && vg.aux.empty() && c.subject &&
                       c.subject->head >= 0 && w.find(' ') != std::string::npos &&
                       isAdverb(p_) && !has(p_, WordClass::Verb) && at(p_ + 1) &&
                       (isBe(norm(p_ + 1)) || isModal(norm(p_ + 1)) || isHave(norm(p_ + 1)) ||
                        isDo(norm(p_ + 1)) ||
                        (reading(p_ + 1, WordClass::Verb, kInflS | kInflEd) &&
                         !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1)) ||
                        // ("the directory may or may not change": a bare verb after it, which
                        // happens in some cases, 場合によっては変わる)
                        (isOneOf(w, {"may or may not", "might or might not"}) &&
                         ((verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                           !isFunctionWord(p_ + 1)) ||
                          isOneOf(norm(p_ + 1), {"be", "have"}))))) {
                // "GNU MP in many cases has ...": so between the subject and its verb.
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (vg.modal >= 0 && vg.verb < 0 && isPrep(p_) && canStartNp(p_ + 1) &&
                       w != "to" && !startsSubordinate(p_) && phraseBeforeVerbAt(p_)) {
                // "will in most cases stop": a phrase between the modal and its verb.
                c.pps.push_back(parsePp(c.node, false));
            } else if (w == "either" && vg.modal >= 0 && vg.verb < 0 && !vg.copula &&
                       (isBe(norm(p_ + 1)) ||
                        // ("should either all be ... or be ...")
                        (norm(p_ + 1) == "all" && norm(p_ + 2) == "be") ||
                        (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone)) &&
                       [&] {
                           for (size_t k = p_ + 2; k < p_ + 16 && at(k + 1); ++k)
                               if (norm(k) == "or")
                                   return canStartVerbGroup(k + 1) ||
                                          (isBe(norm(p_ + 1)) && canStartNp(k + 1) &&
                                           canStartNp(p_ + 2));
                           return false;
                       }()) {
                // "must either be included ... or be available ...": the "either" only
                // announces the choice the "or" of the second verb makes.
                // ("can either be a value or a name": so the or of two things it can be,
                // 値または名前にすることができます.)
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                ++p_;
            } else if (w == "all" && vg.modal >= 0 && vg.verb < 0 && !vg.copula &&
                       isBe(norm(p_ + 1)) && c.subject && c.subject->det >= 0 &&
                       norm(static_cast<size_t>(c.subject->det)) == "all" && p_ > 0 &&
                       (isModal(norm(p_ - 1)) || norm(p_ - 1) == "either")) {
                // ("all host conditions should all be the same": the all again after the
                // modal says no more than the subject's own すべての.)
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                ++p_;
            } else if (w == "either" && vg.modal >= 0 && vg.verb < 0 && !vg.copula &&
                       norm(p_ + 1) == "be" && canStartNp(p_ + 2) && !isAdjective(p_ + 2) &&
                       [&] {
                           for (size_t k = p_ + 3; k < p_ + 16 && at(k + 1); ++k) {
                               // ("either be a file, a directory or a link": a list.)
                               if (norm(k) == "or")
                                   return canStartNp(k + 1) && !canStartVerbGroup(k + 1) &&
                                          !isOneOf(norm(k + 1), {"it", "they", "we", "you"});
                               if (isOneOf(norm(k), {";", ":"}) || isModal(norm(k)) ||
                                   startsSubordinate(k))
                                   break;
                           }
                           return false;
                       }()) {
                // "can either be a name or a number": the choice is between the two things
                // it is, as in "can be either a name or a number" (名前か数のどちらか).
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                ++p_;
            } else if (w == "all" && vg.modal >= 0 && vg.verb < 0 && !vg.copula &&
                       vg.aux.empty() && c.subject && c.subject->head >= 0 &&
                       norm(p_ + 1) == "be") {
                // "the files should all be removed": the all is the subject's, said of
                // each of them (すべて削除されるべきです).
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "both" && vg.modal >= 0 && vg.verb < 0 && !vg.copula &&
                       verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                       !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1) && norm(p_ + 2) == "and" &&
                       verbReading(p_ + 3) && verbReading(p_ + 3)->infl == kInflNone &&
                       !isNounOnly(p_ + 3)) {
                // "can both read and write the file": the "both" only announces the two
                // verbs the "and" joins.
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                ++p_;
            } else if (isOneOf(w, {"all", "both", "each"}) && vg.verb < 0 &&
                       (vg.modal >= 0 || !vg.aux.empty()) && c.subject &&
                       c.subject->head >= 0 && c.subject->floatQuant < 0 && at(p_ + 1) &&
                       (isOneOf(norm(p_ + 1), {"be", "have"}) ||
                        (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                         !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1)))) {
                // "these files can all be removed", "need not all be": the subject's all
                // after the modal is said with the subject (ファイルすべて), as before it.
                c.subject->floatQuant = static_cast<int>(p_++);
            } else if ((w == "herein" || w == "hereby" || w == "thereby") &&
                       canStartVerbGroup(p_ + 1)) {
                c.adverbs.push_back(static_cast<int>(p_++));
            } else if (w == "also" || w == "really" || w == "just" ||
                       (w == "only" && !(canStartNp(p_ + 1) && !isAdjective(p_ + 1)) &&
                        !startsSubordinate(p_ + 1)) ||
                       // ("can only edit files": after a modal, before its verb)
                       (w == "only" && vg.modal >= 0 && vg.verb < 0 && verbReading(p_ + 1) &&
                        verbReading(p_ + 1)->infl == kInflNone && !isNounOnly(p_ + 1)) ||
                       // ("this autodetection only covers the most common ...": after the
                       // subject, a word in -s before a determiner is the verb.)
                       (w == "only" && vg.modal < 0 && vg.verb < 0 && c.subject &&
                        reading(p_ + 1, WordClass::Verb, kInflS) && !isNounOnly(p_ + 1) &&
                        (isDeterminer(p_ + 2) || isPossessivePronoun(norm(p_ + 2)))) ||
                       // ("it only stops if ...", "file only works for executables": so is a
                       // verb with nothing after it but a phrase or a clause of its own.)
                       (w == "only" && vg.modal < 0 && vg.verb < 0 && c.subject &&
                        verbReading(p_ + 1) && !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1) &&
                        !isCapitalised(p_ + 1) &&
                        // ("it only works once": or with nothing after it but how many
                        // times, which the only then limits, 一度だけ.)
                        isOneOf(norm(p_ + 2), {"if", "when", "for", "on", "in", "with", "once",
                                               "twice"}))) {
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
            if (w == "cannot") {  // one word for "can not"
                vg.modalName = "can";
                vg.neg = i;
            }
            ++p_;
            // ("the children must themselves have entries": the subject apart from the rest,
            // 子供自体が.)
            if (isOneOf(norm(p_), {"itself", "themselves"}) && c.subject &&
                c.subject->head >= 0 && !c.subject->pronoun && c.subject->self < 0 &&
                !c.subject->next &&
                (isOneOf(norm(p_ + 1), {"be", "have"}) ||
                 (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                  !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1))))
                c.subject->self = static_cast<int>(p_++);
            // (", which must themselves have entries": in a relative clause the noun it is
            // said of is the subject already; the stress goes unsaid.)
            else if (isOneOf(norm(p_), {"itself", "themselves"}) && c.subjectGap &&
                     !c.subject && c.relWord >= 0 &&
                     (isOneOf(norm(p_ + 1), {"be", "have"}) ||
                      (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                       !isNounOnly(p_ + 1) && !isFunctionWord(p_ + 1))))
                setClass(static_cast<int>(p_++), WordClass::Pronoun);
            // "cannot or will not follow": a second modal the verb shares, said after the
            // first as a verb of its own.
            if (vg.orModal < 0 && norm(p_) == "or" && isModal(norm(p_ + 1))) {
                size_t v = p_ + 2;
                const bool denied = norm(p_ + 1) == "cannot" || norm(v) == "not";
                if (norm(v) == "not") ++v;
                if (denied == (vg.neg >= 0) && verbReading(v) &&
                    verbReading(v)->infl == kInflNone && !isNounOnly(v) && !isFunctionWord(v)) {
                    vg.orModal = static_cast<int>(p_);
                    setClass(vg.orModal, WordClass::Conjunction);
                    setClass(vg.orModal + 1, WordClass::Auxiliary);
                    if (v == p_ + 3) vg.orNeg = static_cast<int>(p_ + 2);
                    p_ = v;
                }
            }
        } else if (w == "ought" && vg.modal < 0 && norm(p_ + 1) == "to" &&
                   (verbReading(p_ + 2) || isBe(norm(p_ + 2)) || norm(p_ + 2) == "not")) {
            // "you ought to acknowledge us": what should be done (べき).
            setClass(i, WordClass::Auxiliary);
            setClass(i + 1, WordClass::Particle);
            vg.modal = i;
            vg.modalName = "should";
            p_ += 2;
        } else if (isBe(w) && !questionInverted && vg.modal < 0 && vg.verb < 0 &&
                   norm(p_ + 1) == "about" && norm(p_ + 2) == "to" &&
                   (norm(p_ + 3) == "be" ||
                    (verbReading(p_ + 3) && verbReading(p_ + 3)->infl == kInflNone &&
                     !isNounOnly(p_ + 3)))) {
            // "The program is about to exit": what comes next, 終了するところだ.
            setClass(i, WordClass::Auxiliary);
            setClass(i + 1, WordClass::Auxiliary);
            setClass(i + 2, WordClass::Particle);
            vg.modal = i;
            vg.modalName = "about to";
            p_ += 3;
        } else if (w == "had" && vg.modal < 0 && vg.verb < 0 && vg.aux.empty() &&
                   norm(p_ + 1) == "better" && verbReading(p_ + 2) &&
                   verbReading(p_ + 2)->infl == kInflNone && !isNounOnly(p_ + 2)) {
            // "You had better back up your data": advice, バックアップするほうがよい.
            setClass(i, WordClass::Auxiliary);
            setClass(i + 1, WordClass::Auxiliary);
            vg.modal = i;
            vg.modalName = "had better";
            p_ += 2;
        } else if (w == "used" && vg.aux.empty() && vg.modal < 0 && vg.verb < 0 && !vg.passive &&
                   // (the subject opening the sentence: "... and that list used to delete
                   // entries" leaves out its be)
                   c.subject && c.subject->first == 0 && norm(p_ + 1) == "to" &&
                   (norm(p_ + 2) == "be" ||
                    (verbReading(p_ + 2) && verbReading(p_ + 2)->infl == kInflNone &&
                     !isNounOnly(p_ + 2) && !isFunctionWord(p_ + 2))) &&
                   [&] {
                       // (Not "the tool used to build it is ...": a verb of the sentence after
                       // it makes it a participle.)
                       for (size_t k = p_ + 3; at(k) && !isPunct(k); ++k)
                           if (isBe(norm(k)) || isModal(norm(k))) return false;
                       return true;
                   }()) {
            // "This option used to be the default", "it used to crash": what was so before and
            // is no longer, said as the past of a state (デフォルトでした, クラッシュしていました).
            setClass(i, WordClass::Auxiliary);
            setClass(i + 1, WordClass::Particle);
            vg.modal = i;
            vg.modalName = "used to";
            p_ += 2;
        } else if (isDo(w) && vg.aux.empty() && vg.modal < 0 &&
                   (questionInverted || norm(p_ + 1) == "not" || norm(p_ + 1) == "never" ||
                    (verbReading(p_ + 1) && !isNounOnly(p_ + 1) && !isDeterminer(p_ + 1) &&
                     !isPossessivePronoun(norm(p_ + 1)) && !isPronoun(p_ + 1)))) {
            // Do-support; "do" as a main verb ("do my homework") is taken below.
            setClass(i, WordClass::Auxiliary);
            if (w == "did") vg.past = true;
            vg.aux.push_back(i);
            ++p_;
        } else if (isBe(w) && !questionInverted && vg.modal < 0 && goingToAt(p_ + 1) > 0) {
            // "is (probably not) going to be repeated": what will happen, as "will" says it.
            setClass(i, WordClass::Auxiliary);
            size_t k = p_ + 1;
            for (; norm(k) == "not" || isAdverbAfterBe(k); ++k) {
                if (norm(k) == "not") {
                    vg.neg = static_cast<int>(k);
                    setClass(vg.neg, WordClass::Adverb);
                } else {
                    c.adverbs.push_back(static_cast<int>(k));
                }
            }
            const size_t verb = goingToAt(p_ + 1);
            for (; k < verb; ++k) setClass(static_cast<int>(k), WordClass::Auxiliary);
            vg.modal = i;
            vg.modalName = "will";
            vg.future = true;
            p_ = verb;
        } else if (isBe(w) && !questionInverted && isOneOf(norm(p_ + 1), {"able", "unable"}) &&
                   norm(p_ + 2) == "to" && verbReading(p_ + 3) &&
                   !(norm(p_ + 1) == "unable" && vg.neg >= 0)) {
            // "are able to follow", "should be able to install": reads as "can" (できる);
            // "is unable to boot" as "cannot" (起動できない).
            setClass(i, WordClass::Auxiliary);
            setClass(i + 1, WordClass::Auxiliary);
            setClass(i + 2, WordClass::Particle);
            if (isBePast(w)) vg.past = true;
            if (vg.modal >= 0 && isOneOf(vg.modalName, {"may", "might", "should"}) &&
                norm(p_ + 1) == "able") {
                // ("may be able to", "should be able to": the modal keeps its sense and the
                // ability goes with the verb.)
                vg.able = true;
            } else {
                if (vg.modal < 0) vg.modal = i;
                vg.modalName = "can";
            }
            if (norm(p_ + 1) == "unable") vg.neg = i + 1;
            p_ += 3;
        } else if (!questionInverted && vg.modal < 0 && norm(p_ + 1) == "to" &&
                   isOneOf(w, {"seem", "seems", "seemed", "appear", "appears", "appeared", "tend",
                               "tends", "tended"}) &&
                   ((verbReading(p_ + 2) && !isNounOnly(p_ + 2)) || isBe(norm(p_ + 2)) ||
                    isHave(norm(p_ + 2)))) {
            // "seems to outweigh", "appears to be a bug": what looks so (上回るようです);
            // "tends to happen": what is apt to (起こる傾向があります).
            setClass(i, WordClass::Auxiliary);
            setClass(i + 1, WordClass::Particle);
            if (endsWith(w, "ed")) vg.past = true;
            vg.modal = i;
            vg.modalName = w.substr(0, 4) == "tend" ? "tend" : "seem";
            p_ += 2;
        } else if (!questionInverted && vg.modal < 0 && vg.aux.empty() &&
                   c.kind != ClauseKind::Imperative && (c.subject || c.subjectGap) &&
                   isOneOf(w, {"seem", "seems", "seemed", "appear", "appears", "appeared"}) &&
                   seemsAdjectiveAt(p_ + 1)) {
            // "The results seem correct", "seem rather misleading": how the thing looks, as
            // "seems to be" says it (正しいようです).
            setClass(i, WordClass::Auxiliary);
            if (endsWith(w, "ed")) vg.past = true;
            vg.modal = i;
            vg.modalName = "seem";
            vg.copula = true;
            ++p_;
            return;
        } else if (const size_t likely = likelyAfterBe(p_ + 1);
                   isBe(w) && !questionInverted && vg.modal < 0 &&
                   isOneOf(norm(likely), {"likely", "unlikely"}) && norm(likely + 1) == "to" &&
                   (verbReading(likely + 2) || isBe(norm(likely + 2)) ||
                    isHave(norm(likely + 2)))) {
            // "are likely to have more bugs": what may well be so (バグがある可能性がある);
            // unlikely, or not likely: 可能性は低い.
            setClass(i, WordClass::Auxiliary);
            const int at = static_cast<int>(likely);
            setClass(at, WordClass::Adjective);
            setClass(at + 1, WordClass::Particle);
            if (isBePast(w)) vg.past = true;
            vg.modal = at;
            vg.modalName = norm(likely);
            // ("are now not likely to": the adverb before the denial is the clause's.)
            for (size_t k = p_ + 1; k < likely; ++k) {
                if (norm(k) == "not") {
                    setClass(static_cast<int>(k), WordClass::Adverb);
                    vg.modalName = vg.modalName == "likely" ? "unlikely" : "likely";
                } else {
                    c.adverbs.push_back(static_cast<int>(k));
                }
            }
            p_ = likely + 2;
        } else if (const size_t nv =
                       isOneOf(norm(p_ + 2), {"all", "both", "each"}) ? p_ + 3 : p_ + 2;
                   isOneOf(w, {"need", "needs"}) && !questionInverted && vg.modal < 0 &&
                   vg.aux.empty() && c.kind != ClauseKind::Imperative &&
                   ((norm(p_ + 1) == "not" &&
                     (isBe(norm(nv)) || (verbReading(nv) && verbReading(nv)->infl == kInflNone &&
                                         !isNounOnly(nv) && !isFunctionWord(nv)))) ||
                    (norm(p_ + 1) == "be" && reading(p_ + 2, WordClass::Verb, kInflEd)))) {
            // "need not follow the terms", "no fee need be paid": "need" as a modal, what is
            // (not) needed (従う必要はありません, 支払う必要はありません).
            setClass(i, WordClass::Auxiliary);
            vg.modal = i;
            vg.modalName = "need";
            ++p_;
        } else if (const size_t to = norm(p_ + 1) == "not" ? p_ + 2 : p_ + 1;
                   isBe(w) && !questionInverted && vg.modal < 0 && norm(to) == "to" &&
                   norm(to + 1) == "be" && reading(to + 2, WordClass::Verb, kInflEd) &&
                   !isAdjective(to + 2) && !isFunctionWord(to + 2)) {
            // "the notices are not to be removed": a duty, read as "must" (削除してはならない).
            setClass(i, WordClass::Auxiliary);
            if (isBePast(w)) vg.past = true;
            if (to == p_ + 2) {
                vg.neg = static_cast<int>(p_ + 1);
                setClass(vg.neg, WordClass::Adverb);
            }
            setClass(static_cast<int>(to), WordClass::Particle);
            vg.modal = i;
            vg.modalName = "must";
            p_ = to + 1;
        } else if (w == "have" && norm(p_ + 1) == "to" &&
                   (verbReading(p_ + 2) || isBe(norm(p_ + 2))) && vg.modal >= 0 &&
                   vg.aux.empty()) {
            // "may have to be done manually", "will have to restart it": after a modal, have
            // to is what is needed, said as need (行う必要があるかもしれない).
            vg.verb = i;
            setClass(i, WordClass::Verb);
            c.haveTo = true;
            ++p_;
            return;
        } else if (isHave(w) && norm(p_ + 1) == "to" &&
                   (verbReading(p_ + 2) || isBe(norm(p_ + 2))) && vg.modal < 0) {
            // "have to go" reads as "must go"; denied ("does not have to read") it is what is
            // needed (読む必要はありません), never a prohibition.
            setClass(i, WordClass::Auxiliary);
            if (w == "had") vg.past = true;
            // (In a text of software an act one has to do is what is needed, 行う必要がある; a
            // state a thing has to be in, or a duty of everyday speech, is a must.)
            const bool state = isBe(norm(p_ + 2)) && !reading(p_ + 3, WordClass::Verb, kInflEd);
            vg.modalName =
                vg.neg >= 0 || (!state && (software_ || technical_ || computing_)) ? "need" : "must";
            vg.modal = i;
            p_ += 2;
        } else if (const size_t done = [&] {
                       // ("has also been fixed", "has slightly changed", "has already been
                       // removed": adverbs between have and its participle.)
                       size_t k = p_ + 1;
                       while (at(k) && k < p_ + 4 &&
                              (norm(k) == "not" ||
                               isOneOf(norm(k), {"also", "already", "just", "now", "never",
                                                 "since", "recently", "always", "still", "yet",
                                                 "ever", "finally"}) ||
                               (endsWith(norm(k), "ly") && norm(k) != "only" && isAdverb(k) &&
                                !has(k, WordClass::Adjective) && !has(k, WordClass::Noun))))
                           ++k;
                       return k;
                   }();
                   isHave(w) &&
                   (reading(p_ + 1, WordClass::Verb, kInflEd) ||
                    (norm(p_ + 1) == "not" && reading(p_ + 2, WordClass::Verb, kInflEd)) ||
                    norm(p_ + 1) == "been" ||
                    (done > p_ + 1 &&
                     ((reading(done, WordClass::Verb, kInflEd) && !isFunctionWord(done) &&
                       !isNounOnly(done)) ||
                      norm(done) == "been")))) {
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
        } else if (isBe(w) && vg.modal < 0 && c.subject &&
                   ((norm(p_ + 1) == "to" && norm(p_ + 2) == "be" &&
                     reading(p_ + 3, WordClass::Verb, kInflEd)) ||
                    (norm(p_ + 1) == "not" && norm(p_ + 2) == "to" && norm(p_ + 3) == "be" &&
                     reading(p_ + 4, WordClass::Verb, kInflEd)))) {
            // "the notices are not to be removed", "the file is to be kept": what must (not)
            // be done to it, as "must" says it (削除してはなりません).
            setClass(i, WordClass::Auxiliary);
            if (isBePast(w)) vg.past = true;
            vg.modal = i;
            vg.modalName = "must";
            ++p_;
            if (norm(p_) == "not") {
                vg.neg = static_cast<int>(p_);
                setClass(vg.neg, WordClass::Adverb);
                ++p_;
            }
            setClass(static_cast<int>(p_), WordClass::Particle);
            ++p_;  // "to"; "be" follows as after a modal
        } else if (isOneOf(w, {"get", "gets", "got", "gotten", "getting"}) && vg.verb < 0 &&
                   !vg.passive && c.subject && reading(p_ + 1, WordClass::Verb, kInflEd) &&
                   !isAdjective(p_ + 1) && !isFunctionWord(p_ + 1) &&
                   (!at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) || isAdverb(p_ + 2) ||
                    startsSubordinate(p_ + 2))) {
            // "the output gets written to the file", "the option gets ignored": get and a
            // participle are a passive (書き込まれる).
            setClass(i, WordClass::Auxiliary);
            if (w == "got") vg.past = true;
            vg.passive = true;
            vg.aux.push_back(i);
            ++p_;
        } else if (isBe(w) && !(w == "'s" && !c.subject && !c.subjectGap)) {
            setClass(i, WordClass::Verb);
            if (isBePast(w)) vg.past = true;
            size_t k = p_ + 1;
            while (at(k) && (norm(k) == "not" || norm(k) == "never" || norm(k) == "no longer")) ++k;
            // "were so closely related that ...": the degree whose result the clause after
            // "that" says (とても密接に関連していたので、…).
            int soWord = -1;
            if (norm(k) == "so" && c.subject && embedded_ == 0) {
                size_t e = k + 1;
                while (at(e) && endsWith(norm(e), "ly") && isAdverb(e) && !has(e, WordClass::Adjective)) ++e;
                if (e > k + 1 && reading(e, WordClass::Verb, kInflEd) && !isFunctionWord(e) &&
                    norm(e + 1) == "that" && looksLikeClauseAt(e + 2)) {
                    soWord = static_cast<int>(k);
                    ++k;
                }
            }
            // "This command is best used with X": the best way to do the act to the thing, not
            // a quality of it (Xで使うのが最適です).
            int bestWord = -1;
            if (k == p_ + 1 && norm(k) == "best" && c.subject && vg.modal < 0 &&
                reading(k + 1, WordClass::Verb, kInflEd) && !isFunctionWord(k + 1) &&
                norm(k + 1) != "left" &&  // "best left alone" is an idiom of its own
                (!at(k + 2) || isPunct(k + 2) || isPrep(k + 2) || isAdverb(k + 2))) {
                bestWord = static_cast<int>(k);
                ++k;
            }
            // "is not precisely defined", "is automatically created": an adverb in -ly that is
            // nothing else may stand between be and its participle.
            // ("is hereby granted": a licence's hereby too.)
            // ("is by default listed as ...": so may an adverb of several words.)
            if ((((endsWith(norm(k), "ly") || norm(k) == "hereby") && norm(k) != "only" &&
                  isAdverb(k) && !has(k, WordClass::Adjective) && !has(k, WordClass::Noun)) ||
                 isAdverbAfterBe(k) || severalWordAdverbBeforeParticiple(k)) &&
                reading(k + 1, WordClass::Verb, kInflEd | kInflIng))
                ++k;
            // ("are also not ...": a second adverb or a "not" after the first.)
            while (at(k) && (norm(k) == "not" || isAdverbAfterBe(k)) &&
                   reading(k + 1, WordClass::Verb, kInflEd | kInflIng) == nullptr &&
                   (norm(k + 1) == "not" || isAdverbAfterBe(k + 1)) &&
                   reading(k + 2, WordClass::Verb, kInflEd | kInflIng))
                k += 2;
            // ("if it is missing or outdated": missing beside an adjective is one too, said
            // with it, ないか古い.)
            const bool missingAdjective =
                norm(k) == "missing" && has(k, WordClass::Adjective) &&
                isOneOf(norm(k + 1), {"or", "and"}) && isAdjective(k + 2) &&
                !reading(k + 2, WordClass::Verb, kInflIng);
            if (reading(k, WordClass::Verb, kInflIng) && !missingAdjective) {
                vg.progressive = true;
                vg.aux.push_back(i);
                ++p_;
            } else if ((reading(k, WordClass::Verb, kInflEd) &&
                        (bestWord >= 0 || !isAdjective(k) || thingUndergoes(c, k) ||
                         passiveByContext(k) || doneToAThing(c, k) ||
                         // ("are unblocked", "will be unlinked": the past of a verb of its
                         // own in un- is what is done, ブロックを解除される, no state not yet
                         // reached, 未ブロック.)
                         (text::startsWith(norm(k), "un") &&
                          text::startsWith(reading(k, WordClass::Verb, kInflEd)->lemma, "un")) ||
                         // ("problems that can be safely fixed": after a modal, a manner in
                         // -ly says how the thing is acted on, 安全に修正できる.)
                         (vg.modal >= 0 && k > p_ + 1 && endsWith(norm(k - 1), "ly") &&
                          isAdverb(k - 1) && endsWith(norm(k), "ed")) ||
                         // ("buffering can be disabled": what can be done to a thing is the
                         // act, 無効にできる, not the state, 無効であることができる.)
                         (vg.modal >= 0 &&
                          isOneOf(norm(static_cast<size_t>(vg.modal)),
                                  {"can", "could", "cannot"}) &&
                          endsWith(norm(k), "ed")) ||
                         (i == allowedBe_ && k == p_ + 1 &&
                          endsWith(norm(k), "ed")))) ||
                       // ("the command was run": a participle spelled as its base.)
                       (norm(k) == "run" && verbReading(k) &&
                        (!at(k + 1) || isPunct(k + 1) || isPrep(k + 1) || isAdverb(k + 1) ||
                         startsSubordinate(k + 1)))) {
                vg.passive = true;
                vg.aux.push_back(i);
                ++p_;
                if (bestWord >= 0) {
                    c.bestDone = bestWord;
                    setClass(bestWord, WordClass::Adverb);
                    ++p_;
                }
                if (soWord >= 0) {
                    while (norm(p_) == "not") {
                        vg.neg = static_cast<int>(p_);
                        setClass(vg.neg, WordClass::Adverb);
                        ++p_;
                    }
                    if (static_cast<int>(p_) == soWord) {
                        c.enoughThat = soWord;
                        setClass(soWord, WordClass::Adverb);
                        ++p_;
                    }
                }
            } else {
                vg.copula = true;
                vg.copulaWord = i;
                ++p_;
                if (soWord >= 0 && static_cast<int>(p_) == soWord) {
                    c.enoughThat = soWord;
                    setClass(soWord, WordClass::Adverb);
                    ++p_;
                }
                takeAdverbs();
                // "is probably a much better way", "is also available": an adverb before the
                // complement.
                while (at(p_) && isAdverbAfterBe(p_) && at(p_ + 1) &&
                       (canStartNp(p_ + 1) || isAdjective(p_ + 1) || isPrep(p_ + 1) ||
                        norm(p_ + 1) == "not")) {
                    c.adverbs.push_back(static_cast<int>(p_++));
                    takeAdverbs();
                }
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
        // (A verb of several words opened by was/were: "was the case", 当てはまった.)
        if (const std::string& v = norm(p_); v.find(' ') != std::string::npos &&
                                              isBePast(v.substr(0, v.find(' '))) &&
                                              vg.aux.empty() && vg.modal < 0)
            vg.past = true;
        // (One opened by be and not, "is not the case": the verb denied, the not its own.)
        if (const std::string& v = norm(p_); v.find(" not ") != std::string::npos &&
                                              isBe(v.substr(0, v.find(' '))))
            vg.neg = vg.verb;
        setClass(vg.verb, WordClass::Verb);
        ++p_;
        takeAdverbs();
    } else if (at(p_) && isDo(norm(p_))) {
        vg.verb = static_cast<int>(p_);
        if (norm(p_) == "did") vg.past = true;
        ++p_;
    } else if (!questionInverted && c.subject && c.subject->head >= 0 && !vg.copula &&
               !vg.passive && !vg.progressive && !vg.perfect && vg.orModal < 0 &&
               (vg.modal >= 0 ||
                (!vg.aux.empty() && isDo(norm(static_cast<size_t>(vg.aux.back()))))) &&
               (!at(p_) || isOneOf(norm(p_), {".", ";", ",", ")", "!", ":"}))) {
        // "the others don't.", "but at least one must.": the verb the clause before said is
        // left unsaid after its do or modal.
        vg.elided = vg.modal >= 0 ? vg.modal : vg.aux.back();
    }
}

// The clause after "that" at p_ when a condition or a time opens it ("that even if X is
// renamed, Y continues", "that when X, Y"): the condition becomes the clause's own, said
// first within it. Nothing is taken when the words after it make no such clause.
void Grammar::thatClauseAfterCondition(Clause& c) {
    size_t k = p_ + 1;
    const bool even = norm(k) == "even";
    if (even) ++k;
    if (!startsSubordinate(k) || isOneOf(norm(k), {"so", "that"})) return;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    const int outerEven = evenWord_;
    const int thatWord = static_cast<int>(p_++);
    if (even) evenWord_ = static_cast<int>(p_++);
    const int subWord = static_cast<int>(p_++);
    ++embedded_;
    auto sub = parseSubordinate(c.node);
    std::unique_ptr<Clause> clause;
    const size_t comma = p_;
    if (isClause(*sub) && norm(p_) == "," && looksLikeClauseAt(p_ + 1)) {
        ++p_;
        clause = parseClause(c.node);
    }
    --embedded_;
    if (clause && isClause(*clause) && !clause->innerSub &&
        clause->kind == ClauseKind::Statement) {
        setClass(thatWord, WordClass::Conjunction);
        setClass(static_cast<int>(comma), WordClass::Punctuation);
        clause->innerSub = std::move(sub);
        clause->innerSubWord = subWord;
        clause->innerSubMain = true;
        c.thatWord = thatWord;
        c.thatClause = std::move(clause);
        return;
    }
    p_ = save;
    dropNodesFrom(mark);
    evenWord_ = outerEven;
}

// The clause a complement takes after its conjunction at p_ ("is that ...", "sure whether
// ..."); nothing is taken when the words after it make no clause.
void Grammar::parseComplementClause(Clause& c) {
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    c.thatWord = static_cast<int>(p_++);
    setClass(c.thatWord, WordClass::Conjunction);
    ++embedded_;
    c.thatClause = parseClause(c.node);
    --embedded_;
    if (!isClause(*c.thatClause)) {
        p_ = save;
        dropNodesFrom(mark);
        c.thatClause.reset();
        c.thatWord = -1;
    } else if (isOneOf(norm(static_cast<size_t>(c.thatWord)), {"how", "where"})) {
        // (The wh-word asks for how or where the clause holds: どこで割り当てられたか.)
        setClass(c.thatWord, WordClass::Adverb);
        c.thatClause->adverbs.insert(c.thatClause->adverbs.begin(), c.thatWord);
    }
}

void Grammar::parseAfterVerb(Clause& c) {
    VerbGroup& vg = c.vg;
    // "data could be lost", "a bug where e2fsck could fail", "could also be removed with
    // rebase": of a thing, not denied nor asked, could is what may happen to it or be done to
    // it, read as may (失われることがある, 削除することもできる), no past ability.
    if (vg.modalName == "could" && vg.neg < 0 && !vg.perfect && !vg.copula && !c.question &&
        c.kind == ClauseKind::Statement && vg.verb >= 0 && c.subject && c.subject->head >= 0 &&
        !(c.subject->pronoun &&
          isOneOf(norm(static_cast<size_t>(c.subject->head)), {"i", "we", "you", "he", "she"}))) {
        vg.modalName = "may";
        vg.past = false;
    }
    // The form of this clause's verb, for a second verb after "and"; the outer one back after.
    struct Restore {
        uint8_t& ref;
        uint8_t saved;
        ~Restore() { ref = saved; }
    } restore{firstVerbInfl_, firstVerbInfl_};
    struct RestoreFlag {
        bool& ref;
        bool saved;
        ~RestoreFlag() { ref = saved; }
    } restoreBase{afterBaseVerb_, afterBaseVerb_};
    firstVerbInfl_ = kInflNone;
    if (vg.verb >= 0 && vg.aux.empty() && vg.modal < 0) {
        const Reading* rd = reading(static_cast<size_t>(vg.verb), WordClass::Verb);
        if (rd && (rd->infl & kInflS)) firstVerbInfl_ = kInflS;
        else if (rd && (rd->infl & kInflEd)) firstVerbInfl_ = kInflEd;
    } else if (vg.modal < 0 && (!vg.aux.empty() || vg.copulaWord >= 0)) {
        // ("is handled specially and causes ...": after is or has the second verb of the
        // same subject takes -s.)
        const int first = !vg.aux.empty() ? vg.aux.front() : vg.copulaWord;
        if (isOneOf(norm(static_cast<size_t>(first)), {"is", "has"}))
            firstVerbInfl_ = kInflS;
    }
    afterBaseVerb_ = firstVerbInfl_ == kInflNone && (vg.verb >= 0 || vg.copula);
    // "tries hard to detect errors", "worked hard on it": how hard, no object.
    if (vg.verb >= 0 && !vg.copula && !vg.passive && norm(p_) == "hard" && isAdverb(p_) &&
        (!at(p_ + 1) || isPunct(p_ + 1) || norm(p_ + 1) == "to" || isPrep(p_ + 1))) {
        c.adverbs.push_back(static_cast<int>(p_++));
        setClass(c.adverbs.back(), WordClass::Adverb);
    }
    // "We suggest, but do not require, that you ...": the second verb, denied, is said after
    // the first with its clause (…ことを勧めますが、必要とはしません).
    if (vg.verb >= 0 && !vg.passive && !vg.copula && vg.neg < 0 && norm(p_) == "," &&
        norm(p_ + 1) == "but" && isDo(norm(p_ + 2)) && norm(p_ + 3) == "not" &&
        verbReading(p_ + 4) && verbReading(p_ + 4)->infl == kInflNone && norm(p_ + 5) == "," &&
        (norm(p_ + 6) == "that" || looksLikeClauseAt(p_ + 6))) {
        setClass(static_cast<int>(p_), WordClass::Punctuation);
        setClass(static_cast<int>(p_ + 1), WordClass::Conjunction);
        setClass(static_cast<int>(p_ + 2), WordClass::Auxiliary);
        setClass(static_cast<int>(p_ + 3), WordClass::Adverb);
        setClass(static_cast<int>(p_ + 5), WordClass::Punctuation);
        c.butNot = static_cast<int>(p_ + 4);
        setClass(c.butNot, WordClass::Verb);
        p_ += 6;
    }
    if (const Reading* from =
            vg.verb >= 0 ? reading(static_cast<size_t>(vg.verb), WordClass::Verb) : nullptr;
        from && isOneOf(from->lemma, {"arise from", "arise out of", "result from"})) {
        // ("arising from, out of or in connection with the software": the one object of all
        // three.)
        size_t q = p_;
        if (norm(q) == "," && norm(q + 1) == "out of") q += 2;
        if (norm(q) == "or" && norm(q + 1) == "in connection with" && canStartNp(q + 2)) {
            for (size_t k = p_; k < q; ++k)
                setClass(static_cast<int>(k), norm(k) == "," ? WordClass::Punctuation
                                                             : WordClass::Preposition);
            c.connectionOr = static_cast<int>(q);
            c.inConnection = static_cast<int>(q + 1);
            setClass(c.connectionOr, WordClass::Conjunction);
            setClass(c.inConnection, WordClass::Preposition);
            p_ = q + 2;
        }
    }
    if (c.enoughThat >= 0 && vg.passive && !c.thatClause && norm(p_) == "that" &&
        looksLikeClauseAt(p_ + 1))
        parseComplementClause(c);
    // "It is, however, possible to ...", "It is safe, however, to run ...": a sentence adverb
    // between commas after be, or after its adjective before the infinitive, is said first.
    // ("is thus unaffected": so is thus, therefore or hence right after be.)
    if (vg.copula && c.subject && !c.vpNext && isOneOf(norm(p_), {"thus", "therefore", "hence"}) &&
        isSentenceAdverb(p_) && at(p_ + 1) && !isPunct(p_ + 1) && norm(p_ + 1) != "far") {
        setClass(static_cast<int>(p_), WordClass::Adverb);
        c.adverbs.push_back(static_cast<int>(p_++));
    }
    const auto adverbAsideOfBe = [&]() {
        if (!vg.copula || norm(p_) != "," || !isSentenceAdverb(p_ + 1) || norm(p_ + 2) != "," ||
            !at(p_ + 3) || isPunct(p_ + 3))
            return false;
        setClass(static_cast<int>(p_), WordClass::Punctuation);
        setClass(static_cast<int>(p_ + 2), WordClass::Punctuation);
        c.adverbs.push_back(static_cast<int>(p_ + 1));
        p_ += 3;
        return true;
    };
    adverbAsideOfBe();
    if (vg.copula) {
        // Be-complement.
        // "twice as fast as the old one" (古いものの2倍速い), "as large as a house" (家と同じ
        // くらい大きい)
        size_t as = p_;
        int times = -1;
        if (const size_t n = timesWordsAt(as)) {
            times = static_cast<int>(as);
            as += n;
        }
        if (norm(p_) == "worth" && c.subject && c.subject->head >= 0 && !c.infinitive &&
            reading(p_ + 1, WordClass::Verb, kInflIng) && endsWith(norm(p_ + 1), "ing") &&
            !isFunctionWord(p_ + 1) && [&] {
                // "It's worth fixing errors in order", "the manual is worth reading": the act
                // that pays (修正する価値があります).
                const size_t save = p_;
                const size_t mark = r_.nodes.size();
                const int worth = static_cast<int>(p_++);
                auto act = parseVerbPhrase(c.node, true);
                if (isClause(*act) && act->vg.verb >= 0) {
                    act->vg.gerund = false;
                    c.worth = worth;
                    setClass(worth, WordClass::Noun);
                    c.infinitive = std::move(act);
                    return true;
                }
                p_ = save;
                dropNodesFrom(mark);
                return false;
            }()) {
        } else if (norm(p_) == "that" && c.subject && c.subject->head >= 0 && !c.subject->pronoun &&
            looksLikeClauseAt(p_ + 1)) {
            // "The problem is that the file is too large": what the subject amounts to is the
            // clause (問題は、ファイルが大きすぎることです).
            parseComplementClause(c);
        } else if (times >= 0 && norm(static_cast<size_t>(times)) != "half" && at(as) &&
                   reading(as, WordClass::Adjective, kInflEr)) {
            // "is three times faster than gzip": the comparative graded by how many times
            // (gzipより3倍速い); the count stands before the adjective.
            c.asTimes = times;
            c.complementAdj.push_back(times);
            c.complementAdj.push_back(static_cast<int>(as));
            setClass(static_cast<int>(as), WordClass::Adjective);
            p_ = as + 1;
            if (norm(p_) == "than" && canStartNp(p_ + 1)) {
                c.thanWord = static_cast<int>(p_++);
                c.than = parseNp(c.node, false);
            }
        } else if (norm(as) == "as" && isAdjective(as + 1) && norm(as + 2) == "as" &&
                   canStartNp(as + 3)) {
            c.asTimes = times;
            c.asWord = static_cast<int>(as);
            setClass(c.asWord, WordClass::Adverb);
            setClass(c.asWord + 2, WordClass::Conjunction);
            c.complementAdj.push_back(static_cast<int>(as + 1));
            p_ = as + 3;
            c.than = parseNp(c.node, false);
            c.thanWord = c.asWord + 2;
        } else if (times >= 0 && timesComparedAt(p_) && norm(as) != "as") {
            // "three times faster than gzip": how many times over, after what it is measured
            // against (gzipより3倍速い).
            c.asTimes = times;
            setClass(times, WordClass::Number);
            if (static_cast<int>(as) > times + 1) setClass(times + 1, WordClass::Particle);
            c.complementAdj.push_back(static_cast<int>(as));
            c.thanWord = static_cast<int>(as + 1);
            p_ = as + 2;
            c.than = parseNp(c.node, false);
        } else if (at(p_) && isPlaceAdverb(norm(p_)) &&
                   !(isOneOf(norm(p_), {"inside", "outside"}) && canStartNp(p_ + 1))) {
            // ("The file is outside the directory": a place named after it, ディレクトリの外.)
            c.adverbs.push_back(static_cast<int>(p_++));
        } else if (norm(p_) == "out of" && canStartNp(p_ + 1) && !isDeterminer(p_ + 1) &&
                   !isPossessivePronoun(norm(p_ + 1)) && !isPronoun(p_ + 1)) {
            // "The printer is out of paper" (a supply, no article): プリンターの用紙が切れている;
            // "out of the box" is a place.
            c.outOfWord = static_cast<int>(p_);
            setClass(c.outOfWord, WordClass::Preposition);
            ++p_;
            c.complementNp = parseNp(c.node, false);
        } else if (at(p_) && isOneOf(norm(p_), {"more", "less"}) && norm(p_ + 1) == "than" &&
                   canStartNp(p_ + 2) && !isNumber(p_ + 2) && measuredAt(c, p_ + 2)) {
            // "N is more than the screen size": 画面サイズより大きい (a number after "than" is
            // the quantity of the complement: 100超).
            c.complementAdj.push_back(static_cast<int>(p_++));
            c.thanWord = static_cast<int>(p_++);
            c.than = parseNp(c.node, false);
        } else if (at(p_) && isOneOf(norm(p_), {"on", "off"}) &&
                   (!at(p_ + 1) || isOneOf(norm(p_ + 1), {".", ",", ";", ")"}) ||
                    (norm(p_ + 1).find(' ') != std::string::npos && isAdverb(p_ + 1)) ||
                    (isPrep(p_ + 1) && canStartNp(p_ + 2) &&
                     !isOneOf(norm(p_ + 1), {"of", "to", "for", "with"})))) {
            // "if Caps Lock is on", "the option is off": a switch's state (オン, オフ).
            c.complementAdj.push_back(static_cast<int>(p_));
            switchStates_.insert(static_cast<int>(p_++));
        } else if (at(p_) && isOneOf(norm(p_), {"about", "around"}) && isNumber(p_ + 1)) {
            // "is about 2 GB": a quantity near that (約2 GB).
            c.complementNp = parseNp(c.node, false);
        } else if (at(p_) && isPrep(p_) && canStartNp(p_ + 1)) {
            // "is on the table": a place.
        } else if (at(p_) && (isAdjective(p_) || gradedAdjectiveAt(p_)) &&
                   // "is a nice day" is a noun phrase; "will be nice tomorrow" is not.
                   (isTimeWord(norm(p_ + 1)) ||
                    (!(isNounLike(p_) && isNounLike(p_ + 1) && canStartNp(p_ + 1)) &&
                     !(isAdjective(p_) && isNounLike(p_ + 1) && !isPrep(p_ + 1) &&
                       !isNumber(p_ + 1) && canStartNp(p_ + 1) && !isAdjective(p_ + 1))))) {
            while (at(p_) && (isAdjective(p_) || gradedAdjectiveAt(p_)) &&
                   !startsSubordinate(p_)) {  // ("useful when trying to ...")
                c.complementAdj.push_back(static_cast<int>(p_++));
                // ("are stable and odd-numbered versions are snapshots": not an adjective of
                // the same be where the words after "and" make a clause of their own)
                if (at(p_) && (norm(p_) == "and" || norm(p_) == "or") && isAdjective(p_ + 1) &&
                    !(isNounLike(p_ + 2) && looksLikeClauseAt(p_ + 1))) {
                    c.complementAdj.push_back(static_cast<int>(p_++));
                }
            }
            if (at(p_) && norm(p_) == "than" && !c.complementAdj.empty()) {
                // ("longer than it can handle": the clause it is measured against.)
                const size_t thanAt = p_++;
                if ((c.thanClause = parseThanClause(c.node))) {
                    c.thanWord = static_cast<int>(thanAt);
                    c.than = NounPhrase{};
                } else {
                    --p_;
                }
            }
            if (at(p_) && norm(p_) == "than" && canStartNp(p_ + 1) && !c.thanClause) {
                c.thanWord = static_cast<int>(p_++);
                c.than = parseNp(c.node, false);
            }
            // "not sure whether the file exists": what one is (not) sure of
            // (ファイルが存在するかどうか確かではない).
            if (c.complementAdj.size() == 1 &&
                isOneOf(norm(static_cast<size_t>(c.complementAdj[0])),
                        {"sure", "certain", "unsure", "uncertain"}) &&
                isOneOf(norm(p_), {"whether", "if", "whether or not", "how", "where"}) &&
                looksLikeClauseAt(p_ + 1)) {
                parseComplementClause(c);
            }
            // "you can be sure that no one changed it", "users should be aware that ...": what
            // one is sure or aware of (…ことを確信することができます, …ことに注意するべきです).
            // (Denied, "not sure that", it is rather a doubt; "Be sure that ..." is an
            // instruction to check: neither is taken here.)
            if (c.complementAdj.size() == 1 && !c.thatClause && vg.neg < 0 &&
                ((c.subject && c.subject->head >= 0) || c.subjectGap) &&
                isOneOf(norm(static_cast<size_t>(c.complementAdj[0])),
                        {"sure", "certain", "confident", "aware"}) &&
                norm(p_) == "that" && !(c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                                        norm(static_cast<size_t>(c.subject->head)) == "it")) {
                thatClauseAfterCondition(c);
                if (!c.thatClause && looksLikeClauseAt(p_ + 1)) parseComplementClause(c);
            }
            // "is fast enough that there is little reason to ...": the clause is what comes of
            // the degree (十分に速いので、…).
            const bool enoughAfter = c.complementAdj.size() == 1 && norm(p_) == "enough";
            if ((enoughAfter ||
                 (c.complementAdj.size() == 2 &&
                  norm(static_cast<size_t>(c.complementAdj[1])) == "enough")) &&
                isAdjective(static_cast<size_t>(c.complementAdj[0])) &&
                norm(p_ + (enoughAfter ? 1 : 0)) == "that" &&
                looksLikeClauseAt(p_ + (enoughAfter ? 2 : 1))) {
                const int enough = enoughAfter ? static_cast<int>(p_++) : c.complementAdj[1];
                parseComplementClause(c);
                if (c.thatClause) {
                    c.enoughThat = enough;
                    if (!enoughAfter) c.complementAdj.pop_back();
                } else if (enoughAfter) {
                    --p_;
                }
            }
            if (c.enoughThat >= 0 && !c.thatClause && c.complementAdj.size() == 1 &&
                norm(p_) == "that" && looksLikeClauseAt(p_ + 1))
                parseComplementClause(c);
            // ("is so large that ...": the degree whose result is the clause, とても大きいので.)
            if (c.complementAdj.size() == 2 && c.enoughThat < 0 && embedded_ == 0 &&
                norm(static_cast<size_t>(c.complementAdj[0])) == "so" &&
                isAdjective(static_cast<size_t>(c.complementAdj[1])) && norm(p_) == "that" &&
                looksLikeClauseAt(p_ + 1)) {
                parseComplementClause(c);
                if (c.thatClause) {
                    c.enoughThat = c.complementAdj[0];
                    setClass(c.enoughThat, WordClass::Adverb);
                    c.complementAdj.erase(c.complementAdj.begin());
                }
            }
            // "It is possible that the file is missing": the clause the "it" stands for.
            // ("It is undecided whether this will change": so is the question of whether.)
            if (c.complementAdj.size() == 1 && c.subject && c.subject->pronoun &&
                c.subject->head >= 0 && norm(static_cast<size_t>(c.subject->head)) == "it" &&
                isOneOf(norm(p_), {"that", "whether"}) && looksLikeClauseAt(p_ + 1))
                parseComplementClause(c);
        } else if (canStartNp(p_) && !parseByCase(c)) {
            // ("It is the responsibility of any person contemplating export to obtain a
            // license": the infinitive is what the it stands for, not a purpose inside the
            // complement.)
            const bool outer = itComplement_;
            itComplement_ = c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                            norm(static_cast<size_t>(c.subject->head)) == "it";
            c.complementNp = parseNp(c.node, false);
            itComplement_ = outer;
            if (c.complementNp->head >= 0 &&
                norm(static_cast<size_t>(c.complementNp->head)) == "same" && norm(p_) == "as" &&
                isOneOf(norm(p_ + 1), {"if", "when"}) && looksLikeClauseAt(p_ + 2)) {
                c.sameAsWord = static_cast<int>(p_++);
                setClass(c.sameAsWord, WordClass::Particle);
                c.sameAsSubWord = static_cast<int>(p_++);
                setClass(c.sameAsSubWord, WordClass::Conjunction);
                c.sameAsSub = parseSubordinate(c.node);
            }
        }
    } else if (vg.passive && (stateAfterObject(c, p_) || judgedStateAt(c, p_))) {
        // "must be made available", "is kept intact": the state the subject is put in.
        c.objectAdj = static_cast<int>(p_++);
    } else if (vg.verb >= 0 && !vg.passive && !c.objectGap && isAdjective(p_) &&
               !isIntensifier(norm(p_)) && vg.neg < 0 &&
               reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
               isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                       {"remain", "stay"}) &&
               (!at(p_ + 1) || isPunct(p_ + 1) || isPrep(p_ + 1) || subordinator(norm(p_ + 1)) ||
                isOneOf(norm(p_ + 1), {"and", "or"}))) {
        // "The file remains unchanged", "the file stays empty": a state that lasts,
        // said as be with まま (変更されないままです).
        vg.copula = true;
        vg.copulaWord = vg.verb;
        vg.verb = -1;
        c.stays = vg.copulaWord;
        c.complementAdj.push_back(static_cast<int>(p_++));
    } else if (vg.verb >= 0 && !vg.passive && !c.objectGap && canStartNp(p_) && !isPrep(p_) &&
               !isPronoun(p_) && reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
               reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "remain") {
        // "Copyright remains Eric Young's", "the copyright remains the property of X": what
        // the subject stays, said as be (Eric Youngのものです).
        vg.copula = true;
        vg.copulaWord = vg.verb;
        vg.verb = -1;
        c.complementNp = parseNp(c.node, false);
    } else if (const size_t adj = isOneOf(norm(p_), {"quite", "very", "rather", "too", "more"}) &&
                                          has(p_ + 1, WordClass::Adjective)
                                      ? p_ + 1
                                      : p_;
               vg.verb >= 0 && !vg.passive && has(adj, WordClass::Adjective) &&
               !isIntensifier(norm(adj)) && norm(adj) != "too" &&
               reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
               (reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "become" ||
                // ("stack traces can get quite large": get or grow and a quality is become)
                (isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                         {"get", "grow", "stay"}) &&
                 !isNounLike(adj) && !reading(adj, WordClass::Verb, kInflEd))) &&
               (!at(adj + 1) || isPunct(adj + 1) || isPrep(adj + 1) || subordinator(norm(adj + 1)) ||
                isOneOf(norm(adj + 1), {"and", "or"}))) {
        // "the file becomes empty": the state it comes to be in (空になる); "users become more
        // careful": the more is how far it goes (より注意深くなる).
        if (adj > p_) c.adverbs.push_back(static_cast<int>(p_++));
        c.objectAdj = static_cast<int>(p_++);
        // ("have become corrupted or outdated": a second state after and/or, closing the
        // clause or before its phrase.)
        if (const size_t k = p_ + 1;
            isOneOf(norm(p_), {"and", "or"}) && at(k) && !isFunctionWord(k) &&
            !isNounOnly(k) && !isCapitalised(k) && !isIntensifier(norm(k)) &&
            (has(k, WordClass::Adjective) ||
             (reading(k, WordClass::Verb, kInflEd) && endsWith(norm(k), "ed"))) &&
            (!at(k + 1) || isPunct(k + 1) || isPrep(k + 1) || subordinator(norm(k + 1))) &&
            !looksLikeClauseAt(k)) {
            c.objectAdjConj = static_cast<int>(p_);
            setClass(c.objectAdjConj, WordClass::Conjunction);
            c.objectAdj2 = static_cast<int>(k);
            setClass(c.objectAdj2, WordClass::Adjective);
            p_ = k + 1;
        }
    } else if (vg.verb >= 0 && !c.objectGap) {
        // "make it clear that ...", "makes it possible to ...": "it" stands for the clause or
        // the act after the adjective.
        size_t adj = p_ + 1;
        while (at(adj) && isIntensifier(norm(adj))) ++adj;
        const Reading* make = reading(static_cast<size_t>(vg.verb), WordClass::Verb);
        // ("find it useful to read the docs": what one finds the act to be.)
        const bool find = make && make->lemma == "find" && !vg.passive;
        if (make && (make->lemma == "make" || find) && norm(p_) == "it" &&
            has(adj, WordClass::Adjective) &&
            ((norm(adj + 1) == "that" && looksLikeClauseAt(adj + 2) && !find) ||
             // ("you may find it useful": what one finds the thing just named to be.)
             (find && adj == p_ + 1 && (!at(adj + 1) || isOneOf(norm(adj + 1), {".", "!"}))) ||
             // ("make it harder for an attacker to recover the data": the act with its own
             // subject.)
             (!find && norm(adj + 1) == "for" &&
              (canStartNp(adj + 2) || (norm(adj + 2) == "even" && canStartNp(adj + 3))) &&
              forInfinitiveAt(adj + 1)) ||
             (norm(adj + 1) == "to" &&
              ((verbReading(adj + 2) && !isNounOnly(adj + 2)) || splitInfinitiveAt(adj + 1))))) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            c.makeIt = static_cast<int>(p_);
            setClass(c.makeIt, WordClass::Pronoun);
            for (size_t k = p_ + 1; k <= adj; ++k) c.complementAdj.push_back(static_cast<int>(k));
            p_ = adj + 1;
            if (!at(p_) || isOneOf(norm(p_), {".", "!"})) {
                // (find it + adjective closing the clause: nothing more to take)
            } else if (norm(p_) == "that") {
                c.thatWord = static_cast<int>(p_++);
                setClass(c.thatWord, WordClass::Conjunction);
                ++embedded_;
                ++embedded_;
            c.thatClause = parseClause(c.node);
            --embedded_;
                --embedded_;
            } else if (norm(p_) == "for") {
                const int forWord = static_cast<int>(p_++);
                setClass(forWord, WordClass::Particle);
                // ("for even expensive hardware to recover it": even stresses the doer, も.)
                const int even = norm(p_) == "even" ? static_cast<int>(p_++) : -1;
                const bool outerFor = forSubject_;
                forSubject_ = true;
                NounPhrase subject = parseNp(c.node, false);
                forSubject_ = outerFor;
                if (even >= 0 && subject.head >= 0 && subject.too < 0) {
                    subject.too = even;
                    subject.first = even;
                }
                if (norm(p_) == "to") {
                    c.toWord = static_cast<int>(p_++);
                    setClass(c.toWord, WordClass::Particle);
                    c.infinitive = parseVerbPhrase(c.node, false);
                    c.infinitive->subject = std::move(subject);
                    c.infinitive->subjectGap = false;
                } else {
                    c.thatClause = std::make_unique<Clause>();  // (no clause: undone below)
                }
            } else {
                c.toWord = static_cast<int>(p_++);
                setClass(c.toWord, WordClass::Particle);
                c.infinitive = parseVerbPhrase(c.node, false);
            }
            if ((c.thatClause && !isClause(*c.thatClause)) ||
                (c.infinitive && c.infinitive->vg.verb < 0 && !c.infinitive->vg.copula)) {
                p_ = save;
                dropNodesFrom(mark);
                c.makeIt = -1;
                c.complementAdj.clear();
                c.thatClause.reset();
                c.infinitive.reset();
                c.thatWord = c.toWord = -1;
            } else if (c.infinitive && !find && c.complementAdj.size() == 1 &&
                       norm(static_cast<size_t>(c.complementAdj[0])) == "possible" &&
                       !c.infinitive->subject && c.infinitive->vg.modal < 0 &&
                       !c.infinitive->vg.copula && c.infinitive->vg.verb >= 0 && !legal_ &&
                       c.kind == ClauseKind::Statement && vg.neg < 0 && vg.modal < 0 &&
                       !vg.passive && !vg.perfect && c.subject && c.subject->head >= 0 &&
                       !c.subject->pronoun && !c.subject->relative && !c.subject->next &&
                       !personAllows(c) && !overrides_.count(c.complementAdj[0])) {
                // ("lz4 -m makes it possible to provide several names": what a thing named
                // makes possible is what one can do with it, as "allows you to" says it,
                // lz4 -mで…提供できます.)
                setClass(c.complementAdj[0], WordClass::Adjective);
                c.enables = true;
                for (Clause* v = c.infinitive.get(); v; v = v->vpNext.get()) {
                    if (v != c.infinitive.get() && v->vg.modal >= 0) break;
                    v->vg.modal = vg.verb;
                    v->vg.modalName = "can";
                    v->vg.past = vg.past;
                    v->vg.future = vg.future;
                }
            }
        }
        // ("tell exactly which of them was first": an adverb of the question stands before it.)
        // ("determine automatically which pieces need to be recompiled": so does one of how
        // the verb is done, 自動的に決定します.)
        if (!c.thatClause &&
            (isOneOf(norm(p_), {"exactly", "precisely"}) ||
             (endsWith(norm(p_), "ly") && isAdverb(p_) && !has(p_, WordClass::Adjective) &&
              !has(p_, WordClass::Noun) && norm(p_ + 1) == "which" && whichQuestionAt(p_ + 1))) &&
            takesWhether(c) && isOneOf(norm(p_ + 1), {"which", "what", "how", "where", "whether"})) {
            setClass(static_cast<int>(p_), WordClass::Adverb);
            c.adverbs.push_back(static_cast<int>(p_++));
        }
        // ("means that even if the file is renamed, tail will track it": a condition opening
        // the clause is its own, said first within it: 名前が変更されても、…追跡することを.)
        if (!c.thatClause && norm(p_) == "that" && takesThatClause(c, false))
            thatClauseAfterCondition(c);
        const bool withThat =
            (norm(p_) == "that" && looksLikeClauseAt(p_ + 1) && takesThatClause(c, false)) ||
            // ("recommended that users not run it": the base form denied, what is advised.)
            (norm(p_) == "that" && deniedSubjunctiveAt(p_ + 1) && takesThatClause(c, false)) ||
            // ("represents that to its knowledge it has ...": an adverb of several words may
            // open the clause.)
            (norm(p_) == "that" && isAdverb(p_ + 1) &&
             norm(p_ + 1).find(' ') != std::string::npos && !canStartVerbGroup(p_ + 1) &&
             looksLikeClauseAt(p_ + 2) && takesThatClause(c, false)) ||
            // "know whether he will come", "check if the file exists": 来るかどうか
            // ("ensure that certain files not tracked by Git remain untracked", "verify that
            // the programs you write behave": "that" cannot be the determiner of another
            // determiner, so it opens the clause even where its subject is too long to
            // foresee; the parse below gives it up if no clause comes.)
            (norm(p_) == "that" && !c.object && takesThatClause(c, false) &&
             (isArticle(norm(p_ + 1)) || isPossessivePronoun(norm(p_ + 1)) ||
              isOneOf(norm(p_ + 1), {"certain", "all", "some", "many", "several", "these",
                                     "those", "most", "both"}) ||
              pluralNounAfterThat(p_ + 1))) ||
            (isOneOf(norm(p_), {"whether", "if", "whether or not"}) &&
             looksLikeClauseAt(p_ + 1) && takesWhether(c)) ||
            (isOneOf(norm(p_), {"whether", "whether or not"}) && looksLikeClauseAt(p_ + 1) &&
             takesWhetherOnly(c));
        // "find out which version is installed": どのバージョンがインストールされているか
        // ("select which counts are printed", "control which versions will be selected": a
        // verb that takes a question of whether takes one of which too; "which actual file":
        // an adjective may stand before the noun.)
        const bool which = !withThat && norm(p_) == "which" &&
                           (takesWhether(c) || takesWhetherOnly(c)) && whichQuestionAt(p_);
        // ("specifies how much spacing we allow": the number or the amount of the things
        // the clause after them is done to, 許可する間隔の量を指定する.)
        if (!c.thatClause && !c.object && !withThat && norm(p_) == "how" &&
            isOneOf(norm(p_ + 1), {"many", "much"}) && isNounLike(p_ + 2) &&
            !looksLikeClauseAt(p_ + 1)) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            const int howWord = static_cast<int>(p_++);
            NounPhrase counted = parseNp(c.node, false);
            if (counted.head >= 0 && counted.det == howWord + 1 && counted.relative &&
                counted.relative->objectGap && counted.relative->subject && !counted.next) {
                setClass(howWord, WordClass::Adverb);
                counted.howMany = counted.det;
                counted.det = -1;
                counted.first = howWord;
                c.object = std::move(counted);
            } else {
                p_ = save;
                dropNodesFrom(mark);
            }
        }
        // "affect how the arguments are processed": 引数がどのように処理されるかに影響する
        // ("search for where symbols are used": シンボルがどこで使用されるかを検索する)
        // ("know what you are doing": 何をしているかを知っている; what is the object asked.)
        // ("determine when a user must change the password": after a verb of deciding or
        // knowing with no object, when asks the time, いつ…かを決定する; not a time of the act.)
        const auto whenAsked = [&] {
            const Reading* rd =
                c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
            return norm(p_) == "when" && !c.object && rd &&
                   isOneOf(rd->lemma, {"determine", "decide", "specify", "control", "know",
                                       "choose", "predict", "indicate", "detect", "notice",
                                       "see", "tell"});
        };
        const bool how = !withThat && !which &&
                         (isOneOf(norm(p_), {"how", "where"}) ||
                          (norm(p_) == "what" && takesWhatClause(c)) || whenAsked()) &&
                         looksLikeClauseAt(p_ + 1);
        // ("explains how it works and how it can be used": two questions joined by and/or
        // are a list of them, the verb's object.)
        bool questionPair = false;
        if (how && !c.object) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            NounPhrase wh = parseWhClause(c.node);
            if (wh.head >= 0 && wh.next) {
                c.object = std::move(wh);
                questionPair = true;
            } else {
                p_ = save;
                dropNodesFrom(mark);
            }
        }
        if (!questionPair &&
            (withThat || which || how ||
             (norm(p_) != "that" && looksLikeClauseAt(p_) && takesThatClause(c, true) &&
              !isPronoun(p_ + 1)))) {
            // "make sure that the printer is on": the clause is what the verb takes.
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            if (withThat || how) {
                c.thatWord = static_cast<int>(p_++);
                setClass(c.thatWord, how ? WordClass::Adverb : WordClass::Conjunction);
            } else if (which) {
                c.thatWord = static_cast<int>(p_);  // stays the clause's determiner
            }
            // ("ensures that X, but does not ensure that Y": a second predicate after the
            // clause's comma is the verb's own.)
            ++embedded_;
            c.thatClause = parseClause(c.node);
            --embedded_;
            if (!isClause(*c.thatClause)) {
                p_ = save;
                dropNodesFrom(mark);
                c.thatClause.reset();
                c.thatWord = -1;
            } else if (how && norm(static_cast<size_t>(c.thatWord)) == "what" &&
                       c.thatClause->subject && c.thatClause->subject->head >= 0 &&
                       c.thatClause->subject->first == c.thatWord + 1 &&
                       c.thatClause->subject->det < 0 && !c.thatClause->subject->pronoun &&
                       !c.thatClause->subject->gerund && c.thatClause->subject->whClause < 0 &&
                       (c.thatClause->vg.verb >= 0 || c.thatClause->vg.copula)) {
                // ("know what arguments are passed": what before the subject's noun asks
                // which one, どの引数が渡されるか.)
                c.thatClause->subject->det = c.thatWord;
                c.thatClause->subject->first = c.thatWord;
                setClass(c.thatWord, WordClass::Determiner);
            } else if (how && norm(static_cast<size_t>(c.thatWord)) == "what" &&
                       (c.thatClause->object || c.thatClause->vg.passive ||
                        c.thatClause->complementNp || !c.thatClause->complementAdj.empty() ||
                        (c.thatClause->vg.verb < 0 && !c.thatClause->vg.copula))) {
                // (What asks for the object or the complement: a clause that has one is not
                // this.)
                p_ = save;
                dropNodesFrom(mark);
                c.thatClause.reset();
                c.thatWord = -1;
            } else if (how && norm(static_cast<size_t>(c.thatWord)) == "how" && !c.object &&
                       c.thatClause->subject && c.thatClause->subject->head >= 0 &&
                       c.thatClause->subject->det == c.thatWord + 1 &&
                       c.thatClause->subject->first == c.thatClause->subject->det &&
                       isOneOf(norm(static_cast<size_t>(c.thatWord + 1)), {"many", "much"}) &&
                       !c.thatClause->subject->pronoun &&
                       c.thatClause->kind == ClauseKind::Statement && !c.thatClause->question &&
                       (c.thatClause->vg.verb >= 0 || c.thatClause->vg.copula)) {
                // ("count how many files exist", "controls how many requests may be in
                // progress": the number of the things the clause holds of is what the verb
                // takes, 存在するファイルの数を数える.)
                NounPhrase counted = std::move(*c.thatClause->subject);
                c.thatClause->subject.reset();
                c.thatClause->subjectGap = true;
                counted.howMany = counted.det;
                counted.det = -1;
                counted.first = c.thatWord;
                counted.last = c.thatClause->last;
                counted.relative = std::move(c.thatClause);
                c.object = std::move(counted);
                c.thatWord = -1;
            } else if (how) {
                c.thatClause->adverbs.insert(c.thatClause->adverbs.begin(), c.thatWord);
            } else if (isOneOf(norm(static_cast<size_t>(c.thatWord)), {"whether", "if"}) &&
                       norm(p_) == "or" && norm(p_ + 1) == "not") {
                // "whether the file exists or not": the "or not" the question already holds.
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                setClass(static_cast<int>(p_ + 1), WordClass::Adverb);
                p_ += 2;
            }
        }
        // "must retain, in the Source form of any work, all notices": a phrase between
        // commas before the object goes with the verb.
        if (!c.thatClause && norm(p_) == "," && isPrep(p_ + 1) && canStartNp(p_ + 2) &&
            !startsSubordinate(p_ + 1) && norm(p_ + 1) != "of") {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            ++p_;
            // (The comma after the phrase closes it: what follows is the object, not an item
            // of a list inside the phrase.)
            const bool outerAside = phraseAside_;
            phraseAside_ = true;
            Pp pp = parsePp(c.node, false);
            phraseAside_ = outerAside;
            if (pp.object.head >= 0 && norm(p_) == "," && canStartNp(p_ + 1) &&
                !looksLikeClauseAt(p_ + 1) && !isPrep(p_ + 1) && !startsSecondVerb(p_ + 1)) {
                ++p_;
                c.pps.push_back(std::move(pp));
            } else {
                p_ = save;
                dropNodesFrom(mark);
            }
        }
        // ("reads, in most cases, the whole file": so does an adverb of several words.)
        if (!c.thatClause && norm(p_) == "," && vg.verb >= 0 && !vg.copula && !vg.passive &&
            static_cast<int>(p_) == vg.verb + 1 && norm(p_ + 1).find(' ') != std::string::npos &&
            isAdverb(p_ + 1) && !has(p_ + 1, WordClass::Verb) && norm(p_ + 2) == "," &&
            canStartNp(p_ + 3) && !looksLikeClauseAt(p_ + 3) && !isPrep(p_ + 3) &&
            !startsSecondVerb(p_ + 3) && !startsSubordinate(p_ + 1)) {
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            setClass(static_cast<int>(p_ + 1), WordClass::Adverb);
            c.adverbs.push_back(static_cast<int>(p_ + 1));
            setClass(static_cast<int>(p_ + 2), WordClass::Punctuation);
            p_ += 3;
        }
        // ("will trace out all dependent packages", "get back an exact copy": a particle
        // right after the verb, before its object's determiner, is the verb's own; the verb
        // says the act, トレースする, 得る.)
        // ("is kept around after logouts": so is one right after a passive's participle,
        // 保持される.)
        if (!c.thatClause && !c.object && c.splitParticle < 0 && vg.verb >= 0 && vg.passive &&
            static_cast<int>(p_) == vg.verb + 1 && norm(p_) == "around" &&
            splitParticleAt(c, p_)) {
            c.splitParticle = static_cast<int>(p_);
            setClass(c.splitParticle, WordClass::Particle);
            ++p_;
        }
        if (!c.thatClause && !c.object && c.splitParticle < 0 && vg.verb >= 0 && !vg.copula &&
            !vg.passive && static_cast<int>(p_) == vg.verb + 1 &&
            isOneOf(norm(p_), {"out", "back"}) &&
            (isOneOf(norm(p_ + 1), {"a", "an", "the", "all", "every", "each", "this", "these"}) ||
             isPossessivePronoun(norm(p_ + 1))) &&
            canStartNp(p_ + 1) && !isPrep(p_) && !looksLikeClauseAt(p_ + 1)) {
            c.splitParticle = static_cast<int>(p_);
            setClass(c.splitParticle, WordClass::Particle);
            ++p_;
        }
        // "depends heavily on the input", "points directly to the line": an adverb between the
        // verb and the preposition of its phrasal verb; the verb keeps that frame, the adverb
        // said with it (入力に大きく依存する, ソース行を直接指す).
        if (!c.thatClause && !c.object && c.splitParticle < 0 && vg.verb >= 0 && !vg.copula &&
            !vg.passive && static_cast<int>(p_) == vg.verb + 1) {
            if (const size_t prep = phrasalPrepAfterAdverb(c, p_)) {
                for (size_t k = p_; k < prep; ++k) {
                    setClass(static_cast<int>(k), WordClass::Adverb);
                    c.adverbs.push_back(static_cast<int>(k));
                }
                c.splitParticle = static_cast<int>(prep);
                setClass(c.splitParticle, WordClass::Particle);
                p_ = prep + 1;
            }
        }
        if (c.thatClause) {
        } else if (norm(p_) == "first" && vg.verb >= 0 && static_cast<int>(p_) == vg.verb + 1 &&
                   (!at(p_ + 1) || isPunct(p_ + 1) || isOneOf(norm(p_ + 1), {"and", "or"}) ||
                    startsSubordinate(p_ + 1))) {
            // ("is generated first", "listed first": the adverb closing the clause, no object.)
            setClass(static_cast<int>(p_), WordClass::Adverb);
            c.adverbs.push_back(static_cast<int>(p_++));
        } else if (reading(p_, WordClass::Verb, kInflIng) && !c.infinitive &&
                   !(vg.passive && norm(p_) == "using") &&
                   (canStartNp(p_ + 1) || isPunct(p_ + 1) || !at(p_ + 1)) &&
                   // "print debugging information" is a noun phrase; "likes reading books",
                   // "stop using the option" take a gerund.
                   // "does not include shipping": a noun in -ing where no gerund is taken
                   !(has(p_, WordClass::Noun) && !takesGerund(c) && (isPunct(p_ + 1) || !at(p_ + 1))) &&
                   !(isNounLike(p_ + 1) && !isDeterminer(p_ + 1) &&
                     !isPronoun(p_ + 1) && !isPossessivePronoun(norm(p_ + 1)) &&
                     !takesGerund(c) &&
                     // ("to ease adapting support for X": an act with its object is what
                     // these verbs make easier or call for)
                     !(reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                       isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                               {"ease", "simplify", "facilitate"})))) {
            // A gerund object: "likes reading books" (読むことが好きだ).
            c.infinitive = parseVerbPhrase(c.node, true);
        } else if (vg.verb >= 0 && !c.object && endsInPrep(static_cast<size_t>(vg.verb)) &&
                   static_cast<int>(p_) == vg.verb + 1 && sharedObjectChain(p_) >= 0) {
            // "arising from, out of or in connection with the software": the verb's object is
            // the one the prepositions after it share.
            c.object = sharedGap(vg.verb, sharedObjectChain(p_));
        } else if (vg.passive && vg.verb >= 0 && !c.object &&
                   isOneOf(norm(p_), {"\"", "'", "`"}) && canStartNp(p_ + 1) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                           {"call", "name"}) &&
                   [&] {
                       // ("are called \"filters\"": the name in quotes, translated, said in
                       // quotes of its own before と.)
                       const size_t open = p_;
                       const std::string close = norm(open) == "`" ? "'" : norm(open);
                       const size_t mark = r_.nodes.size();
                       ++p_;
                       NounPhrase name = parseNp(c.node, false);
                       if (name.head < 0 || norm(p_) != close ||
                           static_cast<int>(p_) > static_cast<int>(open) + 5) {
                           p_ = open;
                           dropNodesFrom(mark);
                           return false;
                       }
                       name.quoteOpen = static_cast<int>(open);
                       setClass(name.quoteOpen, WordClass::Punctuation);
                       name.quoteClose = static_cast<int>(p_++);
                       setClass(name.quoteClose, WordClass::Punctuation);
                       c.object = std::move(name);
                       return true;
                   }()) {
        } else if (norm(p_) == "last" && vg.verb >= 0 && !vg.copula && !c.object &&
                   (!at(p_ + 1) || isOneOf(norm(p_ + 1), {".", ",", ";"})) && isAdverb(p_)) {
            // "they are performed last": when, among the steps, 最後に.
            setClass(static_cast<int>(p_), WordClass::Adverb);
            c.adverbs.push_back(static_cast<int>(p_++));
        } else if (norm(p_) == "twice" && !isOneOf(norm(p_ + 1), {"as", "the"}) &&
                   isAdverb(p_)) {
            // "if the option is given twice": how many times, 2回 (no object).
            setClass(static_cast<int>(p_), WordClass::Adverb);
            c.adverbs.push_back(static_cast<int>(p_++));
        } else if (countOfTimesAt(p_) && vg.verb >= 0 && !vg.copula) {
            // "try two times": how many times too, the number's 回 (2回試す), no object.
            c.adverbs.push_back(static_cast<int>(p_));
            p_ += 2;
        } else if (startsWhTo(p_)) {
            c.object = parseWhTo(c.node);
        } else if ((takesWhatClause(c) || takesWhether(c)) && askedObjectAt(p_) &&
                   [&] {
                       NounPhrase wh = parseWhClause(c.node);
                       if (wh.head < 0) return false;
                       c.object = std::move(wh);
                       return true;
                   }()) {
            // "check which version you are using": どのバージョンを使用しているか.
        } else if ((takesWhatClause(c) || takesWhether(c)) && isPrep(p_) &&
                   askedObjectAt(p_ + 1) && [&] {
                       NounPhrase wh = parsePrepWhClause(c.node);
                       if (wh.head < 0) return false;
                       c.object = std::move(wh);
                       return true;
                   }()) {
            // "determine in what language the file is written".
        } else if (norm(p_) == "what" && takesWhatClause(c) && whatSubjectAt(p_) &&
                   [&] {
                       NounPhrase wh = parseWhClause(c.node);
                       if (wh.head < 0) return false;
                       c.object = std::move(wh);
                       return true;
                   }()) {
            // "know what causes the problem": what is the subject asked (何が…を引き起こすか).
        } else if (norm(p_) == "what" && vg.verb >= 0 && !vg.copula && !vg.passive &&
                   !takesWhatClause(c) && !takesWhether(c) && canStartNp(p_ + 1) &&
                   !isPrep(p_ + 1) && !isNounLike(p_ + 1) && looksLikeClauseAt(p_ + 1) && [&] {
                       // ("implement what you need", "likes what they see": after a verb
                       // that asks nothing, what is the thing its clause holds of,
                       // 必要なものを実装する.)
                       const size_t save = p_;
                       const size_t mark = r_.nodes.size();
                       thingWhat_ = static_cast<int>(p_);
                       NounPhrase thing = parseNp(c.node, false);
                       thingWhat_ = -1;
                       if (thing.head == static_cast<int>(save) && thing.relative) {
                           c.object = std::move(thing);
                           return true;
                       }
                       p_ = save;
                       dropNodesFrom(mark);
                       return false;
                   }()) {
        } else if (!c.object && !c.infinitive && !vg.passive && vg.verb >= 0 &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "help" &&
                   [&] {
                       // ("tools that help you make your programs faster": the reader helped
                       // goes unsaid, プログラムを速くするのに役立つ.)
                       // (After the you a word that is also a noun is the verb too: "help
                       // you build programs".)
                       const size_t v = norm(p_) == "you" ? p_ + 1 : p_;
                       return verbReading(v) && verbReading(v)->infl == kInflNone &&
                              !isNounOnly(v) && (v != p_ || !has(v, WordClass::Noun)) &&
                              !isFunctionWord(v) &&
                              (canStartNp(v + 1) || isPrep(v + 1));
                   }()) {
            // "which can help reduce confusion", "to help diagnose problems": help and its
            // infinitive without to (混乱を減らすのに役立つ).
            if (norm(p_) == "you") ++p_;
            c.bareInfinitive = true;
            c.infinitive = parseVerbPhrase(c.node, false);
        } else if (!c.object && !c.infinitive && !vg.passive && vg.verb >= 0 &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "help" &&
                   isOneOf(norm(p_), {"in", "with"}) && reading(p_ + 1, WordClass::Verb, kInflIng) &&
                   endsWith(norm(p_ + 1).substr(0, norm(p_ + 1).find(' ')), "ing") &&
                   !isFunctionWord(p_ + 1) && [&] {
                       // ("should help in getting started with liblzma": the act it is of use
                       // for, as after "help to", liblzmaを使い始めるのに役立つ.)
                       const size_t save = p_;
                       const size_t mark = r_.nodes.size();
                       const int in = static_cast<int>(p_++);
                       auto act = parseVerbPhrase(c.node, false);
                       if (!isClause(*act) || act->vg.verb < 0 || act->subject) {
                           p_ = save;
                           dropNodesFrom(mark);
                           return false;
                       }
                       act->vg.gerund = false;
                       setClass(in, WordClass::Particle);
                       c.toWord = in;
                       c.infinitive = std::move(act);
                       return true;
                   }()) {
        } else if (canStartNp(p_) && !(isTimeWord(norm(p_)) && !isNounOnly(p_)) &&
                   !isPlaceAdverb(norm(p_)) && !(vg.passive && norm(p_) == "using") &&
                   // ("If a URL is provided the URL will be opened": after a passive of a
                   // condition with no comma, a clause is the main one.)
                   !(vg.passive && inCondition_ && looksLikeClauseAt(p_)) &&
                   // ("if this fails a TCP connection is attempted": so after a verb that
                   // seldom takes an object.)
                   !(inCondition_ && vg.verb >= 0 &&
                     reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                     isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                             {"fail", "succeed", "happen", "occur", "exist", "work"}) &&
                     looksLikeClauseAt(p_)) &&
                   !everyUnitAt(p_) && !timesComparedAt(p_) &&
                   // ("runs much faster", "runs a lot faster": a degree and a comparative
                   // closing the clause are how it is done, no object.)
                   !(isDegreeBeforeComparative(p_) &&
                     reading(p_ + 1, WordClass::Adjective, kInflEr) && !isNounLike(p_ + 2)) &&
                   !(gradedComparative(p_) && !isNounLike(p_ + 1)) &&
                   // ("a program is started which stops the window": after a passive, which
                   // and a verb in -s open a relative clause of the subject.)
                   !(vg.passive && norm(p_) == "which" && reading(p_ + 1, WordClass::Verb, kInflS) &&
                     !isNounOnly(p_ + 1) && canStartNp(p_ + 2)) &&
                   // ("are described below": where the text does it, no object)
                   !(describedWhere(c) && isOneOf(norm(p_), {"below", "above"}) &&
                     (!at(p_ + 1) || isPunct(p_ + 1) || placedBeforePrep(p_)))) {
            // ("use this option to read the list": the infinitive is the purpose of using it.)
            const bool outerUsed = usedObject_;
            const Reading* verb = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
            // (So is that of running, calling or needing a thing: "run the commands to
            // install it", "need the tools to build it".)
            usedObject_ = verb && isOneOf(verb->lemma, {"use", "run", "rerun", "execute", "call",
                                                        "invoke", "need", "require", "type",
                                                        "enter", "press", "click"});
            const bool outerObject = verbObject_;
            const bool outerDenied = deniedObject_;
            deniedObject_ = c.vg.neg >= 0;
            // (What one has, needs or is given "for X to ..." is what X needs: a license for
            // this to be free.)
            verbObject_ = !(verb && isOneOf(verb->lemma, {"have", "need", "give", "get",
                                                          "provide", "find", "grant", "offer"}));
            const bool outerHave = haveObject_;
            haveObject_ = verb && verb->lemma == "have" && isHave(norm(static_cast<size_t>(c.vg.verb)));
            const bool outerKept = keptObject_;
            keptObject_ = verb && isOneOf(verb->lemma, {"keep", "leave"});
            const bool outerInfinitive = objectOfInfinitiveVerb_;
            objectOfInfinitiveVerb_ = outerInfinitive || (verb && takesObjectAndInfinitive(verb->lemma));
            const bool outerAgent = agentObject_;
            agentObject_ = verb && isOneOf(verb->lemma, {"allow", "enable", "permit", "cause",
                                                         "ask", "tell", "force", "encourage",
                                                         "instruct", "remind", "let"});
            const bool outerPrevent = preventObject_;
            preventObject_ = verb && isOneOf(verb->lemma, {"prevent", "stop", "keep", "block",
                                                           "preclude"});
            // ("Make the new unit part of the specified slice": the object ends before the
            // part of a thing it is made.)
            size_t partAt = 0;
            for (size_t k = p_ + 1; verb && verb->lemma == "make" && at(k + 2) && k < p_ + 8; ++k) {
                // (after a whole phrase: "make a part of the file" makes the part)
                if (norm(k) == "part" && norm(k + 1) == "of" && canStartNp(k + 2) &&
                    ((!isDeterminer(k - 1) && !isAdjective(k - 1) && isNounLike(k - 1)) ||
                     isOneOf(norm(k - 1), {"it", "them"}))) {
                    partAt = k;
                    break;
                }
                if (isPunct(k) || isPrep(k) || isBe(norm(k)) || isModal(norm(k))) break;
            }
            const size_t outerLimit = limit_;
            if (partAt) limit_ = std::min(outerLimit, partAt);
            // ("waits for the command to terminate": what is waited for does the infinitive,
            // コマンドが終了するのを待つ, as after "for" in "for this option to work"; the noun
            // keeps no infinitive of its own, 終了するコマンド.)
            const bool outerFor = forSubject_;
            if (c.vg.verb >= 0 && reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "wait for")
                forSubject_ = true;
            NounPhrase first = parseNp(c.node, c.vg.gerund && subjectGerund_);
            forSubject_ = outerFor;
            limit_ = outerLimit;
            if (partAt && p_ != partAt) partAt = 0;
            preventObject_ = outerPrevent;
            agentObject_ = outerAgent;
            objectOfInfinitiveVerb_ = outerInfinitive;
            usedObject_ = outerUsed;
            haveObject_ = outerHave;
            keptObject_ = outerKept;
            verbObject_ = outerObject;
            deniedObject_ = outerDenied;
            // "gave him a book": two objects.
            NounPhrase asked;
            if (first.pronoun && norm(p_) == "what" && takesWhatClause(c) &&
                (looksLikeClauseAt(p_ + 1) || whatSubjectAt(p_)))
                asked = parseWhClause(c.node);
            if (c.kind == ClauseKind::Imperative && c.vg.neg < 0 && verb &&
                verb->lemma == "let" && first.head >= 0 && !first.pronoun &&
                norm(p_) == "be" && canStartNp(p_ + 1) && !isPrep(p_ + 1) &&
                !reading(p_ + 1, WordClass::Verb, kInflEd)) {
                // "Let N be the number of lines": what a name stands for, NをXとします.
                c.object = std::move(first);
                c.letBe = static_cast<int>(p_++);
                setClass(c.letBe, WordClass::Verb);
                c.complementNp = parseNp(c.node, false);
            } else if (first.pronoun && startsWhTo(p_)) {
                // "tell me what to do"
                c.indirect = std::move(first);
                c.object = parseWhTo(c.node);
            } else if (asked.head >= 0) {
                // "tell me what the problem is": 問題が何かを教えてください.
                c.indirect = std::move(first);
                c.object = std::move(asked);
            } else if ((first.pronoun ||
                        (first.head >= 0 && !first.next && !first.relative && c.vg.verb >= 0 &&
                         reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                         (isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                                  {"make", "let"}) ||
                          c.kind != ClauseKind::Imperative))) &&
                       c.vg.verb >= 0 && p_ != partAt &&
                       ((verbReading(p_) && verbReading(p_)->infl == kInflNone &&
                         !isNounOnly(p_)) ||
                        // ("lets a shredded file be recovered": what it lets be done)
                        (norm(p_) == "be" && reading(p_ + 1, WordClass::Verb, kInflEd) &&
                         !isFunctionWord(p_ + 1))) &&
                       reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                       isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                               {"let", "make"})) {
                // "lets you share files": the verb after the pronoun is its infinitive
                // (after a noun too: "makes the program run faster").
                c.object = std::move(first);
                c.infinitive = parseVerbPhrase(c.node, false);
                linkInfinitive(c);
            } else if (canStartNp(p_) && p_ != partAt && (!isPrep(p_) || asManyAsPossibleAt(p_)) &&
                       !isTimeWord(norm(p_)) && !stateAfterObject(c, p_, &first) &&
                       !(first.pronoun && splitParticleAt(c, p_)) &&
                       (first.pronoun ||
                        // "give the recipients a copy": a verb of giving, then a phrase with
                        // its own determiner.
                        (c.vg.verb >= 0 && first.head >= 0 && !first.next &&
                         (isDeterminer(p_) || isPossessivePronoun(norm(p_)) ||
                          // ("give users as much time as possible")
                          asManyAsPossibleAt(p_) ||
                          // ("give the users access to the drive": what is given, bare)
                          // ("gives the user control over which one is selected", "more
                          // control over the output": so with over, and a degree before it.)
                          (isOneOf(norm(p_), {"access", "permission", "control"}) &&
                           isOneOf(norm(p_ + 1), {"to", "over"})) ||
                          (isOneOf(norm(p_), {"more", "full", "complete", "fine-grained"}) &&
                           isOneOf(norm(p_ + 1), {"access", "control"}) &&
                           isOneOf(norm(p_ + 2), {"to", "over"}))) &&
                         reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
                         isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                                 {"give", "send", "show", "offer", "grant", "tell", "provide"})))) {
                c.indirect = std::move(first);
                c.object = parseNp(c.node, false);
            } else {
                c.object = std::move(first);
            }
            // "Turn it on", "look them up": the particle of a phrasal verb after its pronoun
            // object belongs to the verb (オンにする, 調べる).
            // ("keep the service around until ...": after a noun too, where the particle
            // ends the clause or comes before what closes it.)
            if (c.object && !c.indirect && splitParticleAt(c, p_) &&
                (c.object->pronoun ||
                 (c.object->head >= 0 && !c.object->next && !c.object->relative &&
                  static_cast<size_t>(c.object->head) + 1 == p_ &&
                  (!at(p_ + 1) || isPunct(p_ + 1) || startsSubordinate(p_ + 1))))) {
                c.splitParticle = static_cast<int>(p_);
                setClass(c.splitParticle, WordClass::Particle);
                ++p_;
            }
            // "asks you whether the commit is good": who is asked, then the question
            // (あなたに…かどうかを尋ねる).
            if (c.object && c.object->head >= 0 && !c.indirect && !c.thatClause &&
                (c.object->pronoun ||
                 (reading(static_cast<size_t>(c.object->head), WordClass::Noun) &&
                  !reading(static_cast<size_t>(c.object->head), WordClass::Noun)->translations.empty() &&
                  isPeopleTranslation(
                      reading(static_cast<size_t>(c.object->head), WordClass::Noun)->translations.front()))) &&
                // ("tells you where the memory was allocated": so with how and where.)
                isOneOf(norm(p_), {"whether", "if", "how", "where"}) && takesWhether(c) &&
                looksLikeClauseAt(p_ + 1)) {
                const size_t save = p_;
                const size_t mark = r_.nodes.size();
                parseComplementClause(c);
                if (c.thatClause) {
                    c.indirect = std::move(c.object);
                    c.object.reset();
                } else {
                    p_ = save;
                    dropNodesFrom(mark);
                }
            }
            // "keep all notices intact", "leave the file unchanged": the state the object is
            // kept or left in (そのままに保持する).
            const Reading* v = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
            if (partAt && p_ == partAt && c.object && c.object->head >= 0 && !c.indirect) {
                c.objectAdj = static_cast<int>(p_++);
                setClass(c.objectAdj, WordClass::Noun);
                setClass(static_cast<int>(p_++), WordClass::Preposition);
                c.objectPartOf = parseNp(c.node, false);
            } else if (c.object && c.object->head >= 0 && !c.object->pronoun && !c.indirect &&
                       v && v->lemma == "make" && !vg.passive && !c.infinitive &&
                       isOneOf(norm(p_), {"a", "an", "the"}) && canStartNp(p_) &&
                       !isOneOf(norm(p_ + 1), {"little", "lot", "bit", "great", "good"}) &&
                       !looksLikeClauseAt(p_)) {
                // "make /etc/mtab a symlink to /proc/mounts", "make an application the default
                // handler": what the object is made into (…へのシンボリックリンクにする).
                c.madeInto = parseNp(c.node, false);
            } else if (c.object && c.object->head >= 0 && !c.indirect && stateAfterObject(c, p_)) {
                c.objectAdj = static_cast<int>(p_++);
            } else if (c.object && c.object->head >= 0 && !c.indirect &&
                       isOneOf(norm(p_), {"more", "less", "very", "quite", "extremely", "really",
                                          "relatively", "fairly", "reasonably"}) &&
                       stateAfterObject(c, p_ + 1)) {
                // ("to make the utilities more robust": より堅牢にする.)
                c.objectAdjMore = static_cast<int>(p_++);
                setClass(c.objectAdjMore, WordClass::Adverb);
                c.objectAdj = static_cast<int>(p_++);
            } else if (c.object && c.object->head >= 0 && !c.indirect && v &&
                       isOneOf(v->lemma, {"make", "keep", "render"}) && norm(p_) == "so" &&
                       isAdjective(p_ + 1) && !isNounLike(p_ + 1) && norm(p_ + 2) == "that" &&
                       looksLikeClauseAt(p_ + 3)) {
                // ("make your program so clean that Memcheck reports no errors": how far the
                // state goes is what the clause says, …報告しないほどきれいにする.)
                const size_t save = p_;
                const size_t mark = r_.nodes.size();
                const int so = static_cast<int>(p_);
                p_ += 2;
                const int that = static_cast<int>(p_++);
                ++embedded_;
                auto result = parseClause(c.node);
                --embedded_;
                if (isClause(*result)) {
                    c.objectAdjSo = so;
                    setClass(so, WordClass::Adverb);
                    c.objectAdj = so + 1;
                    c.objectAdjThat = that;
                    setClass(that, WordClass::Conjunction);
                    c.objectAdjResult = std::move(result);
                } else {
                    p_ = save;
                    dropNodesFrom(mark);
                }
            }
            // ("makes your programs faster and more correct": a second state after and/or.)
            if (c.objectAdj >= 0 && c.objectAdjSo < 0 && isOneOf(norm(p_), {"and", "or"})) {
                const size_t k = p_ + (isOneOf(norm(p_ + 1), {"more", "less", "very", "quite",
                                                               "extremely", "really", "relatively",
                                                               "fairly", "reasonably"})
                                           ? 2
                                           : 1);
                if (stateAfterObject(c, k) && !looksLikeClauseAt(p_ + 1)) {
                    c.objectAdjConj = static_cast<int>(p_);
                    setClass(c.objectAdjConj, WordClass::Conjunction);
                    if (k == p_ + 2) {
                        c.objectAdj2More = static_cast<int>(p_ + 1);
                        setClass(c.objectAdj2More, WordClass::Adverb);
                    }
                    c.objectAdj2 = static_cast<int>(k);
                    p_ = k + 1;
                }
            }
            // "does not have patches applied to them", "must have Python installed": what is
            // done to the thing had.
            if (v && v->lemma == "have" && isHave(norm(static_cast<size_t>(c.vg.verb))) &&
                c.object && c.object->head >= 0 && !c.object->pronoun && !c.indirect &&
                c.objectAdj < 0 && reading(p_, WordClass::Verb, kInflEd) && !isNounLike(p_) &&
                !isFunctionWord(p_) &&
                (!at(p_ + 1) || isPunct(p_ + 1) || isPrep(p_ + 1) || isAdverb(p_ + 1) ||
                 (norm(p_).find(' ') != std::string::npos && canStartNp(p_ + 1)))) {
                c.haveDone = static_cast<int>(p_++);
                setClass(c.haveDone, WordClass::Verb);
                // ("applied to them": a verb of two words, then what it is done to.)
                if (norm(static_cast<size_t>(c.haveDone)).find(' ') != std::string::npos &&
                    canStartNp(p_))
                    c.haveDoneTo = parseNp(c.node, false);
            }
            if (v && isOneOf(v->lemma, {"keep", "leave"}) && c.object && c.object->head >= 0 &&
                !c.indirect && c.objectAdj < 0 && c.haveDone < 0 && keptStateAt(p_))
                c.objectAdj = static_cast<int>(p_++);
            // ("keep the window open": the last word of the phrase, noun or adjective, is
            // the state when the phrase ends there.)
            if (v && isOneOf(v->lemma, {"keep", "leave"}) && c.objectAdj < 0 && c.object &&
                c.object->head >= 0 && !c.object->nounMods.empty() && !c.object->next &&
                c.object->pps.empty() && !c.object->relative &&
                c.object->head == static_cast<int>(p_) - 1 &&
                has(static_cast<size_t>(c.object->head), WordClass::Adjective) &&
                (!at(p_) || isPunct(p_) || isPrep(p_))) {
                c.objectAdj = c.object->head;
                c.object->head = c.object->nounMods.back();
                c.object->nounMods.pop_back();
                c.object->last = c.object->head;
            }
        }
    }
    // Prepositional phrases, adverbs, time words to the end of the clause.
    // ("Permission is hereby granted, free of charge, to any person ..., to deal in ...": a
    // grant's phrases between commas before what it permits.)
    const Reading* grantVerb =
        vg.passive && vg.verb >= 0 ? reading(static_cast<size_t>(vg.verb), WordClass::Verb) : nullptr;
    const bool grant = grantVerb && isOneOf(grantVerb->lemma, {"grant", "give"}) && c.subject &&
                       c.subject->head >= 0 && !c.subject->next &&
                       isOneOf(r_.words[c.subject->head].lemma, {"permission", "license"});
    size_t deniedAgainTried = SIZE_MAX;  // where the verb said again did not fit
    size_t thenAgainTried = SIZE_MAX;    // (so after "and then")
    while (at(p_)) {
        // ("modify the software and/or distribute copies": "and/or" before a second verb
        // reads as "or".)
        if (norm(p_) == "and" && norm(p_ + 1) == "/" && norm(p_ + 2) == "or" && !c.vpNext &&
            (vg.verb >= 0 || vg.copula) && c.object && verbReading(p_ + 3) && !isNounOnly(p_ + 3) &&
            verbReading(p_ + 3)->infl == kInflNone && !isCapitalised(p_ + 3) &&
            (canStartNp(p_ + 4) || isPrep(p_ + 4))) {
            setClass(static_cast<int>(p_), WordClass::Conjunction);
            setClass(static_cast<int>(p_ + 1), WordClass::Punctuation);
            p_ += 2;
        }
        // (A length of time before a trailing clause of after is that clause's own.)
        if (durationBeforeSubordinate(p_) > 0) break;
        if (!c.infinitive && c.subject && c.subject->pronoun && !c.complementAdj.empty() &&
            norm(p_ + 3) == "to" && verbReading(p_ + 4) && adverbAsideOfBe())
            continue;
        const std::string& w = norm(p_);
        // "prevents a caller that has dropped capabilities from regaining them": inside the
        // object of prevent, "from" and an -ing act is what the outer verb keeps the object
        // from doing, not a phrase of the clause on that object.
        if (preventObject_ && w == "from" && reading(p_ + 1, WordClass::Verb, kInflIng) &&
            !(vg.verb >= 0 && reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
              isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                      {"prevent", "stop", "keep", "block", "preclude"})))
            break;
        // "compares the file in the index and the file in the tree": a second object with a
        // phrase of the same preposition closing the clause; the first phrase was the first
        // object's (インデックスのファイルとツリーのファイルを比較します).
        if ((w == "and" || w == "or") && c.object && c.object->head >= 0 && !c.object->next &&
            !c.object->pronoun && c.pps.size() == 1 && !c.pps.back().fronted &&
            c.pps.back().conj < 0 && c.pps.back().prep == c.object->last + 1 &&
            c.pps.back().object.head >= 0 && !c.pps.back().object.next &&
            c.pps.back().object.last + 1 == static_cast<int>(p_) && isArticle(norm(p_ + 1)) &&
            !looksLikeClauseAt(p_ + 1)) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            const int conj = static_cast<int>(p_++);
            const std::string& prep = norm(static_cast<size_t>(c.pps.back().prep));
            auto second = std::make_unique<NounPhrase>(parseNp(c.node, false));
            if (second->head >= 0 && !second->next && second->pps.empty() && norm(p_) == prep &&
                canStartNp(p_ + 1))
                second->pps.push_back(parsePp(c.node, false));
            if (second->head >= 0 && second->pps.size() == 1 &&
                second->pps.back().object.head >= 0 && (!at(p_) || isPunct(p_))) {
                setClass(conj, WordClass::Conjunction);
                c.object->pps.push_back(std::move(c.pps.back()));
                c.pps.pop_back();
                c.object->conjWord = conj;
                c.object->next = std::move(second);
                c.object->last = static_cast<int>(p_) - 1;
                continue;
            }
            p_ = save;
            dropNodesFrom(mark);
        }
        // "is mounted read-only", "open the file read-only": the state the thing is used in,
        // said of the act (読み取り専用でマウントされます).
        // ("change the permissions to read-only": the state it is made to be in, 読み取り専用に.)
        if (const size_t k = w == "to" ? p_ + 1 : p_;
            vg.verb >= 0 && !vg.copula && usedInState(k) &&
            (!at(k + 1) || isPunct(k + 1) || isPrep(k + 1) || startsSubordinate(k + 1))) {
            if (k > p_) setClass(static_cast<int>(p_++), WordClass::Preposition);
            setClass(static_cast<int>(p_), WordClass::Adjective);
            c.adverbs.push_back(static_cast<int>(p_++));
            continue;
        }
        // "mark the revision as good or bad", "filesystems marked as shared": the state a thing
        // is marked or taken to be in, one word or two joined by or/and, said as what it is
        // taken as (無効として); the "as" alone is kept among the adverbs.
        // ("mark the call as being unfinished": being adds nothing to the state.)
        if ((w == "as" || w == "as being") && vg.verb >= 0 && !vg.copula) {
            const Reading* v = reading(static_cast<size_t>(vg.verb), WordClass::Verb);
            const size_t end = statesAfterAs(p_ + 1);
            if (v && end > p_ + 1 &&
                isOneOf(v->lemma, {"mark", "flag", "treat", "regard", "consider", "label",
                                   "classify", "report", "declare", "tag", "view"})) {
                setClass(static_cast<int>(p_), WordClass::Preposition);
                c.adverbs.push_back(static_cast<int>(p_));
                p_ = end;
                continue;
            }
        }
        // "Each is interpreted relative to the previous one", "processes are selected,
        // independent of their name": an adjective with its phrase after the verb says how
        // the act is measured or that it does not depend on the thing (前のものからの相対で
        // 解釈されます, 名前に関係なく).
        if (const size_t k = w == "," ? p_ + 1 : p_;
            vg.verb >= 0 && !vg.copula && canStartNp(k + 2) &&
            ((norm(k) == "relative" && norm(k + 1) == "to") ||
             (norm(k) == "independent" && norm(k + 1) == "of"))) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            p_ = k + 1;
            Pp pp = parsePp(c.node, false);
            if (pp.object.head >= 0) {
                if (w == ",") setClass(static_cast<int>(save), WordClass::Punctuation);
                pp.adjective = static_cast<int>(k);
                c.pps.push_back(std::move(pp));
                continue;
            }
            p_ = save;
            dropNodesFrom(mark);
        }
        // "acknowledge in your documentation that you have used the code": the clause of
        // what is said, after a phrase of where it is said.
        if (w == "that" && !c.thatClause && !c.object && !c.pps.empty() && !vg.passive &&
            takesThatClause(c, false) && looksLikeClauseAt(p_ + 1)) {
            parseComplementClause(c);
            if (c.thatClause) continue;
        }
        if (grant && w == "," && !c.infinitive && !c.object &&
            ((norm(p_ + 1) == "to" && verbReading(p_ + 2) && !isNounOnly(p_ + 2)) ||
             (isAdverb(p_ + 1) && !canStartVerbGroup(p_ + 1) && !startsSubordinate(p_ + 1)) ||
             (isPrep(p_ + 1) && canStartNp(p_ + 2) && !startsSubordinate(p_ + 1)))) {
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            ++p_;
            continue;
        }
        // "Permission is granted to anyone to use this software for any purpose, including
        // commercial applications, and to alter it ...": after a phrase of the grant, a
        // second act permitted (使用し、…変更し、再配布すること).
        if (grant && c.infinitive && !c.infinitive->vpNext && w == "," && isPrep(p_ + 1) &&
            norm(p_ + 1).rfind("including", 0) == 0 && canStartNp(p_ + 2)) {
            // (the phrase of what the purpose includes before that second act)
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            ++p_;
            Pp pp = parsePp(c.node, false);
            if (pp.object.head >= 0 && norm(p_) == "," && isOneOf(norm(p_ + 1), {"and", "or"}) &&
                norm(p_ + 2) == "to") {
                setClass(static_cast<int>(save), WordClass::Punctuation);
                c.pps.push_back(std::move(pp));
                continue;
            }
            p_ = save;
            dropNodesFrom(mark);
        }
        if (const size_t k = w == "," ? p_ + 1 : p_;
            grant && c.infinitive && !c.infinitive->vpNext && isOneOf(norm(k), {"and", "or"}) &&
            norm(k + 1) == "to" && verbReading(k + 2) && verbReading(k + 2)->infl == kInflNone &&
            !isNounOnly(k + 2)) {
            if (w == ",") setClass(static_cast<int>(p_), WordClass::Punctuation);
            p_ = k;
            Clause& act = *c.infinitive;
            auto next = startSecondVerb(act);
            setClass(static_cast<int>(p_), WordClass::Particle);
            ++p_;
            next->first = static_cast<int>(p_);
            parseSecondVerb(*next);
            act.last = next->last;
            closeNode(act.node, act.last);
            act.vpNext = std::move(next);
            continue;
        }
        // "If you distribute it then the copy must ...": "then" closes the condition.
        // (So does one before a subject and its modal, "then watch will show ...", or an
        // instruction, "then re-use the device".)
        if (inCondition_ && w == "then" &&
            (looksLikeClauseAt(p_ + 1) || (at(p_ + 2) && isModal(norm(p_ + 2))) ||
             startsInstruction(p_ + 1)))
            break;
        // 'on an "as is" basis': the adverb in quotes, said in quotes (「現状のまま」).
        if (w == "on" && isOneOf(norm(p_ + 1), {"a", "an"}) && norm(p_ + 2) == "\"" &&
            isAdverb(p_ + 3) && norm(p_ + 4) == "\"" && norm(p_ + 5) == "basis") {
            for (size_t k : {p_, p_ + 1, p_ + 5}) setClass(static_cast<int>(k), WordClass::Preposition);
            setClass(static_cast<int>(p_ + 2), WordClass::Punctuation);
            setClass(static_cast<int>(p_ + 4), WordClass::Punctuation);
            quotedAdverbs_.push_back(static_cast<int>(p_ + 3));
            c.adverbs.push_back(static_cast<int>(p_ + 3));
            p_ += 6;
            continue;
        }
        // "... in order to update the list": the purpose, as "to" alone says it.
        // ("in order to be included by it": a passive one too)
        if (w == "in" && norm(p_ + 1) == "order" && norm(p_ + 2) == "to" &&
            (verbReading(p_ + 3) || norm(p_ + 3) == "be") && !c.infinitive &&
            (vg.verb >= 0 || vg.copula)) {
            setClass(static_cast<int>(p_), WordClass::Particle);
            setClass(static_cast<int>(p_ + 1), WordClass::Particle);
            p_ += 2;
            c.toWord = static_cast<int>(p_++);
            setClass(c.toWord, WordClass::Particle);
            c.infinitive = parseVerbPhrase(c.node, false);
            continue;
        }
        // "It is best not to build it there": the infinitive denied (ビルドしないこと).
        if (w == "not" && norm(p_ + 1) == "to" && verbReading(p_ + 2) && !c.infinitive &&
            (vg.verb >= 0 || vg.copula)) {
            setClass(static_cast<int>(p_), WordClass::Adverb);
            ++p_;
            continue;
        }
        // ("set the clock either to UTC or to the local time": so is a "to" before a noun,
        // not an infinitive's.)
        if (w == "either" && isPrep(p_ + 1) &&
            (norm(p_ + 1) != "to" || isDeterminer(p_ + 2) ||
             (!verbReading(p_ + 2) && !isPronoun(p_ + 2))) &&
            canStartNp(p_ + 2) && [&] {
                // (the same preposition again after an "or" a few words on)
                for (size_t k = p_ + 2; k < p_ + 10 && at(k + 1); ++k)
                    if (norm(k) == "or") return norm(k + 1) == norm(p_ + 1);
                return false;
            }()) {
            // "either by explicit claim or by omission": two phrases of the verb, the second
            // joined by its "or" below; the "either" only announces the choice.
            setClass(static_cast<int>(p_), WordClass::Conjunction);
            ++p_;
            continue;
        }
        if (w == "to" && vg.passive && vg.verb >= 0 && static_cast<int>(p_) == vg.verb + 1 &&
            (!at(p_ + 1) || isPunct(p_ + 1) ||
             (isPrep(p_ + 1) && norm(p_ + 1) != "to" && canStartNp(p_ + 2)) ||
             // (a phrase the lexicon holds whole: "in writing")
             (isAdverb(p_ + 1) && norm(p_ + 1).find(' ') != std::string::npos))) {
            // "agreed to in writing", "is referred to as": the verb's own preposition, left
            // behind by the passive.
            setClass(static_cast<int>(p_++), WordClass::Particle);
            continue;
        }
        // ("Building the library now requires Autoconf": the now before the sentence's verb
        // is that verb's, not the act's that is its subject.)
        if (w == "now" && vg.gerund && subjectGerund_ && at(p_ + 1) &&
            (isModal(norm(p_ + 1)) || isOneOf(norm(p_ + 1), {"is", "are", "has", "have", "does"}) ||
             (reading(p_ + 1, WordClass::Verb, kInflS) && !isNounOnly(p_ + 1))))
            break;
        if (isTimeWord(w)) {
            c.timeWords.push_back(static_cast<int>(p_++));
        } else if (w == "by" && vg.passive && canStartNp(p_ + 1)) {
            c.byWord = static_cast<int>(p_++);
            setClass(c.byWord, WordClass::Preposition);
            c.byAgent = parseNp(c.node, false);
            joinRepeatedPrep(*c.byAgent, c.byWord, c.node, false);
            // "is followed by a blank line": what comes after it, said actively (空の行が続く);
            // "is preceded by a number": what comes before it (前に数字が付く).
            if (const Reading* v = reading(static_cast<size_t>(vg.verb), WordClass::Verb);
                v && (v->lemma == "follow" || v->lemma == "precede") && c.byAgent->head >= 0) {
                c.followedBy = true;
                c.precededBy = v->lemma == "precede";
                vg.passive = false;
            }
            // "is owned by www-data": who owns it, said actively (www-dataが所有する).
            else if (v && v->lemma == "own" && c.byAgent->head >= 0 && !c.byAgent->gerund &&
                     !overrides_.count(vg.verb)) {
                c.ownedBy = true;
                vg.passive = false;
                // ("Files are owned by user news": a present state, 所有している.)
                if (!vg.past && vg.modal < 0 && !vg.future && !vg.perfect && c.relWord < 0)
                    vg.progressive = true;
            }
        } else if (isOneOf(w, {"whether", "whether or not"}) && !c.thatClause && !c.object &&
                   vg.verb >= 0 && !vg.passive && (!c.pps.empty() || !c.adverbs.empty()) &&
                   looksLikeClauseAt(p_ + 1) && (takesWhether(c) || takesWhetherOnly(c)) &&
                   [&] {
                       parseComplementClause(c);
                       return c.thatClause != nullptr;
                   }()) {
            // "detects at runtime whether or not it was started as pkg-config": what the
            // verb asks, after a phrase of its own (…かどうかを実行時に検出する), not what
            // holds either way.
        } else if (startsSubordinate(p_) ||
                   (c.relWord >= 0 && !c.innerSub && w == "only" && onlyWord_ < 0 &&
                    isOneOf(norm(p_ + 1), {"if", "when"}) && startsSubordinate(p_ + 1))) {
            // "... before you connect the new one": a clause of its own, not a phrase.
            // (Inside a relative clause of a subject whose verb is still to come, it is the
            // relative clause's own.)
            if (c.relWord >= 0 && !c.innerSub) {
                const size_t save = p_;
                const size_t mark = r_.nodes.size();
                // ("..., where the blocks are copied only when modified": the one condition.)
                if (w == "only") onlyWord_ = static_cast<int>(p_++);
                const int word = static_cast<int>(p_++);
                auto sub = parseSubordinate(c.node);
                // (So is one ending the sentence after ", which ...": "the file, which is
                // created if it does not exist".)
                const bool afterComma = c.relWord > 0 &&
                                        norm(static_cast<size_t>(c.relWord - 1)) == "," &&
                                        isOneOf(norm(static_cast<size_t>(c.relWord)),
                                                {"which", "who", "where"});
                // ("a program that behaves differently when its stdout is not a tty": and
                // so is a time closing the sentence after a relative clause of no comma.)
                const bool closingTime =
                    c.relWord > 0 && norm(static_cast<size_t>(c.relWord - 1)) != "," &&
                    isOneOf(norm(static_cast<size_t>(c.relWord)), {"that", "which", "who"}) &&
                    isOneOf(norm(static_cast<size_t>(word)), {"when", "whenever"}) &&
                    sub->subject && sub->subject->head >= 0 && !c.vg.passive &&
                    (!at(p_) || isOneOf(norm(p_), {".", "!"}));
                if (isClause(*sub) &&
                    ((canStartVerbGroup(p_) && !canStartNp(p_)) || closingTime ||
                     (afterComma && (!at(p_) || (isPunct(p_) && norm(p_) != ","))))) {
                    c.innerSub = std::move(sub);
                    c.innerSubWord = word;
                    continue;
                }
                if (onlyWord_ == static_cast<int>(save)) onlyWord_ = -1;
                p_ = save;
                dropNodesFrom(mark);
            }
            break;
        } else if (w == "in" && norm(p_ + 1) == "order" && norm(p_ + 2) == "to" &&
                   (verbReading(p_ + 3) || norm(p_ + 3) == "be") && !c.infinitive) {
            // "in order to receive a copy": the purpose the "to" says, no order (注文).
            setClass(static_cast<int>(p_), WordClass::Particle);
            setClass(static_cast<int>(p_ + 1), WordClass::Particle);
            p_ += 2;
        } else if (w == "in" && norm(p_ + 1) == "order" && norm(p_ + 2) == "for" &&
                   !c.infinitive && (vg.verb >= 0 || vg.copula) && canStartNp(p_ + 3) &&
                   forInfinitiveAt(p_ + 2)) {
            // "in order for this option to work": the purpose "for" says with its subject.
            setClass(static_cast<int>(p_), WordClass::Particle);
            setClass(static_cast<int>(p_ + 1), WordClass::Particle);
            p_ += 2;
        } else if (w == "for" && !c.infinitive && (vg.verb >= 0 || vg.copula) &&
                   canStartNp(p_ + 1) && forInfinitiveAt(p_)) {
            // "restart it for the changes to take effect": the purpose, with its own subject
            // (変更が有効になるために).
            const size_t saveFor = p_;
            const size_t markFor = r_.nodes.size();
            const int forWord = static_cast<int>(p_++);
            const bool outerFor = forSubject_;
            forSubject_ = true;
            NounPhrase subject = parseNp(c.node, false);
            forSubject_ = outerFor;
            if (norm(p_) != "to") {
                // ("set for the option to start": a noun that takes the infinitive itself
                // keeps it; the phrase is the verb's, and the sentence's end stays its own.)
                p_ = saveFor;
                dropNodesFrom(markFor);
                c.pps.push_back(parsePp(c.node, false));
                continue;
            }
            setClass(forWord, WordClass::Particle);
            c.toWord = static_cast<int>(p_++);
            setClass(c.toWord, WordClass::Particle);
            c.infinitive = parseVerbPhrase(c.node, false);
            c.infinitive->subject = std::move(subject);
            c.infinitive->subjectGap = false;
            c.infinitive->forWord = forWord;
        } else if (w == "," && !c.pps.empty() && !c.pps.back().fronted &&
                   c.pps.back().object.head >= 0 &&
                   phraseEnd(c.pps.back().object) + 1 == static_cast<int>(p_) &&
                   isOneOf(norm(p_ + 1), {"in particular", "especially", "particularly",
                                          "notably", "mainly", "primarily"}) &&
                   isOneOf(norm(p_ + 2), {"in", "on", "at", "for", "with", "under", "within"}) &&
                   isOneOf(norm(static_cast<size_t>(c.pps.back().prep)),
                           {"in", "on", "at", "for", "with", "under", "within"}) &&
                   canStartNp(p_ + 3)) {
            // "exposed in untrusted environments, in particular on the network": the phrase
            // after the comma singles out a part of the one before, said after it with its
            // adverb (信頼されていない環境で、特にネットワークで).
            // (Only a phrase closing the clause: else the words go on as they did.)
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            const int comma = static_cast<int>(p_++);
            const int adverb = static_cast<int>(p_++);
            Pp pp = parsePp(c.node, false);
            if (pp.object.head < 0 || (at(p_) && !isPunct(p_))) {
                p_ = save;
                dropNodesFrom(mark);
                break;
            }
            setClass(comma, WordClass::Punctuation);
            setClass(adverb, WordClass::Adverb);
            c.pps.push_back(std::move(pp));
            c.pps.back().conj = comma;
            c.pps.back().notAdverb = adverb;
        } else if (legal_ && w == "," && !c.pps.empty() && !c.pps.back().fronted &&
                   c.pps.back().object.head >= 0 &&
                   phraseEnd(c.pps.back().object) + 1 == static_cast<int>(p_) &&
                   [&] {
                       // "for any purpose, without fee, and without a written agreement": a
                       // licence's phrases listed with commas (あらゆる目的のために、無償で、
                       // 書面による契約なしに).
                       const size_t prep = isOneOf(norm(p_ + 1), {"and", "or"}) ? p_ + 2 : p_ + 1;
                       return norm(prep) == "without" && canStartNp(prep + 1) &&
                              (prep == p_ + 1 || c.pps.back().conj >= 0);
                   }()) {
            const bool andOr = isOneOf(norm(p_ + 1), {"and", "or"});
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            const int conj = static_cast<int>(andOr ? p_ + 1 : p_);
            setClass(conj, WordClass::Conjunction);
            p_ = static_cast<size_t>(conj) + 1;
            c.pps.push_back(parsePp(c.node, false));
            c.pps.back().conj = conj;
        } else if ((w == "," || w == ";") && !c.pps.empty() && !c.pps.back().fronted &&
                   c.pps.back().prep >= 0 && c.pps.back().object.head >= 0 &&
                   c.pps.back().object.last + 1 == static_cast<int>(p_) &&
                   norm(p_ + 1) == norm(static_cast<size_t>(c.pps.back().prep)) &&
                   norm(p_ + 1) != "to" && canStartNp(p_ + 2) && [&] {
                       // (a list closed by ", and" or ", or" and the same preposition; "for
                       // archiving files; and for saving disk space": so with semicolons)
                       const std::string& prep = norm(p_ + 1);
                       for (size_t k = p_ + 2; at(k); ++k) {
                           if (norm(k) == ";" && w == ";" &&
                               (norm(k + 1) == prep ||
                                (isOneOf(norm(k + 1), {"and", "or"}) && norm(k + 2) == prep)))
                               continue;
                           if (isOneOf(norm(k), {".", ";", ":"})) return false;
                           if (isOneOf(norm(k), {"and", "or"}) && norm(k + 1) == prep)
                               return c.pps.back().conj < 0 || norm(k - 1) == w;
                       }
                       return false;
                   }()) {
            // "useful for checking archives, for listing files, and for testing": phrases of
            // the same preposition listed with commas, the last after and/or.
            const int conj = static_cast<int>(p_++);
            setClass(conj, WordClass::Punctuation);
            c.pps.push_back(parsePp(c.node, false));
            c.pps.back().conj = conj;
        } else if ((w == "," || w == ";") && isOneOf(norm(p_ + 1), {"and", "or"}) &&
                   c.pps.size() >= 2 && c.pps.back().conj >= 0 &&
                   norm(static_cast<size_t>(c.pps.back().conj)) == w &&
                   c.pps.back().object.head >= 0 &&
                   c.pps.back().object.last + 1 == static_cast<int>(p_) &&
                   norm(p_ + 2) == norm(static_cast<size_t>(c.pps.back().prep)) &&
                   canStartNp(p_ + 3)) {
            setClass(static_cast<int>(p_++), WordClass::Punctuation);
            const int conj = static_cast<int>(p_++);
            setClass(conj, WordClass::Conjunction);
            c.pps.push_back(parsePp(c.node, false));
            c.pps.back().conj = conj;
        } else if ((w == "or" || w == "and" || w == ",") &&
                   (!c.pps.empty() || (c.object && c.object->shared)) &&
                   (c.pps.empty() || !c.pps.back().fronted) &&
                   // (after a word that shares the object of the next preposition: "arising
                   // from, out of or in connection with the software")
                   [&] {
                       const NounPhrase& o = c.pps.empty() ? *c.object : c.pps.back().object;
                       if (o.last + 1 != static_cast<int>(p_)) return false;
                       // (the chain still waits for its object)
                       if (o.shared && o.shared->head < 0) return true;
                       return w != "," && !c.pps.empty() && c.pps.back().conj < 0 &&
                              o.head >= 0;
                   }() &&
                   isPrep(p_ + 1) &&
                   (norm(p_ + 1) != "to" || (w != "," && secondPhraseAt(p_ + 1))) &&
                   (canStartNp(p_ + 2) || sharedObjectChain(p_ + 2) >= 0) &&
                   !startsSubordinate(p_ + 1)) {
            // "selected via the option or through the variable": a second phrase of the
            // verb, another way (オプション経由で、または変数を通って).
            const int conj = static_cast<int>(p_++);
            setClass(conj, WordClass::Conjunction);
            const int both = c.pps.empty() ? -1 : c.pps.back().bothWord;
            c.pps.push_back(parsePp(c.node, false));
            c.pps.back().conj = conj;
            // (the second of "both X and Y" is said with も too)
            if (w == "and") c.pps.back().bothWord = both;
        } else if (const size_t denied = deniedPhraseAt(c, p_); denied > p_ ||
                   ((w == "or" || w == "and") && !c.adverbs.empty() &&
                    c.adverbs.back() + 1 == static_cast<int>(p_) &&
                    mannerAdverb(static_cast<size_t>(c.adverbs.back())) &&
                    secondPhraseAt(p_ + 1))) {
            // "passed in one parameter and not as several", "applies to the user, and not to
            // the key": a second phrase of the verb, denied (複数のパラメーターとしてではなく);
            // "specified numerically or as a pair", "used internally and in tests": a second
            // way after an adverb of manner (数値で、または対として).
            const int conj = static_cast<int>(denied > p_ && w == "," ? p_ + 1 : p_);
            setClass(conj, WordClass::Conjunction);
            int notWord = -1;
            if (denied > p_) {
                notWord = static_cast<int>(denied - 1);
                setClass(notWord, WordClass::Adverb);
            }
            const int adverb = denied > p_ ? -1 : c.adverbs.back();
            p_ = denied > p_ ? denied : p_ + 1;
            c.pps.push_back(parsePp(c.node, false));
            c.pps.back().conj = notWord >= 0 ? -1 : conj;
            c.pps.back().notWord = notWord;
            c.pps.back().afterAdverb = adverb;
        } else if (isPrep(p_) && w != "to" && isOneOf(norm(p_ + 1), {"or", "and"}) &&
                   norm(p_ + 2) == "based on" && canStartNp(p_ + 3) && !c.vpNext &&
                   vg.verb >= 0 && c.pps.empty() && !c.object && c.alsoPps.empty() &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb, kInflEd)) {
            // "derived from or based on the library": based on it too.
            c.sharedPrep = static_cast<int>(p_++);
            setClass(c.sharedPrep, WordClass::Preposition);
            c.alsoConj = static_cast<int>(p_++);
            setClass(c.alsoConj, WordClass::Conjunction);
            c.alsoPps.push_back(parsePp(c.node, false));
        } else if (isPrep(p_) && w != "to" && isOneOf(norm(p_ + 1), {"or", "and"}) &&
                   reading(p_ + 2, WordClass::Verb, kInflEd) && !isFunctionWord(p_ + 2) &&
                   isPrep(p_ + 3) && canStartNp(p_ + 4) && !c.vpNext && vg.verb >= 0 &&
                   c.pps.empty() && !c.object &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb, kInflEd)) {
            // "derived from or based on the library": two participles, each with its own
            // preposition, before one object.
            c.sharedPrep = static_cast<int>(p_++);
            setClass(c.sharedPrep, WordClass::Preposition);
            auto next = startSecondVerb(c);
            next->vg.verb = static_cast<int>(p_++);
            setClass(next->vg.verb, WordClass::Verb);
            next->vg.passive = vg.passive;
            next->vg.past = vg.past;
            next->vg.aux = vg.aux;
            next->vg.neg = vg.neg;
            parseAfterVerb(*next);
            next->last = static_cast<int>(p_) - 1;
            closeNode(next->node, next->last);
            c.vpNext = std::move(next);
        } else if (w == "from" && c.object && c.object->head >= 0 && !c.infinitive &&
                   !c.indirect && vg.verb >= 0 && !vg.passive &&
                   !(c.subject && c.subject->head >= 0 &&
                     isOneOf(norm(static_cast<size_t>(c.subject->head)),
                             {"nothing", "none", "nobody", "no one"})) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                           {"prevent", "stop", "keep", "block", "preclude"}) &&
                   [&] {
                       // ("from also implicitly forwarding": adverbs of the act before it)
                       size_t k = p_ + 1;
                       while (k < p_ + 3 && isAdverb(k) && !verbReading(k) && !isNounLike(k) &&
                              !isFunctionWord(k) &&
                              (endsWith(norm(k), "ly") || isOneOf(norm(k), {"also", "even"})))
                           ++k;
                       return (reading(k, WordClass::Verb, kInflIng) && endsWith(norm(k), "ing") &&
                               !isFunctionWord(k)) ||
                              (k == p_ + 1 && norm(k) == "being");
                   }() &&
                   [&] {
                       // "prevents other processes from writing to the file": what it keeps the
                       // object from doing (他のプロセスがファイルに書き込むのを防ぐ).
                       const size_t save = p_;
                       const size_t mark = r_.nodes.size();
                       const int from = static_cast<int>(p_++);
                       std::vector<int> adverbs;
                       while (!reading(p_, WordClass::Verb, kInflIng) && norm(p_) != "being")
                           adverbs.push_back(static_cast<int>(p_++));
                       // ("keeps the file from being overwritten": being opens the act's own
                       // verb group, a passive or a state.)
                       auto act = parseVerbPhrase(c.node, norm(p_) != "being");
                       // ("from having to know the names": a need it spares.)
                       if (isClause(*act) && (act->vg.verb >= 0 || act->vg.copula) &&
                           act->vg.neg < 0 &&
                           (act->vg.modal < 0 || act->vg.modalName == "need")) {
                           for (int a : adverbs) {
                               setClass(a, WordClass::Adverb);
                               act->adverbs.push_back(a);
                           }
                           act->vg.gerund = false;
                           setClass(from, WordClass::Particle);
                           c.toWord = from;
                           c.infinitive = std::move(act);
                           c.causes = c.prevents = true;
                           return true;
                       }
                       p_ = save;
                       dropNodesFrom(mark);
                       return false;
                   }()) {
        } else if (isOneOf(w, {"instead of", "rather than"}) &&
                   (secondPhraseAt(p_ + 1) ||
                    (w == "rather than" && notPhraseAdverb(p_ + 1) && isPrep(p_ + 2) &&
                     secondPhraseAt(p_ + 2))) &&
                   !isOneOf(norm(p_ + 1), {"instead of", "rather than"})) {
            // "look at the source instead of at a tarball": a phrase of the verb it is set
            // against, said first (tarballではなく、).
            // (Only a phrase closing the clause: else the words go on as they did.)
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            const int notWord = static_cast<int>(p_++);
            const int notAdverb = secondPhraseAt(p_) ? -1 : static_cast<int>(p_++);
            Pp pp = parsePp(c.node, false);
            if (pp.object.head < 0 || (at(p_) && !isPunct(p_))) {
                p_ = save;
                dropNodesFrom(mark);
                break;
            }
            setClass(notWord, WordClass::Conjunction);
            if (notAdverb >= 0) setClass(notAdverb, WordClass::Adverb);
            c.pps.push_back(std::move(pp));
            c.pps.back().notWord = notWord;
            c.pps.back().notAdverb = notAdverb;
        } else if (w == "instead of" && vg.passive && vg.verb >= 0 &&
                   reading(p_ + 1, WordClass::Verb, kInflEd) && !isFunctionWord(p_ + 1) &&
                   !has(p_ + 1, WordClass::Adjective) && !has(p_ + 1, WordClass::Noun)) {
            // "will be truncated instead of wrapped": the passive set against it.
            c.pps.push_back(parsePp(c.node, false));
        } else if (participlePhrase_ && w == "without" && [&] {
                       // ("products derived from this software without specific prior
                       // written permission": the permission is the sentence's, not the
                       // deriving's.)
                       for (size_t k = p_ + 1; at(k) && k < p_ + 7 && !isPunct(k); ++k)
                           if (isOneOf(norm(k), {"permission", "consent", "authorization",
                                                 "authorisation", "written permission"}))
                               return true;
                       return false;
                   }()) {
            break;
        } else if (w == "both" && bothPhrasesAt(p_)) {
            // "specified both on the command line and in the files": two phrases of the
            // verb, each said with も (コマンドラインでも、ファイルでも).
            const int both = static_cast<int>(p_++);
            setClass(both, WordClass::Conjunction);
            c.pps.push_back(parsePp(c.node, false));
            c.pps.back().bothWord = both;
        } else if (isPrep(p_) &&
                   (canStartNp(p_ + 1) || sharedObjectChain(p_ + 1) >= 0 ||
                    addressAfterColon(p_ + 1)) &&
                   w != "to") {
            c.pps.push_back(parsePp(c.node, false));
            // "used in advertising or otherwise to promote ...": that way or any other.
            if (norm(p_) == "or" && norm(p_ + 1) == "otherwise" &&
                (!at(p_ + 2) || isPunct(p_ + 2) || norm(p_ + 2) == "to")) {
                c.pps.back().orOtherwise = static_cast<int>(p_);
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                setClass(static_cast<int>(p_ + 1), WordClass::Adverb);
                p_ += 2;
            }
        } else if (!c.object && !c.pps.empty() && c.pps.back().object.last + 1 == static_cast<int>(p_) &&
                   vg.verb >= 0 && !vg.copula && !vg.passive && !c.thatClause && !c.infinitive &&
                   !vg.gerund && !isPrep(p_) && !isPronoun(p_) &&
                   (isDeterminer(p_) || isOneOf(w, {"all", "any", "each", "both"})) &&
                   canStartNp(p_) && !looksLikeClauseAt(p_) && [&] {
                       // "include in your bug report all of the following items": a long
                       // object written after the verb's phrase, up to the clause's end.
                       const size_t save = p_;
                       const size_t mark = r_.nodes.size();
                       NounPhrase o = parseNp(c.node, false);
                       if (o.head >= 0 && o.last - o.first >= 2 &&
                           (!at(p_) || isOneOf(norm(p_), {".", ";", ":", "!"}) ||
                            (norm(p_) == "," && ofWhichAt(p_ + 1)))) {
                           c.object = std::move(o);
                           return true;
                       }
                       p_ = save;
                       dropNodesFrom(mark);
                       return false;
                   }()) {
        } else if (w == "to" && !c.vpNext && !c.infinitive && c.kind == ClauseKind::Statement &&
                   c.subject && embedded_ == 0 && c.object && c.object->head >= 0 &&
                   vg.verb >= 0 && !vg.passive && reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "contact" &&
                   verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                   !isNounOnly(p_ + 1)) {
            // "you must contact us to verify this": the reader gets in touch, then does it
            // (私たちに連絡してそれを確認しなければなりません), the modal said once at the end.
            auto next = startSecondVerb(c);
            parseVerbGroup(*next, false);
            if (c.vg.modal >= 0) {
                next->vg.modal = c.vg.modal;
                next->vg.modalName = c.vg.modalName;
                next->vg.able = c.vg.able;
                next->vg.neg = c.vg.neg;
            }
            parseAfterVerb(*next);
            next->last = static_cast<int>(p_) - 1;
            closeNode(next->node, next->last);
            c.vpNext = std::move(next);
        } else if (w == "to" && !itComplement_ &&
                   // ("allows builders who use resize2fs to create images": inside the object
                   // of such a verb, a relative clause leaves the infinitive to it; so does a
                   // participle's, "allows code written in C to call the library".)
                   // ("force the commands xargs runs to apply to other files", "allows the
                   // programs you write to run": so does one whose object is the noun.)
                   !(agentObject_ &&
                     (((c.relWord >= 0 || participlePhrase_) && c.subjectGap) ||
                      (inRelative_ && !c.subjectGap && c.subject && !c.object &&
                       !c.thatClause)) &&
                     vg.verb >= 0 &&
                     reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                     !isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                              {"want", "need", "try", "wish", "like", "prefer", "choose",
                               "decide", "plan", "hope", "intend", "attempt", "fail",
                               "refuse", "agree", "learn", "seem", "appear", "tend",
                               "propose", "promise", "offer", "expect", "ask"})) &&
                   // ("is passed as arguments to command.", "is sent to program.": a word that
                   // is a noun too, closing the sentence after a verb of sending, is where it
                   // goes.)
                   !(vg.verb >= 0 && has(p_ + 1, WordClass::Noun) &&
                     (!at(p_ + 2) || isOneOf(norm(p_ + 2), {".", ";", ","})) &&
                     reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                     isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                             {"pass", "send", "forward", "pipe", "redirect", "give", "return",
                              "hand"})) &&
                   // ("to permit persons to whom the Software is furnished to do so": so does
                   // a passive clause of to whom.)
                   !(agentObject_ && c.relWord >= 0 && vg.passive &&
                     norm(static_cast<size_t>(c.relWord)) == "whom") &&
                   ((verbReading(p_ + 1) && !isNounOnly(p_ + 1) && !gerundAfterTo(p_) &&
                     !pluralAfterTo(p_)) ||
                    splitInfinitiveAt(p_) ||
                    // "are configured to be trusted": the state the passive aims at
                    (beAfterTo(p_) && vg.passive) ||
                    // "is too large to be uploaded"
                    (beAfterTo(p_) && vg.copula && c.complementAdj.size() >= 2 &&
                     norm(static_cast<size_t>(c.complementAdj.front())) == "too") ||
                    // "you need to be fluent in C", "the file needs to be updated"
                    (beAfterTo(p_) && vg.verb >= 0 && !c.object &&
                     ((reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                       reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma == "need") ||
                      c.haveTo)) ||
                    // "causes the lines to be removed", "allows the fonts to be used"
                    (beAfterTo(p_) && vg.verb >= 0 && c.object &&
                     reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                     isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                             {"cause", "allow", "permit", "require", "expect", "consider",
                              "declare", "believe", "assume", "deem", "presume", "set",
                              "configure", "force", "wait for"}))) &&
                   !c.infinitive && (vg.verb >= 0 || vg.copula)) {
            c.toWord = static_cast<int>(p_++);
            setClass(c.toWord, WordClass::Particle);
            // ("allows the file to be compressed", "will not allow a package to be
            // installed": what a thing lets be done is the act, 圧縮される, never the state
            // its participle can also name, 圧縮されている.)
            const int outerAllowedBe = allowedBe_;
            const Reading* allows =
                vg.verb >= 0 ? reading(static_cast<size_t>(vg.verb), WordClass::Verb) : nullptr;
            allowedBe_ = norm(p_) == "be" && c.object && allows &&
                                 isOneOf(allows->lemma, {"allow", "permit"})
                             ? static_cast<int>(p_)
                             : -1;
            c.infinitive = parseVerbPhrase(c.node, false);
            allowedBe_ = outerAllowedBe;
            // ("will cause the contents to now be accessible": the now of what is still to
            // come is no change already made, ようになりました; the act says it alone.)
            if (splitBeAt(static_cast<size_t>(c.toWord)) && norm(c.toWord + 1) == "now" &&
                (vg.future || vg.modalName == "will")) {
                std::erase(c.infinitive->adverbs, c.toWord + 1);
                std::erase(c.infinitive->timeWords, c.toWord + 1);
            }
            // "is much faster to compress than LZMA2": what the comparative is measured
            // against, after the act it is measured on.
            if (vg.copula && !c.than && c.thanWord < 0 && !c.complementAdj.empty() &&
                c.asWord < 0 && comparedDegreeAt(c.complementAdj.back()) && norm(p_) == "than" &&
                canStartNp(p_ + 1)) {
                c.thanWord = static_cast<int>(p_++);
                c.than = parseNp(c.node, false);
            }
            // "It is better to ask than to guess": the act the first is compared with.
            if (vg.copula && !c.than && c.thanWord < 0 && c.complementAdj.size() == 1 &&
                isOneOf(norm(static_cast<size_t>(c.complementAdj[0])),
                        {"better", "easier", "safer", "faster", "simpler", "harder", "worse"}) &&
                norm(p_) == "than" && norm(p_ + 1) == "to" && verbReading(p_ + 2) &&
                !isNounOnly(p_ + 2) && isClause(*c.infinitive)) {
                const size_t saveThan = p_;
                const size_t markThan = r_.nodes.size();
                const int thanWord = static_cast<int>(p_++);
                const int thanTo = static_cast<int>(p_++);
                auto act = parseVerbPhrase(c.node, false);
                if (isClause(*act) && act->vg.verb >= 0) {
                    c.thanWord = thanWord;
                    c.thanTo = thanTo;
                    setClass(thanWord, WordClass::Conjunction);
                    setClass(thanTo, WordClass::Particle);
                    c.thanAct = std::move(act);
                } else {
                    p_ = saveThan;
                    dropNodesFrom(markThan);
                }
            }
            if (norm(static_cast<size_t>(c.toWord - 1)) == "not" && c.infinitive->vg.neg < 0) {
                c.infinitive->vg.neg = c.toWord - 1;
                // ("may choose not to install it": the choice itself is not denied.)
                if (vg.neg == c.toWord - 1) vg.neg = -1;
            }
            // "wait for the download to finish": what is waited for is its object doing it
            // (ダウンロードが終了するのを待つ).
            const Reading* main =
                vg.verb >= 0 ? reading(static_cast<size_t>(vg.verb), WordClass::Verb) : nullptr;
            // "You are not required to accept it": no need (受け入れる必要はない), said as need.
            if (main && main->lemma == "require" && vg.passive && vg.neg >= 0 && !c.object &&
                vg.modal < 0 && !vg.perfect && isClause(*c.infinitive)) {
                c.notRequired = true;
                vg.passive = false;
            }
            if (main && main->lemma == "wait for" && c.object && c.object->head >= 0 &&
                !c.object->pronoun && isClause(*c.infinitive) && !c.infinitive->subject) {
                c.infinitive->subject = std::move(c.object);
                c.object.reset();
                c.infinitive->subjectGap = false;
                c.waitFor = true;
            }
            linkInfinitive(c);
        } else if (w == "to" && ((canStartNp(p_ + 1) && !verbReading(p_ + 1)) ||
                                 (canStartNp(p_ + 1) && gerundAfterTo(p_)) ||
                                 (canStartNp(p_ + 1) && pluralAfterTo(p_)) ||
                                 sharedObjectChain(p_ + 1) >= 0 || addressAfterColon(p_ + 1))) {
            c.pps.push_back(parsePp(c.node, false));
        } else if (w == "to" && canStartNp(p_ + 1) && verbReading(p_ + 1) && isNounOnly(p_ + 1)) {
            c.pps.push_back(parsePp(c.node, false));
        } else if (w == "than" && c.object && c.object->head >= 0 && !c.object->thanObject &&
                   c.object->thanAdverb < 0 && comparedAdjective(*c.object) >= 0 &&
                   canStartNp(p_ + 1) && !isNumber(p_ + 1)) {
            // "gives names greater precedence in the match than lang elements": what the
            // object's comparative is measured against, after the verb's phrase (lang要素より
            // 大きな優先).
            if (!parseThanObject(*c.object, c.node)) break;
        } else if (w == "to" && vg.verb >= 0 && has(p_ + 1, WordClass::Noun) &&
                   (!at(p_ + 2) || isOneOf(norm(p_ + 2), {".", ";", ","})) &&
                   reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                   isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                           {"pass", "send", "forward", "pipe", "redirect", "give", "return",
                            "hand"})) {
            // (the word closing the sentence after a verb of sending: see above)
            setClass(static_cast<int>(p_ + 1), WordClass::Noun);
            c.pps.push_back(parsePp(c.node, false));
        } else if (countOfTimesAt(p_) && vg.verb >= 0 && !vg.copula) {
            // "run the command three times": how many times it is done (3回実行する).
            c.adverbs.push_back(static_cast<int>(p_));
            p_ += 2;
        } else if (everyUnitAt(p_)) {
            // "every 2 seconds": each time that much has passed (2秒ごとに).
            for (int k = 0; k < 3; ++k) c.timeWords.push_back(static_cast<int>(p_++));
        } else if ((w == "last" || w == "next" || w == "this" || w == "every") &&
                   isTimeNoun(norm(p_ + 1))) {
            c.timeWords.push_back(static_cast<int>(p_++));
            c.timeWords.push_back(static_cast<int>(p_++));
        } else if (w == "using" && !c.means && vg.verb >= 0 && !vg.copula && !vg.gerund &&
                   canStartNp(p_ + 1) && reading(p_, WordClass::Verb, kInflIng)) {
            // "was built using the options", "install it using apt": the means.
            c.means = parseVerbPhrase(c.node, true);
            c.means->vg.gerund = false;
            c.means->kind = ClauseKind::Imperative;  // said in its te form: 使用して
        } else if (const size_t n = timesComparedAt(p_);
                   n > 0 && vg.verb >= 0 && !vg.copula && c.mannerAdj < 0 && !c.than) {
            // "compresses three times faster than gzip", "runs twice as fast as gzip": how
            // it is done, so many times over what it is measured against (gzipより3倍速く,
            // gzipの2倍速く).
            c.asTimes = static_cast<int>(p_);
            setClass(c.asTimes, WordClass::Number);
            if (n == 2) setClass(static_cast<int>(p_ + 1), WordClass::Particle);
            p_ += n;
            if (norm(p_) == "as") {
                c.asWord = static_cast<int>(p_++);
                setClass(c.asWord, WordClass::Adverb);
            }
            c.mannerAdj = static_cast<int>(p_++);
            c.thanWord = static_cast<int>(p_++);
            setClass(c.thanWord, WordClass::Conjunction);
            c.than = parseNp(c.node, false);
            skipComparedDo();
        } else if (const size_t graded = isDegreeBeforeComparative(p_) ? 1 : 0;
                   vg.verb >= 0 && !vg.copula && c.mannerAdj < 0 &&
                   (reading(p_ + graded, WordClass::Adjective, kInflEr) ||
                    (!graded && gradedComparative(p_))) &&
                   !isNounLike(p_ + graded + 1) && !c.than) {
            // "makes the program run faster": how it is done, compared (より速く; than what:
            // 古いものより速く).
            // ("runs much faster", "catches errors much earlier": graded by the adverb
            // before it, はるかに速く.)
            if (graded) {
                c.mannerDegree = static_cast<int>(p_++);
                setClass(c.mannerDegree, WordClass::Adverb);
            }
            c.mannerAdj = static_cast<int>(p_++);
            if (norm(p_) == "than" && canStartNp(p_ + 1)) {
                c.thanWord = static_cast<int>(p_++);
                c.than = parseNp(c.node, false);
                skipComparedDo();
            }
        } else if (const size_t open = quoteRunAt(p_);
                   open > 0 && isAdverb(p_ + open) && !verbReading(p_ + open) &&
                   quoteRunAt(p_ + open + 1) > 0) {
            // 'provided "as is"': an adverb in quotes, said in quotes (「現状のまま」); so in
            // 'as is' and ``as is''.
            const size_t close = quoteRunAt(p_ + open + 1);
            for (size_t k = 0; k < open; ++k) setClass(static_cast<int>(p_ + k), WordClass::Punctuation);
            for (size_t k = 0; k < close; ++k)
                setClass(static_cast<int>(p_ + open + 1 + k), WordClass::Punctuation);
            quotedAdverbs_.push_back(static_cast<int>(p_ + open));
            c.adverbs.push_back(static_cast<int>(p_ + open));
            p_ += open + 1 + close;
            // ('provided "AS-IS" and without warranty': the and joins a second way it is
            // provided, the phrase of the same clause, いかなる種類の保証もなしに.)
            if (norm(p_) == "and" && norm(p_ + 1) == "without" && canStartNp(p_ + 2)) {
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                ++p_;
            }
        } else if (w == "enough" && c.enoughThat < 0 && !c.thatClause && vg.verb >= 0 &&
                   !vg.copula && embedded_ == 0 && norm(p_ + 1) == "that" &&
                   looksLikeClauseAt(p_ + 2)) {
            // "has changed enough that the apply fails": the degree whose result the clause
            // says (十分に変更されたので、…).
            const int enough = static_cast<int>(p_++);
            parseComplementClause(c);
            if (c.thatClause) {
                c.enoughThat = enough;
                setClass(enough, WordClass::Adverb);
            } else {
                p_ = static_cast<size_t>(enough);
                break;
            }
        } else if (isAdverb(p_) && !canStartVerbGroup(p_) &&
                   !(w == "so" && looksLikeClauseAt(p_ + 1)) &&
                   !(isOneOf(w, {"only", "even"}) && startsSubordinate(p_ + 1)) &&
                   !(closeBefore(p_) && startsSubordinate(p_ + 1))) {
            c.adverbs.push_back(static_cast<int>(p_++));
            // ("however caused and on any theory of liability": a second adverb of several
            // words after "and" closing the clause.)
            if (norm(p_) == "and" && isAdverb(p_ + 1) && !canStartVerbGroup(p_ + 1) &&
                norm(p_ + 1).find(' ') != std::string::npos &&
                norm(static_cast<size_t>(c.adverbs.back())).find(' ') != std::string::npos &&
                (!at(p_ + 2) || isPunct(p_ + 2))) {
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                ++p_;
            }
        } else if (w == "," && isOneOf(norm(p_ + 1), {"and", "or"}) && !c.vpNext &&
                   (vg.verb >= 0 || vg.copula) && !looksLikeClauseAt(p_ + 2) &&
                   (startsSecondVerb(p_ + 2) ||
                    (isStepAdverb(p_ + 2) && startsVerbAfterThen(p_ + 3)) ||
                    conditionOfSecondVerbAt(p_ + 2) ||
                    // (", and generally executes ...": an adverb in -ly before it)
                    (isAdverb(p_ + 2) && endsWith(norm(p_ + 2), "ly") &&
                     !has(p_ + 2, WordClass::Verb) && !has(p_ + 2, WordClass::Adjective) &&
                     startsSecondVerb(p_ + 3)) ||
                    ((isBe(norm(p_ + 2)) || isHave(norm(p_ + 2)) || isModal(norm(p_ + 2)) ||
                      (isDo(norm(p_ + 2)) && c.subjectGap && c.first > 0 &&
                       norm(static_cast<size_t>(c.first - 1)) == ",") ||
                      // ("is a container format only, and does not include ...": a do of one
                      // thing after a subject is its second predicate.)
                      (isOneOf(norm(p_ + 2), {"does", "did"}) && c.subject)) &&
                     !inImperative_))) {
            // "may distribute it ..., or sublicense it ...", "is ignored, and has been
            // deprecated": the comma before the second verb of the same subject.
            ++p_;
        } else if (const size_t cj = w == "," ? p_ + 1 : p_;
                   cj != deniedAgainTried && isOneOf(norm(cj), {"and", "but"}) && !c.vpNext &&
                   vg.verb >= 0 && !vg.passive &&
                   !vg.copula && vg.neg < 0 && c.object && c.object->head >= 0 &&
                   !c.object->next && (c.object->det < 0 ||
                                       norm(static_cast<size_t>(c.object->det)) != "no") &&
                   !c.indirect && !c.infinitive && !c.thatClause && deniedItemClosesAt(cj + 1)) {
            // "copies the file and no key", "keeps the name but no value": the verb said
            // again for what it is denied of (ファイルをコピーし、キーをコピーしません); said
            // once, the "no" would be lost.
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            p_ = cj;
            auto next = startSecondVerb(c);
            if (!verbAgainForObject(c, std::move(next), save, mark))
                deniedAgainTried = cj;
            else if (cj > save)
                setClass(static_cast<int>(save), WordClass::Punctuation);
        } else if (const size_t nor = w == "," ? p_ + 1 : p_;
                   norm(nor) == "nor" && !c.vpNext && vg.verb >= 0 && vg.neg >= 0 &&
                   norm(static_cast<size_t>(vg.neg)) == "neither") {
            // "neither uses PAM, nor does it prompt for a password": the second verb denied
            // too (PAMを使わず、パスワードを求めません); "does it" after the nor says the
            // same subject again.
            if (nor > p_) setClass(static_cast<int>(p_), WordClass::Punctuation);
            p_ = nor;
            auto next = startSecondVerb(c);
            if (isOneOf(norm(p_), {"does", "do", "did"}) && isSubjectPronoun(norm(p_ + 1)) &&
                verbReading(p_ + 2)) {
                setClass(static_cast<int>(p_++), WordClass::Auxiliary);
                setClass(static_cast<int>(p_++), WordClass::Pronoun);
            }
            parseSecondVerb(*next);
            next->vg.neg = c.vpConj;
            c.vpNext = std::move(next);
        } else if (w == "and" && p_ != thenAgainTried && norm(p_ + 1) == "then" && !c.vpNext &&
                   vg.verb >= 0 && !vg.passive && !vg.copula && c.object && c.object->head >= 0 &&
                   !c.indirect && !c.infinitive && !c.thatClause && canStartNp(p_ + 2) &&
                   !looksLikeClauseAt(p_ + 2) && !verbReading(p_ + 2) && [&] {
                       // (the phrase closes the sentence)
                       size_t k = p_ + 2;
                       while (at(k) && !isPunct(k) && !isPrep(k) && k < p_ + 10) ++k;
                       return !at(k) || (isPunct(k) && norm(k) != ",");
                   }()) {
            // "reads the default file and then this file": the verb said again for the
            // second object (デフォルトのファイルを読み込み、その後このファイルを読み込む).
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            auto next = startSecondVerb(c);
            const int then = static_cast<int>(p_++);
            next->adverbs.push_back(then);
            if (verbAgainForObject(c, std::move(next), save, mark))
                setClass(then, WordClass::Adverb);
            else
                thenAgainTried = save;
        } else if (const size_t k = w == "," ? p_ + 1 : p_,
                   // ("to build flex, then to use it", "and then to copy it": the then of
                   // the second act before its to, with or without the and.)
                   stepAdverb = isOneOf(norm(k), {"and", "or"}) ? k + 1 : k,
                   to = norm(stepAdverb) == "then" && (stepAdverb > k || w == ",")
                            ? stepAdverb + 1
                            : stepAdverb;
                   !c.vpNext && c.first > 0 && norm(static_cast<size_t>(c.first - 1)) == "to" &&
                   (w == "," || w == "and" || w == "or") &&
                   (isOneOf(norm(k), {"and", "or"}) || to > stepAdverb) && to > k &&
                   norm(to) == "to" &&
                   [&] {
                       // ("and to only set the variables", "and to actually maintain it": an
                       // adverb of its own before it)
                       const size_t v =
                           to + 1 +
                           (adverbOfSecondInfinitive(to + 1) || splitInfinitiveAt(to) ? 1 : 0);
                       return verbReading(v) && verbReading(v)->infl == kInflNone &&
                              !isNounOnly(v);
                   }() &&
                   (vg.verb >= 0 || vg.copula)) {
            // "to use this software for any purpose, and to alter it": a second infinitive
            // of the same "to" (使用し、変更する).
            p_ = stepAdverb > k ? k : p_;
            auto next = startSecondVerb(c);
            if (to > stepAdverb) {
                next->timeWords.push_back(static_cast<int>(stepAdverb));
                setClass(static_cast<int>(stepAdverb), WordClass::Adverb);
                p_ = to;
            }
            setClass(static_cast<int>(p_), WordClass::Particle);
            ++p_;
            next->first = static_cast<int>(p_);
            parseSecondVerb(*next);
            c.vpNext = std::move(next);
        } else if (w == "," && norm(p_ + 1) == "then" && !c.vpNext && vg.verb >= 0 &&
                   !vg.copula && !vg.passive && !inCondition_ && embedded_ == 0 &&
                   !looksLikeClauseAt(p_ + 2) && startsVerbAfterThen(p_ + 2)) {
            // "runs another program, then displays information": the next step of the same
            // subject, as after "and then" (実行し、…表示します).
            auto next = startSecondVerb(c);
            parseSecondVerb(*next);
            c.vpNext = std::move(next);
        } else if (const std::string& conj2 = norm(p_ + 1);
                   w == "," && !c.vpNext && embedded_ == 0 && !inCondition_ && vg.verb >= 0 &&
                   !vg.gerund && !vg.copula && vg.modal < 0 && c.object && c.object->head >= 0 &&
                   (c.subject || inImperative_) &&
                   reading(p_ + 1, WordClass::Verb, kInflIng) && endsWith(conj2, "ing") &&
                   !isFunctionWord(p_ + 1) && !isPrep(p_ + 1) && !isNounOnly(p_ + 1) &&
                   !isCapitalised(p_ + 1) && (canStartNp(p_ + 2) || isPrep(p_ + 2)) && [&] {
                       // (a comma and "and" close the participle before the sentence ends)
                       for (size_t k = p_ + 2; at(k) && k < p_ + 16; ++k)
                           if (norm(k) == "," && norm(k + 1) == "and") return true;
                           else if (isOneOf(norm(k), {".", ";", ":", "!", "?"})) return false;
                       return false;
                   }()) {
            // "Lock your user, making it impossible to log in, and unlock it later": a
            // participle between commas, then the subject's next verb; the three are its
            // steps in turn (ロックして、…不可能にし、…解除してください).
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            const int comma = static_cast<int>(p_++);
            auto part = parseVerbPhrase(c.node, true);
            const uint8_t form =
                (inImperative_ || !vg.aux.empty()) ? static_cast<uint8_t>(kInflNone) : firstVerbInfl_;
            const auto nextVerb = [&](size_t k) {
                const Reading* rd = verbReading(k);
                return rd && !isNounOnly(k) && !isFunctionWord(k) && !isCapitalised(k) &&
                       (form == kInflNone ? rd->infl == kInflNone
                                          : reading(k, WordClass::Verb, form) != nullptr);
            };
            if (isClause(*part) && !part->vpNext && part->vg.verb >= 0 && norm(p_) == "," &&
                norm(p_ + 1) == "and" && nextVerb(p_ + 2)) {
                const int comma2 = static_cast<int>(p_++);
                auto next = startSecondVerb(*part);
                parseSecondVerb(*next);
                if (isClause(*next) && next->vg.verb >= 0 && !next->vg.gerund &&
                    (!at(p_) || isOneOf(norm(p_), {".", "!", ";"}))) {
                    setClass(comma, WordClass::Punctuation);
                    setClass(comma2, WordClass::Punctuation);
                    part->vg.gerund = false;
                    part->kind = c.kind;
                    next->kind = c.kind;
                    for (Clause* v : {part.get(), next.get()}) {
                        v->vg.past = vg.past;
                        if (v->vg.modal < 0 && vg.modal >= 0) {
                            v->vg.modal = vg.modal;
                            v->vg.modalName = vg.modalName;
                            v->vg.able = vg.able;
                        }
                    }
                    part->vpNext = std::move(next);
                    part->last = part->vpNext->last;
                    closeNode(part->node, part->last);
                    c.vpConj = comma;
                    c.vpNext = std::move(part);
                    continue;
                }
            }
            p_ = save;
            dropNodesFrom(mark);
            c.vpConj = -1;
            break;
        } else if (w == "," && !c.vpNext && !inImperative_ &&
                   // (in a clause of that or which too: "a command that reads lines, interprets
                   // them, and executes others")
                   (c.subject || (c.subjectGap && c.relWord >= 0)) && embedded_ == 0 &&
                   (vg.verb >= 0 || vg.copula) &&
                   (isBe(norm(p_ + 1)) || isDo(norm(p_ + 1)) || isModal(norm(p_ + 1)) ||
                    isHave(norm(p_ + 1)) || (vg.verb >= 0 && startsSecondVerb(p_ + 1))) &&
                   norm(p_ + 1) != "'s" &&
                   predicateListClosed(p_ + 2, vg.modal >= 0 && !inCondition_)) {
            // "are for informational purposes only, are not exhaustive, and do not form part
            // of ...": predicates of one subject listed with commas, the last after and/or.
            auto next = startSecondVerb(c);
            setClass(c.vpConj, WordClass::Punctuation);
            parseSecondVerb(*next);
            // ("can check the file, extract a key and compare it": the base forms after a
            // modal share it, said once after the last.)
            if (vg.modal >= 0 && firstVerbInfl_ == kInflNone)
                for (Clause* v = next.get(); v; v = v->vpNext.get())
                    if (v->vg.modal < 0 && v->vg.verb >= 0 && !v->subject &&
                        verbReading(static_cast<size_t>(v->vg.verb)) &&
                        verbReading(static_cast<size_t>(v->vg.verb))->infl == kInflNone) {
                        v->vg.modal = vg.modal;
                        v->vg.modalName = vg.modalName;
                        v->vg.able = vg.able;
                        if (v->vg.neg < 0) v->vg.neg = vg.neg;
                    }
            c.vpNext = std::move(next);
        } else if (((w == "and" || w == "or") ||
                    // ("extracting a field, or converting a number": after the first one's
                    // object, a comma and the conjunction.)
                    (w == "," && c.object && isOneOf(norm(p_ + 1), {"and", "or"}) &&
                     isGerundStart(p_ + 2))) &&
                   vg.gerund && !c.vpNext &&
                   ((reading(p_ + 1, WordClass::Verb, kInflIng) && !isFunctionWord(p_ + 1)) ||
                    (w == "," && isGerundStart(p_ + 2)) ||
                    (norm(p_ + 1) == "then" && reading(p_ + 2, WordClass::Verb, kInflIng) &&
                     !isFunctionWord(p_ + 2)))) {
            // "using or redistributing the Work": a second gerund ("and then using": one done
            // after the other).
            if (w == ",") setClass(static_cast<int>(p_++), WordClass::Punctuation);
            c.vpConj = static_cast<int>(p_++);
            if (norm(p_) == "then") {
                setClass(static_cast<int>(p_), WordClass::Adverb);
                ++p_;
            }
            setClass(c.vpConj, WordClass::Conjunction);
            c.vpNext = parseVerbPhrase(c.node, true);
        } else if (vg.gerund && !c.vpNext &&
                   ((w == "," && !c.object) || w == "and" || w == "or") && gerundListAt(p_)) {
            // "using, distributing, or modifying the Project": gerunds listed with commas and
            // closed by "and", "or" or "and/or", the last with the object they share ("or
            // otherwise using": その他の方法で).
            if (w == "," && isOneOf(norm(p_ + 1), {"and", "or"})) ++p_;
            if (norm(p_) == "and" && norm(p_ + 1) == "/" && norm(p_ + 2) == "or") {
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                p_ += 2;
            }
            c.vpConj = static_cast<int>(p_++);
            setClass(c.vpConj, WordClass::Conjunction);
            const int otherwise = norm(p_) == "otherwise" ? static_cast<int>(p_++) : -1;
            c.vpNext = parseVerbPhrase(c.node, true);
            if (otherwise >= 0) {
                setClass(otherwise, WordClass::Adverb);
                c.vpNext->adverbs.insert(c.vpNext->adverbs.begin(), otherwise);
                c.vpNext->first = otherwise;
            }
        } else if (!(vg.copula && vg.verb < 0 && (w == "and" || w == "or") &&
                     reading(p_ + 1, WordClass::Verb, kInflIrregular) && sharedBePredicateAt(p_)) &&
                   // ("is empty or unset": a participle spelled like its base form after be
                   // is the same be's second predicate, no verb of its own.)
                   (((w == "and" || w == "or") &&
                     // (Inside an instruction, a base form after a clause whose verb is in -s
                     // or the past is the instruction's next step: "Check whether the file
                     // exists and remove it".)
                     !(inImperative_ && embedded_ > 0 && verbReading(p_ + 1) &&
                       ((firstVerbInfl_ == kInflS && !reading(p_ + 1, WordClass::Verb, kInflS)) ||
                        (firstVerbInfl_ == kInflEd &&
                         !reading(p_ + 1, WordClass::Verb, kInflEd)))) &&
                     // (An infinitive's second verb is a base form too: "mechanisms to
                     // elevate privileges and is intended ..." goes back to the subject.)
                     !(c.subjectGap && c.first > 0 &&
                       norm(static_cast<size_t>(c.first - 1)) == "to" &&
                       (isModal(norm(p_ + 1)) ||
                        isOneOf(norm(p_ + 1), {"is", "are", "was", "were", "has", "does", "did"}) ||
                        // ("want to record it and want to go back": the verb that took the
                        // infinitive, said again, is the subject's second.)
                        (c.first > 1 && norm(p_ + 1) == norm(static_cast<size_t>(c.first - 2)) &&
                         norm(p_ + 2) == "to"))) &&
                     ((canStartVerbGroup(p_ + 1) &&
                       (!canStartNp(p_ + 1) || startsSecondVerb(p_ + 1))) ||
                      // ("... and need not follow the terms": need as a modal.)
                      (isOneOf(norm(p_ + 1), {"need", "needs"}) && norm(p_ + 2) == "not" &&
                       !inImperative_) ||
                      (isStepAdverb(p_ + 1) && startsVerbAfterThen(p_ + 2)) ||
                      // ("follow it and only apply a few patches", "avoid them and instead
                      // allocate users": an adverb before the second verb)
                      // ("supports X and no longer requires Y": its denial too)
                      (isOneOf(norm(p_ + 1), {"only", "instead", "later", "no longer", "even"}) &&
                       startsVerbAfterThen(p_ + 2) &&
                       !(c.vg.gerund && norm(p_ + 1) == "instead")) ||
                      // ("checks whether it is installed and if so, builds it": the condition
                      // of the second verb before it)
                      conditionOfSecondVerbAt(p_ + 1) || secondParticiple(c, p_ + 1) ||
                      // ("may be copied, modified and/or redistributed")
                      (w == "and" && norm(p_ + 1) == "/" && norm(p_ + 2) == "or" &&
                       secondParticiple(c, p_ + 3)) ||
                      // ("the push will be aborted and exit with non-zero status": right after
                      // the verb of a modal, nothing but a second verb can follow the "and".)
                      // ("can read or write files": nor between it and a base form with the
                      // object they share.)
                      (vg.modal >= 0 && vg.verb >= 0 && static_cast<int>(p_) == vg.verb + 1 &&
                       verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone &&
                       !isNounOnly(p_ + 1) && !isCapitalised(p_ + 1) && !isFunctionWord(p_ + 1) &&
                       (!at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) ||
                        (canStartNp(p_ + 2) && !isPrep(p_ + 2) &&
                         !looksLikeClauseAt(p_ + 2, true)))) ||
                      (isOneOf(norm(p_ + 1), {"then", "thus", "also", "later", "never", "not"}) &&
                       secondParticiple(c, p_ + 2)))) ||
                    (!c.object && vg.verb >= 0 && !vg.copula && verbListAt(p_)) ||
                    participleListAt(c, p_) ||
                    // ("is pinned to 1, and thus held back": so after a comma.)
                    (w == "," && c.vg.passive && isOneOf(norm(p_ + 1), {"and", "or"}) &&
                     (secondParticiple(c, p_ + 2) ||
                      (isOneOf(norm(p_ + 2), {"then", "thus", "also", "later", "never", "not"}) &&
                       secondParticiple(c, p_ + 3))))) &&
                   !c.vpNext) {
            // "sings and dances": a second verb phrase with the same subject.
            // ("copy, distribute and/or modify the file": verbs listed before one object; the
            // list's last comma goes with its "and"/"or", "and/or" reads as "or".)
            const bool listed = participleListAt(c, p_);
            if (w == "," && isOneOf(norm(p_ + 1), {"and", "or"})) ++p_;
            if (norm(p_) == "and" && norm(p_ + 1) == "/" && norm(p_ + 2) == "or") {
                setClass(static_cast<int>(p_), WordClass::Conjunction);
                p_ += 2;
            }
            const bool participle =
                listed || secondParticiple(c, p_ + 1) ||
                ((isOneOf(norm(p_ + 1), {"then", "thus", "also", "later", "never", "not"}) ||
                  // ("can be located and automatically used": an adverb in -ly)
                  (endsWith(norm(p_ + 1), "ly") && isAdverb(p_ + 1) && !verbReading(p_ + 1) &&
                   !isNounLike(p_ + 1) && !isAdjective(p_ + 1))) &&
                 secondParticiple(c, p_ + 2));
            auto next = startSecondVerb(c);
            if (isOneOf(norm(p_), {"otherwise", "only", "instead", "later", "even"}) &&
                verbReading(p_ + 1)) {
                // ("... and otherwise manipulate text files": その他の方法で操作する)
                next->adverbs.push_back(static_cast<int>(p_));
                setClass(static_cast<int>(p_), WordClass::Adverb);
                next->first = static_cast<int>(p_++);
            } else if (norm(p_) == "if so") {
                next->adverbs.push_back(static_cast<int>(p_));
                setClass(static_cast<int>(p_), WordClass::Adverb);
                next->first = static_cast<int>(p_++);
                if (norm(p_) == ",") setClass(static_cast<int>(p_++), WordClass::Punctuation);
            }
            parseVerbGroup(*next, false);
            if (participle && next->vg.verb >= 0) {
                // "are used and defined": the second participle shares the passive.
                next->vg.passive = true;
                next->vg.past = c.vg.past;
                next->vg.perfect = c.vg.perfect;
                next->vg.aux = c.vg.aux;
                if (next->vg.neg < 0) next->vg.neg = c.vg.neg;
            }
            if (next->vg.modal < 0 && c.vg.modal >= 0) {
                // "may not copy or distribute": the modal and its negation hold for both.
                next->vg.modal = c.vg.modal;
                next->vg.modalName = c.vg.modalName;
                next->vg.able = c.vg.able;
                if (next->vg.neg < 0) next->vg.neg = c.vg.neg;
            }
            if (deniesSecondVerb(c, *next)) {
                // "does not copy or move the file", "never reads or writes it": the denial
                // before the first of two verbs joined by or holds for both (neither is done).
                next->vg.neg = c.vg.neg;
                next->vg.past = c.vg.past;
            }
            parseAfterVerb(*next);
            next->last = static_cast<int>(p_) - 1;
            closeNode(next->node, next->last);
            // ("cause the system to be unable to boot or lose data": a verb with its object
            // after one that takes none is no longer under the "unable": 起動できず、または
            // データを失う.)
            if (c.vg.neg >= 0 && norm(static_cast<size_t>(c.vg.neg)) == "unable" &&
                next->vg.neg == c.vg.neg && next->vg.modal == c.vg.modal && next->object &&
                next->object->head >= 0 && vg.verb >= 0 && !c.object &&
                reading(static_cast<size_t>(vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(vg.verb), WordClass::Verb)->lemma,
                        {"boot", "start", "run", "work", "operate", "function", "connect",
                         "respond", "continue", "proceed", "exit", "finish", "complete"})) {
                next->vg.neg = -1;
                next->vg.modal = -1;
                next->vg.modalName.clear();
            }
            // "may not be removed or altered from any source distribution": what follows the
            // second of two passives joined by "or" holds for both, said before the first
            // (いかなるソース配布物からも削除または変更してはならない).
            // ("may not be used to endorse or promote products ... without permission": so
            // does one after the object two verbs share.)
            const bool bothPassive = vg.passive && next->vg.passive && !next->object;
            const bool bothActive = !vg.passive && !next->vg.passive && vg.verb >= 0 &&
                                    next->vg.verb >= 0 && !vg.copula && !next->vg.copula &&
                                    next->object && !next->indirect;
            // ("redistribute it and/or modify it under the terms of the License": so does
            // the phrase after two verbs of one it, said before both.)
            const auto itObject = [&](const Clause& x) {
                return x.object && x.object->pronoun && x.object->head >= 0 &&
                       !x.object->next && x.object->pps.empty() &&
                       norm(static_cast<size_t>(x.object->head)) == "it";
            };
            const bool bothIt = bothActive && itObject(c) && itObject(*next);
            // ("may be compressed and decompressed like this": so, for two passives joined by
            // "and", does the way both are done, このように圧縮し、展開する; a place or an end
            // is the second's own, "copied and furnished to others".)
            const auto sameWay = [&](const std::vector<Pp>& pps) {
                return std::all_of(pps.begin(), pps.end(), [&](const Pp& pp) {
                    return pp.prep >= 0 && pp.conj < 0 &&
                           isOneOf(norm(static_cast<size_t>(pp.prep)),
                                   {"like", "via", "through", "with", "without", "using",
                                    "under"});
                });
            };
            const bool bothSameWay = bothPassive && norm(static_cast<size_t>(c.vpConj)) == "and" &&
                                     next->vg.perfect == c.vg.perfect &&
                                     next->vg.past == c.vg.past && !next->pps.empty() &&
                                     sameWay(next->pps);
            if ((bothPassive || bothActive) &&
                (norm(static_cast<size_t>(c.vpConj)) == "or" || bothSameWay ||
                 (bothIt && norm(static_cast<size_t>(c.vpConj)) == "and" && !next->pps.empty() &&
                  norm(static_cast<size_t>(next->pps.front().prep)) == "under")) &&
                c.pps.empty() && (!c.object || bothIt) &&
                // ("can also compress or decompress files to ...": the also of the ability
                // both share is said once, after the second.)
                std::all_of(c.adverbs.begin(), c.adverbs.end(),
                            [&](int a) { return a == alsoAbility(c); }) &&
                !c.infinitive &&
                !c.byAgent && !next->vpNext && !next->infinitive && !next->byAgent &&
                !next->pps.empty()) {
                c.pps = std::move(next->pps);
                next->pps.clear();
                c.ppsShared = true;
            }
            // ("Permission to use, copy, modify, and distribute this software for any purpose
            // is granted": what follows the object of three or more listed verbs holds for
            // all, said before the list, あらゆる目的のために…使用、コピー、変更、および配布する.)
            // ("may be modified, used, copied, and redistributed at your own risk": so does
            // what follows the last of three or more listed passives, 自己の責任で変更、使用、
            // コピー、および再配布する.)
            const bool passives = vg.passive && !vg.copula && vg.verb > 0 &&
                                  std::all_of(c.adverbs.begin(), c.adverbs.end(),
                                              [&](int a) { return a < vg.verb; });
            if ((legal_ || subjectInfinitive_ || passives) &&
                norm(static_cast<size_t>(c.vpConj)) == "," && vg.verb > 0 &&
                norm(static_cast<size_t>(vg.verb - 1)) != "," && !c.object &&
                c.pps.empty() && (c.adverbs.empty() || passives) &&
                (!vg.passive || passives) && !vg.copula && !c.infinitive && next->vpNext) {
                Clause* last = next.get();
                // ("modify, and/or distribute this software for any purpose": the last two,
                // joined by or, already share the phrases; they move on from the first of them.)
                Clause* sharer = nullptr;
                bool bare = true;
                while (last->vpNext && bare) {
                    if (last->ppsShared && !last->vpNext->vpNext && last->vpNext->pps.empty())
                        sharer = last;
                    bare = !last->object && (last->pps.empty() || sharer == last) &&
                           last->adverbs.empty() && last->vg.passive == vg.passive &&
                           !last->vg.copula && !last->infinitive && !last->subject &&
                           !last->byAgent && !last->means;
                    last = last->vpNext.get();
                }
                Clause* const from = sharer ? sharer : last;
                const bool lastFits =
                    passives ? !last->object && last->vg.passive && !last->vg.copula &&
                                   last->vg.verb >= 0
                             : last->object && last->object->head >= 0 && !last->vg.passive;
                // ("for any purpose with or without fee": so does an adverb after them.)
                const int objectEnd = last->object ? phraseEnd(*last->object) : last->vg.verb;
                const bool adverbsAfter =
                    !last->adverbs.empty() &&
                    std::all_of(last->adverbs.begin(), last->adverbs.end(),
                                [&](int a) { return a > objectEnd; });
                // (Of passives only the way they are done: "copied, removed and opened in the
                // directory" are opened there.)
                if (bare && lastFits && !last->subject && !last->infinitive && !last->indirect &&
                    (!from->pps.empty() || (passives && adverbsAfter && !sharer)) &&
                    (!passives || legal_ || subjectInfinitive_ || sameWay(from->pps)) &&
                    std::none_of(from->pps.begin(), from->pps.end(),
                                 [](const Pp& pp) { return pp.fronted; })) {
                    if (sharer) {
                        sharer->ppsShared = false;
                        last->pps = std::move(sharer->pps);
                        sharer->pps.clear();
                    }
                    c.pps = std::move(last->pps);
                    last->pps.clear();
                    c.ppsShared = true;
                    if (adverbsAfter) {
                        c.adverbs.insert(c.adverbs.end(), last->adverbs.begin(),
                                         last->adverbs.end());
                        last->adverbs.clear();
                    }
                }
            }
            // ("may not be set or cleared using chattr": so does the means, said first.)
            if (bothPassive && isOneOf(norm(static_cast<size_t>(c.vpConj)), {"or", "and"}) &&
                next->means && !c.means && !c.object && c.pps.empty() && !next->vpNext)
                c.means = std::move(next->means);
            c.vpNext = std::move(next);
        } else if (!c.vpNext && !c.question &&
                   // ("that users not run it, but rather use ...": the act in its place is
                   // the same subject's, inside a that-clause too.)
                   (embedded_ == 0 || (vg.neg >= 0 && isOneOf(norm(p_ + (w == "," ? 2 : 1)),
                                                              {"rather", "instead"}))) &&
                   (c.subject || c.kind == ClauseKind::Imperative || c.relWord >= 0) &&
                   (w == "but" || (w == "," && norm(p_ + 1) == "but")) &&
                   verbAfterBut(p_ + (w == "," ? 2 : 1)) &&
                   // ("if the script is invoked, but take no action": a base form after a
                   // singular subject's verb is no verb of that subject, but a request.)
                   !(c.kind == ClauseKind::Statement && c.subject && !vg.past &&
                     [&] {
                         const size_t k = p_ + (w == "," ? 2 : 1);
                         const Reading* next = verbReading(k);
                         if (!next || next->infl != kInflNone || endsWith(norm(k), "s") ||
                             isDo(norm(k)) || isBe(norm(k)) || isHave(norm(k)))
                             return false;
                         // ("The option can be used to pause zip, but read the warnings": after
                         // a singular thing that can be acted on, a verb taking an object is the
                         // reader's to do, not a second act of that thing under the modal.)
                         if (vg.modal >= 0) {
                             const int h = c.subject->head;
                             return w == "," && vg.passive && vg.neg < 0 && h >= 0 &&
                                    !c.subject->next &&
                                    !reading(static_cast<size_t>(h), WordClass::Noun, kInflS) &&
                                    !isOneOf(norm(static_cast<size_t>(h)),
                                             {"you", "we", "they", "i", "these", "those"}) &&
                                    (canStartNp(k + 1) || isLabel(k + 1)) &&
                                    !has(k + 1, WordClass::Adjective);
                         }
                         const bool beSingular =
                             (vg.copulaWord >= 0 &&
                              norm(static_cast<size_t>(vg.copulaWord)) == "is") ||
                             std::any_of(vg.aux.begin(), vg.aux.end(), [&](int a) {
                                 return isOneOf(norm(static_cast<size_t>(a)), {"is", "has", "does"});
                             });
                         return beSingular ||
                                (vg.verb >= 0 && !vg.passive &&
                                 reading(static_cast<size_t>(vg.verb), WordClass::Verb, kInflS) &&
                                 endsWith(norm(static_cast<size_t>(vg.verb)), "s"));
                     }()) &&
                   // ("is unchanged if missing, but changed to the login group": after be, a
                   // participle is the same be's second predicate.)
                   !((vg.copula || vg.passive) && c.kind == ClauseKind::Statement &&
                     sharedBePredicateAt(p_))) {
            // "is similar to C, but differs in many areas": a second verb of the same subject
            // set against the first (…似ていますが、…異なります).
            if (w == ",") ++p_;
            auto next = startSecondVerb(c);
            // ("does not copy it, but rather moves it": what is done in its place, 代わりに.)
            if (isOneOf(norm(p_), {"rather", "instead"}) && verbReading(p_ + 1)) {
                next->adverbs.push_back(static_cast<int>(p_));
                setClass(static_cast<int>(p_), WordClass::Adverb);
                next->first = static_cast<int>(p_++);
            }
            parseSecondVerb(*next);
            // ("should not run it directly, but rather use ...": the base form after but is
            // under the same modal, undenied, 使うべきです.)
            if (vg.modal >= 0 && next->vg.modal < 0 && next->vg.verb >= 0 && next->vg.aux.empty() &&
                !next->vg.copula && verbReading(static_cast<size_t>(next->vg.verb)) &&
                verbReading(static_cast<size_t>(next->vg.verb))->infl == kInflNone &&
                !endsWith(norm(static_cast<size_t>(next->vg.verb)), "s")) {
                next->vg.modal = vg.modal;
                next->vg.modalName = vg.modalName;
                next->vg.able = vg.able;
                next->vg.future = vg.future;
            }
            if (isClause(*next)) {
                c.vpNext = std::move(next);
            } else {
                break;
            }
        } else if (!c.vpNext && !c.question && (vg.copula || vg.passive) && embedded_ == 0 &&
                   c.kind == ClauseKind::Statement &&
                   // (In a condition a comma closes it, unless a list of predicates closed by
                   // and/or follows: "if the value is small, empty, or unset, ...".)
                   (!(inCondition_ && w == ",") ||
                    (!isOneOf(norm(p_ + 1), {"and", "but", "or"}) && bePredicateListAt(p_)) ||
                    (p_ >= 2 && norm(p_ - 2) == "," && isOneOf(norm(p_ + 1), {"and", "or"}) &&
                     bePredicateListAt(p_ - 2))) &&
                   sharedBePredicateAt(p_)) {
            parseSharedBePredicate(c);
        } else if (w == "," && norm(p_ + 1) == "and" && !c.vpNext && embedded_ == 0 && c.subject &&
                   vg.verb >= 0 && !vg.passive && reading(p_ + 2, WordClass::Verb, kInflEd) &&
                   endsWith(norm(p_ + 2), "ed") && !isNounOnly(p_ + 2) &&
                   (isPrep(p_ + 3) || norm(p_ + 3) == "by itself")) {
            // "X followed by a dot closes the connection, and followed by itself sends ...": a
            // second predicate under a participle of its own, said as its condition
            // (…閉じ、後にそれ自身が続くと、…送ります).
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            ++p_;
            auto next = startSecondVerb(c);
            auto part = std::make_unique<Clause>();
            part->first = static_cast<int>(p_);
            part->node = newNode(NodeCode::VerbPhrase, next->node, part->first);
            part->subjectGap = true;
            part->vg.verb = static_cast<int>(p_++);
            part->vg.passive = true;
            setClass(part->vg.verb, WordClass::Verb);
            parseAfterVerb(*part);
            part->last = static_cast<int>(p_) - 1;
            closeNode(part->node, part->last);
            if (reading(p_, WordClass::Verb, kInflS) && !isNounOnly(p_) &&
                (canStartNp(p_ + 1) || isPrep(p_ + 1) || isPunct(p_ + 1))) {
                next->first = static_cast<int>(p_);
                parseSecondVerb(*next);
                next->condParticiple = std::move(part);
                c.vpNext = std::move(next);
            } else {
                p_ = save;
                dropNodesFrom(mark);
                c.vpConj = -1;
                break;
            }
        } else if (const size_t th = w == "," ? p_ + 1 : p_;
                   norm(th) == "though" && c.though < 0 && embedded_ == 0 &&
                   (!at(th + 1) || isOneOf(norm(th + 1), {",", ".", ";", "!"})) &&
                   (vg.verb >= 0 || vg.copula)) {
            // "It would take time though, and ...": closing the clause, "though" sets it
            // against what came before (しかし、…).
            if (th != p_) setClass(static_cast<int>(p_), WordClass::Punctuation);
            p_ = th;
            c.though = static_cast<int>(p_++);
            setClass(c.though, WordClass::Adverb);
        } else if (inCondition_ && frontedCondition_ && w == "," && !c.vpNext && embedded_ == 0 &&
                   c.subject && isOneOf(norm(p_ + 1), {"and", "or"}) && looksLikeClauseAt(p_ + 2)) {
            // "If a process is still writing to file.0, and savelog moves it ..., data could be
            // lost": after the comma, a second clause of the same condition (書いていて、
            // savelogが…移動する場合は).
            setClass(static_cast<int>(p_++), WordClass::Punctuation);
            c.vpConj = static_cast<int>(p_++);
            setClass(c.vpConj, WordClass::Conjunction);
            const bool outerFronted = frontedCondition_;
            frontedCondition_ = false;
            c.vpNext = parseClause(c.node);
            frontedCondition_ = outerFronted;
        } else if (inCondition_ && (w == "and" || w == "or" || (w == "but" && embedded_ == 0)) &&
                   !c.vpNext &&
                   (looksLikeClauseAt(p_ + 1) ||
                    // ("when the file exists and copying it worked": an act as the subject)
                    (reading(p_ + 1, WordClass::Verb, kInflIng) && gerundSubjectAt(p_ + 1)) ||
                    // ("if they match but either X or Y": a choice of two clauses)
                    (w != "or" && eitherClausesAt(p_ + 1)))) {
            // "if the file exists and users keep it": a second clause with its own subject
            // under the same subordinator (存在し、ユーザーが保管する場合は); after but, set
            // against the first (…があるが、…場合は).
            c.vpConj = static_cast<int>(p_++);
            setClass(c.vpConj, WordClass::Conjunction);
            if (eitherClausesAt(p_)) setClass(static_cast<int>(p_++), WordClass::Conjunction);
            c.vpNext = parseClause(c.node);
        } else {
            break;
        }
    }
    // "can only edit files": the only limits the object (ファイルだけを編集できる).
    if (c.object && c.object->head >= 0 && c.object->only < 0 && !c.object->next)
        for (auto a = c.adverbs.begin(); a != c.adverbs.end(); ++a)
            // ("specifying just the index": just right before a determiner says only.)
            if (*a >= 0 && *a < c.object->first &&
                (norm(static_cast<size_t>(*a)) == "only" ||
                 (norm(static_cast<size_t>(*a)) == "just" && *a + 1 == c.object->first &&
                  isArticle(norm(static_cast<size_t>(c.object->first)))))) {
                // ("curl only sends its credentials to the initial host": an object already
                // known, its or them, is not what the only picks out; the place after it is,
                // 最初のホストにのみ.)
                const bool given = norm(static_cast<size_t>(*a)) == "only" &&
                                   (c.object->pronoun ||
                                    isPossessivePronoun(norm(static_cast<size_t>(c.object->first))));
                auto after = std::find_if(c.pps.begin(), c.pps.end(), [&](const Pp& pp) {
                    return !pp.fronted && pp.prep > phraseEnd(*c.object) &&
                           pp.object.head >= 0 && pp.object.only < 0 && !pp.object.next;
                });
                if (given && after != c.pps.end()) {
                    after->object.only = *a;
                    onlyOfPhrase_.push_back(*a);
                    c.adverbs.erase(a);
                    break;
                }
                c.object->only = *a;
                c.adverbs.erase(a);
                break;
            }
    // ("you only want to copy the file": the only limits the object of the act wanted,
    // ファイルだけをコピーしたい.)
    const Reading* wanted =
        c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
    if (!c.object && c.infinitive && c.infinitive->object && c.infinitive->object->head >= 0 &&
        c.infinitive->object->only < 0 && !c.infinitive->object->next && wanted &&
        isOneOf(wanted->lemma, {"want", "need", "wish", "like"}))
        for (auto a = c.adverbs.begin(); a != c.adverbs.end(); ++a)
            if (*a >= 0 && *a < c.vg.verb && norm(static_cast<size_t>(*a)) == "only") {
                c.infinitive->object->only = *a;
                c.adverbs.erase(a);
                break;
            }
    // ("is only sent once", "is run only twice": the only limits how many times, said after
    // it, 一度だけ.)
    for (auto a = c.adverbs.begin(); a != c.adverbs.end(); ++a) {
        if (*a < 0 || norm(static_cast<size_t>(*a)) != "only") continue;
        auto times = std::find_if(a + 1, c.adverbs.end(), [&](int t) {
            return t >= 0 && isOneOf(norm(static_cast<size_t>(t)), {"once", "twice"});
        });
        if (times != c.adverbs.end()) std::rotate(a, a + 1, times + 1);
        break;
    }
    // ("were so closely related" without the clause of its result: so is an adverb of the
    // degree.)
    if (c.enoughThat >= 0 && !c.thatClause &&
        norm(static_cast<size_t>(c.enoughThat)) == "so")
        c.adverbs.insert(c.adverbs.begin(), std::exchange(c.enoughThat, -1));
    // "The .xz format allows adding new filter IDs": outside a licence, what a thing allows
    // done is what can then be done (新しいフィルターIDを追加できます), as "allows you to add";
    // a person's or a licence's permission stays 許可する.
    const Reading* allowed =
        c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
    // (The gerund is the object, or taken straight after the verb as its act.)
    const bool gerundObject = c.object && c.object->gerund && !c.object->next &&
                              !c.object->relative && c.object->pps.empty() && !c.infinitive;
    const bool gerundAct = !c.object && c.infinitive && c.toWord < 0 && !c.enables &&
                           c.infinitive->vg.gerund;
    const Clause* act = gerundObject ? c.object->gerund.get() : c.infinitive.get();
    if (allowed && isOneOf(allowed->lemma, {"allow", "permit"}) && !legal_ &&
        (gerundObject || gerundAct) && !c.indirect && c.vg.modal < 0 &&
        (c.vg.neg < 0 || c.kind != ClauseKind::Imperative) &&
        !c.vg.passive && !act->subject && !act->vg.passive && act->vg.modal < 0 &&
        act->vg.neg < 0 && act->vg.verb >= 0 && !personAllows(c)) {
        if (gerundObject) {
            c.infinitive = std::move(c.object->gerund);
            c.object.reset();
        }
        c.enables = true;
        for (Clause* v = c.infinitive.get(); v; v = v->vpNext.get()) {
            if (v != c.infinitive.get() && v->vg.modal >= 0) break;
            v->vg.modal = c.vg.verb;
            v->vg.modalName = "can";
            v->vg.past = c.vg.past;
            v->vg.future = c.vg.future;
            // ("does not allow adding files": what is not made possible cannot be done,
            // 追加できません.)
            if (c.vg.neg >= 0 && v->vg.neg < 0) v->vg.neg = c.vg.neg;
        }
    }
}

// "how to create a folder" (フォルダーを作成する方法), "what to do" (何をすべきか): a verb
// phrase that stands as a noun phrase.
bool Grammar::startsWhTo(size_t i) const {
    // ("which information to display": どの情報を表示するか.)
    if (norm(i) == "which" && isNounLike(i + 1) && !isPrep(i + 1) && norm(i + 2) == "to" &&
        verbReading(i + 3) && !isNounOnly(i + 3))
        return true;
    // ("decide whether to update the links": リンクを更新するかどうか; "whether and how to
    // update them": …かどうかとその方法.)
    if (norm(i) == "whether") {
        const size_t to = norm(i + 1) == "and" && norm(i + 2) == "how" ? i + 3 : i + 1;
        return norm(to) == "to" && verbReading(to + 1) && verbReading(to + 1)->infl == kInflNone &&
               !isNounOnly(to + 1);
    }
    return (norm(i) == "how" || norm(i) == "what") && norm(i + 1) == "to" && verbReading(i + 2);
}

NounPhrase Grammar::parseWhTo(int parent) {
    NounPhrase how;
    how.first = static_cast<int>(p_);
    how.node = newNode(NodeCode::NounPhrase, parent, how.first);
    (norm(p_) == "how"       ? how.howWord
     : norm(p_) == "whether" ? how.whClause
                             : how.whatWord) = static_cast<int>(p_);
    if (norm(p_) == "which") {
        setClass(static_cast<int>(p_), WordClass::Determiner);
        how.whichNoun = static_cast<int>(++p_);
        setClass(how.whichNoun, WordClass::Noun);
    }
    if (norm(p_) == "whether" && norm(p_ + 1) == "and") {
        setClass(static_cast<int>(p_ + 1), WordClass::Conjunction);
        how.howWord = static_cast<int>(p_ + 2);
        p_ += 2;
    }
    setClass(static_cast<int>(p_ + 1), WordClass::Particle);
    p_ += 2;
    how.gerund = parseVerbPhrase(how.node, false);
    if (how.whatWord >= 0) how.gerund->objectGap = true;
    how.head = how.gerund->vg.verb;
    how.last = static_cast<int>(p_) - 1;
    closeNode(how.node, how.last);
    return how;
}

// "will in most cases stop": a phrase of a few words at i, then a verb's base form.
bool Grammar::phraseBeforeVerbAt(size_t i) const {
    size_t k = i + 1;
    if (isDeterminer(k) || isPossessivePronoun(norm(k)) || isQuantifier(norm(k)) ||
        norm(k) == "most")
        ++k;
    while (at(k) && k < i + 5 && isAdjective(k) && !isNounOnly(k)) ++k;
    if (!at(k) || !isNounLike(k)) return false;
    ++k;
    const Reading* v = verbReading(k);
    return v && v->infl == kInflNone && !isNounOnly(k) && !isFunctionWord(k);
}

// Whether a list of predicates goes on from i to a ", and"/", or" before another finite
// verb group, within the sentence.
// A verb in its base form at i, no noun alone, before its object (a determiner, a pronoun
// or a name in quotes) or a phrase.
bool Grammar::baseVerbWithPhrase(size_t i) const {
    const Reading* v = verbReading(i);
    return v && v->infl == kInflNone && !isNounOnly(i) && !isCapitalised(i) &&
           !isFunctionWord(i) &&
           (isDeterminer(i + 1) || isPossessivePronoun(norm(i + 1)) ||
            isOneOf(norm(i + 1), {"it", "them"}) || quotedNames_.count(static_cast<int>(i + 1)) ||
            (isPrep(i + 1) && canStartNp(i + 2)));
}

bool Grammar::predicateListClosed(size_t i, bool baseForms) const {
    for (size_t k = i; at(k) && k < i + 40 && !isOneOf(norm(k), {".", ";", ":", "?", "!"}); ++k)
        if (norm(k) == "," && isOneOf(norm(k + 1), {"and", "or"})) {
            // (", and generally executes ...": an adverb in -ly before the last)
            const size_t v = isAdverb(k + 2) && endsWith(norm(k + 2), "ly") &&
                                     !has(k + 2, WordClass::Verb) && !has(k + 2, WordClass::Adjective)
                                 ? k + 3
                                 : k + 2;
            return isBe(norm(v)) || isDo(norm(v)) || isModal(norm(v)) || isHave(norm(v)) ||
                   (reading(v, WordClass::Verb, kInflS | kInflEd) && !isNounOnly(v)) ||
                   // ("can check the file, extract a key, and compare it": base forms after
                   // a modal, the last with its object or phrase.)
                   (baseForms && firstVerbInfl_ == kInflNone && baseVerbWithPhrase(v));
        } else if (k > i &&
                   (((firstVerbInfl_ == kInflS || firstVerbInfl_ == kInflEd) &&
                     reading(k + 1, WordClass::Verb, firstVerbInfl_)) ||
                    (baseForms && firstVerbInfl_ == kInflNone && baseVerbWithPhrase(k + 1))) &&
                   isOneOf(norm(k), {"and", "or"}) && at(k + 1) && !isCapitalised(k + 1) &&
                   !isNounOnly(k + 1) && !isFunctionWord(k + 1) && canStartNp(k + 2) &&
                   !looksLikeClauseAt(k + 2)) {
            // ("reads the file, checks the header and writes the result": the last predicate
            // after "and" without a comma, in the first verb's form, with its object.)
            return true;
        }
    return false;
}

// "for how that can be used", "from where it left off", "about whether it exists": after a
// preposition, a wh-word and a clause stand as its noun phrase (どのように使用できるか,
// 中断したところ, 存在するかどうか).
// ("the details of what the problem is", "depends on what causes it": what asks for the
// complement, the object or the subject of its clause: 問題が何であるか, 何が原因か.)
// "what system you are using", "which version the program needs": what or which before a
// noun asks for the object of the clause after it; the clause's start, or 0.
size_t Grammar::askedObjectAt(size_t i) const {
    if (!isOneOf(norm(i), {"what", "which"}) || !isNounLike(i + 1) || isPrep(i + 1) ||
        isPronoun(i + 1) || isDeterminer(i + 1))
        return 0;
    for (size_t k = i + 2; k <= i + 3 && at(k); ++k) {
        if ((isSubjectPronoun(norm(k)) || isDeterminer(k) || isPossessivePronoun(norm(k))) &&
            looksLikeClauseAt(k))
            return k;
        if (!isNounLike(k) || isPronoun(k)) break;
    }
    return 0;
}

// "regardless of which option is given", "no matter what user runs it": which or what and
// its noun as the subject of the clause that follows, whichever it is (どのオプションが指定
// されるか); after another preposition which opens a clause on the noun before it.
bool Grammar::askedSubjectAt(size_t i) const {
    return i > 0 && isOneOf(norm(i - 1), {"regardless of", "irrespective of", "no matter"}) &&
           isOneOf(norm(i), {"what", "which"}) && isNounLike(i + 1) && !isPronoun(i + 1) &&
           !isPrep(i + 1) && !isDeterminer(i + 1) && looksLikeClauseAt(i + 1);
}

bool Grammar::startsWhClause(size_t i) const {
    if (i == 0 || !isPrep(i - 1)) return false;
    if (askedObjectAt(i)) return true;
    if (norm(i) == "what") return looksLikeClauseAt(i + 1) || whatSubjectAt(i);
    if (askedSubjectAt(i)) return true;
    // ("regardless of how large the file is": how far a quality holds.)
    if (howFarAt(i)) return true;
    // ("information about why the push is rejected", "about when it runs": the reason or
    // the time asked for; after another preposition, when opens a condition.)
    return (isOneOf(norm(i), {"how", "where", "whether", "why"}) ||
            (norm(i) == "when" && norm(i - 1) == "about")) &&
           looksLikeClauseAt(i + 1);
}

// "determine in what language the file is written": a preposition and what/which with its
// noun before a clause ask for that phrase of the clause (どの言語でファイルが書かれているか).
NounPhrase Grammar::parsePrepWhClause(int parent) {
    NounPhrase wh;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    const size_t start = askedObjectAt(p_ + 1);
    if (!isPrep(p_) || !start) return wh;
    wh.first = static_cast<int>(p_);
    wh.node = newNode(NodeCode::NounPhrase, parent, wh.first);
    Pp pp;
    pp.prep = static_cast<int>(p_++);
    pp.node = newNode(NodeCode::PrepPhrase, wh.node, pp.prep);
    setClass(pp.prep, WordClass::Preposition);
    wh.whClause = static_cast<int>(p_);
    NounPhrase& asked = pp.object;
    asked.first = static_cast<int>(p_);
    asked.node = newNode(NodeCode::NounPhrase, pp.node, asked.first);
    asked.det = static_cast<int>(p_++);
    setClass(asked.det, WordClass::Determiner);
    const size_t outerLimit = limit_;
    limit_ = std::min(outerLimit, start);
    parseNpCore(asked);
    limit_ = outerLimit;
    asked.last = static_cast<int>(p_) - 1;
    closeNode(asked.node, asked.last);
    closeNode(pp.node, asked.last);
    if (asked.head >= 0 && p_ == start) {
        auto clause = parseClause(wh.node);
        if (isClause(*clause) && clause->subject && (clause->vg.verb >= 0 || clause->vg.copula)) {
            clause->pps.insert(clause->pps.begin(), std::move(pp));
            clause->first = wh.first;
            wh.gerund = std::move(clause);
            wh.head = wh.whClause;
            wh.last = static_cast<int>(p_) - 1;
            closeNode(wh.node, wh.last);
            return wh;
        }
    }
    p_ = save;
    dropNodesFrom(mark);
    return NounPhrase{};
}

// "what causes the problem", "what happened": what as the subject, before its finite verb.
// ("control what is shown", "what can be done": so before be or a modal and a verb group.)
bool Grammar::whatSubjectAt(size_t i) const {
    if (norm(i) != "what") return false;
    if ((isOneOf(norm(i + 1), {"is", "was", "has"}) || isModal(norm(i + 1))) &&
        canStartVerbGroup(i + 1) && !looksLikeClauseAt(i + 1))
        return true;
    return reading(i + 1, WordClass::Verb, kInflS | kInflEd) &&
           !isNounOnly(i + 1) && !isFunctionWord(i + 1) && !looksLikeClauseAt(i + 1);
}

// The and/or at the parse position and a question after it ("the exit codes and what they
// mean", "how it works and how it can be used"), made the next item after `into`; with
// `closing`, only where that question closes the sentence. False, with the words given back,
// when no such question follows.
bool Grammar::joinQuestion(NounPhrase& into, int parent, bool closing) {
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    ++p_;
    auto next = std::make_unique<NounPhrase>(parseWhClause(parent));
    if (next->head >= 0 && (!closing || !at(p_) || isOneOf(norm(p_), {".", ";", ":"}))) {
        into.conjWord = static_cast<int>(save);
        setClass(into.conjWord, WordClass::Conjunction);
        into.next = std::move(next);
        return true;
    }
    p_ = save;
    dropNodesFrom(mark);
    return false;
}

NounPhrase Grammar::parseWhClause(int parent) {
    NounPhrase wh;
    const size_t mark = r_.nodes.size();
    wh.first = static_cast<int>(p_);
    wh.node = newNode(NodeCode::NounPhrase, parent, wh.first);
    wh.whClause = static_cast<int>(p_);
    // A reading tried first either holds the clause the word asks about, or is taken back.
    const auto asking = [&](std::unique_ptr<Clause> clause) {
        wh.gerund = std::move(clause);
        wh.head = wh.whClause;
        wh.last = static_cast<int>(p_) - 1;
        closeNode(wh.node, wh.last);
        return std::move(wh);
    };
    const auto takeBack = [&] {
        p_ = static_cast<size_t>(wh.first);
        dropNodesFrom(mark);
        wh.node = newNode(NodeCode::NounPhrase, parent, wh.first);
    };
    // "what system you are using": the phrase asked for is the clause's object
    // (どのシステムを使用しているか).
    if (const size_t start = askedObjectAt(p_)) {
        NounPhrase asked;
        asked.first = static_cast<int>(p_);
        asked.node = newNode(NodeCode::NounPhrase, wh.node, asked.first);
        asked.det = static_cast<int>(p_);
        setClass(asked.det, WordClass::Determiner);
        const size_t outerLimit = limit_;
        limit_ = std::min(outerLimit, start);
        ++p_;
        parseNpCore(asked);
        limit_ = outerLimit;
        asked.last = static_cast<int>(p_) - 1;
        closeNode(asked.node, asked.last);
        if (asked.head >= 0 && p_ == start) {
            auto clause = parseClause(wh.node);
            if (isClause(*clause) && clause->subject && clause->vg.verb >= 0 &&
                !clause->vg.copula && !clause->vg.passive && !clause->object &&
                !clause->thatClause) {
                clause->object = std::move(asked);
                return asking(std::move(clause));
            }
        }
        takeBack();
    }
    // ("control over what user names should be mapped": the phrase asked for is the clause's
    // subject, どのユーザー名が対応付けられるべきか.)
    if (((norm(p_) == "what" && isNounLike(p_ + 1) && !isPronoun(p_ + 1) && !isPrep(p_ + 1) &&
          !isDeterminer(p_ + 1) && looksLikeClauseAt(p_ + 1)) ||
         askedSubjectAt(p_))) {
        const int whatWord = static_cast<int>(p_++);
        auto clause = parseClause(wh.node);
        if (isClause(*clause) && clause->subject && clause->subject->first == whatWord + 1 &&
            clause->subject->det < 0 && !clause->subject->pronoun &&
            (clause->vg.verb >= 0 || clause->vg.copula)) {
            clause->subject->det = whatWord;
            clause->subject->first = whatWord;
            setClass(whatWord, WordClass::Determiner);
            return asking(std::move(clause));
        }
        takeBack();
    }
    // ("regardless of how large the file is": how far the quality holds, the adjective the
    // clause's complement, ファイルがどれほど大きいか.)
    // ("no matter how awful,": the quality alone, of what was just spoken of, どれほど大変
    // かにかかわらず.)
    if (norm(p_) == "how" && p_ > 0 &&
        isOneOf(norm(p_ - 1), {"no matter", "regardless of", "irrespective of"}) &&
        isAdjective(p_ + 1) && !isNounLike(p_ + 1) &&
        (!at(p_ + 2) || isOneOf(norm(p_ + 2), {",", ".", ";", ")"}))) {
        auto clause = std::make_unique<Clause>();
        clause->first = static_cast<int>(p_);
        clause->last = static_cast<int>(p_ + 1);
        clause->node = newNode(NodeCode::Clause, wh.node, clause->first);
        clause->vg.copula = true;
        setClass(wh.whClause, WordClass::Adverb);
        clause->adverbs.push_back(wh.whClause);
        clause->complementAdj.push_back(static_cast<int>(p_ + 1));
        setClass(static_cast<int>(p_ + 1), WordClass::Adjective);
        p_ += 2;
        closeNode(clause->node, clause->last);
        return asking(std::move(clause));
    }
    if (howFarAt(p_)) {
        setClass(wh.whClause, WordClass::Adverb);
        const int adjective = static_cast<int>(p_ + 1);
        p_ += 2;
        auto clause = parseClause(wh.node);
        if (isClause(*clause) && clause->subject && clause->vg.copula && clause->vg.verb < 0 &&
            !clause->complementNp && clause->complementAdj.empty() && !clause->object) {
            setClass(adjective, WordClass::Adjective);
            clause->complementAdj.push_back(adjective);
            clause->adverbs.insert(clause->adverbs.begin(), wh.whClause);
            return asking(std::move(clause));
        }
        takeBack();
        return NounPhrase{};
    }
    const bool what = norm(p_) == "what";
    // (What as the subject: the clause parses as the question it asks, 何が…か.)
    const bool whatSubject = whatSubjectAt(p_);
    if (!whatSubject) ++p_;
    setClass(wh.whClause, what ? WordClass::Pronoun : WordClass::Adverb);
    wh.gerund = parseClause(wh.node);
    // (What asks for the object or the complement: a clause that has one is not this.)
    const bool gapFilled =
        what && !whatSubject && wh.gerund &&
        (wh.gerund->object || wh.gerund->complementNp || !wh.gerund->complementAdj.empty() ||
         wh.gerund->vg.passive);
    // ("the details of what the problem is sometimes seem ...": an adverb after the clause's
    // last be, before a finite verb, belongs to that verb.)
    if (what && !whatSubject && wh.gerund && !gapFilled && wh.gerund->vg.copula && p_ > 0 &&
        wh.gerund->vg.copulaWord == static_cast<int>(p_) - 2 && at(p_) && verbReading(p_) &&
        (verbReading(p_)->infl == kInflNone || (verbReading(p_)->infl & kInflS)) &&
        !isNounOnly(p_) && !isPrep(p_)) {
        const int adverb = static_cast<int>(p_) - 1;
        for (auto* list : {&wh.gerund->adverbs, &wh.gerund->timeWords}) {
            if (list->empty() || list->back() != adverb) continue;
            list->pop_back();
            --p_;
            wh.gerund->last = adverb - 1;
            if (wh.gerund->node >= 0) r_.nodes[wh.gerund->node].lastWord = wh.gerund->last;
            r_.words[adverb].node = -1;
            break;
        }
    }
    if (what && !whatSubject && wh.gerund && !gapFilled)
        wh.gerund->adverbs.insert(wh.gerund->adverbs.begin(), wh.whClause);
    if (!isClause(*wh.gerund) || gapFilled ||
        (whatSubject && !(wh.gerund->subject && wh.gerund->subject->wh))) {
        p_ = static_cast<size_t>(wh.first);
        dropNodesFrom(mark);
        return NounPhrase{};
    }
    // ("control what is shown and how": how closing the phrase asks of the same clause,
    // 何がどのように表示されるか.)
    if (what && norm(p_) == "and" && norm(p_ + 1) == "how" && (!at(p_ + 2) || isPunct(p_ + 2))) {
        setClass(static_cast<int>(p_), WordClass::Conjunction);
        setClass(static_cast<int>(p_ + 1), WordClass::Adverb);
        wh.gerund->adverbs.insert(wh.gerund->adverbs.begin(), static_cast<int>(p_ + 1));
        wh.gerund->last = static_cast<int>(p_ + 1);
        p_ += 2;
    }
    wh.head = wh.whClause;
    wh.last = static_cast<int>(p_) - 1;
    closeNode(wh.node, wh.last);
    // ("about how it works and how it can be used": a second question joined by and/or is
    // the next item, どのように動作するかと、どのように使えるか.)
    if (isOneOf(norm(p_), {"and", "or"}) &&
        isOneOf(norm(p_ + 1), {"how", "what", "where", "whether", "why"}) &&
        (looksLikeClauseAt(p_ + 2) || whatSubjectAt(p_ + 1)))
        joinQuestion(wh, parent, false);
    return wh;
}

// An infinitive that carries the meaning of the clause: "allows you to change the colors"
// (色を変更できる: the infinitive is what can be done), "make sure to save" (必ず保存する: an
// instruction).
void Grammar::linkInfinitive(Clause& c) {
    // "if you want to not run it": what one wants not done is what one does not want to do,
    // the denial said by the wish (実行したくない場合), never 実行せずたい; so is what one
    // wants another not to do (プログラムに実行させたくない).
    if (c.infinitive && c.vg.verb >= 0 && c.vg.neg < 0 && !c.indirect &&
        c.toWord >= 0 && c.infinitive->vg.neg > c.toWord && c.infinitive->vg.modal < 0 &&
        !c.infinitive->subject && norm(static_cast<size_t>(c.infinitive->vg.neg)) == "not" &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
        reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "want") {
        c.vg.neg = c.infinitive->vg.neg;
        for (Clause* v = c.infinitive.get(); v; v = v->vpNext.get())
            if (v->vg.neg == c.vg.neg) v->vg.neg = -1;
    }
    // "you are free to change and redistribute it": 自由に変更し、再配布することができる.
    if (c.infinitive && c.vg.copula && c.complementAdj.size() == 1 &&
        norm(static_cast<size_t>(c.complementAdj[0])) == "free" && c.infinitive->vg.modal < 0 &&
        c.vg.neg < 0) {
        c.enables = true;
        for (Clause* v = c.infinitive.get(); v; v = v->vpNext.get()) {
            if (v->vg.modal >= 0) break;
            v->vg.modal = c.complementAdj[0];
            v->vg.modalName = "can";
        }
        return;
    }
    // "is too large to be uploaded": so much that it cannot be done (大きすぎてアップロード
    // できない), the subject the thing acted on.
    if (c.infinitive && c.vg.copula && c.vg.neg < 0 && c.complementAdj.size() == 2 &&
        norm(static_cast<size_t>(c.complementAdj.front())) == "too" &&
        c.infinitive->vg.modal < 0 && !c.infinitive->vpNext && c.toWord >= 0 &&
        choiceFor("too", "", "").empty()) {
        c.tooTo = true;
        c.infinitive->vg.modal = c.toWord;
        c.infinitive->vg.modalName = "can";
        c.infinitive->vg.neg = c.toWord;
        c.infinitive->vg.passive = false;
        c.infinitive->vg.aux.clear();
        return;
    }
    // "is easy to use", "are hard to read": how readily it is done to the subject (使いやすい,
    // 読みにくい); the verb takes nothing of its own.
    // ("is more convenient to remember", "is easier to read": the same, the comparison left
    // to the verb, 覚えやすい.)
    if (c.infinitive && c.vg.copula && c.toWord >= 0 && !c.than &&
        (!c.vpNext || (c.vpConj >= 0 && norm(static_cast<size_t>(c.vpConj)) == "but")) &&
        (c.complementAdj.size() == 1 ||
         (c.complementAdj.size() == 2 && norm(static_cast<size_t>(c.complementAdj[0])) == "more")) &&
        isOneOf(norm(static_cast<size_t>(c.complementAdj.back())),
                {"easy", "hard", "difficult", "easier", "harder", "convenient", "simple",
                 "simpler"}) &&
        c.subject && c.subject->head >= 0 &&
        !(c.subject->pronoun && norm(static_cast<size_t>(c.subject->head)) == "it") &&
        c.infinitive->vg.verb >= 0 && c.infinitive->vg.modal < 0 && !c.infinitive->vg.passive &&
        !c.infinitive->object && c.infinitive->pps.empty() && !c.infinitive->vpNext &&
        !c.infinitive->infinitive &&
        choiceFor(norm(static_cast<size_t>(c.complementAdj.back())), "", "").empty()) {
        c.easyTo = true;
        return;
    }
    // "is much faster to compress than LZMA2", "is easier to parse than XML": the act done
    // the more readily, said as what can be done so (LZMA2よりはるかに速く圧縮できる).
    if (c.infinitive && c.vg.copula && c.vg.neg < 0 && !c.complementAdj.empty() &&
        c.toWord >= 0 && comparedDegreeAt(c.complementAdj.back()) &&
        std::all_of(c.complementAdj.begin(), c.complementAdj.end() - 1,
                    [&](int a) { return isIntensifier(norm(static_cast<size_t>(a))); }) &&
        c.infinitive->vg.verb >= 0 && c.infinitive->vg.modal < 0 && !c.infinitive->vg.passive &&
        !c.infinitive->vpNext && !c.infinitive->infinitive) {
        c.comparedTo = true;
        c.infinitive->vg.modal = c.toWord;
        c.infinitive->vg.modalName = "can";
        return;
    }
    // "Be sure to save the file": an instruction to do it without fail (必ず保存してください).
    if (c.infinitive && c.kind == ClauseKind::Imperative && c.vg.copula && c.vg.neg < 0 &&
        c.complementAdj.size() == 1 && norm(static_cast<size_t>(c.complementAdj[0])) == "sure" &&
        c.toWord >= 0 && c.infinitive->vg.modal < 0) {
        c.enables = true;
        c.infinitive->kind = c.kind;
        c.infinitive->please = c.please;
        return;
    }
    if (!c.infinitive || c.vg.verb < 0) return;
    const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
    if (!rd) return;
    // ("allows one to process ...": one is whoever does it, as you is.)
    const bool you = c.object && c.object->head >= 0 &&
                     ((c.object->pronoun && norm(static_cast<size_t>(c.object->head)) == "you") ||
                      (c.object->first == c.object->last &&
                       norm(static_cast<size_t>(c.object->head)) == "one"));
    // What can be done, by the infinitive and the verbs joined to it ("to copy and
    // distribute it": コピーし、配布できる).
    const auto canDo = [&] {
        for (Clause* v = c.infinitive.get(); v; v = v->vpNext.get()) {
            if (v != c.infinitive.get() && v->vg.modal >= 0) break;
            v->vg.modal = c.vg.verb;
            v->vg.modalName = "can";
            v->vg.past = c.vg.past;
            v->vg.future = c.vg.future;
        }
        // ("also allows you to remove it", "now lets you choose": the clause's also, still
        // and now are the act's, 削除することもできます, 選べるようになりました; a request
        // keeps its own.)
        if (c.kind != ClauseKind::Imperative) {
            const auto moveTo = [&](std::vector<int>& from, std::vector<int>& to) {
                for (auto a = from.begin(); a != from.end();) {
                    if (isOneOf(norm(static_cast<size_t>(*a)), {"also", "still", "now"})) {
                        to.insert(to.begin(), *a);
                        a = from.erase(a);
                    } else {
                        ++a;
                    }
                }
            };
            moveTo(c.adverbs, c.infinitive->adverbs);
            moveTo(c.timeWords, c.infinitive->timeWords);
        }
    };
    // "enables a program to detect ...": the program is who can do it (プログラムが検出できる).
    // (So is a pronoun other than the reader: "enables us to fix the bug", 私たちが…できる.)
    // ("allows it to be removed", "allows it to run": so is it, the thing just named.)
    const bool agent = c.object && c.object->head >= 0 &&
                       (!c.object->pronoun ||
                        isOneOf(norm(static_cast<size_t>(c.object->head)),
                                {"us", "them", "him", "her", "me", "it"}));
    // ("The -D option forces all directories to be optimized": by a thing, not a person,
    // what it forces done is what it brings about, done by force; 強制的に最適化されます.)
    const bool forcedDone = rd->lemma == "force" && agent && c.toWord >= 0 &&
                            c.infinitive->vg.passive && c.subject && c.subject->head >= 0 &&
                            !c.subject->gerund &&
                            // ("you can force the file to be removed": the reader too)
                            (!c.subject->pronoun ||
                             (c.subject->head >= 0 && embedded_ == 0 &&
                              norm(static_cast<size_t>(c.subject->head)) == "you"));
    // ("allows archives to be updated and saved": passives joined to the first, their
    // subject the same object.)
    const auto donePassives = [&] {
        for (const Clause* v = c.infinitive->vpNext.get(); v; v = v->vpNext.get())
            if (!v->vg.passive || v->subject || v->object || v->byAgent || v->infinitive ||
                v->vg.modal >= 0 || v->vg.neg >= 0 || v->vg.verb < 0)
                return false;
        return true;
    };
    if (isOneOf(rd->lemma, {"allow", "permit"}) && agent && c.infinitive->vg.passive &&
        c.infinitive->vg.modal < 0 && c.toWord >= 0 && !c.indirect && !legal_ &&
        // (an object left empty is none: "to be processed faster")
        (!c.infinitive->object || c.infinitive->object->head < 0) &&
        // ("allows the number to be surrounded by angle brackets": what it is done with
        // stays the means, 山括弧で囲めます; a doer keeps the permission.)
        (!c.infinitive->byAgent ||
         (c.infinitive->byAgent->head >= 0 && !agentPhrase(*c.infinitive->byAgent))) &&
        donePassives() &&
        c.infinitive->vg.verb >= 0 && !c.object->next &&
        c.vg.modal < 0 && c.vg.neg < 0 && !c.vg.passive) {
        // "This option allows a different name to be specified": outside a licence, what the
        // reader can do to the object (別の名前を指定できます).
        c.infinitive->object = std::move(c.object);
        c.object.reset();
        for (Clause* v = c.infinitive.get(); v; v = v->vpNext.get()) {
            v->vg.passive = false;
            v->vg.aux.clear();
        }
        c.enables = true;
        canDo();
    } else if (isOneOf(rd->lemma, {"allow", "permit"}) && agent &&
               (c.infinitive->vg.passive ||
                // ("will not allow a package to be installed", "does not allow it to be
                // empty": what it refuses to let be so, 空であることを許可しません.)
                (c.vg.neg >= 0 && c.infinitive->vg.copula) ||
                // ("to permit persons ... to do so", "you may allow others to copy it": a
                // licence's or a person's permission, not what a thing makes possible.)
                (legal_ && !c.subject && c.relWord < 0) ||
                (c.subject && c.subject->pronoun && c.subject->head >= 0 &&
                 isOneOf(norm(static_cast<size_t>(c.subject->head)), {"you", "we", "i"})) ||
                // ("The administrator allows users to add files": so is a person's named by
                // a noun, 管理者は…追加することを許可します.)
                (c.subject && !c.subject->pronoun && personAllows(c))) &&
               c.infinitive->vg.modal < 0 && c.toWord >= 0 && !c.indirect) {
        // "allows the fonts to be used": what it permits done to the object (フォントが
        // 使用されることを許可する).
        c.allowsDone = true;
    } else if (isOneOf(rd->lemma, {"require", "expect"}) && agent && c.toWord >= 0 &&
               !c.indirect && c.infinitive->vg.modal < 0 && !c.object->next &&
               (c.infinitive->vg.copula || c.infinitive->vg.passive) &&
               [&] {
                   const Reading* n = reading(static_cast<size_t>(c.object->head), WordClass::Noun);
                   return !n || n->translations.empty() ||
                          !isPeopleTranslation(n->translations.front());
               }()) {
        // "requires a shadow password file to be available": what it needs to be so of a
        // thing (ファイルが利用できることを必要とする).
        c.allowsDone = true;
    } else if (isOneOf(rd->lemma, {"consider", "declare", "believe", "assume", "deem", "presume"}) &&
               agent && c.toWord >= 0 && !c.indirect && c.infinitive->vg.copula &&
               !c.infinitive->vg.passive && c.infinitive->vg.modal < 0 && !c.object->next &&
               !c.infinitive->vpNext) {
        // "considers file names to be equal", "declare the name to be a binary package": what
        // the object is held to be (名前がバイナリパッケージであると宣言する).
        c.allowsDone = c.deems = true;
    } else if (isOneOf(rd->lemma, {"allow", "enable", "let", "permit"}) &&
               ((you || agent) ||
                // ("The option allows to revert to the old behavior": with no one named, what
                // a thing allows is what can be done, 元に戻すことができます; a person's or a
                // licence's permission stays 許可する.)
                (!c.object && c.toWord >= 0 && !legal_ && !c.indirect && !c.vg.passive &&
                 c.vg.neg < 0 && c.vg.modal < 0 && rd->lemma != "let" &&
                 !c.infinitive->vg.passive && !c.infinitive->subject && !personAllows(c))) &&
               c.infinitive->vg.modal < 0) {
        c.enables = true;
        c.enablesAgent = agent;
        canDo();
        // ("does not allow you to remove it": what is not made possible is what cannot be
        // done, 削除できません; a request not to let it keeps its own denial.)
        if (c.vg.neg >= 0 && c.kind != ClauseKind::Imperative)
            for (Clause* v = c.infinitive.get(); v && v->vg.modal == c.vg.verb;
                 v = v->vpNext.get())
                if (v->vg.neg < 0) v->vg.neg = c.vg.neg;
    } else if (isOneOf(rd->lemma, {"ask", "tell", "instruct", "prompt", "remind", "advise",
                                   "request", "require", "force", "encourage"}) &&
               c.object && c.object->head >= 0 && !c.indirect &&
               !forcedDone &&
               // ("requires a C99 compiler to build": a thing required is what the act takes,
               // not who is asked to do it.)
               !(rd->lemma == "require" && !you && !c.object->pronoun &&
                 !c.infinitive->subject && !c.infinitive->vg.passive &&
                 !c.infinitive->vg.copula && !c.infinitive->object &&
                 !c.infinitive->vpNext && c.infinitive->vg.verb >= 0 &&
                 reading(static_cast<size_t>(c.infinitive->vg.verb), WordClass::Verb) &&
                 isOneOf(reading(static_cast<size_t>(c.infinitive->vg.verb), WordClass::Verb)->lemma,
                         {"build", "compile", "run", "work", "operate", "function", "decompress",
                          "compress", "install", "boot", "start", "link", "execute"}) &&
                 [&] {
                     const Reading* n = reading(static_cast<size_t>(c.object->head), WordClass::Noun);
                     return !n || n->translations.empty() ||
                            !isPeopleTranslation(n->translations.front());
                 }())) {
        // "The installer will ask you to choose a language": what the object is asked to do
        // (言語を選択するようにあなたに求めます).
        c.asksTo = true;
    } else if (isOneOf(rd->lemma, {"ask", "request", "encourage", "urge", "invite", "advise"}) &&
               c.vg.passive && !c.object && c.subject && c.vg.neg < 0 &&
               !c.infinitive->vg.passive && !c.infinitive->vg.copula) {
        // "Any person ... is requested to send the modifications": what the subject is asked
        // to do (変更を送るように求められます).
        c.asksTo = true;
    } else if (((rd->lemma == "cause" &&
                 // ("causes it to stop": a thing brought about is a thing's doing too,
                 // それが停止するようにする.)
                 (agent || (c.object && c.object->pronoun && c.object->head >= 0 &&
                            norm(static_cast<size_t>(c.object->head)) == "it"))) ||
                // ("forces all directories to be optimized": what it forces done is what it
                // brings about, done by force.)
                forcedDone ||
                (rd->lemma == "make" && c.toWord < 0 && c.object && c.object->head >= 0)) &&
               !c.indirect) {
        // "causes all previous lines to be removed": what it brings about, the object doing
        // the infinitive (行が削除されるようにする).
        c.causes = true;
        // ("causes the entries to be restricted": a participle the dictionaries hold as an
        // adjective too is what is done to them, 制限されます, no state they are in.)
        Clause& act = *c.infinitive;
        if (rd->lemma == "cause" && act.vg.copula && act.vg.copulaWord >= 0 &&
            norm(static_cast<size_t>(act.vg.copulaWord)) == "be" && act.vg.modal < 0 &&
            act.vg.neg < 0 && act.vg.verb < 0 && !act.complementNp &&
            act.complementAdj.size() == 1 && act.complementAdj[0] > act.vg.copulaWord &&
            reading(static_cast<size_t>(act.complementAdj[0]), WordClass::Verb, kInflEd) &&
            endsWith(norm(static_cast<size_t>(act.complementAdj[0])), "ed")) {
            act.vg.verb = act.complementAdj[0];
            act.complementAdj.clear();
            setClass(act.vg.verb, WordClass::Verb);
            setClass(act.vg.copulaWord, WordClass::Auxiliary);
            act.vg.aux.push_back(act.vg.copulaWord);
            act.vg.copulaWord = -1;
            act.vg.copula = false;
            act.vg.passive = true;
        }
    } else if (rd->lemma == "want" && agent && c.toWord >= 0 && !c.indirect &&
               c.infinitive->vg.verb >= 0 && !c.infinitive->vg.passive &&
               c.infinitive->vg.modal < 0 && !c.infinitive->vpNext && c.vg.modal < 0) {
        // "you don't want Wget to consume the bandwidth": what one wants the object made to do
        // (Wgetに帯域幅を消費させたくない).
        c.causes = c.wants = true;
    } else if (rd->lemma == "make sure" && !c.object) {
        c.enables = true;
        c.infinitive->kind = c.kind;
        c.infinitive->please = c.please;
    }
}

// "the threshold for this to be true": "for", who does it and "to" with a verb phrase say
// what the noun is for, with its own subject (これが真であるための基準).
bool Grammar::parseForInfinitive(NounPhrase& np) {
    if (np.relative || np.head < 0 || norm(p_) != "for" || !canStartNp(p_ + 1)) return false;
    // ("restart the program for the changes to take effect": after a verb's object it is the
    // clause's purpose, unless the noun is one that a purpose describes.)
    if (verbObject_) {
        const Reading* rd = reading(static_cast<size_t>(np.head), WordClass::Noun);
        if (!rd || !isOneOf(rd->lemma, {"threshold", "criterion", "criteria", "condition",
                                        "time", "way", "need", "requirement", "reason",
                                        "room", "place", "chance", "opportunity", "option",
                                        "permission", "possibility"}))
            return false;
    }
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    const int forWord = static_cast<int>(p_++);
    NounPhrase subject = parseNp(np.node, false);
    if (subject.head >= 0 && norm(p_) == "to" && at(p_ + 1) &&
        ((verbReading(p_ + 1) && !isNounOnly(p_ + 1)) || norm(p_ + 1) == "be")) {
        const int to = static_cast<int>(p_++);
        auto vp = parseVerbPhrase(np.node, false);
        if (isClause(*vp)) {
            setClass(forWord, WordClass::Particle);
            setClass(to, WordClass::Particle);
            vp->subject = std::move(subject);
            vp->subjectGap = false;
            vp->forWord = forWord;
            np.relative = std::move(vp);
            return true;
        }
    }
    p_ = save;
    dropNodesFrom(mark);
    return false;
}

// "does not copy or move the file", "Do not copy or move it", "never copies or moves it": a
// "not" or "never" before the first of two active verbs joined by or denies the second too,
// which has no word of its own to say so. After do, the second is a bare verb (else it is a
// verb of its own, "does not exist or is empty"); after never, it has the first's form.
bool Grammar::deniesSecondVerb(const Clause& c, const Clause& next) const {
    const VerbGroup& a = c.vg;
    const VerbGroup& b = next.vg;
    if (c.vpConj < 0 || norm(static_cast<size_t>(c.vpConj)) != "or" || a.neg < 0 ||
        !isOneOf(norm(static_cast<size_t>(a.neg)), {"not", "never"}) || a.modal >= 0 ||
        a.verb < 0 || a.copula || a.passive || a.perfect || a.progressive || b.verb < 0 ||
        b.neg >= 0 || b.modal >= 0 || !b.aux.empty() || b.copula || b.passive || b.perfect ||
        b.progressive || next.subject)
        return false;
    const auto hasForm = [&](int v, uint8_t infl) {
        for (const auto& rd : readings_[static_cast<size_t>(v)])
            if (rd.wordClass == WordClass::Verb && (rd.infl & ~kInflIrregular) == infl) return true;
        return false;
    };
    const bool doSupport = std::any_of(a.aux.begin(), a.aux.end(), [&](int x) {
        return isDo(norm(static_cast<size_t>(x)));
    });
    if (doSupport) return hasForm(b.verb, kInflNone);
    if (!a.aux.empty()) return false;
    for (const uint8_t infl : {kInflNone, kInflS, kInflEd})
        if (hasForm(a.verb, infl) && hasForm(b.verb, infl)) return true;
    return false;
}

// "are used and defined", "is created or maintained by ...": after a passive, a participle
// that ends the clause or takes a phrase is a second passive verb of the same subject.
// ("are comment lines and thus ignored": after be and its complement too, a participle that
// is no adjective.)
bool Grammar::secondParticiple(const Clause& c, size_t i) const {
    // (A participle spelled as no past is ("written back", "shown"), is one all the same.)
    const std::string& first = norm(i).substr(0, norm(i).find(' '));
    const bool afterBe = c.vg.copula && c.subject && !c.vg.passive && c.kind == ClauseKind::Statement &&
                         (c.complementNp || !c.complementAdj.empty()) && !has(i, WordClass::Adjective) &&
                         (endsWith(first, "ed") || endsWith(first, "en") || endsWith(first, "wn"));
    if (!((c.vg.passive && c.vg.verb >= 0) || afterBe) || !reading(i, WordClass::Verb, kInflEd) ||
        isFunctionWord(i))
        return false;
    return !at(i + 1) || isPunct(i + 1) || isPrep(i + 1) || startsSubordinate(i + 1) ||
           // ("are not dropped or modified even if the action is modified")
           (norm(i + 1) == "even" && startsSubordinate(i + 2)) ||
           (norm(i + 1) == "using" && canStartNp(i + 2)) ||
           (endsWith(norm(i + 1), "ly") && isAdverb(i + 1) && !has(i + 1, WordClass::Adjective)) ||
           // ("may be modified, used, copied, and redistributed at your own risk": an adverb
           // of several words closing the list)
           (norm(i + 1).find(' ') != std::string::npos && isAdverb(i + 1) &&
            !has(i + 1, WordClass::Verb) && (!at(i + 2) || isPunct(i + 2)));
}

// "some features I think are missing", "the files that we believe are needed": a relative
// clause whose subject is the noun, with who thinks so between them (足りないと私が思う機能).
bool Grammar::parseThinkerRelative(NounPhrase& np, int parent) {
    size_t k = p_;
    if (isOneOf(norm(k), {"that", "which", "who"})) ++k;
    if (!isOneOf(norm(k), {"i", "you", "we", "they", "he", "she"})) return false;
    const Reading* think = reading(k + 1, WordClass::Verb);
    if (!think || !isOneOf(think->lemma, {"think", "believe", "feel", "expect", "suppose",
                                          "know", "say", "guess", "assume"}) ||
        !canStartVerbGroup(k + 2) || canStartNp(k + 2))
        return false;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    auto rel = std::make_unique<Clause>();
    rel->first = static_cast<int>(p_);
    rel->node = newNode(NodeCode::Clause, parent, rel->first);
    if (k > p_) {
        rel->relWord = static_cast<int>(p_);
        setClass(rel->relWord, WordClass::Pronoun);
    }
    p_ = k;
    auto thinker = std::make_unique<Clause>();
    thinker->first = static_cast<int>(p_);
    thinker->node = newNode(NodeCode::Clause, rel->node, thinker->first);
    thinker->subject = parseNp(thinker->node, true);
    parseVerbGroup(*thinker, false);
    thinker->last = static_cast<int>(p_) - 1;
    closeNode(thinker->node, thinker->last);
    rel->subjectGap = true;
    parseVerbGroup(*rel, false);
    if (thinker->vg.verb < 0 || (rel->vg.verb < 0 && !rel->vg.copula)) {
        p_ = save;
        dropNodesFrom(mark);
        return false;
    }
    parseAfterVerb(*rel);
    rel->last = static_cast<int>(p_) - 1;
    closeNode(rel->node, rel->last);
    rel->thinker = std::move(thinker);
    np.relative = std::move(rel);
    return true;
}

// "copy, distribute and/or modify the file": at a comma after a verb without its object,
// more verbs listed with commas and closed by "and", "or" or "and/or", the last with the
// object they share.
// "be used, studied, modified and redistributed": at a comma after a passive's participle,
// more participles listed with commas and closed by "and" or "or".
bool Grammar::participleListAt(const Clause& c, size_t i) const {
    if (!c.vg.passive || c.vg.verb < 0 || norm(i) != ",") return false;
    auto ed = [&](size_t j) {
        return reading(j, WordClass::Verb, kInflEd) && !isFunctionWord(j) && !isCapitalised(j) &&
               !isOneOf(norm(j), {"and", "or"});
    };
    size_t k = i;
    while (norm(k) == "," && ed(k + 1)) k += 2;
    // ("are installed, removed, or updated": at the list's closing comma, after a participle
    // that a comma brought.)
    if (k == i && !(c.vg.verb > 0 && norm(static_cast<size_t>(c.vg.verb) - 1) == "," &&
                    isOneOf(norm(i + 1), {"and", "or"})))
        return false;
    if (norm(k) == ",") ++k;
    // ("may be copied, modified, distributed, and/or redistributed")
    if (norm(k) == "and" && norm(k + 1) == "/" && norm(k + 2) == "or") k += 2;
    return isOneOf(norm(k), {"and", "or"}) && secondParticiple(c, k + 1);
}

bool Grammar::verbListAt(size_t i) const {
    // ("creates, removes, maintains and displays information": a statement's verbs listed in
    // the first one's form, the third person.)
    auto bare = [&](size_t j) {
        const Reading* v = verbReading(j);
        return v && !isCapitalised(j) && !isFunctionWord(j) && !isNounOnly(j) &&
               (v->infl == kInflNone ||
                (firstVerbInfl_ == kInflS && endsWith(norm(j), "s") &&
                 reading(j, WordClass::Verb, kInflS)));
    };
    size_t k = i;
    while (norm(k) == "," && bare(k + 1) && !isOneOf(norm(k + 1), {"and", "or"})) k += 2;
    // (In the third person only a list of three or more: "stops, and reports an error" is
    // two acts, not two verbs of one object.)
    if (firstVerbInfl_ == kInflS && k == i) return false;
    if (norm(k) == ",") ++k;
    const bool andOr = norm(k) == "and" && norm(k + 1) == "/" && norm(k + 2) == "or";
    // (At the closing "and"/"or" itself when a comma and a verb came just before it.)
    // ("Permission to copy and use this software": in a subject's infinitive two verbs
    // joined by and/or share the object too.)
    if (k == i && !andOr && !(i >= 2 && norm(i - 2) == "," && bare(i - 1)) &&
        !subjectInfinitive_)
        return false;
    if (andOr)
        k += 3;
    else if (isOneOf(norm(k), {"and", "or"}))
        ++k;
    else
        return false;
    // ("create, display, modify and otherwise manipulate text files": in some other way)
    if (norm(k) == "otherwise" && k > i) ++k;
    return bare(k) && canStartNp(k + 1) && (subjectInfinitive_ || !looksLikeClauseAt(k + 1));
}

// "using, distributing, or modifying the file": at a comma after a gerund, more gerunds listed
// with commas and closed by "and", "or" or "and/or".
bool Grammar::gerundListAt(size_t i) const {
    auto ing = [&](size_t j) {
        return reading(j, WordClass::Verb, kInflIng) && endsWith(norm(j), "ing") &&
               !isFunctionWord(j) && !isCapitalised(j);
    };
    size_t k = i;
    while (norm(k) == "," && ing(k + 1)) k += 2;
    if (norm(k) == ",") ++k;
    if (norm(k) == "and" && norm(k + 1) == "/" && norm(k + 2) == "or")
        k += 3;
    else if (isOneOf(norm(k), {"and", "or"}))
        ++k;
    else
        return false;
    if (norm(k) == "otherwise") ++k;
    return ing(k) && (canStartNp(k + 1) || isGerundStart(k));
}

// "is maintained in git, but also available at ...", "is accessible by that user and enabled
// otherwise": a second predicate of the same be, an adjective or a participle (…保守されて
// いますが、…でも利用できます). At the parse position: the comma or the conjunction.
void Grammar::parseSharedBePredicate(Clause& c) {
    // (In a list the comma itself joins the next predicate.)
    if (norm(p_) == "," && isOneOf(norm(p_ + 1), {"and", "but", "or"})) ++p_;
    // ("is not readable, writable or executable": none of them; each says the not.)
    bool deniedAll = false;
    if (c.vg.neg >= 0)
        for (size_t k = p_; at(k) && !isOneOf(norm(k), {".", ";", ":", "and", "but"}); ++k)
            if (norm(k) == "or") {
                deniedAll = true;
                break;
            }
    auto next = startSecondVerb(c);
    if (deniedAll) next->vg.neg = c.vg.neg;
    while (sharedPredicateAdverb(p_)) {
        if (isOneOf(norm(p_), {"not", "never"})) {
            next->vg.neg = static_cast<int>(p_);
            setClass(next->vg.neg, WordClass::Adverb);
        } else {
            next->adverbs.push_back(static_cast<int>(p_));
        }
        ++p_;
    }
    if (isArticle(norm(p_))) {
        // ("or a pure waste of time": what the subject may be instead.)
        next->vg.copula = true;
        next->vg.past = c.vg.past;
        next->complementNp = parseNp(next->node, false);
        parseAfterVerb(*next);
        next->last = static_cast<int>(p_) - 1;
        closeNode(next->node, next->last);
        c.vpNext = std::move(next);
        return;
    }
    if (reading(p_, WordClass::Verb, kInflEd) && !isAdjective(p_)) {
        next->vg.verb = static_cast<int>(p_);
        setClass(next->vg.verb, WordClass::Verb);
        next->vg.passive = true;
        next->vg.past = c.vg.past;
        next->vg.aux = c.vg.aux;
    } else {
        next->vg.copula = true;
        next->vg.past = c.vg.past;
        if (isDegreeBeforeComparative(p_)) {
            setClass(static_cast<int>(p_), WordClass::Adverb);
            next->complementAdj.push_back(static_cast<int>(p_++));
        }
        next->complementAdj.push_back(static_cast<int>(p_));
        setClass(static_cast<int>(p_), WordClass::Adjective);
    }
    ++p_;
    if (next->vg.copula && norm(p_) == "than" && canStartNp(p_ + 1)) {
        next->thanWord = static_cast<int>(p_++);
        next->than = parseNp(next->node, false);
    }
    parseAfterVerb(*next);
    next->last = static_cast<int>(p_) - 1;
    closeNode(next->node, next->last);
    c.vpNext = std::move(next);
}

}  // namespace wb::engine::grammar
