/*
 * Exercises the path from dictionary source text to a UdRecord and back. Tokens and one-line
 * registrations are checked as pure text work; ud_compile then parses single lines into work slots
 * of a record, and the store and change calls move the result into the lists of entries, patterns
 * and translations. Decoding a record yields lines that compile again, which the round-trip test
 * relies on. Text is written in UTF-8 and passed through sj because the parser works on Shift-JIS
 * bytes, and u8 turns results back for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"
#include "wb/dicje/compile.h"

using wb::dicje::test::sj;
using wb::dicje::test::u8;

namespace {

TEST(Tokens, Types) {
    struct Case {
        std::string text;
        int type;
        std::string token;
        int delim, consumed;
    } cases[] = {
        {"eat/V", 2, "eat", '/', 4},
        {"12,x", 1, "12", ',', 3},
        {"'a b'=c", 2, "a b", '=', 6},
        {sj("が"), 3, sj("が"), 0, 2},
        {"$/", 0, "$", '/', 2},
        {"@eat", 0, "@", 0, 1},
        {"", -1, "", 0, 0},
        {"\xB1", -1, "", 0, 0},
        {"'open", -1, "", 0, 0},
    };
    // delim and consumed start at -1, a value no row expects, so a call that leaves them unset is
    // caught. The consumed length includes quotes and delimiter: 'a b'= takes 6 bytes for a token
    // of 3.
    for (const auto& c : cases) {
        char token[64];
        int delim = -1, consumed = -1;
        EXPECT_EQ(ud_get_token(c.text.c_str(), token, sizeof token, &delim, &consumed), c.type) << c.text;
        EXPECT_EQ(std::string(token), c.token) << c.text;
        EXPECT_EQ(delim, c.delim) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_EQ(ud_check_token("eat/V/ 2"), 0);
    EXPECT_EQ(ud_check_token(std::string(251, 'a').c_str()), -1);
    EXPECT_EQ(ud_check_token(std::string(250, 'a').c_str()), 0);
    // The arguments are the lead and trail byte of a Shift-JIS character. Full-width digits,
    // letters and some symbols map to ASCII; a kana such as 82 A0 gives 0.
    EXPECT_EQ(conv_alnumsym(0x82, 0x50), '1');
    EXPECT_EQ(conv_alnumsym(0x82, 0x60), 'A');
    EXPECT_EQ(conv_alnumsym(0x81, 0x41), ',');  // 、
    EXPECT_EQ(conv_alnumsym(0x81, 0x40), ' ');
    EXPECT_EQ(conv_alnumsym(0x82, 0xA0), 0);
}

TEST(RegSrc, OneLineRegistrations) {
    struct Case {
        std::string line;
        int rc;
        std::string head, cases, trans;
    } cases[] = {
        {"*食べる/V/UL/ +1/が 2/を =1 eat 2", 0, "*食べる/V/UL/", "+1/が 2/を", "1 eat 2"},
        {"  *本/N/ + $/HUM/ = book  ", 0, "*本/N/", "+$/HUM/", "book"},
        {"*食べる／Ｖ／ＵＬ／ ＋１／が （２／を） ＝１ eat", 0, "*食べる/V/UL/", "+1/が (2/を)", "1 eat"},
        {"*'a b'/N/OO/ + =x", 0, "*'a b'/N/", "+", "x"},
        {"*大きい/A/A1/ +1/が =1 be/V/ big/A/", 0, "*大きい/A/A1/", "+1/が", "1 be/V/ big/A/"},
        {"本/N/ + =book", -1, "", "", ""},
        {"*/N/ + =book", -1, "", "", ""},
        {"*本/X/ + =book", -1, "", "", ""},
        {"*走る/V/XX/ +1/が =run", -1, "", "", ""},
        {"*本/N/ +a/が =book", -2, "", "", ""},
        {"*本/N/ +1/が", -2, "", "", ""},
        {"*本/N/ +1/が =   ", -3, "", "", ""},
    };
    // The return code tells which part failed: -1 the headword section, -2 the cases or a missing
    // =, -3 a translation of blanks only. In the successful rows full-width signs become ASCII, so
    // ＋１／が comes out as +1/が.
    for (const auto& c : cases) {
        char head[256] = "", cs[256] = "", tr[256] = "";
        EXPECT_EQ(vornje_check_regsrc(sj(c.line.c_str()).c_str(), head, sizeof head, cs, sizeof cs, tr, sizeof tr), c.rc)
            << c.line;
        if (c.rc == 0) {
            EXPECT_EQ(u8(head), c.head) << c.line;
            EXPECT_EQ(u8(cs), c.cases) << c.line;
            EXPECT_EQ(u8(tr), c.trans) << c.line;
        }
    }
    char b[8];
    EXPECT_EQ(vornje_check_regsrc(nullptr, b, 8, b, 8, b, 8), -4);
}

}  // namespace

