/*
 * Puts a work space pane below the pair editor and manages its panes, its height and the stored
 * preferences. TRPairWinSplitView takes the grid's place in the window and owns the sizes and the
 * opening animation, while TRWorkSpaceViewController holds the panes, the shown flag and the last
 * height. Opening and closing run through showHideWorkSpace, with or without the timer, and end in
 * finishShowHide. Refresh requests arrive as notifications and leave as notifications to the
 * active pane. TUWorkSpaceAlertPanel asks before an apply and remembers whether to ask again.
 */
#include "wb/editor/trworkspace.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "wb/edition.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/trheaderview.h"
#include "wb/editor/tupairwin.h"
#include "wb/editor/tusidepanel.h"
#include "wb/string_tables.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/webaids/webaids_services.h"

namespace wb::editor {

namespace {
// Timer interval of the opening and closing movement. Together with the step limit it bounds the
// movement to about half a second of ticks (50 * 10 ms), even if the target height is not reached.
constexpr int kStepMs = 10;
constexpr int kMaxSteps = 50;

TRAppPreference& appPref() { return TUDocumentContext::instance().appPref(); }
QString section() { return QString::fromLatin1(kTRWorkSpaceSection); }
bool isEJ() { return wb::Edition::current() == wb::EditionKind::EJ; }

// A pane without a view of its own shows an empty one.
QWidget* paneView(wb::webaids::TUWorkSpacePane* pane) {
    QWidget* w = pane ? pane->contentView() : nullptr;
    return w ? w : new QWidget;
}
}  // namespace

// ---- TRWorkSpaceViewController ----

TRWorkSpaceViewController::TRWorkSpaceViewController(TUPairCon& con) : con_(con) {
    // Created without a parent; the split view takes it over when it is added there as the lower
    // pane.
    view_ = new QWidget;
    auto* box = new QVBoxLayout(view_);
    box->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(view_);
    auto& services = wb::webaids::TRWebAndAidsServices::instance();
    rodevura_ = services.makeRodevuraViewController(con);
    // The second pane is made in this edition alone, which is why another_ is tested for null
    // wherever both panes are addressed.
    if (isEJ()) {
        another_ = services.makeAnotherInterpretController(con);
        // The tabs are titled with the localized names of their identifiers.
        const QString table = QStringLiteral("Localizable");
        tabs_->addTab(
            paneView(rodevura_.get()),
            wb::localizedString(table, QString::fromLatin1(kTRWorkSpaceRodevuraIdentifier)));
        tabs_->addTab(paneView(another_.get()),
                      wb::localizedString(
                          table, QString::fromLatin1(kTRWorkSpaceAnotherInterpretIdentifier)));
        box->addWidget(tabs_);
        // Connected after the tabs are in place. The first addTab already changes the current
        // index, and an earlier connection would refresh the pane and overwrite the stored tab
        // during construction.
        connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { tabSelected(i); });
    } else {
        // One pane, no tabs.
        tabs_->hide();
        box->addWidget(paneView(rodevura_.get()));
    }
    // The same cast is used when refreshActiveView posts, so the observing and the posting side
    // name the controller by the same address.
    const void* sender = static_cast<::TUPairCon*>(&con_);
    auto& center = wb::NotificationCenter::defaultCenter();
    refreshObserver_ =
        center.observe(QString::fromLatin1(kTRWorkSpaceRefreshActiveViewNotification), sender,
                       [this](const wb::Notification&) { refreshActiveView(); });
    refreshIfAutoObserver_ =
        center.observe(QString::fromLatin1(kTRWorkSpaceRefreshActiveViewIfAutoNotification), sender,
                       [this](const wb::Notification&) { refreshActiveViewIfAuto(); });
}

TRWorkSpaceViewController::~TRWorkSpaceViewController() {
    // The observers go first, so that no refresh can start a new task after the running ones have
    // been stopped.
    refreshObserver_.reset();
    refreshIfAutoObserver_.reset();
    forceStopCurrentTask();
}

