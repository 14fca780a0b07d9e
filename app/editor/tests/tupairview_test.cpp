/*
 * Drives the pair view with mouse events and typed text and checks its selection, its cell editor,
 * its undo steps, its tool tips and the painting of its scroll bar. The view reads its rows from a
 * data source with fixed bounds and reports to a delegate that records the commands and owns the
 * undo stack. Most tests share that set-up: ten rows, each 30 high, in a grid about 200 high, so
 * that y / 30 gives the row. Columns 3 and 4 hold the original and the translation. The last test
 * needs no view and converts styled text to a text document and back.
 */
#include "wb/editor/tupairview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include "editor_test_support.h"
#include "wb/edition.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tutextconversion.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/tucommand.h"
#include "wb/tudocument.h"

namespace wb::editor {
namespace {

// Rows of 30 pt; the view re-lays out nothing itself, so heights stay as set.
class Rows : public TUPairViewDataSource {
public:
    test::PairList list;
    int countPairs() const override { return list.countPairs(); }
    TUPairRect pairBounds(int row) const override { return list.pairBounds(row); }
    bool useHeadEditArea() const override { return false; }
    bool useTailEditArea() const override { return false; }
    const TUPair* pairAtRow(int row) const override { return list.pairAtRow(row); }
    // The cast takes off the const that pairAtRow puts on, so an edit changes the same pair object
    // that is displayed.
    TUPair* getPair(int row) override { return const_cast<TUPair*>(list.pairAtRow(row)); }
};

// Records the commands the view asks for instead of carrying them out, so a test can compare their
// order. Setting loop makes the view believe that a translation is running.
class Delegate : public TUPairViewDelegate {
public:
    QStringList commands;
    bool loop = false;
    QUndoStack stack;
    void pairViewDoCommandBySelector(TUPairView&, const QString& selector) override {
        commands << selector;
    }
    bool isLoop() const override { return loop; }
    QUndoStack* undoStack() override { return &stack; }
};

// A stand-in pair command (pair commands are recognised by type).
class PairCommand : public TUCommand {
public:
    explicit PairCommand(TUDocument& d) : TUCommand(d, QStringLiteral("Insert")) {}
};

struct PairViewTest : ::testing::Test {
    Rows rows;
    Delegate delegate;
    // Declared after the data source and the delegate, so it is destroyed before them and its
    // pointers to them stay valid to the end.
    TUPairView view;

    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            rows.list.add(QStringLiteral("orig %1").arg(i), QStringLiteral("tran %1").arg(i))
                .setBounds({0, float(30 * i), 470, 30});
        }
        // The width adds the scroll bar and both frame edges to 470, so that the viewport itself
        // is as wide as the rows. The first test asserts this, since the click positions depend on
        // it.
        view.resize(470 + view.verticalScrollBar()->sizeHint().width() + 2 * view.QFrame::frameWidth(), 200);
        view.setDataSource(&rows);
        view.setDelegate(&delegate);
        // Ten rows of 30 make 300, more than the 200 of the view, so there is something to scroll.
        view.setContentHeight(300);
        view.show();
        // The viewport has its final width only once the view is shown, so the column geometry is
        // set after that.
        view.geometry().setFrameWidth(view.viewport()->width());
    }
    // A point in the viewport for a view point (scrolled by the view's offset).
    QPoint at(double x, double y) const { return QPoint(int(x), int(y - view.scrollY())); }
    void click(double x, double y, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, mods, at(x, y));
    }
    void drag(double x, double y0, double y1) {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(x, y0));
        // The move is built by hand so that it carries the left button as held; without it the
        // view would see a plain hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, at(x, y1), view.viewport()->mapToGlobal(at(x, y1)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(x, y1));
    }
    void type(const QString& text) {
        // textCursor() returns a copy, so the cursor has to be set back for the editor's caret to
        // follow the inserted text.
        QTextCursor c = view.editor()->textCursor();
        c.insertText(text);
        view.editor()->setTextCursor(c);
    }
};

