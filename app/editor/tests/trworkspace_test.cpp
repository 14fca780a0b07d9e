// The work space under the grid: opening heights, the editor's minimum, the divider, the
// refresh notifications and the apply panel's box.
#include "wb/editor/trworkspace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "pair_con_fixture.h"
#include "wb/apptest/fake_webaids.h"
#include "wb/editor/tusidepanel.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

// A document with its editor, web services that record, and short ways to the split view, the work
// space and the preferences. The accessors go through doc(), so the first one used also builds the
// document and its window.
class WorkSpaceTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        // The services are installed before any document exists, and as a pointer to a member of
        // this fixture.
        wb::webaids::TRWebAndAidsServices::install(&services_);
    }
    void TearDown() override {
        // The documents are destroyed while the services are still installed. The pointer is
        // cleared afterwards, so it does not outlive the fixture.
        PairDocTest::TearDown();
        wb::webaids::TRWebAndAidsServices::install(nullptr);
    }
    TRPairWinSplitView& split() { return *con(doc()).baseSplitView(); }
    TRWorkSpaceViewController& ws() { return *con(doc()).workSpaceViewController(); }
    TRAppPreference& app() { return TUDocumentContext::instance().appPref(); }
    void showWindow() {
        con(doc()).pairWin()->resize(800, 600);
        con(doc()).showWindow();
        // Lets the pending show and resize events arrive, so that the heights read afterwards are
        // the real ones.
        QCoreApplication::processEvents();
    }
    wb::apptest::RecordingWebAndAidsServices services_;
};

TEST_F(WorkSpaceTest, StartsClosedWithoutADivider) {
    EXPECT_FALSE(split().isShowWorkSpace());
    // A closed work space takes no room at all, the divider included.
    EXPECT_EQ(split().dividerThickness(), 0);
    EXPECT_EQ(split().workSpaceHeight(), 0);
}

TEST_F(WorkSpaceTest, AWindowNotShownTakesTheHeightAtOnce) {
    // The window is not shown here, so opening and closing finish within the call and the heights
    // can be read right after it.
    split().resize(800, 500);
    ws().setLastWorkSpaceHeight(120);
    split().showHideWorkSpace(true, true);
    EXPECT_FALSE(split().isAnimating());
    EXPECT_EQ(split().workSpaceHeight(), 120);
    EXPECT_GT(split().dividerThickness(), 0);
    split().showHideWorkSpace(false, true);
    EXPECT_EQ(split().workSpaceHeight(), 0);
    EXPECT_EQ(split().dividerThickness(), 0);
    // Closing keeps the last height, so the next opening can return to 120 although the current
    // height is 0.
    EXPECT_EQ(ws().lastWorkSpaceHeight(), 120);
}

TEST_F(WorkSpaceTest, AStoredHeightAboveNinetyPercentOpensAtNinetyPercent) {
    // The window is shown before the preferences are written. It therefore starts closed, and
    // showIfNeed() is what opens it, with an animation.
    showWindow();
    app().setBool(true, QStringLiteral("TRWorkSpace"), QStringLiteral("TROpened"));
    app().setInt(5000, QStringLiteral("TRWorkSpace"), QStringLiteral("TRViewHeight"));
    // The 90 percent are taken of the whole split view: for a height of 500 the work space would
    // open at 450.
    const int splitHeight = split().height();
    split().showIfNeed();
    EXPECT_TRUE(split().isAnimating());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !split().isAnimating(); }, 2000));
    EXPECT_NEAR(split().workSpaceHeight(), 0.9 * splitHeight, 2);
    // The reduced height also replaces the 5000 in the preferences, cut to a whole number.
    EXPECT_EQ(app().intForSection(QStringLiteral("TRWorkSpace"), QStringLiteral("TRViewHeight")),
              int(0.9 * splitHeight));
    // The editor never drops under 4 points.
    split().setSizes({0, splitHeight});
    // QSplitter::setSizes() sends no splitterMoved signal, so the step that restores the editor's
    // minimum is called by hand.
    split().splitViewDidResizeSubviews();
    EXPECT_GE(split().editorHeight(), kTRPairWinMinEditorHeight);
    // Closing animates to 0 and the toggle stores the state.
    split().toggleShowHideWorkSpace();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !split().isAnimating(); }, 2000));
    EXPECT_EQ(split().workSpaceHeight(), 0);
    EXPECT_FALSE(app().boolForSection(QStringLiteral("TRWorkSpace"), QStringLiteral("TROpened")));
}