void TRWorkSpaceViewController::forceStopCurrentTask() {
    if (rodevura_) rodevura_->forceStopCurrentTask();
    if (another_) another_->forceStopCurrentTask();
}

void TRWorkSpaceViewController::startObservingTimers() {
    if (rodevura_) rodevura_->startObservingTimer();
    if (another_) another_->startObservingTimer();
}

TUWorkSpaceAlertPanel& TRWorkSpaceViewController::applyAlertPanel() {
    // Made at the first request and kept, so later calls get the same panel.
    if (!alertPanel_) alertPanel_ = std::make_unique<TUWorkSpaceAlertPanel>();
    return *alertPanel_;
}

bool TRWorkSpaceViewController::isAnotherInterpretActive() const {
    return isEJ() && activeTabIdentifier() == QLatin1String(kTRWorkSpaceAnotherInterpretIdentifier);
}

void TRWorkSpaceViewController::refreshActiveView() {
    // The panes are not called directly: the active tab picks the notification, which is posted
    // with the controller as its sender.
    const char* name = isAnotherInterpretActive()
                           ? wb::webaids::kTRAnotherInterpretForceExecuteNotification
                           : wb::webaids::kTURodevuraForceTranslateNotification;
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(name),
                                                 static_cast<::TUPairCon*>(&con_));
}

void TRWorkSpaceViewController::refreshActiveViewIfAuto() {
    wb::webaids::TUWorkSpacePane* pane = activeController();
    // A pane that is not set to automatic translation keeps its contents here, while a direct
    // refreshActiveView runs it regardless.
    if (pane && pane->isAutoTranslation()) refreshActiveView();
}

wb::webaids::TUWorkSpacePane* TRWorkSpaceViewController::activeController() const {
    if (isAnotherInterpretActive()) return another_.get();
    return rodevura_.get();
}

QString TRWorkSpaceViewController::activeTabIdentifier() const {
    // Index -1, no current tab, counts as the first pane too, so the answer is one of the two
    // identifiers in any state.
    if (!isEJ() || tabs_->currentIndex() <= 0)
        return QString::fromLatin1(kTRWorkSpaceRodevuraIdentifier);
    return QString::fromLatin1(kTRWorkSpaceAnotherInterpretIdentifier);
}

void TRWorkSpaceViewController::switchViewByIdentifier(const QString& identifier) {
    if (!isEJ() || tabs_->isHidden()) return;
    // An identifier that is not known selects the first tab. A real change of tab also reaches
    // tabSelected through currentChanged and refreshes the pane; selecting the current tab again
    // does not.
    tabs_->setCurrentIndex(identifier == QLatin1String(kTRWorkSpaceAnotherInterpretIdentifier) ? 1
                                                                                               : 0);
    appPref().setObject(activeTabIdentifier(), section(), QStringLiteral("TRActiveTabIdentifier"));
}

void TRWorkSpaceViewController::tabSelected(int) {
    // Set while loadWorkSpacePref restores the tab. Without this test, opening a window would
    // start a refresh and write back the value just read.
    if (loading_) return;
    refreshActiveView();
    appPref().setObject(activeTabIdentifier(), section(), QStringLiteral("TRActiveTabIdentifier"));
}

void TRWorkSpaceViewController::handleMouseMoved(const QPoint& point) {
    if (show_ && rodevura_) rodevura_->handleMouseMoved(point);
}

void TRWorkSpaceViewController::doOpenAction() {
    TUPairView* view = con_.gridView();
    if (!view) return;
    const TUGrid grid = view->editGrid();
    // The opened pane has taken height from the grid, so the edited pair may be out of sight. It
    // is scrolled into view first; after that the editor frame is moved and editing starts again
    // in the same cell.
    if (!TUIsNilGrid(grid)) {
        con_.forceDisplayPairAtIndex(grid.y);
        view->changeEditorFrame();
        view->viewport()->update();
        view->startEditing(grid);
    }
    // The web page over the editor starts at its top again.
    if (TUPairConWindowServicesInstance().isShowWebSearchOnEditor(con_)) view->scrollPoint(QPointF(0, 0));
}

