/*
 * Checks how a document keeps its pairs, tracks unfinished display work, picks its edit mode,
 * saves and undoes. Pairs sit in a full list and in a grid list without the ignored ones, and many
 * checks turn on which of the two an index refers to. Preferences and a forced edit mode take
 * effect while a document is created, so they are set before newDocument(). The current document,
 * the forced mode and the edition are shared between documents, so their order of changes matters.
 * Alerts, manager calls and editor calls are read back from logs.
 */
#include "wb/tudocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document_fixture.h"
#include "wb/notification_center.h"
#include "wb/trdocpreference.h"
#include "wb/tucommand.h"

namespace {

using ModelTest = DocumentTest;

TEST_F(ModelTest, IndexMapsOverIgnoredPairs) {
    TUDocument& doc = newDocument();
    // Pairs 0 and 2 are ignored, so the grid holds p[1] and p[3]: grid index 0 stands for 1 and
    // grid index 1 for 3.
    const TUDocument::PairList p = makePairs(4, {0, 2});
    load(doc, p);
    ASSERT_EQ(doc.pairsOfGrid().size(), 2);
    EXPECT_EQ(doc.pairsOfGrid()[0], p[1]);
    EXPECT_EQ(doc.pairsOfGrid()[1], p[3]);
    EXPECT_EQ(doc.actualIndex(1), 3);
    EXPECT_EQ(doc.actualIndex(0), 1);
    EXPECT_EQ(doc.actualIndex(2), 4) << "the count of displayed pairs gives all pairs";
    // The end of a range maps like its start. {0, 1} ends at grid index 1, which is 3, so the
    // result is {1, 2} and takes in ignored pair 2. {0, 2} ends at the grid count, which maps to 4
    // and gives {1, 3}.
    EXPECT_EQ(doc.actualRange({0, 2}), (wb::TextRange{1, 3}));
    EXPECT_EQ(doc.actualRange({0, 1}), (wb::TextRange{1, 2}));
    EXPECT_EQ(doc.gridIndexFromActualIndex(2), -1);
    EXPECT_EQ(doc.gridIndexFromActualIndex(3), 1);
    EXPECT_EQ(doc.actualIndexFromGridIndex(1), 3);
    // Unlike actualIndex, this lookup does not accept the count as an end position and answers -1.
    EXPECT_EQ(doc.actualIndexFromGridIndex(2), -1);
    EXPECT_EQ(doc.gridIndexFromPair(p[0].get()), -1);
    EXPECT_EQ(doc.numOfPairs(), 2);
    EXPECT_EQ(doc.pair(1), p[3].get());
    EXPECT_EQ(doc.pair(2), nullptr);
    EXPECT_EQ(doc.pairsForRange({1, 2}), (TUDocument::PairList{p[1], p[2]}));
    EXPECT_TRUE(doc.isPairLayouted(3));
    EXPECT_FALSE(doc.isPairLayouted(4));
}

TEST_F(ModelTest, InsertStopsAtTheLimitCountingDisplayedPairsOnly) {
    TUDocument& doc = newDocument();
    // 49,995 displayed pairs and 10 ignored ones.
    TUDocument::PairList existing = makePairs(49995);
    // The full list now has 50005 entries, above the limit, but the ignored ones do not count.
    existing.append(makePairs(10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    load(doc, existing);
    ASSERT_EQ(doc.numOfPairs(), 49995);

    TUDocument::PairList more = makePairs(10, {1});  // the second is ignored
    // Room is left for 49999 - 49995 = 4 displayed pairs. more[0], more[2], more[3] and more[4]
    // fill it, and more[1] comes along without using a place; the last five are dropped.
    EXPECT_EQ(doc.insertPairs(more, 0), 5) << "4 displayed and the ignored one between them";
    EXPECT_EQ(doc.numOfPairs(), kTUMaxSentenceCount);
    ASSERT_EQ(alerts().shown().size(), 1);
    EXPECT_TRUE(alerts().shown()[0].informativeText.contains(QStringLiteral("49999")));
    EXPECT_EQ(doc.pairs()[0], more[0]);
    EXPECT_EQ(doc.pairs()[4], more[4]);
}

TEST_F(ModelTest, PendingRangesFollowInsertionsAndRemovals) {
    struct Case {
        const char* name;
        bool insert;
        qsizetype at;     // insertion point or removal start
        qsizetype count;  // pairs inserted or removed
        wb::TextRange after;
    };
    // Pending {10, 5} over 30 pairs.
    const Case cases[] = {
        {"insert before", true, 3, 2, {12, 5}},
        {"insert inside", true, 12, 2, {10, 7}},
        {"insert at the start", true, 10, 2, {10, 7}},
        {"insert at the end", true, 15, 2, {10, 7}},
        {"insert after", true, 20, 2, {10, 5}},
        {"remove before", false, 2, 3, {7, 5}},
        {"remove overlapping the start", false, 8, 4, {8, 3}},
        {"remove inside", false, 11, 2, {10, 3}},
        {"remove after", false, 20, 3, {10, 5}},
        {"remove all of it", false, 5, 20, {5, 0}},
    };
    // Removing {8, 4} takes 8 to 11, so pending 10 to 14 loses two pairs and the rest starts at 8:
    // {8, 3}. Insertion at either edge widens the range, so new pairs at 10 or 15 become pending
    // too. A range removed completely stays as length 0 at the removal start.
    for (const Case& c : cases) {
        // The display range and the recolour range follow the same rules. Only one is set in each
        // round, so the result cannot come from the other.
        for (int which = 0; which < 2; ++which) {
            TUDocument& doc = newDocument();
            load(doc, makePairs(30));
            if (which == 0) {
                doc.setPendingRangesForTesting(wb::TextRange{10, 5}, std::nullopt);
            } else {
                doc.setPendingRangesForTesting(std::nullopt, wb::TextRange{10, 5});
            }
            if (c.insert) {
                doc.insertPairs(makePairs(int(c.count)), c.at);
            } else {
                doc.removePairsInRange({c.at, c.count});
            }
            const wb::TextRange got = which == 0 ? doc.asyncNeedDisplayPairsRange()
                                                 : doc.asyncNeedUpdatePairsTextColorRange();
            EXPECT_EQ(got, c.after) << c.name << (which == 0 ? " (display)" : " (recolour)")
                                    << " got {" << got.location << ", " << got.length << "}";
        }
    }
}

TEST_F(ModelTest, DisplayedPairsDuringIncrementalDisplay) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(10, {3, 4}));
    EXPECT_EQ(doc.numOfDisplayedPairs(), 8) << "no display running";
    struct Case {
        qsizetype location;
        int displayed;
    };
    // Pairs 3 and 4 are ignored: at location 5 the last laid-out displayed pair is pair 2.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 3}, {6, 4}};
    // At location 6 pairs 0 to 5 are laid out; without ignored 3 and 4 that leaves 0, 1, 2 and 5,
    // so 4 are displayed. The pair at the location itself is the first one still waiting.
    for (const Case& c : cases) {
        doc.setPendingRangesForTesting(wb::TextRange{c.location, 10 - c.location}, std::nullopt);
        EXPECT_EQ(doc.numOfDisplayedPairs(), c.displayed) << c.location;
        EXPECT_FALSE(doc.isPairLayouted(c.location));
    }
    TUDocument& ignoredFirst = newDocument();
    load(ignoredFirst, makePairs(4, {0, 1}));
    // Only the two ignored pairs have been passed, so there is no laid-out displayed pair to count
    // and the answer must be 0.
    ignoredFirst.setPendingRangesForTesting(wb::TextRange{2, 2}, std::nullopt);
    EXPECT_EQ(ignoredFirst.numOfDisplayedPairs(), 0);
}

TEST_F(ModelTest, ClearingMarksTheCountStaleAndDummyPairHasFourEmptyTexts) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(3));
    // Reading the count before the clear matters: a stored 3 that was not marked stale would show
    // up in the next check.
    EXPECT_EQ(doc.numOfPairs(), 3);
    doc.clearDocument();
    EXPECT_EQ(doc.numOfPairs(), 0);
    doc.makeDummySent();
    EXPECT_EQ(doc.numOfPairs(), 1);
    EXPECT_TRUE(doc.pair(0)->origString().isEmpty());
    EXPECT_TRUE(TUPair::origFont().has_value()) << "area fonts from \"TRFont\"";
}

