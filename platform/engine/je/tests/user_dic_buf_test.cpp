// The registration buffer over a temporary user dictionary.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "wb/engine/common/sjis_text.h"
#include "wb/engine/je/framework.h"
#include "wb/engine/je/user_dic_buf.h"

namespace fs = std::filesystem;
using wb::engine::je::CUserDicBuf;
using wb::engine::je::gDicBuf;

namespace {

// Literals in the tests are UTF-8 while the buffer takes and returns Shift-JIS, so text crosses
// through this pair in both directions.
std::string sj(const std::string& s) { return wb::engine::toSjis(s); }
std::string u8(const std::string& s) { return wb::engine::toUtf8(s); }

// Tests share the one global gDicBuf, so SetUp points it at a fresh directory before each test.
// add() registers a line, rows() reads a headword back as text, and most checks compare the
// complete row list, so a wrong order shows up as well as a missing row.
class UserDicBuf : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name together keep test processes running side by side out of
        // each other's directories.
        dir_ = fs::temp_directory_path() /
               ("je-dicbuf-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a directory under a reused process id.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The path is given without an extension; the dictionary file appears beside it as
        // user.jdc.
        gDicBuf.Init("/nonexistent/", (dir_ / "user").string());
        wb::engine::je::SetupPosInfCodes(pos_, conj_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The rows of a headword, in UTF-8.
    std::vector<std::string> rows(const std::string& headword) {
        std::vector<char> buf(CUserDicBuf::kSearchSize);
        const int n = gDicBuf.Search(sj(headword).c_str(), buf.data(), int(buf.size()));
        std::vector<std::string> out;
        // A failed search becomes a single "error -1" style row, which keeps it distinct from an
        // empty list, meaning a search that found nothing.
        if (n < 0) return {"error " + std::to_string(n)};
        std::string text = u8(buf.data());
        // Each row must end in a newline, since text after the last one is dropped here; the count
        // check below then exposes the mismatch.
        for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
            out.push_back(text.substr(at, nl - at));
        EXPECT_EQ(int(out.size()), n);
        return out;
    }
    int add(const std::string& headword, int pos, int conj, const std::string& pattern,
            const std::string& translation, int position, bool newLine = true) {
        CUserDicBuf::ErrorInfo error;
        const int rc = gDicBuf.Register(sj(headword).c_str(), pos, conj, sj(pattern).c_str(),
                                        sj(translation).c_str(), position, newLine, error);
        // An error kind of -1 must go with success and only with success, checked on each
        // registration made through this helper.
        EXPECT_EQ(rc == 0, error.kind == -1) << rc;
        return rc;
    }

    fs::path dir_;
    int pos_[6] = {};
    int conj_[21] = {};
};

TEST_F(UserDicBuf, RegisterPlacesRowsFirstLastOrOverTheFetchedOne) {
    const int n = pos_[0];
    EXPECT_EQ(rows("本"), (std::vector<std::string>{"error -1"}));  // no dictionary yet
    ASSERT_EQ(add("本", n, 0, "+", "=book", CUserDicBuf::kLast), 0);
    ASSERT_EQ(add("本", n, 0, "+", "=volume", CUserDicBuf::kLast), 0);
    ASSERT_EQ(add("本", n, 0, "+", "=text", CUserDicBuf::kFirst), 0);
    EXPECT_EQ(rows("本"), (std::vector<std::string>{"*本/N/ + =text/N/", "*本/N/ + =book/N/",
                                                   "*本/N/ + =volume/N/"}));
    // Once the dictionary exists, an unknown headword gives zero rows instead of the -1 seen
    // above.
    EXPECT_TRUE(rows("紙").empty());

    // Replacing needs a fetched row of the same headword.
    EXPECT_LT(add("本", n, 0, "+", "=tome", 0, false), 0);
    CUserDicBuf::SourceStrings src;
    // Row numbers start at 1, so with three rows both 0 and 4 are refused. Row 2 is fetched last
    // and is therefore the one the next replacement overwrites.
    struct {
        int row;
        bool ok;
    } const fetches[] = {{0, false}, {4, false}, {1, true}, {2, true}};
    for (const auto& f : fetches) EXPECT_EQ(gDicBuf.GetSelectedSource(sj("本").c_str(), f.row, src), f.ok) << f.row;
    EXPECT_EQ(u8(src.GetHead()), "*本/N/");
    EXPECT_EQ(src.GetPattern(), "+");
    // The translation comes back without its "=" but with the part-of-speech mark that
    // registration added.
    EXPECT_EQ(src.GetTranslation(), "book/N/");
    ASSERT_EQ(add("本", n, 0, "+", "=tome", 0, false), 0);
    EXPECT_EQ(rows("本"), (std::vector<std::string>{"*本/N/ + =text/N/", "*本/N/ + =tome/N/",
                                                   "*本/N/ + =volume/N/"}));
    // A row put first moves the fetched one down; it stays the one replaced.
    ASSERT_EQ(add("本", n, 0, "+", "=script", CUserDicBuf::kFirst), 0);
    // No new fetch is needed after the first replacement. "=tome" was row 2, "=script" pushed it
    // to row 3, and "=work" lands on row 3.
    ASSERT_EQ(add("本", n, 0, "+", "=work", 0, false), 0);
    EXPECT_EQ(rows("本"), (std::vector<std::string>{"*本/N/ + =script/N/", "*本/N/ + =text/N/",
                                                   "*本/N/ + =work/N/", "*本/N/ + =volume/N/"}));

    // A verb with its conjugation code and a two-slot pattern.
    ASSERT_EQ(add("食べる", pos_[1], conj_[1], "+ 1/が 2/を", "= 1 eat 2", CUserDicBuf::kLast), 0);
    // Spacing after "+" and "=" is normalised, and the verb mark attaches to "eat" while the slot
    // numbers 1 and 2 stay bare.
    EXPECT_EQ(rows("食べる"), (std::vector<std::string>{"*食べる/V/UL/ +1/が 2/を =1 eat/V/ 2"}));
}

TEST_F(UserDicBuf, RefusedLinesNameTheirMessageAndChangeNothing) {
    ASSERT_EQ(add("本", pos_[0], 0, "+", "=book", CUserDicBuf::kLast), 0);
    struct {
        const char* headword;
        int pos;
        const char* pattern;
        const char* translation;
        int position;
    } const bad[] = {
        {"本", pos_[0], "+", "book", CUserDicBuf::kLast},       // no "="
        {"本", pos_[0], "", "=book", CUserDicBuf::kLast},       // no pattern part
        {"本", 0, "+", "=book", CUserDicBuf::kLast},            // no part of speech
        {"本", pos_[0], "+", "=book", 5},                       // neither first nor last
        {"", pos_[0], "+", "=book", CUserDicBuf::kLast},        // no headword
    };
    for (const auto& b : bad) {
        // A fresh object for each case keeps the values of an earlier refusal from satisfying the
        // checks.
        CUserDicBuf::ErrorInfo error;
        EXPECT_LT(gDicBuf.Register(sj(b.headword).c_str(), b.pos, 0, b.pattern, b.translation,
                                   b.position, true, error),
                  0)
            << b.translation;
        // All five refusals report the same message, whichever part of the line is wrong.
        EXPECT_EQ(error.kind, 1);
        EXPECT_EQ(error.table, 20502);
        EXPECT_EQ(error.number, 24);
    }
    EXPECT_EQ(rows("本"), (std::vector<std::string>{"*本/N/ + =book/N/"}));
}

TEST_F(UserDicBuf, SearchNeverWritesPastItsBuffer) {
    ASSERT_EQ(add("本", pos_[0], 0, "+", "=book", CUserDicBuf::kLast), 0);
    const std::string want = sj("*本/N/ + =book/N/\n");
    // The first size holds the text but not its terminating zero, so it must give -2; one byte
    // more is an exact fit.
    for (int size : {int(want.size()), int(want.size()) + 1}) {
        // Eight guard bytes lie beyond the size passed to Search, and they must survive both the
        // refusal and the exact fit.
        std::vector<char> buf(size + 8, '#');
        const int rc = gDicBuf.Search(sj("本").c_str(), buf.data(), size);
        if (size == int(want.size())) {
            EXPECT_EQ(rc, -2);
        } else {
            EXPECT_EQ(rc, 1);
            EXPECT_EQ(std::string(buf.data()), want);
        }
        for (int i = size; i < size + 8; ++i) EXPECT_EQ(buf[i], '#') << size;
    }
    char one[1];
    EXPECT_EQ(gDicBuf.Search(nullptr, one, 1), -1);
    EXPECT_EQ(gDicBuf.Search(sj("本").c_str(), nullptr, 10), -1);
}

TEST_F(UserDicBuf, DeletesTheFetchedRowOrTheWholeHeadword) {
    const int n = pos_[0];
    for (const char* t : {"=book", "=volume"}) ASSERT_EQ(add("本", n, 0, "+", t, CUserDicBuf::kLast), 0);
    CUserDicBuf::ErrorInfo error;
    EXPECT_EQ(gDicBuf.DeleteOne(sj("本").c_str(), error), -1);  // nothing fetched
    CUserDicBuf::SourceStrings src;
    ASSERT_TRUE(gDicBuf.GetSelectedSource(sj("本").c_str(), 1, src));
    // A refusal for another headword leaves the fetch in place, as the next deletion succeeds
    // without fetching again.
    EXPECT_EQ(gDicBuf.DeleteOne(sj("紙").c_str(), error), -1);  // another headword
    EXPECT_EQ(gDicBuf.DeleteOne(sj("本").c_str(), error), 0);
    EXPECT_EQ(rows("本"), (std::vector<std::string>{"*本/N/ + =volume/N/"}));
    // "=volume" has moved up to row 1, but it does not inherit the selection; it must be fetched
    // before it can be deleted.
    EXPECT_EQ(gDicBuf.DeleteOne(sj("本").c_str(), error), -1);  // the fetched row is gone
    ASSERT_TRUE(gDicBuf.GetSelectedSource(sj("本").c_str(), 1, src));
    EXPECT_EQ(gDicBuf.DeleteOne(sj("本").c_str(), error), 0);
    EXPECT_TRUE(rows("本").empty());

    // Deleting a headword that has no rows counts as success.
    EXPECT_EQ(gDicBuf.DeleteAll(sj("紙").c_str()), 0);  // never registered
    ASSERT_EQ(add("紙", n, 0, "+", "=paper", CUserDicBuf::kLast), 0);
    EXPECT_EQ(gDicBuf.DeleteAll(sj("紙").c_str()), 0);
    EXPECT_TRUE(rows("紙").empty());
}

// The dictionary is made only where nothing exists, and the buffer holds none of Lexshift's
// ten user slots between calls.
TEST_F(UserDicBuf, CreatesOnlyWhereNothingExistsAndKeepsNoSlot) {
    // A directory occupies the name the dictionary file would take, so registration must fail and
    // leave it standing.
    fs::create_directories(dir_ / "folder.jdc");
    gDicBuf.Init("/nonexistent/", (dir_ / "folder").string());
    EXPECT_LT(add("本", pos_[0], 0, "+", "=book", CUserDicBuf::kLast), 0);
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.jdc"));
    // Twelve dictionaries exceed the ten slots, so keeping one slot for each would run out before
    // the loop ends.
    for (int i = 0; i < 12; ++i) {
        gDicBuf.Init("/nonexistent/", (dir_ / ("d" + std::to_string(i))).string());
        EXPECT_EQ(add("本", pos_[0], 0, "+", "=book", CUserDicBuf::kLast), 0) << i;
        EXPECT_EQ(rows("本").size(), 1u) << i;
    }
}

TEST_F(UserDicBuf, AFailedWriteKeepsTheOldRows) {
    ASSERT_EQ(add("本", pos_[0], 0, "+", "=book", CUserDicBuf::kLast), 0);
    const auto size = fs::file_size(dir_ / "user.jdc");
    // By default this signal ends the process when a write passes the size limit; ignored, the
    // write fails with an error the buffer can handle.
    auto* old = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    // Only the soft limit drops, so it can be raised again without privileges. Set to the current
    // file size, it leaves no room for the 1000 extra characters.
    tight.rlim_cur = size;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string longer(1000, 'x');
    const int rc = add("本", pos_[0], 0, "+", "=" + longer, CUserDicBuf::kLast);
    // The limit covers every file the process writes, so it is lifted before the checks run.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old);
    EXPECT_LT(rc, 0);
    EXPECT_EQ(rows("本"), (std::vector<std::string>{"*本/N/ + =book/N/"}));
}

}  // namespace
