/*
 * Checks the dictionary data file and the helpers around it: value encoding, file layout,
 * look-ups, deletion, index rebuild, damage, copying and printing. The helper record builds a
 * record's bytes by hand with the file's own local code numbers, jd_write stores it and enters its
 * names in the index, and the read functions find it again through a state variable that starts at
 * 0. jdr_get_val then takes the values one by one from where the last call stopped. Tests that
 * look at raw bytes close the file first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/jd.h"

using wb::dicje::test::sj;
namespace fs = std::filesystem;

namespace {

// The encoders return the end of what they wrote, so out and that result bound the bytes to print.
std::string hex(const unsigned char* b, const unsigned char* e) {
    std::string s;
    char buf[4];
    for (; b < e; ++b) {
        std::snprintf(buf, sizeof buf, "%02X ", *b);
        s += buf;
    }
    if (!s.empty()) s.pop_back();
    return s;
}

TEST(JdValueStream, Encodings) {
    unsigned char out[64];
    // Six bits go into each byte, lowest first, and the last byte is marked with 0xC0: 100 is 36 +
    // 1 * 64, giving 0x24 and 0xC1.
    EXPECT_EQ(hex(out, jdr_encode_int(100, out)), "24 C1");
    // 0x80 plus the length, then the bytes, so an empty block is a lone 0x80.
    EXPECT_EQ(hex(out, jdr_encode_block("ab", 2, out)), "82 61 62");
    EXPECT_EQ(hex(out, jdr_encode_int(0, out)), "C0");
    EXPECT_EQ(hex(out, jdr_encode_block("", 0, out)), "80");
    JdFile f{};
    // Local number 0 is taken by code 0, so the codes 101 to 105 get 1 to 5 and are written as
    // 0x40 plus that number.
    f.nLocal = 1;
    EXPECT_EQ(hex(out, jdr_encode_enum(&f, 0, out)), "40");
    for (int c = 1; c <= 5; ++c) jdr_encode_enum0(&f, 100 + c);
    EXPECT_EQ(hex(out, jdr_encode_enum(&f, 105, out)), "45");
}

// A record: fixed part, headword (and variants), then the value stream.
std::vector<unsigned char> record(JdFile* f, const std::string& head, const std::vector<std::string>& variants,
                                  int pos, int it, const std::vector<std::string>& blocks, int yakus = 1) {
    // Sixteen bytes are fixed: 4 holds the offset of the value stream, 5 and 6 local code numbers,
    // 8 the headword's offset, and 10 onwards the variants'. Bytes 0 to 3 stay zero here; in the
    // written file they hold two lengths. With head ab and no variants the headword lies at 16 and
    // the stream at 19.
    std::vector<unsigned char> r(16, 0);
    r[5] = (unsigned char)jdr_encode_enum0(f, pos);
    r[6] = (unsigned char)jdr_encode_enum0(f, it);
    r[8] = (unsigned char)r.size();
    r.insert(r.end(), head.begin(), head.end());
    r.push_back(0);
    for (size_t i = 0; i < variants.size(); ++i) {
        // Offsets are single bytes and bytes 10 to 15 are the room for them: at most six variants,
        // and all names must start below 256.
        r[10 + i] = (unsigned char)r.size();
        r.insert(r.end(), variants[i].begin(), variants[i].end());
        r.push_back(0);
    }
    r[4] = (unsigned char)r.size();
    // The blocks of one record must fit here together with their length bytes; the longest in use
    // is 2100 bytes.
    unsigned char buf[4096];
    unsigned char* e = buf;
    // Each yaku_begin counts as one translation for jd_count; the 7 and the blocks follow the last
    // of them.
    for (int y = 0; y < yakus; ++y) e = jdr_encode_enum(f, VAL_yaku_begin, e);
    e = jdr_encode_int(7, e);
    for (const auto& b : blocks) e = jdr_encode_block(b.data(), int(b.size()), e);
    r.insert(r.end(), buf, e);
    return r;
}

class Jd : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lexshift-jd-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        base_ = (dir_ / "dic").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    static std::string bytes(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Takes the read function as an argument so that exact look-ups and both prefix scans share
    // one loop.
    std::vector<std::string> heads(JdFile* f, JdRecord* (*fn)(JdFile*, const char*, int, int*), const std::string& key) {
        std::vector<std::string> out;
        int state = 0;
        while (JdRecord* r = fn(f, key.data(), int(key.size()), &state))
            out.push_back(reinterpret_cast<const char*>(r->bytes + r->bytes[8]));
        return out;
    }
    fs::path dir_;
    std::string base_;
};

TEST_F(Jd, NewFileBytes) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "w", 0, 1, 0), nullptr);
    ASSERT_EQ(jd_close(&f), 0);
    const std::string b = bytes(base_ + ".jdc");
    // The zero bytes and the record fill 32768 bytes, so data written later starts at 1024 +
    // 32768.
    ASSERT_EQ(b.size(), 1024u + 4u + 32764u);
    EXPECT_EQ(b.substr(0, 6), std::string("TRVAL\0", 6));
    EXPECT_EQ(b[6], 0);  // no halving for kind 1
    EXPECT_EQ(b.substr(8, 4), std::string("\x00\x04\x00\x00", 4));
    EXPECT_EQ(b[84], 0);
    EXPECT_EQ(b[89], 1);
    EXPECT_EQ(b.substr(94, 4), std::string("\x04\x00\x00\x00", 4));
    EXPECT_EQ(b.substr(1024, 4), std::string(4, '\0'));
    const std::string rec = b.substr(1028);
    // 0x7FFC is 32764, the record's own length in its first two bytes, low byte first.
    EXPECT_EQ((unsigned char)rec[0] | (unsigned char)rec[1] << 8, 0x7FFC);
    EXPECT_EQ(rec[4], 16);
    // Every part-of-speech and conjugation-type code name, in table order.
    size_t at = 16;
    int local = 0;
    for (int code = VAL_N; code <= VAL_DI; ++code) {
        if (code == VAL_RENTAISHI || code == VAL_DET_ADJ) continue;
        const std::string name = cd_get_name_bycode(code);
        // Each name is an ordinary block, so its first byte is 0x80 plus its length.
        ASSERT_EQ((unsigned char)rec[at], 0x80 | name.size()) << name;
        EXPECT_EQ(rec.substr(at + 1, name.size()), name);
        at += 1 + name.size();
        ++local;
    }
    EXPECT_EQ(local, 54);
    // Bytes 2 and 3 give the part in use, which ends after the last name; the rest is zero
    // filling.
    EXPECT_EQ((unsigned char)rec[2] | (unsigned char)rec[3] << 8, int(at));
    EXPECT_EQ(rec.substr(at), std::string(32764 - at, '\0'));
    EXPECT_EQ(jdm_dickind(base_.c_str()), 1);
}

TEST_F(Jd, WriteReadDeleteAndPrefixScans) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "uw", 3, 1, 0), nullptr);
    const std::string nihon = sj("日本"), nihongo = sj("日本語"), hi = sj("日");
    auto r1 = record(&f, hi, {}, VAL_N, 0, {"sun"});
    auto r2 = record(&f, nihon, {sj("にほん")}, VAL_N, 0, {"Japan"});
    auto r3 = record(&f, nihongo, {}, VAL_N, 0, {std::string(300, 'x')}, 2);
    ASSERT_EQ(jd_write(&f, r1.data(), int(r1.size())), 0);
    ASSERT_EQ(jd_write(&f, r2.data(), int(r2.size())), 0);
    ASSERT_EQ(jd_write(&f, r3.data(), int(r3.size())), 0);
    EXPECT_EQ(heads(&f, jd_read, nihon), std::vector<std::string>{nihon});
    EXPECT_EQ(heads(&f, jd_read, sj("にほん")), std::vector<std::string>{nihon});
    // These scans find headwords that are prefixes of the key, shortest first, and jd_reads_rev
    // gives them longest first.
    EXPECT_EQ(heads(&f, jd_reads, nihongo), (std::vector<std::string>{hi, nihon, nihongo}));
    EXPECT_EQ(heads(&f, jd_reads_rev, nihongo), (std::vector<std::string>{nihongo, nihon, hi}));
    EXPECT_TRUE(heads(&f, jd_reads_rev, "").empty());
    long h = 0, t = 0;
    EXPECT_EQ(jd_count(&f, &h, &t), 0);
    EXPECT_EQ(h, 4);  // three headwords and one variant
    EXPECT_EQ(t, 4);  // at least one each; two for the third
    ASSERT_EQ(jd_close(&f), 0);

    // Reopened: values read back; a 300-byte block is cut only for the fixed buffer.
    ASSERT_NE(jd_open(&f, base_.c_str(), "u", 3, 1, 0), nullptr);
    EXPECT_EQ(f.count, 3);
    int state = 0;
    JdRecord* r = jd_read(&f, nihongo.data(), int(nihongo.size()), &state);
    ASSERT_NE(r, nullptr);
    // Byte 5 is a number local to this file; jdr_cc turns it back into the common code.
    EXPECT_EQ(jdr_cc(r, r->bytes[5]), VAL_N);
    int v = 0;
    char text[2048];
    EXPECT_EQ(jdr_get_val(r, &v, text), JD_CODE);
    EXPECT_EQ(v, VAL_yaku_begin);
    EXPECT_EQ(jdr_get_val(r, &v, text), JD_CODE);
    EXPECT_EQ(jdr_get_val(r, &v, text), JD_INT);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(jdr_get_val(r, &v, text), JD_BLOCK);
    // 255 of the 300 bytes are handed over and the other 45 are skipped, so the next call finds
    // the end and not leftover text.
    EXPECT_EQ(v, 255);
    EXPECT_EQ(std::strlen(text), 255u);
    EXPECT_EQ(jdr_get_val(r, &v, text), JD_END);
    state = 0;
    r = jd_read(&f, nihon.data(), int(nihon.size()), &state);
    ASSERT_NE(r, nullptr);
    // Deleting goes by the record, yet both its headword and its variant must vanish from
    // look-ups, which takes the count of names from 4 to 2.
    ASSERT_EQ(jd_delete(&f, r), 0);
    EXPECT_TRUE(heads(&f, jd_read, nihon).empty());
    EXPECT_TRUE(heads(&f, jd_read, sj("にほん")).empty());
    ASSERT_EQ(jd_count(&f, &h, &t), 0);
    EXPECT_EQ(h, 2);
    ASSERT_EQ(jd_close(&f), 0);

    // A session ends at jd_clear: its records are refused.
    ASSERT_NE(jd_open(&f, base_.c_str(), "r", 3, 1, 0), nullptr);
    state = 0;
    r = jd_read(&f, hi.data(), int(hi.size()), &state);
    ASSERT_NE(r, nullptr);
    jd_clear();
    EXPECT_EQ(jdr_get_val(r, &v, text), -1);
    EXPECT_EQ(jd_close(&f), 0);
}

TEST_F(Jd, ManyRecordsReadInOneSessionNeverEndEarly) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "w", 0, 1, 0), nullptr);
    for (int i = 0; i < 400; ++i) {
        auto r = record(&f, "w", {}, VAL_N, 0, {std::string(1000, char('a' + i % 26))});
        ASSERT_EQ(jd_write(&f, r.data(), int(r.size())), 0);
    }
    // 400 records of 1 KB: more than 300 descriptors and 256,000 bytes, all served.
    int state = 0, n = 0;
    while (jd_read(&f, "w", 1, &state)) ++n;
    EXPECT_EQ(n, 400);
    ASSERT_EQ(jd_close(&f), 0);
}

TEST_F(Jd, HalvingPadsOddRecords) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "w", 10, 0, 0), nullptr);
    auto r = record(&f, "ab", {}, VAL_N, 0, {"x"});
    // 0xC0 is the integer 0, a proper value, so the record stays well formed while its size
    // becomes odd.
    if (r.size() % 2 == 0) r.push_back(0xC0);  // odd size
    ASSERT_EQ(jd_write(&f, r.data(), int(r.size())), 0);
    auto r2 = record(&f, "cd", {}, VAL_N, 0, {});
    ASSERT_EQ(jd_write(&f, r2.data(), int(r2.size())), 0);
    ASSERT_EQ(jd_close(&f), 0);
    const std::string b = bytes(base_ + ".jdc");
    EXPECT_EQ(b[6], 1);
    EXPECT_EQ(b[84], 1);
    const size_t first = 1024 + 32768;
    // The first length includes the padding byte; the second is the size that was passed to
    // jd_write.
    EXPECT_EQ((unsigned char)b[first] | (unsigned char)b[first + 1] << 8, int(r.size() + 1));
    EXPECT_EQ((unsigned char)b[first + 2] | (unsigned char)b[first + 3] << 8, int(r.size()));
    EXPECT_EQ(b[first + r.size()], 0);
    IdxHandle idx;
    ASSERT_EQ(idx_open(&idx, base_.c_str(), "r", 0, 0, 0), 0);
    idx_search_start(&idx, "ab", 2);
    // The index holds half the offset counted from the end of the header. Padding keeps every
    // start even, so doubling gives it back exactly: 32768 is stored as 16384.
    EXPECT_EQ(idx_search(&idx), 32768 / 2);
    idx_search_start(&idx, "cd", 2);
    EXPECT_EQ(idx_search(&idx), long(32768 + r.size() + 1) / 2);
    idx_close(&idx);
    ASSERT_NE(jd_open(&f, base_.c_str(), "r", 10, 0, 0), nullptr);
    EXPECT_EQ(heads(&f, jd_read, "cd"), std::vector<std::string>{"cd"});
    EXPECT_EQ(jd_write(&f, r2.data(), int(r2.size())), -1);  // read-only
    EXPECT_EQ(jd_close(&f), 0);
}

TEST_F(Jd, RebuiltIndexFindsEverything) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "w", 0, 1, 0), nullptr);
    for (int i = 0; i < 200; ++i) {
        const std::string head = "w" + std::to_string(i);
        auto r = record(&f, head, {"v" + std::to_string(i)}, VAL_N, 0, {});
        ASSERT_EQ(jd_write(&f, r.data(), int(r.size())), 0);
    }
    ASSERT_EQ(jd_close(&f), 0);
    // With the index gone, the rebuild has only the data file to work from, and it must enter
    // variants as well as headwords.
    fs::remove(base_ + ".idx");
    JdFile work;
    EXPECT_EQ(jd_make_idxfile(&work, base_.c_str(), 10), 0);
    ASSERT_NE(jd_open(&f, base_.c_str(), "r", 0, 1, 0), nullptr);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(heads(&f, jd_read, "w" + std::to_string(i)).size(), 1u) << i;
        EXPECT_EQ(heads(&f, jd_read, "v" + std::to_string(i)).size(), 1u) << i;
    }
    EXPECT_EQ(jd_close(&f), 0);
    EXPECT_EQ(jd_make_idxfile(&work, base_.c_str(), 0), 0);
    EXPECT_EQ(jd_make_idxfile(&work, (dir_ / "none").string().c_str(), 0), -1);
}

// A data file whose records do not fill it to its end: the rebuild and the scans index,
// count and visit what comes before the damage, and say that the file is damaged.
TEST_F(Jd, DamagedRecordAreaIsReportedByTheRebuildAndTheScans) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "w", 0, 1, 0), nullptr);
    for (const char* head : {"aa", "bb", "cc"}) {
        auto r = record(&f, head, {}, VAL_N, 0, {});
        ASSERT_EQ(jd_write(&f, r.data(), int(r.size())), 0);
    }
    ASSERT_EQ(jd_close(&f), 0);
    const std::string good = bytes(base_ + ".jdc");
    const size_t first = 1024 + 32768;  // the first data record
    // The walk stops at the first record that cannot be right. 0x7FFE reaches past the end, yet
    // that record is still counted, giving 1; 8 is less than the 16 fixed bytes, so nothing
    // counts. Losing three bytes costs the last record, and three extra zero bytes cost none.
    struct Case {
        const char* what;
        std::string data;
        long found;  // records still counted
    } cases[] = {
        {"a length past the end", good.substr(0, first) + "\xFE\x7F" + good.substr(first + 2), 1},
        {"a length below the fixed part", good.substr(0, first) + "\x08\x00" + good.substr(first + 2), 0},
        {"the last record cut short", good.substr(0, good.size() - 3), 2},
        {"bytes after the last record", good + std::string(3, '\0'), 3},
    };
    for (const auto& c : cases) {
        std::ofstream(base_ + ".jdc", std::ios::binary | std::ios::trunc) << c.data;
        // An index from the round before describes other data and must not be reused.
        fs::remove(base_ + ".idx");
        JdFile work;
        // -2 reports the damage but an index is still written, which the look-up of aa below
        // relies on.
        EXPECT_EQ(jd_make_idxfile(&work, base_.c_str(), 10), -2) << c.what;
        ASSERT_NE(jd_open(&f, base_.c_str(), "r", 0, 1, 0), nullptr) << c.what;
        long h = -1;
        EXPECT_EQ(jd_count(&f, &h, nullptr), -2) << c.what;
        EXPECT_EQ(h, c.found) << c.what;
        EXPECT_EQ(jd_ex_data(&f, nullptr, nullptr), -2) << c.what;
        EXPECT_EQ(heads(&f, jd_read, "aa").size(), c.found > 0 ? 1u : 0u) << c.what;
        EXPECT_EQ(jd_close(&f), 0);
    }
    std::ofstream(base_ + ".jdc", std::ios::binary | std::ios::trunc) << good;
    JdFile work;
    EXPECT_EQ(jd_make_idxfile(&work, base_.c_str(), 10), 0);
}

// Look-ups keep chunks of the file in memory: what the same handle writes or deletes after a
// look-up read those chunks is seen by the next look-up, across chunk boundaries, and the file
// reopened reads the same.
TEST_F(Jd, LookUpsSeeTheHandlesOwnWritesAndDeletions) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "uw", 3, 1, 0), nullptr);
    constexpr int kWords = 600;  // about 80 KB of records: many chunks
    auto word = [](int i) { return "w" + std::to_string(i); };
    for (int i = 0; i < kWords; ++i) {
        // Reading a word not yet written caches the chunk at the end of the file.
        ASSERT_TRUE(heads(&f, jd_read, word(i)).empty()) << i;
        auto r = record(&f, word(i), {}, VAL_N, 0, {std::string(100, char('a' + i % 26))});
        ASSERT_EQ(jd_write(&f, r.data(), int(r.size())), 0) << i;
        // The look-up just before found nothing in the cached chunk, so this one shows that the
        // write is not hidden by it.
        ASSERT_EQ(heads(&f, jd_read, word(i)), std::vector<std::string>{word(i)}) << i;
    }
    // Every second word goes, leaving the odd numbers, so check can expect i % 2 records for each
    // word.
    for (int i = 0; i < kWords; i += 2) {
        int state = 0;
        JdRecord* r = jd_read(&f, word(i).data(), int(word(i).size()), &state);
        ASSERT_NE(r, nullptr) << i;
        ASSERT_EQ(jd_delete(&f, r), 0) << i;
    }
    // Run before closing and after reopening, so cache and disk are held to the same answers.
    auto check = [&](const char* when) {
        for (int i = 0; i < kWords; ++i)
            EXPECT_EQ(heads(&f, jd_read, word(i)).size(), size_t(i % 2)) << when << " " << i;
        long h = 0, t = 0;  // a walk over the records skips the deleted ones
        ASSERT_EQ(jd_count(&f, &h, &t), 0) << when;
        EXPECT_EQ(h, kWords / 2) << when;
    };
    check("open");
    ASSERT_EQ(jd_close(&f), 0);
    ASSERT_NE(jd_open(&f, base_.c_str(), "r", 3, 1, 0), nullptr);
    check("reopened");
    ASSERT_EQ(jd_close(&f), 0);
}

TEST_F(Jd, HeaderHelpersAndNames) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "w", 0, 1, 0), nullptr);
    ASSERT_EQ(jd_close(&f), 0);
    const std::string seventy(70, 'd');
    ASSERT_EQ(jdm_set_dicdesc(base_.c_str(), seventy.c_str()), 0);
    char desc[128];
    ASSERT_EQ(jdm_get_dicdesc(base_.c_str(), sizeof desc, desc), 0);
    EXPECT_EQ(std::string(desc), std::string(63, 'd'));
    // The leading a puts the two-byte characters at odd offsets, so a cut at 63 falls between two
    // of them.
    const std::string kanji = "a" + sj("日本語日本語日本語日本語日本語日本語日本語日本語日本語日本語日本語");
    ASSERT_EQ(jdm_set_dicdesc(base_.c_str(), kanji.c_str()), 0);
    ASSERT_EQ(jdm_get_dicdesc(base_.c_str(), sizeof desc, desc), 0);
    EXPECT_EQ(std::strlen(desc), 63u);  // "a" + 31 characters: no half character
    EXPECT_EQ(std::string(desc), kanji.substr(0, 63));
    ASSERT_EQ(jdm_get_dicdesc(base_.c_str(), 4, desc), 0);
    EXPECT_EQ(std::string(desc), "a" + sj("日"));  // three bytes of room

    const std::string longBase = (dir_ / std::string(260, 'n')).string();
    JdFile g;
    EXPECT_EQ(jd_open(&g, longBase.c_str(), "w", 0, 1, 0), nullptr) << "names over 255 bytes are refused";
    // This handle was never opened; jd_getname works from the name alone and returns what follows
    // the last slash, backslash or colon.
    std::memset(&g, 0, sizeof g);
    std::strcpy(g.name, "x/y\\z:dicname");
    EXPECT_STREQ(jd_getname(&g), "dicname");
    // 252 letters and the four of .jdc make 256, one over the limit; 251 make exactly 255.
    EXPECT_EQ(jdm_makename(std::string(252, 'a').c_str(), ".jdc"), nullptr);
    EXPECT_NE(jdm_makename(std::string(251, 'a').c_str(), ".jdc"), nullptr);
    EXPECT_STREQ(jdm_makename("a", ".jdc"), "a.jdc");

    char out[1024];
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"/a/./b/../c", "/a/c"}, {"/..", "/"}, {"/", "/"}, {"/a//b/", "/a/b"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(normalize_pathname(c.in, out), 1) << c.in;
        EXPECT_STREQ(out, c.want) << c.in;
    }
    ASSERT_EQ(normalize_pathname("./x", out), 1);
    EXPECT_EQ(std::string(out), fs::current_path().string() + "/x");
    EXPECT_EQ(normalize_pathname(("/" + std::string(1100, 'a')).c_str(), out), 0);
}

}  // namespace

namespace {

TEST_F(Jd, CopyAndConvertKeepEveryRecordWithLongBlocks) {
    JdFile f;
    ASSERT_NE(jd_open(&f, base_.c_str(), "w", 0, 1, 0), nullptr);
    const std::string long300(300, 'L');
    auto r1 = record(&f, "one", {"uno"}, VAL_V, VAL_K5, {long300, "short"}, 2);
    // At 2100 bytes this block is longer than even jdr_get_val_2k hands over, which stops at 2047
    // to leave room for the NUL.
    auto r2 = record(&f, "two", {}, VAL_N, 0, {std::string(2100, 'E')});
    auto r3 = record(&f, "three", {}, VAL_A, VAL_A1, {});
    for (auto* r : {&r1, &r2, &r3}) ASSERT_EQ(jd_write(&f, r->data(), int(r->size())), 0);
    int state = 0;
    JdRecord* gone = jd_read(&f, "three", 5, &state);
    ASSERT_NE(gone, nullptr);
    ASSERT_EQ(jd_delete(&f, gone), 0);
    ASSERT_EQ(jd_close(&f), 0);
    ASSERT_EQ(jdm_set_dicdesc(base_.c_str(), "described"), 0);

    const std::string copy = (dir_ / "copy").string(), conv = (dir_ / "conv").string();
    ASSERT_EQ(jd_copy(copy.c_str(), base_.c_str()), 0);
    // conv gets the records once from converting and once more from appending, hence two copies
    // there and one in copy.
    ASSERT_EQ(jd_convert(conv.c_str(), base_.c_str()), 0);
    ASSERT_EQ(jd_append(conv.c_str(), base_.c_str()), 0);
    // A missing source gives -2. The targets named here already hold records, and the loop below
    // still has to find them.
    EXPECT_EQ(jd_copy(copy.c_str(), (dir_ / "none").string().c_str()), -2);
    EXPECT_EQ(jd_convert(conv.c_str(), (dir_ / "none").string().c_str()), -2);

    for (const auto& [target, copies] : {std::pair{copy, 1}, std::pair{conv, 2}}) {
        ASSERT_NE(jd_open(&f, target.c_str(), "r", 0, 1, 0), nullptr) << target;
        EXPECT_EQ(heads(&f, jd_read, "one").size(), size_t(copies)) << target;
        EXPECT_EQ(heads(&f, jd_read, "uno").size(), size_t(copies)) << target;
        EXPECT_TRUE(heads(&f, jd_read, "three").empty()) << target;
        state = 0;
        JdRecord* r = jd_read(&f, "one", 3, &state);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(jdr_cc(r, r->bytes[5]), VAL_V);
        EXPECT_EQ(jdr_cc(r, r->bytes[6]), VAL_K5);
        int v = 0;
        char text[2048];
        EXPECT_EQ(jdr_get_val(r, &v, text), JD_CODE);
        EXPECT_EQ(v, VAL_yaku_begin);
        // Skips the second yaku_begin and the 7 to reach the block; the record two has a single
        // yaku_begin, so two calls are enough there.
        jdr_get_val(r, &v, text);
        jdr_get_val(r, &v, text);
        EXPECT_EQ(jdr_get_val_2k(r, &v, text), JD_BLOCK);
        EXPECT_EQ(std::string(text), long300) << target;  // whole, not cut to 255
        state = 0;
        r = jd_read(&f, "two", 3, &state);
        ASSERT_NE(r, nullptr);
        jdr_get_val(r, &v, text);
        jdr_get_val(r, &v, text);
        EXPECT_EQ(jdr_get_val_2k(r, &v, text), JD_BLOCK);
        EXPECT_EQ(v, 2047);
        EXPECT_EQ(jd_close(&f), 0);
    }
    char desc[64];
    ASSERT_EQ(jdm_get_dicdesc(copy.c_str(), sizeof desc, desc), 0);
    EXPECT_STREQ(desc, "described");

    // The printed form.
    ASSERT_NE(jd_open(&f, copy.c_str(), "r", 0, 1, 0), nullptr);
    FILE* out = std::tmpfile();
    EXPECT_EQ(wb::dicje::disCompile(&f, out), 0);
    std::rewind(out);
    std::string text;
    char buf[8192];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
    std::fclose(out);
    // The record one was written first and prints first: headword, variant, then the two codes
    // from bytes 5 and 6.
    const std::string head = "*\nJWORD\t\"one\"\nJIKEIGO\t\"uno\"\nV\nK5\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // Two yaku_begin codes print as nested levels, the values follow the inner one, and the
    // 300-byte block is whole.
    EXPECT_NE(text.find("\n    yaku_begin\n        yaku_begin\t7\t\"" + long300 + "\"\t\"short\"\n"), std::string::npos) << text.substr(0, 200);
    EXPECT_EQ(jd_close(&f), 0);
}

}  // namespace
