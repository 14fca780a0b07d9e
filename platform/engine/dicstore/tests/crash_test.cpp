// Crash safety: a child process changes a dictionary and is killed at many points (a fault
// hook that kills it after n bytes, or SIGKILL from outside); after each kill the dictionary
// holds every earlier commit and the interrupted change wholly or not at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "test_util.h"
#include "wb/dicstore/store.h"

using namespace wb::dicstore;
using namespace wb::dicstore::test;

namespace {

using Records = std::map<std::string, std::string>;

std::string line(const std::string& hw, int i) { return hw + "(n):" + S("語") + std::to_string(i) + "\n"; }

// The records of the dictionary at base; false when it does not open.
bool readAll(const std::string& base, Records& out, Access access = Access::ReadOnly) {
    out.clear();
    forgetKnownLogs();  // what the files hold, not what this process knew of them
    std::unique_ptr<Store> s;
    if (Store::open(base, access, false, s) != kOk) return false;
    for (const auto& [hw, e] : s->index()) {
        std::string text;
        if (s->get(hw, text) != kOk) return false;
        out[hw] = text;
    }
    return s->headwordCount() == out.size();
}

// Runs op in a child that is killed once budget bytes are written. True when op ran to its end.
bool runChild(int64_t budget, const std::function<int()>& op) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        setFaultBudget(budget, FaultKind::Crash);
        const int rc = op();
        ::_exit(rc == kOk ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "budget " << budget;
    return true;
}

class Crash : public ::testing::Test {
protected:
    void SetUp() override {
        setSyncToDisk(false);
        base = dir / "user";
        std::unique_ptr<Store> s;
        ASSERT_EQ(Store::open(base, Access::Create, false, s), kOk);
        for (const char* hw : {"alpha", "beta", "gamma"}) {
            ASSERT_EQ(s->put(hw, line(hw, 1)), kOk);
            ASSERT_EQ(s->put(hw, line(hw, 2)), kOk);  // leaves dead bytes for compaction
        }
        ASSERT_EQ(s->setDescription("desc"), kOk);
        s.reset();
        ASSERT_TRUE(readAll(base, before));
        std::filesystem::copy_file(base + ".udc", dir / "pristine.udc");
        std::filesystem::copy_file(base + ".key", dir / "pristine.key");
    }
    void TearDown() override { setSyncToDisk(true); }
    void restore() {
        using std::filesystem::copy_options;
        std::filesystem::copy_file(dir / "pristine.udc", base + ".udc", copy_options::overwrite_existing);
        std::filesystem::copy_file(dir / "pristine.key", base + ".key", copy_options::overwrite_existing);
        std::filesystem::remove(base + ".udc.tmp");
        std::filesystem::remove(base + ".key.tmp");
    }
    // Kills op at every point until it completes; check judges the records after each kill.
    void sweep(const std::function<int()>& op, const std::function<void(const Records&)>& check) {
        int kills = 0;
        for (int64_t budget = 0;; budget += budget < 400 ? 1 : 13) {
            restore();
            const bool done = runChild(budget, op);
            Records after;
            ASSERT_TRUE(readAll(base, after)) << "budget " << budget;
            check(after);
            // The writer's side (which cuts a torn tail) reads the same, and writes again.
            Records again;
            ASSERT_TRUE(readAll(base, again, Access::ReadWrite)) << "budget " << budget;
            EXPECT_EQ(again, after);
            if (done) break;
            ++kills;
            ASSERT_LT(budget, 100000);
        }
        EXPECT_GT(kills, 20);
    }

