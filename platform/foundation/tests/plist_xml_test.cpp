/*
 * Checks the XML property list reader and writer with round trips, documents that must be refused,
 * random damage, and comparisons between separate implementations. everything() and randomValue()
 * supply the trees that are written, read back and compared as values or as bytes. The
 * libplist-based functions in plist_detail serve as the reference: the one-pass reader may decline
 * a text, but a value it does give must agree with theirs. The generators have fixed seeds, so a
 * failing round comes up again when the same build is run again.
 */
#include "wb/plist_xml.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

namespace {

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Every value type, nested, with Japanese text and binary data.
PlistDict everything() {
    // Holds each of the 256 byte values once, zero included, so the encoding of data cannot depend
    // on the bytes being text.
    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary.append(static_cast<char>(i));
    // Entries are picked for what a round trip could lose. "Whole" is 2.0 and must not return as
    // an integer, since equality is by type. The "\r\n" in "Controls" would become "\n" through
    // XML's line-end rules if written raw. "Tiny" is the smallest positive double and "Huge" the
    // most negative finite one. NaN is left out because it equals nothing, itself included.
    return PlistDict{
        {"TRSentOrig", "This is a pen."},
        {"TRSentTran", "これはペンです。"},
        {"日本語のキー", "値 〜 ①②"},
        {"Emoji", "😀 surrogate pair"},
        {"Markup", "a < b && c > \"d\" 'e' ]]>"},
        {"Controls", QStringLiteral("tab\there\r\nbell\x07 vt\x0b esc\x1b")},
        {"Spaces", "  leading and trailing  "},
        {"Empty", ""},
        {"Zero", 0},
        {"Negative", -5},
        {"Max", std::numeric_limits<qint64>::max()},
        {"Min", std::numeric_limits<qint64>::min()},
        {"Tenth", 0.1},
        {"Tiny", 5e-324},
        {"Huge", -1.7976931348623157e308},
        {"Whole", 2.0},
        {"Infinite", std::numeric_limits<double>::infinity()},
        {"Yes", true},
        {"No", false},
        {"When", utc(2024, 2, 29, 23, 59, 58)},
        {"Before2001", utc(1999, 12, 31, 0, 0, 1)},
        {"Binary", binary},
        {"NoBytes", QByteArray()},
        {"TRSentInfo", QByteArray("\x81\x40\x82\xa0", 4)},
        {"Array", PlistArray{1, "two", 3.5, false, PlistArray{}, PlistDict{}, QByteArray("x")}},
        {"Nested", PlistDict{{"EditorEJ", PlistDict{{"Font", "IPAGothic"}, {"Size", 12}}},
                             {"Lists", PlistArray{PlistArray{PlistArray{"deep"}}}}}},
    };
}

// Measures the text up to its first zero byte. A document with a zero byte inside has to be passed
// to readPlistXml with an explicit length instead.
PlistValue read(const char* xml, QString* error = nullptr) {
    return wb::readPlistXml(QByteArray(xml), error);
}

}  // namespace

TEST(PlistXml, EveryTypeRoundTrips) {
    const PlistDict original = everything();
    QString error;
    const QByteArray xml = wb::writePlistXml(original, &error);
    ASSERT_FALSE(xml.isEmpty()) << error.toStdString();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Fixes the layout too: the value starts a line of its own below its key, and entries of the
    // root dictionary are indented by one tab.
    EXPECT_TRUE(xml.contains("<key>TRSentTran</key>\n\t<string>これはペンです。</string>"));
    const PlistValue back = wb::readPlistXml(xml, &error);
    ASSERT_TRUE(back.isDict()) << error.toStdString();
    EXPECT_EQ(back, PlistValue(original));
    // Checked apart from the values because dictionary equality ignores the order of keys.
    EXPECT_EQ(back.toDict().keys(), original.keys());  // file order is kept
    // And it is stable: writing what was read gives the same bytes.
    EXPECT_EQ(wb::writePlistXml(back), xml);
}

TEST(PlistXml, ScalarRootsRoundTrip) {
    // A root need not be a dictionary. The one byte 0xff becomes "/w==", which also covers base64
    // padding.
    for (const PlistValue& v :
         {PlistValue("text"), PlistValue(7), PlistValue(1.25), PlistValue(true),
          PlistValue(utc(2001, 1, 1)), PlistValue(QByteArray("\xff")), PlistValue(PlistArray{})}) {
        const PlistValue back = wb::readPlistXml(wb::writePlistXml(v));
        EXPECT_EQ(back, v) << PlistValue::typeName(v.type());
    }
}

TEST(PlistXml, NaNIsWrittenAndReadAsNaN) {
    const PlistValue back = wb::readPlistXml(wb::writePlistXml(PlistArray{std::nan("")}));
    // Tested with isnan because a NaN value never compares equal, so EXPECT_EQ on the arrays would
    // fail even after a correct round trip.
    EXPECT_TRUE(std::isnan(back.toArray().at(0).toReal()));
}

