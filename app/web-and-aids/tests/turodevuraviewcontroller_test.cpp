// The reading-aid pane over a real pair editor (fake engine managers): what its 0.1 s tick and
// its controls hand to the window's reading aid, and the preferences they keep.
#include <QCheckBox>
#include <QSlider>

#include "pair_con_fixture.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/webaids/aids/trrodevuracontroller.h"
#include "wb/webaids/aids/turodevuraviewcontroller.h"
#include "wb/webaids/webaids_program.h"

namespace wb::editor {
namespace {

using Pane = wb::webaids::aids::TURodevuraViewController;
using Aid = wb::webaids::aids::TRRodevuraController;

// Opens a two-pair document with its workspace showing and picks out the pane and the window's
// reading aid. Tests call the pane's tick themselves and judge it by how many entries wait in the
// aid's queue.
class RodevuraPaneTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        // Installed before the workspace is opened, and undone in TearDown() only after the base
        // fixture has been torn down.
        wb::webaids::TRInstallProgramWebAndAidsServices();
        setPairs({QStringLiteral("I am here."), QStringLiteral("You are there.")});
        TUPairCon& c = con(doc());
        c.pairWin()->show();
        ASSERT_TRUE(c.baseSplitView());
        c.baseSplitView()->showHideWorkSpace(true, false);
        // Both casts give null if the window holds another kind of controller, so the tests assert
        // the pointers before using them.
        pane = dynamic_cast<Pane*>(c.workSpaceViewController()->activeController());
        aid = dynamic_cast<Aid*>(&c.rodevuraController());
    }
    void TearDown() override {
        // Work still running is stopped while the document exists. The pointer is null when
        // SetUp() ended early.
        if (aid) aid->forceStopCurrentTask();
        PairDocTest::TearDown();
        wb::webaids::TRUninstallProgramWebAndAidsServices();
    }
    void editRow(int row) {
        // The running edit is closed first, so the new one starts from a settled state on the
        // given row.
        view().endEditing();
        view().startEditing(TUMakeGrid(kTUColumnOriginal, row), nullptr);
    }
    QString original(int row) { return doc().pairsOfGrid().at(row)->origString(); }
    bool pref(const char* key) {
        // Reads the stored preference and not the check box, so a test sees what was really kept.
        return TUDocumentContext::instance().appPref().boolForSection(QStringLiteral("TRRodevura"),
                                                                     QLatin1String(key));
    }
    Pane* pane = nullptr;
    Aid* aid = nullptr;
};

TEST_F(RodevuraPaneTest, TickHandsOnChangedOriginalsWhileAutomatic) {
    ASSERT_TRUE(pane);
    ASSERT_TRUE(aid);
    // setChecked() only sets the starting state and sends no clicked() signal; the click() calls
    // further down act as the user would.
    pane->autoTranslateCheckBox()->setChecked(true);
    editRow(1);
    // Another pair: queued by one tick, unforced (the reading aid's own tick starts it).
    pane->rodevuraObservingTask();
    EXPECT_EQ(aid->queuedCount(), 1);
    EXPECT_EQ(pane->currentOriginal().text(), original(1));
    EXPECT_FALSE(aid->isNowTranslating());
    // The editor's word-correspondence underlines are no change of the original.
    wb::AttributedText* text = doc().pairsOfGrid().at(1)->areaAttrStringOfGridX(kTUColumnOriginal);
    // Attributes change here but the characters do not, so the queue must stay at 1.
    text->addAttribute(QString::fromLatin1(kTUUnderlineAttributeName), 1, {0, 3});
    pane->rodevuraObservingTask();
    EXPECT_EQ(aid->queuedCount(), 1);
    // An edited original is.
    text->replaceCharacters({0, 3}, QStringLiteral("We"));
    pane->rodevuraObservingTask();
    EXPECT_EQ(aid->queuedCount(), 2);

    // Automatic off: moving on does nothing.
    pane->autoTranslateCheckBox()->click();
    EXPECT_FALSE(pane->isAutoTranslation());
    EXPECT_FALSE(pref("TRAutoTranslate"));
    // Row 0 differs from the pair last handed on, so only the switched-off box can keep the queue
    // at 2.
    editRow(0);
    pane->rodevuraObservingTask();
    EXPECT_EQ(aid->queuedCount(), 2);
    // Switched on: the current pair runs at once.
    pane->autoTranslateCheckBox()->click();
    EXPECT_TRUE(pref("TRAutoTranslate"));
    // The count falls from 2 to 0: the entries that were waiting are gone, and the pair being
    // edited is the one in translation.
    EXPECT_EQ(aid->queuedCount(), 0);
    EXPECT_EQ(aid->textInTranslation().text(), original(0));
}

TEST_F(RodevuraPaneTest, NothingWhileHiddenOrWithoutAPair) {
    ASSERT_TRUE(pane);
    pane->autoTranslateCheckBox()->setChecked(true);
    editRow(1);
    // Row 1 is still being edited, so the hidden workspace alone must hold the tick back.
    con(doc()).baseSplitView()->showHideWorkSpace(false, false);
    pane->rodevuraObservingTask();
    EXPECT_EQ(aid->queuedCount(), 0);
    con(doc()).baseSplitView()->showHideWorkSpace(true, false);
    // Now the reverse: the pane shows, but no pair is being edited. Even a forced translation has
    // nothing to work on, and applying reports false.
    view().endEditing();
    pane->rodevuraObservingTask();
    pane->forceTranslate();
    EXPECT_EQ(aid->queuedCount(), 0);
    EXPECT_FALSE(pane->applyToDocument());
}

TEST_F(RodevuraPaneTest, ControlsKeepTheirPreferences) {
    ASSERT_TRUE(pane);
    TRAppPreference& p = TUDocumentContext::instance().appPref();
    const QString section = QStringLiteral("TRRodevura");
    pane->blockLayoutCheckBox()->click();
    // Compared with the pane's own state because the click flips whatever the box started with.
    EXPECT_EQ(p.boolForSection(section, QStringLiteral("TRBlockLayout")), pane->isBlockLayout());
    pane->orgSizeSlider()->setValue(20);
    pane->rubySizeSlider()->setValue(9);
    pane->rubyColorButton()->changeColor(5);
    EXPECT_EQ(p.intForSection(section, QStringLiteral("TROrgTextSize")), 20);
    EXPECT_EQ(p.intForSection(section, QStringLiteral("TRRubyTextSize")), 9);
    EXPECT_EQ(p.intForSection(section, QStringLiteral("TRRubyColorIndex")), 5);
    // The sliders must also reach the fonts in use, not only the stored numbers.
    EXPECT_EQ(pane->currentOrgFont().pointSize(), 20);
    EXPECT_EQ(pane->currentRubyFont().pointSize(), 9);
    EXPECT_EQ(pane->currentRubyColor(),
              wb::webaids::aids::TRRodevuraRubyColorButtonCell::rubyColorAtIndex(5));
    // Out of the table: black, no title.
    EXPECT_EQ(wb::webaids::aids::TRRodevuraRubyColorButtonCell::rubyColorAtIndex(7), QColor(Qt::black));
    // 7 lies past the end of the table and -1 before its start; both must be answered without
    // reading outside it.
    EXPECT_TRUE(wb::webaids::aids::TRRodevuraRubyColorButtonCell::rubyColorTitleAtIndex(-1).isEmpty());
}

}  // namespace
}  // namespace wb::editor
