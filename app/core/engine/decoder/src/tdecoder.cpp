// Decoder of the engine's analysis data (layout: platform/engine/docs/analysis-data.md).
// Every read is checked against the data's length first; a blob from a saved document may be
// truncated or lie about its counts. All working state lives in one Decoder per thread, reset
// at each call: a document being opened decodes the data of every pair, and the working lists
// then keep their room from one call to the next instead of being allocated anew.

#include "wb/tdecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "wb/engine/analysis_format.h"

namespace ad = wb::engine::adata;

// Copies the fourteen stored 16-bit fields. The positions of the part's string and blocks are not
// stored, so they start at 0 here, and readTexts works them out later by adding up lengths.
void PartDataRef::import_data(const unsigned char* src, TrnPartData* out) {
    *out = TrnPartData{};
    out->parent = ad::get16(src + ad::kPartParent);
    out->firstNode = ad::get16(src + ad::kPartFirstNode);
    out->nodeCount = ad::get16(src + ad::kPartNodeCount);
    out->firstTerm = ad::get16(src + ad::kPartFirstTerm);
    out->termCount = ad::get16(src + ad::kPartTermCount);
    out->firstCase = ad::get16(src + ad::kPartFirstCase);
    out->caseCount = ad::get16(src + ad::kPartCaseCount);
    out->origOffset = ad::get16(src + ad::kPartOrigOffset);
    out->tranOffset = ad::get16(src + ad::kPartTranOffset);
    out->position = ad::get16(src + ad::kPartPosition);
    out->length = ad::get16(src + ad::kPartLength);
    out->skipLength = ad::get16(src + ad::kPartSkipLength);
    out->prefixLength = ad::get16(src + ad::kPartPrefixLength);
    out->suffixLength = ad::get16(src + ad::kPartSuffixLength);
}

