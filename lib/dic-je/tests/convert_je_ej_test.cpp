/*
 * Tests the JE-to-EJ source converter, alone and chained with its EJ-to-JE counterpart. An entry
 * is read into a record, and a callback then writes EJ lines for its translations, so one entry
 * may give several lines. An entry that fails is logged and counted and writes nothing, while the
 * run continues. The round trips convert a file one way and back and compare the result with the
 * starting text. The last test goes around the reader and hands a record built by hand to the
 * callback.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "test_util.h"
#include "wb/dicje/convert.h"
#include "wb/dicje/code.h"
#include "wb/dicje/je_source.h"
#include "wb/dicje/srctool.h"

using wb::dicje::test::sj;
using wb::dicje::test::u8;

namespace fs = std::filesystem;

namespace {

// Holds a scratch directory for one process and test, together with the counts reported by the
// last conversion.
class JeToEj : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lexshift-jeej-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run with the same process id could otherwise be read as this
        // test's output.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }
    static void write(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Converts a JE source given in UTF-8; the EJ destination in UTF-8.
    std::string convert(const std::string& utf8Source, int* rc = nullptr, DicProcCallback stop = nullptr) {
        write(path("src.txt"), sj(utf8Source.c_str()));
        const int r = convert_dictionary_source_je_to_ej(path("src.txt").c_str(), path("dst.txt").c_str(),
                                                         path("log.txt").c_str(), stop, &entries_, &errors_,
                                                         &warnings_);
        // Without rc the conversion must succeed, and the log is printed when it does not.
        if (rc) *rc = r;
        else EXPECT_EQ(r, 0) << u8(read(path("log.txt")));
        return u8(read(path("dst.txt")));
    }
    std::string log() const { return u8(read(path("log.txt"))); }

    fs::path dir_;
    int entries_ = -1, errors_ = -1, warnings_ = -1;
};

TEST_F(JeToEj, LineShapes) {
    struct Case {
        const char* je;
        const char* ej;
    } cases[] = {
        {"*りんご/N/ +$/HUM/ =apple/IT=apples/\n", "apple(n,9,apples) : [HUMAN] りんご\n"},
        // Without pattern features the entry's features are written.
        {"*少年/N/HUM/ =boy\n", "boy(n,*) : [HUMAN] 少年\n"},
        {"*食べる/V/UL/ +1が 2を =1 eat 2\n", "eat(v,*) : 食べる(I) :: [ON] {を}\n"},
        {"*見る/V/UL/ +1が 2を =1 look (at 2)\n", "look(v,*) : 見る(I) :: [P(at)N] {を}\n"},
        {"*見る/V/UL/ +1が 2/HUM/を =1 look (2 at)\n", "look(v,*) : 見る(I) :: [P(at)N<HUMAN>] {を}\n"},
        // An adjective: "be" and case 1 added by the reader; no case frame; no type letter.
        {"*幸せ/A/ =happy\n", "happy(a,*) : 幸せ( )\n"},
        {"*大きい/A/A1/ +1が =1 be/V/ big/A/IT=bigger,biggest/\n", "big(a,99,bigger,biggest) : 大きい(A)\n"},
        {"*行く/V/K1/ +1が (2を) =1 go/V/IT=went,gone,going,goes/ 2\n",
         "go(v,9999,went,gone,goes,going) : 行く(C) :: [ON] {を}\n"},
        // Every word of a verb phrase gives its forms (its own irregular ones where it has them).
        {"*諦める/V/UL/ =1 give/V/IT=gave,given,giving,gives/ up\n",
         "give up(v,9999,gave up,given up,gives up,giving up) : 諦める(I)\n"},
        {"*速く/D/ =very fast/D/IT=faster,fastest/\n", "very fast(adv,99,faster,fastest) : 速く\n"},
        // Two patterns with two translations: one line each.
        {"*りんご =apple =pome\n+$/HUM/ =pomme\n", "apple(n,*) : りんご\npome(n,*) : りんご\npomme(n,*) : [HUMAN] りんご\n"},
    };
    for (const auto& c : cases) {
        // In the parentheses after the English word, one 9 stands for each form that follows and *
        // means none: IT=apples gives 9,apples. For verbs the third and fourth forms trade places,
        // so going,goes is written as goes,going.
        EXPECT_EQ(convert(c.je), c.ej) << c.je << log();
        // Entries are counted, not lines: the row with apple, pome and pomme writes three lines
        // and still counts as one.
        EXPECT_EQ(entries_, 1) << c.je;
        EXPECT_EQ(errors_, 0) << c.je;
    }
}

TEST_F(JeToEj, FailedEntriesWriteNothingAndAreReported) {
    int rc = 1;
    // The first entry fails because it is a particle and the third because it jumps from case 1 to
    // case 3. The second and fourth are written, the fourth with a warning for its 101 letters.
    const std::string out = convert("*は/JSKAK/ =x\n*りんご =apple\n*見る/V/UL/ +1が 3を =1 see 3\n*なし =" +
                                        std::string(101, 'p') + "\n",
                                    &rc);
    // Failed entries do not fail the run: rc is set to 0, and the errors show only in the count
    // and the log.
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out, "apple(n,*) : りんご\n" + std::string(101, 'p') + "(n,*) : なし\n");
    EXPECT_EQ(entries_, 2);
    EXPECT_EQ(errors_, 2);
    EXPECT_EQ(warnings_, 1);  // a word too long for an EJ headword, written all the same
    const std::string l = log();
    EXPECT_NE(l.find("src.txt:1 格助詞／連体助詞は変換できません"), std::string::npos) << l;
    EXPECT_NE(l.find("src.txt:3 格番号の順序が変です"), std::string::npos) << l;
    EXPECT_NE(l.find("見出し語数=2 エラー数=2 警告数=1\n\n"), std::string::npos) << l;
}

TEST_F(JeToEj, AnEntryOfMoreThanNineCasesIsReportedAndSkipped) {
    std::string pattern = "+";
    std::string translation = "=";
    // Builds "+ 1を 2を" up to 10を, and "= 1 give 2" up to 10. The word goes in only after case 1,
    // so the translation has a verb and both sides number their cases without a gap, which leaves
    // the count of ten as the fault.
    for (int n = 1; n <= 10; ++n) {
        pattern += " " + std::to_string(n) + "を";
        translation += " " + std::to_string(n);
        if (n == 1) translation += " give";
    }
    int rc = 1;
    const std::string out = convert("*渡す/V/S5/ " + pattern + " " + translation + "\n*りんご =apple\n", &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out, "apple(n,*) : りんご\n");
    EXPECT_EQ(entries_, 1);
    EXPECT_EQ(errors_, 1);
    EXPECT_NE(log().find("テーブルがオーバーフローしました"), std::string::npos) << log();
}

// The count lives across runs, so it must be set to 0 before a conversion for the second call to
// be the one that stops it.
int gCalls = 0;
int stopAtSecond(DicProcInfo_t*) { return ++gCalls == 2 ? 1 : 0; }

TEST_F(JeToEj, ResultsAndStop) {
    gCalls = 0;
    int rc = 0;
    // The entry being reported is already written when the callback runs. Stopping at the second
    // call therefore leaves two lines in the file, and the third entry is not reached.
    EXPECT_EQ(convert("*a =b\n*c =d\n*e =f\n", &rc, stopAtSecond), "b(n,*) : a\nd(n,*) : c\n");
    EXPECT_EQ(rc, -3001);
    EXPECT_EQ(entries_, 2);
    // Length 7 takes in the escape byte after the newline, a control code that makes the converter
    // refuse the source.
    write(path("src.txt"), std::string("*a =b\n\x1b", 7));
    EXPECT_EQ(convert_dictionary_source_je_to_ej(path("src.txt").c_str(), path("dst.txt").c_str(), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr),
              -2017);
    EXPECT_EQ(convert_dictionary_source_je_to_ej(path("none.txt").c_str(), path("dst.txt").c_str(), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr),
              -2000);
    // The source is made valid again, so that the two failures below come from the destination.
    write(path("src.txt"), "*a =b\n");
    EXPECT_EQ(convert_dictionary_source_je_to_ej(path("src.txt").c_str(), path("no/dst.txt").c_str(), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr),
              -2000);
    // On Linux /dev/full opens normally but refuses data with a no-space error. This separates a
    // failed write, -2004, from a failed open, -2000.
    EXPECT_EQ(convert_dictionary_source_je_to_ej(path("src.txt").c_str(), "/dev/full", nullptr, nullptr, nullptr,
                                                 nullptr, nullptr),
              -2004);
}

TEST_F(JeToEj, EjToJeAndBackGivesTheEjLines) {
    const std::string ej =
        "apple(n,*) : りんご\n"
        "child(n,9,children) : 子供\n"
        "boy(n,*) : [HUMAN] 少年\n"
        "fast(adv,*) : 速く\n"
        "eat(v,*) : 食べる(I) :: [ON] {を}\n"
        "go(v,9999,went,gone,goes,going) : 行く(C) :: [ON] {を}\n"
        "run(v,*) : 走る(R) :: [ON] {を}\n"
        "big(a,*) : 大きい(A)\n"
        "quiet(a,*) : 静かな(V)\n";
    // The text is already spaced and completed the way the JE-to-EJ converter writes it, case
    // frames included; only then can the result of the return trip be compared for equality.
    write(path("ej.txt"), sj(ej.c_str()));
    int e = 0, er = 0, w = 0;
    ASSERT_EQ(convert_dictionary_source_ej_to_je(path("ej.txt").c_str(), path("je.txt").c_str(), nullptr, nullptr,
                                                 &e, &er, &w),
              0);
    ASSERT_EQ(convert_dictionary_source_je_to_ej(path("je.txt").c_str(), path("ej2.txt").c_str(), nullptr, nullptr,
                                                 &e, &er, &w),
              0);
    EXPECT_EQ(u8(read(path("ej2.txt"))), ej);
    EXPECT_EQ(e, 9);
    EXPECT_EQ(er, 0);
}

TEST_F(JeToEj, JeToEjAndBackKeepsEveryEntryWithSpecialCharacters) {
    // Each character the EJ line syntax gives a meaning, in the Japanese headword and in the
    // English words (irregular forms included, but for the comma, which separates the forms
    // of an EJ dictionary's own record), written as the EJ-to-JE converter writes.
    const std::string je =
        "*\"ソ:ファ\"/N/ + =\"x(y\"/N/\n"
        "*\"表,示\"/N/ + =\"a,b\"/N/IT=\"a|bs\"/\n"
        "*\"[括弧]\"/N/ + =\"[br]\"/N/\n"
        "*\"{波}\"/N/ + =\"{w}\"/N/\n"
        "*\"縦|棒\"/N/ + =\"p|q\"/N/\n"
        "*\"円\\記号\"/N/ + =\"back\\slash\"/N/\n"
        "*\"(丸\"/D/ + =\"so:(on\"/D/IT=\"so:(oner\",\"so[onest\"/\n"
        "*\"走:る\"/V/R5/ +1が (2を) =1 \"r(un\"/V/ 2\n"
        "*\"行|く\"/V/K5/ +1が (2を) =1 \"g:o\"/V/IT=\"we(nt\",\"go\\\\ne\",\"go|ing\",\"go{es\"/ 2\n"
        "*\"大[き]い\"/A/A1/ +1が =1 be/V/ \"b,ig\"/A/\n";
    // ソ and 表 have 5C, the ASCII backslash, as their second byte in Shift-JIS, so a scan that
    // ignores character boundaries would take half a character for a backslash. The second form of
    // g:o holds two real backslashes in the file, and both must come back.
    write(path("je.txt"), sj(je.c_str()));
    int e = 0, er = 0, w = 0;
    ASSERT_EQ(convert_dictionary_source_je_to_ej(path("je.txt").c_str(), path("ej.txt").c_str(),
                                                 path("log.txt").c_str(), nullptr, &e, &er, &w),
              0);
    EXPECT_EQ(e, 10);
    EXPECT_EQ(er, 0) << log();
    ASSERT_EQ(convert_dictionary_source_ej_to_je(path("ej.txt").c_str(), path("je2.txt").c_str(),
                                                 path("log.txt").c_str(), nullptr, &e, &er, &w),
              0);
    EXPECT_EQ(er, 0) << log() << u8(read(path("ej.txt")));
    EXPECT_EQ(e, 10);
    // The comparison is on Shift-JIS bytes. On failure the final JE text and the EJ text in
    // between are both printed in UTF-8, since the difference may arise in either step.
    EXPECT_EQ(read(path("je2.txt")), sj(je.c_str())) << u8(read(path("je2.txt"))) << u8(read(path("ej.txt")));
}

TEST(JeToEjCallBack, ANounTranslationOfCaseNumbersOnlyWritesNoLine) {
    // The reader refuses such a translation; a record built otherwise still gives no line.
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> rec(ud_alloc(), ud_free);
    ASSERT_GT(ud_new_entry(rec.get(), sj("りんご").c_str()), 0);
    ASSERT_EQ(ud_default_pos(rec.get(), VAL_N), 0);
    ASSERT_EQ(ud_default_patt(rec.get(), 0, 9999), 0);
    // ud_new_one hands out indexes into the record's arrays. The new slots belong to no list until
    // ud_put_one links them: first the element into the translation, then the translation into the
    // entry's first pattern.
    const int t = ud_new_one(rec->translations, sizeof(UdTranslation));
    const int x = ud_new_one(rec->elements, sizeof(UdElement));
    // A case number is set but no word, which is the condition under test.
    rec->elements[x].caseNo = 1;
    ud_put_one(rec->elements, sizeof(UdElement), &rec->translations[t].elements, 9999, x);
    const int p = rec->entries[0].patterns.head;
    ud_put_one(rec->translations, sizeof(UdTranslation), &rec->patterns[p].translations, 9999, t);
    FILE* out = std::tmpfile();
    // The callback writes to the stream set here. It is cleared again before fclose, so that no
    // closed file stays behind as the destination.
    init_dst_environment(out);
    DicProcInfo_t info{};
    // The call must succeed and still write nothing. ftell counts buffered output as well, so
    // position 0 proves this without a flush.
    EXPECT_EQ(je_to_ej_call_back(rec.get(), -1, &info, 0), 0);
    init_dst_environment(nullptr);
    EXPECT_EQ(std::ftell(out), 0);
    std::fclose(out);
}

}  // namespace
