/*
 * Checks the conversions between byte positions in Shift-JIS text and character positions in
 * Unicode text, for single ranges, phrase tables and attributed text. A table entry is a level, a
 * first byte and an inclusive last byte, while a wb::TextRange is a location and a length. The
 * inputs mix one-byte and two-byte characters, so that the two kinds of position differ.
 */
#include "wb/phrase_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "phrase_table.h"

TEST(PhraseText, TextRangeToCharacterRange) {
    struct Case {
        const char* name;
        const char* text;
        uint16_t start;
        uint16_t length;
        wb::TextRange expected;
    };
    // A start inside a character gives location 0: byte 3 of "AB" plus a two-byte character yields
    // {0, 3}, since the end at byte 4 is still character 3. An end inside a character or past the
    // text gives length 0.
    const Case cases[] = {
        {"AB + two-byte char", "AB\x82\xA0", 2, 2, {2, 1}},
        {"range to the end",
         "AB\x82\xA0"
         "CD",
         2,
         4,
         {2, 3}},
        {"whole text", "\x82\xA0\x82\xA2", 0, 4, {0, 2}},
        {"start inside a char", "AB\x82\xA0", 3, 1, {0, 3}},
        {"end inside a char", "AB\x82\xA0", 0, 3, {0, 0}},
        {"beyond the text", "AB", 1, 5, {1, 0}},
        {"empty range", "ABC", 1, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a call that leaves the range unwritten fails.
        wb::TextRange r{99, 99};
        textrange_to_nsrange(c.text, {c.start, c.length}, &r);
        EXPECT_EQ(r, c.expected) << c.name << " got {" << r.location << ", " << r.length << "}";
    }
}

TEST(PhraseText, PhraseTableToCharacters) {
    // "a" + two kanji + "bc": bytes a=0, kanji 1-2 and 3-4, b=5, c=6
    const char* text =
        "a\x88\xA4\x8C\xEA"
        "bc";
    // The last entry ends at byte 2, the second half of the first kanji, which still counts as
    // character 1. The entry starting at -1 comes out as zeros but keeps its place, so the count
    // stays 4.
    const TRPhrase in = table({{3, 1, 4}, {5, -1, 2}, {2, 5, 6}, {7, 0, 2}});
    TRPhrase out;
    phrase_sjis_to_utf8_ex(text, &in, &out);
    EXPECT_EQ(out.count, 4);
    const TRPhraseEntry expected[] = {{3, 1, 2}, {0, 0, 0}, {2, 3, 4}, {7, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out.entries[i].level, expected[i].level) << "entry " << i;
        EXPECT_EQ(out.entries[i].start, expected[i].start) << "entry " << i;
        EXPECT_EQ(out.entries[i].end, expected[i].end) << "entry " << i;
    }
    TRPhrase out2;
    phrase_sjis_to_utf8_ex2(text, &in, &out2);
    EXPECT_EQ(out2.entries[0].start, 1);
    EXPECT_EQ(out2.entries[0].end, 2);
    EXPECT_EQ(out2.entries[2].start, 3);
    EXPECT_EQ(out2.entries[2].end, 4);

    int location = -1;
    int length = -1;
    rangeCnv(text, 1, 4, &location, &length);
    EXPECT_EQ(location, 1);
    EXPECT_EQ(length, 2);

    // The output still holds four entries from above, so the count has to be written even for an
    // empty table.
    TRPhrase empty{};
    phrase_sjis_to_utf8_ex(text, &empty, &out);
    EXPECT_EQ(out.count, 0);
    TRPhrase tooMany{};
    tooMany.count = 40;  // untrusted count: only the 32 entries a table holds are read
    phrase_sjis_to_utf8_ex(text, &tooMany, &out);
    EXPECT_EQ(out.count, 32);
}

TEST(PhraseText, PhraseLevels) {
    // The level is one more than the number of earlier ranges that contain the new one: {3, 2}
    // lies in both, hence level 3.
    const QList<wb::TextRange> earlier = {{0, 10}, {2, 5}};
    EXPECT_EQ(phrase_level({}, {0, 3}), "TRPhraseLevel1");
    EXPECT_EQ(phrase_level(earlier, {3, 2}), "TRPhraseLevel3");
    EXPECT_EQ(phrase_level(earlier, {0, 10}), "TRPhraseLevel2");  // equal counts as inside
    EXPECT_EQ(phrase_level(earlier, {8, 5}), "TRPhraseLevel1");   // overlaps, not inside
}

TEST(PhraseText, AttributedTranslation) {
    // "I love NY" as a kanji phrase inside an outer phrase: bytes 0-1 kanji, 2-3 kanji, "NY"
    const char* text =
        "\x88\xA4\x8C\xEA"
        "NY";
    // An entry's level becomes the attribute's value, while its nesting depth picks the key: 6
    // lies inside the first range, so it goes under level 2.
    const TRPhrase phrase = table({{4, 0, 5}, {6, 2, 3}, {9, -1, 3}});
    const wb::AttributedText t = trandata_to_attrstring_ex(text, &phrase);
    EXPECT_EQ(t.text(), QString::fromUtf16(u"\u611B\u8A9ENY"));
    wb::TextRange r;
    EXPECT_EQ(t.attributeAt("TRPhraseLevel1Key", 0, &r).toInt(), 4);
    EXPECT_EQ(r, (wb::TextRange{0, 4}));
    EXPECT_EQ(t.attributeAt("TRPhraseLevel2Key", 1, &r).toInt(), 6);
    EXPECT_EQ(r, (wb::TextRange{1, 1}));
    EXPECT_FALSE(t.attributeAt("TRPhraseLevel2Key", 0).isValid());
    EXPECT_FALSE(t.attributeAt("TRPhraseLevel3Key", 1).isValid());  // the -1 entry adds nothing

    TRPhrase none{};
    const wb::AttributedText plain = trandata_to_attrstring(text, &none);
    EXPECT_EQ(plain.text(), t.text());
    EXPECT_TRUE(plain.attributesAt(0).isEmpty());

    // Back to bytes: the same table (the empty entry left out).
    TRText bytes;
    TRPhrase back;
    attrstring_to_trandata(t, bytes, &back);
    EXPECT_STREQ(bytes, text);
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(back.entries[0].level, 4);
    EXPECT_EQ(back.entries[0].start, 0);
    EXPECT_EQ(back.entries[0].end, 5);
    EXPECT_EQ(back.entries[1].level, 6);
    EXPECT_EQ(back.entries[1].start, 2);
    EXPECT_EQ(back.entries[1].end, 3);
}

TEST(PhraseText, AttributedTextToBytesCutsAtACharacter) {
    // 4,094 ASCII bytes then a kanji: the kanji does not fit in a TRText with its NUL.
    wb::AttributedText t(QString(4094, u'a') + QString::fromUtf16(u"\u611B"));
    // Characters 4090 to 4094, the last being the kanji that is cut; the phrase is dropped whole,
    // not shortened.
    t.addAttribute("TRPhraseLevel1Key", 3, {4090, 5});
    TRText bytes;
    TRPhrase phrase;
    attrstring_to_trandata(t, bytes, &phrase);
    EXPECT_EQ(std::strlen(bytes), 4094u);
    EXPECT_EQ(phrase.count, 0);  // its phrase reaches past the cut
}
