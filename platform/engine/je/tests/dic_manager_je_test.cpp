// The dictionary tool's JE manager over temporary user dictionaries.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "wb/engine/common/sjis_text.h"
#include "wb/engine/je/dic_manager_je.h"
#include "wb/engine/je/framework.h"
#include "wb/engine/je/lexshift_slots.h"
#include "wb/engine/je/user_dic_buf.h"

namespace fs = std::filesystem;
using wb::engine::je::CUserDicBuf;

namespace {

// Exercises the dictionary manager's C functions and the IEGDic objects they hand out against real
// files in a temporary folder. Rows enter through CUserDicBuf::Register on the base path or
// through compile, and come back through getrecord, so a test fails if the writing and reading
// sides disagree about the file. Literals are UTF-8 while records, headwords and sources travel in
// Shift-JIS, and sj and u8 convert at those crossings. Answers are compared as plain numbers, with
// negative values for refusals. Objects opened on the same file stay open together, so changes
// made by one are read by another.
std::string sj(const std::string& s) { return wb::engine::toSjis(s); }
std::string u8(const std::string& s) { return wb::engine::toUtf8(s); }

class DicManagerJE : public ::testing::Test {
protected:
    // Process id plus test name keeps test processes running at the same time in separate folders.
    // A fatal failure here skips the test body but still runs TearDown.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("je-dicmgr-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder with this name, and CREATE would
        // open its old dictionaries as they are.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home" / "sys");
        // Tests pick codes by slot: pos_[0] is the noun, pos_[1] the verb, pos_[2] the adjective.
        // Slot 0 of conj_ is 0, for words that do not conjugate, so conj_[14] is the fourteenth
        // named code, S1.
        wb::engine::je::SetupPosInfCodes(pos_, conj_);
        mgr_ = EGDicManagerJE_new();
        ASSERT_EQ(EGDicManagerJE_init(mgr_, (dir_ / "home").c_str(), dir_.c_str()), 0);
    }
    void TearDown() override {
        // The manager goes before the folder, so whatever it does while ending still finds its
        // files in place.
        EGDicManagerJE_delete(mgr_);
        fs::remove_all(dir_);
    }

    // Opens a new buffer per call, so no state passes from one row to the next. kLast with true
    // appends, which is what gives two rows of one headword the numbers 1 and 2. A failing ASSERT
    // leaves only this helper, and the calling test runs on.
    void add(const std::string& base, const std::string& headword, int pos, int conj,
             const std::string& pattern, const std::string& translation) {
        CUserDicBuf buf;
        buf.Init("", base);
        CUserDicBuf::ErrorInfo error;
        ASSERT_EQ(buf.Register(sj(headword).c_str(), pos, conj, sj(pattern).c_str(),
                               sj(translation).c_str(), CUserDicBuf::kLast, true, error), 0)
            << headword << " " << error.text;
    }
    // A noun of two rows and two verbs stored under their stems.
    void addNounAndVerbs(const std::string& base) {
        // Three headwords and four rows, since 本 has two. Tests that add one more word therefore
        // expect 4 headwords and 5 translations.
        add(base, "本", pos_[0], 0, "+", "=book");
        add(base, "本", pos_[0], 0, "+", "=volume");
        add(base, "食べる", pos_[1], conj_[1], "+ 1/が 2/を", "= 1 eat 2");
        add(base, "書く", pos_[1], conj_[2], "+ 1/が 2/を", "= 1 write 2");
    }
    // Every getrecord line, in UTF-8.
    static std::vector<std::string> records(IEGDic* dic) {
        // Position 0 starts the listing and -1 asks for the next record. Any nonzero answer ends
        // the loop, so an error halfway looks like a shorter list; callers compare sizes or whole
        // lists to notice it.
        std::vector<std::string> out;
        char line[4096];
        for (int rc = dic->getrecord(0, 0, line, sizeof line); rc == 0;
             rc = dic->getrecord(-1, 0, line, sizeof line))
            out.push_back(u8(line));
        return out;
    }

    fs::path dir_;
    EGDicManagerJEHandle* mgr_ = nullptr;
    // Both arrays are filled by SetupPosInfCodes, which is not told their length, so they must not
    // be shorter than the framework's slot counts.
    int pos_[6] = {};
    int conj_[21] = {};
};

