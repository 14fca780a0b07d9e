/*
 * Checks the estimate of part of speech and conjugation type from a word's ending, and the lookup
 * of Japanese symbols. A KtState holds both the filters and the position in the enumeration:
 * kt_init comes first, then optional kt_set_pos and kt_set_it, then kt_assume until it returns 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/kt.h"

using wb::dicje::test::sj;

namespace {

// len counts the characters of the matched ending: 2 for する in 勉強する, 1 for る in 食べる, 0 for a
// candidate that needs no ending.
struct Candidate {
    int pos, it, len;
    bool operator==(const Candidate&) const = default;
};

// Takes the state by value, so the caller's copy is not advanced by the enumeration.
std::vector<Candidate> all(const std::string& word, KtState st) {
    std::vector<Candidate> out;
    while (kt_assume(word.data(), int(word.size()), &st))
        out.push_back({kt_get_pos(&st), kt_get_it(&st), kt_get_len(&st)});
    return out;
}

KtState fresh() {
    KtState st;
    kt_init(&st);
    return st;
}

TEST(Kt, EnumeratesKuruInTableOrder) {
    const std::vector<Candidate> want = {
        {VAL_V, VAL_K2, 1},    {VAL_V, VAL_R5, 1},   {VAL_V, VAL_UL, 1},
        {VAL_N, VAL_OO, 0},    {VAL_A, VAL_OO, 0},   {VAL_D, VAL_OO, 0},
        {VAL_JSKAK, VAL_OO, 0}, {VAL_JSTAI, VAL_OO, 0},
    };
    EXPECT_EQ(all(sj("来る"), fresh()), want);
}

TEST(Kt, FilterCases) {
    struct Case {
        const char* name;
        std::string word;
        int pos, it;  // -1: not fixed
        int count;    // number of candidates
        Candidate first;
    } cases[] = {
        {"suru alone", sj("する"), VAL_V, VAL_S1, 0, {}},
        {"suru alone, any type", sj("する"), VAL_V, -1, 2, {VAL_V, VAL_R5, 1}},
        {"V fixed, i ending", sj("高い"), VAL_V, -1, 0, {}},
        {"it 0 is OO: no verb row", sj("食べる"), VAL_V, 0, 0, {}},
        {"benkyou suru", sj("勉強する"), VAL_V, VAL_S2, 1, {VAL_V, VAL_S2, 2}},
        {"taberu", sj("食べる"), VAL_V, VAL_UL, 2, {VAL_V, VAL_UL, 1}},
        {"kaku", sj("書く"), -1, -1, 6, {VAL_V, VAL_K5, 1}},
        {"takai", sj("高い"), VAL_A, -1, 2, {VAL_A, VAL_A1, 1}},
    };
    for (const auto& c : cases) {
        KtState st = fresh();
        if (c.pos >= 0) kt_set_pos(&st, c.pos);
        if (c.it >= 0) kt_set_it(&st, c.it);
        const auto got = all(c.word, st);
        EXPECT_EQ(int(got.size()), c.count) << c.name;
        // first is compared only where candidates are expected; the rows with count 0 leave it
        // empty.
        if (!got.empty() && c.count) {
            EXPECT_EQ(got[0], c.first) << c.name;
        }
    }
}

TEST(Kt, ExhaustedAndNullStates) {
    KtState st = fresh();
    const std::string w = sj("本");
    // Runs the state to its end. Further calls must keep returning 0 rather than start over, and a
    // null state counts as exhausted.
    while (kt_assume(w.data(), int(w.size()), &st)) {
    }
    EXPECT_EQ(kt_assume(w.data(), int(w.size()), &st), 0);
    EXPECT_EQ(kt_assume(w.data(), int(w.size()), nullptr), 0);
    kt_init(nullptr);
}

TEST(Kt, SingleByteCharactersDoNotMisalign) {
    // 0x8D 's' ends the word: the trailing 's' is a character of its own, so the pair
    // [0x8D]['s'] must not be read as the kanji 行 (0x8D73) followed by nothing.
    const std::string word = std::string("\x8D") + "s" ;
    KtState st = fresh();
    kt_set_pos(&st, VAL_V);
    EXPECT_EQ(kt_assume(word.data(), int(word.size()), &st), 0);
    // A half-width letter before a kana ending: "aく" is a K5 verb candidate like 書く.
    const std::string aku = "a" + sj("く");
    // A new state is needed because the old one still has its part of speech fixed to V.
    st = fresh();
    ASSERT_EQ(kt_assume(aku.data(), int(aku.size()), &st), 1);
    EXPECT_EQ(kt_get_it(&st), VAL_K5);
}

TEST(Kt, JapaneseSymbols) {
    EXPECT_EQ(get_jsymbol_code(sj("。").c_str()), 1);
    // Only the leading character is looked up, so the x behind it does no harm. Codes are
    // positive, and -1 means no match, as for empty or null text.
    EXPECT_EQ(get_jsymbol_code((sj("『") + "x").c_str()), 19);
    EXPECT_EQ(get_jsymbol_code(sj("‥").c_str()), 27);
    EXPECT_EQ(get_jsymbol_code(sj("」").c_str()), -1);
    EXPECT_EQ(get_jsymbol_code(""), -1);
    EXPECT_EQ(get_jsymbol_code(nullptr), -1);
}

}  // namespace
