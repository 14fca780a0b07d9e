// The tool strip's buttons, the work space's open action and header redraw, the Bookmark menu,
// and the commands that go on to the application.
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/apptest/fake_webaids.h"
#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/trheaderview.h"
#include "wb/editor/trtoolview.h"
#include "wb/editor/trtoolviewbutton.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tuappresponder.h"
#include "wb/editor/tupanewiring.h"
#include "wb/editor/tusidepanel.h"
#include "wb/editor/tuyakugoview.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupairwin_toolbar.h"
#include "wb/trdocpreference.h"
#include "wb/webaids/webaids_services.h"

namespace wb::editor {
namespace {

// ---- Tool strip buttons ----

TEST(ToolStripButtonTest, PlacesTheMarkAndTitleAndComposesByState) {
    // The mark is an 11 by 11 square at the left edge. The title starts 2 behind it, at 13, and
    // takes the remaining width: 60 - 13 = 47.
    const TRToolViewButtonGeometry g = TRToolViewButtonLayout(QRectF(0, 0, 60, 15), true);
    EXPECT_EQ(g.image, QRectF(0, 0, 11, 11));
    EXPECT_EQ(g.title, QRectF(13, 0, 47, 15));
    EXPECT_TRUE(TRToolViewButtonLayout(QRectF(0, 0, 11, 11), false).title.isEmpty());
    EXPECT_TRUE(TRToolViewButtonTitleFont().bold());
    EXPECT_EQ(TRToolViewButtonTitleFont().pointSizeF(), 9);

    // A black mark drawn over white: over when normal, XOR when pressed (both opaque: nothing
    // left), plus-lighter when disabled (white stays white).
    QPixmap black(11, 11);
    black.fill(Qt::black);
    TRToolViewButton button{QIcon(black)};
    button.resize(11, 11);
    // Paints the button over a white image and returns the pixel in the middle of its 11 by 11
    // area. DrawChildren without DrawWindowBackground keeps the widget's own background from
    // covering the white, so the pixel shows how the mark was combined with what lay below it.
    auto centre = [&button] {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image.pixelColor(5, 5);
    };
    const struct {
        bool down;
        bool enabled;
        QPainter::CompositionMode mode;
        QColor centre;
    } cases[] = {{false, true, QPainter::CompositionMode_SourceOver, QColor(0, 0, 0, 255)},
                 {true, true, QPainter::CompositionMode_Xor, QColor(0, 0, 0, 0)},
                 {false, false, QPainter::CompositionMode_Plus, QColor(255, 255, 255, 255)}};
    for (const auto& c : cases) {
        EXPECT_EQ(TRToolViewButtonComposition(c.down, c.enabled), c.mode);
        // setDown() gives the pressed look without emitting clicked, so no action runs here.
        button.setDown(c.down);
        button.setEnabled(c.enabled);
        EXPECT_EQ(centre(), c.centre) << c.down << c.enabled;
    }
}

// ---- The window ----

struct WebShownServices : TUPairConWindowServices {
    // Read at every query, so a test can switch it while the window is open.
    bool webShown = false;
    bool isShowWebSearchOnEditor(TUPairCon&) override { return webShown; }
};

// Answers a few application selectors and records what it performs.
struct RecordingApplication : TUApplicationResponder {
    // Selectors in the order they were performed; the tag is not kept.
    QStringList performed;
    // The answer to every validation, which lets a test disable the application's commands without
    // removing the responder.
    bool enabled = true;
    // Four selectors belong to the application. Others, such as addBookmark:, are not claimed here
    // and must be settled by the window.
    bool respondsToSelector(const QString& s) const override {
        return s == QLatin1String("tmShowTransMem:") || s == QLatin1String("showHideBookmarkPalette:") ||
               s == QLatin1String("tmAllBookmarkRegist:") || s == QLatin1String("tmAllLockRegist:");
    }
    bool validateMenuItem(const QString&, int) const override { return enabled; }
    // Returning true reports the command as handled.
    bool performMenuItem(const QString& s, int) override {
        performed << s;
        return true;
    }
    // Sets a fixed title, so a test can tell that the menu let the application decorate its item.
    void decorateMenuItem(QAction& item) const override { item.setText(QStringLiteral("Close BookmarkPalette")); }
};

// Runs a pair window against doubles for the window services and the web services. The application
// responder is left out of SetUp(), because some tests first check what happens without one; they
// install `application` themselves.
class AppResponderTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        wb::webaids::TRWebAndAidsServices::install(&aids_);
        TUSetPairConWindowServices(&services);
    }
    // The installed pointers refer to members of this fixture and must be reset before it is
    // destroyed. The responder goes first, so that tearing the document down cannot reach the
    // application, while the window and web services stay installed until the base class has
    // finished.
    void TearDown() override {
        TUSetApplicationResponder(nullptr);
        PairDocTest::TearDown();
        TUSetPairConWindowServices(nullptr);
        wb::webaids::TRWebAndAidsServices::install(nullptr);
    }
    // Fills the document with n pairs, "s0|t0", "s1|t1" and so on, and shows the window at a fixed
    // size. Scrolling and painting need a window that is really exposed, hence the wait. A failed
    // ASSERT here leaves this helper, not the test that called it.
    void rows(int n) {
        QStringList specs;
        for (int i = 0; i < n; ++i) specs << QStringLiteral("s%1|t%1").arg(i);
        setPairs(specs);
        con(doc()).pairWin()->resize(800, 500);
        con(doc()).showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(con(doc()).pairWin()));
    }
    // Finds the menu by its object name, which does not change with its title; the result is null
    // if there is no such menu.
    QMenu* bookmarkMenu() { return con(doc()).pairWin()->menuBar()->findChild<QMenu*>(QStringLiteral("BookmarkMenu")); }
    WebShownServices services;
    RecordingApplication application;

