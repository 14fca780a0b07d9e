// The translation document file: round trip, the stored phrase order, the limits, the
// settings read back, and files that are no document.

#include "wb/tudocument_file.h"

#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "document_fixture.h"
#include "wb/plist_xml.h"
#include "wb/server_services.h"
#include "wb/trdocpreference.h"
#include "wb/trprogress.h"
#include "wb/trsentence.h"
#include "wb/trstylemanager.h"
#include "wb/trworkspace.h"
#include "wb/tudocument_divide.h"
#include "wb/tudocument_read.h"
#include "wb/tudocument_sidebyside.h"

namespace {

// Packs the values as two bytes each in this machine's byte order, the form a sentence holds in
// memory. The file stores them big-endian, so tests need both forms.
QByteArray hostPhrase(std::initializer_list<int16_t> values) {
    QByteArray bytes;
    for (int16_t v : values) bytes.append(reinterpret_cast<const char*>(&v), 2);
    return bytes;
}

// Everything a pair can carry that the file keeps.
wb::PlistDict pairRecord(const TUPair& pair, const TUDocument& doc) {
    // Gathers a pair into one dictionary so that two pairs can be compared with a single equality.
    // The bookmark and translated flags are added by hand to what makePropertyListRepEx gives for
    // the pair in its document.
    wb::PlistDict d = pair.makePropertyListRepEx(&doc);
    d.set(QStringLiteral("bookmark"), pair.hasBookmark());
    d.set(QStringLiteral("translated"), pair.translated());
    return d;
}

// The flag that makes a load replace the pairs is static and so shared by all documents. A test
// that turns it on would change the later ones from appending to replacing, so it is turned off
// after each test.
class DocumentFileTest : public DocumentTest {
protected:
    void TearDown() override {
        TUDocument::setClearDocumentFlagOnLoadingData(false);
        DocumentTest::TearDown();
    }

