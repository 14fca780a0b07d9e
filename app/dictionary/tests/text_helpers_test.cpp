/*
 * Checks the text helpers on Shift-JIS strings, where a character's second byte can equal an ASCII
 * backslash or bracket. Inputs and expected texts are written in UTF-8 and go through S before
 * they reach a helper. Quoting, searching and messages depend on a text edition, EJ or JE, that
 * setTextEdition holds for the whole process. A test that switches to JE therefore switches back
 * to EJ before it ends, or later tests would see the wrong rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "wb/dictionary/text_helpers.h"
#include "wb/sjis_convert.h"

using namespace wb::dictionary;

namespace {

// A trailing NUL from the converter is dropped, because the results are joined with more text:
// S("ソ") + "\\:" must not carry a zero byte in its middle.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// The backslash belongs to the set itself. Without it, a backslash in the input would look like an
// escape when RemoveBackSlash reads the text back.
const char* kSet = "\\:([{<,|";

// In Shift-JIS ソ is 83 5C, 表 95 5C, 能 94 5C and 十 8F 5C, and 5C is also the backslash. Escaping
// byte by byte would double those second bytes and break the characters.
TEST(TextHelpers, EscapingOnCharacterBoundaries) {
    const struct {
        std::string in, escaped;
    } cases[] = {
        {"a:b,c", "a\\:b\\,c"},
        {"\\", "\\\\"},
        {S("ソ"), S("ソ")},
        {S("ソ:"), S("ソ") + "\\:"},
        {S("表,能(十:"), S("表") + "\\," + S("能") + "\\(" + S("十") + "\\:"},
        {S("亜:"), S("亜") + "\\:"},  // 88 9F: a second byte in the lead range
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        InsertBackSlash(s, kSet);
        EXPECT_EQ(s, c.escaped) << c.in;
        RemoveBackSlash(s);
        EXPECT_EQ(s, c.in) << c.in;
    }
    // Of a pair of backslashes the first goes and the second stays as plain text, so the four
    // characters a\\b become the three a\b.
    std::string two = "a\\\\b";
    RemoveBackSlash(two);
    EXPECT_EQ(two, "a\\b");
    // RealPos: backslashes count on character boundaries only.
    EXPECT_EQ(RealPos("x\\:y:z", ":", 0), 4);
    // The two backslashes escape each other, which leaves the colon at index 3 free to match.
    EXPECT_EQ(RealPos("x\\\\:y", ":", 0), 3);
    // Positions count bytes, not characters: ソ takes 0 and 1, so the colon is at 2.
    EXPECT_EQ(RealPos(S("ソ") + ":x", ":", 0), 2);
    EXPECT_EQ(RealPos(S("ソ") + "\\:x", ":", 0), -1);
    // The third argument is where the search starts. From 2 the colon at 1 is passed over and the
    // one at 3 found; the negative start in the next check works like 0.
    EXPECT_EQ(RealPos("a:b:c", ":", 2), 3);
    EXPECT_EQ(RealPos("a:b", ":", -5), 1);
    // In the JE edition quoted text is skipped: the colon at index 2 lies inside the quotes, so
    // the answer is 5.
    setTextEdition(TextEdition::JE);
    EXPECT_EQ(RealPos("\"a:b\":c", ":", 0), 5);
    setTextEdition(TextEdition::EJ);
}

TEST(TextHelpers, QuotingTrimmingAndClassification) {
    // The expected codes: 1 for a word already in outer quotes, 2 for double quotes inside, 3 for
    // an apostrophe or a digit, 4 for plain letters.
    EXPECT_EQ(CCheckQuote("don't"), 3);
    EXPECT_EQ(CCheckQuote("say \"hi\""), 2);
    EXPECT_EQ(CCheckQuote("abc"), 4);
    EXPECT_EQ(CCheckQuote("a1"), 3);
    EXPECT_EQ(CCheckQuote("\"it's\""), 1);
    std::string q = "ice cream";
    MakeQuotedStr(q, 0);
    EXPECT_EQ(q, "\"ice cream\"");
    q = "ice";
    MakeQuotedStr(q, 0);
    EXPECT_EQ(q, "ice");
    q = "say \"x\" now";
    MakeQuotedStr(q, 0);
    EXPECT_EQ(q, "'say \"x\" now'");
    q = "a b";
    MakeQuotedStr(q, 1);
    EXPECT_EQ(q, "a b");
    // Only a matching pair of outer quotes comes off, in both editions.
    for (const auto edition : {TextEdition::EJ, TextEdition::JE}) {
        setTextEdition(edition);
        const struct {
            std::string in, out;
        } reverts[] = {{"\"a b\"", "a b"}, {"'a\"b'", "a\"b"}, {"it's", "it's"},
            {"\"it's\"", "it's"}, {"'x\"", "'x\""}, {"\"", "\""}, {"", ""}};
        for (const auto& c : reverts) {
            // The assignment yields q itself, so each case resets q and the helper then changes it
            // in place. The lone quote in the table must stay, since one character cannot be both
            // the opening and the closing quote.
            RevertQuotedStr(q = c.in);
            EXPECT_EQ(q, c.out) << c.in;
        }
    }
    setTextEdition(TextEdition::EJ);
    std::string line = "  run ( v , * ) : " + S("走る") + " ";
    CDelSpaceWithSlash(line);
    EXPECT_EQ(line, "run(v,*):" + S("走る"));
    line = "  \"ice cream\" ( n , * ) : " + S("アイス") + " ";
    CDelSpaceWithQuote(line);
    EXPECT_EQ(line, "ice cream(n,*):" + S("アイス"));
    // The two blank tests differ on purpose: IsAllSpace takes the full-width space but refuses a
    // tab, while IsStringEmpty takes tabs and line ends too.
    EXPECT_TRUE(IsAllSpace(S("　") + " "));
    EXPECT_FALSE(IsAllSpace("\t"));
    EXPECT_TRUE(IsAllSpace(""));
    EXPECT_EQ(IsStringEmpty("\t"), 1);
    EXPECT_EQ(IsStringEmpty((S("　") + " \r\n").c_str()), 1);
    EXPECT_EQ(IsStringEmpty("a"), 0);
    // Cutting あ to its first byte leaves a lead byte without its partner. ソ ends in 5C, but as a
    // complete character.
    EXPECT_TRUE(IsKanjiBadEnd(S("あ").substr(0, 1).c_str()));
    EXPECT_FALSE(IsKanjiBadEnd(S("ソ").c_str()));
    EXPECT_TRUE(HaveKanji(S("aあ").c_str()));
    EXPECT_FALSE(HaveKanji("abc"));
    char out[64];
    EXPECT_STREQ(rmvsp(out, " \t ab c \t"), "ab c");
    EXPECT_STREQ(Trim(out, "a  b\t\tc"), "a b c");
    std::string s = "  ab ";
    // The return value tells whether text is left: 0 for "  ab ", 1 for a string of spaces alone.
    EXPECT_EQ(trim_left(s), 0);
    EXPECT_EQ(s, "ab ");
    EXPECT_EQ(trim_right(s), 0);
    EXPECT_EQ(s, "ab");
    s = "   ";
    EXPECT_EQ(trim_left(s), 1);
    EXPECT_EQ(trim_right(s), 1);
    CDelSpace(s = " a b\tc ");
    EXPECT_EQ(s, "ab\tc");
    char ins[16] = "world";
    EXPECT_STREQ(strins(ins, "hello "), "hello world");
}

TEST(TextHelpers, JapaneseToEnglishQuotingAndSearch) {
    setTextEdition(TextEdition::JE);
    const struct {
        std::string in, quoted;
    } quotes[] = {
        {"run", "run"},
        {"run out", "\"run out\""},
        {"a\"b", "'a\"b'"},
        {"3D", "\"3D\""},
        {"a/b", "\"a/b\""},
        {S("かな"), S("かな")},
        {S("漢字"), S("漢字")},
        {S("ー"), "\"" + S("ー") + "\""},  // the row 0x81 of full-width symbols
    };
    for (const auto& c : quotes) {
        std::string s = c.in;
        MakeQuotedStr(s, 0);
        EXPECT_EQ(s, c.quoted) << c.in;
    }
    const struct {
        std::string text;
        int pos;
    } finds[] = {
        {"a PL b", 2},
        {"'x PL' y", -1},
        {"\"x PL\" y", -1},
        {"\"PL\" PL", 5},
        {"'a\"PL' PL", 7},  // a double quote inside single quotes does not end them
        {S("ソ") + "PL", 2},
    };
    // Both kinds of quotes hide a match in this edition. In the fourth text the PL at 1 is quoted,
    // so the one at 5 is found.
    for (const auto& c : finds) EXPECT_EQ(RealPos(c.text, "PL", 0), c.pos) << c.text;
    setTextEdition(TextEdition::EJ);
}

TEST(TextHelpers, MessageTablesAndFormatting) {
    const struct {
        int table, n;
        const char* ej;
        const char* je;
    } editions[] = {
        {20501, 1, "訳語が空です。", "新しい品詞の登録に失敗しました。"},
        {20501, 10, "", "見出し語に ' と \" を混在しての登録はできません。"},
        {20510, 7, "60文字を超える文字は切り捨てられます。",
            "全角16文字(半角32文字)を超える文字は切り捨てられます。"},
        {20510, 17, "", "半角100文字(全角50文字)を超える文字は切り捨てられます。"},
        {20502, 5, "見出し語が入力されていません。", "見出し語が入力されていません。"},
    };
    for (const auto& c : editions) {
        EXPECT_EQ(messageFormat(c.table, c.n), S(c.ej)) << c.table << "#" << c.n;
        setTextEdition(TextEdition::JE);
        EXPECT_EQ(messageFormat(c.table, c.n), S(c.je)) << c.table << "#" << c.n;
        setTextEdition(TextEdition::EJ);
    }

    EXPECT_EQ(messageFormat(20502, 1), S("見出し語“%s”をユーザ辞書より削除します\nよろしいですか？"));
    EXPECT_EQ(messageFormat(41050, 3), "");
    // Not each number has a text. This one gives back its own two numbers, the others around it an
    // empty string.
    EXPECT_EQ(messageFormat(20510, 13), "20510,13");
    EXPECT_EQ(messageFormat(20501, 16), "");
    EXPECT_EQ(messageFormat(20501, 17), "");
    EXPECT_EQ(messageFormat(12345, 1), "");
    const std::string longWord(2000, 'w');
    const std::string text = formatMessage(messageFormat(20502, 1).c_str(), longWord.c_str());
    EXPECT_NE(text.find(longWord), std::string::npos);  // no 512-byte cut
}

}  // namespace