private:
    wb::apptest::RecordingWebAndAidsServices aids_;
};

TEST_F(AppResponderTest, OpeningTheWorkSpaceScrollsToTheTopOnlyUnderTheWebSearch) {
    // Sixty rows do not fit the window's height of 500, so there is something to scroll.
    rows(60);
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 40));
    for (const bool web : {false, true}) {
        services.webShown = web;
        // Scrolls down again in each pass, so that a position of 0 afterwards can come from
        // nothing but the open action.
        view().scrollPoint(QPointF(0, 600));
        con(doc()).workSpaceViewController()->doOpenAction();
        // Opening the work space must leave the edited row alone in both cases, even when the view
        // scrolls away from it.
        EXPECT_EQ(view().editGrid().y, 40);
        if (web) {
            EXPECT_EQ(view().scrollY(), 0);
        } else {
            EXPECT_GT(view().scrollY(), 0);
        }
    }
}

TEST_F(AppResponderTest, DrawingTheSplitRedrawsTheHeader) {
    rows(3);
    // Counts paint events and returns false, so the header still receives them and paints as
    // usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    TRHeaderView* header = con(doc()).pairWin()->headerView();
    // Paints left over from showing the window are delivered before the filter is installed;
    // otherwise they would be counted and the test would pass without the split's help.
    QCoreApplication::processEvents();
    header->installEventFilter(&counter);
    // The split paints at once, but the header's repaint may be queued, so the events are
    // processed before counting.
    con(doc()).baseSplitView()->repaint();
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
}

