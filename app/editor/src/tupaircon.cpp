#include "wb/editor/tupaircon.h"

#include "wb/server_services.h"

#include "wb/editor/tueditview.h"
#include "wb/editor/tupairview_unknown.h"
#include "wb/editor/trbookmarkmanager.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <QMenuBar>

#include "wb/edition.h"
#include "wb/editor/trheaderview.h"
#include "wb/editor/trprogressview.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/editor/tupairscmd.h"
#include "wb/editor/tupaircon_translate.h"
#include "wb/editor/tupairwin.h"
// side drawer and work space
#include "wb/editor/trworkspace.h"
#include "wb/webaids/webaids_services.h"
#include "wb/editor/tusidepanel.h"
#include "wb/string_tables.h"
#include "wb/document_managers.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"

namespace wb::editor {

// The document's pairs in document order, for the bounds pass.
class TUPairCon::LayoutSource : public TUPairLayoutSource {
public:
    explicit LayoutSource(TUDocument& document) : document_(document) {}
    qsizetype countAllPairs() const override { return document_.pairs().size(); }
    TUPair& pairAtActualIndex(qsizetype index) const override {
        return document_.pairByActualIndex(index);
    }
    bool useHeadEditArea() const override { return document_.useHeadEditArea(); }
    bool useTailEditArea() const override { return document_.useTailEditArea(); }

private:
    TUDocument& document_;
};

namespace {
std::function<bool(TUDocument&)>& closeHandler() {
    static std::function<bool(TUDocument&)> handler;
    return handler;
}
}  // namespace

void TUPairCon::setCloseHandler(std::function<bool(TUDocument&)> handler) {
    closeHandler() = std::move(handler);
}

TUPairCon::TUPairCon(TUDocument& document)
    : document_(&document), layoutSource_(std::make_unique<LayoutSource>(document)) {
    window_ = new TUPairWin();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    gridView()->setDataSource(this);
    gridView()->setDelegate(this);
    window_->setDidBecomeMain([this] { windowDidBecomeMain(); });
    window_->setShouldClose([this] {
        // Application fall-through: speech stops, locked pairs may be registered
        windowShouldClose();
        if (!closeHandler()) return true;
        // The review may destroy this document and its window: after the event, not in it.
        QPointer<TUPairWin> window = window_;
        TUDocument* document = document_;
        QTimer::singleShot(0, qApp, [window, document] {
            if (window && closeHandler()) closeHandler()(*document);
        });
        return false;
    });
    TUBuildMenus(*window_->menuBar(), TUDocumentMenuSpecs(), *this);
    // Shortcuts of disabled items do nothing: the items follow the grid's state (and, after a
    // change of text, the history's).
    auto validate = [this] {
        if (window_) TUValidateMenus(*window_->menuBar(), *this);
    };
    QObject::connect(gridView(), &wb::editor::TUPairView::editingStateChanged, window_, validate);
    // While typing, once the keys that came together are handled (and what they changed is on
    // the screen); a menu that opens validates its items itself.
    QObject::connect(gridView(), &wb::editor::TUPairView::cellDidChange, window_, [this, validate] {
        if (std::exchange(menusToValidate_, true)) return;
        QTimer::singleShot(0, window_, [this, validate] {
            menusToValidate_ = false;
            validate();
        });
    });
    QObject::connect(&document.undoManager(), &QUndoStack::indexChanged, window_, validate);
    messageObserver_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kShowMessageNotification), window_.data(),
        [this](const wb::Notification& n) {
            // No text (or no user info) clears the line.
            const QString text = n.userInfo.value(QString::fromLatin1(kMessageKey)).toString();
            if (text.isEmpty()) {
                clearMessage();
            } else {
                message(text);
            }
        });
    translateDriver_ = std::make_unique<TUTranslateDriver>(*this);
    auto& aids = wb::webaids::TRWebAndAidsServices::instance();
    rodevura_ = aids.makeRodevuraController(*this);
    webSearch_ = aids.makeWebSearchController(*this);
    if (!rodevura_) rodevura_ = std::make_unique<wb::webaids::TRRodevuraController>();
    if (!webSearch_) webSearch_ = std::make_unique<wb::webaids::TRWebSearchController>();
    // window and toolbar: tool strip, header pop-up, event rules
    windowPart_ = std::make_unique<TUPairConWindow>(*this);
    windowPart_->setupWindow();
    // Application fall-through and the Bookmark menu
    prepareBookmarkMenu();
}

