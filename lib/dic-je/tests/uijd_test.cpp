/*
 * Runs user dictionaries on disk through their whole life: create, open into a slot, write, read,
 * merge, delete and close. Each test builds records in memory, writes them under their headword,
 * reads them back into a second record and compares both as text from describe. Open dictionaries
 * sit in numbered slots shared by the whole process, and slot -1 means a search over the open
 * ones. The fixture therefore closes everything and resets the start dictionary after each test.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "test_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/md.h"
#include "wb/dicje/uijd.h"

using wb::dicje::test::sj;
namespace fs = std::filesystem;

namespace {

struct RecFree {
    // Ties the record's life to the unique_ptr, so a failing ASSERT that leaves the test early
    // still releases it.
    void operator()(UdRecord* r) const { ud_free(r); }
};
using Rec = std::unique_ptr<UdRecord, RecFree>;

// A record of one entry with one pattern and one translation of one English word.
Rec entry(const std::string& head, int pos, const char* english) {
    // pos is the part of speech to create and must suit the headword. The word is given without
    // any slot; for a verb the store call adds #1, so "eat" is kept as "#1 eat".
    Rec r(ud_alloc());
    ud_new_entry(r.get(), head.c_str());
    const int e = ud_default_pos(r.get(), pos);
    EXPECT_EQ(e, 0) << head;
    const int t = ud_new_one(r->translations, sizeof(UdTranslation));
    const int el = ud_new_one(r->elements, sizeof(UdElement));
    r->elements[el].word = int16_t(ud_set_text(r.get(), english));
    ud_put_one(r->elements, sizeof(UdElement), &r->translations[t].elements, 0, el);
    // ud_store_yaku picks up the translation from curTranslation, so this has to be set before the
    // call.
    r->curTranslation = int16_t(t);
    EXPECT_EQ(ud_store_yaku(r.get(), e, 0, 0), 0);
    return r;
}

// "pos/it: word word ..." of every entry, patterns and translations of a record.
std::string describe(UdRecord* r) {
    // Only the headword is turned back to UTF-8, so that expected values can be written as plain
    // literals. The number in brackets is the pattern's count of cases: "本/N/OO: [0] book/E_N" is
    // a noun without cases.
    std::string s;
    for (int i = 0; i < r->nEntries; ++i) {
        const UdPosEntry& e = r->entries[i];
        s += wb::dicje::test::u8(ud_text(r, e.headword)) + "/" + cd_get_name_bycode(e.pos) + "/" +
             (e.it ? cd_get_name_bycode(e.it) : "") + ":";
        int k = 0;
        // Each list is followed by its links but never past its count, so a damaged record ends
        // the loop.
        for (int p = e.patterns.head; p > 0 && k < e.patterns.count; p = r->patterns[p].link, ++k) {
            const UdPattern& pt = r->patterns[p];
            s += " [" + std::to_string(pt.cases.count) + "]";
            int j = 0;
            for (int t = pt.translations.head; t > 0 && j < pt.translations.count; t = r->translations[t].link, ++j) {
                int m = 0;
                for (int el = r->translations[t].elements.head; el > 0 && m < r->translations[t].elements.count;
                     el = r->elements[el].link, ++m) {
                    const UdElement& x = r->elements[el];
                    s += " ";
                    s += x.word ? std::string(ud_text(r, x.word)) : "#" + std::to_string(x.caseNo);
                    // A case slot has no English part of speech, so it appears as "#1" without a
                    // suffix.
                    if (x.epos) s += std::string("/") + cd_get_name_bycode(x.epos);
                }
            }
        }
        s += "\n";
    }
    return s;
}

class Uijd : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // files.
        dir_ = fs::temp_directory_path() /
               ("lexshift-uijd-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left files behind, and uijd_create refuses
        // a name that already exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A base name without extension; the library adds its own, such as .jdc for the data file.
        base_ = (dir_ / "user").string();
    }
    void TearDown() override {
        // Dictionaries are closed before their files are removed. The start dictionary is global
        // too, and a value left at 1 would make later tests skip the low slots.
        md_close();
        md_set_start_dic(0);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string base_;
};

TEST_F(Uijd, WriteThenReadGivesTheRecordBack) {
    ASSERT_EQ(uijd_create(base_.c_str(), 0), 0);
    // An existing dictionary is not overwritten; the second attempt answers -2.
    EXPECT_EQ(uijd_create(base_.c_str(), 0), -2);
    const int slot = uijd_open(base_.c_str());
    ASSERT_EQ(slot, 0);
    const std::string taberu = sj("食べる"), hon = sj("本");
    Rec verb = entry(taberu, VAL_V, "eat");
    ASSERT_EQ(uijd_write(slot, taberu.c_str(), verb.get()), 1);
    Rec noun = entry(hon, VAL_N, "book");
    ASSERT_EQ(uijd_write(slot, hon.c_str(), noun.get()), 1);
    const std::string want = describe(verb.get());
    EXPECT_EQ(want, "食べる/V/UL: [1] #1 eat/E_V\n");

    // The verb is stored under its stem.
    int state = 0;
    const std::string stem = sj("食べ");
    // Lengths are in bytes, not characters: 食べ is 4 bytes in Shift-JIS. The state has to start at
    // 0 for a new search.
    JdRecord* raw = md_look1(slot, stem.data(), int(stem.size()), &state);
    ASSERT_NE(raw, nullptr);

    Rec back(ud_alloc());
    ASSERT_EQ(uijd_read(slot, taberu.c_str(), back.get()), 1);
    EXPECT_EQ(describe(back.get()), want);
    // The record is reused without clearing; the read replaces the verb it held, as the next line
    // shows.
    ASSERT_EQ(uijd_read(-1, hon.c_str(), back.get()), 1);
    EXPECT_EQ(describe(back.get()), "本/N/OO: [0] book/E_N\n");
    EXPECT_EQ(uijd_read(slot, sj("食べ").c_str(), back.get()), 0);  // the stem alone is no form of the verb

    // Writing again replaces, and the old record is gone.
    Rec verb2 = entry(taberu, VAL_V, "consume");
    ASSERT_EQ(uijd_write(slot, taberu.c_str(), verb2.get()), 1);
    ASSERT_EQ(uijd_read(slot, taberu.c_str(), back.get()), 1);
    EXPECT_EQ(describe(back.get()), "食べる/V/UL: [1] #1 consume/E_V\n");
    long h = 0, t = 0;
    ASSERT_EQ(jd_count(md_jdfile(slot), &h, &t), 0);
    // One verb and one noun. A rewrite that added a record instead of replacing it would give 3.
    EXPECT_EQ(h, 2);

    // Deletion takes the full headword, as writing and reading do, although the verb is stored
    // under its stem.
    ASSERT_EQ(uijd_delete(slot, taberu.c_str()), 1);
    EXPECT_EQ(uijd_read(slot, taberu.c_str(), back.get()), 0);
    EXPECT_EQ(uijd_close(slot), 0);
}

TEST_F(Uijd, NoPatternsNoRecordAndCreateRefusals) {
    ASSERT_EQ(uijd_create(base_.c_str(), 0), 0);
    const int slot = uijd_open(base_.c_str());
    Rec r(ud_alloc());
    ud_new_entry(r.get(), "x");
    // The entry gets a part of speech but no pattern. Writing it counts as a success, yet no
    // headword is stored.
    ud_default_pos(r.get(), VAL_N);
    ASSERT_EQ(uijd_write(slot, "x", r.get()), 1);
    long h = -1;
    jd_count(md_jdfile(slot), &h, nullptr);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(uijd_close(slot), 0);

    const std::string sys = (dir_ / "sys").string();
    ASSERT_GE(uijd_open_batch(sys.c_str(), "w", "s"), 0);
    md_close();
    // Creating over a dictionary made with "s" is refused with -1 even when the second argument is
    // 1.
    EXPECT_EQ(uijd_create(sys.c_str(), 1), -1);
    // The directory exists, so it is the 270-character name that is refused.
    EXPECT_EQ(uijd_create((dir_ / std::string(270, 'n')).string().c_str(), 1), -1);
}

TEST_F(Uijd, SlotsAndStartDictionary) {
    ASSERT_EQ(uijd_create(base_.c_str(), 0), 0);
    // Makes three dictionaries with "s"; they are closed below so that opening starts with free
    // slots.
    for (const char* name : {"s1", "s2", "s3"}) {
        const std::string b = (dir_ / name).string();
        ASSERT_GE(uijd_open_batch(b.c_str(), "w", "s"), 0);
    }
    md_close();
    // These dictionaries go to slots 10 and 11 and a third finds no room, while the user
    // dictionary still gets slot 0.
    EXPECT_EQ(md_open1((dir_ / "s1").string().c_str()), 10);
    EXPECT_EQ(md_open1((dir_ / "s2").string().c_str()), 11);
    EXPECT_EQ(md_open1((dir_ / "s3").string().c_str()), -1);
    EXPECT_EQ(md_open1(base_.c_str()), 0);
    // The argument is not a slot number: 1 selects slot 10 as the start.
    EXPECT_EQ(md_set_start_dic(1), 10);
    md_close();
    // A list with a missing second name: the third takes slot 1.
    const std::string list = (dir_ / "s1").string() + " " + (dir_ / "none").string() + "," + (dir_ / "s3").string();
    // The missing name makes the result -1, but the other two stay open. So -1 does not mean that
    // nothing was opened, and slots follow the names that worked, not their places in the list.
    EXPECT_EQ(md_open(list.c_str()), -1);
    EXPECT_NE(md_jdfile(0), nullptr);
    EXPECT_NE(md_jdfile(1), nullptr);
    EXPECT_EQ(md_jdfile(2), nullptr);
}

TEST_F(Uijd, StemsThatDoNotFitARecordAreRefused) {
    ASSERT_EQ(uijd_create(base_.c_str(), 0), 0);
    const int slot = uijd_open(base_.c_str());
    std::string head;
    for (int i = 0; i < 120; ++i) head += sj("本");  // 240 bytes: no room in the one-byte header length
    Rec r = entry(head, VAL_N, "book");
    UijdErr = 0;
    EXPECT_EQ(uijd_write(slot, head.c_str(), r.get()), 0);
    EXPECT_EQ(UijdErr, 7);
    long h = -1;
    jd_count(md_jdfile(slot), &h, nullptr);
    // The refusal comes before anything is stored, so the dictionary is still empty.
    EXPECT_EQ(h, 0);
    // 119 characters of two bytes each, so the cut does not split a character.
    const std::string fits = head.substr(0, 238);
    Rec ok = entry(fits, VAL_N, "book");
    EXPECT_EQ(uijd_write(slot, fits.c_str(), ok.get()), 1);
    uijd_close(slot);
}

TEST_F(Uijd, MergingAcrossSlotsBatchAndSameEntry) {
    const std::string other = (dir_ / "other").string();
    ASSERT_EQ(uijd_create(base_.c_str(), 0), 0);
    ASSERT_EQ(uijd_create(other.c_str(), 0), 0);
    const int a = uijd_open(base_.c_str()), b = uijd_open(other.c_str());
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    const std::string hon = sj("本");
    Rec one = entry(hon, VAL_N, "book");
    Rec two = entry(hon, VAL_N, "volume");
    ASSERT_EQ(uijd_write(a, hon.c_str(), one.get()), 1);
    ASSERT_EQ(uijd_write(b, hon.c_str(), two.get()), 1);
    Rec back(ud_alloc());
    ASSERT_EQ(uijd_read(-1, hon.c_str(), back.get()), 1);
    // The two dictionaries hold the same kind of entry, so the read merges them: the entry appears
    // once and each dictionary adds its own pattern, in slot order.
    EXPECT_EQ(describe(back.get()), "本/N/OO: [0] book/E_N [0] volume/E_N\n");  // one entry, two patterns
    // The state carries the search from one call to the next, and null ends it. Each slot holds
    // one record of 本, which gives 2.
    int state = 0, n = 0;
    while (md_look1(-1, hon.data(), int(hon.size()), &state)) ++n;
    EXPECT_EQ(n, 2);
    state = 0;
    n = 0;
    // The key 本棚 is not stored itself; both searches find the records whose headword 本 begins it.
    const std::string key = sj("本棚");
    while (md_look(key.data(), int(key.size()), &state)) ++n;
    EXPECT_EQ(n, 2);
    state = 0;
    n = 0;
    while (md_look_rev(key.data(), int(key.size()), &state)) ++n;
    EXPECT_EQ(n, 2);
    // The search now begins at slot 10, so both dictionaries, in slots 0 and 1, are passed over.
    md_set_start_dic(1);
    state = 0;
    EXPECT_EQ(md_look1(-1, hon.data(), int(hon.size()), &state), nullptr);
    EXPECT_EQ(uijd_read(-1, hon.c_str(), back.get()), 0);
    md_set_start_dic(0);

    // Batch with overwrite replaces the entries of the same part of speech.
    uijd_set_overwrite(1);
    Rec three = entry(hon, VAL_N, "tome");
    ASSERT_EQ(uijd_write_batch(a, hon.c_str(), three.get()), 1);
    EXPECT_EQ(uijd_set_overwrite(0), 1);
    ASSERT_EQ(uijd_read(a, hon.c_str(), back.get()), 1);
    EXPECT_EQ(describe(back.get()), "本/N/OO: [0] tome/E_N\n");
    // Adding what another dictionary holds for the existing entry.
    ASSERT_EQ(uijd_read_same_entry(b, hon.c_str(), back.get()), 1);
    EXPECT_EQ(describe(back.get()), "本/N/OO: [0] tome/E_N [0] volume/E_N\n");
}

// A write that fails halfway must leave the former entry readable. A full disk is imitated by
// limiting the size of files this process may write.
TEST_F(Uijd, FullDiskKeepsTheOldEntries) {
    ASSERT_EQ(uijd_create(base_.c_str(), 0), 0);
    const int slot = uijd_open(base_.c_str());
    const std::string hon = sj("本");
    Rec first = entry(hon, VAL_N, "book");
    ASSERT_EQ(uijd_write(slot, hon.c_str(), first.get()), 1);
    // No byte more may be written to the data file.
    const auto size = fs::file_size(base_ + ".jdc");
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // The default action of SIGXFSZ would end the test process; when it is ignored, the write
    // fails with an error that the library can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = old;
    // Only the soft limit is lowered, so the process may raise it again. At the present file size,
    // even one byte more is refused.
    lim.rlim_cur = rlim_t(size);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    Rec second = entry(hon, VAL_N, std::string(200, 'v').c_str());
    const int rc = uijd_write(slot, hon.c_str(), second.get());
    // Put back before the checks, since the limit applies to every file the process writes, and a
    // failing check would leave with it still set.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(rc, 0);
    Rec back(ud_alloc());
    ASSERT_EQ(uijd_read(slot, hon.c_str(), back.get()), 1);
    EXPECT_EQ(describe(back.get()), "本/N/OO: [0] book/E_N\n");
    uijd_close(slot);
}

}  // namespace