    // A document with every kind of content.
    TUDocument& richDocument() {
        // Values are chosen to differ from what a new document has, so that a setting lost in
        // saving or loading shows up as a difference.
        TUDocument& doc = newDocument();
        TUDocument::PairList pairs;
        auto full = std::make_shared<TUPair>(
            TUPair::pairWithStrings(QStringLiteral("The cat sat."), QStringLiteral("猫が座った。"),
                                    QStringLiteral("head"), QStringLiteral("tail")));
        // The sentence is brought in step with the texts first, then its fields are set, and
        // syncPair carries them back to the pair. Keep this order when adding fields.
        full->syncSentence();
        TRSentence& s = full->sentence();
        s.setOrigPhraseData(hostPhrase({1, 2, 0, 5}));
        s.setTranPhraseData(hostPhrase({2, 1, 2, 3, 4, 5, 6}));
        s.setTranKind(3);
        s.setTranStatus(0x102);
        s.setTranType(7);
        s.setTranForm(9);
        // The length is passed apart from the bytes and is stored under its own key, so both must
        // agree here.
        s.setInfoData(QByteArray("\x01\x02\x03\x04", 4), 4);
        full->syncPair(false);  // the phrases live in the texts' attributes
        full->setTranslated(true);
        full->setEnglishTrnsLock(true);
        full->setBookmark(true);
        pairs.append(full);
        auto ignored = std::make_shared<TUPair>(
            TUPair::pairWithStrings(QStringLiteral("\n"), QStringLiteral("\n"),
                                    QStringLiteral("\n"), QStringLiteral("\n")));
        ignored->setStatus(0x8);
        pairs.append(ignored);
        pairs.append(makePair(QStringLiteral("Second.")));
        load(doc, pairs);
        doc.setUseMultiLang(true);
        doc.setUseMultiLangEuro(true);
        doc.setUseVerifyTranslation(true);
        // Index 1 is valid only when at least two engine signatures are known. Otherwise the index
        // stays as it was, and the tests compare with doc.indexOfLang() instead of a fixed number.
        if (SoapTranManager::engineSignatureArray() &&
            SoapTranManager::engineSignatureArray()->size() > 1)
            doc.setIndexOfLang(1);
        doc.styleManager().changeStyleTemplateIndex(1);  // a template of the user's
        doc.pref().setObject(QStringLiteral("/data/tm"), QStringLiteral("TRDataBase"),
                             QStringLiteral("TRDataBaseOpenDirectory"));
        doc.styleManager().syncWorkStyleDataToCurTemplate();
        // The cell (3, 1) and the selection from 2 with length 4 are the restore values that the
        // tests below expect in the file. Four different numbers make swapped fields visible.
        pairCon(doc).view.grid = TUGrid{3, 1};
        pairCon(doc).view.selection = wb::TextRange{2, 4};
        return doc;
    }
};

TEST_F(DocumentFileTest, EverythingWrittenIsReadBackEqual) {
    TUDocument& doc = richDocument();
    const QByteArray file = dataRepresentationOfType(doc, QLatin1String(TRTranslationDocumentType));
    ASSERT_FALSE(file.isEmpty());
    // Only the translation document type is written by this call; another type gives empty bytes.
    EXPECT_TRUE(dataRepresentationOfType(doc, QStringLiteral("Plain Text")).isEmpty());

    TUDocument& back = newDocument();
    // Emptied after the new document is made, so the counts further down come from the load alone.
    managerLog().clear();

    ASSERT_TRUE(loadTranslationFileData(back, file));
    ASSERT_EQ(back.pairs().size(), doc.pairs().size());
    for (qsizetype i = 0; i < doc.pairs().size(); ++i)
        EXPECT_EQ(pairRecord(*back.pairs()[i], back), pairRecord(*doc.pairs()[i], doc)) << i;
    // Three pairs come back, but the ignored line-feed pair is not displayed, which leaves two in
    // the grid.
    EXPECT_EQ(back.pairsOfGrid().size(), 2);
    EXPECT_EQ(back.pref().stringForSection(QStringLiteral("TRDataBase"),
                                           QStringLiteral("TRDataBaseOpenDirectory")),
              QStringLiteral("/data/tm"));
    EXPECT_TRUE(back.useMultiLang());
    EXPECT_TRUE(back.useMultiLangEuro());
    // The one language flag that was left off, which shows that the flags are read one by one and
    // not switched on together.
    EXPECT_FALSE(back.useMultiLangAsia());
    EXPECT_TRUE(back.useVerifyTranslation());
    EXPECT_EQ(back.indexOfLang(), doc.indexOfLang());
    EXPECT_EQ(back.restorePositionGrid().x, 3);
    EXPECT_EQ(back.restorePositionGrid().y, 1);
    EXPECT_EQ(back.restorePositionRange().location, 2);
    EXPECT_EQ(back.restorePositionRange().length, 4);
    EXPECT_EQ(back.pref().styleTemplateNameArray(), doc.pref().styleTemplateNameArray());
    EXPECT_EQ(back.pref().selectedStyleTemplateIndex(), doc.pref().selectedStyleTemplateIndex());
    // The dictionary settings are checked before anything uses them; the analysis data
    // rebuilds the translation's attributes.
    EXPECT_EQ(managerLog().count(QStringLiteral("dic.versionCheck")), 1);
    EXPECT_EQ(managerLog().count(QStringLiteral("dic.dicCorrect")), 1);
    EXPECT_EQ(managerLog().count(QStringLiteral("tran.setTranAttributeWithSentence")), 1);

    // The stored layout: keys as spelled, phrase blocks big-endian.
    const wb::PlistDict d = wb::readPlistXml(file).toDict();
    EXPECT_EQ(d.value(QStringLiteral("TRSideBit")).toInt(), 15);
    EXPECT_EQ(d.value(QStringLiteral("TRSide")).toInt(), 4);
    // The key must be found letter for letter as the format spells it. A different spelling would
    // lose the restore position of documents already saved.
    EXPECT_TRUE(d.contains(QStringLiteral("TRRestorePositonGridX")));
    const wb::PlistDict first = d.value(QStringLiteral("TRContents")).toArray().at(0).toDict();
    // The values 1, 2, 0 and 5 take two bytes each with the high byte first, whatever the byte
    // order of the machine that saved them.
    EXPECT_EQ(first.value(QStringLiteral("TRSentOrigPhrase")).toData(),
              QByteArray("\x00\x01\x00\x02\x00\x00\x00\x05", 8));
    EXPECT_TRUE(first.value(QStringLiteral("TRSentBookmarkFlag")).toBool());
}

// The saved bytes are libplist's writing of the document's tree, built here key by key as the
// file defines it (every buffer copied), and the one-pass reader reads them as the validating
// reader does.
TEST_F(DocumentFileTest, SavedBytesAreLibplistsWritingOfTheDocument) {
    TUDocument& doc = richDocument();
    const QByteArray file = translationFileDataForPairs(doc);
    ASSERT_FALSE(file.isEmpty());

    // The result is compared byte for byte, so a key added to the file format has to be added to
    // this tree as well.
    wb::PlistDict d;
    d.set(QStringLiteral("TRDocumentInfo"), documentInfo());
    d.set(QStringLiteral("TRDocumentType"), QString::fromLatin1(TRTranslationDocumentType));
    // Both parts are optional, and a missing one leaves its key out of the file instead of writing
    // an empty dictionary.
    const auto [values, database] = TUStyleOnSave(doc);
    if (values) d.set(QStringLiteral("TRPreference"), *values);
    if (database) d.set(QStringLiteral("TRStyleTemplateDatabase"), *database);
    d.set(QStringLiteral("TRUseMultiLanguage"), doc.useMultiLang());
    d.set(QStringLiteral("TRUseMultiLanguageEuro"), doc.useMultiLangEuro());
    d.set(QStringLiteral("TRUseMultiLanguageAsia"), doc.useMultiLangAsia());
    if (const auto& signatures = SoapTranManager::engineSignatureArray();
        signatures && !signatures->isEmpty()) {
        const int index = doc.indexOfLang();
        // An index outside the list falls back to the first signature: with three signatures, an
        // index of 5 writes number 0. Without any signatures the key is absent.
        d.set(QStringLiteral("TRMultiLanguageSignature"),
              signatures->value(index >= 0 && index < signatures->size() ? index : 0));
    }
    d.set(QStringLiteral("TRUseVerifyTranslation"), doc.useVerifyTranslation());
    d.set(QStringLiteral("TRContents"),
          propertyListForPairsOnSave(doc).value(QStringLiteral("TRContents")));
    d.set(QStringLiteral("TRSideBit"), 15);
    d.set(QStringLiteral("TRSide"), 4);
    // The restore values are those richDocument puts into its view, written here as plain numbers.
    d.set(QStringLiteral("TRRestorePositonGridX"), 3);
    d.set(QStringLiteral("TRRestorePositonGridY"), 1);
    d.set(QStringLiteral("TRRestorePositonRangeLoc"), 2);
    d.set(QStringLiteral("TRRestorePositonRangeLen"), 4);
    const QByteArray reference = wb::plist_detail::writePlistXmlLibplist(d);
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(file, reference);
    // Checks the layout of data blocks directly: the base64 text of the phrase 1, 2, 0, 5 stands
    // on a line of its own, indented by the same three tabs as its tags.
    EXPECT_TRUE(file.contains("\t\t\t<data>\n\t\t\tAAEAAgAAAAU=\n\t\t\t</data>"));

    const std::optional<wb::PlistValue> fast = wb::plist_detail::readPlistXmlFast(file);
    // The quick reader may decline a layout, which is why it returns an optional. It must accept
    // what this program itself writes.
    ASSERT_TRUE(fast.has_value());
    EXPECT_EQ(*fast, wb::plist_detail::readPlistXmlLibplist(file));
    // The two readers agreeing is not enough, since both could drop the same value, so the result
    // is also compared with the tree that was built by hand.
    EXPECT_EQ(*fast, wb::PlistValue(d));
}

// The desktop knows a saved document by its type: by the edition's extension, and by its
// content when the extension is lost (the installed MIME type, asked through xdg-mime).
TEST_F(DocumentFileTest, SavedDocumentsHaveTheirFileTypeOnTheDesktop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A private MIME database is built in the temporary folder from the program's type description
    // and the system's common one, so the result does not depend on what is installed for the
    // user.
    ASSERT_TRUE(QDir(dir.path()).mkpath("mime/packages"));
    ASSERT_TRUE(QFile::copy(WB_MIME_XML, dir.filePath("mime/packages/workbench.xml")));
    ASSERT_TRUE(QFile::copy("/usr/share/mime/packages/freedesktop.org.xml",
                            dir.filePath("mime/packages/freedesktop.org.xml")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both data paths point into the temporary folder, and the variables that name a desktop are
    // removed, so that xdg-mime does not turn to a desktop's own tool and its settings.
    env.insert("XDG_DATA_DIRS", dir.path());
    env.insert("XDG_DATA_HOME", dir.filePath("home"));
    env.remove("XDG_CURRENT_DESKTOP");
    env.remove("DESKTOP_SESSION");
    // Runs a tool in that environment and waits at most 30 seconds. A timeout or a non-zero exit
    // code fails the test with the tool's error output, and the line end after the answer is
    // trimmed for comparison.
    const auto run = [&](const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0)
            << program.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    // Has to run after both descriptions are in place and before the first query, because xdg-mime
    // looks in the compiled database.
    run(QStringLiteral("update-mime-database"), {dir.filePath("mime")});

    TUDocument& doc = richDocument();
    // The same content is saved under three names. The first two are told apart by extension
    // alone, and the third has none, so only its content can identify it.
    for (const auto& [name, type] :
         {std::pair{"saved.etf", "application/x-workbench-etf"},
          std::pair{"saved.jtf", "application/x-workbench-jtf"},
          std::pair{"saved-without-extension", "application/x-workbench-translation"}}) {
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(writeTranslationFile(doc, path));
        EXPECT_EQ(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"),
                                                   QStringLiteral("filetype"), path}),
                  QLatin1String(type))
            << name;
    }
}

TEST_F(DocumentFileTest, PhraseBlocksKeepWholeValuesOnly) {
    // Five bytes are two whole values and one byte over. The odd byte is dropped when writing and
    // also when reading, so a cut block never yields a half value.
    EXPECT_EQ(phraseBlockToBigEndian(hostPhrase({1, 2}) + "\x07"), QByteArray("\0\1\0\2", 4));
    EXPECT_EQ(phraseBlockFromBigEndian(QByteArray("\0\1\0\2\x09", 5)), hostPhrase({1, 2}));
}

TEST_F(DocumentFileTest, RestoreCellIsWrittenAlwaysAndReadOnlyWhenItNamesADisplayedPair) {
    TUDocument& doc = richDocument();
    struct Case {
        TUGrid grid;
        bool kept;
    };
    // The document displays two pairs, so row 1 is the last that exists and (2, 2) is refused.
    // Column 6 is accepted and 7 is not, and negative cells name nothing.
    const Case cases[] = {{TUNilGrid, false}, {{7, 0}, false}, {{-1, 0}, false},
                          {{2, 2}, false},    {{6, 1}, true},  {{0, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.grid.x).arg(c.grid.y).toStdString());
        pairCon(doc).view.grid = c.grid;
        const QByteArray file = translationFileDataForPairs(doc);
        // The key is present even for a cell that cannot be restored. The reader decides whether
        // the cell is usable, not the writer.
        EXPECT_TRUE(
            wb::readPlistXml(file).toDict().contains(QStringLiteral("TRRestorePositonGridY")));
        TUDocument& back = newDocument();
        ASSERT_TRUE(loadTranslationFileData(back, file));
        if (c.kept) {
            EXPECT_EQ(back.restorePositionGrid().x, c.grid.x);
            EXPECT_EQ(back.restorePositionGrid().y, c.grid.y);
        } else {
            // A column of -1 is how a document says that it has no cell to return to.
            EXPECT_EQ(back.restorePositionGrid().x, -1);
        }
    }
}

// A file of n plain records, written directly (fast).
QByteArray fileOfRecords(int n, const QString& extraKeys = QString()) {
    // The extra keys are inserted as raw XML between the type and the contents, so a test can add
    // settings that are read ahead of the pairs.
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>"
        "<key>TRDocumentType</key><string>Translation Format</string>" +
        extraKeys.toUtf8() + "<key>TRContents</key><array>";
    // One record is 52 bytes long, so 60 for each lets the loop append without growing the buffer
    // again.
    xml.reserve(xml.size() + n * 60);
    for (int i = 0; i < n; ++i) xml += "<dict><key>TRSentOrig</key><string>s</string></dict>";
    xml += "</array></dict></plist>\n";
    return xml;
}

TEST_F(DocumentFileTest, SentenceMaximumLoadsTheFirstPairsWithOneAlert) {
    TUDocument& doc = newDocument();
    // Exactly the maximum is still a normal load without an alert. One record more also counts as
    // a successful load, but the surplus is dropped and the user is told once.
    ASSERT_TRUE(loadTranslationFileData(doc, fileOfRecords(kTUMaxSentenceCount)));
    EXPECT_EQ(doc.pairs().size(), kTUMaxSentenceCount);
    EXPECT_TRUE(alerts().shown().isEmpty());
    TUDocument& more = newDocument();
    ASSERT_TRUE(loadTranslationFileData(more, fileOfRecords(kTUMaxSentenceCount + 1)));
    EXPECT_EQ(more.pairs().size(), kTUMaxSentenceCount);
    EXPECT_EQ(alerts().shown().size(), 1);
}

TEST_F(DocumentFileTest, NothingLoadsIntoTheDocumentFromItsOwnProgressEventPass) {
    TUDocument& source = newDocument();
    load(source, makePairs(300));  // enough for the progress window and its modal session
    const QByteArray big = translationFileDataForPairs(source);
    TUDocument& other = newDocument();
    load(other, makePairs(2));
    const QByteArray small = translationFileDataForPairs(other);

    TUDocument& doc = newDocument();
    bool fired = false;
    bool sessionRan = false;
    // These start as true, so finding them false later proves that each call was made and refused.
    bool secondLoad = true, sideBySide = true, divided = true;
    QString error;
    // The timer is queued before the load starts and can fire only when events are processed,
    // which the load does for its progress window. The lambda may use the locals by reference
    // because it runs while this function is still active.
    QTimer::singleShot(0, [&] {
        fired = true;
        // Noted inside the callback, since the modal session is over again by the time the load
        // returns.
        sessionRan = TRModalSession::sharedModalSession().isRunning();
        secondLoad = loadTranslationFileData(doc, small, &error);
        sideBySide = loadSideBySideFileString(doc, QStringLiteral("--/M\nA.\na\n"), false);
        divided = loadString(doc, QStringLiteral("X. Y."));
    });
    ASSERT_TRUE(loadTranslationFileData(doc, big));
    // Without this the checks below would mean little: had the timer not fired during the load, no
    // second load would have been tried at all.
    ASSERT_TRUE(fired);
    EXPECT_TRUE(sessionRan);
    EXPECT_FALSE(secondLoad);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(sideBySide);
    EXPECT_FALSE(divided);
    // Exactly the 300 pairs of the outer load: none of the three refused calls added a pair or
    // cleared one.
    EXPECT_EQ(doc.pairs().size(), 300);
    EXPECT_FALSE(TRModalSession::sharedModalSession().isRunning());
    // Once the load is over, the document takes a load again (appended: the clear flag is off).
    EXPECT_TRUE(loadTranslationFileData(doc, small));
    EXPECT_EQ(doc.pairs().size(), 302);
}

TEST_F(DocumentFileTest, SettingsFallBackWhenTheFileLacksThem) {
    TUDocument& doc = newDocument();
    // Language and template start at 2, so a return to 0 can only come from the load, not from a
    // value that was 0 all along.
    doc.setIndexOfLang(2);
    doc.styleManager().changeStyleTemplateIndex(2);
    const QString unknownSignature = QStringLiteral(
        "<key>TRMultiLanguageSignature</key><string>no such engine</string>"
        "<key>TRUseMultiLanguageEuro</key><string>YES</string>");
    ASSERT_TRUE(loadTranslationFileData(doc, fileOfRecords(1, unknownSignature)));
    EXPECT_EQ(doc.indexOfLang(), 0);
    EXPECT_EQ(doc.pref().selectedStyleTemplateIndex(), 0);
    EXPECT_FALSE(doc.useMultiLangEuro());  // a string is not a flag

    // Zero-length analysis data leaves the pair untranslated.
    const QString emptyInfo;
    QByteArray file = fileOfRecords(1);
    // Rewrites the end of the single record to add the analysis keys. The text must match what
    // fileOfRecords writes, or nothing is replaced and the test checks a plain record.
    file.replace("<string>s</string></dict>",
                 "<string>s</string><key>TRSentInfo</key><data></data>"
                 "<key>TRSentInfoLength</key><integer>0</integer></dict>");
    TUDocument& untranslated = newDocument();
    ASSERT_TRUE(loadTranslationFileData(untranslated, file));
    EXPECT_FALSE(untranslated.pairs().front()->translated());

    // The clear flag off appends; on replaces.
    ASSERT_TRUE(loadTranslationFileData(untranslated, fileOfRecords(2)));
    // One pair was there and two are appended. With the flag on, the next load discards these
    // three and leaves just its own two.
    EXPECT_EQ(untranslated.pairs().size(), 3);
    TUDocument::setClearDocumentFlagOnLoadingData(true);
    ASSERT_TRUE(loadTranslationFileData(untranslated, fileOfRecords(2)));
    EXPECT_EQ(untranslated.pairs().size(), 2);
}

TEST_F(DocumentFileTest, AsianOriginalComesBackFromTheStoredString) {
    TUDocument& doc = newDocument();
    doc.setUseMultiLang(true);
    doc.setUseMultiLangAsia(true);
    load(doc, {makePair(QStringLiteral("안녕하세요"))});
    const QByteArray file = translationFileDataForPairs(doc);
    // The new document is left in its default mode, so the Asian mode that keeps this text has to
    // come from the file.
    TUDocument& back = newDocument();
    ASSERT_TRUE(loadTranslationFileData(back, file));
    ASSERT_EQ(back.pairs().size(), 1);
    EXPECT_EQ(back.pairs().front()->origString(), QStringLiteral("안녕하세요"));
}

TEST_F(DocumentFileTest, FilesThatAreNoDocumentChangeNothing) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(2));
    // This setting and the two pairs serve as markers: a load that changes anything before
    // refusing the file would disturb one of them.
    doc.setUseVerifyTranslation(true);
    QByteArray deep;
    // Thousands of lists are opened and never closed. The reader must refuse them with an error
    // instead of nesting until the stack runs out.
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    const QByteArray good = fileOfRecords(1);
    struct Case {
        const char* name;
        QByteArray data;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() / 2)},
        {"not XML", QByteArray("Hello, world")},
        {"not UTF-8", QByteArray("<plist>\xff\xfe\xfd</plist>")},
        {"UTF-16 junk", QByteArray("\xff\xfe\x00\xd8", 4)},
        {"overlong UTF-8", QByteArray("<plist>\xc0\xaf</plist>")},
        {"UTF-8 surrogate", QByteArray("<plist>\xed\xa0\x80</plist>")},
        {"truncated UTF-8", QByteArray("<plist>\xe3\x81")},
        {"array root", QByteArray("<plist version=\"1.0\"><array/></plist>")},
        {"no type", QByteArray("<plist version=\"1.0\"><dict/></plist>")},
        {"wrong type", QByteArray("<plist version=\"1.0\"><dict><key>TRDocumentType</key>"
                                  "<string>Plain Text</string></dict></plist>")},
        {"type not a string", QByteArray("<plist version=\"1.0\"><dict><key>TRDocumentType</key>"
                                         "<integer>1</integer></dict></plist>")},
        {"contents not a list",
         QByteArray("<plist version=\"1.0\"><dict><key>TRDocumentType</key><string>Translation "
                    "Format</string><key>TRContents</key><string>x</string></dict></plist>")},
        {"record not a dictionary",
         QByteArray("<plist version=\"1.0\"><dict><key>TRDocumentType</key><string>Translation "
                    "Format</string><key>TRContents</key><array><string>x</string></array>"
                    "</dict></plist>")},
        {"deep nesting", "<plist version=\"1.0\">" + deep},
    };
    // One document goes through all the cases, so a pair slipped in by any refused file would also
    // show in the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(loadTranslationFileData(doc, c.data, &error));
        // Each refusal has to give a reason, because the caller has only this text to show the
        // user.
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(doc.pairs().size(), 2);
        EXPECT_EQ(doc.pairsOfGrid().size(), 2);
        EXPECT_TRUE(doc.useVerifyTranslation());
    }
}