TEST_F(DicManagerJE, ListsFullHeadwordsCountsAndDeletesRecords) {
    const std::string base = (dir_ / "user").string();
    // The object is opened with the extension and the rows are added under the bare base path;
    // both names lead to the same file.
    IEGDic* dic = EGDicManagerJE_open(mgr_, (base + ".jdc").c_str(), EGDicConst::CREATE);
    ASSERT_NE(dic, nullptr);
    // Conjugating words are stored under their stems; the listing gives dictionary forms.
    addNounAndVerbs(base);
    add(base, "勉強する", pos_[1], conj_[14], "+ 1/が", "= 1 study");

    std::vector<std::string> got = records(dic);
    // Sorting makes the check independent of listing order. The expected order is that of the
    // UTF-8 bytes: 勉 starts with E5, 書 and 本 with E6, 食 with E9.
    std::sort(got.begin(), got.end());
    std::vector<std::string> heads;
    for (const auto& l : got) heads.push_back(l.substr(0, l.find('\t')));
    EXPECT_EQ(heads, (std::vector<std::string>{"勉強する", "書く", "本", "本", "食べる"}));
    for (const auto& l : got) {
        SCOPED_TRACE(l);
        // Three tabs make four fields: headword, class, translation and the row's number within
        // its headword, counted from 1.
        ASSERT_EQ(std::count(l.begin(), l.end(), '\t'), 3);
    }
    EXPECT_NE(std::find(got.begin(), got.end(), "本\tN\tbook/N/\t1"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "本\tN\tvolume/N/\t2"), got.end());

    // count answers a status code, not a number of words. The totals come from the next two calls:
    // 4 headwords, with 本 counted once, and 5 rows.
    EXPECT_EQ(dic->count(), 0);
    EXPECT_EQ(dic->wordnum(), 4);
    EXPECT_EQ(dic->yakunum(), 5);

    // A line too long for the buffer is refused and given whole to a larger one.
    char tiny[4];
    // No record here fits in 4 bytes: the shortest, 本 with book, takes 14 in Shift-JIS before its
    // terminator.
    ASSERT_EQ(dic->getrecord(0, 0, tiny, sizeof tiny), -16);
    char line[4096];
    ASSERT_EQ(dic->getrecord(-1, 0, line, sizeof line), 0);

    // Deleting the first of two rows and a whole headword.
    const std::string first = sj("本\tN\tbook/N/\t1");
    std::string eat;
    for (const auto& l : got)
        if (l.rfind("食べる\t", 0) == 0) eat = sj(l);
    const char* lines[] = {first.c_str(), eat.c_str()};
    ASSERT_EQ(dic->delrecord(0, lines, 2), 0);
    got = records(dic);
    std::sort(got.begin(), got.end());
    heads.clear();
    for (const auto& l : got) heads.push_back(l.substr(0, l.find('\t')));
    EXPECT_EQ(heads, (std::vector<std::string>{"勉強する", "書く", "本"}));
    // The volume row moved from number 2 to 1 when book was deleted, so lines read before a
    // deletion may not name the same rows afterwards.
    EXPECT_NE(std::find(got.begin(), got.end(), "本\tN\tvolume/N/\t1"), got.end());
    EXPECT_EQ(dic->wordnum(), 3);

    // Closing twice is safe; a closed object is not this manager's any more.
    EXPECT_EQ(EGDicManagerJE_close(mgr_, dic), 0);
    EXPECT_EQ(EGDicManagerJE_close(mgr_, dic), -10);
    EXPECT_EQ(EGDicManagerJE_close(mgr_, nullptr), 0);
}

