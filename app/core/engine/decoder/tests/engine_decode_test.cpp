// The engine's analysis data, decoded: for every sentence of the table, each word record's
// original range is the word the engine names there, its translation ranges are the terms
// that translated it, and its dictionary ID is the one its candidates carry.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "wb/engine/tran_engine_ej.h"
#include "engine_test_util.h"
#include "wb/tdecoder.h"

namespace fs = std::filesystem;
using namespace wb::engine;
using namespace wb::engine::testing;

namespace {

// One data line, filled by position in sentenceTable: plain is the text expected under mode "",
// polite the text expected under mode "D".
struct Row {
    std::string english, plain, polite;
};

// The sentence table of the transfer core: English, plain Japanese, polite Japanese.
std::vector<Row> sentenceTable() {
    std::vector<Row> rows;
    std::ifstream in(WB_TRANSFER_TEST_DIR "/sentences.tsv");
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with '#' carry no sentence.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) f.push_back(field);
        // Fields past the third are ignored, and a line with fewer than three is dropped without a
        // message. A trailing tab adds no empty field: "a", tab, "b", tab gives two fields, so
        // that line is dropped too.
        if (f.size() >= 3) rows.push_back({f[0], f[1], f[2]});
    }
    return rows;
}

// Reads the buffer that td_get_data_ej fills. It is addressed by byte offset in 16-bit units: the
// record count stands at 0, and 4, 6, 10 and 12 hold the offsets of the records, the ranges and
// the two strings. Nothing here checks an offset, so use the accessors only after a decode that
// returned 0.
struct WordTable {
    std::vector<unsigned char> bytes = std::vector<unsigned char>(kTDTableSize);
    uint16_t at(std::size_t o) const {
        uint16_t v;
        // Copying the two bytes avoids an unaligned read and takes them in the machine's own byte
        // order.
        std::memcpy(&v, &bytes[o], 2);
        return v;
    }
    int count() const { return at(0); }
    // A record is seven 16-bit fields, 14 bytes. Record 2, field 4 lies 2 * 14 + 4 * 2 = 36 bytes
    // after the start of the records.
    uint16_t rec(int r, int f) const { return at(at(4) + r * 14 + f * 2); }
    // A range is a 16-bit start followed by a 16-bit length, 4 bytes together: range 3 has its
    // start at byte 12 of the range area and its length at byte 14.
    std::pair<int, int> range(int i) const { return {at(at(6) + i * 4), at(at(6) + i * 4 + 2)}; }
    std::string first() const { return reinterpret_cast<const char*>(&bytes[at(10)]); }
    std::string second() const { return reinterpret_cast<const char*>(&bytes[at(12)]); }
};

// Writes an ID as the two characters that stand before each candidate in the TS_getWord list: 10
// gives "0A", and 999 gives "RR" (999 / 36 = 27, remainder 27). The ID must not be negative, as it
// indexes kDigits; checkRecords passes only IDs above 0.
std::string base36(int id) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return {kDigits[id / 36 % 36], kDigits[id % 36]};
}

