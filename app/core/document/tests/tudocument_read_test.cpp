// Opening files: the decoding chains, the encoding tags, the type dispatch with the open
// panel's choices, rich text, Word files through a converter, PDF through the filter.

#include "wb/tudocument_read.h"

#include <iconv.h>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "document_fixture.h"
#include "wb/app/trpagelift.h"
#include "wb/rtf_reader.h"
#include "wb/string_tables.h"
#include "wb/text_decoding.h"

namespace {

// Converts the text from UTF-8 to the named charset and returns just the bytes written. The iconv
// results are not looked at, so a caller must name a charset that iconv knows and pass text which
// that charset can hold.
QByteArray encoded(const QString& text, const char* charset) {
    // Test fixtures through iconv's reverse direction.
    QByteArray out;
    QFile tmp;
    (void)tmp;
    iconv_t cd = iconv_open(charset, "UTF-8");
    QByteArray in = text.toUtf8();
    // Four output bytes for each UTF-8 input byte, plus 16 to spare for the escape sequences of
    // stateful charsets. Two kanji are 6 bytes of UTF-8 and get a buffer of 40; in ISO-2022-JP
    // they need 10, that is 4 bytes of text and two 3-byte escapes.
    out.resize(in.size() * 4 + 16);
    char* ip = in.data();
    size_t il = size_t(in.size());
    char* op = out.data();
    size_t ol = size_t(out.size());
    iconv(cd, &ip, &il, &op, &ol);
    // The call with null input flushes the shift state. ISO-2022-JP needs it to write the escape
    // back to ASCII; without it the sample would end in the middle of its two-byte mode.
    iconv(cd, nullptr, nullptr, &op, &ol);
    iconv_close(cd);
    // iconv counts ol down as it writes, so what is left in it is the unused tail of the buffer.
    out.resize(out.size() - qsizetype(ol));
    return out;
}

// Shared ground for the reading tests: a temporary folder for their files, and a reset of the
// process-wide settings that they change.
class ReadTest : public DocumentTest {
protected:
    // The open choices, the Word converter and the PDF child settings are shared objects that
    // outlive a test. Each is put back to its default value here, so a test may change them
    // freely, even one that leaves early on a failed ASSERT.
    void TearDown() override {
        TUOpenChoices::shared() = TUOpenChoices();
        TUWordConverter::shared() = TUWordConverter();
        TRPagelift::child() = TRPagelift::Child();
        DocumentTest::TearDown();
    }
    // Writes the bytes into the temporary folder and returns the full path. The QFile closes when
    // the function returns, so the content is on disk before a reader opens it. A name used twice
    // is overwritten, which lets a loop reuse one name.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Joins the original side of the pairs in order with nothing between them, so three pairs s0,
    // s1 and s2 give "s0s1s2". Translations are left out.
    static QString allText(TUDocument& doc) {
        QString text;
        for (const auto& p : doc.pairs()) text += p->origString();
        return text;
    }
    // googletest builds a new fixture for each test, so the folder starts empty every time and is
    // deleted with its files when the test ends.
    QTemporaryDir dir_;
};

TEST_F(ReadTest, DetectionChainOfEachEdition) {
    EXPECT_EQ(*stringFromData("plain ASCII"), QStringLiteral("plain ASCII"));
    // The length is given because the sample holds NUL bytes, at which a plain C string would
    // stop. The literal is split after \xFE because the A that follows is a hex digit and would be
    // taken into the escape.
    EXPECT_EQ(*stringFromData(QByteArray("\xFF\xFE"
                                         "A\0B\0",
                                         6)),
              QStringLiteral("AB"));
    // Big-endian twin of the sample above: after the mark FE FF come 00 41, which is U+0041.
    EXPECT_EQ(*stringFromData(QByteArray("\xFE\xFF\0A", 4)), QStringLiteral("A"));
    const QString korean = QStringLiteral("안녕하세요");
    EXPECT_EQ(*stringFromData(encoded(korean, "CP949")), korean);
    const QString japanese = QStringLiteral("こんにちは世界");
    EXPECT_EQ(*stringFromData(encoded(japanese, "ISO-2022-JP")), japanese);
    // The samples above were read in the fixture's starting edition. From here on the detection
    // follows the order of the other edition.
    wb::Edition::set(wb::EditionKind::JE);
    EXPECT_EQ(*stringFromData(encoded(japanese, "CP932")), japanese);
    // EUC-JP comes after the Shift-JIS forms, which take most EUC-JP bytes as half-width
    // katakana; the encoding tag reads it.
    EXPECT_EQ(*decodeWithEncodingTag(encoded(japanese, "EUC-JP"), 5), japanese);
    // Nothing else decodes: Mac OS Roman has the last word.
    EXPECT_FALSE(stringFromData(QByteArray("\x81\x20\xFF", 3))->isEmpty());
}

TEST_F(ReadTest, EachEditionTriesItsOwnOrder) {
    // Bytes valid both as Korean (code page 949) and as Shift-JIS: the English-to-Japanese
    // edition reads Korean first, the Japanese-to-English edition Shift-JIS.
    const QByteArray bytes("\x93\xFA\x93\xFA");
    // If the Korean reading failed, the next line would dereference an empty optional, and the
    // test would say nothing about the order.
    ASSERT_TRUE(decodeStrict(bytes, "CP949")) << "the sample must be valid in both";
    EXPECT_EQ(*stringFromData(bytes), *decodeStrict(bytes, "CP949"));
    EXPECT_NE(*stringFromData(bytes), QStringLiteral("日日"));
    wb::Edition::set(wb::EditionKind::JE);
    EXPECT_EQ(*stringFromData(bytes), QStringLiteral("日日"));
}

// A chosen tag decodes strictly: input that is cut short or malformed gives an empty optional and
// not a text with replacement characters.
TEST_F(ReadTest, WrongEncodingsAreRefusedByTheirTag) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int tag;
    };
    // Each sample breaks one rule of its encoding. E3 announces three bytes but only two are
    // there; C0 AF spells "/" in two bytes where one is enough; A4 20 has a second byte below the
    // EUC range; ESC $ B switches to two-byte characters and a single byte follows. The UTF-16
    // sample is a mark plus one byte, three in all.
    const Case cases[] = {
        {"UTF-8 truncated", QByteArray("\xE3\x81"), 2},
        {"UTF-8 overlong", QByteArray("\xC0\xAF"), 2},
        {"ASCII with eight bits", QByteArray("caf\xE9"), 7},
        {"Shift-JIS lone lead byte", QByteArray("\x82"), 4},
        {"EUC-JP bad pair", QByteArray("\xA4\x20"), 5},
        {"ISO-2022-JP half a character", QByteArray("\x1B$B$"), 6},
        {"Big5 lone lead byte", QByteArray("\xA4"), 13},
        {"UTF-16 odd length",
         QByteArray("\xFF\xFE"
                    "A",
                    3),
         1},
    };
    for (const Case& c : cases) EXPECT_FALSE(decodeWithEncodingTag(c.bytes, c.tag)) << c.name;
}

