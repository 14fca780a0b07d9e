/*
 * Checks the word aligner from the bottom up: how it cuts a text into tokens, then how it matches
 * the tokens of two texts and reports the stretches that differ. Results are byte offsets and
 * lengths, so the helpers cut the substrings back out and the tables can compare readable text. A
 * WordAligner keeps the alignment of its last comparison, and later queries on the same object can
 * use it; the free functions write into arrays of the caller instead. The later tests cover array
 * capacity, very long texts and two threads aligning at once.
 */
#include "transmem/manager/word_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sjis.h"

namespace {

using namespace quintaris::wordalign;
using Variant = WordAligner::Variant;

// Cuts the tokens back out of the text by their records. There are two more records than tokens,
// one at each end, so the tokens are records 1 to n and the last record starts at the end of the
// text. "12, 13" gives 3 tokens and 5 records, the last starting at 6.
std::vector<std::string> tokens(const std::string& text, Variant variant,
                                WordAligner::Options options = WordAligner::Options()) {
    WordAligner aligner(variant, options);
    std::vector<WordPosInfo> records;
    const int n = aligner.str_sepa(text.c_str(), records);
    EXPECT_EQ(static_cast<int>(records.size()), n + 2) << text;
    EXPECT_EQ(records.back().start, static_cast<int>(text.size())) << text;
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(text.substr(records[i].start, records[i].length));
    return out;
}

using Tokens = std::vector<std::string>;

TEST(WordDiffTokens, EnglishNumbersWordsAndMarks) {
    struct Case {
        const char* text;
        Tokens tokens;
    };
    // A comma or period stays inside a number only when a digit follows, so "1,234.5" is one token
    // while the comma of "12, 13" stands alone. A tag is one token with any tags nested in it, and
    // one that is never closed runs on as "<$open"; "<<" opens no tag and gives two tokens.
    const Case cases[] = {
        {"It costs 1,234.5 now", {"It", "costs", "1,234.5", "now"}},
        {"pay $100 today", {"pay", "$100", "today"}},
        {"12, 13", {"12", ",", "13"}},
        {"This is a pen.", {"This", "is", "a", "pen", "."}},
        {"Really?!", {"Really", "?!"}},
        {"...", {"..."}},
        {"a-b;c", {"a", "-", "b", ";", "c"}},
        {"take <$n=1> and <b>bold</b>", {"take", "<$n=1>", "and", "<b>", "bold", "</b>"}},
        {"x <$t=<i>y</i>> z", {"x", "<$t=<i>y</i>>", "z"}},
        {"a <$open", {"a", "<$open"}},
        {"a <> b", {"a", "<>", "b"}},
        {"a << b", {"a", "<", "<", "b"}},
        {"  lead and trail \t", {"lead", "and", "trail"}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.text, Variant::English), c.tokens) << c.text;
    // Under the punctuation option the final mark goes, and a last token of marks only too.
    WordAligner::Options punctuation{false, true, false};
    EXPECT_EQ(tokens("This is a pen.", Variant::English, punctuation),
              (Tokens{"This", "is", "a", "pen"}));
    EXPECT_EQ(tokens("pen !", Variant::English, punctuation), (Tokens{"pen"}));
}

TEST(WordDiffTokens, JapaneseNumeralsAndCharacters) {
    struct Case {
        std::string text;
        Tokens tokens;
    };
    // A run of numerals is one token, and so is a run of ASCII letters, while other characters are
    // one token each. The full-width comma joins digits only when another digit follows: "１，０００"
    // stays whole, "１，個" splits in three. 万 with no numeral before it stands alone, and full-width
    // spaces at the end give no token.
    const Case cases[] = {
        {sjis("三千五百円"), {sjis("三千五百"), sjis("円")}},
        {sjis("１，０００個"), {sjis("１，０００"), sjis("個")}},
        {sjis("１，個"), {sjis("１"), sjis("，"), sjis("個")}},
        {sjis("万円"), {sjis("万"), sjis("円")}},
        {sjis("一万二千"), {sjis("一万二千")}},
        {sjis("値段は1,234.5です"),
         {sjis("値"), sjis("段"), sjis("は"), "1,234.5", sjis("で"), sjis("す")}},
        {sjis("ABCの本"), {"ABC", sjis("の"), sjis("本")}},
        {sjis("終わり。　　"), {sjis("終"), sjis("わ"), sjis("り"), sjis("。")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokens(c.text, Variant::Japanese), c.tokens) << fromSjis(c.text);
    // Only the middle option, the one for punctuation, is set; it drops the closing 。 from the
    // tokens.
    WordAligner::Options punctuation{false, true, false};
    EXPECT_EQ(tokens(sjis("本です。"), Variant::Japanese, punctuation),
              (Tokens{sjis("本"), sjis("で"), sjis("す")}));
}

TEST(WordDiffTokens, PunctuationOptionMarksSeparatorsIgnorable) {
    WordAligner aligner(Variant::Japanese, {false, true, false});
    std::vector<WordPosInfo> records;
    const std::string text = sjis("あ、い") + " -; <$n> , x";
    ASSERT_EQ(aligner.str_sepa(text.c_str(), records), 7);
    // The seven tokens are あ, 、, い, "-;", the tag, the comma and x. Of these 、 and "-;" are
    // ignorable, but the single ASCII comma after the tag is not.
    const bool ignorable[] = {false, true, false, true, false, false, false};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(records[i + 1].ignorable, ignorable[i]) << i;
    // Record 0 comes before the first token, so the fifth token, the tag, is record 5.
    EXPECT_TRUE(records[5].tag);
}

TEST(WordDiffTokens, TheRestAfter508TokensIsOneToken) {
    std::string text;
    for (int i = 0; i < 600; ++i) text += "w" + std::to_string(i) + " ";
    const Tokens t = tokens(text, Variant::English);
    // Words w0 to w507 are tokens of their own; the other 92 share the last one, with the spaces
    // between them.
    ASSERT_EQ(t.size(), 509u);
    EXPECT_EQ(t[507], "w507");
    EXPECT_EQ(t[508].substr(0, 10), "w508 w509 ");
}

// The count is the raw return value, so it can be a negative error code, and then there are no
// pairs.
struct Portions {
    int count;
    std::vector<std::pair<std::string, std::string>> pairs;
};

// Runs the Japanese or the English function and turns its offsets into text. The inflection flag
// reaches only the Japanese one; the English function has no such parameter.
Portions diff(const std::string& a, const std::string& b, bool japanese = false,
              bool ignoreCase = false, bool ignorePunctuation = false, bool inflection = false) {
    // Each portion takes two ints, start and length, so 256 ints hold up to 128 portions for each
    // text.
    int out1[256], out2[256];
    const int n = japanese ? jword_diff_option(a.c_str(), b.c_str(), out1, out2, 256, ignoreCase,
                                               ignorePunctuation, inflection)
                           : word_diff_option(a.c_str(), b.c_str(), out1, out2, 256, ignoreCase,
                                              ignorePunctuation);
    Portions p{n, {}};
    // A negative count skips the loop. A side with no words in a portion has length 0 and gives an
    // empty string, as text 1 does where text 2 has an extra word.
    for (int k = 0; k < n; ++k)
        p.pairs.emplace_back(a.substr(out1[2 * k], out1[2 * k + 1]),
                             b.substr(out2[2 * k], out2[2 * k + 1]));
    return p;
}

TEST(WordDiff, DifferingPortions) {
    struct Case {
        const char* name;
        std::string a, b;
        bool japanese, ignoreCase, ignorePunctuation, inflection;
        int count;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    // Neighbouring changed words form one portion, as "two three" against "five six" does, while
    // an equal word between two changes keeps them apart. Plurals count as equal only with
    // inflection on: "apple" and "apples" then give 0, and of "one city" and "two cities" only the
    // first words differ. A text of nothing but spaces has no tokens, so it equals an empty one.
    const Case cases[] = {
        {"equal", "I have a pen", "I have a pen", false, false, false, false, 0, {}},
        {"changed word",
         "I have a red pen",
         "I have a blue pen",
         false,
         false,
         false,
         false,
         1,
         {{"red", "blue"}}},
        {"extra word",
         "I have a pen",
         "I have a red pen",
         false,
         false,
         false,
         false,
         1,
         {{"", "red"}}},
        {"missing word",
         "I have a red pen",
         "I have a pen",
         false,
         false,
         false,
         false,
         1,
         {{"red", ""}}},
        {"two changes",
         "a b c d e",
         "a x c y e",
         false,
         false,
         false,
         false,
         2,
         {{"b", "x"}, {"d", "y"}}},
        {"run of changes",
         "one two three four",
         "one five six four",
         false,
         false,
         false,
         false,
         1,
         {{"two three", "five six"}}},
        {"plural, English, options on",
         "the apple",
         "the apples",
         false,
         true,
         true,
         false,
         1,
         {{"apple", "apples"}}},
        {"plural, Japanese, inflection",
         "the apple",
         "the apples",
         true,
         false,
         false,
         true,
         0,
         {}},
        {"y to ies, inflection",
         "one city",
         "two cities",
         true,
         false,
         false,
         true,
         1,
         {{"one", "two"}}},
        {"final period counts",
         "This is a pen.",
         "This is a pen",
         false,
         false,
         false,
         false,
         1,
         {{".", ""}}},
        {"final period ignored",
         "This is a pen.",
         "This is a pen",
         false,
         false,
         true,
         false,
         0,
         {}},
        {"case", "The Pen", "the pen", false, false, false, false, 1, {{"The Pen", "the pen"}}},
        {"case ignored", "The Pen", "the pen", false, true, false, false, 0, {}},
        {"text 1 empty", "", "new text", false, false, false, false, 1, {{"", "new text"}}},
        {"text 2 empty", "old", "", false, false, false, false, 1, {{"old", ""}}},
        {"both empty", "", "   ", false, false, false, false, 0, {}},
        {"Japanese character",
         sjis("本を読む"),
         sjis("本を買う"),
         true,
         false,
         false,
         false,
         1,
         {{sjis("読む"), sjis("買う")}}},
    };
    for (const Case& c : cases) {
        const Portions p =
            diff(c.a, c.b, c.japanese, c.ignoreCase, c.ignorePunctuation, c.inflection);
        // Checked apart from the pairs because an error code and a true 0 both leave the pairs
        // empty.
        EXPECT_EQ(p.count, c.count) << c.name;
        EXPECT_EQ(p.pairs, c.pairs) << c.name;
    }
}

TEST(WordDiff, ToAndYoDoNotFoldTogether) {
    // と (82 C6) and よ (82 E6) differ only in bit 0x20 of the trail byte.
    EXPECT_EQ(diff(sjis("とる"), sjis("よる"), true, true, false, true).count, 1);
    EXPECT_EQ(diff(sjis("とる"), sjis("よる"), true, true, true, false).count, 1);
    EXPECT_EQ(diff("a" + sjis("と"), "A" + sjis("よ"), false, true, false, false).count, 1);
    // The control for the line above: with と on both sides the count is 0, so the 1 there comes
    // from the kana and not from the letter, which folds.
    EXPECT_EQ(diff("a" + sjis("と"), "A" + sjis("と"), false, true, false, false).count, 0);
    // Letters still fold, and only letters: "[" (5B) is not "{" (7B).
    EXPECT_EQ(diff("ABC", "abc", true, true, false, true).count, 0);
    EXPECT_EQ(diff("a[", "a{", false, true, false, false).count, 1);
}

TEST(WordDiff, PortionsAndTokensRecordTheAlignment) {
    WordAligner aligner(Variant::English);
    ASSERT_EQ(aligner.do_word_diff("I have a pen", "I have a red pen"), 3);
    EXPECT_EQ(aligner.ndiff(), 1);
    const auto& p1 = aligner.portions1();
    const auto& p2 = aligner.portions2();
    // Portion k of one text faces portion k of the other, so an insertion needs an empty entry in
    // text 1, placed where the next token starts.
    EXPECT_EQ(p1[0].flag, kPortionEqual);
    EXPECT_EQ(p1[1].flag, kPortionEmpty);
    EXPECT_EQ(p1[1].start, 9);  // where "pen" starts in text 1
    EXPECT_EQ(p1[1].length, 0);
    EXPECT_EQ(p2[1].flag, kPortionChanged);
    EXPECT_EQ(p2[1].start, 9);
    EXPECT_EQ(p2[1].length, 3);
    // Tokens count from 1 in the records, but portions and places inside a portion count from 0.
    // Record 4 is "pen" in text 1 and "red" in text 2; "a" is record 3 and the third word of its
    // portion, hence 2.
    EXPECT_EQ(aligner.words1()[4].portion, 2);
    EXPECT_EQ(aligner.words2()[4].portion, 1);
    EXPECT_EQ(aligner.words2()[3].indexInPortion, 2);

    int position[2] = {10, 0};  // inside "pen" of text 1
    int result[2] = {0, 0};
    // Null texts mean the alignment of the last do_word_diff is used again. Offset 10 is one byte
    // into "pen", which starts at 9 in text 1 and at 13 in text 2, so the answer is 14.
    EXPECT_EQ(aligner.column_diff(nullptr, nullptr, position, result), 1);
    EXPECT_EQ(result[0], 14);  // same offset inside "pen" of text 2
    EXPECT_EQ(result[1], kPortionEqual);
    position[0] = 12;  // past the last token
    aligner.column_diff(nullptr, nullptr, position, result);
    // A position behind the last token maps to the end of text 2, which is 16 bytes long.
    EXPECT_EQ(result[0], 16);
    position[0] = 3;  // inside "have"
    // Passing texts replaces the kept alignment. Inside a changed portion no offset is carried
    // over: position 3 in "have" maps to 2, the start of "had". The second int of position is an
    // output and receives the flag of the text 1 side.
    aligner.column_diff("I have a red pen", "I had a blue pen", position, result);
    EXPECT_EQ(result[0], 2);
    EXPECT_EQ(result[1], kPortionChanged);
    EXPECT_EQ(position[1], kPortionChanged);
}

TEST(WordDiff, RangesMapToText2) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        std::vector<int> ranges;
        std::vector<int> entries;  // count, then kind, start, length
    };
    // Ranges are a count followed by start and length pairs in text 1, and one range can give
    // several entries. In the first case 9, 7 covers "red pen", which becomes a changed entry for
    // "blue" at 9 and an equal one for "pen" at 14, so two ranges give three entries. A word with
    // no counterpart gives kRangeNothing with length 0, at the place in text 2 where it would have
    // stood.
    const Case cases[] = {
        {"equal and changed",
         "I have a red pen",
         "I have a blue pen today",
         {2, 0, 6, 9, 7},
         {3, kRangeEqual, 0, 6, kRangeChanged, 9, 4, kRangeEqual, 14, 3}},
        {"added before",
         "a pen",
         "a red pen",
         {1, 2, 3},
         {2, kRangeAddedBefore, 2, 3, kRangeEqual, 6, 3}},
        {"nothing corresponds", "a red pen", "a pen", {1, 2, 3}, {1, kRangeNothing, 2, 0}},
    };
    for (const Case& c : cases) {
        // Room for the count and eight entries of three ints. The filler -7 would show up in the
        // comparison if an expected value had not been written.
        std::vector<int> out(1 + 3 * 8, -7);
        EXPECT_GE(portion_diff(c.a, c.b, c.ranges.data(), out.data(), static_cast<int>(out.size())),
                  0)
            << c.name;
        // Keeps only the part that the returned count covers; three entries leave 10 ints.
        out.resize(1 + 3 * out[0]);
        EXPECT_EQ(out, c.entries) << c.name;
    }
    // Four ints hold the count and one entry, but these ranges need three entries, so the call
    // reports -1002.
    int small[4];
    const int ranges[] = {2, 0, 6, 9, 7};
    EXPECT_EQ(portion_diff("I have a red pen", "I have a blue pen", ranges, small, 4), -1002);
    int position[2] = {0, 0}, result[2];
    EXPECT_EQ(jcolumn_diff(nullptr, "x", position, result), -1);
    EXPECT_EQ(jcolumn_diff(sjis("本を読む").c_str(), sjis("本を買う").c_str(), position, result),
              1);
    EXPECT_EQ(result[0], 0);
}

TEST(WordDiff, OutputsHaveACapacity) {
    int out1[8], out2[8];
    // The capacity counts ints, not portions. A capacity of 3 is refused with -1, although the
    // single difference would take only 2.
    EXPECT_EQ(word_diff("a b c", "a x c", out1, out2, 3), -1);
    // Three portions differ, a to x, c to y and e to z, which takes 6 ints for each text: 4 are
    // too few and 6 just fit.
    EXPECT_EQ(word_diff("a b c d e", "x b y d z", out1, out2, 4), -1002);
    EXPECT_EQ(word_diff("a b c d e", "x b y d z", out1, out2, 6), 3);
    // With null arrays the call only counts, so a caller can ask for the size first. Either array
    // may also be left out alone, as in the next call.
    EXPECT_EQ(word_diff("a b c d e", "x b y d z", nullptr, nullptr, 0), 3);
    EXPECT_EQ(word_diff("a b c d e", "x b y d z", out1, nullptr, 6), 3);
    // The third portion's start in text 1, where "e" stands at offset 8.
    EXPECT_EQ(out1[4], 8);
}

TEST(WordDiff, LongTextsDoNotWrap) {
    // The longest alignment the token limit allows, with pattern tags making every run dear:
    // every token lands in exactly one portion, in order, and the sides never overlap.
    std::string a, b;
    // The a and b tags have no name in common, so no token matches and every portion must be a
    // differing one.
    for (int i = 0; i < 600; ++i) {
        a += "<$a" + std::to_string(i) + "> ";
        b += "<$b" + std::to_string(i) + "> ";
    }
    WordAligner aligner(Variant::English);
    const int portions = aligner.do_word_diff(a.c_str(), b.c_str());
    ASSERT_GT(portions, 0);
    EXPECT_EQ(aligner.ndiff(), portions);
    for (const auto* side : {&aligner.portions1(), &aligner.portions2()}) {
        int end = 0;
        for (const DiffPosInfo& d : *side) {
            // A portion may start no earlier than the one before it ended, so the portions of a
            // text stay in order and do not overlap.
            EXPECT_GE(d.start, end);
            end = d.start + d.length;
        }
    }
    for (const auto* words : {&aligner.words1(), &aligner.words2()}) {
        // 508 single tokens, one token for the rest, and the records at both ends make 511.
        ASSERT_EQ(words->size(), 511u);
        // Compares neighbouring tokens only, leaving out the first and last records, which are not
        // tokens.
        for (std::size_t k = 2; k + 1 < words->size(); ++k)
            EXPECT_GE((*words)[k].portion, (*words)[k - 1].portion) << k;
    }

    // Positions and lengths past 16 bits.
    const std::string tail(70000, 'x');
    int out1[8], out2[8];
    const std::string farA = "start " + tail + " mid here end";
    const std::string farB = "start " + tail + " mid there end";
    ASSERT_EQ(word_diff(farA.c_str(), farB.c_str(), out1, out2, 8), 1);
    // "start " is 6 bytes, the long word 70000 and " mid " 5, so "here" begins at 70011, beyond
    // the 65535 that 16 bits can hold.
    EXPECT_EQ(out1[0], 70011);
    EXPECT_EQ(out1[1], 4);
    EXPECT_EQ(out2[0], 70011);
    EXPECT_EQ(out2[1], 5);
    const std::string longA = "start here " + tail + "1 end";
    const std::string longB = "start here " + tail + "2 end";
    ASSERT_EQ(word_diff(longA.c_str(), longB.c_str(), out1, out2, 8), 1);
    EXPECT_EQ(out1[0], 11);
    // Here the length is what exceeds 16 bits: the x run and its final digit are one token of
    // 70001 bytes, and the differing digit makes the whole token a change.
    EXPECT_EQ(out1[1], 70001);
    EXPECT_EQ(out2[1], 70001);
}

TEST(WordDiff, ThreadsAligningAtOnceAgreeWithOneThread) {
    struct Pair {
        std::string a, b;
        bool japanese;
    };
    std::vector<Pair> pairs;
    // Each turn adds an English and then a Japanese pair, so even indexes are English and odd ones
    // Japanese; the split between the threads below relies on this.
    for (int i = 0; i < 40; ++i) {
        pairs.push_back({"the quick brown fox " + std::to_string(i) + " jumps over the lazy dog.",
                         "the quick red fox " + std::to_string(i * 7) + " jumped over a lazy dog",
                         false});
        pairs.push_back({sjis("今日は三千五百円の本を読んだ。"),
                         sjis("昨日は二千円の本を") + std::to_string(i) + sjis("冊買った。"),
                         true});
    }
    // Compares every step-th pair, starting at first. Threads with different starts write to
    // different elements of a vector that is already full size, so no lock is needed. Punctuation
    // is ignored on odd rounds only, and each round overwrites the last, so what remains is from
    // round 19, with it ignored, in every run.
    auto run = [&](std::size_t first, std::size_t step, std::vector<Portions>& out) {
        for (int round = 0; round < 20; ++round)
            for (std::size_t k = first; k < pairs.size(); k += step)
                out[k] = diff(pairs[k].a, pairs[k].b, pairs[k].japanese, true, round % 2, true);
    };
    std::vector<Portions> alone(pairs.size()), together(pairs.size());
    run(0, 1, alone);
    // Even pairs on one thread, odd on the other: English and Japanese at the same time.
    std::thread even([&] { run(0, 2, together); });
    std::thread odd([&] { run(1, 2, together); });
    // Both threads must be finished before their results are read below.
    even.join();
    odd.join();
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        EXPECT_EQ(together[k].count, alone[k].count) << k;
        EXPECT_EQ(together[k].pairs, alone[k].pairs) << k;
    }
}

}  // namespace
