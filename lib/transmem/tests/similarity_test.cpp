/*
 * Checks how two sentences are scored for likeness, in English by words and in Japanese by
 * characters. English text first goes through the splitter, whose word lists are passed to the
 * calculator for a score from 0 to 100. The Japanese calculator takes the strings directly and
 * returns the percentage times 100 plus a length part. Compare modes stay set on a calculator
 * until changed, so the default cases run first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sjis.h"
#include "transmem/database/similarity_calculator.h"

namespace {

// Copies the words into strings, so a result does not depend on what the splitter does with its
// array when it is used for the next text.
std::vector<std::string> split(NEnglishWordSplitter& splitter, const std::string& text) {
    int count = 0;
    char** words = nullptr;
    EXPECT_EQ(splitter.Split(text.c_str(), &count, &words), 0);
    return std::vector<std::string>(words, words + count);
}

using Words = std::vector<std::string>;

TEST(EnglishWordSplitter, CutsWordsNumbersTagsAndDoubleByteRuns) {
    NEnglishWordSplitter splitter;
    struct Case {
        std::string text;
        Words words;
    };
    // A comma inside a number is removed, while a decimal point or an inner apostrophe stays.
    // Hyphens split words, and a change from double-byte to ASCII text also ends a word without a
    // space. A tag stays whole only if it is closed: "<$n" falls apart into "<$" and "n". The last
    // case ends in half of a double-byte character, which is dropped.
    const Case cases[] = {
        {"I have 1,000 o'clock-rings.", {"I", "have", "1000", "o'clock", "rings"}},
        {"pi is 3.14, roughly", {"pi", "is", "3.14", "roughly"}},
        {sjis("日本語テキスト"), {sjis("日本語テキスト")}},
        {sjis("日本語 text"), {sjis("日本語"), "text"}},
        {sjis("日本語text"), {sjis("日本語"), "text"}},
        {"take <$n> apples", {"take", "<$n>", "apples"}},
        {"x<$n>y", {"x", "<$n>", "y"}},
        {"take <$n apples", {"take", "<$", "n", "apples"}},
        {"a && b", {"a", "&&", "b"}},
        {"(note)", {"(", "note", ")"}},
        {"", {}},
        {"  ...  ", {".."}},  // only the last period is sentence-final
        {" . ", {}},
        {std::string("ab \x82"), {"ab"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(splitter, c.text), c.words) << c.text;
}

struct SimilarityCase {
    const char* name;
    std::string a;
    std::string b;
    int point;
};

int englishPoint(NEnglishSimilarityCalculator& calculator, const std::string& a,
                 const std::string& b) {
    // Each text gets its own splitter, so both word arrays can be used together in Calculate.
    NEnglishWordSplitter s1, s2;
    int n1 = 0, n2 = 0;
    char** w1 = nullptr;
    char** w2 = nullptr;
    s1.Split(a.c_str(), &n1, &w1);
    s2.Split(b.c_str(), &n2, &w2);
    return calculator.Calculate(w1, n1, w2, n2);
}

TEST(EnglishSimilarity, PointsFollowTheLocalAlignment) {
    NEnglishSimilarityCalculator calculator;
    // A changed word costs more than its share: two equal words out of three give 50, not 66. A
    // tag counts as a full match for a number, and two empty lists score 0 instead of 100.
    const SimilarityCase cases[] = {
        {"equal", "the cat sat on the mat", "the cat sat on the mat", 100},
        {"one word changed", "the cat sat", "the dog sat", 50},
        {"tag stands for a number", "I have 12 apples", "I have <$n> apples", 100},
        {"empty longer list", "", "", 0},
        {"nothing shared", "alpha beta", "gamma delta", 0},
        {"case matters by default", "The Cat", "the cat", 0},
    };
    for (const SimilarityCase& c : cases)
        EXPECT_EQ(englishPoint(calculator, c.a, c.b), c.point) << c.name;

    calculator.SetCompareMode(true, false, 0);
    EXPECT_EQ(englishPoint(calculator, "The Cat", "the cat"), 100);
    // With the second argument on, a tolerance of 1 lets "color" match "colour", which differ by
    // one letter. With it off, the tolerance of 3 below has no effect, and one differing word in
    // three gives 50 again.
    calculator.SetCompareMode(false, true, 1);
    EXPECT_EQ(englishPoint(calculator, "the color red", "the colour red"), 100);
    calculator.SetCompareMode(false, false, 3);
    EXPECT_EQ(englishPoint(calculator, "the color red", "the colour red"), 50);

    calculator.SetParameter(-2, 4, 3, -3);
    int gap, match, tag, mismatch;
    calculator.GetParameter(&gap, &match, &tag, &mismatch);
    EXPECT_EQ(gap, -2);
    EXPECT_EQ(match, 4);
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(mismatch, -3);
}

TEST(EnglishSimilarity, PunctuationBlindComparison) {
    using C = NEnglishSimilarityCalculator;
    // The result works like strcmp: zero for equal, otherwise a sign for the order. Extra spaces
    // and leading marks are skipped, but a break between words still counts, so "Helloworld"
    // differs from "Hello world".
    EXPECT_EQ(C::IgnorePunctuationCompare("1,000 apples.", "1000  apples", false), 0);
    EXPECT_EQ(C::IgnorePunctuationCompare("Hello, world", "Hello world", false), 0);
    EXPECT_EQ(C::IgnorePunctuationCompare("  -Hello world", "Hello world!", false), 0);
    EXPECT_NE(C::IgnorePunctuationCompare("Hello world", "hello world", false), 0);
    EXPECT_EQ(C::IgnorePunctuationCompare("Hello world", "hello WORLD", true), 0);
    EXPECT_LT(C::IgnorePunctuationCompare("Hello", "Hello world", false), 0);
    EXPECT_EQ(C::IgnorePunctuationCompare("Hello world", "Hello", false), 1);
    EXPECT_NE(C::IgnorePunctuationCompare("Helloworld", "Hello world", false), 0);
}

TEST(JapaneseSimilarity, PercentInTheHundredsAndLengthBelow) {
    NJapaneseSimilarityCalculator calculator;
    // The percentage is taken against the longer text and rounded down, and the last two digits
    // hold the shorter length. Three characters found among seven give 42 percent, hence 4203. A
    // tag counts as one character, and a match that relies on one stays at 99 percent, as in 9903.
    const SimilarityCase cases[] = {
        {"equal", sjis("あいう"), sjis("あいう"), 10003},
        {"one character differs", sjis("あいうえ"), sjis("あいうお"), 7504},
        {"case differs", "abc", "ABC", 3},
        {"empty", "", "", 0},
        {"one side empty", sjis("あいう"), "", 0},
        {"tag matches a character", sjis("あ<$n>う"), sjis("あいう"), 9903},
        {"tag in the longer text", sjis("あいう"), sjis("あ<$n>いうえお"), 5003},
        {"tags on both sides", sjis("<$a>あい<$b>"), sjis("あ<$x>いう<$y>え"), 9904},
        {"match inside a longer text", sjis("かきあいうくけ"), sjis("あいう"), 4203},
        {"reversed order", sjis("あいうえおかきくけこ"), sjis("こけくきかおえういあ"), 1010},
        // 150 equal characters: the length part stops at 99 instead of spilling into the
        // next percentage.
        {"long equal texts", std::string(300, 'a'), std::string(300, 'a'), 10099},
        {"long texts, one differs", std::string(299, 'a') + "b", std::string(300, 'a'), 9999},
    };
    for (const SimilarityCase& c : cases)
        EXPECT_EQ(calculator.Calculate(c.a.c_str(), c.b.c_str()), c.point) << c.name;
    calculator.SetCompareMode(true, false);
    // Texts that are equal only after case is ignored stop at 99 percent, which keeps them below
    // an exact match at 10003.
    EXPECT_EQ(calculator.Calculate("abc", "ABC"), 9903);
    EXPECT_EQ(calculator.Calculate("abc", "abc"), 10003);
    calculator.SetCompareMode(false, true);
    // The length part is 3, so the two punctuation marks are not counted.
    EXPECT_EQ(calculator.Calculate(sjis("あい、う。").c_str(), sjis("あいう").c_str()), 9903);
}

TEST(JapaneseSimilarity, PunctuationBlindComparisonsAndCopy) {
    using C = NJapaneseSimilarityCalculator;
    EXPECT_EQ(C::IgnorePunctuationCompare(sjis("あ、い　う。").c_str(), sjis("あいう").c_str()), 0);
    EXPECT_LT(C::IgnorePunctuationCompare(sjis("あい").c_str(), sjis("あいう").c_str()), 0);
    EXPECT_NE(C::IgnorePunctuationCompare("abc", "ABC"), 0);
    // Spaces are ignored here even between words, unlike in the English comparison.
    EXPECT_EQ(C::IgnorePunctuationAndCaseCompare("a, b c", "ABC"), 0);
    char out[16];
    const std::string text = sjis("あ、b c。");
    // The return value counts bytes without the terminator: two for the double-byte character and
    // one each for B and C.
    EXPECT_EQ(C::RemovePunctuationAndToUpper(out, sizeof out, text.c_str()), 4);
    EXPECT_EQ(std::string(out), sjis("あ") + "BC");
    // Four bytes of text leave no room for the terminator, so the call returns an error code
    // instead of a shortened string.
    char small[4];
    EXPECT_EQ(C::RemovePunctuationAndToUpper(small, sizeof small, text.c_str()), -1002);
}

}  // namespace
