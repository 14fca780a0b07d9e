// The reading aid's word links and word blocks, over a scripted engine.
#include <gtest/gtest.h>

#include "wb/webaids/aids/trrodevura_equiv.h"

namespace wb::webaids {
namespace {

using R = wb::TextRange;

// Tab and line feed are left alone at both ends, and the space inside "a b" stays.
TEST(RodevuraEquivTest, TrimmingTakesOffAsciiAndIdeographicSpacesOnly) {
    const struct {
        QString text;
        QString trimmed;
    } cases[] = {
        {QStringLiteral("  a b  "), QStringLiteral("a b")},
        {QStringLiteral("\u3000x\u3000 "), QStringLiteral("x")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("\tabc\n"), QStringLiteral("\tabc\n")},
        {QString(), QString()},
    };
    // QString treats null and empty as equal, so the all-spaces case does not fix which of the two
    // comes back.
    for (const auto& c : cases) EXPECT_EQ(TRTrimWhiteSpace(c.text), c.trimmed) << c.text.toStdString();
}

// Two ranges touch when one ends exactly where the next starts: {3,2} ends at 5, where {5,4}
// starts, which gives {3,6}. That ends at 9, so {12,3} stays on its own. {3,4} ends at 7, past the
// start of {5,4}, so these two overlap and are only sorted.
TEST(RodevuraEquivTest, TranslationRangesAreSortedAndTouchingOnesJoined) {
    const struct {
        const char* name;
        QList<R> in;
        QList<R> out;
    } cases[] = {
        {"touching joined", {{5, 4}, {3, 2}, {12, 3}}, {{3, 6}, {12, 3}}},
        {"a chain", {{2, 1}, {0, 1}, {1, 1}}, {{0, 3}}},
        {"overlapping kept apart", {{5, 4}, {3, 4}}, {{3, 4}, {5, 4}}},
        // Same start: the shorter first, whatever the input order.
        {"same start", {{3, 2}, {3, 1}}, {{3, 1}, {3, 2}}},
        {"none", {}, {}},
    };
    // The input is given unsorted on purpose; in the chain case all three ranges meet only once
    // they are in order.
    for (const auto& c : cases) EXPECT_EQ(TRMergeTouchingRanges(c.in), c.out) << c.name;
}

// An engine that links the words of `words` (original range, translation range) and answers
// every other position with an error; it records the positions asked.
struct ScriptedEngine {
    // The index of an entry serves as its word number, and with overlapping entries the first in
    // the list answers.
    QList<QPair<R, R>> words;
    QList<int> asked;
    TRRodevuraEquivSource source() {
        // The function captures this, so the engine has to outlive the source made from it.
        return {[this](int position, QList<R>& org, QList<R>& tran, int& wordNumber) {
                    asked << position;
                    for (int i = 0; i < words.size(); ++i) {
                        if (!words[i].first.contains(position)) continue;
                        org = {words[i].first};
                        tran = {words[i].second};
                        wordNumber = i;
                        // 0 reports a hit. The 1 below is the error answer and leaves the output
                        // arguments as they were.
                        return 0;
                    }
                    return 1;
                },
                [](int wordNumber) { return QStringList{QStringLiteral("01w%1").arg(wordNumber)}; }};
    }
};

TEST(RodevuraEquivTest, EveryPrefixIsProbedAndAOneLetterFirstWordIsLinked) {
    ScriptedEngine engine;
    // "I am here." -> "watashi wa koko" (ASCII: byte positions are character positions)
    engine.words = {{{0, 1}, {0, 7}}, {{2, 2}, {8, 2}}, {{5, 4}, {11, 4}}};
    const auto infos = TRBuildEquivInfos(QStringLiteral("I am here."), engine.source());
    // The text has ten characters, so positions 0 to 9 are asked. Position 0 hits "I", 2 and 3 hit
    // "am", 5 to 8 hit "here", and the spaces and the full stop get the error answer. Repeated
    // hits on a word must leave one link, so three remain.
    EXPECT_EQ(engine.asked, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(infos.size(), 3);
    EXPECT_EQ(infos[0], (TRRodevuraEquivInfo{{0, 1}, {{0, 7}}, 0, {QStringLiteral("01w0")}}));
    EXPECT_EQ(infos[1].orgRange, (R{2, 2}));  // "am" once, though probed twice
    EXPECT_EQ(infos[2].wordNumber, 2);
}

TEST(RodevuraEquivTest, TwoByteCharactersAreProbedAtTheirLastByte) {
    ScriptedEngine engine;
    const auto infos = TRBuildEquivInfos(QStringLiteral("猫がa"), engine.source());
    EXPECT_TRUE(infos.isEmpty());
    // Each of the two Japanese characters counts as two bytes: they take positions 0-1 and 2-3,
    // and "a" takes 4. Asking at the last byte of each gives 1, 3 and 4.
    EXPECT_EQ(engine.asked, (QList<int>{1, 3, 4}));
}

TEST(RodevuraEquivTest, AnAnswerOutsideTheOriginalIsNoLink) {
    ScriptedEngine engine;
    // The range contains both positions of "Hi" but runs to 40, far past the two characters of the
    // original, so the answer is dropped.
    engine.words = {{{0, 40}, {0, 1}}};
    EXPECT_TRUE(TRBuildEquivInfos(QStringLiteral("Hi"), engine.source()).isEmpty());
}

TEST(RodevuraEquivTest, BlocksFollowTheLinksWithTheGapsBetween) {
    // With one letter per position the expected ruby can be read off the ranges: {3,6} is "defghi"
    // and {12,3} is "mno".
    const QString translation = QStringLiteral("abcdefghijklmnop");
    const struct {
        const char* name;
        QString original;
        QList<TRRodevuraEquivInfo> infos;
        // A block for unlinked text has the word number -1, a single space as ruby and its text
        // trimmed, as with " am " becoming "am". Its last member is true between two links and
        // false for the rest after the last link.
        QList<TRRodevuraBlock> blocks;
    } cases[] = {
        {"no links", QStringLiteral("Hello."), {}, {}},
        {"merged parts make the ruby",
         QStringLiteral("Cat"),
         {{{0, 3}, {{3, 6}, {12, 3}}, 4, {QStringLiteral("01cat")}}},
         {{QStringLiteral("Cat"), {QStringLiteral("defghi"), QStringLiteral("mno")}, 4,
           {QStringLiteral("01cat")}, true}}},
        {"gaps and the rest",
         QStringLiteral("I am here."),
         {{{0, 1}, {{0, 1}}, 0, {}}, {{5, 4}, {{2, 2}}, 2, {}}},
         {{QStringLiteral("I"), {QStringLiteral("a")}, 0, {}, true},
          {QStringLiteral("am"), {QStringLiteral(" ")}, -1, {}, true},
          {QStringLiteral("here"), {QStringLiteral("cd")}, 2, {}, true},
          {QStringLiteral("."), {QStringLiteral(" ")}, -1, {}, false}}},
        {"trailing spaces: a last empty block",
         QStringLiteral("Hi  "),
         {{{0, 2}, {{0, 1}}, 0, {}}},
         {{QStringLiteral("Hi"), {QStringLiteral("a")}, 0, {}, true},
          {QString(), {QStringLiteral(" ")}, -1, {}, false}}},
        {"a link inside the one before is skipped",
         QStringLiteral("ab cd"),
         {{{0, 5}, {{0, 1}}, 0, {}}, {{3, 2}, {{1, 1}}, 1, {}}},
         {{QStringLiteral("ab cd"), {QStringLiteral("a")}, 0, {}, true}}},
        {"a blank gap makes no block",
         QStringLiteral("a  b"),
         {{{0, 1}, {{0, 1}}, 0, {}}, {{3, 1}, {{1, 1}}, 1, {}}},
         {{QStringLiteral("a"), {QStringLiteral("a")}, 0, {}, true},
          {QStringLiteral("b"), {QStringLiteral("b")}, 1, {}, true}}},
    };
    // A link has to start at or after the end of the one before to get a block. In "ab cd" the
    // first link covers 0 to 5, so the second, starting at 3, is passed over.
    for (const auto& c : cases)
        EXPECT_EQ(TRLayoutRodevuraBlocks(c.original, translation, c.infos), c.blocks) << c.name;
}

}  // namespace
}  // namespace wb::webaids
