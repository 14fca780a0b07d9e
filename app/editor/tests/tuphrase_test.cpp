/*
 * Checks how phrases are marked, nested, widened, retyped and removed in an attributed text. A
 * phrase is a range with a type and a level, kept as attributes of the text, with level 1
 * outermost; marking or removing one can shift the levels of those inside it. A refused mark
 * leaves the text unchanged and names a message, which must exist in the string table. Ranges are
 * given by word number through a helper, so the tests read in words and not in offsets.
 */
#include "wb/editor/tuphrase.h"

#include <gtest/gtest.h>

#include "wb/string_tables.h"
#include "wb/tupair.h"

namespace wb::editor {
namespace {

// The range of the n-th word (from 0) of a space-separated text; `count` words.
wb::TextRange words(const QString& s, int n, int count = 1) {
    const QStringList list = s.split(u' ');
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) start += list[i].size() + 1;
    qsizetype end = start;
    // Every word after the first adds the space before it: words 1 and 2 of the sample, "quick
    // brown", start at 4 and are 5 + 1 + 5 = 11 long.
    for (int i = n; i < n + count; ++i) end += list[i].size() + (i > n ? 1 : 0);
    return {start, end - start};
}

const QString kText = QStringLiteral("the quick brown fox jumps over the lazy dog");

// A refusal's message line shows a text of the table, never the bare key.
bool hasText(const QString& messageKey) {
    // The check relies on the lookup giving back the key itself when the table has no entry for
    // it.
    return wb::localizedString(QStringLiteral("Message"), messageKey) != messageKey;
}

TEST(PhraseTest, NestingPushesAndRefusals) {
    wb::AttributedText t(kText);
    // Two inner words of a four-word phrase: level 2.
    ASSERT_TRUE(TUPutPhrase(t, words(kText, 0, 4), 7, false).marked);
    const TUPutPhraseResult inner = TUPutPhrase(t, words(kText, 1, 2), 9, false);
    EXPECT_TRUE(inner.marked);
    EXPECT_EQ(inner.level, 2);
    EXPECT_EQ(TUGetPhrase(t, words(kText, 1).location), (TUPhraseInfo{words(kText, 1, 2), 9, 2}));

    // Four words around a one-word phrase: new level 1, the old one pushed to level 2.
    wb::AttributedText u(kText);
    ASSERT_TRUE(TUPutPhrase(u, words(kText, 5), 3, false).marked);
    // Words 4 to 7 enclose the marked word 5, so the new phrase takes level 1 and the old one
    // keeps its type but moves to level 2.
    const TUPutPhraseResult around = TUPutPhrase(u, words(kText, 4, 4), 4, false);
    EXPECT_EQ(around.level, 1);
    EXPECT_EQ(TUGetPhrase(u, words(kText, 5).location), (TUPhraseInfo{words(kText, 5), 3, 2}));
    EXPECT_EQ(TUGetPhrase(u, words(kText, 4).location), (TUPhraseInfo{words(kText, 4, 4), 4, 1}));

    // The phrase covers words 4 to 7. The first range equals it, while words 3 and 4 cross its
    // start and words 7 and 8 its end; a phrase may lie inside or around another but not overlap
    // it in part.
    const struct { wb::TextRange range; const char* key; } refusals[] = {
        {words(kText, 4, 4), "PhraseSame"},
        {words(kText, 3, 2), "PhraseIntersect"},
        {words(kText, 7, 2), "PhraseIntersect"},
    };
    for (const auto& r : refusals) {
        // A copy taken before each attempt shows that a refusal changes neither text nor
        // attributes.
        const wb::AttributedText before = u;
        const TUPutPhraseResult result = TUPutPhrase(u, r.range, 1, false);
        EXPECT_FALSE(result.marked) << r.key;
        EXPECT_EQ(result.messageKey, QString::fromLatin1(r.key));
        EXPECT_TRUE(hasText(result.messageKey)) << r.key;
        EXPECT_TRUE(u == before) << r.key;
    }
}

TEST(PhraseTest, DepthMaxAndTheCountLimit) {
    wb::AttributedText t(kText);
    // Each round drops a word at both ends: 8, 6, 4 and then 2 words, which fills the four levels.
    // Word 4 lies inside all of them and would need a fifth.
    for (int level = 0; level < 4; ++level) {
        ASSERT_TRUE(TUPutPhrase(t, words(kText, level, 8 - 2 * level), 1, false).marked) << level;
    }
    const TUPutPhraseResult deep = TUPutPhrase(t, words(kText, 4), 1, false);
    EXPECT_EQ(deep.messageKey, QStringLiteral("PhraseDepthMax"));
    EXPECT_TRUE(hasText(deep.messageKey));
    EXPECT_TRUE(deep.beep);

    // One-letter phrases: 30 present -> marked; 31 -> "PhraseMax".
    const QString letters = QString(QStringLiteral("a ")).repeated(40);
    wb::AttributedText many(letters);
    // Letter i sits at offset 2 * i, so 30 phrases fill 0 to 58. The one at 60 is the 31st and
    // still goes in; the one at 62 would be the 32nd and is refused.
    for (int i = 0; i < 30; ++i) TUPhraseSet(many, {2 * i, 1}, 1, 1);
    EXPECT_TRUE(TUPutPhrase(many, {60, 1}, 1, false).marked);
    const TUPutPhraseResult full = TUPutPhrase(many, {62, 1}, 1, false);
    EXPECT_EQ(full.messageKey, QStringLiteral("PhraseMax"));
    EXPECT_TRUE(hasText(full.messageKey));
    EXPECT_TRUE(full.beep);

    // A stored text with 40 phrases: scans stop at 32.
    wb::AttributedText stored(letters);
    for (int i = 0; i < 40; ++i) TUPhraseSet(stored, {2 * i, 1}, 1, i);
    EXPECT_EQ(TUScanPhrase(stored, {0, stored.length()}, 1).size(), kTUPhraseScanMax);
    EXPECT_EQ(TUCountPhrases(stored), kTUPhraseScanMax);
    // The count stops at 32, but that is already past the limit for marking, so a text stored with
    // more phrases is refused as well.
    EXPECT_EQ(TUPutPhrase(stored, {1, 1}, 1, false).messageKey, QStringLiteral("PhraseMax"));
}

TEST(PhraseTest, WideningRemovalAndTypeChange) {
    const QString s = QStringLiteral("a cat, sat");
    wb::AttributedText t(s);
    EXPECT_EQ(TUAdjustRangeForPhrase(t, {3, 1}), (wb::TextRange{2, 3}));  // "cat", not ","
    // Without widening the single letter at 3 is marked as given; with the last argument true the
    // range grows to the word "cat", 2 to 5, and stops before the comma.
    const TUPutPhraseResult letter = TUPutPhrase(t, {3, 1}, 5, false);
    EXPECT_EQ(letter.range, (wb::TextRange{3, 1}));
    wb::AttributedText w(s);
    EXPECT_EQ(TUPutPhrase(w, {3, 1}, 5, true).range, (wb::TextRange{2, 3}));

    // Removing the outer phrase lifts the inner one with its type and colour.
    wb::AttributedText n(kText);
    TUPutPhrase(n, words(kText, 0, 4), 7, false);
    TUPutPhrase(n, words(kText, 1, 2), 9, false);
    ASSERT_TRUE(TURemovePhrase(n, 0));
    EXPECT_EQ(TUGetPhrase(n, words(kText, 1).location), (TUPhraseInfo{words(kText, 1, 2), 9, 1}));
    EXPECT_EQ(TUGetPhrase(n, 0).level, 0);
    // The inner phrase now lives under the level 1 key, so nothing may be left under level 2; a
    // leftover would be read as a second phrase.
    EXPECT_FALSE(n.attributeAt(TUPhraseLevelKey(2), words(kText, 1).location).isValid());
    EXPECT_EQ(n.attributeAt(QString::fromLatin1(kTUBackgroundColorAttributeName),
                            words(kText, 1).location).value<QColor>(), TUPhraseColor(1));
    // The word "the" belonged to the outer phrase only, so its colour has to go with it.
    EXPECT_FALSE(n.attributeAt(QString::fromLatin1(kTUBackgroundColorAttributeName), 0).isValid());
    // Removing an inner phrase gives its range back to the enclosing phrase.
    wb::AttributedText m(kText);
    TUPutPhrase(m, words(kText, 0, 4), 7, false);
    TUPutPhrase(m, words(kText, 1, 2), 9, false);
    // Where phrases are nested, the removal takes the innermost one at the offset, so the outer
    // phrase with type 7 covers the words again.
    ASSERT_TRUE(TURemovePhrase(m, words(kText, 1).location));
    EXPECT_EQ(TUGetPhrase(m, words(kText, 1).location), (TUPhraseInfo{words(kText, 0, 4), 7, 1}));

    EXPECT_TRUE(TUChangePhraseType(n, words(kText, 1).location, 2));
    // The type is already 2 after the line above, so the second call reports that nothing changed.
    EXPECT_FALSE(TUChangePhraseType(n, words(kText, 1).location, 2));
    EXPECT_EQ(TUGetPhrase(n, words(kText, 1).location).type, 2);
    EXPECT_FALSE(TURemovePhrase(n, 0));
    // Tags from 100 to 107 map to kinds 1 to 8, the tag less 99; the next one, 108, is out of
    // range and gives 0.
    EXPECT_EQ(TUPhraseKindFromTag(100), 1);
    EXPECT_EQ(TUPhraseKindFromTag(107), 8);
    EXPECT_EQ(TUPhraseKindFromTag(108), 0);
}

}  // namespace
}  // namespace wb::editor