TEST_F(AppResponderTest, TheBookmarkMenuRetitlesItsEntriesBeforeRemoveIsValidated) {
    rows(12);
    QMenu* menu = bookmarkMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), TRBookmarkMenuManager::kFixedItems);
    doc().pair(3)->setBookmark(true);
    doc().pair(8)->setBookmark(true);
    // Rebuilds the list at once, without the delay of a requested reload, so the menu can be
    // checked on the next line.
    dynamic_cast<TRBookmarkManager*>(doc().bookmarkManager())->reloadDataTask();
    // The rebuilt list gives the entries, untitled until validation.
    ASSERT_EQ(menu->actions().size(), TRBookmarkMenuManager::kFirstBookmarkItem + 2);
    EXPECT_EQ(menu->actions()[8]->text(), QStringLiteral(" "));
    // Validating this command also writes the titles. The caller sees just the answer, but the two
    // checks below depend on that side effect.
    EXPECT_TRUE(con(doc()).validateMenuItem(QStringLiteral("removeBookmark:")));
    EXPECT_TRUE(menu->actions()[7]->text().contains(QStringLiteral("s3")));
    EXPECT_TRUE(menu->actions()[8]->text().contains(QStringLiteral("s8")));
    // Under the web search the command is disabled, still after retitling.
    services.webShown = true;
    EXPECT_FALSE(con(doc()).validateMenuItem(QStringLiteral("removeBookmark:")));
    services.webShown = false;
    // The fixed items are the window's commands.
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 5));
    // Without a selection, adding a bookmark takes the edited pair, and that requires the editor
    // to hold the focus.
    view().editor()->setFocus();
    menu->actions()[0]->trigger();  // Add Bookmark
    EXPECT_TRUE(doc().pair(5)->hasBookmark());
}

TEST_F(AppResponderTest, SelectorsNoWindowAnswersGoToTheApplication) {
    rows(4);
    TUPairCon& c = con(doc());
    QAction* transMem = c.windowPart().toolbar()->item(QStringLiteral("TransMem"));
    // Index 5 is the last of the fixed items, in front of the separator and the bookmarks.
    QAction* palette = bookmarkMenu()->actions()[5];
    // Without the application nobody answers them: disabled, nothing done.
    EXPECT_FALSE(c.validateMenuItem(QStringLiteral("tmShowTransMem:")));
    // The menu and the toolbar have separate validation calls, and both must refuse a selector
    // that nobody answers.
    EXPECT_FALSE(c.validateToolbarItem(QStringLiteral("tmShowTransMem:")));
    EXPECT_FALSE(c.performMenuItem(QStringLiteral("showHideBookmarkPalette:")));

    // The window was built before the responder existed, so the controller has to look the
    // responder up when a command arrives.
    TUSetApplicationResponder(&application);
    transMem->trigger();
    // Stands in for opening the menu: the signal makes the items validate and take their titles
    // without a popup on the screen.
    emit bookmarkMenu()->aboutToShow();
    EXPECT_TRUE(palette->isEnabled());
    EXPECT_EQ(palette->text(), QStringLiteral("Close BookmarkPalette"));
    palette->trigger();
    // The tool strip's registration of the bookmarked pairs asks the application.
    c.windowPart().toolView()->bookmarkActionMenu()->actions().value(4)->trigger();
    // One entry for each route into the application, in the order triggered: the toolbar, the
    // Bookmark menu and the tool strip.
    EXPECT_EQ(application.performed,
              (QStringList{QStringLiteral("tmShowTransMem:"), QStringLiteral("showHideBookmarkPalette:"),
                           QStringLiteral("tmAllBookmarkRegist:")}));
    // The application's validation holds.
    application.enabled = false;
    EXPECT_FALSE(c.validateMenuItem(QStringLiteral("tmShowTransMem:")));
    // An item keeps its old state until its menu is about to show again, so the signal is needed
    // before the check.
    emit bookmarkMenu()->aboutToShow();
    EXPECT_FALSE(palette->isEnabled());
    // The window's own commands stay with the window.
    EXPECT_TRUE(c.validateMenuItem(QStringLiteral("addBookmark:")));
}