namespace {

// Shift-JIS names of the 25 word classes.
const char* const kClassNames[25] = {
    "\x93\xae", "\x96\xbc", "\x8c\x60", "\x95\x9b", "\x8f\x95", "be",       "\x8a\xa5",
    "\x8c\xc0", "\x90\xda", "\x91\x4f", "\x8a\xd6", "\x91\xe3", "\x8f\x8a", "\x90\x94",
    "\x92\x50", "\x8c\xc5", "\x8b\x5e", "\x8a\xb4", "\x8b\xe5", "",         "\x91\xbc",
    "\x8e\xe5", "\x96\xda", "\x95\xe2", "\x95\xb6"};

// These values index kClassNames and go into the table as they are, so names and numbers must
// change together. classOfPos returns 0 to 20; 21 to 24 come from roleClass or, for the root, from
// decode.
constexpr int kClassSentence = 24;
constexpr int kClassSubject = 21;
constexpr int kClassObject = 22;
constexpr int kClassComplement = 23;
constexpr int kClassVerb = 0;
constexpr int kClassNoun = 1;
constexpr int kClassAdj = 2;
constexpr int kClassAdv = 3;
constexpr int kClassPrep = 9;
constexpr int kClassOther = 20;

// Turns a part of speech from the grammar table into a word class. Several share one: Verb, Vi and
// Pv all give 0. Whatever is not listed gives 20, including PosID_Other, the answer for a code the
// grammar table does not hold.
int classOfPos(int pos) {
    switch (pos) {
        case PosID_Verb: case PosID_Vi: case PosID_Vt: case PosID_Bv: case PosID_Gv:
        case PosID_Rv: case PosID_Pv: return 0;
        case PosID_Noun: return 1;
        case PosID_Adj: return 2;
        case PosID_Adv: return 3;
        case PosID_Hv: case PosID_Aux: return 4;
        case PosID_Be: return 5;
        case PosID_Art: return 6;
        case PosID_Det: return 7;
        case PosID_Conj: return 8;
        case PosID_Prep: return 9;
        case PosID_Rel: return 10;
        case PosID_Pron: return 11;
        case PosID_Poss: return 12;
        case PosID_Num: return 13;
        case PosID_Unit: return 14;
        case PosID_Prop: return 15;
        case PosID_Wh: return 16;
        case PosID_Int: return 17;
        case PosID_PreCls: case PosID_AdvCls: case PosID_CusCls: return 18;
        case PosID_Sym: return 19;
        default: return kClassOther;
    }
}

// The class of a phrase record: its role under its parent, else its own kind.
int roleClass(int parentLetter, int ownLetter) {
    // The parent's letter wins: an 'S' node under a '1' node becomes 24, not the 1 its own letter
    // would give.
    switch (parentLetter) {
        case '1': case '2': case '3': return kClassSentence;
        case '4': case 'S': return kClassSubject;
        case '5': case 'O': return kClassObject;
        case '6': case 'C': return kClassComplement;
        case '7': case '8': case '9': case 'A': case 'D': return kClassAdv;
        case 'P': return kClassPrep;
        case 'V': return kClassVerb;
        default: break;
    }
    // Reached when the parent's letter decides nothing, as for a top-level node, whose parent
    // letter is 0. An own 'N' then gives 1.
    switch (ownLetter) {
        case 'A': case 'C': case 'J': return kClassAdj;
        case 'D': case 'E': case 'I': case 'H': return kClassAdv;
        case 'S': case 'N': case 'O': case 'K': case 'Q': return kClassNoun;
        default: return kClassOther;
    }
}

// A stored node, widened to int. parent, term and firstCase count within the node's own part, so
// the part's firstNode, firstTerm or firstCase must be added before they index the decoder's
// lists.
struct Node {
    int kind, parent, code, wordClass;
    int start, length;  // length -1: none
    int term, dictId, firstCase, caseCount;
};

// One output record, its fields in table order. firstRange and firstChild are indices into ranges_
// and children_, not byte offsets. The seven 16-bit values make the 14 bytes that decode writes
// per record.
struct Record {
    uint16_t firstRange, origCount, tranCount, firstChild, childCount;
    int16_t dictId;
    uint16_t wordClass;
};

// Works in a fixed order: reset, then decode, which runs readLayout, readTexts and indexChildren
// before the first build. Results gather in records_, ranges_ and children_, and the caller's
// table is written last, so a failure midway leaves it as it was.
class Decoder {
public:
    // Forgets the previous call's state (keeping the lists' room) and takes new data.
    void reset(const unsigned char* data, std::size_t length);

    int decode(unsigned char* table);

private:
    int readLayout();
    int readTexts();
    int build(int part, int node, int depth);
    int ownRecord(int part, int node, int record);
    int addRange(int start, int length);
    int termRange(int part, int term, int& count);
    int newRecord();
    int reserveChildren(int count);
    // Appends the indices of parent's children in part to out, in order.
    void childrenOf(int part, int parent, std::vector<int>& out) const;
    // Sorts each part's nodes by parent for childrenOf. REQUIRES: readLayout succeeded.
    void indexChildren();
    int innerPart(int part, const Node& node) const;
    bool under(int inner, int outer) const;
    int parentLetter(int part, const Node& node) const;