TEST_F(PairViewTest, TheLeftZoneSelectsRowsAndRoutesItsCommand) {
    ASSERT_EQ(view.viewport()->width(), 470);
    // y is 160, which lies in row 5 (150 to 180).
    click(30, 5 * 30 + 10);
    EXPECT_TRUE(TUEquaGRects(view.pairSelection(), TUMakeGRect(3, 5, 1, 1)));
    EXPECT_EQ(delegate.commands, QStringList{QStringLiteral("doTranslate:")});
    // The drag runs from y 65 in row 2 to y 215 in row 7. Both ends count, which gives 6 rows.
    drag(30, 2 * 30 + 5, 7 * 30 + 5);
    EXPECT_TRUE(TUEquaGRects(view.pairSelection(), TUMakeGRect(3, 2, 1, 6)));
    // Dragged upwards, the rectangle must still start at the lower row number with a positive
    // height.
    drag(30, 7 * 30 + 5, 2 * 30 + 5);
    EXPECT_TRUE(TUEquaGRects(view.pairSelection(), TUMakeGRect(3, 2, 1, 6)));
    delegate.commands.clear();
    // Three zones lie side by side at the left: x 5 locks, x 56 still translates and x 60 already
    // sets the bookmark. The close pair 56 and 60 pins down the border between the last two.
    click(56, 10);
    click(5, 10);
    click(60, 10);
    EXPECT_EQ(delegate.commands, (QStringList{QStringLiteral("doTranslate:"),
                                              QStringLiteral("doLockUnlock:"),
                                              QStringLiteral("setBookmarkOnDraggSelect:")}));
}

TEST_F(PairViewTest, LockZoneKeepsTheEditNumberEndsItAndARunBlocksClicks) {
    click(100, 40);
    ASSERT_TRUE(view.editor());
    EXPECT_TRUE(TUEqualGrids(view.editGrid(), TUMakeGrid(3, 1)));
    // The click is in row 3 while row 1 is edited: the lock zone leaves the editor open and in its
    // own cell.
    click(5, 100);
    EXPECT_TRUE(view.editor());
    EXPECT_TRUE(TUEqualGrids(view.editGrid(), TUMakeGrid(3, 1)));
    click(30, 100);
    EXPECT_FALSE(view.editor());
    EXPECT_TRUE(TUIsNilGrid(view.editGrid()));

    delegate.loop = true;
    delegate.commands.clear();
    // The earlier clicks may have left a selection, which would make the check for none below
    // meaningless.
    view.setEmptySelection();
    click(30, 100);
    click(300, 100);
    EXPECT_TRUE(delegate.commands.isEmpty());
    EXPECT_FALSE(view.editor());
    EXPECT_FALSE(view.isAnySelected());
    EXPECT_FALSE(view.validateToolbarItem(QStringLiteral("doTranslate:")));
    EXPECT_TRUE(view.validateToolbarItem(QStringLiteral("stopTranslate:")));
}

TEST_F(PairViewTest, ADragOutOfTheEditedCellSelectsCellsAndEndsTheEditAtTheMouseUp) {
    view.startEditing(TUMakeGrid(3, 1), nullptr);
    ASSERT_TRUE(view.editor());
    // The point (300, 130) is in the translation column of row 4, so the selection from the edited
    // cell (3, 1) spans 2 columns and rows 1 to 4.
    const QPoint target = view.viewport()->mapToGlobal(at(300, 4 * 30 + 10));
    view.mouseDraggedInEditor(target);
    // Leaving the cell only shows the selection; the editor stays until the button is released, so
    // the drag can still return to it.
    EXPECT_TRUE(view.editor());
    EXPECT_TRUE(TUEquaGRects(view.pairSelection(), TUMakeGRect(3, 1, 2, 4)));
    // Back inside: the grid selection goes.
    view.mouseDraggedInEditor(view.viewport()->mapToGlobal(view.editor()->geometry().center()));
    EXPECT_FALSE(view.isAnySelected());
    // The move back inside has just cleared the selection, so the mouse-up has to work it out
    // again from its own position.
    view.mouseUpInEditor(target);
    EXPECT_FALSE(view.editor());
    EXPECT_TRUE(TUEquaGRects(view.pairSelection(), TUMakeGRect(3, 1, 2, 4)));
}