TEST_F(ReadTest, EncodingTagsAndMacJapanese) {
    EXPECT_EQ(*decodeWithEncodingTag(encoded(QStringLiteral("中文"), "BIG5"), 13),
              QStringLiteral("中文"));
    // Byte by byte: 61 is a, 80 the backslash, A0 the no-break space, FD ©, FE ™, FF the ellipsis
    // and 5C the yen sign.
    EXPECT_EQ(*decodeWithEncodingTag(QByteArray("a\x80\xA0\xFD\xFE\xFF\x5C", 7), 3),
              QStringLiteral("a\\\u00a0\u00a9\u2122\u2026\u00a5"));
    // The yen sign is 0x5C in Mac Japanese only; code page 932 keeps the backslash.
    EXPECT_EQ(*decodeWithEncodingTag("C:\\x", 4), QStringLiteral("C:\\x"));
    // 0x80 as a trail byte stays part of its character.
    EXPECT_EQ(*decodeWithEncodingTag(encoded(QStringLiteral("ア"), "CP932"), 3),
              QStringLiteral("ア"));
    // Neither 0 nor 15 stands for an encoding, so even pure ASCII gives no result. 0 is also the
    // value that textEncoding returns to after an open.
    EXPECT_FALSE(decodeWithEncodingTag("abc", 0));
    EXPECT_FALSE(decodeWithEncodingTag("abc", 15));
    EXPECT_FALSE(decodeWithEncodingTag(QByteArray("\xC3", 1), 2));
    // Big5 gives 8 here, while the document in the next test answers 7 from indexOfLang for the
    // same tag: the two numbers must not be exchanged for one another.
    EXPECT_EQ(languageOfEncodingTag(13), 8);
}

