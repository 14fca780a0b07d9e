// Readers of a log that another program cuts or overwrites in place (a truncation, a copy over
// it, a sync tool) while they hold it open.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "guarded_page.h"
#include "test_util.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/store.h"

using namespace wb::dicstore;
using namespace wb::dicstore::test;

namespace {

// A dictionary at base holding each headword with a line of its own, one commit each.
void makeDictionary(const std::string& base, std::initializer_list<std::string> headwords) {
    std::unique_ptr<Store> w;
    ASSERT_EQ(Store::open(base, Access::Create, false, w), kOk);
    for (const auto& hw : headwords) ASSERT_EQ(w->put(hw, hw + "(n):" + S("語") + "\n"), kOk);
}

TEST(CutLog, AReaderAnswersFromWhatIsLeftThenSeesTheLogWrittenBackInPlace) {
    struct Case {
        const char* what;
        int64_t cutTo;  // negative: that many bytes below the end
        bool firstFound, secondFound;
    };
    const Case cases[] = {
        {"cut to nothing", 0, false, false},
        {"cut to a few bytes", 10, false, false},
        {"cut inside the last commit", -1, true, false},
    };
    const size_t pagesBefore = guardedPageCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string base = dir / "user";
        makeDictionary(base, {"first", "second"});
        makeDictionary(dir / "other", {"third", "a longer headword than the others"});
        const int r = DIC_open1(2, base.c_str(), 0, ".udc", nullptr);
        ASSERT_GE(r, 0);
        const std::string line = "(n):" + S("語") + "\n";
        ASSERT_EQ(getrec(r, "second"), "second" + line);

        const auto size = static_cast<int64_t>(std::filesystem::file_size(base + ".udc"));
        ASSERT_EQ(::truncate((base + ".udc").c_str(), c.cutTo >= 0 ? c.cutTo : size + c.cutTo), 0);
        // A cut that leaves the header's stamp whole is seen at the next full check, which a
        // commit anywhere in the process brings about.
        if (c.cutTo < 0) makeDictionary(dir / "elsewhere", {"word"});
        for (int look = 0; look < 2; ++look) {
            EXPECT_EQ(getrec(r, "first"), c.firstFound ? "first" + line : "<-4016>");
            EXPECT_EQ(getrec(r, "second"), c.secondFound ? "second" + line : "<-4016>");
        }
        if (!c.firstFound) {
            EXPECT_NE(DIC_reopen(r), 0);
        }

        // Another dictionary copied over the log in place (the same file): the reader reads it.
        writeFile(base + ".udc", readFile(dir / "other.udc"));
        EXPECT_EQ(getrec(r, "third"), "third" + line);
        EXPECT_EQ(getrec(r, "first"), "<-4016>");
        EXPECT_EQ(DIC_reopen(r), 0);
        EXPECT_EQ(DIC_close(r), 0);
    }
    EXPECT_EQ(guardedPageCount(), pagesBefore);
}

TEST(CutLog, ClosedReadersGiveTheirGuardedPagesBack) {
    TempDir dir;
    const std::string base = dir / "user";
    makeDictionary(base, {"word"});
    const size_t before = guardedPageCount();
    // More readers, one after another, than the guard has places.
    for (int i = 0; i < 3000; ++i) {
        std::unique_ptr<Store> r;
        ASSERT_EQ(Store::open(base, Access::ReadOnly, false, r), kOk);
        ASSERT_EQ(guardedPageCount(), before + 1) << i;
    }
    EXPECT_EQ(guardedPageCount(), before);
}

// The fatal part runs in a fresh process (the death test's own), where the handler given is
// installed before the first dictionary maps its page.
void faultAfterACutLog(void (*previous)(int), bool sent) {
    if (previous) ::signal(SIGBUS, previous);
    TempDir dir;
    const std::string base = dir / "user";
    makeDictionary(base, {"word"});
    std::unique_ptr<Store> r;
    if (Store::open(base, Access::ReadOnly, false, r) != kOk) ::_exit(3);
    if (::truncate((base + ".udc").c_str(), 0) != 0) ::_exit(4);
    std::string text;
    if (r->refresh() == kOk || r->get("word", text) != kErrNotFound) ::_exit(5);
    // A page of another file, cut under its mapping: not one of the dictionary's pages.
    const std::string path = dir / "foreign";
    writeFile(path, std::string(4096, 'x'));
    const int fd = ::open(path.c_str(), O_RDWR);
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    std::filesystem::remove_all(dir.path());
    if (page == MAP_FAILED || ::ftruncate(fd, 0) != 0) ::_exit(6);
    if (sent) {
        ::raise(SIGBUS);
    } else {
        std::printf("%d\n", *static_cast<volatile const char*>(page));
    }
    ::_exit(0);
}

void exit42(int) { ::_exit(42); }

TEST(CutLogDeathTest, OtherBusErrorsReachTheHandlerInstalledBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool sent : {false, true}) {
        SCOPED_TRACE(sent ? "sent by a process" : "a fault");
        EXPECT_EXIT(faultAfterACutLog(exit42, sent), ::testing::ExitedWithCode(42), "");
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer's own handler was there before: it reports the fault.
        EXPECT_DEATH(faultAfterACutLog(nullptr, sent), "AddressSanitizer");
#else
        // With no handler before, the default action.
        EXPECT_EXIT(faultAfterACutLog(nullptr, sent), ::testing::KilledBySignal(SIGBUS), "");
#endif
    }
}

}  // namespace
