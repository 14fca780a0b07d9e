// td_get_data on made-up data (the number forms, the strings, damage and small tables) and on
// what the engine writes.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "wb/engine/je/analysis_data_je.h"
#include "wb/engine/je/tran_engine_je.h"
#include "wb/sjis_convert.h"
#include "wb/tdecoder_je.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The index counts 16-bit words, not bytes, and the caller keeps it inside the table. memcpy reads
// the word in host byte order, matching how td_get_data stores it.
uint16_t wordAt(const Bytes& table, std::size_t i) {
    uint16_t w;
    std::memcpy(&w, table.data() + 2 * i, 2);
    return w;
}

// Each case gives the raw data, the size passed to the decoder and the result code, along with
// what must stand in the table afterwards. The failing cases list the words and strings written
// before the failure, so the partial output is checked too.
TEST(TdGetData, DecodesNumbersStringsAndRefusesDamage) {
    struct Case {
        const char* what;
        Bytes data;
        std::size_t size;
        int rc;
        std::vector<uint16_t> words;
        std::string strings;  // both, with their NULs, after the words
    };
    const Case cases[] = {
        {"one byte", {0, 0, 1, 0x05, 'a', 0, 'b', 0}, 64, 0, {5}, std::string("a\0b\0", 4)},
        {"two bytes", {0, 0, 1, 0x81, 0x02, 0, 0}, 64, 0, {258}, std::string("\0\0", 2)},
        // 66051 = 0x10203: the table keeps the low 16 bits.
        {"three bytes", {0, 0, 1, 0xC1, 0x02, 0x03, 0, 0}, 64, 0, {0x0203}, std::string("\0\0", 2)},
        {"four bytes", {0, 0, 1, 0xE1, 0x02, 0x03, 0x04, 0, 0}, 64, 0, {772}, std::string("\0\0", 2)},
        {"minus one", {0, 0, 1, 0xFF, 0, 0}, 64, 0, {0xFFFF}, std::string("\0\0", 2)},
        {"count FF", {0, 0, 0xFF, 'x', 0, 'y', 0}, 64, 0, {}, std::string("x\0y\0", 4)},
        {"count 00", {0, 0, 0x00, 'x', 0, 'y', 0}, 64, 0, {}, std::string("x\0y\0", 4)},
        // 10 + 2 (the word) + 2 ("x\0"): the second string has no room.
        {"strings too large", {0, 0, 1, 7, 'x', 0, 'y', 0}, 14, -1, {7}, std::string("x\0", 2)},
        {"words too many", {0, 0, 2, 7, 8, 0, 0}, 12, -1, {7}, ""},
        {"cut in the count", {0, 0, 0x81}, 64, kTDJeErrDamaged, {}, ""},
        {"cut in a number", {0, 0, 1, 0xE1, 0x02}, 64, kTDJeErrDamaged, {}, ""},
        {"cut before a number", {0, 0, 2, 7}, 64, kTDJeErrDamaged, {7}, ""},
        {"cut in a string", {0, 0, 1, 7, 'x', 0, 'y'}, 64, kTDJeErrDamaged, {7}, std::string("x\0", 2)},
        {"no count", {0, 0}, 64, kTDJeErrDamaged, {}, ""},
        {"table under the slack", {0, 0, 0, 0, 0}, 9, -1, {}, ""},
    };
    for (const auto& c : cases) {
        // The 0xAA fill marks bytes the decoder never touched, both the ten it must leave free at
        // the end of size and the 16 beyond it.
        Bytes table(c.size + 16, 0xAA);  // bytes past size show any overrun
        // The data in a buffer of its own length, so that the address sanitizer sees any read
        // past it.
        std::unique_ptr<unsigned char[]> data(new unsigned char[c.data.size()]);
        std::memcpy(data.get(), c.data.data(), c.data.size());
        EXPECT_EQ(td_get_data(data.get(), c.data.size(), table.data(), c.size), c.rc) << c.what;
        for (std::size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(wordAt(table, i), c.words[i]) << c.what;
        const std::size_t after = 2 * c.words.size();
        // The strings are compared by length rather than as C strings, since the expected text
        // contains NULs and may hold just the first of the two.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(table.data()) + after, c.strings.size()),
                  c.strings) << c.what;
        // Checks from the end of the usable space onward, skipping bytes the case expects to be
        // written. For "strings too large", size 14 leaves 4 usable bytes: the word 7 and "x\0"
        // fill bytes 0 to 3, and bytes 4 to 29 must still be 0xAA.
        for (std::size_t i = c.size - 10; i < table.size(); ++i)
            if (i >= after + c.strings.size()) EXPECT_EQ(table[i], 0xAA) << c.what << " byte " << i;
    }
    Bytes table(64);
    // Well-formed data, a count of 0 and two empty strings, so the -1 answers below come from the
    // null arguments alone.
    const unsigned char data[] = {0, 0, 0, 0, 0};
    EXPECT_EQ(td_get_data(nullptr, 5, table.data(), table.size()), -1);
    EXPECT_EQ(td_get_data(data, 5, nullptr, 64), -1);
}

