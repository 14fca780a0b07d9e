// What both engines rely on: the dictionary list's items, the buffer rules, the client lock,
// the cache's limit and the atomic file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "wb/engine/common/chrf.h"
#include "wb/engine/common/client_lock.h"
#include "wb/engine/common/dictionary_list.h"
#include "wb/engine/common/messages.h"
#include "wb/engine/common/result_cache.h"
#include "wb/engine/common/sjis_text.h"
#include "wb/engine/common/text_file.h"
#include "wb/trtransrv.h"

namespace wb::engine {
namespace {

using Kind = DictionaryListItem::Kind;

// Each case goes in as a list of one item. The user ids are tried at both ends of their range: 0A
// is 10 and RR is 27 * 36 + 27 = 999, while 09 and S0 (1008) fall just outside it.
TEST(DictionaryList, ItemsAreClassifiedByLetterIdAndPath) {
    struct Case {
        const char* item;
        Kind kind;
        int id;
        const char* path;
    };
    const Case cases[] = {
        {"S01", Kind::System, 1, ""},
        {"S02", Kind::Unusable, 2, ""},
        {"L02/u/learn", Kind::Learning, 2, "/u/learn"},
        {"M02/u/learn", Kind::Learning, 2, "/u/learn"},
        {"L02", Kind::Unusable, 2, ""},
        {"W0A/u/a", Kind::User, 10, "/u/a"},
        {"URR/u/b", Kind::User, 999, "/u/b"},
        {"US0/u/c", Kind::Unusable, 1008, "/u/c"},
        {"O09/u/d", Kind::Unusable, 9, "/u/d"},
        {"Ozz/u/e", Kind::Unusable, 1295, "/u/e"},
        {"X0A/u/f", Kind::Unusable, 10, "/u/f"},
        {"W!!/u/g", Kind::Unusable, -1, "/u/g"},
        {"W", Kind::Unusable, -1, ""},
    };
    for (const auto& c : cases) {
        const auto items = readDictionaryList(c.item);
        ASSERT_EQ(items.size(), 1u) << c.item;
        EXPECT_EQ(items[0].kind, c.kind) << c.item;
        EXPECT_EQ(items[0].id, c.id) << c.item;
        EXPECT_EQ(items[0].path, c.path) << c.item;
        EXPECT_EQ(items[0].item, c.item);
    }
    // Leading, doubled and trailing tabs give no items, and a space inside a path is kept.
    const auto list = readDictionaryList("\tS01\t\tW0A/a b\tU0B/c\t");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].path, "/a b");
    EXPECT_EQ(list[2].letter, 'U');
}

TEST(Messages, Base36RoundTripsAndRejectsOtherCharacters) {
    // 35 and 36 lie on either side of the carry into the first digit, and 1295 is the largest id
    // two digits can hold.
    for (int id : {0, 1, 2, 10, 35, 36, 999, 1295}) EXPECT_EQ(parseBase36(base36(id)), id);
    EXPECT_EQ(base36(1), "01");
    EXPECT_EQ(base36(10), "0A");
    EXPECT_EQ(base36(1296), "00");
    EXPECT_EQ(base36(-1), "00");
    EXPECT_EQ(parseBase36("0a"), 10);
    EXPECT_EQ(parseBase36("0-"), -1);
}

TEST(Messages, TextsAreReadWithinTheirCapacityAndCopiedOnlyWhenTheyFit) {
    EXPECT_FALSE(readText(nullptr));
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    // The array has no NUL, so only the capacity stops the scan.
    EXPECT_FALSE(readText(unterminated, sizeof unterminated));
    EXPECT_EQ(readText("abc", 4), "abc");

    char out[8];
    std::memset(out, 'x', sizeof out);
    uint32_t length = 3;  // "abc" needs four with its NUL
    EXPECT_EQ(copyOut("abc", &length, out), kTSErrTooSmall);
    EXPECT_EQ(out[0], '\0');
    // The second byte still holds its filler: a text that does not fit changes nothing but the
    // first byte.
    EXPECT_EQ(out[1], 'x');
    length = 4;
    EXPECT_EQ(copyOut("abc", &length, out), 0);
    // The length has gone from a capacity of 4 to a text length of 3, so a caller must set it
    // again before reusing the buffer.
    EXPECT_EQ(length, 3u);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(copyOut("abc", nullptr, out), kTSErrArgument);

    const uint32_t huge = 1u << 30;
    // A caller may claim any size; the capacity used never goes beyond the size of the structure.
    EXPECT_EQ(infoCapacity(&huge), uint32_t(kTRInfoSize));
}

TEST(ClientLock, IsReentrantForItsThreadAndRefusesOthers) {
    ClientLock lock;
    EXPECT_EQ(lock.unlock(), kTSErrNotLocked);
    EXPECT_EQ(lock.lock(), 0);
    EXPECT_EQ(lock.lock(), 0);
    int other = 0;
    // The join comes before the check, so other is read only once the thread has written it.
    std::thread([&] { other = lock.unlock(); }).join();
    EXPECT_EQ(other, kTSErrNotLocked);
    // Two locks need two unlocks; the third finds the depth at 0 and is refused.
    EXPECT_EQ(lock.unlock(), 0);
    EXPECT_EQ(lock.unlock(), 0);
    EXPECT_EQ(lock.unlock(), kTSErrNotLocked);
    // Free again: another thread takes and gives it back.
    std::thread([&] { other = lock.lock() + lock.unlock(); }).join();
    // lock() returns nothing but 0, so the sum is the result of unlock().
    EXPECT_EQ(other, 0);
}