#include <memory>

#include "wb/dicje/code.h"
#include "wb/dicje/decode.h"
#include "wb/dicje/ud.h"

namespace {

struct RecFree {
    void operator()(UdRecord* r) const { ud_free(r); }
};
using Rec = std::unique_ptr<UdRecord, RecFree>;

// Compiles registration lines the way a reader does, committing after each line.
bool compileAll(UdRecord* r, const std::vector<std::string>& lines) {
    // The parser needs the part of speech of the entry that a + or = line belongs to, so pos
    // carries it over from the last headword line. patt goes back to -1 at each new headword,
    // because a pattern of the previous entry must not count for the next one.
    int entry = -1, pos = 0, patt = -1;
    for (const auto& l : lines) {
        const int rc = ud_compile(r, sj(l.c_str()).c_str(), pos);
        if (rc == 1) {
            entry = ud_store_pos(r);
            pos = r->entries[entry].pos;
            patt = -1;
        } else if (rc == 2) {
            // Position 9999 lies past the end of these short lists, so each line lands after the
            // earlier ones and the source order is kept.
            patt = ud_store_patt(r, entry, 9999);
            if (patt < 0) return false;
        } else if (rc == 3) {
            // The translation goes under the pattern stored last, at count - 1; when the entry has
            // no pattern line yet, index 0 is passed.
            if (ud_store_yaku(r, entry, patt < 0 ? 0 : r->entries[entry].patterns.count - 1, 9999) < 0) return false;
        } else {
            ADD_FAILURE() << l << " gave " << rc << " error " << UijdErr;
            return false;
        }
    }
    return true;
}

// Lists a headword line, then each pattern followed by its translations. That is the order
// compileAll expects, so the output can be fed straight back to it.
std::vector<std::string> decodeAll(UdRecord* r) {
    std::vector<std::string> out;
    for (int e = 0; e < r->nEntries; ++e) {
        out.push_back(u8(wb::dicje::decodePos(r, e)));
        for (int p = 0; p < r->entries[e].patterns.count; ++p) {
            out.push_back(u8(wb::dicje::decodePatt(r, e, p)));
            // Lists are chained by index, not by pointer: this finds the slot in r->patterns of
            // the p-th pattern in the entry's list.
            const int pi = ud_get_one(r->patterns, sizeof(UdPattern), r->entries[e].patterns.head, p);
            for (int t = 0; t < r->patterns[pi].translations.count; ++t) {
                std::string y;
                EXPECT_TRUE(wb::dicje::decodeYaku(r, e, p, t, y));
                out.push_back(u8(y));
            }
        }
    }
    return out;
}

TEST(Compile, LineResultsAndErrors) {
    Rec r(ud_alloc());
    ud_new_entry(r.get(), sj("食べる").c_str());
    struct Case {
        const char* line;
        int pos, rc, err;
    } cases[] = {
        {"+", VAL_V, 2, 0},
        {"*", 0, 0, 0},
        {"", 0, 0, 0},
        {"+ 1/が 3/を", VAL_V, 0, 9},
        {"+ 1/が 2/を", VAL_V, 2, 0},
        {"*食べる/V/", 0, 0, 16},
        {"*食べる/V/UL/", 0, 1, 0},
        {"*飲む/V/M5/", 0, 4, 0},
        {"*食べる/V/UL/NOSUCH/", 0, 0, 6},
        {"= eat/V/IT=ate,eaten,eats", VAL_V, 0, 7},
        {"= eat/V/IT=ate,eaten,eats,eating", VAL_V, 3, 0},
        {"# x", VAL_V, 0, 11},
        {"+ $/HUM/", VAL_JSKAK, 0, 8},
    };
    // A result of 0 has two meanings, told apart by UijdErr: with error 0 the line held nothing to
    // compile, as with a lone *, otherwise it was rejected. The record's headword is 食べる, so a
    // line for 飲む gives 4 without an error.
    for (const auto& c : cases) {
        EXPECT_EQ(ud_compile(r.get(), sj(c.line).c_str(), c.pos), c.rc) << c.line;
        EXPECT_EQ(UijdErr, c.err) << c.line;
    }
    // A group with case 2 gives its word case 2, also at the start of the line.
    ASSERT_EQ(ud_compile(r.get(), "=(hand 2) 1", VAL_V), 3);
    // The line is compiled but not stored, so its result is read from the work slot
    // curTranslation.
    const UdList& l = r->translations[r->curTranslation].elements;
    EXPECT_EQ(r->elements[l.head].caseNo, 2);
    // One form of a noun: its plural, and countability C.
    ASSERT_EQ(ud_compile(r.get(), "= book/N/IT=books", VAL_N), 3);
    const UdElement& b = r->elements[r->translations[r->curTranslation].elements.head];
    ASSERT_GT(b.einfo, 0);
    EXPECT_STREQ(ud_text(r.get(), r->einfos[b.einfo].w[0]), "books");
    EXPECT_EQ(r->einfos[b.einfo].w[3], VAL_C);
}

TEST(Compile, DecodeAndCompileAgreeBothWays) {
    const std::vector<std::string> source = {
        "*食べる/V/UL/",
        "+ 1/が 2/を",
        "= 1 eat 2",
        "= 1 @have/V/IT=had,had,has,having/ 2",
        "*りんご:りんご/N/OO/COMMON/",
        "+ $/HUM/",
        "= apple/N/IT=apples/C/",
    };
    Rec first(ud_alloc());
    ud_new_entry(first.get(), sj("食べる").c_str());
    ASSERT_TRUE(compileAll(first.get(), {source[0], source[1], source[2], source[3]}));
    Rec noun(ud_alloc());
    ud_new_entry(noun.get(), sj("りんご").c_str());
    ASSERT_TRUE(compileAll(noun.get(), {source[4], source[5], source[6]}));
    // Decoded text is compared with decoded text, not with the source, since decoding completes
    // what the source leaves out: "= 1 eat 2" comes back as "= 1 eat/V/ 2".
    for (UdRecord* r : {first.get(), noun.get()}) {
        const auto decoded = decodeAll(r);
        Rec again(ud_alloc());
        // The headword has to be set before compiling, as a line for a different one gives 4 and
        // compileAll would stop there.
        ud_new_entry(again.get(), ud_text(r, r->headword));
        ASSERT_TRUE(compileAll(again.get(), decoded));
        EXPECT_EQ(decodeAll(again.get()), decoded);
    }
    EXPECT_EQ(decodeAll(first.get()),
              (std::vector<std::string>{"*食べる/V/UL/", "+ 1/が 2/を", "= 1 eat/V/ 2",
                                        "= 1 @have/V/IT=had,had,has,having/ 2"}));
    EXPECT_EQ(decodeAll(noun.get()),
              (std::vector<std::string>{"*りんご:りんご/N/OO/COMMON/", "+ $/HUM/", "= apple/N/IT=apples/C/"}));
}

}  // namespace

