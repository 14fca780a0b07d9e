/*
 * Runs the EJ-to-JE source converter on small files and checks the JE text, the log, the counters
 * and the return code. The fixture's convert helper writes the source in Shift-JIS, calls the
 * converter and reads the destination back as UTF-8, leaving the counts in members for the test to
 * inspect. Bad lines are logged and counted while the run goes on and returns 0; a control code, a
 * file that cannot be opened or a callback asking to stop ends it with a negative code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"
#include "wb/dicje/convert.h"
#include "wb/dicje/srctool.h"

using wb::dicje::test::sj;
using wb::dicje::test::u8;

namespace fs = std::filesystem;

namespace {

// Each test works in a directory named after the process id and the test, so tests running side by
// side do not share files. Clearing it first removes leftovers of an earlier run that had the same
// id.
class EjToJe : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lexshift-ejje-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }
    // Binary mode keeps the Shift-JIS bytes and line ends exactly as given.
    static void write(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Converts the source text; the destination's text in UTF-8.
    std::string convert(const std::string& utf8Source, int* rc = nullptr, DicProcCallback stop = nullptr) {
        write(path("src.txt"), sj(utf8Source.c_str()));
        const int r = convert_dictionary_source_ej_to_je(path("src.txt").c_str(), path("dst.txt").c_str(),
                                                         path("log.txt").c_str(), stop, &entries_, &errors_,
                                                         &warnings_);
        // A caller that passes no rc expects success; one that passes it judges the code itself.
        if (rc) *rc = r;
        else EXPECT_EQ(r, 0);
        return u8(read(path("dst.txt")));
    }

    fs::path dir_;
    // Starting at -1 instead of 0 shows up a count that the converter never set.
    int entries_ = -1, errors_ = -1, warnings_ = -1;
};

TEST_F(EjToJe, EntryShapes) {
    struct Case {
        const char* ej;
        const char* je;
    } cases[] = {
        {"apple(n):りんご", "*りんご/N/ + =apple/N/\n"},
        {"boy(n,*):[HUMAN]少年", "*少年/N/ +$/HUM/ =boy/N/\n"},
        {"house(n,*):[BUILDING,COMPUTER]家", "*家/N/ +$/XART/ =house/N/\n"},
        {"fast(adv,*):速く", "*速く/D/ + =fast/D/\n"},
        {"New York(n):ニューヨーク", "*\"ニューヨーク\"/N/ + =\"New York\"/N/\n"},  // ー is a symbol
        {"eat(vt,*):食べる (I)", "*食べる/V/UL/ +1が 2を =1 eat/V/ 2\n"},
        {"eat(v,*):食べる (I)", "*食べる/V/UL/ +1が (2を) =1 eat/V/ 2\n"},
        {"run(vi,*):走る (R)", "*走る/V/R5/ +1が =1 run/V/\n"},
        {"run(vi,*):走る", "*走る/V/R5/ +1が =1 run/V/\n"},
        {"big(a,*):大きい (A)", "*大きい/A/A1/ +1が =1 be/V/ big/A/\n"},
        {"typical(a):典型的", "*典型的な/A/D1/ +1が =1 be/V/ typical/A/\n"},
        {"quiet(a,*):静か (U)", "*静かな/A/D1/ +1が =1 be/V/ quiet/A/\n"},
        {"quiet(a,*):静かな (V)", "*静かな/A/D1/ +1が =1 be/V/ quiet/A/\n"},
        {"child(n,9,children):子供", "*子供/N/ + =child/N/IT=children/\n"},
    };
    // The verb label decides the second case: vt gives 2を, v gives (2を) in parentheses, and vi
    // leaves it out. The letter after the Japanese word picks the inflection, so (I) becomes UL
    // and (R) becomes R5.
    for (const auto& c : cases) EXPECT_EQ(convert(c.ej), c.je) << c.ej;
}

TEST_F(EjToJe, VerbFormsSwapTheirLastTwo) {
    // EJ lists goes before going and JE the other way round, so the last two forms change places.
    const std::string out = convert("go(v,9999,went,gone,goes,going):行く (C)");
    EXPECT_EQ(out, "*行く/V/K1/ +1が (2を) =1 go/V/IT=went,gone,going,goes/ 2\n");
}

TEST_F(EjToJe, SpelledOutFormsAreKeptWithTheRegularOnesFilledIn) {
    struct Case {
        const char* ej;
        const char* je;
    } cases[] = {
        {"go(v,9900,went,gone):行く (K)", "*行く/V/K5/ +1が (2を) =1 go/V/IT=went,gone,going,goes/ 2\n"},
        {"dream(v,9,dreamt):夢見る (I)", "*夢見る/V/UL/ +1が (2を) =1 dream/V/IT=dreamt,dreamed,dreaming,dreams/ 2\n"},
        {"mow(vt,0900,mown):刈る (R)", "*刈る/V/R5/ +1が 2を =1 mow/V/IT=mowed,mown,mowing,mows/ 2\n"},
        {"big(a,90,bigger):大きい (A)", "*大きい/A/A1/ +1が =1 be/V/ big/A/IT=bigger,biggest/\n"},
        {"fast(adv,09,fastest):速く", "*速く/D/ + =fast/D/IT=faster,fastest/\n"},
        {"pick up(v,9,picked up):拾う (W)", "*拾う/V/W5/ +1が (2を) =1 \"pick up\"/V/IT=\"picked up\",\"picked up\",\"picking up\",\"picks up\"/ 2\n"},
    };
    // A 9 marks a form that is spelled out; a 0 or a missing digit marks one to be filled in by
    // rule. For mow, 0900 with mown gives mowed, mown, mowing, mows.
    for (const auto& c : cases) {
        EXPECT_EQ(convert(c.ej), c.je) << c.ej;
        EXPECT_EQ(warnings_, 0) << c.ej;
    }
    // Forms with no place in the entry as written are dropped with a warning, not silently.
    EXPECT_EQ(convert("big(a,99,bigger,biggest):大きくなる (R)"), "*大きくなる/V/R5/ +1が =1 big/V/\n");
    // The Japanese side turns this adjective into a verb, so bigger and biggest fit nowhere. That
    // costs one warning and no error, and the entry is still written.
    EXPECT_EQ(warnings_, 1);
    EXPECT_EQ(errors_, 0);
    const std::string log = u8(read(path("log.txt")));
    EXPECT_NE(log.find("src.txt:1 英語の変化形は変換後の品詞に合わないため書き出されません"), std::string::npos) << log;
}

TEST_F(EjToJe, LinesAndReports) {
    int rc = 0;
    const std::string l254(254, 'x');
    const std::string l255(255, 'y');
    std::string text = "; comment\n\n   \n" + l255 + "\n" + "apple(n):りんご\n" + "bad(x):悪い\n";
    std::string fifty1;
    // 51 characters, one more than the 50 named in the log message; the entry is still written and
    // gives the only warning.
    for (int i = 0; i < 51; ++i) fifty1 += "あ";
    text += "long(n):" + fifty1 + "\n";
    text += l254.substr(0, 254) + "\n";
    const std::string out = convert(text, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(entries_, 2);
    EXPECT_EQ(errors_, 3);  // message 14, the bad part of speech, the line of x
    EXPECT_EQ(warnings_, 1);
    EXPECT_EQ(out, "*りんご/N/ + =apple/N/\n*" + fifty1 + "/N/ + =long/N/\n");
    const std::string log = u8(read(path("log.txt")));
    EXPECT_NE(log.find("src.txt:4 辞書ソース行が長過ぎます\n"), std::string::npos) << log;
    EXPECT_NE(log.find("src.txt:6 "), std::string::npos) << log;
    EXPECT_NE(log.find("|bad(x):悪い\n\n"), std::string::npos) << log;
    EXPECT_NE(log.find("src.txt:7 50 文字を超える語は JE の見出し語として"), std::string::npos) << log;
    EXPECT_NE(log.find("見出し語数=2 エラー数=3 警告数=1\n\n"), std::string::npos) << log;
}

TEST_F(EjToJe, ControlCodeAndOpenFailures) {
    // The explicit length 12 takes in the zero byte, which would otherwise end the string before
    // it.
    write(path("src.txt"), std::string("apple(n):x\n\0", 12));
    EXPECT_EQ(convert_dictionary_source_ej_to_je(path("src.txt").c_str(), path("dst.txt").c_str(),
                                                 nullptr, nullptr, nullptr, nullptr, nullptr),
              -2017);
    EXPECT_FALSE(fs::exists(path("dst.txt")));
    EXPECT_EQ(convert_dictionary_source_ej_to_je(path("none.txt").c_str(), path("dst.txt").c_str(),
                                                 nullptr, nullptr, nullptr, nullptr, nullptr),
              -2000);
    write(path("src.txt"), "apple(n):x\n");
    EXPECT_EQ(convert_dictionary_source_ej_to_je(path("src.txt").c_str(), path("no/dst.txt").c_str(),
                                                 nullptr, nullptr, nullptr, nullptr, nullptr),
              -2000);
}

// The callbacks are plain functions without access to the fixture, so they record into globals,
// and a test must reset gCalls before each run it counts.
int gCalls = 0;
DicProcInfo_t gLast{};
int stopAtFirst(DicProcInfo_t* info) {
    ++gCalls;
    gLast = *info;
    return 1;
}
int countCalls(DicProcInfo_t* info) {
    ++gCalls;
    gLast = *info;
    return 0;
}

TEST_F(EjToJe, CallbackForEveryLineAndStop) {
    gCalls = 0;
    int rc = 0;
    convert("apple(n):りんご\n\n; c\npear(n):なし\n", &rc, countCalls);
    EXPECT_EQ(rc, 0);
    // Blank and comment lines count too: four lines give four calls but only two headwords.
    EXPECT_EQ(gCalls, 4);
    EXPECT_EQ(gLast.linesTotal, 4);
    EXPECT_EQ(gLast.headwords, 2);
    gCalls = 0;
    const std::string out = convert("apple(n):りんご\npear(n):なし\n", &rc, stopAtFirst);
    EXPECT_EQ(rc, -3001);
    EXPECT_EQ(gCalls, 1);
    // The callback comes after the line has been converted, so stopping at the first call still
    // leaves one entry in the file.
    EXPECT_EQ(entries_, 1);
    EXPECT_EQ(out, "*りんご/N/ + =apple/N/\n");
}

TEST_F(EjToJe, WordWithBothQuotesIsReportedAndSkipped) {
    int rc = 0;
    // The word holds both quote characters, so neither could enclose it in a JE line; it becomes
    // an error and the next line is still converted.
    const std::string out = convert("a\"b'c(n):りんご\npear(n):なし\n", &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(entries_, 1);
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(out, "*なし/N/ + =pear/N/\n");
}

TEST(AnsiStrupper, AsciiOnly) {
    // The full-width ａ sits between ASCII letters to show that its two bytes pass through
    // untouched.
    std::string s = "vt" + sj("ａ") + "x";
    EXPECT_EQ(std::string(ANSI_strupper(s.data())), "VT" + sj("ａ") + "X");
}

}  // namespace