// td_get_count reads the count and stops there: {0, 0, 4} answers 4 although no numbers follow it.
TEST(TdGetCount, ReadsTheCountAsTheDecoderDoes) {
    const struct {
        Bytes data;
        int rc;
        long count;
    } cases[] = {
        {{0, 0, 4}, 0, 4},
        {{0, 0, 3, 1, 2, 3}, 0, 3},
        {{0, 0, 0xFF}, 0, -1},
        {{0, 0, 0x81, 0x02}, 0, 258},
        {{0, 0, 0x81}, kTDJeErrDamaged, 0},  // ends inside the number
        {{0, 0}, kTDJeErrDamaged, 0},
    };
    for (const auto& c : cases) {
        long count = 0;
        EXPECT_EQ(td_get_count(c.data.data(), c.data.size(), &count), c.rc);
        // The count is compared on success alone, because a failed read does not set it.
        if (c.rc == 0) EXPECT_EQ(count, c.count);
    }
    long count = 0;
    EXPECT_EQ(td_get_count(nullptr, 3, &count), kTDJeErrMissing);
}

// Converts to the engine's Shift-JIS and drops one trailing NUL if the conversion left it, so that
// size() counts text bytes alone.
std::string sj(const std::string& utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// What the engine writes decodes into the table the translation manager reads: records whose
// translation ranges cover English words and whose IDs name a dictionary.
TEST(TdGetData, DecodesWhatTheEngineWrites) {
    wb::engine::je::TRTranEngineJE engine;
    ASSERT_EQ(engine.TS_init(WB_ENGINE_HOME_JE), 0);
    // Every sentence of both evaluation tables.
    std::vector<std::string> sentences;
    // The sentence is the text before the first tab; a line without a tab is taken whole. Blank
    // lines and lines starting with # are skipped.
    for (const char* table : {"/tuning.tsv", "/heldout.tsv"}) {
        std::ifstream in(std::string(WB_JE_EVAL_DIR) + table);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') sentences.push_back(line.substr(0, line.find('\t')));
    }
    // A table that cannot be opened yields no lines, and with no sentences the loop below would
    // pass without testing anything.
    ASSERT_GE(sentences.size(), 160u);
    int withDictionary = 0;
    for (const auto& s : sentences) {
        TRText out{};
        // Passed by address, so it is set again to the full buffer size for each sentence.
        uint32_t length = sizeof out;
        ASSERT_GE(engine.TS_translateSimple(0, 0, sj(s).c_str(), "", &length, out, nullptr, nullptr), 0);
        auto info = std::make_unique<TRInfo>();
        uint32_t infoLength = kTRInfoSize;
        // Asked for right after the translation it describes, before the next sentence goes
        // through the same engine.
        ASSERT_EQ(engine.TS_getInfo(0, &infoLength, info.get(), nullptr, nullptr), 0);
        Bytes table(wb::engine::je::kJeTableSize);
        ASSERT_EQ(td_get_data(info->data, info->length, table.data(), table.size()), 0) << s;
        const uint16_t records = wordAt(table, 0);
        EXPECT_GT(records, 0) << s;
        // Words 2 and 3 of the table hold byte offsets; halving them gives word indexes for
        // wordAt. An offset of 20 bytes is word 10.
        const std::size_t recordsAt = wordAt(table, 2) / 2, rangesAt = wordAt(table, 3) / 2;
        const std::string tran(out);
        bool anyDictionary = false;
        for (std::size_t r = 0; r < records; ++r) {
            // A record is seven words long. Those used here are word 0, the index of its first
            // range, words 1 and 2, its counts of original and translation ranges, and word 5, the
            // dictionary ID.
            const std::size_t at = recordsAt + r * 7;
            // The table stores -1 as 0xFFFF, so the word has to be read as signed to compare as
            // -1.
            const int16_t id = int16_t(wordAt(table, at + 5));
            EXPECT_TRUE(id == -1 || id == 1) << s;  // the system dictionary, or none
            const uint16_t first = wordAt(table, at), orig = wordAt(table, at + 1),
                           tranCount = wordAt(table, at + 2);
            anyDictionary = anyDictionary || id >= 1;
            for (uint16_t k = 0; k < tranCount; ++k) {
                // A range is two words, start and length, and a record's original ranges come
                // before its translation ranges. With first 4, orig 2 and k 0, the range is number
                // 6, at words 12 and 13 after rangesAt.
                const std::size_t ra = rangesAt + (first + orig + k) * 2;
                const uint16_t start = wordAt(table, ra), len = wordAt(table, ra + 1);
                // This must hold before tran[start] is read. A start equal to the size reads the
                // string's closing NUL, which then fails the alphanumeric check.
                ASSERT_LE(start + len, tran.size()) << s;
                const char c = tran[start];
                // isalnum is undefined for negative values, which a plain char may hold, hence the
                // cast.
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << s << " at " << start;
            }
        }
        withDictionary += anyDictionary ? 1 : 0;
    }
    // Counted once per sentence, however many of its records have an ID of 1: single records may
    // answer -1, but every sentence needs at least one from the dictionary.
    EXPECT_EQ(withDictionary, int(sentences.size()));
}

// A long original still decodes within the application's table less its ten bytes.
TEST(TdGetData, LongOriginalFitsTheTable) {
    wb::engine::je::TRTranEngineJE engine;
    ASSERT_EQ(engine.TS_init(WB_ENGINE_HOME_JE), 0);
    // The length is measured in Shift-JIS bytes, not UTF-8. The sentence has nine two-byte
    // characters, 18 bytes, so the loop stops at 113 copies, 2034 bytes.
    std::string japanese;
    while (sj(japanese + "私は本を読みます。").size() <= 2040) japanese += "私は本を読みます。";
    // Spaces fill the remaining 13 bytes up to 2047, since another whole sentence would overshoot.
    std::string text = sj(japanese);
    while (text.size() < 2047) text += ' ';
    TRText out{};
    uint32_t length = sizeof out;
    ASSERT_GE(engine.TS_translateSimple(0, 0, text.c_str(), "", &length, out, nullptr, nullptr), 0);
    auto info = std::make_unique<TRInfo>();
    uint32_t infoLength = kTRInfoSize;
    ASSERT_EQ(engine.TS_getInfo(0, &infoLength, info.get(), nullptr, nullptr), 0);
    // A result of 0 shows that all words and both strings fitted; running out of space would
    // answer -1.
    Bytes table(wb::engine::je::kJeTableSize);
    EXPECT_EQ(td_get_data(info->data, info->length, table.data(), table.size()), 0);
}

}  // namespace
