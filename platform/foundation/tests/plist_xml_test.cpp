#include "wb/plist_xml.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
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
    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary.append(static_cast<char>(i));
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
    EXPECT_TRUE(xml.contains("<key>TRSentTran</key>\n\t<string>これはペンです。</string>"));
    const PlistValue back = wb::readPlistXml(xml, &error);
    ASSERT_TRUE(back.isDict()) << error.toStdString();
    EXPECT_EQ(back, PlistValue(original));
    EXPECT_EQ(back.toDict().keys(), original.keys());  // file order is kept
    // And it is stable: writing what was read gives the same bytes.
    EXPECT_EQ(wb::writePlistXml(back), xml);
}

TEST(PlistXml, ScalarRootsRoundTrip) {
    for (const PlistValue& v :
         {PlistValue("text"), PlistValue(7), PlistValue(1.25), PlistValue(true),
          PlistValue(utc(2001, 1, 1)), PlistValue(QByteArray("\xff")), PlistValue(PlistArray{})}) {
        const PlistValue back = wb::readPlistXml(wb::writePlistXml(v));
        EXPECT_EQ(back, v) << PlistValue::typeName(v.type());
    }
}

TEST(PlistXml, NaNIsWrittenAndReadAsNaN) {
    const PlistValue back = wb::readPlistXml(wb::writePlistXml(PlistArray{std::nan("")}));
    EXPECT_TRUE(std::isnan(back.toArray().at(0).toReal()));
}

TEST(PlistXml, ReadsWhatOtherWritersWrite) {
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
    EXPECT_EQ(d.value("Frac").toDate(), utc(2020, 5, 6, 7, 8, 9));
    EXPECT_EQ(d.value("Data"), PlistValue(QByteArray("\0\1\2\xff", 4)));
    EXPECT_EQ(d.value("Entities").toString(), QStringLiteral("<&ああ"));
    EXPECT_EQ(d.value("CData").toString(), "a<b");
    EXPECT_EQ(d.value("Empty"), PlistValue(""));
    EXPECT_EQ(d.value("Dup").toInt(), 2);
    EXPECT_EQ(d.size(), 9);
}

TEST(PlistXml, ByteOrderMarkIsSkipped) {
    EXPECT_EQ(read("\xEF\xBB\xBF<plist><true/></plist>"), PlistValue(true));
}

// Each case: a document that must be refused with an error (and no crash).
TEST(PlistXml, MalformedDocumentsGiveErrors) {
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
        EXPECT_TRUE(v.isNull()) << "accepted: " << xml;
        EXPECT_FALSE(error.isEmpty()) << "no message for: " << xml;
    }
    QString error;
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
    for (qsizetype n = 0; n < end; ++n) {
        QString error;
        EXPECT_TRUE(wb::readPlistXml(xml.left(n), &error).isNull()) << "accepted a cut at " << n;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(wb::readPlistXml(xml.left(end)).isNull());
}

TEST(PlistXml, DeepNestingIsRefusedNotACrash) {
    QByteArray xml = "<plist>";
    for (int i = 0; i < 100000; ++i) xml += "<array>";
    for (int i = 0; i < 100000; ++i) xml += "</array>";
    xml += "</plist>";
    QString error;
    EXPECT_TRUE(wb::readPlistXml(xml, &error).isNull());
    EXPECT_TRUE(error.contains("nest too deeply")) << error.toStdString();

    // The limit itself is allowed.
    QByteArray ok = "<plist>";
    for (int i = 0; i < wb::kPlistMaxDepth; ++i) ok += "<array>";
    for (int i = 0; i < wb::kPlistMaxDepth; ++i) ok += "</array>";
    ok += "</plist>";
    EXPECT_TRUE(wb::readPlistXml(ok, &error).isArray()) << error.toStdString();
}

TEST(PlistXml, RandomDamageNeverCrashes) {
    const QByteArray xml = wb::writePlistXml(everything());
    std::mt19937 rng(20240229);
    const char* pieces[] = {"<",         ">",         "/",      "<dict>",    "</dict>",  "<array>",
                            "<key>",     "&",         "&#",     "<![CDATA[", "<!--",     "<string>",
                            "</string>", "<integer>", "<date>", "<real>",    "\xE3\x81", "\xFF"};
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray s = xml;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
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
    EXPECT_LT(accepted, 3000);
}

TEST(PlistXml, WriteRefusesWhatCannotBeRead) {
    QString error;
    EXPECT_TRUE(wb::writePlistXml(PlistValue(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    PlistDict withNul{{"Outer", PlistDict{{"Inner", QString(QChar(0))}}}};
    EXPECT_TRUE(wb::writePlistXml(withNul, &error).isEmpty());
    EXPECT_TRUE(error.contains("/Outer/Inner")) << error.toStdString();

    EXPECT_TRUE(wb::writePlistXml(PlistArray{utc(2200, 1, 1)}, &error).isEmpty());
    EXPECT_TRUE(error.contains("out of range")) << error.toStdString();

    PlistArray selfish;
    selfish.append(selfish);
    EXPECT_TRUE(wb::writePlistXml(selfish, &error).isEmpty());
    EXPECT_TRUE(error.contains("contain themselves")) << error.toStdString();
    selfish.clear();  // break the cycle so the array is freed
}

TEST(PlistXml, DatesKeepWholeSecondsRoundedDown) {
    const QDateTime withMs = utc(2010, 6, 1, 12, 0, 0).addMSecs(999);
    EXPECT_EQ(wb::readPlistXml(wb::writePlistXml(withMs)).toDate(), utc(2010, 6, 1, 12, 0, 0));
    const QDateTime before = utc(1990, 6, 1, 12, 0, 0).addMSecs(-1);
    EXPECT_EQ(wb::readPlistXml(wb::writePlistXml(before)).toDate(), utc(1990, 6, 1, 11, 59, 59));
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
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(wb::readPlistFile(path, &error), PlistValue(everything())) << error.toStdString();

    EXPECT_TRUE(wb::readPlistFile(dir.filePath("missing.plist"), &error).isNull());
    EXPECT_TRUE(error.contains("missing.plist")) << error.toStdString();

    QFile junk(dir.filePath("junk.plist"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("GIF89a\x01\x02");
    junk.close();
    EXPECT_TRUE(wb::readPlistFile(junk.fileName(), &error).isNull());
    EXPECT_TRUE(error.contains("junk.plist")) << error.toStdString();
}