// A chosen encoding decides more than the decoding: it also sets the language of the document.
// With Big5 both multi-language flags go on, and a successful read sets the choices back to 0.
TEST_F(ReadTest, TagThirteenReadsBig5IntoAHongKongDocument) {
    TUDocument& doc = newDocument();
    const QString path = file(QStringLiteral("a.txt"), encoded(QStringLiteral("中文。"), "BIG5"));
    TUOpenChoices::shared().fileFormat = 1;
    TUOpenChoices::shared().textEncoding = 13;
    ASSERT_TRUE(readFromFile(doc, path, QLatin1String(TRPlainTextDocumentType)));
    EXPECT_TRUE(doc.useMultiLang());
    EXPECT_TRUE(doc.useMultiLangAsia());
    EXPECT_EQ(doc.indexOfLang(), 7);
    EXPECT_EQ(TUOpenChoices::shared().textEncoding, 0);
    EXPECT_EQ(TUOpenChoices::shared().fileFormat, 0);
}

TEST_F(ReadTest, SideBySideOnlyWithTheAutomaticFormat) {
    // The first line marks the side-by-side format; the two lines after it are one original and
    // its translation, hence a single pair.
    const QByteArray text = "--/H\nThe cat.\nNeko.\n";
    const QString path = file(QStringLiteral("s.txt"), text);
    TUDocument& automatic = newDocument();
    ASSERT_TRUE(readFromFile(automatic, path, TUTypeForPath(path)));
    ASSERT_EQ(automatic.pairs().size(), 1);
    EXPECT_EQ(automatic.pairs().front()->tranString(), QStringLiteral("Neko."));

    TUDocument& plain = newDocument();
    // Set only now because the read above would already have used it up. With format 1 the same
    // file is taken as plain text, and its marker line stays in the document as ordinary text.
    TUOpenChoices::shared().fileFormat = 1;
    ASSERT_TRUE(readFromFile(plain, path, TUTypeForPath(path)));
    EXPECT_TRUE(allText(plain).contains(QLatin1String("--/H")));
}

TEST_F(ReadTest, WrongEncodingAlertsOnceThenDetects) {
    TUDocument& doc = newDocument();
    const QString path = file(QStringLiteral("u.txt"), QStringLiteral("日本語です。").toUtf8());
    // The UTF-8 bytes of the Japanese text are all above 7F, so the ASCII tag must refuse them.
    // The read then still succeeds by detection, and the single alert is the only trace of the
    // wrong choice.
    TUOpenChoices::shared().textEncoding = 7;  // ASCII
    ASSERT_TRUE(readFromFile(doc, path, TUTypeForPath(path)));
    EXPECT_EQ(alerts().shown().size(), 1);
    EXPECT_TRUE(allText(doc).contains(QStringLiteral("日本語")));
}

TEST_F(ReadTest, RichTextReader) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"plain", "{\\rtf1\\ansi Hello\\par World}", QStringLiteral("Hello\nWorld")},
        {"unicode with fallback", "{\\rtf1\\uc1 A\\u26085?B\\uc2\\u26412??C}",
         QStringLiteral("A日B本C")},
        {"outside both Shift-JIS forms", "{\\rtf1 \\u-1280?\\u55357?\\u56832?}",
         QStringLiteral("\ufb00\U0001f600")},
        {"font code page",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Times;}{\\f1\\fcharset128 "
         "MS Mincho;}}\\f0 caf\\'e9 \\f1 \\'93\\'fa\\'96\\'7b}",
         QStringLiteral("café 日本")},
        {"skipped destinations",
         "{\\rtf1{\\colortbl;\\red0;}{\\*\\generator x;}{\\info{\\title T}}{\\pict 0102}"
         "{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt link}}text}",
         QStringLiteral("linktext")},
        {"binary", "{\\rtf1 a\\bin3 {}\\b}", QStringLiteral("ab")},
        {"escapes", "{\\rtf1 \\{x\\}\\\\\\tab y}", QStringLiteral("{x}\\\ty")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<QString> text = rtfPlainText(c.rtf, &error);
        ASSERT_TRUE(text) << error.toStdString();
        EXPECT_EQ(*text, c.text);
    }
}

