// The document controller: the file filter, the panel's choices, opening (reuse of the
// untouched untitled document, bringing an open one to the front), saving and the save review,
// the save-all rule, and the open panel's accessory and filter.

#include "wb/app/trdocument_controller.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../../document/tests/document_fixture.h"
#include "wb/trprogress.h"
#include "wb/tudocument_read.h"

namespace {

// Gives each test a new controller and a temporary folder on top of the document fixture.
class ControllerTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        controller_ = std::make_unique<TRDocumentController>();
    }
    void TearDown() override {
        // The controller goes first, while the base fixture it was created under is still up. The
        // shared open choices outlive it, so they are put back to their defaults or the next test
        // would start with this one's.
        controller_.reset();
        TUOpenChoices::shared() = TUOpenChoices();
        DocumentTest::TearDown();
    }
    // The QFile closes when the function returns, so the bytes are on disk by the time the caller
    // uses the path.
    QString file(const QString& name, const QByteArray& bytes = "The cat sat.\n") {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    TRDocumentController& controller() { return *controller_; }
    QTemporaryDir dir_;
    std::unique_ptr<TRDocumentController> controller_;
};

// Runs every sample path through every format index and compares the result with the list of
// indexes that should accept it.
TEST_F(ControllerTest, FileFilterTable) {
    const QString folder = dir_.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const QString txt = file(QStringLiteral("a.txt"));
    const QString text = file(QStringLiteral("a.text"));
    // A name without an extension counts as plain text here, so it is accepted for 0 and 1 just
    // like a.txt.
    const QString bare = file(QStringLiteral("README"), "plain words\n");
    const QString pdf = file(QStringLiteral("a.pdf"), "%PDF-1.4\n");
    const QString doc = file(QStringLiteral("a.doc"), "x");
    const QString rtf = file(QStringLiteral("a.rtf"), "{\\rtf1}");
    const QString etf = file(QStringLiteral("a.etf"), "<plist/>");
    const QString jtf = file(QStringLiteral("a.jtf"), "<plist/>");
    // Format 2 wants the "(Pair)" mark and the .txt extension together: Report(Pair).txt passes,
    // while Report(Pair).text passes only for 0 and 1.
    const QString pair = file(QStringLiteral("Report(Pair).txt"));
    const QString pairText = file(QStringLiteral("Report(Pair).text"));
    const QString png = file(QStringLiteral("a.png"), "\x89PNG\r\n\x1a\n");
    const QString missing = dir_.filePath(QStringLiteral("missing.txt"));
    struct Case {
        QString path;
        QList<int> accepted;  // format indexes 0 to 5 that accept it
    };
    // A folder passes for all the formats. a.doc holds just "x" and still passes for 0 and 4, so
    // real document contents are not required. Rich text also passes as plain text, hence 0, 1 and
    // 5.
    const Case cases[] = {
        {folder, {0, 1, 2, 3, 4, 5}},
        {txt, {0, 1}},
        {text, {0, 1}},
        {bare, {0, 1}},
        {pdf, {0, 3}},
        {doc, {0, 4}},
        {rtf, {0, 1, 5}},
        {etf, {0}},
        {jtf, {}},
        {pair, {0, 1, 2}},
        {pairText, {0, 1}},
        {png, {}},
        {missing, {}},
    };
    for (const Case& c : cases) {
        for (int index = 0; index <= 5; ++index) {
            EXPECT_EQ(TRDocumentController::isValidFile(c.path, index), c.accepted.contains(index))
                << QFileInfo(c.path).fileName().toStdString() << " format " << index;
        }
        // An index outside the table accepts whatever exists: a.png, refused for 0 to 5, passes
        // for 9, and only the missing file fails.
        EXPECT_EQ(TRDocumentController::isValidFile(c.path, 9), QFileInfo::exists(c.path));
    }
    // The edition decides which translation document is its own: under EJ format 0 took .etf and
    // refused .jtf, and under JE it is the reverse.
    wb::Edition::set(wb::EditionKind::JE);
    EXPECT_TRUE(TRDocumentController::isValidFile(jtf, 0));
    EXPECT_FALSE(TRDocumentController::isValidFile(etf, 0));
}

