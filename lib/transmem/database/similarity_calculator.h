#pragma once
// Similarity points between a query sentence and a stored original, over Shift-JIS text.
// NEnglishSimilarityCalculator compares words (cut by NEnglishWordSplitter), the Japanese one
// characters; both run a local alignment over a two-row table in which pattern tags ("<$...>")
// match anything. A database owns one of each; an object belongs to one thread at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "transmem/database/record_buffers.h"

// An int table with a fixed number of rows.
class NInt2DArray {
public:
    explicit NInt2DArray(int rows) : rows_(rows) {}
    // Keeps the storage when it has at least n columns, else reallocates rows * n ints.
    // 0 when memory cannot be had (the table then has no storage), else 1.
    int SetColumnSize(std::size_t n);
    void Clear();
    int* operator[](int row) { return storage_.data() + static_cast<std::size_t>(row) * columns_; }

private:
    int rows_;
    std::size_t columns_ = 0;
    std::vector<int> storage_;
};

class NEnglishWordSplitter {
public:
    // Cuts text into words: punctuation and spaces separate and vanish, a run of double-byte
    // characters is one word, "<$...>" is a word of its own, a symbol between letters or digits
    // stays inside the word and a comma between digits is dropped. *words points at
    // NUL-terminated words valid until the next Split. 0, or -1000 without memory.
    int Split(const char* text, int* count, char*** words);

private:
    NResizableBuffer buffer_;
    std::vector<char*> words_;
};

class NEnglishSimilarityCalculator {
public:
    using EqualFunction = bool (*)(const char*, const char*, int, int);

    NEnglishSimilarityCalculator();

    // Chooses the word equality: exact, case-blind, a few differing bytes, or both.
    void SetCompareMode(bool ignoreCase, bool ignoreSomeDifference, int nDifference);
    void SetParameter(int gap, int match, int tag, int mismatch);
    void GetParameter(int* gap, int* match, int* tag, int* mismatch) const;

    // 0 to 100, or -1000 without memory.
    int Calculate(const char* const* words1, int count1, const char* const* words2, int count2);

    // Three-way comparison that ignores punctuation and spacing: leading punctuation is
    // skipped, a comma between digits vanishes, a run of punctuation and spaces counts as one
    // space or, at the end, as nothing.
    static int IgnorePunctuationCompare(const char* a, const char* b, bool foldCase);

private:
    int gap_ = -1;
    int match_ = 2;
    int tag_ = 1;
    int mismatch_ = -1;
    int nDifference_ = 3;
    NInt2DArray table_{2};
    EqualFunction equal_;
    std::vector<char> longIsTag_;
};

class NJapaneseSimilarityCalculator {
public:
    void SetCompareMode(bool ignoreCase, bool ignoreSpace);
    void SetParameter(int gap, int match, int tag, int mismatch);

    // The percentage times 100 (10000 for byte-equal texts, 9900 for texts that align fully
    // but differ in bytes) plus the smaller unit count, at most 99, as a tie-break; 0 for an
    // empty text;
    // -1000 without memory.
    int Calculate(const char* a, const char* b);

    // Three-way comparisons that skip every punctuation mark and space; the second also folds
    // single-byte letters.
    static int IgnorePunctuationCompare(const char* a, const char* b);
    static int IgnorePunctuationAndCaseCompare(const char* a, const char* b);
    // Copies src without punctuation and spaces, single-byte letters upper-cased. Returns the
    // length written, or -1002 when it does not fit `capacity` (which counts the NUL).
    static long RemovePunctuationAndToUpper(char* dst, std::size_t capacity, const char* src);

private:
    struct Unit {
        int value;
        bool tag;
    };
    void cutUnits(const char* text, std::vector<Unit>& units) const;

    int gap_ = -1;
    int match_ = 2;
    int tag_ = 2;
    int mismatch_ = -1;
    bool ignoreCase_ = false;
    bool ignoreSpace_ = false;
    NInt2DArray table_{2};
    std::vector<Unit> shorter_;
    std::vector<Unit> longer_;
    std::vector<int> columnValue_;
    std::vector<uint8_t> columnTag_;
    std::vector<int> columnStep_;
};
