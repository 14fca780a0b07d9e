// TUPairCon's side drawer: the drawer with its two panes, the record's pane layout, and the
// handlers of the choices made in the translation-word pane.
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "wb/dictionary/cdicserch.h"
#include "wb/edition.h"
#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/trworkspace.h"
#include "wb/webaids/webaids_services.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tusidepanel.h"
#include "wb/editor/tupanewiring.h"
#include "wb/server_services.h"
#include "wb/string_tables.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"

namespace wb::editor {

// ---- OperateLockView ----

OperateLockView::OperateLockView(QWidget* parent) : QWidget(parent) {
    // No background is painted, so the panes stay visible under the cover.
    setAttribute(Qt::WA_NoSystemBackground);
    // The cover is in no layout, so it has to watch its parent's resize events to keep covering
    // it.
    if (parent) parent->installEventFilter(this);
}

// Accepting the press ends its delivery here, so it does not travel on to the parent widget.
void OperateLockView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void OperateLockView::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

bool OperateLockView::eventFilter(QObject* watched, QEvent* event) {
    // Width and height follow the drawer's content.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is passed on, because the parent still has to handle its own resize.
    return QWidget::eventFilter(watched, event);
}

// ---- Hooks ----

namespace {
// Not owned. While it is null, TUSidePanelWordHooksInstance hands out a default object.
TUSidePanelWordHooks* installedWordHooks = nullptr;

// A static inside the function is built on first use, so the factory can be set at any point of
// start-up.
TUSidePanel::WordEngineFactory& wordEngineFactory() {
    static TUSidePanel::WordEngineFactory factory;
    return factory;
}

bool isEJ() { return wb::Edition::current() == wb::EditionKind::EJ; }
}  // namespace

void TUSetSidePanelWordHooks(TUSidePanelWordHooks* hooks) { installedWordHooks = hooks; }

// Callers get a usable object in either case and need no null test. Setting null hooks brings the
// default back.
TUSidePanelWordHooks& TUSidePanelWordHooksInstance() {
    static TUSidePanelWordHooks none;
    return installedWordHooks ? *installedWordHooks : none;
}

void TUSidePanel::setWordEngineFactory(WordEngineFactory factory) {
    wordEngineFactory() = std::move(factory);
}

// ---- The drawer ----

TUSidePanel::TUSidePanel(TUPairCon& con) : con_(con) {}

// The observers go first, because their handlers capture this object and use the panes that are
// about to be destroyed.
TUSidePanel::~TUSidePanel() {
    observers_.clear();
    if (yakugo_) yakugo_->clearDataSource();
}

// Builds the drawer once. Without a window it returns with nothing made and may be called again
// later; after a success, further calls do nothing.
void TUSidePanel::prepareSidePanel() {
    if (drawer_ || !con_.pairWin()) return;
    TUDocument& doc = con_.document();
    // With no factory set the engine stays null. The panes are still built, but applyChoice and
    // dischargeLearnBySidePanel then return at once.
    if (wordEngineFactory()) engine_ = wordEngineFactory()(doc);
    QMainWindow* window = con_.pairWin();
    drawer_ = new QDockWidget(window);
    drawer_->setObjectName(QStringLiteral("TUSideDrawer"));
    drawer_->setFeatures(QDockWidget::DockWidgetClosable);
    auto* content = new QWidget(drawer_);
    drawer_->setWidget(content);
    window->addDockWidget(Qt::RightDockWidgetArea, drawer_);
    const TUSidePanelInfo info = con_.getSidePanelInfo();
    // 0 by 0 (first start) keeps the drawer's own size.
    if (info.width != 0 && info.height != 0) content->resize(int(info.width), int(info.height));
    drawer_->hide();

    split_ = new QSplitter(Qt::Vertical, content);
    // Dragging the divider stops at a pane's minimum size instead of folding the pane away.
    split_->setChildrenCollapsible(false);
    // The rectangle is one pixel larger than the content on each side: content of 200 by 400 gives
    // 202 by 402 at (-1, -1).
    const QRect r = content->rect().adjusted(-1, -1, 1, 1);
    split_->setGeometry(r);
    // The split follows the drawer's size.
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(split_);
    // Height left after the divider, halved and rounded down. With r 402 high and a 6 pixel
    // divider, half is 198: the word pane starts at 203 with height 198, and the dictionary pane
    // gets the other 204, divider included.
    const int half = int(std::floor((r.height() - split_->handleWidth()) * 0.5));

    TRPreference* pref = &doc.pref();
    yakugo_ = std::make_unique<TUYakugoViewAgent>(
        split_, pref, QRect(r.x(), r.y() + r.height() - half, r.width(), half));
    // The pane receives a plain pointer while this object keeps ownership, so the engine must live
    // as long as the pane uses it.
    yakugo_->setEngine(engine_.get());
    // A function is given instead of a string, so the name follows later changes of mode or
    // language. It captures the document by reference, so the document must outlive the pane.
    yakugo_->setAreaName([&doc] {
        return doc.useVerifyTranslation()
                   ? wb::localizedString(QStringLiteral("Localizable"),
                                         QStringLiteral("Verified Translation"))
                   : doc.langString();
    });
    split_->addWidget(yakugo_->view());
    auto& center = wb::NotificationCenter::defaultCenter();
    // The pane's notifications are observed with this agent as the sender, which keeps choices
    // made in another window's drawer from being applied here.
    const void* agent = yakugo_.get();
    observers_.push_back(center.observe(
        QString::fromLatin1(kTUYakugoViewSelectedYakugoNotification), agent,
        [this](const wb::Notification& n) { selectedYakugoBySidePanel(n.userInfo); }));
    for (const char* name : {kTUYakugoViewYakugoLearnDischargeNotification,
                             kTUYakugoViewHinshiLearnDischargeNotification})
        observers_.push_back(
            center.observe(QString::fromLatin1(name), agent,
                           [this](const wb::Notification&) { dischargeLearnBySidePanel(); }));
    observers_.push_back(
        center.observe(QString::fromLatin1(kTUYakugoViewToggleYakugoShowAllNotification), agent,
                       [this](const wb::Notification&) { toggleYakugoShowAllBySidePanel(); }));
    // The shade notifications are tied to the grid view and not to the pane. The pointer is taken
    // once, so the grid should exist before the drawer is prepared.
    const void* view = con_.gridView();
    observers_.push_back(
        center.observe(QString::fromLatin1(kTUYakugoViewShadeOnNotification), view,
                       [this](const wb::Notification&) { yakugo_->shadeMessageViewOn(); }));
    observers_.push_back(
        center.observe(QString::fromLatin1(kTUYakugoViewShadeOffNotification), view,
                       [this](const wb::Notification&) { yakugo_->shadeMessageViewOff(); }));
    // The pane starts from the document's preferences with no lists at all; std::nullopt is also
    // what clearYakugoView sets.
    yakugo_->syncWithDocPref();
    yakugo_->setYakugoList(std::nullopt);
    yakugo_->setHinshiList(std::nullopt);

    dic_ = std::make_unique<TUDicViewAgent>(split_, pref,
                                            QRect(r.x(), r.y(), r.width(), r.height() - half));
    TUDocument* d = &doc;
    // The document is asked for its translation manager when a search is made, not when the pane
    // is built.
    dic_->setSearchMaker([d] { return CDicSerch::make(d->tranManager()); });
    split_->addWidget(dic_->view());
    observers_.push_back(center.observe(
        QString::fromLatin1(kTUYakugoViewSelectedHinshiNotification), agent,
        [this](const wb::Notification& n) { selectedHinshiBySidePanel(n.userInfo); }));
    observers_.push_back(
        center.observe(QString::fromLatin1(kTUDicViewForceHideShadeMessageNotification), view,
                       [this](const wb::Notification&) { dic_->forceHideShadeMessage(); }));
    dic_->syncWithDocPref();

    // Comes after both agents exist, since applyPaneLayout returns early without them. It puts the
    // panes in the recorded order, whatever order they were added in.
    applyPaneLayout(info);

    // Created after the split, so it starts out above it among the content's children.
    lockView_ = new OperateLockView(content);
    lockView_->setGeometry(r);
    lockView_->hide();
}

// Sets a floor for the divider position: with a minimum of 80, a proposed 50 becomes 80 and a
// proposed 120 is kept.
double TUSidePanel::constrainMinCoordinate(double proposed) {
    return std::max(proposed, TUYakugoView::minHeight());
}

// Keeps TUDicView's minimum height free below the divider: in a split 400 high with a minimum of
// 100, a proposed 350 becomes 300.
double TUSidePanel::constrainMaxCoordinate(double proposed, double splitHeight) {
    return std::min(proposed, splitHeight - TUDicView::minHeight());
}

// Can be called again whenever the record changes, and does nothing until the drawer has been
// built.
void TUSidePanel::applyPaneLayout(const TUSidePanelInfo& info) {
    if (!split_ || !yakugo_ || !dic_) return;
    QWidget* y = yakugo_->view();
    QWidget* d = dic_->view();
    // A pane taken out stays in the split, hidden, owned by its agent.
    split_->insertWidget(0, info.yakugoUpper ? y : d);
    // QSplitter moves a widget it already holds when that widget is inserted again, so swapping
    // the panes needs no removal first.
    split_->insertWidget(1, info.yakugoUpper ? d : y);
    y->setVisible(info.yakugoVisible);
    d->setVisible(info.dicVisible);
    // Space is shared out when both panes show; a single pane takes the whole split. A height of
    // 401 with a 5 pixel divider gives 198 each, and the lower bound covers a split smaller than
    // its divider.
    if (info.yakugoVisible && info.dicVisible) {
        const int half = std::max(0, (split_->height() - split_->handleWidth()) / 2);
        split_->setSizes({half, half});
    }
}

// Lists the panes from top to bottom. The isHidden test looks at the pane's own setting, so a pane
// counts as shown even while the drawer around it is closed.
QList<QWidget*> TUSidePanel::shownPanes() const {
    QList<QWidget*> panes;
    if (!split_) return panes;
    for (int i = 0; i < split_->count(); ++i)
        if (!split_->widget(i)->isHidden()) panes << split_->widget(i);
    return panes;
}

void TUSidePanel::setDrawerOpen(bool open) {
    if (!drawer_) return;
    drawer_->setVisible(open);
    // The dock's width is the main window's to keep: the stored width is given to it on opening.
    const TUSidePanelInfo info = con_.getSidePanelInfo();
    if (open && info.width != 0 && info.height != 0 && con_.pairWin())
        con_.pairWin()->resizeDocks({drawer_.data()}, {int(info.width)}, Qt::Horizontal);
}

// Uses isHidden and not isVisible, so an open drawer still counts as open while the main window
// itself is not on screen.
bool TUSidePanel::isDrawerOpen() const { return drawer_ && !drawer_->isHidden(); }

void TUSidePanel::syncSidePanel() {
    if (yakugo_) yakugo_->syncWithDocPref();
    if (dic_) dic_->syncWithDocPref();
}

// A list that is already empty is left alone, so the pane is not reset for nothing.
void TUSidePanel::clearYakugoView() {
    if (!yakugo_) return;
    if (yakugo_->countYakugo() > 0) yakugo_->setYakugoList(std::nullopt);
    if (yakugo_->countHinshi() > 0) yakugo_->setHinshiList(std::nullopt);
}

void TUSidePanel::clearYakugoDataSource() {
    if (yakugo_) yakugo_->clearDataSource();
}

// ---- Choices from the translation-word pane ----

struct TUSidePanel::Choice {
    // Tells which of the pane's two lists the index counts in: true for the hinshi list, false for
    // the yakugo list.
    bool hinshi = false;
    int index = 0;
    bool learn = false;
    // Used for a yakugo choice alone. It has to match what the pane was showing, because the same
    // index can mean another entry in the longer list.
    bool showAll = false;
};

// A key missing from the notification reads as 0 or false, so a message without an index would
// choose the first entry.
void TUSidePanel::selectedYakugoBySidePanel(const QVariantMap& info) {
    Choice c;
    c.index = info.value(QString::fromLatin1(kTUYakugoViewSelectedYakugoIndexKey)).toInt();
    c.learn = info.value(QString::fromLatin1(kTUYakugoViewYakugoLearnFlagKey)).toBool();
    c.showAll = info.value(QString::fromLatin1(kTUYakugoViewIsYakugoShowAllKey)).toBool();
    applyChoice(c);
}

void TUSidePanel::selectedHinshiBySidePanel(const QVariantMap& info) {
    Choice c;
    c.hinshi = true;
    c.index = info.value(QString::fromLatin1(kTUYakugoViewSelectedHinshiIndexKey)).toInt();
    c.learn = info.value(QString::fromLatin1(kTUYakugoViewHinshiLearnFlagKey)).toBool();
    applyChoice(c);
}

// Carries a choice from the pane into the pair being edited: the engine takes the chosen entry,
// rebuilds the sentence, and the pair, the tail column and the display follow. It needs an engine,
// a grid and a cell in edit.
void TUSidePanel::applyChoice(const Choice& c) {
    TUPairView* view = con_.gridView();
    if (!view || !engine_) return;
    // The pane stays open while no cell is edited; a choice then has no pair to go to.
    const TUGrid grid = view->editGrid();
    if (TUIsNilGrid(grid)) return;
    TUPair* pair = con_.getPair(grid.y);
    if (!pair) return;
    TUSidePanelWordHooks& hooks = TUSidePanelWordHooksInstance();
    const int word = hooks.currWordNo(con_);
    // The returned lists are dropped. The calls are made for their effect in the engine, before
    // the index is handed to it below.
    if (c.hinshi) {
        engine_->hinshiListOfWordNum(word);
    } else {
        engine_->yakugoListOfWordNum(word, c.showAll);
    }
    // Stays at {0, 0} when the original has no underline, so position 0 is then used further down.
    // It is read before the pair is updated and used after.
    wb::TextRange underline{0, 0};
    hooks.searchStringUnderlineAttribute(pair->originalString(), &underline);
    view->resetTaiou();
    int rc = 0;
    if (c.hinshi) {
        // Learning a hinshi first discharges what was learned for the word, with the same calls as
        // dischargeLearnBySidePanel; which call applies depends on the edition.
        if (c.learn) {
            if (isEJ()) {
                engine_->setWordOfWordNum(word, -1);
            } else {
                engine_->delLearn(QString());
            }
        }
        // The learn flag is set before the choice in both branches, so it is in force when the
        // engine takes the index.
        engine_->setLearn(c.learn);
        rc = engine_->setHinshiOfWordNum(word, c.index);
    } else {
        engine_->setLearn(c.learn);
        rc = engine_->setWordOfWordNum(word, c.index);
    }
    // Any result other than 0 is a failure. The pair, its lock and the document's change count are
    // then left as they were.
    if (rc != 0) return;
    if (engine_->getSentenceAfterTranslate(pair->sentence()) != 0) return;
    pair->syncPairTran(true);
    hooks.yakugoTaiouByOriginal(con_, underline.location);
    refreshTail(*pair);
    con_.forceDisplayPairAtIndex(grid.y);
    // A choice that is not learned lives in this pair alone, so the pair is locked; outside verify
    // mode a later translation run passes locked pairs over.
    if (!c.learn) pair->setLock(true);
    view->viewport()->update();
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRWorkSpaceRefreshActiveViewIfAutoNotification),
        static_cast<::TUPairCon*>(&con_));
    con_.document().updateChangeCount(wb::DocumentBase::ChangeType::Done);
}