// Writes the dictionary out in each format, reads that file into an empty dictionary and compares
// the sorted records, so a loss in either direction shows.
TEST_F(DicManagerJE, DecompiledSourcesCompileBackToTheSameRecords) {
    const std::string base = (dir_ / "user").string();
    IEGDic* dic = EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::CREATE);
    ASSERT_NE(dic, nullptr);
    addNounAndVerbs(base);
    add(base, "美しい", pos_[2], conj_[16], "+", "=1 be/V/ beautiful/A/");
    std::vector<std::string> want = records(dic);
    std::sort(want.begin(), want.end());
    // Without this size check, two empty listings would compare as equal.
    ASSERT_EQ(want.size(), 5u);

    const struct {
        EGDicConst::DIC_SRCFILE_TYPE type;
        const char* name;
        char separator;
    } cases[] = {{EGDicConst::FORMAL, "formal.txt", 0},
                 {EGDicConst::TSV, "tab.tsv", '\t'},
                 {EGDicConst::CSV, "comma.csv", ','}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = (dir_ / c.name).string();
        DicProcInfo_t info{};
        ASSERT_EQ(dic->decompile(out.c_str(), nullptr, info, c.type), 0);
        EXPECT_EQ(info.headwords, 4);
        EXPECT_EQ(info.translations, 5);
        std::ifstream in(out);
        std::string first;
        std::getline(in, first);
        if (c.separator) EXPECT_NE(first.find(c.separator), std::string::npos) << first;

        // Each format gets its own target, copy0 to copy2. CREATE opens an existing dictionary as
        // it is, so a shared one would still hold the rows of the format before.
        const std::string copy = (dir_ / ("copy" + std::to_string(n++))).string();
        IEGDic* target = EGDicManagerJE_open(mgr_, copy.c_str(), EGDicConst::CREATE);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(target->compile(out.c_str(), nullptr, info, c.type), 0);
        // compile can return 0 although it refused lines, so the error count needs its own check.
        EXPECT_EQ(info.errors, 0);
        std::vector<std::string> got = records(target);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }

    // A stop asked by the callback ends the export and leaves no half-written file.
    DicProcInfo_t info{};
    const std::string stopped = (dir_ / "stopped.txt").string();
    EXPECT_EQ(dic->decompile(stopped.c_str(), [](DicProcInfo_t*) { return 1; }, info,
                             EGDicConst::FORMAL), -11);
    EXPECT_FALSE(fs::exists(stopped));
    // A read-only dictionary takes no source; a missing source is a bad name.
    IEGDic* ro = EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::READONLY);
    ASSERT_NE(ro, nullptr);
    // The source exists and was compiled above, so the read-only mode is what causes -4.
    EXPECT_EQ(ro->compile((dir_ / "formal.txt").c_str(), nullptr, info, EGDicConst::FORMAL), -4);
    EXPECT_EQ(dic->compile((dir_ / "none.txt").c_str(), nullptr, info, EGDicConst::FORMAL), -1);
}

TEST_F(DicManagerJE, CompilesAFewHundredEntries) {
    const std::string base = (dir_ / "user").string();
    IEGDic* dic = EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::CREATE);
    ASSERT_NE(dic, nullptr);
    const std::vector<std::string> kana = {"ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ",
                                           "サ", "シ", "ス", "セ", "ソ", "タ", "チ", "ツ", "テ", "ト"};
    std::string source;
    int n = 0;
    // Twenty kana give 400 pairs, cut off at 300 distinct headwords. They run from アアン with word0
    // to ソトン with word299, so the extra line below becomes row 2 of アアン.
    for (const auto& a : kana)
        for (const auto& b : kana)
            if (n < 300) source += "*" + a + b + "ン/N/ + =word" + std::to_string(n++) + "/N/\n";
    // One headword with a second translation and one line the reader refuses.
    source += "*アアン/N/ + =extra/N/\n*/N/ + =nothing/N/\n";
    const std::string path = (dir_ / "many.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before compile opens it.
    std::ofstream(path) << sj(source);
    DicProcInfo_t info{};
    int calls = 0;
    // A lambda that captures cannot become a plain function pointer, so the callback reaches the
    // local counter through this static pointer. Its answer of 0 lets the compile go on.
    static int* counter = nullptr;
    counter = &calls;
    ASSERT_EQ(dic->compile(path.c_str(), [](DicProcInfo_t*) { return ++*counter, 0; }, info,
                           EGDicConst::FORMAL), 0);
    EXPECT_GT(calls, 0);
    EXPECT_GE(info.errors, 1);
    EXPECT_EQ(dic->count(), 0);
    EXPECT_EQ(dic->wordnum(), 300);
    EXPECT_EQ(dic->yakunum(), 301);
    std::vector<std::string> got = records(dic);
    ASSERT_EQ(got.size(), 301u);
    EXPECT_NE(std::find(got.begin(), got.end(), "アアン\tN\textra/N/\t2"), got.end());
}