    // Borrowed from the caller for one call and never freed here; reset replaces it before the
    // next use.
    const unsigned char* d_ = nullptr;
    std::size_t n_ = 0;
    std::vector<TrnPartData> parts_;
    std::vector<Node> nodes_;           // global node index
    std::vector<uint16_t> termData_;    // 4 values per term: start, length, flags, linked
    std::vector<uint16_t> caseData_;    // 3 values per case: node, flags, term
    std::size_t textAt_ = 0;
    std::string original_, translation_;
    std::vector<Record> records_;
    std::vector<EG_TEXT_RANGE_T> ranges_;
    std::vector<uint16_t> children_;
    std::vector<unsigned char> visited_;  // global node index: already built
    // The (part, node) children of the nodes being built, one stretch per level of build().
    std::vector<std::pair<int, int>> kids_;
    std::vector<int> found_;  // childrenOf's answers, used at once
    // Kept apart from found_ because decode walks this list while build overwrites found_.
    std::vector<int> top_;    // the top nodes of the first part
    std::vector<std::pair<int, int>> byParent_;  // per part: (parent, node), sorted
    std::vector<std::size_t> partAt_;            // where each part's stretch of byParent_ starts
};

// byParent_ and partAt_ are not cleared here because indexChildren starts both afresh. A new
// member needs clearing in one of the two places, or one document's data would reach the next call
// on the same thread.
void Decoder::reset(const unsigned char* data, std::size_t length) {
    d_ = data;
    n_ = length;
    parts_.clear();
    nodes_.clear();
    termData_.clear();
    caseData_.clear();
    textAt_ = 0;
    original_.clear();
    translation_.clear();
    records_.clear();
    ranges_.clear();
    children_.clear();
    visited_.clear();
    kids_.clear();
    found_.clear();
    top_.clear();
}

// Reads the header, then the part, node, term and case arrays, which follow one another in that
// order, and leaves textAt_ on the first byte after the gap.
int Decoder::readLayout() {
    if (n_ < ad::kHeaderSize) return kTDErrLimit;
    const int partCount = d_[ad::kHdrParts];
    const int nodeCount = ad::get16(d_ + ad::kHdrNodes);
    const int termCount = ad::get16(d_ + ad::kHdrTerms);
    const int caseCount = ad::get16(d_ + ad::kHdrCases);
    const int gap = ad::get16(d_ + ad::kHdrTextGap);
    const int style = ad::get16(d_ + ad::kHdrStyle);
    // No parts at all is refused too, because readTexts and decode use part 0 without asking
    // whether it exists.
    if (partCount < 1 || partCount > ad::kMaxParts || nodeCount > ad::kMaxNodes ||
        termCount > ad::kMaxTerms || caseCount > ad::kMaxCases || gap > ad::kMaxTextGap ||
        style > ad::kMaxStyle)
        return kTDErrLimit;
    std::size_t at = ad::kHeaderSize;
    const std::size_t arrays = partCount * ad::kPartSize + nodeCount * ad::kNodeSize +
                               termCount * ad::kTermSize + caseCount * ad::kCaseSize;
    // This one check covers the four arrays and the gap, so the loops below read without testing
    // n_ again, and import_data gets its 40 bytes.
    if (n_ < at + arrays + gap) return kTDErrLimit;

    parts_.resize(partCount);
    for (int i = 0; i < partCount; ++i, at += ad::kPartSize) {
        TrnPartData& p = parts_[i];
        PartDataRef::import_data(d_ + at, &p);
        // The 16-bit operands are added as int, so 65535 + 65535 gives 131070 instead of wrapping
        // to a small number. Later methods rely on this check when they add a node, term or case
        // number to the part's first one. Overlapping parts pass here; build stops when it reaches
        // a node twice.
        if (p.firstNode + p.nodeCount > nodeCount || p.firstTerm + p.termCount > termCount ||
            p.firstCase + p.caseCount > caseCount ||
            (p.parent != ad::kNone && p.parent >= partCount))
            return kTDErrLimit;
    }
    nodes_.resize(nodeCount);
    for (int i = 0; i < nodeCount; ++i, at += ad::kNodeSize) {
        const unsigned char* q = d_ + at;
        Node& node = nodes_[i];
        // The top four bits are the kind and the low twelve the parent: 0x5001 is kind 5 with
        // parent 1.
        const uint16_t link = ad::get16(q + ad::kNodeLink);
        node.kind = link >> 12;
        node.parent = link & 0xFFF;
        node.code = q[ad::kNodeCode];
        node.wordClass = ad::get16(q + ad::kNodeWordClass);
        node.start = ad::get16(q + ad::kNodeStart);
        // Both top bits must be set to mean "none": 0xFFFF becomes -1, while 0x8005 stays 32773.
        const uint16_t len = ad::get16(q + ad::kNodeLength);
        node.length = (len & 0xC000) == 0xC000 ? -1 : len;
        node.term = ad::get16(q + ad::kNodeTerm);
        node.dictId = int16_t(ad::get16(q + ad::kNodeDictId));
        node.firstCase = ad::get16(q + ad::kNodeFirstCase);
        node.caseCount = ad::get16(q + ad::kNodeCaseCount);
    }
    termData_.resize(termCount * 4);
    for (int i = 0; i < termCount; ++i, at += ad::kTermSize)
        for (int k = 0; k < 4; ++k) termData_[i * 4 + k] = ad::get16(d_ + at + 2 * k);
    caseData_.resize(caseCount * 3);
    for (int i = 0; i < caseCount; ++i, at += ad::kCaseSize)
        for (int k = 0; k < 3; ++k) caseData_[i * 3 + k] = ad::get16(d_ + at + 2 * k);
    textAt_ = at + gap;
    return 0;
}

// The length of a NUL-terminated string of at most max bytes at at; -1 when it does not end
// in time.
long stringLength(const unsigned char* d, std::size_t n, std::size_t at, std::size_t max) {
    const std::size_t avail = at <= n ? n - at : 0;
    // Searches one byte beyond max, so that a NUL right after exactly max bytes still counts. With
    // max 2048, a string of 2048 bytes passes and one of 2049 gives -1.
    const std::size_t limit = avail < max + 1 ? avail : max + 1;
    const void* nul = std::memchr(d + at, 0, limit);
    if (!nul) return -1;
    return long(static_cast<const unsigned char*>(nul) - (d + at));
}

// Reads a NUL-terminated string of at most max bytes at at; -1 when it does not end in time.
long readString(const unsigned char* d, std::size_t n, std::size_t at, std::size_t max,
                std::string& out) {
    const long len = stringLength(d, n, at, max);
    if (len >= 0) out.assign(reinterpret_cast<const char*>(d + at), std::size_t(len));
    return len;
}

// Walks the data behind the arrays, where each piece starts at the end of the one before:
// original, translation, one string for each part after the first, the skip blocks of all parts,
// then prefix and suffix part by part. Changing the order of these loops would shift the positions
// that follow.
int Decoder::readTexts() {
    std::size_t at = textAt_;
    long len = readString(d_, n_, at, ad::kMaxText, original_);
    if (len < 0) return kTDErrLimit;
    at += len + 1;
    // The translation is taken from the data where it lies once its parts are known.
    const std::size_t translationAt = at;
    len = stringLength(d_, n_, at, ad::kMaxText);
    if (len < 0) return kTDErrLimit;
    at += len + 1;
    const std::size_t translationLength = std::size_t(len);
    for (std::size_t i = 1; i < parts_.size(); ++i) {
        parts_[i].stringAt = uint32_t(at);
        len = stringLength(d_, n_, at, ad::kMaxText);
        if (len < 0) return kTDErrLimit;
        at += len + 1;
    }
    // These blocks have no terminator; their lengths come from the part entries. The position may
    // run past n_ here, but nothing is read through it until the check below. Up to 255 parts (the
    // count is one byte) with 16-bit lengths keep the sums within 32 bits.
    for (auto& p : parts_) {
        p.skipAt = uint32_t(at);
        at += p.skipLength;
    }
    for (auto& p : parts_) {
        p.prefixAt = uint32_t(at);
        at += p.prefixLength;
        p.suffixAt = uint32_t(at);
        at += p.suffixLength;
    }
    if (at > n_) return kTDErrLimit;
    const TrnPartData& first = parts_[0];
    // The full translation is part 0's prefix, the stored text and part 0's suffix. Term positions
    // count from the start of this joined string: with a 2-byte prefix, the first stored byte is
    // at 2.
    translation_.assign(reinterpret_cast<const char*>(d_ + first.prefixAt), first.prefixLength);
    translation_.append(reinterpret_cast<const char*>(d_ + translationAt), translationLength);
    translation_.append(reinterpret_cast<const char*>(d_ + first.suffixAt), first.suffixLength);
    // Prefix and suffix are raw blocks and may hold a NUL, which would end the table's
    // NUL-terminated text early and leave ranges pointing behind its end.
    if (translation_.find('\0') != std::string::npos) return kTDErrLimit;
    return 0;
}

void Decoder::indexChildren() {
    byParent_.clear();
    // Holds one entry more than there are parts, so partAt_[part + 1] is a valid end for the last
    // part too. Parts of 2 and 1 nodes give 0, 2, 3.
    partAt_.assign(1, 0);
    for (const TrnPartData& p : parts_) {
        const std::size_t from = byParent_.size();
        for (int i = 0; i < p.nodeCount; ++i)
            byParent_.emplace_back(nodes_[p.firstNode + i].parent, i);
        // Sorts just this part's stretch, since node numbers repeat from part to part.
        std::sort(byParent_.begin() + std::ptrdiff_t(from), byParent_.end());
        partAt_.push_back(byParent_.size());
    }
}

void Decoder::childrenOf(int part, int parent, std::vector<int>& out) const {
    // The part's (parent, node) pairs are sorted, so the children come in node order.
    const auto begin = byParent_.begin() + std::ptrdiff_t(partAt_[part]);
    const auto end = byParent_.begin() + std::ptrdiff_t(partAt_[part + 1]);
    // No node number is below INT_MIN, so this lands on the parent's first child. With the pairs
    // (0,1) and (0,2), parent 0 yields nodes 1 and 2; a parent without children yields nothing.
    auto it = std::lower_bound(begin, end, std::pair<int, int>(parent, INT_MIN));
    for (; it != end && it->first == parent; ++it) out.push_back(it->second);
}

bool Decoder::under(int inner, int outer) const {
    // Follows part parents from inner; bounded so that a cycle of parents cannot loop.
    for (int steps = 0; inner != ad::kNone && steps <= ad::kMaxParts; ++steps) {
        if (inner == outer) return true;
        // The index is in range because readLayout refused any parent that is neither kNone nor an
        // existing part.
        inner = parts_[inner].parent;
    }
    return false;
}

// Finds the part that an inner-part node stands for: the first one with nodes, with the node's
// position and length, and nested at some depth under the node's part. A node of length -1 matches
// none, as a part's length is never negative.
int Decoder::innerPart(int part, const Node& node) const {
    for (std::size_t q = 0; q < parts_.size(); ++q) {
        if (int(q) == part) continue;
        const TrnPartData& p = parts_[q];
        if (p.nodeCount > 0 && p.position == node.start && int(p.length) == node.length &&
            under(int(q), part))
            return int(q);
    }
    return -1;
}

// Gives 0 for a top-level node or a parent outside the part; roleClass has no case for 0 and falls
// back on the node's own letter.
int Decoder::parentLetter(int part, const Node& node) const {
    if (node.parent == ad::kNoParent || node.parent >= parts_[part].nodeCount) return 0;
    return nodes_[parts_[part].firstNode + node.parent].code;
}

// Starts a record without ranges or children, of class 20 and with no dictionary. It returns an
// index, not a reference, because a later push_back may move records_.
int Decoder::newRecord() {
    if (int(records_.size()) >= kTDMaxRecords) return kTDErrTableFull;
    records_.push_back(Record{uint16_t(ranges_.size()), 0, 0, uint16_t(children_.size()), 0,
                              -1, uint16_t(kClassOther)});
    return int(records_.size()) - 1;
}

// Sets aside count neighbouring slots, zero until the caller fills them. A record names its
// children by first entry and count, so they must lie together.
int Decoder::reserveChildren(int count) {
    if (int(children_.size()) + count > kTDMaxChildren) return kTDErrTableFull;
    const int first = int(children_.size());
    children_.resize(children_.size() + count, 0);
    return first;
}

int Decoder::addRange(int start, int length) {
    if (int(ranges_.size()) >= kTDMaxRanges) return kTDErrTableFull;
    ranges_.push_back(EG_TEXT_RANGE_T{uint16_t(start), uint16_t(length)});
    return 0;
}

// Adds the range of a term (and of its linked term); count grows by the ranges added.
int Decoder::termRange(int part, int term, int& count) {
    const TrnPartData& p = parts_[part];
    // Two rounds at most: the term and the one it links to. A link on the second term is not
    // followed, so terms that link to each other cannot loop.
    for (int hop = 0; hop < 2; ++hop) {
        if (term < 0 || term >= p.termCount) return kTDErrInconsistent;
        const uint16_t* t = &termData_[(p.firstTerm + term) * 4];
        // Term positions are relative to the part's place in the translation: start 4 with
        // tranOffset 10 gives 14.
        const long start = long(t[0]) + p.tranOffset;
        if (start + t[1] > long(translation_.size())) return kTDErrInconsistent;
        if (int rc = addRange(int(start), t[1]); rc < 0) return rc;
        ++count;
        if (!(t[2] & ad::kTermHasLink)) break;
        term = t[3];
    }
    return 0;
}

// Fills a record with the node's own text: one range on the original side, then those of its term
// and word cases. The order matters, as readers find the first translation range at firstRange +
// origCount.
int Decoder::ownRecord(int part, int nodeIndex, int record) {
    const TrnPartData& p = parts_[part];
    const Node& node = nodes_[p.firstNode + nodeIndex];
    Record& r = records_[record];
    r.firstRange = uint16_t(ranges_.size());
    const long start = long(node.start) + p.origOffset;
    // A start equal to the text's length is accepted, for an empty range at the end. A node
    // without a length has only its start checked and is stored with length 0xFFFF.
    if (start > long(original_.size()) ||
        (node.length >= 0 && start + node.length > long(original_.size())))
        return kTDErrInconsistent;
    if (int rc = addRange(int(start), node.length < 0 ? 0xFFFF : node.length); rc < 0) return rc;
    int tran = 0;
    if (node.term != ad::kNone)
        if (int rc = termRange(part, node.term, tran); rc < 0) return rc;
    // The node's cases must lie within its own part's cases, or the loop would read another part's
    // entries or run off caseData_.
    if (node.firstCase + node.caseCount > p.caseCount) return kTDErrInconsistent;
    for (int c = 0; c < node.caseCount; ++c) {
        const uint16_t* cs = &caseData_[(p.firstCase + node.firstCase + c) * 3];
        const uint16_t both = ad::kCaseParticle | ad::kCaseWordTerm;
        // Both flags are required, so a case marked just as a particle adds nothing. The node's
        // own term is skipped because its range was added above.
        if ((cs[1] & both) != both || cs[2] == node.term || cs[2] == ad::kNone) continue;
        if (int rc = termRange(part, cs[2], tran); rc < 0) return rc;
    }
    Record& out = records_[record];
    out.origCount = 1;
    out.tranCount = uint16_t(tran);
    // An inner-part node is classed by its role and has no dictionary; other nodes take their
    // class from the grammar table.
    if (node.kind == ad::kKindInnerPart) {
        out.dictId = -1;
        out.wordClass = uint16_t(roleClass(parentLetter(part, node), node.code));
    } else {
        out.dictId = int16_t(node.dictId < 0 ? -1 : node.dictId);
        out.wordClass = uint16_t(classOfPos(bswc2posid(node.wordClass)));
    }
    return 0;
}

// Builds the record of one node and, recursively, of its children; the record's index.
int Decoder::build(int part, int nodeIndex, int depth) {
    if (part < 0 || nodeIndex < 0 || nodeIndex >= parts_[part].nodeCount)
        return kTDErrInconsistent;
    const int global = parts_[part].firstNode + nodeIndex;
    // A node reached twice means its parent links form a cycle or parts overlap.
    if (visited_[global] || depth > kTDMaxRecords) return kTDErrInconsistent;
    visited_[global] = 1;
    // The reference stays valid through the recursion because nodes_ does not change size after
    // readLayout.
    const Node& node = nodes_[global];

    // (part, node) pairs of the children, in order: this level's stretch of kids_, from
    // `base` (deeper levels add theirs after it and take them away again, so the stretch is
    // read by index).
    const std::size_t base = kids_.size();
    // Restores kids_ on each way out, early errors included, so that the caller's stretch is the
    // last one again.
    struct Trim {
        std::vector<std::pair<int, int>>& kids;
        std::size_t base;
        ~Trim() { kids.resize(base); }
    } trim{kids_, base};
    // found_ is shared by all levels, so its contents are copied to kids_ before any deeper call
    // can overwrite them.
    found_.clear();
    childrenOf(part, nodeIndex, found_);
    for (int c : found_) kids_.emplace_back(part, c);
    if (kids_.size() - base > std::size_t(kTDMaxChildren)) return kTDErrTableFull;

    if (node.kind == ad::kKindInnerPart) {
        const int inner = innerPart(part, node);
        if (inner < 0) return kTDErrInconsistent;
        found_.clear();
        childrenOf(inner, ad::kNoParent, found_);
        // A node that merely wraps a single inner node gets no record of its own: the inner node's
        // record takes its place in the parent's child list.
        if (kids_.size() == base && found_.size() == 1)
            return build(inner, found_[0], depth + 1);
        for (int t : found_) kids_.emplace_back(inner, t);
    }
    const std::size_t kidCount = kids_.size() - base;

    // The record is made before those of its children, so a parent's index is lower than theirs.
    const int record = newRecord();
    if (record < 0) return record;
    // A node with both children and a term of its own is split in two: a record with its role and
    // no ranges, and an extra last child that carries its own ranges.
    const bool phrase =
        node.kind != ad::kKindInnerPart && kidCount > 0 && node.term != ad::kNone;
    // The slots are reserved before the recursion, since deeper calls append theirs to the same
    // list. Two children and the extra one take three slots.
    int first = reserveChildren(int(kidCount) + (phrase ? 1 : 0));
    if (first < 0) return first;
    records_[record].firstChild = uint16_t(first);
    records_[record].childCount = uint16_t(kidCount + (phrase ? 1 : 0));
    if (phrase) {
        records_[record].firstRange = uint16_t(ranges_.size());
        records_[record].dictId = -1;
        records_[record].wordClass = uint16_t(roleClass(parentLetter(part, node), node.code));
    } else if (int rc = ownRecord(part, nodeIndex, record); rc < 0) {
        return rc;
    }
    for (std::size_t i = 0; i < kidCount; ++i) {
        // Copies the pair, because the call below may grow kids_ and move its elements.
        const auto [kidPart, kidNode] = kids_[base + i];
        const int child = build(kidPart, kidNode, depth + 1);
        if (child < 0) return child;
        children_[first + i] = uint16_t(child);
    }
    if (phrase) {
        const int own = newRecord();
        if (own < 0) return own;
        if (int rc = ownRecord(part, nodeIndex, own); rc < 0) return rc;
        records_[own].firstChild = uint16_t(children_.size());
        children_[first + kidCount] = uint16_t(own);
    }
    return record;
}

int Decoder::decode(unsigned char* table) {
    if (n_ < 1) return kTDErrLimit;
    if ((d_[ad::kHdrVersion] >> 4) != ad::kVersion) return kTDErrVersion;
    if (int rc = readLayout(); rc < 0) return rc;
    if (int rc = readTexts(); rc < 0) return rc;
    visited_.assign(nodes_.size(), 0);
    indexChildren();

    // Cannot fail, as reset emptied the list; the root is record 0 and keeps its counts of ranges
    // at 0.
    const int root = newRecord();
    records_[root].wordClass = uint16_t(kClassSentence);
    childrenOf(0, ad::kNoParent, top_);
    // With this limit checked and children_ still empty, the reservation below cannot fail, so its
    // result is used directly.
    if (top_.size() > std::size_t(kTDMaxChildren)) return kTDErrTableFull;
    const int first = reserveChildren(int(top_.size()));
    records_[root].childCount = uint16_t(top_.size());
    for (std::size_t i = 0; i < top_.size(); ++i) {
        const int child = build(0, top_[i], 0);
        if (child < 0) return child;
        children_[first + i] = uint16_t(child);
    }

    // The header is seven values of 2 bytes. For 4 records, 5 ranges, 3 child entries and texts of
    // 6 and 10 bytes, the ranges start at 70, the child list at 90, the texts at 96 and 103, and
    // the total is 114.
    const std::size_t recordsAt = 14;
    const std::size_t rangesAt = recordsAt + records_.size() * 14;
    const std::size_t childrenAt = rangesAt + ranges_.size() * 4;
    const std::size_t firstTextAt = childrenAt + children_.size() * 2;
    const std::size_t secondTextAt = firstTextAt + original_.size() + 1;
    const std::size_t total = secondTextAt + translation_.size() + 1;
    // Besides protecting the caller's buffer, this keeps the offsets small enough for the 16-bit
    // header fields.
    if (total > kTDTableSize) return kTDErrTableFull;

    // Every byte up to `total` is written below, and nothing can fail from here on: the
    // table is filled in place.
    auto at16 = [&](std::size_t offset, uint16_t v) { std::memcpy(table + offset, &v, 2); };
    at16(0, uint16_t(records_.size()));
    at16(2, uint16_t(root));
    at16(4, uint16_t(recordsAt));
    at16(6, uint16_t(rangesAt));
    at16(8, uint16_t(childrenAt));
    at16(10, uint16_t(firstTextAt));
    at16(12, uint16_t(secondTextAt));
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        const uint16_t v[7] = {r.firstRange, r.origCount, r.tranCount, r.firstChild,
                               r.childCount, uint16_t(r.dictId), r.wordClass};
        std::memcpy(table + recordsAt + i * 14, v, 14);
    }
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        at16(rangesAt + i * 4, ranges_[i].start);
        at16(rangesAt + i * 4 + 2, ranges_[i].length);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) at16(childrenAt + i * 2, children_[i]);
    std::memcpy(table + firstTextAt, original_.c_str(), original_.size() + 1);
    std::memcpy(table + secondTextAt, translation_.c_str(), translation_.size() + 1);
    return 0;
}

}  // namespace

