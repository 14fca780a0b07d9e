/*
 * Exercises the Qt wrappers of the Shift-JIS conversions and the string filters with small literal
 * inputs. The conversion tests pin down the details callers depend on: the counted NUL, the two
 * readings of 0x5C, and empty results as opposed to null ones. The Japanese test and the filters
 * run from tables of cases whose name is printed when a comparison fails.
 */
#include "wb/textconv.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "wb/textfilters.h"

namespace {

// Reads up to the terminating NUL, so the literal cannot hold U+0000.
QString u(const char16_t* s) { return QString::fromUtf16(s); }

}  // namespace

TEST(TextConv, RoundTripsThroughQString) {
    const QByteArray abc = unicode2sjis(QStringLiteral("abc"));
    // The length is given because a QByteArray made from a bare C string would stop before the
    // NUL.
    EXPECT_EQ(abc, QByteArray("abc\0", 4));
    EXPECT_EQ(abc.size(), 4);
    EXPECT_EQ(unicode2sjis(QStringLiteral("\\")), QByteArray("\x5C\0", 2));
    // The backslash does not survive a round trip: it is written as 0x5C above, and 0x5C is read
    // back as the yen sign.
    EXPECT_EQ(sjis2unicode(QByteArray("\x5C")), u(u"\u00A5"));
    EXPECT_EQ(sjis2unicode(QByteArray("\x82\xA0")), u(u"\u3042"));
    EXPECT_EQ(sjis2unicode(nullptr, 0), QString());

    wb::text::OffsetMap map;
    const QString text = u(u"AB\u3042C");
    const QByteArray bytes = unicode2sjis(text, &map);
    // A and B take one byte each and the kana two, so unit 3, the C, begins at byte 4.
    EXPECT_EQ(map.byteAt(3), 4u);
    // bytes still carries its NUL; decoding ends there, so no U+0000 appears in the text.
    EXPECT_EQ(sjis2unicode(bytes), text);
}

TEST(TextConv, CodePage932Strings) {
    // The same 0x5C that sjis2unicode reads as a yen sign is a backslash here.
    EXPECT_EQ(stringWithShiftJISString("\x5C\x82\xA0", 3), u(u"\\\u3042"));
    EXPECT_EQ(stringWithShiftJISString("abc", 2), QStringLiteral("ab"));
    EXPECT_TRUE(stringWithShiftJISString("abc", 0).isEmpty());
    // isEmpty is true for null strings too, so the difference needs its own check.
    EXPECT_FALSE(stringWithShiftJISString("abc", 0).isNull());
    EXPECT_TRUE(stringWithShiftJISString(nullptr, 3).isEmpty());
    EXPECT_TRUE(stringWithShiftJISString("a\x80", 2).isEmpty());  // does not decode
    EXPECT_EQ(mutableStringWithShiftJISString("x", 1), QStringLiteral("x"));

    char* s = createSJISStringFromNSString(u(u"\\\u3042"));
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "\x5C\x82\xA0");
    std::free(s);
    // A null QString is an empty text, not a failure: the caller gets an allocated string holding
    // just the terminator, and must free it as well.
    s = createSJISStringFromNSString(QString());
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "");
    std::free(s);
    // Text that code page 932 cannot encode is a failure, not an empty success.
    EXPECT_EQ(createSJISStringFromNSString(u(u"Thai \u0E01")), nullptr);
}

TEST(TextConv, IsJapanese) {
    struct Case {
        const char* name;
        QString text;
        bool expected;
    };
    // Sixty letters put the text past the 50-byte limit, where the ratio decides. With one kanji
    // and the NUL it is 63 bytes with one lead byte, 1/62 or about 0.016, so not Japanese; the
    // same single character in a short text is enough.
    const QString longEnglish = QString(60, u'a');
    const Case cases[] = {
        {"short English", QStringLiteral("hello"), false},
        {"short with one kana", u(u"hello \u3042"), true},
        {"long English with one kanji", longEnglish + u(u"\u611B"), false},
        {"long mostly Japanese", QString(30, QChar(0x3042)), true},
        {"empty", QString(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isJapanese(c.text), c.expected) << c.name;
}

TEST(TextFilters, Cases) {
    struct Case {
        const char* name;
        QString got;
        QString expected;
    };
    // The filters run while this array is built; the loop below just compares the results.
    const Case cases[] = {
        {"dot", dotFilter(u(u"a\u2022b")), u(u"a\u00B7b")},
        {"apostrophe", apostropheFilter(u(u"it\u2019s")), QStringLiteral("it's")},
        {"double vertical line", doubleVerticalLineFilter(u(u"\u2225")), u(u"\u2016")},
        {"dagger", daggerFilter(u(u"a\u2020b")), QStringLiteral("a\\|b")},
        {"unichar", unicharFilter(QStringLiteral("a-b-c"), u'-', u'+'), QStringLiteral("a+b+c")},
        {"unichar with string",
         unicharFilterWithString(QStringLiteral("a-b"), u'-', QStringLiteral("--")),
         QStringLiteral("a--b")},
        {"eight bits", eightBitsCharFilter(u(u"caf\u00E9 \u00BD \u00A9 \u00A5")),
         u(u"cafe 1/2 (C) \u00A5")},
        {"head space", headSpaceRemoveFilter(u(u" \u3000 a b ")), QStringLiteral("a b ")},
        {"end space", endSpaceRemoveFilter(u(u" a b \u3000")), QStringLiteral(" a b")},
        {"head and end", headAndEndSpaceRemoveFilter(u(u"\u3000 a  b \u3000")),
         QStringLiteral("a  b")},
        {"all spaces", headAndEndSpaceRemoveFilter(u(u" \u3000 ")), QStringLiteral("")},
        {"line heads", removeLineHeadSpaceFilter(u(u"  a\n  b\r\n\u3000c\u2029 d")),
         u(u"a\nb\r\nc\u2029d")},
        {"return", returnFilter(QStringLiteral("a\r\nb\nc")), QStringLiteral("abc")},
        {"return and tab", returnAndTabFilter(QStringLiteral("a\t\r\n\nb")), QStringLiteral("a b")},
        {"return and tab keeps spaces", returnAndTabFilter(QStringLiteral("a b\tc")),
         QStringLiteral("a b c")},
        {"ignored control text", ignoredControlTextFilter(u(u"a\\_b\u00A5_c\\d")),
         QStringLiteral("abc\\d")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
    // QString's == treats null and empty as equal, so the table could not tell whether null is
    // kept.
    EXPECT_TRUE(headSpaceRemoveFilter(QString()).isNull());
    EXPECT_TRUE(endSpaceRemoveFilter(QString()).isNull());
    EXPECT_TRUE(ignoredControlTextFilter(QString()).isNull());
    EXPECT_TRUE(yenMarkExist(u(u"a\u00A5")));
    // A backslash does not count as a yen sign, although the two share a byte in Shift-JIS.
    EXPECT_FALSE(yenMarkExist(QStringLiteral("a\\")));
}