TEST_F(DicManagerJE, OpenModesAndReadOnlyObjects) {
    const std::string base = (dir_ / "user").string();
    // Reading or writing needs an existing dictionary; an invalid mode is refused.
    EXPECT_EQ(EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::READWRITE), nullptr);
    EXPECT_EQ(EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::READONLY), nullptr);
    EXPECT_EQ(EGDicManagerJE_open(mgr_, base.c_str(), 3), nullptr);
    IEGDic* made = EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::CREATE);
    ASSERT_NE(made, nullptr);
    add(base, "本", pos_[0], 0, "+", "=book");
    // Creating over an existing dictionary opens it as it is.
    IEGDic* again = EGDicManagerJE_open(mgr_, (base + ".jdc").c_str(), EGDicConst::CREATE);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(records(again).size(), 1u);

    IEGDic* ro = EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::READONLY);
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(ro->dicmode(), EGDicConst::READONLY);
    // Calls that would write answer -4 on a read-only object. The row given to delrecord below
    // really exists, so the mode is the reason for that refusal too.
    EXPECT_EQ(ro->set_desc("x"), -4);
    const std::string row = sj("本\tN\tbook/N/\t1");
    const char* lines[] = {row.c_str()};
    EXPECT_EQ(ro->delrecord(0, lines, 1), -4);
    EXPECT_EQ(records(ro).size(), 1u);

    IEGDic* rw = EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::READWRITE);
    ASSERT_NE(rw, nullptr);
    ASSERT_EQ(rw->set_desc("My words"), 0);
    char desc[64];
    // The read-only object was opened before the description was written, yet must give the new
    // text.
    ASSERT_EQ(ro->get_desc(desc, sizeof desc), 0);
    EXPECT_STREQ(desc, "My words");
    char name[256];
    ASSERT_EQ(rw->dicname(name, sizeof name), 0);
    EXPECT_EQ(std::string(name), base);

    // Another file or a folder is never turned into a dictionary.
    std::ofstream(dir_ / "notes.jdc") << "plain text\n";
    EXPECT_EQ(EGDicManagerJE_open(mgr_, (dir_ / "notes.jdc").c_str(), EGDicConst::CREATE), nullptr);
    // The text is 11 bytes with its newline, so an unchanged size shows that the refused open
    // wrote nothing.
    EXPECT_EQ(fs::file_size(dir_ / "notes.jdc"), 11u);
    fs::create_directories(dir_ / "folder.jdc");
    EXPECT_EQ(EGDicManagerJE_open(mgr_, (dir_ / "folder").c_str(), EGDicConst::CREATE), nullptr);

    EXPECT_EQ(EGDicManagerJE_close_all(mgr_), 0);
    // close_all has already released this object, so closing it again gets the answer for one that
    // is not the manager's.
    EXPECT_EQ(EGDicManagerJE_close(mgr_, made), -10);
}

TEST_F(DicManagerJE, KindOfEachFile) {
    const std::string base = (dir_ / "user").string();
    ASSERT_NE(EGDicManagerJE_open(mgr_, base.c_str(), EGDicConst::CREATE), nullptr);
    // A single letter is no dictionary, yet the expected kind is 1: the file is known by its place
    // under home/sys, also when the path is spelled with "..".
    std::ofstream(dir_ / "home" / "sys" / "jesys.jdc") << "x";
    std::ofstream(dir_ / "learn.txt") << "# Learned translations: headword <TAB> translation\n";
    std::ofstream(dir_ / "notes.txt") << "hello\n";
    const struct {
        fs::path path;
        int kind;
    } cases[] = {
        {dir_ / "missing.jdc", -2000},
        {dir_ / "notes.txt", 0},
        {dir_, 0},
        {dir_ / "home" / "sys" / "jesys.jdc", 1},
        {dir_ / "home" / "sys" / ".." / "sys" / "jesys.jdc", 1},
        {dir_ / "user.jdc", 2},
        {dir_ / "learn.txt", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EGDicManagerJE_get_kind(mgr_, c.path.c_str(), 1), c.kind) << c.path;
}

}  // namespace