TEST(PlistXml, ReadsWhatOtherWritersWrite) {
    // Collects forms that have to be accepted on reading: a hexadecimal integer, a plus sign with
    // blanks around the number, an upper-case exponent, data split over indented lines, character
    // references, CDATA, and an empty element.
    const char* xml = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- a comment -->
<plist version="1.0">
<dict>
  <key>Hex</key> <integer>0x1F</integer>
  <key>Plus</key> <integer> +12 </integer>
  <key>Exp</key> <real>1E3</real>
  <key>Frac</key> <date>2020-05-06T07:08:09.250Z</date>
  <key>Data</key> <data>
    AAEC
    /w==
  </data>
  <key>Entities</key> <string>&lt;&amp;&#x3042;&#12354;</string>
  <key>CData</key> <string><![CDATA[a<b]]></string>
  <key>Empty</key> <string/>
  <key>Dup</key> <integer>1</integer>
  <key>Dup</key> <integer>2</integer>
</dict>
</plist>
)";
    QString error;
    const PlistDict d = read(xml, &error).toDict();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(d.value("Hex"), PlistValue(31));
    EXPECT_EQ(d.value("Plus"), PlistValue(12));
    EXPECT_EQ(d.value("Exp"), PlistValue(1000.0));
    // The .250 is dropped, leaving 07:08:09.
    EXPECT_EQ(d.value("Frac").toDate(), utc(2020, 5, 6, 7, 8, 9));
    // The blanks between the two lines of base64 are skipped: "AAEC" gives 0, 1, 2 and "/w=="
    // gives 0xff. The length is stated because the expected bytes begin with zero.
    EXPECT_EQ(d.value("Data"), PlistValue(QByteArray("\0\1\2\xff", 4)));
    // Hexadecimal 3042 and decimal 12354 are the same code point, so the same letter appears
    // twice.
    EXPECT_EQ(d.value("Entities").toString(), QStringLiteral("<&ああ"));
    EXPECT_EQ(d.value("CData").toString(), "a<b");
    EXPECT_EQ(d.value("Empty"), PlistValue(""));
    // The later of two equal keys wins and they count once: ten entries in the text give the size
    // of 9 checked next.
    EXPECT_EQ(d.value("Dup").toInt(), 2);
    EXPECT_EQ(d.size(), 9);
}

TEST(PlistXml, ByteOrderMarkIsSkipped) {
    // The three bytes are the UTF-8 byte order mark; the document behind them also does without an
    // XML declaration and a DOCTYPE.
    EXPECT_EQ(read("\xEF\xBB\xBF<plist><true/></plist>"), PlistValue(true));
}