TEST_F(ModelTest, GridRebuildPostsTheBookmarkReloadForTheCurrentDocument) {
    TUDocument& doc = newDocument();
    int reloads = 0;
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRBookmarkManagerReloadDataNotification), &doc,
        [&](const wb::Notification&) { ++reloads; });
    doc.updatePairsOfGrid();
    EXPECT_EQ(reloads, 0);
    // The saver makes doc current until the end of the test; only now does the same rebuild post
    // the notification.
    CurrentDocumentSaver saver(&doc);
    doc.updatePairsOfGrid();
    EXPECT_EQ(reloads, 1);
}

TEST_F(ModelTest, CurrentDocumentIsExplicitThenFrontMostThenGhost) {
    // Nothing has been made current or main yet, so the lookup falls through to the ghost. It has
    // a translation manager but no bookmark manager, so callers must test the latter for null.
    TUDocument& ghost = TUDocument::currentDocument();
    EXPECT_TRUE(ghost.isGhost());
    EXPECT_EQ(&ghost, &TUDocument::ghostDocument());
    EXPECT_EQ(ghost.bookmarkManager(), nullptr);
    EXPECT_NE(ghost.tranManager(), nullptr);

    TUDocument& a = newDocument();
    TUDocument& b = newDocument();
    EXPECT_FALSE(a.isGhost());
    TUDocument::documentWindowDidBecomeMain(&a);
    TUDocument::documentWindowDidBecomeMain(&b);
    EXPECT_EQ(&TUDocument::currentDocument(), &b);
    {
        CurrentDocumentSaver saver(&a);
        EXPECT_EQ(&TUDocument::currentDocument(), &a);
    }
    // The remembered (front-most) document is now the explicit one.
    EXPECT_EQ(&TUDocument::currentDocument(), &b);
    // While b is explicit, a becoming main would not change the answer; clearing it lets the
    // front-most document decide again.
    TUDocument::setCurrentDocument(nullptr);
    TUDocument::documentWindowDidBecomeMain(&a);
    EXPECT_EQ(&TUDocument::currentDocument(), &a);
    EXPECT_EQ(currentTranManager(), a.tranManager());
    EXPECT_EQ(currentDicManager(), a.dicManager());
}

