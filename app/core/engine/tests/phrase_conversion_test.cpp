// The engine's phrase tables in byte positions against the interface's character positions,
// both ways, and the buffer holders.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "phrase_table.h"
#include "wb/phrase_text.h"
#include "wb/textconv.h"

namespace {

using Entries = std::vector<TRPhraseEntry>;

// Reads count entries without a bounds check, so count must already lie within the table.
Entries entriesOf(const TRPhrase& p) {
    Entries out;
    for (int i = 0; i < p.count; ++i) out.push_back(p.entries[i]);
    return out;
}

// Every entry past count must be zero: nothing is left behind in the output.
bool tailIsZero(const TRPhrase& p) {
    // For a full table this is the address just past the last entry, and n is 0, so nothing is
    // read. A count outside 0..kTRPhraseMax would make n wrap or the address wrong, so callers
    // check or clamp count first.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&p.entries[p.count]);
    const std::size_t n = sizeof(TRPhraseEntry) * std::size_t(kTRPhraseMax - p.count);
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// Tables are compared as text, for example "{3,1,2}{5,0,0}", so a failed check prints both tables
// in full and the order of entries counts as well.
std::string show(const Entries& e) {
    std::string s;
    for (const auto& x : e)
        s += "{" + std::to_string(x.level) + "," + std::to_string(x.start) + "," +
             std::to_string(x.end) + "}";
    return s;
}

// An output table with every byte set, count included. A converter that skips a field or leaves
// the tail untouched then fails the comparison or tailIsZero.
TRPhrase filled() {
    TRPhrase p;
    std::memset(&p, 0xAB, sizeof p);
    return p;
}

}  // namespace

// Start and end are both inclusive. Going to characters, bytes 1-2 of a two-byte character both
// become its one position; going back, the end widens again to the second byte. Only the way back
// sorts, so back can differ from bytes in order: starts 3, 0, 0 become 0, 0, 3, and the two
// entries at 0 keep their order.
TEST(PhraseConversion, BytesAndCharactersBothWays) {
    struct Case {
        const char* name;
        const char* text;
        Entries bytes;  // engine table
        Entries chars;  // what it becomes in characters
        Entries back;   // and back in bytes
    };
    const Case cases[] = {
        {"count 0", "abc", {}, {}, {}},
        // "aあb": あ is bytes 1-2, character 1.
        {"two-byte character", "a\x82\xA0" "b", {{3, 1, 2}}, {{3, 1, 1}}, {{3, 1, 2}}},
        {"ends on a two-byte character", "\x88\xA4\x8C\xEA" "NY", {{5, 0, 3}}, {{5, 0, 1}},
         {{5, 0, 3}}},
        // ｱｲ are one byte and one character each: あ stays at character 2.
        {"one-byte kana", "\xB1\xB2\x82\xA0" "x", {{4, 2, 3}, {6, 0, 1}}, {{4, 2, 2}, {6, 0, 1}},
         {{6, 0, 1}, {4, 2, 3}}},
        {"sorted stably by start", "abcdef", {{1, 3, 4}, {2, 0, 5}, {3, 0, 1}},
         {{1, 3, 4}, {2, 0, 5}, {3, 0, 1}}, {{2, 0, 5}, {3, 0, 1}, {1, 3, 4}}},
    };
    for (const Case& c : cases) {
        TRPhrase in{};
        for (const auto& e : c.bytes) in.entries[in.count++] = e;
        TRPhrase chars = filled();
        phrase_sjis_to_utf8(c.text, &in, &chars);
        EXPECT_EQ(show(entriesOf(chars)), show(c.chars)) << c.name;
        EXPECT_TRUE(tailIsZero(chars)) << c.name;
        TRPhrase back = filled();
        // The text is the same Shift-JIS string in both directions; only the positions in the
        // table change their unit.
        phrase_utf8_to_sjis(c.text, &chars, &back);
        EXPECT_EQ(show(entriesOf(back)), show(c.back)) << c.name;
        EXPECT_TRUE(tailIsZero(back)) << c.name;
    }
}

// Five entries go in and two come out, moved up without gaps. Entry {4,0,2} ends on character 2,
// the "b" at byte 3, and so becomes {4,0,3}. It shares start 0 with {5,0,0} and stays before it.
TEST(PhraseConversion, CharacterEntriesThatDoNotConvertAreLeftOut) {
    // "aあb": characters 0..2, bytes 0..3.
    const char* text = "a\x82\xA0" "b";
    TRPhrase in{};
    in.count = 5;
    in.entries[0] = {1, -1, 1};  // negative
    in.entries[1] = {2, 2, 1};   // end before start
    in.entries[2] = {3, 1, 7};   // beyond the text
    in.entries[3] = {4, 0, 2};   // the whole text
    in.entries[4] = {5, 0, 0};
    TRPhrase out = filled();
    phrase_utf8_to_sjis(text, &in, &out);
    EXPECT_EQ(show(entriesOf(out)), show({{4, 0, 3}, {5, 0, 0}}));
    EXPECT_TRUE(tailIsZero(out));
}

TEST(PhraseConversion, CountsFromOutsideAreClamped) {
    // 43 one-byte characters, more than the 32 positions used below, so no entry is dropped for
    // its position and the resulting count shows the clamp alone.
    const char* text = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQ";
    for (int16_t count : {int16_t(40), int16_t(-5), int16_t(32767)}) {
        TRPhrase in{};
        in.count = count;
        // The whole table is filled whatever count says, so a clamped count of 40 or 32767 still
        // finds 32 valid entries, and a negative count must ignore them.
        for (int i = 0; i < kTRPhraseMax; ++i)
            in.entries[i] = {int16_t(i + 1), int16_t(i), int16_t(i)};
        TRPhrase out = filled();
        phrase_sjis_to_utf8(text, &in, &out);
        EXPECT_EQ(out.count, count < 0 ? 0 : kTRPhraseMax) << count;
        phrase_utf8_to_sjis(text, &in, &out);
        EXPECT_EQ(out.count, count < 0 ? 0 : kTRPhraseMax) << count;
        EXPECT_TRUE(tailIsZero(out));
    }
    // 33 marked runs: 32 reach the table, in order.
    wb::AttributedText t(QString(66, u'x'));
    // One-character runs at 0, 2, 4 and so on up to 64. The gaps keep neighbours from joining into
    // one phrase, so entry 31 starts at 62 and the run at 64 is the one left out.
    for (int i = 0; i < 33; ++i) t.addAttribute("TRPhraseLevel1Key", i % 2 + 1, {i * 2, 1});
    TRText bytes;
    TRPhrase out = filled();
    attrstring_to_trandata(t, bytes, &out);
    ASSERT_EQ(out.count, kTRPhraseMax);
    EXPECT_EQ(out.entries[31].start, 62);
}

// A run's range is start and length, while the table holds an inclusive end, so {0,2} becomes 0 to
// 1. The entry's level is the attribute's value, not the depth in its key. Depths are read from 1
// upwards and stop at the first one missing, or after 4.
TEST(PhraseConversion, AttributesToTable) {
    struct Run {
        int depth;
        int value;
        wb::TextRange range;
    };
    // In the last case the value 65543 is cut to 16 bits: 65543 - 65536 = 7.
    struct Case {
        const char* name;
        std::vector<Run> runs;
        Entries expected;
    };
    // Over "abcdefgh", all one-byte.
    const Case cases[] = {
        {"adjacent runs of one type are one phrase", {{1, 3, {0, 2}}, {1, 3, {2, 2}}},
         {{3, 0, 3}}},
        {"adjacent runs of two types", {{1, 3, {0, 2}}, {1, 4, {2, 2}}}, {{3, 0, 1}, {4, 2, 3}}},
        {"nested: the outer first", {{2, 6, {0, 2}}, {1, 5, {0, 6}}}, {{5, 0, 5}, {6, 0, 1}}},
        {"a fifth level is not read",
         {{1, 1, {0, 8}}, {2, 2, {0, 7}}, {3, 3, {0, 6}}, {4, 4, {0, 5}}, {5, 5, {0, 4}}},
         {{1, 0, 7}, {2, 0, 6}, {3, 0, 5}, {4, 0, 4}}},
        {"levels 1 and 3 without 2: 3 not read", {{1, 1, {0, 8}}, {3, 3, {2, 2}}},
         {{1, 0, 7}}},
        {"the value as an unsigned 16-bit number", {{1, 65535 + 1 + 7, {1, 1}}}, {{7, 1, 1}}},
    };
    for (const Case& c : cases) {
        wb::AttributedText t(QStringLiteral("abcdefgh"));
        for (const Run& r : c.runs)
            t.addAttribute(QStringLiteral("TRPhraseLevel%1Key").arg(r.depth), r.value, r.range);
        TRText bytes;
        TRPhrase out = filled();
        attrstring_to_trandata(t, bytes, &out);
        EXPECT_STREQ(bytes, "abcdefgh") << c.name;
        EXPECT_EQ(show(entriesOf(out)), show(c.expected)) << c.name;
        EXPECT_TRUE(tailIsZero(out)) << c.name;
        // The whole-text form reads the same table.
        TRPhrase whole = filled();
        // This overload gives no bytes back, but must agree with the other one on every case.
        attrstring_to_trandata(t, &whole);
        EXPECT_EQ(show(entriesOf(whole)), show(c.expected)) << c.name;
    }
}

// The key's depth comes from how many phrases already cover the range, and the entry's level
// becomes the value. With {1,0,5} set first, {2,1,2} lands under TRPhraseLevel2Key with range
// {1,2}. Entries that cannot be placed leave no attribute, and the text itself is still converted.
TEST(PhraseConversion, TableToAttributes) {
    // at is the character to look up; range is the full extent the lookup must report around it.
    struct Expect {
        const char* key;
        int at;
        int value;
        wb::TextRange range;
    };
    struct Case {
        const char* name;
        const char* text;
        Entries table;
        std::vector<Expect> expected;
        int attributedUnits;  // characters carrying any attribute
    };
    const Case cases[] = {
        {"nested: level 2", "abcdef", {{1, 0, 5}, {2, 1, 2}},
         {{"TRPhraseLevel1Key", 0, 1, {0, 6}}, {"TRPhraseLevel2Key", 1, 2, {1, 2}}}, 6},
        {"an identical second range: level 2", "abcdef", {{1, 1, 3}, {2, 1, 3}},
         {{"TRPhraseLevel1Key", 1, 1, {1, 3}}, {"TRPhraseLevel2Key", 1, 2, {1, 3}}}, 3},
        // "aあbc": 4 characters; an end beyond the text closes at character 2.
        {"an end beyond the text", "a\x82\xA0" "bc", {{7, 1, 40}},
         {{"TRPhraseLevel1Key", 1, 7, {1, 2}}}, 2},
        {"a start inside a character", "a\x82\xA0" "bc", {{7, 2, 3}}, {}, 0},
        {"a start beyond the text", "abc", {{7, 5, 9}}, {}, 0},
        {"a start at the last character, its end beyond", "abc", {{7, 2, 9}}, {}, 0},
        {"negative positions", "abc", {{7, -1, 2}, {8, 0, -3}}, {}, 0},
    };
    for (const Case& c : cases) {
        TRPhrase table{};
        for (const auto& e : c.table) table.entries[table.count++] = e;
        const wb::AttributedText t = trandata_to_attrstring(c.text, &table);
        EXPECT_EQ(t.text(), stringWithSJISCString(c.text)) << c.name;
        for (const Expect& e : c.expected) {
            wb::TextRange r;
            EXPECT_EQ(t.attributeAt(QLatin1String(e.key), e.at, &r).toInt(), e.value) << c.name;
            EXPECT_EQ(r, e.range) << c.name << " " << e.key;
        }
        // Counts marked characters over the whole text, which catches attributes outside the
        // expected ranges. For cases with no expected entries this is the only check that nothing
        // was marked.
        int attributed = 0;
        for (int i = 0; i < t.length(); ++i) attributed += t.attributesAt(i).isEmpty() ? 0 : 1;
        EXPECT_EQ(attributed, c.attributedUnits) << c.name;
    }
}

// The terminating zero is part of the returned data, so constData() can be passed on as a C
// string. A null pointer gives an empty string, and a lead byte with no second byte is dropped.
TEST(PhraseConversion, NamesOverTheLandedConversions) {
    const QString text = QString::fromUtf16(u"a\u3042\uFF71");  // aあｱ
    EXPECT_EQ(dataWithUniString(text), unicode2sjis(text));
    EXPECT_EQ(dataWithUniString(text).back(), '\0');
    EXPECT_EQ(stringWithSJISCString(dataWithUniString(text).constData()), sjis2unicode(unicode2sjis(text)));
    EXPECT_EQ(stringWithSJISCString("ab\x82"), QStringLiteral("ab"));  // a lone lead byte
    EXPECT_TRUE(stringWithSJISCString(nullptr).isEmpty());
}

TEST(PhraseConversion, HoldersCopyWholeBuffers) {
    TRText text;
    // The values run from 1 to 251 and are never 0, so a copy that stopped at a string terminator
    // could not pass by luck.
    for (std::size_t i = 0; i < sizeof text; ++i) text[i] = char(i % 251 + 1);
    auto t = TRTranText::tranTextWithText(text);
    EXPECT_EQ(std::memcmp(t->text(), text, sizeof(TRText)), 0);
    EXPECT_EQ(TRTranText::tranText()->text()[0], '\0');

    TRPhrase phrase;
    // This fill also puts count far beyond the table size: the holder copies bytes as they are and
    // does not clamp.
    std::memset(&phrase, 0x5A, sizeof phrase);
    auto p = TRTranPhrase::tranPhraseWithPhrase(&phrase);
    EXPECT_EQ(std::memcmp(p->phrase(), &phrase, sizeof(TRPhrase)), 0);
    EXPECT_EQ(TRTranPhrase::tranPhrase()->phrase()->count, 0);

    auto info = std::make_unique<TRInfo>();
    for (std::size_t i = 0; i < kTRInfoSize; ++i) info->data[i] = static_cast<unsigned char>(i);
    info->length = 1234;
    auto h = TRTranInfo::tranInfoWithInfo(info.get());
    EXPECT_EQ(std::memcmp(h->info(), info.get(), sizeof(TRInfo)), 0);
    // An empty info holder starts with length at the full capacity, not 0, unlike the empty phrase
    // holder, whose count is 0.
    EXPECT_EQ(TRTranInfo::tranInfo()->info()->length, kTRInfoSize);
    // Each holder owns its buffer.
    h->info()->data[0] = 99;
    // The source byte was 0 from the fill loop, so a holder sharing the buffer would show 99 here.
    EXPECT_EQ(info->data[0], 0);
}
