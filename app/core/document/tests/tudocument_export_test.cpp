// Export and pasteboard: copy lists, paste into columns, text makers, export files and their
// encodings, HTML, mail hand-over, and bad pasteboard data.

#include "wb/tudocument_export.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>

#include "document_fixture.h"
#include "wb/plist_xml.h"
#include "wb/string_tables.h"
#include "wb/text_decoding.h"
#include "wb/trsdata.h"
#include "wb/tudocument_file.h"

namespace {

// Tests replace the shared mail hand-off with lambdas that capture their own locals by reference.
// The fixture therefore keeps a copy of the hand-off and puts it back after each test, so that no
// later code calls into a finished test body.
class ExportTest : public DocumentTest {
protected:
    void TearDown() override {
        TUMailHandOff::shared() = saved_;
        DocumentTest::TearDown();
    }
    static TUDocument::PairPtr pair(const QString& orig, const QString& tran, uint16_t status = 0) {
        auto p = std::make_shared<TUPair>(TUPair::pairWithStrings(orig, tran));
        p->setStatus(status);
        return p;
    }
    // A file that cannot be opened reads as empty, so a comparison with expected content also
    // fails when the export wrote no file.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Copied while the fixture is constructed, which is before a test body can replace the
    // launcher or the default mailer.
    TUMailHandOff saved_ = TUMailHandOff::shared();
    QTemporaryDir dir_;
};

TEST_F(ExportTest, CopyAndPasteIntoColumns) {
    TUDocument& doc = newDocument();
    // With no side bits chosen there is nothing to copy, and the result is an empty dictionary
    // even though a pair was given.
    EXPECT_TRUE(propertyListForPairs(doc, {pair("A", "a")}, 0).isEmpty());
    const wb::PlistDict list =
        propertyListForPairs(doc, {pair("One.", "Ichi."), pair("Two.", "Ni.")}, 6);

    // The column given is where the first copied text lands. From column 3 the originals and
    // translations return to their own places.
    const TUDocument::PairList intoOriginal = pairsFromPropertyList(doc, list, 3);
    ASSERT_EQ(intoOriginal.size(), 2);
    EXPECT_EQ(intoOriginal[0]->origString(), QStringLiteral("One."));
    EXPECT_EQ(intoOriginal[0]->tranString(), QStringLiteral("Ichi."));
    EXPECT_FALSE(intoOriginal[0]->isLock());  // every area filled: the copied locks stay
    // From column 4 everything moves one place on: the copied original "Two." becomes the
    // translation, the original stays empty, and "Ni." has no column left to go to.
    const TUDocument::PairList intoTranslation = pairsFromPropertyList(doc, list, 4);
    ASSERT_EQ(intoTranslation.size(), 2);
    EXPECT_EQ(intoTranslation[1]->origString(), QString());
    EXPECT_EQ(intoTranslation[1]->tranString(), QStringLiteral("Two."));
    EXPECT_TRUE(intoTranslation[1]->isLock());  // a translation without an original: locked

    // Each text ends with a line feed, and the ignored pair between A and B adds nothing, not even
    // an empty line.
    EXPECT_EQ(
        stringForPairs({pair("A", "a"), pair("\n", "\n", kTRStatusIgnored), pair("B", "b")}, 6),
        QStringLiteral("A\na\nB\nb\n"));
}

TEST_F(ExportTest, PastedHeadEditWithALineFeedIsASeparator) {
    TUDocument& doc = newDocument();
    doc.setUseMultiLang(true);
    doc.setUseMultiLangEuro(true);
    // Only the third text, the head edit, holds anything, so side bit 1 copies a lone line feed.
    auto head = std::make_shared<TUPair>(
        TUPair::pairWithStrings(QString(), QString(), QStringLiteral("\n"), QString()));
    const wb::PlistDict list = propertyListForPairs(doc, {head}, 1);
    // Pasting into column 2 makes the copied head edit the original. An original that is just a
    // line feed marks the pair as ignored, as separator pairs are.
    const TUDocument::PairList pasted = pairsFromPropertyList(doc, list, 2);
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_TRUE(pasted.front()->isIgnore());
    EXPECT_EQ(pasted.front()->origString(), QStringLiteral("\n"));
}

TEST_F(ExportTest, ClipboardRoundTripAndBadData) {
    TUDocument& doc = newDocument();
    // The copy puts two forms on the clipboard: plain text for other programs, and the property
    // list from which pairsFromClipboard rebuilds both texts.
    copyPairsToClipboard(doc, {pair("One.", "Ichi.")}, 6);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("One.\nIchi.\n"));
    const std::optional<TUDocument::PairList> back = pairsFromClipboard(doc, 3);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1);
    EXPECT_EQ(back->front()->tranString(), QStringLiteral("Ichi."));

    struct Case {
        const char* name;
        QByteArray payload;
    };
    // Each payload is offered under the program's own MIME type, so a refusal comes from reading
    // the content and not from a missing format. The last two are well-formed property lists with
    // one value of the wrong kind.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a property list", "hello"},
        {"truncated", "<plist version=\"1.0\"><dict><key>TRContents</key><array>"},
        {"array root", "<plist version=\"1.0\"><array/></plist>"},
        {"contents not a list",
         "<plist version=\"1.0\"><dict><key>TRContents</key><string>x</string><key>TRSideBit"
         "</key><integer>6</integer></dict></plist>"},
        {"side bits not a number",
         "<plist version=\"1.0\"><dict><key>TRContents</key><array/><key>TRSideBit</key>"
         "<string>6</string></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setData(QLatin1String(kTRContentsMimeType), c.payload);
        // Bad data must give no value at all, which a caller can tell apart from a valid but empty
        // list of pairs.
        EXPECT_FALSE(copiedPairsFromMimeData(&data));
    }
    // Records of the wrong kind are skipped; huge counts stop at the maximum.
    wb::PlistArray records;
    records.append(QStringLiteral("not a record"));
    // The record claims 2^40 bytes of analysis data, more than 32 bits can hold, and brings no
    // data with it. The paste must not rely on that number.
    const wb::PlistDict r{{QStringLiteral("TRSentOrig"), QStringLiteral("x")},
                          {QStringLiteral("TRSentInfoLength"), qint64(1) << 40}};
    // Five records more than the maximum, so the limit is really passed even after the string at
    // the front is skipped.
    for (int i = 0; i < kTUMaxSentenceCount + 5; ++i) records.append(r);
    const wb::PlistDict big{{QStringLiteral("TRContents"), records},
                            {QStringLiteral("TRSideBit"), 2}};
    EXPECT_EQ(pairsFromPropertyList(doc, big, 3).size(), kTUMaxSentenceCount);
    // The alert count covers the whole test: one notice for the entire oversized paste, and none
    // for the six refused payloads before it.
    EXPECT_EQ(alerts().shown().size(), 1);
}

