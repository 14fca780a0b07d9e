#include "wb/trsdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TRSData, TextCutStaysOnCharacterBoundary) {
    // 2,047 ASCII bytes then a two-byte character: the cut may not keep its first half.
    std::string text(2047, 'a');
    text += "\x82\xA0";
    text += std::string(951, 'b');
    TRSData* r = newSData();
    ASSERT_TRUE(setTextBuffer(&r->_origTextBuffer, text.data(), text.size()));
    TRText out;
    EXPECT_EQ(getTextBuffer(out, r->_origTextBuffer), 2047);
    EXPECT_EQ(std::strlen(out), 2047u);
    freeSData(r);
}

TEST(TRSData, SetSDataSkipsEmptyTextsAndZeroNumbers) {
    TRSData* r = newSData();
    r->_kind = 7;
    setSData(r, "orig", "", 0, 0, 3, "prim");
    EXPECT_STREQ(r->_origTextBuffer, "orig");
    EXPECT_EQ(r->_tranTextBuffer, nullptr);
    EXPECT_STREQ(r->_primTextBuffer, "prim");
    EXPECT_EQ(r->_kind, 7);
    EXPECT_EQ(r->_type, 3);
    freeSData(r);
}

TEST(TRSData, PhraseTableOfCountZeroIsAbsent) {
    TRPhrase p{};
    int16_t* field = nullptr;
    setPhraseBuffer(&field, &p);
    EXPECT_EQ(field, nullptr);
    p.count = 1;
    p.entries[0] = {1, 2, 5};
    setPhraseBuffer(&field, &p);
    TRPhrase out{};
    getPhraseBuffer(&out, field);
    EXPECT_EQ(out.count, 1);
    EXPECT_EQ(out.entries[0].end, 5);
    freePhraseBuffer(&field);
}