TUPairCon::~TUPairCon() {
    messageObserver_.reset();
    TUDocumentContext& context = TUDocumentContext::instance();
    if (window_ && context.fileMenu && context.fileMenu == TUMenuWithTag(*window_->menuBar(), 13))
        context.fileMenu = nullptr;
    // They work on this window: stopped and gone before it.
    rodevura_->forceStopCurrentTask();
    webSearch_->forceStopCurrentTask();
    rodevura_.reset();
    webSearch_.reset();
    windowPart_.reset();  // its toolbar items leave the window first
    unknownWords_.reset();  // its panel is one of the window's children
    if (window_) {
        gridView()->setDelegate(nullptr);
        gridView()->setDataSource(nullptr);
        // Closed before it goes, so that the application sees its last window close.
        window_->setShouldClose({});
        window_->close();
        delete window_.data();
    }
}

wb::editor::TUPairView* TUPairCon::gridView() const {
    return window_ ? window_->pairView() : nullptr;
}

void TUPairCon::windowDidBecomeMain() {
    if (TRDocumentTranManager* manager = document_->tranManager()) manager->setTranMode();
    TUDocument::documentWindowDidBecomeMain(document_);
    wb::NotificationCenter::defaultCenter().post(QStringLiteral("TMKeyWindowChangeNotification"),
                                                 static_cast<::TUPairCon*>(this));
}

// ---- Message line ----

void TUPairCon::message(const QString& text) {
    if (!window_) return;
    window_->messageField()->setText(text);
    setMessage_ = true;
}

void TUPairCon::clearMessage() {
    if (!setMessage_ || !window_) return;
    window_->messageField()->clear();
    setMessage_ = false;
}

QString TUPairCon::messageText() const { return window_ ? window_->messageField()->text() : QString(); }

bool TUPairCon::isShowWebSearchOnEditor() const {
    // Asked while the window is being built, before the web-search pane exists.
    return webSearch_ &&
           TUPairConWindowServicesInstance().isShowWebSearchOnEditor(const_cast<TUPairCon&>(*this));
}

void TUPairCon::setYakugoShowAllState(bool on) { wordChoice().setYakugoShowAllState(on); }

// ---- Layout ----

double TUPairCon::updateActBoundsAndHeight(const wb::TextRange& actualRange) {
    if (viewWidth_ < 0 && gridView()) viewWidth_ = gridView()->gridWidth();
    layout_.setViewWidth(viewWidth_);
    const TULayoutResult r = layout_.updateActBounds(*layoutSource_, actualRange);
    if (r.reachedEnd && gridView()) gridView()->setContentHeight(r.y);
    if (gridView()) {
        gridView()->updateToolTips();
        gridView()->viewport()->update();
    }
    return r.y;
}

void TUPairCon::widthWasChanged(bool force) {
    if (!gridView()) return;
    const double w = gridView()->gridWidth();
    if (w == viewWidth_ && !force) return;
    viewWidth_ = w;
    updateActBoundsAndHeight(document_->actualAllRange());
    gridView()->changeEditorFrame();
    adjustItemPosition();
}

wb::TextRange TUPairCon::intersectsRange(const QRectF& rect) {
    if (gridView() && viewWidth_ != gridView()->gridWidth()) widthWasChanged(false);
    const int count = countPairs();
    qsizetype first = -1, length = 0;
    for (int row = 0; row < count; ++row) {
        const TUPairRect b = pairBounds(row);
        const bool hit = QRectF(b.x, b.y, b.width, b.height).intersects(rect);
        if (hit) {
            if (first < 0) first = row;
            ++length;
        } else if (first >= 0) {
            break;
        }
    }
    return first < 0 ? wb::TextRange{0, 0} : wb::TextRange{first, length};
}

int TUPairCon::hitTaiyaku(const QPointF& point) {
    const int count = countPairs();
    for (int row = 0; row < count; ++row) {
        const TUPairRect b = pairBounds(row);
        if (QRectF(b.x, b.y, b.width, b.height).contains(point)) return row;
    }
    return kTUNotFound;
}

bool TUPairCon::checkDirty(int row) {
    const TUPair* pair = pairAtRow(row);
    if (!pair || pair->translated()) return false;
    TUMessage(window_.data(),
              pair->tranString().isEmpty() ? QStringLiteral("NoTranInfo") : QStringLiteral("EdittedText"),
              QStringLiteral("Message"));
    return true;
}

// ---- Structural commands ----

namespace {
// Made while the editor is open (some keep its selection), posted once the edit has ended.
void postStructural(TUDocument& document, wb::editor::TUPairView* view,
                    std::unique_ptr<TUCommand> command) {
    if (view) view->endEditing();
    document.postCommand(std::move(command), true);
}
}  // namespace