TEST_F(ReadTest, RichTextArrivesAsItsOwnCharacters) {
    // Encoded again and detected anew, these bytes could read as Korean in this edition.
    TUDocument& doc = newDocument();
    // The numbers are 日 (U+65E5), 本 (U+672C) and U+FB00. The last has no place in either Shift-JIS
    // form, so the text could not pass unharmed through such bytes on its way to the document.
    const QString path = file(QStringLiteral("j.rtf"), "{\\rtf1 \\u26085?\\u26412?\\u-1280?.}");
    ASSERT_TRUE(readFromFile(doc, path, TUTypeForPath(path)));
    EXPECT_TRUE(allText(doc).contains(QStringLiteral("日本"))) << allText(doc).toStdString();
}

// Bad input must end in a refusal with exactly one alert and an empty document. The samples differ
// in where they break: at the signature, in the group depth, inside a hex escape and in a binary
// length larger than the file.
TEST_F(ReadTest, BadRichTextAndWordFilesAnswerNoWithTheirAlert) {
    QByteArray deep = "{\\rtf1 ";
    // Ten thousand groups that are never closed. A reader that went one call deeper for each
    // brace, without a limit, could use up the stack here.
    for (int i = 0; i < 10000; ++i) deep += '{';
    struct Case {
        const char* name;
        QString fileName;
        QByteArray bytes;
        QString title;
    };
    const Case cases[] = {
        {"not rich text", QStringLiteral("a.rtf"), "plain",
         wb::localizedString(QStringLiteral("Error"), QStringLiteral("RTF Read Error"))},
        {"deep nesting", QStringLiteral("b.rtf"), deep,
         wb::localizedString(QStringLiteral("Error"), QStringLiteral("RTF Read Error"))},
        {"truncated hex", QStringLiteral("c.rtf"), "{\\rtf1 \\'",
         wb::localizedString(QStringLiteral("Error"), QStringLiteral("RTF Read Error"))},
        {"binary past the end", QStringLiteral("d.rtf"), "{\\rtf1 \\bin99999 x}",
         wb::localizedString(QStringLiteral("Error"), QStringLiteral("RTF Read Error"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUDocument& doc = newDocument();
        // The alerts pile up over the loop, so each round compares with the count at its own
        // start.
        const qsizetype before = alerts().shown().size();
        EXPECT_FALSE(readFromFile(doc, file(c.fileName, c.bytes), TUTypeForPath(c.fileName)));
        ASSERT_EQ(alerts().shown().size(), before + 1);
        EXPECT_EQ(alerts().shown().back().message, c.title);
        EXPECT_TRUE(doc.pairs().isEmpty());
    }
    // Batch opening: no alert.
    TUOpenChoices::shared().openDocumentActionType = 1;
    TUDocument& doc = newDocument();
    const qsizetype before = alerts().shown().size();
    EXPECT_FALSE(readFromFile(doc, file(QStringLiteral("e.rtf"), "x"), TRRTFDocumentType));
    EXPECT_EQ(alerts().shown().size(), before);
}

// Shell scripts play the converter, so each way of ending can be produced at will. The content of
// w.doc plays no part, since none of the scripts reads it.
TEST_F(ReadTest, WordConverterIsStoppedWhenItHangsOrFloods) {
    struct Case {
        const char* name;
        QString script;
        bool ok;
    };
    const Case cases[] = {
        {"text", QStringLiteral("printf 'The cat sat.'"), true},
        {"hangs", QStringLiteral("sleep 30"), false},
        {"floods", QStringLiteral("yes"), false},
        {"fails", QStringLiteral("exit 3"), false},
        {"not UTF-8", QStringLiteral("printf '\\377'"), false},
    };
    TUWordConverter& converter = TUWordConverter::shared();
    converter.program = QStringLiteral("sh");
    // The limits are small to keep the test short: sleep 30 goes far past 1500 ms, and the endless
    // output of yes soon passes 1 MiB (1 << 20). The byte written by '\377' is FF, which cannot
    // occur in UTF-8.
    converter.timeoutMs = 1500;
    converter.maxOutput = 1 << 20;
    const QString path = file(QStringLiteral("w.doc"), "not really Word");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        converter.arguments = {QStringLiteral("-c"), c.script};
        QString error;
        const std::optional<QString> text = wordFileText(path, &error);
        EXPECT_EQ(text.has_value(), c.ok) << error.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
        }
    }
    // The loop ended with a script that fails, so the working one is set again before the same
    // file goes through the whole path, from type dispatch to pairs.
    converter.arguments = {QStringLiteral("-c"), QStringLiteral("printf 'The cat sat.'")};
    TUDocument& doc = newDocument();
    ASSERT_TRUE(readFromFile(doc, path, TUTypeForPath(path)));
    EXPECT_EQ(allText(doc).trimmed(), QStringLiteral("The cat sat."));
}

TEST_F(ReadTest, PdfWrittenHereOpensWithItsText) {
    if (!TRPagelift::isAvailable()) GTEST_SKIP() << "the PDF filter is not built (poppler-cpp)";
    const QString path = dir_.filePath(QStringLiteral("j.pdf"));
    {
        // The inner block matters: the painter is destroyed first and ends the drawing, then the
        // writer finishes the file. Without the block, the reader would open a PDF that is not
        // complete yet.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&writer);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPointSize(14);
        painter.setFont(font);
        painter.drawText(QPointF(100, 400), QStringLiteral("日本語の文章。"));
        painter.drawText(QPointF(100, 800), QStringLiteral("The cat sat."));
    }
    TUDocument& doc = newDocument();
    ASSERT_TRUE(readFromFile(doc, path, TUTypeForPath(path)));
    const QString text = allText(doc);
    EXPECT_TRUE(text.contains(QStringLiteral("The cat sat."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("日本語"))) << text.toStdString();

    // Not a PDF: the filter's message.
    TUDocument& bad = newDocument();
    EXPECT_FALSE(readFromFile(bad, file(QStringLiteral("x.pdf"), "%PDF-1.4 garbage"),
                              QLatin1String(TRPDFDocumentType)));
    // A count of exactly one also shows that the good PDF above raised no alert.
    ASSERT_EQ(alerts().shown().size(), 1);
    EXPECT_EQ(alerts().shown().front().message,
              wb::localizedString(QStringLiteral("Error"), QStringLiteral("PDF Read Error")));

    // Without the filter: NO and no alert.
    TRPagelift::child().program = dir_.filePath(QStringLiteral("NoSuchFilter"));
    TUDocument& none = newDocument();
    EXPECT_FALSE(readFromFile(none, path, QLatin1String(TRPDFDocumentType)));
    EXPECT_EQ(alerts().shown().size(), 1);
}

// The filter runs as a child: a file on which it crashes, hangs, floods or gives up is an error
// message; the process and the documents already open go on as they were.
TEST_F(ReadTest, PdfFilterThatFailsCostsOnlyAMessage) {
    const QString pdf = file(QStringLiteral("bad.pdf"), "%PDF-1.4\n%%EOF\n");
    TUDocument& open = newDocument();
    load(open, makePairs(3));
    // Marks the open document as edited, so that the end of the test can see this state survive,
    // along with its pairs, all the failing filters.
    open.updateChangeCount(wb::DocumentBase::ChangeType::Done);
    struct Case {
        const char* name;
        // With sh -c, the first word after the script becomes $0 and the next one $1. The extra
        // "sh" fills $0, so the file arrives as $1.
        QString script;  // stands for the filter: sh -c <script> sh <file>
        int timeoutMs;
        qint64 maxOutput;
        QString message;
    };
    // A fresh object with the default limits, separate from the shared one, which the loop
    // overwrites in each round.
    const TRPagelift::Child normal;
    // Five ways to fail, each with its own message. $$ is the shell's own process id, so the child
    // dies by a signal. exec puts sleep or yes in the place of the shell, so stopping the child
    // stops that program itself and leaves no grandchild running. On exit 1 the text the filter
    // printed becomes the message; exit 4 with no output gets a general one.
    const Case cases[] = {
        {"crash", QStringLiteral("kill -SEGV $$"), normal.timeoutMs, normal.maxOutput,
         QStringLiteral("The PDF filter stopped on this file: it may be damaged.")},
        {"hang", QStringLiteral("exec sleep 60"), 300, normal.maxOutput,
         QStringLiteral("The PDF filter took too long on this file.")},
        {"flood", QStringLiteral("exec yes"), normal.timeoutMs, qint64(1) << 20,
         QStringLiteral("The PDF filter gave too much text for one document.")},
        {"refusal", QStringLiteral("printf 'The PDF document cannot be read.'; exit 1"),
         normal.timeoutMs, normal.maxOutput, QStringLiteral("The PDF document cannot be read.")},
        {"silent failure", QStringLiteral("exit 4"), normal.timeoutMs, normal.maxOutput,
         QStringLiteral("The PDF filter could not read the file.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRPagelift::child() = {QStringLiteral("/bin/sh"),
                               {QStringLiteral("-c"), c.script, QStringLiteral("sh")},
                               c.timeoutMs,
                               c.maxOutput};
        const qsizetype before = alerts().shown().size();
        TUDocument& doc = newDocument();
        EXPECT_FALSE(readFromFile(doc, pdf, TUTypeForPath(pdf)));
        EXPECT_TRUE(doc.pairs().isEmpty());
        ASSERT_EQ(alerts().shown().size(), before + 1);
        // The title is the same for every failure; only the informative text tells them apart.
        EXPECT_EQ(alerts().shown().back().message,
                  wb::localizedString(QStringLiteral("Error"), QStringLiteral("PDF Read Error")));
        EXPECT_EQ(alerts().shown().back().informativeText, c.message);
    }
    ASSERT_EQ(open.pairs().size(), 3);
    EXPECT_EQ(allText(open), QStringLiteral("s0s1s2"));
    EXPECT_TRUE(open.isDocumentEdited());
}

}  // namespace

namespace {

// Here the caller passes an error string, so the reason comes back through it and no alert
// appears. An empty type in the table means that the type is taken from the path.
TEST_F(ReadTest, FilesThatCannotBeOpenedSayWhyAndChangeNothing) {
    const QString folder = dir_.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray utf16(QByteArray("\xFF\xFE", 2));
    for (const QChar c : QStringLiteral("Bad."))
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    struct Case {
        const char* name;
        QString path;
        QString type;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", dir_.filePath(QStringLiteral("gone.txt")), QString(), "No such file"},
        {"folder", folder, QString(), "folder"},
        {"HTML", file(QStringLiteral("p.html"), "<html><body>Hi.</body></html>"), QString(),
         "HTML pages are translated through web-page translation"},
        {"binary", file(QStringLiteral("b.txt"), QByteArray("ELF\0\1\2\0\0text", 13)), QString(),
         "binary data"},
        {"not side-by-side", file(QStringLiteral("n.txt"), "Just prose.\n"),
         QLatin1String(TRSideBySideDocumentType), "not side-by-side text"},
        {"not a document", file(QStringLiteral("d.etf"), "junk"), QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUDocument& doc = newDocument();
        // The document starts with two pairs, so a failed read that cleared or replaced them would
        // show in the count below.
        load(doc, makePairs(2));
        QString error;
        TUOpenChoices::shared().editMode = 6;  // Korean: must not stay on a failed read
        EXPECT_FALSE(
            readFromFile(doc, c.path, c.type.isEmpty() ? TUTypeForPath(c.path) : c.type, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_EQ(doc.pairs().size(), 2);
        EXPECT_FALSE(doc.useMultiLang());
        EXPECT_EQ(TUOpenChoices::shared().editMode, 0);
    }
    EXPECT_TRUE(alerts().shown().isEmpty());  // the caller shows the reason, once
}

TEST_F(ReadTest, TextWithNulBytesIsTextOnlyAsUtf16OrTheSideBySideEndMark) {
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2), bare;
    // Every character becomes two bytes, with the zero second for little-endian and first for
    // big-endian: T is 54 00 or 00 54. The bare variant is little-endian without a mark, so it has
    // to be recognized by its content.
    for (const char c : QByteArray("The cat sat. The dog ran.\n")) {
        le += QByteArray(1, c) + QByteArray(1, '\0');
        be += QByteArray(1, '\0') + QByteArray(1, c);
        bare += QByteArray(1, c) + QByteArray(1, '\0');
    }
    // A NUL on a line of its own closes the side-by-side text. It must neither make the file count
    // as binary nor reach a pair.
    const QByteArray endMark = QByteArray("--/H\nA.\nB.\n") + QByteArray(1, '\0') + "\n";
    const struct {
        const char* name;
        QByteArray bytes;
        int pairs;
    } cases[] = {{"UTF-16LE with mark", le, 2},
                 {"UTF-16BE with mark", be, 2},
                 {"UTF-16LE without mark", bare, 2},
                 {"side-by-side end mark", endMark, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("t.txt"), c.bytes);
        TUDocument& doc = newDocument();
        QString error;
        ASSERT_TRUE(readFromFile(doc, path, TUTypeForPath(path), &error)) << error.toStdString();
        EXPECT_EQ(doc.pairsOfGrid().size(), c.pairs);
        EXPECT_FALSE(allText(doc).contains(QChar(0)));
    }
    // With a chosen encoding too.
    TUDocument& doc = newDocument();
    // A NUL is valid UTF-8, so strict decoding alone would let "a\0b" through. The refusal has to
    // come from the check for binary data, which therefore also applies when an encoding was
    // chosen.
    TUOpenChoices::shared().textEncoding = 2;
    QString error;
    EXPECT_FALSE(readFromFile(doc, file(QStringLiteral("z.txt"), QByteArray("a\0b", 3)),
                              QLatin1String(TRPlainTextDocumentType), &error));
    EXPECT_TRUE(error.contains(QLatin1String("binary data")));
}

TEST_F(ReadTest, AHugeFileIsRefusedByItsSizeBeforeItIsRead) {
    // 3 GiB without a byte on disk: reading it would take the memory, not the disk.
    for (const char* name : {"huge.txt", "huge.etf", "huge.rtf"}) {
        SCOPED_TRACE(name);
        const QString path = dir_.filePath(QLatin1String(name));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Growing an empty file by resize leaves a hole on file systems with sparse files. The
            // cast comes before the shift because 3 << 30 does not fit in a 32-bit int. The size
            // is 3 × 1024 = 3072 MiB, the figure expected in the message.
            ASSERT_TRUE(f.resize(qint64(3) << 30));
        }
        TUDocument& doc = newDocument();
        QString error;
        TUOpenChoices::shared().openDocumentActionType = 1;  // the rich-text reader says why
        EXPECT_FALSE(readFromFile(doc, path, TUTypeForPath(path), &error));
        TUOpenChoices::shared().openDocumentActionType = 0;
        EXPECT_TRUE(error.contains(QLatin1String("too large"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("3072.0 MiB"))) << error.toStdString();
        QFile::remove(path);
    }
}

TEST_F(ReadTest, ThePanelsChoicesServeOneOpenOnly) {
    // EUC-KR chosen in the panel: that file becomes a Korean document, the next one opened
    // another way is read with automatic settings.
    const QString korean =
        file(QStringLiteral("k.txt"), encoded(QStringLiteral("안녕하세요."), "EUC-KR"));
    const QString english = file(QStringLiteral("e.txt"), "The cat sat.\n");
    // Set once and not touched again before the second read: if the choice survived the first
    // file, the English one would also become a multi-language document.
    TUOpenChoices::shared().textEncoding = 10;
    TUDocument& first = newDocument();
    ASSERT_TRUE(readFromFile(first, korean, TUTypeForPath(korean)));
    EXPECT_TRUE(first.useMultiLangAsia());
    TUDocument& second = newDocument();
    ASSERT_TRUE(readFromFile(second, english, TUTypeForPath(english)));
    EXPECT_FALSE(second.useMultiLang());
    EXPECT_EQ(TUOpenChoices::shared().textEncoding, 0);
    // A format chosen alone is spent as well.
    TUOpenChoices::shared().fileFormat = 1;
    TUDocument& third = newDocument();
    ASSERT_TRUE(readFromFile(third, english, TUTypeForPath(english)));
    EXPECT_EQ(TUOpenChoices::shared().fileFormat, 0);
}

// The heading has no full stop, so only \par separates it from the next sentence. If the paragraph
// end were lost, both would arrive as one pair. The bold group around the heading adds no
// characters of its own.
TEST_F(ReadTest, ARichTextParagraphEndEndsItsSentence) {
    const QString path =
        file(QStringLiteral("notes.rtf"),
             "{\\rtf1\\ansi {\\b Meeting notes}\\par The printer on the second floor is out of "
             "paper.\\par}");
    TUDocument& doc = newDocument();
    ASSERT_TRUE(readFromFile(doc, path, TUTypeForPath(path)));
    QStringList sentences;
    for (const auto& p : doc.pairsOfGrid()) sentences << p->origString().trimmed();
    EXPECT_EQ(sentences, (QStringList{QStringLiteral("Meeting notes"),
                                      QStringLiteral("The printer on the second floor is out "
                                                     "of paper.")}));
}

}  // namespace
