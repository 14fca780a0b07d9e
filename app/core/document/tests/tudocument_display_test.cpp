/*
 * Checks how a document prepares its pairs for display and recolouring, restores the edited cell,
 * fills the file submenus and answers preference changes. A typical test loads pairs, clears the
 * fake editor's log, makes one call and compares the log and the document's state. The first
 * hundred pairs are handled inside the call and the rest by timers, so a test of the final state
 * must first run the event loop with runUntilIdle. Ranges are written as {start, length}, and grid
 * cells as {column, row}.
 */
#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include "document_fixture.h"
#include "wb/notification_center.h"

namespace {

class DisplayTest : public DocumentTest {
protected:
    // Runs the event loop until the document's display and recolouring timers are gone.
    static void runUntilIdle(TUDocument& doc) {
        QEventLoop loop;
        QTimer poll;
        // The poll looks at both timers on each pass of the loop, since the layout and the
        // recolouring end independently.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!doc.hasDisplayTimer() && !doc.hasTextColorTimer()) loop.quit();
        });
        poll.start(0);
        // After ten seconds the loop ends even if a timer is still there, so a document that never
        // settles fails the checks that follow instead of hanging the run.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

// A hundred pairs are exactly one tick: the whole layout is done inside setDisplay, with no
// partial bounds update and no timer. The ignored pair 5 must be prepared like the others.
TEST_F(DisplayTest, HundredPairsArePreparedAtOnce) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(100, {5}));
    editorLog().clear();
    doc.setDisplay();
    EXPECT_EQ(editorLog().count(QStringLiteral("widthWasChanged 1")), 1);
    EXPECT_EQ(editorLog().count(QStringLiteral("updateActBounds")), 0);
    EXPECT_FALSE(doc.hasDisplayTimer());
    for (const auto& p : doc.pairs()) EXPECT_TRUE(p->displayed());
    // A valid font attribute at character 0 shows that the text itself was given its style, not
    // just that the pair was flagged as displayed.
    EXPECT_TRUE(doc.pair(0)
                    ->originalString()
                    .attributeAt(QString::fromLatin1(kTUFontAttributeName), 0)
                    .isValid());
    EXPECT_EQ(editorLog().calls.last(), QStringLiteral("display"));
}

TEST_F(DisplayTest, LargerDocumentsAreLaidOutInTicksOfHundred) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(350));
    // Pair 99 is the last of the first tick. Its bottom edge, 500 + 20 = 520, is where the rows
    // not yet laid out are expected to wait.
    doc.pairs()[99]->setBounds({0, 500, 300, 20});
    editorLog().clear();
    doc.setDisplay();
    EXPECT_EQ(editorLog().matching(QStringLiteral("updateActBounds")),
              QStringList{QStringLiteral("updateActBounds {0, 100}")});
    // 350 pairs less the 100 done at once leave 250, starting at index 100.
    EXPECT_EQ(doc.asyncNeedDisplayPairsRange(), (wb::TextRange{100, 250}));
    EXPECT_TRUE(doc.nowAsyncDisplayPairs());
    EXPECT_EQ(editorLog().count(QStringLiteral("lockUpdateToolTip 1")), 1);
    // A waiting pair takes its position and width from pair 99 but has height 0 until its own tick
    // comes, so pair 200 sits at 520 like its neighbours.
    EXPECT_EQ(doc.pairs()[200]->bounds(), (TUPairRect{0, 520, 300, 0}));
    EXPECT_FALSE(doc.pairs()[100]->displayed());
    EXPECT_FALSE(doc.isPairLayouted(150));
    EXPECT_EQ(doc.numOfDisplayedPairs(), 100);

    runUntilIdle(doc);
    // The ticks cover 100 + 100 + 100 + 50 = 350 pairs. The last is cut to what remains, and no
    // pair is laid out twice.
    EXPECT_EQ(editorLog().matching(QStringLiteral("updateActBounds")),
              (QStringList{QStringLiteral("updateActBounds {0, 100}"),
                           QStringLiteral("updateActBounds {100, 100}"),
                           QStringLiteral("updateActBounds {200, 100}"),
                           QStringLiteral("updateActBounds {300, 50}")}));
    // The tooltips were locked while rows were pending. They are unlocked and rebuilt only after
    // the final display, when the row positions are settled.
    EXPECT_EQ(editorLog().calls.mid(editorLog().calls.size() - 3),
              (QStringList{QStringLiteral("display"), QStringLiteral("lockUpdateToolTip 0"),
                           QStringLiteral("updateToolTips")}));
    for (const auto& p : doc.pairs()) EXPECT_TRUE(p->displayed());
    EXPECT_EQ(doc.numOfDisplayedPairs(), 350);
}