extern "C" int td_get_data_ej(const TRInfo* info, unsigned char* table) {
    if (!info || !table) return kTDErrInconsistent;
    // The stored length may claim more than the structure holds, so it is capped at kTRInfoSize.
    const std::size_t length = info->length < kTRInfoSize ? info->length : kTRInfoSize;
    try {
        thread_local Decoder decoder;
        decoder.reset(info->data, length);
        return decoder.decode(table);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like a full table, since no exception may cross the C
        // boundary.
        return kTDErrTableFull;
    } catch (...) {
        return kTDErrInconsistent;
    }
}

extern "C" int td_get_posname_ej(int wordClass, char* name) {
    // The longest names take 2 bytes and a NUL, so a 4-byte buffer is enough for strcpy.
    if (wordClass < 0 || wordClass > 24 || !name) return kTDErrUnknownClass;
    std::strcpy(name, kClassNames[wordClass]);
    return 0;
}

extern "C" int td_init_ej(const char* home) {
    if (!home) return kTDErrNoRules;
    try {
        const std::string path = std::string(home) + "/sys/rules";
        return load_gramtbl(path.c_str());
    } catch (...) {
        return kTDErrNoRules;
    }
}

// After this, bswc2posid answers PosID_Other, so words decode as class 20 until a table is loaded
// again.
extern "C" int td_end_ej(void) { return end_gramtbl(); }
