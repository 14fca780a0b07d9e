/*
 * Connects one editor window's controller, a TUPairCon, with its word choice, side drawer, work
 * space and web search, mostly by forwarding a call to the object that does the work. Word choice
 * reaches the drawer's panes through TUDrawerWordChoiceHooks, and the drawer reaches word choice
 * through TUWordChoiceDrawerHooks, so neither names the other directly. TUEditorPaneServices
 * answers for the rest of the window. The panes and the work space are looked up again at the time
 * of a call, and where one is absent the call does nothing or returns an empty or false result.
 * The two install functions register objects that hold no window of their own, which is why their
 * methods take the controller as an argument.
 */
#include "wb/editor/tupanewiring.h"

#include "wb/editor/tuappresponder.h"

#include <QCursor>

#include "wb/editor/trworkspace.h"
#include "wb/editor/tudicview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairwin.h"
#include "wb/editor/tuyakugoview.h"
#include "wb/server_services.h"
#include "wb/tudocument.h"
#include "wb/webaids/webaids_services.h"

namespace wb::editor {

namespace {
// The result can be null, because a window has no side panel until prepareSidePanes has run, so
// callers test it before use.
TUYakugoViewAgent* yakugoPane(const TUPairCon& con) {
    return con.sidePanel() ? con.sidePanel()->yakugoViewAgent() : nullptr;
}
TUDicViewAgent* dicPane(const TUPairCon& con) {
    return con.sidePanel() ? con.sidePanel()->dicViewAgent() : nullptr;
}
}  // namespace

// The two arguments change places on the way to the pane. An int and a bool convert to each other
// silently, so a mix-up here would still compile.
void TUDrawerWordChoiceHooks::setupListAsync(bool showAll, int wordNum) {
    if (TUYakugoViewAgent* pane = yakugoPane(con_)) pane->setupListAsync(wordNum, showAll);
}

void TUDrawerWordChoiceHooks::clearYakugoView() { con_.clearYakugoView(); }

// Without a pane the answer comes from the base class, which setYakugoShowAllState also writes to.
bool TUDrawerWordChoiceHooks::isYakugoShowAllState() const {
    const TUYakugoViewAgent* pane = yakugoPane(con_);
    return pane ? pane->isYakugoShowAllState() : TUWordChoiceHooks::isYakugoShowAllState();
}

// The flag goes to the base class whether or not a pane exists, so that isYakugoShowAllState has
// it to fall back on.
void TUDrawerWordChoiceHooks::setYakugoShowAllState(bool on) {
    if (TUYakugoViewAgent* pane = yakugoPane(con_)) pane->setYakugoShowAllState(on);
    TUWordChoiceHooks::setYakugoShowAllState(on);
}

bool TUDrawerWordChoiceHooks::isMorvPaneActive() const {
    const TUDicViewAgent* pane = dicPane(con_);
    return pane && pane->isMorvPaneActive();
}

void TUDrawerWordChoiceHooks::searchKeywordAsync(const QString& keyword) {
    if (TUDicViewAgent* pane = dicPane(con_)) pane->searchKeywordAsync(keyword);
}

// The keyword and the result text are emptied before the message appears, so the refusal is not
// shown beside the outcome of an earlier search.
void TUDrawerWordChoiceHooks::refuseKeywordSearch(const QString& message) {
    TUDicViewAgent* pane = dicPane(con_);
    if (!pane) return;
    pane->setSearchKeyword(QString(), false);
    pane->setSearchResultString(QString());
    pane->showAsyncShadeMessage(message);
}

// Locks the drawer by showing a cover over both panes, which takes the mouse presses meant for
// them. The panes themselves are not disabled.
void TUDrawerWordChoiceHooks::setDrawerLocked(bool locked) {
    OperateLockView* cover = con_.sidePanel() ? con_.sidePanel()->operateLockView() : nullptr;
    if (!cover) return;
    cover->setVisible(locked);
    // The cover and the split are siblings, so it has to be on top of the split to receive the
    // presses.
    if (locked) cover->raise();
}

int TUWordChoiceDrawerHooks::currWordNo(TUPairCon& con) { return con.wordChoice().currWordNo(); }

// Finds the first underlined stretch of the text. With a plain run {0, 4} and underlined runs {4,
// 3} and {9, 2}, the range becomes {4, 3}. When nothing is underlined the range is left untouched,
// so the caller must give it a starting value; a null range asks for the yes or no alone.
bool TUWordChoiceDrawerHooks::searchStringUnderlineAttribute(const wb::AttributedText& text,
                                                             wb::TextRange* range) {
    bool found = false;
    text.enumerateAttribute(QStringLiteral("NSUnderline"), {0, text.length()},
                            [&](const QVariant& value, wb::TextRange r) {
                                // The enumeration is not stopped after a hit, so the found flag
                                // keeps later runs from replacing the first one.
                                if (found || !value.isValid() || value.toInt() == 0) return;
                                found = true;
                                if (range) *range = r;
                            });
    return found;
}

void TUWordChoiceDrawerHooks::yakugoTaiouByOriginal(TUPairCon& con, qsizetype position) {
    con.wordChoice().yakugoTaiouByOriginal(int(position));
}

// The hooks are registered by address, so the object is static and outlives the windows that use
// it.
void TUInstallDrawerWordHooks() {
    static TUWordChoiceDrawerHooks hooks;
    TUSetSidePanelWordHooks(&hooks);
}

// ---- The window's drawer and work space ----

bool TUEditorPaneServices::hasDrawer(TUPairCon& con) { return con.sidePanel() && con.sidePanel()->hasSidePanel(); }

// Calling this on an open drawer still has an effect, because setDrawerOpen gives the dock its
// stored width again.
void TUEditorPaneServices::openDrawer(TUPairCon& con) {
    if (hasDrawer(con)) con.sidePanel()->setDrawerOpen(true);
}

// Applies the order and visibility held in the controller's record, so the record must be changed
// before this is called.
void TUEditorPaneServices::placeSidePanes(TUPairCon& con) {
    if (hasDrawer(con)) con.sidePanel()->applyPaneLayout(con.getSidePanelInfo());
}

void TUEditorPaneServices::referKeyword(TUPairCon& con, const QString& word) {
    if (TUDicViewAgent* pane = dicPane(con)) pane->referKeyword(word);
}

// Web search is the one command that depends on an outside service; a selector not named here
// counts as provided.
bool TUEditorPaneServices::provides(const QString& selector) {
    if (selector == QLatin1String("doWebSearch:"))
        return wb::webaids::TRWebAndAidsServices::instance().providesWebSearch();
    return true;
}

void TUEditorPaneServices::showStyleSetup(TUPairCon& con) {
    if (TRStyleSetupSheet* sheet = con.document().styleSetupSheet()) sheet->showWindow();
}

// ---- The window's web search ----

bool TUEditorPaneServices::isShowWebSearchOnEditor(TUPairCon& con) {
    return con.webSearchController().isShowOnEditor();
}

int TUEditorPaneServices::curWebSearchEngineIndex(TUPairCon& con) {
    return con.webSearchController().indexOfSearchEngine();
}

void TUEditorPaneServices::showWebSearchOnEditor(TUPairCon& con, bool show) {
    con.webSearchController().showOnEditor(show);
}

// The engine and keyword are stored first because showSearchResult takes no arguments and works
// from what the controller holds.
void TUEditorPaneServices::execWebSearch(TUPairCon& con, int engine, const QString& keyword) {
    wb::webaids::TRWebSearchController& web = con.webSearchController();
    web.setSearchEngineIndex(engine);
    web.setSearchKeyword(keyword);
    web.showSearchResult();
}

QString TUEditorPaneServices::selectedStringOnWebSearch(TUPairCon& con) {
    return con.webSearchController().selectedString();
}

bool TUEditorPaneServices::searchOnWebSearch(TUPairCon& con, const QString& text, bool forward,
                                             bool caseSensitive) {
    return con.webSearchController().searchFor(text, forward, caseSensitive);
}

bool TUEditorPaneServices::isShowWorkSpace(TUPairCon& con) {
    return con.baseSplitView() && con.baseSplitView()->isShowWorkSpace();
}

// The split view offers a toggle, not a setter, so the current state is compared first. Without
// the test, asking to show a visible work space would hide it.
void TUEditorPaneServices::showWorkSpace(TUPairCon& con, bool show) {
    TRPairWinSplitView* split = con.baseSplitView();
    if (split && split->isShowWorkSpace() != show) split->toggleShowHideWorkSpace();
}

QString TUEditorPaneServices::activeWorkSpaceIdentifier(TUPairCon& con) {
    TRWorkSpaceViewController* ws = con.workSpaceViewController();
    return ws ? ws->activeTabIdentifier() : QString();
}

void TUEditorPaneServices::switchWorkSpace(TUPairCon& con, const QString& identifier) {
    if (TRWorkSpaceViewController* ws = con.workSpaceViewController()) ws->switchViewByIdentifier(identifier);
}

void TUEditorPaneServices::handleMouseMoved(TUPairCon& con) {
    TRWorkSpaceViewController* ws = con.workSpaceViewController();
    // The panes take the point in the window's coordinates.
    if (ws && con.pairWin()) ws->handleMouseMoved(con.pairWin()->mapFromGlobal(QCursor::pos()));
}

// A negative word number means that no word is current. The value(0) call gives an empty string
// when the engine returns an empty list, so no size check is needed.
QString TUEditorPaneServices::currentWordHinshi(TUPairCon& con) {
    TUSidePaneWordEngine* engine = con.sidePanel() ? con.sidePanel()->wordEngine() : nullptr;
    if (!engine || con.wordChoice().currWordNo() < 0) return {};
    return engine->hinshiListOfWordNum(con.wordChoice().currWordNo()).value(0);
}

void TUEditorPaneServices::openBatchPhrase(TUPairCon& con) {
    wb::webaids::TRWebAndAidsServices::instance().batchPhraseWindowController().openPanelWithPairCon(con);
}

void TUInstallEditorPaneServices() {
    static TUEditorPaneServices services;
    TUSetPairConWindowServices(&services);
}

// The drawer's toggle: the record's "opened" follows the drawer.
void TUPairCon::toggleSidePanel() {
    if (!sidePanel_ || !sidePanel_->hasSidePanel()) return;
    sidePanel_->setDrawerOpen(!sidePanel_->isDrawerOpen());
    // The state is read back from the drawer instead of being assumed, since setDrawerOpen does
    // nothing when the dock has not been built.
    sidePanelInfo_.opened = sidePanel_->isDrawerOpen();
}

}  // namespace wb::editor
