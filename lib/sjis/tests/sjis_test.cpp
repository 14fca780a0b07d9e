/*
 * Pins the Shift-JIS layer to literal byte and code values, from the conversion tables up to
 * whole-string filters. The first tests fix the tables and the lookups over them. The next ones
 * fix the byte classes and hint codes, and the last ones run complete strings through the filters.
 * Most tests loop over local rows and put the failing code or case name in the message, so one bad
 * row does not hide the others. The tests share no state and can run in any order.
 */
#include "wb/sjis.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "hex.h"
#include "wb/sjis_tables.h"

namespace {

// Passes the length explicitly, so a NUL inside the input reaches the filter instead of ending the
// string here. Eight output bytes per input byte leave room for the eight-bit replacements, which
// can be as long as the seven letters of "Section".
std::string inFilter(const std::string& in, bool eightBit) {
    std::string out(in.size() * 8 + 1, '\0');
    int n = InFilter(out.data(), in.data(), static_cast<int>(in.size()), 0, eightBit ? 1 : 0);
    out.resize(n);
    return out;
}

}  // namespace

TEST(SjisTables, RowsThatDifferFromOtherMappings) {
    struct Row {
        uint16_t sjis;
        uint16_t uni;
    };
    // Shift-JIS mappings disagree on several of these signs: Windows code page 932, for one, turns
    // 0x8160 into U+FF5E, not U+301C. Swapping in a table from another source would fail here
    // first.
    const Row rows[] = {
        {0x815C, 0x2015}, {0x815F, 0x005C}, {0x8160, 0x301C}, {0x8161, 0x2016},
        {0x817C, 0x2212}, {0x8191, 0x00A2}, {0x8192, 0x00A3}, {0x81CA, 0x00AC},
        {0x82A0, 0x3042}, {0x8140, 0x3000}, {0xEAA4, 0x7199},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(vk_SjisToUni(r.sjis), r.uni) << std::hex << "sjis 0x" << r.sjis;
    }
    EXPECT_EQ(std::size(sjis_to_unicode_table), 6879u);
    EXPECT_EQ(std::size(unicode_to_sjis_table), 6942u);
    EXPECT_EQ(sjis_to_unicode_table[0].from, 0x8140);
    // Index 6878 is the last of the 6879 rows, so this and the line above pin both ends of the
    // table.
    EXPECT_EQ(sjis_to_unicode_table[6878].from, 0xEAA4);
}

TEST(SjisTables, ReverseTableIsTheInverseWithTheSingleByteAdditions) {
    int pairs = 0;
    for (const auto& row : sjis_to_unicode_table) {
        // The row for the backslash is left out of the round trip and checked on its own below.
        // The count of 6878, one less than the table's size, proves that exactly one row is
        // skipped.
        if (row.to == 0x5C) continue;
        EXPECT_EQ(vk_UniToSjis(row.to), row.from) << std::hex << "U+" << row.to;
        ++pairs;
    }
    EXPECT_EQ(pairs, 6878);
    // The yen sign owns the single byte 0x5C, so the backslash has to go to the two-byte code
    // 0x815F.
    EXPECT_EQ(vk_UniToSjis(0x00A5), 0x5C);
    EXPECT_EQ(vk_UniToSjis(0x005C), 0x815F);
    EXPECT_EQ(vk_UniToSjis(0x0041), 0x41);
    // The half-width block runs parallel to the bytes: 0xDF - 0xA1 = 0x3E, and U+FF61 + 0x3E =
    // U+FF9F.
    EXPECT_EQ(vk_UniToSjis(0xFF61), 0xA1);
    EXPECT_EQ(vk_UniToSjis(0xFF9F), 0xDF);
    EXPECT_EQ(vk_UniToSjis(0x2460), 0);  // a vendor extension: not in the table
    for (std::size_t i = 1; i < std::size(unicode_to_sjis_table); ++i) {
        ASSERT_LT(unicode_to_sjis_table[i - 1].from, unicode_to_sjis_table[i].from) << i;
    }
}

