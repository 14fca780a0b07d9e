#include "wb/editor/tupaircon.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "pair_con_fixture.h"
#include "wb/editor/tueditor_setup.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/editor/tusidepanel.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

TEST_F(PairConTest, ANewDocumentShowsOneEmptyPairWithTheCaretInTheFirstTextColumn) {
    TUDocument& doc = newDocument();
    doc.makeWindowControllers();
    ASSERT_EQ(doc.numOfPairs(), 1);
    TUPairCon& c = con(doc);
    EXPECT_TRUE(TUEqualGrids(c.gridView()->editGrid(), TUMakeGrid(3, 0)));
    ASSERT_TRUE(c.gridView()->editor());
    // An empty pair: 12 + one empty line of the original's font.
    const double line = QFontMetricsF(TUPair::fontOfArea(3)).lineSpacing();
    EXPECT_NEAR(doc.pair(0)->bounds().height, 12 + line, 0.01);

    // Typing lands in the pair and re-lays out its row.
    c.gridView()->editor()->insertPlainText(QStringLiteral("Hello\nworld"));
    EXPECT_EQ(doc.pair(0)->origString(), QStringLiteral("Hello\nworld"));
    EXPECT_GT(doc.pair(0)->bounds().height, 12 + 1.5 * line);
}

// The rows a paint event covers, as one rectangle of the viewport.
struct PaintedArea : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    int pixels() const {
        int n = 0;
        for (const QRect& r : region) n += r.width() * r.height();
        return n;
    }
};

// Typing draws the edited row again and moves the pixels of the rows below it when its height
// changes, instead of drawing the whole grid; what the window shows is still what a full
// drawing of the grid gives, with the default look and with rows in two colours.
class TypingDrawTest : public PairDocTest {
protected:
    void typeAndCompare();
};

TEST_F(TypingDrawTest, TypingDrawsTheEditedRowOnlyAndTheWindowMatchesAFullDrawing) { typeAndCompare(); }

TEST_F(TypingDrawTest, TheSameWithRowsInTwoColours) {
    TRPreference& preference = *TUDocumentContext::instance().appPreference;
    const QString section = QStringLiteral("TRAppearance");
    preference.setBool(true, section, QStringLiteral("TREditorShowAlternativeColor"));
    preference.setColor(QColor(250, 235, 200), section, QStringLiteral("TREditorAlternativeColor1"));
    preference.setColor(QColor(200, 230, 250), section, QStringLiteral("TREditorAlternativeColor2"));
    preference.setBool(true, section, QStringLiteral("TREditorShowHorizontalLine"));
    typeAndCompare();
}

