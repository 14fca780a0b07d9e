#include "wb/editor/tupaircon.h"
#include "wb/editor/tusidepanel.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/notification_center.h"
#include "wb/editor/tueditor_setup.h"
#include "wb/editor/tueditview.h"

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
    EXPECT_EQ(con(a).messageText(), QStringLiteral("NoTranInfo"));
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