void TRWorkSpaceViewController::loadWorkSpacePref() {
    TRAppPreference& p = appPref();
    show_ = p.boolForSection(section(), QStringLiteral("TROpened"));
    // Taken as stored. The limit against the window's height is applied when the pane is opened,
    // in showHideWorkSpace.
    lastHeight_ = p.intForSection(section(), QStringLiteral("TRViewHeight"));
    if (!isEJ()) return;
    loading_ = true;
    const QString id = p.stringForSection(section(), QStringLiteral("TRActiveTabIdentifier"));
    tabs_->setCurrentIndex(id == QLatin1String(kTRWorkSpaceAnotherInterpretIdentifier) ? 1 : 0);
    loading_ = false;
}

void TRWorkSpaceViewController::saveWorkSpacePref() {
    TRAppPreference& p = appPref();
    p.setInt(int(lastHeight_), section(), QStringLiteral("TRViewHeight"));
    p.setBool(show_, section(), QStringLiteral("TROpened"));
    p.setObject(activeTabIdentifier(), section(), QStringLiteral("TRActiveTabIdentifier"));
}

// ---- TRPairWinSplitView ----

TRPairWinSplitView::TRPairWinSplitView(TUPairCon& con, TRWorkSpaceViewController& workSpace)
    : QSplitter(Qt::Vertical), con_(con), workSpace_(&workSpace) {
    setObjectName(QStringLiteral("TRPairWinSplitView"));
    // Kept before the handle is first set to 0, so that opening can bring back the style's own
    // width.
    standardHandleWidth_ = handleWidth();
    TUPairView* grid = con.gridView();
    if (QWidget* place = grid ? grid->parentWidget() : nullptr) {
        auto* box = qobject_cast<QBoxLayout*>(place->layout());
        // The position is read before the grid is removed, so the split lands in the same place
        // between its neighbours. If the grid is not found there, the split goes to the end of the
        // layout.
        const int index = box ? box->indexOf(grid) : -1;
        if (box) box->removeWidget(grid);
        setParent(place);
        if (box) box->insertWidget(index < 0 ? box->count() : index, this, 1);
    }
    // The grid keeps a plain parent of its own (its overlays are children of that parent, and a
    // splitter would take any child as a pane).
    auto* upper = new QWidget;
    upper->setMinimumHeight(kTRPairWinMinEditorHeight);
    auto* upperBox = new QVBoxLayout(upper);
    upperBox->setContentsMargins(0, 0, 0, 0);
    if (grid) upperBox->addWidget(grid);
    addWidget(upper);
    addWidget(workSpace.view());
    // The editor cannot be collapsed by dragging, while the work space can. With stretch 1 against
    // 0, extra window height goes to the editor.
    setCollapsible(0, false);
    setCollapsible(1, true);
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    animation_.setInterval(kStepMs);
    connect(&animation_, &QTimer::timeout, this, [this] { animationStep(); });
    connect(this, &QSplitter::splitterMoved, this, [this] { splitViewDidResizeSubviews(); });
    if (QWidget* w = window()) w->installEventFilter(this);
    // Every new window starts with the work space closed.
    showHideWorkSpace(false, false);
}

TRPairWinSplitView::~TRPairWinSplitView() = default;

QWidget* TRPairWinSplitView::workSpaceView() const { return workSpace_->view(); }

bool TRPairWinSplitView::isShowWorkSpace() const { return workSpace_->isShowWorkSpace(); }

// During construction there may be a single pane, and then the height is 0.
int TRPairWinSplitView::workSpaceHeight() const { return count() > 1 ? sizes().value(1) : 0; }

int TRPairWinSplitView::editorHeight() const { return sizes().value(0); }

