/*
 * Checks the single-keyword searcher MBCSSearch, the many-keyword searcher ACSearch and their
 * holder REKeywordSearch on Shift-JIS and EUC-JP bytes. Fixed cases pin byte offsets, -1 for no
 * match, and the length ACSearch writes through its out pointer. Two random tests compare the
 * searchers with naiveSearch, a slow scan that spells out the matching rules in plain loops. A
 * matching rule changed in the searchers has to be changed in naiveSearch too, or the two stop
 * agreeing.
 */
#include "transmem/regexp/keyword_search.h"

#include <gtest/gtest.h>

#include <random>

#include "sjis.h"
#include "transmem/regexp/char_class.h"
#include "transmem/regexp/mbcs_util.h"

namespace {

using namespace tallvane::regexp;
using helper::kIgnoreCase;
using helper::kJCodeEUC;
using helper::kJCodeSJIS;

TEST(MBCSSearchTest, SecondBytesOfShiftJisCharactersAreNoStart) {
    const std::string text = sjis("アA");  // 83 41 41
    // A one-byte keyword may hit a second byte: offset 1 is the trail byte of ア. From two bytes
    // on, a hit must start on a character, so "AA" at offset 1 is refused.
    EXPECT_EQ(MBCSSearch("A", kJCodeSJIS).search(text), 1);
    EXPECT_EQ(MBCSSearch("AA", kJCodeSJIS).search(text), -1);
    EXPECT_EQ(MBCSSearch("AA", kJCodeSJIS).search(text + "AA"), 2);
    // Quick search path (three bytes and more).
    EXPECT_EQ(MBCSSearch("AAb", kJCodeSJIS).search(text + "b"), -1);
    EXPECT_EQ(MBCSSearch("Ab", kJCodeSJIS).search(text + "b"), 2);
    // EUC-JP passes a candidate over only for keywords of double-byte characters.
    const std::string e = euc("あい");  // A4 A2 A4 A4
    EXPECT_EQ(MBCSSearch(std::string("\xA2\xA4"), kJCodeEUC).search(e), -1);
    EXPECT_EQ(MBCSSearch(euc("い"), kJCodeEUC).search(e), 2);
    // This keyword and the next hold a byte that is not part of a double-byte pair, so the hit at
    // offset 1, in the middle of あ, is kept.
    EXPECT_EQ(MBCSSearch(std::string("\xA2\xA4\xA4"), kJCodeEUC).search(e), 1);
    EXPECT_EQ(MBCSSearch(std::string("\xA2x"), kJCodeEUC).search(euc("あ") + "x"), 1);
}

TEST(MBCSSearchTest, IgnoreCaseFoldsAsciiOnly) {
    EXPECT_EQ(MBCSSearch("WORLD", kJCodeSJIS | kIgnoreCase).search(std::string("Hello world")), 6);
    EXPECT_EQ(MBCSSearch("wOr", kJCodeSJIS | kIgnoreCase).search(std::string("Hello World")), 6);
    EXPECT_EQ(MBCSSearch("Wo", kJCodeSJIS | kIgnoreCase).search(std::string("two WO")), 1);
    EXPECT_EQ(MBCSSearch("d", kJCodeSJIS | kIgnoreCase).search(std::string("worlD")), 4);
    EXPECT_EQ(MBCSSearch("WORLD", kJCodeSJIS).search(std::string("Hello world")), -1);
    // ア (83 41) must not match ャ-like bytes with a folded trail byte 0x61.
    const std::string kana = sjis("ア");
    EXPECT_EQ(MBCSSearch(kana, kJCodeSJIS | kIgnoreCase).search(std::string("\x83\x61")), -1);
    MBCSSearch prefix("HeLLo", kJCodeSJIS | kIgnoreCase);
    // match answers with the length matched at the start of the text: 5 for the whole keyword, 0
    // once "help" departs at its fourth letter.
    EXPECT_EQ(prefix.match("hello there"), 5u);
    EXPECT_EQ(prefix.match("help"), 0u);
    EXPECT_EQ(helper::MBCSUtil(kJCodeSJIS).searchIcase(std::string("xxABC"), "abc"), 2);
}

TEST(ACSearchTest, EarliestOccurrenceWins) {
    const ACSearch ac(std::vector<std::string>{"he", "she", "hers"}, kJCodeSJIS);
    std::size_t length = 0;
    // "she" starts at 1, "he" and "hers" at 2. The earliest start decides, not the longest
    // keyword, and the length tells which keyword it was.
    EXPECT_EQ(ac.search(std::string("ushers"), &length), 1);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(ac.search(std::string("ahishers"), &length), 3);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(ac.search(std::string("hxrs"), &length), -1);
    // The null pointer closes the plain array, which is handed over without a count.
    const char* list[] = {"HERS", "xyz", nullptr};
    const ACSearch icase(list, kJCodeSJIS | kIgnoreCase);
    EXPECT_EQ(icase.search(std::string("a Hers"), &length), 2);
    EXPECT_EQ(length, 4u);
    // An occurrence on a second byte is passed over.
    const ACSearch sj(std::vector<std::string>{"AA", "Ab"}, kJCodeSJIS);
    // The bytes are 83 41 41 62. "AA" at 1 begins on a trail byte, and refusing it must not skip
    // "Ab" at 2, which overlaps it.
    EXPECT_EQ(sj.search(sjis("アA") + "b", &length), 2);
    EXPECT_EQ(length, 2u);
}

// Reference: every start offset in order, skipping second bytes for keywords longer than one
// byte, comparing with ASCII letters folded under ignore case (not the bytes of the keyword's
// own double-byte characters).
long naiveSearch(const std::string& text, const std::string& key, bool icase) {
    const auto* t = reinterpret_cast<const unsigned char*>(text.c_str());
    std::vector<bool> keyDouble(key.size(), false);
    for (std::size_t j = 0; j < key.size(); ++j) {
        if (tallvane::Ctype::isSJIS1(key[j]) && j + 1 < key.size()) {
            keyDouble[j] = keyDouble[j + 1] = true;
            ++j;
        }
    }
    // The sum stands on the left because text.size() - key.size() would wrap around for a text
    // shorter than the key.
    for (std::size_t i = 0; i + key.size() <= text.size(); ++i) {
        if (key.size() > 1 && helper::scanJCharPartSJIS(t, t + i) == 2) continue;
        bool same = true;
        for (std::size_t j = 0; j < key.size() && same; ++j) {
            unsigned char a = t[i + j], b = key[j];
            // Only pairs within the keyword block folding, not pairs of the text: under ignore
            // case the key "a" is found in 83 41 at offset 1.
            if (icase && !keyDouble[j] && a < 0x80 && b < 0x80)
                same = std::tolower(a) == std::tolower(b);
            else
                same = a == b;
        }
        if (same) return static_cast<long>(i);
    }
    return -1;
}

TEST(KeywordSearchTest, AgreesWithAPlainScanOnRandomText) {
    // Text of ASCII letters and Shift-JIS characters whose trail bytes are letters, so that
    // false starts on second bytes are common.
    std::mt19937 random(12345);
    // The modulus 9 in fragment has to match the number of entries here.
    const std::string alphabet[] = {"a",        "b",        "A",        "B",       " ",
                                    "\x83\x41", "\x83\x61", "\x82\xA0", "\x93\xFA"};
    auto fragment = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += alphabet[random() % 9];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = fragment(static_cast<int>(random() % 30));
        std::string key = fragment(1 + static_cast<int>(random() % 3));
        // The last byte may be half a character, such as 41 cut from 83 41.
        if (random() % 4 == 0) key = key.substr(key.size() - 1);       // single bytes too
        if (random() % 3 == 0 && key.size() > 1) key = key.substr(1);  // odd starts
        const bool icase = random() % 2;
        const int options = kJCodeSJIS | (icase ? kIgnoreCase : 0);
        const long expected = naiveSearch(text, key, icase);
        EXPECT_EQ(MBCSSearch(key, options).search(text), expected)
            << "text " << hexBytes(text) << " key " << hexBytes(key) << " icase " << icase;
        // naiveSearch lets one-byte keys hit second bytes; that rule is checked for MBCSSearch
        // only.
        if (key.size() > 1) {
            std::size_t length = 0;
            EXPECT_EQ(ACSearch(std::vector<std::string>{key}, options).search(text, &length),
                      expected)
                << "AC text " << hexBytes(text) << " key " << hexBytes(key);
        }
    }
}