// The smallest document that needs a timer: 101 pairs leave the range {100, 1}.
TEST_F(DisplayTest, HundredAndOneLeaveOnePending) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(101));
    doc.setDisplay();
    EXPECT_EQ(doc.asyncNeedDisplayPairsRange(), (wb::TextRange{100, 1}));
}

TEST_F(DisplayTest, EditingFarDownRestartsAtRowZero) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(5000));
    // Row 60 is beyond the limit of 50, so editing restarts at row 0. The column, 4, is kept, but
    // the selection {2, 3} is dropped for {0, 0}.
    pairCon(doc).view.grid = TUMakeGrid(4, 60);
    pairCon(doc).view.selection = {2, 3};
    editorLog().clear();
    // Posting the application preference change is enough to start a new display; setDisplay is
    // not called here.
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kAppPrefChangedNotification),
                                                 nullptr);
    EXPECT_EQ(editorLog().matching(QStringLiteral("startEditing")),
              QStringList{QStringLiteral("startEditing {4, 0}")});
    EXPECT_EQ(editorLog().matching(QStringLiteral("setSelectedRange")),
              QStringList{QStringLiteral("setSelectedRange {0, 0}")});

    // A row above 50 stays.
    pairCon(doc).view.grid = TUMakeGrid(3, 40);
    editorLog().clear();
    doc.setDisplay();
    EXPECT_EQ(editorLog().matching(QStringLiteral("startEditing")),
              QStringList{QStringLiteral("startEditing {3, 40}")});
}

// Row 4000 is outside the first hundred, and a jump needs the row's real position. The remaining
// 4900 rows are therefore laid out in one step before the jump, not in ticks.
TEST_F(DisplayTest, RestoreCellBeyondTheLaidOutRowsLaysTheRestOutAndJumps) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(5000));
    doc.setRestorePosition(TUMakeGrid(3, 4000), {1, 2});
    editorLog().clear();
    doc.setDisplay();
    EXPECT_EQ(editorLog().matching(QStringLiteral("updateActBounds")),
              (QStringList{QStringLiteral("updateActBounds {0, 100}"),
                           QStringLiteral("updateActBounds {100, 4900}")}));
    EXPECT_EQ(editorLog().matching(QStringLiteral("jumpTo")),
              QStringList{QStringLiteral("jumpTo {3, 4000} {1, 2} 1")});
    // The restore position is used once. Afterwards it reads as column -1, row 0 with an empty
    // range, so a later display does not jump again.
    EXPECT_EQ(doc.restorePositionGrid().x, -1);
    EXPECT_EQ(doc.restorePositionGrid().y, 0);
    EXPECT_EQ(doc.restorePositionRange(), (wb::TextRange{0, 0}));
    // Laying out the rest at once does not remove the display timer; it is still there when
    // setDisplay returns.
    EXPECT_TRUE(doc.hasDisplayTimer());

    // A row already laid out: no extra layout.
    TUDocument& near = newDocument();
    load(near, makePairs(500));
    near.setRestorePosition(TUMakeGrid(4, 10), {0, 0});
    editorLog().clear();
    near.setDisplay();
    EXPECT_EQ(editorLog().count(QStringLiteral("updateActBounds")), 1);
    // The logged entry also holds the range and a flag; the count needs only the beginning of it.
    EXPECT_EQ(editorLog().count(QStringLiteral("jumpTo {4, 10}")), 1);
}