// Brings the tail column in line with the new translation, and does nothing when that column is
// not in use. Verify mode fills it through its own executor, other modes through the document's
// server engine.
void TUSidePanel::refreshTail(TUPair& pair) {
    TUDocument& doc = con_.document();
    if (!doc.useTailEditArea()) return;
    if (doc.useVerifyTranslation()) {
        JEVerifyTransExecutor::sharedJEVerifyTransExecutor().translatePair(pair, false);
    } else {
        doc.updateSoapEngine();
        doc.translateToTailEdit(pair);
    }
}

// The message appears on success alone; a failed discharge ends silently. Passing -1 as the index
// removes the learned word in the EJ edition.
void TUSidePanel::dischargeLearnBySidePanel() {
    if (!engine_) return;
    const int word = TUSidePanelWordHooksInstance().currWordNo(con_);
    const int rc = isEJ() ? engine_->setWordOfWordNum(word, -1) : engine_->delLearn(QString());
    if (rc == 0)
        TUMessage(con_.pairWin(), QStringLiteral("Removed learning"), QStringLiteral("Message"));
}

// Refills the list for the current word, but only while the grid is in its taiou state. The pane's
// own show-all state decides which list is fetched.
void TUSidePanel::toggleYakugoShowAllBySidePanel() {
    TUPairView* view = con_.gridView();
    if (!view || !yakugo_ || !view->isInTaiou()) return;
    yakugo_->setupListAsyncWithCurShowAllState(TUSidePanelWordHooksInstance().currWordNo(con_));
}

