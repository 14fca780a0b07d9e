/*
 * Drives the pair window's menus and checks what their items do to the document, the clipboard,
 * the message line and the speaker. An item is fetched from the menu bar by menu number and tag,
 * and its enabled state is as fresh as the last validation, so the tests call validate() after
 * moving the selection or the edited cell. Where that call is left out before a check, the test
 * relies on typing or on the triggered command to refresh the state.
 */
#include "wb/editor/tumenus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>

#include "pair_con_fixture.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tuphrase.h"
#include "wb/sjis.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

class MenusTest : public PairDocTest {
protected:
    // The tag alone does not name an item: 101 is Cut in menu 2 and a phrase kind in menu 4.
    QAction* item(int menu, int tag) {
        return TUMenuItemWithTag(*con(doc()).pairWin()->menuBar(), menu, tag);
    }
    void validate() { TUValidateMenus(*con(doc()).pairWin()->menuBar(), con(doc())); }
};

TEST_F(MenusTest, UndoFollowsTheCellThenTheDocument) {
    setPairs({QStringLiteral("a|"), QStringLiteral("b|")});
    QAction* undo = item(2, 99);
    ASSERT_TRUE(undo);
    ASSERT_TRUE(item(13, 10));
    // A grid is column, then row; column 3 holds the original text.
    view().startEditing(TUMakeGrid(3, 0), nullptr);
    // The caret goes behind "a", so the typed keys are appended and give "axy".
    view().setSelectedRange({1, 0});
    validate();
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClicks(view().editor(), QStringLiteral("xy"));
    validate();
    EXPECT_TRUE(undo->isEnabled());
    // Leaving the cell stores "axy" in pair 0, so the undo that follows acts on the document and
    // takes back both characters in one step.
    view().startEditing(TUMakeGrid(3, 1), nullptr);  // another cell, same editor
    view().endEditing();
    validate();
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("a"));
    // No validate() stands between the trigger and this check: performing the undo has to refresh
    // the items itself.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(item(2, 100)->isEnabled());
    item(2, 100)->trigger();
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("axy"));
}

// Typed keys have the menus validated once they are handled, not at every key.
TEST_F(MenusTest, TypingValidatesTheMenusOnceTheKeysAreHandled) {
    setPairs({QStringLiteral("a|")});
    QAction* undo = item(2, 99);
    ASSERT_TRUE(undo);
    view().startEditing(TUMakeGrid(3, 0), nullptr);
    validate();
    ASSERT_FALSE(undo->isEnabled());
    QTest::keyClicks(view().editor(), QStringLiteral("xy"));
    // The validation waits in the event queue, so the queue must run before the item shows the new
    // state.
    QCoreApplication::processEvents();
    EXPECT_TRUE(undo->isEnabled());
}

TEST_F(MenusTest, CutOfRowsAndItsUndoRestoreRowsAndSelection) {
    setPairs({QStringLiteral("a|x"), QStringLiteral("b|y"), QStringLiteral("c|z")});
    view().endEditing();
    // Column 3, row 1, two columns wide and two rows high: both texts of pairs 1 and 2. With both
    // columns covered, Cut removes the pairs instead of emptying their cells.
    const TUIRect rows = TUMakeGRect(3, 1, 2, 2);
    view().setPairSelection(rows);
    validate();
    ASSERT_TRUE(item(2, 101)->isEnabled());
    item(2, 101)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b\ny\nc\nz\n"));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|x")}));
    doc().undoManager().undo();
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|x"), QStringLiteral("b|y"), QStringLiteral("c|z")}));
    EXPECT_TRUE(TUEquaGRects(view().pairSelection(), rows));

    // Delete from the number column empties nothing less than whole rows of both columns.
    view().setPairSelection(TUMakeGRect(1, 0, 1, 1));
    item(2, 104)->trigger();
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("b|y"), QStringLiteral("c|z")}));
}