TEST_F(DisplayTest, NilOrOutOfRangeRestoreCellsAreIgnored) {
    // Four ways to be invalid: the nil cell, a column that cannot be edited, row 300 where the
    // last of 300 rows is 299, and a negative row.
    const TUGrid cells[] = {TUNilGrid, TUMakeGrid(7, 3), TUMakeGrid(3, 300), TUMakeGrid(3, -2)};
    for (const TUGrid& cell : cells) {
        TUDocument& doc = newDocument();
        load(doc, makePairs(300));
        doc.setRestorePosition(cell, {0, 0});
        editorLog().clear();
        doc.setDisplay();
        EXPECT_EQ(editorLog().count(QStringLiteral("jumpTo")), 0)
            << TUStringFromGrid(cell).toStdString();
        EXPECT_EQ(editorLog().count(QStringLiteral("updateActBounds")), 1);
        // A refused cell is cleared as well, so it cannot come back at the next display when the
        // document may have more rows.
        EXPECT_EQ(doc.restorePositionGrid().x, -1);
    }
}

TEST_F(DisplayTest, RecolouringRunsInTicksToo) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(250));
    doc.setForeColorForPairs();
    // Recolouring splits the work as the layout does: 100 of the 250 pairs at once, leaving 150
    // from index 100.
    EXPECT_EQ(doc.asyncNeedUpdatePairsTextColorRange(), (wb::TextRange{100, 150}));
    EXPECT_TRUE(doc.nowAsyncUpdatePairsTextColor());
    runUntilIdle(doc);
    EXPECT_FALSE(doc.nowAsyncUpdatePairsTextColor());
    // A new display stops the recolouring.
    doc.setForeColorForPairs();
    // The timer has just been started again by the call above, so its absence here is the work of
    // displayPairsAsync alone.
    doc.displayPairsAsync();
    EXPECT_FALSE(doc.hasTextColorTimer());
}

TEST_F(DisplayTest, EditModeStrings) {
    TUDocument& doc = newDocument();
    struct Case {
        int mode, index;
        const char* name;
    };
    // The name depends on the mode, and for some modes on the language index. Mode 42 with index 8
    // gives the same name as mode 0. The strings are compared exactly as spelled.
    const Case cases[] = {
        {0, 0, "Nomal"}, {2, 0, "French"}, {8, 6, "Chinese"}, {11, 0, "Verify"}, {42, 8, "Nomal"}};
    for (const Case& c : cases) {
        doc.applyEditMode(c.mode);
        doc.setIndexOfLang(c.index);
        EXPECT_EQ(doc.editModeString(), QString::fromLatin1(c.name)) << c.mode;
    }
}