void TUPairCon::deleteTaiyaku(const TUIRect& selection) {
    if (selection.loc.x == kTUNilGridValue || selection.loc.y == kTUNilGridValue) return;
    postStructural(*document_, gridView(), std::make_unique<TUDeleteCmd>(*document_, *this, selection));
}

void TUPairCon::concatTaiyaku(const TUGrid& grid) {
    postStructural(*document_, gridView(), std::make_unique<TUConcatenateCmd>(*document_, *this, grid));
}

void TUPairCon::separateTaiyaku(const TUGrid& grid, const wb::TextRange& range) {
    postStructural(*document_, gridView(),
                   std::make_unique<TUSeparateCmd>(*document_, *this, grid, range));
}

void TUPairCon::insertTaiyaku(const QList<std::shared_ptr<TUPair>>& pairs, const TUGrid& grid) {
    postStructural(*document_, gridView(), std::make_unique<TUInsertCmd>(*document_, *this, pairs, grid));
}

// ---- ::TUPairCon ----

int TUPairCon::documentEditMode() const {
    if (document_->useMultiLang()) return document_->indexOfLang() + 2;
    if (document_->useVerifyTranslation()) return 11;
    return 0;
}

void TUPairCon::prepareHeaderView() {
    if (!window_) return;
    TRHeaderView* header = window_->headerView();
    header->setEditMode(documentEditMode());
    TUHeaderState state;
    state.ej = wb::Edition::current() == wb::EditionKind::EJ;
    state.headShown = useHeadEditArea();
    state.tailShown = useTailEditArea();
    state.verify = document_->useVerifyTranslation();
    state.asia = document_->useMultiLangAsia();
    state.langString = document_->langString();
    header->updateHeaderItemText(state);
    adjustItemPosition();
}

void TUPairCon::adjustItemPosition() {
    if (!window_ || !gridView()) return;
    window_->headerView()->adjustItemPosition(gridView()->gridWidth(), useHeadEditArea(),
                                              useTailEditArea());
}

void TUPairCon::setEditMode(int mode) {
    if (window_) window_->headerView()->setEditMode(mode);
    prepareHeaderView();
}

void TUPairCon::postCreated() {
    windowPart_->setToolbar();
    if (document_->pairs().isEmpty()) document_->makeDummySent();
    prepareSidePanes();
    prepareHeaderView();
    updateActBoundsAndHeight({0, 1});
    if (gridView()) gridView()->startEditing(TUMakeGrid(kTUColumnNumber, 0), nullptr);
}

::TUPairView* TUPairCon::pairView() { return gridView(); }
QObject* TUPairCon::window() { return window_.data(); }

void TUPairCon::showDocPreferenceWithLabel(const QString& label) {
    document().docPrefController().showWindow(window_.data(), label);
}
bool TUPairCon::isWindowVisible() const { return window_ && window_->isVisible(); }

void TUPairCon::showWindow() {
    if (!window_) return;
    synchronizeWindowTitleWithDocumentName();
    window_->show();
    window_->raise();
    widthWasChanged(false);
    // The File submenus are there before the window first becomes the active one.
    updateFileMenu();
}

void TUPairCon::synchronizeWindowTitleWithDocumentName() {
    if (!window_) return;
    // "[*]" is where the window system shows the unsaved-changes mark.
    window_->setWindowTitle(document_->displayName() + QStringLiteral("[*]"));
    window_->setWindowModified(document_->isDocumentEdited());
}

void TUPairCon::updateFileMenu() {
    // The document fills the File menu it is given: this window's own.
    if (window_) TUDocumentContext::instance().fileMenu = TUMenuWithTag(*window_->menuBar(), 13);
    document_->updateMenu();
}

void TUPairCon::display() {
    if (window_) window_->update();
    if (gridView()) gridView()->viewport()->update();
}

void TUPairCon::jumpTo(const TUGrid& grid, const wb::TextRange& range, bool flushGrid) {
    wb::editor::TUPairView* view = gridView();
    if (!view || countPairs() == 0) return;
    view->endEditing();
    view->setEmptySelection();
    TUGrid g = grid;
    // While the document still lays its pairs out, the last laid-out one is as far as it goes.
    const int last = (document_->nowAsyncDisplayPairs() ? document_->numOfDisplayedPairs() : countPairs()) - 1;
    g.y = std::clamp(g.y, 0, std::max(0, last));
    view->scrollRectToVisible(view->geometry().pairBounds(g.y));
    const int length = view->startEditing(g, nullptr);
    // The range itself, or an empty range at the end when it lies outside the text.
    const wb::TextRange r = range.location < 0 || range.location > length
                                ? wb::TextRange{length, 0}
                                : wb::TextRange{range.location, std::min<qsizetype>(range.length, length - range.location)};
    view->setSelectedRange(r);
    if (!flushGrid) return;
    // The cell flashes for 0.25 s with the editor hidden; nothing waits for it.
    view->hideEditor();
    view->setPairSelection(TUMakeGRect(g.x, g.y, 1, 1));
    view->setNeedDrawGridFlushWhenJump(true);
    QPointer<wb::editor::TUPairView> guard(view);
    QTimer::singleShot(kTUJumpFlashMs, view, [guard] {
        if (!guard) return;
        guard->setEmptySelection();
        guard->setNeedDrawGridFlushWhenJump(false);
        guard->showEditor();
    });
}

