/*
 * Builds a noun record byte by byte, writes it to a dictionary file, reads it back and has
 * tejd_load unfold it into linked structures inside a caller's buffer. The record is a 16-byte
 * header, the headword with its NUL, and a stream of codes in which patterns enclose translations
 * and translations enclose elements.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/jd.h"
#include "wb/dicje/tejd.h"

using wb::dicje::test::sj;
namespace fs = std::filesystem;

namespace {

// Appends encoded items to b; each call returns the stream, so a record body can be written as a
// chain. The file is needed because codes are encoded through it.
struct Stream {
    JdFile* f;
    std::vector<unsigned char> b;
    Stream& code(int c) {
        unsigned char t[8];
        b.insert(b.end(), t, jdr_encode_enum(f, c, t));
        return *this;
    }
    Stream& num(long v) {
        unsigned char t[8];
        b.insert(b.end(), t, jdr_encode_int(v, t));
        return *this;
    }
    Stream& text(const std::string& s) {
        std::vector<unsigned char> t(s.size() + 8);
        b.insert(b.end(), t.data(), jdr_encode_block(s.data(), int(s.size()), t.data()));
        return *this;
    }
};

TEST(Tejd, EngineFormOfANounRecord) {
    const fs::path dir = fs::temp_directory_path() / ("lexshift-tejd-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string base = (dir / "d").string();
    JdFile f;
    ASSERT_NE(jd_open(&f, base.c_str(), "w", 0, 1, 0), nullptr);
    const std::string head = sj("りんご");
    std::vector<unsigned char> rec(16, 0);
    // Byte 8 holds the offset of the headword. Byte 4 gets the offset of the body, 16 + 6 + 1 = 23
    // for りんご, so it must be set after the NUL is added and before the body.
    rec[8] = 16;
    rec.insert(rec.end(), head.begin(), head.end());
    rec.push_back(0);
    rec[4] = (unsigned char)rec.size();
    rec[5] = (unsigned char)jdr_encode_enum0(&f, VAL_N);
    Stream s{&f, {}};
    s.code(VAL_pattern_no).num(1).code(VAL_pattern_begin).code(VAL_PROPER).code(VAL_HUM);
    // One translation with two elements, red and apple. The announced numbers match the blocks
    // that follow.
    s.code(VAL_yaku_no).num(1).code(VAL_yaku_begin).code(VAL_ekaku_no).num(2);
    s.code(VAL_ekaku_begin).code(VAL_CASENO).num(0).code(VAL_EWORD).text("red").code(VAL_ekaku_end);
    s.code(VAL_ekaku_begin).code(VAL_CASENO).num(0).code(VAL_EWORD).text("apple").code(VAL_C).code(VAL_ekaku_end);
    s.code(VAL_yaku_end).code(VAL_pattern_end);
    rec.insert(rec.end(), s.b.begin(), s.b.end());
    ASSERT_EQ(jd_write(&f, rec.data(), int(rec.size())), 0);
    int state = 0;
    JdRecord* r = jd_read(&f, head.data(), int(head.size()), &state);
    ASSERT_NE(r, nullptr);

    std::vector<unsigned char> area(4096);
    TejdEntry* e = nullptr;
    unsigned char* end = tejd_load(r, area.data(), int(area.size()), &e);
    ASSERT_NE(e, nullptr);
    EXPECT_GT(end, area.data());
    EXPECT_EQ(e->pos, 16);  // the alternate code of N
    EXPECT_EQ(std::string(e->headword), head);
    ASSERT_EQ(e->nPatterns, 1);
    const TejdPattern& p = static_cast<TejdPattern*>(e->patterns)[0];
    EXPECT_EQ(p.flag, 1);  // proper noun
    ASSERT_EQ(p.nFeat, 1);
    ASSERT_EQ(p.nYaku, 1);
    const TejdYaku& y = p.yakus[0];
    ASSERT_EQ(y.nElements, 2);
    // head counts from 1, so 2 means elements[1], apple.
    EXPECT_EQ(y.head, 2);  // the last element without an English part of speech, typed E_N
    ASSERT_NE(y.elements[1].word, nullptr);
    EXPECT_STREQ(y.elements[1].word->english, "apple");
    EXPECT_EQ(y.elements[1].word->epos, cd_get_alt_code(VAL_E_N));
    EXPECT_EQ(y.elements[1].word->countUsage, cd_get_alt_code(VAL_C));

    // Small areas: no entry at all, or the entry without its patterns.
    EXPECT_EQ(tejd_load(r, area.data(), 8, &e), area.data());
    EXPECT_EQ(e, nullptr);
    // Here the entry fits but its patterns do not, so a caller has to test patterns before
    // following it.
    tejd_load(r, area.data(), int(sizeof(TejdEntry)) + 8, &e);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->patterns, nullptr);
    EXPECT_EQ(jd_close(&f), 0);
    fs::remove_all(dir);
}

}  // namespace
