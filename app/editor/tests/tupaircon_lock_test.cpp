/*
 * Tests two groups of commands on the pairs of a document: the lock states and the jump to a pair
 * by number. A lock command reads the grid's selection, changes the pairs and marks the document
 * edited only when something changed. A jump turns typed text into a number, clamps it to the
 * pairs that can be reached, moves the editor there and flashes the cell. The flash ends through
 * the event loop, so tests wait for it before they look at the final state or jump again.
 */
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/editor/tujump.h"

namespace wb::editor {
namespace {

// Text with a character that is not a digit, a space or sign included, gives -1, as does empty
// text. 2147483648 is one more than a 32-bit int holds, so it must stop at the maximum instead of
// wrapping to a negative number.
TEST(JumpCodeTest, DigitsOnlyFullWidthCountAndHugeNumbersSaturate) {
    const struct {
        QString text;
        int code;
    } cases[] = {
        {QStringLiteral("12"), 12},
        {QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"), 12},  // full-width one, two
        {QString::fromUtf8("1\xEF\xBC\x90"), 10},             // mixed widths
        {QStringLiteral("12a"), -1},
        {QStringLiteral(""), -1},
        {QStringLiteral(" 3"), -1},
        {QStringLiteral("-3"), -1},
        {QStringLiteral("0"), 0},
        {QStringLiteral("99999"), 99999},
        {QStringLiteral("2147483647"), kTUJumpCodeMax},
        {QStringLiteral("2147483648"), kTUJumpCodeMax},
        {QStringLiteral("99999999999999999999"), kTUJumpCodeMax},
    };
    for (const auto& c : cases) EXPECT_EQ(TUJumpCodeFromText(c.text), c.code) << c.text.toStdString();
}

class LockJumpTest : public PairDocTest {
protected:
    void select(int firstRow, int rows) {
        view().endEditing();
        view().setPairSelection(TUMakeGRect(kTUColumnOriginal, firstRow, 2, rows));
    }
    // The order matters: setLocks passes these values as the integer type of setLockWithType, so
    // None is 0, Locked 1 and English 2.
    enum Lock { None, Locked, English };
    Lock lockOf(int row) {
        const TUPair& p = *doc().pair(row);
        // The two locks exclude each other; a pair carrying both flags would be read as Locked
        // below and hide the error.
        EXPECT_FALSE(p.isLock() && p.isEnglishTrnsLock());
        return p.isLock() ? Locked : p.isEnglishTrnsLock() ? English : None;
    }
    void setLocks(const QList<Lock>& locks) {
        for (int i = 0; i < locks.size(); ++i) doc().pair(i)->setLockWithType(int(locks[i]));
    }
    // Called after the setup and before the command under test, so that changeCount counts that
    // command alone.
    void clean() { doc().updateChangeCount(wb::DocumentBase::ChangeType::Cleared); }
    // Waits out the jump's flash.
    void waitFlash() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !con(doc()).isJumpFlashing(); }, 2000));
    }
};

TEST_F(LockJumpTest, LockAndUnlockARangeMarkTheDocumentOnce) {
    setPairs({QStringLiteral("a|1"), QStringLiteral("b|2"), QStringLiteral("c|3"), QStringLiteral("d|4")});
    setLocks({None, English, Locked, None});
    clean();
    // The range is a start and a length: {0, 3} covers rows 0 to 2 and leaves row 3 unlocked. The
    // English lock in row 1 is replaced, and two changed rows still count as one change.
    con(doc()).lockUnlock(true, {0, 3});
    EXPECT_EQ(QList<Lock>({lockOf(0), lockOf(1), lockOf(2), lockOf(3)}),
              QList<Lock>({Locked, Locked, Locked, None}));
    EXPECT_EQ(doc().changeCount(), 1);

    setLocks({None, English, Locked, None});
    clean();
    con(doc()).lockUnlock(false, {0, 4});
    EXPECT_EQ(QList<Lock>({lockOf(0), lockOf(1), lockOf(2), lockOf(3)}),
              QList<Lock>({None, None, None, None}));
    EXPECT_EQ(doc().changeCount(), 1);

    // Nothing to change: the document stays clean.
    clean();
    con(doc()).lockUnlock(false, {0, 4});
    EXPECT_FALSE(doc().isDocumentEdited());
}

