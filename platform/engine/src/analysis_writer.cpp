/*
 * Packs a translated sentence into one big-endian byte block and unpacks from such a block what is
 * needed to restore it. writeAnalysis first sorts the terms by the word they belong to, turns the
 * surplus ones into case records, checks the limits and then fills a buffer of exact size in fixed
 * order: header, one part, nodes, terms, cases, two texts. bswcOf and nodeLetter supply the codes
 * of the nodes. readAnalysis walks the same layout by offsets, checks each index before following
 * it and rebuilds the user's choices and the terms of the words.
 */
#include "analysis_writer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "wb/engine/analysis_format.h"

namespace wb::engine {

namespace ad = adata;

namespace {

constexpr int kErrTooLong = -16;  // kTSErrTooLong of the engine

bool isOneOf(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s == w) return true;
    return false;
}

// A part of speech the user chose, stored by the code of its plain form: one code per class.
constexpr std::pair<WordClass, uint16_t> kChosenClasses[] = {
    {WordClass::Noun, ad::kWcNoun},
    {WordClass::ProperNoun, ad::kWcProperNoun},
    {WordClass::Pronoun, ad::kWcPronoun},
    {WordClass::Verb, ad::kWcVerb},
    {WordClass::Auxiliary, ad::kWcModal},
    {WordClass::Adjective, ad::kWcAdjective},
    {WordClass::Adverb, ad::kWcAdverb},
    {WordClass::Determiner, ad::kWcDeterminer},
    {WordClass::Conjunction, ad::kWcConjunction},
    {WordClass::Preposition, ad::kWcPreposition},
    {WordClass::Number, ad::kWcNumber},
    {WordClass::Interjection, ad::kWcInterjection},
    {WordClass::Symbol, ad::kWcSymbol},
    {WordClass::Punctuation, ad::kWcPunctuation},
    {WordClass::Particle, ad::kWcParticle},
};

// A class missing from the table, such as Unknown, is stored as kWcNone, the same value a word
// without a user choice gets.
uint16_t chosenClassCode(WordClass c) {
    for (const auto& [wordClass, code] : kChosenClasses)
        if (wordClass == c) return code;
    return ad::kWcNone;
}

// The way back from chosenClassCode. Codes that only bswcOf produces, such as kWcRelative or
// kWcArticle, have no row in the table and give no value, so readAnalysis then records no choice
// for the word.
std::optional<WordClass> chosenClassOf(uint16_t code) {
    for (const auto& [wordClass, c] : kChosenClasses)
        if (c == code) return wordClass;
    return std::nullopt;
}

}  // namespace

// A clause without a parent gets the same letter as a sentence; only an embedded one becomes R.
// writeAnalysis relies on that R to recognise relative clauses, so the letters are more than
// labels. An unknown code counts as a noun phrase.
char nodeLetter(int code, bool top) {
    switch (static_cast<NodeCode>(code)) {
        case NodeCode::Sentence: return '1';
        case NodeCode::Clause: return top ? '1' : 'R';
        case NodeCode::NounPhrase: return 'N';
        case NodeCode::VerbPhrase: return 'V';
        case NodeCode::PrepPhrase: return 'P';
    }
    return 'N';
}

// Works from the lemma, so the forms of "be" share one code whether the word is tagged verb or
// auxiliary. The order of the tests matters: "who" opening a relative clause is kWcRelative, while
// elsewhere it falls through to kWcWh, and "that" elsewhere stays a plain pronoun or determiner.
uint16_t bswcOf(const Word& w, bool firstOfRelativeClause) {
    const std::string& l = w.lemma;
    switch (w.wordClass) {
        case WordClass::Noun: return ad::kWcNoun;
        case WordClass::ProperNoun: return ad::kWcProperNoun;
        case WordClass::Pronoun:
            if (firstOfRelativeClause && isOneOf(l, {"who", "whom", "whose", "which", "that"}))
                return ad::kWcRelative;
            if (isOneOf(l, {"my", "your", "his", "her", "its", "our", "their"}))
                return ad::kWcPossessive;
            if (isOneOf(l, {"what", "who", "whom", "whose", "which"})) return ad::kWcWh;
            return ad::kWcPronoun;
        case WordClass::Verb: return l == "be" ? ad::kWcBe : ad::kWcVerb;
        case WordClass::Auxiliary:
            if (l == "be") return ad::kWcBe;
            if (l == "have" || l == "do") return ad::kWcHave;
            return ad::kWcModal;
        case WordClass::Adjective: return ad::kWcAdjective;
        case WordClass::Adverb:
            return isOneOf(l, {"where", "when", "why", "how"}) ? ad::kWcWh : ad::kWcAdverb;
        case WordClass::Preposition: return ad::kWcPreposition;
        case WordClass::Conjunction: return ad::kWcConjunction;
        case WordClass::Determiner:
            if (isOneOf(l, {"a", "an", "the"})) return ad::kWcArticle;
            if (firstOfRelativeClause && l == "that") return ad::kWcRelative;
            return ad::kWcDeterminer;
        case WordClass::Number: return ad::kWcNumber;
        case WordClass::Punctuation: return ad::kWcPunctuation;
        case WordClass::Symbol: return ad::kWcSymbol;
        case WordClass::Interjection: return ad::kWcInterjection;
        case WordClass::Particle: return ad::kWcParticle;
        case WordClass::Unknown: break;
    }
    return ad::kWcNone;
}

