/*
 * Exercises a dictionary store from the outside in: DIC_ calls on integer handles, the Store class
 * that opens the same .udc log and .key index, and the binary records that ISAM_ walks and
 * encodeRecords produce. A typical path writes through one handle or Store, then looks through a
 * second one, a reopened one or another process, so that what is checked has really been
 * committed. A dictionary takes one writer at a time, so a writer is closed before the next is
 * opened. Some state belongs to the process, not to a handle: the system dictionary path, the
 * remembered log indexes and the fault budget. Code that changes it restores or clears it before
 * going on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "test_util.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"

using namespace wb::dicstore;
using namespace wb::dicstore::test;

namespace {

// Mode 0 creates; elsewhere mode 1 reopens for writing and mode 2 for reading. Passing a version
// here makes a user dictionary of kind 2, while a null version at creation makes the protected
// kind 3. A handle is zero or more; a failure comes back as an error code in its place.
int createUser(const std::string& base) { return DIC_open1(0, base.c_str(), 0, ".udc", "6.0"); }

TEST(DicApi, PutwordIsReadBackByteForByteAndDeletedOnce) {
    TempDir dir;
    const int h = createUser(dir / "user");
    ASSERT_GE(h, 0);
    const std::string text = "apple(n):" + S("りんご") + "\n";
    long count = 0;
    ASSERT_EQ(DIC_putword(h, "apple", text.c_str(), &count), 0);
    EXPECT_EQ(count, 1);
    char buf[64];
    // The size goes in as the buffer's capacity and comes back as the record's length, with one
    // byte more for the closing null.
    int size = sizeof buf;
    ASSERT_EQ(DIC_getrec(h, "apple", &size, buf), 0);
    EXPECT_EQ(size, static_cast<int>(text.size()) + 1);
    EXPECT_EQ(std::string(buf), text);

    // A buffer too small gets the needed size and no cut text.
    char small[8] = "xxxxxxx";
    // The call above overwrote size with the record length, so the capacity has to be set again; a
    // stale value would claim more room than the 8 bytes there are.
    size = sizeof small;
    EXPECT_EQ(DIC_getrec(h, "apple", &size, small), kErrTooSmall);
    EXPECT_EQ(size, static_cast<int>(text.size()) + 1);
    EXPECT_EQ(std::string(small), "xxxxxxx");

    EXPECT_EQ(DIC_getrec(h, "pear", &size, buf), kErrNotFound);
    EXPECT_EQ(DIC_delword(h, "apple"), 0);
    EXPECT_EQ(DIC_delword(h, "apple"), kErrNotFound);
    // The helper shows an error code as text in angle brackets, so a missing word and a found one
    // can be compared in the same way; -4016 is the code for a headword not held.
    EXPECT_EQ(getrec(h, "apple"), "<-4016>");
    EXPECT_EQ(DIC_close(h), 0);
}

TEST(DicApi, RecordsDescriptionAndCountsSurviveAReopen) {
    TempDir dir;
    const std::string base = dir / "user";
    int h = createUser(base);
    ASSERT_GE(h, 0);
    long n = 0;
    ASSERT_EQ(DIC_putword(h, "cherry", ("cherry(n):" + S("さくらんぼ") + "\n").c_str(), &n), 0);
    ASSERT_EQ(DIC_putword(h, "apple", ("apple(n):" + S("りんご") + "\napple(n):" + S("林檎") + "\n").c_str(), &n), 0);
    // The count is that of the headword just written, not a running total: cherry gave 1 and apple
    // gives 2, where a total would be 3.
    EXPECT_EQ(n, 2);
    ASSERT_EQ(DIC_putword(h, "banana", ("banana(n):" + S("バナナ") + "\n").c_str(), &n), 0);
    ASSERT_EQ(DIC_setdesc2(h, S("果物の辞書").c_str()), 0);
    ASSERT_EQ(DIC_close(h), 0);

    // No version is passed, since it matters at creation; the dictionary keeps what it was created
    // with.
    h = DIC_open1(2, base.c_str(), 0, ".udc", nullptr);
    ASSERT_GE(h, 0);
    char desc[256];
    ASSERT_EQ(DIC_getdesc2(h, sizeof desc, desc), 0);
    EXPECT_EQ(std::string(desc), S("果物の辞書"));
    int32_t info[2] = {};
    ASSERT_EQ(DIC_getinfo(h, info), 0);
    // The first number counts headwords and the second lines: cherry 1, apple 2 and banana 1 make
    // 3 headwords and 4 lines.
    EXPECT_EQ(info[0], 3);
    EXPECT_EQ(info[1], 4);
    EXPECT_EQ(getrec(h, "apple"), "apple(n):" + S("りんご") + "\napple(n):" + S("林檎") + "\n");
    // Writes through a read-only handle are refused.
    EXPECT_EQ(DIC_delword(h, "apple"), kErrReadOnly);
    DIC_close(h);

    // Headword order, as a walk sees it.
    std::unique_ptr<Store> store;
    ASSERT_EQ(Store::open(base, Access::ReadOnly, false, store), kOk);
    std::vector<std::string> order;
    std::string hw;
    // With false, seek accepts the key itself, so the empty string finds the first headword; with
    // true it goes strictly past the key, without which the walk would stay on one word. The same
    // string is both key and result, so seek must be done with the key before it writes the
    // answer.
    for (bool ok = store->seek("", false, hw); ok; ok = store->seek(hw, true, hw)) order.push_back(hw);
    EXPECT_EQ(order, (std::vector<std::string>{"apple", "banana", "cherry"}));
}

TEST(DicApi, ASecondWriterIsRefusedWhileReadersGoOn) {
    TempDir dir;
    const std::string base = dir / "user";
    const int w = createUser(base);
    ASSERT_GE(w, 0);
    // Both ways of opening for writing meet the lock, even from within the process that holds it.
    // Creating must be refused too, or it would wipe a dictionary in use.
    EXPECT_EQ(DIC_open1(1, base.c_str(), 0, ".udc", nullptr), kErrLocked);
    EXPECT_EQ(DIC_open1(0, base.c_str(), 0, ".udc", "6.0"), kErrLocked);
    const int r = DIC_open1(2, base.c_str(), 0, ".udc", nullptr);
    ASSERT_GE(r, 0);
    // The reader sees each commit of the writer at its next look.
    EXPECT_EQ(getrec(r, "go"), "<-4016>");
    // A null count pointer is allowed when the caller has no use for the number of lines.
    ASSERT_EQ(DIC_putword(w, "go", ("go(v,*):" + S("行く") + " (K)\n").c_str(), nullptr), 0);
    EXPECT_EQ(getrec(r, "go"), "go(v,*):" + S("行く") + " (K)\n");
    DIC_close(w);
    // Closing the writer frees the lock at once; the reader that is still open does not hold it.
    const int w2 = DIC_open1(1, base.c_str(), 0, ".udc", nullptr);
    EXPECT_GE(w2, 0);
    DIC_close(w2);
    DIC_close(r);
}

TEST(DicApi, KindsOfEveryFile) {
    TempDir dir;
    // The path is a setting of the whole process, so it must be in place before the kinds are
    // asked for, and it is cleared after the table so that later tests do not inherit it.
    setSystemDictionaryPath((dir / "sys.dbs").c_str());
    writeFile(dir / "sys.dbs", "system");
    writeFile(dir / "notes.txt", "just text\n");
    writeFile(dir / "learn.tsv", std::string(kLearningFileFirstLine) + "\ngo\tV\tiku\n");
    DIC_close(createUser(dir / "user"));
    // The missing version is what makes this an option dictionary, kind 3, where the same call
    // with "6.0" gives kind 2.
    int h = DIC_open1(0, (dir / "bare").c_str(), 0, ".udc", nullptr);
    ASSERT_GE(h, 0);
    // Made bare, the option dictionary still takes words in the session that creates it.
    EXPECT_EQ(DIC_putword(h, "apple", ("apple(n):" + S("りんご") + "\n").c_str(), nullptr), 0);
    DIC_close(h);
    h = DIC_open1(0, (dir / "old").c_str(), 0, ".udc", "6.0");
    // Setting the version back to "5.0" turns a dictionary created as kind 2 into kind 5.
    ASSERT_EQ(DIC_setuserver(h, "5.0"), 0);
    DIC_close(h);

    // A dictionary is found by its bare base name, by the name of its log or by that of its key,
    // in any case. A missing file gives an error code, while a file that exists but is not
    // recognised gives 0.
    const struct {
        std::string path;
        int kind;
    } cases[] = {
        {dir / "missing", kErrNoFile},  {dir / "notes.txt", 0}, {dir / "sys.dbs", 1},
        {dir / "user", 2},              {dir / "user.udc", 2},  {dir / "USER.KEY", 2},
        {dir / "bare", 3},              {dir / "learn.tsv", 4}, {dir / "old", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(DIC_getkind(c.path.c_str()), c.kind) << c.path;
    setSystemDictionaryPath(nullptr);

    // The option dictionary is protected and read-only once reopened.
    h = DIC_open1(1, (dir / "bare").c_str(), 0, ".udc", nullptr);
    ASSERT_GE(h, 0);
    EXPECT_GT(DIC_isprotected(h), 0);
    // Mode 1 asks for writing and the open succeeds, yet changes are refused; callers have to
    // check each write or ask DIC_isprotected first.
    EXPECT_EQ(DIC_putword(h, "pear", ("pear(n):" + S("梨") + "\n").c_str(), nullptr), kErrReadOnly);
    EXPECT_EQ(DIC_setdesc2(h, "x"), kErrReadOnly);
    EXPECT_EQ(getrec(h, "apple"), "apple(n):" + S("りんご") + "\n");
    DIC_close(h);
    // Files that are no dictionary.
    EXPECT_EQ(DIC_open1(2, (dir / "notes.txt").c_str(), 0, ".udc", nullptr), kErrNoFile);
    // A file with the right extension but the wrong content is told apart from a missing one:
    // opening it gives the access error, while its kind is plainly 0.
    writeFile(dir / "junk.udc", "not a log at all");
    EXPECT_EQ(DIC_open1(2, (dir / "junk").c_str(), 0, ".udc", nullptr), kErrAccess);
    EXPECT_EQ(DIC_getkind((dir / "junk").c_str()), 0);
    EXPECT_EQ(DIC_open1(2, "", 0, ".udc", nullptr), kErrNoFile);
    EXPECT_EQ(DIC_open1(1, (dir / "nowhere/x").c_str(), 0, ".udc", nullptr), kErrNoFile);
}

TEST(DicApi, ExtensionsMatchInAnyCase) {
    TempDir dir;
    DIC_close(createUser(dir / "Mixed"));
    std::filesystem::rename(dir / "Mixed.udc", dir / "Mixed.UDC");
    std::filesystem::rename(dir / "Mixed.key", dir / "Mixed.Key");
    const int h = DIC_open1(1, (dir / "Mixed.udc").c_str(), 0, ".udc", nullptr);
    ASSERT_GE(h, 0);
    EXPECT_EQ(DIC_putword(h, "a", ("a(n):" + S("あ") + "\n").c_str(), nullptr), 0);
    DIC_close(h);
    // The write above went into Mixed.UDC. Had the open matched case exactly, a second log named
    // Mixed.udc would now lie beside it and the two would drift apart.
    EXPECT_FALSE(std::filesystem::exists(dir / "Mixed.udc"));
    EXPECT_EQ(DIC_getkind((dir / "Mixed").c_str()), 2);
}

TEST(DicApi, BadLinesStoreNothing) {
    TempDir dir;
    const int h = createUser(dir / "user");
    const std::string good = "apple(n):" + S("りんご") + "\n";
    // Each text breaks one rule of the line format, and the code names that rule. The first two
    // begin with a valid line, which shows that a put is all or nothing: a good line is not stored
    // when a later one fails.
    const struct {
        std::string text;
        int code;
    } cases[] = {
        {good + "apple(x):" + S("林檎") + "\n", kParsePos},
        {good + good, kParseDuplicate},
        {"pear(n):" + S("梨") + "\n", kParseHeadword},
        {"apple:" + S("りんご") + "\n", kParseNoDivision},
        {"apple(n):\n", kParseNoTranslation},
        {"", kParseNoTranslation},
    };
    for (const auto& c : cases) EXPECT_EQ(DIC_putword(h, "apple", c.text.c_str(), nullptr), c.code) << c.text;
    EXPECT_EQ(getrec(h, "apple"), "<-4016>");

    // DIC_put appends to the held lines; a held line is refused.
    ASSERT_EQ(DIC_put(h, good.c_str()), 0);
    // A second line with the same headword and part of speech is accepted because its translation
    // differs; the full repeat below is refused and leaves both held lines as they were.
    ASSERT_EQ(DIC_put(h, ("apple(n):" + S("林檎") + "\n").c_str()), 0);
    EXPECT_EQ(DIC_put(h, good.c_str()), kParseDuplicate);
    EXPECT_EQ(getrec(h, "apple"), good + "apple(n):" + S("林檎") + "\n");
    DIC_close(h);
}

// Within a batch, looks see the batch's own puts and deletes (the latest of each headword),
// between and after other changes; the commit makes them the dictionary's, a rollback drops
// them; a reopening sees what was committed, with the index the commit built.
TEST(Store, ABatchSeesItsOwnChangesUntilItCommitsOrRollsBack) {
    struct Step {
        char op;  // p put, d delete, b begin, c commit, r rollback, ? look (text empty: none)
        const char* headword;
        const char* text;
    };
    // Traced through: kept is put outside a batch and commits by itself. In the first batch b ends
    // as 2, a goes from 1 to deleted to 3, and kept is deleted, so the commit leaves a=3 and b=2.
    // The second batch puts c and deletes b, and the rollback undoes both, so the run ends with
    // two headwords.
    const Step steps[] = {
        {'p', "kept", "kept(n):a\n"}, {'b', "", ""},
        {'p', "b", "b(n):1\n"},       {'?', "b", "b(n):1\n"},
        {'p', "a", "a(n):1\n"},       {'?', "a", "a(n):1\n"},       {'?', "b", "b(n):1\n"},
        {'d', "kept", ""},            {'?', "kept", ""},            {'p', "b", "b(n):2\n"},
        {'?', "b", "b(n):2\n"},       {'d', "a", ""},               {'?', "a", ""},
        {'p', "a", "a(n):3\n"},       {'?', "a", "a(n):3\n"},       {'c', "", ""},
        {'?', "a", "a(n):3\n"},       {'?', "b", "b(n):2\n"},       {'?', "kept", ""},
        {'b', "", ""},                {'p', "c", "c(n):1\n"},       {'d', "b", ""},
        {'?', "c", "c(n):1\n"},       {'?', "b", ""},               {'r', "", ""},
        {'?', "c", ""},               {'?', "b", "b(n):2\n"},
    };
    TempDir dir;
    const std::string base = dir / "user";
    std::unique_ptr<Store> w;
    ASSERT_EQ(Store::open(base, Access::Create, false, w), kOk);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        switch (s.op) {
        case 'p': ASSERT_EQ(w->put(s.headword, s.text), kOk); break;
        case 'd': ASSERT_EQ(w->del(s.headword), kOk); break;
        case 'b': w->begin(); break;
        case 'c': ASSERT_EQ(w->commit(), kOk); break;
        case 'r': w->rollback(); break;
        default: {
            std::string text;
            // An empty text in the table stands for a headword that is absent, so get must then
            // answer not found and leave the string empty.
            EXPECT_EQ(w->get(s.headword, text), *s.text ? kOk : kErrNotFound);
            EXPECT_EQ(text, s.text);
            EXPECT_EQ(w->contains(s.headword), *s.text != 0);
        }
        }
    }
    EXPECT_EQ(w->headwordCount(), 2u);
    w.reset();
    // Without this the open could take over the index that the process remembers, and the one on
    // disk would go unchecked.
    forgetKnownLogs();
    ASSERT_EQ(Store::open(base, Access::ReadOnly, false, w), kOk);
    std::vector<std::string> headwords;
    for (const auto& [hw, e] : w->index()) headwords.push_back(hw);
    EXPECT_EQ(headwords, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(w->translationCount(), 2u);
}

TEST(Store, CompactionAndALostKeyKeepEveryRecord) {
    TempDir dir;
    const std::string base = dir / "user";
    std::unique_ptr<Store> w;
    ASSERT_EQ(Store::open(base, Access::Create, false, w), kOk);
    // Each round replaces the texts of the one before: 150 records are written and 50 stay live,
    // so the log holds plenty of dead bytes for the compaction to drop.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 50; ++i) {
            const std::string hw = "word" + std::to_string(i);
            ASSERT_EQ(w->put(hw, hw + "(n):" + S("語") + std::to_string(round) + "\n"), kOk);
        }
    ASSERT_EQ(w->del("word7"), kOk);
    // This reader is opened before the compaction on purpose, so that it still holds the old log
    // when the new one takes its place.
    std::unique_ptr<Store> r;
    ASSERT_EQ(Store::open(base, Access::ReadOnly, false, r), kOk);
    const uint64_t dead = w->deadBytes();
    EXPECT_GT(dead, 0u);
    ASSERT_EQ(w->compact(), kOk);
    EXPECT_LT(w->deadBytes(), 100u);  // the meta and commit frames
    ASSERT_EQ(w->put("after", "after(adv):" + S("後で") + "\n"), kOk);
    // The reader follows the new log.
    ASSERT_EQ(r->refresh(), kOk);
    std::string text;
    EXPECT_EQ(r->get("word3", text), kOk);
    EXPECT_EQ(text, "word3(n):" + S("語") + "2\n");
    EXPECT_EQ(r->get("after", text), kOk);
    EXPECT_EQ(r->get("word7", text), kErrNotFound);
    // Fifty words, less word7, plus the word added after the compaction.
    EXPECT_EQ(r->headwordCount(), 50u);
    w.reset();
    r.reset();

    // Without its key, or with a damaged one, the dictionary is rebuilt from the log.
    for (const bool remove : {true, false}) {
        if (remove) {
            std::filesystem::remove(base + ".key");
        } else {
            std::string key = readFile(base + ".key");
            ASSERT_GT(key.size(), 60u);
            // The exclusive or flips four bits, so the byte differs whatever it held; the length
            // check above ensures that it exists.
            key[60] ^= 0x55;
            writeFile(base + ".key", key);
        }
        // The process still remembers a good index of this log, which would hide the missing or
        // damaged key.
        forgetKnownLogs();
        ASSERT_EQ(Store::open(base, Access::ReadOnly, false, r), kOk);
        EXPECT_EQ(r->headwordCount(), 50u);
        EXPECT_EQ(r->translationCount(), 50u);
        EXPECT_EQ(r->get("word49", text), kOk);
        EXPECT_EQ(text, "word49(n):" + S("語") + "2\n");
        r.reset();
        // The second round needs a key file to damage, and the first round has removed it; opening
        // for writing puts one back.
        ASSERT_EQ(Store::open(base, Access::ReadWrite, false, w), kOk);  // writes a good key
        w.reset();
    }
}

// Another process's commit, and its compaction, reach an open reader at its next look: the
// writer stamps the end of each commit into the log header, which the reader watches.
TEST(Store, AReaderSeesAnotherProcesssCommitsAtItsNextLook) {
    TempDir dir;
    const std::string base = dir / "user";
    {
        // The inner scope closes this writer before any fork, since a child that opens for writing
        // needs the lock.
        std::unique_ptr<Store> w;
        ASSERT_EQ(Store::open(base, Access::Create, false, w), kOk);
        ASSERT_EQ(w->put("a", "a(n):x\n"), kOk);
    }
    std::unique_ptr<Store> r;
    ASSERT_EQ(Store::open(base, Access::ReadOnly, false, r), kOk);
    std::string text;
    // Runs one change in a forked child that has the store open for writing. The child leaves
    // through _exit, so neither its Store nor the objects copied from the parent are destroyed
    // there. What the parent sees afterwards must therefore have been written by the change
    // itself, not by a close.
    auto inChild = [&](const std::function<void(Store&)>& change) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::unique_ptr<Store> w;
            if (Store::open(base, Access::ReadWrite, false, w) != kOk) ::_exit(1);
            change(*w);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    for (int round = 0; round < 3; ++round) {
        const std::string hw = "w" + std::to_string(round);
        // Brings the reader up to date before the child writes, so that the word found later can
        // have come from the new commit alone.
        ASSERT_EQ(r->refresh(), kOk);
        EXPECT_EQ(r->get(hw, text), kErrNotFound);
        inChild([&](Store& w) { w.put(hw, hw + "(n):y\n"); });
        // The stamp in the header is the end of the last commit.
        const std::string log = readFile(base + ".udc");
        uint64_t stamp = 0;
        // The stamp is eight bytes from offset 24, lowest first, so the loop starts at the
        // highest: bytes 10 02 followed by zeros, in hex, give 0x0210, or 528. The cast keeps a
        // byte above 0x7F from being sign-extended into the higher bits.
        for (int i = 7; i >= 0; --i) stamp = stamp << 8 | static_cast<unsigned char>(log[24 + static_cast<size_t>(i)]);
        EXPECT_EQ(stamp, log.size());
        ASSERT_EQ(r->refresh(), kOk);
        EXPECT_EQ(r->get(hw, text), kOk) << round;
    }
    inChild([&](Store& w) {
        w.del("a");
        w.compact();
    });
    ASSERT_EQ(r->refresh(), kOk);
    EXPECT_EQ(r->get("a", text), kErrNotFound);
    EXPECT_EQ(r->get("w2", text), kOk);
    // Deleting a leaves w0, w1 and w2.
    EXPECT_EQ(r->headwordCount(), 3u);
}

// The headwords and texts a store gives.
std::vector<std::string> contentsOf(const Store& s) {
    std::vector<std::string> out;
    // The index runs in headword order, so two results can be compared as plain vectors.
    for (const auto& [hw, e] : s.index()) {
        std::string text;
        // An entry whose text cannot be read stays in the list, marked, so that a comparison fails
        // on it instead of passing over it.
        out.push_back(hw + "=" + (s.get(hw, text) == kOk ? text : "<unreadable>"));
    }
    return out;
}

// A reopening takes over the index an earlier store of the process knew of the same log and
// replays only what was committed since; whatever changed the files in between, it never
// serves that earlier state, and a change made through one store never reaches another's
// index in place.
TEST(Store, AReopeningTakesOverWhatTheProcessKnewButNeverAStaleState) {
    using Change = std::function<void(const std::string& base, const std::string& early)>;
    // The store closes when the lambda returns, so the change is complete and the lock free before
    // the reopening.
    auto writer = [](const std::string& base, const std::function<void(Store&)>& change) {
        std::unique_ptr<Store> w;
        ASSERT_EQ(Store::open(base, Access::ReadWrite, false, w), kOk);
        change(*w);
    };
    // A change gets the base path and the bytes of the log as they were after its first word;
    // expected lists what a store opened afterwards must hold.
    struct Case {
        const char* name;
        Change change;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](const std::string&, const std::string&) {}, {"a=a(n):x\n", "b=b(n):y\n"}},
        {"a commit of this process",
         [&](const std::string& base, const std::string&) {
             writer(base, [](Store& w) {
                 ASSERT_EQ(w.put("c", "c(n):z\n"), kOk);
                 ASSERT_EQ(w.del("a"), kOk);
             });
         },
         {"b=b(n):y\n", "c=c(n):z\n"}},
        {"another process's commit",
         [](const std::string& base, const std::string&) {
             // The child commits in its own memory, so the parent's remembered index learns
             // nothing of it and must be checked against the files.
             const pid_t pid = ::fork();
             if (pid == 0) {
                 std::unique_ptr<Store> w;
                 ::_exit(Store::open(base, Access::ReadWrite, false, w) == kOk && w->put("b", "b(n):w\n") == kOk ? 0 : 1);
             }
             int status = 0;
             ::waitpid(pid, &status, 0);
             ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
         },
         {"a=a(n):x\n", "b=b(n):w\n"}},
        {"a compaction",
         [&](const std::string& base, const std::string&) {
             writer(base, [](Store& w) {
                 ASSERT_EQ(w.del("b"), kOk);
                 ASSERT_EQ(w.compact(), kOk);
             });
         },
         {"a=a(n):x\n"}},
        {"a new dictionary created over it",
         [](const std::string& base, const std::string&) {
             // Creating over an existing dictionary empties it, hence the empty expectation.
             std::unique_ptr<Store> w;
             ASSERT_EQ(Store::open(base, Access::Create, false, w), kOk);
         },
         {}},
        {"another dictionary copied over it in place",
         [](const std::string& base, const std::string&) {
             const std::string other = base + "-other";
             {
                 std::unique_ptr<Store> w;
                 ASSERT_EQ(Store::open(other, Access::Create, false, w), kOk);
                 ASSERT_EQ(w->put("q", "q(n):v\n"), kOk);
             }
             // The path stays the same while the content becomes that of an unrelated dictionary,
             // so the name of the log is not enough to accept a remembered index.
             writeFile(base + ".udc", readFile(other + ".udc"));
             writeFile(base + ".key", readFile(other + ".key"));
         },
         {"q=q(n):v\n"}},
        {"the log cut back in place to an earlier commit",
         [](const std::string& base, const std::string& early) {
             writeFile(base + ".udc", early);
             // With the key gone, the shortened log is all that is left on disk to go by.
             std::filesystem::remove(base + ".key");
         },
         {"a=a(n):x\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string base = dir / "user";
        std::string early;
        {
            std::unique_ptr<Store> w;
            ASSERT_EQ(Store::open(base, Access::Create, false, w), kOk);
            ASSERT_EQ(w->put("a", "a(n):x\n"), kOk);
            // Taken while the writer is still open: a put outside a batch is in the log by the
            // time it returns, so these bytes hold a without b.
            early = readFile(base + ".udc");
            ASSERT_EQ(w->put("b", "b(n):y\n"), kOk);
        }
        // Kept open across the change, both as the source of the remembered index and to show
        // below that its own view does not move.
        std::unique_ptr<Store> first;
        ASSERT_EQ(Store::open(base, Access::ReadOnly, false, first), kOk);
        const std::vector<std::string> before = contentsOf(*first);
        ASSERT_EQ(before, (std::vector<std::string>{"a=a(n):x\n", "b=b(n):y\n"}));
        c.change(base, early);
        std::unique_ptr<Store> again;
        ASSERT_EQ(Store::open(base, Access::ReadOnly, false, again), kOk);
        EXPECT_EQ(contentsOf(*again), c.expected);
        EXPECT_EQ(again->headwordCount(), c.expected.size());
        // Unchanged, the index is the first store's own, not a copy.
        if (std::string(c.name) == "nothing") {
            EXPECT_EQ(&again->index(), &first->index());
        }
        // The first store knows what it knew until it looks again.
        EXPECT_EQ(first->headwordCount(), 2u);
        EXPECT_EQ(first->index().count("a"), 1u);
        EXPECT_EQ(first->index().count("c"), 0u);
    }
}

// Stores opened and closed on several threads while a writer commits share what they knew of
// the log: each sees one whole commit, the first k words of the writer's run, never a mix.
TEST(Store, ThreadsReopeningWhileAWriterCommitsSeeWholeCommits) {
    TempDir dir;
    const std::string base = dir / "user";
    std::unique_ptr<Store> w;
    ASSERT_EQ(Store::open(base, Access::Create, false, w), kOk);
    ASSERT_EQ(w->put("base", "base(n):x\n"), kOk);
    constexpr int kCommits = 40;
    // Adding 100 keeps the numbers at three digits, w100 to w139, so headword order equals commit
    // order; without it w10 would sort before w2 and the prefix check below would fail. The word
    // base sorts before them all.
    auto word = [](int i) { return "w" + std::to_string(100 + i); };
    // Each thread writes to its own slot, so no lock is needed, and the slots are read after the
    // joins.
    std::vector<std::string> faults(4);
    std::vector<std::thread> readers;
    for (size_t t = 0; t < faults.size(); ++t)
        readers.emplace_back([&, t] {
            size_t seen = 0;
            // A thread reopens until it has seen the full set, the base word plus 40 commits, or
            // 41 entries.
            while (seen < kCommits + 1) {
                std::unique_ptr<Store> r;
                if (Store::open(base, Access::ReadOnly, false, r) != kOk) {
                    faults[t] = "does not open";
                    return;
                }
                const std::vector<std::string> got = contentsOf(*r);
                seen = got.size();
                if (got.empty() || got.front() != "base=base(n):x\n") faults[t] = "no base";
                // Entry i must be word i-1 of the run. A gap, a wrong text or a word ahead of its
                // turn would mean that the index and the log came from different commits.
                for (size_t i = 1; i < got.size(); ++i)
                    if (got[i] != word(int(i) - 1) + "=" + word(int(i) - 1) + "(n):y\n") faults[t] = got[i];
            }
        });
    for (int i = 0; i < kCommits; ++i) ASSERT_EQ(w->put(word(i), word(i) + "(n):y\n"), kOk);
    for (auto& r : readers) r.join();
    for (const std::string& f : faults) EXPECT_EQ(f, "");
}

TEST(Store, FailedWritesAnswer2004AndKeepTheLastCommit) {
    TempDir dir;
    const std::string base = dir / "user";
    std::unique_ptr<Store> w;
    ASSERT_EQ(Store::open(base, Access::Create, false, w), kOk);
    ASSERT_EQ(w->put("keep", "keep(v,*):" + S("保つ") + " (T)\n"), kOk);
    // The put has to fail in the same way wherever the budget runs out, from 0 upwards, and no
    // attempt may leave anything that harms the next.
    for (int64_t budget : {0, 5, 12, 40}) {
        setFaultBudget(budget, FaultKind::Fail);
        EXPECT_EQ(w->put("lost", "lost(a):" + S("失われた") + "\n"), kErrWrite) << budget;
        // A budget of -1 turns the fault off again; it is process-wide, so left on it would also
        // fail the later put and other tests.
        setFaultBudget(-1, FaultKind::Fail);
    }
    std::string text;
    // The failed word must be missing from the open store's own index as well as after the
    // reopening below.
    EXPECT_EQ(w->get("lost", text), kErrNotFound);
    // The store stays usable after the failure.
    ASSERT_EQ(w->put("later", "later(adv):" + S("後で") + "\n"), kOk);
    w.reset();
    ASSERT_EQ(Store::open(base, Access::ReadOnly, false, w), kOk);
    EXPECT_EQ(w->get("keep", text), kOk);
    EXPECT_EQ(w->get("later", text), kOk);
    EXPECT_EQ(w->get("lost", text), kErrNotFound);
}

}  // namespace

namespace {

TEST(DicRec, AWalkGivesEveryRecordInHeadwordOrderThenZero) {
    TempDir dir;
    const int h = DIC_open1(0, (dir / "user").c_str(), 0, ".udc", "6.0");
    ASSERT_GE(h, 0);
    ASSERT_EQ(DIC_putword(h, "pear", ("pear(n):" + S("梨") + "\n").c_str(), nullptr), 0);
    ASSERT_EQ(DIC_putword(h, "apple", ("apple(n):" + S("りんご") + "\napple(n,*):" + S("林檎") + "\n").c_str(), nullptr), 0);
    ASSERT_EQ(DIC_putword(h, "go", ("go(v,9900,went,gone):" + S("行く") + " (K)\n").c_str(), nullptr), 0);
    static char key[32768];
    static _DIC_REC rec;
    int length = 0;
    std::vector<std::string> seen;
    // Both calls answer above zero while there is a record and 0 at the end. The key buffer
    // carries the position: getnext goes on from the key that the last call left in it, so it must
    // not be changed between calls.
    for (int rc = ISAM_gettop(h, key, sizeof rec, &rec, &length); rc > 0;
         rc = ISAM_getnext(h, key, sizeof rec, &rec, &length)) {
        // The key opens with a two-byte number, low byte first, which is 2 here; the headword
        // follows it as null-terminated text.
        EXPECT_EQ(key[0] + 256 * key[1], 2);
        const RecView v{&rec};
        EXPECT_EQ(checkRecord(rec.header, rec.pool), 0);
        EXPECT_EQ(v.headword(), key + 2);
        // The length covers the 16 bytes ahead of the pool and the used part of the pool, not the
        // full size of the structure.
        EXPECT_EQ(length, 16 + v.poolLength());
        seen.push_back(key + 2);
        if (seen.back() == "go") {
            // The closing (K) is not part of the translation text; it is kept as an index into
            // Ktypes, looked up on the next line.
            EXPECT_EQ(v.translation(0), S("行く"));
            EXPECT_STREQ(Ktypes[v.ktype(0)].letter, "K");
        }
        if (seen.back() == "apple") {
            char lines[256];
            // An index of -1 decodes all lines, while 1 picks the second; the result is the number
            // of lines written. A capacity of 10 cannot hold even the first line, whose
            // "apple(n):" alone takes 9 bytes.
            EXPECT_EQ(EJS_decoderec(&rec, -1, sizeof lines, lines, 1, 1, 0), 2);
            EXPECT_EQ(std::string(lines), "apple(n):" + S("りんご") + "\napple(n,*):" + S("林檎") + "\n");
            EXPECT_EQ(EJS_decoderec(&rec, 1, sizeof lines, lines, 1, 1, 0), 1);
            EXPECT_EQ(std::string(lines), "apple(n,*):" + S("林檎") + "\n");
            EXPECT_EQ(EJS_decoderec(&rec, -1, 10, lines, 1, 1, 0), kErrTooSmall);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"apple", "go", "pear"}));
    EXPECT_EQ(ISAM_getnext(h, key, sizeof rec, &rec, &length), 0);
    DIC_close(h);
}

// A record holds at most 255 entries, so 300 lines become 255 and 45. Line numbers run on across
// the records from zero, so the second record starts at 255.
TEST(DicRec, ALongHeadwordSplitsIntoSeveralRecordsOfTheSameHeadword) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "big(n):" + S("大") + std::to_string(i) + "\n";
    const auto recs = encodeRecords("big", text);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(RecView{&recs[0]}.entries(), 255);
    EXPECT_EQ(RecView{&recs[1]}.entries(), 45);
    EXPECT_EQ(RecView{&recs[1]}.lineNumber(0), 255u);
    EXPECT_EQ(RecView{&recs[1]}.headword(), "big");
    std::string wide;
    // Here 40 lines stay far below the entry limit, but their 40,000 bytes of text overflow the
    // pool, so the split comes from size instead of count.
    for (int i = 0; i < 40; ++i) wide += "w(n):" + std::string(1000, 'x') + "\n";
    const auto pooled = encodeRecords("w", wide);
    ASSERT_GE(pooled.size(), 3u);
    for (const auto& r : pooled) EXPECT_EQ(checkRecord(r.header, r.pool), 0);
    // A line that no longer parses keeps its place, marked.
    const auto marked = encodeRecords("m", "m(n):a\nm(zz):b\nm(n):c\n");
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(RecView{&marked[0]}.mark(1), 1u);
    EXPECT_EQ(RecView{&marked[0]}.mark(2), 0u);
}

TEST(DicRec, CheckRecordFindsHeldAndRepeatedLines) {
    TempDir dir;
    const int h = DIC_open1(0, (dir / "user").c_str(), 0, ".udc", "6.0");
    ASSERT_EQ(DIC_putword(h, "go", ("go(v,*):" + S("行く") + " (K)\n").c_str(), nullptr), 0);
    // The second line differs from the held one in its spaces alone and still counts as held; one
    // such line is enough for the answer 1, though the first line is new.
    const auto held = encodeRecords("go", "go(v,*):" + S("進む") + " (M)\ngo(v,*) : " + S("行く") + "(K)\n");
    EXPECT_EQ(DIC_checkrecord(h, &held[0]), 1);
    const auto fresh = encodeRecords("go", "go(v,*):" + S("向かう") + " (W)\n");
    EXPECT_EQ(DIC_checkrecord(h, &fresh[0]), 0);
    // The word new is not in the dictionary at all; the answer comes from the third line repeating
    // the first within the record itself.
    const auto repeated = encodeRecords("new", "new(a):x\nnew(a,0):y\nnew(a):x\n");
    EXPECT_EQ(DIC_checkrecord(h, &repeated[0]), 1);
    DIC_close(h);
}

TEST(DicRec, DamagedRecordsFailTheCheck) {
    const auto recs = encodeRecords("apple", "apple(n):x\napple(v):y\n");
    ASSERT_EQ(recs.size(), 1u);
    const _DIC_REC good = recs[0];
    ASSERT_EQ(checkRecord(good.header, good.pool), 0);
    // Each entry breaks one field of a valid record. Numbers of two bytes are stored low byte
    // first, so 0xFF 0xFF claims a pool of 65535 bytes.
    struct Damage {
        const char* what;
        void (*apply)(_DIC_REC&);
    } damages[] = {
        {"pool length past the pool", [](_DIC_REC& r) { r.header[0] = 0xFF; r.header[1] = 0xFF; }},
        {"wrong group offset", [](_DIC_REC& r) { r.header[2] += 1; }},
        {"group count past entries", [](_DIC_REC& r) { r.pool[10] = 9; }},
        {"group first index past", [](_DIC_REC& r) { r.pool[11] = 200; }},
        {"translation offset past", [](_DIC_REC& r) {
             // Header bytes 2 and 3 give the offset within the pool at which the first entry
             // starts.
             unsigned char* e = r.pool + (r.header[2] | r.header[3] << 8);
             // Bytes 18 and 19 of the entry hold the translation offset, set here to 0x3FF0, or
             // 16368, far past the few bytes this record uses.
             e[18] = 0xF0; e[19] = 0x3F; }},
        {"tab in the headword", [](_DIC_REC& r) { r.pool[r.header[8] | r.header[9] << 8] = '\t'; }},
        {"code count without codes", [](_DIC_REC& r) {
             unsigned char* e = r.pool + (r.header[2] | r.header[3] << 8);
             // The line apple(n):x carries no codes, so a count of 3 promises data that is not
             // there.
             e[20] = 3; }},
    };
    for (const auto& d : damages) {
        // Works on a new copy each time, so that one damage cannot be the reason why the next is
        // refused.
        _DIC_REC r = good;
        d.apply(r);
        EXPECT_EQ(checkRecord(r.header, r.pool), -1) << d.what;
    }
}

}  // namespace