void TUPairCon::forceDisplayPairAtIndex(int gridIndex) {
    // The progress sheet shows the run: the grid is laid out once at its end.
    if (translateDriver_ && translateDriver_->isSheetInUse()) return;
    const TUPair* pair = pairAtRow(gridIndex);
    if (!pair || !pair->displayed()) return;
    const TULayoutResult r = layout_.updateBoundsWithPairs(*layoutSource_, {pair});
    if (r.reachedEnd && gridView()) gridView()->setContentHeight(r.y);
    display();
    // At once: the document calls this between the steps of one pair's translation.
    if (gridView()) gridView()->viewport()->repaint();
}

// ---- Progress ----

void TUPairCon::setProgressAnimeImages(const QList<QImage>& images, double interval) {
    if (!window_) return;
    window_->progressView()->setAnimeInterval(interval);
    window_->progressView()->setAnimeImageArray(images);
}

void TUPairCon::startProgress(int total, int delta, const QString& title, int effective) {
    if (window_) window_->progressView()->startProgress(total, delta, title, effective);
}

bool TUPairCon::continueProgress() {
    return window_ ? window_->progressView()->continueProgress() : true;
}

void TUPairCon::endProgress() {
    if (window_) window_->progressView()->endProgress();
}

bool TUPairCon::isShowProgressView() const {
    return window_ && window_->progressView()->isShow();
}

// ---- Data source ----

int TUPairCon::countPairs() const { return document_->numOfPairs(); }

TUPairRect TUPairCon::pairBounds(int row) const {
    const TUPair* pair = pairAtRow(row);
    return pair ? layout_.boundsOf(*pair) : TUPairRect{};
}

bool TUPairCon::useHeadEditArea() const { return document_->useHeadEditArea(); }
bool TUPairCon::useTailEditArea() const { return document_->useTailEditArea(); }
const TUPair* TUPairCon::pairAtRow(int row) const { return document_->pair(row); }
TUPair* TUPairCon::getPair(int row) { return document_->pair(row); }

// ---- Delegate ----

void TUPairCon::flushPendingRowShift() { layout_.flushPendingShift(*layoutSource_); }

void TUPairCon::pairViewCellDidChange(wb::editor::TUPairView& view, const TUGrid& grid) {
    TUPair* pair = getPair(grid.y);
    if (!pair) return;
    layout_.setViewWidth(viewWidth_);
    // While typing, the rows behind the edited one owe its change of height (boundsOf); the
    // offset is written into them when the edit ends or any other pass runs.
    // The edited text's lines, just laid out by the editor in the cell's width, are not
    // measured again.
    std::optional<TUPairLayout::KnownArea> known;
    if (const TUEditView* editor = view.editor(); editor && view.isEditing()) {
        if (const std::optional<double> h = editor->laidOutTextHeight(layout_.containerWidth(*layoutSource_)))
            known = TUPairLayout::KnownArea{grid.x, *h};
    }
    const TULayoutResult r = layout_.updateEditedPair(*layoutSource_, *pair, pairAtRow(grid.y + 1), known);
    if (r.reachedEnd) view.setContentHeight(r.y);
    view.changeEditorFrame();
}

bool TUPairCon::useMultiLang() const { return document_->useMultiLang(); }
QString TUPairCon::langString() const { return document_->langString(); }
bool TUPairCon::useMultiLangAsia() const { return document_->useMultiLangAsia(); }
bool TUPairCon::useVerifyTranslation() const { return document_->useVerifyTranslation(); }
QUndoStack* TUPairCon::undoStack() { return &document_->undoManager(); }

// ---- Factory ----

std::unique_ptr<::TUPairCon> TUPairEditorFactory::makePairCon(TUDocument& document) {
    return std::make_unique<TUPairCon>(document);
}

std::unique_ptr<::TRBookmarkManager> TUPairEditorFactory::makeBookmarkManager(TUDocument& document) {
    return std::make_unique<TRBookmarkManager>(document);
}

}  // namespace wb::editor
