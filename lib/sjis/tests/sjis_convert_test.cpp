/*
 * Checks the conversions between Shift-JIS, UTF-16 and UTF-8, from fixed cases up to generated
 * texts. Tables of cases pin single characters and cut-off input, round trips feed the output of
 * one direction into the other, and the offset-map tests check which byte and unit positions
 * belong together. The UTF-8 functions are held against the UTF-16 path as their reference.
 * Results are mostly compared as hex, and since an encoded text ends in a NUL that counts in its
 * size, comparisons either expect that NUL or cut it off first.
 */
#include "wb/sjis_convert.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "hex.h"
#include "wb/sjis.h"
#include "wb/sjis_tables.h"

using wb::text::OffsetMap;
using wb::text::sjis2unicode;
using wb::text::unicode2sjis;

TEST(Unicode2Sjis, Cases) {
    struct Case {
        const char* name;
        std::u16string in;
        std::string expected;  // without the final NUL
    };
    // Half-width katakana take the slow path: FF76 is first written as 83 4A, and a following FF9E
    // rewrites those two bytes to 83 4B. After the single byte of "a" there is no two-byte code to
    // join, so the mark gets its own code, 81 4A. Some literals are split after a hex escape,
    // because the escape would otherwise take in a following letter such as b as one more digit.
    const Case cases[] = {
        {"ascii", u"abc", "abc"},
        {"empty", u"", ""},
        {"backslash leaves as 0x5C", u"\\", "\x5C"},
        {"yen sign", u"\u00A5", "\x5C"},
        {"overline leaves as 0x7E", u"\u203E", "\x7E"},
        {"hiragana a", u"\u3042", "\x82\xA0"},
        {"fullwidth tilde", u"\uFF5E", "\x81\x60"},
        {"parallel to", u"\u2225", "\x81\x61"},
        {"fullwidth hyphen-minus", u"\uFF0D", "\x81\x5B"},
        {"copyright sign", u"\u00A9", "(C)"},
        {"double acute", u"\u02DD", "(C)"},
        {"dagger dropped", u"a\u2020b", "ab"},
        {"em dash", u"\u2014", "\x81\x5C"},
        {"horizontal bar", u"\u2015", "\x81\x5C"},
        {"unknown is white square", u"\u0E01", "\x81\xA0"},
        {"non-BMP is one white square", u"a\U0001F600b",
         "a\x81\xA0"
         "b"},
        {"lone surrogate", u"\xD800", "\x81\xA0"},
        {"e acute", u"\u00E9", "e"},
        {"one half", u"\u00BD", "1/2"},
        {"C1 control from table", u"\u0080", "C"},
        {"latin a macron", u"\u0101", "a"},
        {"latin OE", u"\u0152", "OE"},
        {"latin stroke d", u"\u0111", "d"},
        {"circled one through code page 932", u"\u2460", "\x87\x40"},
        {"fullwidth not sign through code page 932", u"\uFFE2", "\x81\xCA"},
        {"tab, CR, LF kept", u"\t\r\n", "\t\r\n"},
        {"other controls dropped", u"a\u0001\u007Fb", "ab"},
        {"half-width ka widened", u"\uFF76", "\x83\x4A"},
        {"half-width ga merged", u"\uFF76\uFF9E", "\x83\x4B"},
        {"half-width pa merged", u"\uFF8A\uFF9F", "\x83\x70"},
        {"half-width vu", u"\uFF73\uFF9E", "\x83\x94"},
        {"lone voiced mark", u"a\uFF9E", "a\x81\x4A"},
        {"half-width katakana word", u"\uFF76\uFF80\uFF76\uFF85",
         "\x83\x4A\x83\x5E\x83\x4A\x83\x69"},
        {"half-width full stop", u"\uFF61", "\x81\x42"},
        {"mixed", u"I \u611B NY", "I \x88\xA4 NY"},
    };
    for (const Case& c : cases) {
        const std::string out = unicode2sjis(c.in);
        // Even the empty text gives one byte, the NUL; without it back() below would be undefined.
        ASSERT_FALSE(out.empty()) << c.name;
        EXPECT_EQ(out.back(), '\0') << c.name;
        EXPECT_EQ(hex(out.substr(0, out.size() - 1)), hex(c.expected)) << c.name;
    }
    EXPECT_EQ(hex(unicode2sjis(u"abc")), "61 62 63 00");
}

