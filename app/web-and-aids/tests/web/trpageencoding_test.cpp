// The page's encoding: what the page translator is handed for pages in every encoding.
#include <gtest/gtest.h>
#include <iconv.h>

#include <QByteArray>
#include <QString>

#include "wb/webaids/web/trpageencoding.h"

namespace {

using wb::webaids::web::TRDecodePage;
using wb::webaids::web::TRPageAsShiftJIS;

// The UTF-8 text in another encoding (iconv), for building pages.
QByteArray encode(const QString& text, const char* to) {
    // The input is taken as UTF-8 bytes because the converter below is opened to read from UTF-8.
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open(to, "UTF-8");
    // Four bytes for each input byte, with 16 to spare for the escape sequences of ISO-2022-JP.
    QByteArray out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.constData());
    std::size_t inLeft = std::size_t(utf8.size());
    char* o = out.data();
    std::size_t outLeft = std::size_t(out.size());
    // Moves both pointers on and counts both remainders down; outLeft is what gives the length of
    // the result later.
    iconv(cd, &in, &inLeft, &o, &outLeft);
    // A call without input writes the closing shift sequence. ISO-2022-JP needs it to return to
    // ASCII when the text ends in Japanese.
    iconv(cd, nullptr, nullptr, &o, &outLeft);
    iconv_close(cd);
    // Cuts off the unused tail, which would otherwise stay in the page as NUL bytes.
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}

QString page(const QString& charset, const QString& body) {
    // An empty charset leaves the whole meta element out, which makes the page undeclared rather
    // than declared with an empty name.
    const QString meta = charset.isEmpty()
                             ? QString()
                             : QStringLiteral("<meta http-equiv=\"Content-Type\" "
                                              "content=\"text/html; charset=%1\">")
                                   .arg(charset);
    // Both values go in with one arg() call, so a percent sign and digit inside the body is not
    // taken for a placeholder.
    return QStringLiteral("<html><head>%1<title>T</title></head><body><p>%2</p></body></html>")
        .arg(meta, body);
}

TEST(TRPageEncodingTest, ReadsEachEncodingDeclaredOrNot) {
    // Mixes kanji, hiragana and katakana, so that the undeclared pages carry enough Japanese to be
    // told apart by their bytes alone.
    const QString japanese = QStringLiteral("これは日本語のページです。カタカナも。");
    struct Case {
        const char* name;
        const char* iconvName;
        const char* label;  // the meta charset; empty: undeclared
        const char* expected;
    };
    const Case cases[] = {
        {"UTF-8 declared", "UTF-8", "UTF-8", "UTF-8"},
        {"UTF-8 undeclared", "UTF-8", "", "UTF-8"},
        {"EUC-JP declared", "EUC-JP", "EUC-JP", "EUC-JP"},
        {"EUC-JP undeclared", "EUC-JP", "", "EUC-JP"},
        {"Shift_JIS declared", "CP932", "Shift_JIS", "Shift_JIS"},
        {"Shift_JIS undeclared", "CP932", "", "Shift_JIS"},
        {"ISO-2022-JP declared", "ISO-2022-JP", "iso-2022-jp", "ISO-2022-JP"},
        {"ISO-2022-JP undeclared", "ISO-2022-JP", "", "ISO-2022-JP"},
    };
    for (const Case& c : cases) {
        const QString text = page(QLatin1String(c.label), japanese);
        const auto decoded = TRDecodePage(encode(text, c.iconvName));
        EXPECT_EQ(decoded.encoding, QLatin1String(c.expected)) << c.name;
        // The whole page is compared, markup included, so a single character decoded wrongly fails
        // the case.
        EXPECT_EQ(decoded.text, text) << c.name;
        EXPECT_TRUE(decoded.japanese) << c.name;
        // Written as code page 932 with nothing lost.
        EXPECT_EQ(TRPageAsShiftJIS(decoded.text, decoded.japanese), encode(text, "CP932"))
            << c.name;
    }
}

// Byte 0x92 is the right single quotation mark in windows-1252 but a control character in strict
// ISO-8859-1. All four pages must therefore be read as windows-1252, also where the label says
// iso-8859-1, and the mark must come out as the reference &#8217;.
TEST(TRPageEncodingTest, WesternPagesKeepToAscii) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* httpCharset;
    };
    // Spliced into the page after toLatin1(), so the raw byte gets there without passing through a
    // QString.
    const QByteArray dont = "Don\x92t stop.";
    const Case cases[] = {
        {"windows-1252 declared", page(QStringLiteral("windows-1252"), {}).toLatin1().replace("<p>", "<p>" + dont), ""},
        {"iso-8859-1 declared", page(QStringLiteral("iso-8859-1"), {}).toLatin1().replace("<p>", "<p>" + dont), ""},
        {"undeclared", page({}, {}).toLatin1().replace("<p>", "<p>" + dont), ""},
        {"HTTP charset over a wrong meta", page(QStringLiteral("utf-8"), {}).toLatin1().replace("<p>", "<p>" + dont), "ISO-8859-1"},
    };
    for (const Case& c : cases) {
        const auto decoded = TRDecodePage(c.bytes, QLatin1String(c.httpCharset));
        EXPECT_EQ(decoded.encoding, QStringLiteral("windows-1252")) << c.name;
        EXPECT_FALSE(decoded.japanese) << c.name;
        const QByteArray sjis = TRPageAsShiftJIS(decoded.text, decoded.japanese);
        EXPECT_TRUE(sjis.contains("<p>Don&#8217;t stop.</p>")) << c.name << ": " << sjis.constData();
        // Where char is signed, a byte from 0x80 up is negative, so this finds anything beyond
        // ASCII.
        for (char b : sjis) EXPECT_GE(b, 0) << c.name << ": not ASCII";
    }
}

