/*
 * Sends real key presses to the cell editor of the pair grid and checks what they do to the pairs,
 * the locks, the edited cell and the caret. A test fills the document, opens a cell with edit() at
 * a known caret, presses keys and then reads the view's grid position and selection or the pair
 * itself. Columns 3 and 4 are the original and the translation, and column 5 joins them when the
 * tail area is in use. The last test drives jumpTo() directly and waits for its flash to end.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/editor/tueditview.h"

namespace wb::editor {
namespace {

class EditDelegateTest : public PairDocTest {
protected:
    // The editor is asked for at each press, since a key may have moved editing to another cell. A
    // failed assertion here leaves only this helper; the test itself runs on.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ASSERT_TRUE(view().editor());
        QTest::keyClick(view().editor(), Qt::Key(k), m);
    }
    // Any open edit is ended first, so the caret is placed in a newly started cell, whatever the
    // step before left behind.
    void edit(int column, int row, qsizetype caret) {
        view().endEditing();
        view().startEditing(TUMakeGrid(column, row), nullptr);
        view().setSelectedRange({caret, 0});
    }
    TUGrid at() { return view().editGrid(); }
};

TEST_F(EditDelegateTest, TypingGivesThePairItsLocks) {
    setPairs({QStringLiteral("a|b"), QStringLiteral("c|d")});
    TUPair& mt = *doc().pair(0);
    // 0x100 lies within the mask 0x1F00 checked below, so the typed letter has a status bit to
    // clear as well as the translated mark.
    mt.setStatus(0x100);
    mt.setTranslated(true);
    edit(4, 0, 1);
    QTest::keyClicks(view().editor(), QStringLiteral("x"));
    EXPECT_TRUE(mt.isLock());
    EXPECT_EQ(mt.status() & 0x1F00, 0);
    EXPECT_FALSE(mt.translated());
    EXPECT_EQ(mt.tranString(), QStringLiteral("bx"));

    edit(3, 1, 1);
    QTest::keyClicks(view().editor(), QStringLiteral("y"));
    // In normal mode, typing into the original sets neither lock.
    EXPECT_FALSE(doc().pair(1)->isLock());
    EXPECT_FALSE(doc().pair(1)->isEnglishTrnsLock());
    doc().setUseMultiLang(true);
    doc().setUseMultiLangEuro(true);
    // Both flags together bring in the head area; without it the check below would test the wrong
    // mode. The same typing in column 3 now sets the English lock.
    ASSERT_TRUE(doc().useHeadEditArea());
    edit(3, 1, 1);
    QTest::keyClicks(view().editor(), QStringLiteral("z"));
    EXPECT_TRUE(doc().pair(1)->isEnglishTrnsLock());
}

TEST_F(EditDelegateTest, TabAndArrowsMoveBetweenCells) {
    setPairs({QStringLiteral("abc|def"), QStringLiteral("ghi|jkl")});
    // Tab goes round within the row: from 4 back to 3, then to 4 again, without entering row 1.
    edit(4, 0, 0);
    key(Qt::Key_Tab);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(3, 0)));
    key(Qt::Key_Tab);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(4, 0)));
    // Right at the end of a cell enters the next pair at 0; at the end of the last pair stays.
    edit(3, 0, 3);
    key(Qt::Key_Right);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(3, 1)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{0, 0}));
    edit(3, 1, 3);
    key(Qt::Key_Right);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(3, 1)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{3, 0}));
    // Left at the start enters the previous pair at its end.
    edit(3, 1, 0);
    key(Qt::Key_Left);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(3, 0)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{3, 0}));
    // Down on the last line keeps the horizontal position in the next pair's first line.
    edit(3, 0, 2);
    key(Qt::Key_Down);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(3, 1)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{2, 0}));
    key(Qt::Key_Up);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(3, 0)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{2, 0}));
    // Control-End goes to the last text column of the last row, here (4, 1).
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(4, 1)));
    // Shift-Tab selects the edited row.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(view().editor());
    // The selection is two columns wide, 3 and 4, and one row high; the editor is closed by then.
    EXPECT_TRUE(TUEquaGRects(view().pairSelection(), TUMakeGRect(3, 1, 2, 1)));
}

TEST_F(EditDelegateTest, TailColumnTabsToTheFirstTextColumn) {
    wb::Edition::set(wb::EditionKind::JE);
    setPairs({QStringLiteral("a|b")});
    // In this edition verifying brings in the tail area, and Tab then runs 3, 4, 5 and back to 3.
    doc().setUseVerifyTranslation(true);
    ASSERT_TRUE(doc().useTailEditArea());
    edit(5, 0, 0);
    key(Qt::Key_Tab);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(3, 0)));
    edit(4, 0, 0);
    key(Qt::Key_Tab);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(5, 0)));
}

TEST_F(EditDelegateTest, ReturnSplitsBackspaceJoinsAndTheLimitHolds) {
    setPairs({QStringLiteral("ab|"), QStringLiteral("cd|")});
    edit(3, 0, 0);
    key(Qt::Key_Backspace);  // the start of row 0: nothing
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("ab|"), QStringLiteral("cd|")}));
    edit(3, 1, 0);
    key(Qt::Key_Backspace);
    // Joining puts a space between the two texts, and the caret lands behind it: "ab" and the
    // space make 3. Return at that place leaves the space with the first pair, giving "ab " and
    // "cd".
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("ab cd|")}));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{3, 0}));
    key(Qt::Key_Return);
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("ab |"), QStringLiteral("cd|")}));
    key(Qt::Key_Return, Qt::AltModifier);  // never a line break
    EXPECT_EQ(doc().pair(1)->origString(), QStringLiteral("cd"));

    TUDocument& d = doc();
    view().endEditing();
    d.clearDocument();
    // The pairs are appended straight to the list for speed of setup, so the grid rows and the
    // cached count have to be refreshed by hand afterwards.
    for (int i = 0; i < kTUMaxSentenceCount; ++i)
        d.pairs().append(std::make_shared<TUPair>(TUPair::pairWithStrings(QStringLiteral("s"), QString())));
    d.updatePairsOfGrid();
    d.markNumOfPairsStale();
    view().startEditing(TUMakeGrid(3, 0), nullptr);
    view().setSelectedRange({1, 0});
    // Only the increase is compared, so alerts from earlier steps don't matter. At the limit,
    // Return shows one alert and leaves the count as it was.
    const int before = int(alerts().shown().size());
    key(Qt::Key_Return);
    EXPECT_EQ(alerts().shown().size(), before + 1);
    EXPECT_EQ(d.numOfPairs(), kTUMaxSentenceCount);
}

TEST_F(EditDelegateTest, AJumpClampsItsRowAndRangeAndFlashesWithoutWaiting) {
    setPairs({QStringLiteral("abc|"), QStringLiteral("defg|")});
    // Row 9 becomes the last row, 1, and location 99 becomes 4, the length of "defg".
    con(doc()).jumpTo(TUMakeGrid(3, 9), wb::TextRange{99, 0}, true);
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(3, 1)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{4, 0}));
    EXPECT_TRUE(view().isSelected(TUMakeGrid(3, 1)));  // flashing
    EXPECT_FALSE(view().editor()->isVisible() && view().editor()->isVisibleTo(&view()));
    // The jump has returned while the flash still runs; the wait keeps events going until the
    // selection is gone. The editor exists throughout but is not visible until then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view().isAnySelected(); }, 5000));
    EXPECT_TRUE(view().editor());
    // This overload takes a bare caret position instead of a range.
    con(doc()).jumpTo(TUMakeGrid(3, 0), 1, false);
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{1, 0}));
}

}  // namespace
}  // namespace wb::editor