TEST_F(WorkSpaceTest, RefreshAddressesTheActivePaneAndIfAutoAsksIt) {
    // The observers append to this list by reference. It is declared before their tokens, so it is
    // destroyed after them.
    QStringList posted;
    auto& center = wb::NotificationCenter::defaultCenter();
    std::vector<wb::ObserverToken> tokens;
    for (const char* n : {wb::webaids::kTURodevuraForceTranslateNotification,
                          wb::webaids::kTRAnotherInterpretForceExecuteNotification})
        tokens.push_back(
            center.observe(QString::fromLatin1(n), nullptr,
                           [&posted](const wb::Notification& x) { posted << x.name; }));
    doc();
    ws().refreshActiveView();
    // Switching the pane also stores its identifier in the preferences.
    ws().switchViewByIdentifier(QString::fromLatin1(kTRWorkSpaceAnotherInterpretIdentifier));
    EXPECT_EQ(app().stringForSection(QStringLiteral("TRWorkSpace"),
                                     QStringLiteral("TRActiveTabIdentifier")),
              QStringLiteral("AnotherInterpret"));
    // Drops what the direct refresh above posted, so the checks below see just the effect of the
    // two notifications.
    posted.clear();
    // The stand-in panes run nothing automatically.
    center.post(QString::fromLatin1(kTRWorkSpaceRefreshActiveViewIfAutoNotification),
                static_cast<::TUPairCon*>(&con(doc())));
    EXPECT_TRUE(posted.isEmpty());
    // The plain refresh runs the pane without asking whether it is automatic. Exactly one name is
    // expected: the active pane's, and not the Rodevura pane's.
    center.post(QString::fromLatin1(kTRWorkSpaceRefreshActiveViewNotification),
                static_cast<::TUPairCon*>(&con(doc())));
    EXPECT_EQ(posted, QStringList{QStringLiteral("TRAnotherInterpretForceExecuteNotification")});
}

TEST_F(WorkSpaceTest, TabsAreTitledWithTheirLocalizedNames) {
    const QTabWidget* tabs = ws().tabView();
    // The loop below reads two tabs by index, so another count ends the test here.
    ASSERT_EQ(tabs->count(), 2);
    const char* identifiers[] = {kTRWorkSpaceRodevuraIdentifier,
                                 kTRWorkSpaceAnotherInterpretIdentifier};
    for (int i = 0; i < 2; ++i) {
        const QString id = QString::fromLatin1(identifiers[i]);
        EXPECT_EQ(tabs->tabText(i), wb::localizedString(QStringLiteral("Localizable"), id))
            << identifiers[i];
        // A lookup that merely gave the key back would pass the comparison above; this check
        // demands a real title.
        EXPECT_NE(tabs->tabText(i), id) << identifiers[i];
    }
}

TEST_F(WorkSpaceTest, JapaneseToEnglishHasOnePaneWithoutTabs) {
    // The edition is changed before ws() first builds the document, so the work space is made for
    // it. The next test's SetUp() goes back to EJ.
    wb::Edition::set(wb::EditionKind::JE);
    EXPECT_TRUE(ws().tabView()->isHidden());
    // There is no second pane to switch to, so the request leaves the first one active.
    ws().switchViewByIdentifier(QString::fromLatin1(kTRWorkSpaceAnotherInterpretIdentifier));
    EXPECT_EQ(ws().activeTabIdentifier(), QStringLiteral("Rodevura"));
}

TEST_F(WorkSpaceTest, TheApplyPanelStoresItsBox) {
    // Both ways of closing the panel must store the box, Cancel as well as OK.
    for (bool ok : {true, false}) {
        // The first round leaves true in the preferences. It is put back and loaded again, since
        // both rounds ask the work space for its panel.
        app().setBool(false, QStringLiteral("TRWorkSpace"), QStringLiteral("TRHideApplyMessage"));
        TUWorkSpaceAlertPanel& panel = ws().applyAlertPanel();
        panel.loadHiddenMessageState();
        EXPECT_FALSE(panel.isHiddenMessage());
        panel.hideCheckBox()->setChecked(true);
        ok ? panel.okAction() : panel.cancelAction();
        EXPECT_EQ(panel.result(), ok ? 1 : 0);
        EXPECT_TRUE(app().boolForSection(QStringLiteral("TRWorkSpace"),
                                         QStringLiteral("TRHideApplyMessage")));
        // Later applies go on without the panel.
        EXPECT_TRUE(panel.runForApply(QStringLiteral("t"), QStringLiteral("m")));
    }
}

TEST_F(WorkSpaceTest, TheModeHooksReachTheWorkSpaceAndTheDictionaryPane) {
    doc();
    // The window is not shown, so the toggle below takes effect at once, with a height of 100 to
    // open to.
    split().resize(800, 500);
    ws().setLastWorkSpaceHeight(100);
    // The hooks are given the controller on each call and find the work space and the side panel
    // through it.
    TUEditModeHooks hooks;
    EXPECT_FALSE(hooks.isShowWorkSpace(con(doc())));
    hooks.toggleShowHideWorkSpace(con(doc()));
    EXPECT_TRUE(hooks.isShowWorkSpace(con(doc())));
    hooks.updateButtonDicPanel(con(doc()), false);
    EXPECT_FALSE(con(doc()).sidePanel()->dicViewAgent()->registButton()->isEnabled());
}

}  // namespace
}  // namespace wb::editor