TEST_F(ControllerTest, ChoicesAndActionType) {
    // Setting 5 first shows that a bad value falls back to 0. Without it, a setter that merely
    // ignored the call could pass as well. 14 is kept and 15 is not, so 14 is the top of the
    // range.
    for (int bad : {15, -1}) {
        controller().setTextEncoding(5);
        controller().setTextEncoding(bad);
        EXPECT_EQ(controller().textEncoding(), 0) << bad;
    }
    controller().setTextEncoding(14);
    EXPECT_EQ(controller().textEncoding(), 14);
    EXPECT_TRUE(controller().displayErrorDialog());
    // Action type 1 is the batch mode, in which errors must not raise a dialog.
    controller().setOpenDocumentActionType(1);
    EXPECT_FALSE(controller().displayErrorDialog());
}

TEST_F(ControllerTest, UntouchedUntitledDocumentIsReusedButNeverForABatch) {
    TUDocument* untitled = controller().makeUntitledDocument();
    // The reuse is checked with the untitled document as the current one, so this has to hold
    // before the open below means anything.
    ASSERT_EQ(&TUDocument::currentDocument(), untitled);
    const QString a = file(QStringLiteral("a.txt"));
    EXPECT_EQ(controller().openDocumentWithContentsOfFile(a, true), untitled);
    EXPECT_EQ(controller().documents().size(), 1u);
    EXPECT_EQ(untitled->fileName(), a);
    EXPECT_FALSE(untitled->pairs().isEmpty());
    // The newest entry comes first, stored as an absolute path. value(0) gives an empty string on
    // an empty list, so a missing entry fails the check without a crash.
    EXPECT_EQ(controller().recentDocuments().value(0), QFileInfo(a).absoluteFilePath());

    // The same file again: the open document, no second window.
    EXPECT_EQ(controller().openDocumentWithContentsOfFile(a, true), untitled);
    EXPECT_EQ(controller().documents().size(), 1u);

    // A batch run never reuses the untitled document.
    TUDocument* fresh = controller().makeUntitledDocument();
    ASSERT_EQ(&TUDocument::currentDocument(), fresh);
    // The untitled document is current and untouched, so an ordinary open could take it over. Only
    // the action type stands in the way, and it is set back to 0 before the next ordinary open.
    controller().setOpenDocumentActionType(1);
    TUDocument* batch =
        controller().openDocumentWithContentsOfFile(file(QStringLiteral("b.txt")), false);
    controller().setOpenDocumentActionType(0);
    ASSERT_NE(batch, nullptr);
    EXPECT_NE(batch, fresh);
    EXPECT_TRUE(fresh->pairs().isEmpty());

    // A failed read leaves the reused document as it was.
    const QString bad = file(QStringLiteral("bad.rtf"), "not rich text");
    EXPECT_EQ(controller().openDocumentWithContentsOfFile(bad, true), nullptr);
    EXPECT_TRUE(fresh->pairs().isEmpty());
    EXPECT_TRUE(fresh->fileName().isEmpty());
}

TEST_F(ControllerTest, SaveAsProposesTheDocumentsFolderAndOneExtension) {
    TUDocument* doc = controller().makeUntitledDocument();
    struct Case {
        const char* file;  // empty: untitled
        // Only the last extension is replaced: a.b.rtf becomes a.b.etf, and a name already ending
        // in .etf stays as it is.
        const char* proposed;
    } const cases[] = {{"/data/notes.txt", "/data/notes.etf"},
                       {"/data/mpl.etf", "/data/mpl.etf"},
                       {"/data/a.b.rtf", "/data/a.b.etf"}};
    for (const Case& c : cases) {
        doc->setFileName(QString::fromLatin1(c.file));
        EXPECT_EQ(TRDocumentController::proposedSavePath(*doc), QString::fromLatin1(c.proposed)) << c.file;
    }
    // Without a file name there is no folder to propose, so the home folder is used. The base name
    // is left open here, and only a single .etf at its end is required.
    doc->setFileName(QString());
    const QString untitled = TRDocumentController::proposedSavePath(*doc);
    EXPECT_EQ(QFileInfo(untitled).absolutePath(), QDir::homePath());
    EXPECT_TRUE(untitled.endsWith(QLatin1String(".etf")));
    EXPECT_FALSE(untitled.endsWith(QLatin1String(".etf.etf")));
}