void TypingDrawTest::typeAndCompare() {
    QStringList specs;
    for (int i = 0; i < 40; ++i) specs << QStringLiteral("Sentence %1 of the grid|Translation %1").arg(i);
    setPairs(specs);
    TUPairWin* win = con(doc()).pairWin();
    win->resize(900, 600);
    con(doc()).showWindow();
    QCoreApplication::processEvents();
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 4), nullptr);
    TUEditView& editor = *view().editor();
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(QStringLiteral(" typed"));  // the first change of the edit
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);

    PaintedArea painted;
    view().viewport()->installEventFilter(&painted);
    const QRect shown = view().viewport()->rect();
    const QPoint at = view().viewport()->mapTo(win, QPoint(0, 0));
    const auto expectScreenIsAFullDrawing = [&] {
        const QImage screen = QGuiApplication::primaryScreen()
                                  ->grabWindow(win->winId(), at.x(), at.y(), shown.width(), shown.height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage full = view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), full.size());
        EXPECT_TRUE(screen == full) << "the window differs from a full drawing";
    };
    // The start of the second line of the last paragraph, as the editor breaks it.
    const auto secondLineStart = [&] {
        const QTextBlock block = editor.document()->lastBlock();
        return block.position() + block.layout()->lineAt(1).textStart();
    };
    struct Step {
        const char* typed;  // nullptr: one character deleted before the caret
        int rowsMove;       // +1 below rows move down, -1 up, 0 stay, 2 either
        int caret = -1;     // where the caret goes first: -1 where it is, -2 a second line's start
    };
    const Step steps[] = {
        {"x", 0}, {"\nline", 1}, {"\nmore", 1}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},
        {nullptr, -1}, {"y", 0},
        // A paragraph over several lines, changed in its middle (its lines broken again
        // further on) and at a line's start (a space there hangs at the end of the line above).
        {" and then a long run of words that wraps over the width of the cell more than once, "
         "and again, and again, and once more to be sure of it",
         1},
        {"inserted ", 2, 30}, {"wide ", 2, 31}, {" ", 2, -2}, {nullptr, 2, 40}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed ? step.typed : "delete");
        const float below = con(doc()).pairBounds(5).y;
        painted.region = QRegion();
        if (step.caret != -1) {
            QTextCursor c = editor.textCursor();
            c.setPosition(step.caret == -2 ? secondLineStart() : step.caret);
            editor.setTextCursor(c);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            painted.region = QRegion();
        }
        if (step.typed) {
            editor.insertPlainText(QString::fromUtf8(step.typed));
        } else {
            editor.textCursor().deletePreviousChar();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const float moved = con(doc()).pairBounds(5).y - below;
        if (step.rowsMove != 2) EXPECT_EQ(moved > 0 ? 1 : moved < 0 ? -1 : 0, step.rowsMove);
        // Nothing above the row is drawn; below it, rows that moved by whole pixels have their
        // pixels moved, so a small part of the grid is drawn.
        const TUPairRect row = con(doc()).pairBounds(4);
        const double top = row.y - view().scrollY();
        EXPECT_TRUE((painted.region & QRect(0, 0, shown.width(), int(top) - 4)).isEmpty());
        if (step.rowsMove == 0) {
            EXPECT_TRUE((painted.region & QRect(0, int(top + row.height) + 5, shown.width(), shown.height())).isEmpty());
        }
        EXPECT_LT(painted.pixels(), shown.width() * shown.height() / 4);
        expectScreenIsAFullDrawing();
    }
    view().viewport()->removeEventFilter(&painted);
    // The editor moved to other cells, of the same height and of another, and typed in.
    for (const TUGrid& cell : {TUMakeGrid(kTUColumnOriginal, 7), TUMakeGrid(kTUColumnTranslation, 7),
                               TUMakeGrid(kTUColumnOriginal, 2), TUMakeGrid(kTUColumnOriginal, 4)}) {
        SCOPED_TRACE(testing::Message() << "cell " << cell.x << "," << cell.y);
        view().startEditing(cell, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        expectScreenIsAFullDrawing();
        editor.insertPlainText(QStringLiteral("z"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        expectScreenIsAFullDrawing();
    }
}

TEST_F(PairConTest, IntersectsRangeAnswersTheFirstRunAndHitTaiyakuTheRow) {
    TUDocument& doc = newDocument();
    load(doc, 10);
    TUPairCon& c = con(doc);
    c.widthWasChanged(true);
    for (int i = 0; i < 10; ++i) doc.pair(i)->setBounds({0, float(20 * i), 400, 20});
    doc.pair(8)->setBounds({0, 70, 400, 20});  // row 8 meets the rectangle too
    EXPECT_EQ(c.intersectsRange(QRectF(0, 65, 100, 45)), (wb::TextRange{3, 3}));
    EXPECT_EQ(c.intersectsRange(QRectF(0, 1000, 100, 30)), (wb::TextRange{0, 0}));
    EXPECT_EQ(c.hitTaiyaku(QPointF(5, 45)), 2);
    EXPECT_EQ(c.hitTaiyaku(QPointF(5, 4000)), kTUNotFound);
}

TEST_F(PairConTest, TheMessageLineShowsOnlyItsWindowsMessages) {
    TUDocument& a = newDocument();
    TUDocument& b = newDocument();
    TUMessage(a.pairCon()->window(), QStringLiteral("for a"));
    EXPECT_EQ(con(a).messageText(), QStringLiteral("for a"));
    EXPECT_EQ(con(b).messageText(), QString());
    TUMessage(a.pairCon()->window(), QString());
    EXPECT_EQ(con(a).messageText(), QString());
    // checkDirty: an untranslated pair with an empty translation says so.
    load(a, 1);
    EXPECT_TRUE(con(a).checkDirty(0));
    EXPECT_EQ(con(a).messageText(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("NoTranInfo")));
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

TEST_F(PairConTest, AnUntitledDocumentOpensWithItsWindowAndOneEmptyPair) {
    TUDocumentContext::instance().newDocument = nullptr;
    TUInstallPairEditor(*TUDocumentContext::instance().appPreference);
    ASSERT_TRUE(TUDocumentContext::instance().newDocument);
    TUDocument* doc = TUDocument::newDocument();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->pairCon()->isWindowVisible());
    EXPECT_EQ(doc->numOfPairs(), 1);
    EXPECT_TRUE(TUEqualGrids(doc->pairView()->editGrid(), TUMakeGrid(3, 0)));
    TUCloseUntitledDocuments();
    // The program's drawer hooks stay installed for the process: later tests of this binary
    // install their own fakes of the drawer and must not meet the real ones.
    TUSetSidePanelWordHooks(nullptr);
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

TEST_F(PairConTest, ClosingTheWindowGoesThroughTheCloseHandlerAfterTheEvent) {
    TUDocument& doc = newDocument();
    doc.makeWindowControllers();
    doc.pairCon()->showWindow();
    TUPairWin* window = con(doc).pairWin();
    int asked = 0;
    TUPairCon::setCloseHandler([&](TUDocument& d) {
        EXPECT_EQ(&d, &doc);
        ++asked;
        return false;  // the review was cancelled: the window stays
    });
    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible());
    TUPairCon::setCloseHandler({});
    EXPECT_TRUE(window->close());
}

TEST_F(PairConTest, BecomingMainTellsTheEngineAndTheTranslationMemoryWindow) {
    TUDocument& a = newDocument();
    TUDocument& b = newDocument();
    const void* named = nullptr;
    wb::ObserverToken token = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("TMKeyWindowChangeNotification"), nullptr,
        [&](const wb::Notification& n) { named = n.sender; });
    con(b).windowDidBecomeMain();
    EXPECT_EQ(named, static_cast<const ::TUPairCon*>(b.pairCon()));
    EXPECT_EQ(&TUDocument::currentDocument(), &b);
    con(a).windowDidBecomeMain();
    EXPECT_EQ(&TUDocument::currentDocument(), &a);
}

TEST_F(PairConTest, TheFirstKeystrokeMarksTheDocumentEdited) {
    TUDocument& doc = newDocument();
    doc.makeWindowControllers();
    EXPECT_FALSE(doc.isDocumentEdited());
    con(doc).gridView()->editor()->insertTyped(QStringLiteral("x"));
    EXPECT_TRUE(doc.isDocumentEdited());
}

}  // namespace
}  // namespace wb::editor