// The result, original, translation and overrides pointers must be set, as they are dereferenced
// without a test. Phrases come first in the node table and words after them, so word w is node
// phraseCount + w: with 4 phrases, word 2 is node 6.
std::vector<unsigned char> writeAnalysis(const AnalysisInput& in, int* error) {
    const TransferResult& r = *in.result;
    const SjisText& orig = *in.original;
    const SjisOutput& tran = *in.translation;
    const int wordCount = int(r.words.size());
    // A sentence without words has no parse: phrase nodes would stand for nothing.
    const int phraseCount = wordCount > 0 ? int(r.nodes.size()) : 0;
    const int nodeCount = phraseCount + wordCount;
    const int termCount = int(r.terms.size());
    // Checked before anything is allocated, because the counts and text offsets are later narrowed
    // to 16 bits and would wrap silently. The number of cases is not known yet and has its own
    // check below.
    if (nodeCount > ad::kMaxNodes || termCount > ad::kMaxTerms ||
        orig.sjis.size() > ad::kMaxText || tran.text.size() > ad::kMaxText) {
        *error = kErrTooLong;
        return {};
    }
    // Turns a UTF-8 offset into a Shift-JIS one. An offset past the end is clamped to the last
    // entry of the map, so the map must hold at least one entry.
    auto origAt = [&](uint32_t utf8) {
        return orig.sjisAt[std::min<std::size_t>(utf8, orig.sjisAt.size() - 1)];
    };

    // Terms of each word in order; particles and endings follow the word before them. Both
    // lists of all the words lie in one array each, word after word (wordTermAt[w] up to
    // wordTermAt[w + 1]): a sentence is written many times a second, so every list of this
    // bookkeeping is a slice of one allocation.
    const std::size_t W = std::size_t(wordCount) + 1;
    // Four arrays of wordCount + 1 entries, two of termCount and two of nodeCount. The pointers
    // below cut it up in that order, so a new array needs both its share of this size and its
    // place in the chain. The zeros matter: the counting starts from them, and phrases keep a case
    // count of 0.
    std::vector<int> scratch(4 * W + 2 * std::size_t(termCount) + 2 * std::size_t(nodeCount), 0);
    int* const wordTermAt = scratch.data();
    int* const particleAt = wordTermAt + W;
    int* const wordFill = particleAt + W;      // the next free place of each word's terms
    int* const particleFill = wordFill + W;    // and of its particles
    int* const wordTermList = particleFill + W;
    int* const particleList = wordTermList + termCount;  // (terms: at most termCount in all)
    int* const firstCase = particleList + termCount;
    int* const caseCount = firstCase + nodeCount;
    {
        // Counting pass: each term is counted one place to the right, at w + 1, so that the sums
        // below yield start positions. A term without a word goes to the last word seen; one that
        // precedes the first word's term has no owner and enters neither list.
        int lastWord = -1;
        for (int t = 0; t < termCount; ++t) {
            const int w = r.terms[t].word;
            if (w >= 0 && w < wordCount) {
                ++wordTermAt[w + 1];
                lastWord = w;
            } else if (lastWord >= 0) {
                ++particleAt[lastWord + 1];
            }
        }
    }
    // Running sums turn counts into starts. Three words with 2, 0 and 1 terms are held as 0 2 0 1
    // and become 0 2 2 3: word 0 owns places 0 and 1, word 1 none, word 2 place 2.
    for (int w = 0; w < wordCount; ++w) {
        wordTermAt[w + 1] += wordTermAt[w];
        particleAt[w + 1] += particleAt[w];
    }
    {
        // Filling pass. It must sort the terms by exactly the same conditions as the counting
        // pass, or a word would write into its neighbour's slice. The fill positions are copies
        // because the starts are still needed for reading the lists.
        std::copy(wordTermAt, wordTermAt + wordCount, wordFill);
        std::copy(particleAt, particleAt + wordCount, particleFill);
        int lastWord = -1;
        for (int t = 0; t < termCount; ++t) {
            const int w = r.terms[t].word;
            if (w >= 0 && w < wordCount) {
                wordTermList[wordFill[w]++] = t;
                lastWord = w;
            } else if (lastWord >= 0) {
                particleList[particleFill[lastWord]++] = t;
            }
        }
    }
    auto wordTermCount = [&](int w) { return wordTermAt[w + 1] - wordTermAt[w]; };
    auto wordTerm = [&](int w, int k) { return wordTermList[wordTermAt[w] + k]; };

    // Case nodes, laid out node by node (phrases have none).
    struct Case {
        int node, flags, term;
    };
    std::vector<Case> cases;
    {
        std::size_t total = 0;
        for (int w = 0; w < wordCount; ++w)
            total += std::size_t(std::max(0, wordTermCount(w) - 2) + particleAt[w + 1] - particleAt[w]);
        cases.reserve(total);
    }
    for (int w = 0; w < wordCount; ++w) {
        const int node = phraseCount + w;
        firstCase[node] = int(cases.size());
        // A node has room for one term and that term can link to a second, so cases begin with the
        // third. They carry both flags, which is how readAnalysis tells them from the grammar's
        // particles added next.
        for (int k = 2; k < wordTermCount(w); ++k)
            cases.push_back({node, ad::kCaseParticle | ad::kCaseWordTerm, wordTerm(w, k)});
        for (int p = particleAt[w]; p < particleAt[w + 1]; ++p)
            cases.push_back({node, ad::kCaseParticle, particleList[p]});
        caseCount[node] = int(cases.size()) - firstCase[node];
    }
    if (int(cases.size()) > ad::kMaxCases) {
        *error = kErrTooLong;
        return {};
    }

    // Every field has its fixed size, so the data is laid out at its full length (zeros where
    // nothing is written) and filled in place.
    std::vector<unsigned char> d(ad::kHeaderSize + ad::kPartSize + nodeCount * ad::kNodeSize +
                                 termCount * ad::kTermSize + cases.size() * ad::kCaseSize +
                                 orig.sjis.size() + tran.text.size() + 2);
    unsigned char* o = d.data();
    // High byte first, whatever the byte order of the machine.
    auto put = [&](uint16_t v) {
        o[0] = uint8_t(v >> 8);
        o[1] = uint8_t(v);
        o += 2;
    };
    auto putByte = [&](unsigned char v) { *o++ = v; };
    // Only moves the position on; the vector was created filled with zeros.
    auto zeros = [&](std::size_t n) { o += n; };
    auto putText = [&](const std::string& text) {
        std::memcpy(o, text.data(), text.size());
        o += text.size();
        *o++ = 0;
    };

    // The version sits in the upper four bits, where readAnalysis looks for it. The next byte is
    // the number of parts.
    putByte(uint8_t(ad::kVersion << 4));
    putByte(1);
    put(uint16_t(nodeCount));
    put(uint16_t(termCount));
    put(uint16_t(cases.size()));
    put(0);
    put(in.polite ? ad::kStylePolite : 0);

    // The one part: the whole sentence.
    put(ad::kNone);
    put(0);
    put(uint16_t(nodeCount));
    put(0);
    put(uint16_t(termCount));
    put(0);
    put(uint16_t(cases.size()));
    put(0);
    put(0);
    put(0);
    put(uint16_t(orig.sjis.size()));
    // Eleven 16-bit values have been written for the part, 22 bytes; the rest of the record stays
    // zero. The subtractions for nodes and cases work the same way and must follow any change in
    // the fields before them.
    zeros(ad::kPartSize - 22);

    // A parent must be a phrase. The value shares its 16 bits with the node kind, which takes the
    // upper four, so it has to fit into the lower twelve.
    auto parentOf = [&](int p) {
        return p >= 0 && p < phraseCount ? uint16_t(p) : ad::kNoParent;
    };
    for (int p = 0; p < phraseCount; ++p) {
        const Node& n = r.nodes[p];
        // A phrase whose word range is empty or out of bounds keeps start and length 0 instead of
        // indexing outside the words.
        uint32_t start = 0, end = 0;
        if (n.firstWord >= 0 && n.firstWord <= n.lastWord && n.lastWord < wordCount) {
            start = origAt(r.words[n.firstWord].srcStart);
            end = origAt(r.words[n.lastWord].srcEnd);
        }
        put(uint16_t(ad::kKindPhrase << 12 | parentOf(n.parent)));
        putByte(uint8_t(nodeLetter(n.code, n.parent < 0)));
        putByte(0);
        put(ad::kWcPhrase);
        put(uint16_t(start));
        put(uint16_t(end - start));
        // A phrase has no term, dictionary, cases, word number or chosen candidate. These fields
        // are still written, since both kinds of node share one record layout.
        put(ad::kNone);
        put(uint16_t(-1));
        put(0);
        put(0);
        put(ad::kNone);
        put(ad::kNone);
        zeros(ad::kNodeSize - 22);
    }
    for (int w = 0; w < wordCount; ++w) {
        const Word& word = r.words[w];
        const int node = phraseCount + w;
        // True just for the word that opens an embedded clause, which lets bswcOf tell a relative
        // "which" from a question word.
        const bool relative = word.node >= 0 && word.node < phraseCount &&
                              nodeLetter(r.nodes[word.node].code, r.nodes[word.node].parent < 0) == 'R' &&
                              r.nodes[word.node].firstWord == w;
        const uint32_t start = origAt(word.srcStart);
        // An end that maps before the start gives length 0; without the max the unsigned
        // subtraction below would wrap to a huge length.
        const uint32_t end = std::max(start, origAt(word.srcEnd));
        put(uint16_t(ad::kKindWord << 12 | parentOf(word.node)));
        putByte('W');
        putByte(0);
        put(bswcOf(word, relative));
        put(uint16_t(start));
        put(uint16_t(end - start));
        put(wordTermCount(w) == 0 ? ad::kNone : uint16_t(wordTerm(w, 0)));
        put(uint16_t(int16_t(word.dictId > 0 ? word.dictId : -1)));
        put(uint16_t(firstCase[node]));
        put(uint16_t(caseCount[node]));
        put(uint16_t(w));
        auto chosen = in.overrides->find(w);
        put(chosen == in.overrides->end() ? ad::kNone : uint16_t(chosen->second));
        put(0);
        // Unlike the overrides, the map of chosen classes may be absent. The class is stored
        // beside the code from bswcOf, not in place of it, so the analysed class and the user's
        // choice both survive.
        uint16_t chosenClass = ad::kWcNone;
        if (in.classes)
            if (auto c = in.classes->find(w); c != in.classes->end())
                chosenClass = chosenClassCode(c->second);
        put(chosenClass);
        zeros(ad::kNodeSize - 26);
    }
    // The length runs up to the start of the next term, so termStart needs termCount + 1 entries.
    for (int t = 0; t < termCount; ++t) {
        put(uint16_t(tran.termStart[t]));
        put(uint16_t(tran.termStart[t + 1] - tran.termStart[t]));
        const int w = r.terms[t].word;
        // Only the first term of a word carries a link. For a word with terms 5, 6 and 7, the node
        // names 5, term 5 links to 6, and 7 is reached through a case.
        const bool linked = w >= 0 && w < wordCount && wordTermCount(w) >= 2 &&
                            wordTerm(w, 0) == t;
        put(linked ? ad::kTermHasLink : 0);
        put(linked ? uint16_t(wordTerm(w, 1)) : 0);
    }
    for (const Case& c : cases) {
        put(uint16_t(c.node));
        put(uint16_t(c.flags));
        put(uint16_t(c.term));
        zeros(ad::kCaseSize - 6);
    }
    // The order is fixed: readAnalysis finds the translation one byte past the end of the
    // original, so a zero byte inside the original would shift it.
    putText(orig.sjis);
    putText(tran.text);
    return d;
}

