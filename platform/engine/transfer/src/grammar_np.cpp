// Noun phrases: determiners, numbers, adjectives, compounds, prepositional phrases,
// relative clauses, coordination; verb phrases without a subject; prepositional phrases.

#include "grammar_internal.h"

namespace wb::engine::grammar {

using text::endsWith;

// ---------------------------------------------------------------------------------------
// Noun phrases.

// Nouns whose infinitive says which: "two ways to install it", "permission to open this file".
static const std::initializer_list<std::string_view> kInfinitiveNouns = {
    "way", "method", "time", "permission", "right", "reason", "chance", "need", "ability",
    "attempt", "decision", "opportunity", "effort", "plan", "option", "license", "licence",
    "freedom", "authority", "place", "location", "step", "request"};

// Nouns whose infinitive says what they are there to do when they are a verb's object
// (権限を昇格させる仕組みを対象とする, 再コンパイルするコマンドを発行する, 保守を提供する
// 義務がない); after a preposition ("with the upgrade command to override ...") or be, the
// infinitive is the clause's.
static const std::initializer_list<std::string_view> kInfinitiveObjectNouns = {
    "mechanism", "command", "obligation", "responsibility", "duty"};

// Verbs whose infinitive after a noun, its object left out, says what is to be done to the
// noun ("the number of bytes to skip": 読み飛ばすバイト数, "the file to use": 使用するファイル).
// Nouns whose "with" says what they concern ("a problem with the code", "a conflict with
// X"), never what they have.
static const std::initializer_list<std::string_view> kNounsOfWhatConcerns = {
    "problem", "issue", "bug", "conflict", "error", "trouble", "difficulty", "help",
    "experience", "connection", "interaction", "contact", "agreement", "relationship",
    "integration", "compatibility"};
static const std::initializer_list<std::string_view> kGapInfinitiveVerbs = {
    "skip", "append", "process", "exclude", "include", "ignore", "inspect", "check", "read",
    "compare", "search", "use", "examine", "watch", "monitor", "extract", "delete", "remove",
    "keep", "consider", "edit", "test", "scan", "archive", "compress", "back up", "copy",
    "apply", "run", "execute", "install", "print", "display", "show", "load", "build", "change",
    "modify", "add", "send", "download", "update", "upgrade", "select", "try", "do", "make"};

NounPhrase Grammar::parseNp(int parent, bool inSubject) {
    // "twice as much memory", "three times as many files": the noun that many times over
    // (2倍のメモリ, 3倍のファイル).
    if (const size_t much = multipleAsMuchAt(p_); much > 0) {
        const size_t multiple = p_;
        const size_t mark = r_.nodes.size();
        // ("twice as much memory as gzip": what it is measured against, gzipの2倍のメモリ.)
        const size_t asOf = multipleAsOf(much);
        const size_t outerLimit = limit_;
        if (asOf > 0) limit_ = std::min(outerLimit, asOf);
        p_ = much + 1;
        NounPhrase inner = parseNp(parent, inSubject);
        limit_ = outerLimit;
        if (inner.head >= 0 && inner.det < 0 && !inner.pronoun && inner.asPossible < 0 &&
            (asOf == 0 || p_ == asOf)) {
            if (asOf > 0) {
                setClass(static_cast<int>(asOf), WordClass::Conjunction);
                ++p_;
                inner.multipleOf = std::make_unique<NounPhrase>(parseNp(parent, false));
                skipComparedDo();
            }
            inner.first = static_cast<int>(multiple);
            inner.multiple = static_cast<int>(multiple);
            setClass(inner.multiple, WordClass::Number);
            if (norm(multiple) != "twice")
                setClass(static_cast<int>(multiple + 1), WordClass::Noun);
            setClass(static_cast<int>(much - 1), WordClass::Adverb);
            inner.det = static_cast<int>(much);
            setClass(inner.det, WordClass::Determiner);
            return inner;
        }
        p_ = multiple;
        dropNodesFrom(mark);
    }
    // "as much permission to work with it as possible": the noun and its infinitive are
    // parsed before the closing "as possible", which the infinitive would take for its own
    // (それを扱うできるだけ多くの許可).
    if (const size_t close = asManyAsPossibleAt(p_);
        close > p_ + 3 && norm(close) == "as" && norm(close - 1) != "to" && [&] {
            for (size_t k = p_ + 3; k < close; ++k)
                if (norm(k) == "to") return true;
            return false;
        }()) {
        const size_t as = p_;
        const size_t mark = r_.nodes.size();
        const size_t outerLimit = limit_;
        p_ += 2;
        limit_ = std::min(outerLimit, close);
        NounPhrase inner = parseNp(parent, inSubject);
        limit_ = outerLimit;
        if (inner.head >= 0 && inner.det < 0 && !inner.pronoun && p_ == close) {
            inner.first = static_cast<int>(as);
            inner.asPossible = static_cast<int>(as);
            setClass(inner.asPossible, WordClass::Adverb);
            inner.det = static_cast<int>(as + 1);
            setClass(inner.det, WordClass::Determiner);
            setClass(static_cast<int>(close), WordClass::Conjunction);
            setClass(static_cast<int>(close + 1), WordClass::Adjective);
            p_ = close + 2;
            return inner;
        }
        p_ = as;
        dropNodesFrom(mark);
    }
    // ("Even a small change breaks the build": even that one, the subject said with でも,
    // 小さな変更でも.)
    if (inSubject && evenSubjectAt(p_)) {
        const size_t even = p_++;
        NounPhrase inner = parseNp(parent, inSubject);
        if (inner.head >= 0 && !inner.next && !inner.pronoun) {
            inner.even = static_cast<int>(even);
            inner.first = static_cast<int>(even);
            setClass(inner.even, WordClass::Adverb);
            return inner;
        }
        p_ = even;
    }
    // "available for no more than the cost of distribution plus a nominal fee": a bound on an
    // amount, said after it (…を加えた額以下で).
    if (norm(p_) == "no" && norm(p_ + 1) == "more" && norm(p_ + 2) == "than" &&
        canStartNp(p_ + 3) && !isNumber(p_ + 3) && !placeholderAt(p_ + 3) && !isPronoun(p_ + 3)) {
        const size_t bound = p_;
        p_ += 3;
        NounPhrase inner = parseNp(parent, inSubject);
        if (inner.head >= 0) {
            inner.noMoreThan = static_cast<int>(bound);
            inner.first = static_cast<int>(bound);
            setClass(static_cast<int>(bound), WordClass::Adverb);
            setClass(static_cast<int>(bound + 1), WordClass::Adverb);
            setClass(static_cast<int>(bound + 2), WordClass::Conjunction);
            return inner;
        }
        p_ = bound;
    }
    // "produce \"uncompressed GIFs\"", "is called a \"linked worktree\"": a term of several
    // words in quotes is one noun phrase, said in 「」; an article before it says nothing of
    // its own. (Before a noun it names a kind of that noun, read as a name is.)
    if (const size_t open = isArticle(norm(p_)) ? p_ + 1 : p_;
        quotedTerms_.count(static_cast<int>(open))) {
        const size_t start = p_;
        const size_t close = static_cast<size_t>(quotedTerms_.find(static_cast<int>(open))->second);
        const bool beforeNoun = at(close + 1) && isNounLike(close + 1) && !isPrep(close + 1) &&
                                !isFunctionWord(close + 1) &&
                                !reading(close + 1, WordClass::Verb, kInflEd);
        const auto quote = [&](NounPhrase& term) {
            term.quoteOpen = static_cast<int>(open);
            term.quoteClose = static_cast<int>(close);
            setClass(term.quoteOpen, WordClass::Punctuation);
            setClass(term.quoteClose, WordClass::Punctuation);
            p_ = close + 1;
        };
        p_ = open + 1;
        NounPhrase inner = parseNp(parent, inSubject);
        if (inner.head >= 0 && p_ == close && inner.quoteOpen < 0 && beforeNoun) {
            // ("finding \"too many levels of symbolic links\" problems", "the \"quiet mode\"
            // option": the term says which kind of the noun after it, 「…」問題.)
            quote(inner);
            NounPhrase kind = parseNp(parent, inSubject);
            if (kind.head >= 0 && !kind.ownerPhrase && kind.det < 0 && kind.possessor < 0 &&
                !kind.pronoun && kind.first == static_cast<int>(close) + 1) {
                if (open != start) {
                    kind.det = static_cast<int>(start);
                    setClass(kind.det, WordClass::Determiner);
                }
                kind.first = static_cast<int>(start);
                kind.ownerPhrase = std::make_unique<NounPhrase>(std::move(inner));
                return kind;
            }
        } else if (inner.head >= 0 && p_ == close && inner.quoteOpen < 0) {
            if (open == start || inner.det < 0) {
                if (open != start) {
                    inner.det = static_cast<int>(start);
                    setClass(inner.det, WordClass::Determiner);
                }
                inner.first = static_cast<int>(start);
                quote(inner);
                // ("the \"main worktree\" prepared by git-init(1)": a participle after the
                // quotes describes the term.)
                if (!inner.relative && reading(p_, WordClass::Verb, kInflEd) && isPrep(p_ + 1) &&
                    parseParticiplePhrase(inner, inner.node, inSubject)) {
                    inner.last = static_cast<int>(p_) - 1;
                    closeNode(inner.node, inner.last);
                }
                // ("or \"detached HEAD\" if none": where there is none of the other,
                // 「切り離されたHEAD」（ない場合）.)
                if (!inner.relative && norm(p_) == "if" && norm(p_ + 1) == "none" &&
                    (!at(p_ + 2) || isPunct(p_ + 2))) {
                    inner.ifAny = static_cast<int>(p_);
                    p_ += 2;
                }
                return inner;
            }
        }
        p_ = start;
    }
    const bool ofObject = ofObject_;
    ofObject_ = false;
    const bool listItem = listItem_;
    listItem_ = false;
    const bool ppObject = ppObject_;
    ppObject_ = false;
    const bool wasPpObject = inPpObject_;
    inPpObject_ = ppObject;
    const bool wasListItem = inListItem_;
    inListItem_ = listItem;
    const int siblingPrep = siblingPrep_;
    siblingPrep_ = -1;
    NounPhrase np;
    np.first = static_cast<int>(p_);
    np.node = newNode(NodeCode::NounPhrase, parent, np.first);
    // (Inside the object of a verb of putting or setting, a phrase of "in" says where:
    // "set the address of the proxy in the network settings".)
    struct PlacedGuard {
        bool& at;
        bool was;
        ~PlacedGuard() { at = was; }
    } placedGuard{placedObject_, placedObject_};
    if (!inSubject && !ppObject && np.first > 0 && verbReading(static_cast<size_t>(np.first) - 1) &&
        placingVerb(verbReading(static_cast<size_t>(np.first) - 1)->lemma))
        placedObject_ = true;
    const bool outerSubject = inSubject_;
    inSubject_ = inSubject;
    // ("use \"make check\"": the name in its quotes.)
    auto quoted = quotedNames_.find(static_cast<int>(p_));
    // ("'a' and 'i' attributes": names in quotes before their noun name which ones.)
    if (quoted != quotedNames_.end() && quoted->second == static_cast<int>(p_) + 2) {
        const auto second = quotedNames_.find(static_cast<int>(p_) + 4);
        const std::vector<int> names = quotedNameListAt(p_);
        const size_t noun = !names.empty() ? static_cast<size_t>(names.back()) + 3
                            : isOneOf(norm(p_ + 3), {"and", "or"}) &&
                                    second != quotedNames_.end() &&
                                    second->second == static_cast<int>(p_) + 6
                                ? p_ + 7
                                : p_ + 3;
        if (has(noun, WordClass::Noun) && isNounLike(noun) && !quotedNames_.count(static_cast<int>(noun)))
            quoted = quotedNames_.end();
    }
    if (quoted != quotedNames_.end()) {
        np.quoteOpen = quoted->first;
        setClass(np.quoteOpen, WordClass::Punctuation);
        ++p_;
    }
    // ("Set 'a' and 'i' attributes": one word alone in quotes is the name, even an article.)
    if (quoted != quotedNames_.end() && quoted->second == static_cast<int>(p_) + 1 &&
        commandNames_.count(static_cast<int>(p_)) &&
        // (so is a word of no noun's kind: "'never' will ...")
        (isArticle(norm(p_)) || (!has(p_, WordClass::Noun) && has(p_, WordClass::Adverb)))) {
        np.head = static_cast<int>(p_++);
        setClass(np.head, WordClass::Noun);
    } else {
        parseNpCore(np);
        // ("zstd compressed archives", "the emacsen-common installed state file", "the
        // highest priority installed alternatives": a participle inside a run of nouns
        // describes the nouns after it; those before it say whose they are, emacsen-commonの
        // インストールされた状態ファイル.) (In a subject only with the clause's verb after.)
        if (np.head >= 0 && np.head == static_cast<int>(p_) - 1 && !np.pronoun &&
            np.quoteOpen < 0 && isNounLike(static_cast<size_t>(np.head)) &&
            !isPronoun(static_cast<size_t>(np.head)) && reading(p_, WordClass::Verb, kInflEd) &&
            endsWith(norm(p_), "ed") && !isNounLike(p_) && !isFunctionWord(p_) &&
            !isCapitalised(p_) && [&] {
                size_t k = p_ + 1;
                // (no place in the text nor a name it is given: "the terms described here",
                // "the options listed below", "a language called ABC")
                const Reading* ed = reading(p_, WordClass::Verb, kInflEd);
                if (ed && isOneOf(ed->lemma, {"call", "name", "entitle", "label", "term"}))
                    return false;
                while (at(k) && k < p_ + 4 && has(k, WordClass::Noun) && isNounLike(k) &&
                       !has(k, WordClass::Adverb) && !isPrep(k) && !isFunctionWord(k) &&
                       !isDeterminer(k) && !isPronoun(k) && !keepsCapitals(k) &&
                       !isOneOf(norm(k), {"above", "below", "here", "there", "first", "last",
                                          "later", "earlier"}))
                    ++k;
                if (k == p_ + 1) return false;
                if (inSubject || inSubject_)
                    return at(k) && (isBe(norm(k)) || isModal(norm(k)) ||
                                     (reading(k, WordClass::Verb, kInflS) && !isNounOnly(k)));
                return (inPpObject_ || verbObject_) &&
                       (!at(k) || isPunct(k) || isPrep(k) || isOneOf(norm(k), {"and", "or"}));
            }()) {
            auto owner = std::make_unique<NounPhrase>(std::move(np));
            np = NounPhrase{};
            np.first = owner->first;
            np.node = owner->node;
            owner->last = static_cast<int>(p_) - 1;
            owner->node = newNode(NodeCode::NounPhrase, np.node, owner->first);
            closeNode(owner->node, owner->last);
            parseNpCore(np);
            np.ownerPhrase = std::move(owner);
        }
    }
    // "about 30 % smaller files than gzip": a measure before a comparative grades it; the
    // noun after the comparative is the phrase's own.
    if (np.head >= 0 && np.number >= 0 && np.det < 0 && np.possessor < 0 &&
        np.adjectives.empty() && np.nounMods.empty() &&
        isOneOf(norm(static_cast<size_t>(np.head)), {"%", "percent", "times"}) && at(p_) &&
        degree(static_cast<int>(p_)) == "もっと" && isNounLike(p_ + 1) && !isPrep(p_ + 1)) {
        const size_t save = p_;
        np.measureUnit = np.head;
        np.measureNumber = np.number;
        np.measureApprox = np.approx;
        np.head = np.number = np.approx = -1;
        parseNpCore(np);
        if (np.head < 0 || comparedAdjective(np) < 0) {
            p_ = save;
            np.adjectives.clear();
            np.nounMods.clear();
            np.head = np.measureUnit;
            np.number = np.measureNumber;
            np.approx = np.measureApprox;
            np.measureUnit = np.measureNumber = np.measureApprox = -1;
        }
    }
    if (quoted != quotedNames_.end()) {
        if (static_cast<int>(p_) == quoted->second) {
            np.quoteClose = quoted->second;
            setClass(np.quoteClose, WordClass::Punctuation);
            ++p_;
        } else {
            np.quoteOpen = -1;
        }
    }
    // "the file 'fontnames'", "the option 'quiet'": a name in quotes after the noun is what
    // it is called, said after it in quotes of its own (ファイル「fontnames」).
    if (np.head >= 0 && !np.pronoun && np.quoteOpen < 0 &&
        reading(static_cast<size_t>(np.head), WordClass::Noun)) {
        const auto name = quotedNames_.find(static_cast<int>(p_));
        if (name != quotedNames_.end() && name->second == static_cast<int>(p_) + 2) {
            np.nameQuote = static_cast<int>(p_);
            p_ += 3;
            if (const auto second = quotedNames_.find(static_cast<int>(p_) + 1);
                isOneOf(norm(p_), {"and", "or"}) && second != quotedNames_.end() &&
                second->second == static_cast<int>(p_) + 3) {
                np.quotedConj = static_cast<int>(p_);
                np.quotedMod2 = static_cast<int>(p_) + 1;
                p_ += 4;
            }
        }
    }
    inSubject_ = outerSubject;
    // "Unicode, Inc.", "Example Software Ltd.": a company's name with the mark of its kind.
    if (np.head >= 0 && !np.pronoun && isCapitalised(static_cast<size_t>(np.head)) &&
        norm(p_) == "," &&
        isOneOf(norm(p_ + 1), {"inc.", "inc", "ltd.", "ltd", "llc", "corp.", "gmbh", "co."})) {
        np.company = static_cast<int>(p_ + 1);
        setClass(static_cast<int>(p_), WordClass::Punctuation);
        setClass(np.company, WordClass::ProperNoun);
        p_ += 2;
        np.last = static_cast<int>(p_) - 1;
    }
    // "John's book": the phrase so far owns the next one.
    while (at(p_) && norm(p_) == "'s" && np.head >= 0 && !np.pronoun &&
           (possessiveAlways_ || canStartNp(p_ + 1)) && !isBe(norm(p_ + 1))) {
        setClass(static_cast<int>(p_), WordClass::Particle);
        ++p_;
        NounPhrase owned;
        owned.first = np.first;
        owned.node = np.node;
        // ("none of APT's priorities": the part is taken of what the owner owns.)
        std::swap(owned.partOf, np.partOf);
        owned.ownerPhrase = std::make_unique<NounPhrase>(std::move(np));
        // (What is owned stands where its owner stood: in a subject it is the subject's head,
        // so "Debian's tool aims to ..." keeps aims as the verb.)
        inSubject_ = inSubject;
        parseNpCore(owned);
        inSubject_ = outerSubject;
        np = std::move(owned);
    }
    // "Copyright remains Eric Young's": an owner standing alone for what it owns.
    if (at(p_) && norm(p_) == "'s" && np.head >= 0 && !np.pronoun &&
        (!at(p_ + 1) || isPunct(p_ + 1))) {
        np.ownWord = static_cast<int>(p_++);
        setClass(np.ownWord, WordClass::Particle);
        np.last = np.ownWord;
    }
    // "a directory of its own", "directories of their own": one that is the owner's alone
    // (独自のディレクトリ), said before the noun.
    if (at(p_ + 2) && norm(p_) == "of" && np.head >= 0 && !np.pronoun &&
        isPossessivePronoun(norm(p_ + 1)) && norm(p_ + 2) == "own") {
        np.ofOwn = static_cast<int>(p_);
        setClass(np.ofOwn, WordClass::Preposition);
        setClass(np.ofOwn + 1, WordClass::Pronoun);
        setClass(np.ofOwn + 2, WordClass::Adjective);
        p_ += 3;
        np.last = np.ofOwn + 2;
    }
    // Prepositional phrases that modify the noun: "of" always; others while the verb is
    // still to come (a subject) — after the verb they go to the verb.
    // After be, "for" and "about" describe the noun said to be ("is a license for software":
    // ソフトウェアのためのライセンス) — not after "there is", whose "for" says where.
    // ("is not a candidate for backup", "is also a tool for X": so after be and an adverb.)
    const bool complement =
        !inSubject && np.first > 1 &&
        ((isBe(norm(static_cast<size_t>(np.first) - 1)) &&
          norm(static_cast<size_t>(np.first) - 2) != "there") ||
         (np.first > 2 &&
          isOneOf(norm(static_cast<size_t>(np.first) - 1),
                  {"not", "also", "still", "only", "often", "usually", "always", "never"}) &&
          isBe(norm(static_cast<size_t>(np.first) - 2)) &&
          norm(static_cast<size_t>(np.first) - 3) != "there"));
    // ("The right to copy the file is ...": the infinitive of such a noun is no phrase of
    // "to", even in a subject; see below.)
    // "is a Bash script with special syntax", "is in a .c file with the same name": after be
    // (or be and a preposition), "with" says what the noun has (構文を持つスクリプト).
    const auto withAfterBe = [&] {
        if (norm(p_) != "with" || np.head < 0 || np.pronoun || inSubject ||
            np.head != static_cast<int>(p_) - 1)
            return false;
        // ("a problem with the code", "a conflict with X": what it concerns, not what it has.)
        const Reading* noun = reading(static_cast<size_t>(np.head), WordClass::Noun);
        if (!noun || isOneOf(noun->lemma, kNounsOfWhatConcerns))
            return false;
        const size_t f = static_cast<size_t>(np.first);
        return (f > 1 && complement) ||
               (f > 2 && isPrep(f - 1) && isBe(norm(f - 2)) && norm(f - 3) != "there") ||
               // ("erase the first block on a device with a disk label": after the object of
               // a phrase of place, "with a" and a noun is what that thing has, ディスク
               // ラベルのあるデバイス.)
               (f > 1 && inPpObject_ && isOneOf(norm(f - 1), {"on", "in", "into", "onto"}) &&
                isOneOf(norm(p_ + 1), {"a", "an"}) && isNounLike(p_ + 2) && !isPrep(p_ + 2)) ||
               // ("creates a new session with a single window", "print a line with a
               // checksum": what is made or printed is made with what it has, 1つのウィンドウを
               // 持つセッション; a tool or a manner would not follow "a".)
               (f > 0 && !inPpObject_ && verbReading(f - 1) &&
                isOneOf(verbReading(f - 1)->lemma, {"create", "print", "generate", "produce"}) &&
                isOneOf(norm(p_ + 1), {"a", "an", "one", "two", "several", "multiple"}) &&
                (isNounLike(p_ + 2) || (isAdjective(p_ + 2) && isNounLike(p_ + 3))) &&
                !isPrep(p_ + 2));
    };
    // "between users with different privileges", "replaced by a process with the same PID":
    // inside a phrase of a preposition, "with" and a kind picked out among others says what
    // the noun has (異なる権限を持つユーザー); after a verb's object it is more often the
    // means ("create builds with different options").
    const auto withWhichKind = [&] {
        if (!(ppObject || ofObject) || inSubject || norm(p_) != "with" || np.head < 0 ||
            np.pronoun || np.head != static_cast<int>(p_) - 1)
            return false;
        const Reading* noun = reading(static_cast<size_t>(np.head), WordClass::Noun);
        if (!noun || isOneOf(noun->lemma, kNounsOfWhatConcerns))
            return false;
        const std::string& a = norm(p_ + 1);
        const bool kind =
            (isOneOf(a, {"different", "particular", "specific", "identical", "similar"}) &&
             isNounLike(p_ + 2) && !isPrep(p_ + 2)) ||
            (isOneOf(a, {"the", "a", "an"}) &&
             isOneOf(norm(p_ + 2), {"same", "particular", "specific", "different"}) &&
             isNounLike(p_ + 3) && !isPrep(p_ + 3));
        return kind;
    };
    // "signed by the archive key for this release", "is in the cvs repository for
    // freedesktop.org": after the verb, a part or a property of a thing still takes the
    // "for" that names the thing (このリリースのアーカイブ鍵); not a purpose, a length of time
    // or the details one looks for.
    const auto partForItsThing = [&](const NounPhrase& n, bool subject) {
        if (subject || norm(p_) != "for" || n.head < 0 || n.pronoun ||
            n.head != static_cast<int>(p_) - 1 || !n.pps.empty())
            return false;
        const Reading* noun = reading(static_cast<size_t>(n.head), WordClass::Noun);
        if (!noun || !isPartOfItsFor(std::string_view(noun->lemma).substr(
                         noun->lemma.rfind(' ') == std::string::npos ? 0 : noun->lemma.rfind(' ') + 1)))
            return false;
        size_t k = p_ + 1;
        if (at(k) && isOneOf(norm(k), {"the", "this", "that", "these", "those", "each", "its",
                                       "their", "your", "our", "a", "an", "every"}))
            ++k;
        if (!at(k) || isNumber(k) || reading(k, WordClass::Verb, kInflIng)) return false;
        // (Not the last of a list, whose "for" is the whole list's; not what is used for a
        // thing, nor what one is sent to see about it (Xについては参照); not "for a system
        // account to be created", the subject of an infinitive.)
        const size_t f = static_cast<size_t>(n.first);
        if (f > 0 && (isOneOf(norm(f - 1), {"and", "or", "and/or", ","}) ||
                      (verbReading(f - 1) &&
                       isOneOf(verbReading(f - 1)->lemma, {"use", "see", "refer to", "consult"}))))
            return false;
        for (size_t j = k; j < k + 5 && at(j + 1) && !isPunct(j); ++j)
            if (norm(j) == "to" && (verbReading(j + 1) || isBe(norm(j + 1)))) return false;
        const std::string& w = norm(k);
        return !isPurposeNoun(w) && !isTimeWord(w) && !isTimeNoun(w) &&
               !isOneOf(w, {"any", "more", "details", "detail", "information", "while", "now",
                            "all", "some", "example", "instance", "you", "me", "us", "them"});
    };
    const auto infinitiveOfNoun = [&] {
        if (norm(p_) != "to" || np.head < 0 || !verbReading(p_ + 1) || isNounOnly(p_ + 1))
            return false;
        const Reading* hr = reading(static_cast<size_t>(np.head), WordClass::Noun);
        // ("The tools to change the file are installed": in a subject, to before a verb and
        // its object's determiner opens the noun's infinitive, no phrase of the verb as a
        // noun.)
        if (inSubject && infinitiveAt(p_) && !np.pronoun) return true;
        // (a compound by its last word: "a copyright license to reproduce ...")
        return hr && (isOneOf(hr->lemma, kInfinitiveNouns) ||
                      isOneOf(std::string_view(hr->lemma).substr(hr->lemma.rfind(' ') + 1),
                              {"license", "licence", "permission", "right"}));
    };
    // ("Blank lines directly after a line ... do not display": how close, before the
    // subject's phrase of time or place.)
    int close = -1;
    if (inSubject && np.head >= 0 && np.pps.empty() &&
        isOneOf(norm(p_), {"directly", "immediately", "right", "just"}) &&
        isOneOf(norm(p_ + 1), {"after", "before"}) && canStartNp(p_ + 2) && !isPronoun(p_ + 2)) {
        close = static_cast<int>(p_++);
        setClass(close, WordClass::Adverb);
    }
    while (at(p_) && isPrep(p_) && np.head >= 0 &&
           (canStartNp(p_ + 1) || sharedObjectChain(p_ + 1) >= 0) &&
           // ("Any filename after -- will not be ...": the end of the options named after
           // the subject's noun is no clause of its own.)
           (!startsSubordinate(p_) ||
            (inSubject && isOneOf(norm(p_), {"after", "before"}) && norm(p_ + 1) == "--" &&
             toks_[p_ + 1].kind == TokenKind::Other) ||
            // ("The part after the last slash is ...": a piece of text placed after another.)
            (inSubject && isOneOf(norm(p_), {"after", "before"}) && !np.pronoun &&
             np.pps.empty() && np.head == static_cast<int>(p_) - 1 &&
             isPieceOfText(norm(static_cast<size_t>(np.head))) && [&] {
                 for (size_t k = p_ + 1; at(k) && k < p_ + 5 && !isPunct(k); ++k)
                     if (isOneOf(norm(k), {"slash", "colon", "dot", "period", "comma",
                                           "semicolon", "hyphen", "dash", "bracket",
                                           "parenthesis", "quote", "marker", "prefix"}))
                         return true;
                 return false;
             }())) &&
           !infinitiveOfNoun() && !prepRelativeAt(p_) &&
           // ("our bug tracker as well as an overview": both, joined below.)
           !(inSubject && norm(p_) == "as well as") &&
           // ("prevents other processes from writing": what the verb keeps them from doing.)
           !(preventObject_ && norm(p_) == "from" && reading(p_ + 1, WordClass::Verb, kInflIng)) &&
           // ("use this software and its documentation for any purpose": what it is used
           // for is the verb's.)
           // (Not the suitability of a thing for any purpose: that is the thing's.)
           !(norm(p_) == "for" && norm(p_ + 1) == "any purpose" &&
             !(np.head >= 0 && isOneOf(norm(static_cast<size_t>(np.head)),
                                       {"suitability", "fitness"}))) &&
           (norm(p_) == "of" || ((inSubject || headline_) && !verbReading(p_)) ||
            // ("a short listing of every package in the cache", "the number of inodes in the
            // file system": after "of", the things counted or listed are those in the place,
            // キャッシュ内のすべてのパッケージ.)
            // (Not a phrase of manner: "in the style of ls", "in one place".)
            // (So does a plural object of the verb its "in": "follow symbolic links in the
            // source", ソース内のシンボリックリンク; not rights, which are held in a thing.)
            // (And a plural object of any preposition its "in": "remove the comments from the
            // indicated lines in the file", ファイル内の指定された行.)
            ((ofObject || (ppObject && !inSubject && norm(p_) == "in") ||
              (!inSubject && !ppObject && norm(p_) == "in" && verbBeforeObject(np.first) &&
               !placingVerb(verbBeforeObject(np.first)->lemma) &&
               !isOneOf(norm(static_cast<size_t>(np.head)), {"rights", "right", "interest", "interests"}))) &&
             isOneOf(norm(p_), {"in", "from"}) && np.pps.empty() &&
             // (A singular one too, after "of" or another preposition, but for a place by its
             // name or path and inside what is put or set.)
             (((ofObject || ppObject) && !placedObject_ && at(p_ + 1) &&
               !isCapitalised(p_ + 2) && !isCapitalised(p_ + 1) &&
               toks_[p_ + 1].kind == TokenKind::Word && norm(p_ + 1) != "any" &&
               toks_[static_cast<size_t>(np.head)].kind == TokenKind::Word &&
               !(ppPrep_ >= 0 && isOneOf(norm(static_cast<size_t>(ppPrep_)), {"about", "on"})) &&
               !isOneOf(norm(static_cast<size_t>(np.head)),
                        {"form", "format", "way", "order", "mode", "style", "case", "fashion"})) ||
              reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) ||
              (np.det >= 0 && isOneOf(norm(static_cast<size_t>(np.det)), {"every", "each", "all"})) ||
              // ("accessing a .gitignore file in the working tree", "override some file in a
              // package": a singular object of a verb that neither puts nor sets it is the one
              // a container holds, 作業ツリー内の.gitignoreファイル.)
              // (Not what is unpacked into a place: "Extract the archive in the directory".)
              (norm(p_) == "in" && np.det >= 0 &&
               !(verbBeforeObject(np.first) &&
                 isOneOf(verbBeforeObject(np.first)->lemma,
                         {"extract", "unpack", "unzip", "untar", "download", "check out",
                          "checkout", "clone", "expand", "generate", "build", "open"})) &&
               [&] {
                  for (size_t k = p_ + 1; k < p_ + 4 && at(k) && !isPunct(k); ++k)
                      if (isOneOf(norm(k), {"stream", "tree", "package", "archive", "directory",
                                            "repository", "database", "cache", "buffer",
                                            "folder", "subdirectory", "tarball", "file system",
                                            "filesystem", "working tree", "image"}))
                          return at(k + 1) ? isPunct(k + 1) || isPrep(k + 1) ||
                                                 isOneOf(norm(k + 1), {"and", "or", "that",
                                                                       "which", "when", "if"})
                                           : true;
                  return false;
              }())) &&
             !mannerPhraseAt(p_)) ||
            // ("scans the font directories on the system", "a location on the file system":
            // what a system or a disk holds, システム上の; not where a thing is put.)
            (!inSubject && norm(p_) == "on" && np.pps.empty() && !np.pronoun &&
             systemNounAfter(p_) &&
             !(verbBeforeObject(np.first) &&
               placingVerb(verbBeforeObject(np.first)->lemma))) ||
            // ("prevent their interpretation by the shell": an act named by its noun takes
            // its doer after by, シェルによる解釈; not a means, "by default", "by using".)
            (!inSubject && norm(p_) == "by" && actByItsDoer(np) && isDeterminer(p_ + 1) &&
             doerNounAt(p_ + 2)) ||
            // ("an addition to, deletion from, or modification of the contents": prepositions
            // sharing their object after nouns.)
            nounsShareObject(p_ + 1) ||
            // ("the one in the list", "the one at the offset": the phrase says which one is
            // meant, 一覧のもの.)
            (np.pronoun && np.pps.empty() && np.det >= 0 &&
             norm(static_cast<size_t>(np.head)) == "one" && !isOneOf(norm(p_), {"by", "for"})) ||
            likeAfterNoun(np, inSubject) ||
            // ("the number of blocks per group", "a list of sizes, the number of blocks per
            // group, ...": inside another phrase or a list, a rate is the noun's, グループあたり
            // のブロック数.)
            // ("for channels inside the secure channel", "for use inside a desktop session":
            // inside another phrase, where the thing is, 安全なチャネルの中のチャネル.)
            (isOneOf(norm(p_), {"inside", "outside"}) && ppObject && !inSubject && !np.pronoun &&
             np.pps.empty()) ||
            (norm(p_) == "per" && (ofObject || ppObject || listItem) && !np.pronoun &&
             np.number < 0 &&
             !(np.det >= 0 && (isQuantifier(norm(static_cast<size_t>(np.det))) ||
                               unitCount(norm(static_cast<size_t>(np.det))))) &&
             has(p_ + 1, WordClass::Noun) && !isFunctionWord(p_ + 1)) ||
            (sharedObject_ && sharedObject_->head < 0 && static_cast<int>(p_) == sharedLast_) ||
            // ("a manual for beginners and a reference for experts": the phrase the item
            // before has.)
            // (In a list joined by commas, any phrase: "a manual for self-study, and a
            // reference on shell scripting".)
            (siblingPrep >= 0 &&
             (listItem || norm(p_) == norm(static_cast<size_t>(siblingPrep)))) ||
            // ("serves as a reference for developers", "as a manual on shell scripting": the
            // role's own phrase.)
            (ppPrep_ >= 0 && norm(static_cast<size_t>(ppPrep_)) == "as" &&
             np.first == ppPrep_ + 1 && isOneOf(norm(p_), {"for", "on", "about"})) ||
            // ("except for those based on net income", "remove those in the list": the things
            // "those" stands for are the ones the phrase describes, …に基づくもの.)
            (np.pronoun && np.pps.empty() && norm(static_cast<size_t>(np.head)) == "those" &&
             np.head == static_cast<int>(p_) - 1 &&
             isOneOf(norm(p_), {"in", "on", "at", "based on", "under", "within", "inside",
                                "outside", "without", "like", "from"})) ||
            // ("everyone in the group": who of the group.)
            (np.pronoun && isOneOf(norm(static_cast<size_t>(np.head)),
                                   {"everyone", "everybody", "anyone", "anybody", "someone",
                                    "somebody", "nobody"}) &&
             isOneOf(norm(p_), {"in", "on", "at", "from"})) ||
            (complement && isOneOf(norm(p_), {"for", "about"}) &&
             norm(static_cast<size_t>(np.head)) != "same") ||
            partForItsThing(np, inSubject) ||
            withAfterBe() || withWhichKind() ||
            betweenOfNoun(np, ppObject) ||
            // ("in advertising or publicity pertaining to the software": what the noun is
            // about, ソフトウェアに関する宣伝; such a phrase describes a thing, never an act.)
            (!np.pronoun && isOneOf(norm(p_), {"relating to", "pertaining to"})) ||
            // ("with no claim as to its suitability": what a claim or a statement is on is
            // the noun's, その適合性についての主張.)
            (!np.pronoun && np.pps.empty() && np.head == static_cast<int>(p_) - 1 &&
             norm(p_) == "as to") ||
            // ("displays information about the packages", "suppress warnings about unused
            // variables": what a piece of information is about is the noun's, パッケージについて
            // の情報, not the act's; "for information about X" is the scene set, Xについての
            // 情報は.) (A term's last word names it: "background information", "debug
            // information".)
            (!np.pronoun && np.pps.empty() && np.head == static_cast<int>(p_) - 1 &&
             !(ppPrep_ >= 0 && norm(static_cast<size_t>(ppPrep_)) == "for") &&
             isOneOf(norm(p_), {"about", "regarding", "concerning"}) &&
             isOneOf(std::string_view(norm(static_cast<size_t>(np.head)))
                         .substr(norm(static_cast<size_t>(np.head)).rfind(' ') + 1),
                     {"information", "info", "details", "detail", "messages", "message",
                      "warnings", "warning", "notes", "note", "questions", "question",
                      "documentation", "statistics", "report", "reports", "comments",
                      "comment", "hints", "tips", "advice", "explanation", "explanations",
                      "description", "feedback", "notice", "notices", "complaints",
                      "remarks", "discussion"})) ||
            // ("the part after the last slash", "shown in parentheses after the name": a
            // piece of text placed before or after another is the noun's, 最後のスラッシュの後
            // の部分.)
            (!np.pronoun && np.pps.empty() && np.head == static_cast<int>(p_) - 1 &&
             isOneOf(norm(p_), {"after", "before"}) && canStartNp(p_ + 1) &&
             !looksLikeClauseAt(p_ + 1) &&
             isPieceOfText(norm(static_cast<size_t>(np.head)))) ||
            *ownedPhrase(np, norm(p_)))) {
        if (parseForInfinitive(np)) break;
        // "translations of it", "copies of it": of the thing just named, said as its
        // (その翻訳), not それの.
        if (norm(p_) == "of" && norm(p_ + 1) == "it" && np.head >= 0 && !np.pronoun &&
            np.possessor < 0 && np.pps.empty() && np.thereof < 0 &&
            (np.det < 0 || isArticle(norm(static_cast<size_t>(np.det)))) &&
            (!at(p_ + 2) || isPunct(p_ + 2) || isModal(norm(p_ + 2)) || isBe(norm(p_ + 2)) ||
             isPrep(p_ + 2) || isOneOf(norm(p_ + 2), {"and", "or"}))) {
            setClass(static_cast<int>(p_), WordClass::Preposition);
            np.thereof = static_cast<int>(p_ + 1);
            setClass(np.thereof, WordClass::Pronoun);
            p_ += 2;
            break;
        }
        // (what it is like is no subject of its own: "options like the program prefix option")
        const bool has = withAfterBe() || withWhichKind();
        np.pps.push_back(parsePp(np.node, inSubject && norm(p_) != "like"));
        np.pps.back().has = has;
        if (close >= 0 && np.pps.size() == 1) np.pps.back().close = close;
    }
    if (close >= 0 && np.pps.empty()) --p_;
    // "the Program or any modifications thereof": of the thing just named (その変更).
    if (np.head >= 0 && !np.pronoun && np.possessor < 0 && norm(p_) == "thereof") {
        np.thereof = static_cast<int>(p_++);
        setClass(np.thereof, WordClass::Adverb);
    }
    // "a file named out.txt", "a directory called Backup": the name it goes by, after a
    // comma too ("a library, called libfoo in the source").
    // ("a section entitled \"History\"": a title in quotes, of several words too.)
    const size_t nm = norm(p_) == "," && isNamingWord(p_ + 1) ? p_ + 1 : p_;
    if (np.head >= 0 && !np.pronoun && np.pps.empty() && isNamingWord(nm) &&
        isOneOf(norm(nm + 1), {"\"", "'"})) {
        size_t k = nm + 2;
        while (at(k) && k < nm + 12 && norm(k) != norm(nm + 1)) ++k;
        if (at(k) && k > nm + 2 && norm(k) == norm(nm + 1)) {
            if (nm != p_) setClass(static_cast<int>(p_), WordClass::Punctuation);
            np.named = static_cast<int>(nm);
            np.namedClose = static_cast<int>(k);
            p_ = k + 1;
        }
    }
    if (np.named < 0 && np.head >= 0 && !np.pronoun && np.pps.empty() && isNamingWord(nm) &&
        at(nm + 1) &&
        (toks_[nm + 1].kind == TokenKind::Other || isAllCaps(nm + 1) ||
         (isCapitalised(nm + 1) && !isSubjectPronoun(norm(nm + 1))) || !known(nm + 1)) &&
        (!at(nm + 2) || isPunct(nm + 2) || isPrep(nm + 2) || isFunctionWord(nm + 2) ||
         subordinator(norm(nm + 2)))) {
        if (nm != p_) setClass(static_cast<int>(p_), WordClass::Punctuation);
        np.named = static_cast<int>(nm);
        p_ = nm + 2;
    }
    // "a commit in progress", "the user ID in question": an adjective of several words
    // opened by "in" after the noun describes it as one before it would (進行中のコミット).
    if (np.head >= 0 && !np.pronoun && at(p_) && norm(p_).size() > 3 &&
        norm(p_).compare(0, 3, "in ") == 0 && reading(p_, WordClass::Adjective) &&
        !has(p_, WordClass::Noun) && !has(p_, WordClass::Adverb) &&
        !has(p_, WordClass::Preposition)) {
        setClass(static_cast<int>(p_), WordClass::Adjective);
        np.adjectives.push_back(static_cast<int>(p_++));
    }
    // "the branch checked out", "the revision currently checked out": a participle the
    // lexicon holds whole as an adjective, after the noun (with an adverb in -ly before it),
    // describes it as one before it would (現在チェックアウトされているブランチ).
    {
        const size_t a = at(p_) && endsWith(norm(p_), "ly") && norm(p_) != "only" && isAdverb(p_)
                             ? p_ + 1
                             : p_;
        const size_t sp = at(a) ? norm(a).find(' ') : std::string::npos;
        if (np.head >= 0 && !np.pronoun && sp != std::string::npos &&
            endsWith(norm(a).substr(0, sp), "ed") && reading(a, WordClass::Adjective) &&
            !has(a, WordClass::Noun) && !has(a, WordClass::Verb) &&
            !has(a, WordClass::Preposition) && !has(a, WordClass::Adverb)) {
            if (a != p_) {
                setClass(static_cast<int>(p_), WordClass::Adverb);
                np.adjectives.push_back(static_cast<int>(p_));
            }
            setClass(static_cast<int>(a), WordClass::Adjective);
            np.adjectives.push_back(static_cast<int>(a));
            p_ = a + 1;
        }
    }
    // "a path relative to the current directory", "files larger than 10 MB", "a version
    // different from the default": an adjective and its phrase after the noun describe it.
    // ("anyone familiar with Yacc", "something similar to gzip": so after an indefinite
    // pronoun.)
    // ("a file transfer program, similar to ftp(1)": so after a comma, when the phrase closes
    // before the next comma or the end.)
    const bool commaSimilar = np.head >= 0 && !np.pronoun && !np.postObject && norm(p_) == "," &&
                              isOneOf(norm(p_ + 1), {"similar", "identical", "equivalent"}) &&
                              isOneOf(norm(p_ + 2), {"to", "with"}) && postAdjectiveAt(p_ + 1);
    if (np.head >= 0 && !np.postObject && (postAdjectiveAt(p_) || commaSimilar) &&
        (!np.pronoun || isOneOf(norm(static_cast<size_t>(np.head)),
                                {"anyone", "anybody", "everyone", "everybody", "someone",
                                 "somebody", "anything", "something", "everything"}))) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        const size_t adj = commaSimilar ? p_ + 1 : p_;
        p_ = adj + 2;
        auto object = std::make_unique<NounPhrase>(parseNp(np.node, false));
        // (a clause of which after the likeness's own comma is left to the aside below)
        if (object->head >= 0 &&
            (!commaSimilar ||
             ((!at(p_) || isPunct(p_)) && !(object->relative && object->relativeComma >= 0)))) {
            if (commaSimilar) setClass(static_cast<int>(save), WordClass::Punctuation);
            np.postAdj = static_cast<int>(adj);
            np.postPrep = static_cast<int>(adj + 1);
            np.postObject = std::move(object);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // ("a file transfer program, similar to ftp(1), which performs ...": so between commas,
    // before the noun's own clause; the likeness describes the noun as it would without them,
    // ftp(1)に似た.)
    if (np.head >= 0 && !np.pronoun && !np.postObject && norm(p_) == "," &&
        isOneOf(norm(p_ + 1), {"similar", "identical", "equivalent", "analogous", "comparable"}) &&
        isOneOf(norm(p_ + 2), {"to", "with"}) && postAdjectiveAt(p_ + 1)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        p_ += 3;
        auto object = std::make_unique<NounPhrase>(parseNp(np.node, false));
        // (the clause after the aside's comma is the noun's, not the likeness's object's)
        const bool relativeTaken = object->relative && object->relativeComma >= 0 &&
                                   !object->next && object->relativeComma > object->head;
        const size_t close = relativeTaken ? static_cast<size_t>(object->relativeComma) : p_;
        const bool relativeNext = isOneOf(norm(close + 1), {"which", "who"});
        if (object->head >= 0 && norm(close) == "," && relativeNext) {
            if (relativeTaken) {
                np.relative = std::move(object->relative);
                np.relativeComma = object->relativeComma;
                object->relativeComma = -1;
                object->last = static_cast<int>(close) - 1;
            }
            setClass(static_cast<int>(save), WordClass::Punctuation);
            np.postAdj = static_cast<int>(save + 1);
            np.postPrep = static_cast<int>(save + 2);
            np.postObject = std::move(object);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "the same order as the option letters", "a different disk from the original data": the
    // adjective before the noun with its phrase after it (オプションの文字と同じ順序).
    // ("other make programs than GNU make": GNU make以外のmakeプログラム.)
    if (np.head >= 0 && !np.pronoun && !np.postObject && np.det >= 0 && np.adjectives.empty() &&
        norm(static_cast<size_t>(np.det)) == "other" && norm(p_) == "than" &&
        canStartNp(p_ + 1) && !isPronoun(p_ + 1)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        auto object = std::make_unique<NounPhrase>(parseNp(np.node, false));
        if (object->head >= 0) {
            np.postAdj = np.det;
            np.det = -1;
            np.postPrep = static_cast<int>(save);
            np.postObject = std::move(object);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // ("separate projects from the main package": a plural without its article too.)
    const bool apart = np.adjectives.size() == 1 && norm(p_) == "from" &&
                       isOneOf(norm(static_cast<size_t>(np.adjectives[0])),
                               {"different", "separate", "distinct"});
    if (np.head >= 0 && !np.pronoun && !np.postObject && np.adjectives.size() == 1 &&
        (np.det >= 0 || (apart && reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS))) &&
        at(p_ + 1) && canStartNp(p_ + 1) && !isPronoun(p_ + 1) && !looksLikeClauseAt(p_ + 1) &&
        ((norm(static_cast<size_t>(np.adjectives[0])) == "same" && norm(p_) == "as") || apart)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        auto object = std::make_unique<NounPhrase>(parseNp(np.node, false));
        if (object->head >= 0) {
            np.postAdj = np.adjectives[0];
            np.adjectives.clear();
            np.postPrep = static_cast<int>(save);
            np.postObject = std::move(object);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "more bugs than stable releases", "a larger dictionary than the default": what the
    // quantity or the quality is compared with (デフォルトより大きな辞書).
    // ("a higher ratio than expected": a comparison the dictionary holds as one adverb,
    // 予想より高い比.)
    const bool moreDet = np.det >= 0 && isOneOf(norm(static_cast<size_t>(np.det)), {"more", "less"});
    if (np.head >= 0 && !np.pronoun && (moreDet || comparedAdjective(np) >= 0) &&
        np.thanAdverb < 0 && !np.thanObject && has(p_, WordClass::Adverb) &&
        reading(p_, WordClass::Adverb) && !reading(p_, WordClass::Adverb)->translations.empty() &&
        norm(p_).rfind("than ", 0) == 0 &&
        endsWith(reading(p_, WordClass::Adverb)->translations.front(), "より")) {
        np.thanAdverb = static_cast<int>(p_++);
        setClass(np.thanAdverb, WordClass::Adverb);
    }
    if (np.head >= 0 && !np.pronoun && (moreDet || comparedAdjective(np) >= 0) &&
        !np.thanObject && np.thanAdverb < 0 && norm(p_) == "than") {
        ++p_;
        np.thanClause = parseThanClause(np.node);
        if (np.thanClause) np.thanWord = static_cast<int>(p_ - 1);
        else --p_;
    }
    if (np.head >= 0 && !np.pronoun && (moreDet || comparedAdjective(np) >= 0) &&
        !np.thanObject && !np.thanClause && np.thanAdverb < 0 && norm(p_) == "than" &&
        canStartNp(p_ + 1) && !isNumber(p_ + 1))
        parseThanObject(np, np.node);
    // "any damages whatsoever resulting from ...": after a noun of any, whatsoever only
    // stresses it (いかなる損害); what describes the noun follows it.
    if (np.head >= 0 && np.det >= 0 && norm(p_) == "whatsoever" &&
        isOneOf(norm(static_cast<size_t>(np.det)), {"any", "no"}) &&
        (isOneOf(norm(p_ + 1), {"which", "that"}) ||
         (endsWith(norm(p_ + 1), "ing") && isPrep(p_ + 2)) ||
         // (the lexicon may hold the participle and its preposition as one: "resulting from")
         norm(p_ + 1).find("ing ") != std::string::npos)) {
        np.whatsoever = static_cast<int>(p_++);
        setClass(np.whatsoever, WordClass::Adverb);
    }
    if (!np.pronoun) parseForInfinitive(np);
    if (!np.pronoun) parseToBeDone(np);
    const bool outerRelative = relativeInSubject_;
    const bool outerInRelative = inRelative_;
    relativeInSubject_ = inSubject;
    inRelative_ = true;
    const bool relative = at(p_) && np.head >= 0 && !np.pronoun && !np.relative &&
                          parseRelative(np, np.node);
    relativeInSubject_ = outerRelative;
    inRelative_ = outerInRelative;
    // ("the GNU General Public License as published by the Free Software Foundation": in a
    // licence, the licence that body published, Free Software Foundationが公開した….)
    if (at(p_) && np.head >= 0 && !np.pronoun && !np.relative && !relative && legal_ &&
        norm(p_) == "as" && norm(p_ + 1) == "published" && norm(p_ + 2) == "by" &&
        canStartNp(p_ + 3)) {
        const size_t saveAs = p_;
        setClass(static_cast<int>(p_++), WordClass::Conjunction);
        if (!parseParticiplePhrase(np, np.node, inSubject)) {
            p_ = saveAs;
        } else {
            // (the body that published it is the one that did: Free Software Foundationが
            // 公開した)
            Clause& rel = *np.relative;
            rel.vg.past = true;
            if (rel.byAgent && rel.byAgent->head >= 0 && rel.byWord >= 0 && !rel.object &&
                rel.pps.empty() && !rel.vpNext) {
                setClass(rel.byWord, WordClass::Preposition);
                rel.subject = std::move(rel.byAgent);
                rel.byAgent.reset();
                rel.subjectGap = false;
                rel.objectGap = true;
                rel.vg.passive = false;
            }
        }
    } else if (at(p_) && np.head >= 0 && !np.pronoun && !np.relative && !relative &&
               norm(p_) == "as" &&
               isOneOf(norm(p_ + 1), {"defined", "provided", "specified", "supported",
                                      "included", "described", "documented", "implemented"}) &&
               isOneOf(norm(p_ + 2), {"in", "by"}) && canStartNp(p_ + 3)) {
        // ("applications as defined in ISO 8879", "the exception as provided by Oracle in
        // the LICENSE file", "IDNA2008 as supported by this library": the thing as that text
        // or that party has it, ISO 8879で定義されるアプリケーション.)
        const size_t saveAs = p_;
        setClass(static_cast<int>(p_++), WordClass::Conjunction);
        if (!parseParticiplePhrase(np, np.node, inSubject)) p_ = saveAs;
    } else if (at(p_) && np.head >= 0 && !np.relative && !relative &&
               // ("those listed in its Recommends field": the things the participle says.)
               // (so are "the one found in the file", the thing meant.)
               (!np.pronoun ||
                ((norm(static_cast<size_t>(np.head)) == "those" ||
                  (norm(static_cast<size_t>(np.head)) == "one" && np.det >= 0)) &&
                 reading(p_, WordClass::Verb, kInflEd) && isPrep(p_ + 1)) ||
                // ("those being transferred": the things something is being done to.)
                (norm(static_cast<size_t>(np.head)) == "those" && norm(p_) == "being" &&
                 reading(p_ + 1, WordClass::Verb, kInflEd)))) {
        parseParticiplePhrase(np, np.node, inSubject);
    }
    if (at(p_) && np.head >= 0 && !np.pronoun && !np.relative && !relative &&
               norm(p_) == "," && static_cast<size_t>(np.head) + 1 == p_ &&
               reading(p_ + 1, WordClass::Verb, kInflEd) && endsWith(norm(p_ + 1), "ed") &&
               !isFunctionWord(p_ + 1) && isPrep(p_ + 2) && canStartNp(p_ + 3) &&
               // ("The file, located in the directory, is ...": in a subject, one between
               // commas before the verb, whatever adjective it can also be.)
               (inSubject || !isAdjective(p_ + 1))) {
        // ("applies the following rules, listed in order of precedence, to ...": a participle
        // between commas after its noun describes it, 優先順に並べた規則; one more step after
        // the second comma ("..., moved to ..., and stopped") is a verb of its own.)
        // ("overrides the search path, determined from the configuration file.", "contains the
        // call's name, followed by its arguments.": one closing the sentence after the object
        // describes it too, 設定ファイルから決定される検索パス; not one after the object of a
        // preposition, which rather says how the act is done.)
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        const bool parsedParticiple = parseParticiplePhrase(np, np.node, false);
        const bool closing = parsedParticiple && !inSubject && !inPpObject_ && !inListItem_ &&
                             !inRelative_ && !participlePhrase_ &&
                             (!at(p_) || isOneOf(norm(p_), {".", "!"}));
        const bool beforeVerb =
            parsedParticiple && inSubject && norm(p_) == "," &&
            (isBe(norm(p_ + 1)) || isModal(norm(p_ + 1)) ||
             (reading(p_ + 1, WordClass::Verb, kInflS) && !isNounOnly(p_ + 1) &&
              !isFunctionWord(p_ + 1)));
        if (closing) {
            setClass(static_cast<int>(save), WordClass::Punctuation);
        } else if (beforeVerb) {
            setClass(static_cast<int>(save), WordClass::Punctuation);
            setClass(static_cast<int>(p_++), WordClass::Punctuation);
        } else if (parsedParticiple && !inSubject && norm(p_) == "," &&
            !isOneOf(norm(p_ + 1), {"and", "or", "but", "then"}) &&
            !(verbReading(p_ + 1) && !isNounLike(p_ + 1) && norm(p_ + 1) != "to")) {
            setClass(static_cast<int>(save), WordClass::Punctuation);
            ++p_;
        } else {
            p_ = save;
            np.relative.reset();
            dropNodesFrom(mark);
        }
    }
    // "the Apache License, Version 2.0": the licence's version after its comma, said after
    // it (Apache License、バージョン2.0).
    if (at(p_) && np.head >= 0 && !np.pronoun && !np.aside && norm(p_) == "," &&
        norm(p_ + 1) == "version" && isNumber(p_ + 2) &&
        endsWith(text::lower(norm(static_cast<size_t>(np.head))), "license")) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        auto version = std::make_unique<NounPhrase>(parseNp(np.node, false));
        if (version->head >= 0 && !version->next) {
            np.asideOpen = static_cast<int>(save);
            np.aside = std::move(version);
            np.asideBare = true;
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "the Free Software Foundation, Inc., 51 Franklin Street, ...": its postal address
    // after the comma, as written.
    if (at(p_) && np.head >= 0 && !np.pronoun && !np.aside && norm(p_) == "," && at(p_ + 1) &&
        toks_[p_ + 1].kind == TokenKind::Other && !toks_[p_ + 1].surface.empty() &&
        text::isAsciiDigit(toks_[p_ + 1].surface[0]) &&
        toks_[p_ + 1].surface.find(' ') != std::string::npos) {
        auto address = std::make_unique<NounPhrase>();
        address->first = address->head = address->last = static_cast<int>(p_ + 1);
        address->node = newNode(NodeCode::NounPhrase, np.node, address->first);
        closeNode(address->node, address->last);
        np.asideOpen = static_cast<int>(p_);
        np.aside = std::move(address);
        np.asideBare = true;
        p_ += 2;
    }
    // "the GNU General Public License[ as published by ...]; either version 2 of the License,
    // or (at your option) any later version": the versions it may be, said in brackets after
    // it.
    // ("building from repository sources, either a checked out working copy or a commit
    // snapshot": so are the two things a noun closing the sentence may be, after its comma.)
    if (at(p_) && np.head >= 0 && !np.pronoun && !np.aside && isOneOf(norm(p_), {",", ";"}) &&
        norm(p_ + 1) == "either" &&
        ((norm(p_ + 2) == "version" &&
          (np.relative || endsWith(text::lower(norm(static_cast<size_t>(np.head))), "license"))) ||
         (norm(p_) == "," && !inSubject && !np.next && canStartNp(p_ + 2) && !isPrep(p_ + 2) &&
          !isPronoun(p_ + 2)))) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        auto versions = std::make_unique<NounPhrase>(parseNp(np.node, false));
        if (versions->head >= 0 && versions->either >= 0 && versions->next &&
            (!at(p_) || isOneOf(norm(p_), {".", ";"}))) {
            np.asideOpen = static_cast<int>(save);
            np.aside = std::move(versions);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "those who wish to read the code": the people the clause describes (…人).
    // ("including those that couldn't be silenced previously": the things it describes.)
    // ("there's one that produces ...", "pick one that matches": "one" of a thing said before
    // with its clause, …ものがあります; "only those you want to change": a clause without its
    // pronoun, its subject you or we, 変更したいもの.)
    // ("there is nothing that forces you to ...": no thing the clause describes.)
    const bool nothingThere = np.head > 1 && norm(static_cast<size_t>(np.head)) == "nothing" &&
                              isBe(norm(static_cast<size_t>(np.head) - 1)) &&
                              norm(static_cast<size_t>(np.head) - 2) == "there";
    if (np.pronoun && np.head >= 0 && !np.relative &&
        (isOneOf(norm(static_cast<size_t>(np.head)), {"those", "one"}) || nothingThere) &&
        np.pps.empty() &&
        ((norm(p_) == "who" && norm(static_cast<size_t>(np.head)) == "those") ||
         (isOneOf(norm(p_), {"that", "which"}) && canStartVerbGroup(p_ + 1) &&
          !isPronoun(p_ + 1) && !isDeterminer(p_ + 1)) ||
         (norm(static_cast<size_t>(np.head)) == "those" && isOneOf(norm(p_), {"you", "we"}) &&
          canStartVerbGroup(p_ + 1) && !isPrep(p_ + 1))))
        parseRelative(np, np.node);
    // "version 2.0 or later", "Python 3.8 or higher": from that one on (2.0以降); "psmisc 19
    // or below", "or earlier": up to it (19以前, 以下).
    // ("GNU tar 1.11.2 and later has ...": the same with "and".)
    // ("the C++11 standard or newer": so after a standard or a release named by its number.)
    const auto numberedKind = [&] {
        if (!isOneOf(norm(static_cast<size_t>(np.head)), {"standard", "version", "release"}))
            return false;
        for (int m : np.nounMods) {
            const std::string& w = toks_[static_cast<size_t>(m)].surface;
            if (std::any_of(w.begin(), w.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                return true;
        }
        return false;
    };
    if (np.head >= 0 && isOneOf(norm(p_), {"or", "and"}) &&
        (np.label >= 0 || toks_[static_cast<size_t>(np.head)].kind == TokenKind::Number ||
         numberedKind()) &&
        isOneOf(norm(p_ + 1), {"later", "newer", "higher", "above", "greater", "earlier", "older",
                               "below", "lower", "less", "smaller"}) &&
        (!at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) || isBe(norm(p_ + 2)) ||
         isModal(norm(p_ + 2)) || isHave(norm(p_ + 2)) || isDo(norm(p_ + 2)) ||
         (reading(p_ + 2, WordClass::Verb, kInflS) && !isNounOnly(p_ + 2)) ||
         // ("Versions 0.9.5 and above fare better": the verb of the plural subject.)
         (inSubject && verbReading(p_ + 2) && verbReading(p_ + 2)->infl == kInflNone &&
          !isNounOnly(p_ + 2) && !isFunctionWord(p_ + 2)))) {
        np.orLater = static_cast<int>(p_);
        setClass(np.orLater, WordClass::Conjunction);
        p_ += 2;
    }
    // "copies of this software and associated documentation files (the \"Software\")": the
    // name a licence gives to what it speaks of, in quotes, said in brackets after it with
    // 以下 (…ファイル（以下「ソフトウェア」）).
    if (np.head >= 0 && norm(p_) == "(") {
        const size_t q = norm(p_ + 1) == "the" ? p_ + 2 : p_ + 1;
        size_t e = q + 1;
        while (at(e) && e < q + 5 && toks_[e].kind == TokenKind::Word && isCapitalised(e)) ++e;
        if (isOneOf(norm(q), {"\"", "'"}) && e > q + 1 && norm(e) == norm(q) &&
            norm(e + 1) == ")") {
            auto name = std::make_unique<NounPhrase>();
            name->first = static_cast<int>(p_ + 1);
            name->node = newNode(NodeCode::NounPhrase, np.node, name->first);
            if (q > p_ + 1) {
                name->det = static_cast<int>(p_ + 1);
                setClass(name->det, WordClass::Determiner);
            }
            name->quoteOpen = static_cast<int>(q);
            name->quoteClose = static_cast<int>(e);
            setClass(name->quoteOpen, WordClass::Punctuation);
            setClass(name->quoteClose, WordClass::Punctuation);
            for (size_t k = q + 1; k + 1 < e; ++k) {
                name->nounMods.push_back(static_cast<int>(k));
                setClass(static_cast<int>(k), WordClass::Noun);
            }
            name->head = static_cast<int>(e - 1);
            setClass(name->head, WordClass::Noun);
            name->last = static_cast<int>(e);
            closeNode(name->node, name->last);
            np.asideOpen = static_cast<int>(p_);
            np.aside = std::move(name);
            np.definedName = true;
            p_ = e + 2;
        }
    }
    // "consequential damages (including, but not limited to, procurement of substitute goods
    // or services; loss of use, data, or profits; or business interruption)": what the noun
    // includes, its items parted by semicolons, in brackets after it.
    if (np.head >= 0 && !np.aside && !np.includes && norm(p_) == "(" && isPrep(p_ + 1) &&
        norm(p_ + 1).rfind("including", 0) == 0 && canStartNp(p_ + 2)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        p_ += 2;
        auto first = std::make_unique<NounPhrase>(parseNp(np.node, false));
        bool ok = first->head >= 0;
        NounPhrase* last = first.get();
        while (ok && norm(p_) == ";") {
            while (last->next) last = last->next.get();
            size_t conj = p_++;
            if (isOneOf(norm(p_), {"or", "and"})) conj = p_++;
            auto item = std::make_unique<NounPhrase>(parseNp(np.node, false));
            if (item->head < 0) {
                ok = false;
                break;
            }
            last->conjWord = static_cast<int>(conj);
            setClass(last->conjWord, WordClass::Conjunction);
            if (conj != p_ - 1 || norm(conj) != ";")
                setClass(static_cast<int>(conj) - 1, WordClass::Punctuation);
            last->next = std::move(item);
        }
        if (ok && norm(p_) == ")") {
            setClass(static_cast<int>(save), WordClass::Punctuation);
            setClass(static_cast<int>(save + 1), WordClass::Preposition);
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            np.includesOpen = static_cast<int>(save);
            np.includes = std::move(first);
            ++p_;
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // What describes the noun in brackets after it, read by `parse` from the word after the
    // opening bracket: kept when it closes on the closing one, both brackets left unsaid.
    const auto describeInBrackets = [&](const auto& parse) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        if (parse() && np.relative && norm(p_) == ")") {
            setClass(static_cast<int>(save), WordClass::Punctuation);
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            ++p_;
        } else {
            np.relative.reset();
            p_ = save;
            dropNodesFrom(mark);
        }
    };
    // "a copyright (which is now dropped)": a clause of which in brackets after the noun
    // describes it as one without them does (今は削除された著作権).
    if (np.head >= 0 && !np.relative && !np.pronoun && !np.aside && norm(p_) == "(" &&
        isOneOf(norm(p_ + 1), {"which", "who"})) {
        describeInBrackets([&] { return parseRelative(np, np.node); });
    }
    // "the namespaces (described below)", "the background (discussed later)": a participle
    // and where the text has it, in brackets after the noun, describes it as one without them
    // does (以下で説明される名前空間).
    if (np.head >= 0 && !np.relative && !np.pronoun && !np.aside && norm(p_) == "(" &&
        reading(p_ + 1, WordClass::Verb, kInflEd) &&
        isOneOf(norm(p_ + 2), {"below", "above", "later", "earlier", "here"}) &&
        norm(p_ + 3) == ")") {
        describeInBrackets([&] { return parseParticiplePhrase(np, np.node, false); });
    }
    // "the hard limit (also called the ceiling)", "a hash (also known as a digest)": another
    // name of the noun in brackets, 天井とも呼ばれる.
    if (np.head >= 0 && !np.relative && !np.pronoun && !np.aside && norm(p_) == "(") {
        const size_t also = norm(p_ + 1) == "also" ? p_ + 1 : 0;
        const size_t called = also ? also + 1 : p_ + 1;
        const size_t name = isOneOf(norm(called), {"called", "named"}) ? called + 1
                            : norm(called) == "known" && norm(called + 1) == "as" ? called + 2
                                                                                  : 0;
        if (name && canStartNp(name)) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            p_ = name;
            auto aside = std::make_unique<NounPhrase>(parseNp(np.node, false));
            if (aside->head >= 0 && !aside->next && norm(p_) == ")") {
                np.asideOpen = static_cast<int>(save);
                np.aside = std::move(aside);
                np.asideCalled = static_cast<int>(called);
                setClass(np.asideCalled, WordClass::Verb);
                if (also) {
                    np.asideAlso = static_cast<int>(also);
                    setClass(np.asideAlso, WordClass::Adverb);
                }
                if (name == called + 2) setClass(static_cast<int>(called + 1), WordClass::Preposition);
                ++p_;
            } else {
                p_ = save;
                dropNodesFrom(mark);
            }
        }
    }
    // "a glob pattern (see fnmatch(3)) that will be matched ...": a pointer to where the noun
    // is told of, in brackets between it and the clause describing it, stays with the noun
    // (照合されるグロブパターン（fnmatch(3)を参照してください）).
    if (np.head >= 0 && !np.relative && !np.pronoun && !np.aside && norm(p_) == "(" &&
        norm(p_ + 1) == "see" && canStartNp(p_ + 2)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        p_ += 2;
        auto aside = std::make_unique<NounPhrase>(parseNp(np.node, false));
        if (aside->head >= 0 && !aside->next && norm(p_) == ")" &&
            isOneOf(norm(p_ + 1), {"that", "which"}) && canStartVerbGroup(p_ + 2)) {
            np.asideOpen = static_cast<int>(save);
            np.aside = std::move(aside);
            np.asideSee = static_cast<int>(save + 1);
            ++p_;
        }
        if (np.asideSee >= 0 && parseRelative(np, np.node) && np.relative) {
            setClass(np.asideSee, WordClass::Verb);
        } else {
            np.aside.reset();
            np.asideOpen = np.asideSee = -1;
            np.relative.reset();
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "the file (specified with -f)", "the value (set by the caller)": a participle and its
    // phrase in brackets after the noun say what was done to it, in its brackets after it
    // (ファイル（-fで指定された）); no act of the past, no request.
    // ("a shell (not listed in /etc/shells)": so is one denied; "(i.e., not listed in
    // /etc/shells)", after i.e. that says it again, つまり…記載されていない.)
    const size_t restated = norm(p_ + 1) != "i.e." ? p_ + 1 : norm(p_ + 2) == "," ? p_ + 3 : p_ + 2;
    const size_t bracketed = norm(restated) == "not" ? restated + 1 : restated;
    if (np.head >= 0 && !np.relative && !np.pronoun && !np.aside && norm(p_) == "(" &&
        reading(bracketed, WordClass::Verb, kInflEd) && !isFunctionWord(bracketed) &&
        isPrep(bracketed + 1) && !isOneOf(norm(bracketed + 1), {"of", "to"})) {
        const size_t open = p_;
        describeInBrackets([&] {
            p_ = restated;
            return parseParticiplePhrase(np, np.node, false);
        });
        if (np.relative) {
            np.relativeBracket = static_cast<int>(open);
            if (restated != open + 1) setClass(static_cast<int>(open + 1), WordClass::Adverb);
            if (restated == open + 3) setClass(static_cast<int>(open + 2), WordClass::Punctuation);
        }
    }
    // "The GNU C Library (glibc) is used", "half a minute (30 seconds)": a noun phrase in
    // brackets after the noun names it again; said in brackets after it.
    // ("fat builds (now the default)": an adverb of time may open it, 現在のデフォルト.)
    // ("from INPUT (or standard input)": an "or" opens the alternative, または標準入力; an
    // "and" what comes with it, およびその署名.)
    // ("all input (e.g., passwords)": an example, its comma after e.g. left unsaid.)
    // ("an editor (such as vi)", "installers (like pip)": so are examples after such as
    // or like, viなど.)
    const bool exampleComma = norm(p_) == "(" &&
                              ((isOneOf(norm(p_ + 1), {"e.g.", "i.e.", "for example", "for instance"}) &&
                                norm(p_ + 2) == ",") ||
                               (norm(p_ + 1) == "such" && norm(p_ + 2) == "as"));
    const size_t asideStart = p_ + (exampleComma ? 3 : 2);
    const bool asideAdverb =
        norm(p_) == "(" &&
        (isOneOf(norm(p_ + 1), {"now", "currently", "usually", "normally", "typically",
                               "formerly", "previously", "or", "and", "e.g.", "i.e.", "for example",
                               "for instance", "like"}) ||
         (norm(p_ + 1) == "such" && exampleComma)) &&
        canStartNp(asideStart) && !isAdverb(asideStart);
    if (np.head >= 0 && !np.aside && norm(p_) == "(" &&
        (canStartNp(p_ + 1) || asideAdverb) &&
        // ("load (a floating-point number)": the article opening a phrase is no label "(a)".)
        (!isEnumerationLabel(p_ + 1) || (norm(p_ + 1) == "a" && norm(p_ + 2) != ")"))) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        const int adverb = asideAdverb ? static_cast<int>(p_++) : -1;
        if (asideAdverb && exampleComma) {
            setClass(static_cast<int>(p_),
                     norm(p_) == "as" ? WordClass::Preposition : WordClass::Punctuation);
            ++p_;
        }
        auto aside = std::make_unique<NounPhrase>(parseNp(np.node, false));
        // ("the CRC (cyclic redundancy check, an enhanced checksum)": the aside may name the
        // thing twice, its second name after a comma, 巡回冗長検査、強化されたチェックサム.)
        if (aside->head >= 0 && !aside->next && norm(p_) == "," && canStartNp(p_ + 1) &&
            !isPronoun(p_ + 1)) {
            const size_t comma = p_;
            const size_t innerMark = r_.nodes.size();
            ++p_;
            auto again = std::make_unique<NounPhrase>(parseNp(np.node, false));
            if (again->head >= 0 && !again->next && norm(p_) == ")") {
                aside->conjWord = static_cast<int>(comma);
                setClass(aside->conjWord, WordClass::Punctuation);
                aside->next = std::move(again);
            } else {
                p_ = comma;
                dropNodesFrom(innerMark);
            }
        }
        if (aside->head >= 0 && norm(p_) == ")") {
            np.asideAdverb = adverb;
            if (adverb >= 0)
                setClass(adverb, isOneOf(norm(static_cast<size_t>(adverb)), {"or", "and"})
                                     ? WordClass::Conjunction
                                     : WordClass::Adverb);
            np.asideOpen = static_cast<int>(save);
            np.aside = std::move(aside);
            ++p_;
            // ("the CRC (cyclic redundancy check) of the expanded file": the "of" phrase after
            // the aside is still the noun's, 展開したファイルのCRC（巡回冗長検査）.)
            if (np.pps.empty() && norm(p_) == "of" && canStartNp(p_ + 1) && !isPronoun(p_ + 1))
                np.pps.push_back(parsePp(np.node, inSubject));
            // ("the shared objects (shared libraries) needed by a program": a participle after
            // the aside still describes the noun, プログラムで必要な共有オブジェクト（共有ライ
            // ブラリ）.)
            else if (!np.relative && at(p_) && reading(p_, WordClass::Verb, kInflEd) &&
                     !isFunctionWord(p_) && !isNounLike(p_) &&
                     (isPrep(p_ + 1) || !at(p_ + 1) || isPunct(p_ + 1)))
                parseParticiplePhrase(np, np.node, inSubject);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "a library for parsing CBOR, the general-purpose binary data format.": a noun named
    // again after a comma, closing the sentence after its verb, says what it is; said before
    // it with である (汎用のバイナリデータ形式であるCBOR).
    // (Not after a subordinate clause, whose comma the main clause follows, nor an item of
    // a list: "a checksum, a space, ...".)
    // (Nor a phrase set between commas before the object: "keep, in the copy, the license".)
    // (Nor the phrase opening the sentence: "In 2001, the team moved", whose comma the
    // clause follows.)
    if (!inSubject && !inSubject_ && !inCondition_ && !phraseAside_ && np.head >= 0 &&
        !(inPpObject_ && ppPrep_ == 0) &&
        !np.pronoun && !np.aside && !np.next && norm(p_) == "," &&
        isOneOf(norm(p_ + 1), {"the", "a", "an"}) &&
        // (Nor the first comma after an opening preposition or subordinator, "After reading
        // the file, the program exits", whose comma the main clause follows too.)
        !([&] {
            for (size_t k = 1; k < p_; ++k)
                if (norm(k) == ",") return false;
            return isPrep(0) || startsSubordinate(0);
        }()) &&
        [&] {
            for (size_t k = p_ + 1; at(k); ++k)
                if (isOneOf(norm(k), {",", ";", ":"}) ||
                    (isOneOf(norm(k), {"and", "or"}) && np.number < 0))
                    return false;
            return true;
        }()) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        auto again = std::make_unique<NounPhrase>(parseNp(np.node, false));
        // ("contains two modules, the configuration module and the matching module": after
        // a count, the things counted, named one by one.)
        const bool joined = [&] {
            for (size_t k = save + 1; at(k); ++k)
                if (isOneOf(norm(k), {"and", "or"})) return true;
            return false;
        }();
        const bool counted = again->next && np.number >= 0 && !again->next->next &&
                             numberValue(np.number) == 2;
        if (again->head >= 0 && (joined ? counted : !again->next) && !again->pronoun &&
            (!at(p_) || isOneOf(norm(p_), {".", "!"}))) {
            np.appositiveComma = static_cast<int>(save);
            np.appositive = std::move(again);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "Bash, the GNU shell, reads the file": a subject named again between commas before its
    // verb; said in brackets after it as well (Bash（GNUシェル）は).
    // ("you, its user, assume the entire risk": the reader named by a possessive too.)
    // ("The lowest value, -1000, is ...", "The first name checked, GNUmakefile, is ...": so
    // is a value or a name alone between the commas, Bash（-1000）は.)
    const bool valueAside = norm(p_ + 2) == "," &&
                            (isNumber(p_ + 1) || toks_[p_ + 1].kind == TokenKind::Other ||
                             (toks_[p_ + 1].kind == TokenKind::Word && !known(p_ + 1)));
    if (inSubject && !np.aside && np.head >= 0 &&
        (!np.pronoun || (norm(static_cast<size_t>(np.head)) == "you" && !np.next)) &&
        norm(p_) == "," &&
        (isOneOf(norm(p_ + 1), {"the", "a", "an"}) || (!np.pronoun && at(p_ + 1) && valueAside) ||
         (isPossessivePronoun(norm(p_ + 1)) && !isPronoun(p_ + 2)))) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        auto aside = std::make_unique<NounPhrase>(parseNp(np.node, false));
        if (aside->head >= 0 && !aside->next && norm(p_) == "," && canStartVerbGroup(p_ + 1) &&
            (!canStartNp(p_ + 1) || (reading(p_ + 1, WordClass::Verb, kInflS) &&
                                     !isNounOnly(p_ + 1) && canStartNp(p_ + 2))) &&
            !isOneOf(norm(p_ + 1), {"and", "or", "but"})) {
            np.asideOpen = static_cast<int>(save);
            np.aside = std::move(aside);
            ++p_;
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "the old one, which is no longer supported": a clause between commas or ending the
    // sentence says more of the noun; in Japanese it goes before it like any relative clause.
    // ("a lightweight copy, where the data blocks are copied only when modified": so is a
    // clause of where, its subject named with its determiner, 変更されたときにのみデータ
    // ブロックがコピーされる軽量なコピー.)
    // ("a buffer, where data can be appended", "the versioning system, where even-numbered
    // versions are stable": any clause of where with its own subject.)
    const bool whereAside = norm(p_ + 1) == "where" && canStartNp(p_ + 2) &&
                            (isDeterminer(p_ + 2) || looksLikeClauseAt(p_ + 2));
    // ("recent GnuTLS versions, that depend on Nettle internals": that and a verb, as which;
    // not "that is," saying it again.)
    const bool thatAside = norm(p_ + 1) == "that" && verbReading(p_ + 2) && !isNounLike(p_ + 2) &&
                           !isDeterminer(p_ + 2) && !isPronoun(p_ + 2) &&
                           !(isBe(norm(p_ + 2)) && norm(p_ + 3) == ",");
    if (!np.relative && np.head >= 0 && norm(p_) == "," &&
        (isOneOf(norm(p_ + 1), {"which", "who"}) || whereAside || thatAside) &&
        (!np.pronoun || !np.adjectives.empty()) && !whichOfTheClause(p_ + 1)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        if (!parseRelative(np, np.node) || (!np.relative->subjectGap && !whereAside) ||
            (at(p_) && !isOneOf(norm(p_), {".", "!", ";", ","}))) {
            np.relative.reset();
            p_ = save;
            dropNodesFrom(mark);
        }
        // (One of where saying what its own subject is, "where VERSION is the version",
        // is no place of the noun: it follows the statement.)
        if (np.relative && whereAside && !isDeterminer(save + 2) && np.relative->vg.copula) {
            np.relative.reset();
            p_ = save;
            dropNodesFrom(mark);
        }
        if (np.relative) np.relativeComma = static_cast<int>(save);
    }
    // "a copyright (which is now dropped)": a clause of which in brackets describes the noun
    // as one after a comma does (現在は削除されている著作権).
    if (!np.relative && np.head >= 0 && !np.pronoun && norm(p_) == "(" &&
        isOneOf(norm(p_ + 1), {"which", "who"}) && !whichOfTheClause(p_ + 1)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        if (parseRelative(np, np.node) && np.relative->subjectGap && norm(p_) == ")") {
            setClass(static_cast<int>(save), WordClass::Punctuation);
            setClass(static_cast<int>(p_++), WordClass::Punctuation);
        } else {
            np.relative.reset();
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // "to the extent necessary to make it enforceable": what the adjective after the noun is
    // needed for (執行可能にするために必要な範囲).
    if (!np.relative && np.head >= 0 && !np.adjectives.empty() &&
        np.adjectives.back() == static_cast<int>(p_) - 1 && np.adjectives.back() > np.head &&
        isOneOf(norm(p_ - 1), {"necessary", "needed", "required"}) && at(p_ + 1) &&
        norm(p_) == "to" && verbReading(p_ + 1) && !isNounOnly(p_ + 1)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        const int to = static_cast<int>(p_++);
        auto rel = parseVerbPhrase(np.node, false);
        if (rel && rel->vg.verb >= 0) {
            setClass(to, WordClass::Particle);
            np.neededTo = to;
            np.relative = std::move(rel);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // The infinitive after the noun read as a relative whose object is the noun itself,
    // kept only when it parses so ("the number of bytes to skip", "nothing to do").
    const auto infinitiveWithObjectGap = [&] {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        const int to = static_cast<int>(p_++);
        auto rel = parseVerbPhrase(np.node, false);
        if (rel && rel->vg.verb >= 0 && !rel->object && !rel->vg.copula && !rel->infinitive &&
            !rel->vpNext) {
            setClass(to, WordClass::Particle);
            rel->objectGap = true;
            np.relative = std::move(rel);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    };
    // ("there is nothing to do": what there is none of, a thing to do, することはない; "there
    // is something to do", することがある; "nothing more to do", "nothing else to do": これ
    // 以上, 他に.)
    if (!np.relative && np.pronoun && np.head > 1 && np.head == np.first &&
        isOneOf(norm(static_cast<size_t>(np.head)), {"nothing", "something"}) &&
        isBe(norm(static_cast<size_t>(np.head) - 1)) &&
        norm(static_cast<size_t>(np.head) - 2) == "there") {
        const size_t more = isOneOf(norm(p_), {"more", "else"}) && norm(p_ + 1) == "to" ? p_ : 0;
        const size_t to = more ? p_ + 1 : p_;
        if (norm(to) == "to" && verbReading(to + 1) && verbReading(to + 1)->infl == kInflNone &&
            !isNounOnly(to + 1)) {
            if (more) ++p_;
            infinitiveWithObjectGap();
            if (more && np.relative) {
                np.noMore = static_cast<int>(more);
                setClass(np.noMore, WordClass::Adverb);
            } else if (more) {
                --p_;
            }
        }
    }
    // "two ways to install the software", "permission to open this file": the infinitive
    // says which (ソフトウェアをインストールする方法).
    if (!np.relative && np.head >= 0 && at(p_ + 1) && norm(p_) == "to" && verbReading(p_ + 1) &&
        !isNounOnly(p_ + 1) && !usedObject_) {
        const Reading* hr = reading(static_cast<size_t>(np.head), WordClass::Noun);
        // (a plural with an entry of its own, "commands", is its singular's noun)
        const std::string_view lemma = hr ? std::string_view(hr->lemma) : std::string_view();
        const std::string_view singular =
            lemma.size() > 3 && lemma.back() == 's' ? lemma.substr(0, lemma.size() - 1) : lemma;
        // ("takes time to type": the time an act takes, said of the act, 入力するのに.)
        const Reading* before =
            np.first > 0 ? reading(static_cast<size_t>(np.first) - 1, WordClass::Verb) : nullptr;
        const bool timeTaken = lemma == "time" && before && before->lemma == "take";
        // (After "for", the noun does the infinitive: "for this option to work".)
        // ("there is enough information to reconstruct it", "there is a trend to remove
        // write access": what there is is there to do the act, 再構築する情報.)
        const bool thereToDo = [&] {
            size_t k = static_cast<size_t>(np.first);
            if (k > 0 && norm(k - 1) == "no") --k;
            const Reading* v = verbReading(p_ + 1);
            return k >= 2 && isBe(norm(k - 1)) &&
                   (norm(k - 2) == "there" || (k >= 3 && isModal(norm(k - 2)) && norm(k - 3) == "there")) &&
                   !np.pronoun && v && v->infl == kInflNone && canStartNp(p_ + 2) &&
                   !isPronoun(p_ + 2);
        }();
        // ("Full responsibility to assess them belongs to the administrator": in a subject,
        // any noun's infinitive says what it is for when the clause's own verb follows it.)
        const bool beforeOwnVerb =
            inSubject && !np.pronoun && !np.proper && verbReading(p_ + 1)->infl == kInflNone &&
            [&] {
                for (size_t q = p_ + 3; at(q) && q < p_ + 14 && !isPunct(q); ++q) {
                    if (startsSubordinate(q) ||
                        isOneOf(norm(q), {"to", "that", "which", "who", "and", "or"}))
                        return false;
                    if ((isNounLike(q - 1) || isOneOf(norm(q - 1), {"it", "them"})) &&
                        !isBe(norm(q - 1)) &&
                        (isModal(norm(q)) ||
                         isOneOf(norm(q), {"is", "are", "was", "were", "has"}) ||
                         (reading(q, WordClass::Verb, kInflS) && !isNounOnly(q) &&
                          !isFunctionWord(q) && (isPrep(q + 1) || isDeterminer(q + 1)))))
                        return true;
                }
                return false;
            }();
        const bool listed =
            hr && !timeTaken && !forSubject_ &&
            (isOneOf(lemma, kInfinitiveNouns) || thereToDo || beforeOwnVerb ||
             isOneOf(lemma.substr(lemma.rfind(' ') + 1),
                     {"license", "licence", "permission", "right"}) ||
             (!inSubject && !ppObject && !complement &&
              !(np.first > 0 && (isPrep(static_cast<size_t>(np.first) - 1) ||
                                 norm(static_cast<size_t>(np.first) - 1) == "to")) &&
              (isOneOf(lemma, kInfinitiveObjectNouns) ||
               isOneOf(singular, kInfinitiveObjectNouns))));
        // ("the number of bytes to skip", "the names of archives to append": a verb of
        // handling whose object is the noun itself, closing the phrase.)
        const Reading* vr = verbReading(p_ + 1);
        // (Not what there is, "two files to check": 確認するべき; nor the doer after "for",
        // "products for individuals to use".)
        const bool gap = !listed && !timeTaken && !inSubject && !np.pronoun &&
                         !objectOfInfinitiveVerb_ &&
                         !(np.first > 0 && (isBe(norm(static_cast<size_t>(np.first) - 1)) ||
                                            norm(static_cast<size_t>(np.first) - 1) == "for")) &&
                         !agentObject_ && !np.proper && !keepsCapitals(static_cast<size_t>(np.head)) &&
                         vr && vr->infl == kInflNone &&
                         isOneOf(vr->lemma, kGapInfinitiveVerbs) &&
                         (!at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) ||
                          startsSubordinate(p_ + 2));
        if (gap) infinitiveWithObjectGap();
        if (listed) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            setClass(static_cast<int>(p_), WordClass::Particle);
            ++p_;
            // ("Permission to copy, modify and distribute this software is granted": in a
            // subject, the clause's verb follows the object its listed verbs share.)
            const bool outerInfinitive = subjectInfinitive_;
            subjectInfinitive_ = inSubject;
            np.relative = parseVerbPhrase(np.node, false);
            subjectInfinitive_ = outerInfinitive;
            // (what there is to do it: only an act read whole, up to a mark, a phrase or a
            // clause of its own)
            if (thereToDo && !isOneOf(lemma, kInfinitiveNouns) && at(p_) && !isPunct(p_) &&
                !isPrep(p_) && !startsSubordinate(p_)) {
                np.relative.reset();
                p_ = save;
                dropNodesFrom(mark);
            }
        }
    }
    // "a text editor such as vi or emacs", "advantages, such as greater speed and more
    // options": examples of the noun, said before it (など). Between commas, or closing the
    // sentence, after a comma.
    if (np.head >= 0 && !np.pronoun && at(p_ + 2)) {
        const bool comma = norm(p_) == ",";
        const size_t such = comma ? p_ + 1 : p_;
        if (norm(such) == "such" && norm(such + 1) == "as" && canStartNp(such + 2)) {
            const size_t save = p_;
            const size_t mark = r_.nodes.size();
            p_ = such + 2;
            const int outerExamples = examplesFirst_;
            examplesFirst_ = static_cast<int>(p_);
            auto examples = std::make_unique<NounPhrase>(parseNp(np.node, inSubject));
            examplesFirst_ = outerExamples;
            const bool closed = !at(p_) || isOneOf(norm(p_), {".", "!", ";", ":"}) ||
                                (norm(p_) == "," && comma) || !comma;
            if (examples->head >= 0 && closed) {
                np.examples = std::move(examples);
                np.suchAs = static_cast<int>(such);
                // (the comma closing the examples of a subject before its verb)
                if (comma && norm(p_) == "," && inSubject) ++p_;
            } else {
                p_ = save;
                dropNodesFrom(mark);
            }
        }
    }
    // ("a file whose name starts with a '-', for example '-foo', ...": an example between
    // commas, or closing the sentence, after the noun.)
    // ("Some LSMs, most notably SELinux and AppArmor, clear ...": the ones most worth naming,
    // 特に, between commas after a subject.)
    const size_t notably = norm(p_ + 1) == "most" && norm(p_ + 2) == "notably" ? 3
                           : isOneOf(norm(p_ + 1), {"notably", "especially", "in particular"}) ? 2
                                                                                              : 0;
    if (np.head >= 0 && !np.pronoun && !np.examples && !inPpObject_ && norm(p_) == "," &&
        ((isOneOf(norm(p_ + 1), {"for example", "for instance", "e.g."}) && canStartNp(p_ + 2)) ||
         (notably > 0 && inSubject && canStartNp(p_ + notably) && !isPronoun(p_ + notably)))) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        p_ += notably > 0 ? notably : 2;
        auto example = std::make_unique<NounPhrase>(parseNp(np.node, false));
        if (example->head >= 0 && (!example->next || (notably > 0 && norm(p_) == ",")) &&
            (!at(p_) || isOneOf(norm(p_), {",", ".", ";"}))) {
            np.example = std::move(example);
            np.exampleWord = static_cast<int>(save + 1);
            // (the comma closing the example of a subject before its verb)
            if (norm(p_) == "," && inSubject) ++p_;
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // ("files, directories, links and so on": the list goes on, as after etc.)
    if (np.head >= 0 && isOneOf(norm(p_), {"and so on", "and so forth"})) {
        np.andSoOn = static_cast<int>(p_++);
        setClass(np.andSoOn, WordClass::Noun);
    }
    np.last = static_cast<int>(p_) - 1;
    // "the adduser and deluser commands", "the source and binary packages": two bare nouns
    // sharing the plural noun after the second (adduserとdeluserコマンド), whatever verb it
    // can also be.
    const auto singularNoun = [&](size_t k) {
        return isNounLike(k) && !isPronoun(k) && !isDeterminer(k) && !isNumber(k) &&
               !reading(k, WordClass::Noun, kInflS) &&
               (!verbReading(k) || verbNounMods_.count(static_cast<int>(k)));
    };
    const bool sharedHead = at(p_) && isOneOf(norm(p_), {"and", "or"}) && np.head >= 0 &&
                            np.pps.empty() && !np.relative && np.head == static_cast<int>(p_) - 1 &&
                            (singularNoun(static_cast<size_t>(np.head)) ||
                             // ("the access and modification times": after its determiner
                             // a noun that is also a verb, before a noun that is none.)
                             (np.det >= 0 && np.det + 1 == np.head && np.first == np.det &&
                              has(static_cast<size_t>(np.head), WordClass::Noun) &&
                              !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                              !isPronoun(static_cast<size_t>(np.head)) &&
                              singularNoun(p_ + 1) && !verbReading(p_ + 1))) &&
                            (singularNoun(p_ + 1) ||
                             // ("Certain kernel or mount parameters ... will hide": in a
                             // subject, after a noun that is no verb, a second that is one too.)
                             (inSubject && isNounOnly(static_cast<size_t>(np.head)) &&
                              has(p_ + 1, WordClass::Noun) &&
                              !reading(p_ + 1, WordClass::Noun, kInflS) && !isPronoun(p_ + 1) &&
                              !isDeterminer(p_ + 1) && !isFunctionWord(p_ + 1) &&
                              verbReading(p_ + 1)->infl == kInflNone)) &&
                            (reading(p_ + 2, WordClass::Noun, kInflS) ||
                             // ("PDF or HTML output": two names sharing a singular noun that
                             // closes the phrase.)
                             (keepsCapitals(static_cast<size_t>(np.head)) && keepsCapitals(p_ + 1) &&
                              reading(p_ + 2, WordClass::Noun) &&
                              (!at(p_ + 3) || isPunct(p_ + 3) || isPrep(p_ + 3)))) &&
                            !isDeterminer(p_ + 3) &&
                            !isPronoun(p_ + 3) && !isPossessivePronoun(norm(p_ + 3));
    if (sharedHead) sharedHeadAt_ = np.sharedHead = static_cast<int>(p_) + 2;
    // Coordination: "cats and dogs", "tea or coffee" — not when a clause follows. (Before
    // its verb a subject has no clause to join: "No rights or licenses will be implied".)
    // ("the manual as well as the source code": both, joined as by "and".)
    // (The three words may come as one, the preposition "as well as": after a subject's
    // noun it joins the two all the same; after an object it stays what comes in addition,
    // に加えて.)
    const size_t asWellAsWords = norm(p_) == "as well as" ? 1 : 2;
    // (So does it inside the object of a preposition: "ideal for lexical analyzers, as well
    // as spelling dictionaries", 字句解析器とスペル辞書に.)
    const bool asWellAs = ((norm(p_) == "as well as" && (inSubject || inPpObject_)) ||
                           (norm(p_) == "as well" && norm(p_ + 1) == "as")) &&
                          canStartNp(p_ + asWellAsWords) &&
                          (inSubject || !looksLikeClauseAt(p_ + asWellAsWords));
    // The phrase after a conjunction of `words` words at p_, joined to this one; nothing is
    // taken when no phrase follows.
    const auto joinNext = [&](size_t words) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        np.conjWord = static_cast<int>(p_);
        p_ += words;
        if (!np.pps.empty()) siblingPrep_ = np.pps.back().prep;
        auto next = std::make_unique<NounPhrase>(parseNp(parent, inSubject));
        if (next->head < 0) {
            p_ = save;
            dropNodesFrom(mark);
            np.conjWord = -1;
            return;
        }
        for (size_t k = 0; k < words; ++k)
            setClass(np.conjWord + static_cast<int>(k), WordClass::Conjunction);
        np.next = std::move(next);
    };
    if (asWellAs && np.head >= 0) joinNext(asWellAsWords);
    // (after its comma too, closing the sentence: ", as well as spelling dictionaries")
    if (!np.next && np.head >= 0 && inPpObject_ && !inSubject && norm(p_) == "," &&
        norm(p_ + 1) == "as well as" && canStartNp(p_ + 2) && !looksLikeClauseAt(p_ + 2)) {
        const size_t comma = p_++;
        const size_t mark = r_.nodes.size();
        joinNext(1);
        if (np.next && (!at(p_) || isOneOf(norm(p_), {".", ";"}))) {
            setClass(static_cast<int>(comma), WordClass::Punctuation);
        } else {
            // (nothing taken, or a phrase that goes on: no close of the list)
            p_ = comma;
            dropNodesFrom(mark);
            np.next.reset();
            np.conjWord = -1;
        }
    }
    // ("indicate the exit codes and what they mean": after a verb's object, "and" and a
    // what-clause closing the sentence are the list's last item, それらが何を意味するか.)
    if (at(p_) && !np.next && np.head >= 0 && verbObject_ && !inPpObject_ && !inSubject &&
        isOneOf(norm(p_), {"and", "or"}) && norm(p_ + 1) == "what" &&
        (looksLikeClauseAt(p_ + 2) || whatSubjectAt(p_ + 1)))
        joinQuestion(np, parent, true);
    // ("a library plus command-line tools": both, as by "and"; not numbers added.)
    // (Not inside an "of" phrase: "the cost of distribution plus a nominal fee" adds to the
    // cost.)
    if (!np.next && np.head >= 0 && norm(p_) == "plus" && np.number < 0 && !ofObject &&
        toks_[static_cast<size_t>(np.head)].kind != TokenKind::Number && canStartNp(p_ + 1) &&
        !isNumber(p_ + 1) && (inSubject || !looksLikeClauseAt(p_ + 1)))
        joinNext(1);
    // (so after its comma: "the type of mount, plus any additional options", "features
    // designated by POSIX, plus a few extensions, are ...")
    if (!np.next && np.head >= 0 && norm(p_) == "," && norm(p_ + 1) == "plus" && np.number < 0 &&
        !ofObject && ppPrep_ < 0 && !(np.first > 0 && isPrep(static_cast<size_t>(np.first) - 1)) &&
        toks_[static_cast<size_t>(np.head)].kind != TokenKind::Number && canStartNp(p_ + 2) &&
        !isNumber(p_ + 2) && (inSubject || !looksLikeClauseAt(p_ + 2))) {
        const size_t comma = p_++;
        const size_t mark = r_.nodes.size();
        joinNext(1);
        if (np.next) {
            setClass(static_cast<int>(comma), WordClass::Punctuation);
            // (the comma closing the item in a subject, before its verb)
            if (inSubject && norm(p_) == ",") ++p_;
        } else {
            p_ = comma;
            dropNodesFrom(mark);
        }
    }
    // ("does not support files in the directory and files allocated in indirect blocks":
    // after the verb, a bare noun and a participle with its phrase, no verb after it, is an
    // item described by the participle, not a clause.)
    // ("reproduce the notice, this list of conditions and the following disclaimer in the
    // documentation provided with the distribution": after the verb, an item whose only verb
    // is a participle with its phrase, said of a noun before it.)
    auto laterParticipleItemAt = [&](size_t k) {
        if (inSubject || !isDeterminer(k)) return false;
        bool participle = false;
        for (size_t j = k + 1; at(j) && j < k + 24; ++j) {
            if (norm(j) == "/" && norm(j - 1) == "and" && norm(j + 1) == "or") continue;
            if (isPunct(j)) break;
            if (isBe(norm(j)) || isModal(norm(j)) || isDo(norm(j)) || isHave(norm(j)) ||
                (reading(j, WordClass::Verb, kInflS) && !isNounLike(j)))
                return false;
            if (!participle && reading(j, WordClass::Verb, kInflEd) && endsWith(norm(j), "ed") &&
                isPrep(j + 1) && isNounLike(j - 1) && !isFunctionWord(j))
                participle = true;
            // ("a checksum, a space, a character indicating input mode, and the name": so is
            // one in -ing with its object, among the items after a comma.)
            if (!participle && j > k + 1 && norm(k - 1) == "," &&
                reading(j, WordClass::Verb, kInflIng) && endsWith(norm(j), "ing") &&
                isNounLike(j - 1) && !isFunctionWord(j) && !isFunctionWord(j - 1) &&
                (isDeterminer(j + 1) || (isNounLike(j + 1) && !isPrep(j + 1) && !isPronoun(j + 1))))
                participle = true;
        }
        return participle;
    };
    auto participleItemAt = [&](size_t k) {
        // ("one range, or many ranges separated by commas", "the input and a file stored in
        // the directory": a quantity or an article before the noun.)
        if ((isQuantifier(norm(k)) || isArticle(norm(k)) || norm(k) == "multiple") &&
            isNounLike(k + 1) && !isDeterminer(k + 1))
            ++k;
        if (inSubject || !isNounLike(k) || isDeterminer(k) || isPronoun(k) ||
            !reading(k + 1, WordClass::Verb, kInflEd) || !endsWith(norm(k + 1), "ed") ||
            !isPrep(k + 2) || isFunctionWord(k + 1))
            return false;
        for (size_t j = k + 3; at(j) && !isPunct(j); ++j)
            if (isBe(norm(j)) || isModal(norm(j)) || isDo(norm(j)) ||
                (reading(j, WordClass::Verb, kInflS) && !isNounLike(j)))
                return false;
        return true;
    };
    // ("allows you to track its progress, and displays a list", "... and prints a message":
    // after the object, a word in -s before an article or a possessive following "and" is
    // the clause's next verb with its own object, not an item.)
    const auto verbWithObjectAt = [&](size_t k) {
        return !inSubject && reading(k, WordClass::Verb, kInflS) && endsWith(norm(k), "s") &&
               !isNounOnly(k) && !isCapitalised(k) && !isFunctionWord(k) &&
               (isArticle(norm(k + 1)) || isPossessivePronoun(norm(k + 1)));
    };
    // (a determiner, its nouns and a relative clause of their own at k)
    const auto determinedWithRelativeAt = [&](size_t k) {
        if (!isDeterminer(k) || isPronoun(k)) return false;
        size_t j = k + 1;
        while (at(j) && j < k + 5 && (isNounLike(j) || isAdjective(j)) && !isFunctionWord(j)) ++j;
        return j > k + 1 && isOneOf(norm(j), {"which", "who", "that"}) &&
               canStartVerbGroup(j + 1) && !isDeterminer(j + 1) && !isPronoun(j + 1);
    };
    // "documentation and/or other materials": and/or between two nouns joins them as one
    // word (q: the last word of the conjunction).
    const size_t conjWords = norm(p_) == "and" && norm(p_ + 1) == "/" && norm(p_ + 2) == "or" &&
                                     canStartNp(p_ + 3)
                                 ? 3
                                 : 1;
    const size_t q = p_ + conjWords - 1;
    // ("removes both branches and tags": the "and" a "both" has announced joins the second
    // item, whatever verb it can also be; ブランチとタグの両方.)
    if (at(p_) && !np.next && np.both >= 0 && norm(p_) == "and" && conjWords == 1 &&
        canStartNp(p_ + 1) && !isPronoun(p_ + 1))
        joinNext(1);
    // ("larger than the file or partition it resides on": a bare noun before a subject
    // pronoun, its verb and the preposition left without its object is the next item, the
    // clause after it describing it; no verb takes the pronoun for its object.)
    if (at(p_) && !np.next && np.head >= 0 && !np.pronoun && conjWords == 1 &&
        isOneOf(norm(p_), {"and", "or"}) && has(p_ + 1, WordClass::Noun) &&
        !isPronoun(p_ + 1) && !isFunctionWord(p_ + 1) && !isDeterminer(p_ + 1) &&
        !reading(p_ + 1, WordClass::Verb, kInflS | kInflEd | kInflIng) &&
        isOneOf(norm(p_ + 2), {"it", "they", "we", "you"}) &&
        reading(p_ + 3, WordClass::Verb, kInflS | kInflEd | kInflNone) && !isNounOnly(p_ + 3) &&
        !isFunctionWord(p_ + 3) && isPrep(p_ + 4) && !subordinator(norm(p_ + 4)) &&
        (!at(p_ + 5) || isOneOf(norm(p_ + 5), {".", ",", ";", ")"})))
        joinNext(1);
    if (at(p_) && !np.next &&
        (norm(p_) == "and" || norm(p_) == "or" ||
         // ("does not erase the file nor any other data": both denied, ファイルも他のデータも)
         (norm(p_) == "nor" && (np.neither >= 0 || (deniedObject_ && !inPpObject_)))) &&
        canStartNp(q + 1) &&
        (sharedHead || !looksLikeClauseAt(q + 1) || participleItemAt(q + 1) ||
         laterParticipleItemAt(q + 1) ||
         // ("contains bug fixes and translation updates": after the verb, a bare noun and a
         // plural noun closing the clause are one more item, not a clause of their own.)
         // ("discard free blocks and unused inode blocks": so with an adjective before them.)
         [&] {
             const size_t j = q + 1 + (isAdjective(q + 1) && !has(q + 1, WordClass::Noun) &&
                                       !verbReading(q + 1) && !isFunctionWord(q + 1));
             return !inSubject && isNounLike(j) && !isDeterminer(j) && !isPronoun(j) &&
                    !isCapitalised(j) && has(j, WordClass::Noun) &&
                    reading(j + 1, WordClass::Noun, kInflS) && endsWith(norm(j + 1), "s") &&
                    (!at(j + 2) || isOneOf(norm(j + 2), {".", ";", "!"}));
         }() ||
         // (an item after a list's comma: the list is closed by this "and"/"or")
         (listItem && !isPronoun(q + 1) && !isSubjectPronoun(norm(q + 1))) ||
         (inSubject && p_ > 0 && !isPunct(p_ - 1) && !isPronoun(q + 1)) ||
         // (the object of a subject's infinitive: "Permission to copy this software and its
         // documentation is granted", the verb is the subject's)
         (subjectInfinitive_ && !inSubject && !isPronoun(q + 1)) ||
         (subjectParticiple_ && !inSubject && !isPronoun(q + 1)) ||
         // (and of the phrase of what a subject includes: "any warranties, including the
         // warranties of X and Y are disclaimed")
         (subjectAside_ && !isPronoun(q + 1))) &&
        // ("the name of the file and its size": "its" is the file's, so the phrase joins
        // the name, not the file.)
        !(ofObject && isOneOf(norm(q + 1), {"its", "their"})) &&
        // ("the laws of the State and the property laws of the United States", "either the
        // merchantability of this software or the suitability of it": a determined noun with
        // an "of" of its own is the next item of the noun whose "of" this is.)
        !(ofObject && isDeterminer(q + 1) && !isPronoun(q + 1) && [&] {
            size_t j = q + 2;
            while (at(j) && j < q + 6 && (isNounLike(j) || isAdjective(j)) && !isPrep(j) &&
                   !isFunctionWord(j) && !isDeterminer(j))
                ++j;
            return j > q + 2 && norm(j) == "of";
        }()) &&
        // ("the module which builds it from files and the module which accepts ...": inside a
        // relative clause, a determined noun with a relative clause of its own is the next
        // item of the noun the first clause is on, said as a pair with it.)
        !(inRelative_ && determinedWithRelativeAt(q + 1)) &&
        // ("copies the file and no key": what the verb is denied of is no item of its
        // object; the verb is said again for it.)
        !((verbObject_ || haveObject_) && !inPpObject_ && norm(p_) == "and" &&
          deniedItemClosesAt(q + 1) &&
          (np.det < 0 || norm(static_cast<size_t>(np.det)) != "no")) &&
        // ("files in the directory and files allocated ...": the noun the phrase is on,
        // said again, starts the outer list's next item.)
        !(inPpObject_ && ppPrep_ > 0 && isNounLike(static_cast<size_t>(ppPrep_) - 1) &&
          (norm(q + 1) == norm(static_cast<size_t>(ppPrep_) - 1) ||
           (isArticle(norm(q + 1)) && norm(q + 2) == norm(static_cast<size_t>(ppPrep_) - 1)))) &&
        (sharedHead || !startsSecondVerb(q + 1) ||
         // ("to the mailing list or bug tracker": a noun that is also a verb before a bare
         // singular noun closing the phrase makes a compound with it, no second verb.)
         (inPpObject_ && has(q + 1, WordClass::Noun) && !reading(q + 1, WordClass::Noun, kInflS) &&
          reading(q + 2, WordClass::Noun) && !reading(q + 2, WordClass::Noun, kInflS) &&
          !isDeterminer(q + 2) && !isPronoun(q + 2) && !isFunctionWord(q + 2) &&
          (!at(q + 3) || isPunct(q + 3)))) &&
        !parallelToPp(q + 1, np) && !verbWithObjectAt(q + 1) &&
        // ("modify the software and/or distribute copies": a second verb after and/or.)
        !(norm(p_ + 1) == "/" && norm(p_ + 2) == "or" && verbReading(p_ + 3) &&
          !isNounOnly(p_ + 3) && verbReading(p_ + 3)->infl == kInflNone && !has(p_ + 3, WordClass::Noun) &&
          (canStartNp(p_ + 4) || isPrep(p_ + 4))) &&
        !(isStepAdverb(q + 1) && startsVerbAfterThen(q + 2)) &&
        !(isOneOf(norm(q + 1), {"instead", "later"}) && !has(q + 1, WordClass::Noun) &&
          startsVerbAfterThen(q + 2)) &&
        !(isOneOf(norm(q + 1), {"need", "needs"}) && norm(q + 2) == "not") &&
        // ("... in all copies and that both notices appear ...": a second that-clause.)
        !(norm(q + 1) == "that" && (looksLikeClauseAt(q + 2) || subjunctiveAt(q + 2))) &&
        // ("editing the file and restarting the server": the second gerund joins the first,
        // not the first one's object.)
        !(gerundObject_ && !np.gerund &&
          (isGerundStart(q + 1) ||
           // (one with a phrase of its own: "and stopping at the first error")
           (reading(q + 1, WordClass::Verb, kInflIng) && endsWith(norm(q + 1), "ing") &&
            !has(q + 1, WordClass::Noun) && !has(q + 1, WordClass::Adjective) &&
            !isFunctionWord(q + 1) &&
            ((isPrep(q + 2) && !subordinator(norm(q + 2))) ||
             // (or with a bare noun for its object: "for creating users and removing
             // groups")
             (isNounLike(q + 2) && !isPrep(q + 2) && !isFunctionWord(q + 2) &&
              !isPronoun(q + 2) && np.det < 0 && np.head == static_cast<int>(p_) - 1))))) &&
        // ("display an error and decompressing the file will fail": an act with a verb of
        // its own is the subject of the next clause.)
        !(!inSubject && isGerundStart(q + 1) && gerundSubjectAt(q + 1)))
        joinNext(conjWords);
    // ("more TCP and state information than other tools": the quantity of the first item
    // counts the whole list, and what it is compared with follows the last; 他のツールよりも
    // 多くのTCPと状態の情報.)
    if (np.next && !np.next->next && np.det >= 0 &&
        isOneOf(norm(static_cast<size_t>(np.det)), {"more", "less"}) && !np.thanObject &&
        !np.thanClause && np.thanAdverb < 0 && !np.next->thanObject && !np.next->thanClause &&
        norm(p_) == "than" && canStartNp(p_ + 1) && !isNumber(p_ + 1) && !isPronoun(p_ + 1))
        parseThanObject(np, np.node);
    // "version 2 of the License, or (at your option) any later version": the choice in
    // brackets before the second item.
    // (Not for the object of an "of": the choice is between the phrases that hold it.)
    if (at(p_) && !np.next && np.head >= 0 && norm(p_) == "," && norm(p_ + 1) == "or" &&
        norm(p_ + 2) == "(" && isAdverb(p_ + 3) && norm(p_ + 4) == ")" && canStartNp(p_ + 5) &&
        !(ppPrep_ >= 0 && np.first == ppPrep_ + 1 && norm(static_cast<size_t>(ppPrep_)) == "of")) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        p_ += 5;
        auto next = std::make_unique<NounPhrase>(parseNp(parent, inSubject));
        if (next->head >= 0) {
            np.conjWord = static_cast<int>(save + 1);
            setClass(np.conjWord, WordClass::Conjunction);
            setClass(static_cast<int>(save), WordClass::Punctuation);
            setClass(static_cast<int>(save + 2), WordClass::Punctuation);
            setClass(static_cast<int>(save + 4), WordClass::Punctuation);
            np.optionAdverb = static_cast<int>(save + 3);
            np.next = std::move(next);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    // A list joined by commas: "the trademarks, service marks, or logos", "bug fixes,
    // portability fixes and other modifications" — taken only when "and" or "or" closes it.
    // ("any warranties, including ...": the phrase of what they include is no item.)
    if (!np.next && np.head >= 0 && norm(p_) == "," && !phraseAside_ && norm(p_ + 1) != "either" &&
        !(isPrep(p_ + 1) && (norm(p_ + 1).rfind("including", 0) == 0 ||
                             norm(p_ + 1).rfind("excluding", 0) == 0)) &&
        (canStartNp(p_ + 1) || (isOneOf(norm(p_ + 1), {"and", "or"}) && canStartNp(p_ + 2)))) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        size_t k = p_ + 1;
        if (isOneOf(norm(k), {"and", "or"})) ++k;
        std::unique_ptr<NounPhrase> next;
        // ("bug fixes, portability fixes and other modifications": a noun and a plural noun
        // before the list's next mark are an item, not a clause.)
        // ("..., links and so on": the last item before the list goes on, whatever verb it
        // can also be.)
        const bool goesOn = isNounLike(k) && !isPronoun(k) &&
                            isOneOf(norm(k + 1), {"and so on", "and so forth"});
        // ("user-definable output formats and support for ...": so is a run of such words.)
        const bool item = (isNounLike(k) && !isPronoun(k) &&
                           [&] {
                               for (size_t j = k + 1; j < k + 4 && at(j); ++j) {
                                   if (reading(j, WordClass::Noun, kInflS) &&
                                       isOneOf(norm(j + 1), {"and", "or", ","}))
                                       return true;
                                   if (!isNounLike(j) || isPrep(j) || isFunctionWord(j) ||
                                       isDeterminer(j) || isPronoun(j))
                                       return false;
                               }
                               return false;
                           }()) ||
                          goesOn;
        // ("the reason of rejection, the URL and the parent URL": after a bare "of" object,
        // an item with a determiner of its own is the outer phrase's.)
        const bool outerItem = ofObject && np.det < 0 && np.possessor < 0 &&
                               (isDeterminer(k) || isPossessivePronoun(norm(k)));
        // ("the configuration, state, cache, logs or runtime data": a bare word that is also
        // a noun, between the list's marks, is an item, whatever verb it can also be.)
        const bool bareItem = (np.head >= 0 && !inSubject && has(k, WordClass::Noun) &&
                               !isPronoun(k) && !isFunctionWord(k) && norm(k + 1) == ",") ||
                              commandNames_.count(static_cast<int>(k));
        // ("No agreement, license, or fee is required": in a subject, a bare noun before the
        // list's closing ", or" and the last item before the verb are items too.)
        const bool subjectItem =
            inSubject && np.head >= 0 && !isPronoun(k) && !isFunctionWord(k) &&
            ((has(k, WordClass::Noun) && norm(k + 1) == "," &&
              isOneOf(norm(k + 2), {"and", "or"})) ||
             (listItem && isOneOf(norm(k - 1), {"and", "or"})));
        // ("The name, its arguments and its return value are printed": in a subject, a
        // determined phrase after the comma is the next item, not a clause of its own, when
        // the list's closing "and"/"or" comes before any verb.)
        const bool subjectListItem =
            inSubject && !inPpObject_ && np.head >= 0 && !np.pronoun && !isPronoun(k) &&
            (isDeterminer(k) || isPossessivePronoun(norm(k)) ||
             (has(k, WordClass::Noun) && isNounLike(k) && !isFunctionWord(k))) &&
            ((listItem && isOneOf(norm(k - 1), {"and", "or"})) || [&] {
                for (size_t j = k + 1; at(j) && j < k + 16; ++j) {
                    if (isOneOf(norm(j), {"and", "or"}))
                        return canStartNp(j + 1) && !isPronoun(j + 1) &&
                               (norm(j - 1) == "," || isNounLike(j - 1));
                    if ((isPunct(j) && norm(j) != ",") || isBe(norm(j)) || isModal(norm(j)) ||
                        isOneOf(norm(j), {"has", "have", "had"}) || startsSubordinate(j) ||
                        isOneOf(norm(j), {"that", "which", "who"}))
                        return false;
                }
                return false;
            }());
        // ("read LABELs, UUIDs and filesystem types": after the verb, one word that is a
        // noun between the list's comma and its closing and/or is an item, whatever clause
        // it could start.)
        const bool closingItem = !inSubject && np.head >= 0 &&
                                 np.head == static_cast<int>(p_) - 1 && verbObject_ &&
                                 !inPpObject_ && isNounLike(k) &&
                                 (has(k, WordClass::Noun) || !known(k)) && !isPronoun(k) &&
                                 !isFunctionWord(k) &&
                                 !isDeterminer(k) && isOneOf(norm(k + 1), {"and", "or"}) &&
                                 canStartNp(k + 2) && !isPronoun(k + 2) && np.det < 0 &&
                                 np.possessor < 0 && !isBe(norm(k + 3)) && !isModal(norm(k + 3));
        // ("Fonts, icons, etc. can be changed": "etc." ends the list, it is no subject.)
        const bool etcItem = isOneOf(norm(k), {"etc.", "etc", "and so on", "and so forth"});
        // ("front-ends like apt-get(8), aptitude(8) and synaptic(8) support ...": after "like"
        // or "such as", a name between the list's marks is one more example, whatever verb
        // follows the list.)
        const bool exampleItem =
            ((inPpObject_ && ppPrep_ >= 0 && np.first == ppPrep_ + 1 &&
              isOneOf(norm(static_cast<size_t>(ppPrep_)), {"like", "such as"})) ||
             np.first == examplesFirst_) &&
            !isFunctionWord(k) && !isPronoun(k) &&
            (toks_[k].kind == TokenKind::Other || !known(k) || keepsCapitals(k) ||
             has(k, WordClass::ProperNoun) || commandNames_.count(static_cast<int>(k)));
        if (canStartNp(k) && !(isOneOf(norm(k - 1), {"and", "or"}) && verbWithObjectAt(k)) &&
            // (nor what the verb is denied of: "copies the file, and no key")
            !((verbObject_ || haveObject_) && !inPpObject_ && norm(k - 1) == "and" &&
              deniedItemClosesAt(k)) &&
            (!looksLikeClauseAt(k) || item || bareItem || subjectItem || subjectListItem ||
             etcItem || exampleItem || closingItem || laterParticipleItemAt(k) ||
             (k > p_ + 1 && participleItemAt(k))) &&
            (!startsSecondVerb(k) || bareItem || subjectItem || subjectListItem || goesOn) &&
            !outerItem && !isPronoun(k) && !startsSubordinate(k) && !parallelToPp(k, np) &&
            // (Nor, in a gerund's object, a second gerund: "extracting a field, or converting
            // a number".)
            !(gerundObject_ && !np.gerund && isGerundStart(k))) {
            p_ = k;
            listItem_ = true;
            if (!np.pps.empty()) siblingPrep_ = np.pps.back().prep;
            next = std::make_unique<NounPhrase>(parseNp(parent, inSubject));
        }
        // ("this list of conditions and the following disclaimer": the last item's own
        // phrase may hold the closing "and".)
        auto closes = [&](auto&& self, const NounPhrase* q) -> bool {
            for (; q; q = q->next.get()) {
                if (q->conjWord >= 0 &&
                    isOneOf(norm(static_cast<size_t>(q->conjWord)), {"and", "or"}))
                    return true;
                // ("fonts, icons, etc.": "etc." closes a list as "and" does; so does "and so
                // on" after the last item.)
                if (!q->next && q->head >= 0 &&
                    isOneOf(norm(static_cast<size_t>(q->head)),
                            {"etc.", "etc", "and so on", "and so forth"}))
                    return true;
                if (!q->next && q->andSoOn >= 0) return true;
                if (!q->next && !q->pps.empty()) return self(self, &q->pps.back().object);
                // ("a character indicating input mode, and the name": the participle's
                // object holds it, after a comma.)
                if (!q->next && q->relative && q->relative->object &&
                    participleCommaList(*q->relative->object))
                    return true;
            }
            return false;
        };
        // ("more than one of -i, -f, -n": option names listed by commas alone are a list.)
        const auto optionItem = [&](const NounPhrase* q) {
            return q->head >= 0 && q->last == q->head && q->pps.empty() &&
                   q->adjectives.empty() && q->nounMods.empty() &&
                   toks_[static_cast<size_t>(q->head)].surface.size() > 1 &&
                   toks_[static_cast<size_t>(q->head)].surface[0] == '-' &&
                   toks_[static_cast<size_t>(q->head)].kind != TokenKind::Number;
        };
        const bool optionList = next && optionItem(&np) && [&] {
            for (const NounPhrase* q = next.get(); q; q = q->next.get())
                if (!optionItem(q)) return false;
            return true;
        }();
        const bool closed = norm(k - 1) != "," || closes(closes, next.get()) || optionList;
        if (next && next->head >= 0 && closed) {
            np.conjWord = static_cast<int>(k - 1);
            setClass(np.conjWord, norm(k - 1) == "," ? WordClass::Punctuation : WordClass::Conjunction);
            np.next = std::move(next);
            // "the notice, this list of conditions and the following disclaimer": when only
            // the last item's "of" phrase holds the closing "and"/"or", what follows it is the
            // list's last item, not the phrase's.
            NounPhrase* last = np.next.get();
            bool commasOnly = true;
            for (; last->next; last = last->next.get())
                if (norm(static_cast<size_t>(last->conjWord)) != ",") commasOnly = false;
            // ("the size, the number of blocks per group, and features": so when it is the
            // rate of the "of" phrase's noun that holds it.)
            if (commasOnly && !last->next && last->pps.empty() && last->relative &&
                last->relative->object &&
                participleCommaList(*last->relative->object)) {
                NounPhrase& inner = *last->relative->object;
                last->conjWord = inner.conjWord;
                last->next = std::move(inner.next);
                inner.conjWord = -1;
                inner.last = inner.head;
                for (const auto& pp : inner.pps) inner.last = std::max(inner.last, pp.object.last);
            }
            for (NounPhrase* holder = last; commasOnly && !holder->pps.empty();) {
                const std::string& prep = norm(static_cast<size_t>(holder->pps.back().prep));
                if (!isOneOf(prep, {"of", "per"})) break;
                NounPhrase& inner = holder->pps.back().object;
                if (inner.next && !inner.next->next && inner.conjWord >= 0 &&
                    isOneOf(norm(static_cast<size_t>(inner.conjWord)), {"and", "or"})) {
                    last->conjWord = inner.conjWord;
                    last->next = std::move(inner.next);
                    inner.conjWord = -1;
                    break;
                }
                if (inner.next) break;
                holder = &inner;
            }
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    inPpObject_ = wasPpObject;
    inListItem_ = wasListItem;
    // ("Note that this will reload the configuration, not the unit file", "since the files
    // would be real files, and not symbolic links, ...": inside a that-clause, a noted clause
    // or a subordinate clause, the noun a phrase is set against after ", [and] not".)
    if (np.head >= 0 && !np.next && !np.notAlt && (embedded_ > 0 || inCondition_ || notedClause_) &&
        !inSubject && !ppObject && norm(p_) == ",") {
        size_t k = p_ + 1;
        if (norm(k) == "and") ++k;
        if (norm(k) == "not" && canStartNp(k + 1) && !isPrep(k + 1) && !isPronoun(k + 1) &&
            !looksLikeClauseAt(k + 1)) {
            const size_t saveNot = p_;
            const size_t markNot = r_.nodes.size();
            p_ = k + 1;
            NounPhrase alt = parseNp(np.node, false);
            if (alt.head >= 0 && (!at(p_) || isOneOf(norm(p_), {".", ",", ";", ")"}))) {
                setClass(static_cast<int>(saveNot), WordClass::Punctuation);
                if (k > saveNot + 1) setClass(static_cast<int>(saveNot + 1), WordClass::Conjunction);
                setClass(static_cast<int>(k), WordClass::Adverb);
                np.notAltWord = static_cast<int>(k);
                np.notAlt = std::make_unique<NounPhrase>(std::move(alt));
                np.last = static_cast<int>(p_) - 1;
            } else {
                p_ = saveNot;
                dropNodesFrom(markNot);
            }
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
    if (const size_t of = ofWhichAt(p_); of && np.ofWhich < 0 && static_cast<int>(p_) == np.first) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        const size_t outerLimit = limit_;
        limit_ = std::min(outerLimit, of);
        np.ofWhich = static_cast<int>(of);
        // (A quantity alone stands for that many of them: "some of which", "one of which".)
        if (of == p_ + 1 && (isQuantifier(norm(p_)) || isNumber(p_) ||
                             isOneOf(norm(p_), {"most", "none", "either", "neither"}))) {
            np.head = static_cast<int>(p_++);
            np.pronoun = true;
        } else {
            parseNpCore(np);
        }
        limit_ = outerLimit;
        if (np.head >= 0 && p_ == of) {
            setClass(static_cast<int>(of), WordClass::Preposition);
            setClass(static_cast<int>(of + 1), WordClass::Pronoun);
            p_ = of + 2;
            return;
        }
        p_ = save;
        dropNodesFrom(mark);
        const int node = np.node;
        np = NounPhrase{};
        np.first = static_cast<int>(p_);
        np.node = node;
    }
    const std::string& w = norm(p_);
    // ("can either be a name or a number": the either a modal's be stepped over offers the
    // things the be names, 名前または数のどちらか.)
    if (np.either < 0 && np.first == static_cast<int>(p_) && p_ >= 3 && norm(p_ - 1) == "be" &&
        norm(p_ - 2) == "either" && isModal(norm(p_ - 3)) &&
        r_.words[p_ - 2].wordClass == WordClass::Conjunction) {
        np.either = static_cast<int>(p_ - 2);
        parseNpCore(np);
        if (np.unitOr >= 0) np.either = -1;
        return;
    }
    // "by first doing a request": an adverb before a gerund after a preposition is the
    // gerund's own.
    int gerundAdverb = -1;
    if (adverbBeforeGerund(p_)) gerundAdverb = static_cast<int>(p_++);
    // A gerund with its object or complement: "Using the option ...", "reading books"; after a
    // preposition it may be denied ("for not allowing other entries": 許可しないこと).
    const bool denied = gerundAdverb < 0 && w == "not" && inPpObject_ && isGerundStart(p_ + 1);
    // An act named as a thing (a gerund, "failure to do"): its own object still stands before
    // the sentence's verb.
    auto parseAct = [&](bool gerund) {
        const bool outerGerund = subjectGerund_;
        const bool outerObject = gerundObject_;
        subjectGerund_ = inSubject_;
        gerundObject_ = true;
        auto act = parseVerbPhrase(np.node, gerund);
        subjectGerund_ = outerGerund;
        gerundObject_ = outerObject;
        return act;
    };
    // "truncated instead of wrapped to the next line": after "instead of", a participle with
    // its phrases is the passive act set against the clause's (折り返される代わりに).
    if (gerundAdverb < 0 && ppPrep_ >= 0 && np.first == static_cast<int>(p_) &&
        norm(static_cast<size_t>(ppPrep_)) == "instead of" &&
        reading(p_, WordClass::Verb, kInflEd) && !isFunctionWord(p_) &&
        !has(p_, WordClass::Adjective) && !has(p_, WordClass::Noun)) {
        np.gerund = parseAct(false);
        if (np.gerund && np.gerund->vg.verb == static_cast<int>(np.first)) {
            np.gerund->vg.passive = true;
            np.gerund->vg.past = false;
            np.head = np.gerund->vg.verb;
            return;
        }
        np.gerund.reset();
    }
    // ("before being able to use it", "in the process of being changed": after a preposition,
    // being opens the act's own verb group, a state or a passive.)
    if (gerundAdverb < 0 && !denied && ppPrep_ >= 0 && np.first == static_cast<int>(p_) &&
        beingActAt(p_)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        np.gerund = parseAct(false);
        if (np.gerund && isClause(*np.gerund) &&
            (np.gerund->vg.copula || np.gerund->vg.passive) && np.gerund->vg.modal < 0) {
            np.gerund->vg.gerund = true;
            np.head = np.gerund->vg.verb >= 0 ? np.gerund->vg.verb : static_cast<int>(save);
            return;
        }
        np.gerund.reset();
        p_ = save;
        dropNodesFrom(mark);
    }
    if (isGerundStart(p_) || denied) {
        const int notWord = denied ? static_cast<int>(p_++) : -1;
        np.gerund = parseAct(true);
        if (gerundAdverb >= 0) {
            setClass(gerundAdverb, WordClass::Adverb);
            np.gerund->adverbs.insert(np.gerund->adverbs.begin(), gerundAdverb);
            np.gerund->first = gerundAdverb;
        }
        if (notWord >= 0) {
            np.gerund->vg.neg = notWord;
            setClass(notWord, WordClass::Adverb);
        }
        np.head = np.gerund->vg.verb;
        return;
    }
    // "whoever ...", "whatever ...": the word is the one or the thing its clause holds of, the
    // clause the word's own. With `mayHaveSubject` the clause can have a subject of its own,
    // the word then being its object ("whatever the user types"); what that subject does to
    // the thing is active, so "whatever the user types is printed" is no "the user types" that
    // is printed. False, with the words given back, when no such clause follows.
    const auto pronounWithClause = [&](bool mayHaveSubject) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        np.head = static_cast<int>(p_++);
        np.pronoun = true;
        setClass(np.head, WordClass::Pronoun);
        auto rel = std::make_unique<Clause>();
        rel->first = static_cast<int>(p_);
        rel->node = newNode(NodeCode::Clause, np.node, rel->first);
        if (!mayHaveSubject || (canStartVerbGroup(p_) && !canStartNp(p_))) {
            rel->subjectGap = true;
        } else {
            rel->objectGap = true;
            rel->subject = parseNp(rel->node, true);
        }
        if (!rel->subject || (rel->subject->head >= 0 && canStartVerbGroup(p_))) {
            parseVerbGroup(*rel, false);
            if ((rel->vg.verb >= 0 || rel->vg.copula) &&
                (rel->subjectGap || (!rel->vg.passive && !rel->vg.copula))) {
                parseAfterVerb(*rel);
                rel->last = static_cast<int>(p_) - 1;
                closeNode(rel->node, rel->last);
                np.relative = std::move(rel);
                return true;
            }
        }
        np.head = -1;
        np.pronoun = false;
        p_ = save;
        dropNodesFrom(mark);
        return false;
    };
    // "whoever provided you with the release": the one who did it (リリースを提供した人).
    if (w == "whoever" && np.first == static_cast<int>(p_) && canStartVerbGroup(p_ + 1) &&
        (!canStartNp(p_ + 1) ||
         (reading(p_ + 1, WordClass::Verb, kInflS | kInflEd) && !isDeterminer(p_ + 1))) &&
        pronounWithClause(false))
        return;
    // "the default is whatever is left", "whatever the user types is printed": the thing the
    // clause after it holds of, its subject or its object (残っているもの, ユーザーが入力する
    // もの).
    if (w == "whatever" && np.first == static_cast<int>(p_) &&
        ((canStartVerbGroup(p_ + 1) && !canStartNp(p_ + 1)) ||
         (canStartNp(p_ + 1) && !isPrep(p_ + 1) && looksLikeClauseAt(p_ + 1))) &&
        pronounWithClause(true))
        return;
    if (w == "what" && thingWhat_ == static_cast<int>(p_) && np.first == thingWhat_ &&
        pronounWithClause(true))
        return;
    // ("Failure to follow this pattern may result in ...": not doing it, the act denied,
    // このパターンに従わないこと.)
    if (w == "failure" && np.first == static_cast<int>(p_) && norm(p_ + 1) == "to" &&
        verbReading(p_ + 2) && verbReading(p_ + 2)->infl == kInflNone && !isNounOnly(p_ + 2)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        const int failure = static_cast<int>(p_);
        setClass(static_cast<int>(p_ + 1), WordClass::Particle);
        p_ += 2;
        np.gerund = parseAct(false);
        if (np.gerund && np.gerund->vg.verb >= 0 && np.gerund->vg.neg < 0) {
            np.gerund->vg.neg = failure;
            setClass(failure, WordClass::Adverb);
            np.head = np.gerund->vg.verb;
            return;
        }
        np.gerund.reset();
        p_ = save;
        dropNodesFrom(mark);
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
    const bool oneOrMore = w == "one" && norm(p_ + 1) == "or" && norm(p_ + 2) == "more";
    // "one or more of the following phrases": a part of what follows (次のフレーズの1つ
    // 以上).
    if (oneOrMore && norm(p_ + 3) == "of" && canStartNp(p_ + 4) && !isPronoun(p_ + 4) &&
        (isDeterminer(p_ + 4) || isPossessivePronoun(norm(p_ + 4)))) {
        np.partOf = static_cast<int>(p_);
        setClass(np.partOf, WordClass::Determiner);
        setClass(static_cast<int>(p_ + 1), WordClass::Conjunction);
        setClass(static_cast<int>(p_ + 2), WordClass::Adjective);
        setClass(static_cast<int>(p_ + 3), WordClass::Preposition);
        np.orMore = static_cast<int>(p_ + 1);
        p_ += 4;
        parseNpCore(np);
        return;
    }
    // (The options named after "of": "one of -i, -f, -n".)
    const auto optionNamed = [&](size_t k) {
        return at(k) && toks_[k].surface.size() > 1 && toks_[k].surface[0] == '-' &&
               toks_[k].kind != TokenKind::Number;
    };
    // "more than one of these options": several of them (これらのオプションのうち複数).
    // ("more than one of them": それらのうち複数; "more than one of -i, -f, -n".)
    {
        const size_t one = w == "more than" ? p_ + 1 : w == "more" && norm(p_ + 1) == "than" ? p_ + 2 : 0;
        const bool them = one && (isOneOf(norm(one + 2), {"them", "us"}) ||
                                  (isOneOf(norm(one + 2), {"these", "those"}) &&
                                   (!at(one + 3) || isPunct(one + 3) || isBe(norm(one + 3)) ||
                                    isModal(norm(one + 3)) || verbReading(one + 3))));
        if (one && norm(one) == "one" && norm(one + 1) == "of" && canStartNp(one + 2) &&
            (them || (!isPronoun(one + 2) && (isDeterminer(one + 2) ||
                                               isPossessivePronoun(norm(one + 2)) ||
                                               optionNamed(one + 2))))) {
            np.partOf = static_cast<int>(p_);
            setClass(np.partOf, WordClass::Determiner);
            for (size_t k = p_ + 1; k < one; ++k) setClass(static_cast<int>(k), WordClass::Conjunction);
            setClass(static_cast<int>(one), WordClass::Number);
            setClass(static_cast<int>(one + 1), WordClass::Preposition);
            p_ = one + 2;
            if (them) {
                np.head = static_cast<int>(p_++);
                np.pronoun = true;
                return;
            }
            parseNpCore(np);
            return;
        }
    }
    // "one of the files": a part of what follows (ファイルの1つ), not the pronoun.
    // ("one of three sizes": so with a count of the whole.)
    if (w == "one" && norm(p_ + 1) == "of" && canStartNp(p_ + 2) && !isPronoun(p_ + 2) &&
        (isDeterminer(p_ + 2) || isPossessivePronoun(norm(p_ + 2)) || optionNamed(p_ + 2) ||
         (isNumber(p_ + 2) && isNounLike(p_ + 3)))) {
        np.partOf = static_cast<int>(p_);
        setClass(np.partOf, WordClass::Determiner);
        setClass(static_cast<int>(p_ + 1), WordClass::Preposition);
        p_ += 2;
        parseNpCore(np);
        return;
    }
    // ("if none of -c nor --sort is given": neither of the two, -cも--sortも.)
    if (noneOfNorAt(p_) && np.first == static_cast<int>(p_)) {
        np.neither = static_cast<int>(p_++);
        setClass(np.neither, WordClass::Conjunction);
        setClass(static_cast<int>(p_++), WordClass::Preposition);
        parseNpCore(np);
        return;
    }
    // "some of them", "most of these": the part after the whole (それらの一部).
    if (isOneOf(w, {"most", "some", "all", "many", "several", "none", "each", "both", "any",
                    "one", "neither"}) &&
        norm(p_ + 1) == "of" &&
        (isOneOf(norm(p_ + 2), {"them", "us"}) ||
         (isOneOf(norm(p_ + 2), {"these", "those"}) &&
          (!at(p_ + 3) || isPunct(p_ + 3) || isBe(norm(p_ + 3)) || isModal(norm(p_ + 3)))))) {
        np.partOf = static_cast<int>(p_);
        setClass(np.partOf, WordClass::Determiner);
        setClass(static_cast<int>(p_ + 1), WordClass::Preposition);
        p_ += 2;
        np.head = static_cast<int>(p_++);
        np.pronoun = true;
        return;
    }
    // ("decide which of the files need ...": the one asked for among them, どのファイル.)
    const bool whichOf = whichOfAt(p_);
    // ("in one big tree", "creates one new file": one before an adjective and its noun is
    // their count.)
    const bool oneBeforeAdjective = w == "one" && isAdjective(p_ + 1) && !isFunctionWord(p_ + 1) &&
                                    !isPrep(p_ + 1) && !has(p_ + 1, WordClass::Noun) &&
                                    isNounLike(p_ + 2) && !isPrep(p_ + 2) &&
                                    !isFunctionWord(p_ + 2) && !isPronoun(p_ + 2);
    if (isPronoun(p_) && !isDeterminer(p_) && !herPossessive && !oneOrMore && !whichOf &&
        !oneBeforeAdjective) {
        np.head = static_cast<int>(p_++);
        np.pronoun = true;
        // ("leave out something important", "if anything unusual happens": the adjective
        // after the pronoun is its own, said before it, 重要な何か.)
        if (isOneOf(w, {"something", "anything"}) && at(p_) && isAdjective(p_) &&
            !has(p_, WordClass::Noun) && !verbReading(p_) && !isFunctionWord(p_) && !isPrep(p_) &&
            !isAdverb(p_) && !postAdjectiveAt(p_) &&
            (!at(p_ + 1) || isPunct(p_ + 1) || !isNounLike(p_ + 1))) {
            setClass(static_cast<int>(p_), WordClass::Adjective);
            np.adjectives.push_back(static_cast<int>(p_++));
        }
        // ("nothing herein shall ...": no provision the text holds, 本書のいかなる規定も.)
        if (legal_ && w == "nothing" && norm(p_) == "herein" && at(p_ + 1) &&
            isModal(norm(p_ + 1)))
            np.placed = static_cast<int>(p_++);
        parseToo(np);
        return;
    }
    // "most of the files" (ほとんどのファイル), "some of the users", "all of them"
    // ("some of them", "each of these": a part of the things just named.)
    if (isOneOf(w, {"most", "some", "all", "many", "several", "none", "each", "both", "any",
                    "which", "either", "neither"}) &&
        norm(p_ + 1) == "of" && canStartNp(p_ + 2) &&
        (!isPronoun(p_ + 2) || isOneOf(norm(p_ + 2), {"them", "these", "those", "us"})) &&
        (w != "which" || whichOf)) {
        np.partOf = static_cast<int>(p_);
        setClass(np.partOf, WordClass::Determiner);
        setClass(static_cast<int>(p_ + 1), WordClass::Preposition);
        p_ += 2;
        parseNpCore(np);
        return;
    }
    // "both control and convenience": the two things, then 両方 (制御と利便性の両方).
    if (w == "both" && np.first == static_cast<int>(p_) && canStartNp(p_ + 1) &&
        norm(p_ + 1) != "of" && [&] {
            for (size_t k = p_ + 2; at(k) && k < p_ + 7; ++k) {
                // ("both memory-based and disk-based storage": adjectives of one noun.)
                // ("both old and new archives": two kinds of the plural noun, each said
                // with it, 古いアーカイブと新しいアーカイブの両方.)
                if (norm(k) == "and")
                    return !has(k - 1, WordClass::Adjective) || has(k - 1, WordClass::Noun) ||
                           (k == p_ + 2 && !isFunctionWord(k + 1) && !isDeterminer(k + 1) &&
                            ((has(k + 1, WordClass::Adjective) &&
                              reading(k + 2, WordClass::Noun, kInflS) &&
                              endsWith(norm(k + 2), "s") && !isNounLike(k + 3)) ||
                             // ("both relative and absolute paths": the second with its
                             // noun, one word to the dictionary)
                             (norm(k + 1).find(' ') != std::string::npos &&
                              reading(k + 1, WordClass::Noun, kInflS) &&
                              endsWith(norm(k + 1), "s") && !isNounLike(k + 2))));
                if (isPunct(k) || isBe(norm(k)) || isModal(norm(k)) || norm(k) == "or") break;
            }
            return false;
        }()) {
        np.both = static_cast<int>(p_);
        setClass(static_cast<int>(p_++), WordClass::Conjunction);
        parseNpCore(np);
        return;
    }
    // ("all but the last component", "all but one of the characters": every one except
    // those named, 最後の要素以外のすべて.)
    if (w == "all" && norm(p_ + 1) == "but" && np.first == static_cast<int>(p_) &&
        np.partOf < 0 &&
        ((canStartNp(p_ + 2) && !isPronoun(p_ + 2)) || (isNumber(p_ + 2) && norm(p_ + 3) == "of"))) {
        np.allBut = static_cast<int>(p_);
        np.head = static_cast<int>(p_++);
        np.pronoun = true;
        setClass(np.head, WordClass::Pronoun);
        np.pps.push_back(parsePp(np.node, inSubject_));
        return;
    }
    // "all the files", "both the files": as "all of the files" (すべてのファイル).
    // ("many such messages", "all such files": the quantity of things of that kind, 多くの
    // そのようなメッセージ.)
    if (((isOneOf(w, {"all", "both"}) &&
          (isArticle(norm(p_ + 1)) || isDemonstrative(norm(p_ + 1)) ||
           isPossessivePronoun(norm(p_ + 1))) &&
          norm(p_ + 1) != "a" && norm(p_ + 1) != "an") ||
         (isOneOf(w, {"all", "many", "some", "several", "any"}) && norm(p_ + 1) == "such" &&
          isNounLike(p_ + 2) && !isPrep(p_ + 2))) &&
        np.partOf < 0 && canStartNp(p_ + 1)) {
        np.partOf = static_cast<int>(p_);
        setClass(np.partOf, WordClass::Determiner);
        ++p_;
        parseNpCore(np);
        return;
    }
    // "most, but not all, Python releases": the part, and between commas that it is not the
    // whole, said before it (すべてではありませんが、ほとんどのPythonリリース).
    if (np.first == static_cast<int>(p_) && notAllAt(p_)) {
        np.partOf = static_cast<int>(p_);
        setClass(np.partOf, WordClass::Determiner);
        np.notAll = static_cast<int>(p_ + 3);
        setClass(np.notAll - 2, WordClass::Punctuation);
        setClass(np.notAll - 1, WordClass::Conjunction);
        setClass(np.notAll, WordClass::Adverb);
        setClass(np.notAll + 1, WordClass::Determiner);
        setClass(np.notAll + 2, WordClass::Punctuation);
        p_ += 6;
        parseNpCore(np);
        return;
    }
    // "Most characters are ...": ほとんどの文字, as "most of the characters".
    if (w == "most" && np.first == static_cast<int>(p_) && isNounLike(p_ + 1) &&
        !has(p_ + 1, WordClass::Adjective) && !isPrep(p_ + 1) && !isDeterminer(p_ + 1) &&
        !isPronoun(p_ + 1)) {
        np.partOf = static_cast<int>(p_);
        setClass(np.partOf, WordClass::Determiner);
        ++p_;
        parseNpCore(np);
        return;
    }
    // ("GNOME, KDE and many others": a quantity of others, 多くの他のもの.)
    if (isOneOf(w, {"many", "some", "several", "all", "the", "any", "most"}) &&
        norm(p_ + 1) == "others" && np.det < 0) {
        np.det = static_cast<int>(p_++);
        setClass(np.det, WordClass::Determiner);
        np.head = static_cast<int>(p_++);
        setClass(np.head, WordClass::Pronoun);
        return;
    }
    // "either symbolic or numeric values", "either the file or the directory": either only
    // announces the choice the "or" after it makes (記号または数値の値).
    if (w == "either" && np.first == static_cast<int>(p_) && canStartNp(p_ + 1) &&
        norm(p_ + 1) != "of" && [&] {
            for (size_t k = p_ + 2; at(k) && k < p_ + 7; ++k) {
                if (norm(k) == "or") return true;
                // ("either version 2 of the License, or (at your option) any later version")
                if (norm(k) == "," && norm(k + 1) == "or" && norm(k + 2) == "(") return true;
                // (A hyphen joining a count to its unit goes on: "either the 16-digit or ...".)
                // (A comma between items goes on: "either the file, the key or the window".)
                if ((isPunct(k) && norm(k) != "-" &&
                     !(norm(k) == "," && canStartNp(k + 1) && !startsSubordinate(k + 1))) ||
                    isBe(norm(k)) || isModal(norm(k)) || norm(k) == "and")
                    break;
            }
            return false;
        }()) {
        np.either = static_cast<int>(p_);
        setClass(static_cast<int>(p_++), WordClass::Conjunction);
        parseNpCore(np);
        // ("either the 16-digit or 8-digit keyids": the or was the two counts'; the either
        // only announced it.)
        if (np.unitOr >= 0) np.either = -1;
        return;
    }
    // "Neither the name nor the names of its contributors may ...": both denied (AもBも).
    if (w == "neither" && np.first == static_cast<int>(p_) && canStartNp(p_ + 1)) {
        np.neither = static_cast<int>(p_++);
        setClass(np.neither, WordClass::Conjunction);
        parseNpCore(np);
        return;
    }
    // "Only root can ...": rootだけ
    // ("by specifying just the index": just before an article says only.)
    // ("only one report": a count, 1つのレポートだけ.)
    // ("only one or two filters", "uses only one or two.": a pair of counts, 1つか2つだけ.)
    const bool onlyPair = isOneOf(norm(p_ + 2), {"or", "and"}) && isNumber(p_ + 3) &&
                          ((isNounLike(p_ + 4) && !isPrep(p_ + 4)) || !at(p_ + 4) ||
                           isOneOf(norm(p_ + 4), {".", ",", ";"}));
    const bool onlyCount = (w == "only" || w == "just") && isNumber(p_ + 1) &&
                           ((isNounLike(p_ + 2) && !isPrep(p_ + 2)) || countAlone(p_ + 1) ||
                            onlyPair) &&
                           np.first == static_cast<int>(p_);
    if ((((w == "only" && (isNounLike(p_ + 1) || isDeterminer(p_ + 1))) ||
          (w == "just" && isArticle(norm(p_ + 1)))) &&
         np.first == static_cast<int>(p_) && canStartNp(p_ + 1) &&
         !isAdjective(p_ + 1) && !isPrep(p_ + 1)) ||
        // ("Only clean worktrees can be removed": an adjective and a plural noun after it,
        // opening the phrase, are what is limited, きれいなワークツリーだけ; so after a
        // comma, "..., only alphanumeric characters are compared", and in an object.)
        (w == "only" && np.first == static_cast<int>(p_) && isAdjective(p_ + 1) &&
         !isNounLike(p_ + 1) && reading(p_ + 2, WordClass::Noun, kInflS) && !isPrep(p_ + 2)) ||
        // ("only automatically generated seats": so with an adverb before the adjective or
        // participle, 自動的に生成されたシートだけ.)
        (w == "only" && np.first == static_cast<int>(p_) && endsWith(norm(p_ + 1), "ly") &&
         isAdverb(p_ + 1) && !isNounLike(p_ + 1) &&
         (isAdjective(p_ + 2) || reading(p_ + 2, WordClass::Verb, kInflEd)) &&
         reading(p_ + 3, WordClass::Noun, kInflS) && !isPrep(p_ + 3)) ||
        onlyCount) {
        np.only = static_cast<int>(p_++);
        parseNpCore(np);
        return;
    }
    // ("contains almost all properties": ほぼすべての, so before all or every.)
    // ("even more problems": further, さらに多くの問題.)
    if ((isOneOf(w, {"about", "around", "approximately", "nearly", "almost"}) && isNumber(p_ + 1)) ||
        (isOneOf(w, {"nearly", "almost"}) && isOneOf(norm(p_ + 1), {"all", "every"}) &&
         np.first == static_cast<int>(p_) && canStartNp(p_ + 1)) ||
        (degreeBeforeQuantityAt(p_) && np.first == static_cast<int>(p_) && canStartNp(p_ + 1) &&
         !isPronoun(p_ + 1)) ||
        (w == "even" && norm(p_ + 1) == "more" && np.first == static_cast<int>(p_) &&
         isNounLike(p_ + 2) && !isPrep(p_ + 2)) ||
        (quantityDegreeAt(p_) && np.first == static_cast<int>(p_))) {
        np.approx = static_cast<int>(p_++);
        // ("very little memory": the amount, not the size; said with the degree, ごくわずかな)
        if (quantityDegreeAt(np.approx) && isOneOf(norm(p_), {"few", "little"})) {
            np.det = static_cast<int>(p_++);
            setClass(np.det, WordClass::Determiner);
            parseNpCore(np);
            return;
        }
        // ("almost all the settings", "basically all the files": as all the files, its part)
        if (isOneOf(norm(p_), {"all", "both"}) && isArticle(norm(p_ + 1)) &&
            !isOneOf(norm(p_ + 1), {"a", "an"}) && np.partOf < 0) {
            np.partOf = static_cast<int>(p_++);
            setClass(np.partOf, WordClass::Determiner);
            parseNpCore(np);
            return;
        }
        if (norm(p_) == "more") {
            np.det = static_cast<int>(p_++);
            parseNpCore(np);
            return;
        }
    }
    // ("shared by as many applications as possible": できるだけ多くのアプリケーション; the
    // closing "as possible" is the quantity's.)
    if (const size_t close = asManyAsPossibleAt(p_); close > 0 && np.first == static_cast<int>(p_)) {
        np.asPossible = static_cast<int>(p_++);
        setClass(np.asPossible, WordClass::Adverb);
        np.det = static_cast<int>(p_++);
        setClass(np.det, WordClass::Determiner);
        parseNpCore(np);
        if (p_ == close && norm(close) != "as") {
            setClass(static_cast<int>(p_++), WordClass::Adverb);
        } else if (p_ == close) {
            setClass(static_cast<int>(p_), WordClass::Conjunction);
            setClass(static_cast<int>(p_ + 1), WordClass::Adjective);
            p_ += 2;
        }
        return;
    }
    // ("at least some of the following tools": 少なくとも, before what is not a number.)
    // ("at least one of the versions": so before one of a part, 少なくともバージョンの1つ.)
    const bool oneOf = norm(p_ + 1) == "one" && norm(p_ + 2) == "of" && canStartNp(p_ + 3);
    if (norm(p_) == "at least" && np.first == static_cast<int>(p_) &&
        ((!isNumber(p_ + 1) && (isDeterminer(p_ + 1) || isQuantifier(norm(p_ + 1))) &&
          canStartNp(p_ + 1) && !isPronoun(p_ + 1)) ||
         oneOf)) {
        np.atLeast = static_cast<int>(p_++);
        setClass(np.atLeast, WordClass::Adverb);
        parseNpCore(np);
        return;
    }
    if (isOneOf(norm(p_), {"up to", "at least", "at most"}) && isNumber(p_ + 1)) {
        np.moreThan = static_cast<int>(p_++);  // "up to ten": 10まで; "at least 4": 4以上
    } else if (isOneOf(w, {"more", "less", "fewer"}) && norm(p_ + 1) == "than" &&
               isNumber(p_ + 2)) {
        np.moreThan = static_cast<int>(p_);
        p_ += 2;
    } else if (w == "no" && isOneOf(norm(p_ + 1), {"more", "less", "fewer"}) &&
               norm(p_ + 2) == "than" && (isNumber(p_ + 3) || placeholderAt(p_ + 3))) {
        // ("compare no more than N characters": N文字以下; "no less than 4": 4以上.)
        np.moreThan = static_cast<int>(p_);
        setClass(static_cast<int>(p_ + 1), WordClass::Adverb);
        setClass(static_cast<int>(p_ + 2), WordClass::Conjunction);
        p_ += 3;
    } else if (isOneOf(w, {"more", "less"}) && isNounLike(p_ + 1) && !isAdjective(p_ + 1) &&
               !isPrep(p_ + 1)) {
        np.det = static_cast<int>(p_++);  // "more information": より多くの情報; "less power"
    } else if (isPossessivePronoun(w)) {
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
        // ... and so is one before a verb in -s and its object ("This makes it possible"),
        // before a modal and its verb ("this can take more time"), and "this" or "that" before
        // a word in -s that can only be a verb after it ("This limits editing").
        if ((isDemonstrative(w) && isBe(norm(p_ + 1))) ||
            (isDemonstrative(w) && isModal(norm(p_ + 1)) && verbReading(p_ + 2)) ||
            (isDemonstrative(w) && isDo(norm(p_ + 1)) &&
             (norm(p_ + 2) == "not" || verbReading(p_ + 2))) ||
            (isDemonstrative(w) && inSubject_ && demonstrativeBeforeVerb(p_)) ||
            (isDemonstrative(w) && inSubject_ && reading(p_ + 1, WordClass::Verb, kInflS) &&
             !(reading(p_ + 1, WordClass::Verb, kInflS)->infl & kInflIrregular) &&
             isOneOf(norm(p_ + 2), {"it", "them", "the", "a", "an", "you"})) ||
            // ("that needs to be done", "this seems to work": before a verb in -s and "to".)
            (isDemonstrative(w) && reading(p_ + 1, WordClass::Verb, kInflS) &&
             norm(p_ + 2) == "to" &&
             (isBe(norm(p_ + 3)) || (verbReading(p_ + 3) && !isNounOnly(p_ + 3))))) {
            np.head = static_cast<int>(p_++);
            np.pronoun = true;
            return;
        }
        np.det = static_cast<int>(p_++);
        // "the one in the list", "the TZ one": "one" after the article with no noun of its own
        // after it stands for a thing said before; a name or noun before it says which.
        // ("another one is called": so after another, 別のもの.)
        if (w == "the" || (w == "another" && norm(p_) == "one")) {
            const size_t one = norm(p_) == "one" ? p_
                               : isNounLike(p_) && !isPrep(p_) && !isDeterminer(p_) &&
                                         !isPronoun(p_) && !isAdjective(p_) && norm(p_ + 1) == "one"
                                   ? p_ + 1
                                   : 0;
            if (one > 0 && toks_[one].kind == TokenKind::Word && !canStartNp(one + 1)) {
                if (one != p_) {
                    setClass(static_cast<int>(p_), WordClass::Noun);
                    np.nounMods.push_back(static_cast<int>(p_));
                }
                np.head = static_cast<int>(one);
                np.pronoun = true;
                p_ = one + 1;
                return;
            }
        }
        // "such a tool": the article after "such" adds nothing (そのようなツール).
        if (w == "such" && isOneOf(norm(p_), {"a", "an"}) && canStartNp(p_ + 1) &&
            !isPrep(p_ + 1)) {
            setClass(static_cast<int>(p_), WordClass::Determiner);
            ++p_;
        }
        // "no more files": the "no" negates the verb, more says これ以上.
        if (w == "no" && norm(p_) == "more" && isNounLike(p_ + 1) && !isPrep(p_ + 1) &&
            norm(p_ + 1) != "than") {
            np.noMore = static_cast<int>(p_++);
            setClass(np.noMore, WordClass::Adverb);
        }
        // ("the most popular of these tools", "the largest of the files": the one the
        // superlative picks from the whole after of.)
        {
            const bool most = isOneOf(norm(p_), {"most", "least"}) && isAdjective(p_ + 1) &&
                              norm(p_ + 2) == "of";
            const bool est = reading(p_, WordClass::Adjective, kInflEst) && norm(p_ + 1) == "of";
            const size_t of = most ? p_ + 2 : p_ + 1;
            if (w == "the" && (most || est) && canStartNp(of + 1) && !isPronoun(of + 1)) {
                const size_t save = p_;
                const size_t mark = r_.nodes.size();
                if (most) {
                    setClass(static_cast<int>(p_), WordClass::Adverb);
                    np.adjectives.push_back(static_cast<int>(p_++));
                }
                const int adj = static_cast<int>(p_++);
                ++p_;
                auto whole = std::make_unique<NounPhrase>(parseNp(np.node, false));
                if (whole->head >= 0) {
                    setClass(adj, WordClass::Adjective);
                    setClass(static_cast<int>(of), WordClass::Preposition);
                    np.head = adj;
                    np.superOf = static_cast<int>(of);
                    np.superWhole = std::move(whole);
                    return;
                }
                p_ = save;
                dropNodesFrom(mark);
                np.adjectives.clear();
            }
        }
        // ("the only other mechanism": 唯一の他の仕組み.)
        // ("all the possible other packages": so with an adjective before other.)
        if (((w == "the" && norm(p_) == "only") ||
             (has(p_, WordClass::Adjective) && !isNounLike(p_) && !isFunctionWord(p_) &&
              !isDeterminer(p_))) &&
            norm(p_ + 1) == "other" && canStartNp(p_ + 2) && !isPrep(p_ + 2)) {
            setClass(static_cast<int>(p_), WordClass::Adjective);
            np.adjectives.push_back(static_cast<int>(p_++));
        }
        // "any other recipients", "each other party": 他の before the noun.
        if (norm(p_) == "other" && canStartNp(p_ + 1) && !isPrep(p_ + 1)) {
            setClass(static_cast<int>(p_), WordClass::Determiner);
            np.adjectives.push_back(static_cast<int>(p_++));
        }
    }
    // ("one or more specific targets": adjectives of the noun may come between.)
    const bool orMore = norm(p_ + 1) == "or" && norm(p_ + 2) == "more" &&
                        (isNounLike(p_ + 3) ||
                         (isAdjective(p_ + 3) && !isPrep(p_ + 3) && !isFunctionWord(p_ + 3) &&
                          canStartNp(p_ + 4) && !isPrep(p_ + 4) && !isDeterminer(p_ + 4)));
    if (isNumber(p_) &&
        (orMore || oneBeforeAdjective ||
         !(toks_[p_].kind == TokenKind::Word && norm(p_) == "one" && !canStartNp(p_ + 1)))) {
        np.number = static_cast<int>(p_++);
        // "64-bit hosts": the hyphen joins the number to its unit (64ビットのホスト).
        // ("a 128-bit random number": adjectives of the noun may follow the unit.)
        if (norm(p_) == "-" && at(p_ + 1) && toks_[p_ - 1].end == toks_[p_].start &&
            toks_[p_].end == toks_[p_ + 1].start && has(p_ + 1, WordClass::Noun) &&
            (isNounLike(p_ + 2) || (isAdjective(p_ + 2) && !isPrep(p_ + 2) &&
                                    !isFunctionWord(p_ + 2)))) {
            setClass(static_cast<int>(p_), WordClass::Symbol);
            ++p_;
            // ("in 512-byte blocks by default", "64-bit counts from the file": a plural noun
            // after the unit, before a phrase or the end, is the head, whatever verb in -s it
            // also spells; 512バイトのブロック.)
            const bool pluralHead =
                reading(p_ + 1, WordClass::Noun, kInflS) && endsWith(norm(p_ + 1), "s") &&
                !isFunctionWord(p_ + 1) && !isCapitalised(p_ + 1) &&
                (!at(p_ + 2) || isPunct(p_ + 2) ||
                 ((isPrep(p_ + 2) || isAdverb(p_ + 2)) && !isNounLike(p_ + 2) &&
                  !verbReading(p_ + 2)));
            if (!isNounLike(p_ + 1) || pluralHead) {
                setClass(static_cast<int>(p_), WordClass::Noun);
                np.nounMods.push_back(static_cast<int>(p_++));
            }
        }
        // ("the 16-digit or 8-digit keyids": a second count in the same unit, the unit said
        // with each, 16桁または8桁の鍵ID.)
        if (norm(p_) == "-" && at(p_ + 5) && isOneOf(norm(p_ + 2), {"or", "and"}) &&
            isNumber(p_ + 3) && norm(p_ + 4) == "-" && norm(p_ + 5) == norm(p_ + 1) &&
            has(p_ + 1, WordClass::Noun) &&
            toks_[p_ - 1].end == toks_[p_].start && toks_[p_].end == toks_[p_ + 1].start &&
            isNounLike(p_ + 6) && !isPrep(p_ + 6)) {
            setClass(static_cast<int>(p_), WordClass::Symbol);
            np.nounMods.push_back(static_cast<int>(p_ + 1));
            np.unitOr = static_cast<int>(p_ + 2);
            setClass(np.unitOr, WordClass::Conjunction);
            setClass(static_cast<int>(p_ + 3), WordClass::Number);
            setClass(static_cast<int>(p_ + 4), WordClass::Symbol);
            setClass(static_cast<int>(p_ + 5), WordClass::Noun);
            p_ += 6;
        }
        // "two or more files": at least that many (2つ以上のファイル).
        if (np.moreThan < 0 && orMore) {
            setClass(static_cast<int>(p_), WordClass::Conjunction);
            np.moreThan = static_cast<int>(p_ + 1);
            p_ += 2;
        }
    }
    // Adjectives and the adverbs that grade them.
    for (;;) {
        if (!at(p_)) break;
        // "a (relative or absolute) pathname", "their (human or corporate) authors", "a
        // (possibly empty) file": adjectives in brackets before the noun describe it, said in
        // their brackets before it; the brackets stand among the adjectives.
        if (norm(p_) == "(" && np.adjectives.empty()) {
            const auto adjectiveOnly = [&](size_t k) {
                return isAdjective(k) && !isPrep(k) && !isDeterminer(k) && !isPronoun(k) &&
                       !isNumber(k) && !isFunctionWord(k);
            };
            size_t close = 0;
            if (adjectiveOnly(p_ + 1) && isOneOf(norm(p_ + 2), {"or", "and"}) &&
                adjectiveOnly(p_ + 3) && norm(p_ + 4) == ")")
                close = p_ + 4;
            else if (isAdverb(p_ + 1) && !isAdjective(p_ + 1) && adjectiveOnly(p_ + 2) &&
                     norm(p_ + 3) == ")")
                close = p_ + 3;
            if (close > 0 && isNounLike(close + 1) && !isPrep(close + 1) &&
                !isDeterminer(close + 1) && !isPronoun(close + 1)) {
                for (size_t k = p_; k <= close; ++k) np.adjectives.push_back(static_cast<int>(k));
                setClass(static_cast<int>(p_), WordClass::Symbol);
                setClass(static_cast<int>(close), WordClass::Symbol);
                p_ = close + 1;
                continue;
            }
        }
        // ("a Qt5 based tool", "root owned directories": a name or a noun and the word of
        // how the thing bears on it, written apart, before the noun: Qt5ベースの, root所有の.)
        // ("a Unicode enabled version": a name and what it is made ready for, Unicodeに対応した.)
        if (isNounLike(p_) && !isPrep(p_) && !isDeterminer(p_) && !isPronoun(p_) &&
            (isOneOf(norm(p_ + 1), {"based", "owned"}) ||
             (norm(p_ + 1) == "enabled" && isCapitalised(p_))) &&
            (isNounLike(p_ + 2) || isAdjective(p_ + 2)) &&
            !isPrep(p_ + 2) && !isFunctionWord(p_ + 2)) {
            np.adjectives.push_back(static_cast<int>(p_++));
            np.adjectives.push_back(static_cast<int>(p_++));
            continue;
        }
        // "the new one": the adjective of a noun said before, which "one" stands for.
        // ("the last one wins": so before a verb in -s closing the clause.)
        if (isAdjective(p_) && norm(p_ + 1) == "one" &&
            (!isNounLike(p_ + 2) ||
             (reading(p_ + 2, WordClass::Verb, kInflS) && !isNounOnly(p_ + 2) &&
              !isFunctionWord(p_ + 2) && (!at(p_ + 3) || isPunct(p_ + 3))))) {
            np.adjectives.push_back(static_cast<int>(p_++));
            np.head = static_cast<int>(p_++);
            np.pronoun = true;
            return;
        }
        // "the first 10 lines", "the last two entries": the count after the adjective that
        // places them (最初の10行).
        // ("its own 32-bit CRC": the count joined to its unit by a hyphen.)
        const bool hyphenUnit = norm(p_ + 2) == "-" && at(p_ + 3) &&
                                toks_[p_ + 1].end == toks_[p_ + 2].start &&
                                toks_[p_ + 2].end == toks_[p_ + 3].start &&
                                has(p_ + 3, WordClass::Noun) && isNounLike(p_ + 4);
        if (isAdjective(p_) && np.number < 0 && isNumber(p_ + 1) && !isNumber(p_ + 2) &&
            ((isNounLike(p_ + 2) && !isPrep(p_ + 2)) || hyphenUnit)) {
            np.adjectives.push_back(static_cast<int>(p_++));
            np.number = static_cast<int>(p_++);
            if (hyphenUnit) {
                setClass(static_cast<int>(p_), WordClass::Symbol);
                ++p_;
            }
            continue;
        }
        // ("an overly large number of blocks": the degree of the quantity.)
        if ((isIntensifier(norm(p_)) || (endsWith(norm(p_), "ly") && isAdverb(p_))) &&
            isOneOf(norm(p_ + 1), {"large number", "great number"}) && norm(p_ + 2) == "of") {
            np.adjectives.push_back(static_cast<int>(p_++));
            continue;
        }
        // ("recently added or modified devices": two participles joined before the noun, the
        // adverb before them being theirs; 最近追加されたデバイスまたは変更されたデバイス.)
        const auto donePart = [&](size_t k) {
            return at(k) && reading(k, WordClass::Verb, kInflEd) && endsWith(norm(k), "ed") &&
                   !isNounLike(k) && !isFunctionWord(k) && !isPrep(k);
        };
        const bool donePair = donePart(p_) && isOneOf(norm(p_ + 1), {"and", "or"}) &&
                              donePart(p_ + 2) && isNounLike(p_ + 3) && !isPrep(p_ + 3) &&
                              !isDeterminer(p_ + 3) && !isPronoun(p_ + 3) &&
                              !isFunctionWord(p_ + 3);
        if (isAdverb(p_) && !isAdjective(p_) && endsWith(norm(p_), "ly") && !isNounLike(p_) &&
            donePart(p_ + 1) && isOneOf(norm(p_ + 2), {"and", "or"}) && donePart(p_ + 3) &&
            isNounLike(p_ + 4) && !isPrep(p_ + 4) && !isDeterminer(p_ + 4) &&
            !isPronoun(p_ + 4) && !isFunctionWord(p_ + 4)) {
            np.adjectives.push_back(static_cast<int>(p_++));
            continue;
        }
        if (donePair && !np.adjectives.empty() &&
            (np.adjectives.back() == static_cast<int>(p_) - 1 ||
             (np.adjectives.back() == static_cast<int>(p_) - 2 && norm(p_ - 1) == ","))) {
            np.adjectives.push_back(static_cast<int>(p_));
            np.adjectives.push_back(static_cast<int>(p_ + 1));
            np.adjectives.push_back(static_cast<int>(p_ + 2));
            p_ += 3;
            continue;
        }
        if (isAdverb(p_) && isAdjective(p_ + 1) && !isAdjective(p_)) {
            np.adjectives.push_back(static_cast<int>(p_++));
            continue;
        }
        // ("very badly corrupted file systems": a degree of the adverb before it.)
        if (isIntensifier(norm(p_)) && endsWith(norm(p_ + 1), "ly") && isAdverb(p_ + 1) &&
            !isAdjective(p_ + 1) && isAdjective(p_ + 2)) {
            np.adjectives.push_back(static_cast<int>(p_++));
            np.adjectives.push_back(static_cast<int>(p_++));
            continue;
        }
        // "any direct or indirect damages": two adjectives joined before the noun.
        // ("an installed or already removed package": the second with its adverb.)
        // ("ignored and untracked files": a participle of what was done to them first.)
        const bool doneTo = reading(p_, WordClass::Verb, kInflEd) && !isNounLike(p_) &&
                            !isFunctionWord(p_) && endsWith(norm(p_), "ed") &&
                            isAdjective(p_ + 2) && !isNounLike(p_ + 2) && isNounLike(p_ + 3) &&
                            !isPrep(p_ + 3);
        // ("absolute or relative paths": the second an adjective opening a compound noun of
        // several words, the phrase's head.)
        const auto adjectiveCompound = [&](size_t k) {
            const std::string& w = norm(k);
            const size_t space = w.find(' ');
            if (space == std::string::npos || toks_[k].kind != TokenKind::Word ||
                !has(k, WordClass::Noun) || isNounLike(k + 1))
                return false;
            const auto first = lookupKey(w.substr(0, space));
            return std::any_of(first.begin(), first.end(), [](const Reading& rd) {
                return rd.wordClass == WordClass::Adjective;
            });
        };
        // ("local or remote files", "local or network configuration", "static or shared
        // libraries": an adjective that is no noun, then a word that may be an adjective or a
        // noun, before the head or itself a noun of several words.)
        const auto plainAdjectiveFirst = [&] {
            const size_t k = p_ + 2;
            if (!has(p_, WordClass::Adjective) || isNounLike(p_) || isCapitalised(p_) ||
                !at(k) || isCapitalised(k) || isDeterminer(k) || isPronoun(k) ||
                isFunctionWord(k) || isPrep(k) || toks_[k].kind != TokenKind::Word ||
                (!has(k, WordClass::Adjective) && !has(k, WordClass::Noun)))
                return false;
            const bool headAfter = isNounLike(k + 1) && !isPrep(k + 1) && !isDeterminer(k + 1) &&
                                   !isPronoun(k + 1) && !isFunctionWord(k + 1) &&
                                   !isCapitalised(k + 1) && toks_[k + 1].kind == TokenKind::Word;
            const bool compoundHead = norm(k).find(' ') != std::string::npos &&
                                      has(k, WordClass::Noun) && !isNounLike(k + 1);
            return headAfter || compoundHead;
        };
        // ("broken or non-buildable commits": a hyphenated word no dictionary knows, ending
        // as an adjective does, before the head.)
        const auto hyphenAdjective = [&](size_t k) {
            const std::string& w = norm(k);
            return at(k) && toks_[k].kind == TokenKind::Word && !known(k) &&
                   w.find('-') != std::string::npos &&
                   (endsWith(w, "able") || endsWith(w, "ible") || endsWith(w, "ive")) &&
                   isNounLike(k + 1) && !isPrep(k + 1) && !isDeterminer(k + 1) &&
                   !isPronoun(k + 1) && !isFunctionWord(k + 1);
        };
        // ("a soft and a hard value": each adjective with its own article, one noun after the
        // second; said as two things of that noun, ソフト値とハード値. The second article says
        // nothing of its own.)
        if (np.det >= 0 && np.det + 1 == static_cast<int>(p_) &&
            isOneOf(norm(static_cast<size_t>(np.det)), {"a", "an"}) && isAdjective(p_) &&
            !isNounLike(p_) && isOneOf(norm(p_ + 1), {"and", "or"}) &&
            isOneOf(norm(p_ + 2), {"a", "an"}) && isAdjective(p_ + 3) && !isPrep(p_ + 3) &&
            !isDeterminer(p_ + 3) && isNounLike(p_ + 4) && !isPrep(p_ + 4) &&
            !isDeterminer(p_ + 4) && !isPronoun(p_ + 4) && !isFunctionWord(p_ + 4)) {
            np.adjectives.push_back(static_cast<int>(p_));
            np.adjectives.push_back(static_cast<int>(p_ + 1));
            setClass(static_cast<int>(p_ + 2), WordClass::Determiner);
            p_ += 3;
            continue;
        }
        // ("minimum and maximum call duration": two words that are adjectives and nouns
        // alike, before a noun.)
        if ((isAdjective(p_) || doneTo) && isOneOf(norm(p_ + 1), {"and", "or"}) &&
            ((!isNounLike(p_) && hyphenAdjective(p_ + 2)) || plainAdjectiveFirst() ||
             (has(p_, WordClass::Adjective) && !isNounLike(p_) && !isCapitalised(p_) &&
              adjectiveCompound(p_ + 2)) ||
            ((isAdjective(p_ + 2) && !isNounLike(p_ + 2) && isNounLike(p_ + 3)) ||
             (has(p_, WordClass::Adjective) && has(p_ + 2, WordClass::Adjective) &&
              isNounLike(p_) && isNounLike(p_ + 2) && isNounLike(p_ + 3) && !isPrep(p_ + 3) &&
              !isCapitalised(p_) && !isCapitalised(p_ + 2) && !endsWith(norm(p_), "ing") &&
              !endsWith(norm(p_ + 2), "ing") &&
              !isDeterminer(p_ + 2) && !isDeterminer(p_ + 3) && !isPronoun(p_ + 3)) ||
             (isAdverb(p_ + 2) && !isAdjective(p_ + 2) && isAdjective(p_ + 3) &&
              !isNounLike(p_ + 3) && isNounLike(p_ + 4))))) {
            np.adjectives.push_back(static_cast<int>(p_));
            np.adjectives.push_back(static_cast<int>(p_ + 1));
            p_ += 2;
            continue;
        }
        // "direct, special, incidental, or consequential damages": the last of adjectives
        // joined by commas after its "and"/"or".
        if (isAdjective(p_) && norm(p_ + 1) == "," && isOneOf(norm(p_ + 2), {"and", "or"}) &&
            isAdjective(p_ + 3) && !isNounLike(p_ + 3) && isNounLike(p_ + 4)) {
            np.adjectives.push_back(static_cast<int>(p_));
            np.adjectives.push_back(static_cast<int>(p_ + 2));
            p_ += 3;
            continue;
        }
        // "a worldwide, royalty-free, non-exclusive license": adjectives joined by commas.
        // ("specific, written prior permission": before a noun of several words too.)
        // (Not names in capitals listed by their commas and "and": "English, French and
        // German", 英語、フランス語、ドイツ語.)
        const auto namesListed = [&] {
            if (!isCapitalised(p_) || !isCapitalised(p_ + 2) || !isNounLike(p_) ||
                !isNounLike(p_ + 2))
                return false;
            for (size_t k = p_ + 3; at(k) && k < p_ + 12; ++k) {
                if (isOneOf(norm(k), {"and", "or"})) return isCapitalised(k + 1);
                if (norm(k) != "," && !isCapitalised(k)) return false;
            }
            return false;
        };
        // ("new, modified or removed files": so before two participles joined.)
        const bool doneListed = donePart(p_ + 2) && isOneOf(norm(p_ + 3), {"and", "or"}) &&
                                donePart(p_ + 4) && isNounLike(p_ + 5) && !isPrep(p_ + 5) &&
                                !isDeterminer(p_ + 5) && !isPronoun(p_ + 5);
        if (isAdjective(p_) && norm(p_ + 1) == "," && at(p_ + 2) && !namesListed() &&
            (isAdjective(p_ + 2) || doneListed || (!known(p_ + 2) && isNounLike(p_ + 3)) ||
             (isNounLike(p_ + 2) && !isAdjective(p_ + 2) &&
              norm(p_ + 2).find(' ') != std::string::npos && !isNounLike(p_ + 3) &&
              has(p_, WordClass::Adjective) && !has(p_, WordClass::Noun)))) {
            np.adjectives.push_back(static_cast<int>(p_));
            p_ += 2;
            continue;
        }
        // An adjective that could also be a noun is a noun when nothing noun-like follows.
        if (isAdjective(p_) && (canStartNp(p_ + 1) && !isPrep(p_ + 1)) && !isPronoun(p_ + 1) &&
            !isDeterminer(p_ + 1)) {
            if (isNounLike(p_) && !isNounLike(p_ + 1) && !isAdjective(p_ + 1)) break;
            // ... or before a word in -ing with its object: "an individual exercising rights",
            // "an individual using the software".
            // (Not a noun in -ing a relative clause describes: "the lowest setting that
            // works".)
            if (isNounLike(p_) && np.det >= 0 && reading(p_ + 1, WordClass::Verb, kInflIng) &&
                endsWith(norm(p_ + 1), "ing") && !isFunctionWord(p_ + 1) &&
                !(has(p_ + 1, WordClass::Noun) && isOneOf(norm(p_ + 2), {"that", "which"}) &&
                  canStartVerbGroup(p_ + 3) && !isDeterminer(p_ + 3) && !isNounOnly(p_ + 3)) &&
                (isDeterminer(p_ + 2) || isPossessivePronoun(norm(p_ + 2)) ||
                 (reading(p_ + 2, WordClass::Noun, kInflS) && !verbReading(p_ + 2))))
                break;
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
    // "the 'a' attribute": a name in quotes before the noun names which one (「a」属性).
    if (np.head < 0) {
        const auto name = quotedNames_.find(static_cast<int>(p_));
        // (A name of two or three capitalised words too: the "Bitstream Vera" names.)
        const size_t close = name == quotedNames_.end() ? p_ : static_cast<size_t>(name->second);
        const bool longName = close > p_ + 2 && close <= p_ + 4 && [&] {
            for (size_t k = p_ + 1; k < close; ++k)
                if (toks_[k].kind != TokenKind::Word || !isCapitalised(k)) return false;
            return true;
        }();
        if (name != quotedNames_.end() && (close == p_ + 2 || longName) &&
            has(close + 1, WordClass::Noun) && isNounLike(close + 1)) {
            np.quotedMod = static_cast<int>(p_);
            p_ = close + 1;
        } else if (const auto second = quotedNames_.find(static_cast<int>(p_) + 4);
                   name != quotedNames_.end() && name->second == static_cast<int>(p_) + 2 &&
                   isOneOf(norm(p_ + 3), {"and", "or"}) && second != quotedNames_.end() &&
                   second->second == static_cast<int>(p_) + 6 && has(p_ + 7, WordClass::Noun) &&
                   isNounLike(p_ + 7)) {
            np.quotedMod = static_cast<int>(p_);
            np.quotedConj = static_cast<int>(p_) + 3;
            np.quotedMod2 = static_cast<int>(p_) + 4;
            p_ += 7;
        } else if (const std::vector<int> names = quotedNameListAt(p_);
                   !names.empty() && has(static_cast<size_t>(names.back()) + 3, WordClass::Noun) &&
                   isNounLike(static_cast<size_t>(names.back()) + 3)) {
            // ("the 'dev', 'pidfd', and 'socket' arguments": three names or more, listed by
            // commas, before the noun they name.)
            np.quotedMod = names.front();
            np.quotedMore.assign(names.begin() + 1, names.end() - 1);
            np.quotedConj = names.back() - 1;
            np.quotedMod2 = names.back();
            p_ = static_cast<size_t>(names.back()) + 3;
        } else if (name != quotedNames_.end() && name->second == static_cast<int>(p_) + 2 &&
                   np.det >= 0 && np.quoteOpen < 0 && isArticle(norm(static_cast<size_t>(np.det))) &&
                   toks_[p_ + 1].kind != TokenKind::Word) {
            // ("a name that starts with a '-'": a mark in quotes after the article is the
            // phrase's name of that mark, 「-」.)
            np.quoteOpen = static_cast<int>(p_);
            setClass(np.quoteOpen, WordClass::Punctuation);
            np.head = static_cast<int>(p_ + 1);
            np.quoteClose = static_cast<int>(p_ + 2);
            setClass(np.quoteClose, WordClass::Punctuation);
            p_ += 3;
            np.last = static_cast<int>(p_) - 1;
            return;
        }
    }
    // Nouns: the last of a run is the head, the others modify it.
    while (at(p_) && isNounLike(p_)) {
        // ("links and so on": what closes a list is no noun of the compound.)
        if (np.head >= 0 && isOneOf(norm(p_), {"and so on", "and so forth"})) break;
        // ("In many ar implementations -T has a different meaning": after a plural noun, an
        // option before a verb of one is that verb's subject.)
        // (So is a name no dictionary knows: "For security reasons blkid ignores ...".)
        if (np.head >= 0 &&
            ((toks_[p_].kind == TokenKind::Other && toks_[p_].surface.size() > 1 &&
              toks_[p_].surface[0] == '-') ||
             (toks_[p_].kind == TokenKind::Word && !known(p_))) &&
            reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
            reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS)->lemma !=
                norm(static_cast<size_t>(np.head)) &&
            (isOneOf(norm(p_ + 1), {"is", "has", "does", "was"}) || isModal(norm(p_ + 1)) ||
             (reading(p_ + 1, WordClass::Verb, kInflS) && !isNounOnly(p_ + 1)) ||
             // (an adverb of the act may come first: "blkid silently ignores")
             (endsWith(norm(p_ + 1), "ly") && isAdverb(p_ + 1) &&
              reading(p_ + 2, WordClass::Verb, kInflS) && !isNounOnly(p_ + 2))))
            break;
        // (A name in quotes after the noun is what it is called: "the option 'quiet'".)
        if (np.head >= 0 && quotedNames_.count(static_cast<int>(p_))) break;
        // ("with the hidden attribute set": the state the noun is in, said after it.)
        if (np.head >= 0 && withStateAt(np, p_)) break;
        // ("no tokens left": what remains, said before the noun.)
        if (np.head >= 0 && leftAfterNoun(p_)) break;
        // ("no fee need be paid", "the file need not be empty": need as a modal.)
        if (np.head >= 0 && isOneOf(norm(p_), {"need", "needs"}) &&
            (norm(p_ + 1) == "not" ||
             (norm(p_ + 1) == "be" && reading(p_ + 2, WordClass::Verb, kInflEd))))
            break;
        // (Nor is a naming word before one, capitalised as a licence writes it: "any section
        // Entitled \"Endorsements\"".)
        if (np.head >= 0 && isNamingWord(p_) && isOneOf(norm(p_ + 1), {"\"", "'"})) break;
        // ("The program reads and writes files", "The choom command displays and adjusts
        // the setting": in a subject, two words in -s joined by and/or, the second before
        // its object or the end, are the verbs, no nouns of the compound.)
        if (np.head >= 0 && inSubject_ && reading(p_, WordClass::Verb, kInflS) &&
            endsWith(norm(p_), "s") && !isNounOnly(p_) && !isCapitalised(p_) &&
            isOneOf(norm(p_ + 1), {"and", "or"}) && reading(p_ + 2, WordClass::Verb, kInflS) &&
            endsWith(norm(p_ + 2), "s") && !isNounOnly(p_ + 2) &&
            !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
            (!at(p_ + 3) || isPunct(p_ + 3) ||
             (canStartNp(p_ + 3) && !isBe(norm(p_ + 3)) && !isModal(norm(p_ + 3)) &&
              !isPrep(p_ + 3))))
            break;
        // ("a framework inside the secure channel": a place word before a determiner is the
        // preposition of the next phrase, not the compound's noun (内部).)
        if (np.head >= 0 && isOneOf(norm(p_), {"inside", "outside"}) &&
            (isDeterminer(p_ + 1) || isPossessivePronoun(norm(p_ + 1))))
            break;
        // ("give a set of users access to the drive": after a plural noun, access or
        // control over or to a thing is what is given, not the compound's noun.)
        if (np.head >= 0 && isOneOf(norm(p_), {"access", "control", "permission"}) &&
            isOneOf(norm(p_ + 1), {"to", "over"}) && endsWith(norm(np.head), "s") &&
            reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
            !isCapitalised(static_cast<size_t>(np.head)))
            break;
        // A word that can be a verb ends the phrase when a phrase is already there and
        // what follows looks like the verb's object or the end.
        if (np.head >= 0) {
            // (A noun in -ing is never the finite verb: "the bug handling as well".)
            // (Nor is a base form between a name and a verb in -s: "the adduser package
            // includes ...".)
            const bool beforeItsVerb =
                inSubject_ && has(p_, WordClass::Noun) && verbReading(p_) &&
                verbReading(p_)->infl == kInflNone && !reading(p_, WordClass::Verb, kInflS) &&
                reading(p_ + 1, WordClass::Verb, kInflS) && !isNounOnly(p_ + 1) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS);
            // ("the max size setting": after a determiner, outside a subject, a noun in its
            // base form before another noun is part of the compound, not a verb.)
            const Reading* base = verbReading(p_);
            // (After a preposition without a determiner too, before the next phrase or the
            // end: "in texinfo form in the doc directory".)
            // (So before a noun that is no verb and closes the phrase: "with Debian release
            // information", Debianリリース情報; an instruction after the phrase would need its
            // comma.)
            const bool bareInPp =
                inPpObject_ && np.det < 0 && np.possessor < 0 && np.nounMods.empty() && base &&
                base->infl == kInflNone && reading(p_, WordClass::Noun) &&
                !reading(p_, WordClass::Noun, kInflS) &&
                (!at(p_ + 1) || isPrep(p_ + 1) || isOneOf(norm(p_ + 1), {".", ","}) ||
                 (isNounOnly(p_ + 1) && !isPronoun(p_ + 1) && !isFunctionWord(p_ + 1) &&
                  !isDeterminer(p_ + 1) && !isNumber(p_ + 1) &&
                  (!at(p_ + 2) || isPrep(p_ + 2) || isOneOf(norm(p_ + 2), {".", ",", ";"}))));
            const bool compoundNoun =
                bareInPp || (!inSubject_ && (np.det >= 0 || np.possessor >= 0) && base &&
                             base->infl == kInflNone && reading(p_, WordClass::Noun) &&
                             !reading(p_, WordClass::Noun, kInflS) && isNounLike(p_ + 1) &&
                             !isDeterminer(p_ + 1) && !isPronoun(p_ + 1) &&
                             !isPossessivePronoun(norm(p_ + 1)) && !isPrep(p_ + 1) &&
                             !isFunctionWord(p_ + 1) && !isNumber(p_ + 1) &&
                             // ("make the program copy files": the verb the object is made to do)
                             !(np.first > 0 && isOneOf(norm(static_cast<size_t>(np.first) - 1),
                                                       {"make", "makes", "made", "let", "lets",
                                                        "have", "has", "had", "help", "helps",
                                                        "helped", "see", "sees", "saw", "watch"})));
            // ("generates stub code for GoogleTest": right after a verb, a bare singular noun
            // and a base form that is also a noun before a preposition are one compound; an
            // object is followed by no verb of its own.)
            const bool compoundAfterVerb =
                !inSubject_ && !inPpObject_ && np.det < 0 && np.possessor < 0 &&
                np.nounMods.empty() && np.adjectives.empty() && base &&
                base->infl == kInflNone && reading(p_, WordClass::Noun) &&
                !reading(p_, WordClass::Noun, kInflS) && isPrep(p_ + 1) &&
                np.head == np.first && np.first > 0 && !isCapitalised(static_cast<size_t>(np.head)) &&
                reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                !isPronoun(static_cast<size_t>(np.head)) &&
                verbReading(static_cast<size_t>(np.first) - 1) &&
                !isOneOf(norm(static_cast<size_t>(np.first) - 1),
                         {"make", "makes", "made", "let", "lets", "have", "has", "had", "help",
                          "helps", "helped", "see", "sees", "saw", "watch"});
            // ("Set a memory limit for compression", "Perform a garbage collection pass on
            // the cache": so after the object's article and its singular nouns; no second
            // instruction follows the first without its and.)
            const bool compoundAfterArticle =
                !inSubject_ && !inPpObject_ && np.det >= 0 &&
                isArticle(norm(static_cast<size_t>(np.det))) && np.det == np.first && base &&
                base->infl == kInflNone && reading(p_, WordClass::Noun) &&
                !reading(p_, WordClass::Noun, kInflS) && isPrep(p_ + 1) && np.head >= 0 &&
                !np.pronoun && !isCapitalised(static_cast<size_t>(np.head)) &&
                reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                np.first > 0 && verbReading(static_cast<size_t>(np.first) - 1) &&
                verbReading(static_cast<size_t>(np.first) - 1)->infl == kInflNone &&
                !isAnimateTranslation(headTranslation(np)) &&
                !isOneOf(norm(static_cast<size_t>(np.first) - 1),
                         {"make", "let", "have", "help", "see", "watch", "hear", "bid", "give",
                          "grant", "offer", "send", "show", "tell", "deny", "lend", "pay"});
            // ("with meson configure command", "the install script": a base form before a
            // singular noun naming a kind of thing that closes the phrase is part of the name
            // of that thing.)
            const bool baseBeforeKind =
                base && base->infl == kInflNone && isKindOfThing(norm(p_ + 1)) &&
                has(p_ + 1, WordClass::Noun) && !reading(p_ + 1, WordClass::Noun, kInflS) &&
                (!at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) ||
                 (inSubject_ && (isBe(norm(p_ + 2)) || isModal(norm(p_ + 2))))) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                !isPronoun(static_cast<size_t>(np.head));
            // ("user-definable output formats and ...": outside a subject, a base form that is
            // also a noun before a plural noun that closes the phrase is part of the compound.)
            const bool baseBeforePlural =
                !inSubject_ && base && base->infl == kInflNone && has(p_, WordClass::Noun) &&
                !reading(p_, WordClass::Noun, kInflS) && reading(p_ + 1, WordClass::Noun, kInflS) &&
                !isFunctionWord(p_ + 1) &&
                (!at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) ||
                 isOneOf(norm(p_ + 2), {"and", "or"})) &&
                !isPronoun(static_cast<size_t>(np.head)) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS);
            // ("Commit log messages are encoded in UTF-8": in a subject too, before the
            // plural and its be or modal; a singular noun's verb would take -s.)
            const bool baseBeforePluralAndBe =
                inSubject_ && base && base->infl == kInflNone && has(p_, WordClass::Noun) &&
                !reading(p_, WordClass::Noun, kInflS) && reading(p_ + 1, WordClass::Noun, kInflS) &&
                reading(p_ + 1, WordClass::Noun, kInflS)->lemma != norm(p_ + 1) &&
                !isFunctionWord(p_ + 1) && (isBe(norm(p_ + 2)) || isModal(norm(p_ + 2))) &&
                np.head >= 0 && !np.pronoun && !isPronoun(static_cast<size_t>(np.head)) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS);
            // ("the Debian build of bash": a noun before its "of" phrase, not a verb.)
            const bool nounBeforeOf = norm(p_ + 1) == "of" && has(p_, WordClass::Noun) &&
                                      (np.det >= 0 || np.possessor >= 0);
            // ("Enclose entry names in quotes": outside a subject, after a bare singular noun a
            // plural noun is the compound's head; a verb would want a subject of its own.)
            // (So with adjectives before them: "recent user-visible changes".)
            // (So after more bare singular nouns: "current development release names".)
            const bool singularMods =
                std::all_of(np.nounMods.begin(), np.nounMods.end(), [&](int m) {
                    return reading(static_cast<size_t>(m), WordClass::Noun) &&
                           !reading(static_cast<size_t>(m), WordClass::Noun, kInflS) &&
                           !isCapitalised(static_cast<size_t>(m));
                });
            const bool pluralAfterBare =
                !inSubject_ && np.det < 0 && np.possessor < 0 && np.number < 0 &&
                (np.nounMods.empty() ||
                 (singularMods && (!at(p_ + 1) || isPunct(p_ + 1) ||
                                   (isPrep(p_ + 1) && norm(p_ + 1) != "to")))) &&
                endsWith(norm(p_), "s") &&
                reading(p_, WordClass::Noun, kInflS) &&
                ((reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                  !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS)) ||
                 // (a compound by its hyphen: "user-visible changes")
                 !hyphenCompound(static_cast<size_t>(np.head)).empty()) &&
                !isCapitalised(static_cast<size_t>(np.head)) && !isPronoun(static_cast<size_t>(np.head));
            // ("in a .c file with the same name": after a file name or a word kept as code,
            // the kind of thing it names is a noun.)
            // (So after a program's name kept as written: "bugs in the find program via ...".)
            const bool kindAfterName =
                (toks_[static_cast<size_t>(np.head)].kind == TokenKind::Other ||
                 keepsCapitals(static_cast<size_t>(np.head)) ||
                 commandNames_.count(np.head) ||
                 // (a word no dictionary knows, in lower case after "the": "the swapon
                 // command to start using it")
                 (!known(static_cast<size_t>(np.head)) && np.det >= 0 &&
                  np.head == np.det + 1 && norm(static_cast<size_t>(np.det)) == "the" &&
                  toks_[static_cast<size_t>(np.head)].surface[0] >= 'a' &&
                  toks_[static_cast<size_t>(np.head)].surface[0] <= 'z')) &&
                isKindOfThing(norm(p_));
            // ("the file ought to be removed": ought as a modal after the subject.)
            if (norm(p_) == "ought" && norm(p_ + 1) == "to") break;
            // ("There is no recovery program yet.": after a determiner and a singular noun, a
            // base form with only an adverb before the end is the compound's head; the verb of
            // a singular noun would take -s.)
            const bool baseBeforeLastAdverb =
                (np.det >= 0 || np.possessor >= 0 ||
                 (np.first > 0 && norm(static_cast<size_t>(np.first) - 1) == "no")) &&
                np.nounMods.empty() && base && base->infl == kInflNone && reading(p_, WordClass::Noun) &&
                !reading(p_, WordClass::Noun, kInflS) &&
                reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                isAdverb(p_ + 1) && (!at(p_ + 2) || isOneOf(norm(p_ + 2), {".", ",", ";"}));
            // ("producing PDF output directly needs perl": nor before an adverb and a verb in
            // -s or a modal, which is the sentence's verb.)
            const bool baseBeforeAdverbAndVerb =
                base && base->infl == kInflNone && reading(p_, WordClass::Noun) &&
                !reading(p_, WordClass::Noun, kInflS) && isAdverb(p_ + 1) &&
                !isNounLike(p_ + 1) &&
                (isModal(norm(p_ + 2)) || reading(p_ + 2, WordClass::Verb, kInflS));
            // (Inside the object of a gerund that is the subject, a base form after a noun is
            // no verb: the sentence's verb agrees with the act, "producing PDF output with
            // the device needs ...".)
            const bool baseInSubjectGerund = subjectGerund_ && gerundObject_ && base &&
                                             base->infl == kInflNone &&
                                             reading(p_, WordClass::Noun) &&
                                             !reading(p_, WordClass::Noun, kInflS);
            // ("as part of their build process to create images": after a preposition, a base
            // form that is a noun, after a singular noun of a determined phrase and before
            // "to", ends the compound; the infinitive is the clause's.)
            const bool baseBeforeTo =
                inPpObject_ && (np.det >= 0 || np.possessor >= 0) && np.head >= 0 &&
                !np.pronoun && base && base->infl == kInflNone && norm(p_ + 1) == "to" &&
                reading(p_, WordClass::Noun) && !reading(p_, WordClass::Noun, kInflS) &&
                !reading(p_, WordClass::Verb, kInflEd) &&
                !isOneOf(base->lemma, {"need", "want", "have", "seem", "appear", "try", "use",
                                       "fail", "tend", "hope", "plan", "intend", "start"}) &&
                reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS);
            // ("Compile the source code files separately": outside a subject, after a
            // determined singular noun, a plural noun before an adverb in -ly, a phrase or the
            // end is the compound's head; the verb of a singular noun would take -s.)
            const bool pluralAfterDetermined =
                !inSubject_ && (np.det >= 0 || np.possessor >= 0) && np.head >= 0 &&
                !np.pronoun && endsWith(norm(p_), "s") && reading(p_, WordClass::Noun, kInflS) &&
                reading(p_, WordClass::Noun, kInflS)->lemma != norm(p_) &&
                reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                !isCapitalised(static_cast<size_t>(np.head)) &&
                (((inPpObject_ || verbObject_) && (!at(p_ + 1) || isPunct(p_ + 1) || isPrep(p_ + 1))) ||
                 (isAdverb(p_ + 1) && endsWith(norm(p_ + 1), "ly") && !isNounLike(p_ + 1) &&
                  (!at(p_ + 2) || isPunct(p_ + 2) || !canStartNp(p_ + 2))));
            // ("Github will run CI tests on Linux": right after a verb, a name in capitals
            // before a plural noun names the kind of those things; no clause starts there.)
            const bool pluralAfterObjectName =
                !inSubject_ && verbObject_ && !inPpObject_ && np.det < 0 && np.possessor < 0 &&
                np.head >= 0 && np.head == np.first && np.nounMods.empty() &&
                (keepsCapitals(static_cast<size_t>(np.head)) ||
                 toks_[static_cast<size_t>(np.head)].kind == TokenKind::Other) &&
                endsWith(norm(p_), "s") &&
                reading(p_, WordClass::Noun, kInflS) &&
                reading(p_, WordClass::Noun, kInflS)->lemma != norm(p_);
            // ("emulators which produce garbage output when ...", "errors in library code that
            // you cannot change": outside a subject, a base form that is also a noun after a
            // singular noun, before no object of its own, is the compound's head; the verb of
            // a singular noun would take -s.)
            const bool baseAfterSingular =
                !inSubject_ && !np.pronoun && base && base->infl == kInflNone &&
                reading(p_, WordClass::Noun) && !reading(p_, WordClass::Noun, kInflS) &&
                !reading(p_, WordClass::Verb, kInflS) && !endsWith(norm(p_), "ed") &&
                // ("with the buffer size set to MODE": a past participle before its phrase.)
                !(reading(p_, WordClass::Verb, kInflEd) && isPrep(p_ + 1)) &&
                !isFunctionWord(p_) &&
                ((reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                  !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS)) ||
                 // (or a name kept as written: "produce JSON output when ...")
                 (np.head == np.first && !endsWith(norm(static_cast<size_t>(np.head)), "s") &&
                  (isAllCaps(static_cast<size_t>(np.head)) ||
                   toks_[static_cast<size_t>(np.head)].kind == TokenKind::Other))) &&
                !isPronoun(static_cast<size_t>(np.head)) &&
                !isFunctionWord(static_cast<size_t>(np.head)) &&
                (!at(p_ + 1) || isPunct(p_ + 1) || isPrep(p_ + 1) ||
                 isOneOf(norm(p_ + 1), {"that", "which", "when", "whenever", "if", "unless",
                                        "until", "while", "because", "where", "and", "or"})) &&
                // (Nor after a verb that makes its object do something or gives it a thing:
                // "give the user access to the drive".)
                !(np.first > 0 && verbReading(static_cast<size_t>(np.first) - 1) &&
                  isOneOf(verbReading(static_cast<size_t>(np.first) - 1)->lemma,
                          {"make", "let", "have", "help", "see", "watch", "hear", "do", "bid",
                           "give", "grant", "offer", "send", "show", "tell", "deny", "lend",
                           "pay", "allow", "cost", "leave"}));
            // ("in read/write mode", "the value/string": a word after a slash that follows a
            // noun is the second of the pair, a noun as the first is.)
            const bool afterSlash =
                !np.nounMods.empty() && norm(static_cast<size_t>(np.head)) == "/" &&
                toks_[static_cast<size_t>(np.head)].kind != TokenKind::Word &&
                np.nounMods.back() == np.head - 1 &&
                has(static_cast<size_t>(np.head) - 1, WordClass::Noun) &&
                has(p_, WordClass::Noun) && !isFunctionWord(p_);
            // ("in 1K blocks": after a size written with its unit's letter, a plural noun is
            // what is measured, 1Kブロック.)
            const bool afterSize =
                np.nounMods.empty() &&
                toks_[static_cast<size_t>(np.head)].kind == TokenKind::Other &&
                text::isAsciiDigit(toks_[static_cast<size_t>(np.head)].surface[0]) &&
                reading(p_, WordClass::Noun, kInflS) && !isFunctionWord(p_);
            if (verbReading(p_) && !isNounOnly(p_) && !compoundHead(np, p_) && !compoundNoun &&
                !baseAfterSingular && !afterSlash && !afterSize &&
                !baseBeforeTo && !pluralAfterDetermined && !pluralAfterObjectName &&
                !verbNounMods_.count(np.head) && !verbNounMods_.count(static_cast<int>(p_)) &&
                !compoundAfterVerb && !compoundAfterArticle && !baseBeforeKind && !baseBeforePlural &&
                !baseBeforePluralAndBe &&
                !nounBeforeOf && !pluralAfterBare && !kindAfterName && !baseBeforeLastAdverb &&
                !baseBeforeAdverbAndVerb && !baseInSubjectGerund &&
                !beforeItsVerb &&
                // ("The Jansson port in vcpkg is kept ...": a name right after "the" names
                // what the next noun belongs to; a base form there is that noun, no verb.)
                // ("update the <dst> reference on the remote side", "the foo reference": so
                // is a name no dictionary knows, kept as written.)
                !(np.det >= 0 && norm(static_cast<size_t>(np.det)) == "the" &&
                  np.head == np.det + 1 && np.nounMods.empty() &&
                  (isCapitalised(static_cast<size_t>(np.head)) ||
                   toks_[static_cast<size_t>(np.head)].kind == TokenKind::Other ||
                   !known(static_cast<size_t>(np.head))) &&
                  reading(p_, WordClass::Noun) &&
                  !reading(p_, WordClass::Noun, kInflS) &&
                  (verbReading(p_)->infl == kInflNone ||
                   // ("the setgid bit for new users": so is a past spelled without -ed that
                   // is a noun too, but before its phrase of by or to.)
                   (!endsWith(norm(p_), "ed") && !isFunctionWord(p_) &&
                    !isOneOf(norm(p_ + 1), {"by", "to", "from", "as", "with", "into"})))) &&
                // ("with the setgid bit set", "with the set-group-id bit set": in the object
                // of a preposition, a singular noun after "the" and a name is the name's noun,
                // whatever past of a verb it also spells.)
                !(inPpObject_ && np.det >= 0 && norm(static_cast<size_t>(np.det)) == "the" &&
                  np.head == np.det + 1 && np.nounMods.empty() &&
                  (!known(static_cast<size_t>(np.head)) ||
                   toks_[static_cast<size_t>(np.head)].surface.find('-') != std::string::npos) &&
                  reading(p_, WordClass::Noun) && !reading(p_, WordClass::Noun, kInflS) &&
                  !isFunctionWord(p_)) &&
                static_cast<int>(p_) != sharedHeadAt_ &&
                // ("for each JSON object in the input", "a file record in the list": after a
                // singular noun that one of each, a, every or this opens, a base form that is
                // no form in -s or -ed of its verb is a noun; that noun's verb would take -s.
                // Not a verb of wanting or needing before "to": "which parts of a program need
                // to be ..." are the parts'.)
                !(np.det >= 0 && np.head > np.det && !np.pronoun && np.nounMods.empty() &&
                  !(norm(p_ + 1) == "to" &&
                    isOneOf(verbReading(p_)->lemma, {"need", "want", "have", "seem", "appear",
                                                     "try", "fail", "tend", "hope", "plan",
                                                     "intend", "start", "use", "get"})) &&
                  isOneOf(norm(static_cast<size_t>(np.det)),
                          {"each", "every", "a", "an", "this"}) &&
                  !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                  !isFunctionWord(static_cast<size_t>(np.head)) &&
                  has(p_, WordClass::Noun) && !reading(p_, WordClass::Noun, kInflS) &&
                  verbReading(p_)->infl == kInflNone &&
                  !reading(p_, WordClass::Verb, kInflEd | kInflS) && !isFunctionWord(p_)) &&
                // ("race conditions in signal handlers have been fixed": a plural noun with
                // its phrase before the subject's verb.)
                !(inSubject_ && endsWith(norm(p_), "s") && reading(p_, WordClass::Noun, kInflS) &&
                  nounWithPhraseBeforeVerb(p_)) &&
                // ("Commercial grade support for GnuPG is available": after a singular noun a
                // base form with its phrase before be or a modal is a noun; the verb of a
                // singular subject would take -s.)
                !(inSubject_ && np.head >= 0 && !np.pronoun &&
                  reading(static_cast<size_t>(np.head), WordClass::Noun) &&
                  !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                  !(np.head > 0 && isCapitalised(static_cast<size_t>(np.head))) &&
                  reading(p_, WordClass::Noun) && !reading(p_, WordClass::Noun, kInflS) &&
                  verbReading(p_)->infl == kInflNone && nounWithPhraseBeforeVerb(p_)) &&
                !(reading(p_, WordClass::Verb, kInflIng) && has(p_, WordClass::Noun)) &&
                // (before the end of a clause only a subject's verb: "a Debian archive," is one
                // phrase after a verb)
                // ("example programs that should help": a relative pronoun after the noun
                // opens no object.)
                // ("the file system type that is to be created": so after a determiner's
                // noun, a singular one too.)
                ((canStartNp(p_ + 1) &&
                  !(isOneOf(norm(p_ + 1), {"that", "which", "who"}) &&
                    (reading(p_, WordClass::Noun, kInflS) ||
                     (reading(p_, WordClass::Noun) && (np.det >= 0 || np.possessor >= 0))) &&
                    canStartVerbGroup(p_ + 2) && !isDeterminer(p_ + 2)) &&
                  // ("the attribute blocks which e2fsck will require": nor before "which"
                  // and a clause of its own, for a word read first as a noun.)
                  !(norm(p_ + 1) == "which" && reading(p_, WordClass::Noun, kInflS) &&
                    readings_[p_].front().wordClass == WordClass::Noun &&
                    looksLikeClauseAt(p_ + 2))) ||
                 ((isPunct(p_ + 1) || !at(p_ + 1)) && inSubject_) ||
                 isPrep(p_ + 1) ||
                 // ("there is no recovery program yet": "yet" closing the clause is no
                 // verb's adverb.)
                 // ("the input file already exists": a base form after a singular noun,
                 // before an adverb and a verb in -s, is the compound's head.)
                 (isAdverb(p_ + 1) &&
                  !(norm(p_ + 1) == "yet" && (!at(p_ + 2) || isPunct(p_ + 2))) &&
                  !(inSubject_ && np.head >= 0 && !np.pronoun && reading(p_, WordClass::Noun) &&
                    verbReading(p_)->infl == kInflNone &&
                    !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                    reading(p_ + 2, WordClass::Verb, kInflS) && !isNounLike(p_ + 2))) ||
                 norm(p_ + 1) == "to" ||
                 // ("the editor supports highlighting.": in a subject, a verb in -s before an
                 // act in -ing that ends the clause or takes a determined object; no -ing is
                 // a verb without its be.)
                 (inSubject_ && reading(p_, WordClass::Verb, kInflS) && np.head >= 0 &&
                  !np.pronoun && endsWith(norm(p_ + 1), "ing") &&
                  reading(p_ + 1, WordClass::Verb, kInflIng) &&
                  (!at(p_ + 2) || isOneOf(norm(p_ + 2), {".", ",", ";"}) || isDeterminer(p_ + 2) ||
                   isPossessivePronoun(norm(p_ + 2)))) ||
                 // ("the tool reads or writes the file": in a subject, a verb in -s joined by
                 // and/or to another before a determined object; two verbs, no compound.)
                 (inSubject_ && isOneOf(norm(p_ + 1), {"and", "or"}) &&
                  reading(p_, WordClass::Verb, kInflS) && reading(p_ + 2, WordClass::Verb, kInflS) &&
                  !isNounOnly(p_ + 2) && !isFunctionWord(p_ + 2) &&
                  (isDeterminer(p_ + 3) || isPossessivePronoun(norm(p_ + 3)))) ||
                 // (after a verb, a base form before "if" is the object's noun: "using the
                 // info program if it is installed")
                 // ("the tool checks whether the file exists": so before whether.)
                 ((subordinator(norm(p_ + 1)) || norm(p_ + 1) == "whether") &&
                  !(!inSubject_ && verbReading(p_)->infl == kInflNone && has(p_, WordClass::Noun)))))
                break;
            // ("Python 2 libraries", "Qt 5 packages": a name and the version written after
            // it, before a plural noun, name the kind of thing, no count of it: Python 2ライブラリ.)
            if (toks_[p_].kind == TokenKind::Number && np.nounMods.empty() &&
                isCapitalised(static_cast<size_t>(np.head)) && np.proper &&
                reading(p_ + 1, WordClass::Noun, kInflS) && !isPrep(p_ + 1) &&
                !isFunctionWord(p_ + 1) && toks_[p_].surface.find_first_not_of("0123456789.") ==
                                               std::string::npos) {
                np.nounMods.push_back(np.head);
                setClass(static_cast<int>(p_), WordClass::ProperNoun);
                np.head = static_cast<int>(p_++);
                continue;
            }
            if (isNumber(p_)) break;
            // ("the time read from the clock", "the limit set by the user": a participle
            // spelled as its base form, before from or by, describes the noun.)
            if (np.det >= 0 && reading(p_, WordClass::Verb, kInflEd) &&
                isOneOf(norm(p_ + 1), {"from", "by"}) && !reading(p_, WordClass::Noun, kInflS))
                break;
            // "lines beginning with a hash", "files containing the pattern": after a plural
            // noun a word in -ing before its phrase or object starts a participle phrase.
            // (After any noun before a determiner: "any person obtaining a copy".)
            // ("links matching one of them", "files matching them": so before a part of the
            // things named, or the things themselves.)
            if (reading(p_, WordClass::Verb, kInflIng) &&
                ((reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                  isPrep(p_ + 1)) ||
                 (isDeterminer(p_ + 1) && !isPrep(p_ + 1)) ||
                 (reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                  (isOneOf(norm(p_ + 1), {"them", "it"}) ||
                   (isNumber(p_ + 1) && norm(p_ + 2) == "of" && canStartNp(p_ + 3)) ||
                   // ("files matching GLOB": a name in capitals.)
                   (endsWith(norm(p_), "ing") && !isFunctionWord(p_) && isAllCaps(p_ + 1))))))
                break;
            // ("Tools reading standard input stop at the end": in a subject, after a plural
            // noun, an -ing word before a bare object and then be, a modal or a verb that is no
            // noun starts a participle phrase, no noun of the compound.)
            if (inSubject_ && reading(p_, WordClass::Verb, kInflIng) &&
                endsWith(norm(p_), "ing") && !isFunctionWord(p_) &&
                reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
                reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS)->lemma !=
                    norm(static_cast<size_t>(np.head)) &&
                (isAdjective(p_ + 1) || isNounLike(p_ + 1)) && !isPrep(p_ + 1) &&
                !isFunctionWord(p_ + 1) && !isPronoun(p_ + 1) && !isDeterminer(p_ + 1)) {
                bool verbAhead = false;
                for (size_t q = p_ + 2; at(q) && q < p_ + 8 && !isPunct(q) && !verbAhead; ++q)
                    verbAhead = (isBe(norm(q)) || isModal(norm(q)) ||
                                 (!isFunctionWord(q) && !isPrep(q) && !isAdjective(q) &&
                                  verbReading(q) && verbReading(q)->infl == kInflNone &&
                                  (!has(q, WordClass::Noun) || pluralBeforeBase(q)))) &&
                                isNounLike(q - 1) && !isFunctionWord(q - 1);
                if (verbAhead) break;
            }
            // "to the extent necessary", "the packages available": an adjective after its
            // noun modifies it (必要な範囲).
            if (isOneOf(norm(p_), {"necessary", "available", "possible", "required", "needed"}) &&
                has(p_, WordClass::Adjective)) {
                np.adjectives.push_back(static_cast<int>(p_++));
                break;
            }
            // ("a path relative to ...", "a version different from ...": the adjective and its
            // phrase after the noun.)
            if (postAdjectiveAt(p_)) break;
            // ("back up the data first", "the program first reads": the adverb, まず/最初に.)
            if (norm(p_) == "'s" || norm(p_) == "only" || norm(p_) == "nor" || norm(p_) == "first")
                break;
            // ("setpriv neither uses PAM, nor ...": the denial of the subject's two verbs.)
            if (neitherVerbAt(p_)) break;
            // ("a library plus tools": "plus" joins the next phrase.)
            if (norm(p_) == "plus" && canStartNp(p_ + 1) && !isNumber(p_ + 1)) break;
            if (isTimeWord(norm(p_))) break;
            // ("the examples below": where the text has them, said before the noun.)
            if (isOneOf(norm(p_), {"below", "above"}) &&
                (!at(p_ + 1) || isPunct(p_ + 1) || placedBeforePrep(p_) ||
                 (canStartVerbGroup(p_ + 1) && !isPronoun(p_ + 1))))
                break;
            np.nounMods.push_back(np.head);
        }
        np.head = static_cast<int>(p_++);
        if (!known(np.head) || has(np.head, WordClass::ProperNoun)) np.proper = true;
        // "years old": the unit takes the adjective.
        if (at(p_) && norm(p_) == "old" && np.number >= 0) ++p_;
        // ("inter-process communication (IPC) objects", "Domain Name System (DNS) servers":
        // an acronym in brackets after a noun, before the noun that ends the compound, stays
        // inside it, プロセス間通信（IPC）オブジェクト.)
        if (norm(p_) == "(" && isAllCaps(p_ + 1) && norm(p_ + 2) == ")" &&
            has(static_cast<size_t>(np.head), WordClass::Noun) && has(p_ + 3, WordClass::Noun) &&
            isNounLike(p_ + 3) && !isFunctionWord(p_ + 3) && !isPrep(p_ + 3) &&
            !isDeterminer(p_ + 3) && !isPronoun(p_ + 3) && !isAllCaps(p_ + 3) &&
            (isNounOnly(p_ + 3) || reading(p_ + 3, WordClass::Noun, kInflS)) &&
            (!at(p_ + 4) || isPunct(p_ + 4) || isPrep(p_ + 4) || isNounLike(p_ + 4) ||
             isOneOf(norm(p_ + 4), {"and", "or", "that", "which"}) ||
             (inSubject_ && (isBe(norm(p_ + 4)) || isModal(norm(p_ + 4)))))) {
            for (size_t k = p_; k <= p_ + 2; ++k) {
                np.nounMods.push_back(np.head);
                np.head = static_cast<int>(k);
            }
            setClass(static_cast<int>(p_), WordClass::Symbol);
            setClass(static_cast<int>(p_ + 1), WordClass::ProperNoun);
            setClass(static_cast<int>(p_ + 2), WordClass::Symbol);
            np.nounMods.push_back(np.head);
            np.head = static_cast<int>(p_ + 3);
            p_ += 4;
        }
    }
    // "the GNU source-level debugger", "the Python high-level interface": after a name, an
    // adjective and the nouns after it name a thing of what the name names (GNUのソース
    // レベルのデバッガ).
    if (np.head >= 0 && np.det >= 0 && !np.pronoun && np.head == static_cast<int>(p_) - 1 &&
        isCapitalised(static_cast<size_t>(np.head)) && at(p_ + 1) && isAdjective(p_) &&
        !has(p_, WordClass::Noun) && !verbReading(p_) && !isFunctionWord(p_) && !isAdverb(p_) &&
        !postAdjectiveAt(p_) && has(p_ + 1, WordClass::Noun) && isNounLike(p_ + 1) &&
        !isFunctionWord(p_ + 1) && !isPronoun(p_ + 1) && !isNumber(p_ + 1) &&
        (isNounOnly(p_ + 1) || !at(p_ + 2) || isPunct(p_ + 2) || isPrep(p_ + 2) ||
         isNounLike(p_ + 2))) {
        auto owner = std::make_unique<NounPhrase>();
        owner->first = np.nounMods.empty() ? np.head : np.nounMods.front();
        owner->node = newNode(NodeCode::NounPhrase, np.node, owner->first);
        owner->head = owner->last = np.head;
        owner->proper = np.proper;
        owner->nounMods = std::move(np.nounMods);
        closeNode(owner->node, owner->last);
        np.nounMods.clear();
        np.proper = false;
        np.ownerPhrase = std::move(owner);
        np.adjectives.push_back(static_cast<int>(p_++));
        np.head = static_cast<int>(p_++);
        // (a noun after it too: "the GNU portable threads library")
        while (at(p_) && has(p_, WordClass::Noun) && isNounLike(p_) && !isFunctionWord(p_) &&
               !isPronoun(p_) && (isNounOnly(p_) || !verbReading(p_)) &&
               (!at(p_ + 1) || isPunct(p_ + 1) || isPrep(p_ + 1) || isNounLike(p_ + 1) ||
                isOneOf(norm(p_ + 1), {"and", "or"}))) {
            np.nounMods.push_back(np.head);
            np.head = static_cast<int>(p_++);
        }
    }
    // "font matching", "file locking": a bare singular noun and an -ing word that is no noun,
    // closing the phrase, name the act done on the noun (フォント一致, ファイルロック).
    if (np.head >= 0 && np.head == static_cast<int>(p_) - 1 && np.det < 0 && np.possessor < 0 &&
        np.number < 0 && !np.pronoun && reading(p_, WordClass::Verb, kInflIng) &&
        !has(p_, WordClass::Noun) && reading(static_cast<size_t>(np.head), WordClass::Noun) &&
        !reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) &&
        !isCapitalised(static_cast<size_t>(np.head)) &&
        (!at(p_ + 1) || isOneOf(norm(p_ + 1), {".", ",", ";", ")", "and", "or"}) ||
         // ("for hardware probing to recover the data": the act who does the infinitive)
         (forSubject_ && norm(p_ + 1) == "to"))) {
        np.nounMods.push_back(np.head);
        np.head = static_cast<int>(p_++);
        np.actHead = true;
    }
    // "the file INSTALL", "the option --verbose", "the package libfoo": the name is said
    // before the kind of thing it names (INSTALLファイル).
    // ("the variable FOO": a kind of thing a dictionary also lists as an adjective, before a
    // name, is that noun, said first as written, 変数FOO.)
    bool kindFirst = false;
    if (np.head > 0 && np.nounMods.empty() && !np.adjectives.empty() &&
        np.adjectives.back() == np.head - 1 &&
        isKindOfThing(norm(static_cast<size_t>(np.head - 1))) &&
        has(static_cast<size_t>(np.head - 1), WordClass::Noun)) {
        const size_t name = static_cast<size_t>(np.head);
        if (toks_[name].kind == TokenKind::Other || keepsCapitals(name) ||
            (!known(name) && !isCapitalised(name))) {
            np.adjectives.pop_back();
            np.nounMods.push_back(np.head - 1);
            kindFirst = true;
        }
    }
    if (np.head >= 0 && !kindFirst && !np.nounMods.empty() && np.nounMods.back() == np.head - 1) {
        const size_t name = static_cast<size_t>(np.head);
        const size_t kind = name - 1;
        if (isKindOfThing(norm(kind)) &&
            (toks_[name].kind == TokenKind::Other || keepsCapitals(name) ||
             (!known(name) && !isCapitalised(name)))) {
            np.nounMods.back() = np.head;
            np.head = static_cast<int>(kind);
        }
    }
    // Dates: "May 2000" (2000年5月), "3 March 2001" and "March 3, 2001" (2001年3月3日).
    const bool month = np.head >= 0 && monthAt(static_cast<size_t>(np.head)) && np.det < 0 &&
                       np.adjectives.empty() && np.nounMods.empty();
    if (month && np.number >= 0 && np.number + 1 == np.head && dayAt(static_cast<size_t>(np.number))) {
        np.label = np.number;
        np.number = -1;
    }
    // "in the range of 0 to 255", "the range -20 to 19": the numbers it spans, said before it
    // (0から255の範囲).
    const auto bound = [&](size_t k) {
        if (isNumber(k)) return true;
        const std::string& w = norm(k);
        return w.size() > 1 && w[0] == '-' &&
               std::all_of(w.begin() + 1, w.end(), [](char c) { return text::isAsciiDigit(c); });
    };
    if (const size_t from = norm(p_) == "of" ? p_ + 1 : p_;
        np.head >= 0 && np.label < 0 && norm(static_cast<size_t>(np.head)) == "range" &&
        static_cast<int>(p_) == np.head + 1 && bound(from) && norm(from + 1) == "to" &&
        bound(from + 2) && !(at(from + 3) && isNounLike(from + 3) && !isPunct(from + 3))) {
        if (from != p_) setClass(static_cast<int>(p_), WordClass::Preposition);
        np.rangeFrom = static_cast<int>(from);
        setClass(np.rangeFrom, WordClass::Number);
        setClass(np.rangeFrom + 1, WordClass::Preposition);
        setClass(np.rangeFrom + 2, WordClass::Number);
        p_ = from + 3;
    }
    if (month && np.label < 0 && yearAt(p_)) {
        np.year = static_cast<int>(p_++);
    } else if (np.head >= 0 && np.number < 0 && np.label < 0 && at(p_) &&
               (toks_[p_].kind == TokenKind::Number ||
                // ("column one contains ...": "one" numbers a column as "two" does, 列1.)
                (norm(p_) == "one" && np.head + 1 == static_cast<int>(p_) &&
                 isOneOf(norm(static_cast<size_t>(np.head)),
                         {"column", "field", "row", "step", "stage", "phase", "level"}))) &&
               !isNounLike(p_ + 1)) {
        np.label = static_cast<int>(p_++);
    }
    if (month && np.label >= 0 && np.year < 0) {
        if (yearAt(p_)) {
            np.year = static_cast<int>(p_++);
        } else if (norm(p_) == "," && yearAt(p_ + 1) && np.label > np.head) {
            setClass(static_cast<int>(p_), WordClass::Punctuation);
            np.year = static_cast<int>(++p_);
            ++p_;
        }
    }
    // ("version 20 onwards": from that one on, 20以降.)
    if (np.label >= 0 && isOneOf(norm(p_), {"onwards", "onward"}))
        np.onwards = static_cast<int>(p_++);
    // ("up to 32 characters long": a measure and the extent it gives, 32文字までの長さ.)
    if (np.head >= 0 && np.number >= 0 && np.det < 0 && at(p_) &&
        isOneOf(norm(p_), {"long", "wide", "high", "deep", "tall"}) &&
        (!at(p_ + 1) || isPunct(p_ + 1) || isOneOf(norm(p_ + 1), {"and", "or", "but"})))
        np.dimension = static_cast<int>(p_++);
    // An adjective left without a noun ("the rich") becomes the head.
    if (np.head < 0 && !np.adjectives.empty()) {
        np.head = np.adjectives.back();
        np.adjectives.pop_back();
    }
    if (np.head < 0 && np.number >= 0) {
        np.head = np.number;
        np.number = -1;
    }
    // "no tokens left", "the space left on the device": what remains (残りのトークン).
    if (np.head >= 0 && !np.pronoun && leftAfterNoun(p_)) {
        setClass(static_cast<int>(p_), WordClass::Adjective);
        np.adjectives.push_back(static_cast<int>(p_++));
    }
    // "for informational purposes only", "with a dry cloth only": だけ after the noun.
    if (np.head >= 0 && np.only < 0 && norm(p_) == "only" &&
        (!at(p_ + 1) || isPunct(p_ + 1) || isOneOf(norm(p_ + 1), {"and", "or", "but"})))
        np.only = static_cast<int>(p_++);
    // "the examples below", "the table above": where the text has it; "the files themselves",
    // "the program itself", "hardware per se" (a subject): the thing apart from what it holds
    // or does. Only before the end, a comma or a verb (with a noun after it, "below" places
    // the noun beneath that).
    // ("options later on the command line": where they are given, before or after the
    // others, コマンドラインで後にあるオプション.)
    if (np.head >= 0 && !np.pronoun && np.placed < 0 && isOneOf(norm(p_), {"earlier", "later"}) &&
        norm(p_ + 1) == "on" && norm(p_ + 2) == "the" && norm(p_ + 3) == "command line") {
        np.placed = static_cast<int>(p_);
        p_ += 4;
    }
    if (np.head >= 0 && !np.pronoun && np.placed < 0 && np.self < 0 &&
        (!at(p_ + 1) || isPunct(p_ + 1) || (canStartVerbGroup(p_ + 1) && !isPronoun(p_ + 1)) ||
         placedBeforePrep(p_) ||
         // ("the filesystem itself nor any other data": before the next item of a list.)
         (isOneOf(norm(p_), {"itself", "themselves"}) &&
          isOneOf(norm(p_ + 1), {"and", "or", "nor"}) && canStartNp(p_ + 2)))) {
        // ("the terms herein": in a licence, what the text holds, 本書の条項.)
        // ("the setting there will override ...": the one at the place just named, そこの設定;
        // not what there is, "there will be".)
        if (isOneOf(norm(p_), {"below", "above"}) || (legal_ && norm(p_) == "herein") ||
            (norm(p_) == "there" && inSubject_ && at(p_ + 1) && !isBe(norm(p_ + 1)) &&
             beAfterModalAt(p_ + 1) == 0 && (isModal(norm(p_ + 1)) || verbReading(p_ + 1))))
            np.placed = static_cast<int>(p_++);
        else if (isOneOf(norm(p_), {"itself", "themselves"}) ||
                 // (after a complement it says how the clause holds: それ自体契約ではない)
                 (norm(p_) == "per se" && inSubject_))
            np.self = static_cast<int>(p_++);
    }
    parseToo(np);
    if (np.head < 0 && np.det >= 0 &&
        (isDemonstrative(norm(np.det)) || isQuantifier(norm(np.det)))) {
        np.head = np.det;
        np.det = -1;
        np.pronoun = true;
    } else if (np.head < 0 && np.det >= 0 && has(static_cast<size_t>(np.det), WordClass::Noun)) {
        // ("visible to each other": a determiner with no noun after it that is a noun too,
        // 互いに.)
        np.head = np.det;
        np.det = -1;
        setClass(np.head, WordClass::Noun);
    }
}

// "conflicts between loop devices", "a boundary between users", "the separator between the
// name and the result": a noun of what lies or holds between things takes "between" as its
// own phrase wherever it stands (ループデバイス間の競合); so does any plain object right
// before it, but for verbs that put, share or move a thing between others ("insert padding
// between the parts", "copy the data between the hosts").
bool Grammar::betweenOfNoun(const NounPhrase& np, bool ppObject) const {
    if (norm(p_) != "between" || np.head < 0 || np.pronoun || np.head + 1 != static_cast<int>(p_) ||
        !canStartNp(p_ + 1))
        return false;
    const Reading* rd = reading(static_cast<size_t>(np.head), WordClass::Noun);
    if (!rd) return false;
    // ("There must be no space between the integer and the suffix": what there is between
    // two things is there, 整数と接尾辞の間に空白があってはならない.)
    for (int k = np.first - 1; k >= 0 && k >= np.first - 4; --k)
        if (norm(static_cast<size_t>(k)) == "there") return false;
    const std::string noun = rd->lemma.substr(rd->lemma.rfind(' ') + 1);
    if (isOneOf(noun, {"conflict", "difference", "relationship", "relation", "boundary",
                       "separator", "delimiter", "space", "gap", "interval", "link",
                       "connection", "cooperation", "co-operation", "collaboration",
                       "communication", "proxy", "bridge", "redundancy", "distinction",
                       "dependency", "compatibility", "interface", "agreement", "channel",
                       "transition", "mapping", "correspondence", "overlap", "similarity",
                       "comparison", "consistency", "interaction", "collision", "tension",
                       "border", "line", "distance", "ratio", "tradeoff", "trade-off",
                       "balance", "choice", "contract", "partnership", "traffic"}))
        return true;
    if (ppObject || inPpObject_ || np.first < 1) return false;
    const Reading* v = verbReading(static_cast<size_t>(np.first) - 1);
    return v &&
           !isOneOf(v->lemma, {"share", "distinguish", "choose", "select", "switch", "copy",
                               "move", "transfer", "insert", "put", "place", "pause", "wait",
                               "sleep", "split", "divide", "distribute", "exchange", "send",
                               "pass", "sync", "synchronize", "synchronise", "migrate",
                               "alternate", "toggle", "convert", "translate", "compare",
                               "communicate", "leave", "add", "draw", "run", "replace"});
}

// "relative to", "larger than", "different from": an adjective that takes its phrase after
// a noun.
bool Grammar::postAdjectiveAt(size_t i) const {
    if (!at(i + 2)) return false;
    const std::string& a = norm(i);
    const std::string& prep = norm(i + 1);
    const bool comparative = prep == "than" && has(i, WordClass::Adjective) &&
                             (endsWith(a, "er") || isOneOf(a, {"less", "more"}));
    const bool related =
        isOneOf(prep, {"to", "from", "with"}) &&
        isOneOf(a, {"relative", "equal", "similar", "identical", "different", "equivalent",
                    "adjacent", "proportional", "close"});
    // ("options applicable to the command", "packages available from Debian", "a format
    // compatible with gzip", "tools suitable for the task": what the quality holds for.)
    const bool holdsFor =
        has(i, WordClass::Adjective) && !has(i, WordClass::Noun) &&
        ((prep == "to" && isOneOf(a, {"applicable", "specific", "unique", "relevant", "local",
                                      "visible", "accessible", "available"})) ||
         (prep == "from" && isOneOf(a, {"available", "separate", "independent", "distinct"})) ||
         (prep == "with" && isOneOf(a, {"compatible", "consistent", "familiar"})) ||
         (prep == "for" && isOneOf(a, {"suitable", "useful", "available", "appropriate"})) ||
         // ("the manual available in texinfo format", "the parallelism available in the
         // hardware": where or how the thing is to be had.)
         (isOneOf(prep, {"in", "on", "at", "via", "through"}) && a == "available"));
    // ("files unknown to Git", "font files readable by FreeType", "everything reachable
    // from it": who knows or can reach the thing.)
    const bool reachedBy =
        ((prep == "to" && isOneOf(a, {"known", "unknown"})) ||
         (prep == "by" && isOneOf(a, {"readable", "writable", "executable", "usable",
                                      "accessible", "reachable"})) ||
         (prep == "from" && isOneOf(a, {"reachable", "accessible", "visible"}))) &&
        !isOneOf(norm(i + 2), {"be", "have"});
    // ("make the source available to all users": the state the thing is made to be in, said
    // by the verb's phrase, not a quality of the noun.)
    // ("Is the file available in the directory?": nor after be opening a question.)
    if (holdsFor && a == "available")
        for (size_t k = i; k-- > 0 && k + 6 > i;) {
            if (prep != "from" && isOneOf(norm(k), {"make", "makes", "made", "making"}))
                return false;
            if (k == 0 && isOneOf(norm(k), {"is", "are", "was", "were"})) return false;
            if (isPunct(k) || isPrep(k)) break;
        }
    // ("lines common to both files": what the things are shared by, 両方のファイルに共通する.)
    const bool sharedBy = prep == "to" && a == "common" && has(i, WordClass::Adjective);
    // ("files present in the directory": where the things are, ディレクトリに存在するファイル;
    // right after the noun "present" is no verb nor the time.)
    const bool presentIn = a == "present" && isOneOf(prep, {"in", "on", "at", "within"}) &&
                           has(i, WordClass::Adjective) && i > 0 && isNounLike(i - 1) &&
                           !isPronoun(i - 1) && !isFunctionWord(i - 1) && !isDeterminer(i - 1);
    // ("a compiler compliant with the standard", "options appropriate to the file system",
    // "something indistinguishable from the original": any word that is only an adjective,
    // with its phrase, after the noun; not the state a verb makes or keeps the thing in.)
    const bool anyAdjective = [&] {
        if (!isOneOf(prep, {"to", "with", "from", "for", "in"}) || !has(i, WordClass::Adjective) ||
            isCapitalised(i) ||
            has(i, WordClass::Noun) || verbReading(i) || isFunctionWord(i) || isAdverb(i) ||
            i == 0 || !isNounLike(i - 1) || isPronoun(i - 1) || isFunctionWord(i - 1))
            return false;
        for (size_t k = i; k-- > 0 && k + 8 > i;) {
            if (const Reading* v = verbReading(k);
                v && !isNounOnly(k) &&
                isOneOf(v->lemma, {"make", "keep", "leave", "render", "consider", "find", "get",
                                   "set", "mark", "deem", "hold", "declare"}))
                return false;
            if (isBe(norm(k)) || isPunct(k)) break;
        }
        return true;
    }();
    return (comparative || related || holdsFor || reachedBy || sharedBy || presentIn ||
            anyAdjective) &&
           canStartNp(i + 2) &&
           (!isPronoun(i + 2) || (reachedBy && isOneOf(norm(i + 2), {"it", "them"})));
}

// "run the update command", "the quiet option": after a determiner and a singular noun, a
// noun naming a kind of thing in its base form is the compound's head, not a verb (the verb
// of a singular subject would take -s).
bool Grammar::compoundHead(const NounPhrase& np, size_t i) const {
    // "The adduser package includes ...", "the backup step takes ...", "the version control
    // method may ...": in a subject after a determiner and a singular noun (or a name), nouns in
    // their base form up to the sentence's verb (a modal, is/was/has, a verb in -s) are one
    // compound, whatever verb they can also be.
    // (So after a count: "More than one option name may be specified".)
    if (inSubject_ && (np.det >= 0 || np.number >= 0) && np.head >= 0) {
        const size_t head = static_cast<size_t>(np.head);
        const bool singular =
            (reading(head, WordClass::Noun) && !reading(head, WordClass::Noun, kInflS)) ||
            (!known(head) && !isCapitalised(head)) || nameAfterDeterminer(head);
        for (size_t k = i; singular && k < i + 3; ++k) {
            const Reading* noun = reading(k, WordClass::Noun);
            const std::string& next = norm(k + 1);
            // ("The default output, as well as the output from ..., is subject to change":
            // so before an aside that adds to the subject, whatever past it also spells.)
            const bool addingAside =
                next == "," && !endsWith(norm(k), "ed") &&
                (isOneOf(norm(k + 2), {"as well as", "along with", "together with"}) ||
                 (norm(k + 2) == "as" && norm(k + 3) == "well") ||
                 (isOneOf(norm(k + 2), {"along", "together"}) && norm(k + 3) == "with"));
            if (!noun || (noun->infl & kInflS) || reading(k, WordClass::Verb, kInflS | kInflIng) ||
                (reading(k, WordClass::Verb, kInflEd) && !addingAside))
                break;
            if (isModal(next) || isOneOf(next, {"is", "was", "has"}) || addingAside ||
                (reading(k + 1, WordClass::Verb, kInflS) && !isFunctionWord(k + 1) &&
                 !(reading(k + 1, WordClass::Verb, kInflS)->infl & kInflIrregular)))
                return true;
            if (!reading(k + 1, WordClass::Noun)) break;
        }
        // ("The GPL-compatible licenses make it possible": a plural that is also a verb in
        // -s, before a base form and its object, is the compound's head and agrees with that
        // verb; the verb of a singular noun would take -s.)
        const Reading* plural = reading(i, WordClass::Noun, kInflS);
        const Reading* base = verbReading(i + 1);
        if (!reading(head, WordClass::Noun, kInflS) && i == head + 1 && plural &&
            endsWith(norm(i), "s") && plural->lemma != norm(i) &&
            reading(i, WordClass::Verb, kInflS) && base && base->infl == kInflNone &&
            !reading(i + 1, WordClass::Verb, kInflS) && !isFunctionWord(i + 1) &&
            !isModal(norm(i + 1)) && !isAdjective(i + 1) &&
            (isOneOf(norm(i + 2), {"it", "them", "us", "you"}) || isDeterminer(i + 2)))
            return true;
        // ("the UNIX programs you write behave ...": so is one before a clause on it with
        // its own pronoun and verb, 書くUNIXプログラム.)
        if (!reading(head, WordClass::Noun, kInflS) && i == head + 1 && plural &&
            endsWith(norm(i), "s") && plural->lemma != norm(i) &&
            isOneOf(norm(i + 1), {"you", "we", "they"}) && verbReading(i + 2) &&
            !isNounOnly(i + 2) && !isFunctionWord(i + 2))
            return true;
    }
    if (np.det < 0 || np.head < 0) return false;
    if (!isOneOf(norm(i), {"command", "option", "file", "line", "mode", "key", "name", "list",
                           "setting", "value", "format", "version", "package", "program",
                           "message", "test", "process", "tool", "argument", "directory",
                           "path", "button", "menu", "window", "page", "field", "signal"}))
        return false;
    if (!reading(i, WordClass::Noun) || reading(i, WordClass::Verb, kInflS | kInflEd | kInflIng))
        return false;
    const size_t head = static_cast<size_t>(np.head);
    // ("the .xz format into ...": so after a name no dictionary knows.)
    return (reading(head, WordClass::Noun) && !reading(head, WordClass::Noun, kInflS)) ||
           (!known(head) && static_cast<size_t>(np.det) + 1 == head);
}

// "support for IPv6", "documentation for diff", "a limit on file name length", "a
// dependency on another package": the phrase says what the noun is of and goes with it
// wherever it stands; the Japanese that joins it (IPv6のサポート, 長さの制限, パッケージへの
// 依存関係, 権限に関する情報). Empty when the noun takes no such phrase.
const char* Grammar::ownedPhrase(const NounPhrase& np, std::string_view prep) const {
    const Reading* rd = np.head >= 0 ? reading(static_cast<size_t>(np.head), WordClass::Noun)
                                     : nullptr;
    // ("Read the manual for details": what the reader looks it up for, not the manual's.)
    if (!rd || np.pronoun ||
        (np.first > 0 && isOneOf(norm(static_cast<size_t>(np.first) - 1),
                                 {"see", "read", "consult", "check", "refer to"})))
        return "";
    // (A noun of several words by its last: "known issue", "security problem".)
    const std::string noun = rd->lemma.substr(rd->lemma.rfind(' ') + 1);
    if (prep == "for" && isOneOf(noun, {"support", "documentation", "instruction", "manual",
                                        "patch", "fix", "help", "package", "driver", "plugin",
                                        "module", "reason", "cause", "explanation"}))
        return "の";
    // "a problem with the code", "bugs in the parser": what the fault is in (コードの問題).
    if (isOneOf(prep, {"with", "in"}) &&
        isOneOf(noun, {"problem", "issue", "bug", "error", "fault", "flaw", "defect", "crash",
                       "leak", "deadlock", "hang", "regression", "overflow", "segfault"}))
        return "の";
    // "other dealings in the software": a licence's dealings are in the thing dealt in
    // (ソフトウェアの取引).
    if (prep == "in" && isOneOf(noun, {"dealing", "dealings"})) return "の";
    // "disclaims copyright to this source code", "title to the software": what the right is
    // in (このソースコードの著作権).
    if (prep == "to" && isOneOf(noun, {"copyright", "title"})) return "の";
    // "the suitability of this software for any purpose": what it would be fit for (いかなる
    // 目的への).
    if (prep == "for" && isOneOf(noun, {"suitability", "fitness"})) return "への";
    // "without prior written authorization from the X Consortium": whose permission it is
    // (X Consortiumの事前の書面による許可).
    if (prep == "from" &&
        isOneOf(noun, {"permission", "authorization", "authorisation", "consent", "approval"}))
        return "の";
    // "advantages over their counterparts": what they are set against (に対する).
    if (prep == "over" && isOneOf(noun, {"advantage", "benefit", "priority", "precedence",
                                         "preference", "improvement", "control"}))
        return "に対する";
    // (Not after a verb of sending or making: "send the changes to the maintainer" sends them
    // there, "make changes to the sources" makes them on the sources; a response is still
    // the one to the request.)
    const Reading* sent = np.first > 0 ? reading(static_cast<size_t>(np.first) - 1, WordClass::Verb)
                                       : nullptr;
    if (prep == "to" && sent && !isOneOf(noun, {"response", "reply", "answer"}) &&
        isOneOf(sent->lemma, {"send", "submit", "mail", "email", "e-mail", "forward", "post",
                              "push", "report", "give", "pass", "upload", "return", "deliver",
                              "make", "apply", "commit", "contribute", "propose", "suggest",
                              "extend"}))
        return "";
    // "its rights to a jury trial", "title to the software": what the right is to (陪審裁判
    // に対する権利).
    // ("extensions to the standard", "a response to the request": what they are made
    // against, 標準に対する拡張.)
    if (prep == "to" && isOneOf(rd->lemma, {"right", "title", "claim", "entitlement", "extension",
                                            "deviation", "modification", "response", "reply"}))
        return "に対する";
    // "access to a CD-ROM drive": where one may go (CD-ROMドライブへのアクセス).
    // ("any additions or changes to the software", "patches to the parser": what they are
    // made to, ソフトウェアへの変更.)
    // ("a link to the page", "a connection to the server": where it leads, ページへのリンク.)
    if (prep == "to" && isOneOf(noun, {"access", "addition", "change", "improvement",
                                       "enhancement", "patch", "fix", "update", "link",
                                       "reference", "pointer", "connection", "migration",
                                       "transition", "upgrade", "symlink", "symbolic link",
                                       "hard link"}))
        return "への";
    // "an exception to the GNU General Public License", "an alternative to gzip": what it is
    // an exception to is the noun's own (GNU General Public Licenseの例外).
    if (prep == "to" && isOneOf(noun, {"exception", "alternative"})) return "の";
    // "the state before the change", "the version after the update": the state of that time
    // (変更の前の状態).
    if (isOneOf(prep, {"before", "after"}) &&
        isOneOf(noun, {"state", "version", "value", "contents", "content", "status"}) &&
        np.det >= 0 && isArticle(norm(static_cast<size_t>(np.det))))
        return prep == "before" ? "の前の" : "の後の";
    // "a party to this Agreement": the agreement it is bound by (この契約の当事者).
    if (prep == "to" && isOneOf(rd->lemma, {"party", "signatory"})) return "の";
    if (prep != "on") return "";
    if (isOneOf(noun, {"limit", "restriction", "limitation"})) return "の";
    if (isOneOf(noun, {"dependency", "effect", "impact", "influence", "emphasis", "focus"}))
        return "への";
    if (isOneOf(noun, {"information", "documentation", "note", "comment", "detail"}))
        return "に関する";
    return "";
}

bool Grammar::parseRelative(NounPhrase& np, int parent) {
    const std::string& w = norm(p_);
    // "the way the program reads the file", "the number of times the command was run": a
    // clause after a noun of manner, time or reason, without a pronoun, that describes it
    // whole (プログラムがファイルを読み込む方法, コマンドが実行された回数).
    if (!noReducedRelative_ && p_ > 0 &&
        isOneOf(norm(p_ - 1), {"way", "ways", "time", "times", "moment", "reason", "extent"}) &&
        !isOneOf(w, {"who", "which", "that", "whom", "where", "when", "whose"}) &&
        (isSubjectPronoun(w) || isDeterminer(p_) || isPossessivePronoun(w)) &&
        // ("the number of times ...": the clause describes the count, 回数.)
        !(np.head >= 0 && norm(static_cast<size_t>(np.head)) == "times" && np.first >= 2 &&
          norm(static_cast<size_t>(np.first - 1)) == "of" &&
          norm(static_cast<size_t>(np.first - 2)) == "number") &&
        looksLikeClauseAt(p_)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        auto rel = parseClauseAlone(parent);
        if (isClause(*rel) && rel->subject && rel->kind == ClauseKind::Statement) {
            np.relative = std::move(rel);
            return true;
        }
        p_ = save;
        dropNodesFrom(mark);
    }
    // "a directory where personal files are stored": a clause of the place the noun names
    // (個人のファイルが保存されるディレクトリ).
    // "works whose purpose is instruction": the clause of what the noun has (目的が教育で
    // ある作品), its subject the thing owned.
    // ("the project to which you are committing", "the directory in which the files are
    // stored": the noun is where the clause's preposition points, left unsaid as where is:
    // コミットしているプロジェクト, ファイルが保存されているディレクトリ.)
    const bool prepWhich = prepRelativeAt(p_);
    // ("options for which there is no separate flag": what there is or is not for the noun,
    // 別のフラグがないオプション.)
    if (prepWhich && norm(p_ + 2) == "there") {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        const int prep = static_cast<int>(p_);
        p_ += 2;
        auto there = parseClause(parent);
        if (isClause(*there) && there->kind == ClauseKind::Existential) {
            setClass(prep, WordClass::Preposition);
            there->relWord = prep + 1;
            setClass(there->relWord, WordClass::Pronoun);
            np.relative = std::move(there);
            return true;
        }
        p_ = save;
        dropNodesFrom(mark);
        return false;
    }
    if ((w == "where" && looksLikeClauseAt(p_ + 1)) || prepWhich ||
        (w == "whose" && canStartNp(p_ + 1) && !isPronoun(p_ + 1))) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        auto rel = std::make_unique<Clause>();
        rel->first = static_cast<int>(p_);
        rel->node = newNode(NodeCode::Clause, parent, rel->first);
        if (prepWhich) setClass(static_cast<int>(p_++), WordClass::Preposition);
        rel->relWord = static_cast<int>(p_++);
        setClass(rel->relWord, w == "whose" || prepWhich ? WordClass::Pronoun : WordClass::Adverb);
        const bool outerWhere = whereSubject_;
        whereSubject_ = true;
        rel->subject = parseNp(rel->node, true);
        whereSubject_ = outerWhere;
        parseVerbGroup(*rel, false);
        if (rel->subject->head < 0 || (rel->vg.verb < 0 && !rel->vg.copula)) {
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
    // "The default operation when --output-error is not specified, is to exit": in a subject,
    // a clause of when after the noun says in which case the noun holds (指定されていない場合
    // のデフォルトの動作は), its comma before the sentence's verb.
    if (w == "when" && relativeInSubject_ && !noReducedRelative_ && np.head >= 0 &&
        !np.pronoun && np.det >= 0 && !isTimeWord(norm(static_cast<size_t>(np.head))) &&
        !isOneOf(norm(static_cast<size_t>(np.head)),
                 {"time", "times", "moment", "day", "days", "date", "year", "years", "point",
                  "period", "hour", "minute", "second", "instant", "age", "era"}) &&
        looksLikeClauseAt(p_ + 1)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        auto rel = std::make_unique<Clause>();
        rel->first = static_cast<int>(p_);
        rel->node = newNode(NodeCode::Clause, parent, rel->first);
        rel->relWord = static_cast<int>(p_++);
        setClass(rel->relWord, WordClass::Conjunction);
        rel->subject = parseNp(rel->node, true);
        parseVerbGroup(*rel, false);
        bool ok = rel->subject->head >= 0 && (rel->vg.verb >= 0 || rel->vg.copula);
        if (ok) parseAfterVerb(*rel);
        const size_t verb = norm(p_) == "," ? p_ + 1 : p_;
        ok = ok && at(verb) && (isOneOf(norm(verb), {"is", "was", "are", "were"}) || isModal(norm(verb)));
        if (ok) {
            rel->last = static_cast<int>(p_) - 1;
            closeNode(rel->node, rel->last);
            if (verb != p_) setClass(static_cast<int>(p_++), WordClass::Punctuation);
            np.relative = std::move(rel);
            return true;
        }
        p_ = save;
        dropNodesFrom(mark);
    }
    if (parseThinkerRelative(np, parent)) return true;
    // "the file you selected": a relative clause without its pronoun, its subject a
    // personal pronoun and its object the head noun.
    // ("a list of languages it supports", "the parsers it generates are portable": "it" too,
    // before a verb in -s that ends the phrase.)
    // ("causes the files the user created to be removed": in the object of cause or allow,
    // so is the infinitive the outer verb takes.)
    const auto phraseEnd = [&](size_t k) {
        return !at(k) || isPunct(k) || isBe(norm(k)) || isModal(norm(k)) ||
               (agentObject_ && norm(k) == "to" &&
                (norm(k + 1) == "be" || (verbReading(k + 1) &&
                                         verbReading(k + 1)->infl == kInflNone &&
                                         !isNounOnly(k + 1))));
    };
    // ("all values the specified field can take": a subject with its article, then a modal
    // and its verb.)
    const auto articleSubject = [&] {
        // ("each dependency a package has": a subject with "a", its verb in -s closing the
        // phrase.)
        const bool indefinite = isOneOf(w, {"a", "an"});
        if ((!isOneOf(w, {"the", "this"}) && !indefinite) || p_ == 0 || !isNounLike(p_ - 1))
            return false;
        size_t k = p_ + 1;
        while (at(k) && k < p_ + 5 && !isModal(norm(k)) &&
               (isAdjective(k) || isNounLike(k) || isParticiple(k)) && !isPrep(k) &&
               !isFunctionWord(k))
            ++k;
        if (k > p_ + 1 && isModal(norm(k)) && verbReading(k + 1) && !isNounOnly(k + 1) &&
            isNounLike(k - 1))
            return true;
        // ("prints the names the user gave": or, after the verb, a verb in the past, no noun
        // or adjective, closing the phrase.)
        // ("reads the file the user selects", "the commands the shell runs are shown": so with
        // a verb in -s closing the phrase or before a clause of time or condition.)
        // ("the server the client connects to": or its preposition left at the end.)
        const auto strandedAt = [&](size_t j) {
            return isPrep(j) && !subordinator(norm(j)) && norm(j) != "of" &&
                   norm(j).find(' ') == std::string::npos && phraseEnd(j + 1);
        };
        for (k = p_ + 1; at(k) && k < p_ + 5; ++k) {
            // (a noun in -s is no verb there, but one before a preposition closing the
            // phrase is: "the directory the file resides in")
            if (k > p_ + 1 &&
                ((reading(k, WordClass::Verb, kInflS) &&
                  (!has(k, WordClass::Noun) || strandedAt(k + 1)) && !isAdjective(k) &&
                  !isFunctionWord(k)) ||
                 norm(k) == "has") &&
                isNounLike(k - 1) && !isPrep(k - 1) &&
                (phraseEnd(k + 1) || strandedAt(k + 1) ||
                 (at(k + 1) && subordinator(norm(k + 1)) && norm(k + 1) != "that") ||
                 (norm(k) == "has" && isOneOf(norm(k + 1), {"and", "or"}))))
                return true;
            // ("the files the user created are removed": in a subject too, a verb in the past
            // closing the phrase before the sentence's be or modal; there one read also as an
            // adjective, "the packages an administrator installed are listed", is the verb.)
            const bool pastEnds = k > p_ + 1 && reading(k, WordClass::Verb, kInflEd) &&
                                  !has(k, WordClass::Noun) && !isFunctionWord(k) &&
                                  isNounLike(k - 1) && !isPrep(k - 1) && phraseEnd(k + 1);
            const bool pastCloses = pastEnds && !isAdjective(k);
            if (relativeInSubject_ && pastEnds && at(k + 1) && !isPunct(k + 1)) return true;
            // ("the decisions the maintainers took to bring it up to date are ...": or before
            // its infinitive of purpose.)
            if (relativeInSubject_ && k > p_ + 1 && reading(k, WordClass::Verb, kInflEd) &&
                !has(k, WordClass::Noun) && !isFunctionWord(k) && isNounLike(k - 1) &&
                !isPrep(k - 1) && norm(k + 1) == "to" && verbReading(k + 2) &&
                verbReading(k + 2)->infl == kInflNone && !isNounOnly(k + 2))
                return true;
            if (indefinite) {
                if (!isNounLike(k) && !isAdjective(k)) return false;
                continue;
            }
            if (relativeInSubject_) {
                if (!isNounLike(k) && !isAdjective(k)) return false;
                if (isPrep(k) || isFunctionWord(k)) return false;
                continue;
            }
            if (pastCloses) return true;
            if (!isNounLike(k) && !isAdjective(k)) return false;
            if (isPrep(k) || isFunctionWord(k)) return false;
        }
        return false;
    };
    // ("every memory error your program has", "every instruction your program executes": a
    // subject with its possessive, then a verb in -s or has closing the phrase.)
    const auto ownedSubject = [&] {
        if (!isOneOf(w, {"your", "its", "their", "our", "my"}) || p_ == 0 || !isNounLike(p_ - 1) ||
            !isNounLike(p_ + 1) || isPrep(p_ + 1))
            return false;
        size_t k = p_ + 1;
        while (at(k) && k < p_ + 4 && isNounLike(k) && !isFunctionWord(k) &&
               !(reading(k, WordClass::Verb, kInflS) && k > p_ + 1))
            ++k;
        return k > p_ + 1 && (isOneOf(norm(k), {"has", "uses", "needs"}) ||
                              (reading(k, WordClass::Verb, kInflS) && !isNounOnly(k))) &&
               phraseEnd(k + 1);
    };
    // ("the same directory it was created in", "the directory the files were copied to": a
    // passive whose preposition is left at the end, pointing at the noun.)
    const auto strandedPassive = [&](size_t k) {
        return at(k) && isOneOf(norm(k), {"is", "was", "are", "were"}) &&
               reading(k + 1, WordClass::Verb, kInflEd) && !isFunctionWord(k + 1) &&
               !isNounOnly(k + 1) && (isPrep(k + 2) || norm(k + 2) == "to") &&
               !subordinator(norm(k + 2)) &&
               norm(k + 2) != "of" && norm(k + 2).find(' ') == std::string::npos &&
               (!at(k + 3) || isPunct(k + 3) || subordinator(norm(k + 3)));
    };
    const auto strandedSubject = [&] {
        if (p_ == 0 || !isNounLike(p_ - 1) || isPronoun(p_ - 1)) return false;
        if (w == "it") return strandedPassive(p_ + 1);
        if (!isOneOf(w, {"the", "this", "these"})) return false;
        size_t k = p_ + 1;
        while (at(k) && k < p_ + 4 && isNounLike(k) && !isFunctionWord(k) && !isPrep(k)) ++k;
        return k > p_ + 1 && strandedPassive(k);
    };
    // ("all properties xdg-settings knows about", "the options Git supports": a name as
    // written, a program's or a tool's, as the subject, its verb in -s closing the phrase.)
    const auto namedSubject = [&] {
        if (p_ == 0 || !isNounLike(p_ - 1) || isPronoun(p_ - 1) || isPrep(p_ - 1) ||
            toks_[p_].kind != TokenKind::Word || isFunctionWord(p_) || isPronoun(p_) ||
            isDeterminer(p_) || isPrep(p_))
            return false;
        const std::string& s = toks_[p_].surface;
        const bool written = !known(p_) || commandNames_.count(static_cast<int>(p_)) ||
                             (isCapitalised(p_) && has(p_, WordClass::ProperNoun)) ||
                             s.find_first_of("-_./0123456789") != std::string::npos;
        const Reading* v = reading(p_ + 1, WordClass::Verb, kInflS);
        // (not "IPv6 link-local addresses are omitted": a word that describes, then a noun
        // in -s.)
        // ("the terminal systemd-run is invoked on": or its passive, the preposition left at
        // the end.)
        if (written && !isAdjective(p_) && strandedPassive(p_ + 1)) return true;
        return written && v && !isAdjective(p_) && !has(p_ + 1, WordClass::Noun) &&
               !isFunctionWord(p_ + 1) &&
               (phraseEnd(p_ + 2) ||
                (isPrep(p_ + 2) && norm(p_ + 2) != "of" && phraseEnd(p_ + 3)));
    };
    const bool reduced = !noReducedRelative_ &&
                         ((strandedSubject()) || namedSubject() ||
                          ((isOneOf(w, {"you", "i", "we", "they", "he", "she"}) ||
                            (w == "it" &&
                             (reading(p_ + 1, WordClass::Verb, kInflS) ||
                              // ("the files it created")
                              (reading(p_ + 1, WordClass::Verb, kInflEd) &&
                               !has(p_ + 1, WordClass::Noun) && !isAdjective(p_ + 1))) &&
                             !isFunctionWord(p_ + 1) &&
                             // ("the partition it resides on": or a preposition left at the
                             // end, pointing at the noun; "the libraries it encounters when
                             // ...": or a clause of time or condition after it)
                             (phraseEnd(p_ + 2) ||
                              isOneOf(norm(p_ + 2), {"when", "whenever", "if", "unless", "while",
                                                     "before", "after", "until"}) ||
                              (isPrep(p_ + 2) && norm(p_ + 2) != "of" &&
                               phraseEnd(p_ + 3)))) ||
                            // ("the same name it has on the remote machine": after the same,
                            // what it is the same as, its phrase of place after it.)
                            (w == "it" && np.first >= 0 && np.head > np.first &&
                             norm(static_cast<size_t>(np.first) + 1) == "same" &&
                             (norm(p_ + 1) == "has" ||
                              (reading(p_ + 1, WordClass::Verb, kInflS) &&
                               !isFunctionWord(p_ + 1))) &&
                             isPrep(p_ + 2) && norm(p_ + 2) != "of" && isDeterminer(p_ + 3))) &&
                           canStartVerbGroup(p_ + 1) && !isPrep(p_ + 1) && !isAdverb(p_ + 1)) ||
                          articleSubject() || ownedSubject());
    if (!(w == "who" || w == "which" || w == "that" || w == "whom") && !reduced) return false;
    size_t save = p_;
    size_t next = reduced ? p_ : p_ + 1;
    // (", which by default is /usr/local", ", which at the moment should be 0": an adverb
    // before the relative clause's verb.)
    int leadAdverb = -1;
    if (!reduced && isOneOf(w, {"which", "who"}) && at(next) && isAdverb(next) &&
        norm(next).find(' ') != std::string::npos &&
        // ("devices which no longer exist": the relative clause's own denial, not an
        // aside; its verb group takes it, もう存在しない.)
        norm(next) != "no longer" &&
        !verbReading(next) && !isNounLike(next) && !isFunctionWord(next) &&
        canStartVerbGroup(next + 1) && !canStartNp(next + 1))
        leadAdverb = static_cast<int>(next++);
    // (", which themselves have entries": the stress on the noun said of goes unsaid.)
    int selfWord = -1;
    if (!reduced && leadAdverb < 0 && isOneOf(w, {"which", "who", "that"}) &&
        isOneOf(norm(next), {"itself", "themselves"}) && canStartVerbGroup(next + 1) &&
        !canStartNp(next + 1))
        selfWord = static_cast<int>(next++);
    // ("a defaults.vim file which, when the user has no vimrc, enables some options": a
    // clause of when or if between commas before the relative clause's verb, said first
    // within it.)
    size_t innerSubComma = 0;
    if (!reduced && isOneOf(w, {"which", "who", "that"}) && norm(next) == "," &&
        startsSubordinate(next + 1) && norm(next + 1) != "so")
        for (size_t k = next + 2; at(k) && k < next + 24 && !isOneOf(norm(k), {".", ";", ":"});
             ++k)
            if (norm(k) == "," && canStartVerbGroup(k + 1) && !canStartNp(k + 1)) {
                innerSubComma = k;
                next = k + 1;
                break;
            }
    bool subjectGap = !reduced && canStartVerbGroup(next) && !canStartNp(next);
    if (!reduced && !subjectGap && has(next, WordClass::Verb) && (isFiniteVerb(next)) &&
        !isPronoun(next) && !isDeterminer(next))
        subjectGap = true;
    // (", which now should be 0": so does a one-word adverb before its be or modal, 現在0で
    // あるべき.)
    size_t frontedVerb = 0;
    if (!reduced && !subjectGap && w == "which" && p_ > 0 && norm(p_ - 1) == "," &&
        isAdverb(next) && !isPrep(next) && !canStartVerbGroup(next) && !canStartNp(next)) {
        if (isOneOf(norm(next + 1), {"is", "are", "was", "were", "should", "must", "will", "can",
                                     "may", "has", "have"}))
            frontedVerb = next + 1;
        if (frontedVerb) subjectGap = true;
    }
    // (", which on Debian systems may be found in ...": a phrase of place before the
    // relative clause's verb.)
    size_t frontedPpEnd = 0;
    if (!reduced && !subjectGap && w == "which" && p_ > 0 && norm(p_ - 1) == "," &&
        isPrep(next) && !subordinator(norm(next)) && norm(next) != "of" && canStartNp(next + 1)) {
        size_t k = next + 1;
        while (at(k) && k < next + 7 && !isPunct(k) && !isPrep(k) && !isModal(norm(k)) &&
               !isBe(norm(k)) &&
               (isDeterminer(k) || isAdjective(k) || isNounLike(k) ||
                isOneOf(norm(k), {"most", "some", "many", "all"})))
            ++k;
        if (k > next + 1 && at(k) && (isModal(norm(k)) || isBe(norm(k)))) {
            frontedPpEnd = k;
            subjectGap = true;
        }
    }
    bool objectGap = !subjectGap && canStartNp(next);
    if (!subjectGap && !objectGap) return false;
    const size_t mark = r_.nodes.size();
    auto rel = std::make_unique<Clause>();
    rel->first = static_cast<int>(p_);
    rel->node = newNode(NodeCode::Clause, parent, rel->first);
    if (!reduced) {
        rel->relWord = static_cast<int>(p_);
        setClass(rel->relWord, WordClass::Pronoun);
        ++p_;
    }
    if (innerSubComma) {
        setClass(static_cast<int>(p_), WordClass::Punctuation);
        rel->innerSubWord = static_cast<int>(++p_);
        ++p_;
        rel->innerSub = parseSubordinate(rel->node);
        if (!isClause(*rel->innerSub) || p_ != innerSubComma || !subjectGap) {
            p_ = save;
            dropNodesFrom(mark);
            return false;
        }
        setClass(static_cast<int>(p_++), WordClass::Punctuation);
    }
    if (leadAdverb >= 0) {
        if (!subjectGap) {
            p_ = save;
            dropNodesFrom(mark);
            return false;
        }
        setClass(leadAdverb, WordClass::Adverb);
        rel->adverbs.push_back(leadAdverb);
        ++p_;
    }
    if (selfWord >= 0) {
        setClass(selfWord, WordClass::Pronoun);
        ++p_;
    }
    if (frontedPpEnd) {
        rel->pps.push_back(parsePp(rel->node, false));
        rel->pps.back().fronted = true;
        if (p_ != frontedPpEnd) {
            p_ = save;
            dropNodesFrom(mark);
            return false;
        }
    }
    if (frontedVerb) {
        rel->adverbs.push_back(static_cast<int>(p_));
        setClass(static_cast<int>(p_++), WordClass::Adverb);
        if (p_ != frontedVerb) {
            p_ = save;
            dropNodesFrom(mark);
            return false;
        }
    }
    if (subjectGap) {
        rel->subjectGap = true;
    } else {
        rel->objectGap = true;
        const bool outerGapSubject = objectGapSubject_;
        objectGapSubject_ = true;
        rel->subject = parseNp(rel->node, true);
        objectGapSubject_ = outerGapSubject;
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
    bool gapInTo = false;
    if (bareRelative_ && subjectGap && !rel->vg.copula) {
        bareRelative_ = false;
    } else {
        // ("The first test that succeeds prints the type": in a subject, a verb in -s right
        // after the relative's own verb, before a determiner, is the sentence's verb.)
        const size_t outerLimit = limit_;
        if (relativeInSubject_ && subjectGap && !rel->vg.copula && at(p_) &&
            reading(p_, WordClass::Verb, kInflS) && !isNounOnly(p_) && !isFunctionWord(p_) &&
            (isDeterminer(p_ + 1) || isPossessivePronoun(norm(p_ + 1))) &&
            !isOneOf(norm(p_), {"is", "has", "does"}))
            limit_ = std::min<size_t>(limit_, p_);
        // ("The program you are running writes to the standard error": the head noun is the
        // object of a clause with its own subject; a verb in -s right after its verb, before
        // a phrase or an object of its own, is the sentence's verb, not that object.)
        if (relativeInSubject_ && rel->objectGap && rel->subject && !rel->vg.copula &&
            rel->vg.verb >= 0 && static_cast<size_t>(rel->vg.verb) + 1 == p_ &&
            verbAfterObjectGap(p_))
            limit_ = std::min<size_t>(limit_, p_);
        // ("written in the same order that it is read, and is written exactly once": a
        // clause with its own subject ends at ", and" before a verb with none.)
        if (rel->objectGap && rel->subject) {
            size_t k = p_;
            while (at(k) && !isPunct(k)) ++k;
            if (norm(k) == "," && isOneOf(norm(k + 1), {"and", "but"}) &&
                (isBe(norm(k + 2)) || isModal(norm(k + 2)) ||
                 (verbReading(k + 2) && !isNounLike(k + 2) && !canStartNp(k + 2))))
                limit_ = std::min<size_t>(limit_, k);
        }
        // ("files that the user has permission to examine", "patterns which a user wants Git
        // to ignore": an object of its own, then a to-phrase whose object is the head noun.)
        if (rel->objectGap && rel->vg.verb >= 0 && !rel->vg.passive && !rel->vg.copula &&
            canStartNp(p_) && !isPronoun(p_)) {
            size_t k = p_;
            while (at(k) && k < p_ + 4 && !isPunct(k) && norm(k) != "to" && !isPrep(k) &&
                   (isDeterminer(k) || isAdjective(k) || isNounLike(k)))
                ++k;
            const size_t v = k + 1;
            if (k > p_ && norm(k) == "to" && verbReading(v) && verbReading(v)->infl == kInflNone &&
                !isNounOnly(v) && !isFunctionWord(v) &&
                (!at(v + 1) || isPunct(v + 1) || (isPrep(v + 1) && norm(v + 1) != "to"))) {
                rel->objectGap = false;
                parseAfterVerb(*rel);
                rel->objectGap = true;
                gapInTo = rel->object.has_value();
            }
        }
        if (!gapInTo) parseAfterVerb(*rel);
        limit_ = outerLimit;
        // ("applications which read the file system directly, and which don't understand
        // tail-merged files": a second relative clause of the same noun joins the first as its
        // second verb, 直接読み、…を理解しないアプリケーション.)
        if (subjectGap) {
            size_t k = p_;
            if (norm(k) == "," && isOneOf(norm(k + 1), {"and", "or"})) ++k;
            if (isOneOf(norm(k), {"and", "or"}) && norm(k + 1) == norm(static_cast<size_t>(rel->relWord)) &&
                canStartVerbGroup(k + 2) && !canStartNp(k + 2)) {
                Clause* last = rel.get();
                while (last->vpNext) last = last->vpNext.get();
                if (k > p_) setClass(static_cast<int>(p_), WordClass::Punctuation);
                p_ = k;
                auto next = startSecondVerb(*last);
                setClass(static_cast<int>(p_++), WordClass::Pronoun);
                parseSecondVerb(*next);
                last->vpNext = std::move(next);
            }
        }
        // ("files that have been modified since the target was built": since of a past event
        // closing a clause in the perfect is the time it counts from, that clause's own,
        // ターゲットがビルドされて以来変更されたファイル, no reason of the sentence.)
        if (rel->vg.perfect && !rel->vg.past && !rel->innerSub && !rel->vpNext &&
            norm(p_) == "since" && startsSubordinate(p_)) {
            const size_t saveSince = p_;
            const size_t sinceMark = r_.nodes.size();
            const int word = static_cast<int>(p_++);
            auto sub = parseSubordinate(rel->node);
            if (isClause(*sub) && sub->vg.past && !sub->vg.perfect) {
                rel->innerSub = std::move(sub);
                rel->innerSubWord = word;
            } else {
                p_ = saveSince;
                dropNodesFrom(sinceMark);
            }
        }
    }
    // "the file that the patch was generated from", "the server you connect to": a
    // preposition left at the clause's end points at the head noun, said as the gap alone
    // (パッチが生成されたファイル, 接続するサーバー).
    // ("a package which APT knows of is not ...": "of" too, right before the main verb.)
    // (Not the "to" of the infinitive the object of allow or force takes: "allows the
    // programs you write to run".)
    if (rel->objectGap && isPrep(p_) && !subordinator(norm(p_)) &&
        !(agentObject_ && norm(p_) == "to" &&
          (norm(p_ + 1) == "be" ||
           (verbReading(p_ + 1) && verbReading(p_ + 1)->infl == kInflNone))) &&
        (norm(p_) != "of" || !at(p_ + 1) || isPunct(p_ + 1) || isBe(norm(p_ + 1)) ||
         isModal(norm(p_ + 1))) &&
        norm(p_).find(' ') == std::string::npos &&
        (!at(p_ + 1) || isPunct(p_ + 1) || isModal(norm(p_ + 1)) || isBe(norm(p_ + 1)) ||
         (rel->first > 0 && norm(p_ + 1) != "as" && subordinator(norm(p_ + 1)) &&
          strandedPassive(static_cast<size_t>(p_) - 2)) ||
         (reading(p_ + 1, WordClass::Verb, kInflS | kInflEd) && !isNounOnly(p_ + 1) &&
          !isFunctionWord(p_ + 1)))) {
        rel->strandedPrep = static_cast<int>(p_);
        setClass(rel->strandedPrep, WordClass::Preposition);
        ++p_;
    }
    // Without its pronoun the clause must leave its object to the head noun.
    // (The head is the relative's object: a phrase right after its verb is not.)
    // ("programs you can place in a directory to trigger actions": an infinitive after a verb
    // that takes none is what the act is for, and leaves the object to the head noun.)
    const bool infinitiveTaken =
        rel->infinitive && rel->infinitive->object &&
        (rel->vg.verb < 0 || rel->vg.copula ||
         isOneOf(r_.words[rel->vg.verb].lemma,
                 {"want", "need", "try", "like", "plan", "intend", "expect", "ask", "tell",
                  "allow", "choose", "decide", "wish", "prefer", "hope", "attempt", "require",
                  "permit", "enable", "cause", "force", "get", "help", "mean", "begin", "start",
                  "continue", "love", "hate", "remember", "forget", "agree", "refuse",
                  "promise", "arrange", "instruct", "configure", "seem", "appear", "have",
                  "make", "let", "encourage", "invite", "advise", "recommend"}));
    if (reduced && rel->strandedPrep < 0 &&
        (rel->object || rel->thatClause || rel->vg.copula ||
         (canStartNp(p_) && !(relativeInSubject_ && verbAfterObjectGap(p_))) ||
         infinitiveTaken)) {
        p_ = save;
        dropNodesFrom(mark);
        return false;
    }
    // ("acknowledge in your documentation that you have used the code": a clause of that
    // with its own subject and object is what is said, not one of the noun.)
    // ("no warranty that the library will fulfill your needs": after a noun of what is
    // promised or known a whole clause is its content, …という保証.)
    const bool contentNoun =
        np.head >= 0 &&
        isOneOf(r_.words[np.head].lemma,
                {"warranty", "guarantee", "assurance", "promise", "fact", "possibility",
                 "representation", "chance", "evidence", "indication", "assumption",
                 "expectation", "belief", "claim", "statement", "notice", "hope",
                 // (and of what a thing brings or says: "the advantage that the same code can
                 // be used", "an error that the data is out of date", …という利点, …というエラー)
                 "advantage", "disadvantage", "benefit", "information", "error", "message",
                 "warning", "requirement", "rule", "condition", "problem", "risk", "idea",
                 "impression", "effect", "news", "knowledge", "observation", "conclusion",
                 "principle", "notion"});
    const bool whole = (rel->object && !gapInTo) ||
                       (canStartNp(p_) && !isPronoun(p_) && !isTimeWord(norm(p_)) &&
                        !(relativeInSubject_ && verbAfterObjectGap(p_)));
    if (!reduced && rel->objectGap && rel->strandedPrep < 0 && w == "that" &&
        ((!rel->vg.passive && !rel->vg.copula && rel->vg.verb >= 0 &&
          // (a verb of giving keeps who gets it: "the file that you gave the user")
          !isOneOf(r_.words[rel->vg.verb].lemma, {"give", "send", "show", "tell", "offer",
                                                  "pass", "hand", "grant", "lend", "gave",
                                                  "sent", "showed", "told", "offered"}) &&
          whole) ||
         (contentNoun && (whole || rel->vg.passive || rel->vg.copula)))) {
        p_ = save;
        dropNodesFrom(mark);
        if (contentNoun) {
            const int that = static_cast<int>(p_++);
            setClass(that, WordClass::Conjunction);
            auto content = parseClause(parent);
            if (isClause(*content)) {
                content->content = true;
                content->relWord = that;
                np.relative = std::move(content);
                return true;
            }
            p_ = save;
            dropNodesFrom(mark);
        }
        return false;
    }
    rel->last = static_cast<int>(p_) - 1;
    closeNode(rel->node, rel->last);
    np.relative = std::move(rel);
    return true;
}

// "the byte range to be collapsed", "the files to be copied": the passive infinitive after a
// noun says what is to be done to it, said before it (詰められるバイト範囲); after a verb that
// takes its object and an infinitive ("want the file to be removed") it is the verb's.
bool Grammar::parseToBeDone(NounPhrase& np) {
    if (np.relative || np.head < 0 || norm(p_) != "to" || norm(p_ + 1) != "be" ||
        !reading(p_ + 2, WordClass::Verb, kInflEd) || isFunctionWord(p_ + 2))
        return false;
    if (objectOfInfinitiveVerb_) return false;
    // ("for the file to be copied": the noun is the infinitive's subject.)
    if (np.first > 0 && norm(static_cast<size_t>(np.first) - 1) == "for") return false;
    if (np.first > 0) {
        const Reading* verb = reading(static_cast<size_t>(np.first) - 1, WordClass::Verb);
        if (verb && takesObjectAndInfinitive(verb->lemma)) return false;
    }
    auto rel = std::make_unique<Clause>();
    rel->first = static_cast<int>(p_);
    rel->node = newNode(NodeCode::Clause, np.node, rel->first);
    rel->subjectGap = true;
    setClass(static_cast<int>(p_), WordClass::Particle);
    setClass(static_cast<int>(p_ + 1), WordClass::Auxiliary);
    rel->vg.aux.push_back(static_cast<int>(p_ + 1));
    rel->vg.verb = static_cast<int>(p_ + 2);
    rel->vg.passive = true;
    setClass(rel->vg.verb, WordClass::Verb);
    p_ += 3;
    // (Only its phrases follow: a word after it that could be a verb is the sentence's.)
    if (at(p_) && (isPrep(p_) || (isAdverb(p_) && !canStartVerbGroup(p_)))) {
        const bool outerSubject = inSubject_;
        inSubject_ = false;
        parseAfterVerb(*rel);
        inSubject_ = outerSubject;
    }
    rel->last = static_cast<int>(p_) - 1;
    closeNode(rel->node, rel->last);
    np.relative = std::move(rel);
    return true;
}

// A participle after the noun with what follows it: "the rights granted under this License"
// (このライセンスの下で付与される権利), "damage caused by misuse", "a notice stating that
// ...". Before the sentence's verb (in a subject) the participle is taken so only when a
// finite verb still follows ("The rights granted ... will terminate"); otherwise it would be
// the verb itself ("The operation completed with errors").
// "your programs, too", "they, too, receive": the phrase takes も.
void Grammar::parseToo(NounPhrase& np) {
    // ("displays symbol names and nothing else": that thing alone, シンボル名だけ.)
    if (np.head >= 0 && np.only < 0 && !np.pronoun && norm(p_) == "and" &&
        (norm(p_ + 1) == "nothing else" ||
         (norm(p_ + 1) == "nothing" && norm(p_ + 2) == "else"))) {
        const size_t end = p_ + (norm(p_ + 1) == "nothing else" ? 2 : 3);
        if (!at(end) || isPunct(end)) {
            setClass(static_cast<int>(p_), WordClass::Conjunction);
            if (end == p_ + 3) setClass(static_cast<int>(p_ + 2), WordClass::Adverb);
            np.only = static_cast<int>(p_ + 1);
            p_ = end;
            return;
        }
    }
    // "its Contribution, if any, ...": the phrase holds only where there is such a thing.
    if (np.head >= 0 && np.ifAny < 0 && norm(p_) == "," && norm(p_ + 1) == "if" &&
        norm(p_ + 2) == "any" && (!at(p_ + 3) || isPunct(p_ + 3))) {
        np.ifAny = static_cast<int>(p_ + 1);
        p_ += 3;
        if (norm(p_) == "," && at(p_ + 1) && !isPunct(p_ + 1) &&
            !isOneOf(norm(p_ + 1), {"and", "or", "but"}))
            ++p_;
        return;
    }
    // ("the branch checked out (or \"detached HEAD\" if none)": the thing said where there
    // is none of the other, （ない場合）.)
    if (np.head >= 0 && np.ifAny < 0 && norm(p_) == "if" && norm(p_ + 1) == "none" &&
        (!at(p_ + 2) || isPunct(p_ + 2)) && p_ > 0 && !isPunct(p_ - 1)) {
        np.ifAny = static_cast<int>(p_);
        p_ += 2;
        return;
    }
    // ("the temporary files (if any)": so in brackets.)
    if (np.head >= 0 && np.ifAny < 0 && norm(p_) == "(" && norm(p_ + 1) == "if" &&
        norm(p_ + 2) == "any" && norm(p_ + 3) == ")") {
        setClass(static_cast<int>(p_), WordClass::Punctuation);
        setClass(static_cast<int>(p_ + 3), WordClass::Punctuation);
        np.ifAny = static_cast<int>(p_ + 1);
        p_ += 4;
        return;
    }
    if (np.head >= 0 && norm(p_) == "," && norm(p_ + 1) == "too" &&
        (!at(p_ + 2) || isPunct(p_ + 2))) {
        np.too = static_cast<int>(p_ + 1);
        p_ += 2;
        if (norm(p_) == "," && at(p_ + 1) && !isPunct(p_ + 1) &&
            !isOneOf(norm(p_ + 1), {"and", "or", "but"}))
            ++p_;
    }
}

bool Grammar::parseParticiplePhrase(NounPhrase& np, int parent, bool inSubject) {
    const size_t start = p_;
    // ("install the program using the package manager": after an object, "using" says how
    // the verb is done, not which program.)
    if (!inSubject && norm(p_) == "using" && np.first > 0 &&
        (verbReading(static_cast<size_t>(np.first) - 1) ||
         isDeterminer(static_cast<size_t>(np.first) - 1)))
        return false;
    // ("must have Python installed": after the object of have, a participle that ends the
    // clause is what is done to it, not a description of it.)
    if (haveObject_ && reading(p_, WordClass::Verb, kInflEd) &&
        (!at(p_ + 1) || isPunct(p_ + 1)))
        return false;
    // (Nor in the subject of a relative clause with its object left out, before a verb:
    // "the file that the user created is removed" has created for the relative clause's verb,
    // ユーザーが作成したファイル.)
    if (objectGapSubject_ && reading(p_, WordClass::Verb, kInflEd) && canStartVerbGroup(p_ + 1) &&
        !isPrep(p_ + 1) && !canStartNp(p_ + 1))
        return false;
    // (Nor after the object of keep or leave: "keeps the list sorted" says the state it is
    // kept in.)
    if (keptObject_ && keptStateAt(p_)) return false;
    // (Nor is one after the object of "with": "with the attribute set" says a state.)
    if (withStateAt(np, p_)) return false;
    // (Nor after the object of let or make: "let the program run as root" says what it is let
    // do, the base form spelled as a participle.)
    if (np.first > 0 &&
        isOneOf(norm(static_cast<size_t>(np.first) - 1), {"let", "lets", "make", "makes", "made"}) &&
        std::any_of(readings_[p_].begin(), readings_[p_].end(), [](const Reading& rd) {
            return rd.wordClass == WordClass::Verb && rd.infl == kInflNone;
        }))
        return false;
    // ("any version ever published by ...", "the files previously stored in ...": an adverb
    // before the participle.)
    // ("all rights not expressly granted": the participle denied.)
    // ("the file being edited", "the merge being done": being and the participle say what
    // is being done to the noun, 編集されているファイル.)
    // (Not after "with": "with references ... being replaced" says a state.)
    // ("due to the disk being full", "because of the file having changed": after a phrase
    // of cause or case, the thing and what it is or has done are one act, the thing its
    // subject, ディスクがいっぱいであるため, ファイルが変更されたため.)
    // ("the system being out of memory": so is where or how it is; "the file having been
    // modified": and what has been done to it.)
    if (np.head >= 0 && !np.pronoun && !np.next && np.first > 0 &&
        causeOrCaseAt(static_cast<size_t>(np.first) - 1) && at(p_ + 1)) {
        const size_t degree =
            isOneOf(norm(p_ + 1), {"too", "very", "so", "more", "less"}) ? p_ + 2 : p_ + 1;
        const bool beingAdjective = norm(p_) == "being" && has(degree, WordClass::Adjective) &&
                                    !isFunctionWord(degree) &&
                                    !reading(degree, WordClass::Verb, kInflEd);
        const bool beingIn = norm(p_) == "being" && isPrep(p_ + 1) && !subordinator(norm(p_ + 1)) &&
                             canStartNp(p_ + 2);
        // ("the file being a symbolic link", "the system being out of memory": what it is.)
        const bool beingNoun = norm(p_) == "being" && !beingAdjective && !beingIn &&
                               canStartNp(p_ + 1) && !isPronoun(p_ + 1) && !verbReading(p_ + 1);
        const size_t done = norm(p_) == "having" && norm(p_ + 1) == "been" ? p_ + 2 : p_ + 1;
        const bool having = norm(p_) == "having" && reading(done, WordClass::Verb, kInflEd) &&
                            !isFunctionWord(done) && !isNounOnly(done);
        if (beingAdjective || beingIn || beingNoun || having) {
            const size_t mark = r_.nodes.size();
            auto act = std::make_unique<Clause>();
            act->first = np.first;
            act->node = newNode(NodeCode::Clause, parent, act->first);
            act->vg.aux.push_back(static_cast<int>(p_));
            setClass(static_cast<int>(p_++), WordClass::Auxiliary);
            if (beingNoun) {
                act->vg.copula = true;
                act->complementNp = parseNp(act->node, false);
            } else if (beingAdjective || beingIn) {
                act->vg.copula = true;
                if (beingAdjective) {
                    // (the word of degree first, as after be: "too large", 大きすぎる)
                    if (degree > p_) {
                        act->complementAdj.push_back(static_cast<int>(p_));
                        setClass(static_cast<int>(p_++), WordClass::Adverb);
                    }
                    act->complementAdj.push_back(static_cast<int>(p_));
                    setClass(static_cast<int>(p_++), WordClass::Adjective);
                }
                while (isPrep(p_) && canStartNp(p_ + 1) && !startsSubordinate(p_)) {
                    act->pps.push_back(parsePp(act->node, false));
                    if (act->pps.back().object.head < 0) break;
                }
            } else {
                act->vg.perfect = true;
                if (done > p_) {
                    act->vg.aux.push_back(static_cast<int>(p_));
                    setClass(static_cast<int>(p_++), WordClass::Auxiliary);
                    act->vg.passive = true;
                }
                act->vg.verb = static_cast<int>(p_);
                setClass(static_cast<int>(p_++), WordClass::Verb);
                parseAfterVerb(*act);
            }
            if ((act->pps.empty() || act->pps.back().object.head >= 0) &&
                (!act->vg.copula || !act->complementAdj.empty() || !act->pps.empty() ||
                 (act->complementNp && act->complementNp->head >= 0)) &&
                (inSubject ? canStartVerbGroup(p_) && !canStartNp(p_)
                           : !at(p_) || isPunct(p_) || startsSubordinate(p_) ||
                                 isOneOf(norm(p_), {"and", "or", "but"}))) {
                act->last = static_cast<int>(p_) - 1;
                closeNode(act->node, act->last);
                NounPhrase whole;
                whole.first = np.first;
                whole.last = act->last;
                whole.node = np.node;
                closeNode(whole.node, whole.last);
                whole.head = act->vg.verb >= 0             ? act->vg.verb
                             : !act->complementAdj.empty() ? act->complementAdj.back()
                             : act->complementNp           ? act->complementNp->head
                                                           : act->pps.front().object.head;
                act->subject = std::move(np);
                whole.gerund = std::move(act);
                np = std::move(whole);
                return true;
            }
            p_ = start;
            dropNodesFrom(mark);
        }
    }
    // ("pages of file contents being resident in memory", "the files being available in
    // the archive": being and an adjective say what state the noun is in, as "that are"
    // would, メモリに常駐しているページ.)
    if (norm(p_) == "being" && np.head >= 0 && !np.pronoun && !np.relative && at(p_ + 1) &&
        has(p_ + 1, WordClass::Adjective) && !isFunctionWord(p_ + 1) &&
        !reading(p_ + 1, WordClass::Verb, kInflEd) && !overrides_.count(static_cast<int>(p_)) &&
        (!at(p_ + 2) || isPunct(p_ + 2) ||
         (isPrep(p_ + 2) && !subordinator(norm(p_ + 2)) && canStartNp(p_ + 3)))) {
        const size_t mark = r_.nodes.size();
        auto rel = std::make_unique<Clause>();
        rel->first = static_cast<int>(p_);
        rel->node = newNode(NodeCode::Clause, parent, rel->first);
        rel->subjectGap = true;
        rel->vg.copula = true;
        rel->vg.aux.push_back(static_cast<int>(p_));
        setClass(static_cast<int>(p_++), WordClass::Auxiliary);
        rel->complementAdj.push_back(static_cast<int>(p_));
        setClass(static_cast<int>(p_++), WordClass::Adjective);
        while (isPrep(p_) && canStartNp(p_ + 1) && !startsSubordinate(p_)) {
            rel->pps.push_back(parsePp(rel->node, false));
            if (rel->pps.back().object.head < 0) break;
        }
        if ((rel->pps.empty() || rel->pps.back().object.head >= 0) &&
            (inSubject ? canStartVerbGroup(p_) && !canStartNp(p_)
                       : !at(p_) || isPunct(p_) || startsSubordinate(p_) ||
                             isOneOf(norm(p_), {"and", "or", "but"}))) {
            rel->last = static_cast<int>(p_) - 1;
            closeNode(rel->node, rel->last);
            np.relative = std::move(rel);
            return true;
        }
        p_ = start;
        dropNodesFrom(mark);
    }
    const bool being = norm(p_) == "being" && np.head >= 0 &&
                       (!np.pronoun || norm(static_cast<size_t>(np.head)) == "those") &&
                       reading(p_ + 1, WordClass::Verb, kInflEd) && !isFunctionWord(p_ + 1) &&
                       !isNounLike(p_ + 1) && !overrides_.count(static_cast<int>(p_)) && [&] {
                           for (size_t k = p_; k-- > 0 && !isPunct(k);)
                               if (norm(k) == "with") return false;
                           return true;
                       }();
    const size_t from = being ? p_ + 1 : p_;
    const bool denied = !being && norm(p_) == "not" && np.head >= 0;
    const size_t a = denied ? p_ + 1 : from;
    // ("modules only used for building": only too, before a participle and its phrase.)
    const bool adverb =
        at(a + 1) && reading(a + 1, WordClass::Verb, kInflEd) && !isFunctionWord(a + 1) &&
        (isOneOf(norm(a), {"ever", "previously", "already", "originally", "expressly"}) ||
         // ("software not yet ported to Python 3": まだ移植されていない.)
         (denied && norm(a) == "yet") ||
         // ("modules only used for building ...": only or just with a phrase after the
         // participle limits it.)
         (isOneOf(norm(a), {"only", "just", "mostly", "mainly"}) && np.head >= 0 &&
          !np.pronoun && isPrep(a + 2) && !isAdjective(a + 1) && !isNounLike(a + 1)) ||
         (endsWith(norm(a), "ly") && norm(a) != "only" && isAdverb(a) &&
          !has(a, WordClass::Adjective) && !has(a, WordClass::Noun)));
    const size_t i = adverb ? a + 1 : a;
    // ("lines not containing delimiters": an -ing participle too, 区切り文字を含まない行.)
    if (denied && !reading(i, WordClass::Verb, kInflEd) &&
        !(reading(i, WordClass::Verb, kInflIng) && endsWith(norm(i), "ing")))
        return false;
    if (!at(i) || isFunctionWord(i) || isPunct(i) || inCapitalisedName(i) || isLabel(i))
        return false;
    const Reading* ed = reading(i, WordClass::Verb, kInflEd);
    const Reading* ing = reading(i, WordClass::Verb, kInflIng);
    if (!ed && !ing) return false;
    // (A phrasal verb is one word: "cleaned up" is read by its verb.)
    const std::string_view verbWord =
        std::string_view(norm(i)).substr(0, std::string_view(norm(i)).find(' '));
    if (ed && !endsWith(verbWord, "ed") && !(ed->infl & kInflIrregular)) return false;
    // ("Previous versions of tar failed to preserve ...": a verb that takes an infinitive,
    // in -ed before "to" and a verb, is the sentence's verb in the past, no participle.)
    if (ed && !being && !denied && !adverb && norm(i + 1) == "to" && verbReading(i + 2) &&
        verbReading(i + 2)->infl == kInflNone && !isNounOnly(i + 2) &&
        isOneOf(ed->lemma, {"fail", "try", "attempt", "refuse", "decide", "manage", "seem",
                            "appear", "tend", "continue", "start", "begin", "hope", "agree",
                            "forget", "learn"}))
        return false;
    // ("the steps that the maintainers took to fix the bug are described": the subject of a
    // clause on a noun, right after its pronoun, is followed by that clause's verb in the
    // past and its infinitive of purpose, no participle.)
    // (So with no pronoun, the subject's article right after the noun: "the decisions the
    // maintainers took to bring it up to date".)
    if (ed && !being && !denied && !adverb && inSubject && inRelative_ && np.first > 0 &&
        (isOneOf(norm(static_cast<size_t>(np.first) - 1), {"that", "which"}) ||
         (isDeterminer(static_cast<size_t>(np.first)) &&
          isNounLike(static_cast<size_t>(np.first) - 1) &&
          !isPrep(static_cast<size_t>(np.first) - 1))) &&
        norm(i + 1) == "to" && verbReading(i + 2) && verbReading(i + 2)->infl == kInflNone &&
        !isNounOnly(i + 2))
        return false;
    const bool endOfPhrase = !at(i + 1) || isPunct(i + 1);
    const bool withPhrase =
        isPrep(i + 1) &&
        (canStartNp(i + 2) || verbReading(i + 2) || sharedObjectChain(i + 2) >= 0);
    // ("a flag specifying whether the merge was a squash merge", "a message saying that
    // ...": a clause of whether, how or that as the object.)
    const bool withClause = ing && !ed &&
                            isOneOf(norm(i + 1), {"whether", "whether or not", "how", "that"}) &&
                            isOneOf(ing->lemma, {"specify", "indicate", "say", "tell", "show",
                                                 "describe", "explain", "state", "determine",
                                                 "decide", "control", "ask"});
    // ("material mentioning or referencing this software": two participles that share the
    // object after the second, このソフトウェアに言及または参照する資料.)
    const bool sharedObject = ing && !ed && isOneOf(norm(i + 1), {"or", "and"}) &&
                              reading(i + 2, WordClass::Verb, kInflIng) &&
                              endsWith(norm(i + 2), "ing") && !isFunctionWord(i + 2) &&
                              canStartNp(i + 3) && !isPrep(i + 3);
    const bool withObject = (canStartNp(i + 1) && !isPrep(i + 1) && !isBe(norm(i + 1)) &&
                             !isModal(norm(i + 1))) || sharedObject ||
                            (endsInPrep(i) && sharedObjectChain(i + 1) >= 0) || withClause;
    // ("the rights granted hereunder": an adverb of where in the text.)
    // ("the terms described here", "the conditions stated below": where the text has it.)
    const bool withPlace =
        ed && (isOneOf(norm(i + 1), {"herein", "hereunder", "thereunder", "therein"}) ||
               // ("the options described later", "the file created earlier": or where later
               // or earlier in the text or in time.)
               // ("the option specified last on the command line": or first or last in
               // order.)
               (isOneOf(norm(i + 1),
                        {"here", "below", "above", "later", "earlier", "first", "last"}) &&
                (!at(i + 2) || isPunct(i + 2) || isOneOf(norm(i + 2), {"and", "or"}) ||
                 // ("the permissions granted above are perpetual")
                 (inSubject && (isBe(norm(i + 2)) || isModal(norm(i + 2)))) ||
                 // ("the options described later in this section": and the part of the text)
                 (isOneOf(norm(i + 2), {"in", "on"}) && canStartNp(i + 3)))));
    // ("the only check performed is ...": alone before the subject's be or modal.)
    // ("The first report produced gives averages ...": or before a verb in -s that is no
    // noun, after a determiner's noun.)
    // (Not in the subject of a where-clause, whose verb it is: "the area where the changes
    // happened is marked".)
    // ("Any bugs found should be reported": an irregular one too, before be or a modal.)
    const bool beforeBe = ed && inSubject && !whereSubject_ &&
                          (endsWith(norm(i), "ed") ||
                           ((ed->infl & kInflIrregular) &&
                            (isBe(norm(i + 1)) || isModal(norm(i + 1))))) &&
                          ((isBe(norm(i + 1)) || isModal(norm(i + 1))) ||
                           (np.first >= 0 && isDeterminer(static_cast<size_t>(np.first)) &&
                            reading(i + 1, WordClass::Verb, kInflS) && !isNounLike(i + 1) &&
                            !isFunctionWord(i + 1))) &&
                          norm(i + 1) != "being";
    // ("The settings used when compressing a file determine ...": in a subject, the time or
    // condition under which it is done follows the participle.)
    // ("suppresses the message normally emitted when ...": so after an object, with an
    // adverb before the participle.)
    const bool withWhen = ed && (inSubject || adverb) &&
                          isOneOf(norm(i + 1), {"when", "while", "if"}) &&
                          startsSubordinate(i + 1);
    // ("any document created using the fonts": how it was made follows the participle.)
    const bool withUsing = ed && norm(i + 1) == "using" && canStartNp(i + 2);
    // ("the tool used internally": an adverb in -ly after it, closing the phrase or before
    // a phrase of its own.)
    const bool withAdverb = ed && endsWith(norm(i + 1), "ly") && isAdverb(i + 1) &&
                            !has(i + 1, WordClass::Adjective) && !has(i + 1, WordClass::Noun) &&
                            (!at(i + 2) || isPunct(i + 2) || isPrep(i + 2));
    // ("blocks tested at a time in read/write mode": an adverb of several words after it.)
    const bool withSetAdverb = ed && norm(i + 1).find(' ') != std::string::npos &&
                               has(i + 1, WordClass::Adverb) && !isPrep(i + 1) &&
                               (!at(i + 2) || isPunct(i + 2) || isPrep(i + 2));
    if (ed ? !(withPhrase || withPlace || beforeBe || withWhen || withUsing || withAdverb ||
               withSetAdverb ||
               (endOfPhrase && !inSubject))
           : !(withObject || withPhrase))
        return false;
    if (inSubject) {
        bool finiteAhead = false;
        // ("The rights granted under this License terminate": after a plural noun, a verb in
        // its base form that is no noun is the sentence's verb.)
        // ("Most people using chroot jails need ...": so after a plural spelled without -s.)
        const bool plural =
            np.head >= 0 && (reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS) ||
                             norm(static_cast<size_t>(np.head)) == "people");
        auto baseVerb = [&](size_t k) {
            // ("The tools provided by the package read the file": one that is a noun too is
            // the verb after a noun and before a determiner.)
            // (So after an adverb of its own: "People using chroot jails just need a script".)
            const size_t before =
                k > i + 2 && isAdverb(k - 1) && !isNounLike(k - 1) ? k - 2 : k - 1;
            const bool verbBeforeDeterminer =
                (isNounLike(before) && (isDeterminer(k + 1) || isPossessivePronoun(norm(k + 1)))) ||
                pluralBeforeBase(k);
            if (!plural || k <= i + 1 || (isNounLike(k) && !verbBeforeDeterminer) ||
                isAdjective(k) || isFunctionWord(k))
                return false;
            for (const auto& rd : readings_[k])
                if (rd.wordClass == WordClass::Verb && rd.infl == kInflNone) return true;
            return false;
        };
        for (size_t k = i + 1; at(k) && !finiteAhead; ++k) {
            // ("Files created by the program, including the log file, are removed": an aside
            // between commas that adds to the noun is passed over.)
            // ("Options found in other implementations, such as X, must be ...": so is one of
            // examples, such and as written apart.)
            if (norm(k) == "," &&
                (isOneOf(norm(k + 1), {"including", "plus", "except", "excluding", "such as"}) ||
                 (norm(k + 1) == "such" && norm(k + 2) == "as"))) {
                size_t e = k + 2;
                while (at(e) && e < k + 12 && norm(e) != "," && !isPunct(e)) ++e;
                if (norm(e) != ",") break;
                k = e;
                continue;
            }
            // ("Shared objects installed in these directories (see below) are preferred": so
            // is a short aside in brackets.)
            if (norm(k) == "(") {
                size_t e = k + 1;
                while (at(e) && e < k + 10 && norm(e) != ")" && norm(e) != "(") ++e;
                if (norm(e) != ")") break;
                k = e;
                continue;
            }
            // ("Files containing '..' components are skipped": so is a name in quotes.)
            if (auto quoted = quotedNames_.find(static_cast<int>(k));
                quoted != quotedNames_.end() && quoted->second > static_cast<int>(k)) {
                k = static_cast<size_t>(quoted->second);
                continue;
            }
            if (isPunct(k)) break;
            finiteAhead = isBe(norm(k)) || isModal(norm(k)) || isDo(norm(k)) ||
                          (isHave(norm(k)) && k > i + 1) ||
                          (reading(k, WordClass::Verb, kInflS) && !isNounLike(k)) || baseVerb(k) ||
                          // "followed by a dot closes the connection": a plural that is also
                          // a verb, after a noun and before a determiner, is the verb.
                          (reading(k, WordClass::Verb, kInflS) && k > i + 1 && isNounLike(k - 1) &&
                           (isDeterminer(k + 1) || isPossessivePronoun(norm(k + 1))));
        }
        if (!finiteAhead) return false;
    }
    const size_t mark = r_.nodes.size();
    auto rel = std::make_unique<Clause>();
    rel->first = static_cast<int>(start);
    rel->node = newNode(NodeCode::Clause, parent, rel->first);
    rel->subjectGap = true;
    if (being) {
        rel->vg.aux.push_back(static_cast<int>(p_));
        setClass(static_cast<int>(p_++), WordClass::Auxiliary);
        rel->vg.progressive = true;
    }
    if (denied) {
        rel->vg.neg = static_cast<int>(p_++);
        setClass(rel->vg.neg, WordClass::Adverb);
    }
    if (adverb) rel->adverbs.push_back(static_cast<int>(p_++));
    rel->vg.verb = static_cast<int>(p_++);
    rel->vg.passive = being || (ed != nullptr && !(ing && !endsWith(norm(i), "ed")));
    setClass(rel->vg.verb, WordClass::Verb);
    if (withPlace && isOneOf(norm(p_), {"below", "above", "later", "earlier", "first", "last"})) {
        setClass(static_cast<int>(p_), WordClass::Adverb);
        rel->adverbs.push_back(static_cast<int>(p_++));
    }
    const bool outerSubject = inSubject_;
    const bool outerParticiple = participlePhrase_;
    inSubject_ = false;
    participlePhrase_ = true;
    if (sharedObject && static_cast<size_t>(rel->vg.verb) == i) {
        auto next = startSecondVerb(*rel);
        next->vg.verb = static_cast<int>(p_++);
        setClass(next->vg.verb, WordClass::Verb);
        parseAfterVerb(*next);
        next->last = static_cast<int>(p_) - 1;
        closeNode(next->node, next->last);
        rel->vpNext = std::move(next);
    } else {
        // ("All advertising materials mentioning features or use of this software must
        // display ...": the participle of a subject's noun takes both items of its object;
        // the verb after them is the subject's.)
        const bool outerSubjectParticiple = subjectParticiple_;
        subjectParticiple_ = inSubject;
        parseAfterVerb(*rel);
        subjectParticiple_ = outerSubjectParticiple;
    }
    // (The clause of time is the participle's own only when the sentence's verb follows it;
    // after an object, "suppresses the message normally emitted when a subprocess is
    // terminated.", when it closes the sentence.)
    if (withWhen && !rel->innerSub && startsSubordinate(p_)) {
        const size_t save = p_;
        const size_t subMark = r_.nodes.size();
        const int word = static_cast<int>(p_++);
        auto sub = parseSubordinate(rel->node);
        if (sub && p_ > save + 1 &&
            (inSubject ? canStartVerbGroup(p_) && !canStartNp(p_)
                       : !at(p_) || isOneOf(norm(p_), {".", "!"}))) {
            rel->innerSub = std::move(sub);
            rel->innerSubWord = word;
        } else {
            p_ = save;
            dropNodesFrom(subMark);
        }
    }
    inSubject_ = outerSubject;
    participlePhrase_ = outerParticiple;
    if (p_ == i + 1 && !endOfPhrase && !beforeBe) {
        p_ = start;
        dropNodesFrom(mark);
        return false;
    }
    rel->last = static_cast<int>(p_) - 1;
    closeNode(rel->node, rel->last);
    // ("can result in the asterisks being converted", "due to the file being removed":
    // after a verb or a phrase of cause or effect, the thing and its being done are one
    // act, the thing its subject, アスタリスクが変換されること; no thing being done.)
    const size_t before = np.first > 0 ? static_cast<size_t>(np.first) - 1 : 0;
    const Reading* cause = np.first > 0 ? reading(before, WordClass::Verb) : nullptr;
    if (being && !inSubject && np.first > 0 && !np.next &&
        ((cause && isOneOf(cause->lemma, {"result in", "lead to", "depend on", "rely on"})) ||
         causeOrCaseAt(before))) {
        rel->vg.progressive = false;
        rel->subjectGap = false;
        rel->first = np.first;
        NounPhrase act;
        act.first = np.first;
        act.last = rel->last;
        // (the phrase's node holds the act's: parents come first)
        act.node = np.node;
        closeNode(act.node, act.last);
        act.head = rel->vg.verb;
        rel->subject = std::move(np);
        act.gerund = std::move(rel);
        np = std::move(act);
        return true;
    }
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
    // (What follows an -ing verb's object after "and" may be a second -ing verb: "printing
    // a warning and stopping at the first error".)
    const bool outerObject = gerundObject_;
    if (gerund && norm(p_) == "having" && norm(p_ + 1) == "to" && verbReading(p_ + 2) &&
        verbReading(p_ + 2)->infl == kInflNone && !isFunctionWord(p_ + 2)) {
        // "avoids having to copy the file": the act as what is needed, コピーする必要.
        vp->vg.modal = static_cast<int>(p_);
        vp->vg.modalName = "need";
        setClass(static_cast<int>(p_), WordClass::Auxiliary);
        setClass(static_cast<int>(p_ + 1), WordClass::Particle);
        p_ += 2;
    }
    if (gerund) {
        // ("avoids having to know the names": having to is what is needed, as with have to
        // after a modal, 名前を知る必要がある.)
        vp->haveTo = norm(p_) == "having" && norm(p_ + 1) == "to" &&
                     (verbReading(p_ + 2) || isBe(norm(p_ + 2)));
        vp->vg.verb = static_cast<int>(p_++);
        vp->vg.gerund = true;
        setClass(vp->vg.verb, WordClass::Verb);
        gerundObject_ = true;
    } else {
        parseVerbGroup(*vp, false);
    }
    parseAfterVerb(*vp);
    gerundObject_ = outerObject;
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
    if (addressAfterColon(p_)) setClass(static_cast<int>(p_++), WordClass::Punctuation);
    // "instructions on how to build the program": the way as the phrase's noun.
    ofObject_ = norm(static_cast<size_t>(pp.prep)) == "of";
    ppObject_ = true;
    const int outerPrep = ppPrep_;
    const bool outerInList = ppOwnerInList_, wasListItem = inListItem_;
    // "derived from or based on the Project", "an addition to, deletion from, or
    // modification of the contents": no object before the next preposition of the chain; the
    // last one's object is theirs.
    if (const int last = sharedObjectChain(p_); last >= 0) {
        ofObject_ = false;
        ppObject_ = false;
        pp.object = sharedGap(pp.prep, last);
        closeNode(pp.node, pp.prep);
        return pp;
    }
    ppPrep_ = pp.prep;
    ppOwnerInList_ = inListItem_;
    inListItem_ = false;
    pp.object = startsWhTo(p_)       ? parseWhTo(pp.node)
                : startsWhClause(p_) ? parseWhClause(pp.node)
                                     : NounPhrase{};
    if (pp.object.head < 0) pp.object = parseNp(pp.node, inSubject);
    ppPrep_ = outerPrep;
    ppOwnerInList_ = outerInList;
    inListItem_ = wasListItem;
    ofObject_ = false;
    ppObject_ = false;
    joinRepeatedPrep(pp.object, pp.prep, pp.node, inSubject);
    // (Only after a comma: the phrase is said of the whole act, not of the noun before it.)
    if (norm(static_cast<size_t>(pp.prep)) == "with" && pp.prep > 0 &&
        norm(static_cast<size_t>(pp.prep) - 1) == "," && pp.object.head >= 0 &&
        !pp.object.next && !pp.object.relative && norm(p_) == "as" && canStartNp(p_ + 1)) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        const int as = static_cast<int>(p_++);
        auto role = std::make_unique<NounPhrase>(parseNp(pp.node, false));
        if (role->head >= 0 && !role->next && (!at(p_) || isPunct(p_))) {
            setClass(as, WordClass::Preposition);
            pp.asWord = as;
            pp.asRole = std::move(role);
        } else {
            p_ = save;
            dropNodesFrom(mark);
        }
    }
    if (norm(static_cast<size_t>(pp.prep)) == "with" && withStateAt(pp.object, p_)) {
        pp.state = static_cast<int>(p_);
        setClass(static_cast<int>(p_++), WordClass::Verb);
        if (stateAdverbAt(p_)) {
            pp.stateAdverb = static_cast<int>(p_);
            setClass(static_cast<int>(p_++), WordClass::Adverb);
        }
    }
    // "expands the names like the shell does": the do after the one compared stands for the
    // clause's own act, said once (シェルのように).
    if (isOneOf(norm(static_cast<size_t>(pp.prep)), {"like", "just like"}) &&
        pp.object.head >= 0 && likeDoesAt(p_)) {
        setClass(static_cast<int>(p_++), WordClass::Auxiliary);
    }
    if (sharedObject_ && pp.prep == sharedLast_ && pp.object.head >= 0) {
        NounPhrase said;
        said.first = pp.object.first;
        said.last = phraseEnd(pp.object);
        *sharedObject_ = std::move(pp.object);
        pp.object = std::move(said);
        pp.object.shared = sharedObject_;
        pp.object.sharedAgain = true;
    }
    closeNode(pp.node, static_cast<int>(p_) - 1);
    return pp;
}

// "options like the prefix option now work", "tools like Make and Ninja", "an editor like
// vi": after a noun, "like" and a phrase say what it is like (…のような), not the verb: after
// the verb of the sentence, or before it when a verb still follows.
bool Grammar::likeAfterNoun(const NounPhrase& np, bool inSubject) const {
    if (norm(p_) != "like" || np.head < 0 || np.pronoun || !canStartNp(p_ + 1) ||
        isPronoun(p_ + 1) || np.head != static_cast<int>(p_) - 1)
        return false;
    // ("removes the file like rm does": a thing doing the same act, the verb's.)
    for (size_t k = p_ + 1; at(k) && k < p_ + 6 && !isPunct(k); ++k)
        if (likeDoesAt(k)) return false;
    if (!inSubject) return true;
    // (A list of examples may run on between its commas: "like apt-get(8), aptitude(8) and
    // synaptic(8) support".)
    for (size_t k = p_ + 2; at(k) && (!isPunct(k) || (norm(k) == "," && !isDeterminer(k + 1)));
         ++k)
        if (isBe(norm(k)) || isModal(norm(k)) || isDo(norm(k)) ||
            (verbReading(k) && !isNounLike(k)) ||
            // ("front-ends like apt-get support this feature": a word both noun and verb,
            // before the determiner of its object, is the verb.)
            (verbReading(k) && !isDeterminer(k - 1) && at(k + 1) &&
             isOneOf(norm(k + 1), {"this", "these", "the", "a", "an", "its", "their"})) ||
            (verbReading(k) && isAdverb(k - 1) && !isDeterminer(k - 2)))
            return true;
    return false;
}

// "like the shell does", "like Debian does with its keyring": a do standing for the act of
// the clause, after the thing that does it too, closing the comparison.
bool Grammar::likeDoesAt(size_t i) const {
    return at(i) && isOneOf(norm(i), {"does", "do", "did"}) && i > 0 && !isPunct(i - 1) &&
           (!at(i + 1) || isPunct(i + 1) ||
            (isPrep(i + 1) && !isOneOf(norm(i + 1), {"to", "not"})));
}

// The empty object of a word at `at` (a preposition, a verb ending in one) that shares the
// object of the preposition at `last`.
NounPhrase Grammar::sharedGap(int at, int last) {
    NounPhrase gap;
    const bool again = sharedObject_ && sharedLast_ == last && sharedFirst_ < at;
    if (!again) {
        sharedObject_ = std::make_shared<NounPhrase>();
        sharedFirst_ = at;
        sharedLast_ = last;
    }
    gap.first = gap.last = at;
    gap.shared = sharedObject_;
    gap.sharedAgain = again;
    return gap;
}

// "arising from, out of or in connection with": a verb of several words ending in a
// preposition, whose object the chain after it shares.
bool Grammar::endsInPrep(size_t i) const {
    const std::string& w = norm(i);
    const size_t space = w.rfind(' ');
    return space != std::string::npos && prepRule(std::string_view(w).substr(space + 1));
}

// "the find, xargs, and locate programs", "the cp or mv commands": lower-case names listed
// before the plural noun of their kind, which they share; the kind's index, or -1.
int Grammar::namesSharingKind(size_t k) const {
    const auto name = [&](size_t i) {
        return at(i) && (toks_[i].kind == TokenKind::Other ||
                         (toks_[i].kind == TokenKind::Word && !isCapitalised(i) &&
                          !isFunctionWord(i) && !isDeterminer(i) && !isPronoun(i) &&
                          !isPossessivePronoun(norm(i)) && norm(i).find(' ') == std::string::npos));
    };
    // ("the install and remove scripts", "the start and stop scripts": scripts named by the
    // acts they do are no names; インストールスクリプトと削除スクリプト.)
    const size_t first = k;
    const auto acts = [&](size_t kind) {
        for (size_t i = first; i < kind; ++i) {
            if (isOneOf(norm(i), {"and", "or", ","})) continue;
            const Reading* v = verbReading(i);
            if (!v || v->infl != kInflNone || has(i, WordClass::Noun)) return false;
        }
        return true;
    };
    bool joined = false;
    for (int items = 0; items < 8; ++items) {
        if (!name(k)) return -1;
        ++k;
        if (joined) {
            return isOneOf(norm(k), {"programs", "commands", "utilities", "tools", "scripts"}) &&
                           !(norm(k) == "scripts" && acts(k))
                       ? static_cast<int>(k)
                       : -1;
        }
        if (norm(k) == ",") ++k;
        if (isOneOf(norm(k), {"and", "or"})) {
            joined = true;
            ++k;
        } else if (norm(k - 1) != ",") {
            return -1;
        }
    }
    return -1;
}

// Right after a preposition at k-1: the last preposition of a chain that shares one object
// ("to and deviations from the standard", "from, out of or in connection with the
// software", "from or based on it"), or -1. Each link is a comma or and/or, at most two
// words of its own (a noun, a participle) and a preposition; the last has the object.
int Grammar::sharedObjectChain(size_t k, bool* ownWords) const {
    if (!isOneOf(norm(k), {",", "and", "or"})) return -1;
    bool joined = false;
    if (ownWords) *ownWords = false;
    for (int links = 0; links < 4; ++links) {
        if (norm(k) == ",") ++k;
        if (isOneOf(norm(k), {"and", "or"})) {
            joined = true;
            ++k;
        }
        for (int words = 0; words < 2 && at(k) && !isPrep(k) && !isPunct(k) &&
                            !isDeterminer(k) && !isFunctionWord(k) &&
                            (isNounLike(k) || reading(k, WordClass::Verb, kInflEd | kInflIng));
             ++words) {
            ++k;
            if (ownWords) *ownWords = true;
        }
        if (!isPrep(k) || norm(k) == "than") return -1;
        if (isOneOf(norm(k + 1), {",", "and", "or"})) {
            ++k;
            continue;
        }
        return joined && canStartNp(k + 1) ? static_cast<int>(k) : -1;
    }
    return -1;
}

// "a manual for beginners and a reference for experts": inside the object of a preposition,
// a phrase with its own determiner followed by the same preposition is the next item of the
// phrase that owns the preposition, not a second object of it.
// So is, inside an item of a comma list, a phrase with its own determiner after a bare
// object ("the code, a manual for users and a set of examples").
bool Grammar::parallelToPp(size_t k, const NounPhrase& np) const {
    if (ppPrep_ < 0 || !(isDeterminer(k) || isPossessivePronoun(norm(k)))) return false;
    const std::string& prep = norm(static_cast<size_t>(ppPrep_));
    if (prep == "of") return false;
    if (ppOwnerInList_ && np.det < 0 && np.possessor < 0) return true;
    for (size_t q = k + 1; at(q) && q < k + 5; ++q) {
        if (norm(q) == prep) return true;
        if (!(isNounLike(q) || isAdjective(q)) || isPrep(q)) return false;
    }
    return false;
}

// "by misuse or by unauthorized repairs": the preposition said again after "or"/"and" joins
// a second phrase to the first (誤用または無許可の修理によって).
// ("set to UTC, or to a timezone": so, after a comma, are places and destinations, unless a
// verb follows the second "to"; "without fee, and without ..." keeps its own 無償で.)
void Grammar::joinRepeatedPrep(NounPhrase& np, int prep, int parent, bool inSubject) {
    const size_t c = norm(p_) == "," && isOneOf(norm(p_ + 1), {"and", "or"}) &&
                             isOneOf(norm(static_cast<size_t>(prep)),
                                     {"to", "into", "from", "in", "on", "at"}) &&
                             !(verbReading(p_ + 3) && verbReading(p_ + 3)->infl == kInflNone &&
                               !isDeterminer(p_ + 3))
                         ? p_ + 1
                         : p_;
    if (np.head < 0 || np.next || !isOneOf(norm(c), {"and", "or"}) ||
        norm(c + 1) != norm(static_cast<size_t>(prep)) || !canStartNp(c + 2))
        return;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    if (c != p_) setClass(static_cast<int>(p_++), WordClass::Punctuation);
    const int conj = static_cast<int>(p_);
    p_ += 2;
    auto next = std::make_unique<NounPhrase>(parseNp(parent, inSubject));
    if (next->head < 0) {
        p_ = save;
        dropNodesFrom(mark);
        return;
    }
    setClass(conj, WordClass::Conjunction);
    setClass(conj + 1, WordClass::Preposition);
    np.conjWord = conj;
    np.next = std::move(next);
}

// "The separator is semicolon on Windows systems and colon on other systems", "the status is
// 0 on success and 1 on failure": after be, values joined by and/or, each followed by a
// phrase of the same preposition that says when it holds (Windowsシステムではセミコロン、その他の
// システムではコロン). Each value and each phrase is a few plain words.
bool Grammar::parseByCase(Clause& c) {
    auto plainRun = [&](size_t k, size_t most) {
        size_t len = 0;
        while (at(k + len) && len < most && !isPunct(k + len) && !isPrep(k + len) &&
               !isOneOf(norm(k + len), {"and", "or", "but"}) &&
               !(verbReading(k + len) && !isNounLike(k + len) && !isAdjective(k + len)) &&
               (isNounLike(k + len) || isNumber(k + len) || isAdjective(k + len) ||
                isDeterminer(k + len)))
            ++len;
        return len;
    };
    // ("on success": a phrase the dictionary holds as one adverb stands as the case.)
    auto adverbCase = [&](size_t k) {
        return norm(k).find(' ') != std::string::npos && has(k, WordClass::Adverb) &&
               isPrep(k) == false;
    };
    auto firstWord = [&](size_t k) { return norm(k).substr(0, norm(k).find(' ')); };
    auto caseEnd = [&](size_t k) -> size_t {
        if (adverbCase(k)) return k + 1;
        if (!isPrep(k) || isOneOf(norm(k), {"of", "to", "than", "as", "like"}) ||
            subordinator(norm(k)))
            return 0;
        const size_t len = plainRun(k + 1, 5);
        return len ? k + 1 + len : 0;
    };
    const size_t v1 = p_;
    const size_t p1 = v1 + plainRun(v1, 3);
    const size_t conj = p1 > v1 ? caseEnd(p1) : 0;
    if (!conj) return false;
    size_t v2 = conj;
    if (norm(v2) == ",") ++v2;
    if (!isOneOf(norm(v2), {"and", "or"})) return false;
    ++v2;
    const size_t p2 = v2 + plainRun(v2, 3);
    if (p2 == v2 || firstWord(p2) != firstWord(p1) || adverbCase(p2) != adverbCase(p1))
        return false;
    const size_t end = caseEnd(p2);
    if (!end || (at(end) && !isPunct(end))) return false;
    const size_t mark = r_.nodes.size();
    const size_t outerLimit = limit_;
    bool ok = true;
    auto part = [&](size_t stop, auto parse) {
        limit_ = std::min(outerLimit, stop);
        parse();
        limit_ = outerLimit;
        if (p_ != stop) ok = false;
    };
    auto when = [&](Clause::ByCase& bc, size_t stop) {
        if (adverbCase(p_)) {
            bc.adverb = static_cast<int>(p_++);
            setClass(bc.adverb, WordClass::Adverb);
            if (p_ != stop) ok = false;
            return;
        }
        part(stop, [&] { bc.when = parsePp(c.node, false); });
        if (bc.when.object.head < 0) ok = false;
    };
    Clause::ByCase first, second;
    part(p1, [&] { c.complementNp = parseNp(c.node, false); });
    if (ok) when(first, conj);
    if (ok) {
        if (norm(p_) == ",") setClass(static_cast<int>(p_++), WordClass::Punctuation);
        second.conj = static_cast<int>(p_++);
        setClass(second.conj, WordClass::Conjunction);
        part(p2, [&] { second.value = parseNp(c.node, false); });
    }
    if (ok) when(second, end);
    if (!ok || !c.complementNp || c.complementNp->head < 0 || !second.value ||
        second.value->head < 0) {
        p_ = v1;
        dropNodesFrom(mark);
        c.complementNp.reset();
        return false;
    }
    c.byCase.push_back(std::move(first));
    c.byCase.push_back(std::move(second));
    return true;
}

// Whether a new clause starts at i: a subject followed by a finite verb.
bool Grammar::looksLikeClauseAtWorkedOut(size_t i, bool joined) const {
    if (ofWhichAt(i)) return true;
    if (labelAt(i)) i += 3;  // "provided that (a) you give ..."
    // ("because otherwise the bindings will not work": an adverb before the subject.)
    // ("since in most cases the user wants it": so is an adverb of several words.)
    if ((isSentenceAdverb(i) || (caseAdverb(i) && canStartNp(i + 1))) && at(i + 1) &&
        !isPunct(i + 1))
        ++i;
    // ("although usually only one or two are used": only before a count.)
    if (isOneOf(norm(i), {"usually", "normally", "often", "sometimes"}) &&
        norm(i + 1) == "only" && isNumber(i + 2))
        ++i;
    if (norm(i) == "only" && (isNumber(i + 1) || isDeterminer(i + 1))) ++i;
    // ("if not all files are found": a subject denied as a whole, すべて…わけではない.)
    if (norm(i) == "not" && isOneOf(norm(i + 1), {"all", "every"}) && canStartNp(i + 1)) ++i;
    if (!at(i)) return false;
    // ("while 'never' will try ...": a word kept as written in quotes before its verb.)
    if (const auto name = quotedNames_.find(static_cast<int>(i));
        name != quotedNames_.end() && name->second == static_cast<int>(i) + 2 &&
        commandNames_.count(static_cast<int>(i) + 1) &&
        (isModal(norm(i + 3)) || isBe(norm(i + 3)) || reading(i + 3, WordClass::Verb, kInflS)))
        return true;
    // ("if neither -t nor -b is in effect": both denied, the second before the verb.)
    // ("if at least one access has been found", "if one or more files are passed": a count
    // before the subject's noun.)
    if (isOneOf(norm(i), {"at least", "at most"}) && isNumber(i + 1)) ++i;
    // ("if one or more specific targets have been selected": an adjective may come between.)
    if (isNumber(i) && norm(i + 1) == "or" && isOneOf(norm(i + 2), {"more", "fewer", "less"}) &&
        (isNounLike(i + 3) || (isAdjective(i + 3) && !isPrep(i + 3) && !isFunctionWord(i + 3) &&
                               isNounLike(i + 4) && !isPrep(i + 4))))
        i += 3;
    else if (isNumber(i) && toks_[i].kind == TokenKind::Word && isNounLike(i + 1) &&
             !isNumber(i + 1) && (i == 0 || !isDeterminer(i - 1)))
        ++i;
    // ("if -d is not given and both STRING1 and STRING2 appear": so with both ... and.)
    if ((isOneOf(norm(i), {"neither", "both"}) && !isPrep(i + 1) && norm(i + 1) != "of") ||
        noneOfNorAt(i))
        for (size_t j = i + 2; at(j) && j < i + 8 && !isPunct(j); ++j)
            if (norm(j) == (norm(i) == "both" ? "and" : "nor")) {
                if (looksLikeClauseAt(j + 1, joined)) return true;
                // (both things make a plural subject: "both the file and the window exist")
                if (norm(i) == "both" && canStartNp(j + 1))
                    for (size_t k = j + 2; at(k) && k < j + 6 && !isPunct(k); ++k)
                        if (isModal(norm(k)) || isOneOf(norm(k), {"are", "were", "have", "do"}) ||
                            (verbReading(k) && verbReading(k)->infl == kInflNone &&
                             !isNounOnly(k) && !isDeterminer(k) && !isFunctionWord(k)))
                            return true;
                return false;
            }
    // ("since either can cause the system to crash", "if both are given": a word of one or
    // all of the things named before standing for them, then its modal or be.)
    if (isOneOf(norm(i), {"either", "each", "both", "neither"}) && at(i + 1) &&
        (isModal(norm(i + 1)) || isOneOf(norm(i + 1), {"is", "are"})))
        return true;
    // ("only one is used", "one or two are used": a count standing for the things.)
    if (isNumber(i) && !isNounLike(i + 1)) {
        size_t v = i + 1;
        if (isOneOf(norm(v), {"or", "and"}) && isNumber(v + 1)) v += 2;
        if (isBe(norm(v)) || isModal(norm(v))) return true;
    }
    // ("if one exists", "if this one also has the same files": one standing for a thing of
    // the kind named before, then its verb.)
    {
        size_t v = norm(i) == "one" ? i + 1
                   : isOneOf(norm(i), {"this", "that", "another"}) && norm(i + 1) == "one"
                       ? i + 2
                       : 0;
        if (v && isOneOf(norm(v), {"also", "still", "already"})) ++v;
        if (v && at(v) &&
            (isBe(norm(v)) || isModal(norm(v)) || isOneOf(norm(v), {"has", "does"}) ||
             (reading(v, WordClass::Verb, kInflS | kInflEd) && !isNounOnly(v) &&
              !isFunctionWord(v) && !isNounLike(v))))
            return true;
    }
    // ("so here are a few things to do": what the text goes on to show.)
    if (norm(i) == "here" && isOneOf(norm(i + 1), {"is", "are"}) && canStartNp(i + 2) &&
        !isPronoun(i + 2))
        return true;
    if ((isTimeWord(norm(i)) || isAdverb(i)) && norm(i + 1) == "there") ++i;
    // ("that there should be little reason ...": what there is, with a modal.)
    if (norm(i) == "there" && (isBe(norm(i + 1)) || beAfterModalAt(i + 1) > 0)) return true;
    size_t k = i;
    // ("they, too, receive ...": the subject's ", too," stands between it and its verb.)
    auto afterToo = [&](size_t j) {
        if (norm(j) == "," && (norm(j + 1) == "too" || asideAdverb(j + 1)) && norm(j + 2) == ",")
            return j + 3;
        // ("you, its user, assume ...", "you (the licensee) agree ...": the reader named again.)
        const bool comma = norm(j) == "," && (isPossessivePronoun(norm(j + 1)) ||
                                              isOneOf(norm(j + 1), {"the", "a", "an"}));
        if (comma || (norm(j) == "(" && isOneOf(norm(j + 1), {"the", "a", "an"}))) {
            for (size_t e = j + 2; at(e) && e < j + 6; ++e)
                if (norm(e) == (comma ? "," : ")")) return e + 1;
                else if (isPunct(e)) break;
        }
        return j;
    };
    if (isSubjectPronoun(norm(k))) {
        // ("when they all have ...": all, both or each after the pronoun)
        const size_t v = afterToo(k + 1);
        return canStartVerbGroup(v) || (isOneOf(norm(v), {"all", "both", "each"}) &&
                                        canStartVerbGroup(v + 1) && !canStartNp(v + 1));
    }
    // "if everything succeeds", "if nothing happens": a pronoun of any or no thing.
    // ("if somebody else changed the file": one other than the reader.)
    const auto verbAt = [&](size_t v) {
        return at(v) &&
               (isBe(norm(v)) || isModal(norm(v)) || isDo(norm(v)) || isHave(norm(v)) ||
                (reading(v, WordClass::Verb, kInflS | kInflEd) && !isNounOnly(v)));
    };
    if (isOneOf(norm(k), {"everything", "everyone", "everybody", "something", "someone",
                          "somebody", "anything", "anyone", "anybody", "nothing", "nobody",
                          "someone else", "somebody else"})) {
        if (verbAt(k + 1)) return true;
        // ("as everything in the system is put into ...", "if anything in the file changes":
        // a place of the thing before its verb.)
        if (isOneOf(norm(k + 1), {"in", "on", "inside", "within", "under"}) &&
            canStartNp(k + 2) && !isPronoun(k + 2)) {
            size_t e = k + 2;
            if (isDeterminer(e) || isPossessivePronoun(norm(e))) ++e;
            for (const size_t head = e; at(e) && e < head + 4; ++e) {
                if (e > head && verbAt(e)) return true;
                if (!isNounLike(e) || isPrep(e) || isFunctionWord(e)) break;
            }
        }
    }
    // "although this can take more time", "because this is ...": a demonstrative standing as
    // the subject before be, a modal or a verb in -s it cannot be the determiner of.
    // ("how that can be used": after a wh-word or a subordinator "that" is no conjunction.)
    // ("..., but that was not documented": after a conjunction of clauses, before be or a
    // modal, it stands for what was just said.)
    const bool thatSubject = norm(k) == "that" && k > 0 &&
                             (isOneOf(norm(k - 1), {"how", "where", "whether"}) ||
                              subordinator(norm(k - 1)) ||
                              (isOneOf(norm(k - 1), {"but", "and", "so"}) &&
                               (isBe(norm(k + 1)) || isModal(norm(k + 1))) &&
                               norm(k + 2) != ","));
    if ((isOneOf(norm(k), {"this", "these", "those"}) || thatSubject) && at(k + 1) &&
        (isBe(norm(k + 1)) || beHeadwordAt(k + 1) ||
         (isModal(norm(k + 1)) &&
          (verbReading(k + 2) || isOneOf(norm(k + 2), {"be", "have", "not", "also", "only"}))) ||
         (isDo(norm(k + 1)) && (norm(k + 2) == "not" || verbReading(k + 2))) ||
         // ("until that has happened", "after this has been done": have and its participle,
         // which no noun after a determiner could be.)
         (isHave(norm(k + 1)) &&
          (isOneOf(norm(k + 2), {"been", "not", "already", "just"}) ||
           (reading(k + 2, WordClass::Verb, kInflEd) && !isNounOnly(k + 2) &&
            !has(k + 2, WordClass::Adjective)))) ||
         demonstrativeBeforeVerb(k) ||
         // ("if that also fails", "when this still happens": an adverb before its verb,
         // which no determiner could stand before.)
         (isOneOf(norm(k + 1), {"also", "still", "always", "never", "often", "usually",
                                "sometimes", "already"}) &&
          at(k + 2) &&
          (isBe(norm(k + 2)) || isModal(norm(k + 2)) || isDo(norm(k + 2)) ||
           isHave(norm(k + 2)) ||
           (reading(k + 2, WordClass::Verb, kInflS | kInflEd) && !isNounOnly(k + 2))))))
        return true;
    // ("if more than one of the files is given": a count of a part of things, as "one of".)
    if (isOneOf(norm(k), {"more than", "less than", "fewer than"}) && isNumber(k + 1) &&
        norm(k + 2) == "of")
        ++k;
    else if (isOneOf(norm(k), {"more", "less", "fewer"}) && norm(k + 1) == "than" &&
             isNumber(k + 2) && norm(k + 3) == "of")
        k += 2;
    // "any of the processes needs ...", "if no other option is given"
    if (isOneOf(norm(k), {"any", "each", "some", "all", "none", "most", "many", "several",
                          "both", "one", "which"}) &&
        norm(k + 1) == "of") {
        k += 2;
        // ("some of them may even fail": a part of those just named.)
        // ("if one of these variables is set": these before a noun is its determiner; the
        // noun and its verb follow.)
        if (isOneOf(norm(k), {"them", "us", "these", "those"})) {
            const bool verbNext = at(k + 1) && (isBe(norm(k + 1)) || isModal(norm(k + 1)) ||
                                                isDo(norm(k + 1)) ||
                                                (verbReading(k + 1) && !isNounOnly(k + 1)));
            if (verbNext || !isOneOf(norm(k), {"these", "those"}) || !isNounLike(k + 1))
                return verbNext;
        }
    }
    // ("even more problems will arise": further ones.)
    if (norm(k) == "even" && norm(k + 1) == "more" && isNounLike(k + 2) && !isPrep(k + 2)) ++k;
    // "more than one archive is given"
    if (isOneOf(norm(k), {"more", "less", "fewer"}) && norm(k + 1) == "than" && isNumber(k + 2))
        k += 2;
    else if (isOneOf(norm(k), {"more than", "less than", "fewer than"}) && isNumber(k + 1))
        ++k;
    // ("if more memory is needed", "when fewer files are found": a quantity before the
    // subject's noun, as a determiner.)
    else if (isOneOf(norm(k), {"more", "less", "fewer"}) && isNounLike(k + 1) &&
             !isPrep(k + 1) && !isFunctionWord(k + 1))
        ++k;
    // ("when such a line is found": such before the article.)
    if (norm(k) == "such" && isOneOf(norm(k + 1), {"a", "an"})) ++k;
    // ("when all the data has been processed": all or both before the article.)
    if (isOneOf(norm(k), {"all", "both"}) &&
        (isArticle(norm(k + 1)) || isDemonstrative(norm(k + 1)) ||
         isPossessivePronoun(norm(k + 1))))
        ++k;
    if (isPossessivePronoun(norm(k)) || isDeterminer(k)) ++k;
    // ("whenever the others change", "if others use it": the other ones stand as the subject
    // before their verb.)
    if (norm(k) == "others" && canStartVerbGroup(k + 1)) return true;
    // ("if many such messages are emitted": such after the quantity.)
    if (k > i && norm(k) == "such" && isNounLike(k + 1) && !isPrep(k + 1)) ++k;
    // ("if the 'C' flag is set": a name in quotes before the subject's noun.)
    if (const auto quote = quotedNames_.find(static_cast<int>(k));
        k > i && quote != quotedNames_.end() && isNounLike(static_cast<size_t>(quote->second) + 1))
        k = static_cast<size_t>(quote->second) + 1;
    if (isNumber(k) && isNounLike(k + 1)) ++k;  // "one archive is given"
    if (norm(k) == "other" && isNounLike(k + 1)) ++k;
    // ("ensure that very long lines do not occur": a word of degree before the adjective.)
    if (isIntensifier(norm(k)) && isAdjective(k + 1) && !isFunctionWord(k + 1)) ++k;
    // (A word that is also a noun and stands before the verb is that noun: "the key is",
    // "the number is", whatever adjective a dictionary lists for it.)
    // ("if the problem persists": so does one before a word read first as a verb in -s.)
    auto verbFirst = [&](size_t j) {
        return known(j) && readings_[j].front().wordClass == WordClass::Verb &&
               (readings_[j].front().infl & (kInflS | kInflEd)) && !isFunctionWord(j) &&
               (!at(j + 1) || isPunct(j + 1) || isPrep(j + 1) || isDeterminer(j + 1));
    };
    // ("once the key has been added": so before has, had, does or did.)
    // ("if a new or modified file is found", "an empty or missing value": adjectives joined
    // by or/and before the noun.)
    const auto joinedAdjective = [&](size_t j) {
        return at(j) && !isFunctionWord(j) && !isDeterminer(j) &&
               (isAdjective(j) || (reading(j, WordClass::Verb, kInflEd) && endsWith(norm(j), "ed")));
    };
    while (at(k) && isAdjective(k) && !isNounOnly(k) &&
           !(isNounLike(k) && (isBe(norm(k + 1)) || isModal(norm(k + 1)) || verbFirst(k + 1) ||
                               isOneOf(norm(k + 1), {"has", "have", "had", "does", "do", "did"})))) {
        ++k;
        if (isOneOf(norm(k), {"or", "and"}) && joinedAdjective(k + 1) && isNounLike(k + 2) &&
            !isNounLike(k + 1))
            k += 2;
        // ("if a new, modified or removed file is found": three, listed by a comma first.)
        else if (norm(k) == "," && joinedAdjective(k + 1) && !isNounLike(k + 1) &&
                 isOneOf(norm(k + 2), {"or", "and"}) && joinedAdjective(k + 3) &&
                 !isNounLike(k + 3) && isNounLike(k + 4))
            k += 4;
    }
    if (!at(k) || !isNounLike(k)) return false;
    ++k;
    // ("an existing destination file cannot be opened": the last noun may be a verb too
    // when be or a modal follows it.)
    // ("if the target file exists": so may one before a verb in -s that is no noun.)
    auto finiteAt = [&](size_t v) {
        return isModal(norm(v)) || isBe(norm(v)) || isOneOf(norm(v), {"has", "does"}) ||
               (reading(v, WordClass::Verb, kInflS) && !isFunctionWord(v) &&
                (!has(v, WordClass::Noun) ||
                 (!isNounOnly(v) &&
                  (!at(v + 1) || isPunct(v + 1) || isDeterminer(v + 1) || isPrep(v + 1)))));
    };
    // ("if the target file already exists": an adverb may stand before that verb.)
    auto finiteNext = [&](size_t j) {
        return finiteAt(j + 1) ||
               (at(j + 1) && isAdverb(j + 1) && !verbReading(j + 1) && !isNounLike(j + 1) &&
                !isFunctionWord(j + 1) && finiteAt(j + 2));
    };
    // ("the library API is ...": a name in capitals after a noun ends the compound.)
    if (at(k) && k > i && isNounLike(k - 1) && keepsCapitals(k) && finiteNext(k)) ++k;
    // ("entries may no longer be valid": a modal after the noun is the verb group's, not a
    // noun of the compound.)
    // ("if the udev db is not available": a word no dictionary knows, right before the
    // verb, is the compound's last noun.)
    // ("while the UUID support landed in v6.0": so may one after another noun before a
    // verb's past and its phrase.)
    auto pastNext = [&](size_t j) {
        return at(j + 1) && reading(j + 1, WordClass::Verb, kInflEd) && !isNounOnly(j + 1) &&
               !isFunctionWord(j + 1) && endsWith(norm(j + 1), "ed") &&
               (isDeterminer(j + 2) ||
                (isPrep(j + 2) && norm(j + 2) != "by"));
    };
    while (at(k) && isNounLike(k) && !(k > i && isModal(norm(k)) && !isCapitalised(k)) &&
           (isNounOnly(k) || inCapitalisedName(k) ||
            // ("when apt-get install some-package is run": a command's subcommand, kept as
            // written, inside the command line that is the subject.)
            (k > i && commandNames_.count(static_cast<int>(k)) && isNounLike(k - 1) &&
             at(k + 1) && !isPunct(k + 1) && !finiteAt(k + 1)) ||
            // (and the package or file it is given: "apt-get install foo or apt-get upgrade")
            (k > i + 1 && commandNames_.count(static_cast<int>(k) - 1) &&
             !commandNames_.count(static_cast<int>(k)) && !known(k) &&
             toks_[k].kind == TokenKind::Word && isOneOf(norm(k + 1), {"and", "or"})) ||
            (has(k, WordClass::Noun) && !isFunctionWord(k) && finiteNext(k)) ||
            (has(k, WordClass::Noun) && !isFunctionWord(k) && isNounLike(k - 1) && pastNext(k)) ||
            (!known(k) && toks_[k].kind == TokenKind::Word && finiteNext(k)) ||
            // ("whether network time synchronization is active", "if the start time setting
            // is correct": a noun inside the compound, between nouns, though it can be a
            // verb too.)
            // (One in -s may be the verb, and so may one after a plural: "nonrecursive
            // searches read standard input".)
            (has(k, WordClass::Noun) && !isFunctionWord(k) && isNounLike(k - 1) &&
             !reading(k, WordClass::Verb, kInflS) && !reading(k - 1, WordClass::Noun, kInflS) &&
             !isPrep(k + 1) && has(k + 1, WordClass::Noun) && !isFunctionWord(k + 1) &&
             (isNounOnly(k + 1) || finiteNext(k + 1)))))
        ++k;
    // ("if the option -v is given", "if the environment variable LD_PRELOAD is set", "if
    // the file /etc/fstab is missing": the name of the thing after its noun.)
    // ("that unzip -a on Unix will get back ...": or an option of the command, before the
    // subject's phrase.)
    if (at(k) && k > i && isNounLike(k - 1) && toks_[k].kind == TokenKind::Other &&
        (finiteNext(k) || (toks_[k - 1].kind == TokenKind::Word && toks_[k].surface.size() > 1 &&
                           toks_[k].surface[0] == '-' && isPrep(k + 1) &&
                           !subordinator(norm(k + 1)) && canStartNp(k + 2))))
        ++k;
    // ("if the licence version 2 is old", "if Debian 12 is used": the number of the thing
    // after its noun.)
    else if (at(k) && k > i && isNounLike(k - 1) && toks_[k].kind == TokenKind::Number &&
             finiteNext(k))
        ++k;
    // ("if the value/string does not match": two nouns with a slash, either of them.)
    while (k > i && norm(k) == "/" && isNounLike(k - 1) && isNounLike(k + 1) && !isPrep(k + 1) &&
           !isPronoun(k + 1))
        k += 2;
    // ("when the input or output file is missing", "when the install or remove script is
    // called", "if the source file or the target file is missing": two nouns joined by or or
    // and, the second with a noun or verb of its own before it, then the verb.)
    // (The first noun may be read as a verb too: "the input file or ...".)
    bool joinedByAnd = false;  // (two nouns joined by and: the verb's plural form follows)
    if (size_t c = k; at(c) && k > i) {
        if (isNounLike(c) && has(c, WordClass::Noun) && !isFunctionWord(c) &&
            isOneOf(norm(c + 1), {"or", "and"}))
            ++c;
        if (isOneOf(norm(c), {"or", "and"}) && isNounLike(c - 1) && !isPronoun(c - 1)) {
            size_t j = c + 1;
            if (isArticle(norm(j)) || isPossessivePronoun(norm(j))) ++j;
            size_t e = j;
            // ("when the user and group exist": after and, the verb's plural form; not
            // inside a list already begun, "copying, distribution and modification follow".)
            const auto pluralAt = [&](size_t v) {
                if (norm(c) != "and" || !at(v) || (i > 0 && norm(i - 1) == ",")) return false;
                if (isOneOf(norm(v), {"are", "were", "have", "do"})) return true;
                const Reading* rd = verbReading(v);
                return rd && rd->infl == kInflNone && !isFunctionWord(v) && !isNounOnly(v) &&
                       (!at(v + 1) || isPunct(v + 1) || isPrep(v + 1) ||
                        (!has(v, WordClass::Noun) && isDeterminer(v + 1)));
            };
            while (at(e) && e < j + 3 && !isFunctionWord(e) && !isPrep(e) && !isPunct(e) &&
                   (isNounLike(e) || verbReading(e)) && !finiteAt(e) && !pluralAt(e))
                ++e;
            if (e > j && isNounLike(e - 1) && (finiteNext(e - 1) || pluralAt(e))) {
                joinedByAnd = pluralAt(e);
                k = e;
            }
        }
    }
    // (the subject's own noun, before its phrases: its number is the verb's)
    const size_t headNoun = k - 1;
    // ("if --remove (-u) is specified": an option's other name in brackets after it.)
    if (norm(k) == "(" && at(k + 2) && norm(k + 2) == ")" && toks_[k + 1].kind == TokenKind::Other &&
        !toks_[k + 1].surface.empty() && toks_[k + 1].surface[0] == '-')
        k += 3;
    // ("the sparse extended part (hole) reads as zero bytes": another name for the thing in
    // brackets after it, a few words, then its verb.)
    else if (norm(k) == "(") {
        size_t e = k + 1;
        while (at(e) && e < k + 5 && !isPunct(e)) ++e;
        if (e > k + 1 && norm(e) == ")" && finiteAt(e + 1)) k = e + 1;
    }
    // ("but the merge itself was OK": the noun itself.)
    if (isOneOf(norm(k), {"itself", "themselves"})) ++k;
    // ("the flavor for which it is invoked is installed": a relative clause opened by a
    // preposition and which, its own finite verb, then the subject's.)
    if (isPrep(k) && isOneOf(norm(k + 1), {"which", "whom"})) {
        int finite = 0;
        for (size_t q = k + 2; at(q) && q < k + 20 && !isPunct(q) && !startsSubordinate(q); ++q)
            if ((isBe(norm(q)) || isModal(norm(q)) ||
                 (reading(q, WordClass::Verb, kInflS) && !isNounOnly(q) && !isFunctionWord(q))) &&
                !isBe(norm(q - 1)) && !isModal(norm(q - 1)) && ++finite == 2)
                return true;
        return false;
    }
    // "some changes in this version are ...": the subject's phrases before its verb.
    // ("conversion to the local time could be ...": "to" and a determiner is a phrase.)
    for (size_t q = k; at(q) && isPrep(q) &&
                       (norm(q) != "to" || isArticle(norm(q + 1)) ||
                        isPossessivePronoun(norm(q + 1)) || isOneOf(norm(q + 1), {"them", "it"})) &&
                       (!subordinator(norm(q)) ||
                        // ("flags after the command are ignored": no clause of time)
                        (isOneOf(norm(q), {"after", "before"}) && !startsSubordinate(q))) &&
                       canStartNp(q + 1);) {
        const size_t prep = q++;
        // ("any updates to them will be rejected": the things just named, before the verb)
        if (isOneOf(norm(q), {"them", "it"}) &&
            (isModal(norm(q + 1)) || isOneOf(norm(q + 1), {"are", "were", "is", "was"}))) {
            k = q + 1;
            break;
        }
        // ("while the support for adding the UUID landed in v6.0": a gerund and its object as
        // the phrase's.)
        if (reading(q, WordClass::Verb, kInflIng) && endsWith(norm(q), "ing") &&
            !isFunctionWord(q) && !isNounOnly(q) &&
            (isDeterminer(q + 1) || isPossessivePronoun(norm(q + 1))))
            ++q;
        if (isPossessivePronoun(norm(q)) || isDeterminer(q)) ++q;
        // ("a file with the 'A' attribute set is accessed": a name in quotes before the noun.)
        if (const auto quote = quotedNames_.find(static_cast<int>(q));
            quote != quotedNames_.end() && isNounLike(static_cast<size_t>(quote->second) + 1))
            q = static_cast<size_t>(quote->second) + 1;
        while (at(q) && isAdjective(q) && isNounLike(q + 1)) ++q;
        // ("the details of what the problem is seem ...": a wh-clause as the phrase's object,
        // its subject and its be.)
        if (q == prep + 1 && isOneOf(norm(q), {"what", "how", "where", "why", "whether"})) {
            size_t j = q + 1;
            if (isDeterminer(j) || isPossessivePronoun(norm(j))) ++j;
            while (at(j) && (isAdjective(j) || isNounLike(j)) && !isBe(norm(j))) ++j;
            if (j > q + 1 && isBe(norm(j)) && isNounLike(j - 1)) {
                k = j + 1;
                continue;
            }
            // ("information about why the push is rejected may be sent": a wh-clause of its
            // own subject and verb, then the clause's modal or be.)
            if (j > q + 1 && isNounLike(j - 1) && !isPunct(j)) {
                size_t v = j + 1;
                while (at(v) && v < j + 10 && !isPunct(v) && !startsSubordinate(v) &&
                       !((isModal(norm(v)) || isBe(norm(v))) && !isBe(norm(v - 1)) &&
                         !isModal(norm(v - 1)) && !isOneOf(norm(v - 1), {"it", "they"})))
                    ++v;
                if (at(v) && v < j + 10 && (isModal(norm(v)) || isBe(norm(v))) &&
                    (isNounLike(v - 1) || reading(v - 1, WordClass::Verb, kInflEd | kInflS)))
                    return true;
            }
            break;
        }
        if (q == prep + 1 && isOneOf(norm(q), {"them", "it"}) &&
            (isModal(norm(q + 1)) || isBe(norm(q + 1)))) {
            k = q + 1;
            break;
        }
        if (!at(q) || !isNounLike(q) || isPronoun(q)) break;
        while (at(q + 1) && isNounLike(q + 1) &&
               (isNounOnly(q + 1) ||
                (has(q + 1, WordClass::Noun) && !isFunctionWord(q + 1) && finiteNext(q + 1))))
            ++q;
        // ("directories in the user's home": an owner inside the phrase, then its own noun;
        // the 's is no be.)
        while (norm(q + 1) == "'s" && at(q + 2) && !isFunctionWord(q + 2) &&
               !isDeterminer(q + 2) && !isPrep(q + 2) &&
               (isNounLike(q + 2) || (isAdjective(q + 2) && isNounLike(q + 3)))) {
            q += 2;
            while (at(q) && isAdjective(q) && isNounLike(q + 1) && !isPrep(q + 1)) ++q;
            while (at(q + 1) && isNounLike(q + 1) && isNounOnly(q + 1)) ++q;
        }
        k = ++q;
        if (norm(prep) == "with" && isOneOf(norm(k), {"set", "unset", "enabled", "disabled",
                                                      "cleared", "selected", "checked",
                                                      "specified"}))
            ++k;
    }
    // "Permission to use, copy and distribute this software is granted": a subject whose
    // noun says what it allows by its infinitive, then the clause's be or modal.
    if (norm(k) == "to" && verbReading(k + 1) && k > i &&
        isOneOf(norm(k - 1), {"permission", "right", "rights", "license", "licence"})) {
        for (size_t q = k + 2; at(q) && q < k + 40 && !isOneOf(norm(q), {".", ";", ":", "?"}) &&
                               !startsSubordinate(q);
             ++q)
            if (isBe(norm(q)) || isModal(norm(q))) return !isBe(norm(q - 1));
        return false;
    }
    // ("because both ways to set this bit by default have advantages": a subject whose noun
    // says what it is for by its infinitive and that infinitive's object, then the clause's
    // be, have or modal.)
    if (norm(k) == "to" && verbReading(k + 1) && !isNounOnly(k + 1) && k > i &&
        isNounLike(k - 1) && !isPronoun(k - 1) &&
        (isDeterminer(k + 2) || isPossessivePronoun(norm(k + 2)))) {
        for (size_t q = k + 3; at(q) && q < k + 14 && !isPunct(q) && !startsSubordinate(q); ++q) {
            if (isOneOf(norm(q), {"to", "that", "which", "who", "and", "or"})) return false;
            if ((isBe(norm(q)) || isModal(norm(q)) || isOneOf(norm(q), {"has", "have"})) &&
                (isNounLike(q - 1) || isAdverb(q - 1)) && !isFunctionWord(q - 1))
                return true;
        }
        return false;
    }
    // "a program which uses the library starts up": the subject's relative clause, then a
    // finite verb of its own before the clause ends.
    // (Not a be inside the relative clause's own verb group: "BAR which can be changed",
    // "which has not been set".)
    const auto afterAuxiliary = [&](size_t q) {
        size_t b = q - 1;
        while (b > k && (norm(b) == "not" || (isAdverb(b) && !verbReading(b)))) --b;
        return isBe(norm(b)) || isModal(norm(b)) || isHave(norm(b)) || isDo(norm(b));
    };
    if (isOneOf(norm(k), {"who", "which", "that"}) && canStartVerbGroup(k + 1) &&
        !isDeterminer(k + 1) && !isPronoun(k + 1) && !isPossessivePronoun(norm(k + 1))) {
        for (size_t q = k + 2; at(q) && !isPunct(q) && !startsSubordinate(q); ++q)
            if (((isBe(norm(q)) || isModal(norm(q))) && !isBe(norm(q - 1)) &&
                 !afterAuxiliary(q)) ||
                // ("a tool which accesses the agent has been run": the subject's own have)
                (isHave(norm(q)) && isNounLike(q - 1) && !isFunctionWord(q - 1) &&
                 (norm(q + 1) == "been" || reading(q + 1, WordClass::Verb, kInflEd))) ||
                (reading(q, WordClass::Verb, kInflS | kInflEd) && !isNounOnly(q) &&
                 isNounLike(q - 1) && !isFunctionWord(q)))
                return true;
        return false;
    }
    // ("when the number of links that the system can have has been exceeded", "if the file
    // which you edit is removed": a relative clause with a subject of its own, its verb, then
    // a tensed verb no auxiliary can stand before, the subject's.)
    // ("when the number of links this system can have has been exceeded": so with no
    // "that", the clause's subject opening with its determiner.)
    const size_t ownSubject = isOneOf(norm(k), {"which", "that"}) ? k + 1 : k;
    if (k > i && isNounLike(k - 1) &&
        (isDeterminer(ownSubject) || (ownSubject > k && isSubjectPronoun(norm(ownSubject)))) &&
        !isOneOf(norm(ownSubject), {"no", "each", "every", "all", "any", "some"}) &&
        looksLikeClauseAt(ownSubject)) {
        bool ownVerb = false;
        for (size_t q = ownSubject + 1;
             at(q) && q < k + 16 && !isPunct(q) && !startsSubordinate(q); ++q) {
            const bool tensed = isModal(norm(q)) ||
                                isOneOf(norm(q), {"is", "are", "was", "were", "has", "does"});
            if (ownVerb && (tensed || (verbAfterObjectGap(q) && verbReading(q - 1) &&
                                       !isNounOnly(q - 1) && !isFunctionWord(q - 1))))
                return true;
            if (tensed || (verbReading(q) && !isNounOnly(q) && !isFunctionWord(q) &&
                           (isSubjectPronoun(norm(q - 1)) ||
                            reading(q, WordClass::Verb, kInflS | kInflEd))))
                ownVerb = true;
        }
        return false;
    }
    // ("if multiple processes belonging to the same group were found", "if files created by
    // the user are found": a participle and its phrase after the subject's noun, then be or a
    // modal of its own; after an -ing one, a verb that is no noun too: "if entries matching
    // the pattern exist".)
    // (A phrasal verb is one word: "belonging to" is read by its verb.)
    if (k > i && isNounLike(k - 1) && !isFunctionWord(k) && !isPrep(k) && verbReading(k)) {
        const std::string_view participle =
            std::string_view(norm(k)).substr(0, std::string_view(norm(k)).find(' '));
        const bool phrasal = participle.size() < norm(k).size();
        const bool ing = reading(k, WordClass::Verb, kInflIng) && endsWith(participle, "ing");
        const bool ed = reading(k, WordClass::Verb, kInflEd) && endsWith(participle, "ed") &&
                        !isAdjective(k);
        // ("if files containing spaces are found", "if names containing '..' components
        // are skipped": so with a bare object or a name in quotes.)
        const bool bareObject =
            ing && !phrasal && !isPrep(k + 1) && !isFunctionWord(k + 1) &&
            !isPronoun(k + 1) && !isBe(norm(k + 1)) && !isModal(norm(k + 1)) &&
            ((isNounLike(k + 1) && toks_[k + 1].kind == TokenKind::Word) ||
             quotedNames_.count(static_cast<int>(k + 1)));
        if ((ing || ed) &&
            (((phrasal || isPrep(k + 1)) && canStartNp(k + 2)) ||
             (ing && (isDeterminer(k + 1) || isPossessivePronoun(norm(k + 1)))) || bareObject))
            for (size_t q = quotedNames_.count(static_cast<int>(k + 1))
                                ? static_cast<size_t>(
                                      quotedNames_.find(static_cast<int>(k + 1))->second) + 2
                                : k + 2;
                 at(q) && q < k + 10 && !isPunct(q) && !startsSubordinate(q); ++q)
                if ((isModal(norm(q)) || isOneOf(norm(q), {"is", "are", "was", "were"}) ||
                     (ing && !has(q, WordClass::Noun) && !isFunctionWord(q) && !isPrep(q) &&
                      !isAdjective(q) && verbReading(q) && verbReading(q)->infl == kInflNone)) &&
                    isNounLike(q - 1) && !isFunctionWord(q - 1))
                    return true;
    }
    // "... and normal code using the library should not be affected": the subject's -ing
    // phrase, then a modal or be of its own before the clause ends.
    if (k > i && isNounLike(k - 1) && reading(k, WordClass::Verb, kInflIng) &&
        endsWith(norm(k), "ing") && !isFunctionWord(k) && !isPrep(k) &&
        (isDeterminer(k + 1) || isPossessivePronoun(norm(k + 1)))) {
        for (size_t q = k + 2; at(q) && q < k + 10 && !isPunct(q) && !startsSubordinate(q); ++q)
            if ((isModal(norm(q)) || isOneOf(norm(q), {"is", "are", "was", "were"})) &&
                isNounLike(q - 1) && !isFunctionWord(q - 1))
                return true;
        return false;
    }
    // "when the test you run does not require ...": the subject's clause without a pronoun,
    // then a finite verb of its own.
    if (k > i && isOneOf(norm(k), {"you", "we", "they", "i", "he", "she"}) &&
        canStartVerbGroup(k + 1) && !isPrep(k + 1)) {
        // ("if the program you're running writes to ...": or a verb in -s right after the
        // clause's own verb.)
        for (size_t q = k + 2; at(q) && q < k + 12 && !isPunct(q) && !startsSubordinate(q); ++q)
            if (((isBe(norm(q)) || isModal(norm(q)) || isDo(norm(q))) && !isBe(norm(q - 1)) &&
                 !isModal(norm(q - 1)) && !isDo(norm(q - 1)) && !isSubjectPronoun(norm(q - 1))) ||
                (q > k + 1 && verbAfterObjectGap(q) && verbReading(q - 1) &&
                 !isNounOnly(q - 1) && !isFunctionWord(q - 1)))
                return true;
        return false;
    }
    // (A plural noun takes the verb's base form: "changes take effect after a restart".)
    // ("the details of the problem seem ...": the head's number, not the phrase's.)
    const Reading* plural = reading(headNoun, WordClass::Noun);
    const std::string& pw = norm(headNoun);
    const bool ownPlural =
        (plural && plural->lemma != pw && endsWith(pw, "s")) ||
        // ("details": a plural the lexicon lists as a word of its own.)
        (plural && plural->lemma == pw && endsWith(pw, "s") && !endsWith(pw, "ss") &&
         !endsWith(pw, "us") && !endsWith(pw, "is") && !endsWith(pw, "ics") && pw.size() > 3);
    const bool pluralSubject = joined || ownPlural || joinedByAnd;
    k = afterToo(k);
    // ("any warranties, including the implied warranties of ..., are disclaimed": a phrase
    // of including between commas before the verb.)
    if (norm(k) == "," && at(k + 1) &&
        (norm(k + 1).rfind("including", 0) == 0 || norm(k + 1).rfind("excluding", 0) == 0)) {
        for (size_t q = k + 2; at(q) && q < k + 30 && !isOneOf(norm(q), {".", ";", ":"}); ++q) {
            if (norm(q) == "," && (isBe(norm(q + 1)) || isModal(norm(q + 1)))) {
                k = q + 1;
                break;
            }
            if ((isBe(norm(q)) || isModal(norm(q))) && isNounLike(q - 1) && q > k + 3) {
                k = q;  // (the phrase's closing comma left out)
                break;
            }
        }
    }
    // ("so the program only stops if ...": only before a verb with a phrase or a clause of
    // its own after it.)
    if (norm(k) == "only" && verbReading(k + 1) && !isNounOnly(k + 1) &&
        !isFunctionWord(k + 1) && isOneOf(norm(k + 2), {"if", "when", "for", "on", "in", "with"}))
        ++k;
    // ("if the files all exist": all, both or each said of the subject before its verb.)
    if (k > i && isOneOf(norm(k), {"all", "both", "each"}) && at(k + 1) &&
        (isModal(norm(k + 1)) || isOneOf(norm(k + 1), {"have", "are", "were", "do"}) ||
         (verbReading(k + 1) && verbReading(k + 1)->infl == kInflNone && !isNounOnly(k + 1) &&
          !isFunctionWord(k + 1) && (canStartNp(k + 2) || isPrep(k + 2) || isPunct(k + 2)))))
        ++k;
    // "the file already exists": an adverb before the verb.
    // ("GNU MP in many cases has ...": so is an adverb of several words.)
    if (at(k) && isAdverb(k) && !verbReading(k) && !isModal(norm(k)) &&
        (canStartVerbGroup(k) ||
         (norm(k).find(' ') != std::string::npos && canStartVerbGroup(k + 1))))
        ++k;
    // ("because fsck(8), mount(8), and umount(8) iterate ...": a list of names or nouns
    // parted by commas, the last after and.)
    // (Not inside a list already begun: "the risk of quality, performance, accuracy, and
    // effort is ...".)
    if (norm(k) == "," && k > i && k - 1 == headNoun && isNounLike(k - 1) &&
        (i == 0 || norm(i - 1) != ",")) {
        size_t j = k;
        while (norm(j) == "," && isNounLike(j + 1) && !isPronoun(j + 1) && !isPrep(j + 1) &&
               norm(j + 2) == ",")
            j += 2;
        if (j > k && norm(j) == "," && isOneOf(norm(j + 1), {"and", "or"})) k = j + 1;
    }
    // ("if the name, its arguments and its return value are printed": items of several
    // words, up to the list's closing and/or before any verb.)
    if (norm(k) == "," && k > i && isNounLike(k - 1) && (i == 0 || norm(i - 1) != ",") &&
        !isPronoun(k + 1) &&
        (isDeterminer(k + 1) || isPossessivePronoun(norm(k + 1)) ||
         (has(k + 1, WordClass::Noun) && isNounLike(k + 1) && !isFunctionWord(k + 1)))) {
        for (size_t j = k + 2; at(j) && j < k + 16; ++j) {
            if (isOneOf(norm(j), {"and", "or"})) {
                if (norm(j - 1) == "," || isNounLike(j - 1)) k = j;
                break;
            }
            if ((isPunct(j) && norm(j) != ",") || isBe(norm(j)) || isModal(norm(j)) ||
                isOneOf(norm(j), {"has", "have", "had", "that", "which", "who"}) ||
                startsSubordinate(j))
                break;
        }
    }
    // "the notice and this permission notice are preserved": a subject of two phrases.
    // ("personal files and settings are stored": two plain nouns.)
    // ("fsck and mount iterate through fstab": a noun that is a verb too, before the base
    // form of the verb the two share.)
    if (isOneOf(norm(k), {"and", "or"}) &&
        (isDeterminer(k + 1) || isPossessivePronoun(norm(k + 1)) ||
         (isNounLike(k + 1) &&
          (!verbReading(k + 1) ||
           (norm(k) == "and" && verbReading(k + 2) && verbReading(k + 2)->infl == kInflNone &&
            !isNounOnly(k + 2) && !isFunctionWord(k + 2) && !isNounLike(k + 2) &&
            (isPrep(k + 3) || isDeterminer(k + 3)))))) &&
        !isPronoun(k + 1))
        return looksLikeClauseAt(k + 1, norm(k) == "and");
    return at(k) &&
           (isBe(norm(k)) || isModal(norm(k)) || isDo(norm(k)) ||
            // "after all options have been processed": a perfect
            (isHave(norm(k)) && (norm(k + 1) == "been" || reading(k + 1, WordClass::Verb, kInflEd) ||
                                 // ("may have implicitly changed": an adverb before it)
                                 (endsWith(norm(k + 1), "ly") && isAdverb(k + 1) &&
                                  (norm(k + 2) == "been" ||
                                   reading(k + 2, WordClass::Verb, kInflEd))))) ||
            (verbReading(k) && !isNounOnly(k) && (reading(k, WordClass::Verb, kInflS | kInflEd)) &&
             // ("information about the resources used by it": a participle and its agent
             // describe the noun; no past of a subject.)
             // ("else the directory specified via -p": so does one and the means it was
             // done by.)
             !(!reading(k, WordClass::Verb, kInflS) && endsWith(norm(k), "ed") &&
               isOneOf(norm(k + 1), {"by", "via"}) && canStartNp(k + 2)) &&
             !participleAfterJoinedNoun(i, k)) ||
            (pluralSubject && verbReading(k) && verbReading(k)->infl == kInflNone &&
             !isNounOnly(k) &&
             // (a verb of several words needs nothing after it: "the changes take effect")
             (canStartNp(k + 1) || isPrep(k + 1) || norm(k).find(' ') != std::string::npos ||
              // ("but the details seem misleading", "the tests fail.": a verb read first as
              // one, before its complement or the end.)
              // ("if the packages differ or the option is given": so before and/or.)
              // ("when the user and group exist, ...": so after two nouns joined by and.)
              ((ownPlural || joinedByAnd) && known(k) &&
               readings_[k].front().wordClass == WordClass::Verb &&
               (!at(k + 1) || isPunct(k + 1) || isAdjective(k + 1) ||
                isOneOf(norm(k + 1), {"and", "or", "but"}) ||
                (isAdverb(k + 1) && !isFunctionWord(k + 1)))))));
}

// "more input than you would expect", "longer than it can handle": after than, a clause of a
// personal pronoun and its verb whose object, left unsaid, is what is compared
// (予想するよりも多くの入力, 処理できるよりも長い行). At p_ the word after than; on failure p_
// is left there.
std::unique_ptr<Clause> Grammar::parseThanClause(int parent) {
    const std::string& w = norm(p_);
    if (!isOneOf(w, {"you", "it", "we", "they", "i", "one"}) || !canStartVerbGroup(p_ + 1) ||
        isPrep(p_ + 1) || isNounOnly(p_ + 1))
        return nullptr;
    const size_t save = p_;
    const size_t mark = r_.nodes.size();
    auto c = parseClauseAlone(parent);
    const Reading* verb = isClause(*c) && c->vg.verb >= 0
                              ? reading(static_cast<size_t>(c->vg.verb), WordClass::Verb)
                              : nullptr;
    if (verb && c->subject && c->kind == ClauseKind::Statement && !c->vg.copula &&
        !c->vg.passive && !c->object && c->pps.empty() && !c->infinitive && !c->thatClause &&
        !isOneOf(verb->lemma, {"be", "do", "have"}) &&
        (!at(p_) || isPunct(p_) || subordinator(norm(p_)) ||
         isOneOf(norm(p_), {"and", "or", "but"})))
        return c;
    p_ = save;
    dropNodesFrom(mark);
    return nullptr;
}

}  // namespace wb::engine::grammar
