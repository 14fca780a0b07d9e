/*
 * Tests the decoder through its C entry points, with analysis data assembled by hand. A test
 * usually starts from simpleSentence, changes some fields of the Blob, turns it into a TRInfo with
 * info() and passes that to td_get_data_ej. Table then reads the result back through the offsets
 * in its own header, so the checks do not depend on where the lists lie. The fixture loads the
 * process-wide grammar table before each test and drops it afterwards, because word classes depend
 * on it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "wb/engine/analysis_format.h"
#include "wb/tdecoder.h"

namespace ad = wb::engine::adata;
namespace fs = std::filesystem;

namespace {

// Builds analysis data field by field, so tests can also make it lie.
struct Blob {
    // info() writes the fields in this order, and tests fill them by position, so a field added in
    // the middle changes both.
    struct Part {
        uint16_t parent = ad::kNone, firstNode = 0, nodeCount = 0, firstTerm = 0, termCount = 0,
                 firstCase = 0, caseCount = 0, origOffset = 0, tranOffset = 0, position = 0,
                 length = 0, skip = 0, prefix = 0, suffix = 0;
    };
    // term and firstCase count within the part that owns the node, and parent is the number of a
    // node in that part.
    struct Node {
        int kind = ad::kKindWord, parent = ad::kNoParent;
        char code = 'W';
        uint16_t wordClass = ad::kWcNoun, start = 0, length = 0, term = ad::kNone;
        int16_t dictId = 1;
        uint16_t firstCase = 0, caseCount = 0;
    };
    struct Term {
        uint16_t start, length, flags = 0, linked = 0;
    };
    struct Case {
        uint16_t node, flags, term;
    };
    uint8_t version = ad::kVersion;
    std::vector<Part> parts{Part{}};
    std::vector<Node> nodes;
    std::vector<Term> terms;
    std::vector<Case> cases;
    // tail goes in unchanged after the translation's NUL: the strings of further parts, each with
    // its own NUL, then any skip, prefix and suffix blocks.
    std::string original, translation, tail;

    // Serialises the fields without checking them, so counts and positions can contradict the
    // data. The finished bytes must fit TRInfo's data array.
    std::unique_ptr<TRInfo> info() const {
        std::vector<unsigned char> d(ad::kHeaderSize, 0);
        d[0] = uint8_t(version << 4);
        d[1] = uint8_t(parts.size());
        // Values are stored high byte first, whatever the host's order; the decoded table uses
        // host order instead.
        auto put = [&](uint16_t v) {
            d.push_back(uint8_t(v >> 8));
            d.push_back(uint8_t(v));
        };
        ad::put16(&d[2], uint16_t(nodes.size()));
        ad::put16(&d[4], uint16_t(terms.size()));
        ad::put16(&d[6], uint16_t(cases.size()));
        for (const Part& p : parts) {
            for (uint16_t v : {p.parent, p.firstNode, p.nodeCount, p.firstTerm, p.termCount,
                               p.firstCase, p.caseCount, p.origOffset, p.tranOffset, p.position,
                               p.length, p.skip, p.prefix, p.suffix})
                put(v);
            // Fourteen values make 28 bytes, and these 12 zero bytes fill the entry up to the 40
            // that import_data expects.
            for (int i = 0; i < 6; ++i) put(0);
        }
        for (const Node& n : nodes) {
            put(uint16_t(n.kind << 12 | n.parent));
            d.push_back(uint8_t(n.code));
            d.push_back(0);
            for (uint16_t v : {n.wordClass, n.start, n.length, n.term, uint16_t(n.dictId),
                               n.firstCase, n.caseCount})
                put(v);
            // Brings a node to 36 bytes. The padding has to match the decoder's entry size, or the
            // nodes after the first would be read from the wrong place.
            for (int i = 0; i < 9; ++i) put(0);
        }
        for (const Term& t : terms)
            for (uint16_t v : {t.start, t.length, t.flags, t.linked}) put(v);
        for (const Case& c : cases) {
            for (uint16_t v : {c.node, c.flags, c.term}) put(v);
            for (int i = 0; i < 3; ++i) put(0);
        }
        d.insert(d.end(), original.begin(), original.end());
        d.push_back(0);
        d.insert(d.end(), translation.begin(), translation.end());
        d.push_back(0);
        d.insert(d.end(), tail.begin(), tail.end());
        auto out = std::make_unique<TRInfo>();
        std::memcpy(out->data, d.data(), d.size());
        out->length = uint32_t(d.size());
        return out;
    }
};

// "I run." -> "私は走る。": words I, run; the sentence node holds both.
Blob simpleSentence() {
    Blob b;
    b.original = "I run.";
    b.translation = "\x8e\x84\x82\xcd\x91\x96\x82\xe9\x81\x42";  // 私は走る。
    b.parts[0].nodeCount = 3;
    b.parts[0].termCount = 4;
    b.parts[0].caseCount = 1;
    b.parts[0].length = 6;
    // Node 0 is the sentence; the two words name it as their parent and use terms 0 and 2. Terms 1
    // and 3 belong to no node directly.
    b.nodes = {
        {ad::kKindPhrase, ad::kNoParent, '1', ad::kWcPhrase, 0, 6, ad::kNone, -1, 0, 0},
        {ad::kKindWord, 0, 'W', ad::kWcPronoun, 0, 1, 0, 1, 0, 1},
        {ad::kKindWord, 0, 'W', ad::kWcVerb, 2, 3, 2, 2, 0, 0},
    };
    b.terms = {{0, 2}, {2, 2}, {4, 4}, {8, 2}};
    b.cases = {{1, ad::kCaseParticle, 1}};  // は, a particle only
    return b;
}

// The 0xAB filling shows whether a failed call wrote anything. Field numbers for rec: 0 first
// range, 1 and 2 range counts for original and translation, 3 first child entry, 4 child count, 5
// dictionary, 6 word class.
struct Table {
    std::vector<unsigned char> bytes = std::vector<unsigned char>(kTDTableSize, 0xAB);
    uint16_t at(std::size_t offset) const {
        uint16_t v;
        std::memcpy(&v, bytes.data() + offset, 2);
        return v;
    }
    int count() const { return at(0); }
    uint16_t rec(int r, int field) const { return at(at(4) + r * 14 + field * 2); }
    std::pair<int, int> range(int index) const {
        return {at(at(6) + index * 4), at(at(6) + index * 4 + 2)};
    }
    // Record field 3 is an index into the child list, not a byte offset, hence the factor 2 after
    // adding i.
    int child(int record, int i) const { return at(at(8) + (rec(record, 3) + i) * 2); }
    std::string first() const { return reinterpret_cast<const char*>(&bytes[at(10)]); }
    std::string second() const { return reinterpret_cast<const char*>(&bytes[at(12)]); }
};

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = WB_TEST_ENGINE_HOME;
        ASSERT_EQ(td_init_ej(home_.c_str()), 0);
    }
    void TearDown() override { td_end_ej(); }
    fs::path home_;
};

TEST_F(DecoderTest, DecodesWordsWithTheirRangesClassesAndDictionaries) {
    Table t;
    ASSERT_EQ(td_get_data_ej(simpleSentence().info().get(), t.bytes.data()), 0);
    ASSERT_EQ(t.count(), 4);  // root, the sentence node, two words
    EXPECT_EQ(t.at(2), 0);
    EXPECT_EQ(t.at(4), 14);
    EXPECT_EQ(t.first(), "I run.");
    EXPECT_EQ(t.second(), simpleSentence().translation);
    EXPECT_EQ(t.rec(0, 4), 1);   // root: one top-level node
    EXPECT_EQ(t.rec(0, 1), 0);   // and no ranges
    const int sentence = t.child(0, 0);
    EXPECT_EQ(t.rec(sentence, 4), 2);
    const int pronoun = t.child(sentence, 0), verb = t.child(sentence, 1);
    // "I": original 0+1, translation 私 (the particle は is not the word's).
    EXPECT_EQ(t.rec(pronoun, 1), 1);
    EXPECT_EQ(t.rec(pronoun, 2), 1);
    EXPECT_EQ(t.range(t.rec(pronoun, 0)), std::make_pair(0, 1));
    // The one original range comes first, so + 1 is the first range on the translation side.
    EXPECT_EQ(t.range(t.rec(pronoun, 0) + 1), std::make_pair(0, 2));
    EXPECT_EQ(int16_t(t.rec(pronoun, 5)), 1);
    EXPECT_EQ(t.rec(pronoun, 6), 11);  // 代
    EXPECT_EQ(t.range(t.rec(verb, 0)), std::make_pair(2, 3));
    EXPECT_EQ(t.range(t.rec(verb, 0) + 1), std::make_pair(4, 4));
    EXPECT_EQ(int16_t(t.rec(verb, 5)), 2);
    EXPECT_EQ(t.rec(verb, 6), 0);  // 動
}

TEST_F(DecoderTest, LinkedTermsAndWordCasesAddTranslationRanges) {
    Blob b = simpleSentence();
    b.terms[2].flags = ad::kTermHasLink;
    b.terms[2].linked = 3;
    b.cases.push_back({2, ad::kCaseParticle | ad::kCaseWordTerm, 1});
    // The part must own the new case as well: with a count of 1, the verb's first case 1 plus one
    // case would exceed it and the decoder would refuse the data.
    b.parts[0].caseCount = 2;
    b.nodes[2].firstCase = 1;
    b.nodes[2].caseCount = 1;
    Table t;
    ASSERT_EQ(td_get_data_ej(b.info().get(), t.bytes.data()), 0);
    const int verb = t.child(t.child(0, 0), 1);
    ASSERT_EQ(t.rec(verb, 2), 3);
    // Order of the verb's ranges: original, its own term, the linked term, then the term of the
    // word case.
    const int r = t.rec(verb, 0);
    EXPECT_EQ(t.range(r + 1), std::make_pair(4, 4));
    EXPECT_EQ(t.range(r + 2), std::make_pair(8, 2));
    EXPECT_EQ(t.range(r + 3), std::make_pair(2, 2));
}

TEST_F(DecoderTest, PhraseWithItsOwnTermGetsARoleRecordAndASelfRecord) {
    Blob b = simpleSentence();
    // The inserted node moves both words up by one, so the parent of "I", the part's node count
    // and the node named by the case are adjusted below.
    b.nodes.insert(b.nodes.begin() + 1,
                   Blob::Node{ad::kKindPhrase, 0, 'S', ad::kWcPhrase, 0, 1, 1, -1, 0, 0});
    b.nodes[2].parent = 1;  // "I" under the subject phrase, whose own term is は
    b.nodes[3].parent = 0;
    b.parts[0].nodeCount = 4;
    b.cases[0].node = 2;
    Table t;
    ASSERT_EQ(td_get_data_ej(b.info().get(), t.bytes.data()), 0);
    const int subject = t.child(t.child(0, 0), 0);
    EXPECT_EQ(t.rec(subject, 6), 24);  // role under a '1' node: sentence
    // The role record has no ranges; they belong to the extra last child checked below.
    EXPECT_EQ(t.rec(subject, 1) + t.rec(subject, 2), 0);
    ASSERT_EQ(t.rec(subject, 4), 2);
    const int self = t.child(subject, 1);
    EXPECT_EQ(t.range(t.rec(self, 0) + 1), std::make_pair(2, 2));
    EXPECT_EQ(t.rec(self, 4), 0);
}

TEST_F(DecoderTest, InnerPartIsDecodedUnderItsPhraseNode) {
    // "say 'go'": part 1 is the quoted word, standing in part 0 as a kind-5 node.
    Blob b;
    b.original = "say go";
    b.translation = "\x8d\x73\x82\xaf\x82\xc6\x8c\xbe\x82\xa4";  // 行けと言う
    b.parts[0] = Blob::Part{ad::kNone, 0, 2, 0, 1, 0, 0, 0, 0, 0, 6};
    // Position 4 and length 2 equal those of the kind-5 node, which is how the decoder pairs the
    // two. The part's own term 0 is entry 1 of the shared term list.
    b.parts.push_back(Blob::Part{0, 2, 1, 1, 1, 0, 0, 0, 0, 4, 2});
    b.nodes = {
        {ad::kKindWord, ad::kNoParent, 'W', ad::kWcVerb, 0, 3, 0, 1, 0, 0},
        {ad::kKindInnerPart, ad::kNoParent, 'O', ad::kWcPhrase, 4, 2, ad::kNone, -1, 0, 0},
        {ad::kKindWord, ad::kNoParent, 'W', ad::kWcVerb, 4, 2, 0, 1, 0, 0},
    };
    b.terms = {{6, 4}, {0, 4}};
    // The decoder expects one string for each part after the first.
    b.tail = std::string("go") + '\0';
    Table t;
    ASSERT_EQ(td_get_data_ej(b.info().get(), t.bytes.data()), 0);
    ASSERT_EQ(t.rec(0, 4), 2);
    // A phrase node with one inner top node and no children is replaced by that node.
    const int go = t.child(0, 1);
    EXPECT_EQ(t.range(t.rec(go, 0)), std::make_pair(4, 2));
    EXPECT_EQ(t.range(t.rec(go, 0) + 1), std::make_pair(0, 4));
}

// Each case damages one aspect of a valid sentence and expects a particular code. The whole table
// is compared afterwards, so even a single byte written before a failure would show.
TEST_F(DecoderTest, RejectsBadDataWithoutTouchingTheTable) {
    struct Case {
        const char* name;
        std::function<void(Blob&)> damage;
        int code;
        // Shortens the stated length after the blob is built. Dropping 3 bytes removes the
        // translation's NUL; with empty texts, dropping 20 reaches past the case entry into the
        // last term.
        uint32_t cut = 0;  // bytes to drop from the end
    };
    const std::vector<Case> cases = {
        {"version 2", [](Blob& b) { b.version = 2; }, kTDErrVersion},
        {"version 0", [](Blob& b) { b.version = 0; }, kTDErrVersion},
        {"no parts", [](Blob& b) { b.parts.clear(); }, kTDErrLimit},
        {"translation 2049 bytes", [](Blob& b) { b.translation = std::string(2049, 'a'); },
         kTDErrLimit},
        {"original 2049 bytes", [](Blob& b) { b.original = std::string(2049, 'a'); },
         kTDErrLimit},
        {"truncated in the text", [](Blob&) {}, kTDErrLimit, 3},
        {"truncated in the arrays", [](Blob& b) { b.original = b.translation = ""; },
         kTDErrLimit, 20},
        {"part claims more nodes", [](Blob& b) { b.parts[0].nodeCount = 9; }, kTDErrLimit},
        {"prefix beyond the data", [](Blob& b) { b.parts[0].prefix = 500; }, kTDErrLimit},
        {"term beyond the part", [](Blob& b) { b.nodes[1].term = 7; }, kTDErrInconsistent},
        {"term beyond the text", [](Blob& b) { b.terms[0].length = 90; }, kTDErrInconsistent},
        {"word beyond the original", [](Blob& b) { b.nodes[2].length = 40; },
         kTDErrInconsistent},
        {"parts that contain each other",
         [](Blob& b) {
             // Each part names the other as parent and holds a node that stands for the other,
             // with the same position and length. The decoder goes from node 0 into part 1 and
             // back to node 0, where it finds the node already visited.
             b.parts[0].parent = 1;
             b.parts.push_back(Blob::Part{0, 3, 1, 0, 4, 0, 0, 0, 0, 0, 6});
             b.parts[0].nodeCount = 3;
             b.nodes[0].kind = ad::kKindInnerPart;
             b.nodes.push_back({ad::kKindInnerPart, ad::kNoParent, 'O', ad::kWcPhrase, 0, 6,
                                ad::kNone, -1, 0, 0});
             b.tail = std::string(1, '\0');
         },
         kTDErrInconsistent},
        {"inner part missing",
         [](Blob& b) { b.nodes[0].kind = ad::kKindInnerPart; }, kTDErrInconsistent},
    };
    for (const Case& c : cases) {
        Blob b = simpleSentence();
        c.damage(b);
        auto info = b.info();
        info->length -= c.cut;
        Table t;
        EXPECT_EQ(td_get_data_ej(info.get(), t.bytes.data()), c.code) << c.name;
        EXPECT_EQ(t.bytes, std::vector<unsigned char>(kTDTableSize, 0xAB)) << c.name;
    }
}

TEST_F(DecoderTest, TranslationOfExactly2048BytesIsAccepted) {
    Blob b = simpleSentence();
    // The added bytes lie behind the existing terms, whose ranges therefore stay valid.
    b.translation.resize(2048, 'x');
    Table t;
    EXPECT_EQ(td_get_data_ej(b.info().get(), t.bytes.data()), 0);
    EXPECT_EQ(t.second().size(), 2048u);
}

TEST_F(DecoderTest, ParseWithoutTopLevelNodeGivesOnlyTheRoot) {
    Blob b = simpleSentence();
    // The three nodes are still in the data, but no part claims them, so the root gets no children
    // and the texts are still copied.
    b.parts[0].nodeCount = 0;
    Table t;
    ASSERT_EQ(td_get_data_ej(b.info().get(), t.bytes.data()), 0);
    EXPECT_EQ(t.count(), 1);
    EXPECT_EQ(t.rec(0, 4), 0);
    EXPECT_EQ(t.first(), "I run.");
}

TEST_F(DecoderTest, OutputThatWouldNotFitIsTableFull) {
    // 300 words of 1 byte each with two terms: records fit, texts push past 10,256 bytes.
    Blob b;
    b.original = std::string(2000, 'a');
    b.translation = std::string(2000, 'b');
    // Each word takes two ranges, one per side, so 256 words use up the 512 ranges and the 257th
    // finds no room.
    const int words = 400;
    b.parts[0].nodeCount = words;
    b.parts[0].termCount = 1;
    b.terms = {{0, 1}};
    for (int i = 0; i < words; ++i)
        b.nodes.push_back({ad::kKindWord, ad::kNoParent, 'W', ad::kWcNoun, uint16_t(i), 1, 0, 1,
                           0, 0});
    Table t;
    EXPECT_EQ(td_get_data_ej(b.info().get(), t.bytes.data()), kTDErrTableFull);
    // More than 512 records is full as well.
    b.original = b.translation = std::string(600, 'a');
    // With 600 top-level nodes the decoder stops at its limit of 512 children, before it builds a
    // word.
    b.parts[0].nodeCount = 600;
    for (int i = words; i < 600; ++i)
        b.nodes.push_back({ad::kKindWord, ad::kNoParent, 'W', ad::kWcNoun, uint16_t(i), 1, 0, 1,
                           0, 0});
    EXPECT_EQ(td_get_data_ej(b.info().get(), t.bytes.data()), kTDErrTableFull);
    EXPECT_EQ(t.bytes, std::vector<unsigned char>(kTDTableSize, 0xAB));
}

TEST_F(DecoderTest, ClassNames) {
    char name[4];
    ASSERT_EQ(td_get_posname_ej(0, name), 0);
    EXPECT_STREQ(name, "\x93\xae");
    ASSERT_EQ(td_get_posname_ej(5, name), 0);
    EXPECT_STREQ(name, "be");
    ASSERT_EQ(td_get_posname_ej(19, name), 0);
    EXPECT_STREQ(name, "");
    ASSERT_EQ(td_get_posname_ej(24, name), 0);
    EXPECT_STREQ(name, "\x95\xb6");
    EXPECT_EQ(td_get_posname_ej(25, name), kTDErrUnknownClass);
    EXPECT_EQ(td_get_posname_ej(-1, name), kTDErrUnknownClass);
}

TEST_F(DecoderTest, GrammarTableMapsCodesAndRejectsBadFiles) {
    // These expectations rest on the rules file that SetUp loaded, not on values built into the
    // decoder.
    EXPECT_EQ(bswc2posid(ad::kWcNoun), PosID_Noun);
    EXPECT_EQ(bswc2posid(ad::kWcBe), PosID_Be);
    EXPECT_EQ(bswc2posid(ad::kWcModal), PosID_Aux);
    // Codes above 255 lie outside the grammar table and give PosID_Other instead of an error.
    EXPECT_EQ(bswc2posid(999), PosID_Other);

    // The process ID in the name keeps test runs going on at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("wb-gram-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const struct {
        const char* name;
        const char* text;
    } bad[] = {{"no header", "class 1 Noun\n"},
               {"unknown part of speech", "wb-rules 1\nclass 1 Thing\n"},
               {"code too large", "wb-rules 1\nclass 256 Noun\n"},
               {"wrong version", "wb-rules 2\n"}};
    for (const auto& c : bad) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before load_gramtbl opens it. Each round overwrites the previous text.
        std::ofstream(dir / "rules") << c.text;
        EXPECT_EQ(load_gramtbl((dir / "rules").c_str()), kTDErrBadRules) << c.name;
        // A file is parsed into a new table that is installed only on success, so the mapping from
        // SetUp must still answer.
        EXPECT_EQ(bswc2posid(ad::kWcNoun), PosID_Noun) << c.name << ": old table kept";
    }
    EXPECT_EQ(load_gramtbl((dir / "missing").c_str()), kTDErrNoRules);
    fs::remove_all(dir);
    // TearDown calls this again through td_end_ej; resetting an already empty table changes
    // nothing.
    end_gramtbl();
    EXPECT_EQ(bswc2posid(ad::kWcNoun), PosID_Other);
}

}  // namespace