TEST(SjisTables, ComparatorsOrderRowsByTheirKeyOnly) {
    // The values run against the keys: the lower key carries 0xFFFF and the higher one 0x0001. A
    // comparator that looked at the value would give the opposite sign.
    const SjisUnicodePair low{0x8140, 0xFFFF};
    const SjisUnicodePair high{0x8141, 0x0001};
    const SjisUnicodePair sameKey{0x8140, 0x0000};
    for (auto* cmp : {sjis_to_unicode_cmp, unicode_to_sjis_cmp}) {
        EXPECT_LT(cmp(&low, &high), 0);
        EXPECT_GT(cmp(&high, &low), 0);
        EXPECT_EQ(cmp(&low, &sameKey), 0) << "the value beside the key does not count";
    }
    // Both tables are strictly ascending under their own comparator, so that a binary search
    // with it finds every row.
    for (std::size_t i = 1; i < std::size(sjis_to_unicode_table); ++i) {
        // ASSERT leaves the test at the first pair out of order, so a badly sorted table does not
        // print thousands of failures.
        ASSERT_LT(sjis_to_unicode_cmp(&sjis_to_unicode_table[i - 1], &sjis_to_unicode_table[i]), 0)
            << i;
    }
    for (std::size_t i = 1; i < std::size(unicode_to_sjis_table); ++i) {
        ASSERT_LT(unicode_to_sjis_cmp(&unicode_to_sjis_table[i - 1], &unicode_to_sjis_table[i]), 0)
            << i;
    }
}

TEST(SjisTables, SingleBytesAndUnknownCodes) {
    EXPECT_EQ(vk_AscToUni(0x5C), 0x00A5);
    EXPECT_EQ(vk_AscToUni(0x7E), 0x203E);
    EXPECT_EQ(vk_AscToUni(0xA1), 0xFF61);
    EXPECT_EQ(vk_AscToUni(0xDF), 0xFF9F);
    EXPECT_EQ(vk_AscToUni(0xA0), 0x00A0);
    EXPECT_EQ(vk_AscToUni(0x41), 0x41);
    // The two-byte lookup also takes a single kana byte: 0xB1 - 0xA1 = 0x10, which gives U+FF71.
    // Zero is its answer for a code it does not know.
    EXPECT_EQ(vk_SjisToUni(0xB1), 0xFF71);
    EXPECT_EQ(vk_SjisToUni(0x8740), 0);  // vendor extension
    EXPECT_EQ(vk_SjisToUni(0x82FF), 0);
}

// The table is indexed by code - 0x80, so one missing or extra entry would shift every text after
// it. The rows are spread from index 0 to index 127 to make such a shift show.
TEST(SjisTables, EightBitTableStaysAligned) {
    struct Row {
        unsigned char code;
        const char* text;
    };
    const Row rows[] = {{0x80, "C"},   {0x85, "..."},  {0x89, "0/00"},  {0x99, "TM"},
                        {0x9F, "Y"},   {0xA0, " "},    {0xA5, "Yen"},   {0xA7, "Section"},
                        {0xA9, "(C)"}, {0xB0, "deg."}, {0xB5, "micro"}, {0xBE, "3/4"},
                        {0xC6, "AE"},  {0xD7, "*"},    {0xD8, "PHI"},   {0xDF, "B"},
                        {0xE6, "ae"},  {0xF7, "/"},    {0xF8, "phi"},   {0xFF, "Y"}};
    for (const Row& r : rows) {
        EXPECT_STREQ(eight_bits_characters_conversion_table[r.code - 0x80], r.text)
            << std::hex << "code 0x" << int(r.code);
    }
}

TEST(SjisTables, KanaTables) {
    struct Row {
        unsigned char byte;
        uint16_t full;
    };
    const Row rows[] = {{0xA0, 0x8140}, {0xA1, 0x8142}, {0xA2, 0x8175}, {0xA4, 0x8141},
                        {0xA5, 0x8145}, {0xA6, 0x8392}, {0xA7, 0x8340}, {0xAF, 0x8362},
                        {0xB0, 0x815B}, {0xB1, 0x8341}, {0xDD, 0x8393}, {0xDE, 0x814A},
                        {0xDF, 0x814B}};
    for (const Row& r : rows) {
        EXPECT_EQ(HanKana2Zen(r.byte), r.full) << std::hex << "byte 0x" << int(r.byte);
        // The table holds only the low byte of the full-width code, and the lead byte is not in
        // it. For 0xB1 the index is 0x11, the entry is 0x41 and the full code is 0x8341.
        EXPECT_EQ(hantozen_table[r.byte - 0xA0], r.full & 0xFF) << std::hex << int(r.byte);
    }
    EXPECT_EQ(HanKana2Zen('A'), 0);
}