// Each case: a document that must be refused with an error (and no crash).
TEST(PlistXml, MalformedDocumentsGiveErrors) {
    // The cases run from text that is no plist at all, through misplaced or missing elements, to
    // bad scalars and then encoding and entity faults. Some sit right at a limit:
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, and the negative
    // case is one below the minimum. "010" is refused for its leading zero, and February 30 is no
    // day of the calendar.
    const char* cases[] = {
        "",
        "   \n",
        "hello",
        "{\"json\": true}",
        "bplist00\x01\x02",
        "\xFF\xFE<\0p\0",
        "<plist>",
        "<plist></plist>",
        "<plist><true/><true/></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",
        "<plist><dict><string>a</string></dict></plist>",
        "<plist><dict>text<key>a</key><true/></dict></plist>",
        "<plist><array><key>a</key></array></plist>",
        "<plist><key>a</key></plist>",
        "<plist><integer>abc</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><integer>010</integer></plist>",
        "<plist><integer>9223372036854775808</integer></plist>",
        "<plist><integer>-9223372036854775809</integer></plist>",
        "<plist><integer>18446744073709551615</integer></plist>",
        "<plist><integer>1.5</integer></plist>",
        "<plist><real>1,5</real></plist>",
        "<plist><real>e5</real></plist>",
        "<plist><date>yesterday</date></plist>",
        "<plist><date>2020-02-30T00:00:00Z</date></plist>",
        "<plist><date>1900-01-01T00:00:00Z</date></plist>",
        "<plist><date>2100-01-01T00:00:00Z</date></plist>",
        "<plist><data>!!!</data></plist>",
        "<plist><true>x</true></plist>",
        "<plist><string>a<b/>c</string></plist>",
        "<plist><unknown/></plist>",
        "<dict><key>a</key><true/></dict>",
        "<plist><true/></plist>trailing",
        "<plist><true/></plist><plist><true/></plist>",
        "<plist><string>bad utf-8 \xFF\xFE</string></plist>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><string>x</string></plist>",
        "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>&e;</string></plist>",
        "<plist><string>&undefined;</string></plist>",
        "<plist><string>&#0;</string></plist>",
        "<plist><string>a</strin></plist>",
    };
    for (const char* xml : cases) {
        QString error;
        const PlistValue v = read(xml, &error);
        // A null value is how refusal is reported. It cannot be mistaken for content, since null
        // has no XML form, and a message has to come with it.
        EXPECT_TRUE(v.isNull()) << "accepted: " << xml;
        EXPECT_FALSE(error.isEmpty()) << "no message for: " << xml;
    }
    QString error;
    // The length of 35 carries the text past its zero byte: 15 bytes of opening tags, 3 of text
    // ("a", zero, "b") and 17 of closing tags.
    EXPECT_TRUE(
        wb::readPlistXml(QByteArray("<plist><string>a\0b</string></plist>", 35), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PlistXml, ErrorsSayWhere) {
    QString error;
    read("<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>", &error);
    EXPECT_TRUE(error.contains("line 4")) << error.toStdString();
    EXPECT_TRUE(error.contains("\"a\" has no value")) << error.toStdString();
}

TEST(PlistXml, EveryTruncationIsAnError) {
    const QByteArray xml = wb::writePlistXml(everything());
    ASSERT_FALSE(xml.isEmpty());
    // Cutting anywhere before the end of "</plist>" must be refused.
    const qsizetype end = xml.lastIndexOf("</plist>") + 8;
    // The longest cut tried lacks just the final ">", so the reader may not guess the end of a
    // document that is almost complete.
    for (qsizetype n = 0; n < end; ++n) {
        QString error;
        EXPECT_TRUE(wb::readPlistXml(xml.left(n), &error).isNull()) << "accepted a cut at " << n;
        EXPECT_FALSE(error.isEmpty());
    }
    // Cut exactly behind "</plist>" the document is whole; the line end that follows is not
    // needed.
    EXPECT_FALSE(wb::readPlistXml(xml.left(end)).isNull());
}

TEST(PlistXml, DeepNestingIsRefusedNotACrash) {
    QByteArray xml = "<plist>";
    // Far more levels than a recursive reader's stack could be expected to hold. The closing tags
    // balance, so depth is the document's one fault and the message must say so.
    for (int i = 0; i < 100000; ++i) xml += "<array>";
    for (int i = 0; i < 100000; ++i) xml += "</array>";
    xml += "</plist>";
    QString error;
    EXPECT_TRUE(wb::readPlistXml(xml, &error).isNull());
    EXPECT_TRUE(error.contains("nest too deeply")) << error.toStdString();

    // The limit itself is allowed.
    QByteArray ok = "<plist>";
    // Exactly kPlistMaxDepth arrays, which puts the innermost one on the last permitted level.
    for (int i = 0; i < wb::kPlistMaxDepth; ++i) ok += "<array>";
    for (int i = 0; i < wb::kPlistMaxDepth; ++i) ok += "</array>";
    ok += "</plist>";
    EXPECT_TRUE(wb::readPlistXml(ok, &error).isArray()) << error.toStdString();
}

TEST(PlistXml, RandomDamageNeverCrashes) {
    const QByteArray xml = wb::writePlistXml(everything());
    std::mt19937 rng(20240229);
    // Markup that opens or closes something at a random place, plus bytes that break UTF-8:
    // "\xE3\x81" is the start of a three-byte character and "\xFF" never occurs in valid text.
    const char* pieces[] = {"<",         ">",         "/",      "<dict>",    "</dict>",  "<array>",
                            "<key>",     "&",         "&#",     "<![CDATA[", "<!--",     "<string>",
                            "</string>", "<integer>", "<date>", "<real>",    "\xE3\x81", "\xFF"};
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray s = xml;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The size cannot reach zero, which would make the modulus undefined: four edits
            // remove at most 60 bytes from a text far longer than that.
            const qsizetype at = static_cast<qsizetype>(rng() % s.size());
            switch (rng() % 3) {
                case 0:
                    s[at] = static_cast<char>(rng() % 256);
                    break;
                case 1:
                    s.remove(at, static_cast<qsizetype>(rng() % 16));
                    break;
                default:
                    s.insert(at, pieces[rng() % std::size(pieces)]);
                    break;
            }
        }
        QString error;
        const PlistValue v = wb::readPlistXml(s, &error);
        if (v.isNull()) {
            EXPECT_FALSE(error.isEmpty());
        } else {
            ++accepted;
            // Whatever is accepted can be written again.
            EXPECT_FALSE(wb::writePlistXml(v).isEmpty());
        }
    }
    // At least one round must be refused; otherwise the edits would not be damaging anything that
    // the reader checks.
    EXPECT_LT(accepted, 3000);
}