TEST_F(DocumentFileTest, LengthsAndCountsAreClampedToTheBytesPresent) {
    QByteArray file = fileOfRecords(1);
    // The analysis length claims far more than the data has, the phrase block has an odd size, and
    // the status is a string where a number belongs. None of these stops the load.
    file.replace("<string>s</string></dict>",
                 "<string>s</string><key>TRSentInfo</key><data>AQID</data>"
                 "<key>TRSentInfoLength</key><integer>999999999</integer>"
                 "<key>TRSentOrigPhrase</key><data>f/8AAQACAAMA</data>"
                 "<key>TRSentStatus</key><string>lots</string></dict>");
    TUDocument& doc = newDocument();
    ASSERT_TRUE(loadTranslationFileData(doc, file));
    ASSERT_EQ(doc.pairs().size(), 1);
    const TRSData& s = doc.pairs().front()->sentence().sData();
    // Only three bytes are present, so the claimed 999999999 is cut to 3. Code that trusts the
    // length then stays inside the buffer.
    EXPECT_EQ(s._infoBufferLength, 3u);
    // Twelve base64 characters without padding make 9 bytes. At most four whole two-byte values
    // fit, which is 8 bytes.
    EXPECT_LE(doc.pairs().front()->sentence().origPhraseData().size(), 8);
}

