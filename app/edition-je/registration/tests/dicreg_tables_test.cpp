/*
 * Checks the fixed tables behind the dialog's slots, conjugation types and patterns, and the
 * conversion of numbers to text. The other tests and the dialog rely on the order of the rows, not
 * just on their contents.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "wb/je/dicreg_tables.h"

using namespace wb::je;

namespace {

TEST(DicRegJeTables, SlotsConjugationsAndPatterns) {
    const struct {
        const char* label;
        const char* code;
    } pos[] = {{"名詞", "/N/"}, {"動詞", "/V/"}, {"形容(動)詞", "/A/"}, {"副詞", "/D/"},
        {"格助詞", "/JSKAK/"}, {"連体助詞", "/JSTAI/"}};
    // Asserted first, because the loop reads six rows.
    ASSERT_EQ(jePosTbl().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(jePosTbl()[i].label, sj(pos[i].label));
        EXPECT_EQ(jePosTbl()[i].code, pos[i].code);
    }
    ASSERT_EQ(jeVerbInfTbl().size(), 15u);
    // Row 13 is the type estimated for 勉強する.
    EXPECT_EQ(jeVerbInfTbl()[13].code, "S1/");
    ASSERT_EQ(jeAdjInfTbl().size(), 5u);
    EXPECT_EQ(jeAdjInfTbl()[4].code, "OO/");
    EXPECT_EQ(patternCount(verbPat()), 5);
    EXPECT_EQ(patternCount(adjPat()), 3);
    EXPECT_EQ(verbPat()[3], (PatternRow{1, 2, 4}));
    // Rows that contain one another: the longer code comes first.
    EXPECT_EQ(jeKasan()[0].code, "C/PL/");
    EXPECT_EQ(jeKasan()[2].code, "C/");
}

TEST(DicRegJeTables, AnsiItoa) {
    const struct {
        int value, radix;
        const char* text;
    } cases[] = {{0, 10, "0"}, {123, 10, "123"}, {-45, 10, "-45"}, {255, 16, "ff"}, {5, 2, "101"},
        {INT_MAX, 10, "2147483647"}, {INT_MIN, 10, "-2147483648"},
        {INT_MIN, 2, "-10000000000000000000000000000000"}, {35, 36, "z"}};
    for (const auto& c : cases) {
        // The longest case, INT_MIN in radix 2, needs 34 bytes: a sign, 32 digits and the NUL.
        char buffer[40];
        ASSERT_EQ(ANSI_itoa(c.value, buffer, c.radix), buffer) << c.text;
        EXPECT_STREQ(buffer, c.text);
    }
    char buffer[40];
    // A radix below 2 has no digits to write with, and the answer is null instead of the buffer.
    EXPECT_EQ(ANSI_itoa(5, buffer, 1), nullptr);
    EXPECT_EQ(ANSI_itoa(5, buffer, 0), nullptr);
}

}  // namespace
