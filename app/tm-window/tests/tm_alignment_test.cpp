// Figure and date alignment of similar hits, with the resources' date table and words.
#include "wb/tmwindow/tm_alignment.h"

#include <gtest/gtest.h>

#include "transmem/manager/tm_mgr.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"

using namespace wb::tmwindow;

namespace {

// Runs the aligner on Shift-JIS bytes, because the phrase tables hold byte offsets and a two-byte
// character would shift character positions. The helper below diffs the original against the
// query, hands the resulting table to ConvertDigitAndDate and turns both texts back to Unicode for
// comparison. The later tests call the steps beneath it directly: word lookup, splitting at date
// characters, table edits and byte matching. A table is a count followed by triples, of which the
// second and third numbers are the first and last byte, both inclusive.
std::string sj(const QString& s) { return String2SJIS(s).toStdString(); }

// The texts are filled in either way; after a refusal they must still be the inputs.
struct Aligned {
    bool ok = false;
    QString original, translation;
};

// Aligns the hit (original, translation) with the query, the original's table as a search
// stores it; on NO checks that nothing changed.
Aligned align(const QString& query, const QString& original, const QString& translation) {
    NTMMgr manager;
    const std::string q = sj(query);
    std::string o = sj(original), t = sj(translation);
    TMPhraseTable op{}, tp{};
    manager.GetPhrasesOfDiffWords(o, q, op.data());
    // The aligner gets the tables and strings by reference, so the state before the call has to be
    // copied here.
    const TMPhraseTable op0 = op, tp0 = tp;
    Aligned a;
    a.ok = ConvertDigitAndDate(manager, q, o, t, op, tp);
    a.original = sjis2unicode(QByteArray::fromStdString(o));
    a.translation = sjis2unicode(QByteArray::fromStdString(t));
    if (!a.ok) {
        EXPECT_EQ(o, sj(original));
        EXPECT_EQ(t, sj(translation));
        EXPECT_EQ(op, op0);
        EXPECT_EQ(tp, tp0);
    }
    return a;
}

}  // namespace

TEST(TMAlignment, TheResourcesHoldTheTableAndWords) {
    const DateWords& w = defaultDateWords();
    ASSERT_GE(w.pattern.size(), 114);
    EXPECT_TRUE(IsWeek(sj("Monday"), w));
    EXPECT_TRUE(IsWeek(sj("火曜日"), w));
    EXPECT_FALSE(IsWeek(sj("March"), w));
    EXPECT_TRUE(IsMonth(sj("Mar."), w));
    EXPECT_TRUE(IsMonth(sj("３月"), w));
    EXPECT_TRUE(IsDigital(sj("1,200.5"), w));
    EXPECT_TRUE(IsDigital(sj("１２"), w));
    EXPECT_FALSE(IsDigital("", w));
    EXPECT_FALSE(IsDigital(sj("12a"), w));
}

TEST(TMAlignment, FiguresAreTaggedOnBothSides) {
    // The original's tag takes the query's figure, while the translation's tag keeps its own: 1500
    // replaces 1,200 on one side and 1200 stays on the other.
    struct Case {
        QString query, original, translation;
        bool ok;
        QString taggedOriginal, taggedTranslation;
    } cases[] = {
        {"Sales were 1500 units.", "Sales were 1,200 units.", "売上は1200個。", true,
         "Sales were <$0=1500> units.", "売上は<$0=1200>個。"},
        // A two-digit year matches a four-digit one, never a three-digit one.
        {"Built in 97.", "Built in 98.", "1998年に建設。", true, "Built in <$0=97>.",
         "<$0=1998>年に建設。"},
        {"Built in 97.", "Built in 98.", "998年に建設。", false, "", ""},
        // The full stop ending the translation is not part of the figure.
        {"Add 40 items now.", "Add 30 items now.", "Total: 30.", true, "Add <$0=40> items now.",
         "Total: <$0=30>."},
        // Exact values: no rounding.
        {"Pay 5 now.", "Pay 16777217 now.", "16777216を払う。", false, "", ""},
        {"Pay 5 now.", "Pay 16777217 now.", "16777217を払う。", true, "Pay <$0=5> now.",
         "<$0=16777217>を払う。"},
        // A word that is no figure, weekday or month.
        {"I have a cat.", "I have a dog.", "犬がいる。", false, "", ""},
        {"Open on Friday.", "Open on Monday.", "月曜日に開く。", true, "Open on <$0=Friday>.",
         "<$0=月曜日>に開く。"},
        {"Due in May.", "Due in March.", "3月が期限。", true, "Due in <$0=May>.", "<$0=3月>が期限。"},
    };
    // 16777217 is 2^24 + 1, which a 32-bit float rounds to 16777216, so those two rows would come
    // out alike if the values were compared as floats.
    for (const Case& c : cases) {
        const Aligned a = align(c.query, c.original, c.translation);
        EXPECT_EQ(a.ok, c.ok) << c.query.toStdString() << " / " << c.translation.toStdString();
        // The tagged texts of a refused row are empty and mean nothing; align has already checked
        // that nothing changed.
        if (c.ok && a.ok) {
            EXPECT_EQ(a.original, c.taggedOriginal);
            EXPECT_EQ(a.translation, c.taggedTranslation);
        }
    }
}