TEST_F(DisplayTest, FileSubmenusFollowTheEditMode) {
    QMenu file;
    QMenu print, save, mail;
    // The submenus are recognised by the number stored on their item in the File menu, not by
    // title: 13 for print, 9 for save and 10 for mail.
    file.addMenu(&print)->setData(13);
    file.addMenu(&save)->setData(9);
    file.addMenu(&mail)->setData(10);
    TUDocumentContext::instance().fileMenu = &file;
    TUDocument& doc = newDocument();
    doc.applyEditMode(0);
    doc.updateMenu();
    EXPECT_EQ(print.actions().size(), 3);
    EXPECT_EQ(print.actions()[0]->property("action").toString(), QStringLiteral("printDocument:"));
    EXPECT_FALSE(print.actions()[0]->shortcut().isEmpty());
    EXPECT_EQ(save.actions().size(), 3);
    EXPECT_EQ(save.actions()[1]->data().toInt(), 1);
    // Mail has a separator at index 2 in this mode, so its table command comes at index 3.
    ASSERT_EQ(mail.actions().size(), 4);
    EXPECT_TRUE(mail.actions()[2]->isSeparator());
    EXPECT_EQ(mail.actions()[3]->property("action").toString(),
              QStringLiteral("createMailWithTableOfPairs:"));
    EXPECT_EQ(editorLog().count(QStringLiteral("updateMailToolbarPullDownMenu")), 1);

    doc.applyEditMode(11);
    doc.updateMenu();
    // Mode 11 adds a fourth entry, with data 4, to print and save. Mode 3 puts data 3 there
    // instead. The size check comes first because the next lines index that entry.
    ASSERT_EQ(print.actions().size(), 4);
    EXPECT_EQ(print.actions()[3]->data().toInt(), 4);
    EXPECT_EQ(save.actions()[3]->data().toInt(), 4);
    doc.applyEditMode(3);
    doc.updateMenu();
    EXPECT_EQ(print.actions()[3]->data().toInt(), 3);
    // In mode 3 the mail submenu has a command at index 2, where mode 0 had its separator.
    EXPECT_EQ(mail.actions()[2]->data().toInt(), 3);
}

TEST_F(DisplayTest, DocumentPreferenceChangeTouchesOnlyTheKeyWindowsDocument) {
    TUDocument& doc = newDocument();
    QObject other;
    QObject* key = &other;
    // The lambda holds key by reference, so assigning key further down changes which window counts
    // as the key window without installing a new function.
    TUDocumentContext::instance().keyWindow = [&] { return key; };
    int refreshes = 0;
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRWorkSpaceRefreshActiveViewNotification), doc.pairCon(),
        [&](const wb::Notification&) { ++refreshes; });
    editorLog().clear();
    managerLog().clear();
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kDocPrefChangedNotification),
                                                 nullptr);
    // With another window in front, the document refreshes only its style popup. The translation
    // mode and the active view stay as they were.
    EXPECT_EQ(editorLog().calls, QStringList{QStringLiteral("updateStylePopup")});
    EXPECT_EQ(managerLog().count(QStringLiteral("tran.setTranMode")), 0);
    EXPECT_EQ(refreshes, 0);

    key = pairCon(doc).window();
    editorLog().clear();
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kDocPrefChangedNotification),
                                                 nullptr);
    EXPECT_EQ(editorLog().count(QStringLiteral("syncSidePanel")), 1);
    EXPECT_EQ(managerLog().count(QStringLiteral("tran.setTranMode")), 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DisplayTest, ShowWindowsDisplaysAndWiresTheEditor) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(3));
    doc.setFileName(QStringLiteral("/tmp/x/report.txt"));
    editorLog().clear();
    doc.showWindows();
    // Showing the window turns the imported text file into a translation document: the folder and
    // base name stay, while the extension and the type change.
    EXPECT_EQ(doc.fileName(), QStringLiteral("/tmp/x/report.etf"));
    EXPECT_EQ(doc.fileType(), QStringLiteral("Translation Format"));
    const QStringList& calls = editorLog().calls;
    // The layout must come before the window is shown, so that it does not appear with rows not
    // yet measured.
    EXPECT_LT(calls.indexOf(QStringLiteral("widthWasChanged 1")),
              calls.indexOf(QStringLiteral("showWindow")));
    EXPECT_EQ(editorLog().count(QStringLiteral("startObservingTimers")), 1);
    EXPECT_EQ(editorLog().count(QStringLiteral("updateShadingPaneIfNeed")), 1);
    EXPECT_EQ(&TUDocument::currentDocument(), &doc) << "front-most now";
    editorLog().clear();
    // A second call on a window already shown only brings the style popup up to date. Starting the
    // timer observation again would register the editor twice.
    doc.showWindows();
    EXPECT_EQ(editorLog().count(QStringLiteral("updateStylePopup")), 1);
    EXPECT_EQ(editorLog().count(QStringLiteral("startObservingTimers")), 0);
}

}  // namespace