TEST_F(ControllerTest, SaveReviewAndSaveAll) {
    TUDocument* doc = controller().makeUntitledDocument();
    // Marks the document as edited, so that closing it has to ask first.
    doc->updateChangeCount(wb::DocumentBase::ChangeType::Done);
    const QString target = dir_.filePath(QStringLiteral("saved.etf"));
    int panels = 0;
    // Takes the place of the save dialog: it returns the target path without any window and counts
    // how often it was asked.
    controller().savePanel = [&](TUDocument&) {
        ++panels;
        return target;
    };
    // The number is the index of the button to press. Cancel stops the close, and the document
    // stays in the list.
    alerts().answer(1);  // Cancel
    EXPECT_FALSE(controller().closeDocument(doc));
    EXPECT_EQ(controller().documents().size(), 1u);
    alerts().answer(0);  // Save
    // The review asks once, sees that the document has no file yet, goes through the save panel,
    // writes the file and then closes the document.
    EXPECT_TRUE(controller().reviewUnsavedDocumentsForQuit());
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(controller().documents().empty());

    TUDocument* other = controller().makeUntitledDocument();
    other->updateChangeCount(wb::DocumentBase::ChangeType::Done);
    alerts().answer(2);  // Don't Save
    EXPECT_TRUE(controller().closeDocument(other));
    // One alert for each of the three reviews: the cancelled close, the save on quit and the close
    // without saving.
    EXPECT_EQ(alerts().shown().size(), 3);

    TUDocument* looping = controller().makeUntitledDocument();
    EXPECT_TRUE(controller().validateMenuItem(QStringLiteral("saveAllDocuments:")));
    // A document in its translation loop turns Save All off but leaves the plain Save on.
    pairCon(*looping).loop = true;
    EXPECT_FALSE(controller().validateMenuItem(QStringLiteral("saveAllDocuments:")));
    EXPECT_TRUE(controller().validateMenuItem(QStringLiteral("saveDocument:")));
    QWidget progressWindow;
    // The modal session is shared by the whole process and blocks Save while it runs. It has to
    // end before progressWindow goes out of scope and before another test begins.
    TRModalSession::sharedModalSession().beginWithWindow(&progressWindow);
    EXPECT_FALSE(controller().validateMenuItem(QStringLiteral("saveDocument:")));
    TRModalSession::sharedModalSession().end();
}

TEST_F(ControllerTest, OpenPanelAccessoryAndFilter) {
    // The format is chosen before the panel is built, since the popup takes its starting index
    // from the controller.
    controller().setFileFormat(3);
    std::unique_ptr<QFileDialog> panel = controller().makeOpenPanel();
    auto* format = panel->findChild<QComboBox*>(QStringLiteral("TRFileFormatPopUp"));
    auto* encoding = panel->findChild<QComboBox*>(QStringLiteral("TRTextEncodingPopUp"));
    ASSERT_NE(format, nullptr);
    ASSERT_NE(encoding, nullptr);
    ASSERT_NE(panel->findChild<QComboBox*>(QStringLiteral("TREditModePopUp")), nullptr);
    EXPECT_EQ(format->currentIndex(), 3);
    auto* filter = dynamic_cast<TROpenPanelFilter*>(panel->proxyModel());
    ASSERT_NE(filter, nullptr);
    const QString pdf = file(QStringLiteral("a.pdf"), "%PDF");
    const QString txt = file(QStringLiteral("a.txt"));
    EXPECT_TRUE(filter->acceptsPath(pdf));
    EXPECT_FALSE(filter->acceptsPath(txt));
    // Folders pass under any format, otherwise the user could not browse into them.
    EXPECT_TRUE(filter->acceptsPath(dir_.path()));
    // The filter follows the popup at once. The controller still has format 3 at this point and
    // changes only when takeOpenPanelChoices copies the popups' values.
    format->setCurrentIndex(1);
    EXPECT_TRUE(filter->acceptsPath(txt));
    encoding->setCurrentIndex(13);
    controller().takeOpenPanelChoices(*panel);
    EXPECT_EQ(controller().fileFormat(), 1);
    EXPECT_EQ(controller().textEncoding(), 13);
    panel->show();
    EXPECT_TRUE(panel->isVisible());

    // The edit mode popup belongs to the EJ panel alone, and a panel built after the switch has
    // none.
    wb::Edition::set(wb::EditionKind::JE);
    std::unique_ptr<QFileDialog> je = controller().makeOpenPanel();
    EXPECT_EQ(je->findChild<QComboBox*>(QStringLiteral("TREditModePopUp")), nullptr);
}

}  // namespace