TEST(KeywordSearchTest, SeveralKeywordsAgreeWithTheEarliestSingleResult) {
    std::mt19937 random(777);
    auto word = [&](int n) {
        std::string s;
        // Four letters and words of two to five bytes make shared prefixes, overlaps and repeated
        // keywords frequent.
        for (int i = 0; i < n; ++i) s += "abcd"[random() % 4];
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::string text = word(static_cast<int>(random() % 40));
        std::vector<std::string> keys;
        for (int k = 0; k < 3; ++k) keys.push_back(word(2 + static_cast<int>(random() % 4)));
        long expected = -1;
        for (const std::string& k : keys) {
            long at = naiveSearch(text, k, false);
            // The -1 of "nothing yet" must not count as the smallest offset: results 7, -1 and 4
            // give 4.
            if (at >= 0 && (expected < 0 || at < expected)) expected = at;
        }
        std::size_t length = 0;
        // Only the offset is compared, since keywords such as "ab" and "abc" can start at the same
        // place with different lengths.
        EXPECT_EQ(ACSearch(keys, kJCodeSJIS).search(text, &length), expected)
            << text << " / " << keys[0] << " " << keys[1] << " " << keys[2];
    }
}

TEST(KeywordSearchTest, OwnerAsksTheSingleSearcherFirst) {
    REKeywordSearch owner;
    EXPECT_EQ(owner.search(std::string("abc")), -1);
    owner.setSearcher(std::make_unique<const ACSearch>(std::vector<std::string>{"bc"}, 2));
    EXPECT_EQ(owner.search(std::string("abc")), 1);
    // The answer becomes 2, the offset of "c", although the list searcher had found "bc" earlier
    // in the text, at 1.
    owner.setSearcher(std::make_unique<const MBCSSearch>("c", 2));
    EXPECT_EQ(owner.search(std::string("abc")), 2);
    owner.clear();
    EXPECT_EQ(owner.search(std::string("abc")), -1);
}

TEST(ACSearchTest, SkipDistanceOfVeryLongKeywordsIsCapped) {
    // The first byte of a 65,536-byte keyword had a skip distance that wrapped to 0 in 16 bits.
    const std::string keyword = "z" + std::string(65535, 'x');
    // The z stands at offset 65,536, right behind a first stretch as long as the keyword. A skip
    // of 0 taken from it would leave the search standing still instead of ending with -1.
    const std::string text = "y" + std::string(65535, 'q') + "zq";
    ASSERT_EQ(text.size(), 65538u);
    const ACSearch search(std::vector<std::string>{keyword, keyword + "w"}, kJCodeSJIS);
    std::size_t length = 0;
    EXPECT_EQ(search.search(text, &length), -1);
    const std::string holding = "yy" + keyword;
    EXPECT_EQ(search.search(holding, &length), 2);
    // This length, 65,536, does not fit 16 bits either, so the reported value needs a wider type.
    EXPECT_EQ(length, keyword.size());
}

}  // namespace
