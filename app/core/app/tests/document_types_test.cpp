// The translation documents' file types (resources/desktop/workbench-documents.xml), as the
// desktop's MIME database sees them: by extension first, and by content when the extension is
// lost, without claiming other property lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include "wb/plist_xml.h"

namespace {

class DocumentTypes : public ::testing::Test {
protected:
    // A MIME database of the system's types and ours, as a system installation has it. (Qt 6.4
    // lets the content rules of the last data folder win over those of earlier folders, so
    // the types are put together in one database, not laid over /usr/share.)
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        ASSERT_TRUE(dir_->isValid());
        ASSERT_TRUE(QDir(dir_->path()).mkpath("mime/packages"));
        ASSERT_TRUE(QFile::copy(WB_MIME_XML, dir_->filePath("mime/packages/workbench.xml")));
        ASSERT_TRUE(QFile::copy("/usr/share/mime/packages/freedesktop.org.xml",
                                dir_->filePath("mime/packages/freedesktop.org.xml")));
        QProcess update;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_DIRS", dir_->path());
        update.setProcessEnvironment(env);
        update.start("update-mime-database", {dir_->filePath("mime")});
        ASSERT_TRUE(update.waitForFinished(30000) && update.exitCode() == 0)
            << "update-mime-database (shared-mime-info, tools/bootstrap) did not run";
        // The MIME database reads XDG_DATA_DIRS once, on first use in the process.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_->filePath("home")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dir_->path()));
    }
    static void TearDownTestSuite() { delete dir_; }

    // A document as this program's writer lays it out: keys in the order they are set.
    static QByteArray writtenDocument() {
        const wb::PlistDict document{
            {"TRDocumentInfo",
             wb::PlistDict{{"TRApplicationName", "WorkbenchEJ"}, {"TRVersion", "0.1"}}},
            {"TRDocumentType", "Translation Format"},
            {"TRPreference", wb::PlistDict{{"TRStyleName", "Default"}}},
            {"TRUseMultiLanguage", false},
            {"TRContents", wb::PlistArray{wb::PlistDict{{"TRSentOrig", "Hello."}}}},
            {"TRSideBit", 15},
            {"TRSide", 4},
        };
        return wb::writePlistXml(document);
    }

    QMimeDatabase db_;
    static inline QTemporaryDir* dir_ = nullptr;
};

TEST_F(DocumentTypes, ExtensionsNameTheEditionsTypes) {
    for (auto [file, type] : {std::pair{"notes.etf", "application/x-workbench-etf"},
                              std::pair{"notes.jtf", "application/x-workbench-jtf"},
                              std::pair{"/some/Dir/NOTES.ETF", "application/x-workbench-etf"}}) {
        const QMimeType mime = db_.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
        EXPECT_EQ(mime.name(), type) << file;
        EXPECT_TRUE(mime.inherits("application/x-workbench-translation")) << file;
        EXPECT_TRUE(mime.inherits("application/xml")) << file;
    }
    // The extension is the main rule: it holds whatever the file contains.
    EXPECT_EQ(db_.mimeTypeForFileNameAndData("notes.jtf", QByteArray("plain text")).name(),
              "application/x-workbench-jtf");
}

TEST_F(DocumentTypes, ContentRuleKnowsDocumentsButNotOtherPropertyLists) {
    const QByteArray sortedKeys =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>TRContents</key>\n\t<array>\n\t</array>\n"
        "\t<key>TRDocumentType</key>\n\t<string>Translation Format</string>\n</dict>\n</plist>\n";
    EXPECT_EQ(db_.mimeTypeForData(writtenDocument()).name(), "application/x-workbench-translation");
    EXPECT_EQ(db_.mimeTypeForData(sortedKeys).name(), "application/x-workbench-translation");

    // Other property lists, and the keys outside a property list, are not documents.
    const QByteArray preferences = wb::writePlistXml(wb::PlistDict{{"TRAutoSave", true}});
    QByteArray notPlist = writtenDocument();
    notPlist.replace("<plist", "<other").replace("</plist>", "</other>");
    QFile defaults(QStringLiteral(WB_SOURCE_DIR "/resources/PrefDefaultValues.plist"));
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    for (const QByteArray& data : {preferences, notPlist, defaults.readAll()})
        EXPECT_NE(db_.mimeTypeForData(data).name(), "application/x-workbench-translation");
}

}  // namespace
