#pragma once
// Byte layout of the engine's analysis data: what TS_getInfo hands out, what documents keep
// in their sentence records and what the result decoder reads back. Persistent format: do not
// change. docs/analysis-data.md describes it; every value is big-endian.
//
// Header-only and dependency-free so that both the writer (the engine) and the readers (the
// engine's own TS_setInfo and the application's decoder) share one definition.

#include <cstddef>
#include <cstdint>

namespace wb::engine::adata {

inline constexpr uint8_t kVersion = 1;  // upper four bits of byte 0

// Sizes of the fixed parts.
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kPartSize = 40;
inline constexpr std::size_t kNodeSize = 36;
inline constexpr std::size_t kTermSize = 8;
inline constexpr std::size_t kCaseSize = 12;

// Limits a reader enforces.
inline constexpr int kMaxParts = 128;
inline constexpr int kMaxNodes = 1023;
inline constexpr int kMaxTerms = 3071;
inline constexpr int kMaxCases = 3071;
inline constexpr int kMaxTextGap = 4097;
inline constexpr int kMaxStyle = 127;
inline constexpr std::size_t kMaxText = 2048;  // original and translation, NUL excluded

// Header offsets.
inline constexpr std::size_t kHdrVersion = 0;  // byte: version << 4
inline constexpr std::size_t kHdrParts = 1;    // byte
inline constexpr std::size_t kHdrNodes = 2;
inline constexpr std::size_t kHdrTerms = 4;
inline constexpr std::size_t kHdrCases = 6;
inline constexpr std::size_t kHdrTextGap = 8;  // bytes between the last case node and the text
inline constexpr std::size_t kHdrStyle = 10;   // style flags the translation was made with

// Style flags (header offset 10).
inline constexpr uint16_t kStylePolite = 0x01;

// Part entry offsets (all 16-bit).
inline constexpr std::size_t kPartParent = 0;  // part index, kNone at the top
inline constexpr std::size_t kPartFirstNode = 2;
inline constexpr std::size_t kPartNodeCount = 4;
inline constexpr std::size_t kPartFirstTerm = 6;
inline constexpr std::size_t kPartTermCount = 8;
inline constexpr std::size_t kPartFirstCase = 10;
inline constexpr std::size_t kPartCaseCount = 12;
inline constexpr std::size_t kPartOrigOffset = 14;  // where the part starts in the original
inline constexpr std::size_t kPartTranOffset = 16;  // where it starts in the decoded translation
inline constexpr std::size_t kPartPosition = 18;    // matched against a phrase node's start
inline constexpr std::size_t kPartLength = 20;      // and length
inline constexpr std::size_t kPartSkipLength = 22;
inline constexpr std::size_t kPartPrefixLength = 24;
inline constexpr std::size_t kPartSuffixLength = 26;

// Parse node offsets. Node, term and case indices are relative to their part.
inline constexpr std::size_t kNodeLink = 0;      // kind << 12 | parent (kNoParent at the top)
inline constexpr std::size_t kNodeCode = 2;      // byte: phrase letter ('1', 'S', 'N', ...) or 'W'
inline constexpr std::size_t kNodeWordClass = 4;  // engine word-class code (bswc)
inline constexpr std::size_t kNodeStart = 6;      // original byte offset within the part
inline constexpr std::size_t kNodeLength = 8;     // kNoLength when it has none
inline constexpr std::size_t kNodeTerm = 10;      // own Japanese term, kNone when none
inline constexpr std::size_t kNodeDictId = 12;    // signed; negative: no dictionary
inline constexpr std::size_t kNodeFirstCase = 14;
inline constexpr std::size_t kNodeCaseCount = 16;
inline constexpr std::size_t kNodeWordNumber = 18;  // engine word number, kNone for phrases
inline constexpr std::size_t kNodeChosen = 20;      // candidate the user chose, kNone if none
inline constexpr std::size_t kNodeHeadword = 22;    // reserved for the dictionary headword

// Term offsets.
inline constexpr std::size_t kTermStart = 0;  // byte offset in the part's translation
inline constexpr std::size_t kTermLength = 2;
inline constexpr std::size_t kTermFlags = 4;
inline constexpr std::size_t kTermLinked = 6;  // further term of the same node (kTermHasLink)

// Case node offsets.
inline constexpr std::size_t kCaseNode = 0;
inline constexpr std::size_t kCaseFlags = 2;
inline constexpr std::size_t kCaseTerm = 4;

inline constexpr uint16_t kNone = 0xFFFF;
inline constexpr uint16_t kNoParent = 0xFFF;
inline constexpr uint16_t kNoLength = 0xFFFF;   // top two bits set: no range
inline constexpr uint16_t kTermHasLink = 0x4000;
inline constexpr uint16_t kCaseParticle = 0x0004;  // a particle or ending the grammar added
inline constexpr uint16_t kCaseWordTerm = 0x0040;  // with kCaseParticle: a further term of the word

// Node kinds (upper four bits of kNodeLink).
inline constexpr int kKindWord = 0;
inline constexpr int kKindPhrase = 1;
inline constexpr int kKindInnerPart = 5;  // stands for a part of its own

// Engine word-class codes (kNodeWordClass). The grammar table maps them to the classes the
// application shows; the numbers are stored in documents.
enum WordClassCode : uint16_t {
    kWcNone = 0,
    kWcNoun = 1,
    kWcProperNoun = 2,
    kWcPronoun = 3,
    kWcVerb = 4,
    kWcIntransitive = 5,
    kWcTransitive = 6,
    kWcBe = 7,
    kWcHave = 8,  // have/do used as auxiliaries
    kWcModal = 9,
    kWcAdjective = 10,
    kWcAdverb = 11,
    kWcArticle = 12,
    kWcDeterminer = 13,
    kWcConjunction = 14,
    kWcPreposition = 15,
    kWcRelative = 16,
    kWcPossessive = 17,
    kWcNumber = 18,
    kWcUnit = 19,
    kWcWh = 20,
    kWcInterjection = 21,
    kWcSymbol = 22,
    kWcPunctuation = 23,
    kWcParticle = 24,
    kWcPhrase = 25,
};

inline uint16_t get16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }
inline void put16(unsigned char* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

}  // namespace wb::engine::adata