TEST(TMAlignment, ElevenDifferingWordsAreLeftAlone) {
    const Aligned a = align("a b c d e f g h i j k.", "1 2 3 4 5 6 7 8 9 10 11.",
                            "1 2 3 4 5 6 7 8 9 10 11.");
    EXPECT_FALSE(a.ok);
}

TEST(TMAlignment, DateWordsSplitPhrases) {
    const DateWords& w = defaultDateWords();
    std::string text = sj("2024年3月5日");
    std::vector<DateSeparateInfo> records;
    ASSERT_TRUE(SeparateStringByYMDChar(text, sj("年"), records, w));
    // The cut is recorded as the bytes before the separator and the separator's own length: "2024"
    // is 4 bytes and 年 is 2. The text keeps only what follows.
    EXPECT_EQ(records.back().position, 4);
    EXPECT_EQ(records.back().length, 2);
    EXPECT_EQ(text, sj("3月5日"));
    EXPECT_FALSE(SeparateStringByYMDChar(text, sj("年"), records, w));

    // "2024年3月" at bytes 10..18 becomes "2024" and "3".
    TMPhraseTable t{};
    t[0] = 2;
    t[1] = 0, t[2] = 2, t[3] = 4;
    t[4] = 0, t[5] = 10, t[6] = 18;
    // Each record eats its piece and separator from the front of entry 1: 4 bytes give 10..13, 年
    // takes 14..15, 1 byte gives 16..16 and 月 takes 17..18.
    ASSERT_TRUE(InsertPhraseBySeparateArray(t, 1, {{4, 2}, {1, 2}}));
    const TMPhraseTable expected = {3, 0, 2, 4, 0, 10, 13, 0, 16, 16};
    EXPECT_EQ(t, expected);
    // Records longer than the entry change nothing.
    TMPhraseTable small = expected;
    // Entry 0 covers 2..4, three bytes, but the record needs 4 + 2.
    EXPECT_FALSE(InsertPhraseBySeparateArray(small, 0, {{4, 2}}));
    EXPECT_EQ(small, expected);

    const ByteRangeOf march = FindMonthRange(sj("期限は3月です"), sj("Mar"), w);
    // 期限は takes 6 bytes and 3月 takes 3. A length of 0 means that no month was found.
    EXPECT_EQ(march.location, 6);
    EXPECT_EQ(march.length, 3);
    EXPECT_EQ(FindMonthRange(sj("期限"), sj("Mar"), w).length, 0);
}

TEST(TMAlignment, ByteHelpers) {
    TMPhraseTable t{};
    t[0] = 2;
    t[1] = 0, t[2] = 0, t[3] = 1;
    t[4] = 0, t[5] = 6, t[6] = 7;
    const std::string s = "ab cd ef gh";
    // Entry 0 ends at byte 1, so four more bytes reach 5; a fifth would run into entry 1 at byte
    // 6.
    EXPECT_TRUE(CanAppendStringOnPhraseAtIndex(s, t, 0, 4));
    EXPECT_FALSE(CanAppendStringOnPhraseAtIndex(s, t, 0, 5));
    // The last entry is bounded by the text instead: bytes 8..10 are left of 11.
    EXPECT_TRUE(CanAppendStringOnPhraseAtIndex(s, t, 1, 3));
    EXPECT_FALSE(CanAppendStringOnPhraseAtIndex(s, t, 1, 4));
    EXPECT_FALSE(CanAppendStringOnPhraseAtIndex(s, t, 2, 1));
    EXPECT_TRUE(IsStringMatching(s, 3, "cd", 2));
    // Only one byte is left at 10, so a two-byte pattern cannot fit.
    EXPECT_FALSE(IsStringMatching(s, 10, "h!", 2));
    EXPECT_FALSE(IsStringMatching(s, 0, "", 0));
    std::vector<std::string> words;
    MakeSubStringArrayByPhrase(words, s, t);
    EXPECT_EQ(words, (std::vector<std::string>{"ab", "ef"}));
}