TEST_F(ExportTest, TextMakersAndNames) {
    TUDocument& doc = newDocument();
    load(doc, {pair("A", "a"), pair("B", "b")});
    // Originals are joined with two spaces and translations with nothing between them. In the
    // separated document below, the line-feed pair takes the place of the two spaces.
    EXPECT_EQ(makeOrigText(doc), QStringLiteral("A  B"));
    EXPECT_EQ(makeTranText(doc), QStringLiteral("ab"));
    TUDocument& separated = newDocument();
    load(separated, {pair("A", "a"), pair("\n", "\n", kTRStatusIgnored), pair("B", "b")});
    EXPECT_EQ(makeOrigText(separated), QStringLiteral("A\nB"));
    // Type 1 yields no mail text here, while type 0 gives the translations one to a line, unlike
    // the run-together form of makeTranText. The first document is used again, so the fixture must
    // keep it alive after making a second one.
    EXPECT_EQ(makeMailTextWithType(doc, 1), QString());
    EXPECT_EQ(makeMailTextWithType(doc, 0), QStringLiteral("a\nb"));

    doc.setFileName(dir_.filePath(QStringLiteral("Report.etf")));
    // The name drops folder and extension and gains a suffix for the kind of export. A kind
    // without a suffix, such as 9, leaves the bare name.
    EXPECT_EQ(exportFileName(doc, 1), QStringLiteral("Report(Pair)"));
    EXPECT_EQ(exportFileName(doc, 9), QStringLiteral("Report"));
}