TEST(TRPageEncodingTest, ByteOrderMarksAreDropped) {
    const QString text = page({}, QStringLiteral("Hello “there”."));
    // The mark FF FE announces little-endian units, while utf16() gives them in the machine's own
    // order, so the sample fits a little-endian machine. The explicit length 2 counts the mark's
    // bytes.
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2) +
                             QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                        text.size() * 2);
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), utf16}) {
        const auto decoded = TRDecodePage(bytes);
        EXPECT_EQ(decoded.text, text) << decoded.encoding.toStdString();
        const QByteArray sjis = TRPageAsShiftJIS(decoded.text, decoded.japanese);
        EXPECT_TRUE(sjis.startsWith("<html>")) << sjis.constData();
        // 65279 is U+FEFF, the mark itself. Left in the text, it would show up here as a
        // reference, since the code page has no such character.
        EXPECT_FALSE(sjis.contains("&#65279;"));
        EXPECT_TRUE(sjis.contains("Hello &#8220;there&#8221;.")) << sjis.constData();
    }
}

TEST(TRPageEncodingTest, DeclaredEucJpWinsOverValidUtf8) {
    // These bytes are valid UTF-8 ("é" twice) and valid EUC-JP.
    const QByteArray bytes =
        page(QStringLiteral("EUC-JP"), {}).toLatin1().replace("<p>", "<p>\xC3\xA9\xC3\xA9");
    const auto decoded = TRDecodePage(bytes);
    // Were the bytes tried as UTF-8 before the label was looked at, they would decode without
    // error and the declared encoding would lose.
    EXPECT_EQ(decoded.encoding, QStringLiteral("EUC-JP"));
    EXPECT_FALSE(decoded.text.contains(QStringLiteral("éé")));
}

TEST(TRPageEncodingTest, CharactersOutsideTheCodePageBecomeReferences) {
    // The emoji takes two UTF-16 units but must give one reference, 128512, which is 0x1F600. The
    // snowman is 9731 and the accented e 233, while the kanji exist in the code page and stay as
    // bytes.
    const QString text = QStringLiteral("日本 \U0001F600 ☃ é");
    EXPECT_EQ(TRPageAsShiftJIS(text, true),
              encode(QStringLiteral("日本 "), "CP932") + "&#128512; &#9731; &#233;");
}

}  // namespace

namespace {

// The page translator's one call gives the bytes of the two steps, whatever the page: the
// pages of ASCII alone, passed through unconverted, included.
TEST(TRPageEncodingTest, OneCallGivesTheTwoStepsBytes) {
    using wb::webaids::web::TRPageBytesAsShiftJIS;
    // Backslash and tilde are included because some Shift_JIS tables map those two byte values to
    // other characters; here they must come through unchanged.
    const QString ascii = QStringLiteral("Back\\slash, tilde~, yen? <b>Bold</b> &amp; \"quotes\".");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString http;
    };
    // Several cases look like plain ASCII but test the shortcut: a UTF-16 label on single-byte
    // text, an ISO-2022-JP escape whose bytes all lie below 0x80, and a NUL inside the page. The
    // NUL page gives its length, 10, because a C string would end at the fourth character.
    const Case cases[] = {
        {"ascii, nothing declared", page({}, ascii).toLatin1(), {}},
        {"ascii, UTF-8 declared", page(QStringLiteral("utf-8"), ascii).toLatin1(), {}},
        {"ascii, Shift_JIS declared", page(QStringLiteral("Shift_JIS"), ascii).toLatin1(), {}},
        {"ascii, EUC-JP over HTTP", page({}, ascii).toLatin1(), QStringLiteral("euc-jp")},
        {"ascii, windows-1252 over HTTP", page({}, ascii).toLatin1(), QStringLiteral("windows-1252")},
        {"ascii, UTF-16 declared", page(QStringLiteral("utf-16"), ascii).toLatin1(), {}},
        {"ascii, Unicode declared in capitals", page(QStringLiteral("UNICODE"), ascii).toLatin1(), {}},
        {"ascii, UTF-16BE over HTTP", page({}, ascii).toLatin1(), QStringLiteral("UTF-16BE")},
        {"ascii with an escape", "<p>\x1B$B$\"\x1B(B</p>", {}},
        {"ascii with a NUL", QByteArray("<p>a\0b</p>", 10), {}},
        {"UTF-8 quotation marks", page({}, QStringLiteral("Don\u2019t \u201Cquote\u201D")).toUtf8(), {}},
        {"Windows-1252 quotation mark", "<p>Don\x92t</p>", {}},
        {"Japanese in UTF-8", page({}, QStringLiteral("\u65E5\u672C\u8A9E\u306E\u6587")).toUtf8(), {}},
        {"Japanese in EUC-JP", encode(page(QStringLiteral("euc-jp"), QStringLiteral("\u3072\u3089\u304C\u306A")), "EUC-JP"), {}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        const auto text = TRDecodePage(c.bytes, c.http);
        // The expected bytes come from the two separate steps, so this checks that both ways
        // agree; what the bytes should be is the business of the tests above.
        EXPECT_EQ(TRPageBytesAsShiftJIS(c.bytes, c.http), TRPageAsShiftJIS(text.text, text.japanese)) << c.name;
    }
}

}  // namespace