TEST(Sjis2Unicode, Cases) {
    struct Case {
        const char* name;
        std::string in;
        std::u16string expected;
    };
    // A lead byte followed by the end or by a NUL stops the decoding, and what came before it
    // stays: 61 62 82 gives "ab". Inputs with a NUL inside need their length spelled out, since a
    // std::string built from the bare literal would end there. The pair 85 40 is consumed as two
    // bytes without giving a unit, so the b behind it is still read as a character of its own.
    const Case cases[] = {
        {"hiragana a", "\x82\xA0", u"\u3042"},
        {"0x5C is the yen sign", "\x5C", u"\u00A5"},
        {"0x7E is the overline", "\x7E", u"\u203E"},
        {"0x815F is the backslash", "\x81\x5F", u"\\"},
        {"half-width a", "\xB1", u"\uFF71"},
        {"lone lead at the end", "ab\x82", u"ab"},
        {"lead then NUL", std::string("a\x82\0b", 4), u"a"},
        {"stops at NUL", std::string("a\0b", 3), u"a"},
        {"vendor code through code page 932", "\x87\x40", u"\u2460"},
        {"undecodable pair gives nothing",
         "a\x85\x40"
         "b",
         u"ab"},
        {"0xA0 single", "\xA0", u"\u00A0"},
        {"0xFD single", "\xFD", u"\u00FD"},
        {"mixed", "I \x88\xA4 NY", u"I \u611B NY"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex16(sjis2unicode(c.in)), hex16(c.expected)) << c.name;
    // Through one buffer and one offset map for every case, as a caller converting many texts
    // does: the same units, nothing written beyond the room the bytes give, and the map of
    // this text alone.
    std::u16string buffer;
    // Kept across all cases, so boundaries left over from the text before would make its size or
    // entries differ from those of the fresh map; decode has to clear it first.
    OffsetMap reused;
    for (const Case& c : cases) {
        // The four extra units are a guard: a write just past the promised room would replace one
        // of the # marks.
        buffer.assign(c.in.size() + 4, u'#');
        const std::size_t n = sjis2unicode(c.in, buffer.data(), &reused);
        EXPECT_EQ(hex16(buffer.substr(0, n)), hex16(c.expected)) << c.name;
        EXPECT_EQ(buffer.substr(c.in.size()), u"####") << c.name;
        OffsetMap fresh;
        sjis2unicode(c.in, &fresh);
        // Both vectors are indexed with the same k below, so unequal sizes have to end the test
        // here.
        ASSERT_EQ(reused.boundaries.size(), fresh.boundaries.size()) << c.name;
        for (std::size_t k = 0; k < fresh.boundaries.size(); ++k) {
            EXPECT_EQ(reused.boundaries[k].byte, fresh.boundaries[k].byte) << c.name;
            EXPECT_EQ(reused.boundaries[k].unit, fresh.boundaries[k].unit) << c.name;
        }
    }
}

TEST(SjisConvert, EveryTableRowRoundTrips) {
    for (const auto& row : sjis_to_unicode_table) {
        // High byte first, the order in which decode joins the two bytes into a table index.
        const char bytes[2] = {static_cast<char>(row.from >> 8), static_cast<char>(row.from)};
        const std::u16string u = sjis2unicode(std::string_view(bytes, 2));
        ASSERT_EQ(u.size(), 1u) << std::hex << row.from;
        EXPECT_EQ(u[0], row.to) << std::hex << row.from;
        // The rows skipped from here on are checked for decoding only, as the encoder does not
        // return their code: 81 5F decodes to U+005C, which leaves as the single byte 5C.
        if (row.to == 0x5C) continue;                    // backslash leaves as the single byte 0x5C
        if (row.to >= 0x80 && row.to <= 0xFF) continue;  // Latin-1 signs leave as ASCII text
        if (row.to == 0x2020) continue;                  // the dagger is dropped
        // A character has one encoding, so two rows with the same row.to could not both pass: the
        // remaining rows are also held to one code per character.
        const std::string back = unicode2sjis(u);
        EXPECT_EQ(hex(back), hex(std::string(bytes, 2) + '\0')) << std::hex << "U+" << row.to;
    }
}

TEST(SjisConvert, ShiftJisTextSurvivesARoundTrip) {
    // Everything a record holds after the input filter: ASCII (tilde and backslash included),
    // JIS X 0208 and the vendor codes of code page 932.
    const std::string text = "a~b\\c \x82\xA0\x88\xA4\x81\x5B\x87\x40\x81\x60\r\n\t";
    const std::u16string unicode = sjis2unicode(text);
    // The text passes through other characters than ASCII suggests: 7E becomes U+203E and 5C
    // becomes U+00A5, and each has a direct code back to its byte.
    EXPECT_EQ(hex(unicode2sjis(unicode)), hex(text + '\0'));
}

TEST(SjisConvert, OffsetMapOfEncoding) {
    // a, hiragana a, dagger (no bytes), copyright (3 bytes), half-width ka + voiced mark
    // (one character), emoji (surrogate pair), z
    const std::u16string text = u"a\u3042\u2020\u00A9\uFF76\uFF9E\U0001F600z";
    OffsetMap map;
    const std::string out = unicode2sjis(text, &map);
    EXPECT_EQ(hex(out), hex(std::string("a\x82\xA0(C)\x83\x4B\x81\xA0z") + '\0'));
    // The NUL lies outside the map: the output has 12 bytes, but the last boundary is byte 11,
    // unit 9.
    EXPECT_EQ(map.byteLength(), out.size() - 1);
    EXPECT_EQ(map.unitLength(), text.size());
    struct Probe {
        uint32_t unit;
        std::optional<uint32_t> byte;
    };
    // Unit 5 lies between the ka and its sound mark: the boundary {8, 5} was replaced by {8, 6}
    // when the mark merged. Unit 7 would split the surrogate pair, and unit 10 is past the end, so
    // these three have no byte position.
    const Probe probes[] = {{0, 0},
                            {1, 1},
                            {2, 3},
                            {3, 3},
                            {4, 6},
                            {5, std::nullopt},
                            {6, 8},
                            {7, std::nullopt},
                            {8, 10},
                            {9, 11},
                            {10, std::nullopt}};
    for (const Probe& p : probes) EXPECT_EQ(map.byteAt(p.unit), p.byte) << "unit " << p.unit;
    // Boundaries {3, 2} and {3, 3} share this byte, and lower_bound stops at the first.
    EXPECT_EQ(map.unitAt(3), 2u);            // the first unit at byte 3 (the dagger left no bytes)
    EXPECT_EQ(map.unitAt(2), std::nullopt);  // inside the hiragana
    EXPECT_EQ(map.unitAt(4), std::nullopt);  // inside "(C)"
    EXPECT_EQ(map.unitAt(8), 6u);
    EXPECT_EQ(map.unitAt(11), 9u);
}

TEST(SjisConvert, OffsetMapOfDecoding) {
    OffsetMap map;
    const std::u16string out = sjis2unicode(
        "AB\x82\xA0"
        "C\x87\x40\x85\x40"
        "D",
        &map);
    EXPECT_EQ(hex16(out), hex16(u"AB\u3042C\u2460D"));
    EXPECT_EQ(map.unitAt(2), 2u);
    EXPECT_EQ(map.unitAt(3), std::nullopt);
    EXPECT_EQ(map.unitAt(4), 3u);
    EXPECT_EQ(map.unitAt(5), 4u);
    EXPECT_EQ(map.unitAt(7), 5u);  // the undecodable pair 85 40 gives no units
    EXPECT_EQ(map.unitAt(9), 5u);
    EXPECT_EQ(map.unitAt(10), 6u);
    // Boundaries {7, 5} and {9, 5} share this unit. The lower byte is returned, so the position
    // before D maps to the start of the pair that gave nothing.
    EXPECT_EQ(map.byteAt(5), 7u);
    EXPECT_EQ(map.byteLength(), 10u);
    EXPECT_EQ(map.unitLength(), 6u);
}

TEST(SjisConvert, CodePage932) {
    // Here 5C and 7E stay ASCII and 81 5F is the fullwidth backslash, whereas sjis2unicode gives
    // U+00A5, U+203E and U+005C for the same codes.
    EXPECT_EQ(hex16(*wb::text::decodeCp932("\x5C\x7E\x82\xA0")), hex16(u"\\~\u3042"));
    EXPECT_EQ(hex16(*wb::text::decodeCp932("\x81\x5F")), hex16(u"\uFF3C"));
    // The NUL ends the text, so the 80 behind it, which makes the next call fail, does no harm.
    EXPECT_EQ(hex16(*wb::text::decodeCp932(std::string("ab\0\x80", 4))), hex16(u"ab"));
    EXPECT_FALSE(wb::text::decodeCp932("a\x80"));
    // A cut-off lead byte rejects the whole text here, while sjis2unicode keeps the characters
    // before it.
    EXPECT_FALSE(wb::text::decodeCp932("a\x82"));
    EXPECT_EQ(hex(*wb::text::encodeCp932(u"\\\u3042")), "5C 82 A0");
    // No white square is put in for an unknown character: the result is empty as a whole. A
    // successful result carries no final NUL either, as the line above shows.
    EXPECT_FALSE(wb::text::encodeCp932(u"a\u0E01"));
    EXPECT_EQ(*wb::text::encodeCp932(u""), "");
}

TEST(SjisConvert, Utf8AndCuts) {
    EXPECT_EQ(hex(wb::text::utf8ToSjis("a\xE3\x81\x82")), "61 82 A0 00");
    EXPECT_EQ(wb::text::sjisToUtf8("a\x82\xA0"), "a\xE3\x81\x82");
    // The pair is D83D DE00: 0x10000 + (0x3D << 10) + 0x200 gives 0x1F600, which takes four UTF-8
    // bytes.
    EXPECT_EQ(wb::text::utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(hex16(wb::text::utf8ToUtf16("\xF0\x9F\x98\x80\xC3")), hex16(u"\U0001F600\uFFFD"));
    // C0 80 is well formed in shape but gives 0, below the 0x80 that two bytes must reach. The
    // sequence is skipped whole, hence one U+FFFD and not two.
    EXPECT_EQ(hex16(wb::text::utf8ToUtf16("\xC0\x80")), hex16(u"\uFFFD"));

    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::size_t expected;
    };
    // A text within the limit returns its size without a walk over its characters. In the cut
    // inside a pair, the walk stands at 2 and the next step would reach 4, past the limit of 3, so
    // 2 is returned.
    const Case cases[] = {
        {"short text", "abc", 10, 3},
        {"cut between characters", "ab\x82\xA0", 4, 4},
        {"cut inside a pair", "ab\x82\xA0", 3, 2},
        {"kana is one byte", "\xB1\xB1\xB1", 2, 2},
        {"2048 limit", std::string(2047, 'a') + "\x82\xA0" + std::string(951, 'b'), 2048, 2047},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wb::text::sjisPrefixLength(c.text, c.limit), c.expected) << c.name;
    }
}