TEST(ResultCache, IsEmptiedWhenFull) {
    ResultCache<int> cache(2);
    cache.put("a", 1);
    cache.put("b", 2);
    ASSERT_NE(cache.find("a"), nullptr);
    EXPECT_EQ(*cache.find("b"), 2);
    // A third key does not fit in a cache of two: the old entries go first, and then "c" is
    // stored.
    cache.put("c", 3);
    EXPECT_EQ(cache.find("a"), nullptr);
    EXPECT_EQ(*cache.find("c"), 3);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

TEST(TextFile, RewritesAtomicallyAndLeavesWhatItCannotWrite) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("wb-common-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "sub" / "learn.txt").string();
    // The list starts with a line in it to show that reading an absent file clears it.
    std::vector<std::string> lines{"x"};
    std::string error;
    EXPECT_TRUE(readTextLines(path, &lines, &error));  // absent: no lines
    EXPECT_TRUE(lines.empty());
    // Neither the folder nor "sub" exists yet, so this also checks that the missing folders are
    // made.
    ASSERT_TRUE(writeFileAtomically(path, "one\ntwo\n", &error)) << error;
    ASSERT_TRUE(readTextLines(path, &lines, &error));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
    // Root is not held back by permission bits, so these failures can only be provoked as another
    // user.
    if (::geteuid() != 0) {
        ::chmod((dir / "sub").c_str(), 0500);  // no temporary file can be made beside it
        EXPECT_FALSE(writeFileAtomically(path, "three\n", &error));
        ::chmod((dir / "sub").c_str(), 0700);
        // The folder's rights are given back before this read, which shows the old content
        // survived the failed write.
        ASSERT_TRUE(readTextLines(path, &lines, &error));
        EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
        ::chmod(path.c_str(), 0);
        // The file still exists but cannot be opened, which must be an error and not the empty
        // result of an absent file.
        EXPECT_FALSE(readTextLines(path, &lines, &error));
    }
    std::filesystem::remove_all(dir);
}

// The maps have one entry more than the bytes they are indexed by. In the second case 4 Shift-JIS
// bytes become 7 UTF-8 bytes, so sjisAt has 8 entries and utf8At 5; the overline fills UTF-8 bytes
// 4 to 6, which all map back to byte 3.
TEST(SjisText, DecodesWithTheOffsetMapsBothWays) {
    const struct {
        std::string sjis, utf8;
        std::vector<uint32_t> sjisAt, utf8At;
    } cases[] = {
        {"ab c", "ab c", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        // 0x5C and 0x7E are the yen sign and the overline, not the ASCII characters.
        {"a\\b~", "a\xC2\xA5" "b\xE2\x80\xBE", {0, 1, 1, 2, 3, 3, 3, 4}, {0, 1, 3, 4, 7}},
        {"\x82\xA0x", "\xE3\x81\x82x", {0, 0, 0, 2, 3}, {0, 0, 3, 4}},  // a two-byte character
        {"", "", {0}, {0}},
    };
    for (const auto& c : cases) {
        const SjisText t = SjisText::decode(c.sjis);
        EXPECT_EQ(t.sjis, c.sjis);
        EXPECT_EQ(t.utf8, c.utf8) << c.sjis;
        EXPECT_EQ(t.sjisAt, c.sjisAt) << c.sjis;
        EXPECT_EQ(t.utf8At, c.utf8At) << c.sjis;
    }
}

TEST(Chrf, ScoresCharacterNgramsIgnoringSpaces) {
    using namespace eval;
    // Both sides become "acat". Orders longer than four characters have no n-grams here and so do
    // not lower the mean.
    EXPECT_DOUBLE_EQ(chrf(stats(chars("a cat"), chars("acat"))), 100.0);
    EXPECT_DOUBLE_EQ(chrf(stats(chars("xyz"), chars("abc"))), 0.0);
    // "thecat" and "thedog" share t, h and e, 3 of 6 single characters, and 2 of 5 pairs, so the
    // score lies strictly between the ends.
    const double partial = chrf(stats(chars("the cat"), chars("the dog")));
    EXPECT_GT(partial, 0.0);
    EXPECT_LT(partial, 100.0);
}

TEST(Chrf, ASentenceIsScoredAgainstItsBestReference) {
    using namespace eval;
    const struct {
        const char* output;
        std::vector<std::string> refs;
        std::size_t ref;
    } cases[] = {
        {"the dog", {"a cat", "the dog"}, 1},
        {"the dog", {"the dog", "the dog"}, 0},  // the first of equal scores
        {"xyz", {"abc", "def"}, 0},              // nothing matches: still a reference
    };
    for (const auto& c : cases) {
        const Scored s = scoreAgainstBest(c.output, c.refs);
        EXPECT_EQ(s.ref, c.ref) << c.output;
        double best = 0;
        // The best score is worked out again here without scoreAgainstBest, as a plain maximum
        // over the references.
        for (const auto& r : c.refs) best = std::max(best, chrf(stats(chars(c.output), chars(r))));
        EXPECT_DOUBLE_EQ(s.score, best) << c.output;
        // The counts returned must belong to the same reference as the score.
        EXPECT_DOUBLE_EQ(chrf(s.stats), s.score) << c.output;
    }
}

}  // namespace
}  // namespace wb::engine