// Gives each test its own engine and temporary home folder. A test first calls translate, then
// checkRecords, which reads back the analysis the engine still holds for that last sentence.
class EngineDecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0);
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/wb-engine-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        engine_.setSystemLexicon(fixtureLexicon());
        engine_.TS_init(home_);
    }
    void TearDown() override {
        td_end_ej();
        fs::remove_all(home_);
    }

    // Returns the translation in Shift-JIS, as the engine wrote it; tests convert it with utf8()
    // before comparing it with source literals. The check is EXPECT and not ASSERT because a gtest
    // ASSERT can only stand in a function returning void.
    std::string translate(const std::string& english) {
        TRText out;
        uint32_t length = sizeof(out);
        TRPhrase a{}, b{};
        EXPECT_GE(engine_.TS_translateSimple(0, 0, sjis(english).c_str(), "", &length, out, &a,
                                             &b),
                  0)
            << english;
        return out;
    }

    // Checks every word record of the decoded analysis data against the engine's words.
    void checkRecords(const std::string& english, const std::string& translation) {
        // The sentence must be the one the engine translated last, and the translation its current
        // text, since both are compared with what TS_getInfo returns. A failed ASSERT below leaves
        // only this helper; the calling test goes on.
        SCOPED_TRACE(english);
        auto info = std::make_unique<TRInfo>();
        uint32_t length = 64004;
        TRPhrase a{}, b{};
        ASSERT_EQ(engine_.TS_getInfo(0, &length, info.get(), &a, &b), 0);
        WordTable t;
        ASSERT_EQ(td_get_data_ej(info.get(), t.bytes.data()), 0);
        // Ranges count bytes of the Shift-JIS text, so they must be applied to this string and not
        // to the UTF-8 one.
        const std::string orig = sjis(english);
        EXPECT_EQ(t.first(), orig);
        EXPECT_EQ(t.second(), translation);
        int words = 0;
        // Record 0 is the root, which is present even for an empty sentence, so the words are
        // looked for from 1.
        for (int r = 1; r < t.count(); ++r) {
            if (t.rec(r, 4) != 0 || t.rec(r, 1) == 0) continue;  // phrases, roots
            // Field 0 is the index of the record's first range and field 1 the number of original
            // ranges. Only the first original range is checked.
            const auto [os, ol] = t.range(t.rec(r, 0));
            // A zero length leaves no surface to check, and front() and back() below need at least
            // one character.
            if (os + ol == os) continue;
            ++words;
            const std::string surface = orig.substr(os, ol);
            SCOPED_TRACE("word \"" + surface + "\"");
            EXPECT_NE(surface.front(), ' ');
            EXPECT_NE(surface.back(), ' ');
            // The range is a whole word: it neither starts nor ends inside a run of letters
            // and digits, except where a contraction's "n't" begins.
            const auto alnum = [&](std::size_t at) {
                // The bound makes the end of the sentence count as a word boundary. The cast is
                // needed because isalnum is undefined for negative char values, which Shift-JIS
                // bytes can be.
                return at < orig.size() && std::isalnum(static_cast<unsigned char>(orig[at]));
            };
            const auto contraction = [&](std::size_t at) {
                // compare throws when the offset is past the end. Both checks below call this
                // last, after alnum has found a character at the same offset.
                return orig.compare(at, 3, "n't") == 0;
            };
            // In "don't" the split falls between "do" and "n't": 'o' and 'n' are both letters, but
            // "n't" begins at the split, so it is allowed as the start of one word and the end of
            // the other.
            EXPECT_TRUE(os == 0 || !alnum(os - 1) || !alnum(os) || contraction(os));
            EXPECT_TRUE(!alnum(os + ol) || !alnum(os + ol - 1) || contraction(os + ol));
            TRRangeList ranges;
            uint32_t rangeLength = sizeof(ranges);
            int word = -1;
            // Asks the engine by the byte offset of the word. The answer holds the original range
            // at index 0 and the tranCount translation ranges from index 1.
            ASSERT_EQ(engine_.TS_getEquiv(0, 0, os, &word, &rangeLength, &ranges), 0);
            ASSERT_GE(word, 0);
            EXPECT_EQ(std::make_pair(int(ranges.ranges[0].start), int(ranges.ranges[0].length)),
                      std::make_pair(os, ol));
            ASSERT_EQ(ranges.tranCount, t.rec(r, 2));
            std::string translated;
            for (int k = 0; k < ranges.tranCount; ++k) {
                // A record's translation ranges follow its original ones: with first range 4 and
                // one original range, translation k = 0 is range 5.
                const auto [ts, tl] = t.range(t.rec(r, 0) + t.rec(r, 1) + k);
                EXPECT_EQ(ts, ranges.ranges[1 + k].start);
                EXPECT_EQ(tl, ranges.ranges[1 + k].length);
                // Must come before substr, which throws when the start lies past the end.
                ASSERT_LE(std::size_t(ts + tl), translation.size());
                translated += translation.substr(ts, tl);
            }
            // A word a dictionary translated shows one of its candidates (inflected: at least
            // its first character; a verb in する only its stem, as する itself becomes し, さ
            // or せ), under that ID.
            const auto shows = [&](const std::string& candidate) {
                // A set high bit is taken as the first byte of a two-byte character, so 読む matches
                // 読んだ by its first two bytes.
                const std::size_t head = (candidate[0] & 0x80) ? 2 : 1;
                if (translated.compare(0, head, candidate, 0, head) == 0) return true;
                const std::string suru = sjis("する");
                if (candidate.size() < suru.size() ||
                    candidate.compare(candidate.size() - suru.size(), suru.size(), suru) != 0)
                    return false;
                // For the bare candidate する the stem is 0 bytes, so the stem comparison passes and
                // the next two bytes decide: した is accepted for its し.
                const std::size_t stem = candidate.size() - suru.size();
                if (translated.compare(0, stem, candidate, 0, stem) != 0) return false;
                // The equal stem above proves that translated holds at least that many bytes, so
                // this substr cannot throw.
                const std::string next = translated.substr(stem, 2);
                return next == sjis("し") || next == sjis("さ") || next == sjis("せ");
            };
            // The table stores the ID unsigned; the cast turns 0xFFFF into -1, so negative IDs,
            // like 0, skip the candidate check.
            const int dictId = int16_t(t.rec(r, 5));
            if (dictId > 0 && ranges.tranCount > 0) {
                auto list = std::make_unique<TRInfo>();
                uint32_t listLength = kTRInfoSize;
                int count = 0;
                ASSERT_EQ(engine_.TS_getWord(0, word, &count, &listLength, list.get(), 0), 0);
                bool found = false;
                const char* p = reinterpret_cast<const char*>(list->data);
                // The list is NUL-terminated strings back to back, each with two ID characters and
                // then the candidate. The step of strlen + 1 lands on the next entry.
                for (int k = 0; k < count; ++k, p += std::strlen(p) + 1) {
                    found = found || (std::string(p, 2) == base36(dictId) && shows(p + 2));
                }
                EXPECT_TRUE(found) << utf8(translated);
            }
        }
        // Without this a decode whose records were all skipped would pass unchecked. It also means
        // that an empty sentence cannot be checked with this helper.
        EXPECT_GT(words, 0);
    }

    std::string home_;
    TRTranEngineEJ engine_;
};