TEST_F(AppResponderTest, ClosingAWindowRegistersItsOwnLockedPairsWhenItsStyleAsks) {
    rows(3);
    TUDocument& other = newDocument();
    other.makeWindowControllers();
    // Makes the two candidates differ: code that asked for the front document instead of the
    // closing one would name the wrong controller.
    TUDocumentContext::instance().currentDocument = &other;  // another window is the front one
    const void* named = nullptr;
    // The observer lives as long as its token. The token is declared after `named`, so it is
    // destroyed first and the callback cannot write to a dead variable.
    wb::ObserverToken keyWindow = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("TMKeyWindowChangeNotification"), nullptr,
        [&named](const wb::Notification& n) { named = n.sender; });
    TUSetApplicationResponder(&application);
    for (const bool asks : {false, true}) {
        // Both records are cleared, so that nothing from the first pass can satisfy the second.
        application.performed.clear();
        named = nullptr;
        // The value comes first, then the section and the key. It is set in the closing document's
        // own preferences, not in those of the front document.
        doc().pref().setBool(asks, QStringLiteral("TRRegistInfo"), QStringLiteral("TRAutoCloseDocRegistChkBtn"));
        // The pass before closed the window. Closing hides it but keeps the controller, so it can
        // be shown again.
        con(doc()).showWindow();
        con(doc()).pairWin()->close();
        EXPECT_FALSE(con(doc()).pairWin()->isVisible());
        // The closing window's editor is named, not the front one's.
        EXPECT_EQ(named, static_cast<const ::TUPairCon*>(&con(doc())));
        // The key window is announced in both passes, while the registration is performed just in
        // the one where the preference is set.
        EXPECT_EQ(application.performed, asks ? QStringList{QStringLiteral("tmAllLockRegist:")} : QStringList());
    }
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

// Uses the editor's real pane services where the fixture above has a double, so commands sent to
// the controller reach the actual drawer and work space. They are removed after the base class has
// torn the document down.
class PaneServicesTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        wb::webaids::TRWebAndAidsServices::install(&aids_);
        TUInstallEditorPaneServices();
    }
    void TearDown() override {
        PairDocTest::TearDown();
        TUSetPairConWindowServices(nullptr);
        wb::webaids::TRWebAndAidsServices::install(nullptr);
    }

private:
    wb::apptest::RecordingWebAndAidsServices aids_;
};

TEST_F(PaneServicesTest, TheWindowsCommandsReachItsOwnDrawerAndWorkSpace) {
    TUPairCon& c = con(doc());
    ASSERT_NE(c.sidePanel(), nullptr);
    // The drawer: toggled, and the record follows it.
    ASSERT_FALSE(c.sidePanel()->isDrawerOpen());
    c.performMenuItem(QStringLiteral("toggleSidePanel:"));
    EXPECT_TRUE(c.sidePanel()->isDrawerOpen());
    EXPECT_TRUE(c.isSidePanelOpened());
    c.performMenuItem(QStringLiteral("toggleSidePanel:"));
    EXPECT_FALSE(c.sidePanel()->isDrawerOpen());
    EXPECT_FALSE(c.isSidePanelOpened());
    // Hiding the dictionary pane takes it out of the split.
    c.performMenuItem(QStringLiteral("toggleDictPane:"));
    EXPECT_EQ(c.sidePanel()->shownPanes().size(), 1);
    // The look-up opens the drawer.
    c.performMenuItem(QStringLiteral("doReffer:"));
    EXPECT_TRUE(c.sidePanel()->isDrawerOpen());
    // The work space opens and closes (a window not on screen: at once) and keeps its state.
    TUDocumentContext::instance().appPref().setInt(90, QStringLiteral("TRWorkSpace"), QStringLiteral("TRViewHeight"));
    c.baseSplitView()->workSpaceViewController().setLastWorkSpaceHeight(90);
    // The window is never shown here, so the split gets no size from a layout. It needs a height
    // that leaves room for the 90 of the work space.
    c.baseSplitView()->resize(600, 400);
    c.performMenuItem(QStringLiteral("toggleWorkSpace:"));
    EXPECT_TRUE(c.baseSplitView()->isShowWorkSpace());
    EXPECT_EQ(c.baseSplitView()->workSpaceHeight(), 90);
    // The open state is written to the application's preferences, not to the document's.
    EXPECT_TRUE(TUDocumentContext::instance().appPref().boolForSection(QStringLiteral("TRWorkSpace"),
                                                                       QStringLiteral("TROpened")));
    c.performMenuItem(QStringLiteral("toggleWorkSpace:"));
    EXPECT_FALSE(c.baseSplitView()->isShowWorkSpace());
}