TEST(SjisClassifiers, ByteClasses) {
    struct Row {
        unsigned char c;
        uint16_t type;
    };
    // The rows sit mostly on the edges of the ranges: lead bytes run to 0x9F and resume at 0xE0,
    // with the half-width kana 0xA0 to 0xDF between them. 0x80 and 0xFD to 0xFF count with the
    // control bytes.
    const Row rows[] = {{0x81, 0x1000}, {0x9F, 0x1000}, {0xE0, 0x1000}, {0xFC, 0x1000},
                        {0xA0, 0x6000}, {0xDF, 0x6000}, {0x7F, 0x3000}, {0x80, 0x3000},
                        {0xFD, 0x3000}, {0xFF, 0x3000}, {'\t', 0x4000}, {'\n', 0x4000},
                        {'\v', 0x4000}, {'\f', 0x4000}, {'\r', 0x4000}, {' ', 0x4000},
                        {0x1A, 0x5000}, {0x1B, 0x5000}, {'!', 0},       {'~', 0},
                        {0x00, 0x3000}, {0x08, 0x3000}};
    for (const Row& r : rows) {
        EXPECT_EQ(GetType(r.c), r.type) << std::hex << "byte 0x" << int(r.c);
    }
    EXPECT_TRUE(IsSjis2(0x40) && IsSjis2(0x7E) && IsSjis2(0x80) && IsSjis2(0xFC));
    // 0x7F is a hole inside the trail-byte range, so a single check from 0x40 to 0xFC would accept
    // too much.
    EXPECT_FALSE(IsSjis2(0x7F) || IsSjis2(0x3F) || IsSjis2(0xFD));
    EXPECT_TRUE(IsGraph('\r') && IsGraph('~') && IsGraph(0xB1));
    EXPECT_FALSE(IsGraph(0x7F) || IsGraph(0x81) || IsGraph('\v'));
    EXPECT_TRUE(IsKaigyo('\v') && !IsKaigyo('\t'));
    EXPECT_TRUE(vk_IsKana(0xA0) && !vk_IsKana(0xE0) && vk_IsSjis1(0xE0));
}

TEST(SjisClassifiers, BreakCharacters) {
    for (unsigned char c : std::string("\t\n\v\f\r !&()*+,-./:;<=>?\\")) {
        EXPECT_EQ(IsBreak(c, 0), 1) << "char " << int(c);
        EXPECT_EQ(IsBreak(c, 1), 1) << "char " << int(c);
    }
    // Brackets and braces are the characters here whose answer depends on the second argument:
    // they break with 0 and not with 1.
    for (unsigned char c : std::string("[]{}")) {
        EXPECT_EQ(IsBreak(c, 0), 1) << c;
        EXPECT_EQ(IsBreak(c, 1), 0) << c;
    }
    for (unsigned char c : {'a', '"', '#', '$', '%', '\'', '@', '_', '|', '~', '\0'}) {
        EXPECT_EQ(IsBreak(c, 0), 0) << "char " << int(c);
    }
    EXPECT_EQ(IsBreak(0x81, 0), 0);
    EXPECT_EQ(IsBreak(0xA0, 0), 0);
}