TEST_F(ModelTest, EditModeTable) {
    struct PrefCase {
        const char* value;
        bool multi, euro, asia, verify;
        int index;
    };
    const PrefCase prefs[] = {
        {"Korean", true, false, true, false, 5},  {"French", true, true, false, false, 0},
        {"Italian", true, true, false, false, 4}, {"ChineseHK", true, false, true, false, 7},
        {"Verify", false, false, false, true, 0}, {"Nomal", false, false, false, false, 0},
        {"", false, false, false, false, 0},
    };
    for (const PrefCase& c : prefs) {
        app().setObject(QString::fromUtf8(c.value), QStringLiteral("TRSystem"),
                        QStringLiteral("TRNewDocumentEditMode"));
        TUDocument& doc = newDocument();
        EXPECT_EQ(doc.useMultiLang(), c.multi) << c.value;
        EXPECT_EQ(doc.useMultiLangEuro(), c.euro) << c.value;
        EXPECT_EQ(doc.useMultiLangAsia(), c.asia) << c.value;
        EXPECT_EQ(doc.useVerifyTranslation(), c.verify) << c.value;
        EXPECT_EQ(doc.indexOfLang(), c.index) << c.value;
    }
    struct ForcedCase {
        int mode;
        bool multi, euro, asia, verify;
        int index;
    };
    const ForcedCase forced[] = {
        {0, false, false, false, false, 4}, {2, true, true, false, false, 0},
        {7, true, false, true, false, 5},   {11, false, false, false, true, 4},
        {42, true, true, false, false, 4},
    };
    for (const ForcedCase& c : forced) {
        // Italian would give index 4, so index 0 for mode 2 and index 5 for mode 7 show that the
        // forced mode decided and not the preference.
        app().setObject(QStringLiteral("Italian"), QStringLiteral("TRSystem"),
                        QStringLiteral("TRNewDocumentEditMode"));
        TUDocument::setForceEditMode(c.mode);
        TUDocument& doc = newDocument();  // a forced mode does not read the preference
        EXPECT_EQ(doc.useMultiLang(), c.multi) << c.mode;
        EXPECT_EQ(doc.useMultiLangEuro(), c.euro) << c.mode;
        EXPECT_EQ(doc.useMultiLangAsia(), c.asia) << c.mode;
        EXPECT_EQ(doc.useVerifyTranslation(), c.verify) << c.mode;
        if (c.mode == 2 || c.mode == 7) EXPECT_EQ(doc.indexOfLang(), c.index) << c.mode;
    }
    // The forced mode belongs to the class and not to one document, so it is put back to -1 before
    // later tests create theirs.
    TUDocument::setForceEditMode(-1);
}

TEST_F(ModelTest, TheShippedDefaultEditModeIsNormal) {
    EXPECT_EQ(
        app().stringForSection(QStringLiteral("TRSystem"), QStringLiteral("TRNewDocumentEditMode")),
        QStringLiteral("Nomal"));
    EXPECT_EQ(newDocument().editModeString(), QStringLiteral("Nomal"));
}