// ---- TUPairCon ----

void TUPairCon::prepareSidePanes() {
    // Needs the window and runs once. A call made before the window exists changes nothing, so it
    // can be repeated.
    if (!window_ || sidePanel_) return;
    sidePanel_ = std::make_unique<TUSidePanel>(*this);
    sidePanel_->prepareSidePanel();
    if (TUDicViewAgent* dic = sidePanel_->dicViewAgent())
        dic->updateButtonDicPanel(!document_->useMultiLangAsia());
    // The work space controller is made before the split view, which takes a reference to it.
    workSpace_ = std::make_unique<TRWorkSpaceViewController>(*this);
    baseSplitView_ = new TRPairWinSplitView(*this, *workSpace_);
    // Word choice shows its lists and look-ups in this drawer.
    wordChoice().setHooks(std::make_unique<TUDrawerWordChoiceHooks>(*this));
}

TRPairWinSplitView* TUPairCon::baseSplitView() const { return baseSplitView_.data(); }

void TUPairCon::syncSidePanel() {
    if (sidePanel_) sidePanel_->syncSidePanel();
}

void TUPairCon::clearYakugoView() {
    if (sidePanel_) sidePanel_->clearYakugoView();
}

// Asks everything that may be running in this window to stop. For a translation run this is a
// request: the driver finishes at its next step.
void TUPairCon::forceStopCurrentTask() {
    if (isLoop()) stopTranslate();
    // The document knows its bookmarks by a more general type, so the cast gives null, and the
    // step is skipped, when they are of another kind.
    if (auto* bookmarks = dynamic_cast<TRBookmarkManager*>(document_->bookmarkManager()))
        bookmarks->forceStopCurrentTask();
    // These two are used without a test and must already exist, while the work space is absent
    // until prepareSidePanes has run.
    rodevura_->forceStopCurrentTask();
    webSearch_->forceStopCurrentTask();
    if (workSpace_) workSpace_->forceStopCurrentTask();
}

void TUPairCon::startObservingTimers() {
    rodevura_->startObservingTimer();
    if (workSpace_) workSpace_->startObservingTimers();
}

void TUPairCon::clearYakugoDataSource() {
    if (sidePanel_) sidePanel_->clearYakugoDataSource();
}

void TUPairCon::showIfNeed() {
    if (baseSplitView_) baseSplitView_->showIfNeed();
}

// The mode-change hooks reach this window's work space and dictionary pane.
bool TUEditModeHooks::isShowWorkSpace(TUPairCon& con) {
    return con.baseSplitView() && con.baseSplitView()->isShowWorkSpace();
}

void TUEditModeHooks::toggleShowHideWorkSpace(TUPairCon& con) {
    if (con.baseSplitView()) con.baseSplitView()->toggleShowHideWorkSpace();
}

// Mode changes can reach a window whose drawer has not been prepared, so both the panel and its
// pane are tested.
void TUEditModeHooks::updateButtonDicPanel(TUPairCon& con, bool enabled) {
    if (con.sidePanel() && con.sidePanel()->dicViewAgent())
        con.sidePanel()->dicViewAgent()->updateButtonDicPanel(enabled);
}

}  // namespace wb::editor