TEST(SjisHints, BothTablesAndTheirInverses) {
    EXPECT_EQ(GetTHint(3, 1), 11);
    EXPECT_EQ(GetEHint(11, 1), 3);
    // 0x10 has the same low four bits as 0 but gives 15 where 0 gives 0, so a value of zero is
    // told apart before the bits are masked.
    EXPECT_EQ(GetTHint(0x10, 0), 15);
    EXPECT_EQ(GetTHint(0, 0), 0);
    EXPECT_EQ(GetTHint(0x13, 1), 11);  // only the low four bits choose
    EXPECT_EQ(GetTHint(9, 1), 0);
    EXPECT_EQ(GetTHint(6, 0), 0);
    // The second argument picks the table and must be the same in both directions. Types 1 to 8
    // survive the round trip in one table and 1 to 5 in the other; 9 and 6, just past the ends,
    // give 0 above.
    for (uint16_t t = 1; t <= 8; ++t) EXPECT_EQ(GetEHint(GetTHint(t, 1), 1), t) << t;
    for (uint16_t t = 1; t <= 5; ++t) EXPECT_EQ(GetEHint(GetTHint(t, 0), 0), t) << t;
    EXPECT_EQ(GetEHint(5, 1), 0);  // type 0's code has no way back
    EXPECT_EQ(GetEHint(15, 0), 0);
}