TEST_F(DocumentFileTest, FailedSaveReportsAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.etf"));
    TUDocument& doc = richDocument();
    QString error;
    ASSERT_TRUE(writeTranslationFile(doc, path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // A full disk: no file may grow past a few bytes.
    load(doc, makePairs(100));
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error, as on a full disk.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    tiny.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tiny);
    // The result is kept and checked only after the limit and the signal handler are back. An
    // assertion that returned early would leave every later test unable to write files.
    const bool written = writeTranslationFile(doc, path, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // Opened anew, so this reads whatever file now stands under the path, including one that had
    // been replaced.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // The installed writer shows the reason.
    TUInstallDocumentFileWriter();
    // The folder does not exist, so the write fails through the writer installed in the shared
    // context.
    EXPECT_FALSE(TUDocumentContext::instance().documentWriter(
        doc, dir.filePath(QStringLiteral("missing/b.etf")),
        QLatin1String(TRTranslationDocumentType)));
    // A single alert for the whole test: the direct call above reported only through its error
    // text, and showing it is the installed writer's part.
    ASSERT_EQ(alerts().shown().size(), 1);
    EXPECT_FALSE(alerts().shown().front().informativeText.isEmpty());
}

// A document of several MiB is written to its file in pieces: the file holds exactly the text
// made whole, and a disk that fills after some pieces leaves the old file and no other.
TEST_F(DocumentFileTest, LargeDocumentIsWrittenInPiecesOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.etf"));
    TUDocument& doc = newDocument();
    TUDocument::PairList pairs = makePairs(1500);
    QByteArray info(3000, Qt::Uninitialized);
    // The second term keeps the pattern from repeating every 256 bytes: byte 0 is 0, while byte
    // 256 is 1. Misplaced stretches are then more likely to show.
    for (qsizetype i = 0; i < info.size(); ++i) info[i] = char(i * 7 + i / 251);
    for (const auto& pair : pairs) {
        pair->syncSentence();
        pair->sentence().setInfoData(info, uint32_t(info.size()));
    }
    load(doc, pairs);
    const QByteArray whole = translationFileDataForPairs(doc);
    // 1500 pairs with 3000 bytes each are 4.5 million bytes even before base64 adds a third, so
    // the writer needs several pieces.
    ASSERT_GT(whole.size(), 4 << 20);

    QString error;
    ASSERT_TRUE(writeTranslationFile(doc, path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, so that a failure does not print several megabytes of text.
    EXPECT_TRUE(f.readAll() == whole);
    f.close();

    // The disk is full after two pieces: the third fails while the pairs are still written.
    const QByteArray before = whole;
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    // 2500 KiB holds two pieces but not three only while a piece is between about 834 and 1250
    // KiB. If the writer's piece size changes, this limit must change with it.
    limited.rlim_cur = 2500 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = writeTranslationFile(doc, path, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    // The message must name the file that could not be saved.
    EXPECT_TRUE(error.contains(QStringLiteral("big.etf"))) << error.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == before);
    // Hidden files are listed too, so a temporary file left by the broken save would be found even
    // with a leading dot in its name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.etf"});
}

// Uses the same file name each time and overwrites the previous content. A null string reports
// failure, and the file is closed before the caller reads it, as f goes out of scope on return.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("read.etf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A file opened from the disk is read in pieces, record by record; a file in another layout,
// or damaged anywhere (far beyond the first piece too), is read whole, which decides: the same
// pairs either way, and a refused file changes nothing.
TEST_F(DocumentFileTest, FilesOpenedFromTheDiskReadAsTheirBytesDo) {
    QTemporaryDir dir;
    // Pairs whose file is several of the reader's 1 MiB pieces: each with 3,000 bytes of
    // analysis data of its own, so that records mixed up or cut at a piece's end show.
    TUDocument::PairList pairs = makePairs(1200);
    for (qsizetype p = 0; p < pairs.size(); ++p) {
        QByteArray info(3000, Qt::Uninitialized);
        // Neighbouring pairs differ by one in every byte, so data taken from the record before or
        // after is noticed at any position.
        for (qsizetype i = 0; i < info.size(); ++i) info[i] = char(i * 7 + p);
        pairs[p]->syncSentence();
        pairs[p]->sentence().setInfoData(info, uint32_t(info.size()));
        pairs[p]->setTranslated(true);
    }
    TUDocument& source = newDocument();
    load(source, pairs);
    QString error;
    const QString written = dir.filePath(QStringLiteral("source.etf"));
    ASSERT_TRUE(writeTranslationFile(source, written, &error)) << error.toStdString();
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    ASSERT_GT(good.size(), 4 << 20);
    const qsizetype lastRecord = good.lastIndexOf("\t\t<dict>");
    // The first record that starts after three quarters of the file, so more than 3 MiB in. Damage
    // there is met only after many records were read in pieces.
    const qsizetype farRecord = good.indexOf("\t\t<dict>", good.size() * 3 / 4);
    // The last closing tag belongs to the outermost dictionary, so text inserted here comes after
    // all the pairs.
    const qsizetype close = good.lastIndexOf("</dict>");
    auto inserted = [&](qsizetype at, const QByteArray& what) {
        return good.left(at) + what + good.mid(at);
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        bool ok;
    };
    // The cut and the damage lie 700 bytes into a record. That is inside it, since its analysis
    // data alone takes 4000 base64 characters. Such a file must be refused as a whole, although
    // the records before that point are sound.
    const Case cases[] = {
        {"as written", good, true},
        {"byte-order mark", "\xEF\xBB\xBF" + good, true},
        {"a comment (another writer)", inserted(close, "<!-- x -->"), true},
        {"cut inside a record far in", good.left(farRecord + 700), false},
        {"a record far in damaged", inserted(farRecord + 700, "<nonsense/>"), false},
        {"a record far in not a dictionary",
         inserted(lastRecord, "\t\t<string>x</string>\n"), false},
        {"the pairs again, not as a list",
         inserted(close, "\t<key>TRContents</key>\n\t<string>x</string>\n"), false},
        {"text after the end", good + "x", false},
        {"another kind of file", QByteArray("<plist version=\"1.0\"><dict/></plist>"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir, c.bytes);
        ASSERT_FALSE(path.isEmpty());
        // Each case gets a new document with two pairs and one setting switched on. A refused file
        // must leave all of that as it was, even when records had already been read.
        TUDocument& doc = newDocument();
        load(doc, makePairs(2));
        doc.setUseVerifyTranslation(true);
        QString why;
        // The file name is the same for all cases, so the type taken from it is too, and only the
        // bytes make the difference.
        const bool ok = readFromFile(doc, path, TUTypeForPath(path), &why);
        EXPECT_EQ(ok, c.ok) << why.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(why.isEmpty());
            EXPECT_EQ(doc.pairs().size(), 2);
            EXPECT_TRUE(doc.useVerifyTranslation());
            continue;
        }
        // The clear flag is off, so the file's pairs follow the two already present, and pair i of
        // the source is found at 2 + i.
        ASSERT_EQ(doc.pairs().size(), 2 + source.pairs().size());
        // Steps of 97 compare 13 of the 1200 pairs, spread over all the pieces. They end at pair
        // 1164, so the last one is compared separately.
        for (qsizetype i = 0; i < source.pairs().size(); i += 97)
            EXPECT_EQ(pairRecord(*doc.pairs()[2 + i], doc), pairRecord(*source.pairs()[i], source))
                << i;
        EXPECT_EQ(pairRecord(*doc.pairs().back(), doc), pairRecord(*source.pairs().back(), source));
    }
}

// The Asian mode decides which stored text a pair keeps; a file whose mode comes only after
// its pairs is read in the mode it ends with.
TEST_F(DocumentFileTest, AsianModeGivenAfterThePairsStillHolds) {
    TUDocument& doc = newDocument();
    doc.setUseMultiLang(true);
    doc.setUseMultiLangAsia(true);
    load(doc, {makePair(QStringLiteral("안녕하세요"))});
    QByteArray file = translationFileDataForPairs(doc);
    // Must match the saved text exactly, tabs and line feeds included, because it is cut out and
    // put back as plain bytes. The check that follows catches a change of layout.
    const QByteArray asian = "\t<key>TRUseMultiLanguageAsia</key>\n\t<true/>\n";
    ASSERT_TRUE(file.contains(asian));
    file.replace(asian, "");
    // Placed before the last closing tag, which is the outermost dictionary's, so the mode now
    // comes after the whole list of pairs.
    file.insert(file.lastIndexOf("</dict>"), asian);
    TUDocument& back = newDocument();
    ASSERT_TRUE(loadTranslationFileData(back, file));
    ASSERT_EQ(back.pairs().size(), 1);
    EXPECT_TRUE(back.useMultiLangAsia());
    EXPECT_EQ(back.pairs().front()->origString(), QStringLiteral("안녕하세요"));
}

}  // namespace

namespace {

TEST_F(DocumentFileTest, TheDictionaryListIsWrittenOnceWithTheSystemDictionaryByName) {
    TUDocument& doc = newDocument();
    load(doc, {makePair(QStringLiteral("One."))});
    const QString section = QStringLiteral("TRDictionaryEJ");
    const auto record = [](int kind, const QString& path) {
        return wb::PlistDict{{QStringLiteral("TRKind"), kind},
                             {QStringLiteral("TRPath"), path},
                             {QStringLiteral("TRUse"), true}};
    };
    // A user dictionary of this user, as the reading keeps it.
    const QString user =
        TRWorkspaceEJ::sharedWorkspace().userFolderPath() + QStringLiteral("/mine.udc");
    {
        // The block closes the new file, which is left empty, before the document is saved and
        // read.
        QFile f(user);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << user.toStdString();
    }
    const wb::PlistDict list{{QStringLiteral("TRDic00"), record(2, user)},
                             {QStringLiteral("TRDic01"),
                              record(1, QStringLiteral("/build/tree/share/workbench/sys.dbs"))}};
    doc.pref().setObject(list.deepCopy(), section, QStringLiteral("TRDic00"));
    doc.pref().removeObjectForSection(section, QStringLiteral("TRDic00"));
    // Each dictionary is stored under a key of its own in the section, which is the layout the
    // later checks look up.
    for (const QString& k : list.keys()) doc.pref().setObject(list.value(k), section, k);
    doc.styleManager().syncWorkStyleDataToCurTemplate();
    // Another template keeps a list of its own.
    const wb::PlistArray templates =
        doc.pref().styleTemplateDatabase()->value(QStringLiteral("TRTemplateArray")).toArray();
    ASSERT_GE(templates.size(), 2);
    // Picks a template that is not the selected one: 1 when 0 is selected, otherwise 0. This is
    // why at least two templates are required.
    const int own = doc.pref().selectedStyleTemplateIndex() == 0 ? 1 : 0;
    // Nothing is written back afterwards, so this relies on toDict giving access to the stored
    // dictionary itself. The count of /x/own.udc in the file shows that the change arrived.
    templates.at(own)
        .toDict()
        .ensureDict(QStringLiteral("StyleData"))
        .set(section,
             wb::PlistDict{{QStringLiteral("TRDic00"), record(3, QStringLiteral("/x/own.udc"))}});

    const QByteArray file = translationFileDataForPairs(doc);
    // The list belongs to the document and to its selected template, yet the path may appear just
    // once in the file.
    EXPECT_EQ(file.count(user.toUtf8()), 1) << "the document's list, once";
    EXPECT_FALSE(file.contains("/build/tree")) << "no installation's folder";
    EXPECT_EQ(file.count("/x/own.udc"), 1);
    const wb::PlistDict d = wb::readPlistXml(file).toDict();
    // A system dictionary is stored as its bare file name, so another machine can look for it in
    // its own installation folder.
    EXPECT_EQ(d.value(QStringLiteral("TRPreference"))
                  .toDict()
                  .value(section)
                  .toDict()
                  .value(QStringLiteral("TRDic01"))
                  .toDict()
                  .value(QStringLiteral("TRPath"))
                  .toString(),
              QStringLiteral("sys.dbs"));
    // Saving changes nothing in the open document.
    EXPECT_EQ(doc.pref()
                  .objectForSection(section, QStringLiteral("TRDic01"))
                  .toDict()
                  .value(QStringLiteral("TRPath"))
                  .toString(),
              QStringLiteral("/build/tree/share/workbench/sys.dbs"));

    // Reading gives every template a list again (then checked against this machine's
    // dictionaries as any document's are).
    TUDocument& back = newDocument();
    ASSERT_TRUE(loadTranslationFileData(back, file));
    const wb::PlistArray read =
        back.pref().styleTemplateDatabase()->value(QStringLiteral("TRTemplateArray")).toArray();
    ASSERT_EQ(read.size(), templates.size());
    // The document's own values keep their list once the selected template is applied.
    EXPECT_EQ(back.pref()
                  .values()
                  ->value(section)
                  .toDict()
                  .value(QStringLiteral("TRDic00"))
                  .toDict()
                  .value(QStringLiteral("TRPath"))
                  .toString(),
              user);
    // A template that had a list has one again, and one without a list must not be given one. The
    // source's templates are the measure, as saving left them unchanged.
    for (qsizetype i = 0; i < read.size(); ++i) {
        const bool had =
            templates.at(i).toDict().value(QStringLiteral("StyleData")).toDict().contains(section);
        EXPECT_EQ(read.at(i).toDict().value(QStringLiteral("StyleData")).toDict().contains(section),
                  had)
            << i;
    }
    // The file was made in the user's folder and not in a temporary directory that cleans up after
    // itself, so the test removes it.
    QFile::remove(user);
}

}  // namespace