namespace {

TEST(DicSrc, SimpleSourceLines) {
    struct Case {
        const char* line;
        int rc;
    } cases[] = {
        {"*食べる/V/UL/ +1が 2を =1 eat/V/ 2", 0},
        {"*食べる/V/UL/ +1が 2が =1 eat/V/ 2", -1},
        {"*食べる/V/UL/ +1が 2を =1 eat/V/IT=ate,eaten,eats,eating/ 2", 0},
        {"*食べる/V/UL/ +1が 2を =1 eat/V/IT=ate,eaten,eats/ 2", -1},
        {"*会う/V/W5/ +1が 2と =1 meet/V/ 2", 0},
        {"*会う/V/W5/ +1が 2と 3を =1 meet/V/ 2 3", -1},
        {"*大きい/A/A1/ +1が =1 be/V/ big/A/", 0},
        {"*大きい/A/A1/ +1が 2を =1 be/V/ big/A/ 2", -1},
        {"*本/N/ + =book/N/", 0},
        {"*本/N/ +$/HUM/COMMON/ =book/N/C/IT=books/", 0},
        {"*本/N/ +$/HUM/ANI/PLA/TRE/FLO/LIF/ =book/N/", -1},  // six features
        {"*本/N/ + =1book/N/", -1},
        {"*本/N/ + =book/N/ x", -1},
        {"*速く/D/ +$/M_V/ =fast/D/", 0},
        {"*が/JSKAK/ +1/HUM/ =by/P/ 1", 0},
        {"本/N/ + =book/N/", -1},
    };
    // Near pairs show the limits: three verb forms are refused where four pass, a second が is
    // refused where を passes, and a case number in the translation is refused when the pattern has
    // none.
    for (const auto& c : cases) EXPECT_EQ(vornje_check_dicsrc(sj(c.line).c_str()), c.rc) << c.line;
}

}  // namespace