// The first selected pair decides for the whole selection: if it is locked, the others are
// unlocked too, the English lock included; if it has no lock, they are all locked. Their own
// states don't matter.
TEST_F(LockJumpTest, LockUnlockFollowsTheFirstSelectedPair) {
    setPairs({QStringLiteral("a|1"), QStringLiteral("b|2"), QStringLiteral("c|3")});
    setLocks({Locked, None, English});
    select(0, 3);
    con(doc()).doLockUnlock();
    EXPECT_EQ(QList<Lock>({lockOf(0), lockOf(1), lockOf(2)}), QList<Lock>({None, None, None}));
    EXPECT_FALSE(view().isAnySelected());

    setLocks({None, Locked, English});
    select(0, 3);
    con(doc()).doLockUnlock();
    EXPECT_EQ(QList<Lock>({lockOf(0), lockOf(1), lockOf(2)}), QList<Lock>({Locked, Locked, Locked}));

    // The grid's lock zone sends its command by selector.
    setLocks({None, None, None});
    select(1, 1);
    con(doc()).pairViewDoCommandBySelector(view(), QStringLiteral("doLockUnlock:"));
    EXPECT_EQ(lockOf(1), Locked);
}

TEST_F(LockJumpTest, NextLockCyclesAndMarksTheDocumentEdited) {
    setPairs({QStringLiteral("a|1"), QStringLiteral("b|2")});
    // The fourth step repeats the first, which shows that the cycle starts over after None.
    const Lock expected[] = {Locked, English, None, Locked};
    for (const Lock want : expected) {
        clean();
        select(0, 2);
        con(doc()).doNextLock();
        EXPECT_EQ(lockOf(0), want);
        EXPECT_EQ(lockOf(1), None);  // only the first selected pair cycles
        EXPECT_TRUE(doc().isDocumentEdited());
    }
}

// Unlike doLockUnlock this does not toggle: a second run over pairs that already have the English
// lock leaves them as they are and the document unedited.
TEST_F(LockJumpTest, EnglishLockSetsOnlyWhatLacksIt) {
    setPairs({QStringLiteral("a|1"), QStringLiteral("b|2")});
    setLocks({Locked, English});
    clean();
    select(0, 2);
    con(doc()).doEnglishTrnsLock();
    EXPECT_EQ(lockOf(0), English);
    EXPECT_EQ(lockOf(1), English);
    EXPECT_EQ(doc().changeCount(), 1);
    clean();
    select(0, 2);
    con(doc()).doEnglishTrnsLock();
    EXPECT_FALSE(doc().isDocumentEdited());
}