namespace {

// Taking another dictionary's records: the target then holds exactly those records and keeps
// its description; refusals leave it as it was.
TEST_F(DicManagerJE, TakesAnotherDictionarysRecordsWhole) {
    const std::string base = (dir_ / "target").string(), fresh = (dir_ / "fresh").string();
    IEGDic* dic = EGDicManagerJE_open(mgr_, (base + ".jdc").c_str(), EGDicConst::CREATE);
    IEGDic* from = EGDicManagerJE_open(mgr_, (fresh + ".jdc").c_str(), EGDicConst::CREATE);
    ASSERT_TRUE(dic && from);
    ASSERT_EQ(dic->set_desc("mine"), 0);
    add(base, "猫", pos_[0], 0, "+", "=cat");
    addNounAndVerbs(fresh);
    // These lists are compared unsorted later, so the target must end up with the records in the
    // source's order as well.
    const std::vector<std::string> before = records(dic), taken = records(from);
    IEGDic* readOnly = EGDicManagerJE_open(mgr_, (base + ".jdc").c_str(), EGDicConst::READONLY);
    ASSERT_TRUE(readOnly);

    const struct {
        const char* what;
        IEGDic* target;
        IEGDic* source;
        int rc;
    } refused[] = {
        {"read-only target", readOnly, from, -4},
        {"itself", dic, dic, -16},
        {"not this manager's", dic, nullptr, -1001},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EGDicManagerJE_takerecords(c.target, c.source), c.rc);
        EXPECT_EQ(records(dic), before);
    }

    // A user of the dictionary (the engine) holding it open reads the new records.
    auto& slots = wb::engine::je::LexshiftSlots::shared();
    // The slot is opened before the records are taken, so the reads below show whether a holder
    // from before gets the new content.
    ASSERT_GE(slots.open(base), 0);
    ASSERT_EQ(EGDicManagerJE_takerecords(dic, from), 0);
    EXPECT_EQ(records(dic), taken);
    // The slot is looked up again instead of reusing the number from open, so the check does not
    // depend on that number staying the same.
    const int held = slots.find(base);
    ASSERT_GE(held, 0);
    // Slots take the headword in UTF-8, unlike CUserDicBuf, which is given Shift-JIS below.
    EXPECT_FALSE(slots.read(held, "書く").empty());
    EXPECT_TRUE(slots.read(held, "猫").empty());
    slots.close(held);
    EXPECT_EQ(dic->wordnum(), 3);
    char desc[64];
    ASSERT_EQ(dic->get_desc(desc, sizeof desc), 0);
    EXPECT_STREQ(desc, "mine");
    // The records are found through the index as well.
    CUserDicBuf buf;
    buf.Init("", base);
    CUserDicBuf::SourceStrings src;
    EXPECT_TRUE(buf.GetSelectedSource(sj("書く").c_str(), 1, src));
    EXPECT_FALSE(buf.GetSelectedSource(sj("猫").c_str(), 1, src));
}

// A dictionary whose extension is written in capitals is opened under that name.
TEST_F(DicManagerJE, OpensADictionaryWhoseExtensionIsInCapitals) {
    const std::string base = (dir_ / "Alpha").string();
    IEGDic* dic = EGDicManagerJE_open(mgr_, (base + ".jdc").c_str(), EGDicConst::CREATE);
    ASSERT_TRUE(dic);
    add(base, "猫", pos_[0], 0, "+", "=cat");
    ASSERT_EQ(EGDicManagerJE_close(mgr_, dic), 0);
    // Renamed only after closing, so no open object still refers to the old name.
    fs::rename(base + ".jdc", base + ".JDC");
    // Both the name as written and the bare base must find the file. The missing .jdc at the end
    // shows that no second dictionary was made beside it.
    for (const std::string name : {base + ".JDC", base}) {
        SCOPED_TRACE(name);
        IEGDic* again = EGDicManagerJE_open(mgr_, name.c_str(), EGDicConst::READWRITE);
        ASSERT_TRUE(again);
        EXPECT_EQ(records(again).size(), 1u);
        EXPECT_EQ(EGDicManagerJE_close(mgr_, again), 0);
    }
    EXPECT_FALSE(fs::exists(base + ".jdc"));
}

}  // namespace