TEST(SjisConvert, Utf8ToSjisEncodesAsTheUtf16Path) {
    // Characters of the direct codes are written straight from UTF-8; any other sends the
    // text the full way. Both must give the same bytes; so must the conversion added to the
    // end of a text, without the NUL, whatever the text held before.
    const auto same = [](const std::string& text, const auto& why) {
        const std::string full = unicode2sjis(wb::text::utf8ToUtf16(text));
        EXPECT_EQ(hex(wb::text::utf8ToSjis(text)), hex(full)) << why;
        // Ends in a two-byte kana on purpose useful to the check: the added conversion starts with
        // no previous character, so a sound mark at its start must not merge into the held text.
        std::string added = "held \x82\xA0";
        wb::text::appendUtf8ToSjis(added, text);
        EXPECT_EQ(hex(added), hex("held \x82\xA0" + full.substr(0, full.size() - 1))) << why;
    };
    // The last text is refused by writeDirect only at its final 01, after 15 bytes were written,
    // so the append has to cut back to the held text before it goes the full way. ED A0 80 spells
    // the surrogate D800, which writeDirect refuses and utf8ToUtf16 turns into U+FFFD.
    const std::string texts[] = {
        "", "plain ASCII", "a\\b~c", "\xE3\x81\x82\xE3\x82\xA2\xEF\xBD\xB1",  // あア and a half-width ｱ
        "\xEF\xBD\xB6\xEF\xBE\x9E",      // half-width カ with its sound mark
        "x\xE2\x80\x94y\xE2\x88\x92z",   // a dash and a minus sign
        "\xC2\xA5\xC2\xA9\xC3\xA9",      // yen sign, copyright, é
        "\xF0\x9F\x98\x80" "a",               // outside the BMP
        "a\xC0\x80" "b\xE3\x81", "\x80\xFF", "\xED\xA0\x80",  // malformed, a surrogate
        "tab\tand\nnewline\x01",
    };
    for (const std::string& text : texts) same(text, text);
    uint32_t seed = 4321;  // a fixed generator: the same texts on every run
    for (int round = 0; round < 300; ++round) {
        std::u16string units(seed % 24, u'\0');
        for (char16_t& u : units) {
            seed = seed * 1103515245u + 12345u;
            // Odd rounds draw from U+3000 to U+3FFF, where the kana lie; even rounds draw from
            // U+0001 to U+FFFF, surrogates included.
            u = static_cast<char16_t>(round % 2 ? 0x3000 + (seed >> 8) % 0x1000 : (seed >> 8) % 0xFFFF + 1);
        }
        // Lone surrogates turn into U+FFFD in utf16ToUtf8, so these texts are well-formed UTF-8;
        // malformed input is left to the list above.
        same(wb::text::utf16ToUtf8(units), round);
    }
}