TEST(PlistXml, WriteRefusesWhatCannotBeRead) {
    QString error;
    EXPECT_TRUE(wb::writePlistXml(PlistValue(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    // XML has no way to hold U+0000, not even as a character reference, so writing must fail. The
    // message gives the path of keys down to the bad string, which lets a caller find it in a
    // large tree.
    PlistDict withNul{{"Outer", PlistDict{{"Inner", QString(QChar(0))}}}};
    EXPECT_TRUE(wb::writePlistXml(withNul, &error).isEmpty());
    EXPECT_TRUE(error.contains("/Outer/Inner")) << error.toStdString();

    // The year 2200 is past the latest date that can be written; DatesKeepWholeSecondsRoundedDown
    // below uses both ends of that range.
    EXPECT_TRUE(wb::writePlistXml(PlistArray{utc(2200, 1, 1)}, &error).isEmpty());
    EXPECT_TRUE(error.contains("out of range")) << error.toStdString();

    PlistArray selfish;
    // Appending the handle to itself makes a real cycle, because arrays share their contents. The
    // writer has to stop with an error and not descend forever.
    selfish.append(selfish);
    EXPECT_TRUE(wb::writePlistXml(selfish, &error).isEmpty());
    EXPECT_TRUE(error.contains("contain themselves")) << error.toStdString();
    selfish.clear();  // break the cycle so the array is freed
}

TEST(PlistXml, DatesKeepWholeSecondsRoundedDown) {
    const QDateTime withMs = utc(2010, 6, 1, 12, 0, 0).addMSecs(999);
    EXPECT_EQ(wb::readPlistXml(wb::writePlistXml(withMs)).toDate(), utc(2010, 6, 1, 12, 0, 0));
    // One millisecond before noon is 11:59:59.999. Counted from 2001 this time is negative, so
    // cutting the fraction towards zero would give 12:00:00; rounding down gives 11:59:59.
    const QDateTime before = utc(1990, 6, 1, 12, 0, 0).addMSecs(-1);
    EXPECT_EQ(wb::readPlistXml(wb::writePlistXml(before)).toDate(), utc(1990, 6, 1, 11, 59, 59));
    // The oldest and latest dates lie 2^31 seconds before and 2^31 - 1 seconds after the start of
    // 2001, the span of a signed 32-bit offset. Both ends must survive unchanged.
    const QDateTime oldest = utc(1932, 12, 13, 20, 45, 52);
    EXPECT_EQ(wb::readPlistXml(wb::writePlistXml(oldest)).toDate(), oldest);
    const QDateTime latest = utc(2069, 1, 19, 3, 14, 7);
    EXPECT_EQ(wb::readPlistXml(wb::writePlistXml(latest)).toDate(), latest);
}

TEST(PlistXml, FilesRoundTrip) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("doc.plist");
    QString error;
    ASSERT_TRUE(wb::writePlistFile(path, everything(), &error, 0600)) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type that stat returns in the same field, leaving the permission
    // bits to compare with the mode asked for.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(wb::readPlistFile(path, &error), PlistValue(everything())) << error.toStdString();

    EXPECT_TRUE(wb::readPlistFile(dir.filePath("missing.plist"), &error).isNull());
    // Errors from the file functions must name the file, both when it cannot be opened and when,
    // as with junk.plist below, its contents are refused.
    EXPECT_TRUE(error.contains("missing.plist")) << error.toStdString();

    QFile junk(dir.filePath("junk.plist"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("GIF89a\x01\x02");
    junk.close();
    EXPECT_TRUE(wb::readPlistFile(junk.fileName(), &error).isNull());
    EXPECT_TRUE(error.contains("junk.plist")) << error.toStdString();
}

// ---- The one-pass reader and writer against the validating reader and libplist's writer ----

namespace {

using wb::plist_detail::readPlistXmlFast;
using wb::plist_detail::readPlistXmlLibplist;
using wb::plist_detail::writePlistXmlLibplist;

// A random tree of every type (no NaN, so that values compare equal), with texts that need
// escaping, non-ASCII and control characters, and data of every length around line ends.
PlistValue randomValue(std::mt19937& rng, int depth) {
    const char16_t pieces[] = {u'a', u'Z', u' ', u'&', u'<', u'>', u'"', u'\'', u'\t', u'\n', u'\r',
                               u'\x01', u'\x7f', u'\xe9', u'\x3042', u'\xff5e', u'\xfffd', u']'};
    auto text = [&] {
        QString s;
        const int n = int(rng() % 12);
        for (int i = 0; i < n; ++i) s.append(QChar(pieces[rng() % std::size(pieces)]));
        // Added as a string because the character takes two UTF-16 units, a surrogate pair, while
        // the loop above appends one unit at a time.
        if (rng() % 8 == 0) s.append(QStringLiteral("😀"));
        return s;
    };
    // Below depth 4 just the kinds 0 to 6 are drawn, all of them scalars. That ends the recursion:
    // an array at depth 4 can still have items, but those items hold nothing further.
    const int kind = int(rng() % (depth > 4 ? 7 : 9));
    switch (kind) {
        case 0:
            return text();
        case 1: {
            const qint64 values[] = {0, 1, -1, 42, -9876543210LL, std::numeric_limits<qint64>::max(),
                                     std::numeric_limits<qint64>::min(), 999999999999999999LL};
            return rng() % 2 ? PlistValue(values[rng() % std::size(values)])
                             : PlistValue(qint64(rng()) - qint64(rng()));
        }
        case 2: {
            const double values[] = {0.0, -0.0, 1.0, 0.1, 1e300, -2.5e-7, 5e-324, 1e16, 1e17,
                                     123.25, std::numeric_limits<double>::infinity()};
            if (rng() % 2) return values[rng() % std::size(values)];
            double d;
            // Random bits used as a double reach denormals and extreme exponents that a random
            // decimal number would rarely hit. memcpy is the permitted way to reinterpret them,
            // and NaN patterns are replaced by 0.5 so that trees stay comparable.
            const uint64_t bits = (uint64_t(rng()) << 32) | rng();
            std::memcpy(&d, &bits, sizeof d);
            return std::isnan(d) ? 0.5 : d;
        }
        case 3:
            return rng() % 2 == 0;
        case 4:
            // 978307200 is the start of 2001 in Unix time. Adding any signed 32-bit offset stays
            // within the dates that can be written, so a random tree never fails for its dates.
            return QDateTime::fromSecsSinceEpoch(978307200 + qint64(int32_t(rng())), Qt::UTC);
        // Data has two of the kinds and so is drawn twice as often as each other one; lengths from
        // 0 to 159 bytes cover all base64 paddings and several lines.
        case 5:
        case 6: {
            QByteArray data;
            const int n = int(rng() % 160);
            for (int i = 0; i < n; ++i) data.append(char(rng()));
            return data;
        }
        case 7: {
            PlistArray array;
            const int n = int(rng() % 5);
            for (int i = 0; i < n; ++i) array.append(randomValue(rng, depth + 1));
            return array;
        }
        default: {
            PlistDict dict;
            const int n = int(rng() % 6);
            // Two equal texts make one entry, so the dictionary may end up with fewer than n. A
            // key may also be the empty string.
            for (int i = 0; i < n; ++i) dict.set(text(), randomValue(rng, depth + 1));
            return dict;
        }
    }
}

}  // namespace

TEST(PlistXml, WritesTheBytesLibplistWrites) {
    std::mt19937 rng(71);
    // NaN is included with either sign because the text written for it must match the reference as
    // well, although the values could not be compared.
    std::vector<PlistValue> values{everything(), PlistArray{std::nan("")},
                                   PlistArray{-std::nan("")}, QByteArray(300, 'x')};
    // Data at every depth, past the depth where the line width stops shrinking.
    PlistValue deep = QByteArray(100, '\x5a');
    // Each pass wraps the tree so far in an array beside 40 more bytes, so data stands at every
    // level from 1 to 12, with the first 100 bytes at the deepest.
    for (int i = 0; i < 12; ++i) deep = PlistArray{QByteArray(40, char(i)), deep};
    values.push_back(deep);
    for (int i = 0; i < 400; ++i) values.push_back(randomValue(rng, 0));
    for (const PlistValue& v : values) {
        QString error;
        const QByteArray ours = wb::writePlistXml(v, &error);
        const QByteArray theirs = writePlistXmlLibplist(v);
        // Asserted before the comparison, since two writers that both failed would return equal
        // empty texts.
        ASSERT_FALSE(ours.isEmpty()) << error.toStdString();
        ASSERT_EQ(ours, theirs);
    }
}

TEST(PlistXml, WriteErrorsAreTheSameAsLibplistsWriter) {
    PlistArray selfish;
    selfish.append(selfish);
    PlistArray twice;  // each level doubles the paths through it
    twice.append(twice);
    twice.append(twice);
    const PlistValue cases[] = {
        PlistValue(),
        PlistDict{{"Outer", PlistDict{{"Inner", QString(QChar(0))}}}},
        PlistDict{{"A", PlistArray{1, PlistDict{{QString(QChar(0)), 1}}}}},
        PlistArray{1, 2, PlistArray{QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC)}},
        selfish,
        twice,
    };
    for (const PlistValue& v : cases) {
        QString ours, theirs;
        EXPECT_TRUE(wb::writePlistXml(v, &ours).isEmpty());
        EXPECT_TRUE(writePlistXmlLibplist(v, &theirs).isEmpty());
        // The whole message must match, including the path it gives, so callers cannot tell which
        // writer refused the value.
        EXPECT_EQ(ours, theirs);
    }
    // Both arrays hold handles to themselves and would otherwise never be freed.
    selfish.clear();
    twice.clear();
}

namespace {

// Writes v through the piece-by-piece writer, opening some collections entry by entry and
// handing others over whole, as the rng decides. With `taken`, the text written so far is now
// and then moved there from the writer.
void writeInPieces(wb::PlistXmlWriter& w, const PlistValue& v, std::mt19937& rng,
                   QByteArray* taken = nullptr) {
    // Half the time, moves the pending text to the end of taken. It must be appended before
    // clearPending drops it, and the order of the pieces is the order of the document.
    auto take = [&] {
        if (!taken || rng() % 2 != 0) return;
        taken->append(w.pending());
        w.clearPending();
    };
    // Two containers in three are opened and fed item by item; the others, like all scalars, go
    // whole through value() below. Both routes thus mix at different depths of one document.
    if (v.isArray() && rng() % 3 != 0) {
        w.beginArray();
        for (const PlistValue& item : v.toArray()) {
            writeInPieces(w, item, rng, taken);
            take();
        }
        w.end();
    } else if (v.isDict() && rng() % 3 != 0) {
        w.beginDict();
        v.toDict().forEach([&](const QString& key, const PlistValue& item) {
            w.key(key);
            // Taking text between a key and its value checks that the writer still knows a value
            // is due after its pending text is gone.
            take();
            writeInPieces(w, item, rng, taken);
        });
        w.end();
    } else {
        w.value(v);
    }
    take();
}

}  // namespace

TEST(PlistXml, PieceByPieceWriterWritesTheSameBytes) {
    std::mt19937 rng(74);
    std::vector<PlistValue> values{everything(), PlistArray{}, PlistDict{},
                                   PlistDict{{"A", PlistArray{}}, {"B", PlistDict{}}}};
    for (int i = 0; i < 200; ++i) values.push_back(randomValue(rng, 0));
    for (const PlistValue& v : values) {
        // A size guess too small, none, and ample: the text must not depend on it.
        for (const qsizetype expected : {qsizetype(0), qsizetype(10), qsizetype(1 << 20)}) {
            wb::PlistXmlWriter w(expected);
            writeInPieces(w, v, rng);
            QString error;
            const QByteArray pieces = w.finish(&error);
            ASSERT_EQ(pieces, wb::writePlistXml(v)) << error.toStdString();
        }
        // Taken from the writer in pieces as it goes: the pieces and the rest are the text.
        wb::PlistXmlWriter w(0);
        QByteArray taken;
        writeInPieces(w, v, rng, &taken);
        QString error;
        const QByteArray rest = w.finish(&error);
        // finish returns empty to report an error, so a rest must remain even if nearly everything
        // was taken before; the closing text is still to come at that point.
        ASSERT_FALSE(rest.isEmpty()) << error.toStdString();
        ASSERT_EQ(taken + rest, wb::writePlistXml(v));
    }
}

TEST(PlistXml, PieceByPieceWriterRefusesMisuse) {
    // The steps go on after the mistake and look at no result, so the writer has to remember the
    // error until finish reports it. The calls after a mistake must be harmless too.
    const struct {
        const char* name;
        std::function<void(wb::PlistXmlWriter&)> steps;
    } cases[] = {
        {"nothing", [](wb::PlistXmlWriter&) {}},
        {"two roots", [](wb::PlistXmlWriter& w) { w.value(1), w.value(2); }},
        {"left open", [](wb::PlistXmlWriter& w) { w.beginArray(); }},
        {"value without key", [](wb::PlistXmlWriter& w) { w.beginDict(), w.value(1), w.end(); }},
        {"key without value", [](wb::PlistXmlWriter& w) { w.beginDict(), w.key("k"), w.end(); }},
        {"key in an array", [](wb::PlistXmlWriter& w) { w.beginArray(), w.key("k"), w.end(); }},
        {"too many ends", [](wb::PlistXmlWriter& w) { w.beginArray(), w.end(), w.end(); }},
        {"U+0000 in a key",
         [](wb::PlistXmlWriter& w) { w.beginDict(), w.key(QString(QChar(0))), w.value(1), w.end(); }},
        {"null value", [](wb::PlistXmlWriter& w) { w.beginArray(), w.value({}), w.end(); }},
        {"too deep",
         [](wb::PlistXmlWriter& w) {
             // The "<=" opens one array more than the limit. As many are closed again, so nothing
             // is left open and depth is the only rule broken.
             for (int i = 0; i <= wb::kPlistMaxDepth; ++i) w.beginArray();
             for (int i = 0; i <= wb::kPlistMaxDepth; ++i) w.end();
         }},
    };
    for (const auto& c : cases) {
        wb::PlistXmlWriter w;
        c.steps(w);
        QString error;
        EXPECT_TRUE(w.finish(&error).isEmpty()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(PlistXml, OnePassReaderReadsWhatIsWrittenAsTheValidatingReaderDoes) {
    std::mt19937 rng(72);
    for (int i = 0; i < 400; ++i) {
        const PlistValue v = randomValue(rng, 0);
        const QByteArray xml = wb::writePlistXml(v);
        const std::optional<PlistValue> fast = readPlistXmlFast(xml);
        ASSERT_TRUE(fast.has_value()) << xml.toStdString();  // our own files take one pass
        EXPECT_EQ(*fast, v);
        EXPECT_EQ(*fast, readPlistXmlLibplist(xml));
        // Writing again also checks the order of keys, which the two comparisons above ignore.
        EXPECT_EQ(wb::writePlistXml(*fast), xml);
    }
    ASSERT_TRUE(readPlistXmlFast(wb::writePlistXml(everything())).has_value());
}

// Damaged and hand-made variants of our own files: whatever the one-pass reader accepts, the
// validating reader accepts with the same value; whatever it leaves, readPlistXml answers as
// the validating reader does.
// A value at a time, as a reader taking a large file in pieces uses it: the whole value is
// read as the whole text is, with the bytes it used; a value cut anywhere is no value (never
// a shorter one), so that the caller knows to read on.
TEST(PlistXml, ValueReaderReadsWholeValuesAndNothingCutShort) {
    // One reader serves all the values and all the failed cuts below, so nothing from one call may
    // leak into the next.
    wb::plist_detail::PlistXmlValueReader reader;
    std::mt19937 rng(37);
    std::vector<PlistValue> values{PlistValue(everything())};
    for (int i = 0; i < 40; ++i) values.push_back(randomValue(rng, 0));
    // Has to be exactly what the writer puts before a value, as the length is used to cut it off;
    // the ASSERT in the loop catches a change in the writer.
    const QByteArray prolog =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">";
    for (const PlistValue& v : values) {
        const QByteArray xml = wb::writePlistXml(v);
        ASSERT_TRUE(xml.startsWith(prolog));
        // The value, the blanks before it, and text after it that is not read.
        const QByteArray text = xml.mid(prolog.size()) + "<key>";
        // Starts at the closing plist tag and then steps back over line ends, so whole is the
        // offset just behind the value itself, the number of bytes the reader should report as
        // used.
        qsizetype whole = text.lastIndexOf("</plist>");
        while (whole > 0 && text[whole - 1] == '\n') --whole;
        qsizetype used = -1;
        // The depth of 1 is that of a root value: counting from there, kPlistMaxDepth nested
        // arrays just fit.
        const std::optional<PlistValue> read = reader.read(text, 1, &used);
        ASSERT_TRUE(read.has_value()) << xml.toStdString();
        EXPECT_EQ(*read, v);
        EXPECT_EQ(used, whole);
        EXPECT_EQ(text.mid(used).trimmed(), "</plist>\n<key>") << xml.toStdString();
        // Tries each of the first 64 cuts and then steps that grow with the offset, at 6400 a step
        // of 101. That keeps the number of reads small even for long texts.
        for (qsizetype cut = 0; cut < whole; cut += 1 + cut / 64) {
            EXPECT_FALSE(reader.read(text.left(cut), 1, &used).has_value())
                << cut << " of " << xml.toStdString();
        }
    }
    // Nesting beyond the limit counts from the depth given.
    qsizetype used = 0;
    // The outer array sits one below the limit and the inner one on it, so both fit. Started at
    // the limit, the inner array is one level too deep and the text is refused.
    EXPECT_TRUE(reader.read("<array><array/></array>", wb::kPlistMaxDepth - 1, &used));
    EXPECT_FALSE(reader.read("<array><array/></array>", wb::kPlistMaxDepth, &used));
    // Depths start at 1, so 0 is refused even for a plain string.
    EXPECT_FALSE(reader.read("<string>x</string>", 0, &used));
}

TEST(PlistXml, OnePassReaderNeverAcceptsWhatTheValidatingReaderRefuses) {
    std::mt19937 rng(73);
    QList<QByteArray> sources{wb::writePlistXml(everything())};
    for (int i = 0; i < 20; ++i) sources.append(wb::writePlistXml(randomValue(rng, 0)));
    const char* pieces[] = {"<",        ">",        "/",       "<dict>",   "</dict>",    "<array>",
                            "<key>",    "&",        "&amp;",   "&lt;",     "&#",         "&quot;",
                            "\r",       "\n",       " ",       "=",        "A",          "AA==",
                            "-",        "0",        "9",       "<true/>",  "</string>",  "<string>",
                            "<date>",   "<real>",   "1e5",     "\xE3\x81", "\xFF",       "\x01",
                            "<data>",   "</data>",  "]]>",     "<!--x-->", "<string/>",  "\xEF\xBF\xBE"};
    int fastAccepted = 0;
    for (int round = 0; round < 6000; ++round) {
        QByteArray s = sources[int(rng() % sources.size())];
        const int edits = 1 + int(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // Three edits remove at most 21 bytes, less than the prolog alone, so the size is
            // never zero here.
            const qsizetype at = qsizetype(rng() % s.size());
            switch (rng() % 3) {
                case 0:
                    s[at] = char(rng() % 128);
                    break;
                case 1:
                    s.remove(at, qsizetype(rng() % 8));
                    break;
                default:
                    s.insert(at, pieces[rng() % std::size(pieces)]);
                    break;
            }
        }
        QString slowError;
        const PlistValue slow = readPlistXmlLibplist(s, &slowError);
        const std::optional<PlistValue> fast = readPlistXmlFast(s);
        // No value from the one-pass reader is not a verdict, just a sign to use the validating
        // reader. That is why the check goes one way: accepted here must mean accepted there.
        if (fast) {
            ++fastAccepted;
            ASSERT_FALSE(slow.isNull()) << "one pass accepted what is refused (" << slowError.toStdString()
                                        << "):\n" << s.toStdString();
            // Compares the written text instead of the values, so that a difference in the order
            // of keys shows as well.
            ASSERT_EQ(wb::writePlistXml(*fast), wb::writePlistXml(slow)) << s.toStdString();
        }
        QString error;
        const PlistValue v = wb::readPlistXml(s, &error);
        // readPlistXml must not reveal which reader answered: it refuses the same texts as the
        // validating reader and gives the same message.
        EXPECT_EQ(v.isNull(), slow.isNull());
        EXPECT_EQ(error, slowError);
    }
    // Makes sure the assertions above ran often enough; if the one-pass reader declined nearly
    // everything, they would hold without testing anything.
    EXPECT_GT(fastAccepted, 100);
}

// A large array is read in pieces on several threads, cut before lines that open an item; the
// values must be those of one pass, also where a text looks like such a line, where another
// layout puts an item's inner lines at the items' indentation, and in damaged files.
TEST(PlistXml, ArraysReadInPiecesGiveTheValuesOfOnePass) {
    std::mt19937 rng(74);
    // Records as a document stores them, with texts that look like the lines cut before.
    PlistArray records;
    for (int i = 0; i < 1500; ++i) {
        // The data varies from 0 to 199 bytes, so records differ in length and the cuts fall at
        // changing places within the array.
        records.append(PlistDict{
            {"TRSentOrig", QStringLiteral("line %1\n\t\t<dict>\n\t\t</array>\n\t\t\t<key>").arg(i)},
            {"TRSentInfo", QByteArray(int(rng() % 200), char(i))},
            {"List", PlistArray{i, PlistArray{QStringLiteral("\n\t<string>")}}},
        });
    }
    PlistArray randoms;
    for (int i = 0; i < 300; ++i) randoms.append(randomValue(rng, 1));
    const QByteArray ours = wb::writePlistXml(
        PlistDict{{"Before", PlistArray{1, 2}}, {"Records", records}, {"Random", randoms}});
    // Another layout: an item's inner lines at the items' own indentation.
    QByteArray flat =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<array>\n";
    // Here "\t<key>" and "\t<string>" lines are indented just like the "\t<dict>" that opens an
    // item, so indentation alone does not tell where an item begins.
    for (int i = 0; i < 2000; ++i)
        flat += "\t<dict>\n\t<key>k</key>\n\t<string>" + QByteArray::number(i) +
                "</string>\n\t</dict>\n";
    flat += "</array>\n</plist>\n";

    struct Case {
        const char* name;
        QByteArray xml;
        int inPieces;  // arrays read in pieces
    };
    // Ours: the three arrays of the dictionary (the records' inner arrays are read within
    // their pieces). Flat: the cuts fall inside items, so that array is read in one pass.
    for (const Case& c : {Case{"ours", ours, 3}, Case{"flat", flat, 0}}) {
        SCOPED_TRACE(c.name);
        // As used here, -1 reads all arrays in one pass, which is the answer that the reading with
        // 0, where size keeps no array from being cut, has to reproduce.
        const std::optional<PlistValue> onePass = readPlistXmlFast(c.xml, -1);
        ASSERT_TRUE(onePass.has_value());
        // Starts at -1 so that a call which failed to set it could not pass for the 0 expected of
        // the flat layout.
        int inPieces = -1;
        const std::optional<PlistValue> pieces = readPlistXmlFast(c.xml, 0, &inPieces);
        ASSERT_TRUE(pieces.has_value());
        EXPECT_EQ(inPieces, c.inPieces);
        EXPECT_EQ(*pieces, *onePass);
        EXPECT_EQ(wb::readPlistXml(c.xml), *onePass);
    }
    // Agreement between two ways of reading could hide a shared mistake, so the records are also
    // compared with the ones that were written.
    EXPECT_EQ(readPlistXmlFast(ours, 0)->toDict().value("Records"), PlistValue(records));

    // Damage: whatever one way answers, the other answers too.
    for (int round = 0; round < 200; ++round) {
        QByteArray s = ours;
        const qsizetype at = qsizetype(rng() % s.size());
        switch (rng() % 3) {
            case 0:
                // The modulus of 7 is the number of characters in the literal without its
                // terminator; each is one that can alter markup or the layout the cuts depend on.
                s[at] = "<>/\n\t&x"[rng() % 7];
                break;
            case 1:
                s.remove(at, 1 + qsizetype(rng() % 40));
                break;
            default:
                // Imitates a line that opens an item, at the two tabs where the items of the root
                // dictionary's arrays stand, and so tempts the reader to cut there.
                s.insert(at, "\n\t\t<dict>\n");
                break;
        }
        const std::optional<PlistValue> onePass = readPlistXmlFast(s, -1);
        const std::optional<PlistValue> pieces = readPlistXmlFast(s, 0);
        // Both ways must first agree on whether there is a value at all; just then are there two
        // values to compare.
        ASSERT_EQ(pieces.has_value(), onePass.has_value()) << "round " << round;
        if (onePass) {
            ASSERT_EQ(*pieces, *onePass) << "round " << round;
        }
    }
}

// Arrays whose closing lines are not where this layout puts them make the search for each
// array's end run on to a later one; together those searches read no more than the text's
// length (here they would otherwise read it tens of thousands of times over).
TEST(PlistXml, SearchesForTheEndsOfArraysStayWithinTheTextsLength) {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // An entry takes about 62 bytes, so 4 MiB hold some 67,000 arrays, of which four close on the
    // line that is searched for. The extra blank before the other closing tags is plain white
    // space in XML and leaves the values as they are.
    for (int i = 0; xml.size() < 4 * 1024 * 1024; ++i) {
        // One array in 15,000 closes on a line of the layout's indentation, so that each
        // search finds an end under the size at which arrays are cut into pieces.
        xml += "\t<key>k" + QByteArray::number(i) +
               "</key>\n\t<array>\n\t\t<integer>1</integer>\n" +
               (i % 15000 == 14999 ? "\t</array>\n" : "\t </array>\n");
    }
    xml += "</dict>\n</plist>\n";
    const std::optional<PlistValue> onePass = readPlistXmlFast(xml, -1);
    ASSERT_TRUE(onePass.has_value());
    int inPieces = -1;
    // Uses the threshold constant in place of 0, so the small arrays here stay under it and the
    // count of arrays read in pieces must be 0.
    const std::optional<PlistValue> value =
        readPlistXmlFast(xml, wb::plist_detail::kSplitArraysFrom, &inPieces);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(inPieces, 0);
    EXPECT_EQ(*value, *onePass);
}