TEST_F(EngineDecodeTest, EverySentenceOfTheTableInPlainAndPoliteStyle) {
    const auto rows = sentenceTable();
    // A table that cannot be opened gives an empty list and no error; this stops the test from
    // passing on no rows.
    ASSERT_GE(rows.size(), 50u) << "sentence table of the transfer core";
    for (const char* mode : {"", "D"}) {
        ASSERT_EQ(engine_.TS_setmode(0, mode), 0);
        for (const Row& row : rows) {
            const std::string out = translate(row.english);
            // *mode is the NUL character for "", which selects the plain column.
            EXPECT_EQ(utf8(out), *mode ? row.polite : row.plain)
                << row.english << " (mode \"" << mode << "\")";
            checkRecords(row.english, out);
        }
    }
}

// The prose tables of the evaluation tool, through the system dictionary: formulas, words
// of several words, numbers in words, labels and compounds keep their word records whole.
TEST_F(EngineDecodeTest, EverySentenceOfTheProseTablesWithTheSystemDictionary) {
    std::string error;
    auto system = loadSystemLexicon(WB_TEST_SYSTEM_DIC, &error);
    ASSERT_TRUE(system) << error;
    // Replaces the fixture lexicon that SetUp installed.
    engine_.setSystemLexicon(system);
    int sentences = 0;
    for (const char* table :
         {"/tuning.tsv", "/heldout.tsv", "/prose-tuning.tsv", "/prose-heldout.tsv"}) {
        std::ifstream in(std::string(WB_EJ_EVAL_DIR) + table);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            // Without a tab, find returns npos and the whole line is the sentence.
            const std::string english = line.substr(0, line.find('\t'));
            for (const char* mode : {"", "D"}) {
                ASSERT_EQ(engine_.TS_setmode(0, mode), 0);
                checkRecords(english, translate(english));
            }
            ++sentences;
        }
    }
    // Counts lines once for both modes and over all four tables. A table that fails to open adds
    // nothing, so this total is what reveals it.
    EXPECT_GE(sentences, 150);
}

TEST_F(EngineDecodeTest, WordsTheDictionaryDoesNotKnowNumbersAndContractions) {
    // No translations are listed here: checkRecords compares the decoded data with the engine's
    // own answers, so these sentences only need to have awkward word boundaries.
    for (const char* english :
         {"I don't read 3 books.", "The U.S. economy grew 2.5% in 2023.", "She's reading John's book!",
          "\"Hello,\" he said; they didn't.", "Read it — now."}) {
        for (const char* mode : {"", "D"}) {
            ASSERT_EQ(engine_.TS_setmode(0, mode), 0);
            checkRecords(english, translate(english));
        }
    }
}

