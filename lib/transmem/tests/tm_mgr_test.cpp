// The manager: database lists, registration with its duplicate check, TM searches and
// translation, deletion, tag editing, dates and messages.
#include "transmem/manager/tm_mgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <type_traits>
#include <vector>

#include "sjis.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace ntaiyaku;

// The date is fixed at 0, which is what lets the duplicate message be compared as a whole text.
// The info value is a parameter because one test tells an overwritten entry from the old one by
// it.
TaiyakuInput pair(const std::string& en, const std::string& ja, int info = 1) {
    TaiyakuInput in;
    in.original = Sentence(en.c_str(), kEnglish, 1);
    in.translated = Sentence(ja.c_str(), kJapanese, 1);
    in.person = "me";
    in.filename = "doc.txt";
    in.comment = "c";
    in.date = 0;
    in.info = info;
    return in;
}

// Sets the time zone for the life of the object and then puts the old one back. The environment
// belongs to the whole process, so without the destructor later tests would run in the wrong zone.
// tzset follows both changes, because the C library may otherwise go on with the zone it has
// already read.
class TZ {
public:
    explicit TZ(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TZ() {
        // A variable that was not set must be removed again: an empty TZ is not the same as none.
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// The database list takes no lock of its own: nothing outside the manager may reach it, neither
// by a conversion nor by calling its operations on the manager.
template <class M>
concept ReachesTheDatabaseList = requires(M& m, const NTaiyakuMultiDB::Sentence& q) {
    m.ExactSearch(q);
    m.GetOneTaiyaku();
};
// Shows that the concept can be met at all. If these operations were renamed, the negated check
// below would hold for the wrong reason; this line would then fail.
static_assert(ReachesTheDatabaseList<NTaiyakuMultiDB>);
static_assert(!ReachesTheDatabaseList<NTMMgr>);
static_assert(!std::is_convertible_v<NTMMgr*, NTaiyakuMultiDB*>);
static_assert(!std::is_convertible_v<NTMMgr&, NTaiyakuMultiDB&>);

// A manager over one register database holding a few pairs.
struct Fixture {
    // The order matters. The file must exist before it can be searched, and SetRegistDB takes an
    // index into the list that SetSearchDB has just opened. SetSearchDB returns the number of
    // databases opened, so 1 is success here, while 0 is success for the other two calls. The
    // checks are EXPECTs because ASSERT macros cannot be used in a constructor.
    explicit Fixture(const fs::path& dir) : base((dir / "reg").string()) {
        const char* paths[] = {base.c_str()};
        EXPECT_EQ(mgr.CreateDB(base.c_str(), nullptr, 0x54524E53, 0x544D4442), 0);
        EXPECT_EQ(mgr.SetSearchDB(paths, 1), 1);
        EXPECT_EQ(mgr.SetRegistDB(0), 0);
    }
    std::string base;
    NTMMgr mgr;
};

TEST(TMMgr, DatabaseListsOpenReportAndRefuse) {
    const fs::path dir = scratchDir();
    Fixture f(dir);
    std::vector<std::string> many;
    for (int i = 0; i < 11; ++i) many.push_back((dir / ("db" + std::to_string(i))).string());
    std::vector<const char*> paths;
    // The pointers lead into the strings of many, which must not change while paths is in use.
    for (const auto& p : many) paths.push_back(p.c_str());
    EXPECT_EQ(f.mgr.SetSearchDB(paths.data(), 11), -1002);
    EXPECT_EQ(fromSjis(f.mgr.GetMessage()), "指定された翻訳メモリの数が多すぎます。");
    // The refused call also closed the fixture's own database, which had been open at index 0.
    EXPECT_EQ(f.mgr.GetDBStatus(0), -1) << "nothing is open";

    const std::string second = (dir / "second").string();
    ASSERT_EQ(f.mgr.CreateDB(second.c_str(), nullptr), 0);
    const std::string missing = (dir / "missing").string();
    const char* two[] = {f.base.c_str(), missing.c_str(), second.c_str()};
    EXPECT_EQ(f.mgr.SetSearchDB(two, 3), -2000);
    const std::string msg = fromSjis(f.mgr.GetMessage());
    // The message names the file without its folder. The parts are divided by a carriage return,
    // and the name is followed by a space.
    EXPECT_EQ(msg, "オープンできないファイルがありました。\rmissing ");
    EXPECT_EQ(f.mgr.GetDBStatus(0), 0);
    // The status is kept by position in the given list, so a database that failed still holds its
    // index and those behind it do not move up.
    EXPECT_EQ(f.mgr.GetDBStatus(1), -2000);
    EXPECT_EQ(f.mgr.GetDBStatus(2), 0) << "the others stay open";

    const char* same[] = {f.base.c_str(), second.c_str()};
    EXPECT_EQ(f.mgr.SetSearchDB(same, 2), 2);
    EXPECT_EQ(f.mgr.SetSearchDB(same, 2), 2) << "the same list again";
    NTaiyakuDB::HeaderInfo header;
    EXPECT_EQ(f.mgr.GetHeaderInfo(header, 1), 0);
    EXPECT_STREQ(header.name, "second");

    // A read-only database cannot become the register database.
    NTaiyakuDB::HeaderInfo readOnly("ro", "", 0, 0);
    const std::string ro = (dir / "ro").string();
    // The third value of the header is 0 here, where writable databases in these tests have 1.
    // That flag in the file makes it read-only.
    ASSERT_EQ(f.mgr.CreateDB(ro.c_str(), &readOnly), 0);
    const char* withRo[] = {f.base.c_str(), ro.c_str()};
    ASSERT_EQ(f.mgr.SetSearchDB(withRo, 2), 2);
    ASSERT_EQ(f.mgr.SetRegistDB(0), 0);
    EXPECT_EQ(f.mgr.SetRegistDB(1), -1);
    EXPECT_EQ(fromSjis(f.mgr.GetMessage()), "読み込み専用のファイルです。");
    // A refused choice keeps the earlier register database instead of leaving none.
    EXPECT_EQ(f.mgr.GetRegistIndex(), 0);
}

TEST(TMMgr, RegistrationChecksDuplicatesAndOverwrites) {
    const fs::path dir = scratchDir();
    // Needed before the message is made: it shows local time, and date 0 is nine o'clock in Tokyo.
    TZ tz("Asia/Tokyo");
    Fixture f(dir);
    EXPECT_EQ(f.mgr.RegistTaiyaku(pair("apples", sjis("りんご")), true), 1);
    EXPECT_EQ(fromSjis(f.mgr.GetMessage()), "登録しました。");
    // With the check on, an equal pair is not stored. The result 0 stands for a question to the
    // user, neither success (1) nor an error (-1).
    EXPECT_EQ(f.mgr.RegistTaiyaku(pair("apples", sjis("りんご")), true), 0);
    EXPECT_EQ(fromSjis(f.mgr.GetMessage()),
              "既に同じ対訳の登録があります。上書きしますか？"
              "登録情報：1970/01/01 09:00:00 : me : doc.txt : c : H");
    // The user's yes: without the check the pair replaces the stored one. The info of 0 instead of
    // 1 proves below that the new entry is the one kept.
    EXPECT_EQ(f.mgr.RegistTaiyaku(pair("apples", sjis("りんご"), 0), false), 1);
    f.mgr.SetSentLang(1);
    ASSERT_EQ(f.mgr.TMSearch("apples", 0x100), 1) << "one entry remains";
    EXPECT_EQ(f.mgr.GetTaiyaku(0)->info, 0);

    struct Case {
        const char* name;
        TaiyakuInput pair;
        std::string message;
    } cases[] = {
        {"empty translation", pair("x", sjis("　　")), "原文・訳文ともに文字を入力して下さい。"},
        {"tag around the sentence", pair("<$1=apples>.", sjis("<$1=りんご>。")),
         "文全体をタグで囲むことはできません。"},
        {"tag counts", pair("<$1=a> x", "y"), "原文と訳文のタグの数が一致しません。"},
    };
    // Each pair breaks one rule. Two fullwidth spaces count as an empty translation, and a tag is
    // held to enclose the whole sentence even when the final period stands outside it.
    for (const Case& c : cases) {
        EXPECT_EQ(f.mgr.RegistTaiyaku(c.pair, true), -1) << c.name;
        EXPECT_EQ(fromSjis(f.mgr.GetMessage()), c.message) << c.name;
    }
    // The counterpart of the refused pair: the same tag is accepted once other words stand beside
    // it.
    EXPECT_EQ(f.mgr.RegistTaiyaku(pair("I eat <$1=apples>.", sjis("<$1=りんご>を食べる。")), true), 1);
}

TEST(TMMgr, SearchesChooseByKindAndMarkWords) {
    const fs::path dir = scratchDir();
    Fixture f(dir);
    ASSERT_EQ(f.mgr.RegistTaiyaku(pair("The cat sat on the mat", sjis("猫がマットに座った")), false), 1);
    // The same pair again, so that the exact search below could show it twice.
    ASSERT_EQ(f.mgr.RegistTaiyaku(pair("The cat sat on the mat", sjis("猫がマットに座った")), false), 1);
    ASSERT_EQ(f.mgr.RegistTaiyaku(pair("The dog sat on the mat", sjis("犬がマットに座った")), false), 1);
    ASSERT_EQ(f.mgr.RegistTaiyaku(pair("I have <$n=3> apples", sjis("<$n=3>個のりんごがある")), false), 1);
    f.mgr.SetSentLang(1);
    ASSERT_EQ(f.mgr.SetCutOffPoint(50), 0);

    // Exact and similar: an exact hit hides the similar ones.
    ASSERT_EQ(f.mgr.TMSearch("The cat sat on the mat", 0x500), 1) << "equal hits collapse";
    auto hit = f.mgr.GetTaiyaku(0);
    ASSERT_TRUE(hit.has_value());
    // The kinds are bits: 0x500 asks for exact (0x100) and similar (0x400), and the hit reports
    // the single one that found it.
    EXPECT_EQ(hit->kind, 0x100);
    EXPECT_TRUE(hit->canDelete);
    EXPECT_TRUE(f.mgr.IsDeleteAllowed());
    EXPECT_FALSE(f.mgr.GetTaiyaku(-1).has_value());

    ASSERT_GE(f.mgr.TMSearch("The bird sat on the mat", 0x500), 2);
    hit = f.mgr.GetTaiyaku(0);
    EXPECT_EQ(hit->kind, 0x400);
    // The first element is the number of marked stretches. Elements 2 and 3 are the first and last
    // byte of the stretch, both included: in "The cat sat" the word covers 4 to 6. The dog
    // sentence has the same positions, so it does not matter which of the two comes first.
    ASSERT_EQ(hit->orgPhrs[0], 1) << "the differing word is marked";
    EXPECT_EQ(hit->orgPhrs[2], 4);
    EXPECT_EQ(hit->orgPhrs[3], 6);
    EXPECT_EQ(f.mgr.TMSearch("nothing like it at all", 0x500), 0);
    // Whether deletion is allowed depends on the kind of the last search, not on its hits: the
    // exact search that follows finds nothing either, and allows it.
    EXPECT_FALSE(f.mgr.IsDeleteAllowed());
    EXPECT_EQ(f.mgr.TMSearch("nothing like it at all", 0x100), 0);
    EXPECT_TRUE(f.mgr.IsDeleteAllowed()) << "an exact search allows deletion even without hits";

    // Keyword first; only without keyword hits the pattern search.
    ASSERT_GE(f.mgr.TMSearch("mat", 0x210), 1);
    hit = f.mgr.GetTaiyaku(0);
    EXPECT_EQ(hit->kind, 0x10);
    EXPECT_GE(hit->orgPhrs[0], 1);
    // Again 0x210, keyword (0x10) and pattern (0x200). No stored sentence gives a keyword hit for
    // this text, so the pattern search has its turn.
    ASSERT_EQ(f.mgr.TMSearch("I have 5 apples", 0x210), 1);
    hit = f.mgr.GetTaiyaku(0);
    EXPECT_EQ(hit->kind, 0x200);
    // The tag carries the 5 of the query, not the 3 with which the pair was registered.
    EXPECT_EQ(hit->orgSent, "I have <$n=5> apples");

    // A query's tags are searched by their texts.
    EXPECT_EQ(f.mgr.TMSearch("The <$x=cat> sat on the mat", 0x100), 1);
}

TEST(TMMgr, TranslationAnswersWithItsKindAndChecksTheBuffer) {
    const fs::path dir = scratchDir();
    Fixture f(dir);
    ASSERT_EQ(f.mgr.RegistTaiyaku(pair("The cat sat on the mat", sjis("猫がマットに座った")), false), 1);
    ASSERT_EQ(f.mgr.RegistTaiyaku(pair("I have <$n=3> apples", sjis("<$n=3>個のりんごがある")), false), 1);
    char buffer[4096];
    short op[31], tp[31];
    unsigned short status = 0;
    // The rows cover the three results: 0 for an exact or similar hit, 1 for a pattern hit and -1
    // for none. The translation of the pattern row contains neither the tag nor the number 7. The
    // status repeats the kind that answered, or 0.
    struct Case {
        const char* name;
        unsigned short kind;
        const char* sentence;
        int result;
        unsigned short status;
        std::string translation;
    } cases[] = {
        {"exact", 0x100, "The cat sat on the mat", 0, 0x100, sjis("猫がマットに座った")},
        {"similar", 0x400, "The cat sat on the rug", 0, 0x400, sjis("猫がマットに座った")},
        {"pattern", 0x200, "I have 7 apples", 1, 0x200, sjis("個のりんごがある")},
        {"no hit", 0x100, "Nothing", -1, 0, ""},
        {"no kind", 0, "The cat sat on the mat", -1, 0, ""},
    };
    ASSERT_EQ(f.mgr.SetCutOffPoint(50), 0);
    for (const Case& c : cases) {
        f.mgr.SetTMTranKind(c.kind);
        // Cleared before each call, so a row cannot pass on what the row before it left behind.
        status = 0;
        buffer[0] = '\0';
        EXPECT_EQ(f.mgr.TMTran(c.sentence, 1, buffer, sizeof buffer, op, tp, &status), c.result) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
        if (c.result >= 0) {
            EXPECT_EQ(std::string(buffer), c.translation) << c.name;
        }
    }
    // The sentence status is not the kind itself: 0x200 is 512, and the result is 768, or 0x300.
    EXPECT_EQ(static_cast<int>(SentenceStatusOfKind(0x200)), 768);
    f.mgr.SetTMTranKind(0x100);
    // Filled beforehand, so the empty string below proves that the call cleared it. The
    // translation needs 18 bytes and a NUL, far more than 4.
    char small[4] = "xyz";
    EXPECT_EQ(f.mgr.TMTran("The cat sat on the mat", 1, small, sizeof small, op, tp, &status), -1002);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(f.mgr.TMTran(nullptr, 1, buffer, sizeof buffer, op, tp, &status), -1001);

    // A TM translation leaves nothing to delete.
    f.mgr.SetSentLang(1);
    ASSERT_EQ(f.mgr.TMSearch("The cat sat on the mat", 0x100), 1);
    // A copy, because the searches and translations that follow replace the manager's list of
    // hits.
    const TaiyakuInfo hit = *f.mgr.GetTaiyaku(0);
    f.mgr.TMTran("The cat sat on the mat", 1, buffer, sizeof buffer, op, tp, &status);
    EXPECT_EQ(f.mgr.DeleteTaiyaku(hit), -1);
    EXPECT_EQ(fromSjis(f.mgr.GetMessage()), "翻訳メモリ設定が変更されたため削除できません。");
    // BeginDeleteTaiyaku looks the pair up again and reports a positive count, which permits the
    // deletion that was refused two calls earlier. EndDeleteTaiyaku closes the bracket.
    ASSERT_GT(f.mgr.BeginDeleteTaiyaku(&hit), 0);
    EXPECT_EQ(f.mgr.DeleteTaiyaku(hit), 0);
    EXPECT_EQ(fromSjis(f.mgr.GetMessage()), "削除しました。");
    EXPECT_EQ(f.mgr.EndDeleteTaiyaku(), 0);
    EXPECT_EQ(f.mgr.TMSearch("The cat sat on the mat", 0x100), 0);
}

// In the Japanese-to-English direction a pair's original is the Japanese sentence: registering
// (Japanese, English) and deleting the hit found again meet the same record.
TEST(TMMgr, JapaneseToEnglishPairsAreDeletedAsTheyWereRegistered) {
    const fs::path dir = scratchDir();
    Fixture f(dir);
    // Set before the registration, because the direction decides which side of the pair counts as
    // the original.
    f.mgr.SetDirection(TMDirection::JE);
    const std::string japanese = sjis("りんごを食べます。");
    // Used for its person, file name and comment; both sentences are replaced just below, with the
    // languages exchanged.
    TaiyakuInput in = pair("", "");
    in.original = Sentence(japanese.c_str(), kJapanese, 1);
    in.translated = Sentence("I eat an apple.", kEnglish, 1);
    ASSERT_EQ(f.mgr.RegistTaiyaku(in, true), 1);
    // Marks the queries as Japanese; the English searches in the other tests set 1.
    f.mgr.SetSentLang(2);
    ASSERT_EQ(f.mgr.TMSearch(japanese.c_str(), 0x100), 1);
    const TaiyakuInfo hit = *f.mgr.GetTaiyaku(0);
    EXPECT_GT(f.mgr.BeginDeleteTaiyaku(&hit), 0) << "the same record";
    EXPECT_EQ(f.mgr.DeleteTaiyaku(hit), 0);
    EXPECT_EQ(f.mgr.EndDeleteTaiyaku(), 0);
    EXPECT_EQ(f.mgr.TMSearch(japanese.c_str(), 0x100), 0);
}

TEST(TMMgr, TagEditingAndMessages) {
    // Tag editing works on the string alone, so no database is opened.
    NTMMgr mgr;
    std::string s = "I have apples.";
    ASSERT_EQ(s.size(), 14u);
    // Both ends are included: "apples" covers bytes 7 to 12, and the period is byte 13.
    long start = 7, end = 12;
    ASSERT_EQ(mgr.SetTag(s, start, end, "1"), 0);
    EXPECT_EQ(s, "I have <$1=apples>.");
    // SetTag moves end along: 12, plus 4 for "<$1=", plus 1 for ">", makes 17, the closing
    // bracket.
    EXPECT_EQ(end, 17);
    EXPECT_EQ(s[static_cast<std::size_t>(end)], '>');
    EXPECT_TRUE(NTMMgr::IsInTag(s, 12));
    EXPECT_FALSE(NTMMgr::IsInTag(s, 2));
    // Bytes 2 to 10 would start outside the tag and end inside it, giving crossed brackets. The
    // range 0 to 5 stops before the tag begins at 7.
    EXPECT_FALSE(NTMMgr::CanSetTag(s, 2, 10));
    EXPECT_TRUE(NTMMgr::CanSetTag(s, 0, 5));
    long ns = 0, ne = 0;
    // A position anywhere inside the tag is enough. The range handed back is the one SetTag was
    // given, 7 to 12, so the two calls undo each other.
    ASSERT_EQ(NTMMgr::RemoveTag(s, 12, &ns, &ne), 0);
    EXPECT_EQ(s, "I have apples.");
    EXPECT_EQ(ns, 7);
    EXPECT_EQ(ne, 12);
    EXPECT_EQ(NTMMgr::RemoveTag(s, 3, &ns, &ne), -1);

    mgr.GetTagCheckError(-7);
    EXPECT_EQ(fromSjis(mgr.GetMessage()), "指定できるタグは最大10個です。");
    char tiny[4];
    EXPECT_EQ(mgr.GetErrorInfo(tiny, sizeof tiny), -1002);
    EXPECT_STREQ(tiny, "");
    // The same text that refused a registration above; reading it by index catches a table that
    // has shifted.
    EXPECT_EQ(fromSjis(NTMMgr::nfErrorInfoStr[37]), "文全体をタグで囲むことはできません。");
    // The fullwidth space after the full stop does not keep it from ending the sentence.
    EXPECT_TRUE(NTMMgr::IsSentenceEnd(sjis("。　").c_str()));
    EXPECT_FALSE(NTMMgr::IsSentenceEnd(nullptr));
    // A manager that has made no search has nothing it may delete, and it answers with the message
    // for changed settings.
    EXPECT_EQ(mgr.DeleteTaiyaku(TaiyakuInfo()), -1);
    EXPECT_EQ(fromSjis(mgr.GetMessage()), "翻訳メモリ設定が変更されたため削除できません。");
}

TEST(TMMgr, DatesAndRecords) {
    {
        TZ tz("Asia/Tokyo");
        const std::tm d = LocalTimeOfTMDate(0);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &d);
        EXPECT_STREQ(text, "1970-01-01 09:00:00");
    }
    {
        TZ tz("Europe/Berlin");
        // The braces leave tm_isdst at 0, which claims standard time. Taken at its word, 14:00 in
        // July would come back as 15:00 in Berlin.
        std::tm summer{};
        summer.tm_year = 2020 - 1900;
        summer.tm_mon = 6;
        summer.tm_mday = 15;
        summer.tm_hour = 14;
        const std::tm back = LocalTimeOfTMDate(TMDateOfLocalTime(summer));
        EXPECT_EQ(back.tm_hour, 14) << "a summer date keeps its hour";
    }
    TaiyakuInfo a(pair("x", "y"));
    TaiyakuInfo b = a;
    // Title and point belong to a search hit rather than to the pair, so equality passes over
    // them; the comment is compared.
    b.title = "other";
    b.point = 5;
    EXPECT_TRUE(a == b);
    b.comment = "other";
    EXPECT_FALSE(a == b);
    // One byte has room for the NUL alone, so "y" cannot fit.
    char org[8], small[1];
    long date = -1;
    EXPECT_EQ(parseTaiyakuInfo(a, {org, sizeof org}, {small, sizeof small}, {}, {}, {}, {}, {},
                               nullptr, &date, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              -1002);
    EXPECT_STREQ(org, "x");
    EXPECT_STREQ(small, "") << "what does not fit is left empty";
    // The date is still filled in after the field that failed: the error is reported at the end
    // and does not stop the copying. Outputs given as {} or nullptr are skipped.
    EXPECT_EQ(date, 0);
    char dump[4096];
    EXPECT_EQ(PrintTaiyaku(dump, sizeof dump, a), 0);
    EXPECT_EQ(PrintTaiyaku(dump, 5, a), -1002);
}

TEST(TMMgr, ManagersSharingAFileKeepEachOthersPairsAndCount) {
    const fs::path dir = scratchDir();
    Fixture first(dir);
    NTMMgr second;
    const char* paths[] = {first.base.c_str()};
    ASSERT_EQ(second.SetSearchDB(paths, 1), 1);
    ASSERT_EQ(second.SetRegistDB(0), 0);
    first.mgr.SetSentLang(1);
    second.SetSentLang(1);
    // The writers take turns, so each one meets a file that the other has changed since its own
    // last write.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(first.mgr.RegistTaiyaku(pair("first " + std::to_string(i), "x"), true), 1);
        ASSERT_EQ(second.RegistTaiyaku(pair("second " + std::to_string(i), "y"), true), 1);
    }
    // A reader catches up with another writer when it next switches; a fresh one sees all.
    EXPECT_EQ(second.TMSearch("first 2", 0x100), 1);
    // Opened after the writing is done, so it has no older state of its own and shows what the
    // file really holds.
    NTMMgr third;
    ASSERT_EQ(third.SetSearchDB(paths, 1), 1);
    third.SetSentLang(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(third.TMSearch(("first " + std::to_string(i)).c_str(), 0x100), 1) << i;
        EXPECT_EQ(third.TMSearch(("second " + std::to_string(i)).c_str(), 0x100), 1) << i;
    }
    NTaiyakuDB::HeaderInfo header;
    ASSERT_EQ(third.GetHeaderInfo(header, 0), 0);
    // Three pairs from each. A writer that went on from its own count would overwrite the other's
    // and end with fewer.
    EXPECT_EQ(header.nEntry, 6) << "each writer goes on from the other's count";
}

// A stop callback that reaches back into its manager gets -9998 instead of a deadlock.
NTMMgr* reentrant = nullptr;
// Starts at 0, so the comparison with kBusy also proves that the callback was called.
int reentrantResult = 0;
// The callback takes no argument, which is why the manager reaches it through a global. Returning
// 0 lets the outer search go on.
int callBack() {
    reentrantResult = reentrant->TMSearch("x", 0x100);
    return 0;
}

TEST(TMMgr, ACallBackIntoTheSameManagerIsRefused) {
    const fs::path dir = scratchDir();
    Fixture f(dir);
    ASSERT_EQ(f.mgr.RegistTaiyaku(pair("apples", sjis("りんご")), false), 1);
    reentrant = &f.mgr;
    f.mgr.SetStopCallBack(callBack);
    f.mgr.SetSentLang(1);
    // The refused inner call must not disturb the search that is running: it still finds its pair.
    EXPECT_EQ(f.mgr.TMSearch("apples", 0x100), 1);
    EXPECT_EQ(reentrantResult, NTMMgr::kBusy);
    f.mgr.SetStopCallBack(nullptr);
}

}  // namespace

TEST(TMMgr, ChoosingTheRegisterDatabaseOpensNoOtherAgain) {
    const fs::path dir = scratchDir();
    NTMMgr mgr;
    const std::string first = (dir / "first").string(), second = (dir / "second").string();
    ASSERT_EQ(mgr.CreateDB(first.c_str(), nullptr), 0);
    ASSERT_EQ(mgr.CreateDB(second.c_str(), nullptr), 0);
    const char* both[] = {first.c_str(), second.c_str()};
    // Both databases are open from here on, so the files removed below are already loaded.
    ASSERT_EQ(mgr.SetSearchDB(both, 2), 2);
    // The second memory's files go away (an unplugged disk) while it is open: choosing the
    // first as register database leaves the second as loaded instead of reading it again.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("second", 0) == 0) fs::remove(entry.path());
    EXPECT_EQ(mgr.SetRegistDB(0), 0);
    EXPECT_EQ(mgr.GetRegistIndex(), 0);
    // Opening the second again would fail now that its files are gone, and its status would no
    // longer be 0.
    EXPECT_EQ(mgr.GetDBStatus(1), 0);
    // The first database must be truly writable after the switch, not merely reported as chosen.
    EXPECT_EQ(mgr.RegistTaiyaku(pair("apples", sjis("りんご")), true), 1);
    mgr.CloseAll();
}
