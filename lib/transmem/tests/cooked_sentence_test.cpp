/*
 * Checks how English and Japanese text is cooked into morphs, sorted normal forms and a feature
 * vector, and how those are then compared. The path under test runs from setSentence through word
 * normalizing or bigram building to the vector, then to the cheap candidate check on vectors and
 * at last to the full rating by a sentence diff. Many expected numbers are literal, because
 * vectors are kept in files and must come out the same later. The stop-word set is shared state,
 * so the test that fills it has to empty it again.
 */
#include "transmem/engine/cooked_sentence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "sjis.h"
#include "transmem/engine/feature_vector.h"
#include "transmem/engine/lang_factory.h"
#include "transmem/engine/sentence_diff.h"
#include "transmem/engine/word_normalizer.h"
#include "transmem/support/quint_exception.h"

namespace {

using namespace quintaris::engine::tm;

std::vector<std::string> morphWords(const CookedSentenceE& s) {
    std::vector<std::string> out;
    for (const auto& m : s.getMorphs()) out.push_back(m.word);
    return out;
}
std::vector<int> morphCategories(const CookedSentenceE& s) {
    std::vector<int> out;
    for (const auto& m : s.getMorphs()) out.push_back(m.category);
    return out;
}
// A Japanese morph is a pair of neighbouring characters in EUC-JP, so n joined characters give n -
// 1 entries: three give two, one gives none.
std::vector<std::string> bigrams(const CookedSentenceJ& s) {
    std::vector<std::string> out;
    for (const auto& m : s.getMorphs()) out.push_back(m.word);
    return out;
}

// The expected forms are what the rules yield, not dictionary English: "species" gives "spex" and
// "apples" gives "appl". What counts is that related words meet, as "like" and "liked" do in
// "lik". Changing a rule to give better English would alter the features.
TEST(WordNormalizerTest, RulesAndTable) {
    const struct {
        const char* word;
        const char* base;
    } cases[] = {
        // Rows of the table.
        {"an", "a"}, {"am", "be"}, {"is", "be"}, {"was", "be"}, {"were", "be"}, {"been", "be"},
        {"being", "be"}, {"could", "can"}, {"them", "they"}, {"their", "they"}, {"my", "I"},
        {"me", "I"}, {"mime", "I"}, {"abaci", "abacus"}, {"wolves", "wolf"}, {"worse", "bad"},
        {"written", "write"}, {"zingari", "zingaro"}, {"saw", "see"}, {"sat", "sit"},
        {"running", "run"}, {"stopped", "stop"}, {"happiest", "happy"}, {"tried", "try"},
        {"make", "make"}, {"sing", "sing"},
        // Base forms have rows of their own, so the rules never spoil them.
        {"datum", "datum"}, {"radius", "radius"}, {"free", "free"}, {"this", "this"},
        // The suffix rules, on words the table does not hold.
        {"flies", "fly"}, {"boxes", "box"}, {"cars", "car"}, {"tall", "tal"},
        {"species", "spex"}, {"these", "thes"}, {"those", "thos"}, {"quorum", "quora"},
        {"cactus", "cactus"}, {"hiatus", "hiati"}, {"prettiest", "pretty"}, {"longest", "long"}, {"jumping", "jump"},
        {"copied", "copy"}, {"walked", "walk"}, {"dollars", "dollar"}, {"the", "the"},
        {"cats", "cat"}, {"apples", "appl"}, {"liked", "lik"}, {"like", "lik"}, {"ing", "ing"},
    };
    WordNormalizer n;
    for (const auto& c : cases) EXPECT_EQ(n.normalize(c.word), c.base) << c.word;
    EXPECT_EQ(n.normalizeWord("boxes"), "box");
    EXPECT_EQ(n.result(), "box");
    EXPECT_EQ(WordNormalizer::getLower("AbC\xC0Z"), "abc\xC0z");
}

// The table feeds the vectors stored in dictionary files: it must never change.
TEST(WordNormalizerTest, IrregularFormTableIsFrozen) {
    const auto& map = g_normMap();
    uint64_t hash = 1469598103934665603ull;
    for (const auto& [word, base] : map) {
        // The tab and newline take part in the hash, so moving a letter from a word to its base
        // form changes the result. Rows are chained, which makes the order in which the map yields
        // them count as well.
        for (char c : word + '\t' + base + '\n') {
            // Without the cast a negative char would be sign-extended and flip the upper 56 bits
            // too.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    }
    EXPECT_EQ(map.size(), 9454u);
    EXPECT_EQ(hash, 0xc7f8e4786c65a6f6ull) << std::hex << hash;
}

TEST(WordNormalizerTest, StopWordsAndBeVerbs) {
    EXPECT_FALSE(is_stop_word("the", "the"));
    set_stop_words({"the", "zebra"});
    EXPECT_TRUE(is_stop_word("The", "the"));
    EXPECT_TRUE(is_stop_word("zebra", "x"));
    CookedSentenceE s;
    s.setSentence("the zebra runs");
    EXPECT_EQ(s.getSortedMorphs(), (std::vector<std::string>{"run"}));
    // The set outlives this test. Left filled, it would take "the" out of sentences cooked by
    // later tests and change their rates.
    set_stop_words({});
    EXPECT_FALSE(is_stop_word("the", "the"));
    for (const char* w : {"be", "am", "is", "are", "was", "were", "being", "been"})
        EXPECT_TRUE(is_be_verb(w)) << w;
    EXPECT_FALSE(is_be_verb("bee"));
}

TEST(CookedSentenceTest, EnglishCooking) {
    CookedSentenceE s;
    s.setSentence("Hello, world.");
    // Of the five morphs two are words, so getMorphsNum gives 2: it counts the normal forms, not
    // the list returned by getMorphs. The categories pair up with the morphs by position: 0x800
    // for a word, 0x500 for punctuation, 0x480 for a space.
    EXPECT_EQ(morphWords(s), (std::vector<std::string>{"Hello", ",", " ", "world", "."}));
    EXPECT_EQ(morphCategories(s), (std::vector<int>{0x800, 0x500, 0x480, 0x800, 0x500}));
    EXPECT_EQ(s.getSortedMorphs(), (std::vector<std::string>{"hello", "world"}));
    EXPECT_EQ(s.getMorphsNum(), 2u);
    EXPECT_FALSE(s.isPattern());
    EXPECT_EQ(s.getSentence(), "Hello, world.");
    EXPECT_EQ(s.getLanguageSpec(), 1);

    // The same object is used again, so setSentence has to replace the lists and the pattern flag
    // of the text before; the unclosed tag further down checks that the flag goes back to false.
    s.setSentence("<$price=10> dollars");
    EXPECT_TRUE(s.isPattern());
    EXPECT_EQ(morphWords(s), (std::vector<std::string>{" ", "dollars"}));
    EXPECT_EQ(s.getSortedMorphs(), (std::vector<std::string>{"dollar"}));

    // Nested tags end at the matching bracket; an unclosed one is no tag.
    s.setSentence("<$a<b>c> x");
    // The first '>' closes "<b" and the second closes "<$a", so the whole "<$a<b>c>" is dropped.
    // In the next text one '>' faces two openings, and the outer one stays open.
    EXPECT_TRUE(s.isPattern());
    EXPECT_EQ(s.getSortedMorphs(), (std::vector<std::string>{"x"}));
    s.setSentence("<$a<b> x");
    EXPECT_FALSE(s.isPattern());

    // A full-width word is one word, in its EUC-JP bytes.
    s.setSentence("a " + sjis("日本語") + ".");
    EXPECT_EQ(morphWords(s)[2], euc("日本語"));
    EXPECT_EQ(morphCategories(s)[2], 0x800);

    // A sentence that is only a tag.
    s.setSentence("<$x>");
    EXPECT_TRUE(s.isPattern());
    EXPECT_EQ(s.getMorphsNum(), 0u);
    EXPECT_EQ(s.getFeatureVector().featureCount(), 0u);

    // Words: categories by content, no tags.
    s.setSentence(std::vector<std::string>{"Cats", ",", " ", "<$x>", ""});
    // Five words give four morphs: the empty one is dropped. "<$x>" gets the category of a word,
    // since tags are looked for in running text and not in an English word list.
    EXPECT_EQ(morphCategories(s), (std::vector<int>{0x800, 0x500, 0x480, 0x800}));
    EXPECT_FALSE(s.isPattern());
}

TEST(CookedSentenceTest, EnglishMorpherOffsets) {
    std::vector<EnMorph> morphs;
    // Starts as true so that the check below proves the morpher writes false itself.
    bool pattern = true;
    english_exact_morpher(std::string("ab  c"), morphs, pattern);
    ASSERT_EQ(morphs.size(), 3u);
    EXPECT_EQ(morphs[1].offset, 2u);
    EXPECT_EQ(morphs[1].length, 2u);
    EXPECT_EQ(morphs[2].offset, 4u);
    EXPECT_FALSE(pattern);
    english_simple_morpher(std::vector<std::string>{"ab", "c", "de"}, morphs, pattern);
    ASSERT_EQ(morphs.size(), 3u);
    // Words in a list are placed as if one byte stood between them: "ab" at 0, "c" at 3, "de" at
    // 5. The size of 3 also shows that the earlier morphs were cleared.
    EXPECT_EQ(morphs[2].offset, 5u);
}

TEST(CookedSentenceTest, JapaneseCooking) {
    CookedSentenceJ s;
    s.setSentence(sjis("東京都"));
    EXPECT_EQ(bigrams(s), (std::vector<std::string>{euc("東京"), euc("京都")}));
    EXPECT_EQ(s.getSentence(), euc("東京都"));
    EXPECT_EQ(s.getOriginalSentence(), sjis("東京都"));
    // Builds the vector by hand: each single kanji is a feature besides the bigrams. A hiragana
    // character alone adds none, as the check on a lone one below shows.
    FeatureVector expected;
    for (const char* unit : {"東", "京", "都"}) expected.setFeatureBitWB(euc(unit));
    for (const std::string& b : s.getSortedMorphs()) expected.setFeatureBitWB(b);
    EXPECT_EQ(s.getFeatureVector(), expected);
    EXPECT_EQ(s.getFeatureVector().featureCount(), expected.featureCount());

    s.setSentence(sjis("東京、大阪"));
    EXPECT_EQ(bigrams(s), (std::vector<std::string>{euc("東京"), euc("京大"), euc("大阪")}));
    EXPECT_EQ(s.getSentence(), euc("東京大阪"));
    // With the last argument true a full-width space parts the text and no pair spans it; by
    // default, two statements on, it is dropped like the comma and bridged.
    s.setSentence(sjis("東京　大阪"), false, true);
    EXPECT_EQ(bigrams(s), (std::vector<std::string>{euc("東京"), euc("大阪")}));
    s.setSentence(sjis("東京　大阪"));
    EXPECT_EQ(bigrams(s), (std::vector<std::string>{euc("東京"), euc("京大"), euc("大阪")}));
    EXPECT_EQ(s.getSortedMorphs().size(), 3u);

    s.setSentence(sjis("東"));
    EXPECT_TRUE(bigrams(s).empty());
    EXPECT_EQ(s.getFeatureVector().featureCount(), 2u);  // the kanji's two bits
    s.setSentence(sjis("あ"));
    EXPECT_EQ(s.getFeatureVector().featureCount(), 0u);

    // Half-width text is made full-width; a tag (full-width after that) is removed.
    s.setSentence("<$x>" + sjis("東京"));
    EXPECT_TRUE(s.isPattern());
    EXPECT_EQ(bigrams(s), (std::vector<std::string>{euc("東京")}));
    // A tag behind the first character of a pair: the walk moves past that character.
    s.setSentence(sjis("東京") + "<$x>" + sjis("大阪"));
    EXPECT_TRUE(s.isPattern());
    // Unlike a dropped comma, the tag breaks the pairing: there is no pair across it, although
    // getSentence joins the text on both sides.
    EXPECT_EQ(bigrams(s), (std::vector<std::string>{euc("東京"), euc("大阪")}));
    EXPECT_EQ(s.getSentence(), euc("東京大阪"));
    s.setSentence(std::string("<$tag>"));
    EXPECT_TRUE(s.isPattern());
    EXPECT_EQ(s.getMorphsNum(), 0u);
    EXPECT_EQ(s.getFeatureVector().featureCount(), 0u);

    // Words are joined with nothing between them.
    s.setSentence(std::vector<std::string>{sjis("東京"), sjis("都")});
    EXPECT_EQ(bigrams(s), (std::vector<std::string>{euc("東京"), euc("京都")}));
}

TEST(CookedSentenceTest, TagMatching) {
    // Two-byte EUC-JP forms of the brackets and the dollar sign. Since positions are byte offsets,
    // each adds 2 to an end: "<$a" and a wide closing bracket end at 3 + 2 = 5. Wide and plain
    // brackets may close one another.
    const std::string open = "\xA1\xE3";
    const std::string close = "\xA1\xE4";
    const std::string dollar = "\xA1\xF0";
    const struct {
        std::string text;
        std::size_t position;
        std::size_t end;
    } cases[] = {
        {"<$a>b", 0, 4},
        {"x<$a>b", 1, 5},
        {"<$a" + close, 0, 5},
        {open + dollar + "a>", 0, 6},
        {"<$a<b" + open + "c" + close + ">d>e", 0, 13},
        {"<$a<b>", 0, kNoTag},
        {"<a>", 0, kNoTag},
        {"<$", 0, kNoTag},
    };
    // The end is one past the closing bracket, counted from the start of the text and not from the
    // position. In the longest case the depth goes 1, 2, 3, 2, 1 and reaches 0 at the 13th byte,
    // so the "e" is left out.
    for (const auto& c : cases) EXPECT_EQ(match_old_format_pattern_tag(c.text, c.position), c.end) << c.text;
}

// Texts of 100,000 unclosed tag openings: cooked with the right answers. (A walk quadratic in
// them would run for many minutes and end at the test's time-out, not here.)
TEST(CookedSentenceTest, HostileTagTextCooksInLinearTime) {
    std::string opens;
    for (int k = 0; k < 100000; ++k) opens += "<$";
    CookedSentenceE e;
    e.setSentence(opens);
    EXPECT_FALSE(e.isPattern());
    // As many closings as openings: the first tag opened ends with the last byte, so the whole
    // text is one nested tag and no morph is left.
    e.setSentence(opens + std::string(100000, '>'));
    EXPECT_TRUE(e.isPattern());
    EXPECT_EQ(e.getMorphs().size(), 0u);
    CookedSentenceJ j;
    j.setSentence(opens);
    EXPECT_FALSE(j.isPattern());
    j.setSentence(opens + std::string(100000, '>'));
    EXPECT_TRUE(j.isPattern());
    EXPECT_TRUE(j.getMorphs().empty());
    std::string mixed;
    for (int k = 0; k < 50000; ++k) mixed += sjis("東、　") + "<$";
    j.setSentence(mixed);
    EXPECT_FALSE(j.getMorphs().empty());
}

TEST(CookedSentenceTest, SerializationRoundTripsAndRebuildsLists) {
    CookedSentenceE e;
    e.setSentence("The cats sat.");
    CookedSentenceJ j;
    j.setSentence(sjis("東京、大阪") + "<$x>");
    tallvane::BufferedOutputSerializer out;
    e.serialize(out);
    j.serialize(out);
    // Both objects share one stream, so e2 must consume exactly the bytes e wrote or j2 starts in
    // the wrong place; atEnd confirms that nothing is left.
    tallvane::BufferedInputSerializer in(out.sink().data(), out.sink().size());
    CookedSentenceE e2;
    CookedSentenceJ j2;
    e2.deserialize(in);
    j2.deserialize(in);
    EXPECT_TRUE(in.source().atEnd());
    EXPECT_EQ(e2.getSentence(), e.getSentence());
    EXPECT_EQ(e2.getSortedMorphs(), e.getSortedMorphs());
    EXPECT_EQ(e2.getFeatureVector(), e.getFeatureVector());
    EXPECT_EQ(e2.getFeatureVector().featureCount(), e.getFeatureVector().featureCount());
    EXPECT_EQ(j2.getSentence(), j.getSentence());
    EXPECT_EQ(j2.getOriginalSentence(), j.getOriginalSentence());
    EXPECT_TRUE(j2.isPattern());
    EXPECT_EQ(j2.getSortedMorphs(), j.getSortedMorphs());
    EXPECT_EQ(j2.getFeatureVector(), j.getFeatureVector());

    // Cut short anywhere, or with a lying morph count: an error, never a crash or a big
    // allocation.
    const std::string bytes(reinterpret_cast<const char*>(out.sink().data()), out.sink().size());
    // Runs over each proper prefix. A cut in the English part throws from the first call, a later
    // one from the second, so the expectation covers the pair.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        tallvane::BufferedInputSerializer part(bytes.data(), cut);
        CookedSentenceE a;
        CookedSentenceJ b;
        EXPECT_ANY_THROW({
            a.deserialize(part);
            b.deserialize(part);
        }) << cut;
    }
    std::string lying = bytes;
    // The English morph count follows the sentence (13 bytes + count) and two arrays of 8.
    tallvane::BufferedOutputSerializer head;
    // Writes the two fields before the count with the same kind of calls, so the size of head is
    // the offset of the count and need not be written as a number.
    head << e.getSentence();
    e.getFeatureVector().serialize(head);
    lying[head.sink().size()] = static_cast<char>(0xF3);  // a count of about 4 billion follows
    tallvane::BufferedInputSerializer bad(lying.data(), lying.size());
    CookedSentenceE a;
    EXPECT_THROW(a.deserialize(bad), std::out_of_range);
}

TEST(FeatureVectorTest, HashesAndBitStrings) {
    EXPECT_EQ((FuncHashSB<255, 3, 2>()("abc")), 215u);
    EXPECT_EQ((FuncHashSB<255, 5, 3>()("abc")), 13u);
    EXPECT_EQ((FuncHashWB<255, 4, 2>()("abc")), 109u);
    tallvane::BitVector<255> bits;
    bits.set(0);
    bits.set(3);
    // The highest bit comes first: of bits 4 to 0, bits 3 and 0 are set, which reads 01001. A
    // length of 0 asks for all 255.
    EXPECT_EQ(bits.to_string(5), "01001");
    EXPECT_EQ(bits.to_string(0).size(), 255u);
    EXPECT_EQ(tallvane::s_bit_counts[0xFF], 8);
    EXPECT_EQ(tallvane::s_bit_counts[0x12], 2);
}

TEST(FeatureVectorTest, EdgeCases) {
    FeatureVector empty, other, one;
    one.setFeatureBitSB("cat");
    EXPECT_EQ(empty, other);
    // As a set of bits an empty vector would be a subset of anything, and a query without features
    // could accept any entry. It therefore counts as not covered, and rates 0 on either side.
    EXPECT_FALSE(empty.isCoveredBy(one));
    EXPECT_EQ(empty.calculateMatchingRate(one), 0);
    EXPECT_EQ(one.calculateMatchingRate(empty), 0);
    EXPECT_TRUE(one.isCoveredBy(one));
    EXPECT_EQ(one.calculateMatchingRate(one), 100);

    const uint32_t before = one.featureCount();
    one.setFeatureBitSB("cat");
    EXPECT_EQ(one.featureCount(), before);

    // Two words whose A hashes collide and whose B hashes differ add 3 bits.
    std::string w1, w2;
    for (int i = 0; i < 2000 && w2.empty(); ++i) {
        const std::string a = "w" + std::to_string(i);
        for (int k = 0; k < i; ++k) {
            const std::string b = "w" + std::to_string(k);
            // At most 255 positions exist for A, so a collision must turn up among 2000 words; the
            // second condition asks for different B bits. break leaves the inner loop and the
            // filled w2 ends the outer one.
            if (FuncHashSB<255, 3, 2>()(a) == FuncHashSB<255, 3, 2>()(b) &&
                FuncHashSB<255, 5, 3>()(a) != FuncHashSB<255, 5, 3>()(b)) {
                w1 = a;
                w2 = b;
                break;
            }
        }
    }
    ASSERT_FALSE(w2.empty());
    FeatureVector two;
    two.setFeatureBitSB(w1);
    two.setFeatureBitSB(w2);
    EXPECT_EQ(two.featureCount(), 3u);

    // Q with 4 bits and E with 6, sharing 2 bits of A and 1 of B: (2 + 1) x 200 / 10.
    FeatureVector q, e;
    for (int k : {1, 2}) q.bitsA().set(k);
    for (int k : {10, 11}) q.bitsB().set(k);
    for (int k : {1, 2, 3}) e.bitsA().set(k);
    for (int k : {10, 20, 30}) e.bitsB().set(k);
    // The bits were set directly, past setFeatureBitSB, so the stored counts used as divisors have
    // to be brought up to date first.
    q.recount();
    e.recount();
    EXPECT_EQ(q.calculateMatchingRate(e), 60);
    // One-sided: the 3 shared bits over the query's 4, 300 / 4 = 75.
    EXPECT_EQ(q.calculateOneSideMatchingRate(e), 75);

    // For method 4 the vectors have to reach just four fifths of the wanted rate, 80 giving 64,
    // because the full rating comes later and may be higher; 1 is not lowered to 0. Method 2 keeps
    // its rate.
    EXPECT_EQ(candidateMinRate(4, 10), 8);
    EXPECT_EQ(candidateMinRate(4, 1), 1);
    EXPECT_EQ(candidateMinRate(4, 80), 64);
    EXPECT_EQ(candidateMinRate(2, 80), 80);

    // Frequent words add nothing, except "I", which never matches the lower-cased word.
    FeatureVector f;
    f.setFeatureBitSB("the");
    f.setFeatureBitSB("thes");
    EXPECT_EQ(f.featureCount(), 0u);
    f.setFeatureBitSB("i");
    EXPECT_EQ(f.featureCount(), 2u);
    EXPECT_EQ(g_freqWordChecker().findWord("I"), 0);
    EXPECT_GT(g_freqWordChecker().findWord("thos"), 0);
    CookedSentenceE s;
    s.setSentence("the these I");
    // "these" is normalized to "thes", which adds nothing, like "the"; the two bits come from "I".
    EXPECT_EQ(s.getFeatureVector().featureCount(), 2u);
}

TEST(FeatureVectorTest, CandidateTests) {
    CookedSentenceE q, stored, pattern;
    q.setSentence("The cat sat on the mat.");
    stored.setSentence("The cats sat on a mat.");
    pattern.setSentence("<$x> cat");
    const FeatureVector& Q = q.getFeatureVector();
    IndexEntryWithMatchingRate c;
    // Frequent words add no features, so the two vectors are equal: the word rate decides.
    EXPECT_TRUE(FeatVecFuzzyMatcherByThis(Q, stored.getFeatureVector(), false, 0, 10, c));
    CookedSentenceE other;
    other.setSentence("A dog ran.");
    EXPECT_FALSE(FeatVecFuzzyMatcherByThis(Q, other.getFeatureVector(), false, 0, 10, c));
    EXPECT_FALSE(FeatVecFuzzyMatcherByThis(Q, other.getFeatureVector(), false, 2, 10, c));
    EXPECT_TRUE(FeatVecFuzzyMatcherByThis(Q, stored.getFeatureVector(), false, 1, 10, c));
    EXPECT_TRUE(FeatVecFuzzyMatcherByThis(Q, stored.getFeatureVector(), false, 2, 10, c));
    EXPECT_FALSE(FeatVecFuzzyMatcherByThis(Q, stored.getFeatureVector(), false, 3, 10, c));
    IndexEntryWithMatchingRate p;
    EXPECT_TRUE(FeatVecFuzzyMatcherByThis(Q, pattern.getFeatureVector(), true, 4, 80, p));
    // A pattern entry passes a similar search by way of its pattern flag, and this mark lets the
    // caller rate it as a pattern afterwards.
    EXPECT_TRUE(p.patternMatch);
    IndexEntryWithMatchingRate s;
    EXPECT_TRUE(FeatVecFuzzyMatcherByThis(Q, stored.getFeatureVector(), false, 4, 64, s));
    EXPECT_EQ(s.rate, Q.calculateMatchingRate(stored.getFeatureVector()));
    EXPECT_TRUE(FeatVecFuzzyMatcherByEntry(Q, stored.getFeatureVector(), 10));

    std::vector<IndexEntryWithMatchingRate> list = {{0, 50, false}, {1, 90, false}, {2, 70, false}};
    limitCandidates(list, 0);
    EXPECT_EQ(list.size(), 3u);
    limitCandidates(list, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].index, 1u);
    EXPECT_EQ(list[1].index, 2u);

    HashedBitSet filter;
    EXPECT_FALSE(filter.bitTest(Q));
    filter.bitSet(Q);
    EXPECT_TRUE(filter.bitTest(Q));
}

TEST(SentenceDiffTest, EnglishRates) {
    const auto factory = ILangFactory::createLangFactory(1);
    EXPECT_EQ(factory->getLangName(), "en");
    EXPECT_EQ(factory->getDefaultDatabaseFilename(), "ebdb");
    const struct {
        const char* query;
        const char* stored;
        int similar, keyword, pattern, wildcard;
    } cases[] = {
        {"The cat sat on the mat.", "The cats sat on a mat.", 90, 100, 83, 100},
        {"I like apples", "I liked the apple", 85, 100, 75, 100},
        {"Hello", "...", 0, 0, 0, 0},
        {"...", "Hello", 0, 0, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        auto q = factory->createCookedSentence(c.query, false, false);
        auto s = factory->createCookedSentence(c.stored, false, false);
        auto diff = factory->createSentenceDiff(*q, 0);
        ASSERT_NE(diff, nullptr);
        // With c words in common, q different ones in the query and s in the stored text, the
        // similar rate is 200c / (q + s), the keyword rate 100c / q and the pattern rate 100c / s.
        // In the first pair "the" counts once, so c = 5, q = 5, s = 6: 1000 / 11 = 90, then 100,
        // and 500 / 6 = 83. A side without words gives 0, but a query without words rates 100 as a
        // wildcard.
        EXPECT_EQ(diff->diffMatch(*s, nullptr, 4, nullptr, nullptr, true), c.similar);
        EXPECT_EQ(diff->diffMatch(*s, nullptr, 0, nullptr, nullptr, true), c.similar);
        EXPECT_EQ(diff->diffMatch(*s, nullptr, 2, nullptr, nullptr, true), c.keyword);
        EXPECT_EQ(diff->diffMatch(*s, nullptr, 3, nullptr, nullptr, true), c.pattern);
        EXPECT_EQ(diff->diffMatch(*s, nullptr, 1, nullptr, nullptr, true), c.wildcard);
    }
    auto q = factory->createCookedSentence("The Cat sat.", false, false);
    auto s = factory->createCookedSentence("the cats, cat", false, false);
    const auto* diff = dynamic_cast<const SentenceDiffE*>(factory->createSentenceDiff(*q, 0).release());
    ASSERT_NE(diff, nullptr);
    std::vector<std::string> matched;
    std::vector<MatchingStatus> status;
    EXPECT_EQ(diff->diffMatch(*s, nullptr, 4, &matched, &status, false), 100);
    // Holds the query's own spelling of the words found, without "sat"; status follows the stored
    // text instead, one item per morph with separators.
    EXPECT_EQ(matched, (std::vector<std::string>{"The", "Cat"}));
    ASSERT_EQ(status.size(), 6u);
    EXPECT_EQ(status[0].state, kMatchedSurface);  // "the"
    EXPECT_EQ(status[1].state, kNotWord);         // " "
    EXPECT_EQ(status[2].state, kMatched);         // "cats": by its normal form only
    EXPECT_EQ(status[3].state, kNotWord);         // ","
    EXPECT_EQ(status[5].state, kMatchedSurface);  // "cat"
    EXPECT_EQ(diff->countMatches({"cat", "the", "zoo"}), 2);
    EXPECT_FALSE(diff->findSubstr("The Cat sat."));
    delete diff;
}

TEST(SentenceDiffTest, JapaneseRates) {
    const auto factory = ILangFactory::createLangFactory(2);
    EXPECT_EQ(factory->getLangName(), "ja");
    auto q = factory->createCookedSentence(sjis("京"), false, false);
    auto with = factory->createCookedSentence(sjis("東京大阪"), false, false);
    auto offset = factory->createCookedSentence(sjis("東大阪京"), false, false);
    auto without = factory->createCookedSentence(sjis("大阪神戸"), false, false);
    auto diff = factory->createSentenceDiff(*q, 0);
    ASSERT_NE(diff, nullptr);
    // A query of one character has no bigram, so it is rated by its presence: 200 over the length
    // of the stored text, 50 for four characters and 40 for five.
    EXPECT_EQ(diff->diffMatch(*with, nullptr, 4, nullptr, nullptr, true), 200 / 4);
    EXPECT_EQ(diff->diffMatch(*with, nullptr, 2, nullptr, nullptr, true), 100);
    EXPECT_EQ(diff->diffMatch(*offset, nullptr, 4, nullptr, nullptr, true), 50);
    EXPECT_EQ(diff->diffMatch(*without, nullptr, 4, nullptr, nullptr, true), 0);
    auto five = factory->createCookedSentence(sjis("東京大阪神"), false, false);
    EXPECT_EQ(diff->diffMatch(*five, nullptr, 4, nullptr, nullptr, true), 40);

    auto q2 = factory->createCookedSentence(sjis("東京都"), false, false);
    auto s2 = factory->createCookedSentence(sjis("東京都庁"), false, false);
    auto d2 = factory->createSentenceDiff(*q2, 0);
    // Two bigrams against three, two in common: 400 / 5 = 80; of the stored side 200 / 3 = 66.
    EXPECT_EQ(d2->diffMatch(*s2, nullptr, 4, nullptr, nullptr, true), 2 * 200 / 5);
    EXPECT_EQ(d2->diffMatch(*s2, nullptr, 2, nullptr, nullptr, true), 100);
    EXPECT_EQ(d2->diffMatch(*s2, nullptr, 3, nullptr, nullptr, true), 66);
    // Languages do not mix.
    EXPECT_EQ(ILangFactory::createLangFactory(1)->createSentenceDiff(*q2, 0), nullptr);
    EXPECT_EQ(createSentenceDiff(*q2, 0)->diffMatch(*s2, nullptr, 2, nullptr, nullptr, true), 100);
}

TEST(LangFactoryTest, Pairs) {
    // The high byte names the source and the low byte the target, 1 for English and 2 for
    // Japanese. The unknown pair below gives null, whereas createLangFactory turns the unknown 7
    // into Japanese, so a caller must check the result for a pair against null.
    EXPECT_EQ(createSourceLang(0x102)->getLangName(), "en");
    EXPECT_EQ(createTargetLang(0x102)->getLangName(), "ja");
    EXPECT_EQ(createSourceLang(0x201)->getLangName(), "ja");
    EXPECT_EQ(createTargetLang(0x201)->getLangName(), "en");
    EXPECT_EQ(createSourceLang(0x103), nullptr);
    EXPECT_EQ(ILangFactory::createLangFactory(7)->getLangName(), "ja");
    EXPECT_EQ(ILangFactory::createLangFactory(1)->createExamSentChecker(nullptr), nullptr);
}

// Cooking and matching from several threads at once give the results of one thread.
TEST(CookedSentenceTest, ThreadsCookIndependently) {
    const std::vector<std::string> texts = {"The <$a>cats sat.", "I liked apples, <$x<y>> too",
                                            "Hello, world."};
    std::vector<std::vector<std::string>> expected;
    for (const auto& t : texts) {
        CookedSentenceE s;
        s.setSentence(t);
        expected.push_back(s.getSortedMorphs());
    }
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200; ++k) {
                // The shift by t makes neighbouring threads begin with different texts, so shared
                // scratch state would show up as a wrong list.
                const std::size_t i = static_cast<std::size_t>(k + t) % texts.size();
                CookedSentenceE s;
                s.setSentence(texts[i]);
                // Each thread writes its own element, so no lock is needed; the comparison waits
                // until join.
                if (s.getSortedMorphs() != expected[i]) ++failures[static_cast<std::size_t>(t)];
                CookedSentenceJ j;
                j.setSentence(sjis("東京、大阪") + "<$x>");
                if (j.getMorphsNum() != 3) ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