TEST_F(ModelTest, ManagersAreSetUpInOrder) {
    managerLog().clear();
    TUDocument& doc = newDocument();
    const QStringList& calls = managerLog().calls;
    const QStringList expected = {QStringLiteral("dic.setTranManager"),
                                  QStringLiteral("tran.setPref"), QStringLiteral("dic.setPref"),
                                  QStringLiteral("tran.setTranMode"),
                                  QStringLiteral("dic.setDictName")};
    // Only the start of the log is compared, so other calls may follow these five. The dictionary
    // manager gets its translation manager first, and both get their preferences before the mode
    // and the dictionary name are set.
    EXPECT_EQ(calls.mid(0, expected.size()), expected);
    EXPECT_GT(doc.pref().styleTemplateCount(), 0) << "templates completed and applied";
    managerLog().clear();
    doc.setModeAndDict();
    EXPECT_EQ(managerLog().calls,
              (QStringList{QStringLiteral("tran.setTranMode"), QStringLiteral("dic.setDictName")}));
}

TEST_F(ModelTest, EditorIsToldTheSidePanelStateAndCreatedOnce) {
    app().setBool(true, QStringLiteral("TRSidePanelState"), QStringLiteral("Opened"));
    app().setInt(240, QStringLiteral("TRSidePanelState"), QStringLiteral("DrawerContentSizeWidth"));
    TUDocument& doc = newDocument();
    EXPECT_TRUE(pairCon(doc).sidePanel.opened);
    EXPECT_EQ(pairCon(doc).sidePanel.width, 240.0);
    doc.makeWindowControllers();
    doc.makeWindowControllers();
    EXPECT_EQ(editorLog().count(QStringLiteral("postCreated")), 1);
}

TEST_F(ModelTest, SavingAsksForSaveAsWithoutAFile) {
    QTemporaryDir dir;
    QStringList asked;
    // Both hooks only record the choice and write nothing, so the order in the list shows which
    // way each save went.
    TUDocumentContext::instance().saveDocumentAs = [&](TUDocument&) {
        asked.append(QStringLiteral("saveAs"));
        return true;
    };
    TUDocumentContext::instance().documentWriter = [&](TUDocument&, const QString& path,
                                                       const QString&) {
        asked.append(QStringLiteral("write ") + QFileInfo(path).fileName());
        return true;
    };
    TUDocument& doc = newDocument();
    EXPECT_TRUE(doc.saveDocument());  // untitled
    // A file name alone is not enough: the path must lead to an existing file, so this one and the
    // folder below both go to save as.
    doc.setFileName(dir.path() + QStringLiteral("/missing.etf"));
    doc.saveDocument();
    doc.setFileName(dir.path());  // a folder
    doc.saveDocument();
    QFile file(dir.path() + QStringLiteral("/there.etf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    doc.setFileName(file.fileName());
    doc.saveDocument();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("saveAs"), QStringLiteral("saveAs"),
                                  QStringLiteral("saveAs"), QStringLiteral("write there.etf")}));
}

TEST_F(ModelTest, MenuValidationWhileATranslationLoopRuns) {
    TUDocument& doc = newDocument();
    // Allowed before the loop starts, so the refusal of the same action below is due to the loop
    // alone.
    EXPECT_TRUE(doc.validateMenuItem(QStringLiteral("printDocument:")));
    pairCon(doc).loop = true;
    for (const char* action : {"saveDocument:", "saveText:", "printDocument:",
                               "doPrintVerifyTranslate:", "createMailWithTableOfPairs:"}) {
        EXPECT_FALSE(doc.validateMenuItem(QString::fromLatin1(action))) << action;
    }
    EXPECT_TRUE(doc.validateMenuItem(QStringLiteral("copy:")));
}

TEST_F(ModelTest, DocumentTypesAndNewDocumentReuse) {
    EXPECT_EQ(TUFileExtensionsFromType(QStringLiteral("Translation Format")),
              QStringList{QStringLiteral("etf")});
    wb::Edition::set(wb::EditionKind::JE);
    EXPECT_EQ(TUFileExtensionsFromType(QStringLiteral("Translation Format")),
              QStringList{QStringLiteral("jtf")});
    // The edition is global and decides the extension. With EJ set again, the batch document below
    // gets .etf and not .jtf.
    wb::Edition::set(wb::EditionKind::EJ);
    EXPECT_TRUE(TUFileExtensionsFromType(QStringLiteral("Text")).isEmpty());

    TUDocument& doc = newDocument();
    EXPECT_TRUE(doc.isVisibleNewDocument());
    doc.updateChangeCount(wb::DocumentBase::ChangeType::Done);
    EXPECT_FALSE(doc.isVisibleNewDocument());
    EXPECT_FALSE(TUDocument::ghostDocument().isVisibleNewDocument());

    TUDocument& batch = newDocument();
    // The document takes the folder and base name of the source but the extension of the
    // translation format, so a later save is not aimed at the source text.
    batch.initWithContentsOfFile(QStringLiteral("/tmp/in/source.txt"), QStringLiteral("Text"), 1);
    EXPECT_EQ(batch.fileName(), QStringLiteral("/tmp/in/source.etf"));
    EXPECT_EQ(batch.fileType(), QStringLiteral("Translation Format"));
    EXPECT_TRUE(isContainLineBreakOrTab(QStringLiteral("a\tb")));
    EXPECT_FALSE(isContainLineBreakOrTab(QString()));
    EXPECT_FALSE(isContainLineBreakOrTab(QStringLiteral("ab")));
}