TEST(SjisConvert, RandomInputKeepsTheOffsetMapsConsistent) {
    // A fixed generator: the same inputs on every run.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        // The unsigned product wraps modulo 2^32. The low eight bits of such a generator repeat
        // after at most 256 steps, so they are shifted away.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    // An ASSERT in here leaves only the lambda, and the round goes on after it.
    const auto checkMap = [](const OffsetMap& map, std::size_t bytes, std::size_t units,
                             int round) {
        ASSERT_FALSE(map.boundaries.empty()) << round;
        EXPECT_EQ(map.boundaries.front().byte, 0u) << round;
        EXPECT_EQ(map.boundaries.front().unit, 0u) << round;
        EXPECT_EQ(map.byteLength(), bytes) << round;
        EXPECT_EQ(map.unitLength(), units) << round;
        for (std::size_t k = 1; k < map.boundaries.size(); ++k) {
            // Equal neighbours are allowed: a dropped character advances only the unit, an
            // undecodable pair only the byte.
            ASSERT_LE(map.boundaries[k - 1].byte, map.boundaries[k].byte) << round;
            ASSERT_LE(map.boundaries[k - 1].unit, map.boundaries[k].unit) << round;
        }
    };
    for (int round = 0; round < 300; ++round) {
        std::string bytes(next() % 64, '\0');
        for (char& c : bytes) c = static_cast<char>(next() % 255 + 1);  // no NUL
        OffsetMap decodeMap;
        const std::u16string text = sjis2unicode(bytes, &decodeMap);
        // Decoding stops at a lead byte with nothing after it, so the map may end before the input
        // does.
        ASSERT_LE(decodeMap.byteLength(), bytes.size()) << round;
        checkMap(decodeMap, decodeMap.byteLength(), text.size(), round);

        std::u16string units(next() % 64, u'\0');
        for (char16_t& u : units) u = static_cast<char16_t>(next() % 0xFFFF + 1);
        OffsetMap encodeMap;
        const std::string out = unicode2sjis(units, &encodeMap);
        ASSERT_FALSE(out.empty()) << round;
        EXPECT_EQ(out.back(), '\0') << round;
        checkMap(encodeMap, out.size() - 1, units.size(), round);
        // Every boundary of the encoding starts a whole character of the bytes.
        for (const auto& b : encodeMap.boundaries) {
            // Cutting at a character start takes nothing away, while a boundary inside a pair
            // would come back one byte lower.
            EXPECT_EQ(wb::text::sjisPrefixLength(out.substr(0, out.size() - 1), b.byte), b.byte)
                << round;
        }

        std::string filtered(bytes.size() * 8, '\0');
        const int n = InFilter(filtered.data(), bytes.data(), static_cast<int>(bytes.size()), 0,
                               static_cast<int>(round % 2));
        // A negative count would become a huge size_t and fail here as well.
        EXPECT_LE(static_cast<std::size_t>(n), filtered.size()) << round;
    }
}