TEST_F(EngineDecodeTest, DamagedDataNeverReadsPastItsLength) {
    translate("The cat that she saw is on the table and the dog is in the park.");
    auto info = std::make_unique<TRInfo>();
    uint32_t length = 64004;
    ASSERT_EQ(engine_.TS_getInfo(0, &length, info.get(), nullptr, nullptr), 0);
    // TS_getInfo has set length to the bytes it wrote, so this copy is exactly the valid data that
    // the damaged versions start from.
    const std::vector<unsigned char> good(info->data, info->data + length);
    WordTable t;
    // Every truncation fails cleanly.
    for (uint32_t cut = 0; cut < length; ++cut) {
        auto damaged = std::make_unique<TRInfo>();
        std::memcpy(damaged->data, good.data(), cut);
        damaged->length = cut;
        EXPECT_LT(td_get_data_ej(damaged.get(), t.bytes.data()), 0) << "cut at " << cut;
    }
    // Every byte changed to a few telling values decodes or fails, never more.
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (unsigned char v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            auto damaged = std::make_unique<TRInfo>();
            std::memcpy(damaged->data, good.data(), good.size());
            damaged->data[at] = v;
            damaged->length = length;
            const int rc = td_get_data_ej(damaged.get(), t.bytes.data());
            // Success is allowed because a changed byte may still decode, or may already have held
            // that value. Any other code fails the test.
            EXPECT_TRUE(rc == 0 || rc == kTDErrLimit || rc == kTDErrInconsistent ||
                        rc == kTDErrVersion || rc == kTDErrTableFull)
                << "byte " << at << " = " << int(v) << ": " << rc;
        }
    }
    // A length beyond the buffer is read as the buffer's size.
    info->length = 0xFFFFFFFF;
    EXPECT_EQ(td_get_data_ej(info.get(), t.bytes.data()), 0);
}

TEST_F(EngineDecodeTest, EmptySentenceDecodesToTheRootAlone) {
    translate("");
    auto info = std::make_unique<TRInfo>();
    uint32_t length = 64004;
    ASSERT_EQ(engine_.TS_getInfo(0, &length, info.get(), nullptr, nullptr), 0);
    WordTable t;
    ASSERT_EQ(td_get_data_ej(info.get(), t.bytes.data()), 0);
    // Only record 0 remains, which is why the loops over words start at 1.
    EXPECT_EQ(t.count(), 1);
    EXPECT_EQ(t.rec(0, 4), 0);
    EXPECT_EQ(t.first(), "");
}

TEST_F(EngineDecodeTest, ChosenWordsAreDecodedWithTheirNewTranslation) {
    const std::string english = "I read a book.";
    translate(english);
    // Counting words from 0, word 3 is "book"; the last argument picks the candidate that shows as
    // 書籍.
    ASSERT_EQ(engine_.TS_setWord(0, 3, 1), 0);
    TRText out;
    uint32_t length = sizeof(out);
    // The string translate returned is now out of date. The new text must be fetched, because
    // checkRecords compares it with the decoded text and cuts the translation ranges from it.
    ASSERT_EQ(engine_.TS_getTrnTxt(0, &length, out), 0);
    EXPECT_NE(utf8(out).find("書籍"), std::string::npos);
    checkRecords(english, out);
}

}  // namespace

namespace {

// The engine on its real home folder: the system dictionary built from the Debian packages.
TEST(EngineDecodeRealDictionary, TranslatesAndDecodesProse) {
    // This test has no fixture, so it makes its own td_init_ej and td_end_ej calls and opens the
    // engine on the real home folder instead of a temporary one.
    ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0);
    TRTranEngineEJ engine;
    ASSERT_EQ(engine.TS_init(WB_TEST_ENGINE_HOME), 0);
    for (const char* english :
         {"The program reads the file and writes a short report.",
          "You must not change the license of this software.",
          "Which book did the teacher read to the children yesterday?"}) {
        SCOPED_TRACE(english);
        TRText out;
        uint32_t length = sizeof(out);
        TRPhrase a{}, b{};
        // These sentences are plain ASCII, the same bytes in Shift-JIS, so they go in without
        // sjis().
        ASSERT_EQ(engine.TS_translateSimple(0, 0, english, "", &length, out, &a, &b), 0);
        const std::string japanese = utf8(out);
        EXPECT_FALSE(japanese.empty());
        EXPECT_TRUE(japanese.ends_with("。") || japanese.ends_with("？")) << japanese;
        auto info = std::make_unique<TRInfo>();
        uint32_t infoLength = 64004;
        ASSERT_EQ(engine.TS_getInfo(0, &infoLength, info.get(), &a, &b), 0);
        WordTable t;
        ASSERT_EQ(td_get_data_ej(info.get(), t.bytes.data()), 0);
        int fromSystem = 0;
        // Each comparison adds 0 or 1, giving the number of records after the root that carry the
        // system dictionary's ID.
        for (int r = 1; r < t.count(); ++r) fromSystem += int16_t(t.rec(r, 5)) == kDictSystem;
        EXPECT_GE(fromSystem, 3) << japanese;
    }
    td_end_ej();
}

}  // namespace