    TempDir dir;
    std::string base;
    Records before;
};

TEST_F(Crash, APutIsWhollyThereOrAbsent) {
    const std::string text = line("delta", 9) + line("delta", 10);
    sweep(
        [&] {
            std::unique_ptr<Store> s;
            const int rc = Store::open(base, Access::ReadWrite, false, s);
            return rc != kOk ? rc : s->put("delta", text);
        },
        [&](const Records& after) {
            Records expected = before;
            if (after.count("delta")) expected["delta"] = text;
            EXPECT_EQ(after, expected);
        });
}

TEST_F(Crash, ADeleteIsWhollyDoneOrNot) {
    sweep(
        [&] {
            std::unique_ptr<Store> s;
            const int rc = Store::open(base, Access::ReadWrite, false, s);
            return rc != kOk ? rc : s->del("beta");
        },
        [&](const Records& after) {
            Records expected = before;
            if (!after.count("beta")) expected.erase("beta");
            EXPECT_EQ(after, expected);
        });
}

TEST_F(Crash, ACompactionLosesNothing) {
    sweep(
        [&] {
            std::unique_ptr<Store> s;
            const int rc = Store::open(base, Access::ReadWrite, false, s);
            return rc != kOk ? rc : s->compact();
        },
        [&](const Records& after) { EXPECT_EQ(after, before); });
}

// Taking another dictionary's records (a replacing compile's last step): killed anywhere, the
// dictionary holds its own records or the other's, and keeps its description.
TEST_F(Crash, TakingAnotherDictionarysRecordsIsWhollyDoneOrNot) {
    const std::string other = dir / "other";
    {
        std::unique_ptr<Store> s;
        ASSERT_EQ(Store::open(other, Access::Create, false, s), kOk);
        for (const char* hw : {"beta", "delta", "omega"}) ASSERT_EQ(s->put(hw, line(hw, 7)), kOk);
        ASSERT_EQ(s->setDescription("other desc"), kOk);
    }
    Records taken;
    ASSERT_TRUE(readAll(other, taken));
    sweep(
        [&] {
            std::unique_ptr<Store> s, from;
            int rc = Store::open(base, Access::ReadWrite, false, s);
            if (rc == kOk) rc = Store::open(other, Access::ReadOnly, false, from);
            return rc != kOk ? rc : s->takeRecordsOf(*from);
        },
        [&](const Records& after) { EXPECT_TRUE(after == before || after == taken); });
    std::unique_ptr<Store> s;
    ASSERT_EQ(Store::open(base, Access::ReadOnly, false, s), kOk);
    EXPECT_EQ(s->description(), "desc");
    Records after;
    ASSERT_TRUE(readAll(base, after));
    EXPECT_EQ(after, taken);
}

// A 10,000-entry compile over the dictionary (create, then commits of 1,000 entries): killed
// anywhere, the dictionary is the old one or the new one with whole batches.
TEST_F(Crash, ALargeCompileKeepsWholeBatches) {
    auto compile = [&] {
        std::unique_ptr<Store> s;
        int rc = Store::open(base, Access::Create, false, s);
        for (int i = 0; rc == kOk && i < 10000; ++i) {
            if (i % 1000 == 0) s->begin();
            char hw[16];
            std::snprintf(hw, sizeof hw, "w%05d", i);
            rc = s->put(hw, line(hw, i));
            if (rc == kOk && i % 1000 == 999) rc = s->commit();
        }
        return rc;
    };
    auto check = [&](const Records& after) {
        if (after == before) return;
        EXPECT_EQ(after.size() % 1000, 0u);
        int i = 0;
        for (const auto& [hw, text] : after) {
            char want[16];
            std::snprintf(want, sizeof want, "w%05d", i);
            ASSERT_EQ(hw, want);
            ASSERT_EQ(text, line(hw, i));
            ++i;
        }
    };
    // The bytes the whole compile writes, measured in a child.
    int64_t total = 0;
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    if (::fork() == 0) {
        setFaultBudget(1ll << 40, FaultKind::Crash);
        compile();
        const int64_t used = faultBytesUsed();
        (void)!::write(pipefd[1], &used, sizeof used);
        ::_exit(0);
    }
    ASSERT_EQ(::read(pipefd[0], &total, sizeof total), static_cast<ssize_t>(sizeof total));
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    while (::wait(nullptr) > 0) {
    }
    ASSERT_GT(total, 100000);
    for (int k = 0; k <= 40; ++k) {
        const int64_t budget = k == 40 ? total + 10 : total * k / 40 + k;
        restore();
        const bool done = runChild(budget, compile);
        Records after;
        ASSERT_TRUE(readAll(base, after));
        check(after);
        if (done) {
            EXPECT_EQ(after.size(), 10000u);
        }
    }
    // Killed from outside at arbitrary moments.
    for (int delayUs : {200, 1000, 3000, 8000, 20000}) {
        restore();
        const pid_t child = ::fork();
        if (child == 0) ::_exit(compile() == kOk ? 0 : 3);
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        Records after;
        ASSERT_TRUE(readAll(base, after));
        check(after);
    }
}

// A full disk (a file-size limit): the write answers -2004 and the last commit stands.
TEST_F(Crash, AFullDiskAnswers2004) {
    restore();
    const auto size = std::filesystem::file_size(base + ".udc");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{static_cast<rlim_t>(size + 40), static_cast<rlim_t>(size + 40)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::unique_ptr<Store> s;
        if (Store::open(base, Access::ReadWrite, false, s) != kOk) ::_exit(1);
        const int rc = s->put("big", "big(a):" + std::string(600, 'x') + "\n");
        std::string text;
        const bool kept = s->get("alpha", text) == kOk && s->get("big", text) == kErrNotFound;
        // A small change still fits.
        const int small = s->del("gamma");
        ::_exit(rc == kErrWrite && kept && small == kOk ? 0 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Records after;
    ASSERT_TRUE(readAll(base, after));
    Records expected = before;
    expected.erase("gamma");
    EXPECT_EQ(after, expected);
}

}  // namespace
