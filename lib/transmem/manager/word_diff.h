#pragma once
// Word alignment: compares two NUL-terminated Shift-JIS sentences token by token by a weighted
// edit distance and reports the portions in which they differ, each as a byte range in both
// texts. The pattern code uses it to mark the words in which a similar hit differs from the
// query. An English and a Japanese variant differ in their tokenizer and options.
//
// All state of an alignment lives in one WordAligner object; the free functions use one of
// their own per call, so any number of threads may align at once. Positions, lengths and costs
// are ints, so long texts do not wrap.

#include <vector>

namespace quintaris::wordalign {

// A token of one text.
struct WordPosInfo {
    int start = 0;
    int length = 0;
    int portion = 0;  // index of the portion that holds it
    int indexInPortion = 0;
    bool tag = false;        // a pattern tag: begins with "<$"
    bool ignorable = false;  // costs nothing under the punctuation option
};

// One side of an aligned portion; portion k of text 1 is aligned with portion k of text 2.
struct DiffPosInfo {
    int start = 0;
    int length = 0;
    int flag = 0;  // kPortionEqual, kPortionChanged or kPortionEmpty
    int firstToken = 0;
};

inline constexpr int kPortionEqual = 0;
inline constexpr int kPortionChanged = 1;
inline constexpr int kPortionEmpty = 0xFFFF;  // this side has nothing here (length 0)

// Kinds of the entries of portion_diff.
inline constexpr int kRangeEqual = 0;        // equal text
inline constexpr int kRangeNothing = 1;      // nothing corresponds (length 0)
inline constexpr int kRangeChanged = 2;      // changed text
inline constexpr int kRangeAddedBefore = 3;  // text that text 2 has in addition before the range
inline constexpr int kMaxRangeEntries = 255;

inline constexpr int kMaxTokens = 511;    // token records per text
inline constexpr int kMaxPortions = 512;  // portions per alignment

class WordAligner {
public:
    enum class Variant { English, Japanese };
    struct Options {
        bool ignoreCase = false;         // ASCII letters compare without case
        bool ignorePunctuation = false;  // listed punctuation costs nothing, final marks dropped
        bool ignoreInflection = false;   // plural forms compare equal (Japanese variant only)
    };

    explicit WordAligner(Variant variant);
    WordAligner(Variant variant, Options options);

    // Aligns the texts. Returns the number of portions, or -1 without memory.
    int do_word_diff(const char* text1, const char* text2);

    // Aligns the texts and writes (start, length) of each differing portion of text 1 into
    // out1 and of text 2 into out2; each holds n values, so n / 2 portions. Returns the number
    // of portions reported, 0 when the alignment failed, -1 when n < 4 with both outputs given,
    // and -1002 when more portions differ than fit. Without outputs, the count (at most 50).
    int word_diff(const char* text1, const char* text2, int* out1, int* out2, int n);

    // Maps the byte position position[0] of text 1 to text 2 by the last alignment (aligning
    // first when both texts are given). result[0] receives the position, result[1] and
    // position[1] the flag of the text-1 portion that holds it (kPortionEqual in the blanks).
    // Returns the number of differing portions, or -1 without an alignment.
    int column_diff(const char* text1, const char* text2, int* position, int* result);

    // Maps ranges of text 1 to text 2 by the last alignment (aligning first when both texts are
    // given). `ranges` is a count and that many (start, length) pairs; `out` receives a count
    // and then (kind, start, length) entries of text 2, at most kMaxRangeEntries, in `capacity`
    // ints. Returns the number of differing portions, -1 without an alignment, -1002 when the
    // entries do not fit.
    int portion_diff(const char* text1, const char* text2, const int* ranges, int* out,
                     int capacity);

    // Cuts a text into tokens (records from index 1, a terminator after the last one).
    int str_sepa(const char* text, std::vector<WordPosInfo>& records) const;

    int nDPInfo() const { return nDPInfo_; }
    int ndiff() const { return ndiff_; }
    const std::vector<WordPosInfo>& words1() const { return words1_; }
    const std::vector<WordPosInfo>& words2() const { return words2_; }
    const std::vector<DiffPosInfo>& portions1() const { return portions1_; }
    const std::vector<DiffPosInfo>& portions2() const { return portions2_; }

private:
    int mapPosition(int p, int* flag) const;
    bool tokensEqual(const char* text1, const WordPosInfo& a, const char* text2,
                     const WordPosInfo& b) const;
    int build(const char* text1, const char* text2);

    Variant variant_;
    Options options_;
    int length1_ = 0;
    int length2_ = 0;
    std::vector<WordPosInfo> words1_;
    std::vector<WordPosInfo> words2_;
    int nDPInfo_ = -1;
    int ndiff_ = -1;
    std::vector<DiffPosInfo> portions1_;
    std::vector<DiffPosInfo> portions2_;
};

// English variant. The option form cannot ask for the plural rule.
int word_diff(const char* text1, const char* text2, int* out1, int* out2, int n);
int word_diff_option(const char* text1, const char* text2, int* out1, int* out2, int n,
                     bool ignoreCase, bool ignorePunctuation);
// Position and range mapping of one alignment of the two texts (both required).
int column_diff(const char* text1, const char* text2, int* position, int* result);
int portion_diff(const char* text1, const char* text2, const int* ranges, int* out, int capacity);
// Japanese variant.
int jword_diff(const char* text1, const char* text2, int* out1, int* out2, int n);
int jword_diff_option(const char* text1, const char* text2, int* out1, int* out2, int n,
                      bool ignoreCase, bool ignorePunctuation, bool ignoreInflection);
int jcolumn_diff(const char* text1, const char* text2, int* position, int* result);
int jportion_diff(const char* text1, const char* text2, const int* ranges, int* out, int capacity);

}  // namespace quintaris::wordalign