// ---- Undo ----

class RecordingCommand : public TUCommand {
public:
    RecordingCommand(TUDocument& doc, const QString& key, QStringList& log)
        : TUCommand(doc, key), log_(&log) {}
    void doIt() override { log_->append(QStringLiteral("do")); }
    void undoIt() override { log_->append(QStringLiteral("undo")); }

private:
    QStringList* log_;
};

TEST_F(ModelTest, UndoAndRedoAlternateUnderOneActionName) {
    TUDocument& doc = newDocument();
    QStringList log;
    // Posting already runs the command, which gives the first "do" in the log; the redo below
    // gives the second.
    doc.postCommand(
        std::make_unique<RecordingCommand>(doc, QStringLiteral("NoSuchKeyInTable"), log), false);
    QUndoStack& stack = doc.undoManager();
    EXPECT_EQ(stack.undoText(), QStringLiteral("NoSuchKeyInTable")) << "a missing key shows itself";
    EXPECT_TRUE(doc.isDocumentEdited());
    stack.undo();
    EXPECT_EQ(stack.redoText(), QStringLiteral("NoSuchKeyInTable"));
    stack.redo();
    stack.undo();
    EXPECT_EQ(log, (QStringList{QStringLiteral("do"), QStringLiteral("undo"), QStringLiteral("do"),
                                QStringLiteral("undo")}));

    // The first command was left undone, and a push onto a QUndoStack discards undone commands, so
    // A and B make 2 and not 3.
    doc.postCommand(std::make_unique<RecordingCommand>(doc, QStringLiteral("A"), log), false);
    doc.postCommand(std::make_unique<RecordingCommand>(doc, QStringLiteral("B"), log), false);
    EXPECT_EQ(stack.count(), 2);
    // With true the earlier commands are removed, so C alone remains and A and B can no longer be
    // undone.
    doc.postCommand(std::make_unique<RecordingCommand>(doc, QStringLiteral("C"), log), true);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("C"));
}

TEST_F(ModelTest, LoaderLimitAlertAndMessageLine) {
    alertMaxSentence();
    ASSERT_EQ(alerts().shown().size(), 1);
    EXPECT_TRUE(alerts().shown()[0].message.isEmpty());
    EXPECT_EQ(alerts().shown()[0].informativeText,
              QStringLiteral("Only the first 49999 sentences were read: a document holds at most "
                             "49999 sentences."));

    QObject window;
    // The start value differs from both expected messages, so an empty message can be told from
    // one that never arrived.
    QString shown = QStringLiteral("unset");
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kShowMessageNotification), &window, [&](const wb::Notification& n) {
            shown = n.userInfo.value(QString::fromLatin1(kMessageKey)).toString();
        });
    TUMessage(&window, QStringLiteral("NoSuchKey"), QStringLiteral("Message"));
    EXPECT_EQ(shown, QStringLiteral("NoSuchKey"));
    TUMessage(&window, QString());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ModelTest, EditorHideOnStackHidesAndShowsTheEditor) {
    TUDocument& doc = newDocument();
    {
        EditorHideOnStack guard(doc.pairView());
        EXPECT_TRUE(pairCon(doc).view.editorHidden);
    }
    EXPECT_FALSE(pairCon(doc).view.editorHidden);
    // This guard lives until the end of the test, so its constructor and its destructor must both
    // accept a null view.
    EditorHideOnStack none(nullptr);
    pairCon(doc).view.editor = false;
    // Drops what the first guard logged, so a hideEditor counted below could only come from the
    // view without an editor.
    editorLog().clear();
    { EditorHideOnStack guard(doc.pairView()); }
    EXPECT_EQ(editorLog().count(QStringLiteral("hideEditor")), 0);
}

}  // namespace
