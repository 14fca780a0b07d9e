/*
 * Checks the tag parser and the Shift-JIS string routines on short literals with results worked
 * out by hand. The routines are called without an object and the tests share no state, so their
 * order does not matter. Two conventions run through the expectations: -1002 means an output
 * buffer was too small, and lengths count bytes, so a double-byte character counts two. The
 * double-byte cases guard the rule that a trail byte must not be taken for an ASCII letter.
 */
#include "transmem/manager/string_utility.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis.h"

namespace {

TEST(PatternTagChecker, FindsTagsAndSplitsForms) {
    unsigned long length = 0;
    EXPECT_EQ(NPatternTagChecker::GetTag("<$n=12> apples", &length), 1);
    // "<$n=12>" is seven bytes, both brackets included; the text after it does not count.
    EXPECT_EQ(length, 7u);
    EXPECT_EQ(NPatternTagChecker::GetTag("<$n=12 apples", &length), 0);
    EXPECT_EQ(NPatternTagChecker::GetTag("<n>", &length), 0);
    EXPECT_TRUE(NPatternTagChecker::IsTag("<$n>"));
    EXPECT_FALSE(NPatternTagChecker::IsTag("<$n> x"));
    // The third argument bounds the text: its first four bytes are exactly "<$n>", while the whole
    // string fails above because of the " x".
    EXPECT_TRUE(NPatternTagChecker::IsTag("<$n> x", 4));

    char tag[64], value[64];
    EXPECT_EQ(NPatternTagChecker::ReplaceTagWithValue("I have <$num=12> apples.", tag, sizeof tag,
                                                      value, sizeof value),
              1);
    EXPECT_STREQ(tag, "I have <$num> apples.");
    EXPECT_STREQ(value, "I have 12 apples.");
    // One tag has a value and the other has none. The result is 0, yet the tag form is still
    // written, with "=12" taken out of the first tag.
    EXPECT_EQ(NPatternTagChecker::ReplaceTagWithValue("I have <$num=12> <$x/y> apples.", tag,
                                                      sizeof tag, value, sizeof value),
              0);
    EXPECT_STREQ(tag, "I have <$num> <$x/y> apples.");
    EXPECT_EQ(NPatternTagChecker::ReplaceTagWithValue("No tag here", tag, sizeof tag, value,
                                                      sizeof value),
              0);
    // Inner angle brackets balance; spaces after "=" go to the value form.
    EXPECT_EQ(NPatternTagChecker::ReplaceTagWithValue("a <$t= <b>c> d", tag, sizeof tag, value,
                                                      sizeof value),
              1);
    EXPECT_STREQ(tag, "a <$t> d");
    // Two spaces: one stood before the tag, the other after its "=". The ">" of "<b>" does not
    // close the tag, because the "<" before it is counted.
    EXPECT_STREQ(value, "a  <b>c d");
    EXPECT_EQ(
        NPatternTagChecker::ReplaceTagWithValue("a <$t=  >", tag, sizeof tag, value, sizeof value),
        0);
    EXPECT_STREQ(tag, "a <$t>");
    // A text that ends inside a tag keeps its rest.
    EXPECT_EQ(
        NPatternTagChecker::ReplaceTagWithValue("a <$t=xy", tag, sizeof tag, value, sizeof value),
        0);
    EXPECT_STREQ(tag, "a <$t=xy");
    EXPECT_STREQ(value, "a <$t=xy");
}

TEST(PatternTagChecker, OutputsThatDoNotFitAreAnError) {
    char tag[8], value[64];
    EXPECT_EQ(NPatternTagChecker::ReplaceTagWithValue("I have <$num=12> apples.", tag, sizeof tag,
                                                      value, sizeof value),
              -1002);
    EXPECT_STREQ(tag, "");
    char exact[6];
    EXPECT_EQ(
        NPatternTagChecker::ReplaceTagWithValue("<$n=1>", exact, sizeof exact, value, sizeof value),
        1);  // "<$n>" and its NUL fit
    // The size passed is 5, not the array's 6: "<$nn>" takes five bytes and its NUL a sixth.
    EXPECT_EQ(NPatternTagChecker::ReplaceTagWithValue("<$nn=1>", exact, 5, value, sizeof value),
              -1002);
}

// The rows fix how the two limits work together. "walked" becomes "walks" by two edits (e to s, d
// dropped), so a most of 2 accepts it and 1 does not. "xyz" and "abc" differ in three places,
// within the limit of 3, yet fail because they share too little for a least of 3. "ab" against
// itself passes although it is shorter than that least.
TEST(StringUtility, DifferenceEquality) {
    struct Case {
        const char* a;
        const char* b;
        int least;
        int most;
        bool equal;
    };
    const Case cases[] = {
        {"color", "colour", 3, 1, true},  {"color", "colour", 3, 0, false},
        {"ab", "abc", 3, 1, false},       {"abc", "abcd", 3, 1, true},
        {"abcd", "abc", 3, 1, true},      {"ab", "ab", 3, 0, true},
        {"abcd", "ab", 3, 5, false},      {"walked", "walks", 3, 2, true},
        {"walked", "walks", 3, 1, false}, {"xyz", "abc", 3, 3, false},
        {"center", "centre", 3, 2, true}, {"same", "same", 3, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NStringUtility::IgnoreDifferenceEqual(c.a, c.b, c.least, c.most), c.equal)
            << c.a << " / " << c.b << " " << c.least << "," << c.most;
    }
    EXPECT_TRUE(NStringUtility::IgnoreDifferenceAndCaseEqual("Color", "COLOUR", 3, 1));
    // The same pair with the same limits: without folding, o, l, o and r differ too, far more than
    // the one difference allowed.
    EXPECT_FALSE(NStringUtility::IgnoreDifferenceEqual("Color", "COLOUR", 3, 1));
}

TEST(StringUtility, CaseFoldingLeavesDoubleByteCharactersAlone) {
    EXPECT_TRUE(NStringUtility::IgnoreCaseEqual("Hello", "hELLO"));
    EXPECT_FALSE(NStringUtility::IgnoreCaseEqual("Hello", "Hell"));
    // ア is 83 41 and 83 61 is another character: folding the trail byte would equate them.
    EXPECT_FALSE(NStringUtility::IgnoreCaseEqual("\x83\x41", "\x83\x61"));
    EXPECT_NE(NStringUtility::SjisIgnoreCaseCompare("\x83\x41", "\x83\x61"), 0);
    // No difference is allowed and the tails are equal, so the trail byte alone decides; folding
    // 61 to 41 would make the strings identical.
    EXPECT_FALSE(NStringUtility::IgnoreDifferenceAndCaseEqual("\x83\x41xyz", "\x83\x61xyz", 3, 0));
    EXPECT_TRUE(NStringUtility::ExactEqual("a", "a", 3, 1));
}

TEST(StringUtility, ThreeWayComparisons) {
    EXPECT_EQ(NStringUtility::SjisIgnoreCaseCompare("abc", "ABC"), 0);
    EXPECT_EQ(NStringUtility::SjisIgnoreCaseCompare("abc", "ABD"), -1);
    EXPECT_EQ(NStringUtility::SjisIgnoreCaseCompare("abd", "ABC"), 1);
    EXPECT_EQ(NStringUtility::SjisIgnoreCaseCompare("abc", "ab"), 1);
    // When the first string ends early the result is minus the next byte of the second, here -99,
    // not -1. Callers should test the sign.
    EXPECT_EQ(NStringUtility::SjisIgnoreCaseCompare("ab", "abc"), -'c');
    EXPECT_LT(NStringUtility::LexicographicalCompare("ABC", "abc"), 0);  // tie: exact order
    // Folded order comes first: c is before d, although by plain bytes 'a' (97) would come after
    // 'A' (65).
    EXPECT_LT(NStringUtility::LexicographicalCompare("abc", "ABD"), 0);
    EXPECT_EQ(NStringUtility::LexicographicalCompare("abc", "abc"), 0);
    EXPECT_EQ(NStringUtility::SjisLexicographicalCompare("abc", "abc"), 0);
    EXPECT_LT(NStringUtility::SjisLexicographicalCompare("aBc", "abd"), 0);
    EXPECT_GT(NStringUtility::SjisLexicographicalCompare("abd", "aBc"), 0);
    EXPECT_LT(NStringUtility::SjisLexicographicalCompare("aBc", "abc"), 0);  // 'B' < 'b'
    EXPECT_EQ(NStringUtility::SjisLexicographicalCompare("\x83\x41", "\x83\x42"), -1);

    // Runs of spaces count as one, a tab counts as a space, and spaces at either end are dropped.
    const char* same[][2] = {{"a  b ", "a b"}, {"  a b", "a b"}, {"a\tb", "a b"}};
    for (const auto& pair : same)
        EXPECT_EQ(NStringUtility::SjisIgnoreSpaceCompare(pair[0], pair[1]), 0) << pair[0];
    // Ignoring spaces does not mean removing them: a gap between words still differs from no gap.
    EXPECT_NE(NStringUtility::SjisIgnoreSpaceCompare("ab", "a b"), 0);
    EXPECT_NE(NStringUtility::SjisIgnoreSpaceCompare("A b", "a b"), 0);
    EXPECT_EQ(NStringUtility::SjisIgnoreCaseAndSpaceCompare("A  b ", "a B"), 0);
    EXPECT_EQ(NStringUtility::SjisIgnoreSpaceCompare("a b", "a b c"), -1);
    EXPECT_EQ(NStringUtility::SjisIgnoreSpaceCompare("a b c", "a b"), 1);
    // The first string is empty once its leading spaces are skipped, so it ends early as "ab" does
    // against "abc" above.
    EXPECT_EQ(NStringUtility::SjisIgnoreSpaceCompare("  ", "x"), -'x');
}

TEST(StringUtility, UpperAndCutSpace) {
    char out[32];
    // The result is the length without the NUL: 3 + 1 + 5 = 9.
    EXPECT_EQ(NStringUtility::SjisToUpperAndCutSpace(out, sizeof out, "  two  words  "), 9);
    EXPECT_STREQ(out, "TWO WORDS");
    EXPECT_EQ(NStringUtility::SjisToUpperAndCutSpace(out, sizeof out, "   "), 0);
    EXPECT_STREQ(out, "");
    // The trail byte 61 is also ASCII 'a'. Raising it to 41 would turn the kana into another
    // character.
    const std::string kana = "a\x83\x61";
    EXPECT_EQ(NStringUtility::SjisToUpperAndCutSpace(out, sizeof out, kana.c_str()), 3);
    EXPECT_EQ(std::string(out), "A\x83\x61");
    char small[5];
    EXPECT_EQ(NStringUtility::SjisToUpperAndCutSpace(small, sizeof small, "two words"), -1002);
    // Four letters and a NUL fill the five bytes exactly.
    EXPECT_EQ(NStringUtility::SjisToUpperAndCutSpace(small, sizeof small, "word"), 4);
}

TEST(StringUtility, PunctuationAndSpaces) {
    // The length is the number of bytes taken by the mark, or 0 for none. A period takes the
    // spaces after it when the text ends there, so ".  " gives 3, but ". word" gives 0. A
    // fullwidth space counts two: "!" and one of them make 3. The Japanese full stop "。" counts
    // even with text behind it, where "．" does not.
    struct Case {
        std::string text;
        int length;
    };
    const Case cases[] = {
        {".  ", 3},      {". word", 0},    {".", 1},        {"?", 1},        {"!" + sjis("　"), 3},
        {sjis("．"), 2}, {sjis("．a"), 0}, {sjis("ー"), 2}, {sjis("、"), 2}, {sjis("。x"), 2},
        {sjis("！"), 2}, {",x", 1},        {"-", 1},        {";", 1},        {":", 1},
        {"a", 0},        {" ", 0},         {sjis("あ"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NStringUtility::IsPunctuation(c.text.c_str()), c.length) << hexBytes(c.text);
    EXPECT_EQ(NStringUtility::IsPunctuationOrSpace(" "), 1);
    EXPECT_EQ(NStringUtility::IsPunctuationOrSpace("\n"), 1);
    EXPECT_EQ(NStringUtility::IsPunctuationOrSpace(sjis("　").c_str()), 2);
    // Unlike the period, a comma does not take the space after it.
    EXPECT_EQ(NStringUtility::IsPunctuationOrSpace(", "), 1);
    EXPECT_EQ(NStringUtility::IsZenHanSpace("x"), 0);

    // p points at the comma and the character before it is passed by itself. A hit returns the
    // place just past the comma, so a number such as 1,5 can be read on from there.
    const auto* p = reinterpret_cast<const unsigned char*>(",5");
    EXPECT_EQ(NStringUtility::IsCommaBetweenDigits('1', p), p + 1);
    EXPECT_EQ(NStringUtility::IsCommaBetweenDigits('a', p), nullptr);
    EXPECT_EQ(NStringUtility::IsCommaBetweenDigits(-1, p), nullptr);
    // The digit must follow the comma directly; a space between them makes it ordinary
    // punctuation.
    EXPECT_EQ(
        NStringUtility::IsCommaBetweenDigits('1', reinterpret_cast<const unsigned char*>(", 5")),
        nullptr);
}

}  // namespace