// A false return can leave *out partly filled, as the texts and some words may have been stored
// before the fault was found. Callers should use it only after true.
bool readAnalysis(const unsigned char* d, std::size_t n, AnalysisSummary* out) {
    // The length test has to come first, because the counts below are read from the header.
    if (n < ad::kHeaderSize || (d[0] >> 4) != ad::kVersion || d[1] < 1) return false;
    const std::size_t parts = d[1];
    const std::size_t nodes = ad::get16(d + ad::kHdrNodes);
    const std::size_t terms = ad::get16(d + ad::kHdrTerms);
    const std::size_t cases = ad::get16(d + ad::kHdrCases);
    const std::size_t gap = ad::get16(d + ad::kHdrTextGap);
    const std::size_t nodesAt = ad::kHeaderSize + parts * ad::kPartSize;
    const std::size_t termsAt = nodesAt + nodes * ad::kNodeSize;
    const std::size_t casesAt = termsAt + terms * ad::kTermSize;
    const std::size_t textAt = casesAt + cases * ad::kCaseSize + gap;
    // The tables lie before the texts, so once the text offset is inside the data all of them are
    // too. From here on it is enough to check an index against its count.
    if (textAt >= n) return false;
    auto text = [&](std::size_t at, std::string& s) {
        if (at >= n) return false;
        // A text that reaches the end of the data without a terminator is refused.
        const std::size_t len = strnlen(reinterpret_cast<const char*>(d + at), n - at);
        if (len == n - at || len > ad::kMaxText) return false;
        s.assign(reinterpret_cast<const char*>(d + at), len);
        return true;
    };
    if (!text(textAt, out->original) || !text(textAt + out->original.size() + 1, out->translation))
        return false;
    out->polite = ad::get16(d + ad::kHdrStyle) & ad::kStylePolite;
    out->chosen.clear();
    out->classes.clear();
    out->wordTerms.clear();
    out->wordCount = 0;

    // Only the first part is read: it is the sentence. Its indices are checked like the rest.
    const unsigned char* part = d + ad::kHeaderSize;
    const std::size_t firstNode = ad::get16(part + ad::kPartFirstNode);
    const std::size_t nodeCount = ad::get16(part + ad::kPartNodeCount);
    const std::size_t firstTerm = ad::get16(part + ad::kPartFirstTerm);
    const std::size_t termCount = ad::get16(part + ad::kPartTermCount);
    const std::size_t firstCase = ad::get16(part + ad::kPartFirstCase);
    const std::size_t caseCount = ad::get16(part + ad::kPartCaseCount);
    const uint32_t tranOffset = ad::get16(part + ad::kPartTranOffset);
    if (firstNode + nodeCount > nodes || firstTerm + termCount > terms ||
        firstCase + caseCount > cases)
        return false;
    // Term numbers are relative to the part, and positions are shifted by the part's offset in the
    // translation. The 16-bit inputs are summed in 32 bits, so the range test cannot be fooled by
    // wrapping.
    auto addTerm = [&](std::size_t term, int word) {
        if (term >= termCount) return false;
        const unsigned char* t = d + termsAt + (firstTerm + term) * ad::kTermSize;
        const uint32_t start = ad::get16(t + ad::kTermStart) + tranOffset;
        const uint32_t length = ad::get16(t + ad::kTermLength);
        if (start + length > out->translation.size()) return false;
        out->wordTerms.push_back({start, length, word});
        return true;
    };
    for (std::size_t i = 0; i < nodeCount; ++i) {
        const unsigned char* q = d + nodesAt + (firstNode + i) * ad::kNodeSize;
        if ((ad::get16(q + ad::kNodeLink) >> 12) != ad::kKindWord) continue;
        const uint16_t number = ad::get16(q + ad::kNodeWordNumber);
        if (number == ad::kNone) continue;
        // Keeps the highest number plus one rather than counting nodes, so a gap in the numbering
        // still counts: numbers 0 and 3 give 4.
        out->wordCount = std::max(out->wordCount, number + 1);
        const uint16_t chosen = ad::get16(q + ad::kNodeChosen);
        if (chosen != ad::kNone) out->chosen[number] = chosen;
        if (auto c = chosenClassOf(ad::get16(q + ad::kNodeChosenClass)))
            out->classes[number] = *c;
        const uint16_t own = ad::get16(q + ad::kNodeTerm);
        if (own != ad::kNone) {
            if (!addTerm(own, number)) return false;
            // addTerm has just checked this index, so the record can be read again for its link.
            const unsigned char* t = d + termsAt + (firstTerm + own) * ad::kTermSize;
            if ((ad::get16(t + ad::kTermFlags) & ad::kTermHasLink) &&
                !addTerm(ad::get16(t + ad::kTermLinked), number))
                return false;
        }
        const std::size_t c0 = ad::get16(q + ad::kNodeFirstCase);
        const std::size_t cn = ad::get16(q + ad::kNodeCaseCount);
        if (c0 + cn > caseCount) return false;
        for (std::size_t c = c0; c < c0 + cn; ++c) {
            const unsigned char* cs = d + casesAt + (firstCase + c) * ad::kCaseSize;
            // Both flags mark a further term of the word itself. A case with kCaseParticle alone
            // is a word the grammar added and is left out of the word's terms.
            const uint16_t both = ad::kCaseParticle | ad::kCaseWordTerm;
            if ((ad::get16(cs + ad::kCaseFlags) & both) == both &&
                !addTerm(ad::get16(cs + ad::kCaseTerm), number))
                return false;
        }
    }
    // The terms were gathered in the order of the source words, which the translation need not
    // follow.
    std::sort(out->wordTerms.begin(), out->wordTerms.end(),
              [](const auto& a, const auto& b) { return a.start < b.start; });
    return true;
}

}  // namespace wb::engine
