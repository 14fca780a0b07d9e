#pragma once
// String helpers of the translation-memory databases over NUL-terminated Shift-JIS text:
// recognising pattern tags ("<$name/attr=text>") and comparing words and sentences in the ways
// the search modes need. A double-byte character is a Shift-JIS lead byte and the byte after
// it; only single-byte ASCII letters are ever case-folded. "Space" is a byte that isspace
// accepts in the C locale; the ideographic space is named separately.
//
// Functions that write into a caller's buffer take its capacity and return -1002 when the
// result does not fit (the buffer then holds an empty text). All functions are reentrant.

#include <cstddef>

class NPatternTagChecker {
public:
    // 1 when p begins with "<$" and a ">" follows; *length = the bytes up to and including that
    // first ">". Otherwise 0.
    static int GetTag(const char* p, unsigned long* length);
    // p begins with "<$" and its byte at length - 1 is ">".
    static bool IsTag(const char* p, unsigned long length);
    static bool IsTag(const char* p);
    // Splits src into its tag form (each tag reduced to "<$" name ">") and its value form (each
    // tag replaced by its text). 1 when src holds at least one tag and every tag has a text,
    // 0 otherwise, -1002 when an output does not fit its capacity (which counts the NUL).
    static int ReplaceTagWithValue(const char* src, char* tagForm, std::size_t tagCapacity,
                                   char* valueForm, std::size_t valueCapacity);
};

class NStringUtility {
public:
    // Word equalities, all called as (a, b, least common length, greatest difference); the
    // plain ones ignore the last two arguments.
    static bool ExactEqual(const char* a, const char* b, int = 0, int = 0);
    static bool IgnoreCaseEqual(const char* a, const char* b, int = 0, int = 0);
    // Equal but for at most greatestDifference differing bytes in one place, provided the common
    // prefix and suffix together reach leastCommonLength.
    static bool IgnoreDifferenceEqual(const char* a, const char* b, int leastCommonLength,
                                      int greatestDifference);
    static bool IgnoreDifferenceAndCaseEqual(const char* a, const char* b, int leastCommonLength,
                                             int greatestDifference);

    // Three-way comparisons (negative, 0, positive).
    static int LexicographicalCompare(const char* a, const char* b);
    static int SjisIgnoreCaseCompare(const char* a, const char* b);
    static int SjisLexicographicalCompare(const char* a, const char* b);
    static int SjisIgnoreSpaceCompare(const char* a, const char* b);
    static int SjisIgnoreCaseAndSpaceCompare(const char* a, const char* b);

    // Copies src upper-cased without leading and trailing spaces and with every inner run of
    // spaces as one space. Returns the length written (the NUL follows), or -1002.
    static long SjisToUpperAndCutSpace(char* dst, std::size_t capacity, const char* src);

    // 1 for a space byte, 2 for the ideographic space, else 0.
    static int IsZenHanSpace(const char* p);
    // The byte length of a punctuation mark at p (a sentence-final mark together with the
    // spaces that end the text after it), else 0.
    static int IsPunctuation(const char* p);
    // 1 for a space byte, 2 for the ideographic space, else IsPunctuation(p).
    static int IsPunctuationOrSpace(const char* p);
    // The address of the digit after the comma when `previous` is a digit, p points at "," and
    // a digit follows; else null.
    static const unsigned char* IsCommaBetweenDigits(int previous, const unsigned char* p);
};