TEST_F(ExportTest, HtmlTextsAreEscaped) {
    TUDocument& doc = newDocument();
    load(doc, {pair("<b>bold</b> & \"q\"", "x")});
    const std::optional<QString> table = makeHTMLTableOfPairs(doc);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt; &amp; &quot;q&quot;")));
    EXPECT_FALSE(table->contains(QStringLiteral("<b>bold")));
    // Escaping applies to the pairs' texts only. The table's own markup must come through with
    // plain quotes and angle brackets.
    EXPECT_TRUE(
        table->contains(QStringLiteral("<td bgcolor=\"#FFFFFF\" valign=\"top\" width=\"270\">")));
    load(doc, {pair("y", "<i>")});
    const std::optional<QString> text = makeTranTextAsHTML(doc);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QStringLiteral("&lt;i&gt;")));
}

TEST_F(ExportTest, ExportWritesTheChosenEncodingOrUtf16WithNotice) {
    TUDocument& doc = newDocument();
    load(doc, {pair("The cat.", "猫。")});
    const QString path = dir_.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(saveTextAsKind(doc, 0, path, kTRShiftJISEncoding));
    // The whole file is compared, so it holds the translation in the requested encoding with no
    // mark in front and no line feed behind.
    EXPECT_EQ(read(path), *encodeStrict(QStringLiteral("猫。"), "CP932"));
    EXPECT_TRUE(alerts().shown().isEmpty());

    // The pairs' own texts (English translation kind) keep what Shift-JIS cannot hold.
    load(doc, {pair("안녕", "x")});
    // Loading added the Korean pair to the first one, so the export holds both originals. One
    // character that Shift-JIS lacks moves the whole file to UTF-16, here with the little-endian
    // byte-order mark FF FE, and raises one notice.
    ASSERT_TRUE(saveTextAsKind(doc, 3, path, kTRShiftJISEncoding));
    EXPECT_TRUE(read(path).startsWith("\xFF\xFE"));
    EXPECT_EQ(*decodeWithEncodingTag(read(path), 1), QStringLiteral("The cat.  안녕"));
    EXPECT_EQ(alerts().shown().size(), 1);

    // A failed write is reported; the old file stays.
    const QByteArray before = read(path);
    // The target folder does not exist. The alert count goes from 1 to 2, and the export made
    // earlier under the other path keeps its bytes.
    EXPECT_FALSE(saveTextAsKind(doc, 0, dir_.filePath(QStringLiteral("no/such/folder/b.txt"))));
    EXPECT_EQ(alerts().shown().size(), 2);
    EXPECT_EQ(read(path), before);
    // A kind that is not known is refused even though the path can be written.
    EXPECT_FALSE(saveTextAsKind(doc, 7, path));

    // The save panel: its folder, name and encoding.
    QString proposed;
    // Stands in for the save panel: it notes the proposed name and answers with another file and
    // encoding, so the checks show that the answer decides where and how the text is written.
    TUExportPanelRunner = [&](const QString&, const QString& name, int) {
        proposed = name;
        return TUExportPanelAnswer{dir_.filePath(QStringLiteral("c.txt")), kTRUTF8Encoding};
    };
    doc.setFileName(dir_.filePath(QStringLiteral("Report.etf")));
    EXPECT_TRUE(saveText(doc, 2));
    EXPECT_EQ(proposed, QStringLiteral("Report(Orig)"));
    // The first bytes are the text itself, so a UTF-8 export carries no byte-order mark.
    EXPECT_TRUE(read(dir_.filePath(QStringLiteral("c.txt"))).startsWith("The cat.  "));
}