TEST_F(PairViewTest, ADragOutOfTheEditedCellBelowTheGridScrollsTowardsThePointer) {
    view.startEditing(TUMakeGrid(3, 1), nullptr);
    ASSERT_TRUE(view.editor());
    ASSERT_EQ(view.scrollY(), 0);
    // 250 px down a 200 px high grid: row 8 comes into view and joins the selection.
    view.mouseDraggedInEditor(view.viewport()->mapToGlobal(QPoint(300, 250)));
    EXPECT_GT(view.scrollY(), 0);
    // Row 8 runs from 240 to 270, so the pointer at 250 falls in it before any scrolling, and its
    // middle, 255, must be visible afterwards. Rows 1 to 8 make the 8 rows selected.
    EXPECT_TRUE(view.visibleRect().contains(QPointF(300, 8 * 30 + 15)));
    EXPECT_TRUE(TUEquaGRects(view.pairSelection(), TUMakeGRect(3, 1, 2, 8)));
}

TEST_F(PairViewTest, AnEditBecomesOneUndoStepOfItsCell) {
    // Older history that the edit's step replaces.
    delegate.stack.push(new QUndoCommand(QStringLiteral("older")));
    view.startEditing(TUMakeGrid(3, 0), nullptr);
    // Offset 6 is the end of "orig 0".
    view.setSelectedRange({6, 0});
    type(QStringLiteral("AB"));
    // Moving the caret would part the typing into two steps in an ordinary text editor; the cell
    // must still yield a single one.
    view.setSelectedRange({0, 0});  // a caret move between two bursts
    type(QStringLiteral("CD"));
    // The pair already holds the new text while the editor is open, not only after the edit ends.
    EXPECT_EQ(rows.list.row(0).origString(), QStringLiteral("CDorig 0AB"));
    click(300, 100);  // another cell
    // One step is left: the older command is gone and both bursts are in the new one, so a single
    // undo goes straight back to "orig 0".
    EXPECT_EQ(delegate.stack.count(), 1);
    delegate.stack.undo();
    EXPECT_EQ(rows.list.row(0).origString(), QStringLiteral("orig 0"));
    EXPECT_FALSE(delegate.stack.canUndo());
    delegate.stack.redo();
    EXPECT_EQ(rows.list.row(0).origString(), QStringLiteral("CDorig 0AB"));

    // An edit without change leaves the history as it is.
    view.startEditing(TUMakeGrid(4, 2), nullptr);
    view.endEditing();
    EXPECT_EQ(delegate.stack.count(), 1);
    EXPECT_TRUE(delegate.stack.canUndo());
}

TEST_F(PairViewTest, APairCommandOnTopSurvivesTheEndOfAnEdit) {
    TUDocument document(TUDocument::WithoutWindow{});
    view.startEditing(TUMakeGrid(4, 3), nullptr);
    // The text really changes here, so without the pair command on top the end of the edit would
    // replace the history with a step of its own, as in the test above.
    type(QStringLiteral("x"));
    delegate.stack.push(new PairCommand(document));
    view.endEditing();
    ASSERT_EQ(delegate.stack.count(), 1);
    EXPECT_TRUE(dynamic_cast<const PairCommand*>(delegate.stack.command(0)));
}

