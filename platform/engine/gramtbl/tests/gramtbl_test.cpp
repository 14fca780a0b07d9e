/*
 * Checks part-of-speech names by converting their Shift-JIS bytes to UTF-8, and the codes for
 * refused input.
 */
#include <gtest/gtest.h>

#include "wb/engine/gramtbl.h"
#include "wb/sjis_convert.h"

namespace {

TEST(GramTbl, PartOfSpeechNames) {
    char name[32];
    ASSERT_EQ(posid2posname(PosID_Verb, name), 0);
    EXPECT_EQ(wb::text::sjisToUtf8(name), "動詞");
    ASSERT_EQ(posid2posname(PosID_Noun, name), 0);
    EXPECT_EQ(wb::text::sjisToUtf8(name), "名詞");
    ASSERT_EQ(posid2posname(PosID_Other, name), 0);
    EXPECT_EQ(wb::text::sjisToUtf8(name), "その他");
    // One past the last id; name still holds その他, so the next check proves the failure cleared it.
    EXPECT_EQ(posid2posname(PosID_Count, name), -1);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(load_gramtbl("/nonexistent/rules"), kTDErrNoRules);
}

}  // namespace