TEST_F(ExportTest, SideBySideExportTellsWhenLineBreaksWereFolded) {
    struct Case {
        const char* orig;
        const char* tran;
        bool notice;
    };
    const QString path = dir_.filePath(QStringLiteral("pair.txt"));
    // All three cases must give the same bytes, since a line feed, and also a carriage return with
    // line feed, each become one space. Only the notice tells a folded text from one that had a
    // space already.
    for (const Case c : {Case{"One two.", "a b", false}, Case{"One\ntwo.", "a b", true},
                         Case{"One two.", "a\r\nb", true}}) {
        SCOPED_TRACE(c.orig);
        // The cases share one list of alerts, so each case counts only what was added after this
        // point.
        const qsizetype before = alerts().shown().size();
        TUDocument& doc = newDocument();
        load(doc, {pair(QString::fromUtf8(c.orig), QString::fromUtf8(c.tran), kTRStatusMachine)});
        ASSERT_TRUE(saveTextAsKind(doc, 1, path, kTRUTF8Encoding));
        EXPECT_EQ(read(path), QByteArray("--/M\nOne two.\na b\n"));
        ASSERT_EQ(alerts().shown().size() - before, c.notice ? 1 : 0);
        if (c.notice) {
            EXPECT_TRUE(alerts().shown().back().informativeText.contains(
                QStringLiteral("Line breaks inside pairs were written as spaces.")));
        }
    }
}

TEST_F(ExportTest, MailIsHandedToTheDesktop) {
    TUDocument& doc = newDocument();
    load(doc, {pair("A & B", "猫")});
    QStringList launched;
    TUMailHandOff::shared().launch = [&](const QString& program, const QStringList& args) {
        launched << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
        return true;
    };
    TUMailHandOff::shared().defaultMailer = [] { return QString(); };
    // Without a default mailer the user gets the error and nothing is launched. The launcher would
    // have recorded a call, and the list is still found with a single entry after the next mail.
    EXPECT_FALSE(createMailWithText(doc, 0));
    ASSERT_EQ(alerts().shown().size(), 1);
    EXPECT_EQ(alerts().shown().front().informativeText,
              wb::localizedString(QStringLiteral("Error"),
                                  QStringLiteral("Common Mail creation error message")));

    TUMailHandOff::shared().defaultMailer = [] { return QStringLiteral("mailer.desktop"); };
    EXPECT_TRUE(createMailWithText(doc, 2));
    ASSERT_EQ(launched.size(), 1);
    // The ampersand must be written as %26, because a bare one would end the body and begin
    // another field of the mailto address.
    EXPECT_EQ(launched.front(), QStringLiteral("xdg-open mailto:?body=A%20%26%20B"));
    EXPECT_EQ(mailtoURLWithBody(QStringLiteral("猫")), QStringLiteral("mailto:?body=%E7%8C%AB"));

    EXPECT_TRUE(createMailWithTableOfPairs(doc));
    ASSERT_EQ(launched.size(), 2);
    // Takes everything from the third space-separated part on, so a path that contains spaces
    // stays whole.
    const QString attached = launched.back().section(QLatin1Char(' '), 2);
    EXPECT_TRUE(launched.back().startsWith(QLatin1String("xdg-email --attach ")));
    EXPECT_TRUE(read(attached).contains("A &amp; B"));
    // The attachment stays for the mail program until the quit, then goes.
    EXPECT_EQ(TUMailTableFiles(), QStringList{attached});
    TURemoveMailTableFiles();
    EXPECT_FALSE(QFileInfo::exists(attached));

    // A hand-off that fails leaves no file behind.
    TUMailHandOff::shared().launch = [&](const QString& program, const QStringList& args) {
        launched << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
        return false;
    };
    EXPECT_FALSE(createMailWithTableOfPairs(doc));
    ASSERT_EQ(launched.size(), 3);
    // The path is taken from the recorded arguments: the file had been written before the launch
    // was tried, and the failure has to remove it and drop it from the list.
    EXPECT_FALSE(QFileInfo::exists(launched.back().section(QLatin1Char(' '), 2)));
    EXPECT_TRUE(TUMailTableFiles().isEmpty());
}

}  // namespace