TEST_F(LockJumpTest, JumpClampsFlashesAndHoldsInputBack) {
    QStringList specs;
    for (int i = 0; i < 20; ++i) specs << QStringLiteral("s%1|t%1").arg(i);
    setPairs(specs);
    con(doc()).pairWin()->resize(700, 400);
    con(doc()).pairWin()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(con(doc()).pairWin()));
    view().startEditing(TUMakeGrid(kTUColumnTranslation, 0), nullptr);

    // Numbers start at 1 and rows at 0, so 12 lands on row 11.
    con(doc()).jumpToNumber(12);
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnTranslation, 11)));
    EXPECT_TRUE(con(doc()).isJumpFlashing());
    EXPECT_TRUE(view().painter().needDrawGridFlushWhenJump());
    EXPECT_TRUE(view().isSelected(TUMakeGrid(kTUColumnTranslation, 11)));
    EXPECT_TRUE(con(doc()).messageText().contains(QStringLiteral("12")));
    // A click on another row while the cell flashes does nothing.
    view().scrollRectToVisible(view().geometry().pairBounds(0));
    const QRectF first = view().geometry().pairBounds(0);
    const QPoint atFirst(int(first.x() + 300), int(first.y() + 2 - view().scrollY()));
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, atFirst);
    EXPECT_EQ(view().editGrid().y, 11);
    waitFlash();
    EXPECT_FALSE(view().painter().needDrawGridFlushWhenJump());
    // The flash shows the cell as selected; when it ends, the selection goes and the caret stands
    // at the start of the text in the same cell.
    EXPECT_FALSE(view().isAnySelected());
    EXPECT_EQ(view().editGrid().y, 11);
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{0, 0}));

    // Beyond the pairs: the last one.
    con(doc()).jumpToNumber(99999);
    EXPECT_EQ(view().editGrid().y, 19);
    waitFlash();
    con(doc()).jumpToNumber(kTUJumpCodeMax);
    EXPECT_EQ(view().editGrid().y, 19);
    waitFlash();
    // Nothing for 0.
    con(doc()).jumpToNumber(0);
    EXPECT_EQ(view().editGrid().y, 19);
    EXPECT_FALSE(con(doc()).isJumpFlashing());
}

TEST_F(LockJumpTest, DuringTheIncrementalDisplayTheLastLaidOutPairIsAsFarAsItGoes) {
    QStringList specs;
    for (int i = 0; i < 350; ++i) specs << QStringLiteral("s%1|t%1").arg(i);
    setPairs(specs);
    con(doc()).pairWin()->show();
    doc().setDisplay();
    ASSERT_TRUE(doc().nowAsyncDisplayPairs());
    const int laidOut = doc().numOfDisplayedPairs();
    // Some pairs must still be waiting for layout, or the jump would not be limited. With laidOut
    // pairs ready, the last reachable row is laidOut - 1, although pair 300 exists.
    ASSERT_LT(laidOut, 350);
    con(doc()).jumpToNumber(300);
    EXPECT_EQ(view().editGrid().y, laidOut - 1);
    waitFlash();
    doc().forceStopDisplayPairsAsync();
}

TEST_F(LockJumpTest, TheSheetJumpsOnlyForANumber) {
    QStringList specs;
    for (int i = 0; i < 15; ++i) specs << QStringLiteral("s%1|t%1").arg(i);
    setPairs(specs);
    con(doc()).pairWin()->show();
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 2), nullptr);
    // The cases run in order on one editor, and row is where it stands afterwards. The first three
    // leave it on row 2, then 12 moves it to row 11, and the huge number stops at row 14, the last
    // of 15.
    const struct {
        QString text;
        bool ok;
        int row;
    } cases[] = {
        {QStringLiteral("12a"), true, 2},
        {QStringLiteral(""), true, 2},
        {QStringLiteral("7"), false, 2},  // cancelled
        {QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"), true, 11},
        {QStringLiteral("99999999999999999999"), true, 14},
    };
    for (const auto& c : cases) {
        // Returns with the panel still open, so the test can fill in the field and close it
        // itself.
        con(doc()).doJump();
        QDialog* panel = con(doc()).jumpPanel();
        ASSERT_TRUE(panel);
        panel->findChild<QLineEdit*>(QStringLiteral("jumpSnoField"))->setText(c.text);
        if (c.ok) panel->accept();
        else panel->reject();
        EXPECT_EQ(view().editGrid().y, c.row) << c.text.toStdString();
        EXPECT_EQ(view().editGrid().x, kTUColumnOriginal);
        waitFlash();
        // The closed panel is deleted later, through a posted event; sending that event now lets
        // the next line see that the controller no longer holds the panel.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(con(doc()).jumpPanel());
    }
}

}  // namespace
}  // namespace wb::editor