TEST_F(MenusTest, PhraseItemsMarkTheEditedOriginalAndRefusalsGoToTheMessageLine) {
    setPairs({QStringLiteral("the quick brown fox|")});
    view().startEditing(TUMakeGrid(3, 0), nullptr);
    view().setSelectedRange({5, 2});  // "ui" of "quick"
    validate();
    QAction* noTrans = item(4, 100);
    ASSERT_TRUE(noTrans);
    ASSERT_TRUE(noTrans->isEnabled());
    EXPECT_FALSE(item(4, 110)->isEnabled());  // nothing to remove with a selection
    noTrans->trigger();
    // Ranges are location and length. The selection {5, 2} lies inside "quick", which starts at 4
    // and is 5 long, hence {4, 5}.
    const TUPhraseInfo p = TUGetPhrase(doc().pair(0)->originalString(), 5);
    EXPECT_EQ(p.range, (wb::TextRange{4, 5}));  // widened to the word
    EXPECT_EQ(p.type, GetTHint(1, 1));
    // Marking collapses the selection to a caret at the start of the phrase, so the range has to
    // be selected again for the next attempt.
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{4, 0}));
    // The same range again: refused, said in the message line.
    view().setSelectedRange({4, 5});
    validate();
    item(4, 101)->trigger();
    EXPECT_EQ(con(doc()).messageText(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("PhraseSame")));
    view().setSelectedRange({6, 0});
    con(doc()).checkPhrase(6);
    EXPECT_TRUE(con(doc()).messageText().contains(QStringLiteral("1")));  // level 1 of its kind
    con(doc()).checkPhrase(0);  // outside phrases: nothing new
    // The kind of the phrase at the caret changes; its range stays.
    view().setSelectedRange({6, 0});
    ASSERT_TRUE(con(doc()).validateMenuItem(QStringLiteral("setPhraseType:"), 103));
    // The kind follows the tag: 100 gave kind 1 above and 103 gives kind 4 here, the tag less 99
    // in both cases.
    con(doc()).performMenuItem(QStringLiteral("setPhraseType:"), 103);
    view().endEditing();
    EXPECT_EQ(TUGetPhrase(doc().pair(0)->originalString(), 5).type, GetTHint(4, 1));
    EXPECT_EQ(TUGetPhrase(doc().pair(0)->originalString(), 5).range, (wb::TextRange{4, 5}));
    view().startEditing(TUMakeGrid(3, 0), nullptr);
    view().setSelectedRange({6, 0});
    validate();
    ASSERT_TRUE(item(4, 110)->isEnabled());
    item(4, 110)->trigger();
    // Level 0 means that no phrase covers the position.
    EXPECT_EQ(TUGetPhrase(doc().pair(0)->originalString(), 5).level, 0);
    EXPECT_EQ(con(doc()).messageText(), QString());
}

TEST_F(MenusTest, SpeechReadsTheOriginalsFromTheEditedRowOrTheSelection) {
    auto* speaker = new TUNullSpeaker;
    // The factory hands ownership to the controller while the test keeps a plain pointer to look
    // at. It may run just once, since a second call would give the same speaker a second owner.
    TUPairCon::setSpeakerFactory([speaker] { return std::unique_ptr<TUSpeaker>(speaker); });
    setPairs({QStringLiteral("One.|"), QStringLiteral("Two.|"), QStringLiteral("Three.|")});
    view().startEditing(TUMakeGrid(3, 1), nullptr);
    validate();
    ASSERT_TRUE(item(2, 107)->isEnabled());
    EXPECT_FALSE(item(2, 108)->isEnabled());
    item(2, 107)->trigger();
    // Without a selection, reading runs from the edited row 1 to the last row, with a blank line
    // after each original.
    EXPECT_EQ(speaker->lastText, QStringLiteral("Two.\n\nThree.\n\n"));
    EXPECT_FALSE(item(2, 107)->isEnabled());
    EXPECT_TRUE(item(2, 108)->isEnabled());
    item(2, 108)->trigger();
    EXPECT_FALSE(speaker->speaking);
    view().endEditing();
    view().setPairSelection(TUMakeGRect(3, 0, 1, 2));
    validate();
    item(2, 107)->trigger();
    EXPECT_EQ(speaker->lastText, QStringLiteral("One.\n\nTwo.\n\n"));
    // The factory is static and would carry its captured pointer into later tests.
    TUPairCon::setSpeakerFactory({});
}

}  // namespace
}  // namespace wb::editor
