#include <gtest/gtest.h>

#include <string>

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
