/*
 * Tests the bookmark list and what is built on it: the commands of the pair window, the Bookmark
 * menu and the palette. Marking a pair sets a flag on the pair, and the manager gathers the
 * flagged rows into a list, either at once through reloadDataTask() or after a delay through
 * reloadData(). The menu and the palette are filled from that list. Requests are refused while the
 * window is hidden, so the tests show it first, and jumps flash for a moment, so they wait for the
 * flash to end before going on.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/trbookmarkmenu.h"
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include "wb/editor/tueditview.h"

namespace wb::editor {
namespace {

TEST(BookmarkTitleTest, CutsAtCharactersNeverInsideASurrogatePair) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
    EXPECT_EQ(TRCutAtCharacters(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    // The limit counts characters, not UTF-16 units: "a" and the emoji are two characters but
    // three units, so a cut after two units would split the pair.
    EXPECT_EQ(TRCutAtCharacters(QStringLiteral("a") + emoji + QStringLiteral("b"), 2),
              QStringLiteral("a") + emoji);
    EXPECT_EQ(TRCutAtCharacters(emoji.repeated(31), 30), emoji.repeated(30));
    EXPECT_EQ(TRCutAtCharacters(QString(), 30), QString());
}

class BookmarkTest : public PairDocTest {
protected:
    // Counts the manager's update notifications, one of which follows a rebuild. The token is a
    // member, so the observer stays registered for the whole test.
    void SetUp() override {
        PairDocTest::SetUp();
        updates_ = wb::NotificationCenter::defaultCenter().observe(
            QString::fromLatin1(kTRBookmarkManagerUpdateUINotification), nullptr,
            [this](const wb::Notification&) { ++updates; });
    }
    TRBookmarkManager& list() { return *dynamic_cast<TRBookmarkManager*>(doc().bookmarkManager()); }
    void rows(int n) {
        QStringList specs;
        for (int i = 0; i < n; ++i) specs << QStringLiteral("s%1|t%1").arg(i);
        setPairs(specs);
        con(doc()).pairWin()->show();
    }
    // Flags the rows and rebuilds at once, so a caller can read the list without waiting.
    void mark(const QList<int>& marked) {
        for (int r : marked) doc().pair(r)->setBookmark(true);
        list().reloadDataTask();
    }
    // Edits the row with the editor holding the focus.
    void editRow(int row) {
        // A selection would take precedence over the edited pair in the bookmark commands, so it
        // is cleared first. The focus is set last, once the editor is open.
        view().endEditing();
        view().resetPairSelection();
        view().startEditing(TUMakeGrid(kTUColumnOriginal, row), nullptr);
        view().editor()->setFocus();
    }
    // Waits up to two seconds for the flash of a jump to end, so that it does not run into the
    // next step.
    void settle() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !con(doc()).isJumpFlashing(); }, 2000));
    }
    int updates = 0;

private:
    wb::ObserverToken updates_;
};

TEST_F(BookmarkTest, RequestsCoalesceAndCommandsFlushThePendingRebuild) {
    rows(5);
    doc().pair(1)->setBookmark(true);
    doc().pair(3)->setBookmark(true);
    list().reloadDataTask();
    // The direct rebuild above is not part of what is counted.
    updates = 0;
    // Two requests back to back make one rebuild. (No wait between them: on a loaded machine
    // even a short wait can outlast the rebuild delay.)
    list().reloadData();
    list().reloadData();
    // Between the request and the rebuild the list is empty...
    EXPECT_TRUE(list().bookmarkInfoArray().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return updates > 0; }, 1000));
    // Leaves time for a second rebuild to show up, if the two requests had not been merged.
    QTest::qWait(60);
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(list().bookmarkInfoArray().size(), 2);
    // Bookmark indexes count the marked rows from 0: rows 1 and 3 are marked, so index 1 is row 3,
    // and index 2 is already past the end.
    EXPECT_EQ(list().gridIndexFromBookmarkIndex(1), 3);
    EXPECT_EQ(list().gridIndexFromBookmarkIndex(2), kTRBookmarkNotFound);
    EXPECT_EQ(list().gridIndexFromBookmarkIndex(-1), kTRBookmarkNotFound);

    // ...but a command issued then still sees every bookmark.
    list().reloadData();
    // The request has just emptied the list. The command must finish the pending rebuild first, or
    // it would find no rows to lock.
    con(doc()).lockAtBookMark();
    EXPECT_TRUE(doc().pair(1)->isLock());
    EXPECT_TRUE(doc().pair(3)->isLock());
    EXPECT_FALSE(doc().pair(2)->isLock());
    list().reloadData();
    con(doc()).unlockAtBookMark();
    EXPECT_FALSE(doc().pair(1)->isLock());
    list().reloadData();
    con(doc()).removeAllBookmark();
    EXPECT_FALSE(doc().pair(1)->hasBookmark());
    EXPECT_FALSE(doc().pair(3)->hasBookmark());
}

TEST_F(BookmarkTest, NoListWhileTheFlagIsSetOrTheWindowHidden) {
    rows(3);
    doc().pair(0)->setBookmark(true);
    // The flag is static and shared by all managers, so it has to be taken back before the test
    // goes on.
    TRBookmarkManager::lockReloadDataTask();
    list().reloadData();
    EXPECT_FALSE(list().isReloadPending());
    TRBookmarkManager::unlockReloadDataTask();
    con(doc()).pairWin()->hide();
    list().reloadData();
    EXPECT_FALSE(list().isReloadPending());
    con(doc()).pairWin()->show();
    // Showing the window is followed by a new request, because the refused one left nothing
    // pending.
    list().reloadData();
    EXPECT_TRUE(list().isReloadPending());
    list().forceStopCurrentTask();
    EXPECT_FALSE(list().isReloadPending());
    // Closing the window stops a pending rebuild through the controller.
    list().reloadData();
    ASSERT_TRUE(list().isReloadPending());
    con(doc()).forceStopCurrentTask();
    EXPECT_FALSE(list().isReloadPending());
}

TEST_F(BookmarkTest, TitlesNameRowAndText) {
    // One character over the title's limit of 30, a short text, and a pair whose original is
    // empty.
    setPairs({QString(31, u'x'), QStringLiteral("short"), QStringLiteral("|only translation")});
    con(doc()).pairWin()->show();
    mark({0, 1, 2});
    const QStringList titles = list().arrayOfBookmarkTitle();
    ASSERT_EQ(titles.size(), 3);
    EXPECT_TRUE(titles[0].contains(QString(30, u'x') + QStringLiteral("...")));
    EXPECT_FALSE(titles[0].contains(QString(31, u'x')));
    // Titles count rows from 1, so pair 0 is named "1".
    EXPECT_TRUE(titles[0].contains(u'1'));
    EXPECT_TRUE(titles[1].contains(QStringLiteral("short")) && titles[1].contains(u'2'));
    EXPECT_TRUE(titles[2].contains(u'3'));
    EXPECT_FALSE(titles[2].contains(u'('));
    EXPECT_EQ(list().cachedArrayOfBookmarkTitle(), titles);
}

TEST_F(BookmarkTest, AddSkipsIgnoredPairsAndMarksTheDocument) {
    setPairs({QStringLiteral("a|1"), QStringLiteral("b|2"), QStringLiteral("c|3")});
    con(doc()).pairWin()->show();
    doc().pair(1)->setStatus(doc().pair(1)->status() | kTUStatusIgnore);  // ignored, still displayed
    // Clears the edited state left by the setup, so that the check for an edited document further
    // down proves the effect of addBookmark().
    doc().updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
    view().endEditing();
    view().setPairSelection(TUMakeGRect(kTUColumnOriginal, 0, 2, 3));
    con(doc()).addBookmark();
    EXPECT_TRUE(doc().pair(0)->hasBookmark());
    EXPECT_FALSE(doc().pair(1)->hasBookmark());
    EXPECT_TRUE(doc().pair(2)->hasBookmark());
    EXPECT_TRUE(doc().isDocumentEdited());
    EXPECT_TRUE(list().isReloadPending());
    EXPECT_EQ(con(doc()).bookmarkList()->bookmarkInfoArray().size(), 2);  // flushed on reading

    // Without a selection: the edited pair, only while the editor holds the focus.
    editRow(1);
    // Takes the ignore flag away, as an ignored pair would be skipped and could not show what the
    // focus does.
    doc().pair(1)->setStatus(0);
    con(doc()).removeBookmark();  // nothing to remove
    con(doc()).addBookmark();
    EXPECT_TRUE(doc().pair(1)->hasBookmark());
    con(doc()).removeBookmark();
    EXPECT_FALSE(doc().pair(1)->hasBookmark());

    // A drag over the bookmark zone toggles by the first selected pair.
    view().endEditing();
    // Rows 0 and 1 of the bookmark column. Pair 0 carries a bookmark, so the drag removes; the
    // selection that served the drag is dropped afterwards.
    view().setPairSelection(TUMakeGRect(kTUColumnBookmark, 0, 1, 2));
    con(doc()).pairViewDoCommandBySelector(view(), QStringLiteral("setBookmarkOnDraggSelect:"));
    EXPECT_FALSE(doc().pair(0)->hasBookmark());
    EXPECT_FALSE(view().isAnySelected());
}

TEST_F(BookmarkTest, NextAndPreviousWrapAroundTheList) {
    rows(25);
    mark({10, 20});
    // With bookmarks at 10 and 20, going back from 5 finds nothing earlier and wraps to 20, and
    // going forward from 20 wraps to 10. A bookmark on the starting row itself is passed over.
    const struct {
        int from;
        bool forward;
        int to;
    } cases[] = {
        {5, false, 20}, {5, true, 10}, {20, true, 10}, {10, false, 20}, {15, false, 10},
    };
    for (const auto& c : cases) {
        editRow(c.from);
        con(doc()).searchAndJumpBookmark(c.forward);
        EXPECT_EQ(view().editGrid().y, c.to) << c.from << (c.forward ? " next" : " previous");
        settle();
    }
    // Neither a selection nor a focused editor: the first bookmark.
    view().endEditing();
    view().resetPairSelection();
    // Although the command is "previous", the jump goes to row 10, the first bookmark, because
    // there is no row to start from.
    con(doc()).jumpPreviousBookmark();
    EXPECT_EQ(view().editGrid().y, 10);
    settle();
    // An index outside the list does nothing.
    con(doc()).jumpToBookmarkWithIndex(2);
    EXPECT_EQ(view().editGrid().y, 10);
    con(doc()).jumpToBookmarkWithIndex(1);
    EXPECT_EQ(view().editGrid().y, 20);
    settle();
}

TEST_F(BookmarkTest, TheOverflowAlertNamesTheLimit) {
    rows(2);
    con(doc()).showBookmarkOverflowMessage();
    ASSERT_EQ(alerts().shown().size(), 1);
    EXPECT_TRUE(alerts().shown()[0].informativeText.contains(QStringLiteral("49999")));
}

TEST_F(BookmarkTest, TheMenuListsBookmarksBehindItsFixedItems) {
    rows(12);
    mark({3, 8});
    QMenu menu;
    for (int i = 0; i < TRBookmarkMenuManager::kFixedItems; ++i) menu.addAction(QStringLiteral("fixed"));
    TRBookmarkMenuManager manager(con(doc()));
    manager.setBookmarkMenu(&menu);
    manager.updateTitles();  // no bookmark items yet: nothing to retitle
    manager.rebuild();
    // Six fixed items, one separator at index 6, and two bookmarks at 7 and 8 make nine.
    ASSERT_EQ(menu.actions().size(), 9);
    EXPECT_TRUE(menu.actions()[6]->isSeparator());
    EXPECT_EQ(menu.actions()[7]->text(), QStringLiteral(" "));
    manager.updateTitles();
    EXPECT_TRUE(menu.actions()[8]->text().contains(QStringLiteral("s8")));
    // Menu index 8 is the second bookmark, and that one happens to sit on row 8. The first, at
    // index 7, would lead to row 3.
    menu.actions()[8]->trigger();
    EXPECT_EQ(view().editGrid().y, 8);
    settle();
    // Without bookmarks only the fixed items stay.
    doc().pair(3)->setBookmark(false);
    doc().pair(8)->setBookmark(false);
    list().reloadDataTask();
    // The separator goes together with the bookmark items, so an empty list leaves no trace in the
    // menu.
    manager.rebuild();
    EXPECT_EQ(menu.actions().size(), TRBookmarkMenuManager::kFixedItems);
}

TEST_F(BookmarkTest, ThePaletteShowsTheCurrentDocumentWhileItsWindowIsVisible) {
    rows(6);
    // The palette is shared and follows this setting instead of a document handed to it. Both
    // outlive the test, so the palette is hidden and the setting cleared at the end.
    TUDocumentContext::instance().currentDocument = &doc();
    TRBookmarkPaletteController& palette = TRBookmarkPaletteController::sharedPaletteController();
    mark({1, 4});  // the rebuild's notification reloads the palette
    EXPECT_EQ(palette.tableView()->rowCount(), 2);
    // The number shown counts from 1: the second bookmark is on row 4 and reads "5".
    EXPECT_EQ(palette.objectValue(QStringLiteral("Number"), 1), QStringLiteral("5"));
    EXPECT_EQ(palette.objectValue(QStringLiteral("Text"), 1), QStringLiteral("s4"));
    palette.jumpToBookmark(1);
    EXPECT_EQ(view().editGrid().y, 4);
    settle();
    palette.showWindow();
    EXPECT_TRUE(palette.isVisible());
    // The palette must come up without taking the activation from the document's window.
    EXPECT_TRUE(palette.testAttribute(Qt::WA_ShowWithoutActivating));
    con(doc()).pairWin()->hide();
    // With the window hidden the list counts as empty, although the document is still the current
    // one and its pairs keep their bookmarks.
    TRBookmarkPaletteController::updateBookmarkList();
    EXPECT_EQ(palette.numberOfRows(), 0);
    EXPECT_EQ(palette.tableView()->rowCount(), 0);
    EXPECT_TRUE(palette.docNameText()->text().isEmpty());
    palette.hide();
    TUDocumentContext::instance().currentDocument = nullptr;
}

}  // namespace
}  // namespace wb::editor
