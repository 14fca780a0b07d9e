/*
 * Checks the hashed index that maps keys to numbers, in its file layout and its behaviour, and
 * then the general dictionary and the error callback. Searching takes two steps: idx_search_start
 * sets the key, then idx_search gives one value per call until it returns 0 or less. The fixture
 * gives each test a fresh directory and a base name, to which the code under test adds its
 * extensions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wb/dicje/code.h"
#include "wb/dicje/idx.h"

namespace fs = std::filesystem;

namespace {

class Idx : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side from sharing files.
        dir_ = fs::temp_directory_path() /
               ("lexshift-idx-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        base_ = (dir_ / "t").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<long> all(IdxHandle& h, const char* key) {
        std::vector<long> out;
        EXPECT_EQ(idx_search_start(&h, key, int(std::strlen(key))), 0);
        // Zero can serve as the end mark because idx_store refuses it as a value.
        for (long v; (v = idx_search(&h)) > 0;) out.push_back(v);
        return out;
    }
    static std::string bytes(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    fs::path dir_;
    std::string base_;
};

TEST_F(Idx, HashAndBuckets) {
    EXPECT_EQ(idx_hash("", 0), 0u);
    EXPECT_LT(idx_hash("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), 0x80000000u);
    EXPECT_EQ(idx_bucket_count(100), 151);
    EXPECT_EQ(idx_bucket_count(0), 75011);
    EXPECT_EQ(idx_bucket_count(-5), 75011);
    for (long hint : {1L, 2L, 7L, 1000L, 100000L}) {
        const long b = idx_bucket_count(hint);
        EXPECT_EQ(b % 2, 1) << hint;
        // With even numbers ruled out above, odd divisors up to the square root are enough to show
        // that b has no factor.
        for (long d = 3; d * d <= b; d += 2) EXPECT_NE(b % d, 0) << hint << " " << d;
    }
}

TEST_F(Idx, StoreSearchDeleteReuse) {
    for (int inMemory : {0, 1}) {
        for (int through : {0, 1}) {
            IdxHandle h;
            ASSERT_EQ(idx_open(&h, base_.c_str(), "w", 100, inMemory, through), 0);
            EXPECT_EQ(idx_store(&h, "apple", 4), 0);
            // The value uses bits 24 to 30, where a smaller value's cell carries its hash tag, so
            // it has to be kept without one.
            EXPECT_EQ(idx_store(&h, "apple", 0x12345678), 0);  // untagged
            EXPECT_EQ(idx_store(&h, "pear", 40), 0);
            EXPECT_EQ(all(h, "apple"), (std::vector<long>{4, 0x12345678}));
            EXPECT_EQ(idx_delete(&h, "apple", 4), 0);
            EXPECT_EQ(idx_delete(&h, "apple", 4), -1);
            EXPECT_EQ(all(h, "apple"), (std::vector<long>{0x12345678}));  // walks past the deleted cell
            EXPECT_EQ(idx_store(&h, "apple", 8), 0);  // reuses the deleted cell
            EXPECT_EQ(all(h, "apple"), (std::vector<long>{8, 0x12345678}));
            // Refused: bit 31, a 255-byte key, the value 0.
            EXPECT_EQ(idx_store(&h, "x", 0x80000000L), -1);
            EXPECT_EQ(idx_store(&h, std::string(255, 'k').c_str(), 1), -1);
            EXPECT_EQ(idx_store(&h, std::string(254, 'k').c_str(), 1), 0);
            EXPECT_EQ(idx_store(&h, "zero", 0), -1);
            EXPECT_TRUE(all(h, "zero").empty());
            // Left are 8 and 0x12345678 for apple, 40 for pear and the 254-byte key; refused
            // stores do not count and the deletion took one off.
            EXPECT_EQ(h.count, 4);
            ASSERT_EQ(idx_close(&h), 0);

            // The hint of 0 would mean 75011 buckets for a new file; an existing one keeps the 151
            // in its header.
            ASSERT_EQ(idx_open(&h, base_.c_str(), "r", 0, inMemory, 0), 0);
            EXPECT_EQ(h.buckets, 151);
            EXPECT_EQ(h.count, 4);
            EXPECT_EQ(all(h, "apple"), (std::vector<long>{8, 0x12345678}));
            EXPECT_EQ(all(h, "pear"), (std::vector<long>{40}));
            EXPECT_EQ(idx_store(&h, "ro", 5), -1);
            EXPECT_EQ(idx_close(&h), 0);
        }
    }
}

TEST_F(Idx, LongChainOverflowsIntoTheFirstArea) {
    IdxHandle h;
    ASSERT_EQ(idx_open(&h, base_.c_str(), "w", 100, 1, 0), 0);
    // One key sends every value down the same chain, so its length alone forces the overflow.
    for (long v = 1; v <= 101; ++v) ASSERT_EQ(idx_store(&h, "same", v), 0) << v;
    // The 101st cell lies past the cell table: written to the file at once.
    EXPECT_GT(fs::file_size(base_ + ".idx"), 1024u + 151u * 4u);
    const auto got = all(h, "same");
    EXPECT_EQ(got.size(), 101u);
    EXPECT_EQ(got.back(), 101);
    ASSERT_EQ(idx_close(&h), 0);
    ASSERT_EQ(idx_open(&h, base_.c_str(), "u", 0, 1, 0), 0);
    EXPECT_EQ(all(h, "same").size(), 101u);
    EXPECT_EQ(h.count, 101);
    ASSERT_EQ(idx_close(&h), 0);
}

TEST_F(Idx, HeaderBytes) {
    IdxHandle h;
    ASSERT_EQ(idx_open(&h, base_.c_str(), "w", 100, 1, 0), 0);
    ASSERT_EQ(idx_store(&h, "a", 2), 0);
    ASSERT_EQ(idx_close(&h), 0);
    const std::string b = bytes(base_ + ".idx");
    // One value needs no overflow area: 1024 header bytes and 151 cells of four bytes make 1628.
    ASSERT_EQ(b.size(), 1024u + 151u * 4u);
    EXPECT_EQ(b.substr(0, 6), std::string("TRIDX\0", 6));
    EXPECT_EQ(b.substr(8, 4), std::string("\x00\x04\x00\x00", 4));
    EXPECT_EQ(b.substr(85, 4), std::string("\x01\x00\x00\x00", 4));
    // 0x97 is 151, the bucket count, with the low byte first.
    EXPECT_EQ(b.substr(89, 4), std::string("\x97\x00\x00\x00", 4));
    // The cell: value 2, tagged, plus 1.
    const uint32_t hash = idx_hash("a", 1);
    const size_t at = 1024 + 4 * (hash % 151);
    uint32_t cell;
    std::memcpy(&cell, b.data() + at, 4);
    // The tag is the low seven bits of hash / 151, the part the bucket number drops. With a tag of
    // 5 the cell would be 0x85000003.
    EXPECT_EQ(cell, (2u | 0x80000000u | (((hash / 151) & 0x7F) << 24)) + 1);
}

TEST_F(Idx, ForeignFilesAreRefusedUntouched) {
    const std::string foreign = "TRVAL\0" + std::string(2000, 'x');
    for (const std::string& content : {foreign, std::string("TRIDX", 5), std::string()}) {
        std::ofstream(base_ + ".idx", std::ios::binary) << content;
        IdxHandle h;
        EXPECT_EQ(idx_open(&h, base_.c_str(), "u", 0, 1, 0), -1);
        EXPECT_EQ(idx_open(&h, base_.c_str(), "r", 0, 0, 0), -1);
        // Mode u could have written to the file, so the bytes are compared after both refusals.
        EXPECT_EQ(bytes(base_ + ".idx"), content);
    }
    IdxHandle h;
    EXPECT_EQ(idx_open(&h, (dir_ / "missing").string().c_str(), "u", 0, 1, 0), -1);
    EXPECT_EQ(idx_open(&h, std::string(256, 'n').c_str(), "w", 0, 1, 0), -1);
    EXPECT_EQ(idx_search_start(&h, "a", 1), -1);
}

// The callback takes no arguments, so the count has to be global.
int gCalls = 0;
void countError() { ++gCalls; }

// A general dictionary of two blocks: the index's last entry ends the table.
void writeGendic(const std::string& base) {
    struct Rec {
        const char* key;
        int8_t code;
        int8_t v[5];
    };
    // A block is 1024 bytes: eight-byte records, then their NUL-ended keys. Offsets count from the
    // first key, not from the block, so apple, apple and bear get 0, 6 and 12.
    auto block = [](const std::vector<Rec>& recs) {
        std::string b(1024, '\0');
        std::string keys;
        for (size_t i = 0; i < recs.size(); ++i) {
            const uint16_t off = uint16_t(keys.size());
            std::memcpy(&b[i * 8], &off, 2);
            b[i * 8 + 2] = char(recs[i].code);
            for (int k = 0; k < 5; ++k) b[i * 8 + 3 + size_t(k)] = char(recs[i].v[k]);
            keys += recs[i].key;
            keys += '\0';
        }
        b.replace(recs.size() * 8, keys.size(), keys);
        return b;
    };
    std::ofstream(base + ".dic", std::ios::binary)
        << block({{"apple", 16, {1, 2, 3, 4, -1}}, {"apple", 33, {5, 0, 0, 0, 0}}, {"bear", 16, {7, 0, 0, 0, 0}}})
        << block({{"zoo", 16, {9, 0, 0, 0, 0}}});
    // Three 16-byte entries: block number, record count, then the block's first key from byte 4.
    std::string idx(48, '\0');
    auto entry = [&](int i, uint16_t blockNo, uint16_t count, const char* key) {
        std::memcpy(&idx[size_t(i) * 16], &blockNo, 2);
        std::memcpy(&idx[size_t(i) * 16 + 2], &count, 2);
        std::memcpy(&idx[size_t(i) * 16 + 4], key, std::strlen(key));
    };
    entry(0, 0, 3, "apple");
    entry(1, 1, 1, "zoo");
    // 0xFF bytes sort above the text keys, and the count of 0 says there are no records.
    entry(2, 0, 0, "\xFF\xFF");
    std::ofstream(base + ".idx", std::ios::binary) << idx;
}

TEST_F(Idx, GeneralDictionary) {
    writeGendic(base_);
    ASSERT_NE(gen_open(base_.c_str()), nullptr);
    int16_t v[5];
    EXPECT_EQ(gen_read("apple", 16, v), 1);
    EXPECT_EQ(v[0], 1);
    // Values are single signed bytes on disk and must keep their sign when widened.
    EXPECT_EQ(v[4], -1);
    EXPECT_EQ(gen_read("apple", 33, v), 1);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(gen_read("zoo", 16, v), 1);
    EXPECT_EQ(v[0], 9);
    EXPECT_EQ(gen_read("cat", 16, v), 0);
    // A miss clears the array, which still held 9.
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(gen_check("apple", VAL_N), 1);  // N's alternate code is 16
    EXPECT_EQ(gen_check("apple", VAL_A), 0);  // 34
    EXPECT_EQ(gen_check("bear", VAL_N), 1);
    gen_close();
    EXPECT_EQ(gen_check("apple", VAL_N), 0);
}

TEST_F(Idx, MissingGeneralDictionaryAndErrorsReturn) {
    set_error_func(countError);
    gCalls = 0;
    EXPECT_EQ(gen_open((dir_ / "none").string().c_str()), nullptr);
    EXPECT_EQ(gCalls, 1);
    EXPECT_EQ(gen_check("apple", VAL_N), 0);
    set_error_func(nullptr);
    // With no callback set, error must still return; an exit here would end the whole test
    // program.
    error("reported, and the process goes on: %d", 1);
    EXPECT_EQ(gen_open((dir_ / "none").string().c_str()), nullptr);
    SUCCEED();
}

}  // namespace