TEST_F(PairViewTest, RowToolTipsNameTheTranslationKind) {
    wb::Edition::set(wb::EditionKind::EJ);
    rows.list.pairs[2]->setHint(1);
    auto tipAt = [&](double x, double y) {
        // The help event is sent directly, so no hover time has to pass, and the view keeps the
        // text it chose for the test to read.
        QHelpEvent help(QEvent::ToolTip, at(x, y), view.viewport()->mapToGlobal(at(x, y)));
        QApplication::sendEvent(view.viewport(), &help);
        return view.lastToolTip();
    };
    EXPECT_EQ(tipAt(30, 2 * 30 + 10),
              wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Option Title")));
    // Row 1 was given no hint, so the number zone has no tip for it.
    EXPECT_EQ(tipAt(30, 1 * 30 + 10), QString());
    EXPECT_EQ(tipAt(200, 2 * 30 + 10), QString());  // not the number zone
    wb::Edition::set(wb::EditionKind::JE);
    // The key is looked up for the current edition, which is why it is switched before these
    // calls. A value without a text, such as 0x90, gives an empty key.
    EXPECT_EQ(TUToolTipKey(0x30), QStringLiteral("Option Add Subject you"));
    EXPECT_EQ(TUToolTipKey(0xD0), QStringLiteral("Option Ommit Subject Am/Take"));
    EXPECT_EQ(TUToolTipKey(0xB0), QStringLiteral("Option Passive"));
    EXPECT_EQ(TUToolTipKey(0x90), QString());
    // The edition is shared by the whole program, so it is put back for the tests that follow.
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST_F(PairViewTest, StartingAnEditTellsTheSidePanesWhetherCorrespondenceApplies) {
    QStringList posted;
    // The empty name lets notifications of any name through, and the sender limits them to this
    // view; so an extra or missing one would fail the comparisons below.
    wb::ObserverToken token = wb::NotificationCenter::defaultCenter().observe(
        QString(), &view, [&](const wb::Notification& n) { posted << n.name; });
    view.startEditing(TUMakeGrid(4, 0), nullptr);
    EXPECT_EQ(posted, (QStringList{QStringLiteral("TUYakugoViewShadeOffNotification"),
                                   QStringLiteral("TUDicViewForceHideShadeMessageNotification")}));
    posted.clear();
    view.startEditing(TUMakeGrid(6, 0), nullptr);
    EXPECT_EQ(posted, QStringList{QStringLiteral("TUYakugoViewShadeOnNotification")});
}

// A row growing in a long document changes the scroll bar's range by a few points, which
// moves nothing on it: the bar is not drawn again, and what the window shows of it is still
// what drawing it afresh gives. A change it shows is drawn.
TEST_F(PairViewTest, TheScrollBarIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    // The screen is grabbed further down, which gives the real picture only once the window is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QScrollBar& bar = *view.verticalScrollBar();
    view.setContentHeight(1'000'000);
    // Delivers the repaint due from the new height now, before the counter is installed, so that
    // the first step does not count it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            // Returning false lets the paint go on; the filter only counts it.
            return false;
        }
    } painted;
    bar.installEventFilter(&painted);
    struct Step {
        double contentHeight;
        int scrollTo;  // -1: where it is
        bool drawn;
    };
    // With a content of 1,000,000 in a bar at most 200 pixels long, a pixel stands for 5,000
    // points or more, so 17 more points move nothing. At a content of 400 the same bar changes
    // with nearly every step.
    const Step steps[] = {
        {1'000'017, -1, false},  // a keystroke grows a row
        {1'000'034, -1, false},
        {1'000'034, 500'000, true},  // the slider moves
        {1'000'051, -1, false},
        {400, -1, true},        // the slider grows
        {400, 200, true},       // at the end
        {300, -1, true},        // shorter: still at the end, with a longer slider
        {100, -1, true},        // nothing to scroll
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.contentHeight);
        painted.paints = 0;
        view.setContentHeight(step.contentHeight);
        if (step.scrollTo >= 0) bar.setValue(step.scrollTo);
        // An update is only scheduled, so it has to be delivered here before the paints are
        // counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        EXPECT_EQ(painted.paints > 0, step.drawn);
        const QPoint at = bar.mapTo(&view, QPoint(0, 0));
        const QImage screen = QGuiApplication::primaryScreen()
                                  ->grabWindow(view.winId(), at.x(), at.y(), bar.width(), bar.height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        // Grabbing the bar paints it as well, which is why the count is checked before this; the
        // next step sets it back to 0.
        const QImage fresh = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), fresh.size());
        EXPECT_TRUE(screen == fresh) << "the window's scroll bar differs from a fresh drawing";
    }
    bar.removeEventFilter(&painted);
}

// "one two" takes up 0 to 7, "two" starts at 4 and "three" starts at 8 after the line break. The
// ranges overlap and meet the break, so the conversion must keep nested keys apart and count the
// break as one character.
TEST(TextConversionTest, TheEditorRoundTripKeepsPhraseKeysAndColours) {
    wb::AttributedText text(QStringLiteral("one two\nthree"));
    text.addAttribute(QStringLiteral("TRPhraseLevel1Key"), 1, {0, 7});
    text.addAttribute(QStringLiteral("TRPhraseLevel2Key"), 2, {4, 3});
    text.addAttribute(QString::fromLatin1(kTUBackgroundColorAttributeName),
                      QVariant::fromValue(QColor(200, 220, 240)), {0, 7});
    text.addAttribute(QString::fromLatin1(kTUForegroundColorAttributeName),
                      QVariant::fromValue(QColor(Qt::red)), {8, 5});
    QTextDocument document;
    TUSetDocumentText(document, text, QFont());
    EXPECT_EQ(document.toPlainText(), text.text());
    EXPECT_TRUE(TUDocumentText(document) == text);
}

}  // namespace
}  // namespace wb::editor