// Shares out the present total, so the split as a whole keeps its size: with 600 in all, a height
// of 250 gives 350 and 250, and a height of 900 is cut to 600.
void TRPairWinSplitView::setWorkSpaceHeight(int height) {
    // Makes splitViewDidResizeSubviews return at once if it is reached while the sizes are set, so
    // a height set by code is not stored as the user's choice.
    adjusting_ = true;
    int total = editorHeight() + workSpaceHeight();
    // Before the first layout the pane sizes can still add up to 0; the widget's own height
    // without the handle stands in for them.
    if (total <= 0) total = std::max(0, this->height() - handleWidth());
    const int h = std::clamp(height, 0, total);
    setSizes({total - h, h});
    adjusting_ = false;
}

void TRPairWinSplitView::showHideWorkSpace(bool show, bool animate) {
    // Nobody would see the movement in a hidden window, so the final sizes are set at once.
    if (!window() || !window()->isVisible()) animate = false;
    TUPairView* grid = con_.gridView();
    if (grid) curPairViewSize_ = grid->size();
    double target;
    if (show) {
        // At most nine tenths of the split: with a height of 600 and a stored 700 the target is
        // 540, which leaves part of the editor visible.
        target = std::min(0.9 * height(), workSpace_->lastWorkSpaceHeight());
    } else {
        // On closing, the target is the present height. It is remembered below before the pane
        // shrinks, so the next opening returns to it.
        target = workSpaceHeight();
    }
    workSpace_->setLastWorkSpaceHeight(target);
    workSpace_->setShowWorkSpace(show);
    // A width of 0 leaves nothing to drag while the work space is closed.
    setHandleWidth(show ? standardHandleWidth_ : 0);
    // Ends a movement still under way, so a quick second toggle starts from the height reached so
    // far with new target and step values.
    animation_.stop();
    if (animate) {
        target_ = target;
        // A third per tick: a target of 300 opens through 100, 200 and 300, and the fourth tick
        // finds the target reached and finishes.
        step_ = target / 3;
        steps_ = 0;
        animation_.start();
        return;
    }
    setWorkSpaceHeight(show ? int(target) : 0);
    finishShowHide();
}

void TRPairWinSplitView::animationStep() {
    const bool show = workSpace_->isShowWorkSpace();
    const int h = workSpaceHeight();
    bool done = ++steps_ > kMaxSteps || (show ? h >= target_ : h <= 0);
    if (!done) {
        const int next =
            show ? int(h + std::min(target_ - h, step_)) : int(h - std::min(double(h), step_));
        setWorkSpaceHeight(next);
        repaint();
        // The height can stop short of the target. With a target of 540.9 the int cast holds it at
        // 540, and the editor's minimum height can block it too. No gain in a tick then counts as
        // arrived.
        if (show && workSpaceHeight() == h) done = true;
    }
    if (done) {
        animation_.stop();
        finishShowHide();
    }
}

void TRPairWinSplitView::finishShowHide() {
    // Brings the pane to exactly 0, also when the step limit ended the movement early.
    if (!workSpace_->isShowWorkSpace()) setWorkSpaceHeight(0);
    update();
    if (workSpace_->isShowWorkSpace()) {
        workSpace_->doOpenAction();
    } else {
        workSpace_->doCloseAction();
    }
}

void TRPairWinSplitView::toggleShowHideWorkSpace() {
    // The shown flag and the height to remember are set before the first tick, so saving need not
    // wait for the animation to end.
    showHideWorkSpace(!isShowWorkSpace(), true);
    saveWorkSpacePref();
}

void TRPairWinSplitView::showIfNeed() {
    loadWorkSpacePref();
    // The constructor has left the work space closed, so the stored state has to be loaded before
    // this test can ask for an opening.
    if (isShowWorkSpace()) showHideWorkSpace(true, true);
    saveWorkSpacePref();
}