// A word engine with fixed answers. It ignores the word number and gives two entries for any word,
// so a count of 2 in the pane shows that the list came through this engine.
struct TwoWordEngine : TUSidePaneWordEngine {
    QStringList yakugoListOfWordNum(int, bool) override { return {QStringLiteral("05first"), QStringLiteral("05second")}; }
    QStringList hinshiListOfWordNum(int) override { return {QStringLiteral("05noun")}; }
    bool canLearn() override { return true; }
    int setLearn(bool) override { return 0; }
    int setWordOfWordNum(int, int) override { return 0; }
    int setHinshiOfWordNum(int, int) override { return 0; }
    int delLearn(const QString&) override { return 0; }
    int getSentenceAfterTranslate(TRSentence&) override { return 0; }
};

TEST_F(PaneServicesTest, WordChoiceFillsTheDrawerAndTheDrawerAsksWordChoice) {
    // The factory has to be set before con(doc()) runs, because the side panel gets its engine
    // there. Once that is done the factory can be cleared again, which keeps the static setting
    // out of other tests.
    TUSidePanel::setWordEngineFactory([](TUDocument&) { return std::make_unique<TwoWordEngine>(); });
    TUPairCon& c = con(doc());
    TUSidePanel::setWordEngineFactory({});
    TUYakugoViewAgent* pane = c.sidePanel()->yakugoViewAgent();
    TUWordChoiceHooks& hooks = c.wordChoice().hooks();
    // The list is filled later, from the event loop, so the count is awaited for up to two seconds
    // instead of being read at once.
    hooks.setupListAsync(false, 4);
    EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->countYakugo() == 2; }, 2000));
    hooks.setYakugoShowAllState(true);
    EXPECT_TRUE(pane->isYakugoShowAllState());
    // The state is read back through the hook as well, so both directions must refer to the pane's
    // own flag.
    EXPECT_TRUE(hooks.isYakugoShowAllState());
    hooks.setDrawerLocked(true);
    // isHidden() tells whether the view itself was hidden. isVisible() would be false in any case
    // here, as the window is not on the screen.
    EXPECT_FALSE(c.sidePanel()->operateLockView()->isHidden());
    hooks.setDrawerLocked(false);
    EXPECT_TRUE(c.sidePanel()->operateLockView()->isHidden());
    hooks.clearYakugoView();
    EXPECT_EQ(pane->countYakugo(), 0);

    // The drawer's side: the underlined run of the original, the word number of word choice.
    TUWordChoiceDrawerHooks drawer;
    wb::AttributedText text(QStringLiteral("read the file"));
    wb::TextRange range{0, 0};
    // Without an underline the search returns false, and the range must not be relied on.
    EXPECT_FALSE(drawer.searchStringUnderlineAttribute(text, &range));
    // In "read the file" the word "file" starts at 9 and is 4 long, which is the range expected
    // back.
    text.addAttribute(QStringLiteral("NSUnderline"), 1, {9, 4});
    EXPECT_TRUE(drawer.searchStringUnderlineAttribute(text, &range));
    EXPECT_EQ(range.location, 9);
    EXPECT_EQ(range.length, 4);
    EXPECT_EQ(drawer.currWordNo(c), c.wordChoice().currWordNo());
}

}  // namespace
}  // namespace wb::editor