namespace {

// Changing an entry, a pattern and a translation in place keeps what lies below them.
TEST(Compile, ChangesKeepWhatLiesBelow) {
    Rec r(ud_alloc());
    ud_new_entry(r.get(), sj("食べる").c_str());
    ASSERT_TRUE(compileAll(r.get(), {"*食べる/V/UL/", "+ 1/が 2/を", "= 1 eat 2"}));
    // A new headword line into the work slot, then change entry 0 with it.
    ASSERT_EQ(ud_compile(r.get(), sj("*食べる:たべる/V/UL/").c_str(), 0), 1);
    // ud_compile only fills the work slot; the change call puts it in place of entry 0. The later
    // steps address pattern 0 and translation 0, so they would fail if an earlier change had
    // dropped them.
    ASSERT_EQ(ud_change_pos(r.get(), 0), 0);
    ASSERT_EQ(ud_compile(r.get(), sj("+ 1/が (2/を)").c_str(), VAL_V), 2);
    ASSERT_EQ(ud_change_patt(r.get(), 0, 0), 0);
    ASSERT_EQ(ud_compile(r.get(), "= 1 consume 2", VAL_V), 3);
    ASSERT_EQ(ud_change_yaku(r.get(), 0, 0, 0), 0);
    EXPECT_EQ(decodeAll(r.get()),
              (std::vector<std::string>{"*食べる:たべる/V/UL/", "+ 1/が (2/を)", "= 1 consume 2"}));
    // Removal goes from the bottom up, the translation before the pattern that holds it.
    ASSERT_EQ(ud_dispose_yaku(r.get(), 0, 0, 0), 0);
    ASSERT_EQ(ud_dispose_patt(r.get(), 0, 0, nullptr), 0);
    EXPECT_EQ(r->entries[0].patterns.count, 0);
}

}  // namespace