void TRPairWinSplitView::splitViewDidResizeSubviews() {
    // Intermediate heights of the animation and sizes set by code must not end up in the
    // preferences.
    if (adjusting_ || animation_.isActive()) return;
    // Keeps the editor at its minimum when a drag or a smaller window squeezes it. The work space
    // gives up the difference, down to 0.
    if (isShowWorkSpace() && editorHeight() < kTRPairWinMinEditorHeight) {
        const int total = editorHeight() + workSpaceHeight();
        adjusting_ = true;
        setSizes({kTRPairWinMinEditorHeight, std::max(0, total - kTRPairWinMinEditorHeight)});
        adjusting_ = false;
    }
    if (!isShowWorkSpace()) {
        // A resize can hand height to a closed pane; it is taken back here.
        if (workSpaceHeight() != 0) setWorkSpaceHeight(0);
    } else {
        // Reached by a drag or by a resize of the window, so the stored height follows what is on
        // screen.
        appPref().setInt(workSpaceHeight(), section(), QStringLiteral("TRViewHeight"));
        workSpace_->setLastWorkSpaceHeight(workSpaceHeight());
    }
}

void TRPairWinSplitView::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    splitViewDidResizeSubviews();
}

void TRPairWinSplitView::paintEvent(QPaintEvent* event) {
    QSplitter::paintEvent(event);
    // The header bar above draws the column labels over the split's columns.
    if (TUPairWin* window = con_.pairWin()) window->headerView()->update();
}

bool TRPairWinSplitView::eventFilter(QObject* watched, QEvent* event) {
    // The window takes no input while the work space moves.
    if (animation_.isActive()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
                // Returning true swallows the event. Other types, such as paint and resize, go on
                // below, so the window keeps drawing during the movement.
                return true;
            default:
                break;
        }
    }
    return QSplitter::eventFilter(watched, event);
}

// ---- TUWorkSpaceAlertPanel ----

TUWorkSpaceAlertPanel::TUWorkSpaceAlertPanel(QWidget* parent) : QDialog(parent) {
    // Blocks the other windows of the application while the question is open, so the text to apply
    // cannot be changed behind it.
    setWindowModality(Qt::ApplicationModal);
    auto* box = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    box->addWidget(icon);
    title_ = new QLabel(this);
    QFont f = title_->font();
    f.setBold(true);
    title_->setFont(f);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    hide_ = new QCheckBox(wb::localizedString(QStringLiteral("Localizable"),
                                              QStringLiteral("Do not show this message again")),
                          this);
    box->addWidget(title_);
    box->addWidget(message_);
    box->addWidget(hide_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Both buttons save the check box and then close with their own result, 1 for Ok and 0 for
    // Cancel, which runForApply tells apart.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { okAction(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { cancelAction(); });
    box->addWidget(buttons);
}

void TUWorkSpaceAlertPanel::setTitle(const QString& title) { title_->setText(title); }
void TUWorkSpaceAlertPanel::setMessage(const QString& message) { message_->setText(message); }
QString TUWorkSpaceAlertPanel::title() const { return title_->text(); }
QString TUWorkSpaceAlertPanel::message() const { return message_->text(); }

void TUWorkSpaceAlertPanel::loadHiddenMessageState() {
    hide_->setChecked(appPref().boolForSection(section(), QStringLiteral("TRHideApplyMessage")));
}

void TUWorkSpaceAlertPanel::saveHiddenMessageState() {
    appPref().setBool(hide_->isChecked(), section(), QStringLiteral("TRHideApplyMessage"));
}

bool TUWorkSpaceAlertPanel::isHiddenMessage() const { return hide_->isChecked(); }

void TUWorkSpaceAlertPanel::okAction() {
    saveHiddenMessageState();
    done(1);
}

void TUWorkSpaceAlertPanel::cancelAction() {
    // The tick is stored on Cancel as well, because it concerns the message and not the answer
    // given this time.
    saveHiddenMessageState();
    done(0);
}

bool TUWorkSpaceAlertPanel::runForApply(const QString& title, const QString& message) {
    // A hidden message counts as a yes: the caller gets true without any dialog.
    if (appPref().boolForSection(section(), QStringLiteral("TRHideApplyMessage"))) return true;
    setTitle(title);
    setMessage(message);
    // The panel is reused between calls, so the check box is set from the preference again before
    // each showing.
    loadHiddenMessageState();
    // Closing the dialog by its window button or Escape ends in QDialog's reject with result 0,
    // and so counts as not applying.
    return exec() == 1;
}

}  // namespace wb::editor