TEST(SjisText, TagCheck) {
    struct Case {
        const char* name;
        const char* text;
        int expected;
    };
    // A tag needs '<' with a later '>', and "<$" raises the answer to 2. In the lead byte case
    // 0x81 takes the '<' with it as its second byte, so the '>' is left without an opening.
    const Case cases[] = {
        {"plain", "no tags here", 0},          {"one tag", "a <b> c", 1},
        {"dollar tag", "a <$x> c", 2},         {"closing only", "a > b", 0},
        {"opening only", "a < b", 0},          {"close before open", "> <", 0},
        {"lead byte hides '<'", "\x81<x>", 0}, {"empty", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TagCheck(c.text), c.expected) << c.name;
    EXPECT_EQ(TagCheck(nullptr), 0);
}

// A return of 0 means the mark was merged into prev and there is nothing more to write; any other
// return is a character of its own. Voiced ka is the next code (0x834A to 0x834B) and semi-voiced
// ha is two further (0x836E to 0x8370), but vu lies apart at 0x8394.
TEST(SjisText, KanaConvMergesSoundMarks) {
    uint16_t prev = 0x8345;  // u
    EXPECT_EQ(KanaConv(&prev, 0xDE), 0);
    EXPECT_EQ(prev, 0x8394);  // vu
    prev = 0x834A;            // ka
    EXPECT_EQ(KanaConv(&prev, 0xDE), 0);
    EXPECT_EQ(prev, 0x834B);
    prev = 0x836E;  // ha
    EXPECT_EQ(KanaConv(&prev, 0xDF), 0);
    EXPECT_EQ(prev, 0x8370);
    prev = 0x834A;  // ka takes no semi-voiced mark
    EXPECT_EQ(KanaConv(&prev, 0xDF), 0x814B);
    EXPECT_EQ(prev, 0x834A);
    prev = 0;
    EXPECT_EQ(KanaConv(&prev, 0xDE), 0x814A);
    EXPECT_EQ(KanaConv(&prev, 'a'), 'a');
    EXPECT_EQ(KanaConv(&prev, 0xB6), 0x834A);
}

TEST(SjisText, InFilterCases) {
    struct Case {
        const char* name;
        std::string in;
        bool eightBit;
        std::string expected;
    };
    // The literal with 0x20 is split because a hex escape takes every hex digit that follows, and
    // "\x20b" would be one escape. In that case 0x20 is no valid trail byte, so only the lead 0x82
    // goes and the space stays.
    const Case cases[] = {
        {"ka + voiced mark", "\xB6\xDE", false, "\x83\x4B"},
        {"ha + semi-voiced mark", "\xCA\xDF", false, "\x83\x70"},
        {"lone voiced mark", "a\xDE", false, "a\x81\x4A"},
        {"CR LF is one LF", "a\r\nb", false, "a\nb"},
        {"CR, VT, FF are LF", "a\rb\vc\fd", false, "a\nb\nc\nd"},
        {"lead without trail dropped",
         "a\x82"
         "\x20"
         "b",
         false, "a b"},
        {"lead at end kept", "a\x82", false, "a\x82"},
        {"kanji kept", "\x88\x9F", false, "\x88\x9F"},
        {"control dropped", "a\x01\x7F\x1B b", false, "a b"},
        {"stops at NUL", std::string("ab\0cd", 5), false, "ab"},
        {"eight-bit e acute", "\xE9", true, "e"},
        {"eight-bit one half", "\xBD", true, "1/2"},
        {"eight-bit ASCII", "A\tz", true, "A\tz"},
        {"eight-bit CR LF", "a\r\nb", true, "a\nb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(inFilter(c.in, c.eightBit)), hex(c.expected)) << c.name;
}

TEST(SjisText, IsTextAndItsMidFlag) {
    struct Case {
        const char* name;
        std::string bytes;
        int text;
        int mid;
    };
    const Case cases[] = {
        {"ascii", "abc", 1, 0},
        {"kanji", "\x88\x9F\x82\xA0", 1, 0},
        {"cut after lead", "ab\x82", 1, 1},
        {"ends in CR", "ab\r", 1, 1},
        {"bad trail", "\x82\x20", 0, 0},
        {"control byte", "a\x01", 0, 0},
        {"0xFF", "a\xFF", 0, 0},
        {"empty", "", 1, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1, which is no valid answer, shows that the flag is written in every
        // case, also when the bytes are not text. It is 1 when the last byte may be half of
        // something: a lead byte, or a CR whose LF could follow.
        int mid = -1;
        const auto* b = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(IsText(b, static_cast<int>(c.bytes.size()), &mid), c.text) << c.name;
        EXPECT_EQ(mid, c.mid) << c.name;
        EXPECT_EQ(IsText(b, static_cast<int>(c.bytes.size()), nullptr), c.text) << c.name;
    }
}

TEST(SjisText, HalfWidthKatakanaRemovedOrWidened) {
    char out[64];
    // The result counts the bytes removed, not the length left: 0xB1 and 0xDE go, and four of the
    // six bytes remain.
    EXPECT_EQ(vk_StrDelHanKana(out, "a\xB1\x82\xB1z\xDE", 6), 2);
    EXPECT_EQ(hex(out), hex("a\x82\xB1z"));  // the trail byte 0xB1 of a pair stays
    EXPECT_EQ(vk_StrDelHanKana(nullptr, "\xB1\xB2", 2), 2);

    struct Case {
        const char* name;
        std::string in;
        std::string expected;
    };
    const Case cases[] = {
        {"ha + semi-voiced", "\xCA\xDF", "\x83\x70"},
        {"ha + voiced", "\xCA\xDE", "\x83\x6F"},
        {"u + voiced", "\xB3\xDE", "\x83\x94"},
        {"ka + semi-voiced is two", "\xB6\xDF", "\x83\x4A\x81\x4B"},
        {"ha then kanji", "\xCA\xE0\x40", "\x83\x6E\xE0\x40"},
        {"long vowel", "\xB0", "\x81\x5B"},
        {"ascii", "ab", "ab"},
        {"space", "\xA0", "\x81\x40"},
    };
    for (const Case& c : cases) {
        // Here the result is the number of bytes written, so the string is built from it and needs
        // no terminator. A sound mark that cannot merge stays a character: ka with a semi-voiced
        // mark gives four bytes.
        int n = vk_StrTransHanKana(out, c.in.data(), static_cast<uint16_t>(c.in.size()));
        EXPECT_EQ(hex(std::string(out, n)), hex(c.expected)) << c.name;
    }
    EXPECT_EQ(vk_StrTransHanKana(nullptr, "\xB1", 1), 0);
}

TEST(SjisEngineNames, WideningAndUtf8ToSjis) {
    EXPECT_EQ(vk_SjisHanToZen(0xB1), 0x8341);  // ｱ -> ア
    EXPECT_EQ(vk_SjisHanToZen('a'), 'a');
    char out[8];
    EXPECT_EQ(wqUTF8TOSJIS("aあい", out, sizeof out), 5);
    EXPECT_STREQ(out, "a\x82\xa0\x82\xa2");
    // Cut at a character boundary.
    EXPECT_EQ(wqUTF8TOSJIS("aあい", out, 5), 3);
    EXPECT_STREQ(out, "a\x82\xa0");
    EXPECT_EQ(wqUTF8TOSJIS(nullptr, out, 5), -1);
}
