/*
 * Builds dictionary records in memory and checks the text that decoding gives, in the listing form
 * and in the one-line form. A test starts from withEntry, allocates items in the record's tables
 * with ud_new_one, chains them with ud_put_one and names the finished one in curPattern or
 * curTranslation before the store call hangs it on the entry. Japanese text goes in through sj and
 * comes back through u8 for comparing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "test_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/decode.h"

using wb::dicje::test::sj;
using wb::dicje::test::u8;

namespace {

// Records come from ud_alloc, so the smart pointer has to end them with ud_free, not delete.
struct RecFree {
    void operator()(UdRecord* r) const { ud_free(r); }
};
using Rec = std::unique_ptr<UdRecord, RecFree>;

// A failed default position is reported by EXPECT and the record still returned, since ASSERT
// cannot leave a function that returns a value.
Rec withEntry(const std::string& head, int pos) {
    Rec r(ud_alloc());
    ud_new_entry(r.get(), head.c_str());
    EXPECT_EQ(ud_default_pos(r.get(), pos), 0);
    return r;
}

std::string pos(const UdRecord* r) { return u8(wb::dicje::decodePos(r, 0)); }

TEST(Decode, HeadwordLines) {
    EXPECT_EQ(is_need_quote("apple"), 0);
    // The result is the quote character to use, or 0 for none: a blank asks for double quotes, a
    // double quote inside asks for single ones.
    EXPECT_EQ(is_need_quote("New York"), '"');
    EXPECT_EQ(is_need_quote("a\"b"), '\'');
    EXPECT_EQ(is_need_quote(""), '"');
    EXPECT_EQ(pos(withEntry("apple", VAL_N).get()), "*apple/N/OO/");
    EXPECT_EQ(pos(withEntry("New York", VAL_N).get()), "*\"New York\"/N/OO/");
    EXPECT_EQ(pos(withEntry("a\"b", VAL_N).get()), "*'a\"b'/N/OO/");
    // 本 holds the byte 0x7B: the listing quotes it (the one-line form does not).
    EXPECT_EQ(pos(withEntry(sj("本"), VAL_N).get()), "*\"本\"/N/OO/");
    Rec noun = withEntry(sj("りんご"), VAL_N);
    ASSERT_EQ(set_jinfo(noun.get(), VAL_N, &noun->entries[0].info, IDX_NOUN_TYPE, VAL_COMMON), 1);
    EXPECT_EQ(pos(noun.get()), "*りんご/N/OO/COMMON/");
    Rec verb = withEntry(sj("食べる"), VAL_V);
    EXPECT_EQ(pos(verb.get()), "*食べる/V/UL/");
    std::string one;
    ASSERT_TRUE(wb::dicje::decodePosForDecone(noun.get(), 0, one));
    EXPECT_EQ(u8(one), "*りんご/N/COMMON/");  // no conjugation type for nouns
    char small[4];
    // 食べる alone takes six bytes in Shift-JIS, so four cannot hold the line. An entry number that
    // does not exist gives -1 instead, even with the same small buffer.
    EXPECT_EQ(ud_decode_pos(verb.get(), 0, small, sizeof small), -1002);
    EXPECT_EQ(ud_decode_pos(verb.get(), 3, small, sizeof small), -1);
}

TEST(Decode, PatternsAndGroups) {
    Rec r = withEntry(sj("渡す"), VAL_V);
    const int p = ud_new_one(r->patterns, sizeof(UdPattern));
    r->patterns[p].pos = VAL_V;
    for (int n = 1; n <= 2; ++n) {
        const int c = ud_new_one(r->cases, sizeof(UdCase));
        r->cases[c].no = int16_t(n);
        r->cases[c].particle = int16_t(ud_set_text(r.get(), sj(n == 1 ? "が" : "を").c_str()));
        if (n == 2) {
            r->cases[c].extraKind = 1;
            ud_set_short(r.get(), &r->cases[c].feat, 9999, VAL_HUM);
            r->cases[c].optional = 1;
        }
        // 9999 lies past the end of the chain, so the case is appended and 1 prints before 2.
        ud_put_one(r->cases, sizeof(UdCase), &r->patterns[p].cases, 9999, c);
    }
    r->curPattern = int16_t(p);
    ASSERT_EQ(ud_store_patt(r.get(), 0, 0), 0);
    EXPECT_EQ(u8(wb::dicje::decodePatt(r.get(), 0, 0)), "+ 1/が (2/HUM/を)");
    EXPECT_EQ(u8(wb::dicje::decodePattForDecone(r.get(), 0, 0)), "+1/が (2/HUM/を)");

    // hand, #2 and over sharing case 2: one group; below 2 never groups.
    const int t = ud_new_one(r->translations, sizeof(UdTranslation));
    for (const char* w : {"#1", "hand", "#2", "over"}) {
        const int e = ud_new_one(r->elements, sizeof(UdElement));
        if (w[0] == '#') r->elements[e].caseNo = int16_t(w[1] - '0');
        else r->elements[e].word = int16_t(ud_set_text(r.get(), w));
        if (std::string(w) == "hand" || std::string(w) == "over") r->elements[e].caseNo = 2;
        ud_put_one(r->elements, sizeof(UdElement), &r->translations[t].elements, 9999, e);
    }
    // Position 1 counts from zero and is hand, which is why that word alone prints /V/.
    r->elements[ud_get_one(r->elements, sizeof(UdElement), r->translations[t].elements.head, 1)].epos = VAL_E_V;
    r->curTranslation = int16_t(t);
    ASSERT_EQ(ud_store_yaku(r.get(), 0, 0, 0), 0);
    std::string y;
    ASSERT_TRUE(wb::dicje::decodeYaku(r.get(), 0, 0, 0, y));
    EXPECT_EQ(y, "= 1 (hand/V/ 2 over)");
    ASSERT_TRUE(wb::dicje::decodeYakuForDecone(r.get(), 0, 0, 0, y));
    EXPECT_EQ(y, "=1 (hand/V/ 2 over)");
}

TEST(Decode, OneLineBufferSkipsWhatDoesNotFit) {
    Rec r = withEntry(sj("本"), VAL_N);
    for (const char* w : {"a-very-long-translation-of-the-word", "book"}) {
        const int t = ud_new_one(r->translations, sizeof(UdTranslation));
        const int e = ud_new_one(r->elements, sizeof(UdElement));
        r->elements[e].word = int16_t(ud_set_text(r.get(), w));
        ud_put_one(r->elements, sizeof(UdElement), &r->translations[t].elements, 0, e);
        r->curTranslation = int16_t(t);
        ASSERT_GE(ud_store_yaku(r.get(), 0, 0, 9999), 0);
    }
    char big[512];
    EXPECT_EQ(decone_buffer(r.get(), big, sizeof big), 2);
    EXPECT_EQ(u8(big), "*本/N/ + =\"a-very-long-translation-of-the-word\"/N/\n*本/N/ + =book/N/\n");
    char small[24];
    // The book line needs 18 bytes and a NUL, so it fits in 24; the longer line before it is left
    // out whole and not counted.
    EXPECT_EQ(decone_buffer(r.get(), small, sizeof small), 1);
    EXPECT_EQ(u8(small), "*本/N/ + =book/N/\n");
    FILE* f = std::tmpfile();
    set_decone_output_type(1);
    EXPECT_EQ(decone(r.get(), f), 2);
    // The output type outlives the call, so it is put back for whatever prints next.
    set_decone_output_type(0);
    std::rewind(f);
    char line[128];
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_EQ(u8(line), "本\ta-very-long-translation-of-the-word\n");
    std::fclose(f);
}

}  // namespace
