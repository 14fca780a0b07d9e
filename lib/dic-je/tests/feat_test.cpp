/*
 * Checks the conversion between feature names and je codes in both directions, and the order of
 * the two tables behind it. The converters remember what they have given and answer null for a
 * repeat, so a test that calls one directly clears that memory first.
 */
#include <gtest/gtest.h>

#include <string>

#include "wb/dicje/code.h"
#include "wb/dicje/feat.h"

namespace {

TEST(Feat, EjToJeWritesASharedFeatureOnce) {
    feat_clear_je();
    ASSERT_NE(feat_conv_ej("BUILDING"), nullptr);
    EXPECT_STREQ(feat_conv_ej("BUILDING") ? "again" : "none", "none");
    feat_clear_je();
    std::string written;
    // BUILDING writes XART; later names with the same code give null, so four names leave two
    // codes.
    for (const char* f : {"BUILDING", "COMPUTER", "MEDICINE", "HUMAN"})
        if (const char* je = feat_conv_ej(f)) written += std::string(je) + ";";
    EXPECT_EQ(written, "XART;HUM;");
    EXPECT_EQ(feat_conv_ej("human"), nullptr);
    EXPECT_EQ(feat_conv_ej("NOSUCH"), nullptr);
    EXPECT_EQ(feat_conv_ej(nullptr), nullptr);
}

TEST(Feat, JeToEj) {
    char out[256];
    const uint16_t plants[] = {VAL_FLO, VAL_TRE};
    EXPECT_EQ(wb::dicje::featStr(plants, 2, out, sizeof out), 1);
    EXPECT_STREQ(out, "PLANT");
    const uint16_t ins[] = {VAL_INS};
    // No name for this code: the count is 0 and the PLANT left in out is wiped.
    EXPECT_EQ(wb::dicje::featStr(ins, 1, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    const uint16_t mixed[] = {VAL_HUM, VAL_XANI, VAL_BIR, VAL_DUR, VAL_XART};
    EXPECT_EQ(wb::dicje::featStr(mixed, 5, out, sizeof out), 3);
    EXPECT_STREQ(out, "HUMAN,ANIMAL,PERIOD");
    feat_clear_ej();
    EXPECT_STREQ(feat_conv_je(VAL_PLA), "PLANT");
    EXPECT_EQ(feat_conv_je(VAL_XPLA), nullptr);
    EXPECT_EQ(feat_conv_je(VAL_N), nullptr);
}

TEST(Feat, TablesInTheirOrders) {
    feat_clear_je();  // the tables are complete once any function ran
    int n = 0;
    for (; je_feat_tab[n].code; ++n) {
        const char* name = cd_get_name_bycode(je_feat_tab[n].code);
        ASSERT_NE(name, nullptr) << n;
        if (n) {
            const char* prev = cd_get_name_bycode(je_feat_tab[n - 1].code);
            const bool px = prev[0] == 'X', nx = name[0] == 'X';
            // Names starting with X come last; false < true lets the step from the plain group to
            // the X group happen whatever the letters.
            EXPECT_TRUE(px < nx || (px == nx && std::string(prev) < name)) << prev << " " << name;
        }
    }
    EXPECT_EQ(n, 84);
    int m = 0;
    for (; ej_feat_tab[m].name; ++m) {
        EXPECT_NE(ej_feat_tab[m].je, 0xFFFF) << ej_feat_tab[m].name;
        if (m) {
            EXPECT_LT(std::string(ej_feat_tab[m - 1].name), ej_feat_tab[m].name);
        }
    }
    EXPECT_EQ(m, 33);
}

}  // namespace
